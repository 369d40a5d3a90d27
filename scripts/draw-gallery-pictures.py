#!/usr/bin/env python3
"""Draws the pictures of the figure import dialog into res/: the category
tiles' folder and the top bar's buttons (Back, Home, Add Category, Delete,
Cut, Paste, Rename, Attempt to Reconnect). Uses the drawing helpers of
draw-pictures.py; needs only the Python standard library."""
import importlib
import sys
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
draw = importlib.import_module("draw-pictures")

Picture = draw.Picture
INK, WHITE, BLUE, RED, GREEN, GREY = draw.INK, draw.WHITE, draw.BLUE, draw.RED, draw.GREEN, draw.GREY
MANILA = (235, 195, 90, 255)
MANILA_LIGHT = (248, 220, 130, 255)


def folder(p, x0, y0, w, h):
    """A folder with its tab, front flap lighter."""
    tab = w // 3
    p.polygon([(x0, y0 + 3), (x0 + tab - 3, y0 + 3), (x0 + tab, y0), (x0 + tab + 6, y0),
               (x0 + tab + 9, y0 + 3), (x0 + w, y0 + 3), (x0 + w, y0 + h), (x0, y0 + h)],
              fill=MANILA, edge=INK)
    p.polygon([(x0, y0 + h * 0.3), (x0 + w, y0 + h * 0.3), (x0 + w, y0 + h), (x0, y0 + h)],
              fill=MANILA_LIGHT, edge=INK)


def pictures():
    out = {}
    p = Picture(64, 48)
    folder(p, 2, 4, 59, 41)
    out["folder.png"] = p

    p = Picture(24, 24)
    folder(p, 1, 8, 21, 14)
    p.arrow(12, 18, 12, 2, BLUE, 2.5, 5)
    out["folder_up.png"] = p

    p = Picture(24, 24)
    p.polygon([(12, 2), (22, 11), (19, 11), (19, 21), (5, 21), (5, 11), (2, 11)], fill=WHITE, edge=INK)
    p.rect(10, 14, 14, 21, BLUE, INK)
    out["home.png"] = p

    p = Picture(24, 24)
    folder(p, 1, 7, 18, 14)
    p.line(19, 2, 19, 10, GREEN, 2.5)
    p.line(15, 6, 23, 6, GREEN, 2.5)
    out["folder_new.png"] = p

    p = Picture(24, 24)
    p.line(5, 5, 19, 19, RED, 3.5)
    p.line(19, 5, 5, 19, RED, 3.5)
    out["delete.png"] = p

    p = Picture(24, 24)
    p.circle(7, 18, 3, edge=INK, width=2)
    p.circle(17, 18, 3, edge=INK, width=2)
    p.line(9, 16, 17, 3, GREY, 2)
    p.line(15, 16, 7, 3, GREY, 2)
    out["cut.png"] = p

    p = Picture(24, 24)
    p.rect(4, 4, 19, 21, (200, 160, 100, 255), INK)
    p.rect(8, 2, 15, 6, GREY, INK)
    p.rect(9, 9, 21, 22, WHITE, INK)
    out["paste.png"] = p

    p = Picture(24, 24)
    p.polygon([(4, 20), (5, 15), (17, 3), (21, 7), (9, 19)], fill=MANILA_LIGHT, edge=INK)
    p.line(4, 20, 8, 19, INK, 1.5)
    p.line(15, 5, 19, 9, INK)
    out["edit.png"] = p

    p = Picture(24, 24)
    pts = [(12 + 8 * math.cos(a / 24 * 2 * math.pi), 12 + 8 * math.sin(a / 24 * 2 * math.pi)) for a in range(3, 22)]
    for a, b in zip(pts, pts[1:]):
        p.line(a[0], a[1], b[0], b[1], GREEN, 2.5)
    x, y = pts[-1]
    p.polygon([(x - 5, y - 3), (x + 3, y - 5), (x + 1, y + 3)], fill=GREEN)
    out["refresh.png"] = p
    return out


def main():
    for name, picture in pictures().items():
        picture.save(os.path.join(draw.ROOT, name))


if __name__ == "__main__":
    main()
