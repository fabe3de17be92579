#pragma once

#include "game/recruitment/visualizers/recruitment_animation_visualizer.h"
#include "game/recruitment/widgets/ui_recruitment_result_character.h"
#include "game/ui/pages/page_handle.h"

namespace pellinor {

struct CharacterShardData;
struct PlayableCharacterAssetData;
struct PlayableCharacterData;
struct RewardDataContainer;
class UIRecruitmentCharacterSplashArt;
class UIRecruitmentResultAnimation;

/// The ground of a recruitment result: the reveal light, the characters' full figures with the light of their
/// rarity, and the dim ground of a multi-draw's cards.
class UIRecruitmentResultCameraCanvas : public BaseUICanvas {
public:
    void Describe(Fields& fields) override;
    void ShowRevealCharacterBG() { revealEffect->SetActive(true); }
    void HideRevealCharacterBG() { revealEffect->SetActive(false); }
    void Clear();
    void Dispose();
    const std::vector<Ref<UIRecruitmentCharacterSplashArt>>& SplashArts() const { return splashArts; }
    const Ref<UIRecruitmentCharacterSplashArt>& SingleSummarySplashArt() const { return singleSummarySplashArt; }
    const Ref<SceneObject>& ResultCharacterContainer() const { return resultCharacterContainer; }
    const std::vector<Ref<UIRecruitmentResultOpeningCharacter>>& OpeningCharacters() const { return openingCharacters; }
    const std::vector<Ref<SceneObject>>& BackgroundCharacterRarityOverlay() const {
        return backgroundCharacterRarityOverlay;
    }
    const Ref<SceneObject>& ResultMultipleSummaryBackground() const { return resultMultipleSummaryBackground; }

private:
    Ref<SceneObject> revealEffect;
    std::vector<Ref<UIRecruitmentCharacterSplashArt>> splashArts;
    Ref<UIRecruitmentCharacterSplashArt> singleSummarySplashArt;
    Ref<SceneObject> resultCharacterContainer;
    std::vector<Ref<UIRecruitmentResultOpeningCharacter>> openingCharacters;
    std::vector<Ref<SceneObject>> backgroundCharacterRarityOverlay;
    Ref<SceneObject> resultMultipleSummaryBackground;
};

/// What is said over a recruitment result: the scene's skip button, the reveal of each character, the summaries and the
/// buttons that go on.
class UIRecruitmentResultOverlayCanvas : public BaseUICanvas {
public:
    void Describe(Fields& fields) override;
    /// Hides each part first, so that the next showing starts from nothing.
    void Hide() override;
    const Ref<UIRecruitmentResultAnimation>& ResultAnimation() const { return resultAnimation; }
    const Ref<UIRecruitmentResultCharacter>& ResultCharacter() const { return resultCharacter; }
    const Ref<UIRecruitmentResultButtonPanel>& ResultButtonPanel() const { return resultButtonPanel; }
    const Ref<UIRecruitmentResultSingleSummary>& ResultSingleSummary() const { return resultSingleSummary; }
    const Ref<UIRecruitmentResultMultipleSummary>& ResultsMultipleSummary() const { return resultsMultipleSummary; }

private:
    Ref<UIRecruitmentResultAnimation> resultAnimation;
    Ref<UIRecruitmentResultCharacter> resultCharacter;
    Ref<UIRecruitmentResultButtonPanel> resultButtonPanel;
    Ref<UIRecruitmentResultSingleSummary> resultSingleSummary;
    Ref<UIRecruitmentResultMultipleSummary> resultsMultipleSummary;
};

/// Presents a recruitment's result: the recruitment scene, each character revealed on its own screen, the summary of a
/// multi-draw and the buttons that go on. A character unlocked elsewhere uses the reveal alone.
class RecruitmentVisualizer : public Object {
public:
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
    /// The drawn characters' atlases and those of the shards their duplicates became.
    void PreloadRecruitmentResultComponent(const RewardDataContainer& result);
    void DisplayResultAnimation();
    /// Reveals the draws one by one; the next button goes on and the skip button ends the sequence at once.
    void DisplayResultCharacter(const RewardDataContainer& result);
    /// The same for a model that is ready, such as a cadet unlocked elsewhere.
    void DisplayResultCharacter(const UIRecruitmentResultCharacterModel& model);
    void DisplayResultSingleSummary(const RewardDataContainer& result);
    void DisplayResultMultipleSummary(const RewardDataContainer& result);
    /// Turns the cards of the duplicates over again.
    void TriggerFlip();
    void HideResultSummary();
    void HideResultButtonPanel();
    void DisplayResultButtonPanel(const RewardDataContainer& result, bool isCampaignAvailable, bool isAffordable);
    void SetActiveRecruitmentResult(bool isActive);
    const Ref<UIRecruitmentResultOverlayCanvas> OverlayCanvas() const { return overlayCanvas.Get(); }

private:
    /// What each atlas load is for; each kind is ready once its latest load has ended.
    enum class AtlasKind { RoleIcon, ElementIcon, RarityIcon, Character, FullBodyBG, CharacterShard, Count };

    void OnCanvasDone();
    void InitComponents();
    /// Fetches those of the atlases not fetched yet; nothing starts when none is left.
    void LoadAtlases(AtlasKind kind, const std::vector<std::string>& atlasNames);
    void LoadRecruitedCharacterAtlas(const std::vector<std::string>& characterIds);

    /// Every atlas load of this visualizer, kept until it is disposed.
    std::vector<LoadHandle> atlasLoads;
    std::array<int, size_t(AtlasKind::Count)> latestAtlasLoad{-1, -1, -1, -1, -1, -1};
    Set<std::string> cacheAtlases;
    PageHandle<UIRecruitmentResultCameraCanvas> cameraCanvas;
    PageHandle<UIRecruitmentResultOverlayCanvas> overlayCanvas;
    Owned<RecruitmentAnimationVisualizer> animationVisualizer;
    std::vector<Callback<>> pendingCallbacks;
    bool isComponentsInitialised = false;
    bool isStartLoadRecruitmentResult = false;
};

} // namespace pellinor
