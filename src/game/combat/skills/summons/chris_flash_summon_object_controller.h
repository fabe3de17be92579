#pragma once

#include "engine/physics/collider.h"
#include "game/combat/skills/summons/base_summon_object_controller.h"

namespace pellinor {

class ChrisPassiveSkillController;
class ChrisSummonSkillHandler;
class SummonManager;
class VFXContainer;

/// One cloud of Chris's flash skill. It only tracks who stands in it; the shared skill handler acts on them. Its
/// collider has a diameter of 1.
class ChrisFlashSummonObjectController : public BaseSummonObjectController, public ITriggerListener {
public:
    void Describe(Fields& fields) override;
    void InitSummon(Guid summonGuid, const std::string& summonId, std::optional<float> duration,
                    Shared<SummonObjectData> data, ISkillUser* summoner) override;
    void DeploySummon() override;
    void Dispose() override;
    void SetVFXSpeed(float speed) override;
    void SetAnimatorSpeed(float speed) override {}
    /// Only the effect: the collider stays, so that nobody enters twice.
    void SetVisibleComponentActiveStatus(bool isActive) override;

    const CharacterList& CharactersInside() const { return charactersInside; }
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    void JoinPassive(ISkillUser* summoner);
    void OnCharacterInsideDied(BaseCharacterController* character) { Remove(character, true); }
    void Remove(BaseCharacterController* character, bool isClearEffect);
    /// False while another of the same Chris's clouds holds the character.
    bool IsClearEffect(BaseCharacterController* character) const;

    Ref<VFXContainer> vfxContainer;
    CharacterList charactersInside;
    Ref<SummonManager> summonManager;
    Ref<ChrisSummonSkillHandler> summonSkillHandler;
    Ref<ChrisPassiveSkillController> chrisPassiveController;
};

} // namespace pellinor
