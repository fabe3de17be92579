/*
 * Loads an act info page, passes its button events on as the visualizer's own and shows reward
 * tooltips on it. Initialize fetches the shared managers, LoadUIActInfoPage brings in the page
 * named by ActInfoPageEnum, and Dispose takes both down again. AcceptPage can turn a loaded page
 * away, and panel stays null until one is accepted, so the methods that use it check it first. The
 * last clicked reward is remembered so that an open tooltip can be rebuilt in place.
 */
#include "game/operation/visualizers/base_operation_visualizer.h"

#include "engine/core/format.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/item_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/operation/widgets/base_ui_operation_act_info_panel.h"
#include "game/services/localization/description_localization.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/widgets/tooltips.h"

namespace pellinor {
namespace {

constexpr std::string_view OWNED_TEXT = LocalizationKeys::Generic::TOOLTIP_OWNED;
constexpr std::string_view CHANCE_TEXT = LocalizationKeys::Generic::TOOLTIP_CHANCE;
constexpr std::string_view USAGE_TEXT = LocalizationKeys::Generic::TOOLTIP_USAGE;
constexpr std::string_view MILESTONE_HEADER_TEXT = LocalizationKeys::Generic::TOOLTIP_MILESTONE_ITEM;

std::string Localized(std::string_view key, const std::vector<std::string>& parameters = {}) {
    return LocalizationHelper::GetLocalizedString(key, parameters);
}

} // namespace

void BaseOperationVisualizerCore::Initialize() {
    // Has to run before LoadUIActInfoPage: without a page loader the load ends at once with an
    // error.
    gameDataManager = SharedContext::Get<GameDataManager>();
    userDataManager = SharedContext::Get<UserDataManager>();
    pageLoader = SharedContext::Get<UIPageLoader>();
}

// A loader that refuses gives the empty id; the wait then ends without a page.
Routine BaseOperationVisualizerCore::LoadUIActInfoPage(Callback<> onLoadCompleted) {
    // A set id means the page was already requested, so it is not loaded twice. The callback runs
    // at once if the panel is there; a call made while the page is still loading returns without
    // running it.
    if (!actInfoPageLoadedId.IsEmpty()) {
        if (panel && onLoadCompleted)
            onLoadCompleted();
        co_return;
    }
    if (pageLoader)
        actInfoPageLoadedId = pageLoader->LoadUIPage(ActInfoPageEnum(), Bind(this, [this](Ref<BaseUIPage> page) {
                                                         // Set before the page is examined, so the wait also
                                                         // ends for a page of another type or one that
                                                         // AcceptPage refuses.
                                                         isLoadDone = true;
                                                         auto* loaded =
                                                             dynamic_cast<BaseUIOperationActInfoPanel*>(page.Get());
                                                         panel = loaded && AcceptPage(loaded) ? loaded : nullptr;
                                                         // The panel is initialized and subscribed inside the
                                                         // loader's callback, so it is ready for use by the
                                                         // time onLoadCompleted runs.
                                                         if (panel)
                                                             OnLoadActInfoPageCompleted(*panel);
                                                     }));
    // The loader reports the id as done before the page's instance has called back.
    co_await WaitUntil([this] { return isLoadDone || !pageLoader || actInfoPageLoadedId.IsEmpty(); });
    // The wait can end without a panel in several ways: there is no loader, the loader gave no id,
    // the page was not accepted, or Dispose cleared the loader and the id meanwhile.
    if (!panel) {
        LogError("LoadUIActInfoPage: Loading process is completed but the result is null");
        co_return;
    }
    if (onLoadCompleted)
        onLoadCompleted();
}

void BaseOperationVisualizerCore::OnLoadActInfoPageCompleted(BaseUIOperationActInfoPanel& actInfoPanel) {
    actInfoPanel.Initialize();
    SubscribeEvent();
}

void BaseOperationVisualizerCore::SubscribeEvent() {
    if (!panel)
        return;
    BaseUIOperationActInfoPanel& page = *panel;
    // Relay passes a page event straight on to the visualizer's event of the same name, so
    // listeners need not know the page.
    page.EventDecreaseSweepPointerUp.Relay(this, EventDecreaseSweepPointerUp);
    page.EventDecreaseSweepPointerDown.Relay(this, EventDecreaseSweepPointerDown);
    page.EventIncreaseSweepPointerUp.Relay(this, EventIncreaseSweepPointerUp);
    page.EventIncreaseSweepPointerDown.Relay(this, EventIncreaseSweepPointerDown);
    page.EventSweepButtonClicked.Relay(this, EventSweepButtonClicked);
    page.EventEnterActButtonClicked.Relay(this, EventEnterActButtonClicked);
    // The two reward events go through methods of this class instead, because the tooltip has to
    // be shown before the click is passed on.
    page.EventActRewardButtonClicked.Add(this, &BaseOperationVisualizerCore::ShowActRewardTooltip);
    page.EventChapterRewardButtonClicked.Add(this, &BaseOperationVisualizerCore::ShowChapterRewardTooltip);
    if (page.TooltipPanel())
        page.TooltipPanel()->EventHideTooltipButtonClicked.Relay(this, EventHideTooltipButtonClicked);
}

void BaseOperationVisualizerCore::UnsubscribeEvent() {
    if (!panel)
        return;
    BaseUIOperationActInfoPanel& page = *panel;
    // This list has to match the events hooked up in SubscribeEvent; one added there but not here
    // would keep calling this object. The common base type lets events with different arguments
    // share one loop.
    for (EventBase* event : std::initializer_list<EventBase*>{
             &page.EventDecreaseSweepPointerUp, &page.EventDecreaseSweepPointerDown, &page.EventIncreaseSweepPointerUp,
             &page.EventIncreaseSweepPointerDown, &page.EventSweepButtonClicked, &page.EventEnterActButtonClicked,
             &page.EventActRewardButtonClicked, &page.EventChapterRewardButtonClicked})
        event->Remove(this);
    if (page.TooltipPanel())
        page.TooltipPanel()->EventHideTooltipButtonClicked.Remove(this);
}

void BaseOperationVisualizerCore::HideTooltip() {
    if (panel && panel->TooltipPanel())
        panel->TooltipPanel()->HideTooltip();
}

void BaseOperationVisualizerCore::Dispose() {
    // Needs the panel, so it comes before the reference is cleared.
    UnsubscribeEvent();
    if (pageLoader && !actInfoPageLoadedId.IsEmpty())
        pageLoader->UnloadUIPage(actInfoPageLoadedId);
    // Cleared after the unload, which needs it. An empty id also stops a second Dispose from
    // unloading again and lets LoadUIActInfoPage request the page anew.
    actInfoPageLoadedId = {};
    if (panel)
        panel->Dispose();
    panel = nullptr;
    gameDataManager = nullptr;
    userDataManager = nullptr;
    pageLoader = nullptr;
}

void BaseOperationVisualizerCore::ShowActRewardTooltip(const UIRewardItemButtonInfoModel& info) {
    // Keeps a copy of its own, since info is only borrowed for the call and RefreshShownTooltip
    // needs it later.
    shownReward = MakeShared<UIRewardItemButtonInfoModel>(info);
    // Tells RefreshShownTooltip which of the two conversions to repeat, as the reward info alone
    // does not say where it was clicked.
    isShownRewardOfChapter = false;
    ShowTooltip(TryConvertDataToActRewardTooltipInfoModel(info.RewardItemInfo), info,
                "ShowActRewardTooltip: can't convert rewardItemData to tooltip info model");
    // Raised even if no tooltip could be built, so listeners still learn of the click.
    EventActRewardButtonClicked();
}

void BaseOperationVisualizerCore::ShowChapterRewardTooltip(const UIRewardItemButtonInfoModel& info) {
    shownReward = MakeShared<UIRewardItemButtonInfoModel>(info);
    isShownRewardOfChapter = true;
    ShowTooltip(TryConvertDataToChapterRewardTooltipInfoModel(info.RewardItemInfo), info,
                "ShowChapterRewardTooltip: can't convert rewardItemData to tooltip info model");
    EventChapterRewardButtonClicked();
}

void BaseOperationVisualizerCore::ShowTooltip(const std::optional<UITooltipInfoModel>& model,
                                              const UIRewardItemButtonInfoModel& info, std::string_view failure) {
    // There is no model when the item has no asset data. A tooltip that is already open is then
    // left as it is.
    if (!model) {
        LogError(failure);
        return;
    }
    if (panel && panel->TooltipPanel())
        panel->TooltipPanel()->ShowTooltip(*model, info.TooltipHolder.Get(), UITooltipPlacementTypeEnum::Top);
}

// Builds the open tooltip again from current data, for example after the owned amount has changed.
// It goes through ShowTooltip directly, so no click event is raised.
void BaseOperationVisualizerCore::RefreshShownTooltip() {
    if (!shownReward || !panel || !panel->TooltipPanel())
        return;
    const Ref<UIGenericTooltip> shown = panel->TooltipPanel()->CurrentDisplayTooltip();
    // shownReward survives the hiding of a tooltip, so this check is what keeps a refresh from
    // reopening one the player has closed.
    if (!shown || !shown->IsShow())
        return;
    const UIRewardItemButtonInfoModel info = *shownReward;
    ShowTooltip(isShownRewardOfChapter ? TryConvertDataToChapterRewardTooltipInfoModel(info.RewardItemInfo)
                                       : TryConvertDataToActRewardTooltipInfoModel(info.RewardItemInfo),
                info, "RefreshShownTooltip: can't convert rewardItemData to tooltip info model");
}

int BaseOperationVisualizerCore::OwnedAmount(const std::string& itemId) const {
    // Currencies are counted in the wallet and all other items in the inventory; without user data
    // the amount is 0.
    if (!userDataManager)
        return 0;
    UserDataModel& player = userDataManager->UserData();
    return GameDataManager::IsCurrency(itemId)
               ? player.GetPlayerWallet().GetPlayerCurrency(CurrencyId::FromString(itemId))
               : player.GetPlayerInventory().GetOwnedAmount(itemId);
}

std::optional<UITooltipInfoModel>
BaseOperationVisualizerCore::TryConvertDataToActRewardTooltipInfoModel(const UIRewardItemInfoModel& info) const {
    const Shared<AssetDataModel> asset = gameDataManager ? gameDataManager->TryGetItemAssetData(info.ItemId) : nullptr;
    if (!asset)
        return std::nullopt;
    const int owned = OwnedAmount(info.ItemId);
    UITooltipInfoModel model;
    model.LocalizedHeader = Localized(asset->LocalizationNameKey);
    const std::string usage = ItemLocalizationHelper::GetLocalizedUsageString(info.ItemId);
    // The list has three fixed places: owned amount, drop chance, usage. A line that does not
    // apply becomes an empty string instead of being left out, so the others keep their places. An
    // item at DEFAULT_DROP_RATE with no usage text gives the owned line and two empty ones; only a
    // rate above the default fills the second.
    model.LocalizedStringList = std::vector<std::optional<std::string>>{
        Localized(OWNED_TEXT, {ItemLocalizationHelper::GetLocalizedItemAmountText(owned, owned)}),
        info.Rate > DEFAULT_DROP_RATE ? Localized(CHANCE_TEXT, {ToText(info.Rate)}) : std::string(),
        usage.empty() ? std::string() : Localized(USAGE_TEXT, {usage})};
    return model;
}

std::optional<UITooltipInfoModel>
BaseOperationVisualizerCore::TryConvertDataToChapterRewardTooltipInfoModel(const UIRewardItemInfoModel& info) const {
    // Only currencies get the milestone header. Any other chapter reward reads like an act reward,
    // and can fail like one if its asset data is missing.
    if (!GameDataManager::IsCurrency(info.ItemId))
        return TryConvertDataToActRewardTooltipInfoModel(info);
    const int amount = ItemLocalizationHelper::GetItemAmount(info.Amount, info.MinAmount);
    const CurrencyId currency = CurrencyId::FromString(info.ItemId);
    const int owned = OwnedAmount(info.ItemId);
    UITooltipInfoModel model;
    // Unlike an act reward's header, this one carries the reward's amount beside its name. The
    // name comes from the currency itself, so no asset data is needed and this path always yields
    // a model.
    model.LocalizedHeader = Localized(MILESTONE_HEADER_TEXT,
                                      {Localized(currency ? currency->LocalizationNameKey : ""), ToText(amount, "N0")});
    // A single line: chance and usage are not shown for a milestone currency.
    model.LocalizedStringList = std::vector<std::optional<std::string>>{
        Localized(OWNED_TEXT, {ItemLocalizationHelper::GetLocalizedItemAmountText(owned, owned)})};
    return model;
}

void BaseOperationVisualizerCore::LogError(std::string_view message) const {
    Logger("BaseOperationVisualizer| ").Error("{}", message);
}

} // namespace pellinor
