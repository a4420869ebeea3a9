#!/usr/bin/python3
"""Small pictures that lead libwebp down paths the program's own pictures do
not take, each written as a BMP file and as lossless WebP the way the site's
build writes its pictures (platform/web/lossless_webp.py): tst_webp decodes
both and wants the same pixels.

    webp_fixtures.py OUTPUT_FOLDER

Debian's Pillow, run as /usr/bin/python3. The pictures come from the
formulas below and a generator of numbers of their own, so every build draws
the same ones.
"""

import os
import sys

from PIL import Image

folder = sys.argv[1]
os.makedirs(folder, exist_ok=True)


def numbers(seed):
    """The same numbers every run, whatever Python's own generator does."""
    while True:
        seed = (seed * 1103515245 + 12345) % 2**31
        yield seed >> 8


def palette(count, seed):
    draw = numbers(seed)
    return [(next(draw) % 256, next(draw) % 256, next(draw) % 256) for _ in range(count)]


def picture(name, width, height, colour):
    image = Image.new('RGB', (width, height))
    image.putdata([colour(x, y) for y in range(height) for x in range(width)])
    image.save(os.path.join(folder, name + '.bmp'))
    image.save(os.path.join(folder, name + '.webp'), 'WEBP', lossless=True, quality=100, method=6, exact=True)


noise = numbers(7)
# Every colour its own: no palette, and prediction throughout.
picture('noise', 16, 16, lambda x, y: (next(noise) % 256, next(noise) % 256, next(noise) % 256))
# Smooth: libwebp keeps recent colours in its colour cache.
picture('gradient', 17, 9, lambda x, y: (x * 255 // 16, y * 255 // 8, (x + y) * 7 % 256))
# Palettes of 3, 11 and 162 colours: four pixels to a word, two, and one
# (what Debian 12's libwebp chooses for these).
for count, width, height in ((3, 16, 8), (11, 32, 16)):
    colours = palette(count, count)
    picture('palette%d' % count, width, height, lambda x, y: colours[(x // 2 + y) % count])
colours = palette(200, 200)
picture('palette162', 20, 20, lambda x, y: colours[(x // 3 + y // 2 * 5 + x * y) % 200])
# Pictures one pixel across, where prediction runs along their edges only.
picture('pixel', 1, 1, lambda x, y: (200, 100, 50))
picture('column', 1, 7, lambda x, y: (y * 30, 255 - y * 30, 7))
picture('row', 9, 1, lambda x, y: (x * 25, 3, 255 - x * 25))
# A tile repeated: copies of earlier pixels, near and far.
tile = palette(64, 5) * 2
picture('tiles', 64, 16, lambda x, y: tile[(x % 8) + (y % 4) * 8 + (x // 32) * 3])
