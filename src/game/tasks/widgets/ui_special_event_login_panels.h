#pragma once

#include "engine/ui/slider.h"
#include "game/data/enums/color_style_enum.h"
#include "game/tasks/widgets/ui_special_event_content_panels.h"
#include "game/ui/widgets/ui_auto_smooth_scroll.h"

namespace pellinor {

class UIBannerTagBar;

enum class EventLoginRewardType { None = 0, Item = 1, Character = 2 };

/// One reward of a calendar's day.
struct UISpecialEventLoginRewardContentNodeModel {
    /// Empty for anima power.
    std::string ItemId;
    int Day = 0;
    int Amount = 0;
    std::string BgAtlasName;
    std::string BgIconName;
    std::string RewardAtlasName;
    std::string RewardIconName;
    /// The monthly layouts show the day as it is; the others pad it to two digits.
    bool IsNotRequireDayPadding = false;
};

/// One day of a login calendar.
struct UISpecialEventLoginRewardNodeModel {
    virtual ~UISpecialEventLoginRewardNodeModel() = default;

    bool IsClaimed = false;
    bool IsNextReward = false;
    bool IsTodayReward = false;
    bool IsFocusReward = false;
    std::string TodayTagText;
    std::string NextTagText;
    EventLoginRewardType RewardType = EventLoginRewardType::None;
    UISpecialEventLoginRewardContentNodeModel ContentModel;
    /// The second reward of a day with two.
    std::optional<UISpecialEventLoginRewardContentNodeModel> AdditionalContentModel;
};

/// A day whose reward is a cadet.
struct UISpecialEventLoginRewardCharacterNodeModel : UISpecialEventLoginRewardNodeModel {
    std::string CharacterLocalizedName;
    std::string ElementAtlasName;
    std::string ElementIconName;
    ColorStyleEnum ElementColor = ColorStyleEnum::ColorTextOnDarkSurface;
    std::string RoleAtlasName;
    std::string RoleIconName;
};

using UISpecialEventLoginRewardLookup = Map<std::string, Shared<UISpecialEventLoginRewardNodeModel>>;

struct UISpecialEventLoginPanelModel : UIBaseSpecialEventContentPanelModel {
    std::string TimeRemain;
    float CurrentProgression = 0;
    /// By reward group id, in day order.
    UISpecialEventLoginRewardLookup RewardLookup;
};

struct UISpecialEventLoginRefreshPanelModel {
    virtual ~UISpecialEventLoginRefreshPanelModel() = default;

    float Progression = 0;
    Map<std::string, bool> ClaimedStatusLookup;
};

struct UISeasonalLoginEventPanelModel : UISpecialEventLoginPanelModel {
    std::string DescriptionLocalizationKey;
    UITextWithSpriteGroupModel EnabledClaimButtonTextModel;
    UITextWithSpriteGroupModel DisabledClaimButtonTextModel;
    UITooltipInfoModel TooltipInfoModel;
    bool IsEnableClaimButton = false;
};

struct UISeasonalLoginEventRefreshPanelModel : UISpecialEventLoginRefreshPanelModel {
    bool IsEnableClaimButton = false;
};

/// The day and the art of one reward in a calendar's day.
class UISpecialEventLoginRewardContentNode : public BaseUIPage {
public:
    static constexpr int DAY_PADDING_AMOUNT = 2;
    static constexpr char DAY_PADDING_CHARACTER = '0';

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    virtual void SetData(const UISpecialEventLoginRewardContentNodeModel& model);
    void SetActiveContent(bool isActive) { SetActive(isActive); }

private:
    Ref<Image> backgroundImage;
    Ref<Image> bannerRewardIcon;
    Ref<Text> bannerRewardAmount;
    Ref<Text> bannerDayText;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// One day of a login calendar: its reward, the today and next tags, the mark of the day claimed next and its claimed
/// look.
class UISpecialEventLoginRewardNode : public BaseUIPage {
public:
    Event<Ref<Transform>, std::string> EventInfoButtonClicked;

    void Describe(Fields& fields) override;
    virtual void Init();
    virtual void Dispose();
    virtual void Subscribe();
    virtual void Unsubscribe();
    virtual void SetData(const UISpecialEventLoginRewardNodeModel& model);
    virtual void SetClaimed(bool isClaimed);

protected:
    void OnInfoButtonClicked(const Ref<Transform>& referencePoint, const std::string& id);
    void SetTags(const UISpecialEventLoginRewardNodeModel& model);
    void LogError(std::string_view message) const;
    void LoadSprite(const Ref<Image>& image, const std::string& atlasName, const std::string& spriteName);

    Ref<UISpecialEventLoginRewardContentNode> BannerContent;
    Ref<UIBannerTagBar> TodayTag;
    Ref<UIBannerTagBar> NextTag;
    Ref<SceneObject> FocusTag;
    Ref<GameButton> infoButton;
    Ref<Transform> tooltipReferencePoint;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    std::string itemId;
    bool isSubscribed = false;
};

/// A day of the daily layouts: its claimed look takes the place of the normal one.
class UISpecialEventDailyLoginRewardNode : public UISpecialEventLoginRewardNode {
public:
    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void SetData(const UISpecialEventLoginRewardNodeModel& model) override;
    void SetClaimed(bool isClaimed) override;

private:
    Ref<UISpecialEventLoginRewardContentNode> claimedContent;
};

/// A day of the daily layouts whose reward is a cadet: with its name, element and role.
class UISpecialEventDailyLoginRewardCharacterNode : public UISpecialEventDailyLoginRewardNode {
public:
    void Describe(Fields& fields) override;
    void SetData(const UISpecialEventLoginRewardNodeModel& model) override;

private:
    Ref<Text> characterNameText;
    Ref<Image> characterElementBg;
    Ref<Image> characterElementAura;
    Ref<Image> characterRoleIcon;
};

/// A day of the monthly layouts: its header coloured as claimed, next or waiting, and a mark over a claimed reward.
class UISpecialEventMonthlyLoginRewardNode : public UISpecialEventLoginRewardNode {
public:
    void Describe(Fields& fields) override;
    void Init() override;
    void SetData(const UISpecialEventLoginRewardNodeModel& model) override;
    void SetClaimed(bool isClaimed) override;
    std::pair<Color, Color> GetHeaderComponentsColor(bool isClaimed, bool isNextReward) const;

protected:
    void ReadColors();
    void SetHeaderComponentsColor(bool isClaimed, bool isNextReward);

private:
    Color GetColor(ColorStyleEnum style) const;

    Ref<SceneObject> claimedObject;
    Ref<Image> headerImage;
    std::vector<Ref<Text>> headerTexts;
    Color claimedRewardHeaderColor, claimedRewardHeaderTextColor;
    Color unclaimedRewardHeaderColor, unclaimedRewardHeaderTextColor;
    Color nextRewardHeaderColor, nextRewardHeaderTextColor;
};

/// A day of the seasonal layouts, which can hold two rewards, each with its own info button.
class UISeasonalLoginRewardNode : public UISpecialEventMonthlyLoginRewardNode {
public:
    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void Subscribe() override;
    void Unsubscribe() override;
    void SetData(const UISpecialEventLoginRewardNodeModel& model) override;

private:
    Ref<SceneObject> soloInfoButton;
    Ref<SceneObject> soloRewardBackgroundGroup;
    Ref<GameButton> topRewardInfoButton;
    Ref<GameButton> bottomInfoButton;
    Ref<Transform> topRewardTooltipReferencePoint;
    Ref<Transform> bottomRewardTooltipReferencePoint;
    Ref<SceneObject> topRewardBackgroundGroup;
    Ref<SceneObject> bottomRewardBackgroundGroup;
    Ref<UISpecialEventLoginRewardContentNode> topRewardContent;
    Ref<UISpecialEventLoginRewardContentNode> bottomRewardContent;
    std::string topRewardItemId;
    std::string bottomRewardItemId;
};

/// A login calendar: a row of days, a bar over the whole campaign and the days left. It has no claim button: the
/// screen claims a login reward by itself.
class UISpecialEventLoginPanel : public UIBaseSpecialEventContentPanel {
public:
    static constexpr float STATIC_PROGRESSION_VISUAL_VALUE = 0.5f;
    static constexpr float MAX_PROGRESSION_VISUAL_VALUE = 1.0f;

    Event<Ref<Transform>, std::string> EventItemInfoButtonClicked;

    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void Populate(const UIBaseSpecialEventContentPanelModel& model) override;
    void Depopulate() override;
    void SetSelectedContent(bool isSelected) override;
    void Refresh(const UISpecialEventLoginRefreshPanelModel* model);

    float ProgressionValue() const;

protected:
    virtual void LogError(std::string_view message) const;
    void SetTimer(const std::string& timeRemain);
    void SetProgression(float currentProgression, int rewardCount);

private:
    void PopulateReward(const UISpecialEventLoginRewardLookup& rewards);
    Ref<UISpecialEventLoginRewardNode> GetRewardNode(EventLoginRewardType rewardType) const;
    Routine ScrollToTodayReward(int index);

    Ref<UIAutoSmoothScroll> smoothScroll;
    UIAutoSmoothScroll::UIAutoScrollingModeEnum autoScrollingMode =
        UIAutoSmoothScroll::UIAutoScrollingModeEnum::ScrollToCenterTarget;
    Ref<Text> timeRemainText;
    Ref<SceneObject> timeRemainContainer;
    Ref<Slider> progressionSlider;
    Ref<Transform> rewardContainer;
    Ref<UISpecialEventLoginRewardNode> itemRewardNodeTemplate;
    Ref<UISpecialEventLoginRewardNode> characterRewardNodeTemplate;
    RoutineSlot scrollRoutine;
    Map<std::string, Ref<UISpecialEventLoginRewardNode>> rewardNodeLookup;
    int todayRewardIndex = 0;
};

/// A seasonal calendar: the login calendar, with a button that spends one of the event's items for a reward and a
/// tooltip of what that item can give.
class UISeasonalLoginEventPanel : public UISpecialEventLoginPanel {
public:
    Event<> EventClaimRewardButtonClicked;

    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void Depopulate() override;
    using UISpecialEventLoginPanel::Populate;
    using UISpecialEventLoginPanel::Refresh;
    void Populate(const UISeasonalLoginEventPanelModel* model);
    void Refresh(const UISeasonalLoginEventRefreshPanelModel* model);

protected:
    void LogError(std::string_view message) const override;

private:
    ClaimWithTooltip claim;
};

} // namespace pellinor
