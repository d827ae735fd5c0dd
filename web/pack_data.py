#!/usr/bin/env python3
"""Packs the game's data folder for the web page: eggwalk.data, one gzip stream
of every file in turn, and eggwalk-data.json, the manifest of paths and sizes the
page uses to put each file back, byte for byte, into the game's file system.

usage: pack_data.py DATA_DIR SITE_DIR"""
import gzip
import json
import os
import sys


def data_files(top):
    for folder, subfolders, names in os.walk(top):
        subfolders.sort()
        for name in sorted(names):
            path = os.path.join(folder, name)
            yield os.path.relpath(path, top).replace(os.sep, "/"), path


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    top, site = sys.argv[1], sys.argv[2]
    files = []
    packed = os.path.join(site, "eggwalk.data")
    # mtime 0: the same data gives the same bytes, so a rebuild changes nothing.
    with open(packed + ".tmp", "wb") as raw, gzip.GzipFile(fileobj=raw, mode="wb", compresslevel=9, mtime=0) as out:
        for name, path in data_files(top):
            with open(path, "rb") as f:
                content = f.read()
            out.write(content)
            files.append([name, len(content)])
    os.replace(packed + ".tmp", packed)
    with open(os.path.join(site, "eggwalk-data.json"), "w") as f:
        json.dump({"bytes": os.path.getsize(packed), "files": files}, f, separators=(",", ":"))


if __name__ == "__main__":
    main()
