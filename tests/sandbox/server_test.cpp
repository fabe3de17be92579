#include "sandbox/assets.h"
#include "sandbox/client.h"
#include "sandbox/http.h"
#include "sandbox/util/encoding.h"
#include "sandbox/util/time.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <iterator>
#include <sqlite3.h>
#include <unistd.h>

namespace sandbox::test {

using namespace std::chrono_literals;

class ServerTest : public SandboxTest {
protected:
    HttpReply Get(std::string url, const std::string& headers = "") {
        return Fetch(server.Port(), "GET " + url.erase(0, url.starts_with("http") ? server.BaseUrl().size() : 0),
                     headers);
    }

    Json Config(const std::string& key) { return ParseJson(View(ParseJson(Get(server.ConfigUrl()).body))[key].Text()); }
};

TEST(SandboxTime, ExpandsRelativeDates) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"@now", "2025-01-15T12:00:00Z"},
        {"@now-3d", "2025-01-12T12:00:00Z"},
        {"@today+30d+2h", "2025-02-14T02:00:00Z"},
        {"@today-10d+5h|d/M/yyyy H:mm:ss", "5/1/2025 5:00:00"},
        {"@nowhere", std::nullopt},
        {"@now+3", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ExpandRelativeDate(text, TEST_START_TIME), expected) << text;
    }
}

TEST(SandboxTime, ResetsLieAtOrBeforeNow) {
    EXPECT_EQ(FormatTime(LastDailyReset(TEST_START_TIME, 21h)), "2025-01-14T21:00:00Z");
    EXPECT_EQ(FormatTime(LastWeeklyReset(TEST_START_TIME, 21h, std::chrono::Wednesday)), "2025-01-08T21:00:00Z");
    EXPECT_EQ(FormatTime(LastMonthlyReset(*ParseTime("2025-03-02"), 0h, 31)), "2025-02-28T00:00:00Z");
    EXPECT_EQ(ToTicks(*ParseTime("2000-01-01T00:00:00Z")), 630'822'816'000'000'000);
}

// A query and a form are read one after the other into the request's fields, in order: "+" is a blank, "%" with two
// hexadecimal digits a byte and anything else itself; an empty piece is no field, and a piece without "=" a name.
TEST(SandboxForm, ReadsTheQueryAndTheBodyInOrderDecoded) {
    const std::pair<std::string_view, FieldList> cases[] = {
        {"a=1&b=x+y%26z", {{"a", "1"}, {"b", "x y&z"}}},
        {"&&a&=&B=&&", {{"a", ""}, {"", ""}, {"B", ""}}},
        {"%zz=%4&%2B=+&x=a=b", {{"%zz", "%4"}, {"+", " "}, {"x", "a=b"}}},
        {"%4+=%+4&%e0%b8%81=%", {{"%4 ", "% 4"}, {"\xe0\xb8\x81", "%"}}},
        {"", {}},
    };
    for (const auto& [encoded, expected] : cases) {
        FormFields fields;
        fields.Read(encoded);
        EXPECT_EQ(fields.List(), expected) << encoded;
    }
    Request request;
    request.fields.Read("Id=query&name=");
    request.fields.Read("ID=body&Tag=1&tag=2");
    EXPECT_EQ(request.fields.List(),
              (FieldList{{"Id", "query"}, {"name", ""}, {"ID", "body"}, {"Tag", "1"}, {"tag", "2"}}));
    EXPECT_EQ(request.Field("id"), "query");
    EXPECT_EQ(request.Fields("TAG"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(request.Field("missing"), "");
    EXPECT_TRUE(request.Fields("nam").empty());
}

TEST_F(ServerTest, ConfigurationLeadsToBothDocuments) {
    const Json config = Config("release_game_config_1_0_0");
    EXPECT_EQ(View(config)["receipt_encryption_aes_key"].Text().size(), 32);
    const std::string gameData = Get(View(config)["game_data_url"].Text()).body;
    EXPECT_TRUE(View(ParseJson(gameData))["game_info"]);
    EXPECT_EQ(gameData.find("\"@today"), gameData.npos);
    EXPECT_NE(Get(View(config)["localization_url"].Text()).body.find("region/local"), std::string::npos);

    server.PublishGameData();
    server.SetMaintenance(true, true);
    EXPECT_NE(Config("release_game_config_1_0_0").at("game_data_version"), config.at("game_data_version"));
    EXPECT_EQ(Config("release_game_maintenance").at("is_maintenance"), true);
    EXPECT_TRUE(me.Do("POST /api/ClientMaintenance/check_bypass", {{"UniqueId", "AB12"}})["IsAllowedToBypass"].Flag());
}

TEST_F(ServerTest, BundlesMatchTheCatalogueAndResume) {
    const Json catalog = ParseJson(Get(server.CatalogUrl()).body);
    const View bundle = View(catalog)["bundles"].At(0);
    const std::string path = "/cdn/content/Android/" + bundle["name"].Text();
    const std::string bytes = Get(path).body;
    EXPECT_EQ(Sha256Hex(bytes), bundle["sha256"].Text());

    server.InjectFault({.path = ".bundle", .kind = FaultKind::Truncate});
    const HttpReply half = Get(path);
    const HttpReply rest = Get(path, "Range: bytes=" + std::to_string(half.body.size()) + "-\r\n");
    EXPECT_FALSE(half.isComplete);
    EXPECT_EQ(rest.status, 206);
    EXPECT_TRUE(half.body + rest.body == bytes);

    for (const char* outside :
         {"/cdn/content/Android/../../sandbox/rules.json", "/cdn/content/Android/%2e%2e/x", "/../etc/passwd"}) {
        EXPECT_EQ(Get(outside).status, 404);
    }
}

TEST(SandboxAssets, ABundleIsItsFilesEachAfterItsPathAndSizeAndTheCatalogueListsItsHash) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sandbox-bundles-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::string binary;
    for (int i = 0; i < 70'000; ++i)
        binary += char(i * 131 % 251);
    // Bundles of one file, of several in nested folders (a NUL, an empty file, a large one), and a loose file that
    // belongs to none.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"alpha/one.xml", "<a/>"},
        {"alpha/sub/two.bin", std::string("x\0y", 3)},
        {"alpha/sub/empty", ""},
        {"alpha/z_large", binary},
        {"beta/only.txt", "beta\nlines\n"},
        {"loose.txt", "in no bundle"},
    };
    for (const auto& [name, bytes] : files) {
        std::filesystem::create_directories((folder / "content" / name).parent_path());
        std::ofstream(folder / "content" / name, std::ios::binary) << bytes;
    }
    // The plain form: each file of the bundle's folder in the order of its path's text.
    const auto plainBundle = [&](const std::string& top) {
        std::vector<std::pair<std::string, std::string>> parts;
        for (const auto& [name, bytes] : files) {
            if (name.starts_with(top + "/"))
                parts.emplace_back((folder / "content" / name).string(), name.substr(top.size() + 1));
        }
        std::ranges::sort(parts);
        std::string bundle;
        for (const auto& [path, inner] : parts) {
            const std::string bytes = std::find_if(files.begin(), files.end(), [&](const auto& file) {
                                          return file.first == top + "/" + inner;
                                      })->second;
            bundle += inner + "\n" + std::to_string(bytes.size()) + "\n" + bytes;
        }
        return bundle;
    };

    Assets assets(folder);
    const Json catalog = ParseJson(assets.ContentFile("catalog_root.json")->bytes);
    ASSERT_EQ(View(catalog)["bundles"].Size(), 2u);
    for (const std::string top : {"alpha", "beta"}) {
        const Blob* bundle = assets.ContentFile(top + ".bundle");
        ASSERT_TRUE(bundle) << top;
        EXPECT_TRUE(bundle->bytes == plainBundle(top)) << top;
        EXPECT_EQ(bundle->hash, Sha256Hex(plainBundle(top))) << top;
        const View listed = View(catalog)["bundles"].At(top == "alpha" ? 0 : 1);
        EXPECT_EQ(listed["name"].Text(), top + ".bundle");
        EXPECT_EQ(listed["sha256"].Text(), bundle->hash);
        EXPECT_EQ(listed["size"].Int(), int64_t(bundle->bytes.size()));
    }
    EXPECT_FALSE(assets.ContentFile("loose.txt"));
    std::filesystem::remove_all(folder);
}

// A sandbox started again on the same files serves what the first one served without reading them all, and one
// started after a file has changed, even to a text of the same size, serves what the files now hold.
TEST(SandboxAssets, WhatIsKeptBetweenStartsFollowsTheFilesItCameFrom) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("sandbox-kept-" + std::to_string(getpid()));
    const fs::path folder = root / "assets", kept = root / "kept";
    fs::remove_all(root);
    const auto write = [&](const std::string& name, const std::string& bytes) {
        fs::create_directories((folder / name).parent_path());
        std::ofstream(folder / name, std::ios::binary) << bytes;
    };
    write("content/alpha/one.xml", "<a/>");
    write("content/beta/two.txt", "beta");
    write("texts/menu.json", R"({"MENU_OK": {"en": "OK"}})");
    write("gamedata/game.json", R"({"game_info": {"start": "@today"}})");

    struct Served {
        std::string catalog, alpha, beta, texts, gameData;
        Stamp textsStamp, gameDataStamp;
    };
    const auto start = [&] {
        Assets assets(folder);
        assets.KeepIn(kept);
        const std::shared_ptr<const GameData> gameData = assets.GameDataAt(TEST_START_TIME);
        Served served{.textsStamp = assets.LocalizationStamp(), .gameDataStamp = gameData->DocumentStamp()};
        served.catalog = assets.ContentFile("catalog_root.json")->bytes;
        const Json catalog = ParseJson(served.catalog);
        const View listed = View(catalog)["bundles"];
        EXPECT_EQ(listed.Size(), 2u);
        for (const auto& [name, bytes] : {std::pair{"alpha.bundle", &served.alpha}, {"beta.bundle", &served.beta}}) {
            const Blob* bundle = assets.ContentFile(name);
            EXPECT_TRUE(bundle) << name;
            if (!bundle)
                continue;
            *bytes = bundle->bytes;
            const View entry = listed.First("name", name);
            EXPECT_EQ(entry["sha256"].Text(), Sha256Hex(bundle->bytes)) << name;
            EXPECT_EQ(entry["size"].Int(), int64_t(bundle->bytes.size())) << name;
        }
        EXPECT_FALSE(assets.ContentFile("gamma.bundle"));
        served.texts = assets.Localization()->bytes;
        served.gameData = gameData->Document().bytes;
        EXPECT_EQ(served.textsStamp.hash, Sha256Hex(served.texts));
        EXPECT_EQ(served.textsStamp.size, served.texts.size());
        EXPECT_EQ(served.gameDataStamp.hash, Sha256Hex(served.gameData));
        EXPECT_EQ(served.gameDataStamp.size, served.gameData.size());
        return served;
    };

    const Served first = start();
    ASSERT_TRUE(fs::exists(kept / "assets.json"));
    const Served again = start();
    EXPECT_EQ(again.catalog, first.catalog);
    EXPECT_EQ(again.textsStamp.hash, first.textsStamp.hash);
    EXPECT_EQ(again.gameDataStamp.hash, first.gameDataStamp.hash);

    // Texts of the same sizes, each written a second after the last: every change is seen.
    const auto rewrite = [&](const std::string& name, const std::string& bytes) {
        const fs::file_time_type time = fs::last_write_time(folder / name);
        write(name, bytes);
        fs::last_write_time(folder / name, time + std::chrono::seconds(1));
    };
    rewrite("content/alpha/one.xml", "<b/>");
    rewrite("texts/menu.json", R"({"MENU_OK": {"en": "KO"}})");
    rewrite("gamedata/game.json", R"({"game_info": {"start": "@today", "n": 1}})");
    const Served changed = start();
    EXPECT_NE(changed.catalog, first.catalog);
    EXPECT_NE(changed.alpha, first.alpha);
    EXPECT_EQ(changed.beta, first.beta);
    EXPECT_NE(changed.texts, first.texts);
    EXPECT_NE(changed.gameData, first.gameData);

    // A kept file that cannot be read is built again.
    std::ofstream(kept / "assets.json") << "{ not json";
    EXPECT_EQ(start().catalog, changed.catalog);
    fs::remove_all(root);
}

// A sandbox started on a kept catalogue reads a bundle when it is first fetched, from files that may have changed since
// the catalogue was made. A bundle that is then not what the catalogue lists is not served under its name, whatever
// the change, and the other bundles still are; once the files are back as they were, it is served again. The bundle
// was served with other bytes than the catalogue's hash, and one whose file had shrunk failed with the file's path.
TEST(SandboxAssets, ABundleWhoseFilesChangedSinceItsCatalogueIsNotServed) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("sandbox-changed-" + std::to_string(getpid()));
    const fs::path folder = root / "assets", kept = root / "kept";
    const fs::path one = folder / "content/alpha/one.xml";
    const std::string original = "<alpha>first</alpha>";
    const auto write = [](const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"the same size, other bytes", [&] { write(one, "<alpha>other</alpha>"); }},
        {"shorter", [&] { write(one, "<a/>"); }},
        {"longer, its start changed", [&] { write(one, "<alpha>second</alpha> and more"); }},
        {"removed", [&] { fs::remove(one); }},
    };
    for (const auto& [what, change] : changes) {
        fs::remove_all(root);
        write(one, original);
        write(folder / "content/alpha/two.xml", "<two/>");
        write(folder / "content/beta/only.txt", "beta");
        std::string catalog;
        {
            Assets first(folder);
            first.KeepIn(kept);
            catalog = first.ContentFile("catalog_root.json")->bytes;
        }
        const fs::file_time_type time = fs::last_write_time(one);
        Assets assets(folder);
        assets.KeepIn(kept);
        ASSERT_EQ(assets.ContentFile("catalog_root.json")->bytes, catalog) << what;
        change();
        EXPECT_FALSE(assets.ContentFile("alpha.bundle")) << what;
        const Blob* beta = assets.ContentFile("beta.bundle");
        ASSERT_TRUE(beta) << what;
        EXPECT_EQ(View(ParseJson(catalog))["bundles"].First("name", "beta.bundle")["sha256"].Text(), beta->hash);
        write(one, original);
        fs::last_write_time(one, time);
        const Blob* alpha = assets.ContentFile("alpha.bundle");
        ASSERT_TRUE(alpha) << what;
        EXPECT_EQ(View(ParseJson(catalog))["bundles"].First("name", "alpha.bundle")["sha256"].Text(), alpha->hash);
    }
    fs::remove_all(root);
}

// The texts' version, which the remote configuration announces and the client keeps its texts by, is that of the
// texts that are served, whatever changes in their files while the sandbox runs and whether or not its stamp was kept
// from an earlier start: the client that keeps the texts of one version holds those texts. A sheet that cannot be read
// is left out, and the others are served, as the game cannot start without texts. The texts were served as they were
// first built, under the stamp first made; a stamp kept from an earlier start was announced for texts built from the
// files as they stood at the first fetch; and a broken sheet failed the remote configuration with a 500.
TEST(SandboxAssets, TheTextsAndTheirVersionFollowTheirFiles) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("sandbox-texts-" + std::to_string(getpid()));
    const fs::path folder = root / "assets", kept = root / "kept";
    const auto write = [](const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    };
    const fs::path menu = folder / "texts/menu.json", more = folder / "texts/more.json";
    const std::string original = R"({"MENU_OK": {"en": "OK"}})";
    const struct {
        const char* what;
        std::function<void()> change;
        /// What the served texts hold once it is made.
        std::vector<std::string> holds;
        std::vector<std::string> lacks;
    } changes[] = {
        {"a text of the same size",
         [&] {
             const fs::file_time_type time = fs::last_write_time(menu);
             write(menu, R"({"MENU_OK": {"en": "KO"}})");
             fs::last_write_time(menu, time + std::chrono::seconds(1));
         },
         {"KO", "ERROR_1"},
         {}},
        {"a sheet added", [&] { write(more, R"({"MENU_MORE": {"en": "More"}})"); }, {"OK", "More"}, {}},
        {"a sheet removed", [&] { fs::remove(menu); }, {"ERROR_1"}, {"MENU_OK"}},
        {"a sheet broken", [&] { write(menu, R"({"MENU_OK": {"en": )"); }, {"ERROR_1"}, {"MENU_OK", "menu"}},
    };
    for (const bool isKept : {false, true}) {
        for (const auto& [what, change, holds, lacks] : changes) {
            SCOPED_TRACE(fmt::format("{}{}", what, isKept ? ", from a kept stamp" : ""));
            fs::remove_all(root);
            write(menu, original);
            write(folder / "packaged/texts/errors.json", R"({"ERROR_1": {"en": "Failed"}})");
            if (isKept) {
                Assets first(folder);
                first.KeepIn(kept);
                first.LocalizationStamp();
            }
            const fs::file_time_type time = fs::last_write_time(menu);
            Assets assets(folder);
            if (isKept) {
                assets.KeepIn(kept);
            }
            const Stamp before = assets.LocalizationStamp();
            change();
            const Stamp announced = assets.LocalizationStamp();
            const std::shared_ptr<const Blob> texts = assets.Localization();
            EXPECT_NE(announced.hash, before.hash);
            EXPECT_EQ(announced.hash, texts->hash);
            EXPECT_EQ(announced.size, texts->bytes.size());
            EXPECT_EQ(assets.LocalizationStamp().hash, texts->hash);
            for (const std::string& text : holds) {
                EXPECT_THAT(texts->bytes, testing::HasSubstr(text));
            }
            for (const std::string& text : lacks) {
                EXPECT_THAT(texts->bytes, testing::Not(testing::HasSubstr('"' + text + '"')));
            }
            fs::remove(more);
            write(menu, original);
            fs::last_write_time(menu, time);
            EXPECT_EQ(assets.LocalizationStamp().hash, before.hash);
            EXPECT_EQ(assets.Localization()->hash, before.hash);
        }
    }
    fs::remove_all(root);
}

// Every page reads in English and in Thai, paragraph for paragraph, and a page asked for without its language is
// served in the reader's.
TEST_F(ServerTest, EveryPageHasAsManyParagraphsInThai) {
    std::ifstream file(TestOptions().assetsDir / "sandbox/pages.json");
    const Json pages = ParseJson(std::string{std::istreambuf_iterator<char>(file), {}});
    int english = 0;
    for (const auto& [name, page] : View(pages).Members()) {
        if (name.ends_with("-th"))
            continue;
        english++;
        const std::string base = name.ends_with("-en") ? name.substr(0, name.size() - 3) : name;
        const View thai = View(pages)[base + "-th"];
        ASSERT_TRUE(thai) << name << " has no Thai page";
        EXPECT_EQ(thai["paragraphs"].Size(), page["paragraphs"].Size()) << name;
        if (base == name)
            EXPECT_NE(Get("/pages/" + name, "Accept-Language: th-TH,th;q=0.9\r\n").body.find(thai["title"].Text()),
                      std::string::npos)
                << name << " is served in Thai";
    }
    EXPECT_GE(english, 6);
}

TEST_F(ServerTest, BadRequestsAreTurnedAway) {
    const std::string before = server.ReadPlayer("", me.playerId);
    EXPECT_EQ(Get("/api/Player/get?PlayerId=" + me.playerId).status, 401);
    EXPECT_EQ(Get("/api/Player/get?PlayerId=" + me.playerId, "Authorization: Bearer guess\r\n").status, 401);
    EXPECT_EQ(Fetch(server.Port(), "POST /api/Player/update_name", "", std::string(2 << 20, 'x')).status, 413);
    EXPECT_EQ(Fetch(server.Port(), "NO SUCH THING").status, 400);
    EXPECT_EQ(me.Send("POST /api/Player/update_name", {{"Name", "\xff\xfe name"}}).status, 400);
    EXPECT_EQ(Fetch(server.Port(), "POST /api/Player/update_name?PlayerId=" + me.playerId, "", "Name=Mallory").status,
              401);
    EXPECT_TRUE(server.ReadPlayer("", me.playerId) == before);
    EXPECT_EQ(me.Refused("POST /api/auth/create-token", {{"Password", "wrong"}}), "4000601");
    EXPECT_EQ(me.Refused("POST /api/mission/end", {{"Data", "{broken"}}), "5020002");
    EXPECT_EQ(me.Refused("POST /api/stamina/refill", {{"RefillCount", "-1"}}), "5090001");

    Client stranger(server, "second");
    stranger.Register();
    stranger.playerId = me.playerId;
    EXPECT_EQ(stranger.Refused("POST /api/stamina/refill", {{"RefillCount", "1"}}), "4000601");
    EXPECT_EQ(stranger.Refused("POST /api/GameUser/delete_cascade?UserId=" + me.userId), "4000601");

    server.EditPlayer(R"({"Private": {"BanCode": "4000901"}})", me.playerId);
    EXPECT_EQ(me.Refused("GET /api/Player/get"), "4000901");
}

// The device id lies in the clear on the device, so a token made with it acts for nobody until a sign-in carries the
// account's own credential: the guest id here.
TEST_F(ServerTest, ATokenActsForAnAccountOnlyOnceItsOwnCredentialSignedIn) {
    Client sameDevice(server, "first");
    sameDevice.playerId = me.playerId;
    EXPECT_EQ(sameDevice.Refused("GET /api/Player/get"), "4000601");
    EXPECT_EQ(sameDevice.Refused("POST /api/Player/update_name", {{"Name", "Mallory"}}), "4000601");
    EXPECT_EQ(sameDevice.Refused("GET /api/GameUser/get?UserId=someone-else"), "3000404");
    EXPECT_EQ(sameDevice.Refused("POST /api/GameUser/delete_cascade?UserId=" + me.userId), "4000601");

    sameDevice.Do("GET /api/GameUser/get?UserId=" + me.userId);
    EXPECT_EQ(sameDevice.Do("GET /api/Player/get")["Id"].Text(), me.playerId);
}

TEST_F(ServerTest, FaultsHitOnceAndDelaysRunOnTheClock) {
    for (const auto& [kind, status] :
         {std::pair(FaultKind::Status500, 500), {FaultKind::Status503, 503}, {FaultKind::Cut, 0}}) {
        server.InjectFault({.path = "/CONFIG", .kind = kind});
        EXPECT_EQ(Get("/config").status, status);
        EXPECT_EQ(Get("/config").status, 200);
    }
    // A garbage body or a cut connection comes instead of handling the call.
    for (const FaultKind kind : {FaultKind::Garbage, FaultKind::Cut}) {
        server.InjectFault({.path = "update_name", .kind = kind});
        const HttpReply reply = me.Send("POST /api/Player/update_name", {{"Name", "Robin"}});
        EXPECT_EQ(reply.status, kind == FaultKind::Garbage ? 200 : 0);
        EXPECT_THROW(ParseJson(reply.body), std::exception);
        EXPECT_NE(me.Stored("/Name").Text(), "Robin");
    }
    server.InjectFault({.path = "/config", .kind = FaultKind::Delay, .delay = 5s});
    Connection waiting(server.Port());
    waiting.Write("GET /config?a=b HTTP/1.1\r\nHost: test\r\n\r\n");
    EXPECT_EQ(server.WaitUntilIdle().requestsHeld, 1);
    server.Advance(4999ms);
    EXPECT_FALSE(waiting.IsReadable());
    server.Advance(1ms);
    EXPECT_EQ(ReadReply(waiting).status, 200);
    EXPECT_EQ(server.RequestCount("config"), 7);
    EXPECT_EQ(server.LastRequest("config"), (FieldList{{"a", "b"}}));
}

// Time that passes waits on the sandbox's thread only when it reaches something that the thread has to do: a held
// reply, a hub's ping, a hub's or a connection's time-out.
TEST_F(ServerTest, TheClockAsksTheThreadForNothingUntilItReachesWhatIsDue) {
    Hub hub(server, me.token);
    server.InjectFault({.path = "/config", .kind = FaultKind::Delay, .delay = 5s});
    Connection waiting(server.Port());
    waiting.Write("GET /config HTTP/1.1\r\nHost: test\r\n\r\n");
    const auto isQuiet = [&](Duration duration) {
        server.WaitUntilIdle();
        const std::uint64_t before = server.Events();
        server.Advance(duration);
        return server.Events() == before;
    };
    // From the handshake's reply at 0 s: the reply at 5 s, pings at 10 and 20 s, and the hub's silence at 30 s.
    EXPECT_TRUE(isQuiet(4999ms));
    EXPECT_FALSE(waiting.IsReadable());
    EXPECT_FALSE(isQuiet(1ms));
    EXPECT_EQ(ReadReply(waiting).status, 200);
    for (int ping = 0; ping < 2; ++ping) {
        EXPECT_TRUE(isQuiet(ping ? 9999ms : 4999ms));
        EXPECT_FALSE(isQuiet(1ms));
        EXPECT_EQ(hub.NextRecord().at("type"), 6);
    }
    EXPECT_TRUE(isQuiet(9999ms));
    EXPECT_FALSE(isQuiet(1ms));
    hub.SendClose();
    EXPECT_EQ(hub.CloseCode(), 1000);
    // The reply's connection, kept alive, closes once it has been idle for 130 s.
    EXPECT_TRUE(isQuiet(104999ms));
    EXPECT_FALSE(waiting.IsReadable());
    EXPECT_FALSE(isQuiet(1ms));
    server.WaitUntilIdle();
    EXPECT_TRUE(waiting.IsReadable() && waiting.Read(1).empty());
}

TEST_F(ServerTest, HubJoinsRecordsAndAnswersQueuedReads) {
    Hub hub(server, me.token, false);
    hub.SendFrame("{\"protocol\":\"js");
    hub.SendFrame("on\",\"version\":1}\x1e{\"type\"");
    hub.SendFrame(":6}\x1e");
    EXPECT_EQ(hub.NextRecord(), Json(Object()));

    me.Do("POST /api/broadcast/heartbeat", {{"EventName", "HEARTBEAT"}, {"ClientId", hub.id}});
    EXPECT_EQ(hub.Received("HEARTBEAT").size(), 1);
    me.Do("GET /api/playerqueue/get?ConnectionId=" + hub.id);
    const Json player = Unpack(hub.Received("GET_PLAYER").at(0));
    // A new player starts with the tutorials that the rules list as done: none, as with a real backend.
    std::ifstream rules(TestOptions().assetsDir / "sandbox" / "rules.json");
    const Json ruled = ParseJson(std::string(std::istreambuf_iterator<char>(rules), {}));
    EXPECT_EQ(View(player)["Tutorials"].Size(), View(ruled)["tutorials"].Size());
    EXPECT_EQ(View(player)["Tutorials"].Size(), 0);
    EXPECT_FALSE(View(player)["Private"]);
    me.Do("GET /api/ShopQueue/get/?ConnectionId=" + hub.id);
    EXPECT_TRUE(View(Unpack(hub.Received("GET_SHOP").at(0)))["Next"]["PlayerProductPriceList"]);

    server.Advance(15s);
    EXPECT_EQ(hub.NextRecord().at("type"), 6);
    EXPECT_EQ(server.WaitUntilIdle().hubConnections.at(hub.id).records, 5);
    server.DropHub();
    EXPECT_TRUE(hub.NextRecord().is_null());

    Hub other(server, me.token, false);
    other.SendFrame("{\"protocol\":\"messagepack\",\"version\":1}\x1e");
    EXPECT_TRUE(View(other.NextRecord())["error"]);
    EXPECT_TRUE(other.NextRecord().is_null());
}

TEST_F(ServerTest, OnlyAnotherDeviceSignsThePlayerOut) {
    const auto first = GoOnline(me), reconnected = GoOnline(me);
    EXPECT_TRUE(first->Received("FORCE_DISCONNECT").empty());

    me.Do("POST /api/GameUser/bind_social", {{"UserId", me.userId}, {"SocialId", "a&b"}, {"SocialName", "mail"}});
    Client tablet(server, "tablet");
    const View found = tablet.Do("GET /api/GameUser/register_or_get?UserId=&SocialId=a%26b&SocialName=mail");
    EXPECT_FALSE(found["IsNewUser"].Flag());
    tablet.playerId = found["GameUser"]["PlayerRegionModels"].At(0)["PlayerId"].Text();
    GoOnline(tablet);
    EXPECT_EQ(reconnected->Received("FORCE_DISCONNECT").size(), 1);

    tablet.Do("POST /api/GameUser/delete_cascade?UserId=" + me.userId);
    EXPECT_TRUE(server.PlayerIds().empty());
    EXPECT_TRUE(tablet.Do("GET /api/GameUser/register_or_get?SocialId=a%26b&SocialName=mail")["IsNewUser"].Flag());
}

TEST_F(ServerTest, LoadingThePlayerPushesNoProgress) {
    const auto hub = GoOnline(me);
    server.Advance(24h);
    me.Do("GET /api/Player/get?ConnectionId=" + hub->id);
    EXPECT_TRUE(hub->Received("UPDATE_TASKS_PROGRESSION").empty());
}

TEST_F(ServerTest, APlayerWithoutAGuestAccountIsFoundByItsLogin) {
    Client phone(server, "phone");
    const FieldList login = {{"SocialId", "42"}, {"Social", "mail"}};
    EXPECT_FALSE(phone.Do("GET /api/Player/exist_with_social", login));
    phone.Do("POST /api/Player/register_with_social?Id=p42", login);
    EXPECT_EQ(Client(server, "tablet").Do("GET /api/Player/get_by_social", login)["Id"].Text(), "p42");
    EXPECT_EQ(me.Refused("POST /api/Player/bind_social", login), "4000408");
    EXPECT_EQ(me.Refused("POST /api/Player/register?Id=p42"), "4000501");
    EXPECT_EQ(phone.Do("GET /api/auth/verify-token-player")["Token"].Text(), phone.token);
}

TEST(SandboxStore, AnAcknowledgedChangeOutlivesTheProcess) {
    Options options = TestOptions();
    options.dataDir = std::filesystem::temp_directory_path() / ("pellinor-sandbox-test-" + std::to_string(getpid()));
    EXPECT_EXIT(
        {
            Sandbox server(options);
            Client client(server, "phone");
            client.Register();
            client.Do("POST /api/Player/update_name", {{"Name", "Robin"}});
            raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    {
        Sandbox server(options);
        Client client(server, "phone");
        client.Do("GET /api/GameUser/get?UserId=" +
                  View(ParseJson(server.ReadPlayer("/Private/UserId", "player-phone"))).Text());
        EXPECT_EQ(client.Do("GET /api/Player/get?PlayerId=player-phone")["Name"].Text(), "Robin");
    }
    std::filesystem::remove_all(options.dataDir);
}

// The lists of players read a listing of them that the store keeps; a store written before it had one has it built
// from its players when the sandbox starts, so that they are found as before.
TEST(SandboxStore, AStoreWithoutItsListingOfPlayersHasItBuiltAtTheStart) {
    Options options = TestOptions();
    options.dataDir = std::filesystem::temp_directory_path() / ("pellinor-sandbox-list-" + std::to_string(getpid()));
    std::string code;
    {
        Sandbox server(options);
        Client robin(server, "robin");
        robin.Register();
        robin.Do("POST /api/Player/update_name", {{"Name", "Robin"}});
        code = robin.Stored("/Code").Text();
        Client(server, "other").Register();
    }
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open((options.dataDir / "sandbox.sqlite").c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, "DELETE FROM documents WHERE kind = 'index'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_changes(database), 1);
    sqlite3_close(database);
    {
        Sandbox server(options);
        Client other(server, "other");
        other.Do("GET /api/GameUser/get?UserId=" +
                 View(ParseJson(server.ReadPlayer("/Private/UserId", "player-other"))).Text());
        other.playerId = "player-other";
        const View found = other.Do("GET /api/PlayerFriend/search_by_key?keyword=robin&howMany=10&page=1");
        EXPECT_EQ(found["Total"].Int(), 1);
        EXPECT_EQ(found["Data"].At(0)["Code"].Text(), code);
        other.Do("POST /api/Player/update_name", {{"Name", "Marian"}});
        EXPECT_EQ(other.Do("GET /api/PlayerFriend/search_by_key?keyword=marian&howMany=10&page=1")["Total"].Int(), 1);
    }
    std::filesystem::remove_all(options.dataDir);
}

} // namespace sandbox::test
