#!/usr/bin/env python3
"""Writes the scene templates, assets/scene/templates/{enemies,towers,bullets,effects,world}.json.

Each group file is {"templates": [prefab, ...]}; template names are the type names the game
looks them up by. Regenerate after editing:

    python3 assets/tools/make_templates.py            # writes the five files
    python3 assets/tools/make_templates.py --check    # fails if a file is out of date
"""
import json
import sys
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "scene" / "templates"

# Depths: smaller z draws in front. Bullets fly at -1.5 (the bullets controller puts them there).
ENEMY_Z = 0.0
TOWER_Z = -0.5
SPOT_Z = 0.5
PATH_Z = 1.0


def obj(name, position=(0, 0, 0), scale=(1, 1, 1), rotation=0, **parts):
    prefab = {"name": name, "position": list(position), "scale": list(scale), "rotation": rotation}
    prefab.update(parts)
    return prefab


def sprite(sprite_id, color, size, order=0, flip_x=False):
    return {"id": sprite_id, "color": color, "order": order, "size": list(size), "flip_x": flip_x}


def circle(radius, offset=(0, 0), trigger=True):
    return {"shape": "circle", "radius": round(radius, 3), "offset": list(offset), "trigger": trigger}


def clip(name, length, loop=False, events=(), next_state=None, speed=1.0):
    c = {"name": name, "length": length, "loop": loop, "events": [{"time": t, "name": n} for t, n in events]}
    if speed != 1.0:
        c["speed"] = speed
    if next_state:
        c["next"] = next_state
    return c


def animator(default, clips, speed=1.0):
    return {"default": default, "speed": speed, "clips": clips}


def particles(pid, color, rate=10.0, lifetime=0.6, emitting=False):
    return {"id": pid, "rate": rate, "lifetime": lifetime, "color": color, "emitting": emitting}


# ---------------------------------------------------------------------------------------------
# Enemies: one per EnemyType name, in EnemyType order.
# ---------------------------------------------------------------------------------------------
KITCHEN = "#b5652bff"      # baked gingerbread
ICING = "#fff4e6ff"
STATION = "#9fb3c8ff"      # brushed metal
JUNGLE = "#5f8f3aff"       # leaf green

# name, body colour, size (world units), walk clip length, kind-specific clips, props
ENEMIES = [
    ("Devil", KITCHEN, 0.5, 0.6),
    ("Tank", "#8c4a1eff", 0.68, 0.9),
    ("Wizard", "#7b4fa0ff", 0.52, 0.6),
    ("Splitting", "#c98a4bff", 0.56, 0.6),
    ("Splitting_L2", "#d39a5eff", 0.42, 0.5),
    ("Splitting_L3", "#ddb07aff", 0.3, 0.4),
    ("Speedy", "#d9742bff", 0.46, 0.35),
    ("Hybrid", "#a0683cff", 0.54, 0.6),
    ("Boss0Naked", KITCHEN, 1.2, 1.2),
    ("Boss0Armor", "#7a5a3aff", 1.25, 1.2),
    ("AstroGinger", "#7fa7d6ff", 0.5, 0.6),
    ("CookieRobot", STATION, 0.56, 0.7),
    ("JetpackCookie", "#c0c8d8ff", 0.48, 0.4),
    ("ForceField", "#6cc3e8ff", 0.54, 0.6),
    ("BossAlien", "#7bd389ff", 1.25, 1.3),
    ("BossAlienArmored", "#4e8f6aff", 1.3, 1.3),
    ("CaveGinger", "#8a6b45ff", 0.52, 0.6),
    ("Triceratop", "#6e8b3dff", 0.8, 0.9),
    ("Indiana", "#a47844ff", 0.52, 0.6),
    ("Fossil", "#d8cfb8ff", 0.6, 0.8),
    ("Raptor", JUNGLE, 0.56, 0.4),
    ("BossTrex", "#3f6e2aff", 1.4, 1.4),
]
MINIBOSS_BASES = ["Devil", "Tank", "Wizard", "Splitting", "Splitting_L2", "Splitting_L3", "Speedy", "Hybrid",
                  "AstroGinger", "CookieRobot", "JetpackCookie", "ForceField", "CaveGinger", "Triceratop",
                  "Indiana", "Fossil", "Raptor"]
MINIBOSS_SCALE = 1.4
BOSSES = {"Boss0Naked", "Boss0Armor", "BossAlien", "BossAlienArmored", "BossTrex"}
HEAVY = BOSSES | {"Tank", "Triceratop"}

DIE_LENGTH = 0.8


def kind_clips(base):
    """Clips the special behaviours play, with the events they listen for."""
    if base == "Wizard" or base == "CookieRobot":
        return [clip("TeleportOut", 0.5, events=[(0.1, "TeleportFx")]),
                clip("TeleportIn", 0.5, events=[(0.1, "TeleportFx")], next_state="Walk")]
    if base == "Hybrid":
        return [clip("Dazed", 1.0, loop=True)]
    if base == "Indiana":
        return [clip("Whip", 0.9, events=[(0.45, "whip")], next_state="Walk")]
    if base in ("Boss0Naked", "Boss0Armor"):
        # Entered while the "stomp" flag is set (a 3.5 s stop): one wind-up, one stomp whose event
        # stuns the towers near the boss, then the boss holds its pose until it walks on.
        return [clip("stomp", 1.6, events=[(0.7, "stomp")])]
    if base == "BossAlien" or base == "BossAlienArmored":
        return [clip("Hover", 1.0, loop=True)]
    return []


def kind_props(base, size):
    # Stop lengths of the walkers that stop on their own: longer than their resume delay
    # (1 s wizard, 0.867 s robot), so each stop makes exactly one jump.
    if base in ("BossAlien", "BossAlienArmored"):
        # Minions are let down from the top of the beam (which reaches one body size up).
        return {"liftDropHeight": round(size, 3)}
    if base == "Wizard":
        return {"pausesForDuration": 1.2}
    if base == "CookieRobot":
        return {"pausesForDuration": 1.1}
    if base == "Hybrid":
        return {"pausesForDuration": 1.5}
    return {}


def enemy_template(name, base, color, size, walk):
    is_boss = name in BOSSES
    is_mini = name.endswith("_MINIBOSS")
    step = "BigFootStep" if base in HEAVY or is_mini else "FootStep"
    view_clips = [
        clip("Walk", walk, loop=True, events=[(0.0, step), (round(walk / 2, 3), step)]),
        clip("Hit", 0.2, next_state="Walk"),
        clip("jump", 0.35, next_state="Walk"),
        clip("Die", DIE_LENGTH, events=[(DIE_LENGTH, "Died")]),
    ] + kind_clips(base)
    half = size / 2
    view_children = [
        obj("Shadow", (0, -half * 0.9, 0.05), sprite=sprite("fx/Shadow", "#00000055", (size * 0.8, size * 0.25), -1)),
    ]
    if is_mini:
        view_children.append(obj("MiniBossFX00", (0, 0, 0.02),
                                 sprite=sprite("fx/MiniBossGlow", "#b06cf0aa", (size * 1.3, size * 1.3), -1),
                                 particles=particles("fx/MiniBossSparkle", "#d9b3ffff", 8, 0.8, True)))
    if base == "ForceField":
        view_children.append(obj("ForceFieldCircle", (0, 0, -0.05), active=False,
                                 sprite=sprite("fx/ForceField", "#2bbdfab3", (size * 1.6, size * 1.6), 2)))
    if base in ("Wizard", "CookieRobot"):
        # A puff of sparkles as the body vanishes and as it reappears (the clips' TeleportFx event).
        view_children.append(obj("TeleportFX", (0, 0, -0.05),
                                 particles=particles("fx/Teleport", "#d9b3ffff" if base == "Wizard" else "#9be3f0ff",
                                                     40, 0.5)))
    if base == "Indiana":
        view_children.append(obj("WhipFX", (size * 0.4, 0, -0.05), active=False,
                                 particles=particles("fx/Whip", "#ffe08aff", 30, 0.3)))
    if base in ("Boss0Naked", "Boss0Armor"):
        # One template serves both looks: the armour parts the view shows at set-up (the art of
        # the armoured kind draws the armour itself, so the parts carry no sprite of their own).
        view_children.append(obj("Armor", children=[
            obj("ArmorPart%d" % i, (x, y, -0.02)) for i, (x, y) in enumerate([(-0.3, 0.15), (0.3, 0.15), (0, 0.35), (0, -0.2)])]))
        # Towers within 1.5 units of this point are stunned by the stomp.
        view_children.append(obj("TowerStunTrigger", (0, -half, 0)))
    if base == "BossAlien" or base == "BossAlienArmored":
        view_children.append(obj("Lift", (0, -half, 0.1), active=False,
                                 sprite=sprite("fx/Lift", "#a6ffcf99", (0.6, 1.6), -1),
                                 animator=animator("PutDown", [clip("PutDown", 1.0, events=[(1.0, "PutDown")])])))
        view_children.append(obj("BigBeam", (0, -half, 0.1), active=False,
                                 sprite=sprite("fx/BigBeam", "#a6ffcf99", (size * 0.9, size * 2.0), -1),
                                 animator=animator("Hidden", [
                                     clip("Hidden", 0.1),
                                     clip("Show", 0.6, events=[(0.6, "ShowFinished")]),
                                     clip("Hide", 0.4, next_state="Hidden")])))
    view = obj("View", (0, half, 0), sprite=sprite("enemy/" + name, color, (size, size)),
               material={"shader": "flash", "floats": {"_FlashAmount": 0}},
               animator=animator("Walk", view_clips), children=view_children)
    if base == "BossTrex":
        # The dinosaur's behaviour listens to the animator of this child.
        view["children"].append(obj("Enemy_T-Rex00", animator=animator("Walk", [
            clip("Walk", walk, loop=True, events=[(0.0, "stomp"), (round(walk / 2, 3), "stomp")]),
            clip("roar", 2.0, events=[(0.4, "stomp"), (1.0, "roar")]),
            clip("Die", DIE_LENGTH, events=[(DIE_LENGTH, "Died")])])))
    children = [
        view,
        obj("DamageTextLocation", (0, size + 0.1, 0)),
        # On a child of its own, so that the bar can be hidden while the enemy is unhurt.
        obj("HealthBarCanvas", health_bar={"offset": [0, size + 0.02], "width": round(max(0.45, size * 0.8), 3)}),
    ]
    props = {"boss": 1 if is_boss else 0, "miniboss": 1 if is_mini else 0}
    props.update(kind_props(base, size))
    return obj(
        name, (0, 0, ENEMY_Z),
        # The collider's centre is where towers aim: the middle of the body, above the feet.
        collider=circle(size * 0.42, (0, half)),
        # The enemy's own animator: squash and stretch on hits and landings.
        animator=animator("Idle", [clip("Idle", 1.0, loop=True), clip("squash", 0.15, next_state="Idle"),
                                   clip("stretch", 0.15, next_state="Idle")]),
        props=props,
        children=children,
    )


def enemies():
    table = {n: (c, s, w) for n, c, s, w in ENEMIES}
    out = [enemy_template(n, n, c, s, w) for n, c, s, w in ENEMIES]
    for base in MINIBOSS_BASES:
        c, s, w = table[base]
        out.append(enemy_template(base + "_MINIBOSS", base, c, round(s * MINIBOSS_SCALE, 3), w))
    return out


# ---------------------------------------------------------------------------------------------
# Towers: one per row of src/towers/TowerKinds.cpp except the retired FastForward_Deprecated,
# named by the row's template name (the kinds' table test checks the two lists agree).
# ---------------------------------------------------------------------------------------------
TOWER_RADIUS = 0.34   # every tower stands on a spot of this footprint

# name, colour, shoot clip length, release time (animated kinds), extra children
TOWERS = [
    ("CookieJar", "#c8864aff", 0.25, None),
    ("Catapult", "#e9a8c9ff", 0.8, 0.35),
    ("RollingPinLauncher", "#d9b38cff", 0.7, 0.3),
    ("Mixer", "#e0e0e8ff", 0.3, None),
    ("IcingGun", "#9be3f0ff", 0.3, None),
    ("SteamBlaster", "#b8c4ccff", 0.4, None),
    ("Scale", "#f2d16bff", 0.6, None),
    ("Toaster", "#d0d4dcff", 0.9, 0.4),
    ("DonutLauncher", "#f29bb8ff", 0.6, None),
    # The cake's shot is its whole countdown: the blast lands 3.75 s after firing, then settles.
    ("Cake", "#ffd1e0ff", 4.25, None),
    ("Gatling", "#ff8fc7ff", 0.1, None),
    ("Maple", "#b5651dff", 0.9, 0.4),
]
# The ammunition models resting in the animated towers (hidden at release, shown at reload).
AMMO = {
    "Catapult": [("Scoop", "bullet/IceCream", "#fff1c9ff")],
    "RollingPinLauncher": [("Pin", "bullet/RollingPin", "#d9a066ff")],
    "Toaster": [("Toast0", "bullet/Toast", "#e3b26bff"), ("Toast1", "bullet/Toast", "#e3b26bff")],
    "DonutLauncher": [("Donut", "bullet/Donut", "#f28cb1ff")],
}


def effect_with_aurora(name, color):
    aurora = obj("Aurora", particles=particles("fx/Aurora", color, 20, 0.8), children=[
        obj("Glow", particles=particles("fx/Glow", color, 6, 0.6)),
        obj("Sparkles", particles=particles("fx/Sparkles", "#ffffffff", 25, 0.5)),
    ])
    return obj(name, (0, 0, -0.1), active=False, children=[aurora])


def tower_template(name, color, shot, release):
    clips = [clip("Idle", 1.0, loop=True)]
    if release is not None:
        # The projectile leaves at the release event; the tower is ready (model back) at Reload.
        clips.append(clip("Shot", shot, events=[(release, "ReleaseBullet"), (shot, "Reload")], next_state="Idle"))
    elif name == "DonutLauncher":
        # The donut leaves as the shot starts; the next one is in the launcher at Loaded.
        clips.append(clip("Shot", shot, events=[(0.5, "Loaded")], next_state="Idle"))
    else:
        clips.append(clip("Shot", shot, next_state="Idle"))
    if name == "Mixer":
        clips.append(clip("firing", 0.3, loop=True))
    if name == "SteamBlaster":
        # Entered with the "firing" flag; the steam shows a moment after the nozzle opens.
        clips.append(clip("firing", 0.3, events=[(0.25, "SteamVisible")]))
    # The base turns to face the target (its art faces down, -y, at rest); what rides on it
    # (the emitter, the loaded ammunition) turns with it.
    base_children = [obj("Emitter", (0, -0.3, 0))]
    for model, sprite_id, model_color in AMMO.get(name, []):
        x = {"Toast0": -0.08, "Toast1": 0.08}.get(model, 0)
        base_children.append(obj(model, (x, -0.2, -0.05), sprite=sprite(sprite_id, model_color, (0.2, 0.2), 2)))
    children = [
        obj("Plate", (0, -0.05, 0.05), sprite=sprite("tower/Plate", "#00000033", (0.72, 0.3), 0)),
        obj("Base", sprite=sprite("tower/" + name, color, (0.7, 0.7), 1),
            material={"shader": "sprite", "floats": {"_Gold": 0}}, children=base_children),
        effect_with_aurora("Upgrade", "#ffe27aff"),
        effect_with_aurora("SuperchargeBurst", "#8ff0ffff"),
        obj("Supercharge", (0, 0, -0.1), active=False, particles=particles("fx/Charge", "#8ff0ffff", 15, 0.7, True)),
        obj("Build", (0, 0, -0.1), active=False, particles=particles("fx/Build", "#fff4e6ff", 30, 0.5, True)),
        obj("Stunned", (0, 0.45, -0.2), active=False, sprite=sprite("fx/Dizzy", "#fff36bff", (0.4, 0.2), 3)),
        obj("GoldSparkles", active=False, particles=particles("fx/GoldSparkle", "#ffd54aff", 8, 0.9, True)),
        obj("GoldAdditional", active=False, particles=particles("fx/GoldBurst", "#ffd54aff", 20, 0.6, True)),
        obj("GoldEmitted", particles=particles("fx/Emitted", "#fff4e6ff", 10, 0.6, False)),
    ]
    if name == "SteamBlaster":
        children.append(obj("Steam", (0, 0.3, -0.1), particles=particles("fx/Steam", "#f0f4f8cc", 40, 0.6), children=[
            obj("Puff", particles=particles("fx/SteamPuff", "#ffffffaa", 15, 0.8)),
            obj("Mist", particles=particles("fx/SteamMist", "#e6eef5aa", 10, 1.0)),
        ]))
        children.append(obj("Cone", active=False, sprite=sprite("fx/Cone", "#ffffff33", (3.0, 3.0), -2)))
    props = {"radius": TOWER_RADIUS, "view": "3d"}
    return obj(name, (0, 0, TOWER_Z),
               collider=circle(TOWER_RADIUS, trigger=True),
               animator=animator("Idle", clips), props=props, children=children)


def towers():
    return [tower_template(*t) for t in TOWERS]


# ---------------------------------------------------------------------------------------------
# Bullets: one per row of src/bullets/BulletKinds.h, in BulletType order, named by the row's
# template name and drawn by its art id (the kinds' table test checks they agree).
# ---------------------------------------------------------------------------------------------
BULLETS = [
    ("Cookie", "#c8864aff", 0.18),
    ("IceCream", "#fff1c9ff", 0.24),
    ("RollingPin", "#d9a066ff", 0.3),
    ("RadioactiveGoo", "#9bf06bff", 0.2),
    ("Toast", "#e3b26bff", 0.22),
    ("RubberDuck", "#ffd83bff", 0.22),
    ("FryingPan", "#3a3a40ff", 0.26),
    ("FlourSack", "#f4efe4ff", 0.26),
    ("Pan01", "#55555cff", 0.26),
    ("Pot00", "#8c8c96ff", 0.28),
    ("Pot01", "#a0522dff", 0.28),
    ("Sink", "#c0c8d0ff", 0.32),
    ("Meteor00", "#b34a1fff", 0.3),
    ("Meteor01", "#d4661fff", 0.34),
    ("Donut", "#f28cb1ff", 0.24),
    ("GatlingBullet", "#ff8fc7ff", 0.1),
    ("MapleBullet", "#b5651dff", 0.24),
]
# Template names share one namespace and two bullet kinds are named like the towers firing them,
# so those two bullets carry a suffix (their rows name these templates).
SPRINKLES = ["#ff6fb1ff", "#6fd3ffff", "#fff06fff"]


def bullet_template(name, color, size):
    parts = {
        "sprite": sprite("bullet/" + name.removesuffix("Bullet"), color, (size, size), 2),
        "collider": circle(size * 0.5, trigger=True),
        "children": [obj("Trail", (0, 0, 0.05), particles=particles("fx/Trail", "#8ff0ffff", 30, 0.3))],
    }
    if name == "Toast":
        # Held in the toaster until its Shot animation lets it go.
        parts["animator"] = animator("Idle", [clip("Idle", 1.0, loop=True),
                                              clip("Shot", 0.15, events=[(0.15, "UnfreezeToastBullet")],
                                                   next_state="Idle")])
    if name == "GatlingBullet":
        # Three sprinkle looks, one shown per shot, instead of a sprite of its own.
        del parts["sprite"]
        parts["children"] += [obj("Variant%d" % i, active=i == 0, sprite=sprite("bullet/Sprinkle%d" % i, c, (0.06, 0.16), 2))
                              for i, c in enumerate(SPRINKLES)]
    if name == "RollingPin":
        parts["props"] = {"WobbleAmount": 0.1, "WobbleSpeed": 0.5}
    return obj(name, (0, 0, -1.5), **parts)


def bullets():
    return [bullet_template(*b) for b in BULLETS]


# ---------------------------------------------------------------------------------------------
# Effects
# ---------------------------------------------------------------------------------------------
def effects():
    return [
        obj("DamageNumber", (0, 0, -3),
            text={"value": "-0", "size": 20, "color": "#ffffffff", "align": "center"},
            animator=animator("Show", [clip("Show", 0.4, events=[(0.4, "Finished")])]),
            props={"riseUnits": 35, "maxScale": 1.2}),
        obj("Coin", (0, 0, -3), sprite=sprite("fx/Coin", "#f5c542ff", (0.3, 0.3), 10)),
        obj("HardCoin", (0, 0, -3), sprite=sprite("fx/RainbowCookie", "#ff9de2ff", (0.3, 0.3), 10)),
        obj("Cupcake", (0, 0, -3), sprite=sprite("fx/Cupcake", "#ff8fa8ff", (0.3, 0.3), 10)),
        obj("Shockwave", (0, 0, -1.5), sprite=sprite("fx/Shockwave", "#fff4e6aa", (2.8, 2.8), -1),
            particles=particles("fx/ShockwaveDust", "#e8d9c0ff", 60, 0.5, False),
            props={"duration": 0.5}),
        obj("IceCreamSplash", (0, 0, -1.5), particles=particles("fx/IceCreamSplash", "#fff1c9ff", 80, 0.5, False),
            props={"duration": 0.6}),
        obj("MapleSplash", (0, 0, -1.5), particles=particles("fx/MapleSplash", "#b5651dff", 80, 0.6, False),
            props={"duration": 0.7}),
        obj("Dizzy", (0, 0.6, -1.6), sprite=sprite("fx/Dizzy", "#fff36bff", (0.4, 0.2), 4),
            particles=particles("fx/DizzyStars", "#fff36bff", 6, 0.8, True)),
        obj("HitSpark", (0, 0, -1.6), particles=particles("fx/HitSpark", "#ffffffff", 40, 0.2, False),
            props={"duration": 0.25}),
        obj("CriticalHitSpark", (0, 0, -1.6), particles=particles("fx/CriticalHit", "#ff3b3bff", 60, 0.3, False),
            props={"duration": 0.35}),
        obj("DeathExplosion", (0, 0, -0.2), particles=particles("fx/Crumbs", "#c8864aff", 80, 0.6, False),
            props={"duration": 0.8}),
        # Carries one minion down from the alien boss; the minion is let go at PutDown.
        obj("Lift", (0, 0, -0.3), sprite=sprite("fx/Lift", "#a6ffcf99", (0.6, 1.6), -1),
            animator=animator("PutDown", [clip("PutDown", 1.0, events=[(1.0, "PutDown")])])),
    ]


# ---------------------------------------------------------------------------------------------
# World pieces (colours per world theme in props, for whoever themes them)
# ---------------------------------------------------------------------------------------------
THEMES = {
    "kitchen": {"path": "#e8c48eff", "spot": "#fff4e6ff", "portal": "#ff9a3cff", "ground": "#f6e3c6ff"},
    "station": {"path": "#8a9bb0ff", "spot": "#c9d4e0ff", "portal": "#6cc3e8ff", "ground": "#2f3b4cff"},
    "jungle": {"path": "#9c7a4aff", "spot": "#b9d98cff", "portal": "#7bd389ff", "ground": "#3d6b2fff"},
}
SPOT_RADIUS = 0.38
PATH_WIDTH = 0.5


def theme_props(part):
    return {"color_" + theme: colors[part] for theme, colors in THEMES.items()}


def world():
    return [
        obj("TowerSpot", (0, 0, SPOT_Z), sprite=sprite("world/Spot", THEMES["kitchen"]["spot"], (0.8, 0.8), 0),
            collider=circle(SPOT_RADIUS, trigger=False), clickable={}, props=theme_props("spot"),
            children=[
                obj("TowerLocation", (0, 0.1, 0)),
                obj("LockedLevelText", (0, -0.07, -0.1), active=False,
                    text={"value": "", "size": 25, "color": "#6b3e1fff", "align": "center"}),
                obj("LockedSprite", (0, 0, 0.05), active=False,
                    sprite=sprite("world/SpotLocked", "#b8a48cff", (0.8, 0.8), 0)),
            ]),
        obj("Portal", (0, 0, PATH_Z - 0.1), sprite=sprite("world/Portal", THEMES["kitchen"]["portal"], (1.0, 1.0), 1),
            particles=particles("fx/PortalGlow", "#ffd59aff", 12, 1.0, True), props=theme_props("portal"),
            # Every spawned enemy sets the "spawn" trigger: the oven door puffs once.
            animator=animator("Idle", [clip("Idle", 2.0, loop=True), clip("spawn", 0.35, next_state="Idle")])),
        obj("Recipe", (0, 0, PATH_Z - 0.2), sprite=sprite("world/Recipe", "#fff8e1ff", (0.8, 0.8), 2),
            collider=circle(0.4, trigger=False), clickable={},
            props={"bobSpeed": 3.0, "bobAmplitude": 0.03}),
        obj("PathSegment", (0, 0, PATH_Z), sprite=sprite("world/Path", THEMES["kitchen"]["path"], (1.0, PATH_WIDTH), -5),
            props=dict(theme_props("path"), width=PATH_WIDTH)),
        obj("PathNode", (0, 0, PATH_Z), sprite=sprite("world/PathNode", THEMES["kitchen"]["path"], (PATH_WIDTH, PATH_WIDTH), -5),
            props=theme_props("path")),
        obj("RangeCircle", (0, 0, PATH_Z - 0.3), sprite=sprite("world/RangeCircle", "#ffffff40", (2.0, 2.0), 3)),
    ]


GROUPS = {"enemies": enemies, "towers": towers, "bullets": bullets, "effects": effects, "world": world}


def dumps(value, indent=0, width=120):
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(value, (dict, list)):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        return "[\n" + ",\n".join(pad + dumps(v, indent + 2, width) for v in value) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dumps(v, indent + 2, width) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def main():
    stale = []
    OUT.mkdir(parents=True, exist_ok=True)
    for group, make in GROUPS.items():
        path = OUT / (group + ".json")
        text = dumps({"templates": make()}) + "\n"
        if "--check" in sys.argv:
            if not path.exists() or path.read_text() != text:
                stale.append(path)
        else:
            path.write_text(text)
            print(f"wrote {path}")
    for path in stale:
        print(f"{path} is out of date; run {Path(__file__).name}", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
