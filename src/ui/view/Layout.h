// Where each control of the game's windows stands, by name, in pixels of the
// 800 x 600 display (the player menu: in its own pixels, before its scale).
// The windows place their controls from here, and marroway-layout prints the
// whole table for the end-to-end tests.
#pragma once

#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <string>
#include <vector>

#include "platform/Constants.h"

namespace marroway::Layout {

constexpr QSizeF kDisplay(800, 600);

// The main screen (Form1).
namespace Game {
constexpr QRectF kTarget(ReelGeometry::kWindowLeft, ReelGeometry::kWindowTop, ReelGeometry::kWindowWidth,
                         ReelGeometry::kWindowHeight);
// The frame around the reel window, outside it: the reels cover its inner edge.
constexpr QRectF kReelFrame = kTarget.adjusted(-5, -5, 5, 5);
constexpr QRectF kPicture1(8, 20, 150, 50);
constexpr QRectF kGoPlayFree(160, 495, 480, 102);
constexpr QRectF kDoubleUp(35, 510, 100, 72);
constexpr QRectF kCommand2(631, 48, 73, 19);
// Along the right edge of the display.
constexpr QRectF kAutoPlay(kDisplay.width() - 82, 0, 80, 33);
constexpr QRectF kScoreCard(kDisplay.width() - 82, kDisplay.height() - 58, 80, 28);
constexpr QRectF kQuit(kDisplay.width() - 82, kDisplay.height() - 30, 80, 28);
// The speaker mark (sound on or muted), below Auto Play, right of the figures.
constexpr QRectF kSpeaker(kDisplay.width() - 58, 44, 32, 32);
// The two rows of five buttons: lines above, bets below.
constexpr QRectF lineButton(int i) {
    return QRectF(160 + 100 * (i - 1), 495, 80, 50);
}
constexpr QRectF betButton(int i) {
    return QRectF(160 + 100 * (i - 1), 547, 80, 50);
}
// The figures at the top: captions right of their values.
constexpr QRectF kBetCaption(278, 16, 120, 30), kBetValue(71, 16, 200, 30);
constexpr QRectF kWonCaption(278, 48, 120, 30), kWonValue(71, 48, 200, 30);
// The statistics block: three rows of a caption and a figure, each figure cut
// off at the edge of its own box; the third (Percent) leaves room for its sign.
constexpr double kStatsTop[3] = {10, 35, 59};
constexpr QRectF statCaption(int row) {
    return QRectF(449, kStatsTop[row - 1], 90, 24);
}
constexpr QRectF statValue(int row) {
    return QRectF(536, kStatsTop[row - 1], (row == 3 ? 600 : 617) - 536, 24);
}
constexpr QRectF kPercentSign(600, 59, 30, 24);
constexpr QRectF kFreeInfo(8, 77, 553, 27);
// The line that says which limit stopped auto play: in the free-games line's
// row, right-aligned to the reel window, clear of that line's centred text.
constexpr QRectF kAutoPlayStop(470, kFreeInfo.top(), kTarget.right() - 470, kFreeInfo.height());
// The player's session in the corner between the last bet button and Scorecard:
// a caption, the time played and the result, one row each.
constexpr QRectF kSession(646, 500, 68, 94);
constexpr QRectF sessionRow(int row) {
    return QRectF(kSession.left(), kSession.top() + (row - 1) * 31, kSession.width(), 31);
}
// A pay-line marker; its place comes with the model's imgPay.
constexpr QSizeF kMarker(35, 42);
}  // namespace Game

// The double-up screen, laid out about its middle (x = 400): the card, and the
// two columns of choices (red above hearts and diamonds, black above spades
// and clubs) mirrored either side, each pair of suits as wide as the colour
// button above it.
namespace DoubleUp {
constexpr double kMiddle = kDisplay.width() / 2, kColumn = 254;
constexpr QSizeF kColourButton(142, 35), kSuitButton(63, 35);
constexpr double kColourTop = 456, kSuitTop = 520, kSuitGap = 16;
// side: -1 left (red), 1 right (black).
constexpr QRectF colourButton(int side) {
    return QRectF(kMiddle + side * kColumn - kColourButton.width() / 2, kColourTop, kColourButton.width(),
                  kColourButton.height());
}
// which: 0 the first suit of the column, 1 the second.
constexpr QRectF suitButton(int side, int which) {
    return QRectF(colourButton(side).left() + which * (kSuitButton.width() + kSuitGap), kSuitTop,
                  kSuitButton.width(), kSuitButton.height());
}
constexpr QRectF kTakeWin(kMiddle - 185 / 2.0, 515, 185, 41);
constexpr QRectF kCard(kMiddle - 141 / 2.0, 195, 141, 200);
constexpr QRectF kWin(kMiddle - 185 / 2.0, 275, 185, 41);
constexpr QRectF kInstruction(kMiddle - 417 / 2.0, 26, 417, 25);
// The history row: the bar, its caption and the last ten cards.
constexpr QRectF kHistoryBar(kMiddle - 758 / 2.0, 113, 758, 24);
constexpr QRectF kHistoryCaption(164, 113, 153, 25);
constexpr double kIconX[10] = {359, 399, 439, 479, 519, 559, 599, 639, 680, 718};
constexpr QRectF historyIcon(int i) {
    return QRectF(kIconX[i], 113, 29, 29);
}
// A panel above each column of choices, and a line of text in it.
constexpr QRectF panel(int side) {
    return QRectF(kMiddle + side * kColumn - 86, 256, 172, 106);
}
constexpr QRectF inPanel(int side, double top, double height) {
    return QRectF(kMiddle + side * kColumn - 80, top, 160, height);
}
}  // namespace DoubleUp

// The score card. Its exit button (Command2) is placed by the card's model.
namespace ScoreCard {
// The button that turns to the other page, left of the exit button and as high.
constexpr QRectF kPageButton(584, 550, 108, 39);
// The exit button as the card's model places it, cut off at the picture's edge.
QRectF exitButton();
}  // namespace ScoreCard

// The game recall.
namespace Recall {
constexpr QRectF kPrevious(200, 552, 120, 36), kNext(340, 552, 120, 36), kExit(480, 552, 120, 36);
}  // namespace Recall

// The meters screen: a title, rows of a caption and its figure, the verdict
// on the account, and Exit.
namespace Meters {
constexpr QRectF kTitle(0, 24, 800, 44);
constexpr double kRowTop = 96, kRowHeight = 34;
constexpr QRectF captionRow(int row) {
    return QRectF(90, kRowTop + row * kRowHeight, 470, kRowHeight);
}
constexpr QRectF valueRow(int row) {
    return QRectF(560, kRowTop + row * kRowHeight, 150, kRowHeight);
}
constexpr QRectF kVerdict(60, kRowTop + 10 * kRowHeight + 12, 680, 64);
constexpr QRectF kExit(340, 540, 120, 36);
}  // namespace Meters

// The statistics screen: the session's credits plot with the table of figures
// beside it, the wins-by-band chart below, a note on what is counted, and Exit.
namespace Statistics {
constexpr QRectF kTitle(0, 8, 800, 40);
constexpr QRectF kCreditsPlot(16, 52, 404, 262);
constexpr double kTableLeft = 432, kTableTop = 52, kRowHeight = 24;
constexpr QRectF tableCell(int row, int column) {  // column 0: the caption, 1: the session, 2: the lifetime
    return column == 0
               ? QRectF(kTableLeft, kTableTop + row * kRowHeight, 164, kRowHeight)
               : QRectF(kTableLeft + 164 + (column - 1) * 94, kTableTop + row * kRowHeight, 94, kRowHeight);
}
constexpr QRectF kTableNote(kTableLeft, kTableTop + 9 * kRowHeight + 1, 352, 56);
constexpr QRectF kBandsPlot(16, 326, 768, 214);
constexpr QRectF kBandsNote(16, 544, 628, 52);
constexpr QRectF kExit(664, 556, 120, 36);
}  // namespace Statistics

// The player menu's widgets, each in its parent's pixels (a group box's
// contents, or the menu itself when it has no parent).
namespace Menu {
struct Place {
    const char* name;
    const char* parent;  // empty: the menu itself
    QRect rect;
};
// Where the widget of this name stands in its parent; throws std::out_of_range
// on a name not in the table.
QRect place(const std::string& name, bool withOptions);
// The sections below the menu's own controls move up when it has no options
// (the options and auto play's limits come with the main screen).
int recordsTop(bool withOptions);
int displayTop(bool withOptions);
QSize size(bool withOptions);
const std::vector<Place>& places(bool withOptions);
}  // namespace Menu

// One control of the table, for the layout tool: the window's name, the
// control's, and its rectangle in the window's own pixels (the menu's widgets
// with their parents' offsets added).
struct Entry {
    std::string window;
    std::string name;
    QRectF rect;
};
std::vector<Entry> entries();

}  // namespace marroway::Layout
