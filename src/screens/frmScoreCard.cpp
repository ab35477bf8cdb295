// The score card model.
#include "screens/frmScoreCard.h"

#include "math/Scoring.h"
#include "math/Symbols.h"
#include "math/Translatable.h"

namespace marroway {

namespace {
// The picture's grid: three columns, six rows of symbols in the first two.
constexpr int32_t kColumnLeft[3] = {12, 272, 532};
// Six rows start at 24, 116, 208, 300, 392 and 484; the last ends at 576, inside the picture's
// height of 600.
constexpr int32_t kRowTop = 24;
constexpr int32_t kRowHeight = 92;
constexpr int32_t kSymbolSize = 80;
constexpr int32_t kTextGap = 10;
// Symbol, gap and text take 80 + 10 + 160 = 250 pixels, which fits the 260 from one column's left
// edge to the next.
constexpr int32_t kTextWidth = 160;

ScoreCardRow rowAt(int16_t symbol, int32_t left, int32_t top) {
    ScoreCardRow row;
    row.symbol = symbol;
    // Centres the symbol in its row: (92 - 80) / 2 = 6, so a row at 24 has its picture at 30.
    row.picture = {left, top + (kRowHeight - kSymbolSize) / 2, kSymbolSize, kSymbolSize};
    row.text = {left + kSymbolSize + kTextGap, top, kTextWidth, kRowHeight};
    return row;
}
}  // namespace

std::vector<ScoreCardRow> frmScoreCard::payRows() {
    // Left: cockatoo (the wild), lorikeet, parrots, rose, tulip, kookaburra.
    // Middle: A, K, Q, J, 10, 9. The scatter comes last.
    constexpr int16_t kLeft[6] = {WildSymbol, 12, 2, 5, 8, 0};
    // These lists set only the order on the card; each pay is looked up by symbol number.
    constexpr int16_t kMiddle[6] = {6, 1, 7, 10, 3, 4};
    const PayTableT payTable = Scoring::makePayTable();

    std::vector<ScoreCardRow> rows;
    for (int column = 0; column < 2; ++column) {
        for (int i = 0; i < 6; ++i) {
            const int16_t symbol = (column == 0 ? kLeft : kMiddle)[i];
            ScoreCardRow row = rowAt(symbol, kColumnLeft[column], kRowTop + i * kRowHeight);
            // Counting down puts the largest count first. A count of 1 is not asked for.
            for (int16_t count = 5; count >= 2; --count) {
                if (payTable(symbol, count) != 0) row.pays.push_back({count, payTable(symbol, count)});
            }
            rows.push_back(row);
        }
    }
    // The row runs from 420 to 512, between the rules box, which ends at 24 + 380 = 404, and the
    // button at 550.
    ScoreCardRow scatter = rowAt(ScatterSymbol, kColumnLeft[2], 420);
    scatter.anywhere = true;
    for (int16_t count = 5; count >= 2; --count)
        scatter.pays.push_back({count, Scoring::scatterPayFor(count)});
    rows.push_back(scatter);
    return rows;
}

std::vector<Message> frmScoreCard::ruleTexts() {
    const Message wild = Message::caption(kSymbolNames[WildSymbol]);
    const Message scatter = Message::caption(kSymbolNames[ScatterSymbol]);
    // The plural below is a fixed text, not derived from the symbol's name, so renaming the symbol
    // must stop the build here.
    static_assert(kSymbolNames[ScatterSymbol] == "apple", "the rules name the scatter in the plural");
    const Message scatters = Message::caption(MARROWAY_TRANSLATABLE("Caption", "apples"));
    // RuleTripled takes no number, unlike RuleFreeGames, so a changed multiplier would leave its
    // wording behind.
    static_assert(Scoring::kFreeGameMultiplier == 3, "the rules say tripled");
    return {
        Message(MessageId::RuleWild, {wild, scatter}),
        Message(MessageId::RuleDoubled),
        Message(MessageId::RuleHighest),
        Message(MessageId::RuleFreeGames, {Message::number(Scoring::kFreeGamesAward), scatters}),
        Message(MessageId::RuleTripled),
        Message(MessageId::RuleAgain),
        Message(MessageId::RuleSameBet),
    };
}

frmScoreCard::frmScoreCard() {
    rows = payRows();
    rules = ruleTexts();
    // The width is 800 - 12 - 532 = 256, which leaves the same 12 pixels on the right as the first
    // column has on the left.
    rulesBox = {kColumnLeft[2], kRowTop, kPictureWidth - 12 - kColumnLeft[2], 380};
    Form_Load();
}

void frmScoreCard::Form_Load() {
    Command2 = PictureRect{700, 550, 108, 39};
}

void frmScoreCard::Form_Activate(int32_t screenWidth, int32_t screenHeight) {
    // Dividing by 2.0 keeps the half pixel: a width of 1023 gives 111.5. A screen narrower than
    // the picture gives a negative left, such as -80 for 640.
    pictureLeft = (screenWidth - kPictureWidth) / 2.0;
    pictureTop = (screenHeight - kPictureHeight) / 2.0;
    pictureVisible = true;
}

}  // namespace marroway
