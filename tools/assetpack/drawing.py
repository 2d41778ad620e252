"""Placeholder pictures: each asset drawn as what it shows, in simple shapes, with its name small
in a corner. Cups, tins, cake layers and batter are light neutral tones, so the game's batter
tint (a multiply in the colour-overlay shader) shows true."""

import hashlib
import math

from PIL import Image, ImageDraw, ImageFont

NEUTRAL = (246, 242, 234, 255)
NEUTRAL_SHADE = (222, 214, 202, 255)
OUTLINE = (120, 100, 90, 255)
INK = (70, 50, 45, 255)
WHITE = (255, 255, 255, 255)
GOLD = (250, 200, 60, 255)
FONT_PATH = None
_fonts = {}


def font(size):
    size = max(6, int(size))
    if size not in _fonts:
        _fonts[size] = ImageFont.truetype(FONT_PATH, size)
    return _fonts[size]


def digest(text):
    return int(hashlib.md5(text.encode("utf-8")).hexdigest()[:8], 16)


def hue(text, saturation=0.55, value=0.95, alpha=255):
    """A colour picked from the name, the same on every run."""
    return hue_at(digest(text) % 360, saturation, value, alpha)


def hue_at(degrees, saturation=0.55, value=0.95, alpha=255):
    """The colour of a hue in degrees round the colour wheel."""
    h = degrees / 360.0
    i = int(h * 6)
    f = h * 6 - i
    p, q, t = value * (1 - saturation), value * (1 - f * saturation), value * (1 - (1 - f) * saturation)
    r, g, b = [(value, t, p), (q, value, p), (p, value, t), (p, q, value), (t, p, value), (value, p, q)][i % 6]
    return (int(r * 255), int(g * 255), int(b * 255), alpha)


def darker(colour, factor=0.7):
    return tuple(int(c * factor) for c in colour[:3]) + (colour[3],)


def lighter(colour, amount=0.5):
    return tuple(int(c + (255 - c) * amount) for c in colour[:3]) + (colour[3],)


def number_in(name, default=1):
    """The last number of a name such as "shengri_9_3_1" -> 1; the index digits pick variants."""
    digits = [int(part) for part in name.replace("-", "_").split("_") if part.isdigit()]
    return digits[-1] if digits else default


def item_colour(a, saturation=0.55, value=0.95, alpha=255):
    """The colour of the item a picture shows (or comes from), shared by every picture of that item:
    a tray item, what it places, the order card's picture. The items of one family share out the
    colour wheel from the family's own hue, so the items of a tray never look alike. A picture of
    no pair keeps its path's colour."""
    if not a.paired and a.origin == a.name:
        return hue(a.path, saturation, value, alpha)
    family, _, number = a.origin.rpartition("_")
    if not family or not number.isdigit():
        return hue(a.origin, saturation, value, alpha)
    position, count = a.place
    return hue_at((digest(family) % 360 + position * 360 / count) % 360, saturation, value, alpha)


class Canvas:
    """An RGBA picture with drawing helpers in fractions of its size."""

    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.w, self.h = width, height
        self.image = Image.new("RGBA", (width, height), background)
        self.d = ImageDraw.Draw(self.image)

    def box(self, x0, y0, x1, y1):
        return [x0 * self.w, y0 * self.h, max(x0 * self.w, x1 * self.w - 1), max(y0 * self.h, y1 * self.h - 1)]

    def line_width(self, fraction=0.03):
        return max(1, int(min(self.w, self.h) * fraction))

    def rect(self, x0, y0, x1, y1, fill, outline=OUTLINE, radius=0.0):
        r = int(min(self.w * (x1 - x0), self.h * (y1 - y0)) * radius)
        self.d.rounded_rectangle(self.box(x0, y0, x1, y1), r, fill=fill, outline=outline, width=self.line_width())

    def ellipse(self, x0, y0, x1, y1, fill, outline=OUTLINE):
        self.d.ellipse(self.box(x0, y0, x1, y1), fill=fill, outline=outline, width=self.line_width())

    def polygon(self, points, fill, outline=OUTLINE):
        self.d.polygon([(x * self.w, y * self.h) for x, y in points], fill=fill, outline=outline)

    def line(self, points, colour=OUTLINE, width=0.04):
        self.d.line([(x * self.w, y * self.h) for x, y in points], fill=colour, width=self.line_width(width))

    def text(self, text, x0, y0, x1, y1, colour=INK, stroke=None):
        """Text fitted into a box, centred, one line or several split at spaces."""
        if not text:
            return
        width, height = (x1 - x0) * self.w, (y1 - y0) * self.h
        lines = [text]
        size = int(height * 0.8)
        while size > 6:
            f = font(size)
            spacing = size // 5
            box = self.d.multiline_textbbox((0, 0), "\n".join(lines), font=f, spacing=spacing)
            if box[2] - box[0] <= width and box[3] - box[1] <= height:
                break
            if len(lines) == 1 and " " in text and size < height * 0.45:
                lines = _wrap(text)
                size = int(height * 0.8 / len(lines))
                continue
            size -= 1
        f = font(size)
        spacing = size // 5
        joined = "\n".join(lines)
        box = self.d.multiline_textbbox((0, 0), joined, font=f, spacing=spacing, align="center")
        x = x0 * self.w + (width - (box[2] - box[0])) / 2 - box[0]
        y = y0 * self.h + (height - (box[3] - box[1])) / 2 - box[1]
        self.d.multiline_text((x, y), joined, font=f, fill=colour, spacing=spacing, align="center",
                              stroke_width=max(1, size // 14) if stroke else 0, stroke_fill=stroke)

    def label(self, name):
        """The asset's name small in the top-left corner."""
        if self.w < 40 or self.h < 24:
            return
        size = max(8, min(12, self.h // 6))
        self.d.text((3, 2), name, font=font(size), fill=(60, 60, 60, 200))


def _wrap(text):
    words = text.split(" ")
    half = (len(words) + 1) // 2
    return [" ".join(words[:half]), " ".join(words[half:])]


# ---- The looks. Each draws into the canvas; `a` is the manifest entry. ----

def look_title(c, a):
    text = "  ".join(t for t in (a.chinese, a.english) if t) or a.shows
    c.rect(0.02, 0.08, 0.98, 0.92, lighter(item_colour(a), 0.6), radius=0.4)
    c.text(text, 0.08, 0.16, 0.92, 0.84, INK)


def look_button(c, a):
    base = hue(a.shows)
    c.rect(0.03, 0.08, 0.97, 0.92, base, darker(base), radius=0.45)
    c.rect(0.08, 0.14, 0.92, 0.46, lighter(base, 0.35), None, radius=0.45)
    # A button without words of its own gets its caption or price from the code.
    text = "  ".join(t for t in (a.chinese, a.english) if t)
    c.text(text, 0.12, 0.2, 0.88, 0.8, WHITE, stroke=darker(base, 0.5))


def look_panel(c, a):
    base = lighter(item_colour(a, 0.35), 0.4)
    c.rect(0.01, 0.01, 0.99, 0.99, base, darker(base, 0.6), radius=0.06)
    c.rect(0.05, 0.05, 0.95, 0.95, lighter(base, 0.5), None, radius=0.05)
    if a.chinese or a.english:
        c.text(f"{a.chinese} {a.english}".strip(), 0.1, 0.05, 0.9, 0.2)


# The promotion pop-up draws the recommended game's name in white type 50 pixels high, centred
# at (515, 420) of its background (y upwards) in a box 360 wide: room for two lines.
PROMO_NAME_BOX = (515, 420, 360, 130)


def look_promopanel(c, a):
    """The promotion pop-up's panel, with a dark plate behind the game's name so white type reads."""
    look_panel(c, a)
    cx, cy, width, height = PROMO_NAME_BOX
    margin = 12
    x0, x1 = (cx - width / 2 - margin) / c.w, (cx + width / 2 + margin) / c.w
    y0, y1 = (c.h - cy - height / 2) / c.h, (c.h - cy + height / 2) / c.h
    plate = darker(lighter(item_colour(a, 0.35), 0.4), 0.35)
    c.rect(x0, y0, x1, y1, plate, None, radius=0.25)


def look_traypanel(c, a):
    c.rect(0.0, 0.05, 1.0, 1.0, (250, 228, 200, 235), (180, 130, 90, 255), radius=0.1)
    c.rect(0.03, 0.15, 0.97, 0.92, (255, 244, 228, 255), None, radius=0.08)


def look_plate(c, a):
    c.ellipse(0.02, 0.1, 0.98, 0.95, (236, 236, 240, 255))
    c.ellipse(0.15, 0.25, 0.85, 0.75, (250, 250, 252, 255), None)


def look_shadow(c, a):
    c.ellipse(0.02, 0.1, 0.98, 0.9, (40, 30, 30, 90), None)


def look_cup(c, a):
    """A paper cup: a fluted trapezoid, light so the tint and the case colours read."""
    colour = lighter(hue(a.identity, 0.35), 0.45)
    c.polygon([(0.08, 0.25), (0.92, 0.25), (0.78, 0.95), (0.22, 0.95)], colour)
    for i in range(1, 7):
        x = 0.08 + 0.84 * i / 7
        c.line([(x, 0.27), (0.22 + 0.56 * i / 7, 0.93)], darker(colour, 0.85), 0.015)
    c.rect(0.05, 0.2, 0.95, 0.3, lighter(colour, 0.4), radius=0.3)


def look_cupback(c, a):
    colour = lighter(hue(a.identity, 0.35), 0.3)
    c.polygon([(0.08, 0.15), (0.92, 0.15), (0.78, 0.95), (0.22, 0.95)], darker(colour, 0.85))
    c.ellipse(0.08, 0.08, 0.92, 0.25, darker(colour, 0.7))


def look_tin(c, a):
    """The front wall of a tin: open above, so the batter and the cake inside show."""
    metal = (214, 218, 226, 255)
    c.d.chord(c.box(0.04, 0.05, 0.96, 0.95), 0, 180, fill=metal, outline=OUTLINE, width=c.line_width())
    c.rect(0.04, 0.3, 0.96, 0.5, metal, None)
    c.line([(0.04, 0.3), (0.04, 0.5)], OUTLINE, 0.02)
    c.line([(0.96, 0.3), (0.96, 0.5)], OUTLINE, 0.02)
    c.line([(0.1, 0.62), (0.9, 0.62)], lighter(metal, 0.6), 0.02)


def look_tininside(c, a):
    c.ellipse(0.03, 0.05, 0.97, 0.95, (200, 192, 182, 255))
    c.ellipse(0.1, 0.15, 0.9, 0.8, (226, 220, 212, 255), None)


def look_layer(c, a):
    """A cake layer: a short cylinder in light neutral."""
    c.rect(0.03, 0.3, 0.97, 0.95, NEUTRAL_SHADE, radius=0.15)
    c.ellipse(0.03, 0.05, 0.97, 0.55, NEUTRAL)
    c.ellipse(0.2, 0.15, 0.5, 0.3, WHITE, None)


def look_batter(c, a):
    c.ellipse(0.02, 0.1, 0.98, 0.9, NEUTRAL)
    for i in range(3):
        c.d.arc(c.box(0.2 + 0.1 * i, 0.25 + 0.08 * i, 0.8 - 0.1 * i, 0.75 - 0.08 * i), 20 + 40 * i, 250 + 30 * i,
                fill=NEUTRAL_SHADE, width=c.line_width())


def look_muffin(c, a):
    c.ellipse(0.04, 0.05, 0.96, 0.85, NEUTRAL)
    c.rect(0.1, 0.55, 0.9, 0.98, NEUTRAL_SHADE, radius=0.2)
    c.ellipse(0.25, 0.15, 0.5, 0.35, WHITE, None)


def look_dome(c, a):
    c.d.pieslice(c.box(0.04, 0.05, 0.96, 1.6), 180, 360, fill=NEUTRAL, outline=OUTLINE, width=c.line_width())
    c.ellipse(0.25, 0.15, 0.45, 0.35, WHITE, None)


def look_stream(c, a):
    colour = NEUTRAL if "1_9" in a.name else (250, 250, 255, 255)
    c.polygon([(0.3, 0.0), (0.7, 0.0), (0.6, 1.0), (0.4, 1.0)], colour)


def cream_colour(a):
    """A cream in the tray, the ring or dress it pipes and the order card's cream: one colour."""
    return lighter(item_colour(a), 0.3)


def look_cream(c, a):
    colour = cream_colour(a)
    for i, (x0, y0, x1, y1) in enumerate([(0.1, 0.55, 0.9, 0.95), (0.2, 0.3, 0.8, 0.7), (0.3, 0.05, 0.7, 0.45)]):
        c.ellipse(x0, y0, x1, y1, colour if i % 2 == 0 else lighter(colour, 0.3))


def look_creamring(c, a):
    colour = cream_colour(a)
    for i in range(7):
        x = 0.02 + i * 0.135
        c.ellipse(x, 0.15, x + 0.16, 0.85, colour)


def look_dress(c, a):
    colour = cream_colour(a)
    c.polygon([(0.35, 0.05), (0.65, 0.05), (0.98, 0.95), (0.02, 0.95)], colour)
    for i in range(5):
        c.ellipse(0.05 + i * 0.18, 0.8, 0.23 + i * 0.18, 0.99, lighter(colour, 0.4))


def look_fruit(c, a):
    # The fruit of one tray differ in kind; an unpaired picture keeps the kind of its path.
    kind = (number_in(a.identity) - 1) % 4 if a.paired else digest(a.path) % 4
    colour = item_colour(a, 0.75, 0.9)
    if kind == 0:  # a strawberry
        c.polygon([(0.15, 0.3), (0.85, 0.3), (0.5, 0.95)], colour)
        c.polygon([(0.3, 0.3), (0.5, 0.1), (0.7, 0.3)], (80, 170, 70, 255))
    elif kind == 1:  # a cherry pair
        c.ellipse(0.1, 0.45, 0.5, 0.9, colour)
        c.ellipse(0.5, 0.45, 0.9, 0.9, colour)
        c.line([(0.3, 0.5), (0.55, 0.08), (0.7, 0.5)], (80, 120, 50, 255), 0.04)
    elif kind == 2:  # a round fruit with a leaf
        c.ellipse(0.12, 0.2, 0.88, 0.95, colour)
        c.ellipse(0.5, 0.05, 0.75, 0.25, (80, 170, 70, 255))
    else:  # a slice
        c.d.pieslice(c.box(0.05, 0.1, 0.95, 1.7), 180, 360, fill=colour, outline=OUTLINE, width=c.line_width())
        c.d.pieslice(c.box(0.15, 0.25, 0.85, 1.5), 180, 360, fill=lighter(colour, 0.5))


def look_fruitring(c, a):
    colour = item_colour(a, 0.75, 0.9)
    for i in range(6):
        x = 0.03 + i * 0.16
        c.ellipse(x, 0.2, x + 0.14, 0.8, colour)


def shades(colour):
    """The colour, a darker and a lighter shade: candies and sprinkles of one jar or shaker."""
    return [colour, darker(colour, 0.8), lighter(colour, 0.3)]


def look_candy(c, a):
    colour = item_colour(a, 0.7)
    if a.origin != a.identity:  # a loose candy: a shade of the jar it is poured from
        colour = shades(colour)[number_in(a.name) % 3]
    c.polygon([(0.0, 0.3), (0.25, 0.5), (0.0, 0.7)], lighter(colour, 0.3))
    c.polygon([(1.0, 0.3), (0.75, 0.5), (1.0, 0.7)], lighter(colour, 0.3))
    c.ellipse(0.2, 0.2, 0.8, 0.8, colour)


def look_candies(c, a):
    palette = shades(item_colour(a, 0.7))
    for i in range(7):
        colour = palette[i % 3]
        x = 0.04 + i * 0.13
        c.ellipse(x, 0.25 + 0.2 * (i % 2), x + 0.12, 0.55 + 0.2 * (i % 2), colour)


def look_sprinkles(c, a):
    palette = shades(item_colour(a, 0.6))
    for i in range(24):
        colour = palette[i % 3]
        x, y = (i * 37 % 100) / 100, 0.15 + (i * 53 % 70) / 100
        c.line([(x, y), (x + 0.04, y + 0.1)], colour, 0.06)


def look_jar(c, a):
    colour = item_colour(a, 0.7)
    c.rect(0.15, 0.25, 0.85, 0.95, (230, 240, 250, 200), radius=0.2)
    c.rect(0.25, 0.08, 0.75, 0.25, darker(colour), radius=0.2)
    for i in range(5):
        c.ellipse(0.22 + 0.11 * i, 0.5 + 0.1 * (i % 2), 0.38 + 0.11 * i, 0.66 + 0.1 * (i % 2), colour)


def look_candle(c, a):
    colour = item_colour(a, 0.6)
    c.rect(0.3, 0.3, 0.7, 0.98, colour, radius=0.2)
    for i in range(3):
        c.line([(0.3, 0.45 + i * 0.18), (0.7, 0.38 + i * 0.18)], WHITE, 0.05)
    c.ellipse(0.35, 0.02, 0.65, 0.28, (255, 170, 40, 255), None)
    c.ellipse(0.43, 0.1, 0.57, 0.26, (255, 240, 150, 255), None)


def look_banner(c, a):
    colour = item_colour(a, 0.55)
    c.polygon([(0.0, 0.2), (0.12, 0.5), (0.0, 0.85), (0.2, 0.85), (0.2, 0.2)], darker(colour))
    c.polygon([(1.0, 0.2), (0.88, 0.5), (1.0, 0.85), (0.8, 0.85), (0.8, 0.2)], darker(colour))
    c.rect(0.12, 0.1, 0.88, 0.75, colour, radius=0.15)
    if a.chinese or a.english:
        c.text(f"{a.chinese} {a.english}".strip(), 0.15, 0.15, 0.85, 0.7, WHITE, stroke=darker(colour, 0.5))


def look_figure(c, a):
    """A decoration: a star, heart, flower, bow or gem, picked by the item's number in its family,
    so the decorations of one tray differ in shape; the colour is the item's own."""
    colour = item_colour(a, 0.65)
    kind = (number_in(a.identity) - 1) % 5
    if kind == 0:
        star(c, colour)
    elif kind == 1:
        c.ellipse(0.1, 0.1, 0.55, 0.6, colour)
        c.ellipse(0.45, 0.1, 0.9, 0.6, colour)
        c.polygon([(0.12, 0.42), (0.88, 0.42), (0.5, 0.95)], colour, None)
    elif kind == 2:
        for i in range(6):
            angle = i * math.pi / 3
            x, y = 0.5 + 0.27 * math.cos(angle), 0.5 + 0.27 * math.sin(angle)
            c.ellipse(x - 0.2, y - 0.2, x + 0.2, y + 0.2, colour)
        c.ellipse(0.35, 0.35, 0.65, 0.65, GOLD)
    elif kind == 3:
        c.polygon([(0.05, 0.2), (0.5, 0.5), (0.05, 0.8)], colour)
        c.polygon([(0.95, 0.2), (0.5, 0.5), (0.95, 0.8)], colour)
        c.ellipse(0.4, 0.4, 0.6, 0.6, darker(colour))
    else:
        c.polygon([(0.25, 0.08), (0.75, 0.08), (0.95, 0.35), (0.5, 0.95), (0.05, 0.35)], colour)
        c.polygon([(0.3, 0.35), (0.5, 0.12), (0.7, 0.35), (0.5, 0.75)], lighter(colour, 0.4), None)


def star(c, colour, x0=0.05, y0=0.05, x1=0.95, y1=0.95):
    cx, cy, rx, ry = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
    points = []
    for i in range(10):
        angle = -math.pi / 2 + i * math.pi / 5
        r = 1.0 if i % 2 == 0 else 0.45
        points.append((cx + rx * r * math.cos(angle), cy + ry * r * math.sin(angle)))
    c.polygon(points, colour)


def look_star(c, a):
    star(c, GOLD)


def look_sparkle(c, a):
    star(c, (255, 255, 210, 255))


def look_doll(c, a):
    hair = item_colour(a, 0.6, 0.7)
    # The doll on the dome is named after its head in the tray.
    if a.identity != a.name:
        c.ellipse(0.25, 0.05, 0.75, 0.45, hair)
        c.ellipse(0.32, 0.12, 0.68, 0.42, (255, 224, 200, 255))
        c.polygon([(0.35, 0.45), (0.65, 0.45), (0.8, 0.98), (0.2, 0.98)], lighter(hair, 0.4))
    else:
        c.ellipse(0.1, 0.05, 0.9, 0.95, hair)
        c.ellipse(0.22, 0.2, 0.78, 0.9, (255, 224, 200, 255))
    c.polygon([(0.35, 0.08), (0.42, 0.0), (0.5, 0.08), (0.58, 0.0), (0.65, 0.08)], GOLD)


def look_knife(c, a):
    c.polygon([(0.02, 0.35), (0.62, 0.2), (0.62, 0.8), (0.02, 0.55)], (215, 222, 230, 255))
    c.rect(0.6, 0.25, 0.98, 0.75, (150, 90, 60, 255), radius=0.3)


def look_line(c, a):
    for i in range(8):
        c.rect(i / 8, 0.2, i / 8 + 0.08, 0.8, (255, 255, 255, 230), None)


def look_bowl(c, a):
    """A glass bowl: see-through, so what is poured into it shows."""
    c.d.pieslice(c.box(0.02, -0.6, 0.98, 0.98), 0, 180, fill=(190, 220, 240, 110), outline=OUTLINE,
                 width=c.line_width(0.015))
    c.line([(0.1, 0.45), (0.9, 0.45)], lighter((190, 220, 240, 255), 0.5), 0.02)


def look_bowlinside(c, a):
    c.ellipse(0.02, 0.05, 0.98, 0.95, (160, 195, 220, 255))
    c.ellipse(0.08, 0.2, 0.92, 0.9, (175, 208, 230, 255), None)


def look_sack(c, a):
    c.rect(0.1, 0.15, 0.9, 0.95, (235, 215, 180, 255), radius=0.15)
    c.text("面粉 FLOUR", 0.15, 0.5, 0.85, 0.75, INK)


def look_flour(c, a):
    c.ellipse(0.05, 0.3, 0.95, 0.95, (252, 250, 245, 255), (210, 205, 200, 255))


def look_scoop(c, a):
    c.rect(0.42, 0.0, 0.58, 0.6, (170, 120, 80, 255), radius=0.3)
    c.ellipse(0.1, 0.5, 0.9, 0.98, (200, 205, 215, 255))
    if a.name.endswith("_2"):
        c.ellipse(0.2, 0.55, 0.8, 0.8, WHITE, None)


def look_bottle(c, a):
    colour = (250, 250, 255, 255) if a.identity == "zhibei_1_2" else batter_colour(a)
    c.rect(0.35, 0.02, 0.65, 0.2, (120, 160, 230, 255), radius=0.2)
    c.rect(0.15, 0.18, 0.85, 0.98, colour, radius=0.2)
    c.rect(0.2, 0.45, 0.8, 0.7, lighter(colour, 0.6), None, radius=0.1)


def look_butter(c, a):
    c.rect(0.05, 0.2, 0.95, 0.9, (255, 236, 150, 255), radius=0.1)
    if a.name != "zhibei_1_3_3":
        c.rect(0.05, 0.2, 0.95, 0.45, (90, 140, 220, 255), radius=0.1)


def look_egg(c, a):
    c.ellipse(0.15, 0.05, 0.85, 0.95, (252, 244, 228, 255))
    if a.name.endswith(("_2", "_3")):
        c.line([(0.15, 0.5), (0.3, 0.4), (0.45, 0.55), (0.6, 0.4), (0.75, 0.55), (0.85, 0.45)], OUTLINE, 0.03)


def look_yolk(c, a):
    c.ellipse(0.02, 0.05, 0.98, 0.95, (255, 255, 250, 240))
    c.ellipse(0.3, 0.2, 0.7, 0.75, (255, 190, 40, 255))


def look_sugar(c, a):
    colour = item_colour(a, 0.5)
    c.rect(0.15, 0.25, 0.85, 0.95, (240, 248, 255, 230), radius=0.2)
    c.rect(0.25, 0.05, 0.75, 0.25, colour, radius=0.3)
    for i in range(6):
        c.ellipse(0.25 + 0.08 * i, 0.6, 0.3 + 0.08 * i, 0.65, colour, None)


def look_grain(c, a):
    c.ellipse(0.1, 0.1, 0.9, 0.9, WHITE, (200, 200, 210, 255))


def look_whisk(c, a):
    c.rect(0.4, 0.0, 0.6, 0.45, (200, 80, 80, 255), radius=0.3)
    for i in range(4):
        c.d.ellipse(c.box(0.12 + 0.06 * i, 0.4, 0.88 - 0.06 * i, 0.98), outline=(170, 175, 185, 255),
                    width=c.line_width(0.025))


def look_mixer(c, a):
    c.rect(0.1, 0.0, 0.9, 0.45, (120, 190, 120, 255), radius=0.25)
    c.line([(0.35, 0.45), (0.35, 0.8)], (170, 175, 185, 255), 0.06)
    c.line([(0.65, 0.45), (0.65, 0.8)], (170, 175, 185, 255), 0.06)
    for x in (0.35, 0.65):
        c.ellipse(x - 0.18, 0.7, x + 0.18, 0.98, None)
    if a.name.endswith(("_2", "_3")):
        c.line([(0.05, 0.6 + (0.1 if a.name.endswith("_3") else 0)), (0.15, 0.7)], OUTLINE, 0.02)


def look_palette(c, a):
    c.ellipse(0.02, 0.05, 0.98, 0.95, (240, 220, 190, 255))
    for i in range(5):
        angle = i * 1.2 + 0.5
        x, y = 0.5 + 0.3 * math.cos(angle), 0.5 + 0.28 * math.sin(angle)
        c.ellipse(x - 0.1, y - 0.1, x + 0.1, y + 0.1, hue(str(i), 0.8), None)


def batter_colour(a, alpha=255):
    """A batter colour's swatch, bottle, pool and drop: one colour, picked by the colour's number."""
    return hue("colour" + str(number_in(a.identity)), 0.75, alpha=alpha)


def look_swatch(c, a):
    colour = batter_colour(a)
    c.ellipse(0.05, 0.05, 0.95, 0.95, colour)
    c.ellipse(0.2, 0.15, 0.45, 0.4, lighter(colour, 0.6), None)


def look_pool(c, a):
    colour = batter_colour(a, alpha=200)
    c.ellipse(0.02, 0.1, 0.98, 0.9, colour, None)


def look_drop(c, a):
    colour = batter_colour(a)
    c.polygon([(0.5, 0.0), (0.85, 0.6), (0.15, 0.6)], colour, None)
    c.ellipse(0.15, 0.35, 0.85, 0.98, colour, None)


def look_badge(c, a):
    c.rect(0.02, 0.05, 0.98, 0.95, (255, 250, 240, 240), (200, 120, 60, 255), radius=0.45)
    c.rect(0.06, 0.2, 0.28, 0.8, (200, 120, 60, 255), None, radius=0.2)


def look_close(c, a):
    c.ellipse(0.05, 0.05, 0.95, 0.95, (230, 80, 80, 255), (150, 40, 40, 255))
    c.line([(0.32, 0.32), (0.68, 0.68)], WHITE, 0.1)
    c.line([(0.68, 0.32), (0.32, 0.68)], WHITE, 0.1)


def look_arrow(c, a):
    """A wide arrow points right and a tall one left, unless the look says "left" (the game
    mirrors that picture for the arrow that points forward)."""
    colour = (120, 200, 90, 255)
    if c.w >= c.h:
        points = [(0.05, 0.3), (0.6, 0.3), (0.6, 0.08), (0.97, 0.5), (0.6, 0.92), (0.6, 0.7), (0.05, 0.7)]
        if "left" in a.look.split(",")[1:]:
            points = [(1 - x, y) for x, y in points]
        c.polygon(points, colour)
    else:
        c.polygon([(0.05, 0.5), (0.95, 0.05), (0.95, 0.95)], colour)


def look_back(c, a):
    c.ellipse(0.05, 0.05, 0.95, 0.95, (250, 190, 80, 255))
    c.polygon([(0.25, 0.5), (0.6, 0.2), (0.6, 0.8)], WHITE)


def look_tick(c, a):
    c.ellipse(0.05, 0.05, 0.95, 0.95, (90, 190, 90, 255))
    c.line([(0.25, 0.5), (0.45, 0.7), (0.78, 0.3)], WHITE, 0.12)


def look_cross(c, a):
    c.ellipse(0.05, 0.05, 0.95, 0.95, (220, 70, 70, 255))
    c.line([(0.3, 0.3), (0.7, 0.7)], WHITE, 0.12)
    c.line([(0.7, 0.3), (0.3, 0.7)], WHITE, 0.12)


def look_hand(c, a):
    skin = (255, 222, 196, 255)
    c.rect(0.2, 0.45, 0.85, 0.98, skin, radius=0.3)
    c.rect(0.22, 0.0 if a.name.endswith("_1") else 0.12, 0.42, 0.6, skin, radius=0.5)


def look_coin(c, a):
    c.ellipse(0.05, 0.05, 0.95, 0.95, GOLD, (200, 140, 30, 255))
    c.ellipse(0.22, 0.22, 0.78, 0.78, (255, 225, 110, 255), None)


def look_jewel(c, a):
    c.polygon([(0.2, 0.1), (0.8, 0.1), (0.98, 0.38), (0.5, 0.95), (0.02, 0.38)], (90, 190, 240, 255))
    c.line([(0.02, 0.38), (0.98, 0.38)], WHITE, 0.03)


def look_jewelcoin(c, a):
    (look_jewel if a.name.endswith("_2") else look_coin)(c, a)


def look_counter(c, a):
    c.rect(0.02, 0.1, 0.98, 0.9, (90, 60, 50, 200), (255, 255, 255, 200), radius=0.45)


def look_cake(c, a):
    c.rect(0.05, 0.05, 0.95, 0.95, (255, 240, 245, 255), radius=0.08)
    c.rect(0.2, 0.44, 0.8, 0.76, (250, 200, 210, 255), radius=0.1)
    c.ellipse(0.2, 0.34, 0.8, 0.54, (255, 230, 235, 255))
    c.rect(0.47, 0.16, 0.53, 0.39, (120, 170, 240, 255), None)
    if a.chinese or a.english:
        # Inside the frame's border, under the cake.
        c.text(f"{a.chinese} {a.english}".strip(), 0.1, 0.78, 0.9, 0.92, INK)


def look_card(c, a):
    c.rect(0.03, 0.03, 0.97, 0.97, (255, 252, 240, 255), (190, 150, 100, 255), radius=0.08)
    for i in range(4):
        c.line([(0.15, 0.3 + 0.15 * i), (0.85, 0.3 + 0.15 * i)], (220, 200, 170, 255), 0.015)
    c.rect(0.3, 0.05, 0.7, 0.16, (240, 140, 100, 255), None, radius=0.3)


def look_cakecard(c, a):
    kind = number_in(a.name)
    c.rect(0.03, 0.03, 0.97, 0.97, lighter(hue("kind" + str(kind), 0.4), 0.5), radius=0.08)
    inner = Canvas(int(c.w * 0.7), int(c.h * 0.55))
    {1: look_muffin, 2: look_layer, 3: look_layer, 4: look_dome}.get(kind, look_layer)(inner, a)
    if kind == 3:
        small = Canvas(int(inner.w * 0.7), int(inner.h * 0.6))
        look_layer(small, a)
        inner.image.alpha_composite(small.image.resize((small.w, small.h)), (int(inner.w * 0.15), 0))
    c.image.alpha_composite(inner.image, (int(c.w * 0.15), int(c.h * 0.3)))


def look_gift(c, a):
    colour = (240, 110, 130, 255)
    c.rect(0.1, 0.35, 0.9, 0.95, colour, radius=0.05)
    c.rect(0.05, 0.25, 0.95, 0.4, lighter(colour, 0.2), radius=0.1)
    c.rect(0.44, 0.25, 0.56, 0.95, GOLD, None)
    c.ellipse(0.25, 0.05, 0.5, 0.28, GOLD)
    c.ellipse(0.5, 0.05, 0.75, 0.28, GOLD)
    if a.chinese or a.english:
        c.text(f"{a.chinese}{a.english}", 0.1, 0.55, 0.9, 0.85, WHITE, stroke=darker(colour))


def look_camera(c, a):
    c.rect(0.05, 0.25, 0.95, 0.92, (80, 80, 90, 255), radius=0.15)
    c.rect(0.3, 0.12, 0.6, 0.3, (80, 80, 90, 255), radius=0.2)
    c.ellipse(0.3, 0.35, 0.7, 0.85, (150, 200, 240, 255), WHITE)


def look_oven(c, a):
    c.rect(0.02, 0.02, 0.98, 0.98, (230, 90, 70, 255), radius=0.06)
    c.rect(0.1, 0.18, 0.9, 0.85, (60, 50, 50, 255), radius=0.05)
    c.rect(0.02, 0.86, 0.98, 0.98, (180, 60, 50, 255), radius=0.2)


def look_ovenshelf(c, a):
    c.rect(0.02, 0.4, 0.98, 0.6, (180, 180, 190, 255), radius=0.2)


def look_ovenwindow(c, a):
    c.rect(0.02, 0.02, 0.98, 0.98, (50, 40, 40, 255), radius=0.05)
    for i in range(3):
        c.line([(0.05, 0.3 + 0.25 * i), (0.95, 0.3 + 0.25 * i)], (120, 110, 110, 255), 0.01)


def look_glow(c, a):
    c.rect(0.02, 0.02, 0.98, 0.98, (255, 150, 40, 140), None, radius=0.1)
    c.rect(0.1, 0.1, 0.9, 0.9, (255, 200, 90, 160), None, radius=0.1)


def look_door(c, a):
    closed = {"kaoxiang_4_1": 0.25, "kaoxiang_4_2": 0.6, "kaoxiang_4_3": 1.0}.get(a.name, 1.0)
    c.rect(0.02, 1.0 - closed, 0.98, 0.98, (220, 85, 65, 255), radius=0.05)
    c.rect(0.15, 1.0 - closed * 0.8, 0.85, 1.0 - closed * 0.2, (150, 190, 220, 200), radius=0.05)
    c.rect(0.3, 1.0 - closed + 0.02, 0.7, 1.0 - closed + 0.08, (200, 200, 210, 255), radius=0.4)


def look_knob(c, a):
    c.ellipse(0.05, 0.05, 0.95, 0.95, (90, 90, 100, 255), (40, 40, 50, 255))
    c.rect(0.44, 0.08, 0.56, 0.5, WHITE, None, radius=0.4)


def look_kitchen(c, a):
    c.rect(0, 0, 1, 0.62, (250, 236, 214, 255), None)
    for i in range(0, 12):
        c.line([(i / 11, 0), (i / 11, 0.62)], (240, 222, 196, 255), 0.004)
    c.rect(0, 0.6, 1, 1, (200, 150, 110, 255), None)
    c.rect(0, 0.6, 1, 0.64, (170, 120, 85, 255), None)
    c.rect(0.38, 0.08, 0.62, 0.3, (180, 220, 245, 255), radius=0.05)


def look_ovenroom(c, a):
    c.rect(0, 0, 1, 1, (245, 226, 200, 255), None)
    for y in range(16):
        for x in range(8):
            c.rect(x / 8 + (0.0625 if y % 2 else 0), y / 16, x / 8 + 0.12 + (0.0625 if y % 2 else 0), y / 16 + 0.055,
                   (236, 210, 180, 255), None)


def look_shop(c, a):
    c.rect(0, 0, 1, 1, (255, 228, 236, 255), None)
    for i in range(10):
        c.rect(i / 10, 0, i / 10 + 0.05, 0.12, (250, 180, 200, 255) if i % 2 else WHITE, None)
    c.rect(0, 0.7, 1, 1, (220, 170, 140, 255), None)


def look_playroom(c, a):
    c.rect(0, 0, 1, 1, (200, 235, 250, 255), None)
    for i in range(12):
        c.ellipse((i * 29 % 100) / 100, (i * 47 % 100) / 100, (i * 29 % 100) / 100 + 0.08,
                  (i * 47 % 100) / 100 + 0.05, (240, 250, 255, 255), None)


def look_sky(c, a):
    c.rect(0, 0, 1, 1, (150, 210, 250, 255), None)
    for i in range(6):
        x, y = i / 6, 0.1 + (i * 37 % 50) / 100
        c.ellipse(x, y, x + 0.12, y + 0.07, WHITE, None)
    c.rect(0, 0.85, 1, 1, (120, 200, 110, 255), None)


def look_dim(c, a):
    c.rect(0, 0, 1, 1, (250, 236, 222, 255), None)


def look_choiceroom(c, a):
    """The whole window behind the free-or-order choice: the shop's wall, and in the middle the
    620 x 860 panel the choice pictures stand on."""
    look_shop(c, a)
    x0, y0 = (1 - 620 / c.w) / 2, (1 - 860 / c.h) / 2
    base = lighter(hue(a.path, 0.35), 0.4)
    c.rect(x0, y0, 1 - x0, 1 - y0, base, darker(base, 0.6), radius=0.04)
    c.rect(x0 + 0.02, y0 + 0.015, 1 - x0 - 0.02, 1 - y0 - 0.015, lighter(base, 0.5), None, radius=0.035)


def look_logo(c, a):
    c.ellipse(0.05, 0.05, 0.95, 0.95, (255, 200, 210, 255))
    c.text(a.chinese, 0.15, 0.2, 0.85, 0.5, INK)
    c.text(a.english, 0.15, 0.5, 0.85, 0.75, INK)


def look_shelf(c, a):
    c.rect(0.05, 0.02, 0.95, 0.98, (210, 160, 120, 255), radius=0.05)
    for i in range(4):
        c.rect(0.05, 0.2 + i * 0.22, 0.95, 0.24 + i * 0.22, (170, 120, 85, 255), None)


def look_lamp(c, a):
    c.line([(0.5, 0.0), (0.5, 0.4)], OUTLINE, 0.04)
    c.d.pieslice(c.box(0.1, 0.35, 0.9, 1.0), 180, 360, fill=(255, 220, 120, 255), outline=OUTLINE)


def look_gear(c, a):
    c.ellipse(0.05, 0.05, 0.95, 0.95, (120, 180, 240, 255))
    for i in range(8):
        angle = i * math.pi / 4
        x, y = 0.5 + 0.28 * math.cos(angle), 0.5 + 0.28 * math.sin(angle)
        c.ellipse(x - 0.08, y - 0.08, x + 0.08, y + 0.08, WHITE, None)
    c.ellipse(0.35, 0.35, 0.65, 0.65, WHITE, None)


def look_gamepad(c, a):
    c.rect(0.05, 0.25, 0.95, 0.8, (150, 120, 230, 255), radius=0.4)
    c.rect(0.18, 0.45, 0.38, 0.55, WHITE, None)
    c.rect(0.23, 0.4, 0.33, 0.6, WHITE, None)
    c.ellipse(0.62, 0.4, 0.72, 0.5, WHITE, None)
    c.ellipse(0.72, 0.5, 0.82, 0.6, WHITE, None)


def look_trophy(c, a):
    c.d.pieslice(c.box(0.1, -0.3, 0.9, 0.65), 0, 180, fill=GOLD, outline=OUTLINE)
    c.rect(0.42, 0.6, 0.58, 0.82, GOLD, None)
    c.rect(0.25, 0.82, 0.75, 0.98, (200, 150, 40, 255), radius=0.2)


def look_switch(c, a, on=False):
    colour = (110, 200, 110, 255) if on else (190, 190, 190, 255)
    c.rect(0.02, 0.1, 0.98, 0.9, colour, radius=0.5)
    text = "  ".join(t for t in (a.chinese, a.english) if t)
    c.text(text, 0.1 if on else 0.45, 0.2, 0.55 if on else 0.9, 0.8, WHITE)


def look_switchon(c, a):
    look_switch(c, a, on=True)


def look_clip(c, a):
    c.rect(0.05, 0.2, 0.95, 0.8, (240, 200, 90, 220), radius=0.2)


def look_frame9(c, a):
    c.rect(0, 0, 1, 1, WHITE, (200, 200, 200, 255))


def look_bar(c, a):
    c.rect(0.01, 0.1, 0.99, 0.9, (255, 190, 60, 255), radius=0.5)


def look_barback(c, a):
    c.rect(0.01, 0.1, 0.99, 0.9, (110, 80, 70, 255), radius=0.5)


def look_label(c, a):
    c.rect(0.02, 0.05, 0.98, 0.95, (255, 250, 235, 255), radius=0.3)


def look_topbar(c, a):
    c.rect(0.0, 0.0, 1.0, 0.9, (120, 180, 230, 240), (70, 120, 180, 255), radius=0.2)


def look_bottombar(c, a):
    c.rect(0.0, 0.1, 1.0, 1.0, (120, 180, 230, 240), (70, 120, 180, 255), radius=0.2)


def look_clock(c, a):
    c.rect(0.05, 0.05, 0.95, 0.95, (255, 255, 255, 240), (230, 120, 80, 255), radius=0.3)
    c.ellipse(0.08, 0.2, 0.3, 0.55, (230, 120, 80, 255), None)


def look_countdown(c, a):
    n = number_in(a.name, 0)
    c.ellipse(0.05, 0.05, 0.95, 0.95, (255, 200, 80, 255), (220, 120, 40, 255))
    c.text("GO" if n == 0 else str(n), 0.2, 0.2, 0.8, 0.8, WHITE, stroke=(200, 90, 30, 255))


def look_oddpicture(c, a):
    """Six sets of four: a set shares shape and colour, its four pictures differ in dots."""
    n = number_in(a.name, 2)
    group, variant = (n - 2) // 4, (n - 2) % 4
    colour = hue("odd" + str(group), 0.7)
    c.rect(0.02, 0.02, 0.98, 0.98, (255, 255, 255, 255), radius=0.1)
    inner = Canvas(int(c.w * 0.7), int(c.h * 0.7))
    if group % 2 == 0:
        inner.ellipse(0.05, 0.05, 0.95, 0.95, colour)
    else:
        inner.rect(0.05, 0.05, 0.95, 0.95, colour, radius=0.2)
    for i in range(variant + 1):
        inner.ellipse(0.2 + 0.16 * i, 0.42, 0.32 + 0.16 * i, 0.58, WHITE, None)
    c.image.alpha_composite(inner.image, (int(c.w * 0.15), int(c.h * 0.15)))


def look_cardfront(c, a):
    c.rect(0.03, 0.03, 0.97, 0.97, (255, 255, 255, 255), (160, 160, 200, 255), radius=0.1)


def look_cardback(c, a):
    c.rect(0.03, 0.03, 0.97, 0.97, (120, 140, 230, 255), (70, 80, 170, 255), radius=0.1)
    star(c, (255, 255, 255, 200), 0.3, 0.3, 0.7, 0.7)


def look_box(c, a):
    c.rect(0.05, 0.3, 0.95, 0.95, (220, 170, 110, 255), radius=0.05)
    c.polygon([(0.05, 0.3), (0.2, 0.1), (0.8, 0.1), (0.95, 0.3)], (240, 200, 140, 255))


def look_bird(c, a):
    body = (255, 210, 60, 255)
    c.ellipse(0.1, 0.2, 0.8, 0.9, body)
    flap = number_in(a.name) % 3
    c.polygon([(0.3, 0.5), (0.55, 0.5), (0.4, 0.15 + 0.25 * flap)], darker(body, 0.85))
    c.ellipse(0.55, 0.35, 0.68, 0.5, WHITE)
    c.polygon([(0.78, 0.5), (0.98, 0.58), (0.78, 0.66)], (250, 130, 40, 255))


def look_ball(c, a):
    c.ellipse(0.05, 0.05, 0.95, 0.95, (240, 90, 120, 255))
    c.ellipse(0.25, 0.2, 0.45, 0.4, WHITE, None)


def look_puzzle(c, a):
    for y in range(3):
        for x in range(3):
            c.rect(x / 3, y / 3, (x + 1) / 3, (y + 1) / 3, hue(a.path + str(x + 3 * y), 0.5), WHITE)
            c.text(str(x + 3 * y), x / 3 + 0.08, y / 3 + 0.08, (x + 1) / 3 - 0.08, (y + 1) / 3 - 0.08, WHITE)


def look_howto(c, a):
    c.rect(0.02, 0.02, 0.98, 0.98, (255, 255, 250, 255), radius=0.05)
    hand = Canvas(int(c.w * 0.25), int(c.h * 0.4))
    look_hand(hand, a)
    c.image.alpha_composite(hand.image, (int(c.w * 0.6), int(c.h * 0.5)))
    for i in range(3):
        c.rect(0.08 + 0.17 * i, 0.2, 0.22 + 0.17 * i, 0.45, hue(a.path + str(i), 0.6), radius=0.2)


def look_generic(c, a):
    c.rect(0.05, 0.05, 0.95, 0.95, lighter(hue(a.path), 0.5), radius=0.1)


LOOKS = {name[5:]: function for name, function in globals().items() if name.startswith("look_")}


def draw(asset, width=None, height=None):
    """The asset's picture at its manifest size (or the given one), its name in a corner."""
    width, height = width or asset.width, height or asset.height
    shape = asset.shape or "generic"
    if shape not in LOOKS:
        raise KeyError(f"line {asset.line}: unknown look '{shape}' for {asset.path}")
    canvas = Canvas(width, height)
    if asset.trimmed:
        # Drawn into the lower part of the picture with clear margins, so trimming cuts them.
        inner = Canvas(max(1, int(width * 0.8)), max(1, int(height * 0.82)))
        LOOKS[shape](inner, asset)
        inner.label(asset.name)
        canvas.image.alpha_composite(inner.image, (int(width * 0.14), height - inner.h))
    else:
        LOOKS[shape](canvas, asset)
        canvas.label(asset.name)
    return canvas.image


def digit_strip(asset, cell_w, cell_h, glyphs):
    """Ten digits (or eleven: the character after '9' is ':', drawn as the glyphs string says)."""
    image = Image.new("RGBA", (cell_w * len(glyphs), cell_h), (0, 0, 0, 0))
    canvas = Canvas(image.width, image.height)
    # Dark digits in a white outline read on the light dialogs and the dark counter panels alike.
    colour = darker(hue(asset.path, 0.8, 0.95), 0.55)
    for index, glyph in enumerate(glyphs):
        x0, x1 = index / len(glyphs), (index + 1) / len(glyphs)
        canvas.text(glyph, x0 + 0.01, 0.05, x1 - 0.01, 0.95, colour, stroke=WHITE)
    return canvas.image
