/*
 * Tests the lookup from a character id and a zone number to the place where that character stands.
 * The manager picks a zone by number, the zone's table turns the id into an index, and its holder
 * turns the index into a position model. The fixture builds two such zones in one scene; the tests
 * ask the manager for whole lookups, and a holder or a template for the single step from an index.
 */
#include "game/exploration/spawn/exploration_spawn_points.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

/// Two zones: the first places three ids at two places and lists one id twice; the second has no table line for it.
class SpawnPointsTest : public engine::EngineTest {
protected:
    // A zone's number is its position in the manager's list, so zoneA is 0 and zoneB is 1. Each
    // zone object carries its own table and holder, and its template refers back to that same
    // object for both.
    SpawnPointsTest() {
        scene = Build(R"(<object>
            <object id="manager"><ExplorationSpawnPointManager hangoutCharacterSpawnPointTemplates="zoneA zoneB"/></object>
            <object id="zoneA">
              <ExplorationSpawnPointTemplate config="zoneA" transformsHolder="zoneA"/>
              <ExplorationSpawnPointConfig>
                <idToIndexList id="ashford" index="0"/><idToIndexList id="max" index="1"/>
                <idToIndexList id="lily" index="1"/><idToIndexList id="ashford" index="1"/>
              </ExplorationSpawnPointConfig>
              <HangoutTransformsHolder>
                <HangoutPositionsModels hangoutCharacterTransform="standA0" meetUpTransforms="meetA0 meetA1"/>
                <HangoutPositionsModels hangoutCharacterTransform="standA1"/>
              </HangoutTransformsHolder>
              <object id="standA0" position="1 0 0"/><object id="standA1" position="2 0 0"/>
              <object id="meetA0"/><object id="meetA1"/>
            </object>
            <object id="zoneB">
              <ExplorationSpawnPointTemplate config="zoneB" transformsHolder="zoneB"/>
              <ExplorationSpawnPointConfig><idToIndexList id="max" index="0"/></ExplorationSpawnPointConfig>
              <HangoutTransformsHolder><HangoutPositionsModels hangoutCharacterTransform="standB0"/></HangoutTransformsHolder>
              <object id="standB0" position="5 0 0"/>
            </object>
          </object>)");
        manager = scene->FindById("manager")->GetComponent<ExplorationSpawnPointManager>();
    }

    // Turns the success flag and the output argument into one optional, so that a model from a
    // failed lookup is never read.
    std::optional<HangoutPositionModel> Place(const std::string& id, int zone) {
        HangoutPositionModel model;
        if (!manager->TryGetCharacterHangoutPositionModel(id, zone, model))
            return std::nullopt;
        return model;
    }

    Ref<SceneObject> scene;
    Ref<ExplorationSpawnPointManager> manager;
};

TEST_F(SpawnPointsTest, ACharacterTakesThePlaceOfItsFirstLineAndItsMeetUpPoints) {
    // The second ashford line is refused with this error. The id keeps index 0 and stands at (1,
    // 0, 0), not at (2, 0, 0) where index 1 would put it.
    ExpectError("Fail the add data with key ashford into lookup");
    const std::optional<HangoutPositionModel> ashford = Place("ashford", 0);
    ASSERT_TRUE(ashford);
    EXPECT_EQ(ashford->HangoutCharacterTransform()->Position(), Vector3(1, 0, 0));
    EXPECT_EQ(ashford->MeetUpTransforms().size(), 2u);
    const std::optional<HangoutPositionModel> max = Place("max", 0);
    ASSERT_TRUE(max);
    EXPECT_EQ(max->HangoutCharacterTransform()->Position(), Vector3(2, 0, 0));
    EXPECT_TRUE(max->MeetUpTransforms().empty());
    // The same id has index 0 in the second zone's own table, which leads to standB0.
    EXPECT_EQ(Place("max", 1)->HangoutCharacterTransform()->Position(), Vector3(5, 0, 0));

    // The reverse lookup also keeps the refused line: ashford is listed at index 1, in the order
    // of the markup, although its forward entry points to 0.
    const auto& byPlace = scene->FindById("zoneA")->GetComponent<ExplorationSpawnPointConfig>()->GetIndexToIdsLookup();
    EXPECT_EQ(*byPlace.TryGet(1), (std::vector<std::string>{"max", "lily", "ashford"}));
}

TEST_F(SpawnPointsTest, AZoneOutOfRangeOrAnIdWithoutALinePlacesNobody) {
    // Just below and just above the valid zone numbers 0 and 1.
    for (const int zone : {-1, 2}) {
        ExpectError("is out of range");
        EXPECT_FALSE(Place("max", zone)) << zone;
    }
    // lily has a line in the first zone only, and the lookup does not fall back to it.
    ExpectError("Fail to get spawn point index from Id lily.");
    EXPECT_FALSE(Place("lily", 1));
}

TEST_F(SpawnPointsTest, APlaceGivesItsMeetUpPointsOnlyWhenItHasSome) {
    const Ref<HangoutTransformsHolder> holder = scene->FindById("zoneA")->GetComponent<HangoutTransformsHolder>();
    // The list goes in with a leftover entry; a size of 2 afterwards, not 3, shows that the call
    // replaces the contents.
    std::vector<Ref<Transform>> points{scene->GetTransform()};
    EXPECT_TRUE(holder->TryGetMeetUpPointsByIndex(0, points));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], scene->FindById("meetA0")->GetTransform());
    EXPECT_FALSE(holder->TryGetMeetUpPointsByIndex(1, points)) << "a place without meet-up points";
    EXPECT_TRUE(points.empty());
    for (const int outside : {-1, 2}) {
        // Refilled on each pass, since the call before has emptied it.
        points = {scene->GetTransform()};
        EXPECT_FALSE(holder->TryGetMeetUpPointsByIndex(outside, points)) << outside;
        EXPECT_TRUE(points.empty()) << "the list starts empty";
    }

    const Ref<ExplorationSpawnPointTemplate> zone =
        scene->FindById("zoneA")->GetComponent<ExplorationSpawnPointTemplate>();
    const HangoutPositionModel* model = nullptr;
    ASSERT_TRUE(zone->TryGetMeetUpPositionsByIndex(0, model));
    EXPECT_EQ(model->MeetUpTransforms().size(), 2u);
    EXPECT_FALSE(zone->TryGetMeetUpPositionsByIndex(5, model));
}

} // namespace
} // namespace pellinor
