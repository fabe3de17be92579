#include "combat/fixed_battle.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace pellinor {

namespace {

double CpuSeconds() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

/// One expedition battle of the squad against `enemies` enemies, on auto, with nothing drawn: the battle whose outcome
/// the combat tests hold.
class BenchmarkBattle : public FixedBattle {
public:
    explicit BenchmarkBattle(int enemies) {
        EnterFixedBattle(enemies);
        clock = SharedContext::Get<TimeController>();
    }

    /// Game seconds stepped, and the CPU seconds they cost. Kept out of line, so that a profile can be collected over
    /// the steps alone.
    [[gnu::noinline]] std::pair<double, double> Step(int steps) {
        double gameSeconds = 0;
        const double start = CpuSeconds();
        for (int step = 0; step < steps && !battle->IsStageCompleted(); ++step) {
            const float delta = clock->UpdateLogic(static_cast<float>(FRAME));
            battle->UpdateLogic(delta);
            Frame();
            gameSeconds += delta;
        }
        return {gameSeconds, CpuSeconds() - start};
    }

    int Characters() const {
        return static_cast<int>(battle->PlayerCharacters().size() + battle->EnemyCharacters().size());
    }
    bool HasEnded() const { return battle->IsStageCompleted(); }
    int EndType() const { return static_cast<int>(battle->GameEndType()); }

private:
    void TestBody() override {}

    Ref<TimeController> clock;
};

/// Four against the range's enemies at 60 steps a second: `x_realtime` is game seconds per CPU second, and
/// `us_per_character` the CPU time of one step over the characters in the battle.
void BattleLogic(benchmark::State& state) {
    BenchmarkBattle battle(static_cast<int>(state.range(0)));
    const int characters = battle.Characters();
    double gameSeconds = 0;
    double cpuSeconds = 0;
    int steps = 0;
    for (auto _ : state) {
        if (battle.HasEnded()) {
            state.SkipWithError(fmt::format("The battle ended after {} steps, as {}", steps, battle.EndType()).c_str());
            break;
        }
        const auto [game, cpu] = battle.Step(60);
        gameSeconds += game;
        cpuSeconds += cpu;
        steps += 60;
        state.SetIterationTime(cpu);
    }
    state.counters["characters"] = characters;
    state.counters["x_realtime"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0;
    state.counters["us_per_character"] = steps > 0 && characters > 0 ? cpuSeconds / steps / characters * 1e6 : 0;
}
BENCHMARK(BattleLogic)->Arg(8)->Arg(60)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace pellinor
