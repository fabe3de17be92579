#pragma once

#include "game/foundation/scene/pool.h"
#include "game/recruitment/widgets/ui_recruitment_models.h"
#include "game/services/assets/load_handle.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/rarity_stars.h"

namespace pellinor {

class GameButton;

/// A recruited cadet's element, role, stars and "new" tag. Missing icons fall back to the ones the page sets.
class UIRecruitmentResultCharacterInfo : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    virtual void Display(const UIRecruitmentResultCharacterInfoModel& model);
    void Hide() { SetActive(false); }

private:
    void SetIcon(const Ref<Image>& image, const Shared<Sprite>& fallback, const std::string& atlas,
                 const std::string& sprite);
    void SetCharacterQuality(const UIRecruitmentResultCharacterInfoModel& model);

    Ref<Image> elementImage;
    Ref<Image> roleImage;
    Ref<UIRarityStarGroup> characterStars;
    Ref<SceneObject> newTag;
    Shared<Sprite> defaultElementIcon, defaultRoleIcon;
    UISimpleAtlasSpriteLoader spriteLoader;
};

/// The same with the cadet's name, for the full-size reveal and the single summary.
class UIRecruitmentResultFullCharacterInfo : public UIRecruitmentResultCharacterInfo {
public:
    void Describe(Fields& fields) override;
    void Display(const UIRecruitmentResultCharacterInfoModel& model) override;

private:
    Ref<Text> nameText;
};

/// The shards a duplicate was turned into: their icon and amount, shown only for a duplicate.
class UIRecruitmentResultShardInfo : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Dispose() { spriteLoader.Dispose(); }
    virtual void Display(const UIRecruitmentResultShardInfoModel& model);

private:
    Ref<SceneObject> shardPanel;
    Ref<Image> shardIconImage;
    Ref<Text> shardAmountText;
    Shared<Sprite> defaultShardSprite;
    UISimpleAtlasSpriteLoader spriteLoader;
};

/// The same with the forsaken shards the duplicate also gave.
class UIRecruitmentResultFullShardInfo : public UIRecruitmentResultShardInfo {
public:
    void Describe(Fields& fields) override;
    void Display(const UIRecruitmentResultShardInfoModel& model) override;

private:
    Ref<Text> forsakenShardAmountText;
};

/// One cadet of a multiple summary: its portrait on its rarity's border and ground, its info when it is new, and its
/// shards. The card of a duplicate flips to its shard side. Cards are rented from the template the summary loads.
class UIRecruitmentResultCharacterOverviewDisplay : public PoolObject<UIRecruitmentResultCharacterOverviewDisplay> {
public:
    static constexpr std::string_view HASH_TRIGGER_FLIP = "Flip";

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Depopulate() { spriteLoader.UnloadAll(); }
    void Populate(const RecruitedCharacterModel& model) { Display(model); }
    void Display(const RecruitedCharacterModel& model);
    /// Only a duplicate's card flips, at the end of the frame.
    void Flip();
    const std::string& CharacterId() const { return characterId; }
    bool IsFlip() const { return isFlip; }

private:
    void SetCharacterInfo(const UIRecruitmentResultCharacterInfoModel& model);
    void SetShardInfo(const UIRecruitmentResultShardInfoModel& model);
    void SetCharacterImage(const std::string& atlas, const std::string& sprite);
    /// Index tier - 1 of each node list.
    void SetBorderRarityImage(int tier);
    void SetBackgroundRarityImage(int tier);
    /// Only a duplicate's card flips.
    void SetFlip(const UIRecruitmentResultShardInfoModel& model) { isFlip = model.HaveShard; }
    Routine PlayFlip();

    Ref<Image> fullBodyImage;
    std::vector<Ref<SceneObject>> borderCharacterRarity;
    std::vector<Ref<SceneObject>> backgroundCharacterRarityOverlay;
    Ref<UIRecruitmentResultCharacterInfo> characterInfo;
    Ref<UIRecruitmentResultShardInfo> shardInfo;
    Ref<Animator> animator;
    Shared<Sprite> defaultFullBodyCharacterSprite;
    UISimpleAtlasSpriteLoader spriteLoader;
    RoutineSlot flipRoutine;
    std::string characterId;
    bool isFlip = false;
};

/// The end of a multi-draw: a card for each cadet, the forsaken shards gained, and for a result that waits to be kept,
/// the reroll guide. The card is an asset of its own, loaded by name at the first display.
class UIRecruitmentResultMultipleSummary : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(Ref<SceneObject> backgroundObject);
    void Dispose();
    void Display(const UIRecruitmentResultSummaryModel& model);
    void TriggerFlip();
    void Hide();
    const RowList<UIRecruitmentResultCharacterOverviewDisplay>& Cards() const { return cards; }

private:
    Routine LoadAsset();
    void ShowCards();

    std::string cardAssetName;
    Ref<Transform> cardContainer;
    Ref<Text> forsakenShardAmountText;
    Ref<Text> rerollGuideTitleText;
    Ref<SceneObject> shardNodeGroup;
    Ref<SceneObject> background;
    /// The card that the shown ones are rented from; it stays hidden in the container.
    InstanceHandle<UIRecruitmentResultCharacterOverviewDisplay> cardAsset;
    RowList<UIRecruitmentResultCharacterOverviewDisplay> cards;
    std::optional<UIRecruitmentResultSummaryModel> currentModel;
    RoutineSlot loadRoutine;
};

/// The buttons under a summary: recruit again and OK, or, for a result that waits to be kept, reroll, details and
/// continue.
class UIRecruitmentResultButtonPanel : public Component {
public:
    Event<> EventRecruitButtonClick;
    Event<> EventOKButtonClick;
    Event<> EventRerollButtonClick;
    Event<> EventDetailsButtonClick;
    Event<> EventContinueButtonClick;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Display(const UIRecruitmentResultButtonPanelModel& model);
    void Hide() { SetActive(false); }
    /// The OK button, which stands further along the row when recruit again is not offered; null without one.
    const Ref<GameButton>& OKButton() const { return okButton; }

private:
    void OnRecruitClicked() { EventRecruitButtonClick(); }
    void OnOKClicked() { EventOKButtonClick(); }
    void OnRerollClicked() { EventRerollButtonClick(); }
    void OnDetailsClicked() { EventDetailsButtonClick(); }
    void OnContinueClicked() { EventContinueButtonClick(); }

    Ref<GameButton> recruitButton;
    Ref<GameButton> okButton;
    Ref<GameButton> rerollButton;
    Ref<GameButton> detailsButton;
    Ref<GameButton> continueButton;
    Ref<Text> recruitButtonText;
    Ref<Text> okButtonText;
    Ref<Text> rerollButtonText;
    Ref<Text> detailsButtonText;
    Ref<Text> continueButtonText;
};

} // namespace pellinor
