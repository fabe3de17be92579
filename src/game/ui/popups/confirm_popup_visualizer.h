#pragma once

#include "game/services/sound/sound_config_keys.h"
#include "game/ui/pages/page_handle.h"
#include "game/ui/popups/popup_type_enum.h"

namespace pellinor {

class UIGenericConfirmPopup;

/// A question by text keys. An empty title, button or check-box key gives the usual text.
struct ConfirmPopupKeys {
    std::string descriptionKey;
    std::vector<std::string> descriptionParams;
    std::string titleKey;
    std::vector<std::string> titleParams;
    std::string confirmButtonKey;
    std::vector<std::string> confirmButtonParams;
    std::string cancelButtonKey;
    std::vector<std::string> cancelButtonParams;
    bool isConfirmButtonDisabled = false;
    bool isHideCancelButton = false;
    /// For both buttons; `None` keeps their own.
    GameButtonSFXTypeEnum customConfirmSFX = GameButtonSFXTypeEnum::None;
    bool isShowCheckBox = false;
    bool isCheckBoxChecked = false;
    std::string checkBoxTextKey;
};

/// A question in finished texts, which may also show an icon between two texts.
struct ConfirmPopupTexts {
    std::string description;
    std::string title;
    std::string confirmButtonText;
    std::string cancelButtonText;
    bool isConfirmButtonDisabled = false;
    bool isHideCancelButton = false;
    GameButtonSFXTypeEnum customConfirmSFX = GameButtonSFXTypeEnum::None;
    bool isShowCheckBox = false;
    bool isCheckBoxChecked = false;
    /// An empty text stays empty.
    std::optional<std::string> checkBoxText;
    bool isShowTextWithSpriteGroup = false;
    std::string iconAtlasName;
    std::string iconAssetName;
    std::string leftText;
    std::string rightText;
};

/// Asks a yes-or-no question and tells which button closed it. The game has one confirm popup, so a question takes
/// the place of any that is open: silently when this visualizer asked that one, else closing it for whoever did.
///
///     confirmPopup.EventConfirmButtonClicked.Add(this, &PauseState::Forfeit);
///     confirmPopup.ShowConfirmPopup(PopupTypeEnum::Warning, {.descriptionKey = "battle/forfeit/text"});
class ConfirmPopupVisualizer : public Object {
public:
    Event<> EventConfirmButtonClicked;
    Event<> EventCancelButtonClicked;
    Event<> EventCloseButtonClicked;
    Event<> EventShowConfirmPopupFailed;
    Event<bool> EventCheckBoxValueChanged;

    ConfirmPopupVisualizer();
    ~ConfirmPopupVisualizer() override;

    /// A fresh visualizer is ready without it; this also makes a used one so.
    void Init() { CloseAllPopup(); }
    void Dispose() { CloseAllPopup(); }

    void ShowConfirmPopup(PopupTypeEnum popupType, const ConfirmPopupKeys& keys);
    void ShowConfirmPopup(PopupTypeEnum popupType, const ConfirmPopupTexts& texts);
    /// Withdraws the question shown: its popup fades out as a close does, and nothing is answered.
    void HideConfirmPopup();
    /// Raises `EventCloseButtonClicked`.
    void CloseConfirmPopupImmediately();
    /// Loading or shown.
    bool HasQuestion() const { return !requests.empty(); }

private:
    struct Request;

    Routine ShowRoutine(Ref<Request> request);
    void Show(Request& request);
    void Cleanup(Request& request);
    void CloseAllPopup();

    std::vector<Owned<Request>> requests;
    Ref<Request> shownRequest;
    /// Popups of withdrawn questions, held until they have faded out.
    std::vector<PopupHandle<UIGenericConfirmPopup>> fadingPopups;
};

} // namespace pellinor
