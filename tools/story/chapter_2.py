# The second chapter: into Whisperwood after the stolen flame, to the Magus under the broken dome.
COMMENT = "The second chapter's conversations."
DATABASE = "Dialogue_Chapter2"
FILE = "dialogue_chapter2.xml"
CAST = [("Player", "", ""), ("Rosetta", "DialogueActor_rosetta", "character/rosetta/name"),
        ("Vistamaria", "DialogueActor_vistamaria", "character/vistamaria/name"),
        ("Ashford", "DialogueActor_ashford", "character/ashford/name"), ("Lucille", "DialogueActor_lucille", "character/lucille/name"),
        ("Lady_Hina_2", "DialogueActor_lady_hina_2", "character/lady_hina_1/name"),
        ("Magus", "DialogueActor_magus", "character/magus/name")]
PLACES = [("Forest", "DialogueBG_Forest", 1, False), ("Ruins", "DialogueBG_Ruins", 1, False)]
MUSIC = "s-story-bgm-001"


def duo(left, right, speaker, pose="IdleLoop"):
    other = right if speaker == left else left
    side = {left: "left", right: "right"}
    return {"Actor": (speaker, side[speaker], pose), "Listener": (other, side[other], "IdleLoop")}


SCENES = [
    ("main-story_02_01_pre", [
        (None, "Whisperwood. The trees lean close, and every path looks like the last.",
         "ป่ากระซิบ ต้นไม้โน้มเข้ามาชิด ทุกทางดูเหมือนทางเดิม", dict(place="Forest", cover="Black", sequence="FadeOut", music=MUSIC)),
        ("Vistamaria", "I know this path. I ran down it once, the other way.", "ฉันรู้จักทางนี้ เคยวิ่งผ่านมาครั้งหนึ่ง แต่คนละทิศ",
         dict(cast=duo("Vistamaria", "Rosetta", "Vistamaria", "Action2"))),
        ("Rosetta", "Then lead us, and we'll make sure nobody runs this time.", "งั้นนำทางไป แล้วเราจะดูแลไม่ให้ใครต้องวิ่งหนีอีก",
         dict(cast=duo("Vistamaria", "Rosetta", "Rosetta", "Action4"))),
    ]),
    ("main-story_02_02_pre", [
        (None, "Lady Hina blocks the way, a red thread wound tight around her wrists.",
         "ท่านหญิงฮินะขวางทาง ด้ายแดงพันรัดข้อมือนางแน่น", dict(place="Forest", sequence="FadeOut", music=MUSIC)),
        ("Lady_Hina_2", "Run, cadets. The Magus holds the other end, and he is pulling.",
         "หนีไป นักเรียน จอมเวทถือปลายด้ายอีกข้าง และเขากำลังดึง", dict(cast=duo("Ashford", "Lady_Hina_2", "Lady_Hina_2", "Action6"))),
        ("Ashford", "Then we cut the thread. Hold still, my lady.", "งั้นเราก็ตัดด้ายซะ อยู่นิ่งๆ นะท่านหญิง",
         dict(cast=duo("Ashford", "Lady_Hina_2", "Ashford", "Action4"))),
    ]),
    ("main-story_02_02_post", [
        (None, "The thread snaps. Lady Hina falls to her knees, free.", "ด้ายขาดสะบั้น ท่านหญิงฮินะทรุดลงคุกเข่า เป็นอิสระ",
         dict(place="Forest", sequence="FadeOut")),
        ("Lady_Hina_2", "The broken dome, past the ruins. He keeps every light he has taken there.",
         "โดมที่พังทลาย เลยซากปรักไป เขาเก็บแสงทุกดวงที่ขโมยมาไว้ที่นั่น", dict(cast=duo("Lucille", "Lady_Hina_2", "Lady_Hina_2", "Action2"))),
        ("Lucille", "Then that is where we are going.", "งั้นนั่นคือที่ที่เราจะไป", dict(cast=duo("Lucille", "Lady_Hina_2", "Lucille", "Action1"))),
    ]),
    ("main-story_02_03_pre", [
        (None, "Under the broken dome, a thousand stolen lights hang in jars.", "ใต้โดมที่พังทลาย แสงที่ถูกขโมยนับพันแขวนอยู่ในโถ",
         dict(place="Ruins", cover="Black", sequence="FadeOut", music=MUSIC)),
        ("Magus", "You came all this way for one little flame? I have stars.", "พวกเจ้ามาไกลขนาดนี้เพื่อเปลวไฟดวงเดียวหรือ ข้ามีดวงดาว",
         dict(cast=duo("Ashford", "Magus", "Magus", "Action5"))),
        ("Player", "Then you have three that aren't yours. We'll take them back.", "งั้นเจ้ามีสามดวงที่ไม่ใช่ของเจ้า เราจะเอาคืน",
         dict(cast={"Listener": ("Ashford", "left", "Action4"), "Listener2": ("Magus", "right", "IdleLoop")})),
    ]),
    ("main-story_02_03_post", [
        (None, "The jars shatter. Light pours up through the broken dome.", "โถแตกกระจาย แสงพวยพุ่งขึ้นผ่านโดมที่พังทลาย",
         dict(place="Ruins", cover="White", sequence="FadeInAndOut")),
        ("Lucille", "Look. Three stars, back where they belong.", "ดูสิ ดาวสามดวง กลับไปอยู่ที่ของมันแล้ว",
         dict(cast=duo("Lucille", "Rosetta", "Lucille", "Action1"))),
        ("Rosetta", "And the flame comes home with us. Well done, Captain {PlayerName}.",
         "และเปลวไฟก็กลับบ้านไปกับเรา ทำได้ดีมาก กัปตัน {PlayerName}", dict(cast=duo("Lucille", "Rosetta", "Rosetta", "Action4"))),
    ]),
]
