// The four persistent meters (credits in, out, played and won) under
// "Marroway" / "meters" in the settings store.
//
// The four are kept together: a file without any of them is a first start at
// 0, but a meter missing while another is there was lost, and reads as
// damage, never as 0, so that the books never go on from a wrong total.
//
// A meter is never reset or wrapped behind the player's back, and never
// negative: a stored negative total is a damaged value. An operation is
// refused (the store keeps what it held, the result says why) when the stored
// value is not a whole number or too large, when the sum would leave the
// 32-bit range, or when the store cannot read or write the value. The first
// operation of an object rewrites every meter in plain form ("0" on a first
// start) but leaves a value that is not a whole number untouched; if
// that rewrite cannot be stored, the operation is refused and the rewrite is
// tried again by the next one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Ports.h"

namespace marroway {

// The meters screen: the four meters, the games played, and whether the
// meters account for the credits the player holds. The pending win reaches
// the Credits Won meter when it is collected (at the next game or a
// take-out) and the stake of a game in flight is in Credits Played already,
// so in - out - played + won equals the balance; the balance, the pending win
// and the stake in play together are what the player has in the game.
struct MeterReport {
    std::array<int32_t, 4> meters{};  // CredIn, CredOut, CredPlayed, CredWon
    int32_t gamesPlayed = 0;
    int32_t credits = 0;      // the balance ("Credits"); 0 in "Percent", where no money moves
    int32_t pendingWin = 0;   // not yet collected into the balance and the Won meter
    int32_t stakeInPlay = 0;  // the stake of a game in flight
    std::string problem;      // why a figure could not be read; empty when all read

    int64_t accounted() const { return int64_t{meters[0]} - meters[1] - meters[2] + meters[3]; }
    bool agrees() const { return problem.empty() && accounted() == credits; }
};

class frmMeter {
  public:
    static constexpr std::string_view kApp = "Marroway";
    static constexpr std::string_view kSection = "meters";
    // In the order of the first-use rewrite.
    static constexpr std::array<std::string_view, 4> kKeys{"CredIn", "CredOut", "CredPlayed", "CredWon"};

    explicit frmMeter(SettingsStore& store) : store_(store) {}

    // Each adds the amount to its meter and answers the new total.
    StoreResult<int32_t> AddToCreditsIn(int32_t amount) { return add("CredIn", amount); }
    StoreResult<int32_t> AddToCreditsOut(int32_t amount) { return add("CredOut", amount); }
    StoreResult<int32_t> AddToCreditsPlayed(int32_t amount) { return add("CredPlayed", amount); }
    StoreResult<int32_t> AddToCreditsWon(int32_t amount) { return add("CredWon", amount); }

    // Adds the amounts (CredIn, CredOut, CredPlayed, CredWon) to the meters
    // and writes the keys that `also` makes from the same file, all in one
    // store update: on disk the meters and those keys change together or not
    // at all. Refused, with nothing written, when a meter is no whole number,
    // is negative or would leave the 32-bit range, when `also` refuses, or when
    // the store does not write. Every meter is written in plain form; when
    // all amounts are 0, one that does not read is left as it is.
    using Amounts = std::array<int32_t, 4>;
    StoreResult<Amounts> commit(const Amounts& amounts, const SettingsStore::ChangeMany& also);

    // The meter's total; a negative total is a damaged value, and so is a
    // meter missing while another is stored. A store without any meter
    // (a first start) holds 0 in each.
    StoreResult<int32_t> value(std::string_view key) const;
    // All four, in the order of kKeys, or why one does not read.
    StoreResult<Amounts> totals() const;
    // Whether any meter is in the store (none on a first start).
    bool stored() const { return othersStored({}); }
    // True when the meter holds a whole number and adding amount would leave
    // the 32-bit range; lets a caller refuse before it changes anything.
    bool wouldOverflow(std::string_view key, int64_t amount) const;

  private:
    StoreResult<int32_t> add(std::string_view key, int32_t amount);
    StoreResult<> normalise();
    // Whether a meter other than `key` is stored (any meter, for an empty key).
    bool othersStored(std::string_view key) const;

    SettingsStore& store_;
    bool normalised_ = false;
};

}  // namespace marroway
