#pragma once

#include "game/operation/widgets/ui_chapter_clear_count_reward.h"
#include "game/ui/pages/base_ui_page.h"

namespace pellinor {

class UIOperationTooltipPanel;

/// The base of every operation page that carries an act-info area and a tooltip panel. It relays the area's events
/// (sweep count presses and releases, sweep, enter, reward clicks) to the page's visualizer.
class BaseUIOperationActInfoPanel : public BaseUIPageWithAnimation {
public:
    Event<> EventDecreaseSweepPointerUp;
    Event<> EventDecreaseSweepPointerDown;
    Event<> EventIncreaseSweepPointerUp;
    Event<> EventIncreaseSweepPointerDown;
    Event<> EventSweepButtonClicked;
    Event<> EventEnterActButtonClicked;
    Event<const UIRewardItemButtonInfoModel&> EventActRewardButtonClicked;
    Event<const UIRewardItemButtonInfoModel&> EventChapterRewardButtonClicked;

    void Describe(Fields& fields) override;
    virtual void Initialize();
    virtual void Dispose();
    const Ref<UIOperationTooltipPanel>& TooltipPanel() const { return tooltipPanel; }

protected:
    virtual void SubscribeEvent() {}
    virtual void UnSubscribeEvent() {}
    /// A subclass connects its chapter reward widgets here.
    void OnChapterRewardButtonClicked(const UIRewardItemButtonInfoModel& model) {
        EventChapterRewardButtonClicked(model);
    }
    void OnActRewardButtonClicked(const UIRewardItemButtonInfoModel& model) { EventActRewardButtonClicked(model); }

    bool IsSubscribed = false;

private:
    Ref<UIOperationTooltipPanel> tooltipPanel;
};

} // namespace pellinor
