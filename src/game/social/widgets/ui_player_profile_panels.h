#pragma once

#include "game/services/localization/progress_localization.h"
#include "game/squad/squad_ui_models.h"
#include "game/ui/ui_kit.h"

namespace engine {
class InputField;
}

namespace pellinor {

class UICharacterIconSelectionPopup;
class UINameAdjustmentPopup;
class UISignatureAdjustmentPopup;
class GameDropdown;
class UIPlayerTitle;
class UISquadCharacterSlot;

/// Everything the profile page says about one player.
struct UIPlayerProfileDetailModel {
    std::string ProfileImageAtlasName;
    std::string ProfileImageSpriteName;
    std::string LevelText;
    std::string Name;
    PlayerProfileLocalizationHelper::PlayerTitleModel Title;
    std::string Signature;
    PlayerRankModel BlizRank;
    PlayerRankModel ArenaRank;
    std::string OwnedCharacters;
    std::string FirstDate;
    std::string TotalAchievements;
    std::string Gold;
    std::string Silver;
    std::string Bronze;
    std::string Friends;
    std::optional<UISquadCharacterSlotModel> PactMember;
};

/// The cadet in the foreground of the page, with the name and stars that the layout may show.
struct UIPlayerProfileShowcaseModel {
    std::string CharacterId;
    std::string CharacterName;
    std::string LevelText;
    bool IsDetailShown = false;
};

struct UIMainPlayerProfileModel {
    std::string PlayerCode;
    UIPlayerProfileDetailModel Detail;
    std::optional<UIPlayerProfileShowcaseModel> Showcase;
    /// The memory picture that a memory layout shows in place of the showcase; empty for the other layouts.
    std::string MemoryAtlasName;
    std::string MemorySpriteName;
    /// The chosen background of a solo or duo layout; empty keeps the page's own.
    std::string BackgroundAtlasName;
    std::string BackgroundSpriteName;
};

/// What the layout editor shows of the layout being edited.
struct UICustomizeProfileModel {
    std::vector<std::string> LayoutOptions;
    int ActiveIndex = 0;
    bool IsMemory = false;
    std::string RepresentativeIconAtlas;
    std::string RepresentativeIconName;
    std::string BackgroundIconAtlas;
    std::string BackgroundIconName;
    bool IsShowCharacterData = false;
};

/// The layout editor: the layout's kind, its representative cadet (none for a memory), its background or memory
/// picture, and whether the cadet's data shows.
class UICustomizeProfilePopup : public Component {
public:
    Event<int> EventDropdownValueChanged;
    Event<> EventCharacterDataCheckBoxClicked;
    Event<> EventEditCharacterButtonClicked;
    Event<> EventEditBgButtonClicked;
    Event<> EventConfirmButtonClicked;
    Event<> EventCancelButtonClicked;
    Event<> EventCloseButtonClicked;

    UICustomizeProfilePopup();
    ~UICustomizeProfilePopup() override;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UICustomizeProfileModel& model);
    void SetCheckBoxState(bool isShowData);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    bool IsShown() const { return GetSceneObject()->IsActiveSelf(); }

private:
    Ref<GameDropdown> dropdown;
    Ref<SceneObject> representativeGroup;
    Ref<Image> representativeImage;
    Ref<GameButton> editRepresentativeButton;
    Ref<Image> backgroundImage;
    Ref<GameButton> editBackgroundButton;
    Ref<Text> backgroundLabel;
    Ref<SceneObject> showDataGroup;
    Ref<GameButton> showDataButton;
    Ref<SceneObject> showDataOn;
    Ref<SceneObject> showDataOff;
    Ref<GameButton> confirmButton;
    Ref<GameButton> cancelButton;
    Ref<GameButton> closeButton;
    Ref<GameButton> backgroundButton;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

struct UITitleNodeModel {
    std::string TitleId;
    std::string TitleText;
    bool IsSelected = false;
};

struct UIPlayerTitleSelectionModel {
    std::vector<UITitleNodeModel> PrefixNodes;
    std::vector<UITitleNodeModel> SuffixNodes;
    PlayerProfileLocalizationHelper::PlayerTitleModel Preview;
};

/// One title that the player owns; a tap names it.
class UITitleNode : public Component {
public:
    Event<std::string> EventNodeClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UITitleNodeModel& model);

private:
    Ref<GameButton> button;
    Ref<Text> titleText;
    Ref<SceneObject> selectedFrame;
    std::string titleId;
};

/// The title popup: the owned first and second words side by side, and the whole title as it will read.
class UIPlayerTitleSelectionPopup : public Component {
public:
    Event<std::string> EventPrefixTitleSelected;
    Event<std::string> EventSuffixTitleSelected;
    Event<> EventConfirmButtonClicked;
    Event<> EventCancelButtonClicked;
    Event<> EventCloseButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIPlayerTitleSelectionModel& model);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    bool IsShown() const { return GetSceneObject()->IsActiveSelf(); }

private:
    Ref<UIPlayerTitle> previewTitle;
    Ref<GameButton> confirmButton;
    Ref<GameButton> cancelButton;
    Ref<GameButton> closeButton;
    Ref<GameButton> backgroundButton;
    RowList<UITitleNode> prefixNodes;
    RowList<UITitleNode> suffixNodes;
};

/// The profile page: the player's card on the left, the showcase cadet in the middle and the record on the right.
/// The edit buttons are the player's own; a preview of anyone's profile hides them.
class UIMainPlayerProfilePanel : public Component {
public:
    Event<> EventCloseButtonClicked;
    Event<> EventEditNameButtonClicked;
    Event<> EventEditSignatureButtonClicked;
    Event<> EventEditProfileImageButtonClicked;
    Event<> EventEditTitleButtonClicked;
    Event<> EventEditLayoutButtonClicked;
    Event<> EventCopyUIDButtonClicked;

    UIMainPlayerProfilePanel();
    ~UIMainPlayerProfilePanel() override;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIMainPlayerProfileModel& model, bool isPreview);
    void Depopulate();

    const Ref<UINameAdjustmentPopup>& NamePopup() const { return nameAdjustmentPopup; }
    const Ref<UISignatureAdjustmentPopup>& SignaturePopup() const { return signatureAdjustmentPopup; }
    const Ref<UICharacterIconSelectionPopup>& AvatarPopup() const { return avatarSelectionPopup; }
    const Ref<UIPlayerTitleSelectionPopup>& TitlePopup() const { return titleSelectionPopup; }
    const Ref<UICustomizeProfilePopup>& CustomizePopup() const { return customizeProfilePopup; }
    const Ref<UICharacterIconSelectionPopup>& PickerPopup() const { return pickerPopup; }
    const Ref<Image>& ShowcaseArt() const { return showcaseArt; }
    const std::string& PlayerCode() const { return playerCode; }

private:
    void OnCopyUIDClicked();

    Ref<GameButton> closeButton;
    Ref<Image> profileImage;
    Ref<Text> levelText;
    Ref<Text> nameText;
    Ref<UIPlayerTitle> playerTitle;
    Ref<Text> uidText;
    Ref<GameButton> copyUIDButton;
    Ref<Text> signatureText;
    Ref<Image> blitzRankIconImage;
    Ref<Image> arenaRankIconImage;
    Ref<Text> blitzRankText;
    Ref<Text> blitzPreviousRankText;
    Ref<Text> arenaRankText;
    Ref<Text> arenaPreviousRankText;
    Ref<Text> ownedCharacterText;
    Ref<Text> firstDateText;
    Ref<Text> achievementText;
    Ref<Text> goldText;
    Ref<Text> silverText;
    Ref<Text> bronzeText;
    Ref<Text> friendText;
    Ref<UISquadCharacterSlot> pactMemberSlot;
    Ref<SceneObject> noPactMemberObject;
    Ref<Image> showcaseArt;
    Ref<SceneObject> showcaseDetail;
    Ref<Text> showcaseNameText;
    Ref<Text> showcaseLevelText;
    std::vector<Ref<SceneObject>> editObjects;
    Ref<GameButton> editNameButton;
    Ref<GameButton> editSignatureButton;
    Ref<GameButton> editProfileImageButton;
    Ref<GameButton> editTitleButton;
    Ref<GameButton> editLayoutButton;
    Ref<Image> memoryImage;
    Ref<Image> groundImage;
    Ref<UIPlayerTitleSelectionPopup> titleSelectionPopup;
    Ref<UICustomizeProfilePopup> customizeProfilePopup;
    Ref<UICharacterIconSelectionPopup> pickerPopup;
    Ref<UINameAdjustmentPopup> nameAdjustmentPopup;
    Ref<UISignatureAdjustmentPopup> signatureAdjustmentPopup;
    Ref<UICharacterIconSelectionPopup> avatarSelectionPopup;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    std::string playerCode;
};

class UIMainPlayerProfileCanvas : public BaseUICanvas {
public:
    void Describe(Fields& fields) override;
    const Ref<UIMainPlayerProfilePanel>& MainPanel() const { return mainPanel; }

private:
    Ref<UIMainPlayerProfilePanel> mainPanel;
};

} // namespace pellinor
