#!/usr/bin/env python3
"""Writes the loading animation lib/assets/icons/zentara_logo_loading.json:
a Lottie (bodymovin 5) scene, 100 x 100, 60 frames at 30 fps, looping.
A purple arc grows and shrinks while it turns around a light track, and the
Zentara mark in the middle breathes. Frame 60 equals frame 0, so the loop
has no seam.

    python3 app/assets/tools/make_loading.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(os.path.dirname(HERE), "lib", "assets", "icons", "zentara_logo_loading.json")

FRAMES = 60
PURPLE = [0.698, 0.282, 0.698, 1]   # #B248B2
TINT = [0.945, 0.894, 0.945, 1]     # #F1E4F1
WHITE = [1, 1, 1, 1]

EASE = {"i": {"x": [0.45], "y": [1]}, "o": {"x": [0.55], "y": [0]}}
LINEAR = {"i": {"x": [1], "y": [1]}, "o": {"x": [0], "y": [0]}}


def static(v):
    return {"a": 0, "k": v}


def animated(points, ease):
    """points: [(frame, value list)]; each key also names its end value."""
    keys = []
    for (t, v), (_, nxt) in zip(points, points[1:]):
        keys.append({"t": t, "s": v, "e": nxt, **ease})
    keys.append({"t": points[-1][0], "s": points[-1][1]})
    return {"a": 1, "k": keys}


def group_transform():
    return {"ty": "tr", "p": static([0, 0]), "a": static([0, 0]), "s": static([100, 100]),
            "r": static(0), "o": static(100), "sk": static(0), "sa": static(0), "nm": "Transform"}


def group(name, items):
    return {"ty": "gr", "nm": name, "it": items + [group_transform()]}


def ellipse(size):
    return {"ty": "el", "d": 1, "p": static([0, 0]), "s": static([size, size]), "nm": "Ring"}


def rect(cx, cy, w, h, r):
    return {"ty": "rc", "d": 1, "p": static([cx, cy]), "s": static([w, h]), "r": static(r), "nm": "Rect"}


def line(points):
    n = len(points)
    return {"ty": "sh", "d": 1, "nm": "Line", "ks": static({
        "i": [[0, 0]] * n, "o": [[0, 0]] * n, "v": points, "c": False})}


def stroke(colour, width):
    return {"ty": "st", "c": static(colour), "o": static(100), "w": static(width), "lc": 2, "lj": 2,
            "nm": "Stroke"}


def fill(colour):
    return {"ty": "fl", "c": static(colour), "o": static(100), "r": 1, "nm": "Fill"}


def layer(index, name, shapes, rotation=None, scale=None):
    return {
        "ddd": 0, "ind": index, "ty": 4, "nm": name, "sr": 1, "ao": 0, "bm": 0,
        "ip": 0, "op": FRAMES, "st": 0,
        "ks": {"o": static(100), "r": rotation or static(0), "p": static([50, 50, 0]),
               "a": static([0, 0, 0]), "s": scale or static([100, 100, 100])},
        "shapes": shapes,
    }


def mark_shapes():
    # The logo mark (a 64 unit square) drawn 34 units wide, centred on 0.
    k = 34 / 64.0
    p = lambda x, y: [round((x - 32) * k, 3), round((y - 32) * k, 3)]
    plates = [rect(*p(cx, cy), 7 * k, 13 * k, 2.5 * k) for cx, cy in ((15.5, 19), (48.5, 19), (15.5, 45), (48.5, 45))]
    bars = [line([p(20, 19), p(44, 19)]), line([p(20, 45), p(44, 45)]), line([p(42, 21.5), p(22, 42.5)])]
    return [
        group("Plates", plates + [fill(WHITE)]),
        group("Z", bars + [stroke(WHITE, 5.5 * k)]),
        group("Tile", [rect(0, 0, 64 * k, 64 * k, 16 * k), fill(PURPLE)]),
    ]


def scene():
    arc = group("Arc", [
        ellipse(78),
        {"ty": "tm", "nm": "Trim", "m": 1,
         "s": static(0),
         "e": animated([(0, [10]), (30, [42]), (60, [10])], EASE),
         "o": animated([(0, [0]), (60, [360])], LINEAR)},
        stroke(PURPLE, 7),
    ])
    track = group("Track", [ellipse(78), stroke(TINT, 7)])
    pulse = animated([(0, [92, 92, 100]), (30, [102, 102, 100]), (60, [92, 92, 100])], EASE)
    turn = animated([(0, [0]), (60, [360])], LINEAR)
    return {
        "v": "5.7.4", "nm": "zentara_logo_loading", "fr": 30, "ip": 0, "op": FRAMES,
        "w": 100, "h": 100, "ddd": 0, "assets": [],
        "layers": [
            layer(1, "Mark", mark_shapes(), scale=pulse),
            layer(2, "Arc", [arc], rotation=turn),
            layer(3, "Track", [track]),
        ],
    }


if __name__ == "__main__":
    with open(OUT, "w") as f:
        json.dump(scene(), f, separators=(",", ":"))
        f.write("\n")
