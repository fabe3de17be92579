/*
 * Follows a pair of characters while a skill is aimed and shows the partner's assist rate as a
 * percentage. Show checks the pairing and that both are alive, then starts a routine that
 * refreshes the percentage and the ground indicator every frame. That routine ends through Hide,
 * called from outside or by the routine itself when one of the two dies or goes. The controllers
 * and characters are looked up once, at the first Show or Hide, and dropped in Dispose.
 */
#include "game/combat/presentation/visualizers/cross_skill_percent_visualizer.h"

#include "game/backend/models/squad_models.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/presentation/visualizers/gameplay_character_bar_visualizer.h"
#include "game/combat/skills/targeting/cross_skill_indicator.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("{0}| ", "CrossSkillPercentVisualizer").On(LogChannel::StagingAndDevelopment);

} // namespace

CrossSkillPercentVisualizer::CrossSkillPercentVisualizer(GameplayCharacterBarVisualizer* barVisualizer)
    : barVisualizer(barVisualizer) {}

// Rates are fractions of one: 0.125 becomes 12.5 and rounds to 12, while 0.375 becomes 37.5 and
// rounds to 38.
int CrossSkillPercentVisualizer::GetAssistRatePercent(float assistRate) {
    return static_cast<int>(RoundHalfToEven(static_cast<double>(assistRate * 100)));
}

// The characters present at the first use are the ones that can show a gauge; later ones are not taken.
void CrossSkillPercentVisualizer::LazyInitialize() {
    if (hasLazyInitialized)
        return;
    // The flag is set before the lookups, so they run once whatever they find.
    hasLazyInitialized = true;
    gameplayController = SharedContext::Get<GameplayController>();
    stageManager = gameplayController ? gameplayController->GetStageManager().Get() : nullptr;
    crossSkillIndicator = stageManager ? stageManager->GetCrossSkillIndicator() : nullptr;
    if (!gameplayController)
        return;
    for (const Ref<BaseCharacterController>& character : gameplayController->PlayerCharacters())
        if (const Ref<PlayerCharacterController> player = character.As<PlayerCharacterController>())
            playableCharacters[player->GetGameDataID()] = player;
}

bool CrossSkillPercentVisualizer::Show(const std::string& characterID) {
    LazyInitialize();
    const Shared<SquadInfo> squad = gameplayController ? gameplayController->PlayerSquad() : nullptr;
    const Shared<CharacterPairingInfo> pairing = squad ? squad->TryGetCharacterPairingInfo(characterID) : nullptr;
    // A character without a partner is an ordinary case, so it returns false without logging; a
    // partner missing from the battle is logged below.
    if (!pairing || pairing->PartnerID.empty())
        return false;
    const Ref<PlayerCharacterController>* character = playableCharacters.TryGet(characterID);
    const Ref<PlayerCharacterController>* partner = playableCharacters.TryGet(pairing->PartnerID);
    if (!character || !*character || !partner || !*partner) {
        LOG.Error("Show: character {} or its partner {} is not in the battle", characterID, pairing->PartnerID);
        return false;
    }
    if ((*character)->IsDead() || (*partner)->IsDead())
        return false;
    // Stored before the routine starts, because Hide needs the id to find the bar to switch off,
    // and the routine may call Hide.
    shownPartnerCharacterID = pairing->PartnerID;
    processRoutine.Restart(ProcessRoutine(*character, *partner, pairing->BondType == BondTypeEnum::Friend));
    return true;
}

// The references are taken by value so that they live in the coroutine across its frames.
Routine CrossSkillPercentVisualizer::ProcessRoutine(Ref<PlayerCharacterController> character,
                                                    Ref<PlayerCharacterController> partner, bool isFriend) {
    if (crossSkillIndicator) {
        crossSkillIndicator->SetActive(true);
        crossSkillIndicator->SetBondVisual(isFriend);
    }
    // An empty value differs from every number, so the first pass of the loop writes the
    // percentage.
    shownPercent.reset();
    if (barVisualizer && partner)
        barVisualizer->SetCrossSkillPercentActive(partner->GetTransform(), true);
    while (true) {
        if (!character || !partner || character->IsDead() || partner->IsDead()) {
            Hide();
            co_return;
        }
        const float assistRate = partner->StatsController() ? partner->StatsController()->AssistRate() : 0;
        const int percent = GetAssistRatePercent(assistRate);
        // The text is written when the whole number changes: rates of 0.301 and 0.304 both give
        // 30, so the second writes nothing.
        if (shownPercent != percent && barVisualizer) {
            barVisualizer->SetCrossSkillPercent(partner->GetTransform(), percent);
            shownPercent = percent;
        }
        if (crossSkillIndicator)
            crossSkillIndicator->SetPositionVisual(character->GetTransform()->Position(),
                                                   partner->GetTransform()->Position());
        co_await NextFrame();
    }
}

void CrossSkillPercentVisualizer::Hide() {
    LazyInitialize();
    if (crossSkillIndicator)
        crossSkillIndicator->SetActive(false);
    processRoutine.Stop();
    // A fallen partner's bar went with it, and took its chance along.
    if (shownPartnerCharacterID && barVisualizer)
        if (const Ref<PlayerCharacterController>* partner = playableCharacters.TryGet(*shownPartnerCharacterID);
            partner && *partner && !(*partner)->IsDead())
            barVisualizer->SetCrossSkillPercentActive((*partner)->GetTransform(), false);
    shownPartnerCharacterID.reset();
}

void CrossSkillPercentVisualizer::Dispose() {
    // Without this check, Hide would run the first lookup during teardown. The flag stays set
    // afterwards, so a later Show finds no controller and returns false.
    if (hasLazyInitialized)
        Hide();
    barVisualizer = nullptr;
    gameplayController = nullptr;
    stageManager = nullptr;
    crossSkillIndicator = nullptr;
    playableCharacters.clear();
}

} // namespace pellinor
