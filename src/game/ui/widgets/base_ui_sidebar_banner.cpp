/*
 * Fills a banner from a model and looks after its button's click handler and its sprite. Populate
 * loads the sprite through spriteLoader and Depopulate unloads it.
 */
#include "game/ui/widgets/base_ui_sidebar_banner.h"

namespace pellinor {

void BaseUISidebarBanner::Describe(Fields& fields) {
    fields("gameButton", gameButton);
    fields("packImage", packImage);
    fields("bannerTagBar", bannerTagBar);
    fields("titleText", titleText);
}

void BaseUISidebarBanner::Init() {
    // A second Init would otherwise add the click handler again.
    if (isInitialized)
        return;
    isInitialized = true;
    gameButton->ButtonClicked.Add(this, &BaseUISidebarBanner::OnClicked);
}

void BaseUISidebarBanner::Dispose() {
    if (!isInitialized)
        return;
    isInitialized = false;
    gameButton->ButtonClicked.Remove(this);
    spriteLoader.Dispose();
}

void BaseUISidebarBanner::Populate(const UISidebarBannerModel& model) {
    id = model.BannerId;
    SetTitleText(model.LocalizedTitleText);
    SetImage(model.AtlasName, model.SpriteName);
    SetBannerTagBar(model.BannerTagBarModel);
}

void BaseUISidebarBanner::Depopulate() {
    // Only the sprite is let go; the id keeps its last value.
    spriteLoader.UnloadSprite(packImage);
}

void BaseUISidebarBanner::SetImage(const std::string& atlasName, const std::string& spriteName) {
    // With either name empty nothing is loaded, and packImage is left untouched.
    if (!atlasName.empty() && !spriteName.empty())
        spriteLoader.LoadSprite(packImage, atlasName, spriteName, 1, 1, {}, true);
}

REGISTER_COMPONENT(BaseUISidebarBanner);

} // namespace pellinor
