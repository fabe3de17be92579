#include "game/inventory/visualizers/alchemy_menu_visualizer.h"

#include "game/data/game_data_manager.h"
#include "game/data/records/item_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/pages/ui_page_loader.h"

#include <algorithm>

namespace pellinor {
namespace {
constexpr Logger LOG("{0}| ", "AlchemyMenuVisualizer");
} // namespace

void AlchemyMenuVisualizer::Init() {
    gameDataManager = SharedContext::Get<GameDataManager>();
    uiPageLoader = SharedContext::Get<UIPageLoader>();
    currentState = State::None;
}

void AlchemyMenuVisualizer::LoadUIComponent() {
    if (currentState != State::None) {
        LOG.Error("LoadUIComponent: Can't perform loading process in {0} state.", int(currentState));
        return;
    }
    currentState = State::Loading;
    loadRoutine.Restart(LoadProcess());
}

Routine AlchemyMenuVisualizer::LoadProcess() {
    if (!uiPageLoader) {
        currentState = State::Loaded;
        co_return;
    }
    isLoadPageCalled = true;
    overlayPageId = uiPageLoader->LoadUIPage(UIPageEnum::AlchemyOverlayCanvas, {});
    cameraPageId = uiPageLoader->LoadUIPage(UIPageEnum::AlchemyCameraCanvas, {});
    co_await WaitUntil(
        [this] { return uiPageLoader->IsLoadDone(overlayPageId) && uiPageLoader->IsLoadDone(cameraPageId); });
    overlayCanvas =
        dynamic_cast<UIAlchemyOverlayCanvas*>(uiPageLoader->TryGetUIPage(UIPageEnum::AlchemyOverlayCanvas).Get());
    cameraCanvas =
        dynamic_cast<UIAlchemyCameraCanvas*>(uiPageLoader->TryGetUIPage(UIPageEnum::AlchemyCameraCanvas).Get());
    panel = overlayCanvas ? overlayCanvas->Panel() : nullptr;
    if (!panel)
        LOG.Error("LoadProcess: Overlay Canvas can not be null.");
    Subscribe();
    currentState = State::Loaded;
}

void AlchemyMenuVisualizer::Subscribe() {
    if (!panel)
        return;
    panel->TypeList()->EventTypeRowClicked.Relay(this, EventTypeRowClicked);
    panel->CraftingList()->EventNodeClicked.Add(this, [this](int index) {
        if (index >= 0 && index < Count(listedItemIds))
            EventResultItemNodeClicked(listedItemIds[index]);
    });
    panel->CraftingList()->EventSortButtonClicked.Relay(this, EventSortButtonClicked);
    UIAlchemyMaterialCalculator& calculator = *panel->Calculator();
    calculator.EventConvertButtonClicked.Relay(this, EventConvertButtonClicked);
    calculator.EventMinButtonClicked.Relay(this, EventMinButtonClicked);
    calculator.EventMaxButtonClicked.Relay(this, EventMaxButtonClicked);
    calculator.EventDecreasePointerDown.Relay(this, EventDecreasePointerDown);
    calculator.EventDecreasePointerUp.Relay(this, EventDecreasePointerUp);
    calculator.EventIncreasePointerDown.Relay(this, EventIncreasePointerDown);
    calculator.EventIncreasePointerUp.Relay(this, EventIncreasePointerUp);
    panel->CraftingAnimator()->EventCraftingAnimationCompleted.Relay(this, EventCraftingAnimationCompleted);
}

void AlchemyMenuVisualizer::ShowMainPanel() {
    if (overlayCanvas)
        overlayCanvas->Show();
    if (cameraCanvas)
        cameraCanvas->Show();
}

void AlchemyMenuVisualizer::HideMainPanel() {
    if (overlayCanvas)
        overlayCanvas->Hide();
    if (cameraCanvas)
        cameraCanvas->Hide();
}

void AlchemyMenuVisualizer::SelectType(RecipeTypeEnum type) {
    if (panel)
        panel->TypeList()->SetSelected(type);
}

UIAlchemyItemNodeModel AlchemyMenuVisualizer::CreateNodeModel(const std::string& itemId,
                                                              std::optional<int> count) const {
    UIAlchemyItemNodeModel node;
    node.BGAtlas = ITEM_TIER_BG_ATLAS_NAME;
    node.ItemCount = count;
    const Shared<AssetDataModel> asset = gameDataManager ? gameDataManager->TryGetItemAssetData(itemId) : nullptr;
    const ItemTierEnum tier = asset && asset->Tier ? asset->Tier : ItemTierEnum::FirstTier;
    node.BGSprite = std::string(tier->ItemBgSpriteName);
    node.Tier = tier->TierValue;
    if (asset) {
        node.ItemIconSpriteSheet = asset->SpriteHolderName;
        node.ItemIconSprite = asset->SpriteIconName;
    } else {
        LOG.Error("CreateNodeModel: Can't get asset data of item <{0}>.", itemId);
    }
    return node;
}

std::string AlchemyMenuVisualizer::PopulateCraftingList(const std::vector<CraftingInfo>& recipes,
                                                        bool isSortAscending) {
    struct Entry {
        std::string Id;
        int SortOrder = 0;
        int Owned = 0;
    };
    std::vector<Entry> entries;
    for (const CraftingInfo& recipe : recipes) {
        if (recipe.ResultMaterials.empty())
            continue;
        const auto& [id, result] = *recipe.ResultMaterials.begin();
        if (std::ranges::any_of(entries, [&](const Entry& entry) { return entry.Id == id; }))
            continue;
        entries.push_back(
            {id, result.UpgradeMaterialData ? result.UpgradeMaterialData->SortOrder : 0, result.OwnedAmount});
    }
    std::ranges::stable_sort(entries, [isSortAscending](const Entry& a, const Entry& b) {
        return isSortAscending ? a.SortOrder < b.SortOrder : a.SortOrder > b.SortOrder;
    });
    listedItemIds.clear();
    std::vector<UIAlchemyItemNodeModel> models;
    for (const Entry& entry : entries) {
        listedItemIds.push_back(entry.Id);
        models.push_back(CreateNodeModel(entry.Id, entry.Owned));
    }
    if (panel) {
        panel->CraftingList()->Populate(models);
        panel->CraftingList()->SetSortAscending(isSortAscending);
    }
    return listedItemIds.empty() ? std::string() : listedItemIds.front();
}

void AlchemyMenuVisualizer::SetSelectedResultItem(const std::string& itemId) {
    if (panel)
        panel->CraftingList()->SetSelected(IndexOf(listedItemIds, itemId));
}

void AlchemyMenuVisualizer::PopulateMaterialCalculator(const std::string& resultItemId,
                                                       const std::optional<CraftingInfo>& recipe) {
    if (!panel)
        return;
    UIAlchemyMaterialCalculatorModel model;
    model.ResultNode = CreateNodeModel(resultItemId, std::nullopt);
    if (const Shared<AssetDataModel> asset =
            gameDataManager ? gameDataManager->TryGetItemAssetData(resultItemId) : nullptr)
        model.ResultNameKey = asset->LocalizationNameKey;
    if (recipe) {
        if (const CraftingResultMaterialInfo* result = recipe->ResultMaterials.TryGet(resultItemId)) {
            model.ResultOwnedAmount = result->OwnedAmount;
            model.ResultAmount = result->ResultAmount;
        }
        for (const auto& [id, material] : recipe->CraftingMaterials)
            model.Materials.push_back(
                {CreateNodeModel(id, std::nullopt), material.OwnedAmount, material.RequiredAmount});
    }
    panel->Calculator()->Populate(model);
}

void AlchemyMenuVisualizer::SetCraftCount(int count, bool canDecrease, bool canIncrease) {
    if (panel)
        panel->Calculator()->SetCount(count, canDecrease, canIncrease);
}

void AlchemyMenuVisualizer::PopulateCraftButton(const std::optional<CraftingInfo>& requirements) {
    if (!panel)
        return;
    if (!requirements) {
        panel->Calculator()->SetConvertButton(
            false, LocalizationHelper::GetLocalizedString("alchemy/result/mat-calculator/convert-no-param"));
        return;
    }
    const std::string cost =
        LocalizationHelper::GetStringWithCommaFromIntNumber(requirements->RequiredCurrency.RequiredAmount);
    panel->Calculator()->SetConvertButton(
        requirements->IsReachRequirement,
        LocalizationHelper::GetLocalizedString("alchemy/result/mat-calculator/convert-cost", {cost}));
}

void AlchemyMenuVisualizer::ShowCraftingAnimation() {
    if (panel)
        panel->CraftingAnimator()->Show();
}

void AlchemyMenuVisualizer::EndCraftingAnimation() {
    if (panel)
        panel->CraftingAnimator()->End();
    else
        EventCraftingAnimationCompleted();
}

void AlchemyMenuVisualizer::HideCraftingAnimation() {
    if (panel)
        panel->CraftingAnimator()->Hide();
}

Ref<UIAlchemyMaterialCalculator> AlchemyMenuVisualizer::Calculator() const {
    return panel ? panel->Calculator() : nullptr;
}

void AlchemyMenuVisualizer::Dispose() {
    loadRoutine.Stop();
    if (isLoadPageCalled && uiPageLoader) {
        uiPageLoader->UnloadUIPage(overlayPageId);
        uiPageLoader->UnloadUIPage(cameraPageId);
    }
    isLoadPageCalled = false;
    overlayCanvas = nullptr;
    cameraCanvas = nullptr;
    panel = nullptr;
    gameDataManager = nullptr;
    uiPageLoader = nullptr;
    currentState = State::None;
}

} // namespace pellinor
