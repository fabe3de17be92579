#pragma once

#include "game/foundation/scene/pool.h"
#include "game/operation/widgets/ui_operation_character_info_models.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/widgets/reward_item.h"

namespace pellinor {

class ButtonWithEvent;
class UIGenericRecommendElements;
class UISimpleAtlasSpriteLoader;

/// What one chapter card of the tactical drill's chapter selection shows.
struct UITacticalDrillModeDataModel {
    std::string ModeID;
    std::string LocalizationNameKey;
    std::string BgAtlasName;
    std::string BgAssetName;
    std::vector<UIRewardItemModel> FeaturedRewards;
    std::vector<UIRecommendElementsWithIconModel> RecommendElements;
    std::string BonusStatLocalizationKey;
    std::string BonusStatParam;
};

struct UITacticalDrillPanelModel {
    std::vector<UITacticalDrillModeDataModel> ModeDatas;
    std::string RechargeTimerText;
    std::string CurrencyLocalizationKey;
    std::vector<std::string> CurrencyParams;
    bool IsShowRecharge = false;
};

/// Fills a fixed row of element icons: the first ones show the models, the rest are hidden.
void SetRecommendElementSlots(const std::vector<Ref<UIGenericRecommendElements>>& slots,
                              const std::vector<UIRecommendElementsWithIconModel>& models);

/// One chapter of the tactical drill: its picture, name, bonus, recommended elements and featured rewards.
class UITacticalDrillModeSelectionNode : public PoolObject<UITacticalDrillModeSelectionNode> {
public:
    Event<std::string> EventModeSelected;

    void Describe(Fields& fields) override;
    void Initialize();
    void SetData(const UITacticalDrillModeDataModel& model);
    void Dispose();
    const std::string& ModeID() const { return modeID; }

private:
    void OnClicked() { EventModeSelected(modeID); }

    Ref<ButtonWithEvent> button;
    Ref<Image> background;
    Ref<Text> modeNameText;
    Ref<Text> bonusStatText;
    std::vector<Ref<UIGenericRecommendElements>> recommendElements;
    std::vector<Ref<UIRewardItem>> featuredRewards;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    std::string modeID;
};

/// The tactical drill's chapter selection inside the operations canvas: the chapter cards, the ticket counter with its
/// recharge timer, and a back button.
class UITacticalDrillModeSelectionPanel : public BaseUIPageWithAnimation {
public:
    Event<> EventTacticalDrillBackButtonClicked;
    Event<std::string> EventTacticalDrillModeSelected;
    Event<> EventTacticalDrillCurrencyButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize(bool isShow);
    void Dispose();
    /// Nodes are only ever added; a second fill reuses them in order.
    void Populate(const UITacticalDrillPanelModel& model);
    void SetCurrencyText(const std::string& localizationKey, const std::vector<std::string>& parameters);
    void SetActiveRechargeTimer(bool isActive);
    void SetRechargeTimer(const std::string& text);
    const std::vector<Ref<UITacticalDrillModeSelectionNode>>& Nodes() const { return modeNodeList; }

private:
    void OnModeSelected(std::string modeId) { EventTacticalDrillModeSelected(modeId); }
    void OnBackClicked() { EventTacticalDrillBackButtonClicked(); }
    void OnCurrencyClicked() { EventTacticalDrillCurrencyButtonClicked(); }

    Ref<UITacticalDrillModeSelectionNode> nodeTemplate;
    Ref<Transform> container;
    Ref<ButtonWithEvent> backButton;
    Ref<ButtonWithEvent> currencyButton;
    Ref<SceneObject> rechargeObject;
    Ref<Text> rechargeTimer;
    Ref<Text> currencyText;
    std::vector<Ref<UITacticalDrillModeSelectionNode>> modeNodeList;
};

} // namespace pellinor
