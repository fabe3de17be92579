/*
 * Runs the skill tab of the cadet menu for owned and previewed characters. Entering creates the
 * visualizer, subscribes to its buttons, the character manager and the menu's event module, and
 * loads the panel; the PopulateUI overloads then load the icon atlas and fill the skill buttons. A
 * pressed skill opens its details, and for an owned character level-up leads first to the upgrade
 * view and then to the upgrade request. The manager's events bring the outcome back, and exit
 * undoes the subscriptions before the visualizer is disposed. The optional preview decides whether
 * skills and quality come from the preview or from the player's data.
 */
#include "game/cadet/states/character_skill_info_state.h"

#include "game/cadet/cadet_menu_handler.h"
#include "game/cadet/visualizers/character_skill_info_visualizer.h"
#include "game/data/character/character_manager.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/item_data.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/inventory/material_finder_helper.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

namespace {

// Subscribe and Unsubscribe share these keys; a listener is removed only under the key it was
// added with.
constexpr std::string_view SKILL_BUTTON_CLICKED = "cadet/skill-button-clicked";
constexpr std::string_view SKILL_UPGRADE_BUTTON_CLICKED = "cadet/skill-upgrade-button-clicked";

} // namespace

CharacterSkillInfoState::~CharacterSkillInfoState() = default;

// The message goes in as an argument, not as the format, so braces in an id or a name are not
// parsed. Returning void lets void methods write "return LogError(...)" as a log and early exit in
// one.
void CharacterSkillInfoState::LogError(std::string_view message) const {
    Logger("{0}| ", "CharacterSkillInfoState").On(LogChannel::All).Error("{}", message);
}

// ---- life cycle

void CharacterSkillInfoState::Initialize() {
    BaseCadetMenuSubstate::Initialize();
    AddTransitionsToOtherTabs({CadetMenuSubstateTypeEnum::Stats, CadetMenuSubstateTypeEnum::AnimaGear,
                               CadetMenuSubstateTypeEnum::Enhancement, CadetMenuSubstateTypeEnum::Bond,
                               CadetMenuSubstateTypeEnum::Profile});
}

void CharacterSkillInfoState::OnEnterState() {
    BaseCadetMenuSubstate::OnEnterState();
    // Each entry gets a new visualizer and OnExitState drops it, so handlers and load callbacks
    // that can run later test the pointer first.
    characterSkillInfoVisualizer = MakeOwned<CharacterSkillInfoVisualizer>();
    characterSkillInfoVisualizer->Init();
    // The sound manager is optional. The returned id is kept because OnExitState needs it to
    // unload the level-up sound.
    if (const Ref<GameDataSoundManager> sounds = SharedContext::Get<GameDataSoundManager>())
        soundLoadId = sounds->LoadSoundId(Set<std::string>{LEVEL_UP_SFX_SOUND_ID});
    // Must follow the creation of the visualizer, which Subscribe dereferences without a test.
    Subscribe();
    // A visit starts with the panel closed and in the details view, whatever the last visit left.
    // As the panel counts as closed, a skill still held in selectedSkillType is not reopened by
    // PopulatePlayerCharacterUI.
    isSkillUpgradePanelOpen = false;
    isShowSkillInfo = true;
    isUpgradeInFlight = false;
    if (LoadingVisualizer)
        LoadingVisualizer->EnableLoadingTransitionScreen();
    // The menu learns that the tab is loaded only through this callback, which either panel load
    // receives.
    Callback<> completed = Bind(this, [this] { TriggerEventLoadComponentCompleted(); });
    // The mode is read at this point to choose the panel; modes other than Player take the preview
    // panel.
    loadPanelRoutine.Restart(currentCadetMode() != CadetMode::Player
                                 ? characterSkillInfoVisualizer->LoadPreviewCharacterPanel(std::move(completed))
                                 : characterSkillInfoVisualizer->LoadPlayerCharacterPanel(std::move(completed)));
}

void CharacterSkillInfoState::OnExitState() {
    // The screen leaves the upgrade layout with the tab, so that the next tab has its list.
    CloseSkillUpgradePanel();
    // Comes before the visualizer is dropped, because its event handlers can be removed only while
    // it exists.
    Unsubscribe();
    // The exchange empties the stored id, so the same load is not released twice. An empty id
    // means that no sound was loaded on entry.
    if (const Ref<GameDataSoundManager> sounds = SharedContext::Get<GameDataSoundManager>();
        sounds && !soundLoadId.IsEmpty())
        sounds->UnloadSoundId(std::exchange(soundLoadId, {}));
    // With the subscriptions gone, neither the success nor the failure event can reach this tab,
    // so a circle raised for a pending upgrade has to be lifted here.
    if (isUpgradeInFlight && LoadingVisualizer)
        LoadingVisualizer->DisableLoadingCircleScreen();
    isUpgradeInFlight = false;
    if (characterSkillInfoVisualizer) {
        characterSkillInfoVisualizer->HideUI();
        std::exchange(characterSkillInfoVisualizer, nullptr)->Dispose();
    }
    isSkillUpgradePanelOpen = false;
    // Lets the next preview visit start on the default skill again.
    isDefaultSkillButtonTriggered = false;
    // Forgets the atlas along with the visualizer that loaded it; otherwise the next PopulateUI
    // would take the name as a match and skip the load for the new visualizer.
    currentSkillIconAtlasName.clear();
    // Without this, CurrentSkills and CurrentQuality would go on reading the old preview.
    previewCharacter.reset();
    BaseCadetMenuSubstate::OnExitState();
}

// Covers the panel load, the icon atlas load and the upgrade result, which may be waiting for its
// popup to finish.
void CharacterSkillInfoState::CleanupStateCoroutines() {
    BaseCadetMenuSubstate::CleanupStateCoroutines();
    loadPanelRoutine.Stop();
    loadSkillIconAtlasRoutine.Stop();
    resultRoutine.Stop();
}

// Works with or without a preceding OnExitState: Unsubscribe tests for a null visualizer, and the
// exchange leaves null behind so that Dispose runs once for each visualizer.
void CharacterSkillInfoState::Dispose() {
    Unsubscribe();
    if (characterSkillInfoVisualizer)
        std::exchange(characterSkillInfoVisualizer, nullptr)->Dispose();
    isDefaultSkillButtonTriggered = false;
    BaseCadetMenuSubstate::Dispose();
}

// Every handler is registered with this as its owner, which is what lets Unsubscribe remove them
// by owner, lambdas included. A new subscription here needs its counterpart there.
void CharacterSkillInfoState::Subscribe() {
    CharacterSkillInfoVisualizer& view = *characterSkillInfoVisualizer;
    view.EventSkillButtonPressed.Add(this, &CharacterSkillInfoState::OnSkillButtonPressed);
    view.EventLevelUpButtonPressed.Add(this, &CharacterSkillInfoState::OnLevelUpButtonPressed);
    view.EventCancelButtonPressed.Add(this, &CharacterSkillInfoState::OnCancelButtonPressed);
    view.EventMaterialFinderDropAreaButtonClicked.Add(this,
                                                      &CharacterSkillInfoState::OnMaterialFinderDropAreaButtonClicked);
    // Ends the wait in ShowSkillUpgradeResultRoutine.
    view.EventLevelUpgradePopupShowFinished.Add(this, [this] { isLevelUpgradePopupShowFinished = true; });
    // The minimum and maximum buttons both call the same toggle; the menu handler holds which of
    // the two levels is shown.
    view.EventPreviewMinLevelButtonClicked.Add(this, [this] {
        if (cadetMenuHandler)
            cadetMenuHandler->ToggleMinMaxLevelButton();
    });
    view.EventPreviewMaxLevelButtonClicked.Add(this, [this] {
        if (cadetMenuHandler)
            cadetMenuHandler->ToggleMinMaxLevelButton();
    });
    view.EventPreviewBackButtonClicked.Add(this, [this] {
        if (cadetMenuHandler)
            cadetMenuHandler->TriggerPreviewBackButton();
    });
    if (const Ref<CharacterManager> characters = characterManager()) {
        characters->EventCharacterSkillLevelUpdated.Add(this, &CharacterSkillInfoState::OnCharacterSkillLevelUpdated);
        // An unlock changes the lock state on the skill buttons as well as in the open view, so
        // the whole tab is refreshed rather than the panel alone.
        characters->EventCharacterSkillUnlocked.Add(this, &CharacterSkillInfoState::RefreshSkillInfo);
        // The event reports failures of other upgrade paths too; those must not touch this tab's
        // loading circle.
        characters->EventCharacterUpgradeFailed.Add(this, [this](CharacterUpgradePath path) {
            if (path == CharacterUpgradePath::Skill)
                OnCharacterUpgradeFailed();
        });
    }
    if (cadetEventServiceModule) {
        cadetEventServiceModule->AddListener(SKILL_BUTTON_CLICKED, this, [this](const std::any& value) {
            // The pointer form of any_cast yields null for a payload of another type instead of
            // throwing, so a wrong payload ends in a log line.
            const auto* skillType = std::any_cast<CharacterSkillTypeEnum>(&value);
            if (!skillType)
                return LogError(fmt::format("{0}: Expected parameter of type <{1}>.", "OnModuleSkillButtonClicked",
                                            "CharacterSkillTypeEnum"));
            // Follows the same path as a press in the view. The view did not see this press, so
            // its selected button is set separately afterwards.
            OnSkillButtonPressed(*skillType);
            if (characterSkillInfoVisualizer)
                characterSkillInfoVisualizer->ModuleSetSelectedSkillTypeButton(*skillType);
        });
        cadetEventServiceModule->AddListener(SKILL_UPGRADE_BUTTON_CLICKED, this, [this](const std::any& value) {
            const auto* skillType = std::any_cast<CharacterSkillTypeEnum>(&value);
            if (!skillType)
                return LogError(fmt::format("{0}: Expected parameter of type <{1}>.",
                                            "OnModuleSkillUpgradeButtonClicked", "CharacterSkillTypeEnum"));
            // Subject to the same two steps as the view's own button: the first call switches to
            // the upgrade view, the next one sends the request.
            OnLevelUpButtonPressed(*skillType);
        });
    }
}

void CharacterSkillInfoState::Unsubscribe() {
    if (characterSkillInfoVisualizer) {
        characterSkillInfoVisualizer->EventSkillButtonPressed.Remove(this);
        characterSkillInfoVisualizer->EventLevelUpButtonPressed.Remove(this);
        characterSkillInfoVisualizer->EventCancelButtonPressed.Remove(this);
        characterSkillInfoVisualizer->EventMaterialFinderDropAreaButtonClicked.Remove(this);
        characterSkillInfoVisualizer->EventLevelUpgradePopupShowFinished.Remove(this);
        characterSkillInfoVisualizer->EventPreviewMinLevelButtonClicked.Remove(this);
        characterSkillInfoVisualizer->EventPreviewMaxLevelButtonClicked.Remove(this);
        characterSkillInfoVisualizer->EventPreviewBackButtonClicked.Remove(this);
    }
    // Looked up afresh and tested, as in Subscribe, so a missing manager is skipped and the
    // remaining listeners are still removed.
    if (const Ref<CharacterManager> characters = characterManager()) {
        characters->EventCharacterSkillLevelUpdated.Remove(this);
        characters->EventCharacterSkillUnlocked.Remove(this);
        characters->EventCharacterUpgradeFailed.Remove(this);
    }
    if (cadetEventServiceModule)
        for (std::string_view key : {SKILL_BUTTON_CLICKED, SKILL_UPGRADE_BUTTON_CLICKED})
            cadetEventServiceModule->RemoveListener(key, this);
}

// ---- skill buttons

const SkillTable* CharacterSkillInfoState::CurrentSkills() const {
    if (previewCharacter)
        return &previewCharacter->CharacterSkillsProgression();
    const Shared<PlayerCharacterModel> owned =
        userDataManager()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(selectedCharacterID());
    return owned ? &owned->CharacterSkillsProgression : nullptr;
}

// Follows the same choice of source as CurrentSkills, so that level and quality describe the same
// character. Quality is 0 if the character is not owned.
int CharacterSkillInfoState::CurrentQuality() const {
    if (previewCharacter)
        return previewCharacter->Quality;
    const Shared<PlayerCharacterModel> owned =
        userDataManager()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(selectedCharacterID());
    return owned ? owned->Quality : 0;
}

// Builds the data for one skill button, or returns nullopt after logging which piece is absent. An
// empty skill type returns nullopt without a log line of its own; PopulateSkillButtons logs the
// failure in either case.
std::optional<CharacterSkillInfoModel>
CharacterSkillInfoState::TryCreateCharacterSkillInfoModel(const std::string& characterId,
                                                          CharacterSkillTypeEnum skillType, std::optional<int> quality,
                                                          const SkillTable& skills) const {
    if (!skillType)
        return std::nullopt;
    // The asset depends on quality: GetSkillQuality turns the character's quality into the skill
    // quality under which the asset is looked up.
    const Shared<ISkillAssetData> asset = gameDataManager()->TryGetSkillAssetData(
        characterId, skillType, CharacterHelper::GetSkillQuality(characterId, skillType, quality));
    if (!asset) {
        LogError("TryCreateCharacterSkillInfoModel: gameData doesn't contain " + skillType.Value() +
                 " asset data for character ID " + characterId);
        return std::nullopt;
    }
    const auto progression = skills.find(skillType);
    if (progression == skills.end()) {
        LogError("TryCreateCharacterSkillInfoModel: can't find " + skillType.Value() +
                 " skill data for unlocked character ID " + characterId);
        return std::nullopt;
    }
    const Shared<PlayableCharacterData> character = gameDataManager()->TryGetPlayableCharacterData(characterId);
    if (!character) {
        LogError("TryCreateCharacterSkillInfoModel: can't find character ID " + characterId);
        return std::nullopt;
    }
    const SkillModel& skill = progression->second;
    // The fields are filled by position, so their order must match the struct. The fifth one marks
    // a skill at its maximum: with a maximum of 10, level 9 gives false and level 10 gives true.
    return CharacterSkillInfoModel{asset->GetSkillIconName(),
                                   FirstElementGround(characterId),
                                   skill.IsLocked,
                                   CharacterHelper::GetQualityToUnlockSkill(skillType),
                                   skill.Level >= CharacterHelper::GetMaxSkillLevel(skillType),
                                   skill.Level};
}

// Fills the buttons all or nothing. The models are collected first and reach the visualizer only
// after the loop; the first skill that fails hides the UI and returns false, so callers just stop.
// A non-null preview selects the preview buttons and their extra checks.
bool CharacterSkillInfoState::PopulateSkillButtons(const std::string& characterId, std::optional<int> quality,
                                                   const SkillTable& skills, const PreviewCharacterModel* preview) {
    Map<CharacterSkillTypeEnum, CharacterSkillInfoModel> models;
    Map<CharacterSkillTypeEnum, PreviewCharacterSkillInfoModel> previewModels;
    for (const CharacterSkillTypeEnum skillType : PlayerCharacterLevelUpgradableSkillTypes) {
        if (preview && !skills.contains(skillType)) {
            LogError(fmt::format("PopulatePreviewCharacterUI: Can't get skill progression of type <{}> from character.",
                                 skillType.Value()));
            characterSkillInfoVisualizer->HideUI();
            return false;
        }
        std::optional<CharacterSkillInfoModel> model =
            TryCreateCharacterSkillInfoModel(characterId, skillType, quality, skills);
        if (!model) {
            LogError(preview ? fmt::format("PopulatePreviewCharacterUI: Fail to create skill info of skill <{}>.",
                                           skillType.Value())
                             : fmt::format("PopulateUI: can't create the skill button of {}", skillType.Value()));
            characterSkillInfoVisualizer->HideUI();
            return false;
        }
        // An owned character's button needs only the base model; the name and description keys
        // below are gathered for previews.
        if (!preview) {
            models.TryAdd(skillType, *model);
            continue;
        }
        // Looked up again with the preview's own quality, because the quality parameter is empty
        // when PopulatePreviewCharacterUI calls.
        const Shared<ISkillAssetData> asset = gameDataManager()->TryGetSkillAssetData(
            characterId, skillType, CharacterHelper::GetSkillQuality(characterId, skillType, preview->Quality));
        if (!asset) {
            LogError(fmt::format("PopulatePreviewCharacterUI: Game data doesn't contain <{}> asset data for character "
                                 "ID <{}>.",
                                 skillType.Value(), characterId));
            characterSkillInfoVisualizer->HideUI();
            return false;
        }
        previewModels.TryAdd(skillType,
                             PreviewCharacterSkillInfoModel{*model, skillType, asset->GetLocalizationNameKey(),
                                                            asset->GetLocalizationDescKey()});
    }
    const Shared<PlayableCharacterAssetData> characterAsset =
        gameDataManager()->TryGetPlayableCharacterAssetData(characterId);
    // A character without asset data gives an empty atlas name here and does not fail the call.
    const std::string atlasName = characterAsset ? characterAsset->SkillIconAtlas : std::string();
    if (preview)
        characterSkillInfoVisualizer->PopulatePreviewCharacterSkillButtons(atlasName, previewModels);
    else
        characterSkillInfoVisualizer->PopulatePlayerCharacterSkillButtons(characterId, atlasName, models);
    return true;
}

// Fills the tab for the selected owned character. The buttons need their icon atlas, so the
// filling happens at once if that atlas is the current one, and otherwise in the load's callback,
// which may come after this method has returned.
void CharacterSkillInfoState::PopulateUI() {
    BaseCadetMenuSubstate::PopulateUI();
    if (!characterSkillInfoVisualizer)
        return;
    // Switches CurrentSkills, CurrentQuality and TryCreatePanelModel back to the player's data and
    // lets OnLevelUpButtonPressed act again.
    previewCharacter.reset();
    const std::string id = selectedCharacterID();
    const Shared<PlayableCharacterAssetData> characterAsset = gameDataManager()->TryGetPlayableCharacterAssetData(id);
    if (!characterAsset) {
        LogError("PopulateUI: gameData doesn't contain playable character asset data for ID " + id);
        return characterSkillInfoVisualizer->HideUI();
    }
    // The name is compared, not the character, so two characters that share an atlas need one
    // load.
    if (characterAsset->SkillIconAtlas == currentSkillIconAtlasName)
        return PopulatePlayerCharacterUI(id);
    loadSkillIconAtlasRoutine.Restart(characterSkillInfoVisualizer->LoadSkillIconAtlas(
        characterAsset->SkillIconAtlas, Bind(this, [this, id, atlas = characterAsset->SkillIconAtlas] {
            // Recorded only when the load completes; a load that was stopped is therefore not
            // mistaken for a present atlas. The id and the atlas name are captured by value, so
            // the callback fills the character that was asked for.
            currentSkillIconAtlasName = atlas;
            PopulatePlayerCharacterUI(id);
        })));
}

void CharacterSkillInfoState::PopulatePlayerCharacterUI(const std::string& id) {
    // Tested again because the atlas callback can bring control here later than PopulateUI's own
    // test.
    if (!characterSkillInfoVisualizer)
        return;
    const SkillTable* skills = CurrentSkills();
    if (!skills) {
        LogError("PopulateUI: can't find the unlocked character " + id);
        return characterSkillInfoVisualizer->HideUI();
    }
    // On false the UI is already hidden and the cause logged; showing the page would undo that.
    if (!PopulateSkillButtons(id, CurrentQuality(), *skills, nullptr))
        return;
    characterSkillInfoVisualizer->ShowUIPlayerPage();
    // Filled again with a skill's details or upgrade open (a change of language): that view is filled again too.
    if (!isSkillUpgradePanelOpen || !selectedSkillType)
        return;
    // The flag says which of the two views was open: true for the details, false for the upgrade.
    if (isShowSkillInfo)
        PopulateSkillStatPanel(selectedSkillType);
    else
        PopulateSkillUpgradePanel(selectedSkillType);
}

void CharacterSkillInfoState::PopulateUI(const PreviewCharacterModel& previewCharacterModel, bool isPreviewButtonEnable,
                                         bool isPreviewMaxLevel) {
    if (!characterSkillInfoVisualizer)
        return;
    // From here on the shared helpers read this copy instead of the player's data, and level-up
    // presses are ignored until the other PopulateUI clears it.
    previewCharacter = previewCharacterModel;
    const std::string& id = previewCharacterModel.CharacterID;
    const Shared<PlayableCharacterAssetData> characterAsset = gameDataManager()->TryGetPlayableCharacterAssetData(id);
    if (!characterAsset) {
        LogError("PopulateUI: gameData doesn't contain playable character asset data for ID " + id);
        return characterSkillInfoVisualizer->HideUI();
    }
    // A preview has no cache: its character may change with every population.
    loadSkillIconAtlasRoutine.Restart(characterSkillInfoVisualizer->LoadSkillIconAtlas(
        characterAsset->SkillIconAtlas, Bind(this, [this, previewCharacterModel, isPreviewButtonEnable,
                                                    isPreviewMaxLevel, atlas = characterAsset->SkillIconAtlas] {
            currentSkillIconAtlasName = atlas;
            PopulatePreviewCharacterUI(previewCharacterModel, isPreviewButtonEnable, isPreviewMaxLevel);
        })));
}

void CharacterSkillInfoState::PopulatePreviewCharacterUI(const PreviewCharacterModel& previewCharacterModel,
                                                         bool isPreviewButtonEnable, bool isPreviewMaxLevel) {
    if (!characterSkillInfoVisualizer)
        return;
    const std::string& id = previewCharacterModel.CharacterID;
    // No quality is passed for the base model; the skills come straight from the preview, and the
    // last argument turns on the preview branches.
    if (!PopulateSkillButtons(id, std::nullopt, previewCharacterModel.CharacterSkillsProgression(),
                              &previewCharacterModel))
        return;
    characterSkillInfoVisualizer->SetPreviewButton(isPreviewButtonEnable, isPreviewMaxLevel);
    characterSkillInfoVisualizer->ShowUIPreviewPage();
    // A preview opens on the flash skill, then keeps the skill chosen before.
    if (isDefaultSkillButtonTriggered && selectedSkillType)
        return PopulateSkillPreviewPanel(selectedSkillType, previewCharacterModel);
    // Acts through the view's button rather than by filling the panel here, so the press sets
    // selectedSkillType by way of OnSkillButtonPressed.
    characterSkillInfoVisualizer->TriggerDefaultSkillButton();
    // Stays set until OnExitState or Dispose, so later fills in the same visit, such as a switch
    // between minimum and maximum level, keep the player's choice.
    isDefaultSkillButtonTriggered = true;
}

// Shows the page that matches the current mode without filling it again.
void CharacterSkillInfoState::ShowUI() {
    if (!characterSkillInfoVisualizer)
        return;
    if (currentCadetMode() != CadetMode::Player)
        characterSkillInfoVisualizer->ShowUIPreviewPage();
    else
        characterSkillInfoVisualizer->ShowUIPlayerPage();
}

// ---- the skill panel

std::string CharacterSkillInfoState::FirstElementGround(const std::string& characterId) const {
    const Shared<PlayableCharacterData> character = gameDataManager()->TryGetPlayableCharacterData(characterId);
    return character && !character->ElementTypes.empty() ? std::string(character->ElementTypes.front()->BgName)
                                                         : std::string();
}

// Gathers what the details and upgrade views have in common, for a preview or an owned character.
// The operation name serves only as the prefix of log messages, to tell the callers apart. An
// empty result means that the cause has been logged; hiding the UI is left to the caller.
std::optional<CharacterSkillInfoPanelModel>
CharacterSkillInfoState::TryCreatePanelModel(std::string_view operation, CharacterSkillTypeEnum skillType) const {
    const std::string id = previewCharacter ? previewCharacter->CharacterID : selectedCharacterID();
    const std::string prefix = std::string(operation) + ": ";
    // Logged without giving up: the character data supplies only the element background, and
    // FirstElementGround returns an empty name without it.
    if (!gameDataManager()->TryGetPlayableCharacterData(id))
        LogError(prefix + "Can't get character data for character ID " + id);
    const Shared<PlayableCharacterAssetData> characterAsset = gameDataManager()->TryGetPlayableCharacterAssetData(id);
    if (!characterAsset) {
        LogError(prefix + "gameData doesn't contain playable character asset data for ID " + id);
        return std::nullopt;
    }
    const Shared<ISkillAssetData> asset = gameDataManager()->TryGetSkillAssetData(
        id, skillType, CharacterHelper::GetSkillQuality(id, skillType, CurrentQuality()));
    if (!asset) {
        LogError(prefix + "gameData doesn't contain " + skillType.Value() + " asset data for character ID " + id);
        return std::nullopt;
    }
    const SkillTable* skills = CurrentSkills();
    // Without a table the iterator is a mere placeholder. The test below checks the table first,
    // so the placeholder is never compared or dereferenced.
    const auto progression = skills ? skills->find(skillType) : SkillTable::const_iterator{};
    if (!skills || progression == skills->end()) {
        LogError(prefix + "can't find " + skillType.Value() + " skill data for unlocked character ID " + id);
        return std::nullopt;
    }
    CharacterSkillInfoPanelModel model;
    model.SkillAtlasName = characterAsset->SkillIconAtlas;
    model.SkillSpriteName = asset->GetSkillIconName();
    model.ElementSpriteName = FirstElementGround(id);
    model.SkillType = skillType;
    model.LocalizeSkillNameKey = asset->GetLocalizationNameKey();
    model.LocalizeSkillDescriptionKey = asset->GetLocalizationDescKey();
    model.IsSkillLocked = progression->second.IsLocked;
    model.SkillLevel = progression->second.Level;
    model.MaxSkillLevel = CharacterHelper::GetMaxSkillLevel(skillType);
    // Capped so that the view does not announce a level that does not exist: with a maximum of 10,
    // level 4 gives 5, while level 10 gives min(11, 10) = 10.
    model.NextSkillLevel = std::min(model.SkillLevel + 1, model.MaxSkillLevel);
    return model;
}

// Fills the details view and, if needed, opens the panel around it. It does not touch
// isShowSkillInfo; callers that come from the upgrade view set that flag themselves.
void CharacterSkillInfoState::PopulateSkillStatPanel(CharacterSkillTypeEnum skillType) {
    if (!characterSkillInfoVisualizer || !gameDataManager())
        return;
    const std::optional<CharacterSkillInfoPanelModel> model = TryCreatePanelModel("PopulateSkillStatPanel", skillType);
    if (!model)
        return characterSkillInfoVisualizer->HideUI();
    // The passive skill is shown with its Ex form, so it needs a second asset. If that is missing,
    // the method logs and returns before the panel is opened.
    if (skillType == CharacterSkillTypeEnum::Passive) {
        const std::string id = model ? (previewCharacter ? previewCharacter->CharacterID : selectedCharacterID()) : "";
        const Shared<ISkillAssetData> ex =
            gameDataManager()->TryGetSkillAssetData(id, skillType, CharacterSkillQualityEnum::Ex);
        if (!ex)
            return LogError("PopulateSkillStatPanel: Fail to find ex skill " +
                            fmt::format("asset data of {0} skill of character Id: {1}.", skillType.Value(), id));
        characterSkillInfoVisualizer->PopulatePassiveSkillStatPanel(
            *model, CharacterHelper::GetSkillQuality(id, skillType, CurrentQuality()), ex->GetLocalizationNameKey(),
            ex->GetLocalizationDescKey());
    } else {
        characterSkillInfoVisualizer->PopulateSkillStatPanel(*model);
    }
    // Filling a panel that is already open must not send the menu into its upgrade layout a second
    // time. The flag pairs this step with CloseSkillUpgradePanel, which leaves the layout again.
    if (!isSkillUpgradePanelOpen) {
        if (cadetMenuHandler)
            cadetMenuHandler->ToSkillUpgrade();
        characterSkillInfoVisualizer->OpenSkillUpgradePanel();
        isSkillUpgradePanelOpen = true;
    }
}

// Fills the upgrade view with the common fields, the materials and the cost. It neither opens the
// panel nor changes isShowSkillInfo.
void CharacterSkillInfoState::PopulateSkillUpgradePanel(CharacterSkillTypeEnum skillType) {
    if (!characterSkillInfoVisualizer)
        return;
    const std::optional<CharacterSkillInfoPanelModel> base =
        TryCreatePanelModel("PopulateSkillUpgradePanel", skillType);
    if (!base)
        return characterSkillInfoVisualizer->HideUI();
    // Upgrade requirements are keyed by upgrade type, not by skill type; a skill without a
    // matching type has no upgrade view.
    const CharacterUpgradeTypeEnum upgradeType = TryParseUpgradeType(skillType);
    if (!upgradeType)
        return LogError("PopulateSkillUpgradePanel: can't parse skill type [" + skillType.Value() +
                        "] to character upgrade type");
    CharacterSkillUpgradeInfoModel model;
    // Assigns through the base class, which copies the common fields at once and leaves the
    // upgrade fields at their defaults.
    static_cast<CharacterSkillInfoPanelModel&>(model) = *base;
    bool isReachRequirement = false;
    // At the maximum there is no next step to ask for. The material list then stays empty and
    // isReachRequirement stays false.
    if (base->SkillLevel < base->MaxSkillLevel) {
        const std::string id = selectedCharacterID();
        // Asked for with the current level, not the next one: for a step from 4 to 5 the argument
        // is 4.
        const std::optional<UpgradeRequirements> requirements =
            characterManager()->TryGetUpgradeRequirements(id, upgradeType, base->SkillLevel);
        if (!requirements)
            return LogError("PopulateSkillUpgradePanel: can't get " + skillType.Value() +
                            " skill upgrade requirement for character ID " + id);
        isReachRequirement = requirements->IsReachRequirement;
        for (const auto& [itemId, material] : requirements->UpgradeMaterials) {
            const Shared<BaseUpgradeMaterialData>& item = material.UpgradeMaterialData;
            // The fields are filled by position. A material without item data is still listed,
            // with its id as the name, blank sprites and sort order 0, so the player sees the
            // amounts owned and required.
            model.UpgradeMaterialInfos.push_back(
                {item ? item->LocalizationNameKey : itemId, material.OwnedAmount, material.RequiredAmount, itemId,
                 item ? item->ItemAtlasName : std::string(), item ? item->IconSpriteName : std::string(),
                 item && item->Tier ? std::string(item->Tier->ItemBgSpriteName) : std::string(),
                 TryCreateMaterialFinderModel(itemId), item ? item->Type()->SortOrder : 0,
                 item && item->Tier ? item->Tier->SortOrder : 0});
        }
        // Only the soft currency is shown. The loop stops at the first match, and other currencies
        // in the requirements are passed over.
        for (const auto& [currency, info] : requirements->Currencies)
            if (info.CurrencyId == CurrencyId::SoftCurrency) {
                model.UpgradeCurrencyInfo = info;
                break;
            }
    }
    // Needs an unlocked skill, a level left to gain and the requirements met. At level 10 of 10
    // the second condition fails, and a locked skill fails the first even with enough materials.
    model.IsUpgradable = !base->IsSkillLocked && base->SkillLevel < base->MaxSkillLevel && isReachRequirement;
    characterSkillInfoVisualizer->PopulateSkillUpgradePanel(model);
}

// Does nothing if the panel is not open, so OnExitState can call it unconditionally. Both the menu
// handler and the visualizer must be present, because the layout and the panel are closed
// together.
void CharacterSkillInfoState::CloseSkillUpgradePanel() {
    if (!isSkillUpgradePanelOpen || !cadetMenuHandler || !characterSkillInfoVisualizer)
        return;
    cadetMenuHandler->ExitSkillUpgrade();
    characterSkillInfoVisualizer->CloseSkillUpgradePanel();
    isSkillUpgradePanelOpen = false;
}

// ---- input

void CharacterSkillInfoState::OnSkillButtonPressed(CharacterSkillTypeEnum skillType) {
    // Stored before the mode is looked at, since both modes use it to restore the skill when the
    // tab is filled again.
    selectedSkillType = skillType;
    if (currentCadetMode() != CadetMode::Player) {
        // Asks the menu handler for the preview instead of using the stored copy, so the panel
        // shows the handler's current preview.
        const std::optional<PreviewCharacterModel> preview =
            cadetMenuHandler ? cadetMenuHandler->CurrentPreviewCharacter() : std::nullopt;
        if (!preview)
            return LogError("OnSkillButtonPressed: Preview character can't be null when not "
                            "in player cadet mode");
        return PopulateSkillPreviewPanel(skillType, *preview);
    }
    // Choosing a skill leads to its details, even if the upgrade view of another skill was open;
    // the flag is set to match.
    PopulateSkillStatPanel(skillType);
    isShowSkillInfo = true;
}

// Fills the preview's skill panel from the model passed in, independent of the stored preview.
// Unlike PopulateSkillStatPanel it does not open the upgrade panel or change the menu's layout.
void CharacterSkillInfoState::PopulateSkillPreviewPanel(CharacterSkillTypeEnum skillType,
                                                        const PreviewCharacterModel& previewCharacterModel) {
    if (!characterSkillInfoVisualizer || !gameDataManager() || !skillType)
        return;
    const std::string& id = previewCharacterModel.CharacterID;
    const std::string prefix = "PopulateSkillPreviewPanel: ";
    const Shared<PlayableCharacterAssetData> characterAsset = gameDataManager()->TryGetPlayableCharacterAssetData(id);
    if (!characterAsset) {
        LogError(prefix + "gameData doesn't contain playable character asset data for ID " + id);
        return characterSkillInfoVisualizer->HideUI();
    }
    const CharacterSkillQualityEnum quality =
        CharacterHelper::GetSkillQuality(id, skillType, previewCharacterModel.Quality);
    const Shared<ISkillAssetData> asset = gameDataManager()->TryGetSkillAssetData(id, skillType, quality);
    if (!asset) {
        LogError(prefix + "gameData doesn't contain " + skillType.Value() + " asset data for character ID " + id);
        return characterSkillInfoVisualizer->HideUI();
    }
    const SkillTable& skills = previewCharacterModel.CharacterSkillsProgression();
    const auto progression = skills.find(skillType);
    if (progression == skills.end()) {
        LogError(prefix + "previewCharacterModel with ID " + id + " doesn't contain " + skillType.Value() +
                 " skill model");
        return characterSkillInfoVisualizer->HideUI();
    }
    CharacterSkillInfoPanelModel model;
    model.SkillAtlasName = characterAsset->SkillIconAtlas;
    model.SkillSpriteName = asset->GetSkillIconName();
    model.ElementSpriteName = FirstElementGround(id);
    model.SkillType = skillType;
    model.LocalizeSkillNameKey = asset->GetLocalizationNameKey();
    model.LocalizeSkillDescriptionKey = asset->GetLocalizationDescKey();
    model.IsSkillLocked = progression->second.IsLocked;
    // The passive skill is shown at level 1 in a preview, whatever level the model holds. The next
    // level below follows from this value: min(1 + 1, maximum).
    model.SkillLevel = skillType == CharacterSkillTypeEnum::Passive ? 1 : progression->second.Level;
    model.MaxSkillLevel = CharacterHelper::GetMaxSkillLevel(skillType);
    model.NextSkillLevel = std::min(model.SkillLevel + 1, model.MaxSkillLevel);
    // Other skills are complete at this point; only the passive one goes on to fetch its Ex form.
    if (skillType != CharacterSkillTypeEnum::Passive)
        return characterSkillInfoVisualizer->PopulateSkillInfoPanel(model);
    const Shared<ISkillAssetData> ex =
        gameDataManager()->TryGetSkillAssetData(id, skillType, CharacterSkillQualityEnum::Ex);
    if (!ex)
        return LogError(prefix + "Fail to find ex skill " +
                        fmt::format("asset data of {0} skill of character Id: {1}.", skillType.Value(), id));
    characterSkillInfoVisualizer->PopulatePassiveSkillInfoPanel(model, quality, ex->GetLocalizationNameKey(),
                                                                ex->GetLocalizationDescKey());
}

// One button with two meanings. In the details view it switches to the upgrade view, and in the
// upgrade view it sends the request. Previews are turned away first, because their character is
// not the player's to upgrade.
void CharacterSkillInfoState::OnLevelUpButtonPressed(CharacterSkillTypeEnum skillType) {
    if (previewCharacter || !skillType)
        return;
    if (isShowSkillInfo) {
        PopulateSkillUpgradePanel(skillType);
        isShowSkillInfo = false;
        return;
    }
    const std::string id = selectedCharacterID();
    const SkillTable* skills = CurrentSkills();
    const auto progression = skills ? skills->find(skillType) : SkillTable::const_iterator{};
    if (!skills || progression == skills->end())
        return LogError("OnLevelUpButtonPressed: can't find <" + skillType.Value() +
                        "> skill data for unlocked character ID <" + id + ">.");
    const int level = progression->second.Level;
    // Keeps the levels from before the request, since the player's data may already hold the new
    // level when the result is shown. At level 4 with a maximum of 10 it holds 4 and 5; at the
    // maximum both values are equal.
    skillUpgradeInfo =
        SkillUpgradeInfo{id, skillType, level, std::min(level + 1, CharacterHelper::GetMaxSkillLevel(skillType))};
    if (LoadingVisualizer)
        LoadingVisualizer->EnableLoadingCircleScreen();
    // Marks the loading circle as raised by this tab, so that exit and the failure handler know
    // whether to lift it. Set before the request, so an event raised during the call already finds
    // it.
    isUpgradeInFlight = true;
    // The outcome arrives through the events from Subscribe: OnCharacterSkillLevelUpdated on
    // success, OnCharacterUpgradeFailed on a refusal.
    characterManager()->UpgradeCharacterSkill(id, skillType.Value());
}

// Steps back one view at a time: from the upgrade to the details, and from the details to the
// closed panel.
void CharacterSkillInfoState::OnCancelButtonPressed() {
    if (isShowSkillInfo)
        return CloseSkillUpgradePanel();
    // The view's own selection comes first; the stored skill serves if there is no visualizer or
    // the view has nothing selected.
    const CharacterSkillTypeEnum shown =
        characterSkillInfoVisualizer ? characterSkillInfoVisualizer->SelectedSkillType() : selectedSkillType;
    PopulateSkillStatPanel(shown ? shown : selectedSkillType);
    isShowSkillInfo = true;
}

// Lifts the circle and clears the flag before the result is shown, so a later exit does not lift
// it again.
void CharacterSkillInfoState::OnCharacterSkillLevelUpdated() {
    if (LoadingVisualizer)
        LoadingVisualizer->DisableLoadingCircleScreen();
    isUpgradeInFlight = false;
    if (const Ref<GameDataSoundManager> sounds = SharedContext::Get<GameDataSoundManager>())
        sounds->StartPlay(LEVEL_UP_SFX_SOUND_ID, true, false, false);
    // The popup takes time to play, so the rest runs as a routine that CleanupStateCoroutines can
    // stop.
    resultRoutine.Restart(ShowSkillUpgradeResultRoutine());
}

// Shows the result in order: the popup, then the refreshed skill view, then the notification. It
// ends at once if no request was recorded or the visualizer is gone.
Routine CharacterSkillInfoState::ShowSkillUpgradeResultRoutine() {
    if (!skillUpgradeInfo || !characterSkillInfoVisualizer)
        co_return;
    characterSkillInfoVisualizer->PopulateSkillUpgradeResultPopups(
        skillUpgradeInfo->CharacterId, skillUpgradeInfo->SkillType, skillUpgradeInfo->LevelBefore,
        skillUpgradeInfo->LevelAfter);
    // With equal levels there is nothing to celebrate: the popup and its wait are skipped, and the
    // refresh and the notification still follow.
    if (skillUpgradeInfo->LevelBefore < skillUpgradeInfo->LevelAfter) {
        // Reset before the popup is shown. A value left over from the last popup would end the
        // wait at once, and a reset after the call could wipe out a finish reported during it.
        isLevelUpgradePopupShowFinished = false;
        characterSkillInfoVisualizer->ShowUILevelUpgradePopup();
        co_await WaitUntil([this] { return isLevelUpgradePopupShowFinished; });
        characterSkillInfoVisualizer->HideUILevelUpgradePopup();
    }
    RefreshSkillInfo();
    if (characterSkillInfoVisualizer)
        characterSkillInfoVisualizer->ShowUIUpgradeNotificationPanel();
}

// The service shows the refusal's code; the tab only lifts its loading circle so that the player can go on.
void CharacterSkillInfoState::OnCharacterUpgradeFailed() {
    if (isUpgradeInFlight && LoadingVisualizer)
        LoadingVisualizer->DisableLoadingCircleScreen();
    isUpgradeInFlight = false;
}

// Brings the buttons and the open view up to date after an upgrade or an unlock.
void CharacterSkillInfoState::RefreshSkillInfo() {
    if (!characterSkillInfoVisualizer)
        return;
    // The buttons come first. This may finish later if the atlas has to be loaded, so the steps
    // below read the player's data directly and do not depend on it.
    PopulateUI();
    const CharacterSkillTypeEnum skillType = characterSkillInfoVisualizer->SelectedSkillType();
    const SkillTable* skills = CurrentSkills();
    // The visualizer's selection is used here, and it must exist in the character's skills. This
    // test also guards the lookup with at() further down, which would throw for an absent skill.
    if (!skillType || !skills || !skills->contains(skillType)) {
        LogError(fmt::format("RefreshSkillInfo: can't find the selected skill {}",
                             skillType ? skillType.Value() : std::string("none")));
        return characterSkillInfoVisualizer->HideUI();
    }
    if (isShowSkillInfo)
        return PopulateSkillStatPanel(skillType);
    // An upgrade that reaches the maximum leaves nothing more to buy, so the tab returns to the
    // details. With a maximum of 10, a step from 9 to 10 ends there, while one from 8 to 9 stays
    // in the upgrade view.
    if (skills->at(skillType).Level >= CharacterHelper::GetMaxSkillLevel(skillType)) {
        PopulateSkillStatPanel(skillType);
        isShowSkillInfo = true;
        return;
    }
    // Fills the view with the requirements of the next step, since those shown before belonged to
    // the level just passed.
    PopulateSkillUpgradePanel(skillType);
}

} // namespace pellinor
