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

from atspi_shop import app_environment, app_of, expect_closed, run_as_test, stop_app, wait_for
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
    env = app_environment(work)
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
        stop_app(app)
        bus.terminate()
        bus.wait(timeout=30)
    expect_closed(app)


if __name__ == "__main__":
    run_as_test(run, __doc__)
