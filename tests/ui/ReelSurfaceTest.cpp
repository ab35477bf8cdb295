// The reel window on the real surface shows exactly what the evaluation reads,
// at any scale: the engine plays in virtual time and draws on a QtReelSurface.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "math/Globals.h"
#include "math/Scoring.h"
#include "play/Form1.h"
#include "ui/view/Art.h"
#include "ui/view/GameWindow.h"
#include "ui/view/QtReelSurface.h"
#include "virtual/VirtualPlatform.h"

using namespace marroway;

namespace {

// The symbol whose picture fills the cell of reel 1..5, row 1..3, or -1.
int symbolInCell(const QtReelSurface& surface, const std::vector<QImage>& symbols, int reel, int row) {
    const double k = surface.scale();
    const int side = static_cast<int>(std::lround(128 * k));
    const int left = static_cast<int>(std::lround(150 * (reel - 1) * k));
    const int top = static_cast<int>(std::lround(128 * (row - 1) * k));
    const QImage cell = surface.image().copy(left, top, side, side).convertToFormat(QImage::Format_RGB32);
    for (size_t s = 0; s < symbols.size(); ++s) {
        if (cell == symbols[s]) return static_cast<int>(s);
    }
    return -1;
}

// The game on the real reel surface at a scale, with credits and 9 lines.
struct ReelGame {
    ReelGame(double scale, uint64_t seed) : vp(seed), form(vp.ports(scaled(surface, scale))) {
        form.Form_Load();
        form.menu().cmdSet_Click();
        form.cmdPlayLines_Click(5);
    }
    static QtReelSurface& scaled(QtReelSurface& s, double k) {
        s.setScale(k);
        return s;
    }
    Art art;
    QtReelSurface surface{art, GameWindow::kBackground};
    VirtualPlatform vp;
    Form1 form;
};

class ReelSurfacePicture : public ::testing::TestWithParam<double> {};

TEST_P(ReelSurfacePicture, RestingPictureIsWhatTheGameReads) {
    ReelGame reelGame(GetParam(), 7);
    auto& [art, surface, vp, form] = reelGame;

    std::vector<QImage> symbols;
    const int side = static_cast<int>(std::lround(128 * surface.scale()));
    for (int16_t s = 0; s <= 12; ++s)
        symbols.push_back(art.opaqueImage(ArtNames::symbol(s), QSize(side, side), GameWindow::kBackground));

    const GameState& game = form.view().game;
    int compared = 0;
    for (int g = 0; g < 12; ++g) {
        form.cmdBet_Click(1);
        ASSERT_TRUE(
            vp.time.runUntil([&] { return form.CanPlay() && !form.endOfGameTimer().isArmed(); }, 60000));
        for (int reel = 1; reel <= 5; ++reel) {
            for (int16_t row = 1; row <= 3; ++row) {
                const int16_t expected = Scoring::SymbolAt(game, reel, row);
                const int shown = symbolInCell(surface, symbols, reel, row);
                if (shown == -1) continue;  // a line or a frame is drawn over this cell
                ++compared;
                EXPECT_EQ(shown, expected) << "game " << g << " reel " << reel << " row " << row;
            }
        }
        form.Form_Paint();
        vp.time.advanceMs(100);
    }
    EXPECT_GT(compared, 12 * 15 / 2);  // most cells show their symbol unobstructed
}

// Mid-spin the columns are rings turned by their scrolls: painting them must
// give the same picture as putting them straight, from any point of a spin.
TEST_P(ReelSurfacePicture, PaintedMidSpinIsThePicture) {
    ReelGame reelGame(GetParam(), 11);
    auto& [art, surface, vp, form] = reelGame;
    for (int ms : {80, 333, 1250, 1890}) {
        ASSERT_TRUE(vp.time.runUntil([&] { return form.CanPlay(); }, 60000));
        bool probed = false;
        // Fires inside the tick loop, between two ticks.
        std::unique_ptr<ScreenTimer> probe = vp.time.create(ms, [&] {
            probe->disarm();
            probed = true;
            ASSERT_TRUE(form.TickTimer().Enabled) << ms;
            // On a plain and on a scaled desktop, where the painter's unit is two device pixels.
            for (const int ratio : {1, 2}) {
                QImage painted(surface.size(), QImage::Format_RGB32);
                painted.setDevicePixelRatio(ratio);
                painted.fill(Qt::black);
                {
                    QPainter p(&painted);
                    // In two parts, split inside a column, as exposures come; in the painter's units.
                    const int w = (painted.width() + ratio - 1) / ratio;
                    const int h = (painted.height() + ratio - 1) / ratio;
                    surface.paint(p, QPoint(0, 0), QRegion(0, 0, w / 3, h));
                    surface.paint(p, QPoint(0, 0), QRegion(w / 3, 0, w - w / 3, h));
                }
                painted.setDevicePixelRatio(1);
                EXPECT_TRUE(painted == surface.image()) << "after " << ms << " ms at ratio " << ratio;
            }
        });
        probe->arm();
        form.cmdBet_Click(1);
        ASSERT_TRUE(vp.time.runUntil([&] { return probed && form.CanPlay(); }, 60000));
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ReelSurfacePicture, ::testing::Values(1.0, 1.6, 1.8, 2.4));

}  // namespace
