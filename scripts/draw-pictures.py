#!/usr/bin/env python3
"""Draws the program's own pictures (cursors, toolbar, tool-pane buttons and
help-browser art, the window icon) into res/ as PNG files. Run it from anywhere; it needs only the
Python standard library. The pictures are simple geometric drawings."""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")

INK = (30, 30, 30, 255)
WHITE = (255, 255, 255, 255)
BLUE = (40, 90, 200, 255)
RED = (200, 50, 40, 255)
GREEN = (40, 150, 60, 255)
GREY = (150, 150, 150, 255)
PAPER = (250, 250, 240, 255)


class Picture:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0, 0, 0, 0)] * w for _ in range(h)]

    def dot(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c, width=1.0):
        n = int(max(abs(x1 - x0), abs(y1 - y0)) * 3) + 1
        r = width / 2.0
        for i in range(n + 1):
            t = i / n
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            for dy in range(-int(r) - 1, int(r) + 2):
                for dx in range(-int(r) - 1, int(r) + 2):
                    if dx * dx + dy * dy <= r * r + 0.25:
                        self.dot(x + dx, y + dy, c)

    def rect(self, x0, y0, x1, y1, fill=None, edge=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if edge and (x in (x0, x1) or y in (y0, y1)):
                    self.dot(x, y, edge)
                elif fill:
                    self.dot(x, y, fill)

    def polygon(self, points, fill=None, edge=None, width=1.0):
        if fill:
            ys = [p[1] for p in points]
            for y in range(int(min(ys)), int(max(ys)) + 1):
                xs = []
                for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                    if (ay <= y + 0.5 < by) or (by <= y + 0.5 < ay):
                        xs.append(ax + (y + 0.5 - ay) * (bx - ax) / (by - ay))
                xs.sort()
                for a, b in zip(xs[::2], xs[1::2]):
                    for x in range(int(math.ceil(a - 0.5)), int(math.floor(b - 0.5)) + 1):
                        self.dot(x, y, fill)
        if edge:
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                self.line(ax, ay, bx, by, edge, width)

    def circle(self, cx, cy, r, edge=None, fill=None, width=1.0):
        if fill:
            for y in range(self.h):
                for x in range(self.w):
                    if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                        self.dot(x, y, fill)
        if edge:
            n = int(2 * math.pi * r * 2) + 8
            pts = [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n)]
            for a, b in zip(pts, pts[1:] + pts[:1]):
                self.line(a[0], a[1], b[0], b[1], edge, width)

    def arrow(self, x0, y0, x1, y1, c, width=2.0, head=5.0):
        self.line(x0, y0, x1, y1, c, width)
        a = math.atan2(y1 - y0, x1 - x0)
        for s in (1, -1):
            self.line(x1, y1, x1 - head * math.cos(a + s * 0.5), y1 - head * math.sin(a + s * 0.5), c, width)

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in self.px)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def pointer(p):
    """A small arrow pointer in the top-left corner, hot spot near (1, 1)."""
    pts = [(1, 1), (1, 14), (4.5, 10.5), (7, 16), (9, 15), (6.5, 9.5), (11, 9.5)]
    p.polygon(pts, fill=WHITE, edge=INK)


def cursors():
    out = {}
    c = Picture(32, 32)  # copy marquee: dashed square with a plus
    for i in range(4, 28, 4):
        c.line(i, 4, i + 2, 4, INK); c.line(i, 27, i + 2, 27, INK)
        c.line(4, i, 4, i + 2, INK); c.line(27, i, 27, i + 2, INK)
    c.line(9, 5, 9, 13, INK, 2); c.line(5, 9, 13, 9, INK, 2)
    out["CUR_copy_marquee.png"] = c
    c = Picture(32, 32)  # drag geometry: four arrows
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        c.arrow(16, 16, 16 + 13 * dx, 16 + 13 * dy, INK, 2, 4)
    c.circle(16, 16, 3, edge=INK, fill=WHITE)
    out["CUR_drag_geometry.png"] = c
    c = Picture(32, 32)  # drag grid: an open hand of grid lines
    for i in (8, 16, 24):
        c.line(i, 4, i, 28, GREY); c.line(4, i, 28, i, GREY)
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        c.arrow(16, 16, 16 + 11 * dx, 16 + 11 * dy, INK, 2, 4)
    out["CUR_drag_grid.png"] = c
    for name, colour in (("CUR_edit.png", INK), ("CUR_edit_symbolic.png", BLUE)):
        c = Picture(32, 32)  # text caret with serifs
        c.line(4, 4, 4, 22, colour, 2); c.line(1, 4, 7, 4, colour); c.line(1, 22, 7, 22, colour)
        if colour == BLUE:
            c.line(12, 10, 22, 10, BLUE, 2); c.line(17, 5, 17, 15, BLUE, 2)
        out[name] = c
    for name, draw in (
        ("CUR_expression.png", lambda c: (c.line(14, 16, 26, 16, INK, 2), c.line(14, 21, 26, 21, INK, 2))),
        ("CUR_picture.png", lambda c: (c.rect(13, 13, 28, 26, PAPER, INK), c.polygon([(15, 25), (20, 18), (25, 25)], fill=GREEN))),
        ("CUR_plot.png", lambda c: (c.line(14, 12, 14, 28, INK), c.line(14, 28, 30, 28, INK), c.line(15, 26, 21, 16, BLUE, 2), c.line(21, 16, 29, 20, BLUE, 2))),
        ("CUR_scale_select.png", lambda c: (c.rect(13, 13, 28, 28, None, INK), c.arrow(16, 25, 26, 15, RED, 2, 4))),
        ("CUR_table.png", lambda c: (c.rect(13, 13, 29, 27, WHITE, INK), c.line(13, 18, 29, 18, INK), c.line(13, 23, 29, 23, INK), c.line(21, 13, 21, 27, INK))),
        ("CUR_text.png", lambda c: (c.line(15, 14, 27, 14, INK, 2), c.line(21, 14, 21, 28, INK, 2))),
        ("CUR_zoom_select.png", lambda c: (c.circle(20, 20, 6, edge=INK, fill=WHITE, width=2), c.line(24, 24, 30, 30, INK, 3), c.line(17, 20, 23, 20, INK), c.line(20, 17, 20, 23, INK))),
    ):
        c = Picture(32, 32)
        pointer(c)
        draw(c)
        out[name] = c
    c = Picture(32, 32)  # hide/show: an eye
    c.polygon([(1, 7), (7, 2), (13, 7), (7, 12)], fill=WHITE, edge=INK)
    c.circle(7, 7, 2, fill=INK)
    c.line(2, 13, 13, 2, RED, 2)
    out["CUR_hide_show.png"] = c
    return out


def toolbar():
    out = {}
    p = Picture(24, 24)
    p.polygon([(5, 2), (15, 2), (20, 7), (20, 22), (5, 22)], fill=WHITE, edge=INK)
    p.line(15, 2, 15, 7, INK); p.line(15, 7, 20, 7, INK)
    out["tb_new.png"] = p
    p = Picture(24, 24)
    p.polygon([(2, 6), (9, 6), (11, 8), (21, 8), (21, 20), (2, 20)], fill=(230, 190, 80, 255), edge=INK)
    p.polygon([(5, 11), (23, 11), (20, 20), (2, 20)], fill=(245, 215, 120, 255), edge=INK)
    out["tb_open.png"] = p
    p = Picture(24, 24)
    p.rect(3, 3, 20, 20, BLUE, INK)
    p.rect(7, 3, 16, 9, WHITE, INK)
    p.rect(6, 13, 17, 20, WHITE, INK)
    out["tb_save.png"] = p
    for name, sign in (("tb_undo.png", -1), ("tb_redo.png", 1)):
        p = Picture(24, 24)
        pts = [(12 + 7 * math.cos(a / 20 * math.pi), 13 - 7 * math.sin(a / 20 * math.pi)) for a in range(0, 21)]
        if sign > 0:
            pts = [(24 - x, y) for x, y in pts]
        for a, b in zip(pts, pts[1:]):
            p.line(a[0], a[1], b[0], b[1], GREEN, 2.5)
        x, y = pts[-1]
        p.polygon([(x - 4, y - 1), (x + 4, y - 1), (x, y + 5)], fill=GREEN)
        out[name] = p
    p = Picture(24, 24)
    p.circle(7, 18, 3, edge=INK, width=2); p.circle(17, 18, 3, edge=INK, width=2)
    p.line(9, 16, 17, 3, GREY, 2); p.line(15, 16, 7, 3, GREY, 2)
    out["tb_cut.png"] = p
    p = Picture(24, 24)
    p.rect(3, 3, 14, 16, WHITE, INK); p.rect(9, 8, 20, 21, WHITE, INK)
    out["tb_copy.png"] = p
    p = Picture(24, 24)
    p.rect(4, 4, 19, 21, (200, 160, 100, 255), INK); p.rect(8, 2, 15, 6, GREY, INK)
    p.rect(9, 9, 21, 22, WHITE, INK)
    out["tb_paste.png"] = p

    # The zoom buttons: a magnifier over what it brings into view.
    def magnifier(p):
        p.circle(10, 10, 6.5, fill=WHITE, edge=INK, width=2)
        p.line(15, 15, 21, 21, INK, 3)

    p = Picture(24, 24)
    magnifier(p); p.line(7, 10, 13, 10, BLUE, 2); p.line(10, 7, 10, 13, BLUE, 2)
    out["tb_zoom_in.png"] = p
    p = Picture(24, 24)
    magnifier(p); p.line(7, 10, 13, 10, BLUE, 2)
    out["tb_zoom_out.png"] = p
    p = Picture(24, 24)
    p.rect(2, 2, 21, 21, None, GREY)
    magnifier(p); p.circle(8, 11, 1.5, fill=BLUE); p.circle(12, 8, 1.5, fill=BLUE)
    out["tb_zoom_fit.png"] = p
    p = Picture(24, 24)
    p.polygon([(3, 1), (14, 1), (18, 5), (18, 19), (3, 19)], fill=WHITE, edge=GREY)
    magnifier(p)
    out["tb_zoom_page.png"] = p
    p = Picture(24, 24)
    for x in range(2, 20, 4):
        p.line(x, 2, x + 2, 2, BLUE); p.line(x, 19, x + 2, 19, BLUE)
    for y in range(2, 18, 4):
        p.line(2, y, 2, y + 2, BLUE); p.line(21, y, 21, y + 2, BLUE)
    magnifier(p)
    out["tb_zoom_selection.png"] = p
    return out


def plot_table_tools():
    """The plot edit dialog's and the table window's tools."""
    out = {}

    def axes(p):
        p.line(3, 20, 21, 20, GREY); p.line(4, 3, 4, 21, GREY)

    p = Picture(24, 24)
    axes(p)
    curve(p, lambda t: (4 + t * 16, 18 - 12 * t * t), 0, 1, BLUE, 2)
    p.line(14, 14, 21, 7, INK, 2); p.polygon([(12, 17), (14, 13), (15, 15)], fill=INK)
    out["pe_edit_plot.png"] = p
    p = Picture(24, 24)
    for y, w in ((6, 2.5), (12, 1.5), (18, 1)):
        p.line(3, y, 13, y, BLUE, w)
    p.rect(15, 3, 21, 9, RED, INK); p.rect(15, 15, 21, 21, GREEN, INK)
    out["pe_properties.png"] = p
    p = Picture(24, 24)
    axes(p)
    curve(p, lambda t: (4 + t * 17, 12 - 7 * math.sin(t * 6)), 0, 1, BLUE, 1.5)
    x, y = 13, 12 - 7 * math.sin(9 / 17 * 6)
    p.line(x - 4, y, x + 4, y, RED, 1.5); p.line(x, y - 4, x, y + 4, RED, 1.5)
    out["pe_trace.png"] = p
    p = Picture(24, 24)
    p.line(12, 3, 12, 21, INK, 2); p.line(3, 12, 21, 12, INK, 2)
    for a, b, c in (((12, 1), (8, 6), (16, 6)), ((12, 23), (8, 18), (16, 18)),
                    ((1, 12), (6, 8), (6, 16)), ((23, 12), (18, 8), (18, 16))):
        p.polygon([a, b, c], fill=INK)
    out["pe_pan.png"] = p

    def table(p):
        p.rect(2, 3, 21, 20, WHITE, INK)
        p.rect(3, 4, 20, 7, (210, 220, 240, 255))
        for y in (8, 12, 16):
            p.line(2, y, 21, y, GREY)
        p.line(9, 3, 9, 20, GREY)

    p = Picture(24, 24)
    table(p)
    p.line(12, 10, 18, 10, BLUE, 2); p.line(15, 13, 15, 19, GREEN, 2); p.line(12, 16, 18, 16, GREEN, 2)
    out["te_edit_rows.png"] = p
    p = Picture(24, 24)
    p.rect(6, 2, 17, 8, WHITE, INK)
    p.rect(2, 8, 21, 17, GREY, INK)
    p.rect(6, 14, 17, 22, WHITE, INK)
    p.line(8, 17, 15, 17, INK); p.line(8, 19, 15, 19, INK)
    out["te_print.png"] = p
    p = Picture(24, 24)
    p.polygon([(3, 1), (14, 1), (18, 5), (18, 21), (3, 21)], fill=WHITE, edge=INK)
    for y in (6, 9, 12):
        p.line(6, y, 14, y, GREY)
    p.circle(14, 14, 4.5, fill=WHITE, edge=BLUE, width=2); p.line(17, 17, 22, 22, BLUE, 2.5)
    out["te_print_preview.png"] = p
    p = Picture(24, 24)
    p.rect(3, 3, 14, 16, WHITE, INK); p.rect(9, 8, 20, 21, WHITE, INK)
    p.line(11, 12, 13, 14, RED, 1.5); p.line(11, 16, 13, 14, RED, 1.5)
    p.line(18, 12, 16, 14, RED, 1.5); p.line(18, 16, 16, 14, RED, 1.5)
    out["te_copy_html.png"] = p
    return out


def art():
    out = {}
    def page(draw):
        p = Picture(16, 16)
        draw(p)
        return p
    out["art_add_bookmark.png"] = page(lambda p: (p.polygon([(3, 1), (12, 1), (12, 14), (7.5, 10), (3, 14)], fill=BLUE, edge=INK), p.line(7.5, 3, 7.5, 9, WHITE, 1.5), p.line(4.5, 6, 10.5, 6, WHITE, 1.5)))
    out["art_del_bookmark.png"] = page(lambda p: (p.polygon([(3, 1), (12, 1), (12, 14), (7.5, 10), (3, 14)], fill=RED, edge=INK), p.line(4.5, 6, 10.5, 6, WHITE, 1.5)))
    out["art_go_back.png"] = page(lambda p: p.arrow(13, 8, 3, 8, BLUE, 2, 5))
    out["art_go_forward.png"] = page(lambda p: p.arrow(3, 8, 13, 8, BLUE, 2, 5))
    out["art_go_up.png"] = page(lambda p: p.arrow(8, 13, 8, 3, BLUE, 2, 5))
    out["art_go_down.png"] = page(lambda p: p.arrow(8, 3, 8, 13, BLUE, 2, 5))
    out["art_go_to_parent.png"] = page(lambda p: (p.line(3, 13, 9, 13, BLUE, 2), p.arrow(9, 13, 9, 3, BLUE, 2, 4)))
    out["art_help_settings.png"] = page(lambda p: (p.circle(8, 8, 5, edge=INK, width=2), p.circle(8, 8, 1.5, fill=INK), [p.line(8 + 5 * math.cos(a), 8 + 5 * math.sin(a), 8 + 7 * math.cos(a), 8 + 7 * math.sin(a), INK, 2) for a in [k * math.pi / 4 for k in range(8)]]))
    out["art_help_side_panel.png"] = page(lambda p: (p.rect(1, 2, 14, 13, WHITE, INK), p.rect(2, 3, 5, 12, GREY)))
    out["art_print.png"] = page(lambda p: (p.rect(1, 6, 14, 12, GREY, INK), p.rect(4, 1, 11, 6, WHITE, INK), p.rect(4, 10, 11, 15, WHITE, INK)))
    return out


LIGHT = (205, 222, 250, 255)
SOFT = (120, 160, 230, 255)
FILL = (170, 200, 240, 255)


def curve(p, f, t0, t1, c, width=1.5, n=40):
    """Draws the polyline of the parametric curve f(t) = (x, y)."""
    pts = [f(t0 + (t1 - t0) * i / n) for i in range(n + 1)]
    for a, b in zip(pts, pts[1:]):
        p.line(a[0], a[1], b[0], b[1], c, width)


def pt(p, x, y, c=INK, r=1.8):
    p.circle(x, y, r, fill=c)


def arc(p, cx, cy, r, a0, a1, c, width=1.2):
    curve(p, lambda t: (cx + r * math.cos(t), cy - r * math.sin(t)), a0, a1, c, width, 16)


# The concepts that measurements, constraints and annotations share: each
# draws on a 24 x 24 picture and leaves the lower right corner for a badge.
def c_distance(p):
    pt(p, 3, 16); pt(p, 17, 16); p.line(3, 16, 17, 16, INK, 1.5)
    p.arrow(10, 10, 3, 10, BLUE, 1, 3); p.arrow(10, 10, 17, 10, BLUE, 1, 3)


def c_angle(p):
    p.line(3, 17, 20, 17, INK, 1.5); p.line(3, 17, 15, 4, INK, 1.5)
    arc(p, 3, 17, 9, 0, 0.83, BLUE, 1.5)


def c_radius(p):
    p.circle(10, 10, 8, edge=INK, width=1.5); pt(p, 10, 10)
    p.line(10, 10, 16, 4.5, BLUE, 1.5)


def c_direction(p):
    p.line(3, 17, 18, 17, GREY); p.arrow(3, 17, 16, 5, INK, 1.5, 4)
    arc(p, 3, 17, 8, 0, 0.9, BLUE)


def c_slope(p):
    p.line(2, 18, 18, 4, INK, 1.5)
    p.line(6, 14.5, 14, 14.5, BLUE); p.line(14, 14.5, 14, 7.5, BLUE)


def c_coordinates(p):
    p.line(3, 2, 3, 19, INK); p.line(2, 18, 20, 18, INK)
    pt(p, 13, 8, BLUE, 2)
    for i in range(4, 13, 3):
        p.line(i, 8, i + 1, 8, GREY)
    for i in range(9, 18, 3):
        p.line(13, i, 13, i + 1, GREY)


def c_vector_coefficient(p):
    p.arrow(3, 17, 9, 11, INK, 1.5, 3); p.arrow(3, 19, 17, 5, BLUE, 1.2, 4)


def c_point_proportional(p):
    p.line(2, 12, 20, 12, INK, 1.5); pt(p, 2, 12); pt(p, 20, 12); pt(p, 8, 12, BLUE, 2.2)


def c_equation(p):
    curve(p, lambda t: (3 + t, 18 - 14 * (t / 16) ** 2), 0, 16, INK)
    p.line(12, 15, 19, 15, BLUE); p.line(12, 18, 19, 18, BLUE)


def c_parametric(p):
    curve(p, lambda t: (10 + t * 0.55 * math.cos(t), 10 - t * 0.55 * math.sin(t)), 0, 4 * math.pi, INK, 1.2, 60)
    pt(p, 10, 10, BLUE)


def c_incidence(p):
    p.circle(10, 11, 7, edge=INK, width=1.5); pt(p, 15, 6, BLUE, 2.2)


def c_parallel(p):
    p.line(2, 12, 14, 2, INK, 1.5); p.line(6, 19, 19, 8, INK, 1.5)
    p.line(7, 6, 9, 9, BLUE); p.line(11, 13, 13, 16, BLUE)


def c_perpendicular(p):
    p.line(2, 17, 20, 17, INK, 1.5); p.line(9, 17, 9, 2, INK, 1.5)
    p.rect(9, 12, 14, 17, None, BLUE)


def c_congruence(p):
    p.line(2, 6, 18, 6, INK, 1.5); p.line(2, 14, 18, 14, INK, 1.5)
    for y in (6, 14):
        p.line(9, y - 3, 9, y + 3, BLUE); p.line(11, y - 3, 11, y + 3, BLUE)


def c_tangency(p):
    p.circle(10, 12, 6, edge=INK, width=1.5); p.line(1, 6, 21, 6, BLUE, 1.5)


def c_area(p):
    p.polygon([(2, 18), (18, 18), (7, 3)], fill=FILL, edge=INK, width=1.2)


def c_perimeter(p):
    p.polygon([(2, 18), (18, 18), (7, 3)], edge=BLUE, width=2)


def badge_constrain(p):
    """A red lock: the measure holds."""
    p.rect(17, 18, 23, 23, RED, RED)
    arc(p, 20, 18, 2.2, 0, math.pi, RED, 1.2)


def badge_annotate(p):
    """A blue label tag."""
    p.polygon([(16, 19), (19, 16), (23, 16), (23, 22), (19, 22)], fill=SOFT, edge=BLUE)


def badge_symbolic(p):
    p.line(17, 18, 23, 18, GREEN, 1.3); p.line(17, 21, 23, 21, GREEN, 1.3)


def badge_real(p):
    for y in (18, 21):
        p.line(16.5, y + 0.5, 18.5, y - 1, GREEN, 1.2); p.line(18.5, y - 1, 21, y + 0.5, GREEN, 1.2)
        p.line(21, y + 0.5, 23, y - 1, GREEN, 1.2)


# The drawing tools.
def d_select(p):
    p.polygon([(7, 3), (7, 19), (11, 15), (14, 21), (16.5, 20), (13.5, 14), (19, 14)], fill=WHITE, edge=INK)


def d_point(p):
    pt(p, 12, 12, INK, 3)


def d_segment(p):
    p.line(4, 19, 19, 5, INK, 1.5); pt(p, 4, 19); pt(p, 19, 5)


def d_vector(p):
    p.arrow(4, 19, 19, 5, INK, 1.5, 6); pt(p, 4, 19)


def d_polygon(p):
    pts = [(3, 18), (12, 21), (21, 13), (14, 3), (5, 7)]
    p.polygon(pts, edge=INK, width=1.5)
    for x, y in pts:
        pt(p, x, y, INK, 1.5)


def d_line(p):
    p.line(0, 20, 23, 4, INK, 1.5); pt(p, 7, 15); pt(p, 16, 9)


def d_circle(p):
    p.circle(12, 12, 9, edge=INK, width=1.5); pt(p, 12, 12)


def d_ellipse(p):
    curve(p, lambda t: (12 + 10 * math.cos(t), 12 + 6 * math.sin(t)), 0, 2 * math.pi, INK)


def d_parabola(p):
    curve(p, lambda t: (12 + t, 20 - 16 * (t / 9) ** 2), -9, 9, INK)


def d_hyperbola(p):
    for s in (1, -1):
        curve(p, lambda t, s=s: (12 + s * 4 * math.cosh(t), 12 + 5 * math.sinh(t)), -1.4, 1.4, INK)


def d_curve_approximation(p):
    pts = [(2 + 20 * i / 6, 12 - 8 * math.sin(i / 6 * 2 * math.pi)) for i in range(7)]
    curve(p, lambda t: (2 + 20 * t, 12 - 8 * math.sin(t * 2 * math.pi)), 0, 1, GREY, 1)
    for a, b in zip(pts, pts[1:]):
        p.line(a[0], a[1], b[0], b[1], INK, 1.5)
    for x, y in pts:
        pt(p, x, y, BLUE, 1.5)


def d_text(p):
    p.line(5, 4, 19, 4, INK, 2.5); p.line(12, 4, 12, 20, INK, 2.5); p.line(9, 20, 15, 20, INK, 1.5)


def d_expression(p):
    p.line(3, 13, 6, 12, INK, 1.5); p.line(6, 12, 9, 20, INK, 1.5); p.line(9, 20, 13, 4, INK, 1.5)
    p.line(13, 4, 22, 4, INK, 1.5); p.line(15, 8, 20, 16, BLUE, 1.5); p.line(20, 8, 15, 16, BLUE, 1.5)


def d_picture(p):
    p.rect(2, 4, 21, 19, PAPER, INK)
    p.polygon([(4, 17), (10, 9), (15, 17)], fill=GREEN); p.polygon([(11, 17), (15, 12), (19, 17)], fill=GREEN)
    p.circle(16, 8, 2, fill=(230, 180, 40, 255))


def d_function(p):
    p.line(2, 12, 22, 12, GREY); p.line(4, 2, 4, 22, GREY)
    curve(p, lambda t: (2 + t, 12 - 7 * math.sin(t / 20 * 2 * math.pi)), 0, 20, BLUE)


def d_expression_annotation(p):
    d_expression(p)
    p.line(3, 21, 9, 21, GREY)


def d_plot(p):
    p.rect(2, 2, 21, 21, PAPER, INK)
    p.line(4, 18, 20, 18, GREY); p.line(5, 4, 5, 20, GREY)
    curve(p, lambda t: (5 + t * 15, 17 - 12 * t * t), 0, 1, BLUE, 1.5)
    curve(p, lambda t: (5 + t * 15, 10 + 5 * math.sin(t * 6)), 0, 1, RED, 1.2)


def d_table(p):
    p.rect(2, 3, 21, 20, WHITE, INK)
    p.rect(3, 4, 20, 7, (210, 220, 240, 255))
    for y in (8, 12, 16):
        p.line(2, y, 21, y, GREY)
    p.line(9, 3, 9, 20, GREY); p.line(15, 3, 15, 20, GREY)
    for y in (10, 14, 18):
        p.line(11, y, 13, y, INK); p.line(17, y, 19, y, BLUE)


# The constructions: given items in ink, the constructed one in red.
def k_midpoint(p):
    p.line(3, 18, 21, 6, INK, 1.5); pt(p, 3, 18); pt(p, 21, 6); pt(p, 12, 12, RED, 2.4)


def k_intersection(p):
    p.line(2, 20, 22, 4, INK, 1.5); p.line(2, 6, 22, 18, INK, 1.5); pt(p, 12, 12, RED, 2.4)


def k_perpendicular(p):
    p.line(2, 17, 22, 17, INK, 1.5); p.line(12, 22, 12, 2, RED, 1.5); p.rect(12, 13, 16, 17, None, RED)


def k_parallel(p):
    p.line(2, 20, 20, 8, INK, 1.5); p.line(4, 12, 22, 0, RED, 1.5)


def k_perp_bisector(p):
    p.line(3, 17, 21, 17, INK, 1.5); pt(p, 3, 17); pt(p, 21, 17)
    p.line(12, 22, 12, 2, RED, 1.5); p.line(7, 15, 7, 19, INK); p.line(17, 15, 17, 19, INK)


def k_angle_bisector(p):
    p.line(3, 19, 22, 19, INK, 1.5); p.line(3, 19, 14, 3, INK, 1.5); p.line(3, 19, 22, 7, RED, 1.5)


def k_tangent(p):
    p.circle(10, 13, 7, edge=INK, width=1.5); p.line(9, 0, 23, 14, RED, 1.5); pt(p, 15, 7.5, RED)


def k_polygon(p):
    pts = [(3, 18), (19, 20), (20, 6), (7, 4)]
    p.polygon(pts, fill=(245, 200, 190, 255), edge=RED, width=1.5)
    for x, y in pts:
        pt(p, x, y)


def triangle(p, pts, colour, fill=None):
    p.polygon(pts, fill=fill, edge=colour, width=1.3)


def k_translation(p):
    triangle(p, [(2, 20), (9, 20), (3, 13)], INK)
    triangle(p, [(13, 11), (20, 11), (14, 4)], RED)
    p.arrow(6, 15, 14, 8, BLUE, 1, 3)


def k_rotation(p):
    triangle(p, [(12, 12), (21, 12), (20, 5)], INK)
    triangle(p, [(12, 12), (3, 12), (4, 19)], RED)
    pt(p, 12, 12, BLUE)
    arc(p, 12, 12, 8, 1.9, 3.1, BLUE)


def k_reflection(p):
    for y in range(1, 23, 4):
        p.line(12, y, 12, y + 2, BLUE)
    triangle(p, [(3, 18), (9, 18), (4, 6)], INK)
    triangle(p, [(21, 18), (15, 18), (20, 6)], RED)


def k_dilation(p):
    pt(p, 2, 21, BLUE)
    triangle(p, [(6, 17), (11, 17), (7, 11)], INK)
    triangle(p, [(10, 13), (22, 13), (12, 1)], RED)


def k_trace(p):
    # A segment turning about its end: its positions leave a fan of lines.
    for i in range(6):
        a = math.pi * (0.15 + 0.12 * i)
        p.line(4, 20, 4 + 17 * math.cos(a), 20 - 17 * math.sin(a), BLUE if i < 5 else INK, 1.0 if i < 5 else 2.0)
    pt(p, 4, 20, INK, 2.2)


def pressed(p):
    """The picture of a pressed mode button: the tool on a tinted square."""
    q = Picture(p.w, p.h)
    q.rect(0, 0, p.w - 1, p.h - 1, LIGHT, SOFT)
    for y in range(p.h):
        for x in range(p.w):
            if p.px[y][x][3]:
                q.px[y][x] = p.px[y][x]
    return q


MODE_TOOLS = {
    "select": d_select, "point": d_point, "segment": d_segment, "vector": d_vector, "polygon": d_polygon,
    "line": d_line, "circle": d_circle, "ellipse": d_ellipse, "parabola": d_parabola, "hyperbola": d_hyperbola,
    "curve_approximation": d_curve_approximation, "text": d_text, "expression": d_expression,
    "picture": d_picture, "function": d_function, "expression_annotation": d_expression_annotation,
    "plot": d_plot, "table": d_table,
}

CONCEPTS = {
    "distance": c_distance, "angle": c_angle, "radius": c_radius, "direction": c_direction, "slope": c_slope,
    "coordinates": c_coordinates, "vector_coefficient": c_vector_coefficient,
    "point_proportional": c_point_proportional, "equation": c_equation, "parametric": c_parametric,
    "incidence": c_incidence, "parallel": c_parallel, "perpendicular": c_perpendicular,
    "congruence": c_congruence, "tangency": c_tangency, "area": c_area, "perimeter": c_perimeter,
}

MEASURES = ["distance", "angle", "radius", "direction", "slope", "coordinates", "vector_coefficient"]
CALCULATED = MEASURES + ["area", "perimeter", "equation", "parametric"]
# Each badge with the concepts that carry it.
BADGES = {
    "constrain": (badge_constrain, MEASURES + ["point_proportional", "equation", "incidence", "parallel",
                                               "perpendicular", "congruence", "tangency"]),
    "annotate": (badge_annotate, MEASURES + ["congruence", "parallel", "perpendicular"]),
    "calc": (badge_symbolic, CALCULATED),
    "calc_real": (badge_real, CALCULATED),
}

CONSTRUCTIONS = {
    "midpoint": k_midpoint, "intersection": k_intersection, "perpendicular": k_perpendicular,
    "parallel": k_parallel, "perp_bisector": k_perp_bisector, "angle_bisector": k_angle_bisector,
    "tangent": k_tangent, "polygon": k_polygon, "translation": k_translation, "rotation": k_rotation,
    "reflection": k_reflection, "dilation": k_dilation, "trace": k_trace,
}


def panels():
    """The tool panes' buttons: mode tools with their pressed pictures, the
    measured concepts under each badge, the constructions."""
    out = {}
    for name, draw in MODE_TOOLS.items():
        p = Picture(24, 24)
        draw(p)
        out["mode_%s.png" % name] = p
        out["mode_%s_on.png" % name] = pressed(p)
    for badge, (mark, names) in BADGES.items():
        for name in names:
            p = Picture(24, 24)
            CONCEPTS[name](p)
            mark(p)
            out["%s_%s.png" % (badge, name)] = p
    for name, draw in CONSTRUCTIONS.items():
        p = Picture(24, 24)
        draw(p)
        out["construct_%s.png" % name] = p
    return out


def variables_panel():
    """The variables pane: the four animation modes (32 x 16), the clock face
    the duration pie is drawn on (hand centre (11, 13), top (11, 5)), the
    player buttons and the lock, each button normal and pressed."""
    out = {}

    def mode(name, back, again):
        p = Picture(32, 16)
        p.line(3, 12, 28, 12, GREY)
        p.arrow(3, 8 if back else 10, 27, 8 if back else 10, BLUE, 2, 4)
        if back:
            p.arrow(27, 12, 5, 12, GREEN, 2, 4)
        if again:
            p.line(29, 3, 29, 6, RED, 2)
            p.line(29, 3, 3, 3, RED, 2)
            p.arrow(3, 3, 3, 6, RED, 2, 3)
        out[name] = p

    mode("TB32x16_anim_once.png", False, False)
    mode("TB32x16_anim_cont.png", False, True)
    mode("TB32x16_anim_once_pp.png", True, False)
    mode("TB32x16_anim_cont_pp.png", True, True)

    clock = Picture(23, 24)
    clock.circle(11, 13, 10.5, fill=WHITE)
    clock.circle(11, 13, 9.5, edge=INK, width=1.5)
    clock.rect(9, 0, 13, 1, INK)
    clock.line(11, 2, 11, 3, INK)
    clock.circle(11, 13, 1, fill=INK)
    # The face is opaque white: the program masks the white out.
    for y in range(clock.h):
        for x in range(clock.w):
            if clock.px[y][x][3] == 0:
                clock.px[y][x] = WHITE
    out["TB23x24_duration.png"] = clock

    def button(name, draw):
        for suffix, face, edge in (("", PAPER, GREY), ("_pressed", (200, 215, 240, 255), BLUE)):
            p = Picture(20, 20)
            p.rect(0, 0, 19, 19, face, edge)
            draw(p)
            out[name + suffix + ".png"] = p

    button("TB20_begin", lambda p: (p.rect(5, 5, 6, 14, INK), p.polygon([(14, 5), (14, 14), (7.5, 9.5)], fill=INK)))
    button("TB20_end", lambda p: (p.rect(13, 5, 14, 14, INK), p.polygon([(5, 5), (5, 14), (11.5, 9.5)], fill=INK)))
    button("TB20_play", lambda p: p.polygon([(6, 4), (6, 15), (15, 9.5)], fill=GREEN))
    button("TB20_pause", lambda p: (p.rect(6, 5, 8, 14, INK), p.rect(11, 5, 13, 14, INK)))
    button("TB20_stop", lambda p: p.rect(5, 5, 14, 14, RED))
    button("TB20_lock", lambda p: (p.circle(9.5, 7, 3.5, edge=INK, width=1.5), p.rect(5, 9, 14, 15, (220, 170, 40, 255), INK)))
    return out


def pins():
    """The pin button of boxes and expressions: a pin stuck in (the item
    follows the figure) and a pin lifted off, drawn red (the item is pinned
    to its place in the window)."""
    out = {}
    stuck = Picture(16, 16)
    stuck.line(3, 13, 8, 8, INK, 1.5)
    stuck.polygon([(6, 6), (10, 10), (13, 7), (9, 3)], fill=GREY, edge=INK)
    stuck.rect(9, 2, 14, 5, BLUE, INK)
    out["detach.png"] = stuck
    lifted = Picture(16, 16)
    lifted.line(8, 10, 8, 15, INK, 1.5)
    lifted.polygon([(5, 7), (11, 7), (10, 3), (6, 3)], fill=RED, edge=INK)
    lifted.rect(4, 9, 12, 10, RED, INK)
    out["detach_floating.png"] = lifted
    return out


def icon():
    p = Picture(48, 48)
    p.circle(24, 24, 22, fill=WHITE, edge=INK, width=2)
    a, b, c = (10, 34), (38, 34), (20, 12)
    p.polygon([a, b, c], edge=BLUE, width=2.5)
    p.circle(24, 27, 9, edge=RED, width=2)
    for x, y in (a, b, c):
        p.circle(x, y, 3, fill=INK)
    return p


def main():
    for name, picture in cursors().items():
        picture.save(os.path.join(ROOT, "cursors", name))
    for name, picture in toolbar().items():
        picture.save(os.path.join(ROOT, "toolbar", name))
    for name, picture in plot_table_tools().items():
        picture.save(os.path.join(ROOT, "toolbar", name))
    for name, picture in panels().items():
        picture.save(os.path.join(ROOT, "panels", name))
    for name, picture in art().items():
        picture.save(os.path.join(ROOT, "art", name))
    for name, picture in variables_panel().items():
        picture.save(os.path.join(ROOT, "panels", name))
    for name, picture in pins().items():
        picture.save(os.path.join(ROOT, name))
    icon().save(os.path.join(ROOT, "vnApp.png"))


if __name__ == "__main__":
    main()
