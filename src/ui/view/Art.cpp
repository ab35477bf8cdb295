// SVG pictures rendered at device resolution.
#include "ui/view/Art.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>

#include "math/GambleGuess.h"

namespace marroway {

namespace {
QString pathOf(const QString& name) {
    return QStringLiteral(":/art/") + name + QStringLiteral(".svg");
}
}  // namespace

Art::Art() = default;
Art::~Art() = default;

QSvgRenderer* Art::renderer(const QString& name) const {
    auto it = renderers_.find(name);
    if (it == renderers_.end()) {
        std::shared_ptr<QSvgRenderer> r;
        // A missing picture leaves its place empty; the game goes on.
        if (QFile::exists(pathOf(name))) {
            r = std::make_shared<QSvgRenderer>(pathOf(name));
            if (!r->isValid()) r.reset();
        }
        it = renderers_.insert(name, r);
    }
    return it.value().get();
}

bool Art::exists(const QString& name) const {
    return QFile::exists(pathOf(name));
}

const QPixmap& Art::pixmap(const QString& name, QSize devicePixels) {
    const QString key = name + QLatin1Char('@') + QString::number(devicePixels.width()) + QLatin1Char('x') +
                        QString::number(devicePixels.height());
    auto it = cache_.find(key);
    if (it != cache_.end()) return it.value();
    QImage image(devicePixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (QSvgRenderer* r = renderer(name)) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        r->render(&p, QRectF(QPointF(0, 0), QSizeF(devicePixels)));
    }
    return cache_.insert(key, QPixmap::fromImage(std::move(image))).value();
}

QImage Art::opaqueImage(const QString& name, QSize devicePixels, QColor background) const {
    QImage image(devicePixels, QImage::Format_RGB32);
    image.fill(background);
    if (QSvgRenderer* r = renderer(name)) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        r->render(&p, QRectF(QPointF(0, 0), QSizeF(devicePixels)));
    }
    return image;
}

namespace ArtNames {
namespace {
constexpr int kBets[5] = {1, 2, 5, 10, 20};
constexpr int kLines[5] = {1, 3, 5, 7, 9};
QString face(bool selected) {
    return selected ? QStringLiteral("-yellow") : QStringLiteral("-red");
}
QString suitKey(int suit) {
    return QString::fromLatin1(Suits::kKeys[static_cast<size_t>(std::clamp(suit, 0, 3))]);
}
}  // namespace

QString symbol(int symbol) {
    return QStringLiteral("symbols/sym%1").arg(symbol, 2, 10, QLatin1Char('0'));
}
QString bet(int index, bool selected) {
    return QStringLiteral("ui/bet-%1").arg(kBets[index - 1]) + face(selected);
}
QString lines(int index, bool selected) {
    return QStringLiteral("ui/lines-%1").arg(kLines[index - 1]) + face(selected);
}
QString payMarker(int line, bool played) {
    return QStringLiteral("ui/markers/pay-%1-%2")
        .arg(line)
        .arg(played ? QStringLiteral("on") : QStringLiteral("off"));
}
QString card(int suit) {
    return suit < 0 ? QStringLiteral("ui/cards/back") : QStringLiteral("ui/cards/") + suitKey(suit);
}
QString suitIcon(int suit) {
    return QStringLiteral("ui/suits/") + suitKey(suit);
}
}  // namespace ArtNames

}  // namespace marroway
