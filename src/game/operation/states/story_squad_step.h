#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/foundation/state/state_types.h"

namespace pellinor {

class GameplayProgressionManager;
class SquadMenuHandler;

/// The squad step of a story, main or side: the fixed squad of an act with a battle, shown on the lobby's squad
/// screen with the parameters stored on the parent; confirming it starts the battle, leaving it cancels the act.
/// `TBase` is the story's base sub-state, which lends its page as `StoryVisualizer()`.
template <class TBase>
class StorySquadStep : public TBase {
public:
    using TBase::TBase;

    int Type() const override { return StoryStateTypeEnum::Squad->TypeIndex; }
    std::string AnalyticScreenName() const override { return "squad"; }
    void Initialize() override;
    void Dispose() override;
    void SetSelectedGameplayMode(GameplayModeEnum gameplayMode);

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnStoryDeploySquadButtonClicked();
    void OnStoryHideSquadMenu(bool isGoToMainMenu);

    Ref<SquadMenuHandler> squadMenuHandler;
    Ref<GameplayProgressionManager> gameplayProgressionManager;
    bool isSquadSubscribed = false;
};

} // namespace pellinor
