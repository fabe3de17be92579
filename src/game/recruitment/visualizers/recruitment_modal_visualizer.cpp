/*
 * Builds the texts of the recruitment currency popup and shows them, loading the popup page on
 * demand. A question asked before the page is ready waits in waitingModel, and OnLoaded displays
 * it once the modal is initialised. Clicks on the modal's two buttons are relayed as this class's
 * own events.
 */
#include "game/recruitment/visualizers/recruitment_modal_visualizer.h"

#include "engine/core/format.h"

#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"

namespace pellinor {
namespace {

// Gives -1 when there is no currency, so the parameter list keeps its length.
std::string IconIndex(CurrencyId currency) {
    return std::to_string(currency ? currency->SpriteIconIndex : -1);
}

std::string CurrencyName(CurrencyId currency) {
    return currency ? LocalizationHelper::GetLocalizedString(currency->LocalizationNameKey) : std::string();
}

} // namespace

void RecruitmentModalVisualizer::Load() {
    if (!page.IsHeld())
        page.Load(UIPageEnum::RecruitmentConfirmPopup, Bind(this, &RecruitmentModalVisualizer::OnLoaded));
}

void RecruitmentModalVisualizer::OnLoaded() {
    const Ref<UIRecruitmentCurrencyModal> modal = page.Get();
    if (!modal)
        return;
    // The flag keeps a repeated load callback from initialising the modal and attaching the relays
    // a second time.
    if (!std::exchange(isInitialised, true)) {
        modal->Init();
        modal->EventConfirmButtonClick.Relay(this, EventConfirmButtonClicked);
        modal->EventCancelButtonClick.Relay(this, EventCancelButtonClicked);
    }
    // Has to follow the initialisation, because Display would put the model straight back into
    // waitingModel while isInitialised is false. The exchange empties the slot before Display
    // runs.
    if (waitingModel)
        Display(*std::exchange(waitingModel, std::nullopt));
}

// The modal is reached through the page, so it is disposed before the page is released. Resetting
// the flag lets a later Load initialise a fresh modal.
void RecruitmentModalVisualizer::Dispose() {
    if (const Ref<UIRecruitmentCurrencyModal> modal = page.Get(); modal && isInitialised)
        modal->Dispose();
    isInitialised = false;
    waitingModel.reset();
    page.Release();
}

// Each description takes its own parameter list: a price of 0 for 1 roll passes just "1", while
// 300 for 10 rolls passes the icon index, "300" and "10".
UIRecruitmentCurrencyModalModel RecruitmentModalVisualizer::CreateConfirmModel(CurrencyId currency, int price,
                                                                               int amount) {
    // A free roll (the first, tutorial one) names no spending.
    const bool isFree = price <= 0;
    return {UIRecruitmentModalModel(
                nullptr, LocalizationKeys::Recruitment::Popup::Confirm::TITLE, {},
                isFree ? "recruitment/confirm/pop-up/description-free"
                       : LocalizationKeys::Recruitment::Popup::Confirm::DESCRIPTION,
                isFree ? std::vector<std::string>{std::to_string(amount)}
                       : std::vector<std::string>{IconIndex(currency), ToText(price, "N0"), std::to_string(amount)},
                LocalizationKeys::Recruitment::Popup::Confirm::CONFIRM_BUTTON, {},
                LocalizationKeys::Recruitment::Popup::Confirm::CANCEL_BUTTON, {}),
            "",
            {}};
}

// The required amount goes into the main text and the amount held into a separate balance text,
// each with the currency's icon index.
UIRecruitmentCurrencyModalModel
RecruitmentModalVisualizer::CreateInsufficientModel(CurrencyId currency, int requiredAmount, int currentAmount) {
    return {UIRecruitmentModalModel(nullptr, LocalizationKeys::System::CurrencyInsufficientPopup::TITLE,
                                    {CurrencyName(currency)},
                                    LocalizationKeys::System::CurrencyInsufficientPopup::INSUFFICIENT_AND_CONSUME_TEXT,
                                    {CurrencyName(currency), IconIndex(currency), ToText(requiredAmount, "N0")}, "", {},
                                    LocalizationKeys::Recruitment::Button::OK_BUTTON, {}),
            LocalizationKeys::System::CurrencyInsufficientPopup::CURRENT_BALANCE_TEXT,
            {IconIndex(currency), ToText(currentAmount, "N0")}};
}

void RecruitmentModalVisualizer::ShowConfirmModal(CurrencyId currency, int price, int amount) {
    Display(CreateConfirmModel(currency, price, amount));
}

// Only one question can wait: a second call before the page is ready replaces the first. Calling
// Load again is harmless, since it does nothing while the page is held.
void RecruitmentModalVisualizer::Display(UIRecruitmentCurrencyModalModel model) {
    const Ref<UIRecruitmentCurrencyModal> modal = page.Get();
    if (!modal || !isInitialised) {
        waitingModel = std::move(model);
        Load();
        return;
    }
    modal->GetTransform()->SetAsLastSibling();
    modal->Display(&model);
}

void RecruitmentModalVisualizer::HideModal() {
    if (const Ref<UIRecruitmentCurrencyModal> modal = page.Get())
        modal->Hide();
}

// Stays false while a question is still waiting for the page.
bool RecruitmentModalVisualizer::IsShowing() const {
    const Ref<UIRecruitmentCurrencyModal> modal = page.Get();
    return modal && modal->IsActiveInHierarchy();
}

} // namespace pellinor
