// The reels' repaints paced by the display's frames: changes wait for the
// window's next frame, go out together as exactly what changed, and never
// turn into a repaint of the whole window.
#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QTest>
#include <QWidget>
#include <vector>

#include "ui/view/FramePacer.h"

using namespace marroway;

namespace {

class PaintRecorder final : public QWidget {
  public:
    std::vector<QRegion> painted;

  protected:
    void paintEvent(QPaintEvent* event) override { painted.push_back(event->region()); }
};

struct Shown {
    PaintRecorder widget;
    Shown() {
        widget.resize(400, 300);
        widget.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
        // The first paint of the whole window is not the pacer's.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !widget.painted.empty(); }));
        widget.painted.clear();
    }
};

TEST(FramePacer, ChangesWaitForTheNextFrameAndGoOutTogetherAsWhatChanged) {
    Shown s;
    FramePacer pacer(s.widget, true);
    pacer.update(QRect(10, 10, 20, 20));
    pacer.update(QRect(100, 50, 30, 40));
    EXPECT_TRUE(s.widget.painted.empty());  // nothing before the frame
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.widget.painted.empty(); }));
    QTest::qWait(50);
    ASSERT_EQ(s.widget.painted.size(), 1u);
    EXPECT_EQ(s.widget.painted[0], QRegion(QRect(10, 10, 20, 20)) + QRect(100, 50, 30, 40));
    // The next change waits for a frame of its own.
    pacer.update(QRect(0, 0, 5, 5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.widget.painted.size() == 2; }));
    EXPECT_EQ(s.widget.painted[1], QRegion(QRect(0, 0, 5, 5)));
}

TEST(FramePacer, UnpacedOrHiddenWindowsRepaintAsTheyAlwaysDid) {
    for (const bool paced : {false, true}) {
        Shown s;
        FramePacer pacer(s.widget, paced);
        if (paced) s.widget.hide();
        pacer.update(QRect(10, 10, 20, 20));
        if (paced) {
            // Hidden: Qt's own update, painted once it shows again.
            s.widget.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.widget));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !s.widget.painted.empty(); })) << paced;
        EXPECT_TRUE(s.widget.painted.back().contains(QRect(10, 10, 20, 20))) << paced;
    }
}

}  // namespace
