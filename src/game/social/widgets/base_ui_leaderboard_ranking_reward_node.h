#pragma once

#include "game/ui/widgets/display_nodes.h"
#include "game/ui/widgets/reward_item.h"

namespace pellinor {

/// A row of a leaderboard's rewards by rank bracket: the bracket's badge and range, then what it earns, built afresh on
/// every fill as reward items, a plus, titles, a plus and special items.
class BaseUILeaderboardRankingRewardNode : public BaseUIComponent {
public:
    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void Depopulate() override;

    /// Any of the lists may be absent.
    void PopulateRewards(const std::optional<UIRewardItemModels>& rewardItemNodeModels,
                         const std::optional<std::vector<UITitleTextNodeModel>>& titleTextNodeModels,
                         const std::optional<std::vector<UISpecialItemNodeModel>>& specialItemNodeModels);
    void SetImage(Image* image, const std::string& atlasName, const std::string& iconName);
    static void SetText(Text* tmpText, const std::string& displayString);

    int RewardItemCount() const { return Count(rewardItemNodes); }
    int TitleCount() const { return Count(titleTextNodes); }
    int SpecialItemCount() const { return Count(specialItemNodes); }
    int PlusIconCount() const { return Count(plusIcons); }

protected:
    Ref<Image> rankImage;
    Ref<Text> rankRangeNumberText;
    Ref<Transform> rewardContainer;
    Ref<SceneObject> selectedGroup;
    Ref<SceneObject> background;

private:
    void CleanUp();
    Ref<SceneObject> AddPlusIcon();

    Ref<UISpecialItemNode> specialItemTemplate;
    Ref<UIRewardItem> rewardItemTemplate;
    Ref<UITitleTextNode> titleTextTemplate;
    Ref<SceneObject> plusIconTemplate;
    std::vector<Ref<BaseUIComponent>> specialItemNodes;
    std::vector<Ref<UIRewardItem>> rewardItemNodes;
    std::vector<Ref<BaseUIComponent>> titleTextNodes;
    std::vector<Ref<SceneObject>> plusIcons;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

} // namespace pellinor
