#!/usr/bin/python3
"""Makes assets/fonts/Nunito.ttf, the game's interface face.

Source: the npm package @fontsource-variable/nunito (SIL Open Font License 1.1,
https://github.com/googlefonts/nunito), which ships the variable Nunito only as
WOFF2 subsets. This script fetches it with `npm pack` into a temporary folder,
takes the upright latin and latin-ext subsets, fixes their weight axis at 750,
merges them into one static TrueType file and copies the package's licence to
assets/fonts/OFL.txt.

The subsets kern through GPOS only, which FreeType does not read; the pairs are
therefore also written as a legacy 'kern' table, flattened from each subset by
glyph name before the merge renames the glyphs both subsets carry. Pairs of a
letter from one subset and a letter from the other (such as "Tě") are in
neither subset and stay unkerned.

Needs Debian's python3-fonttools and python3-brotli (run with /usr/bin/python3)
and npm. Usage: tools/make_font.py [path to the package's .tgz]
"""

import pathlib
import shutil
import subprocess
import sys
import tarfile
import tempfile

from fontTools.merge import Merger
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables._k_e_r_n import KernTable_format_0
from fontTools.varLib import instancer

PACKAGE = "@fontsource-variable/nunito@5.3.1"
SUBSETS = ["latin", "latin-ext"]
WEIGHT = 750
# A format 0 subtable's 16-bit length holds at most this many 6-byte pairs.
PAIRS_PER_SUBTABLE = 10920

ROOT = pathlib.Path(__file__).resolve().parent.parent
FONTS = ROOT / "assets" / "fonts"


def fetch_package(folder):
    subprocess.run(["npm", "pack", "--silent", PACKAGE], cwd=folder, check=True, stdout=subprocess.DEVNULL)
    return next(folder.glob("*.tgz"))


def unpack(archive, folder):
    with tarfile.open(archive) as tar:
        # Only the two font files and the licence are taken, so no member can land outside the folder.
        for name in [f"package/files/nunito-{subset}-wght-normal.woff2" for subset in SUBSETS] + ["package/LICENSE"]:
            tar.extract(name, folder)
    return folder / "package"


def static_subset(package, subset, folder):
    font = TTFont(package / "files" / f"nunito-{subset}-wght-normal.woff2")
    font = instancer.instantiateVariableFont(font, {"wght": WEIGHT})
    font.flavor = None
    path = folder / f"{subset}.ttf"
    font.save(path)
    return path


def name_font(font):
    """The instancer keeps the default instance's names; 750 has no name of its own."""
    names = font["name"]
    for name_id in (16, 17, 25):
        names.removeNames(nameID=name_id)
    names.setName("Nunito", 1, 3, 1, 0x409)
    names.setName("Regular", 2, 3, 1, 0x409)
    names.setName(f"Nunito {WEIGHT}", 4, 3, 1, 0x409)
    names.setName(f"Nunito-{WEIGHT}", 6, 3, 1, 0x409)
    names.setName(f"{font['head'].fontRevision:.3f};NONE;Nunito-{WEIGHT}", 3, 3, 1, 0x409)
    # Names from 256 up belonged to the weight axis, which the static face no longer has.
    names.names = [name for name in names.names if name.platformID == 3 and name.nameID < 256]


def pair_value(record):
    return getattr(record, "XAdvance", 0) if record is not None else 0


def format1_pairs(subtable, decided, pairs):
    for first, pair_set in zip(subtable.Coverage.glyphs, subtable.PairSet):
        if first in decided:
            continue
        for record in pair_set.PairValueRecord:
            pairs.setdefault((first, record.SecondGlyph), pair_value(record.Value1))


def format2_pairs(subtable, glyph_order, decided, pairs):
    class1 = subtable.ClassDef1.classDefs
    class2 = subtable.ClassDef2.classDefs
    seconds = {}
    for glyph in glyph_order:
        seconds.setdefault(class2.get(glyph, 0), []).append(glyph)
    for first in subtable.Coverage.glyphs:
        if first in decided:
            continue
        # A format 2 subtable that covers a glyph ends the search for it, zero pairs included.
        decided.add(first)
        row = subtable.Class1Record[class1.get(first, 0)].Class2Record
        for klass, record in enumerate(row):
            value = pair_value(record.Value1)
            if value:
                for second in seconds.get(klass, []):
                    pairs.setdefault((first, second), value)


def kerning_pairs(path):
    """The horizontal kerning of a font's 'kern' feature, as {(left, right): units}."""
    font = TTFont(path)
    gpos = font["GPOS"].table
    glyph_order = font.getGlyphOrder()
    lookups = set()
    for record in gpos.FeatureList.FeatureRecord:
        if record.FeatureTag == "kern":
            lookups.update(record.Feature.LookupListIndex)
    pairs = {}
    for index in sorted(lookups):
        lookup = gpos.LookupList.Lookup[index]
        if lookup.LookupType != 2:
            continue
        decided = set()
        for subtable in lookup.SubTable:
            if subtable.Format == 1:
                format1_pairs(subtable, decided, pairs)
                decided.update(subtable.Coverage.glyphs)
            else:
                format2_pairs(subtable, glyph_order, decided, pairs)
    return pairs


def mapped_glyphs(font):
    return set(font.getBestCmap().values())


def add_kern_table(font, pairs):
    drawn = mapped_glyphs(font)
    kept = sorted((pair, value) for pair, value in pairs.items() if value and pair[0] in drawn and pair[1] in drawn)
    table = newTable("kern")
    table.version = 0
    table.kernTables = []
    for start in range(0, len(kept), PAIRS_PER_SUBTABLE):
        subtable = KernTable_format_0()
        subtable.apple = False
        subtable.version = 0
        subtable.format = 0
        subtable.coverage = 1
        subtable.tupleIndex = None
        subtable.kernTable = dict(kept[start:start + PAIRS_PER_SUBTABLE])
        table.kernTables.append(subtable)
    font["kern"] = table
    return len(kept)


def main():
    with tempfile.TemporaryDirectory() as temp:
        folder = pathlib.Path(temp)
        archive = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else fetch_package(folder)
        package = unpack(archive, folder)
        paths = [static_subset(package, subset, folder) for subset in SUBSETS]
        pairs = {}
        for path in paths:
            for pair, value in kerning_pairs(path).items():
                pairs.setdefault(pair, value)
        font = Merger().merge([str(path) for path in paths])
        count = add_kern_table(font, pairs)
        name_font(font)
        FONTS.mkdir(parents=True, exist_ok=True)
        font.save(FONTS / "Nunito.ttf")
        shutil.copyfile(package / "LICENSE", FONTS / "OFL.txt")
    print(f"Nunito.ttf: {len(font.getGlyphOrder())} glyphs, {count} kerning pairs")


if __name__ == "__main__":
    main()
