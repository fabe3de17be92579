/*
 * Places splash art and picks its idle animation according to the place named on its parent
 * object. GetLocation reads that place; ApplyLocationSetting combines it with the current UI
 * configuration to find a rectangle, and PlayAnimation looks it up in the play settings asset. The
 * derived controllers differ only in how they carry out the chosen animation. The parent is read
 * at the time of each call, so the art has to be attached first, and both calls repeated if it
 * moves to another place. Where no place or no entry is found, the art stays as it is.
 */
#include "game/story/widgets/ui_splash_art.h"

#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/ui/pages/ui_page_loader.h"

#include "engine/animation/animated_art.h"
#include "engine/core/enum_names.h"
#include "engine/ui/rect_transform.h"

namespace pellinor {
namespace {

constexpr Logger LOG("UISplashArtLocationSetter: ");
constexpr Logger ANIM_LOG("SplashArtAnimEnum: ");

template <class E>
std::string NameOf(E value) {
    return engine::EnumNames::Of<E>().NameOf(static_cast<int64_t>(value));
}

// Turns the one current configuration into a flag that can be tested against a canvas setting;
// both mobile shapes share the flag Mobiles.
SplashArtCanvasTypeEnum ToCanvasType(UIConfigurationEnum configuration) {
    switch (configuration) {
    case UIConfigurationEnum::Mobile16By9:
    case UIConfigurationEnum::Mobile19Point5By9: return SplashArtCanvasTypeEnum::Mobiles;
    case UIConfigurationEnum::Desktop16By9: return SplashArtCanvasTypeEnum::Desktop16By9;
    case UIConfigurationEnum::Tablet4By3: return SplashArtCanvasTypeEnum::Tablet4By3;
    }
    LOG.Error("Failed to convert UIConfigurationEnum to SlashArtUIConfigEnum. UIConfigurationEnum: {}",
              static_cast<int>(configuration));
    return SplashArtCanvasTypeEnum::None;
}

} // namespace

REGISTER_ASSET(SplashArtPlayAnimScriptable);
REGISTER_COMPONENT(UISplashArtLocationSetting);
REGISTER_COMPONENT(UISplashArtLocationSetter);
REGISTER_COMPONENT(UISplashArtController);
REGISTER_COMPONENT(UISplashArtImageController);

// Searches by the Index column, not by position: 2 gives IdleOther, while 7 matches nothing, logs
// an error and gives IdleAll.
SplashArtAnimEnum SplashArtAnim::FromIndex(int index) {
    for (const SplashArtAnimEnum member : SplashArtAnimEnum::Members()) {
        if (member->Index == index)
            return member;
    }
    ANIM_LOG.Error("No SplashArtAnimEnum found for index {}.", index);
    return SplashArtAnimEnum::IdleAll;
}

void SplashArtPlaySetting::Describe(Fields& fields) {
    fields("location", Location);
    fields("animationToPlay", AnimationToPlay);
}

void SplashArtPlayAnimScriptable::Describe(Fields& fields) {
    fields("playSettings", playSettings);
}

void UISplashArtLocationSetting::Describe(Fields& fields) {
    fields("locationSetting", locationSetting);
}

void UISplashArtRectSetting::Describe(Fields& fields) {
    fields("location", Location);
    fields.Optional("useTopBottomLeftRight", UseTopBottomLeftRight);
    fields.Optional("left", Left);
    fields.Optional("right", Right);
    fields.Optional("top", Top);
    fields.Optional("bottom", Bottom);
    fields.Optional("posX", PosX);
    fields.Optional("posY", PosY);
    fields.Optional("width", Width);
    fields.Optional("height", Height);
    fields.Optional("pivotX", PivotX);
    fields.Optional("pivotY", PivotY);
}

void UISplashArtCanvasSetting::Describe(Fields& fields) {
    fields("canvasTypes", CanvasTypes);
    fields("rectSettings", RectSettings);
}

void UISplashArtLocationSetter::Describe(Fields& fields) {
    fields.Optional("uiCanvasSettings", uiCanvasSettings);
}

void UISplashArtLocationSetter::Log(std::string_view message) const {
    LOG.On(LogChannel::Development).Info("{}", message);
}

// For setup that is missing altogether, such as no canvas settings or no play settings asset.
// Places that merely have no entry go to Log, on the development channel.
void UISplashArtLocationSetter::LogError(std::string_view message) const {
    LOG.Error("{}", message);
}

Ref<UISplashArtLocationSetting> UISplashArtLocationSetter::GetLocationSettingTransform() const {
    // Only the direct parent is looked at, so a marker higher up the hierarchy is not found. An
    // object without a parent gives null.
    const Transform* parent = GetTransform()->Parent();
    return parent ? parent->GetComponent<UISplashArtLocationSetting>() : nullptr;
}

std::optional<SplashArtLocationSettingEnum> UISplashArtLocationSetter::GetLocation() const {
    const Ref<UISplashArtLocationSetting> setting = GetLocationSettingTransform();
    // A missing marker and a marker left at None are treated alike: the caller does nothing more.
    if (!setting || setting->LocationSetting() == SplashArtLocationSettingEnum::None) {
        Log("Splash art location setting is none or not found. The setting will not be applied.");
        return std::nullopt;
    }
    return setting->LocationSetting();
}

void UISplashArtLocationSetter::ApplyLocationSetting() {
    if (const std::optional<SplashArtLocationSettingEnum> location = GetLocation())
        ApplyLocationSetting(*location);
}

const UISplashArtRectSetting*
UISplashArtLocationSetter::TryGetRectSetting(SplashArtLocationSettingEnum location) const {
    // Besides reporting the missing setup, this check is what makes front() valid in the fallback
    // further down.
    if (uiCanvasSettings.empty()) {
        LogError(fmt::format("No uiCanvasSettings is available for {}. RectSetting for splash art cannot be provided.",
                             GetSceneObject()->Name()));
        return nullptr;
    }
    // Used without a null check: ApplyLocationSetting has already made sure that the loader
    // exists, and any new caller must do the same.
    const Ref<UIPageLoader> pages = SharedContext::Get<UIPageLoader>();
    const UIConfigurationEnum configuration = pages->CurrentUIConfiguration();
    const auto wanted = static_cast<int>(ToCanvasType(configuration));
    const UISplashArtCanvasSetting* chosen = nullptr;
    for (const UISplashArtCanvasSetting& setting : uiCanvasSettings) {
        // One setting can serve several shapes. CanvasTypes 5 is Mobiles and Tablet4By3 (1 + 4),
        // so it matches a wanted 1 or 4 but not 2. The first match wins, so the order of the
        // settings matters. A wanted 0, from a failed conversion, matches the first setting.
        if ((static_cast<int>(setting.CanvasTypes) & wanted) == wanted) {
            chosen = &setting;
            break;
        }
    }
    if (!chosen) {
        Log(fmt::format("Failed to find canvas type index for configuration: {} for {}, the system will use the first "
                        "index.",
                        NameOf(configuration), GetSceneObject()->Name()));
        chosen = &uiCanvasSettings.front();
    }
    // Only the chosen canvas setting is searched; a place missing from it gives null even if
    // another setting has it. The result points into uiCanvasSettings and is valid only while that
    // list is unchanged.
    const auto found = std::ranges::find(chosen->RectSettings, location, &UISplashArtRectSetting::Location);
    return found == chosen->RectSettings.end() ? nullptr : &*found;
}

void UISplashArtLocationSetter::ApplyLocationSetting(SplashArtLocationSettingEnum locationSetting) {
    if (!SharedContext::Get<UIPageLoader>()) {
        LogError("UISplashArtLocationSetter: UIPageLoader is null");
        return;
    }
    const UISplashArtRectSetting* setting = TryGetRectSetting(locationSetting);
    if (!setting) {
        Log(fmt::format("Failed to get rect setting for location: {}", NameOf(locationSetting)));
        return;
    }
    Log(fmt::format("Applying splash art location setting [{}]", NameOf(locationSetting)));
    RectTransform& rect = *RectTransform::Of(this);
    rect.SetPivot({setting->PivotX, setting->PivotY});
    // Margins are taken from the parent's edges; a position and size from the middle of its bottom edge.
    if (setting->UseTopBottomLeftRight) {
        // The anchors span the whole parent, so the offsets act as margins, and right and top are
        // negated to point inwards. In a parent 1000 wide, Left 20 and Right 30 make the art run
        // from 20 to 970.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetOffsetMin({setting->Left, setting->Bottom});
        rect.SetOffsetMax({-setting->Right, -setting->Top});
    } else {
        // Both anchors are the same point, so the size delta is the full size: Width 400 gives art
        // 400 wide whatever the parent's width.
        rect.SetAnchors({0.5f, 0}, {0.5f, 0});
        rect.SetAnchoredPosition({setting->PosX, setting->PosY});
        rect.SetSizeDelta({setting->Width, setting->Height});
    }
}

void UISplashArtControllerBase::Describe(Fields& fields) {
    UISplashArtLocationSetter::Describe(fields);
    fields.Optional("splashArtPlayAnimSettings", splashArtPlayAnimSettings);
}

void UISplashArtControllerBase::PlayAnimation() {
    if (const std::optional<SplashArtLocationSettingEnum> location = GetLocation())
        PlayAnimation(*location);
}

void UISplashArtControllerBase::PlayAnimation(SplashArtLocationSettingEnum locationSetting) {
    if (!splashArtPlayAnimSettings) {
        LogError("SplashArtPlayAnimScriptable is null. No animation setting to apply");
        return;
    }
    // The first entry for the place is used; later entries for the same place have no effect.
    for (const SplashArtPlaySetting& setting : splashArtPlayAnimSettings->PlaySettings()) {
        if (setting.Location != locationSetting)
            continue;
        Log(fmt::format("Applying animation setting for {} with animation: {}", NameOf(locationSetting),
                        NameOf(setting.AnimationToPlay)));
        // The data's enum and SplashArtAnimEnum are joined only by number, so the values of the
        // one must stay equal to the Index column of the other: 1 is IdleCharacter in both.
        PlayAnimation(SplashArtAnim::FromIndex(static_cast<int>(setting.AnimationToPlay)));
        return;
    }
    // The art keeps the idle animation it already plays.
    Log(fmt::format("No animation setting found for location: {}. Default animation will be played.",
                    NameOf(locationSetting)));
}

void UISplashArtController::Describe(Fields& fields) {
    UISplashArtControllerBase::Describe(fields);
    fields("skeletonArt", skeletonArt);
}

void UISplashArtController::PlayAnimation(SplashArtAnimEnum animation) {
    // Value() is the animation's text, such as "idle_character", so the art must contain an
    // animation of exactly that name.
    skeletonArt->PlayLooping(animation.Value());
}

void UISplashArtImageController::Describe(Fields& fields) {
    UISplashArtControllerBase::Describe(fields);
    fields("bg", bg);
    fields("character", character);
}

void UISplashArtImageController::PlayAnimation(SplashArtAnimEnum animation) {
    // Nothing is animated here; the choice only sets what is visible. IdleAll shows both objects,
    // IdleCharacter only the character and IdleOther only the background.
    character->SetActive(animation == SplashArtAnimEnum::IdleAll || animation == SplashArtAnimEnum::IdleCharacter);
    bg->SetActive(animation == SplashArtAnimEnum::IdleAll || animation == SplashArtAnimEnum::IdleOther);
}

} // namespace pellinor
