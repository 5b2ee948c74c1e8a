#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The shop as a screen reader sees it: the real host program, engine and app under Xvfb, read
and driven through AT-SPI (the Linux accessibility bus) only.

    dbus-run-session -- tests/support/xvfb-run-free screen_reader_test.py SOURCE_DIR APP_PROGRAM

Starts the accessibility bus and registry in the D-Bus session, the local catalogue server and
the app with Qt's AT-SPI bridge on, then checks that the app's accessible tree holds a frame
titled "TovoKesta" with the four tab destinations by name, and that pressing "Cart" through its
accessible action shows the Cart tab. Exits non-zero with the reason on a failure.
"""

from atspi_shop import (Atspi, Failure, action_index, chosen, destinations, do_action, name, role,
                        run_as_test, running_shop, shown, wait_for)


def shown_tab_pages(frame):
    """The names of the tab pages on screen: named panels without an action."""
    return sorted(name(node) for node in shown(frame)
                  if role(node) == Atspi.Role.PANEL and name(node)
                  and action_index(node, "Press") is None)


def run(source, program, work):
    with running_shop(source, program, work) as (frame, _):
        print('frame "TovoKesta" with', ", ".join(sorted(destinations(frame))))
        if shown_tab_pages(frame) != ["Shop"]:
            raise Failure(f"before pressing Cart the tab pages shown are {shown_tab_pages(frame)}")

        do_action(destinations(frame)["Cart"])
        wait_for("the Cart tab", lambda: shown_tab_pages(frame) == ["Cart"], timeout=10)
        Atspi.Accessible.clear_cache(frame)
        selected = [key for key, node in destinations(frame).items() if chosen(node)]
        if selected != ["Cart"]:
            raise Failure(f"after pressing Cart the chosen destinations are {selected}")
        print('pressing "Cart" shows the Cart tab')


if __name__ == "__main__":
    run_as_test(run, __doc__)
