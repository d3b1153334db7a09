#!/usr/bin/env python3
"""Builds each map's world from its generation settings (assets/Maps/<map>/Generation.json):

    python3 tools/maps/make_maps.py [--assets DIR]

writes assets/Maps/<map>/World.json (the object template of the map's world: the stored ground
profile, its pieces and the objects on it, the scenery kinds, the day-night cycle and its sun),
the map's ground and sky materials beside it, and the scenery templates under assets/Maps/Scenery.
The output depends on the settings alone (seeded generators, no clock), so a rerun is byte for byte
the same.
"""
import argparse
import json
import math
import os
import random
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
# Profile spacing: a whole fraction of the ground pictures' tiles (5.12 and 2.56 units), so no
# stretch of the profile crosses a tile edge.
STEP = 1.28
# Scenery stands on the grass behind the road, this far above the rolling line.
GRASS = 0.5
# The destroyer zone's box (width, height): wide enough to catch what a long frame skips past.
ZONE = (60.0, 400.0)


def dump(obj):
    return json.dumps(obj, indent=2, ensure_ascii=False) + "\n"


def r4(v):
    return round(v + 0.0, 4)


def write(assets, rel, obj):
    path = os.path.join(assets, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = dump(obj)
    old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
    if old != text:
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def profile(gen):
    """Rolling hills: heights drawn at seeded intervals, joined by cosine easing; flat before the start."""
    rng = random.Random(gen["seed"])
    start, width = gen.get("start", -64.0), gen["width"]
    flat = gen.get("flatUntil", 40.0)
    keys = [(start, 0.0), (flat, 0.0)]
    x, height = flat, gen["hillsHeight"]
    while x < start + width:
        x += rng.uniform(gen["minHillsInterval"], gen["maxHillsInterval"])
        h = height * rng.uniform(1.0 - gen["variation"], 1.0 + gen["variation"]) * rng.choice([-0.4, 0.3, 1.0])
        keys.append((x, h))
        height *= gen["increase"]
    points, k = [], 0
    n = int(round(width / STEP))
    for i in range(n + 1):
        px = start + i * STEP
        while k + 1 < len(keys) - 1 and keys[k + 1][0] <= px:
            k += 1
        (ax, ay), (bx, by) = keys[k], keys[k + 1]
        s = min(max((px - ax) / (bx - ax), 0.0), 1.0) if bx > ax else 0.0
        points.append([r4(px), r4(ay + (by - ay) * (1 - math.cos(math.pi * s)) / 2)])
    return points


def pieces(points, width):
    out, first = [], 0
    per = max(1, int(round(width / STEP)))
    while first < len(points) - 1:
        last = min(first + per, len(points) - 1)
        out.append({"start": first, "end": last})
        first = last
    return out


def height_at(points, x):
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        if ax <= x <= bx:
            return ay + (by - ay) * (x - ax) / (bx - ax)
    return points[-1][1] if x > points[-1][0] else points[0][1]


def terrain_objects(gen, points):
    """Each kind in groups of minGroupLength..maxGroupLength objects, at intervals that grow by
    intervalIncrease, from startPos to the end of the ground."""
    rng = random.Random(gen["seed"] + 1)
    placed = []
    end = points[-1][0]
    for kind in gen.get("objects", []):
        x, interval, group = kind.get("startPos", 100.0), 1.0, 1.0
        while x < end:
            count = int(round(rng.uniform(kind.get("minGroupLength", 1), kind.get("maxGroupLength", 1)) * group))
            for i in range(max(1, count)):
                gx = x + i * kind.get("ObjectSize", 1.0)
                if gx >= end:
                    break
                placed.append({"objectTemplate": kind["objectTemplate"],
                               "position": [r4(gx), r4(height_at(points, gx) + kind.get("upOffset", 0.0))]})
            x += rng.uniform(kind.get("minInterval", 30.0), kind.get("maxInterval", 50.0)) * interval
            interval *= kind.get("intervalIncrease", 1.0)
            group *= kind.get("groupIncrease", 1.0)
    placed.sort(key=lambda o: (o["position"][0], o["objectTemplate"]))
    return placed


def material(texture, color, blend="alpha"):
    return {"type": "Material", "shader": "Sprites/Default", "blend": blend,
            "properties": {"_MainTex": texture, "_Color": color}}


# Sorting orders behind the default 0: the big backdrops stand behind the trees, lamps and signs.
BACKDROP_ORDER = {"building": -2, "stands": -1}


def scenery_template(item, world_art):
    """A scenery picture standing on the grass behind the road; lamps get a glow that shows at night."""
    sprite = "Sprites/World/" + item["file"][:-4]
    order = item.get("order", BACKDROP_ORDER.get(item["id"].split("_")[0], 0))
    children = [{"name": "Picture", "position": [0, GRASS, 0],
                 "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingLayerName": "Background",
                                 "sortingOrder": order}]}]
    if "lightPoint" in item:
        children.append({"name": "Glow", "position": [item["lightPoint"][0] - item["size"][0] * item["pivot"][0],
                                                      r4(item["lightPoint"][1] + GRASS), 0],
                         "components": [{"type": "NightOnly"},
                                        {"type": "Light", "lightType": 1, "glowSprite": world_art["lightGlow"],
                                         "color": [1.0, 0.86, 0.55, 1.0], "intensity": 0.9,
                                         "sortingLayerName": "Background", "sortingOrder": order + 1}]})
    # A thin trigger at the picture's right edge: the destroyer zone behind the camera reaches it
    # only once the whole picture has left the view. On "Ignore Raycast", so the wheels' and the
    # placing rays pass through it.
    (width, height), (pivot_x, _) = item["size"], item["pivot"]
    removal = {"type": "BoxCollider2D", "isTrigger": True, "size": [0.1, r4(height)],
               "offset": [r4(width * (1.0 - pivot_x) - 0.05), r4(GRASS + height / 2)]}
    return {"type": "ObjectTemplate",
            "root": {"name": item["id"], "layer": "Ignore Raycast", "components": [removal], "children": children}}


def world(name, gen):
    points = profile(gen["terrain"])
    look = gen["look"]
    folder = f"Maps/{name}"
    terrain = {
        "type": "Terrain2D",
        "pixelsForUnit": 100, "splitTerrainMesh": True, "piecesWidth": gen["terrain"]["piecesWidth"],
        "terrainSettings": {"material": f"{folder}/Ground", "height": gen["terrain"]["height"],
                            "physicsMaterial": "Physics/Track"},
        "capSettings": {"build": True, "material": f"{folder}/Road", "offset": 0.0},
        "points": points,
        "pieces": pieces(points, gen["terrain"]["piecesWidth"]),
        "instanceObjects": terrain_objects(gen["terrain"], points),
    }
    scenery = dict(gen["scenery"], type="SceneObjectsInstancer", rayLayers=["Ground"])
    cycle = dict(gen["dayNight"], type="DayNightCycle", sunLight="Sun",
                 dayMaterial=f"{folder}/SkyDay", nightMaterial=f"{folder}/SkyNight")
    root = {"name": f"World {name}", "children": [
        {"name": "Sun", "components": [{"type": "Light", "lightType": 0, "color": look["sunColor"], "intensity": 1.0}]},
        {"name": "Day Night", "components": [cycle]},
        {"name": "Terrain", "layer": "Ground", "components": [terrain]},
        {"name": "Scenery", "components": [scenery]},
        # Removes the scenery the camera has passed; the box reaches back from the view's left edge.
        {"name": "Destroyer Zone", "components": [
            {"type": "KeepBehindCamera", "margin": 1.0},
            {"type": "Rigidbody2D", "bodyType": "Kinematic"},
            {"type": "BoxCollider2D", "isTrigger": True, "size": [ZONE[0], ZONE[1]], "offset": [-ZONE[0] / 2, 0.0]},
            {"type": "SceneObjectsDestructor", "layers": ["Ignore Raycast"]},
        ]},
    ]}
    return {"type": "ObjectTemplate", "root": root}


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--assets", default=os.path.join(HERE, "..", "..", "assets"))
    args = ap.parse_args()
    assets = args.assets
    world_art = json.load(open(os.path.join(assets, "Sprites/World/world.json"), encoding="utf-8"))
    glow = "Sprites/World/" + world_art["lightGlow"]["file"][:-4]
    for item in world_art["scenery"]:
        write(assets, f"Maps/Scenery/{item['id']}.json", scenery_template(item, {"lightGlow": glow}))
    maps_dir = os.path.join(assets, "Maps")
    for name in sorted(os.listdir(maps_dir)):
        settings = os.path.join(maps_dir, name, "Generation.json")
        if not os.path.exists(settings):
            continue
        gen = json.load(open(settings, encoding="utf-8"))
        look = gen["look"]
        write(assets, f"Maps/{name}/Ground.json", material(look.get("ground", "Sprites/World/terrain_fill"), look["groundColor"]))
        write(assets, f"Maps/{name}/Road.json", material(look.get("road", "Sprites/World/terrain_road_cap"), look["roadColor"]))
        write(assets, f"Maps/{name}/SkyDay.json", material(look.get("skyDay", "Sprites/World/sky_day"), look["skyDayColor"]))
        write(assets, f"Maps/{name}/SkyNight.json",
              material(look.get("skyNight", "Sprites/World/sky_night"), look["skyNightColor"]))
        write(assets, f"Maps/{name}/World.json", world(name, gen))
        print(f"{name}: world written")


if __name__ == "__main__":
    main()
