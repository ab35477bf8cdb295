// The game's exact figures for the strips in play, as the par analysis
// (marroway-par) computes them by playing every screen: the statistics screen
// sets what a player saw beside them. A test in tests/par computes them again
// and must find these numbers, so they cannot drift from the game.
#pragma once

#include <array>
#include <cstdint>

#include "math/WinBands.h"

namespace marroway::Exact {

// The return per credit staked, free games included: the same at every
// number of lines and every bet (each line returns the same, and scatters pay
// on the total bet).
constexpr double kReturn = 0.92262319929260228;
// The spread of a paid game at 9 lines with every free game it awards, in
// multiples of its total bet ("sd_total_bet_9lines_game").
constexpr double kGameSpread9 = 6.1547935946779138;

// Of every screen (213,840,000: every stop of every reel under each stop
// pattern), how many a paid game wins in each band of its total bet, scatter
// pay included, at 1, 3, 5, 7 and 9 lines.
constexpr uint64_t kScreens = 213'840'000;
constexpr std::array<std::array<uint64_t, kWinBands>, 5> kBandScreens{{
    {189199140, 0, 0, 19736358, 2130472, 1425510, 771830, 390138, 174306, 12246},
    {171785538, 9434052, 9310026, 17479386, 3597822, 1579404, 353640, 260766, 26460, 12906},
    {158757102, 23368158, 4402218, 21345896, 3026596, 1931452, 914450, 31440, 62658, 30},
    {155541996, 21622194, 10935280, 19823354, 4300376, 814798, 708430, 42680, 50850, 42},
    {142962258, 34616270, 9524832, 20035158, 4885408, 984644, 719602, 70582, 41192, 54},
}};

}  // namespace marroway::Exact
