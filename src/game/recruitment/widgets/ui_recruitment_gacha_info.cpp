/*
 * Fills a character box with role, element, name and stars, and turns a press on its button into
 * an event for the owner. `Init` creates the sprite loader and subscribes once, `Populate` and
 * `DePopulate` may then alternate, and `Dispose` undoes `Init` so that it can run again. Parts
 * that are not bound are skipped.
 */
#include "game/recruitment/widgets/ui_recruitment_gacha_info.h"

#include "game/services/localization/localization_helper.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/rarity_stars.h"

namespace pellinor {

REGISTER_COMPONENT(UIRecruitmentGachaInfo);

void UIRecruitmentGachaInfo::Describe(Fields& fields) {
    fields("roleIcon", roleIcon);
    fields("elementIcon", elementIcon);
    fields("characterNameText", characterNameText);
    fields("rarityStarGroup", rarityStarGroup);
    fields("infoButton", infoButton);
}

void UIRecruitmentGachaInfo::Init() {
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    if (rarityStarGroup)
        rarityStarGroup->Init();
    // The flag keeps a repeated `Init` from subscribing again, which would raise the event twice
    // for one press.
    if (isSubscribed || !infoButton)
        return;
    isSubscribed = true;
    infoButton->ButtonClicked.Add(this, &UIRecruitmentGachaInfo::OnInfoButtonClicked);
}

void UIRecruitmentGachaInfo::Dispose() {
    if (isSubscribed && infoButton)
        infoButton->ButtonClicked.Remove(this);
    isSubscribed = false;
    if (rarityStarGroup)
        rarityStarGroup->Dispose();
    if (spriteLoader)
        spriteLoader->Dispose();
    // Dropping the loader lets `Init` make a fresh one; until then the null tests elsewhere skip
    // the icons.
    spriteLoader = nullptr;
}

void UIRecruitmentGachaInfo::Populate(const UIRecruitmentGachaInfoModel& model) {
    // Without gacha info the old content stays; `UIBannerArtInfo` hides the box in that case.
    if (!model.HasGachaInfo)
        return;
    if (spriteLoader) {
        // An empty sprite name leaves the icon as it is.
        if (roleIcon && !model.SpriteRoleIconName.empty())
            spriteLoader->LoadSprite(roleIcon.Get(), model.AtlasRoleIconName, model.SpriteRoleIconName);
        if (elementIcon && !model.SpriteElementIconName.empty())
            spriteLoader->LoadSprite(elementIcon.Get(), model.AtlasElementIconName, model.SpriteElementIconName);
    }
    if (characterNameText && !model.LocalizedCharacterNameKey.empty())
        LocalizationHelper::SetLocalizedText(characterNameText.Get(), model.LocalizedCharacterNameKey);
    if (rarityStarGroup)
        rarityStarGroup->SetRarity(model.QualityStarCount, model.SpriteRarityIconName);
}

void UIRecruitmentGachaInfo::UnsetRoleIcon() {
    if (spriteLoader && roleIcon)
        spriteLoader->UnloadSprite(roleIcon.Get());
}

void UIRecruitmentGachaInfo::UnsetElementIcon() {
    if (spriteLoader && elementIcon)
        spriteLoader->UnloadSprite(elementIcon.Get());
}

void UIRecruitmentGachaInfo::DePopulate() {
    UnsetRoleIcon();
    UnsetElementIcon();
    if (characterNameText)
        LocalizationHelper::ClearLocalizedTextValues(characterNameText.Get());
}

} // namespace pellinor
