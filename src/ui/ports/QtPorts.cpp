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
#include <QMediaDevices>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QSoundEffect>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "ui/ports/SoundFiles.h"

#ifndef MARROWAY_DATA_DIR
#define MARROWAY_DATA_DIR "/usr/local/share/marroway"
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
    constexpr int64_t kLeadNs = 1'000'000;  // wake from the event loop this early
    constexpr int64_t kSpinNs = 120'000;    // and from sleep this early: waking takes time
    int64_t remaining = remainingNs();
    if (remaining > kLeadNs + 500'000) {
        // Wait in the event loop: clicks, paints and timers are handled meanwhile.
        QEventLoop loop;
        QTimer wake;
        wake.setTimerType(Qt::PreciseTimer);
        wake.setSingleShot(true);
        QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
        wake.start(static_cast<int>((remaining - kLeadNs) / 1'000'000));
        loop.exec();
    } else {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    remaining = remainingNs();
    if (remaining <= 0 || remaining > 2 * kLeadNs) return;
    if (remaining > kSpinNs) {
        timespec ts{0, static_cast<long>(remaining - kSpinNs)};
        nanosleep(&ts, nullptr);
    }
    // The last fraction of a millisecond is waited out on the counter, so
    // the tick starts on time and late ticks do not add up over a spin.
    while (remainingNs() > 0) {
    }
}

// ---- Timers ----

namespace {
class QtScreenTimer final : public ScreenTimer {
  public:
    QtScreenTimer(int intervalMs, std::function<void()> onFire, std::function<void()>* afterFire)
        : onFire_(std::move(onFire)), afterFire_(afterFire) {
        timer_.setInterval(intervalMs);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // A handler that lets events run is not entered again from inside.
            if (firing_) return;
            firing_ = true;
            onFire_();
            firing_ = false;
            if (*afterFire_) (*afterFire_)();
        });
    }
    void arm() override {
        if (!timer_.isActive()) timer_.start();
    }
    void disarm() override { timer_.stop(); }
    bool isArmed() const override { return timer_.isActive(); }

  private:
    QTimer timer_;
    std::function<void()> onFire_;
    std::function<void()>* afterFire_;
    bool firing_ = false;
};
}  // namespace

std::unique_ptr<ScreenTimer> QtTimerFactory::create(int intervalMs, std::function<void()> onFire) {
    return std::make_unique<QtScreenTimer>(intervalMs, std::move(onFire), &afterFire_);
}

// ---- Sound ----

QtSoundPlayer::QtSoundPlayer() {
    haveDevice_ = !QMediaDevices::audioOutputs().isEmpty();
}

QtSoundPlayer::~QtSoundPlayer() = default;

QStringList QtSoundPlayer::searchFolders() {
    const QString exeDir = QCoreApplication::applicationDirPath();
    return {QDir::currentPath(), exeDir, exeDir + QStringLiteral("/sounds"),
            QStringLiteral(MARROWAY_DATA_DIR "/sounds")};
}

QString QtSoundPlayer::locate(const QString& fileName) {
    for (const QString& folder : searchFolders()) {
        const QFileInfo info(QDir(folder).filePath(fileName));
        if (info.isFile() && info.isReadable()) return info.absoluteFilePath();
    }
    return {};
}

void QtSoundPlayer::play(Sound sound) {
    if (observer_) observer_(sound);
    if (!haveDevice_) return;
    const auto i = static_cast<size_t>(sound);
    if (i >= effects_.size()) return;
    if (!looked_[i]) {
        looked_[i] = true;
        const std::string_view file = soundFile(sound);
        const QString path = locate(QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size())));
        if (!path.isEmpty()) {
            effects_[i] = new QSoundEffect(this);
            effects_[i]->setSource(QUrl::fromLocalFile(path));
            effects_[i]->setVolume(volume_);
        }
    }
    if (QSoundEffect* effect = effects_[i]) {
        if (effect->isPlaying()) effect->stop();
        effect->play();
    }
}

void QtSoundPlayer::setVolume(int percent) {
    // The slider moves in steps the ear hears as even: a logarithmic scale.
    const float level = static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
    volume_ = QAudio::convertVolume(level, QAudio::LogarithmicVolumeScale, QAudio::LinearVolumeScale);
    for (QSoundEffect* effect : effects_)
        if (effect) effect->setVolume(volume_);
}

// ---- Random source ----

QRandomGenerator64 QtRandomSource::seeded() {
    quint32 seed[8];
    QRandomGenerator::system()->fillRange(seed);
    return QRandomGenerator64(seed, 8);
}

QtRandomSource::QtRandomSource() : generator_(seeded()) {}

QtRandomSource::QtRandomSource(uint64_t seed) {
    const quint32 words[2] = {static_cast<quint32>(seed), static_cast<quint32>(seed >> 32)};
    generator_ = QRandomGenerator64(words, 2);
}

double QtRandomSource::next() {
    return generator_.generateDouble();
}

// ---- Message boxes ----

QWidget* QtMessageBoxes::parent() const {
    if (parent_) return parent_();
    return QApplication::activeWindow();
}

namespace {
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
}  // namespace

void QtMessageBoxes::showFatal(std::string_view text, std::string_view title) {
    QMessageBox::critical(parent(), qs(title), qs(text), QMessageBox::Ok);
    // The program ends at once, without its normal shutdown.
    std::_Exit(EXIT_FAILURE);
}

void QtMessageBoxes::showMessage(std::string_view text, std::string_view title) {
    QMessageBox::information(parent(), qs(title), qs(text), QMessageBox::Ok);
    if (afterClose_) afterClose_();
}

bool QtMessageBoxes::askYesNo(std::string_view text, std::string_view title) {
    const auto answer = QMessageBox::question(parent(), qs(title), qs(text), QMessageBox::Yes | QMessageBox::No);
    if (afterClose_) afterClose_();
    return answer == QMessageBox::Yes;
}

}  // namespace marroway
