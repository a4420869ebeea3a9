"""The tests' web server: serves a site folder as the README tells a host
to, in the test's own process, with faults a test sets while it runs.

    server = SiteServer(site_folder)
    server.start()                     # listening once it returns
    server.fault("/korvello.wasm", "cut", size=1000)
    ...
    server.fetches("/korvello.wasm")   # how often it was asked for
    server.close()

What a host does: a file's precompressed sibling where the request's
Accept-Encoding allows (X.br, then X.gz, else X itself), the Content-Type
by extension, the headers of the site's own `_headers` file (Netlify's and
Cloudflare Pages' syntax: a path pattern, `*` any characters, then indented
`Name: value` lines; every matching block applies), `/` and any folder
served as its index.html, 404 for what is not there; an ETag on every file,
and "304 Not Modified" for a request that names it; HTTP/1.1 with
keep-alive, GET and HEAD, a Content-Length on every answer with a body.

What a test adds: a log of requests, faults by path pattern (missing, cut,
stall, replace), offline, and scripts injected as the first element of
every HTML page's <head>, served from the test's own folder under
INJECTED, so that they pass a Content-Security-Policy of script-src 'self'.
"""

import collections
import hashlib
import http.server
import os
import posixpath
import re
import socket
import sys
import threading
import urllib.parse

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
         ".wasm": "application/wasm", ".webp": "image/webp", ".png": "image/png", ".woff2": "font/woff2",
         ".webmanifest": "application/manifest+json", ".json": "application/json",
         ".txt": "text/plain; charset=utf-8", ".bmp": "image/bmp", ".ico": "image/x-icon"}
# Preferred first: brotli is the smaller.
SIBLINGS = (("br", ".br"), ("gzip", ".gz"))
# Where the injected scripts are served; no site file lives there.
INJECTED = "/_test/"
FAULTS = ("missing", "cut", "stall", "replace")

# One request as answered: its path, the status (None while a stalled
# answer is still being sent) and the bytes of the body sent.
Request = collections.namedtuple("Request", "path status sent")


def matches(pattern, path):
    """A `_headers` or fault pattern against a URL path: `*` stands for any
    characters, slashes included; nothing else is special."""
    return re.fullmatch(".*".join(map(re.escape, pattern.split("*"))), path) is not None


def read_headers_file(path):
    """The `_headers` file's blocks, each (pattern, [(name, value), ...]);
    comments (#) and blank lines are skipped."""
    blocks = []
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except FileNotFoundError:
        return blocks
    for line in lines:
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        if not line[0].isspace():
            blocks.append((line.strip(), []))
        elif blocks and ":" in line:
            name, value = line.split(":", 1)
            blocks[-1][1].append((name.strip(), value.strip()))
    return blocks


def accepted(header):
    """The content codings an Accept-Encoding header allows (q above 0)."""
    allowed = set()
    for item in (header or "").split(","):
        coding, *parameters = [part.strip() for part in item.split(";")]
        q = next((p[2:] for p in parameters if p.startswith("q=")), "1")
        try:
            if coding and float(q) > 0:
                allowed.add(coding.lower())
        except ValueError:
            pass
    return allowed


class SiteServer:
    def __init__(self, site):
        self.site = os.path.abspath(site)
        self.requests = []
        self.offline = False  # True: every connection closed unanswered
        self._faults = []  # (pattern, kind, size, body), the latest first
        self._scripts = []  # injected script files
        self._changed = threading.Condition()
        self._closing = False
        self._connections = set()
        self._httpd = None
        self.base = None

    # --- What a test sets and reads ----------------------------------------

    def fault(self, pattern, kind, size=0, body=b""):
        """From now on a request whose path matches answers with the fault:
        "missing" a 404; "cut" the first `size` bytes of the body under the
        full Content-Length, then the connection closed; "stall" `size`
        bytes, then nothing until the fault is cleared (the rest follows)
        or the server closes; "replace" `body` in place of the file. The
        latest fault set for a path wins."""
        if kind not in FAULTS:
            raise ValueError(f"no fault {kind!r}: one of {FAULTS}")
        with self._changed:
            self._faults.insert(0, (pattern, kind, size, body))

    def clear(self, pattern=None):
        """Clears the faults set with this pattern, or every fault; stalled
        answers go on."""
        with self._changed:
            self._faults = [f for f in self._faults if pattern is not None and f[0] != pattern]
            self._changed.notify_all()

    def inject(self, *scripts):
        """Every HTML page from now on starts its <head> with these script
        files (paths on this machine), in order; none clears it."""
        with self._changed:
            self._scripts = [os.path.abspath(s) for s in scripts]

    def fetches(self, path):
        """How often the path was asked for."""
        with self._changed:
            return sum(1 for r in self.requests if r.path == path)

    # --- Running -------------------------------------------------------------

    def start(self, port=0):
        """Listening on 127.0.0.1 once it returns; port 0 is any free one."""
        owner = self

        class Handler(RequestHandler):
            server_owner = owner

        self._httpd = Listener(("127.0.0.1", port), Handler, self)
        threading.Thread(target=self._httpd.serve_forever, name="site-server", daemon=True).start()
        self.base = f"http://127.0.0.1:{self._httpd.server_address[1]}/"

    def close(self):
        if not self._httpd:
            return
        with self._changed:
            self._closing = True
            self._changed.notify_all()
        self._httpd.shutdown()
        with self._changed:
            open_connections = list(self._connections)
        # Keep-alive connections wait for a next request; ending them ends
        # their threads.
        for connection in open_connections:
            try:
                connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
        self._httpd.server_close()
        self._httpd = None

    # --- Used by the request handler ----------------------------------------

    def _fault_for(self, path):
        with self._changed:
            return next((f for f in self._faults if matches(f[0], path)), None)

    def _log(self, path):
        with self._changed:
            self.requests.append(Request(path, None, 0))
            return len(self.requests) - 1

    def _logged(self, index, status, sent):
        with self._changed:
            self.requests[index] = Request(self.requests[index].path, status, sent)

    def _wait_while_stalled(self, fault):
        """Returns True once the fault is cleared, False when the server
        closes first."""
        with self._changed:
            self._changed.wait_for(lambda: self._closing or fault not in self._faults)
            return not self._closing


class Listener(http.server.ThreadingHTTPServer):
    daemon_threads = True
    block_on_close = False

    def __init__(self, address, handler, owner):
        self.owner = owner
        super().__init__(address, handler)

    def verify_request(self, request, client_address):
        # Offline: the connection is closed at once, nothing read or sent.
        return not self.owner.offline

    def process_request(self, request, client_address):
        with self.owner._changed:
            self.owner._connections.add(request)
        super().process_request(request, client_address)

    def handle_error(self, request, client_address):
        # A browser that drops a connection (a page closed mid-answer, a cut
        # file) is no fault of the server's.
        if not isinstance(sys.exc_info()[1], OSError):
            super().handle_error(request, client_address)

    def shutdown_request(self, request):
        with self.owner._changed:
            self.owner._connections.discard(request)
        super().shutdown_request(request)


class RequestHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_owner = None
    # The headers and the body go out in two writes; with Nagle's algorithm
    # a small body then waits for the browser's delayed ACK (40 ms on Linux)
    # on a kept-alive connection.
    disable_nagle_algorithm = True

    def log_message(self, *_):
        pass

    def do_HEAD(self):
        self.answer(head=True)

    def do_GET(self):
        self.answer(head=False)

    def answer(self, head):
        owner = self.server_owner
        if owner.offline:
            self.close_connection = True
            return
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        index = owner._log(path)
        fault = owner._fault_for(path)
        if fault and fault[1] == "replace":
            status, headers, body = 200, self.file_headers(path, {}), fault[3]
        else:
            status, headers, body = self.file(path)
        if fault and fault[1] == "missing" or status == 404:
            status, headers, body = 404, {"Content-Type": TYPES[".txt"]}, b"Not found\n"
        elif status == 200 and not fault:
            # A validator, as hosts send one: a browser asking again for a
            # file it has (Cache-Control: no-cache) gets "not modified".
            headers["ETag"] = '"' + hashlib.sha256(body).hexdigest()[:32] + '"'
            if self.headers.get("If-None-Match") == headers["ETag"]:
                status, body = 304, b""
        self.send_response(status)
        if status != 304:
            headers["Content-Length"] = str(len(body))
        for name, value in headers.items():
            self.send_header(name, value)
        self.end_headers()
        sent = 0 if head else self.send_body(body, fault)
        owner._logged(index, status, sent)

    def send_body(self, body, fault):
        """Sends the body as the fault has it; the bytes sent."""
        kind, size = (fault[1], fault[2]) if fault else (None, 0)
        if kind not in ("cut", "stall"):
            self.wfile.write(body)
            return len(body)
        self.wfile.write(body[:size])
        self.wfile.flush()
        if kind == "cut" or not self.server_owner._wait_while_stalled(fault):
            self.close_connection = True
            return min(size, len(body))
        self.wfile.write(body[size:])
        return len(body)

    def file(self, path):
        """(status, headers, body) for a path of the site."""
        owner = self.server_owner
        if path.startswith(INJECTED):
            scripts = {os.path.basename(s): s for s in owner._scripts}
            found = scripts.get(path[len(INJECTED):])
            return (200, self.file_headers(path, {}), read(found)) if found else (404, {}, b"")
        local = self.local(path)
        if local is None or not os.path.isfile(local):
            return 404, {}, b""
        name = local
        encoding = None
        html = path_type(local).startswith("text/html")
        allowed = accepted(self.headers.get("Accept-Encoding"))
        # A page that gets scripts injected is sent as it is, not
        # compressed: the scripts go into its text.
        if not (html and owner._scripts):
            for coding, suffix in SIBLINGS:
                if coding in allowed and os.path.isfile(local + suffix):
                    name, encoding = local + suffix, coding
                    break
        headers = {"Vary": "Accept-Encoding"}
        if encoding:
            headers["Content-Encoding"] = encoding
        body = read(name)
        if html and owner._scripts:
            body = injected(body, [INJECTED + os.path.basename(s) for s in owner._scripts])
        return 200, self.file_headers(path, headers, local), body

    def file_headers(self, path, headers, local=None):
        """The Content-Type by extension, then every matching block of the
        site's `_headers`; a header set by several blocks is joined with
        commas, as Cloudflare Pages does."""
        headers = dict(headers)
        headers["Content-Type"] = path_type(local or path)
        extra = {}
        for pattern, lines in read_headers_file(os.path.join(self.server_owner.site, "_headers")):
            if matches(pattern, path):
                for name, value in lines:
                    extra.setdefault(name, []).append(value)
        for name, values in extra.items():
            headers[name] = ", ".join(values)
        return headers

    def local(self, path):
        """The site file a URL path names (a folder's index.html), or None
        for a path outside the site or for the `_headers` file, which a
        host reads and does not serve."""
        normal = posixpath.normpath(path)
        if not path.startswith("/") or ".." in normal.split("/") or normal == "/_headers":
            return None
        if path.endswith("/"):
            normal = posixpath.join(normal, "index.html")
        return os.path.join(self.server_owner.site, normal.lstrip("/"))


def path_type(path):
    return TYPES.get(os.path.splitext(path)[1].lower(), "application/octet-stream")


def read(path):
    with open(path, "rb") as f:
        return f.read()


def injected(page, sources):
    """The page with a <script src> for each source as the first elements of
    its <head> (or of the page, where it writes no <head>)."""
    tags = "".join(f'<script src="{s}"></script>' for s in sources).encode()
    head = re.search(rb"<head\b[^>]*>", page, re.IGNORECASE)
    at = head.end() if head else 0
    return page[:at] + tags + page[at:]


# Serving a site by hand, as a host would: server.py SITE_FOLDER [PORT]
if __name__ == "__main__":
    served = SiteServer(sys.argv[1])
    served.start(int(sys.argv[2]) if len(sys.argv) > 2 else 8000)
    print(f"Serving {served.site} at {served.base}", flush=True)
    threading.Event().wait()
