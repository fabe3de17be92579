#pragma once

#include "game/backend/enums/character_enums.h"
#include "game/combat/battle/cutscene_play_mode_enum.h"
#include "game/combat/skills/skill_types.h"

namespace pellinor {

class BaseCutsceneSkillController;
class GameplayController;

/// A skill that has been asked for and waits for its battle state to trigger it.
struct PendingSkillModel {
    PendingSkillModel(Ref<ISkillUser> user, std::string skillId, CharacterSkillTypeEnum skillType)
        : PendingSkillUser(std::move(user)), PendingSkillID(std::move(skillId)), SkillType(skillType) {}
    virtual ~PendingSkillModel() = default;

    Ref<ISkillUser> PendingSkillUser;
    std::string PendingSkillID;
    CharacterSkillTypeEnum SkillType;
};

struct PendingCutsceneSkillModel : PendingSkillModel {
    using PendingSkillModel::PendingSkillModel;

    CutscenePlayModeEnum CutscenePlayMode = CutscenePlayModeEnum::FullCutscene;
};

/// Decides whether and when one kind of skill interrupts the fight; the characters' skill controllers do the work.
/// It finds the events of the battle's states in `SharedContext`.
class BaseSkillHandler : public Object {
public:
    /// Just before the pending skill is triggered, whether or not that succeeds.
    Event<ISkillUser*> EventSkillPrestart;
    Event<ISkillUser*> EventSkillCompleted;
    Event<> EventPendingSkillReady;

    virtual void Init(const CharacterList& characters, GameplayController* battle);
    virtual void Dispose();
    /// For characters that join the battle later.
    void UpdateSkillUsers(const CharacterList& characters);
    void UpdateSkillUser(BaseCharacterController* character);

    bool IsSkillPending() const { return static_cast<bool>(pendingSkillModel); }
    const Shared<PendingSkillModel>& GetPendingSkillModel() const { return pendingSkillModel; }
    /// After a failure the caller clears the pending skill.
    virtual bool TriggerPendingSkill();
    virtual void ClearPendingSkill() { pendingSkillModel = nullptr; }

protected:
    virtual void Subscribe();
    virtual void Unsubscribe() { subscriptions.Clear(); }
    virtual void SubscribeSkillUser(ISkillUser* skillUser) = 0;
    virtual void InvokeSkillCompleted(ISkillUser* skillUser) { EventSkillCompleted(skillUser); }

    /// Empty too when the pool has since made someone else of that character.
    Ref<ISkillUser> TryGetSkillUser(Guid skillUserUId) const;

    Map<Guid, Ref<ISkillUser>> skillUserLookup;
    Ref<GameplayController> gameplayController;
    Shared<PendingSkillModel> pendingSkillModel;
    Subscriptions subscriptions;
};

/// The handler of a kind of skill that may play a cut-scene.
class BaseCutsceneSkillHandler : public BaseSkillHandler {
public:
    void Dispose() override;
    /// Of the skill that became pending last.
    CutscenePlayModeEnum CutscenePlayMode() const { return cutscenePlayMode; }
    /// Whether the action that the cut-scene shows would reach anyone from these targets.
    static bool VerifyCutsceneSkillTargets(const BaseCutsceneSkillController* cutsceneSkillController,
                                           const CharacterList& targets);

protected:
    void InvokeSkillCompleted(ISkillUser* skillUser) override;
    /// Releases the cut-scene state, when this user's cut-scene was shown.
    void InvokeCutsceneSkillCompleted(ISkillUser* skillUser);
    void SetPendingSkill(const BaseCutsceneSkillController& skill);

private:
    CutscenePlayModeEnum cutscenePlayMode = CutscenePlayModeEnum::FullCutscene;
};

} // namespace pellinor
