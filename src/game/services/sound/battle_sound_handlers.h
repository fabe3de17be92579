#pragma once

#include "engine/core/guid.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/sound_config_keys.h"

namespace pellinor {

class BaseCharacterCombatController;
class BaseCharacterController;
class GameDataManager;
class SkillActionResultModel;
struct AttackResultModel;
struct SkillActionData;

/// The base of a battle character's sound handlers: it finds the sound manager and loads the handler's own sounds
/// under one usage, which Dispose releases.
class BaseSFXHandler : public Component {
public:
    virtual void Init(BaseCharacterController* character);
    virtual void Dispose();

    const Ref<BaseCharacterController>& CharacterController() const { return characterController; }
    Guid SoundLoadedId() const { return soundLoadedId; }

protected:
    virtual void Subscribe() {}
    virtual void Unsubscribe() { subscriptions.Clear(); }
    /// One usage for every non-empty id of the lists.
    void LoadSound(std::initializer_list<std::vector<std::string>> soundParams);
    static Set<std::string> CombineSoundParams(std::initializer_list<std::vector<std::string>> soundParams);
    void PlaySound(const std::string& soundId) const;
    void Play3DSound(const std::string& soundId) const;
    void LogError(std::string_view message) const;
    void SetSoundLoadedId(Guid id) { soundLoadedId = id; }

    Ref<GameDataSoundManager> gameDataSoundManager;
    Ref<BaseCharacterController> characterController;
    Subscriptions subscriptions;

private:
    Guid soundLoadedId;
};

/// Plays the hit or miss sound of each hit of a basic attack, by the hit's index.
class BasicAttackSFXHandler : public BaseSFXHandler {
public:
    static constexpr int DEFAULT_HIT_INDEX = 0;
    static constexpr int DEFAULT_MISS_INDEX = 0;

    void Describe(Fields& fields) override;
    void Init(BaseCharacterController* character) override;

private:
    void Subscribe() override;
    void OnNormalAttackUsed(const Shared<AttackResultModel>& attackResult, int hitIndex);
    /// The index is clamped to the list; an empty list plays nothing.
    void PlayBasicAttackHitSFXAtIndex(int index) const { PlayAtIndex(hitSFXIds, index); }
    void PlayBasicAttackMissSFXAtIndex(int index) const { PlayAtIndex(missSFXIds, index); }
    void PlayAtIndex(const std::vector<std::string>& sounds, int index) const;

    std::vector<std::string> hitSFXIds;
    std::vector<std::string> missSFXIds;
    Ref<BaseCharacterCombatController> characterCombatController;
};

/// Plays, for each target of a combat skill's action, the action's hit or miss sound.
class CombatSkillSFXHandler : public BaseSFXHandler {
public:
    void Init(BaseCharacterController* character) override;
    void Dispose() override;

private:
    void Subscribe() override;
    void OnCombatSkillDisplayActionResult(const std::string& actionId,
                                          const std::vector<Shared<SkillActionResultModel>>& results) const;
    [[nodiscard]] Shared<SkillActionData> TryGetSkillActionData(const std::string& actionId) const;

    Ref<GameDataManager> gameDataManager;
};

/// The shield loop, the shield break and the character's death cry.
class GenericCharacterSFXHandler : public BaseSFXHandler {
public:
    static constexpr const char* BREAK_SFX_ID = SoundConfigKeys::SFX::Combat::GENERIC_GAMEPLAY_BREAK_SFX_SOUND_ID;

    void Describe(Fields& fields) override;
    void Init(BaseCharacterController* character) override;
    void Dispose() override;

    void SetDeadSFXIdFromData(const std::string& characterId);
    void PlayShieldAddedSFX();
    void StopPlayingShieldLoopSFX();
    void PlayShieldBrokenSFX();

private:
    void Subscribe() override;
    void OnCharacterDied(BaseCharacterController* controller) const;

    std::string shieldLoopSFX;
    std::optional<PlaySoundResult> shieldLoopSFXResult;
    std::string characterDeadSFXId;
};

} // namespace pellinor
