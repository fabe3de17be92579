"""Weapons, drawn upright with the grip at the origin."""

from canvas import GOLD, WHITE, light, shade, sparkle, star
from toon import STEEL, WOOD

IRON = "#66709E"


def blade(c, length, half, accent):
    c.rod("M0 -30V56", IRON, 16)
    c.shape(f"M{-half} -40V{half * 2 - length}L0 {-length} {half} {half * 2 - length}V-40Z", STEEL)
    c.line(f"M0 -60V{half * 3 - length}", accent, half * 0.4)
    c.shape(f"M{-half - 36} -62L0 -48 {half + 36} -62 {half + 20} -28H{-half - 20}Z", GOLD)
    c.ball(0, -42, 13, accent)
    c.ball(0, 62, 12, GOLD)


def sword(c, accent):
    blade(c, 430, 24, accent)


def greatsword(c, accent):
    c.glow(0, -300, 130, accent, 0.6, 2.3)
    blade(c, 560, 52, accent)


def daggers(c, accent):
    blade(c, 220, 17, accent)


def sabre(c, accent):
    c.rod("M0 -30V80", accent, 18)
    c.shape("M-13 -36Q-16 -290 40 -480Q44 -440 34 -400Q10 -230 14 -36Z", WHITE)
    c.rod("M-30 -36H30", GOLD, 10)
    c.rod("M0 84Q-30 120-8 160", accent, 7)


def shield(c, accent):
    c.shape("M0 -170L122 -126Q132 90 0 180Q-132 90-122 -126Z", STEEL)
    c.shape("M0 -140L96 -106Q100 72 0 146Q-100 72-96 -106Z", accent)
    c.shape(star(0, -10, 84, 24, 4), GOLD)


def staff(c, accent):
    c.rod("M0 290V-300", WOOD, 15)
    c.glow(0, -390, 170, accent, 0.8)
    c.shape("M-34 -466A84 84 0 1 0 70 -436A66 66 0 1 1-34 -466Z", GOLD)
    c.ball(2, -396, 36, accent)
    c.rod("M-16 -290H16M0 -280Q50 -250 34 -190", accent, 10)


def spear(c, accent):
    c.rod("M0 290V-360", IRON, 14)
    c.shape("M4 -340Q80 -350 130 -280L84 -278 104 -226Q50 -280 4 -270Z", accent)
    c.shape("M0 -570L38 -420 16 -380 56 -386 0 -340-56 -386-16 -380-38 -420Z", STEEL)
    c.ball(0, -366, 14, accent)


def scythe(c, accent):
    c.rod("M0 290V-500", IRON, 15)
    c.glow(100, -420, 160, accent, 0.5)
    c.shape("M-46 -470L0 -510Q210 -520 230 -230Q150 -420 0 -420Z", STEEL)
    c.line("M30 -440Q140 -430 204 -310", accent, 11)
    c.ball(0, -464, 23, accent)


def axe(c, accent):
    c.rod("M0 190V-400", IRON, 17)
    for side in c.both_sides():
        with c.at(0, -320, 1 if side > 0 else 0.6):
            c.shape("M8 -34Q70 -40 96 -110Q190 0 96 110Q70 40 8 34Z", STEEL)
            c.line("M102 -70Q148 0 102 70", accent, 11)
    c.ball(0, -320, 24, accent)


def hammer(c, accent):
    c.rod("M0 170V-280", WOOD, 19)
    c.shape("M-96 -380H96L112 -360V-270L96 -250H-96L-112 -270V-360Z", STEEL)
    c.shape("M-48 -390H48V-240H-48Z", accent)
    c.shape(sparkle(0, -315, 40), GOLD)


def bow(c, accent):
    c.line("M-56 -250V250", WHITE, 4)
    c.rod("M-40 -290Q-70 -250-36 -200Q50 -100 0 0Q50 100-36 200Q-70 250-40 290", WOOD, 17)
    c.shape("M-20 -180Q50 -210 66 -130Q20 -130-20 -180ZM-20 180Q50 210 66 130Q20 130-20 180Z", accent)


def pistol(c, accent):
    c.shape("M-40 -20L50 -4 46 34-44 18Z", WOOD)
    c.shape("M-56 20V-200H-20V-90H-6V0Z", STEEL)
    c.shape("M-62 -84H0V-30H-62Z", accent)
    c.path(sparkle(-38, -246, 34), light(accent))


def rifle(c, accent):
    c.rod("M-6 -200V-440", STEEL, 14)
    c.shape("M-24 -270H16V-10L50 150-14 160-24 20Z", IRON)
    c.rod("M-46 -60V-170", accent, 20)
    c.rod("M-6 -430V-460M-4 -240V-110", accent, 20)


def cannon(c, accent):
    c.shape("M-40 70Q16 120 72 70L84 -250H-52Z", IRON)
    c.shape("M-56 -220L-76 -290H108L88 -220ZM-48 10H80V44H-48Z", accent)
    c.glow(16, -310, 110, accent, 0.8)
    c.shape(star(16, -110, 44, 20), accent)


def tome(c, accent):
    c.glow(20, -140, 190, accent, 0.7)
    with c.at(20, -60):
        for _ in c.both_sides():
            c.flat("M0 34L112 14 100 -60 0 -40Z", shade(accent, 0.5))
            c.flat("M0 22Q44 -8 98 0L84 -84Q36 -90 0 -56Z", "#FFF6DC")
            c.line("M20 -50Q42 -66 68 -64M20 -30Q46 -46 72 -44M20 -10Q48 -26 74 -22", "#C9A878", 4)
    c.circle(20, -240, 62, "none", stroke=light(accent), stroke_width=4)
    c.line(star(20, -240, 60, 30, 8), light(accent), 3)
    c.path(sparkle(20, -240, 36), WHITE)


def gauntlets(c, accent):
    c.glow(0, -20, 130, accent, 0.6)
    c.shape("M-44 60L-56 -40Q-50 -78 0 -78T56 -40L44 60Z", accent)
    c.line("M-26 -70V-30M0 -74V-30M26 -70V-30", shade(accent, 0.7), 5)
    c.shape("M-52 20H52V62H-52Z", STEEL)


def claws(c, accent):
    for x in (-24, 0, 24):
        c.shape(f"M{x - 10} 0Q{x * 2 - 20} -90 {x * 2 + 20} -150Q{x * 2 + 4} -70 {x + 12} 0Z", accent)


WEAPONS = {draw.__name__: draw for draw in (sword, greatsword, daggers, sabre, shield, staff, spear, scythe, axe, hammer, bow,
                                            pistol, rifle, cannon, tome, gauntlets, claws)}
PAIRED = ("daggers", "gauntlets", "claws")
HIDES_HAND = ("shield", "gauntlets")
LEAN = {"shield": 6, "tome": 0, "bow": 10, "staff": 12, "spear": 12, "scythe": 8}
