#pragma once

#include "game/backend/enums/currency_id.h"
#include "game/recruitment/widgets/ui_recruitment_modal.h"
#include "game/ui/pages/page_handle.h"

namespace pellinor {

/// Loads the recruitment modal and asks its questions: whether to spend the price of a roll, and that the player
/// cannot pay one.
class RecruitmentModalVisualizer : public Object {
public:
    Event<> EventConfirmButtonClicked;
    Event<> EventCancelButtonClicked;

    /// Loads the page ahead, so that the first question shows at once.
    void Load();
    void Dispose();
    /// "Spend this to recruit so many?", with confirm and cancel.
    void ShowConfirmModal(CurrencyId currency, int price, int amount);
    void HideModal();
    bool IsShowing() const;

    static UIRecruitmentCurrencyModalModel CreateConfirmModel(CurrencyId currency, int price, int amount);
    static UIRecruitmentCurrencyModalModel CreateInsufficientModel(CurrencyId currency, int requiredAmount,
                                                                   int currentAmount);

private:
    void OnLoaded();
    void Display(UIRecruitmentCurrencyModalModel model);

    PageHandle<UIRecruitmentCurrencyModal> page;
    std::optional<UIRecruitmentCurrencyModalModel> waitingModel;
    bool isInitialised = false;
};

} // namespace pellinor
