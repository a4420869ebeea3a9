#!/usr/bin/python3
"""Writes a picture as the browser's site serves it: lossless WebP, which is
about 40% of the BMP's bytes (the splash: 141 KB against 350 KB), and which
the core decodes itself (model/WebP.h), so the program has every pixel exact
whatever the browser does to a canvas's pixels when they are read back.

    lossless_webp.py IN.bmp OUT.webp

Debian's Pillow and its libwebp, run as /usr/bin/python3 (another python3
may come first in PATH): the strongest lossless effort (method 6), every
pixel kept as it is (exact), and RGB alone, as the pictures are opaque. The
same picture gives the same bytes, a plain RIFF file of one VP8L chunk.
"""

import sys

from PIL import Image

source, target = sys.argv[1:3]
Image.open(source).convert('RGB').save(target, 'WEBP', lossless=True, quality=100, method=6, exact=True)
