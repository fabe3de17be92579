/*
 * Turns a squad's list of character ids into progression records of the same length and order, so
 * that an index in the result is also an index in `squad.Characters`.
 */
#include "game/modes/squad_progression_snapshot.h"

#include "game/backend/models/squad_models.h"
#include "game/data/player/player_character.h"
#include "game/data/player/player_character_model.h"

namespace pellinor {

std::vector<BaseCharacterWithProgressionModel> SnapshotSquadProgression(const SquadInfo& squad,
                                                                        const PlayerCharacter* owned) {
    std::vector<BaseCharacterWithProgressionModel> result;
    for (const std::string& id : squad.Characters) {
        BaseCharacterWithProgressionModel slot;
        slot.Id = id;
        // Tested before the owned characters: when the player also owns a character with this id,
        // the rented one's progression is reported.
        if (squad.RentedCharacter && !id.empty() && squad.RentedCharacter->Id == id) {
            slot = static_cast<const BaseCharacterWithProgressionModel&>(*squad.RentedCharacter);
        } else if (const Shared<PlayerCharacterModel> character =
                       owned && !id.empty() ? owned->TryGetUnlockedCharacter(id) : nullptr) {
            // Copied field by field, so `Id` keeps the value set above.
            slot.XP = character->XP;
            slot.Quality = character->Quality;
            slot.LimitBreak = character->LimitBreak;
            slot.CharacterSkillsProgression = character->CharacterSkillsProgression;
            slot.EnhancementPresetsLookup = character->EnhancementPresets;
            slot.EnhancementPresetIndex = character->EnhancementPresetIndex;
        }
        result.push_back(std::move(slot));
    }
    return result;
}

} // namespace pellinor
