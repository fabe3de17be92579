#pragma once

#include "game/tutorial/sequence/base_tutorial_main_menu_sequence.h"

namespace pellinor {

class TutorialLevelUpVisualizer;

/// The first visit to the bond tab: a round highlight over the first partner of the list, whose tap opens the pair's
/// bond on the real tab, then the bond type, the next level's bonuses and the bond gauge shown one by one.
class TutorialBondSequence : public BaseTutorialMainMenuSequence {
public:
    static constexpr float STEP_DELAY = 0.5f;
    /// The partner that the tutorial selects, whoever the player would like.
    static constexpr int PARTNER_LIST_INDEX = 0;

    explicit TutorialBondSequence(pellinor::GameController& gameController);
    ~TutorialBondSequence() override;

    std::string TutorialId() const override { return "tut-bond-01"; }
    std::string RequiredTutorialId() const override { return ""; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }
    /// The bond tab of an owned character.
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
    Routine DoTutorialEnterCadetBond();
    Routine DoTutorialEnterCadetBondPartnerInfo();
    void Subscribe();
    void Unsubscribe();
    void OnBondCharacterSelected(const std::any& value);

    /// In canvas units.
    const Vector2 HIGHLIGHT_SIZE;
    Owned<TutorialLevelUpVisualizer> mainVisualizer;
    Ref<BaseGameEventServiceModule> cadetEventModule;
    Subscriptions visualizerSubscriptions;
    std::string selectedCharacterId;
    std::string partnerCharacterId;
    bool isHighlightButtonClicked = false;
    bool isBondCharacterSelectionNodeClicked = false;
};

} // namespace pellinor
