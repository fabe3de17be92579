#pragma once

#include "engine/core/curve.h"
#include "game/recruitment/widgets/ui_recruitment_banner_info.h"
#include "game/services/assets/single_scene_object_loader.h"
#include "game/ui/row_turnover.h"
#include "game/ui/ui_kit.h"

namespace engine {
class Slider;
}

namespace pellinor {

/// One campaign's button in the banner list: its icon and name, the event tag, and a size that grows when selected.
class UIRecruitmentBanner : public Component {
public:
    struct SizeSetting {
        float width;
        float height;
        float textSize;
    };
    static constexpr SizeSetting SELECTED_BANNER_SETTING{216, 96, 12};
    static constexpr SizeSetting UNSELECTED_BANNER_SETTING{180, 80, 10};
    static constexpr float SIZE_TRANSITION_DURATION = 0.3f;

    /// The index it was populated with; none when it is not.
    Event<std::optional<int>> EventBannerClicked;

    void Describe(Fields& fields) override;
    void Populate(const UIRecruitmentBannerModel& model, int populatedIndex);
    void DePopulate();
    void SetTagEventActive(bool isActive) { eventTagBar->SetActive(isActive); }
    void SetSelectedBanner(bool isSelected);
    bool IsSelected() const { return isSelected; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnClicked() { EventBannerClicked(populatedIndex); }
    Routine SizeAnimation(bool isSelected);

    Ref<SceneObject> eventTagBar;
    Ref<Text> nameText;
    Ref<SceneObject> highlightImage;
    Ref<Image> iconImage;
    Ref<ButtonWithEvent> button;
    Ref<SceneObject> dimImage;
    Curve expandCurve = Curve::EaseInOut(0, 0, 1, 1);
    Curve shrinkCurve = Curve::EaseInOut(0, 0, 1, 1);
    /// The settings are in units of a smaller layout; the page gives the factors to its own.
    float sizeScale = 1;
    float textScale = 1;
    UISimpleAtlasSpriteLoader spriteLoader;
    bool isPopulated = false;
    bool isSelected = false;
    std::optional<int> populatedIndex;
    RoutineSlot sizeAnimation;
};

/// The list of campaign buttons; one of them is highlighted as the selected campaign.
class UIRecruitmentBannerList : public Component {
public:
    Event<int> EventBannerClicked;

    void Describe(Fields& fields) override;
    void Populate(const UIRecruitmentBannerListModel& model);
    void DePopulate();
    void ShowHighlightBanner(int index);
    bool IsPopulated() const { return isPopulated; }
    const std::vector<Ref<UIRecruitmentBanner>>& Banners() const { return banners; }
    std::optional<int> HighlightIndex() const { return highlightIndex; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void PopulateBanners(const UIRecruitmentBannerListModel& model);
    void DePopulateBanners();
    void OnBannerClicked(std::optional<int> index);

    Ref<Transform> contentParent;
    Ref<UIRecruitmentBanner> templateBanner;
    std::vector<Ref<UIRecruitmentBanner>> banners;
    std::optional<int> populatedCount;
    /// What the banners showed when they were last put away.
    std::vector<RowLook> shownLooks;
    std::optional<int> highlightIndex;
    bool isPopulated = false;
};

/// The root of a banner's art: the headline cadet's cards, on the left and on the right.
class UIBannerArtInfo : public Component {
public:
    Event<> EventInfoButtonClicked;

    void Describe(Fields& fields) override;
    void Populate(const UIRecruitmentGachaInfoModel& model, int index);
    void DePopulate();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnInfoClicked() { EventInfoButtonClicked(); }

    std::vector<Ref<UIRecruitmentGachaInfo>> gachaInfos;
};

/// Loads the banners' art by name as scene objects below itself, and shows one of them with its headline card.
class UIBannerArtHolder : public Component {
public:
    Event<> EventInfoButtonClicked;

    /// False, and no callback ever, for an art already held.
    bool LoadAsset(const std::string& bannerArtName, Callback<> callback);
    /// Waits for an art still loading.
    void Populate(const std::string& bannerArtName, int infoIndex, const UIRecruitmentGachaInfoModel& model);
    void DePopulate(const std::string& bannerArtName);
    void ClearAll();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    struct PopulateRequest {
        int infoIndex;
        UIRecruitmentGachaInfoModel model;
    };

    void OnArtLoaded(const std::string& bannerArtName, const Callback<>& callback);
    void OnInfoClicked() { EventInfoButtonClicked(); }
    bool IsLoading(const std::string& bannerArtName) const;

    SingleSceneObjectLoader loader;
    std::vector<Guid> loadIds;
    Map<std::string, Ref<UIBannerArtInfo>> artInfos;
    Map<std::string, PopulateRequest> waitingRequests;
};

/// What both large banners share: the art, the roll buttons and the guarantee counter.
class UIBaseRecruitmentBanner : public Component {
public:
    static constexpr int DISPLAY_LEFT_GACHA_INFO_COUNT = 3;
    static constexpr int GACHA_INFO_LEFT_INDEX = 0;
    static constexpr int GACHA_INFO_RIGHT_INDEX = 1;

    Event<> EventGachaInfoButtonClicked;
    Event<int> EventRollButtonClicked;

    void Describe(Fields& fields) override;
    virtual void Populate(const UIBaseRecruitmentBannerModel& model);
    virtual void DePopulate();
    bool IsPopulated() const { return isPopulated; }
    const std::vector<Ref<UIRecruitmentRollButton>>& RollButtons() const { return rollButtons; }

protected:
    void OnCreated() override { Subscribe(); }
    void OnDestroyed() override { Unsubscribe(); }
    virtual void Subscribe();
    virtual void Unsubscribe();

private:
    void OnGachaInfoClicked() { EventGachaInfoButtonClicked(); }
    void OnRollClicked(int buttonPos) { EventRollButtonClicked(buttonPos); }

    Ref<UIBannerArtHolder> bannerArtHolder;
    std::vector<Ref<UIRecruitmentRollButton>> rollButtons;
    Ref<Text> guaranteePrefixText;
    Ref<Text> guaranteeCountDownText;
    Ref<Text> guaranteeSuffixText;
    Ref<Text> guaranteeCountText;
    Ref<Slider> guaranteeSlider;
    Ref<SceneObject> guaranteeParent;
    bool isPopulated = false;
    std::string populatedArtName;
};

/// The large banner of an ordinary campaign: its detail block, event tag and lock notice.
class UIRecruitmentMainBanner : public UIBaseRecruitmentBanner {
public:
    Event<int> EventDetailCharacterButtonClicked;
    Event<> EventDetailButtonClicked;

    void Describe(Fields& fields) override;
    void Populate(const UIBaseRecruitmentBannerModel& model) override;
    void DePopulate() override;

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnDetailCharacterClicked(int index) { EventDetailCharacterButtonClicked(index); }
    void OnDetailClicked() { EventDetailButtonClicked(); }

    Ref<UIRecruitmentDetailBlock> detailBlock;
    Ref<SceneObject> eventTag;
    Ref<SceneObject> lightBar;
    Ref<SceneObject> unlockConditionParent;
    Ref<Text> unlockConditionText;
};

/// The beginner campaign's banner: its detail block and the featured cadet the player chose, with the button that
/// changes it.
class UIRecruitmentBeginnerBanner : public UIBaseRecruitmentBanner {
public:
    Event<> EventChangeCadetButtonClicked;
    Event<> EventDetailButtonClicked;

    void Describe(Fields& fields) override;
    void Populate(const UIBaseRecruitmentBannerModel& model) override;
    void DePopulate() override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnChangeCadetClicked() { EventChangeCadetButtonClicked(); }
    void OnDetailClicked() { EventDetailButtonClicked(); }
    void EnsureIconLoader();

    Ref<UIRecruitmentDetailBlock> detailBlock;
    Ref<ButtonWithEvent> changeCadetButton;
    Ref<Text> changeCadetButtonText;
    Ref<Image> selectedCharacterIcon;
    Owned<UISimpleAtlasSpriteLoader> iconLoader;
};

/// The recruitment screen's body: the banner list beside the selected campaign's large banner.
class UIRecruitMainPanel : public Component {
public:
    Event<int> EventBannerButtonClicked;
    Event<int> EventRollButtonClicked;
    Event<int> EventDetailCharacterButtonClicked;
    Event<> EventGachaInfoButtonClicked;
    Event<> EventDetailButtonClicked;
    Event<> EventChangeCadetButtonClicked;

    void Describe(Fields& fields) override;
    void PopulateBannerList(const UIRecruitmentBannerListModel& model);
    void DePopulateBannerList();
    void ShowHighlightBanner(int index);
    void PopulateBanner(const UIBaseRecruitmentBannerModel& model);
    void DePopulateBanner();
    const Ref<UIBannerArtHolder>& BannerArtHolder() const { return bannerArtHolder; }
    const Ref<UIRecruitmentMainBanner>& MainBanner() const { return mainBanner; }
    const Ref<UIRecruitmentBeginnerBanner>& BeginnerBanner() const { return beginnerBanner; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnBannerClicked(int index) { EventBannerButtonClicked(index); }
    void OnRollClicked(int buttonPos) { EventRollButtonClicked(buttonPos); }
    void OnDetailCharacterClicked(int index) { EventDetailCharacterButtonClicked(index); }
    void OnGachaInfoClicked() { EventGachaInfoButtonClicked(); }
    void OnDetailClicked() { EventDetailButtonClicked(); }
    void OnChangeCadetClicked() { EventChangeCadetButtonClicked(); }

    Ref<UIRecruitmentBannerList> bannerList;
    Ref<UIRecruitmentMainBanner> mainBanner;
    Ref<UIRecruitmentBeginnerBanner> beginnerBanner;
    Ref<UIBannerArtHolder> bannerArtHolder;
    bool isBannerListPopulated = false;
    bool isBannerPopulated = false;
};

/// The recruitment page.
class UIRecruitmentCanvas : public BaseUICanvas {
public:
    void Describe(Fields& fields) override;
    const Ref<UIRecruitMainPanel>& RecruitMainPanel() const { return recruitMainPanel; }

private:
    Ref<UIRecruitMainPanel> recruitMainPanel;
};

} // namespace pellinor
