#!/usr/bin/env python3
"""Draws the icons an exported web page of results copies beside itself
(res/html/): one tile with a short mark per output form, and a small picture
for the picture column. Uses the drawing helpers of draw-pictures.py; needs
only the Python standard library."""
import importlib
import sys
import os

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
pictures = importlib.import_module("draw-pictures")
Picture = pictures.Picture

OUT = os.path.join(HERE, "..", "res", "html")
WHITE = (255, 255, 255, 255)

# A 3 by 5 font of the letters the marks use.
GLYPHS = {
    "A": ["010", "101", "111", "101", "101"],
    "D": ["110", "101", "101", "101", "110"],
    "E": ["111", "100", "110", "100", "111"],
    "I": ["111", "010", "010", "010", "111"],
    "L": ["100", "100", "100", "100", "111"],
    "M": ["101", "111", "111", "101", "101"],
    "P": ["110", "101", "110", "100", "100"],
    "T": ["111", "010", "010", "010", "010"],
    "U": ["101", "101", "101", "101", "111"],
    "X": ["101", "101", "010", "101", "101"],
}

FORMS = [
    ("mathML.png", "ML", (200, 90, 30, 255)),
    ("maple.png", "MP", (190, 40, 40, 255)),
    ("mathematica.png", "MA", (170, 20, 60, 255)),
    ("derive.png", "DE", (40, 110, 170, 255)),
    ("mupad.png", "MU", (60, 140, 60, 255)),
    ("nspire.png", "TI", (50, 60, 140, 255)),
    ("maxima.png", "MX", (120, 70, 160, 255)),
    ("text.png", "TX", (90, 90, 90, 255)),
]


def tile(mark, colour):
    p = Picture(32, 32)
    p.rect(1, 1, 30, 30, fill=colour, edge=(40, 40, 40, 255))
    scale = 3
    width = len(mark) * 3 * scale + (len(mark) - 1) * scale
    x0 = (32 - width) // 2
    y0 = (32 - 5 * scale) // 2
    for n, letter in enumerate(mark):
        rows = GLYPHS[letter]
        for r, row in enumerate(rows):
            for c, bit in enumerate(row):
                if bit == "1":
                    x = x0 + n * 4 * scale + c * scale
                    y = y0 + r * scale
                    p.rect(x, y, x + scale - 1, y + scale - 1, fill=WHITE)
    return p


def image_icon():
    p = Picture(32, 32)
    p.rect(1, 4, 30, 27, fill=(235, 240, 250, 255), edge=(40, 40, 40, 255))
    p.polygon([(3, 25), (12, 12), (19, 21), (23, 16), (29, 25)], fill=(60, 130, 70, 255))
    p.circle(23, 10, 3, fill=(230, 180, 40, 255))
    return p


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, mark, colour in FORMS:
        tile(mark, colour).save(os.path.join(OUT, name))
    image_icon().save(os.path.join(OUT, "image.png"))


if __name__ == "__main__":
    main()
