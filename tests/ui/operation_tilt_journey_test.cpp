#include "engine/core/service.h"
#include "engine/input/input.h"
#include "game/ui/widgets/ui_tilt.h"
#include "journeys/lobby_journey.h"

namespace pellinor {
namespace {

using OperationTiltJourney = LobbyJourney;

// Tilting the phone turns the operations board a little, within its limits.
TEST_F(OperationTiltJourney, TheBoardFollowsTheGyroscopeWithinItsLimits) {
    EnterLobby();
    Press("operationButton");
    WaitFor("expeditionButton/operationButton");
    Seconds(0.5);
    const Ref<UITilt> tilt = Find<UITilt>("assaultPanel");
    ASSERT_TRUE(tilt);
    Service<Input>().FeedGyroscope({1.5f, -2.0f, 0});
    Seconds(1.5);
    EXPECT_FLOAT_EQ(tilt->TargetAngleDegreeX(), 2) << "held at the limit";
    EXPECT_FLOAT_EQ(tilt->TargetAngleDegreeY(), -6);
    EXPECT_GT(tilt->CurrentAngleDegreeX(), 1);
    EXPECT_LT(Find<RectTransform>("assaultPanel")->Rotation().w, 0.99999f);
    Picture("operations-tilted");

    // The board is fed every frame, so a still phone keeps the tilt where it is.
    Service<Input>().FeedGyroscope({0, 0, 0});
    Seconds(4);
    EXPECT_FLOAT_EQ(tilt->TargetAngleDegreeX(), 2);

    tilt->ResetRotation(); // as leaving the board does
    EXPECT_NEAR(Find<RectTransform>("assaultPanel")->Rotation().w, 1, 1e-6);
    Press("backButton");
    WaitUntilGone("expeditionButton/operationButton");
}

} // namespace
} // namespace pellinor
