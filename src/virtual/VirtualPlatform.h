// Virtual implementations of every port for tests, tools and benchmarks: the
// virtual clock (VirtualTime.h), an in-memory store, seeded and scripted
// random sources, and null or recording surfaces, sounds and message boxes.
#pragma once

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/Ports.h"
#include "virtual/VirtualTime.h"

namespace marroway {

// A surface that draws nothing; images get increasing handles.
class NullSurface : public ReelSurface {
  public:
    SymbolImage makeSymbolImage(int16_t symbol) override;
    void releaseImage(int) override {}
    void copyImage(int, int, int, int, int, int, int) override {}
    void copyWithin(int, int, int, int, int, int) override {}
    void setDrawWidth(int pixels) override { width_ = pixels; }
    int drawWidth() const override { return width_; }
    void drawLine(float, float, float, float, Rgb) override {}
    void drawBox(int, int, int, int, Rgb) override {}
    bool discardsDrawing() const override { return true; }

  protected:
    int nextHandle_ = 1;
    int width_ = 1;
};

// A surface that records every drawing call and keeps a coarse model of the
// picture: what (image, source row) each 32-pixel band of each column shows.
class RecordingSurface final : public NullSurface {
  public:
    struct Line {
        float x1, y1, x2, y2;
        Rgb colour;
        int width;
    };
    struct Box {
        int x1, y1, x2, y2;
        Rgb colour;
        int width;
    };
    bool discardsDrawing() const override { return false; }
    SymbolImage makeSymbolImage(int16_t symbol) override;
    void releaseImage(int handle) override;
    void copyImage(int handle, int sx, int sy, int w, int h, int dx, int dy) override;
    void copyWithin(int sx, int sy, int w, int h, int dx, int dy) override;
    void drawLine(float x1, float y1, float x2, float y2, Rgb colour) override;
    void drawBox(int x1, int y1, int x2, int y2, Rgb colour) override;

    // The symbol whose picture fills the 128-pixel cell at (x, y), or -1 when
    // the cell does not show one whole upright picture.
    int symbolAt(int x, int y) const;
    // Forgets the picture, as when another window covered the surface.
    void clearPicture() { bands_.clear(); }
    // The picture as (x, y) of each band -> (symbol, source row): comparable
    // across surfaces, whose image handles differ.
    std::map<std::pair<int, int>, std::pair<int, int>> picture() const;

    std::vector<Line> lines;
    std::vector<Box> boxes;
    int imageCopies = 0;
    int scrolls = 0;
    int liveImages = 0;

  private:
    struct Band {
        int handle = 0;
        int sourceY = -1;
    };
    std::map<int, int16_t> imageSymbols_;
    std::map<std::pair<int, int>, Band> bands_;  // keyed by (x, y) of 32-pixel bands
};

// Keeps every sound played and the volume last set, for tests that ask what was heard.
class RecordingSound final : public SoundPlayer {
  public:
    void play(Sound sound) override { played.push_back(sound); }
    void setVolume(int percent) override { volume = percent; }
    bool canPlay(Sound sound) const override {
        return std::find(missing.begin(), missing.end(), sound) == missing.end();
    }
    void alert() override { ++alerts; }
    std::vector<Sound> played;
    int volume = 100;
    std::vector<Sound> missing;  // sounds whose files are not there
    int alerts = 0;              // default alerts sounded
};

// Plays nothing and keeps nothing: the tools play millions of games.
class NullSound final : public SoundPlayer {
  public:
    void play(Sound) override {}
};

// The store in memory. With failWrites set, every write fails as on a full disk.
class MemorySettings final : public SettingsStore {
  public:
    // A write that will land (Before) or has just landed (After): the two
    // moments a kill can leave the store in, for tests that kill the game at
    // every write. A write that fails is not seen.
    enum class WriteMoment { Before, After };
    StoreResult<std::optional<std::string>> read(std::string_view app, std::string_view section,
                                                 std::string_view key) override;
    StoreResult<std::string> update(std::string_view app, std::string_view section, std::string_view key,
                                    const Change& change) override;
    StoreResult<> updateMany(std::string_view app, const ChangeMany& change) override;
    std::string location(std::string_view app) const override { return "memory:" + std::string(app); }
    bool keepsSavedGame() const override { return keepSavedGame; }
    bool failWrites = false;
    bool keepSavedGame = true;
    std::function<void(WriteMoment)> watchWrites;

    // (application, section, key), hashed and compared as views, so that a
    // key is found without making one: the simulator reads and writes the
    // meters several times a game. Key names alone tell the game's keys
    // apart well enough to hash by.
    using Key = std::tuple<std::string, std::string, std::string>;
    struct KeyHash {
        using is_transparent = void;
        template <class K>
        size_t operator()(const K& k) const {
            return std::hash<std::string_view>()(std::get<2>(k));
        }
    };
    struct KeyEqual {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return std::string_view(std::get<2>(a)) == std::string_view(std::get<2>(b)) &&
                   std::string_view(std::get<1>(a)) == std::string_view(std::get<1>(b)) &&
                   std::string_view(std::get<0>(a)) == std::string_view(std::get<0>(b));
        }
    };
    std::unordered_map<Key, std::string, KeyHash, KeyEqual> values;
};

// xoshiro256** seeded through splitmix64: the same seed gives the same games everywhere.
class SeededRandom final : public RandomSource {
  public:
    explicit SeededRandom(uint64_t seed = 1);
    double next() override;
    void discard(int64_t count) override;
    // Moves the stream on by 2^128 numbers: streams jumped a different number
    // of times never overlap, so each can feed one part of a long run.
    void jump();
    // The same as `times` calls of jump(), in a time that does not grow with
    // `times` (at most 64 products with precomputed powers of the jump).
    void jump(uint64_t times);

    std::array<uint64_t, 4> state() const;
    static SeededRandom fromState(const std::array<uint64_t, 4>& state);

  private:
    void step();  // the state's advance, shared by next() and discard()
    uint64_t s_[4];
};

// Hands out queued values first, then a fixed fallback; for tests that need
// known stops (queue a game's six stop draws before it starts).
class ScriptedRandom final : public RandomSource {
  public:
    explicit ScriptedRandom(std::vector<double> values = {}, double fallback = 0.5)
        : queue_(values.begin(), values.end()), fallback_(fallback) {}
    double next() override;
    void push(const std::vector<double>& more) { queue_.insert(queue_.end(), more.begin(), more.end()); }
    size_t queued() const { return queue_.size(); }

  private:
    std::deque<double> queue_;
    double fallback_;
};

struct FatalStop : std::runtime_error {
    FatalStop(std::string message, std::string boxTitle)
        : std::runtime_error(message), text(std::move(message)), title(std::move(boxTitle)) {}
    std::string text;
    std::string title;
};

class VirtualBoxes final : public MessageBoxes {
  public:
    // Each box is kept in English (platform/Message.h), as the game's own table says it.
    void showFatal(const Message& text, const Message& title) override;
    void showMessage(const Message& text, const Message& title) override;
    bool askYesNo(const Message& text, const Message& title) override;
    // Keeps the warning and answers what `retry` answers (Quit when it is unset).
    bool askRetryOrQuit(const Message& text, const Message& title) override;
    // Keeps the question and answers what `choose` answers (the first button when it is unset).
    int askThreeWay(const Message& text, const Message& title,
                    const std::array<Message, 3>& buttons) override;
    bool answerYes = true;
    std::function<bool()> retry;
    std::function<int()> choose;
    std::vector<std::string> threeWay;
    std::vector<std::string> warnings;
    std::vector<std::string> messages;
    std::vector<std::string> questions;
};

// All virtual ports in one place. The random source is a seeded one of its
// own, or any source the caller hands over (and keeps alive).
struct VirtualPlatform {
    explicit VirtualPlatform(uint64_t seed = 1) : time(1'000'000'000), seeded(seed), random(seeded) {}
    explicit VirtualPlatform(RandomSource& source) : time(1'000'000'000), random(source) {}
    VirtualPlatform(const VirtualPlatform&) = delete;
    VirtualPlatform& operator=(const VirtualPlatform&) = delete;

    VirtualTime time;  // a nanosecond counter, as on Linux
    NullSurface nullSurface;
    RecordingSound sound;
    NullSound silence;
    MemorySettings settings;
    SeededRandom seeded;
    RandomSource& random;
    VirtualBoxes boxes;

    Ports ports(ReelSurface& surface, SoundPlayer& player) {
        return Ports{time, time, time, time, surface, player, settings, random, boxes};
    }
    Ports ports(ReelSurface& surface) { return ports(surface, sound); }
    Ports ports() { return ports(nullSurface); }
};

}  // namespace marroway
