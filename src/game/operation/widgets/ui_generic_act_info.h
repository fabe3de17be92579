#pragma once

#include "game/operation/widgets/ui_generic_act_objective_model.h"
#include "game/operation/widgets/ui_generic_act_reward_slot.h"
#include "game/operation/widgets/ui_operation_character_info_models.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace engine {
class ScrollView;
} // namespace engine

namespace pellinor {

class UIGenericRecommendElements;
class UIHoldableButton;

/// What the act-info area shows of one act. An absent objective leaves its line as it was.
struct UIGenericActInfoModel {
    std::optional<UIGenericActObjectiveModel> FirstObjectiveModel;
    std::optional<UIGenericActObjectiveModel> SecondObjectiveModel;
    std::optional<UIGenericActObjectiveModel> ThirdObjectiveModel;
    /// In display order.
    std::vector<UIGenericActRewardSlotModel> RewardModelList;
    bool CanSweep = false;
    /// The text shown while sweeping is locked, with its one parameter.
    std::string SweepRequirementLocalizationKey;
    std::string SweepRequirementParam;
    /// 0 when the act names none.
    int RecommendLevel = 0;
    std::vector<UIRecommendElementsWithIconModel> RecommendElements;
    UIGenericSecondaryButtonModel EnterActModel;
};

/// The act-info area that every operation page with acts shares: the three objectives of the chosen act, a strip of
/// reward slots, the sweep controls, the recommended level and elements, and the enter button. It shows what its
/// models say and raises events; the caller decides what may be swept and what the buttons say.
class UIGenericActInfo : public Component {
public:
    /// One objective line of the page.
    struct ObjectiveComponent {
        void Describe(Fields& fields);

        Ref<engine::Text> Text;
        Ref<SceneObject> CompleteObject;
    };

    Event<> EventDecreaseSweepPointerUp;
    Event<> EventDecreaseSweepPointerDown;
    Event<> EventIncreaseSweepPointerUp;
    Event<> EventIncreaseSweepPointerDown;
    Event<> EventSweepButtonClicked;
    Event<> EventEnterActButtonClicked;
    /// A slot was tapped and is wholly in view, after the strip has scrolled to it when it was not.
    Event<const UIRewardItemButtonInfoModel&> EventRewardButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize();
    void SetData(const UIGenericActInfoModel& model);
    void SetSweepData(int sweepCount, bool isEnableDecreaseButton, bool isEnableIncreaseButton,
                      const UIGenericSecondaryButtonModel& model, bool isAvailableToPlay);
    void Dispose();

    const std::vector<Ref<UIGenericActRewardSlot>>& RewardSlots() const { return rewardSlotList; }
    bool IsScrolling() const { return smoothScrollRoutine.IsRunning(); }

protected:
    /// Makes sure that at least `count` slots are rented; surplus ones are only switched off.
    void GenerateRewardPreviewSlots(int count);

private:
    void SubscribeButtons();
    void UnsubscribeButtons();
    void OnRewardSlotClicked(const UIRewardItemButtonInfoModel& model);
    Routine SmoothScrollRoutine(Ref<RectTransform> target, UIRewardItemButtonInfoModel model);

    Vector2 resetPositionVector{0, 1};
    Ref<UIGenericActRewardSlot> rewardSlotTemplate;
    ObjectiveComponent firstObjective;
    ObjectiveComponent secondObjective;
    ObjectiveComponent thirdObjective;
    Ref<engine::ScrollView> rewardScrollRect;
    Ref<RectTransform> container;
    Ref<SceneObject> sweepLockObject;
    Ref<engine::Text> sweepRequirementText;
    Ref<UIHoldableButton> decreaseSweepHoldableButton;
    Ref<UIGenericSecondaryButton> decreaseSweepButton;
    Ref<UIHoldableButton> increaseSweepHoldableButton;
    Ref<UIGenericSecondaryButton> increaseSweepButton;
    Ref<engine::Text> sweepCount;
    Ref<engine::Text> actRecommendLevel;
    std::vector<Ref<UIGenericRecommendElements>> actRecommendElements;
    Ref<UIGenericSecondaryButton> enterActButton;
    Ref<UIGenericSecondaryButton> sweepButton;
    float autoScrollDuration = 0.15f;
    std::vector<Ref<UIGenericActRewardSlot>> rewardSlotList;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    RoutineSlot smoothScrollRoutine;
    bool isSubscribed = false;
};

} // namespace pellinor
