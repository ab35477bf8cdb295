// The game's message boxes show their text and every button whole, in each
// language, at the scales of an 800 x 600, a 1920 x 1080 and a 3840 x 2160
// display. It runs on an offscreen screen of 3840 x 2160 (written at start),
// where Qt's own cap of 1000 pixels would cut the scaled buttons off.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <string>

#include "play/Session.h"
#include "ui/Language.h"
#include "ui/ports/QtPorts.h"
#include "ui/view/GameStyle.h"

namespace marroway {
namespace {

// A table of message boxes is opened one by one through QtMessageBoxes, for each pairing of
// language and scale. Opening a box blocks in its own event loop, so a timer started beforehand
// measures the box from inside that loop and then clicks a button to let the call return. main
// must set up the screen before the application object exists, since the measurements depend on
// its size.
struct BoxCase {
    const char* name;
    std::function<void(QtMessageBoxes&)> open;
};

const BoxCase kBoxes[] = {
    {"reality check",
     [](QtMessageBoxes& boxes) {
         Session s = Session::begin(1000);
         // One hour in milliseconds: 60 * 60 * 1000 = 3,600,000.
         s.playedMs = 60 * 60 * 1000;
         s.games = 212;
         s.added = 500;
         boxes.askThreeWay(SessionText::realityCheck(s, 1320), Message(MessageId::RealityCheckTitle),
                           {Message(MessageId::RealityContinue), Message(MessageId::RealityTakeOut),
                            Message(MessageId::RealityQuit)});
     }},
    {"store at start",
     [](QtMessageBoxes& boxes) {
         boxes.askRetryOrQuit(Message(MessageId::BooksNotKept,
                                      {Message::plain("/home/player/.config/Marroway is read-only"),
                                       Message::plain("Make the folder writable, then press Retry.")}),
                              Message(MessageId::GameTitle));
     }},
    {"quit question",
     [](QtMessageBoxes& boxes) {
         boxes.askYesNo(Message(MessageId::QuitQuestion), Message(MessageId::GameTitle));
     }},
};

class MessageBoxFit : public ::testing::TestWithParam<std::tuple<const char*, double>> {
  protected:
    // The installed language outlives a test, so English is put back for whatever runs next in
    // this process.
    void TearDown() override { Language::install(QStringLiteral("en")); }
};

TEST_P(MessageBoxFit, TextAndButtonsStandInsideTheBox) {
    const auto [language, scale] = GetParam();
    ASSERT_TRUE(Language::install(QString::fromLatin1(language)));
    QtMessageBoxes boxes;
    // The init capture copies the scale, because a structured binding cannot be captured by name
    // before C++20. The cast relies on the style being applied to QMessageBox objects only.
    boxes.setStyle([scale = scale](QWidget& box) { styleMessageBox(static_cast<QMessageBox&>(box), scale); });
    for (const BoxCase& c : kBoxes) {
        SCOPED_TRACE(c.name);
        bool looked = false;
        // Must be started before the box opens, as the call below returns only once the box is
        // closed. The captured locals therefore outlive the callback.
        QTimer::singleShot(50, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            looked = true;
            const QRect inside = box->rect();
            const QRect screen = box->screen()->availableGeometry();
            EXPECT_LE(box->width(), screen.width());
            // With no window under it, a box stands in the middle of the screen.
            EXPECT_NEAR(box->frameGeometry().center().x(), screen.center().x(), 2);
            EXPECT_NEAR(box->frameGeometry().center().y(), screen.center().y(), 2);
            // Qt's internal object name for the label that holds a message box's text.
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            const QRect text(label->mapTo(box, QPoint(0, 0)), label->size());
            EXPECT_TRUE(inside.contains(text))
                << "text at " << text.x() << "," << text.y() << " " << text.width() << "x" << text.height()
                << " in a box of " << inside.width() << "x" << inside.height();
            // A label can lie inside the box and still cut off its last lines, so its height is
            // held against what the wrapped text needs at this width.
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
            const auto buttons = box->findChildren<QAbstractButton*>();
            ASSERT_FALSE(buttons.isEmpty());
            for (QAbstractButton* b : buttons) {
                if (!b->isVisible()) continue;
                // A button's own position is relative to its parent, which need not be the box, so
                // its corner is mapped to the box's coordinates first.
                const QRect at(b->mapTo(box, QPoint(0, 0)), b->size());
                EXPECT_TRUE(inside.contains(at))
                    << '"' << b->text().toStdString() << "\" at " << at.x() << "," << at.y() << " "
                    << at.width() << "x" << at.height() << " in a box of " << inside.width() << "x"
                    << inside.height();
                EXPECT_GE(b->width(), b->sizeHint().width()) << '"' << b->text().toStdString() << '"';
            }
            // Closes the box, which ends its event loop and lets the loop over the cases go on.
            buttons.front()->click();
        });
        c.open(boxes);
        // Without this, a case whose callback found no message box would pass with nothing
        // measured.
        EXPECT_TRUE(looked);
    }
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndScales, MessageBoxFit,
                         ::testing::Combine(::testing::Values("en", "de", "es"),
                                            ::testing::Values(1.0, 1.8, 3.6)),
                         [](const auto& named) {
                             // Test names may not contain a dot, so the scale is written in
                             // tenths: 1.8 * 10 + 0.5 = 18.5, cut to 18, gives "de_scale18". The
                             // added half guards against a product just below the whole number.
                             const int tenths = static_cast<int>(std::get<1>(named.param) * 10 + 0.5);
                             return std::string(std::get<0>(named.param)) + "_scale" + std::to_string(tenths);
                         });

}  // namespace
}  // namespace marroway

int main(int argc, char** argv) {
    // One screen as large as a 4K display.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(R"({"screens": [{"name": "4K", "x": 0, "y": 0, "width": 3840, "height": 2160,
                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // Flushes the text to disk before the platform plugin reads it.
    file.close();
    // Qt picks its platform while QApplication is constructed, so setting this any later would
    // have no effect.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
