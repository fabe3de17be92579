#pragma once

#include "engine/ui/text.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class GameButton;

/// What the arena's mode button shows: the tickets left while it is open, the level that opens it while locked.
struct UIOperationArenaButtonModel {
    bool IsLocked = false;
    std::string TicketAmountText;
    std::string LockedLevelText;
    std::string UnlockCondition;
};

/// The arena's button among the operation modes. A press tells whether the arena is locked, and what unlocks it.
class UIOperationArenaButton : public Component {
public:
    Event<bool, std::string> EventButtonPressed;

    void Describe(Fields& fields) override;
    virtual void Initialize();
    virtual void Dispose();
    void Set(const UIOperationArenaButtonModel& model);

private:
    void OnButtonClicked() { EventButtonPressed(isLocked, unlockedCondition); }

    Ref<GameButton> button;
    Ref<SceneObject> unlockModeObject;
    Ref<Text> ticketAmountText;
    Ref<SceneObject> lockedModeObject;
    Ref<Text> lockedLevelText;
    bool isLocked = false;
    std::string unlockedCondition;
};

} // namespace pellinor
