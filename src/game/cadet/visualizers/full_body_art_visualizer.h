#pragma once

#include "engine/core/guid.h"
#include "game/foundation/prelude.h"

namespace engine {
class Camera;
}

namespace pellinor {

class SplashArtLoader;
class UICharacterFullBodyArtPanel;
class UIPageLoader;

/// Loads the full-body art page and the art of the characters it shows, and reports its back button. It lives while
/// the character screen is shown.
class FullBodyArtVisualizer : public Object {
public:
    Event<> EventFullBodyArtBackButtonClicked;

    FullBodyArtVisualizer();
    ~FullBodyArtVisualizer() override;

    void Init();
    /// Calls back once the page and every character preloaded on it are ready; never when the page has no panel.
    Routine LoadUICharacterFullBodyArtPanelComponents(std::string characterId, Callback<> onLoadCompleted);
    void PopulateUICharacterFullBodyArtPanel(const std::string& characterId);
    void ShowFullBodyArtPanel();
    void HideFullBodyArtPanel();
    void SetRenderCamera(Camera* camera);
    void UnloadUICharacterFullBodyArtPanelComponents();
    void Subscribe();
    void Unsubscribe();
    void Dispose();

    const Ref<UICharacterFullBodyArtPanel>& Panel() const { return uiCharacterFullBodyArtPanel; }
    bool IsShowingArt() const { return !spawnedSplashArtId.IsEmpty(); }

private:
    void OnBackButtonClicked() { EventFullBodyArtBackButtonClicked(); }
    void DespawnArt();
    void LogError(std::string_view message) const;

    Ref<UIPageLoader> uiPageLoader;
    Ref<UICharacterFullBodyArtPanel> uiCharacterFullBodyArtPanel;
    Guid fullBodyPageLoadedId;
    Ref<Camera> renderCamera;
    Owned<SplashArtLoader> splashArtLoader;
    Map<std::string, bool> preloadedSplashArtCharacterIds;
    Guid spawnedSplashArtId;
    bool isPageArrived = false;
};

} // namespace pellinor
