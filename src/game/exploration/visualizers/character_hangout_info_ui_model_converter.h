#pragma once

#include "game/exploration/hangout_models.h"
#include "game/exploration/widgets/ui_hangout_selection.h"

namespace pellinor {

class GameDataManager;

/// Builds the hangout screen's display models from the menu's records of the pair. The tutorial's copy of the partner
/// button uses it as well.
class CharacterHangoutInfoUIModelConverter {
public:
    explicit CharacterHangoutInfoUIModelConverter(GameDataManager* gameDataManager);
    void Dispose();

    /// A candidate without icon data or bond colour is left out.
    std::vector<UIHangoutCharacterSelectionNodeModel> ConvertToUIHangoutCharacterSelectionNodeListModel(
        const std::vector<HangoutCharacterSelectionNodeInfoModel>& infos) const;
    [[nodiscard]] std::optional<UIHangoutSelectedCharacterModel>
    ConvertToUIHangoutSelectedCharacterModel(const HangoutSelectedCharacterInfoModel& info) const;
    [[nodiscard]] std::optional<UIInteractingCharacterModel>
    ConvertUIHangoutInteractingCharacter(const HangoutInteractingCharacterInfoModel& info) const;

    /// Stable; `Name` runs opposite to the flag, so that the default reads A to Z.
    static void SortCharacterSelectionNodeModels(std::vector<UIHangoutCharacterSelectionNodeModel>& models,
                                                 HangoutCharacterSortingTypeEnum sortType, bool isSortAscending);
    static UIHangoutCharacterIconModel ToIconModel(const struct CharacterIconAssetData& iconData);

private:
    Ref<GameDataManager> gameDataManager;
};

} // namespace pellinor
