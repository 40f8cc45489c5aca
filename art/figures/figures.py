#!/usr/bin/env python3
"""Draws the four figure sets as SVG: six shapes per set, each coloured ivory, ebony and red.

figures.py --list SET names the pictures; figures.py OUT_DIR SET writes OUT_DIR/fig_{w,b,r}_{pawn,knight,bishop,rook,queen,king}.svg.
Shapes live in a 100-unit box with the base at y 92; the picture is 104 units square (116 pixels) with the
shape centred, so a piece is about 98 pixels tall and a shadow fits below its foot.
"""
import os
import sys

CX = 50.0

# Body gradient stops (lit side, middle, shaded side), rim, inner lines, highlight strength.
COLOURS = {
    "w": dict(lit="#fffdf6", mid="#eedfbf", dark="#bfa57a", rim="#2e2013", line="#8d7350",
              gloss=0.55, grain="#a8895c"),
    "b": dict(lit="#6b625b", mid="#37312d", dark="#141110", rim="#efe4cf", line="#0b0908",
              gloss=0.30, grain="#000000"),
    "r": dict(lit="#ff8a6a", mid="#c9321e", dark="#6e0f08", rim="#2a0a05", line="#4e0905",
              gloss=0.45, grain="#3a0502"),
}
PIECES = ["pawn", "knight", "bishop", "rook", "queen", "king"]


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def pt(x, y):
    return fmt(x) + " " + fmt(y)


def lathe(segments):
    """A shape symmetric about the centre line from a right-hand half outline.

    The outline starts on the centre line at the bottom; each segment is ("L", (dx, y)),
    ("Q", c, p) or ("C", c1, c2, p) with dx measured from the centre. The left half is the
    mirror image walked back down."""
    start = (0.0, segments[0][1][1]) if segments[0][0] == "M" else (0.0, 92.0)
    segs = segments[1:] if segments[0][0] == "M" else segments
    right = lambda p: pt(CX + p[0], p[1])
    left = lambda p: pt(CX - p[0], p[1])
    d = ["M " + right(start)]
    prev = start
    froms = []
    for s in segs:
        froms.append(prev)
        d.append(s[0] + " " + " ".join(right(p) for p in s[1:]))
        prev = s[-1]
    for s, frm in zip(reversed(segs), reversed(froms)):
        if s[0] == "L":
            d.append("L " + left(frm))
        elif s[0] == "Q":
            d.append("Q " + left(s[1]) + " " + left(frm))
        else:
            d.append("C " + left(s[2]) + " " + left(s[1]) + " " + left(frm))
    return " ".join(d) + " Z"


def mirror_path(points):
    """A closed polygon symmetric about the centre line from right-hand (dx, y) points."""
    pts = [(CX + dx, y) for dx, y in points] + [(CX - dx, y) for dx, y in reversed(points)]
    return "M " + " L ".join(pt(x, y) for x, y in pts) + " Z"


def circle(cx, cy, r):
    return ("M %s A %s %s 0 1 0 %s A %s %s 0 1 0 %s Z"
            % (pt(cx - r, cy), fmt(r), fmt(r), pt(cx + r, cy), fmt(r), fmt(r), pt(cx - r, cy)))


def rect(x0, y0, x1, y1):
    return "M %s L %s L %s L %s Z" % (pt(x0, y0), pt(x1, y0), pt(x1, y1), pt(x0, y1))


class Shape:
    """The parts of one drawing, bottom to top, and the lines cut into it."""

    def __init__(self):
        self.parts = []   # (path, kind) with kind "body" or "flat"
        self.cuts = []    # (path, width): grooves in the rim colour
        self.lines = []   # (path, width): fine lines in the line colour
        self.dots = []    # (path): small filled marks in the rim colour (eyes, nostrils)

    def part(self, d, kind="body"):
        self.parts.append((d, kind))
        return self

    def cut(self, d, width=3.0):
        self.cuts.append((d, width))
        return self

    def line(self, d, width=1.4):
        self.lines.append((d, width))
        return self

    def dot(self, d):
        self.dots.append(d)
        return self


# ---------------------------------------------------------------- set 0: classic turned

def classic_foot(top_w, top_y, wide=30.0):
    """A turned foot: a rounded plinth, a bead and a cove rising into the stem."""
    return [
        ("L", (wide - 2, 92)), ("Q", (wide, 92), (wide, 90)), ("L", (wide, 87.5)),
        ("Q", (wide, 85.5), (wide - 3, 85)), ("L", (wide - 5, 84.5)),
        ("Q", (wide - 3.5, 82.5), (wide - 6.5, 81)),
        ("C", (top_w + 1, 78), (top_w, 72), (top_w, top_y)),
    ]


def classic_collar(y, w):
    return lathe([("M", (0, y + 3)), ("L", (w - 2, y + 3)), ("Q", (w + 1, y + 3), (w + 1, y + 1.5)),
                  ("Q", (w + 1, y), (w - 2, y)), ("L", (0, y))])


def classic(piece):
    s = Shape()
    if piece == "pawn":
        s.part(circle(CX, 45, 13.5))
        s.part(lathe(classic_foot(9.5, 62) + [("L", (9, 60))]))
        s.part(classic_collar(59, 15.5))
    elif piece == "rook":
        s.part(lathe(classic_foot(15, 40, 31) + [("L", (14, 36)), ("L", (0, 36))]))
        s.part(lathe([("M", (0, 39)), ("L", (18, 39)), ("Q", (21, 39), (21, 36)), ("L", (21, 16)),
                      ("L", (14, 16)), ("L", (14, 22)), ("L", (5, 22)), ("L", (5, 16)),
                      ("L", (0, 16))]))
        s.line("M %s L %s" % (pt(CX - 20, 31), pt(CX + 20, 31)), 1.6)
        s.line("M %s L %s" % (pt(CX - 15, 74), pt(CX + 15, 74)), 1.2)
        s.part(classic_collar(39, 18.5))
    elif piece == "bishop":
        s.part(circle(CX, 14, 5))
        s.part(lathe([("M", (0, 56)), ("L", (11, 56)), ("C", (18, 48), (17, 34), (10, 26)),
                      ("Q", (5, 20.5), (0, 18.5))]))
        s.cut("M %s L %s" % (pt(CX - 6, 41), pt(CX + 7.5, 29)), 3.6)
        s.part(lathe(classic_foot(8, 62) + [("L", (8, 58)), ("L", (0, 58))]))
        s.part(classic_collar(55, 16))
    elif piece == "queen":
        tips = [(-22, 22), (-11, 17), (0, 14), (11, 17), (22, 22)]
        for x, y in tips:
            s.part(circle(CX + x, y - 3.2, 3.6 if x else 4.4))
        s.part("M %s L %s L %s L %s L %s L %s L %s L %s L %s L %s L %s Z" % (
            pt(CX - 12, 52), pt(CX - 22, 22), pt(CX - 15, 35), pt(CX - 11, 17), pt(CX - 5.5, 33),
            pt(CX, 14), pt(CX + 5.5, 33), pt(CX + 11, 17), pt(CX + 15, 35), pt(CX + 22, 22),
            pt(CX + 12, 52)))
        s.line("M %s Q %s %s" % (pt(CX - 15.5, 42), pt(CX, 46), pt(CX + 15.5, 42)), 1.5)
        s.part(lathe(classic_foot(8.5, 60) + [("L", (8, 55)), ("L", (0, 55))]))
        s.part(classic_collar(52, 17))
    elif piece == "king":
        s.part(rect(CX - 3.2, 3, CX + 3.2, 21))
        s.part(rect(CX - 9.5, 8, CX + 9.5, 14.5))
        s.part(lathe([("M", (0, 55)), ("L", (13, 55)), ("C", (17, 45), (21, 36), (21, 30)),
                      ("Q", (21, 22), (0, 21))]))
        s.line("M %s Q %s %s" % (pt(CX - 19, 32), pt(CX, 36), pt(CX + 19, 32)), 1.5)
        s.part(lathe(classic_foot(9, 61) + [("L", (8.5, 57)), ("L", (0, 57))]))
        s.part(classic_collar(54, 18))
    elif piece == "knight":
        s.part(lathe([("M", (0, 92)), ("L", (28, 92)), ("Q", (30, 92), (30, 90)), ("L", (30, 87.5)),
                      ("Q", (30, 85.5), (27, 85)), ("L", (25, 84.5)), ("Q", (27, 81), (22, 80)),
                      ("L", (0, 80))]))
        s.part(horse_classic())
        s.line("M 60 15 C 72 22, 77 38, 76 60", 1.5)
        s.line("M 37 57 C 41 55, 45 52, 47 47", 1.3)
        s.dot(ellipse(38.5, 31, 2.6, 3.2))
        s.dot(ellipse(20.5, 50.5, 1.6, 2.2))
        s.part(classic_collar(79, 24))
    return s


def ellipse(cx, cy, rx, ry):
    return ("M %s A %s %s 0 1 0 %s A %s %s 0 1 0 %s Z"
            % (pt(cx - rx, cy), fmt(rx), fmt(ry), pt(cx + rx, cy), fmt(rx), fmt(ry),
               pt(cx - rx, cy)))


def horse_classic():
    # Facing left: throat, chin, muzzle, nose, forehead, ear, crest and the back of the neck.
    return ("M 29 80 C 29 70, 34 63, 42 58 "      # throat rising from the collar
            "C 36 59, 30 62, 24 62 "              # underside of the jaw to the chin
            "C 17 62, 13 58, 13.5 53 "            # chin round to the muzzle
            "C 14 47, 20 41, 27 33 "              # nose bridge
            "C 31 28, 34 22, 40 17 "              # forehead
            "L 43 7 "                             # front of the ear
            "C 47 9, 50 12, 51 15 "               # ear tip to its back
            "C 64 15, 76 26, 79 44 "              # crest of the mane
            "C 81 56, 78 68, 75 80 Z")            # back of the neck to the collar


# ---------------------------------------------------------------- set 1: flat modern

def modern_base():
    return rrect(CX - 28, 82, CX + 28, 92, 3.5)


def rrect(x0, y0, x1, y1, r):
    return ("M %s L %s Q %s %s L %s Q %s %s L %s Q %s %s L %s Q %s %s Z" % (
        pt(x0 + r, y0), pt(x1 - r, y0), pt(x1, y0), pt(x1, y0 + r), pt(x1, y1 - r), pt(x1, y1),
        pt(x1 - r, y1), pt(x0 + r, y1), pt(x0, y1), pt(x0, y1 - r), pt(x0, y0 + r), pt(x0, y0),
        pt(x0 + r, y0)))


def modern(piece):
    # Slim, smooth silhouettes in one flat tone; details are cut into the shape, not drawn on it.
    s = Shape()
    if piece == "pawn":
        s.part(lathe([("M", (0, 84)), ("L", (18, 84)), ("C", (10, 80), (7, 66), (7, 52)),
                      ("L", (0, 52))]), "flat")
        s.part(circle(CX, 43, 12.5), "flat")
    elif piece == "rook":
        s.part(lathe([("M", (0, 84)), ("L", (19, 84)), ("C", (14, 78), (13, 60), (13, 34)),
                      ("L", (0, 34))]), "flat")
        s.part(lathe([("M", (0, 38)), ("L", (17, 38)), ("Q", (20, 38), (20, 35)), ("L", (20, 14)),
                      ("L", (13, 14)), ("Q", (13, 21), (9, 21)), ("Q", (5, 21), (5, 14)),
                      ("L", (0, 14))]), "flat")
    elif piece == "bishop":
        s.part(lathe([("M", (0, 84)), ("L", (18, 84)), ("C", (10, 80), (7, 70), (7, 58)),
                      ("L", (0, 58))]), "flat")
        s.part(lathe([("M", (0, 61)), ("L", (8, 61)), ("C", (20, 50), (17, 32), (0, 17))]), "flat")
        s.cut("M %s L %s" % (pt(CX - 1, 46), pt(CX + 12, 33)), 4.2)
        s.part(circle(CX, 13, 4.6), "flat")
    elif piece == "queen":
        s.part(lathe([("M", (0, 84)), ("L", (19, 84)), ("C", (10, 78), (9, 62), (11, 46)),
                      ("C", (13, 36), (18, 30), (21, 26)), ("Q", (14, 30), (11, 24)),
                      ("Q", (6, 31), (0, 22))]), "flat")
        for x, y, r in [(-21, 22, 4.2), (-11, 19.5, 3.8), (11, 19.5, 3.8), (21, 22, 4.2), (0, 16, 5)]:
            s.part(circle(CX + x, y, r), "flat")
        s.cut("M %s Q %s %s" % (pt(CX - 12, 50), pt(CX, 53), pt(CX + 12, 50)), 3.0)
    elif piece == "king":
        s.part(lathe([("M", (0, 84)), ("L", (19, 84)), ("C", (10, 78), (9, 62), (11, 46)),
                      ("C", (13, 38), (19, 34), (19, 29)), ("Q", (19, 24), (0, 24))]), "flat")
        s.part(mirror_path([(0, 25), (3.5, 25), (3.5, 16), (10, 16), (10, 10), (3.5, 10),
                            (3.5, 3), (0, 3)]), "flat")
        s.cut("M %s Q %s %s" % (pt(CX - 12, 50), pt(CX, 53), pt(CX + 12, 50)), 3.0)
    elif piece == "knight":
        s.part("M 30 84 C 31 74, 36 66, 42 60 C 35 62, 27 65, 21 63 C 14 61, 12 55, 15 50 "
               "C 20 43, 27 35, 33 26 C 36 21, 38 14, 42 8 C 46 10, 49 13, 51 16 "
               "C 68 18, 78 34, 78 52 C 78 64, 76 74, 74 84 Z", "flat")
        s.cut("M 56 22 C 66 28, 71 40, 71 54", 3.0)
        s.dot(circle(36, 32, 3.2))
    s.part(rrect(CX - 26, 83, CX + 26, 91, 4), "flat")
    return s


# ---------------------------------------------------------------- set 2: carved wood

def carved_foot(top_w, top_y):
    return [
        ("L", (27, 92)), ("Q", (31, 92), (31, 88)), ("Q", (31, 84), (27, 84)),
        ("Q", (29, 81), (24, 80)), ("L", (20, 79)),
        ("C", (top_w + 3, 77), (top_w - 1, 70), (top_w + 2, 66)),
        ("Q", (top_w + 4, 64), (top_w, top_y)),
    ]


def carved_ring(y, w, h=4.5):
    return lathe([("M", (0, y + h)), ("L", (w - 3, y + h)), ("Q", (w + 1, y + h), (w + 1, y + h / 2)),
                  ("Q", (w + 1, y), (w - 3, y)), ("L", (0, y))])


def carved(piece):
    s = Shape()
    if piece == "pawn":
        s.part(ellipse(CX, 43, 13, 14))
        s.part(lathe(carved_foot(9, 58) + [("L", (8, 56)), ("L", (0, 56))]))
        s.part(carved_ring(54, 15))
        s.line("M %s L %s" % (pt(CX - 11, 70), pt(CX + 11, 70)), 1.4)
    elif piece == "rook":
        s.part(lathe(carved_foot(14, 42) + [("L", (14, 36)), ("L", (0, 36))]))
        s.part(lathe([("M", (0, 40)), ("L", (17, 40)), ("Q", (22, 40), (22, 34)), ("L", (22, 14)),
                      ("L", (15, 14)), ("Q", (15, 20), (10.5, 20)), ("Q", (6, 20), (6, 14)),
                      ("L", (0, 14))]))
        s.cut("M %s L %s" % (pt(CX, 50), pt(CX, 62)), 4.5)
        for y in (28,):
            s.line("M %s L %s" % (pt(CX - 21, y), pt(CX + 21, y)), 1.5)
        s.part(carved_ring(39, 19))
    elif piece == "bishop":
        s.part(circle(CX, 12, 4.5))
        s.part(lathe([("M", (0, 54)), ("L", (10, 54)), ("C", (19, 45), (17, 30), (8, 22)),
                      ("Q", (4, 18), (0, 17))]))
        s.cut("M %s Q %s %s" % (pt(CX - 7, 42), pt(CX + 1, 33), pt(CX + 9, 31)), 3.4)
        s.line("M %s Q %s %s" % (pt(CX - 13, 48), pt(CX, 51), pt(CX + 13, 48)), 1.4)
        s.part(lathe(carved_foot(8, 58) + [("L", (8, 56)), ("L", (0, 56))]))
        s.part(carved_ring(53, 15))
    elif piece == "queen":
        s.part(circle(CX, 8.5, 4.8))
        s.part(lathe([("M", (0, 50)), ("L", (11, 50)), ("C", (14, 40), (20, 32), (21, 19)),
                      ("L", (15, 29)), ("L", (10.5, 16)), ("L", (5, 28)), ("L", (0, 13))]))
        s.line("M %s Q %s %s" % (pt(CX - 17, 34), pt(CX, 39), pt(CX + 17, 34)), 1.5)
        s.line("M %s Q %s %s" % (pt(CX - 14.5, 40), pt(CX, 44.5), pt(CX + 14.5, 40)), 1.2)
        s.part(lathe(carved_foot(8, 56) + [("L", (8, 53)), ("L", (0, 53))]))
        s.part(carved_ring(49, 16))
    elif piece == "king":
        s.part(cross_pattee(CX, 11.5, 11))
        s.part(lathe([("M", (0, 52)), ("L", (12, 52)), ("C", (15, 42), (22, 34), (20, 27)),
                      ("Q", (12, 23), (0, 23))]))
        s.line("M %s Q %s %s" % (pt(CX - 19, 31), pt(CX, 34), pt(CX + 19, 31)), 1.5)
        s.line("M %s Q %s %s" % (pt(CX - 16, 37), pt(CX, 40), pt(CX + 16, 37)), 1.2)
        s.part(lathe(carved_foot(8.5, 58) + [("L", (8.5, 55)), ("L", (0, 55))]))
        s.part(carved_ring(51, 17))
    elif piece == "knight":
        s.part(lathe([("M", (0, 92)), ("L", (27, 92)), ("Q", (31, 92), (31, 88)),
                      ("Q", (31, 84), (27, 84)), ("Q", (29, 81), (24, 80)), ("L", (0, 80))]))
        s.part("M 30 81 C 30 72, 33 66, 39 60 C 33 62, 27 63, 22 63 C 15 63, 12 58, 13 53 "
               "C 14 48, 18 44, 24 38 C 28 32, 31 25, 36 19 L 37 7 C 42 9, 45 12, 47 15 "
               "L 50 8 C 54 11, 56 14, 56 17 C 68 21, 78 32, 79 48 C 80 60, 78 70, 74 81 Z")
        for i in range(5):
            y = 24 + i * 10
            s.cut("M %s Q %s %s" % (pt(59 + i * 2.6, y), pt(66 + i * 2.4, y + 2), pt(68 + i * 2.2, y + 8)), 2.4)
        s.line("M 24 62 C 30 58, 34 55, 36 50", 1.3)
        s.dot(ellipse(33, 31, 2.4, 3.4))
        s.dot(ellipse(19.5, 52, 1.7, 2.3))
        s.part(carved_ring(78, 23))
    return s


def cross_pattee(cx, cy, r):
    a = r * 0.35
    return ("M %s L %s L %s L %s L %s L %s L %s L %s L %s L %s L %s L %s Z" % (
        pt(cx - a, cy - r), pt(cx + a, cy - r), pt(cx + a * 0.55, cy - a * 0.55),
        pt(cx + r, cy - a), pt(cx + r, cy + a), pt(cx + a * 0.55, cy + a * 0.55),
        pt(cx + a, cy + r), pt(cx - a, cy + r), pt(cx - a * 0.55, cy + a * 0.55),
        pt(cx - r, cy + a), pt(cx - r, cy - a), pt(cx - a * 0.55, cy - a * 0.55)))


# ---------------------------------------------------------------- set 3: bold geometric

def geometric(piece):
    s = Shape()
    base = mirror_path([(0, 92), (28, 92), (28, 84), (22, 78), (0, 78)])
    if piece == "pawn":
        s.part("M %s A 20 24 0 0 1 %s Z" % (pt(CX - 20, 80), pt(CX + 20, 80)), "flat")
        s.part(circle(CX, 42, 13.5), "flat")
    elif piece == "rook":
        s.part(mirror_path([(0, 80), (22, 80), (22, 14), (13, 14), (13, 24), (4.5, 24), (4.5, 14),
                            (0, 14)]), "flat")
        s.cut("M %s L %s" % (pt(CX - 19, 36), pt(CX + 19, 36)), 3.5)
    elif piece == "bishop":
        s.part(mirror_path([(0, 80), (14, 80), (8, 62), (0, 62)]), "flat")
        s.part(mirror_path([(0, 66), (18, 42), (0, 14)]), "flat")
        s.cut("M %s L %s" % (pt(CX - 5, 44), pt(CX + 13, 32)), 4.0)
        s.part(circle(CX, 12, 5), "flat")
    elif piece == "queen":
        s.part(mirror_path([(0, 80), (16, 80), (24, 24), (12, 42), (0, 18)]), "flat")
        s.part(circle(CX + 24, 20, 5), "flat")
        s.part(circle(CX - 24, 20, 5), "flat")
        s.part(circle(CX, 13, 5.5), "flat")
        s.cut("M %s L %s" % (pt(CX - 17, 58), pt(CX + 17, 58)), 3.5)
    elif piece == "king":
        s.part(mirror_path([(0, 80), (20, 80), (22, 30), (0, 30)]), "flat")
        s.part(mirror_path([(0, 31), (5, 31), (5, 20), (13, 20), (13, 12), (5, 12), (5, 3),
                            (0, 3)]), "flat")
        s.cut("M %s L %s" % (pt(CX - 19, 46), pt(CX + 19, 46)), 3.5)
    elif piece == "knight":
        s.part("M 30 80 L 38 60 L 14 64 L 14 48 L 36 22 L 36 6 L 50 16 L 64 16 L 80 34 "
               "L 76 80 Z", "flat")
        s.cut("M 60 28 L 68 40 L 68 56", 3.5)
        s.dot(rect(31, 30, 38, 37))
    s.part(base, "flat")
    return s


SETS = [classic, modern, carved, geometric]
RIM = [5.5, 6.0, 5.5, 7.0]          # outer rim stroke per set (half of it shows)
LINE = [1.0, 0.0, 1.0, 0.0]         # inner outline of each part


def defs(colour, set_index):
    c = COLOURS[colour]
    grain = ""
    if set_index == 2:
        grain = """
    <filter id="grain" x="0" y="0" width="100%" height="100%">
      <feTurbulence type="fractalNoise" baseFrequency="0.9 0.07" numOctaves="2" seed="7"/>
      <feColorMatrix values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0 0 -1.6 1.05"/>
      <feComposite in2="SourceGraphic" operator="in"/>
    </filter>"""
    return f"""  <defs>
    <linearGradient id="turned" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="{c['mid']}"/>
      <stop offset="0.28" stop-color="{c['lit']}"/>
      <stop offset="0.62" stop-color="{c['mid']}"/>
      <stop offset="1" stop-color="{c['dark']}"/>
    </linearGradient>
    <linearGradient id="flat" x1="0" y1="0" x2="0.35" y2="1">
      <stop offset="0" stop-color="{c['lit']}"/>
      <stop offset="0.55" stop-color="{c['mid']}"/>
      <stop offset="1" stop-color="{c['dark']}"/>
    </linearGradient>
    <linearGradient id="plain" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{c['lit']}"/>
      <stop offset="1" stop-color="{c['mid']}"/>
    </linearGradient>
    <linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#ffffff" stop-opacity="{c['gloss']}"/>
      <stop offset="0.5" stop-color="#ffffff" stop-opacity="0"/>
    </linearGradient>
    <filter id="shadow" x="-20%" y="-50%" width="140%" height="200%">
      <feGaussianBlur stdDeviation="1.8"/>
    </filter>{grain}
  </defs>
"""


def render(set_index, colour, piece):
    s = SETS[set_index](piece)
    c = COLOURS[colour]
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="116" height="116" '
           'viewBox="-2 -3 104 104">', defs(colour, set_index)]
    out.append('  <ellipse cx="50" cy="92.5" rx="30" ry="3.5" fill="#000" opacity="0.4" '
               'filter="url(#shadow)"/>')
    rim = RIM[set_index]
    out.append(f'  <g fill="{c["rim"]}" stroke="{c["rim"]}" stroke-width="{rim}" '
               'stroke-linejoin="round" stroke-linecap="round">')
    out += ['    <path d="%s"/>' % d for d, _ in s.parts]
    out += ['    <path d="%s" fill="none" stroke-width="%s"/>' % (d, fmt(w + rim)) for d, w in s.cuts]
    out.append('  </g>')
    line = LINE[set_index]
    for d, kind in s.parts:
        fill = "url(#turned)" if kind == "body" else ("url(#plain)" if set_index == 1 else "url(#flat)")
        stroke = f' stroke="{c["rim"]}" stroke-width="{line}"' if line else ""
        out.append(f'  <path d="{d}" fill="{fill}"{stroke} stroke-linejoin="round"/>')
        if set_index == 2:
            out.append(f'  <path d="{d}" fill="{c["grain"]}" opacity="0.22" filter="url(#grain)"/>')
    if set_index == 3:
        out += [f'  <path d="{d}" fill="url(#gloss)"/>' for d, kind in s.parts if kind == "flat"]
    out += [f'  <path d="{d}" fill="none" stroke="{c["line"]}" stroke-width="{w}" '
            'stroke-linecap="round"/>' for d, w in s.lines]
    out += [f'  <path d="{d}" fill="none" stroke="{c["rim"]}" stroke-width="{w}" '
            'stroke-linecap="round" stroke-linejoin="round"/>' for d, w in s.cuts]
    out += [f'  <path d="{d}" fill="{c["rim"]}"/>' for d in s.dots]
    out.append('</svg>\n')
    return "\n".join(out)


def main():
    names = [(colour, piece) for colour in COLOURS for piece in PIECES]
    if sys.argv[1] == "--list":
        print("\n".join(f"fig_{colour}_{piece}" for colour, piece in names))
        return
    out_dir, set_index = sys.argv[1], int(sys.argv[2])
    os.makedirs(out_dir, exist_ok=True)
    for colour, piece in names:
        with open(os.path.join(out_dir, f"fig_{colour}_{piece}.svg"), "w") as f:
            f.write(render(set_index, colour, piece))


if __name__ == "__main__":
    main()
