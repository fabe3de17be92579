/*
 * Fills the arena tab of the shop page with product cards. Populating runs campaign by campaign:
 * each becomes a group with a refresh text, and each of its products is joined with reward, asset
 * and wallet data to make one card. Populating, showing, hiding and toggling go through
 * GetUIShopArenaPanel, which finds, initialises and subscribes to the panel on first use and
 * returns null when a link to it is missing. A product whose data cannot be found costs one card,
 * not the whole tab.
 */
#include "game/shop/visualizers/shop_arena_visualizer.h"

#include "game/backend/enums/currency_id.h"
#include "game/backend/enums/item_tier_enum.h"
#include "game/data/enums/color_style_enum.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_possessions.h"
#include "game/data/player/player_shop.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/reward_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_helper.h"
#include "game/shop/shop_condition_helper.h"
#include "game/shop/visualizers/shop_main_visualizer.h"
#include "game/ui/text_style_utilities.h"
#include "game/ui/ui_sprite_atlas_enum.h"

#include <algorithm>
#include <charconv>

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "ShopArenaVisualizer");

} // namespace

ShopArenaVisualizer::ShopArenaVisualizer(ShopMainVisualizer* mainVisualizer)
    : ITEM_TIER_BG_ATLAS_NAME(UISpriteAtlasEnum::ItemTierBackgroundAtlas->AtlasName), mainVisualizer(mainVisualizer),
      gameDataManager(SharedContext::Get<GameDataManager>()) {
    // Without a user data manager both references stay null; the cards then count nothing as
    // bought and show their prices as unaffordable.
    if (const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>()) {
        playerShopConditions = &users->UserData().GetPlayerShopConditions();
        playerWallet = &users->UserData().GetPlayerWallet();
    }
}

// Returns the cached panel, or walks from the main visualizer to the shop page and on to its arena
// panel, logging which link is missing. A failed walk caches nothing, so the next call tries
// again.
Ref<UIShopArenaPanel> ShopArenaVisualizer::GetUIShopArenaPanel() {
    if (arenaPanel)
        return arenaPanel;
    if (!mainVisualizer) {
        LOG.Error("GetUIShopArenaPanel : mainVisualizer is null");
        return nullptr;
    }
    const Ref<UIShopPanel>& mainPanel = mainVisualizer->MainShopPanel();
    if (!mainPanel) {
        LOG.Error("GetUIShopArenaPanel : mainPanel is null");
        return nullptr;
    }
    if (!mainPanel->ArenaPanel()) {
        LOG.Error("GetUIShopArenaPanel : arenaPanel is null");
        return nullptr;
    }
    arenaPanel = mainPanel->ArenaPanel();
    arenaPanel->Init();
    // The flag keeps the two handlers from being added a second time. Both are registered under
    // this object, which is the key Dispose removes them by.
    if (!isSubscribed) {
        isSubscribed = true;
        arenaPanel->EventProductButtonClicked.Add(this,
                                                  [this](const std::string& id) { EventProductButtonClicked(id); });
        arenaPanel->EventCampaignGroupToggleButtonClicked.Add(
            this, [this](int index) { EventCampaignGroupToggleButtonClicked(index); });
    }
    return arenaPanel;
}

void ShopArenaVisualizer::PopulateArenaPanel(const ShopManager::ProductsByCampaign& currentProductsByCampaign) {
    if (const Ref<UIShopArenaPanel> panel = GetUIShopArenaPanel())
        panel->Populate(ConvertDatasToUIShopPanelModel(currentProductsByCampaign));
}

void ShopArenaVisualizer::DepopulateArenaPanel() {
    if (const Ref<UIShopArenaPanel> panel = GetUIShopArenaPanel())
        panel->Depopulate();
}

void ShopArenaVisualizer::UpdateCampaignRefreshDetail(int index, const PlayerShopCampaign& shopCampaign) {
    // Works on the cached panel alone, so a refresh update that arrives before the tab was first
    // used does nothing, instead of starting a lookup that may log an error.
    if (arenaPanel)
        arenaPanel->UpdateRefreshDetail(index, GetRefreshDetailString(shopCampaign));
}

void ShopArenaVisualizer::SetMainPanelTabToArena() {
    // Goes through the shop page, not the arena panel, so the tab can be selected before the arena
    // panel has been looked up.
    if (mainVisualizer && mainVisualizer->MainShopPanel())
        mainVisualizer->MainShopPanel()->SetCurrentTab(UIShopTabTypeEnum::PVP);
}

void ShopArenaVisualizer::ShowArenaPanel() {
    if (const Ref<UIShopArenaPanel> panel = GetUIShopArenaPanel())
        panel->Show();
}

void ShopArenaVisualizer::HideArenaPanel() {
    if (const Ref<UIShopArenaPanel> panel = GetUIShopArenaPanel())
        panel->Hide();
}

void ShopArenaVisualizer::ToggleShowCampaignGroup(int index) {
    if (const Ref<UIShopArenaPanel> panel = GetUIShopArenaPanel())
        panel->ToggleShowCampaignGroup(index);
}

void ShopArenaVisualizer::Dispose() {
    // The handlers come off while the panel can still be reached and before it is disposed, since
    // they capture this object. IsLive is asked first so that a panel already gone is not touched.
    if (isSubscribed && arenaPanel.IsLive()) {
        arenaPanel->EventProductButtonClicked.Remove(this);
        arenaPanel->EventCampaignGroupToggleButtonClicked.Remove(this);
    }
    isSubscribed = false;
    if (arenaPanel.IsLive())
        arenaPanel->Dispose();
    arenaPanel = nullptr;
    // With the main visualizer cleared as well as the panel, a later panel call finds nothing to
    // walk from, logs that and does nothing.
    mainVisualizer = nullptr;
    gameDataManager = nullptr;
    playerShopConditions = nullptr;
    playerWallet = nullptr;
}

UIShopArenaPanelModel
ShopArenaVisualizer::ConvertDatasToUIShopPanelModel(const ShopManager::ProductsByCampaign& productsByCampaign) {
    // Entries with a null campaign are dropped, while a campaign with no products still yields a
    // group with an empty card list.
    UIShopArenaPanelModel model;
    for (const auto& [campaign, products] : productsByCampaign)
        if (campaign)
            model.ProductCampaignModels.push_back(ConvertDatasToUIShopArenaProductCampaignModel(*campaign, &products));
    return model;
}

UIShopArenaProductCampaignModel ShopArenaVisualizer::ConvertDatasToUIShopArenaProductCampaignModel(
    const PlayerShopCampaign& shopCampaign, const std::vector<Shared<PlayerProductPrice>>* products) {
    return UIShopArenaProductCampaignModel(ConvertDatasToUIShopProductNodeModels(products),
                                           GetRefreshDetailString(shopCampaign));
}

// A null product list gives no value, whereas a list that yields no cards gives an empty vector,
// so the two can be told apart. Products are skipped one at a time, and the remaining cards keep
// the order of the list.
std::optional<std::vector<UIShopProductNodeModel>>
ShopArenaVisualizer::ConvertDatasToUIShopProductNodeModels(const std::vector<Shared<PlayerProductPrice>>* products) {
    if (!products)
        return std::nullopt;
    std::vector<UIShopProductNodeModel> models;
    if (!gameDataManager)
        return models;
    for (const Shared<PlayerProductPrice>& product : *products) {
        if (!product)
            continue;
        const Shared<RewardGameDataModel> group = gameDataManager->TryGetRewardGroupItemsData(product->RewardId);
        if (!group) {
            LOG.Error(
                "ConvertDatasToUIShopProductNodeModels: RewardGroupData for rewardID:{0} doesn't exist in gamedata",
                product->RewardId);
            continue;
        }
        // Only the first item of the reward group supplies the card's name, icon and tier; further
        // items do not appear. A group without a usable first item is skipped without a log line,
        // unlike the missing group above and the missing asset below.
        if (group->Items.empty() || !group->Items.front() || group->Items.front()->ItemID.empty())
            continue;
        // This refers into data held by group, so group has to stay alive for as long as itemId is
        // used.
        const std::string& itemId = group->Items.front()->ItemID;
        const Shared<AssetDataModel> asset = gameDataManager->TryGetItemAssetData(itemId);
        if (!asset) {
            LOG.Error("ConvertDatasToUIShopProductNodeModels: AssetDataModel for ItemID:{0} doesn't exist in gamedata",
                      itemId);
            continue;
        }
        // Only the first price entry is used. With an empty list the currency stays unset and the
        // price 0, so the card shows the text for 0 in the error colour and has no currency icon.
        CurrencyId currency;
        float price = 0;
        if (!product->PriceList.empty()) {
            currency = CurrencyId::FromString(product->PriceList.begin()->first);
            price = product->PriceList.begin()->second;
        }
        // The currency is tested first so that the wallet is not asked about an unset one. An
        // unaffordable product keeps its card; only the colour of its price changes.
        const bool isAffordable =
            currency && playerWallet && playerWallet->HasEnoughCurrency(static_cast<int64_t>(price), currency);
        std::string priceText = ShopMainVisualizer::PriceText(price);
        if (!isAffordable)
            TextStyleUtilities::ApplyColorStyleToString(priceText, ColorStyleEnum::ColorStatusErrorText);
        // The price text is moved into the card, so any colouring must be finished by now. An
        // asset without a tier leaves the background sprite name empty.
        models.push_back(UIShopProductNodeModel{
            .SpriteHolderType = asset->SpriteHolderType,
            .ProductID = product->ProductId,
            .LocalizedItemName = LocalizationHelper::GetLocalizedString(asset->LocalizationNameKey),
            .ItemAmountString = GetItemAmountString(product.Get()),
            .PurchasePriceString = std::move(priceText),
            .BgSpriteAtlas = ITEM_TIER_BG_ATLAS_NAME,
            .BgSpriteName = asset->Tier ? std::string(asset->Tier->ShopBgSpriteName) : std::string(),
            .SpriteHolderName = asset->SpriteHolderName,
            .ItemIconName = asset->SpriteIconName,
            .PurchaseCurrencyAtlasName = ShopMainVisualizer::CURRENCY_ATLAS_NAME,
            .PurchaseCurrencyIconName = currency ? std::string(currency->SpriteIconName) : std::string(),
            .PurchaseButton = std::nullopt,
        });
    }
    return models;
}

// Builds the text for how many purchases are left from the Restriction condition, which holds the
// maximum as a string. With "5" and 2 already bought it passes 3 and 5 to the localized text. A
// missing product or condition, or a value that is not a number in string form, gives an empty
// string.
std::string ShopArenaVisualizer::GetItemAmountString(const PlayerProductPrice* product) const {
    if (!product)
        return {};
    const JsonValue* restriction = product->ShopConditions.TryGet(ShopConditionEnum::Restriction);
    if (!restriction || !restriction->IsString())
        return {};
    // Held in a local because from_chars takes a begin and an end pointer, which must both point
    // into the same living buffer.
    const std::string text = restriction->Text();
    int maximum = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), maximum);
    // The whole text has to be the number: "10" passes, "10x" stops before the x and is rejected,
    // and an empty string or a number too large for int sets the error.
    if (error != std::errc{} || end != text.data() + text.size())
        return {};
    const int bought =
        playerShopConditions ? playerShopConditions->GetShopProductRestrictionCount(product->ProductId) : 0;
    return LocalizationHelper::GetLocalizedString(ITEM_AMOUNT_LOCALIZED_KEY,
                                                  {std::to_string(maximum - bought), std::to_string(maximum)});
}

// No value means that the campaign carries no conditions or that its refresh time could not be
// worked out; the group model takes this as a missing refresh text.
std::optional<std::string> ShopArenaVisualizer::GetRefreshDetailString(const PlayerShopCampaign& shopCampaign) const {
    if (!shopCampaign.ShopConditions)
        return std::nullopt;
    const ShopConditionValues& conditions = *shopCampaign.ShopConditions;
    // The first refresh condition in iteration order decides the text; a later one is ignored.
    const auto refresh = std::ranges::find_if(
        conditions, [](const auto& entry) { return ShopConditionHelper::IsRefreshCondition(entry.first); });
    // Two cases share the label with an empty time: no refresh condition at all, and a daily
    // refresh whose value is null. The end test has to come first, because an end iterator must
    // not be dereferenced.
    if (refresh == conditions.end() || (refresh->first == ShopConditionEnum::RefreshDaily && refresh->second.IsNull()))
        return LocalizationHelper::GetLocalizedString(REFRESH_IN_LOCALIZED_KEY, {std::string()});
    const std::optional<std::string> time =
        ShopConditionHelper::TryGetRefreshTimeStringFromShopCondition(refresh->first, refresh->second);
    if (!time) {
        LOG.Error("{0}: can't get refresh time string with refresh shopCondition {1} and value {2}",
                  "GetRefreshDetailString", EnumName(refresh->first), refresh->second.Text());
        return std::nullopt;
    }
    return LocalizationHelper::GetLocalizedString(REFRESH_IN_LOCALIZED_KEY, {*time});
}

} // namespace pellinor
