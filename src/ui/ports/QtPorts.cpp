// The real ports on Qt.
#include "ui/ports/QtPorts.h"

#include <sys/prctl.h>

#include <QApplication>
#include <QAudio>
#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLayout>
#include <QMediaDevices>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QSoundEffect>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "ui/Language.h"
#include "ui/ports/SoundFiles.h"

// The installed data folder, relative to the executable's folder (from the
// install layout in CMake), so that an installed tree works at any prefix.
#ifndef MARROWAY_DATA_FROM_EXE
#define MARROWAY_DATA_FROM_EXE "../share/marroway"
#endif

namespace marroway {

// ---- Counter and clock ----

QtCounter::QtCounter() {
    timer_.start();
    // Start well away from zero: the tick source reads a low half of 0 as "not set".
    base_ = 1'000'003;
}

bool QtCounter::queryFrequency(int64_t& ticksPerSecond) {
    ticksPerSecond = kFrequency;
    return true;
}

int64_t QtCounter::queryCounter() {
    return base_ + timer_.nsecsElapsed() / (1'000'000'000 / kFrequency);
}

float QtDayClock::secondsOfDay() {
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay() / 1000.0);
}

// ---- Event pump ----

QtEventPump::QtEventPump(Counter& counter) : counter_(counter) {
    if (!counter_.queryFrequency(frequency_) || frequency_ <= 0) frequency_ = 0;
    // Sleeps end when asked, not up to 50 us later.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

void QtEventPump::processEvents() {
    if (beforeEvents_) beforeEvents_();
    const int64_t wakeAt = wakeAt_;
    wakeAt_ = -1;
    if (wakeAt < 0 || frequency_ == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    auto remainingNs = [&] {
        const int64_t ticks = wakeAt - counter_.queryCounter();
        return ticks <= 0 ? int64_t{0} : ticks * (1'000'000'000 / frequency_);
    };
    // How early to leave the event loop and the sleep is learned from how
    // late they wake: a late wake-up is taken at once, and the margin then
    // shrinks slowly again, so a busy machine costs a little more waiting on
    // the counter instead of late ticks (which add up over a spin).
    const auto learn = [](int64_t& margin, int64_t late, int64_t extra, int64_t least, int64_t most) {
        margin = std::clamp(std::max(late + extra, margin - margin / 16), least, most);
    };
    int64_t remaining = remainingNs();
    if (remaining > leadNs_ + 500'000) {
        // Wait in the event loop: clicks, paints and timers are handled meanwhile.
        QEventLoop loop;
        QTimer wake;
        wake.setTimerType(Qt::PreciseTimer);
        wake.setSingleShot(true);
        QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
        const int waitMs = static_cast<int>((remaining - leadNs_) / 1'000'000);
        wake.start(waitMs);
        loop.exec();
        const int64_t late = (remaining - remainingNs()) - int64_t{waitMs} * 1'000'000;
        learn(leadNs_, late, 300'000, 1'000'000, 4'000'000);
    } else {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    remaining = remainingNs();
    if (remaining <= 0 || remaining > 2 * leadNs_) return;
    if (remaining > spinNs_) {
        const int64_t sleepNs = remaining - spinNs_;
        timespec ts{0, static_cast<long>(sleepNs)};
        nanosleep(&ts, nullptr);
        learn(spinNs_, (remaining - remainingNs()) - sleepNs, 20'000, 60'000, 1'000'000);
    }
    // The last fraction of a millisecond is waited out on the counter, so
    // the tick starts on time and late ticks do not add up over a spin.
    while (remainingNs() > 0) {
    }
}

// ---- Timers ----

class QtScreenTimer final : public ScreenTimer {
  public:
    QtScreenTimer(int intervalMs, std::function<void()> onFire, QtTimerFactory& factory)
        : onFire_(std::move(onFire)), factory_(factory), intervalMs_(intervalMs) {
        timer_.setInterval(intervalMs);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (resuming_) {
                // Back on the grid after a sleep: from here on, every interval.
                resuming_ = false;
                timer_.setSingleShot(false);
                timer_.start(intervalMs_);
            }
            lastFire_.start();
            fire();
        });
        factory_.timers_.push_back(this);
    }
    ~QtScreenTimer() override { std::erase(factory_.timers_, this); }

    void arm() override {
        if (armed_) return;
        armed_ = true;
        resuming_ = false;
        timer_.setSingleShot(false);
        timer_.start(intervalMs_);
        lastFire_.start();
    }
    void disarm() override {
        armed_ = false;
        resuming_ = false;
        timer_.stop();
    }
    bool isArmed() const override { return armed_; }
    void fireSoon() override {
        QTimer::singleShot(0, &timer_, [this] { fire(); });
    }
    void setIdleWhen(std::function<bool()> nothingToDo) override { idle_ = std::move(nothingToDo); }

    void recheck() override {
        if (!armed_ || !idle_) return;
        const bool sleeping = !timer_.isActive();
        if (idle_()) {
            if (!sleeping) timer_.stop();
            return;
        }
        if (!sleeping) return;
        // The next firing of the grid that started when the timer was armed.
        const qint64 since = lastFire_.isValid() ? lastFire_.elapsed() : 0;
        const qint64 wait = intervalMs_ - since % intervalMs_;
        resuming_ = true;
        timer_.setSingleShot(true);
        timer_.start(static_cast<int>(wait));
    }

  private:
    void fire() {
        // A handler that lets events run is not entered again from inside.
        if (firing_) return;
        firing_ = true;
        onFire_();
        firing_ = false;
        factory_.recheckAll();
        if (factory_.afterFire_) factory_.afterFire_();
    }

    QTimer timer_;
    std::function<void()> onFire_;
    std::function<bool()> idle_;
    QtTimerFactory& factory_;
    QElapsedTimer lastFire_;  // the grid: the last firing, or the arming
    int intervalMs_;
    bool armed_ = false;
    bool resuming_ = false;
    bool firing_ = false;
};

QtTimerFactory::~QtTimerFactory() = default;

std::unique_ptr<ScreenTimer> QtTimerFactory::create(int intervalMs, std::function<void()> onFire) {
    return std::make_unique<QtScreenTimer>(intervalMs, std::move(onFire), *this);
}

void QtTimerFactory::recheckAll() {
    // A handler may create or destroy timers: walk a copy.
    const std::vector<ScreenTimer*> timers = timers_;
    for (ScreenTimer* t : timers)
        if (std::find(timers_.begin(), timers_.end(), t) != timers_.end()) t->recheck();
}

// ---- Sound ----

QtSoundPlayer::QtSoundPlayer() {
    haveDevice_ = !QMediaDevices::audioOutputs().isEmpty();
}

QtSoundPlayer::~QtSoundPlayer() = default;

QStringList QtSoundPlayer::searchFolders() {
    // The build tree makes the sounds in sounds/ beside the executable.
    const QString exeDir = QCoreApplication::applicationDirPath();
    return {QDir::currentPath(), exeDir, exeDir + QStringLiteral("/sounds"),
            QDir::cleanPath(exeDir + QStringLiteral("/" MARROWAY_DATA_FROM_EXE "/sounds"))};
}

QStringList QtSoundPlayer::missingFiles() {
    QStringList missing;
    for (const SoundFile& entry : kSoundFiles) {
        const QString name = QString::fromUtf8(entry.file.data(), static_cast<qsizetype>(entry.file.size()));
        if (locate(name).isEmpty()) missing << name;
    }
    return missing;
}

QString QtSoundPlayer::locate(const QString& fileName) {
    for (const QString& folder : searchFolders()) {
        const QFileInfo info(QDir(folder).filePath(fileName));
        if (info.isFile() && info.isReadable()) return info.absoluteFilePath();
    }
    return {};
}

bool QtSoundPlayer::canPlay(Sound sound) const {
    const auto i = static_cast<size_t>(sound);
    if (!haveDevice_ || i >= effects_.size()) return false;
    load(i);
    return effects_[i] && effects_[i]->status() != QSoundEffect::Error;
}

void QtSoundPlayer::alert() {
    QApplication::beep();
}

void QtSoundPlayer::play(Sound sound) {
    if (observer_) observer_(sound);
    if (!haveDevice_) return;
    const auto i = static_cast<size_t>(sound);
    if (i >= effects_.size()) return;
    load(i);
    if (QSoundEffect* effect = effects_[i]) {
        if (effect->isPlaying()) effect->stop();
        effect->play();
    }
}

// A file is looked for once; a missing one stays without an effect.
void QtSoundPlayer::load(size_t i) const {
    if (looked_[i]) return;
    looked_[i] = true;
    const std::string_view file = soundFile(static_cast<Sound>(i));
    const QString path = locate(QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size())));
    if (path.isEmpty()) return;
    auto* self = const_cast<QtSoundPlayer*>(this);  // the effects belong to the player
    effects_[i] = new QSoundEffect(self);
    effects_[i]->setSource(QUrl::fromLocalFile(path));
    effects_[i]->setVolume(volume_);
}

void QtSoundPlayer::setVolume(int percent) {
    // The slider moves in steps the ear hears as even: a logarithmic scale.
    const float level = static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
    volume_ = QAudio::convertVolume(level, QAudio::LogarithmicVolumeScale, QAudio::LinearVolumeScale);
    for (QSoundEffect* effect : effects_)
        if (effect) effect->setVolume(volume_);
}

// ---- Random source ----

double QtRandomSource::next() {
    // 53 random bits from the system's generator, in [0, 1).
    return QRandomGenerator::system()->generateDouble();
}

// ---- Message boxes ----

namespace {
// Qt sizes a message box for its own font and caps it at 1000 pixels; the
// game's text, scaled for a large screen, then runs its buttons off the box's
// edge. After each of Qt's sizings the box grows to what its layout needs,
// within the screen, centred over the game's window.
class GameMessageBox final : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    bool event(QEvent* e) override {
        const bool done = QMessageBox::event(e);
        if ((e->type() == QEvent::Show || e->type() == QEvent::LayoutRequest) && isVisible()) fitLayout();
        return done;
    }

  private:
    void fitLayout() {
        QLayout* grid = layout();
        const QScreen* where = screen();
        if (!grid || !where) return;
        grid->activate();
        const int room = where->availableGeometry().width();
        const int width = std::min(std::max(this->width(), grid->totalMinimumSize().width()), room);
        const int height =
            grid->hasHeightForWidth() ? grid->totalHeightForWidth(width) : grid->totalMinimumSize().height();
        if (width == this->width()) return;
        const QSize border = frameGeometry().size() - size();
        const QSize inner(width, height);
        setFixedSize(inner);
        // Centred over the window it belongs to, as Qt places a dialog.
        const QRect area = where->availableGeometry();
        const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
        const QPoint centre = over && over->isVisible() ? over->frameGeometry().center() : area.center();
        const QSize outer = inner + border;
        const QPoint topLeft = centre - QPoint(outer.width() / 2, outer.height() / 2);
        move(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())),
             std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    }
};
}  // namespace

QWidget* QtMessageBoxes::parent() const {
    if (parent_) return parent_();
    return QApplication::activeWindow();
}

int QtMessageBoxes::ask(int icon, const Message& text, const Message& title, int buttons) {
    GameMessageBox box(static_cast<QMessageBox::Icon>(icon), Language::say(title), Language::say(text),
                       static_cast<QMessageBox::StandardButtons>(buttons), parent());
    if (style_) style_(box);
    return box.exec();
}

void QtMessageBoxes::showFatal(const Message& text, const Message& title) {
    ask(QMessageBox::Critical, text, title, QMessageBox::Ok);
    // The program ends at once, without its normal shutdown.
    std::_Exit(EXIT_FAILURE);
}

void QtMessageBoxes::showMessage(const Message& text, const Message& title) {
    ask(QMessageBox::Information, text, title, QMessageBox::Ok);
    if (afterClose_) afterClose_();
}

void QtMessageBoxes::showWarning(const Message& text, const Message& title) {
    ask(QMessageBox::Warning, text, title, QMessageBox::Ok);
    if (afterClose_) afterClose_();
}

bool QtMessageBoxes::askYesNo(const Message& text, const Message& title) {
    const int answer = ask(QMessageBox::Question, text, title, QMessageBox::Yes | QMessageBox::No);
    if (afterClose_) afterClose_();
    return answer == QMessageBox::Yes;
}

bool QtMessageBoxes::askRetryOrQuit(const Message& text, const Message& title) {
    GameMessageBox box(QMessageBox::Warning, Language::say(title), Language::say(text), QMessageBox::Retry,
                       parent());
    QPushButton* quit =
        box.addButton(QCoreApplication::translate("MessageBox", "Quit"), QMessageBox::DestructiveRole);
    // Escape and the close button ask again rather than quit: only a choice of Quit ends the game.
    box.setEscapeButton(box.button(QMessageBox::Retry));
    box.setDefaultButton(QMessageBox::Retry);
    if (style_) style_(box);
    box.exec();
    if (afterClose_) afterClose_();
    return box.clickedButton() != quit;
}

int QtMessageBoxes::askThreeWay(const Message& text, const Message& title,
                                const std::array<Message, 3>& buttons) {
    GameMessageBox box(QMessageBox::Question, Language::say(title), Language::say(text),
                       QMessageBox::NoButton, parent());
    // One role for all three, so that every desktop's button order keeps them as asked.
    QPushButton* first = box.addButton(Language::say(buttons[0]), QMessageBox::ActionRole);
    QPushButton* second = box.addButton(Language::say(buttons[1]), QMessageBox::ActionRole);
    QPushButton* third = box.addButton(Language::say(buttons[2]), QMessageBox::ActionRole);
    // Escape and the close button choose the first answer, as Return does.
    box.setEscapeButton(first);
    box.setDefaultButton(first);
    if (style_) style_(box);
    box.exec();
    if (afterClose_) afterClose_();
    return box.clickedButton() == second ? 1 : box.clickedButton() == third ? 2 : 0;
}

}  // namespace marroway
