#!/usr/bin/env python3
"""Draws the picture strips of the desk's push and caption-bar buttons.

Usage: python3 tools/strips/make_strips.py [out_dir]   (default: src/controls/strips)

Writes button.png (90 x 21: five 18 x 21 faces) and close.png, maximise.png,
minimise.png, restore.png (84 x 21: four 21 x 21 cells each). Standard library
only, so the output is byte-for-byte the same on every machine. A designer may
replace the PNGs by hand-drawn ones of the same size; the controls read cells
by position only.
"""
import os
import struct
import sys
import zlib


def write_png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b''.join(b'\x00' + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)

    header = struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9))
                + chunk(b'IEND', b''))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def ramp(stops, t):
    """Colour at t (0..1) along evenly spaced colour stops."""
    if len(stops) == 1:
        return stops[0]
    pos = t * (len(stops) - 1)
    i = min(int(pos), len(stops) - 2)
    return mix(stops[i], stops[i + 1], pos - i)


# ---- push button: five 18 x 21 faces --------------------------------------
CW, CH = 18, 21
OUTLINE = (0, 60, 116)
CORNER_BLEND = [(221, 215, 197), (101, 134, 159), (34, 85, 131)]  # outermost first


def corner_points(x, y):
    """The corner pixel and its two neighbours on the outline, mirrored to (x, y)."""
    sx = 1 if x == 0 else -1
    sy = 1 if y == 0 else -1
    return [(x, y), (x + sx, y), (x, y + sy)], (x + sx, y + sy)


def face_body(y):
    """Cell 0's face colour for row y (1..19)."""
    if y == 19:
        return (214, 208, 197)
    if y == 18:
        return (226, 223, 214)
    t = (y - 1) / 16.0
    return ramp([(255, 255, 255), (243, 243, 239), (236, 235, 230)], t)


def pressed_body(y):
    if y == 1:
        return (209, 204, 193)
    if y == 18:
        return (234, 233, 227)
    if y == 19:
        return (242, 241, 238)
    return ramp([(229, 228, 221), (226, 225, 218)], (y - 2) / 15.0)


def framed_cell(body, frame=None):
    """A dark-blue outlined face; frame = (top rows, side ramp, bottom rows) of a two-pixel inner frame."""
    cell = [[body(y) for _ in range(CW)] for y in range(CH)]
    if frame:
        top, side, bottom = frame
        for y in range(1, CH - 1):
            c = side[0] if y <= 2 else ramp(side, (y - 3) / 14.0)
            cell[y][1] = cell[y][2] = cell[y][CW - 2] = cell[y][CW - 3] = c
        for x in range(1, CW - 1):
            cell[1][x], cell[2][x] = top
            cell[CH - 3][x], cell[CH - 2][x] = bottom
    for x in range(CW):
        cell[0][x] = cell[CH - 1][x] = OUTLINE
    for y in range(CH):
        cell[y][0] = cell[y][CW - 1] = OUTLINE
    for cx, cy in ((0, 0), (CW - 1, 0), (CW - 1, CH - 1), (0, CH - 1)):
        outer, inner = corner_points(cx, cy)
        cell[outer[0][1]][outer[0][0]] = CORNER_BLEND[0]
        for x, y in outer[1:]:
            cell[y][x] = CORNER_BLEND[1]
        cell[inner[1]][inner[0]] = CORNER_BLEND[2]
    return cell


def disabled_cell():
    edge = (201, 199, 186)
    cell = [[(245, 244, 234) for _ in range(CW)] for _ in range(CH)]
    for x in range(CW):
        cell[0][x] = cell[CH - 1][x] = edge
    for y in range(CH):
        cell[y][0] = cell[y][CW - 1] = edge
    for cx, cy in ((0, 0), (CW - 1, 0), (CW - 1, CH - 1), (0, CH - 1)):
        outer, _ = corner_points(cx, cy)
        for x, y in outer:
            cell[y][x] = (255, 255, 255)
    return cell


def button_strip():
    amber = (((255, 240, 207), (253, 216, 137)),
             [(254, 223, 154), (249, 180, 53)],
             ((248, 179, 48), (229, 151, 0)))
    blue = (((206, 231, 255), (188, 212, 246)),
            [(186, 211, 245), (137, 173, 228)],
            ((137, 173, 228), (105, 130, 238)))
    cells = [framed_cell(face_body), framed_cell(pressed_body), disabled_cell(),
             framed_cell(face_body, amber), framed_cell(face_body, blue)]
    return [sum((cell[y] for cell in cells), []) for y in range(CH)]


# ---- caption-bar buttons: four strips of four 21 x 21 cells ---------------
TS = 21


def glyph_close():
    return {(x, y) for x in range(5, 16) for y in range(5, 16) if abs(x - y) <= 1 or abs(x + y - 20) <= 1}


def window_outline(left, top, size, bar):
    pts = set()
    right, bottom = left + size - 1, top + size - 1
    for x in range(left, right + 1):
        for y in range(top, top + bar):
            pts.add((x, y))
        pts.add((x, bottom))
    for y in range(top, bottom + 1):
        pts.add((left, y))
        pts.add((right, y))
    return pts


def glyph_maximise():
    return window_outline(5, 5, 11, 3)


def glyph_minimise():
    return {(x, y) for x in range(5, 12) for y in range(13, 16)}


def glyph_restore():
    """The front window hides the rear one's left side; of the rear window only
    its title bar, right side and the end of its bottom edge show."""
    front = window_outline(5, 8, 7, 2)
    rear = window_outline(8, 5, 7, 2)
    rear_left_side = {(8, y) for y in range(7, 12)}
    hidden = {(x, y) for x in range(5, 12) for y in range(8, 15)}
    return front | (rear - rear_left_side - hidden)


def top_cell(light, dark, outline, glyph_colour, glyph, corners, glow=None):
    """Rounded square face lit from the top left, one-pixel outline, glyph in the middle."""
    cell = []
    for y in range(TS):
        row = []
        for x in range(TS):
            t = (x + y) / (2.0 * (TS - 1))
            c = mix(light, dark, t)
            if glow and x + y > TS:
                c = mix(c, glow, min(1.0, (x + y - TS) / (TS - 1.0)))
            row.append(c)
        cell.append(row)
    last = TS - 1
    for i in range(TS):
        cell[0][i] = cell[last][i] = cell[i][0] = cell[i][last] = outline
    top_corner, bottom_corner = corners
    for cx, cy in ((0, 0), (last, 0), (last, last), (0, last)):
        outer, inner = corner_points(cx, cy)
        for x, y in outer:
            cell[y][x] = top_corner if cy == 0 else bottom_corner
        cell[inner[1]][inner[0]] = outline
    for x, y in glyph:
        cell[y][x] = glyph_colour
    return cell


def strip(cells):
    return [sum((cell[y] for cell in cells), []) for y in range(TS)]


def close_strip():
    g = glyph_close()
    corners = ((176, 192, 159), (208, 224, 192))
    white = (255, 255, 255)
    return strip([
        top_cell((223, 143, 112), (208, 111, 79), white, white, g, corners),
        top_cell((250, 150, 118), (240, 128, 95), white, white, g, corners),
        top_cell((191, 80, 47), (176, 79, 32), white, (223, 159, 143), g, corners),
        top_cell((192, 175, 160), (192, 175, 160), (239, 240, 223), white, g, corners),
    ])


def blue_strip(glyph, disabled_glyph):
    corners = ((96, 128, 223), (96, 128, 223))
    white = (255, 255, 255)
    return strip([
        top_cell((80, 128, 240), (63, 112, 240), white, white, glyph, corners),
        top_cell((79, 144, 255), (79, 144, 255), white, white, glyph, corners, glow=(47, 175, 255)),
        top_cell((0, 79, 176), (0, 70, 160), white, (127, 160, 223), glyph, corners),
        top_cell((31, 95, 239), (31, 95, 239), (128, 175, 240), (143, 159, 224), disabled_glyph, corners),
    ])


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..',
                                                             'src', 'controls', 'strips')
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, 'button.png'), button_strip())
    write_png(os.path.join(out, 'close.png'), close_strip())
    write_png(os.path.join(out, 'maximise.png'), blue_strip(glyph_maximise(), glyph_maximise()))
    write_png(os.path.join(out, 'minimise.png'), blue_strip(glyph_minimise(), glyph_minimise()))
    # The disabled restore cell shows the single window, as the maximise strip does.
    write_png(os.path.join(out, 'restore.png'), blue_strip(glyph_restore(), glyph_maximise()))


if __name__ == '__main__':
    main()
