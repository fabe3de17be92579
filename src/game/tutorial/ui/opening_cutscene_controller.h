#pragma once

#include "game/foundation/prelude.h"

namespace engine {
class Camera;
class CanvasGroup;
class ClipImage;
class ClipPlayer;
} // namespace engine

namespace pellinor {

class GameDataManager;
class MixerSoundManager;

/// Plays the opening clip of the scene "Opening": it copies the packaged clip into the data folder once, plays it from
/// there into its display image with the player's cut-scene volume, and can skip it to its end or fade it out. It
/// reports the end of the clip, and a clip that never showed a picture.
class OpeningCutsceneController : public Component {
public:
    static constexpr float VISIBLE_ALHPA = 1;
    static constexpr float INVISIBLE_ALPHA = 0;
    static constexpr int TRACK_INDEX = 0;
    /// The packaged folder that the clip ships in.
    static constexpr char PACKAGED_CLIP_FOLDER[] = "clips";

    Event<> EventOpeningVideoEnded;
    Event<> EventOpeningVideoNotReceiveFrame;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose() { Unsubscribe(); }
    void SetupVideoPlayer();
    void Subscribe();
    void Unsubscribe();

    void ShowPlayingVideoComponents();
    void HidePlayingVideoComponents();
    Routine PlayVideo();
    Routine PrepareVideo();
    Routine FadeVideoAlphaThenHide(float fadeDuration);
    void SkipVideoToEnd();

    engine::ClipPlayer* VideoPlayer() const { return videoPlayer.Get(); }
    float CanvasAlpha() const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnVideoEnded(engine::ClipPlayer& player);
    void OnErrorReceived(engine::ClipPlayer& player, const std::string& message);

    Ref<engine::ClipPlayer> videoPlayer;
    Ref<engine::ClipImage> videoDisplayImage;
    Ref<engine::Camera> openingCamera;
    Ref<engine::CanvasGroup> canvasGroup;
    Ref<SceneObject> content;
    Ref<SceneObject> blackBG;
    std::string videoFileName = "MockOpening.clip";
    float prepareTimeout = 5;
    Ref<pellinor::GameDataManager> gameDataManager;
    Ref<pellinor::MixerSoundManager> mixerSoundManager;
};

} // namespace pellinor
