#!/usr/bin/python3
"""Seeds for fuzz_web_pictures: each of the program's pictures as the site
serves it (lossless WebP), taken for itself, drawn whole at 1x and at 2x;
the input's layout is fuzz_web_pictures.cpp's.

    web_picture_seeds.py WEBP_FOLDER SEED_FOLDER
"""

import os
import struct
import sys

from PIL import Image

# The bitmap pictures in the order of the picture table
# (model/PictureAssets.h), which the input's first byte counts in.
NAMES = ["BannerStripPicture", "SponsorBannerPicture", "Pattern1Notation", "Pattern2Notation", "Pattern3Notation",
         "Pattern4Notation", "SponsorPagePicture", "SplashPicture"]

source, seeds = sys.argv[1:3]
for index, name in enumerate(NAMES):
    path = os.path.join(source, name + ".webp")
    with Image.open(path) as picture:
        width, height = picture.size
    with open(path, "rb") as f:
        file = f.read()
    for scale in (1, 2):
        header = bytes([index]) + struct.pack("<8h", 0, 0, width, height, width * scale, height * scale, 0, 0)
        with open(os.path.join(seeds, f"{name}-{scale}x"), "wb") as out:
            out.write(header + file)
