// What a screen reader reads on each full-screen window: its controls by
// their captions as a player reads them, and its figures and texts, each
// from the window's own model.
#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <optional>

#include "gamble/doubleUp.h"
#include "math/GambleGuess.h"
#include "math/NumberText.h"
#include "math/Scoring.h"
#include "math/Symbols.h"
#include "play/Form1.h"
#include "screens/GameRecall.h"
#include "screens/frmScoreCard.h"
#include "ui/Language.h"
#include "ui/view/AutoPlayTexts.h"
#include "ui/view/DoubleUpWindow.h"
#include "ui/view/GameRecallWindow.h"
#include "ui/view/GameWindow.h"
#include "ui/view/Keys.h"
#include "ui/view/Layout.h"
#include "ui/view/MetersWindow.h"
#include "ui/view/ScoreCardWindow.h"
#include "ui/view/StatisticsWindow.h"

namespace marroway {

namespace {

// Turns the state behind the full-screen windows into flat lists of ReadableItem for the
// accessible interfaces. A window's readable() takes a fresh list from controls(), reads its model
// or its own text functions, and returns labels and controls in reading order. Controls are looked
// up by name, so the names used here must match those controls() gives out. Items that come and go
// mostly stay in the list with `shown` false, which keeps keys and order steady between calls. The
// game screen and the recall share readableGame(), so a settled game reads the same on both.
// Nothing here changes a model.
QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The range check has to come before the table lookup: a number that is no symbol reads as "?"
// instead of indexing outside kSymbolNames.
QString symbolName(int16_t symbol) {
    return isSymbol(symbol) ? text(kSymbolNames[static_cast<size_t>(symbol)]) : QStringLiteral("?");
}

// Suits run from 0 to 3. Anything else, such as the negative value of a card lying face down,
// reads as "?".
QString suitName(int16_t suit) {
    return suit >= 0 && suit < 4 ? text(Suits::kKeys[static_cast<size_t>(suit)]) : QStringLiteral("?");
}

// The windows' controls as readable items, by the controls' names.
class Controls {
  public:
    // Keeps its own copy of the list, so the indices handed out are positions in controls() as it
    // stood at this call.
    explicit Controls(std::vector<DisplayControl> all) : all_(std::move(all)) {}
    // Builds the item for the control called `name`, which also becomes its key. Leaving out
    // `checked` makes an item that can't be ticked, while passing false makes one that can be and
    // isn't.
    ReadableItem operator()(const std::string& name, QString caption,
                            QAccessible::Role role = QAccessible::Button,
                            std::optional<bool> checked = std::nullopt) const {
        // The first match wins, so a second control of the same name could not be reached from
        // here.
        const auto it = std::find_if(all_.begin(), all_.end(),
                                     [&name](const DisplayControl& c) { return c.name == name; });
        // An unknown name gives -1, the value a plain label has, and an empty rectangle. A
        // misspelt name therefore shows up as an item tied to no control, not as an error.
        const int index = it == all_.end() ? -1 : static_cast<int>(it - all_.begin());
        // The values are matched to ReadableItem's fields by position, so this list must follow
        // any reordering of that struct.
        return {name,
                std::move(caption),
                role,
                index,
                checked.has_value(),
                checked.value_or(false),
                true,
                it == all_.end() ? QRectF() : it->rect};
    }
    const std::vector<DisplayControl>& all() const { return all_; }

  private:
    std::vector<DisplayControl> all_;
};

}  // namespace

// The game a recalled record holds, as one text: the symbols by reel, top
// to bottom, then the win, each line and what it pays, and the scatter pay.
QString readableGame(const RecalledGame& g) {
    QStringList reels;
    // Reels and rows count from 1, and symbol() takes the row first although the text goes reel by
    // reel.
    for (int reel = 1; reel <= 5; ++reel) {
        QStringList rows;
        for (int row = 1; row <= 3; ++row) rows << symbolName(g.symbol(row, reel));
        reels << QStringLiteral("reel %1: %2").arg(reel).arg(rows.join(QStringLiteral(", ")));
    }
    // Commas part the rows within a reel and semicolons part the reels, so the fifteen symbols
    // stay grouped when read aloud.
    QString s = QStringLiteral("Reels, %1. ").arg(reels.join(QStringLiteral("; ")));
    QStringList wins;
    for (int line = 1; line <= g.lines && line <= 9; ++line)
        if (g.lineAmount(line) != 0)
            wins << QStringLiteral("line %1 pays %2").arg(line).arg(g.lineAmount(line));
    // The scatter joins the same list as the lines, so a game that pays by scatter alone is not
    // read as "No win."
    if (g.scatterPay > 0) wins << QStringLiteral("scatter pays %1 in each line").arg(g.scatterAmount());
    if (wins.isEmpty())
        s += QStringLiteral("No win.");
    else
        s += QStringLiteral("Won %1: %2.").arg(g.totalWin()).arg(wins.join(QStringLiteral(", ")));
    // These additions begin with a space because the text before them ends in a full stop. They
    // don't depend on whether the game won.
    if (g.free) s += QStringLiteral(" A free game, wins times 3.");
    if (g.freeGamesAwarded > 0) s += QStringLiteral(" %1 free games won.").arg(g.freeGamesAwarded);
    return s;
}

std::vector<ReadableItem> GameWindow::readable() const {
    using namespace Layout::Game;
    const Form1View& f = form_.view();
    const Figures& fig = f.game.figures;
    const Controls control(controls());
    // The game type picks the first figure's caption, "Played" or "Credits", over the same value,
    // and decides whether the return and percent labels show.
    const bool percentType = f.game.GameType == kPercentType;
    // Labels that don't apply now are still listed with `shown` false. The stop line's optional is
    // dereferenced after its test, and an empty string takes its place when Auto-Play has not
    // stopped. A figure's rectangle is joined with its caption's, since the two are read as one
    // item.
    std::vector<ReadableItem> all = {
        ReadableItem::label("bet", QStringLiteral("Bet %1").arg(fig.lblBetValue),
                            kBetValue.united(kBetCaption)),
        ReadableItem::label("won", QStringLiteral("Won %1").arg(fig.lblWonValue),
                            kWonValue.united(kWonCaption), f.wonFigureShown),
        ReadableItem::label("stat1",
                            QStringLiteral("%1 %2")
                                .arg(percentType ? QStringLiteral("Played") : QStringLiteral("Credits"))
                                .arg(fig.played),
                            statCaption(1).united(statValue(1))),
        ReadableItem::label("stat2", QStringLiteral("Return %1").arg(fig.scored),
                            statCaption(2).united(statValue(2)), percentType),
        ReadableItem::label("stat3", QStringLiteral("Percent %1 %").arg(text(formatGeneral(fig.percent))),
                            statCaption(3).united(kPercentSign), percentType),
        ReadableItem::label("freeInfo", text(f.lblFreeInfoText), kFreeInfo, f.lblFreeInfo.visible),
        ReadableItem::label(
            "autoPlayStop",
            form_.autoPlayStopped() ? AutoPlayTexts::stopLine(*form_.autoPlayStopped()) : QString(),
            kAutoPlayStop, form_.autoPlayStopped().has_value()),
        ReadableItem::label("session",
                            QCoreApplication::translate("GameWindow", "Session %1 played, result %2")
                                .arg(text(SessionText::played(form_.session().playedMs)))
                                .arg(text(SessionText::result(form_.session().result(form_.sessionHeld())))),
                            kSession),
    };
    // The reels: one text once a game has settled. A click on them stops a spin when quick stop is on.
    QString reels;
    // The spin is tested first, so an earlier game's result is not read while the reels turn. The
    // test for an empty list must come before front(), which needs at least one record.
    if (f.spin || form_.spinning())
        reels = QStringLiteral("Reels spinning");
    else if (f.recalled.empty())
        reels = QStringLiteral("Reels, no game played yet");
    else
        reels = readableGame(f.recalled.front());
    // The reels read as static text but keep their control's index, so they can still be pressed.
    all.push_back(control("Target", reels, QAccessible::StaticText));
    all.push_back(control("Picture1", QStringLiteral("$1 = 20 Credits")));
    // The control names count from 1 and the array from 0, hence the i - 1: cmdPlayLines1 takes
    // its number of lines from kLines[0].
    for (int i = 1; i <= 5; ++i) {
        const int16_t lines = Form1::kLines[static_cast<size_t>(i - 1)];
        all.push_back(control("cmdPlayLines" + std::to_string(i),
                              lines == 1 ? QStringLiteral("1 Line") : QStringLiteral("%1 Lines").arg(lines),
                              QAccessible::RadioButton, f.game.LinesPlayed == lines));
    }
    // The bets have the button role, yet passing a bool makes them checkable too, so the selected
    // bet can be told from the others.
    for (int i = 1; i <= 5; ++i)
        all.push_back(control("cmdBet" + std::to_string(i),
                              QStringLiteral("Bet %1").arg(Form1::kBets[static_cast<size_t>(i - 1)]),
                              QAccessible::Button, f.cmdBetSelected(i)));
    all.push_back(control("cmdGoPlayFree", QStringLiteral("Play Free Games")));
    all.push_back(control("cmdDoubleUp", QStringLiteral("Double Up")));
    all.push_back(control("Command2", QStringLiteral("Menu")));
    // The state comes from the view at this call, so the tick follows Auto-Play when it is turned
    // off by something other than this box.
    all.push_back(control("AutoPlay", QStringLiteral("Auto-Play"), QAccessible::CheckBox, f.AutoPlayOn));
    all.push_back(control("cmdScoreCard", QStringLiteral("Scorecard")));
    all.push_back(control("QuitCommand", QStringLiteral("Quit")));
    // The speaker mark: checked while the game is muted.
    all.push_back(control("speaker", QStringLiteral("Mute"), QAccessible::CheckBox, form_.options().muted()));
    return all;
}

std::vector<ReadableItem> DoubleUpWindow::readable() const {
    using namespace Layout::DoubleUp;
    // The panels' amounts, the history and the card are read from this one view.
    const doubleUpView& v = model_.view();
    const Controls control(controls());
    QStringList history;
    // Goes through the icons in index order and skips hidden ones. With none visible the list
    // stays empty and the history reads "none".
    for (int i = 0; i <= 9; ++i)
        if (v.Icons(i).visible) history << suitName(v.Icons(i).suit);
    // A negative value means face down. It is tested below before suitName(), which would read it
    // as "?".
    const int16_t shown = v.cardShown();
    // Where two texts go to one arg() call, both places are filled in a single pass, so a percent
    // sign and digit inside the first text can't be taken for a placeholder. The win label stays
    // in the list and shows along with lblWin.
    return {
        ReadableItem::label("instruction", text(doubleUp::kInstruction), kInstruction),
        ReadableItem::label(
            "history",
            QStringLiteral("%1: %2").arg(
                text(doubleUp::kHistoryCaption),
                history.isEmpty() ? QStringLiteral("none") : history.join(QStringLiteral(", "))),
            kHistoryBar),
        ReadableItem::label(
            "amount", QStringLiteral("%1 %2").arg(text(doubleUp::kAmountCaption), text(v.amountBetText())),
            panel(-1)),
        ReadableItem::label(
            "toWin", QStringLiteral("%1 %2").arg(text(doubleUp::kToWinCaption), text(v.lblFlashText())),
            panel(1)),
        ReadableItem::label(
            "card", shown < 0 ? QStringLiteral("Card face down") : QStringLiteral("Card: ") + suitName(shown),
            kCard),
        ReadableItem::label("win", QStringLiteral("You win"), kWin, v.lblWin.visible),
        control("red", QStringLiteral("Red")),
        control("black", QStringLiteral("Black")),
        control("heart", QStringLiteral("Hearts")),
        control("diamond", QStringLiteral("Diamonds")),
        control("spade", QStringLiteral("Spades")),
        control("club", QStringLiteral("Clubs")),
        control("back", QStringLiteral("Take Win")),
    };
}

std::vector<ReadableItem> ScoreCardWindow::readable() const {
    const frmScoreCardView& v = card_.view();
    const Controls control(controls());
    // The place for texts that have no rectangle of their own: the table's title, the line paths
    // and the keys.
    const QRectF whole(0, 0, frmScoreCardView::kPictureWidth, frmScoreCardView::kPictureHeight);
    // At most one of these is true, and neither is while the picture is hidden. The items of both
    // pages are listed below, and these flags decide which of them show.
    const bool table = v.pictureVisible && !linesPage_, lines = v.pictureVisible && linesPage_;
    std::vector<ReadableItem> all;
    all.push_back(
        ReadableItem::label("tableTitle", QStringLiteral("Line pays, times the bet per line"), whole, table));
    // The key uses the row's index, not its symbol, so it holds as long as the rows keep their
    // order.
    for (size_t i = 0; i < v.rows.size(); ++i) {
        const ScoreCardRow& row = v.rows[i];
        QStringList pays;
        // A count of 3 with a multiplier of 25 reads "3 pays 25", or "any 3 pays 25" in a row that
        // pays anywhere.
        for (const auto& pay : row.pays)
            pays << QStringLiteral("%1%2 pays %3")
                        .arg(row.anywhere ? QStringLiteral("any ") : QString())
                        .arg(pay.count)
                        .arg(pay.multiplier);
        // Rows that pay anywhere name the total bet as their base, since the title read before
        // them speaks of the bet per line.
        const QString name =
            row.anywhere
                ? QStringLiteral("Scatter %1, anywhere in view, times the total bet: %2")
                      .arg(symbolName(row.symbol), pays.join(QStringLiteral(", ")))
                : QStringLiteral("%1: %2").arg(symbolName(row.symbol), pays.join(QStringLiteral(", ")));
        // Reaches from the picture's left edge to the text's right edge at the picture's height. A
        // picture at 10 with a text at 60 that is 100 wide gives 60 + 100 - 10 = 150, so the place
        // ends at 160.
        const QRectF place(row.picture.left, row.picture.top,
                           row.text.left + row.text.width - row.picture.left, row.picture.height);
        all.push_back(ReadableItem::label("row" + std::to_string(i), name, place, table));
    }
    // The rules share the whole box as their place and are told apart by the index in the key.
    // Their text goes through Language::say() first.
    for (size_t i = 0; i < v.rules.size(); ++i)
        all.push_back(ReadableItem::label(
            "rule" + std::to_string(i), Language::say(v.rules[i]),
            QRectF(v.rulesBox.left, v.rulesBox.top, v.rulesBox.width, v.rulesBox.height), table));
    const LineTable rows = Scoring::makeLineRows();
    // Indexed by the row number, which starts at 1, so entry 0 is a filler.
    const QString place[] = {QString(), QStringLiteral("top"), QStringLiteral("middle"),
                             QStringLiteral("bottom")};
    // Describes the nine lines whatever number is being played. Rows 1, 2, 3, 2, 1 read "top,
    // middle, bottom, middle, top".
    for (int16_t line = 1; line <= 9; ++line) {
        QStringList path;
        for (int16_t reel = 1; reel <= 5; ++reel) {
            const int r = rows(line, reel);
            // The check keeps a row outside 1 to 3 from indexing past `place`; such a row reads
            // "?".
            path << (r >= 1 && r <= 3 ? place[r] : QStringLiteral("?"));
        }
        all.push_back(ReadableItem::label(
            "line" + std::to_string(line),
            QStringLiteral("Line %1: %2").arg(line).arg(path.join(QStringLiteral(", "))), whole, lines));
    }
    all.push_back(ReadableItem::label("keys", QStringLiteral("Keys: ") + Keys::cardText(), whole, lines));
    all.push_back(control("Command2", text(frmScoreCard::kExitText)));
    // The button that turns the page has a different control name on either page, called after the
    // page it leads to. The name has to fit the current page for the lookup to find the control.
    const std::string page = linesPage_ ? "PayTable" : "PayLines";
    ReadableItem turn = control(page, linesPage_ ? QStringLiteral("Pay Table") : QStringLiteral("Pay Lines"));
    turn.key = "page";  // one item, whichever page it turns to
    all.push_back(turn);
    return all;
}

std::vector<ReadableItem> GameRecallWindow::readable() const {
    const Controls control(controls());
    // Null when there is no game to show. The text set on the next line then stands, and nothing
    // below reads through the pointer.
    const RecalledGame* g = recall_.shown();
    QString game = QStringLiteral("No game played yet");
    if (g) {
        // The inner "%1 lines" is filled before it goes into the outer text. Nine lines at a bet
        // of 5 in game 12 of type 0 begin "Game 12, Credits, 9 lines x 5. ", and the shared text
        // follows.
        game = QStringLiteral("Game %1, %2, %3 x %4. ")
                   .arg(g->number)
                   .arg(g->gameType == 0 ? QStringLiteral("Credits") : QStringLiteral("Percent"))
                   .arg(g->lines == 1 ? QStringLiteral("1 line") : QStringLiteral("%1 lines").arg(g->lines))
                   .arg(g->bet) +
               readableGame(*g);
        // A stake of 0 means no double-up is read, even if the record holds guesses.
        if (g->gambleStake > 0) {
            QStringList guesses;
            // Guesses are read in the order the record holds them, with guessWins() giving the
            // verdict, so the rule for a right guess is not repeated here.
            for (const RecalledGuess& guess : g->guesses)
                guesses << QStringLiteral("%1 on %2, %3")
                               .arg(text(Gamble::guessName(guess.guess)), suitName(guess.card),
                                    Gamble::guessWins(guess) ? QStringLiteral("right")
                                                             : QStringLiteral("wrong"));
            // A stake of 10 that came back as 40 reads "Double-up of 10: handed back 40", with the
            // guesses in brackets after it.
            game += QStringLiteral(" Double-up of %1: handed back %2 (%3).")
                        .arg(g->gambleStake)
                        .arg(g->gambleResult)
                        .arg(guesses.join(QStringLiteral("; ")));
        }
        // The same two fields are read for both game types; the type changes just the caption.
        game += QStringLiteral(" %1: before %2, after %3.")
                    .arg(g->gameType == 0 ? QStringLiteral("Credits") : QStringLiteral("Return"))
                    .arg(g->creditsBefore)
                    .arg(g->creditsAfter);
    }
    // Both labels take the whole display as their place, because the game's text covers details
    // spread over the screen.
    const QRectF whole(QPointF(0, 0), Layout::kDisplay);
    return {
        ReadableItem::label("position", text(recall_.position()), whole),
        ReadableItem::label("game", game, whole),
        control("cmdPrevious", QStringLiteral("Previous")),
        control("cmdNext", QStringLiteral("Next")),
        control("cmdExit", QStringLiteral("Exit")),
    };
}

// The meters read as the table they show, one text, then the way out.
std::vector<ReadableItem> MetersWindow::readable() const {
    const Controls control(controls());
    // Inside this class text() is the window's own member, which hides the helper of that name at
    // the top.
    QString table = text();
    // Full stops replace the line breaks so the rows are heard as separate sentences: "a", line
    // break, "b" becomes "a. b".
    table.replace(QLatin1Char('\n'), QStringLiteral(". "));
    return {
        ReadableItem::label("meters", table, QRectF(QPointF(0, 0), Layout::kDisplay)),
        control("cmdExit", QStringLiteral("Exit")),
    };
}

// The statistics read as one text for each plot, then the table, then the way out.
std::vector<ReadableItem> StatisticsWindow::readable() const {
    const Controls control(controls());
    // The figures' place runs from the table's first cell to the end of the note, so it takes in
    // both.
    return {
        ReadableItem::label("credits", creditsText(), Layout::Statistics::kCreditsPlot),
        ReadableItem::label("bands", bandsText(), Layout::Statistics::kBandsPlot),
        ReadableItem::label("figures", tableText(),
                            QRectF(Layout::Statistics::tableCell(0, 0).topLeft(),
                                   Layout::Statistics::kTableNote.bottomRight())),
        control("cmdExit", QCoreApplication::translate("StatisticsWindow", "Exit")),
    };
}

}  // namespace marroway
