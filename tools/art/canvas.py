"""A small SVG canvas and the colour helpers that every art generator shares."""

import math
import random
from contextlib import contextmanager
from html import escape
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"

NAVY, INK, WHITE = "#0E1428", "#171430", "#F2F4FA"
GOLD, CYAN, RED = "#F2C25B", "#5BD6F2", "#F2606B"


def mix(first, second, amount):
    """The colour that lies `amount` (0 to 1) of the way from one #RRGGBB colour to another."""
    channels = ((int(first[i:i + 2], 16), int(second[i:i + 2], 16)) for i in (1, 3, 5))
    return "#" + "".join(f"{round(a + (b - a) * amount):02X}" for a, b in channels)


def light(colour, amount=0.35):
    return mix(colour, "#FFFFFF", amount)


def shade(colour, amount=0.35):
    """Shadows lean to violet, which keeps them from looking muddy."""
    return mix(colour, "#1A1240", amount)


def polar(x, y, radius, degrees):
    """The point at an angle measured clockwise from straight up."""
    return x + radius * math.sin(math.radians(degrees)), y - radius * math.cos(math.radians(degrees))


def polygon(points):
    return "M" + " ".join(f"{x:.0f} {y:.0f}" for x, y in points) + "Z"


def star(x, y, outer, inner, tips=5, turn=0):
    return polygon(polar(x, y, inner if i % 2 else outer, turn + i * 180 / tips) for i in range(tips * 2))


def sparkle(x, y, size):
    return f"M{x:.0f} {y - size:.0f}" + "".join(
        f"Q{x:.0f} {y:.0f} {x + dx * size:.0f} {y + dy * size:.0f}" for dx, dy in ((1, 0), (0, 1), (-1, 0), (0, -1)))


def _attributes(values):
    def text(value):
        return f"{round(value, 2):g}" if isinstance(value, float) else value

    return "".join(f' {name.replace("_", "-")}="{text(value)}"' for name, value in values.items() if value is not None)


class Canvas:
    """One picture. Shapes are painted in call order; keyword arguments become SVG attributes."""

    def __init__(self, width, height, view=None, seed=1, **root):
        self.width, self.height = width, height
        self.view = view or (0, 0, width, height)
        self.random = random.Random(seed)
        self.root = root
        self.definitions = {}
        self.body = []

    def _define(self, tag, content, **attributes):
        name = self.definitions.setdefault((tag, _attributes(attributes), content), f"d{len(self.definitions)}")
        return f"url(#{name})"

    @staticmethod
    def _stops(stops):
        """A stop is a colour, (colour, opacity) or (colour, opacity, offset)."""
        text = ""
        for index, stop in enumerate(stops):
            colour, opacity, *offset = (stop, 1) if isinstance(stop, str) else stop
            values = dict(offset=offset[0] if offset else index / (len(stops) - 1), stop_color=colour,
                          stop_opacity=None if opacity == 1 else opacity)
            text += f"<stop{_attributes(values)}/>"
        return text

    def linear(self, *stops, to=(0, 1), between=None):
        """A gradient over the shape's own box, or between two heights of the picture."""
        if between:
            return self._define("linearGradient", self._stops(stops), gradientUnits="userSpaceOnUse", x1=0, x2=0,
                                y1=between[0], y2=between[1])
        return self._define("linearGradient", self._stops(stops), x2=to[0], y2=to[1])

    def radial(self, *stops, **geometry):
        return self._define("radialGradient", self._stops(stops), **geometry)

    def clip(self, outline):
        return self._define("clipPath", f'<path d="{outline}"/>')

    def element(self, tag, **attributes):
        self.body.append(f"<{tag}{_attributes(attributes)}/>")

    def path(self, outline, fill, **attributes):
        self.element("path", d=outline, fill=fill, **attributes)

    def line(self, outline, colour, width, **attributes):
        if outline:
            self.path(outline, "none", stroke=colour, stroke_width=width, **attributes)

    def rect(self, x, y, width, height, fill, **attributes):
        self.element("rect", x=x, y=y, width=width, height=height, fill=fill, **attributes)

    def circle(self, x, y, radius, fill, **attributes):
        self.element("circle", cx=x, cy=y, r=radius, fill=fill, **attributes)

    def ellipse(self, x, y, rx, ry, fill, **attributes):
        self.element("ellipse", cx=x, cy=y, rx=rx, ry=ry, fill=fill, **attributes)

    def text(self, x, y, words, fill, **attributes):
        self.body.append(f"<text{_attributes(dict(x=x, y=y, **attributes, fill=fill))}>{escape(words)}</text>")

    def glow(self, x, y, radius, colour, opacity=0.6, squash=1):
        fill = self.radial((colour, 1), (colour, 0.35, 0.4), (colour, 0))
        self.ellipse(x, y, radius, radius * squash, fill, fill_opacity=opacity)

    def fill(self, paint, **attributes):
        self.rect(*self.view, paint, **attributes)

    @contextmanager
    def group(self, **attributes):
        self.body.append(f"<g{_attributes(attributes)}>")
        yield
        self.body.append("</g>")

    def at(self, x, y, scale=1, turn=0, flip=False):
        return self.group(transform=f"translate({x:.0f} {y:.0f}) rotate({turn:.0f}) "
                                    f"scale({-scale if flip else scale:.3g} {scale:.3g})")

    def both_sides(self):
        """Runs a loop's body twice, the second time mirrored about x = 0."""
        yield 1
        with self.group(transform="scale(-1 1)"):
            yield -1

    def save(self, path):
        """Writes the picture to a path under assets/, given without its extension."""
        definitions = "".join(f'<{tag} id="{name}"{attributes}>{content}</{tag}>'
                              for (tag, attributes, content), name in self.definitions.items())
        view = " ".join(f"{value:.0f}" for value in self.view)
        file = ASSETS / f"{path}.svg"
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                        f'viewBox="{view}"{_attributes(self.root)} stroke-linejoin="round" stroke-linecap="round">\n'
                        f'<defs>{definitions}</defs>\n' + "\n".join(self.body) + "\n</svg>\n")
