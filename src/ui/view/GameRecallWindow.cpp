// The game recall window.
#include "ui/view/GameRecallWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPainter>
#include <algorithm>
#include <iterator>

#include "math/GambleGuess.h"
#include "screens/GameRecall.h"
#include "ui/Language.h"
#include "ui/view/Art.h"
#include "ui/view/Keys.h"
#include "ui/view/Layout.h"
#include "ui/view/Palette.h"

namespace marroway {

namespace {
constexpr double kWidth = Layout::kDisplay.width(), kHeight = Layout::kDisplay.height();
constexpr QColor kGold = Palette::kGold, kText = Palette::kRecallText;
// The reels in view: three rows of five symbols.
constexpr double kCell = 64, kGridLeft = 40, kGridTop = 120;

// The guesses' names, in the order of Gamble::kGuessCodes (as Gamble::kGuessNames).
constexpr const char* kGuessCaptions[] = {
    QT_TRANSLATE_NOOP("Recall", "Black"),  QT_TRANSLATE_NOOP("Recall", "Red"),
    QT_TRANSLATE_NOOP("Recall", "Spades"), QT_TRANSLATE_NOOP("Recall", "Clubs"),
    QT_TRANSLATE_NOOP("Recall", "Hearts"), QT_TRANSLATE_NOOP("Recall", "Diamonds"),
};
// Checks the number of captions only. Their order has to be kept in step by hand.
static_assert(std::size(kGuessCaptions) == Gamble::kGuessNames.size());

}  // namespace

// The code's place in kGuessCodes picks the caption: the third code reads "Spades". An unknown
// code gives an empty text. The captions above are only marked for translation, and are translated
// here at each call.
QString GameRecallWindow::guessCaption(char code) {
    const size_t at = Gamble::kGuessCodes.find(code);
    return at == std::string_view::npos ? QString()
                                        : QCoreApplication::translate("Recall", kGuessCaptions[at]);
}

GameRecallWindow::GameRecallWindow(GameRecall& recall, Art& art, modRes& display, QWidget* parent)
    : DisplayWindow(art, display, Palette::kBlack, parent, Qt::Dialog | Qt::FramelessWindowHint),
      recall_(recall) {
    setWindowTitle(Language::caption(GameRecall::kTitle));
    // While the recall is shown, the application's other windows take no input.
    setWindowModality(Qt::ApplicationModal);
}

// The handlers hold the model and not the window, so the model must outlive them. Whether Previous
// and Next are enabled is asked at each call, which is how repaintIfChanged notices a step to the
// first or last game. The empty picture name and the drawing's number send each button to
// drawCustom.
std::vector<GameRecallWindow::Control> GameRecallWindow::controls() const {
    GameRecall& recall = recall_;
    return {{"cmdPrevious", Layout::Recall::kPrevious, QString(), true, recall.previousEnabled(),
             [&recall] { recall.cmdPrevious_Click(); },
             Keys::keysFor(Keys::Screen::Recall, Keys::Action::Previous), kPreviousButton},
            {"cmdNext", Layout::Recall::kNext, QString(), true, recall.nextEnabled(),
             [&recall] { recall.cmdNext_Click(); }, Keys::keysFor(Keys::Screen::Recall, Keys::Action::Next),
             kNextButton},
            {"cmdExit", Layout::Recall::kExit, QString(), true, true, [&recall] { recall.cmdExit_Click(); },
             Keys::keysFor(Keys::Screen::Recall, Keys::Action::Close), kExitButton}};
}

// Lays the page out from top to bottom, with y carrying the height reached so far. The list is
// also the paint order, so the frame comes first and each plate before what lies on it.
std::vector<DisplayItem> GameRecallWindow::items() const {
    std::vector<DisplayItem> all;
    auto text = [&all](const QRectF& r, const QString& t, int pixels, bool bold, QColor colour,
                       int align = Qt::AlignLeft | Qt::AlignVCenter) {
        all.push_back(DisplayItem::text(r, align, t, DisplayFont{pixels, bold}, colour));
    };

    // A frame and a title that say this is not play.
    all.push_back(DisplayItem::drawing(kFrame, QRectF(0, 0, kWidth, kHeight)));
    text(QRectF(0, 12, kWidth, 40), Language::caption(GameRecall::kTitle), 30, true, kGold, Qt::AlignCenter);
    text(QRectF(0, 50, kWidth, 22), Language::say(recall_.positionSaid()), 15, false, kText, Qt::AlignCenter);

    const RecalledGame* g = recall_.shown();
    // With no game to show, the frame, the title and the position line are the whole page.
    if (!g) return all;
    const bool credits = g->gameType == 0;
    // Each arg() fills the lowest marker left, so the calls must follow the markers' order. The
    // last part brings its own leading spaces. A paid game of 20 lines at 5 reads "Game 7
    // Credits   20 lines x 5" and then its stake; a free game has the free game note there
    // instead.
    text(QRectF(40, 80, 720, 26),
         (g->lines == 1 ? QCoreApplication::translate("Recall", "Game %1   %2   %3 line x %4%5")
                        : QCoreApplication::translate("Recall", "Game %1   %2   %3 lines x %4%5"))
             .arg(g->number)
             .arg(credits ? QCoreApplication::translate("Recall", "Credits")
                          : QCoreApplication::translate("Recall", "Percent"))
             .arg(g->lines)
             .arg(g->bet)
             .arg(g->free ? QCoreApplication::translate("Recall", "   FREE GAME (wins x3)")
                          : QCoreApplication::translate("Recall", "   stake %1").arg(g->stake())),
         18, true, kText);

    // The symbols in view, drawn with the game's art on the reels' olive.
    all.push_back(DisplayItem::plate(QRectF(kGridLeft - 4, kGridTop - 4, kCell * 5 + 8, kCell * 3 + 8),
                                     Palette::kOlive, kGold));
    // symbol() counts rows and reels from 1, the grid's corner from 0: row 2, reel 3 is drawn at
    // (40 + 128, 120 + 64) = (168, 184).
    for (int row = 1; row <= 3; ++row) {
        for (int reel = 1; reel <= 5; ++reel) {
            all.push_back(DisplayItem::art(
                QRectF(kGridLeft + (reel - 1) * kCell, kGridTop + (row - 1) * kCell, kCell, kCell),
                ArtNames::symbol(g->symbol(row, reel))));
        }
    }

    // The wins, beside the reels.
    double y = kGridTop - 4;
    const double x = kGridLeft + kCell * 5 + 30;
    // Each call writes one line and moves y down by 22, so the order of the calls is the order on
    // the screen. Labels start at x = 390 and the figures end at 750.
    auto row = [&](const QString& label, const QString& value, QColor colour = kText) {
        text(QRectF(x, y, 250, 22), label, 15, false, colour);
        text(QRectF(x + 250, y, 110, 22), value, 15, true, colour, Qt::AlignRight | Qt::AlignVCenter);
        y += 22;
    };
    bool anyLine = false;
    for (int line = 1; line <= g->lines; ++line) {
        // Lines that won nothing are left out, and one row says so if none won.
        if (g->lineAmount(line) == 0) continue;
        anyLine = true;
        row(QCoreApplication::translate("Recall", "Line %1 wins").arg(line),
            QString::number(g->lineAmount(line)));
    }
    if (!anyLine) row(QCoreApplication::translate("Recall", "No winning line"), QString());
    if (g->scatterPay > 0)
        row(QCoreApplication::translate("Recall", "Scatter pay (in each line)"),
            QString::number(g->scatterAmount()));
    if (g->freeGamesAwarded > 0)
        row(QCoreApplication::translate("Recall", "Free games awarded"), QString::number(g->freeGamesAwarded),
            kGold);
    row(QCoreApplication::translate("Recall", "Total win"), QString::number(g->totalWin()), kGold);

    // The double-up.
    y = std::max(y, kGridTop + kCell * 3) + 16;
    if (g->gambleStake > 0) {
        text(QRectF(40, y, 720, 24),
             QCoreApplication::translate("Recall", "Double-up of %1: handed back %2")
                 .arg(g->gambleStake)
                 .arg(g->gambleResult),
             17, true, kText);
        y += 28;
        double gx = 40;
        // One column for each guess, 110 pixels apart: its caption, the card centred in the
        // 90-pixel column, and the verdict, which ends 114 below y. The 120 added afterwards
        // clears all three.
        for (const RecalledGuess& guess : g->guesses) {
            const bool right = Gamble::guessWins(guess);
            text(QRectF(gx, y, 90, 20), guessCaption(guess.guess), 14, false, kText, Qt::AlignCenter);
            all.push_back(DisplayItem::art(QRectF(gx + 20, y + 22, 50, 70), ArtNames::card(guess.card)));
            text(QRectF(gx, y + 94, 90, 20),
                 right ? QCoreApplication::translate("Recall", "right")
                       : QCoreApplication::translate("Recall", "wrong"),
                 14, true, right ? Palette::kRight : Palette::kWrong, Qt::AlignCenter);
            gx += 110;
        }
        y += 120;
    } else {
        text(QRectF(40, y, 720, 24), QCoreApplication::translate("Recall", "No double-up"), 17, false, kText);
        y += 28;
    }
    const QString figure = credits
                               ? QCoreApplication::translate("Recall", "Credits (with the win to collect)")
                               : QCoreApplication::translate("Recall", "Return");
    // Follows the double-up but starts no lower than 500. After two rows of wins and no double-up
    // it stands at 328 + 28 = 356.
    text(QRectF(40, std::min(y, 500.0), 720, 24),
         QCoreApplication::translate("Recall", "%1: before %2, after %3")
             .arg(figure)
             .arg(g->creditsBefore)
             .arg(g->creditsAfter),
         17, true, kGold);
    return all;
}

void GameRecallWindow::drawCustom(QPainter& p, int id, const QRectF& r, const QRect&) {
    p.setRenderHint(QPainter::Antialiasing);
    // paintAll hands over the painter in window pixels and restores it afterwards, so it can be
    // left scaled here.
    toDisplayPixels(p);
    switch (id) {
        case kFrame:
            drawFrame(p, r);
            break;
        case kPreviousButton:
            // Asks the model the same question as controls(), so a button looks grey exactly when
            // it refuses a press.
            drawButton(p, r, QCoreApplication::translate("Recall", "Previous"), recall_.previousEnabled());
            break;
        case kNextButton:
            drawButton(p, r, QCoreApplication::translate("Recall", "Next"), recall_.nextEnabled());
            break;
        case kExitButton:
            drawButton(p, r, QCoreApplication::translate("Recall", "Exit"), true);
            break;
        default:
            break;
    }
}

void GameRecallWindow::closeEvent(QCloseEvent* event) {
    // However the window goes, the recall is closed as its Exit closes it.
    recall_.cmdExit_Click();
    event->accept();
    // Comes after the model has closed, so that the hook it runs finds the recall already closed.
    closed();
}

}  // namespace marroway
