/*
 * Declares the data for a character's profile card and the page that draws it. Pictures are named
 * by an atlas and a sprite in it, while texts arrive ready to display, so the page does no
 * formatting or lookup of its own. A caller fills the nested model, calls Initialize once, then
 * Populate as often as the character changes, and Dispose at the end.
 */
#pragma once

#include "game/ui/pages/base_ui_page.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace pellinor {

// A forward declaration is enough for the owning pointer below because the constructor and
// destructor are defined in the .cpp.
class UISimpleAtlasSpriteLoader;

// Atlas and sprite names work in pairs; leaving either one empty means the picture is not
// replaced.
struct UICharacterProfileBackgroundModel {
    std::string BackgroundImageAtlasName;
    std::string BackgroundImageSpriteName;
    std::string ProfileBackgroundImageAtlasName;
    std::string ProfileBackgroundImageSpriteName;
};

struct UICharacterProfileImageModel {
    std::string CharacterImageAtlasName;
    std::string CharacterImageSpriteName;
    std::string CharacterBackgroundImageAtlasName;
    std::string CharacterBackgroundImageSpriteName;
};

// Numbers, dates and heights are strings too, already in the form the labels show.
struct UICharacterProfileDetailModel {
    std::string SignatureImageAtlasName;
    std::string SignatureImageSpriteName;
    std::string GroupText;
    std::string NameText;
    std::string NumberText;
    std::string BirthdayText;
    std::string HeightText;
    std::string OriginText;
    std::string ElementText;
    std::string AnimaGearText;
    std::string HobbyText;
    std::string DescriptionText;
};

struct UICharacterProfilePanelModel {
    UICharacterProfileBackgroundModel BackgroundModel;
    UICharacterProfileImageModel CharacterImageModel;
    UICharacterProfileDetailModel CharacterDetailModel;
};

/// A character's profile card: five pictures and ten texts.
class UIPlayerCharacterProfilePanel : public BaseUIPage {
public:
    UIPlayerCharacterProfilePanel();
    ~UIPlayerCharacterProfilePanel() override;

    void Describe(Fields& fields) override;
    // Creates the sprite loader; picture setters do nothing before this.
    void Initialize();
    // Forwards each part of the model to the setters below, which can also be called alone to
    // change a single item.
    void Populate(const UICharacterProfilePanelModel& data);
    /// Each leaves the picture as it was when either name is empty.
    void SetBackgroundImage(const std::string& atlasName, const std::string& spriteName);
    void SetProfileBackgroundImage(const std::string& atlasName, const std::string& spriteName);
    void SetCharacterImage(const std::string& atlasName, const std::string& spriteName);
    void SetCharacterBackgroundImage(const std::string& atlasName, const std::string& spriteName);
    void SetSignatureImage(const std::string& atlasName, const std::string& spriteName);
    void SetGroupText(const std::string& value);
    void SetNameText(const std::string& value);
    void SetNumberText(const std::string& value);
    void SetBirthdayText(const std::string& value);
    void SetHeightText(const std::string& value);
    void SetOriginText(const std::string& value);
    void SetElementText(const std::string& value);
    void SetAnimaGearText(const std::string& value);
    void SetHobbyText(const std::string& value);
    void SetDescriptionText(const std::string& value);
    // After this the texts can still be set, but pictures need another Initialize.
    void Dispose();

private:
    // Shared path of the picture setters, which differ only in the target image.
    void SetImage(const Ref<Image>& image, const std::string& atlasName, const std::string& spriteName);

    Ref<Image> backgroundImage;
    Ref<Image> profileBackgroundImage;
    Ref<Image> characterImage;
    Ref<Image> characterBackgroundImage;
    Ref<Image> signatureImage;
    Ref<Text> groupText;
    Ref<Text> nameText;
    Ref<Text> numberText;
    Ref<Text> birthdayText;
    Ref<Text> heightText;
    Ref<Text> originText;
    Ref<Text> elementText;
    Ref<Text> animaGearText;
    Ref<Text> hobbyText;
    Ref<Text> descriptionText;
    // Null before Initialize and after Dispose; SetImage relies on that to skip loading.
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

} // namespace pellinor
