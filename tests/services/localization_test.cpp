/*
 * Checks that keys, languages and parameters turn into the right player-facing text, and that the
 * shipped text sheets keep to shared wording rules. The fixture tests run in a started game: they
 * load data, choose a language, wait for the table to settle, then read texts through the helpers
 * or from labels built in a scene. Several replace that table with a few entries of their own, so
 * that the expected strings depend on those alone. The plain tests start no game; they read the
 * asset files as raw text and pick out entries with regular expressions. Such a scan passes on no
 * matches, so these tests also demand a minimum number of hits.
 */
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/os/preferences.h"
#include "engine/render/quality.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/condition_data.h"
#include "game/data/records/progression_data.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/text/numeric_value_helper.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/services/localization/description_localization.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/localization/localization_manager.h"
#include "game/services/localization/localized_components.h"
#include "game/services/localization/progress_localization.h"
#include "game/services/settings/option_setting_controller.h"
#include "support/backend_test.h"
#include "support/engine/assets_dir.h"
#include "support/engine/scripted_server.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace pellinor {
namespace {

using Helper = LocalizationHelper;

// Every test here begins with the game data loaded and English applied, so an expected English
// string needs no setup of its own. A test that changes the language goes through SwitchTo, which
// returns only once the change has finished.
class Localization : public BackendTest {
protected:
    void SetUp() override {
        LoadGameData();
        SwitchTo("EN");
    }

    void SwitchTo(const std::string& language) {
        Options().SetLanguage(language);
        Settle();
    }
    // Runs two frames before it first looks at the flag, and two more for as long as a change is
    // under way. Testing the flag first could end the wait before a request just made had been
    // taken up.
    void Settle() {
        do
            Frames(2);
        while (Helper::IsSettingLocalization());
    }
    LocalizationManager& Manager() { return Require<LocalizationManager>(); }
    OptionSettingController& Options() { return *Game().GetOptionSettingController(); }
};

// The fallback table and the main table get different keys on purpose: "old" is only in the
// fallback, "empty" is in both, and "gone" is in neither.
TEST_F(Localization, OnlyPlainLookupsFallBackAndOnlyAFirstOccurrenceIsReplaced) {
    Manager().SetFallback({{"old", "Old {0}"}, {"empty", "Hidden"}});
    Manager().SetData({{"empty", ""}, {"pair", "{0} and {1}"}});
    EXPECT_EQ(Helper::GetLocalizedString("old"), "Old {0}");
    // The same key that was found in the fallback a line earlier gives nothing once arguments are
    // passed, so a formatted lookup reads the main table alone.
    EXPECT_EQ(Helper::GetLocalizedString("old", {1}), "");
    // An entry that exists with an empty text counts as found. The fallback's "Hidden" must not
    // show through.
    EXPECT_EQ(Helper::GetLocalizedString("empty"), "");
    EXPECT_EQ(Helper::GetLocalizedString("gone"), "[!]gone");
    EXPECT_EQ(Helper::GetLocalizedString("pair", {"a", "b"}), "a and b");
    EXPECT_EQ(Helper::GetLocalizedFormattedWithoutValidation("pair", {"a", "b"}), "a and b");
    EXPECT_EQ(Helper::GetLocalizedFormattedWithoutValidation("gone", {"a"}), "") << "no marker and no fallback";
    // The expected error is declared ahead of the call that logs it, here and in the tests below.
    ExpectError("no parameter will be applied");
    // One argument for two placeholders applies none of them: the text comes back raw instead of
    // as "a and {1}".
    EXPECT_EQ(Helper::GetLocalizedString("pair", {"a"}), "{0} and {1}");

    // Only the name inside the first pair of braces becomes an index, so a placeholder used twice
    // needs a second call. A name that is not found gives an empty result, not the unchanged text.
    EXPECT_EQ(Helper::TryReplaceFirstOccuranceString("{hp} and {hp}", "hp", "0"), "{0} and {hp}");
    ExpectError("Can't find string to replace [mp] from the string [{hp}]");
    EXPECT_FALSE(Helper::TryReplaceFirstOccuranceString("{hp}", "mp", "0"));
}

TEST_F(Localization, AStatusTextReplacesItsPlaceholdersAndNotTheWordsOfItsProse) {
    // The word "duration" stands three times in the text below, and its first use is in the prose
    // ahead of the placeholder. A search for the bare word would rewrite that one and leave
    // {duration} as it was.
    const StatusEffectTextValues burning{.StatusEffectID = "burn", .InitialDuration = 4.5f};
    const auto indexed = StatusEffectLocalizationHelper::TryGetStatusEffectDescriptionParams(
        "The duration of this burn: {duration} s. Its duration grows.", burning);
    ASSERT_TRUE(indexed);
    EXPECT_EQ(indexed->ConvertedText, "The duration of this burn: {0} s. Its duration grows.");
    EXPECT_EQ(indexed->Params, std::vector<std::string>{"4.5"});
    // A placeholder that matches none of the effect's values makes the whole conversion fail; no
    // half-converted text is returned.
    EXPECT_FALSE(StatusEffectLocalizationHelper::TryGetStatusEffectDescriptionParams("{nonsense}", burning));
}

// Entries from all the document's groups land in one flat table, and the group's name is not part
// of the key, so "a" under "x" and "a" under "y" collide. The later "2" is reported and dropped. A
// null text is kept as an empty one, and a language is matched by its exact spelling, so "th"
// throws where "TH" works.
TEST_F(Localization, TheFirstOfADuplicateKeyWins) {
    ExpectError("Already has localization key: a");
    const auto document = R"({"x": {"a": {"TH": "1"}, "b": {"TH": null}}, "y": {"a": {"TH": "2"}}})";
    EXPECT_EQ(LocalizedController::JsonToLocalDictionary(document, "TH"), (LocalizationTable{{"a", "1"}, {"b", ""}}));
    EXPECT_ANY_THROW(LocalizedController::JsonToLocalDictionary(document, "th"));
}

// Covers four ways in which something on screen is tied to the language: a key in the template, a
// key set from code with a parameter, a sprite list, and a component that drives a label on
// another object.
TEST_F(Localization, OpenLabelsAndSpritesFollowTheLastLanguageAskedFor) {
    const Ref<SceneObject> page = Build(R"(<panel><text id="title" key="shop/header"/><text id="unlocked" key=""/>
        <image id="flag" sprite="logo"><LocalizedSprite spritesList="loading_1"/></image></panel>)");
    const Ref<Text> title = page->FindById("title")->GetComponent<Text>();
    const Ref<Text> unlocked = page->FindById("unlocked")->GetComponent<Text>();
    const Ref<Image> flag = page->FindById("flag")->GetComponent<Image>();
    const Ref<Text> caption = Build("<text/>")->GetComponent<Text>();
    // The component sits on an object of its own and reaches the label only through SetUItext, so
    // the checks on the caption prove that a label handed over is updated as well.
    const Ref<LocalizedText> captionKey = SceneObject::Create("Caption key")->AddComponent<LocalizedText>();
    captionKey->SetUItext(caption.Get());
    captionKey->SetLocalizedText(LocalizationKeys::Shop::HEADER);
    EXPECT_EQ(caption->GetText(), "Shop");
    // The parameter is passed as a key and not as finished text. That is why the shop's name
    // inside the sentence changes too when the language does, instead of staying "Shop" within a
    // Thai sentence.
    Helper::SetLocalizedText(unlocked, "levelup/gamemode-unlock/format",
                             {ParameterDetails::Key(LocalizationKeys::Shop::HEADER)});
    EXPECT_EQ(title->GetText(), "Shop");
    EXPECT_EQ(unlocked->GetText(), "Shop unlocked!");
    // The texts are right as soon as they are set, but the sprite is read only after a frame has
    // run.
    Frame();
    EXPECT_EQ(flag->GetSprite()->Address(), "loading_1");

    // Japanese is asked for without waiting, and Thai straight after it. The checks below hold
    // only if the earlier request cannot overwrite the later one, whichever way their loading
    // overlaps.
    Options().SetLanguage("JP");
    SwitchTo("TH");
    EXPECT_EQ(title->GetText(), "ร้านค้า");
    EXPECT_EQ(caption->GetText(), "ร้านค้า") << "the label that it was given follows too";
    EXPECT_EQ(unlocked->GetText(), "ปลดล็อก ร้านค้า แล้ว!");
    // In Thai the image is back to "logo", the sprite its template gave it, and not left on the
    // "loading_1" that it showed in English.
    EXPECT_EQ(flag->GetSprite()->Address(), "logo");
    EXPECT_EQ(OptionSettingController::GetLanguageSetting(), "TH");
}

// Only English is given an address. The picture has to replace the default sprite there, and the
// default has to return when the language becomes one that has no picture.
TEST_F(Localization, ADownloadedPictureIsDroppedForALanguageWithoutOne) {
    const Ref<SceneObject> banner = Build(R"(<image><LocalizedUrlToImage defaultSprite="logo"/></image>)");
    const Ref<LocalizedUrlToImage> picture = banner->GetComponent<LocalizedUrlToImage>();
    // The server answers each request with the same small SVG, so the test needs no network and no
    // image file.
    const ScriptedServer host([](ScriptedConnection& client) { client.Reply(R"(<svg width="40" height="20"/>)"); });
    picture->SetUrlToImage("EN", host.Address("/banner"));
    picture->LoadImage();
    // The sprite shown now is remembered, because a change from it is the sign that the download
    // has arrived.
    const Shared<Sprite> placeholder = picture->GetImage()->GetSprite();
    // Asserted, not merely expected: if the picture never came, the later comparison with the
    // placeholder would pass without having proved anything.
    ASSERT_TRUE(RunUntil([&] { return picture->GetImage()->GetSprite() != placeholder; }));
    // The picture is still partly transparent when it first appears. Switching language at this
    // point checks that the placeholder comes back at full opacity and does not inherit the
    // unfinished fade.
    EXPECT_LT(picture->GetImage()->Alpha(), 1);
    SwitchTo("TH");
    EXPECT_EQ(picture->GetImage()->GetSprite(), placeholder);
    EXPECT_EQ(picture->GetImage()->Alpha(), 1);
}

// No table can be read for "XX". The failure is reported, the loading still comes to an end, which
// Settle relies on, and the English table stays in use.
TEST_F(Localization, ATableThatCannotBeReadLeavesThePreviousOne) {
    ExpectError("Fail to read the localization document");
    Require<LocalizedController>().SetLocalizationData("XX");
    Settle();
    EXPECT_EQ(Helper::GetLocalizedString(LocalizationKeys::Shop::HEADER), "Shop");
}

TEST_F(Localization, EveryKeyConstantHasATextInBothLanguages) {
    // The constants are read from the header's source text, found relative to the assets folder,
    // so a newly added key is covered without being listed here.
    std::ifstream file(std::filesystem::canonical(AssetsDir()).parent_path() /
                       "src/game/services/localization/localization_keys.h");
    const std::string source{std::istreambuf_iterator<char>(file), {}};
    // Matches a quoted lower-case string that is followed directly by a semicolon, as in a
    // constant's definition. Include lines have no semicolon and are passed over, and so is a
    // string that ends in "/" or "-".
    const std::regex quotedKey(R"re("([a-z0-9/-]*[a-z0-9])";)re");
    for (const char* language : {"EN", "TH"}) {
        SwitchTo(language);
        int count = 0;
        // A key that is missing and a key whose text is empty fail alike, since value_or turns the
        // first into the second.
        for (std::sregex_iterator key(source.begin(), source.end(), quotedKey), end; key != end; ++key, ++count)
            EXPECT_NE(Helper::TryGetLocalizedString(key->str(1)).value_or(""), "") << key->str(1);
        // If the header moved or its constants were written in another form, the loop would find
        // nothing and pass; this floor makes that fail.
        EXPECT_GT(count, 400);
    }
}

// The friends' pact member is lent into squads and blitz rooms: every text that names it in English names it in Thai
// by the friends menu's word, so that the squad's button and the lessons read as the menu does.
TEST(LocalizedTexts, ThePactMemberHasOneNameInThai) {
    // The groups capture the key, the English text and the Thai text. The pattern depends on the
    // sheets' layout: an entry on one line, EN before TH, with these exact spaces. The scans below
    // that use it share this dependence.
    const std::regex entry(R"re("([^"]+)": \{"EN": "([^"]*)", "TH": "([^"]*)"\})re");
    const std::regex named("pact member", std::regex::icase);
    const std::string thaiName = "สมาชิกพันธสัญญา";
    int count = 0;
    // canonical throws if the assets folder does not exist, so a wrong path stops the test with an
    // error. The iterator visits the folder's own files and does not go into subfolders.
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::canonical(AssetsDir()) / "texts")) {
        std::ifstream in(file.path());
        const std::string source{std::istreambuf_iterator<char>(in), {}};
        for (std::sregex_iterator found(source.begin(), source.end(), entry), end; found != end; ++found)
            if (std::regex_search(found->str(2), named)) {
                ++count;
                EXPECT_NE(found->str(3).find(thaiName), std::string::npos)
                    << found->str(1) << " reads \"" << found->str(3) << "\"";
            }
    }
    // Guards the scan itself: a change of layout or wording that left the pattern with next to
    // nothing to match would otherwise go unnoticed.
    EXPECT_GT(count, 10);
}

// The cadets' gear goes by one Thai word wherever the English names it: the tab, its title, the items that raise it
// and the tasks that count it.
TEST(LocalizedTexts, TheGearHasOneNameInThai) {
    const std::regex entry(R"re("([^"]+)": \{"EN": "([^"]*)", "TH": "([^"]*)"\})re");
    // The word boundaries take "gear" and "gears" but not a longer word that merely contains them,
    // such as "geared".
    const std::regex named(R"(\bgears?\b)", std::regex::icase);
    const std::string thaiName = "เกียร์";
    int count = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::canonical(AssetsDir()) / "texts")) {
        std::ifstream in(file.path());
        const std::string source{std::istreambuf_iterator<char>(in), {}};
        for (std::sregex_iterator found(source.begin(), source.end(), entry), end; found != end; ++found)
            if (std::regex_search(found->str(2), named)) {
                ++count;
                EXPECT_NE(found->str(3).find(thaiName), std::string::npos)
                    << found->str(1) << " reads \"" << found->str(3) << "\"";
            }
    }
    EXPECT_GT(count, 20);
}

// The player's level goes by one English name, the result screen's "Team Level", and one Thai word: a lock that asks
// for it names it so, where a squad is the four cadets chosen for a battle.
TEST(LocalizedTexts, ThePlayersLevelHasOneName) {
    const std::regex entry(R"re("([^"]+)": \{"EN": "([^"]*)", "TH": "([^"]*)"\})re");
    // Matches the unwanted names along with the right one, so that a wrong one can be caught.
    // "Squad Lv" matches with "Squad" as its first group, which is then compared with "team" and
    // fails; a pattern for "team" alone would never see it.
    const std::regex named(R"(\b(team|squad|player) (level|lv)\b)", std::regex::icase);
    const std::string thaiName = "เลเวลทีม";
    int count = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::canonical(AssetsDir()) / "texts")) {
        std::ifstream in(file.path());
        const std::string source{std::istreambuf_iterator<char>(in), {}};
        for (std::sregex_iterator found(source.begin(), source.end(), entry), end; found != end; ++found) {
            std::smatch name;
            // The match keeps iterators into the string it searched, so the English text needs a
            // named copy that outlives it; the temporary returned by str(2) would be gone before
            // name.str(1) is read.
            const std::string english = found->str(2);
            if (!std::regex_search(english, name, named))
                continue;
            ++count;
            EXPECT_EQ(engine::ToLower(name.str(1)), "team") << found->str(1) << " reads \"" << english << "\"";
            EXPECT_NE(found->str(3).find(thaiName), std::string::npos)
                << found->str(1) << " reads \"" << found->str(3) << "\"";
        }
    }
    EXPECT_GE(count, 3);
}

// The enemies' kind is a name: every English text writes it "Vesper", as the enemies' own names and the tasks do.
TEST(LocalizedTexts, TheVespersAreNamedWithACapital) {
    const std::regex entry(R"re("([^"]+)": \{"EN": "([^"]*)", "TH": "([^"]*)"\})re");
    const std::regex named(R"(\bvespers?\b)", std::regex::icase);
    int count = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::canonical(AssetsDir()) / "texts")) {
        std::ifstream in(file.path());
        const std::string source{std::istreambuf_iterator<char>(in), {}};
        for (std::sregex_iterator found(source.begin(), source.end(), entry), end; found != end; ++found) {
            const std::string english = found->str(2);
            // Walks through every mention in the text and not just the first, so one rightly
            // written name cannot hide a small one later in the same sentence.
            for (std::sregex_iterator name(english.begin(), english.end(), named), last; name != last; ++name) {
                ++count;
                // Only the first letter is compared, so a text in full capitals passes as well.
                EXPECT_EQ(name->str()[0], 'V') << found->str(1) << " reads \"" << english << "\"";
            }
        }
    }
    EXPECT_GT(count, 10);
}

// The cadets call the player "Captain", a title: every English text writes it with a capital, before the player's
// name, after it and alone, and only "a new captain" and the like, the rank as a common noun, is written small.
TEST(LocalizedTexts, ThePlayersTitleIsWrittenWithACapital) {
    const std::regex entry(R"re("([^"]+)": \{"EN": "([^"]*)", "TH": "([^"]*)"\})re");
    // The first group takes the word before the title, if a single space parts them, and stays
    // empty at the start of a text. In "our new captain" it holds "new", the nearest word, which
    // is why adjectives such as "new" are listed beside the articles.
    const std::regex named(R"(\b(?:(\w+) )?(captain)\b)", std::regex::icase);
    const std::set<std::string> determiners = {"a", "an", "the", "new", "our", "your", "their"};
    int count = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::canonical(AssetsDir()) / "texts")) {
        std::ifstream in(file.path());
        const std::string source{std::istreambuf_iterator<char>(in), {}};
        for (std::sregex_iterator found(source.begin(), source.end(), entry), end; found != end; ++found) {
            const std::string english = found->str(2);
            for (std::sregex_iterator name(english.begin(), english.end(), named), last; name != last; ++name) {
                // A mention after one of these words is left out of the check in either spelling,
                // and is not counted towards the minimum either.
                if (determiners.contains(engine::ToLower(name->str(1))))
                    continue;
                ++count;
                EXPECT_EQ(name->str(2)[0], 'C') << found->str(1) << " reads \"" << english << "\"";
            }
        }
    }
    EXPECT_GT(count, 20);
}

// The machina's points come from the flash and cross skills of its side, and from nothing else: a line that says how
// they are gained names both.
TEST(LocalizedTexts, ALineOnHowTheMachinaGainsPointsNamesTheFlashAndCrossSkills) {
    const std::regex entry(R"re("([^"]+)": \{"EN": "([^"]*)", "TH": "([^"]*)"\})re");
    const std::regex machina(R"(\bmachina\b)", std::regex::icase);
    // The stretch between the verb and "points" may not contain a full stop, so both have to stand
    // in the same sentence. "It gains power. Points are lost." does not match.
    const std::regex gaining(R"(\b(build|builds|gain|gains|give|gives|earn|earns|fill|fills)\b[^.]*\bpoints?\b)",
                             std::regex::icase);
    int count = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::canonical(AssetsDir()) / "texts")) {
        std::ifstream in(file.path());
        const std::string source{std::istreambuf_iterator<char>(in), {}};
        for (std::sregex_iterator found(source.begin(), source.end(), entry), end; found != end; ++found) {
            // Lower-cased once, because the plain find calls below are case-sensitive. The failure
            // message prints the sheet's own spelling.
            const std::string english = engine::ToLower(found->str(2));
            if (!std::regex_search(english, machina) || !std::regex_search(english, gaining))
                continue;
            ++count;
            // Both words are looked for anywhere in the text, so a line may name the skills in one
            // sentence and speak of the points in another.
            EXPECT_TRUE(english.find("flash") != english.npos && english.find("cross") != english.npos)
                << found->str(1) << " reads \"" << found->str(2) << "\"";
        }
    }
    EXPECT_GE(count, 1);
}

// A line that sends the player to a tab of the cadet screen calls the tab what its button says.
TEST(LocalizedTexts, ALineThatNamesACadetTabCallsItAsItsButtonDoes) {
    const std::regex entry(R"re("([^"]+)": \{"EN": "([^"]*)", "TH": "([^"]*)"\})re");
    std::map<std::string, std::string> tabs;
    // The sheets are kept in memory because they are gone through twice: the tabs' names must all
    // be known before any line is judged, and a line may stand in a sheet that is read before the
    // one with the tabs.
    std::vector<std::string> sources;
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::canonical(AssetsDir()) / "texts")) {
        std::ifstream in(file.path());
        sources.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (const std::string& source : sources)
        for (std::sregex_iterator found(source.begin(), source.end(), entry), end; found != end; ++found)
            if (found->str(1).starts_with("cadet/tab/"))
                tabs[engine::ToLower(found->str(2))] = found->str(3);
    ASSERT_EQ(tabs.size(), 6u);
    // These six words have to stay the same as the English labels of the six tabs. A word here
    // that is no longer a label makes tabs.at throw below, and a renamed tab missing here would
    // not be looked for.
    const std::regex sending(R"(\b(stats|skills|gear|enhance|bonds|profile) tab\b)", std::regex::icase);
    int count = 0;
    for (const std::string& source : sources)
        for (std::sregex_iterator found(source.begin(), source.end(), entry), end; found != end; ++found) {
            const std::string english = found->str(2);
            std::smatch tab;
            if (!std::regex_search(english, tab, sending))
                continue;
            ++count;
            EXPECT_NE(found->str(3).find(tabs.at(engine::ToLower(tab.str(1)))), std::string::npos)
                << found->str(1) << " reads \"" << found->str(3) << "\"";
        }
    EXPECT_GT(count, 0);
}

// The cadet screen's level-up buttons and title say one thing: in English as in Thai, the same words.
TEST(LocalizedTexts, EveryLevelUpButtonReadsAlike) {
    // The Thai text is fixed in the pattern, so this picks out the entries whose whole Thai text
    // is that one label, and captures only the key and the English.
    const std::regex entry(R"re("([^"]+)": \{"EN": "([^"]*)", "TH": "เพิ่มเลเวล"\})re");
    std::map<std::string, std::string> english;
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::canonical(AssetsDir()) / "texts")) {
        std::ifstream in(file.path());
        const std::string source{std::istreambuf_iterator<char>(in), {}};
        for (std::sregex_iterator found(source.begin(), source.end(), entry), end; found != end; ++found)
            english[found->str(1)] = found->str(2);
    }
    // With one entry the comparison below would be of a text with itself, so at least three are
    // required before it means something.
    ASSERT_GT(english.size(), 2u);
    for (const auto& [key, text] : english)
        EXPECT_EQ(text, english.at("cadet/stat/level-up")) << key;
}

// Words are parted by one space, in both languages: two in a row show as a gap, such as before a price's icon.
TEST(LocalizedTexts, NoTextHasTwoSpacesInARow) {
    const std::regex entry(R"re("([^"]+)": \{"EN": "([^"]*)", "TH": "([^"]*)"\})re");
    int count = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::canonical(AssetsDir()) / "texts")) {
        std::ifstream in(file.path());
        const std::string source{std::istreambuf_iterator<char>(in), {}};
        // Groups 2 and 3 are the English and the Thai text, and both are searched for each entry.
        for (std::sregex_iterator found(source.begin(), source.end(), entry), end; found != end; ++found, ++count)
            for (const int language : {2, 3})
                EXPECT_EQ(found->str(language).find("  "), std::string::npos)
                    << found->str(1) << " reads \"" << found->str(language) << "\"";
    }
    EXPECT_GT(count, 1000);
}

// The two languages say the same: a text written in one is written in the other, with the same placeholders, and a
// Thai text, which parts its sentences by a space, has at least as many parts as the English one has sentences, so
// that none was left out.
TEST(LocalizedTexts, EveryTextSaysAsMuchInThaiWithTheSamePlaceholders) {
    // Unlike the patterns above, this one allows any white space around the two languages, so an
    // entry spread over several lines is matched as well.
    const std::regex entry(R"re("([^"]+)": \{\s*"EN": "([^"]*)",\s*"TH": "([^"]*)"\s*\})re");
    const std::regex placeholder(R"(\{[^{}]*\})");
    // Counts the breaks between sentences and not the sentences, as a mark needs something after
    // it to match. "Go. Now!" gives one, and a Thai text with a single space also gives one, so
    // the pair passes.
    const std::regex sentenceEnd(R"([.!?]\s+\S)");
    const std::regex space(R"(\s+\S)");
    // Collects all the matches in a multiset, which ignores order but keeps repeats. A Thai text
    // may put {1} before {0}, as its grammar may ask, but using {0} once where the English has it
    // twice is a difference.
    const auto found = [](const std::string& text, const std::regex& pattern) {
        std::multiset<std::string> all;
        for (std::sregex_iterator at(text.begin(), text.end(), pattern), end; at != end; ++at)
            all.insert(at->str());
        return all;
    };
    const std::filesystem::path assets = std::filesystem::canonical(AssetsDir());
    int count = 0;
    // The texts packaged with the game are checked together with the main sheets.
    for (const std::filesystem::path& folder : {assets / "texts", assets / "packaged/texts"})
        for (const auto& file : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(file.path());
            const std::string source{std::istreambuf_iterator<char>(in), {}};
            for (std::sregex_iterator at(source.begin(), source.end(), entry), end; at != end; ++at, ++count) {
                const std::string english = at->str(2), thai = at->str(3);
                EXPECT_EQ(english.empty(), thai.empty()) << at->str(1) << " is written in one language only";
                EXPECT_EQ(found(thai, placeholder), found(english, placeholder)) << at->str(1);
                // A lower bound only: Thai may have more spaces than the English has breaks, but
                // with fewer a sentence must be missing or run into its neighbour.
                EXPECT_GE(found(thai, space).size(), found(english, sentenceEnd).size())
                    << at->str(1) << " leaves a sentence out in Thai: \"" << thai << "\"";
            }
        }
    EXPECT_GT(count, 2000);
}

// A key lives in one sheet. The server serves only the first sheet's text of a key met twice, so a second one that
// was reworded there is never read.
TEST(LocalizedTexts, EveryKeyIsWrittenInOneSheet) {
    // With multiline, ^ matches at the start of each line, and the two spaces pin the match to
    // keys at that depth of the sheet. Only the opening of the entry is needed, so its texts may
    // have any form.
    const std::regex entry(R"re(^  "([^"]+)": \{)re", std::regex::multiline);
    std::map<std::string, std::string> sheetOf;
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::canonical(AssetsDir()) / "texts")) {
        std::ifstream in(file.path());
        const std::string source{std::istreambuf_iterator<char>(in), {}};
        const std::string sheet = file.path().filename().string();
        for (std::sregex_iterator found(source.begin(), source.end(), entry), end; found != end; ++found) {
            // emplace leaves the first sheet in place when the key is already there and returns
            // that entry, so the message can name both sheets. A key repeated within one sheet
            // fails too, with the same name shown twice.
            const auto [at, isNew] = sheetOf.emplace(found->str(1), sheet);
            EXPECT_TRUE(isNew) << found->str(1) << " is in " << at->second << " and in " << sheet;
        }
    }
    EXPECT_GT(sheetOf.size(), 1000u);
}

// A label's words come from the texts, so that they follow the language; a template gives only numbers, signs and
// names. The dialogue databases' lines are stand-ins for their keys, and the credits' own labels are people's names.
TEST(LocalizedTemplates, NoLabelIsWrittenInEnglishIntoItsTemplate) {
    // Finds a text attribute with at least three letters in a row, so "Lv. 5" is allowed and
    // "Level 5" is not. A dollar sign ahead of the letters keeps a value such as "$name" from
    // matching.
    const std::regex label(R"re(<text\b[^>]*\btext="([^"$]*[A-Za-z]{3,}[^"]*)")re");
    const std::regex personName(R"([A-Z][a-z]+ [A-Z][a-z]+)");
    const std::filesystem::path assets = std::filesystem::canonical(AssetsDir());
    int files = 0;
    for (const char* folder : {"content", "packaged"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / folder)) {
            // The exceptions go by file name, wherever in the two folders the file lies.
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() != ".xml" || name.starts_with("dialogue_") || name == "skill_event_test.xml" ||
                name == "gallery.xml")
                continue;
            files++;
            std::ifstream file(entry.path());
            const std::string source{std::istreambuf_iterator<char>(file), {}};
            // In the credits a label is let through only if the whole of it is two capitalised
            // words; a heading of one word or three is still reported. Each label found is a
            // failure of its own, so one run lists them all.
            for (std::sregex_iterator found(source.begin(), source.end(), label), end; found != end; ++found)
                if (name != "credits.xml" || !std::regex_match(found->str(1), personName))
                    ADD_FAILURE() << std::filesystem::relative(entry.path(), assets).string() << " shows \""
                                  << found->str(1) << "\" in every language";
        }
    EXPECT_GT(files, 100);
}

using OptionSettings = Localization;

// The suite's name is an alias of the fixture above, so these tests also start with game data and
// English, and are only reported under a name of their own.
TEST_F(OptionSettings, StartUpAppliesTheConfiguredFrameRateButNoResolution) {
    EXPECT_EQ(Clock::TargetFrameRate(), 60);
    EXPECT_FLOAT_EQ(Clock::FixedDeltaTime(), 0.02f);
    // Saving a choice and applying it are separate steps. A measured average of 15.9 frames a
    // second stores lower settings, yet the render scale is still 1 on the next line, and it drops
    // to 0.67, with a target of 30 frames, only after the two Update calls.
    Options().SaveSettingByAverageFps(15.9f);
    EXPECT_EQ(Service<Quality>().renderScale, 1);
    Options().UpdateResolution();
    Options().UpdateFps();
    EXPECT_FLOAT_EQ(Service<Quality>().renderScale, 0.67f);
    EXPECT_EQ(Clock::TargetFrameRate(), 30);
}

TEST_F(OptionSettings, AWeakDeviceIsWarnedOnceAboutAHigherPreset) {
    // Stands in for the device's preset source, with "Low" as its default. It is declared before
    // the controller that receives its address, so it is destroyed after it.
    struct WeakDevice : Object, IGraphicPresetSource {
        std::string DefaultPresetName() const override { return "Low"; }
    } device;
    OptionSettingController options(nullptr, nullptr, nullptr, &device, nullptr);
    int warnings = 0;
    options.EventShowGraphicSettingWarning.Add(&listener, [&] { ++warnings; });
    // The event is raised by hand, as if the player had picked a preset. Low equals the default
    // and gives no warning; Medium is the first above it and gives one; High is above it too but
    // adds none.
    device.EventMainGraphicSettingChanged(GraphicQualityEnum::Low);
    EXPECT_EQ(warnings, 0);
    device.EventMainGraphicSettingChanged(GraphicQualityEnum::Medium);
    device.EventMainGraphicSettingChanged(GraphicQualityEnum::High);
    EXPECT_EQ(warnings, 1);
}

TEST_F(Localization, ForgettingTheLanguageFallsBackToEnglishAndTheStoredOneIsAppliedAgain) {
    // A controller of its own, without its collaborators, so that the events heard come from the
    // calls made here and not from the game's start-up.
    OptionSettingController options(nullptr, nullptr, nullptr, nullptr, nullptr);
    // Written straight to the preferences, as a language kept from an earlier run would be,
    // without raising a change event.
    Service<Preferences>().SetString("language", "TH");
    EXPECT_TRUE(options.IsLanguageSet());
    std::vector<std::string> heard;
    options.EventLanguageChanged.Add(&listener, [&](std::string language) { heard.push_back(language); });
    options.InitialUpdateSetting();
    EXPECT_EQ(heard, (std::vector<std::string>{"TH"})) << "the stored language is applied";

    options.DeletePlayerPrefsData();
    EXPECT_FALSE(options.IsLanguageSet());
    // With nothing stored the setting reads as English, although IsLanguageSet has just reported
    // that no choice was made. The two answer different questions.
    EXPECT_EQ(OptionSettingController::GetLanguageSetting(), "EN");
    options.InitialUpdateSetting();
    EXPECT_EQ(heard, (std::vector<std::string>{"TH", "EN"}));

    // Only the value 1 means enabled; 2 does not, so the stored number is not treated as "anything
    // but zero".
    EXPECT_TRUE(OptionSettingController::IsSettingEnable(1));
    EXPECT_FALSE(OptionSettingController::IsSettingEnable(0));
    EXPECT_FALSE(OptionSettingController::IsSettingEnable(2));
    EXPECT_TRUE(OptionSettingController::GetDefaultSettingValue(true));
    EXPECT_FALSE(OptionSettingController::GetDefaultSettingValue(false));
}

TEST_F(Localization, APassiveSkillsNameTakesItsLevelFormFromLevelTwoOn) {
    // The two formats are given short, distinct endings here, so that the result shows which one
    // was used.
    Manager().SetData({{"skill/name", "Iron Will"},
                       {"cadet/skill/passive-level-two-format", "{0}+"},
                       {"cadet/skill/passive-level-three-format", "{0} EX"}});
    PassiveSkillData passive;
    passive.LocalizationName = "skill/name";
    CombatSkillData combat;
    combat.LocalizationName = "skill/name";
    using SkillNames = CharacterSkillLocalizationHelper;
    EXPECT_EQ(SkillNames::GetLocalizedSkillNameString(passive, 1), "Iron Will");
    EXPECT_EQ(SkillNames::GetLocalizedSkillNameString(passive, 2), "Iron Will+");
    EXPECT_EQ(SkillNames::GetLocalizedSkillNameString(passive, 3), "Iron Will EX");
    EXPECT_EQ(SkillNames::GetLocalizedSkillNameString(combat, 3), "Iron Will") << "only passive skills have levels";
    // Level 4 has no format of its own. The error is reported, and the name takes the form of
    // level three instead of coming back empty.
    ExpectError("skill with level [4] is not supported");
    EXPECT_EQ(SkillNames::GetLocalizedSkillNameString(passive, 4), "Iron Will EX");
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

// Each kind of condition fills its text from its own records; a parameter that is missing or names nothing leaves
// the placeholders to show.
TEST_F(Localization, AConditionsTextNamesWhatItAsksFor) {
    struct Case {
        GameConditionEnum condition;
        std::vector<std::string> params;
        std::string text;
    };
    // Belongs to the last row of the table, the only one that asks for a chapter that does not
    // exist.
    ExpectError("There's no chapter data with id nowhere!!");
    // In the row for stars {0} is the chapter's name and {1} the number, so "exped_01_n" and "9"
    // give "Earn 9 stars in Academy Grounds". Without the 9 neither is filled, although the
    // chapter is known: a text gets all its values or none. The same holds for an empty level,
    // which leaves "Reach team level {0}".
    for (const Case& c : std::initializer_list<Case>{
             {GameConditionEnum::MissionChapterCompleted, {"exped_01_n"}, "Clear Expedition chapter 1"},
             {GameConditionEnum::MissionActCompleted, {"exped_01_n_05"}, "Clear Expedition 1-5 The Uninvited Guest"},
             {GameConditionEnum::StoryActCompleted, {"main-story_01_01"}, "Finish the story act A Cold Wick"},
             {GameConditionEnum::HarvestActCompleted, {"vesper-hunt_01"}, "Clear Anima Harvest: Grade I to unlock"},
             {GameConditionEnum::TrainingActCompleted,
              {"artillery-drill_01"},
              "Clear Tactical Drill: Grade I to unlock"},
             {GameConditionEnum::IsPlayerReachLevel, {"10"}, "Reach team level 10"},
             {GameConditionEnum::IsPlayerReachLevel, {""}, "Reach team level {0}"},
             {GameConditionEnum::HaveMissionChapterReachOverallStar,
              {"exped_01_n", "9"},
              "Earn 9 stars in Academy Grounds"},
             {GameConditionEnum::HaveMissionChapterReachOverallStar, {"exped_01_n"}, "Earn {1} stars in {0}"},
             {GameConditionEnum::MissionChapterCompleted, {"nowhere"}, "Clear Expedition chapter {0}"},
         }) {
        GameConditionData condition;
        condition.UnlockCondition = c.condition;
        condition.UnlockConditionParams = c.params;
        EXPECT_EQ(GameConditionLocalizationHelper::GetLocalizedGameConditionString(&condition), c.text)
            << c.condition.Value() << " " << fmt::format("{}", fmt::join(c.params, ","));
    }
    // No condition at all is accepted and gives an empty text, with no error expected.
    EXPECT_EQ(GameConditionLocalizationHelper::GetLocalizedGameConditionString(nullptr), "");
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

// A skill's numbers are shown without their sign, cut to one decimal after rounding to two; a status effect's value
// is shown by its kind; an item's amount is grouped.
// An enhancement's bonus names its stat as the cadet's stats and gear do, in both languages: the bonus's own name and
// the slot's text, which begins with it.
TEST_F(Localization, AnEnhancementBonusNamesItsStatAsTheCadetsStatsDo) {
    const Rows<EnhancementStatData> stats = Require<GameDataManager>().GetEnhancementStats();
    // Keeps the loops below from passing on an empty or shortened table.
    ASSERT_GE(stats.size(), 8u);
    for (const std::string language : {"EN", "TH"}) {
        SwitchTo(language);
        for (const auto& stat : stats) {
            const std::string name = Helper::GetLocalizedString(stat->LocalizationName);
            // Two routes to one name: the bonus's own key, and the key of the character stat that
            // the bonus affects. They are separate entries in the sheets, so a change to one has
            // to be made in the other.
            EXPECT_EQ(name, Helper::GetLocalizedString(
                                std::string(stat->StatType->AffectedCharacterStatType->LocalizationKey)))
                << language << ": " << stat->Id;
            // The space after the name makes the match end at a whole word, so a name that is only
            // the beginning of a longer word does not pass.
            EXPECT_TRUE(Helper::GetLocalizedString(stat->LocalizationDescription, {"", "5"}).starts_with(name + " "))
                << language << ": " << stat->Id;
        }
    }
}

TEST_F(Localization, DescriptionsShowTheirNumbersAsTheirKindAsks) {
    GameDataManager& data = Require<GameDataManager>();
    // These are the loaded records themselves: the numbers written to them below are the ones that
    // the helper shows, since it finds the records again by the ids in the text.
    const Shared<SkillActionData> action = data.TryGetSkillActionDataById("c-sa-max-flash-main");
    const Shared<PassiveSkillData> passive = data.TryGetPassiveSkillDataById("max_passive");
    ASSERT_TRUE(action && passive);
    // The sign is dropped and the rest is cut, not rounded, to one decimal: 12.96 shows as 12.9
    // and not as 13.0.
    action->ActionValue = -12.96f;
    action->Duration = 3;
    // The Up values are set to zero so that they add nothing to the numbers expected below.
    action->ActionValueUp = action->DurationUp = 0;
    // The record holds a fraction, and the text shows it times a hundred: 0.155 becomes 15.5. The
    // percent sign comes from the text itself.
    passive->TriggerParam = 0.155f;
    passive->TriggerParamUp = 0;
    // The second placeholder has spaces around its separators and must be read like the first.
    // "mixed" puts a ready index beside a named placeholder, and the two "stray" texts have a
    // closing brace with no opening one.
    Manager().SetData({{"skill", "Deal {action/c-sa-max-flash-main:action_value} for "
                                 "{ action / c-sa-max-flash-main : duration } s, {passive/max_passive:trigger_param}%"},
                       {"mixed", "{0} and {action/c-sa-max-flash-main:duration}"},
                       {"stray", "Lasts } {action/c-sa-max-flash-main:duration} s"},
                       {"stray-effect", "Lasts } {duration} s"}});
    using Skills = CharacterSkillLocalizationHelper;
    EXPECT_EQ(Skills::GetLocalizedSkillDescriptionString("skill", 1), "Deal 12.9 for 3.0 s, 15.5%");
    // One call reports twice: first the placeholder that cannot be read, then the key of the
    // description it belongs to. The caller's default text is then shown.
    ExpectError("CharacterSkillLocalizationHelper|TryGetSkillDescriptionParams: Fail to get skill param due to wrong "
                "placeholder text");
    ExpectError("CharacterSkillLocalizationHelper|GetLocalizedSkillDescriptionString: Fail to find get skill params "
                "for key mixed");
    EXPECT_EQ(Skills::GetLocalizedSkillDescriptionString("mixed", 1, "default"), "default");
    // A text that cannot be formatted is shown with its indexed placeholders, and the report names the description.
    ExpectError("CharacterSkillLocalizationHelper|GetLocalizedSkillDescriptionString: Fail to do string.Format() with "
                "an exception");
    // The named placeholder had already become {0} when formatting failed on the lone brace, so
    // that halfway text is what is shown, not the default and not the original.
    EXPECT_EQ(Skills::GetLocalizedSkillDescriptionString("stray", 1), "Lasts } {0} s");
    ExpectError("StatusEffectLocalizationHelper| GetLocalizedStatusEffectDescriptionString: Fail to do "
                "string.Format() with an exception");
    EXPECT_EQ(StatusEffectLocalizationHelper::GetLocalizedStatusEffectDescriptionString(
                  "stray-effect", {.StatusEffectID = "generic-taunt", .InitialDuration = 2}),
              "Lasts } {0} s");

    using Effects = StatusEffectLocalizationHelper;
    // A flat stat is shown as a whole number, so 40.96 becomes 41, while a percentage keeps its
    // decimal and gets its sign. This rounding differs from the cutting used for a skill's numbers
    // above.
    EXPECT_EQ(Effects::TryGetStatusEffectValueText(
                  {.StatusEffectID = "generic-taunt", .Value = 40.96f, .BonusStatType = BonusStatTypeEnum::Attack}),
              "41");
    EXPECT_EQ(
        Effects::TryGetStatusEffectValueText(
            {.StatusEffectID = "generic-taunt", .Value = 12.5f, .BonusStatType = BonusStatTypeEnum::AttackPercent}),
        "12.5%");

    // With an amount of 0 the second argument is shown instead, here 1. With 12345 the amount
    // itself is shown, with its thousands grouped.
    EXPECT_EQ(ItemLocalizationHelper::GetLocalizedItemAmountText(0, 1),
              Helper::GetLocalizedString("generic/item/amount", {"1"}));
    EXPECT_EQ(ItemLocalizationHelper::GetLocalizedItemAmountText(12345, 1),
              Helper::GetLocalizedString("generic/item/amount", {"12,345"}));
    // An item without a usage text gives an empty string, whereas an id that names no item gets
    // the general default text.
    EXPECT_EQ(ItemLocalizationHelper::GetLocalizedUsageString("HardCurrency"), "");
    EXPECT_EQ(ItemLocalizationHelper::GetLocalizedUsageString("no-such-item"),
              Helper::GetLocalizedString("generic/tooltip/usage/default"));
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

// A level-up lists the game modes that it opens, the modes before the blitz difficulties, and leaves out those that
// the previous level had already opened. A title with one word keeps the space of the missing one.
TEST_F(Localization, ALevelUpListsTheModesItOpensInOrderAndATitleJoinsItsTwoWords) {
    SignIn();
    // The order matters: the player's id is known only after signing in, and the client learns of
    // the new experience only when the player is fetched again. The amount is large enough to
    // reach every level used below.
    Server().EditPlayer(R"({"XP": 1000000})", PlayerId());
    RefreshPlayer();
    // Joins the lines with a bar, so that one comparison checks their number, their order and
    // their wording.
    const auto lines = [](int previousLevel) {
        return fmt::format(
            "{}",
            fmt::join(PlayerLevelUpLocalizationHelper::GetAllLevelUpLocalizedGameModeUnlockedString(previousLevel),
                      "|"));
    };
    const auto line = [](std::string_view name) {
        return fmt::format("<style=ColorUnlockGameModeText>{}</style> unlocked!", name);
    };
    EXPECT_EQ(lines(0), fmt::format("{}|{}|{}|{}|{}", line("Anima Harvest"), line("Tactical Drill"), line("Gauntlet"),
                                    line("Arena"), line("Blitz: Easy")));
    EXPECT_EQ(lines(2), line("Gauntlet")) << "the gauntlet opens at level 3, the rest at level 1";
    // The Gauntlet opened at level 3 itself, so a player who was already there has nothing new to
    // be told.
    EXPECT_EQ(lines(3), "");

    using Title = PlayerProfileLocalizationHelper;
    // Folds the three outcomes into one string: a title, the "no title" text marked "(none)", and
    // "-" when no result is returned.
    const auto title = [](std::string_view prefix, std::string_view suffix) {
        const auto found = Title::TryGetLocalizedTitle(prefix, suffix);
        return found ? fmt::format("{}{}", found->TitleString, found->IsNoTitle ? " (none)" : "") : "-";
    };
    EXPECT_EQ(title("title_brave", "title_captain"), "Brave Captain");
    EXPECT_EQ(title("title_brave", ""), "Brave ");
    EXPECT_EQ(title("", "title_captain"), " Captain");
    EXPECT_EQ(title("", ""), "No Title (none)");
    // An id that is not in the game data cancels the whole title, though the suffix is valid. An
    // empty id is different: it means that no word was chosen, and the other word is still shown.
    ExpectError("prefix title title_nowhere doesn't exist in game data");
    EXPECT_EQ(title("title_nowhere", "title_captain"), "-");
    SwitchTo("TH");
    // In Thai the captain's word comes first and no space parts the two, so the order and the
    // joining depend on the language and are not fixed in code.
    EXPECT_EQ(title("title_brave", "title_captain"), "กัปตันกล้าหาญ");
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

// A countdown names its two largest parts down to minutes, and then its seconds; it is refreshed each second under a
// minute and else as the minute changes. A day's ordinal suffix is English alone.
TEST_F(Localization, CountdownsDatesAndNumbersAreWrittenAsTheirKindAsks) {
    // Spans are given as days, hours, minutes and seconds. One day, 3 hours and 20 minutes shows
    // "1,3" and drops the minutes, and a full hour still names its zero minutes as "1,0". At 2
    // minutes 30 the next refresh is 30 seconds away; at exactly 3 minutes it is 1 second and not
    // 0, since the shown minute changes with the next second.
    const struct {
        TimeSpan span;
        std::string key, parameters;
        float wait;
    } countdowns[] = {
        {{1, 3, 20, 0}, "generic/timer/d-h", "1,3", 1},    {{0, 1, 0, 0}, "generic/timer/h-m", "1,0", 1},
        {{0, 0, 2, 30}, "generic/timer/m", "2", 30},       {{0, 0, 3, 0}, "generic/timer/m", "3", 1},
        {{0, 0, 0, 59}, "generic/timer/lower-m", "59", 1},
    };
    for (const auto& row : countdowns) {
        const DateTimeHelper::CountdownText text = DateTimeHelper::GetGenericDateTimeKey(row.span);
        EXPECT_EQ(text.Key, row.key) << row.parameters;
        EXPECT_EQ(fmt::format("{}", fmt::join(text.Parameters, ",")), row.parameters) << row.key;
        EXPECT_EQ(DateTimeHelper::GetWaitingTimeToUpdate(row.span), row.wait) << row.key << " " << row.parameters;
    }

    std::string suffixes;
    // The days 11, 12 and 13 take "th" although they end in 1, 2 and 3; 21, 22 and 23 go back to
    // the rule of the last digit.
    for (const int day : {1, 2, 3, 4, 11, 12, 13, 21, 22, 23, 31})
        suffixes += std::to_string(day) + DateTimeHelper::GetDaySuffix(day) + " ";
    EXPECT_EQ(suffixes, "1st 2nd 3rd 4th 11th 12th 13th 21st 22nd 23rd 31st ");

    using Numbers = NumericValueHelper;
    // Here the percent sign is added without multiplying by a hundred: 0.125 is shown as 0.1%, not
    // 12.5%.
    EXPECT_EQ(Numbers::GetTruncatedNumberText(0.125f, true, std::nullopt, true, false), "0.1%");
    // With false the minutes are left out, and the seconds still take two digits.
    EXPECT_EQ(Numbers::GetTimeText(5, false), "05");
    EXPECT_EQ(Numbers::GetTimeText(125), "02:05");
    // A started second counts as a whole one: 61.2 is raised to 62, which is one minute and two
    // seconds.
    EXPECT_EQ(Numbers::GetTimeText(61.2f), "01:02");
    SwitchTo("TH");
    EXPECT_EQ(DateTimeHelper::GetDaySuffix(1), "");
}

} // namespace
} // namespace pellinor
