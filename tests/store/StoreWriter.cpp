// Helper for the store tests, writing through the real store.
//   marroway_store_writer <dir>                        adds to the meters and the games-played count
//                                                      until killed; prints "R" after the first round
//   marroway_store_writer <dir> add <n>                counts n games and adds 1 to CredIn n times, or
//                                                      until one is refused; prints "<games> <in>" written
//   marroway_store_writer <dir> get <app> <sec> <key>  prints the stored value, or exits 3 when absent
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "screens/GamesPlayed.h"
#include "screens/frmMeter.h"
#include "store/QtSettingsStore.h"

using namespace marroway;

namespace {
int refused(const char* what, const StoreError& error) {
    std::fprintf(stderr, "%s: %s\n", what, error.message().c_str());

    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    const bool get = argc == 6 && std::strcmp(argv[2], "get") == 0;
    const bool add = argc == 4 && std::strcmp(argv[2], "add") == 0;
    if (argc != 2 && !get && !add) {
        std::fprintf(stderr, "usage: %s <dir> [add <n> | get <app> <section> <key>]\n", argv[0]);
        return 64;
    }
    QtSettingsStore store(QString::fromLocal8Bit(argv[1]));
    if (get) {
        const auto value = store.read(argv[3], argv[4], argv[5]);
        if (!value) return refused("get", value.error());
        if (!*value) return 3;
        std::fwrite(value->value().data(), 1, value->value().size(), stdout);
        return 0;
    }
    frmMeter meters(store);
    if (add) {
        long games = 0, in = 0;
        // The counts first, then why the copy stopped.
        const auto stop = [&](const char* what, const StoreError& error) {
            std::printf("%ld %ld %s\n", games, in, error.message().c_str());
            return refused(what, error);
        };
        for (int i = std::atoi(argv[3]); i > 0; --i) {
            if (const auto counted = countGamePlayed(store); !counted)
                return stop("games played", counted.error());
            ++games;
            if (const auto added = meters.AddToCreditsIn(1); !added) return stop("meters", added.error());
            ++in;
        }
        std::printf("%ld %ld\n", games, in);
        return 0;
    }
    // Steps 1, 2, 3 and 5 tell the meters apart and show a torn or mixed-up value.
    bool announced = false;
    for (;;) {
        if (const auto counted = countGamePlayed(store); !counted)
            return refused("games played", counted.error());
        StoreResult<int32_t> added = meters.AddToCreditsIn(1);
        if (added) added = meters.AddToCreditsOut(2);
        if (added) added = meters.AddToCreditsPlayed(3);
        if (added) added = meters.AddToCreditsWon(5);
        if (!added) return refused("meters", added.error());
        if (!announced) announced = write(STDOUT_FILENO, "R", 1) == 1;
    }
}
