#pragma once

#include "game/ui/popups/base_popup_visualizer.h"
#include "game/ui/widgets/reward_item.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

struct UIGenericAccumulateRewardPopupModel {
    std::string TitleString;
    std::string DescriptionString;
    UIRewardItemModels RewardItemModels;
    UIGenericSecondaryButtonModel ConfirmButtonModel;
};

/// One reward of the accumulated ones: its icon, which fades in, and its amount.
class UIAccumulateRewardNode : public PoolObject<UIAccumulateRewardNode> {
public:
    void Describe(Fields& fields) override;
    void Init() { spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>(); }
    void Populate(const std::optional<UIRewardItemModel>& model);
    void Depopulate();
    void Dispose();

private:
    Ref<Image> image;
    Ref<Text> amountText;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// The rewards of several claims, summed per item, with one button that takes them. It answers once and then destroys
/// itself.
class UIGenericAccumulateRewardPopup : public Popup {
public:
    Event<Ref<UIGenericAccumulateRewardPopup>> EventConfirmButtonClicked;
    Event<Ref<UIGenericAccumulateRewardPopup>> EventPopupClosed;

    void Describe(Fields& fields) override;
    void ShowPopup(const std::optional<UIGenericAccumulateRewardPopupModel>& model);
    void Show() override;
    void Close() override;
    void CloseImmediately();
    void Dispose();

private:
    void PopulateRewardNodes(const UIRewardItemModels& models);
    void OnClaimClicked();
    Routine AnswerAfterHidden(bool isClaimed);

    Ref<Text> titleText;
    Ref<Text> descriptionText;
    Ref<Transform> rewardNodeContainer;
    Ref<UIGenericSecondaryButton> confirmButton;
    Ref<UIAccumulateRewardNode> rewardNodeTemplate;
    RoutineSlot confirmRoutine, closeRoutine;
    std::vector<Ref<UIAccumulateRewardNode>> rewardNodes;
};

/// Shows the rewards of several claims at once, one popup at a time; `EventConfirmButtonClicked` is the claim.
class AccumulateRewardPopupVisualizer : public BasePopupVisualizer<UIGenericAccumulateRewardPopup> {
public:
    void ShowPopup(const std::string& titleString, const std::string& descriptionString,
                   const Map<std::string, int>& rewards,
                   GameButtonSFXTypeEnum customConfirmSFX = GameButtonSFXTypeEnum::None);
    static UIGenericAccumulateRewardPopupModel
    ConvertToUIGenericAccumulateRewardPopupModel(const std::string& titleString, const std::string& descriptionString,
                                                 const Map<std::string, int>& rewards,
                                                 GameButtonSFXTypeEnum customConfirmSFX);

protected:
    void SubscribePopupEvents(UIGenericAccumulateRewardPopup& popup) override;
};

} // namespace pellinor
