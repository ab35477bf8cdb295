// The table of the windows' controls, and its listing for the layout tool.
#include "ui/view/Layout.h"

#include <algorithm>
#include <stdexcept>

#include "screens/frmScoreCard.h"

namespace marroway::Layout {

// The rectangle comes from a newly made view, so it is the model's initial placement and not that
// of a card already on show. The intersection keeps only the part inside the picture, so both the
// drawn and the listed button end at its edge; a button wholly outside would give an empty
// rectangle.
QRectF ScoreCard::exitButton() {
    const PictureRect r = frmScoreCardView{}.Command2;
    return QRectF(r.left, r.top, r.width, r.height)
        .intersected(QRectF(0, 0, frmScoreCardView::kPictureWidth, frmScoreCardView::kPictureHeight));
}

namespace Menu {
namespace {
// The sections are stacked from these figures: each top is the previous top plus its height and
// the gap, so auto play begins at 192 + 90 + 4 = 286. A changed height moves everything below it
// and the menu's own height as well.
constexpr int kOptionsTop = 192, kOptionsHeight = 90;  // below the menu's Exit button
constexpr int kRecordsHeight = 130, kDisplayHeight = 32, kGap = 4;
constexpr int kAutoPlayTop = kOptionsTop + kOptionsHeight + kGap, kAutoPlayHeight = 106;

// Each rectangle is relative to the parent named beside it, and an empty parent means the menu
// itself. A parent's name must match a row of the same table exactly, because entries() follows
// these names to add up the offsets.
std::vector<Place> makePlaces(bool withOptions) {
    // These two work from the constants alone. They must not look anything up through places(),
    // which is still initialising its tables while this function runs.
    const int records = recordsTop(withOptions), display = displayTop(withOptions);
    std::vector<Place> all = {
        {"fraGType", "", QRect(7, 8, 238, 35)},
        {"optGType0", "fraGType", QRect(25, 17, 71, 14)},
        {"optGType1", "fraGType", QRect(126, 16, 71, 14)},
        {"fraInc", "", QRect(6, 44, 239, 37)},
        {"optInc0", "fraInc", QRect(27, 15, 54, 15)},
        {"optInc1", "fraInc", QRect(126, 15, 54, 15)},
        {"fraCreds", "", QRect(6, 87, 240, 67)},
        {"cmdSet", "fraCreds", QRect(9, 15, 107, 22)},
        {"cmdClear", "fraCreds", QRect(9, 39, 108, 24)},
        {"txtCredits", "fraCreds", QRect(115, 24, 81, 25)},
        {"picAdd", "fraCreds", QRect(208, 21, 27, 15)},
        {"picSub", "fraCreds", QRect(208, 41, 27, 15)},
        {"cmdExit", "", QRect(115, 161, 106, 25)},
    };
    // Without options these rows are absent altogether, so place("sldVolume", false) throws
    // instead of returning a position.
    if (withOptions) {
        all.insert(all.end(), {
                                  {"fraOptions", "", QRect(6, kOptionsTop, 240, kOptionsHeight)},
                                  {"chkMute", "fraOptions", QRect(12, 16, 110, 16)},
                                  {"chkQuickStop", "fraOptions", QRect(134, 16, 100, 16)},
                                  {"lblVolumeCaption", "fraOptions", QRect(12, 38, 44, 18)},
                                  {"sldVolume", "fraOptions", QRect(58, 38, 140, 18)},
                                  {"lblVolume", "fraOptions", QRect(202, 38, 30, 18)},
                                  {"lblLanguageCaption", "fraOptions", QRect(12, 62, 62, 18)},
                                  {"cboLanguage", "fraOptions", QRect(76, 61, 82, 20)},
                                  {"lblLanguageNote", "fraOptions", QRect(162, 62, 74, 18)},
                                  {"fraAutoPlay", "", QRect(6, kAutoPlayTop, 240, kAutoPlayHeight)},
                                  {"lblAutoGames", "fraAutoPlay", QRect(12, 17, 102, 20)},
                                  {"cboAutoGames", "fraAutoPlay", QRect(114, 16, 118, 21)},
                                  {"lblAutoLoss", "fraAutoPlay", QRect(12, 40, 102, 20)},
                                  {"cboAutoLoss", "fraAutoPlay", QRect(114, 39, 118, 21)},
                                  {"lblAutoWin", "fraAutoPlay", QRect(12, 63, 102, 20)},
                                  {"cboAutoWin", "fraAutoPlay", QRect(114, 62, 118, 21)},
                                  {"chkAutoFreeGames", "fraAutoPlay", QRect(12, 86, 220, 16)},
                              });
    }
    // Present in both forms of the menu; only the two frames' tops differ. Their contents need no
    // change, as they are placed relative to the frames.
    all.insert(all.end(), {
                              {"fraRecords", "", QRect(6, records, 240, kRecordsHeight)},
                              {"cmdRecall", "fraRecords", QRect(9, 13, 107, 24)},
                              {"cmdMeters", "fraRecords", QRect(124, 13, 107, 24)},
                              {"cmdStatistics", "fraRecords", QRect(9, 41, 222, 24)},
                              // The player's session and how often the reality check comes.
                              {"lblSession", "fraRecords", QRect(9, 69, 222, 32)},
                              {"lblRealityCheck", "fraRecords", QRect(9, 104, 90, 20)},
                              {"cboRealityCheck", "fraRecords", QRect(100, 103, 131, 22)},
                              {"fraDisplay", "", QRect(6, display, 240, kDisplayHeight)},
                              {"chkWindow", "fraDisplay", QRect(12, 12, 220, 16)},
                          });
    return all;
}
}  // namespace

// With options the records begin at 286 + 106 + 4 = 396; without them they take the options' place
// at 192.
int recordsTop(bool withOptions) {
    return withOptions ? kAutoPlayTop + kAutoPlayHeight + kGap : kOptionsTop;
}

// Follows the records in either form: 396 + 130 + 4 = 530 with options, 192 + 130 + 4 = 326
// without.
int displayTop(bool withOptions) {
    return recordsTop(withOptions) + kRecordsHeight + kGap;
}

// The height ends 6 pixels below the last frame, which makes 568 with options and 364 without. A
// section added below the display frame has to be counted here too.
QSize size(bool withOptions) {
    return QSize(252, displayTop(withOptions) + kDisplayHeight + 6);
}

// The first call builds both tables, whichever is asked for. They are never changed afterwards, so
// references and iterators from separate calls refer to the same rows and stay valid.
const std::vector<Place>& places(bool withOptions) {
    static const std::vector<Place> with = makePlaces(true), without = makePlaces(false);
    return withOptions ? with : without;
}

// Compares the text of the names, with case, and returns the position within the parent. For a
// position in the whole menu the parents' offsets have to be added, as entries() does.
QRect place(const std::string& name, bool withOptions) {
    for (const Place& p : places(withOptions)) {
        if (name == p.name) return p.rect;
    }
    throw std::out_of_range("no control named '" + name + "' in the player menu's layout");
}
}  // namespace Menu

// Builds a new list on each call. A control's name is unique only within its window: Command2 is
// in both Form1 and frmScoreCard, and cmdExit is in several windows, so a lookup needs both names.
std::vector<Entry> entries() {
    std::vector<Entry> all;
    const auto add = [&all](const char* window, std::string name, const QRectF& r) {
        all.push_back({window, std::move(name), r});
    };
    add("Form1", "Target", Game::kTarget);
    add("Form1", "Picture1", Game::kPicture1);
    // The buttons count from 1, and the number in the name is the one passed to the rectangle:
    // cmdPlayLines1 starts at x = 160 and cmdPlayLines5 at x = 560.
    for (int i = 1; i <= 5; ++i) add("Form1", "cmdPlayLines" + std::to_string(i), Game::lineButton(i));
    for (int i = 1; i <= 5; ++i) add("Form1", "cmdBet" + std::to_string(i), Game::betButton(i));
    add("Form1", "cmdGoPlayFree", Game::kGoPlayFree);
    add("Form1", "cmdDoubleUp", Game::kDoubleUp);
    add("Form1", "Command2", Game::kCommand2);
    add("Form1", "AutoPlay", Game::kAutoPlay);
    add("Form1", "cmdScoreCard", Game::kScoreCard);
    add("Form1", "QuitCommand", Game::kQuit);
    add("Form1", "speaker", Game::kSpeaker);
    add("Form1", "lblBet", Game::kBetCaption);
    add("Form1", "lblBetValue", Game::kBetValue);
    add("Form1", "lblWon", Game::kWonCaption);
    add("Form1", "lblWonValue", Game::kWonValue);
    // Rows count from 1 to 3, because statCaption() and statValue() read their top from element
    // row - 1 of a three-element array.
    for (int row = 1; row <= 3; ++row) {
        add("Form1", "lblStatCaption" + std::to_string(row), Game::statCaption(row));
        add("Form1", "lblStatValue" + std::to_string(row), Game::statValue(row));
    }
    add("Form1", "lblPercentSign", Game::kPercentSign);
    add("Form1", "lblFreeInfo", Game::kFreeInfo);
    add("Form1", "lblAutoPlayStop", Game::kAutoPlayStop);
    add("Form1", "lblSession", Game::kSession);

    add("doubleUp", "red", DoubleUp::colourButton(-1));
    add("doubleUp", "black", DoubleUp::colourButton(1));
    // The first argument picks the side and the second the place in the pair. Heart starts at 400
    // - 254 - 71 = 75, and diamond 63 + 16 pixels further on, at 154.
    add("doubleUp", "heart", DoubleUp::suitButton(-1, 0));
    add("doubleUp", "diamond", DoubleUp::suitButton(-1, 1));
    add("doubleUp", "spade", DoubleUp::suitButton(1, 0));
    add("doubleUp", "club", DoubleUp::suitButton(1, 1));
    add("doubleUp", "back", DoubleUp::kTakeWin);
    add("doubleUp", "card", DoubleUp::kCard);
    add("doubleUp", "lblWin", DoubleUp::kWin);
    // The history icons count from 0, unlike the buttons above, since the number indexes the ten x
    // positions directly.
    for (int i = 0; i <= 9; ++i) add("doubleUp", "Icons" + std::to_string(i), DoubleUp::historyIcon(i));

    add("frmScoreCard", "Command2", ScoreCard::exitButton());
    add("frmScoreCard", "PayLines", ScoreCard::kPageButton);

    add("GameRecall", "cmdPrevious", Recall::kPrevious);
    add("GameRecall", "cmdNext", Recall::kNext);
    add("GameRecall", "cmdExit", Recall::kExit);
    add("frmMeter", "cmdExit", Meters::kExit);
    add("Statistics", "cmdExit", Statistics::kExit);

    // The menu's widgets in the menu's pixels, as the game shows it (with its options).
    for (const Menu::Place& p : Menu::places(true)) {
        // Works on a copy, since the table has to keep its positions relative to the parents.
        QRect r = p.rect;
        // Climbs from parent to parent until the name is empty, adding each one's corner; the size
        // stays the same. cmdSet at (9, 15) in fraCreds at (6, 87) is listed at (15, 102). The
        // climb relies on each parent being in the table and on no control being its own ancestor.
        for (const char* parent = p.parent; *parent;) {
            // Both names are plain character pointers, so one is made a std::string to compare
            // their text rather than their addresses.
            const auto up =
                std::find_if(Menu::places(true).begin(), Menu::places(true).end(),
                             [parent](const Menu::Place& q) { return std::string(q.name) == parent; });
            r.translate(up->rect.topLeft());
            parent = up->parent;
        }
        add("frmMenu", p.name, r);
    }
    return all;
}

}  // namespace marroway::Layout
