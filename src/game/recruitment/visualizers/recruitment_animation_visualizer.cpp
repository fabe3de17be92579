/*
 * Loads, plays and releases the animation of a roll, built from a scene object, a timeline chosen
 * by the highest rarity drawn and the figure of the highest-tier character. Preloading starts the
 * three loads and returns, and callbacks keep the loaded objects inactive until
 * DisplayResultAnimation hands them to the scene. When the scene or the UI animation ends, both
 * are hidden, the timeline and figure are released and listeners are told. The scene object itself
 * is kept for the next roll until Dispose.
 */
#include "game/recruitment/visualizers/recruitment_animation_visualizer.h"

#include "engine/core/random.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/foundation/shared_context.h"
#include "game/recruitment/loot_box_controller.h"
#include "game/recruitment/recruitment_visualizer.h"
#include "game/recruitment/widgets/gi_recruitment_animation_scene.h"
#include "game/recruitment/widgets/ui_recruitment_result_animation.h"
#include "game/story/timeline_player.h"

namespace pellinor {

RecruitmentAnimationVisualizer::RecruitmentAnimationVisualizer(const RecruitmentAnimationVisualizerParams& param)
    : assetManager(SharedContext::Get<AssetManager>()), visualizer(param.Visualizer),
      recruitmentResult(param.RecruitmentResult) {
    // May stay null when there is no result view or it has no animation. Construction then stops
    // quietly, and DisplayResultAnimation later logs the error.
    resultAnimation = recruitmentResult ? recruitmentResult->ResultAnimation() : nullptr;
    if (!resultAnimation)
        return;
    resultAnimation->Init();
    resultAnimation->EventDisplayAnimationEnded.Add(this, &RecruitmentAnimationVisualizer::OnAnimationEnded);
}

RecruitmentAnimationVisualizer::~RecruitmentAnimationVisualizer() = default;

void RecruitmentAnimationVisualizer::PreloadRecruitmentResultAnimationComponent(
    const RewardDataContainer& recruitedResult) {
    LoadAnimationScene();
    // The name is chosen once and remembered for DisplayResultAnimation. For an Epic draw the
    // choice is random, so choosing again at display time could name a timeline that was never
    // loaded.
    currentTimelinePartName = ChooseTimelinePartName(recruitedResult);
    LoadAnimationTimeline(currentTimelinePartName);
    LoadCharacterFigure(ChooseCharacterId(recruitedResult));
}

void RecruitmentAnimationVisualizer::LoadCharacterFigure(const std::string& characterId) {
    // The figure of an earlier preload goes first, even if the new id is empty, so an old
    // character can't appear in a roll that drew none.
    ReleaseCharacterFigure();
    if (characterId.empty() || !assetManager)
        return;
    // Raised before the request, so that a callback run at once would lower it for good and not
    // have it raised again behind it. The scene and timeline loads keep the same order.
    characterFigureLoading = true;
    characterFigureHandle = assetManager->InstantiateAsync(
        fmt::format(CHARACTER_FIGURE_ADDRESS_FORMAT, characterId), nullptr,
        Bind(this, [this, characterId](Ref<SceneObject> figure) {
            characterFigureLoading = false;
            if (figure)
                return figure->SetActive(false);
            // The scene's own figure stands in.
            LootBoxController::LogError("[RecruitmentAnimationVisualizer].LoadCharacterFigure : no figure of " +
                                        characterId);
        }));
}

void RecruitmentAnimationVisualizer::ReleaseCharacterFigure() {
    characterFigureLoading = false;
    // The member is emptied before the release, so a repeated call finds null and does nothing.
    if (const Shared<AssetObjectHandle> handle = std::exchange(characterFigureHandle, nullptr))
        handle->Release();
}

void RecruitmentAnimationVisualizer::LoadAnimationScene() {
    // An existing handle means the scene is loaded or on its way, so later preloads reuse it and
    // no second copy is made.
    if (resultAnimationSceneHandle || !assetManager)
        return;
    animationSceneLoading = true;
    resultAnimationSceneHandle = assetManager->InstantiateAsync<GIRecruitmentAnimationScene>(
        GI_ANIMATION_SCENE_NAME, nullptr, Bind(this, &RecruitmentAnimationVisualizer::OnAnimationSceneLoaded));
}

void RecruitmentAnimationVisualizer::OnAnimationSceneLoaded(Ref<GIRecruitmentAnimationScene> scene) {
    animationSceneLoading = false;
    if (!scene) {
        LootBoxController::LogError(
            "[RecruitmentAnimationVisualizer].LoadAnimationScene : resultAnimationScene is null");
        return;
    }
    resultAnimationScene = scene;
    scene->Init();
    scene->EventEndSequenceEnded.Add(this, &RecruitmentAnimationVisualizer::OnAnimationEnded);
    scene->EventIntroEnded.Add(this, &RecruitmentAnimationVisualizer::OnIntroEnded);
    scene->EventStampTriggered.Add(this, &RecruitmentAnimationVisualizer::OnStampTriggered);
    // Kept inactive, since loading ends well before the animation is due.
    scene->GetSceneObject()->SetActive(false);
}

std::string RecruitmentAnimationVisualizer::ChooseCharacterId(const RewardDataContainer& recruitedResult) const {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    std::string best;
    // Starting from 0 with a strict comparison means that a tier of 0 or less is never picked and
    // the earliest draw wins a tie. For tiers 1, 3, 3 the second draw is chosen. With no character
    // among the draws the result is empty, and no figure is loaded.
    int bestTier = 0;
    for (const auto& draw : recruitedResult.RewardData) {
        const Shared<PlayableCharacterData> data = gameData ? gameData->TryGetPlayableCharacterData(draw.Key) : nullptr;
        if (data && data->CharacterRarity && data->CharacterRarity->TierValue > bestTier) {
            best = draw.Key;
            bestTier = data->CharacterRarity->TierValue;
        }
    }
    return best;
}

std::string RecruitmentAnimationVisualizer::ChooseTimelinePartName(const RewardDataContainer& recruitedResult) const {
    // Draws that are items rather than characters do not count, and are no fault.
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    // Starts unset, so the first character counts whatever its tier. If it stays unset, or ends as
    // a rarity not tested below, the default timeline is used.
    CharacterRarityEnum best;
    for (const auto& draw : recruitedResult.RewardData) {
        const Shared<PlayableCharacterData> data = gameData ? gameData->TryGetPlayableCharacterData(draw.Key) : nullptr;
        if (!data || !data->CharacterRarity)
            continue;
        if (!best || data->CharacterRarity->TierValue > best->TierValue)
            best = data->CharacterRarity;
    }
    if (best == CharacterRarityEnum::Legend)
        return ANIMATION_3_STAR_TYPE_1_TIMELINE_NAME;
    // Epic has two timelines, and one is drawn at random for each roll.
    if (best == CharacterRarityEnum::Epic)
        return Random::Range(0, 2) == 0 ? ANIMATION_2_STAR_TYPE_1_TIMELINE_NAME : ANIMATION_2_STAR_TYPE_2_TIMELINE_NAME;
    if (best == CharacterRarityEnum::Rare)
        return ANIMATION_1_STAR_TYPE_1_TIMELINE_NAME;
    return ANIMATION_DEFAULT_TIMELINE_NAME;
}

void RecruitmentAnimationVisualizer::LoadAnimationTimeline(const std::string& address) {
    animationTimelineLoading = true;
    // A timeline already in the dictionary isn't requested again, and the flag is lowered at once
    // because no callback will do it.
    if (cacheTimelineDict.contains(address) || !assetManager) {
        animationTimelineLoading = false;
        return;
    }
    // The callback keeps its own copy of the address. The parameter can refer to
    // currentTimelinePartName, which HideAnimation empties, perhaps before the load ends.
    cacheTimelineDict[address] = assetManager->InstantiateAsync<TimelinePlayer>(
        address, nullptr, Bind(this, [this, address](Ref<TimelinePlayer> timeline) {
            OnAnimationTimelineLoaded(address, std::move(timeline));
        }));
}

// The address is taken by value because releasing the handle may destroy the callback that holds
// the caller's string, while the erase still needs it.
void RecruitmentAnimationVisualizer::OnAnimationTimelineLoaded(std::string address, Ref<TimelinePlayer> timeline) {
    animationTimelineLoading = false;
    if (timeline) {
        timeline->GetSceneObject()->SetActive(false);
        return;
    }
    LootBoxController::LogError(
        "[RecruitmentAnimationVisualizer].LoadAnimationTimeline : resultAnimationTimeline is null");
    // A failed entry is removed, since LoadAnimationTimeline skips any address it finds in the
    // dictionary and would never try this one again.
    if (const Shared<TimelineHandle>* handle = cacheTimelineDict.TryGet(address)) {
        (*handle)->Release();
        cacheTimelineDict.erase(address);
    }
}

Ref<TimelinePlayer> RecruitmentAnimationVisualizer::GetAnimationTimeline(const std::string& address) const {
    if (cacheTimelineDict.empty()) {
        LootBoxController::LogError(
            "[RecruitmentAnimationVisualizer].GetAnimationTimeline : cacheTimelineDict is empty");
        return nullptr;
    }
    const Shared<TimelineHandle>* handle = cacheTimelineDict.TryGet(address);
    if (!handle) {
        LootBoxController::LogError("[RecruitmentAnimationVisualizer].GetAnimationTimeline : timeline[" + address +
                                    "] has not been loaded yet");
        return nullptr;
    }
    // An entry exists from the moment of the request, so a timeline that is still loading has a
    // handle but may have no component yet. That gives null too, with its own message.
    const Ref<TimelinePlayer> timeline = (*handle)->Component();
    if (!timeline)
        LootBoxController::LogError("[RecruitmentAnimationVisualizer].GetAnimationTimeline : timeline[" + address +
                                    "] is null");
    return timeline;
}

void RecruitmentAnimationVisualizer::ReleaseAnimationTimeline(const std::string& address) {
    // An empty address means nothing is held, which is normal after a first HideAnimation, so it
    // isn't logged.
    if (address.empty())
        return;
    if (cacheTimelineDict.empty()) {
        LootBoxController::LogError("[RecruitmentAnimationVisualizer].GetAnimationTimeline : cacheTimelineDict is "
                                    "empty, cannot remove timeline[" +
                                    address + "]");
        return;
    }
    const Shared<TimelineHandle>* handle = cacheTimelineDict.TryGet(address);
    if (!handle) {
        LootBoxController::LogError("[RecruitmentAnimationVisualizer].GetAnimationTimeline : timeline[" + address +
                                    "] has not been loaded yet");
        return;
    }
    (*handle)->Release();
    // Erased last, because handle points into the dictionary and would dangle if the entry went
    // before the release.
    cacheTimelineDict.erase(address);
}

void RecruitmentAnimationVisualizer::DisplayResultAnimation() {
    if (!resultAnimation) {
        LootBoxController::LogError(
            "[RecruitmentAnimationVisualizer].DisplayResultAnimation : UI resultAnimation is null");
        return;
    }
    // The UI animation and the scene are both required, and both are checked before either is
    // shown, so a refusal leaves neither half on screen.
    if (!resultAnimationScene) {
        LootBoxController::LogError(
            "[RecruitmentAnimationVisualizer].DisplayResultAnimation : GI resultAnimationScene is null");
        return;
    }
    resultAnimation->Display();
    const Ref<Camera> referenceCamera = recruitmentResult ? recruitmentResult->GetCamera() : nullptr;
    // The camera, timeline and figure may each be null here, so Show must accept that. A figure
    // that hasn't arrived doesn't hold up the display.
    resultAnimationScene->Show({referenceCamera, GetAnimationTimeline(currentTimelinePartName),
                                characterFigureHandle ? characterFigureHandle->Asset() : nullptr});
}

// Reached from the end of the UI animation or of the scene's sequence. Hiding comes before the
// event, so a listener that starts the next preload doesn't have its new timeline and figure
// released by this call.
void RecruitmentAnimationVisualizer::OnAnimationEnded() {
    HideAnimation();
    EventDisplayAnimationEnded();
}

void RecruitmentAnimationVisualizer::HideAnimation() {
    if (resultAnimationScene)
        resultAnimationScene->Hide();
    if (resultAnimation)
        resultAnimation->Hide();
    // Empties the remembered name while passing it on, so hiding twice releases the timeline once.
    ReleaseAnimationTimeline(std::exchange(currentTimelinePartName, {}));
    ReleaseCharacterFigure();
}

void RecruitmentAnimationVisualizer::Dispose() {
    // Covers timelines that were preloaded but never played; those that were played have been
    // released by HideAnimation.
    for (const auto& [address, handle] : cacheTimelineDict)
        if (handle)
            handle->Release();
    cacheTimelineDict.clear();
    ReleaseCharacterFigure();
    // The handle is released even if the scene hasn't arrived, which covers a load in progress.
    // The handlers are removed just when there is a scene, as they are added in its load callback,
    // and before the release, while the scene still exists.
    if (resultAnimationSceneHandle) {
        if (resultAnimationScene) {
            resultAnimationScene->EventEndSequenceEnded.Remove(this);
            resultAnimationScene->EventIntroEnded.Remove(this);
            resultAnimationScene->EventStampTriggered.Remove(this);
            resultAnimationScene->Dispose();
        }
        resultAnimationSceneHandle->Release();
        resultAnimationSceneHandle = nullptr;
    }
    resultAnimationScene = nullptr;
    if (resultAnimation) {
        // Takes this object off the animation it subscribed to in the constructor, so a later end
        // can't call into it.
        resultAnimation->EventDisplayAnimationEnded.Remove(this);
        resultAnimation->Dispose();
    }
    assetManager = nullptr;
    visualizer = nullptr;
    recruitmentResult = nullptr;
    resultAnimation = nullptr;
    animationSceneLoading = false;
    animationTimelineLoading = false;
    currentTimelinePartName.clear();
}

} // namespace pellinor
