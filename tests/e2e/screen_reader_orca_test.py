#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A whole purchase as a blind customer makes it: Debian's Orca with its default settings, the
keyboard alone, and what Orca hands to speech as the measure.

    dbus-run-session -- tests/support/xvfb-run-free screen_reader_orca_test.py \\
        SOURCE_DIR APP_PROGRAM APP_FOLDER

APP_FOLDER is the app's data folder below XDG_DATA_HOME ("Company/Product"). The customer
has an earlier order worth Silver, so the cart carries the tier's discount. Orca starts before
the app, as on a desktop where it runs all the time. Each step types keys on the display and
waits until Orca has said the step's lines, in order; a step that does not hear them fails with
what Orca said instead. With TK_ORCA_RECORD=1 the steps only print what Orca says.
"""
import contextlib
import itertools
import json
import os

from atspi_shop import Failure, catalogue, money, run_as_test, running_shop, stored
from orca_session import orca, press, said_in_order, type_text

PRODUCT_SLUG = "ember-kettle-grill"
EARLIER_POINTS = 600
PROFILE = {"name": "Ada Reader", "email": "ada@example.com", "card": "424242424242",
           "created": "2026-01-05T10:00:00.000Z"}
ADDRESS = {"City": "Oulu", "Street & house": "Harbour Lane 7"}
RECORD = os.environ.get("TK_ORCA_RECORD") == "1"
STEP_LIMIT_S = 15
# Orca's "read the whole window" of its screen review (flat review), desktop layout: the
# keypad's plus pressed twice.
SCREEN_REVIEW = ["KP_Add", "KP_Add"]


def earlier_order(tier_min):
    line = {"slug": "cast-iron-skillet", "name": "Cast-Iron Skillet", "emoji": "🍳",
            "price": float(tier_min), "qty": 1, "total": float(tier_min)}
    return {"id": "TK-EARLY1", "date": "2026-01-05T10:00:00.000Z", "lines": [line],
            "subtotal": float(tier_min), "discountPct": 0, "discount": 0.0, "shipping": 0.0,
            "shippingLabel": "Store pick-up", "total": float(tier_min),
            "address": {"name": "Ada Reader", "email": "", "city": "Oulu",
                        "street": "Harbour Lane 7"},
            "pointsEarned": EARLIER_POINTS}


def write_state(data_home, app_folder, tier_min):
    folder = os.path.join(data_home, app_folder)
    os.makedirs(folder)
    values = {"tk-orders": [earlier_order(tier_min)], "tk-profile": PROFILE}
    with open(os.path.join(folder, "preferences.json"), "w", encoding="utf-8") as file:
        json.dump({"tkprefs." + key: json.dumps(value) for key, value in values.items()}, file)


def expect(what, holds, heard):
    """Fails unless `holds`, with what Orca said; when recording, only prints."""
    if not holds:
        if RECORD:
            print(f"NOT MET: {what}", flush=True)
        else:
            raise Failure(f"{what}: Orca said {heard!r}")


class Customer:
    """Types keys and checks what Orca says after them."""

    def __init__(self, env, speech, restart_orca):
        self.env = env
        self.speech = speech
        self._restart_orca = restart_orca

    def restart_orca(self):
        """Stops Orca and starts a new one on what now shows, as a customer who starts the
        screen reader in the middle of a session."""
        self.speech = self._restart_orca()

    def step(self, what, keys, wanted, text=None, unwanted=(), at_once=False):
        """Types `keys` (then `text`, when given) and waits until Orca has said `wanted`, in
        order; fails when it said any of `unwanted` by then. Returns what it said.

        Like a customer, it waits for Orca to speak after each key before the next one: the
        app holds every key until Orca has seen it, and gives up after 100 ms, so keys typed
        faster than a slow machine's Orca answers can be taken for one another. Keys that
        Orca reads as one command (its screen review's double press) go `at_once`."""
        self.speech.mark()
        if keys and at_once:
            press(self.env, *keys)
        for index, key in enumerate(keys if not at_once else []):
            before = len(self.speech.since_mark())
            press(self.env, key)
            if index + 1 < len(keys):
                self.speech.wait_any(f"{what}, after {key}", before, STEP_LIMIT_S)
                self.speech.wait_quiet(0.3, 3)
        if text:
            type_text(self.env, text)
        if RECORD:
            heard = self.speech.wait_quiet()
        else:
            heard = self.speech.wait_for(what, wanted, STEP_LIMIT_S)
        print(f"{what}: {heard!r}", flush=True)
        said = [u for u in unwanted if any(u in line for line in heard)]
        if said and not RECORD:
            raise Failure(f"{what}: Orca said {said!r}: {heard!r}")
        return heard

    def until(self, what, key, wanted, limit=12):
        """Presses `key` until Orca says `wanted` (at most `limit` times); returns what it
        said after the last press."""
        heard = []
        for _ in range(limit):
            self.speech.mark()
            press(self.env, key)
            self.speech.wait_any(what, 0, STEP_LIMIT_S)
            # The rest of what Orca says for the newly focused item follows in the same burst.
            heard = self.speech.wait_quiet(0.3, 3)
            if any(wanted in line for line in heard):
                print(f"{what}: {heard!r}", flush=True)
                return heard
        raise Failure(f"{what}: {limit} presses of {key} never reached {wanted!r}; "
                      f"Orca said {heard!r} after the last")


def purchase(customer, products, product, config, data):
    tiers = sorted(config["tiers"], key=lambda t: t["min"])
    silver = [t for t in tiers if t["min"] <= EARLIER_POINTS][-1]
    tile = f"{product['name']}, {money(product['price'])}, was {money(product['oldPrice'])}"
    # Two quick adds, then two more from the product page; the cart's stepper goes up and back.
    subtotal = product["price"] * 4
    discount = subtotal * silver["discount"] / 100
    total = subtotal - discount
    standard = next(o for o in config["shipping"] if o["id"] == "standard")
    step, until = customer.step, customer.until

    # The Shop tab opens on its first tile; its quick add says which product it adds and
    # confirms each press.
    step("the app opens", [], [tile])
    # The grid moves by the arrow keys: Down to the tile below, Up back.
    below = products[products.index(product) + 2]
    step("Down in the grid", ["Down"], [f"{below['name']}, {money(below['price'])}"])
    step("Up in the grid", ["Up"], [tile])
    step("the tile's + Cart", ["Tab"], ["+ Cart", product["name"]])
    step("+ Cart pressed", ["space"], ["Added", "+ Cart"])
    step("+ Cart pressed again", ["space"], ["Added"])
    # The product page: a pane, its stepper says the new quantity, its add confirms.
    step("back to the tile", ["shift+Tab"], [tile])
    # The page opens on its own action, heard within the page.
    step("the product page opened", ["Return"], [product["name"], "Add to cart"])
    heard = until("the product page's +", "shift+Tab", f"Increase quantity of {product['name']}")
    expect("the product page's +: its quantity, and the page as a pane",
           said_in_order(heard, ["Quantity 1"]) and not any("page tab" in l for l in heard), heard)
    step("+ on the product page", ["space"], ["Quantity 2"])
    step("Add to cart", ["Tab", "space"], ["Added"])
    # Back on the tile or its + Cart; Escape closes the page as Alt+Left does.
    step("back to the shop", ["alt+Left"], [product["name"]])
    step("the product page again", ["Return"], ["Add to cart"])
    step("Escape closes it", ["Escape"], [tile])
    # A category chip says that it is the chosen one.
    until("to the last chip", "shift+Tab", config["categories"][-1])
    step("the chip chosen", ["space"], ["Selected"])
    # The Cart tab through the bottom bar, selected; the line, its stepper and the summary
    # with the tier's discount.
    # The bottom bar's destinations are tabs; the chosen one is heard by its name and badge.
    until("back to the bottom bar's Cart", "shift+Tab", "Cart page tab")
    step("the Cart tab chosen", ["Return"], ["Cart tab, selected, 4 items"])
    until("the cart line", "Tab", f"Decrease quantity of {product['name']}")
    # The stepper says the new quantity and the line's new total.
    step("+ on the stepper", ["Tab", "space"],
         ["Increase quantity", f"Quantity 5, line total {money(product['price'] * 5)}"])
    step("− on the stepper", ["shift+Tab", "space"],
         ["Decrease quantity", f"Quantity 4, line total {money(product['price'] * 4)}"])
    step("Subtotal", ["Tab", "Tab", "Tab"], [f"Subtotal, {money(subtotal)}"])
    step("the discount", ["Tab"], [silver["name"], money(discount)])
    step("Delivery", ["Tab"], ["Delivery"])
    step("Total", ["Tab"], [f"Total, {money(total)}"])
    # The checkout: each field with its hint as a hint, the typed text read back, a delivery
    # option, the review's Total and the order number.
    # The name and e-mail come filled in from the profile.
    step("Proceed to checkout", ["Tab", "Return"], ["Shipping address", "Full name", PROFILE["name"]],
         unwanted=["Tovo Example"])
    step("to Email", ["Tab"], ["Email", PROFILE["email"]])
    step("to City", ["Tab"], ["City", "empty, hint: Tampere"])
    # Return with City and Street empty: the error is heard on the first field in error.
    step("Return on the empty Street", ["Tab", "Return"], ["City", "Required"])
    step("City typed", [], [], text=ADDRESS["City"])
    step("back to Email", ["shift+Tab"], ["Email"])
    step("back to City", ["Tab"], ["City", ADDRESS["City"]], unwanted=["Tampere"])
    step("to Street", ["Tab"], ["Street & house"])
    step("Street typed", [], [], text=ADDRESS["Street & house"])
    # Screen review reads each label above its field, then what the field holds. It is asked
    # from the button: keys Orca answers late reach the focused control as well, and would type
    # into a field.
    until("to Continue to delivery", "Tab", "Continue to delivery")
    step("the address step in screen review", SCREEN_REVIEW,
         ["Checkout", "Full name", PROFILE["name"], "Email (for the fake receipt)",
          PROFILE["email"], "City", ADDRESS["City"], "Street & house", ADDRESS["Street & house"]],
         at_once=True)
    step("Continue to delivery", ["Return"], ["Delivery method", "Store pick-up"])
    # The options are one radio group: Down chooses the next one.
    heard = step("Down to Standard", ["Down"], ["Standard", "selected"])
    expect("Standard chosen is selected", not any("not selected" in l for l in heard), heard)
    step("Review", ["Tab", "Tab", "Return"], ["Place order"])
    # The review shows where the order goes.
    heard = step("the review in screen review", SCREEN_REVIEW,
                 ["Checkout", "Review & place order", ADDRESS["Street & house"], ADDRESS["City"],
                  "Place order"], at_once=True)
    titles = sum(line.split().count("Checkout") for line in heard)
    expect(f"the review in screen review: the title once (heard {titles} times)", titles == 1,
           heard)
    until("the review's Total", "Tab", f"Total, {money(total + standard['cost'])}")
    until("back to Place order", "shift+Tab", "Place order")
    # The success panel is heard once, whole: its heading, the order number and the points.
    heard = step("Place order", ["Return"], ["Order placed!", "Order TK-", "loyalty points earned"])
    points = sum(line.count("loyalty points earned") for line in heard)
    expect(f"the points heard once (heard {points} times)", points == 1, heard)
    order = stored(data)["tk-orders"][0]
    expect(f"the stored order number {order['id']}", any(order["id"] in l for l in heard), heard)
    # The account opens on the new order's card, the success panel not heard again on the way;
    # the loyalty card says its number.
    step("to View in account", ["Tab"], ["View in account"])
    step("View in account", ["Return"], [f"{order['id']}, {money(order['total'])}"],
         unwanted=["Proceed to checkout", "Place order", "Order placed!"])
    # Screen review reads what the page shows, the values with their labels.
    step("the Account page in screen review", SCREEN_REVIEW,
         ["TovoKesta", "Account", "Profile", "Name", PROFILE["name"], "Email", PROFILE["email"],
          order["id"], money(order["total"]), product["name"]], at_once=True)
    until("back to Open loyalty card", "shift+Tab", "Open loyalty card")
    card = " ".join(PROFILE["card"][i:i + 4] for i in range(0, len(PROFILE["card"]), 4))
    step("the Loyalty tab", ["Return"], ["Member card", card])
    step("the Loyalty page in screen review", SCREEN_REVIEW,
         ["TOVO CLUB", card, PROFILE["name"].upper(), "pts", silver["name"], "−5%"],
         at_once=True)
    # A screen reader started while the page already shows reads the same values.
    customer.restart_orca()
    step("the Loyalty page in screen review, Orca started on it", SCREEN_REVIEW,
         ["TOVO CLUB", card, PROFILE["name"].upper(), "pts", silver["name"], "−5%"],
         at_once=True)
    # The placed order emptied the cart: its one button is heard with what the page says.
    until("back to the bottom bar's Cart", "shift+Tab", "Cart page tab")
    step("the empty Cart tab chosen", ["Return"], ["Cart tab, selected"])
    heard = until("the empty cart's button", "Tab", "Browse the shop")
    expect("the empty cart's button with the cart's title",
           said_in_order(heard, ["Browse the shop", "Cart is empty"]), heard)
    # The side menu opens on the shown tab's entry, Down moves in it, Escape closes it with
    # the focus back on the menu button.
    until("to the menu button", "shift+Tab", "Menu")
    # Its entries are menu items: Orca says a menu item's name and, on the shown tab's entry,
    # "checked" (it names no role for menu items).
    heard = step("the menu opened", ["Return"], ["Menu", "Cart checked"])
    expect("the menu opened: nothing beneath it first",
           not any("Browse the shop" in line for line in heard), heard)
    step("Down in the menu", ["Down"], ["Account"])
    step("Escape closes the menu", ["Escape"], ["Menu push button"], unwanted=["Browse the shop"])


def run(source, program, app_folder, work):
    products, config = catalogue(source)
    product = next(p for p in products if p["slug"] == PRODUCT_SLUG)
    silver_min = sorted(t["min"] for t in config["tiers"])[1]
    session = {}

    @contextlib.contextmanager
    def orca_and_state(env):
        write_state(env["XDG_DATA_HOME"], app_folder, silver_min)
        running, runs = [], itertools.count(1)

        def start_orca():
            if running:
                running.pop().__exit__(None, None, None)
            folder = os.path.join(work, f"orca-{next(runs)}")
            os.makedirs(folder)
            running.append(orca(env, folder))
            return running[-1].__enter__()

        try:
            session["customer"] = Customer(env, start_orca(), start_orca)
            yield
        finally:
            if running:
                running.pop().__exit__(None, None, None)

    with running_shop(source, program, work, before_app=orca_and_state) as (_, data):
        purchase(session["customer"], products, product, config, data)


if __name__ == "__main__":
    run_as_test(run, __doc__, arguments=3)
