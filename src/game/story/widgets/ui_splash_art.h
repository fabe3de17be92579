#pragma once

#include "game/ui/ui_kit.h"

#include "engine/scene/asset.h"

namespace engine {
class AnimatedArt;
}

namespace pellinor {

/// Where a character's splash art is shown.
enum class SplashArtLocationSettingEnum {
    None = 0,
    MainMenuCharSelection = 1,
    Members = 2,
    MembersFullbody = 3,
    RecruitmentResult = 4,
    GameplayResult = 5,
    HangoutSelection = 6,
    HangoutTarget = 7
};

/// The screen shapes a canvas setting serves, as flags.
enum class SplashArtCanvasTypeEnum { None = 0, Mobiles = 1, Desktop16By9 = 2, Tablet4By3 = 4 };

/// The idle animations by number, as the play settings name them; spelled so in the data.
enum class SlashArtAnimEnum { IdleAll = 0, IdleCharacter = 1, IdleOther = 2 };

struct SplashArtAnimColumns {
    int Index;
};
// clang-format off
STRING_ENUM_WITH(SplashArtAnimEnum, SplashArtAnimColumns,
    (IdleAll, "idle_all", 0), (IdleCharacter, "idle_character", 1), (IdleOther, "idle_other", 2));
// clang-format on

namespace SplashArtAnim {
/// `IdleAll`, after an error, for any other index.
SplashArtAnimEnum FromIndex(int index);
} // namespace SplashArtAnim

struct SplashArtPlaySetting {
    void Describe(Fields& fields);

    SplashArtLocationSettingEnum Location = SplashArtLocationSettingEnum::None;
    SlashArtAnimEnum AnimationToPlay = SlashArtAnimEnum::IdleAll;
};

/// Which idle animation a splash art plays in each place.
class SplashArtPlayAnimScriptable : public Asset {
public:
    void Describe(Fields& fields) override;
    const std::vector<SplashArtPlaySetting>& PlaySettings() const { return playSettings; }

private:
    std::vector<SplashArtPlaySetting> playSettings;
};

/// Marks the object under which a screen shows splash art, and names the place.
class UISplashArtLocationSetting : public Component {
public:
    void Describe(Fields& fields) override;
    SplashArtLocationSettingEnum LocationSetting() const { return locationSetting; }

private:
    SplashArtLocationSettingEnum locationSetting = SplashArtLocationSettingEnum::None;
};

/// How the art's rectangle sits in one place: four margins, or a position and a size.
struct UISplashArtRectSetting {
    void Describe(Fields& fields);

    SplashArtLocationSettingEnum Location = SplashArtLocationSettingEnum::None;
    bool UseTopBottomLeftRight = false;
    float Left = 0, Right = 0, Top = 0, Bottom = 0;
    float PosX = 0, PosY = 0, Width = 0, Height = 0;
    float PivotX = 0.5f, PivotY = 0.5f;
};

struct UISplashArtCanvasSetting {
    void Describe(Fields& fields);

    SplashArtCanvasTypeEnum CanvasTypes = SplashArtCanvasTypeEnum::None;
    std::vector<UISplashArtRectSetting> RectSettings;
};

/// Places the art for the screen it is shown in and for the device's screen shape.
class UISplashArtLocationSetter : public Component {
public:
    void Describe(Fields& fields) override;
    void ApplyLocationSetting();

protected:
    [[nodiscard]] Ref<UISplashArtLocationSetting> GetLocationSettingTransform() const;
    /// The place of the screen, or none after the log.
    std::optional<SplashArtLocationSettingEnum> GetLocation() const;
    void ApplyLocationSetting(SplashArtLocationSettingEnum locationSetting);
    [[nodiscard]] const UISplashArtRectSetting* TryGetRectSetting(SplashArtLocationSettingEnum location) const;
    void Log(std::string_view message) const;
    void LogError(std::string_view message) const;

    std::vector<UISplashArtCanvasSetting> uiCanvasSettings;
};

/// The art of one character: it is placed by its setter and plays the idle animation of its place.
class UISplashArtControllerBase : public UISplashArtLocationSetter {
public:
    void Describe(Fields& fields) override;
    virtual void PlayAnimation();
    virtual void PlayAnimation(SplashArtAnimEnum animation) = 0;

protected:
    void PlayAnimation(SplashArtLocationSettingEnum locationSetting);

    Shared<SplashArtPlayAnimScriptable> splashArtPlayAnimSettings;
};

/// Animated art: its layered picture plays the animation of that name, looping.
class UISplashArtController : public UISplashArtControllerBase {
public:
    using UISplashArtControllerBase::PlayAnimation;
    void Describe(Fields& fields) override;
    void PlayAnimation(SplashArtAnimEnum animation) override;
    const Ref<engine::AnimatedArt>& SkeletonArt() const { return skeletonArt; }

private:
    Ref<engine::AnimatedArt> skeletonArt;
};

/// Image art: the character and the background, each shown or hidden by the animation.
class UISplashArtImageController : public UISplashArtControllerBase {
public:
    using UISplashArtControllerBase::PlayAnimation;
    void Describe(Fields& fields) override;
    void PlayAnimation(SplashArtAnimEnum animation) override;

private:
    Ref<SceneObject> bg;
    Ref<SceneObject> character;
};

} // namespace pellinor
