#pragma once

#include "game/recruitment/widgets/ui_recruitment_models.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

class GameButton;

/// One campaign's button in the banner list: its portrait and name, a mark when it is new, the glow when selected.
class UIRecruitmentBannerButton : public Component {
public:
    Event<int> EventClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose() { spriteLoader.Dispose(); }
    void Populate(int bannerIndex, const UIRecruitmentBannerButtonModel& model);
    void Depopulate() { spriteLoader.UnloadAll(); }
    void SetSelected(bool isSelected);
    void SetNew(bool isNew) { newBadge->SetActive(isNew); }
    const std::string& CampaignId() const { return campaignId; }

private:
    void OnClicked() { EventClicked(index); }

    Ref<GameButton> button;
    Ref<Image> iconImage;
    Ref<Text> nameText;
    Ref<SceneObject> selectedFrame;
    Ref<SceneObject> newBadge;
    Ref<SceneObject> eventBadge;
    UISimpleAtlasSpriteLoader spriteLoader;
    std::string campaignId;
    int index = 0;
};

/// A roll button: "Recruit ×N" over the price with its currency's icon; an unaffordable price shows in red.
class UIRecruitmentRollButton : public Component {
public:
    Event<int> EventClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIRecruitmentRollButtonModel& model);
    int ButtonPos() const { return buttonPos; }

private:
    void OnClicked() { EventClicked(buttonPos); }

    Ref<GameButton> button;
    Ref<Text> amountText;
    Ref<Text> priceText;
    int buttonPos = 0;
};

/// A featured cadet of the selected campaign; a tap opens the cadet's preview.
class UIRecruitmentDetailNode : public Component {
public:
    Event<int> EventClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose() { spriteLoader.Dispose(); }
    void Populate(int nodeIndex, const UIRecruitmentDetailNodeModel& model);

private:
    void OnClicked() { EventClicked(index); }

    Ref<GameButton> button;
    Ref<Image> characterBG;
    Ref<Image> characterFrame;
    Ref<Image> characterIcon;
    UISimpleAtlasSpriteLoader spriteLoader;
    int index = 0;
};

/// The recruitment screen: the banner list, the selected campaign's art and texts, its guarantee and time left, and
/// the buttons that read about it, change its featured cadet and roll.
class UIRecruitmentMainPanel : public BaseUIPageWithAnimation {
public:
    Event<int> EventBannerButtonClicked;
    Event<int> EventRollButtonClicked;
    Event<> EventDetailButtonClicked;
    Event<> EventChangeCadetButtonClicked;
    /// The index of the featured cadet.
    Event<int> EventDetailCharacterButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void PopulateBanners(const std::vector<UIRecruitmentBannerButtonModel>& models);
    void SelectBanner(int bannerIndex, const UIRecruitmentMainBannerModel& model);
    void Depopulate();
    const RowList<UIRecruitmentBannerButton>& Banners() const { return banners; }
    const RowList<UIRecruitmentRollButton>& RollButtons() const { return rollButtons; }
    const RowList<UIRecruitmentDetailNode>& DetailNodes() const { return detailNodes; }

private:
    void OnDetailClicked() { EventDetailButtonClicked(); }
    void OnChangeCadetClicked() { EventChangeCadetButtonClicked(); }

    RowList<UIRecruitmentBannerButton> banners;
    RowList<UIRecruitmentRollButton> rollButtons;
    RowList<UIRecruitmentDetailNode> detailNodes;
    Ref<SceneObject> detailNodeGroup;
    Ref<Image> backgroundImage;
    Ref<Image> characterImage;
    Ref<Text> nameText;
    Ref<Text> descriptionText;
    Ref<SceneObject> remainingTimeGroup;
    Ref<Text> remainingTimeText;
    Ref<SceneObject> guaranteeGroup;
    Ref<Text> guaranteeCountText;
    Ref<SceneObject> featureGroup;
    Ref<Text> featureNameText;
    Ref<GameButton> detailButton;
    Ref<GameButton> changeCadetButton;
    Ref<SceneObject> emptyGroup;
    Ref<SceneObject> bannerGroup;
    Ref<SceneObject> unlockConditionGroup;
    Ref<Text> unlockConditionText;
    UISimpleAtlasSpriteLoader spriteLoader;
};

} // namespace pellinor
