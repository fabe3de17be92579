"""A whole character: body, costume and pose under the head. The feet stand at y = 660."""

from dataclasses import dataclass

from canvas import GOLD, INK, WHITE, light, mix, shade, sparkle, star
from heads import back_hair, hair, head, ribbon
from toon import STEEL
from weapons import HIDES_HAND, LEAN, PAIRED, WEAPONS

LEATHER = "#3C3454"
# The free arm's elbow and hand.
POSES = {"hip": ((-160, 280), (-82, 340)), "wave": ((-150, 270), (-214, 186)), "open": ((-122, 280), (-190, 340)),
         "heart": ((-136, 310), (-34, 268))}


@dataclass
class Look:
    hair: str
    outfit: str
    accent: str
    eyes: str
    style: str
    fringe: str
    costume: str
    weapon: str
    gaze: str = "keen"
    mouth: str = "flat"
    pose: str = "open"
    wear: tuple[str, ...] = ()
    skin: str = "#FFE4D2"
    lashes: bool = False
    masked: bool = False


def behind(c, look):
    if "cape" in look.wear:
        c.shape("M-80 170Q-200 300-290 560Q-220 540-170 596Q-90 560-10 600Q90 560 170 590Q190 540 240 530Q170 320 80 170Z",
                look.accent, c.linear(shade(look.accent, 0.75), shade(look.accent, 0.2)))
    if "tail" in look.wear:
        hair(c, "M-40 470Q-260 560-330 380Q-360 290-320 200Q-290 280-210 300Q-130 330-40 400Z", look)
        c.flat("M-330 380Q-360 290-320 200Q-296 264-240 290L-282 306-268 346-304 340Z", "#FFF3E4")
    for _ in c.both_sides():
        if "wings" in look.wear:
            c.shape("M60 240Q200 200 380 40Q396 130 340 190L374 190Q350 260 290 280L318 296Q270 350 210 340L222 366Q120 380 60 300Z", WHITE)
        if "batwings" in look.wear:
            c.shape("M60 240L290 70Q400 170 400 330Q340 270 300 350Q240 290 196 380Q140 310 60 320Z", shade(look.accent, 0.5))


def legs(c, look):
    bare = look.lashes and look.costume != "coat"
    cloth = look.skin if bare else mix(look.outfit, LEATHER, 0.65)
    boots = STEEL if look.costume == "armour" else mix(look.outfit, LEATHER, 0.5)
    for side in c.both_sides():
        with c.at(34, 380, 1, -9 if side < 0 else -2):
            c.shape("M-33 0H35Q36 90 24 190H-22Q-30 90-33 0Z", cloth)
            if bare:
                c.shape("M-28 96H32L24 190H-22Z", WHITE if look.gaze in ("wide", "gentle") else LEATHER)
            c.shape("M-26 166H28L24 232Q52 250 48 278H-24Q-30 250-22 230Z", boots)
            c.shape("M-31 156H33L30 182H-28Z", look.accent)
            c.line("M-22 277H46", INK, 11)


def skirt(c, look, hem, flare):
    c.shape(f"M{-flare} {hem}" + f"q{flare / 7:.1f} 44 {flare / 3.5:.1f} 12q{flare / 7:.1f} 24 {flare / 3.5:.1f} -12" * 3
            + f"q{flare / 7:.1f} 36 {flare / 3.5:.1f} 0L0 340Z", WHITE)
    c.shape(f"M-56 324Q{-flare * 0.75} {hem - 80} {-flare} {hem}Q0 {hem + 30} {flare} {hem}Q{flare * 0.75} {hem - 80} 56 324Z", look.outfit)
    c.line(f"M{14 - flare} {hem - 15}Q0 {hem + 12} {flare - 14} {hem - 15}", look.accent, 8)
    c.line(f"M-30 350L{-flare * 0.45} {hem - 18}M30 350L{flare * 0.45} {hem - 18}", shade(look.outfit, 0.4), 4)


def coat_tails(c, look, hem):
    for _ in c.both_sides():
        c.shape(f"M22 326H62Q110 400 {hem * 0.29:.0f} {hem - 20}L70 {hem}Q36 420 22 326Z", look.outfit)
        c.line(f"M34 350Q48 420 78 {hem - 14}L{hem * 0.29 - 16:.0f} {hem - 29}", look.accent, 6)


def costume(c, look):
    kind = look.costume
    c.flat("M-60 320H60L68 400H-68Z", mix(look.outfit, LEATHER, 0.65))
    if kind in ("robe", "kimono"):
        skirt(c, look, *((590, 150) if kind == "robe" else (480, 128)))
        c.shape("M-26 330H26L36 470 0 506-36 470Z", look.accent)
        c.path(sparkle(0, 450, 22), light(look.accent, 0.7))
    elif kind == "dress" or (look.lashes and kind != "coat"):
        skirt(c, look, 440, 132)
    if kind in ("coat", "armour") or (kind == "jacket" and not look.lashes):
        coat_tails(c, look, 540 if kind == "coat" else 450)
    c.flat("M-24 120H24V180H-24Z", shade(look.skin, 0.15))
    c.shape("M-30 160Q-76 166-78 196L-58 338H58L78 196Q76 166 30 160L0 180Z", look.outfit)
    if kind == "armour":
        c.shape("M-62 186Q0 204 62 186L60 270 0 306-60 270Z", STEEL)
        c.shape(star(0, 242, 36, 13, 4), look.accent)
    elif kind == "kimono":
        c.rod("M-32 166L8 236M32 166L-28 290", look.accent, 13)
        c.shape("M-64 284H64L60 338H-60Z", look.accent)
    elif kind in ("coat", "jacket"):
        c.flat("M-28 166L0 180 28 166 20 330H-20Z", WHITE)
        c.flat("M-10 184H10L6 202 15 262 0 280-15 262-6 202Z", look.accent)
        for _ in c.both_sides():
            c.flat("M30 156L62 176 46 204 56 216 22 272Z", light(look.outfit, 0.2))
            c.circle(38, 294, 6, GOLD)
    else:
        c.shape("M-34 158L0 184 34 158 84 186 74 232 0 214-74 232-84 186Z", WHITE if kind == "dress" else light(look.outfit, 0.25))
        c.line("M0 256v.1M0 284v.1", GOLD, 13)
        ribbon(c, 0, 206, 0.62, look.accent)
    c.rod("M-56 330H56", GOLD if kind == "kimono" else LEATHER, 10)
    c.ball(0, 330, 13, GOLD)


def arm(c, look, side, elbow, hand):
    wrist = [round(e + (h - e) * 0.72) for e, h in zip(elbow, hand)]
    cuff = [round(e + (h - e) * 0.58) for e, h in zip(elbow, hand)]
    if look.costume in ("robe", "kimono"):
        c.shape(f"M{side * 80} 220L{wrist[0]} {wrist[1]}q{side * 10} 90 {-side * 26} 140Q{side * 90} 360 {side * 80} 220Z", look.outfit)
    sleeve = f"M{side * 70} 196Q{elbow[0]} {elbow[1]} {cuff[0]} {cuff[1]}"
    c.rod(sleeve, look.outfit, 42)
    c.line(sleeve, light(look.outfit, 0.3), 8, transform="translate(9 -8)", stroke_opacity=0.6)
    c.rod(f"M{cuff[0]} {cuff[1]}L{wrist[0]} {wrist[1]}", look.accent, 42)
    if look.costume == "armour":
        with c.at(side * 84, 196, flip=side < 0):
            c.shape("M-34 -22Q30 -54 58 22L10 34Q-26 20-34 -22Z", STEEL)
            c.line("M-16 4Q10 22 46 14", look.accent, 6)


def hand(c, look, x, y):
    c.circle(x, y, 24, look.skin, stroke=INK, stroke_width=c.ink)
    c.line(f"M{x - 6} {y - 8}h18M{x - 6} {y + 4}h18", shade(look.skin, 0.4), 3)


def held_weapon(c, look, x, y, flip=False):
    with c.at(x, y, 1, LEAN.get(look.weapon, 24) * (-1 if flip else 1), flip):
        WEAPONS[look.weapon](c, look.accent)
    if look.weapon not in HIDES_HAND:
        hand(c, look, x, y)


def figure(c, look, armed=True):
    tilt = -5 if look.pose in ("hip", "heart") else 4
    behind(c, look)
    with c.at(0, 0, 1, tilt):
        back_hair(c, look)
    legs(c, look)
    costume(c, look)
    elbow, free_hand = POSES[look.pose]
    arm(c, look, 1, (120, 296), (204, 316))
    arm(c, look, -1, elbow, free_hand)
    with c.at(0, 0, 1, tilt):
        head(c, look)
    if armed and look.weapon in PAIRED:
        held_weapon(c, look, *free_hand, flip=True)
    else:
        hand(c, look, *free_hand)
    if armed:
        held_weapon(c, look, 204, 316)
