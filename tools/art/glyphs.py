"""Text as outlines: reads glyph contours from the TrueType fonts in assets/Fonts.

Numerals and labels in the pictures are paths built here rather than SVG text, so the
pictures do not depend on which fonts the machine that renders them has installed.
"""
import os
import struct

FONT_DIR = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Fonts")


class Font:
    def __init__(self, filename):
        with open(os.path.join(FONT_DIR, filename), "rb") as f:
            self.data = f.read()
        self.tables = {}
        num_tables = struct.unpack(">H", self.data[4:6])[0]
        for i in range(num_tables):
            tag, _, off, length = struct.unpack(">4sIII", self.data[12 + 16 * i: 28 + 16 * i])
            self.tables[tag.decode("latin-1")] = (off, length)
        head = self.tables["head"][0]
        self.units_per_em = struct.unpack(">H", self.data[head + 18: head + 20])[0]
        self.loca_long = struct.unpack(">h", self.data[head + 50: head + 52])[0] == 1
        maxp = self.tables["maxp"][0]
        self.num_glyphs = struct.unpack(">H", self.data[maxp + 4: maxp + 6])[0]
        hhea = self.tables["hhea"][0]
        self.ascent, self.descent = struct.unpack(">hh", self.data[hhea + 4: hhea + 8])
        self.num_hmetrics = struct.unpack(">H", self.data[hhea + 34: hhea + 36])[0]
        self.cmap = self._read_cmap()
        self._cache = {}

    def _read_cmap(self):
        base = self.tables["cmap"][0]
        n = struct.unpack(">H", self.data[base + 2: base + 4])[0]
        for i in range(n):
            pid, eid, off = struct.unpack(">HHI", self.data[base + 4 + 8 * i: base + 12 + 8 * i])
            sub = base + off
            fmt = struct.unpack(">H", self.data[sub: sub + 2])[0]
            if fmt == 4 and pid in (0, 3):
                return self._cmap4(sub)
        raise ValueError("font has no usable character map")

    def _cmap4(self, sub):
        d = self.data
        segx2 = struct.unpack(">H", d[sub + 6: sub + 8])[0]
        seg = segx2 // 2
        ends = struct.unpack(f">{seg}H", d[sub + 14: sub + 14 + segx2])
        starts_off = sub + 16 + segx2
        starts = struct.unpack(f">{seg}H", d[starts_off: starts_off + segx2])
        deltas = struct.unpack(f">{seg}h", d[starts_off + segx2: starts_off + 2 * segx2])
        ro_off = starts_off + 2 * segx2
        ranges = struct.unpack(f">{seg}H", d[ro_off: ro_off + segx2])
        m = {}
        for s in range(seg):
            for c in range(starts[s], ends[s] + 1):
                if c == 0xFFFF or c > 0x2FFF:
                    continue
                if ranges[s] == 0:
                    g = (c + deltas[s]) & 0xFFFF
                else:
                    a = ro_off + 2 * s + ranges[s] + 2 * (c - starts[s])
                    g = struct.unpack(">H", d[a: a + 2])[0]
                    if g:
                        g = (g + deltas[s]) & 0xFFFF
                m[c] = g
        return m

    def advance(self, gid):
        hmtx = self.tables["hmtx"][0]
        i = min(gid, self.num_hmetrics - 1)
        return struct.unpack(">H", self.data[hmtx + 4 * i: hmtx + 4 * i + 2])[0]

    def _glyph_range(self, gid):
        loca = self.tables["loca"][0]
        if self.loca_long:
            a, b = struct.unpack(">II", self.data[loca + 4 * gid: loca + 4 * gid + 8])
        else:
            a, b = struct.unpack(">HH", self.data[loca + 2 * gid: loca + 2 * gid + 4])
            a, b = a * 2, b * 2
        return self.tables["glyf"][0] + a, b - a

    def contours(self, gid, depth=0):
        """List of contours, each a list of (x, y, on_curve) in font units."""
        if gid in self._cache:
            return self._cache[gid]
        off, length = self._glyph_range(gid)
        if length == 0:
            return []
        d = self.data
        nc = struct.unpack(">h", d[off: off + 2])[0]
        out = []
        if nc >= 0:
            ends = struct.unpack(f">{nc}H", d[off + 10: off + 10 + 2 * nc])
            npts = ends[-1] + 1 if nc else 0
            p = off + 10 + 2 * nc
            ilen = struct.unpack(">H", d[p: p + 2])[0]
            p += 2 + ilen
            flags = []
            while len(flags) < npts:
                f = d[p]
                p += 1
                flags.append(f)
                if f & 8:
                    rep = d[p]
                    p += 1
                    flags.extend([f] * rep)
            xs, ys = [], []
            for coords, short_bit, same_bit in ((xs, 2, 16), (ys, 4, 32)):
                v = 0
                for f in flags:
                    if f & short_bit:
                        dv = d[p]
                        p += 1
                        v += dv if f & same_bit else -dv
                    elif not f & same_bit:
                        v += struct.unpack(">h", d[p: p + 2])[0]
                        p += 2
                    coords.append(v)
            start = 0
            for e in ends:
                out.append([(xs[i], ys[i], bool(flags[i] & 1)) for i in range(start, e + 1)])
                start = e + 1
        elif depth < 4:
            p = off + 10
            while True:
                fl, sub = struct.unpack(">HH", d[p: p + 4])
                p += 4
                if fl & 1:
                    dx, dy = struct.unpack(">hh", d[p: p + 4])
                    p += 4
                else:
                    dx, dy = struct.unpack(">bb", d[p: p + 2])
                    p += 2
                a, b, c, e = 1.0, 0.0, 0.0, 1.0
                if fl & 8:
                    a = e = struct.unpack(">h", d[p: p + 2])[0] / 16384.0
                    p += 2
                elif fl & 0x40:
                    a, e = (v / 16384.0 for v in struct.unpack(">hh", d[p: p + 4]))
                    p += 4
                elif fl & 0x80:
                    a, b, c, e = (v / 16384.0 for v in struct.unpack(">hhhh", d[p: p + 8]))
                    p += 8
                for cont in self.contours(sub, depth + 1):
                    out.append([(x * a + y * c + dx, x * b + y * e + dy, on) for x, y, on in cont])
                if not fl & 0x20:
                    break
        self._cache[gid] = out
        return out


def _contour_d(cont, sx, sy, ox, oy, f):
    pts = cont
    n = len(pts)
    if n == 0:
        return ""

    def P(x, y):
        return f"{f(ox + x * sx)} {f(oy + y * sy)}"
    # find an on-curve start point (or the midpoint of two off-curve points)
    start = next((i for i in range(n) if pts[i][2]), None)
    if start is None:
        x0 = (pts[0][0] + pts[1][0]) / 2
        y0 = (pts[0][1] + pts[1][1]) / 2
        seq = pts[1:] + pts[:1]
    else:
        x0, y0 = pts[start][0], pts[start][1]
        seq = pts[start + 1:] + pts[:start]
    out = ["M" + P(x0, y0)]
    pending = None
    for x, y, on in seq + [(x0, y0, True)]:
        if on:
            if pending:
                out.append("Q" + P(*pending) + " " + P(x, y))
                pending = None
            else:
                out.append("L" + P(x, y))
        else:
            if pending:
                mx, my = (pending[0] + x) / 2, (pending[1] + y) / 2
                out.append("Q" + P(*pending) + " " + P(mx, my))
            pending = (x, y)
    out.append("Z")
    return "".join(out)


_FONTS = {}


def font(bold=True):
    name = "DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"
    if name not in _FONTS:
        _FONTS[name] = Font(name)
    return _FONTS[name]


def text_width(s, size, bold=True, spacing=0.0):
    fn = font(bold)
    w = 0.0
    for ch in s:
        g = fn.cmap.get(ord(ch), 0)
        w += fn.advance(g) * size / fn.units_per_em + spacing
    return w - (spacing if s else 0)


def text_d(s, x, y, size, bold=True, anchor="start", spacing=0.0, y_up=False):
    """Path data of text s with its baseline at (x, y) and cap size 'size' (the em size).

    y_up=True for world-unit drawings whose y axis points up."""
    from svgkit import num
    fn = font(bold)
    k = size / fn.units_per_em
    w = text_width(s, size, bold, spacing)
    if anchor == "middle":
        x -= w / 2
    elif anchor == "end":
        x -= w
    sy = k if y_up else -k
    out = []
    for ch in s:
        g = fn.cmap.get(ord(ch), 0)
        for cont in fn.contours(g):
            out.append(_contour_d(cont, k, sy, x, y, num))
        x += fn.advance(g) * k + spacing
    return "".join(out)


def cap_height(size, bold=True):
    """Approximate height of capitals and digits for an em size (DejaVu: 0.729 em)."""
    return size * 0.729
