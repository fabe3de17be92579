#pragma once

#include "game/story/story_types.h"
#include "game/tutorial/sequence/base_tutorial_sequence.h"

namespace pellinor {

class BaseGameEventServiceModule;
class ConversationManager;
class LoadingVisualizer;
class RecruitmentVisualizer;
class TutorialCharacterSelectionVisualizer;
struct UpdateTutorialResponseModel;

/// A new player's first own cadet: in the lobby, after the machina skill battle, the main story's last prologue act
/// plays its conversation, then the player taps the cards of the offered cadets and confirms one. The choice is the
/// tutorial's checkpoint, claiming the reward group of that cadet, and the cadet granted is unveiled as a recruitment
/// would unveil it.
class TutorialCharacterSelectionSequence : public BaseTutorialSequence {
public:
    static constexpr int LOBBY_STATE_INDEX = 13;
    static constexpr StoryType STORY_TYPE = StoryType::Main;
    static constexpr char STORY_ACT_ID[] = "main-story_00_05";

    using BaseTutorialSequence::BaseTutorialSequence;
    ~TutorialCharacterSelectionSequence() override;

    std::string TutorialId() const override { return "tut-cs-01"; }
    std::string RequiredTutorialId() const override { return "tut-cb-03"; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }
    bool CanStartSequence() const override;
    void Dispose() override;
    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                           Callback<bool> callback) override;
    void OnPreRestart() override;

protected:
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;

private:
    void InitMapper();
    bool ValidateCharacterIds() const;
    void SetupEventModules();
    void CleanupEventModules();
    void Subscribe();
    void Unsubscribe();
    void CleanUp();
    Routine DoPreStoryTransitionRoutine();
    Routine DoStoryActRoutine();
    Routine DoCharacterSelectionRoutine();
    Routine DoUpdateTutorialToBackendRoutine();
    Routine DoShowResultRoutine();
    void OnConversationStart() { isConversationStarted = true; }
    void OnConversationEnded() { isConversationEnded = true; }
    void OnMainMenuShowed() { isMainMenuShowed = true; }
    void OnCharacterCardClicked(const std::string& characterId);
    void OnConfirmButtonClicked() { isConfirmButtonClicked = true; }
    void OnDisplayCharacterEnded() { isDisplayCharacterEnded = true; }
    void RaiseMainMenuEvent(std::string_view key) const;

    Ref<BaseGameEventServiceModule> storyTellingEventModule;
    Ref<BaseGameEventServiceModule> mainMenuEventModule;
    Ref<pellinor::ConversationManager> conversationManager;
    Owned<TutorialCharacterSelectionVisualizer> tutorialCharacterSelectionVisualizer;
    Owned<RecruitmentVisualizer> recruitmentVisualizer;
    Owned<pellinor::LoadingVisualizer> loadingVisualizer;
    Map<std::string, int> characterIdToRewardIndexMapper;
    Subscriptions subscriptions;
    bool isCharacterValid = false;
    bool isMainMenuShowed = false;
    bool isConversationStarted = false;
    bool isConversationEnded = false;
    bool isStoryEnded = false;
    bool isConfirmButtonClicked = false;
    bool isDisplayCharacterEnded = false;
    bool isRecruitmentResultLoaded = false;
    bool isMainMenuInteractionDisabled = false;
    std::string previousCharacterId;
    std::string currentCharacterId;
    Shared<UpdateTutorialResponseModel> cachedResponse;
};

} // namespace pellinor
