#pragma once

#include "game/combat/characters/skill_user.h"

namespace pellinor {

class BaseSkillController;
class GameDataManager;
class GameplayController;
struct SkillData;

/// One character's exceptions to the common rules of combat. An operation that answers nothing leaves them in force.
class BaseCharacterHandler : public Object {
public:
    virtual void Init(BaseCharacterController* character);
    virtual void Dispose();
    virtual void UpdateLogic(float deltaTime) {}
    virtual void OnCharacterDeployed() {}

    [[nodiscard]] virtual Ref<BaseCharacterController> TryGetAutoTarget(const SkillData& skillData) { return nullptr; }
    virtual bool HasSelfHandleLogicForAvailableAutoSkill(BaseSkillController* skillController) { return false; }
    virtual bool TryStartSelfHandleLogicForSkill(BaseSkillController* skillController) { return false; }
    /// These three answer whether the handler has taken the animation event.
    virtual bool TryDoCombatSkillAction(const std::string& input) { return false; }
    virtual bool TryDoCombatSkillActionByIndex(const std::string& input) { return false; }
    virtual bool TryDoCombatSkillAreaVFX(int index) { return false; }
    [[nodiscard]] virtual std::optional<float> TryGetMaxRemainingShieldDuration() { return {}; }

protected:
    void Log(std::string_view message) const;
    void LogError(std::string_view message) const;

    Ref<GameDataManager> gameDataManager;
    Ref<GameplayController> gameplayController;
    Ref<BaseCharacterController> characterController;
};

/// On the template of a character: makes its handler and owns it.
class BaseCharacterHandlerContainer : public Component {
public:
    /// A new handler for each character set-up.
    virtual void Init(BaseCharacterController* character);
    virtual void Dispose();
    virtual void UpdateLogic(float deltaTime);
    const Owned<BaseCharacterHandler>& CharacterHandler() const { return characterHandler; }

protected:
    virtual Owned<BaseCharacterHandler> CreateHandler() = 0;

    Owned<BaseCharacterHandler> characterHandler;
};

/// A container for one handler kind.
template <class Handler>
class CharacterHandlerContainerOf : public BaseCharacterHandlerContainer {
protected:
    Owned<BaseCharacterHandler> CreateHandler() override { return MakeOwned<Handler>(); }
};

} // namespace pellinor
