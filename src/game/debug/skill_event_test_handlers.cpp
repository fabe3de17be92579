/*
 * Turns the end of a skill's cut-scene into the skill events of `BaseSkillHandler` for the
 * skill-event test. The flash handler listens to a player's flash skill and reports completion
 * when its cut-scene finishes. The cross handler listens to the same flash event, looks up the
 * user's partner in the test manager's squad and starts that partner's cross skill, whose own
 * cut-scene end then reports completion. Both accept skill users through a dynamic cast, so users
 * that are not player characters are passed over.
 */
#include "game/debug/skill_event_test_handlers.h"

#include "game/backend/models/squad_models.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/stats/game_formula.h"
#include "game/combat/skills/cross_skill_controller.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/debug/skill_event_test.h"
#include "game/foundation/logging.h"

namespace pellinor {

namespace {

constexpr Logger LOG;

} // namespace

void TestSkillEventFlashSkillHandler::SubscribeSkillUser(ISkillUser* skillUser) {
    auto* const player = dynamic_cast<PlayerCharacterController*>(skillUser);
    if (player && player->GetFlashSkillController())
        SubscribeMockupSkill(player->GetFlashSkillController().Get());
}

void TestSkillEventFlashSkillHandler::SubscribeMockupSkill(FlashSkillController* skill) {
    if (skill)
        subscriptions.Add(skill->EventCutsceneSkillFinished, this,
                          &TestSkillEventFlashSkillHandler::OnFlashSkillFinished);
}

void TestSkillEventFlashSkillHandler::UnSubscribeMockupSkill(FlashSkillController* skill) {
    // Detaches this handler from this one skill's event, so the other skills it follows stay
    // connected.
    if (skill)
        skill->EventCutsceneSkillFinished.Remove(this);
}

void TestSkillEventFlashSkillHandler::TriggerUseFlashSkillEvent(BaseCharacterController* character) {
    EventSkillPrestart(character);
}

void TestSkillEventFlashSkillHandler::OnFlashSkillFinished(BaseCharacterController* character, const CharacterList&) {
    auto* const player = dynamic_cast<PlayerCharacterController*>(character);
    if (!player) {
        LOG.Error("FlashSkillHandler : OnFlashSkillFinished, playerCharacter is null.");
        return;
    }
    InvokeSkillCompleted(player);
}

void TestSkillEventCrossSkillHandler::Init(const CharacterList& characters, TestSkillEventManager* manager) {
    // Stored before the base set-up, so the manager is already in place if that call leads to a
    // callback.
    testSkillEventManager = manager;
    BaseSkillHandler::Init(characters, nullptr);
}

void TestSkillEventCrossSkillHandler::SubscribeSkillUser(ISkillUser* skillUser) {
    auto* const player = dynamic_cast<PlayerCharacterController*>(skillUser);
    if (!player)
        return;
    if (player->GetFlashSkillController())
        subscriptions.Add(player->GetFlashSkillController()->EventCutsceneSkillFinished, this,
                          &TestSkillEventCrossSkillHandler::OnFlashSkillFinished);
    if (player->GetCrossSkillController())
        subscriptions.Add(player->GetCrossSkillController()->EventCutsceneSkillFinished, this,
                          &TestSkillEventCrossSkillHandler::OnCrossSkillFinished);
}

void TestSkillEventCrossSkillHandler::OnFlashSkillFinished(BaseCharacterController* character,
                                                           const CharacterList& targets) {
    auto* const flashUser = dynamic_cast<PlayerCharacterController*>(character);
    // The flash user must be found by its UId among this handler's skill users; otherwise no
    // partner answers.
    if (!flashUser || !TryGetSkillUser(flashUser->GetUId()) || !testSkillEventManager)
        return;
    const Shared<SquadInfo>& squad = testSkillEventManager->Squad();
    // Without a squad the pairing is null, which the next check treats like a character that has
    // no partner.
    const Shared<CharacterPairingInfo> pairing =
        squad ? squad->TryGetCharacterPairingInfo(flashUser->GetGameDataID()) : nullptr;
    if (!pairing || !pairing->HasPartner())
        return;
    const Ref<PlayerCharacterController> partner = testSkillEventManager->GetPlayableCharacter(pairing->PartnerID);
    if (!partner || partner->IsDead() || !partner->GetCrossSkillController())
        return;
    const auto& stats = partner->StatsController();
    // A failed assist check ends the answer here, before targets are set or a start is announced.
    if (!stats || !GameFormula::AssistCheck(stats->StatsModel().Get()))
        return;
    CrossSkillController& cross = *partner->GetCrossSkillController();
    // The order matters: the cross skill first receives the flash skill's user and targets, then
    // listeners hear of the start, and then the skill is triggered. The cut-scene plays only if
    // the trigger succeeds.
    cross.SetupCrossSkillTargets(flashUser, targets);
    EventSkillPrestart(partner.Get());
    if (cross.TriggerSkill())
        testSkillEventManager->PlaySkillCutscene(CharacterSkillTypeEnum::Cross);
}

void TestSkillEventCrossSkillHandler::OnCrossSkillFinished(BaseCharacterController* character, const CharacterList&) {
    auto* const player = dynamic_cast<PlayerCharacterController*>(character);
    if (!player) {
        LOG.Error("CrossSkillHandler : OnCrossSkillFinished, playerCharacter is null.");
        return;
    }
    InvokeSkillCompleted(player);
}

} // namespace pellinor
