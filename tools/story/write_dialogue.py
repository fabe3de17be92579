#!/usr/bin/env python3
"""Writes a dialogue database and its line texts from a short script of scenes.

    write_dialogue.py SCENES.py   # writes assets/content/story/<file>.xml and merges its lines into
                                  # assets/texts/story_dialogue.json

A scenes file defines DATABASE, FILE, CAST (name, stage figure address such as "DialogueActor_rosetta" or "", name
text key or ""), PLACES (name, set address, lighting index, is an event picture) and SCENES: (conversation title,
[(speaker or None, EN, TH, extras)]).
Extras: place=, cover= ("Black" or "White"), sequence=, music=, cast={role: (actor, "left"/"right"/"center", pose)}.
The speaker's role is "Actor"; every actor who stays on stage is named on each line.
"""
import json
import os
import runpy
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
VALUES = ["Black", "White", "None", "FadeInAndOut", "FadeIn", "FadeOut", "left", "right", "center", "IdleLoop",
          "Action1", "Action2", "Action3", "Action4", "Action5", "Action6", "Play", "Stop", "FadeOut"]


def escape(text):
    return text.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;").replace("'", "&apos;")


def main(path):
    script = runpy.run_path(path)
    items = {value: index + 1 for index, value in enumerate(dict.fromkeys(VALUES))}
    actors = {name: index + 1 for index, (name, _, _) in enumerate(script["CAST"])}
    places = {name: index + 1 for index, (name, _, _, _) in enumerate(script["PLACES"])}
    texts = {}
    out = [f'<!-- {script["COMMENT"]} Written by tools/story/write_dialogue.py. -->',
           f'<DialogueDatabase address="{script["DATABASE"]}">']
    for name, showcase, key in script["CAST"]:
        out.append(f'  <actor id="{actors[name]}" name="{name}">')
        if not showcase:
            out.append('    <field title="IsPlayer" type="bool" value="true"/>')
        else:
            out.append(f'    <field title="AssetName" value="{showcase}"/>')
            out.append(f'    <field title="DisplayNameLocalizationKey" value="{key}"/>')
        out.append('  </actor>')
    for value, index in items.items():
        out.append(f'  <item id="{index}" name="{value}"><field title="Value" value="{value}"/></item>')
    for name, asset, volume, is_picture in script["PLACES"]:
        out.append(f'  <location id="{places[name]}" name="{name}"><field title="AssetName" value="{asset}"/>'
                   f'<field title="GlobalVolume" type="number" value="{volume}"/>'
                   f'<field title="IsEventCG" type="bool" value="{"true" if is_picture else "false"}"/></location>')
    for number, (title, lines) in enumerate(script["SCENES"], 1):
        out.append(f'  <conversation id="{number}" title="{title}">')
        cast = list(dict.fromkeys(a for _, _, _, x in lines for a, _, _ in x.get("cast", {}).values()))
        used = list(dict.fromkeys(x["place"] for _, _, _, x in lines if "place" in x))
        out += [f'    <field title="Cast{i + 1}" type="actor" value="{actors[a]}"/>' for i, a in enumerate(cast)]
        out += [f'    <field title="Place{i + 1}" type="location" value="{places[p]}"/>' for i, p in enumerate(used)]
        for index, (speaker, en, th, extras) in enumerate(lines, 1):
            key = f"story/{title}/line-{index:02}"
            texts[key] = {"EN": en, "TH": th}
            speaks = f' actor="{actors[speaker]}"' if speaker else ""
            out.append(f'    <line{speaks} text="{escape(en)}">')
            out.append(f'      <field title="LocalizationKey" value="{key}"/>')
            if "place" in extras:
                out.append(f'      <field title="Location" type="location" value="{places[extras["place"]]}"/>')
            for field, extra in (("TransitionType", "cover"), ("TransitionSequence", "sequence")):
                if extra in extras:
                    out.append(f'      <field title="{field}" type="item" value="{items[extras[extra]]}"/>')
            for role, (actor, place, pose) in extras.get("cast", {}).items():
                out.append(f'      <field title="{role}" type="actor" value="{actors[actor]}"/>')
                out.append(f'      <field title="Position-{role}" type="item" value="{items[place]}"/>')
                out.append(f'      <field title="Pose-{role}" type="item" value="{items[pose]}"/>')
            if "music" in extras:
                out.append(f'      <field title="BGM" value="{extras["music"]}"/>')
            out.append('    </line>')
        out.append('  </conversation>')
    out.append('</DialogueDatabase>')
    with open(os.path.join(ROOT, "assets/content/story", script["FILE"]), "w") as file:
        file.write("\n".join(out) + "\n")
    texts_path = os.path.join(ROOT, "assets/texts/story_dialogue.json")
    merged = json.load(open(texts_path))
    merged.update(texts)
    with open(texts_path, "w") as file:
        file.write("{\n" + ",\n".join(f"  {json.dumps(k)}: {json.dumps(v, ensure_ascii=False)}"
                                      for k, v in merged.items()) + "\n}\n")


if __name__ == "__main__":
    main(sys.argv[1])
