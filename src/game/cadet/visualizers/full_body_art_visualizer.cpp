/*
 * Loads the full body art page, preloads characters' splash art and spawns one character's art
 * into the page's panel. The load routine requests the page once, creates the splash-art loader
 * when the page arrives, and calls back after the preloads finish. Populating needs both the panel
 * and that loader, so it belongs after the callback. Unloading releases the art, the preloads, the
 * panel and the page, and empties the load id so that a later load can start afresh.
 */
#include "game/cadet/visualizers/full_body_art_visualizer.h"

#include "engine/render/camera.h"
#include "game/cadet/widgets/ui_character_full_body_art_panel.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/splash_art_loader.h"
#include "game/ui/pages/ui_page_loader.h"

namespace pellinor {

FullBodyArtVisualizer::FullBodyArtVisualizer() = default;
FullBodyArtVisualizer::~FullBodyArtVisualizer() = default;

void FullBodyArtVisualizer::Init() {
    uiPageLoader = SharedContext::Get<UIPageLoader>();
    preloadedSplashArtCharacterIds.clear();
}

Routine FullBodyArtVisualizer::LoadUICharacterFullBodyArtPanelComponents(std::string characterId,
                                                                         Callback<> onLoadCompleted) {
    // The id is non-empty from the request until the unload, so a second call during the load
    // skips the request and joins the wait below.
    if (fullBodyPageLoadedId.IsEmpty() && uiPageLoader) {
        // Reset before the request, so that a page delivered during LoadUIPage itself would not
        // have its flag overwritten.
        isPageArrived = false;
        fullBodyPageLoadedId = uiPageLoader->LoadUIPage(
            UIPageEnum::FullBodyArt, Bind(this, [this](Ref<BaseUIPage> page) {
                // Set before the cast is checked, so a page of another type also ends the wait;
                // the missing panel is then reported by the routine.
                isPageArrived = true;
                uiCharacterFullBodyArtPanel = dynamic_cast<UICharacterFullBodyArtPanel*>(page.Get());
                if (!uiCharacterFullBodyArtPanel)
                    return;
                splashArtLoader = MakeOwned<SplashArtLoader>();
                splashArtLoader->Init();
                splashArtLoader->SetSplashArtParent(uiCharacterFullBodyArtPanel->AnimatedArtParent().Get());
                uiCharacterFullBodyArtPanel->Init();
                Subscribe();
            }));
    }
    // An unload empties the id and disposing clears the page loader, so either one also releases a
    // routine that is still waiting here.
    co_await WaitUntil([this] {
        return !uiPageLoader || isPageArrived || fullBodyPageLoadedId.IsEmpty() ||
               uiPageLoader->IsLoadDone(fullBodyPageLoadedId);
    });
    // The loader hands the page over after it reports the load done.
    if (!isPageArrived)
        co_await NextFrame();
    if (!uiCharacterFullBodyArtPanel || !splashArtLoader) {
        LogError("LoadUICharacterFullBodyArtPanelComponents: Loading process is completed but the result is null");
        co_return;
    }
    if (!preloadedSplashArtCharacterIds.contains(characterId)) {
        // False means pending. The entry is added before the preload starts so that the completion
        // finds it even if it runs at once. A completion that comes after an unload finds no entry
        // and changes nothing.
        preloadedSplashArtCharacterIds[characterId] = false;
        splashArtLoader->PreloadSplashArt(characterId, Bind(this, [this, characterId] {
                                              if (bool* done = preloadedSplashArtCharacterIds.TryGet(characterId))
                                                  *done = true;
                                          }));
        // A character without art is refused, and has nothing to wait for.
        if (!splashArtLoader->HasPreload(characterId))
            preloadedSplashArtCharacterIds.erase(characterId);
    }
    // This waits for every pending preload, not just this character's: with A done and B pending,
    // a call for A waits for B too. An empty map passes at once, which covers a refused character
    // and an unload.
    co_await WaitUntil([this] {
        return std::ranges::all_of(preloadedSplashArtCharacterIds, [](const auto& entry) { return entry.second; });
    });
    // The page may have been released meanwhile; its next load calls back instead.
    if (!uiCharacterFullBodyArtPanel)
        co_return;
    if (onLoadCompleted)
        onLoadCompleted();
}

void FullBodyArtVisualizer::PopulateUICharacterFullBodyArtPanel(const std::string& characterId) {
    if (!uiCharacterFullBodyArtPanel || !splashArtLoader) {
        LogError(fmt::format("PopulateUICharacterFullBodyArtPanel: UICharacterFullBodyArtPanel can't populate due to "
                             "some missing components => \n Panel:{} \n SplashArtLoader:{}",
                             uiCharacterFullBodyArtPanel ? "present" : "missing",
                             splashArtLoader ? "present" : "missing"));
        return;
    }
    // The earlier art goes first, while spawnedSplashArtId still names it; the spawn then starts
    // from an empty id.
    DespawnArt();
    splashArtLoader->SpawnSplashArt(characterId, spawnedSplashArtId,
                                    uiCharacterFullBodyArtPanel->FullBodyArtCharacter().Get(),
                                    uiCharacterFullBodyArtPanel->FullBodyArtBG().Get());
}

void FullBodyArtVisualizer::ShowFullBodyArtPanel() {
    // A call before the page has arrived does nothing and is not remembered, so it has to follow
    // the load. Hiding works the same way.
    if (uiCharacterFullBodyArtPanel)
        uiCharacterFullBodyArtPanel->Show();
}

void FullBodyArtVisualizer::HideFullBodyArtPanel() {
    if (uiCharacterFullBodyArtPanel)
        uiCharacterFullBodyArtPanel->Hide();
}

void FullBodyArtVisualizer::SetRenderCamera(Camera* camera) {
    renderCamera = camera;
    if (uiCharacterFullBodyArtPanel)
        uiCharacterFullBodyArtPanel->SetRenderCamera(camera);
}

void FullBodyArtVisualizer::DespawnArt() {
    if (splashArtLoader && !spawnedSplashArtId.IsEmpty())
        splashArtLoader->DeSpawnSplashArt(spawnedSplashArtId);
    // Emptying the id makes a second call harmless, which matters because populating, unloading
    // and disposing all come through here.
    spawnedSplashArtId = {};
}

// A later load routine loads the page again, with a new panel and a new splash-art loader.
void FullBodyArtVisualizer::UnloadUICharacterFullBodyArtPanelComponents() {
    DespawnArt();
    // The preloads are released while the splash-art loader still exists, since it is disposed
    // further down. The map's keys cover finished and pending preloads alike.
    if (splashArtLoader)
        for (const std::string& characterId : preloadedSplashArtCharacterIds.Keys())
            splashArtLoader->UnPreloadSplashArt(characterId);
    preloadedSplashArtCharacterIds.clear();
    if (fullBodyPageLoadedId.IsEmpty())
        return;
    // Unsubscribing reaches the event through the panel pointer, so it has to come before that
    // pointer is cleared.
    Unsubscribe();
    if (uiCharacterFullBodyArtPanel)
        std::exchange(uiCharacterFullBodyArtPanel, nullptr)->Dispose();
    if (splashArtLoader)
        std::exchange(splashArtLoader, nullptr)->Dispose();
    if (uiPageLoader)
        uiPageLoader->UnloadUIPage(fullBodyPageLoadedId);
    // With the id empty, the next load routine requests the page again instead of waiting on the
    // released one.
    fullBodyPageLoadedId = {};
    isPageArrived = false;
}

void FullBodyArtVisualizer::Subscribe() {
    if (uiCharacterFullBodyArtPanel)
        uiCharacterFullBodyArtPanel->EventBackButtonClicked.Add(this, &FullBodyArtVisualizer::OnBackButtonClicked);
}

void FullBodyArtVisualizer::Unsubscribe() {
    // Removal is by owner, so this drops the handler that Subscribe registered under the same
    // pointer.
    if (uiCharacterFullBodyArtPanel)
        uiCharacterFullBodyArtPanel->EventBackButtonClicked.Remove(this);
}

void FullBodyArtVisualizer::Dispose() {
    if (uiCharacterFullBodyArtPanel)
        uiCharacterFullBodyArtPanel->Dispose();
    UnloadUICharacterFullBodyArtPanelComponents();
    uiCharacterFullBodyArtPanel = nullptr;
    if (splashArtLoader)
        std::exchange(splashArtLoader, nullptr)->Dispose();
    // Cleared only after the unload, which needs the page loader to release the page.
    uiPageLoader = nullptr;
    renderCamera = nullptr;
}

void FullBodyArtVisualizer::LogError(std::string_view message) const {
    // The message is an argument and not the format string, so braces inside it are not read as
    // placeholders.
    Logger("{0}| ", "FullBodyArtVisualizer").On(LogChannel::All).Error("{}", message);
}

} // namespace pellinor
