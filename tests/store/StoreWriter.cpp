// Helper for the store tests, writing through the real store.
//   marroway_store_writer <dir>                        adds to the meters and the games-played count
//                                                      until killed; prints "R" after the first round
//   marroway_store_writer <dir> get <app> <sec> <key>  prints the stored value, or exits 3 when absent
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "screens/GamesPlayed.h"
#include "screens/frmMeter.h"
#include "store/QtSettingsStore.h"

using namespace marroway;

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 6 && std::strcmp(argv[2], "get") == 0)) {
        std::fprintf(stderr, "usage: %s <dir> [get <app> <section> <key>]\n", argv[0]);
        return 64;
    }
    QtSettingsStore store(QString::fromLocal8Bit(argv[1]));
    if (argc == 6) {
        const auto value = store.read(argv[3], argv[4], argv[5]);
        if (!value) return 3;
        std::fwrite(value->data(), 1, value->size(), stdout);
        return 0;
    }
    // Steps 1, 2, 3 and 5 tell the meters apart and show a torn or mixed-up value.
    frmMeter meters(store);
    bool announced = false;
    for (;;) {
        std::string why;
        if (!countGamePlayed(store, &why)) {
            std::fprintf(stderr, "games played: %s\n", why.c_str());
            return 2;
        }
        if (!meters.AddToCreditsIn(1) || !meters.AddToCreditsOut(2) || !meters.AddToCreditsPlayed(3) ||
            !meters.AddToCreditsWon(5)) {
            std::fprintf(stderr, "meters: %s\n", meters.lastError().c_str());
            return 2;
        }
        if (!announced) announced = write(STDOUT_FILENO, "R", 1) == 1;
    }
}
