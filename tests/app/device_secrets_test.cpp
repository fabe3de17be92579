/*
 * Checks what sign-in and the terms of service rely on: the random nonce and its hash, the stored
 * agreement, and the links and sign-in buttons read from game data. The nonce tests call static
 * functions and need no engine. The tests of the terms run on the engine fixture, which gives them
 * the preferences and the log that they inspect.
 */
#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/app/eula_manager.h"
#include "game/app/sign_in_providers.h"
#include "game/app/user_sign_in_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"

#include "support/engine/engine_test.h"

#include <functional>
#include <set>

namespace pellinor {
namespace {

// These are 64 characters: 10 digits, 25 capitals, 26 small letters and 3 signs.
constexpr std::string_view ALPHABET = "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";

TEST(SignInNonce, ARawNonceHasTheLengthAskedAndOnlyTheAlphabetsCharacters) {
    std::set<std::string> seen;
    // Lengths 15, 16 and 17 would show a generator that fills blocks of 16 and cuts the last one
    // wrongly.
    for (const int length : {1, 15, 16, 17, 32, 200}) {
        const std::string nonce = AppleProvider::GenerateRandomStringForRawNonce(length);
        EXPECT_EQ(std::ssize(nonce), length);
        EXPECT_EQ(nonce.find_first_not_of(ALPHABET), std::string::npos) << nonce;
        EXPECT_EQ(nonce.find('W'), std::string::npos) << "the alphabet has no W";
        seen.insert(nonce);
    }
    EXPECT_EQ(seen.size(), 6u);
    // Drawn evenly from 64 characters, 32 of them carry 192 bits, so two equal nonces mean a fixed
    // or repeated seed and not bad luck.
    EXPECT_NE(AppleProvider::GenerateRandomStringForRawNonce(32), AppleProvider::GenerateRandomStringForRawNonce(32));
    // A length of zero or less must throw, so that a caller cannot go on with an empty nonce.
    for (const int length : {0, -3})
        EXPECT_THROW(AppleProvider::GenerateRandomStringForRawNonce(length), std::invalid_argument);
}

TEST(SignInNonce, TheHashedNonceIsTheSha256InLowerCaseHex) {
    // The digest's 32 bytes make 64 digits. Comparing whole texts also catches capitals and a lost
    // leading zero within a byte.
    EXPECT_EQ(AppleProvider::GenerateSHA256NonceFromRawNonce("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(AppleProvider::GenerateSHA256NonceFromRawNonce(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

using Terms = EngineTest;

TEST_F(Terms, AgreeingAndResettingWriteOneAndZeroAndOnlyOneCountsAsAgreed) {
    // Agreement needs only the preferences, so the manager works here without game data.
    EULAManager eula(nullptr);
    EXPECT_FALSE(eula.IsEULAAgreed()) << "nothing stored yet";
    eula.SetEULAAgreed();
    EXPECT_TRUE(eula.IsEULAAgreed());
    // Reads the preference directly, because the stored number has to keep its meaning from one
    // run of the game to the next.
    EXPECT_EQ(Service<Preferences>().GetInt(EULAManager::EULA_KEY), 1);
    eula.ResetEULAAgreed();
    EXPECT_FALSE(eula.IsEULAAgreed());
    EXPECT_EQ(Service<Preferences>().GetInt(EULAManager::EULA_KEY), 0);
    // A 2 tells a test for exactly 1 from a test for anything but zero.
    Service<Preferences>().SetInt(EULAManager::EULA_KEY, 2);
    EXPECT_FALSE(eula.IsEULAAgreed());
}

// The terms' links and the sign-in buttons of a platform come from the game data; a link it lacks, an id that names no
// link and a platform it has no entry for each give nothing and one error line.
TEST_F(Terms, LinksAndAPlatformsSignInButtonsAreReadFromTheGameDataAndEachMissIsLoggedOnce) {
    // TryGetLoginConfig is handed no manager, so the document has to be loaded before it is asked.
    const Ref<GameDataManager> data = SceneObject::Create("GameData")->AddComponent<GameDataManager>();
    data->Init(nullptr);
    ASSERT_TRUE(data->LoadDocument(R"({"login_config": {"android": {"platform": 11, "enable_google": true}},
        "publisher_info": {"terms_url_en": "t-en", "privacy_url_th": "p-th"}})"));
    EULAManager eula(data.Get());
    EXPECT_EQ(eula.GetWebLink("terms_url_en"), "t-en");
    EXPECT_EQ(eula.GetWebLink("privacy_url_th"), "p-th");
    // The call passes 11, the entry's `platform`, and not its name "android".
    const Shared<LoginConfig> android = LoginHelper::TryGetLoginConfig(11);
    ASSERT_TRUE(android);
    EXPECT_TRUE(android->EnableGoogle);
    // Providers that the entry does not mention must read as off.
    EXPECT_FALSE(android->EnableApple || android->EnableFacebook);

    // Each case pairs the end of the expected log line with a call that is true when the lookup
    // gives nothing. "terms_url_moon" shows that an unknown ending does not fall back to the
    // English link.
    const struct {
        std::string_view line;
        std::function<bool()> misses;
    } cases[] = {
        {"GetWebLink : Unable to get web link of id 'facebook_url'", [&] { return !eula.GetWebLink("facebook_url"); }},
        {"GetWebLink : Unable to get web link of id 'terms_url_moon'",
         [&] { return !eula.GetWebLink("terms_url_moon"); }},
        {"TryGetLoginConfig - There's no login config for platform 8",
         [] { return !LoginHelper::TryGetLoginConfig(8); }},
    };
    for (const auto& c : cases) {
        AllowError(std::string(c.line));
        const size_t before = Logged().size();
        EXPECT_TRUE(c.misses()) << c.line;
        // Stops the test on a wrong count, since `back()` below needs at least one line. Exactly
        // one more also rules out a miss that is reported twice.
        ASSERT_EQ(Logged().size(), before + 1) << c.line;
        // Compares only the end, so that the log may put something before the message.
        EXPECT_TRUE(Logged().back().text.ends_with(c.line)) << Logged().back().text;
    }
}

} // namespace
} // namespace pellinor
