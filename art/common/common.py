#!/usr/bin/env python3
"""Draws the common pictures of the game as SVG.

common.py --list GROUP names the pictures of a group; common.py OUT_DIR GROUP writes them.
Groups: "atlas" (buttons, icons, wood, marks), "pieces" (portraits, previews and icons drawn
with the figure sets), "boards2" and "boards3" (each board's frame) and "embed" (the pictures
built into the application: splash, loading bar, title ribbons and avatars).
"""
import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wood  # noqa: E402
from wood import svg, rrect, panel, pit, disc  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "figures"))
import figures  # noqa: E402

CREAM = "#fff7e8"
TEXT_BROWN = "#905624"
BEVEL_LIGHT = "#ecb46d"

# ------------------------------------------------------------------------------------- icons
# Bold icons on a 100-unit grid, all drawn with one stroke weight.
STROKE = 12


def gear():
    teeth, outer, inner = 8, 36, 27
    pts = []
    for i in range(teeth * 4):
        a = (i / (teeth * 4)) * 2 * math.pi - math.pi / 2
        r = outer if i % 4 in (1, 2) else inner
        pts.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    ring = "M " + " L ".join(f"{x:.2f} {y:.2f}" for x, y in pts) + " Z"
    hole = "M 39 50 A 11 11 0 1 0 61 50 A 11 11 0 1 0 39 50 Z"
    return [("fill", ring + " " + hole)]


ICONS = {
    "Back": [("line", "M 74 50 H 30"), ("line", "M 48 30 L 28 50 L 48 70")],
    "Close": [("line", "M 30 30 L 70 70 M 70 30 L 30 70")],
    "OK": [("line", "M 24 52 L 42 70 L 76 32")],
    "Menu": [("line", "M 26 30 H 74 M 26 50 H 74 M 26 70 H 74")],
    "Settings": gear(),
    "Sound": [("fill", "M 20 40 H 34 L 52 24 V 76 L 34 60 H 20 Z"),
              ("line", "M 64 38 A 15 15 0 0 1 64 62"), ("line", "M 73 28 A 28 28 0 0 1 73 72")],
    "SoundOff": [("fill", "M 20 40 H 34 L 52 24 V 76 L 34 60 H 20 Z"),
                 ("line", "M 64 38 L 82 62 M 82 38 L 64 62")],
    "Hint": [("line", "M 39 62 C 30 56 27 48 27 41 C 27 28 37 20 50 20 C 63 20 73 28 73 41 "
                      "C 73 48 70 56 61 62 Z"),
             ("line", "M 40 76 H 60"), ("line", "M 44 87 H 56")],
    "Undo": [("line", "M 34 36 H 58 A 19 19 0 0 1 58 74 H 40"), ("line", "M 46 22 L 32 36 L 46 50")],
    "Statistics": [("line", "M 28 76 V 56 M 50 76 V 28 M 72 76 V 44")],
    "LeaderBoard": [("line", "M 34 24 H 66 V 38 C 66 50 59 56 50 56 C 41 56 34 50 34 38 Z"),
                    ("line", "M 34 30 H 24 C 24 40 28 45 35 46 M 66 30 H 76 C 76 40 72 45 65 46"),
                    ("line", "M 50 58 V 72 M 36 78 H 64")],
    "Help": [("line", "M 35 36 C 35 26 42 20 50 20 C 59 20 66 26 66 35 C 66 46 50 47 50 60"),
             ("fill", "M 43 78 A 7 7 0 1 0 57 78 A 7 7 0 1 0 43 78 Z")],
    "Play": [("both", "M 36 26 L 74 50 L 36 74 Z")],
    "ArrowLeft": [("line", "M 60 24 L 34 50 L 60 76")],
    "ArrowRight": [("line", "M 40 24 L 66 50 L 40 76")],
    "Rate": [("fill", "M 50.0 18.0 L 58.8 41.9 L 84.2 42.9 L 64.3 58.6 L 71.2 83.1 L 50.0 69.0 L 28.8 83.1 L 35.7 58.6 L 15.8 42.9 L 41.2 41.9 Z")],
    "Home": [("line", "M 22 50 L 50 24 L 78 50 M 32 42 V 76 H 68 V 42")],
}


def icon(name, cx, cy, size, colour=CREAM, shade="#7a4c20"):
    """An icon centred at (cx, cy) drawn size units wide, with a shadow below it."""
    k = size / 100.0
    out = []
    for dy, paint in ((5, shade), (0, colour)):
        out.append(f'<g transform="translate({cx - size / 2:.2f} {cy - size / 2 + dy * k:.2f}) '
                   f'scale({k:.4f})" stroke-linecap="round" stroke-linejoin="round">')
        for kind, d in ICONS[name]:
            if kind == "line":
                out.append(f'<path d="{d}" fill="none" stroke="{paint}" stroke-width="{STROKE}"/>')
            elif kind == "fill":
                out.append(f'<path d="{d}" fill="{paint}" fill-rule="evenodd"/>')
            else:
                out.append(f'<path d="{d}" fill="{paint}" stroke="{paint}" '
                           f'stroke-width="{STROKE}"/>')
        out.append("</g>")
    return "\n".join(out)


def round_button(name, w, h, tone="honey", label=None):
    r = w / 2 - 10
    cy = r + 4
    lip = h - 14 - (cy + r)
    shade = wood.TONES[tone][5]
    body = [disc(w / 2, cy, r, tone, lip=lip)]
    if label:
        body.append(text(label, w / 2, cy + r * 0.22, r * 0.62, CREAM, shade, "Roboto Slab"))
    else:
        body.append(icon(name, w / 2, cy, r * 1.32, CREAM, shade))
    return svg(w, h, "\n".join(body))


def text(label, x, y, size, fill, shade, family="Roboto", weight="bold", spacing=0):
    common = (f'x="{x}" text-anchor="middle" font-family="{family}" font-weight="{weight}" '
              f'font-size="{size}" letter-spacing="{spacing}"')
    return (f'<text {common} y="{y + size * 0.06:.1f}" fill="{shade}">{label}</text>\n'
            f'<text {common} y="{y}" fill="{fill}">{label}</text>')


# ----------------------------------------------------------------------------- atlas pictures

def dialog_back():
    w, h = 800, 808
    body = [panel(14, 10, w - 28, h - 34, 34, "frame", bevel=8),
            panel(44, 40, w - 88, h - 94, 20, "body", bevel=6, shadow=False)]
    # The inner board sits in a groove of the frame; the frame's upper rail shades its top.
    body.append(rrect(42, 38, w - 84, h - 90, 22, 'fill="none" stroke="#1a0c04" stroke-width="4"'))
    body.append(f'<clipPath id="inner"><rect x="44" y="40" width="{w - 88}" height="{h - 94}" rx="20"/></clipPath>')
    body.append(f'<g clip-path="url(#inner)"><rect x="34" y="28" width="{w - 68}" height="{h - 74}" rx="26" '
                'fill="none" stroke="#000" stroke-opacity="0.4" stroke-width="16" filter="url(#blur6)"/></g>')
    return svg(w, h, "\n".join(body))


def window_title():
    return svg(552, 148, panel(10, 8, 532, 122, 26, "honey", bevel=8))


def text_button(tone):
    return svg(360, 112, panel(8, 6, 344, 92, 30, tone, bevel=7, fine=True))


def plate():
    return svg(480, 96, panel(6, 4, 468, 82, 18, "honey", bevel=6, fine=True))


def pit_rect():
    return svg(480, 96, pit(4, 4, 472, 86, 16))


def bucket():
    return svg(150, 150, pit(6, 6, 138, 138, 22))


def check_box(on):
    body = [pit(6, 6, 60, 60, 12)]
    if on:
        body.append(icon("OK", 36, 34, 62, "#9fd36f", "#2f4a1a"))
    return svg(72, 72, "\n".join(body))


def radio(on):
    body = ['<circle cx="36" cy="38" r="29" fill="#fff" opacity="0.2"/>',
            '<circle cx="36" cy="36" r="29" fill="url(#pit)"/>',
            '<circle cx="36" cy="36" r="29" fill="url(#pitShade)"/>']
    if on:
        body.append(disc(36, 34, 17, "green", lip=2))
    return svg(72, 72, "\n".join(body))


def pagination(on):
    if on:
        return svg(32, 32, disc(16, 14, 11, "green", lip=2))
    return svg(32, 32, '<circle cx="16" cy="16" r="10" fill="url(#pit)"/>'
                       '<circle cx="16" cy="16" r="10" fill="url(#pitShade)"/>')


def wood_plate(w, h, on):
    """A choice plate: honey wood while not chosen, green while chosen."""
    return svg(w, h, panel(6, 4, w - 12, h - 14, min(26, h / 3), "green" if on else "honey",
                           bevel=6, fine=True))


def switch(on):
    """The on/off switch: a pit with a knob at the left (off) or a green knob at the right."""
    body = [pit(6, 8, 168, 66, 33)]
    if on:
        body.append(rrect(10, 12, 160, 58, 29, 'fill="#7eaa5a" opacity="0.45"'))
        body.append(disc(141, 39, 26, "green", lip=3))
    else:
        body.append(disc(39, 39, 26, "honey", lip=3))
    return svg(180, 84, "\n".join(body))


def slider_back():
    return svg(560, 48, pit(4, 8, 552, 32, 16))


def slider_fill():
    return svg(560, 48, panel(8, 12, 544, 24, 12, "green", bevel=3, shadow=False, fine=True))


def slider_handle():
    return svg(72, 76, disc(36, 34, 30, "honey", lip=4))


def tool_tip():
    """A small honey plate with its point at the bottom middle."""
    w, h = 200, 120
    plate_h = 90
    tip = f'M {w / 2 - 18} {plate_h - 4} L {w / 2} {h - 6} L {w / 2 + 18} {plate_h - 4} Z'
    body = [f'<path d="{tip}" fill="#000" filter="url(#smallShadow)"/>',
            panel(6, 4, w - 12, plate_h - 4, 20, "honey", bevel=5, fine=True),
            f'<path d="{tip}" fill="url(#honey)" stroke="#9a5c22" stroke-width="3"/>']
    return svg(w, h, "\n".join(body))


def stat_bar(kind):
    # The statistics bar: wins green from the left, losses red from the right, draws gold between.
    w, h = 900, 52
    fills = {"Win": ("#9fd36f", "#5f8f3a"), "Lose": ("#e8765a", "#a3391f"),
             "Draw": ("#f3d06a", "#c8962c")}
    top, bottom = fills[kind]
    body = [f'<linearGradient id="bar{kind}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            '</linearGradient>',
            rrect(0, 0, w, h, 12, f'fill="url(#bar{kind})"'),
            rrect(6, 4, w - 12, 16, 8, 'fill="#fff" opacity="0.3"'),
            rrect(1, 1, w - 2, h - 2, 12, 'fill="none" stroke="#5a3415" stroke-opacity="0.5" '
                  'stroke-width="2"')]
    return svg(w, h, "\n".join(body))


def mark(kind):
    s = 140
    if kind == "Select":
        body = (rrect(4, 4, s - 8, s - 8, 14, 'fill="#7fff8e" fill-opacity="0.35" stroke="#3fbf5a" '
                'stroke-width="8"'))
    elif kind == "Target":
        body = ('<circle cx="70" cy="70" r="22" fill="#2f8f45" opacity="0.55"/>'
                '<circle cx="70" cy="70" r="22" fill="none" stroke="#dfffe4" stroke-opacity="0.6" '
                'stroke-width="3"/>')
    elif kind == "LastMove":
        body = rrect(0, 0, s, s, 0, 'fill="#f3d35a" opacity="0.42"')
    else:  # Check: a red glow round the king.
        body = ('<radialGradient id="check" cx="0.5" cy="0.5" r="0.5">'
                '<stop offset="0" stop-color="#ff2a10" stop-opacity="0.95"/>'
                '<stop offset="0.55" stop-color="#e01a0a" stop-opacity="0.6"/>'
                '<stop offset="1" stop-color="#c00000" stop-opacity="0"/></radialGradient>'
                '<rect width="140" height="140" fill="url(#check)"/>')
    return svg(s, s, body)


def atlas_pictures():
    pics = {}
    small = ["Back", "Close", "OK", "Menu", "Settings", "Sound", "SoundOff", "Hint", "Undo",
             "Statistics", "LeaderBoard", "Help", "Play", "Rate", "ArrowLeft", "ArrowRight", "Home"]
    for name in small:
        tone = "green" if name in ("OK", "Play") else "honey"
        pics[f"img_CircButton_{name}_164_168"] = lambda n=name, t=tone: round_button(n, 164, 168, t)
    pics["img_CircButton_Close_201_210"] = lambda: round_button("Close", 201, 210)
    pics["img_CircButton_Back_249_256"] = lambda: round_button("Back", 249, 256)
    pics["img_CircButton_OK_249_256"] = lambda: round_button("OK", 249, 256, "green")
    pics["img_CircButton_RU_164_168"] = lambda: round_button("", 164, 168, label="RU")
    pics["img_CircButton_EN_164_168"] = lambda: round_button("", 164, 168, label="EN")
    for name in ICONS:
        pics[f"icon_{name}"] = lambda n=name: svg(96, 96, icon(n, 48, 46, 90))
    pics["img_DialogBack_800_808"] = dialog_back
    pics["img_WindowTitle_552_148"] = window_title
    pics["img_ButtonWood_360_112"] = lambda: text_button("honey")
    pics["img_ButtonGreen_360_112"] = lambda: text_button("green")
    pics["img_Plate_480_96"] = plate
    pics["img_PitRect"] = pit_rect
    pics["img_BucketEmpty"] = bucket
    pics["img_BucketTile"] = lambda: svg(440, 330, pit(6, 6, 428, 318, 28))
    pics["img_CheckBoxOn"] = lambda: check_box(True)
    pics["img_CheckBoxOff"] = lambda: check_box(False)
    pics["img_Radio_On"] = lambda: radio(True)
    pics["img_Radio_Off"] = lambda: radio(False)
    pics["img_Pagination_1"] = lambda: pagination(True)
    pics["img_Pagination_0"] = lambda: pagination(False)
    for size, (w, h) in {"": (300, 112), "Narrow": (200, 112), "Wide": (400, 112)}.items():
        pics[f"img_WoodPlate{size}Off"] = lambda w=w, h=h: wood_plate(w, h, False)
        pics[f"img_WoodPlate{size}On"] = lambda w=w, h=h: wood_plate(w, h, True)
    pics["img_CheckBoxTextOff"] = lambda: switch(False)
    pics["img_CheckBoxTextOn"] = lambda: switch(True)
    pics["img_SliderBack"] = slider_back
    pics["img_SliderFill"] = slider_fill
    pics["img_SliderHandle"] = slider_handle
    pics["img_ToolTip"] = tool_tip
    for kind in ("Win", "Lose", "Draw"):
        pics[f"img_Loader{kind}"] = lambda k=kind: stat_bar(k)
    for kind in ("Select", "Target", "LastMove", "Check"):
        pics[f"img_Cell{kind}"] = lambda k=kind: mark(k)
    return pics


# ------------------------------------------------------------------------------ board frames

def board_frame():
    size, window, at = 1240, 1120, 60
    inner = at + window
    ring = (f'M 28 0 H {size - 28} Q {size} 0 {size} 28 V {size - 28} Q {size} {size} {size - 28} '
            f'{size} H 28 Q 0 {size} 0 {size - 28} V 28 Q 0 0 28 0 Z '
            f'M {at} {at} V {inner} H {inner} V {at} Z')
    body = [f'<clipPath id="ring"><path d="{ring}" clip-rule="evenodd"/></clipPath>',
            f'<g clip-path="url(#ring)">',
            f'<rect width="{size}" height="{size}" fill="url(#frame)"/>']
    # Mitred rails: grain runs along each rail, so the sides take it turned a quarter.
    c = size / 2
    rails = [(f"0 0 {size} 0 {inner} {at} {at} {at}", 0), (f"0 {size} {size} {size} {inner} {inner} {at} {inner}", 0),
             (f"0 0 {at} {at} {at} {inner} 0 {size}", 90), (f"{size} 0 {inner} {at} {inner} {inner} {size} {size}", 90)]
    for i, (points, turn) in enumerate(rails):
        body.append(f'<clipPath id="rail{i}"><polygon points="{points}"/></clipPath>')
        body.append(f'<g clip-path="url(#rail{i})"><g transform="rotate({turn} {c} {c})">'
                    f'<rect width="{size}" height="{size}" fill="#2a1407" opacity="0.5" '
                    f'filter="url(#grain)"/></g></g>')
        body.append(f'<polygon points="{points}" fill="none" stroke="#1e0f05" stroke-opacity="0.45" '
                    f'stroke-width="2"/>')
    body.append('</g>')
    # Light from above: a lit outer lip, a brass-honey inlay, and the window's bevel.
    body.append(rrect(1.5, 1.5, size - 3, size - 3, 27, 'fill="none" stroke="#fff" stroke-opacity="0.25" stroke-width="3"'))
    body.append(rrect(22, 22, size - 44, size - 44, 12, 'fill="none" stroke="#e7a048" stroke-opacity="0.55" stroke-width="3"'))
    body.append(rrect(at - 8, at - 8, window + 16, window + 16, 4, 'fill="none" stroke="#1e0f05" stroke-width="6"'))
    body.append(f'<path d="M {at - 5} {inner + 5} H {inner + 5} V {at - 5}" fill="none" stroke="#fff" stroke-opacity="0.22" stroke-width="3"/>')
    # The frame's shadow falling inwards over the cells, strongest under the top rail.
    body.append(f'<clipPath id="window"><rect x="{at}" y="{at}" width="{window}" height="{window}"/></clipPath>')
    body.append(f'<g clip-path="url(#window)"><rect x="{at - 10}" y="{at - 14}" width="{window + 20}" height="{window + 20}" '
                'fill="none" stroke="#000" stroke-opacity="0.45" stroke-width="18" filter="url(#blur6)"/></g>')
    return svg(size, size, "\n".join(body))


def hexagon(cx, cy, r, squash=1.0):
    return [(cx + r * math.cos(math.radians(a)), cy + squash * r * math.sin(math.radians(a)))
            for a in range(0, 360, 60)]


def points(corners):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in corners)


# The three-player frame: a hexagonal ring, corners left and right, drawn over the board. The
# board's cells picture (CELLS_SIZE, its hexagon's corners half its width from the centre) is
# scaled on each axis to CELLS_FILL of the frame, so the window is that hexagon, slightly flattened
# as the picture is, drawn OVERLAP frame pixels inside the cells' rim to hide it.
BOARD3_SIZE = (1320, 1133)
CELLS_SIZE = (1200, 1040)
CELLS_FILL = 0.9
OVERLAP = 6


def board3_window(grow=0.0, dy=0.0):
    """The window's hexagon grown by `grow` frame pixels at the corners."""
    w, h = BOARD3_SIZE
    sx, sy = CELLS_FILL * w / CELLS_SIZE[0], CELLS_FILL * h / CELLS_SIZE[1]
    radius = CELLS_SIZE[0] / 2 * sx
    return hexagon(w / 2, h / 2 + dy, radius - OVERLAP + grow, sy / sx)


def board3_frame():
    w, h = BOARD3_SIZE
    cx, cy = w / 2, h / 2
    outer = hexagon(cx, cy, w / 2 - 4, (h - 8) / (w - 8) / math.sin(math.radians(60)))
    inner = board3_window()
    ring = f"M {points(outer).replace(' ', ' L ')} Z M {points(inner).replace(' ', ' L ')} Z"
    # The frame turns with the board by thirds of a turn, so its light must look the same at every
    # turn: each rail is lit across its width, the outer lip lightest, and the shadows fall evenly
    # all round instead of downwards.
    tops = wood.TONES["frame"]
    body = ['<filter id="ringShadow" x="-10%" y="-10%" width="120%" height="120%">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="6"/>'
            '<feComponentTransfer><feFuncA type="linear" slope="0.5"/></feComponentTransfer></filter>',
            f'<path d="{ring}" fill-rule="evenodd" fill="#000" filter="url(#ringShadow)"/>',
            f'<clipPath id="ring"><path d="{ring}" clip-rule="evenodd"/></clipPath>',
            '<g clip-path="url(#ring)">',
            f'<rect width="{w}" height="{h}" fill="{tops[1]}"/>']  # under the rails' seams
    for k in range(6):
        a, b = outer[k], outer[(k + 1) % 6]
        c, d = inner[(k + 1) % 6], inner[k]
        (ox, oy), (ix, iy) = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2), ((c[0] + d[0]) / 2, (c[1] + d[1]) / 2)
        body.append(f'<linearGradient id="rail{k}Light" gradientUnits="userSpaceOnUse" x1="{ox:.1f}" '
                    f'y1="{oy:.1f}" x2="{ix:.1f}" y2="{iy:.1f}"><stop offset="0" stop-color="{tops[0]}"/>'
                    f'<stop offset="0.45" stop-color="{tops[1]}"/><stop offset="1" stop-color="{tops[2]}"/>'
                    '</linearGradient>')
        body.append(f'<polygon points="{points([a, b, c, d])}" fill="url(#rail{k}Light)" '
                    'stroke="none"/>')
    # Six mitred rails, the grain running along each.
    for k in range(6):
        a, b = outer[k], outer[(k + 1) % 6]
        c, d = inner[(k + 1) % 6], inner[k]
        rail = points([a, b, c, d])
        along = 60 * k + 120
        body.append(f'<clipPath id="rail{k}"><polygon points="{rail}"/></clipPath>')
        body.append(f'<g clip-path="url(#rail{k})"><g transform="rotate({along} {cx} {cy})">'
                    f'<rect x="{cx - w}" y="{cy - w}" width="{2 * w}" height="{2 * w}" '
                    'fill="#1e0d04" opacity="0.5" filter="url(#grain)"/></g></g>')
        body.append(f'<polygon points="{rail}" fill="none" stroke="#1e0f05" stroke-opacity="0.45" '
                    'stroke-width="2"/>')
    body.append("</g>")
    inlay = board3_window(48)
    body += [f'<polygon points="{points(outer)}" fill="none" stroke="#fff" stroke-opacity="0.22" '
             'stroke-width="3" stroke-linejoin="round"/>',
             f'<polygon points="{points(inlay)}" fill="none" stroke="#e7a048" stroke-opacity="0.55" '
             'stroke-width="3" stroke-linejoin="round"/>',
             f'<polygon points="{points(board3_window(6))}" fill="none" '
             'stroke="#1e0f05" stroke-width="8" stroke-linejoin="round"/>',
             f'<clipPath id="window"><polygon points="{points(inner)}"/></clipPath>',
             f'<g clip-path="url(#window)"><polygon points="{points(board3_window(8))}" '
             'fill="none" stroke="#000" stroke-opacity="0.45" stroke-width="18" '
             'filter="url(#blur6)"/></g>']
    return svg(w, h, "\n".join(body))


# ---------------------------------------------------------------------------- embedded pictures

def background():
    w, h = 1240, 1660
    cx, cy, r = 620, 860, 520
    hexagon = " ".join(f"{cx + r * math.cos(math.radians(a)):.1f},{cy + r * math.sin(math.radians(a)):.1f}"
                       for a in range(-90, 270, 60))
    spokes = " ".join(f"M {cx} {cy} L {cx + r * math.cos(math.radians(a)):.1f} {cy + r * math.sin(math.radians(a)):.1f}"
                      for a in (-90, 30, 150))
    body = [f'<rect width="{w}" height="{h}" fill="url(#walnut)"/>',
            # The grain runs along the planks.
            f'<g transform="rotate(90 {w / 2} {h / 2})">'
            f'<rect x="{w / 2 - h / 2}" y="{h / 2 - w / 2}" width="{h}" height="{w}" fill="#0c0502" '
            'opacity="0.32" filter="url(#grain)"/>'
            f'<rect x="{w / 2 - h / 2}" y="{h / 2 - w / 2}" width="{h}" height="{w}" fill="#6a3c1c" '
            'opacity="0.18" filter="url(#fineGrain)"/></g>']
    for x in (155, 465, 775, 1085):   # plank seams, so the table crops cleanly at any width
        body.append(f'<path d="M {x} 0 V {h}" stroke="#0a0401" stroke-opacity="0.55" stroke-width="3"/>'
                    f'<path d="M {x + 2.5} 0 V {h}" stroke="#ffffff" stroke-opacity="0.05" stroke-width="2"/>')
    # The three-sector board, pressed faintly into the wood.
    for dy, paint, opacity in ((2.5, "#ffffff", 0.05), (0, "#000000", 0.22)):
        body.append(f'<g transform="translate(0 {dy})" fill="none" stroke="{paint}" stroke-opacity="{opacity}" '
                    f'stroke-width="6" stroke-linejoin="round">'
                    f'<polygon points="{hexagon}"/><path d="{spokes}"/></g>')
    body.append(f'<rect width="{w}" height="{h}" fill="url(#vignette)"/>')
    return svg(w, h, "\n".join(body))


def ribbon(label, size):
    """The title ribbon: flat enough that it ends above the menu board, which starts 130 pixels
    below the ribbon's top."""
    w, h = 660, 124
    cloth = ('<linearGradient id="cloth" x1="0" y1="0" x2="0" y2="1">'
             '<stop offset="0" stop-color="#d2432e"/><stop offset="0.55" stop-color="#a92a1c"/>'
             '<stop offset="1" stop-color="#7c1a10"/></linearGradient>'
             '<linearGradient id="fold" x1="0" y1="0" x2="0" y2="1">'
             '<stop offset="0" stop-color="#7a160c"/><stop offset="1" stop-color="#4e0c06"/></linearGradient>')
    tails = ('<path d="M 8 34 L 120 34 L 120 104 L 8 104 L 40 69 Z" fill="url(#fold)"/>'
             '<path d="M 652 34 L 540 34 L 540 104 L 652 104 L 620 69 Z" fill="url(#fold)"/>'
             '<path d="M 90 94 L 120 104 L 120 94 Z" fill="#3a0804"/>'
             '<path d="M 570 94 L 540 104 L 540 94 Z" fill="#3a0804"/>')
    band = 'M 90 12 Q 330 0 570 12 L 570 94 Q 330 82 90 94 Z'
    body = [cloth,
            f'<g filter="url(#smallShadow)"><path d="M 8 34 L 120 34 L 120 104 L 8 104 Z"/>'
            f'<path d="M 652 34 L 540 34 L 540 104 L 652 104 Z"/><path d="{band}"/></g>',
            tails,
            f'<path d="{band}" fill="url(#cloth)"/>',
            f'<path d="M 90 20 Q 330 8 570 20" fill="none" stroke="#f3bb0d" stroke-opacity="0.7" stroke-width="3"/>',
            f'<path d="M 90 86 Q 330 74 570 86" fill="none" stroke="#f3bb0d" stroke-opacity="0.7" stroke-width="3"/>',
            f'<path d="{band}" fill="url(#shine)" opacity="0.6"/>',
            text(label, 330, 48 + size * 0.34, size, "#fff3d6", "#5a0e06", "Roboto Slab", "bold", 6)]
    return svg(w, h, "\n".join(body))


def bar_back():
    w, h = 896, 220
    return svg(w, h, "\n".join([panel(10, 8, w - 20, h - 26, 40, "honey", bevel=9),
                                pit(70, 112, 756, 64, 30)]))


def bar_front():
    w, h = 732, 40
    return svg(w, h, "\n".join([rrect(0, 0, w, h, 20, 'fill="url(#green)"'),
                                rrect(4, 3, w - 8, 16, 8, 'fill="#fff" opacity="0.35"'),
                                rrect(0, 0, w, h, 20, 'fill="none" stroke="#46682c" stroke-width="2"')]))


PAWN = "M -9 30 L 9 30 L 5 6 A 10 10 0 1 0 -5 6 Z"
ROOK = "M -11 30 H 11 L 9 -2 H 12 V -14 H 7 V -9 H 2.5 V -14 H -2.5 V -9 H -7 V -14 H -12 V -2 H -9 Z"
KNIGHT = "M -10 30 H 14 C 14 10 14 -6 4 -12 L 2 -18 L -3 -11 C -12 -7 -16 2 -16 8 L -10 11 L -3 5 C -3 14 -10 18 -10 30 Z"
BISHOP = "M -10 30 H 10 L 6 14 C 13 6 11 -6 0 -14 C -11 -6 -13 6 -6 14 Z"


def bar_caption():
    # No words: a row of pieces and three dots that the loading view reveals one by one.
    w, h = 344, 76
    body = []
    for i, d in enumerate([PAWN, KNIGHT, BISHOP, ROOK]):
        x = 36 + i * 60
        for dy, paint in ((3, BEVEL_LIGHT), (0, TEXT_BROWN)):
            body.append(f'<path transform="translate({x} {35 + dy}) scale(1.3)" d="{d}" fill="{paint}" '
                        f'stroke="{paint}" stroke-width="1.5" stroke-linejoin="round"/>')
    for i in range(3):
        for dy, paint in ((3, BEVEL_LIGHT), (0, TEXT_BROWN)):
            body.append(f'<circle cx="{267 + i * 17}" cy="{66 + dy}" r="6" fill="{paint}"/>')
    return svg(w, h, "\n".join(body))


def frog(skin, belly, mood):
    body = [f'<circle cx="100" cy="104" r="92" fill="url(#walnut)"/>',
            f'<circle cx="100" cy="104" r="92" fill="none" stroke="#e7a048" stroke-width="6"/>',
            f'<ellipse cx="100" cy="124" rx="74" ry="54" fill="{skin}"/>',
            f'<ellipse cx="100" cy="146" rx="46" ry="26" fill="{belly}"/>',
            f'<circle cx="64" cy="80" r="26" fill="{skin}"/><circle cx="136" cy="80" r="26" fill="{skin}"/>',
            '<circle cx="64" cy="78" r="15" fill="#fffaf0"/><circle cx="136" cy="78" r="15" fill="#fffaf0"/>',
            '<circle cx="67" cy="80" r="8" fill="#1d140c"/><circle cx="133" cy="80" r="8" fill="#1d140c"/>',
            '<circle cx="70" cy="76" r="3" fill="#fff"/><circle cx="136" cy="76" r="3" fill="#fff"/>',
            '<ellipse cx="100" cy="108" rx="48" ry="16" fill="url(#shine)" opacity="0.7"/>']
    mouths = {"smile": '<path d="M 68 120 Q 100 146 132 120" fill="none" stroke="#1d140c" stroke-width="6" stroke-linecap="round"/>',
              "grin": '<path d="M 66 116 Q 100 156 134 116 Q 100 132 66 116 Z" fill="#7a1f18" stroke="#1d140c" stroke-width="5" stroke-linejoin="round"/>',
              "calm": '<path d="M 76 124 Q 100 134 124 124" fill="none" stroke="#1d140c" stroke-width="6" stroke-linecap="round"/>'
                      '<circle cx="48" cy="112" r="9" fill="#ff9a8a" opacity="0.6"/><circle cx="152" cy="112" r="9" fill="#ff9a8a" opacity="0.6"/>'}
    body.append(mouths[mood])
    return svg(200, 208, '<g filter="url(#smallShadow)"><circle cx="100" cy="104" r="92"/></g>' + "\n".join(body))


def ads_close():
    return svg(72, 72, disc(36, 33, 30, "honey", lip=3) + icon("Close", 36, 33, 40))


def embed_pictures():
    return {
        "_BACKGROUND": background,
        "_RIBBON_TEXT_EN": lambda: ribbon("TRIVOK", 66),
        "_RIBBON_TEXT_RU": lambda: ribbon("ТРИВОК", 66),
        "_PROGRESSBARBACK": bar_back,
        "_PROGRESSBARFRONT": bar_front,
        "_PROGRESSBARTEXT": bar_caption,
        "frog1": lambda: frog("#6fae3e", "#d9e9a0", "smile"),
        "frog2": lambda: frog("#3f9a7a", "#c8ecd6", "grin"),
        "frog3": lambda: frog("#a9b83a", "#f1f0b2", "calm"),
        "adsCloseButton": ads_close,
    }


# ------------------------------------------------------------------ pictures made of pieces

def piece(colour, kind, x, y, size, set_index=0, tag="p"):
    """A figure drawing placed in a square of `size` at (x, y); its ids are renamed so that
    several pieces and the shared materials can live in one picture."""
    body = figures.render(set_index, colour, kind).split("\n", 1)[1].rsplit("</svg>", 1)[0]
    body = body.replace('id="', f'id="{tag}_').replace("url(#", f"url(#{tag}_")
    return (f'<svg x="{x}" y="{y}" width="{size}" height="{size}" viewBox="-2 -3 104 104">'
            f"{body}</svg>")


def portrait(colour, computer):
    """The seat's picture: its colour's king, with a small gear badge for the computer."""
    size = 128
    if colour == "random":
        # Half ivory, half ebony, split on the diagonal.
        body = ['<clipPath id="leftHalf"><polygon points="0,0 128,0 0,128"/></clipPath>',
                '<clipPath id="rightHalf"><polygon points="128,0 128,128 0,128"/></clipPath>',
                f'<g clip-path="url(#leftHalf)">{piece("w", "king", 0, 0, size, tag="a")}</g>',
                f'<g clip-path="url(#rightHalf)">{piece("b", "king", 0, 0, size, tag="b")}</g>']
    else:
        body = [piece(colour, "king", 0, 0, size)]
    if computer:
        body.append(disc(100, 98, 24, "green", lip=3))
        body.append(icon("Settings", 100, 98, 34, CREAM, "#46682c"))
    return svg(size, size, "\n".join(body))


def skin_preview(set_index):
    cells = ["#FFCE9E", "#D18B47", "#FFCE9E"]
    body = [rrect(0, 0, 420, 140, 12, 'fill="#5e3619"')]
    for i, (colour, kind) in enumerate([("w", "knight"), ("b", "king"), ("r", "queen")]):
        body.append(f'<rect x="{i * 140}" y="0" width="140" height="140" fill="{cells[i]}"/>')
        body.append(piece(colour, kind, i * 140 + 6, 8, 128, set_index, tag=f"s{i}"))
    return svg(420, 140, "\n".join(body))


def game_icon(three):
    size = 140
    if three:
        cx, cy, r = 70, 72, 62
        corners = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
                   for a in range(-90, 270, 60)]
        fills = ["#FFCE9E", "#D18B47", "#E9B27A"]
        body = []
        for k in range(3):
            a, b, c = corners[2 * k], corners[2 * k + 1], corners[(2 * k + 2) % 6]
            body.append(f'<polygon points="{cx},{cy} {a[0]:.1f},{a[1]:.1f} {b[0]:.1f},{b[1]:.1f} '
                        f'{c[0]:.1f},{c[1]:.1f}" fill="{fills[k]}"/>')
        outline = " ".join(f"{x:.1f},{y:.1f}" for x, y in corners)
        body.append(f'<polygon points="{outline}" fill="none" stroke="#5e3619" stroke-width="8" '
                    'stroke-linejoin="round"/>')
        body.append(piece("r", "knight", 30, 26, 80))
    else:
        body = [rrect(6, 6, 128, 128, 8, 'fill="#5e3619"')]
        for row in range(4):
            for col in range(4):
                colour = "#FFCE9E" if (row + col) % 2 == 0 else "#D18B47"
                body.append(f'<rect x="{14 + col * 28}" y="{14 + row * 28}" width="28" height="28" '
                            f'fill="{colour}"/>')
        body.append(piece("w", "knight", 30, 26, 80))
    return svg(size, size, "\n".join(body))


def mode_icon(multi):
    if not multi:
        return svg(140, 140, piece("w", "pawn", 10, 10, 120))
    return svg(140, 140, "\n".join([piece("b", "pawn", 0, 14, 84, tag="a"),
                                     piece("r", "pawn", 56, 14, 84, tag="b"),
                                     piece("w", "pawn", 28, 40, 100, tag="c")]))


def star():
    points = []
    for i in range(10):
        r = 62 if i % 2 == 0 else 27
        a = math.radians(-90 + i * 36)
        points.append(f"{64.5 + r * math.cos(a):.1f},{70 + r * math.sin(a):.1f}")
    shape = " ".join(points)
    gold = ('<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#ffe27a"/><stop offset="0.6" stop-color="#f3bb0d"/>'
            '<stop offset="1" stop-color="#c98a00"/></linearGradient>')
    return svg(129, 135, gold + f'<polygon points="{shape}" fill="#000" filter="url(#smallShadow)"/>'
               f'<polygon points="{shape}" fill="url(#gold)" stroke="#8a5a00" stroke-width="4" '
               'stroke-linejoin="round"/>')


def small_clock():
    return svg(64, 64, '<circle cx="32" cy="34" r="26" fill="#000" filter="url(#smallShadow)"/>'
               '<rect x="26" y="2" width="12" height="8" rx="2" fill="#905624"/>'
               '<circle cx="32" cy="34" r="26" fill="#fff7e8" stroke="#905624" stroke-width="5"/>'
               '<path d="M 32 34 V 18 M 32 34 L 43 40" stroke="#905624" stroke-width="5" '
               'stroke-linecap="round" fill="none"/>')


def time_icon():
    return svg(100, 104, '<circle cx="50" cy="58" r="40" fill="#000" filter="url(#smallShadow)"/>'
               '<rect x="41" y="4" width="18" height="12" rx="3" fill="#905624"/>'
               '<circle cx="50" cy="56" r="40" fill="#fff7e8" stroke="#905624" stroke-width="7"/>'
               '<path d="M 50 56 V 30 M 50 56 L 67 66" stroke="#905624" stroke-width="7" '
               'stroke-linecap="round" fill="none"/>')


def star_holder():
    return svg(129, 135, '<circle cx="64.5" cy="71" r="60" fill="#fff" opacity="0.2"/>'
               '<circle cx="64.5" cy="68" r="60" fill="url(#pit)"/>'
               '<circle cx="64.5" cy="68" r="60" fill="url(#pitShade)"/>')


def tag_new(label):
    w = 40 + 26 * len(label)
    body = [f'<path d="M 4 6 H {w - 4} L {w - 18} 30 L {w - 4} 54 H 4 Z" fill="#000" '
            'filter="url(#smallShadow)"/>',
            f'<path d="M 4 6 H {w - 4} L {w - 18} 30 L {w - 4} 54 H 4 Z" fill="url(#green)" '
            'stroke="#46682c" stroke-width="3" stroke-linejoin="round"/>',
            text(label, (w - 14) / 2, 41, 30, CREAM, "#46682c", "Roboto", "bold", 1)]
    return svg(w, 64, "\n".join(body))


def app_icon():
    size = 512
    cx, cy, r = 256, 262, 196
    corners = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
               for a in range(-90, 270, 60)]
    outline = " ".join(f"{x:.1f},{y:.1f}" for x, y in corners)
    spokes = " ".join(f"M {cx} {cy} L {corners[k][0]:.1f} {corners[k][1]:.1f}" for k in (0, 2, 4))
    body = [rrect(16, 16, 480, 480, 96, 'fill="url(#walnut)"'),
            wood.grain('<rect x="16" y="16" width="480" height="480" rx="96" {a}/>', "walnut"),
            f'<polygon points="{outline}" fill="url(#honey)" stroke="#2e1909" stroke-width="14" '
            'stroke-linejoin="round"/>',
            f'<path d="{spokes}" stroke="#9a5c22" stroke-width="8" stroke-linecap="round"/>',
            piece("w", "knight", 118, 112, 280),
            rrect(16, 16, 480, 240, 96, 'fill="url(#shine)" opacity="0.35"')]
    return svg(size, size, "\n".join(body))


def figure_pictures():
    pics = {}
    for colour, name in (("w", "White"), ("r", "Red"), ("b", "Black"), ("random", "Random")):
        pics[f"iconKing{name}"] = lambda c=colour: portrait(c, False)
        pics[f"iconAI{name}"] = lambda c=colour: portrait(c, True)
    for i in range(4):
        pics[f"img_FigureSkin{i}"] = lambda i=i: skin_preview(i)
    pics["img_IconGameChess2"] = lambda: game_icon(False)
    pics["img_IconGameTrivok"] = lambda: game_icon(True)
    pics["img_IconModeSingle"] = lambda: mode_icon(False)
    pics["img_IconModeMulti"] = lambda: mode_icon(True)
    pics["img_Star_129_135"] = star
    pics["img_ClocksSmall"] = small_clock
    pics["img_Time_100_104"] = time_icon
    pics["img_StarHolder_129_135"] = star_holder
    pics["img_Tag_New"] = lambda: tag_new("NEW")
    pics["img_Tag_New_RU"] = lambda: tag_new("НОВИНКА")
    pics["img_icon_512"] = app_icon
    return pics


GROUPS = {"pieces": figure_pictures, "atlas": atlas_pictures,
          "boards2": lambda: {"img_Board_2": board_frame},
          "boards3": lambda: {"img_Board_3": board3_frame},
          "embed": embed_pictures}


def main():
    if sys.argv[1] == "--list":
        print("\n".join(GROUPS[sys.argv[2]]()))
        return
    out_dir, group = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    for name, draw in GROUPS[group]().items():
        with open(os.path.join(out_dir, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(draw())


if __name__ == "__main__":
    main()
