/*
 * Gives each listed character a handler type with no overrides and a container type that names it.
 * The two lists run in parallel: the first declares the handlers, the second wraps each one in
 * CharacterHandlerContainerOf. Behaviour therefore comes from the base classes, and a change there
 * reaches all of these characters at once.
 */
#pragma once

#include "game/combat/skills/character_handlers/base_character_handler.h"

namespace pellinor {

/// The characters whose combat follows the common rules in everything: their handlers add nothing to the base.
class AnneCharacterHandler : public BaseCharacterHandler {};
// The bodies are empty, yet each character keeps a type of its own, so a rule can later be added
// to one without touching the others.
class AshfordCharacterHandler : public BaseCharacterHandler {};
class ChrisCharacterHandler : public BaseCharacterHandler {};
class ConradCharacterHandler : public BaseCharacterHandler {};
class DantaliaCharacterHandler : public BaseCharacterHandler {};
class JeffCharacterHandler : public BaseCharacterHandler {};
class LanCharacterHandler : public BaseCharacterHandler {};
class LilyCharacterHandler : public BaseCharacterHandler {};
class LockeCharacterHandler : public BaseCharacterHandler {};
class LucilleCharacterHandler : public BaseCharacterHandler {};
class MarinCharacterHandler : public BaseCharacterHandler {};
class MaxCharacterHandler : public BaseCharacterHandler {};
class NaruCharacterHandler : public BaseCharacterHandler {};
class NoraCharacterHandler : public BaseCharacterHandler {};
class OswaldCharacterHandler : public BaseCharacterHandler {};
class RosettaCharacterHandler : public BaseCharacterHandler {};
class RoyCharacterHandler : public BaseCharacterHandler {};
class SaraCharacterHandler : public BaseCharacterHandler {};
class RuvozodaCharacterHandler : public BaseCharacterHandler {};
class VickyCharacterHandler : public BaseCharacterHandler {};
class VistamariaCharacterHandler : public BaseCharacterHandler {};
class WakabaCharacterHandler : public BaseCharacterHandler {};
class ZenithCharacterHandler : public BaseCharacterHandler {};
// This form of Lady Hina has no special rules. The mark, shield and phase skill belong to
// LadyHinaBCharacterHandler, which is a separate type and not derived from this one.
class LadyHinaACharacterHandler : public BaseCharacterHandler {};
class RegiusUmbraCharacterHandler : public BaseCharacterHandler {};

// Each container names the handler of the same character as its template argument, so the handler
// has to be declared above it. A mismatched pair would still compile and give a character another
// one's handler type. A new character needs a line in both lists. An override added to a handler
// does not by itself require a change to its container; Momiji's handler has its own logic and its
// container is just as empty.
class AnneCharacterHandlerContainer : public CharacterHandlerContainerOf<AnneCharacterHandler> {};
class AshfordCharacterHandlerContainer : public CharacterHandlerContainerOf<AshfordCharacterHandler> {};
class ChrisCharacterHandlerContainer : public CharacterHandlerContainerOf<ChrisCharacterHandler> {};
class ConradCharacterHandlerContainer : public CharacterHandlerContainerOf<ConradCharacterHandler> {};
class DantaliaCharacterHandlerContainer : public CharacterHandlerContainerOf<DantaliaCharacterHandler> {};
class JeffCharacterHandlerContainer : public CharacterHandlerContainerOf<JeffCharacterHandler> {};
class LanCharacterHandlerContainer : public CharacterHandlerContainerOf<LanCharacterHandler> {};
class LilyCharacterHandlerContainer : public CharacterHandlerContainerOf<LilyCharacterHandler> {};
class LockeCharacterHandlerContainer : public CharacterHandlerContainerOf<LockeCharacterHandler> {};
class LucilleCharacterHandlerContainer : public CharacterHandlerContainerOf<LucilleCharacterHandler> {};
class MarinCharacterHandlerContainer : public CharacterHandlerContainerOf<MarinCharacterHandler> {};
class MaxCharacterHandlerContainer : public CharacterHandlerContainerOf<MaxCharacterHandler> {};
class NaruCharacterHandlerContainer : public CharacterHandlerContainerOf<NaruCharacterHandler> {};
class NoraCharacterHandlerContainer : public CharacterHandlerContainerOf<NoraCharacterHandler> {};
class OswaldCharacterHandlerContainer : public CharacterHandlerContainerOf<OswaldCharacterHandler> {};
class RosettaCharacterHandlerContainer : public CharacterHandlerContainerOf<RosettaCharacterHandler> {};
class RoyCharacterHandlerContainer : public CharacterHandlerContainerOf<RoyCharacterHandler> {};
class SaraCharacterHandlerContainer : public CharacterHandlerContainerOf<SaraCharacterHandler> {};
class RuvozodaCharacterHandlerContainer : public CharacterHandlerContainerOf<RuvozodaCharacterHandler> {};
class VickyCharacterHandlerContainer : public CharacterHandlerContainerOf<VickyCharacterHandler> {};
class VistamariaCharacterHandlerContainer : public CharacterHandlerContainerOf<VistamariaCharacterHandler> {};
class WakabaCharacterHandlerContainer : public CharacterHandlerContainerOf<WakabaCharacterHandler> {};
class ZenithCharacterHandlerContainer : public CharacterHandlerContainerOf<ZenithCharacterHandler> {};
// The template is enough here because the handler takes no settings. The container of the other
// form derives from BaseCharacterHandlerContainer and overrides CreateHandler, since it holds
// shift and scale values for its phase skill.
class LadyHinaACharacterHandlerContainer : public CharacterHandlerContainerOf<LadyHinaACharacterHandler> {};
class RegiusUmbraCharacterHandlerContainer : public CharacterHandlerContainerOf<RegiusUmbraCharacterHandler> {};

} // namespace pellinor
