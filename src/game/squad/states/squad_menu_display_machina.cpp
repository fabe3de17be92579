/*
 * Runs the machina settings popup as an edit of a working list. Opening it builds
 * machinaStatusModels from the current squad, clicks and drags change that list and raise
 * isMachinaSettingDirty, and closing converts the list back into the squad's settings and updates
 * the preset if the flag is up. The overall auto-use switch is different: it goes to the gameplay
 * setting manager at once. The selected index and the node indexes coming from the popup are
 * positions in machinaStatusModels, so list, selection and popup have to change together.
 */
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/skills/handlers/machina_skill_status_model.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_character_model.h"
#include "game/data/records/character_data.h"
#include "game/data/records/skill_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/logging.h"
#include "game/modes/arena/visualizers/arena_machina_setting_popup_visualizer.h"
#include "game/services/localization/localization_keys.h"
#include "game/squad/states/squad_menu_display_substate.h"
#include "game/squad/visualizers/squad_display_visualizer.h"
#include "game/ui/popups/toast_popup_visualizer.h"

#include <algorithm>

// The machina settings of an arena squad: which machina skills the squad uses by itself in a fight, in which order.
namespace pellinor {
namespace {

constexpr Logger LOG("SquadMenuDisplaySubstate : ");
constexpr std::string_view DEFENSE_AUTO_MACHINA_TOAST = LocalizationKeys::Squad::ARENA_DEFENSE_AUTO_MACHINA;

} // namespace

void SquadMenuDisplaySubstate::SubscribeMachinaSettings() {
    // Starting from nothing lets this be called again, for instance after the popup has been
    // replaced, without handlers being registered twice.
    machinaSubscriptions.Clear();
    if (displayVisualizer)
        machinaSubscriptions.Add(displayVisualizer->EventArenaMachinaButtonClicked, this,
                                 &SquadMenuDisplaySubstate::OnArenaMachinaButtonClicked);
    // The display's button is connected even without a popup. The handlers below belong to the
    // popup's events, and several use it without a test, so the popup has to outlive these
    // subscriptions.
    if (!machinaSettingPopupVisualizer)
        return;
    ArenaMachinaSettingPopupVisualizer& popup = *machinaSettingPopupVisualizer;
    machinaSubscriptions.Add(popup.EventCloseButtonClicked, this,
                             &SquadMenuDisplaySubstate::OnArenaMachinaSettingCloseButtonClicked);
    machinaSubscriptions.Add(popup.EventAutoUseButtonClicked, this, &SquadMenuDisplaySubstate::OnAutoUseButtonClicked);
    machinaSubscriptions.Add(popup.EventSelectedSkillAutoUseButtonClicked, this,
                             &SquadMenuDisplaySubstate::OnSelectedSkillAutoUseButtonClicked);
    machinaSubscriptions.Add(popup.EventMachinaSkillNodeClicked, this,
                             &SquadMenuDisplaySubstate::OnMachinaSkillNodeClicked);
    // Nodes light up under the pointer only while another node is being dragged, to mark where it
    // would land.
    machinaSubscriptions.Add(popup.EventBeginDragMachinaNode, this, [this] {
        machinaSettingPopupVisualizer->SetMachinaSkillNodeShowAuraOnPointerEnter(true);
    });
    machinaSubscriptions.Add(popup.EventEndDragMachinaNode, this, [this] {
        machinaSettingPopupVisualizer->SetMachinaSkillNodeShowAuraOnPointerEnter(false);
    });
    machinaSubscriptions.Add(popup.EventMachinaSkillNodeSwapped, this,
                             &SquadMenuDisplaySubstate::OnMachinaSkillNodeSwapped);
}

// A defence squad always uses its machina skills by itself.
bool SquadMenuDisplaySubstate::IsAutoMachinaEnabled() const {
    if (squadType == SquadTypeEnum::ArenaDefense)
        return true;
    // Without a setting manager auto use counts as off.
    return gameplaySettingManager && gameplaySettingManager->IsAutoMachinaEnabled();
}

// The first argument tells whether the squad can deploy, the second whether auto use is on.
// Without a squad manager the squad counts as unable to deploy.
void SquadMenuDisplaySubstate::RefreshArenaMachinaButton() {
    if (displayVisualizer)
        displayVisualizer->SetArenaMachinaButtonStatus(
            squadManager && squadManager->CheckIfSquadCanDeploy(squadType, currentSquadIndex), IsAutoMachinaEnabled());
}

// Keeps the order of the squad's saved settings, which need not be the order of its slots. Entries
// without an id or with incomplete data are left out, so settings {a, "", b} give two models with
// b at index 1.
std::vector<MachinaSkillStatusModel> SquadMenuDisplaySubstate::GetMachinaSkillStatusModels() const {
    std::vector<MachinaSkillStatusModel> models;
    if (!currentSquad || !gameDataManager)
        return models;
    const CharacterDatas datas = GetCharacterDatas(*currentSquad);
    for (const auto& [characterId, isAutoUsed] : currentSquad->AutoMachinaSettings) {
        if (characterId.empty())
            continue;
        // The skill record is chosen by quality as well as by character, so the quality has to be
        // known first.
        const CharacterSkillQualityEnum quality =
            CharacterHelper::GetSkillQuality(characterId, CharacterSkillTypeEnum::Machina);
        const Shared<MachinaSkillData> skill =
            gameDataManager->TryGetMachinaSkillDataByCharacterId(characterId, quality);
        if (!skill) {
            LOG.Error("GetMachinaSkillStatusModels: Unable to find machina skill data for character Id {}.",
                      characterId);
            continue;
        }
        // Both lists are searched by id because they follow the slots and not the settings. Their
        // null entries stand for empty slots and are passed over. A setting whose character is no
        // longer in the squad is found in neither, and is logged and dropped.
        const auto model = std::ranges::find_if(datas.PlayerCharacters, [&](const Shared<PlayerCharacterModel>& each) {
            return each && each->CharacterID == characterId;
        });
        const auto data =
            std::ranges::find_if(datas.PlayableCharacters, [&](const Shared<PlayableCharacterData>& each) {
                return each && each->ID == characterId;
            });
        if (model == datas.PlayerCharacters.end() || data == datas.PlayableCharacters.end()) {
            LOG.Error("GetMachinaSkillStatusModels: Unable to get character data for character Id {}.", characterId);
            continue;
        }
        const SkillModel* progression = (*model)->CharacterSkillsProgression.TryGet(CharacterSkillTypeEnum::Machina);
        if (!progression) {
            LOG.Error("GetMachinaSkillStatusModels: Unable to find machina skill model for character Id {}.",
                      characterId);
            continue;
        }
        MachinaSkillStatusModel status;
        status.MachinaSkillId = skill->Id;
        // A character with several elements is shown with the first; one with none gets a default
        // element instead of a read from an empty list.
        status.ElementType = (*data)->ElementTypes.empty() ? ElementTypeEnum() : (*data)->ElementTypes.front();
        status.IsAvailable = true;
        status.SkillLevel = progression->Level;
        status.IsLocked = progression->IsLocked;
        status.IsAutoUsed = isAutoUsed;
        models.push_back(std::move(status));
    }
    return models;
}

void SquadMenuDisplaySubstate::OnArenaMachinaButtonClicked() {
    if (!machinaSettingPopupVisualizer || !currentSquad)
        return;
    // Has to match the index passed to ShowPopup below, so that the first skill is selected on
    // both sides.
    selectedMachinaSkillIndex = 0;
    // Taken over from the squad and not reset, so a squad already marked as changed stays marked,
    // and its preset is updated on closing even without a new edit.
    isMachinaSettingDirty = currentSquad->IsMachinaSettingDirty;
    machinaStatusModels = GetMachinaSkillStatusModels();
    machinaSettingPopupVisualizer->ShowPopup(machinaStatusModels, 0, IsAutoMachinaEnabled());
}

void SquadMenuDisplaySubstate::OnAutoUseButtonClicked() {
    // Auto use cannot be switched off for a defence squad, so the click only explains this and
    // changes neither the setting nor the popup.
    if (squadType == SquadTypeEnum::ArenaDefense) {
        if (toastPopupVisualizer)
            toastPopupVisualizer->ShowToastMessage(DEFENSE_AUTO_MACHINA_TOAST);
        return;
    }
    if (gameplaySettingManager)
        gameplaySettingManager->SetAutoMachinaStatus(!IsAutoMachinaEnabled());
    // The state is read again after the write, so the popup shows what the setting now is; without
    // a manager it remains off. The skills' own auto-use flags are untouched, but their nodes are
    // redrawn because they depend on the overall state too.
    machinaSettingPopupVisualizer->PlayAutoUseButtonAnimation(IsAutoMachinaEnabled());
    machinaSettingPopupVisualizer->PopulateMachinaSkillNodes(machinaStatusModels, IsAutoMachinaEnabled());
}

void SquadMenuDisplaySubstate::OnSelectedSkillAutoUseButtonClicked() {
    // Also covers an empty list: the selection is then still 0, and 0 >= 0 returns here.
    if (selectedMachinaSkillIndex < 0 || selectedMachinaSkillIndex >= static_cast<int>(machinaStatusModels.size()))
        return;
    // A reference, so the toggle changes the working list itself, and IsAutoUsed in the calls
    // below is already the new value.
    MachinaSkillStatusModel& selected = machinaStatusModels[selectedMachinaSkillIndex];
    selected.EnableAutoUse(!selected.IsAutoUsed);
    isMachinaSettingDirty = true;
    machinaSettingPopupVisualizer->PlaySelectedSkillAutoUseButtonAnimation(selectedMachinaSkillIndex,
                                                                           selected.IsAutoUsed);
    machinaSettingPopupVisualizer->PopulateMachinaSkillNodeAtIndex(selectedMachinaSkillIndex, selected,
                                                                   IsAutoMachinaEnabled());
}

void SquadMenuDisplaySubstate::OnMachinaSkillNodeClicked(int index) {
    // Comes before the range test, so clicking the selected node again is silent and does not
    // refill the description.
    if (index == selectedMachinaSkillIndex)
        return;
    if (index < 0 || index >= static_cast<int>(machinaStatusModels.size())) {
        LOG.Error("{0}: Unable to select machina skill at index {1}. Index is out of bound.",
                  "OnMachinaSkillNodeClicked", index);
        return;
    }
    selectedMachinaSkillIndex = index;
    machinaSettingPopupVisualizer->PopulateMachinaSkillDescription(index, machinaStatusModels[index]);
}

// The selection follows a node dropped on it; the node dragged onto it keeps its place in the choice.
void SquadMenuDisplaySubstate::OnMachinaSkillNodeSwapped(int firstIndex, int secondIndex) {
    const int count = static_cast<int>(machinaStatusModels.size());
    if (firstIndex < 0 || firstIndex >= count) {
        LOG.Error("{0}: Invalid indices {1} for swapping machina skill.", "OnMachinaSkillNodeSwapped", firstIndex);
        return;
    }
    if (secondIndex < 0 || secondIndex >= count) {
        LOG.Error("{0}: Invalid indices for {1} swapping machina skill.", "OnMachinaSkillNodeSwapped", secondIndex);
        return;
    }
    // With 2 selected, a swap of 0 and 2 moves the selection to 0, where the same skill lands.
    // With 0 selected the index stays 0 and now means the skill that came from 2, which is why the
    // description is filled again below.
    if (selectedMachinaSkillIndex == secondIndex)
        selectedMachinaSkillIndex = firstIndex;
    std::swap(machinaStatusModels[firstIndex], machinaStatusModels[secondIndex]);
    isMachinaSettingDirty = true;
    machinaSettingPopupVisualizer->PopulateMachinaSkillNodes(machinaStatusModels, IsAutoMachinaEnabled());
    machinaSettingPopupVisualizer->PopulateMachinaSkillDescription(selectedMachinaSkillIndex,
                                                                   machinaStatusModels[selectedMachinaSkillIndex]);
}

void SquadMenuDisplaySubstate::OnArenaMachinaSettingCloseButtonClicked() {
    // Passes true directly, without the deploy check of RefreshArenaMachinaButton; none of the
    // popup's handlers changes the squad's members.
    if (displayVisualizer)
        displayVisualizer->SetArenaMachinaButtonStatus(true, IsAutoMachinaEnabled());
    if (!currentSquad)
        return;
    // The squad takes the new list before the preset is updated, because that call is given only
    // the type and index. The squad is written even when nothing was edited, with the flag handed
    // along; only the preset update depends on it.
    currentSquad->UpdateAutoMachinaSettings(CreateSquadAutoMachinaSettings(), isMachinaSettingDirty);
    if (isMachinaSettingDirty && squadManager)
        squadManager->UpdateSquadPreset(squadType, currentSquadIndex);
}

// Returns one entry per squad slot, but in the popup's order: four slots and the models {b off, a
// on} give b off, a on, then two entries with an empty id. Models beyond the number of slots are
// left out, and without a squad the list is empty.
BaseSquadInfo::AutoMachinaList SquadMenuDisplaySubstate::CreateSquadAutoMachinaSettings() const {
    BaseSquadInfo::AutoMachinaList settings;
    const size_t slots = currentSquad ? currentSquad->Characters.size() : 0;
    for (size_t i = 0; i < slots; ++i) {
        if (i >= machinaStatusModels.size()) {
            // Padding for slots without a model; GetMachinaSkillStatusModels skips it on the next
            // opening because its id is empty.
            settings.emplace_back(std::string(), BaseSquadInfo::DEFAULT_AUTO_USE_ENABLE);
            continue;
        }
        const MachinaSkillStatusModel& model = machinaStatusModels[i];
        const Shared<MachinaSkillData> skill =
            gameDataManager ? gameDataManager->TryGetMachinaSkillDataById(model.MachinaSkillId) : nullptr;
        if (!skill) {
            LOG.Error("CreateSquadAutoMachinaSettings: Fail to create auto machina setting for skill {}, game data "
                      "doesn't contain skill data with the same Id.",
                      model.MachinaSkillId);
            // A blank entry keeps the list's length and the places of the entries after it.
            settings.emplace_back();
            continue;
        }
        // The models carry a skill id while the squad's settings are keyed by character, so the
        // skill record is used to get back to the character.
        settings.emplace_back(skill->CharacterId, model.IsAutoUsed);
    }
    return settings;
}

} // namespace pellinor
