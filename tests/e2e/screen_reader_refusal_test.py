#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""An order whose total is too large to show, placed from the keyboard with Debian's Orca
running: "Place order" keeps the focus and Orca says why nothing was placed, at every press.

    dbus-run-session -- tests/support/xvfb-run-free screen_reader_refusal_test.py \\
        SOURCE_DIR APP_PROGRAM COMPANY/PRODUCT

The catalogue holds one product priced 1e308; the stored cart holds two of it and the profile a
name, so the address needs only its city and street.
"""
import contextlib
import json
import os
import sys
import tempfile

from atspi_shop import Failure, catalogue, running_shop
from orca_session import orca, press, type_text

STEP_LIMIT_S = 15
WHY = "The total is too large to place this order. Remove something from the cart and try again."


def write_catalog(source, folder):
    _, config = catalogue(source)
    product = {"slug": "gold-vault", "name": "Gold Vault", "category": config["categories"][0],
               "emoji": "🔥", "blurb": "Rather large.", "price": 1e308}
    os.makedirs(folder)
    for name, document in (("products.json", [product]), ("config.json", config)):
        with open(os.path.join(folder, name), "w", encoding="utf-8") as file:
            json.dump(document, file)


def write_state(data_home, app_folder):
    folder = os.path.join(data_home, app_folder)
    os.makedirs(folder)
    values = {"tk-cart": {"gold-vault": 2},
              "tk-profile": {"name": "Ada Reader", "email": "", "card": "424242424242",
                             "created": "2026-01-05T10:00:00.000Z"}}
    with open(os.path.join(folder, "preferences.json"), "w", encoding="utf-8") as file:
        json.dump({"tkprefs." + key: json.dumps(value) for key, value in values.items()}, file)


def run(source, program, app_folder, work):
    catalog = os.path.join(work, "catalog")
    write_catalog(source, catalog)
    session = {}

    @contextlib.contextmanager
    def orca_and_state(env):
        write_state(env["XDG_DATA_HOME"], app_folder)
        session["env"] = env
        folder = os.path.join(work, "orca")
        os.makedirs(folder)
        with orca(env, folder) as speech:
            session["speech"] = speech
            yield

    def step(what, keys, wanted, text=None):
        speech = session["speech"]
        speech.mark()
        for key in keys:
            before = len(speech.since_mark())
            press(session["env"], key)
            speech.wait_any(f"{what}, after {key}", before, STEP_LIMIT_S)
            speech.wait_quiet(0.3, 3)
        if text:
            type_text(session["env"], text)
        heard = speech.wait_for(what, wanted, STEP_LIMIT_S)
        print(f"{what}: {heard!r}", flush=True)
        return heard

    def until(what, key, wanted, limit=20):
        speech = session["speech"]
        for _ in range(limit):
            speech.mark()
            press(session["env"], key)
            speech.wait_any(what, 0, STEP_LIMIT_S)
            heard = speech.wait_quiet(0.3, 3)
            if any(wanted in line for line in heard):
                print(f"{what}: {heard!r}", flush=True)
                return heard
        raise Failure(f"{what}: {limit} presses of {key} never reached {wanted!r}")

    with running_shop(source, program, work, before_app=orca_and_state, catalog=catalog):
        step("the app opens", [], ["Gold Vault"])
        until("the bottom bar's Cart", "shift+Tab", "Cart page tab")
        step("the Cart tab chosen", ["Return"], ["Cart tab, selected, 2 items"])
        until("Proceed to checkout", "Tab", "Proceed to checkout")
        step("the checkout", ["Return"], ["Shipping address", "Full name", "Ada Reader"])
        step("to City", ["Tab", "Tab"], ["City"])
        step("City typed", [], [], text="Oulu")
        step("to Street", ["Tab"], ["Street & house"])
        step("Street typed", [], [], text="Harbour Lane 7")
        step("on to the delivery step", ["Return"], ["Delivery method"])
        step("the review", ["Tab", "Tab", "Return"], ["Place order"])
        for press_number in (1, 2):
            heard = step(f"Place order, press {press_number}", ["space"], [WHY])
            if any("Order placed!" in line for line in heard):
                raise Failure(f"an order was placed: {heard!r}")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    with tempfile.TemporaryDirectory() as work:
        try:
            run(sys.argv[1], sys.argv[2], sys.argv[3], work)
        except Failure as failure:
            sys.exit(f"FAIL: {failure}")
    print("PASS")


if __name__ == "__main__":
    main()
