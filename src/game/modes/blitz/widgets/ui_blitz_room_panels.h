#pragma once

#include "engine/core/math.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/character_slot.h"

namespace pellinor {

class UISquadStageRecommendation;

struct UIBlitzIntensityLevelOptionModel {
    std::string IconAtlasName;
    std::string IconSpriteName;
    std::string LocalizedOptionText;
    bool IsSelected = false;
};

/// One intensity modifier that the player can switch on or off before a blitz run, or the option that switches all.
class UIBlitzIntensityLevelOption : public Component {
public:
    Event<int> EventToggleButtonClicked;

    void Describe(Fields& fields) override;
    void Init(int index);
    void Populate(const UIBlitzIntensityLevelOptionModel& model);
    void Depopulate();
    void Show() { GetSceneObject()->SetActive(true); }
    void Hide() { GetSceneObject()->SetActive(false); }
    void Dispose();

private:
    void OnToggleButtonClicked() { EventToggleButtonClicked(optionIndex); }

    Ref<Text> optionText;
    Ref<GameButton> toggleButton;
    Ref<SceneObject> selectedIndicator;
    Ref<SceneObject> unselectedIndicator;
    Ref<Image> selectedIcon;
    Ref<Image> unselectedIcon;
    UISimpleAtlasSpriteLoader spriteLoader;
    int optionIndex = 0;
};

struct UIBlitzIntensityLevelPanelModel {
    /// The fraction of the options chosen, from 0 to 1.
    float IntensityBarEffectPercent = 0;
    std::string FormattedIntensityPercentText;
    UIBlitzIntensityLevelOptionModel SelectAllToggleButtonModel;
    std::vector<std::optional<UIBlitzIntensityLevelOptionModel>> IntensityLevelOptionModels;
};

/// The intensity face of the blitz page: the selected difficulty's intensity modifiers as options, an option that
/// selects them all, and a bar of segments of which the one matching the chosen share lights up.
class UIBlitzIntensityLevelPanel : public Component {
public:
    static constexpr float DEFAULT_LOWER_BOUND = 1.0f;
    static constexpr float DEFAULT_UPPER_BOUND = 1.1f;

    Event<int> EventOptionToggleButtonClicked;
    Event<> EventSelectAllOptionToggleButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIBlitzIntensityLevelPanelModel& model);
    void Depopulate();
    void Show() { GetSceneObject()->SetActive(true); }
    void Hide() { GetSceneObject()->SetActive(false); }
    void Dispose();

    /// Which bar segment is lit at a share; none at 0.
    static std::optional<int> LitSegment(int segmentCount, float fraction);

private:
    void PopulateIntensityBar(float intensityPercent, const std::string& formattedIntensityPercentText);
    void PopulateIntensityOptionToggleButtons(
        const std::vector<std::optional<UIBlitzIntensityLevelOptionModel>>& intensityLevelOptions);
    void CreateOptionToggleButton(UIBlitzIntensityLevelOption& option);

    Ref<UIBlitzIntensityLevelOption> selectAllOptionToggleButton;
    Ref<Text> intensityPercentText;
    std::vector<Ref<SceneObject>> intensityBarEffects;
    RowList<UIBlitzIntensityLevelOption> options;
    std::vector<Ref<UIBlitzIntensityLevelOption>> optionToggleButtons;
};

struct UIBlitzRoomInfoPanelModel {
    std::optional<std::vector<std::pair<std::string, std::string>>> EnemyPortraitInfos;
    std::optional<std::vector<std::optional<UICharacterSlotModel>>> PlayableCharacterIconInfos;
    std::vector<Color> SquadBondColors;
    int EnemyLevel = 0;
    std::vector<Shared<Sprite>> RecommendedElementIcons;
};

/// One room of a blitz run: its enemies, the squad that fights there with its two bonds, the recommended level and
/// elements, and the buttons to the enemy information and to the squad.
class UIBlitzRoomInfoPanel : public Component {
public:
    Event<int> EventSquadSettingButtonClicked;
    Event<> EventInfoButtonClicked;

    void Describe(Fields& fields) override;
    void Init(int index);
    void Populate(const UIBlitzRoomInfoPanelModel* model);
    void Depopulate();
    void Dispose();

private:
    void SetEnemyPortraits(const UIBlitzRoomInfoPanelModel& model);
    void SetPlayableCharacterIcons(const UIBlitzRoomInfoPanelModel& model);
    void SetBondIcons(const UIBlitzRoomInfoPanelModel& model);
    void OnSquadSettingButtonClicked() { EventSquadSettingButtonClicked(roomIndex); }
    void OnInfoButtonClicked() { EventInfoButtonClicked(); }

    Ref<GameButton> infoButton;
    Ref<GameButton> squadSettingButton;
    std::vector<Ref<Image>> enemyPortraits;
    std::vector<Ref<SceneObject>> enemyPortraitParents;
    Ref<UISquadStageRecommendation> stageRecommendation;
    std::vector<Ref<UICharacterSlot>> playableCharacterSlots;
    std::vector<Ref<Image>> bondIcons;
    UISimpleAtlasSpriteLoader spriteLoader;
    int roomIndex = 0;
};

} // namespace pellinor
