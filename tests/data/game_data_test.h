#pragma once

#include "game/data/game_data_manager.h"
#include "support/engine/engine_test.h"

namespace pellinor {

/// A registered GameDataManager, to be filled from a small document.
class GameDataTest : public EngineTest {
protected:
    GameDataTest() { data->Init(nullptr); }
    void Load(std::string_view json) { ASSERT_TRUE(data->LoadDocument(json)); }

    Ref<GameDataManager> data = SceneObject::Create("GameData")->AddComponent<GameDataManager>();
};

} // namespace pellinor
