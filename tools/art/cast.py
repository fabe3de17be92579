"""Who looks like what (see docs/sample-game.md), and their portraits and full-body art."""

from dataclasses import replace

from canvas import light, mix, shade, sparkle
from figure import Look, figure
from toon import STEEL, Toon

SKINS = {"fair": "#FFE6D6", "warm": "#F8CFAC", "tan": "#DDA478", "deep": "#B27850", "pale": "#F6EAF0"}

# id, hair, outfit, accent, eyes, skin, lashes, hair style, fringe, costume, weapon, gaze, mouth, pose, then what they wear.
CADETS = """
ashford    D9483B 2B3558 F2C25B F2A83B fair n spiky     wild   coat   sword      keen   grin  hip   cape
max        E8B84A 3E7CC9 F2F4FA 3E9CF0 warm n crop      short  armour shield     wide   grin  wave  plaster
anne       B9784A F4F0E2 5FCF9A 3FBF86 fair y braid     soft   dress  staff      gentle smile heart flower
lily       FF8FB8 5A3A7E FFD65A B060F0 fair y twintails soft   dress  cannon     wide   open  wave  ribbons wink
vicky      F08A32 3F7D4A F4E3B8 58B84A warm y ponytail  swept  jacket bow        wide   smile hip   ribbons cowlick
naru       39407A 1F2233 5BD6F2 5BD6F2 fair n plain     wild   jacket daggers    calm   flat  open  hood scarf
jeff       6B4A2F C9772E 8E99A8 B8782E tan  n mohawk    short  armour hammer     keen   grin  hip   beard scar
lan        25232E D63A45 F2C25B E8803A warm y buns      blunt  kimono gauntlets  keen   open  wave
chris      8BCB4F EDEFF5 F2803A F2803A deep n curly     short  coat   pistol     wide   smirk wave  goggles
conrad     4A4552 7A5A3C B48CF2 B48CF2 tan  n swept     wild   coat   pistol     calm   smirk hip   brim_hat scarf
locke      C9CED8 7E1F2E 3A3F4E D8404E warm n swept     swept  armour shield     keen   flat  hip   patch cape
nora       8E4FD0 34303F F2606B F2606B tan  y bob       swept  jacket axe        keen   open  hip   pin plaster
oswald     2F62C4 E6DFC8 FFE55A 58A8E8 fair n swept     swept  robe   tome       calm   smile heart glasses cowlick
roy        2E9E8F D8D2C0 B8862F E0A83A deep n spiky     short  armour spear      keen   smile open  headband
sara       F2D36B E2622F 3B4A5E 3EB0D8 fair y bob       wild   jacket rifle      wide   grin  hip   cap wink
wakaba     3FA35C F1EBDA 28503A D8A83A fair y ponytail  blunt  kimono sabre      calm   flat  open  ribbons
dantalia   F0EEF7 221A33 C13BE0 D83BE0 pale y long      blunt  dress  scythe     calm   smirk heart flower batwings
lucille    FFE39A FAFAFF 6FB8FF 4FA0FF fair y long      parted robe   tome       gentle smile heart halo wings
marin      8FE3F5 24508F FFFFFF 2F78E8 fair y bob       soft   dress  staff      gentle open  wave  pin cowlick cape
momiji     E4572E FFF3E4 8A1C2B F2B83B fair y bob       soft   kimono sabre      keen   cat   wave  ears tail marks
rosetta    E0426F C8D0E0 F2C25B 3FC8A8 warm y braid     parted armour spear      keen   smile hip   tiara wingclips cape
ruvozoda   5B2A86 15151F FF5A4E FF5A4E pale y long      wild   coat   greatsword keen   open  hip   horns batwings
shiyan     1E2A3A 2FA88C F5E04A F5D04A fair y braid     blunt  robe   staff      calm   cat   open  witch_hat
vistamaria B9A8F0 232A55 F2C25B F2B84B fair y twintails parted coat   rifle      calm   smile hip   tiara cape
zenith     3A2FA8 0F1230 58F0D8 58F0D8 tan  y buns      parted robe   tome       wide   flat  open  pin cape
"""
UNMASKED_FOES = """
lady_hina_1  23202E F4C6D8 D6336C D6336C pale y long  blunt kimono sabre  calm smile heart flower
shiyan_enemy D8DCE6 3B1F4E F2606B F2404B pale y braid blunt robe   staff  keen smirk open  witch_hat marks
lady_hina_2  F7EEF2 A3123E FF9EC4 FF2E5E pale y long  parted kimono scythe keen open  open  horns marks batwings
"""
# id, hair, outfit, accent, hair style, fringe, costume, weapon, then what they wear.
VESPERS = """
vesper_imp     6A4FB0 2A2145 FFD65A plain  short  jacket claws      horns batwings
vesper_stalker 4E7A45 1E2E22 C8FF5A swept  wild   jacket daggers    ears tail
vesper_archer  9A3446 2E1820 FF9A5A plain  short  coat   bow        hood
vesper_wisp    4FC4E8 1A2C4E E6FBFF spiky  short  robe   tome
vesper_shaman  C9B98A 3E3524 7CF2B0 bob    parted robe   staff      witch_hat
vesper_brute   C8622E 3A2620 FFC23A mohawk short  armour hammer
vesper_knight  7C86A8 20243A B45BFF plain  short  armour spear      helm cape
magus          1C6E7A 0D1B2A F2C25B long   parted robe   spear      hood halo cape
regius_umbra   2A2140 0B0A14 9D5BFF spiky  short  armour greatsword crown cape batwings
"""


def lifted(digits):
    """Near-black is raised a little, so that it shows against the ink and the night."""
    colour = f"#{digits}"
    return mix(colour, "#6A6AA8", 0.26) if sum(bytes.fromhex(digits)) < 150 else colour


def rows(table):
    return (line.split() for line in table.strip().splitlines())


def people(table):
    return {name: Look(*map(lifted, (hair, outfit, accent, eyes)), *rest[:7], tuple(rest[7:]), SKINS[skin], lashes == "y")
            for name, hair, outfit, accent, eyes, skin, lashes, *rest in rows(table)}


def vespers():
    return {name: Look(*map(lifted, (hair, outfit, accent, accent)), *rest[:4], wear=tuple(rest[4:]),
                       skin=shade(lifted(outfit), 0.3), masked=True)
            for name, hair, outfit, accent, *rest in rows(VESPERS)}


LOOKS = people(CADETS) | people(UNMASKED_FOES) | vespers()


def portrait(look):
    c = Toon(384, 384, (-236, -248, 472, 472), seed=look.hair)
    figure(c, replace(look, pose="open"), armed=False)
    return c


def full_body(look):
    c = Toon(1080, 1080, (-540, -360, 1080, 1080), seed=look.hair)
    c.glow(0, 180, 520, light(look.accent, 0.2), 0.3)
    c.glow(0, 660, 260, "#05081A", 0.9, 0.16)
    aura = light(look.eyes, 0.3)
    trail = c.linear((aura, 0), (aura, 0.75), ("#FFFFFF", 0.9), to=(1, 0))
    with c.at(0, 430, 1, -14):
        c.path("M-400 0A400 110 0 0 1 400 0A400 92 0 0 0-400 0Z", trail, fill_opacity=0.6)
    figure(c, look)
    with c.at(0, 430, 1, -14):
        c.path("M400 0A400 120 0 0 1-400 0A400 104 0 0 0 400 0Z", trail)
    c.path("".join(sparkle(side * c.random.randint(300, 440), c.random.randint(-220, 560), c.random.randint(10, 26))
                   for side in (-1, 1) * 4), light(aura, 0.5))
    return c


def sentry():
    c = Toon(384, 384, (-236, -236, 472, 472))
    c.rod("M-130 190L-30 60H30L130 190M0 60V200", "#3B4A5E", 26)
    c.rod("M60 -56H190M60 -4H190M-70 -110L-100 -190", STEEL, 22)
    c.shape("M-150 -70L-100 -120H70L110 -80V30L70 70H-110L-150 30Z", "#E2622F")
    c.ball(-24, -24, 58, "#3B4A5E")
    c.ball(-24, -24, 32, "#F2D36B")
    return c


def build():
    for name, look in LOOKS.items():
        portrait(look).save(f"content/cast/Portrait_Atlas.atlas/{name}")
        full_body(look).save(f"content/cast/FullBody_Atlas.atlas/{name}")
    sentry().save("content/cast/Portrait_Atlas.atlas/sara_turret")
