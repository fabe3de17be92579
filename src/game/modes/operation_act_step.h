#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/foundation/prelude.h"

#include "engine/core/event.h"

#include <functional>
#include <initializer_list>
#include <optional>

namespace pellinor {

class ConfirmPopupVisualizer;
class GameController;
class GameplayProgressionManager;
class LoadingVisualizer;
class RewardPopupVisualizer;
class SweepManager;
struct AdditionalDataContainer;
struct SweepResponseModel;

/// The work of an operation mode's act step that does not depend on the mode: the way back into it, the round of
/// its chapters, the refusal of a locked act, the act that the mode remembers, and a sweep with its answer.
class OperationActStepCore {
public:
    static constexpr std::string_view LOCKED_ACT_MESSAGE = "expedition/area/lock-act-popup/message";

    /// What a way back into the act step names; each part may be missing.
    struct SavedNavigation {
        std::optional<GameplayModeEnum> Mode;
        std::optional<std::string> ActID;
    };
    [[nodiscard]] static SavedNavigation ReadSaveNavigationData(const AdditionalDataContainer& additionalData);
    /// A test build may open every act.
    static bool IsForceUnlocked(pellinor::GameController* gameController);
    /// The chapters go round: after the last comes the first, before the first the last.
    static int NextOrder(int current, int min, int max) { return current == max ? min : current + 1; }
    static int PreviousOrder(int current, int min, int max) { return current == min ? max : current - 1; }
    static void ShowLockedActPopup(ConfirmPopupVisualizer* popup);
    /// The mode's menu state `owner` keeps `mode` as its chapter and forgets the act chosen in the last one.
    template <class TOwner>
    static void SetChapter(TOwner* owner, GameplayModeEnum mode) {
        if (!owner)
            return;
        owner->SetCachedCurrentActID({});
        owner->SetSelectedGameplayMode(mode);
    }
    /// The act to open the mode on next time.
    static void SaveCurrentAct(GameplayProgressionManager* progression, GameplayModeEnum mode,
                               const std::string& actId);

    /// The row of `rows` whose chapter key, read by `key`, names `mode`; none when no row does.
    template <class TRows, class TKey>
    [[nodiscard]] static auto FindChapter(const TRows& rows, GameplayModeEnum mode, TKey key) {
        for (const auto& row : rows)
            if (key(*row) == mode.Value())
                return row;
        return typename TRows::value_type{};
    }
    /// The last row of `rows` whose order is `order`; none when no row has it.
    template <class TRows>
    [[nodiscard]] static auto FindByOrder(const TRows& rows, int order) {
        typename TRows::value_type found;
        for (const auto& row : rows)
            if (row->Order == order)
                found = row;
        return found;
    }
    /// The last row of `rows` whose id is `id`; none when no row has it.
    template <class TRows>
    [[nodiscard]] static auto FindById(const TRows& rows, std::string_view id) {
        typename TRows::value_type found;
        for (const auto& row : rows)
            if (row->ID == id)
                found = row;
        return found;
    }

    /// What the act page opens on, of a chapter's `Acts`.
    template <class TAct>
    struct ActChoice {
        const std::vector<Shared<TAct>>& Acts;
        /// The act asked for, if any: it is taken as it is.
        Shared<TAct> Target;
        /// Set when the page comes back to the act that the mode's menu kept: that act, even when it is gone.
        std::optional<Shared<TAct>> Cached;
        /// Set on the page's first filling: the id of the act saved for the mode, empty when none was saved.
        std::optional<std::string> SavedActID;
        std::function<Shared<TAct>(const std::string&)> FindAct;
        std::function<bool(const TAct&)> IsLocked;
        std::function<bool(const TAct&)> IsPlayed;
    };
    /// The act asked for; else the one kept; else, on the first filling, the saved act while it is open (the first
    /// act when none was saved); else the last of the leading run of played acts, or the first act.
    template <class TAct>
    [[nodiscard]] static Shared<TAct> ChooseAct(const ActChoice<TAct>& choice) {
        if (choice.Target)
            return choice.Target;
        if (choice.Cached)
            return *choice.Cached;
        Shared<TAct> chosen = choice.Acts.empty() ? nullptr : choice.Acts.front();
        if (choice.SavedActID) {
            if (choice.SavedActID->empty())
                return chosen;
            if (const Shared<TAct> saved = choice.FindAct(*choice.SavedActID); saved && !choice.IsLocked(*saved))
                return saved;
        }
        for (const Shared<TAct>& act : choice.Acts) {
            if (!choice.IsPlayed(*act))
                break;
            chosen = act;
        }
        return chosen;
    }
    /// On the page's first filling, the id of the act saved for `mode` (empty when none was); otherwise none.
    [[nodiscard]] static std::optional<std::string> SavedActID(GameplayProgressionManager* progression,
                                                               GameplayModeEnum mode, bool isInitial);

    /// The act page's controls that the act step of a mode with sweeps answers: the chapter round, the act list, the
    /// enter button and the sweep count's buttons.
    template <class TStep, class TView>
    static void SubscribeActPage(TStep* step, TView& view) {
        view.EventNextModeButtonClicked.Add(step, &TStep::OnNextModeButtonClicked);
        view.EventPreviousModeButtonClicked.Add(step, &TStep::OnPreviousModeButtonClicked);
        view.EventActSelected.Add(step, &TStep::OnActSelected);
        view.EventEnterActButtonClicked.Add(step, &TStep::OnEnterActButtonClicked);
        view.EventSweepButtonClicked.Add(step, &TStep::OnSweepButtonClicked);
        view.EventDecreaseSweepPointerDown.Add(step, &TStep::OnDecreaseSweepPointerDown);
        view.EventDecreaseSweepPointerUp.Add(step, &TStep::OnDecreaseSweepPointerUp);
        view.EventIncreaseSweepPointerDown.Add(step, &TStep::OnIncreaseSweepPointerDown);
        view.EventIncreaseSweepPointerUp.Add(step, &TStep::OnIncreaseSweepPointerUp);
    }
    template <class TView>
    static void UnsubscribeActPage(const Object* step, TView& view) {
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &view.EventNextModeButtonClicked, &view.EventPreviousModeButtonClicked, &view.EventActSelected,
                 &view.EventEnterActButtonClicked, &view.EventSweepButtonClicked, &view.EventDecreaseSweepPointerDown,
                 &view.EventDecreaseSweepPointerUp, &view.EventIncreaseSweepPointerDown,
                 &view.EventIncreaseSweepPointerUp})
            event->Remove(step);
    }

    struct Sweep {
        pellinor::GameController* GameController;
        SweepManager* Sweeps;
        LoadingVisualizer* Loading;
        RewardPopupVisualizer* RewardPopup;
    };
    /// Sends `count` sweeps of an act with the active squad; false when there is no squad to send.
    static bool SendSweep(const Sweep& sweep, const std::string& actId, GameModeEnum mode, int count);
    /// Shows the answer's rewards; false when there are none to show, so that the sweep is over.
    static bool ShowSweepRewards(const Sweep& sweep, const Shared<SweepResponseModel>& response,
                                 const std::string& actId, int count);
};

/// The sweep of an act page: the number of runs chosen and the sweep on its way. Each call that answers true has
/// changed what the page's sweep controls show.
class ActSweep {
public:
    static constexpr int MINIMUM_COUNT = 1;

    explicit ActSweep(GameModeEnum mode) : mode(mode) {}

    int Count() const { return count; }
    bool IsSweeping() const { return isSweeping; }
    void ResetCount() { count = MINIMUM_COUNT; }
    void Stop() { isSweeping = false; }
    bool Decrease();
    /// One run more, when `allows` accepts the larger count.
    bool Increase(const std::function<bool(int count)>& allows);
    /// Sends the chosen runs of `actId` when the currency suffices for them, after `beforeSend`; otherwise
    /// `onShortOfCurrency`.
    void Send(const OperationActStepCore::Sweep& services, const std::string& actId,
              const std::function<void()>& onShortOfCurrency, const std::function<void()>& beforeSend);
    /// The answer to the sweep on its way: its rewards are shown, or the sweep is over. `actId` is the page's act,
    /// if it still has one.
    bool OnResponse(const OperationActStepCore::Sweep& services, const Shared<SweepResponseModel>& response,
                    const std::string* actId);
    /// The rewards were seen: the sweep is over.
    bool OnRewardPopupClosed();

private:
    GameModeEnum mode;
    int count = MINIMUM_COUNT;
    bool isSweeping = false;
};

} // namespace pellinor
