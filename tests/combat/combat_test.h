#pragma once

#include "game/data/game_data_manager.h"
#include "game/foundation/shared_context.h"
#include "support/engine/engine_test.h"

namespace pellinor {

/// Game data for combat rules, registered where the battle code looks for it.
class CombatTest : public EngineTest {
protected:
    CombatTest() {
        data->Init(nullptr);
        SharedContext::Add<GameDataManager>(data.Get());
    }
    ~CombatTest() override { SharedContext::Remove<GameDataManager>(); }
    void Load(std::string_view json) { ASSERT_TRUE(data->LoadDocument(json)); }

    Ref<GameDataManager> data = SceneObject::Create("GameData")->AddComponent<GameDataManager>();
};

} // namespace pellinor
