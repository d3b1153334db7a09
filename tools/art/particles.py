"""Particle pictures: exhaust smoke, backfire and nitro flames, skid smoke, speed streaks and the
nitro glow of the race screen. Flames point along -x (out of a rear-facing exhaust)."""
from output import dump_json
from svgkit import Svg
from world import Rng

FOLDER = "Sprites/Particles"


def _cloud(size, seed, puffs, spread, radii, blur, shades=("#ffffff",), alpha=0.55):
    s = Svg(size, size)
    rng = Rng(seed)
    s.open(filter=s.blur(blur))
    c = size / 2
    for k in range(puffs):
        x, y, r = c + rng.range(-spread[0], spread[0]), c + rng.range(-spread[1], spread[1]), rng.range(*radii)
        shade = shades[k % len(shades)]
        s.circle(x, y, r, fill=s.radial([(0, shade, alpha), (0.7, shade, alpha * 0.4), (1, shade, 0)]))
    s.close()
    return s


def smoke_puff():
    return _cloud(128, 21, 7, (18, 18), (18, 30), 5)


def skid_smoke():
    return _cloud(256, 33, 12, (50, 40), (30, 55), 9, shades=("#d9dadc", "#ffffff", "#ffffff"), alpha=0.5)


def _flame(s, w, h, layers, blur_std, tongues=()):
    """Layers of teardrops from the nozzle near the right edge towards -x."""
    blur = s.blur(blur_std, 0.3)
    s.open(filter=blur)
    for length, thick, color, alpha in layers:
        x0 = w - 14
        x1 = x0 - length * (w - 24)
        cy = h / 2
        t = thick * h / 2
        s.path(f"M{x0} {cy - t}C{x0 - (x0 - x1) * 0.4} {cy - t * 1.1} {x1 + (x0 - x1) * 0.2} {cy - t * 0.3} {x1} {cy}"
               f"C{x1 + (x0 - x1) * 0.2} {cy + t * 0.3} {x0 - (x0 - x1) * 0.4} {cy + t * 1.1} {x0} {cy + t}"
               f"C{x0 + t * 0.45} {cy + t * 0.6} {x0 + t * 0.45} {cy - t * 0.6} {x0} {cy - t}Z",
               fill=color, fill_opacity=alpha)
    for dy, length, thick, color in tongues:
        x0 = w - 30
        x1 = x0 - length * (w - 24)
        cy = h / 2 + dy * h
        t = thick * h / 2
        s.path(f"M{x0} {cy - t}Q{(x0 + x1) / 2} {cy - t * 1.2 + dy * h * 0.6} {x1} {cy + dy * h * 0.5}"
               f"Q{(x0 + x1) / 2} {cy + t * 1.2 + dy * h * 0.6} {x0} {cy + t}Z", fill=color, fill_opacity=0.85)
    s.close()


def backfire():
    s = Svg(256, 128)
    _flame(s, 256, 128, [(1.0, 0.85, "#ff4a12", 0.8), (0.8, 0.65, "#ff8a1e", 0.9), (0.55, 0.45, "#ffd040", 1),
                         (0.3, 0.25, "#fff6c0", 1)], 4,
           tongues=[(-0.22, 0.7, 0.18, "#ff6a1a"), (0.2, 0.62, 0.16, "#ff7a1a"), (-0.05, 0.95, 0.12, "#ff5a12")])
    return s


def nitro_flame():
    s = Svg(384, 96)
    _flame(s, 384, 96, [(1.0, 0.8, "#2a4dff", 0.65), (0.85, 0.6, "#3aa8ff", 0.85), (0.6, 0.4, "#9ee8ff", 1),
                        (0.35, 0.22, "#ffffff", 1)], 3)
    return s


def speed_streak():
    s = Svg(256, 16)
    g = s.linear([(0, "#ffffff", 0), (0.7, "#ffffff", 0.8), (1, "#ffffff", 0)], 0, 0, 1, 0)
    s.rect(0, 5, 256, 6, rx=3, fill=g)
    return s


def nitro_glow():
    s = Svg(128, 128)
    g = s.radial([(0, "#ffffff", 1), (0.25, "#ffffff", 0.7), (0.6, "#ffffff", 0.2), (1, "#ffffff", 0)])
    s.circle(64, 64, 64, fill=g)
    return s


def spark():
    s = Svg(64, 64)
    g = s.radial([(0, "#ffffff", 1), (0.3, "#fff2b0", 0.9), (1, "#ff9a2a", 0)])
    s.circle(32, 32, 32, fill=g)
    s.path("M32 2L35 29L62 32L35 35L32 62L29 35L2 32L29 29Z", fill="#ffffff", fill_opacity=0.9)
    return s


ITEMS = [
    ("smoke_puff", smoke_puff, "exhaust smoke, white: tint grey", [0.5, 0.5]),
    ("backfire_flame", backfire, "backfire flame along -x, nozzle at the right edge", [0.98, 0.5]),
    ("nitro_flame", nitro_flame, "nitro flame along -x, nozzle at the right edge", [0.98, 0.5]),
    ("skid_smoke", skid_smoke, "tyre smoke cloud, white", [0.5, 0.5]),
    ("speed_streak", speed_streak, "speed streak along x, white", [0.5, 0.5]),
    ("nitro_glow", nitro_glow, "soft round glow for the race screen, white: tint (0.3, 1, 1, 0.5)", [0.5, 0.5]),
    ("spark", spark, "small hot spark", [0.5, 0.5]),
]


def build(out):
    recs = []
    for name, fn, note, pivot in ITEMS:
        s = fn()
        rel = out.picture(f"{FOLDER}/{name}.png", s, sprite={"pivot": pivot, "pixelsPerUnit": 200})
        recs.append({"id": name, "file": rel[len(FOLDER) + 1:], "pixels": [s.width, s.height], "pivot": pivot,
                     "note": note})
    out.write_text(f"{FOLDER}/particles.json", dump_json({"pixelsPerUnit": 200, "particles": recs}))
