#include "sandbox/sandbox.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdlib>
#include <iostream>

namespace {

namespace fs = std::filesystem;

/// The `sandbox` folder of the game's own data folder, so that the game's sandbox and this one share their players; a
/// relative XDG_DATA_HOME is passed over, as the game passes it over.
fs::path DefaultDataDir() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
        return fs::path(data) / "pellinor" / "sandbox";
    }
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local" / "share" / "pellinor" / "sandbox";
}

} // namespace

int main(int argc, char** argv) {
    sandbox::Options options;
    options.assetsDir = fs::read_symlink("/proc/self/exe").parent_path() / "assets";
    options.dataDir = DefaultDataDir();

    CLI::App app("Pellinor's stand-in servers, on loopback. The first line printed is the address for --config-url.");
    app.add_option("--port", options.port, "The port to listen on; a free one by default");
    app.add_option("--data-dir", options.dataDir, "Where players are kept")->capture_default_str();
    app.add_option("--assets-dir", options.assetsDir, "The game data, texts and content to serve")
        ->capture_default_str();
    app.add_option("--seed", options.seed, "Fixes ids, draws and drops");
    app.add_option("--client-version", options.clientVersion, "The game version to support")->capture_default_str();
    const auto inSeconds = [](sandbox::Duration duration) { return std::chrono::duration<double>(duration).count(); };
    double headerSeconds = inSeconds(options.timeouts.header), idleSeconds = inSeconds(options.timeouts.idle),
           hubSeconds = inSeconds(options.timeouts.hub);
    app.add_option("--header-timeout", headerSeconds, "Seconds that a request may take to arrive")
        ->capture_default_str();
    app.add_option("--idle-timeout", idleSeconds, "Seconds that a kept-alive connection may wait for its next request")
        ->capture_default_str();
    app.add_option("--hub-timeout", hubSeconds, "Seconds that a hub client may stay silent, pings included")
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    const auto seconds = [](double count) {
        return std::chrono::round<sandbox::Duration>(std::chrono::duration<double>(count));
    };
    options.timeouts = {.header = seconds(headerSeconds), .idle = seconds(idleSeconds), .hub = seconds(hubSeconds)};

    // A log whose reader has gone ends nothing: its lines are lost, as are those of a log on a full disk.
    std::signal(SIGPIPE, SIG_IGN);
    // Blocked before the server's thread starts, so that only the wait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        const sandbox::Sandbox server(options);
        std::cout << server.ConfigUrl() << std::endl;
        int signal = 0;
        sigwait(&stopSignals, &signal);
    } catch (const std::exception& error) {
        std::cerr << "pellinor-sandbox: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
