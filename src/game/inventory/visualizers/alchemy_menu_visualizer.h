#pragma once

#include "engine/core/guid.h"
#include "game/inventory/crafting_manager.h"
#include "game/inventory/widgets/ui_alchemy_panels.h"

namespace pellinor {

class GameDataManager;
class UIPageLoader;

/// The alchemy screen's pages: it loads them, turns recipes into nodes, keeps the order of the crafting list and
/// relays the widgets' events to the menu state.
class AlchemyMenuVisualizer : public Object {
public:
    enum class State { None = 0, Loading = 1, Loaded = 2 };

    static constexpr char ITEM_TIER_BG_ATLAS_NAME[] = "ItemsIcon_Atlas";

    Event<RecipeTypeEnum> EventTypeRowClicked;
    Event<std::string> EventResultItemNodeClicked;
    Event<> EventSortButtonClicked, EventConvertButtonClicked, EventMinButtonClicked, EventMaxButtonClicked;
    Event<> EventDecreasePointerDown, EventDecreasePointerUp, EventIncreasePointerDown, EventIncreasePointerUp;
    Event<> EventCraftingAnimationCompleted;

    void Init();
    void LoadUIComponent();
    void ShowMainPanel();
    void HideMainPanel();
    void SelectType(RecipeTypeEnum type);
    /// Fills the list with the result items of the recipes, sorted by item order; answers the first item's id.
    std::string PopulateCraftingList(const std::vector<CraftingInfo>& recipes, bool isSortAscending);
    void SetSelectedResultItem(const std::string& itemId);
    void PopulateMaterialCalculator(const std::string& resultItemId, const std::optional<CraftingInfo>& recipe);
    void SetCraftCount(int count, bool canDecrease, bool canIncrease);
    void PopulateCraftButton(const std::optional<CraftingInfo>& requirements);
    void ShowCraftingAnimation();
    void EndCraftingAnimation();
    void HideCraftingAnimation();
    void Dispose();

    State CurrentState() const { return currentState; }
    const std::vector<std::string>& ListedItemIds() const { return listedItemIds; }
    Ref<UIAlchemyMaterialCalculator> Calculator() const;

private:
    Routine LoadProcess();
    void Subscribe();
    UIAlchemyItemNodeModel CreateNodeModel(const std::string& itemId, std::optional<int> count) const;

    Ref<GameDataManager> gameDataManager;
    Ref<UIPageLoader> uiPageLoader;
    RoutineSlot loadRoutine;
    Guid overlayPageId;
    Guid cameraPageId;
    bool isLoadPageCalled = false;
    Ref<UIAlchemyOverlayCanvas> overlayCanvas;
    Ref<UIAlchemyCameraCanvas> cameraCanvas;
    Ref<UIAlchemyPanel> panel;
    std::vector<std::string> listedItemIds;
    State currentState = State::None;
};

} // namespace pellinor
