#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/social/player_profile_info.h"
#include "game/social/player_profile_manager.h"
#include "game/social/widgets/base_ui_text_adjustment_popup.h"
#include "sandbox/sandbox.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

class PlayerProfileManagerTest : public BackendTest {
protected:
    void SetUp() override {
        AllowError("NetworkBackendManager");
        SignIn();
        Profiles().EventPlayerNameUpdated.Add(
            Callback<bool>(Unguarded([this](bool ok) { names.push_back(ok ? "renamed" : "not renamed"); })));
    }
    PlayerProfileManager& Profiles() { return *Game().GetPlayerProfileManager(); }
    std::vector<std::string> names;
};

TEST_F(PlayerProfileManagerTest, ARenameReachesBothSidesAndTheSameNameSendsNothing) {
    Profiles().UpdatePlayerName("Moonlark");
    AwaitBackend();
    EXPECT_EQ(names, std::vector<std::string>{"renamed"});
    EXPECT_EQ(Game().GetUserDataManager()->GetUserName(), "Moonlark");
    EXPECT_EQ(Server().ReadPlayer("/Name"), "\"Moonlark\"");

    Profiles().UpdatePlayerName("Moonlark");
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/Player/update_name"), 1u);
    EXPECT_EQ(names.size(), 1u);

    ExpectError("UpdatePlayerName: request has failed due to");
    Server().InjectFault(
        {.path = "/api/Player/update_name", .kind = sandbox::FaultKind::Refuse, .errorCode = "3000003"});
    Profiles().UpdatePlayerName("Starfall");
    AwaitBackend();
    EXPECT_EQ(names.back(), "not renamed");
    EXPECT_EQ(Game().GetUserDataManager()->GetUserName(), "Moonlark");
    EXPECT_EQ(ShownErrors(), std::vector<std::string>{"3000003"});
}

TEST_F(PlayerProfileManagerTest, UnknownIdsStopAnUpdateBeforeItIsSent) {
    ExpectError("UpdatePlayerAvatar: can't start update player avatar cause no-such-avatar doesn't exist");
    Profiles().UpdatePlayerAvatar("no-such-avatar");
    ExpectError("VerifyUpdatePlayerProfile: memoryId no-such-memory doesn't exist");
    ExpectError("UpdatePlayerProfileLayout: can't start update player profile cause verification not pass");
    Profiles().UpdatePlayerProfileLayout(ProfileLayoutType::Memory, {"ignored"}, "", "no-such-memory", true);
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/Player/update_avatar"), 0u);
    EXPECT_EQ(Server().RequestCount("/api/Player/update_profile"), 0u);
}

TEST_F(PlayerProfileManagerTest, AnotherPlayersProfileIsFetchedForWhoeverListens) {
    std::vector<std::string> fetched;
    Shared<GetPlayerProfilesResponseModel> first;
    Profiles().EventGetPlayerProfilesResponded.Add(Callback<bool, Shared<GetPlayerProfilesResponseModel>>(
        Unguarded([&](bool ok, Shared<GetPlayerProfilesResponseModel> profile) {
            fetched.push_back(ok && profile ? profile->Code : "failed");
            if (!first)
                first = profile;
        })));
    Profiles().GetPlayerProfiles("BOT00001");
    AwaitBackend();
    ExpectError("GetPlayerProfiles: request has failed due to");
    Server().InjectFault({.path = "get_player_profiles", .kind = sandbox::FaultKind::Refuse, .errorCode = "5160005"});
    Profiles().GetPlayerProfiles("BOT00001");
    AwaitBackend();
    EXPECT_EQ(fetched, (std::vector<std::string>{"BOT00001", "failed"}));
    EXPECT_EQ(ShownErrors(), std::vector<std::string>{"5160005"});

    // What the profile screens show of it.
    ASSERT_TRUE(first);
    const PlayerProfileInfoModel info =
        PlayerProfileHelper::ConvertGetPlayerProfilesResponseModelToPlayerProfileInfoModel(*first);
    EXPECT_EQ(info.Code, "BOT00001");
    EXPECT_EQ(info.Name, first->Name);
    EXPECT_EQ(Count(info.CharacterInfos), Count(first->Characters));
    EXPECT_FALSE(info.CharacterInfos.empty());
    ASSERT_TRUE(first->RentalCharacter);
    EXPECT_EQ(info.RentalCharacter.CharacterId, first->RentalCharacter->Id);
    EXPECT_FALSE(info.RentalCharacter.IsLocked);
    EXPECT_EQ(info.RankInfo.ArenaRank, first->ArenaRanking);
    first->CreatedAt.reset();
    EXPECT_FALSE(PlayerProfileHelper::ConvertGetPlayerProfilesResponseModelToPlayerProfileInfoModel(*first).CreatedAt);
}

TEST_F(PlayerProfileManagerTest, TheRenamePopupShowsTheNameChecksVerdict) {
    using enum NameVerificationErrorTypeEnum;
    struct Case {
        bool empty, pass;
        NameVerificationErrorTypeEnum error;
        std::string background, iconAtlas, icon;
        bool confirm;
    };
    for (const Case& c : std::initializer_list<Case>{
             {true, false, None, "InputFieldBox_Error", "", "ValidateError", false},
             {false, true, None, "InputFieldBox_Default", "", "", true},
             {false, false, BadWord, "InputFieldBox_Warning", "Character_Profile_Atlas", "ValidateWarning", true},
             {false, false, InvalidFormat, "InputFieldBox_Warning", "Character_Profile_Atlas", "ValidateWarning", true},
         }) {
        const UINameAdjustmentPopupModel model =
            PlayerProfileHelper::ConvertDataToUINameAdjustmentPopupModel(c.empty, c.pass, c.error, false);
        SCOPED_TRACE(c.background + " " + c.icon);
        EXPECT_EQ(model.InputFieldBackgroundAtlasName, "Character_Profile_Atlas");
        EXPECT_EQ(model.InputFieldBackgroundSpriteName, c.background);
        EXPECT_EQ(model.ValidationIconAtlasName, c.iconAtlas);
        EXPECT_EQ(model.ValidationIconSpriteName, c.icon);
        EXPECT_EQ(model.IsConfirmButtonInteractable, c.confirm);
        EXPECT_EQ(model.LocalizedValidationDescriptionText.empty(), c.pass);
        EXPECT_EQ(model.ValidationDescriptionKey.empty(), c.pass);
        EXPECT_EQ(model.NameLengthLimit, 14) << "the field holds to the rule's longest name";
    }
    const std::string tooLong =
        PlayerProfileHelper::GetEditNameLocalizationDescription(false, false, InvalidNameLength);
    EXPECT_NE(tooLong.find("14"), std::string::npos) << "the longest name allowed: " << tooLong;
    EXPECT_NE(tooLong.find("<style=ColorStatusWarningText>"), std::string::npos) << tooLong;
}

} // namespace
} // namespace pellinor
