#!/usr/bin/env python3
"""trivok-server with few descriptors and a crowd: the open-file limit set to LIMIT, either before
the server starts (it caps its connections below the limit) or after (accepting runs out of
descriptors), then CONNECTIONS held open for a while. Prints the server's CPU while they are held,
how many were answered "busy", how soon a new /health is answered once they close, and the
server's log.

    server/bench/descriptors.py build/release/bin/trivok-server [--limit 256] [--connections 600]

Every connection goes to 127.0.0.1.
"""

import argparse
import os
import socket
import subprocess
import tempfile
import time


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def health(port):
    with socket.create_connection(("127.0.0.1", port), timeout=2) as s:
        s.sendall(b"GET /health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
        return s.recv(100).startswith(b"HTTP/1.1 200")


def run(server, limit, connections, hold, when):
    log = tempfile.TemporaryFile(mode="w+")
    nofile = f"--nofile={limit}:{limit}"
    command = ([server] if when == "after" else ["prlimit", nofile, server]) + [
        "--port", "0", "--rate", "0"]
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=log, text=True)
    port = int(process.stdout.readline().strip().rsplit(":", 1)[1])
    if when == "after":
        subprocess.run(["prlimit", "--pid", str(process.pid), nofile], check=True)
    held = []
    for _ in range(connections):
        s = socket.socket()
        s.connect(("127.0.0.1", port))
        held.append(s)
    used, started = cpu_seconds(process.pid), time.monotonic()
    time.sleep(hold)
    cpu = 100 * (cpu_seconds(process.pid) - used) / (time.monotonic() - started)
    busy = 0
    for s in held:
        s.setblocking(False)
        try:
            busy += b" 503 " in s.recv(200)
        except OSError:
            pass
        s.close()
    closed = time.monotonic()
    while True:
        try:
            if health(port):
                break
        except OSError:
            time.sleep(0.01)
    answered = 1000 * (time.monotonic() - closed)
    process.terminate()
    status = process.wait()
    log.seek(0)
    lines = log.read().splitlines()
    print(f"limit {limit} set {when} start, {connections} connections held {hold} s: "
          f"server CPU {cpu:.1f} % of a core, {busy} answered 503; /health answered "
          f"{answered:.0f} ms after they closed; exit status {status}; {len(lines)} log lines")
    for line in lines:
        print("    " + line)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("server")
    parser.add_argument("--limit", type=int, default=256)
    parser.add_argument("--connections", type=int, default=600)
    parser.add_argument("--hold", type=float, default=5)
    args = parser.parse_args()
    for when in ("before", "after"):
        run(args.server, args.limit, args.connections, args.hold, when)


if __name__ == "__main__":
    main()
