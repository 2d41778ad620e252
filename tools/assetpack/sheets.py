"""Sprite sheets in the engine's ".plist" format (format 2): frames packed into one texture,
trimmed frames with their source size and offset, rotated frames stored turned clockwise."""

import math
from xml.sax.saxutils import escape

from PIL import Image

PADDING = 2
MAX_WIDTH = 2048


def _trim(image):
    """The picture cut to its visible pixels and the cut-out's box in the picture."""
    box = image.getchannel("A").getbbox() or (0, 0, 1, 1)
    return image.crop(box), box


def pack(frames):
    """Lays out (name, picture, trimmed, rotated) frames in shelves; returns texture and records."""
    items = []
    for name, picture, trimmed, rotated in frames:
        width, height = picture.size
        stored, box = _trim(picture) if trimmed else (picture, (0, 0, width, height))
        upright = stored.size
        if rotated:
            stored = stored.transpose(Image.Transpose.ROTATE_270)
        items.append({"name": name, "source": (width, height), "box": box, "upright": upright, "stored": stored,
                      "rotated": rotated})
    # Tallest first on shelves; names break ties so the layout is the same on every run.
    order = sorted(items, key=lambda item: (-item["stored"].size[1], item["name"]))
    x = y = shelf = 0
    # Roughly square: the side of the frames' total area, widened to hold the widest frame.
    area = sum((item["stored"].size[0] + PADDING) * (item["stored"].size[1] + PADDING) for item in items)
    widest = max(item["stored"].size[0] for item in items) + 2 * PADDING
    width = min(MAX_WIDTH, max(widest, int(math.sqrt(area) * 1.15) // 64 * 64 + 64))
    for item in order:
        w, h = item["stored"].size
        if x + w + PADDING > width:
            x, y, shelf = 0, y + shelf + PADDING, 0
        item["at"] = (x + PADDING, y + PADDING)
        x += w + PADDING
        shelf = max(shelf, h + PADDING)
    texture = Image.new("RGBA", (width, y + shelf + PADDING), (0, 0, 0, 0))
    for item in order:
        texture.paste(item["stored"], item["at"])
    return texture, items


def plist(items, texture_name, texture_size):
    """The sheet's description for the frames packed by `pack`."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>", "    <key>frames</key>", "    <dict>"]
    for item in sorted(items, key=lambda item: item["name"]):
        (x, y), (uw, uh) = item["at"], item["upright"]
        sw, sh = item["source"]
        bx, by = item["box"][0], item["box"][1]
        # The distance from the picture's centre to the cut-out's centre, y upwards.
        ox = bx + uw / 2 - sw / 2
        oy = sh / 2 - (by + uh / 2)
        lines += [f"        <key>{escape(item['name'])}</key>", "        <dict>",
                  f"            <key>frame</key><string>{{{{{x},{y}}},{{{uw},{uh}}}}}</string>",
                  f"            <key>offset</key><string>{{{ox:g},{oy:g}}}</string>",
                  f"            <key>rotated</key><{'true' if item['rotated'] else 'false'}/>",
                  f"            <key>sourceColorRect</key><string>{{{{{bx},{by}}},{{{uw},{uh}}}}}</string>",
                  f"            <key>sourceSize</key><string>{{{sw},{sh}}}</string>", "        </dict>"]
    lines += ["    </dict>", "    <key>metadata</key>", "    <dict>", "        <key>format</key><integer>2</integer>",
              f"        <key>realTextureFileName</key><string>{escape(texture_name)}</string>",
              f"        <key>size</key><string>{{{texture_size[0]},{texture_size[1]}}}</string>",
              f"        <key>textureFileName</key><string>{escape(texture_name)}</string>", "    </dict>", "</dict>",
              "</plist>", ""]
    return "\n".join(lines)
