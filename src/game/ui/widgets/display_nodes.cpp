#include "game/ui/widgets/display_nodes.h"

#include "game/services/localization/localized_components.h"

namespace pellinor {

REGISTER_COMPONENT(UISpecialItemNode);
REGISTER_COMPONENT(UITitleTextNode);
REGISTER_COMPONENT(UIGenericTextWithIconNode);
REGISTER_COMPONENT(UITextWithSpriteGroup);
REGISTER_COMPONENT(UIBannerTagBar);

void UISpecialItemNode::Dispose() {
    isInitialized = false;
    spriteLoader.Dispose();
}

void UISpecialItemNode::Populate(const UISpecialItemNodeModel& model) {
    if (isInitialized && !model.AtlasName.empty() && !model.IconName.empty())
        spriteLoader.LoadSprite(itemIcon, model.AtlasName, model.IconName, 1, 0);
}

void UIGenericTextWithIconNode::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("displayText", displayText);
    fields("icon", icon);
}

void UIGenericTextWithIconNode::Populate(const UIGenericTextWithIconNodeModel& textWithIconNodeModel) {
    displayText->SetText(textWithIconNodeModel.DisplayString);
    if (textWithIconNodeModel.IsContainSprite())
        spriteLoader.LoadSprite(icon, textWithIconNodeModel.SpriteAtlasName, textWithIconNodeModel.SpriteIconName, 1,
                                0);
    else
        spriteLoader.UnloadSprite(icon);
}

void UIGenericTextWithIconNode::Depopulate() {
    spriteLoader.UnloadAll();
    displayText->SetText("");
}

void UIGenericTextWithIconNode::OnReturned() {
    Depopulate();
    PoolObject::OnReturned();
}

float UIGenericTextWithIconNode::GetNodePreferredHeight() {
    return IsActiveSelf() ? std::max(displayText->PreferredHeight(), icon->GetRectTransform().Size().y) : 0;
}

void UITextWithSpriteGroup::Describe(Fields& fields) {
    fields("icon", icon);
    fields("leftText", leftText);
    fields("rightText", rightText);
}

void UITextWithSpriteGroup::Populate(const UITextWithSpriteGroupModel& model) {
    spriteLoader.LoadSprite(icon, model.IconAtlasName, model.IconAssetName);
    if (const Ref<LocalizedText> localized = leftText->GetComponent<LocalizedText>())
        localized->SetLocalizedText(model.LeftTextKey);
    if (model.LeftTextKey.empty())
        leftText->SetText(model.LeftText);
    rightText->SetText(model.RightText);
}

} // namespace pellinor
