#pragma once

#include "game/backend/enums/character_enums.h"
#include "game/tutorial/sequence/base_tutorial_main_menu_sequence.h"

namespace pellinor {

class TutorialLevelUpVisualizer;

/// The first visit to the skill tab of a character whose flash skill can still grow: a tap on the flash skill's copy
/// shows its details, framed; a tap on the upgrade copy opens the real upgrade, whose materials and confirm are framed
/// in turn. Nothing is upgraded.
class TutorialSkillUpgradeSequence : public BaseTutorialMainMenuSequence {
public:
    static constexpr float SKILL_DETAIL_DELAY = 0.5f;

    explicit TutorialSkillUpgradeSequence(pellinor::GameController& gameController);
    ~TutorialSkillUpgradeSequence() override;

    std::string TutorialId() const override { return "tut-skill-01"; }
    std::string RequiredTutorialId() const override { return ""; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }
    /// The skill tab of an owned character whose flash skill is not at its highest level.
    bool CanStartSequence() const override;
    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                           Callback<bool> callback) override;
    void StartTutorialSequence(Callback<> onTutorialCompleted) override;

protected:
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;
    void Cleanup() override;
    void SetupEventModules() override;
    void CleanupEventModules() override;

private:
    /// True too when the character or its flash skill cannot be found, so that nothing starts.
    bool IsSelectedCharacterSkillMaxLevel() const;
    Routine DoTutorailCadetSkillRoutine();
    void ShowHighlight(RectTransform* area, Vector2 canvasScale);
    void ShowDialog(int index);
    void SubscribeVisualizer();
    void UnsubscribeVisualizer();

    const CharacterSkillTypeEnum SKILL_TYPE;
    Owned<TutorialLevelUpVisualizer> mainVisualizer;
    Ref<BaseGameEventServiceModule> cadetEventModule;
    Subscriptions visualizerSubscriptions;
    mutable std::string selectedCharacterId;
    bool isSkillButtonClicked = false;
    bool isSkillUpgradeButtonClicked = false;
};

} // namespace pellinor
