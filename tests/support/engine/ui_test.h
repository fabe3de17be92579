#pragma once

#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/scene/asset.h"
#include "engine/ui/rect_transform.h"
#include "support/engine/assets_dir.h"
#include "support/engine/screen_test.h"

#include <gmock/gmock.h>

namespace engine {

inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << rect.x << ' ' << rect.y << ' ' << rect.width << 'x' << rect.height;
}

/// The theme on a screen of the reference size, where a canvas unit is a pixel.
class UITest : public ScreenTest {
protected:
    UITest() {
        AssetLibrary::MountFolder(AssetsDir() / "packaged");
        Service<Screen>().SetSize(1920, 1080);
    }

    void Show(const std::string& xml) {
        page = Build("<canvas>" + xml + "</canvas>");
        Frame();
    }
    template <class T>
    Ref<T> Get(std::string_view id) const {
        return page->FindById(id)->GetComponent<T>();
    }
    /// In whole pixels from the top left of the screen.
    Rect Box(std::string_view id) const {
        const Rect rect = Get<RectTransform>(id)->ScreenRect();
        return {Round(rect.x), Round(float(Service<Screen>().Height()) - rect.YMax()), Round(rect.width),
                Round(rect.height)};
    }
    Vector2 Center(std::string_view id) const { return Get<RectTransform>(id)->ScreenRect().Center(); }
    void Touch(Vector2 position, bool isDown) {
        Service<Input>().FeedTouch(1, position, isDown);
        Frame();
    }

    Ref<SceneObject> page;
};

} // namespace engine
