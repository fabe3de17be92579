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

// A recruitment's reveal sits under the popup canvas and over the header bar; the summary and the scene above it.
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
}

void UIRecruitmentResultCameraCanvas::DisplayCharacter(const std::string& characterId) {
    SplashArt()->Hide();
    SplashArt()->Preload(characterId, true);
}

void UIRecruitmentResultCameraCanvas::Clear() {
    revealEffect->SetActive(false);
    resultCharacterContainer->SetActive(false);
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
    fields("unlockedCharacterGroup", unlockedCharacterGroup);
    fields("nameText", nameText);
    fields("rarityStars", rarityStars);
    fields("resultCharacter", resultCharacter);
    fields("resultSingleSummary", resultSingleSummary);
    fields("resultAnimation", resultAnimation);
    fields("buttonPanel", buttonPanel);
    fields("finishButton", finishButton);
    fields("finishButtonText", finishButtonText);
}

void UIRecruitmentResultOverlayCanvas::DisplayResultButtonPanel(const UIRecruitmentResultButtonPanelModel& model) {
    const bool hasFinish = !model.OKButtonLocalizationKey.empty();
    finishButton->SetActive(hasFinish);
    if (hasFinish)
        LocalizationHelper::SetLocalizedText(finishButtonText, model.OKButtonLocalizationKey,
                                             model.OKButtonLocalizationParams);
    buttonPanel->SetActive(true);
}

void UIRecruitmentResultOverlayCanvas::OnCreated() {
    BaseUICanvas::OnCreated();
    rarityStars->Init();
    finishButton->ButtonClicked.Relay(this, EventFinishButtonClicked);
}

void UIRecruitmentResultOverlayCanvas::DisplayCharacter(const PlayableCharacterData& data,
                                                        const PlayableCharacterAssetData& assetData) {
    unlockedCharacterGroup->SetActive(true);
    LocalizationHelper::SetLocalizedText(nameText, assetData.LocalizedNameKey);
    if (const CharacterRarityEnum rarity = data.CharacterRarity)
        rarityStars->SetRarity(rarity->TierValue, std::string(rarity->StarIconName));
}

void UIRecruitmentResultOverlayCanvas::Clear() {
    unlockedCharacterGroup->SetActive(false);
    nameText->SetText("");
    rarityStars->SetRarity(0, "");
    resultCharacter->Hide();
    resultSingleSummary->Hide();
    ShowFinishButton(false);
}

RecruitmentVisualizer::RecruitmentVisualizer() = default;
RecruitmentVisualizer::~RecruitmentVisualizer() = default;

void RecruitmentVisualizer::Dispose() {
    display.Stop();
    pendingCallbacks.clear();
    DisableRevealCharacterEffect();
    atlasLoads.clear();
    latestAtlasLoad.fill(-1);
    cacheAtlases.clear();
    if (overlayCanvas && isComponentsInitialised) {
        overlayCanvas->ResultCharacter()->EventDisplayCharacterEnded.Remove(this);
        overlayCanvas->ResultCharacter()->EventDisplayPreviewCharacter.Remove(this);
        overlayCanvas->ResultCharacter()->Dispose();
        overlayCanvas->ResultSingleSummary()->Dispose();
    }
    isComponentsInitialised = false;
    if (cameraCanvas)
        cameraCanvas->Dispose();
    cameraCanvas.Release();
    overlayCanvas.Release();
    if (const Ref<UIRecruitmentResultSummaryCanvas> summary = summaryCanvas.Get())
        summary->Dispose();
    summaryCanvas.Release();
    if (animationVisualizer)
        animationVisualizer->Dispose();
    animationVisualizer = nullptr;
    isStartLoadRecruitmentResult = false;
}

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
    const Shared<CharacterGlobalConfig>* config = gameData ? &gameData->GetCharacterGlobalConfig() : nullptr;
    return config && *config ? (*config)->StartingQuality : 0;
}

void RecruitmentVisualizer::LoadAtlases(AtlasKind kind, const std::vector<std::string>& atlasNames) {
    std::vector<std::string> missing;
    for (const std::string& atlas : atlasNames)
        if (!atlas.empty() && cacheAtlases.insert(atlas))
            missing.push_back(atlas);
    if (missing.empty())
        return;
    latestAtlasLoad[size_t(kind)] = Count(atlasLoads);
    // A failed atlas may be asked for again by a later opening.
    const Callback<> failed = Bind(this, [this, missing] {
        for (const std::string& atlas : missing)
            cacheAtlases.erase(atlas);
    });
    atlasLoads.emplace_back().Load(LoadSource::Atlases(std::move(missing)), {}, failed);
}

void RecruitmentVisualizer::LoadRecruitedCharacterAtlas(const std::vector<std::string>& characterIds) {
    std::vector<std::string> portraits;
    std::vector<std::string> grounds;
    Set<std::string> seen;
    for (const std::string& characterId : characterIds) {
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
    if (!cacheAtlases.contains(AtlasOf(UISpriteAtlasEnum::RoleIconAtlas)))
        LoadAtlases(AtlasKind::RoleIcon,
                    {AtlasOf(UISpriteAtlasEnum::RoleIconAtlas), AtlasOf(UISpriteAtlasEnum::RecruitRoleIconAtlas)});
    LoadAtlases(AtlasKind::ElementIcon, {AtlasOf(UISpriteAtlasEnum::ElementAtlas)});
    LoadAtlases(AtlasKind::RarityIcon, {AtlasOf(UISpriteAtlasEnum::CharacterRarityStarAtlas)});
}

void RecruitmentVisualizer::PreloadCharacterUnlockComponent(
    const std::vector<std::pair<std::string, int>>& characterList) {
    std::vector<std::string> characterIds;
    for (const auto& [characterId, amount] : characterList)
        characterIds.push_back(characterId);
    LoadRecruitedCharacterAtlas(characterIds);
}

void RecruitmentVisualizer::LoadUIRecruitmentResult(Callback<> callback) {
    if (cameraCanvas && overlayCanvas) {
        if (callback)
            callback();
        return;
    }
    isStartLoadRecruitmentResult = true;
    if (callback)
        pendingCallbacks.push_back(std::move(callback));
    const Callback<> done = Bind(this, &RecruitmentVisualizer::OnCanvasDone);
    if (!cameraCanvas.IsHeld())
        cameraCanvas.Load(UIPageEnum::RecruitmentResultCameraCanvas, done, done);
    if (!overlayCanvas.IsHeld())
        overlayCanvas.Load(UIPageEnum::RecruitmentResultOverlayCanvas, done, done);
    if (overlayCanvas)
        overlayCanvas->EventFinishButtonClicked.Relay(this, EventOKButtonClick);
}

void RecruitmentVisualizer::OnCanvasDone() {
    if (cameraCanvas.IsLoading() || overlayCanvas.IsLoading())
        return;
    if (overlayCanvas)
        overlayCanvas->EventFinishButtonClicked.Relay(this, EventOKButtonClick);
    if (!cameraCanvas || !overlayCanvas)
        LootBoxController::LogError(
            "[RecruitmentVisualizer].LoadUIRecruitmentResult: Load process is completed but result is null.");
    InitComponents();
    for (const Callback<>& callback : std::exchange(pendingCallbacks, {}))
        callback();
}

void RecruitmentVisualizer::InitComponents() {
    if (isComponentsInitialised || !cameraCanvas || !overlayCanvas)
        return;
    isComponentsInitialised = true;
    const Ref<UIRecruitmentResultCharacter> character = overlayCanvas->ResultCharacter();
    character->Init(cameraCanvas->ResultCharacterContainer(), cameraCanvas->SplashArts(),
                    cameraCanvas->OpeningCharacters(), cameraCanvas->BackgroundCharacterRarityOverlay());
    overlayCanvas->ResultSingleSummary()->Init(cameraCanvas->SingleSummarySplashArt());
    character->EventDisplayCharacterEnded.Relay(this, EventDisplayCharacterEnded);
    character->EventDisplayPreviewCharacter.Relay(this, EventDisplayPreviewCharacter);
    animationVisualizer =
        MakeOwned<RecruitmentAnimationVisualizer>(RecruitmentAnimationVisualizerParams(this, overlayCanvas.Get()));
    animationVisualizer->EventDisplayAnimationEnded.Relay(this, EventDisplayPreviewEnded);
}

bool RecruitmentVisualizer::IsReadyToDisplayRecruitmentResult() const {
    for (const int load : latestAtlasLoad)
        if (load >= 0 && atlasLoads[size_t(load)].IsLoading())
            return false;
    return !summaryCanvas.IsLoading();
}

void RecruitmentVisualizer::ShowRecruitmentResult() {
    // The words and the button lie over the ground, whichever page arrived first.
    for (BaseUICanvas* canvas : {static_cast<BaseUICanvas*>(cameraCanvas.Get().Get()),
                                 static_cast<BaseUICanvas*>(overlayCanvas.Get().Get())}) {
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

void RecruitmentVisualizer::DisplayUnlockedCharacter(const PlayableCharacterData& characterData,
                                                     const PlayableCharacterAssetData& assetData) {
    if (cameraCanvas)
        cameraCanvas->DisplayCharacter(characterData.ID);
    if (overlayCanvas) {
        overlayCanvas->ShowFinishButton(false);
        overlayCanvas->DisplayCharacter(characterData, assetData);
    }
    display.Restart(DisplayRoutine());
}

Routine RecruitmentVisualizer::DisplayRoutine() {
    EventDisplayPreviewCharacter();
    co_await WaitSeconds(CHARACTER_DISPLAY_TIME);
    EventDisplayCharacterEnded();
}

void RecruitmentVisualizer::DisplayResultFinishButton() {
    if (!overlayCanvas) {
        LootBoxController::LogError("[RecruitmentVisualizer].DisplayResultFinishButton : UI resultButtonPanel is null");
        return;
    }
    overlayCanvas->DisplayResultButtonPanel(RecruitmentConverter::GetResultButtonPanelModelWithOnlyFinishButton());
}

void RecruitmentVisualizer::HideRecruitmentResult() {
    display.Stop();
    isResultActive = false;
    if (animationVisualizer)
        animationVisualizer->HideAnimation();
    if (const Ref<UIRecruitmentResultSummaryCanvas> summary = summaryCanvas.Get()) {
        summary->Hide();
    }
    if (cameraCanvas) {
        cameraCanvas->Clear();
        cameraCanvas->Hide();
        cameraCanvas->ResetCanvasSortOrder();
    }
    if (overlayCanvas) {
        overlayCanvas->Clear();
        overlayCanvas->Hide();
        overlayCanvas->ResetCanvasSortOrder();
    }
}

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
    if (!summaryCanvas.IsHeld())
        summaryCanvas.Load(UIPageEnum::RecruitmentSummaryCanvas, Bind(this, &RecruitmentVisualizer::OnSummaryLoaded));
}

void RecruitmentVisualizer::OnSummaryLoaded() {
    const Ref<UIRecruitmentResultSummaryCanvas> summary = summaryCanvas.Get();
    if (!summary)
        return;
    summary->Init();
    UIRecruitmentResultButtonPanel& panel = *summary->ResultButtonPanel();
    panel.EventRecruitButtonClick.Relay(this, EventRecruitButtonClick);
    panel.EventOKButtonClick.Relay(this, EventOKButtonClick);
    panel.EventRerollButtonClick.Relay(this, EventRerollButtonClick);
    panel.EventContinueButtonClick.Relay(this, EventContinueButtonClick);
    panel.EventDetailsButtonClick.Relay(this, EventDetailsButtonClick);
    summary->Hide();
}

void RecruitmentVisualizer::DisplayResultAnimation() {
    if (!overlayCanvas)
        return LootBoxController::LogError(
            "[RecruitmentVisualizer].DisplayResultAnimation : UI recruitmentResult is null");
    if (!animationVisualizer)
        return LootBoxController::LogError(
            "[RecruitmentVisualizer].DisplayResultAnimation : RecruitmentAnimationVisualizer is null");
    isResultActive = true;
    // The scene is its own ground: the reveal's ground comes back with the first reveal.
    if (cameraCanvas)
        cameraCanvas->Hide();
    animationVisualizer->DisplayResultAnimation();
}

void RecruitmentVisualizer::DisplayResultCharacter(const RewardDataContainer& result) {
    // Below the popups, so that a not-enough-currency offer or a confirmation shows over the result.
    if (cameraCanvas)
        cameraCanvas->SetCanvasSortingOrder(RESULT_CAMERA_ORDER);
    if (overlayCanvas)
        overlayCanvas->SetCanvasSortingOrder(RESULT_OVERLAY_ORDER);
    ShowRecruitmentResult();
    if (!overlayCanvas) {
        LootBoxController::LogError("[RecruitmentVisualizer].DisplayResultCharacter : UI resultCharacter is null");
        return;
    }
    overlayCanvas->ResultCharacter()->Display(RecruitmentConverter::GetResultCharacterModel(result), true);
}

void RecruitmentVisualizer::DisplayResultSingleSummary(const RewardDataContainer& result) {
    if (!overlayCanvas) {
        LootBoxController::LogError(
            "[RecruitmentVisualizer].DisplayResultSingleSummary : UI resultSingleSummary is null");
        return;
    }
    overlayCanvas->ResultSingleSummary()->Display(RecruitmentConverter::GetResultSummaryModel(result));
}

void RecruitmentVisualizer::TriggerFlip() {
    const Ref<UIRecruitmentResultSummaryCanvas> summary = summaryCanvas.Get();
    if (!summary) {
        LootBoxController::LogError("[RecruitmentVisualizer].TriggerFlip : UI resultMultipleSummary is null");
        return;
    }
    summary->ResultsMultipleSummary()->TriggerFlip();
}

void RecruitmentVisualizer::HideResultSummary() {
    if (overlayCanvas)
        overlayCanvas->ResultSingleSummary()->Hide();
    if (const Ref<UIRecruitmentResultSummaryCanvas> summary = summaryCanvas.Get())
        summary->ResultsMultipleSummary()->Hide();
}

void RecruitmentVisualizer::HideResultButtonPanel() {
    if (const Ref<UIRecruitmentResultSummaryCanvas> summary = summaryCanvas.Get())
        summary->ResultButtonPanel()->Hide();
}

void RecruitmentVisualizer::DisplayResultMultipleSummary(const RewardDataContainer& result) {
    const Ref<UIRecruitmentResultSummaryCanvas> summary = summaryCanvas.Get();
    if (!summary) {
        LootBoxController::LogError(
            "[RecruitmentVisualizer].DisplayResultMultipleSummary : UI resultMultipleSummary is null");
        return;
    }
    summary->GetTransform()->SetAsLastSibling();
    summary->Show();
    summary->ResultsMultipleSummary()->Display(RecruitmentConverter::GetResultSummaryModel(result));
}

void RecruitmentVisualizer::DisplayResultButtonPanel(const RewardDataContainer& result, bool isCampaignAvailable,
                                                     bool isAffordable) {
    const Ref<UIRecruitmentResultSummaryCanvas> summary = summaryCanvas.Get();
    if (!summary) {
        LootBoxController::LogError("[RecruitmentVisualizer].DisplayResultButtonPanel : UI resultButtonPanel is null");
        return;
    }
    summary->GetTransform()->SetAsLastSibling();
    summary->Show();
    summary->ResultButtonPanel()->Display(RecruitmentConverter::GetResultButtonPanelModel(
        result, isCampaignAvailable, isAffordable, result.IsRewardPending));
}

void RecruitmentVisualizer::SetActiveRecruitmentResult(bool isActive) {
    for (BaseUICanvas* canvas :
         {static_cast<BaseUICanvas*>(cameraCanvas.Get().Get()), static_cast<BaseUICanvas*>(overlayCanvas.Get().Get()),
          static_cast<BaseUICanvas*>(summaryCanvas.Get().Get())}) {
        if (canvas)
            canvas->SetActive(isActive);
    }
}

} // namespace pellinor
