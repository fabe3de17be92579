#pragma once

#include "game/services/assets/asset_manager.h"

namespace pellinor {

class GIRecruitmentAnimationScene;
class RecruitmentVisualizer;
class TimelinePlayer;
class UIRecruitmentResultAnimation;
class UIRecruitmentResultOverlayCanvas;
struct RewardDataContainer;

/// What the recruitment scene is shown with: the result presentation and the screen laid over the scene.
struct RecruitmentAnimationVisualizerParams {
    RecruitmentAnimationVisualizerParams(Ref<RecruitmentVisualizer> visualizer,
                                         Ref<UIRecruitmentResultOverlayCanvas> recruitmentResult)
        : Visualizer(std::move(visualizer)), RecruitmentResult(std::move(recruitmentResult)) {}

    Ref<RecruitmentVisualizer> Visualizer;
    Ref<UIRecruitmentResultOverlayCanvas> RecruitmentResult;
};

/// Plays the recruitment scene between a roll and its reveal, with the closing part that the best rarity drawn calls
/// for, and tells when its intro has ended, when the player stamped the seal and when it is over or skipped.
class RecruitmentAnimationVisualizer : public Object {
public:
    static constexpr char ANIMATION_3_STAR_TYPE_1_TIMELINE_NAME[] = "Gacha02A_prefab";
    static constexpr char ANIMATION_2_STAR_TYPE_1_TIMELINE_NAME[] = "Gacha02B_prefab";
    static constexpr char ANIMATION_2_STAR_TYPE_2_TIMELINE_NAME[] = "Gacha02C_prefab";
    static constexpr char ANIMATION_1_STAR_TYPE_1_TIMELINE_NAME[] = "Gacha02D_prefab";
    static constexpr char ANIMATION_DEFAULT_TIMELINE_NAME[] = "Gacha02D_prefab";
    static constexpr char GI_ANIMATION_SCENE_NAME[] = "Gacha_animation";
    /// The cast's figure of a character, by its id.
    static constexpr char CHARACTER_FIGURE_ADDRESS_FORMAT[] = "Figure_{0}";

    Event<> EventDisplayAnimationEnded;
    Event<> EventDisplayAnimationIntroEnded;
    Event<> EventDisplayAnimationStampTriggered;

    explicit RecruitmentAnimationVisualizer(const RecruitmentAnimationVisualizerParams& param);
    ~RecruitmentAnimationVisualizer() override;
    void Dispose();

    /// Loads the scene once, and the closing part that this result calls for.
    void PreloadRecruitmentResultAnimationComponent(const RewardDataContainer& recruitedResult);
    bool IsReadyToDisplayAnimation() const {
        return !animationSceneLoading && !animationTimelineLoading && !characterFigureLoading;
    }
    void DisplayResultAnimation();
    /// Ends a showing under way without telling of its end, as when the results are left.
    void HideAnimation();

    /// The closing part for these draws, by the best rarity among them.
    std::string ChooseTimelinePartName(const RewardDataContainer& recruitedResult) const;
    /// The cadet whom the closing part raises: the first of the best rarity drawn; empty without a character.
    std::string ChooseCharacterId(const RewardDataContainer& recruitedResult) const;
    const Ref<GIRecruitmentAnimationScene>& Scene() const { return resultAnimationScene; }

private:
    using SceneHandle = AssetObjectComponentHandle<GIRecruitmentAnimationScene>;
    using TimelineHandle = AssetObjectComponentHandle<TimelinePlayer>;

    void LoadAnimationScene();
    void OnAnimationSceneLoaded(Ref<GIRecruitmentAnimationScene> scene);
    void LoadAnimationTimeline(const std::string& address);
    void LoadCharacterFigure(const std::string& characterId);
    void ReleaseCharacterFigure();
    void OnAnimationTimelineLoaded(std::string address, Ref<TimelinePlayer> timeline);
    Ref<TimelinePlayer> GetAnimationTimeline(const std::string& address) const;
    void ReleaseAnimationTimeline(const std::string& address);
    void OnIntroEnded() { EventDisplayAnimationIntroEnded(); }
    void OnStampTriggered() { EventDisplayAnimationStampTriggered(); }
    void OnAnimationEnded();

    Ref<AssetManager> assetManager;
    Ref<RecruitmentVisualizer> visualizer;
    Ref<UIRecruitmentResultOverlayCanvas> recruitmentResult;
    Ref<UIRecruitmentResultAnimation> resultAnimation;
    Shared<SceneHandle> resultAnimationSceneHandle;
    Ref<GIRecruitmentAnimationScene> resultAnimationScene;
    Map<std::string, Shared<TimelineHandle>> cacheTimelineDict;
    bool animationSceneLoading = false;
    bool animationTimelineLoading = false;
    bool characterFigureLoading = false;
    std::string currentTimelinePartName;
    Shared<AssetObjectHandle> characterFigureHandle;
};

} // namespace pellinor
