"""One-colour symbols in a box from -50 to 50, each a filled outline and a stroked one."""

from canvas import polar, sparkle, star


def ring(radius, x=0, y=0):
    return f"M{x - radius} {y}a{radius} {radius} 0 1 0 {radius * 2} 0a{radius} {radius} 0 1 0 {-radius * 2} 0Z"


def spokes(inner, outer, count):
    return "".join("M{:.0f} {:.0f}L{:.0f} {:.0f}".format(*polar(0, 0, inner, i * 360 / count), *polar(0, 0, outer, i * 360 / count))
                   for i in range(count))


HEART = "M0 40C-70 -6-30 -62 0 -22C30 -62 70 -6 0 40Z"
SHIELD = "M0 -44L38 -31Q40 24 0 46Q-40 24-38 -31Z"
DROP = "M0 -46Q32 -4 32 14A32 32 0 0 1-32 14Q-32 -4 0 -46Z"
BUST = ring(19, 0, -21) + "M-36 40Q-36 5 0 5T36 40Z"
SMALL_BUST = ring(16, -14, -18) + "M-44 36Q-44 4-14 4T16 36Z"
SKULL = "M-36 -4A36 36 0 0 1 36 -4Q36 16 20 22V40H-20V22Q-36 16-36 -4Z" + ring(10, -15, 0) + ring(10, 15, 0) + "M0 12L6 24H-6Z"
BUBBLE = "M-30 -36H30Q46 -36 46 -20V10Q46 26 30 26H6L-16 44V26H-30Q-46 26-46 10V-20Q-46 -36-30 -36Z"
EYE = "M-44 0Q0 -48 44 0Q0 48-44 0Z"

GLYPHS = {
    "sword": ("M44 -44L40 -22-8 22-22 8 22 -40Z", "M-30 2L-2 30M-17 17L-38 38"),
    "dagger": ("M0 48L-15 16-10 -12H10L15 16Z", "M-24 -16H24M0 -18V-42"),
    "slash": ("M44 -44Q10 20-44 44Q-4 4 44 -44ZM14 -44Q-10 -4-44 12Q-18 -14 14 -44ZM46 -10Q22 30-12 44Q16 18 46 -10Z", ""),
    "arrow": ("M44 -44L34 -4 4 -34Z", "M20 -20L-38 38M-22 22H-42M-22 22V42"),
    "bow": ("M46 -46L40 -18 18 -40Z", "M-34 -36Q44 -44 36 34ZM30 -30L-30 30"),
    "volley": ("M0 46L-14 18H14ZM-32 32L-46 4H-18ZM32 32L18 4H46Z", "M0 20V-40M-32 6V-30M32 6V-30"),
    "hammer": ("M0 -46L46 0 24 22-22 -24Z", "M4 -4L-38 38"),
    "burst": (star(0, 0, 48, 22, 8) + ring(9), ""),
    "target": (ring(8), ring(29) + spokes(22, 44, 4)),
    "shield": (SHIELD + star(0, -2, 24, 8, 4), ""),
    "cracked": ("M-4 -43L-38 -31Q-40 24-4 44L-12 14 2 0-14 -16ZM8 -42L38 -31Q40 22 6 43L0 17 16 0 0 -18Z", ""),
    "dome": (star(0, 6, 22, 8, 4), "M-42 32V8A42 42 0 0 1 42 8V32Z"),
    "heart": (HEART, ""),
    "cross": ("M-13 -40H13V-13H40V13H13V40H-13V13H-40V-13H-13Z", ""),
    "drop": (DROP + "M-20 10Q-20 32 0 35Q-14 24-20 10Z", ""),
    "fangs": ("M-44 -34Q-22 -42-6 -30Q-8 10-22 46Q-44 6-44 -34ZM44 -34Q22 -42 6 -30Q8 10 22 46Q44 6 44 -34Z", ""),
    "moon": ("M4 -44A44 44 0 1 0 42 14A34 34 0 0 1 4 -44Z" + star(26, -18, 16, 5, 4), ""),
    "flame": ("M4 -48Q6 -24 24 -10L28 -22Q56 40 0 46Q-52 40-28 -12L-18 -2Q-22 -30 4 -48ZM0 4Q-24 34 0 36Q24 34 0 4Z", ""),
    "leaf": ("M0 -46Q26 -12 0 28Q-26 -12 0 -46ZM-48 -12Q-14 -6-6 38Q-46 34-48 -12ZM48 -12Q14 -6 6 38Q46 34 48 -12Z", ""),
    "spiral": ("", "M0 0A7 7 0 0 1 14 2A16 16 0 0 1-18 2A25 25 0 0 1 32 -2A36 36 0 0 1-38 12"),
    "frost": (star(0, 0, 26, 14, 6, 30), spokes(0, 42, 6)),
    "bolt": ("M12 -48L-32 8H-4L-12 48 32 -12H4Z", ""),
    "up": ("", "M-30 0L0 -30 30 0M-30 32L0 2 30 32"),
    "down": ("", "M-30 0L0 30 30 0M-30 -32L0 -2 30 -32"),
    "forward": ("M-42 -30L0 0-42 30ZM2 -30L44 0 2 30Z", ""),
    "wind": ("", "M-42 -10H12A13 13 0 1 0 0 -28M-34 10H28A13 13 0 1 1 16 28M-40 30H-10"),
    "link": ("", ring(24, -16) + ring(24, 16)),
    "cog": (star(0, 0, 48, 34, 10) + ring(17), ""),
    "sparkle": (star(-6, 4, 44, 12, 4) + star(30, -30, 17, 5, 4), ""),
    "star": (star(0, 3, 47, 22), ""),
    "sigil": (star(0, 0, 34, 14, 8), ring(41)),
    "skull": (SKULL, ""),
    "horned": (SKULL + "M-36 -16L-48 -48-18 -37ZM36 -16L48 -48 18 -37Z", ""),
    "crown": ("M-38 32L-46 -26-20 -4 0 -40 20 -4 46 -26 38 32Z" + ring(7, 0, 12), ""),
    "eye": (ring(12), EYE),
    "blind": ("", EYE + "M-34 34L34 -34"),
    "anchor": ("", ring(8, 0, -34) + "M0 -24V40M-18 -10H18M-36 12Q-30 40 0 40T36 12"),
    "ellipsis": (BUBBLE + ring(7, -22, -5) + ring(7, 0, -5) + ring(7, 22, -5), ""),
    "shout": (BUBBLE + "M-7 -27H7L4 3H-4Z" + ring(6, 0, 14), ""),
    "mute": ("", BUBBLE + "M-11 -16L11 6M11 -16L-11 6"),
    "check": ("", ring(41) + "M-19 1L-5 15 20 -13"),
    "error": ("", ring(41) + "M-15 -15L15 15M15 -15L-15 15"),
    "warning": ("M0 -44L48 40H-48ZM-6 -14H6L4 16H-4Z" + ring(5, 0, 27), ""),
    "refresh": ("M44 -42V-6H8Z", "M28 -22A35 35 0 1 0 33 13"),
    "unlock": ("M-34 -6H34V44H-34Z" + ring(8, 0, 18), "M-20 -8V-22A20 20 0 0 1 19 -28"),
    "ticket": ("M-46 -28H46V-10A10 10 0 0 0 46 10V28H-46V10A10 10 0 0 0-46 -10Z" + star(0, 1, 19, 9), ""),
    "bag": ("M-32 -16H32L38 44H-38Z" + star(0, 15, 17, 6, 4), "M-16 -18V-24A16 16 0 0 1 16 -24V-18"),
    "gem": ("M-26 -36H26L46 -12H-46ZM-44 -5H44L0 44Z", ""),
    "person": (BUST, ""),
    "people": (SMALL_BUST + ring(12, 24, -14) + "M24 36Q24 16 14 6Q48 0 48 36Z", ""),
    "invite": (SMALL_BUST, "M30 -24V4M16 -10H44"),
    "pen": ("M-42 42L-36 16 12 -32 32 -12-16 36ZM18 -38L26 -46 46 -26 38 -18Z", ""),
    "mail": ("M-42 -32H42L0 4ZM-44 -23L0 14 44 -23V34H-44Z", ""),
    "mail_open": ("M-44 -6L0 22 44 -6V42H-44Z", "M-38 -14L0 -40 38 -14"),
    "gift": ("M-42 -18H42V0H-42ZM-36 6H-5V44H-36ZM5 6H36V44H5Z", "M0 -20Q-26 -56-26 -28ZM0 -20Q26 -56 26 -28Z"),
    # The lid lifts off to the upper right, the ribbon still parts the box and light comes out of it.
    "gift_open": ("M-33 -49L46 -23 41 -7-38 -33ZM-38 -2H-5V44H-38ZM5 -2H38V44H5Z" + sparkle(-20, -15, 10) + sparkle(3, -11, 6), ""),
    "clock": ("", ring(40) + "M0 -22V2L16 12"),
    "flask": ("M-20 8H20L34 38H-34Z", "M-16 -42H16M-10 -40V-12L-36 40H36L10 -12V-40"),
    "shards": ("M-4 -46L16 -10-4 16-22 -10ZM-44 4L-18 18-14 44-40 32ZM44 -2L38 30 8 44 16 14Z", ""),
    "tower": ("M-30 -42H-17V-30H-7V-42H7V-30H17V-42H30V-14L20 -6 28 44H8V20H-8V44H-28L-20 -6-30 -14Z", ""),
    "book": ("M-4 -26Q-22 -40-46 -32V30Q-22 24-4 38ZM4 -26Q22 -40 46 -32V30Q22 24 4 38Z", ""),
    "helix": ("", "M-20 -40C-20 -10 20 -20 20 0S-20 10-20 40M20 -40C20 -10-20 -20-20 0S20 10 20 40"),
    "triquetra": ("", "M0 -42A44 44 0 0 0 38 24A44 44 0 0 0-38 24A44 44 0 0 0 0 -42Z"),
    "quatrefoil": ("", "M-17 -17A19 19 0 1 1 17 -17A19 19 0 1 1 17 17A19 19 0 1 1-17 17A19 19 0 1 1-17 -17Z"),
    "rhombus": (star(0, 0, 16, 11, 2), star(0, 0, 42, 30, 2)),
    "s": ("", "M20 -24C0 -46-42 -18-2 -2S4 48-22 24"),
    "a": ("", "M-26 32L0 -34 26 32M-15 12H15"),
    "b": ("", "M-18 -32V32H4C32 32 30 -2 2 -2C26 -2 26 -32 2 -32ZM-16 -2H2"),
    "c": ("", "M22 -22A28 33 0 1 0 22 22"),
    "d": ("", "M-20 -32V32H-4C36 32 36 -32-4 -32Z"),
}


def glyph(c, name, colour, x=0, y=0, scale=1, edge=None):
    """Paints a symbol, over an outline in `edge` if one is given."""
    filled, stroked = GLYPHS[name]
    with c.at(x, y, scale):
        if edge:
            c.line(filled, edge, 9)
            c.line(stroked, edge, 18)
        if filled:
            c.path(filled, colour, fill_rule="evenodd")
        c.line(stroked, colour, 9)
