#pragma once

#include "game/combat/characters/skill_user.h"
#include "game/combat/presentation/pause/gameplay_pause_visualizers.h"
#include "game/combat/presentation/widgets/ui_character_bar.h"
#include "game/foundation/scene/pool.h"
#include "game/ui/ui_sprite_atlas_enum.h"
#include "game/ui/widgets/character_slot.h"
#include "game/ui/widgets/game_toggle.h"

namespace pellinor {

class BaseCharacterController;
class BaseStatusEffect;
struct SquadInfo;
struct BaseSquadInfo;

struct UISetCharacterToggleModel {
    std::optional<UICharacterSlotModel> CharacterSlotModel;
    std::optional<UICharacterSlotRoleTypeModel> CharacterSlotRoleTypeModel;
    std::string LevelText;
    float Health = 0;
    float MaxHealth = 0;
    CharacterBarColorModel BarColorModel;
    int MaxStatusEffectOnBarCount = 0;
};

struct UIUpdateCharacterToggleModel {
    bool IsDead = false;
    float Health = 0;
    float Shield = 0;
    std::vector<StatusEffectComponent> StatusEffectComponents;
};

/// One squad member in the row of the squad tab.
struct UICharacterToggleModel {
    UISetCharacterToggleModel SetModel;
    UIUpdateCharacterToggleModel UpdateModel;
};

struct UIBondIconModel {
    int BondLevel = 0;
    Color BondColor = Color::WHITE;
    bool IsBondLevelMax = false;
};

/// A status effect listed under the chosen character.
struct UIStatusEffectDescriptionModel : StatusEffectComponent {
    std::string LocalizedNameText;
    std::string LocalizedDescriptionText;
    /// The time left with its unit, in the language of the game.
    std::string RemainingDurationText;
    /// Whether the effect runs out with time; one that ends otherwise (a shield spent, a floor's lasting buff) shows
    /// no time left.
    bool IsTimed = true;
};

struct UIStatusEffectPanelModel {
    std::vector<UIStatusEffectDescriptionModel> BuffEffects;
    std::vector<UIStatusEffectDescriptionModel> DebuffEffects;
    int BuffEffectCount = 0;
    int DebuffEffectCount = 0;
};

/// A squad member's portrait, level and bar; turning it on chooses the member.
class UIPausePopupSquadCharacterToggle : public Component {
public:
    Event<int> EventCharacterToggleClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void SetEmpty();
    void Populate(const std::optional<UICharacterToggleModel>& model);
    void Depopulate() { SetEmpty(); }
    void SetIndex(int value) { index = value; }
    void SetDefaultToggleIsOn(bool isOn) { toggle->SetDefaultToggle(isOn); }
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

    int Index() const { return index; }
    bool IsInteractable() const { return toggle->IsInteractable(); }
    const Ref<UICharacterBar>& CharacterBar() const { return characterBar; }

private:
    void OnToggleChanged(bool isOn);

    Ref<GameToggle> toggle;
    Ref<UICharacterSlot> characterSlot;
    Ref<SceneObject> levelObject;
    Ref<Text> levelNumberText;
    Ref<UICharacterBar> characterBar;
    int index = -1;
};

/// The bond between a pair of the squad: its level in the bond's colour, with a glow at the top level.
class UIPausePopupSquadBondIcon : public Component {
public:
    void Describe(Fields& fields) override;
    void Populate(const std::optional<UIBondIconModel>& model);
    void Depopulate();
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

    std::string LevelText() const { return levelText->GetText(); }

private:
    Ref<Text> levelText;
    Ref<Image> bondImage;
    Ref<SceneObject> maxLevelAuraObject;
};

/// One row of the buff or debuff list.
class UIPausePopupSquadEffectDescription : public PoolObject<UIPausePopupSquadEffectDescription> {
public:
    static constexpr int MIN_STACK_TO_SHOW = 2;

    void Describe(Fields& fields) override;
    void Populate(const UIStatusEffectDescriptionModel* model);
    void Depopulate();
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

    std::string NameText() const { return nameText->GetText(); }

private:
    Ref<Image> effectIcon;
    Ref<Text> stackText;
    Ref<Text> nameText;
    Ref<Text> descriptionText;
};

/// The chosen member's buffs and debuffs, each list with its count and an empty look.
class UIPausePopupSquadEffectPanel : public Component {
public:
    void Describe(Fields& fields) override;
    void Populate(const UIStatusEffectPanelModel& model);
    void Depopulate();

private:
    void Fill(std::vector<Ref<UIPausePopupSquadEffectDescription>>& rows, SceneObject& emptyObject,
              const std::vector<UIStatusEffectDescriptionModel>& entries);

    Ref<UIPausePopupSquadEffectDescription> effectDescriptionTemplate;
    Ref<SceneObject> emptyBuffObject;
    Ref<SceneObject> emptyDebuffObject;
    Ref<Text> buffCountText;
    Ref<Text> debuffCountText;
    std::vector<Ref<UIPausePopupSquadEffectDescription>> buffDescriptions;
    std::vector<Ref<UIPausePopupSquadEffectDescription>> debuffDescriptions;
};

/// The squad tab: a toggle per member, a bond icon per pair, and the chosen member's status effects.
class UIPausePopupSquadPanel : public BaseUIPausePopupPanel {
public:
    /// The toggle's index.
    Event<int> EventCharacterToggleClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    /// The first toggle that got a model; the lowest int when none did.
    int PopulateCharacterToggles(const std::vector<std::optional<UICharacterToggleModel>>& models);
    void SetDefaultToggleIsOnAtIndex(bool isOn, int index);
    void DepopulateCharacterToggles();
    void PopulateBondIcons(const std::vector<std::optional<UIBondIconModel>>& models);
    void DepopulateBondIcons();
    void PopulateEffectPanel(const UIStatusEffectPanelModel& model) { effectPanel->Populate(model); }
    void DepopulateEffectPanel() { effectPanel->Depopulate(); }

    const std::vector<Ref<UIPausePopupSquadCharacterToggle>>& CharacterToggles() const { return characterToggles; }
    const std::vector<Ref<UIPausePopupSquadBondIcon>>& BondIcons() const { return bondIcons; }

private:
    std::vector<Ref<UIPausePopupSquadBondIcon>> bondIcons;
    std::vector<Ref<UIPausePopupSquadCharacterToggle>> characterToggles;
    Ref<UIPausePopupSquadEffectPanel> effectPanel;
    Subscriptions subscriptions;
};

/// Fills the squad tab from the battle's squad: each member's portrait, level, bar and status icons, the bonds of the
/// pairs, and the status effects of the member chosen.
class GameplayPauseSquadVisualizer : public BaseGameplayPauseVisualizer {
public:
    static constexpr std::string_view CHARACTER_RARITY_FRAME_ATLAS_NAME =
        UISpriteAtlasEnum::GameplayCharacterRarityAtlas->AtlasName;
    static constexpr std::string_view CHARACTER_RARITY_FRAME_BG_ATLAS_NAME =
        UISpriteAtlasEnum::GameplayCharacterRarityBGAtlas->AtlasName;
    static constexpr std::string_view CHARACTER_ELEMENT_BG_ATLAS_NAME =
        UISpriteAtlasEnum::GameplayElementAtlas->AtlasName;
    static constexpr std::string_view CHARACTER_ROLE_ATLAS_NAME = UISpriteAtlasEnum::GameplayRoleIconAtlas->AtlasName;
    static constexpr std::string_view STATUS_EFFECT_ATLAS_NAME = UISpriteAtlasEnum::StatEffectIconAtlas->AtlasName;
    static constexpr int MAX_STATUS_EFFECT_ON_BAR_COUNT = 22;
    static constexpr int CHARACTER_COUNT_PER_PAIR = 2;
    static constexpr int DURATION_DECIMAL_PLACE = 1;

    /// The character id of the toggle turned on.
    Event<std::string> EventCharacterToggleClicked;

    void Init();
    void Dispose();
    Ref<BaseUIPausePopupPanel> BaseUIPanel() const override { return uiPanel; }
    void SetUIComponent(UIPausePopupPanel* uiPausePanel) override;
    void ResetUIComponent() override;
    std::vector<std::string> GetPreloadAtlasNames() const override;
    /// The player's colours, for the members' bars.
    void SetCharacterBarColors(const CharacterBarColorModel& colors);

    /// The id of the member chosen at first; empty when none could be.
    std::string PopulateCharacters(const Shared<SquadInfo>& squadInfo, const CharacterList& characters);
    void PopulateStatusEffects(const Map<std::string, std::vector<Shared<BaseStatusEffect>>>* statusEffects);
    void Depopulate();

    UIStatusEffectPanelModel
    CreateStatusEffectPanelModel(const Map<std::string, std::vector<Shared<BaseStatusEffect>>>& statusEffects) const;

private:
    void OnCharacterToggleClicked(int index);
    std::optional<UICharacterToggleModel> CreateToggleModel(const BaseCharacterController& character) const;
    std::vector<StatusEffectComponent> ConvertToStatusEffectComponents(const BaseCharacterController& character) const;
    std::vector<std::optional<UIBondIconModel>> ConvertToUIBondIconModels(const SquadInfo& squadInfo,
                                                                          const CharacterList& characters) const;
    std::vector<UIStatusEffectDescriptionModel> ConvertToUIStatusEffectDescriptionModels(
        const Map<std::string, std::vector<Shared<BaseStatusEffect>>>& entries) const;

    Ref<UIPausePopupSquadPanel> uiPanel;
    Ref<GameDataManager> gameDataManager;
    Map<int, std::string> uiToggleIndexToCharacterIdMapper;
    CharacterBarColorModel barColors;
    bool isCharacterTogglePopulated = false;
    bool isBondPopulated = false;
    bool isStatusEffectPopulated = false;
};

} // namespace pellinor
