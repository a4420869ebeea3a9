#!/usr/bin/python3
"""Contrast of text against its ground in regions of a screenshot.

    contrast.py SCREENSHOT.ppm < regions

Each line of regions: NAME X Y WIDTH HEIGHT MINIMUM. The ground is a
region's most common colour, the text the pixel that stands out from it the
most; antialiased glyphs reach their full colour in their stems. Prints one
PASS or FAIL line a region and exits 1 when any falls below its minimum."""

import sys
from collections import Counter


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    assert fields[0] == b"P6" and fields[3] == b"255", "a binary 8-bit PPM"
    return int(fields[1]), int(fields[2]), data[at + 1:]


def luminance(rgb):
    def channel(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = rgb
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def ratio(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def main():
    width, _, pixels = read_ppm(sys.argv[1])
    failed = False
    for line in sys.stdin:
        if not line.strip():
            continue
        *words, x, y, w, h, minimum = line.split()
        name = " ".join(words)
        x, y, w, h, minimum = int(x), int(y), int(w), int(h), float(minimum)
        colours = Counter()
        for row in range(y, y + h):
            for col in range(x, x + w):
                at = 3 * (row * width + col)
                colours[tuple(pixels[at:at + 3])] += 1
        ground = colours.most_common(1)[0][0]
        best = max(ratio(ground, colour) for colour in colours)
        verdict = "PASS" if best >= minimum else "FAIL"
        failed |= best < minimum
        print(f"{verdict}: {name}: {best:.1f}:1 on #{bytes(ground).hex()} (at least {minimum}:1)")
    sys.exit(1 if failed else 0)


main()
