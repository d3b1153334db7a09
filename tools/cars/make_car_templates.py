#!/usr/bin/env python3
"""Writes the car templates assets/Cars/<tag>/Car.json from the table below.

The templates are designer data; this script keeps the six cars consistent (same object tree,
same component wiring) while their numbers differ. Edit the table and run it again:
    python3 tools/cars/make_car_templates.py
The output is deterministic (sorted keys, fixed formatting), so a re-run changes nothing unless
the table did.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

# length/height of the body box, wheel radius, axle x positions (rear, front) and height from the
# car origin (ground under the middle of the wheelbase), mass, drive, clutch, turbo, engine sound,
# and where the centre of mass sits ahead of the middle of the wheelbase (balance, metres; 0.05
# unless given): the front-driven hatch carries its engine and gearbox over the front wheels, and
# the muscle car launches with its weight on the rear tyres.
CARS = {
    "hatch":  dict(length=3.8, height=1.35, radius=0.30, rear=-1.22, front=1.23, mass=890, drive="front",
                   clutch="street", turbo=False, sound="Engines/engine_four_small", balance=0.4),
    "coupe":  dict(length=4.2, height=1.25, radius=0.31, rear=-1.25, front=1.30, mass=1180, drive="rear",
                   clutch="sport", turbo=False, sound="Engines/engine_six"),
    "sedan":  dict(length=4.6, height=1.40, radius=0.31, rear=-1.38, front=1.38, mass=1320, drive="rear",
                   clutch="street", turbo=False, sound="Engines/engine_six"),
    "tuner":  dict(length=4.35, height=1.28, radius=0.32, rear=-1.28, front=1.32, mass=1250, drive="rear",
                   clutch="sport", turbo=True, sound="Engines/engine_four_tuner"),
    "muscle": dict(length=4.8, height=1.35, radius=0.34, rear=-1.42, front=1.42, mass=1520, drive="rear",
                   clutch="sport", turbo=False, sound="Engines/engine_v8", balance=-0.1),
    "super":  dict(length=4.5, height=1.15, radius=0.35, rear=-1.33, front=1.37, mass=1420, drive="all",
                   clutch="race", turbo=True, sound="Engines/engine_v8"),
}

ART = {"hatch": "hatch", "coupe": "coupe", "sedan": "sedan", "tuner": "tuner", "muscle": "muscle", "super": "supercar"}
# The slot tags' save strings, which is how designer data names them.
TAG_NAMES = frozenset([
    "body", "glasses", "front_bumper", "back_bumper", "side_skirt", "spoiler", "roof_scoop", "hood_scoop",
    "wheel_rim", "wheel_spinning_rim", "lights", "neon", "wheels", "suspensions", "primary_color",
    "secondary_color", "speakers", "details_01", "details_02", "motorbike_color", "trunk", "suspensions_angle",
    "details_03", "details_04", "rim_size", "fusca_trunk", "fusca_hood", "fusca_front_fender", "fusca_back_fender"])


def tag_name(name):
    if name not in TAG_NAMES:
        raise SystemExit("unknown slot tag: %s" % name)
    return name


SLOT_PRICES = [800, 1500, 2400, 3600]
RIM_PRICES = {"rim_steel": 300, "rim_classic": 600, "rim_mesh": 900, "rim_dish": 1200, "rim_star": 1500,
              "rim_turbine": 2000, "rim_spinner": 3500}
# Colour slots every car has; their start colours are the art's (car.json defaultColors), so the
# game shows a car as its thumbnail does.
COLOR_SLOTS = ["primary_color", "secondary_color", "glasses", "lights", "neon", "wheel_rim", "details_01"]


def write(rel, obj):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


def sprite_node(art_dir, sp, name=None, scale=None):
    """One picture of the art manifest as an object with a sprite renderer (and its panel role)."""
    file = sp["file"][:-4] if sp["file"].endswith(".png") else sp["file"]
    node = {"name": name or file, "position": [sp["position"][0], sp["position"][1], 0], "components": [
        {"type": "SpriteRenderer", "sprite": art_dir + "/" + file, "sortingLayerName": "Vehicle 0",
         "sortingOrder": sp.get("order", 0)}]}
    if scale:
        node["scale"] = [scale, scale, 1]
    if sp.get("colorTag"):
        panel = {"type": "PaintableObject" if sp.get("paintTag") else "ColorableObject",
                 "colorTag": tag_name(sp["colorTag"])}
        if sp.get("acceptAlpha"):
            panel["acceptAlpha"] = True
            lo, hi = sp.get("alphaRange", [0.1, 0.9])
            panel["minAlpha"], panel["maxAlpha"] = lo, hi
        if sp.get("paintTag"):
            panel["paintTag"] = tag_name(sp["paintTag"])
        node["components"].append(panel)
    if sp.get("groundGlow"):
        # The glow lies on the ground under the body; its ray starts inside the body, above the road.
        node["components"].append({"type": "BottomLightsController", "floorLayer": ["Ground"]})
        return {"name": "UnderGlow", "position": [0, 0.5, 0], "children": [node]}
    return node


def rim_template(art, wheels, rim, k, size):
    """One rim's object: brake disc and calliper behind the rim (and its spinner), drawn for the art's
    tyre radius, scaled by k and by the rim size over 18 (the tuning manager rescales it later)."""
    scale = k * size / 18.0
    caliper = sprite_node(art, wheels["caliper"], "caliper", scale)
    caliper["components"].append({"type": "BreakRotationController"})
    children = [sprite_node(art, wheels["brakeDisc"], "brake_disc", scale), caliper,
                sprite_node(art, rim["sprite"], "rim", scale)]
    if rim.get("spinner"):
        spinner = sprite_node(art, rim["spinner"], "spinner", scale)
        spinner["components"].append({"type": "WheelSpinnerBehavior"})
        children.append(spinner)
    return children


def tyre_list(tag, art, tyres, k, name, prefix):
    """A collection of one tyre template per rim size from 14 up."""
    entries = []
    for t in tyres:
        file = t["sprite"]["file"][:-4]
        rel = "Cars/%s/Wheels/%s.json" % (tag, file)
        sp = {"file": t["sprite"]["file"], "position": [0, 0], "order": t["sprite"]["order"]}
        write(rel, {"type": "ObjectTemplate", "root": {"name": file, "children": [sprite_node(art, sp, "tire", k)]}})
        entries.append({"uniqueId": file, "price": 0, "asset": rel[:-5]})
    write("Cars/%s/Wheels/%s.json" % (tag, name),
          {"type": "BuyableAssetsCollection", "uniqueId": "%s_%s" % (tag, prefix), "IdsByIndex": True,
           "m_assets": entries})


def wheel_graphics(tag, art_wheels):
    """Per-car rim and tyre templates (the pictures are drawn for the tyre radius of the art)."""
    wheels = json.load(open(os.path.join(ROOT, "Sprites", "Wheels", "wheels.json")))
    k = art_wheels["radius"] / wheels["tireRadius"]
    art = "Sprites/Wheels"
    stock = art_wheels["stockRim"]
    rim_entries = []
    for rim in wheels["rims"]:
        rel = "Cars/%s/Wheels/%s.json" % (tag, rim["id"])
        write(rel, {"type": "ObjectTemplate", "root": {"name": rim["id"], "children": rim_template(art, wheels, rim, k, 18)}})
        price = 0 if rim["id"] == stock else RIM_PRICES.get(rim["id"], 1000)
        rim_entries.append({"uniqueId": rim["id"], "price": price, "asset": rel[:-5]})
    # The car's own stock rim first: wheel set 0 is what a new car wears.
    rim_entries.sort(key=lambda e: (e["uniqueId"] != stock, e["price"]))
    write("Cars/%s/Wheels/Rims.json" % tag,
          {"type": "BuyableAssetsCollection", "uniqueId": tag + "_wheels", "IdsByIndex": False, "m_assets": rim_entries})
    tyre_list(tag, art, wheels["tires"], k, "Tires", "tires")
    if art_wheels.get("wideRear"):
        tyre_list(tag, art, wheels["wideTires"], k, "WideTires", "wide_tires")


def visuals(tag, art_name):
    """The body panels, the stock parts of every slot, and the part lists with their templates."""
    art_dir = "Sprites/Cars/" + art_name
    m = json.load(open(os.path.join(ROOT, "Sprites", "Cars", art_name, "car.json")))
    body = {"name": "Body", "children": [sprite_node(art_dir, p) for p in m["panels"]]}
    slots = []
    for slot in m["slots"]:
        stock = None
        if slot.get("stock"):
            stock = {"name": slot["tag"], "children": [sprite_node(art_dir, sp) for sp in slot["stock"]["sprites"]]}
            body["children"].append(stock)
        entries = []
        for i, option in enumerate(slot["options"]):
            rel = "Cars/%s/Parts/%s_%d.json" % (tag, slot["tag"], i + 1)
            write(rel, {"type": "ObjectTemplate", "root": {"name": "%s_%d" % (slot["tag"], i + 1),
                                                           "children": [sprite_node(art_dir, sp) for sp in option["sprites"]]}})
            entries.append({"uniqueId": "%s_%d" % (slot["tag"], i + 1), "price": SLOT_PRICES[min(i, 3)], "asset": rel[:-5]})
        coll = "Cars/%s/Parts/%s" % (tag, slot["tag"])
        write(coll + ".json", {"type": "BuyableAssetsCollection", "uniqueId": "%s_%s" % (tag, slot["tag"]),
                               "IdsByIndex": True, "m_assets": entries})
        part = {"tag": tag_name(slot["tag"]), "customObjects": coll}
        if stock:
            part["defaultObject"] = "Body/" + slot["tag"]
        slots.append(part)
    colors = []
    for name in COLOR_SLOTS:
        c = m.get("defaultColors", {}).get(name, [0.9, 0.9, 0.9, 1])
        colors.append({"tag": tag_name(name), "currentColor": c})
    return m, body, slots, colors


# The launch: nearly full throttle from the line, the clutch biting within a few tenths while the
# brake lets go quickly, and a traction control that trims wheel spin rather than killing it, so
# the engine stays in its power band while the driven tyres spin.
FIRST_GEAR_LAUNCH = [[0, 0.95], [0.25, 1.0]]
OTHER_GEAR_LAUNCH = [[0, 0.92], [0.3, 1.0]]
SLIP_COMPENSATION = [[0, 1.0], [0.5, 0.95], [1, 0.8]]
CLUTCH_RELEASE = [0.2, 0.45, 0.35, 0.3, 0.3, 0.3]
# The brake lets go within a few hundredths at the start, so the clutch's bite moves the car at once.
GEAR_SHIFT = {"decelerationLerp": 0.02}


# The effects' particle systems, shared by every car: (file, emitter rotation, main, emission,
# cone angle, fade, material). The emitters point along -x (out of the exhaust, back from the car).
BACKWARDS = [0, -90, 0]
EFFECTS = {
    "ExhaustSmoke": ("smoke_puff", BACKWARDS, dict(startLifetime=0.9, startSpeed=1.2, startSize=0.28,
                     startColor=[0.55, 0.55, 0.58, 0.35], gravityModifier=-0.04, simulationSpace="World"),
                     dict(rateOverTime=10), 12, dict(endAlpha=0, endSize=2.6), None),
    "BackfireFlame": ("backfire_flame", BACKWARDS, dict(loop=False, duration=0.08, playOnAwake=False, startLifetime=0.1,
                      startSpeed=0.4, startSize=0.5, startColor=[1, 0.8, 0.5, 1]),
                      dict(rateOverTime=60), 4, dict(endAlpha=0, endSize=1.4), "Materials/Additive"),
    "NitroFlame": ("nitro_flame", BACKWARDS, dict(playOnAwake=False, startLifetime=0.07, startSpeed=0.5,
                   startSize=0.9, startColor=[0.55, 0.75, 1, 0.9]),
                   dict(rateOverTime=90), 2, dict(endAlpha=0.2, endSize=0.8), "Materials/Additive"),
    "SkidSmoke": ("skid_smoke", BACKWARDS, dict(startLifetime=1.6, startSpeed=1.5, startSize=0.9,
                  startColor=[0.92, 0.92, 0.94, 0.55], gravityModifier=-0.03, simulationSpace="World"),
                  dict(enabled=False, rateOverTime=30), 30, dict(endAlpha=0, endSize=3.2), None),
}


def effect_templates():
    """The particle templates of assets/Cars/Effects; returns their resource paths by name."""
    paths = {}
    for name, (file, rotation, main, emission, angle, fade, material) in EFFECTS.items():
        renderer = {"type": "ParticleSystemRenderer", "sprite": "Sprites/Particles/" + file,
                    "sortingLayerName": "Vehicle 0", "sortingOrder": 40}
        if material:
            renderer["material"] = material
        emitter = {"name": "Emitter", "rotation": rotation, "components": [
            {"type": "ParticleSystem", "main": main, "emission": emission, "shape": {"angle": angle},
             "overLifetime": fade}, renderer]}
        write("Cars/Effects/%s.json" % name, {"type": "ObjectTemplate", "root": {"name": name, "children": [emitter]}})
        paths[name] = "Cars/Effects/" + name
    return paths


EFFECT_PATHS = effect_templates()
# Every sound of a car plays through the mixer's effects group, which the options' sound volume
# and the mute snapshot drive.
EFFECTS_GROUP = "Audio/GameMixer#Effects"


def exhaust(art):
    """The exhaust pipe's effects at the art's pipe end."""
    x, y = art["exhaust"]
    return {"name": "Exhaust", "position": [x, y, 0], "components": [
        {"type": "CarExhaustParticles", "smokeParticleTemplate": EFFECT_PATHS["ExhaustSmoke"],
         "fireParticleTemplate": EFFECT_PATHS["BackfireFlame"], "nitroParticleTemplate": EFFECT_PATHS["NitroFlame"],
         "backfireSounds": ["Sounds/Car/backfire_%d" % i for i in range(3)], "backfireOutput": EFFECTS_GROUP}]}


def lights(art):
    """Head and tail lights: glows at the art's lamps, shown while the car's lights are on."""
    head, tail = art["lightPoints"]["head"], art["lightPoints"]["tail"]

    def glow(name, at, color, size):
        return {"name": name, "position": [at[0], at[1], 0], "scale": [size, size, 1], "components": [
            {"type": "Light", "lightType": "Point", "color": color, "intensity": 1.0,
             "glowSprite": "Sprites/World/light_glow", "sortingLayerName": "Vehicle 0", "sortingOrder": 45}]}
    beam = {"name": "HeadBeam", "position": [head[0], head[1], 0], "components": [
        {"type": "SpriteRenderer", "sprite": "Sprites/World/light_beam", "color": [1, 0.95, 0.8, 0.55],
         "sortingLayerName": "Vehicle 0", "sortingOrder": 44, "material": "Materials/Additive"}]}
    return {"name": "Lights", "active": False, "children": [
        glow("HeadGlow", head, [1, 0.95, 0.8, 1], 1.0), beam, glow("TailGlow", tail, [1, 0.15, 0.1, 1], 0.6)]}


def speed_effects():
    """Speed streaks around the car and the wind's noise, both from the car's own movement."""
    # The streak picture is long and thin: drawn stretched along the motion, its size is its width.
    streaks = {"name": "SpeedStreaks", "position": [4, 1.2, 0], "rotation": BACKWARDS, "components": [
        {"type": "ParticleSystem", "main": {"startLifetime": 0.35, "startSpeed": 0, "startSize": 0.1,
                                            "startColor": [1, 1, 1, 0.35], "simulationSpace": "World"},
         "emission": {"rateOverTime": 0}, "shape": {"angle": 14}, "overLifetime": {"endAlpha": 0, "endSize": 1}},
        {"type": "ParticleSystemRenderer", "sprite": "Sprites/Particles/speed_streak", "sortingLayerName": "Vehicle 0",
         "sortingOrder": 50, "material": "Materials/Additive", "renderMode": "Stretch", "lengthScale": 10,
         "velocityScale": 0.02},
        {"type": "SpeedParticleEffect"}]}
    wind = {"name": "Wind", "components": [
        {"type": "AudioSource", "clip": "Sounds/Car/wind", "loop": True, "volume": 0, "playOnAwake": True,
         "outputAudioMixerGroup": EFFECTS_GROUP},
        {"type": "WindSoundEffect", "audioSource": "Wind"}]}
    return [streaks, wind]


def audio(name, clip, loop, volume=0.0, play=True):
    return {"name": name, "components": [
        {"type": "AudioSource", "clip": "Sounds/" + clip, "loop": loop, "volume": volume, "playOnAwake": play,
         "outputAudioMixerGroup": EFFECTS_GROUP}]}


def engine_layers(sound):
    """The engine's recorded layers from the synthesiser's catalogue, lowest rpm first: the audio
    sources (silent until the engine sound sets them) and the EngineSoundBehavior that mixes them."""
    catalog = json.load(open(os.path.join(ROOT, "Sounds", "sounds.json")))
    engine_set = os.path.basename(sound)
    loops = {}
    for snd in catalog["sounds"]:
        e = snd.get("engine")
        if e and e["set"] == engine_set and e["layer"]:
            loops.setdefault(e["rpm"], {})[e["throttle"]] = snd["file"][:-4]
    if not loops or any(set(v) != {"on", "off"} for v in loops.values()):
        raise SystemExit("Sounds/sounds.json has no complete layers for " + engine_set)
    sources, layers = [], []
    for rpm in sorted(loops):
        names = {t: "Engine%s%d" % (t.capitalize(), rpm) for t in ("on", "off")}
        for t in ("on", "off"):
            sources.append(audio(names[t], loops[rpm][t], True))
        layers.append({"rpm": rpm, "onThrottle": "Audio/" + names["on"], "offThrottle": "Audio/" + names["off"]})
    return sources, {"type": "EngineSoundBehavior", "car": "", "layers": layers}


def wheel(name, x, y, radius):
    return {"name": name, "position": [x, y, 0], "components": [
        {"type": "Rigidbody2D", "mass": 22, "useAutoMass": False, "angularDrag": 0.05},
        {"type": "CircleCollider2D", "radius": radius, "density": 1, "sharedMaterial": "Physics/Tire"}]}


def template(tag, c):
    art, body, slots, colors = visuals(tag, ART[tag])
    c = dict(c)
    aw = art["wheels"]
    c["radius"] = aw["radius"]
    (c["rear"], rear_y), (c["front"], front_y) = aw["positions"]
    rear_r, front_r = aw.get("radii", [c["radius"], c["radius"]])
    wheel_graphics(tag, aw)
    gears = json.load(open(os.path.join(ROOT, "Cars", "Components", "Transmission", tag + "_stock.json")))
    gear_count = len(gears["relations"])
    body_bottom = c["radius"] * 0.9
    half = c["length"] / 2
    outline = [[-half, body_bottom], [half, body_bottom], [half, body_bottom + c["height"] * 0.55],
               [half * 0.45, body_bottom + c["height"] * 0.62], [half * 0.05, body_bottom + c["height"]],
               [-half * 0.6, body_bottom + c["height"]], [-half, body_bottom + c["height"] * 0.65]]
    car = {
        "type": "CarBehavior",
        "motor": "Cars/Components/Motor/%s_stock" % tag,
        "clutch": "Cars/Components/Clutch/" + c["clutch"],
        "transmission": "Cars/Components/Transmission/%s_stock" % tag,
        "differential": "Cars/Components/Differencial/" + tag,
        "nitro": "Cars/Components/Nitro/stock",
        "turboSound": "Audio/Turbo",
        "turboReleaseSound": "Audio/BlowOff",
        "nitroSound": "Audio/Nitro",
        "centerOfMass": "CenterOfMass",
        "lights": "Lights",
    }
    if c["turbo"]:
        car["turbo"] = "Cars/Components/Turbo/%s_stock" % tag
    rear_driven = c["drive"] in ("rear", "all")
    front_driven = c["drive"] in ("front", "all")
    if front_driven:
        # The launch tilt lifts the nose, which would take the weight off driven front wheels.
        car["tiltEffect"] = {"enabled": False}
    engine_sources, engine_sound = engine_layers(c["sound"])
    rear_wheel = {"wheelJoint": 0, "motor": rear_driven}
    if aw.get("wideRear"):
        rear_wheel["tires"] = "Cars/%s/Wheels/WideTires" % tag
    components = [
        {"type": "Rigidbody2D", "mass": c["mass"], "useAutoMass": False, "drag": 0.03, "angularDrag": 0.8},
        {"type": "PolygonCollider2D", "points": art["collider"]["points"], "density": 1, "sharedMaterial": "Physics/Body"},
        {"type": "WheelJoint2D", "connectedBody": "RearWheel", "anchor": [c["rear"], rear_y], "connectedAnchor": [0, 0],
         "suspension": {"frequency": 12.0, "dampingRatio": 0.8, "angle": 90}},
        {"type": "WheelJoint2D", "connectedBody": "FrontWheel", "anchor": [c["front"], front_y], "connectedAnchor": [0, 0],
         "suspension": {"frequency": 12.5, "dampingRatio": 0.8, "angle": 90}},
        {"type": "WheelsBehavior", "wheels": [rear_wheel, {"wheelJoint": 1, "motor": front_driven}],
         "skidSound": "Audio/Skid", "skidParticleTemplate": EFFECT_PATHS["SkidSmoke"], "downForce": 100, "minSlip": 0.5, "maxSlip": 2,
         "tires": "Cars/%s/Wheels/Tires" % tag},
        car,
        engine_sound,
        {"type": "CarDriverBehavior", "carBehavior": "",
         "accelerationCurves": [FIRST_GEAR_LAUNCH] + [OTHER_GEAR_LAUNCH] * (gear_count - 1),
         "slipCompensationCurve": SLIP_COMPENSATION, "maxSlip": 2,
         "clutchReleaseLerps": CLUTCH_RELEASE[:max(gear_count, 1)], "gearShift": GEAR_SHIFT,
         "gearShiftSound": "Audio/GearShift"},
        {"type": "TuningManager", "customWheels": "Cars/%s/Wheels/Rims" % tag, "customParts": slots, "colors": colors,
         "performance": {k.lower(): "Cars/Components/Upgrades/%s/%s" % (tag, k)
                         for k in ("Motors", "Transmissions", "Turbos", "Nitros", "Tires")}},
        {"type": "CarSaver", "framesBeforeLoad": 2},
        {"type": "ReflectionsController", "factor": 0.01},
    ]
    children = [
        body,
        {"name": "CenterOfMass", "position": [c.get("balance", 0.05), c["radius"] + 0.25, 0]},
        lights(art),
        exhaust(art),
    ] + speed_effects() + [
        wheel("RearWheel", c["rear"], rear_y, rear_r),
        wheel("FrontWheel", c["front"], front_y, front_r),
        {"name": "Audio", "children": engine_sources + [
            audio("Turbo", "Car/turbo_whistle", True),
            audio("BlowOff", "Car/blow_off", False, 0.8, False),
            audio("Nitro", "Car/nitro_hiss", True),
            audio("Skid", "Car/skid", True),
            audio("GearShift", "Car/gear_shift", False, 0.7, False)]},
    ]
    return {"type": "ObjectTemplate", "root": {"name": tag, "layer": "Vehicle 0", "components": components,
                                               "children": children}}


def motorbike():
    """The motorbike: pictures on a 3D body that MotoPhysics keeps upright and leans."""
    art_dir = "Sprites/Motorbike"
    m = json.load(open(os.path.join(ROOT, "Sprites", "Motorbike", "bike.json")))
    children = [sprite_node(art_dir, p) for p in m["panels"]]
    wheels = json.load(open(os.path.join(ROOT, "Sprites", "Wheels", "wheels.json")))
    k = m["wheels"]["radius"] / wheels["tireRadius"]
    size = m["wheels"]["rimSize"]
    rim = next(r for r in wheels["rims"] if r["id"] == m["wheels"]["stockRim"])
    for i, (x, y) in enumerate(m["wheels"]["positions"]):
        tyre = sprite_node("Sprites/Wheels", wheels["tires"][size - 14]["sprite"], "tire", k)
        children.append({"name": ("RearWheel", "FrontWheel")[i], "position": [x, y, 0],
                         "children": [tyre] + rim_template("Sprites/Wheels", wheels, rim, k, size)})
    root = {"name": "motorbike", "layer": "Vehicle 0", "components": [
        {"type": "Rigidbody", "mass": 210, "useGravity": False, "angularDrag": 0.5},
        {"type": "MotoPhysics"}], "children": children}
    write("Vehicles/Motorbike.json", {"type": "ObjectTemplate", "root": root})
    print("wrote assets/Vehicles/Motorbike.json")


def main():
    for tag, c in CARS.items():
        path = os.path.join(ROOT, "Cars", tag, "Car.json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            json.dump(template(tag, c), f, indent=1, sort_keys=False)
            f.write("\n")
        print("wrote", os.path.relpath(path, os.path.join(ROOT, "..")))
    motorbike()


if __name__ == "__main__":
    main()
