"""Full-screen grounds, the cards cut from them, and the logo."""

from canvas import CYAN, GOLD, NAVY, RED, Canvas, light, mix, polar, shade, sparkle, star
import scenery as s
from toon import Toon


def title(c):
    s.sky(c, s.NIGHT, 960)
    s.moon(c, 1370, 370, 240)
    s.sigil(c, 1370, 370, 320)
    c.path("M1120 40L900 142 898 138Z" + sparkle(899, 140, 14), c.linear(("#FFFFFF", 0), "#FFFFFF"))
    s.mountains(c, 930, 240, "#4A449A", "#C88BBC")
    s.cloud_bank(c, 930, "#FFD5C8", 0.8)
    for x, y, width in ((790, 720, 150), (1850, 470, 130), (330, 760, 90)):
        s.island(c, x, y, width, "#4C4394", "#5668B8")
        s.tower(c, x, y, width // 5, width // 2, "#403C8C", 6)
    s.island(c, 1340, 760, 900, "#302A70", "#2C4C8C")
    s.academy(c, 1340, 756, 0.84, "#252764")
    for x, scale in ((925, 0.17), (1060, 0.13), (1210, 0.15), (1470, 0.15), (1640, 0.13), (1760, 0.18)):
        s.tree(c, x, 766, scale, "#E58AC0")
    for x in (1120, 1560):
        c.glow(x, 860, 60, CYAN, 0.4, 2.4)
        c.path(f"M{x - 8} 762h16q14 20 18 290h-52q4 -270 18 -290Z", c.linear(("#CFF4FF", 0.9), (CYAN, 0)))
        c.line(f"M{x - 8} 800v130M{x + 7} 830v140", "#FFFFFF", 2, stroke_opacity=0.5, stroke_dasharray="30 16")
    s.cloud_bank(c, 1060, "#B79BE0", 0.85, 860)
    s.cloud_bank(c, 1150, "#4B45A0", 1, 900)
    c.path("M0 1080V880Q300 860 600 930T980 1080Z", c.linear("#232458", "#0E1230"))
    s.pines(c, 910, 330, "#0E1230", (0, 220))
    s.motes(c, s.LAMP, 24, 560)


def lobby(c):
    s.sky(c, s.NIGHT[:4], 760)
    s.moon(c, 1230, 250, 130)
    s.sigil(c, 1230, 250, 185, opacity=0.35)
    s.mountains(c, 720, 250, "#34388A", "#8D6CB8")
    s.academy(c, 1380, 740, 0.86, "#2A2C6E")
    for x, width, height in ((330, 60, 260), (430, 44, 150), (560, 36, 110)):
        s.tower(c, x, 740, width, height, "#34357E", 9)
    s.mist(c, 740, 90, "#B58CD0")
    s.tree(c, 60, 820, 1.35, "#E58AC0")
    s.floor(c, 820, "#3A3C80", "#121736", "#B8C4FF")
    s.balustrade(c, 706, "#3C4284")
    for x in (200, 1718):
        s.lantern(c, x, 540, 1, 124)
        c.glow(x, 880, 300, "#FFB860", 0.3, 0.25)
    s.floor_sigil(c, 900, 960, 520, GOLD)
    s.motes(c, "#FFB0DC", 22, 200)


def hall(c):
    s.sky(c, s.MIDNIGHT, 700)
    s.moon(c, 1010, 300, 70)
    s.mountains(c, 650, 170, "#1E3672", "#4682B8")
    s.window_wall(c, (400, 960, 1520), 640, 300, 560, "#232C5E", 740)
    s.floor(c, 740, "#2C3872", NAVY, CYAN)
    for x in (120, 680, 1240, 1800):
        s.column(c, x, -10, 770, 110, "#323C78")
        s.banner(c, x, 110, 0.85, "#2F55C8")
        s.lantern(c, x, 530, 0.6, 60)
    for x in (400, 960, 1520):
        s.light_shaft(c, x, 300, 280, (x - 960) // 3, "#9FD8FF", 0.16)
    s.floor_sigil(c, 960, 910, 660, CYAN)
    s.motes(c, CYAN, 16)


def starmap(c):
    s.sky(c, ("#080C24", "#141C52", "#2A2270", "#0E1428"), 1440)
    c.glow(1450, 760, 700, "#A04CD0", 0.35, 0.55)
    c.glow(500, 420, 640, "#2C8CD8", 0.35, 0.6)
    for radius in (250, 470, 820):
        s.sigil(c, 960, 540, radius, GOLD, 0.2)
    c.line("".join("M960 540L%.0f %.0f" % polar(960, 540, 1200, a) for a in range(0, 360, 30)), CYAN, 1, stroke_opacity=0.12)
    for x, y in ((170, 220), (560, 820), (1250, 190), (1560, 620), (140, 760), (1130, 900)):
        points = [(x + i * 62 + c.random.randint(-20, 20), y + c.random.randint(-80, 80)) for i in range(5)]
        c.line("M" + " ".join(f"{a} {b}" for a, b in points), CYAN, 2, stroke_opacity=0.45)
        c.path("".join(sparkle(a, b, 14) for a, b in points), "#DFF6FF")
    for radius, angle, size, colour in ((470, 62, 30, "#F09A6A"), (820, 283, 46, "#6FA8F0"), (250, 215, 16, "#9BEFD0")):
        c.circle(*polar(960, 540, radius, angle), size, c.radial(light(colour), colour, shade(colour, 0.8), cx=0.3, cy=0.3, r=0.8))
    c.glow(960, 540, 220, GOLD, 0.3)
    c.path(star(960, 540, 130, 26, 4) + star(960, 540, 80, 26, 4, 45), GOLD, fill_opacity=0.25)


def expedition(c):
    s.sky(c, ("#0C1638", "#1F3F80", "#4F8FB8", "#FFE0B0"), 640)
    s.moon(c, 620, 400, 80, "#FFE0B0")
    s.cloud_bank(c, 400, "#CFE2FF", 0.25)
    s.mountains(c, 620, 340, "#34548F", "#8FB4CC")
    s.tower(c, 1180, 650, 50, 190, "#34508A", 8)
    s.hill(c, 640, 60, "#3A7290", "#1F4468")
    s.pines(c, 690, 110, "#27547A")
    s.hill(c, 730, 70, "#2A6678", "#10283F")
    c.path("M1150 720C860 770 1300 820 960 900S560 1010 520 1080H1020C1000 990 1380 930 1290 840S1020 770 1180 720Z",
           c.linear(("#FFE0B0", 0.7), ("#6F8FB0", 0.35)))
    s.pines(c, 1040, 520, "#0C1C34", (0, 380))
    s.pines(c, 1060, 460, "#0C1C34", (1600, 2000))
    s.lantern(c, 1400, 800, 0.6, 130)
    s.motes(c, "#C8FFB0", 20, 640)


def library(c):
    s.sky(c, s.NIGHT[:4])
    s.moon(c, 1020, 330, 90)
    s.window_wall(c, (960,), 720, 440, 660, "#33264E")
    s.floor(c, 800, "#4A3050", "#150F26", GOLD)
    for x in (0, 340, 1260, 1600):
        s.bookcase(c, x, 16, 320, 800)
    s.light_shaft(c, 960, 300, 420, 0, "#BFC8FF")
    s.floor_sigil(c, 960, 930, 480, GOLD)
    for x, y in ((330, 300), (670, 200), (1250, 200), (1590, 300)):
        s.lantern(c, x, y, 0.9)
    for x, y, scale, turn in ((960, 690, 1.5, 0), (700, 520, 0.5, -20), (1240, 560, 0.6, 16)):
        c.glow(x, y - 20, 190 * scale, s.LAMP, 0.7)
        with c.at(x, y, scale, turn):
            for _ in c.both_sides():
                c.path("M0 36L112 22 98 -36 0 -20Z", "#7C3448")
                c.path("M0 26Q44 0 102 12L86 -50Q36 -62 0 -30Z", c.linear("#D9BC8C", "#FFF8E0", to=(1, 0)))
                c.line("M18 -26Q44 -44 74 -38M18 -10Q46 -28 78 -22M18 4Q48 -12 82 -6", "#A88458", 3)
    s.motes(c, s.LAMP, 26, 200)


def result(c):
    s.sky(c, s.DAWN, 860)
    c.path(star(960, 760, 1500, 150, 16), c.radial(("#FFF4CF", 0.45), ("#FFF4CF", 0)))
    s.moon(c, 960, 740, 150, "#FFE0A0")
    s.sigil(c, 960, 740, 430, "#FFF4CF", 0.4)
    s.mountains(c, 850, 190, "#7A55A8", "#F0A0A8")
    s.cloud_bank(c, 880, "#FFE8D8")
    s.floor(c, 860, "#5A4488", "#171838", GOLD)
    for x, top in ((110, 200), (360, 420), (1560, 420), (1810, 200)):
        s.column(c, x, top, 890, 84, "#5A4C96")
        s.banner(c, x, top + 40, 0.6, "#B8344C")
    s.floor_sigil(c, 960, 970, 560, GOLD)
    s.motes(c, s.LAMP, 30, 100)


def courtyard(c):
    s.sky(c, s.DAWN, 760)
    s.cloud_bank(c, 380, "#FFD5D8", 0.4)
    s.academy(c, 960, 760, 1.1, "#464088")
    s.hill(c, 760, 10, "#35587C", "#141F3C")
    for colour, y, size in (("#22405C", 770, 62), ("#F59AC4", 756, 8)):
        c.line(s.dots((x, y + c.random.randint(-12, 12)) for x in range(0, 1920, 30) if abs(x - 960) > 120), colour, size)
    c.line(s.dots(s.scatter(c, 160, 810, 1080)), "#F59AC4", 6, stroke_opacity=0.45)
    c.path("M920 756H1000L1400 1080H520Z", c.linear("#E8B0A8", "#4A4078"))
    for x, scale in ((200, 1.2), (1730, 1.3)):
        s.tree(c, x, 920, scale, "#F59AC4")
    for x, y, scale in ((780, 710, 0.4), (1140, 710, 0.4), (560, 740, 0.75), (1360, 740, 0.75)):
        s.lantern(c, x, y, scale, 280 * scale)
    s.motes(c, "#FFB0DC")


def classroom(c):
    s.sky(c, s.DAWN, 640)
    s.mountains(c, 620, 150, "#7A55A8", "#F0A0A8")
    s.window_wall(c, (200, 1720), 620, 270, 520, "#4A3C6C", 740)
    s.floor(c, 740, "#6A4858", "#20162E", "#FFD5A0")
    c.rect(510, 200, 900, 400, c.linear("#1C4448", "#12303A"), stroke="#8A5C48", stroke_width=22, rx=6)
    s.sigil(c, 740, 400, 150, "#DFF6FF")
    c.line(star(740, 400, 125, 48) + "M980 290h330M980 345h250M980 400h350M980 455h200M980 510h290", "#DFF6FF", 4,
           stroke_opacity=0.5, stroke_dasharray="60 12 24 12")
    for y, scale, step in ((760, 0.7, 380), (900, 1.15, 640)):
        for i in range(-2, 3):
            with c.at(960 + i * step, y, scale):
                c.path("M-190 50H190V220H160V130H-160V220H-190Z", "#35202E")
                c.path("M-170 0H170L215 52H-215Z", c.linear("#B8805C", "#7A4C44"))
                c.path("M-90 14h90l8 22h-110Z", "#F2E4C8")
    for x, lean in ((200, 420), (1720, -420)):
        s.light_shaft(c, x, 240, 260, lean, "#FFD5A0", 0.25)
    for x in (620, 1300):
        s.lantern(c, x, 110, 0.7)


def forest(c):
    s.sky(c, s.VERDANT, 780)
    s.moon(c, 960, 300, 110, "#BFFFE8")
    for base, height, colour in ((720, 300, "#3A948F"), (800, 380, "#1F6874")):
        s.pines(c, base, height, colour)
        c.rect(0, base - height * 0.2, 1920, 300, colour)
        s.mist(c, base, 110, "#9BEFD0", 0.45)
    s.hill(c, 820, 40, "#17505C", "#071826")
    c.glow(960, 930, 560, "#7FF0E0", 0.5, 0.16)
    for x in (700, 1000, 1250):
        s.light_shaft(c, x, 0, 90, -240, "#BFFFE8", 0.16)
    for x, scale in ((130, 1.9), (1800, 2)):
        s.tree(c, x, 1040, scale, "#1F7F78", "#081624")
    for x, y, scale in ((470, 920, 0.6), (1440, 950, 0.8)):
        s.crystals(c, x, y, scale, CYAN)
    s.motes(c, "#C8FFB0", 36)


def harvest(c):
    forest(c)
    s.sigil(c, 960, 600, 290, "#BFFFE8")
    s.crystals(c, 960, 900, 2.1, "#6FF0C8")


def ruins(c, colours=s.VIOLET, disc=None):
    s.sky(c, colours)
    c.glow(960, 380, 520, colours[3], 0.9)
    c.circle(960, 380, 170, disc or colours[0], stroke=light(colours[3], 0.6), stroke_width=9)
    s.sigil(c, 960, 380, 260, colours[3])
    s.mountains(c, 790, 230, colours[1], colours[2])
    stone = mix(colours[1], "#6A6A9A", 0.4)
    for x, y, width in ((560, 330, 130), (1400, 250, 170), (1260, 540, 70)):
        s.island(c, x, y, width, stone, colours[2])
    s.floor(c, 790, stone, colours[0], colours[3])
    for x, top, bottom, width in ((680, 600, 810, 56), (1250, 660, 810, 56), (430, 470, 860, 90), (1510, 400, 860, 90),
                                  (130, 180, 970, 150), (1800, 330, 970, 150)):
        s.column(c, x, top, bottom, width, stone, broken=True)
    s.mist(c, 810, 80, colours[3], 0.3)
    s.floor_sigil(c, 960, 930, 480, colours[3])
    for x in (300, 1630):
        s.crystals(c, x, 1000, 0.7, colours[3])
    s.motes(c, colours[3])


def rift(c):
    ruins(c, s.EMBER, c.radial("#FFF4CF", "#FF9E5E"))
    with c.at(960, 800):
        for _ in c.both_sides():
            c.path("M-1 0V-330L60 -350Q170 -420 130 -590Q270 -420 140 -270L150 -220 260 -290 240 -200 380 -210 310 -120 400 0Z",
                   c.linear("#1A0A22", "#1A0A22", ("#1A0A22", 0.5)))
            c.glow(62, -235, 90, "#FF7A3C", 0.9)
            c.path("M22 -212L108 -268Q96 -206 22 -212Z", "#FFE9A0")
            c.path("M0 -110L20 -140 36 -116 54 -150 84 -160Q60 -70 0 -66Z", "#FF7A3C")


def city(c):
    s.sky(c, s.MIDNIGHT)
    s.moon(c, 700, 260, 100)
    s.tower(c, 1080, 760, 100, 400, "#2A3C7C")
    c.circle(1080, 420, 38, s.LAMP, stroke=NAVY, stroke_width=5)
    c.line("M1080 394v26l18 10", NAVY, 5)
    for base, width, tall, colour in ((760, 110, 240, "#2E4C8C"), (820, 190, 300, "#1A2658")):
        for x in range(40, 2000, width + 6):
            height = tall * c.random.uniform(0.55, 1) * (0.6 + abs(x - 960) / 1000)
            c.rect(x - width / 2, base - height, width, height, mix(colour, NAVY, c.random.uniform(0, 0.3)))
            c.path(f"M{x - width * 0.56:.0f} {base - height + 1:.0f}l{width * 0.56:.0f} {-width * 0.5:.0f} "
                   f"{width * 0.56:.0f} {width * 0.5:.0f}Z", mix(colour, "#7C3468", 0.4))
            s.lit_windows(c, x, base - height, base, width, width / 9)
        s.mist(c, base, 70, "#5FA8CF", 0.3)
    s.floor(c, 820, "#2C3C74", NAVY, CYAN)
    for x in (330, 760, 1160, 1590):
        s.lantern(c, x, 670, 0.7, 200)
        c.glow(x, 940, 60, s.LAMP, 0.35, 2)


def spire(c):
    s.sky(c, s.VIOLET, 1000)
    s.moon(c, 960, 330, 200, "#E8CFFF")
    s.cloud_bank(c, 860, "#E5A8E8", 0.6)
    for x, width, height in ((770, 80, 380), (1150, 80, 440), (860, 90, 560), (1060, 90, 600), (960, 140, 730)):
        s.tower(c, x, 1080, width, height, "#2E2468", 13)
    for y, radius in ((470, 230), (680, 340)):
        s.floor_sigil(c, 960, y, radius, CYAN)
    s.cloud_bank(c, 1120, "#8C5CC8", 0.9, 800)


def crossed_swords(c, x, y, scale, colours):
    c.glow(x, y, 330 * scale, s.LAMP, 0.6)
    for turn, colour in zip((-38, 38), colours):
        with c.at(x, y, scale, turn):
            c.path("M-24 130V-220L0 -280 24 -220V130Z", c.linear("#FFFFFF", light(colour), shade(colour), to=(1, 0)),
                   stroke=NAVY, stroke_width=6)
            c.line("M0 140V226", NAVY, 24)
            c.path("M-76 112L0 126 76 112 60 148H-60Z" + star(0, 236, 24, 17, 4), GOLD, stroke=NAVY, stroke_width=6)


def arena(c):
    s.sky(c, s.EMBER)
    for top, colour, width in ((380, "#5A2A52", 70), (570, "#42204A", 100)):
        openings = "".join(s.arch(x, top + 180, width, 140) for x in range(0, 2000, int(width * 1.6)))
        c.path(f"M0 {top}H1920V800H0Z{openings}", colour, fill_rule="evenodd")
        c.rect(0, top, 1920, 14, light(colour, 0.25))
    s.floor(c, 790, "#8A4850", "#20122C", GOLD)
    for x, colour in ((250, "#2F55C8"), (620, "#2F55C8"), (1300, "#B8344C"), (1670, "#B8344C")):
        s.banner(c, x, 390, 0.9, colour)
    s.floor_sigil(c, 960, 930, 600, GOLD)
    crossed_swords(c, 960, 500, 1.05, (CYAN, RED))
    s.motes(c, "#FF9E5E")


def drill(c):
    s.sky(c, s.MIDNIGHT)
    s.academy(c, 960, 760, 0.9, "#2A4684")
    s.mist(c, 760, 140, "#5FA8CF")
    s.floor(c, 760, "#2C5484", NAVY, CYAN)
    for x, y, scale in ((560, 700, 0.5), (1360, 700, 0.5), (960, 600, 1.15)):
        with c.at(x, y, scale):
            c.line("M-100 300L0 0 100 300", "#6A4440", 24)
            for radius, colour in ((160, "#8A5C48"), (146, "#F2E8D8"), (112, RED), (76, "#F2E8D8"), (40, GOLD)):
                c.circle(0, 0, radius, c.linear(colour, shade(colour, 0.3)))
            c.line("M4 -4L170 -130", NAVY, 9)
            c.path("M140 -108l14 -48 44 -30-8 42 42 4-46 34Z", CYAN)


def gauntlet(c):
    ruins(c, s.VERDANT, "#BFFFE8")
    crossed_swords(c, 960, 520, 1, ("#9BEFD0", "#9BEFD0"))
    c.path("M960 400L1070 436Q1076 600 960 668Q844 600 850 436Z", c.linear("#2F8F98", "#12304F"), stroke=GOLD, stroke_width=12)
    c.path(star(960, 524, 76, 22, 4), GOLD)


def festival(c):
    city(c)
    for x, y, radius, colour in ((900, 230, 170, "#FF8AC0"), (1240, 300, 120, GOLD), (430, 200, 130, CYAN), (1560, 170, 140, "#9BEFD0")):
        c.glow(x, y, radius * 1.5, colour, 0.5)
        c.path(star(x, y, radius, radius * 0.12, 18), c.radial(("#FFFFFF", 0.4), colour))
        c.line(s.dots(polar(x, y, radius * 1.1, a) for a in range(10, 370, 20)), light(colour), 8)
    c.line("M0 420Q960 720 1920 420", NAVY, 4)
    for i in range(1, 16):
        x, y, colour = i * 120, 446 + 600 * (i / 16) * (1 - i / 16), (RED, GOLD, "#FF8AC0")[i % 3]
        c.glow(x, y, 90, colour)
        c.ellipse(x, y, 24, 29, c.radial("#FFF4CF", colour))


SCENES = {scene.__name__: scene for scene in (title, lobby, hall, starmap, expedition, library, result, courtyard, classroom,
                                              forest, harvest, ruins, rift, city, spire, arena, drill, gauntlet, festival)}
MODES = {"story": "library", "side_story": "courtyard", "expedition": "expedition", "drill": "drill", "gauntlet": "gauntlet",
         "harvest": "harvest", "tower": "spire", "arena": "arena", "blitz": "rift", "event": "festival"}
LOADING_SLIDES = ("courtyard", "forest", "spire")


def picture(scene, width=1920, height=1080):
    """A scene, cropped about its middle to fill the given size."""
    scale = min(1920 / width, 1080 / height)
    c = Toon(width, height, (960 - width * scale / 2, 540 - height * scale / 2, width * scale, height * scale))
    SCENES[scene](c)
    s.vignette(c)
    return c


# The logo's letters as strokes, 130 high, each with its advance.
LETTERS = {
    "P": ("M0 130V0H36C88 0 88 74 36 74H2M-14 130H16M-14 0H0", 112),
    "E": ("M70 12V0H0V130H72V116M0 63H50M-14 0H0M-14 130H0", 114),
    "L": ("M0 0V130H68V116M-14 0H16M-14 130H0", 108),
    "I": ("M0 0V130M-15 0H15M-15 130H15", 58),
    "N": ("M0 130V0L88 130V0M-14 130H14M74 0H102M-14 0H0", 128),
    "O": ("M64 -2A66 67 0 1 0 64.1 -2Z", 170),
    "R": ("M0 130V0H36C86 0 86 70 36 70H2M34 70Q66 150 124 152M-14 130H16M-14 0H0", 110),
}


def logo():
    c = Canvas(1100, 440)
    c.glow(550, 220, 550, "#141A50", 0.7, 0.38)
    s.sigil(c, 550, 220, 190, GOLD, 0.55)
    for colour, width, drop in ((NAVY, 31, 5), ("#9A6424", 19, 3), (c.linear("#FFFFFF", "#FFE9A8", "#E8A23C", between=(0, 135)), 16, 0)):
        x = 112
        for letter in "PELLINOR":
            outline, advance = LETTERS[letter]
            with c.at(x, 150 + drop):
                c.line(outline, colour, width)
                if letter == "O" and not drop:
                    c.glow(64, 65, 70, CYAN, 0.9)
                    c.path(star(64, 65, 98, 13, 4), c.radial("#FFFFFF", CYAN))
            x += advance
    c.path("M110 332L510 328V336ZM990 332L590 328V336Z" + sparkle(550, 332, 26), GOLD)
    return c


def build():
    picture("title").save("packaged/title/ground_title")
    logo().save("packaged/title/logo")
    for index, scene in enumerate(LOADING_SLIDES, 1):
        picture(scene).save(f"packaged/title/loading_{index}")
    for scene in SCENES:
        if scene != "title":
            picture(scene).save(f"content/grounds/ground_{scene}")
        picture(scene).save(f"content/grounds/Ground_Atlas.atlas/{scene}")
    for mode, scene in MODES.items():
        picture(scene, 600, 720).save(f"content/grounds/mode_{mode}")
