"""Reads the asset manifest (assets/manifest.txt): one asset a line, fields split by " | "."""

import itertools
import re
from dataclasses import dataclass, field

FIELDS = ("path", "kind", "size", "sheet", "look", "shows", "text")
KINDS = {"picture", "sheet", "frame", "digits", "sound", "music", "font", "video", "shader", "strings", "particles"}
_BRACE = re.compile(r"\{([^{}]*)\}")


@dataclass
class Asset:
    path: str
    kind: str
    width: int = 0
    height: int = 0
    sheets: list = field(default_factory=list)
    look: str = ""
    shows: str = ""
    chinese: str = ""
    english: str = ""
    line: int = 0
    # Set by `read` once every line is known (see `_identify`).
    identity: str = ""
    origin: str = ""
    paired: bool = False
    place: tuple = (0, 1)

    @property
    def name(self):
        """The file name without its folders and extension, drawn small in a corner."""
        base = self.path.rsplit("/", 1)[-1]
        return base.rsplit(".", 1)[0]

    @property
    def shape(self):
        return self.look.split(",")[0]

    @property
    def thing(self):
        """The kind of thing the look draws: a cream in the tray and the cream it pipes are one thing."""
        return _THINGS.get(self.shape, self.shape)

    @property
    def trimmed(self):
        return "trim" in self.look.split(",")[1:]

    @property
    def rotated(self):
        return "rot" in self.look.split(",")[1:]


# Looks that draw another view or part of one thing, so their pictures can pair across looks:
# a cup's back with its front, the cream a tray item pipes, the fruit ring a tray fruit lays,
# the candies a jar pours, the sprinkles a shaker shakes, a batter colour's bottle, pool and drop.
_THINGS = {
    "cupback": "cup",
    "creamring": "cream",
    "dress": "cream",
    "fruitring": "fruit",
    "candies": "jar",
    "candy": "jar",
    "sprinkles": "sugar",
    "swatch": "colour",
    "bottle": "colour",
    "pool": "colour",
    "drop": "colour",
}
_DRAWN = ("picture", "frame")
_NUMBERED = re.compile(r"(.+)_\d+")


class ManifestError(Exception):
    pass


def expand(pattern):
    """All names a pattern stands for: "{1..3}" counts, "{a,b}" lists; several braces multiply."""
    parts = _BRACE.split(pattern)
    choices = []
    for index, part in enumerate(parts):
        if index % 2 == 0:
            choices.append([part])
        elif ".." in part:
            low, high = part.split("..")
            choices.append([str(n) for n in range(int(low), int(high) + 1)])
        else:
            choices.append(part.split(","))
    return ["".join(combination) for combination in itertools.product(*choices)]


def _size(text, line):
    if text == "-":
        return 0, 0
    match = re.fullmatch(r"(\d+)x(\d+)", text)
    if not match:
        raise ManifestError(f"line {line}: size '{text}' is not WIDTHxHEIGHT")
    width, height = int(match.group(1)), int(match.group(2))
    if width <= 0 or height <= 0:
        raise ManifestError(f"line {line}: size '{text}' is empty")
    return width, height


def _texts(text):
    chinese, _, english = text.partition("/")
    return chinese.strip(), english.strip()


def read(path):
    """The manifest's assets in file order, braces expanded; raises ManifestError on a bad line."""
    assets, seen = [], {}
    with open(path, encoding="utf-8") as source:
        for number, raw in enumerate(source, start=1):
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            values = [value.strip() for value in line.split(" | ")]
            if len(values) < 6:
                raise ManifestError(f"line {number}: expected at least 6 fields, found {len(values)}")
            values += [""] * (len(FIELDS) - len(values))
            pattern, kind, size, sheet, look, shows, text = values[: len(FIELDS)]
            if kind not in KINDS:
                raise ManifestError(f"line {number}: unknown kind '{kind}'")
            width, height = _size(size, number)
            if kind in ("picture", "frame", "digits") and not width:
                raise ManifestError(f"line {number}: a {kind} needs a size")
            sheets = [] if sheet == "-" else [s.strip() for s in sheet.split(",")]
            if kind == "frame" and not sheets:
                raise ManifestError(f"line {number}: a frame needs its sheet")
            chinese, english = _texts(text)
            for name in expand(pattern):
                if name in seen:
                    raise ManifestError(f"line {number}: '{name}' is listed already on line {seen[name]}")
                seen[name] = number
                assets.append(Asset(name, kind, width, height, sheets, look, shows, chinese, english, number))
    _identify(assets)
    sheet_paths = {a.path for a in assets if a.kind == "sheet"}
    for asset in assets:
        for sheet in asset.sheets:
            if sheet not in sheet_paths:
                raise ManifestError(f"line {asset.line}: '{asset.path}' names the unlisted sheet '{sheet}'")
    return assets


def _identify(assets):
    """Sets every asset's `identity`: the item it shows, shared by the pictures that must look
    alike (a tray item and what it places, the order card's picture, a cup's front and back).

    A numbered name such as "gongzhu_12_1_1" shows the item of its stem ("gongzhu_12_1") when
    a picture of the same thing from another line is named the stem, or the stem with "_1" or
    "_2" (the wedding creams: "hunlidangao_2_1_3" in the tray, "_1" and "_2" on the tiers).
    It keeps its own name when it is an item itself (another line names a picture of it
    "<name>_1" or "<name>_2", as "gongzhu_12_1" has "gongzhu_12_1_1"), when its stem names a
    picture of another thing (the flour sack "zhibei_1_1" is no item of its scoops), or when a
    sibling of its own line takes the same stem: one line lists distinct items.

    `origin` is the item a picture comes from, which the siblings of a line may share (the loose
    candies "zhibei_zs_4_1_{3..5}" of candy jar 1); it is the identity everywhere else. `paired`
    tells whether another picture shares the identity. `place` is the origin's place among the
    numbered items of its family (the items of one stem showing one thing, such as the wedding
    creams "hunlidangao_2_{1..8}"): (position, count), so their colours can be spread apart."""
    drawn = [a for a in assets if a.kind in _DRAWN]
    named = {}
    for asset in drawn:
        named.setdefault(asset.name, []).append(asset)

    def pictures(name, asset, same_thing=True):
        return [other for other in named.get(name, ()) if other is not asset and other.line != asset.line and
                (other.thing == asset.thing) == same_thing]

    def stem_item(asset):
        match = _NUMBERED.fullmatch(asset.name)
        if not match:
            return None
        stem = match.group(1)
        if pictures(stem, asset, same_thing=False):
            return None
        if any(pictures(asset.name + suffix, asset) for suffix in ("_1", "_2")):
            return None
        if any(pictures(name, asset) for name in (stem, stem + "_1", stem + "_2")):
            return stem
        return None

    for asset in assets:
        asset.identity = asset.origin = asset.name
    stems = {}
    for asset in drawn:
        stem = stem_item(asset)
        if stem:
            asset.origin = stem
            stems.setdefault((asset.line, stem), []).append(asset)
    for (_, stem), siblings in stems.items():
        if len(siblings) == 1:
            siblings[0].identity = stem
    shared = {}
    for asset in drawn:
        shared[asset.identity] = shared.get(asset.identity, 0) + 1
    for asset in drawn:
        asset.paired = shared[asset.identity] > 1
    numbers = {}
    for asset in drawn:
        match = _NUMBERED.fullmatch(asset.origin)
        if match:
            numbers.setdefault((match.group(1), asset.thing), set()).add(int(asset.origin[len(match.group(1)) + 1:]))
    for asset in drawn:
        match = _NUMBERED.fullmatch(asset.origin)
        if match:
            family = sorted(numbers[(match.group(1), asset.thing)])
            asset.place = (family.index(int(asset.origin[len(match.group(1)) + 1:])), len(family))
