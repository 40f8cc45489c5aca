"""The shared materials of every common drawing, so that all wood is the same wood.

Each tone is a vertical gradient lit from above; grain is one turbulence filter laid over any
shape in a darker stain; shadows are blurred copies of the shape's alpha, dropped downwards."""

# name: (top, middle, bottom, grain stain, grain strength, edge)
TONES = {
    "walnut": ("#4a2b17", "#3a2111", "#26150a", "#120802", 0.55, "#170c05"),
    "body":   ("#b0733e", "#99602f", "#7b4a22", "#4a2710", 0.45, "#5a3215"),
    "frame":  ("#7a4826", "#5e3619", "#40230e", "#1e0d04", 0.55, "#241306"),
    "honey":  ("#f6bd6a", "#e7a048", "#c98232", "#8a4f17", 0.4, "#9a5c22"),
    "green":  ("#a5cd7f", "#7eaa5a", "#5d8a3c", "#3b5c22", 0.25, "#46682c"),
    "pit":    ("#2a170b", "#3a2313", "#4a2e19", "#120802", 0.30, "#1a0e06"),
}


def defs():
    out = ["<defs>"]
    for name, (top, mid, bottom, *_rest) in TONES.items():
        out.append(f'<linearGradient id="{name}" x1="0" y1="0" x2="0" y2="1">'
                   f'<stop offset="0" stop-color="{top}"/><stop offset="0.5" stop-color="{mid}"/>'
                   f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')
    out.append("""
<filter id="grain" x="0" y="0" width="100%" height="100%">
  <feTurbulence type="fractalNoise" baseFrequency="0.003 0.16" numOctaves="4" seed="17"/>
  <feColorMatrix values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  3 0 0 0 -1.35"/>
  <feComposite in2="SourceGraphic" operator="in"/>
</filter>
<filter id="fineGrain" x="0" y="0" width="100%" height="100%">
  <feTurbulence type="fractalNoise" baseFrequency="0.007 0.3" numOctaves="3" seed="5"/>
  <feColorMatrix values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  3 0 0 0 -1.35"/>
  <feComposite in2="SourceGraphic" operator="in"/>
</filter>
<filter id="shadow" x="-20%" y="-20%" width="140%" height="150%">
  <feGaussianBlur in="SourceAlpha" stdDeviation="7"/>
  <feOffset dy="7"/>
  <feComponentTransfer><feFuncA type="linear" slope="0.55"/></feComponentTransfer>
</filter>
<filter id="smallShadow" x="-20%" y="-20%" width="140%" height="150%">
  <feGaussianBlur in="SourceAlpha" stdDeviation="3"/>
  <feOffset dy="4"/>
  <feComponentTransfer><feFuncA type="linear" slope="0.6"/></feComponentTransfer>
</filter>
<filter id="blur2"><feGaussianBlur stdDeviation="2"/></filter>
<filter id="blur6" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="6"/></filter>
<linearGradient id="shine" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffffff" stop-opacity="0.45"/>
  <stop offset="0.45" stop-color="#ffffff" stop-opacity="0.06"/>
  <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
</linearGradient>
<linearGradient id="pitShade" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#000000" stop-opacity="0.55"/>
  <stop offset="0.3" stop-color="#000000" stop-opacity="0"/>
</linearGradient>
<radialGradient id="vignette" cx="0.5" cy="0.42" r="0.75">
  <stop offset="0.55" stop-color="#000000" stop-opacity="0"/>
  <stop offset="1" stop-color="#000000" stop-opacity="0.6"/>
</radialGradient>
""")
    out.append("</defs>")
    return "\n".join(out)


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{defs()}\n{body}\n</svg>\n')


def rrect(x, y, w, h, r, attrs=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" {attrs}/>'


def grain(shape, tone, fine=False):
    """Grain over a shape given as markup with a {a} placeholder for its attributes."""
    stain, strength = TONES[tone][3], TONES[tone][4]
    filt = "fineGrain" if fine else "grain"
    return shape.format(a=f'fill="{stain}" opacity="{strength}" filter="url(#{filt})"')


def panel(x, y, w, h, r, tone, bevel=10, shadow=True, fine=False):
    """A raised wooden board: shadow, edge, lit face, grain, and a bevel catching the light."""
    edge = TONES[tone][5]
    shape = '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" {a}/>'
    out = []
    if shadow:
        out.append(rrect(x, y, w, h, r, 'fill="#000" filter="url(#shadow)"'))
    out.append(rrect(x, y, w, h, r, f'fill="{edge}"'))
    out.append(rrect(x + 2, y + 2, w - 4, h - 4, r - 1, f'fill="url(#{tone})"'))
    out.append(grain(shape % (x + 2, y + 2, w - 4, h - 4, r - 1), tone, fine))
    # Bevel: light on the upper lip, shade on the lower one.
    b = bevel
    out.append(rrect(x + 2, y + 2, w - 4, h - 4, r - 1,
                     'fill="none" stroke="#fff" stroke-opacity="0.28" stroke-width="3"'))
    out.append(rrect(x + b, y + b, w - 2 * b, h - 2 * b, max(1, r - b),
                     f'fill="none" stroke="{edge}" stroke-opacity="0.55" stroke-width="2.5"'))
    out.append(rrect(x + b + 2, y + b + 2, w - 2 * b - 4, h - 2 * b - 4, max(1, r - b - 2),
                     'fill="none" stroke="#fff" stroke-opacity="0.18" stroke-width="2"'))
    out.append(rrect(x + 2, y + 2, w - 4, (h - 4) * 0.5, r - 1, 'fill="url(#shine)" opacity="0.5"'))
    return "\n".join(out)


def pit(x, y, w, h, r):
    """A dark hollow sunk into the wood: shade under its upper edge, light on its lower lip."""
    out = [rrect(x, y + 2, w, h, r, 'fill="#fff" opacity="0.22"'),
           rrect(x, y, w, h, r, 'fill="url(#pit)"'),
           rrect(x, y, w, h, r, 'fill="url(#pitShade)"'),
           rrect(x, y, w, h, r, 'fill="none" stroke="#000" stroke-opacity="0.35" stroke-width="2"')]
    return "\n".join(out)


def disc(cx, cy, r, tone, lip=None):
    """A raised round button: a soft shadow, a darker lower lip, the lit face and a gloss."""
    lip = lip if lip is not None else r * 0.06
    edge = TONES[tone][5]
    out = [f'<circle cx="{cx}" cy="{cy + lip}" r="{r}" fill="#000" filter="url(#smallShadow)"/>',
           f'<circle cx="{cx}" cy="{cy + lip}" r="{r}" fill="{edge}"/>',
           f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{edge}"/>',
           f'<circle cx="{cx}" cy="{cy}" r="{r - 3}" fill="url(#{tone})"/>',
           grain('<circle cx="%s" cy="%s" r="%s" {a}/>' % (cx, cy, r - 3), tone, fine=True),
           f'<ellipse cx="{cx}" cy="{cy - r * 0.42}" rx="{r * 0.7}" ry="{r * 0.45}" '
           'fill="url(#shine)"/>',
           f'<circle cx="{cx}" cy="{cy}" r="{r - 3}" fill="none" stroke="#fff" '
           'stroke-opacity="0.3" stroke-width="2.5"/>']
    return "\n".join(out)
