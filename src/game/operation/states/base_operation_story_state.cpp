/*
 * Shares, between the main and side story menus, what they need on top of the operations menu
 * base. The storytelling manager is fetched on entry and dropped on exit or disposal together with
 * the stored squad parameters. The chosen chapter is written to and read from that manager, so it
 * does not depend on this object being active. A static helper turns a story act's squad
 * parameters into the form in which the squad screen is opened.
 */
#include "game/operation/states/base_operation_story_state.h"

#include "game/foundation/shared_context.h"
#include "game/operation/visualizers/operation_menu_visualizer.h"
#include "game/squad/squad_menu_handler.h"
#include "game/story/storytelling_manager.h"

namespace pellinor {

void BaseOperationStoryState::OnEnterState() {
    BaseOperationMenuState::OnEnterState();
    storytellingManager = SharedContext::Get<StorytellingManager>();
}

void BaseOperationStoryState::OnExitState() {
    storytellingManager = nullptr;
    squadParams.reset();
    BaseOperationMenuState::OnExitState();
}

void BaseOperationStoryState::Dispose() {
    storytellingManager = nullptr;
    squadParams.reset();
    BaseOperationMenuState::Dispose();
}

void BaseOperationStoryState::SetSelectedChapter(const std::string& chapterId, StoryType storyType) {
    // Before entry and after exit the member is null, so the manager is looked up for this one
    // call; a chapter can thus be chosen while the state is inactive.
    const Ref<StorytellingManager> story =
        storytellingManager ? storytellingManager : SharedContext::Get<StorytellingManager>();
    if (story)
        story->SelectStoryChapter(chapterId, storyType);
}

std::string BaseOperationStoryState::SelectedChapter() const {
    const Ref<StorytellingManager> story =
        storytellingManager ? storytellingManager : SharedContext::Get<StorytellingManager>();
    return story && story->ChapterData() ? story->ChapterData()->ChapterID : std::string();
}

void BaseOperationStoryState::HideOperationMenu() {
    if (operationMenuVisualizer)
        operationMenuVisualizer->DisableUI();
}

void BaseOperationStoryState::ShowStorySquadMenu(SquadMenuHandler& squadMenuHandler,
                                                 const SquadMenuHandlerParams& story) {
    // Names that do not parse are skipped, and the optional stays unset until one does: an empty
    // list or one of unknown names only is passed on as nullopt, not as an empty vector.
    std::optional<std::vector<ElementTypeEnum>> elements;
    for (const std::string& element : story.RecommendedElements)
        if (const ElementTypeEnum parsed = ElementTypeEnum::FromString(element)) {
            if (!elements)
                elements.emplace();
            elements->push_back(parsed);
        }
    squadMenuHandler.Show(SquadMenuHandler::SquadMenuHandlerParams(
        story.SquadType, story.GameMode, story.RecommendedLevel, elements, story.StageNameLocalizationKey,
        story.StageNameLocalizationParams.empty() ? std::nullopt : std::optional(story.StageNameLocalizationParams),
        story.CustomSquad,
        story.CustomCharacterModels.empty() ? std::nullopt : std::optional(story.CustomCharacterModels),
        story.SquadIndex, story.IsShowDeployButton));
}

} // namespace pellinor
