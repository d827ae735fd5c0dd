#!/usr/bin/env python3
"""Writes the site's service worker: web/sw.js with the build's content hash
(SHA-256 over every other file of the site, names and bytes) as its cache name,
and the list of files to keep offline from the start, which is every file but
the level tracks in music/ (those are cached as the page fetches them).

usage: stamp_site.py SITE_DIR"""
import hashlib
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def site_files(site):
    for folder, subfolders, names in os.walk(site):
        subfolders.sort()
        for name in sorted(names):
            path = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if path != "sw.js" and not path.endswith(".tmp"):
                yield path


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    site = sys.argv[1]
    files = list(site_files(site))
    digest = hashlib.sha256()
    for path in files:
        digest.update(path.encode() + b"\0")
        with open(os.path.join(site, path), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    kept = ["./"] + [p for p in files if not p.startswith("music/")]
    worker = open(os.path.join(HERE, "sw.js")).read()
    worker = worker.replace("@BUILD_HASH@", digest.hexdigest()[:16]).replace("@SITE_FILES@", json.dumps(kept))
    with open(os.path.join(site, "sw.js.tmp"), "w") as f:
        f.write(worker)
    os.replace(os.path.join(site, "sw.js.tmp"), os.path.join(site, "sw.js"))


if __name__ == "__main__":
    main()
