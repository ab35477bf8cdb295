// In every language the game speaks, each caption stands inside its control:
// the painted screens' texts in their boxes at the game's fonts, and the
// player menu's widgets at their places in the layout.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "play/Form1.h"
#include "play/Session.h"
#include "ui/GameShell.h"
#include "ui/Language.h"
#include "ui/view/GameRecallWindow.h"
#include "ui/view/GameWindow.h"
#include "ui/view/MenuOptions.h"
#include "ui/view/MenuWindow.h"
#include "ui/view/MetersWindow.h"
#include "ui/view/ScoreCardWindow.h"
#include "ui/view/StatisticsWindow.h"

namespace marroway {
namespace {

class TranslationFit : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Language::install(QString::fromLatin1(GetParam())));
        ASSERT_TRUE(dir.isValid());
        shell = std::make_unique<GameShell>(dir.path());
        shell->start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell->window()));
    }
    void TearDown() override {
        shell.reset();
        Language::install(QStringLiteral("en"));
    }

    // Every text the window paints now lies inside its box: one line as wide
    // as its box at most, or wrapped lines no taller than it.
    static void expectTextsFit(const DisplayWindow& w, const char* screen) {
        for (const DisplayItem& item : w.paintedItems()) {
            if (item.kind != DisplayItem::Kind::Text || item.content.isEmpty()) continue;
            const QFontMetricsF m(item.font.font());
            const QRectF used = m.boundingRect(item.rect, item.flags, item.content);
            const bool fits = (item.flags & Qt::TextWordWrap)
                                  ? used.height() <= item.rect.height() + 0.5
                                  : m.horizontalAdvance(item.content) <= item.rect.width() + 0.5;
            EXPECT_TRUE(fits) << screen << ": \"" << item.content.toStdString() << "\" needs " << used.width()
                              << " x " << used.height() << ", its box is " << item.rect.width() << " x "
                              << item.rect.height();
        }
    }

    QTemporaryDir dir;
    std::unique_ptr<GameShell> shell;
};

TEST_P(TranslationFit, ThePaintedScreensTextsStandInTheirBoxes) {
    expectTextsFit(shell->window(), "main screen, Credits");
    shell->window().press("Command2");
    MenuWindow* menu = shell->menuWindow();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->optGType[1], Qt::LeftButton);
    shell->refreshAll();
    expectTextsFit(shell->window(), "main screen, Percent");

    QTest::mouseClick(menu->cmdMeters, Qt::LeftButton);
    ASSERT_NE(shell->metersWindow(), nullptr);
    expectTextsFit(*shell->metersWindow(), "meters");
    shell->metersWindow()->press("cmdExit");

    QTest::mouseClick(menu->cmdStatistics, Qt::LeftButton);
    ASSERT_NE(shell->statisticsWindow(), nullptr);
    expectTextsFit(*shell->statisticsWindow(), "statistics");
    shell->statisticsWindow()->press("cmdExit");

    QTest::mouseClick(menu->cmdRecall, Qt::LeftButton);
    ASSERT_NE(shell->recallWindow(), nullptr);
    expectTextsFit(*shell->recallWindow(), "game recall");
}

TEST_P(TranslationFit, TheScoreCardsPagesTextsStandInTheirBoxes) {
    shell->form().cmdScoreCard_Click();
    shell->refreshAll();
    ScoreCardWindow* card = shell->scoreCard();
    ASSERT_NE(card, nullptr);
    expectTextsFit(*card, "score card, pays");
    card->press("PayLines");
    expectTextsFit(*card, "score card, pay lines");
}

TEST_P(TranslationFit, ThePlayerMenusWidgetsShowTheirWholeCaptions) {
    shell->window().press("Command2");
    MenuWindow* menu = shell->menuWindow();
    ASSERT_NE(menu, nullptr);
    menu->setScale(1);
    for (QWidget* w : menu->findChildren<QWidget*>()) {
        QString caption;
        int needed = 0;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            caption = b->text();
            needed = b->sizeHint().width();
        } else if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty()) {
            caption = l->text();
            needed = l->sizeHint().width();
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            caption = c->currentText();
            needed = c->minimumSizeHint().width();
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            caption = g->title();
            needed =
                QFontMetrics(g->font()).horizontalAdvance(caption) + 16;  // the title's inset and padding
        } else {
            continue;
        }
        if (caption.isEmpty() || qobject_cast<QLabel*>(w) == menu->txtCredits) continue;
        EXPECT_LE(needed, w->width())
            << w->objectName().toStdString() << " \"" << caption.toStdString() << "\"";
    }
    // The session's figures after a long session with large sums.
    Session s = Session::begin(20000);
    s.playedMs = (99 * 60 + 59) * 60 * 1000;
    s.games = 123456;
    s.added = 250000;
    s.takenOut = 199999;
    menu->showSession(Language::say(SessionText::summary(s, 12345)));
    for (const QString& line : menu->lblSession->text().split(QLatin1Char('\n')))
        EXPECT_LE(QFontMetricsF(menu->lblSession->font()).horizontalAdvance(line),
                  menu->lblSession->contentsRect().width() + 0.5)
            << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, TranslationFit, ::testing::Values("en", "de", "es"));

// The words in the pictures: a translation wider than its picture's room is
// set smaller; one that fits keeps the picture's size, and English is untouched.
TEST(TranslatedArt, AWordTooWideForItsPictureIsSetSmaller) {
    ASSERT_TRUE(Language::install(QStringLiteral("de")));
    const QByteArray svg =
        R"(<svg viewBox="0 0 80 28"><text x="40" y="19" font-family="Liberation Sans" font-weight="bold" )"
        R"(font-size="13" text-anchor="middle">Scorecard</text><text x="40" y="9" font-size="14">Quit</text></svg>)";
    const QString out = QString::fromUtf8(Art::translated(svg));
    EXPECT_TRUE(out.contains(QStringLiteral(R"(font-size="14">Beenden</text>)"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral(">Gewinnplan</text>")));
    EXPECT_FALSE(out.contains(QStringLiteral(R"(font-size="13" text-anchor="middle">Gewinnplan)")))
        << out.toStdString();
    Language::install(QStringLiteral("en"));
    EXPECT_EQ(Art::translated(svg), svg);
}

}  // namespace
}  // namespace marroway
