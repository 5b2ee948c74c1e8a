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

from atspi_shop import catalogue, run_as_test, running_shop
from orca_session import orca
from screen_reader_orca_test import Customer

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
        folder = os.path.join(work, "orca")
        os.makedirs(folder)
        with orca(env, folder) as speech:
            session["customer"] = Customer(env, speech, None)
            yield

    with running_shop(source, program, work, before_app=orca_and_state, catalog=catalog):
        customer = session["customer"]
        step, until = customer.step, customer.until
        step("the app opens", [], ["Gold Vault"])
        until("the bottom bar's Cart", "shift+Tab", "Cart page tab", limit=20)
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
            step(f"Place order, press {press_number}", ["space"], [WHY],
                 unwanted=["Order placed!"])


if __name__ == "__main__":
    run_as_test(run, __doc__, arguments=3)
