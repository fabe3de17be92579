#pragma once

#include "game/foundation/scene/pool.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

struct UISpecialItemNodeModel {
    std::string AtlasName;
    std::string IconName;
};

/// The icon of a special reward. Template: "SpecialItemNode".
class UISpecialItemNode : public BaseUIComponent {
public:
    void Describe(Fields& fields) override { fields("itemIcon", itemIcon); }
    void Init() override { isInitialized = true; }
    void Dispose() override;
    void Populate(const UISpecialItemNodeModel& model);
    void Depopulate() override { spriteLoader.UnloadSprite(itemIcon); }

private:
    Ref<Image> itemIcon;
    UISimpleAtlasSpriteLoader spriteLoader;
    bool isInitialized = false;
};

struct UITitleTextNodeModel {
    std::string Title;
};

/// A player's title as a reward. Template: "TitleTextNode".
class UITitleTextNode : public BaseUIComponent {
public:
    void Describe(Fields& fields) override { fields("titleText", titleText); }
    // It holds nothing but its text.
    void Init() override {}
    void Dispose() override {}
    void Populate(const UITitleTextNodeModel& model) { titleText->SetText(model.Title); }
    void Depopulate() override { titleText->SetText(""); }

private:
    Ref<Text> titleText;
};

struct UIGenericTextWithIconNodeModel {
    bool IsContainSprite() const { return !SpriteAtlasName.empty() && !SpriteIconName.empty(); }

    std::string DisplayString;
    std::string SpriteAtlasName;
    std::string SpriteIconName;
};

/// A pooled line of text with an optional icon. Template: "TextWithIconNode".
class UIGenericTextWithIconNode : public PoolObject<UIGenericTextWithIconNode> {
public:
    void Describe(Fields& fields) override;
    void Populate(const UIGenericTextWithIconNodeModel& textWithIconNodeModel);
    void Depopulate();
    /// 0 while it is inactive.
    float GetNodePreferredHeight();

private:
    void OnReturned() override;

    Ref<Text> displayText;
    Ref<Image> icon;
    UISimpleAtlasSpriteLoader spriteLoader;
};

struct UITextWithSpriteGroupModel {
    std::string IconAtlasName;
    std::string IconAssetName;
    std::string LeftText;
    std::string RightText;
    /// When given, the left text is this key's, and follows a change of language.
    std::string LeftTextKey;
};

/// An icon between two texts, as in a cost. Template: "TextWithSpriteGroup".
class UITextWithSpriteGroup : public Component {
public:
    void Describe(Fields& fields) override;
    void Init() { spriteLoader.UnloadAll(); }
    void Dispose() { spriteLoader.Dispose(); }
    void Populate(const UITextWithSpriteGroupModel& model);

private:
    Ref<Image> icon;
    Ref<Text> leftText, rightText;
    UISimpleAtlasSpriteLoader spriteLoader;
};

struct UIBannerTagBarModel {
    std::string TitleText;
};

/// The tag strip on a banner. Template: "BannerTagBar".
class UIBannerTagBar : public Component {
public:
    void Describe(Fields& fields) override { fields("titleText", titleText); }
    void Populate(const UIBannerTagBarModel& model) { titleText->SetText(model.TitleText); }
    void Depopulate() { titleText->SetText(""); }

private:
    Ref<Text> titleText;
};

} // namespace pellinor
