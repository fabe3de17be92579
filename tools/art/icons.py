"""The atlases of icons, tiles and frames, under the names that the game and its data ask for."""

from canvas import CYAN, GOLD, INK, NAVY, RED, WHITE, Canvas, light, mix, shade, sparkle, star
from glyphs import glyph
import items
from toon import STEEL, WOOD, Toon

GREEN, BLUE, PURPLE, PINK, ORANGE, GREY = "#5FCF8A", "#4F9CF2", "#B070F0", "#FF8FB8", "#F2913C", "#8E99B8"
TIERS = dict(enumerate((GREY, GREEN, BLUE, PURPLE, GOLD), 1))
ELEMENTS = {"Blood": ("#F2505F", "drop"), "Fang": ("#F2A03C", "fangs"), "Shadow": ("#8C7CF8", "moon"),
            "Sin": ("#F065C8", "flame"), "Spirit": ("#5FDC9E", "leaf"), "Void": ("#4FC4F0", "spiral")}
ROLES = {"Enforcer": (RED, "sword"), "Operative": (PURPLE, "dagger"), "Guardian": (BLUE, "shield"),
         "Ranger": (ORANGE, "bow"), "Artillery": (PINK, "burst"), "Support": (GREEN, "cross")}
RARITY_OUTLINES = {3: star(0, 0, 88, 88, 2), 4: star(0, 0, 88, 88, 3), 5: star(0, 0, 96, 68, 8)}

# Name: (index for inline use in text, how it is drawn).
CURRENCIES = {
    "SoftCurrency": (1, items.coin, GOLD, "sparkle"), "HardCurrency": (2, items.gem, CYAN),
    "PityCurrency": (3, items.coin, PINK, "heart"), "AlchemyCurrency": (4, items.coin, GREEN, "flask"),
    "StaminaCurrency": (5, items.orb, "#3FC8A8", "bolt"), "TacticalDrillsTicket": (6, items.ticket, BLUE, "target"),
    "BlitzTicket": (7, items.ticket, RED, "horned"), "PVPTicket": (8, items.ticket, ORANGE, "sword"),
    "BlitzCurrency": (9, items.coin, RED, "horned"), "PVPCurrency": (10, items.coin, ORANGE, "sword"),
    "CharacterShard": (None, items.crystal, BLUE, "person"), "RecruitmentTicket_Beginner": (16, items.ticket, GREEN, "leaf"),
    "RecruitmentTicket_Standard": (17, items.ticket, CYAN, "sparkle"), "RecruitmentTicket_Limited": (18, items.ticket, GOLD, "star"),
    "PVPTicketPremium": (19, items.ticket, PINK, "crown"), "GauntletTicket": (20, items.ticket, "#3FA89C", "shield"),
    "TowerCurrency": (21, items.coin, PURPLE, "tower"), "RecruitmentTicket_SRPlus": (22, items.ticket, PURPLE, "up"),
    "RecurringShard": (23, items.crystal, PURPLE, "refresh"),
    # The material that a chosen enhancement bonus costs, inline in that price.
    "prism": (11, items.prism),
}
ITEMS = {
    **{f"{draw.__name__}_{role.lower()}": (draw, *look) for role, look in ROLES.items() for draw in (items.tome, items.scroll)},
    **{f"crystal_{element.lower()}": (items.crystal, *look) for element, look in ELEMENTS.items()},
    **{f"stone_{rune}": (items.stone, colour, rune)
       for rune, colour in (("helix", CYAN), ("triquetra", GREEN), ("quatrefoil", PINK), ("rhombus", GOLD))},
    **{f"misc_{draw.__name__}": (draw,) for draw in (items.tag, items.feather, items.tear, items.camellia, items.branch)},
    **{f"food_{draw.__name__}": (draw,) for draw in (items.noodles, items.skewer, items.pie, items.cake)},
    "food_soup": (items.bowl, WOOD, ORANGE), "food_rice": (items.bowl, BLUE, WHITE, True),
    "card_cadet": (items.card, BLUE, "person"), "card_gear": (items.card, ORANGE, "cog"), "prism": (items.prism,),
    "vial_stable": (items.vial, BLUE, "drop"), "vial_volatile": (items.vial, RED, "flame"),
    "box_random": (items.chest, WOOD, "sparkle"), "box_choice": (items.chest, PURPLE, "check"), "box_gift": (items.present, RED, GOLD),
    "pack_small": (items.pack, "small"), "pack_medium": (items.pack, "medium"), "pack_large": (items.pack, "large"),
    "membership_essential": (items.pass_card, CYAN, "moon"), "membership_deluxe": (items.pass_card, GOLD, "crown"),
}
SKILLS = {"slash": (RED, "slash"), "pierce": (ORANGE, "arrow"), "smash": (ORANGE, "hammer"), "shot": (GOLD, "target"),
          "volley": (GREEN, "volley"), "blast": (RED, "burst"), "frost": (CYAN, "frost"), "heal": (GREEN, "cross"),
          "shield": (BLUE, "shield"), "buff": (GOLD, "up"), "debuff": (PURPLE, "down"), "summon": (PURPLE, "sigil"),
          "dash": (CYAN, "wind"), "link": (PINK, "link"), "machina": (BLUE, "cog"), "passive": (GREY, "sparkle")}
# A symbol, with an arrow if it raises (+) or lowers (-) something.
BUFFS = {"attack_up": "sword+", "defense_up": "shield+", "speed_up": "wind+", "crit_up": "burst+", "evasion_up": "forward+",
         "damage_up": "slash+", "guard": "shield", "regen": "cross", "revive": "leaf", "barrier": "dome"}
DEBUFFS = {"attack_down": "sword-", "defense_down": "shield-", "speed_down": "wind-", "accuracy_down": "target-",
           "exposed": "cracked", "burn": "flame", "chill": "frost", "stun": "spiral", "taunt": "shout", "blind": "blind",
           "mute": "mute", "root": "anchor", "mark": "target", "curse": "skull"}
# White symbols, for pages to tint.
SYMBOLS = {
    "StatsIcon_Atlas": {
        "Stat_HP_Icon": "heart", "Stat_ATK_Icon": "sword", "Stat_Def_Icon": "shield", "Stat_Regen_Icon": "cross",
        "Stat_Acc_Icon": "target", "Stat_Eva_Icon": "wind", "Stat_ATKSpeed_Icon": "forward", "Stat_AnimaRegen_Icon": "bolt",
        "Stat_AssistRate_Icon": "link", "Stat_CriRate_Icon": "sparkle", "Stat_CritDamage_Icon": "burst",
        "Stat_CCRes_Icon": "dome", "Gameplay_Time_Icon": "clock"},
    "AlchemyUI_Atlas": {
        "MaterialType_Action_Icon": "sword", "MaterialType_Gear_Icon": "cog", "MaterialType_General_Icon": "book",
        "MaterialType_Misc_Icon": "bag", "MaterialType_Runic_Icon": "triquetra", "Fragmentation_Icon": "shards",
        "Refinement_Icon": "gem", "Synthesis_Icon": "flask"},
    "FriendUI_Atlas": {"Friend-List-Button-Icon": "people", "Friend-PendingInvites-Button-Icon": "clock",
                       "Friend-Requests-Button-Icon": "invite"},
    "InboxUI_Atlas": {"Inbox_GiftClose_Icon": "gift", "Inbox_Gift_Icon": "gift_open", "Inbox_ReadOnlyClose_Icon": "mail",
                      "Inbox_ReadOnly_Icon": "mail_open"},
    "HangoutUI_Atlas": {"Hangout_Ellipsis_Icon": "ellipsis", "Hangout_Exclamation_Icon": "shout"},
    "BlitzUI_IntensityIcon_Atlas": {"ApocalypseModifierIcon-On": "flame", "SeasonModifierIcon": "moon"},
}
POPUPS = {"Confirm": "check", "Refresh": "refresh", "Warning": "warning", "Unlock": "unlock", "Forward": "forward",
          "RechargeAnima": "bolt", "BuyTicket": "ticket", "ShopRezozada": "gem", "ProfileImage": "person",
          "ProfileCustom": "pen", "HangoutBondXp": "heart", "Inbox": "mail"}
# The tower menu's night blues, from the sky behind the tower to the mist on its stars and lock.
DUSK, DARK_STONE, STONE, LIGHT_STONE, LEDGE, MIST = "#1B2547", "#151C36", "#222C52", "#2C3866", "#3A4780", "#9AA6C8"
RANKS = ((CYAN, "crown", 4), (PURPLE, "gem", 3), (GOLD, "star", 2), (STEEL, "sword", 1), ("#D08A58", "shield", 0))


def icon(draw, *arguments):
    c = Toon(128, 128, (-100, -100, 200, 200))
    draw(c, *arguments)
    return c


def symbol(c, name, colour=WHITE, edge=None):
    glyph(c, name, colour, scale=1.75, edge=edge)


def badge(c, outline, colour):
    c.path(outline, c.linear(mix(colour, NAVY, 0.15), mix(colour, NAVY, 0.72)), stroke=light(colour, 0.35), stroke_width=7)


def diamond(c, colour):
    badge(c, star(0, 0, 94, 94, 2), colour)


def element(c, colour, name):
    symbol(c, name, light(colour, 0.3), INK)


def skill(c, colour, name):
    c.circle(0, 0, 94, c.radial(colour, shade(colour, 0.55), shade(colour, 0.85)), stroke=light(colour), stroke_width=6)
    c.path(star(0, 0, 88, 34, 12), light(colour), fill_opacity=0.2)
    glyph(c, name, "#FFFFFF", scale=1.2, edge=shade(colour, 0.7))


def status(c, name, helpful):
    """Buffs point up and debuffs down, so that colour is not the only sign."""
    badge(c, "M0 -95L90 -60V92H-90V-60Z" if helpful else "M0 95L90 60V-92H-90V60Z", BLUE if helpful else RED)
    glyph(c, name.rstrip("+-"), "#FFFFFF", 0, 8 if helpful else -8, 1.3)
    if name[-1] in "+-":
        with c.at(56, 50, 1, 0 if helpful else 180):
            c.flat("M0 -44L38 0H16V40H-16V0H-38Z", "#9BFFC0" if helpful else "#FFD65A")


def rarity_star(c, tier):
    c.shape(star(0, 6, 92, 46), TIERS[tier])
    c.path("M0 6V-80L26 -32Z M0 6L82 -21 42 20Z M0 6L51 76 0 49Z", "#FFFFFF", fill_opacity=0.4)


def rarity_badge(c, tier):
    badge(c, RARITY_OUTLINES[tier], TIERS[tier])
    glyph(c, {3: "rhombus", 4: "star", 5: "crown"}[tier], light(TIERS[tier], 0.7), scale=0.95)


def tile(colour, width=160, height=160, pips=0):
    """The back of a slot or card, with a pip for each tier."""
    c = Toon(width, height)
    c.rect(2, 2, width - 4, height - 4, c.linear(shade(colour, 0.72), shade(colour, 0.12)), rx=14,
           stroke=light(colour, 0.15), stroke_width=3)
    radius = min(width, height) * 0.46
    c.glow(width / 2, height / 2, radius, light(colour), 0.45)
    c.path(star(width / 2, height / 2, radius, radius * 0.5, 8), "#FFFFFF", fill_opacity=0.05)
    if pips:
        c.path("".join(sparkle(16 + i * 13, 16, 7) for i in range(pips)), light(colour, 0.6))
    return c


def frame(colour, width=160, height=160):
    c = Toon(width, height)
    c.rect(3, 3, width - 6, height - 6, "none", rx=13, stroke=c.linear(light(colour, 0.6), colour), stroke_width=5)
    c.path(f"M3 34V16Q3 3 16 3H34ZM{width - 3} {height - 34}v18q0 13-13 13h-18Z", light(colour, 0.3))
    return c


def field(colour):
    c = Toon(96, 96, data_border=24)
    c.rect(2, 2, 92, 92, NAVY, rx=14, fill_opacity=0.8, stroke=colour, stroke_width=3)
    return c


def gauge(colour):
    """The fill of a thin gauge, sliced so that its rounded left end stays whole wherever the fill cuts it."""
    c = Canvas(48, 16, data_border=8)
    c.rect(0, 0, 48, 16, c.linear(light(colour, 0.4), colour, shade(colour, 0.25)), rx=8)
    c.rect(6, 3, 36, 3, WHITE, rx=1.5, fill_opacity=0.3)
    return c


def enemy_tag(colour, name):
    c = Toon(144, 56)
    c.path("M16 2H142L128 54H2Z", c.linear(colour, shade(colour, 0.5)))
    glyph(c, name, "#FFFFFF", 72, 28, 0.44)
    return c


def rarity_sprites():
    for tier in RARITY_OUTLINES:
        yield f"RarityStar-Tier_{tier}", icon(rarity_star, tier)
        yield f"Character_Rarity_Icon_Tier{tier}", icon(rarity_badge, tier)
        yield f"Character_Frame_Tier{tier}", frame(TIERS[tier])
        yield f"CharacterSlotBG-Tier_{tier - 2}", tile(TIERS[tier])


def element_sprites():
    for name, look in ELEMENTS.items():
        yield f"elemental_{name.lower()}_icon", icon(element, *look)
        yield f"elemental_{name.lower()}_bg", icon(diamond, look[0])


def tier_tiles(pattern, width=160, height=160):
    return {pattern.format(tier): tile(colour, width, height, tier) for tier, colour in TIERS.items()}


def text_icons():
    indexed = {name: (index, icon(*drawing)) for name, (index, *drawing) in CURRENCIES.items()}
    indexed |= {f"RarityStar-Tier_{tier}": (tier + 10, icon(rarity_star, tier)) for tier in RARITY_OUTLINES}
    indexed |= {"HealIcon": (0, icon(symbol, "cross", GREEN, INK)), "TimeIcon": (12, icon(symbol, "clock"))}
    for name, (index, c) in indexed.items():
        if index is not None:
            c.root["data_index"] = index
        yield name, c


def atlases():
    rarities, elements = dict(rarity_sprites()), dict(element_sprites())
    roles = {f"Role_{role}_Icon": icon(symbol, name, WHITE, INK) for role, (_, name) in ROLES.items()}
    return {
        **{atlas: {name: icon(symbol, shape) for name, shape in names.items()} for atlas, names in SYMBOLS.items()},
        "PopupIcon_Atlas": {f"{name}_Popup_Icon": icon(symbol, shape, GOLD) for name, shape in POPUPS.items()}
        | {"button_icon_shop": icon(symbol, "bag", GOLD)},
        "DefaultTextIcon": dict(text_icons()),
        "Character_Icon_Diamond_Atlas": rarities | elements | roles,
        "Character_Elemental_Atlas": elements,
        "Character_Role_Atlas": roles,
        "Gameplay_UI_Atlas_2": rarities,
        "Recruitment_Role_Atlas": {role: icon(skill, *look) for role, look in ROLES.items()},
        "GenericUI_Atlas": tier_tiles("RewardSlotBG-Tier_{}") | rarities
        | {f"Elemental_{name}-Gradient_DiamondBG": icon(diamond, colour) for name, (colour, _) in ELEMENTS.items()},
        "ItemsIcon_Atlas": {name: icon(*drawing) for name, drawing in ITEMS.items()} | tier_tiles("ItemIconBG-Tier_{}")
        | tier_tiles("LinearSquareBG-Tier_{}") | tier_tiles("ItemIcon_Tier_{}_BG") | tier_tiles("ExchangeCardBG-Tier_{}", 280, 360),
        "ShopUI_Atlas": tier_tiles("Cache_BG-Tier_{}", 360, 480),
        "EventUI_Atlas": tier_tiles("EventLogIn_Gradient_Tier_{}", 200, 320) | tier_tiles("MonthlyLoginCardBG_T{}", 160, 184),
        "SkillIcon_Atlas": {f"skill_{name}": icon(skill, *look) for name, look in SKILLS.items()},
        "StatusEffectIcon_Atlas": {f"status_{name}": icon(status, shape, name in BUFFS) for name, shape in (BUFFS | DEBUFFS).items()}
        | {"StatEffect-Buff-Generic_MaxHP_Flat-Icon": icon(status, "heart+", True),
           "StatEffect-Debuff-Generic_MaxHP_Flat-Icon": icon(status, "heart-", False)},
        "Rank_Atlas": {f"rank_{rank}": icon(items.medal, *look) for rank, look in enumerate(RANKS, 1)}
        | {f"grade_{grade}": icon(skill, TIERS[tier], grade) for tier, grade in enumerate("dcbas", 1)},
        "PlayerProfile_Atlas": {"PlayerProfile_BlitzRank-Bronze": icon(items.medal, *RANKS[-1]),
                                "PlayerProfile_ArenaRankIcon_T5": icon(items.medal, ORANGE, "sword", 3)},
        "EnemyIcons_Atlas": {"BossEnemyIcon": icon(symbol, "horned", RED, INK), "MiniBossEnemyIcon": icon(symbol, "skull", ORANGE, INK),
                             "EliteEnemyIcon": icon(symbol, "fangs", PURPLE, INK)},
        "BlitzUI_Atlas": {"TagBossEnemy": enemy_tag(RED, "horned"), "TagEliteEnemy": enemy_tag(PURPLE, "fangs")}
        | {f"Blitz-Enemy_InfoCard-{kind}": frame(colour) for kind, colour in (("Boss", RED), ("Elite", PURPLE), ("Normal", GREY))},
        "Character_Profile_Atlas": {
            "InputFieldBox_Default": field(GREY), "InputFieldBox_Warning": field(GOLD), "InputFieldBox_Error": field(RED),
            "ValidatePass": icon(symbol, "check", GREEN), "ValidateWarning": icon(symbol, "warning", GOLD),
            "ValidateError": icon(symbol, "error", RED)},
    }


def arch(x, foot, width, height, rise):
    """A doorway or window of `width` standing on `foot`, its sides `height` tall under a round top `rise` high."""
    return f"M{x} {foot}v-{height}q{width / 2:g}-{rise} {width} 0v{height}Z"


def tower_sealed():
    """A tower that is not open yet: a lock hangs on its spire and its windows are dark."""
    c = Canvas(480, 640)
    c.fill(c.linear(NAVY, DUSK))
    with c.group(fill=MIST, fill_opacity=0.35):
        for x, y, radius in ((60, 80, 2), (400, 60, 2.5), (330, 150, 1.8), (120, 200, 1.6), (420, 260, 2)):
            c.circle(x, y, radius, None)
    c.path("M150 640V250h180v390Z", c.linear(DARK_STONE, (STONE, 1, 0.6), LIGHT_STONE, to=(1, 0)))
    c.path("M130 250L240 70L350 250Z", LIGHT_STONE)
    c.rect(136, 244, 208, 14, LEDGE, rx=4)
    c.rect(140, 400, 200, 10, LEDGE, rx=4)
    with c.group(fill=NAVY):
        for window in ((220, 340, 40, 40, 22), (185, 500, 28, 36, 16), (267, 500, 28, 36, 16), (215, 640, 50, 70, 30)):
            c.path(arch(*window), None)
    with c.group(transform="translate(240 170)"):
        c.rect(-30, -6, 60, 48, MIST, rx=8, fill_opacity=0.8)
        c.path("M-18 -6v-12a18 18 0 0 1 36 0v12", "none", stroke=MIST, stroke_opacity=0.8, stroke_width=9, stroke_linecap="butt")
        c.circle(0, 16, 6, DARK_STONE)
    return c


def tower_ground():
    """The foot of a tower's column of floors: a hill, the lowest wall and its lit door."""
    c = Canvas(520, 160)
    c.path("M0 160V70q130-40 260-40t260 40v90Z", c.linear(LIGHT_STONE, NAVY))
    c.path("M110 160V40h300v120Z", STONE)
    c.path(arch(225, 160, 70, 74, 36), NAVY)
    c.path(arch(236, 160, 48, 66, 24), GOLD, fill_opacity=0.22)
    c.rect(100, 30, 320, 14, LEDGE, rx=5)
    return c


def tower_rooftop():
    """The top of a tower's column of floors: a violet roof under a gold spark."""
    c = Canvas(360, 220)
    c.path("M30 220L180 20L330 220Z", c.linear("#2A1660", "#6C35A8", to=(1, 0)))
    c.line("M180 20L180 220", "#E8CFFF", 4, stroke_opacity=0.25, stroke_linecap="butt")
    c.rect(20, 204, 320, 16, LEDGE, rx=5)
    c.path("M180 0Q182 12 194 14Q182 16 180 28Q178 16 166 14Q178 12 180 0", GOLD)
    return c


def unknown_cadet():
    """The stand-in portrait of a featured cadet whose picture cannot be shown."""
    c = Canvas(256, 256)
    c.rect(0, 0, 256, 256, DUSK, rx=28)
    c.circle(128, 100, 46, LIGHT_STONE)
    c.path("M48 236c6-52 40-82 80-82s74 30 80 82Z", LIGHT_STONE)
    c.text(128, 118, "?", MIST, font_family="Inter", font_size=64, font_weight=700, text_anchor="middle")
    return c


def menus():
    """The pictures of menus that are not icons, by the folder of the menu that shows them."""
    return {"tower": {"TowerUI_Atlas": {"tower_sealed": tower_sealed(), "ground": tower_ground(), "rooftop": tower_rooftop(),
                                        "unknown_cadet": unknown_cadet()}}}


def build():
    for atlas, sprites in atlases().items():
        # Popups and inline icons can be shown before anything has been downloaded.
        home = "packaged" if atlas in ("PopupIcon_Atlas", "DefaultTextIcon") else "content"
        for name, c in sprites.items():
            c.save(f"{home}/icons/{atlas}.atlas/{name}")
    # The purchase popup, which is packaged, draws its shard gauge with this.
    gauge(CYAN).save("packaged/icons/gauge_fill")
    for folder, menu in menus().items():
        for atlas, sprites in menu.items():
            for name, c in sprites.items():
                c.save(f"content/{folder}/{atlas}.atlas/{name}")
