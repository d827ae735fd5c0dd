#!/usr/bin/env python3
"""Packs the game's data folder for the web page.

eggwalk.data is one gzip stream of every file the game needs before its first
level: pictures, levels, effects and the menu music. The level tracks, already
compressed, are copied as they are into music/, to follow in the background in
level order. eggwalk-data.json lists both: the paths and sizes the page uses
to put each file back, byte for byte, into the game's file system.

usage: pack_data.py DATA_DIR SITE_DIR"""
import gzip
import json
import os
import re
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The level table: one line per level, its level file and its music, in order.
LEVEL_TABLE = os.path.join(HERE, "..", "src", "level", "progression.cpp")


def data_files(top):
    for folder, subfolders, names in os.walk(top):
        subfolders.sort()
        for name in sorted(names):
            path = os.path.join(folder, name)
            yield os.path.relpath(path, top).replace(os.sep, "/"), path


def level_tracks():
    """The level tracks in level order, as data paths ("sounds/home.ogg")."""
    rows = re.findall(r'\{"\./levels/level\d+\.dat", "\./(sounds/[^"]+)"\}', open(LEVEL_TABLE).read())
    if len(rows) != 20:
        sys.exit(f"pack_data.py: found {len(rows)} levels in {LEVEL_TABLE}, not 20")
    return rows


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    top, site = sys.argv[1], sys.argv[2]
    tracks = level_tracks()
    files, music = [], []
    packed = os.path.join(site, "eggwalk.data")
    os.makedirs(os.path.join(site, "music"), exist_ok=True)
    # mtime 0: the same data gives the same bytes, so a rebuild changes nothing.
    with open(packed + ".tmp", "wb") as raw, gzip.GzipFile(fileobj=raw, mode="wb", compresslevel=9, mtime=0) as out:
        for name, path in data_files(top):
            if name in tracks:
                continue
            with open(path, "rb") as f:
                content = f.read()
            out.write(content)
            files.append([name, len(content)])
    os.replace(packed + ".tmp", packed)
    for name in tracks:
        target = os.path.join(site, "music", os.path.basename(name))
        shutil.copyfile(os.path.join(top, name), target)
        music.append([name, os.path.getsize(target)])
    with open(os.path.join(site, "eggwalk-data.json"), "w") as f:
        json.dump({"bytes": os.path.getsize(packed), "files": files, "music": music}, f, separators=(",", ":"))


if __name__ == "__main__":
    main()
