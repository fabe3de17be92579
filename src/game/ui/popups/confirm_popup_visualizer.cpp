/*
 * Turns a question given as keys or texts into a model, loads the popup for it and passes the
 * answer on. Each question is a `Request` with its own routine and handles, so several can be
 * loading at once, while `shownRequest` marks the one last put on the popup. `ShowRoutine` waits
 * for a usable popup, `Show` attaches the listeners, and an answer runs `Cleanup` before the
 * visualizer's event is raised.
 */
#include "game/ui/popups/confirm_popup_visualizer.h"

#include "game/services/localization/localization_keys.h"
#include "game/ui/pages/page_handle.h"
#include "game/ui/popups/ui_generic_confirm_popup.h"

namespace pellinor {
namespace {

// An empty key stays an empty text, which `CreateModel` later replaces with the usual title or
// button text.
std::string TextOrEmpty(const std::string& key, const std::vector<std::string>& parameters) {
    return key.empty() ? "" : LocalizationHelper::GetLocalizedString(key, parameters);
}

std::string TextOr(const std::string& text, std::string_view fallbackKey) {
    return text.empty() ? LocalizationHelper::GetLocalizedString(fallbackKey) : text;
}

UIGenericSecondaryButtonModel ButtonModel(const std::string& text, bool isDisabled, GameButtonSFXTypeEnum sound) {
    auto model = UIGenericSecondaryButtonModel::FromText(text, isDisabled);
    model.ButtonSFXType = sound;
    return model;
}

// Resolves the fallbacks while the model is built, so the popup gets finished texts.
// `isHideCancelButton` is used twice: it sets `IsDisableCancel` and also disables the cancel
// button's own model.
UIConfirmPopupModel CreateModel(PopupTypeEnum type, const ConfirmPopupTexts& texts) {
    UIConfirmPopupModel model{
        .PopupType = type,
        .PopupIconAtlas = std::string(type->PopupIconAtlas),
        .PopupIconName = std::string(type->PopupIconName),
        .TitleString = TextOr(texts.title, LocalizationKeys::System::ConfirmPopup::TITLE),
        .DescriptionString = texts.description,
        .IsDisableCancel = texts.isHideCancelButton,
        .IsUseSecondaryConfirmButton = type->IsUseSecondaryConfirmButton,
        .IsDisableBackground = type->IsDisableBackground,
        .ConfirmButtonModel =
            ButtonModel(TextOr(texts.confirmButtonText, LocalizationKeys::System::ConfirmPopup::CONFIRM_BUTTON),
                        texts.isConfirmButtonDisabled, texts.customConfirmSFX),
        .CancelButtonModel =
            ButtonModel(TextOr(texts.cancelButtonText, LocalizationKeys::System::ConfirmPopup::CANCEL_BUTTON),
                        texts.isHideCancelButton, texts.customConfirmSFX),
        .IsShowingCheckBox = texts.isShowCheckBox,
        .IsCheckBoxChecked = texts.isCheckBoxChecked,
        .IsShowTextWithSpriteGroup = texts.isShowTextWithSpriteGroup,
        .CheckBoxTextStr = texts.checkBoxText.value_or(""),
    };
    // Only a missing text gets the usual one. With the check box shown, `nullopt` gives the
    // do-not-show-again text, while "" is kept as it is.
    if (texts.isShowCheckBox && !texts.checkBoxText)
        model.CheckBoxTextStr =
            LocalizationHelper::GetLocalizedString(LocalizationKeys::System::ConfirmPopup::DO_NOT_SHOW_AGAIN);
    if (texts.isShowTextWithSpriteGroup)
        model.TextWithSpriteGroupModel = {texts.iconAtlasName, texts.iconAssetName, texts.leftText, texts.rightText};
    return model;
}

} // namespace

/// One question, from the asking to the answer. It owns its listeners, so dropping it ends them.
struct ConfirmPopupVisualizer::Request : Object {
    // Kept here because the texts passed in may be gone by the time the popup has loaded.
    UIConfirmPopupModel model;
    LoadHandle iconAtlas;
    PopupHandle<UIGenericConfirmPopup> popup;
    RoutineSlot showRoutine;
};

// Constructor and destructor are defined here, where `Request` is complete, because `requests`
// owns objects of that type.
ConfirmPopupVisualizer::ConfirmPopupVisualizer() = default;
ConfirmPopupVisualizer::~ConfirmPopupVisualizer() = default;

void ConfirmPopupVisualizer::ShowConfirmPopup(PopupTypeEnum popupType, const ConfirmPopupKeys& keys) {
    ConfirmPopupTexts texts{
        .description = LocalizationHelper::GetLocalizedString(keys.descriptionKey, keys.descriptionParams),
        .title = TextOrEmpty(keys.titleKey, keys.titleParams),
        .confirmButtonText = TextOrEmpty(keys.confirmButtonKey, keys.confirmButtonParams),
        .cancelButtonText = TextOrEmpty(keys.cancelButtonKey, keys.cancelButtonParams),
        .isConfirmButtonDisabled = keys.isConfirmButtonDisabled,
        .isHideCancelButton = keys.isHideCancelButton,
        .customConfirmSFX = keys.customConfirmSFX,
        .isShowCheckBox = keys.isShowCheckBox,
        .isCheckBoxChecked = keys.isCheckBoxChecked,
    };
    // Left unset for an empty key, since an empty string would count as a chosen text and suppress
    // the usual one.
    if (!keys.checkBoxTextKey.empty())
        texts.checkBoxText = LocalizationHelper::GetLocalizedString(keys.checkBoxTextKey);
    ShowConfirmPopup(popupType, texts);
}

void ConfirmPopupVisualizer::ShowConfirmPopup(PopupTypeEnum popupType, const ConfirmPopupTexts& texts) {
    // The request is in the list before its routine starts, so `HasQuestion` is true from here on
    // and `Cleanup` finds an entry to remove.
    const Ref<Request> request = requests.emplace_back(MakeOwned<Request>());
    request->model = CreateModel(popupType, texts);
    request->showRoutine.Restart(ShowRoutine(request));
}

Routine ConfirmPopupVisualizer::ShowRoutine(Ref<Request> request) {
    if (!request->model.PopupIconAtlas.empty())
        request->iconAtlas.Load(LoadSource::Atlases({request->model.PopupIconAtlas}));
    request->popup.Load();
    // Only the popup's outcome is tested afterwards; how the atlas load ended does not stop the
    // question.
    co_await WaitWhile([&] { return request->iconAtlas.IsLoading() || request->popup.IsLoading(); });

    // A popup that is fading out, or has, belongs to the question before. This one gets its successor.
    const auto isSpent = [&] {
        return !request->popup || request->popup->IsClosing() || request->popup->GetSceneObject()->IsBeingDestroyed();
    };
    // An empty handle counts as spent too, so without the `HasFailed` test a failed load would be
    // retried for ever. Each round gives the old popup up, waits a frame and loads again, until
    // the popup is fresh or its load has failed.
    while (!request->popup.HasFailed() && isSpent()) {
        request->popup.Release();
        co_await NextFrame();
        request->popup.Load();
        while (request->popup.IsLoading())
            co_await NextFrame();
    }

    if (request->popup) {
        Show(*request);
    } else {
        // Cleaned up before the event, so a listener no longer finds this question in
        // `HasQuestion`.
        Cleanup(*request);
        EventShowConfirmPopupFailed();
    }
}

void ConfirmPopupVisualizer::Show(Request& request) {
    const Ref<UIGenericConfirmPopup> popup = request.popup.Get();
    // The listeners are bound to the request, not to the visualizer, so they end with the question
    // and a later one on the same popup is not answered through them.
    const auto answerWith = [this, &request](Event<>& answer) {
        return Bind(&request, [this, &request, &answer] {
            Cleanup(request);
            answer();
        });
    };
    popup->EventConfirmButtonClicked.Add(answerWith(EventConfirmButtonClicked));
    popup->EventCancelButtonClicked.Add(answerWith(EventCancelButtonClicked));
    popup->EventCloseButtonClicked.Add(answerWith(EventCloseButtonClicked));
    popup->EventCheckBoxValueChanged.Add(
        &request, [this](const Ref<UIGenericConfirmPopup>&, bool isChecked) { EventCheckBoxValueChanged(isChecked); });
    // Handles being displaced by another question. If this visualizer asks A and then B, A's
    // listener finds B in `shownRequest` and A goes silently. If another visualizer asks, the
    // asker is not `shownRequest`, so A is cleaned up and reported as closed.
    popup->EventQuestionShown.Add(&request, [this, &request](const Object* asker) {
        if (asker == &request)
            return;
        const bool isOwnQuestion = asker == shownRequest.Get();
        Cleanup(request);
        if (!isOwnQuestion)
            EventCloseButtonClicked();
    });

    // Must be set before the popup shows the question: the listener of the question before
    // compares the asker with it, and would otherwise report a close for this visualizer's own
    // follow-up.
    shownRequest = &request;
    popup->ShowConfirmPopup(request.model, &request);
}

// Works on `shownRequest`, which is set in `Show`, so a question that is still loading is not
// withdrawn by this.
void ConfirmPopupVisualizer::HideConfirmPopup() {
    if (!shownRequest.IsLive())
        return;
    Request& request = *shownRequest;
    // The popup is held until it has hidden, so that it fades out instead of vanishing; its close answers nobody.
    if (const Ref<UIGenericConfirmPopup> popup = request.popup.Get(); popup && !popup->IsClosing()) {
        const UIGenericConfirmPopup* fading = popup.Get();
        // Bound to the visualizer because the request is dropped below, before the fade has ended.
        // `fading` is only compared, to find the handle to let go.
        popup->EventCloseButtonClicked.Add(this, [this, fading](const Ref<UIGenericConfirmPopup>&) {
            std::erase_if(fadingPopups, [fading](const auto& held) { return held.Get().Get() == fading; });
        });
        // Moved out first, so that the release in `Cleanup` does not take the popup away in the
        // middle of its fade.
        fadingPopups.push_back(std::move(request.popup));
        popup->Close();
    }
    Cleanup(request);
}

void ConfirmPopupVisualizer::CloseConfirmPopupImmediately() {
    if (shownRequest.IsLive() && shownRequest->popup)
        shownRequest->popup->CloseImmediately();
}

// The request is destroyed by the last step, so callers must not touch it after this returns.
void ConfirmPopupVisualizer::Cleanup(Request& request) {
    request.showRoutine.Stop();
    request.popup.Release();
    request.iconAtlas.Release();
    RemoveFirst(requests, &request);
}

// Raises no answer. Each `Cleanup` takes one entry off the list, which ends the loop, and popups
// still fading out are dropped without waiting.
void ConfirmPopupVisualizer::CloseAllPopup() {
    while (!requests.empty())
        Cleanup(*requests.back());
    fadingPopups.clear();
}

} // namespace pellinor
