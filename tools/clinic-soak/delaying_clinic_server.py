#!/usr/bin/env python3
"""A clinic server on 127.0.0.1 that holds every answer for a while.

Usage: delaying_clinic_server.py PORT DELAY_SECONDS [--fast-me] [--log FILE]
Answers /me as linked and every upload with 201, each after DELAY_SECONDS (with --fast-me the
link check is answered at once, so each upload waits in turn). Each request is logged as one
line "time method path" when it arrives. Ends by itself after an hour.
"""
import argparse
import http.server
import json
import threading
import time

NAMESPACE = "/wp-json/ov-mirelo/v1"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("port", type=int)
    parser.add_argument("delay", type=float)
    parser.add_argument("--fast-me", action="store_true")
    parser.add_argument("--log", default="/dev/stdout")
    options = parser.parse_args()
    log_lock = threading.Lock()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def answer(self):
            length = int(self.headers.get("Content-Length") or 0)
            if length:
                self.rfile.read(length)
            with log_lock, open(options.log, "a") as log:
                log.write(f"{time.time():.1f} {self.command} {self.path}\n")
            if not (options.fast_me and self.path == NAMESPACE + "/me"):
                time.sleep(options.delay)
            if self.path == NAMESPACE + "/me":
                status, body = 200, {"linked": True, "patient_id": 41}
            else:
                status, body = 201, {}
            data = json.dumps(body).encode()
            try:
                self.send_response(status)
                self.send_header("Content-Type", "application/json; charset=UTF-8")
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)
            except OSError:
                pass  # the app gave up on this request long ago

        do_GET = answer
        do_POST = answer

    server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), Handler)
    server.daemon_threads = True
    threading.Timer(3600, server.shutdown).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
