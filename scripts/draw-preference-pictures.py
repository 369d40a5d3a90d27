#!/usr/bin/env python3
"""Draws the 48-pixel page pictures of the preferences dialog's bar into res/
(DB48_*.png) with the drawing helpers of draw-pictures.py. Run it from
anywhere; it needs only the Python standard library."""
import importlib
import sys
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
dp = importlib.import_module("draw-pictures")

Picture, INK, WHITE, BLUE, RED, GREEN, GREY, PAPER = (
    dp.Picture, dp.INK, dp.WHITE, dp.BLUE, dp.RED, dp.GREEN, dp.GREY, dp.PAPER)
ORANGE = (230, 140, 30, 255)
PALE = (205, 222, 250, 255)
HIGHLIGHT = (120, 170, 240, 255)


def dashed_rect(p, x0, y0, x1, y1, c, dash=3):
    for x in range(x0, x1, dash * 2):
        p.line(x, y0, min(x + dash, x1), y0, c)
        p.line(x, y1, min(x + dash, x1), y1, c)
    for y in range(y0, y1, dash * 2):
        p.line(x0, y, x0, min(y + dash, y1), c)
        p.line(x1, y, x1, min(y + dash, y1), c)


def selection():
    """A selected triangle: its outline highlighted, handles at the corners,
    a dashed marquee around it and the arrow pointer that picked it."""
    p = Picture(48, 48)
    a, b, c = (8, 34), (34, 34), (16, 10)
    p.polygon([a, b, c], fill=PALE, edge=HIGHLIGHT, width=3)
    p.polygon([a, b, c], edge=BLUE, width=1.2)
    for x, y in (a, b, c):
        p.rect(x - 2, y - 2, x + 2, y + 2, WHITE, INK)
    dashed_rect(p, 3, 5, 39, 39, INK)
    arrow = [(30, 22), (30, 42), (35, 37), (39, 46), (42, 44.5), (38.5, 36), (45, 36)]
    p.polygon(arrow, fill=WHITE, edge=INK)
    return p


def geometry():
    """A circle through a triangle's corners, with its centre and points."""
    p = Picture(48, 48)
    cx, cy, r = 24, 25, 17
    p.circle(cx, cy, r, edge=RED, width=2)
    pts = [(cx + r * math.cos(t), cy + r * math.sin(t)) for t in (math.radians(200), math.radians(340), math.radians(95))]
    p.polygon(pts, edge=BLUE, width=2)
    p.line(2, 8, 46, 8, GREEN, 1.5)
    for x, y in pts:
        p.circle(x, y, 2.8, fill=INK)
    p.circle(cx, cy, 2, fill=RED)
    return p


def properties():
    """A page of text lines beside a framed picture of hills under a sun."""
    p = Picture(48, 48)
    p.rect(3, 3, 28, 44, WHITE, INK)
    p.line(7, 9, 24, 9, INK, 2.5)  # a heading
    for y in range(15, 42, 5):
        p.line(7, y, 24 if y % 2 else 20, y, GREY, 1.2)
    p.rect(20, 20, 45, 40, (200, 230, 250, 255), INK)
    p.circle(39, 26, 3, fill=ORANGE)
    p.polygon([(21, 39), (28, 28), (33, 34), (37, 30), (44, 39)], fill=GREEN)
    return p


def constraint():
    """A square-root sign over a fraction bar, with a red lock: the
    calculations and constraints of the figure."""
    p = Picture(48, 48)
    p.line(4, 26, 9, 23, INK, 2)
    p.line(9, 23, 15, 38, INK, 2)
    p.line(15, 38, 22, 8, INK, 2)
    p.line(22, 8, 44, 8, INK, 2)
    p.line(26, 22, 40, 22, INK, 2)  # fraction bar
    p.circle(33, 15, 2.5, fill=BLUE)  # numerator and denominator as dots
    p.circle(33, 29, 2.5, fill=BLUE)
    p.circle(37, 36, 4, edge=RED, width=2)  # the lock
    p.rect(31, 37, 43, 46, (230, 90, 70, 255), INK)
    p.circle(37, 41, 1.2, fill=INK)
    return p


def grid():
    """A square grid with major lines, axes with arrows and a page corner."""
    p = Picture(48, 48)
    p.rect(2, 2, 45, 45, WHITE, GREY)
    for v in range(6, 45, 4):
        p.line(v, 3, v, 44, PALE)
        p.line(3, v, 44, v, PALE)
    for v in (10, 26, 42):
        p.line(v, 3, v, 44, HIGHLIGHT)
        p.line(3, v, 44, v, HIGHLIGHT)
    p.arrow(18, 42, 18, 5, INK, 2, 4)
    p.arrow(4, 30, 44, 30, INK, 2, 4)
    for t in (10, 26, 34, 42):
        p.line(t, 28, t, 32, INK)
    return p


def graph_and_table():
    """A plot of a wave above a small table."""
    p = Picture(48, 48)
    p.rect(2, 2, 45, 25, WHITE, INK)
    p.line(5, 14, 43, 14, GREY)
    p.line(8, 4, 8, 23, GREY)
    pts = [(6 + i, 14 - 8 * math.sin((i / 36.0) * 2 * math.pi)) for i in range(0, 37)]
    for a, b in zip(pts, pts[1:]):
        p.line(a[0], a[1], b[0], b[1], RED, 1.8)
    p.rect(2, 29, 45, 45, WHITE, INK)
    p.rect(3, 30, 44, 33, PALE)
    for y in (34, 39):
        p.line(2, y, 45, y, INK)
    for x in (16, 31):
        p.line(x, 29, x, 45, INK)
    return p


def main():
    root = os.path.join(HERE, "..", "res")
    for name, draw in (("DB48_selection.png", selection), ("DB48_geometry.png", geometry),
                       ("DB48_properties.png", properties), ("DB48_constraint.png", constraint),
                       ("DB48_grid.png", grid), ("DB48_graph_and_table.png", graph_and_table)):
        draw().save(os.path.join(root, name))


if __name__ == "__main__":
    main()
