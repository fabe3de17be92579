#pragma once

#include "game/operation/widgets/ui_operation_character_info_card.h"

namespace pellinor {

struct UIGauntletEnemyInfoSkillDetailNodeModel {
    UIGauntletEnemyInfoSkillDetailNodeModel(std::string skillNameString, std::string skillDetailString)
        : SkillNameString(std::move(skillNameString)), SkillDetailString(std::move(skillDetailString)) {}

    std::string SkillNameString;
    std::string SkillDetailString;
};

/// The gauntlet boss of one act: its card, the stage's name over its skills, and the two tabs.
struct UIGauntletEnemyInfoPopupModel : UIEnemyInfoPopupModel {
    UIGauntletEnemyInfoPopupModel(
        std::string skillDetailTitleString, std::optional<UIGenericHeaderTabButtonModel> enemyListTabButtonModel,
        std::optional<UIGenericHeaderTabButtonModel> elementPropertiesTabButtonModel,
        std::optional<UIOperationCharacterInfoCardModel> characterInfoCardModel,
        std::optional<std::vector<UIGauntletEnemyInfoSkillDetailNodeModel>> skillDetailNodeModels)
        : SkillDetailTitleString(std::move(skillDetailTitleString)),
          CharacterInfoCardModel(std::move(characterInfoCardModel)),
          SkillDetailNodeModels(std::move(skillDetailNodeModels)) {
        EnemyListTabButtonModel = std::move(enemyListTabButtonModel);
        ElementPropertiesTabButtonModel = std::move(elementPropertiesTabButtonModel);
    }

    std::string SkillDetailTitleString;
    std::optional<UIOperationCharacterInfoCardModel> CharacterInfoCardModel;
    /// None leaves the skill list as it stands.
    std::optional<std::vector<UIGauntletEnemyInfoSkillDetailNodeModel>> SkillDetailNodeModels;
};

/// One skill of a gauntlet boss: its name and what it does.
class UIGauntletEnemyInfoSkillDetailNode : public Component {
public:
    void Describe(Fields& fields) override;
    void Init() {}
    void Populate(const UIGauntletEnemyInfoSkillDetailNodeModel& model);
    void Depopulate();
    void Dispose() {}

private:
    Ref<Text> skillNameText;
    Ref<Text> skillDetailText;
};

/// The enemy of a gauntlet act with its skills behind the enemy tab, and the element chart behind the other.
class UIGauntletEnemyInfoPopup : public BaseUIEnemyInfoPopup {
public:
    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void Populate(const UIGauntletEnemyInfoPopupModel* model);
    void Depopulate() override;
    const std::vector<Ref<UIGauntletEnemyInfoSkillDetailNode>>& SkillDetailNodes() const { return skillDetailNodes; }

protected:
    void OnEnemyListTabButtonClicked(std::string tabId) override;
    void OnElementPropertiesTabButtonClicked(std::string tabId) override;

private:
    void PopulateSkillDetailNodes(const std::optional<std::vector<UIGauntletEnemyInfoSkillDetailNodeModel>>& models);

    Ref<SceneObject> skillDetailTabGroup;
    Ref<Text> skillDetailTitleText;
    Ref<UIOperationCharacterInfoCard> characterInfoCard;
    Ref<UIGauntletEnemyInfoSkillDetailNode> skillDetailNodeTemplate;
    Ref<Transform> skillDetailNodeContainer;
    std::vector<Ref<UIGauntletEnemyInfoSkillDetailNode>> skillDetailNodes;
};

} // namespace pellinor
