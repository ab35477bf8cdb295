// Pay-line markers: their places in the column and which show as played.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "platform/Constants.h"
#include "reels/clsPayLines.h"

namespace marroway {
namespace {

int enabledPicture(int line) {
    return PayMarkerPicture::encode(line, true);
}
int disabledPicture(int line) {
    return PayMarkerPicture::encode(line, false);
}

// The main screen's start-up: Add every line to its imgPay image, Arrange, Show(1).
struct PayLinesFixture : ::testing::Test {
    PayLinesFixture() {
        for (int16_t line = 1; line <= 9; ++line) {
            const auto k = static_cast<size_t>(clsPayLines::kImgPayIndex[static_cast<size_t>(line - 1)]);
            markers.Add(line, &imgPay[k], enabledPicture(line), disabledPicture(line));
            imgPay[k].visible = true;
        }
        markers.Arrange(0, ReelGeometry::kWindowTop, ReelGeometry::kWindowHeight);
        markers.Show(1);
    }
    ImageControl& imageOf(int line) {
        return imgPay[static_cast<size_t>(clsPayLines::kImgPayIndex[static_cast<size_t>(line - 1)])];
    }
    // The lines whose markers show as played, from the top of the column down.
    std::vector<int> playedFromTop() {
        std::vector<std::pair<int32_t, int>> column;
        for (int line = 1; line <= 9; ++line) column.emplace_back(imageOf(line).top, line);
        std::sort(column.begin(), column.end());
        std::vector<int> played;
        for (size_t row = 0; row < column.size(); ++row) {
            const int line = column[row].second;
            if (imageOf(line).picture == enabledPicture(line)) played.push_back(static_cast<int>(row) + 1);
        }
        return played;
    }

    std::array<ImageControl, 20> imgPay{};
    clsPayLines markers;
};

TEST_F(PayLinesFixture, MarkersStandInTheirFixedPlacesWhateverTheArguments) {
    const std::array<int32_t, 9> topByLine = {280, 108, 452, 151, 409, 194, 366, 323, 237};
    for (int pass = 0; pass < 2; ++pass) {
        for (int line = 1; line <= 9; ++line) {
            EXPECT_EQ(imageOf(line).left, 0) << "line " << line;
            EXPECT_EQ(imageOf(line).top, topByLine[static_cast<size_t>(line - 1)]) << "line " << line;
        }
        markers.Arrange(50, 0, 10);
    }
}

TEST_F(PayLinesFixture, ShowPlaysTheFirstLinesWhereverTheyStand) {
    struct Case {
        int16_t payLines;
        std::vector<int> playedRowsFromTop;
    };
    const Case cases[] = {
        {1, {5}},
        {3, {1, 5, 9}},
        {5, {1, 2, 5, 8, 9}},
        {9, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {0, {}},
        {7, {1, 2, 3, 5, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        markers.Show(c.payLines);
        EXPECT_EQ(playedFromTop(), c.playedRowsFromTop) << "Show(" << c.payLines << ")";
        for (int16_t line = 1; line <= 9; ++line) {
            EXPECT_EQ(markers.marker(line).enabled(), line <= c.payLines) << "line " << line;
            EXPECT_EQ(imageOf(line).picture,
                      line <= c.payLines ? enabledPicture(line) : disabledPicture(line));
        }
    }
}

TEST_F(PayLinesFixture, ReadingEnabledKeepsItAndRefreshesThePicture) {
    markers.Show(3);
    for (int16_t line : {int16_t{2}, int16_t{4}}) {
        const bool before = markers.marker(line).enabled();
        imageOf(line).picture = 0;  // as if something else had drawn over it
        for (int read = 0; read < 2; ++read) EXPECT_EQ(markers.marker(line).enabled(), before);
        EXPECT_EQ(imageOf(line).picture, before ? enabledPicture(line) : disabledPicture(line));
    }
}

// The shell draws a marker from its picture id alone: every id decodes to the
// line and state it was made from, and none is 0 (no picture).
TEST(PayMarkerPicture, DecodesWhatItEncodes) {
    for (int line = 1; line <= 9; ++line) {
        for (const bool played : {true, false}) {
            const int id = PayMarkerPicture::encode(line, played);
            EXPECT_NE(id, 0);
            const PayMarkerPicture::Marker m = PayMarkerPicture::decode(id);
            EXPECT_EQ(m.line, line) << id;
            EXPECT_EQ(m.played, played) << id;
        }
    }
}

TEST(PayLinesTest, MarkersWithoutImagesAndBadLines) {
    clsPayLines markers;
    markers.Arrange(0, ReelGeometry::kWindowTop, ReelGeometry::kWindowHeight);
    markers.Show(9);  // markers come into being on first use, with no image to update yet
    EXPECT_TRUE(markers.marker(9).enabled());
    ImageControl image;
    markers.Add(9, &image, 7, 8);
    EXPECT_TRUE(markers.marker(9).enabled());
    EXPECT_EQ(image.picture, 7);
    for (int16_t line : {int16_t{0}, int16_t{10}}) EXPECT_THROW(markers.marker(line), std::out_of_range);
}

}  // namespace
}  // namespace marroway
