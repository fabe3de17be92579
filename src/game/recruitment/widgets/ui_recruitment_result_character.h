#pragma once

#include "game/recruitment/widgets/ui_recruitment_result_panels.h"

namespace pellinor {

class UIRecruitmentCharacterSplashArt;

/// The light that opens a cadet of one rarity before it is revealed; a top-rarity cadet shows its role in it.
class UIRecruitmentResultOpeningCharacter : public Component {
public:
    static constexpr std::string_view stateOpening = "GachaOpening";

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const std::string& roleAtlas, const std::string& roleSprite);
    void Show();
    void Hide();
    bool IsOpeningFinished() const { return isOpeningFinished; }

private:
    Routine OpeningRoutine();
    void Finish();
    void OnSkipClicked();

    Ref<Animator> animator;
    Ref<GameButton> skipButton;
    Ref<Image> roleImage;
    UISimpleAtlasSpriteLoader spriteLoader;
    RoutineSlot openingRoutine;
    bool isSubscribed = false;
    bool isOpeningFinished = false;
};

/// The reveal of a recruitment's cadets one by one: each opens in its rarity's light, then stands in its splash art
/// with its name, stars, element and role, and the shards a duplicate became. The next button goes on, the skip button
/// ends it; a single cadet ends by itself once its preview has played.
class UIRecruitmentResultCharacter : public Component {
public:
    static constexpr std::string_view statePreview = "GachaPreview";

    Event<> EventDisplayPreviewCharacter;
    Event<> EventDisplayCharacterEnded;

    void Describe(Fields& fields) override;
    /// The splash-art slots, used as a ring, lie on the camera page with the container and the rarity effects.
    void Init(Ref<SceneObject> characterContainer, std::vector<Ref<UIRecruitmentCharacterSplashArt>> splashArts,
              std::vector<Ref<UIRecruitmentResultOpeningCharacter>> openingCharacters,
              std::vector<Ref<SceneObject>> backgroundRarityOverlays);
    void Display(const UIRecruitmentResultCharacterModel& model, bool isAutoPreview);
    void Hide();
    void Dispose();

    int DisplayIndex() const { return displayIndex; }
    int PreloadIndex() const { return preloadIndex; }

private:
    Routine DisplayRoutine();
    Routine PreviewRoutine();
    void OnNextClicked();
    void OnSkipClicked() { FinishWithHiding(); }
    void FinishWithHiding();
    /// Everything of the finish but stopping the preview, which may be the caller.
    void EndReveal();
    void HideAllSplashArts();
    Ref<UIRecruitmentCharacterSplashArt> SlotOf(int index) const;

    Ref<UIRecruitmentResultFullShardInfo> fullShardInfo;
    Ref<UIRecruitmentResultFullCharacterInfo> fullCharacterInfo;
    Ref<GameButton> skipButton;
    Ref<GameButton> nextButton;
    Ref<Animator> animator;
    Ref<SceneObject> characterContainer;
    std::vector<Ref<UIRecruitmentCharacterSplashArt>> splashArts;
    std::vector<Ref<UIRecruitmentResultOpeningCharacter>> openingCharacters;
    std::vector<Ref<SceneObject>> backgroundRarityOverlays;
    RoutineSlot previewRoutine;
    RoutineSlot displayRoutine;
    std::vector<RecruitedCharacterModel> characters;
    int displayIndex = 0;
    int preloadIndex = 0;
    bool isOnlyOneCharacter = false;
    bool isCharacterShown = false;
};

/// The end of a single draw: the cadet at full size with its info or shards, and the forsaken shards it gave.
class UIRecruitmentResultSingleSummary : public Component {
public:
    void Describe(Fields& fields) override;
    /// The slot lies on the camera page.
    void Init(Ref<UIRecruitmentCharacterSplashArt> splashArt);
    void Dispose();
    void Display(const UIRecruitmentResultSummaryModel& model);
    void Hide();

private:
    Ref<UIRecruitmentResultFullShardInfo> fullShardInfo;
    Ref<UIRecruitmentResultFullCharacterInfo> fullCharacterInfo;
    Ref<SceneObject> shardNodeGroup;
    Ref<Text> forsakenShardAmountText;
    Ref<UIRecruitmentCharacterSplashArt> splashArt;
};

} // namespace pellinor
