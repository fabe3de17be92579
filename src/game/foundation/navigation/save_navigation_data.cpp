/*
 * Keeps a stack of return records for each target state and builds the records that go on it.
 * FetchBacktrackData asks the one registered navigator for a record and pushes it; TryPopStackData
 * later hands back the newest record for a state. The NavigationPathHelper functions only assemble
 * models and touch no stack.
 */
#include "game/foundation/navigation/save_navigation_data.h"

#include "game/foundation/shared_context.h"

namespace pellinor {
namespace {

namespace Keys = StateNavigationAdditionalDataKeys;

// A missing id becomes an empty std::any. Its key is still stored, but TryGetAdditionalDataValue
// returns nothing for it, just as for an absent key.
std::any ValueOf(const NavigationPathHelper::Id& id) {
    return id ? std::any(*id) : std::any();
}

} // namespace

NavigationData MakeNavigationData(Map<std::string, std::any> values) {
    return MakeShared<AdditionalDataContainer>(AdditionalDataContainer{std::move(values)});
}

// The manager adds itself to the shared context, where the states look it up, and stays there
// until Dispose removes it.
SaveNavigationDataManager::SaveNavigationDataManager() {
    SharedContext::Add(this);
}

// Forgets the records and the navigator but remains in the shared context, so it can be used again
// at once.
void SaveNavigationDataManager::OnRestart() {
    ClearStack();
    UnregisterBacktrackNavigator();
}

void SaveNavigationDataManager::Dispose() {
    OnRestart();
    SharedContext::Remove(this);
}

void SaveNavigationDataManager::PushDataToStack(const SaveNavigationDataModel& model) {
    PushDataToStack(model.TargetStateName, model.OwnerStateName, model.AdditionalData);
}

void SaveNavigationDataManager::PushDataToStack(std::string_view targetStateName, std::string_view ownerStateName,
                                                NavigationData additionalData) {
    // Indexing creates the stack on the first push. Pushing owners A and then B for one target
    // makes the pops return B, then A, then nothing.
    navigationStack[targetStateName].push_back({std::string(ownerStateName), std::move(additionalData)});
}

auto SaveNavigationDataManager::TryPopStackData(std::string_view stateName) -> std::optional<NavigationDataContainer> {
    auto* stack = navigationStack.TryGet(stateName);
    if (!stack)
        return std::nullopt;
    // back() needs a non-empty stack, which holds because a stack is created only by a push and
    // erased with its last record.
    NavigationDataContainer top = std::move(stack->back());
    stack->pop_back();
    // HasStackData only asks whether the key exists, so an empty stack left here would count as
    // back data.
    if (stack->empty())
        navigationStack.erase(stateName);
    return top;
}

void SaveNavigationDataManager::FetchBacktrackData(std::string_view targetStateName) {
    if (!backtrackNavigator)
        return;
    const auto model = backtrackNavigator->GetNavigationBackData(std::string(targetStateName));
    // Clearing the slot means that a second fetch adds nothing until a navigator registers again.
    UnregisterBacktrackNavigator();
    // The record is filed under the target name in the model, which is the navigator's choice and
    // need not equal the argument.
    if (model)
        PushDataToStack(*model);
}

SaveNavigationDataModel NavigationPathHelper::GetDefaultModel(const std::string& targetState,
                                                              const std::string& ownerState) {
    return {targetState, ownerState};
}

SaveNavigationDataModel NavigationPathHelper::GetModelForMainStory(const std::string& targetState,
                                                                   const std::string& ownerState, const Id& chapterId,
                                                                   const Id& actId) {
    return {targetState, ownerState,
            MakeNavigationData({{Keys::CHAPTER_ID, ValueOf(chapterId)}, {Keys::ACT_ID, ValueOf(actId)}})};
}

SaveNavigationDataModel NavigationPathHelper::GetModelForSideStory(const std::string& targetState,
                                                                   const std::string& ownerState, const Id& chapterId,
                                                                   const Id& actId) {
    return GetModelForMainStory(targetState, ownerState, chapterId, actId);
}

// The mode is stored as the std::any it arrives in, without another layer, so a reader must ask
// for exactly the type that the caller put in.
SaveNavigationDataModel NavigationPathHelper::GetModelForDrillMode(const std::string& targetState,
                                                                   const std::string& ownerState,
                                                                   const std::any& gameplayMode, const Id& actId) {
    return {targetState, ownerState,
            MakeNavigationData({{Keys::GAMEPLAY_MODE, gameplayMode}, {Keys::ACT_ID, ValueOf(actId)}})};
}

SaveNavigationDataModel NavigationPathHelper::GetModelForAnimaHarvest(const std::string& targetState,
                                                                      const std::string& ownerState,
                                                                      const std::any& gameplayMode, const Id& actId) {
    return GetModelForDrillMode(targetState, ownerState, gameplayMode, actId);
}

SaveNavigationDataModel NavigationPathHelper::GetModelForExpedition(const std::string& targetState,
                                                                    const std::string& ownerState, const Id& chapterId,
                                                                    const Id& actId, const std::any& difficulty) {
    Model model = GetModelForMainStory(targetState, ownerState, chapterId, actId);
    // The container can be used without a null test because GetModelForMainStory attaches one even
    // when both ids are missing. It was made for this model alone, so the added key shows up
    // nowhere else.
    model.AdditionalData->AdditionalData[Keys::DIFFICULTY] = difficulty;
    return model;
}

// Takes no owner: going back leads to the recruitment main state whoever asks.
SaveNavigationDataModel NavigationPathHelper::GetModelForRecruitment(const std::string& targetState,
                                                                     const Id& campaignId) {
    return {targetState, DEFAULT_NAVIGATION_TO_RECRUITMENT_STATE,
            MakeNavigationData({{Keys::CAMPAIGN_ID, ValueOf(campaignId)}})};
}

SaveNavigationDataModel NavigationPathHelper::GetModelForBlitz(const std::string& targetState,
                                                               const std::string& ownerState,
                                                               const std::any& difficulty,
                                                               const std::vector<std::string>& intensityModifierIds) {
    // The ids are stored as one std::vector<std::string>, and must be read back as that type. An
    // empty list is still a present value, unlike a missing id.
    return {targetState, ownerState,
            MakeNavigationData({{Keys::DIFFICULTY, difficulty}, {Keys::INTENSITY_MODIFIER_IDS, intensityModifierIds}})};
}

} // namespace pellinor
