#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Draws the program's pictures and writes them next to this script.

    MAINICON.ico        program icon: 32 x 32, 4 bits per pixel, the 16 standard Windows
                        colours, with a 1-bit transparency mask (766 bytes)
    about.bmp           About window picture: 32 x 32, 4 bits per pixel, 16 colours,
                        opaque (630 bytes)
    icons/morvane-32.png the icon as RGBA PNG for the desktop's icon theme: the 32-pixel
                        drawing itself
    icons/morvane-NN.png the same picture as shapes, drawn anti-aliased at 48, 64, 128 and
                        256 pixels
    icons/morvane.svg   the same shapes as a scalable icon
    icons/morvane-design-NN.png, icons/morvane-design.svg
                        the design window's icon: the same picture with a table badge

The icon shows a curtain-wall tower with gusts of wind striking its facade; the About picture
shows the wind-pressure profile of a wall: arrows that grow with height under a red envelope.
The design window's icon adds a small results table with a red heading row in the lower right
corner, so that the two programs can be told apart in a menu or a task bar.

Only the standard library is used; every file format is written byte by byte.
    draw_pictures.py            rewrite the files
    draw_pictures.py --check    exit 1 if a file differs from what the script draws
    draw_pictures.py --out DIR  write into DIR instead
"""

import os
import struct
import sys
import zlib

SIZE = 32

# The 16 standard Windows colours in their palette order (R, G, B).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GRAY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)
CLEAR = None  # transparent pixel of the icon


class Canvas:
    """A 32 x 32 grid of palette indices, row 0 at the top."""

    def __init__(self, fill):
        self.px = [[fill] * SIZE for _ in range(SIZE)]

    def set(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        """Fills the rectangle with corners (x0, y0) and (x1, y1), both inclusive."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def hline(self, x0, x1, y, c):
        self.rect(min(x0, x1), y, max(x0, x1), y, c)

    def vline(self, x, y0, y1, c):
        self.rect(x, min(y0, y1), x, max(y0, y1), c)

    def line(self, x0, y0, x1, y1, c):
        """Bresenham line, both end points included."""
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def arrow_right(self, x0, x1, y, c, head=2):
        """A horizontal arrow from x0 to the tip at x1, its head reaching head pixels up and down."""
        self.hline(x0, x1, y, c)
        for i in range(1, head + 1):
            self.vline(x1 - i, y - i, y + i, c)


def draw_icon():
    """Curtain-wall tower on the right, three gusts of wind from the left."""
    cv = Canvas(CLEAR)
    # Tower: black outline, grey spandrels, teal glass with light reflections.
    left, top, right, bottom = 15, 2, 29, 30
    cv.rect(left, top, right, bottom, BLACK)
    cv.rect(left + 1, top + 1, right - 1, bottom - 1, GRAY)
    for row_top in range(top + 2, bottom - 2, 4):
        for col_left in range(left + 2, right - 1, 4):
            cv.rect(col_left, row_top, col_left + 2, row_top + 2, TEAL)
            cv.set(col_left, row_top, AQUA)
            cv.set(col_left + 1, row_top, AQUA)
            cv.set(col_left, row_top + 1, AQUA)
    # Roof cap and entrance.
    cv.hline(left - 1, right + 1, top - 1, BLACK)
    cv.hline(left, right, top, SILVER)
    cv.rect(20, 27, 24, 29, NAVY)
    # Ground.
    cv.hline(0, 31, 31, GREEN)
    # Gusts: longer higher up, as the wind grows with height, each with a streak above it.
    for y, x0 in ((7, 0), (15, 2), (23, 5)):
        cv.arrow_right(x0, left - 2, y, BLUE)
        cv.hline(x0 + 2, left - 6, y - 3, NAVY)
    return cv


def draw_about():
    """Wind-pressure profile on a wall: arrows growing with height, red envelope, ground."""
    cv = Canvas(WHITE)
    # Sky band and ground.
    cv.rect(0, 0, 31, 27, WHITE)
    cv.rect(0, 28, 31, 31, OLIVE)
    cv.hline(0, 31, 28, GREEN)
    # Wall on the right, silver with a dark edge.
    cv.rect(26, 1, 30, 27, SILVER)
    cv.vline(26, 1, 27, GRAY)
    cv.vline(30, 1, 27, BLACK)
    cv.hline(26, 30, 1, BLACK)
    # Height axis on the left with ticks.
    cv.vline(2, 2, 28, BLACK)
    cv.line(2, 2, 1, 4, BLACK)
    cv.line(2, 2, 3, 4, BLACK)
    for y in range(8, 28, 5):
        cv.hline(1, 3, y, BLACK)
    # Load arrows: length follows a power law of the height, ending on the wall.
    tails = []
    for y in (5, 9, 13, 17, 21, 25):
        height = 28 - y
        length = round(21 * (height / 23.0) ** 0.32)
        x0 = 25 - length
        cv.arrow_right(x0, 25, y, NAVY, head=1)
        tails.append((x0, y))
    # Envelope through the arrow tails.
    for (xa, ya), (xb, yb) in zip(tails, tails[1:]):
        cv.line(xa, ya, xb, yb, RED)
    cv.line(tails[-1][0], tails[-1][1], 25, 27, RED)
    return cv


def bmp_pixels(cv):
    """4-bit rows, bottom row first, high nibble = left pixel; transparent pixels as 0."""
    out = bytearray()
    for y in range(SIZE - 1, -1, -1):
        row = [0 if c is None else c for c in cv.px[y]]
        for x in range(0, SIZE, 2):
            out.append(row[x] << 4 | row[x + 1])
    return bytes(out)


def palette_bytes():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)


def info_header(height, image_size):
    # BITMAPINFOHEADER; 3780 pixels per metre is 96 pixels per inch.
    return struct.pack("<IiiHHIIiiII", 40, SIZE, height, 1, 4, 0, image_size, 3780, 3780, 16, 0)


def make_bmp(cv):
    pixels = bmp_pixels(cv)
    offset = 14 + 40 + 64
    size = offset + len(pixels)
    return struct.pack("<2sIHHI", b"BM", size, 0, 0, offset) + info_header(
        SIZE, len(pixels)) + palette_bytes() + pixels


def make_ico(cv):
    pixels = bmp_pixels(cv)
    mask = bytearray()
    for y in range(SIZE - 1, -1, -1):
        bits = 0
        for x in range(SIZE):
            bits = bits << 1 | (1 if cv.px[y][x] is None else 0)
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0,
                         len(pixels) + len(mask), 0, 0, 16, 0)
    image = header + palette_bytes() + pixels + bytes(mask)
    icondir = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return icondir + entry + image


def make_png(cv, scale):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    side = SIZE * scale
    raw = bytearray()
    for y in range(side):
        raw.append(0)  # filter: none
        for x in range(side):
            c = cv.px[y // scale][x // scale]
            raw += bytes((0, 0, 0, 0)) if c is None else bytes(PALETTE[c] + (255,))
    ihdr = struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


# The icon as shapes on the 32-unit grid of the drawing above, for the larger sizes and the
# scalable icon. Coordinates are continuous: the pixel (x, y) of the drawing is the square from
# (x, y) to (x + 1, y + 1). Shapes are painted in order, each over the ones before.
def icon_shapes():
    shapes = []

    def rect(x0, y0, x1, y1, c):
        shapes.append(("rect", (x0, y0, x1, y1), c))

    def poly(points, c):
        shapes.append(("poly", tuple(points), c))

    left, top, right, bottom = 15, 2, 30, 31
    rect(left, top, right, bottom, BLACK)
    rect(left + 1, top + 1, right - 1, bottom - 1, GRAY)
    for row_top in range(4, 28, 4):
        for col_left in range(17, 28, 4):
            rect(col_left, row_top, col_left + 3, row_top + 3, TEAL)
            poly([(col_left, row_top), (col_left + 2.5, row_top), (col_left, row_top + 2.5)], AQUA)
    rect(left - 1, top - 1, right + 1, top, BLACK)
    rect(left, top, right, top + 1, SILVER)
    rect(20, 27, 25, 30, NAVY)
    rect(0, 31, 32, 32, GREEN)
    for y, x0 in ((7, 0), (15, 2), (23, 5)):
        rect(x0, y, 12, y + 1, BLUE)
        poly([(11, y - 2), (14, y + 0.5), (11, y + 3)], BLUE)
        rect(x0 + 2, y - 3, 10, y - 2, NAVY)
    return shapes


def table_badge_shapes():
    """The design window's badge: a white table, black rules, a red heading row, in the lower
    right corner over the tower's base. Every edge lies on the pixel grid, so the same shapes
    also paint the 32-pixel drawing."""
    shapes = []

    def rect(x0, y0, x1, y1, c):
        shapes.append(("rect", (x0, y0, x1, y1), c))

    rect(18, 18, 32, 32, BLACK)
    rect(19, 19, 31, 31, WHITE)
    rect(19, 19, 31, 22, RED)
    for y in (22, 25, 28):
        rect(19, y, 31, y + 1, BLACK)
    rect(23, 22, 24, 31, BLACK)
    return shapes


def draw_design_icon():
    cv = draw_icon()
    for kind, (x0, y0, x1, y1), c in table_badge_shapes():
        cv.rect(x0, y0, x1 - 1, y1 - 1, c)
    return cv


def cover_1d(a, b, p):
    """Length of [a, b] inside the pixel [p, p + 1]."""
    return max(0.0, min(b, p + 1) - max(a, p))


def inside(points, x, y):
    """Even-odd test of the point against the polygon."""
    result = False
    for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
        if (ya > y) != (yb > y) and x < xa + (y - ya) * (xb - xa) / (yb - ya):
            result = not result
    return result


def render(shapes, side, samples=8):
    """Premultiplied RGBA floats, side x side, each shape's coverage computed per pixel: exactly
    for rectangles, from samples x samples points for polygons."""
    k = side / SIZE
    img = [[(0.0, 0.0, 0.0, 0.0)] * side for _ in range(side)]
    for kind, geometry, c in shapes:
        colour = tuple(v / 255.0 for v in PALETTE[c])
        if kind == "rect":
            x0, y0, x1, y1 = (v * k for v in geometry)
        else:
            points = [(x * k, y * k) for x, y in geometry]
            x0, x1 = min(p[0] for p in points), max(p[0] for p in points)
            y0, y1 = min(p[1] for p in points), max(p[1] for p in points)
        for py in range(max(0, int(y0)), min(side, int(y1) + 1)):
            for px in range(max(0, int(x0)), min(side, int(x1) + 1)):
                if kind == "rect":
                    cov = cover_1d(x0, x1, px) * cover_1d(y0, y1, py)
                else:
                    hits = sum(inside(points, px + (i + 0.5) / samples, py + (j + 0.5) / samples)
                               for i in range(samples) for j in range(samples))
                    cov = hits / float(samples * samples)
                if cov <= 0.0:
                    continue
                r, g, b, a = img[py][px]
                img[py][px] = (colour[0] * cov + r * (1 - cov), colour[1] * cov + g * (1 - cov),
                               colour[2] * cov + b * (1 - cov), cov + a * (1 - cov))
    return img


def png_bytes(side, rows):
    """An RGBA PNG from rows of (r, g, b, a) byte tuples."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = bytearray()
    for row in rows:
        raw.append(0)  # filter: none
        for pixel in row:
            raw += bytes(pixel)
    ihdr = struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def make_smooth_png(shapes, side):
    rows = []
    for row in render(shapes, side):
        out = []
        for r, g, b, a in row:
            if a <= 0.0:
                out.append((0, 0, 0, 0))
            else:
                out.append(tuple(min(255, int(round(v / a * 255))) for v in (r, g, b))
                           + (int(round(a * 255)),))
        rows.append(out)
    return png_bytes(side, rows)


def make_svg(shapes, title="Morvane"):
    def number(v):
        return ("%.2f" % v).rstrip("0").rstrip(".")

    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 32 32">',
             "  <title>%s</title>" % title]
    for kind, geometry, c in shapes:
        fill = "#%02x%02x%02x" % PALETTE[c]
        if kind == "rect":
            x0, y0, x1, y1 = geometry
            lines.append('  <rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
                number(x0), number(y0), number(x1 - x0), number(y1 - y0), fill))
        else:
            points = " ".join("%s,%s" % (number(x), number(y)) for x, y in geometry)
            lines.append('  <polygon points="%s" fill="%s"/>' % (points, fill))
    lines.append("</svg>")
    return ("\n".join(lines) + "\n").encode("ascii")


def outputs():
    icon = draw_icon()
    files = {"MAINICON.ico": make_ico(icon), "about.bmp": make_bmp(draw_about()),
             "icons/morvane-32.png": make_png(icon, 1)}
    shapes = icon_shapes()
    for side in (48, 64, 128, 256):
        files["icons/morvane-%d.png" % side] = make_smooth_png(shapes, side)
    files["icons/morvane.svg"] = make_svg(shapes)

    files["icons/morvane-design-32.png"] = make_png(draw_design_icon(), 1)
    design_shapes = shapes + table_badge_shapes()
    for side in (48, 64, 128, 256):
        files["icons/morvane-design-%d.png" % side] = make_smooth_png(design_shapes, side)
    files["icons/morvane-design.svg"] = make_svg(design_shapes, "Morvane Design")
    return files


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    check = "--check" in argv
    out_dir = argv[argv.index("--out") + 1] if "--out" in argv else here
    stale = []
    for name, data in sorted(outputs().items()):
        path = os.path.join(out_dir, name)
        if check:
            try:
                with open(path, "rb") as f:
                    if f.read() == data:
                        continue
            except OSError:
                pass
            stale.append(name)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    if stale:
        print("out of date (run res/draw_pictures.py): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
