"""The pieces that grounds are assembled from. All coordinates are those of a 1920 x 1080 picture."""

import math

from canvas import CYAN, GOLD, NAVY, light, mix, polar, polygon, shade, sparkle, star

LAMP = "#FFD98A"
NIGHT = ("#0A0F2A", "#1C2568", "#4B45A0", "#C87FB4", "#FFC9A0")
MIDNIGHT = ("#070C22", "#12204F", "#234A8C", "#5FA8CF")
DAWN = ("#1C2568", "#6A55B0", "#F08FA0", "#FFDFA0")
EMBER = ("#160A24", "#4A1440", "#B8344C", "#FF9E5E")
VERDANT = ("#06162A", "#0E3A52", "#1F7F80", "#9BEFD0")
VIOLET = ("#0C0826", "#2A1660", "#6C35A8", "#E58AE0")


def dots(points):
    """Many round dots as one stroked path, which is far cheaper than as many circles."""
    return "".join(f"M{x:.0f} {y:.0f}h.1" for x, y in points)


def scatter(c, count, top, bottom):
    return [(c.random.uniform(0, 1920), c.random.uniform(top, bottom)) for _ in range(count)]


def sky(c, colours, horizon=800):
    c.rect(0, 0, 1920, 1080, c.linear(*colours, between=(0, horizon)))
    c.glow(420, 240, 620, colours[2], 0.4, 0.45)
    c.glow(1400, 150, 560, CYAN, 0.13, 0.4)
    for count, size, opacity in ((150, 2, 0.5), (50, 3.5, 0.8)):
        c.line(dots(scatter(c, count, 0, horizon * 0.75)), "#FFFFFF", size, stroke_opacity=opacity)
    c.path("".join(sparkle(x, y, c.random.randint(7, 17)) for x, y in scatter(c, 12, 20, horizon * 0.55)), "#FFF6DC")


def sigil(c, x, y, radius, colour=GOLD, opacity=0.5):
    """The academy's astrolabe: graduated rings with four stars."""
    with c.group(stroke=colour, stroke_opacity=opacity):
        c.circle(x, y, radius, "none", stroke_width=radius / 130)
        c.circle(x, y, radius * 0.95, "none", stroke_width=radius / 32, stroke_linecap="butt",
                 stroke_dasharray=f"{radius / 130:.1f} {radius / 14:.1f}")
        c.circle(x, y, radius * 0.88, "none", stroke_width=radius / 220)
    c.path("".join(sparkle(*polar(x, y, radius, a), radius / 11) for a in range(0, 360, 90)), colour,
           fill_opacity=min(1, opacity * 1.7))


def moon(c, x, y, radius, colour="#CFE2FF"):
    c.glow(x, y, radius * 2.9, colour, 0.55)
    c.circle(x, y, radius, c.radial("#FFFFFF", light(colour, 0.5), colour, cx=0.38, cy=0.32, r=0.75))
    for dx, dy, size in ((0.35, -0.3, 0.17), (-0.3, 0.3, 0.22), (0.45, 0.35, 0.1), (-0.45, -0.3, 0.08), (0.1, 0.65, 0.09)):
        c.circle(x + dx * radius, y + dy * radius, size * radius, shade(colour, 0.3), fill_opacity=0.16)


def cloud(c, x, y, width, colour, opacity=0.7):
    outline, puffs = f"M{x - width / 2:.0f} {y:.0f}", 7
    for i in range(puffs):
        step = width / puffs * c.random.uniform(0.7, 1.3)
        rise = -width * 0.062 * math.cos((i + 0.5) / puffs * math.pi)
        outline += f"a{step * 0.62:.0f} {step * 0.5:.0f} 0 0 1 {step:.0f} {rise:.0f}"
    c.path(outline + "Z", c.linear((colour, opacity), (colour, opacity * 0.55), (colour, 0)))


def cloud_bank(c, y, colour, opacity=0.7, width=700):
    for x in range(0, 2200, int(width * 0.6)):
        cloud(c, x + c.random.randint(-80, 80), y + c.random.randint(-30, 40), width, colour, opacity)


def mist(c, y, height, colour, opacity=0.5):
    c.rect(0, y - height, 1920, height * 2, c.linear((colour, 0), (colour, opacity), (colour, 0)))


def mountains(c, base, height, colour, haze):
    for x in range(-60, 2100, 290):
        x, peak = x + c.random.randint(-80, 80), base - height * c.random.uniform(0.5, 1)
        tall = base - peak
        left = [(x - tall * 1.5, base), (x - tall * 0.55, peak + tall * 0.42), (x - tall * 0.35, peak + tall * 0.36), (x, peak)]
        c.path(polygon(left + [(x + tall * 0.6, peak + tall * 0.55), (x + tall * 1.5, base)]), c.linear(colour, haze))
        c.path(polygon(left + [(x + 14, peak + tall * 0.3), (x - 24, peak + tall * 0.55), (x + 30, base)]),
               c.linear((light(haze), 0.4), (haze, 0)))
    c.rect(0, base - 1, 1920, 1081 - base, haze)


def hill(c, y, swell, top, bottom):
    outline = f"M0 1080V{y}Q240 {y - swell} 480 {y}" + "".join(
        f"T{x} {y + c.random.randint(-swell, swell) // 3}" for x in (960, 1440, 1920))
    c.path(outline + "V1080Z", c.linear(top, bottom))


def arch(x, bottom, width, height):
    """A pointed arch, centred on x."""
    half, spring = width / 2, bottom - height + width * 0.75
    return (f"M{x - half:.0f} {bottom:.0f}V{spring:.0f}q0 {-width * 0.5:.0f} {half:.0f} {-width * 0.75:.0f}"
            f"q{half:.0f} {width * 0.25:.0f} {half:.0f} {width * 0.75:.0f}V{bottom:.0f}Z")


def lit_windows(c, x, top, bottom, width, size):
    columns = max(1, int(width / size / 2.6))
    panes = [arch(x + (i - (columns - 1) / 2) * size * 2.1, y, size, size * 2.3)
             for y in range(int(top + size * 4), int(bottom), int(size * 4.6)) for i in range(columns)
             if c.random.random() < 0.62]
    if panes:
        c.path("".join(panes), LAMP, fill_opacity=0.9)


def tower(c, x, base, width, height, colour, pane=11):
    top, half = base - height, width / 2
    c.rect(x - half, top, width, height, c.linear(shade(colour, 0.3), colour, light(colour, 0.14), to=(1, 0)))
    roof = mix(colour, "#2F55C8", 0.35)
    c.path(f"M{x - half * 1.3:.0f} {top:.0f}Q{x - half * 0.3:.0f} {top - width * 0.6:.0f} {x:.0f} {top - width * 1.9:.0f}"
           f"Q{x + half * 0.3:.0f} {top - width * 0.6:.0f} {x + half * 1.3:.0f} {top:.0f}Z",
           c.linear(shade(roof, 0.45), roof, light(roof, 0.4), to=(1, 0)))
    for y in (top, top + height * 0.36):
        c.rect(x - half * 1.12, y, width * 1.12, width * 0.08, light(colour, 0.2))
    c.path(sparkle(x, top - width * 1.95, width * 0.14), LAMP)
    lit_windows(c, x, top, base, width, pane)


def academy(c, x, base, scale, colour):
    with c.at(x, base, scale):
        c.glow(0, -160, 620, LAMP, 0.25, 0.6)
        for dx, width, height in ((-330, 44, 270), (-130, 50, 400), (150, 46, 360), (370, 40, 230), (75, 36, 440)):
            tower(c, dx, 0, width, height, light(colour, 0.13), 8)
        for dx, width, height in ((-320, 300, 120), (320, 300, 120), (0, 420, 210)):
            c.path(f"M{dx - width / 2 - 10} {-height}l36 -54H{dx + width / 2 - 26}l36 54Z", mix(colour, "#2F55C8", 0.4))
            c.rect(dx - width / 2, -height, width, height, colour)
            lit_windows(c, dx, -height, 0, width * 1.1, 13)
        for dx, width, height in ((-470, 62, 190), (470, 62, 170), (-215, 78, 290), (225, 78, 270), (0, 120, 430)):
            tower(c, dx, 0, width, height, colour)
        c.glow(0, -350, 130, CYAN, 0.7)
        c.circle(0, -350, 42, c.radial("#FFFFFF", CYAN), stroke=GOLD, stroke_width=6)
        c.path(star(0, -350, 34, 11, 8), colour)
        c.path(arch(0, 0, 64, 120), c.linear("#FFF4CF", "#FFAE52"))


def island(c, x, y, width, colour, grass):
    """A floating rock whose flat top is centred on (x, y)."""
    with c.at(x, y, width / 200):
        c.path("M-100 0L-86 24-70 30-58 62-40 54-22 96-8 84 6 122 26 74 42 80 58 42 80 32 100 0Z",
               c.linear(colour, shade(colour, 0.6)))
        c.path("M100 0L80 32 58 42 42 80 36 30ZM26 74L6 122 2 40 20 0ZM-40 54L-58 62-50 8Z", light(colour, 0.3), fill_opacity=0.25)
        c.path("M-104 0Q0 -12 104 0Q90 12 70 8T30 10T-20 10T-66 10T-104 0Z", grass)


def pines(c, base, height, colour, span=(0, 1920)):
    outline = ""
    for x in range(*span, int(height * 0.3)):
        tall = height * c.random.uniform(0.6, 1.1)
        side = [(0.1, 0.7), (0.05, 0.71), (0.17, 0.42), (0.09, 0.44), (0.25, 0.1), (0.03, 0.13), (0.03, -0.2)]
        outline += polygon([(x, base - tall)] + [(x + a * tall, base - b * tall) for a, b in side]
                           + [(x - a * tall, base - b * tall) for a, b in reversed(side)])
    c.path(outline, colour)


def tree(c, x, base, scale, leaves, bark="#1A1636"):
    with c.at(x, base, scale):
        c.path("M-60 0Q-14 -60-24 -220Q-60 -300-150 -360L-136 -376Q-50 -330-6 -280L10 -420H34L26 -260Q80 -320 160 -350"
               "L166 -334Q60 -270 30 -180Q20 -50 70 0Z", bark)
        for colour, lift, size in ((shade(leaves, 0.55), 0, 96), (shade(leaves, 0.25), 30, 62), (leaves, 60, 36),
                                   (light(leaves, 0.35), 80, 14)):
            spots = [polar(0, 0, 240 * c.random.random() ** 0.5, c.random.uniform(0, 360)) for _ in range(90)]
            c.line(dots((dx + lift * 0.3, dy * 0.45 - 420 - lift) for dx, dy in spots), colour, size)


def crystals(c, x, y, scale, colour):
    c.glow(x, y - 90 * scale, 260 * scale, colour, 0.55)
    for dx, size, turn in ((-44, 0.6, -32), (48, 0.7, 27), (0, 1, -4), (18, 0.38, 48)):
        with c.at(x + dx * scale, y, scale * size, turn):
            c.path("M-24 10L-38 -170 0 -240 38 -170 24 10Z", c.linear(light(colour, 0.5), colour, shade(colour, 0.6)))
            c.path("M0 -240L38 -170 24 10H6L10 -160Z", "#FFFFFF", fill_opacity=0.3)


def lantern(c, x, y, scale=1, post=0):
    """A lamp on a post of the given height, or on a chain when there is none."""
    c.glow(x, y, 210 * scale, "#FFB860", 0.55)
    c.line(f"M{x} {y}V{y + post if post else 0}", "#141632", (13 if post else 3) * scale)
    with c.at(x, y, scale):
        c.path("M-28 -34H28L19 36H-19Z", c.radial("#FFFFFF", LAMP, "#FF9E42"), stroke="#141632", stroke_width=5)
        c.path("M-40 -32Q-10 -46 0 -76Q10 -46 40 -32ZM-24 34H24L8 56H-8Z", "#141632")


def floor(c, y, far, near, seam):
    c.rect(0, y, 1920, 1080 - y, c.linear(far, near))
    rays = "".join(f"M{960 + i * 130} {y}L{960 + i * 400} 1080" for i in range(-8, 9))
    rows = "".join(f"M0 {y + (1080 - y) * (i / 6) ** 1.8:.0f}H1920" for i in range(6))
    c.line(rays + rows, seam, 2, stroke_opacity=0.16)


def floor_sigil(c, x, y, radius, colour):
    c.glow(x, y, radius * 1.3, colour, 0.4, 0.22)
    with c.group(transform=f"translate({x} {y}) scale(1 .19)"):
        sigil(c, 0, 0, radius, colour, 0.7)
        c.line(star(0, 0, radius * 0.85, radius * 0.4, 8), colour, 5, stroke_opacity=0.45)


def balustrade(c, y, colour):
    c.path("".join(f"M{x} {y}h22c-12 30 16 56 0 84v16h-22v-16c-16 -28 12 -54 0 -84Z" for x in range(8, 1920, 48)), colour)
    for top in (y - 16, y + 96):
        c.rect(0, top, 1920, 22, c.linear(light(colour, 0.4), colour, shade(colour)))
    for x in range(200, 1920, 506):
        c.rect(x - 30, y - 30, 60, 150, c.linear(shade(colour), light(colour, 0.15), to=(1, 0)))
        c.rect(x - 40, y - 42, 80, 16, light(colour, 0.3), rx=4)


def column(c, x, top, bottom, width, colour, broken=False):
    paint, half = c.linear(shade(colour, 0.5), colour, light(colour, 0.22), shade(colour), to=(1, 0)), width / 2
    crown = f"l{half * 0.6:.0f} -40 {half * 0.5:.0f} 26 {half * 0.9:.0f} -52" if broken else f"h{width}"
    c.path(f"M{x - half} {bottom}V{top}{crown}V{bottom}Z", paint)
    c.line("".join(f"M{x + i * width / 4} {top + 20}V{bottom}" for i in (-1, 0, 1)), shade(colour, 0.6), 3, stroke_opacity=0.4)
    for y in (bottom - 30,) if broken else (bottom - 30, top):
        c.rect(x - width * 0.65, y, width * 1.3, 32, paint, rx=5)


def banner(c, x, y, scale, colour):
    with c.at(x, y, scale):
        c.path("M-55 0H55V300L0 350-55 300Z", c.linear(shade(colour), colour, shade(colour), to=(1, 0)))
        c.line("M-43 0V294L0 333 43 294V0M-68 0H68", GOLD, 4)
        c.circle(0, 170, 27, "none", stroke=GOLD, stroke_width=3)
        c.path(sparkle(0, 170, 42), GOLD)


def window_wall(c, centres, sill, width, height, colour, bottom=800):
    """A wall over whatever is already painted, which shows through its tall windows."""
    openings = "".join(arch(x, sill, width, height) for x in centres)
    c.path(f"M0 0H1920V{bottom}H0Z" + openings, c.linear(shade(colour, 0.6), colour), fill_rule="evenodd")
    spring = sill - height + width * 0.75
    tracery = "".join(arch(x + side * width / 4, sill, width / 2, height - width * 0.5) for x in centres for side in (-1, 1))
    c.line(tracery + "".join(f"M{x - width / 2} {(spring + sill) / 2}h{width}" for x in centres), shade(colour, 0.4), 7)
    c.line(openings, light(colour, 0.16), 18)
    c.line(openings, GOLD, 2, stroke_opacity=0.6)


def light_shaft(c, x, top, width, lean, colour, opacity=0.2):
    c.path(f"M{x - width / 2} {top}h{width}L{x + width + lean} 1080H{x - width + lean}Z",
           c.linear((colour, 0), (colour, opacity, 0.3), (colour, 0)))


def bookcase(c, x, top, width, bottom):
    c.rect(x, top, width, bottom - top, "#160F24", stroke="#4A2E3A", stroke_width=22)
    spines = dict.fromkeys(("#7C3448", "#2F4F86", "#2E6B68", "#9A7040", "#553A7E"), "")
    shelves = range(top + 112, bottom + 1, 112)
    for y in shelves:
        left = x + 16
        while left < x + width - 40:
            thick = c.random.randint(14, 28)
            spines[c.random.choice(list(spines))] += f"M{left} {y}v-{c.random.randint(60, 92)}h{thick}V{y}Z"
            left += thick + c.random.choice((2, 2, 2, 2, 18))
    for colour, outline in spines.items():
        c.path(outline, colour)
    c.line("".join(f"M{x + 20} {y - 46}h{width - 60}" for y in shelves), GOLD, 4, stroke_opacity=0.3, stroke_dasharray="9 17")
    c.line("".join(f"M{x} {y}h{width}" for y in shelves), "#5C3A42", 14)


def motes(c, colour, count=26, top=300):
    for x, y in scatter(c, count, top, 1060):
        size = c.random.randint(2, 5)
        c.glow(round(x), round(y), size * 6, colour, 0.6)
        c.circle(round(x), round(y), size, light(colour, 0.6))


def vignette(c, strength=0.6):
    c.rect(0, 0, 1920, 1080, c.radial((NAVY, 0, 0.55), (NAVY, strength), r=0.75))
