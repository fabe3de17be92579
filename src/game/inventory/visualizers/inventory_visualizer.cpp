#include "game/inventory/visualizers/inventory_visualizer.h"

#include "game/data/game_data_manager.h"
#include "game/data/player/player_character.h"
#include "game/data/player/player_character_model.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/progression_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/inventory/widgets/ui_material_finder.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/badges/economy_dot_notification_verifiers.h"
#include "game/ui/pages/ui_page_loader.h"

namespace pellinor {
namespace {
constexpr Logger LOG("{0}| ", "InventoryVisualizer");

bool IgnoresTierStars(InventoryGroupEnum group) {
    return group == InventoryGroupEnum::CharacterShard;
}
} // namespace

void InventoryVisualizer::Init(GameDataManager* gameData, UserDataManager* userData) {
    gameDataManager = gameData;
    userDataManager = userData;
    inventoryManager = SharedContext::Get<InventoryManager>();
    uiPageLoader = SharedContext::Get<UIPageLoader>();
    currentState = State::None;
    cachedInventoryNodeInfo.clear();
}

void InventoryVisualizer::LoadUIComponent() {
    if (currentState != State::None) {
        LOG.Error("{0}: Can't perform loading process in {1} state.", "LoadUIComponent", int(currentState));
        return;
    }
    if (loadRoutine.IsRunning()) {
        LOG.Error("{0}: Can't perform loading process due to {1} is not null.", "LoadUIComponent", "loadRoutine");
        return;
    }
    currentState = State::Loading;
    loadRoutine.Restart(LoadUIComponentProcess());
}

Routine InventoryVisualizer::LoadUIComponentProcess() {
    if (isLoadPageCalled) {
        LOG.Error("LoadUIComponentProcess: Load process should not be called multiple times without unloading.");
        co_return;
    }
    if (!uiPageLoader) {
        currentState = State::Loaded;
        co_return;
    }
    isLoadPageCalled = true;
    inventoryPageLoadedId = uiPageLoader->LoadUIPage(UIPageEnum::InventoryOverlayCanvas, {});
    inventoryEnvironmentLoadedId = uiPageLoader->LoadUIPage(UIPageEnum::InventoryCameraCanvas, {});
    co_await WaitUntil([this] {
        return uiPageLoader->IsLoadDone(inventoryPageLoadedId) &&
               uiPageLoader->IsLoadDone(inventoryEnvironmentLoadedId);
    });
    inventoryOverlayCanvas =
        dynamic_cast<UIInventoryOverlayCanvas*>(uiPageLoader->TryGetUIPage(UIPageEnum::InventoryOverlayCanvas).Get());
    if (!inventoryOverlayCanvas)
        LOG.Error("LoadUIComponentProcess: Overlay Canvas can not be null.");
    else if (!(inventoryPanel = inventoryOverlayCanvas->InventoryPanel()))
        LOG.Error("LoadUIComponentProcess: Inventory Panel can not be null.");
    inventoryCameraCanvas =
        dynamic_cast<UIInventoryCameraCanvas*>(uiPageLoader->TryGetUIPage(UIPageEnum::InventoryCameraCanvas).Get());
    if (!inventoryCameraCanvas)
        LOG.Error("LoadUIComponentProcess: Camera Canvas can not be null.");
    if (inventoryPanel && inventoryOverlayCanvas)
        inventoryPanel->ItemInfoGroup()->SetMaterialFinder(inventoryOverlayCanvas->MaterialFinder().Get());
    Subscribe();
    currentState = State::Loaded;
}

void InventoryVisualizer::Subscribe() {
    if (isSubscribed || !inventoryPanel)
        return;
    isSubscribed = true;
    inventoryPanel->ItemTypeGroup()->EventTabPressed.Relay(this, EventTabPressed);
    inventoryPanel->InventoryGroup()->EventItemNodeClicked.Relay(this, EventItemSelected);
    inventoryPanel->InventoryGroup()->EventSortDirectionButtonPressed.Relay(this, EventSortDirectionButtonPressed);
    inventoryPanel->InventoryGroup()->EventSortDropDownValueChanged.Relay(this, EventSortDropDownValueChanged);
    const Ref<UIItemInformationGroup> info = inventoryPanel->ItemInfoGroup();
    info->EventFooterButtonPressed.Relay(this, EventInformationButtonPressed);
    info->EventExtraFooterButtonPressed.Relay(this, EventInformationExtraButtonPressed);
    info->EventHowToGetButtonPressed.Relay(this, EventHowToGetButtonPressed);
    if (const Ref<UIMaterialFinder> finder = info->MaterialFinder()) {
        finder->EventBackgroundButtonClicked.Relay(this, EventMaterialFinderBgButtonPressed);
        finder->EventDropAreaButtonClicked.Add(this, &InventoryVisualizer::OnDropAreaButtonClicked);
    }
}

void InventoryVisualizer::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    if (!inventoryPanel)
        return;
    inventoryPanel->ItemTypeGroup()->EventTabPressed.Remove(this);
    inventoryPanel->InventoryGroup()->EventItemNodeClicked.Remove(this);
    inventoryPanel->InventoryGroup()->EventSortDirectionButtonPressed.Remove(this);
    inventoryPanel->InventoryGroup()->EventSortDropDownValueChanged.Remove(this);
    const Ref<UIItemInformationGroup> info = inventoryPanel->ItemInfoGroup();
    info->EventFooterButtonPressed.Remove(this);
    info->EventExtraFooterButtonPressed.Remove(this);
    info->EventHowToGetButtonPressed.Remove(this);
    if (const Ref<UIMaterialFinder> finder = info->MaterialFinder()) {
        finder->EventBackgroundButtonClicked.Remove(this);
        finder->EventDropAreaButtonClicked.Remove(this);
    }
}

void InventoryVisualizer::OnDropAreaButtonClicked(const MaterialFinderNavigationObject& navigation) {
    if (const auto* recipe = std::get_if<RecipeDataMaterialFinderModel>(&navigation))
        EventAlchemyMaterialFinderNodePressed(*recipe);
    else if (const auto* shop = std::get_if<ShopDataMaterialFinderModel>(&navigation))
        EventShopMaterialFinderNodePressed(*shop);
    else if (const auto* act = std::get_if<ActDataMaterialFinderModel>(&navigation))
        EventMaterialDropAreaNodePressed(*act);
    else
        LOG.Error("OnDropAreaButtonClicked: Missing navigation info from Drop Area");
}

void InventoryVisualizer::PopulateMaterialFinder(const MaterialFinderDropAreaModel& model) {
    if (const Ref<UIItemInformationGroup> info = ItemInfoGroup()) {
        info->PopulateMaterialFinder(model);
        info->SetHowToGetButtonActive(true);
    }
}

void InventoryVisualizer::SetMaterialFinderActive(bool isActive) {
    if (const Ref<UIItemInformationGroup> info = ItemInfoGroup())
        info->SetMaterialFinderActive(isActive);
}

void InventoryVisualizer::SetHowToGetButtonActive(bool isActive) {
    if (const Ref<UIItemInformationGroup> info = ItemInfoGroup())
        info->SetHowToGetButtonActive(isActive);
}

void InventoryVisualizer::ShowUI() {
    if (inventoryOverlayCanvas)
        inventoryOverlayCanvas->Show();
    if (inventoryCameraCanvas)
        inventoryCameraCanvas->Show();
}

void InventoryVisualizer::HideUI() {
    if (inventoryOverlayCanvas)
        inventoryOverlayCanvas->Hide();
    if (inventoryCameraCanvas)
        inventoryCameraCanvas->Hide();
}

UIAlchemyItemNodeModel InventoryVisualizer::CreateNodeModel(InventoryGroupEnum group, const std::string& itemId,
                                                            std::optional<int> count) const {
    UIAlchemyItemNodeModel node;
    node.BGAtlas = ITEM_TIER_BG_ATLAS_NAME;
    node.ItemCount = count;
    node.IsShowStars = !IgnoresTierStars(group);
    const Shared<AssetDataModel> asset = gameDataManager ? gameDataManager->TryGetItemAssetData(itemId) : nullptr;
    const ItemTierEnum tier = asset && asset->Tier ? asset->Tier : ItemTierEnum::FirstTier;
    node.BGSprite = std::string(tier->ItemBgSpriteName);
    node.Tier = node.IsShowStars ? tier->TierValue : 0;
    if (!asset) {
        LOG.Error("CreateNodeModel: Can't get asset data of item <{0}>.", itemId);
        return node;
    }
    node.ItemIconSpriteSheet = asset->SpriteHolderName;
    node.ItemIconSprite = asset->SpriteIconName;
    return node;
}

void InventoryVisualizer::PopulateItemList(InventoryGroupEnum group,
                                           const Map<std::string, InventoryItemModel>& items) {
    const Ref<UIInventoryGroup> list = InventoryGroup();
    if (!list) {
        LOG.Error("PopulateItemList: Can't populate because UI is not loaded.");
        return;
    }
    cachedInventoryNodeInfo.clear();
    std::vector<UIAlchemyItemNodeModel> models;
    for (const auto& [key, item] : items) {
        cachedInventoryNodeInfo.emplace_back(item);
        models.push_back(CreateNodeModel(group, key, item.ItemInfo ? item.ItemInfo->Amount : 0));
    }
    list->Populate(models);
}

void InventoryVisualizer::PopulateValuables(InventoryGroupEnum group, const Map<std::string, int>& amounts,
                                            const std::vector<std::string>& /*seenKeys*/) {
    const Ref<UIInventoryGroup> list = InventoryGroup();
    if (!list) {
        LOG.Error("PopulateValuables: Can't populate because UI is not loaded.");
        return;
    }
    cachedInventoryNodeInfo.clear();
    std::vector<UIAlchemyItemNodeModel> models;
    for (const auto& [key, amount] : amounts) {
        cachedInventoryNodeInfo.emplace_back(CurrencyNodeInfoModel(key, amount));
        models.push_back(CreateNodeModel(group, key, amount));
    }
    list->Populate(models);
}

void InventoryVisualizer::PopulateSorting(const std::vector<std::string>& optionKeys, int index, bool isAscending) {
    if (const Ref<UIInventoryGroup> list = InventoryGroup())
        list->PopulateDropDown(optionKeys, index, isAscending);
}

void InventoryVisualizer::SetSortDirection(bool isAscending) {
    if (const Ref<UIInventoryGroup> list = InventoryGroup())
        list->SetSortDirection(isAscending);
}

void InventoryVisualizer::PopulateInformationPanel(InventoryGroupEnum group, const std::string& itemId, int count) {
    const Ref<UIItemInformationGroup> info = ItemInfoGroup();
    if (!info)
        return;
    UIInformationGroupModel model;
    model.Node = CreateNodeModel(group, itemId, std::nullopt);
    model.ItemAmountTextValue = std::to_string(count);
    if (const Shared<AssetDataModel> asset = gameDataManager ? gameDataManager->TryGetItemAssetData(itemId) : nullptr) {
        model.NameKey = asset->LocalizationNameKey;
        model.DescriptionKey = asset->LocalizationDescriptionKey;
    }
    model.FooterButtonKey = FOOTER_BUTTON_TEXT_USE;
    model.IsFooterButtonInteractable = false;
    if (group == InventoryGroupEnum::Consumable) {
        model.IsFooterShown = true;
        model.IsFooterButtonInteractable = count >= 1;
    } else if (group == InventoryGroupEnum::CharacterShard) {
        HandleCharacterShardInfo(itemId, count, model);
        HandleCharacterShardConvertInfo(itemId, count, model);
    }
    info->Populate(model);
}

void InventoryVisualizer::HandleCharacterShardInfo(const std::string& shardId, int count,
                                                   UIInformationGroupModel& model) const {
    model.ShardCountBarValue = float(count);
    model.IsFooterShown = true;
    model.FooterButtonKey = FOOTER_BUTTON_TEXT_UNLOCK_CHARACTER;
    model.IsFooterButtonInteractable = true;
    if (!gameDataManager)
        return;
    const Shared<CharacterShardExchangeData> exchange =
        gameDataManager->TryGetShardRequiredToUnlockCharacterByItemID(shardId);
    if (!exchange) {
        LOG.Error("HandleCharacterShardInfo: Can't get shard data of item {0}.", shardId);
        return;
    }
    std::optional<std::string> characterId;
    for (const auto& [id, record] : gameDataManager->GetAllCharacterUpgradeMaterialData())
        if (record && record->Shards == shardId) {
            characterId = record->ID;
            break;
        }
    if (!characterId)
        return;
    model.ShardCountBarMaxValue = float(exchange->Amount);
    model.IsFooterButtonInteractable = count >= exchange->Amount;
    const Shared<PlayerCharacterModel> owned =
        userDataManager ? userDataManager->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(*characterId)
                        : nullptr;
    if (!owned)
        return;
    model.FooterButtonKey = FOOTER_BUTTON_TEXT_TO_CHARACTER;
    model.IsFooterButtonInteractable = true;
    const Shared<BaseCharacterData> character = gameDataManager->TryGetCharacterData(owned->CharacterID);
    if (!character) {
        LOG.Error("HandleCharacterShardInfo: Can't get player character data for character {0}", owned->CharacterID);
        return;
    }
    if (const Shared<PlayerCharacterQualityUpgradeRequirementData> requirement =
            gameDataManager->TryGetQualityUpgradeRequirementData(character->CharacterRarity, owned->Quality))
        model.ShardCountBarMaxValue = float(requirement->CharacterShardsRequire);
}

void InventoryVisualizer::HandleCharacterShardConvertInfo(const std::string& shardId, int count,
                                                          UIInformationGroupModel& model) const {
    model.IsFooterExtraButtonShown = true;
    bool isDisabled = true;
    if (!gameDataManager) {
        LOG.Error("HandleCharacterShardConvertInfo: Fail to get upgrade material data.");
    } else {
        for (const auto& [id, record] : gameDataManager->GetAllCharacterUpgradeMaterialData()) {
            if (!record || record->Shards != shardId)
                continue;
            const bool isOwned =
                userDataManager && userDataManager->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(record->ID);
            if (isOwned)
                model.FooterButtonKey = FOOTER_BUTTON_TEXT_TO_CHARACTER;
            isDisabled = !isOwned || count < 1;
            break;
        }
    }
    model.ExtraButtonModel = UIGenericSecondaryButtonModel::FromKey(
        LocalizationKeys::Generic::SHARD_CONVERSION_BUTTON,
        {std::to_string(CurrencyTextIconSheet::SpriteIndex::RecurringShard)}, isDisabled);
}

void InventoryVisualizer::SetSelectedItemType(InventoryGroupEnum group) {
    const Ref<UIItemTypeGroup> tabs = ItemTypeGroup();
    if (!tabs) {
        LOG.Error("SetSelectedItemType: Can't set selected item type because UI is not loaded.");
        return;
    }
    tabs->SetSelected(group);
}

void InventoryVisualizer::SetSelectedItem(int index) {
    if (const Ref<UIInventoryGroup> list = InventoryGroup())
        list->SetSelected(index);
}

void InventoryVisualizer::SetUseButtonInteractable(bool isInteractable) {
    if (const Ref<UIItemInformationGroup> info = ItemInfoGroup())
        info->SetUseButtonInteractable(isInteractable);
}

const InventoryNodeInfo* InventoryVisualizer::GetNodeInfoAtIndex(int index) const {
    if (index < 0 || index >= Count(cachedInventoryNodeInfo))
        return nullptr;
    return &cachedInventoryNodeInfo[index];
}

void InventoryVisualizer::UpdateDotNotifications() {
    for (const InventoryGroupEnum group : AllInventoryGroups())
        UpdateDotNotificationForGroup(group);
}

void InventoryVisualizer::UpdateDotNotificationForGroup(InventoryGroupEnum group) {
    const Ref<UIItemTypeGroup> tabs = ItemTypeGroup();
    if (!tabs)
        return;
    DotNotificationStatus status;
    if (group == InventoryGroupEnum::CharacterShard)
        status = InventoryDotNotificationHelper::GetShardNotification();
    else if (group == InventoryGroupEnum::Valuable)
        status = InventoryDotNotificationHelper::GetValuableNotification();
    else
        status = InventoryDotNotificationHelper::GetNewItemNotification(group);
    tabs->SetDotNotification(group, status.HasNotification());
}

void InventoryVisualizer::Depopulate() {
    if (const Ref<UIInventoryGroup> list = InventoryGroup())
        list->Depopulate();
    if (const Ref<UIItemInformationGroup> info = ItemInfoGroup())
        info->SetItemSelected(false);
    cachedInventoryNodeInfo.clear();
}

void InventoryVisualizer::UnloadUIComponent() {
    loadRoutine.Stop();
    Unsubscribe();
    if (isLoadPageCalled && uiPageLoader) {
        uiPageLoader->UnloadUIPage(inventoryPageLoadedId);
        uiPageLoader->UnloadUIPage(inventoryEnvironmentLoadedId);
    }
    isLoadPageCalled = false;
    inventoryOverlayCanvas = nullptr;
    inventoryCameraCanvas = nullptr;
    inventoryPanel = nullptr;
    currentState = State::None;
}

void InventoryVisualizer::Dispose() {
    Depopulate();
    UnloadUIComponent();
    gameDataManager = nullptr;
    userDataManager = nullptr;
    inventoryManager = nullptr;
    uiPageLoader = nullptr;
}

Ref<UIInventoryGroup> InventoryVisualizer::InventoryGroup() const {
    return inventoryPanel ? inventoryPanel->InventoryGroup() : nullptr;
}

Ref<UIItemTypeGroup> InventoryVisualizer::ItemTypeGroup() const {
    return inventoryPanel ? inventoryPanel->ItemTypeGroup() : nullptr;
}

Ref<UIItemInformationGroup> InventoryVisualizer::ItemInfoGroup() const {
    return inventoryPanel ? inventoryPanel->ItemInfoGroup() : nullptr;
}

} // namespace pellinor
