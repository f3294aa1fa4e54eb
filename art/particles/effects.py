"""The seven particle effects of the game, as tables of particle-file values.

Units: pixels of the 768 x 1024 canvas, seconds, degrees (0 points right, 90 up), colours
0..1. The engine emits maxParticles / particleLifespan particles a second, so the two
together set the density. The scenes place every system themselves, so the source
position stays at the system's origin; several scenes also set the emission duration.
"""

# Every key a file carries, with the value it has unless an effect says otherwise.
DEFAULTS = {
    "maxParticles": 50, "duration": -1, "emitterType": 0,
    "angle": 90, "angleVariance": 0, "speed": 0, "speedVariance": 0,
    "gravityx": 0, "gravityy": 0,
    "radialAcceleration": 0, "radialAccelVariance": 0,
    "tangentialAcceleration": 0, "tangentialAccelVariance": 0,
    "particleLifespan": 1, "particleLifespanVariance": 0,
    "startParticleSize": 32, "startParticleSizeVariance": 0,
    "finishParticleSize": 32, "finishParticleSizeVariance": 0,
    "rotationStart": 0, "rotationStartVariance": 0, "rotationEnd": 0, "rotationEndVariance": 0,
    "start": (1, 1, 1, 1), "startVariance": (0, 0, 0, 0),
    "finish": (1, 1, 1, 0), "finishVariance": (0, 0, 0, 0),
    "sourcePositionx": 0, "sourcePositiony": 0,
    "sourcePositionVariancex": 0, "sourcePositionVariancey": 0,
    "blendFuncSource": 770, "blendFuncDestination": 771,
    "maxRadius": 0, "maxRadiusVariance": 0, "minRadius": 0,
    "rotatePerSecond": 0, "rotatePerSecondVariance": 0,
}

# Keys written as <integer>: GL enums and the emitter kind. Everything else is <real>.
INTEGER_KEYS = {"emitterType", "blendFuncSource", "blendFuncDestination"}

EFFECTS = {
    # Gold twinkles round a button or a freshly placed pin: they pop up around the node,
    # spin a little and shrink away.
    "sparkles.plist": {
        "textureFileName": "sparkle.png",
        "maxParticles": 40, "duration": 1.2,
        "angleVariance": 180, "speed": 40, "speedVariance": 20, "gravityy": 20,
        "particleLifespan": 0.7, "particleLifespanVariance": 0.3,
        "sourcePositionVariancex": 70, "sourcePositionVariancey": 50,
        "startParticleSize": 38, "startParticleSizeVariance": 16,
        "finishParticleSize": 4, "finishParticleSizeVariance": 2,
        "rotationStartVariance": 45, "rotationEnd": 90, "rotationEndVariance": 45,
        "start": (1.0, 0.84, 0.28, 1.0), "startVariance": (0.0, 0.1, 0.2, 0.0),
        "finish": (1.0, 0.95, 0.6, 0.2),
    },
    # The finale's snow over the whole canvas, from the centre of the background. Flakes
    # are born tiny and grow as they fade, so none pops in or out of sight.
    "snowParticle.plist": {
        "textureFileName": "snowflake.png",
        "maxParticles": 260, "duration": -1,
        "angle": 270, "angleVariance": 15, "speed": 70, "speedVariance": 25,
        "gravityx": 4, "gravityy": -10,
        "particleLifespan": 7, "particleLifespanVariance": 2,
        "sourcePositionVariancex": 400, "sourcePositionVariancey": 540,
        "startParticleSize": 10, "startParticleSizeVariance": 4,
        "finishParticleSize": 42, "finishParticleSizeVariance": 12,
        "rotationStartVariance": 180, "rotationEnd": 180, "rotationEndVariance": 180,
        "start": (1.0, 1.0, 1.0, 1.0), "finish": (1.0, 1.0, 1.0, 0.0),
    },
    # Water from the shower head: a narrow cone of drops falling down and a little left,
    # towards the girl's head below.
    "shower_particle.plist": {
        "textureFileName": "droplet.png",
        "maxParticles": 350, "duration": 2.5,
        "angle": 265, "angleVariance": 14, "speed": 420, "speedVariance": 60,
        "gravityy": -500,
        "particleLifespan": 0.9, "particleLifespanVariance": 0.15,
        "sourcePositionVariancex": 28, "sourcePositionVariancey": 4,
        "startParticleSize": 16, "startParticleSizeVariance": 6,
        "finishParticleSize": 12, "finishParticleSizeVariance": 4,
        "start": (0.92, 0.97, 1.0, 0.95), "startVariance": (0.08, 0.03, 0.0, 0.05),
        "finish": (0.85, 0.93, 1.0, 0.3),
    },
    # The stream poured from a tipped bottle: glossy pink blobs leave the nozzle slowly and
    # fall in a narrow arc onto the head, about 200 px below.
    "ShampooSpill.plist": {
        "textureFileName": "shampooTex.png",
        "maxParticles": 90, "duration": 1.5,
        "angle": 285, "angleVariance": 8, "speed": 90, "speedVariance": 20,
        "gravityy": -700,
        "particleLifespan": 0.65, "particleLifespanVariance": 0.1,
        "sourcePositionVariancex": 4, "sourcePositionVariancey": 2,
        "startParticleSize": 30, "startParticleSizeVariance": 6,
        "finishParticleSize": 20, "finishParticleSizeVariance": 4,
        "start": (1.0, 0.62, 0.85, 1.0), "startVariance": (0.0, 0.08, 0.08, 0.0),
        "finish": (1.0, 0.72, 0.9, 0.5),
    },
    # Lather bubbles from the rubbed hair: each 0.1 s burst lets one or two rise, wobble,
    # swell and fade, spread over the width of the rub zone.
    "bubbles_particle.plist": {
        "textureFileName": "bubble.png",
        "maxParticles": 24, "duration": 0.1,
        "angleVariance": 40, "speed": 70, "speedVariance": 30, "gravityy": 40,
        "tangentialAccelVariance": 30,
        "particleLifespan": 1.2, "particleLifespanVariance": 0.4,
        "sourcePositionVariancex": 110, "sourcePositionVariancey": 25,
        "startParticleSize": 34, "startParticleSizeVariance": 16,
        "finishParticleSize": 50, "finishParticleSizeVariance": 16,
        "start": (1.0, 1.0, 1.0, 0.95), "finish": (1.0, 1.0, 1.0, 0.0),
    },
    # A short blue burst where the bottles and the towel appear: twinkles fly out in every
    # direction, slow down and sink.
    "particle_blue.plist": {
        "textureFileName": "sparkle.png",
        "maxParticles": 240, "duration": 0.1,
        "angleVariance": 180, "speed": 160, "speedVariance": 60, "gravityy": -150,
        "radialAcceleration": -200,
        "particleLifespan": 0.6, "particleLifespanVariance": 0.25,
        "sourcePositionVariancex": 20, "sourcePositionVariancey": 10,
        "startParticleSize": 34, "startParticleSizeVariance": 12,
        "finishParticleSize": 6, "finishParticleSizeVariance": 4,
        "rotationStartVariance": 90, "rotationEnd": 180, "rotationEndVariance": 90,
        "start": (0.35, 0.7, 1.0, 1.0), "startVariance": (0.15, 0.15, 0.0, 0.0),
        "finish": (0.6, 0.85, 1.0, 0.0),
    },
    # Stars of every colour fountain out of the conditioner bottle, spin, pale and fade as
    # they fall.
    "ColoredStars.plist": {
        "textureFileName": "star.png",
        "maxParticles": 60, "duration": 1.0,
        "angleVariance": 55, "speed": 270, "speedVariance": 60, "gravityy": -320,
        "particleLifespan": 1.4, "particleLifespanVariance": 0.3,
        "sourcePositionVariancex": 15, "sourcePositionVariancey": 5,
        "startParticleSize": 38, "startParticleSizeVariance": 12,
        "finishParticleSize": 24, "finishParticleSizeVariance": 8,
        "rotationStartVariance": 180, "rotationEnd": 360, "rotationEndVariance": 180,
        "start": (0.7, 0.7, 0.7, 1.0), "startVariance": (0.3, 0.3, 0.3, 0.0),
        "finish": (1.0, 1.0, 1.0, 0.25),
    },
}

COLOUR_KEYS = {
    "start": "startColor%s", "startVariance": "startColorVariance%s",
    "finish": "finishColor%s", "finishVariance": "finishColorVariance%s",
}


def entries(effect):
    """The effect's values under their file keys, sorted, colours spelled out per channel."""
    values = dict(DEFAULTS)
    values.update(effect)
    out = {}
    for key, value in values.items():
        if key in COLOUR_KEYS:
            for channel, v in zip(("Red", "Green", "Blue", "Alpha"), value):
                out[COLOUR_KEYS[key] % channel] = v
        else:
            out[key] = value
    return sorted(out.items())


def plist(effect):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN"'
             ' "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for key, value in entries(effect):
        lines.append("    <key>%s</key>" % key)
        if isinstance(value, str):
            lines.append("    <string>%s</string>" % value)
        elif key in INTEGER_KEYS:
            lines.append("    <integer>%d</integer>" % value)
        else:
            lines.append("    <real>%s</real>" % ("%.4f" % value).rstrip("0").rstrip("."))
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)
