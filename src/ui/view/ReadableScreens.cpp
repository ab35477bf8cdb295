// What a screen reader reads on each full-screen window: its controls by
// their captions as a player reads them, and its figures and texts, each
// from the window's own model, all in the player's language. A control reads
// the very caption its window paints on it (the same text in the same
// context); what only the reader says is in the "Readable" context.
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

// Passes the length along with the pointer, because a string_view need not end in a null byte; the
// bytes are taken as UTF-8.
QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The isSymbol test stands before the array access, so a number outside the symbols reads as "?"
// instead of indexing past kSymbolNames.
QString symbolName(int16_t symbol) {
    return isSymbol(symbol) ? Language::caption(kSymbolNames[static_cast<size_t>(symbol)])
                            : QStringLiteral("?");
}

// The suits as the reader names a card, in suit order (Suits::kKeys).
constexpr const char* kSuitNames[] = {
    QT_TRANSLATE_NOOP("Readable", "spades"),
    QT_TRANSLATE_NOOP("Readable", "clubs"),
    QT_TRANSLATE_NOOP("Readable", "hearts"),
    QT_TRANSLATE_NOOP("Readable", "diamonds"),
};

// Suit 0 reads "spades" and 3 "diamonds"; -1 or 4 gives "?". QT_TRANSLATE_NOOP only marks the
// words in the array for the translation files, so the translation itself happens here, on each
// call, in the language then in use.
QString suitName(int16_t suit) {
    return suit >= 0 && suit < 4 ? QCoreApplication::translate("Readable", kSuitNames[suit])
                                 : QStringLiteral("?");
}

// A word painted in a control's picture, in the player's language.
QString art(const char* word) {
    // The word reaches translate() as a variable, which Qt's string extraction cannot collect, so
    // a new word must also be marked in the "Art" context somewhere. A word without a translation
    // comes back unchanged.
    return QCoreApplication::translate("Art", word);
}

// The windows' controls as readable items, by the controls' names.
class Controls {
  public:
    // Holds its own copy of the list for one readable() call. The indexes it hands out are
    // positions in that list, so they fit the window only while controls() keeps the same order.
    explicit Controls(std::vector<DisplayControl> all) : all_(std::move(all)) {}
    // Looks the control up by its exact name, which also becomes the item's key. `checked` carries
    // two facts: left out, the item is not checkable; given as false, it is checkable and
    // unchecked. So a toggle must pass its state even when it is off.
    ReadableItem operator()(const std::string& name, QString caption,
                            QAccessible::Role role = QAccessible::Button,
                            std::optional<bool> checked = std::nullopt) const {
        // The first control with the name wins, so a second one with the same name could not be
        // reached through here.
        const auto it = std::find_if(all_.begin(), all_.end(),
                                     [&name](const DisplayControl& c) { return c.name == name; });
        // The third control gives 2. A name that is not in the list gives -1, the value a plain
        // label has, and the item is still returned, with an empty rectangle.
        const int index = it == all_.end() ? -1 : static_cast<int>(it - all_.begin());
        // The values fill ReadableItem by position, so their order must follow the order of its
        // fields. The `true` is `shown`, which for a control is taken from the control itself.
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
    // The text is built from the inside out: symbols into a reel, reels into the first sentence,
    // then the wins. Separators differ by level, commas within a reel and semicolons between
    // reels, so that a listener can tell where a reel ends.
    QStringList reels;
    // Reels and rows count from 1, and symbol() takes the row first. The row loop is the inner
    // one, so each reel is read downwards before the next begins.
    for (int reel = 1; reel <= 5; ++reel) {
        QStringList rows;
        for (int row = 1; row <= 3; ++row) rows << symbolName(g.symbol(row, reel));
        reels << QCoreApplication::translate("Readable", "reel %1: %2")
                     .arg(reel)
                     .arg(rows.join(QStringLiteral(", ")));
    }
    QString s = QCoreApplication::translate("Readable", "Reels, %1. ").arg(reels.join(QStringLiteral("; ")));
    QStringList wins;
    for (int line = 1; line <= g.lines && line <= 9; ++line)
        if (g.lineAmount(line) != 0)
            wins << QCoreApplication::translate("Readable", "line %1 pays %2")
                        .arg(line)
                        .arg(g.lineAmount(line));
    // scatterPay decides whether the scatter is mentioned, while the number spoken comes from
    // scatterAmount().
    if (g.scatterPay > 0)
        wins
            << QCoreApplication::translate("Readable", "scatter pays %1 in each line").arg(g.scatterAmount());
    if (wins.isEmpty())
        s += QCoreApplication::translate("Readable", "No win.");
    else
        s += QCoreApplication::translate("Readable", "Won %1: %2.")
                 .arg(g.totalWin())
                 .arg(wins.join(QStringLiteral(", ")));
    // The sentence starts with a space because it is joined directly to the full stop before it; a
    // translation has to keep that space. The factor is only spoken: no amount is multiplied here.
    if (g.free) s += QCoreApplication::translate("Readable", " A free game, wins times 3.");
    if (g.freeGamesAwarded > 0)
        s += QCoreApplication::translate("Readable", " %1 free games won.").arg(g.freeGamesAwarded);
    return s;
}

// Builds the whole list afresh from the form's present state and changes nothing. The order of the
// entries is the reading order. Figures that do not apply stay in the list with `shown` false, so
// the set of keys is the same on each call.
std::vector<ReadableItem> GameWindow::readable() const {
    using namespace Layout::Game;
    const Form1View& f = form_.view();
    const Figures& fig = f.game.figures;
    // The controls are fetched once, so all indexes in this list refer to the same state of the
    // window.
    const Controls control(controls());
    // Decides what the three statistics are: a percent game reads Played, Return and Percent, any
    // other type reads Credits in the first place and hides the other two.
    const bool percentType = f.game.GameType == kPercentType;
    // All the texts here are computed even for labels that are hidden, which is why the auto-play
    // line tests autoPlayStopped() before it dereferences it. A rectangle made with united()
    // covers both the caption and its value. In "%1 %2 %" the last sign has no digit after it, so
    // arg() leaves it as a percent sign.
    std::vector<ReadableItem> all = {
        // Each figure by the caption painted beside it, then its value.
        ReadableItem::label(
            "bet",
            QStringLiteral("%1 %2").arg(QCoreApplication::translate("Game", "Bet")).arg(fig.lblBetValue),
            kBetValue.united(kBetCaption)),
        ReadableItem::label(
            "won",
            QStringLiteral("%1 %2").arg(QCoreApplication::translate("Game", "Won")).arg(fig.lblWonValue),
            kWonValue.united(kWonCaption), f.wonFigureShown),
        ReadableItem::label("stat1",
                            QStringLiteral("%1 %2")
                                .arg(percentType ? QCoreApplication::translate("Game", "Played")
                                                 : QCoreApplication::translate("Game", "Credits"))
                                .arg(fig.played),
                            statCaption(1).united(statValue(1))),
        ReadableItem::label(
            "stat2",
            QStringLiteral("%1 %2").arg(QCoreApplication::translate("Game", "Return")).arg(fig.scored),
            statCaption(2).united(statValue(2)), percentType),
        ReadableItem::label("stat3",
                            QStringLiteral("%1 %2 %").arg(QCoreApplication::translate("Game", "Percent"),
                                                          text(formatGeneral(fig.percent))),
                            statCaption(3).united(kPercentSign), percentType),
        ReadableItem::label("freeInfo", Language::say(f.lblFreeInfoSaid), kFreeInfo, f.lblFreeInfo.visible),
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
    // Spinning is tested first, so the result of an earlier game is not read while the reels turn.
    // The empty test must come before front(), which needs at least one recalled game.
    if (f.spin || form_.spinning())
        reels = QCoreApplication::translate("Readable", "Reels spinning");
    else if (f.recalled.empty())
        reels = QCoreApplication::translate("Readable", "Reels, no game played yet");
    else
        reels = readableGame(f.recalled.front());
    // Read as plain text, yet made through control(), so it keeps the control's index and can
    // still be pressed.
    all.push_back(control("Target", reels, QAccessible::StaticText));
    // The buttons by the words in their pictures (the line and bet buttons'
    // are written in capitals there, and read as words).
    all.push_back(control("Picture1", art("$1 = 20 Credits")));
    // The buttons are named from 1 and the array counts from 0, so cmdPlayLines1 takes kLines[0].
    // A button is checked when its own line count equals LinesPlayed; the singular caption
    // likewise depends on the count, not on the button's place.
    for (int i = 1; i <= 5; ++i) {
        const int16_t lines = Form1::kLines[static_cast<size_t>(i - 1)];
        all.push_back(control("cmdPlayLines" + std::to_string(i),
                              lines == 1 ? QCoreApplication::translate("Readable", "1 Line")
                                         : QCoreApplication::translate("Readable", "%1 Lines").arg(lines),
                              QAccessible::RadioButton, f.game.LinesPlayed == lines));
    }
    // cmdBetSelected() takes the button's number from 1, while kBets is indexed from 0: button 3
    // reads kBets[2] but asks about 3. The role stays Button, with the selection passed as the
    // checked state.
    for (int i = 1; i <= 5; ++i)
        all.push_back(control("cmdBet" + std::to_string(i),
                              QStringLiteral("%1 %2")
                                  .arg(QCoreApplication::translate("Game", "Bet"))
                                  .arg(Form1::kBets[static_cast<size_t>(i - 1)]),
                              QAccessible::Button, f.cmdBetSelected(i)));
    all.push_back(control("cmdGoPlayFree", QCoreApplication::translate("Readable", "Play Free Games")));
    // Its picture's two lines, read as one.
    all.push_back(control("cmdDoubleUp", QStringLiteral("%1 %2").arg(art("Double"), art("Up"))));
    all.push_back(control("Command2", art("Menu")));
    // AutoPlayOn is passed when it is false too, so the item remains a check box that reads as
    // unchecked.
    all.push_back(control("AutoPlay", art("Auto-Play"), QAccessible::CheckBox, f.AutoPlayOn));
    all.push_back(control("cmdScoreCard", art("Scorecard")));
    all.push_back(control("QuitCommand", art("Quit")));
    // The speaker mark: checked while the game is muted.
    all.push_back(control("speaker", QCoreApplication::translate("Readable", "Mute"), QAccessible::CheckBox,
                          form_.options().muted()));
    return all;
}

// Returns the same items in every state of the double-up; only their texts and the `shown` flag of
// "win" vary. The controls are listed whether or not they can be pressed at the moment.
std::vector<ReadableItem> DoubleUpWindow::readable() const {
    using namespace Layout::DoubleUp;
    const doubleUpView& v = model_.view();
    const Controls control(controls());
    QStringList history;
    // Goes through the ten places in index order and skips the icons that are not visible. Visible
    // suits 0 and 2 read "spades, hearts"; with none visible the label says "none" instead of
    // ending after the colon.
    for (int i = 0; i <= 9; ++i)
        if (v.Icons(i).visible) history << suitName(v.Icons(i).suit);
    // A negative value means the card is face down. The test has to be "below 0" and not "not 0",
    // since suit 0 is spades.
    const int16_t shown = v.cardShown();
    return {
        ReadableItem::label("instruction", Language::caption(doubleUp::kInstruction), kInstruction),
        ReadableItem::label("history",
                            QCoreApplication::translate("Readable", "%1: %2")
                                .arg(Language::caption(doubleUp::kHistoryCaption),
                                     history.isEmpty() ? QCoreApplication::translate("Readable", "none")
                                                       : history.join(QStringLiteral(", "))),
                            kHistoryBar),
        ReadableItem::label(
            "amount",
            QStringLiteral("%1 %2").arg(Language::caption(doubleUp::kAmountCaption), text(v.amountBetText())),
            panel(-1)),
        ReadableItem::label(
            "toWin",
            QStringLiteral("%1 %2").arg(Language::caption(doubleUp::kToWinCaption), text(v.lblFlashText())),
            panel(1)),
        ReadableItem::label("card",
                            shown < 0
                                ? QCoreApplication::translate("Readable", "Card face down")
                                : QCoreApplication::translate("Readable", "Card: %1").arg(suitName(shown)),
                            kCard),
        ReadableItem::label("win", QCoreApplication::translate("Readable", "You win"), kWin,
                            v.lblWin.visible),
        // The colours and Take Win by the words in their pictures; the suits' show no word.
        control("red", art("Red")),
        control("black", art("Black")),
        control("heart", QCoreApplication::translate("Readable", "Hearts")),
        control("diamond", QCoreApplication::translate("Readable", "Diamonds")),
        control("spade", QCoreApplication::translate("Readable", "Spades")),
        control("club", QCoreApplication::translate("Readable", "Clubs")),
        control("back", art("Take Win")),
    };
}

// Lists the labels of both pages each time and lets `shown` pick the page. Turning the page
// therefore keeps every key and changes flags, plus the caption and target of the turning button.
std::vector<ReadableItem> ScoreCardWindow::readable() const {
    const frmScoreCardView& v = card_.view();
    const Controls control(controls());
    // The place for texts that have no box of their own here, such as the titles and the line
    // paths: the entire picture.
    const QRectF whole(0, 0, frmScoreCardView::kPictureWidth, frmScoreCardView::kPictureHeight);
    // At most one of the two is true. While the picture is not visible both are false, which hides
    // the labels of both pages but not the buttons.
    const bool table = v.pictureVisible && !linesPage_, lines = v.pictureVisible && linesPage_;
    std::vector<ReadableItem> all;
    all.push_back(ReadableItem::label(
        "tableTitle", QCoreApplication::translate("ScoreCard", "Line pays, times the bet per line"), whole,
        table));
    // The key is made from the row's index, so it names a place in the table and not a symbol:
    // reordering v.rows gives "row0" another text.
    for (size_t i = 0; i < v.rows.size(); ++i) {
        const ScoreCardRow& row = v.rows[i];
        // Count 3 with multiplier 5 reads "3 pays 5", or "any 3 pays 5" for a row that counts
        // anywhere in view.
        QStringList pays;
        for (const auto& pay : row.pays)
            pays << (row.anywhere ? QCoreApplication::translate("Readable", "any %1 pays %2")
                                  : QCoreApplication::translate("Readable", "%1 pays %2"))
                        .arg(pay.count)
                        .arg(pay.multiplier);
        // Both strings go into a single arg() call, which fills the markers in one pass, so a
        // percent sign inside a name or a pay cannot be taken for a marker.
        const QString name = row.anywhere
                                 ? QCoreApplication::translate(
                                       "Readable", "Scatter %1, anywhere in view, times the total bet: %2")
                                       .arg(symbolName(row.symbol), pays.join(QStringLiteral(", ")))
                                 : QCoreApplication::translate("Readable", "%1: %2")
                                       .arg(symbolName(row.symbol), pays.join(QStringLiteral(", ")));
        // Spans from the picture's left edge to the text's right edge, at the picture's height.
        // With the picture at 10 and a text at 60 that is 100 wide, the width is 60 + 100 - 10 =
        // 150, ending at 160.
        const QRectF place(row.picture.left, row.picture.top,
                           row.text.left + row.text.width - row.picture.left, row.picture.height);
        all.push_back(ReadableItem::label("row" + std::to_string(i), name, place, table));
    }
    // The rules share one box, so only their keys and texts tell them apart.
    for (size_t i = 0; i < v.rules.size(); ++i)
        all.push_back(ReadableItem::label(
            "rule" + std::to_string(i), Language::say(v.rules[i]),
            QRectF(v.rulesBox.left, v.rulesBox.top, v.rulesBox.width, v.rulesBox.height), table));
    // The paths are taken from the scoring's own table, so what is read follows a change to the
    // lines there.
    const LineTable rows = Scoring::makeLineRows();
    // Rows count from 1, so entry 0 is only a filler that keeps place[1] the top row.
    const QString place[] = {QString(), QCoreApplication::translate("Readable", "top"),
                             QCoreApplication::translate("Readable", "middle"),
                             QCoreApplication::translate("Readable", "bottom")};
    // Describes all nine lines, however many are being played.
    for (int16_t line = 1; line <= 9; ++line) {
        QStringList path;
        for (int16_t reel = 1; reel <= 5; ++reel) {
            const int r = rows(line, reel);
            // The range test keeps the index inside the four entries of `place`. Rows 1, 2, 3, 2,
            // 1 read "top, middle, bottom, middle, top".
            path << (r >= 1 && r <= 3 ? place[r] : QStringLiteral("?"));
        }
        all.push_back(ReadableItem::label("line" + std::to_string(line),
                                          QCoreApplication::translate("Readable", "Line %1: %2")
                                              .arg(line)
                                              .arg(path.join(QStringLiteral(", "))),
                                          whole, lines));
    }
    all.push_back(ReadableItem::label(
        "keys", QCoreApplication::translate("Readable", "Keys: %1").arg(Keys::cardText()), whole, lines));
    all.push_back(control("Command2", Language::caption(frmScoreCard::kExitText)));
    // The button is named after the page it leads to, not the one on view: on the lines page it is
    // "PayTable". The lookup must use that name, or the item would get no control to press.
    const std::string page = linesPage_ ? "PayTable" : "PayLines";
    ReadableItem turn = control(page, linesPage_ ? QCoreApplication::translate("ScoreCard", "Pay Table")
                                                 : QCoreApplication::translate("ScoreCard", "Pay Lines"));
    turn.key = "page";  // one item, whichever page it turns to
    all.push_back(turn);
    return all;
}

// Gives one text for the recalled game and one for its position, then the buttons. The sentences
// are appended in the order of play: the game, the double-up if there was one, then the balance.
std::vector<ReadableItem> GameRecallWindow::readable() const {
    const Controls control(controls());
    // Null when there is no game to show; the text set on the next line then stands, and nothing
    // below reads through the pointer.
    const RecalledGame* g = recall_.shown();
    QString game = QCoreApplication::translate("Readable", "No game played yet");
    if (g) {
        // The arg() calls bind before the +, so they fill only the heading, and readableGame()'s
        // text is added afterwards untouched. Game 12 of type 0 with 5 lines at bet 2 begins "Game
        // 12, Credits, 5 lines x 2. "
        game = QCoreApplication::translate("Readable", "Game %1, %2, %3 x %4. ")
                   .arg(g->number)
                   .arg(g->gameType == 0 ? QCoreApplication::translate("Recall", "Credits")
                                         : QCoreApplication::translate("Recall", "Percent"))
                   .arg(g->lines == 1 ? QCoreApplication::translate("Readable", "1 line")
                                      : QCoreApplication::translate("Readable", "%1 lines").arg(g->lines))
                   .arg(g->bet) +
               readableGame(*g);
        // A stake of 0 means no double-up is read. The guesses follow in their stored order, and
        // whether each was right is worked out by guessWins() from the guess itself.
        if (g->gambleStake > 0) {
            QStringList guesses;
            for (const RecalledGuess& guess : g->guesses)
                guesses << QCoreApplication::translate("Readable", "%1 on %2, %3")
                               .arg(GameRecallWindow::guessCaption(guess.guess), suitName(guess.card),
                                    Gamble::guessWins(guess)
                                        ? QCoreApplication::translate("Recall", "right")
                                        : QCoreApplication::translate("Recall", "wrong"));
            // The amount handed back is read even when it is 0, so a lost double-up is reported as
            // well.
            game += QCoreApplication::translate("Readable", " Double-up of %1: handed back %2 (%3).")
                        .arg(g->gambleStake)
                        .arg(g->gambleResult)
                        .arg(guesses.join(QStringLiteral("; ")));
        }
        // The same two fields are read for both game types, under the name that fits: Credits for
        // type 0, Return for the other.
        game += QCoreApplication::translate("Readable", " %1: before %2, after %3.")
                    .arg(g->gameType == 0 ? QCoreApplication::translate("Game", "Credits")
                                          : QCoreApplication::translate("Game", "Return"))
                    .arg(g->creditsBefore)
                    .arg(g->creditsAfter);
    }
    // Both texts take the full display as their place, since neither is tied to a single spot.
    const QRectF whole(QPointF(0, 0), Layout::kDisplay);
    return {
        ReadableItem::label("position", Language::say(recall_.positionSaid()), whole),
        ReadableItem::label("game", game, whole),
        control("cmdPrevious", QCoreApplication::translate("Recall", "Previous")),
        control("cmdNext", QCoreApplication::translate("Recall", "Next")),
        control("cmdExit", QCoreApplication::translate("Recall", "Exit")),
    };
}

// The meters read as the table they show, one text, then the way out.
std::vector<ReadableItem> MetersWindow::readable() const {
    const Controls control(controls());
    // Called without an argument, this is not the helper at the top of the file, which needs a
    // string to convert.
    QString table = text();
    // Turns each line end into a sentence end, so the rows are read apart: "a", line break, "b"
    // becomes "a. b".
    table.replace(QLatin1Char('\n'), QStringLiteral(". "));
    return {
        ReadableItem::label("meters", table, QRectF(QPointF(0, 0), Layout::kDisplay)),
        control("cmdExit", QCoreApplication::translate("Meters", "Exit")),
    };
}

// The statistics read as one text for each plot, then the table, then the way out.
std::vector<ReadableItem> StatisticsWindow::readable() const {
    const Controls control(controls());
    // The plots are read through their texts, each placed on its plot. The table's rectangle runs
    // from the corner of its first cell to the end of the note, so it takes in both.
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
