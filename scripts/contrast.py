#!/usr/bin/env python3
"""WCAG 2 contrast ratio of text colours against their backgrounds.

usage: contrast.py TEXT:BACKGROUND [TEXT:BACKGROUND ...]   colours as RRGGBB, e.g. ff80ff:808000
"""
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


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__.strip())
    for pair in sys.argv[1:]:
        try:
            text, background = pair.split(":")
            print(f"{text} on {background}: {contrast(text, background):.2f}:1")
        except ValueError:
            sys.exit(f"contrast.py: '{pair}' is not TEXT:BACKGROUND in RRGGBB")
