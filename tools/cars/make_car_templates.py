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
# car origin (ground under the middle of the wheelbase), mass, drive, clutch, turbo, engine sound.
CARS = {
    "hatch":  dict(length=3.8, height=1.35, radius=0.30, rear=-1.22, front=1.23, mass=1000, drive="front",
                   clutch="street", turbo=False, sound="Engines/engine_four_small"),
    "coupe":  dict(length=4.2, height=1.25, radius=0.31, rear=-1.25, front=1.30, mass=1180, drive="rear",
                   clutch="sport", turbo=False, sound="Engines/engine_four_tuner"),
    "sedan":  dict(length=4.6, height=1.40, radius=0.31, rear=-1.38, front=1.38, mass=1320, drive="rear",
                   clutch="street", turbo=False, sound="Engines/engine_six"),
    "tuner":  dict(length=4.35, height=1.28, radius=0.32, rear=-1.28, front=1.32, mass=1250, drive="rear",
                   clutch="sport", turbo=True, sound="Engines/engine_four_tuner"),
    "muscle": dict(length=4.8, height=1.35, radius=0.34, rear=-1.42, front=1.42, mass=1520, drive="rear",
                   clutch="sport", turbo=False, sound="Engines/engine_v8"),
    "super":  dict(length=4.5, height=1.15, radius=0.35, rear=-1.33, front=1.37, mass=1420, drive="all",
                   clutch="race", turbo=True, sound="Engines/engine_v8"),
}

FIRST_GEAR_LAUNCH = [[0, 0.6], [0.25, 0.85], [0.5, 1.0]]
OTHER_GEAR_LAUNCH = [[0, 0.92], [0.3, 1.0]]
SLIP_COMPENSATION = [[0, 1.0], [0.25, 0.9], [0.6, 0.6], [1, 0.4]]
CLUTCH_RELEASE = [0.7, 0.45, 0.35, 0.3, 0.3, 0.3]


def audio(name, clip, loop, volume=0.0, play=True):
    return {"name": name, "components": [
        {"type": "AudioSource", "clip": "Sounds/" + clip, "loop": loop, "volume": volume, "playOnAwake": play}]}


def wheel(name, x, y, radius):
    return {"name": name, "position": [x, y, 0], "components": [
        {"type": "Rigidbody2D", "mass": 22, "useAutoMass": False, "angularDrag": 0.05},
        {"type": "CircleCollider2D", "radius": radius, "density": 1, "sharedMaterial": "Physics/Tire"}]}


def template(tag, c):
    gears = json.load(open(os.path.join(ROOT, "Cars", "Components", "Transmission", tag + "_stock.json")))
    gear_count = len(gears["relations"])
    axle_y = c["radius"]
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
        "engineSound": {"audio": "Audio/Engine"},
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
    components = [
        {"type": "Rigidbody2D", "mass": c["mass"], "useAutoMass": False, "drag": 0.03, "angularDrag": 0.8},
        {"type": "PolygonCollider2D", "points": outline, "density": 1, "sharedMaterial": "Physics/Body"},
        {"type": "WheelJoint2D", "connectedBody": "RearWheel", "anchor": [c["rear"], axle_y], "connectedAnchor": [0, 0],
         "suspension": {"frequency": 12.0, "dampingRatio": 0.8, "angle": 90}},
        {"type": "WheelJoint2D", "connectedBody": "FrontWheel", "anchor": [c["front"], axle_y], "connectedAnchor": [0, 0],
         "suspension": {"frequency": 12.5, "dampingRatio": 0.8, "angle": 90}},
        {"type": "WheelsBehavior", "wheels": [{"wheelJoint": 0, "motor": rear_driven}, {"wheelJoint": 1, "motor": front_driven}],
         "skidSound": "Audio/Skid", "downForce": 100, "minSlip": 0.5, "maxSlip": 2},
        car,
        {"type": "CarDriverBehavior", "carBehavior": "",
         "accelerationCurves": [FIRST_GEAR_LAUNCH] + [OTHER_GEAR_LAUNCH] * (gear_count - 1),
         "slipCompensationCurve": SLIP_COMPENSATION, "maxSlip": 2,
         "clutchReleaseLerps": CLUTCH_RELEASE[:max(gear_count, 1)],
         "gearShiftSound": "Audio/GearShift"},
    ]
    children = [
        {"name": "CenterOfMass", "position": [0.05 if c["drive"] != "front" else 0.15, c["radius"] + 0.25, 0]},
        {"name": "Lights", "active": False},
        wheel("RearWheel", c["rear"], axle_y, c["radius"]),
        wheel("FrontWheel", c["front"], axle_y, c["radius"]),
        {"name": "Audio", "children": [
            audio("Engine", c["sound"], True, 0.2),
            audio("Turbo", "Car/turbo_whistle", True),
            audio("BlowOff", "Car/blow_off", False, 0.8, False),
            audio("Nitro", "Car/nitro_hiss", True),
            audio("Skid", "Car/skid", True),
            audio("GearShift", "Car/gear_shift", False, 0.7, False)]},
    ]
    return {"type": "ObjectTemplate", "root": {"name": tag, "layer": "Vehicle 0", "components": components,
                                               "children": children}}


def main():
    for tag, c in CARS.items():
        path = os.path.join(ROOT, "Cars", tag, "Car.json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            json.dump(template(tag, c), f, indent=1, sort_keys=False)
            f.write("\n")
        print("wrote", os.path.relpath(path, os.path.join(ROOT, "..")))


if __name__ == "__main__":
    main()
