#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "engine/render/screen.h"
#include "engine/sdk/telemetry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/app/game_state_controller.h"
#include "game/backend/enums/shop_enums.h"
#include "game/backend/models/gameplay_models.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/battle/modes/gameplay_stage_info.h"
#include "game/combat/states/gameplay_result_state.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/item_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/events/game_event_keys.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/inventory/material_finder_helper.h"
#include "game/operation/convert_to_ui_operation_helper.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/operation/states/operation_expedition_state.h"
#include "game/operation/states/operation_menu_state.h"
#include "game/operation/states/operation_selection_state.h"
#include "game/operation/sweep_manager.h"
#include "game/operation/visualizers/expedition_visualizer.h"
#include "game/operation/visualizers/operation_menu_visualizer.h"
#include "game/operation/widgets/ui_operation_menu_panel.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/social/announcement_manager.h"
#include "game/squad/squad_menu_handler.h"
#include "journeys/cover_check.h"
#include "journeys/lobby_journey.h"
#include "sandbox/sandbox.h"

namespace pellinor {
namespace {

class OperationJourney : public LobbyJourney {
protected:
    OperationMenuState& Operations() const {
        return static_cast<OperationMenuState&>(*Menus().TryGetStateByIndex(MenuStateTypeEnum::Operation));
    }
    OperationSelectionState& Hub() const {
        return static_cast<OperationSelectionState&>(*Operations().GetCurrentState());
    }
    /// From the lobby's button to the hub with its cards shown.
    void EnterHub(std::string_view playerPatch = {}) {
        EnterLobby(playerPatch);
        Press("operationButton");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Operation); }, "the operations menu");
        WaitUntil([this] { return Operations().GetCurrentState() && Hub().IsMainPanelShowed(); }, "the hub");
    }
    OperationExpeditionState& Expedition() const {
        return static_cast<OperationExpeditionState&>(*Operations().GetCurrentState());
    }
    /// From the hub's expedition card to the act info of the chapter's current act.
    void EnterExpedition(std::string_view playerPatch = {}) {
        EnterHub(playerPatch);
        OpenExpedition();
    }
    /// From the hub's expedition card.
    void OpenExpedition() {
        Press("expeditionButton/operationButton");
        WaitUntil(
            [this] {
                return Operations().GetCurrentState()->Type() == OperationMenuStateTypeEnum::Expedition->TypeIndex &&
                       Expedition().IsLoaded();
            },
            "the expedition");
        WaitFor("enterButton");
        Seconds(0.5); // the page eases in
    }
    /// The battle's host is ticked here as the game ticks its own machine.
    void Frame(double seconds = FRAME) override {
        LobbyJourney::Frame(seconds);
        if (machine)
            machine->UpdateLogic(static_cast<float>(seconds));
    }
    int ServerStamina() { return std::stoi(Server().ReadPlayer("/Stamina/Current")); }
};

constexpr const char* THREE_STARS = R"(["obj-clear", "obj-time-90", "obj-no-death"])";

// The blitz card's badge counts the player's blitz score, so the cards wait for the rank's answer behind the loading
// screen.
TEST_F(OperationJourney, TheHubFillsItsCardsOnceTheBlitzRankHasAnswered) {
    EnterLobby();
    Server().InjectFault({.path = "/api/bossraidleaderboard/get_rank_by_server",
                          .kind = sandbox::FaultKind::Delay,
                          .delay = std::chrono::seconds(3)});
    Press("operationButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Operation); }, "the operations menu");
    Seconds(2);
    EXPECT_FALSE(Operations().GetCurrentState() && Hub().IsMainPanelShowed()) << "the rank is still on its way";
    WaitUntil([this] { return Operations().GetCurrentState() && Hub().IsMainPanelShowed(); }, "the hub");
    EXPECT_EQ(Server().RequestCount("/api/bossraidleaderboard/get_rank_by_server"), 1u);
}

TEST_F(OperationJourney, TheHubShowsEveryCardWithItsDataAndLocks) {
    EnterHub();
    EXPECT_EQ(Operations().GetCurrentState()->Type(), OperationMenuStateTypeEnum::Selection->TypeIndex);
    EXPECT_EQ(TextOf("expeditionButton/chapterNameText"), "1-1 Lantern Gate") << "a new player's first act";
    EXPECT_TRUE(IsVisible("expeditionButton/unlockedObjectContainer"));
    // The gauntlet waits for level 3; every other mode opens at level 1.
    EXPECT_TRUE(IsVisible("gauntletButton/lockedObjectContainer"));
    EXPECT_EQ(TextOf("gauntletButton/unlockedLevelText"), "3");
    for (const char* open : {"tacticalDrillsButton", "animaHarvestButton", "blitzButton", "arenaButton", "towerButton"})
        EXPECT_TRUE(IsVisible(std::string(open) + "/unlockedObjectContainer")) << open;
    EXPECT_TRUE(IsVisible("tacticalDrillsButton/currencyObjectContainer"));
    EXPECT_TRUE(IsVisible("blitzButton/rewardButton"));
    EXPECT_TRUE(IsVisible("blitzButton/timerObjectContainer")) << "the running blitz season counts down";
    // The season's time left lies inside its card, under the row of the mode's glyph and the reward.
    const auto expectTimerClear = [this](const char* aspect) {
        const Rect card = RectOf("blitzButton");
        const Rect timer = RectOf("blitzButton/timerObjectContainer");
        EXPECT_LE(timer.YMax(), RectOf("blitzButton/rewardButton").y) << aspect; // counted from the bottom
        EXPECT_GE(timer.x, card.x) << aspect;
        EXPECT_LE(timer.XMax(), card.XMax()) << aspect;
    };
    expectTimerClear("16:9");
    Picture("operations-16x9");
    Service<Screen>().SetSize(1440, 1080);
    Frames(2);
    expectTimerClear("4:3");
    Picture("operations-4x3");

    Press("storyDot");
    WaitFor("mainStoryButton");
    Seconds(0.5); // the board glides there
    EXPECT_FALSE(RectOf("board").Overlaps(RectOf("expeditionButton"))) << "the assault page has gone by";
    EXPECT_TRUE(RectOf("board").Overlaps(RectOf("mainStoryButton")));
    EXPECT_TRUE(IsVisible("mainStoryButton/notificationObject")) << "the first chapter's acts wait";
    Picture("operations-stories-4x3");
}

// The board is a snap scroll: a drag settles on the next page in its direction, the dots follow, and a short drag
// goes back to the page it started from.
TEST_F(OperationJourney, DraggingTheBoardSettlesOnAPageAndTheDotsFollow) {
    EnterHub();
    Seconds(0.5);
    const Ref<UIOperationMenuPanel> board = Find<UIOperationMenuPanel>("operationMenuPanel");
    const Rect view = RectOf("board");
    DragAt(view.Center() + Vector2{view.width / 4, 0}, view.Center() - Vector2{view.width / 4, 0});
    Seconds(0.5);
    EXPECT_EQ(board->CurrentSnapPointIndex(), 1);
    EXPECT_TRUE(view.Overlaps(RectOf("mainStoryButton")));
    EXPECT_FALSE(view.Overlaps(RectOf("expeditionButton")));
    Picture("operations-dragged");

    DragAt(view.Center(), view.Center() + Vector2{40, 0});
    Seconds(0.5);
    EXPECT_EQ(board->CurrentSnapPointIndex(), 0) << "a drag back past the page's middle turns back";
    Press("expeditionButton/operationButton");
    WaitFor("Operation_ExpeditionPanel");
}

TEST_F(OperationJourney, ALockedCardToastsWhatOpensItAndTheBackButtonLeadsHome) {
    EnterHub();
    Press("gauntletButton/operationButton");
    WaitFor("ToastPopup_Panel/text=Reach team level 3");
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Operation)) << "a locked card leads nowhere";
    Press("backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
    EXPECT_FALSE(Operations().GetCurrentState()) << "the sub-states go with the menu";
    EXPECT_FALSE(MainMenu().IsRightSideMenuOpen());
}

TEST_F(OperationJourney, TheExpeditionHoldsItsRewardAtlasesAndStepSoundsOnlyWhileItIsOpen) {
    EnterHub();
    // The page shows once its step sounds are there too: the sweep count sounds from its first press.
    std::optional<bool> soundsLoadedWhenShown;
    const Ref<BaseGameEventServiceModule> module =
        Game().GetGameEventServiceManager()->TryGetEventServiceModule(GameEventKeys::Expedition::MODULE);
    ASSERT_TRUE(module);
    module->AddListener(GameEventKeys::Expedition::SHOWED_MAIN_PANEL, &listener, [&](const std::any&) {
        soundsLoadedWhenShown = Require<GameDataSoundManager>().IsSoundLoaded(Expedition().UISoundLoadId());
    });
    OpenExpedition();
    module->RemoveListener(GameEventKeys::Expedition::SHOWED_MAIN_PANEL, &listener);
    EXPECT_EQ(soundsLoadedWhenShown, true);
    const Shared<MissionModeActData> act = Expedition().CurrentActData();
    std::vector<std::string> atlases{"DefaultTextIcon"};
    for (const auto& [group, rewards] : act->Rewards)
        for (const auto& [itemId, reward] : rewards)
            if (const Shared<AssetDataModel> asset = Game().GetGameDataManager()->TryGetItemAssetData(itemId))
                atlases.push_back(asset->SpriteHolderName);
    ASSERT_GT(atlases.size(), 1u) << "the first act pays something";
    std::map<std::string, int> held;
    for (const std::string& atlas : atlases) {
        EXPECT_TRUE(UISimpleAtlasSpriteHelper::IsPreloadedDone(atlas)) << atlas;
        held[atlas] = UISimpleAtlasSpriteHelper::GetReferenceCount(atlas);
    }
    const Guid sounds = Expedition().UISoundLoadId();
    EXPECT_TRUE(Require<GameDataSoundManager>().HasUsage(sounds));

    Press("backButton");
    WaitUntil([this] { return Operations().GetCurrentState() && Hub().IsMainPanelShowed(); }, "the hub");
    for (const auto& [atlas, count] : held)
        EXPECT_EQ(UISimpleAtlasSpriteHelper::GetReferenceCount(atlas), count - 1) << atlas;
    EXPECT_FALSE(Require<GameDataSoundManager>().HasUsage(sounds));
}

TEST_F(OperationJourney, AnExpeditionActShowsItsInfoAndItsStartHandsOverToTheBattle) {
    EnterExpedition();
    EXPECT_EQ(Expedition().CurrentActData()->ID, "exped_01_n_01");
    EXPECT_EQ(TextOf("actTitleText"), "1-1 Lantern Gate");
    EXPECT_EQ(TextOf("locationText"), "Academy Grounds");
    EXPECT_EQ(TextOf("completionText"), "0/15");
    EXPECT_TRUE(IsVisible("objectiveRow3"));
    EXPECT_FALSE(IsVisible("objectiveStar1")) << "nothing has been won yet";
    EXPECT_TRUE(IsVisible("GenericActNode-rented[1]/lockObject")) << "the second act waits for the first";
    EXPECT_FALSE(IsVisible("GenericActNode-rented[0]/lockObject"));
    // The chapter's and the acts' names and the objectives follow a change of language while the page is open.
    ExpectThaiIn(
        {"locationText", "actTitleText", "objectiveText1", "objectiveText2", "GenericActNode-rented[0]/actNameText"});
    Picture("expedition-16x9");
    Service<Screen>().SetSize(1440, 1080);
    Frames(2);
    Picture("expedition-4x3");

    // A locked act says why and stays unchosen.
    Press("GenericActNode-rented[1]/button");
    WaitFor("ConfirmPopup/text=Clear the previous act to unlock this one.");
    EXPECT_EQ(Expedition().CurrentActData()->ID, "exped_01_n_01");
    Press("ConfirmPopup/confirmButton");
    WaitUntilGone("ConfirmPopup");

    const int before = ServerStamina();
    Press("enterButton");
    // The squad step comes between the act and its battle; leaving it shows the act again.
    Press("backButton");
    WaitFor("Operation_ExpeditionPanel/enterButton");
    EXPECT_EQ(Server().RequestCount("/api/mission/start"), 0u);
    const auto eventsSince = [](size_t first, std::string_view name) {
        std::vector<std::string> texts;
        const std::vector<AnalyticsEvent>& recorded = Service<Analytics>().Recorded();
        for (size_t index = first; index < recorded.size(); ++index)
            if (recorded[index].name == name) {
                const auto* text = std::get_if<std::string>(&recorded[index].parameters.front().second);
                texts.push_back(text ? *text : std::string());
            }
        return texts;
    };
    EXPECT_THAT(eventsSince(0, "Generic_screen_Visit"), testing::Contains("operations"))
        << "back from the squad screen is a visit of the operations";
    const size_t beforeDeploy = Service<Analytics>().Recorded().size();
    Press("enterButton");
    Press("SquadDisplayPanel/deployButton");
    AwaitBackend();
    WaitUntil([this] { return machine->IsCurrentState(GameStateType::GamePlaying); }, "the battle", 60);
    EXPECT_EQ(eventsSince(beforeDeploy, "Operations_gameplay_deploy").size(), 1u);
    EXPECT_EQ(eventsSince(beforeDeploy, "Operations_gameplay_deploy_character").size(),
              size_t(Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Main)->CharacterCount()))
        << "one a cadet";
    EXPECT_EQ(ServerStamina(), before) << "the server charges the act when it is cleared";
    EXPECT_EQ(Game().GetGameModeManager()->GameModeHandler()->SelectedStageInfo()->ActID, "exped_01_n_01");
    EXPECT_EQ(Game().GetGameplayProgressionManager()->CurrentGameplayMode(), GameplayModeEnum::Mission);
}

TEST_F(OperationJourney, TheChosenActsEnemiesShowOnCardsWithTheirElements) {
    EnterExpedition();
    Press("enemyInfoButton");
    WaitFor("enemyListPanel");
    Seconds(0.5);
    EXPECT_EQ(TextOf("groupName"), "1-1 Lantern Gate");
    EXPECT_EQ(TextOf("OperationCharacterInfoCard-rented[0]/characterName"), "Vesper Knight");
    EXPECT_TRUE(IsVisible("OperationCharacterInfoCard-rented[0]/weak2")) << "weak to fang and sin";
    EXPECT_FALSE(IsVisible("OperationCharacterInfoCard-rented[0]/weak3"));
    Picture("expedition-enemies");

    Press("elementPropertiesTabButton/gameButton");
    WaitFor("elementPropertiesPanel");
    EXPECT_FALSE(IsVisible("enemyListPanel"));
    Press("closeButton");
    WaitUntilGone("elementPropertiesPanel");
    EXPECT_TRUE(IsVisible("enterButton"));

    // Opened again, the popup is on the tab that it marks as chosen, whichever tab it was closed on.
    Press("enemyInfoButton");
    WaitFor("enemyListPanel");
    Seconds(0.5);
    EXPECT_FALSE(IsVisible("elementPropertiesPanel"));
    EXPECT_TRUE(IsVisible("enemyListTabButton/selectedGlow"));
    EXPECT_FALSE(IsVisible("elementPropertiesTabButton/selectedGlow"));
}

// Act 2-3 ends on a wave of two cadets fought as enemies, Lan and Vicky: the enemy list holds their cards too, with
// their portraits and the wave's weakness and resistance, ahead of the plain enemies as the cards go by kind.
TEST_F(OperationJourney, AnActsCadetsFoughtAsEnemiesShowOnItsEnemyCards) {
    EnterExpedition(R"({"GameProgressions": {"Missions": {"ActProgression": {
        "exped_01_n_01": {"CompletedObjectives": ["obj-clear"]}, "exped_01_n_02": {"CompletedObjectives": ["obj-clear"]},
        "exped_01_n_03": {"CompletedObjectives": ["obj-clear"]}, "exped_01_n_04": {"CompletedObjectives": ["obj-clear"]},
        "exped_01_n_05": {"CompletedObjectives": ["obj-clear"]}, "exped_02_n_01": {"CompletedObjectives": ["obj-clear"]},
        "exped_02_n_02": {"CompletedObjectives": ["obj-clear"]}, "exped_02_n_03": {"CompletedObjectives": ["obj-clear"]}}}}})");
    ASSERT_EQ(Expedition().CurrentActData()->ID, "exped_02_n_03");
    Press("enemyInfoButton");
    WaitFor("enemyListPanel");
    Seconds(0.5);
    EXPECT_EQ(TextOf("groupName"), "2-3 Mirror Pool");
    std::vector<std::string> names;
    for (size_t card = 0; card < FindAll("enemyInfoPopup/OperationCharacterInfoCard-rented").size(); ++card)
        names.push_back(
            TextOf(fmt::format("enemyInfoPopup/OperationCharacterInfoCard-rented[{}]/characterName", card)));
    EXPECT_THAT(names, testing::IsSupersetOf({"Lan", "Vicky"}));
    for (const UIOperationCharacterInfoCardModel& card :
         ConvertToUIOperationHelper::ConvertToUIOperationCharacterInfoCardGroupModel(GameModeEnum::Mission,
                                                                                     "exped_02_n_03", false)
             .CharacterCardModels) {
        if (card.CharacterId != "lan" && card.CharacterId != "vicky")
            continue;
        EXPECT_EQ(card.CharacterImageSpriteName, card.CharacterId) << "the cadet's portrait";
        ASSERT_EQ(card.WeaknessElementIconModels.size(), 1u);
        EXPECT_EQ(card.WeaknessElementIconModels[0].IconSpriteName, ElementTypeEnum(ElementTypeEnum::Sin)->IconName);
        ASSERT_EQ(card.ResistanceElementIconModels.size(), 1u);
        EXPECT_EQ(card.ResistanceElementIconModels[0].IconSpriteName, ElementTypeEnum(ElementTypeEnum::Fang)->IconName);
    }
    Picture("expedition-enemies-cadets");
}

TEST_F(OperationJourney, AMilestoneThatCannotBeClaimedYetShowsWhatItPaysAndWhatThePlayerOwns) {
    EnterExpedition();
    Press("milestoneReward1/button");
    WaitFor("headerText");
    EXPECT_EQ(TextOf("headerText"), "Starglass ×50");
    EXPECT_TRUE(IsVisible("text=Owned: ×4,800")) << "the starter's gems";
    Picture("expedition-milestone-tooltip");
    EXPECT_EQ(Server().RequestCount("/api/GameplayProgression/claim_all_progression_rewards"), 0u);
}

// A drop that comes by chance tells its chance as the percentage that it is, and its tooltip holds all three lines.
TEST_F(OperationJourney, AChanceDropsTooltipGivesItsChanceInPercentAndHoldsItsLines) {
    EnterExpedition();
    const size_t slots = FindAll("ActInfoRewardSlot-rented").size();
    ASSERT_GE(slots, 2u);
    Press(fmt::format("ActInfoRewardSlot-rented[{}]", slots - 1));
    WaitFor("tooltipPanel/headerText");
    Seconds(0.5);
    EXPECT_EQ(TextOf("tooltipPanel/headerText"), "Helix Stone I");
    std::string shown;
    for (const char* box : {"topCenter", "topLeft", "topRight", "bottomCenter", "bottomLeft", "bottomRight"})
        if (IsVisible(fmt::format("tooltipPanel/{}", box)))
            shown = fmt::format("tooltipPanel/{}", box);
    ASSERT_FALSE(shown.empty());
    for (const char* line : {"text=Owned: ×12", "text=Chance: 50%", "text=Use: Skill level"}) {
        ASSERT_TRUE(IsVisible(shown + "/" + line)) << line;
        ExpectInside(shown + "/" + line, shown);
    }
    Picture("expedition-chance-tooltip");
}

// Short of stamina, a start and a sweep each offer the refill, as the header's stamina button does, and send nothing.
TEST_F(OperationJourney, TooLittleStaminaOffersTheRefillAndStartsOrSweepsNothing) {
    EnterExpedition(fmt::format(
        R"({{"Stamina": {{"Current": 2}}, "GameProgressions": {{"Missions": {{"ActProgression": {{
        "exped_01_n_01": {{"CompletedObjectives": {0}}}}}}}}}}})",
        THREE_STARS));
    for (const char* button : {"enterButton", "sweepButton"}) {
        SCOPED_TRACE(button);
        Press(button);
        WaitFor("DefaultPurchasePopup");
        Seconds(0.6);
        EXPECT_EQ(TextOf("DefaultPurchasePopup/currentCurrencyText"), "2/120");
        Picture(fmt::format("expedition-no-stamina-{}", button));
        Press("DefaultPurchasePopup/closeButton");
        WaitUntilGone("DefaultPurchasePopup");
    }
    AwaitBackend();
    EXPECT_EQ(ServerStamina(), 2) << "no start or sweep was sent";
    EXPECT_EQ(Server().RequestCount("/api/gameplaysweep/sweep"), 0u);
    EXPECT_TRUE(machine->IsCurrentState(GameStateType::Lobby));
}

TEST_F(OperationJourney, AChapterRewardIsClaimedOnceItsStarsAreReached) {
    EnterExpedition(fmt::format(R"({{"GameProgressions": {{"Missions": {{"ActProgression": {{
        "exped_01_n_01": {{"CompletedObjectives": {0}}}, "exped_01_n_02": {{"CompletedObjectives": {0}}}}}}}}}}})",
                                THREE_STARS));
    EXPECT_EQ(TextOf("completionText"), "6/15");
    EXPECT_TRUE(IsVisible("claimNotification"));
    EXPECT_EQ(Expedition().CurrentActData()->ID, "exped_01_n_02") << "the last act played";
    // The first milestone is reached; the others stay dimmed until their stars are.
    EXPECT_EQ(TextOf("milestoneReward1/rewardNumber"), "x50");
    EXPECT_FALSE(IsVisible("milestoneReward1/unclaimableBG"));
    EXPECT_TRUE(IsVisible("milestoneReward2/unclaimableBG"));
    EXPECT_FALSE(IsVisible("milestoneReward1/claimParent"));
    Picture("expedition-milestones");
    const std::string hardCurrency = Server().ReadPlayer("/Wallet/HardCurrency");
    Press("milestoneReward1/button");
    AwaitBackend();
    WaitFor("GenericRewardPopup");
    Seconds(0.5);
    Picture("expedition-chapter-reward");
    EXPECT_EQ(std::stoi(Server().ReadPlayer("/Wallet/HardCurrency")), std::stoi(hardCurrency) + 50);
    EXPECT_NE(Server().ReadPlayer("/GameProgressions/Missions/ClaimedRewards").find("rw-exped_01_n-5-stars"),
              std::string::npos);
    EXPECT_FALSE(IsVisible("claimNotification")) << "the milestone is claimed";
    EXPECT_TRUE(IsVisible("milestoneReward1/claimParent"));
    // A claimed milestone asks for its tooltip instead of claiming again.
    Press("GenericRewardPopup/closeButton");
    WaitUntilGone("GenericRewardPopup");
    Press("milestoneReward1/button");
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/GameplayProgression/claim_all_progression_rewards"), 1u);
}

TEST_F(OperationJourney, TheTutorialTurnsTheBoardAndEntersTheExpeditionThroughItsModule) {
    EnterHub();
    const Ref<BaseGameEventServiceModule> module =
        Game().GetGameEventServiceManager()->TryGetEventServiceModule(GameEventKeys::Operation::MODULE);
    ASSERT_TRUE(module);
    int snapped = 0;
    module->AddListener(GameEventKeys::Operation::SCROLL_CONTENT_SNAPPED, &listener,
                        [&](const std::any&) { ++snapped; });
    module->RaiseEvent(GameEventKeys::Operation::SCROLL_CONTENT_TO_INDEX, 1);
    Seconds(0.5); // the board glides there, then says it has snapped
    EXPECT_TRUE(RectOf("board").Overlaps(RectOf("mainStoryButton")));
    EXPECT_EQ(snapped, 1);
    ExpectError("OperationSelectionState| OnModuleScrollContentToIndex: module event param is invalid");
    module->RaiseEvent(GameEventKeys::Operation::SCROLL_CONTENT_TO_INDEX, std::string("1"));
    module->RaiseEvent(GameEventKeys::Operation::TUTORIAL_EXPEDITION_MODE_BUTTON_CLICKED);
    WaitUntil(
        [this] { return Operations().GetCurrentState()->Type() == OperationMenuStateTypeEnum::Expedition->TypeIndex; },
        "the expedition");
    module->RemoveListener(GameEventKeys::Operation::SCROLL_CONTENT_SNAPPED, &listener);
}

// The lesson leads the player into a mode that its card still keeps shut to a tap.
TEST_F(OperationJourney, TheTutorialEntersAModeWhoseCardIsStillLocked) {
    Server().PublishGameData(R"({"game_condition_group": {"tactical-drill": {"id": "tactical-drill", "conditions": [
        {"gameplay_id": "tactical-drill", "gameplay_type": "mode", "unlock_condition": "IsPlayerReachLevel",
         "unlock_condition_param": ["5"]}]}}})");
    EnterHub();
    EXPECT_TRUE(IsVisible("tacticalDrillsButton/lockedObjectContainer"));
    EXPECT_EQ(TextOf("tacticalDrillsButton/unlockedLevelText"), "5");
    Press("tacticalDrillsButton/operationButton");
    WaitFor("ToastPopup_Panel/text=Reach team level 5");
    EXPECT_EQ(Operations().GetCurrentState()->Type(), OperationMenuStateTypeEnum::Selection->TypeIndex);

    Game()
        .GetGameEventServiceManager()
        ->TryGetEventServiceModule(GameEventKeys::Operation::MODULE)
        ->RaiseEvent(GameEventKeys::Operation::TUTORIAL_TACTICAL_DRILL_MODE_BUTTON_CLICKED);
    EXPECT_EQ(Operations().GetCurrentState()->Type(), OperationMenuStateTypeEnum::TacticalDrill->TypeIndex);
}

TEST_F(OperationJourney, ADifficultyTabShowsItsChapterAndALockedChapterStaysShut) {
    EnterExpedition();
    // The first hard act has no act before it, so hard mode is open from the start.
    Press("hardTab");
    Frames(2);
    EXPECT_EQ(Expedition().Difficulty(), DifficultyEnum::Hard);
    EXPECT_EQ(Expedition().CurrentChapterData()->ChapterID, "exped_01_h");
    EXPECT_EQ(Expedition().CurrentActData()->ID, "exped_01_h_01");
    EXPECT_FALSE(Find<Toggle>("normalTab")->IsOn());
    Press("nextButton");
    Frames(2);
    EXPECT_EQ(Expedition().CurrentChapterGroup()->ID, "exped_01") << "the second chapter waits for the first";
}

// The expedition opens where the device remembers the player was, as long as that place is open; a chapter that is
// still shut gives way to the latest chapter reached, in the difficulty last played there, and an act that is still
// shut to the latest act played.
TEST_F(OperationJourney, TheExpeditionOpensOnTheRememberedActUnlessItsChapterOrTheActIsStillShut) {
    EnterHub(R"({"GameProgressions": {"Missions": {"ActProgression": {"exped_01_n_01": {"CompletedObjectives": []},
        "exped_01_n_02": {"CompletedObjectives": []}, "exped_01_n_03": {"CompletedObjectives": []},
        "exped_01_n_04": {"CompletedObjectives": []}, "exped_01_h_01": {"CompletedObjectives": []}}}}})");
    const struct {
        const char* group;
        const char* difficulty;
        const char* act;
        const char* shownGroup;
        DifficultyEnum shownDifficulty;
        const char* shownAct;
    } cases[] = {
        {"exped_02", "normal", "exped_02_n_01", "exped_01", DifficultyEnum::Hard, "exped_01_h_01"},
        {"exped_01", "hard", "exped_01_h_02", "exped_01", DifficultyEnum::Hard, "exped_01_h_02"},
        {"exped_01", "normal", "exped_01_n_03", "exped_01", DifficultyEnum::Normal, "exped_01_n_03"},
        {"exped_01", "normal", "exped_01_n_05", "exped_01", DifficultyEnum::Normal, "exped_01_n_05"},
        {"exped_01", "hard", "exped_01_h_03", "exped_01", DifficultyEnum::Hard, "exped_01_h_01"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.act);
        auto remembered = MakeShared<PlayerPrefsMissionModeData>();
        remembered->SetData(test.group, test.difficulty, test.act);
        Game().GetGameplayProgressionManager()->SavePlayerPrefsModeProgression(GameplayModeEnum::Mission, remembered);
        OpenExpedition();
        EXPECT_EQ(Expedition().CurrentChapterGroup()->ID, test.shownGroup);
        EXPECT_EQ(Expedition().Difficulty(), test.shownDifficulty);
        EXPECT_EQ(Expedition().CurrentActData()->ID, test.shownAct);
        EXPECT_TRUE(IsVisible(
            fmt::format("GenericActNode-rented[{}]/highlightObject", Expedition().CurrentActData()->ActNumber - 1)))
            << "the act row marks the act shown";
        Expedition().GetExpeditionVisualizer()->EventBackButtonClicked();
        WaitUntil([this] { return Operations().GetCurrentState() && Hub().IsMainPanelShowed(); }, "the hub");
    }
}

// The first hard and nightmare acts have no act before them but wait for the last act of the difficulty below, as
// the server does; the refusal names that act.
TEST_F(OperationJourney, ALockedFirstActIsRefusedAtTheEnterButtonNamingTheActThatOpensIt) {
    EnterExpedition();
    struct Case {
        std::string_view tab, act, text;
    };
    for (const Case& c :
         {Case{"hardTab", "exped_01_h_01", "Clear Expedition 1-5 The Uninvited Guest to unlock this act."},
          Case{"nightmareTab", "exped_01_m_01",
               "Clear Expedition 1-5 The Uninvited Guest on Hard to unlock this act."}}) {
        Press(c.tab);
        Frames(2);
        ASSERT_EQ(Expedition().CurrentActData()->ID, c.act);
        EXPECT_TRUE(IsVisible("GenericActNode-rented[0]/lockObject"));
        // Every reward of the act stands in its row, the last one whole.
        EXPECT_THAT(CutTexts("rewardContainer"), testing::IsEmpty());
        ExpectInside(fmt::format("ActInfoRewardSlot-rented[{}]", FindAll("ActInfoRewardSlot-rented").size() - 1),
                     "rewardScroll");
        Picture(fmt::format("expedition-first-act-{}", c.tab));
        Press("enterButton");
        WaitFor("ConfirmPopup/confirmButton");
        Seconds(0.5);
        EXPECT_EQ(TextOf("ConfirmPopup/descriptionText"), c.text) << c.tab;
        AwaitBackend();
        Frames(2);
        EXPECT_TRUE(machine->IsCurrentState(GameStateType::Lobby)) << "no start request was sent";
        Picture(fmt::format("expedition-locked-{}", c.tab));
        Press("ConfirmPopup/confirmButton");
        WaitUntilGone("ConfirmPopup");
    }
}

TEST_F(OperationJourney, AnActClearedWithEveryStarIsSweptAsOftenAsChosenAndPaysForEachClear) {
    EnterExpedition(fmt::format(R"({{"GameProgressions": {{"Missions": {{"ActProgression": {{
        "exped_01_n_01": {{"CompletedObjectives": {0}}}, "exped_01_n_02": {{"CompletedObjectives": ["obj-clear"]}}}}}}}}}})",
                                THREE_STARS));
    // The last act played has one star: its sweep stays locked and says what opens it.
    ASSERT_EQ(Expedition().CurrentActData()->ID, "exped_01_n_02");
    EXPECT_TRUE(IsVisible("sweepLockObject"));
    EXPECT_EQ(TextOf("sweepRequirementText"), "Complete 3 objectives to unlock Sweep");
    ExpectHidesWhatLiesUnder(*this, "sweepLockObject");
    EXPECT_FALSE(Find<Button>("sweepButton")->Interactable()) << "the lock covers a sweep button that is shut";

    Press("GenericActNode-rented[0]/button");
    WaitUntilGone("sweepLockObject");
    EXPECT_EQ(TextOf("sweepCount"), "1");
    EXPECT_FALSE(Find<Button>("decreaseSweepButton")->Interactable()) << "one sweep at least";
    Press("increaseSweepButton");
    Press("increaseSweepButton");
    Press("decreaseSweepButton");
    EXPECT_EQ(TextOf("sweepCount"), "2");
    Seconds(0.5);
    Picture("expedition-sweep");

    const std::string softCurrency = Server().ReadPlayer("/Wallet/SoftCurrency");
    Press("sweepButton");
    AwaitBackend();
    WaitFor("GenericRewardPopup");
    EXPECT_EQ(std::stoi(Server().ReadPlayer("/Wallet/SoftCurrency")), std::stoi(softCurrency) + 2 * 720);
    EXPECT_EQ(Server().RequestCount("/api/mission/start"), 0u) << "no battle is fought";
    Press("GenericRewardPopup/closeButton");
    WaitUntilGone("GenericRewardPopup");
    Seconds(1);
    EXPECT_EQ(TextOf("sweepCount"), "1") << "the count starts again";
    EXPECT_TRUE(Find<Button>("sweepButton")->Interactable()) << "a new sweep may go";

    // A held button steps at the press, again after a second and then every 0.2 s, until it is let go.
    Hold("increaseSweepButton", 1.5);
    EXPECT_EQ(TextOf("sweepCount"), "5");
    Seconds(1);
    EXPECT_EQ(TextOf("sweepCount"), "5") << "letting go stops the steps";
    Hold("decreaseSweepButton", 0.1);
    EXPECT_EQ(TextOf("sweepCount"), "4");
}

// The count belongs to the act shown: another difficulty or chapter starts it again, while a sweep that the server
// refuses leaves it as chosen so that the same sweep can be sent again.
TEST_F(OperationJourney, TheSweepCountStartsAgainOnAnotherDifficultyAndStaysAfterARefusal) {
    EnterExpedition(fmt::format(R"({{"GameProgressions": {{"Missions": {{"ActProgression": {{
        "exped_01_n_01": {{"CompletedObjectives": {0}}}}}}}}}}})",
                                THREE_STARS));
    ASSERT_EQ(Expedition().CurrentActData()->ID, "exped_01_n_01");
    WaitUntilGone("sweepLockObject");
    Press("increaseSweepButton");
    EXPECT_EQ(TextOf("sweepCount"), "2");
    Press("hardTab");
    Frames(2);
    EXPECT_EQ(TextOf("sweepCount"), "1");
    Press("normalTab");
    Frames(2);
    ASSERT_EQ(Expedition().CurrentActData()->ID, "exped_01_n_01");

    Press("increaseSweepButton");
    Press("increaseSweepButton");
    Instantiate("ErrorPopupCanvas");
    Server().InjectFault({.path = "/api/gameplaysweep/sweep", .kind = sandbox::FaultKind::Refuse});
    ExpectError("sweep request has failed");
    AllowError("NetworkBackendManager");
    Press("sweepButton");
    AwaitBackend();
    WaitFor("errorPopup/okButton");
    Press("errorPopup/okButton");
    WaitUntilGone("errorPopup/okButton");
    EXPECT_EQ(TextOf("sweepCount"), "3");
    EXPECT_TRUE(Find<Button>("sweepButton")->Interactable()) << "the same sweep may go again";
    Press("sweepButton");
    AwaitBackend();
    WaitFor("GenericRewardPopup/closeButton");
    Press("GenericRewardPopup/closeButton");
    WaitUntilGone("GenericRewardPopup");
    EXPECT_EQ(TextOf("sweepCount"), "1");
    EXPECT_EQ(Server().RequestCount("/api/gameplaysweep/sweep"), 2u);
}

TEST_F(OperationJourney, AnExpeditionSweepThatRaisesTheLevelShowsTheLevelUpWithItsRewards) {
    // A player one XP short of level 12, with the first act cleared with every star.
    EnterExpedition(fmt::format(R"({{"XP": 1649, "GameProgressions": {{"Missions": {{"ActProgression": {{
        "exped_01_n_01": {{"CompletedObjectives": {0}}}}}}}}}}})",
                                THREE_STARS));
    ASSERT_EQ(Expedition().CurrentActData()->ID, "exped_01_n_01");
    WaitUntilGone("sweepLockObject");
    Press("sweepButton");
    AwaitBackend();
    WaitFor("GenericRewardPopup/closeButton");
    Seconds(1);
    EXPECT_TRUE(IsVisible("GenericRewardPopup/levelUpRewardHeader"));
    EXPECT_FALSE(IsVisible("GenericRewardPopup/genericRewardHeader"));
    EXPECT_EQ(TextOf("GenericRewardPopup/levelText"), "12");
    EXPECT_GT(std::stoi(Server().ReadPlayer("/XP")), 1649);
    Pictures("expedition-sweep-level-up");
    Press("GenericRewardPopup/closeButton");
    WaitUntilGone("GenericRewardPopup");
    Seconds(1);
    EXPECT_TRUE(Find<Button>("sweepButton")->Interactable()) << "a new sweep may go";
}

// A sweep that the server made counts, even one whose answer pays nothing: nothing opens, the count starts again and
// another sweep may go.
TEST_F(OperationJourney, AnExpeditionSweepThatPaysNothingIsStillCountedAndItsCountStartsAgain) {
    EnterExpedition(fmt::format(R"({{"GameProgressions": {{"Missions": {{"ActProgression": {{
        "exped_01_n_01": {{"CompletedObjectives": {0}}}}}}}}}}})",
                                THREE_STARS));
    ASSERT_EQ(Expedition().CurrentActData()->ID, "exped_01_n_01");
    WaitUntilGone("sweepLockObject");
    Press("increaseSweepButton");
    ASSERT_EQ(TextOf("sweepCount"), "2");
    const size_t before = Service<Analytics>().Recorded().size();
    Game().GetSweepManager()->EventSweepRespondCallback(MakeShared<SweepResponseModel>());
    Frames(2);
    std::vector<AnalyticsEvent> sweeps;
    const std::vector<AnalyticsEvent>& recorded = Service<Analytics>().Recorded();
    std::copy_if(recorded.begin() + static_cast<std::ptrdiff_t>(before), recorded.end(), std::back_inserter(sweeps),
                 [](const AnalyticsEvent& event) { return event.name == "Operations_gameplay_sweep"; });
    ASSERT_EQ(sweeps.size(), 1u);
    EXPECT_THAT(sweeps.front().parameters,
                testing::Contains(std::pair<std::string, AnalyticsValue>("sweepCount", int64_t{2})));
    EXPECT_FALSE(IsVisible("GenericRewardPopup"));
    EXPECT_EQ(TextOf("sweepCount"), "1");
    EXPECT_TRUE(Find<Button>("sweepButton")->Interactable()) << "a new sweep may go";
}

// A hard act is played three times a day: its node counts what is left, and once that is none the act neither opens
// its squad screen, from the button or the lesson's event, nor sweeps.
TEST_F(OperationJourney, AHardActPlayedToItsDailyLimitCountsNoneLeftAndNeitherEntersNorSweeps) {
    EnterExpedition(fmt::format(R"({{"GameProgressions": {{"Missions": {{"ActProgression": {{
        "exped_01_n_05": {{"CompletedObjectives": {0}}}, "exped_01_h_01": {{"CompletedObjectives": {0}}}}},
        "PlayedCounts": {{"exped_01_h_01": 3}}}}}}}})",
                                THREE_STARS));
    Press("hardTab");
    Frames(2);
    ASSERT_EQ(Expedition().CurrentActData()->ID, "exped_01_h_01");
    EXPECT_EQ(TextOf("GenericActNode-rented[0]/clearCountText"), "0/3 left today");
    EXPECT_EQ(TextOf("GenericActNode-rented[1]/clearCountText"), "3/3 left today") << "open, and not played yet";
    EXPECT_FALSE(IsVisible("GenericActNode-rented[2]/clearCountText")) << "a locked act counts nothing";
    EXPECT_FALSE(Find<Button>("enterButton")->Interactable());
    EXPECT_FALSE(Find<Button>("sweepButton")->Interactable());
    EXPECT_FALSE(Find<Button>("increaseSweepButton")->Interactable()) << "no second sweep either";
    GameEvents::Raise(GameEventKeys::Expedition::ENTER_BUTTON_CLICKED);
    Seconds(1);
    EXPECT_FALSE(IsVisible("SquadDisplayPanel/deployButton"));
    EXPECT_TRUE(IsVisible("Operation_ExpeditionPanel/enterButton"));

    Press("GenericActNode-rented[1]/button");
    Frames(2);
    EXPECT_TRUE(Find<Button>("enterButton")->Interactable()) << "the next act has its three plays";
}

// The result screen's next stage names a chapter and an act but no difficulty.
TEST_F(OperationJourney, ANavigationWithoutADifficultyOpensTheNamedChapterInItsOwnDifficulty) {
    EnterLobby();
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    StateNavigationHelper::Navigate(
        "OperationExpeditionState",
        MakeNavigationData({{StateNavigationAdditionalDataKeys::CHAPTER_ID, std::string("exped_01_h")},
                            {StateNavigationAdditionalDataKeys::ACT_ID, std::string("exped_01_h_01")}}));
    WaitUntil(
        [this] {
            return Menus().IsCurrentState(MenuStateTypeEnum::Operation) && Operations().GetCurrentState() &&
                   Operations().GetCurrentState()->Type() == OperationMenuStateTypeEnum::Expedition->TypeIndex &&
                   Expedition().IsLoaded();
        },
        "the expedition");
    EXPECT_EQ(Expedition().Difficulty(), DifficultyEnum::Hard);
    EXPECT_EQ(Expedition().CurrentChapterData()->ChapterID, "exped_01_h");
    EXPECT_TRUE(Find<Toggle>("hardTab")->IsOn());
}

// The squad screen's shortcuts are followed while the expedition shows it, once however often it opened.
TEST_F(OperationJourney, TheSquadScreensShortcutsAreFollowedOnlyWhileTheExpeditionShowsIt) {
    EnterExpedition();
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    SquadMenuHandler& squad = *Lobby().GetSquadMenuHandler();
    const auto listeners = [&squad] {
        return std::vector<size_t>{squad.EventMaterialFinderNavigateToOperation.ListenerCount(),
                                   squad.EventMaterialFinderNavigateToAlchemy.ListenerCount(),
                                   squad.EventMaterialFinderNavigateToShop.ListenerCount(),
                                   squad.EventNavigateToInventory.ListenerCount()};
    };
    EXPECT_EQ(listeners(), std::vector<size_t>(4, 0));
    Press("enterButton");
    Press("backButton");
    WaitFor("Operation_ExpeditionPanel/enterButton");
    EXPECT_EQ(listeners(), std::vector<size_t>(4, 0)) << "closing the squad screen lets go of it";
    Press("enterButton");
    WaitFor("SquadDisplayPanel/deployButton");
    EXPECT_EQ(listeners(), std::vector<size_t>(4, 1));

    // The material finder names a story act: the expedition leaves for it, keeping no way back.
    squad.EventMaterialFinderNavigateToOperation(
        ActDataMaterialFinderModel{"card_cadet_1", GameModeEnum::Story, "main-story_01", "main-story_01_01", {}});
    WaitUntil(
        [this] {
            return Operations().GetCurrentState() &&
                   Operations().GetCurrentState()->Type() == OperationMenuStateTypeEnum::MainStory->TypeIndex;
        },
        "the main story");
    EXPECT_EQ(listeners(), std::vector<size_t>(4, 0));
    EXPECT_FALSE(Game().GetSaveNavigationDataManager()->TryPopStackData("MainStoryActSelectionState"));
}

// A shop reached from the expedition leads back to it: from the stamina refill to the chapter, act and difficulty that
// were shown, from the squad screen's finder to the same act with its squad screen open again.
class ExpeditionBackJourney : public OperationJourney {
protected:
    void LeaveForTheShopAndComeBack(bool isFromSquad) {
        // The first hard act opens once the last normal one is cleared.
        EnterExpedition(fmt::format(
            R"({{"GameProgressions": {{"Missions": {{"ActProgression": {{"exped_01_n_05": {{"CompletedObjectives": {0}}}}}}}}}{1}}})",
            THREE_STARS, isFromSquad ? "" : R"(, "Stamina": {"Current": 2}, "Wallet": {"HardCurrency": 0})"));
        Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
        Press("hardTab");
        Frames(2);
        ASSERT_EQ(Expedition().CurrentActData()->ID, "exped_01_h_01");
        Press("enterButton");
        if (isFromSquad) {
            WaitFor("SquadDisplayPanel/deployButton");
            Lobby().GetSquadMenuHandler()->EventMaterialFinderNavigateToShop(
                ShopDataMaterialFinderModel{"card_cadet_1", ShopCategoryType::SoftCurrency});
        } else {
            WaitFor("DefaultPurchasePopup/confirmButton");
            Seconds(0.6);
            Press("DefaultPurchasePopup/confirmButton");
            WaitFor("CurrencyInsufficientPopup/confirmButton");
            Seconds(0.6);
            Press("CurrencyInsufficientPopup/confirmButton");
        }
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Shop); }, "the shop");
        Seconds(1.5);
        Press("backButton");
        WaitUntil(
            [this] {
                return Menus().IsCurrentState(MenuStateTypeEnum::Operation) && Operations().GetCurrentState() &&
                       Operations().GetCurrentState()->Type() == OperationMenuStateTypeEnum::Expedition->TypeIndex &&
                       Expedition().IsLoaded();
            },
            "the expedition again");
        Seconds(1);
        EXPECT_EQ(Expedition().Difficulty(), DifficultyEnum::Hard);
        EXPECT_EQ(Expedition().CurrentActData()->ID, "exped_01_h_01");
        EXPECT_EQ(IsVisible("SquadDisplayPanel/deployButton"), isFromSquad);
        if (!isFromSquad)
            EXPECT_TRUE(Find<Toggle>("hardTab")->IsOn());
    }
};

TEST_F(ExpeditionBackJourney, FromTheStaminaRefillsShopBackLeadsToTheChapterActAndDifficultyShown) {
    LeaveForTheShopAndComeBack(false);
}

TEST_F(ExpeditionBackJourney, FromTheSquadScreensFinderBackLeadsToTheActWithItsSquadScreenOpen) {
    LeaveForTheShopAndComeBack(true);
}

// While the squad menu stands over the act, the expedition's own back and main-menu buttons are not its to answer:
// the squad menu's header leads back to the act or home.
TEST_F(OperationJourney, TheExpeditionLeavesBackAndHomeToTheSquadMenuOpenOverIt) {
    EnterExpedition();
    Press("enterButton");
    WaitFor("SquadDisplayPanel/deployButton");
    ExpeditionVisualizer& header = *Expedition().GetExpeditionVisualizer();
    header.EventBackButtonClicked();
    header.EventMainMenuButtonClicked();
    Seconds(1);
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Operation));
    EXPECT_EQ(Operations().GetCurrentState()->Type(), OperationMenuStateTypeEnum::Expedition->TypeIndex);
    EXPECT_TRUE(IsVisible("SquadDisplayPanel/deployButton"));

    // The tutorial waits for the main panel each time it shows, so it hears of it again after the squad menu.
    Object listener;
    Subscriptions subscriptions;
    int shown = 0;
    GameEvents::Listen(subscriptions, GameEventKeys::Expedition::SHOWED_MAIN_PANEL, &listener,
                       [&](const std::any&) { ++shown; });
    Press("backButton");
    WaitFor("Operation_ExpeditionPanel/enterButton");
    EXPECT_EQ(shown, 1);
    header.EventBackButtonClicked();
    WaitUntil(
        [this] { return Operations().GetCurrentState()->Type() == OperationMenuStateTypeEnum::Selection->TypeIndex; },
        "the hub");
}

// The way back from a battle to its act passes through the lobby's main menu: the day's news is not opened there only
// to be taken down the same moment, which counted the day as shown with nothing read, and opens in the lobby itself.
TEST_F(OperationJourney, TheDaysNewsOpensInTheLobbyAndNotOnTheWayBackFromABattle) {
    EnterExpedition();
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    const AnnouncementManager& news = *Game().GetAnnouncementManager();
    Game().GetGameDataManager()->TryGetMissionStageData("exped_01_n_01")->TimeLimit = 3;
    Press("enterButton");
    Press("SquadDisplayPanel/deployButton");
    AwaitBackend();
    WaitUntil([this] { return machine->IsCurrentState(GameStateType::GamePlaying); }, "the battle", 60);
    // The news is read again from a device that has not shown it today, as after midnight.
    Service<Preferences>().DeleteKey("AnnouncementSaveData");
    Game().GetAnnouncementManager()->Dispose();
    Game().GetAnnouncementManager()->Init();
    ASSERT_FALSE(news.HasDisplayedToday());
    const auto result = [this]() -> GameplayResultState* {
        if (!machine->IsCurrentState(GameStateType::GamePlaying))
            return nullptr;
        auto& host = static_cast<BaseGameplayingState&>(*machine->TryGetStateByIndex(GameStateType::GamePlaying));
        GameplayStateController* battle = host.GetGameplayStateController().Get();
        return battle && battle->CurrentState() && battle->CurrentStateType() == GameplayStateType::Result->TypeIndex
                   ? static_cast<GameplayResultState*>(battle->CurrentState().Get())
                   : nullptr;
    };
    WaitUntil([&] { return result() && result()->IsResultPanelShown(); }, "the result", 120);
    Press("continueButton");
    WaitFor("Operation_ExpeditionPanel/enterButton");
    Seconds(1);
    EXPECT_FALSE(news.HasDisplayedToday()) << "the main menu passed on the way counted the news as shown";
    EXPECT_FALSE(IsVisible("AnnouncementPopup"));

    Press("mainMenuButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
    WaitFor("AnnouncementPopup/AnnouncementNode");
    EXPECT_TRUE(news.HasDisplayedToday());
    Seconds(1);
    Picture("lobby-news-after-a-battle");
}

// The header opens the list of open chapters with their stars in each difficulty; a tap beside it closes it, and a
// chapter chosen there is shown.
TEST_F(OperationJourney, TheChapterListOpensFromTheHeaderAndShowsTheChapterChosenThere) {
    EnterExpedition(fmt::format(R"({{"GameProgressions": {{"Missions": {{"ActProgression": {{
        "exped_01_n_01": {{"CompletedObjectives": {0}}}, "exped_01_n_05": {{"CompletedObjectives": ["obj-clear"]}}}}}}}}}})",
                                THREE_STARS));
    ASSERT_EQ(Expedition().CurrentChapterGroup()->ID, "exped_01");
    Press("chapterSelectButton");
    WaitFor("ChapterSelectionCanvas/ExpeditionChapterSelectionNode-rented[1]");
    Seconds(0.5);
    EXPECT_EQ(TextOf("ExpeditionChapterSelectionNode-rented[0]/chapterTitle"), "1");
    EXPECT_EQ(TextOf("ExpeditionChapterSelectionNode-rented[0]/normalProgression"), "Normal 3/15")
        << "the count stops at the first act without a record";
    EXPECT_TRUE(IsVisible("ExpeditionChapterSelectionNode-rented[0]/highlightObject")) << "the chapter shown";
    EXPECT_FALSE(IsVisible("ExpeditionChapterSelectionNode-rented[1]/highlightObject"));
    EXPECT_FALSE(IsVisible("ExpeditionChapterSelectionNode-rented[1]/comingSoonObject"))
        << "hard is not open in every chapter";
    Picture("expedition-chapter-list");
    Press("ChapterSelectionCanvas/bgButton");
    WaitUntilGone("ChapterSelectionCanvas");
    EXPECT_EQ(Expedition().CurrentChapterGroup()->ID, "exped_01");

    Press("chapterSelectButton");
    Press("ExpeditionChapterSelectionNode-rented[1]/button");
    WaitUntilGone("ChapterSelectionCanvas");
    EXPECT_EQ(Expedition().CurrentChapterGroup()->ID, "exped_02");
    EXPECT_EQ(Expedition().CurrentActData()->ID, "exped_02_n_01");
    EXPECT_EQ(TextOf("locationText"), "Whisperwood");
}

// Once hard is open in every chapter, the list ends with a node that says more chapters are coming: it names no
// chapter, is not the current one, and writes nothing to the log.
TEST_F(OperationJourney, TheChapterListEndsWithComingSoonWhenHardIsOpenEverywhere) {
    EnterExpedition(R"({"GameProgressions": {"Missions": {"ActProgression": {
        "exped_01_n_05": {"CompletedObjectives": ["obj-clear"]}, "exped_01_h_05": {"CompletedObjectives": ["obj-clear"]}}}}})");
    Press("chapterSelectButton");
    WaitFor("ChapterSelectionCanvas/ExpeditionChapterSelectionNode-rented[2]");
    EXPECT_EQ(TextOf("ExpeditionChapterSelectionNode-rented[1]/chapterTitle"), "2");
    const std::string comingSoon = "ExpeditionChapterSelectionNode-rented[2]";
    EXPECT_TRUE(IsVisible(comingSoon + "/comingSoonObject"));
    EXPECT_FALSE(IsVisible(comingSoon + "/highlightObject"));
    EXPECT_EQ(TextOf(comingSoon + "/chapterTitle"), "") << "no chapter number behind the veil";
    EXPECT_EQ(TextOf(comingSoon + "/normalProgression"), "");
    Picture("expedition-chapter-list-coming-soon");
}

/// The expedition's pages and popups and a fight with its result, from the hub and back, in `language` and at every
/// shape of screen.
class ExpeditionTour : public OperationJourney, public testing::WithParamInterface<std::string> {};

TEST_P(ExpeditionTour, TheExpeditionPagesAndPopupsFitEveryShapeFromTheHubToTheResultAndBack) {
    const std::string language = GetParam();
    // The first act cleared with every star, so that it can be swept, and the second played once.
    EnterLobby(fmt::format(R"({{"GameProgressions": {{"Missions": {{"ActProgression": {{
        "exped_01_n_01": {{"CompletedObjectives": {0}}}, "exped_01_n_02": {{"CompletedObjectives": ["obj-clear"]}}}}}}}}}})",
                           THREE_STARS));
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    SwitchLanguage(language);
    const auto look = [&](const std::string& name, std::string_view scope) {
        ExpectFitsEachShape("expedition-" + name, language, scope);
    };
    Press("operationButton");
    WaitUntil([this] { return Operations().GetCurrentState() && Hub().IsMainPanelShowed(); }, "the hub");
    Press("expeditionButton/operationButton");
    WaitUntil([this] { return Expedition().IsLoaded(); }, "the expedition");
    WaitFor("enterButton");
    Seconds(0.5);
    look("acts", "Operation_ExpeditionPanel");

    Press("enemyInfoButton");
    WaitFor("enemyListPanel");
    Seconds(0.5);
    look("enemies", "enemyInfoPopup");
    // The act's four enemies take rows of the panel, which scrolls down: none runs past its right edge.
    for (int card = 0; card < 4; ++card) {
        const std::string path = fmt::format("enemyInfoPopup/OperationCharacterInfoCard-rented[{}]", card);
        ASSERT_TRUE(IsVisible(path)) << path;
        EXPECT_LE(RectOf(path).XMax(), RectOf("enemyInfoPopup/enemyListPanel").XMax() + 1) << path;
    }
    Press("elementPropertiesTabButton/gameButton");
    WaitFor("elementPropertiesPanel");
    Seconds(0.5);
    look("elements", "enemyInfoPopup");
    Press("enemyInfoPopup/closeButton");
    WaitUntilGone("elementPropertiesPanel");

    Press("milestoneReward1/button");
    WaitFor("tooltipPanel/headerText");
    Seconds(0.5);
    // The milestone's tooltip stands above its reward and leaves the row of milestones in view.
    int shownBoxes = 0;
    for (const char* box : {"tooltipPanel/topCenter", "tooltipPanel/topLeft", "tooltipPanel/topRight"})
        if (IsVisible(box)) {
            ++shownBoxes;
            EXPECT_GE(RectOf(box).Min().y, RectOf("milestoneReward1/button").Max().y - 1) << box;
        }
    EXPECT_EQ(shownBoxes, 1);
    look("milestone", "tooltipPanel");
    Press("tooltipPanel/hideTooltipButton");
    WaitUntilGone("tooltipPanel/headerText");

    Press("chapterSelectButton");
    WaitFor("ChapterSelectionCanvas/ExpeditionChapterSelectionNode-rented[0]");
    Seconds(0.5);
    look("chapters", "ChapterSelectionCanvas");
    TapAt({8, 8});
    WaitUntilGone("ChapterSelectionCanvas/ExpeditionChapterSelectionNode-rented[0]");

    Press("hardTab");
    Seconds(0.5);
    look("hard", "Operation_ExpeditionPanel");
    Press("normalTab");
    Seconds(0.5);

    Press("GenericActNode-rented[0]/button");
    WaitUntilGone("sweepLockObject");
    Press("sweepButton");
    AwaitBackend();
    WaitFor("GenericRewardPopup/closeButton");
    Seconds(1);
    look("sweep", "GenericRewardPopup");
    Press("GenericRewardPopup/closeButton");
    WaitUntilGone("GenericRewardPopup");

    Press("enterButton");
    WaitFor("SquadDisplayPanel/deployButton");
    Press("SquadDisplayPanel/deployButton");
    WaitUntil([this] { return machine->IsCurrentState(GameStateType::GamePlaying); }, "the battle", 60);
    const auto result = [this]() -> GameplayResultState* {
        if (!machine->IsCurrentState(GameStateType::GamePlaying))
            return nullptr;
        auto& host = static_cast<BaseGameplayingState&>(*machine->TryGetStateByIndex(GameStateType::GamePlaying));
        GameplayStateController* battle = host.GetGameplayStateController().Get();
        return battle && battle->CurrentState() && battle->CurrentStateType() == GameplayStateType::Result->TypeIndex
                   ? static_cast<GameplayResultState*>(battle->CurrentState().Get())
                   : nullptr;
    };
    WaitUntil([&] { return result() && result()->IsResultPanelShown(); }, "the result", 900);
    WaitFor("continueButton");
    Seconds(1);
    look("result", "ResultPanel");
    Press("continueButton");
    WaitFor("Operation_ExpeditionPanel/enterButton");
    Seconds(0.5);
    look("acts-after", "Operation_ExpeditionPanel");
    Press("mainMenuButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
}

INSTANTIATE_TEST_SUITE_P(InEachLanguage, ExpeditionTour, testing::Values("EN", "TH"));

} // namespace
} // namespace pellinor
