#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The start as a blind customer hears it when the catalogue server takes the connection and
never answers: Orca (default settings) says "Loading", then the error screen's "Try again"
with the focus on it; Space on it loads again, and "Loading" is heard again.

    dbus-run-session -- tests/support/xvfb-run-free screen_reader_orca_start_test.py \\
        SOURCE_DIR APP_PROGRAM
"""
import contextlib
import os
import socket
import subprocess
import threading

from atspi_shop import Failure, app_of, run_as_test, wait_for
from orca_session import orca
from screen_reader_orca_test import Customer

# Longer than the app's limit for a catalogue request, which ends each load with the error.
LOAD_LIMIT_S = 40


@contextlib.contextmanager
def silent_server():
    """A port on loopback that takes every connection and never answers; yields the port."""
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen()
    taken = []

    def take():
        while True:
            try:
                taken.append(listener.accept()[0])
            except OSError:
                return

    threading.Thread(target=take, daemon=True).start()
    try:
        yield listener.getsockname()[1]
    finally:
        listener.close()
        for connection in taken:
            connection.close()


def run(_source, program, work):
    env = dict(os.environ,
               XDG_DATA_HOME=os.path.join(work, "data"),
               XDG_RUNTIME_DIR=os.path.join(work, "runtime"),
               QT_QPA_PLATFORM="xcb",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    os.makedirs(os.path.join(work, "orca"))
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env)
    app = None
    try:
        with silent_server() as port, orca(env, os.path.join(work, "orca")) as speech:
            customer = Customer(env, speech, None)
            speech.mark()
            app = subprocess.Popen([program], env=dict(
                env, TOVOKESTA_CATALOG_URL=f"https://127.0.0.1:{port}/tovokesta"))
            wait_for("the app on the accessibility bus", lambda: app_of(app.pid))
            print(f"the app starts: {speech.wait_for('the app starts', ['Loading'], 15)!r}")
            heard = speech.wait_for("the error screen", ["Try again"], LOAD_LIMIT_S)
            print(f"the error screen: {heard!r}")
            customer.step("Space on Try again", ["space"], ["Loading"])
            speech.mark()
            heard = speech.wait_for("the error screen again", ["Try again"], LOAD_LIMIT_S)
            print(f"the error screen again: {heard!r}")
    finally:
        if app and app.poll() is not None:
            print(f"the app ended by itself with exit status {app.returncode}")
        if app:
            app.terminate()
            app.wait(timeout=30)
        bus.terminate()
        bus.wait(timeout=30)
    if app.returncode != 0:
        raise Failure(f"the app ended with exit status {app.returncode}, not 0 as for a close")


if __name__ == "__main__":
    run_as_test(run, __doc__)
