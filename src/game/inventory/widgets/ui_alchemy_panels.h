#pragma once

#include "game/backend/enums/item_enums.h"
#include "game/inventory/widgets/ui_alchemy_item_node.h"
#include "game/ui/pages/base_ui_page.h"

namespace pellinor {

class GameButton;
class UIGenericSecondaryButton;
class UIHoldableButton;

/// One recipe-type tab of the alchemy screen.
class UIAlchemyTypeRow : public Component {
public:
    Event<> EventClicked;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void SetSelected(bool isSelected);

private:
    Ref<GameButton> button;
    Ref<SceneObject> selected;
    Ref<Text> label;
};

/// The recipe-type tabs, in the order of refinement, fragmentation and synthesis.
class UIAlchemyTypeList : public Component {
public:
    Event<RecipeTypeEnum> EventTypeRowClicked;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void SetSelected(RecipeTypeEnum type);

private:
    std::vector<Ref<UIAlchemyTypeRow>> rows;
};

/// A list of item nodes made from one template; node i raises its index.
class UIAlchemyCraftingList : public Component {
public:
    Event<int> EventNodeClicked;
    Event<> EventSortButtonClicked;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnStart() override;
    void Populate(const std::vector<UIAlchemyItemNodeModel>& models);
    void SetSelected(int index);
    void SetSortAscending(bool isAscending);
    void SetEmpty(bool isEmpty);

private:
    Ref<UIAlchemyItemNode> nodeTemplate;
    Ref<Transform> nodeParent;
    Ref<SceneObject> emptyState;
    Ref<GameButton> sortButton;
    Ref<SceneObject> sortAscendingIcon;
    Ref<SceneObject> sortDescendingIcon;
    std::vector<Ref<UIAlchemyItemNode>> nodes;
};

/// One material of the chosen recipe: its node and "owned/required".
struct UIAlchemyCalculatorMaterialModel {
    UIAlchemyItemNodeModel Node;
    int OwnedAmount = 0;
    int RequiredAmount = 0;
};

struct UIAlchemyMaterialCalculatorModel {
    UIAlchemyItemNodeModel ResultNode;
    std::string ResultNameKey;
    int ResultOwnedAmount = 0;
    int ResultAmount = 0;
    std::vector<UIAlchemyCalculatorMaterialModel> Materials;
};

/// The selected result item and its recipe: the materials with owned and required amounts, the craft count with its
/// stepper, and the convert button with the cost.
class UIAlchemyMaterialCalculator : public Component {
public:
    Event<> EventDecreasePointerDown, EventDecreasePointerUp, EventIncreasePointerDown, EventIncreasePointerUp;
    Event<> EventMinButtonClicked, EventMaxButtonClicked, EventConvertButtonClicked;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnStart() override;
    void Populate(const UIAlchemyMaterialCalculatorModel& model);
    void SetCount(int count, bool canDecrease, bool canIncrease);
    void SetConvertButton(bool isEnabled, const std::string& costText);
    bool IsConvertInteractable() const;

private:
    Ref<UIAlchemyItemNode> resultNode;
    Ref<Text> resultNameText;
    Ref<Text> resultOwnedText;
    Ref<UIAlchemyItemNode> materialTemplate;
    Ref<Transform> materialParent;
    Ref<Text> countText;
    Ref<UIHoldableButton> decreaseButton;
    Ref<UIHoldableButton> increaseButton;
    Ref<UIGenericSecondaryButton> minButton;
    Ref<UIGenericSecondaryButton> maxButton;
    Ref<UIGenericSecondaryButton> convertButton;
    std::vector<Ref<UIAlchemyItemNode>> materials;
    std::vector<Ref<Text>> materialTexts;
};

/// The overlay shown while a craft is under way; it reports the end of its play-out.
class UIAlchemyCraftingAnimator : public Component {
public:
    static constexpr double PLAY_OUT_SECONDS = 0.6;

    Event<> EventCraftingAnimationCompleted;

    void Show();
    void StartLoop() {}
    void End();
    void Hide();

private:
    Routine PlayOut();
    RoutineSlot playOut;
};

class UIAlchemyPanel : public Component {
public:
    void Describe(Fields& fields) override;
    const Ref<UIAlchemyTypeList>& TypeList() const { return typeList; }
    const Ref<UIAlchemyCraftingList>& CraftingList() const { return craftingList; }
    const Ref<UIAlchemyMaterialCalculator>& Calculator() const { return calculator; }
    const Ref<UIAlchemyCraftingAnimator>& CraftingAnimator() const { return craftingAnimator; }

private:
    Ref<UIAlchemyTypeList> typeList;
    Ref<UIAlchemyCraftingList> craftingList;
    Ref<UIAlchemyMaterialCalculator> calculator;
    Ref<UIAlchemyCraftingAnimator> craftingAnimator;
};

class UIAlchemyOverlayCanvas : public BaseUICanvas {
public:
    void Describe(Fields& fields) override;
    const Ref<UIAlchemyPanel>& Panel() const { return panel; }

private:
    Ref<UIAlchemyPanel> panel;
};

class UIAlchemyCameraCanvas : public BaseUICanvas {};

} // namespace pellinor
