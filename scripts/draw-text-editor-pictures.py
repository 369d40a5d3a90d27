#!/usr/bin/env python3
"""Draws the text editor's toolbar pictures (bold, italics, underline, the four
alignments, bullets and the text colour) into res/toolbar/ as 24 x 24 PNG
files, with the drawing helpers of draw-pictures.py. Run it from anywhere."""
import importlib
import sys
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
draw = importlib.import_module("draw-pictures")
Picture, INK, GREY, RED, GREEN, BLUE = draw.Picture, draw.INK, draw.GREY, draw.RED, draw.GREEN, draw.BLUE


def bowl(p, x, y0, y1, width):
    """The right-hand bowl of a B from (x, y0) down to (x, y1)."""
    r = (y1 - y0) / 2.0
    cy = y0 + r
    pts = [(x + r * 1.2 * math.cos(a / 16 * math.pi - math.pi / 2), cy + r * math.sin(a / 16 * math.pi - math.pi / 2))
           for a in range(0, 17)]
    for a, b in zip(pts, pts[1:]):
        p.line(a[0], a[1], b[0], b[1], INK, width)


def bold():
    p = Picture(24, 24)
    p.line(7, 4, 7, 20, INK, 3)
    p.line(7, 4, 12, 4, INK, 3); p.line(7, 12, 13, 12, INK, 3); p.line(7, 20, 13, 20, INK, 3)
    bowl(p, 12, 4, 12, 3)
    bowl(p, 13, 12, 20, 3)
    return p


def italics():
    p = Picture(24, 24)
    p.line(14, 4, 10, 20, INK, 1.6)
    p.line(11, 4, 18, 4, INK, 1.4); p.line(6, 20, 13, 20, INK, 1.4)
    return p


def underlined():
    p = Picture(24, 24)
    p.line(7, 3, 7, 13, INK, 1.8); p.line(17, 3, 17, 13, INK, 1.8)
    pts = [(12 + 5 * math.cos(a / 12 * math.pi), 13 + 5 * math.sin(a / 12 * math.pi)) for a in range(0, 13)]
    for a, b in zip(pts, pts[1:]):
        p.line(a[0], a[1], b[0], b[1], INK, 1.8)
    p.line(4, 21, 20, 21, BLUE, 1.6)
    return p


def aligned(kind):
    """Five lines of text set left, centred, right or justified."""
    p = Picture(24, 24)
    lengths = [18, 12, 16, 10, 18]
    for i, n in enumerate(lengths):
        y = 4 + 4 * i
        if kind == "full":
            x0, x1 = 3, 21
        elif kind == "left":
            x0, x1 = 3, 3 + n
        elif kind == "right":
            x0, x1 = 21 - n, 21
        else:
            x0, x1 = 12 - n / 2, 12 + n / 2
        p.line(x0, y, x1, y, INK, 1.4)
    return p


def bullets():
    p = Picture(24, 24)
    for y in (5, 12, 19):
        p.circle(5, y, 2, fill=INK)
        p.line(10, y, 21, y, INK, 1.4)
    return p


def colour():
    """A letter A over a bar of colour."""
    p = Picture(24, 24)
    p.line(12, 2, 6, 16, INK, 1.8); p.line(12, 2, 18, 16, INK, 1.8); p.line(8.5, 11, 15.5, 11, INK, 1.6)
    p.rect(3, 19, 20, 22, RED)
    return p


def pictures():
    return {
        "text_bold.png": bold(),
        "text_italics.png": italics(),
        "text_underlined.png": underlined(),
        "text_align_left.png": aligned("left"),
        "text_align_center.png": aligned("center"),
        "text_align_right.png": aligned("right"),
        "text_align_full.png": aligned("full"),
        "text_bullets.png": bullets(),
        "text_colour.png": colour(),
    }


def main():
    for name, picture in pictures().items():
        picture.save(os.path.join(draw.ROOT, "toolbar", name))


if __name__ == "__main__":
    main()
