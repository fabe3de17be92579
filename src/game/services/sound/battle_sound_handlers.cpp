/*
 * Turns combat events of one character into sounds played at this component's transform. The base
 * Init fetches the sound manager, clears old subscriptions and calls Subscribe, so each handler
 * must set whatever its Subscribe reads before it calls the base. Basic attacks choose a sound by
 * hit index, skills by the outcome of each action result, and the generic handler covers death and
 * shields. Sounds loaded as a group are held under one id, which Dispose uses to unload them.
 */
#include "game/services/sound/battle_sound_handlers.h"

#include "game/combat/characters/base_character_combat_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

REGISTER_COMPONENT(BasicAttackSFXHandler);
REGISTER_COMPONENT(CombatSkillSFXHandler);
REGISTER_COMPONENT(GenericCharacterSFXHandler);

void BaseSFXHandler::Init(BaseCharacterController* character) {
    gameDataSoundManager = SharedContext::TryGet<GameDataSoundManager>();
    characterController = character;
    // Cleared before Subscribe, so a second Init does not leave the handler hearing an event twice
    // or still following the former character.
    subscriptions.Clear();
    Subscribe();
}

void BaseSFXHandler::Dispose() {
    Unsubscribe();
    // Unloading needs both the id and the manager, so it comes before either is cleared. With the
    // id emptied afterwards, a repeated Dispose unloads nothing.
    if (!soundLoadedId.IsEmpty() && gameDataSoundManager)
        gameDataSoundManager->UnloadSoundId(soundLoadedId);
    soundLoadedId = Guid();
    gameDataSoundManager = nullptr;
}

// Merges the lists into one set, dropping empty ids and duplicates: {"a", ""} and {"a", "b"} give
// "a" and "b".
Set<std::string> BaseSFXHandler::CombineSoundParams(std::initializer_list<std::vector<std::string>> soundParams) {
    Set<std::string> ids;
    for (const std::vector<std::string>& list : soundParams)
        for (const std::string& id : list)
            if (!id.empty())
                ids.insert(id);
    return ids;
}

void BaseSFXHandler::LoadSound(std::initializer_list<std::vector<std::string>> soundParams) {
    Set<std::string> ids = CombineSoundParams(soundParams);
    // When no id is left, nothing is loaded and soundLoadedId keeps its value. The play methods
    // pass on whether that id is set, so it has to be filled before they are called for a loaded
    // group.
    if (!ids.empty() && gameDataSoundManager)
        soundLoadedId = gameDataSoundManager->LoadSoundId(std::move(ids));
}

void BaseSFXHandler::PlaySound(const std::string& soundId) const {
    // The returned result is dropped, so a sound started here cannot be stopped through this
    // handler. An empty id means that no sound is configured and is skipped without a log.
    if (!soundId.empty() && gameDataSoundManager)
        static_cast<void>(gameDataSoundManager->StartPlay(soundId, !soundLoadedId.IsEmpty(), true, false));
}

void BaseSFXHandler::Play3DSound(const std::string& soundId) const {
    if (!soundId.empty() && gameDataSoundManager)
        static_cast<void>(gameDataSoundManager->StartPlay3DFollowTransform(soundId, GetTransform(),
                                                                           !soundLoadedId.IsEmpty(), true, false));
}

void BaseSFXHandler::LogError(std::string_view message) const {
    DebugLogHelper::LogError(fmt::format("{} | {}", ClassName(), message));
}

// Basic attacks.

void BasicAttackSFXHandler::Describe(Fields& fields) {
    fields.Optional("hitSFXIds", hitSFXIds);
    fields.Optional("missSFXIds", missSFXIds);
}

void BasicAttackSFXHandler::Init(BaseCharacterController* character) {
    // Must be set before the base Init, which calls Subscribe, and Subscribe reads it. A null
    // character leaves it null, and then no attack is listened to.
    characterCombatController = character ? character->CombatController() : nullptr;
    BaseSFXHandler::Init(character);
}

void BasicAttackSFXHandler::Subscribe() {
    if (characterCombatController)
        subscriptions.Add(characterCombatController->EventNormalAttackUsed, this,
                          &BasicAttackSFXHandler::OnNormalAttackUsed);
}

void BasicAttackSFXHandler::OnNormalAttackUsed(const Shared<AttackResultModel>& attackResult, int hitIndex) {
    // A missing result counts as a miss.
    if (attackResult && attackResult->IsHit)
        PlayBasicAttackHitSFXAtIndex(hitIndex);
    else
        PlayBasicAttackMissSFXAtIndex(hitIndex);
}

void BasicAttackSFXHandler::PlayAtIndex(const std::vector<std::string>& sounds, int index) const {
    // The index is clamped to the list: with three sounds, index 5 plays the third and -1 the
    // first, and a single sound serves every hit. An empty list must be ruled out first, since its
    // last index would be -1.
    if (!sounds.empty())
        Play3DSound(sounds[Clamp(index, 0, Count(sounds) - 1)]);
}

// Combat skills.

void CombatSkillSFXHandler::Init(BaseCharacterController* character) {
    // Fetched before the base Init starts the subscriptions, so the data is at hand when the first
    // result is heard.
    gameDataManager = SharedContext::TryGet<GameDataManager>();
    BaseSFXHandler::Init(character);
}

void CombatSkillSFXHandler::Dispose() {
    // The base runs first, so Unsubscribe is called while characterController is still set.
    BaseSFXHandler::Dispose();
    gameDataManager = nullptr;
    characterController = nullptr;
}

void CombatSkillSFXHandler::Subscribe() {
    if (characterController)
        subscriptions.Add(characterController->EventCombatSkillDisplayActionResult,
                          Bind(this, [this](const std::string& actionId, const ActionResultList& results) {
                              OnCombatSkillDisplayActionResult(actionId, results);
                          }));
}

void CombatSkillSFXHandler::OnCombatSkillDisplayActionResult(
    const std::string& actionId, const std::vector<Shared<SkillActionResultModel>>& results) const {
    // An action that is not found gives silence and no log.
    const Shared<SkillActionData> action = TryGetSkillActionData(actionId);
    if (!action)
        return;
    // Each result has its own sound: three results with two successes play the hit sound twice and
    // the miss sound once. They come from this component's transform, not from the targets.
    for (const Shared<SkillActionResultModel>& result : results)
        if (result)
            Play3DSound(result->IsSuccess() ? action->HitSoundId : action->MissSoundId);
}

Shared<SkillActionData> CombatSkillSFXHandler::TryGetSkillActionData(const std::string& actionId) const {
    return gameDataManager ? gameDataManager->TryGetSkillActionDataById(actionId) : nullptr;
}

// Shields and death.

void GenericCharacterSFXHandler::Describe(Fields& fields) {
    fields.Optional("shieldLoopSFX", shieldLoopSFX);
}

void GenericCharacterSFXHandler::Init(BaseCharacterController* character) {
    // The order of the three steps matters. The death sound is looked up first because Subscribe
    // skips the death event when the id is empty. Loading comes last because LoadSound needs the
    // sound manager that the base Init fetches.
    if (character)
        SetDeadSFXIdFromData(character->GetGameDataID());
    BaseSFXHandler::Init(character);
    LoadSound({{BREAK_SFX_ID}, {characterDeadSFXId}, {shieldLoopSFX}});
}

void GenericCharacterSFXHandler::Dispose() {
    // The loop is stopped before the base Dispose unloads the group that its sound belongs to.
    StopPlayingShieldLoopSFX();
    BaseSFXHandler::Dispose();
}

void GenericCharacterSFXHandler::SetDeadSFXIdFromData(const std::string& characterId) {
    const Ref<GameDataManager> gameData = SharedContext::TryGet<GameDataManager>();
    const Shared<BaseCharacterAssetData> asset = gameData ? gameData->TryGetCharacterAssetData(characterId) : nullptr;
    // When the data names no death sound, the id keeps the value it already had.
    if (asset && !asset->DeadSFXId.empty())
        characterDeadSFXId = asset->DeadSFXId;
}

void GenericCharacterSFXHandler::Subscribe() {
    // Without a death sound there is nothing to listen for, so a missing controller is reported
    // only when a sound would have been played.
    if (characterDeadSFXId.empty())
        return;
    if (!characterController) {
        LogError("GenericCharacterSFXHandler CharacterController is null");
        return;
    }
    subscriptions.Add(characterController->EventCharacterDied, this, &GenericCharacterSFXHandler::OnCharacterDied);
}

void GenericCharacterSFXHandler::OnCharacterDied(BaseCharacterController*) const {
    // The id is not tested again, because Subscribe adds this handler only when there is one.
    if (gameDataSoundManager)
        gameDataSoundManager->PlaySound3DAtTransformAndForget(characterDeadSFXId, GetTransform(), true, true);
}

void GenericCharacterSFXHandler::PlayShieldAddedSFX() {
    if (shieldLoopSFX.empty() || !gameDataSoundManager)
        return;
    // A loop that is no longer held could never be stopped.
    StopPlayingShieldLoopSFX();
    // The result is kept, unlike those of the one-shot sounds, because it is the only means of
    // stopping the loop later.
    shieldLoopSFXResult = gameDataSoundManager->StartPlay3DFollowTransform(shieldLoopSFX, GetTransform(), true, true);
}

void GenericCharacterSFXHandler::StopPlayingShieldLoopSFX() {
    if (shieldLoopSFXResult && shieldLoopSFXResult->IsPlaying())
        shieldLoopSFXResult->Stop();
    // Dropped even if the loop had already ended by itself, so a call with no loop running does
    // nothing.
    shieldLoopSFXResult.reset();
}

void GenericCharacterSFXHandler::PlayShieldBrokenSFX() {
    if (gameDataSoundManager)
        static_cast<void>(gameDataSoundManager->StartPlay3DFollowTransform(BREAK_SFX_ID, GetTransform(), true, true));
    // Outside the test for the manager, so the loop ends even when the break sound cannot be
    // played.
    StopPlayingShieldLoopSFX();
}

} // namespace pellinor
