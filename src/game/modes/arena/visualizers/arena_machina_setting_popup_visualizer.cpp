/*
 * Shows the machina settings in a popup page that is loaded for each showing and unloaded after
 * it. ShowPopup loads the page, hands its machina panel to the base class, fills it and then opens
 * it. HidePopup waits for the popup to finish hiding and then calls ResetUIComponent, which
 * releases the page. The isTakingPanel flag separates that reset from the one caused by taking a
 * new panel.
 */
#include "game/modes/arena/visualizers/arena_machina_setting_popup_visualizer.h"

#include "game/combat/skills/handlers/machina_skill_status_model.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/waits.h"
#include "game/ui/pages/ui_page_loader.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "pellinor::ArenaMachinaSettingPopupVisualizer");

} // namespace

void ArenaMachinaSettingPopupVisualizer::Init() {
    GameplayPauseMachinaVisualizer::Init();
    pageLoader = SharedContext::Get<UIPageLoader>();
}

void ArenaMachinaSettingPopupVisualizer::ShowPopup(std::vector<MachinaSkillStatusModel> machinaSkillStatusModels,
                                                   int selectedIndex, bool isAutoUsed) {
    showRoutine.Restart(ShowPopupRoutine(std::move(machinaSkillStatusModels), selectedIndex, isAutoUsed));
}

// The models are taken by value so that the coroutine owns them: they are read after the wait,
// when the caller's vector may be gone.
Routine ArenaMachinaSettingPopupVisualizer::ShowPopupRoutine(std::vector<MachinaSkillStatusModel> models,
                                                             int selectedIndex, bool isAutoUsed) {
    if (!pageLoader)
        co_return;
    popupLoadedId =
        pageLoader->LoadUIPage(UIPageEnum::ArenaMachinaSettingPopup, Bind(this, [this](Ref<BaseUIPage> page) {
                                   currentPopup = dynamic_cast<UIArenaMachinaSettingPopup*>(page.Get());
                               }));
    // The wait keeps its own copy of the id, because CleanupPopup can clear the member in the
    // meantime.
    const Guid id = popupLoadedId;
    co_await WaitUntil([this, id] { return !pageLoader || pageLoader->IsLoadDone(id); });
    if (!currentPopup && pageLoader)
        currentPopup = dynamic_cast<UIArenaMachinaSettingPopup*>(
            pageLoader->TryGetUIPage(UIPageEnum::ArenaMachinaSettingPopup).Get());
    if (!currentPopup) {
        LOG.Error("ShowPopupRoutine: Popup can not be null.");
        co_return;
    }
    // Taking the panel resets the one held before, which must leave this popup in place.
    isTakingPanel = true;
    SetUIComponent(currentPopup->MachinaPanel().Get());
    isTakingPanel = false;
    currentPopup->EventCloseButtonClicked.Add(this, &ArenaMachinaSettingPopupVisualizer::OnCloseButtonClicked);
    PopulateMachinaSkillNodes(models, isAutoUsed);
    // An index outside the list skips only the description: with three models, 0 to 2 fill it,
    // while -1 or 3 leave it alone and the nodes are still populated.
    if (selectedIndex >= 0 && selectedIndex < static_cast<int>(models.size()))
        PopulateMachinaSkillDescription(selectedIndex, models[selectedIndex]);
    SetAutoUseButton(isAutoUsed);
    currentPopup->ShowPopup();
}

// The squad screen hears of the close at once; the panel goes once the popup has finished hiding.
void ArenaMachinaSettingPopupVisualizer::OnCloseButtonClicked() {
    HidePopup();
    EventCloseButtonClicked();
}

void ArenaMachinaSettingPopupVisualizer::HidePopup() {
    hideRoutine.Restart(HidePopupRoutine());
}

Routine ArenaMachinaSettingPopupVisualizer::HidePopupRoutine() {
    const Ref<UIArenaMachinaSettingPopup> popup = currentPopup;
    if (!popup)
        co_return;
    popup->HidePopup();
    // The timeout makes sure the reset below is reached even if the popup does not report its
    // hidden state within HIDE_TIMEOUT.
    co_await WaitUntilWithTimeout([popup] { return !popup || popup->IsStateHide(); }, HIDE_TIMEOUT);
    ResetUIComponent();
}

void ArenaMachinaSettingPopupVisualizer::ResetUIComponent() {
    GameplayPauseMachinaVisualizer::ResetUIComponent();
    if (!isTakingPanel)
        CleanupPopup();
}

// The popup and the load id are checked separately, so a page whose cast gave no popup is still
// unloaded. With both cleared, a repeated call does nothing.
void ArenaMachinaSettingPopupVisualizer::CleanupPopup() {
    if (currentPopup)
        currentPopup->EventCloseButtonClicked.Remove(this);
    // The page goes with its load; it is released here also when the popup is still open at disposal.
    if (!popupLoadedId.IsEmpty() && pageLoader)
        pageLoader->UnloadUIPage(popupLoadedId);
    popupLoadedId = {};
    currentPopup = nullptr;
}

void ArenaMachinaSettingPopupVisualizer::Dispose() {
    showRoutine.Stop();
    hideRoutine.Stop();
    // The base is disposed while pageLoader is still set, because CleanupPopup skips the unload
    // once the loader is null.
    GameplayPauseMachinaVisualizer::Dispose();
    pageLoader = nullptr;
}

} // namespace pellinor
