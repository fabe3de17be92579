#pragma once

#include "engine/animation/animation_event.h"
#include "engine/animation/name_hash.h"
#include "game/ui/popups/popup.h"

namespace engine {
class Animator;
} // namespace engine

namespace pellinor {

class ToggleWithEvent;
struct BondXPData;

/// One stat that a new bond level gave.
struct StatGainTextModel {
    std::string StatNameValue;
    std::string StatValue;
};

/// The outcome of a hangout: the pair, the bond before and after, what the new levels gave, a side story unlocked.
struct UIHangoutResultPopupModel {
    struct UIHangoutResultCharacterModel {
        std::string CharacterIconAtlasName, CharacterIconSpriteName;
        std::string CharacterBgIconAtlasName, CharacterBgIconSpriteName;
        std::string CharacterFrameIconAtlasName, CharacterFrameIconSpriteName;
        std::string CharacterLocalizationNameKey;
    };

    /// Left is the partner, right the character met.
    std::optional<UIHangoutResultCharacterModel> LeftCharacterModel, RightCharacterModel;
    float BondInitialXp = 0;
    float BondTargetXp = 0;
    Map<int, Shared<BondXPData>> BondXpRequirements;
    std::vector<StatGainTextModel> StatGainTextModels;
    /// Empty when no side story was unlocked.
    std::string UnlockedStageNameKey;
    Color BondColor = Color::WHITE;
};

struct HangoutLevelUpResultModel {
    std::string LeftLevelText, RightLevelText;
    bool LeftIconGlow = false, RightIconGlow = false;
};

enum class HangoutResultPopupState { Idle = 0, Show = 1, ShowLevelUpResult = 2, Hide = 3 };

/// Asks whether the partner should hang out with the character met, with a don't-show-again switch.
class UIHangoutConfirmPopup : public Popup {
public:
    Event<> EventConfirmButtonClicked;
    Event<> EventCancelButtonClicked;
    Event<bool> EventDontShowAgainToggleValueChanged;

    void Describe(Fields& fields) override;
    void SetDescriptionText(const std::string& textString);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnConfirm() { EventConfirmButtonClicked(); }
    void OnCancel() { EventCancelButtonClicked(); }
    void OnToggle(bool isOn) { EventDontShowAgainToggleValueChanged(isOn); }

    Ref<Text> descriptionText;
    Ref<ToggleWithEvent> dontShowAgainToggle;
    Ref<GameButton> confirmButton, cancelButton, closeButton, backgroundButton;
};

/// The bond bar of the result: it counts up from the old to the new value and names each level that it passes.
class UIHangoutBondXp : public Component {
public:
    static constexpr const char* BOND_XP_GAIN_TEXT_KEY = "main-screen/hangout-result/bond-xp-gain";
    static constexpr float XP_GAIN_BAR_INCREMENT_DURATION = 1;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const Map<int, Shared<BondXPData>>& requirements, float initialXp, float targetXp, Color bondColor);
    void PlayXpIncrementAnimation(Callback<> callback);
    void Dispose();
    bool IsPlaying() const { return barIncrementRoutine.IsRunning(); }

private:
    /// Fills a bar for an XP value; with `isUpdateLevel` the level text follows a wrap into a new level.
    void FillBar(Image* bar, float xp, bool isUpdateLevel, bool isCheckFull = true);
    Routine BarIncrementRoutine(float fromXp, float toXp, float duration, Callback<> callback);

    Ref<Image> leadBar, currentBar;
    Ref<Text> levelText;
    Ref<Image> fullXpImage;
    Ref<Text> xpGainText;
    Map<int, Shared<BondXPData>> bondLevelXpRequirement;
    RoutineSlot barIncrementRoutine;
    float initialXp = 0, targetXp = 0;
    float currentBarNormalizedValue = 0;
};

/// The stats that the new bond levels gave, one line each, made from a template line.
class UIHangoutBondStatGain : public Component {
public:
    static constexpr const char* BOND_STATUS_GAIN_TEXT_KEY = "main-screen/hangout-result/stats-gain";

    void Describe(Fields& fields) override;
    void Populate(const std::vector<StatGainTextModel>& statGainTexts, Color bondColor);
    void Depopulate();
    /// Lines are only destroyed by `Depopulate`, so this stays false after a result with lines.
    bool IsEmpty() const { return statTextList.empty(); }

private:
    Ref<Text> originalStatGainText;
    std::vector<Ref<Text>> statTextList;
};

/// The bond level before and after.
class UIHangoutLevelUpResult : public Component {
public:
    void Describe(Fields& fields) override;
    void Populate(const HangoutLevelUpResultModel& model);
    void Show() { GetSceneObject()->SetActive(true); }
    void Hide() { GetSceneObject()->SetActive(false); }

private:
    Ref<Text> leftLevelText, rightLevelText;
    Ref<Image> leftIconGlow, rightIconGlow;
};

/// Plays the outcome of a hangout in steps; a tap moves it on, and the last step closes it.
class UIHangoutResultPopup : public Popup, public IAnimationEventReceiver {
public:
    struct UIHangoutResultCharacterNode {
        void Describe(Fields& fields);
        bool IsValid() const { return characterIcon && characterNameText && characterBGIcon && characterFrameIcon; }

        Ref<Image> characterIcon;
        Ref<Text> characterNameText;
        Ref<Image> characterBGIcon, characterFrameIcon;
    };

    static constexpr const char* STORY_UNLOCK_TEXT_KEY = "main-screen/hangout-result/side-story-unlock";
    static constexpr const char* TAP_TO_CLOSE_TEXT_KEY = "main-screen/hangout-result/tap-to-close";
    static constexpr int SHOW_ANIMATION_KEY = HashName("Show");
    static constexpr int SHOW_STATS_ANIMATION_KEY = HashName("Step2");
    static constexpr int SHOW_STORY_UNLOCK_ANIMATION_KEY = HashName("Step3");
    static constexpr int SHOW_TAP_TO_CLOSE_ANIMATION_KEY = HashName("Step4");
    static constexpr int HIDE_ANIMATION_KEY = HashName("Hide");

    Event<> EventResultSequenceEnded;
    Event<> EventResultLevelUpShown;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIHangoutResultPopupModel& model);
    void Show() override;
    void Close() override;
    void SetStoryUnlockTextActiveStatus(bool isActive);
    void HideLevelUpResult() { hangoutLevelUpResultUI->Hide(); }
    void Dispose();
    void Depopulate();
    void OnAnimationEventShowCompleted();
    void OnAnimationEventShowStoryUnlockCompleted();
    void OnAnimationEventHideCompleted() { TrySetNextState(); }
    void OnAnimationEvent(AnimationEventCall& call) override;

    HangoutResultPopupState CurrentState() const { return currentState; }
    const Ref<UIHangoutBondXp>& BondXpUI() const { return bondXpUI; }

private:
    void OnBgButtonClicked() { TrySetNextState(); }
    bool TrySetNextState();
    bool TrySetState(HangoutResultPopupState state);
    /// Whether the result still shows its steps; once the player has sent it away, a late step would cut its hide.
    bool IsShowingSteps() const {
        return currentState == HangoutResultPopupState::Show ||
               currentState == HangoutResultPopupState::ShowLevelUpResult;
    }
    void Fire(int trigger);
    void PopulateCharacter(UIHangoutResultCharacterNode& node,
                           const std::optional<UIHangoutResultPopupModel::UIHangoutResultCharacterModel>& model);

    Ref<GameButton> bgButton;
    Ref<Animator> animator;
    UIHangoutResultCharacterNode leftCharacter, rightCharacter;
    Ref<UIHangoutBondXp> bondXpUI;
    Ref<UIHangoutBondStatGain> bondStatGainUI;
    Ref<UIHangoutLevelUpResult> hangoutLevelUpResultUI;
    Ref<Text> storyUnlockText, tapToCloseText;
    UISimpleAtlasSpriteLoader spriteLoader;
    HangoutResultPopupState currentState = HangoutResultPopupState::Idle;
    bool isNewStoryUnlocked = false;
    bool isLeveledUp = false;
};

} // namespace pellinor
