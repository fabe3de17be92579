/*
 * Copies a clip to the data folder, has the player prepare it, and shows its frames in an image,
 * with ways to fade or skip it. `PlayVideo` is the main path: it shows the components, waits for
 * `PrepareVideo`, starts the player and then waits a limited time for a first picture. A natural
 * end, a skip and a timeout all lead to `EventOpeningVideoEnded`. The player's events are
 * connected on creation or by `Init`, and disconnected on destruction or by `Dispose`.
 */
#include "game/tutorial/ui/opening_cutscene_controller.h"

#include "engine/core/clock.h"
#include "engine/core/service.h"
#include "engine/media/clip_player.h"
#include "engine/os/device.h"
#include "engine/os/files.h"
#include "engine/os/process_settings.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_component.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/sound/mixer_sound_manager.h"

namespace pellinor {

REGISTER_COMPONENT(OpeningCutsceneController);

namespace {
constexpr Logger LOG("[OpeningCutsceneController] ");
}

void OpeningCutsceneController::Describe(Fields& fields) {
    fields("videoPlayer", videoPlayer);
    fields("videoDisplayImage", videoDisplayImage);
    fields("openingCamera", openingCamera);
    fields("canvasGroup", canvasGroup);
    fields("content", content);
    fields("blackBG", blackBG);
    fields.Optional("videoFileName", videoFileName);
}

void OpeningCutsceneController::OnCreated() {
    SharedContext::Add(this);
    SetupVideoPlayer();
    Subscribe();
}

void OpeningCutsceneController::OnDestroyed() {
    // Another instance may have registered itself since, and its entry must stay.
    if (SharedContext::Get<OpeningCutsceneController>().Get() == this)
        SharedContext::Remove<OpeningCutsceneController>();
    Unsubscribe();
    Component::OnDestroyed();
}

void OpeningCutsceneController::Init() {
    SetupVideoPlayer();
    Subscribe();
}

// The picture is only handed to code, which shows it; the sound goes straight out at the cut-scene volume.
void OpeningCutsceneController::SetupVideoPlayer() {
    gameDataManager = SharedContext::Get<GameDataManager>();
    mixerSoundManager = SharedContext::Get<MixerSoundManager>();
    if (!videoPlayer)
        return;
    // Playback must not begin by itself, because `PlayVideo` first shows the components and has
    // the file prepared.
    videoPlayer->SetPlayOnAwake(false);
    videoPlayer->SetWaitForFirstFrame(true);
    videoPlayer->SetSkipOnDrop(true);
    if (mixerSoundManager) {
        // Either mute is enough: with the playlist muted and the master volume on, the track is
        // still silent.
        const bool isMuted =
            mixerSoundManager->GetPlaylistMuteStatus() || mixerSoundManager->GetMasterVolumeMuteStatus();
        videoPlayer->SetDirectAudioMute(TRACK_INDEX, isMuted);
        videoPlayer->SetDirectAudioVolume(TRACK_INDEX,
                                          mixerSoundManager->GetCutsceneVolumeComparedToMasterAndSFXVolume());
    }
    // Without a config the field keeps its initial 5 seconds.
    if (gameDataManager && gameDataManager->GetGameConfig())
        prepareTimeout = gameDataManager->GetGameConfig()->OpeningPrepareTimeoutSec;
}

void OpeningCutsceneController::Subscribe() {
    if (!videoPlayer)
        return;
    videoPlayer->EventLoopPointReached.Add(this, &OpeningCutsceneController::OnVideoEnded);
    videoPlayer->EventErrorReceived.Add(this, &OpeningCutsceneController::OnErrorReceived);
}

void OpeningCutsceneController::Unsubscribe() {
    if (!videoPlayer)
        return;
    videoPlayer->EventLoopPointReached.Remove(this);
    videoPlayer->EventErrorReceived.Remove(this);
}

void OpeningCutsceneController::ShowPlayingVideoComponents() {
    if (openingCamera)
        openingCamera->SetEnabled(true);
    if (canvasGroup) {
        canvasGroup->SetAlpha(VISIBLE_ALHPA);
        canvasGroup->SetInteractable(true);
        canvasGroup->SetBlocksRaycasts(true);
    }
    for (const Ref<SceneObject>& shown : {content, blackBG})
        if (shown)
            shown->SetActive(true);
    if (videoDisplayImage)
        videoDisplayImage->SetActive(true);
}

void OpeningCutsceneController::HidePlayingVideoComponents() {
    if (openingCamera)
        openingCamera->SetEnabled(false);
    if (canvasGroup) {
        canvasGroup->SetAlpha(INVISIBLE_ALPHA);
        // Input goes off together with the alpha, so that the unseen canvas does not take presses.
        canvasGroup->SetInteractable(false);
        canvasGroup->SetBlocksRaycasts(false);
    }
    for (const Ref<SceneObject>& hidden : {content, blackBG})
        if (hidden)
            hidden->SetActive(false);
    if (videoDisplayImage)
        videoDisplayImage->SetActive(false);
}

float OpeningCutsceneController::CanvasAlpha() const {
    // A missing group reads as invisible, which matches the early return in
    // `FadeVideoAlphaThenHide`.
    return canvasGroup ? canvasGroup->Alpha() : INVISIBLE_ALPHA;
}

// The packaged copy is never played itself: the one in the data folder is, and once there it is kept.
Routine OpeningCutsceneController::PrepareVideo() {
    // `ShowPlayingVideoComponents` turns these objects on, so it has to run first, as it does in
    // `PlayVideo`. While one of them is missing or inactive, the wait goes on.
    co_await WaitUntil([this] {
        return content && content->IsActiveInHierarchy() && videoDisplayImage &&
               videoDisplayImage->IsActiveAndEnabled() && openingCamera && openingCamera->IsActiveAndEnabled();
    });
    // The name is checked before it is joined to either folder. Like the failed read and write
    // below, a refusal here leaves before `SetUrl` and `Prepare`; the caller gets no result and
    // has to ask the player whether it is prepared.
    if (!IsContainedPath(videoFileName)) {
        LOG.Error("Failed to copy video: {} is not a file name", videoFileName);
        co_return;
    }
    const std::filesystem::path source =
        Service<ProcessSettings>().assetsDir / "packaged" / PACKAGED_CLIP_FOLDER / videoFileName;
    const std::filesystem::path destination = Service<Device>().PersistentDataPath() / videoFileName;
    // An existing copy is not compared with the packaged one, so a changed clip under the same
    // name is not picked up.
    if (!std::filesystem::exists(destination)) {
        // The read is answered in a later frame, as any local request is.
        co_await NextFrame();
        const std::optional<std::string> bytes = TryReadFile(source);
        if (!bytes) {
            LOG.Error("Failed to copy video: Cannot read {}", source.string());
            co_return;
        }
        if (!TryWriteFile(destination, *bytes, engine::Durability::Cache)) {
            LOG.Error("Failed to copy video: Unable to write data");
            co_return;
        }
        LOG.Info("PrepareVideo Successfully copied {} to persistent data path", videoFileName);
    }
    if (!videoPlayer)
        co_return;
    videoPlayer->SetUrl(destination);
    videoPlayer->Prepare();
    // The player can go away during the wait; testing for that first ends the wait instead of
    // reading through an empty reference.
    co_await WaitUntil([this] { return !videoPlayer || videoPlayer->IsPrepared(); });
}

Routine OpeningCutsceneController::PlayVideo() {
    ShowPlayingVideoComponents();
    co_await PrepareVideo();
    if (videoPlayer && videoPlayer->IsPrepared())
        videoPlayer->Play();
    // The clock starts after `PrepareVideo` has returned, so copying and preparing do not use up
    // the limit. With a limit of 5 and a start at 12.0, the loop gives up once the time reaches
    // 17.0.
    const double startTime = Clock::Time();
    while (Clock::Time() - startTime < prepareTimeout) {
        // A started player may not have a picture yet, so the image is connected only from frame 1
        // on and with a picture present.
        if (videoPlayer && videoPlayer->Frame() >= 1 && videoPlayer->Picture()) {
            if (videoDisplayImage) {
                videoDisplayImage->SetColor(Color(1, 1, 1, 1));
                videoDisplayImage->SetSource(videoPlayer.Get());
            }
            co_return;
        }
        co_await NextFrame();
    }
    LOG.Error("{}: rendering methods failed after waiting for {} sec skip video playback.", "PlayVideo",
              prepareTimeout);
    // Listeners get the ended event first, from the skip, and the event for the absent picture
    // after it.
    SkipVideoToEnd();
    EventOpeningVideoNotReceiveFrame();
}

Routine OpeningCutsceneController::FadeVideoAlphaThenHide(float fadeDuration) {
    // The exact comparison works because hiding sets this same constant.
    if (!canvasGroup || canvasGroup->Alpha() == INVISIBLE_ALPHA)
        co_return;
    const float start = canvasGroup->Alpha();
    float elapsed = 0;
    if (blackBG)
        blackBG->SetActive(false);
    while (elapsed < fadeDuration) {
        elapsed += Clock::DeltaTime();
        // With a start of 1 and a duration of 2, an elapsed 0.5 gives 1 - 0.25 = 0.75. The clamp
        // keeps a last step such as 2.1 / 2 from going below zero. A duration of 0 skips the loop
        // and hides at once.
        if (canvasGroup)
            canvasGroup->SetAlpha(start + (INVISIBLE_ALPHA - start) * Clamp01(elapsed / fadeDuration));
        co_await NextFrame();
    }
    HidePlayingVideoComponents();
}

void OpeningCutsceneController::SkipVideoToEnd() {
    // Only a prepared player is moved and hidden here, but the event below is raised in both
    // cases, so a listener waiting for the end still hears of it.
    if (videoPlayer && videoPlayer->IsPrepared()) {
        // Frames count from 0, so a clip of 300 frames is set to frame 299.
        videoPlayer->SetFrame(videoPlayer->FrameCount() - 1);
        videoPlayer->Pause();
        HidePlayingVideoComponents();
    }
    EventOpeningVideoEnded();
}

void OpeningCutsceneController::OnVideoEnded(engine::ClipPlayer&) {
    HidePlayingVideoComponents();
    EventOpeningVideoEnded();
}

void OpeningCutsceneController::OnErrorReceived(engine::ClipPlayer&, const std::string& message) {
    // An error is only logged and raises no event; a `PlayVideo` already waiting for a picture
    // goes on until its own limit.
    LOG.Error("OnErrorReceived: Video Player Error: {}", message);
}

} // namespace pellinor
