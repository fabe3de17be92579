#pragma once

#include "game/services/localization/progress_localization.h"
#include "game/social/widgets/base_selector_ui_popup.h"
#include "game/social/widgets/ui_player_profile_character_group.h"
#include "game/social/widgets/ui_player_profile_splash_art_config.h"
#include "game/squad/squad_ui_models.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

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
class UIToggleableButton;
class UIBackgroundSelectionPopup;
class UIRarityStarGroup;

/// The cadet that a player lends to friends, with its own pictures.
struct UIPlayerProfileDetailPactMemberInfoModel {
    std::string Name;
    int Quality = 0;
    int QualityVFXToShowAmount = 0;
    Color QualityVFXColor = Color::WHITE;
    std::string Level;
    std::string ElementIconAtlasName;
    std::string ElementIconSpriteName;
    std::string CharacterIconAtlasName;
    std::string CharacterIconSpriteName;
    std::string CharacterIconBgAtlasName;
    std::string CharacterIconBgSpriteName;
    std::string CharacterIconFrameAtlasName;
    std::string CharacterIconFrameSpriteName;
    std::string RoleIconAtlasName;
    std::string RoleIconSpriteName;
    std::string RarityIconSpriteName;
    bool IsShowBGVFX = false;
    Color BGVFXColor = Color::WHITE;
};

/// Everything the profile page says about one player.
struct UIPlayerProfileDetailModel {
    std::string ProfileImageAtlasName;
    std::string ProfileImageSpriteName;
    std::string LevelText;
    std::string NameText;
    PlayerProfileLocalizationHelper::PlayerTitleModel Title;
    std::string SignatureText;
    PlayerRankModel BlizRank;
    PlayerRankModel ArenaRank;
    std::string OwnedCharacterAmountText;
    std::string FirstDateText;
    std::string TotalAchievementAmountText;
    std::string GoldTrophyAmountText;
    std::string SilverTrophyAmountText;
    std::string BronzeTrophyAmountText;
    std::string FriendAmountText;
    /// Empty when the player lends none or its game data is missing.
    std::optional<UIPlayerProfileDetailPactMemberInfoModel> PactMemberInfoModel;
};

struct UIPlayerProfileModel {
    UIPlayerProfileDetailModel DetailModel;
    Shared<BaseUIProfileCharacterGroupModel> ProfileCharacterGroupModel;
};

struct UIMainPlayerProfileModel {
    std::string PlayerCode;
    UIPlayerProfileModel ProfileModel;
};

/// The layout editor's dropdown and its confirm.
struct CustomizeProfileModel {
    /// The dropdown entry to select.
    int ActiveIndex = 0;
    /// Text keys, one an entry.
    std::vector<std::string> DropdownOptions;
    UIGenericSecondaryButtonModel SecondaryButtonModel;
};

/// What one layout's preview shows. The two text keys are the caller's; the preview does not show them.
struct ProfileLayoutModel {
    std::string RepresentativeTextKey;
    std::string LeftCharacterAtlasName;
    std::string LeftCharacterSpriteName;
    std::string RightCharacterAtlasName;
    std::string RightCharacterSpriteName;
    std::string BgTextKey;
    std::string BgAtlasName;
    std::string BgSpriteName;
    bool IsShowCharacterData = false;
};

/// The preview of one layout in the layout editor: its showcase cadets, its background or memory picture and, on the
/// solo layout, whether the cadet's data shows. Any of its parts may be missing from a layout.
class UIProfileLayout : public Component {
public:
    Event<> EventEditCharacterButtonClicked;
    Event<> EventEditBgButtonClicked;
    Event<> EventCheckBoxClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const ProfileLayoutModel* model);
    void SetCheckBoxState(bool isOn);
    void SetLayoutActive(bool isActive) { GetSceneObject()->SetActive(isActive); }
    void UpdateSelectedBackgroundImage(const std::string& bgAtlasName, const std::string& bgIconName);
    void UpdateSelectedShowcaseCharacterImage(const std::string& leftCharacterAtlasName,
                                              const std::string& leftCharacterSpriteName,
                                              const std::string& rightCharacterAtlasName,
                                              const std::string& rightCharacterSpriteName);

private:
    void LoadImage(const Ref<Image>& image, const std::string& atlasName, const std::string& spriteName);

    Ref<GameButton> editCharacterButton;
    Ref<Image> leftCharacterImage;
    Ref<Image> rightCharacterImage;
    Ref<GameButton> editBgButton;
    Ref<Image> selectedBgImage;
    Ref<UIToggleableButton> checkBoxShowCharacterData;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// The layout editor: the dropdown of layout kinds and one preview a kind, of which the chosen one shows.
class UICustomizeProfilePopup : public BaseSelectorUIPopup {
public:
    Event<> EventCharacterDataCheckBoxClicked;
    Event<> EventEditCharacterButtonClicked;
    Event<> EventEditBgButtonClicked;
    Event<int> EventDropdownValueChanged;

    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void Subscribe() override;
    void Unsubscribe() override;
    void PopulateMain(const CustomizeProfileModel* model);
    void PopulateAndShowSoloLayout(const ProfileLayoutModel& model);
    void PopulateAndShowDuoLayout(const ProfileLayoutModel& model);
    void PopulateAndShowMemoryLayout(const ProfileLayoutModel& model);
    void SetCheckBoxState(bool isOn);
    void UpdateSoloSelectedBackgroundImage(const std::string& bgIconAtlas, const std::string& bgIconName);
    void UpdateDuoSelectedBackgroundImage(const std::string& bgIconAtlas, const std::string& bgIconName);
    void UpdateMemorySelectedBackgroundImage(const std::string& bgIconAtlas, const std::string& bgIconName);
    void UpdateSoloSelectedShowcaseCharacterImage(const std::string& leftCharacterAtlasName,
                                                  const std::string& leftCharacterSpriteName,
                                                  const std::string& rightCharacterAtlasName,
                                                  const std::string& rightCharacterSpriteName);
    void UpdateDuoSelectedShowcaseCharacterImage(const std::string& leftCharacterAtlasName,
                                                 const std::string& leftCharacterSpriteName,
                                                 const std::string& rightCharacterAtlasName,
                                                 const std::string& rightCharacterSpriteName);

private:
    void PopulateAndShow(const Ref<UIProfileLayout>& shown, const ProfileLayoutModel& model);

    Ref<Text> titleText;
    Ref<Text> profileTypeText;
    Ref<GameDropdown> profileTypeDropdown;
    Ref<UIProfileLayout> soloProfileLayout;
    Ref<UIProfileLayout> duoProfileLayout;
    Ref<UIProfileLayout> memoryProfileLayout;
};

struct UITitleSelectionNodeModel {
    /// Empty hides the word.
    std::string NameLocalizationKey;
    bool IsShowSelectedBackground = false;
};

struct UITitleSelectionPopupModel {
    std::vector<UITitleSelectionNodeModel> PrefixNodeModels;
    std::vector<UITitleSelectionNodeModel> SuffixNodeModels;
};

/// One word of a title; a tap names its place in its list.
class UITitleSelectionNode : public Component {
public:
    Event<int> EventNodeClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UITitleSelectionNodeModel* model);
    void SetShowSelectedBackground(bool isShowSelectedBackground);
    void Depopulate();
    void SetIndex(int index) { nodeIndex = index; }
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

private:
    void OnClicked() { EventNodeClicked(nodeIndex); }

    Ref<GameButton> button;
    Ref<Text> titleNameText;
    Ref<SceneObject> selectedBackgroundObject;
    int nodeIndex = -1;
};

/// The title popup: the owned first and second words side by side, one of each chosen, and the whole title as it
/// will read. It keeps no choice of its own.
class UITitleSelectionPopup : public BaseSelectorUIPopup {
public:
    Event<int> EventPrefixNodeClicked;
    Event<int> EventSuffixNodeClicked;

    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void Populate(const UITitleSelectionPopupModel* model);
    void Depopulate();
    void SetPrefixShowSelectedBackgroundAtIndex(int index, bool isShowSelectedBackground);
    void SetSuffixShowSelectedBackgroundAtIndex(int index, bool isShowSelectedBackground);
    /// The title that the two chosen words make.
    void SetPreviewTitle(const PlayerProfileLocalizationHelper::PlayerTitleModel& title);

private:
    using Nodes = RowList<UITitleSelectionNode>;

    static void PopulateNodes(Nodes& nodes, const std::vector<UITitleSelectionNodeModel>& models);
    static void SetShowSelectedBackgroundAtIndex(Nodes& nodes, int index, bool isShow);

    Ref<UITitleSelectionNode> uiSelectionNodeTemplate;
    Ref<Transform> prefixNodeContainer;
    Ref<Transform> suffixNodeContainer;
    Ref<UIPlayerTitle> previewTitle;
    Nodes prefixNodes;
    Nodes suffixNodes;
};

/// The player's card and record: avatar, level, name, title, signature, ranks, counts and the lent cadet. Its four edit
/// buttons are the player's own; a preview of anyone's profile hides them.
class UIPlayerProfileDetailPanel : public Component {
public:
    Event<> EventEditProfileImageButtonClicked;
    Event<> EventEditNameButtonClicked;
    Event<> EventEditTitleButtonClicked;
    Event<> EventEditSignatureButtonClicked;

    UIPlayerProfileDetailPanel();
    ~UIPlayerProfileDetailPanel() override;
    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose();
    void Populate(const UIPlayerProfileDetailModel& data, bool isPreview);
    void Depopulate();

private:
    /// Keeps the image's sprite when a name is missing.
    void LoadImage(const Ref<Image>& image, const std::string& atlasName, const std::string& spriteName);
    void PopulatePactMember(const UIPlayerProfileDetailModel& data);

    Ref<UIRarityStarGroup> pactMemberRarityStarGroup;
    Ref<Image> profileImage;
    Ref<Image> pactMemberCharacterIconImage;
    Ref<Image> pactMemberCharacterIconBg;
    Ref<Image> pactMemberCharacterIconFrameImage;
    Ref<Image> pactMemberElementIconImage;
    Ref<Image> pactMemberRoleIconImage;
    Ref<SceneObject> pactMemberBGVFXObject;
    Ref<Image> pactMemberBGVFXImage;
    Ref<Image> blitzRankIconImage;
    Ref<Image> arenaRankIconImage;
    Ref<Text> levelText;
    Ref<Text> nameText;
    Ref<UIPlayerTitle> title;
    Ref<Text> signatureText;
    /// Shown in the signature's place while it is empty.
    Ref<SceneObject> signatureEmpty;
    Ref<Text> blitzRankText;
    Ref<Text> blitzPreviousRankText;
    Ref<Text> pvpRankText;
    Ref<Text> pvpPreviousRankText;
    Ref<Text> ownedCharacterAmountText;
    Ref<Text> firstDateText;
    Ref<Text> totalAchievementAmountText;
    Ref<Text> goldTrophyAmountText;
    Ref<Text> silverTrophyAmountText;
    Ref<Text> bronzeTrophyAmountText;
    Ref<Text> pactMemberCharacterNameText;
    Ref<Text> friendAmountText;
    Ref<Text> pactMemberLevelText;
    /// Shown in place of the lent cadet when there is none.
    Ref<SceneObject> pactMemberObject;
    Ref<SceneObject> noPactMemberObject;
    Ref<GameButton> editProfileImageButton;
    Ref<GameButton> editNameButton;
    Ref<GameButton> editTitleButton;
    Ref<GameButton> editSignatureButton;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// The profile itself: the detail panel, the showcase and the close button.
class UIPlayerProfilePanel : public Component {
public:
    Event<> EventCloseButtonClicked;
    Event<> EventEditProfileImageButtonClicked;
    Event<> EventEditNameButtonClicked;
    Event<> EventEditTitleButtonClicked;
    Event<> EventEditSignatureButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose();
    void Populate(const UIPlayerProfileModel& profileModel, bool isPreview);
    void Depopulate();

    const Ref<UIPlayerProfileCharacterGroup>& CharacterGroupPanel() const { return characterGroupPanel; }

private:
    void Unsubscribe();

    Ref<GameButton> closeButton;
    Ref<UIPlayerProfileDetailPanel> detailPanel;
    Ref<UIPlayerProfileCharacterGroup> characterGroupPanel;
    bool isSubscribed = false;
};

/// The profile page: the profile, the player's code with its copy button and the layout editor's button. The edit
/// popups are panels of the page.
class UIMainPlayerProfilePanel : public Component {
public:
    Event<> EventCloseButtonClicked;
    Event<> EventEditProfileImageButtonClicked;
    Event<> EventEditNameButtonClicked;
    Event<> EventEditTitleButtonClicked;
    Event<> EventEditSignatureButtonClicked;
    Event<> EventEditLayoutButtonClicked;
    Event<> EventCopyUIDButtonClicked;

    UIMainPlayerProfilePanel();
    ~UIMainPlayerProfilePanel() override;

    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose();
    void Populate(const UIMainPlayerProfileModel& data, bool isPreview);
    void Depopulate();
    /// Switch the page to one layout's look; immediately on the first show of a profile, else animated.
    void ShowSoloLayout(bool isImmediate) { ShowLayoutState(SOLO_ANIM_ID, isImmediate); }
    void ShowDuoLayout(bool isImmediate) { ShowLayoutState(DUO_ANIM_ID, isImmediate); }
    void ShowMemoryLayout(bool isImmediate) { ShowLayoutState(MEMORY_ANIM_ID, isImmediate); }
    /// The page's own animator, which holds the layout states.
    Ref<Animator> LayoutAnimator() const;

    const Ref<UIPlayerProfilePanel>& ProfilePanel() const { return profilePanel; }
    const Ref<UIPlayerProfileCharacterGroup>& CharacterGroupPanel() const {
        return profilePanel->CharacterGroupPanel();
    }
    const Ref<GameButton>& EditLayoutButton() const { return editLayoutButton; }
    const Ref<GameButton>& CopyPlayerCodeButton() const { return copyPlayerCodeButton; }
    const Ref<UINameAdjustmentPopup>& NamePopup() const { return nameAdjustmentPopup; }
    const Ref<UISignatureAdjustmentPopup>& SignaturePopup() const { return signatureAdjustmentPopup; }
    const Ref<UICharacterIconSelectionPopup>& AvatarPopup() const { return avatarSelectionPopup; }
    const Ref<UITitleSelectionPopup>& TitlePopup() const { return titleSelectionPopup; }
    const Ref<UICustomizeProfilePopup>& CustomizePopup() const { return customizeProfilePopup; }
    const Ref<UIBackgroundSelectionPopup>& BackgroundPopup() const { return backgroundSelectionPopup; }
    const std::string& PlayerCode() const { return playerCode; }

private:
    static constexpr std::string_view SOLO_ANIM_ID = "Solo";
    static constexpr std::string_view DUO_ANIM_ID = "Duo";
    static constexpr std::string_view MEMORY_ANIM_ID = "Memory";

    void OnCopyUIDClicked();
    void ShowLayoutState(std::string_view state, bool isImmediate);
    void Unsubscribe();

    Ref<UIPlayerProfilePanel> profilePanel;
    Ref<Text> uidText;
    Ref<GameButton> editLayoutButton;
    Ref<GameButton> copyPlayerCodeButton;
    Ref<UITitleSelectionPopup> titleSelectionPopup;
    Ref<UICustomizeProfilePopup> customizeProfilePopup;
    Ref<UIBackgroundSelectionPopup> backgroundSelectionPopup;
    Ref<UINameAdjustmentPopup> nameAdjustmentPopup;
    Ref<UISignatureAdjustmentPopup> signatureAdjustmentPopup;
    Ref<UICharacterIconSelectionPopup> avatarSelectionPopup;
    bool isSubscribed = false;
    std::string playerCode;
};

/// The profile page. Its edit popups and layout editor are panels of the page, shared by the profile's visualizers.
class UIMainPlayerProfileCanvas : public BaseUICanvas {
public:
    void Describe(Fields& fields) override;
    const Ref<UIMainPlayerProfilePanel>& MainPlayerProfilePanel() const { return mainPanel; }
    const Ref<UINameAdjustmentPopup>& GetAdjustNamePopup() const { return mainPanel->NamePopup(); }
    const Ref<UISignatureAdjustmentPopup>& GetAdjustSignaturePopup() const { return mainPanel->SignaturePopup(); }
    const Ref<UICharacterIconSelectionPopup>& GetCharacterIconSettingPopup() const { return mainPanel->AvatarPopup(); }
    const Ref<UITitleSelectionPopup>& GetAdjustTitlePopup() const { return mainPanel->TitlePopup(); }
    const Ref<UIBackgroundSelectionPopup>& GetAdjustBackgroundPopup() const { return mainPanel->BackgroundPopup(); }
    const Ref<UICustomizeProfilePopup>& GetCustomizeLayoutPopup() const { return mainPanel->CustomizePopup(); }
    const Shared<pellinor::UIPlayerProfileSplashArtConfig>& UIPlayerProfileSplashArtConfig() const {
        return uiPlayerProfileSplashArtConfig;
    }

private:
    Ref<UIMainPlayerProfilePanel> mainPanel;
    Shared<pellinor::UIPlayerProfileSplashArtConfig> uiPlayerProfileSplashArtConfig;
};

} // namespace pellinor
