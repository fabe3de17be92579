#pragma once

#include "game/combat/characters/base_character_controller.h"

namespace pellinor {

class BasePassiveSkillContainer;
class BasePassiveSkillController;
struct PassiveSkillData;

/// A battle character whose template may carry a passive skill.
class BaseCharacterControllerWithPassive : public BaseCharacterController {
public:
    void Describe(Fields& fields) override;
    void Dispose() override;
    /// Does nothing when the template has no container.
    void InitPassiveSkill(const std::string& characterId, int skillLevel, std::optional<int> characterQuality);

    Ref<BasePassiveSkillController> PassiveSkillController() const;
    /// For a passive skill that another character's template carries.
    void SetPassiveSkillContainer(BasePassiveSkillContainer* container);

protected:
    /// Looks among the enemies' passive skills, and logs a miss.
    [[nodiscard]] virtual Shared<PassiveSkillData> TryGetPassiveSkillData(const std::string& characterId,
                                                                          std::optional<int> characterQuality) const;
    void DisposePassiveSkill();

private:
    Ref<BasePassiveSkillContainer> passiveSkillContainer;
};

} // namespace pellinor
