/*
 * Passes calls down to an act-info area and a tooltip panel, and sends the area's events up
 * through the page's own. Initialize and Dispose here deal with the two children alone;
 * subscribing is a separate step that the derived page runs, after Initialize, and undoes before
 * Dispose. The data setters forward straight to the area, so it must be bound before they run.
 */
#include "game/operation/widgets/base_ui_operation_act_info_panel.h"

#include "game/operation/widgets/ui_generic_act_info.h"
#include "game/ui/widgets/tooltips.h"

namespace pellinor {

void BaseUIOperationActInfoPanel::Describe(Fields& fields) {
    BaseUIPageWithAnimation::Describe(fields);
    fields("actInfo", actInfo);
    fields("tooltipPanel", tooltipPanel);
}

void BaseUIOperationActInfoPanel::Initialize() {
    actInfo->Initialize();
    tooltipPanel->Initialize();
}

void BaseUIOperationActInfoPanel::Dispose() {
    if (actInfo)
        actInfo->Dispose();
    if (tooltipPanel)
        tooltipPanel->Dispose();
}

// Neither reads nor sets IsSubscribed, so the derived page has to guard the call, as UIExpedition
// does.
void BaseUIOperationActInfoPanel::SubscribeEvent() {
    UIGenericActInfo& area = *actInfo;
    area.EventDecreaseSweepPointerUp.Relay(this, EventDecreaseSweepPointerUp);
    area.EventDecreaseSweepPointerDown.Relay(this, EventDecreaseSweepPointerDown);
    area.EventIncreaseSweepPointerUp.Relay(this, EventIncreaseSweepPointerUp);
    area.EventIncreaseSweepPointerDown.Relay(this, EventIncreaseSweepPointerDown);
    area.EventSweepButtonClicked.Relay(this, EventSweepButtonClicked);
    area.EventEnterActButtonClicked.Relay(this, EventEnterActButtonClicked);
    area.EventRewardButtonClicked.Add(this, &BaseUIOperationActInfoPanel::OnActRewardButtonClicked);
}

// Has to mirror SubscribeEvent: an event connected there needs its address in this list too. The
// events carry different arguments, which is why the list holds them as EventBase pointers.
void BaseUIOperationActInfoPanel::UnSubscribeEvent() {
    if (!actInfo)
        return;
    UIGenericActInfo& area = *actInfo;
    for (EventBase* event : std::initializer_list<EventBase*>{
             &area.EventDecreaseSweepPointerUp, &area.EventDecreaseSweepPointerDown, &area.EventIncreaseSweepPointerUp,
             &area.EventIncreaseSweepPointerDown, &area.EventSweepButtonClicked, &area.EventEnterActButtonClicked,
             &area.EventRewardButtonClicked})
        event->Remove(this);
}

void BaseUIOperationActInfoPanel::SetSweepData(int sweepCount, bool isEnableDecreaseButton, bool isEnableIncreaseButton,
                                               const UIGenericSecondaryButtonModel& model, bool isAvailableToPlay) {
    actInfo->SetSweepData(sweepCount, isEnableDecreaseButton, isEnableIncreaseButton, model, isAvailableToPlay);
}

void BaseUIOperationActInfoPanel::SetActInfoData(const UIGenericActInfoModel& model) {
    actInfo->SetData(model);
}

} // namespace pellinor
