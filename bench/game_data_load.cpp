/*
 * Times how long a GameDataManager takes to load a large JSON document, next to a bare parse of
 * the same text. The document is grown from the sample game once, before the timed loop. Each
 * iteration then times the parse and the load apart and reports the load alone as its time. While
 * it runs, a log entry of a kind other than Info marks the benchmark as failed.
 */
#include "engine/core/log.h"

#include "game/data/game_data_manager.h"
#include "sandbox/assets.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>
#include <chrono>

namespace pellinor {

namespace {

namespace json = boost::json;

constexpr size_t DOCUMENT_BYTES = 10'000'000;

/// The sample game, with the rows of its tables by id repeated under new ids until the document is large enough.
std::string MakeDocument() {
    const auto assets = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets";
    const json::object sample = json::parse(sandbox::Assets::Of(assets).GameDataAt({})->Document().bytes).as_object();
    json::object document = sample;
    std::string text;
    // Rows are copied from `sample` rather than from the growing document, so a pass adds one set:
    // row "7" gains "7_0", then "7_1". Only the key changes.
    for (int copy = 0; text.size() < DOCUMENT_BYTES; ++copy) {
        for (const auto& [name, table] : sample) {
            if (!table.is_object())
                continue;
            for (const auto& [id, row] : table.as_object()) {
                if (row.is_object() && (row.as_object().contains("id") || row.as_object().contains("action_id")))
                    document[name].as_object()[fmt::format("{}_{}", std::string_view(id), copy)] = row;
            }
        }
        text = json::serialize(document);
    }
    return text;
}

template <class Action>
double SecondsOf(Action action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// From text to ready tables; `x_parse` is that time over a bare parse of the same text.
void GameDataLoad(benchmark::State& state) {
    const std::string text = MakeDocument();
    Log::SetSink([&](LogKind kind, std::string_view) {
        if (kind != LogKind::Info)
            state.SkipWithError("A table was refused");
    });
    double loading = 0;
    double parsing = 0;
    for (auto _ : state) {
        // Declared outside the timed call, as `data` is, so that freeing it is not counted.
        json::value bare;
        parsing += SecondsOf([&] { bare = json::parse(text); });
        GameDataManager data;
        const double seconds = SecondsOf([&] { data.LoadDocument(text); });
        state.SetIterationTime(seconds);
        loading += seconds;
    }
    // The sink refers to this run's `state`, so it must not outlive the function.
    Log::SetSink({});
    state.counters["x_parse"] = loading / parsing;
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(GameDataLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace pellinor
