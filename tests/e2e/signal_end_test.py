#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The shop ended from outside right after a quick add: the real host program, engine and app,
driven over AT-SPI, on an X display of the test's own.

    dbus-run-session -- signal_end_test.py SOURCE_DIR APP_PROGRAM CASE

CASE is SIGTERM, SIGINT, SIGHUP or display-lost (the X server ends). Presses a tile's "+ Cart"
and at once ends the app that way. The app must end as when its window is closed: exit code 0
and the added unit in the preferences file. Exits non-zero with the reason on a failure.
"""
import os
import signal
import subprocess
import sys

from atspi_shop import (Failure, action_index, catalogue, do_action, name, run_as_test,
                        running_shop_process, shown, stored, wait_for)

# How each case ends the app: a signal to its process, or its X server ending.
CASES = {
    "SIGTERM": lambda app, xvfb: app.send_signal(signal.SIGTERM),
    "SIGINT": lambda app, xvfb: app.send_signal(signal.SIGINT),
    "SIGHUP": lambda app, xvfb: app.send_signal(signal.SIGHUP),
    "display-lost": lambda app, xvfb: xvfb.terminate(),
}
USAGE = "usage: signal_end_test.py SOURCE_DIR APP_PROGRAM " + "|".join(CASES)


def own_display():
    """Starts an X server of the case's own; returns it and its display name once it is ready."""
    ready, ready_writer = os.pipe()
    # -noreset: a server that resets when its last client leaves refuses one that connects
    # meanwhile (the app after the accessibility bus's launcher).
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(ready_writer), "-nolisten", "tcp",
                             "-noreset", "-screen", "0", "1920x1080x24", "-dpi", "96"],
                            pass_fds=(ready_writer,))
    os.close(ready_writer)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(ready, 16)
        if not chunk:
            raise Failure("Xvfb did not start")
        number += chunk
    os.close(ready)
    return xvfb, ":" + number.decode().strip()


def run_case(source, program, work, label, end):
    xvfb, display = own_display()
    os.environ["DISPLAY"] = display
    os.environ.pop("XAUTHORITY", None)
    slugs = {product["slug"] for product in catalogue(source)[0]}
    try:
        with running_shop_process(source, program, work) as (frame, data, app):
            add = wait_for('a "+ Cart" button',
                           lambda: next((node for node in shown(frame)
                                         if name(node) == "+ Cart"
                                         and action_index(node, "Press") is not None), None))
            do_action(add)
            end(app, xvfb)
            try:
                status = app.wait(timeout=60)
            except subprocess.TimeoutExpired:
                raise Failure(f"{label}: the app did not end") from None
            cart = stored(data).get("tk-cart") or {}
            faults = []
            if status != 0:
                faults.append(f"the app ended with {status}, not 0 as for a close")
            if len(cart) != 1 or sum(cart.values()) != 1 or not set(cart) <= slugs:
                faults.append(f"the stored cart is {cart}, not the one unit added")
            if faults:
                raise Failure(f"{label}: " + "; ".join(faults))
            print(f"{label}: exit code 0, the cart {cart} on disk")
    finally:
        xvfb.terminate()
        xvfb.wait(timeout=30)


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[3] not in CASES:
        sys.exit(USAGE)
    label = sys.argv.pop()
    run_as_test(lambda source, program, work: run_case(source, program, work, label, CASES[label]),
                USAGE)
