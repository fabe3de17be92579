#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

namespace StateNavigationAdditionalDataKeys {
inline constexpr char CHAPTER_ID[] = "chapterID";
inline constexpr char ACT_ID[] = "actID";
inline constexpr char DIFFICULTY[] = "difficulty";
inline constexpr char GAMEPLAY_MODE[] = "gameplayMode";
inline constexpr char ALCHEMY_RECIPE_TYPE[] = "alchemyRecipeType";
inline constexpr char ALCHEMY_MATERIAL_TYPE[] = "alchemyMaterialType";
inline constexpr char ALCHEMY_MATERIAL_ID[] = "alchemyMaterialID";
inline constexpr char ALCHEMY_IS_SORT_ASCENDING[] = "alchemyIsSortAscending";
inline constexpr char SHOP_TYPE[] = "shopType";
inline constexpr char CADET_SUBMENU_TYPE[] = "cadetSubmenuType";
inline constexpr char CHARACTER_ID[] = "characterID";
inline constexpr char CAMPAIGN_ID[] = "campaignID";
inline constexpr char IS_FROM_GAMEPLAY_STATE[] = "isFromGameplayState";
inline constexpr char IS_FROM_EXPLORATION_STATE[] = "isFromExplorationState";
inline constexpr char INTENSITY_MODIFIER_IDS[] = "intensityModifierIds";
} // namespace StateNavigationAdditionalDataKeys

/// The extra data that travels with a navigation. Store texts as std::string.
struct AdditionalDataContainer {
    Map<std::string, std::any> AdditionalData;

    /// Nothing when the key is missing, or its value is absent or of another type.
    template <class T>
    [[nodiscard]] std::optional<T> TryGetAdditionalDataValue(std::string_view key) const {
        const T* value = std::any_cast<T>(AdditionalData.TryGet(key));
        if constexpr (AnyStringEnum<T>) {
            if (value && !*value)
                return std::nullopt;
        }
        return value ? std::optional<T>(*value) : std::nullopt;
    }
};

/// Extra data, or none.
using NavigationData = Shared<AdditionalDataContainer>;

///     MakeNavigationData({{StateNavigationAdditionalDataKeys::ACT_ID, actId}})
NavigationData MakeNavigationData(Map<std::string, std::any> values);

/// What a screen supplies about going back to it.
struct SaveNavigationDataModel {
    /// The state whose back button is meant.
    std::string TargetStateName;
    /// The state to return to.
    std::string OwnerStateName;
    NavigationData AdditionalData = {};
};

/// A screen that can say how to come back to it. A BaseStateWithNavigation that also derives from this is registered
/// with the store for as long as it is active.
class IBacktrackNavigator {
public:
    virtual ~IBacktrackNavigator() = default;
    virtual std::optional<SaveNavigationDataModel> GetNavigationBackData(const std::string& targetStateName) = 0;
};

/// Remembers, for each state that has been jumped to, where its back button leads.
class SaveNavigationDataManager : public Object {
public:
    struct NavigationDataContainer {
        std::string DestinationStateName;
        NavigationData AdditionalData;
    };

    SaveNavigationDataManager();
    void OnRestart();
    void Dispose();

    void PushDataToStack(const SaveNavigationDataModel& model);
    void PushDataToStack(std::string_view targetStateName, std::string_view ownerStateName,
                         NavigationData additionalData = {});
    [[nodiscard]] std::optional<NavigationDataContainer> TryPopStackData(std::string_view stateName);
    bool HasStackData(std::string_view stateName) const { return navigationStack.contains(stateName); }
    void ClearStack() { navigationStack.clear(); }

    void RegisterBacktrackNavigator(IBacktrackNavigator* navigator) { backtrackNavigator = navigator; }
    void UnregisterBacktrackNavigator() { backtrackNavigator = nullptr; }
    /// Pushes the registered navigator's answer, and unregisters it whatever it answers.
    void FetchBacktrackData(std::string_view targetStateName);

private:
    Map<std::string, std::vector<NavigationDataContainer>> navigationStack;
    Ref<IBacktrackNavigator> backtrackNavigator;
};

/// Builds the usual back records. A difficulty is a DifficultyEnum, and a gameplay mode a GameplayModeEnum.
class NavigationPathHelper {
public:
    using Model = SaveNavigationDataModel;
    using Id = std::optional<std::string>;

    static constexpr char DEFAULT_NAVIGATION_TO_SHOP_STATE[] = "ShopMenuState";
    static constexpr char DEFAULT_NAVIGATION_TO_RECRUITMENT_STATE[] = "RecruitmentMainState";

    static Model GetDefaultModel(const std::string& targetState, const std::string& ownerState);
    static Model GetModelForMainStory(const std::string& targetState, const std::string& ownerState,
                                      const Id& chapterId, const Id& actId);
    static Model GetModelForSideStory(const std::string& targetState, const std::string& ownerState,
                                      const Id& chapterId, const Id& actId);
    static Model GetModelForDrillMode(const std::string& targetState, const std::string& ownerState,
                                      const std::any& gameplayMode, const Id& actId);
    static Model GetModelForAnimaHarvest(const std::string& targetState, const std::string& ownerState,
                                         const std::any& gameplayMode, const Id& actId);
    static Model GetModelForExpedition(const std::string& targetState, const std::string& ownerState,
                                       const Id& chapterId, const Id& actId, const std::any& difficulty);
    static Model GetModelForRecruitment(const std::string& targetState, const Id& campaignId);
    static Model GetModelForBlitz(const std::string& targetState, const std::string& ownerState,
                                  const std::any& difficulty, const std::vector<std::string>& intensityModifierIds);
};

} // namespace pellinor
