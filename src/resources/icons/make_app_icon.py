#!/usr/bin/env python3
"""Draws tavik.ico, the program's own icon: a blue rounded square with a
white "T" whose bar is a slider, at 16, 24, 32, 48 (32-bit) and 256 (PNG)
pixels, each drawn at its own size (edges smoothed by 4 x 4 samples).

Only the standard library is used, and the output is byte-for-byte the same on
every run:  python3 make_app_icon.py  (writes next to this script).
"""
import os

from make_icons import HERE, dib32, ico, png_rgba

SAMPLES = 4
TOP, BOTTOM = (64, 140, 235), (22, 78, 160)  # the square's gradient, top to bottom
KNOB = (120, 220, 120)                        # the slider's knob


def inside_rounded_square(x, y):
    """x, y in 0..1; the square fills the icon less a small margin."""
    m, r = 0.04, 0.22
    if not (m <= x <= 1 - m and m <= y <= 1 - m):
        return False
    cx = min(max(x, m + r), 1 - m - r)
    cy = min(max(y, m + r), 1 - m - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_t(x, y):
    bar = 0.22 <= x <= 0.78 and 0.24 <= y <= 0.38
    stem = 0.43 <= x <= 0.57 and 0.24 <= y <= 0.80
    return bar or stem


def in_knob(x, y):
    return (x - 0.66) ** 2 + (y - 0.31) ** 2 <= 0.095 ** 2


def pixel(px, py, size):
    cover = t = knob = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = (px + (sx + 0.5) / SAMPLES) / size
            y = (py + (sy + 0.5) / SAMPLES) / size
            if inside_rounded_square(x, y):
                cover += 1
                if in_knob(x, y):
                    knob += 1
                elif in_t(x, y):
                    t += 1
    n = SAMPLES * SAMPLES
    if cover == 0:
        return (0, 0, 0, 0)
    f = py / max(1, size - 1)
    base = tuple(round(a + (b - a) * f) for a, b in zip(TOP, BOTTOM))
    rest = cover - t - knob
    rgb = tuple(round((base[i] * rest + 255 * t + KNOB[i] * knob) / cover) for i in range(3))
    return (*rgb, round(255 * cover / n))


def draw(size):
    return [[pixel(x, y, size) for x in range(size)] for y in range(size)]


def main():
    images = [(256, 256, 32, png_rgba(256, 256, draw(256)))]
    images += [(s, s, 32, dib32(s, s, draw(s))) for s in (48, 32, 24, 16)]
    data = ico(images)
    with open(os.path.join(HERE, "tavik.ico"), "wb") as f:
        f.write(data)
    print("tavik.ico", len(data))


if __name__ == "__main__":
    main()
