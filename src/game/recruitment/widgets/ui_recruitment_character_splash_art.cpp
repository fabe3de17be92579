/*
 * Loads a character's splash art and reveals its object once the art has arrived. `Preload` starts
 * the spawn and records whether to show at the end; `OnSpawned` completes it, and `Show` either
 * reveals at once or leaves a wish for `OnSpawned` to fulfil. Two flags carry that state, and
 * `Hide` resets both.
 */
#include "game/recruitment/widgets/ui_recruitment_character_splash_art.h"

#include "engine/scene/scene_object.h"
#include "game/services/assets/splash_art_loader.h"
#include "game/story/widgets/ui_splash_art.h"

namespace pellinor {

REGISTER_COMPONENT(UIRecruitmentCharacterSplashArt);

// The header only forward-declares `SplashArtSimpleLoader`, so constructor and destructor stand
// here, where the owned type is complete.
UIRecruitmentCharacterSplashArt::UIRecruitmentCharacterSplashArt() = default;
UIRecruitmentCharacterSplashArt::~UIRecruitmentCharacterSplashArt() = default;

void UIRecruitmentCharacterSplashArt::Describe(Fields& fields) {
    fields("fullBodyImage", fullBodyImage);
    fields.Optional("bgImage", bgImage);
    fields("splashArtContainer", splashArtContainer);
}

void UIRecruitmentCharacterSplashArt::Init() {
    if (splashArtLoader)
        return;
    splashArtLoader = MakeOwned<SplashArtSimpleLoader>();
    splashArtLoader->Init(splashArtContainer.Get());
}

void UIRecruitmentCharacterSplashArt::Dispose() {
    if (splashArtLoader)
        std::exchange(splashArtLoader, nullptr)->Dispose();
    isPreloadCompleted = false;
    isShowAfterPreload = false;
}

void UIRecruitmentCharacterSplashArt::Preload(const std::string& characterId, bool showAfterPreload) {
    Init();
    // Both flags are set before the spawn starts, so a callback that came during the call would
    // find them ready.
    isPreloadCompleted = false;
    isShowAfterPreload = showAfterPreload;
    splashArtLoader->SpawnSplashArt(characterId, fullBodyImage.Get(), nullptr,
                                    Bind(this, [this](Ref<SceneObject> art) { OnSpawned(art); }));
}

// The animated art shows the figure alone: the reveal has a ground of its own.
void UIRecruitmentCharacterSplashArt::OnSpawned(const Ref<SceneObject>& art) {
    if (art)
        if (const Ref<UISplashArtControllerBase> controller = art->GetComponent<UISplashArtControllerBase>())
            controller->PlayAnimation();
    // Set even when no object was spawned, so `Show` is not held back by missing art.
    isPreloadCompleted = true;
    if (isShowAfterPreload)
        Show();
}

void UIRecruitmentCharacterSplashArt::Show() {
    if (isPreloadCompleted)
        GetSceneObject()->SetActive(true);
    else
        isShowAfterPreload = true;
}

// After hiding, `Show` waits again until a spawn completes.
void UIRecruitmentCharacterSplashArt::Hide() {
    isPreloadCompleted = false;
    isShowAfterPreload = false;
    GetSceneObject()->SetActive(false);
    if (fullBodyImage)
        fullBodyImage->GetSceneObject()->SetActive(false);
}

} // namespace pellinor
