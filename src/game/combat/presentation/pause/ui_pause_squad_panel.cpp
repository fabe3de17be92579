/*
 * Turns the squad's state into display models and shows them on the squad tab of the pause popup.
 * GameplayPauseSquadVisualizer builds the models, and the panel deals them out by slot index to
 * toggles, bond icons and effect rows, an empty optional meaning an empty slot. A click goes the
 * other way: the toggle reports its index, the panel relays it, and the visualizer looks up the
 * character id in the mapper that PopulateCharacters filled. Init and SetUIComponent come before
 * populating, with the atlases already loaded, and Depopulate comes before ResetUIComponent
 * because it needs the panel.
 */
#include "game/combat/presentation/pause/ui_pause_squad_panel.h"

#include "game/backend/models/squad_models.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/status/base_status_effect.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/presentation/pause/ui_pause_popup_panel.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/status_effect_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/text/numeric_value_helper.h"
#include "game/services/localization/description_localization.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("{0}| ", "GameplayPauseSquadVisualizer").On(LogChannel::All);

using EffectMap = Map<std::string, std::vector<Shared<BaseStatusEffect>>>;

/// What a description of the effect fills in, from the instance that the character carries.
StatusEffectTextValues TextValuesOf(const std::string& id, const BaseStatusEffect& effect) {
    StatusEffectTextValues values{
        .StatusEffectID = id, .InitialDuration = effect.InitialDuration(), .IsRemovable = effect.IsRemovable()};
    // The first matching type wins, so a type derived from another one in this chain would have to
    // be tested before its base. An effect of no listed type keeps the default Value and
    // BonusStatType, and TriggerDamageInterval is filled for damage over time alone.
    if (const auto* stat = dynamic_cast<const StatEffect*>(&effect)) {
        values.Value = stat->Value();
        values.BonusStatType = stat->BonusStatType();
    } else if (const auto* final = dynamic_cast<const FinalStatEffect*>(&effect)) {
        values.Value = final->Value();
        values.BonusStatType = final->BonusStatType();
    } else if (const auto* dot = dynamic_cast<const DamageOverTimeEffect*>(&effect)) {
        values.Value = dot->Value();
        values.TriggerDamageInterval = dot->TriggerDamageInterval();
    } else if (const auto* hot = dynamic_cast<const HealOverTimeEffect*>(&effect))
        values.Value = hot->Value();
    return values;
}

/// A sort order that is not a whole number goes last.
int SortKeyOf(const StatusEffectData& data) {
    return data.SortOrder();
}

} // namespace

REGISTER_COMPONENT(UIPausePopupSquadCharacterToggle);
REGISTER_COMPONENT(UIPausePopupSquadBondIcon);
REGISTER_COMPONENT(UIPausePopupSquadEffectDescription);
REGISTER_COMPONENT(UIPausePopupSquadEffectPanel);
REGISTER_COMPONENT(UIPausePopupSquadPanel);

void UIPausePopupSquadCharacterToggle::Describe(Fields& fields) {
    fields("toggle", toggle);
    fields("characterSlot", characterSlot);
    fields("levelObject", levelObject);
    fields("levelNumberText", levelNumberText);
    fields("characterBar", characterBar);
}

void UIPausePopupSquadCharacterToggle::Init() {
    characterSlot->Init();
    // Emptying the slot before the handler is attached means that a value change caused by the
    // reset cannot reach OnToggleChanged.
    SetEmpty();
    toggle->EventToggleValueChanged.Add(this, &UIPausePopupSquadCharacterToggle::OnToggleChanged);
}

void UIPausePopupSquadCharacterToggle::Dispose() {
    if (toggle)
        toggle->EventToggleValueChanged.Remove(this);
    if (characterSlot)
        characterSlot->Dispose();
    if (characterBar)
        characterBar->Dispose();
}

// The index of -1 is what silences the slot, since OnToggleChanged reports nothing while it is
// set. The level text keeps its old content, which stays out of sight because levelObject is
// switched off.
void UIPausePopupSquadCharacterToggle::SetEmpty() {
    index = -1;
    toggle->SetInteractable(false);
    characterSlot->SetDefault();
    levelObject->SetActive(false);
    characterBar->HideBar();
}

// An empty model clears the slot but leaves the object visible, so the squad keeps its gaps.
// Hiding surplus slots is the job of PopulateCharacterToggles.
void UIPausePopupSquadCharacterToggle::Populate(const std::optional<UICharacterToggleModel>& model) {
    if (!model)
        return SetEmpty();
    const UISetCharacterToggleModel& set = model->SetModel;
    const UIUpdateCharacterToggleModel& update = model->UpdateModel;
    toggle->SetInteractable(true);
    characterSlot->SetCharacterSlot(set.CharacterSlotModel, set.CharacterSlotRoleTypeModel, std::nullopt);
    levelObject->SetActive(true);
    levelNumberText->SetText(set.LevelText);
    // Init gives the bar its maximum, colours and icon limit, so it has to come before the update
    // calls below, which put the current health, shield and status icons on it.
    characterBar->Init(set.Health, set.MaxHealth, set.BarColorModel, set.MaxStatusEffectOnBarCount, true, nullptr);
    characterBar->ShowBar();
    characterSlot->SetIsDead(update.IsDead);
    characterBar->UpdateCurrentHPInstantly(update.Health);
    characterBar->UpdateCurrentShieldInstantly(update.Shield);
    characterBar->UpdateStatusBar(update.StatusEffectComponents);
}

// A switch to off is dropped. When the choice moves from slot 0 to slot 2, slot 0 turning off says
// nothing and slot 2 turning on reports 2, so listeners get one event for the change.
void UIPausePopupSquadCharacterToggle::OnToggleChanged(bool isOn) {
    if (index != -1 && isOn)
        EventCharacterToggleClicked(index);
}

void UIPausePopupSquadBondIcon::Describe(Fields& fields) {
    fields("levelText", levelText);
    fields("bondImage", bondImage);
    fields("maxLevelAuraObject", maxLevelAuraObject);
}

// Without a model the icon is cleared and then hidden. With one it is not shown from here, so the
// caller has to call Show first, as PopulateBondIcons does.
void UIPausePopupSquadBondIcon::Populate(const std::optional<UIBondIconModel>& model) {
    if (!model) {
        Depopulate();
        return Hide();
    }
    levelText->SetText(std::to_string(model->BondLevel));
    bondImage->SetColor(model->BondColor);
    maxLevelAuraObject->SetActive(model->IsBondLevelMax);
}

// Puts the icon back to a neutral look, with no level, opaque black and no aura. It does not hide
// the object; Populate does that separately.
void UIPausePopupSquadBondIcon::Depopulate() {
    levelText->SetText("");
    bondImage->SetColor(Color(0, 0, 0, 1));
    maxLevelAuraObject->SetActive(false);
}

void UIPausePopupSquadEffectDescription::Describe(Fields& fields) {
    fields("effectIcon", effectIcon);
    fields("stackText", stackText);
    fields("nameText", nameText);
    fields("descriptionText", descriptionText);
}

void UIPausePopupSquadEffectDescription::Populate(const UIStatusEffectDescriptionModel* model) {
    if (!model) {
        Depopulate();
        return Hide();
    }
    effectIcon->SetSprite(model->Sprite);
    // The label is switched by the threshold, but its text is written either way. Effects that
    // ignore their stack count arrive here with a Stack of 0.
    stackText->SetActive(model->Stack >= MIN_STACK_TO_SHOW);
    stackText->SetText(std::to_string(model->Stack));
    nameText->SetText(model->LocalizedNameText);
    // The remaining time is added when there is a text for it and the effect is timed. "Attack up"
    // with "3s" reads "Attack up · 3s", while an untimed effect shows "Attack up" alone. The
    // visualizer fills in the duration text for untimed effects too, so IsTimed is what keeps it
    // off their rows.
    descriptionText->SetText(
        model->RemainingDurationText.empty() || !model->IsTimed
            ? model->LocalizedDescriptionText
            : fmt::format("{} · {}", model->LocalizedDescriptionText, model->RemainingDurationText));
}

void UIPausePopupSquadEffectDescription::Depopulate() {
    effectIcon->SetSprite(nullptr);
    stackText->SetActive(false);
    nameText->SetText("");
    descriptionText->SetText("");
}

void UIPausePopupSquadEffectPanel::Describe(Fields& fields) {
    fields("effectDescriptionTemplate", effectDescriptionTemplate);
    fields("emptyBuffObject", emptyBuffObject);
    fields("emptyDebuffObject", emptyDebuffObject);
    fields("buffCountText", buffCountText);
    fields("debuffCountText", debuffCountText);
}

// The two lists share one template but keep separate row vectors, because each list sits under the
// parent of its own empty marker.
void UIPausePopupSquadEffectPanel::Populate(const UIStatusEffectPanelModel& model) {
    Fill(buffDescriptions, *emptyBuffObject, model.BuffEffects);
    Fill(debuffDescriptions, *emptyDebuffObject, model.DebuffEffects);
    buffCountText->SetText(std::to_string(model.BuffEffectCount));
    debuffCountText->SetText(std::to_string(model.DebuffEffectCount));
}

// Rows are rented next to the empty marker as needed and kept, hidden, for the next member chosen.
void UIPausePopupSquadEffectPanel::Fill(std::vector<Ref<UIPausePopupSquadEffectDescription>>& rows,
                                        SceneObject& emptyObject,
                                        const std::vector<UIStatusEffectDescriptionModel>& entries) {
    emptyObject.SetActive(entries.empty());
    Transform* parent = emptyObject.GetTransform()->Parent();
    // Rents just the shortfall: with 2 rows kept from earlier and 5 entries, 3 more are rented. If
    // Rent gives nothing the vector does not grow, so without the break the loop would not end.
    // Entries beyond the last row are then left out of the list.
    while (Count(rows) < Count(entries)) {
        const Ref<UIPausePopupSquadEffectDescription> row = effectDescriptionTemplate->Rent(parent);
        if (!row)
            break;
        // Places rows behind the marker in entry order. With the marker at sibling index 2, the
        // first row goes to 3 and the second to 4. Count(rows) is read before push_back, so it
        // equals the number of rows already placed.
        row->GetTransform()->SetSiblingIndex(emptyObject.GetTransform()->SiblingIndex() + 1 + Count(rows));
        // Sets the whole local transform, so that nothing a row brings along from its template or
        // a former parent shifts or scales it in the list.
        row->GetTransform()->SetLocalScale({1, 1, 1});
        row->GetTransform()->SetLocalPosition({0, 0, 0});
        row->GetTransform()->SetLocalRotation(Quaternion(1, 0, 0, 0));
        rows.push_back(row);
    }
    // Runs over rows, not entries, so that leftovers from a longer list get hidden. With 5 rows
    // and 3 entries, rows 0 to 2 are filled while 3 and 4 are hidden and stay in the vector for
    // later.
    for (int i = 0; i < Count(rows); i++) {
        if (!rows[i])
            continue;
        if (i < Count(entries)) {
            rows[i]->Show();
            rows[i]->Populate(&entries[i]);
        } else {
            rows[i]->Hide();
        }
    }
}

// Gives the rented rows back, unlike Fill, which keeps the spare ones. A row is emptied before
// Return, while it still belongs to this panel, and the vectors are cleared so that the next Fill
// rents afresh instead of writing to returned rows.
void UIPausePopupSquadEffectPanel::Depopulate() {
    for (std::vector<Ref<UIPausePopupSquadEffectDescription>>* rows : {&buffDescriptions, &debuffDescriptions}) {
        for (const Ref<UIPausePopupSquadEffectDescription>& row : *rows) {
            if (!row)
                continue;
            row->Depopulate();
            row->Return();
        }
        rows->clear();
    }
}

void UIPausePopupSquadPanel::Describe(Fields& fields) {
    fields("bondIcons", bondIcons);
    fields("characterToggles", characterToggles);
    fields("effectPanel", effectPanel);
}

void UIPausePopupSquadPanel::Init() {
    // Drops the relays of an earlier Init, so that a click is not passed on twice.
    subscriptions.Clear();
    for (const Ref<UIPausePopupSquadCharacterToggle>& toggle : characterToggles) {
        toggle->Init();
        subscriptions.Relay(toggle->EventCharacterToggleClicked, this, EventCharacterToggleClicked);
    }
}

void UIPausePopupSquadPanel::Dispose() {
    subscriptions.Clear();
    for (const Ref<UIPausePopupSquadCharacterToggle>& toggle : characterToggles)
        if (toggle)
            toggle->Dispose();
}

// Returns the index of the first toggle that received a model, or the lowest int when none did.
// With 4 toggles and the models {empty, A, B}, toggle 0 is emptied, 1 and 2 are filled, 3 is
// hidden and the result is 1. The lowest int is no valid index, so a lookup with it fails in the
// caller.
int UIPausePopupSquadPanel::PopulateCharacterToggles(const std::vector<std::optional<UICharacterToggleModel>>& models) {
    int first = std::numeric_limits<int>::min();
    for (int i = 0; i < Count(characterToggles); i++) {
        const Ref<UIPausePopupSquadCharacterToggle>& toggle = characterToggles[i];
        if (!toggle)
            continue;
        if (i >= Count(models)) {
            toggle->Hide();
            continue;
        }
        toggle->Show();
        // The index has to be set before Populate. For an empty model, Populate ends in SetEmpty,
        // which puts the index back to -1; in the reverse order an empty slot would hold a live
        // index.
        toggle->SetIndex(i);
        toggle->Populate(models[i]);
        if (models[i] && first == std::numeric_limits<int>::min())
            first = i;
    }
    return first;
}

void UIPausePopupSquadPanel::SetDefaultToggleIsOnAtIndex(bool isOn, int index) {
    // Also catches the lowest int that PopulateCharacterToggles returns for a squad with no filled
    // slot.
    if (index < 0 || index >= Count(characterToggles)) {
        LOG.Error("{}: Toggle index {} is invalid.", "UIPausePopupSquadPanel", index);
        return;
    }
    characterToggles[index]->SetDefaultToggleIsOn(isOn);
}

void UIPausePopupSquadPanel::DepopulateCharacterToggles() {
    for (const Ref<UIPausePopupSquadCharacterToggle>& toggle : characterToggles)
        if (toggle)
            toggle->Depopulate();
}

void UIPausePopupSquadPanel::PopulateBondIcons(const std::vector<std::optional<UIBondIconModel>>& models) {
    for (int i = 0; i < Count(bondIcons); i++) {
        if (i >= Count(models)) {
            bondIcons[i]->Hide();
            continue;
        }
        // Show comes first because Populate hides the icon again when the model is empty. The
        // other way round, a pair without a bond would show a blank icon.
        bondIcons[i]->Show();
        bondIcons[i]->Populate(models[i]);
    }
}

void UIPausePopupSquadPanel::DepopulateBondIcons() {
    for (const Ref<UIPausePopupSquadBondIcon>& icon : bondIcons)
        if (icon)
            icon->Depopulate();
}

void GameplayPauseSquadVisualizer::Init() {
    gameDataManager = SharedContext::Get<GameDataManager>();
    uiToggleIndexToCharacterIdMapper.clear();
}

void GameplayPauseSquadVisualizer::Dispose() {
    // Detaches from the panel before the mapper is cleared, so that no click can arrive and find
    // its index missing.
    ResetUIComponent();
    gameDataManager = nullptr;
    uiToggleIndexToCharacterIdMapper.clear();
}

// Attaches the click handler to the panel that is kept here. ResetUIComponent removes it from
// whichever panel is held at that moment, so call that before passing in a different popup.
void GameplayPauseSquadVisualizer::SetUIComponent(UIPausePopupPanel* uiPausePanel) {
    if (!uiPausePanel) {
        LOG.Error("SetUIComponent: uiPausePanel can't be null.");
        return;
    }
    uiPanel = uiPausePanel->UISquadPanel();
    if (uiPanel)
        uiPanel->EventCharacterToggleClicked.Add(this, &GameplayPauseSquadVisualizer::OnCharacterToggleClicked);
}

void GameplayPauseSquadVisualizer::ResetUIComponent() {
    if (uiPanel)
        uiPanel->EventCharacterToggleClicked.Remove(this);
    uiPanel = nullptr;
}

// The mapper has entries just for slots whose character was found in the battle, so an index
// without one is logged and raises nothing.
void GameplayPauseSquadVisualizer::OnCharacterToggleClicked(int index) {
    const std::string* id = uiToggleIndexToCharacterIdMapper.TryGet(index);
    if (!id) {
        LOG.Error("Toggle index {} is invalid.", index);
        return;
    }
    EventCharacterToggleClicked(*id);
}

// Lists the atlases to load before this tab is populated; the status icons are later taken from a
// preloaded atlas and are left out if it is not there. Five names are fixed, and the squad adds
// its icon atlases without repeats: if two members share one atlas and a third has another, the
// result has 7 names. With no battle or squad the five fixed names are returned.
std::vector<std::string> GameplayPauseSquadVisualizer::GetPreloadAtlasNames() const {
    std::vector<std::string> names{std::string(CHARACTER_RARITY_FRAME_ATLAS_NAME),
                                   std::string(CHARACTER_RARITY_FRAME_BG_ATLAS_NAME),
                                   std::string(CHARACTER_ELEMENT_BG_ATLAS_NAME), std::string(CHARACTER_ROLE_ATLAS_NAME),
                                   std::string(STATUS_EFFECT_ATLAS_NAME)};
    const Ref<GameplayController> battle = SharedContext::Get<GameplayController>();
    const Shared<SquadInfo> squad = battle ? battle->PlayerSquad() : nullptr;
    // The conditional yields a copy of the list, or an empty one without a squad, and the
    // range-for keeps that temporary alive until the loop ends.
    for (const std::string& id : squad ? squad->Characters : std::vector<std::string>{}) {
        if (id.empty())
            continue;
        const Shared<BaseCharacterAssetData> asset =
            gameDataManager ? gameDataManager->TryGetCharacterAssetData(id) : nullptr;
        if (!asset) {
            LOG.Error("GetPreloadAtlasNames: Fail to get asset data for character {}.", id);
            continue;
        }
        if (!asset->CharacterIconAtlas.empty() && std::ranges::find(names, asset->CharacterIconAtlas) == names.end())
            names.push_back(asset->CharacterIconAtlas);
    }
    return names;
}

// The colours are copied into the toggle models as they are built, so a call after
// PopulateCharacters has no effect until the squad is populated again.
void GameplayPauseSquadVisualizer::SetCharacterBarColors(const CharacterBarColorModel& colors) {
    barColors = colors;
}

// Takes a snapshot of the character; later changes in battle do not reach the model. Without
// character data or icon data the result is empty and the slot is drawn as an empty one. A missing
// stats controller is tolerated: quality, health and shield become 0 and the level text is empty.
std::optional<UICharacterToggleModel>
GameplayPauseSquadVisualizer::CreateToggleModel(const BaseCharacterController& character) const {
    const std::string id = character.GetGameDataID();
    const Shared<BaseCharacterData> data = gameDataManager ? gameDataManager->TryGetCharacterData(id) : nullptr;
    if (!data) {
        LOG.Error("ConvertToUICharacterSlotModel: Game data doesn't contain character data for id: {}.", id);
        return std::nullopt;
    }
    const std::optional<CharacterIconAssetData> icons = CharacterHelper::TryGetCharacterIconAssetData(id);
    if (!icons) {
        LOG.Error("ConvertToUICharacterSlotModel: Fail to get character icon asset data for character <{}>.", id);
        return std::nullopt;
    }
    const Owned<CharacterStatsController>& stats = character.StatsController();
    const int quality = stats ? stats->Quality() : 0;
    const CharacterRarityEnum rarity = data->CharacterRarity;
    const auto [vfxAmount, vfxColor] = CharacterHelper::GetDisplayQualityVFXInfo(rarity, quality);
    UICharacterToggleModel model;
    // IsDead is false here whatever the character's state. The real value travels in UpdateModel,
    // and the toggle applies it with SetIsDead after it has set the slot, so that later call
    // decides.
    model.SetModel.CharacterSlotModel = UICharacterSlotModel{
        .CharacterName = LocalizationHelper::GetLocalizedString(icons->NameLocalizationKey),
        .CharacterAtlasIconName = icons->IconAtlasName,
        .CharacterIconName = icons->IconSpriteName,
        .IconBgSpriteAtlasName = icons->RarityBackgroundAtlasName,
        .IconBgSpriteName = icons->RarityBackgroundSpriteName,
        .IsShowCharacterName = true,
        .IsDead = false,
        .IsShowQuality = true,
        .Quality = quality,
        .QualityVFXToShowAmount = vfxAmount,
        .QualityVFXColor = vfxColor,
        .RarityIconSpriteName = rarity ? std::string(rarity->StarIconName) : std::string(),
        .RarityFrameAtlasName = icons->RarityFrameAtlasName,
        .RarityFrameIconName = icons->RarityFrameSpriteName,
        .IsShowBGVFX = CharacterHelper::IsHighQuality(quality),
        .BGVFXColor = rarity ? rarity->TryGetHighStarQualityVFXColor().value_or(UIRarityStarNode::DEFAULT_SHOW_COLOR)
                             : UIRarityStarNode::DEFAULT_SHOW_COLOR};
    // A missing role is logged but does not empty the slot: the model is still built, with an
    // empty role sprite name.
    if (!data->Role)
        LOG.Error("ConvertToUICharacterSlotRoleTypeModel: Fail to get character data for character {}.", id);
    // A character may have several elements, but the background follows the first. Without any,
    // the default value tests false below and the sprite name stays empty.
    const ElementTypeEnum element = data->ElementTypes.empty() ? ElementTypeEnum() : data->ElementTypes.front();
    model.SetModel.CharacterSlotRoleTypeModel =
        UICharacterSlotRoleTypeModel{.RoleAtlasName = std::string(CHARACTER_ROLE_ATLAS_NAME),
                                     .RoleSpriteName = data->Role ? std::string(data->Role->IconName) : "",
                                     .RoleBgAtlasName = std::string(CHARACTER_ELEMENT_BG_ATLAS_NAME),
                                     .RoleBgSpriteName = element ? std::string(element->BgName) : ""};
    model.SetModel.LevelText = stats ? std::to_string(stats->Level()) : "";
    model.SetModel.Health = stats ? stats->StatsModel()->Health : 0;
    model.SetModel.MaxHealth = stats ? stats->StatsModel()->MaxHealth : 0;
    model.SetModel.BarColorModel = barColors;
    model.SetModel.MaxStatusEffectOnBarCount = MAX_STATUS_EFFECT_ON_BAR_COUNT;
    model.UpdateModel.IsDead = character.IsDead();
    // Reuses the health read above, so the bar is set up and then updated with the same number.
    model.UpdateModel.Health = model.SetModel.Health;
    model.UpdateModel.Shield = stats ? stats->TotalShield() : 0;
    model.UpdateModel.StatusEffectComponents = ConvertToStatusEffectComponents(character);
    return model;
}

// Builds the small icons on the health bar from the effects that the character carries now. An
// effect that lacks data or a sprite is logged and skipped, and the others are still shown.
// Without the atlas or an effect handler the bar gets no icons.
std::vector<StatusEffectComponent>
GameplayPauseSquadVisualizer::ConvertToStatusEffectComponents(const BaseCharacterController& character) const {
    const Shared<engine::SpriteAtlas> atlas = TryGetPreloadedAtlas(std::string(STATUS_EFFECT_ATLAS_NAME));
    if (!atlas) {
        LOG.Error("ConvertToStatusEffectComponents: Fail to get preloaded atlas with name {}.",
                  STATUS_EFFECT_ATLAS_NAME);
        return {};
    }
    if (!character.StatusEffectHandler())
        return {};
    std::vector<std::pair<int, StatusEffectComponent>> sorted;
    for (const auto& [id, instances] : character.StatusEffectHandler()->ActiveStatusEffectContainer()) {
        const Shared<StatusEffectData> data = gameDataManager->TryGetStatusEffectData(id);
        if (!data) {
            LOG.Error("ConvertToStatusEffectComponents: Fail to find status effect data for effect {}.", id);
            continue;
        }
        // An empty icon name marks an effect that is not shown, which is a normal case and so is
        // not logged.
        if (data->StatusIconName.empty())
            continue;
        Shared<engine::Sprite> sprite = TryGetSpriteFromAtlas(atlas, data->StatusIconName);
        if (!sprite) {
            LOG.Error("ConvertToStatusEffectComponents: Fail to find sprite with name {}.", data->StatusIconName);
            continue;
        }
        // The number on the icon is the count of instances held under this id, so three instances
        // give one icon with a 3.
        sorted.emplace_back(SortKeyOf(*data), StatusEffectComponent{id, std::move(sprite), Count(instances)});
    }
    // Sorts by the key alone, so the components need no ordering of their own. Effects with equal
    // keys keep the order of the container: keys 20, 10, 20 become 10, 20, 20 with the two 20s as
    // they were found.
    std::ranges::stable_sort(sorted, {}, &std::pair<int, StatusEffectComponent>::first);
    std::vector<StatusEffectComponent> components;
    for (auto& [key, component] : sorted)
        components.push_back(std::move(component));
    return components;
}

// Fills the toggles and bond icons and returns the id of the member selected at first, or an empty
// string if nothing could be shown. The effect panel is not touched; PopulateStatusEffects fills
// it, so the caller can use the returned id to pick whose effects to pass there.
std::string GameplayPauseSquadVisualizer::PopulateCharacters(const Shared<SquadInfo>& squadInfo,
                                                             const CharacterList& characters) {
    if (!squadInfo) {
        LOG.Error("PopulateCharacters: squadInfo can't be null.");
        return {};
    }
    if (characters.empty()) {
        LOG.Error("PopulateCharacters: characters can't be null or empty.");
        return {};
    }
    if (!uiPanel)
        return {};
    uiToggleIndexToCharacterIdMapper.clear();
    std::vector<std::optional<UICharacterToggleModel>> models;
    const std::vector<std::string>& slots = squadInfo->Characters;
    // Each pass adds exactly one model, an empty one where the slot has no id or its character is
    // not in the battle. That keeps slot, model and toggle index equal: for {A, "", C} the mapper
    // holds 0 and 2, and C stays on the third toggle.
    for (int i = 0; i < Count(slots); i++) {
        const std::string& id = slots[i];
        const auto found = id.empty() ? characters.end()
                                      : std::ranges::find_if(characters, [&](const Ref<BaseCharacterController>& c) {
                                            return c && c->GetGameDataID() == id;
                                        });
        if (found == characters.end()) {
            models.emplace_back();
            continue;
        }
        if (uiToggleIndexToCharacterIdMapper.contains(i)) {
            LOG.Error("{}: Fail to add mapper for toggle index {} and character Id {}.", "PopulateCharacters", i, id);
            models.emplace_back();
            continue;
        }
        uiToggleIndexToCharacterIdMapper[i] = id;
        // The model may still come back empty when data is missing. The id then stays in the
        // mapper, but the toggle gets an index of -1 and does not report it.
        models.push_back(CreateToggleModel(**found));
    }
    const int first = uiPanel->PopulateCharacterToggles(models);
    // The pointer leads into the mapper, so the mapper must not change until the return below has
    // copied the id. When no slot was filled the lookup fails, and the method leaves before the
    // flags for Depopulate are set.
    const std::string* selected = uiToggleIndexToCharacterIdMapper.TryGet(first);
    if (!selected) {
        LOG.Error("{}: Fail to get character Id from toggle index {}.", "PopulateCharacters", first);
        return {};
    }
    // Selecting comes after the toggles and the mapper are filled, so that a click event raised by
    // it finds its index and id in place.
    uiPanel->SetDefaultToggleIsOnAtIndex(true, first);
    isCharacterTogglePopulated = true;
    uiPanel->PopulateBondIcons(ConvertToUIBondIconModels(*squadInfo, characters));
    isBondPopulated = true;
    return *selected;
}

// Makes one entry for each whole pair of slots, looked up through the pair's first member. If a
// pair is 2 slots, six slots give three entries, read from slots 0, 2 and 4. The division drops a
// leftover slot at the end.
std::vector<std::optional<UIBondIconModel>>
GameplayPauseSquadVisualizer::ConvertToUIBondIconModels(const SquadInfo& squadInfo,
                                                        const CharacterList& characters) const {
    std::vector<std::optional<UIBondIconModel>> models;
    const std::vector<std::string>& slots = squadInfo.Characters;
    for (int pair = 0; pair < Count(slots) / CHARACTER_COUNT_PER_PAIR; pair++) {
        const std::string& id = slots[pair * CHARACTER_COUNT_PER_PAIR];
        // The empty entry is added first and replaced at the end if all lookups succeed. Every
        // continue in between therefore leaves a hidden icon in this pair's place, and the icons
        // of later pairs do not move up.
        models.emplace_back();
        if (id.empty())
            continue;
        // The search also asks for a stats controller, because the bond progression is read from
        // it further down without another check.
        const auto found = std::ranges::find_if(characters, [&](const Ref<BaseCharacterController>& c) {
            return c && c->GetGameDataID() == id && c->StatsController();
        });
        if (found == characters.end()) {
            LOG.Error("ConvertToUIBondIconModels: Fail to find character stats controller for character {}.", id);
            continue;
        }
        const Shared<CharacterPairingInfo> pairing = squadInfo.TryGetCharacterPairingInfo(id);
        if (!pairing) {
            LOG.Error("ConvertToUIBondIconModels: Fail to get pairing info for character {}.", id);
            continue;
        }
        // A member without a partner is a normal case, so the icon stays hidden and nothing is
        // logged.
        if (pairing->PartnerID.empty())
            continue;
        // The bond is identified by the partner, while its progress is read from the first
        // member's stats. Both ids are needed, so swapping them would ask the wrong character.
        const std::optional<std::string> bondId = gameDataManager->TryGetBondID(pairing->PartnerID);
        if (!bondId) {
            LOG.Error("ConvertToUIBondIconModel: Fail to get bond id for {}.", pairing->PartnerID);
            continue;
        }
        const BondInfo* bond = (*found)->StatsController()->TryGetBondProgression(*bondId);
        if (!bond) {
            LOG.Error("ConvertToUIBondIconModel: Fail to get bond progression for between {} and {}.", id,
                      pairing->PartnerID);
            continue;
        }
        // A bond without a type yields no colour and takes the same path as a type whose colour is
        // unknown.
        const std::optional<Color> color = bond->BondType ? bond->BondType->TryGetIconColor() : std::nullopt;
        if (!color) {
            LOG.Error("{}: Fail to get bond color for bond type {}.", "ConvertToUIBondIconModel",
                      bond->BondType ? bond->BondType.Value() : std::string());
            continue;
        }
        models.back() =
            UIBondIconModel{.BondLevel = bond->BondLevel, .BondColor = *color, .IsBondLevelMax = bond->IsReachMaxLevel};
    }
    return models;
}

// Replaces what the effect panel shows, so it can be called again when another member is chosen.
// An empty map is valid and brings up the empty markers, while null is logged and leaves the panel
// as it was.
void GameplayPauseSquadVisualizer::PopulateStatusEffects(const EffectMap* statusEffects) {
    if (!statusEffects) {
        LOG.Error("PopulateStatusEffects: statusEffects can't be null.");
        return;
    }
    if (!uiPanel)
        return;
    uiPanel->PopulateEffectPanel(CreateStatusEffectPanelModel(*statusEffects));
    isStatusEffectPopulated = true;
}

// A buff is an entry whose first instance is positive; everything else, an empty entry included, is a debuff.
UIStatusEffectPanelModel
GameplayPauseSquadVisualizer::CreateStatusEffectPanelModel(const EffectMap& statusEffects) const {
    // Splits by whole entry, so the instances of one id stay together. The copied vectors hold
    // shared pointers, so the effects themselves are not duplicated.
    EffectMap buffs, debuffs;
    for (const auto& [id, instances] : statusEffects) {
        const bool isBuff = !instances.empty() && instances.front() &&
                            instances.front()->EffectType() == StatusEffectTypeEnum::Positive;
        (isBuff ? buffs : debuffs)[id] = instances;
    }
    UIStatusEffectPanelModel model;
    model.BuffEffects = ConvertToUIStatusEffectDescriptionModels(buffs);
    model.DebuffEffects = ConvertToUIStatusEffectDescriptionModels(debuffs);
    // Counts the rows that came out of the conversion, not the effects that went in. With 4 buffs
    // of which one has no icon, the list has 3 rows and the number above it says 3.
    model.BuffEffectCount = Count(model.BuffEffects);
    model.DebuffEffectCount = Count(model.DebuffEffects);
    return model;
}

// Makes one row per effect id, with the first instance speaking for the others: its values fill
// the description and its time is the one shown. If three instances have 5, 8 and 9 seconds left
// in that order, the row shows 5 and a stack of 3.
std::vector<UIStatusEffectDescriptionModel>
GameplayPauseSquadVisualizer::ConvertToUIStatusEffectDescriptionModels(const EffectMap& entries) const {
    const Shared<engine::SpriteAtlas> atlas = TryGetPreloadedAtlas(std::string(STATUS_EFFECT_ATLAS_NAME));
    if (!atlas) {
        LOG.Error("ConvertToUIStatusEffectDescriptionModels: Fail to get preloaded atlas with name {}.",
                  STATUS_EFFECT_ATLAS_NAME);
        return {};
    }
    std::vector<std::pair<int, UIStatusEffectDescriptionModel>> sorted;
    for (const auto& [id, instances] : entries) {
        const Shared<BaseStatusEffect> first = instances.empty() ? nullptr : instances.front();
        if (!first) {
            LOG.Error("ConvertToUIStatusEffectDescriptionModels: Fail to get status effect from container with id {}.",
                      id);
            continue;
        }
        const Shared<StatusEffectData> data = gameDataManager ? gameDataManager->TryGetStatusEffectData(id) : nullptr;
        if (!data) {
            LOG.Error("ConvertToUIStatusEffectDescriptionModels: Fail to find status effect data for effect {}.", id);
            continue;
        }
        if (data->StatusIconName.empty())
            continue;
        Shared<engine::Sprite> sprite = TryGetSpriteFromAtlas(atlas, data->StatusIconName);
        if (!sprite) {
            LOG.Error("ConvertToUIStatusEffectDescriptionModels: Fail to find sprite with name {}.",
                      data->StatusIconName);
            continue;
        }
        UIStatusEffectDescriptionModel row;
        row.ID = id;
        row.Sprite = std::move(sprite);
        // A stack of 0 means that the count does not matter for this effect, not that it has no
        // instances.
        row.Stack = data->IsIgnoreStackCount ? 0 : Count(instances);
        row.LocalizedNameText = LocalizationHelper::GetLocalizedString(data->LocalizationName);
        row.LocalizedDescriptionText = StatusEffectLocalizationHelper::GetLocalizedStatusEffectDescriptionString(
            data->LocalizationDesc, TextValuesOf(id, *first));
        row.RemainingDurationText = LocalizationHelper::GetLocalizedString(
            LocalizationKeys::Generic::TIMER_LOWER_M,
            {NumericValueHelper::GetTruncatedNumberText(first->RemainingDuration(), DURATION_DECIMAL_PLACE)});
        // Marks the two expiry conditions that involve a duration. For the others the row leaves
        // the time text out, though it was built above.
        row.IsTimed = first->ExpireCondition() == StatusEffectExpireConditionEnum::Duration ||
                      first->ExpireCondition() == StatusEffectExpireConditionEnum::DurationAndUserTakeDirectDamage;
        sorted.emplace_back(SortKeyOf(*data), std::move(row));
    }
    // Uses the same key and the same stable sort as the icons on the health bar, so both places
    // follow one order.
    std::ranges::stable_sort(sorted, {}, &std::pair<int, UIStatusEffectDescriptionModel>::first);
    std::vector<UIStatusEffectDescriptionModel> rows;
    for (auto& [key, row] : sorted)
        rows.push_back(std::move(row));
    return rows;
}

// Empties just the parts that were filled. The exchange resets a flag as it reads it, so a second
// call does nothing. Without a panel the method returns at once with the flags unchanged, which is
// why it has to run before ResetUIComponent or Dispose lets go of the panel.
void GameplayPauseSquadVisualizer::Depopulate() {
    if (!uiPanel)
        return;
    if (std::exchange(isCharacterTogglePopulated, false))
        uiPanel->DepopulateCharacterToggles();
    if (std::exchange(isBondPopulated, false))
        uiPanel->DepopulateBondIcons();
    // This is the step that returns the rented effect rows, so skipping it would leave them with
    // the panel after the tab is emptied.
    if (std::exchange(isStatusEffectPopulated, false))
        uiPanel->DepopulateEffectPanel();
}

} // namespace pellinor
