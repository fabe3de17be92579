#include "game/recruitment/recruitment_visualizer.h"

#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/character_data.h"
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

constexpr Logger LOG("RecruitmentVisualizer: ");
// A recruitment's reveal sits under the popup canvas and over the header bar; the summary and the scene above it.
constexpr int RESULT_CAMERA_ORDER = 560;
constexpr int RESULT_OVERLAY_ORDER = 570;

const std::vector<std::string> DEFAULT_ATLASES{
    std::string(UISpriteAtlasEnum::GameplayRoleIconAtlas->AtlasName),
    std::string(UISpriteAtlasEnum::GameplayElementAtlas->AtlasName),
    std::string(UISpriteAtlasEnum::CharacterRarityAtlas->AtlasName),
};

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
    defaultAtlases.Release();
    characterAtlases.Release();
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
}

void RecruitmentVisualizer::PreloadDefaultComponent() {
    defaultAtlases.Load(LoadSource::Atlases(DEFAULT_ATLASES));
}

void RecruitmentVisualizer::PreloadCharacterUnlockComponent(
    const std::vector<std::pair<std::string, int>>& characterList) {
    Set<std::string> atlases;
    for (const auto& [characterId, amount] : characterList) {
        if (const auto icon = CharacterHelper::TryGetCharacterIconAssetData(characterId))
            atlases.insert(icon->IconAtlasName);
    }
    // A character that comes without shards is shown with the shards that stand for it.
    atlases.insert(std::string(UISpriteAtlasEnum::ItemTierBackgroundAtlas->AtlasName));
    characterAtlases.Load(LoadSource::Atlases({atlases.begin(), atlases.end()}));
}

void RecruitmentVisualizer::LoadUIRecruitmentResult(Callback<> callback) {
    if (cameraCanvas && overlayCanvas)
        return callback();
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
    return !defaultAtlases.IsLoading() && !characterAtlases.IsLoading() && !summaryCanvas.IsLoading();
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
        cameraCanvas->EnableRevealCharacterEffect();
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
        LOG.Error("[RecruitmentVisualizer].DisplayResultFinishButton : UI resultButtonPanel is null");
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
    std::vector<std::pair<std::string, int>> characters;
    for (const auto& draw : result.RewardData)
        characters.emplace_back(draw.Key, draw.Value);
    PreloadCharacterUnlockComponent(characters);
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
    isResultActive = true;
    // The scene is its own ground: the reveal's ground comes back with the first reveal.
    if (cameraCanvas)
        cameraCanvas->Hide();
    if (animationVisualizer)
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
        LOG.Error("[RecruitmentVisualizer].DisplayResultCharacter : UI resultCharacter is null");
        return;
    }
    overlayCanvas->ResultCharacter()->Display({RecruitmentConverter::GetRecruitedCharacterModel(result)}, true);
}

void RecruitmentVisualizer::DisplayResultSingleSummary(const RewardDataContainer& result) {
    if (!overlayCanvas) {
        LOG.Error("[RecruitmentVisualizer].DisplayResultSingleSummary : UI resultSingleSummary is null");
        return;
    }
    overlayCanvas->ResultSingleSummary()->Display(RecruitmentConverter::GetResultSummaryModel(result));
}

void RecruitmentVisualizer::TriggerFlip() {
    const Ref<UIRecruitmentResultSummaryCanvas> summary = summaryCanvas.Get();
    if (!summary) {
        LOG.Error("[RecruitmentVisualizer].TriggerFlip : UI resultMultipleSummary is null");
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

void RecruitmentVisualizer::DisplayResultMultipleSummary(const RewardDataContainer& result) {
    const Ref<UIRecruitmentResultSummaryCanvas> summary = summaryCanvas.Get();
    if (!summary) {
        LOG.Error("DisplayResultMultipleSummary: the summary page is not loaded.");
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
        LOG.Error("DisplayResultButtonPanel: the summary page is not loaded.");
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
