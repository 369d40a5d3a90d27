#!/usr/bin/env python3
"""Writes a figure gallery (the SQLite file the program reads) for development,
tests and benchmarks. The program itself never creates a gallery.

  make-gallery.py OUTPUT [--contents CONTENTS.json] [--generate FIGURES CATEGORIES]
                  [--thumbnail-bytes N] [--user-version N] [--drop-column TABLE.COLUMN]
                  [--force | --if-missing]

Without --contents or --generate the gallery is empty. The contents are JSON:
  {"categories": ["/Polygons", "/Polygons/Regular"],
   "figures": [{"name": "Square", "path": "/Polygons/", "header": "", "footer": "",
                "hash": "ab12", "user": 0, "picture": [64, 48], "xml": "<figure/>",
                "name_hex": "...", "thumbnail_hex": "..."}]}
Category paths are whole paths; missing parents are made first. A figure's
"picture" makes its full, half and quarter size PNG pictures; "name_hex" and
"thumbnail_hex" store those raw bytes instead (for damaged entries); a "name"
of null stores NULL. "files": STEM takes the figure's clipboard form and its
pictures from STEM.xml, STEM.png, STEM-small.png and STEM-thumbnail.png beside
the contents file (res/gallery holds the program's example figures so).
"""
import argparse
import json
import os
import random
import sqlite3
import struct
import sys
import zlib

USER_VERSION = 1

COLUMNS = {
    "categories": [("id", "INTEGER PRIMARY KEY"), ("name", "TEXT"), ("parentId", "INTEGER"),
                   ("fullPath", "TEXT")],
    "figures": [("id", "INTEGER PRIMARY KEY"), ("name", "TEXT"), ("header", "TEXT"), ("footer", "TEXT"),
                ("categoryId", "INTEGER"), ("imageData", "BLOB"), ("smallImageData", "BLOB"),
                ("thumbnailImageData", "BLOB"), ("figureData", "BLOB"), ("lastUpdated", "TEXT"),
                ("clipboardData", "BLOB"), ("hashCode", "TEXT"), ("fullPath", "TEXT"),
                ("userCreated", "INTEGER")],
}

WORDS = ["square", "grid", "circle", "triangle", "hexagon", "tangent", "ellipse", "locus", "angle",
         "bisector", "parabola", "rhombus", "kite", "chord", "radius", "polygon"]


def png(width, height, seed=0, noise=False):
    """An RGB PNG of the given size: a gradient, or noise that hardly compresses."""
    rng = random.Random(seed)
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            if noise:
                rows += bytes(rng.getrandbits(8) for _ in range(3))
            else:
                rows += bytes(((x * 255) // max(1, width - 1), (y * 255) // max(1, height - 1), seed % 256))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


class Gallery:
    def __init__(self, path, user_version, dropped):
        self.db = sqlite3.connect(path)
        # A file made in one go needs no journal and no waiting for the disk.
        self.db.execute("PRAGMA journal_mode = OFF")
        self.db.execute("PRAGMA synchronous = OFF")
        for table, columns in COLUMNS.items():
            kept = [f"{name} {kind}" for name, kind in columns if f"{table}.{name}" not in dropped]
            self.db.execute(f"CREATE TABLE {table} ({', '.join(kept)})")
        self.db.execute("CREATE INDEX categoriesByParent ON categories (parentId)")
        if "figures.categoryId" not in dropped:
            self.db.execute("CREATE INDEX figuresByCategory ON figures (categoryId)")
        self.db.execute(f"PRAGMA user_version = {int(user_version)}")
        self.ids = {"/": 0}
        self.folder = "."

    def category(self, path):
        """The id of the category with this whole path ("/A/B"), made when missing."""
        path = path.rstrip("/")
        if path == "":
            return 0
        if path in self.ids:
            return self.ids[path]
        folder, name = path.rsplit("/", 1)
        parent = self.category(folder)
        cursor = self.db.execute("INSERT INTO categories (name, parentId, fullPath) VALUES (?, ?, ?)",
                                 (name, parent, folder + "/"))
        self.ids[path] = cursor.lastrowid
        return cursor.lastrowid

    def figure(self, entry, seed=0):
        path = entry.get("path", "/")
        category = self.category(path)
        name = bytes.fromhex(entry["name_hex"]) if "name_hex" in entry else entry.get("name", "")
        image = small = thumbnail = None
        if "picture" in entry:
            w, h = entry["picture"]
            image, small = png(w, h, seed), png(max(1, w // 2), max(1, h // 2), seed)
            thumbnail = png(max(1, w // 4), max(1, h // 4), seed)
        if "thumbnail_hex" in entry:
            thumbnail = bytes.fromhex(entry["thumbnail_hex"])
        if "thumbnail_png" in entry:
            thumbnail = entry["thumbnail_png"]
        xml = entry.get("xml")
        if "files" in entry:
            stem = os.path.join(self.folder, entry["files"])
            with open(stem + ".xml", "rb") as f:
                xml = f.read()
            with open(stem + ".png", "rb") as f:
                image = f.read()
            with open(stem + "-small.png", "rb") as f:
                small = f.read()
            with open(stem + "-thumbnail.png", "rb") as f:
                thumbnail = f.read()
        cursor = self.db.execute(
            "INSERT INTO figures (name, header, footer, categoryId, imageData, smallImageData, "
            "thumbnailImageData, clipboardData, hashCode, fullPath, userCreated) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            (name, entry.get("header", ""), entry.get("footer", ""), category, image, small, thumbnail,
             xml.encode("utf-8") if isinstance(xml, str) else xml, entry.get("hash", ""),
             path if path.endswith("/") else path + "/", int(entry.get("user", 0))))
        return cursor.lastrowid


def generate(gallery, figures, categories, thumbnail_bytes):
    rng = random.Random(1)
    paths = []
    roots = max(1, min(categories, 20))
    for i in range(categories):
        if i < roots:
            path = f"/Category {i}"
        else:
            path = f"{paths[rng.randrange(len(paths))]}/Category {i}"
        paths.append(path)
        gallery.category(path)
    side = 1
    while png(side + 1, side + 1, 0, True).__len__() <= thumbnail_bytes:
        side += 1
    thumbs = [png(side, side, s, True) for s in range(16)]
    for i in range(figures):
        words = rng.sample(WORDS, 2)
        gallery.figure({"name": f"{words[0].title()} {i}", "header": f"A {words[1]} figure",
                        "footer": "generated", "path": paths[rng.randrange(len(paths))] + "/",
                        "hash": f"{i:08x}", "user": i % 3 == 0, "thumbnail_png": thumbs[i % 16],
                        "xml": f"<figure n='{i}'/>"})


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("output")
    parser.add_argument("--contents")
    parser.add_argument("--generate", nargs=2, type=int, metavar=("FIGURES", "CATEGORIES"))
    parser.add_argument("--thumbnail-bytes", type=int, default=2048)
    parser.add_argument("--user-version", type=int, default=USER_VERSION)
    parser.add_argument("--drop-column", action="append", default=[])
    parser.add_argument("--force", action="store_true")
    parser.add_argument("--if-missing", action="store_true", help="leave an existing file alone and succeed")
    args = parser.parse_args()
    if os.path.exists(args.output):
        if args.if_missing:
            return
        if not args.force:
            sys.exit(f"{args.output} exists (use --force to replace it)")
        os.remove(args.output)
    gallery = Gallery(args.output, args.user_version, set(args.drop_column))
    if args.contents:
        gallery.folder = os.path.dirname(os.path.abspath(args.contents))
        with open(args.contents, encoding="utf-8") as f:
            contents = json.load(f)
        for path in contents.get("categories", []):
            gallery.category(path)
        for seed, figure in enumerate(contents.get("figures", [])):
            gallery.figure(figure, seed)
    if args.generate:
        generate(gallery, args.generate[0], args.generate[1], args.thumbnail_bytes)
    gallery.db.commit()
    gallery.db.close()


if __name__ == "__main__":
    main()
