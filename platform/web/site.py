#!/usr/bin/python3
"""Finishes the browser's site once every other file of it is built: writes
the page (index.html), its stylesheet, the launch and the offline worker
with the digests of the files each of them reads, the headers a host should
send (_headers), and beside every file that compresses a Brotli and a gzip
copy for servers that serve them. The same files give the same bytes.

    site.py SOURCE_FOLDER SITE_FOLDER
"""

import base64
import gzip
import hashlib
import json
import os
import sys

import brotli
from PIL import Image

source, site = sys.argv[1:3]

# The headers a host should send with every file (README.md, "Browser").
# Every name is revalidated: a new build must never mix with an old one.
HEADERS = """/*
  Content-Security-Policy: default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; \
img-src 'self' blob: data:; font-src 'self'; object-src 'none'; base-uri 'none'; frame-ancestors 'none'
  X-Content-Type-Options: nosniff
  Referrer-Policy: no-referrer
  Cache-Control: no-cache
"""
# What compresses: text and code; pictures, fonts and icons are compressed
# already.
COMPRESSED = (".html", ".css", ".js", ".wasm", ".webmanifest", ".txt")
# The picture the launch draws first.
SPLASH = "pictures/SplashPicture.webp"


def read(path):
    with open(os.path.join(site, path), "rb") as f:
        return f.read()


def write(path, data):
    with open(os.path.join(site, path), "wb") as f:
        f.write(data)


def integrity(data):
    return "sha384-" + base64.b64encode(hashlib.sha384(data).digest()).decode()


def template(name):
    with open(os.path.join(source, name), encoding="utf-8") as f:
        return f.read()


def bare_lines(script):
    """A script without its comment lines and blank lines, which are half of
    the launch's bytes, on the way to the first draw. Only whole lines that
    are a // comment go: no string of these scripts holds one."""
    return "".join(line for line in script.splitlines(keepends=True)
                   if line.strip() and not line.lstrip().startswith("//"))


def site_files():
    found = []
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if path != "_headers" and not path.endswith((".br", ".gz")):
                found.append(path)
    return sorted(found)


write("korvello.css", template("korvello.css").encode())

wasm = read("korvello.wasm")
splash = read(SPLASH)
with Image.open(os.path.join(site, SPLASH)) as picture:
    splash_size = picture.size
launch_build = {
    "wasm": {"length": len(wasm), "sha256": hashlib.sha256(wasm).hexdigest()},
    "js": {"integrity": integrity(read("korvello.js"))},
    "splash": {"path": SPLASH, "length": len(splash), "width": splash_size[0], "height": splash_size[1]},
}
# The reading of files goes with the launch, one script less on the way to
# the first draw, and after it: the launch's first step, the splash's
# decoding, waits for nothing before it.
launch = bare_lines(template("launch.js").replace("/*@build@*/null", json.dumps(launch_build, sort_keys=True)) +
                   template("files.js"))
write("launch.js", launch.encode())

page = template("index.html")
for name in ("korvello.css", "launch.js"):
    page = page.replace(f"@{name}@", integrity(read(name)))
write("index.html", page.encode())

files = [[path, integrity(read(path))] for path in site_files() if path != "sw.js"]
version = hashlib.sha256(json.dumps(files).encode()).hexdigest()[:16]
worker = template("sw.js").replace("/*@build@*/null", json.dumps({"version": version, "files": files}))
write("sw.js", worker.encode())
write("_headers", HEADERS.encode())

for path in site_files():
    if path.endswith(COMPRESSED):
        data = read(path)
        write(path + ".br", brotli.compress(data, quality=11))
        write(path + ".gz", gzip.compress(data, compresslevel=9, mtime=0))
