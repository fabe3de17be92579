#pragma once

#include "engine/core/guid.h"
#include "game/foundation/prelude.h"
#include "game/ui/pages/ui_page_enum.h"

namespace pellinor {

class BaseUIOperationActInfoPanel;
class GameDataManager;
class UIPageLoader;
class UserDataManager;
struct UIRewardItemButtonInfoModel;
struct UIRewardItemInfoModel;
struct UITooltipInfoModel;

/// What `BaseOperationVisualizer<T>` does without knowing `T`: it loads the one act-info page that its subclass
/// names, relays the page's act-info events to the owning state, and shows the reward tooltips itself.
class BaseOperationVisualizerCore : public Object {
public:
    static constexpr int DEFAULT_DROP_RATE = 0;

    Event<> EventDecreaseSweepPointerUp;
    Event<> EventDecreaseSweepPointerDown;
    Event<> EventIncreaseSweepPointerUp;
    Event<> EventIncreaseSweepPointerDown;
    Event<> EventSweepButtonClicked;
    Event<> EventEnterActButtonClicked;
    /// The reward's tooltip has already been shown.
    Event<> EventActRewardButtonClicked;
    Event<> EventChapterRewardButtonClicked;
    /// The tooltip is already hidden.
    Event<> EventHideTooltipButtonClicked;

    virtual void Initialize();
    virtual void Dispose();
    /// Loads the page once; the callback runs when the page is there and subscribed, and not when it failed.
    Routine LoadUIActInfoPage(Callback<> onLoadCompleted = {});
    void HideTooltip();
    /// Shows the open reward tooltip again in the current language; nothing when none is open.
    void RefreshShownTooltip();

    /// The item's name, the amount owned, the drop chance and the usage; nothing without the item's art.
    [[nodiscard]] std::optional<UITooltipInfoModel>
    TryConvertDataToActRewardTooltipInfoModel(const UIRewardItemInfoModel& info) const;
    /// A milestone paid in a currency shows its amount in the header; any other reward is shown as an item.
    [[nodiscard]] std::optional<UITooltipInfoModel>
    TryConvertDataToChapterRewardTooltipInfoModel(const UIRewardItemInfoModel& info) const;

protected:
    virtual UIPageEnum ActInfoPageEnum() const = 0;
    /// Takes the loaded page when it is of the subclass's kind.
    virtual bool AcceptPage(BaseUIOperationActInfoPanel* page) = 0;
    virtual void OnLoadActInfoPageCompleted(BaseUIOperationActInfoPanel& actInfoPanel);
    virtual void SubscribeEvent();
    virtual void UnsubscribeEvent();
    BaseUIOperationActInfoPanel* Panel() const { return panel.Get(); }
    void LogError(std::string_view message) const;

    Ref<UIPageLoader> pageLoader;
    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    bool isSubscribed = false;
    Guid actInfoPageLoadedId;

private:
    void ShowActRewardTooltip(const UIRewardItemButtonInfoModel& info);
    void ShowChapterRewardTooltip(const UIRewardItemButtonInfoModel& info);
    void ShowTooltip(const std::optional<UITooltipInfoModel>& model, const UIRewardItemButtonInfoModel& info,
                     std::string_view failure);
    int OwnedAmount(const std::string& itemId) const;

    Ref<BaseUIOperationActInfoPanel> panel;
    bool isLoadDone = false;
    /// The reward whose tooltip was shown last, and whether it is a chapter's.
    Shared<UIRewardItemButtonInfoModel> shownReward;
    bool isShownRewardOfChapter = false;
};

/// The base of every operation visualizer whose screen is one act-info page of type `T`.
template <class T>
class BaseOperationVisualizer : public BaseOperationVisualizerCore {
public:
    void Dispose() override {
        BaseOperationVisualizerCore::Dispose();
        uiActInfoPanel = nullptr;
    }

protected:
    bool AcceptPage(BaseUIOperationActInfoPanel* page) override {
        uiActInfoPanel = dynamic_cast<T*>(page);
        return uiActInfoPanel.Get() != nullptr;
    }

    Ref<T> uiActInfoPanel;
};

} // namespace pellinor
