/*
 * Declares the four classes behind the recruitment information popup. One loads and unloads the
 * page and forwards its clicks; the other three each fill one tab and are constructed from the
 * first, so the popup's visualizer has to exist before them. Data flows one way: campaign data,
 * details or history records pass through the ConvertTo functions into plain UI models for the tab
 * widgets. User input flows back out through the events. Each tab visualizer holds its own
 * populate state, apart from the load state of the popup.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/foundation/state/state_types.h"
#include "game/recruitment/loot_box_controller.h"
#include "game/recruitment/widgets/ui_recruitment_tabs_popup.h"
#include "game/ui/pages/page_handle.h"

namespace pellinor {

class GameDataManager;
// These types appear below only behind references, pointers and Shared, so a declaration is enough
// here. Code that reads their members has to include the full definitions.
struct LootBoxDetailsData;
struct LootBoxHistoryModel;
struct LootBoxRewardData;
struct PlayableCharacterAssetData;
struct PlayableCharacterData;

enum class RecruitmentTabsLoadState { None, Loading, Loaded };
enum class RecruitmentTabPopulateState { None, Populating, Populated };

/// The information popup of one campaign: it preloads every atlas that the chance tab draws from, loads the page,
/// hides the tab toggles that the campaign does not offer and turns the close button and the toggles into events.
class RecruitmentTabsVisualizer : public Object {
public:
    Event<> EventCloseButtonClicked;
    // Sends the state type, not the popup's own tab name: OnTabToggled receives a TabNameEnum, and
    // ToStateType gives the matching value. The bool tells a tab going on from one going off, so a
    // listener must check it before it switches tabs.
    Event<bool, RecruitmentTabsStateTypeEnum> EventOnTabToggled;

    RecruitmentTabsVisualizer(LootBoxDataByCampaign data, bool isDetailTabActive, bool isHistoryTabActive);

    /// Accepted once; the callback runs when the atlases and the page are there.
    void Load(Callback<> onLoaded);
    void Show();
    void Hide();
    void Unload();
    void Dispose();
    void UnSubscribe();

    // Reads the page handle anew on each call, so the result follows the page's life; it is not a
    // copy taken at load time.
    Ref<UIRecruitmentTabsPopup> TabsPopup() const { return page.Get(); }
    RecruitmentTabsLoadState CurrentState() const { return currentState; }
    // Refers to the member of this object, so the reference must not outlive the visualizer.
    const LootBoxDataByCampaign& Data() const { return data; }
    std::vector<std::string> GetPreloadAtlases() const;
    /// "Detail" reaches the states as Details; a name it does not know, as Chance.
    static RecruitmentTabsStateTypeEnum ToStateType(UIRecruitmentTabsPopup::TabNameEnum tabName);

private:
    void OnPageLoaded();
    void OnTabToggled(bool isOn, UIRecruitmentTabsPopup::TabNameEnum tabName);

    LootBoxDataByCampaign data;
    bool isDetailTabActive = false;
    bool isHistoryTabActive = false;
    RecruitmentTabsLoadState currentState = RecruitmentTabsLoadState::None;
    PageHandle<UIRecruitmentTabsPopup> page;
    Guid preloadedAtlasID;
    // The atlases and the page are tracked by separate flags because the loaded callback depends
    // on both.
    bool isAtlasPreloadDone = false;
    bool isPageDone = false;
    bool isSubscribed = false;
    Callback<> onLoadedCallback;
};

/// The chance tab: one group for each rarity that the campaign can give, each character with its own chance.
class RecruitmentChanceVisualizer : public Object {
public:
    // Integer weights for the rarities and the sum they are measured against. Total starts at 1,
    // so a default Rates can be divided by safely in arithmetic terms: Legend 0 over Total 1 gives
    // 0 and no division by zero.
    struct Rates {
        int Legend = 0;
        int Epic = 0;
        int Rare = 0;
        int Total = 1;
    };

    Event<const std::string&> EventIconButtonClicked;

    explicit RecruitmentChanceVisualizer(const RecruitmentTabsVisualizer& tabsVisualizer);

    void Populate(const LootBoxDataByCampaign& campaign);
    // Does nothing, so the state that CurrentState reports and the rows already shown stay as they
    // were.
    void DePopulate() {}
    void Dispose();
    void UnSubscribe();
    RecruitmentTabPopulateState CurrentState() const { return currentState; }

    UIRecruitmentTabsChanceModel ConvertToTabsChanceModel(const LootBoxDataByCampaign& campaign) const;
    static Rates GetRates(const LootBoxDataByCampaign& campaign);
    // Expects a percentage, not a fraction, and adds no percent sign. With three fixed decimals
    // 1.5 becomes "1.500" and 0.12345 becomes "0.123", while a chance below 0.0005 reads "0.000".
    static std::string GetFormattedRate(double percent) { return fmt::format("{0:.3f}", percent); }

private:
    void ConvertAndAddChanceGroupModel(UIRecruitmentTabsChanceModel& model, LootBoxRateGroupEnum group, int rate,
                                       int total, const LootBoxDataByCampaign& campaign) const;
    static std::vector<Shared<LootBoxRewardData>> GetRewardsByRarity(const LootBoxDataByCampaign& campaign,
                                                                     LootBoxRateGroupEnum group);
    UIRecruitmentChanceGroupModel ConvertToChanceGroupModel(CharacterRarityEnum rarity, int rate, int total,
                                                            const std::vector<Shared<LootBoxRewardData>>& rewards,
                                                            const LootBoxDataByCampaign& campaign) const;
    // The optional keeps "no such percentage" apart from a percentage of 0, so callers must test
    // for a value and not compare with zero.
    static std::optional<double> TryGetIncludeGuaranteePercent(CharacterRarityEnum rarity,
                                                               const LootBoxCampaignData& campaign);
    // Besides the nodes it returns, the call can write overrideSum, since that is a non-const
    // reference. A caller has to pass a variable of its own and read it only after the call.
    std::vector<UIRecruitmentChanceNodeModel>
    ConvertToChanceNodeList(const std::vector<Shared<LootBoxRewardData>>& rewards, double groupPercent,
                            std::optional<double>& overrideSum) const;
    UIRecruitmentChanceNodeModel ConvertToChanceNodeModel(const LootBoxRewardData& reward, double percent) const;

    Ref<UIRecruitmentTabsPopup> tabsPopup;
    Ref<UIRecruitmentTabsChance> tabsChance;
    RecruitmentTabPopulateState currentState = RecruitmentTabPopulateState::None;
    Map<std::string, Shared<PlayableCharacterAssetData>> characterAssetLookup;
    Map<std::string, Shared<PlayableCharacterData>> characterDataLookup;
    int characterStartingQuality = 1;
    bool isSubscribed = false;
};

/// The details tab: the campaign's heading and its paragraphs.
class RecruitmentDetailsVisualizer : public Object {
public:
    explicit RecruitmentDetailsVisualizer(const RecruitmentTabsVisualizer& tabsVisualizer);

    void Populate(const LootBoxDetailsData* details);
    void DePopulate() {}
    // Resets only the populate state; the references to the popup and the tab remain set.
    void Dispose() { currentState = RecruitmentTabPopulateState::None; }
    RecruitmentTabPopulateState CurrentState() const { return currentState; }
    // Static, so the model can be built without a loaded page.
    static UIRecruitmentTabsDetailsModel ConvertToRecruitmentTabsDetailsModel(const LootBoxDetailsData* details);

private:
    Ref<UIRecruitmentTabsPopup> tabsPopup;
    Ref<UIRecruitmentTabsDetails> tabsDetails;
    RecruitmentTabPopulateState currentState = RecruitmentTabPopulateState::None;
};

/// The history tab: one page of the player's draws, newest first, with the page buttons.
class RecruitmentHistoryVisualizer : public Object {
public:
    // Neither page event carries a page number, so the listener has to know which page is on show.
    Event<> EventPreviousButtonClicked;
    Event<> EventNextButtonClicked;

    explicit RecruitmentHistoryVisualizer(const RecruitmentTabsVisualizer& tabsVisualizer);

    // Takes no records: a page of history is handed over separately through
    // SetHistoryRecordsDisplay.
    void Populate();
    void SetHistoryRecordsDisplay(const LootBoxController::HistoryPage& page);
    void SetAllButtonsInteractable(bool isInteractable);
    void DePopulate() {}
    void Dispose();
    RecruitmentTabPopulateState CurrentState() const { return currentState; }

    UIRecruitmentTabsHistoryModel
    ConvertToUIRecruitmentTabsHistoryModel(const LootBoxController::HistoryPage& page) const;
    UIRecruitmentHistoryRowModel ConvertToUIRecruitmentHistoryRowModel(const LootBoxHistoryModel& record) const;
    /// Month, day, year, hour, minute and second of the local time.
    static std::vector<std::string> ConvertToTimeParam(DateTime localTime);

private:
    Ref<UIRecruitmentTabsPopup> tabsPopup;
    Ref<UIRecruitmentTabsHistory> tabsHistory;
    Ref<LootBoxController> recruitmentManager;
    RecruitmentTabPopulateState currentState = RecruitmentTabPopulateState::None;
    Map<std::string, Shared<PlayableCharacterAssetData>> characterAssetLookup;
    Map<std::string, Shared<PlayableCharacterData>> characterDataLookup;
};

} // namespace pellinor
