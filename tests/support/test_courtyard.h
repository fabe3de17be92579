#pragma once

#include "sandbox/sandbox.h"

#include <fmt/format.h>

#include <string_view>

namespace pellinor {

/// A stage that belongs to the tests: two courtyard sub-stages of one wave each, a knight with five shamans and then
/// two brutes with four shamans, all of level 1, with three minutes on the clock. Tests whose battles rest on the
/// make-up of a stage (who stands where, how many waves come, how a seeded fight ends) fight here, so that the sample
/// game's acts can be paced and balanced without them.
inline constexpr const char* TEST_COURTYARD = "test_courtyard";
inline constexpr const char* TEST_COURTYARD_WAVES[] = {"test_courtyard_w1", "test_courtyard_w2"};

/// Publishes the stage and has the act `actId` (by default the expedition's first) play it: the act keeps its name,
/// rewards, objectives and place in the chapter. Call it before the client signs in, so that it loads the data.
inline void PublishTestCourtyard(sandbox::Sandbox& server, std::string_view actId = "exped_01_n_01") {
    server.PublishGameData(fmt::format(R"({{
        "mission_mode_act": {{"{0}": {{"stage_id": "test_courtyard"}}}},
        "mission_stage": {{"test_courtyard": {{"id": "test_courtyard", "localization_name": "expedition/act/1-1",
            "currency_required": "AnimaPower", "currency_required_amount": 6, "time_limit": 180,
            "display_enemy_ids": ["vesper_imp", "vesper_knight", "vesper_brute", "vesper_shaman", "vesper_archer"],
            "starting_substage_id": "test_courtyard_s1", "end_substage_id": "test_courtyard_s2",
            "additive_scenes": ["Sky_courtyard"], "sound_id": "s-bgm-battle"}}}},
        "stage_recommendation": {{"test_courtyard": {{"recommend_level": 1, "recommend_elements": ["Blood", "Spirit"],
            "recommend_skill_level": 20}}}},
        "mission_substage": {{
            "test_courtyard_s1": {{"id": "test_courtyard_s1", "prefab_path": "Substage_courtyard",
                "enemy_wave_ids": ["test_courtyard_w1"], "division_amount": 4}},
            "test_courtyard_s2": {{"id": "test_courtyard_s2", "prefab_path": "Substage_courtyard",
                "enemy_wave_ids": ["test_courtyard_w2"], "division_amount": 4}}}},
        "mission_enemy_wave": {{
            "test_courtyard_w1": {{"id": "test_courtyard_w1", "division": 2,
                "enemy_ids": ["vesper_knight", "vesper_shaman", "vesper_shaman", "vesper_shaman", "vesper_shaman",
                              "vesper_shaman"],
                "enemy_spawn_indices": [0, 1, 2, 3, 4, 5], "enemy_level": [1, 1, 1, 1, 1, 1],
                "combat_skills_levels": [1, 1, 1, 1, 1, 1],
                "weakness": ["fang-sin", "shadow", "shadow", "shadow", "shadow", "shadow"],
                "resistance": ["void", "spirit", "spirit", "spirit", "spirit", "spirit"]}},
            "test_courtyard_w2": {{"id": "test_courtyard_w2", "division": 2,
                "enemy_ids": ["vesper_brute", "vesper_brute", "vesper_shaman", "vesper_shaman", "vesper_shaman",
                              "vesper_shaman"],
                "enemy_spawn_indices": [0, 1, 2, 3, 4, 5], "enemy_level": [1, 1, 1, 1, 1, 1],
                "combat_skills_levels": [1, 1, 1, 1, 1, 1],
                "weakness": ["void", "void", "shadow", "shadow", "shadow", "shadow"],
                "resistance": ["sin", "sin", "spirit", "spirit", "spirit", "spirit"]}}}}}})",
                                       actId));
}

} // namespace pellinor
