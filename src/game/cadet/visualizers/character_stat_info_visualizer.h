/*
 * Puts a character's stats and its level-up, quality-advance and limit-break data on UI panels,
 * and hands button presses back out as events. Loading is asynchronous: each load method returns a
 * Routine and takes a callback, while the Populate, Show and Hide methods are plain calls on the
 * panels kept in Ref members. Icon atlases are tracked by name in one lookup, apart from the
 * pages. The last advance model and advance result stay in the object, so the result card's texts
 * can be rebuilt by a call that takes no arguments.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/cadet/widgets/ui_character_stat_info_panels.h"
#include "game/data/character/upgrade_item_info.h"
#include "game/data/records/skill_asset_data.h"
#include "game/ui/pages/ui_page_set.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {

class UIPageLoader;

/// The stats tab's view: it loads the player or the preview page with the level-up popup and the result card, fills
/// them with the state's models and re-raises their buttons.
class CharacterStatInfoVisualizer : public Object {
public:
    // These names are compile-time string views. The atlas helpers below take a const
    // std::string&, to which a view does not convert implicitly, so a caller has to build a
    // std::string from the constant first.
    static constexpr std::string_view ROLE_ATLAS_NAME = UISpriteAtlasEnum(UISpriteAtlasEnum::RoleIconAtlas)->AtlasName;
    static constexpr std::string_view ELEMENT_ATLAS_NAME =
        UISpriteAtlasEnum(UISpriteAtlasEnum::ElementAtlas)->AtlasName;
    static constexpr std::string_view RARITY_ATLAS_NAME =
        UISpriteAtlasEnum(UISpriteAtlasEnum::CharacterRarityAtlas)->AtlasName;
    static constexpr std::string_view STATS_ICON_ATLAS_NAME =
        UISpriteAtlasEnum(UISpriteAtlasEnum::StatsIconAtlas)->AtlasName;

    Event<> EventLevelUpButtonClicked;
    Event<> EventAutoSelectButtonClicked;
    Event<> EventConfirmLevelUpButtonClicked;
    Event<> EventCancelLevelUpButtonClicked;
    // The press events carry a string, but the matching release events carry nothing. A listener
    // that must know which material was let go has to remember it from the press.
    Event<std::string> EventMaterialButtonPointerDown;
    Event<> EventMaterialButtonPointerUp;
    Event<std::string> EventDecreaseMaterialButtonPointerDown;
    Event<> EventDecreaseMaterialButtonPointerUp;
    Event<> EventCharacterLevelUpgradePopupShowFinished;
    Event<> EventNotificationPopupClosed;
    Event<> EventRequestLimitBreakSound;
    Event<> EventRoleInfoButtonClicked;
    Event<> EventPreviewRoleInfoButtonClicked;
    Event<> EventPreviewMinLevelButtonClicked;
    Event<> EventPreviewMaxLevelButtonClicked;
    Event<> EventPreviewBackButtonClicked;
    Event<> EventAdvanceButtonClicked;
    Event<> EventConfirmAdvanceButtonClicked;
    Event<> EventCancelAdvanceButtonClicked;
    Event<> EventLimitBreakButtonClicked;
    Event<> EventConfirmLimitBreakButtonClicked;
    Event<> EventCancelLimitBreakButtonClicked;
    // The argument arrives by const reference. A listener that needs the object after its handler
    // returns should take a copy.
    Event<const MaterialFinderNavigationObject&> EventMaterialFinderDropAreaButtonClicked;

    void Init();
    void Dispose();
    /// Calls back once the player page, the level-up popup and the result card are there.
    Routine LoadPlayerCharacterPanel(Callback<> onLoadCompleted);
    Routine LoadPreviewCharacterPanel(Callback<> onLoadCompleted);
    /// The level-up panel's material icons; calls back once they can be shown at once.
    Routine LoadUIUpgradeStatInfoPanelComponents(Callback<> onLoadCompleted);
    // The names and the callback are taken by value. A coroutine copies such parameters into its
    // frame, so they stay valid across its waits even when the caller passed temporaries.
    Routine LoadUIAdvanceQualityInfoPanelComponents(std::string skillIconAtlasName, std::string characterShardAtlasName,
                                                    Callback<> onLoadCompleted);
    Routine LoadUILimitBreakInfoPanelComponents(std::string materialAtlasName, Callback<> onLoadCompleted);
    /// The limit break's materials as its tiles show them: icon, tier ground, owned and required counts.
    static std::vector<UIUpgradeItemGroupModel>
    ConvertUpgradeMaterialInfoToUIUpgradeItemGroupModelArray(const Map<std::string, UpgradeMaterialInfo>& materials);

    void PopulateUIPlayerCharacterStatInfoPanel(const std::string& nameKey, const CharacterStatInfo& stat,
                                                std::vector<CharacterStatTypeEnum> highlightedStats,
                                                bool isLevelUpBadge, bool isQualityBadge, bool isLimitBreakBadge);
    // Takes the same name key, stats and highlight list as the player version, but two preview
    // flags in place of the three badge flags, so the two calls are not interchangeable.
    void PopulateUIPreviewCharacterStatInfoPanel(const std::string& nameKey, const CharacterStatInfo& stat,
                                                 std::vector<CharacterStatTypeEnum> highlightedStats,
                                                 bool isPreviewButtonEnable, bool isPreviewMaxLevel);
    void PopulateUIUpgradeStatInfoPanel(const UIUpgradeStatInfoModel& model);
    // Needs the current stats next to the previewed ones, so both must describe the same character
    // at the moment of the call. Price, affordability and gained experience come in ready-made
    // from the caller.
    void UpdatePreviewLevelUp(const LevelInfo& levelInfo, const CharacterStatInfo& current,
                              const CharacterStatInfo& preview, int levelUpPrice, bool hasEnoughCurrency, int xpGained);
    // Receives a count but no material id, so the button it applies to must be known from state
    // set before the call. The auto-select variant below passes a map of counts by string key
    // instead.
    void SetMaterialButtonUsingCount(int usingCount);
    void UpdateUpgradeMaterialButtonsFromAutoSelect(const Map<std::string, int>& usingCounts);
    void PopulateUIAdvanceQualityInfoPanel(const UIAdvanceQualityInfoModel& model);
    void PopulateUILimitBreakInfoPanel(const UILimitBreakInfoModel& model);
    // Both snapshots are required, so a caller has to keep the stats from before the level-up
    // until the new ones are known.
    void PopulateUILevelUpResultPopups(const CharacterStatInfo& before, const CharacterStatInfo& after);
    void PopulateUIAdvanceQualityNotificationPanel(const CharacterStatInfo& before, const CharacterStatInfo& after);
    /// The skill and slot that an advance's result card names, in the current language.
    void RefreshAdvanceResultTexts();
    void PopulateUILimitBreakResultPopups(int maxLevelBefore, int maxLevelAfter, const CharacterStatInfo& before,
                                          const CharacterStatInfo& after);

    void ShowUIPlayerPage();
    void ShowUIPreviewPage();
    void HideUICharacterStatInfoPanel();
    void ShowUICharacterLevelUpgradePopup();
    void HideUICharacterLevelUpgradePopup();
    void ShowUIUpgradeNotificationPanel();
    void SetInitialSubmenu(CadetMenuSubmenuEnum submenu);
    void ShowUIRoleDescriptionPanel(CharacterRoleEnum role);
    void HideUIRoleDescriptionPanel();
    void ShowUIPreviewRoleDescriptionPanel(CharacterRoleEnum role);
    void HideUIPreviewRoleDescriptionPanel();

    // The accessors return a reference to the member itself, so a caller that holds on to it sees
    // later reassignments. Copy the Ref to stay with one panel, and test it for null before use.
    const Ref<UIPlayerCharacterStatInfoPanel>& PlayerPanel() const { return uiPlayerCharacterStatInfoPanel; }
    const Ref<UIPreviewCharacterStatInfoPanel>& PreviewPanel() const { return uiPreviewCharacterStatInfoPanel; }
    const Ref<UICharacterLevelUpPopup>& LevelUpPopup() const { return uiCharacterLevelUpPopup; }
    const Ref<UIAdvanceQualityNotificationPanel>& NotificationPopup() const { return uiNotificationPopup; }
    /// The advance panel's model as last shown, kept for the result of that advance.
    const std::optional<UIAdvanceQualityInfoModel>& CachedAdvanceQualityInfoModel() const {
        // The optional starts out empty, so callers must test it before reading the model.
        return cachedAdvanceQualityInfoModel;
    }

private:
    // The strings default to empty, so a field left unset reads as an empty text and not as an
    // error.
    struct UnlockedDetailTexts {
        std::string PrevSkillName;
        std::string UnlockedSkillName;
        std::string UnlockedEnhanceSlot;
    };

    // Both the next quality and each returned node are optional, so readers must test an element
    // before dereferencing it.
    std::vector<std::optional<UIAdvanceQualitySkillNodeModel>>
    ConvertToUIAdvanceQualitySkillNodeModels(const CharacterStatInfo& stat, std::optional<int> nextQuality) const;
    // Asset and level come back as one optional pair, so a single test covers both and a caller
    // never gets a level without its asset entry.
    std::optional<std::pair<Shared<ISkillAssetData>, int>>
    TryGetSkillAssetDataAndSkillLevel(const std::string& characterId, CharacterSkillTypeEnum skillType,
                                      CharacterSkillQualityEnum skillQuality) const;
    UnlockedDetailTexts GetLocalizedUnlockedDetailTexts(const CharacterStatInfo& stat,
                                                        std::optional<int> nextQuality) const;
    // Returns nothing, so completion has to be asked for by the same name through IsAtlasLoadDone.
    void LoadAtlas(const std::string& atlasName);
    bool IsAtlasLoadDone(const std::string& atlasName) const;
    void LoadInfoAtlases();
    bool IsAllInfoAtlasesLoadDone() const;
    /// The header's atlases; empty where an atlas is not preloaded.
    UICharacterInfoAtlases InfoAtlases() const;
    void UnloadUIPanelComponents();
    void SubscribePlayerPanel();
    void SubscribePreviewPanel();
    void UnsubscribeAll();
    // Const, so that the const helpers above can report problems too.
    void LogError(std::string_view message) const;

    Ref<UIPageLoader> uiPageLoader;
    Ref<UIPlayerCharacterStatInfoPanel> uiPlayerCharacterStatInfoPanel;
    Ref<UIPreviewCharacterStatInfoPanel> uiPreviewCharacterStatInfoPanel;
    Ref<UICharacterLevelUpPopup> uiCharacterLevelUpPopup;
    Ref<UIAdvanceQualityNotificationPanel> uiNotificationPopup;
    UIPageSet playerPages;
    UIPageSet previewPages;
    /// One preload per atlas name, released on disposal.
    Map<std::string, Guid> atlasLoadIdLookup;
    std::string levelUpMaterialsAtlasName;
    // Held by value, so it does not depend on the lifetime of the model passed in by the caller.
    std::optional<UIAdvanceQualityInfoModel> cachedAdvanceQualityInfoModel;
    /// The character before the advance that the result card shows, and the quality it reached.
    std::optional<std::pair<CharacterStatInfo, int>> shownAdvanceResult;
};

} // namespace pellinor
