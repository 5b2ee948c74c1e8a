#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The shop as a screen reader sees it: the real host program, engine and app under Xvfb, read
and driven through AT-SPI (the Linux accessibility bus) only.

    dbus-run-session -- xvfb-run -a screen_reader_test.py SOURCE_DIR APP_PROGRAM

Starts the accessibility bus and registry in the D-Bus session, the local catalogue server and
the app with Qt's AT-SPI bridge on, then checks that the app's accessible tree holds a frame
titled "TovoKesta" with the four tab destinations by name, and that pressing "Cart" through its
accessible action shows the Cart tab. Exits non-zero with the reason on a failure.
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from atspi_shop import (  # noqa: E402
    DESTINATIONS, Atspi, Failure, app_of, descendants, destinations, press_action, shop_frame,
    showing, wait_for)


def chosen(node):
    states = node.get_state_set()
    return states.contains(Atspi.StateType.CHECKED) or states.contains(Atspi.StateType.SELECTED)


def shown_tab_pages(frame):
    """The names of the tab pages on screen: page tabs with a name and no action."""
    Atspi.Accessible.clear_cache(frame)
    return sorted(
        node.get_name()
        for node in descendants(frame)
        if node.get_role() == Atspi.Role.PAGE_TAB
        and node.get_name()
        and press_action(node) is None
        and showing(node))


def run(source, program, work):
    env = dict(os.environ,
               XDG_DATA_HOME=os.path.join(work, "data"),
               XDG_RUNTIME_DIR=os.path.join(work, "runtime"),
               QT_QPA_PLATFORM="xcb",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env)
    server_script = os.path.join(source, "scripts", "catalog-server")
    state = os.path.join(work, "catalog-server")
    app = None
    try:
        url, ca = subprocess.run(
            [server_script, "start", state, os.path.join(source, "catalog", "data")],
            check=True, capture_output=True, text=True).stdout.split()
        app = subprocess.Popen([program], env=dict(env, TOVOKESTA_CATALOG_URL=url,
                                                   TOVOKESTA_CATALOG_CA=ca))
        node = wait_for("the app on the accessibility bus", lambda: app_of(app.pid))
        frame = wait_for('a frame "TovoKesta" with the destinations ' + ", ".join(DESTINATIONS),
                         lambda: shop_frame(node))
        print('frame "TovoKesta" with', ", ".join(sorted(destinations(frame))))
        if shown_tab_pages(frame) != ["Shop"]:
            raise Failure(f"before pressing Cart the tab pages shown are {shown_tab_pages(frame)}")

        cart = destinations(frame)["Cart"]
        if not cart.get_action_iface().do_action(press_action(cart)):
            raise Failure('the "Press" action of "Cart" was refused')
        wait_for("the Cart tab", lambda: shown_tab_pages(frame) == ["Cart"], timeout=10)
        Atspi.Accessible.clear_cache(frame)
        selected = [name for name, node in destinations(frame).items() if chosen(node)]
        if selected != ["Cart"]:
            raise Failure(f"after pressing Cart the chosen destinations are {selected}")
        print('pressing "Cart" shows the Cart tab')
    finally:
        if app:
            app.terminate()
            app.wait(timeout=30)
        subprocess.run([server_script, "stop", state], check=False)
        bus.terminate()
        bus.wait(timeout=30)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with tempfile.TemporaryDirectory() as work:
        try:
            run(sys.argv[1], sys.argv[2], work)
        except Failure as failure:
            sys.exit(f"FAIL: {failure}")
    print("PASS")


if __name__ == "__main__":
    main()
