#!/usr/bin/env python3
"""Makes the sounds of Marroway.

    python3 make_sounds.py OUTPUT_DIR
    python3 make_sounds.py --list

Writes 16-bit PCM mono WAV files at 44100 Hz into OUTPUT_DIR (created if
missing), or names them, one a line, without making them (the build takes
its list of sounds from here):

    Marroway-Win.wav         a game has won: a rising bell arpeggio and chord
    Marroway-QuietClonk.wav  a reel stops: a short, soft, low clonk
    DU-Ding.wav              a double-up guess won: one clear bell
    DU-Clonk.wav             a double-up guess lost: a dull falling clonk-buzz
    Marroway-SpinStart.wav   the reels start: a soft latch and a rising whirr
    Marroway-Button.wav      a button took a click: a short soft tick
    Marroway-FreeGames.wav   free games awarded: a bright rising fanfare of bells
    Marroway-FeatureEnd.wav  the free games are over: a settling cadence
    Marroway-BigWin.wav      a win of 20 times the bet: a brass fanfare
    Marroway-HugeWin.wav     a win of 100 times the bet: a longer fanfare with
                             a cascade of bells

The cues that play together at the end of a game (the win, a big win, the
free games) share the key of C major, and the fanfares enter after the win's
arpeggio, so that together they neither clash nor clip.

Only the Python standard library is used. The noise comes from a generator
with a fixed seed, so every run writes the same bytes.
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 44100
TAU = 2.0 * math.pi

# The largest sample any sound may reach: -1 dBFS.
CEILING = 29000


def db_to_amplitude(db):
    """Sample value for a peak of `db` dBFS."""
    return 32767.0 * 10.0 ** (db / 20.0)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def bell(out, start, freq, gain, decay, partials):
    """Adds a struck bell to `out` from `start` seconds on.

    `partials` lists (frequency ratio, relative gain, decay factor); a higher
    partial dies away faster, which is what makes a bell sound struck. Each
    partial rises over 1.5 ms so the strike does not click.
    """
    first = int(round(start * RATE))
    attack = int(0.0015 * RATE)
    nyquist = RATE / 2.0
    for ratio, rel, decay_factor in partials:
        f = freq * ratio
        if f > 0.8 * nyquist:
            continue
        step = TAU * f / RATE
        # Exponential decay computed as a running product: fast and exact enough.
        fall = math.exp(-1.0 / (decay * decay_factor * RATE))
        env = gain * rel
        for n in range(len(out) - first):
            if env < 1e-5:
                break
            rise = n / attack if n < attack else 1.0
            out[first + n] += env * rise * math.sin(step * n)
            env *= fall


# A bright, glockenspiel-like bell: the fundamental, a soft octave and the
# inharmonic partials of a struck metal bar.
CHIME = [
    (1.0, 1.0, 1.0),
    (2.0, 0.22, 0.6),
    (2.76, 0.40, 0.45),
    (5.40, 0.16, 0.25),
    (8.93, 0.06, 0.15),
]


def fade(samples, fade_in, fade_out):
    """Raised-cosine fade-in and fade-out, in seconds, so no sound clicks."""
    n_in = max(1, int(fade_in * RATE))
    n_out = max(1, int(fade_out * RATE))
    total = len(samples)
    for i in range(min(n_in, total)):
        samples[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(min(n_out, total)):
        samples[total - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    return samples


def lowpass(samples, cutoff):
    """One-pole low-pass filter; softens noise and buzz."""
    a = math.exp(-TAU * cutoff / RATE)
    y = 0.0
    out = []
    for x in samples:
        y = (1.0 - a) * x + a * y
        out.append(y)
    return out


def normalise(samples, peak_db):
    """Scales the sound so its loudest sample sits at `peak_db` dBFS."""
    peak = max(abs(s) for s in samples)
    target = min(db_to_amplitude(peak_db), CEILING)
    scale = target / peak if peak > 0 else 0.0
    return [s * scale for s in samples]


def win():
    """A rising C-major arpeggio of bells, then a ringing chord with a
    slot-machine shimmer: about one second."""
    out = silence(1.05)
    c6, e6, g6, c7, e7 = 1046.50, 1318.51, 1567.98, 2093.00, 2637.02
    for i, f in enumerate((c6, e6, g6, c7)):
        bell(out, 0.075 * i, f, 0.8, 0.16, CHIME)
    chord_at = 0.32
    for f, g in ((e6, 0.45), (g6, 0.45), (c7, 0.55), (e7, 0.5)):
        bell(out, chord_at, f, g, 0.30, CHIME)
    # A quick tremolo on the chord: the shimmer of a paying machine.
    start = int(chord_at * RATE)
    for n in range(start, len(out)):
        t = (n - start) / RATE
        out[n] *= 1.0 - 0.25 * (1.0 - math.cos(TAU * 11.0 * t)) * 0.5
    out = normalise(out, -4.0)
    return fade(out, 0.003, 0.06)


def ding():
    """One clear bell, about half a second."""
    out = silence(0.55)
    bell(out, 0.0, 1760.0, 1.0, 0.17,
         [(1.0, 1.0, 1.0), (2.0, 0.18, 0.5), (2.76, 0.22, 0.4), (5.40, 0.06, 0.2)])
    out = normalise(out, -4.0)
    return fade(out, 0.002, 0.05)


def clonk_body(length, f_start, f_end, thud_decay, knock_freq, knock_gain, click_gain, rng):
    """A mechanical clonk: a falling low thud, a short wooden knock and a
    softened click of noise at the strike."""
    count = int(round(length * RATE))
    out = [0.0] * count
    phase = 0.0
    knock_step = TAU * knock_freq / RATE
    attack = 0.0015 * RATE
    noise = lowpass([rng.uniform(-1.0, 1.0) for _ in range(count)], 1800.0)
    for n in range(count):
        t = n / RATE
        f = f_end + (f_start - f_end) * math.exp(-t / 0.03)
        phase += TAU * f / RATE
        rise = n / attack if n < attack else 1.0
        thud = math.sin(phase) * math.exp(-t / thud_decay)
        knock = knock_gain * math.sin(knock_step * n) * math.exp(-t / 0.012)
        click = click_gain * noise[n] * math.exp(-t / 0.004)
        out[n] = rise * (thud + knock + click)
    return out


def quiet_clonk():
    """The reel stop: short, soft and low, so five in a row do not tire."""
    rng = random.Random(1907)
    out = clonk_body(0.11, 150.0, 85.0, 0.03, 380.0, 0.3, 0.8, rng)
    out = lowpass(out, 2500.0)
    out = normalise(out, -12.0)
    return fade(out, 0.001, 0.02)


def lost_clonk():
    """A lost guess: a dull clonk that sinks into a low, falling buzz."""
    rng = random.Random(2024)
    length = 0.40
    out = clonk_body(length, 130.0, 70.0, 0.05, 300.0, 0.35, 0.6, rng)
    # The buzz: a band-limited sawtooth pair, slightly apart so they beat,
    # falling from G3 to G2.
    phase_a = phase_b = 0.0
    harmonics = [(k, 1.0 / k ** 1.4) for k in range(1, 9)]
    norm = 1.0 / sum(g for _, g in harmonics)
    for n in range(len(out)):
        t = n / RATE
        f = 196.0 * 2.0 ** (-t / length)
        phase_a += TAU * f / RATE
        phase_b += TAU * f * 1.012 / RATE
        env = min(1.0, t / 0.02) * math.exp(-t / 0.22)
        saw = sum(g * (math.sin(k * phase_a) + math.sin(k * phase_b)) for k, g in harmonics)
        out[n] += 0.45 * env * saw * norm
    out = lowpass(out, 1400.0)
    out = normalise(out, -6.0)
    return fade(out, 0.001, 0.06)


def brass(out, start, freq, length, gain):
    """Adds a brass-like note: a sawtooth-like stack of harmonics whose top
    opens up at the attack and settles, with a slow vibrato once it sounds."""
    first = int(round(start * RATE))
    count = min(int(round(length * RATE)), len(out) - first)
    nyquist = RATE / 2.0
    harmonics = [k for k in range(1, 13) if freq * k < 0.7 * nyquist]
    phase = 0.0
    attack, release = 0.025, 0.09
    for n in range(count):
        t = n / RATE
        if t < attack:
            env = t / attack
        elif t > length - release:
            env = max(0.0, (length - t) / release)
        else:
            env = 1.0 - 0.25 * (t - attack) / max(length, 0.3)
        # The brightness: the top harmonics bloom at the attack.
        bright = 0.55 + 0.45 * math.exp(-t / 0.08)
        vibrato = 1.0 + (0.004 * math.sin(TAU * 5.5 * t) if t > 0.15 else 0.0)
        phase += TAU * freq * vibrato / RATE
        v = 0.0
        for k in harmonics:
            v += (bright ** (k - 1)) / k * math.sin(k * phase)
        out[first + n] += gain * env * v


def spin_start():
    """The reels start: a soft latch and a short whirr that rises, quiet
    enough to hear before every game."""
    rng = random.Random(77)
    length = 0.26
    count = int(round(length * RATE))
    out = [0.0] * count
    # The whirr: noise through a resonance that sweeps up from 300 to 1500 Hz.
    y1 = y2 = 0.0
    for n in range(count):
        t = n / RATE
        f = 300.0 * (5.0 ** (t / length))
        r = 0.985
        c = 2.0 * r * math.cos(TAU * f / RATE)
        x = rng.uniform(-1.0, 1.0)
        y = x * (1.0 - r) + c * y1 - r * r * y2
        y2, y1 = y1, y
        env = min(1.0, t / 0.06) * math.exp(-t / 0.11)
        out[n] = 6.0 * y * env
    # The latch at the start: a short low knock.
    for n in range(int(0.03 * RATE)):
        t = n / RATE
        out[n] += 0.8 * math.sin(TAU * 190.0 * t) * math.exp(-t / 0.008)
    out = lowpass(out, 3000.0)
    out = normalise(out, -9.0)
    return fade(out, 0.001, 0.05)


def button():
    """A button took a click: a short, soft wooden tick."""
    out = silence(0.05)
    for n in range(len(out)):
        t = n / RATE
        out[n] = (math.sin(TAU * 1250.0 * t) * 0.6 + math.sin(TAU * 2630.0 * t) * 0.25) * math.exp(-t / 0.007)
    out = normalise(out, -14.0)
    return fade(out, 0.0008, 0.01)


def free_games():
    """Free games awarded: after a short breath (the win chime plays at the
    same moment), a rising run of bells to a ringing trill."""
    out = silence(1.75)
    g5, c6, e6, g6, c7, e7, g7 = 783.99, 1046.50, 1318.51, 1567.98, 2093.00, 2637.02, 3135.96
    delay = 0.30
    for i, f in enumerate((g5, c6, e6, g6, c7, e7)):
        bell(out, delay + 0.065 * i, f, 0.7, 0.18, CHIME)
    # The trill: G7 and E7 in turn, fading.
    trill_at = delay + 0.065 * 6
    for i in range(12):
        f = g7 if i % 2 == 0 else e7
        bell(out, trill_at + 0.055 * i, f, 0.45 * (0.93 ** i), 0.09, CHIME)
    bell(out, trill_at, c6, 0.35, 0.5, CHIME)
    out = normalise(out, -5.5)
    return fade(out, 0.003, 0.08)


def feature_end():
    """The free games are over: a gentle falling cadence that comes home,
    G - E - D, then a soft C chord."""
    out = silence(1.35)
    g6, e6, d6, c6, e5, g5 = 1567.98, 1318.51, 1174.66, 1046.50, 659.26, 783.99
    for i, f in enumerate((g6, e6, d6)):
        bell(out, 0.11 * i, f, 0.6, 0.2, CHIME)
    for f, g in ((c6, 0.55), (g5, 0.4), (e5, 0.4)):
        bell(out, 0.36, f, g, 0.42, CHIME)
    out = normalise(out, -7.5)
    return fade(out, 0.003, 0.1)


def big_win():
    """A win of 20 times the bet: after the win's arpeggio, a brass call
    "da-da-da-daaa" on G and C, with a bell on the last note."""
    out = silence(2.0)
    start = 0.34
    g4, c5, e5, g5 = 392.00, 523.25, 659.26, 783.99
    notes = [(0.0, 0.13, g4), (0.16, 0.13, g4), (0.32, 0.13, g4), (0.48, 1.05, c5)]
    for at, length, f in notes:
        brass(out, start + at, f, length, 0.5)
    # The chord under the long note.
    brass(out, start + 0.48, e5, 1.05, 0.3)
    brass(out, start + 0.48, g5, 1.05, 0.25)
    bell(out, start + 0.48, 2093.0, 0.5, 0.35, CHIME)
    out = lowpass(out, 5000.0)
    out = normalise(out, -7.0)
    return fade(out, 0.003, 0.12)


def huge_win():
    """A win of 100 times the bet: a longer brass call rising through the
    chord, under a cascade of bells, ending on a held C major chord."""
    out = silence(3.2)
    start = 0.34
    c5, e5, g5, c6 = 523.25, 659.26, 783.99, 1046.50
    notes = [(0.0, 0.12, c5), (0.14, 0.12, e5), (0.28, 0.12, g5), (0.42, 0.3, c6),
             (0.76, 0.12, g5), (0.9, 1.6, c6)]
    for at, length, f in notes:
        brass(out, start + at, f, length, 0.42)
    for f, g in ((g5, 0.25), (e5, 0.25), (c5, 0.3)):
        brass(out, start + 0.9, f, 1.6, g)
    # The cascade: bells falling through two octaves of the chord, twice.
    chord = [4186.01, 3135.96, 2637.02, 2093.00, 1567.98, 1318.51, 1046.50]
    for round_ in range(2):
        for i, f in enumerate(chord):
            bell(out, start + 0.9 + 0.35 * round_ + 0.05 * i, f, 0.35, 0.22, CHIME)
    out = lowpass(out, 6000.0)
    out = normalise(out, -6.0)
    return fade(out, 0.003, 0.25)


def write_wav(path, samples):
    """Writes 16-bit mono PCM, through a temporary file so a failed run
    never leaves a half-written sound behind."""
    ints = [max(-CEILING, min(CEILING, int(round(s)))) for s in samples]
    data = struct.pack("<%dh" % len(ints), *ints)
    temp = path + ".tmp"
    with wave.open(temp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)
    os.replace(temp, path)


SOUNDS = [
    ("Marroway-Win.wav", win),
    ("Marroway-QuietClonk.wav", quiet_clonk),
    ("DU-Ding.wav", ding),
    ("DU-Clonk.wav", lost_clonk),
    ("Marroway-SpinStart.wav", spin_start),
    ("Marroway-Button.wav", button),
    ("Marroway-FreeGames.wav", free_games),
    ("Marroway-FeatureEnd.wav", feature_end),
    ("Marroway-BigWin.wav", big_win),
    ("Marroway-HugeWin.wav", huge_win),
]


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: %s OUTPUT_DIR | --list\n" % os.path.basename(argv[0]))
        return 2
    if argv[1] == "--list":
        for name, _ in SOUNDS:
            print(name)
        return 0
    folder = argv[1]
    if os.path.exists(folder) and not os.path.isdir(folder):
        sys.stderr.write("make_sounds: %s exists and is not a folder\n" % folder)
        return 1
    try:
        os.makedirs(folder, exist_ok=True)
        for name, make in SOUNDS:
            write_wav(os.path.join(folder, name), make())
    except OSError as err:
        sys.stderr.write("make_sounds: cannot write the sounds into %s: %s\n" % (folder, err))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
