#pragma once

#include "engine/core/guid.h"
#include "game/backend/models/character_models.h"
#include "game/cadet/states/base_cadet_menu_substate.h"
#include "game/services/sound/sound_config_keys.h"

namespace pellinor {

class CharacterSkillInfoVisualizer;
struct CharacterSkillInfoModel;
struct CharacterSkillInfoPanelModel;

/// The skills tab: the six levelled skills of a character as buttons, the selected skill's description, and, for an
/// owned character, its upgrade one level at a time against materials and soft currency.
class CharacterSkillInfoState : public BaseCadetMenuSubstate {
public:
    static constexpr const char* LEVEL_UP_SFX_SOUND_ID = SoundConfigKeys::UISFX::Progress::LEVEL_UP_SFX_SOUND_ID;

    /// The last upgrade sent, kept until the next one replaces it.
    struct SkillUpgradeInfo {
        std::string CharacterId;
        CharacterSkillTypeEnum SkillType;
        int LevelBefore = 0;
        int LevelAfter = 0;
    };

    using BaseCadetMenuSubstate::BaseCadetMenuSubstate;
    using BaseCadetMenuSubstate::PopulateUI;
    ~CharacterSkillInfoState() override;

    int Type() const override { return CurrentSubstate()->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    CadetMenuSubstateTypeEnum CurrentSubstate() const override { return CadetMenuSubstateTypeEnum::Skills; }
    void PopulateUI() override;
    void ShowUI() override;
    void CleanupStateCoroutines() override;

    bool IsSkillUpgradePanelOpen() const { return isSkillUpgradePanelOpen; }
    /// Closes the open skill panel; the character screen calls it on its back button.
    void CloseSkillUpgradePanel();
    bool IsShowSkillInfo() const { return isShowSkillInfo; }
    const Owned<CharacterSkillInfoVisualizer>& Visualizer() const { return characterSkillInfoVisualizer; }

    void OnSkillButtonPressed(CharacterSkillTypeEnum skillType);
    void OnLevelUpButtonPressed(CharacterSkillTypeEnum skillType);
    void OnCancelButtonPressed();

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void PopulateUI(const PreviewCharacterModel& previewCharacterModel, bool isPreviewButtonEnable,
                    bool isPreviewMaxLevel) override;

private:
    void Subscribe();
    void Unsubscribe();
    void LogError(std::string_view message) const override;

    /// The skills of `characterId` from `skills`; false, with a log, when a skill's data is missing.
    /// The icons are those of the skill quality of the player's own copy, "basic" when the player has none. A preview
    /// also takes each skill's name and description at its own quality.
    bool PopulateSkillButtons(const std::string& characterId, std::optional<int> quality, const SkillTable& skills,
                              const PreviewCharacterModel* preview);
    [[nodiscard]] std::optional<CharacterSkillInfoModel>
    TryCreateCharacterSkillInfoModel(const std::string& characterId, CharacterSkillTypeEnum skillType,
                                     std::optional<int> quality, const SkillTable& skills) const;
    /// The preview page's read-only description of a skill, at the preview's quality.
    void PopulateSkillPreviewPanel(CharacterSkillTypeEnum skillType,
                                   const PreviewCharacterModel& previewCharacterModel);
    void PopulatePlayerCharacterUI(const std::string& characterId);
    void PopulatePreviewCharacterUI(const PreviewCharacterModel& previewCharacterModel, bool isPreviewButtonEnable,
                                    bool isPreviewMaxLevel);
    [[nodiscard]] std::optional<CharacterSkillInfoPanelModel>
    TryCreatePanelModel(std::string_view operation, CharacterSkillTypeEnum skillType) const;
    /// The ground sprite of the character's first element; empty without one.
    std::string FirstElementGround(const std::string& characterId) const;
    void PopulateSkillStatPanel(CharacterSkillTypeEnum skillType);
    void PopulateSkillUpgradePanel(CharacterSkillTypeEnum skillType);
    void OnCharacterSkillLevelUpdated();
    Routine ShowSkillUpgradeResultRoutine();
    void OnCharacterUpgradeFailed();
    void RefreshSkillInfo();
    /// The owned character's skills, or the preview character's.
    const SkillTable* CurrentSkills() const;
    int CurrentQuality() const;

    Owned<CharacterSkillInfoVisualizer> characterSkillInfoVisualizer;
    RoutineSlot loadPanelRoutine, loadSkillIconAtlasRoutine, resultRoutine;
    Guid soundLoadId;
    CharacterSkillTypeEnum selectedSkillType;
    std::optional<SkillUpgradeInfo> skillUpgradeInfo;
    std::optional<PreviewCharacterModel> previewCharacter;
    /// The skill icon atlas whose sprites are loaded; empty after exit.
    std::string currentSkillIconAtlasName;
    bool isSkillUpgradePanelOpen = false;
    bool isShowSkillInfo = true;
    bool isUpgradeInFlight = false;
    bool isLevelUpgradePopupShowFinished = false;
    bool isDefaultSkillButtonTriggered = false;
};

} // namespace pellinor
