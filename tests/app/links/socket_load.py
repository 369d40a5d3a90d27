#!/usr/bin/env python3
"""Load on the algebra-system link: starts the built program with -port,
loads a figure of 20 variables, then 8 client processes send "Get Inputs"
for 10 s. Prints requests per second, the 99th percentile and failures;
exits 1 below 1,000 requests per second, at a 99th percentile of 20 ms or
more, or on any failure.

    socket_load.py CORVANE [--clients 8] [--seconds 10]
"""
import argparse
import multiprocessing
import os
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import socket_client  # noqa: E402
from socket_session import free_port, wait_for_port  # noqa: E402

NAMES = ["v%02d" % i for i in range(20)]
EXPECTED = ("[" + ",".join(NAMES) + "]").encode()


def figure():
    """Each variable is the length of a constraint of its own; the figure
    keeps only the variables something uses."""
    items = []
    for i, name in enumerate(NAMES):
        a, b, c = 3 * i + 1, 3 * i + 2, 3 * i + 3
        items.append('<point id="%d" x="0" y="%d"/><point id="%d" x="%d" y="%d"/>' % (a, 3 * i, b, i + 1, 3 * i))
        items.append('<distance_constraint id="%d"><parent id="%d"/><parent id="%d"/><symscalar name="value">'
                     '<![CDATA[<math><ci>%s</ci></math>]]></symscalar></distance_constraint>' % (c, a, b, name))
    variables = "".join('<variable name="%s" value="%d"/>' % (n, i + 1) for i, n in enumerate(NAMES))
    return "<vn><document>%s<variables>%s</variables></document></vn>" % ("".join(items), variables)


def client(port, seconds, queue):
    request = socket_client.command_bytes("Maple", "Get Inputs")
    times = []
    failures = 0
    samples = []
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        start = time.monotonic()
        try:
            reply = socket_client.send(port, request, timeout=5.0)
        except OSError as error:
            reply = repr(error).encode()
        times.append(time.monotonic() - start)
        if reply != EXPECTED:
            failures += 1
            if len(samples) < 3:
                samples.append(reply[:80])
    queue.put((times, failures, samples))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--clients", type=int, default=8)
    parser.add_argument("--seconds", type=float, default=10.0)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as home:
        port = free_port()
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"), GDK_GL="disable")
        process = subprocess.Popen(["xvfb-run", "-a", os.path.abspath(args.program), "-s", "-port", str(port)], env=env,
                                   cwd=home, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   start_new_session=True)
        try:
            if not wait_for_port(port, process):
                print("the program did not listen")
                return 1
            assert socket_client.request(port, "Maple", "New File") == b"New file created."
            assert socket_client.request(port, "Maple", "Load XML", payload=figure()) == b"XML accepted."
            assert socket_client.request(port, "Maple", "Get Inputs") == EXPECTED
            queue = multiprocessing.Queue()
            workers = [multiprocessing.Process(target=client, args=(port, args.seconds, queue))
                       for _ in range(args.clients)]
            for w in workers:
                w.start()
            results = [queue.get() for _ in workers]
            for w in workers:
                w.join()
        finally:
            os.killpg(process.pid, signal.SIGTERM)
            try:
                process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
    times = sorted(t for r in results for t in r[0])
    failures = sum(r[1] for r in results)
    for sample in sorted({s for r in results for s in r[2]})[:5]:
        print("failed reply:", sample)
    rate = len(times) / args.seconds
    p99 = times[int(0.99 * (len(times) - 1))] * 1000 if times else float("inf")
    print("requests: %d, per second: %.0f, 99th percentile: %.2f ms, failed: %d"
          % (len(times), rate, p99, failures))
    return 0 if rate >= 1000 and p99 < 20 and failures == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
