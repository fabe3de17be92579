#pragma once

#include "game/operation/widgets/ui_chapter_clear_count_reward.h"
#include "game/ui/pages/base_ui_page.h"

namespace pellinor {

class UIGenericActInfo;
class UIOperationTooltipPanel;
struct UIGenericActInfoModel;
struct UIGenericSecondaryButtonModel;

/// The base of every operation page that carries an act-info area and a tooltip panel. It relays the area's events
/// (sweep count presses and releases, sweep, enter, reward clicks) to the page's visualizer.
///
///     page->Initialize();                   // the area and the tooltip panel, then the page's own subscriptions
///     page->SetSweepData(1, false, true, sweepButtonModel, true);
class BaseUIOperationActInfoPanel : public BaseUIPageWithAnimation {
public:
    Event<> EventDecreaseSweepPointerUp;
    Event<> EventDecreaseSweepPointerDown;
    Event<> EventIncreaseSweepPointerUp;
    Event<> EventIncreaseSweepPointerDown;
    Event<> EventSweepButtonClicked;
    Event<> EventEnterActButtonClicked;
    Event<const UIRewardItemButtonInfoModel&> EventActRewardButtonClicked;
    /// Raised only by pages that show chapter rewards.
    Event<const UIRewardItemButtonInfoModel&> EventChapterRewardButtonClicked;

    void Describe(Fields& fields) override;
    virtual void Initialize();
    virtual void Dispose();
    void SetSweepData(int sweepCount, bool isEnableDecreaseButton, bool isEnableIncreaseButton,
                      const UIGenericSecondaryButtonModel& model, bool isAvailableToPlay);
    const Ref<UIOperationTooltipPanel>& TooltipPanel() const { return tooltipPanel; }

protected:
    /// Relays the area's events; a subclass calls it from its own guarded subscription.
    virtual void SubscribeEvent();
    virtual void UnSubscribeEvent();
    /// A subclass connects its chapter reward widgets here.
    void OnChapterRewardButtonClicked(const UIRewardItemButtonInfoModel& model) {
        EventChapterRewardButtonClicked(model);
    }
    void SetActInfoData(const UIGenericActInfoModel& model);

    bool IsSubscribed = false;

private:
    void OnActRewardButtonClicked(const UIRewardItemButtonInfoModel& model) { EventActRewardButtonClicked(model); }

    Ref<UIGenericActInfo> actInfo;
    Ref<UIOperationTooltipPanel> tooltipPanel;
};

} // namespace pellinor
