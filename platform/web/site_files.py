#!/usr/bin/python3
"""Writes the table of the site's files that the program reads at run time
(platform/web/SiteFiles.h): each file's path, length and SHA-256 digest,
taken from the files as the build made them.

    site_files.py OUTPUT.cpp SITE_FOLDER PATH...
"""

import hashlib
import os
import sys

output, site, paths = sys.argv[1], sys.argv[2], sys.argv[3:]
rows = []
for path in paths:
    with open(os.path.join(site, path), "rb") as f:
        data = f.read()
    digest = ", ".join(f"0x{b:02x}" for b in hashlib.sha256(data).digest())
    rows.append(f'    SiteFile{{"{path}", {len(data)}, {{{digest}}}}},')
text = """// Written by platform/web/site_files.py from the site's files: do not edit.

#include "platform/web/SiteFiles.h"

#include <array>

namespace korvello::web {

namespace {

const std::array kFiles{
%s
};

} // namespace

std::span<const SiteFile> siteFiles() { return kFiles; }

} // namespace korvello::web
""" % "\n".join(rows)
# Written only when it changes, so that the program is not built again for
# nothing.
try:
    with open(output) as f:
        if f.read() == text:
            sys.exit(0)
except OSError:
    pass
with open(output, "w") as f:
    f.write(text)
