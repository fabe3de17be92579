"""Things that a player can own, drawn in a box from -100 to 100."""

from canvas import CYAN, GOLD, INK, RED, WHITE, light, polar, polygon, shade, sparkle, star
from glyphs import DROP, glyph
from toon import STEEL, WOOD

PAPER = "#FFF2D4"


def glint(c, x, y, size=18):
    c.path(sparkle(x, y, size), "#FFFFFF")


def coin(c, colour, symbol):
    c.ball(0, 6, 80, shade(colour, 0.3))
    c.ball(0, -4, 80, colour)
    c.circle(0, -4, 60, shade(colour, 0.22), stroke=light(colour, 0.5), stroke_width=4)
    glyph(c, symbol, light(colour, 0.7), 0, -4, 0.85)
    glint(c, 54, -58, 22)


def gem(c, colour):
    c.flat("M-48 -66H48L86 -18 0 84-86 -18Z", colour)
    c.path("M-46 -63L-30 -18H-82ZM46 -63L30 -18 0 -63ZM-30 -18H30L0 78Z", light(colour, 0.45))
    c.path("M0 -63L30 -18H-30Z", light(colour, 0.8))
    c.path("M30 -18H82L0 80Z", shade(colour, 0.3))
    glint(c, 56, -58, 26)


def crystal(c, colour, symbol=None):
    for x, y, scale, turn in ((-44, 34, 0.55, -30), (46, 34, 0.6, 28), (0, 0, 1, 0)):
        with c.at(x, y, scale, turn):
            c.shape("M0 -92L42 -44 34 56 0 86-34 56-42 -44Z", colour)
            c.path("M0 -88L38 -44 0 -28-38 -44Z", light(colour, 0.55))
    if symbol:
        glyph(c, symbol, WHITE, 0, 16, 0.52)
    glint(c, 44, -62)


def orb(c, colour, symbol):
    c.glow(0, 0, 100, colour, 0.9)
    c.ball(0, 0, 74, colour)
    glyph(c, symbol, "#FFFFFF", scale=1.1, edge=shade(colour, 0.5))


def ticket(c, colour, symbol):
    with c.at(0, 0, 1, -16):
        c.shape("M-84 -52H84V-16A16 16 0 0 0 84 16V52H-84V16A16 16 0 0 0-84 -16Z", colour)
        c.line("M-58 -38H34V38H-58ZM50 -40V40", light(colour, 0.7), 3, stroke_dasharray="7 6")
        glyph(c, symbol, "#FFFFFF", -12, 0, 0.64, shade(colour, 0.45))


def tome(c, colour, symbol):
    with c.at(0, 0, 1, -8):
        c.flat("M-60 50H62V84H-48Q-66 84-60 50Z", PAPER)
        c.shape("M-50 -84H66V60H-48Q-64 60-64 74V-70Q-64 -84-50 -84Z", colour)
        c.path("M38 -81H63V-56ZM38 57H63V32ZM-42 -81H-36V57H-42Z", GOLD)
        glyph(c, symbol, PAPER, 14, -12, 0.72)


def scroll(c, colour, symbol):
    c.shape("M-56 -66H56V66H-56Z", PAPER)
    for y in (-68, 68):
        c.rod(f"M-80 {y}H80", colour, 12)
        c.rod(f"M-56 {y}H56", "#F0D8A8", 22)
    glyph(c, symbol, shade(colour, 0.25), scale=0.85)


def stone(c, colour, symbol):
    c.shape("M-34 -82L42 -76 78 -20 66 58 6 86-64 64-80 -22Z", "#6A7398")
    c.glow(0, 0, 76, colour, 0.9)
    glyph(c, symbol, light(colour, 0.6), scale=1.05)


def card(c, colour, symbol):
    for x, turn, tint in ((-14, -16, shade(colour)), (10, 8, colour)):
        with c.at(x, 0, 1, turn):
            c.shape("M-54 -78H54V78H-54Z", tint)
            c.line("M-42 -66H42V66H-42Z", PAPER, 3)
    glyph(c, symbol, PAPER, 10, 0, 0.72)


def pass_card(c, colour, symbol):
    c.shape("M-76 -58H76L88 -46V46L76 58H-76L-88 46V-46Z", colour)
    glyph(c, symbol, "#FFFFFF", -38, -4, 0.7, shade(colour, 0.5))
    c.line("M14 -20H66M14 2H54M14 24H62", shade(colour, 0.5), 8)


def vial(c, colour, symbol):
    c.flat("M-18 -66H18V-36A62 62 0 1 1-18 -36Z", "#D8ECFA")
    c.path("M-52 6Q-24 -8 0 6T52 6A54 54 0 1 1-52 6Z", c.linear(light(colour), shade(colour, 0.25)))
    c.shape("M-24 -88H24L20 -62H-20Z", WOOD)
    glyph(c, symbol, "#FFFFFF", 0, 40, 0.48)


def present(c, colour, band):
    c.shape("M-62 -10H62V80H-62Z", colour)
    c.shape("M-74 -40H74V-4H-74Z", light(colour, 0.15))
    c.shape("M-13 -40H13V80H-13ZM0 -42Q-50 -112-56 -56Q-40 -40 0 -42ZM0 -42Q50 -112 56 -56Q40 -40 0 -42Z", band)


def chest(c, colour, symbol):
    c.shape("M-82 0V-20Q-82 -66-40 -66H40Q82 -66 82 -20V72H-82Z", colour)
    c.shape("M-62 -62H-44V72H-62ZM44 -62H62V72H44Z", GOLD)
    c.line("M-82 -2H82", INK, 6)
    c.ball(0, 2, 30, GOLD)
    glyph(c, symbol, shade(GOLD, 0.75), 0, 2, 0.4)


# Cardboard and twine for parcels, violet wood for the chest of the largest pack.
CARDBOARD = ("#9C6F45", "#C9925A", "#D29C64", "#E6C199")
CARDBOARD_LID = ("#B8875A", "#E0AE72", "#E6B87F", "#F2D7B3")
VIOLET_WOOD = ("#5A3E6E", "#7D5A9A", "#8A67A6", "#B39CC9")
TWINE, LABEL = light(GOLD, 0.42), light(GOLD, 0.7)


def board(c, shadow, colour, sheen, rim):
    """Lit like `Toon.lit`, in tones picked by hand: a band of shadow on the left and a rim of light on the right."""
    return c.linear(shadow, (shadow, 1, 0.2), (colour, 1, 0.22), (sheen, 1, 0.86), (rim, 1, 0.9), to=(1, 0))


def parcel(c, ribbon=False):
    """A cardboard box tied with twine and labelled, or, as the better gift, with a red ribbon and bow."""
    c.shape("M-70 -20H70V70H-70Z", None, board(c, *CARDBOARD))
    c.shape("M-80 -52H80V-16H-80Z", None, board(c, *CARDBOARD_LID))
    if ribbon:
        red = c.linear(shade(RED, 0.26), (RED, 1, 0.22), (light(RED, 0.42), 1, 0.9), to=(1, 0))
        c.path("M-10 -52H10V70H-10Z", red, stroke=INK, stroke_width=5)
        c.shape("M0 -54Q-44 -100-50 -62Q-36 -50 0 -54ZM0 -54Q44 -100 50 -62Q36 -50 0 -54Z", None, red)
    else:
        c.path("M-10 -52H10V70H-10Z", TWINE, stroke=INK, stroke_width=5)
        c.line("M0 -54Q-26 -84-32 -62Q-22 -54 0 -54ZM0 -54Q26 -84 32 -62Q22 -54 0 -54Z", TWINE, 7)
        c.path("M34 14H62V40H34Z", LABEL, stroke=INK, stroke_width=5)


def treasure_chest(c):
    """A violet chest bound and locked in gold."""
    c.shape("M-82 0V-20Q-82 -66-40 -66H40Q82 -66 82 -20V72H-82Z", None, board(c, *VIOLET_WOOD))
    c.shape("M-62 -62H-44V72H-62ZM44 -62H62V72H44Z", GOLD)
    c.line("M-82 -2H82", INK, 6)
    c.shape("M-18 -14H18V22H-18Z", GOLD)
    c.circle(0, 4, 6, shade(GOLD, 0.75))


def pack(c, size):
    """The shop's mixed packs, which hold a little of everything: a parcel, two parcels, and a chest with two more."""
    c.glow(0, 10, 100, GOLD)
    if size == "small":
        with c.at(0, 6, 0.82):
            parcel(c)
    elif size == "medium":
        with c.at(-22, -14, 0.6):
            parcel(c)
        with c.at(18, 22, 0.72):
            parcel(c, ribbon=True)
    else:
        with c.at(0, 8, 0.9):
            treasure_chest(c)
        with c.at(-52, 46, 0.4):
            parcel(c, ribbon=True)
        with c.at(54, 50, 0.36):
            parcel(c)
    glint(c, 56, -58, 26)


def steam(c):
    c.line("M-30 -46q-14 -12 0 -22t0 -20M4 -50q-14 -12 0 -22t0 -20M36 -46q-14 -12 0 -22t0 -20", WHITE, 6, stroke_opacity=0.6)


def bowl(c, colour, food, heaped=False):
    steam(c)
    c.shape("M-72 0Q-60 -54 0 -54T72 0Z" if heaped else "M-84 0A84 28 0 0 1 84 0Z", food)
    c.line("M-36 -12h10M20 -16h12", "#4FAF5A", 9)
    c.shape("M-86 -2Q0 18 86 -2Q80 56 34 68V82H-34V68Q-80 56-86 -2Z", colour)
    c.line("M-58 32Q0 52 58 32", WHITE, 5, stroke_dasharray="12 10")


def noodles(c):
    c.rod("M-10 -10L84 -76M4 -6L92 -58", WOOD, 5)
    bowl(c, RED, "#FFD878", heaped=True)
    c.line("M-48 -8Q-30 -48 0 -8M-14 -8Q8 -56 40 -8", "#D89838", 4)


def skewer(c):
    c.rod("M-80 80L80 -80", "#E0BC88", 7)
    for offset, colour in ((-36, "#B8603C"), (2, "#6FBF5A"), (40, "#D8784C")):
        c.ball(offset, -offset, 33, colour)


def pie(c):
    steam(c)
    c.shape("M-82 16H82L64 66H-64Z", STEEL)
    c.shape("M-88 22Q-70 -44 0 -44T88 22Q66 40 44 26Q22 42 0 28Q-22 42-44 26Q-66 40-88 22Z", "#E8A858")
    c.line("M-34 -14l-8 16M0 -20V0M34 -14l8 16", "#A83848", 8)


def cake(c):
    c.shape("M-76 -4H78V70H-76Z", "#FFD9A0")
    c.line("M-70 36H72", "#FF8FB8", 14)
    c.flat("M-78 -4L36 -52Q76 -40 80 -4V12Q60 26 44 10Q22 28 2 10Q-20 28-40 10Q-60 26-78 12Z", "#FFF8F4")
    c.ball(26, -48, 22, RED)


def tag(c):
    c.rod("M0 -56Q-50 -100-60 -56", RED, 5)
    c.shape("M0 -78L44 -44V84H-44V-44Z", PAPER)
    c.ball(0, -48, 7, RED)
    glyph(c, "sigil", RED, 0, 22, 0.7)


def feather(c):
    c.shape("M-52 54Q-64 -60 78 -84Q80 -40 50 -10L26 -6 38 8Q10 48-52 54Z", "#BFE0FF")
    c.rod("M-76 82Q-30 10 40 -50", WHITE, 3)


def tear(c):
    c.ink = 3
    with c.at(0, 0, 1.8):
        c.shape(DROP, "#7FC8FF")
    glint(c, 18, 14, 28)


def camellia(c):
    c.shape("M0 0Q20 96 88 78Q90 20 0 0Z", "#3FA35C")
    for radius, size, turn, colour in ((44, 36, 0, "#D6336C"), (22, 24, 36, "#FF7AA0")):
        for angle in range(turn, 360, 72):
            c.ball(*polar(0, -4, radius, angle), size, colour)
    c.ball(0, -4, 15, GOLD)


def branch(c):
    c.rod("M-70 80Q-10 30 40 -56", WOOD, 10)
    for x, y, turn in ((-34, 46, -30), (-20, 32, 90), (4, 0, -36), (16, -18, 84), (36, -48, 30)):
        with c.at(x, y, 1, turn):
            c.shape("M0 0Q-30 -30 0 -58Q30 -30 0 0Z", "#7CE0A0")


def prism(c):
    for i, colour in enumerate((RED, GOLD, "#7CE0A0", CYAN, "#B48CF2")):
        c.path(polygon(((0, 0), (96, -50 + i * 18), (96, -32 + i * 18))), colour)
    c.shape("M-14 -80L56 56-4 80-86 50Z", "#DFF0FF")
    c.line("M-14 -76L-4 78", INK, 3)
    glint(c, -14, -72, 24)


def medal(c, colour, symbol, feathers):
    for _ in c.both_sides():
        for i in range(feathers):
            with c.at(30, 30, 1, 112 - i * 24):
                c.shape(f"M-14 0Q-20 -50 0 {-66 - i * 9}Q20 -50 14 0Z", light(colour, 0.3))
    c.shape(star(0, 0, 70, 70, 3), colour)
    c.path(star(0, 0, 52, 52, 3), shade(colour, 0.55))
    glyph(c, symbol, light(colour, 0.6), scale=0.72)
