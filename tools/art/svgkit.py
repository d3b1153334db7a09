"""A small SVG writer: documents in pixels or in world units (metres, y up).

Everything is plain text so the same parameters always give the same bytes.
"""
import math
from geom import path_d


def num(v):
    s = f"{v:.4f}"
    s = s.rstrip('0').rstrip('.')
    return "0" if s in ("-0", "") else s


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip('_').replace('__', ':').replace('_', '-')
        if isinstance(v, float):
            v = num(v)
        out.append(f'{k}="{v}"')
    return (" " + " ".join(out)) if out else ""


class Svg:
    """One picture. Coordinates are pixels unless world() is used."""

    def __init__(self, width, height):
        self.width = int(width)
        self.height = int(height)
        self.defs = []
        self.body = []
        self._ids = 0
        self._stack = []

    # --- ids and definitions -------------------------------------------------
    def uid(self, prefix="d"):
        self._ids += 1
        return f"{prefix}{self._ids}"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=False, spread=None):
        """Linear gradient; stops are (offset, colour, opacity). Returns 'url(#id)'."""
        gid = self.uid("lg")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        sp = f' spreadMethod="{spread}"' if spread else ""
        s = "".join(f'<stop offset="{num(o)}" stop-color="{c}" stop-opacity="{num(a)}"/>' for o, c, a in stops)
        self.defs.append(f'<linearGradient id="{gid}" x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" '
                         f'y2="{num(y2)}"{units}{sp}>{s}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = self.uid("rg")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        f = ""
        if fx is not None:
            f = f' fx="{num(fx)}" fy="{num(fy)}"'
        s = "".join(f'<stop offset="{num(o)}" stop-color="{c}" stop-opacity="{num(a)}"/>' for o, c, a in stops)
        self.defs.append(f'<radialGradient id="{gid}" cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}"{f}{units}>'
                         f'{s}</radialGradient>')
        return f"url(#{gid})"

    def clip(self, inner, rule=None):
        cid = self.uid("cp")
        cr = f' clip-rule="{rule}"' if rule else ""
        self.defs.append(f'<clipPath id="{cid}"><g{cr}>{inner}</g></clipPath>')
        return f"url(#{cid})"

    def clip_path(self, d, rule=None):
        cid = self.uid("cp")
        cr = f' clip-rule="{rule}"' if rule else ""
        self.defs.append(f'<clipPath id="{cid}"><path d="{d}"{cr}/></clipPath>')
        return f"url(#{cid})"

    def mask(self, inner):
        mid = self.uid("mk")
        self.defs.append(f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="-100000" y="-100000" '
                         f'width="200000" height="200000">{inner}</mask>')
        return f"url(#{mid})"

    def blur(self, std, extra=0.5):
        fid = self.uid("fb")
        e = num(extra)
        self.defs.append(f'<filter id="{fid}" x="-{e}" y="-{e}" width="{num(1 + 2 * extra)}" '
                         f'height="{num(1 + 2 * extra)}"><feGaussianBlur stdDeviation="{num(std)}"/></filter>')
        return f"url(#{fid})"

    def tint_filter(self, rgb):
        """Multiplies colours by rgb (0..1 each): how the game tints a neutral panel."""
        fid = self.uid("ft")
        r, g, b = rgb
        self.defs.append(f'<filter id="{fid}" color-interpolation-filters="sRGB" x="0" y="0" width="1" '
                         f'height="1"><feColorMatrix type="matrix" values="{num(r)} 0 0 0 0 0 {num(g)} 0 0 0 '
                         f'0 0 {num(b)} 0 0 0 0 0 1 0"/></filter>')
        return f"url(#{fid})"

    # --- content ---------------------------------------------------------------
    def add(self, text):
        self.body.append(text)

    def open(self, **kw):
        self.body.append(f"<g{attrs(**kw)}>")
        self._stack.append(1)

    def close(self):
        self.body.append("</g>")
        self._stack.pop()

    def world(self, x0, y1, ppu):
        """Following content is in world units: x right from x0, y up from the image top at y1."""
        self.open(transform=f"translate({num(-x0 * ppu)} {num(y1 * ppu)}) scale({num(ppu)} {num(-ppu)})")

    def path(self, d, **kw):
        self.body.append(f'<path d="{d}"{attrs(**kw)}/>')

    def shape(self, points, closed=True, **kw):
        self.path(path_d(points, closed), **kw)

    def rect(self, x, y, w, h, **kw):
        self.body.append(f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{attrs(**kw)}/>')

    def circle(self, cx, cy, r, **kw):
        self.body.append(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}"{attrs(**kw)}/>')

    def ellipse(self, cx, cy, rx, ry, **kw):
        self.body.append(f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}"{attrs(**kw)}/>')

    def line(self, x1, y1, x2, y2, **kw):
        self.body.append(f'<line x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}"{attrs(**kw)}/>')

    def image(self, href, x, y, w, h, **kw):
        self.body.append(f'<image href="{href}" x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"'
                         f' preserveAspectRatio="none"{attrs(**kw)}/>')

    def text(self):
        tail = "</g>" * len(self._stack)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">\n'
                f'<defs>{"".join(self.defs)}</defs>\n' + "\n".join(self.body) + tail + "\n</svg>\n")


def ring_d(cx, cy, r_out, r_in):
    """Path data of an annulus (fill-rule evenodd not needed: inner circle runs the other way)."""
    return (f"M{num(cx + r_out)} {num(cy)}A{num(r_out)} {num(r_out)} 0 1 0 {num(cx - r_out)} {num(cy)}"
            f"A{num(r_out)} {num(r_out)} 0 1 0 {num(cx + r_out)} {num(cy)}Z"
            f"M{num(cx + r_in)} {num(cy)}A{num(r_in)} {num(r_in)} 0 1 1 {num(cx - r_in)} {num(cy)}"
            f"A{num(r_in)} {num(r_in)} 0 1 1 {num(cx + r_in)} {num(cy)}Z")


def circle_d(cx, cy, r, ccw=False):
    s = 1 if ccw else 0
    return (f"M{num(cx + r)} {num(cy)}A{num(r)} {num(r)} 0 1 {s} {num(cx - r)} {num(cy)}"
            f"A{num(r)} {num(r)} 0 1 {s} {num(cx + r)} {num(cy)}Z")


def arc_band_d(cx, cy, r_out, r_in, a0, a1):
    """Annular sector between angles a0 and a1 (degrees, counter-clockwise, y up math angles in a y-down
    pixel space are flipped by the caller)."""
    def P(r, a):
        return cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))
    large = 1 if abs(a1 - a0) > 180 else 0
    sweep = 1 if a1 > a0 else 0
    x0, y0 = P(r_out, a0)
    x1, y1 = P(r_out, a1)
    x2, y2 = P(r_in, a1)
    x3, y3 = P(r_in, a0)
    return (f"M{num(x0)} {num(y0)}A{num(r_out)} {num(r_out)} 0 {large} {sweep} {num(x1)} {num(y1)}"
            f"L{num(x2)} {num(y2)}A{num(r_in)} {num(r_in)} 0 {large} {1 - sweep} {num(x3)} {num(y3)}Z")
