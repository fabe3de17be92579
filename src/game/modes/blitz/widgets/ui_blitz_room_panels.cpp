/*
 * Implements the intensity choice and the room panels of the blitz page. Each intensity option
 * gets an index when it is created and reports it on a click; the panel relays that index, while
 * the select-all option is relayed through an event without one. The widgets keep no selection
 * state: a click changes nothing on screen until a new model is populated. Room panels work in the
 * same way, matching model lists to fixed lists of images and slots by position. Subscriptions
 * made during setup are removed by owner in Dispose.
 */
#include "game/modes/blitz/widgets/ui_blitz_room_panels.h"

#include "game/foundation/logging.h"
#include "game/squad/widgets/ui_squad_widgets.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "UIBlitzRoomInfoPanel");

// One name without the other counts as no icon, since loading a sprite takes both.
bool HasIcon(const UIBlitzIntensityLevelOptionModel& model) {
    return !model.IconAtlasName.empty() && !model.IconSpriteName.empty();
}

} // namespace

void UIBlitzIntensityLevelOption::Describe(Fields& fields) {
    fields("optionText", optionText);
    fields("toggleButton", toggleButton);
    fields("selectedIndicator", selectedIndicator);
    fields("unselectedIndicator", unselectedIndicator);
    fields("selectedIcon", selectedIcon);
    fields("unselectedIcon", unselectedIcon);
}

void UIBlitzIntensityLevelOption::Init(int index) {
    // This number is what every later click reports, so it must match the option's position in the
    // model list.
    optionIndex = index;
    toggleButton->ButtonClicked.Add(this, &UIBlitzIntensityLevelOption::OnToggleButtonClicked);
}

void UIBlitzIntensityLevelOption::Populate(const UIBlitzIntensityLevelOptionModel& model) {
    optionText->SetText(model.LocalizedOptionText);
    selectedIndicator->SetActive(model.IsSelected);
    unselectedIndicator->SetActive(!model.IsSelected);
    const bool hasIcon = HasIcon(model);
    // Both icon objects are switched together, but only the one for the current state gets a
    // sprite loaded below.
    selectedIcon->GetSceneObject()->SetActive(hasIcon);
    unselectedIcon->GetSceneObject()->SetActive(hasIcon);
    if (hasIcon)
        spriteLoader.LoadSprite(model.IsSelected ? selectedIcon.Get() : unselectedIcon.Get(), model.IconAtlasName,
                                model.IconSpriteName);
}

void UIBlitzIntensityLevelOption::Depopulate() {
    // Both images are unloaded because the option may have been filled in either state, and a fill
    // loads only one of them.
    spriteLoader.UnloadSprite(selectedIcon.Get());
    spriteLoader.UnloadSprite(unselectedIcon.Get());
    optionText->SetText("");
}

void UIBlitzIntensityLevelOption::Dispose() {
    if (toggleButton)
        toggleButton->ButtonClicked.Remove(this);
    spriteLoader.Dispose();
}

REGISTER_COMPONENT(UIBlitzIntensityLevelOption);

void UIBlitzIntensityLevelPanel::Describe(Fields& fields) {
    fields("selectAllOptionToggleButton", selectAllOptionToggleButton);
    fields("intensityPercentText", intensityPercentText);
    fields("intensityBarEffects", intensityBarEffects);
    // The options come from a template and a holder because their number follows the model, while
    // the bar segments are a fixed list.
    options.Describe(fields, "optionTemplate", "optionHolder");
}

void UIBlitzIntensityLevelPanel::Init() {
    // The index is only a placeholder here: the handler below drops it, as there is just one
    // select-all option.
    selectAllOptionToggleButton->Init(0);
    selectAllOptionToggleButton->EventToggleButtonClicked.Add(
        this, [this](int) { EventSelectAllOptionToggleButtonClicked(); });
    // Indices are taken from this list's size, so it has to be empty before the first option is
    // created.
    optionToggleButtons.clear();
    options.OnCreated(Bind(this, &UIBlitzIntensityLevelPanel::CreateOptionToggleButton));
}

void UIBlitzIntensityLevelPanel::CreateOptionToggleButton(UIBlitzIntensityLevelOption& option) {
    // The size before the push is the new option's index: the first created gets 0, the second 1.
    // Moving the push above this line would shift every reported index by one.
    const int index = Count(optionToggleButtons);
    option.Init(index);
    option.EventToggleButtonClicked.Add(this, [this](int clicked) { EventOptionToggleButtonClicked(clicked); });
    optionToggleButtons.push_back(&option);
}

void UIBlitzIntensityLevelPanel::Populate(const UIBlitzIntensityLevelPanelModel& model) {
    PopulateIntensityBar(model.IntensityBarEffectPercent, model.FormattedIntensityPercentText);
    PopulateIntensityOptionToggleButtons(model.IntensityLevelOptionModels);
    selectAllOptionToggleButton->Populate(model.SelectAllToggleButtonModel);
}

// Splits the range so that the last segment is kept for the full share. With five segments the
// steps are 0.25 wide: 0.5 lights index 2, 0.9 lights index 3, and only 1.0 reaches index 4, whose
// range is 1.0 to 1.25. With no segments the loop does not run and the result is empty.
std::optional<int> UIBlitzIntensityLevelPanel::LitSegment(int segmentCount, float fraction) {
    for (int i = 0; i < segmentCount; ++i) {
        // A single segment would make the divisor zero, so it uses the fixed bounds instead and
        // lights from 1.0 up to but not including 1.1, in effect only at the full share.
        const float lower = segmentCount >= 2 ? float(i) / float(segmentCount - 1) : DEFAULT_LOWER_BOUND;
        const float upper = segmentCount >= 2 ? float(i + 1) / float(segmentCount - 1) : DEFAULT_UPPER_BOUND;
        // Zero is excluded explicitly because the first segment's range starts at 0 and would
        // otherwise light with nothing chosen. The upper bound is exclusive, so neighbouring
        // segments never both match.
        if (fraction != 0 && lower <= fraction && fraction < upper)
            return i;
    }
    return std::nullopt;
}

void UIBlitzIntensityLevelPanel::PopulateIntensityBar(float intensityPercent,
                                                      const std::string& formattedIntensityPercentText) {
    const std::optional<int> lit = LitSegment(Count(intensityBarEffects), intensityPercent);
    // An empty result equals no index, so every segment goes dark; otherwise exactly one is on.
    for (int i = 0; i < Count(intensityBarEffects); ++i)
        intensityBarEffects[i]->SetActive(lit == i);
    intensityPercentText->SetText(formattedIntensityPercentText);
}

// Options are made as they are needed and never destroyed: a difficulty with fewer modifiers only hides the surplus.
void UIBlitzIntensityLevelPanel::PopulateIntensityOptionToggleButtons(
    const std::vector<std::optional<UIBlitzIntensityLevelOptionModel>>& intensityLevelOptions) {
    options.Resize(Count(intensityLevelOptions));
    for (int i = 0; i < Count(intensityLevelOptions); ++i) {
        if (intensityLevelOptions[i])
            options[i]->Populate(*intensityLevelOptions[i]);
        // An entry without data still takes up its row, which keeps option indices aligned with
        // positions in the model.
        options[i]->Show();
    }
}

void UIBlitzIntensityLevelPanel::Depopulate() {
    // Goes through every option created so far, not just those the latest model used, so hidden
    // surplus options release their icons too.
    for (const Ref<UIBlitzIntensityLevelOption>& option : optionToggleButtons)
        if (option)
            option->Depopulate();
    selectAllOptionToggleButton->Depopulate();
}

void UIBlitzIntensityLevelPanel::Dispose() {
    if (selectAllOptionToggleButton) {
        selectAllOptionToggleButton->EventToggleButtonClicked.Remove(this);
        selectAllOptionToggleButton->Dispose();
    }
    // The handlers capture this panel, so they are removed before the options and the list of
    // references are let go.
    for (const Ref<UIBlitzIntensityLevelOption>& option : optionToggleButtons)
        if (option)
            option->EventToggleButtonClicked.Remove(this);
    options.Dispose();
    optionToggleButtons.clear();
}

REGISTER_COMPONENT(UIBlitzIntensityLevelPanel);

void UIBlitzRoomInfoPanel::Describe(Fields& fields) {
    fields("infoButton", infoButton);
    fields("squadSettingButton", squadSettingButton);
    fields("enemyPortraits", enemyPortraits);
    fields("enemyPortraitParents", enemyPortraitParents);
    fields("stageRecommendation", stageRecommendation);
    fields("playableCharacterSlots", playableCharacterSlots);
    fields("bondIcons", bondIcons);
}

void UIBlitzRoomInfoPanel::Init(int index) {
    roomIndex = index;
    // Slots start in their default look, so the panel is presentable before its first fill.
    for (const Ref<UICharacterSlot>& slot : playableCharacterSlots) {
        slot->Init();
        slot->SetDefault();
    }
    infoButton->ButtonClicked.Add(this, &UIBlitzRoomInfoPanel::OnInfoButtonClicked);
    squadSettingButton->ButtonClicked.Add(this, &UIBlitzRoomInfoPanel::OnSquadSettingButtonClicked);
}

// A null model leaves the room as it was.
void UIBlitzRoomInfoPanel::Populate(const UIBlitzRoomInfoPanelModel* model) {
    if (!model)
        return;
    SetEnemyPortraits(*model);
    SetPlayableCharacterIcons(*model);
    SetBondIcons(*model);
    stageRecommendation->SetData(model->EnemyLevel, model->RecommendedElementIcons);
}

void UIBlitzRoomInfoPanel::SetEnemyPortraits(const UIBlitzRoomInfoPanelModel& model) {
    // Without a list the portraits stay unchanged; an empty list, by contrast, hides them all.
    if (!model.EnemyPortraitInfos)
        return;
    const auto& infos = *model.EnemyPortraitInfos;
    // A portrait and its parent are paired by index, and the shorter list sets the limit. With
    // three portraits and two infos the third parent is hidden; infos beyond the portraits are
    // ignored.
    for (int i = 0; i < Count(enemyPortraits) && i < Count(enemyPortraitParents); ++i) {
        const bool isShown = i < Count(infos);
        enemyPortraitParents[i]->SetActive(isShown);
        if (isShown)
            spriteLoader.LoadSprite(enemyPortraits[i].Get(), infos[i].first, infos[i].second);
    }
}

void UIBlitzRoomInfoPanel::SetPlayableCharacterIcons(const UIBlitzRoomInfoPanelModel& model) {
    for (int i = 0; i < Count(playableCharacterSlots); ++i) {
        const auto& icons = model.PlayableCharacterIconInfos;
        // A missing list, a list that is too short and an empty entry all lead to the default
        // slot, so a character from an earlier squad does not linger.
        if (icons && i < Count(*icons) && (*icons)[i])
            playableCharacterSlots[i]->SetCharacterSlot((*icons)[i]);
        else
            playableCharacterSlots[i]->SetDefault();
    }
}

void UIBlitzRoomInfoPanel::SetBondIcons(const UIBlitzRoomInfoPanelModel& model) {
    for (int i = 0; i < Count(bondIcons); ++i) {
        // Stops at the first icon that has no color, which keeps the access below in range and
        // logs at most one error per fill. Surplus colors are ignored.
        if (i >= Count(model.SquadBondColors)) {
            LOG.Error("{0}: Unable get bond color for pair index {1}", "SetBondIcons", i);
            return;
        }
        bondIcons[i]->GetSceneObject()->SetActive(true);
        bondIcons[i]->SetColor(model.SquadBondColors[i]);
    }
}

void UIBlitzRoomInfoPanel::Depopulate() {
    spriteLoader.UnloadAll();
    stageRecommendation->SetSpriteNull();
}

// References are checked here, unlike in Init, so disposal also works on a panel whose slots or
// buttons are not set.
void UIBlitzRoomInfoPanel::Dispose() {
    for (const Ref<UICharacterSlot>& slot : playableCharacterSlots)
        if (slot)
            slot->Dispose();
    if (infoButton)
        infoButton->ButtonClicked.Remove(this);
    if (squadSettingButton)
        squadSettingButton->ButtonClicked.Remove(this);
    spriteLoader.Dispose();
}

REGISTER_COMPONENT(UIBlitzRoomInfoPanel);

} // namespace pellinor
