/*
 * Holds the outcome of one cut-scene skill as two maps from action id to results: those known when
 * the record is filled and those that arrive later. Readers get freshly built lists in which the
 * recorded results come before the extra ones, so changing a returned list does not alter the
 * record.
 */
#include "game/combat/presentation/cutscenes/cutscene_skill_action_result_model.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/data/records/skill_data.h"

#include <algorithm>

namespace pellinor {

// Extra results are not cleared, so those added before the record is filled are kept. The owner id
// is stored beside the controller and is an empty Guid when there is no controller.
void CutsceneSkillActionResultModel::SetData(BaseCharacterController* characterController,
                                             Shared<CutsceneSkillData> skillData, const CharacterList& mainSkillTargets,
                                             const ActionResultMap& actionResults, bool shouldPlayCutscene) {
    CharacterController = characterController;
    SkillOwnerUId = characterController ? characterController->CharacterUId() : Guid();
    SkillData = std::move(skillData);
    MainSkillTargets = mainSkillTargets;
    ActionResults = actionResults;
    ShouldPlayCutscene = shouldPlayCutscene;
}

// The first results for an action id create its list; later calls append, without removing
// duplicates.
void CutsceneSkillActionResultModel::UpdateExtraActionResult(const std::string& actionId,
                                                             const ActionResultList& newResults) {
    ActionResultList& list = ExtraActionResult[actionId];
    list.insert(list.end(), newResults.begin(), newResults.end());
}

ActionResultList CutsceneSkillActionResultModel::GetAllActionResults(bool isIncludeExtraResults) const {
    ActionResultList all;
    for (const auto& [id, list] : ActionResults)
        all.insert(all.end(), list.begin(), list.end());
    if (isIncludeExtraResults) {
        for (const auto& [id, list] : ExtraActionResult)
            all.insert(all.end(), list.begin(), list.end());
    }
    return all;
}

ActionResultList CutsceneSkillActionResultModel::GetActionResults(const std::string& actionId,
                                                                  bool isFilterOnlyMainSkillTarget) const {
    ActionResultList results;
    if (actionId.empty())
        return results;
    // With two recorded results and one extra for the same id, the list holds three, the extra one
    // last. An id found in neither map adds nothing.
    for (const ActionResultMap* source : {&ActionResults, &ExtraActionResult}) {
        if (const ActionResultList* list = source->TryGet(actionId))
            results.insert(results.end(), list->begin(), list->end());
    }
    if (!isFilterOnlyMainSkillTarget)
        return results;
    // Compares by object identity. Null results are dropped by the filter, though they stay in the
    // unfiltered list, and with no main targets the filtered list is empty.
    const auto isMainTarget = [this](const Shared<SkillActionResultModel>& result) {
        return result && std::ranges::any_of(MainSkillTargets, [&](const Ref<BaseCharacterController>& target) {
                   return target && target.Get() == result->Target.Get();
               });
    };
    std::erase_if(results, [&](const Shared<SkillActionResultModel>& result) { return !isMainTarget(result); });
    return results;
}

} // namespace pellinor
