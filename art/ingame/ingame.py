#!/usr/bin/env python3
"""Draws the pictures of the game screen's panels as SVG: the top strip with its portrait frames,
pegs and plates, the bottom strip with its sunken move list, and the board buttons that the
common set lacks.

ingame.py --list names the pictures; ingame.py OUT_DIR writes them.
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "common"))
import common  # noqa: E402
from wood import svg, rrect, panel, pit  # noqa: E402

# The board buttons' icons, in the common icons' stroke and grid.
common.ICONS.update({
    "Rotate": [("line", "M 72 58 A 24 24 0 1 1 66 32"), ("line", "M 70 16 L 68 34 L 50 32")],
    # Face to face: one arrow up, one down, as two players sit across the device.
    "FaceOn": [("line", "M 36 76 V 26 M 24 38 L 36 26 L 48 38"),
               ("line", "M 64 24 V 74 M 52 62 L 64 74 L 76 62")],
    "FaceOff": [("line", "M 36 76 V 26 M 24 38 L 36 26 L 48 38"),
                ("line", "M 64 76 V 26 M 52 38 L 64 26 L 76 38")],
})

RIMS = {"White": "#f4ead8", "Red": "#c8402c", "Black": "#2a1c12"}


def strip(w, h, tone="frame"):
    """A wooden strip that runs off both sides of the screen: no side rims, light on its top."""
    return svg(w, h, panel(-40, 6, w + 80, h - 20, 26, tone, bevel=9))


def portrait_frame(colour):
    s = 150
    body = ['<circle cx="75" cy="77" r="68" fill="#fff" opacity="0.2"/>',
            f'<circle cx="75" cy="75" r="68" fill="{RIMS[colour]}"/>',
            '<circle cx="75" cy="75" r="68" fill="none" stroke="#000" stroke-opacity="0.45" '
            'stroke-width="3"/>',
            # A pale hollow, so that the ebony king reads on it as well as the ivory one.
            '<radialGradient id="hollow" cx="0.5" cy="0.42" r="0.6">'
            '<stop offset="0" stop-color="#f3dcb4"/><stop offset="0.75" stop-color="#d9b283"/>'
            '<stop offset="1" stop-color="#a97a4a"/></radialGradient>',
            '<circle cx="75" cy="75" r="59" fill="url(#hollow)"/>',
            '<circle cx="75" cy="75" r="59" fill="none" stroke="#5a3215" stroke-opacity="0.6" '
            'stroke-width="4"/>']
    return svg(s, s, "\n".join(body))


def peg():
    body = [rrect(3, 6, 12, 108, 6, 'fill="#000" opacity="0.35" filter="url(#smallShadow)"'),
            rrect(3, 2, 12, 110, 6, 'fill="#9a5c22"'),
            rrect(5, 4, 8, 104, 4, 'fill="url(#honey)"'),
            rrect(6, 6, 3, 96, 2, 'fill="#fff" opacity="0.35"')]
    return svg(18, 117, "\n".join(body))


def plate(w, h):
    return svg(w, h, panel(3, 2, w - 6, h - 8, min(18, h / 3), "honey", bevel=5, fine=True))


def sunk(w, h):
    return svg(w, h, pit(1, 1, w - 2, h - 4, 12))


def pictures():
    pics = {"img_InGameTopPanelBcg": lambda: strip(1240, 214),
            "img_InGameBottomPanelBcg": lambda: strip(1240, 169, "honey"),
            "img_InGameKolyshek": peg,
            "img_InGameTimePanel": lambda: plate(220, 64),
            "img_InGameRatingPanel": lambda: plate(220, 48),
            "img_InGameBottomPanelPit": lambda: sunk(103, 55)}
    for colour in RIMS:
        pics[f"img_InGameTopPortret{colour}"] = lambda c=colour: portrait_frame(c)
    for name in ("Rotate", "FaceOn", "FaceOff"):
        pics[f"img_CircButton_{name}_164_168"] = lambda n=name: common.round_button(n, 164, 168)
    return pics


def main():
    if sys.argv[1] == "--list":
        print("\n".join(pictures()))
        return
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for name, draw in pictures().items():
        with open(os.path.join(out_dir, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(draw())


if __name__ == "__main__":
    main()
