#include "game/recruitment/visualizers/recruitment_animation_visualizer.h"

#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/foundation/shared_context.h"
#include "game/recruitment/loot_box_controller.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

void RecruitmentAnimationVisualizer::Dispose() {
    routine.Stop();
    if (const Ref<UIRecruitmentAnimationCanvas> scene = canvas.Get())
        scene->Dispose();
    canvas.Release();
}

Color RecruitmentAnimationVisualizer::BestRarityColour(const RewardDataContainer& result) {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    CharacterRarityEnum best;
    for (const auto& draw : result.RewardData) {
        const Shared<PlayableCharacterData> data = gameData ? gameData->TryGetPlayableCharacterData(draw.Key) : nullptr;
        if (data && data->CharacterRarity && (!best || data->CharacterRarity->TierValue > best->TierValue))
            best = data->CharacterRarity;
    }
    if (!best)
        return Color::WHITE;
    return best->TryGetHighStarQualityVFXColor().value_or(Color::WHITE);
}

void RecruitmentAnimationVisualizer::PreloadRecruitmentResultAnimationComponent(const RewardDataContainer& result) {
    stampColour = BestRarityColour(result);
    if (canvas.IsHeld())
        return;
    canvas.Load(UIPageEnum::RecruitmentAnimationCanvas, Bind(this, &RecruitmentAnimationVisualizer::OnCanvasLoaded));
}

void RecruitmentAnimationVisualizer::OnCanvasLoaded() {
    if (const Ref<UIRecruitmentAnimationCanvas> scene = canvas.Get()) {
        scene->Init();
        scene->EventSkipButtonClicked.Add(this, &RecruitmentAnimationVisualizer::OnSkip);
        scene->Hide();
    }
}

void RecruitmentAnimationVisualizer::DisplayAnimation() {
    routine.Restart(AnimationRoutine());
}

Routine RecruitmentAnimationVisualizer::WaitPhase(float seconds) {
    isSkipRequested = false;
    for (float waited = 0; waited < seconds && !isSkipRequested; waited += Clock::DeltaTime())
        co_await NextFrame();
}

Routine RecruitmentAnimationVisualizer::AnimationRoutine() {
    const Ref<UIRecruitmentAnimationCanvas> scene = canvas.Get();
    if (scene) {
        scene->GetTransform()->SetAsLastSibling();
        scene->Show();
        scene->ShowPhase(0, stampColour);
    }
    co_await WaitPhase(INTRO_SECONDS);
    EventDisplayAnimationIntroEnded();
    if (scene)
        scene->ShowPhase(1, stampColour);
    co_await WaitPhase(LOOP_SECONDS);
    EventDisplayAnimationStampTriggered();
    if (scene)
        scene->ShowPhase(2, stampColour);
    co_await WaitPhase(STAMP_SECONDS);
    if (scene)
        scene->ShowPhase(3, stampColour);
    co_await WaitPhase(OUTRO_SECONDS);
    HideAnimation();
    EventDisplayAnimationEnded();
}

void RecruitmentAnimationVisualizer::HideAnimation() {
    if (const Ref<UIRecruitmentAnimationCanvas> scene = canvas.Get()) {
        scene->Clear();
        scene->Hide();
    }
}

} // namespace pellinor
