#pragma once

#include "game/recruitment/visualizers/recruitment_animation_visualizer.h"
#include "game/recruitment/widgets/ui_recruitment_result_character.h"
#include "game/ui/pages/page_handle.h"
#include "game/ui/widgets/rarity_stars.h"

namespace pellinor {

struct CharacterShardData;
struct PlayableCharacterAssetData;
struct PlayableCharacterData;
struct RewardDataContainer;
class UIRecruitmentCharacterSplashArt;
class UIRecruitmentResultAnimation;

/// The ground of a recruitment result: the reveal light and the character's full figure.
class UIRecruitmentResultCameraCanvas : public BaseUICanvas {
public:
    void Describe(Fields& fields) override;
    void ShowRevealCharacterBG() { revealEffect->SetActive(true); }
    void HideRevealCharacterBG() { revealEffect->SetActive(false); }
    /// The art shows once it is complete.
    void DisplayCharacter(const std::string& characterId);
    void Clear();
    void Dispose();
    const Ref<UIRecruitmentCharacterSplashArt>& SplashArt() const { return splashArts.front(); }
    const std::vector<Ref<UIRecruitmentCharacterSplashArt>>& SplashArts() const { return splashArts; }
    const Ref<UIRecruitmentCharacterSplashArt>& SingleSummarySplashArt() const { return singleSummarySplashArt; }
    const Ref<SceneObject>& ResultCharacterContainer() const { return resultCharacterContainer; }
    const std::vector<Ref<UIRecruitmentResultOpeningCharacter>>& OpeningCharacters() const { return openingCharacters; }
    const std::vector<Ref<SceneObject>>& BackgroundCharacterRarityOverlay() const {
        return backgroundCharacterRarityOverlay;
    }

private:
    Ref<SceneObject> revealEffect;
    /// The first also shows a character unlocked elsewhere.
    std::vector<Ref<UIRecruitmentCharacterSplashArt>> splashArts;
    Ref<UIRecruitmentCharacterSplashArt> singleSummarySplashArt;
    Ref<SceneObject> resultCharacterContainer;
    std::vector<Ref<UIRecruitmentResultOpeningCharacter>> openingCharacters;
    std::vector<Ref<SceneObject>> backgroundCharacterRarityOverlay;
};

/// What is said over a recruitment result: the character's name and rarity, and the button that ends it.
class UIRecruitmentResultOverlayCanvas : public BaseUICanvas {
public:
    Event<> EventFinishButtonClicked;

    void Describe(Fields& fields) override;
    void DisplayCharacter(const PlayableCharacterData& data, const PlayableCharacterAssetData& assetData);
    void ShowFinishButton(bool isShown) { buttonPanel->SetActive(isShown); }
    /// The panel with the buttons the model names; here that is the finish button alone.
    void DisplayResultButtonPanel(const UIRecruitmentResultButtonPanelModel& model);
    void Clear();
    const Ref<UIRecruitmentResultCharacter>& ResultCharacter() const { return resultCharacter; }
    const Ref<UIRecruitmentResultSingleSummary>& ResultSingleSummary() const { return resultSingleSummary; }
    const Ref<UIRecruitmentResultAnimation>& ResultAnimation() const { return resultAnimation; }

protected:
    void OnCreated() override;

private:
    Ref<SceneObject> unlockedCharacterGroup;
    Ref<Text> nameText;
    Ref<UIRarityStarGroup> rarityStars;
    Ref<UIRecruitmentResultCharacter> resultCharacter;
    Ref<UIRecruitmentResultSingleSummary> resultSingleSummary;
    Ref<UIRecruitmentResultAnimation> resultAnimation;
    Ref<SceneObject> buttonPanel;
    Ref<GameButton> finishButton;
    Ref<Text> finishButtonText;
};

/// Presents a recruitment's result: the recruitment scene, each character revealed on its own screen, the summary of a
/// multi-draw and the buttons that go on. A character unlocked elsewhere uses the reveal alone.
class RecruitmentVisualizer : public Object {
public:
    /// Seconds from the preview of a character to the end of its display.
    static constexpr float CHARACTER_DISPLAY_TIME = 1.6f;

    Event<> EventDisplayPreviewCharacter;
    Event<> EventDisplayCharacterEnded;
    Event<> EventDisplayPreviewEnded;
    Event<> EventOKButtonClick;
    Event<> EventRecruitButtonClick;
    Event<> EventRerollButtonClick;
    Event<> EventContinueButtonClick;
    Event<> EventDetailsButtonClick;

    RecruitmentVisualizer();
    ~RecruitmentVisualizer() override;
    void Dispose();

    /// The game-data lookups of the result; each logs when its record is missing.
    static Shared<PlayableCharacterData> GetPlayableCharacterData(const std::string& characterId);
    static Shared<PlayableCharacterAssetData> GetPlayableCharacterAssetData(const std::string& characterId);
    static Shared<CharacterShardData> GetCharacterShardData(const std::string& itemId);
    /// The stars of a cadet just recruited.
    static int GetCharacterStartingQuality();

    /// The role, element and rarity icons; an atlas already fetched is not fetched again.
    void PreloadDefaultComponent();
    /// The atlases of the characters' portraits and grounds.
    void PreloadCharacterUnlockComponent(const std::vector<std::pair<std::string, int>>& characterList);
    /// At once when both canvases are there; after a failure too, with nothing to show.
    void LoadUIRecruitmentResult(Callback<> callback);
    /// No atlas is still on its way.
    bool IsReadyToDisplayRecruitmentResult() const;

    void ShowRecruitmentResult();
    void EnableRevealCharacterEffect();
    void DisableRevealCharacterEffect();
    void DisplayUnlockedCharacter(const PlayableCharacterData& characterData,
                                  const PlayableCharacterAssetData& assetData);
    void DisplayResultFinishButton();
    void HideRecruitmentResult();

    /// There once the result pages have loaded.
    Ref<RecruitmentAnimationVisualizer> AnimationVisualizer() const { return animationVisualizer.Get(); }
    /// The result pages have been asked for, until this is disposed.
    bool IsStartLoadRecruitmentResult() const { return isStartLoadRecruitmentResult; }
    /// Both reveal pages exist.
    bool IsRecruitmentResultLoaded() const { return cameraCanvas && overlayCanvas; }
    /// The drawn characters' atlases, those of the shards their duplicates became, and the summary page.
    void PreloadRecruitmentResultComponent(const RewardDataContainer& result);
    void DisplayResultAnimation();
    /// Reveals the draws one by one; the next button goes on and the skip button ends the sequence at once.
    void DisplayResultCharacter(const RewardDataContainer& result);
    void DisplayResultSingleSummary(const RewardDataContainer& result);
    void DisplayResultMultipleSummary(const RewardDataContainer& result);
    /// Turns the cards of the duplicates over again.
    void TriggerFlip();
    void HideResultSummary();
    void HideResultButtonPanel();
    void DisplayResultButtonPanel(const RewardDataContainer& result, bool isCampaignAvailable, bool isAffordable);
    void SetActiveRecruitmentResult(bool isActive);
    const Ref<UIRecruitmentResultSummaryCanvas> SummaryCanvas() const { return summaryCanvas.Get(); }
    const Ref<UIRecruitmentResultOverlayCanvas> OverlayCanvas() const { return overlayCanvas.Get(); }

private:
    /// What each atlas load is for; each kind is ready once its latest load has ended.
    enum class AtlasKind { RoleIcon, ElementIcon, RarityIcon, Character, FullBodyBG, CharacterShard, Count };

    Routine DisplayRoutine();
    void OnCanvasDone();
    void InitComponents();
    void OnSummaryLoaded();
    /// Fetches those of the atlases not fetched yet; nothing starts when none is left.
    void LoadAtlases(AtlasKind kind, const std::vector<std::string>& atlasNames);
    void LoadRecruitedCharacterAtlas(const std::vector<std::string>& characterIds);

    /// Every atlas load of this visualizer, kept until it is disposed.
    std::vector<LoadHandle> atlasLoads;
    std::array<int, size_t(AtlasKind::Count)> latestAtlasLoad{-1, -1, -1, -1, -1, -1};
    Set<std::string> cacheAtlases;
    PageHandle<UIRecruitmentResultCameraCanvas> cameraCanvas;
    PageHandle<UIRecruitmentResultOverlayCanvas> overlayCanvas;
    PageHandle<UIRecruitmentResultSummaryCanvas> summaryCanvas;
    Owned<RecruitmentAnimationVisualizer> animationVisualizer;
    std::vector<Callback<>> pendingCallbacks;
    RoutineSlot display;
    bool isComponentsInitialised = false;
    bool isResultActive = false;
    bool isStartLoadRecruitmentResult = false;
};

} // namespace pellinor
