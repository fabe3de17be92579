#pragma once

#include "engine/ui/image.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class SplashArtSimpleLoader;

/// One character's splash art in a recruitment result: it loads hidden and shows once the art is complete.
class UIRecruitmentCharacterSplashArt : public Component {
public:
    UIRecruitmentCharacterSplashArt();
    ~UIRecruitmentCharacterSplashArt() override;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Preload(const std::string& characterId, bool showAfterPreload);
    void Show();
    void Hide();

    bool IsPreloadCompleted() const { return isPreloadCompleted; }
    const Owned<SplashArtSimpleLoader>& Loader() const { return splashArtLoader; }

private:
    void OnSpawned(const Ref<SceneObject>& art);

    Ref<Image> fullBodyImage;
    Ref<Image> bgImage;
    Ref<Transform> splashArtContainer;
    Owned<SplashArtSimpleLoader> splashArtLoader;
    bool isPreloadCompleted = false;
    bool isShowAfterPreload = false;
};

} // namespace pellinor
