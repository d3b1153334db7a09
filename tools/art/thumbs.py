"""Thumbnails for the selection menus: every vehicle assembled from its manifest in its default
colours, and a small scene for each of the three maps."""
import os

import composite
import world
from output import dump_json
from svgkit import Svg
from ui_kit import PANEL, ACCENT

FOLDER = "UI/Thumbnails"
CAR_W, CAR_H = 512, 256
MAP_W, MAP_H = 512, 288

# the cars wear their stock rims; the motorbike has none of its own in its manifest
VEHICLES = [
    ("hatch", "Sprites/Cars/hatch/car.json", None),
    ("coupe", "Sprites/Cars/coupe/car.json", None),
    ("sedan", "Sprites/Cars/sedan/car.json", None),
    ("tuner", "Sprites/Cars/tuner/car.json", None),
    ("muscle", "Sprites/Cars/muscle/car.json", None),
    ("supercar", "Sprites/Cars/supercar/car.json", None),
    ("motorbike", "Sprites/Motorbike/bike.json", "rim_star"),
]

BASE_COLORS = {"glasses": [0.45, 0.55, 0.65, 0.75], "lights": [1, 1, 0.95, 1], "neon": [0.2, 0.9, 1, 1],
               "details_01": [0.16, 0.16, 0.18, 1], "wheel_rim": [0.86, 0.87, 0.9, 1],
               "wheel_spinning_rim": [0.86, 0.87, 0.9, 1], "secondary_color": [0.12, 0.12, 0.13, 1]}


def wheel_records(assets, rim_id, rim_size, wide=False):
    """Tyre, disc, calliper and rim of one wheel, as the game fits them at rim_size."""
    w = composite.load(os.path.join(assets, "Sprites", "Wheels", "wheels.json"))
    rim = next(r for r in w["rims"] if r["id"] == rim_id)
    tires = w["wideTires"] if wide else w["tires"]
    recs = [tires[rim_size - 14]["sprite"], w["brakeDisc"], w["caliper"], rim["sprite"]]
    if rim.get("spinner"):
        recs.append(rim["spinner"])
    return recs


def car_thumbnail(assets, manifest_rel, rim_id):
    m = composite.load(os.path.join(assets, manifest_rel))
    folder = os.path.dirname(os.path.join(assets, manifest_rel))
    wfolder = os.path.join(assets, "Sprites", "Wheels")
    colors = dict(BASE_COLORS)
    colors.update(m["defaultColors"])
    wm = m["wheels"]
    rim_id = rim_id or wm["stockRim"]
    size = wm.get("rimSize", 18)
    rear = wheel_records(assets, rim_id, size, wide=True) if wm.get("wideRear") else None
    sprites = composite.vehicle_sprites(m, None, wheel_records(assets, rim_id, size), size, rear)
    sprites = [r for r in sprites if not r.get("groundGlow")]
    s = Svg(CAR_W, CAR_H)
    g = s.linear([(0, "#2c3340", 1), (0.7, PANEL, 1), (1, "#0f1216", 1)])
    s.rect(0, 0, CAR_W, CAR_H, fill=g)
    floor = s.radial([(0, "#000000", 0.55), (1, "#000000", 0)])
    s.ellipse(CAR_W / 2, CAR_H - 42, CAR_W * 0.42, 16, fill=floor)
    s.rect(0, CAR_H - 8, CAR_W, 8, fill=ACCENT)
    L = m["length"]
    ppu = min((CAR_W - 40) / (L + 0.2), (CAR_H - 60) / (m["height"] + 0.1))
    x0 = -L / 2 - 0.1
    box = (x0, 0.0, x0 + CAR_W / ppu, m["height"] + 0.1)
    x_off = (CAR_W - (L + 0.2) * ppu) / 2
    y_off = CAR_H - 42 - (m["height"] + 0.1) * ppu
    composite.draw_sprites(s, sprites, lambda r: wfolder if r.get("wheel") else folder, colors, box, ppu,
                           x_off=x_off, y_off=y_off)
    return s


def _road(s, k, y_ground, night=False):
    """The road band of the race strip, k pixels per metre, rolling line at y_ground."""
    s.rect(0, y_ground - 0.5 * k, MAP_W, 0.62 * k, fill="#2e3136" if night else "#41454b")
    for x in range(0, MAP_W, int(2.56 * k)):
        s.rect(x + 0.3 * k, y_ground - 0.285 * k, 1.1 * k, 0.03 * k, fill="#e9e7df")
    s.rect(0, y_ground + 0.085 * k, MAP_W, 0.02 * k, fill="#e9e7df")
    bw = 0.64 * k
    for i in range(int(MAP_W / bw) + 1):
        s.rect(i * bw, y_ground + 0.13 * k, bw + 1, 0.07 * k, fill="#c8302a" if i % 2 == 0 else "#ecebe6")
        s.rect(i * bw, y_ground + 0.2 * k, bw + 1, 0.06 * k, fill="#8e1f1b" if i % 2 == 0 else "#a9a8a2")
    s.rect(0, y_ground + 0.26 * k, MAP_W, MAP_H, fill="#3a3027" if night else "#4a3d30")


def _place(s, fn, x, y_ground, k, rng, scale=1.0):
    s.open(transform=f"translate({x:.2f} {y_ground:.2f}) scale({k * scale:.4f} {-k * scale:.4f})")
    fn(s, rng)
    s.close()


def map_harbour():
    s = Svg(MAP_W, MAP_H)
    g = s.linear([(0, "#3d86cf", 1), (0.7, "#a8d2f0", 1), (1, "#e2f0f7", 1)])
    s.rect(0, 0, MAP_W, MAP_H, fill=g)
    s.rect(0, 150, MAP_W, 60, fill="#2f6f9a")
    for k in range(14):
        s.rect(20 + k * 38, 160 + (k % 3) * 12, 18, 2, fill="#ffffff", fill_opacity=0.5)
    for x, h in ((70, 120), (170, 150)):
        s.rect(x, 150 - h, 8, h, fill="#d8572a")
        s.rect(x - 40, 150 - h, 90, 8, fill="#d8572a")
        s.line(x + 40, 150 - h + 8, x + 40, 110, stroke="#333", stroke_width=2)
    rng = world.Rng(3)
    k = 26
    yg = 236
    _place(s, lambda s, r: world.building(s, r, 2), 360, yg - 14, k * 0.35, rng)
    _place(s, lambda s, r: world.billboard(s, r, 0), 250, yg - 14, k * 0.5, rng)
    _place(s, lambda s, r: world.lamp_post(s, r), 120, yg - 14, k * 0.45, rng)
    _road(s, k, yg)
    return s


def map_city_night():
    s = Svg(MAP_W, MAP_H)
    g = s.linear([(0, "#050a1c", 1), (0.7, "#1c2a5a", 1), (1, "#3b4475", 1)])
    s.rect(0, 0, MAP_W, MAP_H, fill=g)
    rng = world.Rng(17)
    for i in range(60):
        s.circle(rng.range(0, MAP_W), rng.range(0, 120), rng.range(0.5, 1.6), fill="#ffffff",
                 fill_opacity=f"{rng.range(0.3, 1):.2f}")
    s.circle(420, 50, 18, fill="#f4f1e2")
    x = 0
    while x < MAP_W:
        w = rng.range(30, 60)
        h = rng.range(60, 150)
        s.rect(x, 220 - h, w, h, fill="#141a2e")
        for wy in range(int(220 - h + 8), 214, 10):
            for wx in range(int(x + 5), int(x + w - 6), 9):
                if rng.next() < 0.35:
                    s.rect(wx, wy, 4, 5, fill="#f6d58a", fill_opacity=0.9)
        x += w + 2
    k = 26
    yg = 236
    glow = s.radial([(0, "#fff2c0", 0.7), (1, "#fff2c0", 0)])
    for lx in (80, 260, 440):
        _place(s, lambda s, r: world.lamp_post(s, r), lx, yg - 14, k * 0.45, rng)
        s.circle(lx + 1.25 * k * 0.45, yg - 14 - 7.1 * k * 0.45, 30, fill=glow)
    _road(s, k, yg, night=True)
    return s


def map_desert():
    s = Svg(MAP_W, MAP_H)
    g = s.linear([(0, "#3b2a6a", 1), (0.45, "#d8607a", 1), (0.75, "#ffb35a", 1), (1, "#ffd98a", 1)])
    s.rect(0, 0, MAP_W, MAP_H, fill=g)
    sun = s.radial([(0, "#fff4c8", 1), (0.4, "#ffd27a", 0.9), (1, "#ffb35a", 0)])
    s.circle(330, 150, 70, fill=sun)
    s.path("M0 210L40 150H110L130 175H170L190 130H260L285 210Z", fill="#8a3f3a")
    s.path("M280 210L320 170H380L400 150H470L512 195V210Z", fill="#a04a3c")
    s.rect(0, 200, MAP_W, 40, fill="#d49a5a")
    rng = world.Rng(23)
    k = 26
    yg = 236
    for px in (60, 300, 450):
        _place(s, lambda s, r: world.palm(s, r), px, yg - 14, k * 0.4, rng)
    _place(s, lambda s, r: world.billboard(s, r, 2), 190, yg - 14, k * 0.45, rng)
    _road(s, k, yg)
    return s


MAPS = [("map_harbour", "Harbour", map_harbour), ("map_city_night", "Downtown at night", map_city_night),
        ("map_desert", "Desert highway", map_desert)]


def build(out):
    recs = {"cars": [], "maps": []}
    for vid, rel, rim in VEHICLES:
        s = car_thumbnail(out.assets, rel, rim)
        p = f"{FOLDER}/car_{vid}.png"
        out.picture(p, s, sprite={"pivot": [0.5, 0.5], "pixelsPerUnit": 200})
        recs["cars"].append({"id": vid, "file": f"car_{vid}.png", "pixels": [CAR_W, CAR_H], "manifest": rel})
    for mid, name, fn in MAPS:
        s = fn()
        out.picture(f"{FOLDER}/{mid}.png", s, sprite={"pivot": [0.5, 0.5], "pixelsPerUnit": 200})
        recs["maps"].append({"id": mid, "name": name, "file": f"{mid}.png", "pixels": [MAP_W, MAP_H]})
    out.write_text(f"{FOLDER}/thumbnails.json", dump_json(recs))
