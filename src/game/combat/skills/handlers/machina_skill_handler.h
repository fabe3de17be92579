#pragma once

#include "game/combat/skills/handlers/base_skill_handler.h"
#include "game/combat/skills/handlers/machina_skill_status_model.h"

namespace pellinor {

class MachinaPointHandler;
class MachinaSkillController;
class PlayerCharacterController;

/// In order of priority: a character's id, and whether its machina skill is used automatically.
using AutoMachinaSettings = std::vector<std::pair<std::string, bool>>;

/// A machina skill that belongs to no member of the squad.
struct ExtraMachinaSkillModel {
    Ref<ISkillUser> SkillUser;
    std::string MachinaSkillId;
    int MachinaPointRequire = 0;
    int SkillLevel = 1;
    Ref<pellinor::MachinaSkillController> MachinaSkillController;
};

/// One side's machina skills: which can be used, and the one that is pending. Skills are named by their user's id.
class MachinaSkillHandler : public BaseSkillHandler {
public:
    /// The targets of the skill under the finger on the wheel.
    Event<CharacterList> EventMachinaSkillTargetsUpdated;

    void Init(const CharacterList& characters, GameplayController* battle, MachinaPointHandler* pointHandler,
              const AutoMachinaSettings& autoMachinaSettings);
    void Dispose() override;
    bool TriggerPendingSkill() override;
    /// Of the last skill whose actions ran.
    const std::optional<SkillActionResultWithUserModel>& TriggeredSkillActionResult() const {
        return triggeredSkillActionResult;
    }

    bool IsSkillExisted(Guid skillUserUId) const { return skillIdLookup.contains(skillUserUId); }
    /// Empty when the user has none.
    std::string GetSkillId(Guid skillUserUId) const { return skillIdLookup.GetOr(skillUserUId); }
    /// Ready, paid for, and its user free to act.
    bool IsSkillAvailable(Guid skillUserUId) const;
    bool IsSkillReady(Guid skillUserUId) const;
    bool IsAutoUseAllow(Guid skillUserUId) const;
    bool IsSkillLocked(Guid characterUId) const;
    bool IsExtraMachinaSkill(const std::string& skillId) const;
    void SetExtraMachinaSkill(ExtraMachinaSkillModel model);

    /// In the order of the users, locked skills included. The extra skill comes first, here and below.
    std::vector<MachinaSkillStatusModel> GetAllMachinaSkillStatusModels() const;
    /// In the squad's order of priority, without the locked.
    std::vector<MachinaSkillStatusModel> GetAllMachinaSkillStatusModelsFromSquadPreset() const;
    /// Lights up the targets of the skill under the finger.
    void OnMachinaSkillSelected(const std::string& skillId, Guid skillUserUId);

private:
    using BaseSkillHandler::Init;

    void Subscribe() override;
    void SubscribeSkillUser(ISkillUser* skillUser) override;
    void PrepareSkillIdLookup(const CharacterList& characters);
    void InitAutoMachinaSettingsBySkillId(const CharacterList& characters,
                                          const AutoMachinaSettings& settingsByCharacterId);
    void OnMachinaSkillUsed(Guid skillUserUId, const std::string& machinaSkillId);
    void SetExtraMachinaSkillAsPendingSkill(const std::string& machinaSkillId);
    void OnDoMachinaSkillActionFinished(const SkillActionResultWithUserModel& model) {
        triggeredSkillActionResult = model;
    }
    void OnMachinaSkillCompleted(bool isSuccess, Guid characterUId);

    /// Logs a user without a skill.
    bool CheckSkillExists(Guid skillUserUId) const;
    bool IsExtraSkillUser(Guid skillUserUId) const { return IsExtraMachinaSkill(GetSkillId(skillUserUId)); }
    Ref<PlayerCharacterController> TryGetCharacter(Guid skillUserUId) const;
    Ref<MachinaSkillController> TryGetSkill(Guid skillUserUId) const;
    std::vector<MachinaSkillStatusModel> GetExtraSkillStatusModels() const;
    void AppendStatusModel(std::vector<MachinaSkillStatusModel>& models, PlayerCharacterController& character,
                           bool isAutoUsed) const;

    Map<Guid, std::string> skillIdLookup;

    /// From `Init`, which builds `skillIdLookup`, to `Dispose`.

    bool isSkillIdLookupReady = false;
    std::optional<SkillActionResultWithUserModel> triggeredSkillActionResult;
    std::optional<ExtraMachinaSkillModel> extraMachinaSkillModel;
    Ref<MachinaPointHandler> machinaPointHandler;
    /// The squad's settings, with skill ids in place of character ids.
    AutoMachinaSettings autoMachinaSettingsBySkillId;
};

} // namespace pellinor
