#pragma once

#include "game/ui/pages/page_handle.h"
#include "game/ui/widgets/rarity_stars.h"

namespace pellinor {

struct PlayableCharacterAssetData;
struct PlayableCharacterData;

/// The ground of a recruitment result: the reveal light and the character's full figure.
class UIRecruitmentResultCameraCanvas : public BaseUICanvas {
public:
    void Describe(Fields& fields) override;
    void EnableRevealCharacterEffect() { revealEffect->SetActive(true); }
    void DisplayCharacter(const PlayableCharacterAssetData& assetData);
    void Clear();

private:
    Ref<SceneObject> revealEffect;
    Ref<Image> characterImage;
    UISimpleAtlasSpriteLoader spriteLoader;
};

/// What is said over a recruitment result: the character's name and rarity, and the button that ends it.
class UIRecruitmentResultOverlayCanvas : public BaseUICanvas {
public:
    Event<> EventFinishButtonClicked;

    void Describe(Fields& fields) override;
    void DisplayCharacter(const PlayableCharacterData& data, const PlayableCharacterAssetData& assetData);
    void ShowFinishButton(bool isShown) { buttonPanel->SetActive(isShown); }
    void Clear();

protected:
    void OnCreated() override;

private:
    Ref<Text> nameText;
    Ref<UIRarityStarGroup> rarityStars;
    Ref<SceneObject> buttonPanel;
    Ref<GameButton> finishButton;
};

/// Presents a recruitment's result: a character revealed on its own screen, then a button to go on.
class RecruitmentVisualizer : public Object {
public:
    /// Seconds from the preview of a character to the end of its display.
    static constexpr float CHARACTER_DISPLAY_TIME = 1.6f;

    Event<> EventDisplayPreviewCharacter;
    Event<> EventDisplayCharacterEnded;
    Event<> EventOKButtonClick;

    RecruitmentVisualizer();
    ~RecruitmentVisualizer() override;
    void Dispose();

    /// The role, element and rarity icons.
    void PreloadDefaultComponent();
    /// The atlases of the characters' art, and that of shards when none come with them.
    void PreloadCharacterUnlockComponent(const std::vector<std::pair<std::string, int>>& characterList);
    /// At once when both canvases are there; after a failure too, with nothing to show.
    void LoadUIRecruitmentResult(Callback<> callback);
    bool IsReadyToDisplayRecruitmentResult() const;

    void ShowRecruitmentResult();
    void EnableRevealCharacterEffect();
    void DisplayUnlockedCharacter(const PlayableCharacterData& characterData,
                                  const PlayableCharacterAssetData& assetData);
    void DisplayResultFinishButton();
    void HideRecruitmentResult();

private:
    Routine DisplayRoutine();
    void OnCanvasDone();

    LoadHandle defaultAtlases, characterAtlases;
    PageHandle<UIRecruitmentResultCameraCanvas> cameraCanvas;
    PageHandle<UIRecruitmentResultOverlayCanvas> overlayCanvas;
    std::vector<Callback<>> pendingCallbacks;
    RoutineSlot display;
};

} // namespace pellinor
