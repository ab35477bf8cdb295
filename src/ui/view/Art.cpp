// SVG pictures rendered at device resolution.
#include "ui/view/Art.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <algorithm>

#include "math/GambleGuess.h"
#include "ui/Language.h"

namespace marroway {

namespace {
// Paints the SVG pictures from the program's resources at a requested size, and builds the names
// that lead to them. A name becomes a resource path, renderer() loads and parses that file, and
// pixmap() and opaqueImage() paint through the renderer. Outside English the file passes through
// translated() before it is parsed. Renderers and finished pixmaps are kept in two separate
// tables, and clearCache() empties the pixmaps alone.
QString pathOf(const QString& name) {
    return QStringLiteral(":/art/") + name + QStringLiteral(".svg");
}
}  // namespace

const std::vector<const char*>& Art::words() {
    // QT_TRANSLATE_NOOP marks a word for the translation tools and leaves it in English.
    // translated() looks words up under the same context, "Art", so the spelling here must match
    // the text in the picture.
    static const std::vector<const char*> all = {
        QT_TRANSLATE_NOOP("Art", "BET"),  QT_TRANSLATE_NOOP("Art", "LINES"),
        QT_TRANSLATE_NOOP("Art", "LINE"), QT_TRANSLATE_NOOP("Art", "Take Win"),
        QT_TRANSLATE_NOOP("Art", "Stop"), QT_TRANSLATE_NOOP("Art", "Scorecard"),
        QT_TRANSLATE_NOOP("Art", "Red"),  QT_TRANSLATE_NOOP("Art", "Black"),
        QT_TRANSLATE_NOOP("Art", "Quit"), QT_TRANSLATE_NOOP("Art", "Auto-Play"),
        QT_TRANSLATE_NOOP("Art", "Menu"), QT_TRANSLATE_NOOP("Art", "Double"),
        QT_TRANSLATE_NOOP("Art", "Up"),   QT_TRANSLATE_NOOP("Art", "$1 = 20 Credits"),
    };
    return all;
}

QByteArray Art::translated(const QByteArray& svg) {
    // <text x=".." ... font-size=".." ...>word</text>, as the pictures write them.
    static const QRegularExpression text(QStringLiteral(R"((<text\b[^>]*>)([^<]+)(</text>))"));
    static const QRegularExpression attribute(QStringLiteral(R"re(\b(x|font-size)="([0-9.]+)")re"));
    static const QRegularExpression box(QStringLiteral(R"re(viewBox="[0-9.]+ [0-9.]+ ([0-9.]+))re"));
    const QString source = QString::fromUtf8(svg);
    // The third number of the viewBox is the picture's width in its own units. Without a match it
    // becomes 0, which turns off the fitting below.
    const double width = box.match(source).captured(1).toDouble();
    QString out;
    qsizetype done = 0;
    for (auto it = text.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString english = m.captured(2);
        const QString word = QCoreApplication::translate("Art", english.toUtf8().constData());
        // Copies the markup between the previous text element and this one unchanged; done marks
        // how far the source has been dealt with.
        out += source.mid(done, m.capturedStart() - done);
        done = m.capturedEnd();
        // translate() gives back the source text when it finds no translation, so such an element
        // is copied whole.
        if (word == english) {
            out += m.captured(0);
            continue;
        }
        QString open = m.captured(1);
        // Text without an x is taken as centred in the picture; a size still 0 after the loop
        // skips the fitting.
        double x = width / 2, size = 0;
        for (auto a = attribute.globalMatch(open); a.hasNext();) {
            const QRegularExpressionMatch am = a.next();
            (am.captured(1) == QLatin1String("x") ? x : size) = am.captured(2).toDouble();
        }
        if (size > 0 && width > 0) {
            QFont font(QStringLiteral("Liberation Sans"));
            font.setBold(open.contains(QLatin1String("bold")));
            font.setPixelSize(100);
            const QFontMetricsF metrics(font);
            // Words are measured at 100 pixels, so the room is brought to that scale. In a picture
            // 200 wide, text centred at 60 with size 40 has 2 * 60 - 20 = 100 units, or 250 when
            // measured; a word measuring 500 then gets font-size 20.00, provided the English word
            // is no wider than 250.
            const double room = std::max(metrics.horizontalAdvance(english),
                                         (2 * std::min(x, width - x) - 0.1 * width) * 100 / size);
            const double wide = metrics.horizontalAdvance(word);
            if (wide > room)
                open.replace(QRegularExpression(QStringLiteral(R"re(font-size="[0-9.]+")re")),
                             QStringLiteral("font-size=\"%1\"").arg(size * room / wide, 0, 'f', 2));
        }
        // The translation goes back into XML, where a bare & or < would break the parsing, so it
        // is escaped.
        out += open + word.toHtmlEscaped() + m.captured(3);
    }
    out += source.mid(done);
    return out.toUtf8();
}

Art::Art() = default;
Art::~Art() = default;

QSvgRenderer* Art::renderer(const QString& name) const {
    auto it = renderers_.find(name);
    if (it == renderers_.end()) {
        std::shared_ptr<QSvgRenderer> r;
        // A missing picture leaves its place empty; the game goes on.
        if (QFile file(pathOf(name)); file.open(QIODevice::ReadOnly)) {
            // The words in the pictures in the player's language; English reads the file as it is.
            const QByteArray svg = file.readAll();
            r = std::make_shared<QSvgRenderer>(Language::current() == QLatin1String("en") ? svg
                                                                                          : translated(svg));
            if (!r->isValid()) r.reset();
        }
        // A null result is stored too, so a missing or invalid picture is tried once and not at
        // each paint.
        it = renderers_.insert(name, r);
    }
    return it.value().get();
}

bool Art::exists(const QString& name) const {
    return QFile::exists(pathOf(name));
}

// The returned reference points into cache_: a later call that inserts, or clearCache(), can
// invalidate it, so a caller that needs the pixmap for longer takes a copy.
const QPixmap& Art::pixmap(const QString& name, QSize devicePixels) {
    const QString key = name + QLatin1Char('@') + QString::number(devicePixels.width()) + QLatin1Char('x') +
                        QString::number(devicePixels.height());
    auto it = cache_.find(key);
    if (it != cache_.end()) return it.value();
    QImage image(devicePixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels. If there is no renderer, this cleared image is what
    // gets cached.
    image.fill(Qt::transparent);
    if (QSvgRenderer* r = renderer(name)) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        r->render(&p, QRectF(QPointF(0, 0), QSizeF(devicePixels)));
    }
    return cache_.insert(key, QPixmap::fromImage(std::move(image))).value();
}

// Nothing is cached here but the renderer: each call paints anew, and a missing picture gives the
// plain background.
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
    // The clamp keeps the index inside the table: 7 gives the key of suit 3, and -1 that of suit
    // 0. card() deals with negative suits before it comes here.
    return QString::fromLatin1(Suits::kKeys[static_cast<size_t>(std::clamp(suit, 0, 3))]);
}
}  // namespace

QString symbol(int symbol) {
    // Pads the number to two digits: 7 gives symbols/sym07.
    return QStringLiteral("symbols/sym%1").arg(symbol, 2, 10, QLatin1Char('0'));
}
QString bet(int index, bool selected) {
    // The index counts from 1 and is not checked, so it must be 1 to 5: 3, selected, reads
    // kBets[2] and gives ui/bet-5-yellow.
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
