// The colours and the font of the game's windows, in one place: the windows,
// the win show and the small windows' style sheet all take theirs from here.
#pragma once

#include <QColor>
#include <QFont>

#include "reels/WinLines.h"

namespace marroway::Palette {

// The main screen's olive, behind the reels and under the recall's symbols.
inline constexpr QColor kOlive(WinLines::kBackground.r, WinLines::kBackground.g, WinLines::kBackground.b);
// The gold of rims, titles and captions on the dark screens and the menu.
inline constexpr QColor kGold(255, 206, 84);
inline constexpr QColor kGoldLight(255, 233, 168);  // a ticked box's shine
inline constexpr QColor kGoldRim(255, 204, 102);    // the menu's buttons, an error mark's rim
inline constexpr QColor kGoldDim(122, 106, 64);     // rims and marks that take no input
inline constexpr QColor kGreyedText(168, 154, 112);
inline constexpr QColor kBlack(0, 0, 0);
inline constexpr QColor kWhite(255, 255, 255);

// The main screen's figures and the free-games line, on its plate (8.4:1;
// on the olive alone the pink reads 1.9:1).
inline constexpr QColor kFigures(255, 255, 0);
inline constexpr QColor kFreeInfo(255, 128, 255);
inline constexpr QColor kFreeInfoPlate(40, 10, 40);
// The session's corner: the figures' yellow on a dark plate (14:1; on the olive alone 3.9:1).
inline constexpr QColor kSessionPlate(40, 36, 0), kSessionPlateEdge(150, 140, 40);
// The free-games button: a pink face, a dark rim, a light inner line and a caption's shadow.
inline constexpr QColor kFreeButtonTop(255, 176, 176), kFreeButtonMiddle(255, 128, 128),
    kFreeButtonBottom(214, 84, 96), kFreeButtonRim(120, 20, 40), kFreeButtonInner(255, 230, 230, 170),
    kFreeButtonShadow(110, 0, 30, 140);

// The red buttons drawn by the game (score card, recall, menu), top to bottom,
// with their faces when they take no input.
inline constexpr QColor kButtonTop(0xdd, 0x22, 0x33), kButtonBottom(0x88, 0x00, 0x11);
inline constexpr QColor kButtonOffTop(0x4a, 0x4a, 0x4a), kButtonOffBottom(0x33, 0x33, 0x33),
    kButtonOffRim(0x77, 0x77, 0x77), kButtonOffText(0xc8, 0xc8, 0xc8);

// The win show's plates (white text on them above 15:1, the gold titles above 5:1),
// its gold and the scatter's frames.
inline constexpr QColor kShowPlate(16, 12, 36, 232);
inline constexpr QColor kShowGold(255, 214, 74);
inline constexpr QColor kShowGoldLight(255, 246, 190), kShowGoldDeep(240, 160, 30);
inline constexpr QColor kScatterFrame(255, 236, 140);
inline constexpr QColor kFrameShadow(0, 0, 0, 170), kTextOutline(40, 10, 0, 220), kReelsDimmed(0, 0, 0, 120),
    kBannerRim(20, 8, 0);
// The banners' and panels' faces, top to bottom, and the award's rim.
inline constexpr QColor kHugeWinTop(92, 10, 40, 245), kHugeWinBottom(34, 4, 24, 245);
inline constexpr QColor kBigWinTop(20, 40, 110, 245), kBigWinBottom(8, 12, 48, 245);
inline constexpr QColor kAwardRim(255, 150, 240), kAwardTop(110, 20, 110, 245), kAwardBottom(44, 6, 60, 245);
inline constexpr QColor kFreeEndTop(12, 60, 46, 245), kFreeEndBottom(6, 34, 28, 245);

// The double-up's panels and plates. Its texts and what stands behind them
// (WCAG contrast, scripts/contrast.py): white on black 21:1; white on the
// history bar's caption plate 17.5:1 (on the bar itself 1.6:1 at its light
// top); "YOU WIN!!!" on its plate 11.9:1 (over the card 1.6:1); the captions
// and figures on their panels 19.2:1.
inline constexpr QColor kPanelFill(18, 14, 8), kPanelEdge(150, 118, 50);
inline constexpr QColor kHistoryPlate(8, 22, 66), kHistoryPlateEdge(120, 170, 240);
inline constexpr QColor kWinPlate(34, 8, 0), kWinText(255, 192, 128);

// The score card's and the recall's text and panels.
inline constexpr QColor kCardPanel(22, 22, 26), kCardPanelEdge(255, 255, 255, 60);
inline constexpr QColor kCardHeading(210, 210, 210), kCardNote(220, 220, 220), kCardKeys(225, 225, 225),
    kCardCount(200, 200, 200), kCardRule(255, 255, 255, 40);
inline constexpr QColor kCardCell(58, 58, 64), kCardLineShadow(0, 0, 0, 150);
inline constexpr QColor kScatterPanelTop(70, 10, 10), kScatterPanelBottom(25, 0, 0), kRulesFill(40, 0, 30);
inline constexpr QColor kRecallText(235, 235, 235);
// The statistics' plots on black: the session's line and bars (9.6:1), the
// lifetime's bars (11.1:1), the exact shares' marks, and the grid behind them.
inline constexpr QColor kStatSession(110, 180, 255), kStatLifetime(255, 160, 90), kStatExact(255, 255, 255),
    kStatGrid(70, 70, 70);
inline constexpr QColor kRight(120, 230, 120), kWrong(255, 120, 120);

// The small windows: a near-black panel with cream text (16:1), the wells of
// their boxes and sliders, and a disabled button's face and caption.
inline constexpr QColor kMenuPanel(0x1c, 0x15, 0x08), kMenuText(0xff, 0xf3, 0xc4),
    kMenuWell(0x0c, 0x09, 0x04);
inline constexpr QColor kMenuOffButton(0x4a, 0x30, 0x30), kMenuOffText(0xc8, 0xb8, 0xa0);
inline constexpr QColor kMarkDark(0x3a, 0x2a, 0x08), kMarkError(0xcc, 0x11, 0x22);

// The keyboard focus: a white ring with a dark line inside it. The ring
// against the screens' backgrounds: on the olive 4.2:1, on black 21:1, on the
// menu's panel 18.1:1; the line keeps it apart from a light button face.
inline constexpr QColor kFocusRing(255, 255, 255), kFocusRingInner(0, 0, 0);

// The game's one typeface.
inline constexpr const char* kFontFamily = "Liberation Sans";
// The game's font at a size in pixels (at least 1), for the screens, the win
// show and the message boxes alike.
QFont font(int pixels, bool bold);

}  // namespace marroway::Palette
