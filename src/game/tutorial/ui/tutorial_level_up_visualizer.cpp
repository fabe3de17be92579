/*
 * Drives the character-screen tutorial page: a panel of button copies that turns taps into events,
 * and a visualizer that loads the page, passes those events on and fills the copies with live
 * data. A tap goes from widget to panel event to the visualizer's event of the same name, and is
 * dropped where nobody listens. Data goes the other way, and the character and skill copies wait
 * for their atlases before they are filled. The panel exists only between OnPanelLoaded and
 * OnPanelUnloading, so the visualizer's calls and late callbacks test mainPanel first.
 */
#include "game/tutorial/ui/tutorial_level_up_visualizer.h"

#include "engine/ui/canvas.h"
#include "game/cadet/character_bond_info_ui_model_converter.h"
#include "game/cadet/widgets/ui_bond_panels.h"
#include "game/cadet/widgets/ui_cadet_panels.h"
#include "game/cadet/widgets/ui_character_skill_info_panels.h"
#include "game/cadet/widgets/ui_enhancement_panels.h"
#include "game/data/character/character_manager.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/item_data.h"
#include "game/foundation/shared_context.h"
#include "game/lobby/widgets/ui_main_menu_parts.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_keys.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/ui/badges/dot_notification_verifiers.h"
#include "game/ui/ui_sprite_atlas_enum.h"
#include "game/ui/widgets/game_toggle.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

REGISTER_COMPONENT(UITutorialLevelUpPanel);

namespace {

// The enhance copy gets this same label key whatever the requirements say; only its icon, cost and
// disabled flag vary.
constexpr const char* ENHANCE_BUTTON_EMPTY_KEY = LocalizationKeys::Cadet::Enhancement::ENHANCE_BUTTON_EMPTY;

} // namespace

// The header only forward-declares the widget and loader types that the members hold, so
// construction and destruction are defined here, below the includes that complete them.
UITutorialLevelUpPanel::UITutorialLevelUpPanel() = default;
UITutorialLevelUpPanel::~UITutorialLevelUpPanel() = default;

// Init and Dispose skip a button that is not bound, but the setters use their fields directly, so
// a field must be bound before its setter is called.
void UITutorialLevelUpPanel::Describe(Fields& fields) {
    fields("shortcutCadetButton", shortcutCadetButton);
    fields("shortcutCadetDot", shortcutCadetDot);
    fields("levelUpDot", levelUpDot);
    fields("characterSelectNode", characterSelectNode);
    fields("levelUpButton", levelUpButton);
    fields("confirmLevelUpButton", confirmLevelUpButton);
    fields("autoSelectButton", autoSelectButton);
    fields("backButton", backButton);
    fields("backButtonContainer", backButtonContainer);
    fields("enhanceDetailButton", enhanceDetailButton);
    fields("enhanceButton", enhanceButton);
    fields("defaultEnhanceItemIcon", defaultEnhanceItemIcon);
    fields("disableEnhanceItemIcon", disableEnhanceItemIcon);
    fields("defaultEnhanceCostText", defaultEnhanceCostText);
    fields("disableEnhanceCostText", disableEnhanceCostText);
    fields("skillButton", skillButton);
    fields("skillUpgradeButton", skillUpgradeButton);
    fields("skillDetailHighlightArea", skillDetailHighlightArea);
    fields("skillColumn", skillColumn);
    fields("enhanceColumn", enhanceColumn);
    fields("skillUpgradeMaterialHighlightArea", skillUpgradeMaterialHighlightArea);
    fields("skillUpgradeConfirmButtonHighlightArea", skillUpgradeConfirmButtonHighlightArea);
    fields("bondStatPanel", bondStatPanel);
    fields("bondTypeGroup", bondTypeGroup);
    fields("xpGaugeGroup", xpGaugeGroup);
    fields("nextLVStatGroup", nextLVStatGroup);
}

// Init and Dispose both walk this one table, so a plain button added here is hooked up and
// released together. The character node, enhance button and skill button are other widget types
// with their own click events, and are handled separately. The event pointers lead to members of
// this panel and stay good after the returned vector is gone.
std::vector<std::pair<Ref<GameButton>, Event<>*>> UITutorialLevelUpPanel::Copies() {
    // The stats tab's level-up button and the level-up panel's confirm stand apart, but both are the level up.
    return {{shortcutCadetButton, &EventShortcutCadetButtonClicked},
            {levelUpButton, &EventLevelUpButtonClicked},
            {confirmLevelUpButton, &EventLevelUpButtonClicked},
            {autoSelectButton, &EventAutoSelectButtonClicked},
            {backButton, &EventBackButtonClicked},
            {enhanceDetailButton, &EventEnhanceDetailButtonClicked},
            {skillUpgradeButton, &EventSkillUpgradeButtonClicked}};
}

void UITutorialLevelUpPanel::Init() {
    // The exchange sets the flag and hands back its old value: the first call sees false and goes
    // on, a second sees true and leaves, so no handler is added twice. Dispose clears the flag,
    // which lets the panel be initialized again.
    if (std::exchange(isInitialized, true))
        return;
    for (const auto& [button, event] : Copies())
        if (button)
            button->ButtonClicked.Add(this, [event] {
                // The lambda keeps its own copy of the event pointer, as the table it came from
                // lasts only for the loop.
                if (event->HasListeners())
                    (*event)();
            });
    if (characterSelectNode) {
        characterSelectNode->Init();
        characterSelectNode->EventCharacterSelect.Add(this, &UITutorialLevelUpPanel::OnCharacterSelect);
    }
    if (enhanceButton)
        enhanceButton->EventButtonClicked.Add(this, [this] {
            if (EventEnhanceButtonClicked.HasListeners())
                EventEnhanceButtonClicked();
        });
    if (bondStatPanel)
        bondStatPanel->Init();
    // Must exist before the skill button's Init, which is handed its raw pointer.
    // SetupEnhanceButton uses the same loader for the cost icons.
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    if (skillButton) {
        skillButton->Init(spriteLoader.Get());
        // Listens to the inner button, as the skill widget wraps a plain GameButton instead of
        // being one.
        skillButton->Button()->ButtonClicked.Add(this, [this] {
            if (EventSkillButtonClicked.HasListeners())
                EventSkillButtonClicked();
        });
    }
}

// Undoes Init step by step and does nothing if Init has not run since the last Dispose.
void UITutorialLevelUpPanel::Dispose() {
    if (!std::exchange(isInitialized, false))
        return;
    for (const auto& [button, event] : Copies())
        if (button)
            button->ButtonClicked.Remove(this);
    if (characterSelectNode) {
        characterSelectNode->EventCharacterSelect.Remove(this);
        characterSelectNode->Dispose();
    }
    if (enhanceButton)
        enhanceButton->EventButtonClicked.Remove(this);
    // Clear empties the whole listener list of this button, while the other copies lose just the
    // handlers registered under this panel.
    if (skillButton)
        skillButton->Button()->ButtonClicked.Clear();
    if (bondStatPanel)
        bondStatPanel->Dispose();
    // Goes last, after the widgets have been let go, because the skill button was given this
    // loader's raw pointer. Once it is null, SetupEnhanceButton leaves the icons alone until the
    // next Init.
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
}

void UITutorialLevelUpPanel::SetEnhanceButton(bool isActive) {
    enhanceButton->SetActive(isActive);
}

void UITutorialLevelUpPanel::SetActiveSkillButton(bool isActive) {
    skillButton->SetActive(isActive);
}

void UITutorialLevelUpPanel::SetSkillButton(const UICharacterSkillImageInfoModel& model) {
    skillButton->Populate(model);
}

// Works through alpha, 1 for seen and 0 for hidden, whereas the bond type and gauge groups are
// switched with SetActive.
void UITutorialLevelUpPanel::SetNextLVStat(bool isActive) {
    nextLVStatGroup->SetAlpha(isActive ? 1.0f : 0.0f);
}

Ref<SceneObject> UITutorialLevelUpPanel::BondStatPanelObject() const {
    return bondStatPanel ? bondStatPanel->GetSceneObject() : nullptr;
}

// The visualizer passes the address of a local, or null when the pair gives no model, so the
// pointer is good only for the length of this call.
void UITutorialLevelUpPanel::SetBondStatPanel(const UIBondStatPanelModel* model) {
    bondStatPanel->Populate(model);
}

void UITutorialLevelUpPanel::SetupEnhanceButton(const UIEnhancementPanelEnhanceButtonModel& model) {
    // The default and the disabled look each have their own icon and cost text. Both are filled
    // alike, so the content is right whichever look is showing. An empty atlas or sprite name
    // leaves the icons as they were.
    for (const Ref<Image>& icon : {defaultEnhanceItemIcon, disableEnhanceItemIcon})
        if (icon && spriteLoader && !model.MaterialIconAtlasName.empty() && !model.MaterialIconAssetName.empty())
            spriteLoader->LoadSprite(icon.Get(), model.MaterialIconAtlasName, model.MaterialIconAssetName, 1, 0);
    defaultEnhanceCostText->SetText(model.CostText);
    disableEnhanceCostText->SetText(model.CostText);
    enhanceButton->Populate(model);
    // Has to follow Populate, so that the copy takes the tap even when the model carries the
    // disabled flag.
    enhanceButton->SetInteractableDirectly(true);
}

// The node is a toggle: it is switched off again whenever it is shown, so that the next tap turns it on.
void UITutorialLevelUpPanel::SetCharacterSelectNode(bool isActive) {
    // Switched off silently, so that resetting the copy is not reported as the player's choice.
    // This runs on hiding as well as on showing.
    if (const Ref<GameToggle>& toggle = characterSelectNode->Toggle())
        toggle->SetIsOnWithoutNotify(false);
    // The frame is put out by hand, since the silent switch above tells no listener of the toggle.
    characterSelectNode->SetActiveSelectedFrame(false);
    characterSelectNode->SetActive(isActive);
}

// Matches the copy to the tile through screen rectangles, so the two may sit under different
// parents or canvases. The size is set first and the position second.
void UITutorialLevelUpPanel::PlaceCharacterSelectNodeOver(const RectTransform& tile) {
    RectTransform* copy = RectTransform::Of(characterSelectNode.Get());
    const Canvas* canvas = copy ? copy->RootCanvas() : nullptr;
    // The scale is a divisor below, so a missing canvas or a scale of zero or less leaves the copy
    // where it is.
    if (!canvas || canvas->ScaleFactor() <= 0)
        return;
    const float scale = canvas->ScaleFactor();
    // Screen rectangles are in pixels and SizeDelta is in canvas units, hence the division. With
    // scale 2, a tile 300 pixels wide and a copy 200 wide, the copy grows by 100 / 2 = 50 units
    // and then covers 300 pixels.
    copy->SetSizeDelta(copy->SizeDelta() + (tile.ScreenRect().Size() - copy->ScreenRect().Size()) / scale);
    // The copy's rectangle is read again here because the resize has moved its edges.
    const Rect to = tile.ScreenRect(), from = copy->ScreenRect();
    // Lines up the centres, which works whatever the two pivots are. With scale 2, a tile from x
    // 100 and a copy from x 40, both 300 wide, have centres at 250 and 190, so the copy moves 60 /
    // 2 = 30 units.
    copy->SetAnchoredPosition(copy->AnchoredPosition() +
                              (to.Min() + to.Size() * 0.5f - from.Min() - from.Size() * 0.5f) / scale);
}

// The order is icon, ground, frame. All three share one type, so swapped arguments would still
// build and only show on screen.
void UITutorialLevelUpPanel::SetupCharacterSelectNode(const std::string& characterId, Shared<Sprite> characterIcon,
                                                      Shared<Sprite> bgIcon, Shared<Sprite> frameIcon) {
    characterSelectNode->SetCharacterNode(characterId, std::move(characterIcon), std::move(bgIcon),
                                          std::move(frameIcon), false, Color{0, 0, 0, 0});
}

void UITutorialLevelUpPanel::OnCharacterSelect(std::string characterId) {
    if (EventCharacterSelectNodeClicked.HasListeners())
        EventCharacterSelectNodeClicked(characterId);
}

TutorialLevelUpVisualizer::TutorialLevelUpVisualizer()
    : BaseTutorialPageVisualizer("TutorialLevelUpVisualizer"),
      characterBondInfoUIModelConverter(std::make_unique<CharacterBondInfoUIModelConverter>(
          SharedContext::Get<GameDataManager>(), SharedContext::Get<CharacterManager>())) {
    // Called from this constructor's body because Page and OnPanelLoaded are virtual: by now they
    // resolve to this class, and all its members are ready should the load finish at once.
    Load();
}

// The unique_ptr needs the converter's full definition to delete it, and the header only
// forward-declares that class.
TutorialLevelUpVisualizer::~TutorialLevelUpVisualizer() = default;

// False means that the page is missing or lacks the panel component; nothing is subscribed then
// and mainPanel stays null.
bool TutorialLevelUpVisualizer::OnPanelLoaded(const Ref<SceneObject>& page) {
    mainPanel = page ? page->GetComponent<UITutorialLevelUpPanel>() : nullptr;
    if (!mainPanel)
        return false;
    mainPanel->Init();
    UITutorialLevelUpPanel& panel = *mainPanel;
    // Both parameters are references to events that outlive this function, so capturing the target
    // by reference stays valid after relay returns. Gathering everything in subscriptions lets a
    // single Clear undo it all.
    const auto relay = [this](Event<>& from, Event<>& to) {
        subscriptions.Add(from, this, [&to] {
            if (to.HasListeners())
                to();
        });
    };
    relay(panel.EventShortcutCadetButtonClicked, EventShortcutCadetButtonClicked);
    relay(panel.EventLevelUpButtonClicked, EventLevelUpButtonClicked);
    relay(panel.EventAutoSelectButtonClicked, EventAutoSelectButtonClicked);
    relay(panel.EventBackButtonClicked, EventBackButtonClicked);
    relay(panel.EventEnhanceDetailButtonClicked, EventEnhanceDetailButtonClicked);
    relay(panel.EventEnhanceButtonClicked, EventEnhanceButtonClicked);
    relay(panel.EventSkillButtonClicked, EventSkillButtonClicked);
    relay(panel.EventSkillUpgradeButtonClicked, EventSkillUpgradeButtonClicked);
    // The highlight button belongs to the shared canvas, not to this page. Without a canvas only
    // this relay is left out and the page still counts as loaded.
    if (const Ref<UITutorialOverlayCanvas> canvas = TutorialCanvas())
        relay(canvas->EventHighlightButtonClicked, EventHighlightButtonClicked);
    // Carries the character id, so it can't go through relay, which takes events without
    // arguments.
    subscriptions.Add(panel.EventCharacterSelectNodeClicked, this, [this](std::string characterId) {
        if (EventCharacterSelectNodeClicked.HasListeners())
            EventCharacterSelectNodeClicked(characterId);
    });
    return true;
}

void TutorialLevelUpVisualizer::SetShortcutCadetButton(bool isActive) {
    OnPanel(&UITutorialLevelUpPanel::SetShortcutCadetButton, isActive);
    // OnPanel has already logged the missing panel, so this leaves quietly.
    if (!mainPanel)
        return;
    const Ref<UIMainMenuQuickMenuPanel> menu = TutorialHelper::TryGetMainMenuQuickMenu();
    // The dot is a snapshot taken at each call and doesn't follow the real button afterwards. A
    // missing menu or button counts as no dot.
    mainPanel->ShowShortcutCadetDot(menu && menu->CadetButton() && menu->CadetButton()->IsDotNotificationShown());
}

// Silent without a page, because SetLevelUpButton calls it right after OnPanel, which logs that
// case.
void TutorialLevelUpVisualizer::ShowLevelUpDot() {
    if (mainPanel)
        mainPanel->ShowLevelUpDot(TutorialHelper::IsCadetLevelUpDotShown());
}

// Listeners go first, while the panel whose events they hang on is still there. Nulling mainPanel
// then makes a late atlas callback return early, and a later load can start afresh.
void TutorialLevelUpVisualizer::OnPanelUnloading() {
    subscriptions.Clear();
    if (mainPanel)
        mainPanel->Dispose();
    mainPanel = nullptr;
    characterAtlases.Release();
    skillAtlases.Release();
}

void TutorialLevelUpVisualizer::Dispose() {
    subscriptions.Clear();
    // Once the converter is gone, SetBondStatPanel logs and returns instead of using it.
    if (characterBondInfoUIModelConverter)
        characterBondInfoUIModelConverter->Dispose();
    characterBondInfoUIModelConverter.reset();
    BaseTutorialPageVisualizer::Dispose();
    // Released here as well as in OnPanelUnloading, so the atlases go even when no page is up.
    characterAtlases.Release();
    skillAtlases.Release();
}

Vector2 TutorialLevelUpVisualizer::GetCanvasScale() const {
    const Ref<UITutorialOverlayCanvas> canvas = TutorialCanvas();
    if (!canvas)
        return Vector2(1);
    const Vector3 scale = canvas->GetScale();
    return {scale.x, scale.y};
}

// The single null check behind the header's one-line setters. A new bool setter of the panel
// should be called through here, since the panel's own setters don't check their fields.
void TutorialLevelUpVisualizer::OnPanel(void (UITutorialLevelUpPanel::*action)(bool), bool isActive) {
    if (!mainPanel)
        return LogError("can't change a copy due to missing tutorial level up panel");
    ((*mainPanel).*action)(isActive);
}

// Checks the records at once, then fills the node only after the atlases have loaded; until then
// the copy keeps its earlier look.
void TutorialLevelUpVisualizer::SetupCharacterSelectNode(const std::string& characterId) {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Shared<PlayableCharacterAssetData> asset =
        gameData ? gameData->TryGetPlayableCharacterAssetData(characterId) : nullptr;
    if (!asset)
        return LogError("TryGetCharacterAssetData: Failed to get character[" + characterId + "] data");
    // A found asset proves that gameData is not null, so it is used here without another check.
    const Shared<PlayableCharacterData> data = gameData->TryGetPlayableCharacterData(characterId);
    if (!data)
        return LogError("TryGetCharacterData: Failed to get charcter[" + characterId + "] character data");
    const std::string rarityAtlas(UISpriteAtlasEnum::CharacterRarityAtlas->AtlasName);
    const std::string rarityBGAtlas(UISpriteAtlasEnum::CharacterRarityBGAtlas->AtlasName);
    // Each atlas is listed once: if the icon shares an atlas with the rarity frames, two names are
    // loaded instead of three.
    std::vector<std::string> atlases = {asset->CombineCharacterIconAtlas};
    for (const std::string& name : {rarityAtlas, rarityBGAtlas})
        if (!Contains(atlases, name))
            atlases.push_back(name);
    // Copied into strings that the callback captures by value, as it may run after the records
    // held here have been released.
    const std::string iconAtlas = asset->CombineCharacterIconAtlas, iconName = asset->CombineCharacterIconName;
    const std::string frameName(data->CharacterRarity->CharacterFrameIconName);
    const std::string bgName(data->CharacterRarity->BackgroundIconName);
    characterAtlases.Load(
        LoadSource::Atlases(std::move(atlases)),
        Bind(this, [this, characterId, iconAtlas, iconName, rarityAtlas, rarityBGAtlas, frameName, bgName] {
            // The page may have been unloaded while the atlases were on their way.
            if (!mainPanel)
                return;
            Shared<Sprite> icon = UISimpleAtlasSpriteHelper::TryGetSpriteFromPreloadedAtlas(iconAtlas, iconName);
            Shared<Sprite> frame = UISimpleAtlasSpriteHelper::TryGetSpriteFromPreloadedAtlas(rarityAtlas, frameName);
            Shared<Sprite> ground = UISimpleAtlasSpriteHelper::TryGetSpriteFromPreloadedAtlas(rarityBGAtlas, bgName);
            // All three sprites or nothing: if one is missing, the copy stays as it was rather
            // than half filled.
            if (icon && frame && ground)
                mainPanel->SetupCharacterSelectNode(characterId, std::move(icon), std::move(ground), std::move(frame));
        }));
}

// The level-0 requirements are those of the first enhancement; only their materials and whether they are met count.
void TutorialLevelUpVisualizer::SetupEnhanceButton(const std::string& characterId) {
    if (characterId.empty())
        return;
    const Ref<CharacterManager> characters = SharedContext::Get<CharacterManager>();
    const std::optional<UpgradeRequirements> requirements =
        characters ? characters->TryGetUpgradeRequirements(characterId, CharacterUpgradeTypeEnum::Enhancement, 0)
                   : std::nullopt;
    // These defaults stand when there is no manager, no requirement or no material: the cost reads
    // 0, and the empty names leave the icons untouched.
    std::string costText = "0", atlasName, iconName;
    if (requirements && !requirements->UpgradeMaterials.empty()) {
        // Only the container's first entry is shown, even if the enhancement needs several
        // materials. An entry with amount 20 but no item record still gives the cost 20, without a
        // new icon.
        const UpgradeMaterialInfo& first = requirements->UpgradeMaterials.begin()->second;
        costText = std::to_string(first.RequiredAmount);
        if (first.UpgradeMaterialData) {
            atlasName = first.UpgradeMaterialData->ItemAtlasName;
            iconName = first.UpgradeMaterialData->IconSpriteName;
        }
    }
    // Missing requirements count as not reached, so the copy then wears the disabled look.
    const bool isReached = requirements && requirements->IsReachRequirement;
    if (!mainPanel)
        return LogError("SetupEnhanceButton: can't fill the enhance copy due to missing tutorial level up panel");
    // Filled by position: atlas, sprite, cost, label key, disabled flag. The first three are all
    // strings, so their order must be kept.
    mainPanel->SetupEnhanceButton({atlasName, iconName, costText, ENHANCE_BUTTON_EMPTY_KEY, !isReached});
}

// Finds the sprite names first, then builds the button's model in the callback, once the atlases
// are in.
void TutorialLevelUpVisualizer::SetSkillButton(const std::string& characterId, CharacterSkillTypeEnum skillType) {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Ref<UserDataManager> userData = SharedContext::Get<UserDataManager>();
    const Shared<PlayableCharacterAssetData> asset =
        gameData ? gameData->TryGetPlayableCharacterAssetData(characterId) : nullptr;
    if (!asset)
        return LogError("TryGetCharacterAssetData: Failed to get character[" + characterId + "] data");
    const Shared<PlayerCharacterModel> owned =
        userData ? userData->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(characterId) : nullptr;
    // The skill's asset depends on the character's quality. A character who is not owned passes no
    // quality here and is turned away a few steps further down.
    const Shared<ISkillAssetData> skillAsset = gameData->TryGetSkillAssetData(
        characterId, skillType,
        CharacterHelper::GetSkillQuality(characterId, skillType, owned ? std::optional(owned->Quality) : std::nullopt));
    if (!skillAsset)
        return LogError(fmt::format("{}: Failed to get [{}] skill asset data of character[{}]",
                                    "TryGetCharacterSkillData", skillType.Value(), characterId));
    const Shared<PlayableCharacterData> data = gameData->TryGetPlayableCharacterData(characterId);
    if (!data)
        return LogError("TryGetCharacterData: Failed to get charcter[" + characterId + "] character data");
    if (!owned)
        return LogError("TryGetPlayerCharacterModel: Faield to get player character model with id [" + characterId +
                        "]");
    const std::string atlasName = asset->SkillIconAtlas, spriteName = skillAsset->GetSkillIconName();
    // The ground behind the icon is that of the cadet's first element, as on the real skill button.
    const std::string elementAtlasName(UISpriteAtlasEnum::ElementAtlas->AtlasName);
    // A character without elements gives an empty name, which the callback takes as no ground
    // sprite rather than as a failure.
    const std::string elementSpriteName =
        data->ElementTypes.empty() ? std::string() : std::string(data->ElementTypes.front()->BgName);
    std::vector<std::string> atlases = {atlasName};
    if (!Contains(atlases, elementAtlasName))
        atlases.push_back(elementAtlasName);
    skillAtlases.Load(
        LoadSource::Atlases(std::move(atlases)),
        Bind(this, [this, characterId, skillType, atlasName, spriteName, elementAtlasName, elementSpriteName] {
            if (!mainPanel)
                return;
            // Tested before the model is built, so a failed lookup leaves the copy unchanged and
            // is logged.
            if (!UISimpleAtlasSpriteHelper::TryGetSpriteFromPreloadedAtlas(atlasName, spriteName) ||
                (!elementSpriteName.empty() &&
                 !UISimpleAtlasSpriteHelper::TryGetSpriteFromPreloadedAtlas(elementAtlasName, elementSpriteName)))
                return LogError("SetSkillButton: Fail to get sprite from atlases for character [" + characterId + "]");
            // Looked up again instead of captured, so that level and lock are those at the time of
            // filling, not those from before the load.
            const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>();
            const Shared<PlayerCharacterModel> character =
                users ? users->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(characterId) : nullptr;
            // Points into the character's own skill map; the character pointer above keeps that
            // map alive until the callback ends.
            const SkillModel* skill = nullptr;
            if (character)
                if (const auto found = character->CharacterSkillsProgression.find(skillType);
                    found != character->CharacterSkillsProgression.end())
                    skill = &found->second;
            if (!skill)
                return LogError(fmt::format("{}: Fail to get [{}] skill progression from character [{}]",
                                            "SetSkillButton", skillType.Value(), characterId));
            const bool isPassive = skillType == CharacterSkillTypeEnum::Passive;
            UICharacterSkillImageInfoModel model;
            model.SkillSprite = UISimpleAtlasSpriteHelper::TryGetSpriteFromPreloadedAtlas(atlasName, spriteName);
            model.ElementSprite =
                elementSpriteName.empty()
                    ? nullptr
                    : UISimpleAtlasSpriteHelper::TryGetSpriteFromPreloadedAtlas(elementAtlasName, elementSpriteName);
            model.IsLocked = skill->IsLocked;
            model.UnlockAtQuality = CharacterHelper::GetQualityToUnlockSkill(skillType);
            // A passive skill gets neither dot nor level text, and its upgrade status isn't even
            // asked for.
            model.IsNotified =
                !isPassive && CharacterDotNotificationHelper::GetCharacterSkillUpgradeStatus(characterId, skillType)
                                  .HasNotification();
            // For a non-passive skill at level 3 of 5, the text shows when it is unlocked and is
            // hidden when it is locked; the maximum mark is off either way.
            model.IsLevelTextShowed = !isPassive && !skill->IsLocked;
            model.IsMaxLevel = skill->Level == CharacterHelper::GetMaxSkillLevel(skillType);
            model.Level = skill->Level;
            mainPanel->SetSkillButton(model);
        }));
}

void TutorialLevelUpVisualizer::SetBondStatPanel(const std::string& characterId,
                                                 const std::string& partnerCharacterId) {
    // One message covers both a missing page and a converter already dropped by Dispose.
    if (!mainPanel || !characterBondInfoUIModelConverter)
        return LogError("SetBondStatPanel: can't fill the bond copy due to missing tutorial level up panel");
    const std::optional<UIBondStatPanelModel> model =
        characterBondInfoUIModelConverter->CreateUIStatModel(characterId, partnerCharacterId);
    // An empty result is passed on as null, so the panel is still told that this pair has nothing
    // to show.
    mainPanel->SetBondStatPanel(model ? &*model : nullptr);
}

} // namespace pellinor
