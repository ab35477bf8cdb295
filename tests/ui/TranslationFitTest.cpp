// In every language the game speaks, each caption stands inside its control:
// the painted screens' texts in their boxes at the game's fonts, and the
// player menu's widgets at their places in the layout. A screen reader reads
// the same captions, in the same language.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "play/Form1.h"
#include "play/Session.h"
#include "ui/GameShell.h"
#include "ui/Language.h"
#include "ui/view/Art.h"
#include "ui/view/GameRecallWindow.h"
#include "ui/view/GameWindow.h"
#include "ui/view/MenuOptions.h"
#include "ui/view/MenuWindow.h"
#include "ui/view/MetersWindow.h"
#include "ui/view/ScoreCardWindow.h"
#include "ui/view/StatisticsWindow.h"

namespace marroway {
namespace {

// Catches the texts a window paints, each with the point where it starts, in
// the window's pixels; everything else it paints goes nowhere.
class PaintedTexts : public QPaintDevice {
  public:
    // `at` is where the text's baseline begins, after the painter's transforms, so it compares
    // directly with rectangles in window pixels.
    struct Text {
        QPointF at;
        QString text;
    };
    explicit PaintedTexts(QSize size) : size_(size) {}
    const std::vector<Text>& texts() const { return engine_.texts; }
    // QPainter asks a const device for an engine it may write to, which is why engine_ is mutable.
    // The texts stay in it after painting ends and add up over paintings, so a fresh device is
    // needed for each window state.
    QPaintEngine* paintEngine() const override { return &engine_; }

  protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return size_.width();
            case PdmHeight:
                return size_.height();
            // 254 / 960 is 25.4 mm to 96 pixels in whole numbers, in step with the 96 dpi below:
            // 960 pixels give 254 mm.
            case PdmWidthMM:
                return size_.width() * 254 / 960;
            case PdmHeightMM:
                return size_.height() * 254 / 960;
            case PdmDepth:
                return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            // A ratio of 1 keeps device pixels equal to the widget's own, so the caught points
            // need no scaling back. The scaled form of the metric is fixed-point, hence the factor
            // for the same ratio.
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
            default:
                return QPaintDevice::metric(m);
        }
    }

  private:
    class Engine : public QPaintEngine {
      public:
        // Claiming all features makes QPainter pass texts on as text items with transforms
        // unapplied. With fewer it could emulate them, and a text might arrive as a path and be
        // lost.
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        // The base class breaks rectangles, lines and ellipses down into paths and polygons, so
        // these two empty overrides swallow those as well.
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        // The point comes in the painter's logical coordinates; the combined transform takes it to
        // device pixels. One caption can arrive as several items, for instance one for each
        // wrapped line.
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            texts.push_back({painter()->combinedTransform().map(p), item.text()});
        }
        Type type() const override { return QPaintEngine::User; }
        std::vector<Text> texts;
    };
    QSize size_;
    mutable Engine engine_;
};

// The words written in a control's picture, in the installed language.
QStringList pictureWords(const QString& face) {
    QFile file(QStringLiteral(":/art/") + face + QStringLiteral(".svg"));
    // A picture that can't be opened gives no words, so the caller then expects nothing of the
    // control's name on its account.
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray svg = file.readAll();
    const QString shown =
        QString::fromUtf8(Language::current() == QLatin1String("en") ? svg : Art::translated(svg));
    // Takes only text elements with plain content: <text x="40">Quit</text> gives "Quit", while
    // one with a nested element does not match.
    static const QRegularExpression text(QStringLiteral(R"(<text\b[^>]*>([^<]+)</text>)"));
    QStringList words;
    for (auto it = text.globalMatch(shown); it.hasNext();) {
        const QString word = it.next().captured(1).trimmed();
        if (!words.contains(word)) words << word;
    }
    return words;
}

// What a screen reader reads of a window, item by item.
std::vector<QString> readNames(QWidget& window) {
    std::vector<QString> all;
    QAccessibleInterface* w = QAccessible::queryAccessibleInterface(&window);
    // A window without an accessible interface gives an empty list. The order is that of the
    // children, which lets two readings of one window be compared index by index.
    for (int i = 0; w && i < w->childCount(); ++i)
        if (QAccessibleInterface* c = w->child(i)) all.push_back(c->text(QAccessible::Name));
    return all;
}

// The parameter is a language code. Each test gets its own temporary store and a started shell
// whose main window is already exposed.
class TranslationFit : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        // The language is installed before the shell exists, so whatever the shell builds or
        // paints from its start on is made under it.
        ASSERT_TRUE(Language::install(QString::fromLatin1(GetParam())));
        ASSERT_TRUE(dir.isValid());
        shell = std::make_unique<GameShell>(dir.path());
        shell->start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell->window()));
    }
    void TearDown() override {
        // The shell goes first, while its language is still installed. The language belongs to the
        // whole process, so English must be put back or the next test would inherit this one.
        // gtest runs this even when SetUp fails, and resetting an empty pointer does nothing.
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
            // Wrapped text is broken at the box's width, so its height shows an overflow; a single
            // line is judged by its advance alone. Half a pixel is allowed for rounding: in a box
            // 100 wide, 100.4 passes and 100.6 fails.
            const bool fits = (item.flags & Qt::TextWordWrap)
                                  ? used.height() <= item.rect.height() + 0.5
                                  : m.horizontalAdvance(item.content) <= item.rect.width() + 0.5;
            EXPECT_TRUE(fits) << screen << ": \"" << item.content.toStdString() << "\" needs " << used.width()
                              << " x " << used.height() << ", its box is " << item.rect.width() << " x "
                              << item.rect.height();
        }
    }

    // A screen reader reads each shown control by the words painted on it (in
    // its picture or drawn by the window) and, away from English, reads no
    // text as English reads it.
    static void expectReadAsPainted(DisplayWindow& w, const char* screen) {
        // Rendering into the catcher gives the texts as they are painted at this moment, so the
        // window must already be in the state to be checked.
        PaintedTexts painted(w.size());
        w.render(&painted);
        const std::vector<DisplayControl> controls = w.controls();
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&w);
        ASSERT_NE(root, nullptr) << screen;
        for (int i = 0; i < root->childCount(); ++i) {
            QAccessibleInterface* c = root->child(i);
            // Static texts are left out here because they are not controls; the comparison with
            // English further down still covers them. Invisible controls have nothing painted to
            // compare with.
            if (!c || c->role() == QAccessible::StaticText || c->state().invisible) continue;
            const QString name = c->text(QAccessible::Name);
            // Accessible rectangles are in screen coordinates; mapped into the window they share
            // the pixels of the painted texts and of deviceRect().
            const QRect place(w.mapFromGlobal(c->rect().topLeft()), c->rect().size());
            QStringList words;
            // A text belongs to the control that contains its starting point, even if its end runs
            // out of the control.
            for (const PaintedTexts::Text& t : painted.texts())
                if (place.contains(t.at.toPoint()) && !t.text.trimmed().isEmpty() && !words.contains(t.text))
                    words << t.text.trimmed();
            // Words inside a picture are not caught as window texts, so they are read from the
            // picture itself. The control is found by its exact rectangle: a difference of one
            // pixel would leave its words unchecked.
            for (const DisplayControl& k : controls)
                if (k.visible && !k.face.isEmpty() && w.deviceRect(k.rect) == place)
                    words << pictureWords(k.face);
            // The name may say more than the caption: "Quit" painted and "Quit the game" read
            // would pass. A control with no words found passes without a check.
            for (const QString& word : words)
                EXPECT_TRUE(name.contains(word, Qt::CaseInsensitive))
                    << screen << ": the control painted \"" << word.toStdString() << "\" reads \""
                    << name.toStdString() << "\"";
        }
        const QString code = Language::current();
        if (code == QLatin1String("en")) return;
        const std::vector<QString> here = readNames(w);
        // The same window is read again under English, without being rebuilt, and the game's
        // language is put back at once because the calling test goes on with it.
        Language::install(QStringLiteral("en"));
        const std::vector<QString> english = readNames(w);
        Language::install(code);
        // The two readings are paired by index, so unequal lengths would compare unrelated items
        // or run past the end.
        ASSERT_EQ(here.size(), english.size()) << screen;
        // Only names with a letter count: "250" reads alike in both languages and is fine. A word
        // that a translation spells exactly as English does fails here.
        static const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
        for (size_t i = 0; i < here.size(); ++i)
            EXPECT_FALSE(here[i] == english[i] && english[i].contains(letter))
                << screen << ": \"" << english[i].toStdString() << "\" reads in English";
    }

    // Declared before the shell so that it is destroyed after it: the folder outlives the shell
    // that stores in it.
    QTemporaryDir dir;
    std::unique_ptr<GameShell> shell;
};

TEST_P(TranslationFit, AScreenReaderReadsTheCaptionsAndTextsInTheGamesLanguage) {
    expectReadAsPainted(shell->window(), "main screen");
    shell->form().cmdScoreCard_Click();
    shell->refreshAll();
    ScoreCardWindow* card = shell->scoreCard();
    ASSERT_NE(card, nullptr);
    expectReadAsPainted(*card, "score card, pays");
    // Both pages live in one window, so the same pointer serves for the second reading.
    card->press("PayLines");
    expectReadAsPainted(*card, "score card, pay lines");
    card->press("Command2");
    shell->refreshAll();

    shell->window().press("Command2");
    MenuWindow* menu = shell->menuWindow();
    ASSERT_NE(menu, nullptr);
    // The choice changes texts on the main screen, so that screen is read a second time while the
    // menu stays open.
    QTest::mouseClick(menu->optGType[1], Qt::LeftButton);
    shell->refreshAll();
    expectReadAsPainted(shell->window(), "main screen, Percent");
    QTest::mouseClick(menu->cmdMeters, Qt::LeftButton);
    ASSERT_NE(shell->metersWindow(), nullptr);
    expectReadAsPainted(*shell->metersWindow(), "meters");
    // Each report is closed before the next is opened from the same menu, whose pointer is used
    // until the end of the test.
    shell->metersWindow()->press("cmdExit");
    QTest::mouseClick(menu->cmdStatistics, Qt::LeftButton);
    ASSERT_NE(shell->statisticsWindow(), nullptr);
    expectReadAsPainted(*shell->statisticsWindow(), "statistics");
    shell->statisticsWindow()->press("cmdExit");
    QTest::mouseClick(menu->cmdRecall, Qt::LeftButton);
    ASSERT_NE(shell->recallWindow(), nullptr);
    expectReadAsPainted(*shell->recallWindow(), "game recall");
}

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
    // At scale 1 the widgets have the layout's own sizes, whatever screen the test runs on.
    menu->setScale(1);
    // The search is recursive and takes in hidden widgets too, so captions of sections not on show
    // are measured as well.
    for (QWidget* w : menu->findChildren<QWidget*>()) {
        QString caption;
        int needed = 0;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            caption = b->text();
            // The size hint counts the style's padding and any indicator beside the text, so it
            // asks for more than the bare words.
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
        // For a widget that is no label the cast gives null, so this comparison leaves out only
        // the txtCredits label.
        if (caption.isEmpty() || qobject_cast<QLabel*>(w) == menu->txtCredits) continue;
        EXPECT_LE(needed, w->width())
            << w->objectName().toStdString() << " \"" << caption.toStdString() << "\"";
    }
    // The session's figures after a long session with large sums.
    Session s = Session::begin(20000);
    // 99 hours and 59 minutes in milliseconds: 5999 minutes are 359,940,000, which still fits a
    // 32-bit int.
    s.playedMs = (99 * 60 + 59) * 60 * 1000;
    s.games = 123456;
    s.added = 250000;
    s.takenOut = 199999;
    menu->showSession(Language::say(SessionText::summary(s, 12345)));
    // Each line is measured by itself against the label's inner width, so a failure names the line
    // that is too long.
    for (const QString& line : menu->lblSession->text().split(QLatin1Char('\n')))
        EXPECT_LE(QFontMetricsF(menu->lblSession->font()).horizontalAdvance(line),
                  menu->lblSession->contentsRect().width() + 0.5)
            << line.toStdString();
}

// A further language is covered by adding its code here; the tests' names end in the index, so /1
// is German.
INSTANTIATE_TEST_SUITE_P(EachLanguage, TranslationFit, ::testing::Values("en", "de", "es"));

// The words in the pictures: a translation wider than its picture's room is
// set smaller; one that fits keeps the picture's size, and English is untouched.
TEST(TranslatedArt, AWordTooWideForItsPictureIsSetSmaller) {
    ASSERT_TRUE(Language::install(QStringLiteral("de")));
    // Two words in one picture 80 wide: "Scorecard" grows to "Gewinnplan" and has to shrink from
    // 13, while "Quit" becomes "Beenden" and keeps its 14.
    const QByteArray svg =
        R"(<svg viewBox="0 0 80 28"><text x="40" y="19" font-family="Liberation Sans" font-weight="bold" )"
        R"(font-size="13" text-anchor="middle">Scorecard</text><text x="40" y="9" font-size="14">Quit</text></svg>)";
    const QString out = QString::fromUtf8(Art::translated(svg));
    EXPECT_TRUE(out.contains(QStringLiteral(R"(font-size="14">Beenden</text>)"))) << out.toStdString();
    // Shows that the word was translated at all; without this, the next check would also pass if
    // "Gewinnplan" were simply absent.
    EXPECT_TRUE(out.contains(QStringLiteral(">Gewinnplan</text>")));
    EXPECT_FALSE(out.contains(QStringLiteral(R"(font-size="13" text-anchor="middle">Gewinnplan)")))
        << out.toStdString();
    Language::install(QStringLiteral("en"));
    // Compared byte for byte, so under English even a change of spacing or attribute order would
    // fail.
    EXPECT_EQ(Art::translated(svg), svg);
}

}  // namespace
}  // namespace marroway
