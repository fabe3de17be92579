/*
 * Checks how the profile manager validates changes to name, avatar, titles and layout, sends them
 * to the sandbox backend and reports the outcome through its events. Most tests follow one path:
 * make the call, wait for the backend, then compare the request count with the local user data,
 * the events raised and the error codes shown. Refused requests are produced by injecting a
 * refusal for the path just before the call. The last tests cover the helper that turns backend
 * answers and name check results into the models the screens display.
 */
#include "engine/core/json.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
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
        // Each rename outcome becomes a word in names, so the list's length also shows when a call
        // raised no event.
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
    // ReadPlayer returns the stored value as JSON text, hence the quotes around the name.
    EXPECT_EQ(Server().ReadPlayer("/Name"), "\"Moonlark\"");

    // Renaming to the current name ends without a request and without an event: both the request
    // count and the length of names stay at 1.
    Profiles().UpdatePlayerName("Moonlark");
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/Player/update_name"), 1u);
    EXPECT_EQ(names.size(), 1u);

    ExpectError("UpdatePlayerName: request has failed due to");
    Server().InjectFault(
        {.path = "/api/Player/update_name", .kind = sandbox::FaultKind::Refuse, .errorCode = "3000003"});
    // A refused rename must leave the local name alone. The user data still says "Moonlark"
    // afterwards, so the new name isn't kept ahead of the backend's agreement.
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
    // For a Memory layout only the memory id is checked, so the unknown showcase "ignored" brings
    // no error of its own. The failure is logged twice, once by the verification and once by the
    // update that it stops.
    Profiles().UpdatePlayerProfileLayout(ProfileLayoutType::Memory, {"ignored"}, "", "no-such-memory", true);
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/Player/update_avatar"), 0u);
    EXPECT_EQ(Server().RequestCount("/api/Player/update_profile"), 0u);
}

// A title is sent only when it changes and names titles that exist, either of them possibly none; a layout is checked
// in order, showcases first, and a memory needs only its memory. A refused avatar shows its error and tells nothing.
TEST_F(PlayerProfileManagerTest, TitlesAndLayoutsAreCheckedBeforeTheyAreSent) {
    const PlayerProfileData& profile = Game().GetUserDataManager()->UserData().GetPlayerProfile();
    const std::optional<std::string> prefix = profile.TryGetTitleByType(TitleType::Prefix);
    const std::optional<std::string> suffix = profile.TryGetTitleByType(TitleType::Suffix);
    ASSERT_TRUE(prefix && suffix);
    // These are the titles already worn, so the call sends nothing. The zero count below covers
    // this call and the one with the unknown suffix together.
    Profiles().UpdatePlayerTitle(*prefix, *suffix);
    ExpectError("UpdatePlayerTitle: can't start update player title cause suffix titleno-such-title doesn't exist");
    Profiles().UpdatePlayerTitle(*prefix, "no-such-title");
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/Player/update_title"), 0u);
    // The wanted suffix has to differ from the current one, or the update would be dropped as
    // unchanged. A player wearing title_champion asks for title_cadet; any other player asks for
    // title_champion.
    const std::string wanted = *suffix == "title_champion" ? "title_cadet" : "title_champion";
    AllowError("UpdatePlayerTitle: request has failed due to"); // the sandbox may hold the title as not earned
    Profiles().UpdatePlayerTitle("", wanted);
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/Player/update_title"), 1u);
    const sandbox::FieldList sent = Server().LastRequest("/api/Player/update_title");
    // A request is kept as a list of name and value pairs, so the Title field is searched for by
    // name and not by position.
    const auto title = std::ranges::find(sent, std::string("Title"), &std::pair<std::string, std::string>::first);
    ASSERT_NE(title, sent.end());
    // Both sides are parsed before they are compared, so spacing in the sent text doesn't matter.
    // The doubled braces are how fmt writes a literal brace. The cleared prefix is sent as an
    // empty string, not left out.
    EXPECT_EQ(JsonValue::Parse(title->second)["TitleByType"],
              JsonValue::Parse(fmt::format(R"({{"Prefix": "", "Suffix": "{}"}})", wanted)));

    ExpectError("VerifyUpdatePlayerProfile: showcaseId no-such-showcase doesn't exist");
    ExpectError("UpdatePlayerProfileLayout: can't start update player profile cause verification not pass");
    // Both the second showcase and the background are unknown, yet the expected error names only
    // the showcase: the check stops at the first id it can't find.
    Profiles().UpdatePlayerProfileLayout(ProfileLayoutType::Duo, {"showcase_ashford", "no-such-showcase"},
                                         "no-such-background", "", true);
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/Player/update_profile"), 0u);
    AllowError("UpdatePlayerProfileLayout: request has failed due to");
    // The showcase that stopped the Duo layout is passed again, but a Memory layout doesn't look
    // at it, so this request goes out.
    Profiles().UpdatePlayerProfileLayout(ProfileLayoutType::Memory, {"no-such-showcase"}, "", "memory_courtyard", true);
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/Player/update_profile"), 1u);

    int avatars = 0;
    Profiles().EventPlayerAvatarUpdated.Add(Callback<>(Unguarded([&] { ++avatars; })));
    ExpectError("UpdatePlayerAvatar: request has failed due to");
    Server().InjectFault(
        {.path = "/api/Player/update_avatar", .kind = sandbox::FaultKind::Refuse, .errorCode = "5160001"});
    // Picks an avatar other than the current one: a player with avatar_max asks for avatar_anne.
    const std::string avatar = profile.AvatarId() == "avatar_max" ? "avatar_anne" : "avatar_max";
    // The title and layout requests above may already have shown errors of their own, so the
    // refusal is measured as one more than the count so far.
    const size_t shown = ShownErrors().size();
    Profiles().UpdatePlayerAvatar(avatar);
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/Player/update_avatar"), 1u);
    EXPECT_EQ(avatars, 0);
    ASSERT_EQ(ShownErrors().size(), shown + 1);
    EXPECT_EQ(ShownErrors().back(), "5160001");
}

TEST_F(PlayerProfileManagerTest, AnotherPlayersProfileIsFetchedForWhoeverListens) {
    std::vector<std::string> fetched;
    Shared<GetPlayerProfilesResponseModel> first;
    Profiles().EventGetPlayerProfilesResponded.Add(Callback<bool, Shared<GetPlayerProfilesResponseModel>>(
        Unguarded([&](bool ok, Shared<GetPlayerProfilesResponseModel> profile) {
            // A failed answer is recorded without reading the profile, because the pointer is
            // dereferenced only when the call succeeded and the pointer is set.
            fetched.push_back(ok && profile ? profile->Code : "failed");
            // Keeps the answer of the first, successful fetch, so the refused second one doesn't
            // replace the profile that the conversion below needs.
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
    // The lent character is optional, so its presence is asserted before the next line reads its
    // id.
    ASSERT_TRUE(first->RentalCharacter);
    EXPECT_EQ(info.RentalCharacter.CharacterId, first->RentalCharacter->Id);
    EXPECT_FALSE(info.RentalCharacter.IsLocked);
    EXPECT_EQ(info.RankInfo.ArenaRank, first->ArenaRanking);
    // The creation time is optional in the backend's answer. Clearing it and converting again
    // shows that a missing time stays missing and isn't replaced by a default.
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
    // An empty field is an error and locks the confirm button. A bad word or a wrong format is
    // only a warning, and the button stays usable. A name that passes shows the default box
    // without an icon. The error icon comes with no atlas name, while the warning icon names one.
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
        // The description and its key are filled for each case that doesn't pass, the empty field
        // included, and are both empty for the one that does.
        EXPECT_EQ(model.LocalizedValidationDescriptionText.empty(), c.pass);
        EXPECT_EQ(model.ValidationDescriptionKey.empty(), c.pass);
        EXPECT_EQ(model.NameLengthLimit, 14) << "the field holds to the rule's longest name";
    }
    // The too-long message must state the limit, 14, and carry the warning style tag, so the
    // number shown agrees with the NameLengthLimit given to the field.
    const std::string tooLong =
        PlayerProfileHelper::GetEditNameLocalizationDescription(false, false, InvalidNameLength);
    EXPECT_NE(tooLong.find("14"), std::string::npos) << "the longest name allowed: " << tooLong;
    EXPECT_NE(tooLong.find("<style=ColorStatusWarningText>"), std::string::npos) << tooLong;
}

} // namespace
} // namespace pellinor
