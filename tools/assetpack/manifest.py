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

    @property
    def name(self):
        """The file name without its folders and extension, drawn small in a corner."""
        base = self.path.rsplit("/", 1)[-1]
        return base.rsplit(".", 1)[0]

    @property
    def shape(self):
        return self.look.split(",")[0]

    @property
    def trimmed(self):
        return "trim" in self.look.split(",")[1:]

    @property
    def rotated(self):
        return "rot" in self.look.split(",")[1:]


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
    sheet_paths = {a.path for a in assets if a.kind == "sheet"}
    for asset in assets:
        for sheet in asset.sheets:
            if sheet not in sheet_paths:
                raise ManifestError(f"line {asset.line}: '{asset.path}' names the unlisted sheet '{sheet}'")
    return assets
