/*
 * Turns an HTTP request into a response. Handle picks a branch by path: API calls go through a
 * route table and run inside a world transaction, while documents, pages and content are only
 * read, from the world's assets and settings. The remote configuration announces the document
 * addresses from the same constants that Handle compares paths with, so the two stay in step.
 * AccountOf stands apart from this path and resolves a token to its account.
 */
#include "sandbox/backend.h"

#include "sandbox/api/call.h"
#include "sandbox/util/encoding.h"

#include <algorithm>

namespace sandbox {

namespace {

constexpr std::string_view GAME_DATA_PATH = "/documents/gamedata.json";
constexpr std::string_view LOCALIZATION_PATH = "/documents/localization.json";
constexpr std::string_view PAGES_PATH = "/pages/";
// Written in lower case because CallApi compares it with an address that it has already lowered.
constexpr std::string_view CREATE_TOKEN = "post /api/auth/create-token";

// The table is built on the first call and shared afterwards. Keys are lowered as CallApi lowers
// its addresses, so letter case never decides a match. When two routes have the same address,
// emplace keeps the one listed first.
const std::map<std::string, Route>& RoutesByAddress() {
    static const auto BY_ADDRESS = [] {
        std::map<std::string, Route> byAddress;
        for (const Routes& routes : {AccountRoutes(), ActRoutes(), ArenaRoutes(), BlitzRoutes(), CharacterRoutes(),
                                     ItemRoutes(), LootBoxRoutes(), ProfileRoutes(), RewardRoutes(), SocialRoutes()}) {
            for (const Route& route : routes) {
                byAddress.emplace(ToLower(route.address), route);
            }
        }
        return byAddress;
    }();
    return BY_ADDRESS;
}

/// Takes a range of the form "bytes=N-", which is what resuming a download needs.
Response ServeFile(const Request& request, const Blob* file) {
    if (!file) {
        return Response::Error(404, "There is no such file.");
    }
    const std::size_t size = file->bytes.size();
    Response response{.headers = {{"Accept-Ranges", "bytes"}, {"ETag", '"' + file->hash + '"'}}};
    // A path ending in ".json" keeps the response's default JSON content type.
    if (!request.path.ends_with(".json")) {
        response.contentType = "application/octet-stream";
    }
    const std::string range = request.Header("range");
    const bool isResumed = range.starts_with("bytes=") && range.ends_with('-');
    // Cuts the number out between "bytes=" and the final "-": "bytes=400-" has 10 characters, so 3
    // are taken from position 6. A number that does not parse becomes -1 and is refused below. A
    // range of any other form is ignored, and the whole file goes out with status 200.
    const std::int64_t start = isResumed ? ParseInteger(range.substr(6, range.size() - 7)).value_or(-1) : 0;
    if (isResumed) {
        // A start equal to the size is refused too, so an empty file cannot be resumed, and `size
        // - 1` below cannot wrap around.
        if (start < 0 || std::size_t(start) >= size) {
            return Response::Error(416, "The range lies outside the file.");
        }
        response.status = 206;
        // The last position is inclusive: resuming 1000 bytes at 400 gives "bytes 400-999/1000"
        // and a body of 600 bytes.
        response.headers.emplace_back("Content-Range", fmt::format("bytes {}-{}/{}", start, size - 1, size));
    }
    response.body = file->bytes.substr(start);
    return response;
}

/// A page that has a version in the reader's first language ("terms" has "terms-th") is served in it; any other
/// language, and a page that names its language already, are served as they stand.
View PageFor(View pages, const std::string& name, const std::string& acceptLanguage) {
    // Keeps what stands before the first separator, so "th-TH,en;q=0.8" gives "th".
    const std::string language = ToLower(acceptLanguage.substr(0, acceptLanguage.find_first_of(",;-")));
    // Only plain letters may become part of a page name; a header such as "*" falls through to the
    // page as named.
    if (!language.empty() && language.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == language.npos) {
        if (const View translated = pages[name + "-" + language]) {
            return translated;
        }
    }
    return pages[name];
}

Response ServePage(View page) {
    if (!page) {
        return Response::Error(404, "There is no such page.");
    }
    // The window that shows a page names it already, so the title stays in the head and the body opens with the text.
    std::string html = fmt::format("<!doctype html>\n<title>{}</title>\n", page["title"].Text());
    for (const std::string& paragraph : page["paragraphs"].Texts()) {
        html += fmt::format("<p>{}</p>\n", paragraph);
    }
    return {.body = html, .contentType = "text/html; charset=utf-8"};
}

// The search goes on behind the inserted value, so a value that contains the placeholder is not
// replaced again. The placeholder must not be empty, or the search would never end.
void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
    for (auto at = text.find(placeholder); at != text.npos; at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

} // namespace

Response Backend::Handle(const Request& request) {
    const std::string& path = request.path;
    // Only this prefix is matched in any letter case; the paths below must match exactly. It comes
    // before the method check because API calls may use other methods than GET and HEAD.
    if (ToLower(path).starts_with("/api/")) {
        return CallApi(request);
    }
    if (request.method != "GET" && request.method != "HEAD") {
        return Response::Error(405, "This address is only read.");
    }
    if (path.empty()) {
        return {.body = "Pellinor sandbox\n", .contentType = "text/plain; charset=utf-8"};
    }
    if (path == CONFIG_PATH) {
        return RemoteConfig(request.baseUrl);
    }
    if (path == GAME_DATA_PATH) {
        return ServeFile(request, &world.gameData->Document());
    }
    if (path == LOCALIZATION_PATH) {
        // The temporary shared pointer lives until the end of this statement, which is long enough
        // because ServeFile copies the bytes into the response.
        return ServeFile(request, world.assets.Localization().get());
    }
    if (path.starts_with(PAGES_PATH)) {
        return ServePage(
            PageFor(world.Setting("pages"), path.substr(PAGES_PATH.size()), request.Header("accept-language")));
    }
    // Content is looked up by name in memory: no path of a request ever reaches the file system.
    return ServeFile(
        request, path.starts_with(CONTENT_PATH) ? world.assets.ContentFile(path.substr(CONTENT_PATH.size())) : nullptr);
}

std::optional<std::string> Backend::AccountOf(const std::string& token) {
    std::optional<std::string> account;
    world.Transact([&] {
        if (token.empty()) {
            return;
        }
        // Sessions are looked up by the hash of the token, not by the token itself.
        if (const Node session = world.store.Open("token", Sha256Hex(token))) {
            // The token of a deleted account acts for nobody, as its calls do, until it signs in again.
            const std::string userId = session["UserId"].Text();
            // A session without a user gives an empty account, which differs from the nothing
            // returned for an unknown token.
            if (userId.empty() || world.store.Open("user", userId)) {
                account = userId;
            }
        }
    });
    return account;
}

Response Backend::RemoteConfig(const std::string& baseUrl) const {
    const Stamp& gameData = world.gameData->DocumentStamp();
    const Stamp localization = world.assets.LocalizationStamp();
    const auto megabytes = [](size_t size) { return double(size) / (1 << 20); };
    // Versions are the first 8 characters of a document's hash, so they change along with its
    // content. Sizes are in units of 1048576 bytes: 5242880 bytes are announced as 5.
    Json documents = Object{{"game_config", Object{{"game_data_version", gameData.hash.substr(0, 8)},
                                                   {"game_data_url", baseUrl + std::string(GAME_DATA_PATH)},
                                                   {"game_data_size", megabytes(gameData.size)},
                                                   {"localization_version", localization.hash.substr(0, 8)},
                                                   {"localization_url", baseUrl + std::string(LOCALIZATION_PATH)},
                                                   {"game_localization_size", megabytes(localization.size)}}}};
    // Merged over the computed values, so it has to come after them and before the documents are
    // turned into text.
    MergePatch(documents, *world.Setting("remote_config"));

    std::string version = clientVersion;
    std::ranges::replace(version, '.', '_');
    Object values;
    for (const auto& [name, document] : View(documents).Members()) {
        // Each document is sent as a string holding JSON, not as a nested object. Placeholders are
        // replaced in that text, wherever in the document they stand.
        std::string text = ToText(*document);
        ReplaceAll(text, "{sandbox}", baseUrl);
        // Only "game_config" carries the client version: for "1.2.3" its key is
        // "release_game_config_1_2_3".
        values["release_" + name + (name == "game_config" ? "_" + version : "")] = text;
    }
    return {.body = ToText(values)};
}

Response Backend::CallApi(const Request& request) {
    const std::string address = ToLower(request.method + " " + request.path);
    const auto found = RoutesByAddress().find(address);
    if (found == RoutesByAddress().end()) {
        return Response::Error(404, "The backend has no such call.");
    }
    // Checked before the transaction starts, so no handler runs for a request with such a field.
    if (!std::ranges::all_of(request.fields, [](const auto& field) { return Utf8Length(field.second).has_value(); })) {
        return Response::Error(400, "A field is not UTF-8.");
    }
    const Route& route = found->second;
    Response response;
    try {
        // The lambda fills in the response, and the messages that Transact returns are then
        // attached to be sent after it.
        response.pushes = world.Transact([&] {
            Call call(world, request);
            // Creating a token is the one call that needs no session, since the client may not
            // have one yet.
            if (address != CREATE_TOKEN && !call.Session()) {
                response = Response::Error(401, "The bearer token is missing or unknown.");
                return;
            }
            Json data = route.handle(call);
            call.Finish();
            response.body = ToText(Object{{"isSuccess", true},
                                          {"errorCode", nullptr},
                                          {"error", nullptr},
                                          {"server_time", ToTicks(world.Now())},
                                          {"data", std::move(data)}});
        });
    } catch (const Refusal& refusal) {
        // A refusal without a code of its own takes the route's. This is a new response, so it
        // carries no pushes.
        return Response::Refusal(refusal.code.empty() ? route.errorCode : refusal.code, refusal.what(), world.Now());
    }
    return response;
}

} // namespace sandbox
