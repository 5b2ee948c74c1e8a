#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Every screen of the shop as a screen reader reads it: the real app under Xvfb, walked from
screen to screen through AT-SPI actions alone, with the same checks on each screen.

    dbus-run-session -- tests/support/xvfb-run-free screen_reader_screens_test.py SOURCE_DIR APP_PROGRAM

On every screen, once it has settled (a pushed page has slid in): no showing button, radio
button, field, spin box, list item, image, menu item, tab or progress bar is without a name;
every showing node is visible and at least in part inside the window, under showing ancestors
only; what the screen hides (the loading screen, the other tab pages, the inactive case of a
page, the frame under a pushed page, the page under the open side menu) is not showing; and
what the screen is known by is showing. Prints what a screen reader reads on each screen.
"""

import time

from atspi_shop import (Atspi, Failure, children, descendants, describe, destinations, do_action,
                        dump, has_state, name, pump, role, run_as_test, running_shop, showing,
                        visible, wait_for, wait_shown)

ROLE = Atspi.Role
NAMED_ROLES = {ROLE.PUSH_BUTTON, ROLE.TOGGLE_BUTTON, ROLE.RADIO_BUTTON, ROLE.CHECK_BOX,
               ROLE.TEXT, ROLE.ENTRY, ROLE.PASSWORD_TEXT, ROLE.SPIN_BUTTON, ROLE.LIST_ITEM,
               ROLE.IMAGE, ROLE.MENU_ITEM, ROLE.PROGRESS_BAR, ROLE.SCROLL_BAR}
TAB_PAGES = ["Shop", "Cart", "Account", "Loyalty"]
# How long a screen may take to settle after the step that reached it: a pushed page slides
# in over the frame, which shows, moving out of the window, until the slide ends.
SETTLE_SECONDS = 10


def overlaps(outer, inner):
    """Whether `inner` has room and at least part of it lies in `outer`."""
    return (inner.width > 0 and inner.height > 0
            and inner.x < outer.x + outer.width and outer.x < inner.x + inner.width
            and inner.y < outer.y + outer.height and outer.y < inner.y + inner.height)


def check_tree(frame):
    """The checks every screen passes; returns the failures found."""
    Atspi.Accessible.clear_cache(frame)
    window = frame.get_extents(Atspi.CoordType.SCREEN)
    problems = []

    def walk(node, ancestors_showing):
        for child in children(node):
            is_showing = showing(child)
            if is_showing:
                if not ancestors_showing:
                    problems.append(f"showing under a hidden ancestor: {describe(child)}")
                if not visible(child):
                    problems.append(f"showing but not visible: {describe(child)}")
                if not overlaps(window, child.get_extents(Atspi.CoordType.SCREEN)):
                    problems.append(f"showing outside the window: {describe(child)}")
                if role(child) in NAMED_ROLES and not name(child).strip():
                    problems.append(f"without a name: {describe(child)}")
            walk(child, ancestors_showing and is_showing)

    walk(frame, True)
    return problems


def showing_nodes(frame, predicate):
    Atspi.Accessible.clear_cache(frame)
    found = []

    def walk(node):
        for child in children(node):
            if predicate(child) and showing(child):
                found.append(child)
            walk(child)
    walk(frame)
    return found


def tab_pages_shown(frame):
    return sorted(name(n) for n in showing_nodes(
        frame, lambda n: role(n) == ROLE.PANEL and name(n) in TAB_PAGES))


def named(role_, text):
    return lambda n: role(n) == role_ and name(n) == text


# What hides on each kind of screen: the loading indicator always; the tab pages but the one
# shown; all of them under a pushed page or the open side menu.
def expect_hidden(frame, tab):
    problems = []
    if showing_nodes(frame, lambda n: name(n) == "Loading"):
        problems.append('the loading screen\'s "Loading" shows')
    wanted = [tab] if tab else []
    if tab_pages_shown(frame) != wanted:
        problems.append(f"tab pages shown: {tab_pages_shown(frame)}, wanted {wanted}")
    return problems


class Screens:
    def __init__(self, frame):
        self.frame = frame
        self.failures = []

    def press(self, role_, text):
        """Presses the one showing control of that role and name, or else the only one in the
        tree (scrolled out of the window, where a screen reader's browse mode reaches it)."""
        predicate = named(role_, text)

        def probe():
            found = showing_nodes(self.frame, predicate)
            if not found:
                found = [n for n in descendants(self.frame) if predicate(n)]
            return found[0] if len(found) == 1 else None
        do_action(wait_for(f'"{text}"', probe, 10))

    def wait(self, what, predicate):
        return wait_shown(self.frame, what, predicate)

    def check(self, screen, tab, shows, hides=()):
        """Checks the screen now showing: `shows` are predicates of nodes that must show,
        `hides` of nodes that must not."""
        for what, predicate in shows:
            self.wait(f"{what} on {screen}", predicate)

        def problems_now():
            found = check_tree(self.frame) + expect_hidden(self.frame, tab)
            for what, predicate in hides:
                if showing_nodes(self.frame, predicate):
                    found.append(f"{what} shows")
            return found

        # Judged once the screen has settled: what is still wrong after SETTLE_SECONDS fails.
        deadline = time.monotonic() + SETTLE_SECONDS
        problems = problems_now()
        while problems and time.monotonic() < deadline:
            time.sleep(0.2)
            pump()
            problems = problems_now()
        print(f"==== {screen}\n{dump(self.frame)}")
        for problem in problems:
            print(f"  PROBLEM: {problem}")
        self.failures += [f"{screen}: {problem}" for problem in problems]


def fill_address(frame):
    for label, text in (("Full name", "Ada Reader"), ("City", "Tampere"),
                        ("Street & house", "Harbour Lane 7")):
        field = wait_shown(frame, f'"{label}"', named(ROLE.TEXT, label))
        if not field.get_editable_text_iface().set_text_contents(text):
            raise Failure(f'"{label}" refused its text')


def run(source, program, work):
    with running_shop(source, program, work) as (frame, _):
        s = Screens(frame)
        tile = lambda n: role(n) == ROLE.PUSH_BUTTON and name(n).startswith("Ember Kettle Grill, ")
        s.check("shop", "Shop", [("a product tile", tile)])

        do_action(destinations(frame)["Cart"])
        s.check("cart, empty", "Cart", [("the empty case", named(ROLE.LABEL, "Cart is empty"))],
                [("the checkout button", named(ROLE.PUSH_BUTTON, "Proceed to checkout"))])

        do_action(destinations(frame)["Account"])
        s.check("account, no history", "Account",
                [("the empty history", named(ROLE.LABEL, "No orders yet"))])

        s.press(ROLE.PUSH_BUTTON, "Reset demo data")
        s.check("reset dialog", None,
                [("Cancel", named(ROLE.PUSH_BUTTON, "Cancel")),
                 ("Reset", named(ROLE.PUSH_BUTTON, "Reset"))],
                [("the page's own buttons", named(ROLE.PUSH_BUTTON, "Save profile"))])
        s.press(ROLE.PUSH_BUTTON, "Cancel")

        do_action(destinations(frame)["Loyalty"])
        s.check("loyalty", "Loyalty",
                [("the member card", named(ROLE.PANEL, "Member card")),
                 ("the barcode", named(ROLE.IMAGE, "Barcode of the card number")),
                 ("the progress bar", named(ROLE.PROGRESS_BAR, "Progress to next tier"))])

        s.press(ROLE.PUSH_BUTTON, "Menu")
        s.check("side menu", None,
                [("the Loyalty entry", named(ROLE.MENU_ITEM, "Loyalty")),
                 ("the note", lambda n: name(n).startswith("TovoKesta is a portfolio demo"))],
                [("the dimmed page's member card", named(ROLE.PANEL, "Member card"))])
        s.press(ROLE.MENU_ITEM, "Shop")
        s.wait("the shop after the menu", tile)

        do_action(s.wait("the tile", tile))
        s.check("product page", None,
                [("the stepper", named(ROLE.SPIN_BUTTON, "Quantity of Ember Kettle Grill")),
                 ("Add to cart", named(ROLE.PUSH_BUTTON, "Add to cart"))],
                [("the grid under the page", tile)])
        s.press(ROLE.PUSH_BUTTON, "Add to cart")
        s.press(ROLE.PUSH_BUTTON, "Back")

        do_action(destinations(frame)["Cart"])
        s.check("cart, full", "Cart",
                [("the line", lambda n: role(n) == ROLE.PANEL
                  and name(n).startswith("Ember Kettle Grill, ")),
                 ("the Total", lambda n: role(n) == ROLE.LABEL
                  and name(n).startswith("Total, €"))],
                [("the empty case", named(ROLE.LABEL, "Cart is empty"))])

        s.press(ROLE.PUSH_BUTTON, "Proceed to checkout")
        s.check("checkout, address", None,
                [("the current step", named(ROLE.LABEL, "Step 1 of 3, Address, current")),
                 ("the name field", named(ROLE.TEXT, "Full name"))])
        fill_address(frame)
        s.press(ROLE.PUSH_BUTTON, "Continue to delivery")
        s.check("checkout, delivery", None,
                [("the current step", named(ROLE.LABEL, "Step 2 of 3, Delivery, current")),
                 ("a delivery option", lambda n: role(n) == ROLE.RADIO_BUTTON
                  and has_state(n, Atspi.StateType.CHECKED))],
                [("the address form", named(ROLE.TEXT, "Full name"))])
        s.press(ROLE.PUSH_BUTTON, "Review")
        s.check("checkout, review", None,
                [("the current step", named(ROLE.LABEL, "Step 3 of 3, Review, current"))],
                [("the delivery options", lambda n: role(n) == ROLE.RADIO_BUTTON)])
        s.press(ROLE.PUSH_BUTTON, "Place order (demo)")
        s.check("success", None,
                [("the order number",
                  lambda n: name(n).startswith("Order placed! Order TK-"))],
                [("the step pills", lambda n: name(n).startswith("Step "))])

        s.press(ROLE.PUSH_BUTTON, "View in account")
        s.check("account, with history", "Account",
                [("the order card", lambda n: role(n) == ROLE.LIST_ITEM
                  and name(n).startswith("TK-"))],
                [("the empty history", named(ROLE.LABEL, "No orders yet"))])
        # Read in the order drawn: the order history, then the reset section under it (which
        # may lie below the window, so not showing yet).
        card = lambda n: role(n) == ROLE.LIST_ITEM and name(n).startswith("TK-")
        reset = named(ROLE.PUSH_BUTTON, "Reset demo data")
        Atspi.Accessible.clear_cache(frame)
        reading = [("card" if card(n) else "reset") for n in descendants(frame)
                   if card(n) or reset(n)]
        print(f"  account reading order: {reading}")
        if reading != ["card", "reset"]:
            s.failures.append(f"account, with history: read as {reading}, not the card first")

        if s.failures:
            raise Failure(f"{len(s.failures)} problems:\n  " + "\n  ".join(s.failures))


if __name__ == "__main__":
    run_as_test(run, __doc__)
