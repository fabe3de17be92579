#pragma once

#include "engine/animation/animation_event.h"
#include "engine/ui/toggle.h"
#include "game/cadet/cadet_navigation.h"
#include "game/cadet/widgets/ui_character_skill_info_panels.h"
#include "game/cadet/widgets/ui_upgrade_material_widgets.h"
#include "game/data/character/character_stat_info.h"
#include "game/data/enums/combat_character_enums.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/widgets/rarity_stars.h"
#include "game/ui/widgets/tooltips.h"

#include <span>

namespace engine {
class Animator;
class Image;
class Sprite;
class SpriteAtlas;
class Text;
} // namespace engine

namespace pellinor {

class GameButton;
class UIGenericSecondaryButton;
class UIHoldableButton;
class UIMaterialFinderGroup;
class UISimpleAtlasSpriteLoader;

/// The header of every stat panel: name, level, role with its info button, element, stars and limit break. While an
/// upgrade is being chosen it also shows the level the character would reach.
class UICharacterInfo : public Component {
public:
    Event<> EventRoleInfoButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void SetCharacterInfo(const std::string& localizedName, const CharacterStatInfo& characterStat,
                          const Shared<SpriteAtlas>& roleIconAtlas = nullptr,
                          const Shared<SpriteAtlas>& elementIconAtlas = nullptr);
    void SetLimitBreakCharacterInfo(const std::string& localizedName, const CharacterStatInfo& characterStat,
                                    int previewLevel, const Shared<SpriteAtlas>& roleIconAtlas,
                                    const Shared<SpriteAtlas>& elementIconAtlas, bool viableLimitBreak);
    /// Experience values are cumulative: the totals at which the current and the next level start.
    void SetCharacterLevel(int level, float xp, float currentLevelXPRequired, float nextLevelXPRequired,
                           bool isReachMaxLevel);
    void SetPreviewCharacterLevel(int initialLevel, int previewLevel, float currentXp, float previewXp,
                                  float currentLevelXPRequired, float currentNextLevelXPRequired,
                                  float previewLevelXPRequired, float previewNextLevelXPRequired, bool isReachMaxLevel);
    void SetCharacterName(const std::string& name);
    void SetRarity(int quality, CharacterRarityEnum characterRarity);
    void SetRole(CharacterRoleEnum roleType, const Shared<SpriteAtlas>& roleIconAtlas);
    /// The rarity's icon from `rarityIconAtlas`; without it the image keeps its sprite.
    void SetRarityIcon(const Shared<SpriteAtlas>& rarityIconAtlas, CharacterRarityEnum characterRarity);
    void SetElement(const std::vector<ElementTypeEnum>& elementTypes, const Shared<SpriteAtlas>& elemtIconAtlas);
    void SetActivePreviewElements(bool active);
    void SetActivePreviewLevelText(bool active);
    /// `icon` starts as `defaultIcon`; false without an atlas or a name, or when the atlas lacks the name.
    static bool TryGetIcon(const Shared<SpriteAtlas>& statIconAtlas, const std::string& iconName,
                           const Shared<Sprite>& defaultIcon, Shared<Sprite>& icon);

private:
    std::string LevelText(int level) const;

    Ref<Text> characterNameText;
    Ref<Text> characterLevelText;
    Ref<Text> characterLevelPreviewText;
    Ref<SceneObject> levelPreviewIcon;
    Ref<Image> levelGuage;
    Ref<Image> levelPreviewGuage;
    Ref<SceneObject> maxLevelSymbol;
    Ref<Image> elementTypeIcon;
    Ref<Text> elementText;
    Ref<Image> roleIcon;
    Ref<Text> roleText;
    Ref<Image> rarityIcon;
    Ref<UIRarityStarGroup> rarityStarGroup;
    Ref<Text> limitBreakText;
    Ref<GameButton> roleInfoButton;
};

/// Rows of statistics under a container, made from the shared statistic row and reused between populations: the
/// name, the value and, when it changes, the value after the upgrade; the statistics that mark the character stand
/// out; every second row has no ground.
class UIStatRowList {
public:
    void Bind(Ref<UIStatInfoNode> rowTemplate, Ref<Transform> container);
    /// Each row takes its icon from `statIconAtlas`, and a statistic without one is left out; the statistics of
    /// `highlightedStats` stand out.
    void Populate(const Map<CharacterStatTypeEnum, float>& stats,
                  const Map<CharacterStatTypeEnum, float>* nextStats = nullptr,
                  const Shared<SpriteAtlas>& statIconAtlas = nullptr,
                  const std::vector<CharacterStatTypeEnum>& highlightedStats = {});
    int ShownCount() const { return shown; }
    void PlayUpgradeEffects();
    void HideNextValues();
    /// The rows on show, in order.
    std::span<const Ref<UIStatInfoNode>> Rows() const { return {rows.data(), size_t(shown)}; }

private:
    Ref<UIStatInfoNode> rowTemplate;
    Ref<Transform> container;
    std::vector<Ref<UIStatInfoNode>> rows;
    int shown = 0;
};

/// The atlases of a stat panel's role, element, rarity and statistic icons, preloaded by the stats tab.
struct UICharacterInfoAtlases {
    Shared<SpriteAtlas> RoleIconAtlas;
    Shared<SpriteAtlas> ElementIconAtlas;
    Shared<SpriteAtlas> RarityIconAtlas;
    Shared<SpriteAtlas> StatIconAtlas;
};

struct UICharacterStatInfoModel : UICharacterInfoAtlases {
    std::string CharacterNameLocalizedKey;
    CharacterStatInfo CharacterStat;
    std::vector<CharacterStatTypeEnum> HighlightedStats;
};

struct UIPlayerCharacterDefaultStatInfoModel : UICharacterStatInfoModel {
    bool IsShowLevelUpgradeDotNotification = false;
    bool IsShowQualityUpgradeDotNotification = false;
    bool IsShowLimitBreakUpgradeDotNotification = false;
};

/// The statistics panel of the default and the preview page: header, experience bar and the main or the more
/// statistics, switched by a button.
class BaseUICharacterStatInfoPanel : public Component {
public:
    void Describe(Fields& fields) override;
    virtual void Init();
    virtual void Dispose();
    void Populate(const UICharacterStatInfoModel& model);
    void SetRarityIcon(const Shared<SpriteAtlas>& rarityIconAtlas, CharacterRarityEnum characterRarity);
    const Ref<UICharacterInfo>& CharacterInfo() const { return characterInfo; }
    const UIStatRowList& MainStatRows() const { return mainStats; }
    const UIStatRowList& MoreStatRows() const { return moreStats; }
    bool IsShowingMoreStats() const { return moreStatGroup->IsActiveSelf(); }

private:
    /// Only a change to on does anything; the toggle that is on cannot be pressed again.
    void OnMainStatsToggleChanged(bool isOn);
    void OnMoreStatsToggleChanged(bool isOn);
    void ShowStatGroup(bool isMore);

    Ref<UICharacterInfo> characterInfo;
    Ref<Image> xpBar;
    Ref<Text> xpText;
    Ref<UIStatInfoNode> statRowTemplate;
    Ref<Transform> mainStatContainer;
    Ref<Transform> moreStatContainer;
    Ref<Toggle> mainStatsToggle;
    Ref<Toggle> moreStatsToggle;
    Ref<Text> mainStatsText;
    Ref<Text> moreStatsText;
    Ref<SceneObject> mainStatGroup;
    Ref<SceneObject> moreStatGroup;
    /// The captions' colours in the page asset: the main one's marks the list on show.
    Color highlightStatHeaderTextColor = Color::WHITE;
    Color defaultStatHeaderTextColor = Color::WHITE;
    UIStatRowList mainStats;
    UIStatRowList moreStats;
};

/// The statistics of an owned character with the buttons to its three upgrades.
class UIDefaultStatInfoPanel : public BaseUICharacterStatInfoPanel {
public:
    Event<> EventLevelUpButtonClicked;
    Event<> EventAdvanceButtonClicked;
    Event<> EventLimitBreakButtonClicked;

    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void PopulateDefaultStatPanel(const UIPlayerCharacterDefaultStatInfoModel& model);
    void SetButtonPreset(bool isMaxQuality, bool isMaxLevel, bool isMaxLimitBreak);
    /// The level up and the advance open as if their button were pressed; no other panel opens this way.
    void SetInitialSubmenu(CadetMenuSubmenuEnum submenu);
    bool IsLevelUpDotShown() const { return levelUpDot && levelUpDot->IsActiveSelf(); }

private:
    Ref<GameButton> levelUpButton;
    Ref<GameButton> advanceButton;
    Ref<GameButton> limitBreakButton;
    Ref<SceneObject> levelUpDot;
    Ref<SceneObject> advanceDot;
    Ref<SceneObject> limitBreakDot;
};

/// Every role with its name and description; the character's own is brought into focus.
/// One role in the role tooltip: its name and description, in a plain look or brought into focus.
class UIRoleDescriptionNode : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Dispose() {}
    void SetTexts(std::string_view localizationKey, const std::vector<Ref<Text>>& texts);
    static void SetText(const Ref<Text>& text, const std::string& displayText);
    void SetDescriptionMode(bool isFocus);

    CharacterRoleEnum Role() const { return role; }
    bool IsFocused() const;

private:
    CharacterRoleEnum role;
    Ref<SceneObject> defaultGroup;
    Ref<SceneObject> focusGroup;
    std::vector<Ref<Text>> roleNameTexts;
    std::vector<Ref<Text>> descriptionTexts;
};

/// Every role with its name and description; the character's own role is in focus.
class UIRoleDescriptionTooltipPanel : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void InitDescriptionNodes();
    void DisposeDescriptionNodes();
    void Dispose() { DisposeDescriptionNodes(); }
    void Show(CharacterRoleEnum role);
    void Hide();
    bool IsShown() const;
    CharacterRoleEnum FocusedRole() const { return focusedRole; }
    const std::vector<Ref<UIRoleDescriptionNode>>& Nodes() const { return roleDescriptionNodes; }

private:
    std::vector<Ref<UIRoleDescriptionNode>> roleDescriptionNodes;
    CharacterRoleEnum focusedRole;
};

/// A level-up material in the picker: the icon, owned and picked counts, and − and + buttons that report holds.
class UIUpgradeMaterialNode : public Component {
public:
    Event<std::string> EventIncreasePointerDown;
    Event<> EventIncreasePointerUp;
    Event<std::string> EventDecreasePointerDown;
    Event<> EventDecreasePointerUp;
    Event<UIUpgradeMaterialNode*> EventInfoClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    /// At the maximum level nothing can be added.
    void Populate(const std::string& materialId, const std::string& atlasName, const std::string& spriteName,
                  int xpAmount, int inventoryCount, int usingCount, bool isReachMaxLevel,
                  UISimpleAtlasSpriteLoader& spriteLoader);
    void SetUsingCount(int usingCount);
    const std::string& MaterialID() const { return materialId; }
    int UsingCount() const { return usingCount; }
    int InventoryCount() const { return inventoryCount; }
    bool IsIncreaseAvailable() const;

private:
    Ref<Image> iconImage;
    Ref<Text> xpText;
    Ref<Text> inventoryText;
    Ref<Text> usingText;
    Ref<UIHoldableButton> increaseButton;
    Ref<UIHoldableButton> decreaseButton;
    Ref<GameButton> infoButton;
    std::string materialId;
    int inventoryCount = 0;
    int usingCount = 0;
    bool isReachMaxLevel = false;
};

struct UIUpgradeMaterialModel {
    std::string MaterialID;
    std::string AtlasName;
    std::string SpriteName;
    int XPAmount = 0;
    int InventoryCount = 0;
    Shared<MaterialFinderDropAreaModel> MaterialFinderModel;
};

struct UIUpgradeStatInfoModel : UICharacterInfoAtlases {
    std::string CharacterNameLocalizedKey;
    CharacterStatInfo CharacterStat;
    std::vector<UIUpgradeMaterialModel> Materials;
};

/// The level-up panel: the materials to feed, the level and statistics they lead to, the price and the confirm.
class UIUpgradeStatInfoPanel : public Component {
public:
    Event<> EventConfirmLevelUpButtonClicked;
    Event<> EventCancelButtonClicked;
    Event<> EventAutoSelectButtonClicked;
    Event<std::string> EventSelectedMaterialButtonPointerDown;
    Event<> EventSelectedMaterialButtonPointerUp;
    Event<std::string> EventSelectedDecreaseMaterialButtonPointerDown;
    Event<> EventSelectedDecreaseMaterialButtonPointerUp;
    Event<const MaterialFinderNavigationObject&> EventMaterialFinderDropAreaClicked;

    UIUpgradeStatInfoPanel();
    ~UIUpgradeStatInfoPanel() override;
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void PopulateUpgradeStatPanel(const UIUpgradeStatInfoModel& model);
    void UpdatePlayerPreviewLevel(int currentLevel, int previewLevel, int currentXP, int previewXP,
                                  float currentLevelXPRequired, float nextLevelXPRequired,
                                  float previewCurrentLevelXPRequired, float previewNextLevelXPRequired,
                                  bool isPreviewReachMaxLevel);
    void UpdateNextStatsValue(const Map<CharacterStatTypeEnum, float>& nextStats);
    void UpdatePriceText(int price, bool hasEnoughCurrency);
    void UpdateButtons(bool isConfirmable);
    void SetSelectedMaterialButtonUsingCount(int usingCount);
    void UpdateUpgradeMaterialButtonsFromAutoSelect(const Map<std::string, int>& usingCounts);
    const std::vector<Ref<UIUpgradeMaterialNode>>& MaterialNodes() const { return materialNodes; }
    bool IsConfirmable() const;
    bool IsAutoSelectAvailable() const;
    /// The finder of the material row at `index`, the one its information opens.
    UIMaterialFinder* MaterialFinderAt(size_t index) const;

private:
    void OnIncreasePointerDown(std::string id);
    void OnDecreasePointerDown(std::string id);
    void OnMaterialInfoClicked(UIUpgradeMaterialNode* node);
    void OnMaterialFinderBgClicked();

    Ref<UICharacterInfo> characterInfo;
    Ref<UIUpgradeMaterialNode> materialTemplate;
    Ref<Transform> materialContainer;
    Ref<SceneObject> emptyMaterialObject;
    Ref<Text> levelBeforeText;
    Ref<Text> levelAfterText;
    Ref<Text> xpText;
    Ref<Image> xpBar;
    Ref<Image> previewXPBar;
    Ref<SceneObject> maxLevelObject;
    Ref<UIStatInfoNode> statRowTemplate;
    Ref<Transform> statContainer;
    Ref<Text> priceText;
    Color defaultPriceTextColor = Color::FromHex(0xF2F4FA);
    Color inSufficientCurrencyTextColor = Color::FromHex(0xF2606B);
    Ref<GameButton> autoSelectButton;
    Ref<UIGenericSecondaryButton> confirmButton;
    Ref<GameButton> cancelButton;
    Ref<UIMaterialFinderGroup> materialFinderGroup;
    std::vector<Ref<UIUpgradeMaterialNode>> materialNodes;
    Ref<UIUpgradeMaterialNode> selectedNode;
    Shared<SpriteAtlas> statIconAtlas;
    UIMaterialFinder* shownMaterialFinder = nullptr;
    UIStatRowList stats;
    Map<CharacterStatTypeEnum, float> currentStats;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// One quality step that turns a skill into its EX form.
struct UIAdvanceQualitySkillNodeModel {
    std::string LocalizedSkillName;
    int Quality = 0;
    int QualityVFXToShowAmount = 0;
    Color QualityVFXColor = UIRarityStarNode::DEFAULT_HIDE_COLOR;
    std::string RarityIconSpriteName;
    UITooltipInfoModel TooltipModel;
    /// The character's quality is below this step.
    bool IsLocked = true;
    /// This step is the quality the advance reaches.
    bool IsHighlighted = false;
};

struct UIAdvanceQualityInfoModel : UICharacterInfoAtlases {
    std::string TitleKey;
    std::string CharacterNameLocalizedKey;
    CharacterStatInfo CharacterStat;
    std::optional<CharacterStatInfo> NextQualityCharacterStat;
    std::string ShardAtlasName;
    std::string ShardSpriteName;
    int OwnedCharacterShardAmount = 0;
    int RequiredCharacterShardAmount = 0;
    /// The coins the advance takes besides the shards; 0 when it takes none.
    int RequiredSoftCurrencyAmount = 0;
    bool IsEnoughSoftCurrency = true;
    /// The skill the advance upgrades, before and after, and the enhancement slot it opens; empty when none.
    std::string LocalizedPrevSkillName;
    std::string LocalizedUnlockedSkillName;
    std::string LocalizedUnlockedEnhanceSlotString;
    bool IsMaxQuality = false;
    /// One slot per quality step that upgrades a skill, in quality order; an empty slot hides its row.
    std::vector<std::optional<UIAdvanceQualitySkillNodeModel>> EXSkillNodeModels;
};

/// A row of the advance panel: the EX skill a quality step brings, its stars, and a tooltip with its description.
class UIAdvanceQualitySkillNode : public Component {
public:
    Event<> EventTooltipButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIAdvanceQualitySkillNodeModel& model);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    void ShowTooltip();
    void HideTooltip();
    void SetHighlight(bool isActive);
    void SetComponentColor(bool isLocked, bool isHighlighted);

    bool IsTooltipShown() const;
    std::string SkillName() const;
    const UIAdvanceQualitySkillNodeModel& Model() const { return model; }

private:
    void OnTooltipButtonClicked();

    Ref<Text> skillNameText;
    Ref<UIRarityStarGroup> rarityStarGroup;
    Ref<Image> bgImage;
    std::vector<Ref<SceneObject>> highlightObjects;
    Ref<UIGenericTooltip> tooltip;
    Ref<GameButton> tooltipButton;
    UIAdvanceQualitySkillNodeModel model;
    Color lockedBGColor = Color::FromHex(0x1A2238, 0.6f);
    Color unlockedBGColor = Color::FromHex(0x24406A, 0.8f);
    Color highlightedBGColor = Color::FromHex(0x6A5420, 0.9f);
    Color lockedTextColor = Color::FromHex(0x7C86A2);
    Color unlockedTextColor = Color::FromHex(0xF2F4FA);
};

/// The quality advance panel: the stars before and after, the shards it takes and the statistics it brings.
class UIAdvanceQualityInfoPanel : public Component {
public:
    Event<> EventConfirmAdvanceButtonClicked;
    Event<> EventCancelButtonClicked;

    UIAdvanceQualityInfoPanel();
    ~UIAdvanceQualityInfoPanel() override;
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void PopulateAdvanceQualityPanel(const UIAdvanceQualityInfoModel& model);
    void SetSkillDetailNodes(const std::vector<std::optional<UIAdvanceQualitySkillNodeModel>>& models);
    /// Each star row shows its quality in the rarity's star sprites, the empty stars too, and glows on its high
    /// stars; at the maximum quality only the current row shows.
    void SetQuality(int quality, int nextQuality, bool isMaxQuality, CharacterRarityEnum characterRarity);
    /// Only the owned count takes the colour that tells whether it is enough.
    void SetAdvanceRequirementText(int ownedShardAmount, int requireShardAmount);
    bool IsConfirmable() const;

    const std::vector<Ref<UIAdvanceQualitySkillNode>>& SkillNodes() const { return exSkillNodes; }
    bool IsStatUpTooltipShown() const;

private:
    void OnSkillTooltipButtonClicked();
    void OnStatUpTooltipButtonClicked();
    void OnCloseAllTooltipButtonClicked();

    std::vector<Ref<UIAdvanceQualitySkillNode>> exSkillNodes;
    Ref<GameButton> closeAllTooltipButton;
    Color defaultTextColor = Color::FromHex(0xF2F4FA);
    Color inSufficientCurrencyTextColor = Color::FromHex(0xF2606B);
    Ref<UICharacterInfo> characterInfo;
    Ref<UIRarityStarGroup> currentQualityStars;
    Ref<UIRarityStarGroup> nextQualityStars;
    Ref<SceneObject> toNextQualityImage;
    Ref<SceneObject> statUpTooltip;
    Ref<GameButton> statUpTooltipButton;
    Ref<SceneObject> advanceItem;
    /// The coins besides the shards, hidden when the advance takes none.
    Ref<SceneObject> advancePriceGroup;
    Ref<Text> advancePriceText;
    Ref<Image> shardIcon;
    Ref<Text> shardText;
    Ref<SceneObject> maxQualityObject;
    Ref<SceneObject> upgradeObject;
    Ref<UIStatInfoNode> statRowTemplate;
    Ref<Transform> statContainer;
    Ref<UIGenericSecondaryButton> confirmButton;
    Ref<GameButton> cancelButton;
    UIStatRowList stats;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

struct UILimitBreakInfoModel : UICharacterInfoAtlases {
    std::string TitleKey;
    std::string CharacterNameLocalizedKey;
    CharacterStatInfo CharacterStat;
    std::optional<CharacterStatInfo> NextLimitBreakStat;
    int MaxLevelBefore = 0;
    int MaxLevelAfter = 0;
    std::vector<UIUpgradeItemGroupModel> UpgradeItemGroupModels;
    bool IsUpgradeValid = false;
    bool IsEnoughCurrency = false;
    int Price = 0;
};

/// The whole-number figures a limit break compares: the level cap and the four main statistics, before and after.
struct LimitBreakStatsModel {
    int MaxLevelBefore = 0;
    int MaxLevelAfter = 0;
    int HpBefore = 0;
    int HpAfter = 0;
    int AtkBefore = 0;
    int AtkAfter = 0;
    int DefBefore = 0;
    int DefAfter = 0;
    int RstBefore = 0;
    int RstAfter = 0;

    /// The figures of `before` and of `after`; without `after` the statistics stay as they are.
    static LimitBreakStatsModel From(int maxLevelBefore, int maxLevelAfter, const CharacterStatInfo& before,
                                     const std::optional<CharacterStatInfo>& after);
};

/// The before-and-after columns of a limit break: the level cap and the four main statistics.
class UILimitBreakGroup : public Component {
public:
    void Describe(Fields& fields) override;
    void Populate(std::string_view defaultHexColor, std::string_view previewHexColor,
                  const LimitBreakStatsModel& infoModel);
    static void SetLevelText(const Ref<Text>& text, std::string_view hexColor, int level, int maxLevel);
    static void SetStatsText(const Ref<Text>& text, std::string_view hexColor, int value);

private:
    Ref<Text> textLevelBefore;
    Ref<Text> textHPBefore;
    Ref<Text> textATKBefore;
    Ref<Text> textDEFBefore;
    Ref<Text> textRSTBefore;
    Ref<Text> textLevelAfter;
    Ref<Text> textHPAfter;
    Ref<Text> textATKAfter;
    Ref<Text> textDEFAfter;
    Ref<Text> textRSTAfter;
};

/// The limit break panel: the level cap and statistics before and after, the materials and coins it takes, and the
/// confirm.
class UILimitBreakInfo : public Component {
public:
    Event<> EventConfirmButtonClicked;
    Event<> EventCancelButtonClicked;
    Event<> EventRoleInfoButtonClicked;
    Event<const MaterialFinderNavigationObject&> EventMaterialFinderDropAreaClicked;

    UILimitBreakInfo();
    ~UILimitBreakInfo() override;
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void PopulateLimitBreakPanel(const UILimitBreakInfoModel& model);
    /// Every material held in the amount required, and the coins.
    static bool CheckViableLimitBreak(const std::vector<UIUpgradeItemGroupModel>& upgradeItemModels,
                                      bool isEnoughCurrency);
    bool IsConfirmable() const;
    const Ref<UICharacterUpgradeItemGroup>& UpgradeItemGroup() const { return upgradeItemGroup; }

private:
    void OnMaterialInfoClicked(UIUpgradeMaterialButton* button);
    void OnMaterialFinderDropAreaClicked(const MaterialFinderNavigationObject& navigation) {
        EventMaterialFinderDropAreaClicked(navigation);
    }
    void OnMaterialFinderBgClicked();

    Ref<UICharacterInfo> characterInfo;
    Ref<UILimitBreakGroup> limitBreakGroup;
    Color defaultTextColor = Color::FromHex(0xF2F4FA);
    Color levelPreviewColor = Color::FromHex(0xF5C84B);
    Color sufficientResourceColor = Color::FromHex(0xF2F4FA);
    Color insufficientResourceColor = Color::FromHex(0xF2606B);
    Ref<Text> hintText;
    Ref<UICharacterUpgradeItemGroup> upgradeItemGroup;
    Ref<UIMaterialFinderGroup> materialFinderGroup;
    Ref<Text> priceText;
    Ref<UIGenericSecondaryButton> confirmButton;
    Ref<GameButton> cancelButton;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    UIUpgradeMaterialButton* selectedUpgradeMaterialButton = nullptr;
    bool hasSubscribed = false;
};

/// The page of the stats tab for an owned character: one of the default, level-up, advance and limit-break panels
/// at a time, and the role tooltip.
class UIPlayerCharacterStatInfoPanel : public BaseUIPage {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void PopulateDefaultStatPanel(const UIPlayerCharacterDefaultStatInfoModel& model);
    void PopulateUpgradeStatPanel(const UIUpgradeStatInfoModel& model);
    void PopulateAdvanceQualityPanel(const UIAdvanceQualityInfoModel& model);
    void PopulateLimitBreakPanel(const UILimitBreakInfoModel& model);
    /// The role tooltip goes with the page.
    void Hide() override;
    /// Opens the panel of a submenu through the default panel.
    void SetInitialSubmenu(CadetMenuSubmenuEnum submenu);
    /// Each shows its sub-panel and hides the three others.
    void ShowUIDefaultStatInfoPanel() { ShowSubPanel(CadetMenuSubmenuEnum::Stats); }
    void ShowUIUpgradeStatInfoPanel() { ShowSubPanel(CadetMenuSubmenuEnum::StatsLevelUp); }
    void ShowUIAdvanceQualityInfoPanel() { ShowSubPanel(CadetMenuSubmenuEnum::StatsAdvance); }
    void ShowUILimitBreakInfoPanel() { ShowSubPanel(CadetMenuSubmenuEnum::StatsLimitBreak); }
    CadetMenuSubmenuEnum ShownSubPanel() const { return shownSubPanel; }

    const Ref<UIDefaultStatInfoPanel>& DefaultPanel() const { return uiDefaultStatInfoPanel; }
    const Ref<UIUpgradeStatInfoPanel>& UpgradePanel() const { return uiUpgradeStatInfoPanel; }
    const Ref<UIAdvanceQualityInfoPanel>& AdvancePanel() const { return uiAdvanceQualityInfoPanel; }
    const Ref<UILimitBreakInfo>& LimitBreakPanel() const { return uiLimitBreakInfoPanel; }
    const Ref<UIRoleDescriptionTooltipPanel>& RoleTooltip() const { return roleDescriptionTooltip; }

private:
    void ShowSubPanel(CadetMenuSubmenuEnum submenu);

    Ref<UIDefaultStatInfoPanel> uiDefaultStatInfoPanel;
    Ref<UIUpgradeStatInfoPanel> uiUpgradeStatInfoPanel;
    Ref<UIAdvanceQualityInfoPanel> uiAdvanceQualityInfoPanel;
    Ref<UILimitBreakInfo> uiLimitBreakInfoPanel;
    Ref<UIRoleDescriptionTooltipPanel> roleDescriptionTooltip;
    CadetMenuSubmenuEnum shownSubPanel = CadetMenuSubmenuEnum::Stats;
};

/// The page of the stats tab for a previewed character, with the minimum, maximum and back buttons.
class UIPreviewCharacterStatInfoPanel : public BaseUIPage {
public:
    Event<> EventMinLevelButtonClicked;
    Event<> EventMaxLevelButtonClicked;
    Event<> EventBackButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UICharacterStatInfoModel& model);
    /// Without the min/max pair only back is offered; with it, the button to the other end.
    void SetPreviewButton(bool isPreviewButtonEnable, bool isPreviewMaxLevel);
    /// The role tooltip goes with the page.
    void Hide() override;

    const Ref<BaseUICharacterStatInfoPanel>& StatPanel() const { return statPanel; }
    const Ref<UIRoleDescriptionTooltipPanel>& RoleTooltip() const { return roleDescriptionTooltip; }

private:
    Ref<BaseUICharacterStatInfoPanel> statPanel;
    Ref<UIRoleDescriptionTooltipPanel> roleDescriptionTooltip;
    Ref<GameButton> minLevelButton;
    Ref<GameButton> maxLevelButton;
    Ref<GameButton> backButton;
};

struct UICharacterLevelUpPopupModel {
    std::string LevelBeforeText;
    std::string LevelAfterText;
    bool IsShowMaxLevelText = false;
};

/// The burst over the screen after a level up or a limit break: the level, or the level cap, before and after. Its
/// show animation reports its own end.
class UICharacterLevelUpPopup : public BaseUIPage, public IAnimationEventReceiver {
public:
    static constexpr std::string_view SHOW_TRIGGER = "popup-show";
    static constexpr std::string_view IS_LEVEL_MAX_PARAMETER = "IsLevelMax";

    Event<> EventShowAnimationFinished;

    void Describe(Fields& fields) override;
    void OnAnimationEvent(AnimationEventCall& call) override;
    void Populate(const UICharacterLevelUpPopupModel& model);
    void Depopulate();
    void Show() override;
    /// The show animation calls it as it ends.
    void OnShowAnimationFinished() { EventShowAnimationFinished(); }

private:
    Ref<Animator> animator;
    Ref<Text> levelBeforeText;
    Ref<Text> levelAfterText;
    Ref<SceneObject> levelTextObject;
    Ref<SceneObject> maxLevelTextObject;
    bool cachedIsShowMaxLevelText = false;
};

struct UIUpgradeNotificationModel {
    std::string TitleKey;
    CharacterStatInfo Before;
    CharacterStatInfo After;
    Shared<SpriteAtlas> StatIconAtlas;
};

/// A level-up: the character before and after it.
struct UILevelUpInfoModel {
    std::string TitleLocalizedKey;
    CharacterStatInfo CharacterStat;
    std::optional<CharacterStatInfo> NextLevelCharacterStat;
    Shared<SpriteAtlas> StatIconAtlas;
    Ref<UIStatInfoNode> UIStatInfoNodeTemplate;
};

/// A skill level-up: the levels before and after and the skill's statistics between them.
struct UISkillLevelUpInfoModel {
    std::string TitleLocalizedKey;
    int LevelBefore = 0;
    int LevelAfter = 0;
    Ref<UIStatInfoNode> UIStatInfoNodeTemplate;
    std::vector<UICharacterSkillStatInfoModel> StatsInfoModels;
};

/// The result card after an upgrade: its title and every main statistic before and after, until it is closed.
class UIAdvanceQualityNotificationPanel : public BaseUIPage {
public:
    static constexpr std::string_view SHOW_TRIGGER = "popup-show";
    static constexpr std::string_view SHOW_LEGEND_TRIGGER = "popup-show-t5";
    static constexpr std::string_view HIDE_TRIGGER = "popup-hide";
    static constexpr std::string_view SHOWN_STATE = "Show";
    static constexpr std::string_view LEGEND_FADE_IN_STATE = "Anim_AdvanceRarityNotiPanelT5_FadeIn";
    static constexpr std::string_view HIDDEN_STATE = "Hide";
    static constexpr std::string_view LEVEL_ROW_LABEL_KEY = "cadet/levelup/level";
    static constexpr std::string_view LEVEL_CAP_ROW_LABEL_KEY = "cadet/limit-break/max-level";

    Event<> EventCloseButtonClicked;
    Event<> EventRequestLimitBreakSound;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UILevelUpInfoModel& uiLevelUpInfoModel);
    void Populate(const UIAdvanceQualityInfoModel& uiAdvanceQualityPanelModel);
    void Populate(const UILimitBreakInfoModel& uiLimitBreakInfoModel);
    /// A quality advance when the quality rises, else a limit break.
    void Populate(const UIUpgradeNotificationModel& model);
    void Populate(const UISkillLevelUpInfoModel& model);
    void Show() override;
    void Hide() override;
    const std::vector<Ref<UIStatInfoNode>>& SkillStatRows() const { return uiMainStatInfoList; }

    /// Returns the skill statistic rows to their pool.
    void Clear();
    void SetTitle(const std::string& key);
    /// The row's label names what the two numbers are: a level, or for a limit break the level cap.
    void SetLevel(bool isActive, int currentLevel, int nextLevel, std::string_view labelKey = LEVEL_ROW_LABEL_KEY);
    /// Empty stars are shown, the high-quality ones glow.
    void SetQuality(bool isActive, int quality, CharacterRarityEnum characterRarity);
    void SetUnlockedEnhancementDetail(const std::string& unlockedEnhancementString);
    void SetUnlockedSkillDetail(const std::string& prevSkillName, const std::string& unlockedSkillName);
    void DisableUnlockedDetail();
    /// Rows of a skill's statistics, unscaled percentages with one decimal, without ground.
    void SetStatInfo(const std::vector<UICharacterSkillStatInfoModel>& skillStatInfos);

    /// Every row shows its value after the upgrade, with its flash.
    void PlayStatsEffect();
    void HideNextStats();
    void TriggerAnimatorHash(std::string_view trigger);
    bool IsShowing() const { return showRoutine.IsRunning(); }
    bool IsHiding() const { return hideRoutine.IsRunning(); }
    const UIStatRowList& MainStatRows() const { return stats; }

private:
    void OnCloseButtonClicked();
    Routine ShowRoutine();
    Routine HideRoutine();
    bool IsAnimatorInState(std::string_view state) const;

    Ref<Text> titleText;
    Ref<SceneObject> levelContainer;
    Ref<Text> levelLabelText;
    Ref<Text> levelText;
    Ref<SceneObject> rarityStarContainer;
    Ref<UIRarityStarGroup> rarityStarGroup;
    Ref<SceneObject> unlockedSkillGroup;
    Ref<Text> prevSkillNameText;
    Ref<Text> unlockedSkillNameText;
    Ref<SceneObject> unlockedEnhancementGroup;
    Ref<Text> unlockedEnhancementText;
    Ref<UIStatInfoNode> statRowTemplate;
    Ref<Transform> statContainer;
    Ref<GameButton> closeButton;
    Ref<Animator> animator;
    RoutineSlot showRoutine;
    RoutineSlot hideRoutine;
    UIStatRowList stats;
    Ref<UIStatInfoNode> uiStatInfoNodeTemplate;
    std::vector<Ref<UIStatInfoNode>> uiMainStatInfoList;
    /// The quality that the advance being presented reaches, lit by the show; 0 when none.
    int upgradedCharacterQualityAfter = 0;
    CharacterRarityEnum upgradedCharacterRarity;
};

} // namespace pellinor
