/*
 * Checks the models that the result visualizer builds for the result page, without loading the
 * page itself. Each test first puts its inputs in place (a mock-up experience, the player's own
 * character records, the selected mode or a fought battle), then calls a setter and reads the
 * model back. The inputs partly travel through shared game data rather than arguments, so they
 * must be set before the setter runs. The snapshot test goes past the visualizer and asks the mode
 * handler; the same kind of snapshot is what the won-act test measures its gains against.
 */
#include "battle_run.h"

#include "game/backend/models/battle_report_models.h"
#include "game/backend/models/blitz_models.h"
#include "game/combat/battle/mission_report_controller.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/results/result_visualizer.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_character_model.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/shared_context.h"
#include "game/modes/blitz/blitz_mode_handler.h"

namespace pellinor {
namespace {

class ResultModels : public BattleRun {
protected:
    void SetUp() override {
        SignIn();
        results = MakeOwned<ResultVisualizer>();
        results->Init(nullptr);
    }
    void TearDown() override {
        results->Dispose();
        LeaveBattle();
    }
    void SetPlayerXP(int xp) {
        // The mock-up value takes the place of the player's stored experience, so a test can
        // choose the current side of a summary exactly.
        UserDataManager& users = *Game().GetUserDataManager();
        users.SetIsForceUsingMockupPlayerXPEnable(true);
        users.SetUsingMockupPlayerXP(xp);
    }
    /// The player's own records, raised to the experience given, past every limit break.
    Rows<PlayerCharacterModel> OwnedCharactersAt(std::initializer_list<int> xps) {
        Rows<PlayerCharacterModel> characters;
        // Characters are taken in the order of the owned collection, one for each experience
        // given. The list must not be longer than the collection, as the iterator is not compared
        // with its end.
        auto owned = Game().GetUserDataManager()->UserData().GetPlayerCharacter().OwnedCharacters().begin();
        for (const int xp : xps) {
            Shared<PlayerCharacterModel> character = (owned++)->second;
            character->XP = xp;
            character->LimitBreak = 5;
            characters.push_back(character);
        }
        return characters;
    }

    Owned<ResultVisualizer> results;
};

// Player levels rise by 210 from 9 to 10, 230 from 10 to 11 and 250 from 11 to 12; 60 is the cap, at 37170.
TEST_F(ResultModels, ThePlayerSummaryMeasuresEachSideInsideItsOwnLevelAndNeverGoesNegativeAtTheCap) {
    struct Case {
        // These two are totals over all levels, while preXP and currentXP_ count from the start of
        // the level, out of preMax and currentMax. The underscore only keeps the share within the
        // level apart from the total.
        int pregameXP, currentXP;
        int preLevel, currentLevel;
        float preXP, preMax, currentXP_, currentMax;
        bool isLevelUp, isMaxLevel;
    };
    for (const Case& c : {
             // Level 9 begins at 960, so 1000 is 40 of 210. Level 11 begins at 960 + 210 + 230 =
             // 1400, so 1500 is 100 of 250. In the last row 37100 is 1140 into level 59, which
             // needs 1210 to reach the cap at 37170; 37500 lies beyond it and leaves 0 of 0.
             Case{1000, 1500, 9, 11, 40, 210, 100, 250, true, false},
             Case{1000, 1100, 9, 9, 40, 210, 140, 210, false, false},
             Case{37100, 37500, 59, 60, 1140, 1210, 0, 0, true, true},
         }) {
        // Only the experience before the battle is passed to the setter; the current one is read
        // from the user data, so the mock-up value has to be there first.
        SetPlayerXP(c.currentXP);
        results->SetPlayerSummaryModel(c.pregameXP, CurrencyId::None, 6);
        ASSERT_TRUE(results->PlayerSummaryModel());
        const UIPlayerSummaryModel& model = *results->PlayerSummaryModel();
        SCOPED_TRACE(c.currentXP);
        EXPECT_EQ(model.PreGameLevel, c.preLevel);
        EXPECT_EQ(model.CurrentLevel, c.currentLevel);
        EXPECT_EQ(model.PreGameLevelXP, c.preXP);
        EXPECT_EQ(model.PreGameLevelMaxXP, c.preMax);
        EXPECT_EQ(model.CurrentLevelXP, c.currentXP_);
        EXPECT_EQ(model.CurrentLevelMaxXP, c.currentMax) << "the cap has nothing left to gather, never a negative span";
        EXPECT_EQ(model.GainedXP, c.currentXP - c.pregameXP);
        EXPECT_EQ(model.IsLevelUp, c.isLevelUp);
        EXPECT_EQ(model.IsMaxLevel, c.isMaxLevel);
        EXPECT_FALSE(model.IsRequireEntryCurrency);
    }
    results->SetPlayerSummaryModel(1000, CurrencyId::StaminaCurrency, 6);
    EXPECT_TRUE(results->PlayerSummaryModel()->IsRequireEntryCurrency);
    EXPECT_EQ(results->PlayerSummaryModel()->RequiredCurrencyParams[1], "6");
}

// Three members of levels 33, 33 and 34 average 33; the nightmare act asks for 39, skill 5 and enhancement 9.
TEST_F(ResultModels, DefeatSuggestionsCompareTheSquadWithTheStageAndAMissingValueCountsAsMet) {
    const Rows<PlayerCharacterModel> squad = OwnedCharactersAt({55800, 55800, 60350});
    results->SetUpgradeListModel("exped_01_m_01", squad);
    ASSERT_TRUE(results->UpgradeListModel());
    const UIUpgradeListModel& cards = *results->UpgradeListModel();
    EXPECT_EQ(cards.MemberLevelCardModel.RecommendLevelText, "39");
    // Levels 33, 33 and 34 average 33.3, which the gauge counts as 33 whole levels against the 39
    // recommended, about 0.85.
    EXPECT_FLOAT_EQ(cards.MemberLevelCardModel.GaugeLevel, 33.0f / 39.0f);
    EXPECT_FALSE(cards.MemberLevelCardModel.IsCritical);
    EXPECT_EQ(cards.EnhancementValueCardModel.RecommendLevelText, "9");
    EXPECT_EQ(cards.EnhancementValueCardModel.GaugeLevel, 0) << "no enhancement at all";
    EXPECT_TRUE(cards.EnhancementValueCardModel.IsCritical);
    ASSERT_EQ(cards.MatchingElementCardModel.RecElementModels.size(), 2u);
    EXPECT_FALSE(cards.MatchingElementCardModel.RecElementModels[0].ElementSprite.empty());

    Shared<StageRecommendationData> recommendation;
    // The record found is shared with the game data, so editing it changes what the next
    // SetUpgradeListModel reads.
    ASSERT_TRUE(Game().GetGameDataManager()->TryGetStageRecommendationData("exped_01_m_01", recommendation));
    recommendation->RecommendSkillLevel.reset();
    // A gauge is the squad's value over the recommended one, and 0 would make that a division by
    // zero; such a card is given a full gauge of 1 instead.
    recommendation->RecommendLevel = 0;
    results->SetUpgradeListModel("exped_01_m_01", squad);
    const UIUpgradeListModel& relaxed = *results->UpgradeListModel();
    EXPECT_EQ(relaxed.SkillLevelCardModel.RecommendLevelText, "") << "the stage names no skill level";
    EXPECT_EQ(relaxed.SkillLevelCardModel.GaugeLevel, 1);
    EXPECT_FALSE(relaxed.SkillLevelCardModel.IsCritical);
    EXPECT_EQ(relaxed.MemberLevelCardModel.GaugeLevel, 1) << "a recommendation of 0 is always met";

    AllowError("characterModels is null or empty");
    // An empty squad has no average. The setter reports it and leaves no model, not even the one
    // of the call before.
    results->SetUpgradeListModel("exped_01_m_01", {});
    EXPECT_FALSE(results->UpgradeListModel());
}

TEST_F(ResultModels, BlitzScoresAndArenaRanksArriveAsFormattedTexts) {
    // The share of intensity is the blitz handler's: one of the easy difficulty's three intensities.
    GameModeManager& modes = *Game().GetGameModeManager();
    modes.SelectMode(GameModeEnum::Blitz);
    const Ref<BlitzModeHandler> blitzHandler = modes.GameModeHandler().As<BlitzModeHandler>();
    ASSERT_TRUE(blitzHandler);
    blitzHandler->SetSelectedDifficulty(DifficultyEnum::Easy);
    blitzHandler->SetSelectedIntensityModifiers(std::vector<std::string>{"mod-enemy-attack"});
    // The mode is given to Init, so changing it takes a Dispose and a new Init.
    results->Dispose();
    results->Init(nullptr, GameModeEnum::Blitz);
    const BlitzScoreModel score{.BaseScore = 1200, .TimeScore = 300, .IntensityScore = 150, .TotalScore = 1650};
    results->SetBlitzScoreSummaryModel(&score, 125.3f);
    UIBlitzScoreSummaryModel blitz = *results->BlitzScoreSummaryModel();
    // 125.3 seconds are 2 minutes, 5 seconds and 300 milliseconds. Seconds are padded to two
    // digits and milliseconds to three, as 7.05 seconds show below with 0:07:050.
    EXPECT_EQ(blitz.FormattedTimeLeftText, "(2:05:300)");
    EXPECT_EQ(blitz.TotalScoreText, "1650");
    EXPECT_TRUE(blitz.IsIntensityLevel);
    EXPECT_EQ(blitz.FormattedIntensityLevelText, "(33%)");
    blitzHandler->SetSelectedIntensityModifiers(std::nullopt);
    // Without a score the numbers read 0, while the time left is still written, since it comes as
    // an argument of its own.
    results->SetBlitzScoreSummaryModel(nullptr, 7.05f);
    blitz = *results->BlitzScoreSummaryModel();
    EXPECT_EQ(blitz.BaseScoreText, "0");
    EXPECT_EQ(blitz.FormattedTimeLeftText, "(0:07:050)");
    EXPECT_FALSE(blitz.IsIntensityLevel) << "no intensity chosen";
    EXPECT_EQ(blitz.FormattedIntensityLevelText, "(%)");
    // With the mission handler selected the blitz handler is out of reach: the error is logged,
    // and the model is still built, only without an intensity.
    modes.SelectMode(GameModeEnum::Mission);
    results->Dispose();
    results->Init(nullptr);
    AllowError("SetBlitzScoreSummaryModel: BlitzModeHandler is null.");
    results->SetBlitzScoreSummaryModel(&score, 0);
    EXPECT_FALSE(results->BlitzScoreSummaryModel()->IsIntensityLevel) << "outside a blitz nothing gives a share";

    AllowError("UpdateArenaRankSummary: arenaRankSummaryModel is null");
    // An update needs a summary to write to, so SetInitialArenaRankSummary has to come first. Rank
    // 0 stands for unranked and reads as a dash.
    results->UpdateArenaRankSummary(4);
    EXPECT_FALSE(results->ArenaRankSummaryModel());
    results->SetInitialArenaRankSummary(0);
    results->UpdateArenaRankSummary(12);
    EXPECT_EQ(results->ArenaRankSummaryModel()->PreviousRank, "-") << "unranked";
    EXPECT_EQ(results->ArenaRankSummaryModel()->NewRank, "12");
}

// The snapshot before a battle holds each owned slot's experience and the bond of each pair whose two slots are owned.
TEST_F(ResultModels, ThePregameSnapshotTakesEachOwnedSlotAndTheBondOfEachWholePair) {
    GameModeManager& modes = *Game().GetGameModeManager();
    modes.SelectMode(GameModeEnum::Mission);
    BaseGameModeHandler& handler = *modes.GameModeHandler();
    const Rows<PlayerCharacterModel> owned = OwnedCharactersAt({100, 200, 300});
    const std::string p = owned[0]->CharacterID, q = owned[1]->CharacterID, r = owned[2]->CharacterID;
    // The bond is looked up by the pair's first character, and its progress is set in the record
    // of the second. The 42 expected from the pair {p, q} below is this entry.
    const std::optional<std::string> bond = SharedContext::Get<GameDataManager>()->TryGetBondID(p);
    ASSERT_TRUE(bond);
    (*owned[1]->CharacterBondsProgression)[*bond] = 42;
    // Whole tuples are compared, so the order, the slot numbers and the number of entries are
    // checked together.
    const auto slotsOf = [](const PregameInfo& info) {
        return Select(info.CharacterXPInfos,
                      [](const CharacterXPInfo& xp) { return std::tuple(xp.Index, xp.CharacterID, xp.CumulativeXP); });
    };
    using Slots = std::vector<std::tuple<int, std::string, int>>;

    SquadInfo squad;
    // Slots 0 and 1 form the first pair, slots 2 and 3 the second.
    squad.Characters = {p, q, r, ""};
    handler.SetupPregameInfo(squad);
    const Shared<PregameInfo> full = handler.GetPregameInfo();
    ASSERT_TRUE(full);
    EXPECT_EQ(slotsOf(*full), (Slots{{0, p, 100}, {1, q, 200}, {2, r, 300}}));
    ASSERT_EQ(full->BondXPInfos.size(), 1u) << "the second pair has an empty slot";
    const BondXPInfo* pair = full->BondXPInfos.TryGet({p, q});
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->Index, 0);
    EXPECT_EQ(pair->CumulativeXP, 42);
    EXPECT_EQ(full->SquadCharacterIds, squad.Characters);

    ExpectError("BaseGameModeHandler| SetupPregameInfo: userData doesn't contain characterModel for ID : nobody");
    squad.Characters = {p, "nobody", "", r};
    handler.SetupPregameInfo(squad);
    const Shared<PregameInfo> gap = handler.GetPregameInfo();
    // Entries keep the slot number they had in the squad: r stays at 3 though two slots before it
    // are missing.
    EXPECT_EQ(slotsOf(*gap), (Slots{{0, p, 100}, {3, r, 300}}));
    EXPECT_TRUE(gap->BondXPInfos.empty()) << "an unowned slot and an empty one leave both pairs without a bond";
}

// After a real won act the squad's members and bonds are measured against the experience before the battle.
TEST_F(ResultModels, AWonActSummarisesEachMemberAndBondAndLeavesOutWhatItCannotResolve) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 3);
    ASSERT_TRUE(Fight());
    const EndGameplayResultInfoModel ended = Finish();
    ASSERT_EQ(ended.StageResult, StageResultEnum::WIN);
    ASSERT_TRUE(ended.PregameInfo);
    std::vector<ResultCharacterSlotData> slots;
    Map<std::string, bool> died;
    for (const Ref<BaseCharacterController>& character : battle->PlayerCharacters()) {
        const std::string id = character->GetGameDataID();
        const auto icons = CharacterHelper::TryGetCharacterIconAssetData(id);
        ASSERT_TRUE(icons);
        slots.push_back({.CharacterID = id, .CharacterIconSpriteName = icons->IconSpriteName});
        died[id] = character->IsDead();
    }
    // The first character is listed again on purpose; the size expected below is one less than the
    // list.
    slots.push_back(slots.front());
    results->SetResultCharacterSlotDatas(slots);
    EXPECT_EQ(results->ResultCharacterSlotDatas().size(), slots.size() - 1) << "a character listed twice keeps one";

    const std::string left = ended.PregameInfo->CharacterXPInfos.back().CharacterID;
    // With no status for this ID the member cannot be resolved: one summary is missing, and the
    // others keep their places because they are found by slot index.
    died.erase(left);
    AllowError("Can't find character status for ID : " + left);
    results->SetSquadSummaryModel(ended.PregameInfo->BondXPInfos, ended.PregameInfo->CharacterXPInfos, died);
    const UISquadSummaryModel& squad = *results->SquadSummaryModel();
    EXPECT_EQ(squad.CharacterSummaryModels.size(), ended.PregameInfo->CharacterXPInfos.size() - 1);
    for (const CharacterXPInfo& info : ended.PregameInfo->CharacterXPInfos) {
        const auto member = squad.CharacterSummaryModels.find(info.Index);
        if (info.CharacterID == left) {
            EXPECT_EQ(member, squad.CharacterSummaryModels.end());
            continue;
        }
        ASSERT_NE(member, squad.CharacterSummaryModels.end());
        const Shared<PlayerCharacterModel> record = CharacterHelper::GetPlayerCharacterModel(info.CharacterID);
        // The gain is the record after the battle less the total in the snapshot, so the record
        // must already hold the experience won.
        EXPECT_EQ(member->second.GainedXP, record->XP - info.CumulativeXP);
        EXPECT_GT(member->second.GainedXP, 0);
        EXPECT_GE(member->second.CurrentXPRaio, 0);
        EXPECT_LE(member->second.CurrentXPRaio, 1);
    }
    EXPECT_EQ(squad.BondSummaryModels.size(), ended.PregameInfo->BondXPInfos.size());
    for (const auto& [index, bond] : squad.BondSummaryModels)
        EXPECT_GT(bond.GainedXP, 0) << "bond " << index;

    results->SetStageRewardSlotModels(&ended.StageRewards, GameModeEnum::Mission, handler->SelectedStageInfo().Get());
    const UIGenericActRewardSlotModels& rewards = results->StageRewardSlotModels();
    ASSERT_EQ(rewards.size(), ended.StageRewards.size());
    EXPECT_TRUE(std::ranges::any_of(rewards, [](const auto& slot) { return slot.IsShowFirstTime; }))
        << "the act's first clear";
    EXPECT_TRUE(std::ranges::any_of(rewards, [](const auto& slot) { return slot.IsShowThreeStars; }));

    const Shared<GameplayReportModel> report = battle->GetMissionReportController()->GetGameplayReportModel();
    ASSERT_TRUE(report);
    results->SetObjectiveModels(GameModeEnum::Mission, *handler->SelectedStageInfo(), *report);
    ASSERT_TRUE(results->ObjectiveInfoModel()) << "a mission lists its objectives";
    const std::vector<UIObjectivePairSlotModel>& objectives = results->ObjectiveInfoModel()->ObjectiveModels;
    EXPECT_EQ(objectives.size(), 3u);
    EXPECT_TRUE(std::ranges::all_of(objectives, [](const auto& line) { return line.IsShowIcon && !line.IsFailed; }))
        << "a three-star win meets every objective";
    // Stage and report are the same as before and only the mode differs; the model of the mission
    // must be gone, not left over.
    results->SetObjectiveModels(GameModeEnum::Tower, *handler->SelectedStageInfo(), *report);
    EXPECT_FALSE(results->ObjectiveInfoModel()) << "the tower lists none";
}

} // namespace
} // namespace pellinor
