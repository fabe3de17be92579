#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/asset.h"
#include "engine/scene/scene_object.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/status_effect_data.h"
#include "support/backend_test.h"

#include <array>
#include <cmath>
#include <set>

namespace pellinor {
namespace {

constexpr int COLUMNS = 8;
constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;
constexpr int NAME_HEIGHT = 34;
/// The height of a row in world units, seen by an orthographic camera; a figure is about 1.9 tall and stands above its
/// name.
constexpr float ROW = 2.8f;
/// Two figures that differ less than this in their colours are hard to tell apart at a glance: two figures of one
/// palette and different builds come to about 0.32, the closest two of the cast to about 0.4.
constexpr float LEAST_DIFFERENCE = 0.35f;

/// A coarse colour histogram of what is drawn in one cell, with the ground left out.
using Histogram = std::array<float, 64>;

/// Every figure of the cast side by side, so that a look-alike shows, drawn once to a picture of its own.
class CastSheet : public BackendTest {
protected:
    void SetUp() override { LoadGameData(); }

    /// Playable characters, enemies and bosses, then the summons that are figures. An enemy entry that fights with
    /// the battle model of an enemy already listed is that enemy's figure, and is not listed again.
    std::vector<std::string> Cast() const {
        std::vector<std::string> ids;
        const Ref<GameDataManager> data = Game().GetGameDataManager();
        for (const auto& [id, character] : data->GetAllActivePlayableCharacterData())
            ids.push_back(id);
        std::set<std::string> enemyModels;
        for (const auto& [id, enemy] : data->GetAllActiveEnemyCharacterData()) {
            const Shared<EnemyCharacterAssetData> assets = data->TryGetEnemyCharacterAssetData(id);
            if (!assets || enemyModels.insert(assets->AssetName).second)
                ids.push_back(id);
        }
        for (const auto& [id, summon] : data->GetSummonObjectData())
            if (AssetLibrary::Contains("Figure_" + id))
                ids.push_back(id);
        return ids;
    }

    /// Counted from the top left; the name under the figure is left out.
    static Histogram HistogramOf(Texture& shot, int column, int row, int rows) {
        const int width = WIDTH / COLUMNS;
        const int height = HEIGHT / rows;
        Histogram histogram{};
        int counted = 0;
        const Color ground = shot.GetPixel(column * width + 2, HEIGHT - 1 - row * height - 2);
        for (int y = row * height; y < (row + 1) * height - NAME_HEIGHT; y += 2) {
            for (int x = column * width; x < (column + 1) * width; x += 2) {
                const Color pixel = shot.GetPixel(x, HEIGHT - 1 - y);
                if (std::abs(pixel.r - ground.r) + std::abs(pixel.g - ground.g) + std::abs(pixel.b - ground.b) < 0.06f)
                    continue;
                const auto bin = [](float value) { return std::clamp(static_cast<int>(value * 4), 0, 3); };
                histogram[bin(pixel.r) * 16 + bin(pixel.g) * 4 + bin(pixel.b)] += 1;
                ++counted;
            }
        }
        for (float& share : histogram)
            share /= std::max(counted, 1);
        return histogram;
    }

    static float Difference(const Histogram& a, const Histogram& b) {
        float total = 0;
        for (size_t i = 0; i < a.size(); ++i)
            total += std::abs(a[i] - b[i]);
        return total;
    }
};

TEST_F(CastSheet, EveryFigureOfTheCastLooksUnlikeEveryOther) {
    const std::vector<std::string> cast = Cast();
    ASSERT_GE(cast.size(), 30u);
    const int rows = (static_cast<int>(cast.size()) + COLUMNS - 1) / COLUMNS;
    Service<Screen>().SetSize(WIDTH, HEIGHT);
    const float worldHeight = ROW * static_cast<float>(rows);
    const float worldWidth = worldHeight * WIDTH / HEIGHT;
    const float column = worldWidth / COLUMNS;
    // The camera looks down -z at the figures' faces, so +x is to the left of the picture.
    const Ref<SceneObject> studio = Build(fmt::format(
        R"(<object><camera id="camera" orthographic="true" orthographicSize="{}" near="0.1" far="100" depth="1000"
                             position="{} {} 20" rotation="0 180 0"/>
              <volume priority="-1" sky="#1B2547" horizon="#1B2547"/></object>)",
        worldHeight / 2, -worldWidth / 2, -worldHeight / 2));
    std::string names;
    for (size_t i = 0; i < cast.size(); ++i)
        names += fmt::format(R"(<text anchor="top-left" size="{} {}" offset="{} {}" look="caption" align="center"
                                      color="muted" text="{}"/>)",
                             WIDTH / COLUMNS, NAME_HEIGHT, (i % COLUMNS) * (WIDTH / COLUMNS),
                             -static_cast<int>((i / COLUMNS + 1) * (HEIGHT / rows) - NAME_HEIGHT), cast[i]);
    Build("<canvas>" + names + "</canvas>");

    std::vector<std::string> missing;
    for (size_t i = 0; i < cast.size(); ++i) {
        const std::string address = "Figure_" + cast[i];
        if (!AssetLibrary::Contains(address)) {
            missing.push_back(cast[i]);
            continue;
        }
        const float x = static_cast<float>(static_cast<int>(i) % COLUMNS) + 0.5f;
        const float y = static_cast<float>(static_cast<int>(i) / COLUMNS) + 1;
        Instantiate(address, studio->GetTransform())
            ->GetTransform()
            ->SetLocalPosition({-x * column, -y * ROW + 0.55f, 0});
    }
    EXPECT_TRUE(missing.empty()) << fmt::format("no figure for {}", fmt::join(missing, ", "));
    Frames(3);
    TexturePtr shot = Shot();
    if (const char* folder = std::getenv("PELLINOR_PICTURES"))
        shot->SavePng(std::filesystem::path(folder) / "cast_figures.png");

    std::vector<Histogram> looks;
    for (size_t i = 0; i < cast.size(); ++i)
        looks.push_back(HistogramOf(*shot, static_cast<int>(i) % COLUMNS, static_cast<int>(i) / COLUMNS, rows));
    for (size_t a = 0; a < cast.size(); ++a)
        for (size_t b = a + 1; b < cast.size(); ++b)
            EXPECT_GT(Difference(looks[a], looks[b]), LEAST_DIFFERENCE) << cast[a] << " looks like " << cast[b];
}

} // namespace
} // namespace pellinor
