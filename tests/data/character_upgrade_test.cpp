#include "game/app/game_controller.h"
#include "game/data/character/character_manager.h"
#include "game/data/player/user_data_manager.h"
#include "support/backend_test.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

using Path = CharacterUpgradePath;
using sandbox::FaultKind;
using testing::ElementsAre;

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

    Object listener;
    std::vector<Path> failed;
};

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

TEST_F(CharacterUpgrades, AnUnknownLimitBreakGivesNoLevel) {
    ExpectError("missing limit break game data");
    EXPECT_FALSE(Characters().GetPlayerCharacterLevelInfo(0, 999));
    EXPECT_TRUE(Characters().TryGetPlayerCharacterLevelInfo("ashford"));
}

} // namespace
} // namespace pellinor
