#include "game/ui/widgets/game_button.h"

#include "engine/scene/element.h"
#include "engine/ui/image.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/sound/game_ui_sound_event_player.h"

namespace pellinor {
namespace {

using SoundConfigKeys::UISFX::Button::TryGetSFXButtonByType;

void UseGameButton(ElementBuilder& element) {
    // A template asks for a button without sound or delay by naming the plainer class.
    const auto namesPlainButton = [](const XmlNode& child) { return child.name == "ButtonWithEvent"; };
    if (std::ranges::none_of(element.Node().children, namesPlainButton))
        element.Add<GameButton>();
}

} // namespace

REGISTER_COMPONENT(ButtonWithEvent);
REGISTER_COMPONENT(GameButton);
EXTEND_ELEMENT(button, UseGameButton);

void ButtonWithEvent::OnCreated() {
    Button::OnCreated();
    EventClicked.Add(this, &ButtonWithEvent::RaiseOnClicked);
}

void WidgetSoundEvent::DescribeSound(Fields& fields) {
    fields("mute", mute);
    fields("clickedSoundSFXType", clickedSoundSFXType);
}

std::string WidgetSoundEvent::SoundEventType() const {
    return SOUND_EVENT_TYPE;
}

std::optional<std::string> WidgetSoundEvent::SoundIdUnlessMuted(GameButtonSFXTypeEnum type) const {
    if (mute)
        return "";
    return type == GameButtonSFXTypeEnum::None ? std::nullopt : TryGetSFXButtonByType(type);
}

std::vector<std::string> WidgetSoundEvent::SoundIdsOf(std::initializer_list<GameButtonSFXTypeEnum> types) {
    std::vector<std::string> soundIds;
    for (const GameButtonSFXTypeEnum type : types) {
        if (type == GameButtonSFXTypeEnum::None)
            continue;
        if (const std::optional<std::string> soundId = TryGetSFXButtonByType(type))
            soundIds.push_back(*soundId);
    }
    return soundIds;
}

void WidgetSoundEvent::Register() {
    soundPlayingManager = SharedContext::Get<BaseSoundEventManager>();
    if (soundPlayingManager)
        soundPlayingManager->RegisterSoundEvent(this);
    else
        Logger::Named(ObjectOf(this)->ClassName()).Error("soundPlayingManager is null, failed to Register().");
}

void WidgetSoundEvent::Unregister() {
    if (const Ref<BaseSoundEventManager> manager = std::exchange(soundPlayingManager, nullptr); manager.IsLive())
        manager->UnregisterSoundEvent(this);
}

void GameButton::Describe(Fields& fields) {
    ButtonWithEvent::Describe(fields);
    DescribeSound(fields);
    fields("disablePlayButtonAnim", disablePlayButtonAnim);
    fields("canSpam", canSpam);
}

void GameButton::OnCreated() {
    ButtonWithEvent::OnCreated();
    ButtonAwake();
}

bool GameButton::CanInteract() const {
    return canSpam || Clock::RealTime() - previousClickTime >= CLICK_DELAY_TIME;
}

void GameButton::RaiseOnClicked() {
    if (!CanInteract())
        return;
    UpdatePreviousClickTime();
    ButtonClicked();
}

void GameButton::DoStateTransition(SelectionState state) {
    if (disablePlayButtonAnim)
        return;
    if (!restingScale)
        restingScale = GetTransform()->LocalScale();
    GetTransform()->SetLocalScale(*restingScale);
}

void GameButton::SetSprite(Shared<Sprite> sprite) {
    GetImage()->SetSprite(std::move(sprite));
}

} // namespace pellinor
