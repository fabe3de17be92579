#pragma once

#include "game/ui/ui_kit.h"
#include "game/ui/widgets/display_nodes.h"

namespace pellinor {

struct UISidebarBannerModel {
    std::string BannerId;
    std::string LocalizedTitleText;
    std::string AtlasName;
    std::string SpriteName;
    UIBannerTagBarModel BannerTagBarModel;
};

/// A banner of the lobby's sidebar: its art, its title and the ribbon of its time left; a touch names its id.
class BaseUISidebarBanner : public Component {
public:
    Event<std::string> EventBannerButtonClicked;

    void Describe(Fields& fields) override;
    virtual void Init();
    virtual void Dispose();
    void Populate(const UISidebarBannerModel& model);
    void Depopulate();
    /// Leaves the image as it is unless both names are given.
    void SetImage(const std::string& atlasName, const std::string& spriteName);
    void SetTitleText(const std::string& text) { titleText->SetText(text); }
    void SetBannerTagBar(const UIBannerTagBarModel& model) { bannerTagBar->Populate(model); }
    const std::string& Id() const { return id; }

private:
    void OnClicked() { EventBannerButtonClicked(id); }

    Ref<GameButton> gameButton;
    Ref<Image> packImage;
    Ref<UIBannerTagBar> bannerTagBar;
    Ref<Text> titleText;
    UISimpleAtlasSpriteLoader spriteLoader;
    std::string id;
    bool isInitialized = false;
};

} // namespace pellinor
