#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Serves the page's folder (build-web/site) on 127.0.0.1 as a careful static host would: the content
# types the browser needs (application/wasm compiles while it loads, the web manifest's own type),
# caching that lets the service worker find a new build at once (the page and the worker asked again
# each time, the files of a build, named ?v=BUILD, kept for good), and gzip for whoever accepts it.
# Usage: tools/serve_site.py FOLDER PORT
import gzip
import http.server
import os
import sys
import threading
from urllib.parse import urlsplit

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
}
# Pictures are packed already.
COMPRESSED = {'.html', '.js', '.wasm', '.data', '.webmanifest'}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    packed = {}
    packed_lock = threading.Lock()

    def caching(self):
        query = urlsplit(self.path).query
        if 'v=' in query:
            return 'public, max-age=31536000, immutable'
        return 'no-cache'

    def end_headers(self):
        self.send_header('Cache-Control', self.caching())
        self.send_header('X-Content-Type-Options', 'nosniff')
        super().end_headers()

    def gzipped(self, path):
        """The file packed, made once for each version of it."""
        stat = os.stat(path)
        key = (path, stat.st_mtime_ns, stat.st_size)
        with self.packed_lock:
            if key not in self.packed:
                with open(path, 'rb') as file:
                    self.packed[key] = gzip.compress(file.read(), compresslevel=9, mtime=0)
            return self.packed[key]

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and urlsplit(self.path).path.endswith('/'):
            path = os.path.join(path, 'index.html')
        extension = os.path.splitext(path)[1]
        accepts = 'gzip' in self.headers.get('Accept-Encoding', '')
        if not (accepts and extension in COMPRESSED and os.path.isfile(path)):
            return super().send_head()
        try:
            body = self.gzipped(path)
        except OSError:
            return super().send_head()
        self.send_response(200)
        self.send_header('Content-Type', TYPES.get(extension, 'application/octet-stream'))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        return _Body(body)


class _Body:
    """What send_head answers: the caller copies it to the client and closes it."""

    def __init__(self, body):
        self.body = body
        self.done = False

    def read(self, size=-1):
        if self.done:
            return b''
        self.done = True
        return self.body

    def close(self):
        pass


def main():
    if len(sys.argv) != 3:
        print('usage: serve_site.py FOLDER PORT', file=sys.stderr)
        return 2
    folder, port = sys.argv[1], int(sys.argv[2])

    def handler(*args, **kwargs):
        return SiteHandler(*args, directory=folder, **kwargs)

    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
    print(f'Freecell is served at http://127.0.0.1:{port}/ (Ctrl+C stops it)', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
