#pragma once

#include "game/ui/pages/base_ui_page.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

class UIRarityStarGroup;

/// The layouts of the profile's showcase; the same values as the profile's layout kinds.
enum class DisplayTypeEnum { Solo = 0, Duo = 1, Memory = 2 };

struct UICharacterGroupModel {
    /// The showcase whose art the page shows.
    std::string CharacterSplashAssetName;
};

struct UICharacterDetailGroupModel {
    virtual ~UICharacterDetailGroupModel() = default;

    std::string CharacterNameKey;
    int Stars = 0;
    int QualityVFXToShowAmount = 0;
    Color QualityVFXColor;
    std::string RarityIconAtlasName;
    std::string RarityIconSpriteName;
};

struct UISoloCharacterDetailGroupModel : UICharacterDetailGroupModel {
    int Level = 0;
    bool IsDetailShown = false;
};

struct UIBondGroupModel {
    /// False for rivals.
    bool IsFriend = false;
    int Level = 0;
    bool IsMaxedBond = false;
};

struct UIDuoCharacterDetailGroupModel {
    UICharacterDetailGroupModel LeftCharacter;
    UICharacterDetailGroupModel RightCharacter;
    UIBondGroupModel Bond;
};

/// What the showcase area shows in one layout, with the layout's background.
struct BaseUIProfileCharacterGroupModel {
    virtual ~BaseUIProfileCharacterGroupModel() = default;
    virtual DisplayTypeEnum DisplayType() const = 0;

    std::string BGAtlasName;
    std::string BGSpriteName;
};

struct UISoloCharacterGroupModel : BaseUIProfileCharacterGroupModel {
    DisplayTypeEnum DisplayType() const override { return DisplayTypeEnum::Solo; }

    UICharacterGroupModel Character;
    UISoloCharacterDetailGroupModel Detail;
};

struct UIDuoCharacterGroupModel : BaseUIProfileCharacterGroupModel {
    DisplayTypeEnum DisplayType() const override { return DisplayTypeEnum::Duo; }

    UICharacterGroupModel LeftCharacter;
    UICharacterGroupModel RightCharacter;
    UIDuoCharacterDetailGroupModel Detail;
};

/// The memory picture is the page's background; the showcase shows nothing else.
struct UIMemoryCharacterGroupModel : BaseUIProfileCharacterGroupModel {
    DisplayTypeEnum DisplayType() const override { return DisplayTypeEnum::Memory; }
};

/// Where one showcase cadet's art stands; the art itself is put in place by the profile visualizer.
class UICharacterGroup : public Component {
public:
    void Populate(const UICharacterGroupModel&) {}
    void Depopulate() {}
};

/// A showcase cadet's name and stars.
class UICharacterDetailGroup : public Component {
public:
    void Describe(Fields& fields) override;
    virtual void Populate(const UICharacterDetailGroupModel* model);
    virtual void Depopulate() {}

protected:
    void OnCreated() override;
    void OnDestroyed() override;

    Ref<Text> characterNameText;
    Ref<UIRarityStarGroup> rarityStarGroup;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// The solo cadet's name, stars and level, shown when the layout shows the cadet's data.
class UISoloCharacterDetailGroup : public UICharacterDetailGroup {
public:
    void Describe(Fields& fields) override;
    void Populate(const UICharacterDetailGroupModel* model) override;

private:
    Ref<Text> levelText;
    Ref<SceneObject> content;
};

/// The bond between the two cadets of a duo: friends or rivals, its level, and a glow once it is at its peak.
class UIBondGroup : public Component {
public:
    void Describe(Fields& fields) override;
    void Populate(const UIBondGroupModel& model);
    void Depopulate() {}

private:
    Ref<SceneObject> friendGroup, rivalGroup;
    Ref<SceneObject> friendNormal, friendGlow, rivalNormal, rivalGlow;
    Ref<Text> friendLevelText, rivalLevelText;
};

class UIDuoCharacterDetailGroup : public Component {
public:
    void Describe(Fields& fields) override;
    void Populate(const UIDuoCharacterDetailGroupModel& model);
    void Depopulate();

private:
    Ref<UICharacterDetailGroup> leftCharacterGroup;
    Ref<UICharacterDetailGroup> rightCharacterGroup;
    Ref<UIBondGroup> bondGroup;
};

/// The profile's showcase area in its three layouts: one cadet, two cadets with their bond, or a memory picture.
/// A memory picture behind a memory layout, loaded as its own object under the character group's memory holder.
class UIPlayerProfileMemoryBackground : public BaseUIBackground {
public:
    void Describe(Fields& fields) override;
    void InstantShow() override;
    void InstantHide() override;

private:
    Ref<SceneObject> image;
};

class UIPlayerProfileCharacterGroup : public Component {
public:
    /// Where a duo stands: the middle of the room between the card column and the wider record column, and how far
    /// each cadet stands from it, in reference pixels.
    static constexpr float DUO_ART_CENTRE = -20;
    static constexpr float DUO_ART_OFFSET = 125;
    /// A duo's cadets are drawn smaller than a single cadet, so that both stand clear of the columns at every shape.
    static constexpr float DUO_ART_SCALE = 0.7f;

    void Describe(Fields& fields) override;
    void Populate(const BaseUIProfileCharacterGroupModel& model);
    void Depopulate();

    const Ref<SceneObject>& MemoryBGHolder() const { return memoryBGHolder; }
    /// The parent of the showcase cadet's splash art; in a duo, of the left cadet's.
    Transform* CharacterSplashHolder() const;
    /// The parent of a duo's right cadet's splash art.
    Transform* RightCharacterSplashHolder() const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void ShowGroups(bool isSolo, bool isDuo);

    Ref<Image> bg;
    Ref<SceneObject> memoryBGHolder;
    Ref<UICharacterGroup> rightCharacterGroup;
    Ref<UICharacterGroup> leftCharacterGroup;
    Ref<SceneObject> characterSplashHolder;
    Ref<SceneObject> rightCharacterSplashHolder;
    Ref<UISoloCharacterDetailGroup> soloCharacterGroup;
    Ref<UIDuoCharacterDetailGroup> duoCharacterGroup;
    Owned<UISimpleAtlasSpriteLoader> loader;
};

} // namespace pellinor
