#include "game/operation/widgets/base_ui_operation_act_info_panel.h"

#include "game/ui/widgets/tooltips.h"

namespace pellinor {

void BaseUIOperationActInfoPanel::Describe(Fields& fields) {
    BaseUIPageWithAnimation::Describe(fields);
    fields("tooltipPanel", tooltipPanel);
}

void BaseUIOperationActInfoPanel::Initialize() {
    tooltipPanel->Initialize();
}

void BaseUIOperationActInfoPanel::Dispose() {
    if (tooltipPanel)
        tooltipPanel->Dispose();
}

} // namespace pellinor
