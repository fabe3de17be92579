#pragma once

#include "game/foundation/scene/pool.h"
#include "game/operation/widgets/ui_operation_character_info_models.h"
#include "game/ui/popups/popup.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/ui_generic_header_tab_button.h"

namespace pellinor {

class ButtonWithEvent;
class UISimpleAtlasSpriteLoader;

/// One element icon of a recommendation, weakness or resistance row.
class UIGenericRecommendElements : public Component {
public:
    void Describe(Fields& fields) override;
    void Initialize();
    void SetData(const UIRecommendElementsWithIconModel& model);
    void Show() { GetSceneObject()->SetActive(true); }
    void Hide() { GetSceneObject()->SetActive(false); }
    void Dispose();

private:
    Ref<Image> icon;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// One enemy of a stage: portrait, frame of its kind, name, the elements it is weak to and resists, and the tag of a
/// boss or elite. The tooltip buttons report where they are, so that a listener can place its tooltip there.
class UIOperationCharacterInfoCard : public PoolObject<UIOperationCharacterInfoCard> {
public:
    Event<Transform*> EventWeaknessTooltipButtonClicked;
    Event<Transform*> EventResistanceTooltipButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIOperationCharacterInfoCardModel* model);
    void Depopulate();
    void Dispose();

private:
    void SetImage(Image* image, const std::string& atlasName, const std::string& spriteName);
    void SetElementIcons(std::vector<Ref<UIGenericRecommendElements>>& slots, SceneObject* emptyObject,
                         const std::vector<UIRecommendElementsWithIconModel>* models);
    void SetEmptyElementIcons(std::vector<Ref<UIGenericRecommendElements>>& slots, SceneObject* emptyObject);
    void SetCharacterTag(const std::optional<UICharacterInfoCardTagModel>& model);
    void OnWeaknessTooltipClicked();
    void OnResistanceTooltipClicked();
    void LogError(std::string_view message) const;

    Ref<Image> characterImage;
    Ref<Image> characterRarityFrame;
    Ref<Text> characterName;
    std::vector<Ref<UIGenericRecommendElements>> weaknessElementIcons;
    Ref<SceneObject> weaknessElementEmptyObject;
    Ref<ButtonWithEvent> weaknessTooltipButton;
    std::vector<Ref<UIGenericRecommendElements>> resistanceElementIcons;
    Ref<SceneObject> resistanceElementEmptyObject;
    Ref<ButtonWithEvent> resistanceTooltipButton;
    Ref<SceneObject> characterTagObject;
    Ref<Image> characterTagImage;
    Ref<Text> characterTagName;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// The enemies of one stage under the stage's name, on cards rented from one template.
class UIOperationCharacterInfoCardGroup : public Component {
public:
    Event<Transform*> EventCardWeaknessTooltipButtonClicked;
    Event<Transform*> EventCardResistanceTooltipButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIOperationCharacterInfoCardGroupModel* model);
    void Depopulate();
    void Show() { GetSceneObject()->SetActive(true); }
    void Hide() { GetSceneObject()->SetActive(false); }
    void ClearCharacterCards();
    void Dispose();
    int CardCount() const { return characterCards ? Count(*characterCards) : 0; }

private:
    void OnWeakness(Transform* holder) { EventCardWeaknessTooltipButtonClicked(holder); }
    void OnResistance(Transform* holder) { EventCardResistanceTooltipButtonClicked(holder); }

    Ref<Transform> cardContainer;
    Ref<UIOperationCharacterInfoCard> originalCharacterCard;
    Ref<Text> groupName;
    std::optional<std::vector<Ref<UIOperationCharacterInfoCard>>> characterCards;
};

/// The enemies of several stages, a group each. Groups are made as they are needed and kept; the surplus is hidden.
class UIOperationCharacterInfoCardPanel : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIOperationCharacterInfoCardPanelModel* model);
    void Depopulate();
    void Show() { GetSceneObject()->SetActive(true); }
    void Hide() { GetSceneObject()->SetActive(false); }
    void PrepareCardGroups(int count);
    void Dispose();
    int GroupCount() const { return cardGroups ? Count(*cardGroups) : 0; }
    const std::vector<Ref<UIOperationCharacterInfoCardGroup>>& Groups() const { return *cardGroups; }

private:
    Ref<UIOperationCharacterInfoCardGroup> originalCardGroup;
    std::optional<std::vector<Ref<UIOperationCharacterInfoCardGroup>>> cardGroups;
};

/// What the two header tabs of an enemy-info popup show.
struct UIEnemyInfoPopupModel {
    virtual ~UIEnemyInfoPopupModel() = default;

    std::optional<UIGenericHeaderTabButtonModel> EnemyListTabButtonModel;
    std::optional<UIGenericHeaderTabButtonModel> ElementPropertiesTabButtonModel;
};

/// The base of the enemy-info popups: two header tabs, the enemy list and the element properties, a close button and
/// a close area around the popup. Derived popups add their enemy content and show it on the enemy-list tab.
class BaseUIEnemyInfoPopup : public Popup {
public:
    Event<> EventEnemyListTabButtonClicked;
    Event<> EventElementPropertiesTabButtonClicked;
    Event<> EventCloseButtonClicked;

    void Describe(Fields& fields) override;
    virtual void Init();
    virtual void Dispose();
    void Populate(const UIEnemyInfoPopupModel* model);
    virtual void Depopulate();

protected:
    virtual void Subscribe();
    virtual void Unsubscribe();
    virtual void OnEnemyListTabButtonClicked(std::string tabId);
    virtual void OnElementPropertiesTabButtonClicked(std::string tabId);
    virtual void OnCloseButtonClicked();
    /// Shows or hides a derived popup's own enemy content, as its enemy-list tab does.
    virtual void ShowEnemyContent(bool /*isShown*/) {}

    Ref<SceneObject> elementPropertiesPanel;
    Ref<UIGenericHeaderTabButton> enemyListTabButton;
    Ref<UIGenericHeaderTabButton> elementPropertiesTabButton;
    Ref<ButtonWithEvent> closeButton;
    Ref<ButtonWithEvent> outerAreaButton;
};

/// The enemies of a stage behind the enemy-list tab of the popup.
class UIStageEnemyInfoPopup : public BaseUIEnemyInfoPopup {
public:
    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void Depopulate() override;
    void PopulateEnemies(const UIOperationCharacterInfoCardPanelModel* model);
    const Ref<UIOperationCharacterInfoCardPanel>& EnemyListPanel() const { return enemyListPanel; }

protected:
    void OnEnemyListTabButtonClicked(std::string tabId) override;
    void OnElementPropertiesTabButtonClicked(std::string tabId) override;
    void ShowEnemyContent(bool isShown) override;

private:
    Ref<UIOperationCharacterInfoCardPanel> enemyListPanel;
};

} // namespace pellinor
