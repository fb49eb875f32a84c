#!/usr/bin/env python3
"""Writes the five pencil animations (Lottie JSON) next to this script.

The colours in the files are placeholders: PencilLottie overrides every layer's colour by
name ("body", "band", "eraser", "wood", "lead", "dot", "paper", "ink", "faint").
Run again after a change: python3 make_pencil_animations.py
"""
import json
import math
import os

GREY = [0.3, 0.35, 0.5, 1]
FPS = 30


def static(v):
    return {"a": 0, "k": v}


def keyed(frames):
    """frames: list of (t, value); eased in and out."""
    ks = []
    for i, (t, v) in enumerate(frames):
        v = v if isinstance(v, list) else [v]
        k = {"t": t, "s": v}
        if i + 1 < len(frames):
            k["i"] = {"x": [0.4], "y": [1]}
            k["o"] = {"x": [0.6], "y": [0]}
        ks.append(k)
    return {"a": 1, "k": ks}


def transform(p=(0, 0), r=0, s=100, o=100):
    return {
        "o": o if isinstance(o, dict) else static(o),
        "r": r if isinstance(r, dict) else static(r),
        "p": p if isinstance(p, dict) else static([p[0], p[1], 0]),
        "a": static([0, 0, 0]),
        "s": s if isinstance(s, dict) else static([s, s, 100]),
    }


def group_tr():
    return {"ty": "tr", "p": static([0, 0]), "a": static([0, 0]), "s": static([100, 100]),
            "r": static(0), "o": static(100), "nm": "tr"}


def fill():
    return {"ty": "fl", "c": static(GREY), "o": static(100), "r": 1, "nm": "fill"}


def stroke(width):
    return {"ty": "st", "c": static(GREY), "o": static(100), "w": static(width), "lc": 2,
            "lj": 2, "nm": "stroke"}


def rect(cx, cy, w, h, r=0):
    return {"ty": "rc", "d": 1, "p": static([cx, cy]), "s": static([w, h]), "r": static(r),
            "nm": "rect"}


def ellipse(cx, cy, d):
    return {"ty": "el", "d": 1, "p": static([cx, cy]), "s": static([d, d]), "nm": "ellipse"}


def path(points, closed=False, tangents=None):
    tangents = tangents or [(0, 0)] * len(points)
    return {"ty": "sh", "nm": "path", "ks": static({
        "c": closed,
        "v": [list(p) for p in points],
        "i": [[-tx, -ty] for tx, ty in tangents],
        "o": [[tx, ty] for tx, ty in tangents],
    })}


def trim(end_frames):
    return {"ty": "tm", "s": static(0), "e": keyed(end_frames), "o": static(0), "m": 1,
            "nm": "trim"}


def layer(ind, name, shapes, op, ks=None, parent=None, opacity=100):
    out = {"ddd": 0, "ind": ind, "ty": 4, "nm": name, "sr": 1,
           "ks": ks or transform(o=opacity), "ao": 0,
           "shapes": [{"ty": "gr", "nm": name + " group", "it": shapes + [group_tr()]}],
           "ip": 0, "op": op, "st": 0, "bm": 0}
    if parent is not None:
        out["parent"] = parent
    return out


def null_layer(ind, name, ks, op):
    return {"ddd": 0, "ind": ind, "ty": 3, "nm": name, "sr": 1, "ks": ks, "ao": 0,
            "ip": 0, "op": op, "st": 0, "bm": 0}


def pencil(first_ind, op, position, rotation=35, scale=100):
    """A pencil whose tip sits at the null layer's origin, pointing down."""
    n = first_ind
    layers = [null_layer(n, "pencil", transform(p=position, r=rotation, s=scale), op)]
    parts = [
        ("lead", [path([(0, 0), (-4, -9), (4, -9)], closed=True), fill()]),
        ("wood", [path([(-4, -9), (-10, -24), (10, -24), (4, -9)], closed=True), fill()]),
        ("body", [rect(0, -52, 20, 56), fill()]),
        ("band", [rect(0, -84, 20, 8), fill()]),
        ("eraser", [rect(0, -96, 20, 16, 5), fill()]),
    ]
    for i, (name, shapes) in enumerate(parts):
        layers.append(layer(n + 1 + i, name, shapes, op, parent=n))
    return layers


def document(name, w, h, op, layers):
    # Lottie draws the first layer on top.
    return {"v": "5.7.4", "fr": FPS, "ip": 0, "op": op, "w": w, "h": h, "nm": name, "ddd": 0,
            "assets": [], "layers": list(reversed(layers))}


def wave(x0, x1, y, amp, steps):
    pts, tans = [], []
    for k in range(steps + 1):
        x = x0 + (x1 - x0) * k / steps
        pts.append((x, y + (amp if k % 2 else -amp)))
        tans.append(((x1 - x0) / steps / 2.5, 0))
    return pts, tans


def writing():
    op = 60
    pts, tans = wave(60, 200, 98, 9, 7)
    pen = [(round(i * 48 / 7), [x, yy, 0]) for i, (x, yy) in enumerate(pts)] + [(op, [pts[0][0], pts[0][1], 0])]
    layers = [
        layer(1, "paper", [rect(140, 98, 230, 120, 18), fill()], op, opacity=14),
        layer(2, "faint", [path([(55, 66), (225, 66)]), path([(55, 130), (180, 130)]),
                           stroke(5)], op, opacity=40),
        layer(3, "ink", [path(pts, tangents=tans), trim([(0, 0), (48, 100), (56, 100)]),
                         stroke(5)], op),
    ]
    layers += pencil(10, op, keyed(pen), rotation=35)
    return document("pencil_writing", 280, 170, op, layers)


def checklist():
    op = 90
    layers = [layer(1, "paper", [rect(110, 110, 170, 180, 18), fill()], op, opacity=14)]
    pen = []
    for row in range(3):
        y = 55 + row * 45
        layers.append(layer(2 + row * 3, "faint",
                            [rect(62, y, 22, 22, 5), stroke(3)], op, opacity=55))
        layers.append(layer(3 + row * 3, "faint", [path([(88, y), (170, y)]), stroke(5)], op,
                            opacity=40))
        t0 = row * 25
        layers.append(layer(4 + row * 3, "ink",
                            [path([(54, y), (61, y + 7), (72, y - 8)]),
                             trim([(0, 0), (t0, 0), (t0 + 15, 100), (op - 6, 100)]), stroke(4)],
                            op))
        pen += [(t0, [54, y, 0]), (t0 + 15, [72, y - 8, 0])]
    pen.append((op, [54, 55, 0]))
    layers += pencil(20, op, keyed(pen), rotation=30, scale=80)
    return document("pencil_checklist", 220, 210, op, layers)


def dots():
    op = 36
    layers = []
    for i in range(3):
        t0 = i * 6
        scale = keyed([(0, [70, 70, 100]), (t0, [70, 70, 100]), (t0 + 8, [100, 100, 100]),
                       (t0 + 16, [70, 70, 100]), (op, [70, 70, 100])])
        opacity = keyed([(0, 45), (t0, 45), (t0 + 8, 100), (t0 + 16, 45), (op, 45)])
        x = 40 + i * 40
        layers.append(layer(1 + i, "dot", [ellipse(0, 0, 28), fill()], op,
                            ks=transform(p=(x, 55), s=scale, o=opacity)))
    return document("pencil_dots", 160, 110, op, layers)


def empty():
    op = 60
    layers = [
        layer(1, "paper", [rect(100, 100, 150, 130, 16), fill()], op, opacity=14),
        layer(2, "faint", [path([(50, 75), (150, 75)]), path([(50, 100), (150, 100)]),
                           path([(50, 125), (115, 125)]), stroke(5)], op, opacity=40),
    ]
    bob = keyed([(0, [150, 118, 0]), (30, [150, 104, 0]), (op, [150, 118, 0])])
    tilt = keyed([(0, 28), (30, 36), (op, 28)])
    layers += pencil(10, op, bob, rotation=tilt, scale=85)
    return document("pencil_empty", 200, 180, op, layers)


def heart_points(cx, cy, s):
    pts = []
    for k in range(24):
        a = 2 * math.pi * k / 24
        x = 16 * math.sin(a) ** 3
        y = 13 * math.cos(a) - 5 * math.cos(2 * a) - 2 * math.cos(3 * a) - math.cos(4 * a)
        pts.append((round(cx + x * s, 2), round(cy - y * s, 2)))
    return pts


def favorite():
    op = 60
    pts = heart_points(110, 100, 4.2)
    pen = [(round(i * 48 / len(pts)), [x, y, 0]) for i, (x, y) in enumerate(pts)]
    pen += [(48, [pts[0][0], pts[0][1], 0]), (op, [pts[0][0], pts[0][1], 0])]
    layers = [
        layer(1, "paper", [path(pts, closed=True), fill()], op, opacity=14),
        layer(2, "faint", [path(pts, closed=True), stroke(3)], op, opacity=35),
        layer(3, "ink", [path(pts + [pts[0]]), trim([(0, 0), (48, 100), (56, 100)]), stroke(5)],
              op),
    ]
    layers += pencil(10, op, keyed(pen), rotation=35, scale=80)
    return document("pencil_favorite", 220, 200, op, layers)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for doc in (writing(), checklist(), dots(), empty(), favorite()):
        with open(os.path.join(here, doc["nm"] + ".json"), "w") as f:
            json.dump(doc, f, separators=(",", ":"))
            f.write("\n")
