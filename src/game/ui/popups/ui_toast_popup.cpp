#include "game/ui/popups/ui_toast_popup.h"

#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/services/localization/localized_components.h"
#include "game/ui/popups/toast_popup_visualizer.h"

namespace pellinor {

REGISTER_COMPONENT(UIToastMessageNode);
REGISTER_COMPONENT(UIToastPopup);

void UIToastMessageNode::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("lineAnimator", animator);
    fields("messageText", messageText);
}

void UIToastMessageNode::ShowToastMessage(const ToastText& message, float lifetime) {
    // A pooled line may still hold the key of its last message.
    const Ref<LocalizedText> localized = messageText->GetComponent<LocalizedText>();
    localized->SetLocalizedText(message.Key, message.Parameters);
    localized->SetDefaultText(message.Text);
    if (message.Key.empty())
        messageText->SetText(message.Text);
    isHurried = false;
    animation.Restart(Animate(lifetime));
}

Routine UIToastMessageNode::Animate(float lifetime) {
    TriggerShowAnimation();
    co_await WaitForState(animator, BasePanel::FADE_IN_ANIM_ID);
    co_await WaitAnimationEnd(animator);
    const double end = Clock::Time() + lifetime;
    co_await WaitUntil([this, end] { return isHurried || Clock::Time() >= end; });
    TriggerHideAnimation();
    co_await WaitForState(animator, BasePanel::FADE_OUT_ANIM_ID);
    co_await WaitAnimationEnd(animator);
    EventToastMessageAnimationFinished(this);
}

void UIToastMessageNode::TriggerShowAnimation() {
    ResetAndSetTrigger(animator, "Show");
}

void UIToastMessageNode::TriggerHideAnimation() {
    ResetAndSetTrigger(animator, "Hide");
}

void UIToastMessageNode::ResetAnimationTrigger() {
    animator->ResetAllTriggers();
}

void UIToastMessageNode::OnReturned() {
    Dispose();
    PoolObject::OnReturned();
}

void UIToastPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("messageTemplate", messageTemplate);
    fields("container", container);
}

void UIToastPopup::ShowToastMessage(const ToastText& message, const Object* sender) {
    const Ref<UIToastMessageNode> line = messageTemplate->Rent(container);
    line->EventToastMessageAnimationFinished.Add(this, &UIToastPopup::OnLineFinished);
    toastMessageNodes[line] = sender;
    line->ShowToastMessage(message, MESSAGE_LIFETIME);
}

void UIToastPopup::OnLineFinished(const Ref<UIToastMessageNode>& line) {
    const Ref<const Object> sender = toastMessageNodes.GetOr(line);
    RemoveLine(line);
    EventToastMessageAnimationFinished(sender);
}

void UIToastPopup::Clear(const Object* sender) {
    for (const Ref<UIToastMessageNode>& line : toastMessageNodes.Keys()) {
        if (toastMessageNodes.at(line) == sender)
            RemoveLine(line);
    }
}

void UIToastPopup::Hurry(const Object* sender) {
    for (const Ref<UIToastMessageNode>& line : toastMessageNodes.Keys())
        if (toastMessageNodes.at(line) == sender && line)
            line->Hurry();
}

void UIToastPopup::RemoveLine(const Ref<UIToastMessageNode>& line) {
    toastMessageNodes.erase(line);
    if (!line.IsLive())
        return;
    line->EventToastMessageAnimationFinished.Remove(this);
    line->Return();
}

} // namespace pellinor
