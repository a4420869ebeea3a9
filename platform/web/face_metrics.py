#!/usr/bin/python3
"""Writes the tables the browser build measures text by (model/FaceMetrics.h)
for the web fonts the site serves: each font file cut to the same
characters as its web font (fontTools' subsetter with its default options,
as the site's subsetting step runs it), then read as a browser shapes it.

    face_metrics.py --unicodes=U+0020-007E,U+00BB --output=FILE.cpp FONT_FILE...

Each face goes by its font's own family name and weight (bold from 600
up), as the site's @font-face rules name it. Per face: units per em, the
ascender and descender the browsers place a line by (hhea's, which
FreeType and so Chromium's canvas read for these faces; OS/2's typographic
ones differ for Liberation Sans), each glyph's advance, the ligatures of
the substitutions HarfBuzz applies by default (TeX Gyre Adventor's ff, fi,
fl, ffi, ffl), and the pair kerning of the 'kern' feature, class pairs
flattened over the subset's glyphs. Runs are shaped as Latin, as Chromium
shapes digits and punctuation alone too ("11" kerns). Whatever else a
face's layout tables would do to these characters (single or contextual
substitutions, other positioning, marks) the tables cannot say: the script
stops and names it.

Run with Debian's Python (/usr/bin/python3), which has python3-fonttools.
"""

import argparse
import io
import logging
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# The substitutions HarfBuzz applies to a horizontal left-to-right run
# unless told otherwise; 'frac', 'numr' and 'dnom' only around U+2044,
# which no web font holds.
DEFAULT_SUBSTITUTIONS = {"rvrn", "ltra", "ltrm", "ccmp", "locl", "rlig", "calt", "clig", "liga", "rclt"}
# The positioning features it applies so; only 'kern' is read. Mark
# attachment moves marks, and none of the glyphs is one.
DEFAULT_POSITIONING = {"abvm", "blwm", "mark", "mkmk", "curs", "dist", "kern"}
MARK_POSITIONING_TYPES = {4, 5, 6}
# ValueRecord bits that leave a glyph's advance alone (placement), and the
# one that changes it.
PLACEMENT_BITS = 0x0001 | 0x0002
X_ADVANCE_BIT = 0x0004
LIGATURE_SUBSTITUTION = 4
PAIR_POSITIONING = 2


class Unsupported(Exception):
    pass


def subset_font(path, unicodes):
    """The font as its web font has it: cut to `unicodes` the way the site's
    subsetting step cuts it."""
    font = TTFont(path)
    subsetter = subset.Subsetter(subset.Options())
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)
    # Written and read back, as the file the browser reads.
    data = io.BytesIO()
    font.save(data)
    data.seek(0)
    return TTFont(data)


def unwrapped(lookup):
    """A lookup's type and subtables, through extension subtables."""
    kind = lookup.LookupType
    tables = list(lookup.SubTable)
    if tables and hasattr(tables[0], "ExtSubTable"):
        kind = tables[0].ExtensionLookupType
        tables = [table.ExtSubTable for table in tables]
    return kind, tables


def feature_lookups(table, tags):
    """(lookup index, feature tag) of the features named in `tags` that a
    Latin run with no language given gets, in the order they apply."""
    records = {record.ScriptTag: record.Script for record in table.ScriptList.ScriptRecord}
    script = records.get("latn") or records.get("DFLT")
    if script is None or script.DefaultLangSys is None:
        return []
    found = {}
    for index in script.DefaultLangSys.FeatureIndex:
        feature = table.FeatureList.FeatureRecord[index]
        if feature.FeatureTag in tags:
            for lookup in feature.Feature.LookupListIndex:
                found[lookup] = feature.FeatureTag
    return sorted(found.items())


def may_touch(table, glyphs):
    """Whether a subtable may act on a run of `glyphs`: a contextual one
    only where each glyph of its context can be one of them, any other
    where it covers one."""
    coverages = [getattr(table, name, None) for name in ("BacktrackCoverage", "InputCoverage", "LookAheadCoverage")]
    coverages.append(getattr(table, "Coverage", None))
    if any(isinstance(item, list) for item in coverages):
        return all(any(glyph in glyphs for glyph in coverage.glyphs)
                   for item in coverages if isinstance(item, list) for coverage in item)
    for item in coverages:
        if item is not None:
            return any(glyph in glyphs for glyph in item.glyphs)
    for name in ("mapping", "ligatures", "alternates"):
        if hasattr(table, name):
            return any(glyph in glyphs for glyph in getattr(table, name))
    return True


def ligature_passes(font, glyphs, space):
    """The default substitutions as ligatures, one pass a lookup, each a
    list of (component glyph names, ligature glyph name) in the font's
    order, none with the `space` glyph; ligature glyphs join `glyphs` as
    they are made."""
    if "GSUB" not in font:
        return []
    table = font["GSUB"].table
    passes = []
    for index, tag in feature_lookups(table, DEFAULT_SUBSTITUTIONS):
        kind, subtables = unwrapped(table.LookupList.Lookup[index])
        if kind != LIGATURE_SUBSTITUTION:
            if any(may_touch(sub, glyphs) for sub in subtables):
                raise Unsupported(f"GSUB lookup {index} ('{tag}', type {kind}) may change these glyphs")
            continue
        rules = []
        for sub in subtables:
            for first, ligatures in sub.ligatures.items():
                if first not in glyphs or first == space:
                    continue
                for ligature in ligatures:
                    if all(component in glyphs and component != space for component in ligature.Component):
                        rules.append(([first] + list(ligature.Component), ligature.LigGlyph))
        for _, made in rules:
            if made not in glyphs:
                glyphs.append(made)
        if rules:
            passes.append(rules)
    return passes


def pair_value(subtables, first, second):
    """Font units the lookup adds to `first`'s advance before `second`: the
    first subtable that takes the pair decides."""
    for sub in subtables:
        if first not in sub.Coverage.glyphs:
            continue
        if sub.ValueFormat2 != 0:
            raise Unsupported("a pair adjusts its second glyph")
        if sub.ValueFormat1 & ~(PLACEMENT_BITS | X_ADVANCE_BIT):
            raise Unsupported(f"a pair value of format {sub.ValueFormat1}")
        if sub.Format == 1:
            pairs = sub.PairSet[sub.Coverage.glyphs.index(first)].PairValueRecord
            for record in pairs:
                if record.SecondGlyph == second:
                    return getattr(record.Value1, "XAdvance", 0) or 0
            continue
        class1 = sub.ClassDef1.classDefs.get(first, 0)
        class2 = sub.ClassDef2.classDefs.get(second, 0)
        value = sub.Class1Record[class1].Class2Record[class2].Value1
        return (getattr(value, "XAdvance", 0) or 0) if value else 0
    return 0


def kerning(font, glyphs, space):
    """{(first, second): font units} of the default positioning over
    `glyphs`, the pairs with the `space` glyph and those that add nothing
    left out."""
    if "GPOS" not in font:
        if "kern" in font:
            raise Unsupported("kerning in a 'kern' table")
        return {}
    table = font["GPOS"].table
    pairs = {}
    for index, tag in feature_lookups(table, DEFAULT_POSITIONING):
        kind, subtables = unwrapped(table.LookupList.Lookup[index])
        if kind in MARK_POSITIONING_TYPES:
            continue
        if tag != "kern" or kind != PAIR_POSITIONING:
            if any(may_touch(sub, glyphs) for sub in subtables):
                raise Unsupported(f"GPOS lookup {index} ('{tag}', type {kind}) may move these glyphs")
            continue
        shaped = [glyph for glyph in glyphs if glyph != space]
        for first in shaped:
            for second in shaped:
                value = pair_value(subtables, first, second)
                if value:
                    pairs[(first, second)] = pairs.get((first, second), 0) + value
    return {pair: value for pair, value in pairs.items() if value}


def marks_among(font, glyphs):
    if "GDEF" not in font or font["GDEF"].table.GlyphClassDef is None:
        return []
    classes = font["GDEF"].table.GlyphClassDef.classDefs
    return [glyph for glyph in glyphs if classes.get(glyph) == 3]


def family_and_bold(font):
    names = font["name"]
    family = names.getDebugName(16) or names.getDebugName(1)
    return family, font["OS/2"].usWeightClass >= 600


def face_tables(path, unicodes):
    """What model/FaceMetrics.h keeps of one face."""
    font = subset_font(path, unicodes)
    family, bold = family_and_bold(font)
    cmap = font.getBestCmap()
    characters = sorted(cmap)
    glyphs = list(dict.fromkeys(cmap[character] for character in characters))
    # Chromium shapes the words of a run and the spaces between them apart:
    # no pair or ligature with a space ever applies, so none is kept.
    space = cmap.get(0x20)
    passes = ligature_passes(font, glyphs, space)
    if marks_among(font, glyphs):
        raise Unsupported(f"marks among the glyphs: {marks_among(font, glyphs)}")
    pairs = kerning(font, glyphs, space)
    hhea = font["hhea"]
    if hhea.ascent == 0 and hhea.descent == 0:
        raise Unsupported("no ascender or descender in hhea")
    if len(glyphs) > 256 or max(characters) > 0xFFFF:
        raise Unsupported("more than 256 glyphs, or a character beyond U+FFFF")
    number = {glyph: at for at, glyph in enumerate(glyphs)}
    return {
        "family": family,
        "bold": bold,
        "unitsPerEm": font["head"].unitsPerEm,
        "ascender": hhea.ascent,
        "descender": -hhea.descent,
        "characters": characters,
        "glyphOf": [number[cmap[character]] for character in characters],
        "advances": [font["hmtx"][glyph][0] for glyph in glyphs],
        "kerning": sorted((number[a], number[b], value) for (a, b), value in pairs.items()),
        "ligatures": [(at, [number[c] for c in components], number[made])
                      for at, rules in enumerate(passes) for components, made in rules],
    }


def numbers(values, per_line):
    values = [str(value) for value in values]
    return "\n".join("    " + ", ".join(values[at:at + per_line]) + "," for at in range(0, len(values), per_line))


class Arrays:
    """The source's constant arrays, each written once: faces whose
    characters, glyph numbers or advances are alike share one array."""

    def __init__(self):
        self.written = {}
        self.lines = []

    def array(self, name, element, values, per_line=16):
        if not values:
            return "{}"
        key = (element, tuple(values))
        if key not in self.written:
            self.written[key] = name
            self.lines += [f"constexpr {element} {name}[] = {{", numbers(values, per_line), "};"]
        return self.written[key]


def cpp_face(arrays, tables):
    """The face's FaceTables constant; its arrays go to `arrays`."""
    name = "".join(word.capitalize() for word in tables["family"].split()) + ("Bold" if tables["bold"] else "Regular")
    kerning = [f"{{{a}, {b}, {value}}}" for a, b, value in tables["kerning"]]
    ligatures = []
    for at, components, made in tables["ligatures"]:
        if len(components) > 4:
            raise Unsupported("a ligature of more than four glyphs")
        padded = components + [0] * (4 - len(components))
        ligatures.append(f"{{{at}, {len(components)}, {{{', '.join(map(str, padded))}}}, {made}}}")
    spans = {
        "characters": arrays.array(f"k{name}Characters", "char16_t", tables["characters"]),
        "glyphOf": arrays.array(f"k{name}GlyphOf", "std::uint8_t", tables["glyphOf"]),
        "advances": arrays.array(f"k{name}Advances", "std::uint16_t", tables["advances"]),
        "kerning": arrays.array(f"k{name}Kerning", "FaceTables::KernPair", kerning, 8),
        "ligatures": arrays.array(f"k{name}Ligatures", "FaceTables::Ligature", ligatures, 4),
    }
    return "\n".join([
        f"constexpr FaceTables k{name}{{",
        f'    .family = "{tables["family"]}",',
        f"    .bold = {'true' if tables['bold'] else 'false'},",
        f"    .unitsPerEm = {tables['unitsPerEm']},",
        f"    .ascender = {tables['ascender']},",
        f"    .descender = {tables['descender']},",
        *(f"    .{field} = {span}," for field, span in spans.items()),
        "};",
    ]), name


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--unicodes", required=True, help="the web fonts' characters, as the subsetter takes them")
    parser.add_argument("--output", required=True)
    parser.add_argument("fonts", nargs="+", metavar="FONT_FILE")
    args = parser.parse_args()
    # The subsetter warns of tables it drops; the site's step says so already.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    unicodes = subset.parse_unicodes(args.unicodes)
    arrays = Arrays()
    faces = []
    names = []
    for path in args.fonts:
        try:
            face, name = cpp_face(arrays, face_tables(path, unicodes))
        except Unsupported as fault:
            sys.exit(f"face_metrics.py: {path}: {fault}; the tables cannot measure it as a browser does")
        faces.append(face)
        names.append(f"&k{name}")
    source = "\n".join([
        "// Generated by platform/web/face_metrics.py from the web fonts' font files",
        f"// ({args.unicodes}): not to be edited.",
        "",
        '#include "platform/web/WebFaces.h"',
        "",
        "#include <cstdint>",
        "",
        "namespace korvello::web {",
        "",
        "namespace {",
        "",
        *arrays.lines,
        "",
        "\n\n".join(faces),
        "",
        f"constexpr const FaceTables* kWebFaces[] = {{{', '.join(names)}}};",
        "",
        "} // namespace",
        "",
        "std::span<const FaceTables* const> webFaceTables() { return kWebFaces; }",
        "",
        "} // namespace korvello::web",
        "",
    ])
    with open(args.output, "w", encoding="utf-8") as out:
        out.write(source)


if __name__ == "__main__":
    main()
