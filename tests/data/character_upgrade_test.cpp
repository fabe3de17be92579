#include "game/app/game_controller.h"
#include "game/data/character/character_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/progression_data.h"
#include "support/backend_test.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

using Path = CharacterUpgradePath;
using sandbox::FaultKind;
using testing::Contains;
using testing::ElementsAre;
using testing::Pair;

class CharacterUpgrades : public BackendTest {
protected:
    CharacterUpgrades() {
        Server().EditStarter(R"({"characters": ["ashford"], "squad": ["ashford"]})");
        SignIn();
        Game().GetCharacterManager()->EventCharacterUpgradeFailed.Add(&listener,
                                                                      [this](Path path) { failed.push_back(path); });
    }

    CharacterManager& Characters() const { return *Game().GetCharacterManager(); }
    void MakeEnhanceable() const {
        Game().GetUserDataManager()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter("ashford")->XP =
            100'000'000;
    }

    /// Levels the character on the server past the enhanceable level, and gives what a roll and a choice cost.
    void MakeEnhanceableOnServer() {
        Server().Give("card_cadet_4", 5000);
        Server().Give("SoftCurrency", 100'000'000);
        const auto needs = Characters().TryGetUpgradeRequirements("ashford", CharacterUpgradeTypeEnum::Enhancement, 0);
        ASSERT_TRUE(needs);
        for (const auto& [id, material] : needs->UpgradeMaterials)
            Server().Give(id, material.RequiredAmount);
        const auto& choice = *Game().GetGameDataManager()->GetEnhancementSelectionConfig();
        Server().Give(choice.RequireMaterialItemId, choice.RequireMaterialItemAmount);
        RefreshPlayer();
        Characters().UpdateCharacterXPFromItem("ashford", {{"SoftCurrency", 1}}, {{"card_cadet_4", 5000}});
        AwaitBackend();
    }
    Shared<PlayerCharacterModel> Ashford() const {
        return Game().GetUserDataManager()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter("ashford");
    }

    Object listener;
    std::vector<Path> failed;
};

TEST_F(CharacterUpgrades, AnEnhancementThatItsChecksRefuseIsNotSent) {
    struct Case {
        std::string_view name;
        bool isSelection;
        std::string characterId;
        bool isEnhanceable;
        std::string expected;
    };
    const Case cases[] = {
        {"a roll for a character not owned", false, "nora", true,
         "EnhanceCharacter Character:nora is not unlocked character"},
        {"a roll below the level", false, "ashford", false, "EnhanceCharacter Character:ashford is not enhanceable"},
        {"a choice for a character not owned", true, "nora", true,
         "EnhanceSelectionCharacter Character:nora is not unlocked character"},
        {"a choice on a preset never rolled", true, "ashford", true,
         "EnhanceSelectionCharacter Character:ashford is not enhanced before enhance selection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ashford()->XP = c.isEnhanceable ? 100'000'000 : 0;
        ExpectError(c.expected);
        const bool isSent = c.isSelection ? Characters().EnhanceSelectionCharacter(c.characterId, 1, 0,
                                                                                   BonusStatTypeEnum::AttackPercent)
                                          : Characters().EnhanceCharacter(c.characterId, 1, {});
        AwaitBackend();
        EXPECT_FALSE(isSent);
        EXPECT_EQ(CountLogged(c.expected), 1);
    }
    EXPECT_EQ(Server().RequestCount("character/enhance"), 0u);
    EXPECT_TRUE(failed.empty());
}

TEST_F(CharacterUpgrades, AChoiceAfterARollIsSentAndItsReplyPatchesTheCharacter) {
    MakeEnhanceableOnServer();
    int updates = 0;
    Characters().EventCharacterEnhancementUpdated.Add(&listener, [&] { ++updates; });

    ASSERT_TRUE(Characters().EnhanceCharacter("ashford", 1, {}));
    AwaitBackend();
    ASSERT_TRUE(Ashford()->TryGetEnhancementsFromPresetIndex(1));

    const BonusStatTypeEnum stat = BonusStatTypeEnum::AttackPercent;
    ASSERT_TRUE(Characters().EnhanceSelectionCharacter("ashford", 1, 1, stat));
    AwaitBackend();
    EXPECT_THAT(Server().LastRequest("enhance_selection"), Contains(Pair("StatType", "attack_p")));
    const auto slots = Ashford()->TryGetEnhancementsFromPresetIndex(1);
    ASSERT_TRUE(slots && slots->TryGet(1));
    EXPECT_EQ((*slots->TryGet(1))->BonusStatType, stat);
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(failed.empty());
}

TEST_F(CharacterUpgrades, AFailedReplyLogsItsPathsLine) {
    AllowError("NetworkBackendManager");
    Ashford()->XP = 100'000'000;
    struct Case {
        std::string fault;
        FaultKind kind;
        std::function<void(CharacterManager&)> send;
        std::string line;
        std::string shownCode;
    };
    const Case cases[] = {
        {"characterprogression/update_xp_from_item", FaultKind::Refuse,
         [](CharacterManager& m) { m.UpdateCharacterXPFromItem("ashford", {}, {{"card_cadet_4", 1}}); },
         "OnUpdateCharacterXPResponsed: update character xp request has failed due to ", "5030001"},
        {"characterprogression/upgrade_quality", FaultKind::Refuse,
         [](CharacterManager& m) { m.UpgradeCharacterQuality("ashford"); },
         "OnUpgradeCharacterQualityResponded:upgrade character quality request has failed due to ", "5030002"},
        {"limit_break", FaultKind::Refuse, [](CharacterManager& m) { m.UpgradeCharacterLimitBreak("ashford", {}); },
         "OnUpgradeCharacterLimitBreakResponded:upgrade character limit break request has failed due to ", "5030008"},
        {"characterequipmentprogression/update_xp_from_item", FaultKind::Refuse,
         [](CharacterManager& m) {
             m.UpdateCharacterEquipmentXPFromItem("ashford", EquipmentAttributeEnum::Utility, {}, {{"card_gear_1", 1}});
         },
         "OnUpdateCharacterEquipmentXPResponsed: update character equipment xp request has failed due to ", "5030004"},
        {"characterequipmentprogression/upgrade_quality", FaultKind::Refuse,
         [](CharacterManager& m) { m.UpgradeCharacterEquipmentTier("ashford", EquipmentAttributeEnum::Utility); },
         "OnUpgradeCharacterEquipmentTierResponsed: update character equipment tier request has failed due to ",
         "5030005"},
        {"character/enhance", FaultKind::Refuse, [](CharacterManager& m) { m.EnhanceCharacter("ashford", 1, {}); },
         "OnEnhanceCharacterResponsed: Enhance character request has failed due to ", "5030007"},
        // The request queue shows its own message for a lost call.
        {"characterprogression/upgrade_quality", FaultKind::Cut,
         [](CharacterManager& m) { m.UpgradeCharacterQuality("ashford"); },
         "OnUpgradeCharacterQualityResponded: upgrade character quality request has failed due to ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ExpectError(c.line);
        const size_t shown = ShownErrors().size();
        Server().InjectFault({.path = c.fault, .kind = c.kind});
        c.send(Characters());
        AwaitBackend();
        EXPECT_EQ(CountLogged(c.line), 1);
        const auto errors = ShownErrors();
        if (!c.shownCode.empty())
            EXPECT_THAT(std::vector(errors.begin() + static_cast<long>(shown), errors.end()), ElementsAre(c.shownCode));
    }
}

TEST_F(CharacterUpgrades, ARefusedOrLostUpgradeNamesItsPathSoItsScreenStopsWaiting) {
    AllowError("request has failed");
    AllowError("NetworkBackendManager");
    Server().InjectFault({.path = "limit_break", .kind = FaultKind::Refuse});
    Characters().UpgradeCharacterLimitBreak("ashford", {});
    AwaitBackend();
    Server().InjectFault({.path = "upgrade_skill", .kind = FaultKind::Cut});
    Characters().UpgradeCharacterSkill("ashford", "flash");
    AwaitBackend();

    // The enhancement checks the character's level before it sends.
    MakeEnhanceable();
    Server().InjectFault({.path = "character/enhance", .kind = FaultKind::Cut});
    ASSERT_TRUE(Characters().EnhanceCharacter("ashford", 1, {}));
    AwaitBackend();
    EXPECT_THAT(failed, ElementsAre(Path::LimitBreak, Path::Skill, Path::Enhancement));
}

// The level, quality, limit break and skill paths drop a call while their request is in flight; the anima gear's
// paths send every call. The level and quality screens hear of a refusal too.
TEST_F(CharacterUpgrades, OnlyTheFirstFourPathsWaitForTheirRequestInFlight) {
    AllowError("request has failed");
    AllowError("NetworkBackendManager");
    std::vector<std::string> heard;
    Characters().EventCharacterXPUpdatedFromItem.Add(
        &listener, [&](bool isSuccess, const CharacterManager::Amounts& items) {
            heard.push_back(fmt::format("xp {} {}", isSuccess, items.size()));
        });
    Characters().EventUpgradeCharacterQualityFinished.Add(
        &listener, [&](bool isSuccess) { heard.push_back(fmt::format("quality {}", isSuccess)); });
    Server().InjectFault({.path = "characterprogression/update_xp_from_item", .kind = FaultKind::Refuse});
    Server().InjectFault({.path = "characterprogression/upgrade_quality", .kind = FaultKind::Refuse});
    for (int call = 0; call < 2; ++call) {
        Characters().UpdateCharacterXPFromItem("ashford", {}, {{"card_cadet_4", 1}});
        Characters().UpgradeCharacterQuality("ashford");
        Characters().UpgradeCharacterLimitBreak("ashford", {});
        Characters().UpgradeCharacterSkill("ashford", "flash");
        Characters().UpgradeCharacterEquipmentTier("ashford", EquipmentAttributeEnum::Utility);
        Characters().UpdateCharacterEquipmentXPFromItem("ashford", EquipmentAttributeEnum::Utility, {},
                                                        {{"card_gear_1", 1}});
    }
    AwaitBackend();
    for (const char* path : {"characterprogression/update_xp_from_item", "characterprogression/upgrade_quality",
                             "characterprogression/limit_break", "character/upgrade_skill"})
        EXPECT_EQ(Server().RequestCount(path), 1u) << path;
    for (const char* path :
         {"characterequipmentprogression/upgrade_quality", "characterequipmentprogression/update_xp_from_item"})
        EXPECT_EQ(Server().RequestCount(path), 2u) << path;
    EXPECT_THAT(heard, testing::UnorderedElementsAre("xp false 0", "quality false"));
}

TEST_F(CharacterUpgrades, AnUnknownLimitBreakGivesNoLevel) {
    ExpectError("missing limit break game data");
    EXPECT_FALSE(Characters().GetPlayerCharacterLevelInfo(0, 999));
    EXPECT_TRUE(Characters().TryGetPlayerCharacterLevelInfo("ashford"));
}

} // namespace
} // namespace pellinor
