"""Pictures that put the cast in a scene: recruitment banners, chapter covers, event banners and the title's squad."""

from canvas import NAVY, light, sparkle, star
from cast import LOOKS
from figure import figure
from grounds import picture
import scenery
from toon import Toon

RECRUITS = {"ruvozoda": "ruins", "momiji": "courtyard", "zenith": "starmap", "marin": "forest", "rosetta": "result",
            "ashford": "lobby"}
COVERS = {"prologue": ("lobby", "vistamaria", "ashford"), "chapter_1": ("forest", "lady_hina_1", "anne"),
          "chapter_2": ("ruins", "magus", "ashford"), "side_1": ("festival", "lan", "lily"), "side_2": ("library", "oswald", "marin")}
EVENTS = {"festival": ("festival", "momiji"), "login": ("result", "anne"), "pass": ("starmap", "lucille"),
          "shop": ("city", "chris"), "blitz": ("rift", "regius_umbra"), "arena": ("arena", "rosetta")}


def place(c, name, x, y, scale, turn=0, flip=False):
    """Paints a character whose head is at (x, y)."""
    with c.at(x, y, scale, turn, flip):
        figure(c, LOOKS[name])


def spotlight(c, name, x, y):
    """Darkens the left for a page's words, and lights the spot where a character will stand."""
    aura = light(LOOKS[name].eyes, 0.25)
    c.fill(c.linear((NAVY, 0.8), (NAVY, 0.35), (NAVY, 0.1), to=(1, 0)))
    c.glow(x, y, 720, aura, 0.7)
    c.path(star(x, y, 1100, 200, 14), c.radial((aura, 0.5), (aura, 0)))
    scenery.sigil(c, x, y, 440, light(aura), 0.7)
    c.path("".join(sparkle(x + c.random.randint(-560, 520), c.random.randint(80, 1000), c.random.randint(12, 34))
                   for _ in range(14)), light(aura, 0.6))


def recruitment_banner(name, scene):
    c = picture(scene)
    spotlight(c, name, 1280, 480)
    place(c, name, 1290, 370, 1.08, 5)
    return c


def event_banner(scene, name):
    c = picture(scene, 960, 360)
    spotlight(c, name, 1460, 520)
    place(c, name, 1460, 510, 1.15, 6)
    return c


def cover(scene, behind, ahead):
    c = picture(scene, 600, 800)
    place(c, behind, 1120, 470, 0.72, 5)
    place(c, ahead, 820, 620, 0.85, -5, flip=True)
    c.fill(c.linear((NAVY, 0, 0.65), (NAVY, 0.95)))
    return c


def squad():
    c = Toon(1280, 800)
    # The outer two stand far enough in that the staff and the wand they hold out stay inside the picture.
    for name, x, y, scale, turn, flip in (("anne", 290, 330, 0.62, -3, True), ("lily", 990, 330, 0.62, 4, False),
                                          ("max", 470, 340, 0.64, -2, True), ("ashford", 700, 250, 0.78, 2, False)):
        c.glow(x, y + 660 * scale, 280 * scale, "#05081A", 0.9, 0.16)
        place(c, name, x, y, scale, turn, flip)
    return c


def build():
    squad().save("packaged/title/title_squad")
    for name, scene in RECRUITS.items():
        recruitment_banner(name, scene).save(f"content/posters/banner_{name}")
    for name, contents in COVERS.items():
        cover(*contents).save(f"content/posters/Cover_Atlas.atlas/{name}")
    for name, contents in EVENTS.items():
        event_banner(*contents).save(f"content/posters/Banner_ArtBG_SpecialEvent_Atlas.atlas/{name}")
