/*
 * Runs a scene in which a skill type is chosen, targets are picked and the main player character's
 * skill is triggered by hand. The manager either loads services and characters itself or receives
 * the characters through SetupCharacters, and updates them each frame once setup is complete. The
 * controller asks the manager how many targets a skill takes and who they may be, then rebuilds
 * its target buttons and indicators. Pressing the use button hands the picked targets to the
 * skill, and flash and cross skills may then start a cut-scene. The controller's Init must come
 * before its Setup.
 */
#include "game/debug/skill_event_test.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/backend/config/fetch_config_manager.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/combat/battle/time_controller.h"
#include "game/combat/characters/base_character_combat_controller.h"
#include "game/combat/characters/base_character_controller_with_passive.h"
#include "game/combat/characters/character_movement_controller.h"
#include "game/combat/characters/character_pool.h"
#include "game/combat/characters/character_sighting_range_trigger.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/presentation/cutscenes/character_skill_cutscene_manager.h"
#include "game/combat/presentation/cutscenes/cutscene_loader.h"
#include "game/combat/presentation/widgets/ui_target_indicator.h"
#include "game/combat/skills/cross_skill_controller.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/combat/skills/machina_skill_controller.h"
#include "game/combat/skills/passives/base_passive_skill_controller.h"
#include "game/combat/skills/targeting/skill_indicator_pool.h"
#include "game/combat/skills/targeting/targeting_behavior.h"
#include "game/data/character/character_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/skill_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/debug/skill_event_test_handlers.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/asset_manager.h"

#include <algorithm>

namespace pellinor {

REGISTER_COMPONENT(UITestSkillEventTargetButton);
REGISTER_COMPONENT(UITestSkillEventTargetSelectionPanel);
REGISTER_COMPONENT(UITestSkillEventController);
REGISTER_COMPONENT(TestSkillEventManager);

namespace {

/// Its lines go to staging and development, its errors to every channel.
constexpr Logger LOG;

} // namespace

void UITestSkillEventTargetButton::Describe(Fields& fields) {
    fields("button", button);
    fields("checkMark", checkMark);
    fields("targetName", targetName);
    fields("backgroundImage", backgroundImage);
}

// Expects a button that is not selected yet, because the current background colour is saved here
// as the one to return to. It also adds a click handler on each call, so it should run once per
// button; Dispose takes the handler off.
void UITestSkillEventTargetButton::Setup(BaseCharacterController* character) {
    targetController = character;
    if (checkMark)
        checkMark->SetActive(false);
    if (backgroundImage)
        defaultBackgroundColor = backgroundImage->GetColor();
    if (button)
        button->EventClicked.Add(this, &UITestSkillEventTargetButton::OnClicked);
}

// Flips the state first and reports afterwards, so a listener receives the state after the click:
// the first click on a fresh button reports true.
void UITestSkillEventTargetButton::OnClicked() {
    SetButtonStatus(!isSelected);
    TargetButtonClicked(this, isSelected);
}

// Changes the look and the flag without raising TargetButtonClicked. This lets the panel switch a
// button off from inside its own click handler without being called again.
void UITestSkillEventTargetButton::SetButtonStatus(bool selected) {
    isSelected = selected;
    if (checkMark)
        checkMark->SetActive(selected);
    if (backgroundImage)
        backgroundImage->SetColor(selected ? SELECTED_BACKGROUND_COLOR : defaultBackgroundColor);
}

void UITestSkillEventTargetButton::SetTargetName(const std::string& name) {
    if (targetName)
        targetName->SetText(name);
}

// Clear drops every listener on the click event, including ones added from elsewhere.
void UITestSkillEventTargetButton::Dispose() {
    SetButtonStatus(false);
    if (button)
        button->EventClicked.Clear();
}

void UITestSkillEventTargetSelectionPanel::Describe(Fields& fields) {
    fields("targetButtonTemplate", targetButtonTemplate);
    fields("targetButtonContainer", targetButtonContainer);
}

// Adds to the buttons already there, so a caller that wants a fresh list runs CleanUpButtonList
// first, as UpdateTargetList does. Null characters get no button.
void UITestSkillEventTargetSelectionPanel::Setup(const CharacterList& characters) {
    for (const Ref<BaseCharacterController>& character : characters) {
        if (!character || !targetButtonTemplate)
            continue;
        const Ref<UITestSkillEventTargetButton> button = Instantiate(targetButtonTemplate, targetButtonContainer.Get());
        // Shows the copy even when the template itself is kept inactive in the scene.
        button->GetSceneObject()->SetActive(true);
        button->Setup(character.Get());
        // Without character data the scene object's name stands in for the ID.
        button->SetTargetName(character->CharacterData() ? character->CharacterData()->ID : character->GetName());
        button->TargetButtonClicked.Add(this, &UITestSkillEventTargetSelectionPanel::OnTargetButtonClicked);
        targetButtonList.push_back(button);
    }
}

// Unhooks each button before destroying it, then empties both lists. The selection holds
// references to the same buttons, so leaving it filled would keep entries for targets that are no
// longer offered.
void UITestSkillEventTargetSelectionPanel::CleanUpButtonList() {
    for (const Ref<UITestSkillEventTargetButton>& button : targetButtonList) {
        if (!button)
            continue;
        button->TargetButtonClicked.Remove(this);
        button->Dispose();
        Destroy(button->GetSceneObject());
    }
    targetButtonList.clear();
    selectedTargetButtonList.clear();
}

// Sets the limit that OnTargetButtonClicked applies: 0 records no clicks, a positive number caps
// the selection, and a negative one leaves it unlimited. The old selection is dropped because it
// was made under the previous limit.
void UITestSkillEventTargetSelectionPanel::SetMaxTargetAmount(int amount) {
    maxTargetAmount = amount;
    SetAllTargetButtonStatus(false);
    selectedTargetButtonList.clear();
}

// Touches the buttons' look and flag but not the list of selected ones. A caller that switches
// everything off must clear that list too, as SetMaxTargetAmount does.
void UITestSkillEventTargetSelectionPanel::SetAllTargetButtonStatus(bool isSelected) {
    for (const Ref<UITestSkillEventTargetButton>& button : targetButtonList) {
        if (button)
            button->SetButtonStatus(isSelected);
    }
}

// Lets go of a target without a click, for instance when the character dies. A character that is
// not selected changes nothing.
void UITestSkillEventTargetSelectionPanel::Deselect(const BaseCharacterController* character) {
    const auto found = std::ranges::find_if(selectedTargetButtonList, [character](const auto& button) {
        return button && button->Target().Get() == character;
    });
    if (found == selectedTargetButtonList.end())
        return;
    // Copies the reference first, since erasing the entry invalidates the iterator it would be
    // read through.
    const Ref<UITestSkillEventTargetButton> button = *found;
    selectedTargetButtonList.erase(found);
    button->SetButtonStatus(false);
}

// Keeps the selection in click order, oldest first, and the indicators in step with it. The button
// has already flipped itself, so isSelected is its new state.
void UITestSkillEventTargetSelectionPanel::OnTargetButtonClicked(UITestSkillEventTargetButton* button,
                                                                 bool isSelected) {
    if (maxTargetAmount == 0)
        return;
    const auto found =
        std::ranges::find_if(selectedTargetButtonList,
                             [button](const Ref<UITestSkillEventTargetButton>& each) { return each.Get() == button; });
    if (!isSelected && found != selectedTargetButtonList.end()) {
        if (controller)
            controller->SetTargetIndicatorStatus(button->Target().Get(), false);
        selectedTargetButtonList.erase(found);
        return;
    }
    selectedTargetButtonList.push_back(button);
    if (controller)
        controller->SetTargetIndicatorStatus(button->Target().Get(), true);
    // The new target is added before the limit is checked, so the oldest makes room. With a limit
    // of 2 and A, B selected, clicking C gives A, B, C; 3 is over 2, so A is removed and its
    // button and indicator go off. A negative limit skips this.
    if (maxTargetAmount >= 0 && Count(selectedTargetButtonList) > maxTargetAmount) {
        const Ref<UITestSkillEventTargetButton> oldest = selectedTargetButtonList.front();
        selectedTargetButtonList.erase(selectedTargetButtonList.begin());
        if (oldest) {
            oldest->SetButtonStatus(false);
            if (controller)
                controller->SetTargetIndicatorStatus(oldest->Target().Get(), false);
        }
    }
}

void UITestSkillEventController::Describe(Fields& fields) {
    fields("content", content);
    fields("targetSelectionPanel", targetSelectionPanel);
    fields("targetIndicatorTemplate", targetIndicatorTemplate);
    fields("targetIndicatorContainer", targetIndicatorContainer);
    // The skill buttons may be missing from a scene, and the methods below test each one before
    // using it.
    fields.Optional("flashSkillButton", flashSkillButton);
    fields.Optional("crossSkillButton", crossSkillButton);
    fields.Optional("passiveSkillButton", passiveSkillButton);
    fields.Optional("machinaSkillButton", machinaSkillButton);
    fields.Optional("useSkillButton", useSkillButton);
    fields.Optional("defaultColor", defaultColor);
    fields.Optional("flashSkillSelectedColor", flashSkillSelectedColor);
    fields.Optional("crossSkillSelectedColor", crossSkillSelectedColor);
    fields.Optional("passiveSkillSelectedColor", passiveSkillSelectedColor);
    fields.Optional("machinaSkillSelectedColor", machinaSkillSelectedColor);
}

// Stores the links that Setup and the click handlers need. It starts nothing by itself, and the
// manager calls it both while loading and again in SetupCharacters.
void UITestSkillEventController::Init(TestSkillEventManager* owner, CharacterSkillCutsceneManager* cutscenes) {
    manager = owner;
    cutsceneManager = cutscenes;
    targetSelectionPanel->Init(this);
}

void UITestSkillEventController::Setup(const CharacterList& characters) {
    targetSelectionPanel->Setup(characters);
    SetupIndicatorPairs(characters);
    Subscribe();
}

// The flag keeps a second Setup from adding the handlers twice, which would run each click twice.
void UITestSkillEventController::Subscribe() {
    if (isSubscribed)
        return;
    isSubscribed = true;
    // Pairs hold references to the button members, so the loop works on the members themselves.
    // The handlers capture the type by value because this array is gone when they run.
    const std::pair<Ref<engine::Button>&, CharacterSkillTypeEnum> skills[] = {
        {flashSkillButton, CharacterSkillTypeEnum::Flash},
        {crossSkillButton, CharacterSkillTypeEnum::Cross},
        {passiveSkillButton, CharacterSkillTypeEnum::Passive},
        {machinaSkillButton, CharacterSkillTypeEnum::Machina},
    };
    for (const auto& [button, type] : skills) {
        if (button)
            button->EventClicked.Add(this, [this, type] { ChooseSkillType(type); });
    }
    if (useSkillButton)
        useSkillButton->EventClicked.Add(this, [this] { TriggerSkillEventButtonClicked(); });
    if (cutsceneManager) {
        cutsceneManager->EventCutsceneStarted.Add(
            this, [this](Guid, const std::string&, CharacterSkillTypeEnum) { OnCutsceneStarted(); });
        cutsceneManager->EventCutsceneEnded.Add(
            this, [this](Guid, const std::string&, CharacterSkillTypeEnum) { OnCutsceneEnded(); });
    }
}

// Resets the flag, so a later Setup can subscribe again.
void UITestSkillEventController::Unsubscribe() {
    isSubscribed = false;
    for (const Ref<engine::Button>& button :
         {flashSkillButton, crossSkillButton, passiveSkillButton, machinaSkillButton, useSkillButton}) {
        if (button)
            button->EventClicked.Clear();
    }
    // The cut-scene manager is shared with TestSkillEventManager, which listens to the same two
    // events. Only this object's handlers are removed, while the buttons above are cleared
    // outright.
    if (cutsceneManager) {
        cutsceneManager->EventCutsceneStarted.Remove(this);
        cutsceneManager->EventCutsceneEnded.Remove(this);
    }
}

// Handlers go first, so that no click or cut-scene event arrives while indicators and buttons are
// being taken down.
void UITestSkillEventController::Dispose() {
    Unsubscribe();
    RemoveIndicators();
    targetSelectionPanel->Dispose();
}

void UITestSkillEventController::SetActive(bool isActive) {
    if (content)
        content->SetActive(isActive);
}

// Colours the chosen button, fetches the new limit and target group, hides the indicators and
// reports the choice last. A listener to SkillTypeButtonClicked thus finds the new target list in
// place. The type is passed to the manager explicitly, because its own selected type changes only
// through that final event.
void UITestSkillEventController::ChooseSkillType(CharacterSkillTypeEnum type) {
    const std::tuple<Ref<engine::Button>&, CharacterSkillTypeEnum, Color> skills[] = {
        {flashSkillButton, CharacterSkillTypeEnum::Flash, flashSkillSelectedColor},
        {crossSkillButton, CharacterSkillTypeEnum::Cross, crossSkillSelectedColor},
        {passiveSkillButton, CharacterSkillTypeEnum::Passive, passiveSkillSelectedColor},
        {machinaSkillButton, CharacterSkillTypeEnum::Machina, machinaSkillSelectedColor},
    };
    for (const auto& [button, buttonType, selectedColor] : skills) {
        if (button && button->GetImage())
            button->GetImage()->SetColor(buttonType == type ? selectedColor : defaultColor);
    }
    if (manager) {
        // The limit is set before the buttons are replaced; the new buttons then start unselected
        // under it.
        targetSelectionPanel->SetMaxTargetAmount(manager->GetSkillTargetAmount(type));
        UpdateTargetList(manager->GetSkillTargetGroup(type));
    }
    for (const auto& [character, indicator] : characterIndicatorPair) {
        if (indicator)
            indicator->GetSceneObject()->SetActive(false);
    }
    SkillTypeButtonClicked(type);
}

// Replaces both buttons and indicators. The old indicators must go before SetupIndicatorPairs,
// which skips characters that already have one.
void UITestSkillEventController::UpdateTargetList(const CharacterList& characters) {
    targetSelectionPanel->CleanUpButtonList();
    targetSelectionPanel->Setup(characters);
    RemoveIndicators();
    SetupIndicatorPairs(characters);
}

// Returns the targets in the order they were picked and leaves out those whose button or character
// no longer exists.
CharacterList UITestSkillEventController::GetSelectedTargetList() const {
    CharacterList targets;
    for (const Ref<UITestSkillEventTargetButton>& button : targetSelectionPanel->SelectedTargetButtonList()) {
        if (button && button->Target())
            targets.push_back(button->Target());
    }
    return targets;
}

// Compares raw pointers over the whole map, since callers hold a plain pointer rather than the
// map's key type. Gives null when the character has no indicator.
Ref<UITargetIndicator> UITestSkillEventController::IndicatorOf(const BaseCharacterController* character) const {
    for (const auto& [owner, indicator] : characterIndicatorPair) {
        if (owner.Get() == character)
            return indicator;
    }
    return nullptr;
}

// Expects a character that went through SetupIndicatorPairs. For others it logs an error and
// leaves the indicators alone; the name in the message is guarded because the character may be
// null.
void UITestSkillEventController::SetTargetIndicatorStatus(BaseCharacterController* character, bool isShown) {
    const Ref<UITargetIndicator> indicator = IndicatorOf(character);
    if (!indicator) {
        LOG.Error("targetDict doesn't contain indicator for target : {}",
                  character ? character->GetSceneObject()->Name() : std::string("null"));
        return;
    }
    indicator->GetSceneObject()->SetActive(isShown);
    if (isShown)
        indicator->FollowTarget();
}

// One indicator and one death handler per character: the IndicatorOf test skips a character that
// occurs twice in the list or is left from an earlier call. New indicators start hidden and appear
// when their target is picked.
void UITestSkillEventController::SetupIndicatorPairs(const CharacterList& characters) {
    for (const Ref<BaseCharacterController>& character : characters) {
        if (!character || !targetIndicatorTemplate || IndicatorOf(character.Get()))
            continue;
        const Ref<UITargetIndicator> indicator = Instantiate(targetIndicatorTemplate, targetIndicatorContainer.Get());
        characterIndicatorPair[character] = indicator;
        indicator->SetCharacter(character.Get());
        indicator->GetSceneObject()->SetActive(false);
        character->EventCharacterDied.Add(this, [this](BaseCharacterController* died) { OnTargetDied(died); });
    }
}

// The button and the indicator pair stay in place; just the selection and the visible marker are
// given up.
void UITestSkillEventController::OnTargetDied(BaseCharacterController* character) {
    // A defeated target is no target any more: its marker goes and its button lets go.
    if (const Ref<UITargetIndicator> indicator = IndicatorOf(character))
        indicator->GetSceneObject()->SetActive(false);
    targetSelectionPanel->Deselect(character);
}

// The characters can outlive this target list, so the death handlers have to be taken off them
// here. Otherwise each change of skill type would add another handler to the same characters. The
// null tests cover characters or indicators that went first.
void UITestSkillEventController::RemoveIndicators() {
    for (const auto& [character, indicator] : characterIndicatorPair) {
        if (character)
            character->EventCharacterDied.Remove(this);
        if (indicator)
            Destroy(indicator->GetSceneObject());
    }
    characterIndicatorPair.clear();
}

void UITestSkillEventController::SetUseButtonInteractable(bool isInteractable) {
    if (useSkillButton)
        useSkillButton->SetInteractable(isInteractable);
}

TestSkillEventManager::TestSkillEventManager() = default;
TestSkillEventManager::~TestSkillEventManager() = default;

void TestSkillEventManager::Describe(Fields& fields) {
    fields("skillPanel", skillPanel);
    // The panel above is the one required field. OnStart tests the data manager, the remote
    // configuration and both character lists before it loads anything from them.
    fields.Optional("gameDataManager", gameDataManager);
    fields.Optional("userDataManager", userDataManager);
    fields.Optional("remoteConfigController", remoteConfigController);
    fields.Optional("spawnPointTemplate", spawnPointTemplate);
    fields.Optional("characterPool", characterPool);
    fields.Optional("skillIndicatorPool", skillIndicatorPool);
    fields.Optional("cutsceneManager", cutsceneManager);
    fields.Optional("testSkillEventPlayer", testSkillEventPlayer);
    fields.Optional("testSkillEventEnemy", testSkillEventEnemy);
    fields.Optional("playerContainer", playerContainer);
    fields.Optional("characterSpawnPos", characterSpawnPos);
    fields.Optional("mockupSkillCharacterSpawnPos", mockupSkillCharacterSpawnPos);
    fields.Optional("enemiesContainer", enemiesContainer);
    fields.Optional("mockupPassiveSkillContainer", mockupPassiveSkillContainer);
    fields.Optional("flashSkillLevel", flashSkillLevel);
    fields.Optional("crossSkillLevel", crossSkillLevel);
    fields.Optional("passiveSkillLevel", passiveSkillLevel);
    fields.Optional("machinaSkillLevel", machinaSkillLevel);
    fields.Optional("isUseMockupPassiveSkill", isUseMockupPassiveSkill);
    fields.Optional("mockupPassiveSkillID", mockupPassiveSkillID);
    fields.Optional("targetCharacterIndex", targetCharacterIndex);
}

// Makes the time controller at creation, so that it exists when a caller runs SetupCharacters
// directly, without InitRoutine.
void TestSkillEventManager::OnCreated() {
    timeController = MakeOwned<TimeController>();
}

void TestSkillEventManager::OnStart() {
    // A scene without the game's services, as a test builds it, is set up by its caller instead.
    if (gameDataManager && remoteConfigController && testSkillEventPlayer && testSkillEventEnemy)
        initRoutine.Restart(InitRoutine());
    // Registered whether or not the scene loads itself; OnDestroyed takes the entry out again.
    SharedContext::Add(this);
}

// Brings the services up in the order they depend on each other: shared asset manager and event
// channels, player data, remote configuration, game data, then the character manager built on
// them. Characters are loaded after that, and SetupCharacters comes last.
Routine TestSkillEventManager::InitRoutine() {
    assetManager = MakeOwned<AssetManager>();
    SharedContext::Add(assetManager.Get());
    // The characters' state machines and the skills find the game's event channels and the player data here.
    gameEventServiceManager = MakeOwned<GameEventServiceManager>();
    if (userDataManager)
        userDataManager->Init(nullptr);
    fetchConfigManager = MakeOwned<FetchConfigManager>(*remoteConfigController);
    fetchConfigManager->FetchConfig();
    gameDataManager->Init(remoteConfigController.Get());
    gameDataManager->LoadRemoteGameConfig();
    // The character manager and the stage loading below read game data, so nothing goes on until
    // the remote configuration has arrived.
    co_await WaitUntil([this] { return gameDataManager && gameDataManager->HasObtainedRemoteConfig(); });

    characterManager = MakeOwned<CharacterManager>(gameDataManager.Get(), userDataManager.Get(), nullptr);
    timeController->Init();
    skillPanel->Init(this, cutsceneManager.Get());
    if (cutsceneManager)
        cutsceneManager->Init(timeController.Get());
    setupStageRoutine.Restart(SetupStageRoutine());
    // Waits for the whole stage, so both controller lists are filled before the cut-scenes are
    // preloaded for them.
    co_await setupStageRoutine.Handle();

    if (cutsceneManager && cutsceneManager->GetCutsceneLoader())
        co_await cutsceneManager->GetCutsceneLoader()->PreloadCharacterCutscenes(
            CharacterList(playerControllers.begin(), playerControllers.end()));
    // The two members are passed by value. SetupCharacters gets copies, and moving those back into
    // the same members does no harm.
    SetupCharacters(playerControllers, enemyControllers);
}

Routine TestSkillEventManager::SetupStageRoutine() {
    skillEventPlayerCharacterDataList = testSkillEventPlayer->Characters();
    // The pool serves each character from what it has made ready, as a stage's preload leaves it.
    if (characterPool) {
        // Counts how many copies of each character are needed. If one player entry and two enemies
        // resolve to the same data object, its count is 3 and the pool is asked to prepare three.
        // IDs without character data are left out.
        Map<Shared<BaseCharacterData>, int> characters;
        for (const SkillEventPlayerCharacterData& entry : skillEventPlayerCharacterDataList) {
            if (const Shared<BaseCharacterData> data = gameDataManager->TryGetCharacterData(entry.Stats()->ID))
                characters[data] += 1;
        }
        for (const Shared<TestSkillEventEnemyModel>& enemy : testSkillEventEnemy->Enemies()) {
            if (const Shared<BaseCharacterData> data = gameDataManager->TryGetCharacterData(enemy->ID))
                characters[data] += 1;
        }
        co_await characterPool->PreloadCharacters(std::move(characters));
    }
    // Both loads are started before either is awaited, so they can progress side by side. The
    // stage is ready when both have finished.
    loadPlayerRoutine.Restart(LoadPlayerCharactersRoutine());
    loadEnemyRoutine.Restart(LoadEnemyCharactersRoutine());
    co_await loadPlayerRoutine.Handle();
    co_await loadEnemyRoutine.Handle();
}

// Builds the stats from the progress stored in the test entry, passed as overrides. It reads the
// squad, so LoadPlayerCharactersRoutine must have created that first. Callers treat a null result
// as a character they cannot set up.
Shared<CharacterStatInfo> TestSkillEventManager::GetPlayerStatInfo(const SkillEventPlayerCharacterData& entry) const {
    const Shared<PlayerCharacterModel> progress = entry.Progressions();
    const OverrideStatConfig config(progress->XP, progress->Quality, progress->LimitBreak,
                                    progress->AnimaGearPathsProgression, progress->CharacterSkillsProgression,
                                    progress->EnhancementPresets, progress->EnhancementPresetIndex,
                                    progress->CharacterBondsProgression, entry.Stats());
    return characterManager->TryGetPlayerCharacterStatInfo(progress->CharacterID, squad.Get(), config);
}

// Creates the squad, rents the characters side by side, then picks the main character, sets its
// skill levels and loads the flash indicators. The squad comes first because the stats depend on
// it.
Routine TestSkillEventManager::LoadPlayerCharactersRoutine() {
    std::vector<std::string> members;
    for (const SkillEventPlayerCharacterData& entry : skillEventPlayerCharacterDataList)
        members.push_back(entry.ProgressionModel().CharacterId);
    squad = MakeShared<SquadInfo>(0, SquadTypeEnum::Main, "TestSkill", TeamFormationEnum::Formation01, members, false);
    squadManager = MakeOwned<SquadManager>(gameDataManager.Get(), userDataManager.Get(), nullptr);
    // Pairings and elements: the test squad has no player whose levels it could average.
    squadManager->UpdateSquadInternalDataForStoryMode(*squad);

    rentingRoutines.clear();
    // At most one routine is added per entry, so with this reserve the vector does not reallocate
    // and move routines that are already running.
    rentingRoutines.reserve(skillEventPlayerCharacterDataList.size());
    for (int index = 0; index < Count(skillEventPlayerCharacterDataList); ++index) {
        const SkillEventPlayerCharacterData& entry = skillEventPlayerCharacterDataList[index];
        // An entry without a matching spawn position, or with an empty one, is placed at the
        // origin.
        const Vector3 position = index < Count(characterSpawnPos) && characterSpawnPos[index]
                                     ? characterSpawnPos[index]->Position()
                                     : Vector3(0);
        const std::string& id = entry.ProgressionModel().CharacterId;
        // An empty ID ends the loop rather than skipping one entry: with four entries and the
        // third empty, two characters are rented. Missing stats below end it in the same way.
        if (id.empty())
            break;
        const Shared<CharacterStatInfo> stats = GetPlayerStatInfo(entry);
        if (!stats)
            break;
        // The callback may run after this pass of the loop is over, so it captures the stats,
        // entry and position by value.
        rentingRoutines.emplace_back().Restart(
            characterPool->Rent(id, GameplayFactionEnum::Player,
                                Bind(this, [this, stats, entry, position](Ref<BaseCharacterController> character) {
                                    OnPlayerCharacterRented(character, stats, entry, position);
                                })));
    }
    // Every rental has been started by now; this waits for them in turn. The total wait is that of
    // the slowest one, not the sum.
    for (int index = 0; index < Count(rentingRoutines); ++index) {
        const RoutineHandle handle = rentingRoutines[index].Handle();
        co_await handle;
    }
    // Characters are appended as their rentals complete, so the front one is the first to have
    // arrived, which need not be the first entry of the list.
    mainPlayerController = playerControllers.empty() ? nullptr : playerControllers.front();
    SetupMainCharacterSkills();
    co_await LoadFlashSkillIndicatorsRoutine();
}

// Gathers the indicator IDs of the flash skills that need one, preloads them together, then rents
// one for each player. It reads the flash skill data, so InitFlashSkill must have run for the
// players before.
Routine TestSkillEventManager::LoadFlashSkillIndicatorsRoutine() {
    if (!skillIndicatorPool)
        co_return;
    skillIndicatorPool->Initialize();
    std::vector<std::pair<Ref<PlayerCharacterController>, std::string>> indicators;
    for (const Ref<PlayerCharacterController>& player : playerControllers) {
        const Shared<FlashSkillData> data = player && player->GetFlashSkillController()
                                                ? player->GetFlashSkillController()->GetFlashSkillData()
                                                : nullptr;
        // Without skill data this stays at the default value, which the test below treats as no
        // targeting type, so the player is passed over.
        const SkillTargetingTypeEnum targeting = data ? data->GetTargetingType() : SkillTargetingTypeEnum();
        if (targeting && targeting->IsNeedIndicator)
            indicators.emplace_back(
                player, SkillIndicatorDataHelper::GetIndicatorIdFromAOESkill(*data, GameplayFactionEnum::Player));
    }
    std::vector<std::string> ids;
    for (const auto& [player, id] : indicators)
        ids.push_back(id);
    co_await skillIndicatorPool->PreloadSkillIndicators(ids);
    for (const auto& [player, id] : indicators) {
        // The player is checked again inside the callback, because it or its flash skill
        // controller may be gone by the time the rental completes.
        co_await skillIndicatorPool->Rent(id, Bind(this, [player](Ref<BaseSkillIndicator> indicator) {
                                              if (player && player->GetFlashSkillController())
                                                  player->GetFlashSkillController()->SetSkillIndicator(indicator.Get());
                                          }));
    }
}

// Prepares one rented character: placing, stats, then combat and the four skills at the levels its
// entry gives. Something other than a player character is ignored. For the main character,
// SetupMainCharacterSkills later replaces these skill levels with the ones set on this component.
void TestSkillEventManager::OnPlayerCharacterRented(Ref<BaseCharacterController> character,
                                                    Shared<CharacterStatInfo> stats,
                                                    SkillEventPlayerCharacterData entry, Vector3 position) {
    const Ref<PlayerCharacterController> player = character.As<PlayerCharacterController>();
    if (!player)
        return;
    if (playerContainer)
        player->GetTransform()->SetParent(playerContainer.Get(), true);
    player->GetSceneObject()->SetActive(true);
    // Set after the parent, so that the container does not decide where the character ends up.
    player->GetTransform()->SetPosition(position);
    if (cutsceneManager)
        player->SetCutsceneManager(cutsceneManager.Get());
    player->InitStats(*stats);
    const Shared<PlayerCharacterModel> progress = entry.Progressions();
    player->InitCombat(progress->GetSkillLevel(CharacterSkillTypeEnum::BasicAttack));
    player->InitCrossSkill(*stats, progress->GetSkillLevel(CharacterSkillTypeEnum::Cross));
    player->InitFlashSkill(*stats, progress->GetSkillLevel(CharacterSkillTypeEnum::Flash));
    player->InitPassiveSkill(*stats, progress->GetSkillLevel(CharacterSkillTypeEnum::Passive));
    player->InitMachinaSkill(*stats, progress->GetSkillLevel(CharacterSkillTypeEnum::Machina));
    if (player->MovementController())
        player->MovementController()->SetBypassGameStateChecking(true);
    if (player->CombatController())
        player->CombatController()->SetAttackStateToReady();
    // Added last, so the list holds just those characters whose setup is complete.
    playerControllers.push_back(player);
}

// Initialises the main character's skills again with the test levels from this component. The
// passive is either the character's own or, with the mockup switched on, the one named by
// mockupPassiveSkillID.
void TestSkillEventManager::SetupMainCharacterSkills() {
    if (!mainPlayerController)
        return;
    const std::string mainId = mainPlayerController->GetGameDataID();
    // Looks the entry up by ID instead of taking the first one, because the main character is the
    // first to be rented, not the first listed.
    const auto entry = std::ranges::find_if(skillEventPlayerCharacterDataList, [&mainId](const auto& each) {
        return each.ProgressionModel().CharacterId == mainId;
    });
    const Shared<CharacterStatInfo> stats =
        entry != skillEventPlayerCharacterDataList.end() ? GetPlayerStatInfo(*entry) : nullptr;
    if (!stats)
        return;
    mainPlayerController->InitFlashSkill(*stats, flashSkillLevel);
    mainPlayerController->InitCrossSkill(*stats, crossSkillLevel);
    mainPlayerController->InitMachinaSkill(*stats, machinaSkillLevel);
    if (!isUseMockupPassiveSkill)
        return mainPlayerController->InitPassiveSkill(*stats, passiveSkillLevel);
    if (mockupPassiveSkillID.empty())
        return LOG.Error("mockupPassiveSkillID is null or empty");
    const Shared<PassiveSkillData> passive = gameDataManager->TryGetPassiveSkillDataById(mockupPassiveSkillID);
    if (!passive)
        return LOG.Error("PassiveSkillData could not be found: {}", mainId);
    if (!mockupPassiveSkillContainer)
        return;
    // Without a global configuration the container gets no extra levels and an extra value of 0.
    const Shared<CharacterGlobalConfig>& global = gameDataManager->GetCharacterGlobalConfig();
    mockupPassiveSkillContainer->Init(mainPlayerController.Get(), passive, passiveSkillLevel,
                                      global ? global->SkillLevelExtras : std::vector<int>{},
                                      global ? global->SkillLevelExtraValue : 0);
    // Comes after the container's Init, so the character is not given a container without a skill.
    mainPlayerController->SetPassiveSkillContainer(mockupPassiveSkillContainer.Get());
}

// Unlike the players, enemies are rented one after another, so enemyControllers keeps the order of
// the list. One without stats is passed over and the loop continues.
Routine TestSkillEventManager::LoadEnemyCharactersRoutine() {
    for (const Shared<TestSkillEventEnemyModel>& model : testSkillEventEnemy->Enemies()) {
        // The result lives in shared storage that the callback owns as well, so writing to it is
        // valid even if this routine has ended. It stays null when no character is delivered.
        auto rented = MakeShared<Ref<BaseCharacterController>>();
        co_await characterPool->Rent(
            model->ID, GameplayFactionEnum::Enemy,
            Bind(this, [rented](Ref<BaseCharacterController> character) { *rented = character; }));
        const Ref<BaseCharacterController> enemy = *rented;
        // Stays null when the rental gave no enemy, so the single test on the stats below covers
        // both cases.
        const Shared<CharacterStatInfo> stats =
            enemy && characterManager ? characterManager->TryGetEnemyCharacterStatInfo(
                                            model->ID, model->Level, {}, {},
                                            OverrideStatConfig(0, 0, 0, {}, {}, {}, 0, MakeShared<BondRow>(), model))
                                      : nullptr;
        if (!stats)
            continue;
        if (enemiesContainer)
            enemy->GetTransform()->SetParent(enemiesContainer.Get(), true);
        enemy->InitStats(*stats);
        enemy->InitCombat(ENEMY_BASIC_ATTACK_LEVEL);
        enemy->GetSceneObject()->SetActive(true);
        if (enemy->MovementController())
            enemy->MovementController()->SetBypassGameStateChecking(true);
        if (enemy->CombatController())
            enemy->CombatController()->SetAttackStateToReady();
        // Only an enemy with a valid spawn point joins enemyControllers, and with it the target
        // lists and the frame updates. With three children in the template, indices 0 to 2 are
        // accepted, while -1 and 3 are passed over.
        if (!spawnPointTemplate || model->SpawnLocationIndex < 0 ||
            model->SpawnLocationIndex >= spawnPointTemplate->ChildCount())
            continue;
        enemy->GetTransform()->SetPosition(spawnPointTemplate->GetChild(model->SpawnLocationIndex)->Position());
        enemyControllers.push_back(enemy);
    }
}

// The point where both ways of starting meet: InitRoutine ends here, and a caller that builds its
// own characters starts here. It connects cut-scenes, panel and skill handlers, gives both sides a
// target, and then lets the updates begin.
void TestSkillEventManager::SetupCharacters(std::vector<Ref<PlayerCharacterController>> players,
                                            CharacterList enemies) {
    playerControllers = std::move(players);
    enemyControllers = std::move(enemies);
    // Keeps a main character that loading has already chosen and set up.
    if (!mainPlayerController)
        mainPlayerController = playerControllers.empty() ? nullptr : playerControllers.front();
    for (const Ref<PlayerCharacterController>& player : playerControllers) {
        if (player && cutsceneManager)
            player->SetCutsceneManager(cutsceneManager.Get());
    }
    if (!timeController->IsInitialized())
        timeController->Init();
    // The panel needs its manager before Setup, since choosing a skill type asks the manager for
    // the limit and the target group.
    skillPanel->Init(this, cutsceneManager.Get());
    skillPanel->Setup(enemyControllers);
    const CharacterList squadMembers(playerControllers.begin(), playerControllers.end());
    flashSkillHandler = MakeOwned<TestSkillEventFlashSkillHandler>();
    flashSkillHandler->Init(squadMembers, nullptr);
    crossSkillHandler = MakeOwned<TestSkillEventCrossSkillHandler>();
    crossSkillHandler->Init(squadMembers, this);
    // Targets are given out when both sides have someone. This test also guarantees a front enemy
    // and a valid range for the clamp below.
    if (!playerControllers.empty() && !enemyControllers.empty()) {
        for (const Ref<PlayerCharacterController>& player : playerControllers) {
            player->SetTarget(enemyControllers.front().Get());
            // The sighting check is forced after SetTarget, so that it runs with the new target.
            if (player->SightingRangeTrigger())
                player->SightingRangeTrigger()->ForceUpdateSightingCheck();
        }
        // Keeps the configured index inside the list: with two players, 5 becomes 1 and -1 becomes
        // 0. The clamp needs an upper bound of at least 0, which the non-empty list provides.
        targetCharacterIndex = std::clamp(targetCharacterIndex, 0, Count(playerControllers) - 1);
        for (const Ref<BaseCharacterController>& enemy : enemyControllers) {
            enemy->SetTarget(playerControllers[targetCharacterIndex].Get());
            if (enemy->SightingRangeTrigger())
                enemy->SightingRangeTrigger()->ForceUpdateSightingCheck();
        }
    }
    allyCharacters = squadMembers;
    opponentCharacters = enemyControllers;
    Subscribe();
    // Set at the very end, because OnUpdate can run while loading is still in progress and must
    // not touch characters that are half set up.
    isSetupCompleted = true;
}

// Finds the main character's controller for a skill type. Null means there is no main character,
// it lacks that skill, or the type is not one of the four.
BaseSkillController* TestSkillEventManager::SkillOf(CharacterSkillTypeEnum type) const {
    if (!mainPlayerController)
        return nullptr;
    if (type == CharacterSkillTypeEnum::Flash)
        return mainPlayerController->GetFlashSkillController().Get();
    if (type == CharacterSkillTypeEnum::Cross)
        return mainPlayerController->GetCrossSkillController().Get();
    if (type == CharacterSkillTypeEnum::Machina)
        return mainPlayerController->GetMachinaSkillController().Get();
    if (type == CharacterSkillTypeEnum::Passive) {
        // With the mockup switched on, the answer comes from its container alone; the character's
        // own passive is not used even when the container is missing.
        if (isUseMockupPassiveSkill)
            return mockupPassiveSkillContainer ? mockupPassiveSkillContainer->PassiveSkillController().Get() : nullptr;
        return mainPlayerController->PassiveSkillController().Get();
    }
    return nullptr;
}

// The result goes to SetMaxTargetAmount. A skill type without a controller gives 0, so the panel
// records no clicks; a type that is not one of the four skills gives 1.
int TestSkillEventManager::GetSkillTargetAmount(CharacterSkillTypeEnum type) const {
    const bool isSkill = type == CharacterSkillTypeEnum::Flash || type == CharacterSkillTypeEnum::Cross ||
                         type == CharacterSkillTypeEnum::Machina || type == CharacterSkillTypeEnum::Passive;
    if (!isSkill)
        return 1;
    const BaseSkillController* skill = SkillOf(type);
    return skill ? skill->GetMaxTargetAmount() : 0;
}

// Lets the skill itself pick its possible targets from both sides, so a skill may offer allies,
// enemies or a mix. An unknown type or a missing controller gives an empty list, for which the
// panel shows no buttons. The result is also kept in targetGroup.
CharacterList TestSkillEventManager::GetSkillTargetGroup(CharacterSkillTypeEnum type) {
    const bool isSkill = type == CharacterSkillTypeEnum::Flash || type == CharacterSkillTypeEnum::Cross ||
                         type == CharacterSkillTypeEnum::Machina || type == CharacterSkillTypeEnum::Passive;
    if (!isSkill) {
        LOG.Error("Invalid Skill Target Group");
        targetGroup.clear();
        return targetGroup;
    }
    const BaseSkillController* skill = SkillOf(type);
    if (!skill) {
        targetGroup.clear();
        return targetGroup;
    }
    const CharacterList allies(playerControllers.begin(), playerControllers.end());
    targetGroup = skill->GetTestTargetGroup(allies, enemyControllers);
    return targetGroup;
}

// Compares data IDs and returns the first match. If the same character is in the squad twice, the
// later one is not found this way.
Ref<PlayerCharacterController> TestSkillEventManager::GetPlayableCharacter(const std::string& characterID) const {
    for (const Ref<PlayerCharacterController>& player : playerControllers) {
        if (player && player->CharacterData() && player->CharacterData()->ID == characterID)
            return player;
    }
    return nullptr;
}

// Lists the entries in their given order, without any partner: the second entry gets squad index 1
// and partner index -1.
std::vector<CharacterPairingInfo> TestSkillEventManager::GetCharacterPairingInfos() const {
    std::vector<CharacterPairingInfo> pairings;
    for (int index = 0; index < Count(skillEventPlayerCharacterDataList); ++index) {
        pairings.push_back(
            CharacterPairingInfo{.CharacterID = skillEventPlayerCharacterDataList[index].ProgressionModel().CharacterId,
                                 .CharacterSquadIndex = index,
                                 .PartnerSquadIndex = -1});
    }
    return pairings;
}

// The flag makes a repeated SetupCharacters harmless here; without it each press of the use button
// would trigger the skill twice.
void TestSkillEventManager::Subscribe() {
    if (isSubscribed)
        return;
    isSubscribed = true;
    skillPanel->SkillTypeButtonClicked.Add(this, &TestSkillEventManager::OnSkillTypeButtonClicked);
    skillPanel->TriggerSkillEventButtonClicked.Add(this, &TestSkillEventManager::OnTriggerSkillEventButtonClicked);
    if (cutsceneManager) {
        cutsceneManager->EventCutsceneStarted.Add(this, &TestSkillEventManager::OnCutsceneStarted);
        cutsceneManager->EventCutsceneEnded.Add(this, &TestSkillEventManager::OnCutsceneEnded);
    }
}

// Tests the panel and the cut-scene manager because either may already be gone when the scene is
// torn down.
void TestSkillEventManager::Unsubscribe() {
    isSubscribed = false;
    if (skillPanel) {
        skillPanel->SkillTypeButtonClicked.Remove(this);
        skillPanel->TriggerSkillEventButtonClicked.Remove(this);
    }
    if (cutsceneManager) {
        cutsceneManager->EventCutsceneStarted.Remove(this);
        cutsceneManager->EventCutsceneEnded.Remove(this);
    }
}

// Unhooks the events before anything is disposed, so that nothing calls back into a manager that
// is half taken down. The shared entries go while the objects behind them still exist, and the
// base class has its turn last.
void TestSkillEventManager::OnDestroyed() {
    Unsubscribe();
    if (skillPanel)
        skillPanel->Dispose();
    if (flashSkillHandler)
        flashSkillHandler->Dispose();
    if (crossSkillHandler)
        crossSkillHandler->Dispose();
    rentingRoutines.clear();
    isSetupCompleted = false;
    // Removes the entry only if it still points at this object. Another manager that has
    // registered itself since then stays in place, and the same holds for the asset manager below.
    if (SharedContext::Get<TestSkillEventManager>().Get() == this)
        SharedContext::Remove<TestSkillEventManager>();
    if (gameEventServiceManager)
        gameEventServiceManager->Dispose();
    if (assetManager && SharedContext::Get<AssetManager>().Get() == assetManager.Get())
        SharedContext::Remove<AssetManager>();
    Component::OnDestroyed();
}

void TestSkillEventManager::OnUpdate() {
    if (!isSetupCompleted)
        return;
    // The characters get the time returned by the time controller rather than the raw frame time,
    // so all of them share one clock, whose speed the cut-scene handlers set.
    const float deltaTime = timeController->UpdateLogic(Clock::DeltaTime());
    for (const Ref<PlayerCharacterController>& player : playerControllers) {
        if (player)
            player->UpdateLogic(deltaTime);
    }
    for (const Ref<BaseCharacterController>& enemy : enemyControllers) {
        if (enemy)
            enemy->UpdateLogic(deltaTime);
    }
}

// Remembers the type for the next press of the use button. Until a type has been chosen, that
// button does nothing.
void TestSkillEventManager::OnSkillTypeButtonClicked(CharacterSkillTypeEnum type) {
    selectedSkillType = type;
    LOG.Info("Current Selected Skill : {}", type.ToString());
    if (cutsceneManager)
        cutsceneManager->Subscribe();
}

void TestSkillEventManager::OnCutsceneStarted(Guid, const std::string&, CharacterSkillTypeEnum) {
    timeController->SetGameSpeed(GameSpeedEnum::Cutscene);
}

// Returns to combat speed at once but leaves the clearing to a routine, because this still runs
// inside the cut-scene's own end event.
void TestSkillEventManager::OnCutsceneEnded(Guid, const std::string&, CharacterSkillTypeEnum) {
    timeController->SetGameSpeed(GameSpeedEnum::Combat);
    clearCutsceneRoutine.Restart(ClearCutsceneRoutine());
}

Routine TestSkillEventManager::ClearCutsceneRoutine() {
    // After the cut-scene's own end, and only when no cross skill follows it.
    co_await NextFrame();
    // A running cutsceneRoutine means the next cut-scene is already being prepared, and clearing
    // now would take it away.
    if (cutsceneManager && !cutsceneRoutine.IsRunning())
        cutsceneManager->ClearSkillCutscene();
}

// Call it after the skill has triggered: the cut-scene manager must already hold the result of the
// skill's action. Without one, or when the manager decides against a cut-scene, nothing is played.
void TestSkillEventManager::PlaySkillCutscene(CharacterSkillTypeEnum type) {
    if (cutsceneManager && cutsceneManager->HasSkillActionResult(type) && cutsceneManager->ShouldPlayCutscene(type))
        cutsceneRoutine.Restart(PlaySkillCutsceneRoutine(type));
}

Routine TestSkillEventManager::PlaySkillCutsceneRoutine(CharacterSkillTypeEnum type) {
    // A flash skill's cut-scene was loaded with the squad; a cross skill's is loaded when it is needed.
    if (type == CharacterSkillTypeEnum::Cross) {
        cutsceneManager->LoadCrossSkillCutscene();
        // The wait also ends when the manager or its loader disappears, since the load could then
        // no longer be reported as done. The test after it handles that case.
        co_await WaitUntil([this] {
            return !cutsceneManager || !cutsceneManager->GetCutsceneLoader() ||
                   cutsceneManager->GetCutsceneLoader()->IsCurrentCrossSkillLoadDone();
        });
    }
    if (!cutsceneManager)
        co_return;
    // Setup has to finish before playing, hence the wait between the two. The manager is tested
    // again afterwards, because it may be gone by then.
    cutsceneManager->SetupSkillCutscene(type);
    co_await cutsceneManager->WaitForSetupRoutine(type);
    if (cutsceneManager)
        cutsceneManager->PlayCutscene(type);
}

// Hands the picked targets to the chosen skill as mockup targets and triggers it. The targets must
// be set before TriggerSkill, which is to act on them. Cross and flash skills refuse an empty
// selection and may lead to a cut-scene; passive and machina skills accept one and start none
// here.
void TestSkillEventManager::OnTriggerSkillEventButtonClicked() {
    if (!selectedSkillType || !mainPlayerController)
        return;
    const CharacterSkillTypeEnum type = *selectedSkillType;
    const CharacterList targets = skillPanel->GetSelectedTargetList();
    if (type == CharacterSkillTypeEnum::Cross) {
        if (targets.empty())
            return LOG.Error("Please select target before trigger cross skill");
        CrossSkillController* cross = mainPlayerController->GetCrossSkillController().Get();
        if (!cross)
            return LOG.Error("Main player controller doesn't implement cross skill controller");
        cross->SetMockupTargetList(targets);
        // A skill that did not trigger has no cut-scene to play.
        if (cross->TriggerSkill())
            PlaySkillCutscene(type);
    } else if (type == CharacterSkillTypeEnum::Flash) {
        if (targets.empty())
            return LOG.Error("Please select target before trigger flash skill");
        FlashSkillController* flash = mainPlayerController->GetFlashSkillController().Get();
        if (!flash)
            return LOG.Error("Main player controller doesn't implement flash skill controller");
        const std::string skillId = flash->GetSkillData() ? flash->GetSkillData()->Id : std::string();
        const auto& behaviours = mainPlayerController->GetTargetingBehaviorContainer();
        // A flash skill takes its targets through the targeting behaviour registered under its
        // skill ID, not through its controller. Without an ID or a behaviour the skill is not
        // triggered.
        const Ref<TargetingBehavior> behaviour =
            !skillId.empty() && behaviours ? behaviours->TryGetTargetingBehavior(skillId) : nullptr;
        if (!behaviour)
            return;
        behaviour->SetMockupActiveSkillTargetList(targets);
        // The handler's use event goes out before the skill itself is triggered.
        if (flashSkillHandler)
            flashSkillHandler->TriggerUseFlashSkillEvent(mainPlayerController.Get());
        if (flash->TriggerSkill())
            PlaySkillCutscene(type);
    } else if (type == CharacterSkillTypeEnum::Passive) {
        // Uses the mockup's controller if it is switched on and its container exists, otherwise
        // the character's own passive. The check below covers a null from either source.
        const Ref<BasePassiveSkillController> passive =
            isUseMockupPassiveSkill && mockupPassiveSkillContainer
                ? Ref<BasePassiveSkillController>(mockupPassiveSkillContainer->PassiveSkillController().Get())
                : mainPlayerController->PassiveSkillController();
        if (!passive)
            return LOG.Error("Main player controller doesn't implement passive skill controller");
        passive->SetMockupTargetList(targets);
        passive->TriggerSkill();
    } else if (type == CharacterSkillTypeEnum::Machina) {
        MachinaSkillController* machina = mainPlayerController->GetMachinaSkillController().Get();
        if (!machina)
            return LOG.Error("Main player controller doesn't implement machina skill controller");
        machina->SetMockupTargetList(targets);
        machina->TriggerSkill();
    }
}

} // namespace pellinor
