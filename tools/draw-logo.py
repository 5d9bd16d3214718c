#!/usr/bin/python3
"""Draws Mirelo's artwork: the logo (assets/images/mirelo-logo.png), the Windows app icon
(src/host/windows/mirelo.ico, images of 256, 48, 32 and 16 pixels) and the desktop's icon theme
images (packaging/icons/hicolor/: PNG from 16 to 512 pixels, each drawn at its size, and the
scalable SVG).

The mark is a calm sunrise: a warm orange sun over two quiet waves inside a green disc. The logo
puts the wordmark "Mirelo" beside it, with the dot of the i in the sun's orange.

Needs python3-cairo and the Roboto font (fonts-roboto-unhinted), both from scripts/install-deps.sh.
Run from anywhere: /usr/bin/python3 tools/draw-logo.py
"""

import io
import math
import pathlib
import struct
import subprocess
import sys

import cairo

ROOT = pathlib.Path(__file__).resolve().parent.parent
LOGO_PATH = ROOT / "assets" / "images" / "mirelo-logo.png"
ICON_PATH = ROOT / "src" / "host" / "windows" / "mirelo.ico"
HICOLOR_PATH = ROOT / "packaging" / "icons" / "hicolor"
APP_ID = "com.orvane.mirelo"

GREEN = (0x41, 0x63, 0x33)
DEEP_GREEN = (0x2D, 0x48, 0x24)
ORANGE = (0xEB, 0x79, 0x33)
PALE_GREEN = (0xED, 0xF3, 0xE9)

# The app bar shows the logo at 124 x 44; five times that keeps it sharp on 200 % screens and at
# 170 px wide on the welcome screen.
LOGO_WIDTH, LOGO_HEIGHT = 620, 220
ICON_SIZES = (256, 48, 32, 16)
HICOLOR_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
FONT_FAMILY = "Roboto"


def rgb(colour):
    return tuple(channel / 255.0 for channel in colour)


def require_font():
    matched = subprocess.run(
        ["fc-match", "-f", "%{family}", f"{FONT_FAMILY}:bold"],
        capture_output=True, text=True, check=False).stdout
    if FONT_FAMILY not in matched.split(","):
        sys.exit(f"The {FONT_FAMILY} font is not installed (fonts-roboto-unhinted); "
                 "the wordmark would be drawn in another face.")


def draw_mark(ctx, x, y, size):
    """The sunrise disc, filling the square at (x, y) with side `size`."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(size, size)

    ctx.arc(0.5, 0.5, 0.5, 0, 2 * math.pi)
    ctx.set_source_rgb(*rgb(GREEN))
    ctx.fill_preserve()
    ctx.clip()

    horizon = 0.60
    # The sun sits on the horizon; below it the water hides its lower half.
    ctx.save()
    ctx.rectangle(0, 0, 1, horizon)
    ctx.clip()
    ctx.arc(0.5, horizon, 0.24, 0, 2 * math.pi)
    ctx.set_source_rgb(*rgb(ORANGE))
    ctx.fill()
    ctx.restore()

    ctx.set_source_rgb(*rgb(PALE_GREEN))
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(0.075 if size >= 40 else 0.11)
    for row, (left, right) in enumerate(((0.16, 0.84), (0.28, 0.72))):
        wave_y = horizon + 0.005 + 0.13 * row
        span = right - left
        ctx.move_to(left, wave_y)
        ctx.curve_to(left + span * 0.25, wave_y - 0.05, left + span * 0.25, wave_y + 0.05,
                     left + span * 0.5, wave_y)
        ctx.curve_to(left + span * 0.75, wave_y - 0.05, left + span * 0.75, wave_y + 0.05,
                     right, wave_y)
        ctx.stroke()
    ctx.restore()


def draw_wordmark(ctx, left, right, top, bottom):
    """"Mirelo" in Roboto Bold, as large as fits the box, centred on its height."""
    ctx.select_font_face(FONT_FAMILY, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    # The dotless i lets the dot be drawn in orange.
    pieces = ("M", "\u0131", "relo")
    text = "".join(pieces)

    ctx.set_font_size(100)
    extents = ctx.text_extents(text)
    cap = -ctx.text_extents("M").y_bearing
    size = 100 * min((right - left) / extents.x_advance, (bottom - top) * 0.62 / cap)
    ctx.set_font_size(size)
    extents = ctx.text_extents(text)
    cap = -ctx.text_extents("M").y_bearing
    baseline = top + (bottom - top) / 2 + cap / 2 + size * 0.04
    x = left - extents.x_bearing

    ctx.set_source_rgb(*rgb(GREEN))
    ctx.move_to(x, baseline)
    ctx.show_text(text)

    i_left = x + ctx.text_extents(pieces[0]).x_advance
    i_box = ctx.text_extents(pieces[1])
    stem_centre = i_left + i_box.x_bearing + i_box.width / 2
    stem_width = i_box.width
    x_height = -i_box.y_bearing
    radius = stem_width * 0.66
    ctx.arc(stem_centre, baseline - x_height - stem_width * 0.45 - radius, radius, 0, 2 * math.pi)
    ctx.set_source_rgb(*rgb(ORANGE))
    ctx.fill()


def logo_png():
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, LOGO_WIDTH, LOGO_HEIGHT)
    ctx = cairo.Context(surface)
    margin = LOGO_HEIGHT * 0.05
    mark = LOGO_HEIGHT - 2 * margin
    draw_mark(ctx, margin, margin, mark)
    gap = LOGO_HEIGHT * 0.14
    draw_wordmark(ctx, margin + mark + gap, LOGO_WIDTH - margin, margin, LOGO_HEIGHT - margin)
    buffer = io.BytesIO()
    surface.write_to_png(buffer)
    return buffer.getvalue()


def icon_png(size):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surface)
    # Small sizes keep a pixel of air so the disc's edge is not cut by the frame.
    inset = 0 if size >= 48 else 0.5
    draw_mark(ctx, inset, inset, size - 2 * inset)
    buffer = io.BytesIO()
    surface.write_to_png(buffer)
    return buffer.getvalue()


def icon_svg():
    """The mark as the large sizes draw it, in a 512 px square."""
    buffer = io.BytesIO()
    surface = cairo.SVGSurface(buffer, 512, 512)
    surface.set_document_unit(cairo.SVGUnit.PX)
    draw_mark(cairo.Context(surface), 0, 0, 512)
    surface.finish()
    return buffer.getvalue()


def write_hicolor():
    for size in HICOLOR_SIZES:
        path = HICOLOR_PATH / f"{size}x{size}" / "apps" / f"{APP_ID}.png"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(icon_png(size))
    path = HICOLOR_PATH / "scalable" / "apps" / f"{APP_ID}.svg"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(icon_svg())


def ico_file(images):
    """An ICO container holding PNG images, which Windows reads from Vista on."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    directory, data = b"", b""
    for size, png in images:
        side = 0 if size >= 256 else size  # 0 stands for 256 in the directory entry
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(png), offset)
        data += png
        offset += len(png)
    return header + directory + data


def main():
    require_font()
    LOGO_PATH.parent.mkdir(parents=True, exist_ok=True)
    LOGO_PATH.write_bytes(logo_png())
    ICON_PATH.parent.mkdir(parents=True, exist_ok=True)
    ICON_PATH.write_bytes(ico_file([(size, icon_png(size)) for size in ICON_SIZES]))
    write_hicolor()


if __name__ == "__main__":
    main()
