#!/usr/bin/env python3
"""Starts the built program with -port under xvfb-run and a temporary HOME,
drives one figure through the link as an algebra system does, and checks
every reply byte for byte.

    socket_session.py CORVANE FIGURE_XML
"""
import os
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import socket_client  # noqa: E402


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for_port(port, process, limit=60.0):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        if process.poll() is not None:
            return False
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=1.0):
                return True
        except OSError:
            time.sleep(0.2)
    return False


def expect(port, failures, source, type_, attributes, expected):
    reply = socket_client.request(port, source, type_, attributes)
    if reply != expected:
        failures.append("%s %s: %r, expected %r" % (source, type_, reply, expected))


def main():
    program, figure = os.path.abspath(sys.argv[1]), sys.argv[2]
    with open(figure, encoding="utf-8") as f:
        figure_xml = f.read()
    failures = []
    with tempfile.TemporaryDirectory() as home:
        port = free_port()
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_RUNTIME_DIR=home, GDK_GL="disable")
        process = subprocess.Popen(["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", program, "-s",
                                    "-port", str(port)], env=env, cwd=home,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, start_new_session=True)
        try:
            if not wait_for_port(port, process):
                print("the program did not listen on port %d" % port)
                return 1
            link_folder = os.path.join(home, "Corvane", "Link")
            steps = [
                ("Maple", "New File", {}, "", b"New file created."),
                ("Maple", "Load XML", {}, figure_xml, b"XML accepted."),
                ("Maple", "Get Inputs", {}, "", b"[d]"),
                ("Maple", "Set Input", {"exprname": "d", "value": "4.5"}, "", b"Input updated"),
                ("Maple", "Get Input", {"exprname": "d"}, "", b"4.500000"),
                ("Maple", "Get Outputs", {}, "", b"[dist]"),
                ("Mathematica", "Get Outputs", {}, "", b"{dist}"),
                ("Maple", "Set Input", {"exprname": "d", "value": "0x10"}, "", b"Invalid Input Value."),
                ("Maple", "Get Input", {"exprname": "\u00fc"}, "", b"Input not found."),
                ("Maple", "Save File As", {"filename": "/elsewhere/session.cvn"}, "",
                 b"File saved Successfully"),
                ("Maple", "Get Image", {"filename": "session.jpg"}, "", b"Image succesfully created."),
                ("Maple", "Get Image", {"filename": "session.png"}, "",
                 b"Image could not be created. The name must be a file name ending in .jpg or .jpeg."),
            ]
            for source, type_, attributes, payload, expected in steps:
                reply = socket_client.request(port, source, type_, attributes, payload)
                if reply != expected:
                    failures.append("%s %s: %r, expected %r" % (source, type_, reply, expected))
            # MathML: the output's presentation with its content form, once
            # evaluated.
            reply = b""
            for _ in range(50):
                reply = socket_client.request(port, "MathML", "Get Output", {"exprname": "dist"})
                if reply != b"The result for this output is still calculating.":
                    break
                time.sleep(0.2)
            if not (reply.startswith(b"<math>") and b"<semantics>" in reply
                    and b"<annotation-xml encoding='MathML-Content'>" in reply):
                failures.append("MathML Get Output: %r" % reply[:200])
            # Maple's replies are UTF-8: "\u00fc" is its two bytes; Mathematica's
            # carry it as the one byte 0xFC.
            expect(port, failures, "Maple", "Save File As", {"filename": "f\u00fc.cvn"}, b"File saved Successfully")
            reply = socket_client.request(port, "Maple", "Get Files")
            if b"/f\xc3\xbc.cvn\"" not in reply:
                failures.append("Get Files: %r" % reply)
            reply = socket_client.request(port, "Mathematica", "Get Files")
            if b"/f\xfc.cvn\"" not in reply:
                failures.append("Mathematica Get Files: %r" % reply)
            # A request sent a byte at a time over 2 s beside another whose
            # bytes interleave with it: each gets its own reply.
            replies = {}

            def slow(name, data, pause):
                with socket.create_connection(("127.0.0.1", port), timeout=30) as c:
                    for i in range(len(data)):
                        c.sendall(data[i:i + 1])
                        time.sleep(pause)
                    replies[name] = socket_client.read_all(c)

            inputs = socket_client.command_bytes("Maple", "Get Input", {"exprname": "d"})
            outputs = socket_client.command_bytes("Mathematica", "Get Outputs")
            threads = [threading.Thread(target=slow, args=("inputs", inputs, 2.0 / len(inputs))),
                       threading.Thread(target=slow, args=("outputs", outputs, 1.0 / len(outputs)))]
            for t in threads:
                t.start()
            for t in threads:
                t.join()
            if replies.get("inputs") != b"4.500000" or replies.get("outputs") != b"{dist}":
                failures.append("slow clients: %r" % replies)
            expect(port, failures, "Maple", "Close File", {}, b"File closed Successfully")
            # Invalid UTF-8 inside an attribute; the server goes on serving.
            reply = socket_client.send(port, b'<command source="Maple" type="Get Input" exprname="\xff">'
                                             b'</command>')
            if reply != b"Invalid XML":
                failures.append("invalid UTF-8: %r" % reply)
            # The closed figure is no longer among the open ones.
            reply = socket_client.request(port, "Maple", "Get Files")
            if b"f\xc3\xbc.cvn" in reply:
                failures.append("after the close: %r" % reply)
            for name in ("session.cvn", "session.jpg"):
                if not os.path.isfile(os.path.join(link_folder, name)):
                    failures.append("%s was not written into the link folder" % name)
            with open(os.path.join(link_folder, "session.jpg"), "rb") as f:
                if f.read(2) != b"\xff\xd8":
                    failures.append("session.jpg is no JPEG")
        finally:
            os.killpg(process.pid, signal.SIGTERM)
            try:
                process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
