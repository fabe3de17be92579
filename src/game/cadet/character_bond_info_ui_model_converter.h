/*
 * Declares the step between stored bond progress and the bond tab's widgets: a caller passes ids,
 * dropdown texts, a sort choice and a BondRow, and gets model values back. The partner list and
 * the stat panel are separate paths, the first fed by a BondRow and the second by two character
 * ids. Stat results are optional where a pair may have nothing to show. The object also holds a
 * node list and an index-to-id lookup that outlive a single call, so their accessors read stored
 * state and compute nothing.
 */
#pragma once

#include "game/backend/enums/character_enums.h"
#include "game/backend/enums/stat_enums.h"
#include "game/cadet/widgets/ui_bond_panels.h"
#include "game/data/character/character_progression.h"
#include "game/foundation/collections/bi_dictionary.h"

namespace pellinor {

// Both names appear here only inside Ref handles, so a declaration is enough; code that calls into
// either manager has to include its full header.
class CharacterManager;
class GameDataManager;

/// How the bond list is ordered; the values are also the items of the sort dropdown.
enum class CharacterBondSortType { XP = 0, Alphabet = 1 };

/// Turns the player's bonds and the game data into the bond tab's models: the sorted partner nodes, and the stat panel
/// of one pair.
class CharacterBondInfoUIModelConverter {
public:
    // All four channels are zero, alpha included. As a const member of each instance it also
    // removes the implicit assignment operators, so a converter cannot be assigned over.
    const Color NO_ALPHA_BACKGROUND_COLOR{0, 0, 0, 0};

    CharacterBondInfoUIModelConverter(Ref<GameDataManager> gameDataManager, Ref<CharacterManager> characterManager);
    void Dispose();

    UIPlayerCharacterBondInfoPanelModel CreateUIBondModel(const std::string& characterID,
                                                          const std::vector<std::string>& dropdownList,
                                                          CharacterBondSortType currentSortType, bool isSortAscending,
                                                          const BondRow& bondsProgression);
    UIBondPartnerSelectionPanelModel CreateUIBondPartnerSelectionModel(const std::string& characterID,
                                                                       const std::vector<std::string>& dropdownList,
                                                                       CharacterBondSortType currentSortType,
                                                                       bool isSortAscending,
                                                                       const BondRow& bondsProgression);
    std::vector<UIBondCharacterSelectionNodeModel>
    CreateCharacterSelectionNodeModelList(const std::string& characterID, CharacterBondSortType currentSortType,
                                          bool isSortAscending, const BondRow& bondsProgression);
    // Reorders the caller's vector in place. Being static, it reaches no converter state, so the
    // stored list changes only if it is the one passed in.
    static void SortSelectionNodeModelList(std::vector<UIBondCharacterSelectionNodeModel>& modelList,
                                           CharacterBondSortType currentSortType, bool isSortAscending);
    static void SortByXP(std::vector<UIBondCharacterSelectionNodeModel>& modelList, bool isSortAscending);
    static void SortByAlphabet(std::vector<UIBondCharacterSelectionNodeModel>& modelList, bool isSortAscending);

    /// None when the pair has no bond type or no bond experience.
    [[nodiscard]] std::optional<UIBondStatPanelModel> CreateUIStatModel(const std::string& characterID,
                                                                        const std::string& partnerCharacterID) const;
    [[nodiscard]] std::optional<UIBondStatCharacterInfoModel>
    CreatePartnerInfoModel(const std::string& characterID, const std::string& partnerCharacterID,
                           BondTypeEnum bondType) const;
    // An absent list and an empty list are different results, so check the optional before looping
    // over the vector.
    [[nodiscard]] std::optional<std::vector<UIBondStatNodeModel>>
    CreateStatNodeModelList(BondTypeEnum bondType, const LevelInfo& bondLevelInfo) const;
    UIBondCurrentLevelGroupModel CreateBondLevelModel(BondTypeEnum bondType, const LevelInfo& bondLevelInfo) const;
    UIBondNextLevelGroupModel CreateNextLevelModel(BondTypeEnum bondType, const LevelInfo& bondLevelInfo) const;
    UINodeSelectedModel CreateSelectedNodeModel(const std::string& characterId,
                                                const std::string& partnerCharacterId) const;
    // Hands out the one shared Empty instance by reference, so nothing is built per call.
    static const UIBondStatPartnerNodeModel& CreateStatPartnerNodeModel() { return UIBondStatPartnerNodeModel::Empty; }
    static Color GetDefaultBondLevelColor();
    static Color GetMaxBondLevelColor();
    /// At most seven significant digits, without trailing zeros.
    static std::string GeneralNumber(float value);

    // Returns a reference to the member, so a holder sees later changes to the list; copy it to
    // keep a snapshot.
    const std::vector<UIBondCharacterSelectionNodeModel>& CurrentCharacterSelectionNodeModelList() const {
        return currentCharacterSelectionNodeModelList;
    }
    const BiDictionary<int, std::string>& CharacterIndexAndIdLookupDict() const { return characterIndexAndIdLookup; }

private:
    UIBondStatNodeModel CreateStatNodeModel(BonusStatTypeEnum bonusType, float value,
                                            std::optional<Color> background) const;

    int maxBondLevel = 0;
    Ref<GameDataManager> gameDataManager;
    Ref<CharacterManager> characterManager;
    std::vector<UIBondCharacterSelectionNodeModel> currentCharacterSelectionNodeModelList;
    BiDictionary<int, std::string> characterIndexAndIdLookup;
};

} // namespace pellinor
