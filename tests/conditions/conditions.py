"""The conditions every test runs in, for the tests that start their programs
from Python (the browser's): the fonts of faces.txt alone, through the
configuration of fonts.conf.in, and the locale, time zone and screen of
environment.txt, as Conditions.cmake gives them to every ctest test.

    env = environment(folder)   # os.environ in the tests' conditions;
                                # the fonts made in folder, an empty one
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def entries(name):
    """The lines of one of this folder's lists, without comments."""
    with open(os.path.join(HERE, name)) as listing:
        return [line.strip() for line in listing if line.strip() and not line.startswith("#")]


def make_fonts(folder):
    """The faces linked into folder/faces and the configuration that names
    them, with its cache, as folder/fonts.conf; that file's path. A missing
    face fails the checks that draw in it, named here."""
    os.mkdir(os.path.join(folder, "faces"))
    for entry in entries("faces.txt"):
        package, face = entry.split()
        if not os.path.exists(face):
            print(f"conditions: the tests draw in {face}, which is missing: install the Debian package {package}",
                  file=sys.stderr)
        os.symlink(face, os.path.join(folder, "faces", os.path.basename(face)))
    with open(os.path.join(HERE, "fonts.conf.in")) as template:
        config = template.read().replace("@KORVELLO_TEST_FONTS@", folder)
    path = os.path.join(folder, "fonts.conf")
    with open(path, "w") as out:
        out.write(config)
    return path


def environment(folder):
    """os.environ with environment.txt's changes and the tests' fonts."""
    env = dict(os.environ, FONTCONFIG_FILE=make_fonts(folder))
    for entry in entries("environment.txt"):
        name, set_it, value = entry.partition("=")
        if set_it:
            env[name] = value
        else:
            env.pop(name, None)
    return env
