"""Faces, hair and headwear. The origin is the middle of the head; the chin is at y = 142."""

from canvas import GOLD, INK, RED, WHITE, light, mix, polar, shade, sparkle, star
from toon import STEEL

FACE = "M-136 -40Q-142 60-108 96Q-60 138 0 143Q60 138 108 96Q142 60 136 -40Q120 -150 0 -150T-136 -40Z"

# A fringe runs from the right temple to the left, as tips and the notches between them.
FRINGES = {
    "soft": ((140, 112), (112, -24), (92, 14), (62, -62), (40, 0), (16, -58), (-10, 26), (-38, -64), (-72, 6), (-108, -38), (-140, 112)),
    "blunt": ((136, 124), (112, -20), (100, -6), (62, -8), (54, -50), (46, -8), (-28, -6), (-36, -54), (-46, -8), (-110, -12), (-136, 124)),
    "wild": ((146, 66), (120, -36), (104, 12), (72, -70), (34, -4), (24, -76), (-14, 34), (-36, -72), (-84, 4), (-110, -50), (-146, 66)),
    "swept": ((142, 56), (118, -46), (112, -20), (74, -104), (20, 2), (22, -48), (-50, 16), (-44, -26), (-112, 30), (-116, 0), (-144, 84)),
    "parted": ((134, 150), (116, 10), (100, 16), (60, -44), (52, -10), (0, -104), (-52, -10), (-60, -44), (-100, 16), (-116, 10), (-134, 150)),
    "short": ((140, 30), (116, -62), (92, -44), (70, -88), (44, -52), (20, -92), (-10, -48), (-36, -92), (-70, -50), (-112, -70), (-140, 30)),
}
# How far the upper lid drops at the inner and the outer corner, and the slant of the brow.
GAZES = {"wide": (0, 0, -4), "keen": (16, -2, 14), "calm": (14, 16, 0), "gentle": (0, 12, -10)}


def hair(c, outline, look):
    c.shape(outline, look.hair, hair_paint(c, look))


def hair_paint(c, look):
    return c.linear(light(look.hair, 0.16), look.hair, shade(look.hair, 0.28), mix(look.hair, look.accent, 0.4), between=(-200, 460))


def tuft(c, look, angles, reach, root=120):
    """Pointed locks that stand out from the skull."""
    hair(c, "M-160 10C-184 -240 184 -240 160 10L120 96H-120Z", look)
    for angle in angles:
        hook = -1 if angle < 0 else 1
        edge = ((root, -24), (reach * 0.86, -12), (reach * c.random.uniform(0.94, 1.06), 8), (reach * 0.76, 8), (root, 22))
        points = [polar(0, -24, radius, angle + turn * hook) for radius, turn in edge]
        hair(c, "M{:.0f} {:.0f}Q{:.0f} {:.0f} {:.0f} {:.0f}Q{:.0f} {:.0f} {:.0f} {:.0f}Z".format(*(v for p in points for v in p)), look)


def back_hair(c, look):
    """Whatever hangs behind the body."""
    style, strand = look.style, shade(look.hair, 0.45)
    if style == "long":
        hair(c, "M-150 -70Q-196 80-190 220Q-196 330-250 410Q-200 410-176 380Q-176 450-140 490L-100 430H100L150 496Q184 450 186 390"
                "Q220 420 262 410Q200 330 194 220Q196 80 150 -70Z", look)
        c.path("M-120 60Q-150 260-96 426H96Q150 260 120 60Z", strand)
        c.line("M-164 120Q-156 260-176 370M166 120Q160 270 186 380", strand, 4)
    elif style == "bob":
        hair(c, "M-152 -70Q-200 60-172 136L-150 172-138 152-104 180H104L138 152 150 172 172 136Q200 60 152 -70Z", look)
        c.path("M-120 60L-100 176H100L120 60Z", strand)
    elif style in ("twintails", "ponytail"):
        for side in c.both_sides():
            if style == "twintails" or side < 0:
                hair(c, "M100 -140Q170 -230 236 -150Q282 -70 254 70Q240 170 294 230Q256 236 236 206Q244 290 196 350Q204 290 176 230"
                        "Q146 150 170 40Q180 -50 140 -90Z", look)
                c.line("M200 -140Q240 -60 216 60Q200 140 232 200", strand, 4)
                c.line("M214 -160Q246 -120 250 -70", light(look.hair, 0.5), 7)
    elif style == "spiky":
        tuft(c, look, (-128, 116, -104, 92, -80, 68, -56, 44, -32, 20, -8), 222)
    elif style == "crop":
        tuft(c, look, (-66, 52, -36, 24, -6), 204)
    elif style == "curly":
        for angle in range(-125, 126, 25):
            c.circle(*polar(0, -20, 150, angle), 50, hair_paint(c, look), stroke=INK, stroke_width=c.ink)
    elif style == "buns":
        for _ in c.both_sides():
            c.rod("M160 -110Q220 -30 190 70M150 -110Q180 -20 170 30", look.accent, 9)
            c.ball(134, -150, 62, look.hair)
            c.line("M110 -186Q170 -196 172 -136", light(look.hair, 0.4), 5)
    elif style == "swept":
        tuft(c, look, (-140, 126, -112, 100, 66), 204)
    if "hood" in look.wear:
        c.shape("M0 -236Q200 -190 204 30Q200 150 90 196H-90Q-200 150-204 30Q-200 -190 0 -236Z", shade(look.outfit, 0.2))


def eye(c, look, closed):
    inner, outer, _ = GAZES[look.gaze]
    if closed:
        c.line("M34 54Q64 26 98 52", INK, 9)
        return
    lid = f"M30 {36 + inner * 0.6}C38 {4 + inner} 86 {outer} 102 {32 + outer * 0.6}"
    opening = lid + "Q102 76 80 82H50Q32 76 30 50Z"
    c.path(opening, "#FFFFFF")
    with c.group(clip_path=c.clip(opening)):
        c.ellipse(64, 48, 26, 36, c.linear(shade(look.eyes, 0.8), look.eyes, light(look.eyes, 0.55)), stroke=shade(look.eyes, 0.75), stroke_width=3)
        c.ellipse(64, 46, 11, 17, shade(look.eyes, 0.88))
        c.ellipse(64, 72, 13, 6, light(look.eyes, 0.75))
        c.line(lid, INK, 26, stroke_opacity=0.18)
    c.line(lid, INK, 9)
    c.line("M54 84H80", shade(look.skin, 0.5), 3)
    if look.lashes:
        c.path(f"M90 {16 + outer * 0.8}l26 -2-10 10 10 5-14 12Z", INK)


MOUTHS = {"smile": "M-15 106Q0 120 15 106", "flat": "M-10 112H10", "smirk": "M-12 112Q8 117 20 102",
          "cat": "M-18 106Q-9 118 0 107Q9 118 18 106"}


def face(c, look):
    for side in c.both_sides():
        c.ellipse(88, 96, 30, 16, c.radial(("#FF7A8C", 0.55), ("#FF7A8C", 0)))
        closed = "wink" in look.wear and side < 0
        eye(c, look, closed)
        if not closed:
            c.circle(64 + side * 11, 36 + GAZES[look.gaze][0] * 0.4, 8, "#FFFFFF")
            c.circle(64 - side * 12, 62, 3.5, "#FFFFFF")
    c.line("M2 84l-3 6", shade(look.skin, 0.35), 4)
    if look.mouth in MOUTHS:
        c.line(MOUTHS[look.mouth], "#7A2C3C", 5)
        return
    c.path("M-20 103Q0 107 20 103Q16 130 0 130T-20 103Z", c.linear("#8A2440", "#FF8A98"), stroke="#5A1C30", stroke_width=4)
    c.path("M-17 105H17L14 113H-14Z" if look.mouth == "grin" else "M6 106H15L11 115Z", "#FFFFFF")


def mask(c, look):
    """A Vesper's face: bone over shadow, and two lights."""
    bone = "M0 -90Q124 -90 126 20Q122 76 84 88L62 124 44 96 22 132 0 104-22 132-44 96-62 124-84 88Q-122 76-126 20Q-124 -90 0 -90Z"
    c.shape(bone, mix("#ECE6F4", look.hair, 0.12))
    for _ in c.both_sides():
        c.path("M18 56L106 8Q116 74 60 76Q34 74 18 56Z", INK)
        c.glow(68, 52, 62, look.accent, 0.8)
        c.path("M38 57L94 27Q96 64 62 65Z", light(look.accent, 0.4))
        c.line("M74 80l-6 16", look.hair, 7)


def cap_outline(fringe):
    outline, previous = "M-160 10C-184 -240 184 -240 160 10", (160, 10)
    for x, y in (*FRINGES[fringe], (-160, 10)):
        # Each edge bows away from the parting, so that locks look combed rather than cut.
        middle_x, middle_y = (x + previous[0]) / 2, (y + previous[1]) / 2
        bow = min(abs(y - previous[1]) * 0.16, 12) * (1 if middle_x > (60 if fringe == "swept" else 0) else -1)
        outline += f"Q{middle_x + bow:.0f} {middle_y:.0f} {x} {y}"
        previous = x, y
    return outline + "Z"


def front_hair(c, look):
    if look.style == "mohawk":
        c.path("M-134 -10Q-140 -150 0 -150T134 -10L112 -66Q0 -110-112 -66Z", look.hair, fill_opacity=0.55)
        hair(c, "M0 -56L-46 -110-76 -196-44 -180-44 -250-14 -214 10 -280 30 -208 66 -240 52 -176 82 -186 46 -110Z", look)
        return
    outline = cap_outline(look.fringe)
    with c.group(clip_path=c.clip(FACE)):
        c.path(outline, "#8A3050", fill_opacity=0.2, transform="translate(-3 13)")
    if look.style in ("spiky", "crop", "curly", "swept"):
        # The crown goes uninked, so that the locks behind it grow out of one mass.
        c.path(outline, hair_paint(c, look))
        c.line("M160 10" + outline[outline.index("Q"):-1], INK, c.ink)
    else:
        hair(c, outline, look)
        c.line("M104 -136Q156 -84 153 0", light(look.hair, 0.7), 5, stroke_opacity=0.8)
    notches = (point for point in FRINGES[look.fringe][1:-1] if point[1] < -22)
    c.line("".join(f"M{x} {y}Q{x} {y - 34} {x * 0.72:.0f} {y - 60}" for x, y in notches), shade(look.hair, 0.4), 4)
    c.path("M-122 -92Q0 -168 122 -92L104 -92 98 -76 84 -102 60 -108 50 -90 38 -114H-6L-14 -94-26 -114-66 -106-78 -86-86 -100Z",
           light(look.hair, 0.6), fill_opacity=0.65)
    if look.style == "braid":
        for i in range(6):
            with c.at(-132 - i * 7, 110 + i * 40, 1 - i * 0.06, 24 if i % 2 else -14):
                hair(c, "M0 -36Q58 -14 0 40Q-58 -14 0 -36Z", look)
        hair(c, "M-170 336Q-214 380-186 420Q-140 390-170 336Z", look)
        ribbon(c, -170, 338, 0.6, look.accent)


def ribbon(c, x, y, scale, colour):
    with c.at(x, y, scale, 24):
        c.shape("M0 0L-58 -34Q-70 0-56 32ZM0 0L58 -34Q70 0 56 32Z", colour)
        c.ball(0, 0, 13, colour)


def ribbons(c, look):
    for side in c.both_sides():
        if look.style != "ponytail" or side < 0:
            ribbon(c, 128, -132, 0.85, look.accent)


def ears(c, look):
    for _ in c.both_sides():
        hair(c, "M54 -160Q96 -240 166 -262Q184 -170 144 -96Z", look)
        c.path("M90 -156Q114 -206 150 -226Q156 -170 136 -126Z", "#FFE6DC")


def horns(c, look):
    for _ in c.both_sides():
        c.shape("M72 -140Q160 -170 138 -276Q240 -170 122 -96Z", look.accent, c.linear(light(look.accent), shade(look.accent, 0.6)))


def hood(c, look):
    c.shape("M0 -238Q196 -196 200 30L172 110Q176 -90 0 -128Q-176 -90-172 110L-200 30Q-196 -196 0 -238Z", look.hair if look.masked else look.outfit)
    c.line("M178 60Q168 -104 0 -144Q-168 -104-178 60", look.accent, 7)


def brim_hat(c, look):
    c.shape("M-128 -110L-104 -232Q-50 -256 0 -230Q50 -256 104 -232L128 -110Z", look.outfit)
    c.shape("M-122 -160Q0 -136 122 -160L130 -110H-130Z", look.accent)
    c.shape("M-240 -126Q0 -110 240 -126Q210 -56 0 -62Q-210 -56-240 -126Z", look.outfit)


def witch_hat(c, look):
    c.shape("M-250 -76Q-150 -150 0 -156T250 -96Q140 -56 0 -76Q-140 -44-250 -76Z", look.outfit)
    c.shape("M-124 -130Q-80 -250-10 -316Q90 -330 170 -262Q90 -282 66 -256Q84 -190 124 -136Q0 -100-124 -130Z", look.outfit)
    c.shape("M-108 -168Q0 -140 102 -172L124 -136Q0 -100-124 -130Z", look.accent)
    c.shape(star(172, -236, 28, 13), look.accent)


def cap(c, look):
    c.shape("M-160 -70Q-166 -206 0 -206T160 -70Q0 -120-160 -70Z", look.outfit)
    c.shape("M-150 -74Q0 -130 190 -84Q210 -56 170 -50Q20 -84-150 -74Z", look.accent)
    c.shape(star(0, -152, 30, 14), WHITE)


def helm(c, look):
    c.shape("M0 -190Q-20 -300 130 -280Q60 -250 50 -180Z", look.accent)
    c.shape("M-160 110Q-200 -190 0 -200Q200 -190 160 110L118 130 124 -14 16 20 0 60-16 20-124 -14-118 130Z", look.hair)
    c.line("M0 -196V30M-150 -50L0 -14 150 -50", shade(look.hair, 0.6), 6)


def crown(c, look):
    c.shape("M-110 -130L-150 -246-76 -196-56 -268-24 -204 0 -296 24 -204 56 -268 76 -196 150 -246 110 -130Q0 -160-110 -130Z", GOLD)
    c.ball(0, -182, 17, look.accent)


def tiara(c, look):
    c.shape("M-90 -146L-76 -196-40 -172 0 -226 40 -172 76 -196 90 -146Q0 -172-90 -146Z", GOLD)
    c.ball(0, -182, 10, look.eyes)


def halo(c, look):
    c.glow(0, -220, 170, GOLD, 0.6, 0.4)
    c.ellipse(0, -220, 104, 20, "none", stroke="#FFF0B8", stroke_width=11)


def glasses(c, look):
    for _ in c.both_sides():
        c.rect(20, 14, 94, 74, "#FFFFFF", rx=28, fill_opacity=0.14, stroke=shade(look.accent, 0.4), stroke_width=6)
        c.line("M0 42H20", shade(look.accent, 0.4), 6)


def goggles(c, look):
    c.rod("M-150 -92Q0 -150 150 -92", "#5A4448", 16)
    for x in (-50, 50):
        c.ball(x, -124, 40, look.accent)
        c.ball(x, -124, 26, "#8FE3F5")


def headband(c, look):
    c.rod("M-152 -62Q0 -116 152 -62M152 -62Q200 -70 226 -30M152 -62Q190 -30 186 14", look.accent, 15)


def flower(c, look):
    for angle in range(0, 360, 72):
        c.ball(*polar(116, -104, 25, angle), 21, look.accent)
    c.ball(116, -104, 12, "#FFF0B8")


def scarf(c, look):
    c.shape("M-60 160Q-170 130-270 190L-226 206-250 246Q-160 190-50 190Z", look.accent)
    c.shape("M-92 130Q0 164 92 130Q106 170 70 190Q0 214-70 190Q-106 170-92 130Z", look.accent)


WEAR = {draw.__name__: draw for draw in (ribbons, ears, horns, hood, brim_hat, witch_hat, cap, helm, crown, tiara, halo, glasses,
                                         goggles, headband, flower, scarf)}
WEAR |= {
    "cowlick": lambda c, look: hair(c, "M-8 -172Q-30 -250 62 -246Q2 -226 14 -172Z", look),
    "pin": lambda c, look: c.shape(star(-106, -76, 34, 15, 5, 12), look.accent),
    "patch": lambda c, look: (c.line("M-134 70L-30 14", INK, 6), c.flat("M-106 18H-26Q-22 88-66 88T-106 18Z", "#34303F"),
                              c.path(sparkle(-66, 50, 18), GOLD)),
    "plaster": lambda c, look: c.rect(66, 90, 42, 16, "#FFF6E8", rx=5, stroke="#C99878", stroke_width=3, transform="rotate(-14 88 98)"),
    "scar": lambda c, look: c.line("M92 84L78 112M74 92L98 102", "#B85C5C", 4),
    "marks": lambda c, look: c.line("M92 96l24 -6M90 107l18 -1M-92 96l-24 -6M-90 107l-18 -1", RED, 5),
    "beard": lambda c, look: c.flat("M-26 134Q0 140 26 134L14 160 0 170-14 160Z", look.hair),
    "wingclips": lambda c, look: [c.shape("M140 -20Q150 -110 230 -150L210 -96 228 -94 196 -54 208 -46Z", STEEL) for _ in c.both_sides()],
}


def head(c, look):
    for _ in c.both_sides():
        c.ellipse(138, 50, 18, 26, look.skin, stroke=INK, stroke_width=c.ink)
    c.flat(FACE, look.skin)
    (mask if look.masked else face)(c, look)
    front_hair(c, look)
    if not look.masked:
        slant = GAZES[look.gaze][2]
        for _ in c.both_sides():
            c.line(f"M36 {-14 + slant}Q62 {-24 + slant / 2} 92 {-14 - slant / 2}", shade(look.hair, 0.7), 6 if look.lashes else 9, stroke_opacity=0.8)
    for name in look.wear:
        if name in WEAR:
            WEAR[name](c, look)
