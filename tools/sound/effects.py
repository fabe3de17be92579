"""The sound effects, each a recipe by the name of its clip."""

from synth import bell, flute, harp, horn, layer, looped, noise, reverberated, run, strings, sweep

RISING = (72, 76, 79, 84, 88, 91, 96)


def blip(start, end, seconds=0.07):
    return sweep(start, end, seconds, 35)


def thump(seconds=0.2):
    return sweep(170, 42, seconds, 3 / seconds)


def ringing(*sounds):
    return reverberated(layer(*sounds), 0.3, 0.7)


def chord(instrument, notes, seconds):
    return run(instrument, notes, 0, seconds)


def call(note):
    """A wordless two-note shout that stands for a spoken line."""
    return layer(flute(note, 0.07), (flute(note + 5, 0.14), 0.09, 1), (horn(note - 7, 0.14), 0.09, 0.3))


EFFECTS = {
    "ui_click": lambda: blip(900, 1300),
    "ui_main": lambda: layer(blip(500, 800), (bell(88, 0.05), 0.02, 0.5)),
    "ui_soft": lambda: blip(620, 700, 0.05),
    "ui_back": lambda: run(harp, (79, 72), 0.05, 0.02),
    "ui_confirm": lambda: run(bell, (81, 88), 0.06, 0.1),
    "ui_start": lambda: ringing(thump(), run(bell, (74, 81, 86, 93), 0.05), (noise(600, 5000, 0.4, 6, 0.1), 0, 0.5)),
    "ui_flip": lambda: noise(1200, 4500, 0.16, 16, 0.04),
    "ui_plus": lambda: blip(1000, 1500, 0.05),
    "ui_minus": lambda: blip(1000, 680, 0.05),
    "ui_toggle": lambda: layer(blip(700, 700, 0.03), (blip(1100, 1100), 0.04, 1)),
    "ui_popup": lambda: layer(sweep(380, 900, 0.13, 16), (bell(91, 0.05), 0.07, 0.25)),
    "ui_error": lambda: run(horn, (55, 51), 0.11, 0.06),
    "ui_mail": lambda: layer(noise(1500, 4000, 0.12, 20, 0.03), (run(bell, (88, 84), 0.09, 0.1), 0.05, 1)),
    "reward": lambda: ringing(run(bell, RISING[2:6], 0.06)),
    "reward_rare": lambda: ringing(run(bell, RISING, 0.07, 0.8), chord(strings, (60, 67, 76), 0.8)),
    "level_up": lambda: ringing(run(horn, (67, 72, 76), 0.09, 0.08), (chord(horn, (72, 76, 79), 0.5), 0.27, 0.7)),
    "upgrade": lambda: ringing(sweep(300, 1400, 0.3, 3), (chord(bell, (81, 85, 88), 0.6), 0.26, 1)),
    "gauge_fill": lambda: run(harp, range(72, 90, 2), 0.045, 0.02),
    "gauge_max": lambda: ringing(chord(bell, (84, 91, 96), 0.5)),
    "craft": lambda: ringing(*((blip(300 + i * 90, 800 + i * 120), i * 0.08, 0.8) for i in range(6)), (bell(93), 0.5, 0.8)),
    "bond": lambda: ringing(run(harp, (65, 69, 72, 76, 81), 0.08), (flute(84, 0.5), 0.35, 0.4)),
    "objective": lambda: ringing(run(bell, (86, 93), 0.08), (thump(), 0, 0.5)),
    "jingle_victory": lambda: ringing(run(horn, (67, 67, 67, 72, 76), 0.13, 0.09), (thump(0.5), 0.7, 1),
                                      (chord(horn, (60, 72, 76, 79), 1.1), 0.7, 0.7), (run(bell, RISING, 0.06), 0.7, 0.6)),
    "jingle_defeat": lambda: ringing(run(harp, (76, 72, 71, 69), 0.3), (chord(strings, (45, 57, 60), 1.2), 0.7, 1)),
    "gacha_intro": lambda: ringing(noise(300, 5000, 1.4, 0, 1.2), run(harp, range(60, 96, 3), 0.11)),
    "gacha_loop": lambda: looped(ringing(run(bell, (81, 88, 93, 86) * 4, 0.125)), 2),
    "gacha_reveal": lambda: ringing(thump(0.4), run(bell, RISING[:5], 0.04, 0.8)),
    "gacha_reveal_rare": lambda: ringing(thump(0.8), chord(horn, (62, 69, 74, 78), 1.2), run(bell, (86, 90, 93, 98) * 3, 0.08)),
    "slash": lambda: layer(noise(5000, 900, 0.2, 14, 0.03), (sweep(2600, 2200, 0.18, 22, 1), 0.03, 0.12)),
    "pierce": lambda: layer(noise(1500, 6000, 0.1, 16, 0.03), (blip(500, 150), 0.07, 0.7)),
    "blunt": lambda: layer(thump(), noise(700, 200, 0.14, 24)),
    "shot": lambda: layer(noise(3500, 500, 0.2, 26), sweep(420, 60, 0.12, 22, 2)),
    "arrow": lambda: layer(sweep(260, 200, 0.12, 28, 1), noise(2500, 5500, 0.22, 12, 0.04)),
    "magic": lambda: ringing((sweep(500, 1800, 0.25, 8, 0.8), 0, 0.6), run(bell, (88, 95), 0.07, 0.1)),
    "fire": lambda: layer(noise(300, 1400, 0.6, 5, 0.07), (noise(4000, 2500, 0.5, 7), 0.05, 0.25)),
    "ice": lambda: ringing(run(bell, (100, 95, 103, 98), 0.035, 0.05), (noise(6000, 4000, 0.2), 0, 0.5)),
    "thunder": lambda: layer(noise(5000, 1500, 0.12, 16), (noise(500, 70, 0.9, 4), 0.04, 1), (sweep(900, 90, 0.2, 10, 5), 0, 0.4)),
    "dark": lambda: ringing(sweep(240, 60, 0.6, 4, 2.5), noise(900, 200, 0.6, 4, 0.2)),
    "explosion": lambda: layer(thump(0.6), noise(1600, 70, 1, 4.5)),
    "hit": lambda: layer(thump(0.12), noise(2200, 700, 0.09, 36)),
    "hit_critical": lambda: layer(thump(0.3), noise(4500, 600, 0.25, 16), (sweep(1900, 1700, 0.3, 14, 1.5), 0, 0.3)),
    "miss": lambda: noise(700, 2200, 0.2, 10, 0.08),
    "heal": lambda: ringing(run(flute, (76, 81, 85, 88), 0.07, 0.15)),
    "buff": lambda: ringing((sweep(330, 990, 0.3, 5), 0, 0.5), run(harp, (69, 76, 81), 0.08, 0.1)),
    "debuff": lambda: ringing((sweep(700, 200, 0.4, 5, 1), 0, 0.5), run(harp, (69, 63, 57), 0.09, 0.1)),
    "shield": lambda: ringing(sweep(200, 500, 0.25, 6), chord(bell, (74, 81), 0.4)),
    "shield_loop": lambda: looped(chord(strings, (50, 57), 2), 2),
    "shield_break": lambda: ringing(thump(), noise(6000, 2500, 0.35), run(bell, (101, 94, 98, 89, 92), 0.03, 0.05)),
    "cut_in": lambda: ringing(noise(400, 6000, 0.3, 0, 0.25), (thump(0.4), 0.28, 1), (chord(horn, (64, 71, 76), 0.3), 0.28, 0.7)),
    "dash": lambda: noise(400, 3000, 0.25, 8, 0.06),
    "summon": lambda: ringing(sweep(90, 500, 0.6, 2, 1.2), (chord(bell, (69, 75, 81), 0.4), 0.45, 1)),
    "fall": lambda: layer((sweep(420, 110, 0.35, 6), 0, 0.5), (thump(0.3), 0.25, 1)),
    "roar": lambda: ringing(sweep(120, 55, 1.1, 1.8, 7), noise(700, 250, 1.1, 2, 0.15)),
    "step": lambda: noise(420, 200, 0.07, 45),
    "voice_high": lambda: call(76),
    "voice_mid": lambda: call(67),
    "voice_low": lambda: call(55),
}
