// The main screen's window.
#include "ui/view/GameWindow.h"

#include <QCloseEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "math/NumberText.h"
#include "play/Form1.h"
#include "ui/view/Art.h"
#include "ui/view/QtReelSurface.h"
#include "ui/view/WinShowPainter.h"
#include "ui/view/modRes.h"

namespace marroway {

const QColor GameWindow::kBackground(128, 128, 0);

namespace {
// Where the game area's elements stand, in display pixels.
constexpr QRectF kTarget(36, 108, 728, 384);
constexpr QRectF kPicture1(8, 20, 150, 50);
constexpr double kButtonLeft = 160, kButtonStep = 100;
constexpr double kLinesTop = 495, kBetTop = 547;
constexpr QSizeF kBetSize(80, 50);
constexpr QRectF kGoPlayFree(160, 495, 480, 102);
constexpr QRectF kDoubleUp(35, 510, 100, 72);
constexpr QRectF kCommand2(631, 48, 73, 19);
constexpr QRectF kFreeInfo(8, 77, 553, 27);
constexpr QSizeF kMarker(35, 42);
const QColor kYellow(255, 255, 0);
const QColor kFreeInfoColour(255, 128, 255);

// Point sizes as the screens give them, in pixels of a 96-dpi display.
QFont gameFont(double points, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QString text(const std::string& s) {
    return QString::fromStdString(s);
}
}  // namespace

GameWindow::GameWindow(Form1& form, Art& art, QtReelSurface& surface, modRes& display)
    : form_(form), art_(art), surface_(surface), display_(display) {
    setWindowTitle(QStringLiteral("Marroway"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setMouseTracking(false);
    surface_.setOnChanged([this](const QRect& r) {
        const QRect reels = reelRect();
        update(r.translated(reels.topLeft()));
    });
}

double GameWindow::scale() const {
    return displayScale(size(), display_.display);
}

QPointF GameWindow::origin() const {
    return displayOrigin(size(), display_.display);
}

QPointF GameWindow::toDisplay(QPointF windowPoint) const {
    return (windowPoint - origin()) / scale();
}

QPointF GameWindow::toWindow(QPointF displayPoint) const {
    return origin() + displayPoint * scale();
}

QRect GameWindow::deviceRect(const QRectF& r) const {
    const QPointF a = toWindow(r.topLeft()), b = toWindow(r.bottomRight());
    const int left = static_cast<int>(std::lround(a.x())), top = static_cast<int>(std::lround(a.y()));
    return QRect(left, top, static_cast<int>(std::lround(b.x())) - left, static_cast<int>(std::lround(b.y())) - top);
}

QRect GameWindow::reelRect() const {
    // The reel picture is drawn pixel for pixel, centred on the reel window's place.
    const QRectF target(toWindow(kTarget.topLeft()), toWindow(kTarget.bottomRight()));
    const QSize size = surface_.image().size();
    const QPointF c = target.center();
    return QRect(static_cast<int>(std::lround(c.x() - size.width() / 2.0)),
                 static_cast<int>(std::lround(c.y() - size.height() / 2.0)), size.width(), size.height());
}

std::vector<GameWindow::Control> GameWindow::controls() const {
    std::vector<Control> all;
    Form1& form = form_;
    const Form1View& f = form_.view();
    all.push_back({"Target", kTarget, QString(), true, true, [&form] { form.Target_Click(); }});
    all.push_back({"Picture1", kPicture1, QStringLiteral("ui/panel-credits"), true, true,
                   [&form] { form.Command2_Click(); }});
    for (int i = 1; i <= 5; ++i) {
        const double left = kButtonLeft + kButtonStep * (i - 1);
        const auto index = static_cast<int16_t>(i);
        // The chosen line button is disabled and shows the yellow face.
        all.push_back({"cmdPlayLines" + std::to_string(i), QRectF(QPointF(left, kLinesTop), kBetSize),
                       ArtNames::lines(i, !f.cmdPlayLines(i).enabled), f.cmdPlayLines(i).visible,
                       f.cmdPlayLines(i).enabled, [&form, index] { form.cmdPlayLines_Click(index); }});
        all.push_back({"cmdBet" + std::to_string(i), QRectF(QPointF(left, kBetTop), kBetSize),
                       ArtNames::bet(i, f.cmdBetSelected(i)), f.cmdBet(i).visible, f.cmdBet(i).enabled,
                       [&form, index] { form.cmdBet_Click(index); }});
    }
    // Under auto play the free games start by themselves: no button invites a click.
    all.push_back({"cmdGoPlayFree", kGoPlayFree, QString(), f.cmdGoPlayFree.visible && !f.AutoPlayOn,
                   f.cmdGoPlayFree.enabled, [&form] { form.cmdGoPlayFree_Click(); }});
    all.push_back({"cmdDoubleUp", kDoubleUp, QStringLiteral("ui/doubleup"), f.cmdDoubleUp.visible,
                   f.cmdDoubleUp.enabled, [this, &form] {
                       form.cmdDoubleUp_Click();
                       if (onDoubleUp_) onDoubleUp_();
                   }});
    all.push_back({"Command2", kCommand2, QStringLiteral("ui/menu"), true, true, [&form] { form.Command2_Click(); }});
    // Along the right edge of the display.
    const double w = display_.display.width(), h = display_.display.height();
    all.push_back({"AutoPlay", QRectF(w - 82, 0, 80, 33),
                   f.AutoPlayShowsStop ? QStringLiteral("ui/autoplay-stop") : QStringLiteral("ui/autoplay"), true,
                   true, [&form] { form.AutoPlay_Click(); }});
    all.push_back({"cmdScoreCard", QRectF(w - 82, h - 58, 80, 28), QStringLiteral("ui/scorecard"), true, true,
                   [this, &form] {
                       form.cmdScoreCard_Click();
                       if (onScoreCard_) onScoreCard_();
                   }});
    all.push_back({"QuitCommand", QRectF(w - 82, h - 30, 80, 28), QStringLiteral("ui/quit"), true, true,
                   [&form] { form.QuitCommand_Click(); }});
    return all;
}

void GameWindow::drawArt(QPainter& p, const QString& name, const QRectF& displayRect) {
    const QRect r = deviceRect(displayRect);
    if (r.isEmpty()) return;
    const qreal dpr = devicePixelRatioF();
    QPixmap pm = art_.pixmap(name, (QSizeF(r.size()) * dpr).toSize());
    pm.setDevicePixelRatio(dpr);
    p.drawPixmap(r.topLeft(), pm);
}

void GameWindow::drawText(QPainter& p, const QRectF& displayRect, int flags, const QString& s, const QFont& font,
                          QColor colour) {
    p.save();
    p.translate(origin());
    p.scale(scale(), scale());
    p.setFont(font);
    p.setPen(colour);
    p.drawText(displayRect, flags, s);
    p.restore();
}

void GameWindow::drawFreeGamesButton(QPainter& p, const QRectF& displayRect) {
    p.save();
    p.translate(origin());
    p.scale(scale(), scale());
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = displayRect.adjusted(2, 2, -2, -2);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0.0, QColor(255, 176, 176));
    fill.setColorAt(0.45, QColor(255, 128, 128));
    fill.setColorAt(1.0, QColor(214, 84, 96));
    p.setPen(QPen(QColor(120, 20, 40), 3));
    p.setBrush(fill);
    p.drawRoundedRect(r, 14, 14);
    p.setPen(QPen(QColor(255, 230, 230, 170), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(5, 5, -5, -5), 10, 10);
    const QString caption = QStringLiteral("Click Here To Play Free Games");
    p.setFont(gameFont(21, true));
    p.setPen(QColor(110, 0, 30, 140));
    p.drawText(r.translated(2, 2), Qt::AlignCenter, caption);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, caption);
    p.restore();
}

void GameWindow::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect reels = reelRect();
    if (reels.contains(event->rect())) {
        // A spin redraws only the reels: nothing else lies over them.
        drawReels(p, event->rect());
        paintWinShow(p, form_, origin(), scale());
        return;
    }
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(rect(), kBackground);
    const Form1View& f = form_.view();
    const Figures& fig = f.game.figures;

    const QFont big = gameFont(18, true);
    drawText(p, QRectF(278, 16, 120, 30), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Bet"), big, kYellow);
    drawText(p, QRectF(71, 16, 200, 30), Qt::AlignRight | Qt::AlignTop, QString::number(fig.lblBetValue), big,
             kYellow);
    drawText(p, QRectF(278, 48, 120, 30), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Won"), big, kYellow);
    if (f.lblWonValue.visible)
        drawText(p, QRectF(71, 48, 200, 30), Qt::AlignRight | Qt::AlignTop, QString::number(fig.lblWonValue), big,
                 kYellow);

    // The statistics block: the balance, or the Percent type's three figures.
    const QFont stats = gameFont(13.5, true);
    const bool percentType = f.game.GameType == kPercentType;
    const auto statLine = [&](double y, const QString& caption, const QString& value) {
        drawText(p, QRectF(449, y, 90, 24), Qt::AlignLeft | Qt::AlignTop, caption, stats, kYellow);
        drawText(p, QRectF(536, y, 160, 24), Qt::AlignLeft | Qt::AlignTop, value, stats, kYellow);
    };
    statLine(10, percentType ? QStringLiteral("Played") : QStringLiteral("Credits"), QString::number(fig.played));
    if (percentType) {
        statLine(35, QStringLiteral("Return"), QString::number(fig.scored));
        statLine(59, QStringLiteral("Percent"), text(formatGeneral(fig.percent)));
        drawText(p, QRectF(600, 59, 30, 24), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("%"), stats, kYellow);
    }

    if (f.lblFreeInfo.visible)
        drawText(p, kFreeInfo, Qt::AlignHCenter | Qt::AlignTop, text(f.lblFreeInfoText), gameFont(13.5, false),
                 kFreeInfoColour);

    drawReels(p, event->rect());

    for (int k = 1; k <= 18; ++k) {
        const ImageControl& img = f.imgPay(k);
        if (!img.visible || img.picture == 0) continue;
        const int id = img.picture;
        const bool played = id < 200;
        const int line = played ? id - 100 : id - 200;
        drawArt(p, ArtNames::payMarker(line, played), QRectF(QPointF(img.left, img.top), kMarker));
    }
    paintWinShow(p, form_, origin(), scale());

    for (const Control& c : controls()) {
        if (!c.visible) continue;
        if (c.name == "cmdGoPlayFree")
            drawFreeGamesButton(p, c.rect);
        else if (!c.face.isEmpty())
            drawArt(p, c.face, c.rect);
    }
}

void GameWindow::drawReels(QPainter& p, const QRect& dirty) {
    // The picture is copied in bands of a few dozen rows: Qt hands larger
    // copies to helper threads, and waking them a hundred times a second
    // costs more than the copy.
    const QRect reels = reelRect();
    const QRect area = dirty.intersected(reels);
    constexpr int kBand = 48;
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (int top = area.top(); top <= area.bottom(); top += kBand) {
        const QRect band(area.left(), top, area.width(), std::min(kBand, area.bottom() + 1 - top));
        p.drawImage(band.topLeft(), surface_.image(), band.translated(-reels.topLeft()));
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void GameWindow::forward(const std::function<void()>& handler) {
    handler();
    if (afterClick_) afterClick_();
    refresh();
    // A press that started a spin need not wait up to 50 ms for the idle
    // poll's next firing: the poll runs once at once (it guards itself, so
    // only one tick loop ever drives the reels).
    if (form_.TickTimer().Enabled && form_.view().IsRunning) {
        QTimer::singleShot(0, this, [this] {
            form_.LowStressPoll_Timer();
            if (afterClick_) afterClick_();
        });
    }
}

void GameWindow::mousePressEvent(QMouseEvent* event) {
    pressed_.clear();
    if (event->button() != Qt::LeftButton) return;
    std::vector<Control> all = controls();
    if (const Control* c = controlAt(toDisplay(event->position()), all)) pressed_ = c->name;
}

void GameWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || pressed_.empty()) return;
    const std::string pressed = pressed_;
    pressed_.clear();
    // A click is a press and a release on the same control that may take it now.
    std::vector<Control> all = controls();
    const Control* c = controlAt(toDisplay(event->position()), all);
    if (c && c->name == pressed) {
        const std::function<void()> click = c->click;
        forward(click);
    }
}

void GameWindow::resizeEvent(QResizeEvent*) {
    surface_.setScale(scale() * devicePixelRatioF());
    art_.clearCache();
    update();
}

void GameWindow::showEvent(QShowEvent*) {
    if (!exposureFilterInstalled_ && windowHandle()) {
        windowHandle()->installEventFilter(this);
        exposureFilterInstalled_ = true;
    }
}

bool GameWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only a real exposure (shown, uncovered, resized) repaints the reels'
    // resting picture; the game's own drawing never does.
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        form_.Form_Paint();
    }
    return QWidget::eventFilter(watched, event);
}

void GameWindow::closeEvent(QCloseEvent* event) {
    // Whatever closes the window ends the program: the tick loop stops too.
    form_.Form_Unload();
    if (onClosed_) onClosed_();
    event->accept();
}

std::string GameWindow::snapshot() const {
    const Form1View& f = form_.view();
    const Figures& fig = f.game.figures;
    std::string s;
    s.reserve(256);
    auto add = [&s](auto v) {
        s += std::to_string(v);
        s += ',';
    };
    add(fig.played);
    add(fig.scored);
    add(fig.percent);
    add(fig.lblBetValue);
    add(fig.lblWonValue);
    add(f.game.GameType);
    add(f.lblWonValue.visible);
    add(f.lblFreeInfo.visible);
    s += f.lblFreeInfoText;
    for (int i = 1; i <= 5; ++i) {
        add(f.cmdBet(i).visible);
        add(f.cmdBetSelected(i));
        add(f.cmdPlayLines(i).visible);
        add(f.cmdPlayLines(i).enabled);
    }
    add(f.cmdGoPlayFree.visible);
    add(f.cmdDoubleUp.visible);
    add(f.AutoPlayShowsStop);
    for (int k = 1; k <= 18; ++k) {
        add(f.imgPay(k).visible);
        add(f.imgPay(k).picture);
    }
    return s;
}

void GameWindow::refresh() {
    std::string now = snapshot();
    if (now == shown_) return;
    shown_ = std::move(now);
    update();
}

}  // namespace marroway
