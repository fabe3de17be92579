#pragma once

#include "game/tutorial/sequence/base_tutorial_main_menu_sequence.h"

namespace pellinor {

class LootBoxController;
class TutorialRecruitmentVisualizer;
struct LootBoxCampaignData;

/// The first reroll recruitment: from the main menu into the recruitment menu on the reroll campaign, a ten-roll
/// through a copy of its button, the reroll and continue buttons of the held result explained on copies, and then the
/// player's own rolls again on the real screen until one result is kept and claimed.
class TutorialRerollSequence : public BaseTutorialMainMenuSequence {
public:
    static constexpr std::string_view CAMPAIGN_ID = "lbc-reroll-0001";
    /// The price entry of the reroll campaign that the ten-roll copy rolls.
    static constexpr int ROLL_BUTTON_POSITION = 1;

    explicit TutorialRerollSequence(pellinor::GameController& gameController);
    ~TutorialRerollSequence() override;

    std::string TutorialId() const override { return "tut-reroll-01"; }
    std::string RequiredTutorialId() const override { return {}; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }
    /// In the main menu, once the reroll campaign is open to the player.
    bool CanStartSequence() const override;
    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                           Callback<bool> callback) override;
    void StartTutorialSequence(Callback<> onTutorialCompleted) override;
    void OnPreRestart() override;

protected:
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;
    void Cleanup() override;
    void SetupEventModules() override;

private:
    /// Finds the reroll campaign once and keeps it; true while the player may roll it.
    bool IsCampaignAvailable() const;
    Routine DoTutorialRecruitmentShortcut();
    Routine DoTutorialRecruitmentReRoll();
    void Subscribe();
    void Unsubscribe();
    /// The loot-box controller, taken again when the game made it after this sequence.
    LootBoxController* RecruitmentManager() const;
    void SetTutorialMode(bool isTutorial) const;
    void OnRecruitAgain(const std::any&);
    void OnRerollRecruitConfirm(const std::any& value);

    mutable Ref<LootBoxController> recruitmentManager;
    mutable Shared<LootBoxCampaignData> tutorialCampaignData;
    Owned<TutorialRecruitmentVisualizer> recruitmentVisualizer;
    Ref<BaseGameEventServiceModule> recruitmentEventModule;
    Subscriptions visualizerSubscriptions;
    std::optional<std::string> legendCharacterId;
    bool isRecruitmentButtonClicked = false;
    bool isRecruitmentTenRollButtonClicked = false;
    bool isRecruitmentConfirmButtonClicked = false;
    bool isShowedRecruitmentMainPanel = false;
    bool isStartRecruitmentPreview = false;
    bool isRecruitResultEnded = false;
    bool isClaimedPendingLootBox = false;
};

} // namespace pellinor
