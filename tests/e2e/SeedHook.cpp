// The hooks of the end-to-end test's build (see src/app/main.cpp).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

#include "ui/ports/SoundFiles.h"
#include "virtual/VirtualPlatform.h"

namespace marroway {

// Turns two environment variables into test hooks, a seeded random source and a sound log; an
// unset variable yields null or an empty function, an unusable one ends the process with status 2.
RandomSource* seedHookRandom() {
    const char* text = std::getenv("MARROWAY_SEED");
    if (!text) return nullptr;
    const std::string digits(text);
    char* end = nullptr;
    errno = 0;
    const unsigned long long seed = std::strtoull(digits.c_str(), &end, 10);
    // The digit check is needed because strtoull skips leading blanks and accepts a sign, wrapping
    // "-1" without an error; errno catches values too large.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || errno != 0 ||
        *end != '\0') {
        std::fprintf(stderr,
                     "MARROWAY_SEED must be a whole number from 0 to 18446744073709551615, not \"%.40s\"\n",
                     text);
        std::exit(2);
    }
    // Seeded on the first call only; later calls return the same object, its sequence continuing.
    static SeededRandom random(seed);
    return &random;
}

std::function<void(Sound)> soundHookLog() {
    const char* path = std::getenv("MARROWAY_SOUND_LOG");
    if (!path) return {};
    std::FILE* log = std::fopen(path, "a");
    if (!log) {
        std::fprintf(stderr, "MARROWAY_SOUND_LOG: \"%.200s\" cannot be opened for writing\n", path);
        std::exit(2);
    }
    // One line a cue: its file and the time on the monotonic clock, written at once.
    return [log](Sound sound) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const std::string_view file = soundFile(sound);
        // Zero padding keeps the fraction true: 5000000 ns prints as .005000.
        std::fprintf(log, "%.*s %lld.%06ld\n", static_cast<int>(file.size()), file.data(),
                     static_cast<long long>(now.tv_sec), now.tv_nsec / 1000);
        std::fflush(log);
    };
}

}  // namespace marroway
