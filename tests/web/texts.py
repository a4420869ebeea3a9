"""The program's own words, read from its sources (forms/Texts.h and the
credits it joins in), so a test compares with exactly what the program
shows."""

import os
import re

CONSTANT = re.compile(r"inline constexpr std::string_view (\w+)\s*=\s*(.*?);", re.S)
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
JOIN = re.compile(r"detail::kJoin<(.*?)>", re.S)


def program_texts(sources):
    """Every string constant of forms/Texts.h and model/Credits.h by its
    name (kLabel28, kAuthorName, ...), joins resolved."""
    found = {}
    for path in ("model/Credits.h", "forms/Texts.h"):
        with open(os.path.join(sources, path)) as f:
            for name, value in CONSTANT.findall(f.read()):
                join = JOIN.search(value)
                if join:
                    parts = [p.strip().split("::")[-1] for p in join.group(1).split(",")]
                    found[name] = "".join(found[p] for p in parts)
                else:
                    found[name] = "".join(bytes(s, "ascii").decode("unicode_escape") for s in LITERAL.findall(value))
    return found
