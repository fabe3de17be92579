# The side stories: short scenes of two cadets each, away from the watch.
COMMENT = "The side stories' conversations."
DATABASE = "Dialogue_Side"
FILE = "dialogue_side.xml"
CAST = [("Player", "", ""), ("Ashford", "DialogueActor_ashford", "character/ashford/name"),
        ("Max", "DialogueActor_max", "character/max/name"), ("Anne", "DialogueActor_anne", "character/anne/name"),
        ("Lily", "DialogueActor_lily", "character/lily/name"), ("Vicky", "DialogueActor_vicky", "character/vicky/name"),
        ("Naru", "DialogueActor_naru", "character/naru/name"), ("Jeff", "DialogueActor_jeff", "character/jeff/name"),
        ("Lan", "DialogueActor_lan", "character/lan/name"), ("Sara", "DialogueActor_sara", "character/sara/name"),
        ("Oswald", "DialogueActor_oswald", "character/oswald/name"), ("Momiji", "DialogueActor_momiji", "character/momiji/name"),
        ("Ruvozoda", "DialogueActor_ruvozoda", "character/ruvozoda/name"),
        ("Rosetta", "DialogueActor_rosetta", "character/rosetta/name"),
        ("Vistamaria", "DialogueActor_vistamaria", "character/vistamaria/name")]
PLACES = [("City", "DialogueBG_City", 0, False), ("Courtyard", "DialogueBG_Courtyard", 1, False),
          ("Classroom", "DialogueBG_Classroom", 0, False), ("Library", "DialogueBG_Library", 0, False)]
MUSIC = "s-side-story-bgm-001"


def pair(left, right, speaker, left_pose="IdleLoop", right_pose="IdleLoop"):
    """Both on stage, the speaker as the Actor."""
    other = right if speaker == left else left
    side = {left: "left", right: "right"}
    poses = {left: left_pose, right: right_pose}
    return {"Actor": (speaker, side[speaker], poses[speaker]), "Listener": (other, side[other], poses[other])}


SCENES = [
    ("side-story_01_01_pre", [
        (None, "The bakery on Lantern Row, an hour before dawn. The oven will not light.",
         "ร้านขนมปังบนถนนโคมไฟ หนึ่งชั่วโมงก่อนรุ่งสาง เตาไม่ยอมติด", dict(place="City", sequence="FadeOut", music=MUSIC)),
        ("Ashford", "Stand back. My sword has lit worse than an oven.", "ถอยไป ดาบของฉันเคยจุดไฟมาแล้วแย่กว่าเตาอบนี่อีก",
         dict(cast=pair("Ashford", "Max", "Ashford", "Action4"))),
        ("Max", "That's not bread any more. That's charcoal with a crust.", "นั่นไม่ใช่ขนมปังแล้ว เป็นถ่านที่มีเปลือก",
         dict(cast=pair("Ashford", "Max", "Max", "IdleLoop", "Action3"))),
        ("Max", "Fine. We call it toast and charge double.", "ก็ได้ เราเรียกมันว่าขนมปังปิ้งแล้วขายราคาสองเท่า",
         dict(cast=pair("Ashford", "Max", "Max", "IdleLoop", "Action1"))),
    ]),
    ("side-story_01_02_pre", [
        (None, "The delivery cart creaks down the hill, trailing the smell of burnt toast.",
         "รถส่งของเอี๊ยดอ๊าดลงเนิน ลากกลิ่นขนมปังไหม้ตามมา", dict(place="City", sequence="FadeOut", music=MUSIC)),
        ("Max", "Something is following the cart. Something with wings.", "มีอะไรตามรถมา อะไรที่มีปีก",
         dict(cast=pair("Ashford", "Max", "Max", "IdleLoop", "Action3"))),
        ("Ashford", "Vespers. Apparently they like it burnt.", "เวสเปอร์ ดูเหมือนพวกมันจะชอบแบบไหม้",
         dict(cast=pair("Ashford", "Max", "Ashford", "Action2"))),
    ]),
    ("side-story_02_01_pre", [
        (None, "The infirmary garden, quiet after lights-out.", "สวนของห้องพยาบาล เงียบสงบหลังปิดไฟ",
         dict(place="Courtyard", sequence="FadeOut", music=MUSIC)),
        ("Anne", "The patients can't sleep with the fireworks from the festival.", "คนไข้นอนไม่หลับเพราะพลุจากงานเทศกาล",
         dict(cast=pair("Anne", "Lily", "Anne", "Action5"))),
        ("Lily", "Then I'll make one that doesn't bang. Just petals of light.", "งั้นฉันจะทำพลุที่ไม่มีเสียง มีแต่กลีบแสง",
         dict(cast=pair("Anne", "Lily", "Lily", "IdleLoop", "Action1"))),
        ("Anne", "A flower that opens without a sound. That I would like to see.", "ดอกไม้ที่บานโดยไร้เสียง อยากเห็นจริงๆ",
         dict(cast=pair("Anne", "Lily", "Anne", "Action4"))),
    ]),
    ("side-story_03_01_pre", [
        (None, "The academy's great game of hide and seek enters its seventh hour.",
         "เกมซ่อนหาครั้งใหญ่ของสถาบันเข้าสู่ชั่วโมงที่เจ็ด", dict(place="Courtyard", sequence="FadeOut", music=MUSIC)),
        ("Vicky", "Found you! Wait... Naru, are you asleep?", "เจอแล้ว! เดี๋ยวนะ... นารุ หลับอยู่เหรอ",
         dict(cast=pair("Vicky", "Naru", "Vicky", "Action1"))),
        ("Naru", "Since noon. Nobody said I had to be awake to win.", "ตั้งแต่เที่ยงแล้ว ไม่มีใครบอกว่าต้องตื่นถึงจะชนะ",
         dict(cast=pair("Vicky", "Naru", "Naru", "IdleLoop", "Action2"))),
    ]),
    ("side-story_04_01_pre", [
        (None, "The mess hall. A fourth table this month lies in two pieces.", "โรงอาหาร โต๊ะตัวที่สี่ของเดือนนี้หักเป็นสองท่อน",
         dict(place="Classroom", sequence="FadeOut", music=MUSIC)),
        ("Jeff", "Oak, iron bands, and a frame I welded myself. Try breaking this one.",
         "ไม้โอ๊ก รัดเหล็ก และโครงที่ฉันเชื่อมเอง ลองหักตัวนี้ดูสิ", dict(cast=pair("Jeff", "Lan", "Jeff", "Action4"))),
        ("Lan", "Is that a challenge? Because it sounded like a challenge.", "นั่นท้าหรือเปล่า เพราะฟังดูเหมือนท้านะ",
         dict(cast=pair("Jeff", "Lan", "Lan", "IdleLoop", "Action3"))),
    ]),
    ("side-story_05_01_pre", [
        (None, "A thunderstorm over the library roof, and a turret pointed at the sky.",
         "พายุฝนฟ้าคะนองเหนือหลังคาห้องสมุด และป้อมปืนที่เล็งขึ้นฟ้า", dict(place="Library", sequence="FadeOut", music=MUSIC)),
        ("Oswald", "By my theory, lightning will never strike the same turret twice.",
         "ตามทฤษฎีของฉัน ฟ้าจะไม่ผ่าป้อมปืนเดิมซ้ำสองครั้ง", dict(cast=pair("Sara", "Oswald", "Oswald", "IdleLoop", "Action2"))),
        ("Sara", "That's three times now. Want me to count them out loud?", "นั่นครั้งที่สามแล้ว อยากให้นับออกเสียงไหม",
         dict(cast=pair("Sara", "Oswald", "Sara", "Action1"))),
        ("Oswald", "I shall add a footnote.", "ฉันจะเพิ่มเชิงอรรถ", dict(cast=pair("Sara", "Oswald", "Oswald", "IdleLoop", "Action5"))),
    ]),
    ("side-story_06_01_pre", [
        (None, "A silver spoon is missing from the dragon's hoard.", "ช้อนเงินคันหนึ่งหายไปจากกองสมบัติของมังกร",
         dict(place="Classroom", sequence="FadeOut", music=MUSIC)),
        ("Ruvozoda", "Someone has robbed me. A small someone, with a tail.", "มีคนขโมยของข้า คนตัวเล็กๆ ที่มีหาง",
         dict(cast=pair("Momiji", "Ruvozoda", "Ruvozoda", "IdleLoop", "Action4"))),
        ("Momiji", "I brought it back! With a pudding. The spoon was for the pudding.",
         "ฉันเอามาคืนแล้ว! พร้อมพุดดิ้ง ช้อนเอาไว้กินพุดดิ้งไง", dict(cast=pair("Momiji", "Ruvozoda", "Momiji", "Action1"))),
        ("Ruvozoda", "...You are forgiven. Leave the pudding.", "...ข้ายกโทษให้ ทิ้งพุดดิ้งไว้ตรงนั้น",
         dict(cast=pair("Momiji", "Ruvozoda", "Ruvozoda", "IdleLoop", "Action2"))),
    ]),
    ("side-story_07_01_pre", [
        (None, "The observatory balcony, long after curfew.", "ระเบียงหอดูดาว เลยเวลาเคอร์ฟิวมานาน",
         dict(place="Courtyard", sequence="FadeOut", music=MUSIC)),
        ("Rosetta", "Vistamaria. Bed. Now.", "วิสตามาเรีย เข้านอน เดี๋ยวนี้", dict(cast=pair("Rosetta", "Vistamaria", "Rosetta", "Action4"))),
        ("Vistamaria", "Five more minutes. The meteors start at midnight.", "อีกห้านาที ฝนดาวตกจะเริ่มตอนเที่ยงคืน",
         dict(cast=pair("Rosetta", "Vistamaria", "Vistamaria", "IdleLoop", "Action1"))),
        ("Rosetta", "...Then I had better check that the sky is secure.", "...งั้นฉันต้องตรวจดูว่าท้องฟ้าปลอดภัยดี",
         dict(cast=pair("Rosetta", "Vistamaria", "Rosetta", "Action2"))),
    ]),
]
