/*
 * Backs several small test scenes: a timeline driven by buttons, the data of the sound test, and
 * the loading of content objects. The `Describe` methods tie private fields to their serialized
 * names, with `Optional` marking those that may be absent. Only the timeline and remote-asset
 * components act at start-up here; the other types just describe their data.
 */
#include "game/debug/test_scenes.h"

#include "engine/animation/timeline.h"
#include "engine/content/content.h"
#include "engine/ui/button.h"
#include "game/story/timeline_player.h"

namespace pellinor {

REGISTER_COMPONENT(TestTimelinePlayer);
REGISTER_ASSET(TestSoundData);
REGISTER_COMPONENT(RemoteAssetTesting);
REGISTER_COMPONENT(AssetLoadingTestSceneLoader);
REGISTER_COMPONENT(AssetLoadingTester);

void TestTimelinePlayer::Describe(Fields& fields) {
    fields("timelinePlayer", timelinePlayer);
    fields.Optional("targetTimeline", targetTimeline);
    fields.Optional("speed", speed);
    fields.Optional("useSpeedOnPlay", useSpeedOnPlay);
    fields.Optional("playOnStarted", playOnStarted);
    fields.Optional("playButton", playButton);
    fields.Optional("pauseButton", pauseButton);
    fields.Optional("stopButton", stopButton);
    fields.Optional("changeTimeScaleButton", changeTimeScaleButton);
}

void TestTimelinePlayer::OnStart() {
    // Comes first, since the buttons hooked up below and `playOnStarted` both lead to calls on
    // this player.
    timelinePlayer->Initialize();
    // Each entry pairs a button field with the method that its click runs. The buttons are
    // optional, so the loop skips an unset one.
    const std::pair<Ref<Button>&, void (TestTimelinePlayer::*)()> buttons[] = {
        {playButton, &TestTimelinePlayer::PlayTimeline},
        {pauseButton, &TestTimelinePlayer::PauseTimeline},
        {stopButton, &TestTimelinePlayer::StopTimeline},
        {changeTimeScaleButton, &TestTimelinePlayer::ChangeTimeScale},
    };
    for (const auto& [button, action] : buttons) {
        if (button)
            button->EventClicked.Add(this, action);
    }
    if (playOnStarted)
        PlayTimeline();
}

void TestTimelinePlayer::PlayTimeline() {
    // The timeline is optional; without one nothing plays and the speed is left alone.
    if (!targetTimeline)
        return;
    timelinePlayer->Play(targetTimeline);
    // Applied after `Play`, to the timeline just started. With the flag off, `speed` has no effect
    // until `ChangeTimeScale` runs.
    if (useSpeedOnPlay)
        timelinePlayer->ChangeSpeed(speed);
}

void TestTimelinePlayer::PauseTimeline() {
    timelinePlayer->ToggleTimelinePauseStatus();
}

void TestTimelinePlayer::StopTimeline() {
    timelinePlayer->Stop();
}

void TestTimelinePlayer::ChangeTimeScale() {
    // Sets the configured speed instead of stepping it: with `speed` at 2, a second click asks for
    // 2 again.
    timelinePlayer->ChangeSpeed(speed);
}

void TestSoundKeyBinding::Describe(Fields& fields) {
    fields("KeyCode", KeyCode);
    fields("SoundId", SoundId);
}

void TestSoundData::Describe(Fields& fields) {
    fields.Optional("fadeOutPlaylistKeyCode", fadeOutPlaylistKeyCode);
    fields.Optional("testPlaylistControllerName", testPlaylistControllerName);
    fields.Optional("testPlaylistName", testPlaylistName);
    fields.Optional("testGroupName", testGroupName);
    fields.Optional("rawData", rawData);
}

void RemoteAssetTesting::Describe(Fields& fields) {
    fields("localAsset", localAsset);
    fields("remoteAsset", remoteAsset);
}

void RemoteAssetTesting::OnStart() {
    // The pairs refer to the member strings without copying them and give each address its own
    // position.
    const std::pair<const std::string&, Vector3> placed[] = {{localAsset, LOCAL_POSITION},
                                                             {remoteAsset, REMOTE_POSITION}};
    for (const auto& [address, position] : placed) {
        // The callback may run after this loop has ended, so it captures the position by value. It
        // leaves a null result alone. The operation is kept in a member, so its handle outlasts
        // this method.
        instantiations.push_back(Content::Instantiate(address, nullptr, Bind(this, [position](Ref<SceneObject> made) {
                                                          if (made)
                                                              made->GetTransform()->SetPosition(position);
                                                      })));
    }
}

// `cacheInputs` is not described, so it is run-time state and starts empty.
void AssetLoadingTestSceneLoader::Describe(Fields& fields) {
    fields.Optional("topLeftButton", topLeftButton);
    fields.Optional("topRightButton", topRightButton);
    fields.Optional("bottomLeftButton", bottomLeftButton);
    fields.Optional("bottomRightButton", bottomRightButton);
    fields.Optional("sceneAddress", sceneAddress);
}

// `dataLookup` and `selectedAssetGroup` are not described either; they start as an empty map and
// `GameplayCharacter`.
void AssetLoadingTester::Describe(Fields& fields) {
    fields.Optional("parent", parent);
    fields.Optional("additiveScenes", additiveScenes);
    fields.Optional("selectedAssetAddress", selectedAssetAddress);
}

} // namespace pellinor
