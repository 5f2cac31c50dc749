#!/usr/bin/python3
"""The desk as a screen reader user meets it: the demo gym's service runs on a free loopback port,
the desk runs on an X display with the accessibility bus on; this script signs in with the
keyboard alone, finds a member by name through the accessible tree (rows the search filters out,
and the lists of screens left behind, are not heard as showing) and sells an item by keyboard and
the result row's own action.

Usage: atspi_signin.py <zentara> <zentara-service>   (inside Xvfb and a D-Bus session)
"""
import os
import re
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import Atspi, GLib

MEMBER = "Saliha Noor"   # one of the demo gym's members
ITEM = "Protein Shake"   # one of the demo gym's items in stock
DEADLINE = 60.0          # seconds for any one step; generous for a loaded machine


def fail(message):
    print("FAIL: " + message, flush=True)
    raise SystemExit(1)


def wait_for(what, probe, deadline=DEADLINE):
    end = time.monotonic() + deadline
    while time.monotonic() < end:
        found = probe()
        if found:
            return found
        time.sleep(0.2)
    fail("timed out waiting for " + what)


def walk(node, depth=0, limit=60):
    if node is None or depth > limit:
        return
    yield node
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1, limit)


def desk_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name and "zentara" in app.name.lower():
            return app
    return None


def focused(app):
    # A field's box reports the focus along with the field it forwards it to: the deepest one counts.
    found = None
    for node in walk(app):
        try:
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                found = node
        except Exception:
            continue
    return found


def showing(app, role, name):
    for node in walk(app):
        try:
            if node.getRole() == role and node.name == name and node.getState().contains(pyatspi.STATE_SHOWING):
                return node
        except Exception:
            continue
    return None


def showing_rows(app):
    """The list rows a screen reader hears as showing, wherever they are."""
    rows = []
    for node in walk(app):
        try:
            if node.getRole() == pyatspi.ROLE_LIST_ITEM and node.getState().contains(pyatspi.STATE_SHOWING):
                rows.append(node)
        except Exception:
            continue
    return rows


def actions_of(node):
    try:
        action = node.queryAction()
        return [action.getName(i) for i in range(action.nActions)]
    except Exception:
        return []


def do_action(node, name):
    """Does the control's action `name` as a screen reader's command would."""
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            action.doAction(i)
            return
    fail("%s offers no '%s' (offers %s)" % (describe(node), name, actions_of(node)))


def text_of(node):
    try:
        t = node.queryText()
        return t.getText(0, t.characterCount)
    except Exception:
        return None


def press(keysym_name):
    keysym = {"Tab": 0xFF09, "Return": 0xFF0D}[keysym_name]
    Atspi.generate_keyboard_event(keysym, None, Atspi.KeySynthType.SYM)
    time.sleep(0.15)


def type_text(text):
    Atspi.generate_keyboard_event(0, text, Atspi.KeySynthType.STRING)
    time.sleep(0.3)


def describe(node):
    return "%s '%s'" % (node.getRoleName(), node.name) if node else "nothing"


def expect_focus(app, role, name):
    """The focused control, once it is the one named (the screen reader says what it is)."""
    def probe():
        # A control can go away between finding it and reading it (the screen is still being
        # built): that is "not yet", and the wait goes on.
        try:
            node = focused(app)
            return node if node is not None and node.getRole() == role and node.name == name else None
        except GLib.GError:
            return None
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        node = probe()
        if node:
            return node
        time.sleep(0.2)
    fail("focus should be on %s '%s', is on %s" % (role, name, describe(focused(app))))


def fill(app, name, value, role=pyatspi.ROLE_TEXT):
    entry = expect_focus(app, role, name)
    type_text(value)
    if role == pyatspi.ROLE_PASSWORD_TEXT:
        # A masked field tells nobody what it holds, not even its length.
        time.sleep(0.5)
        return
    wait_for("'%s' to hold what was typed" % name, lambda: text_of(entry) == value)


def tab_to(app, role, name, tabs=40):
    node = focused(app)
    for _ in range(tabs):
        if node is not None and node.getRole() == role and node.name == name:
            return node
        if os.environ.get("ATSPI_TRACE"):
            print("tab from " + describe(node), flush=True)
        before = node
        press("Tab")
        # The bus reports the move a little later: wait for it before judging where focus is.
        end = time.monotonic() + 5
        node = focused(app)
        while node == before and time.monotonic() < end:
            time.sleep(0.1)
            node = focused(app)
    fail("Tab never reached %s '%s'" % (role, name))


def screenshot(name):
    """With ZENTARA_SHOT_DIR set, the whole screen is kept there as <name>-<size>.png."""
    folder = os.environ.get("ZENTARA_SHOT_DIR")
    if not folder:
        return
    time.sleep(2)  # photos and totals arrive from the service
    size = os.environ.get("ZENTARA_SHOT_SIZE", "1366x768")
    subprocess.run(["import", "-window", "root", os.path.join(folder, "%s-%s.png" % (name, size))], check=True)


def start_service(service, folder):
    demo = subprocess.run([service, "demo", "--data-dir", folder + "/service"], capture_output=True, text=True, check=True)
    gym = re.search(r"Gym sign-in:\s+ID (\S+)\s+user name (\S+)\s+password (\S+)", demo.stdout)
    owner = re.search(r"Super-admin:\s+user name (\S+)\s+password (\S+)", demo.stdout)
    if not gym or not owner:
        fail("the demo gym printed no sign-in: " + demo.stdout)
    log = open(folder + "/service.log", "w+")
    proc = subprocess.Popen([service, "serve", "--data-dir", folder + "/service", "--listen", "127.0.0.1:0"],
                            stdout=log, stderr=subprocess.STDOUT)
    def url():
        log.seek(0)
        m = re.search(r"^zentara-service listening on (http:\S+)$", log.read(), re.M)
        return m.group(1) if m else None
    return proc, wait_for("the service to listen", url), gym.groups(), owner.groups()


def main():
    desk, service = sys.argv[1], sys.argv[2]
    folder = tempfile.mkdtemp(prefix="zentara-atspi.")
    service_proc, url, gym, owner = start_service(service, folder)
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    desk_proc = subprocess.Popen([desk, "--base-url", url, "--data-dir", folder + "/desk"], env=env)
    try:
        app = wait_for("the desk on the accessibility bus", desk_app)
        # The gym's sign-in: the ID field has the focus; Tab walks the fields; Enter signs in.
        fill(app, "ID", gym[0])
        press("Tab")
        fill(app, "Username", gym[1])
        press("Tab")
        fill(app, "Password", gym[2], pyatspi.ROLE_PASSWORD_TEXT)
        press("Return")
        # The admin sign-in opens with its user name field focused.
        fill(app, "Username", owner[0])
        press("Tab")
        fill(app, "Password", owner[1], pyatspi.ROLE_PASSWORD_TEXT)
        press("Return")
        # The main screen may open with the "New Notification" dialog; it is read out and closed with Enter.
        # While a dialog is open only the dialog is in reach: the main screen shows as its menu or
        # as the dialog over it.
        wait_for("the main screen", lambda: showing(app, pyatspi.ROLE_PUSH_BUTTON, "Members")
                 or showing(app, pyatspi.ROLE_DIALOG, "New Notification"))
        time.sleep(2)
        note = showing(app, pyatspi.ROLE_DIALOG, "New Notification")
        if note is not None:
            # The menu under the dialog is out of the screen reader's reach while it is open.
            covered = showing(app, pyatspi.ROLE_PUSH_BUTTON, "Members")
            if covered is not None:
                fail("the menu's 'Members' can be reached under the open dialog")
            expect_focus(app, pyatspi.ROLE_PUSH_BUTTON, "OK")
            press("Return")
            wait_for("the notification dialog to close", lambda: showing(app, pyatspi.ROLE_DIALOG, "New Notification") is None)
            wait_for("the menu back in reach", lambda: showing(app, pyatspi.ROLE_PUSH_BUTTON, "Members"))
            print("the menu was out of reach under the dialog", flush=True)
        screenshot("dashboard")
        # Tab to the menu's "Members", Enter; then the members menu's list tile.
        tab_to(app, pyatspi.ROLE_PUSH_BUTTON, "Members")
        press("Return")
        tile = wait_for("the members menu", lambda: showing(app, pyatspi.ROLE_PUSH_BUTTON, "View Members"))
        tab_to(app, pyatspi.ROLE_PUSH_BUTTON, tile.name)
        press("Return")
        search = tab_to(app, pyatspi.ROLE_TEXT, "Search Member By Name")
        screenshot("member-list")
        type_text(MEMBER.split()[0])
        def member_shown():
            for node in walk(app):
                try:
                    if MEMBER in (node.name or "") and node.getState().contains(pyatspi.STATE_SHOWING):
                        return node
                except Exception:
                    continue
            return None
        row = wait_for("'%s' in the member list" % MEMBER, member_shown)
        print("found %s" % describe(row), flush=True)
        screenshot("member-search")
        # Only the rows the search leaves are heard as showing: none the filter took out, none of a
        # screen left behind.
        typed = MEMBER.split()[0].lower()
        stray = [describe(r) for r in showing_rows(app) if typed not in (r.name or "").lower()]
        if stray:
            fail("rows the search filtered out are heard as showing: " + ", ".join(stray[:5]))
        print("only the %d matching rows are showing" % len(showing_rows(app)), flush=True)

        # A sale by keyboard: the menu entry and the tile pressed through their actions, then the
        # search typed, the result row's own action; the focus then waits on the quantity.
        entry = wait_for("the menu's 'Sale and Expence'", lambda: showing(app, pyatspi.ROLE_PUSH_BUTTON, "Sale and Expence"))
        do_action(entry, "Press")
        tile = wait_for("the sale and expense menu", lambda: showing(app, pyatspi.ROLE_PUSH_BUTTON, "Add Product Sale"))
        do_action(tile, "Press")
        expect_focus(app, pyatspi.ROLE_TEXT, "Search Item")
        # The member list left behind is not heard any more.
        left = [describe(r) for r in showing_rows(app) if MEMBER in (r.name or "")]
        if left:
            fail("the member list left behind is heard as showing: " + ", ".join(left))
        type_text(ITEM.split()[0])
        def item_row():
            for r in showing_rows(app):
                if ITEM in (r.name or ""):
                    return r
            return None
        result = wait_for("'%s' among the search results" % ITEM, item_row)
        stray = [describe(r) for r in showing_rows(app) if ITEM.split()[0].lower() not in (r.name or "").lower()]
        if stray:
            fail("rows that do not match the item search are heard as showing: " + ", ".join(stray[:5]))
        names = actions_of(result)
        if "Add" not in names or "Toggle" in names:
            fail("the result row should offer 'Add' (what Enter does), offers %s" % names)
        do_action(result, "Add")
        quantity = expect_focus(app, pyatspi.ROLE_TEXT, "Quantity")
        wait_for("the quantity of the picked item", lambda: text_of(quantity) == "1")
        wait_for("the result card to close", lambda: item_row() is None)
        print("picked %s by its action; the focus is on Quantity" % ITEM, flush=True)
        screenshot("product-sale")
        print("3 passed, 0 failed", flush=True)
    finally:
        desk_proc.terminate()
        service_proc.terminate()
        desk_proc.wait(10)
        service_proc.wait(10)


if __name__ == "__main__":
    main()
