/*
 * Loads the season rank popup, fills it from leaderboard items and takes it down again. ShowPopup
 * loads it through the base class and, if the converter yields a model, initializes, populates and
 * shows it; if not, the popup is cleaned up and a failure event is raised. The popup's close
 * button starts HideRoutine, which waits for the hide to finish, disposes of the popup and then
 * raises the close event.
 */
#include "game/modes/arena/visualizers/arena_top_rank_popup_visualizer.h"

#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/waits.h"
#include "game/modes/arena/arena_ui_model_converter.h"

namespace pellinor {
namespace {

constexpr Logger LOG("[BasePopupVisualizer] | ");

} // namespace

ArenaTopRankPopupVisualizer::ArenaTopRankPopupVisualizer() = default;
ArenaTopRankPopupVisualizer::~ArenaTopRankPopupVisualizer() = default;

void ArenaTopRankPopupVisualizer::Init() {
    BasePopupVisualizer::Init();
    modelConverter = std::make_unique<ArenaTopRankPopupModelConverter>(SharedContext::Get<GameDataManager>(),
                                                                       SharedContext::Get<UserDataManager>());
}

void ArenaTopRankPopupVisualizer::ShowPopup(int previousSeasonPlayerRank,
                                            std::vector<Shared<ArenaLeaderboardItemModel>> items) {
    // The rank and the items are captured by value, since the popup can arrive after ShowPopup has
    // returned.
    LoadPopup(Bind(this, [this, previousSeasonPlayerRank, items](const Ref<UIArenaSeasonRankPopup>& popup) {
        if (!popup || !modelConverter)
            return;
        const std::optional<UIArenaSeasonRankPopupModel> model =
            modelConverter->GetUIArenaSeasonRankPopupModel(previousSeasonPlayerRank, &items);
        if (!model) {
            LOG.Error("ShowPopup: can't show popup cause populating model is null");
            // Released at once: a popup held unseen would refuse every later one for the rest of the visit.
            CleanupPopup(popup.Get());
            RaiseEventPopupFailed();
            return;
        }
        popup->Init();
        popup->Populate(*model);
        popup->Show();
        RaiseEventPopupSuccessed();
    }));
}

void ArenaTopRankPopupVisualizer::SubscribePopupEvents(UIArenaSeasonRankPopup& popup) {
    // The flag keeps a repeated call from adding the close handler twice.
    if (isSubscribed)
        return;
    isSubscribed = true;
    popup.EventCloseButtonClicked.Add(this, &ArenaTopRankPopupVisualizer::HideArenaTopRankPopup);
}

void ArenaTopRankPopupVisualizer::UnsubscribePopupEvents(UIArenaSeasonRankPopup& popup) {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    popup.EventCloseButtonClicked.Remove(this);
}

void ArenaTopRankPopupVisualizer::HideArenaTopRankPopup() {
    // Hides share one routine slot, so a second press of the close button restarts the routine
    // instead of running two.
    if (const Ref<UIArenaSeasonRankPopup> popup = CurrentPopup())
        hideRoutine.Restart(HideRoutine(popup));
}

Routine ArenaTopRankPopupVisualizer::HideRoutine(Ref<UIArenaSeasonRankPopup> popup) {
    popup->SetHide();
    // The wait ends when the popup is destroyed, when it reports that it is hidden, or after 1.2
    // seconds, so a hide that never reports still leads to the cleanup.
    co_await WaitUntilWithTimeout([popup] { return !popup || popup->IsStateHide(); }, HIDE_TIMEOUT);
    if (popup)
        popup->Dispose();
    CleanupPopup(popup);
    RaiseEventCloseButtonClicked();
}

void ArenaTopRankPopupVisualizer::Dispose() {
    // Stopped first, so the routine cannot resume on a popup that is disposed of below; a hide cut
    // short here does not raise the close event.
    hideRoutine.Stop();
    if (const Ref<UIArenaSeasonRankPopup> popup = CurrentPopup())
        popup->Dispose();
    if (modelConverter)
        modelConverter->Dispose();
    modelConverter = nullptr;
    BasePopupVisualizer::Dispose();
}

} // namespace pellinor
