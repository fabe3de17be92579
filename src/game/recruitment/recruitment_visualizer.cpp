/*
 * Puts a recruitment result on screen across two canvases: a camera canvas with the art and
 * backgrounds, and an overlay canvas with the summaries and buttons. LoadUIRecruitmentResult
 * fetches both, and InitComponents wires them together once both are there, passing their events
 * on as the visualizer's own. The preload methods start atlas loads beforehand, and
 * IsReadyToDisplayRecruitmentResult tells when the newest of them have stopped loading. Most
 * display methods turn reward data into models through RecruitmentConverter and hand them to the
 * overlay's widgets, which also use parts of the camera canvas.
 */
#include "game/recruitment/recruitment_visualizer.h"

#include "game/backend/models/loot_box_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/item_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/recruitment/loot_box_controller.h"
#include "game/recruitment/recruitment_converter.h"
#include "game/recruitment/widgets/ui_recruitment_character_splash_art.h"
#include "game/recruitment/widgets/ui_recruitment_result_animation.h"
#include "game/ui/ui_sprite_atlas_enum.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {
namespace {

// A recruitment's result sits under the popup canvas and over the header bar, its words and buttons over its ground.
constexpr int RESULT_CAMERA_ORDER = 560;
constexpr int RESULT_OVERLAY_ORDER = 570;

std::string AtlasOf(const UISpriteAtlasEnum& atlas) {
    return std::string(atlas->AtlasName);
}

} // namespace

REGISTER_COMPONENT(UIRecruitmentResultCameraCanvas);
REGISTER_COMPONENT(UIRecruitmentResultOverlayCanvas);

void UIRecruitmentResultCameraCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("revealEffect", revealEffect);
    fields("splashArts", splashArts);
    fields("singleSummarySplashArt", singleSummarySplashArt);
    fields("resultCharacterContainer", resultCharacterContainer);
    fields("openingCharacters", openingCharacters);
    fields("backgroundCharacterRarityOverlay", backgroundCharacterRarityOverlay);
    fields("resultMultipleSummaryBackground", resultMultipleSummaryBackground);
}

// Empties the canvas of the last result while keeping it loaded; HideRecruitmentResult calls this
// before hiding the canvas, so old art is not left on for the next showing.
void UIRecruitmentResultCameraCanvas::Clear() {
    HideRevealCharacterBG();
    resultCharacterContainer->SetActive(false);
    resultMultipleSummaryBackground->SetActive(false);
    for (const Ref<UIRecruitmentCharacterSplashArt>& slot : splashArts)
        slot->Hide();
    singleSummarySplashArt->Hide();
}

void UIRecruitmentResultCameraCanvas::Dispose() {
    for (const Ref<UIRecruitmentCharacterSplashArt>& slot : splashArts)
        slot->Dispose();
    singleSummarySplashArt->Dispose();
}

void UIRecruitmentResultOverlayCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("resultAnimation", resultAnimation);
    fields("resultCharacter", resultCharacter);
    fields("resultButtonPanel", resultButtonPanel);
    fields("resultSingleSummary", resultSingleSummary);
    fields("resultsMultipleSummary", resultsMultipleSummary);
}

// Each part is hidden by itself before the canvas, because the display methods turn parts on one
// at a time: a part left on would come back with the canvas beside the next result.
void UIRecruitmentResultOverlayCanvas::Hide() {
    resultAnimation->Hide();
    resultCharacter->Hide();
    resultButtonPanel->Hide();
    resultSingleSummary->Hide();
    resultsMultipleSummary->Hide();
    BaseUICanvas::Hide();
}

RecruitmentVisualizer::RecruitmentVisualizer() = default;
RecruitmentVisualizer::~RecruitmentVisualizer() = default;

// Takes everything down in dependency order: the reveal effect and the widgets are reached through
// the canvases, so they are dealt with before the canvases are released. The members end up in
// their starting state, with no wiring, no loads and no waiting callbacks.
void RecruitmentVisualizer::Dispose() {
    pendingCallbacks.clear();
    DisableRevealCharacterEffect();
    atlasLoads.clear();
    // These are indexes into atlasLoads, so they have to be reset together with it; an old index
    // would point past the end of the emptied list in IsReadyToDisplayRecruitmentResult.
    latestAtlasLoad.fill(-1);
    cacheAtlases.clear();
    // The overlay may have loaded while the camera canvas had not, in which case InitComponents
    // never ran and there is nothing to detach or dispose in its widgets.
    if (overlayCanvas && isComponentsInitialised) {
        overlayCanvas->ResultCharacter()->EventDisplayCharacterEnded.Remove(this);
        overlayCanvas->ResultCharacter()->EventDisplayPreviewCharacter.Remove(this);
        overlayCanvas->ResultCharacter()->Dispose();
        overlayCanvas->ResultButtonPanel()->Dispose();
        overlayCanvas->ResultSingleSummary()->Dispose();
        overlayCanvas->ResultsMultipleSummary()->Dispose();
    }
    isComponentsInitialised = false;
    if (cameraCanvas)
        cameraCanvas->Dispose();
    cameraCanvas.Release();
    overlayCanvas.Release();
    if (animationVisualizer)
        animationVisualizer->Dispose();
    animationVisualizer = nullptr;
    isStartLoadRecruitmentResult = false;
}

// Returns null both when there is no game data manager and when the id is unknown, and logs the
// same error for either, so callers have to check the result.
Shared<PlayableCharacterData> RecruitmentVisualizer::GetPlayableCharacterData(const std::string& characterId) {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    Shared<PlayableCharacterData> data = gameData ? gameData->TryGetPlayableCharacterData(characterId) : nullptr;
    if (!data)
        LootBoxController::LogError(fmt::format(
            "[RecruitmentVisualizer].GetPlayableCharacterData : PlayableCharacterData[{}] not found", characterId));
    return data;
}

Shared<PlayableCharacterAssetData>
RecruitmentVisualizer::GetPlayableCharacterAssetData(const std::string& characterId) {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    Shared<PlayableCharacterAssetData> data =
        gameData ? gameData->TryGetPlayableCharacterAssetData(characterId) : nullptr;
    if (!data)
        LootBoxController::LogError(fmt::format("[RecruitmentVisualizer].GetPlayableCharacterAssetData : "
                                                "PlayableCharacterAssetData[{}] not found",
                                                characterId));
    return data;
}

Shared<CharacterShardData> RecruitmentVisualizer::GetCharacterShardData(const std::string& itemId) {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    Shared<CharacterShardData> data = gameData ? gameData->TryGetCharacterShardData(itemId) : nullptr;
    if (!data)
        LootBoxController::LogError(
            fmt::format("[RecruitmentVisualizer].GetCharacterShardData : CharacterShardData[{}] not found", itemId));
    return data;
}

int RecruitmentVisualizer::GetCharacterStartingQuality() {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    // A pointer to the shared config is taken instead of a copy, so there are two things to check
    // below: whether there was a manager at all, and whether its config is set. Either one missing
    // gives 0.
    const Shared<CharacterGlobalConfig>* config = gameData ? &gameData->GetCharacterGlobalConfig() : nullptr;
    return config && *config ? (*config)->StartingQuality : 0;
}

// Starts one load for those of the given atlases that were not asked for before. Names go into
// cacheAtlases when they are requested, not when they arrive, so a second request during the load
// adds nothing. Empty names and repeats within the list drop out the same way.
void RecruitmentVisualizer::LoadAtlases(AtlasKind kind, const std::vector<std::string>& atlasNames) {
    std::vector<std::string> missing;
    for (const std::string& atlas : atlasNames)
        if (!atlas.empty() && cacheAtlases.insert(atlas))
            missing.push_back(atlas);
    if (missing.empty())
        return;
    // Count is taken before the new entry is added, so it is that entry's index: with two loads in
    // the list it gives 2, and emplace_back below fills slot 2. Entries are not removed one by
    // one, so the index stays valid until Dispose clears the list.
    latestAtlasLoad[size_t(kind)] = Count(atlasLoads);
    // A failed atlas may be asked for again by a later opening.
    const Callback<> failed = Bind(this, [this, missing] {
        for (const std::string& atlas : missing)
            cacheAtlases.erase(atlas);
    });
    atlasLoads.emplace_back().Load(LoadSource::Atlases(std::move(missing)), {}, failed);
}

// Looks up the asset record of each different cadet and loads portraits and full-body backgrounds
// as two separate kinds, so that each has its own entry in latestAtlasLoad. A cadet without a
// record is logged and skipped, and the others still load.
void RecruitmentVisualizer::LoadRecruitedCharacterAtlas(const std::vector<std::string>& characterIds) {
    std::vector<std::string> portraits;
    std::vector<std::string> grounds;
    Set<std::string> seen;
    for (const std::string& characterId : characterIds) {
        // Ten draws with the same cadet twice lead to nine lookups, and a missing record is logged
        // once rather than for each duplicate.
        if (!seen.insert(characterId))
            continue;
        const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
        const Shared<PlayableCharacterAssetData> asset =
            gameData ? gameData->TryGetPlayableCharacterAssetData(characterId) : nullptr;
        if (!asset) {
            LootBoxController::LogError("[RecruitmentVisualizer].LoadRecruitedCharacterAtlas : characterAsset is null");
            continue;
        }
        portraits.push_back(asset->CharacterIconAtlas);
        grounds.push_back(asset->FullBodyBGAtlas);
    }
    LoadAtlases(AtlasKind::Character, portraits);
    LoadAtlases(AtlasKind::FullBodyBG, grounds);
}

void RecruitmentVisualizer::PreloadDefaultComponent() {
    // The first role atlas stands for the pair: once it has been requested, neither is asked for
    // again here. If their load fails, both names leave the cache and a later call tries again.
    if (!cacheAtlases.contains(AtlasOf(UISpriteAtlasEnum::RoleIconAtlas)))
        LoadAtlases(AtlasKind::RoleIcon,
                    {AtlasOf(UISpriteAtlasEnum::RoleIconAtlas), AtlasOf(UISpriteAtlasEnum::RecruitRoleIconAtlas)});
    LoadAtlases(AtlasKind::ElementIcon, {AtlasOf(UISpriteAtlasEnum::ElementAtlas)});
    LoadAtlases(AtlasKind::RarityIcon, {AtlasOf(UISpriteAtlasEnum::CharacterRarityStarAtlas)});
}

// Only the ids matter for loading; the amount paired with each is ignored.
void RecruitmentVisualizer::PreloadCharacterUnlockComponent(
    const std::vector<std::pair<std::string, int>>& characterList) {
    std::vector<std::string> characterIds;
    for (const auto& [characterId, amount] : characterList)
        characterIds.push_back(characterId);
    LoadRecruitedCharacterAtlas(characterIds);
}

// Makes sure both canvases are loaded and then runs the callback. When both are already there it
// runs at once, before this method returns; otherwise it waits in pendingCallbacks for
// OnCanvasDone. Callers therefore must be ready for either timing.
void RecruitmentVisualizer::LoadUIRecruitmentResult(Callback<> callback) {
    if (cameraCanvas && overlayCanvas) {
        if (callback)
            callback();
        return;
    }
    isStartLoadRecruitmentResult = true;
    if (callback)
        pendingCallbacks.push_back(std::move(callback));
    // The same handler serves success and failure, since OnCanvasDone works out the outcome from
    // the canvases themselves.
    const Callback<> done = Bind(this, &RecruitmentVisualizer::OnCanvasDone);
    // A canvas already held is not requested again, so a second call during loading just adds its
    // callback to the queue.
    if (!cameraCanvas.IsHeld())
        cameraCanvas.Load(UIPageEnum::RecruitmentResultCameraCanvas, done, done);
    if (!overlayCanvas.IsHeld())
        overlayCanvas.Load(UIPageEnum::RecruitmentResultOverlayCanvas, done, done);
}

// Runs after each canvas finishes, and does nothing until neither is loading any more. The first
// of two to arrive therefore returns early and the second one does the work.
void RecruitmentVisualizer::OnCanvasDone() {
    if (cameraCanvas.IsLoading() || overlayCanvas.IsLoading())
        return;
    // A failed load is logged but does not stop the method: InitComponents returns by itself
    // without both canvases, and the waiting callbacks still run so that no caller is left
    // hanging. A callback can therefore not assume that the canvases exist.
    if (!cameraCanvas || !overlayCanvas)
        LootBoxController::LogError(
            "[RecruitmentVisualizer].LoadUIRecruitmentResult: Load process is completed but result is null.");
    InitComponents();
    // The queue is emptied before the first callback runs, so a callback that calls
    // LoadUIRecruitmentResult again can add to it without disturbing this loop.
    for (const Callback<>& callback : std::exchange(pendingCallbacks, {}))
        callback();
}

// Connects the overlay's widgets to the camera canvas's art, which is why it needs both. The flag
// keeps it to one run per load, as a second would relay each event twice; Dispose resets it.
void RecruitmentVisualizer::InitComponents() {
    if (isComponentsInitialised || !cameraCanvas || !overlayCanvas)
        return;
    isComponentsInitialised = true;
    const Ref<UIRecruitmentResultCharacter> character = overlayCanvas->ResultCharacter();
    character->Init(cameraCanvas->ResultCharacterContainer(), cameraCanvas->SplashArts(),
                    cameraCanvas->OpeningCharacters(), cameraCanvas->BackgroundCharacterRarityOverlay());
    UIRecruitmentResultButtonPanel& panel = *overlayCanvas->ResultButtonPanel();
    panel.Init();
    overlayCanvas->ResultSingleSummary()->Init(cameraCanvas->SingleSummarySplashArt());
    overlayCanvas->ResultsMultipleSummary()->Init(cameraCanvas->ResultMultipleSummaryBackground());
    animationVisualizer =
        MakeOwned<RecruitmentAnimationVisualizer>(RecruitmentAnimationVisualizerParams(this, overlayCanvas.Get()));
    // The end of the animation goes out under another name, as EventDisplayPreviewEnded. The
    // relays below keep the names the widgets use.
    animationVisualizer->EventDisplayAnimationEnded.Relay(this, EventDisplayPreviewEnded);
    character->EventDisplayCharacterEnded.Relay(this, EventDisplayCharacterEnded);
    character->EventDisplayPreviewCharacter.Relay(this, EventDisplayPreviewCharacter);
    panel.EventRecruitButtonClick.Relay(this, EventRecruitButtonClick);
    panel.EventOKButtonClick.Relay(this, EventOKButtonClick);
    panel.EventRerollButtonClick.Relay(this, EventRerollButtonClick);
    panel.EventDetailsButtonClick.Relay(this, EventDetailsButtonClick);
    panel.EventContinueButtonClick.Relay(this, EventContinueButtonClick);
}

// Looks at the newest load of each kind, where -1 means that none was started. It asks whether a
// load is still running, not whether it succeeded, so a failed atlas does not hold the result back
// for ever.
bool RecruitmentVisualizer::IsReadyToDisplayRecruitmentResult() const {
    for (const int load : latestAtlasLoad)
        if (load >= 0 && atlasLoads[size_t(load)].IsLoading())
            return false;
    return true;
}

void RecruitmentVisualizer::ShowRecruitmentResult() {
    // The words and the buttons lie over the ground, whichever page arrived first.
    for (BaseUICanvas* canvas : {static_cast<BaseUICanvas*>(cameraCanvas.Get().Get()),
                                 static_cast<BaseUICanvas*>(overlayCanvas.Get().Get())}) {
        // A canvas that has not loaded is passed over, so the other can still be shown.
        if (!canvas)
            continue;
        canvas->GetTransform()->SetAsLastSibling();
        canvas->Show();
    }
}

void RecruitmentVisualizer::EnableRevealCharacterEffect() {
    if (cameraCanvas)
        cameraCanvas->ShowRevealCharacterBG();
}

void RecruitmentVisualizer::DisableRevealCharacterEffect() {
    if (cameraCanvas)
        cameraCanvas->HideRevealCharacterBG();
}

// Goes straight to the model overload, so unlike a recruitment result it neither sets the sort
// orders nor calls ShowRecruitmentResult; the canvases must be shown separately.
void RecruitmentVisualizer::DisplayUnlockedCharacter(const PlayableCharacterData& characterData,
                                                     const PlayableCharacterAssetData& assetData) {
    DisplayResultCharacter(RecruitmentConverter::GetUnlockedResultCharacterModel(characterData, assetData));
}

void RecruitmentVisualizer::DisplayResultFinishButton() {
    if (!overlayCanvas) {
        LootBoxController::LogError("[RecruitmentVisualizer].DisplayResultFinishButton : UI resultButtonPanel is null");
        return;
    }
    overlayCanvas->ResultButtonPanel()->Display(RecruitmentConverter::GetResultButtonPanelModelWithOnlyFinishButton());
}

// Undoes a showing but keeps both canvases loaded for the next one. The animation stops first,
// then the overlay and the camera canvas are hidden, and each gives up the sort order that
// DisplayResultCharacter may have set.
void RecruitmentVisualizer::HideRecruitmentResult() {
    if (animationVisualizer)
        animationVisualizer->HideAnimation();
    if (overlayCanvas) {
        overlayCanvas->Hide();
        overlayCanvas->ResetCanvasSortOrder();
    }
    if (cameraCanvas) {
        cameraCanvas->Clear();
        cameraCanvas->Hide();
        cameraCanvas->ResetCanvasSortOrder();
    }
}

// Loads what the result will need: art for the drawn cadets, whose ids are the keys of RewardData,
// and icons for the shards that duplicates were exchanged for. Shards without a record are logged
// by GetCharacterShardData and left out.
void RecruitmentVisualizer::PreloadRecruitmentResultComponent(const RewardDataContainer& result) {
    std::vector<std::string> characterIds;
    for (const auto& draw : result.RewardData)
        characterIds.push_back(draw.Key);
    LoadRecruitedCharacterAtlas(characterIds);
    std::vector<std::string> shardAtlases;
    for (const ExchangedRewardItemModel* shard :
         RecruitmentConverter::GetCharacterShardListFromExchangedItem(result.ExchangedData)) {
        if (const Shared<CharacterShardData> data = GetCharacterShardData(shard->ItemId))
            shardAtlases.push_back(data->ItemAtlasName);
    }
    LoadAtlases(AtlasKind::CharacterShard, shardAtlases);
}

// Needs InitComponents to have run, since that is where the animation visualizer is made. Either
// check failing leaves the camera canvas as it was.
void RecruitmentVisualizer::DisplayResultAnimation() {
    if (!overlayCanvas)
        return LootBoxController::LogError(
            "[RecruitmentVisualizer].DisplayResultAnimation : UI recruitmentResult is null");
    if (!animationVisualizer)
        return LootBoxController::LogError(
            "[RecruitmentVisualizer].DisplayResultAnimation : RecruitmentAnimationVisualizer is null");
    // The scene is its own ground: the reveal's ground comes back with the first reveal.
    if (cameraCanvas)
        cameraCanvas->Hide();
    animationVisualizer->DisplayResultAnimation();
}

// The full entry for a recruitment result: it sets the sort orders, shows both canvases, including
// a camera canvas hidden by DisplayResultAnimation, and then passes the converted model to the
// overload below.
void RecruitmentVisualizer::DisplayResultCharacter(const RewardDataContainer& result) {
    // Below the popups, so that a not-enough-currency offer or a confirmation shows over the result.
    if (cameraCanvas)
        cameraCanvas->SetCanvasSortingOrder(RESULT_CAMERA_ORDER);
    if (overlayCanvas)
        overlayCanvas->SetCanvasSortingOrder(RESULT_OVERLAY_ORDER);
    ShowRecruitmentResult();
    DisplayResultCharacter(RecruitmentConverter::GetResultCharacterModel(result));
}

void RecruitmentVisualizer::DisplayResultCharacter(const UIRecruitmentResultCharacterModel& model) {
    if (!overlayCanvas) {
        LootBoxController::LogError("[RecruitmentVisualizer].DisplayResultCharacter : UI resultCharacter is null");
        return;
    }
    overlayCanvas->ResultCharacter()->Display(model, true);
}

void RecruitmentVisualizer::DisplayResultSingleSummary(const RewardDataContainer& result) {
    if (!overlayCanvas) {
        LootBoxController::LogError(
            "[RecruitmentVisualizer].DisplayResultSingleSummary : UI resultSingleSummary is null");
        return;
    }
    overlayCanvas->ResultSingleSummary()->Display(RecruitmentConverter::GetResultSummaryModel(result));
}

// Acts on the multiple summary alone; the single summary has no part in it.
void RecruitmentVisualizer::TriggerFlip() {
    if (!overlayCanvas) {
        LootBoxController::LogError("[RecruitmentVisualizer].TriggerFlip : UI resultMultipleSummary is null");
        return;
    }
    overlayCanvas->ResultsMultipleSummary()->TriggerFlip();
}

// Hides both summaries, so the caller need not know which one was displayed. With no overlay there
// is nothing to hide, so this returns without an error, unlike the display methods.
void RecruitmentVisualizer::HideResultSummary() {
    if (!overlayCanvas)
        return;
    overlayCanvas->ResultSingleSummary()->Hide();
    overlayCanvas->ResultsMultipleSummary()->Hide();
}

void RecruitmentVisualizer::HideResultButtonPanel() {
    if (overlayCanvas)
        overlayCanvas->ResultButtonPanel()->Hide();
}

void RecruitmentVisualizer::DisplayResultMultipleSummary(const RewardDataContainer& result) {
    if (!overlayCanvas) {
        LootBoxController::LogError(
            "[RecruitmentVisualizer].DisplayResultMultipleSummary : UI resultMultipleSummary is null");
        return;
    }
    overlayCanvas->ResultsMultipleSummary()->Display(RecruitmentConverter::GetResultSummaryModel(result));
}

void RecruitmentVisualizer::DisplayResultButtonPanel(const RewardDataContainer& result, bool isCampaignAvailable,
                                                     bool isAffordable) {
    if (!overlayCanvas) {
        LootBoxController::LogError("[RecruitmentVisualizer].DisplayResultButtonPanel : UI resultButtonPanel is null");
        return;
    }
    // IsRewardPending is passed as the converter's isReroll argument, so a result whose reward is
    // still pending gets the reroll form of the panel.
    overlayCanvas->ResultButtonPanel()->Display(RecruitmentConverter::GetResultButtonPanelModel(
        result, isCampaignAvailable, isAffordable, result.IsRewardPending));
}

// Switches both canvases on or off without clearing their content or touching their sort order, so
// a result can be put aside and brought back as it was; HideRecruitmentResult is the one that
// clears it.
void RecruitmentVisualizer::SetActiveRecruitmentResult(bool isActive) {
    for (BaseUICanvas* canvas : {static_cast<BaseUICanvas*>(cameraCanvas.Get().Get()),
                                 static_cast<BaseUICanvas*>(overlayCanvas.Get().Get())}) {
        if (canvas)
            canvas->SetActive(isActive);
    }
}

} // namespace pellinor
