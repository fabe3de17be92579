#pragma once

#include "game/operation/states/base_operation_menu_state.h"
#include "game/squad/squad_menu_handler_params.h"
#include "game/story/story_types.h"

namespace pellinor {

class SquadMenuHandler;
class StorytellingManager;

/// The base of the two story sub-states of the operations menu, main and side: while active it holds the storytelling
/// manager, and it keeps the squad of the act about to be fought. The chosen chapter lives in the storytelling
/// manager.
class BaseOperationStoryState : public BaseOperationMenuState {
public:
    using BaseOperationMenuState::BaseOperationMenuState;

    void Dispose() override;

    /// An empty id only sets the story type; the chosen chapter stays.
    void SetSelectedChapter(const std::string& chapterId, StoryType storyType);
    /// The storytelling manager's chosen chapter, or empty.
    std::string SelectedChapter() const;
    void SetSquadParam(const SquadMenuHandlerParams& param) { squadParams = param; }
    const std::optional<SquadMenuHandlerParams>& SquadParams() const { return squadParams; }
    void GoToOperationSelection() { GoToAssaultSelectionState(); }
    /// Switches the hub's own page off while a story page covers the screen.
    void HideOperationMenu();
    const Ref<StorytellingManager>& GetStorytellingManager() const { return storytellingManager; }
    /// Opens the lobby's squad screen on the fixed squad of a story act.
    static void ShowStorySquadMenu(SquadMenuHandler& squadMenuHandler, const SquadMenuHandlerParams& story);

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    Ref<StorytellingManager> storytellingManager;
    std::optional<SquadMenuHandlerParams> squadParams;
};

} // namespace pellinor
