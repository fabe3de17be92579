/*
 * Fills the character statistics screens and reports what the player presses on them. A page takes
 * a model, hands it to one of its sub-panels, and that panel writes the texts, colours, icons,
 * bars and statistic rows; presses travel the other way as events, so no upgrade is carried out
 * here. Init has to come before any populating, because it binds the row lists, creates the sprite
 * loaders and reads the label colours that later calls restore, and Dispose takes the
 * subscriptions back. Rows and material tiles are reused between models, with the spare ones
 * hidden. The upgrade card at the end is populated first and then shown by a routine that follows
 * its animator.
 */
#include "game/cadet/widgets/ui_character_stat_info_panels.h"

#include "engine/animation/animator.h"
#include "engine/core/format.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/cadet/widgets/ui_upgrade_material_widgets.h"
#include "game/data/character_helper.h"
#include "game/data/records/character_data.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/foundation/text/numeric_value_helper.h"
#include "game/inventory/material_finder_helper.h"
#include "game/inventory/widgets/ui_material_finder.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"
#include "game/ui/widgets/ui_holdable_button.h"

namespace pellinor {

namespace {

// Returns a finished string in the language of the moment. A label set from it does not follow a
// later change of language, unlike one set through SetLocalizedText, which keeps the key.
std::string L(std::string_view key) {
    return LocalizationHelper::GetLocalizedString(key);
}

/// The header of an upgrade panel, with the icons of the atlases that came with its model.
void SetHeader(UICharacterInfo& header, const UICharacterInfoAtlases& atlases, const std::string& nameKey,
               const CharacterStatInfo& stat) {
    // This call also writes the level and turns the level preview off, so a panel that shows a
    // preview has to set it after the header.
    header.SetCharacterInfo(nameKey, stat, atlases.RoleIconAtlas, atlases.ElementIconAtlas);
    // The rarity is known only through the base data. Without it the rarity icon keeps the sprite
    // it had.
    if (stat.BaseCharacterData)
        header.SetRarityIcon(atlases.RarityIconAtlas, stat.BaseCharacterData->CharacterRarity);
}

} // namespace

// ---- rows and header

void UICharacterInfo::Describe(Fields& fields) {
    // The fields read with Optional may be missing from a layout and are checked before each use.
    // The plain ones are used unchecked when the header is filled, so a layout has to supply them.
    fields("characterNameText", characterNameText);
    fields("characterLevelText", characterLevelText);
    fields.Optional("characterLevelPreviewText", characterLevelPreviewText);
    fields.Optional("levelPreviewIcon", levelPreviewIcon);
    fields.Optional("levelGuage", levelGuage);
    fields.Optional("levelPreviewGuage", levelPreviewGuage);
    fields.Optional("maxLevelSymbol", maxLevelSymbol);
    fields.Optional("elementTypeIcon", elementTypeIcon);
    fields.Optional("elementText", elementText);
    fields.Optional("roleIcon", roleIcon);
    fields("roleText", roleText);
    fields.Optional("rarityIcon", rarityIcon);
    fields.Optional("rarityStarGroup", rarityStarGroup);
    fields.Optional("limitBreakText", limitBreakText);
    fields("roleInfoButton", roleInfoButton);
}

// The star group is optional, as several layouts share this header. The role button's press is
// passed on as this header's own event, so listeners need not know the button.
void UICharacterInfo::Init() {
    if (rarityStarGroup)
        rarityStarGroup->Init();
    roleInfoButton->ButtonClicked.Relay(this, EventRoleInfoButtonClicked);
}

void UICharacterInfo::Dispose() {
    if (roleInfoButton)
        roleInfoButton->ButtonClicked.Remove(this);
    if (rarityStarGroup)
        rarityStarGroup->Dispose();
}

// Joins the localized prefix and the number without a separator, so any space between them has to
// come from the localized prefix itself.
std::string UICharacterInfo::LevelText(int level) const {
    return L(LocalizationKeys::Cadet::Generic::LEVEL_PREFIX) + std::to_string(level);
}

// Fills the whole header from one character. Without base data the stars, role and element stay as
// they were, while the name, limit break and level are still written.
void UICharacterInfo::SetCharacterInfo(const std::string& localizedName, const CharacterStatInfo& characterStat,
                                       const Shared<SpriteAtlas>& roleIconAtlas,
                                       const Shared<SpriteAtlas>& elementIconAtlas) {
    // Despite its name the argument is a localization key and is looked up here. SetCharacterName
    // is the way to show a text that is already written.
    characterNameText->SetText(L(localizedName));
    if (const Shared<BaseCharacterData>& data = characterStat.BaseCharacterData) {
        SetRarity(characterStat.Quality, data->CharacterRarity);
        SetRole(data->Role, roleIconAtlas);
        SetElement(data->ElementTypes, elementIconAtlas);
    }
    // The limit break count is passed as an argument to the localized text, so the wording around
    // the number belongs to the translation.
    if (limitBreakText)
        limitBreakText->SetText(
            LocalizationHelper::GetLocalizedString("cadet/stat/limit-break-value", {characterStat.LimitBreak}));
    // The experience is a running total, and the two bounds are totals as well: where the current
    // level starts and where the next one does.
    SetCharacterLevel(characterStat.Level, float(characterStat.XP), characterStat.CurrentLevelXPRequired,
                      characterStat.NextLevelXPRequired, characterStat.IsReachMaxLevel);
}

// Shows the ordinary header and adds the level that the limit break would allow as the preview
// text. That text and its arrow are visible only while the limit break is viable.
void UICharacterInfo::SetLimitBreakCharacterInfo(const std::string& localizedName,
                                                 const CharacterStatInfo& characterStat, int previewLevel,
                                                 const Shared<SpriteAtlas>& roleIconAtlas,
                                                 const Shared<SpriteAtlas>& elementIconAtlas, bool viableLimitBreak) {
    // This has to run first: it ends in SetCharacterLevel, which hides all preview elements and
    // would undo the preview set below.
    SetCharacterInfo(localizedName, characterStat, roleIconAtlas, elementIconAtlas);
    if (characterLevelPreviewText)
        characterLevelPreviewText->SetText(LevelText(previewLevel));
    // The preview bar stays hidden: a limit break raises the cap, not the experience.
    SetActivePreviewLevelText(viableLimitBreak);
}

// Shows a level without a preview. The preview elements go off first, so a header that showed a
// planned level-up returns to its plain look through this call alone.
void UICharacterInfo::SetCharacterLevel(int level, float xp, float currentLevelXPRequired, float nextLevelXPRequired,
                                        bool isReachMaxLevel) {
    SetActivePreviewElements(false);
    characterLevelText->SetText(LevelText(level));
    if (levelGuage) {
        // The bar shows the progress inside the level, not the total. With 1300 experience in a
        // level that runs from 1000 to 1500, the fill is 300 / 500 = 0.6.
        const float span = nextLevelXPRequired - currentLevelXPRequired;
        // The maximum level fills the bar whatever the bounds are. Elsewhere an empty or negative
        // span gives an empty bar instead of a division by zero, and the clamp holds totals
        // outside the level to the ends of the bar.
        levelGuage->SetFillAmount(isReachMaxLevel ? 1.f
                                  : span > 0      ? std::clamp((xp - currentLevelXPRequired) / span, 0.f, 1.f)
                                                  : 0.f);
    }
    if (maxLevelSymbol)
        maxLevelSymbol->SetActive(isReachMaxLevel);
}

// Shows the current level beside a planned one, with one bar for each. The bounds come in two
// pairs, since the planned experience is measured inside the planned level and not inside the
// current one.
void UICharacterInfo::SetPreviewCharacterLevel(int initialLevel, int previewLevel, float currentXp, float previewXp,
                                               float currentLevelXPRequired, float currentNextLevelXPRequired,
                                               float previewLevelXPRequired, float previewNextLevelXPRequired,
                                               bool isReachMaxLevel) {
    SetActivePreviewElements(true);
    characterLevelText->SetText(LevelText(initialLevel));
    if (characterLevelPreviewText)
        characterLevelPreviewText->SetText(LevelText(previewLevel));
    // Gives the share of the range from `from` to `to` that `xp` covers, held between 0 and 1. An
    // empty range gives 0, so the division is never by zero.
    const auto progress = [](float xp, float from, float to) {
        return to > from ? std::clamp((xp - from) / (to - from), 0.f, 1.f) : 0.f;
    };
    // The current bar keeps its progress while the preview stays on the current level, or reaches the maximum
    // level from the one just below it; it empties once the preview passes to a higher level.
    const bool keepsCurrent = previewLevel == initialLevel || (isReachMaxLevel && previewLevel == initialLevel + 1);
    // Going from level 9 to 10 with 10 as the maximum keeps the current progress on this bar.
    // Going from 9 to 10 below the maximum, or from 8 to 10, empties it.
    if (levelGuage)
        levelGuage->SetFillAmount(keepsCurrent ? progress(currentXp, currentLevelXPRequired, currentNextLevelXPRequired)
                                               : 0.f);
    // At the maximum level there may be no next bound to measure against, so the preview bar is
    // filled without using the bounds.
    if (levelPreviewGuage)
        levelPreviewGuage->SetFillAmount(
            isReachMaxLevel ? 1.f : progress(previewXp, previewLevelXPRequired, previewNextLevelXPRequired));
    if (maxLevelSymbol)
        maxLevelSymbol->SetActive(isReachMaxLevel);
}

// Takes a text that is ready to show; no key is looked up.
void UICharacterInfo::SetCharacterName(const std::string& name) {
    characterNameText->SetText(name);
}

// Draws the stars for a quality. The rarity supplies the star sprite's name, and together with the
// quality it decides how many stars carry an effect and in which colour.
void UICharacterInfo::SetRarity(int quality, CharacterRarityEnum characterRarity) {
    if (!rarityStarGroup)
        return;
    const auto [vfxAmount, vfxColor] = CharacterHelper::GetDisplayQualityVFXInfo(characterRarity, quality);
    rarityStarGroup->SetRarity(quality, std::string(characterRarity->StarIconName), false, vfxAmount, vfxColor);
}

// The role has to be set, since its record is read without a check. The name is written in any
// case; the icon changes only when the atlas holds its sprite, so a failed lookup leaves the
// former icon.
void UICharacterInfo::SetRole(CharacterRoleEnum roleType, const Shared<SpriteAtlas>& roleIconAtlas) {
    roleText->SetText(L(roleType->LocalizationNameKey));
    Shared<Sprite> icon;
    if (roleIcon && TryGetIcon(roleIconAtlas, std::string(roleType->IconName), nullptr, icon))
        roleIcon->SetSprite(icon);
}

// A missing image, an unset rarity or a sprite that is not found leaves the icon as it is; nothing
// is cleared.
void UICharacterInfo::SetRarityIcon(const Shared<SpriteAtlas>& rarityIconAtlas, CharacterRarityEnum characterRarity) {
    Shared<Sprite> icon;
    if (rarityIcon && characterRarity &&
        TryGetIcon(rarityIconAtlas, std::string(characterRarity->IconName), nullptr, icon))
        rarityIcon->SetSprite(icon);
}

// A character may have several elements, but the header has room for one and shows the first. An
// empty list clears the text and leaves the icon untouched.
void UICharacterInfo::SetElement(const std::vector<ElementTypeEnum>& elementTypes,
                                 const Shared<SpriteAtlas>& elemtIconAtlas) {
    if (elementText)
        elementText->SetText(elementTypes.empty() ? std::string() : L(elementTypes.front()->LocalizationNameKey));
    if (elementTypes.empty())
        return;
    Shared<Sprite> icon;
    if (elementTypeIcon && TryGetIcon(elemtIconAtlas, std::string(elementTypes.front()->IconName), nullptr, icon))
        elementTypeIcon->SetSprite(icon);
}

// Switches the preview bar together with the preview text. The text has its own switch below
// because a limit break previews a level without previewing experience.
void UICharacterInfo::SetActivePreviewElements(bool active) {
    if (levelPreviewGuage)
        levelPreviewGuage->SetActive(active);
    SetActivePreviewLevelText(active);
}

void UICharacterInfo::SetActivePreviewLevelText(bool active) {
    if (levelPreviewIcon)
        levelPreviewIcon->SetActive(active);
    if (characterLevelPreviewText)
        characterLevelPreviewText->SetActive(active);
}

// Looks up a sprite and tells whether it was found. `icon` is written on every path: with the
// sprite on success and with `defaultIcon` otherwise. The callers here pass no default and use the
// icon only when the result is true.
bool UICharacterInfo::TryGetIcon(const Shared<SpriteAtlas>& statIconAtlas, const std::string& iconName,
                                 const Shared<Sprite>& defaultIcon, Shared<Sprite>& icon) {
    icon = defaultIcon;
    // A missing atlas or an empty name returns quietly. An atlas that lacks the named sprite is
    // logged below, since that points to a mismatch between the data and the atlas.
    if (!statIconAtlas || iconName.empty())
        return false;
    Shared<Sprite> found = statIconAtlas->GetSprite(iconName);
    if (!found) {
        Logger("{0}| ", "UICharacterInfo")
            .On(LogChannel::All)
            .Error("Fail to find the spriteIconName: {} from atlas: {}", iconName, statIconAtlas->Address());
        return false;
    }
    icon = std::move(found);
    return true;
}

REGISTER_COMPONENT(UICharacterInfo);

// Has to be called before Populate, which does nothing while the template or the container is
// missing.
void UIStatRowList::Bind(Ref<UIStatInfoNode> rowTemplateValue, Ref<Transform> containerValue) {
    rowTemplate = std::move(rowTemplateValue);
    container = std::move(containerValue);
}

// Rebuilds the list from the statistics in the map's order, reusing the rows made before.
// `nextStats` may be null when there is nothing to compare with. Statistics without an icon name
// or without a sprite get no row, so the list can be shorter than the map.
void UIStatRowList::Populate(const Map<CharacterStatTypeEnum, float>& stats,
                             const Map<CharacterStatTypeEnum, float>* nextStats,
                             const Shared<SpriteAtlas>& statIconAtlas,
                             const std::vector<CharacterStatTypeEnum>& highlightedStats) {
    if (!rowTemplate || !container)
        return;
    // The one formatter used to decide whether a change is visible. Both values go through it with
    // the same settings, so differences lost in the written form do not count.
    const auto text = [](CharacterStatTypeEnum type, float value) {
        return NumericValueHelper::GetTruncatedNumberText(value, type->IsPercent, std::nullopt, true, true, 0);
    };
    // Serves as the count of rows in use and as the index of the next free row. It grows only when
    // a row is really filled, so skipped statistics leave no gaps.
    shown = 0;
    const Logger log = Logger("{0}| ", "UIStatRowList").On(LogChannel::StagingAndDevelopment);
    // Without its atlas no statistic can have a row.
    if (!statIconAtlas && !stats.empty())
        log.Error("atlas is missing");
    for (const auto& [type, value] : stats) {
        if (!statIconAtlas)
            break;
        // An unset icon name is a fault in the data of one statistic, so it is logged and the
        // remaining statistics still get their rows.
        if (type->IconName.empty()) {
            log.Error("icon name is null or empty");
            continue;
        }
        Shared<Sprite> icon;
        if (!UICharacterInfo::TryGetIcon(statIconAtlas, std::string(type->IconName), nullptr, icon))
            continue;
        // When all existing rows are in use, one more is created. Rows are never destroyed here:
        // after a list of eight, a list of five fills the first five and hides three.
        if (Count(rows) == shown) {
            rows.push_back(Instantiate(rowTemplate.Get(), container.Get()));
            rows.back()->Init();
        }
        const Ref<UIStatInfoNode>& row = rows[size_t(shown++)];
        // A reused row still carries its former content, and HideNextValues may have hidden its
        // next value. Both are reset before the new values go in.
        row->Clear();
        row->ShowNextStat();
        row->SetActive(true);
        // The value after the upgrade is shown only where the upgrade changes what is written.
        float next = 0;
        // The next value stays 0 when there is no second map, when the map lacks this statistic,
        // or when both values would be written the same. A change too small to appear in the text
        // is therefore not announced as an upgrade.
        if (nextStats)
            if (auto found = nextStats->find(type);
                found != nextStats->end() && text(type, found->second) != text(type, value))
                next = found->second;
        row->SetStatInfo(std::string(type->LocalizationKey), icon, value, type->IsPercent,
                         Contains(highlightedStats, type), next, true, 0);
    }
    // Hides the rows left from a longer list. With an empty map or a missing atlas `shown` is 0
    // and this hides them all.
    for (size_t i = size_t(shown); i < rows.size(); i++)
        rows[i]->SetActive(false);
    // Runs last, because the styling covers the list as a whole and needs to know which rows are
    // active.
    UIStatInfoNode::FormatInfoListStyle(rows);
}

void UIStatRowList::PlayUpgradeEffects() {
    for (const Ref<UIStatInfoNode>& row : Rows())
        row->PlayUpgradeEffect();
}

// Lasts until the next Populate, which shows the next value again on each row it fills.
void UIStatRowList::HideNextValues() {
    for (const Ref<UIStatInfoNode>& row : Rows())
        row->HideNextStat();
}

// ---- stat panels

void BaseUICharacterStatInfoPanel::Describe(Fields& fields) {
    fields("characterInfo", characterInfo);
    fields("xpBar", xpBar);
    fields("xpText", xpText);
    fields("statRowTemplate", statRowTemplate);
    fields("mainStatContainer", mainStatContainer);
    fields("moreStatContainer", moreStatContainer);
    fields("mainStatsToggle", mainStatsToggle);
    fields("moreStatsToggle", moreStatsToggle);
    fields("mainStatsText", mainStatsText);
    fields("moreStatsText", moreStatsText);
    fields("mainStatGroup", mainStatGroup);
    fields("moreStatGroup", moreStatGroup);
}

// Prepares the header, the two row lists and the toggles. It has to run before Populate, since an
// unbound row list ignores its values.
void BaseUICharacterStatInfoPanel::Init() {
    characterInfo->Init();
    mainStats.Bind(statRowTemplate, mainStatContainer);
    moreStats.Bind(statRowTemplate, moreStatContainer);
    // The two label colours are read from the layout: the main label is expected in its
    // highlighted colour and the other in its plain one. They have to be read before ShowStatGroup
    // first recolours the labels, or the two could be taken the wrong way round.
    defaultStatHeaderTextColor = moreStatsText->GetColor();
    highlightStatHeaderTextColor = mainStatsText->GetColor();
    mainStatsToggle->EventValueChanged.Add(this, &BaseUICharacterStatInfoPanel::OnMainStatsToggleChanged);
    moreStatsToggle->EventValueChanged.Add(this, &BaseUICharacterStatInfoPanel::OnMoreStatsToggleChanged);
}

void BaseUICharacterStatInfoPanel::Dispose() {
    if (characterInfo)
        characterInfo->Dispose();
    for (const Ref<Toggle>& toggle : {mainStatsToggle, moreStatsToggle})
        if (toggle)
            toggle->EventValueChanged.Remove(this);
}

// A switch between the toggles may report one turning off and the other turning on. Only the
// turning on is acted upon, so each switch changes the groups once.
void BaseUICharacterStatInfoPanel::OnMainStatsToggleChanged(bool isOn) {
    if (isOn)
        ShowStatGroup(false);
}

void BaseUICharacterStatInfoPanel::OnMoreStatsToggleChanged(bool isOn) {
    if (isOn)
        ShowStatGroup(true);
}

// Shows one of the two groups and marks its header. Toggles, labels and groups are set together
// from one flag, so they cannot disagree.
void BaseUICharacterStatInfoPanel::ShowStatGroup(bool isMore) {
    // The toggle of the group on show cannot be pressed, which keeps the player from switching it
    // off and leaving no group selected.
    mainStatsToggle->SetInteractable(isMore);
    moreStatsToggle->SetInteractable(!isMore);
    mainStatsText->SetColor(isMore ? defaultStatHeaderTextColor : highlightStatHeaderTextColor);
    moreStatsText->SetColor(isMore ? highlightStatHeaderTextColor : defaultStatHeaderTextColor);
    mainStatGroup->SetActive(!isMore);
    moreStatGroup->SetActive(isMore);
}

// Writes the header, the experience bar with its text, and both row lists. No next values are
// passed, so this view shows the character as it is now.
void BaseUICharacterStatInfoPanel::Populate(const UICharacterStatInfoModel& model) {
    const CharacterStatInfo& stat = model.CharacterStat;
    characterInfo->SetCharacterInfo(model.CharacterNameLocalizedKey, stat, model.RoleIconAtlas, model.ElementIconAtlas);
    if (stat.BaseCharacterData)
        SetRarityIcon(model.RarityIconAtlas, stat.BaseCharacterData->CharacterRarity);
    // The length of the current level in experience. It is not positive when the bounds are equal
    // or unset, which the fill below handles by showing an empty bar.
    const float span = stat.NextLevelXPRequired - stat.CurrentLevelXPRequired;
    xpBar->SetFillAmount(stat.IsReachMaxLevel ? 1.f
                         : span > 0           ? (float(stat.XP) - stat.CurrentLevelXPRequired) / span
                                              : 0.f);
    // Counts from the start of the level. A total of 1300 in a level from 1000 to 1500 is written
    // as "300 / 500"; fractions are cut off. At the maximum level a localized text takes the place
    // of the numbers.
    xpText->SetText(stat.IsReachMaxLevel
                        ? L("cadet/stat/max-level")
                        : fmt::format("{} / {}", int(float(stat.XP) - stat.CurrentLevelXPRequired), int(span)));
    mainStats.Populate(stat.GetMainStats(), nullptr, model.StatIconAtlas, model.HighlightedStats);
    moreStats.Populate(stat.GetMoreStats(), nullptr, model.StatIconAtlas, model.HighlightedStats);
}

void BaseUICharacterStatInfoPanel::SetRarityIcon(const Shared<SpriteAtlas>& rarityIconAtlas,
                                                 CharacterRarityEnum characterRarity) {
    characterInfo->SetRarityIcon(rarityIconAtlas, characterRarity);
}

REGISTER_COMPONENT(BaseUICharacterStatInfoPanel);

void UIDefaultStatInfoPanel::Describe(Fields& fields) {
    BaseUICharacterStatInfoPanel::Describe(fields);
    fields("levelUpButton", levelUpButton);
    fields("advanceButton", advanceButton);
    fields("limitBreakButton", limitBreakButton);
    fields("levelUpDot", levelUpDot);
    fields("advanceDot", advanceDot);
    fields("limitBreakDot", limitBreakDot);
}

// Adds the three upgrade buttons to the base panel. Each press leaves as an event of this panel;
// opening the matching view is left to the listeners.
void UIDefaultStatInfoPanel::Init() {
    BaseUICharacterStatInfoPanel::Init();
    levelUpButton->ButtonClicked.Relay(this, EventLevelUpButtonClicked);
    advanceButton->ButtonClicked.Relay(this, EventAdvanceButtonClicked);
    limitBreakButton->ButtonClicked.Relay(this, EventLimitBreakButtonClicked);
}

void UIDefaultStatInfoPanel::Dispose() {
    BaseUICharacterStatInfoPanel::Dispose();
    for (const Ref<GameButton>* button : {&levelUpButton, &advanceButton, &limitBreakButton})
        if (*button)
            (*button)->ButtonClicked.Remove(this);
}

// The base part is filled first, then the dots, then the buttons. The dots come from the model's
// own flags, while the choice of buttons depends on which maximums the character has reached.
void UIDefaultStatInfoPanel::PopulateDefaultStatPanel(const UIPlayerCharacterDefaultStatInfoModel& model) {
    Populate(model);
    levelUpDot->SetActive(model.IsShowLevelUpgradeDotNotification);
    advanceDot->SetActive(model.IsShowQualityUpgradeDotNotification);
    limitBreakDot->SetActive(model.IsShowLimitBreakUpgradeDotNotification);
    SetButtonPreset(model.CharacterStat.IsReachMaxQuality, model.CharacterStat.IsReachMaxLevel,
                    model.CharacterStat.IsReachMaxLimitBreak);
}

void UIDefaultStatInfoPanel::SetButtonPreset(bool isMaxQuality, bool isMaxLevel, bool isMaxLimitBreak) {
    // At the cap the level-up gives way to the limit break; an upgrade that has reached its end is not offered.
    advanceButton->SetActive(!isMaxQuality);
    // Level-up and limit break are never offered together: the first needs a level below the cap,
    // the second a level at it.
    levelUpButton->SetActive(!isMaxLevel);
    // With both the level and the limit break at their end, neither button is shown.
    limitBreakButton->SetActive(isMaxLevel && !isMaxLimitBreak);
}

// Opens a submenu by raising the same event as its button, so the listeners take the same path as
// for a press. They have to be subscribed before this call. The buttons' own state is not
// consulted.
void UIDefaultStatInfoPanel::SetInitialSubmenu(CadetMenuSubmenuEnum submenu) {
    if (submenu == CadetMenuSubmenuEnum::StatsLevelUp)
        return EventLevelUpButtonClicked();
    if (submenu == CadetMenuSubmenuEnum::StatsAdvance)
        return EventAdvanceButtonClicked();
    // Any other submenu, the limit break included, has no entry here; it is logged and the default
    // view stays.
    Logger("{0}| ", "UIDefaultStatInfoPanel")
        .On(LogChannel::StagingAndDevelopment)
        .Error("{0}: Invalid panel type : {1}", "SetInitialSubmenu", submenu ? submenu.Value() : std::string("none"));
}

REGISTER_COMPONENT(UIDefaultStatInfoPanel);

// ---- role tooltip

void UIRoleDescriptionNode::Describe(Fields& fields) {
    // The role is set in the layout, one for each node; the tooltip compares it with the
    // character's role to find the node to stress.
    fields("role", role);
    fields("defaultGroup", defaultGroup);
    fields("focusGroup", focusGroup);
    fields.Optional("roleNameTexts", roleNameTexts);
    fields.Optional("descriptionTexts", descriptionTexts);
}

// A node without a role keeps the texts of its layout, because there is no record to take keys
// from.
void UIRoleDescriptionNode::Init() {
    if (!role)
        return;
    // Each text exists more than once, since the plain and the focused look may have their own
    // labels. All labels in a list get the same key.
    SetTexts(role->LocalizationNameKey, roleNameTexts);
    SetTexts(role->LocalizationDescriptionKey, descriptionTexts);
}

// The labels keep the key, so the list follows a change of language while it is open.
void UIRoleDescriptionNode::SetTexts(std::string_view localizationKey, const std::vector<Ref<Text>>& texts) {
    for (const Ref<Text>& text : texts)
        if (text)
            LocalizationHelper::SetLocalizedText(text.Get(), localizationKey);
}

void UIRoleDescriptionNode::SetText(const Ref<Text>& text, const std::string& displayText) {
    if (text)
        text->SetText(displayText);
}

// The two groups are alternatives, and this keeps exactly one of them active.
void UIRoleDescriptionNode::SetDescriptionMode(bool isFocus) {
    focusGroup->SetActive(isFocus);
    defaultGroup->SetActive(!isFocus);
}

// The active state of the focus group is the only record of the focus; there is no separate flag
// to keep in step.
bool UIRoleDescriptionNode::IsFocused() const {
    return focusGroup->IsActiveSelf();
}

REGISTER_COMPONENT(UIRoleDescriptionNode);

void UIRoleDescriptionTooltipPanel::Describe(Fields& fields) {
    fields("roleDescriptionNodes", roleDescriptionNodes);
}

// The nodes get their texts once, here, and the tooltip starts hidden. Show later changes only
// which node is stressed.
void UIRoleDescriptionTooltipPanel::Init() {
    InitDescriptionNodes();
    Hide();
}

void UIRoleDescriptionTooltipPanel::InitDescriptionNodes() {
    for (const Ref<UIRoleDescriptionNode>& node : roleDescriptionNodes)
        node->Init();
}

void UIRoleDescriptionTooltipPanel::DisposeDescriptionNodes() {
    for (const Ref<UIRoleDescriptionNode>& node : roleDescriptionNodes)
        if (node)
            node->Dispose();
}

// Every role stays listed and the matching one is stressed. When no node has the given role, all
// nodes take the plain look. The nodes are set before the panel appears, so the former focus is
// not seen.
void UIRoleDescriptionTooltipPanel::Show(CharacterRoleEnum role) {
    focusedRole = role;
    for (const Ref<UIRoleDescriptionNode>& node : roleDescriptionNodes)
        node->SetDescriptionMode(node->Role() == role);
    SetActive(true);
}

void UIRoleDescriptionTooltipPanel::Hide() {
    SetActive(false);
}

bool UIRoleDescriptionTooltipPanel::IsShown() const {
    return IsActiveSelf();
}

REGISTER_COMPONENT(UIRoleDescriptionTooltipPanel);

// ---- level up

void UIUpgradeMaterialNode::Describe(Fields& fields) {
    fields("iconImage", iconImage);
    fields("xpText", xpText);
    fields("inventoryText", inventoryText);
    fields("usingText", usingText);
    fields("increaseButton", increaseButton);
    fields("decreaseButton", decreaseButton);
    fields.Optional("infoButton", infoButton);
}

// The handlers read `materialId` when the button is pressed, so a tile that was populated again
// reports its present material. The release events carry no id; the panel has remembered the tile
// since the press.
void UIUpgradeMaterialNode::Init() {
    if (infoButton)
        infoButton->ButtonClicked.Add(this, [this] { EventInfoClicked(this); });
    increaseButton->EventButtonPointerDown.Add(this, [this] { EventIncreasePointerDown(materialId); });
    increaseButton->EventButtonPointerUp.Relay(this, EventIncreasePointerUp);
    decreaseButton->EventButtonPointerDown.Add(this, [this] { EventDecreasePointerDown(materialId); });
    decreaseButton->EventButtonPointerUp.Relay(this, EventDecreasePointerUp);
}

void UIUpgradeMaterialNode::Dispose() {
    if (infoButton)
        infoButton->ButtonClicked.Remove(this);
    // Both the press and the release of each button were subscribed in Init, so both are removed
    // here.
    for (const Ref<UIHoldableButton>* button : {&increaseButton, &decreaseButton})
        if (*button) {
            (*button)->EventButtonPointerDown.Remove(this);
            (*button)->EventButtonPointerUp.Remove(this);
        }
}

// Fills the tile for one material. Count and level state are stored before SetUsingCount runs,
// because that call derives the texts and both buttons from them.
void UIUpgradeMaterialNode::Populate(const std::string& id, const std::string& atlasName, const std::string& spriteName,
                                     int xpAmount, int inventory, int using_, bool isAtMaxLevel,
                                     UISimpleAtlasSpriteLoader& spriteLoader) {
    materialId = id;
    inventoryCount = inventory;
    isReachMaxLevel = isAtMaxLevel;
    // Without an atlas or a sprite name nothing is loaded and the icon stays as it is.
    if (!atlasName.empty() && !spriteName.empty())
        spriteLoader.LoadSprite(iconImage.Get(), atlasName, spriteName, 1, 1, {}, true);
    xpText->SetText(LocalizationHelper::GetLocalizedString("cadet/levelup/material-xp", {ToText(xpAmount, "N0")}));
    SetUsingCount(using_);
}

// The one place where the amount in use changes, so the texts and the buttons follow together.
// With 12 owned and 3 in use the tile shows 3 in its badge and 9 as the remaining stock. The value
// is not limited here; callers pass one between 0 and the owned count.
void UIUpgradeMaterialNode::SetUsingCount(int value) {
    usingCount = value;
    usingText->SetText(std::to_string(value));
    // The label's parent is the badge around it. It is hidden at zero, so the label has to keep a
    // parent of its own in the layout that holds nothing else needed at that time.
    usingText->GetTransform()->Parent()->GetSceneObject()->SetActive(value > 0);
    inventoryText->SetText(ToText(inventoryCount - value, "N0"));
    // Adding stops when the whole stock is in use, and is off altogether when the character was at
    // the maximum level at the last Populate.
    increaseButton->SetInteractable(!isReachMaxLevel && value < inventoryCount, false);
    // Taking back needs at least one in use, which keeps the count from going below zero through
    // this button.
    decreaseButton->SetInteractable(value > 0, false);
}

// A holdable button that has no inner button counts as available, since there is nothing that
// could report it as disabled.
bool UIUpgradeMaterialNode::IsIncreaseAvailable() const {
    return !increaseButton->Button() || increaseButton->Button()->IsInteractable();
}

REGISTER_COMPONENT(UIUpgradeMaterialNode);

UIUpgradeStatInfoPanel::UIUpgradeStatInfoPanel() = default;
UIUpgradeStatInfoPanel::~UIUpgradeStatInfoPanel() = default;

void UIUpgradeStatInfoPanel::Describe(Fields& fields) {
    fields("characterInfo", characterInfo);
    fields("materialTemplate", materialTemplate);
    fields("materialContainer", materialContainer);
    fields("emptyMaterialObject", emptyMaterialObject);
    fields("levelBeforeText", levelBeforeText);
    fields("levelAfterText", levelAfterText);
    fields.Optional("inSufficientCurrencyTextColor", inSufficientCurrencyTextColor);
    fields("xpText", xpText);
    fields("xpBar", xpBar);
    fields("previewXPBar", previewXPBar);
    fields("maxLevelObject", maxLevelObject);
    fields("statRowTemplate", statRowTemplate);
    fields("statContainer", statContainer);
    fields("priceText", priceText);
    fields("autoSelectButton", autoSelectButton);
    fields("confirmButton", confirmButton);
    fields("cancelButton", cancelButton);
    fields("materialFinderGroup", materialFinderGroup);
}

// Creates the loader for the tile icons, reads the price colour and connects the buttons. Material
// tiles do not exist yet; they are created when a model first needs them.
void UIUpgradeStatInfoPanel::Init() {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    // Read before UpdatePriceText can colour the price as insufficient, so that the layout's
    // colour can be restored.
    defaultPriceTextColor = priceText->GetColor();
    characterInfo->Init();
    stats.Bind(statRowTemplate, statContainer);
    // The finders come with the layout and start hidden. Their drop area leaves as an event of
    // this panel, and a press on their background closes the open one.
    for (const Ref<UIMaterialFinder>& finder : materialFinderGroup->MaterialFinders()) {
        finder->Hide();
        finder->EventDropAreaButtonClicked.Relay(this, EventMaterialFinderDropAreaClicked);
        finder->EventBackgroundButtonClicked.Add(this, &UIUpgradeStatInfoPanel::OnMaterialFinderBgClicked);
    }
    autoSelectButton->ButtonClicked.Relay(this, EventAutoSelectButtonClicked);
    confirmButton->EventButtonClicked.Relay(this, EventConfirmLevelUpButtonClicked);
    cancelButton->ButtonClicked.Relay(this, EventCancelButtonClicked);
}

// Takes back the subscriptions on the layout's controls and on the tiles created at run time, then
// disposes the loader that the tiles' icons came from.
void UIUpgradeStatInfoPanel::Dispose() {
    if (characterInfo)
        characterInfo->Dispose();
    if (autoSelectButton)
        autoSelectButton->ButtonClicked.Remove(this);
    if (confirmButton)
        confirmButton->EventButtonClicked.Remove(this);
    if (cancelButton)
        cancelButton->ButtonClicked.Remove(this);
    if (materialFinderGroup)
        for (const Ref<UIMaterialFinder>& finder : materialFinderGroup->MaterialFinders())
            if (finder) {
                finder->EventDropAreaButtonClicked.Remove(this);
                finder->EventBackgroundButtonClicked.Remove(this);
            }
    // Only a pointer into the finder group, so it is dropped here and not disposed.
    shownMaterialFinder = nullptr;
    for (const Ref<UIUpgradeMaterialNode>& node : materialNodes)
        if (node) {
            node->EventInfoClicked.Remove(this);
            node->EventIncreasePointerDown.Remove(this);
            node->EventIncreasePointerUp.Remove(this);
            node->EventDecreasePointerDown.Remove(this);
            node->EventDecreasePointerUp.Remove(this);
            node->Dispose();
        }
    if (spriteLoader)
        spriteLoader->Dispose();
}

// Starts a new level-up plan: header, tiles, finders and statistics come from the model, and
// nothing is selected yet. Init has to have run, because the tiles load their icons through the
// loader made there.
void UIUpgradeStatInfoPanel::PopulateUpgradeStatPanel(const UIUpgradeStatInfoModel& model) {
    const CharacterStatInfo& stat = model.CharacterStat;
    SetHeader(*characterInfo, model, model.CharacterNameLocalizedKey, stat);
    // Creates only as many tiles as are missing. Each is subscribed once, when it is created, so
    // populating again does not make a press count twice.
    while (Count(materialNodes) < Count(model.Materials)) {
        const Ref<UIUpgradeMaterialNode> node = Instantiate(materialTemplate.Get(), materialContainer.Get());
        node->Init();
        node->EventIncreasePointerDown.Add(this, &UIUpgradeStatInfoPanel::OnIncreasePointerDown);
        node->EventIncreasePointerUp.Relay(this, EventSelectedMaterialButtonPointerUp);
        node->EventDecreasePointerDown.Add(this, &UIUpgradeStatInfoPanel::OnDecreasePointerDown);
        node->EventDecreasePointerUp.Relay(this, EventSelectedDecreaseMaterialButtonPointerUp);
        node->EventInfoClicked.Add(this, &UIUpgradeStatInfoPanel::OnMaterialInfoClicked);
        materialNodes.push_back(node);
    }
    // Closes a finder left open from the former material list, since the finders are about to be
    // filled for other materials.
    OnMaterialFinderBgClicked();
    // Tile, material and finder share one index throughout. OnMaterialInfoClicked relies on that
    // to get from a tile to its finder.
    for (size_t i = 0; i < materialNodes.size(); i++) {
        const bool isUsed = i < model.Materials.size();
        materialNodes[i]->SetActive(isUsed);
        if (!isUsed)
            continue;
        // The tile starts with 0 in use, so a plan made for the former model does not carry over.
        const UIUpgradeMaterialModel& material = model.Materials[i];
        materialNodes[i]->Populate(material.MaterialID, material.AtlasName, material.SpriteName, material.XPAmount,
                                   material.InventoryCount, 0, stat.IsReachMaxLevel, *spriteLoader);
        // The number of finders is fixed by the layout. A material beyond it is logged and gets no
        // finder, but its tile still works.
        UIMaterialFinder* finder = MaterialFinderAt(i);
        if (!finder)
            Logger("{0}| ", "UIUpgradeStatInfoPanel")
                .On(LogChannel::All)
                .Error("{0}: MaterialFinderGroup is missing material finder for index: {1}", "Populate", i);
        else if (material.MaterialFinderModel)
            finder->Populate(material.MaterialFinderModel.Get(), true);
        else
            finder->Depopulate();
    }
    emptyMaterialObject->SetActive(model.Materials.empty());
    // Automatic selection makes sense only with at least one material in stock and a level that
    // can still rise. An empty list gives false, so the button is disabled then too.
    const bool hasAnyOwned =
        std::ranges::any_of(model.Materials, [](const auto& each) { return each.InventoryCount > 0; });
    autoSelectButton->SetInteractable(hasAnyOwned && !stat.IsReachMaxLevel);
    // The tile remembered from an earlier press may now show another material, so it must not
    // receive the next count.
    selectedNode = nullptr;
    // The atlas and the current statistics are kept for UpdateNextStatsValue, which later receives
    // only the planned values. Both have to be set before the call to it below.
    statIconAtlas = model.StatIconAtlas;
    currentStats = stat.GetMainStats();
    // The plan starts equal to the present state: same level, same experience and the same bounds
    // twice.
    UpdatePlayerPreviewLevel(stat.Level, stat.Level, stat.XP, stat.XP, stat.CurrentLevelXPRequired,
                             stat.NextLevelXPRequired, stat.CurrentLevelXPRequired, stat.NextLevelXPRequired,
                             stat.IsReachMaxLevel);
    // Comparing the statistics with themselves finds no difference, so the rows start without next
    // values.
    UpdateNextStatsValue(currentStats);
    // Nothing is selected, so the price is zero and the confirm button is off until a caller
    // updates both.
    UpdatePriceText(0, true);
    UpdateButtons(false);
}

// Shows the outcome of the planned experience on this panel and in the header. The experience
// values are totals; the first pair of bounds belongs to the current level and the second to the
// planned one.
void UIUpgradeStatInfoPanel::UpdatePlayerPreviewLevel(int currentLevel, int previewLevel, int currentXP, int previewXP,
                                                      float currentLevelXPRequired, float nextLevelXPRequired,
                                                      float previewCurrentLevelXPRequired,
                                                      float previewNextLevelXPRequired, bool isPreviewReachMaxLevel) {
    levelBeforeText->SetText(std::to_string(currentLevel));
    levelAfterText->SetText(std::to_string(previewLevel));
    // The level takes the raised colour only when the plan reaches a higher one; experience gained
    // within the same level leaves it plain.
    levelAfterText->SetColor(previewLevel > currentLevel ? Color::FromHex(0x5BD6F2) : Color::FromHex(0xF2F4FA));
    // Unlike the header's version, an empty range counts as full here, and the result is not
    // clamped.
    const auto fill = [](float xp, float from, float to) { return to > from ? (xp - from) / (to - from) : 1.f; };
    // The current bar keeps its progress while the preview stays on the current level, or reaches the maximum level
    // from the one just below it, as the header's does; it empties once the preview passes to a higher level.
    const bool keepsCurrent =
        previewLevel == currentLevel || (isPreviewReachMaxLevel && previewLevel == currentLevel + 1);
    // Going from level 5 to 6 below the maximum empties this bar, and the preview bar alone shows
    // the progress within level 6.
    xpBar->SetFillAmount(keepsCurrent ? fill(float(currentXP), currentLevelXPRequired, nextLevelXPRequired) : 0.f);
    // Planned experience of 1700 in a level that runs from 1500 to 2100 fills 200 / 600, about a
    // third, and the text below then reads "200 / 600".
    previewXPBar->SetFillAmount(
        isPreviewReachMaxLevel ? 1.f
                               : fill(float(previewXP), previewCurrentLevelXPRequired, previewNextLevelXPRequired));
    // At the cap the badge beside it says so; the count would only say it again.
    xpText->SetText(isPreviewReachMaxLevel
                        ? std::string()
                        : fmt::format("{} / {}", int(float(previewXP) - previewCurrentLevelXPRequired),
                                      int(previewNextLevelXPRequired - previewCurrentLevelXPRequired)));
    maxLevelObject->SetActive(isPreviewReachMaxLevel);
    // The header shows its preview only when experience is really added. With none selected it
    // takes the plain form, which also hides a preview left from before.
    if (previewXP > currentXP)
        characterInfo->SetPreviewCharacterLevel(
            currentLevel, previewLevel, float(currentXP), float(previewXP), currentLevelXPRequired, nextLevelXPRequired,
            previewCurrentLevelXPRequired, previewNextLevelXPRequired, isPreviewReachMaxLevel);
    else
        characterInfo->SetCharacterLevel(currentLevel, float(currentXP), currentLevelXPRequired, nextLevelXPRequired,
                                         isPreviewReachMaxLevel);
}

// The current side is always the one stored at the last populating, so each change of the plan is
// compared with the character's real statistics and not with the former plan.
void UIUpgradeStatInfoPanel::UpdateNextStatsValue(const Map<CharacterStatTypeEnum, float>& nextStats) {
    stats.Populate(currentStats, &nextStats, statIconAtlas);
}

// Only writes and colours the price. Whether the player can confirm is set separately through
// UpdateButtons.
void UIUpgradeStatInfoPanel::UpdatePriceText(int price, bool hasEnoughCurrency) {
    priceText->SetText(LocalizationHelper::GetStringWithCommaFromIntNumber(price));
    priceText->SetColor(hasEnoughCurrency ? defaultPriceTextColor : inSufficientCurrencyTextColor);
}

void UIUpgradeStatInfoPanel::UpdateButtons(bool isConfirmable) {
    confirmButton->SetInteractable(isConfirmable);
}

// The button's state is the only record of whether the plan can be confirmed, so it has to be kept
// current with UpdateButtons.
bool UIUpgradeStatInfoPanel::IsConfirmable() const {
    return confirmButton->IsInteractable();
}

bool UIUpgradeStatInfoPanel::IsAutoSelectAvailable() const {
    return autoSelectButton->IsInteractable();
}

// Returns null past the end of the list, which happens when the layout has fewer finders than the
// model has materials.
UIMaterialFinder* UIUpgradeStatInfoPanel::MaterialFinderAt(size_t index) const {
    const auto& finders = materialFinderGroup->MaterialFinders();
    return index < finders.size() ? finders[index].Get() : nullptr;
}

// Turns the pressed tile into its position and opens the finder at the same position: the third
// tile gives index 2 and the third finder. A pointer that is not among the tiles is ignored.
void UIUpgradeStatInfoPanel::OnMaterialInfoClicked(UIUpgradeMaterialNode* node) {
    const auto found =
        std::ranges::find(materialNodes, node, [](const Ref<UIUpgradeMaterialNode>& each) { return each.Get(); });
    if (found == materialNodes.end())
        return;
    // Closes the former finder first, so at most one is open and `shownMaterialFinder` refers to
    // it.
    OnMaterialFinderBgClicked();
    shownMaterialFinder = MaterialFinderAt(size_t(found - materialNodes.begin()));
    if (shownMaterialFinder)
        shownMaterialFinder->Show();
}

// The pointer is cleared before the finder is hidden, so a second call, or one made while hiding,
// finds nothing left to close.
void UIUpgradeStatInfoPanel::OnMaterialFinderBgClicked() {
    if (shownMaterialFinder)
        std::exchange(shownMaterialFinder, nullptr)->Hide();
}

// Remembers the pressed tile before raising the event, because a listener may answer at once with
// SetSelectedMaterialButtonUsingCount. The id is a copy of its own, so it stays valid if a
// listener fills the tiles anew.
void UIUpgradeStatInfoPanel::OnIncreasePointerDown(std::string id) {
    for (const Ref<UIUpgradeMaterialNode>& node : materialNodes)
        if (node->MaterialID() == id)
            selectedNode = node;
    EventSelectedMaterialButtonPointerDown(id);
}

// The counterpart for taking back. It uses the same remembered tile, so the caller sets the new
// count the same way for both directions.
void UIUpgradeStatInfoPanel::OnDecreasePointerDown(std::string id) {
    for (const Ref<UIUpgradeMaterialNode>& node : materialNodes)
        if (node->MaterialID() == id)
            selectedNode = node;
    EventSelectedDecreaseMaterialButtonPointerDown(id);
}

// Writes the count the caller has settled on to the tile pressed last. Before any press since the
// last populating there is none, and the call does nothing.
void UIUpgradeStatInfoPanel::SetSelectedMaterialButtonUsingCount(int usingCount) {
    if (selectedNode)
        selectedNode->SetUsingCount(usingCount);
}

// Tiles whose material is not in the map keep their count. A material that the automatic selection
// no longer uses therefore has to be listed with 0 to be reset.
void UIUpgradeStatInfoPanel::UpdateUpgradeMaterialButtonsFromAutoSelect(const Map<std::string, int>& usingCounts) {
    for (const Ref<UIUpgradeMaterialNode>& node : materialNodes)
        if (auto found = usingCounts.find(node->MaterialID()); found != usingCounts.end())
            node->SetUsingCount(found->second);
}

REGISTER_COMPONENT(UIUpgradeStatInfoPanel);

// ---- quality advance

void UIAdvanceQualitySkillNode::Describe(Fields& fields) {
    fields("skillNameText", skillNameText);
    fields("rarityStarGroup", rarityStarGroup);
    fields("bgImage", bgImage);
    fields.Optional("highlightObjects", highlightObjects);
    fields("tooltip", tooltip);
    fields("tooltipButton", tooltipButton);
    fields.Optional("lockedBGColor", lockedBGColor);
    fields.Optional("unlockedBGColor", unlockedBGColor);
    fields.Optional("highlightedBGColor", highlightedBGColor);
    fields.Optional("lockedTextColor", lockedTextColor);
    fields.Optional("unlockedTextColor", unlockedTextColor);
}

void UIAdvanceQualitySkillNode::Init() {
    rarityStarGroup->Init();
    tooltipButton->ButtonClicked.Add(this, &UIAdvanceQualitySkillNode::OnTooltipButtonClicked);
}

void UIAdvanceQualitySkillNode::Dispose() {
    if (tooltipButton)
        tooltipButton->ButtonClicked.Remove(this);
    if (rarityStarGroup)
        rarityStarGroup->Dispose();
}

// Keeps its own copy of the model, so the node does not depend on the caller's object afterwards.
// The tooltip is only given its data here; it opens on a press.
void UIAdvanceQualitySkillNode::Populate(const UIAdvanceQualitySkillNodeModel& nodeModel) {
    model = nodeModel;
    skillNameText->SetText(model.LocalizedSkillName);
    rarityStarGroup->SetRarity(model.Quality, model.RarityIconSpriteName, true, model.QualityVFXToShowAmount,
                               model.QualityVFXColor);
    tooltip->SetTooltipData(model.TooltipModel);
    SetHighlight(model.IsHighlighted);
    SetComponentColor(model.IsLocked, model.IsHighlighted);
}

void UIAdvanceQualitySkillNode::ShowTooltip() {
    tooltip->Show();
}

void UIAdvanceQualitySkillNode::HideTooltip() {
    tooltip->Hide();
}

void UIAdvanceQualitySkillNode::SetHighlight(bool isActive) {
    for (const Ref<SceneObject>& highlight : highlightObjects)
        if (highlight)
            highlight->SetActive(isActive);
}

// The text colour depends on the lock alone, while for the ground the highlight comes before the
// lock. A skill that is locked and highlighted thus has the locked text on the highlighted ground.
void UIAdvanceQualitySkillNode::SetComponentColor(bool isLocked, bool isHighlighted) {
    skillNameText->SetColor(isLocked ? lockedTextColor : unlockedTextColor);
    bgImage->SetColor(isHighlighted ? highlightedBGColor : isLocked ? lockedBGColor : unlockedBGColor);
}

bool UIAdvanceQualitySkillNode::IsTooltipShown() const {
    return tooltip->IsShow();
}

std::string UIAdvanceQualitySkillNode::SkillName() const {
    return skillNameText->GetText();
}

// The node opens its own tooltip first and then reports it, upon which the panel raises the button
// that closes all tooltips.
void UIAdvanceQualitySkillNode::OnTooltipButtonClicked() {
    ShowTooltip();
    EventTooltipButtonClicked();
}

REGISTER_COMPONENT(UIAdvanceQualitySkillNode);

UIAdvanceQualityInfoPanel::UIAdvanceQualityInfoPanel() = default;
UIAdvanceQualityInfoPanel::~UIAdvanceQualityInfoPanel() = default;

void UIAdvanceQualityInfoPanel::Describe(Fields& fields) {
    fields("characterInfo", characterInfo);
    fields("currentQualityStars", currentQualityStars);
    fields("nextQualityStars", nextQualityStars);
    fields("toNextQualityImage", toNextQualityImage);
    fields("statUpTooltip", statUpTooltip);
    fields("statUpTooltipButton", statUpTooltipButton);
    fields("advanceItem", advanceItem);
    fields.Optional("advancePriceGroup", advancePriceGroup);
    fields.Optional("advancePriceText", advancePriceText);
    fields("shardIcon", shardIcon);
    fields("shardText", shardText);
    fields("maxQualityObject", maxQualityObject);
    fields("upgradeObject", upgradeObject);
    fields("statRowTemplate", statRowTemplate);
    fields("statContainer", statContainer);
    fields("confirmButton", confirmButton);
    fields("cancelButton", cancelButton);
    fields("exSkillNodes", exSkillNodes);
    fields("closeAllTooltipButton", closeAllTooltipButton);
    fields.Optional("defaultTextColor", defaultTextColor);
    fields.Optional("inSufficientCurrencyTextColor", inSufficientCurrencyTextColor);
}

// Prepares the header, both star groups, the rows and the skill nodes. Tooltips and their closing
// button start hidden.
void UIAdvanceQualityInfoPanel::Init() {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    characterInfo->Init();
    currentQualityStars->Init();
    nextQualityStars->Init();
    stats.Bind(statRowTemplate, statContainer);
    // Nothing can be confirmed before a model has been checked; PopulateAdvanceQualityPanel
    // enables the button when the requirements are met.
    confirmButton->SetInteractable(false);
    confirmButton->EventButtonClicked.Relay(this, EventConfirmAdvanceButtonClicked);
    cancelButton->ButtonClicked.Relay(this, EventCancelButtonClicked);
    statUpTooltipButton->ButtonClicked.Add(this, &UIAdvanceQualityInfoPanel::OnStatUpTooltipButtonClicked);
    closeAllTooltipButton->ButtonClicked.Add(this, &UIAdvanceQualityInfoPanel::OnCloseAllTooltipButtonClicked);
    closeAllTooltipButton->SetActive(false);
    statUpTooltip->SetActive(false);
    for (const Ref<UIAdvanceQualitySkillNode>& node : exSkillNodes) {
        node->Init();
        node->EventTooltipButtonClicked.Add(this, &UIAdvanceQualityInfoPanel::OnSkillTooltipButtonClicked);
    }
}

void UIAdvanceQualityInfoPanel::Dispose() {
    if (characterInfo)
        characterInfo->Dispose();
    if (confirmButton)
        confirmButton->EventButtonClicked.Remove(this);
    if (cancelButton)
        cancelButton->ButtonClicked.Remove(this);
    if (closeAllTooltipButton)
        closeAllTooltipButton->ButtonClicked.Remove(this);
    if (statUpTooltipButton)
        statUpTooltipButton->ButtonClicked.Remove(this);
    // The nodes hold subscriptions of their own on their tooltip buttons, so each is disposed
    // after this panel has stopped listening to it.
    for (const Ref<UIAdvanceQualitySkillNode>& node : exSkillNodes)
        if (node) {
            node->EventTooltipButtonClicked.Remove(this);
            node->Dispose();
        }
    for (const Ref<UIRarityStarGroup>& stars : {currentQualityStars, nextQualityStars})
        if (stars)
            stars->Dispose();
    if (spriteLoader)
        spriteLoader->Dispose();
}

void UIAdvanceQualityInfoPanel::SetSkillDetailNodes(
    const std::vector<std::optional<UIAdvanceQualitySkillNodeModel>>& models) {
    // The nodes are fixed places in the layout and an empty entry keeps its place. With three
    // nodes and the models A, none, the first node shows A and the other two are hidden. Models
    // beyond the number of nodes are not shown.
    for (size_t i = 0; i < exSkillNodes.size(); i++) {
        if (i < models.size() && models[i]) {
            exSkillNodes[i]->Populate(*models[i]);
            exSkillNodes[i]->Show();
        } else {
            exSkillNodes[i]->Hide();
        }
    }
}

void UIAdvanceQualityInfoPanel::SetAdvanceRequirementText(int ownedShardAmount, int requireShardAmount) {
    // Owning exactly the required amount counts as enough, in line with the test that enables the
    // confirm button.
    const Color& colour = ownedShardAmount < requireShardAmount ? inSufficientCurrencyTextColor : defaultTextColor;
    // Only the owned amount is coloured, through a tag inside the text. With 12 owned of 30 the 12
    // takes the insufficient colour and "/30" keeps the label's own.
    shardText->SetText(fmt::format("<color={}>{}</color>/{}", colour.ToHtml(), ownedShardAmount, requireShardAmount));
}

// The node has already opened its tooltip; the panel only adds the button with which the player
// can close it.
void UIAdvanceQualityInfoPanel::OnSkillTooltipButtonClicked() {
    closeAllTooltipButton->SetActive(true);
}

// The closing button has to appear with the tooltip, as it is what hides the tooltip again.
void UIAdvanceQualityInfoPanel::OnStatUpTooltipButtonClicked() {
    statUpTooltip->SetActive(true);
    closeAllTooltipButton->SetActive(true);
}

bool UIAdvanceQualityInfoPanel::IsStatUpTooltipShown() const {
    return statUpTooltip->IsActiveSelf();
}

void UIAdvanceQualityInfoPanel::SetQuality(int quality, int nextQuality, bool isMaxQuality,
                                           CharacterRarityEnum characterRarity) {
    if (!currentQualityStars || !nextQualityStars || !characterRarity)
        return;
    // Both star groups go through the same steps, each with its own quality, since the number and
    // colour of the star effects depend on the quality shown.
    for (const auto& [stars, shown] :
         {std::pair(currentQualityStars, quality), std::pair(nextQualityStars, nextQuality)}) {
        const auto [vfxAmount, vfxColor] = CharacterHelper::GetDisplayQualityVFXInfo(characterRarity, shown);
        stars->SetRarity(shown, std::string(characterRarity->StarIconName), true, vfxAmount, vfxColor);
    }
    if (toNextQualityImage)
        toNextQualityImage->SetActive(!isMaxQuality);
    // At the maximum there is no step ahead, so the second group disappears along with the arrow
    // and the current stars stand alone.
    nextQualityStars->SetActive(!isMaxQuality);
}

// Closes whatever is open without tracking which tooltip it was; hiding the rest has no visible
// effect. The button hides itself, so it does not linger over the panel.
void UIAdvanceQualityInfoPanel::OnCloseAllTooltipButtonClicked() {
    statUpTooltip->SetActive(false);
    closeAllTooltipButton->SetActive(false);
    for (const Ref<UIAdvanceQualitySkillNode>& node : exSkillNodes)
        node->HideTooltip();
}

// Compares the character with itself one quality higher and checks whether the player can pay. At
// the maximum quality the comparison and the confirm button drop out.
void UIAdvanceQualityInfoPanel::PopulateAdvanceQualityPanel(const UIAdvanceQualityInfoModel& model) {
    SetHeader(*characterInfo, model, model.CharacterNameLocalizedKey, model.CharacterStat);
    const bool atMax = model.CharacterStat.IsReachMaxQuality;
    // At the maximum a next quality in the model is ignored. The conditional yields a temporary,
    // which the reference keeps alive to the end of the function.
    const std::optional<CharacterStatInfo>& nextCharacter =
        atMax ? std::optional<CharacterStatInfo>() : model.NextQualityCharacterStat;
    const int quality = model.CharacterStat.Quality;
    // Without a next quality both star groups get the current one. Without base data there is no
    // rarity, and SetQuality then leaves the stars as they are.
    SetQuality(quality, nextCharacter ? nextCharacter->Quality : quality, model.IsMaxQuality,
               model.CharacterStat.BaseCharacterData ? model.CharacterStat.BaseCharacterData->CharacterRarity
                                                     : CharacterRarityEnum{});
    maxQualityObject->SetActive(model.IsMaxQuality);
    upgradeObject->SetActive(true);
    advanceItem->SetActive(!model.IsMaxQuality);
    // Without an atlas name the shard icon keeps its sprite.
    if (!model.ShardAtlasName.empty())
        spriteLoader->LoadSprite(shardIcon.Get(), model.ShardAtlasName, model.ShardSpriteName, 1, 1, {}, true);
    const bool isEnough = model.OwnedCharacterShardAmount >= model.RequiredCharacterShardAmount;
    SetAdvanceRequirementText(model.OwnedCharacterShardAmount, model.RequiredCharacterShardAmount);
    SetSkillDetailNodes(model.EXSkillNodeModels);
    const Map<CharacterStatTypeEnum, float> current = model.CharacterStat.GetMainStats();
    // Only with a next quality do the rows get values to compare; otherwise they show the current
    // ones alone.
    if (nextCharacter) {
        const Map<CharacterStatTypeEnum, float> next = nextCharacter->GetMainStats();
        stats.Populate(current, &next, model.StatIconAtlas);
    } else {
        stats.Populate(current, nullptr, model.StatIconAtlas);
    }
    // A price of zero hides the whole price group, so a free advance shows no "0".
    if (advancePriceGroup)
        advancePriceGroup->SetActive(!atMax && model.RequiredSoftCurrencyAmount > 0);
    if (advancePriceText) {
        advancePriceText->SetText(
            LocalizationHelper::GetStringWithCommaFromIntNumber(model.RequiredSoftCurrencyAmount));
        advancePriceText->SetColor(model.IsEnoughSoftCurrency ? defaultTextColor : inSufficientCurrencyTextColor);
    }
    confirmButton->SetActive(!atMax);
    // All conditions have to hold: not at the maximum, a known next quality, enough shards and
    // enough currency. With 30 of 30 shards but too little currency the button is visible and
    // disabled.
    confirmButton->SetInteractable(!atMax && nextCharacter.has_value() && isEnough && model.IsEnoughSoftCurrency);
}

bool UIAdvanceQualityInfoPanel::IsConfirmable() const {
    return confirmButton->IsInteractable();
}

REGISTER_COMPONENT(UIAdvanceQualityInfoPanel);

// ---- limit break

LimitBreakStatsModel LimitBreakStatsModel::From(int maxLevelBefore, int maxLevelAfter, const CharacterStatInfo& before,
                                                const std::optional<CharacterStatInfo>& after) {
    // Without a state after the limit break the current one stands in, so both columns show the
    // same statistics.
    const CharacterStatInfo& next = after ? *after : before;
    // Whole numbers toward zero, as the statistic rows show them.
    auto whole = [](float value) { return int(std::trunc(value)); };
    // The values are matched to the model by position: the two level caps, then health, attack,
    // defence and restoration, each before and after. A value of 1234.9 becomes 1234.
    return {maxLevelBefore,         maxLevelAfter,        whole(before.Health),
            whole(next.Health),     whole(before.Attack), whole(next.Attack),
            whole(before.Defense),  whole(next.Defense),  whole(before.Restoration),
            whole(next.Restoration)};
}

void UILimitBreakGroup::Describe(Fields& fields) {
    fields("textLevelBefore", textLevelBefore);
    fields("textHPBefore", textHPBefore);
    fields("textATKBefore", textATKBefore);
    fields("textDEFBefore", textDEFBefore);
    fields("textRSTBefore", textRSTBefore);
    fields("textLevelAfter", textLevelAfter);
    fields("textHPAfter", textHPAfter);
    fields("textATKAfter", textATKAfter);
    fields("textDEFAfter", textDEFAfter);
    fields("textRSTAfter", textRSTAfter);
}

// Fills both columns in the same order, the left in the default colour and the right in the
// preview colour.
void UILimitBreakGroup::Populate(std::string_view defaultHexColor, std::string_view previewHexColor,
                                 const LimitBreakStatsModel& infoModel) {
    // Before the limit break the level stands at its cap, so the cap is passed both as the level
    // and as the maximum.
    SetLevelText(textLevelBefore, defaultHexColor, infoModel.MaxLevelBefore, infoModel.MaxLevelBefore);
    SetStatsText(textHPBefore, defaultHexColor, infoModel.HpBefore);
    SetStatsText(textATKBefore, defaultHexColor, infoModel.AtkBefore);
    SetStatsText(textDEFBefore, defaultHexColor, infoModel.DefBefore);
    SetStatsText(textRSTBefore, defaultHexColor, infoModel.RstBefore);
    // A limit break raises the cap and not the level. Going from a cap of 40 to 50, the left
    // column gets 40 and 40 and this one gets 40 and 50.
    SetLevelText(textLevelAfter, previewHexColor, infoModel.MaxLevelBefore, infoModel.MaxLevelAfter);
    SetStatsText(textHPAfter, previewHexColor, infoModel.HpAfter);
    SetStatsText(textATKAfter, previewHexColor, infoModel.AtkAfter);
    SetStatsText(textDEFAfter, previewHexColor, infoModel.DefAfter);
    SetStatsText(textRSTAfter, previewHexColor, infoModel.RstAfter);
}

// The layout of the text comes from the translation, which receives level, colour and maximum in
// this order. As the format is known only at run time, a malformed one is not caught when
// compiling but throws here.
void UILimitBreakGroup::SetLevelText(const Ref<Text>& text, std::string_view hexColor, int level, int maxLevel) {
    text->SetText(
        fmt::format(fmt::runtime(L(LocalizationKeys::Cadet::Stat::ADVANCE_LEVEL_DISPLAY)), level, hexColor, maxLevel));
}

// Takes its format from the translation as well, with the colour before the value; the order has
// to match the placeholders there.
void UILimitBreakGroup::SetStatsText(const Ref<Text>& text, std::string_view hexColor, int value) {
    text->SetText(fmt::format(fmt::runtime(L(LocalizationKeys::Cadet::Stat::ADVANCE_UPDATE_STATS)), hexColor, value));
}

REGISTER_COMPONENT(UILimitBreakGroup);

// ---- limit break

UILimitBreakInfo::UILimitBreakInfo() = default;
UILimitBreakInfo::~UILimitBreakInfo() = default;

void UILimitBreakInfo::Describe(Fields& fields) {
    fields("characterInfo", characterInfo);
    fields("limitBreakGroup", limitBreakGroup);
    fields.Optional("defaultTextColor", defaultTextColor);
    fields.Optional("levelPreviewColor", levelPreviewColor);
    fields.Optional("sufficientResourceColor", sufficientResourceColor);
    fields.Optional("insufficientResourceColor", insufficientResourceColor);
    fields("hintText", hintText);
    fields("upgradeItemGroup", upgradeItemGroup);
    fields("materialFinderGroup", materialFinderGroup);
    fields("priceText", priceText);
    fields("confirmButton", confirmButton);
    fields("cancelButton", cancelButton);
}

// May run again without a Dispose in between: the loader and the item group are set up anew, while
// the events are subscribed only once.
void UILimitBreakInfo::Init() {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    characterInfo->Init();
    // The group receives a plain pointer to the loader. This panel owns the loader and has to keep
    // it for as long as the group uses it.
    upgradeItemGroup->Init(spriteLoader.Get(), materialFinderGroup.Get());
    // Subscribing a second time would pass each press on twice.
    if (hasSubscribed)
        return;
    hasSubscribed = true;
    characterInfo->EventRoleInfoButtonClicked.Relay(this, EventRoleInfoButtonClicked);
    confirmButton->EventButtonClicked.Relay(this, EventConfirmButtonClicked);
    cancelButton->ButtonClicked.Relay(this, EventCancelButtonClicked);
    upgradeItemGroup->EventInfoClicked.Add(this, &UILimitBreakInfo::OnMaterialInfoClicked);
    upgradeItemGroup->EventMaterialFinderDropAreaClicked.Add(this, &UILimitBreakInfo::OnMaterialFinderDropAreaClicked);
    upgradeItemGroup->EventMaterialFinderBgClicked.Add(this, &UILimitBreakInfo::OnMaterialFinderBgClicked);
}

void UILimitBreakInfo::Dispose() {
    if (characterInfo)
        characterInfo->EventRoleInfoButtonClicked.Remove(this);
    if (confirmButton)
        confirmButton->EventButtonClicked.Remove(this);
    if (cancelButton)
        cancelButton->ButtonClicked.Remove(this);
    if (upgradeItemGroup) {
        upgradeItemGroup->EventInfoClicked.Remove(this);
        upgradeItemGroup->EventMaterialFinderDropAreaClicked.Remove(this);
        upgradeItemGroup->EventMaterialFinderBgClicked.Remove(this);
    }
    // Lets a later Init subscribe again after the handlers above were removed.
    hasSubscribed = false;
    if (characterInfo)
        characterInfo->Dispose();
    // The group goes before the loader, because it works with the loader it was given in Init.
    if (upgradeItemGroup)
        upgradeItemGroup->Dispose();
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
    // Points to a tile of the group disposed above, so it is not kept.
    selectedUpgradeMaterialButton = nullptr;
}

// The limit break is viable when every material is in stock in the required number and the
// currency suffices. Owning 4 of 5 of one material is enough to fail. Without any materials the
// currency alone decides.
bool UILimitBreakInfo::CheckViableLimitBreak(const std::vector<UIUpgradeItemGroupModel>& upgradeItemModels,
                                             bool isEnoughCurrency) {
    for (const UIUpgradeItemGroupModel& material : upgradeItemModels)
        if (material.InventoryCount < material.RequiredCount)
            return false;
    return isEnoughCurrency;
}

// Fills the limit break view. The level it previews is the new cap, and it is shown only while the
// player can pay for it; the comparison of the statistics is shown either way.
void UILimitBreakInfo::PopulateLimitBreakPanel(const UILimitBreakInfoModel& model) {
    characterInfo->SetLimitBreakCharacterInfo(
        model.CharacterNameLocalizedKey, model.CharacterStat, model.MaxLevelAfter, model.RoleIconAtlas,
        model.ElementIconAtlas, CheckViableLimitBreak(model.UpgradeItemGroupModels, model.IsEnoughCurrency));
    if (model.CharacterStat.BaseCharacterData)
        characterInfo->SetRarityIcon(model.RarityIconAtlas, model.CharacterStat.BaseCharacterData->CharacterRarity);
    // The colours are handed on as text, because the group places them inside formatted strings
    // and does not colour whole labels.
    limitBreakGroup->Populate(defaultTextColor.ToHtmlRGB(), levelPreviewColor.ToHtmlRGB(),
                              LimitBreakStatsModel::From(model.MaxLevelBefore, model.MaxLevelAfter, model.CharacterStat,
                                                         model.NextLimitBreakStat));
    // A limit break requires the current cap to be reached, so the hint tells the player either
    // that it is ready or that the level has to rise first.
    hintText->SetText(
        L(model.CharacterStat.IsReachMaxLevel ? "cadet/limit-break/ready" : "cadet/limit-break/reach-max-level"));
    upgradeItemGroup->Populate(model.UpgradeItemGroupModels);
    priceText->SetText(ToText(model.Price, "N0"));
    priceText->SetColor(model.IsEnoughCurrency ? sufficientResourceColor : insufficientResourceColor);
    // The button follows the model's own verdict, not CheckViableLimitBreak, which only steers the
    // preview in the header.
    confirmButton->SetInteractable(model.IsUpgradeValid);
}

// Remembers the tile whose finder opens, since the later press on the background does not say
// which finder to close.
void UILimitBreakInfo::OnMaterialInfoClicked(UIUpgradeMaterialButton* button) {
    selectedUpgradeMaterialButton = button;
    UICharacterUpgradeItemGroup::ShowMaterialFinderForButton(button);
}

void UILimitBreakInfo::OnMaterialFinderBgClicked() {
    UICharacterUpgradeItemGroup::HideMaterialFinderForButton(selectedUpgradeMaterialButton);
}

bool UILimitBreakInfo::IsConfirmable() const {
    return confirmButton->IsInteractable();
}

REGISTER_COMPONENT(UILimitBreakInfo);

// ---- pages

void UIPlayerCharacterStatInfoPanel::Describe(Fields& fields) {
    fields("uiDefaultStatInfoPanel", uiDefaultStatInfoPanel);
    fields("uiUpgradeStatInfoPanel", uiUpgradeStatInfoPanel);
    fields("uiAdvanceQualityInfoPanel", uiAdvanceQualityInfoPanel);
    fields("uiLimitBreakInfoPanel", uiLimitBreakInfoPanel);
    fields("roleDescriptionTooltip", roleDescriptionTooltip);
}

// Prepares all four views at once, whichever is opened later, and then leaves the default one on
// screen.
void UIPlayerCharacterStatInfoPanel::Init() {
    uiDefaultStatInfoPanel->Init();
    uiUpgradeStatInfoPanel->Init();
    uiAdvanceQualityInfoPanel->Init();
    uiLimitBreakInfoPanel->Init();
    roleDescriptionTooltip->Init();
    ShowUIDefaultStatInfoPanel();
}

void UIPlayerCharacterStatInfoPanel::Dispose() {
    if (uiDefaultStatInfoPanel)
        uiDefaultStatInfoPanel->Dispose();
    if (uiUpgradeStatInfoPanel)
        uiUpgradeStatInfoPanel->Dispose();
    if (uiAdvanceQualityInfoPanel)
        uiAdvanceQualityInfoPanel->Dispose();
    if (uiLimitBreakInfoPanel)
        uiLimitBreakInfoPanel->Dispose();
    if (roleDescriptionTooltip)
        roleDescriptionTooltip->Dispose();
}

// Does not switch the view, unlike the three below. The default statistics can therefore be
// refreshed while another view is open.
void UIPlayerCharacterStatInfoPanel::PopulateDefaultStatPanel(const UIPlayerCharacterDefaultStatInfoModel& model) {
    uiDefaultStatInfoPanel->PopulateDefaultStatPanel(model);
}

// The view is filled before it is shown, so its former content does not appear for a moment. The
// other two upgrade views do the same.
void UIPlayerCharacterStatInfoPanel::PopulateUpgradeStatPanel(const UIUpgradeStatInfoModel& model) {
    uiUpgradeStatInfoPanel->PopulateUpgradeStatPanel(model);
    ShowUIUpgradeStatInfoPanel();
}

void UIPlayerCharacterStatInfoPanel::PopulateAdvanceQualityPanel(const UIAdvanceQualityInfoModel& model) {
    uiAdvanceQualityInfoPanel->PopulateAdvanceQualityPanel(model);
    ShowUIAdvanceQualityInfoPanel();
}

void UIPlayerCharacterStatInfoPanel::PopulateLimitBreakPanel(const UILimitBreakInfoModel& model) {
    uiLimitBreakInfoPanel->PopulateLimitBreakPanel(model);
    ShowUILimitBreakInfoPanel();
}

// Passed to the default view, as that is where the entries to the submenus and their events are.
void UIPlayerCharacterStatInfoPanel::SetInitialSubmenu(CadetMenuSubmenuEnum submenu) {
    if (!uiDefaultStatInfoPanel)
        return Logger("{0}| ", "UIPlayerCharacterStatInfoPanel")
            .On(LogChannel::StagingAndDevelopment)
            .Error("SetInitialSubmenu: uiDefaultStatInfoPanel is null");
    uiDefaultStatInfoPanel->SetInitialSubmenu(submenu);
}

// Shows exactly one of the four views. Every value other than the three upgrade views, an unset
// one included, is turned into the default view, so the page is never left empty.
void UIPlayerCharacterStatInfoPanel::ShowSubPanel(CadetMenuSubmenuEnum submenu) {
    if (submenu != CadetMenuSubmenuEnum::StatsLevelUp && submenu != CadetMenuSubmenuEnum::StatsAdvance &&
        submenu != CadetMenuSubmenuEnum::StatsLimitBreak)
        submenu = CadetMenuSubmenuEnum::Stats;
    // Stores the value after that replacement, so it names the view that is really shown.
    shownSubPanel = submenu;
    uiDefaultStatInfoPanel->SetActive(submenu == CadetMenuSubmenuEnum::Stats);
    uiUpgradeStatInfoPanel->SetActive(submenu == CadetMenuSubmenuEnum::StatsLevelUp);
    uiAdvanceQualityInfoPanel->SetActive(submenu == CadetMenuSubmenuEnum::StatsAdvance);
    uiLimitBreakInfoPanel->SetActive(submenu == CadetMenuSubmenuEnum::StatsLimitBreak);
}

// The tooltip is closed with the page; otherwise it would still be open when the page is shown
// again.
void UIPlayerCharacterStatInfoPanel::Hide() {
    BaseUIPage::Hide();
    if (roleDescriptionTooltip)
        roleDescriptionTooltip->Hide();
}

REGISTER_COMPONENT(UIPlayerCharacterStatInfoPanel);

void UIPreviewCharacterStatInfoPanel::Describe(Fields& fields) {
    fields("statPanel", statPanel);
    fields("roleDescriptionTooltip", roleDescriptionTooltip);
    fields("minLevelButton", minLevelButton);
    fields("maxLevelButton", maxLevelButton);
    fields("backButton", backButton);
}

// The preview has one statistic panel and no upgrades; its three buttons are passed on as events
// for the listener to act on.
void UIPreviewCharacterStatInfoPanel::Init() {
    statPanel->Init();
    roleDescriptionTooltip->Init();
    minLevelButton->ButtonClicked.Relay(this, EventMinLevelButtonClicked);
    maxLevelButton->ButtonClicked.Relay(this, EventMaxLevelButtonClicked);
    backButton->ButtonClicked.Relay(this, EventBackButtonClicked);
}

void UIPreviewCharacterStatInfoPanel::Dispose() {
    if (statPanel)
        statPanel->Dispose();
    if (roleDescriptionTooltip)
        roleDescriptionTooltip->Dispose();
    for (const Ref<GameButton>* button : {&minLevelButton, &maxLevelButton, &backButton})
        if (*button)
            (*button)->ButtonClicked.Remove(this);
}

void UIPreviewCharacterStatInfoPanel::Populate(const UICharacterStatInfoModel& model) {
    statPanel->Populate(model);
}

// Exactly one of the three buttons is visible. While the preview is enabled it is the one that
// leads to the other end: the minimum button at maximum level, the maximum button otherwise. While
// it is disabled it is the back button.
void UIPreviewCharacterStatInfoPanel::SetPreviewButton(bool isPreviewButtonEnable, bool isPreviewMaxLevel) {
    backButton->SetActive(!isPreviewButtonEnable);
    minLevelButton->SetActive(isPreviewButtonEnable && isPreviewMaxLevel);
    maxLevelButton->SetActive(isPreviewButtonEnable && !isPreviewMaxLevel);
}

// Closes the role tooltip with the page, so that it does not reappear with it.
void UIPreviewCharacterStatInfoPanel::Hide() {
    BaseUIPage::Hide();
    if (roleDescriptionTooltip)
        roleDescriptionTooltip->Hide();
}

REGISTER_COMPONENT(UIPreviewCharacterStatInfoPanel);

void UICharacterLevelUpPopup::Describe(Fields& fields) {
    fields("animator", animator);
    fields("levelBeforeText", levelBeforeText);
    fields("levelAfterText", levelAfterText);
    fields("levelTextObject", levelTextObject);
    fields("maxLevelTextObject", maxLevelTextObject);
}

// Connects a named event of the animation to the handler. The name has to match the one stored in
// the animation, or the end of the show is not noticed.
void UICharacterLevelUpPopup::OnAnimationEvent(AnimationEventCall& call) {
    call("OnShowAnimationFinished", this, &UICharacterLevelUpPopup::OnShowAnimationFinished);
}

// Only the texts change at once. The choice between the two captions is stored and takes effect in
// Show, so Populate has to come first.
void UICharacterLevelUpPopup::Populate(const UICharacterLevelUpPopupModel& model) {
    levelBeforeText->SetText(model.LevelBeforeText);
    levelAfterText->SetText(model.LevelAfterText);
    cachedIsShowMaxLevelText = model.IsShowMaxLevelText;
}

void UICharacterLevelUpPopup::Depopulate() {
    levelBeforeText->SetText({});
    levelAfterText->SetText({});
    cachedIsShowMaxLevelText = false;
}

void UICharacterLevelUpPopup::Show() {
    BaseUIPage::Show();
    // A limit break announces a new maximum level, the other upgrades a new level.
    levelTextObject->SetActive(!cachedIsShowMaxLevelText);
    maxLevelTextObject->SetActive(cachedIsShowMaxLevelText);
    GetTransform()->SetAsLastSibling();
    // Clears triggers left over from an earlier show. The flag is set before the new trigger, so
    // the transition it starts already sees the right value.
    AnimatorExtension::ResetAllTriggers(animator.Get());
    animator->SetBool(std::string(IS_LEVEL_MAX_PARAMETER), cachedIsShowMaxLevelText);
    animator->SetTrigger(std::string(SHOW_TRIGGER));
}

REGISTER_COMPONENT(UICharacterLevelUpPopup);

void UIAdvanceQualityNotificationPanel::Describe(Fields& fields) {
    fields("titleText", titleText);
    fields("levelContainer", levelContainer);
    fields.Optional("levelLabelText", levelLabelText);
    fields("levelText", levelText);
    fields("rarityStarContainer", rarityStarContainer);
    fields("rarityStarGroup", rarityStarGroup);
    fields("unlockedSkillGroup", unlockedSkillGroup);
    fields("prevSkillNameText", prevSkillNameText);
    fields("unlockedSkillNameText", unlockedSkillNameText);
    fields("unlockedEnhancementGroup", unlockedEnhancementGroup);
    fields("unlockedEnhancementText", unlockedEnhancementText);
    fields("statRowTemplate", statRowTemplate);
    fields("statContainer", statContainer);
    fields("closeButton", closeButton);
}

// The animator is looked up on the same object and may be missing; the card then works without
// animation. The rows have to be bound before any Populate.
void UIAdvanceQualityNotificationPanel::Init() {
    animator = GetComponent<Animator>();
    stats.Bind(statRowTemplate, statContainer);
    rarityStarGroup->Init();
    closeButton->ButtonClicked.Add(this, &UIAdvanceQualityNotificationPanel::OnCloseButtonClicked);
}

// The routines are stopped first, since a pending one would go on to use the card after its parts
// are released.
void UIAdvanceQualityNotificationPanel::Dispose() {
    showRoutine.Stop();
    hideRoutine.Stop();
    if (closeButton)
        closeButton->ButtonClicked.Remove(this);
    // Gives the rented rows back before the template they came from is forgotten.
    Clear();
    uiStatInfoNodeTemplate = nullptr;
    if (rarityStarGroup)
        rarityStarGroup->Dispose();
    upgradedCharacterQualityAfter = 0;
    upgradedCharacterRarity = {};
}

// Shows or hides the stars, and draws them only when they are visible and the rarity is known. An
// inactive call thus needs no valid quality, and callers pass 0.
void UIAdvanceQualityNotificationPanel::SetQuality(bool isActive, int quality, CharacterRarityEnum characterRarity) {
    if (rarityStarContainer)
        rarityStarContainer->SetActive(isActive);
    rarityStarGroup->SetActive(isActive);
    if (!isActive || !characterRarity)
        return;
    const auto [vfxAmount, vfxColor] = CharacterHelper::GetDisplayQualityVFXInfo(characterRarity, quality);
    rarityStarGroup->SetRarity(quality, std::string(characterRarity->StarIconName), true, vfxAmount, vfxColor);
}

// An empty text hides the block; the label then keeps its old text, which is not visible.
void UIAdvanceQualityNotificationPanel::SetUnlockedEnhancementDetail(const std::string& unlockedEnhancementString) {
    unlockedEnhancementGroup->SetActive(!unlockedEnhancementString.empty());
    if (!unlockedEnhancementString.empty())
        unlockedEnhancementText->SetText(unlockedEnhancementString);
}

void UIAdvanceQualityNotificationPanel::SetUnlockedSkillDetail(const std::string& prevSkillName,
                                                               const std::string& unlockedSkillName) {
    // The block compares two names, so with either one missing it is hidden as a whole.
    const bool isShown = !prevSkillName.empty() && !unlockedSkillName.empty();
    unlockedSkillGroup->SetActive(isShown);
    if (!isShown)
        return;
    prevSkillNameText->SetText(prevSkillName);
    unlockedSkillNameText->SetText(unlockedSkillName);
}

void UIAdvanceQualityNotificationPanel::DisableUnlockedDetail() {
    SetUnlockedEnhancementDetail({});
    SetUnlockedSkillDetail({}, {});
}

// The card for a quality advance. It first shows the stars of the present quality and stores the
// quality after, which ShowRoutine lights once the card has appeared.
void UIAdvanceQualityNotificationPanel::Populate(const UIAdvanceQualityInfoModel& uiAdvanceQualityPanelModel) {
    const UIAdvanceQualityInfoModel& model = uiAdvanceQualityPanelModel;
    const CharacterStatInfo& stat = model.CharacterStat;
    Clear();
    SetTitle(model.TitleKey);
    // An advance does not change the level, so the level row is hidden and its two numbers are the
    // same.
    SetLevel(false, stat.Level, stat.Level);
    if (model.NextQualityCharacterStat) {
        const Map<CharacterStatTypeEnum, float> next = model.NextQualityCharacterStat->GetMainStats();
        stats.Populate(stat.GetMainStats(), &next, model.StatIconAtlas);
    } else {
        stats.Populate(stat.GetMainStats(), nullptr, model.StatIconAtlas);
    }
    const CharacterRarityEnum rarity =
        stat.BaseCharacterData ? stat.BaseCharacterData->CharacterRarity : CharacterRarityEnum{};
    // Has to be the quality before the advance: drawing the new one here would leave nothing for
    // the show to light.
    SetQuality(true, stat.Quality, rarity);
    // Zero means that no star waits to be lit. It stays zero without a next quality or without a
    // rarity, as the star effect needs both.
    upgradedCharacterQualityAfter =
        model.NextQualityCharacterStat && rarity ? model.NextQualityCharacterStat->Quality : 0;
    // The rarity is kept only along with a waiting star. ShowRoutine picks the legend version by
    // it, so a card without an advance must not carry one.
    upgradedCharacterRarity = upgradedCharacterQualityAfter ? rarity : CharacterRarityEnum{};
    SetUnlockedEnhancementDetail(model.LocalizedUnlockedEnhanceSlotString);
    SetUnlockedSkillDetail(model.LocalizedPrevSkillName, model.LocalizedUnlockedSkillName);
}

// The card for a limit break. No star waits, the level row carries the label for the cap, and the
// blocks for new skills and enhancements are hidden.
void UIAdvanceQualityNotificationPanel::Populate(const UILimitBreakInfoModel& uiLimitBreakInfoModel) {
    const UILimitBreakInfoModel& model = uiLimitBreakInfoModel;
    Clear();
    // Drops a star left waiting by an earlier advance whose card was never fully shown; it would
    // otherwise light up on this card.
    upgradedCharacterQualityAfter = 0;
    upgradedCharacterRarity = {};
    SetTitle(model.TitleKey);
    // A limit break raises the level cap: the row shows the cap before and after.
    SetLevel(true, model.MaxLevelBefore, model.MaxLevelAfter, LEVEL_CAP_ROW_LABEL_KEY);
    if (model.NextLimitBreakStat) {
        const Map<CharacterStatTypeEnum, float> next = model.NextLimitBreakStat->GetMainStats();
        stats.Populate(model.CharacterStat.GetMainStats(), &next, model.StatIconAtlas);
    } else {
        stats.Populate(model.CharacterStat.GetMainStats(), nullptr, model.StatIconAtlas);
    }
    SetQuality(false, 0, {});
    DisableUnlockedDetail();
}

// The card for a level-up. It shows the level before and after together with the main statistics,
// without stars or unlocked blocks.
void UIAdvanceQualityNotificationPanel::Populate(const UILevelUpInfoModel& uiLevelUpInfoModel) {
    uiStatInfoNodeTemplate = uiLevelUpInfoModel.UIStatInfoNodeTemplate;
    Clear();
    upgradedCharacterQualityAfter = 0;
    upgradedCharacterRarity = {};
    SetTitle(uiLevelUpInfoModel.TitleLocalizedKey);
    const CharacterStatInfo& before = uiLevelUpInfoModel.CharacterStat;
    const std::optional<CharacterStatInfo>& after = uiLevelUpInfoModel.NextLevelCharacterStat;
    // Without a state after the upgrade the level is repeated, so the row is still complete.
    SetLevel(true, before.Level, after ? after->Level : before.Level);
    if (after) {
        const Map<CharacterStatTypeEnum, float> next = after->GetMainStats();
        stats.Populate(before.GetMainStats(), &next, uiLevelUpInfoModel.StatIconAtlas);
    } else {
        stats.Populate(before.GetMainStats(), nullptr, uiLevelUpInfoModel.StatIconAtlas);
    }
    SetQuality(false, 0, {});
    DisableUnlockedDetail();
}

// Returns the rented rows of a skill's statistics. The list is emptied in the same step, so a
// second call does not return a row twice. The character's own rows belong to `stats` and are not
// touched.
void UIAdvanceQualityNotificationPanel::Clear() {
    for (const Ref<UIStatInfoNode>& row : std::exchange(uiMainStatInfoList, {}))
        if (row)
            row->Return();
}

// The title keeps its key, so a card on screen follows a change of language.
void UIAdvanceQualityNotificationPanel::SetTitle(const std::string& key) {
    LocalizationHelper::SetLocalizedText(titleText.Get(), key);
}

// Hiding the container does not skip the texts; they are written in any case. Levels 12 and 13 are
// written as "12  ›  13".
void UIAdvanceQualityNotificationPanel::SetLevel(bool isActive, int currentLevel, int nextLevel,
                                                 std::string_view labelKey) {
    if (levelContainer)
        levelContainer->SetActive(isActive);
    if (levelLabelText)
        LocalizationHelper::SetLocalizedText(levelLabelText.Get(), std::string(labelKey));
    levelText->SetText(fmt::format("{}  ›  {}", currentLevel, nextLevel));
}

void UIAdvanceQualityNotificationPanel::SetStatInfo(const std::vector<UICharacterSkillStatInfoModel>& skillStatInfos) {
    // Without a template there is nothing to rent from, and the card shows no skill statistics.
    if (!uiStatInfoNodeTemplate)
        return;
    for (const UICharacterSkillStatInfoModel& stat : skillStatInfos) {
        // Rented from a shared supply and not created, so each row has to go back through Clear.
        const Ref<UIStatInfoNode> row = uiStatInfoNodeTemplate->Rent(statContainer.Get());
        row->Init();
        Transform* transform = row->GetTransform();
        // A rented row may still have the placement of its last use, so position, rotation and
        // scale are set back under the new parent.
        transform->SetLocalPosition(Vector3{});
        transform->SetLocalRotation(Quaternion{1, 0, 0, 0});
        transform->SetLocalScale(Vector3{1, 1, 1});
        row->SetStatInfo(stat.StatName, stat.StatIcon, stat.CurrentStatValue, stat.IsPercent, false, stat.NextStatValue,
                         false, 1);
        row->SetValueUnit(stat.UnitFormatKey);
        row->SetBackgroundAlpha(0);
        // Remembered so that Clear can return it, and so that the effects and the hiding of next
        // values reach it too.
        uiMainStatInfoList.push_back(row);
    }
}

// The card for a skill's level-up. Its rows come from the skill's statistics and are rented,
// unlike those of the other cards.
void UIAdvanceQualityNotificationPanel::Populate(const UISkillLevelUpInfoModel& model) {
    uiStatInfoNodeTemplate = model.UIStatInfoNodeTemplate;
    Clear();
    // The character's own statistics give way to the skill's.
    stats.Populate({});
    SetTitle(model.TitleLocalizedKey);
    SetLevel(true, model.LevelBefore, model.LevelAfter);
    SetQuality(false, 0, {});
    DisableUnlockedDetail();
    upgradedCharacterQualityAfter = 0;
    upgradedCharacterRarity = {};
    // Comes after the template was taken from the model and Clear has returned the rows of the
    // former card; the new rows are added to an empty list.
    SetStatInfo(model.StatsInfoModels);
}

// The card for an upgrade described by a state before and one after. A higher quality makes it an
// advance with stars; anything else is treated as a change of level.
void UIAdvanceQualityNotificationPanel::Populate(const UIUpgradeNotificationModel& model) {
    Clear();
    SetTitle(model.TitleKey);
    const Shared<BaseCharacterData>& data = model.Before.BaseCharacterData;
    // From quality 3 to 4 the card shows 3 stars with the fourth waiting and no level row. At an
    // equal quality, say from level 20 to 21, it shows the level row and no stars.
    const bool isAdvance = model.After.Quality > model.Before.Quality;
    // An advance shows its stars at the quality before; the show lights the new one.
    SetLevel(!isAdvance, model.Before.Level, model.After.Level);
    SetQuality(isAdvance, model.Before.Quality, data ? data->CharacterRarity : CharacterRarityEnum{});
    upgradedCharacterQualityAfter = isAdvance && data ? model.After.Quality : 0;
    upgradedCharacterRarity = isAdvance && data ? data->CharacterRarity : CharacterRarityEnum{};
    const Map<CharacterStatTypeEnum, float> after = model.After.GetMainStats();
    stats.Populate(model.Before.GetMainStats(), &after, model.StatIconAtlas);
    DisableUnlockedDetail();
}

// The card may hold character rows or rented skill rows, so both lists are covered, here and in
// HideNextStats.
void UIAdvanceQualityNotificationPanel::PlayStatsEffect() {
    stats.PlayUpgradeEffects();
    for (const Ref<UIStatInfoNode>& row : uiMainStatInfoList)
        if (row)
            row->PlayUpgradeEffect();
}

void UIAdvanceQualityNotificationPanel::HideNextStats() {
    stats.HideNextValues();
    for (const Ref<UIStatInfoNode>& row : uiMainStatInfoList)
        if (row)
            row->HideNextStat();
}

// The triggers are cleared first, so that an earlier one still waiting, such as a hide during a
// show, cannot fire after the new one.
void UIAdvanceQualityNotificationPanel::TriggerAnimatorHash(std::string_view trigger) {
    if (!animator)
        return;
    animator->ResetAllTriggers();
    animator->SetTrigger(trigger);
}

bool UIAdvanceQualityNotificationPanel::IsAnimatorInState(std::string_view state) const {
    // Without an animator the card shows and hides at once.
    return !animator || animator->IsInState(state);
}

// Stops a hide in progress, which would otherwise take the card away at its end. Restarting also
// ends an earlier show.
void UIAdvanceQualityNotificationPanel::Show() {
    hideRoutine.Stop();
    showRoutine.Restart(ShowRoutine());
}

// Runs the show over several frames. An ordinary card plays the effect of its rows at once, while
// a legend card waits with it until the animation has reached its final state; a waiting star is
// lit in between.
Routine UIAdvanceQualityNotificationPanel::ShowRoutine() {
    const bool isLegend = upgradedCharacterRarity == CharacterRarityEnum::Legend;
    // The next values are hidden before the card appears; the effect of the rows is started
    // separately, at a moment that depends on the kind of card.
    HideNextStats();
    BaseUIPage::Show();
    GetTransform()->SetAsLastSibling();
    TriggerAnimatorHash(isLegend ? SHOW_LEGEND_TRIGGER : SHOW_TRIGGER);
    if (!isLegend)
        PlayStatsEffect();
    EventRequestLimitBreakSound();
    // Gives the animator a frame to react to the trigger. Checked at once, it could still be in
    // the shown state of an earlier show, and the waits below would end too early.
    co_await NextFrame();
    // A legend card lights its star already during the fade-in. The final state is accepted as
    // well, in case the fade-in is over before a check sees it; without that the wait would never
    // end.
    const std::string_view shownState = isLegend ? LEGEND_FADE_IN_STATE : SHOWN_STATE;
    while (!IsAnimatorInState(shownState) && !IsAnimatorInState(SHOWN_STATE))
        co_await NextFrame();
    if (upgradedCharacterQualityAfter != 0) {
        // Taken and set to zero in one step, so the star is lit once for each Populate even if the
        // card is shown again.
        const int quality = std::exchange(upgradedCharacterQualityAfter, 0);
        SetQuality(true, quality, upgradedCharacterRarity);
        // The last star of the new quality is the one just gained. High qualities use another tier
        // of effect, so the tier and the index are both worked out from the quality.
        const int index = CharacterHelper::GetQualityLastStarIndex(quality);
        const int tier = CharacterHelper::IsHighQuality(quality) ? upgradedCharacterRarity->HighTierValue
                                                                 : upgradedCharacterRarity->TierValue;
        // The effect for that star has to be set before its animation is played on it. SetQuality
        // above has already drawn the stars of the new quality.
        rarityStarGroup->SetRarityEffect(tier, index);
        rarityStarGroup->PlayShowAnimAtIndex(tier, index);
    }
    // The ordinary card played its row effects at the start and is finished here.
    if (!isLegend)
        co_return;
    while (!IsAnimatorInState(SHOWN_STATE))
        co_await NextFrame();
    PlayStatsEffect();
}

// Does nothing on a card that is not active, so repeated closing starts no second routine. The
// show is stopped first, so that it does not light stars or play effects while the card goes away.
void UIAdvanceQualityNotificationPanel::Hide() {
    if (!GetSceneObject()->IsActiveSelf())
        return;
    showRoutine.Stop();
    hideRoutine.Restart(HideRoutine());
}

// Plays the closing animation and deactivates the page only when the hidden state is reached;
// doing it earlier would cut the animation off. Without an animator this takes one frame.
Routine UIAdvanceQualityNotificationPanel::HideRoutine() {
    TriggerAnimatorHash(HIDE_TRIGGER);
    co_await NextFrame();
    while (!IsAnimatorInState(HIDDEN_STATE))
        co_await NextFrame();
    BaseUIPage::Hide();
}

// The event is raised right after the hide has started, so listeners hear of it while the card may
// still be on its way out.
void UIAdvanceQualityNotificationPanel::OnCloseButtonClicked() {
    Hide();
    EventCloseButtonClicked();
}

REGISTER_COMPONENT(UIAdvanceQualityNotificationPanel);

} // namespace pellinor
