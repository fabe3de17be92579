/*
 * Loads the arena's attack page and links its panel to the rest of the arena: button clicks are
 * re-raised as events, and data reaches the panel through a model converter. Init must come first,
 * since it fetches the page loader and builds the converter; LoadUIComponents then loads the page
 * and runs its action once the panel is ready. The populate, show and hide calls do nothing while
 * the panel is null. Dispose undoes both steps.
 */
#include "game/modes/arena/visualizers/arena_attack_visualizer.h"

#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/modes/arena/arena_ui_model_converter.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/pages/ui_page_loader.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "pellinor::ArenaAttackVisualizer");
constexpr std::string_view SEASON_ENDS_KEY = LocalizationKeys::MainMenu::Operation::Arena::SEASON_ENDS_IN;
constexpr std::string_view NEXT_SEASON_KEY = LocalizationKeys::MainMenu::Operation::Arena::NEXT_SEASON_IN;

} // namespace

// Constructor and destructor are defined here because the header only forward declares the
// converter, and a unique_ptr needs the complete type to delete it.
ArenaAttackVisualizer::ArenaAttackVisualizer() = default;
ArenaAttackVisualizer::~ArenaAttackVisualizer() = default;

void ArenaAttackVisualizer::Init() {
    pageLoader = SharedContext::Get<UIPageLoader>();
    arenaModelConverter = std::make_unique<ArenaUIModelConverter>();
}

void ArenaAttackVisualizer::LoadUIComponents(Callback<> action) {
    loadRoutine.Restart(LoadRoutine(std::move(action)));
}

Routine ArenaAttackVisualizer::LoadRoutine(Callback<> action) {
    // The id is set as soon as a load is requested, so a later call neither loads a second page
    // nor adds the button handlers twice.
    if (!panelLoadedId.IsEmpty()) {
        if (panel && action)
            action();
        co_return;
    }
    if (!pageLoader)
        co_return;
    panelLoadedId = pageLoader->LoadUIPage(UIPageEnum::ArenaAttackPanel, Bind(this, [this](Ref<BaseUIPage> page) {
                                               panel = dynamic_cast<UIArenaAttackPanel*>(page.Get());
                                           }));
    co_await WaitUntil([this] { return !pageLoader || pageLoader->IsLoadDone(panelLoadedId); });
    // If the load callback has not set the panel, the page is looked up by its enum value. A page
    // of another class casts to null and ends in the error branch, where the action is not run.
    if (!panel && pageLoader)
        panel = dynamic_cast<UIArenaAttackPanel*>(pageLoader->TryGetUIPage(UIPageEnum::ArenaAttackPanel).Get());
    if (!panel) {
        LOG.Error("LoadUIComponents: UIArenaAttackPanel is null after the page has loaded.");
        co_return;
    }
    panel->Init();
    panel->EventRefreshButtonClicked.Add(this, &ArenaAttackVisualizer::OnRefreshClicked);
    panel->EventSelectOppenentButtonClicked.Add(this, &ArenaAttackVisualizer::OnSelectClicked);
    if (action)
        action();
}

void ArenaAttackVisualizer::PopulateMainPanel(const std::optional<std::vector<std::string>>& modifierIds,
                                              int currentRank, int currentScore,
                                              const std::vector<SelectedOpponentModel>& opponentInfos) {
    // Data passed in before the panel exists is dropped, not kept for later, so populate from the
    // load action or after it.
    if (!panel || !arenaModelConverter)
        return;
    panel->PopulateMainPanel(
        arenaModelConverter->ConvertToUIArenaAttackPanelModel(modifierIds, currentRank, currentScore, opponentInfos));
}

void ArenaAttackVisualizer::PopulateSeasonTimer(bool isDuringSeason, std::optional<DateTime> targetDate) {
    if (!panel || !arenaModelConverter)
        return;
    panel->PopulateSeasonTimer(arenaModelConverter->ConvertToUIArenaSeasonTimerModel(
        targetDate, std::string(isDuringSeason ? SEASON_ENDS_KEY : NEXT_SEASON_KEY), true));
}

void ArenaAttackVisualizer::PopulateRefreshButton(bool isOnCooldown, const std::string& cooldownString) {
    if (panel)
        panel->PopulateRefreshButton(isOnCooldown, cooldownString);
}

void ArenaAttackVisualizer::Depopulate() {
    if (panel)
        panel->Depopulate();
}

void ArenaAttackVisualizer::ShowPanel() {
    if (panel)
        panel->Show();
}

void ArenaAttackVisualizer::HidePanel() {
    if (panel)
        panel->Hide();
}

void ArenaAttackVisualizer::HideOpponentInfos() {
    if (panel)
        panel->HideOpponentInfos();
}

void ArenaAttackVisualizer::Dispose() {
    if (panel) {
        panel->EventRefreshButtonClicked.Remove(this);
        panel->EventSelectOppenentButtonClicked.Remove(this);
        panel->Dispose();
    }
    panel = nullptr;
    loadRoutine.Stop();
    // The unload goes through the loader, so pageLoader is cleared only afterwards. The emptied id
    // lets LoadRoutine request the page again after another Init.
    if (!panelLoadedId.IsEmpty() && pageLoader)
        pageLoader->UnloadUIPage(panelLoadedId);
    panelLoadedId = {};
    pageLoader = nullptr;
    if (arenaModelConverter)
        arenaModelConverter->Dispose();
    arenaModelConverter = nullptr;
}

} // namespace pellinor
