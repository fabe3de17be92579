/*
 * Declares the state in which the recruitment machine starts, placed between the campaign data and
 * the views. It keeps its own campaign lookup, records which panel, popup or overlay is up, and
 * receives button and tutorial events through handlers. The not-enough-currency decision comes
 * from the base state, whose two popup hooks are overridden here. Many handlers carry no data, so
 * the pending roll and the chosen reward are held in fields between one event and the next.
 */
#pragma once

#include "game/foundation/navigation/save_navigation_data.h"
#include "game/recruitment/loot_box_controller.h"
#include "game/recruitment/states/recruitment_menu_state.h"
#include "game/recruitment/states/recruitment_tabs_states.h"

namespace pellinor {

class HeaderBarVisualizer;
class RecruitmentCharacterSelectVisualizer;
class RecruitmentModalVisualizer;
class RecruitmentMainVisualizer;
struct LootBoxSelectFeatureRewardResultModel;

/// The recruitment screen: the player picks a campaign, chooses its featured cadet where it has them, and rolls,
/// after a confirmation where the campaign shows its currency, or through the not-enough-currency offer.
class RecruitmentMainState : public BaseRecruitmentState,
                             public IStateTraversal,
                             public IBacktrackNavigator,
                             public IRecruitmentTabsParent {
public:
    // A static vector is filled at program start, so code running in another file's static
    // initialiser cannot count on its contents.
    static const std::vector<std::string> DEFAULT_HEADER_CURRENCY_IDS;

    // One value at a time, so showing a popup replaces the record of the one before. The last two
    // match the outcomes of BaseRecruitmentState::ShowInsufficientPopup: no exchange offer, or an
    // offer.
    enum class PopupType { None, Confirmation, InsufficientCurrency, InsufficientExchange };

    using BaseRecruitmentState::BaseRecruitmentState;
    // Defined out of line because several Owned members point to types that are only
    // forward-declared in this header.
    ~RecruitmentMainState() override;

    int Type() const override { return RecruitmentStateTypeEnum::Main->TypeIndex; }
    void Initialize() override;
    std::optional<SaveNavigationDataModel> GetNavigationBackData(const std::string& targetStateName) override;

    const LootBoxController::CampaignMap& UpdatedCampaignLookup() const { return updatedCampaignLookup; }
    const std::vector<std::string>& CurrentHeaderBarCurrencies() const { return currentHeaderBarCurrencies; }
    PopupType DisplayedPopupType() const { return displayedPopupType; }
    bool IsMainPanelShown() const { return isMainPanelShown; }
    bool IsShowingOverlay() const { return isShowingOverlay; }
    const Owned<RecruitmentCharacterSelectVisualizer>& CharacterSelectVisualizer() const {
        return characterSelectVisualizer;
    }
    void SelectCampaign(const std::string& campaignId, bool isRePopulate);
    /// The information popup while it is open.
    const Owned<RecruitmentTabsStateController>& TabsStateController() const { return tabsStateController; }

    std::string GetCampaignId() const override;
    const LootBoxDataByCampaign* GetLootBoxDataByCampaign() const override;
    // Show and hide both end in ShowMainPanel, so the panel is switched in one place.
    void ShowVisualizer() override { ShowMainPanel(true); }
    void HideVisualizer() override { ShowMainPanel(false); }
    void CloseRecruitmentTabs() override;
    Ref<CadetMenuHandler> GetCadetMenuHandler() const override;
    void EnableHeaderBar() override;
    void DisableHeaderBar() override;

protected:
    void OnEnterState() override;
    // Has to reach BaseRecruitmentState::OnExitState, which unloads the recruitment sounds and
    // clears the cached exchange.
    void OnExitState() override;
    void ApplySaveNavigationData(const AdditionalDataContainer& additionalData) override;
    void ShowInsufficientCurrencyPopup(CurrencyId targetCurrency, int targetPrice) override;
    // Also called when the player cannot afford the exchange; isExchangeAble is then false. The
    // flag decides what currentAmount counts: the balance of targetCurrency when true, of
    // exchangeCurrency when false.
    void ShowInsufficientExchangePopup(bool isExchangeAble, CurrencyId exchangeCurrency, CurrencyId targetCurrency,
                                       int exchangePrice, int exchangeAmount, int currentAmount) override;

private:
    Routine EntryRoutine();
    void Subscribe();
    void Unsubscribe();
    void ShowLoadingTransition(bool isShown);
    void ShowLoadingCircle(bool isShown);
    void Recruit(const std::string& lootBoxId);

    void OnAvailableCampaignUpdated(const LootBoxController::CampaignMap* lookup,
                                    const LootBoxCampaignAdditionalData& additionalData);
    void OnCampaignAssetsReady();
    void OnBannerButtonClicked(int bannerIndex);
    void OnRollButtonClicked(int buttonPos);
    void OnChangeCadetButtonClicked();
    void OnDetailButtonClicked();
    void OnConfirmPopupConfirm();
    void OnConfirmPopupDismissed() { HideModalPopup(); }
    // Resets only the marker that DisplayedPopupType reports; no view is called from here.
    void HideModalPopup() { displayedPopupType = PopupType::None; }
    // Receives no arguments: the exchange behind the popup is in the base's
    // isInsufficientExchangeAble and cacheExchangeCurrency.
    void OnCurrencyPopupConfirm();
    void OnCharacterSelected(const std::string& rewardId);
    void OnChooseCharacterButtonClicked();
    void OnSelectFeatureRewardFinished(bool isSuccess, Shared<LootBoxSelectFeatureRewardResultModel> result);
    void OnBackButtonClicked();
    void OnMainMenuButtonClicked();
    void OnTutorialRollButtonClicked(const std::any& param);
    void OnTutorialConfirmOpenButtonClicked(const std::any& param);
    // The event's argument is ignored, so a tutorial back press takes the same path as the real
    // button.
    void OnTutorialBackButtonClicked(const std::any&) { OnBackButtonClicked(); }
    void ShowMainPanel(bool isShown);
    void SubscribeHeaderBar();
    void OnDetailCharacterButtonClicked(int index);
    void OnCharacterDetailButtonClicked();
    void OnGachaInfoButtonClicked();
    /// Opens the character screen over this one, as a preview of the cadet.
    void ShowCadetFeatureCharacter(const std::string& characterId);
    void OnHideCadetMenu();
    void OnGoFromCadetToMainMenu();
    void CloseCadetOverlay();

    Ref<HeaderBarVisualizer> headerBarVisualizer;
    Ref<pellinor::RecruitmentMainVisualizer> mainVisualizer;
    Owned<RecruitmentCharacterSelectVisualizer> characterSelectVisualizer;
    /// Asks whether to spend a roll's price.
    Owned<RecruitmentModalVisualizer> modalVisualizer;
    Owned<RecruitmentTabsStateController> tabsStateController;
    RoutineSlot mainRoutine;
    LootBoxController::CampaignMap updatedCampaignLookup;
    LootBoxCampaignAdditionalData updatedCampaignAdditionalData;
    Map<std::string, int> campaignLookupOrder;
    // Kept beside the map because an empty map cannot tell "nothing received yet" from "received,
    // but no campaigns".
    bool hasLookup = false;
    // The confirm handler takes no arguments, so the campaign and price must be kept here until
    // the player answers. Shared ownership keeps both records alive meanwhile.
    Shared<LootBoxCampaignData> toOpenLootBoxCampaignData;
    Shared<LootBoxPriceData> toOpenLootBoxPriceData;
    PopupType displayedPopupType = PopupType::None;
    std::string currentSelectedReward;
    std::vector<std::string> currentHeaderBarCurrencies;
    bool isShowingLoadingTransition = false;
    bool isShowingLoadingCircle = false;
    bool isMainPanelShown = false;
    /// Whether the main panel lay under the choice popup when a preview covered both.
    bool wasMainPanelShownBeforeOverlay = false;
    bool isShowingOverlay = false;
    Subscriptions subscriptions;
    // Separate from the general subscriptions, so the header bar's handlers can be dropped and
    // renewed without touching the others.
    Subscriptions headerBarSubscriptions;
};

} // namespace pellinor
