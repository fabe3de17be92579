/*
 * Turns a popup's class name into an asset address and has a loader create the instance under
 * popupParent, handing the result to a callback. The loader must be initialised and the table
 * filled, both on creation, before a popup is asked for by class. The Guid returned by a request
 * is what RemovePopup later takes to release it. The local canvas bypasses table and loader,
 * cloning a template it already holds.
 */
#include "game/ui/popups/ui_popup_canvas.h"

#include "game/foundation/logging.h"
#include "game/ui/popups/ui_toast_popup.h"

namespace pellinor {
namespace {

constexpr Logger LOG("[{0}] | {1} : ", "UIPopupCanvas");

} // namespace

REGISTER_COMPONENT(UIPopupCanvas);
REGISTER_COMPONENT(UILocalPopupCanvas);

void UIPopupCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("popupParent", popupParent);
}

void UIPopupCanvas::OnCreated() {
    BaseUICanvas::OnCreated();
    loader.Init(popupParent);
    RegisterPopupTypes();
}

// Assigns the whole map, so an override that adds entries must call this first or lose its own.
void UIPopupCanvas::RegisterPopupTypes() {
    // Keys must equal what TypeName<T>() yields, since the templated CreatePopup looks them up by
    // it: "UIToastPopup" leads to "ToastPopup_Panel".
    registeredPopupTypes = {
        {"UIGenericRewardPopup", "GenericRewardPopup"},
        {"UIGenericConfirmPopup", "ConfirmPopup"},
        {"UIOperationCostExchangePopup", "DefaultPurchasePopup"},
        {"UIPackPurchasePopup", "PackPurchasePopup"},
        {"UIGenericCurrencyInsufficientPopup", "CurrencyInsufficientPopup"},
        {"UIToastPopup", "ToastPopup_Panel"},
        {"UIWebViewPopup", "WebViewPopup"},
        {"UIGenericAccumulateRewardPopup", "AccumulatedRewardPopup"},
        {"UIBlitzLeaderboardPopup", "BlitzLeaderboardPopup"},
        {"UIBlitzEnemyInfoPopup", "BlitzEnemyInfoPopup"},
        {"UIBlitzPreviousSeasonRankPopup", "BlitzSeasonRankPopup"},
        {"UIBlitzLeaderboardPlayerInfoPopup", "BlitzPlayerInfoPopup"},
        {"UIGauntletEnemyInfoPopup", "GauntletEnemyInfoPopup"},
        {"UIFriendPactMemberRewardPopup", "PactRewardPopup"},
        {"UISpecialOfferSinglePopup", "SingleSpecialOfferPopup"},
        {"UISpecialOffersPopup", "SpecialOffersPopup"},
        {"UIRecruitmentCharacterSelectPopup", "SelectBeginnerBannerCharacterPanel"},
        {"UIItemSelectionBoxPopup", "SelectionBoxPopup"},
        {"UIArenaLeaderboardPopup", "ArenaLeaderboardPopup"},
        {"UIAnnouncementPopup", "AnnouncementPopup"},
        {"UIArenaSeasonRankPopup", "ArenaSeasonRankPopup"},
        {"UIArenaMatchHistoryPopup", "ArenaHistoryPopup"},
        {"UIArenaMatchHistoryDetailPopup", "HistoryEnemyInfoPopup"},
        {"UIFoodMenuSelectionPopup", "FoodMenuSelectionPopup"},
        {"UIFoodCookingAPRechargePopup", "FoodCookingAPRechargePopup"},
    };
}

Guid UIPopupCanvas::CreatePopup(const std::string& className, Callback<Ref<SceneObject>> callback) {
    // The callback is moved only when an address is found, so it is still whole for the failure
    // path below.
    if (const std::string* address = registeredPopupTypes.TryGet(className))
        return CreateTypePopup(*address, std::move(callback));
    LOG.Error("Popup type {} is not supported.", className);
    // Runs before the caller has the returned Guid, which is a default one here.
    callback(nullptr);
    return {};
}

Guid UIPopupCanvas::CreateTypePopup(const std::string& addressableName, Callback<Ref<SceneObject>> callback) {
    // The lambda copies the address and callback, as the caller's references may be gone when
    // loading ends. The instance is then looked up by address, not by Guid.
    return loader.LoadAssetInstance(addressableName, Bind(this, [this, addressableName, callback] {
                                        callback(loader.TryGetInstanceByName(addressableName));
                                    }));
}

void UIPopupCanvas::RemovePopup(Guid guid) {
    // While silenced, the request's Guid is not released here.
    if (!IsSilenced())
        loader.ReleaseAssetInstance(guid);
}

void UILocalPopupCanvas::Describe(Fields& fields) {
    fields("popupParent", popupParent);
    fields("toastPopupTemplate", toastPopupTemplate);
}

// Keeps no record of the clone, so nothing here reuses or removes it.
Ref<UIToastPopup> UILocalPopupCanvas::GetToastPopup() {
    return Instantiate(toastPopupTemplate, popupParent);
}

} // namespace pellinor
