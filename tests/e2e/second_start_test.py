#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A second start on the data folder of a running shop: the real host program, engine and app,
twice, on an X display and a D-Bus session of the test's own.

    dbus-run-session -- xvfb-run -a second_start_test.py SOURCE_DIR APP_PROGRAM

The first copy makes a quick add and its window is then unmapped (put out of sight). The second
start must end by itself with exit code 0 within seconds, leave the preferences file as it was,
and have the first copy's window shown again, on top of the others; the first copy runs on.
Exits non-zero with the reason on a failure.
"""
import os
import re
import subprocess

from atspi_shop import (Failure, action_index, do_action, name, run_as_test,
                        running_shop_process, shown, stored, wait_for)

USAGE = "usage: second_start_test.py SOURCE_DIR APP_PROGRAM"
SECOND_START_LIMIT_S = 30


def top_level_windows():
    """The root window's children, bottom to top, as (id, title, map state)."""
    tree = subprocess.run(["xwininfo", "-root", "-children"], check=True, capture_output=True,
                          text=True).stdout
    windows = []
    for window_id, title in re.findall(r'^\s+(0x[0-9a-f]+) (?:"([^"]*)"|\(has no name\))', tree,
                                       re.MULTILINE):
        info = subprocess.run(["xwininfo", "-id", window_id], check=True, capture_output=True,
                              text=True).stdout
        state = re.search(r"Map State: (\w+)", info).group(1)
        windows.append((window_id, title, state))
    # xwininfo lists the children from the top of the stack down.
    return list(reversed(windows))


def shop_window():
    found = [w for w in top_level_windows() if w[1] == "TovoKesta"]
    if len(found) != 1:
        raise Failure(f"expected one top-level window \"TovoKesta\", found {found}")
    return found[0][0]


def run(source, program, work):
    with running_shop_process(source, program, work) as (frame, data, first):
        add = wait_for('a "+ Cart" button',
                       lambda: next((node for node in shown(frame) if name(node) == "+ Cart"
                                     and action_index(node, "Press") is not None), None))
        do_action(add)
        wait_for("the quick add on disk",
                 lambda: sum((stored(data).get("tk-cart") or {}).values()) == 1 or None)
        window = shop_window()
        subprocess.run(["xdotool", "windowunmap", "--sync", window], check=True)
        prefs = [os.path.join(root, f) for root, _, files in os.walk(data) for f in files
                 if f == "preferences.json"][0]
        with open(prefs, "rb") as file:
            before = file.read()

        second = subprocess.Popen([program], env=dict(os.environ, XDG_DATA_HOME=data,
                                                      QT_QPA_PLATFORM="xcb"))
        try:
            status = second.wait(timeout=SECOND_START_LIMIT_S)
        except subprocess.TimeoutExpired:
            second.kill()
            second.wait()
            raise Failure(f"the second start did not end within {SECOND_START_LIMIT_S} s: it "
                          "runs beside the first on the same data folder") from None
        if status != 0:
            raise Failure(f"the second start ended with {status}, not 0")
        with open(prefs, "rb") as file:
            if file.read() != before:
                raise Failure("the second start changed the preferences file")
        if first.poll() is not None:
            raise Failure(f"the first copy ended with {first.returncode}")

        def shown_on_top():
            mapped = [w for w in top_level_windows() if w[2] == "IsViewable"]
            return mapped and mapped[-1][0] == window or None
        wait_for("the first copy's window shown on top", shown_on_top, timeout=10)
        print(f"the second start ended with 0; window {window} is shown on top")


if __name__ == "__main__":
    run_as_test(run, USAGE)
