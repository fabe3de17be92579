#include "game/recruitment/recruitment_visualizer.h"

#include "game/data/character_helper.h"
#include "game/data/records/character_data.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {
namespace {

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
    fields("characterImage", characterImage);
}

void UIRecruitmentResultCameraCanvas::DisplayCharacter(const PlayableCharacterAssetData& assetData) {
    spriteLoader.LoadSprite(characterImage, assetData.FullBodyCharacterAtlas, assetData.FullBodyCharacterImageName, 1,
                            0);
}

void UIRecruitmentResultCameraCanvas::Clear() {
    revealEffect->SetActive(false);
    spriteLoader.UnloadSprite(characterImage);
}

void UIRecruitmentResultOverlayCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("nameText", nameText);
    fields("rarityStars", rarityStars);
    fields("buttonPanel", buttonPanel);
    fields("finishButton", finishButton);
}

void UIRecruitmentResultOverlayCanvas::OnCreated() {
    BaseUICanvas::OnCreated();
    rarityStars->Init();
    finishButton->ButtonClicked.Relay(this, EventFinishButtonClicked);
}

void UIRecruitmentResultOverlayCanvas::DisplayCharacter(const PlayableCharacterData& data,
                                                        const PlayableCharacterAssetData& assetData) {
    LocalizationHelper::SetLocalizedText(nameText, assetData.LocalizedNameKey);
    if (const CharacterRarityEnum rarity = data.CharacterRarity)
        rarityStars->SetRarity(rarity->TierValue, std::string(rarity->StarIconName));
}

void UIRecruitmentResultOverlayCanvas::Clear() {
    nameText->SetText("");
    rarityStars->SetRarity(0, "");
    ShowFinishButton(false);
}

RecruitmentVisualizer::RecruitmentVisualizer() = default;
RecruitmentVisualizer::~RecruitmentVisualizer() = default;

void RecruitmentVisualizer::Dispose() {
    display.Stop();
    pendingCallbacks.clear();
    defaultAtlases.Release();
    characterAtlases.Release();
    cameraCanvas.Release();
    overlayCanvas.Release();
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
    for (const Callback<>& callback : std::exchange(pendingCallbacks, {}))
        callback();
}

bool RecruitmentVisualizer::IsReadyToDisplayRecruitmentResult() const {
    return !defaultAtlases.IsLoading() && !characterAtlases.IsLoading();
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
        cameraCanvas->DisplayCharacter(assetData);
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
    if (overlayCanvas)
        overlayCanvas->ShowFinishButton(true);
}

void RecruitmentVisualizer::HideRecruitmentResult() {
    display.Stop();
    if (cameraCanvas) {
        cameraCanvas->Clear();
        cameraCanvas->Hide();
    }
    if (overlayCanvas) {
        overlayCanvas->Clear();
        overlayCanvas->Hide();
    }
}

} // namespace pellinor
