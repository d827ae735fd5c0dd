#!/usr/bin/env python3
"""Serves the web site on 127.0.0.1 and prints its address, with the headers a
static host should send: gzip for the files that shrink (the page, scripts, the
game's code, manifests), a validator on every file and "Cache-Control:
no-cache", so a browser asks again, gets "304 Not Modified" while nothing
changed, and never mixes files of two builds.

usage: serve.py SITE_DIR [PORT]    (PORT 0, or none: 8018, else the first free one after it)"""
import email.utils
import functools
import gzip
import hashlib
import http.server
import os
import sys
import urllib.parse

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".json": "application/json", ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml",
         ".png": "image/png", ".ogg": "audio/ogg", ".data": "application/octet-stream"}
# What gzip shrinks; the data is gzip already and pictures and sound are packed.
COMPRESSED = {".html", ".js", ".wasm", ".json", ".webmanifest", ".svg"}


class SiteHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    gzipped = {}  # (path, validator): the gzip bytes, made once per file version

    def __init__(self, *args, site, **kwargs):
        self.site = site
        super().__init__(*args, **kwargs)

    def log_message(self, *args):
        pass

    def do_HEAD(self):
        self.answer(with_body=False)

    def do_GET(self):
        self.answer(with_body=True)

    def answer(self, with_body):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith("/"):
            path += "index.html"
        full = os.path.realpath(os.path.join(self.site, path.lstrip("/")))
        if not full.startswith(os.path.realpath(self.site) + os.sep) or not os.path.isfile(full):
            self.send_error(404)
            return
        stat = os.stat(full)
        tag = '"%s"' % hashlib.sha1(f"{stat.st_size}-{stat.st_mtime_ns}".encode()).hexdigest()[:16]
        extension = os.path.splitext(full)[1]
        encode = extension in COMPRESSED and "gzip" in self.headers.get("Accept-Encoding", "")
        if encode:
            tag = tag[:-1] + '-gzip"'
        if self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.send_common_headers(tag, encode)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if encode:
            body = self.gzipped.get((full, tag))
            if body is None:
                with open(full, "rb") as f:
                    body = self.gzipped[(full, tag)] = gzip.compress(f.read(), compresslevel=9, mtime=0)
        else:
            with open(full, "rb") as f:
                body = f.read()
        self.send_response(200)
        self.send_common_headers(tag, encode)
        self.send_header("Content-Type", TYPES.get(extension, "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def send_common_headers(self, tag, encoded):
        self.send_header("ETag", tag)
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        if encoded:
            self.send_header("Content-Encoding", "gzip")


class SiteServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that closes a connection it no longer needs is no error.
        if not isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            super().handle_error(request, client_address)


def open_server(site, port):
    handler = functools.partial(SiteHandler, site=site)
    for candidate in ([port] if port else range(8018, 8118)):
        try:
            return SiteServer(("127.0.0.1", candidate), handler)
        except OSError:
            if port:
                raise
    sys.exit("serve.py: no free port from 8018 to 8117")


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    server = open_server(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 0)
    print(f"Eggwalk is at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
