#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/foundation/prelude.h"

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

} // namespace pellinor
