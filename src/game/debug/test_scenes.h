#pragma once

#include "engine/scene/asset.h"
#include "game/foundation/prelude.h"

namespace engine {
class Button;
class ContentOperation;
class Timeline;
} // namespace engine

namespace pellinor {

class TimelinePlayer;

/// Plays, pauses, stops and speeds up one timeline from four buttons.
class TestTimelinePlayer : public Component {
public:
    void Describe(Fields& fields) override;

    void PlayTimeline();
    /// A paused timeline resumes and a playing one pauses.
    void PauseTimeline();
    void StopTimeline();
    void ChangeTimeScale();

private:
    void OnStart() override;

    Ref<TimelinePlayer> timelinePlayer;
    Shared<Timeline> targetTimeline;
    float speed = 1;
    bool useSpeedOnPlay = false;
    bool playOnStarted = false;
    Ref<Button> playButton, pauseButton, stopButton, changeTimeScaleButton;
};

/// One key and the sound it plays in the sound test scene.
struct TestSoundKeyBinding {
    std::string KeyCode;
    std::string SoundId;

    void Describe(Fields& fields);
};

/// The key bindings of the sound test scene.
class TestSoundData : public Asset {
public:
    void Describe(Fields& fields) override;

    const std::string& FadeOutPlaylistKeyCode() const { return fadeOutPlaylistKeyCode; }
    const std::string& TestPlaylistControllerName() const { return testPlaylistControllerName; }
    const std::string& TestPlaylistName() const { return testPlaylistName; }
    const std::string& TestGroupName() const { return testGroupName; }
    const std::vector<TestSoundKeyBinding>& Data() const { return rawData; }

private:
    std::string fadeOutPlaylistKeyCode;
    std::string testPlaylistControllerName = "LocalPlaylistController";
    std::string testPlaylistName = "TestPlaylist";
    std::string testGroupName = "TestSoundGroup";
    std::vector<TestSoundKeyBinding> rawData;
};

/// Puts a packaged and a downloaded object side by side, 6 apart about the origin.
class RemoteAssetTesting : public Component {
public:
    static constexpr Vector3 LOCAL_POSITION{-3, 0, 0}, REMOTE_POSITION{3, 0, 0};

    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    std::string localAsset, remoteAsset;
    std::vector<Shared<ContentOperation>> instantiations;
};

/// The access code of the asset-loading test scene: four corner buttons and the eight presses that open it.
class AssetLoadingTestSceneLoader : public Component {
public:
    static constexpr char TOP_LEFT_BUTTON_VALUE = '1', TOP_RIGHT_BUTTON_VALUE = '2';
    static constexpr char BOTTOM_LEFT_BUTTON_VALUE = '3', BOTTOM_RIGHT_BUTTON_VALUE = '4';
    static constexpr char ACCESS_KEY[] = "13243142";

    void Describe(Fields& fields) override;

private:
    Ref<Button> topLeftButton, topRightButton, bottomLeftButton, bottomRightButton;
    std::string sceneAddress;
    std::string cacheInputs;
};

/// The groups of content that the asset-loading test scene offers.
enum class AssetGroupEnum {
    GameplayCharacter,
    CutsceneCharacter,
    ShowcaseCharacter,
    ExplorationCharacter,
    ShowcaseAnimaGearCharacter,
    Cutscene,
    Substage,
    AdditiveScene,
};

/// The controls and lists of the asset-loading test scene.
class AssetLoadingTester : public Component {
public:
    void Describe(Fields& fields) override;

private:
    Ref<Transform> parent;
    std::vector<std::string> additiveScenes;
    Map<AssetGroupEnum, std::vector<std::string>> dataLookup;
    std::string selectedAssetAddress;
    AssetGroupEnum selectedAssetGroup = AssetGroupEnum::GameplayCharacter;
};

} // namespace pellinor
