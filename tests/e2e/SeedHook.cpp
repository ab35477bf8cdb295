// The seed hook of the end-to-end test's build (see src/app/main.cpp).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/virtual/VirtualPlatform.h"

namespace marroway {

RandomSource* seedHookRandom() {
    const char* text = std::getenv("MARROWAY_SEED");
    if (!text) return nullptr;
    const std::string digits(text);
    char* end = nullptr;
    errno = 0;
    const unsigned long long seed = std::strtoull(digits.c_str(), &end, 10);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || errno != 0 ||
        *end != '\0') {
        std::fprintf(stderr,
                     "MARROWAY_SEED must be a whole number from 0 to 18446744073709551615, not \"%.40s\"\n",
                     text);
        std::exit(2);
    }
    static SeededRandom random(seed);
    return &random;
}

}  // namespace marroway
