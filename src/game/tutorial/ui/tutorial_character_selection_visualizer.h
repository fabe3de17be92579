#pragma once

#include "game/tutorial/ui/base_tutorial_page_visualizer.h"

namespace engine {
class Animator;
class CanvasGroup;
} // namespace engine

namespace pellinor {

class UIGenericSecondaryButton;

/// One character's card on the choice page: a tap names the character, and a picked card shows its full art.
class UITutorialCharacterSelectionCard : public Component {
public:
    static constexpr char HASH_SHOW_FULL_ART[] = "show";
    static constexpr char HASH_HIDE_FULL_ART[] = "hide";

    Event<std::string> EventCardButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    const std::string& CharacterId() const { return characterId; }
    void SetStatus(bool isShowFullArt, bool isInteractable, bool isBringToFront);

private:
    void OnButtonClicked() { EventCardButtonClicked(characterId); }

    std::string characterId;
    Ref<GameButton> gameButton;
    Ref<engine::Animator> animator;
    Ref<engine::CanvasGroup> canvasGroup;
};

/// A page of its own: a row of character cards, a prompt, the picked character's description and a confirm button.
class UITutorialCharacterSelectionPanel : public BaseUIPage {
public:
    Event<std::string> EventCharacterCardClicked;
    Event<> EventConfirmButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    /// The character ids of the cards; empty before `Init`.
    [[nodiscard]] Set<std::string> GetAllCharacterCardIds() const;
    void SetCharacterCardSelectStatus(const std::string& characterId, bool isSelected);
    void SetActiveConfirmButton(bool isActive);
    void ShowSelectCharacterText(bool isShown);
    void ShowCharacterDescriptionText(bool isShown);
    /// The cards and the prompt, which the tutorial's line keeps clear of.
    [[nodiscard]] std::vector<Ref<SceneObject>> PointedAreas() const;

private:
    void SetCharacterCardStatuses(const std::string& characterId, bool isShowFullArt, bool isInteractable,
                                  bool isBringToFront);
    void ShowDescriptionOfKey(const std::string& key);

    std::vector<Ref<UITutorialCharacterSelectionCard>> characterCards;
    Ref<SceneObject> selectCharacterText;
    Ref<Text> characterDescriptionText;
    Ref<UIGenericSecondaryButton> confirmButton;
    std::optional<Map<std::string, int>> characterIdToUICardIndexMapper;
};

/// The character-selection tutorial's page over the shared tutorial canvas. It stays hidden until the sequence shows
/// it.
class TutorialCharacterSelectionVisualizer : public BaseTutorialPageVisualizer {
public:
    Event<const std::string&> EventCharacterCardClicked;
    Event<> EventConfirmButtonClicked;

    TutorialCharacterSelectionVisualizer() : BaseTutorialPageVisualizer("TutorialCharacterSelectionVisualizer") {}
    void Init() {}
    void Dispose() override;

    [[nodiscard]] Set<std::string> GetAllCharacterCardIds() const;
    void ShowCharacterSelectionPanel();
    void HideCharacterSelectionPanel();
    void SetCharacterCardSelectStatus(const std::string& characterId, bool isSelected);
    void SetActiveConfirmButton(bool isInteractable);
    /// Empty without a page.
    [[nodiscard]] std::vector<Ref<SceneObject>> PointedAreas() const;

protected:
    UIPageEnum Page() const override { return UIPageEnum::TutorialCharacterSelectionPanel; }
    bool OnPanelLoaded(const Ref<SceneObject>& page) override;
    void OnPanelUnloading() override;

private:
    bool HasPanel(std::string_view operation) const;

    Ref<UITutorialCharacterSelectionPanel> tutorialPanel;
    Subscriptions subscriptions;
};

} // namespace pellinor
