// The main screen's window.
#include "ui/view/GameWindow.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "math/NumberText.h"
#include "platform/Constants.h"
#include "play/Form1.h"
#include "ui/Language.h"
#include "ui/view/Art.h"
#include "ui/view/AutoPlayTexts.h"
#include "ui/view/Keys.h"
#include "ui/view/Layout.h"
#include "ui/view/Palette.h"
#include "ui/view/QtReelSurface.h"
#include "ui/view/WinShowPainter.h"
#include "ui/view/modRes.h"

namespace marroway {

using namespace Layout::Game;

const QColor GameWindow::kBackground = Palette::kOlive;

namespace {
QString text(const std::string& s) {
    return QString::fromStdString(s);
}
}  // namespace

GameWindow::GameWindow(Form1& form, Art& art, QtReelSurface& surface, modRes& display)
    : DisplayWindow(art, display, kBackground, nullptr, Qt::Window | Qt::FramelessWindowHint),
      form_(form),
      surface_(surface) {
    setWindowTitle(QStringLiteral("Marroway"));
    setMouseTracking(false);
    surface_.setOnChanged([this](const QRect& r) {
        const QRect reels = reelRect();
        // The surface's device pixels, in the window's units.
        const qreal ratio = devicePixelRatioF();
        const QRect inWindow = QRectF(QPointF(r.topLeft()) / ratio, QSizeF(r.size()) / ratio).toAlignedRect();
        reelFrames_.update(inWindow.translated(reels.topLeft()));
    });
    surface_.attachWindow(this, [this] { return reelRect().topLeft(); });
    surface_.setOverlaid([this] { return winShowPaints(form_); });
}

QRect GameWindow::reelRect() const {
    // The reel picture is drawn pixel for pixel, centred on the reel window's place.
    const QRectF target(toWindow(kTarget.topLeft()), toWindow(kTarget.bottomRight()));
    // The surface is at device resolution: on a scaled desktop the window's units are larger.
    const QSizeF size = QSizeF(surface_.size()) / devicePixelRatioF();
    const QPointF c = target.center();
    return QRect(static_cast<int>(std::lround(c.x() - size.width() / 2.0)),
                 static_cast<int>(std::lround(c.y() - size.height() / 2.0)),
                 static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
}

std::vector<GameWindow::Control> GameWindow::controls() const {
    std::vector<Control> all;
    Form1& form = form_;
    const Form1View& f = form_.view();
    all.push_back({"Target", kTarget, QString(), true, true, [&form] { form.Target_Click(); }});
    all.push_back({"Picture1", kPicture1, QStringLiteral("ui/panel-credits"), true, true,
                   [&form] { form.Command2_Click(); }});
    for (int i = 1; i <= 5; ++i) {
        const auto index = static_cast<int16_t>(i);
        // The chosen line button is disabled and shows the yellow face.
        all.push_back({"cmdPlayLines" + std::to_string(i), lineButton(i),
                       ArtNames::lines(i, !f.cmdPlayLines(i).enabled), f.cmdPlayLines(i).visible,
                       f.cmdPlayLines(i).enabled, [&form, index] { form.cmdPlayLines_Click(index); },
                       Keys::keysFor(Keys::Screen::Game, Keys::Action::Lines, i)});
        // A bet button's own keys; Space and Return press the bet last chosen again.
        std::vector<int> betKeys = Keys::keysFor(Keys::Screen::Game, Keys::Action::Bet, i);
        if (f.game.BetPerLine == Form1::kBets[static_cast<size_t>(i - 1)]) {
            const std::vector<int> again = Keys::keysFor(Keys::Screen::Game, Keys::Action::BetAgain);
            betKeys.insert(betKeys.end(), again.begin(), again.end());
        }
        all.push_back({"cmdBet" + std::to_string(i), betButton(i), ArtNames::bet(i, f.cmdBetSelected(i)),
                       f.cmdBet(i).visible, f.cmdBet(i).enabled, [&form, index] { form.cmdBet_Click(index); },
                       std::move(betKeys)});
    }
    // Drawn under auto play too, where the free games then start by themselves:
    // the award shows the same either way.
    all.push_back({"cmdGoPlayFree", kGoPlayFree, QString(), f.cmdGoPlayFree.visible, f.cmdGoPlayFree.enabled,
                   [&form] { form.cmdGoPlayFree_Click(); },
                   Keys::keysFor(Keys::Screen::Game, Keys::Action::BetAgain), kFreeGamesButton});
    all.push_back({"cmdDoubleUp", kDoubleUp, QStringLiteral("ui/doubleup"), f.cmdDoubleUp.visible,
                   f.cmdDoubleUp.enabled, [&form] { form.cmdDoubleUp_Click(); },
                   Keys::keysFor(Keys::Screen::Game, Keys::Action::DoubleUp)});
    all.push_back({"Command2", kCommand2, QStringLiteral("ui/menu"), true, true,
                   [&form] { form.Command2_Click(); },
                   Keys::keysFor(Keys::Screen::Game, Keys::Action::Menu)});
    all.push_back({"AutoPlay", kAutoPlay,
                   f.AutoPlayShowsStop ? QStringLiteral("ui/autoplay-stop") : QStringLiteral("ui/autoplay"),
                   true, true, [&form] { form.AutoPlay_Click(); },
                   Keys::keysFor(Keys::Screen::Game, Keys::Action::AutoPlay)});
    all.push_back({"cmdScoreCard", kScoreCard, QStringLiteral("ui/scorecard"), true, true,
                   [&form] { form.cmdScoreCard_Click(); },
                   Keys::keysFor(Keys::Screen::Game, Keys::Action::ScoreCard)});
    all.push_back(
        {"QuitCommand", kQuit, QStringLiteral("ui/quit"), true, true, [&form] { form.QuitCommand_Click(); }});
    // Its picture is an item (the mute state is its content); this takes the click.
    all.push_back({"speaker", kSpeaker, QString(), true, true, [&form] { form.ToggleMute(); }});
    return all;
}

std::vector<DisplayItem> GameWindow::items() const {
    std::vector<DisplayItem> all;
    const Form1View& f = form_.view();
    const Figures& fig = f.game.figures;
    using Item = DisplayItem;
    // The "$1 = 20 Credits" badge is a control (it opens the menu).

    const DisplayFont big = DisplayFont::points(18, true);
    const QColor yellow = Palette::kFigures;
    const int left = Qt::AlignLeft | Qt::AlignTop, right = Qt::AlignRight | Qt::AlignTop;
    all.push_back(Item::text(kBetCaption, left, QCoreApplication::translate("Game", "Bet"), big, yellow));
    all.push_back(Item::text(kBetValue, right, QString::number(fig.lblBetValue), big, yellow));
    all.push_back(Item::text(kWonCaption, left, QCoreApplication::translate("Game", "Won"), big, yellow));
    if (f.wonFigureShown)
        all.push_back(Item::text(kWonValue, right, QString::number(fig.lblWonValue), big, yellow));

    // The statistics block: the balance, or the Percent type's three figures.
    // Each figure is cut off at the edge of its own box, as a label cuts its caption.
    const DisplayFont stats = DisplayFont::points(13.5, true);
    const bool percentType = f.game.GameType == kPercentType;
    const auto statLine = [&](int row, const QString& caption, const QString& value) {
        all.push_back(Item::text(statCaption(row), left, caption, stats, yellow));
        all.push_back(Item::text(statValue(row), left, value, stats, yellow));
    };
    statLine(1,
             percentType ? QCoreApplication::translate("Game", "Played")
                         : QCoreApplication::translate("Game", "Credits"),
             QString::number(fig.played));
    if (percentType) {
        statLine(2, QCoreApplication::translate("Game", "Return"), QString::number(fig.scored));
        statLine(3, QCoreApplication::translate("Game", "Percent"), text(formatGeneral(fig.percent)));
        all.push_back(Item::text(kPercentSign, left, QStringLiteral("%"), stats, yellow));
    }

    // The player's session: how long, and where they stand.
    const Session session = form_.session();
    all.push_back(Item::plate(kSession, Palette::kSessionPlate, Palette::kSessionPlateEdge));
    all.push_back(Item::text(sessionRow(1), Qt::AlignHCenter | Qt::AlignVCenter,
                             QCoreApplication::translate("GameWindow", "Session"),
                             DisplayFont::points(11, true), yellow));
    all.push_back(Item::text(sessionRow(2), Qt::AlignHCenter | Qt::AlignVCenter,
                             text(SessionText::played(session.playedMs)), stats, yellow));
    all.push_back(Item::text(sessionRow(3), Qt::AlignHCenter | Qt::AlignVCenter,
                             text(SessionText::result(session.result(form_.sessionHeld()))), stats, yellow));

    if (f.lblFreeInfo.visible) {
        const Item info =
            Item::text(kFreeInfo, Qt::AlignHCenter | Qt::AlignTop, Language::say(f.lblFreeInfoSaid),
                       DisplayFont::points(13.5, false), Palette::kFreeInfo);
        all.push_back(Item::plateFor(info, Palette::kFreeInfoPlate, Palette::kFreeInfo, 12, 1));
        all.push_back(info);
    }
    // The limit that stopped auto play, in the menu's colours, until the next game.
    if (const auto& stop = form_.autoPlayStopped()) {
        const Item line =
            Item::text(kAutoPlayStop, Qt::AlignRight | Qt::AlignTop, AutoPlayTexts::stopLine(*stop),
                       DisplayFont::points(12, false), Palette::kMenuText);
        all.push_back(Item::plateFor(line, Palette::kMenuPanel, Palette::kGold, 8, 1));
        all.push_back(line);
    }

    // The reels' picture changes on its own (the surface says where).
    all.push_back(Item::art(kReelFrame, QStringLiteral("ui/reel-frame")));
    all.push_back(Item::drawing(kReels, kTarget));

    for (int k = 1; k <= 18; ++k) {
        const ImageControl& img = f.imgPay(k);
        if (!img.visible || img.picture == 0) continue;
        const PayMarkerPicture::Marker marker = PayMarkerPicture::decode(img.picture);
        all.push_back(Item::art(QRectF(QPointF(img.left, img.top), kMarker),
                                ArtNames::payMarker(marker.line, marker.played)));
    }
    // What shows of a win beyond its lines: frames, captions, banners and
    // panels, all over the reels. Its changes are repainted by the show's own
    // refresh (WinShowInput), only where they are: no key of its own here, or
    // every turn of the lines would repaint the whole window.
    all.push_back(Item::drawing(kWinShow, QRectF(QPointF(0, 0), Layout::kDisplay), QString()));
    all.push_back(Item::drawing(kSpeakerMark, kSpeaker,
                                form_.options().muted() ? QStringLiteral("muted") : QStringLiteral("sound")));
    return all;
}

void GameWindow::drawCustom(QPainter& p, int id, const QRectF& displayRect, const QRect& dirty) {
    if (id == kReels) drawReels(p, dirty);
    if (id == kWinShow) paintWinShow(p, form_, origin(), scale());
    if (id == kFreeGamesButton) drawFreeGamesButton(p, displayRect);
    if (id == kSpeakerMark) drawSpeaker(p, displayRect, form_.options().muted());
}

// A speaker in the figures' yellow: with sound waves while the game sounds,
// crossed out while it is muted.
void GameWindow::drawSpeaker(QPainter& p, const QRectF& r, bool muted) {
    toDisplayPixels(p);
    p.setRenderHint(QPainter::Antialiasing);
    const double u = r.width() / 32;
    const auto at = [&](double x, double y) { return QPointF(r.left() + x * u, r.top() + y * u); };
    const QPointF body[] = {at(3, 12), at(9, 12), at(17, 5), at(17, 27), at(9, 20), at(3, 20)};
    p.setPen(QPen(Palette::kFrameShadow, 1.5 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Palette::kFigures);
    p.drawPolygon(body, 6);
    p.setBrush(Qt::NoBrush);
    if (muted) {
        p.setPen(QPen(Palette::kFigures, 2.5 * u, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at(21, 11), at(30, 21));
        p.drawLine(at(30, 11), at(21, 21));
    } else {
        p.setPen(QPen(Palette::kFigures, 2.2 * u, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(at(13, 10), at(23, 22)), -50 * 16, 100 * 16);
        p.drawArc(QRectF(at(12, 5), at(29, 27)), -50 * 16, 100 * 16);
    }
}

void GameWindow::drawFreeGamesButton(QPainter& p, const QRectF& displayRect) {
    toDisplayPixels(p);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = displayRect.adjusted(2, 2, -2, -2);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0.0, Palette::kFreeButtonTop);
    fill.setColorAt(0.45, Palette::kFreeButtonMiddle);
    fill.setColorAt(1.0, Palette::kFreeButtonBottom);
    p.setPen(QPen(Palette::kFreeButtonRim, 3));
    p.setBrush(fill);
    p.drawRoundedRect(r, 14, 14);
    p.setPen(QPen(Palette::kFreeButtonInner, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(5, 5, -5, -5), 10, 10);
    const QString caption = QCoreApplication::translate("Game", "Click Here To Play Free Games");
    p.setFont(DisplayFont::points(21, true).font());
    p.setPen(Palette::kFreeButtonShadow);
    p.drawText(r.translated(2, 2), Qt::AlignCenter, caption);
    p.setPen(Palette::kWhite);
    p.drawText(r, Qt::AlignCenter, caption);
}

void GameWindow::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect reels = reelRect();
    if (reels.contains(event->rect())) {
        // A spin redraws only the reels: nothing else lies over them.
        drawReels(p, event->region());
        paintWinShow(p, form_, origin(), scale());
        return;
    }
    paintAll(p, event->rect());
}

void GameWindow::drawReels(QPainter& p, const QRegion& dirty) {
    const QRect reels = reelRect();
    // A paint for the screen goes to the backing store; a grab goes elsewhere.
    const bool toWindow = backingStore() && redirected(nullptr) == backingStore()->paintDevice();
    surface_.paint(p, reels.topLeft(), dirty.intersected(reels).translated(-reels.topLeft()), toWindow);
}

bool GameWindow::keyAction(int key) {
    if (!Keys::matches(Keys::Screen::Game, Keys::Action::Close, key) || !onEscape_) return false;
    onEscape_();
    return true;
}

void GameWindow::resizeEvent(QResizeEvent*) {
    surface_.setScale(scale() * devicePixelRatioF());
    art_.clearCache();
    update();
    if (onGeometry_) onGeometry_();
}

void GameWindow::moveEvent(QMoveEvent*) {
    if (onGeometry_) onGeometry_();
}

void GameWindow::showEvent(QShowEvent*) {
    // A change between full screen and a window may give the widget a new native window.
    if (windowHandle() && windowHandle() != filtered_) {
        windowHandle()->installEventFilter(this);
        filtered_ = windowHandle();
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
    event->accept();
}

}  // namespace marroway
