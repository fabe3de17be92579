#pragma once

#include "game/ui/ui_kit.h"

namespace engine {
class Animator;
}

namespace pellinor {

class GameButton;

/// One question of the recruitment modal: its icon, title, message and the texts of its two buttons. An empty button
/// key hides that button.
struct UIRecruitmentModalModel {
    UIRecruitmentModalModel(Shared<Sprite> modalTypeIconSprite, std::string titleLocalizationKey,
                            std::vector<std::string> titleLocalizationParams, std::string messageLocalizationKey,
                            std::vector<std::string> messageLocalizationParams,
                            std::string confirmButtonLocalizationKey,
                            std::vector<std::string> confirmButtonLocalizationParams,
                            std::string cancelButtonLocalizationKey,
                            std::vector<std::string> cancelButtonLocalizationParams)
        : ModalTypeIconSprite(std::move(modalTypeIconSprite)), TitleLocalizationKey(std::move(titleLocalizationKey)),
          TitleLocalizationParams(std::move(titleLocalizationParams)),
          MessageLocalizationKey(std::move(messageLocalizationKey)),
          MessageLocalizationParams(std::move(messageLocalizationParams)),
          ConfirmButtonLocalizationKey(std::move(confirmButtonLocalizationKey)),
          ConfirmButtonLocalizationParams(std::move(confirmButtonLocalizationParams)),
          CancelButtonLocalizationKey(std::move(cancelButtonLocalizationKey)),
          CancelButtonLocalizationParams(std::move(cancelButtonLocalizationParams)) {}
    virtual ~UIRecruitmentModalModel() = default;

    /// May be none: the page's icon stays.
    Shared<Sprite> ModalTypeIconSprite;
    std::string TitleLocalizationKey;
    std::vector<std::string> TitleLocalizationParams;
    std::string MessageLocalizationKey;
    std::vector<std::string> MessageLocalizationParams;
    std::string ConfirmButtonLocalizationKey;
    std::vector<std::string> ConfirmButtonLocalizationParams;
    std::string CancelButtonLocalizationKey;
    std::vector<std::string> CancelButtonLocalizationParams;
};

/// The modal with a line about the player's balance; an empty key hides that line.
struct UIRecruitmentCurrencyModalModel : UIRecruitmentModalModel {
    UIRecruitmentCurrencyModalModel(UIRecruitmentModalModel base, std::string currencyMessageLocalizationKey,
                                    std::vector<std::string> currencyMessageLocalizationParams)
        : UIRecruitmentModalModel(std::move(base)),
          CurrencyMessageLocalizationKey(std::move(currencyMessageLocalizationKey)),
          CurrencyMessageLocalizationParams(std::move(currencyMessageLocalizationParams)) {}

    std::string CurrencyMessageLocalizationKey;
    std::vector<std::string> CurrencyMessageLocalizationParams;
};

/// The recruitment's own question page. Each button hides it, then tells which was pressed; the close button and the
/// area around the frame count as cancel.
class UIRecruitmentModal : public BaseUIPage {
public:
    Event<> EventConfirmButtonClick;
    Event<> EventCancelButtonClick;

    UIRecruitmentModal();
    void Describe(Fields& fields) override;
    void Show() override;
    void Hide() override;
    virtual void Init() { Subscribe(); }
    virtual void Dispose() { Unsubscribe(); }
    virtual void Display(const UIRecruitmentModalModel* model);

protected:
    virtual void Subscribe();
    virtual void Unsubscribe();

private:
    void OnConfirm();
    void OnCancel();

    const int HASH_TRIGGER_SHOW;
    const int HASH_TRIGGER_HIDE;
    Ref<GameButton> confirmButton;
    Ref<GameButton> cancelButton;
    Ref<GameButton> closeButton;
    Ref<GameButton> outerAreaButton;
    Ref<Image> iconImage;
    Ref<Text> confirmButtonText;
    Ref<Text> cancelButtonText;
    Ref<Text> titleText;
    Ref<Text> messageText;
    Ref<Animator> animator;
};

/// The recruitment modal with the player's balance under its message.
class UIRecruitmentCurrencyModal : public UIRecruitmentModal {
public:
    void Describe(Fields& fields) override;
    void Display(const UIRecruitmentModalModel* model) override;

private:
    Ref<SceneObject> contentObject;
    Ref<SceneObject> currencyPanel;
    Ref<Text> currencyMessageText;
};

} // namespace pellinor
