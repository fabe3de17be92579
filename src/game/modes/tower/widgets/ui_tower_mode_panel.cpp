/*
 * Fills the tower overview page and the tower lines of the modifier panel from plain models, and
 * sends button clicks back out as events. The mode panel hands each side's model to its own area,
 * and an area's enter click travels up through the panel's event with the campaign id that the
 * last model left there. Areas and modifier slots each own a sprite loader that lives until
 * Dispose. Init has to come before Populate for the panel and its areas, because it creates the
 * loaders and records the art used as a fallback.
 */
#include "game/modes/tower/widgets/ui_tower_mode_panel.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

void UITowerArea::Describe(Fields& fields) {
    fields("featuredCharacterImage", featuredCharacterImage);
    fields("featuredCharacterFrameImage", featuredCharacterFrameImage);
    fields("featuredCharacterBgImage", featuredCharacterBgImage);
    fields("towerImage", towerImage);
    fields.Optional("auraImages", auraImages);
    fields("enterButton", enterButton);
    fields("towerNameText", towerNameText);
    fields("towerTimerText", towerTimerText);
    fields.Optional("timerObject", timerObject);
    fields.Optional("emptyBGColor", emptyBGColor);
    fields.Optional("normalBGColor", normalBGColor);
}

// The art that the page gives each image is what the image falls back to without a tower.
void UITowerArea::Init() {
    // These reads must happen before the first Populate. Once SetImage has replaced a sprite,
    // reading it here would store a tower's art as the fallback.
    inactiveTowerSprite = towerImage->GetSprite();
    inactiveFeaturedCharacterSprite = featuredCharacterImage->GetSprite();
    inactiveFeaturedCharacterFrameSprite = featuredCharacterFrameImage->GetSprite();
    inactiveFeaturedCharacterBgSprite = featuredCharacterBgImage->GetSprite();
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    // The button stays disabled until a model arrives and its IsActive decides.
    enterButton->SetInteractable(false);
    enterButton->ButtonClicked.Add(this, &UITowerArea::OnEnterButtonClicked);
}

// Without a model the area keeps what it already shows. To get the inactive art, pass a model
// whose atlas or sprite names are empty.
void UITowerArea::Populate(const std::optional<UITowerAreaModel>& model) {
    if (!model)
        return;
    // Kept for later calls: the click handler sends this id, and the panel compares it to find the
    // area whose timer it should update.
    towerCampaignId = model->TowerCampaignId;
    enterButton->SetInteractable(model->IsActive);
    SetImage(featuredCharacterImage.Get(), model->FeaturedCharacterAtlasName, model->FeaturedCharacterSpriteName,
             inactiveFeaturedCharacterSprite);
    SetImage(featuredCharacterFrameImage.Get(), model->FeaturedCharacterRarityFrameAtlasName,
             model->FeaturedCharacterRarityFrameSpriteName, inactiveFeaturedCharacterFrameSprite);
    SetImage(featuredCharacterBgImage.Get(), model->FeaturedCharacterBgAtlasName, model->FeaturedCharacterBgSpriteName,
             inactiveFeaturedCharacterBgSprite);
    SetImage(towerImage.Get(), model->TowerAtlasName, model->TowerSpriteName, inactiveTowerSprite);
    if (towerNameText)
        towerNameText->SetText(model->TowerName);
    SetTimerText(model->TowerTimer);
    // The tint uses the same test as SetImage, so the fallback background and emptyBGColor go
    // together. With an atlas name but an empty sprite name, the image gets the inactive sprite
    // and, with the default colours, an alpha of 0.25 instead of 1.
    if (featuredCharacterBgImage)
        featuredCharacterBgImage->SetColor(model->FeaturedCharacterBgAtlasName.empty() ||
                                                   model->FeaturedCharacterBgSpriteName.empty()
                                               ? emptyBGColor
                                               : normalBGColor);
    for (const Ref<Image>& aura : auraImages)
        if (aura)
            aura->SetColor(model->TowerAuraColor);
}

// Both names are needed to load a sprite; if either is empty, the fallback is shown. After Dispose
// there is no loader, so a named sprite leaves the image as it is.
void UITowerArea::SetImage(Image* image, const std::string& atlasName, const std::string& spriteName,
                           const Shared<Sprite>& fallback) {
    if (!image)
        return;
    if (atlasName.empty() || spriteName.empty()) {
        // Unloading comes before the fallback is set, so that the fallback is the last sprite
        // given to the image.
        if (spriteLoader)
            spriteLoader->UnloadSprite(image);
        image->SetSprite(fallback);
        return;
    }
    if (spriteLoader)
        spriteLoader->LoadSprite(image, atlasName, spriteName, 1, 0);
}

// Called by Populate and also through the panel, so the time can change without refilling the
// area.
void UITowerArea::SetTimerText(const std::string& text) {
    if (towerTimerText)
        towerTimerText->SetText(text);
    if (timerObject)
        timerObject->SetActive(!text.empty());
}

// An area that has had no model, or one with an empty campaign id, raises nothing.
void UITowerArea::OnEnterButtonClicked() {
    if (!towerCampaignId.empty())
        EventTowerEnterButtonClicked(towerCampaignId);
}

void UITowerArea::Dispose() {
    if (enterButton)
        enterButton->ButtonClicked.Remove(this);
    if (spriteLoader)
        spriteLoader->Dispose();
    // Clearing the pointer lets the null checks in SetImage and here skip a disposed loader.
    spriteLoader = nullptr;
}

REGISTER_COMPONENT(UITowerArea);

void UITowerModePanel::Describe(Fields& fields) {
    BaseUIPageWithAnimation::Describe(fields);
    fields("leftTowerArea", leftTowerArea);
    fields("rightTowerArea", rightTowerArea);
    fields("shopButton", shopButton);
}

void UITowerModePanel::Init() {
    // Each area is initialised before the panel subscribes to it. Both areas share one handler,
    // since the campaign id in the event tells them apart.
    for (const Ref<UITowerArea>& area : {leftTowerArea, rightTowerArea}) {
        area->Init();
        area->EventTowerEnterButtonClicked.Add(this, &UITowerModePanel::OnTowerEnterButtonClicked);
    }
    shopButton->ButtonClicked.Add(this, &UITowerModePanel::OnShopButtonClicked);
}

// The two sides are independent: a side without a model keeps its content while the other is
// refilled.
void UITowerModePanel::Populate(const std::optional<UITowerModePanelModel>& model) {
    if (!model)
        return;
    leftTowerArea->Populate(model->LeftTowerAreaModel);
    rightTowerArea->Populate(model->RightTowerAreaModel);
}

// The left area is tested first, so if both held the same campaign only the left timer would
// change.
void UITowerModePanel::SetTowerTimerText(const std::string& campaignId, const std::string& text) {
    if (leftTowerArea && leftTowerArea->TowerCampaignId() == campaignId)
        leftTowerArea->SetTimerText(text);
    else if (rightTowerArea && rightTowerArea->TowerCampaignId() == campaignId)
        rightTowerArea->SetTimerText(text);
}

void UITowerModePanel::Dispose() {
    // Unlike Init, this tolerates missing areas. The panel unsubscribes from an area before
    // disposing of it.
    for (const Ref<UITowerArea>& area : {leftTowerArea, rightTowerArea})
        if (area) {
            area->EventTowerEnterButtonClicked.Remove(this);
            area->Dispose();
        }
    if (shopButton)
        shopButton->ButtonClicked.Remove(this);
}

REGISTER_COMPONENT(UITowerModePanel);

void UITowerModifierSlot::Describe(Fields& fields) {
    UIBaseModifierSlot::Describe(fields);
    fields("bgImage", bgImage);
    fields("frameImage", frameImage);
    fields.Optional("bgColor", bgColor);
}

void UITowerModifierSlot::Init() {
    UIBaseModifierSlot::Init();
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
}

// Undoes Init in reverse: the slot's own loader goes first, then the base slot.
void UITowerModifierSlot::Dispose() {
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
    UIBaseModifierSlot::Dispose();
}

void UITowerModifierSlot::Populate(const UIBaseModifierSlotModel& model) {
    UIBaseModifierSlot::Populate(model);
    // The cast goes through a pointer, so another kind of model gives null here instead of
    // throwing, and the slot shows only what the base class filled in.
    const auto* tower = dynamic_cast<const UITowerModifierSlotModel*>(&model);
    if (IconContainer)
        IconContainer->SetActive(tower != nullptr);
    if (!tower)
        return;
    // A slot may be filled before the panel has initialised it.
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    spriteLoader->LoadSprite(ModifierIcon.Get(), tower->ModifierAtlasName, tower->ModifierSpriteName, 1, 1, {}, false);
    spriteLoader->LoadSprite(bgImage.Get(), tower->BgAtlasName, tower->BgSpriteName, 1, 1, {}, false);
    spriteLoader->LoadSprite(frameImage.Get(), tower->FrameAtlasName, tower->FrameSpriteName, 1, 1, {}, false);
    // The tint comes from the slot's own field, not from the model, so it is the same for every
    // modifier shown here.
    bgImage->SetColor(bgColor);
}

REGISTER_COMPONENT(UITowerModifierSlot);

} // namespace pellinor
