/*
 * Declares the models and components of a screen where the player picks a recipe type, then an
 * item, then a recipe, and converts materials into that item. Data goes down: a caller fills plain
 * structs and passes them to Populate methods, or uses the narrower setters to refresh one part.
 * Input comes back up as events, and most private handlers only re-raise what a child reported, so
 * the decisions lie with whoever listens at the top. The panel holds the tabs, the list, the
 * result and the crafting overlay; the calculator hangs below the result, and the recipe selector
 * and material finder hang below the calculator.
 */
#pragma once

#include "engine/animation/animation_event.h"
#include "game/backend/enums/item_enums.h"
#include "game/inventory/widgets/ui_alchemy_item_node.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace engine {
class ScrollView;
}

namespace pellinor {

class GameButton;
class GameDropdown;
class UIMaterialFinder;
class UINumberSelect;

/// A material of a recipe: the item node with its "owned/needed" text and the button that tells where to find it.
struct UIAlchemyCraftingItemNodeModel : UIAlchemyItemNodeModel {
    /// Empty clears the text.
    std::string ItemTypeCountKey;
    std::vector<std::string> ItemTypeCountParams;
    // Off by default, so a caller has to ask for the button on each material that should offer it.
    bool IsInfoButtonActive = false;

    /// Everything of the item node but its stars and icon size, which keep their defaults.
    void CopyFrom(const UIAlchemyItemNodeModel& model);
};

struct UIAlchemyCraftingListModel {
    // Holds base models by value, so a UIAlchemyCraftingItemNodeModel put in here would be cut
    // down to its base part and lose its count text and info flag.
    std::vector<UIAlchemyItemNodeModel> Nodes;
    /// Already localized.
    std::vector<std::string> DropDownItemKeys;
    /// -1 leaves the shown option as it is.
    int DefaultDropDownItemIndex = -1;
    bool IsSortAscending = true;
};

struct UIAlchemyCraftingResultModel {
    std::string ItemNameKey;
    std::string ItemTypeIconAtlas;
    std::string ItemTypeIconSprite;
    std::string MaterialTypeTextKey;
    // What the player holds, as opposed to ItemCount below, which is what one craft makes.
    int OwnedNumber = 0;
    std::string ItemIconAtlas;
    std::string ItemIconSprite;
    int ItemCount = 0;
};

struct UIAlchemyMaterialCalculatorModel {
    // Nothing in the struct ties this flag to CraftingNodes, so the caller keeps the two
    // consistent, for example by leaving the materials unset while a recipe still has to be
    // picked.
    bool IsEmptyButtonActive = false;
    UIGenericSecondaryButtonModel ConvertButton;
    // Unset and empty are different values here: unset means that no material list was given,
    // empty means a list with nothing in it. UIAlchemyCraftingListModel::Nodes is a plain vector
    // and can't express that difference.
    std::optional<std::vector<UIAlchemyCraftingItemNodeModel>> CraftingNodes;
};

struct UIAlchemyMaterialSelectorModel {
    std::optional<std::vector<UIAlchemyCraftingItemNodeModel>> Nodes;
};

struct UIAlchemyTypeRowModel {
    std::string IconAtlas;
    std::string IconSprite;
    std::string NameKey;
    Color RowColor;
    bool IsSelected = false;
};

struct UIAlchemyTypeListModel {
    std::optional<std::vector<UIAlchemyTypeRowModel>> Rows;
};

/// One material of a recipe, with how many are held against how many are needed.
class UIAlchemyCraftingItemNode : public UIAlchemyItemNode {
public:
    // Carries the node's index, the same int that UIAlchemyMaterialCalculator::OnNodeInfoClicked
    // passes on, so a listener finds the material by position.
    Event<int> EventInfoClicked;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnDestroyed() override;
    using UIAlchemyItemNode::Populate;
    // Declaring this overload would hide the inherited Populate, which is why the using line above
    // is needed. With both visible the argument's type decides: a UIAlchemyCraftingItemNodeModel
    // comes here, while a plain UIAlchemyItemNodeModel can't convert to it and goes to the base
    // class.
    void Populate(const UIAlchemyCraftingItemNodeModel& model);
    // Takes the same pair as the model's ItemTypeCountKey and ItemTypeCountParams, so the count
    // can be refreshed on its own when the held amount changes.
    void SetItemTypeCount(const std::string& key, const std::vector<std::string>& parameters);

private:
    // Reads the index at the moment of the press, so a node that was given a new index reports the
    // new one.
    void OnInfoClicked() { EventInfoClicked(NodeIndex()); }

    Ref<Text> itemTypeCountText;
    Ref<GameButton> infoButton;
    Ref<SceneObject> countUnderline;
    bool isFocusGroupVersion = false;
};

/// The items that the selected recipe type makes, with the material filter and the sort direction.
class UIAlchemyCraftingList : public Component {
public:
    // The model arrives by reference, so a handler that needs it after the call has to copy it.
    Event<const UIItemNodeClickedCallbackModel&> EventNodeClicked;
    Event<int> EventDropDownValueChanged;
    Event<> EventSortButtonClicked;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;
    // The model bundles what PopulateNodes, PopulateDropDown and SetSortAscending take separately;
    // use those when only one part has changed.
    void Populate(const UIAlchemyCraftingListModel& model);
    void PopulateNodes(const std::vector<UIAlchemyItemNodeModel>* models);
    // Despite the parameter's name, the strings are the already localized ones of
    // DropDownItemKeys, so pass display text. A defaultIndex of -1 keeps the option that is
    // showing.
    void PopulateDropDown(const std::vector<std::string>& keys, int defaultIndex);
    void SetSortAscending(bool isAscending);
    void SetNodeSelected(int index, bool isSelected);
    // Wants the node's transform rather than its index; a caller gets the node from ItemNodes().
    void ScrollToElement(const RectTransform& target);
    void PrepareNodes(int count);
    void Depopulate();
    void DepopulateNodes();
    void DepopulateDropDown();
    // This is the live vector, not a copy, so don't keep iterators or element references across a
    // call that refills or clears the list.
    const std::vector<Ref<UIAlchemyItemNode>>& ItemNodes() const { return itemNodes; }
    const Ref<GameDropdown>& DropDown() const { return dropDown; }

private:
    void OnNodeClicked(const UIItemNodeClickedCallbackModel& model) { EventNodeClicked(model); }
    void OnDropDownValueChanged(int index) { EventDropDownValueChanged(index); }
    void OnSortButtonClicked() { EventSortButtonClicked(); }

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    Ref<engine::ScrollView> scrollRect;
    Ref<UIAlchemyItemNode> originalNode;
    Ref<GameDropdown> dropDown;
    Ref<GameButton> sortButton;
    Ref<SceneObject> sortAscendingIcon;
    Ref<SceneObject> sortDescendingIcon;
    Ref<SceneObject> emptyState;
    std::vector<Ref<UIAlchemyItemNode>> itemNodes;
};

/// The recipes that make the selected item, one node for each recipe's first material; a press picks the recipe.
class UIAlchemyMaterialSelector : public Component {
public:
    Event<const UIItemNodeClickedCallbackModel&> EventNodeClicked;
    // OnBackgroundClicked raises this and does nothing else, so a press beside the nodes doesn't
    // close the selector by itself. The listener decides, and closes it with Hide().
    Event<> EventBackgroundButtonClicked;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;
    void Populate(const UIAlchemyMaterialSelectorModel& model);
    void Show();
    void Hide();
    void Depopulate();
    bool IsShown() const;
    const std::vector<Ref<UIAlchemyCraftingItemNode>>& Nodes() const { return nodes; }

private:
    void OnNodeClicked(const UIItemNodeClickedCallbackModel& model);
    void OnBackgroundClicked() { EventBackgroundButtonClicked(); }

    std::vector<Ref<UIAlchemyCraftingItemNode>> nodes;
    Ref<GameButton> backgroundButton;
};

/// The chosen recipe: its materials, the craft count and the convert button, or the button that asks for a recipe
/// when the item has several.
class UIAlchemyMaterialCalculator : public Component {
public:
    Event<> EventEmptyButtonClicked;
    Event<const UIItemNodeClickedCallbackModel&> EventCraftingNodeButtonClicked;
    Event<int> EventCraftingNodeInfoButtonClicked;
    Event<> EventConvertButtonClicked;
    // Press and release are separate events, so a listener can tell how long a side is held, for
    // instance to keep stepping the count. Whatever starts on a PointerDown has to end on the
    // matching PointerUp.
    Event<> EventDecreasePointerUp, EventDecreasePointerDown, EventIncreasePointerUp, EventIncreasePointerDown;
    Event<> EventMinButtonClicked, EventMaxButtonClicked;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnDestroyed() override;
    void Populate(const UIAlchemyMaterialCalculatorModel& model);
    // Takes the same model as ConvertButton in UIAlchemyMaterialCalculatorModel, so the button can
    // follow a change of the craft count without the material nodes being filled again.
    void PopulateCraftButton(const UIGenericSecondaryButtonModel& model);
    // Takes finished text, so turning the count into a string is the caller's job.
    void SetNumberText(const std::string& text);
    // This class has no field for the craft count or its limits, so the caller works out when a
    // side must be switched off, such as this one at the lowest count.
    void SetDecreaseSideInteractable(bool isInteractable);
    void SetIncreaseSideInteractable(bool isInteractable);
    void Depopulate();
    bool IsConvertInteractable() const;
    bool IsEmptyButtonShown() const;
    const std::vector<Ref<UIAlchemyCraftingItemNode>>& CraftingNodes() const { return craftingNodes; }
    const Ref<UIAlchemyMaterialSelector>& MaterialSelector() const { return materialSelector; }
    // UIMaterialFinder is only forward declared in this header, so code that calls its methods
    // through this reference has to include that class's own header.
    const Ref<UIMaterialFinder>& MaterialFinder() const { return materialFinder; }
    /// The craft count's row and the button that crafts that many.
    const Ref<UINumberSelect>& NumberSelector() const { return numberSelector; }
    const Ref<UIGenericSecondaryButton>& ConvertButton() const { return convertButton; }

private:
    void OnNodeClicked(const UIItemNodeClickedCallbackModel& model) { EventCraftingNodeButtonClicked(model); }
    void OnNodeInfoClicked(int index) { EventCraftingNodeInfoButtonClicked(index); }

    Ref<GameButton> emptyButton;
    Ref<UINumberSelect> numberSelector;
    Ref<UIGenericSecondaryButton> convertButton;
    std::vector<Ref<UIAlchemyCraftingItemNode>> craftingNodes;
    Ref<UIAlchemyMaterialSelector> materialSelector;
    Ref<UIMaterialFinder> materialFinder;
};

/// The selected item: its picture, name, kind, how many are held and how many a craft makes, and its calculator.
class UIAlchemyCraftingResult : public Component {
public:
    // Animator states and triggers are looked up by name, so this text and the animation asset
    // have to change together.
    static constexpr char DECOR_LOOP_STATE[] = "AlchemyDecorLoopRotate";
    static constexpr char SHOW_TRIGGER[] = "Show";
    // A pointer, unlike the arrays above, because it refers to a constant defined elsewhere and an
    // array can't be initialized from another array.
    static constexpr const char* ITEM_COUNT_KEY = LocalizationKeys::MainMenu::Alchemy::NODE_ITEM_COUNT;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnDestroyed() override;
    // Pass false to refresh the item already on show, for example when the held number changes, so
    // that the selection animation isn't requested again.
    void Populate(const UIAlchemyCraftingResultModel& model, bool isShowSelectionAnimation);
    void SetItemName(const std::string& key);
    void SetItemTypeIcon(const std::string& atlas, const std::string& sprite);
    void SetMaterialType(const std::string& key);
    void SetOwnedNumber(int number);
    void SetItemIcon(const std::string& atlas, const std::string& sprite);
    void SetNodeItemCount(int count);
    void PlayItemSelectionAnimation();
    void Depopulate();
    const Ref<UIAlchemyMaterialCalculator>& MaterialCalculator() const { return materialCalculator; }

private:
    void SetText(const Ref<Text>& text, const std::string& key);

    Ref<Text> itemNameText;
    Ref<Image> itemTypeIcon;
    Ref<Text> materialTypeText;
    Ref<Text> ownedNumberText;
    Ref<Animator> animator;
    Ref<Animator> resultAnimator;
    Ref<Image> itemIcon;
    Ref<Image> itemEffectIcon;
    Ref<Text> itemCountText;
    Ref<UIAlchemyMaterialCalculator> materialCalculator;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// One recipe-type tab.
class UIAlchemyTypeRow : public Component {
public:
    static constexpr char FADE_IN_STATE[] = "Anim_AlchemyTypeTextLine_FadeIn";

    Event<int> EventRowClicked;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnDestroyed() override;
    void Populate(const UIAlchemyTypeRowModel& model);
    void SetImage(const std::string& atlas, const std::string& sprite);
    void SetName(const std::string& key);
    void SetRowColor(const Color& color);
    void SetIsSelected(bool isSelected);
    void SetRowIndex(int index) { rowIndex = index; }
    void PlayFadeInAnimation();
    void DePopulate();
    bool IsSelected() const;

private:
    void OnClicked() { EventRowClicked(rowIndex); }

    Ref<Image> icon;
    Ref<Text> nameText;
    Ref<GameButton> button;
    std::vector<Ref<SceneObject>> selectedGroup;
    Ref<Animator> anim;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    // -1 stands for no position yet. OnClicked sends this value unchecked, so SetRowIndex has to
    // run before the row can be pressed.
    int rowIndex = -1;
};

/// The recipe-type tabs, copied from one row.
class UIAlchemyTypeList : public Component {
public:
    Event<int> EventRowClicked;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;
    void Populate(const UIAlchemyTypeListModel& model);
    void PrepareRows(int count);
    // Takes one row with both its colour and its flag. Moving the selection from row 0 to row 2 is
    // therefore two calls: row 0 with the normal colour and false, then row 2 with the selected
    // colour and true.
    void SetRowIsSelected(int row, const Color& color, bool isSelected);
    void PlayFadeInAnimation();
    void Depopulate();
    const std::vector<Ref<UIAlchemyTypeRow>>& TypeRows() const { return typeRows; }

private:
    void OnRowClicked(int index) { EventRowClicked(index); }

    Ref<UIAlchemyTypeRow> originalTypeRow;
    std::vector<Ref<UIAlchemyTypeRow>> typeRows;
};

/// The overlay that plays while a craft is under way: it loops until the answer comes, then plays out and reports it.
class UIAlchemyCraftingAnimator : public Component, public IAnimationEventReceiver {
public:
    static constexpr char IS_CRAFTING_LOOP[] = "IsCraftingLoop";
    static constexpr char CRAFTING_START[] = "CraftingStart";

    Event<> EventCraftingAnimationCompleted;

    void Describe(Fields& fields) override;
    void OnAnimationEvent(AnimationEventCall& call) override;
    void Show();
    void Hide();
    void StartCraftingAnimation();
    // Called once the answer is there. The overlay still has its closing part to play, so wait for
    // EventCraftingAnimationCompleted before hiding it.
    void EndCraftingAnimation();
    void OnAnimationCompleted() { EventCraftingAnimationCompleted(); }

private:
    Ref<Animator> animator;
};

/// The alchemy screen's panel: tabs, list, result and the crafting overlay.
class UIAlchemyPanel : public Component {
public:
    static constexpr char FADE_IN_STATE[] = "GenericUI - FadeIn";
    static constexpr char FADE_OUT_STATE[] = "GenericUI - FadeOut";

    Event<> EventCraftingAnimationCompleted;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnDestroyed() override;
    void Show();
    void Hide();
    // The Show and Hide pair controls whether the overlay is visible, the Start and End pair what
    // it plays; they mirror the four methods of UIAlchemyCraftingAnimator.
    void ShowCraftingAnimation();
    void HideCraftingAnimation();
    void StartCraftingAnimation();
    void EndCraftingAnimation();
    const Ref<UIAlchemyTypeList>& TypeList() const { return typeList; }
    const Ref<UIAlchemyCraftingList>& CraftingList() const { return craftingList; }
    const Ref<UIAlchemyCraftingResult>& CraftingResult() const { return craftingResult; }
    // This and the next two return a Ref by value, unlike the accessors above, because the panel
    // has no such fields: the calculator is reached through craftingResult, and the selector and
    // finder through the calculator.
    Ref<UIAlchemyMaterialCalculator> MaterialCalculator() const;
    Ref<UIAlchemyMaterialSelector> MaterialSelector() const;
    Ref<UIMaterialFinder> MaterialFinder() const;

private:
    void OnCraftingAnimationCompleted() { EventCraftingAnimationCompleted(); }

    Ref<Animator> panelAnimator;
    Ref<UIAlchemyTypeList> typeList;
    Ref<UIAlchemyCraftingList> craftingList;
    Ref<UIAlchemyCraftingResult> craftingResult;
    Ref<UIAlchemyCraftingAnimator> craftingAnimator;
};

class UIAlchemyOverlayCanvas : public BaseUICanvas {
public:
    void Describe(Fields& fields) override;
    const Ref<UIAlchemyPanel>& AlchemyMainPanel() const { return alchemyPanel; }

private:
    Ref<UIAlchemyPanel> alchemyPanel;
};

// Adds nothing to BaseUICanvas except a type of its own, which keeps it distinct from
// UIAlchemyOverlayCanvas wherever canvases are told apart by type.
class UIAlchemyCameraCanvas : public BaseUICanvas {};

} // namespace pellinor
