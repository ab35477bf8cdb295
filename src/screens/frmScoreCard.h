// The score card's model: the pay table and the rules as one 800 x 600
// picture, its place on the screen, and the "Exit Scorecard" button. Every
// pay on the card comes from the tables the evaluation pays from.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "math/Translatable.h"
#include "platform/Controls.h"
#include "platform/Ports.h"

namespace marroway {

// A rectangle in the picture's pixels.
struct PictureRect {
    int32_t left = 0, top = 0, width = 0, height = 0;
};

// One row of the card: a symbol's picture and its pays, largest count first.
struct ScoreCardRow {
    struct Pay {
        int16_t count;       // in a row from the left; for the scatter, anywhere in view
        int16_t multiplier;  // of the bet per line; for the scatter, of the total bet
    };
    int16_t symbol = 0;
    bool anywhere = false;  // the scatter: "any 5", "any 4", ...
    std::vector<Pay> pays;  // counts whose pay is 0 are left out
    PictureRect picture;    // the symbol's picture
    PictureRect text;       // the pays, one line each, to the right of the picture
};

struct frmScoreCardView {
    static constexpr int32_t kPictureWidth = 800;
    static constexpr int32_t kPictureHeight = 600;

    // Picture1: hidden while the window is not the active one.
    bool pictureVisible = false;
    double pictureLeft = 0, pictureTop = 0;  // on the screen; halves where the margin is odd
    // Command2 ("Exit Scorecard") in the picture's pixels. It reaches past the
    // picture's right edge and is cut off there: command2VisibleWidth() of it shows.
    PictureRect Command2{700, 550, 108, 39};
    int32_t command2VisibleWidth() const { return kPictureWidth - Command2.left; }
    bool closed = false;  // "Exit Scorecard" was pressed: the window goes

    // The picture's content: 13 rows (six on the left, six in the middle, the
    // scatter at the bottom right) and the rules in a pink frame, top right.
    std::vector<ScoreCardRow> rows;
    std::vector<Message> rules;  // english() reads them
    PictureRect rulesBox;
};

class frmScoreCard : private frmScoreCardView {
  public:
    static constexpr const char* kCaption = MARROWAY_TRANSLATABLE("Caption", "Scorecard");
    static constexpr const char* kExitText = MARROWAY_TRANSLATABLE("Caption", "Exit Scorecard");
    static constexpr Rgb kRulesFrame{255, 105, 180};  // pink
    static constexpr int32_t kRulesFrameWidth = 3;

    // The rows in the card's order, from the evaluation's tables.
    static std::vector<ScoreCardRow> payRows();
    static std::vector<Message> ruleTexts();

    frmScoreCard();  // builds the picture and calls Form_Load

    const frmScoreCardView& view() const { return *this; }

    void Form_Load();  // places Command2 at 700,550 in the picture
    // The window became the active one on a screen of this size in pixels:
    // the picture is centred on it and shows.
    void Form_Activate(int32_t screenWidth, int32_t screenHeight);
    void Form_Deactivate() { pictureVisible = false; }
    void Command2_Click() { closed = true; }
};

}  // namespace marroway
