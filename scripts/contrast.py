#!/usr/bin/env python3
"""WCAG 2 contrast ratio of text colours against their backgrounds.

usage: contrast.py TEXT:BACKGROUND [TEXT:BACKGROUND ...]   colours as RRGGBB, e.g. ff80ff:808000
       contrast.py --png SHOT.png X,Y,W,H [X,Y,W,H ...]

With --png, each box of the picture (in its pixels, around one text) is read
with ImageMagick's `convert`; the most common colour is taken as the
background and the colour of the most pixels that differ clearly from it as
the text (the antialiased edges between the two are left out).
"""
import re
import subprocess
import sys


def luminance(hex_colour):
    def channel(v):
        c = v / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = (int(hex_colour.lstrip("#")[i:i + 2], 16) for i in (0, 2, 4))
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def histogram(png, box):
    """The colours of a box of the picture, most common first, as (count, RRGGBB)."""
    try:
        x, y, w, h = (int(v) for v in box.split(","))
    except ValueError:
        sys.exit(f"contrast.py: '{box}' is not a box X,Y,W,H in whole pixels")
    try:
        out = subprocess.run(
            ["convert", png, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-alpha", "off", "-depth", "8",
             "-format", "%c", "histogram:info:-"],
            capture_output=True, text=True, check=True).stdout
    except FileNotFoundError:
        sys.exit("contrast.py: --png needs ImageMagick's convert")
    except subprocess.CalledProcessError as e:
        sys.exit(f"contrast.py: convert could not read {png}: {e.stderr.strip()}")
    colours = []
    for line in out.splitlines():
        m = re.match(r"\s*(\d+):.*#([0-9A-Fa-f]{6})", line)
        if m:
            colours.append((int(m.group(1)), m.group(2).lower()))
    if not colours:
        sys.exit(f"contrast.py: the box {box} holds no pixels of {png}")
    return sorted(colours, reverse=True)


def measure_png(png, box):
    colours = histogram(png, box)
    background = colours[0][1]
    # The text: the most common colour that stands clearly apart from the background.
    apart = [c for c in colours[1:] if contrast(c[1], background) >= 1.5]
    if not apart:
        return f"{png} {box}: one colour only ({background})"
    text = apart[0][1]
    return f"{png} {box}: {text} on {background}: {contrast(text, background):.2f}:1"


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__.strip())
    if sys.argv[1] == "--png":
        if len(sys.argv) < 4:
            sys.exit(__doc__.strip())
        for box in sys.argv[3:]:
            print(measure_png(sys.argv[2], box))
        sys.exit(0)
    for pair in sys.argv[1:]:
        try:
            text, background = pair.split(":")
            print(f"{text} on {background}: {contrast(text, background):.2f}:1")
        except ValueError:
            sys.exit(f"contrast.py: '{pair}' is not TEXT:BACKGROUND in RRGGBB")
