// The file of every sound the game plays, in one table. The sound script
// (assets/sounds/make_sounds.py) makes exactly these files.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/Sound.h"

namespace marroway {

struct SoundFile {
    Sound sound;
    std::string_view file;
};

// In the order of the enum, so a sound's file is found by its number.
inline constexpr std::array<SoundFile, kSoundCount> kSoundFiles{{
    {Sound::Win, "Marroway-Win.wav"},
    {Sound::ReelStop, "Marroway-QuietClonk.wav"},
    {Sound::DoubleUpWin, "DU-Ding.wav"},
    {Sound::DoubleUpLose, "DU-Clonk.wav"},
    {Sound::SpinStart, "Marroway-SpinStart.wav"},
    {Sound::ButtonPress, "Marroway-Button.wav"},
    {Sound::FreeGamesAwarded, "Marroway-FreeGames.wav"},
    {Sound::FeatureEnded, "Marroway-FeatureEnd.wav"},
    {Sound::BigWin, "Marroway-BigWin.wav"},
    {Sound::HugeWin, "Marroway-HugeWin.wav"},
}};

constexpr bool soundFilesInOrder() {
    for (size_t i = 0; i < kSoundFiles.size(); ++i)
        if (static_cast<size_t>(kSoundFiles[i].sound) != i) return false;
    return true;
}
static_assert(soundFilesInOrder(), "kSoundFiles must list the sounds in the order of the enum");

constexpr std::string_view soundFile(Sound sound) {
    return kSoundFiles[static_cast<size_t>(sound)].file;
}

}  // namespace marroway
