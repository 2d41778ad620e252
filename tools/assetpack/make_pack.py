#!/usr/bin/env python3
"""Builds the game's placeholder asset pack from assets/manifest.txt into a build folder.

Every picture is drawn as what it shows (drawing.py), frames are packed into sprite sheets
(sheets.py), sounds, music and the intro video are synthesised (media.py), fonts come from
Debian's font packages, and the hand-written files (shaders, the string table) are copied from
assets/. Pictures are then stored scrambled by the scrambling tool, which holds the asset
pipeline's tag and key, so the game restores them through its decode routine on every load.
The output depends only on the inputs: the same manifest gives the same files."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

# The generator runs from the source tree: it leaves no byte-code files there.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import drawing  # noqa: E402
import manifest  # noqa: E402
import media  # noqa: E402
import sheets  # noqa: E402

from PIL import Image, ImageDraw  # noqa: E402

DIGIT_GLYPHS = {"10": "0123456789", "11": "0123456789 ", "11%": "0123456789%"}
PARTICLES = """<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>maxParticles</key><integer>24</integer>
    <key>duration</key><real>0.2</real>
    <key>particleLifespan</key><real>0.5</real>
    <key>particleLifespanVariance</key><real>0.2</real>
    <key>angle</key><real>90</real>
    <key>angleVariance</key><real>180</real>
    <key>speed</key><real>160</real>
    <key>speedVariance</key><real>60</real>
    <key>emitterType</key><integer>0</integer>
    <key>startParticleSize</key><real>28</real>
    <key>finishParticleSize</key><real>4</real>
    <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.9</real>
    <key>startColorBlue</key><real>0.5</real><key>startColorAlpha</key><real>1</real>
    <key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>1</real>
    <key>finishColorBlue</key><real>1</real><key>finishColorAlpha</key><real>0</real>
    <key>blendFuncSource</key><integer>770</integer>
    <key>blendFuncDestination</key><integer>1</integer>
    <key>textureFileName</key><string>dianji.png</string>
</dict>
</plist>
"""


class Pack:
    def __init__(self, out, source, font):
        self.out, self.source, self.font = out, source, font
        self.pictures = []  # written PNG and JPEG files, scrambled at the end
        self.pending = []  # running ffmpeg processes
        self.scratch = tempfile.mkdtemp(prefix="assetpack-")

    def path(self, relative):
        full = os.path.join(self.out, relative)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        return full

    def save_picture(self, relative, image):
        full = self.path(relative)
        if relative.endswith(".jpg"):
            flat = Image.new("RGB", image.size, (255, 255, 255))
            flat.paste(image, mask=image.getchannel("A"))
            flat.save(full, "JPEG", quality=88)
        else:
            image.save(full, "PNG", compress_level=6)
        self.pictures.append(full)

    def copy(self, relative, source):
        if not os.path.isfile(source):
            raise SystemExit(f"make_pack: {relative}: the hand-written file {source} is missing")
        shutil.copyfile(source, self.path(relative))

    def sound(self, asset, samples):
        if asset.path.endswith(".wav"):
            media.write_wav(self.path(asset.path), samples)
            return
        wav = os.path.join(self.scratch, asset.path.replace("/", "_") + ".wav")
        media.write_wav(wav, samples)
        self.pending.append(media.encode_mp3(wav, self.path(asset.path)))

    def finish(self):
        failed = [p for p in self.pending if p.wait() != 0]
        shutil.rmtree(self.scratch, ignore_errors=True)
        if failed:
            raise SystemExit("make_pack: ffmpeg failed on a sound")


def intro_frames(width, height, fps, seconds):
    """A cake rolls in across the kitchen counter while the title fades in."""
    count = fps * seconds
    for i in range(count):
        t = i / (count - 1)
        image = Image.new("RGB", (width, height), (250, 236, 214))
        d = ImageDraw.Draw(image)
        d.rectangle([0, int(height * 0.7), width, height], fill=(200, 150, 110))
        x = int(-width * 0.2 + t * width * 0.7)
        y = int(height * 0.45)
        d.rounded_rectangle([x, y, x + 160, y + 110], 20, fill=(250, 200, 210), outline=(120, 100, 90), width=3)
        d.ellipse([x, y - 30, x + 160, y + 30], fill=(255, 230, 235), outline=(120, 100, 90), width=3)
        d.rectangle([x + 76, y - 70, x + 84, y - 20], fill=(120, 170, 240))
        d.ellipse([x + 72, y - 92, x + 88, y - 68], fill=(255, 180, 60))
        shade = int(255 * min(1.0, t * 1.6))
        ink = tuple(int(250 - (250 - c) * shade / 255) for c in (90, 60, 50))
        d.text((width * 0.5, height * 0.2), "蛋糕店  Cake Shop", font=drawing.font(height // 9), fill=ink,
               anchor="mm")
        yield image.tobytes()


def build(assets, pack):
    frames_of = {}
    for asset in assets:
        kind = asset.kind
        if kind == "picture":
            pack.save_picture(asset.path, drawing.draw(asset))
        elif kind == "frame":
            picture = drawing.draw(asset)
            for sheet in asset.sheets:
                frames_of.setdefault(sheet, []).append((asset.path, picture, asset.trimmed, asset.rotated))
        elif kind == "digits":
            glyphs = DIGIT_GLYPHS[asset.look or "10"]
            pack.save_picture(asset.path, drawing.digit_strip(asset, asset.width, asset.height, glyphs))
        elif kind == "sound":
            pack.sound(asset, media.tone(asset.look))
        elif kind == "music":
            pack.sound(asset, media.melody() * 4)
        elif kind == "font":
            source = pack.font if asset.path == "fonts/jianti.ttf" else os.path.join(pack.source, asset.path)
            pack.copy(asset.path, source)
        elif kind in ("shader", "strings"):
            pack.copy(asset.path, os.path.join(pack.source, asset.path))
        elif kind == "particles":
            with open(pack.path(asset.path), "w", encoding="utf-8") as out:
                out.write(PARTICLES)
        elif kind == "video":
            width, height = asset.width, asset.height
            media.encode_video(intro_frames(width, height, 12, 3), width, height, 12, pack.path(asset.path))
    for asset in assets:
        if asset.kind != "sheet":
            continue
        frames = frames_of.get(asset.path)
        if not frames:
            raise SystemExit(f"make_pack: line {asset.line}: the sheet {asset.path} has no frames")
        texture, items = sheets.pack(frames)
        texture_path = asset.path[: -len(".plist")] + ".png"
        pack.save_picture(texture_path, texture)
        with open(pack.path(asset.path), "w", encoding="utf-8") as out:
            out.write(sheets.plist(items, os.path.basename(texture_path), texture.size))


def write_index(assets, path):
    """Every asset with its kind, size, sheets, look and identity (the item its picture shows),
    tab-separated: what the tests check the code and the pack against, without reading the
    manifest's own syntax."""
    with open(path, "w", encoding="utf-8") as out:
        out.write("# kind\tpath\twidth\theight\tsheets\tlook\tidentity\n")
        for asset in assets:
            out.write(f"{asset.kind}\t{asset.path}\t{asset.width}\t{asset.height}\t{','.join(asset.sheets)}\t"
                      f"{asset.look}\t{asset.identity}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--manifest", required=True)
    parser.add_argument("--source", required=True, help="the hand-written assets folder")
    parser.add_argument("--out", required=True)
    parser.add_argument("--font", required=True, help="a face with the Chinese glyphs of the texts")
    parser.add_argument("--scrambler", required=True, help="the tool that stores pictures scrambled")
    parser.add_argument("--ffmpeg", default="ffmpeg", help="the ffmpeg program for the MP3s and the video")
    parser.add_argument("--index", required=True, help="where to list every asset, one a line, for the tests")
    parser.add_argument("--stamp", required=True)
    args = parser.parse_args()
    try:
        assets = manifest.read(args.manifest)
    except manifest.ManifestError as error:
        raise SystemExit(f"{args.manifest}: {error}")
    drawing.FONT_PATH = args.font
    media.FFMPEG = args.ffmpeg
    # A fresh folder each time, so an asset dropped from the manifest leaves no stale file behind.
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)
    pack = Pack(args.out, args.source, args.font)
    build(assets, pack)
    pack.finish()
    listing = os.path.join(args.out, ".pictures")
    with open(listing, "w", encoding="utf-8") as out:
        out.write("\n".join(sorted(pack.pictures)) + "\n")
    subprocess.run([args.scrambler, listing], check=True)
    os.remove(listing)
    write_index(assets, args.index)
    with open(args.stamp, "w", encoding="utf-8") as out:
        out.write(f"{len(assets)} assets\n")


if __name__ == "__main__":
    main()
