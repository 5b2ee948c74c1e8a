#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A whole purchase by a customer who cannot see the screen: the real app under Xvfb, read and
driven through AT-SPI alone (accessible names, actions, values and the editable-text
interface; no mouse, no keyboard events, no QML access).

    dbus-run-session -- tests/support/xvfb-run-free screen_reader_purchase_test.py SOURCE_DIR APP_PROGRAM

Finds a product by its accessible name and reads its prices, presses its "+ Cart" action
(hearing "Added" and the Cart destination's new count), reads the cart line, its quantity
and the Total, raises the quantity with the stepper's Increase action, proceeds, fills the
address through the editable-text interface (hearing "Required" first), picks a delivery
option by its radio button, reviews, places the order, reads the order number, finds the
order card in the account, saves the profile (hearing "Saved"), and reads the member card.
Every value read is compared with the catalogue served and with the preferences file, which
holds what the store holds.
"""
import json
import re

from atspi_shop import (Announcements, Atspi, Failure, catalogue, chosen, descendants,
                        description, destinations, do_action, find_shown, is_, money, name, role,
                        run_as_test, running_shop, shown, stored, value, wait_for, wait_shown)

PRODUCT_SLUG = "ember-kettle-grill"
DELIVERY_ID = "standard"
ADDRESS = {"Full name": "Ada Reader", "Email (for the fake receipt)": "ada@example.com",
           "City": "Tampere", "Street & house": "Harbour Lane 7"}

ROLE = Atspi.Role


def expect(what, read, wanted):
    if read != wanted:
        raise Failure(f"{what}: read {read!r}, the store holds {wanted!r}")
    print(f"{what}: {read!r}")


def button(frame, text):
    return wait_shown(frame, f'the button "{text}"', is_(ROLE.PUSH_BUTTON, text))


def summary_value(frame, label):
    """A summary row's value: what its name, "label, value", says after the label."""
    row = find_shown(frame, f'the summary row "{label}"',
                     is_(ROLE.LABEL, startswith=label + ", "))
    return name(row)[len(label) + 2:]


def stored_cart(data, products):
    """The stored cart, {slug: quantity}, as lines with the catalogue's names and prices."""
    by_slug = {p["slug"]: p for p in products}
    return [dict(name=by_slug[slug]["name"], price=by_slug[slug]["price"], qty=qty)
            for slug, qty in (stored(data).get("tk-cart") or {}).items()]


def cart_totals(cart, tier_discount_pct):
    subtotal = sum(line["price"] * line["qty"] for line in cart)
    discount = subtotal * tier_discount_pct / 100
    return subtotal, subtotal - discount


def shop_and_add(frame, heard, product):
    """Finds the tile by name, checks its prices, presses its "+ Cart"."""
    spoken = f"{product['name']}, {money(product['price'])}"
    if "oldPrice" in product:
        spoken += f", was {money(product['oldPrice'])}"
    if "badge" in product:
        spoken += f", {product['badge']}"
    tile = wait_shown(frame, f'the tile "{spoken}"', is_(ROLE.PUSH_BUTTON, spoken))
    expect("tile", name(tile), spoken)
    expect("tile's category", description(tile), product["category"])
    add = [node for node in descendants(tile) if name(node) == "+ Cart"]
    if len(add) != 1:
        raise Failure(f'the tile holds {len(add)} "+ Cart" buttons')
    heard.clear()
    do_action(add[0])
    heard.wait('"Added"', lambda n, d: n == "Added")
    heard.wait("the Cart destination's count", lambda n, d: n == "Cart" and d.endswith("1 item"))
    # The events carry the new texts themselves, which is what a screen reader speaks.
    for text in ("Added", "1 item"):
        if text not in heard.values:
            raise Failure(f"no event carried {text!r}; the events carried {heard.values!r}")
    print('heard "Added" and the Cart count')


def read_cart(frame, data, heard, products):
    do_action(destinations(frame)["Cart"])
    cart = wait_for("the line in the stored cart", lambda: stored_cart(data, products))
    line = cart[0]
    group = wait_shown(frame, "the cart line", is_(ROLE.PANEL, startswith=line["name"] + ", "))
    expect("cart line", name(group),
           f"{line['name']}, {money(line['price'] * line['qty'])}, {money(line['price'])} each, "
           f"quantity {line['qty']}")
    stepper = find_shown(frame, "the cart line's stepper",
                         is_(ROLE.SPIN_BUTTON, f"Quantity of {line['name']}"))
    expect("stepper value", int(value(stepper)), line["qty"])
    for label in ("Decrease", "Increase"):
        find_shown(frame, f"the {label} button",
                   is_(ROLE.PUSH_BUTTON, f"{label} quantity of {line['name']}"))

    heard.clear()
    do_action(stepper, "Increase")
    cart = wait_for("quantity 2 in the stored cart",
                    lambda: (c := stored_cart(data, products)) and c[0]["qty"] == 2 and c)
    wait_for("the stepper at 2", lambda: int(value(stepper)) == 2)
    # Above one, the line total and the unit price differ: each is read as it is.
    line = cart[0]
    wait_shown(frame, "the cart line read at quantity 2", is_(
        ROLE.PANEL, f"{line['name']}, {money(line['price'] * 2)}, {money(line['price'])} each, "
                    f"quantity 2"))
    heard.wait("the Cart destination's count 2", lambda n, d: n == "Cart" and d.endswith("2 items"))
    expect("Cart destination", description(destinations(frame)["Cart"]),
           f"Cart tab, selected, {sum(line['qty'] for line in cart)} items")
    subtotal, total = cart_totals(cart, 0)
    expect("Subtotal", summary_value(frame, "Subtotal"), money(subtotal))
    expect("Total", summary_value(frame, "Total"), money(total))
    return cart, total


def checkout(frame, data, shipping):
    do_action(button(frame, "Proceed to checkout"))
    wait_shown(frame, "step 1 as the current step",
               is_(ROLE.LABEL, "Step 1 of 3, Address, current"))

    # Continuing with an empty form shows "Required" on the three required fields.
    do_action(button(frame, "Continue to delivery"))
    for label in ("Full name", "City", "Street & house"):
        field = wait_shown(frame, f'the field "{label}"', is_(ROLE.TEXT, label))
        wait_for(f'"Required" on "{label}"',
                 lambda: description(field).startswith("Required, empty, hint: "))
    print('"Required" leads the description of the three empty required fields')

    for label, text in ADDRESS.items():
        field = find_shown(frame, f'the field "{label}"', is_(ROLE.TEXT, label))
        if not field.get_editable_text_iface().set_text_contents(text):
            raise Failure(f'"{label}" refused its text')
        wait_for(f'"{label}" to hold the text', lambda: field.get_text_iface().get_text(0, -1)
                 == text)
        wait_for(f'"Required" to leave "{label}"', lambda: "Required" not in description(field))
    do_action(button(frame, "Continue to delivery"))
    wait_shown(frame, "step 2 as the current step",
               is_(ROLE.LABEL, "Step 2 of 3, Delivery, current"))
    find_shown(frame, "step 1 as done", is_(ROLE.LABEL, "Step 1 of 3, Address, done"))

    radios = wait_for("the delivery options", lambda: [
        node for node in shown(frame) if role(node) == ROLE.RADIO_BUTTON][:len(shipping)]
        if len([n for n in shown(frame) if role(n) == ROLE.RADIO_BUTTON]) == len(shipping)
        else None)
    # Read without the emoji, which only decorates the option on screen.
    options = [f"{o['label']}, {o['eta']}, "
               + ("Free" if o["cost"] == 0 else money(o["cost"])) for o in shipping]
    expect("delivery options", [name(r) for r in radios], options)
    wanted = next(i for i, o in enumerate(shipping) if o["id"] == DELIVERY_ID)
    do_action(radios[wanted])
    wait_for("the chosen option checked alone",
             lambda: [chosen(r) for r in radios] == [i == wanted for i in range(len(radios))])
    print(f'radio "{name(radios[wanted])}" is checked, the others not')
    price = "Free" if shipping[wanted]["cost"] == 0 else money(shipping[wanted]["cost"])
    wait_for(f"the summary's Delivery {price}", lambda: summary_value(frame, "Delivery") == price)

    do_action(button(frame, "Review"))
    wait_shown(frame, "step 3 as the current step",
               is_(ROLE.LABEL, "Step 3 of 3, Review, current"))
    return shipping[wanted]


def place(frame, data, cart, option):
    subtotal, goods = cart_totals(cart, 0)
    expect("review Delivery", summary_value(frame, "Delivery"),
           "Free" if option["cost"] == 0 else money(option["cost"]))
    total_read = summary_value(frame, "Total")
    do_action(button(frame, "Place order (demo)"))
    message = wait_shown(frame, "the success panel's order number",
                         lambda n: name(n).startswith("Order placed! Order TK-"))
    order_id = re.match(r"Order placed! Order (TK-\S+) ", name(message)).group(1)
    orders = wait_for("the stored order", lambda: stored(data).get("tk-orders"))
    order = orders[0]
    expect("order number", order_id, order["id"])
    expect("Total before placing", total_read, money(order["total"]))
    expect("stored total", money(order["total"]), money(goods + option["cost"]))
    # The panel is read whole, the points last.
    expect("points earned", name(message).endswith(
        f" +{order['pointsEarned']} loyalty points earned"), True)
    if stored(data).get("tk-cart"):
        raise Failure("the stored cart is not empty after placing the order")
    return order


def account(frame, data, order, heard):
    do_action(button(frame, "View in account"))
    card = wait_shown(frame, "the order card", is_(ROLE.LIST_ITEM, f"{order['id']}, "
                                                    f"{money(order['total'])}"))
    expect("order card", name(card), f"{order['id']}, {money(order['total'])}")
    if f"+{order['pointsEarned']} points" not in description(card):
        raise Failure(f"the order card's description misses the points: {description(card)!r}")
    heard.clear()
    do_action(button(frame, "Save profile"))
    heard.wait('"Saved"', lambda n, d: n == "Saved")
    print('heard "Saved"')


def loyalty(frame, data, order, tiers):
    do_action(destinations(frame)["Loyalty"])
    card = wait_shown(frame, "the member card", is_(ROLE.PANEL, "Member card"))
    profile = stored(data)["tk-profile"]
    digits = profile["card"]
    pretty = " ".join(digits[i:i + 4] for i in range(0, len(digits), 4))
    points = sum(o["pointsEarned"] for o in stored(data)["tk-orders"])
    tier = max((t for t in tiers if t["min"] <= points), key=lambda t: t["min"])
    member = profile["name"].upper() if profile["name"] else "UNNAMED TOVO"
    expect("member card", description(card),
           f"{pretty}, {tier['name'].upper()}, {member}, {points} pts")
    barcode = find_shown(frame, "the barcode", is_(ROLE.IMAGE, "Barcode of the card number"))
    expect("barcode", description(barcode), digits)
    bar = find_shown(frame, "the progress bar", is_(ROLE.PROGRESS_BAR, "Progress to next tier"))
    following = min((t for t in tiers if t["min"] > points), key=lambda t: t["min"])
    progress = (points - tier["min"]) / (following["min"] - tier["min"])
    if abs(value(bar) - progress) > 1e-9:
        raise Failure(f"progress bar at {value(bar)}, the points give {progress}")
    print(f"progress bar value: {value(bar):g}")


def run(source, program, work):
    products, config = catalogue(source)
    product = next(p for p in products if p["slug"] == PRODUCT_SLUG)
    with running_shop(source, program, work) as (frame, data):
        heard = Announcements()
        shop_and_add(frame, heard, product)
        cart, _ = read_cart(frame, data, heard, products)
        option = checkout(frame, data, config["shipping"])
        order = place(frame, data, cart, option)
        stored_address = json.dumps(order["address"], ensure_ascii=False)
        for text in ADDRESS.values():
            if json.dumps(text, ensure_ascii=False) not in stored_address:
                raise Failure(f"the stored address {stored_address} misses {text!r}")
        account(frame, data, order, heard)
        loyalty(frame, data, order, config["tiers"])


if __name__ == "__main__":
    run_as_test(run, __doc__)
