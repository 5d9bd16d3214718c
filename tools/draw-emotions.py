#!/usr/bin/python3
"""Draws the thirty feeling pictures: assets/images/emotions/<age>-<gender>-<feeling>.png.

One flat, friendly style for all of them: a head and shoulders on a transparent background. Age
shows in the proportions (a child's big round head and big eyes on narrow shoulders, a teenager's
longer face, an adult's longer face, smaller eyes, broader shoulders and a collar), gender mostly in
the hair. The five expressions differ in eyes, brows and mouth, and each carries one small sign in
the feeling's colour (sparkles, a question mark, waves, a lightning flash, tears) so that they stay
easy to tell apart at 96 px.

With --sheet FILE it also writes a contact sheet of all thirty, for review by eye.

Needs python3-cairo (scripts/install-deps.sh). Run: /usr/bin/python3 tools/draw-emotions.py
"""

import argparse
import math
import pathlib

import cairo

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT_DIR = ROOT / "assets" / "images" / "emotions"
SIZE = 320  # drawn on a 100-unit grid; 320 px keeps the 138 px square sharp at 200 %

FEELINGS = {
    "good": (0x18, 0x79, 0x4E),
    "uncertain": (0x1F, 0x5E, 0xFF),
    "overwhelmed": (0xB7, 0x6E, 0x00),
    "frustrated": (0xC2, 0x41, 0x0C),
    "distressed": (0xB4, 0x23, 0x18),
}

INK = (0x2A, 0x22, 0x1E)
WHITE = (0xFF, 0xFF, 0xFF)
TEAR = (0x5B, 0xA8, 0xE6)


def rgb(colour, alpha=1.0):
    return tuple(channel / 255.0 for channel in colour) + (alpha,)


def shade(colour, factor):
    return tuple(max(0, min(255, int(channel * factor))) for channel in colour)


# Each person: face proportions, skin, hair and clothes. Head centre (cx, cy), radii (rx, ry).
PEOPLE = {
    ("child", "female"): dict(cy=45, rx=29, ry=28, eye=5.2, eye_dx=11.5, eye_dy=4, brow=False,
                              shoulders=27, neck=0, skin=(0xF1, 0xC2, 0x9B),
                              hair=(0x8A, 0x4B, 0x2A), shirt=(0xF2, 0x9E, 0xB8),
                              hairstyle="pigtails"),
    ("child", "male"): dict(cy=45, rx=29, ry=28, eye=5.2, eye_dx=11.5, eye_dy=4, brow=False,
                            shoulders=27, neck=0, skin=(0xC6, 0x8E, 0x62),
                            hair=(0x2E, 0x22, 0x1C), shirt=(0x6F, 0xB7, 0xD9),
                            hairstyle="short_round"),
    ("teen", "female"): dict(cy=41, rx=24, ry=28, eye=4.0, eye_dx=10, eye_dy=1, brow=True,
                             shoulders=33, neck=5, skin=(0xE0, 0xAC, 0x85),
                             hair=(0x1F, 0x18, 0x16), shirt=(0x9C, 0x86, 0xD6),
                             hairstyle="long_straight"),
    ("teen", "male"): dict(cy=41, rx=24, ry=28, eye=4.0, eye_dx=10, eye_dy=1, brow=True,
                           shoulders=34, neck=5, skin=(0xF3, 0xCF, 0xB0),
                           hair=(0xC9, 0x8A, 0x3B), shirt=(0x5C, 0x9E, 0x7A),
                           hairstyle="swept"),
    ("adult", "female"): dict(cy=38, rx=22, ry=27, eye=3.3, eye_dx=9, eye_dy=0, brow=True,
                              shoulders=40, neck=8, skin=(0xA8, 0x6E, 0x48),
                              hair=(0x3B, 0x25, 0x1A), shirt=(0xE0, 0x8A, 0x4F),
                              hairstyle="bob", collar=True),
    ("adult", "male"): dict(cy=38, rx=22, ry=27, eye=3.3, eye_dx=9, eye_dy=0, brow=True,
                            shoulders=42, neck=8, skin=(0xE8, 0xB8, 0x92),
                            hair=(0x6B, 0x5A, 0x4E), shirt=(0x4F, 0x6F, 0xA8),
                            hairstyle="short_beard", collar=True),
}


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def fill(ctx, colour, alpha=1.0):
    ctx.set_source_rgba(*rgb(colour, alpha))
    ctx.fill()


def stroke(ctx, colour, width, alpha=1.0):
    ctx.set_source_rgba(*rgb(colour, alpha))
    ctx.set_line_width(width)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def draw_body(ctx, p):
    cx, bottom = 50, 100
    top = p["cy"] + p["ry"] - 2 + p["neck"]
    half = p["shoulders"]
    # Neck first, under the shirt.
    ctx.rectangle(cx - 6 - p["neck"] * 0.15, p["cy"] + p["ry"] - 8, 12 + p["neck"] * 0.3,
                  p["neck"] + 12)
    fill(ctx, shade(p["skin"], 0.9))
    ctx.move_to(cx - half, bottom)
    ctx.curve_to(cx - half, top + 4, cx - half * 0.6, top, cx, top)
    ctx.curve_to(cx + half * 0.6, top, cx + half, top + 4, cx + half, bottom)
    ctx.close_path()
    fill(ctx, p["shirt"])
    if p.get("collar"):
        ctx.move_to(cx - 9, top + 0.5)
        ctx.line_to(cx, top + 9)
        ctx.line_to(cx + 9, top + 0.5)
        stroke(ctx, shade(p["shirt"], 0.7), 2.2)
    else:
        ellipse(ctx, cx, top + 0.5, 7, 3)
        fill(ctx, shade(p["skin"], 0.9))


def draw_hair_back(ctx, p):
    cx, cy, rx, ry, hair = 50, p["cy"], p["rx"], p["ry"], p["hair"]
    style = p["hairstyle"]
    if style == "pigtails":
        for side in (-1, 1):
            ellipse(ctx, cx + side * (rx + 5), cy + 2, 7, 10)
            fill(ctx, hair)
            ellipse(ctx, cx + side * (rx + 0.5), cy - 6, 3, 3)
            fill(ctx, (0xF2, 0x9E, 0xB8))
    elif style == "long_straight":
        ctx.move_to(cx - rx - 3, cy - 4)
        ctx.line_to(cx - rx - 5, cy + ry + 14)
        ctx.curve_to(cx - rx, cy + ry + 18, cx + rx, cy + ry + 18, cx + rx + 5, cy + ry + 14)
        ctx.line_to(cx + rx + 3, cy - 4)
        ctx.close_path()
        fill(ctx, hair)
    elif style == "bob":
        ctx.move_to(cx - rx - 5, cy - 6)
        ctx.curve_to(cx - rx - 7, cy + 10, cx - rx - 6, cy + ry * 0.75, cx - rx + 2, cy + ry * 0.8)
        ctx.line_to(cx + rx - 2, cy + ry * 0.8)
        ctx.curve_to(cx + rx + 6, cy + ry * 0.75, cx + rx + 7, cy + 10, cx + rx + 5, cy - 6)
        ctx.close_path()
        fill(ctx, hair)


def hair_cap(ctx, p, fringe):
    """The hair over the skull: a slightly larger head shape above the `fringe` line."""
    cx, cy, rx, ry = 50, p["cy"], p["rx"], p["ry"]
    ctx.save()
    ctx.move_to(cx - rx - 4, cy - ry - 8)
    ctx.line_to(cx + rx + 4, cy - ry - 8)
    for x, y in reversed(fringe):
        ctx.line_to(x, y)
    ctx.close_path()
    ctx.clip()
    ellipse(ctx, cx, cy - 1, rx + 2, ry + 2.5)
    fill(ctx, p["hair"])
    ctx.restore()


def curve_points(points, steps=24):
    """A smooth line through the control points (a Catmull-Rom spline), as a list of points."""
    out = []
    padded = [points[0]] + list(points) + [points[-1]]
    for i in range(1, len(padded) - 2):
        p0, p1, p2, p3 = padded[i - 1], padded[i], padded[i + 1], padded[i + 2]
        for k in range(steps):
            t = k / steps
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t
                                    + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3)
                             for j in range(2)))
    out.append(points[-1])
    return out


def draw_hair_front(ctx, p):
    cx, cy, rx, ry, hair = 50, p["cy"], p["rx"], p["ry"], p["hair"]
    style = p["hairstyle"]
    if style in ("pigtails", "long_straight", "bob"):
        # A side parting with a soft fringe down to the temples.
        fringe = curve_points([(cx - rx - 3, cy + 3), (cx - rx + 3, cy - ry * 0.3),
                               (cx - 6, cy - ry * 0.45), (cx + 8, cy - ry * 0.6),
                               (cx + rx - 3, cy - ry * 0.35), (cx + rx + 3, cy + 3)])
        hair_cap(ctx, p, fringe)
    elif style == "short_round":
        fringe = [(cx - rx - 3, cy - 2)]
        for i in range(7):
            x = cx - rx + 2 + (2 * rx - 4) * i / 6
            fringe.append((x, cy - ry * 0.5 + (3 if i % 2 else -0.5)))
        fringe.append((cx + rx + 3, cy - 2))
        hair_cap(ctx, p, fringe)
    elif style == "swept":
        fringe = curve_points([(cx - rx - 3, cy), (cx - rx + 2, cy - ry * 0.35),
                               (cx - 8, cy - ry * 0.5), (cx + 6, cy - ry * 0.38),
                               (cx + rx - 2, cy - ry * 0.4), (cx + rx + 3, cy - 2)])
        hair_cap(ctx, p, fringe)
        # A lock swept over the brow.
        ctx.move_to(cx - 12, cy - ry * 0.55)
        ctx.curve_to(cx - 2, cy - ry * 0.75, cx + 10, cy - ry * 0.55, cx + 14, cy - ry * 0.3)
        ctx.curve_to(cx + 6, cy - ry * 0.5, cx - 4, cy - ry * 0.55, cx - 12, cy - ry * 0.55)
        fill(ctx, hair)
    elif style == "short_beard":
        fringe = curve_points([(cx - rx - 3, cy - 3), (cx - rx + 1, cy - ry * 0.5),
                               (cx, cy - ry * 0.66), (cx + rx - 1, cy - ry * 0.5),
                               (cx + rx + 3, cy - 3)])
        hair_cap(ctx, p, fringe)
        # A short beard along the jaw, leaving the mouth clear.
        ctx.move_to(cx - rx + 0.5, cy + 4)
        ctx.curve_to(cx - rx + 2, cy + ry + 4, cx + rx - 2, cy + ry + 4, cx + rx - 0.5, cy + 4)
        ctx.curve_to(cx + rx - 5, cy + ry * 0.75, cx - rx + 5, cy + ry * 0.75, cx - rx + 0.5,
                     cy + 4)
        ctx.close_path()
        fill(ctx, hair, 0.85)


def face_geometry(p):
    cx, cy, ry = 50, p["cy"], p["ry"]
    eye_y = cy + p["eye_dy"]
    mouth_y = eye_y + ry * 0.48 if p["eye"] > 4.5 else eye_y + ry * 0.55
    return dict(cx=cx, eye_y=eye_y, eye_dx=p["eye_dx"], eye=p["eye"], mouth_y=mouth_y,
                mouth_w=p["rx"] * 0.42, brow_y=eye_y - p["eye"] - 4.5)


def dot_eye(ctx, x, y, r, look=(0, 0)):
    ellipse(ctx, x + look[0], y + look[1], r * 0.8, r)
    fill(ctx, INK)
    ellipse(ctx, x + look[0] + r * 0.28, y + look[1] - r * 0.35, r * 0.28, r * 0.28)
    fill(ctx, WHITE)


def wide_eye(ctx, x, y, r):
    ellipse(ctx, x, y, r * 1.15, r * 1.3)
    fill(ctx, WHITE)
    ellipse(ctx, x, y, r * 1.15, r * 1.3)
    stroke(ctx, INK, 1.1)
    ellipse(ctx, x, y + r * 0.1, r * 0.5, r * 0.55)
    fill(ctx, INK)


def brow(ctx, x, y, half, tilt, width):
    """A brow around (x, y); `tilt` lifts the inner end (towards the face's centre) when > 0."""
    inner = -1 if x > 50 else 1
    ctx.move_to(x - inner * half, y)
    ctx.line_to(x + inner * half, y - tilt)
    stroke(ctx, INK, width)


def cheeks(ctx, g, colour, alpha):
    for side in (-1, 1):
        ellipse(ctx, g["cx"] + side * (g["eye_dx"] + 3), g["eye_y"] + g["eye"] + 4, 4.2, 2.6)
        fill(ctx, colour, alpha)


def draw_good(ctx, p, g, colour):
    cx, y, dx, r = g["cx"], g["eye_y"], g["eye_dx"], g["eye"]
    for side in (-1, 1):
        # Relaxed, smiling eyes: upward arcs.
        ctx.arc(cx + side * dx, y + r * 0.4, r * 0.95, math.pi * 1.1, math.pi * 1.9)
        stroke(ctx, INK, 1.9)
        if p["brow"]:
            ctx.arc(cx + side * dx, g["brow_y"] + 3, r + 1.5, math.pi * 1.25, math.pi * 1.75)
            stroke(ctx, p["hair"], 1.6)
    cheeks(ctx, g, (0xF0, 0x7C, 0x7C), 0.35)
    w, my = g["mouth_w"], g["mouth_y"]
    ctx.move_to(cx - w, my - 1)
    ctx.curve_to(cx - w * 0.5, my + w * 0.75, cx + w * 0.5, my + w * 0.75, cx + w, my - 1)
    ctx.close_path()
    fill(ctx, (0x8E, 0x2F, 0x2F))
    ctx.move_to(cx - w, my - 1)
    ctx.curve_to(cx - w * 0.5, my + w * 0.75, cx + w * 0.5, my + w * 0.75, cx + w, my - 1)
    stroke(ctx, INK, 1.4)
    # Two sparkles in the feeling's colour.
    for sx, sy, s in ((86, 16, 7.5), (14, 28, 5)):
        ctx.move_to(sx, sy - s)
        ctx.curve_to(sx, sy, sx, sy, sx + s, sy)
        ctx.curve_to(sx, sy, sx, sy, sx, sy + s)
        ctx.curve_to(sx, sy, sx, sy, sx - s, sy)
        ctx.curve_to(sx, sy, sx, sy, sx, sy - s)
        fill(ctx, colour)


def draw_uncertain(ctx, p, g, colour):
    cx, y, dx, r = g["cx"], g["eye_y"], g["eye_dx"], g["eye"]
    for side in (-1, 1):
        dot_eye(ctx, cx + side * dx, y, r, look=(r * 0.35, -r * 0.2))
    # One brow raised, the other flat.
    brow(ctx, cx - dx, g["brow_y"] - 3, r + 1, -1.5, 1.8)
    brow(ctx, cx + dx, g["brow_y"] + 0.5, r + 1, 0, 1.8)
    w, my = g["mouth_w"] * 0.8, g["mouth_y"] + 1
    ctx.move_to(cx - w, my)
    ctx.curve_to(cx - w * 0.5, my - 2.5, cx, my + 2.5, cx + w * 0.3, my)
    ctx.curve_to(cx + w * 0.55, my - 2, cx + w * 0.8, my - 1, cx + w, my - 1.5)
    stroke(ctx, INK, 1.8)
    # A question mark beside the head.
    ctx.select_font_face("Roboto", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(24)
    ctx.move_to(78, 26)
    ctx.set_source_rgba(*rgb(colour))
    ctx.show_text("?")


def draw_overwhelmed(ctx, p, g, colour):
    cx, y, dx, r = g["cx"], g["eye_y"], g["eye_dx"], g["eye"]
    for side in (-1, 1):
        wide_eye(ctx, cx + side * dx, y, r)
        brow(ctx, cx + side * dx, g["brow_y"] - 2.5, r + 0.5, 1.8, 1.6)
    # A small round open mouth.
    ellipse(ctx, cx, g["mouth_y"] + 1, g["mouth_w"] * 0.33, g["mouth_w"] * 0.42)
    fill(ctx, (0x8E, 0x2F, 0x2F))
    # A sweat drop at the temple.
    sx, sy = cx + p["rx"] - 3, p["cy"] - 6
    ctx.move_to(sx, sy - 5)
    ctx.curve_to(sx + 3.5, sy, sx + 3.5, sy + 3.5, sx, sy + 3.5)
    ctx.curve_to(sx - 3.5, sy + 3.5, sx - 3.5, sy, sx, sy - 5)
    fill(ctx, TEAR)
    # Waves beside the head.
    for row in range(3):
        wy, left, right = 10 + row * 6.5, 74 + row * 1.5, 95 - row * 1.5
        span = right - left
        ctx.move_to(left, wy)
        for k in range(2):
            x0 = left + span * k / 2
            ctx.curve_to(x0 + span / 8, wy - 3, x0 + span / 4 + span / 8, wy + 3, x0 + span / 2,
                         wy)
        stroke(ctx, colour, 2.4)


def draw_frustrated(ctx, p, g, colour):
    cx, y, dx, r = g["cx"], g["eye_y"], g["eye_dx"], g["eye"]
    for side in (-1, 1):
        ex = cx + side * dx
        dot_eye(ctx, ex, y + 0.5, r * 0.85)
        # Lowered lids and brows pulled down to the centre.
        ctx.rectangle(ex - r * 1.2, y - r * 1.6, r * 2.4, r * 1.1)
        fill(ctx, p["skin"])
        brow(ctx, ex, g["brow_y"] + 2, r + 1.5, -3.2, 2.3)
    cheeks(ctx, g, (0xE0, 0x50, 0x40), 0.35)
    # A tight frown.
    w, my = g["mouth_w"] * 0.8, g["mouth_y"] + 2
    ctx.move_to(cx - w, my + 1.5)
    ctx.curve_to(cx - w * 0.4, my - 2.5, cx + w * 0.4, my - 2.5, cx + w, my + 1.5)
    stroke(ctx, INK, 2.0)
    # A lightning flash beside the head.
    ox, oy = 80, 8
    ctx.move_to(ox + 6, oy)
    ctx.line_to(ox - 1, oy + 12)
    ctx.line_to(ox + 4, oy + 12)
    ctx.line_to(ox + 1, oy + 23)
    ctx.line_to(ox + 10, oy + 9)
    ctx.line_to(ox + 5, oy + 9)
    ctx.line_to(ox + 9, oy)
    ctx.close_path()
    fill(ctx, colour)


def draw_distressed(ctx, p, g, colour):
    cx, y, dx, r = g["cx"], g["eye_y"], g["eye_dx"], g["eye"]
    for side in (-1, 1):
        ex = cx + side * dx
        # Closed, pressed eyes: downward arcs, with worried brows.
        ctx.arc(ex, y - r * 0.5, r * 0.95, math.pi * 0.15, math.pi * 0.85)
        stroke(ctx, INK, 1.9)
        brow(ctx, ex, g["brow_y"] - 1, r + 1, 3.2, 1.8)
        # Tears running down the cheek.
        tx, ty = ex + side * r * 0.7, y + 2
        ctx.move_to(tx, ty)
        ctx.curve_to(tx + side * 1.5, ty + 5, tx + side * 3.5, ty + 7, tx + side * 1.5, ty + 10)
        ctx.curve_to(tx - side * 1.5, ty + 11, tx - side * 2, ty + 6, tx, ty)
        fill(ctx, TEAR)
    # A downturned, open mouth.
    w, my = g["mouth_w"] * 0.85, g["mouth_y"] + 1.5
    ctx.move_to(cx - w, my + 3.5)
    ctx.curve_to(cx - w * 0.6, my - 4, cx + w * 0.6, my - 4, cx + w, my + 3.5)
    ctx.curve_to(cx + w * 0.4, my + 0.5, cx - w * 0.4, my + 0.5, cx - w, my + 3.5)
    fill(ctx, (0x8E, 0x2F, 0x2F))
    # A heavy drop in the feeling's colour beside the head.
    sx, sy = 84, 16
    ctx.move_to(sx, sy - 9)
    ctx.curve_to(sx + 6, sy, sx + 6, sy + 6, sx, sy + 6)
    ctx.curve_to(sx - 6, sy + 6, sx - 6, sy, sx, sy - 9)
    fill(ctx, colour)


EXPRESSIONS = {
    "good": draw_good,
    "uncertain": draw_uncertain,
    "overwhelmed": draw_overwhelmed,
    "frustrated": draw_frustrated,
    "distressed": draw_distressed,
}


def draw_person(ctx, age, gender, feeling):
    p = PEOPLE[(age, gender)]
    draw_hair_back(ctx, p)
    draw_body(ctx, p)
    ellipse(ctx, 50 - p["rx"] - 0.5, p["cy"] + 3, 3.5, 5)
    fill(ctx, shade(p["skin"], 0.92))
    ellipse(ctx, 50 + p["rx"] + 0.5, p["cy"] + 3, 3.5, 5)
    fill(ctx, shade(p["skin"], 0.92))
    ellipse(ctx, 50, p["cy"], p["rx"], p["ry"])
    fill(ctx, p["skin"])
    draw_hair_front(ctx, p)
    g = face_geometry(p)
    EXPRESSIONS[feeling](ctx, p, g, FEELINGS[feeling])


def picture(age, gender, feeling, size=SIZE):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surface)
    ctx.scale(size / 100.0, size / 100.0)
    draw_person(ctx, age, gender, feeling)
    return surface


def write_sheet(path, pictures):
    """All thirty at 96 px (the tile size) and at 138 px (the current-feeling square)."""
    cell_small, cell_big, pad = 96, 138, 12
    columns = len(FEELINGS)
    width = pad + columns * (cell_small + cell_big + 2 * pad)
    height = pad + len(PEOPLE) * (cell_big + pad)
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(0xF7 / 255, 0xF9 / 255, 0xF5 / 255)
    ctx.paint()
    for row, key in enumerate(PEOPLE):
        for col, feeling in enumerate(FEELINGS):
            x = pad + col * (cell_small + cell_big + 2 * pad)
            y = pad + row * (cell_big + pad)
            image = pictures[(key, feeling)]
            for side, cell in ((x, cell_small), (x + cell_small + pad, cell_big)):
                ctx.save()
                ctx.rectangle(side, y, cell, cell)
                ctx.set_source_rgb(1, 1, 1)
                ctx.fill()
                ctx.translate(side, y)
                ctx.scale(cell / SIZE, cell / SIZE)
                ctx.set_source_surface(image, 0, 0)
                ctx.get_source().set_filter(cairo.FILTER_GOOD)
                ctx.paint()
                ctx.restore()
    surface.write_to_png(str(path))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sheet", type=pathlib.Path, help="also write a contact sheet here")
    args = parser.parse_args()
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    pictures = {}
    for (age, gender) in PEOPLE:
        for feeling in FEELINGS:
            surface = picture(age, gender, feeling)
            surface.write_to_png(str(OUT_DIR / f"{age}-{gender}-{feeling}.png"))
            pictures[((age, gender), feeling)] = surface
    if args.sheet:
        write_sheet(args.sheet, pictures)


if __name__ == "__main__":
    main()
