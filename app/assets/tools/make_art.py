#!/usr/bin/env python3
"""Draws every picture under lib/assets/ from one set of shapes, so that the
white, grey and purple variants of an icon can never drift apart.

SVG files are written directly; PNG and JPG files are rendered from a
temporary SVG with rsvg-convert (package librsvg2-bin) and ImageMagick.
The results are committed, so the build never needs these tools.

    python3 app/assets/tools/make_art.py
"""
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(os.path.dirname(HERE), "lib", "assets")
CONVERT = "/usr/bin/convert"  # the real ImageMagick, not a stand-in earlier in PATH

PURPLE = "#B248B2"
PURPLE_DARK = "#8E3A8E"
TINT = "#F1E4F1"
DARK = "#333333"
GREY = "#777777"
LIGHT = "#BDBDBD"
WHITE = "#FFFFFF"

# ---------------------------------------------------------------- line glyphs
# Drawn on a 24 grid, stroke only, so any of them can be tinted to one colour.
GLYPHS = {
    "overview": '<rect x="3.5" y="3.5" width="7" height="7" rx="2"/><rect x="13.5" y="3.5" width="7" height="7" rx="2"/>'
                '<rect x="3.5" y="13.5" width="7" height="7" rx="2"/><rect x="13.5" y="13.5" width="7" height="7" rx="2"/>',
    "members": '<circle cx="9" cy="8" r="3.5"/><path d="M2.5 20c0-3.6 2.9-6.5 6.5-6.5s6.5 2.9 6.5 6.5"/>'
               '<path d="M15.5 4.9a3.3 3.3 0 0 1 0 6.3"/><path d="M18 14.2c2.1.8 3.5 2.9 3.5 5.3"/>',
    "fee": '<rect x="2.5" y="6" width="19" height="12" rx="2"/><circle cx="12" cy="12" r="2.8"/>'
           '<path d="M6 9.5v5M18 9.5v5"/>',
    "attendance": '<rect x="4.5" y="4.5" width="15" height="17" rx="2"/><rect x="9" y="2.8" width="6" height="3.4" rx="1"/>'
                  '<path d="M8.5 13.5l2.4 2.4 4.6-4.8"/>',
    "wallet": '<path d="M19.5 8.5V6.5a2 2 0 0 0-2-2H5.5a2 2 0 0 0-2 2v11a2 2 0 0 0 2 2h14a1 1 0 0 0 1-1v-9a1 1 0 0 0-1-1H3.5"/>'
              '<path d="M16.5 14h.5"/>',
    "inventory": '<path d="M3.5 7.5L12 3l8.5 4.5v9L12 21l-8.5-4.5z"/><path d="M3.5 7.5L12 12l8.5-4.5M12 12v9"/>'
                 '<path d="M7.8 5.2l8.4 4.6"/>',
    "bell": '<path d="M6 16.5V11a6 6 0 0 1 12 0v5.5l1.5 2h-15z"/><path d="M10 21a2.2 2.2 0 0 0 4 0"/><path d="M12 3v2"/>',
    "headset": '<path d="M4.5 13v-1.5a7.5 7.5 0 0 1 15 0V13"/><rect x="3" y="12.5" width="4" height="6" rx="1.5"/>'
               '<rect x="17" y="12.5" width="4" height="6" rx="1.5"/><path d="M19 18.5c0 1.7-1.6 2.5-4 2.5h-2"/>',
    "logout": '<path d="M10 4H6a2 2 0 0 0-2 2v12a2 2 0 0 0 2 2h4"/><path d="M15 8l4 4-4 4M19 12H9"/>',
    "person_check": '<circle cx="9.5" cy="7.5" r="3.5"/><path d="M3 20c0-3.6 2.9-6.5 6.5-6.5 1.5 0 2.9.5 4 1.4"/>'
                    '<path d="M14.5 17.5l2.2 2.2 4.3-4.7"/>',
    "person_plus": '<circle cx="9.5" cy="7.5" r="3.5"/><path d="M3 20c0-3.6 2.9-6.5 6.5-6.5 1.6 0 3 .5 4.2 1.4"/>'
                   '<path d="M18 13.5v7M14.5 17h7"/>',
    "person_list": '<circle cx="8" cy="8" r="3.2"/><path d="M2.5 19.5c0-3.2 2.5-5.8 5.5-5.8s5.5 2.6 5.5 5.8"/>'
                   '<path d="M15.5 7h6M15.5 11h6M17.5 15h4"/>',
    "calendar_list": '<rect x="3.5" y="5" width="17" height="15.5" rx="2"/><path d="M3.5 9.5h17M8 3v4M16 3v4"/>'
                     '<path d="M7.5 13.5h9M7.5 17h5.5"/>',
    "calendar_person": '<rect x="3.5" y="5" width="17" height="15.5" rx="2"/><path d="M3.5 9.5h17M8 3v4M16 3v4"/>'
                       '<circle cx="12" cy="13.2" r="1.8"/><path d="M8.8 18.6c.5-1.7 1.8-2.6 3.2-2.6s2.7.9 3.2 2.6"/>',
    "shield_person": '<path d="M12 3l7 2.8v5.4c0 4.5-3 7.9-7 9.8-4-1.9-7-5.3-7-9.8V5.8z"/>'
                     '<circle cx="12" cy="10" r="2.2"/><path d="M8.3 16.3c.8-1.6 2.1-2.4 3.7-2.4s2.9.8 3.7 2.4"/>',
    "lock": '<rect x="4.5" y="10.5" width="15" height="10" rx="2"/><path d="M8 10.5V7.5a4 4 0 0 1 8 0v3"/>'
            '<path d="M9 15.5h.01M12 15.5h.01M15 15.5h.01" stroke-width="2.6"/>',
    "bag_plus": '<path d="M5 8h14l-1 12.5H6z"/><path d="M9 8V6.5a3 3 0 0 1 6 0V8"/><path d="M12 11.5v6M9 14.5h6"/>',
    "bag_list": '<path d="M5 8h14l-1 12.5H6z"/><path d="M9 8V6.5a3 3 0 0 1 6 0V8"/><path d="M9 12.5h6M9 16h4"/>',
    "receipt_plus": '<path d="M6 3h12v18l-2-1.4-2 1.4-2-1.4-2 1.4-2-1.4L6 21z"/><path d="M12 7.5v6M9 10.5h6"/>',
    "receipt_list": '<path d="M6 3h12v18l-2-1.4-2 1.4-2-1.4-2 1.4-2-1.4L6 21z"/><path d="M9 8h6M9 11.5h6M9 15h3.5"/>',
    "calendar": '<rect x="3.5" y="5" width="17" height="15.5" rx="2"/><path d="M3.5 9.5h17M8 3v4M16 3v4"/>',
    "chart": '<path d="M4 4v16h16"/><path d="M8.5 16v-4M12.5 16V8M16.5 16v-6"/>',
    "box_plus": '<path d="M3.5 6.5h17v3h-17z"/><path d="M5 9.5h14v9.5a1.5 1.5 0 0 1-1.5 1.5h-11A1.5 1.5 0 0 1 5 19z"/>'
                '<path d="M12 12.3v5.4M9.3 15h5.4"/>',
    "box_list": '<path d="M3.5 6.5h17v3h-17z"/><path d="M5 9.5h14v9.5a1.5 1.5 0 0 1-1.5 1.5h-11A1.5 1.5 0 0 1 5 19z"/>'
                '<path d="M9.5 13h5"/>',
    "search": '<circle cx="10.5" cy="10.5" r="6.5"/><path d="M15.3 15.3L20 20"/>',
    "clock": '<circle cx="12" cy="12" r="8.5"/><path d="M12 7.5V12l3 2"/>',
    "forward": '<circle cx="12" cy="12" r="9.5"/><path d="M7.5 12h8.5M13 8.5l3.5 3.5-3.5 3.5"/>',
    "people": '<circle cx="12" cy="7.5" r="3.2"/><path d="M6.5 19.5c0-3.1 2.5-5.6 5.5-5.6s5.5 2.5 5.5 5.6"/>'
              '<circle cx="5.5" cy="9.5" r="2.2"/><path d="M2 17.5c0-2 1.3-3.7 3.3-3.9"/>'
              '<circle cx="18.5" cy="9.5" r="2.2"/><path d="M22 17.5c0-2-1.3-3.7-3.3-3.9"/>',
    "person_card": '<rect x="3" y="5" width="18" height="14" rx="2"/><circle cx="9" cy="11" r="2.2"/>'
                   '<path d="M5.8 16.2c.6-1.4 1.8-2.1 3.2-2.1s2.6.7 3.2 2.1M14.5 10h3.5M14.5 13.5h3.5"/>',
    "phone_android": '<rect x="6.5" y="2.5" width="11" height="19" rx="1.6"/>'
                     '<path d="M12 5.2h.01" stroke-width="2.2"/><path d="M10 18.8h4"/>',
    "phone_ios": '<rect x="6.5" y="2.5" width="11" height="19" rx="3"/><path d="M10.5 4.8h3M10 19h4"/>',
}


def svg(w, h, body, vb=None):
    vb = vb or f"0 0 {w} {h}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{vb}">'
            f'{body}</svg>\n')


def stroke_group(glyph, colour, width=1.8, extra=""):
    return (f'<g fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" '
            f'stroke-linejoin="round"{extra}>{GLYPHS[glyph]}</g>')


def line_icon(glyph, colour, size=24):
    return svg(size, size, stroke_group(glyph, colour), "0 0 24 24")


# ---------------------------------------------------------------- letters
# A small stroke alphabet on a 4 x 6 cell, for the few words the badges and
# the logo carry; drawing them as paths keeps them independent of fonts.
LETTERS = {
    "A": ("M0 6L2 0l2 6M.7 4h2.6", 4),
    "C": ("M4 1C3.6.4 2.9 0 2.1 0 .9 0 0 1.3 0 3s.9 3 2.1 3c.8 0 1.5-.4 1.9-1", 4),
    "D": ("M0 0v6h1.6C3.1 6 4 4.8 4 3S3.1 0 1.6 0z", 4),
    "E": ("M3.6 0H0v6h3.6M0 3h3", 3.6),
    "G": ("M4 1C3.6.4 2.9 0 2.1 0 .9 0 0 1.3 0 3s.9 3 2.1 3C3.3 6 4 5.2 4 4V3.4H2.4", 4),
    "H": ("M0 0v6M4 0v6M0 3h4", 4),
    "I": ("M.5 0v6", 1),
    "N": ("M0 6V0l4 6V0", 4),
    "P": ("M0 6V0h2.2c1.1 0 1.8.7 1.8 1.7s-.7 1.7-1.8 1.7H0", 4),
    "R": ("M0 6V0h2.2c1.1 0 1.8.7 1.8 1.7s-.7 1.7-1.8 1.7H0M2.2 3.4L4 6", 4),
    "S": ("M3.8.9C3.4.3 2.8 0 2 0 1 0 .2.6.2 1.5c0 2 3.8 1.2 3.8 3.1 0 .9-.8 1.4-1.9 1.4-.9 0-1.7-.3-2.1-.9", 4),
    "T": ("M0 0h4M2 0v6", 4),
    "Z": ("M0 0h4L0 6h4", 4),
}


# Pairs whose open sides face each other sit closer.
KERN = {"TA": -1.0, "AT": -1.0}


def word(text, x, y, height, colour, weight=1.1, gap=1.7):
    """Stroked word with its top-left at (x, y), letters `height` high."""
    k = height / 6.0
    parts, cx = [], 0.0
    for i, ch in enumerate(text):
        if ch == " ":
            cx += 2.6
            continue
        d, adv = LETTERS[ch]
        parts.append(f'<path transform="translate({cx:.2f} 0)" d="{d}"/>')
        cx += adv + gap + KERN.get(text[i:i + 2], 0.0)
    return (f'<g transform="translate({x} {y}) scale({k:.4f})" fill="none" stroke="{colour}" '
            f'stroke-width="{weight}" stroke-linecap="round" stroke-linejoin="round">{"".join(parts)}</g>')


def word_width(text, height, gap=1.7):
    units = sum(2.6 if c == " " else LETTERS[c][1] + gap + KERN.get(text[i:i + 2], 0.0)
                for i, c in enumerate(text)) - gap
    return units * height / 6.0


# ---------------------------------------------------------------- logo
def mark(x=0, y=0, size=64, bg=PURPLE, fg=WHITE):
    """The Zentara mark: a Z built from two dumbbells and the bar joining them."""
    k = size / 64.0
    return (f'<g transform="translate({x} {y}) scale({k:.4f})">'
            f'<rect width="64" height="64" rx="16" fill="{bg}"/>'
            f'<g fill="none" stroke="{fg}" stroke-width="5.5" stroke-linecap="round" stroke-linejoin="round">'
            f'<path d="M20 19h24M20 45h24M42 21.5L22 42.5"/></g>'
            f'<g fill="{fg}"><rect x="12" y="12.5" width="7" height="13" rx="2.5"/>'
            f'<rect x="45" y="12.5" width="7" height="13" rx="2.5"/>'
            f'<rect x="12" y="38.5" width="7" height="13" rx="2.5"/>'
            f'<rect x="45" y="38.5" width="7" height="13" rx="2.5"/></g></g>')


def logo():
    text_h = 28
    tw = word_width("ZENTARA", text_h)
    w = round(76 + tw + 6)
    body = mark(0, 4, 64) + word("ZENTARA", 76, 22, text_h, DARK, weight=1.15) \
        + f'<rect x="76" y="58" width="{tw * 0.34:.1f}" height="4" rx="2" fill="{PURPLE}"/>'
    return svg(w, 72, body)


# ---------------------------------------------------------------- pictures
def badge_picture(glyph):
    """Dashboard card picture: purple glyph on a light purple rounded square."""
    return svg(40, 40, f'<rect width="40" height="40" rx="11" fill="{TINT}"/>'
               f'<g transform="translate(8 8)">{stroke_group(glyph, PURPLE, 1.9)}</g>')


def round_badge_icon(glyph, size=28):
    """A purple disc with a white glyph and a white rim, laid over a photo's edge."""
    return svg(size, size, f'<circle cx="14" cy="14" r="13" fill="{PURPLE}" stroke="{WHITE}" stroke-width="2"/>'
               f'<g transform="translate(6.5 6.5) scale(.625)">{stroke_group(glyph, WHITE, 2.4)}</g>', "0 0 28 28")


GLYPHS["camera"] = ('<path d="M4 8h3l1.6-2.5h6.8L17 8h3a1 1 0 0 1 1 1v10a1 1 0 0 1-1 1H4a1 1 0 0 1-1-1V9a1 1 0 0 1 1-1z"/>'
                    '<circle cx="12" cy="13.5" r="3.2"/>')
GLYPHS["pencil"] = '<path d="M5 19l.8-3.6L15.6 5.6a1.9 1.9 0 0 1 2.8 2.8L8.6 18.2z"/><path d="M14 7.2l2.8 2.8"/>'
GLYPHS["chat_phone"] = ('<path d="M6 4h12a3 3 0 0 1 3 3v8a3 3 0 0 1-3 3h-6.5L7 21.5V18H6a3 3 0 0 1-3-3V7a3 3 0 0 1 3-3z"/>'
                        '<path d="M9.6 7.6l1.3 1.3-.8 1.2c.6 1.2 1.5 2.1 2.7 2.7l1.2-.8 1.3 1.3-.9 1.2c-2.7-.3-5.5-3-5.8-5.8z"/>')
GLYPHS["mail"] = '<rect x="3" y="5.5" width="18" height="13" rx="2"/><path d="M3.8 6.5L12 12.5l8.2-6"/>'


def disc_icon(glyph):
    """Contact row picture: white glyph on a purple disc."""
    return svg(32, 32, f'<circle cx="16" cy="16" r="16" fill="{PURPLE}"/>'
               f'<g transform="translate(6 6) scale(.8333)">{stroke_group(glyph, WHITE, 2.0)}</g>')


def overview_icon():
    # Drawn white (selected menu entry on purple) but also used on the light
    # grey month and date boxes: the purple outline disappears on purple and
    # keeps the white tiles visible on grey.
    tiles = GLYPHS["overview"]
    return svg(24, 24, f'<g fill="{WHITE}" stroke="{PURPLE}" stroke-width="1.6" stroke-linejoin="round">{tiles}</g>',
               "0 0 24 24")


def calendar_picker():
    return svg(24, 24, stroke_group("calendar", GREY)
               + f'<rect x="13.5" y="13" width="4" height="4" rx="1" fill="{PURPLE}"/>', "0 0 24 24")


def status_badge(text, fg, bg, w, h=28, pill=True, glyph=None):
    rx = h / 2 if pill else 6
    text_h = 10
    tw = word_width(text, text_h, gap=1.9)
    gw = 12 if glyph else 0
    x0 = (w - tw - gw - (5 if glyph else 0)) / 2
    body = f'<rect width="{w}" height="{h}" rx="{rx}" fill="{bg}"/>'
    if glyph == "check":
        body += (f'<path d="M{x0:.1f} {h/2:.1f}l3.5 3.5 7-7.5" fill="none" stroke="{fg}" stroke-width="2.2" '
                 f'stroke-linecap="round" stroke-linejoin="round"/>')
    elif glyph == "clock":
        cx = x0 + 6
        body += (f'<g fill="none" stroke="{fg}" stroke-width="1.8" stroke-linecap="round">'
                 f'<circle cx="{cx:.1f}" cy="{h/2}" r="5.6"/><path d="M{cx:.1f} {h/2-3}v3l2 1.4"/></g>')
    body += word(text, round(x0 + gw + (5 if glyph else 0), 1), (h - text_h) / 2, text_h, fg, weight=1.35, gap=1.9)
    return svg(w, h, body)


def scan_here():
    # Dashboard "Attendance QR" picture (drawn 100 x 40): a code symbol and the words.
    q = []
    for fx, fy in ((4, 4), (20, 4), (4, 20)):
        q.append(f'<rect x="{fx}" y="{fy}" width="8" height="8" rx="1.5" fill="none" stroke="{WHITE}" stroke-width="2"/>'
                 f'<rect x="{fx+2.8}" y="{fy+2.8}" width="2.4" height="2.4" fill="{WHITE}"/>')
    for x, y in ((16, 5), (16, 10), (21, 16), (26, 16), (16, 21), (21, 26), (26, 22), (16, 26), (27, 27)):
        q.append(f'<rect x="{x}" y="{y}" width="3" height="3" rx=".6" fill="{WHITE}"/>')
    code = f'<g transform="translate(6 4)">{"".join(q)}</g>'
    body = (f'<rect width="100" height="40" rx="9" fill="{PURPLE}"/>{code}'
            + word("SCAN", 45, 7.5, 10, WHITE, weight=1.35)
            + word("HERE", 45, 22.5, 10, WHITE, weight=1.35))
    return svg(100, 40, body)


def no_profile():
    return svg(256, 256, f'<rect width="256" height="256" fill="{TINT}"/>'
               f'<circle cx="128" cy="104" r="46" fill="#D8B7D8"/>'
               f'<path d="M36 256c0-62 41-98 92-98s92 36 92 98z" fill="#D8B7D8"/>')


def login_picture():
    skin, hair = "#E9B48F", DARK
    dumbbell = lambda cx, cy: (
        f'<g><path d="M{cx-36} {cy}h72" stroke="{DARK}" stroke-width="10" stroke-linecap="round"/>'
        f'<rect x="{cx-52}" y="{cy-30}" width="20" height="60" rx="7" fill="{DARK}"/>'
        f'<rect x="{cx+32}" y="{cy-30}" width="20" height="60" rx="7" fill="{DARK}"/>'
        f'<rect x="{cx-64}" y="{cy-20}" width="14" height="40" rx="5" fill="{GREY}"/>'
        f'<rect x="{cx+50}" y="{cy-20}" width="14" height="40" rx="5" fill="{GREY}"/></g>')
    check_row = lambda i: (
        f'<circle cx="34" cy="{44 + i*48}" r="15" fill="{TINT}"/>'
        f'<circle cx="34" cy="{40 + i*48}" r="5" fill="#D8B7D8"/>'
        f'<path d="M25 {54 + i*48}c1.5-5 5-7 9-7s7.5 2 9 7" fill="#D8B7D8"/>'
        f'<rect x="60" y="{35 + i*48}" width="92" height="8" rx="4" fill="{LIGHT}"/>'
        f'<rect x="60" y="{49 + i*48}" width="58" height="6" rx="3" fill="#E3E3E3"/>'
        f'<circle cx="196" cy="{44 + i*48}" r="13" fill="{PURPLE}"/>'
        f'<path d="M190 {44 + i*48}l4 4 8-8" fill="none" stroke="{WHITE}" stroke-width="3" '
        f'stroke-linecap="round" stroke-linejoin="round"/>')
    sparkle = lambda x, y, s, c: (
        f'<path d="M{x} {y-s}v{2*s}M{x-s} {y}h{2*s}" stroke="{c}" stroke-width="{s/2.6:.1f}" stroke-linecap="round"/>')
    body = (
        f'<rect width="900" height="1000" fill="#FBF6FB"/>'
        f'<circle cx="450" cy="500" r="340" fill="{TINT}"/>'
        f'<circle cx="760" cy="860" r="90" fill="{TINT}"/>'
        f'<circle cx="120" cy="820" r="46" fill="#E8D3E8"/>'
        + sparkle(140, 150, 16, PURPLE) + sparkle(780, 120, 11, "#D8A8D8") + sparkle(820, 560, 14, PURPLE)
        + sparkle(95, 450, 10, "#D8A8D8")
        + f'<circle cx="700" cy="640" r="7" fill="#D8A8D8"/><circle cx="210" cy="420" r="6" fill="#D8A8D8"/>'
        # floor
        + f'<ellipse cx="450" cy="868" rx="300" ry="24" fill="#E6D0E6"/>'
        # pulse card
        + f'<g transform="translate(70 560)"><rect x="6" y="9" width="190" height="110" rx="20" fill="#E6D0E6"/><rect width="190" height="110" rx="20" fill="{WHITE}"/>'
          f'<path d="M22 62h36l14-28 20 54 16-40 10 14h50" fill="none" stroke="{PURPLE}" stroke-width="7" '
          f'stroke-linecap="round" stroke-linejoin="round"/></g>'
        # check-in card
        + f'<g transform="translate(580 200) rotate(5)"><rect x="6" y="10" width="232" height="176" rx="20" fill="#E6D0E6"/>'
          f'<rect width="232" height="176" rx="20" fill="{WHITE}"/>' + "".join(check_row(i) for i in range(3)) + '</g>'
        # kettlebell
        + f'<g><path d="M630 790Q628 700 672 700Q716 700 714 790" fill="none" stroke="{GREY}" stroke-width="18" '
          f'stroke-linecap="round"/><circle cx="672" cy="808" r="58" fill="{GREY}"/>'
          f'<rect x="646" y="830" width="52" height="18" rx="9" fill="#8E8E8E"/>'
          f'<path d="M636 790a40 40 0 0 1 22-30" fill="none" stroke="#9A9A9A" stroke-width="8" stroke-linecap="round"/></g>'
        # person: legs, shoes
        + f'<path d="M388 640L362 822M432 640L456 822" stroke="{DARK}" stroke-width="40" stroke-linecap="round"/>'
          f'<rect x="322" y="826" width="62" height="28" rx="14" fill="{GREY}"/>'
          f'<rect x="438" y="826" width="62" height="28" rx="14" fill="{GREY}"/>'
        # arms up holding dumbbells
        + f'<path d="M372 470L318 392L328 292M448 470L502 392L492 292" fill="none" stroke="{skin}" stroke-width="30" '
          f'stroke-linecap="round" stroke-linejoin="round"/>'
        + dumbbell(328, 270) + dumbbell(492, 270)
        + f'<circle cx="328" cy="282" r="18" fill="{skin}"/><circle cx="492" cy="282" r="18" fill="{skin}"/>'
        # torso
        + f'<rect x="356" y="440" width="108" height="210" rx="46" fill="{PURPLE}"/>'
          f'<path d="M360 612h100v18a22 22 0 0 1-22 22h-56a22 22 0 0 1-22-22z" fill="{PURPLE_DARK}"/>'
          f'<path d="M388 470q22 26 44 0" fill="none" stroke="{PURPLE_DARK}" stroke-width="6" stroke-linecap="round"/>'
        # neck, head, face, hair
        + f'<rect x="396" y="405" width="28" height="45" rx="10" fill="{skin}"/>'
          f'<circle cx="410" cy="370" r="46" fill="{skin}"/>'
          f'<path d="M364 372a46 46 0 0 1 92 0q-16-34-46-32-30-2-46 32z" fill="{hair}"/>'
          f'<circle cx="410" cy="314" r="19" fill="{hair}"/>'
          f'<circle cx="394" cy="378" r="4.5" fill="{DARK}"/><circle cx="426" cy="378" r="4.5" fill="{DARK}"/>'
          f'<path d="M398 395q12 10 24 0" fill="none" stroke="{DARK}" stroke-width="4" stroke-linecap="round"/>'
          f'<circle cx="384" cy="392" r="7" fill="#F2A0A8" opacity=".55"/>'
          f'<circle cx="436" cy="392" r="7" fill="#F2A0A8" opacity=".55"/>'
        # the brand mark on the wall, small
        + mark(395, 110, 70)
    )
    return svg(900, 1000, body)


# ---------------------------------------------------------------- outputs
def write(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def raster(rel, svg_text, w, h, quality=None):
    path = os.path.join(ROOT, rel)
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "src.svg")
        png = os.path.join(tmp, "out.png")
        with open(src, "w") as f:
            f.write(svg_text)
        subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", png, src], check=True)
        if rel.endswith(".jpg"):
            subprocess.run([CONVERT, png, "-background", "white", "-flatten", "-strip", "-sampling-factor", "4:2:0",
                            "-quality", str(quality or 86), path], check=True)
        else:
            subprocess.run([CONVERT, png, "-strip", "-define", "png:compression-level=9", path], check=True)


def main():
    i = "icons/"
    # logo
    write(i + "main_icon.svg", logo())

    # left menu: selected (white) / not selected (grey)
    write(i + "overview_icon.svg", overview_icon())
    write(i + "overiewGray.svg", line_icon("overview", GREY))
    for white, grey, g in (("membersWhite.svg", "members_icon.svg", "members"),
                           ("feeIconWhite.svg", "fee_icon.svg", "fee"),
                           ("attendanceIconWhite.svg", "attendance_icon.svg", "attendance"),
                           ("inventoryIconwhite.svg", "inventoryIcon.svg", "inventory")):
        write(i + white, line_icon(g, WHITE))
        write(i + grey, line_icon(g, GREY))
    raster(i + "expanceIcon.png", line_icon("wallet", WHITE), 72, 72)
    write(i + "expences_icon.svg", line_icon("wallet", GREY))
    raster(i + "NotificationWhiteicon.png", line_icon("bell", WHITE), 72, 72)
    write(i + "bell_icon.svg", line_icon("bell", GREY))
    write(i + "contactus_support.svg", line_icon("headset", GREY))
    write(i + "logoutIcon.svg", line_icon("logout", PURPLE))

    # section tiles: highlighted (purple, shown on a white badge) / grey
    for hi, lo, g in (("markattendancered.svg", "markattendancegray.svg", "person_check"),
                      ("attendancerecordsred.svg", "attendancerecordsgray.svg", "calendar_list"),
                      ("attendantbydatered.svg", "attendantbydategray.svg", "calendar_person"),
                      ("addexpencered.svg", "addexpencegray.svg", "receipt_plus"),
                      ("viewexpencered.svg", "viewexpencegray.svg", "receipt_list"),
                      ("viewprofilechartred.svg", "viewprofilechartgray.svg", "chart")):
        write(i + hi, line_icon(g, PURPLE))
        write(i + lo, line_icon(g, GREY))
    write(i + "addadmingray.svg", line_icon("person_plus", GREY))
    write(i + "alladminsred.svg", line_icon("shield_person", PURPLE))
    raster(i + "allAdminsGray.png", line_icon("shield_person", GREY), 96, 96)
    write(i + "updatesuperadminpasswordgray.svg", line_icon("lock", GREY))
    raster(i + "addproductsalered.png", line_icon("bag_plus", PURPLE), 96, 96)
    raster(i + "addproductsale.png", line_icon("bag_plus", GREY), 96, 96)
    raster(i + "viewproductsalered.png", line_icon("bag_list", PURPLE), 96, 96)
    raster(i + "viewproductsale.png", line_icon("bag_list", GREY), 96, 96)
    raster(i + "addInventoryred.png", line_icon("box_plus", PURPLE), 96, 96)
    raster(i + "addinventoryGray.png", line_icon("box_plus", GREY), 96, 96)
    # one picture for both states: grey body, purple line, readable on white and on light grey
    GLYPHS["box"] = GLYPHS["box_list"].replace('<path d="M9.5 13h5"/>', '')
    raster(i + "viewinventory.png", svg(24, 24, stroke_group("box", GREY)
           + f'<path d="M9.5 13h5" stroke="{PURPLE}" stroke-width="1.8" stroke-linecap="round"/>', "0 0 24 24"), 96, 96)

    # member tabs: selected (white on purple) / not selected (grey on white)
    write(i + "addNewMemberIconWhite.svg", line_icon("person_plus", WHITE))
    write(i + "addNewMemberIconGray.svg", line_icon("person_plus", GREY))
    write(i + "ViewMembersIconWhite.svg", line_icon("person_list", WHITE))
    write(i + "ViewMembersIconGray.svg", line_icon("person_list", GREY))

    # small pictures inside boxes, rows and fields
    write(i + "noificationIcon.svg", line_icon("bell", DARK))
    write(i + "bellIconpurple.svg", svg(40, 40, f'<circle cx="20" cy="20" r="20" fill="{TINT}"/>'
                                        f'<g transform="translate(8 8)">{stroke_group("bell", PURPLE, 1.9)}</g>'))
    write(i + "timeIconpurple.svg", line_icon("clock", PURPLE))
    write(i + "searchIcongray.svg", line_icon("search", GREY))
    write(i + "datepickerIcon.svg", calendar_picker())
    write(i + "imagepickerIcon.svg", round_badge_icon("camera"))
    write(i + "forwardCircleIconWhite.svg", svg(42, 42, stroke_group("forward", WHITE, 1.6), "0 0 24 24"))
    write(i + "forwardCircleIconGary.svg", svg(42, 42, stroke_group("forward", GREY, 1.6), "0 0 24 24"))
    write(i + "paidpurplebox.svg", status_badge("PAID", WHITE, PURPLE, 64, 26, pill=False))
    write(i + "androidIcon.svg", line_icon("phone_android", PURPLE))
    write(i + "iosIcon.svg", line_icon("phone_ios", PURPLE))
    raster(i + "whastapp.png", disc_icon("chat_phone"), 96, 96)
    raster(i + "email.png", disc_icon("mail"), 96, 96)

    # dashboard totals
    write(i + "totalPresentIcon.svg", badge_picture("person_check"))
    write(i + "totalTrainersIcon.svg", badge_picture("people"))
    write(i + "totalMembersIcon.svg", badge_picture("person_card"))

    m = "images/"
    write(m + "changePhotoIcon.svg", round_badge_icon("pencil"))
    write(m + "paidlightgreen.svg", status_badge("PAID", "#2E8B4E", "#E2F4E8", 96, 28, glyph="check"))
    write(m + "pendinglightred.svg", status_badge("PENDING", "#C83A3A", "#FCE6E6", 96, 28, glyph="clock"))
    write(m + "scanhereimage.svg", scan_here())
    raster(m + "noProfileimage.jpg", no_profile(), 256, 256, quality=88)
    raster(m + "loginscreenimage.jpg", login_picture(), 900, 1000, quality=84)


if __name__ == "__main__":
    main()
