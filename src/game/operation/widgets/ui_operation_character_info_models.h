#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

/// One element icon of a recommendation, weakness or resistance row.
struct UIRecommendElementsWithIconModel {
    std::string IconAtlasName;
    std::string IconSpriteName;
};

/// The tag of a boss, mini-boss or elite enemy on its card.
struct UICharacterInfoCardTagModel {
    std::string CharacterTagAtlasName;
    std::string CharacterTagSpriteName;
    std::string LocalizedCharacterTagName;
};

/// What one enemy card shows.
struct UIOperationCharacterInfoCardModel {
    std::string CharacterId;
    std::string CharacterImageAtlasName;
    std::string CharacterImageSpriteName;
    std::string CharacterRarityFrameAtlasName;
    std::string CharacterRarityFrameSpriteName;
    std::string LocalizedCharacterName;
    std::vector<UIRecommendElementsWithIconModel> WeaknessElementIconModels;
    std::vector<UIRecommendElementsWithIconModel> ResistanceElementIconModels;
    std::optional<UICharacterInfoCardTagModel> CharacterTagModel;
};

/// The enemies of one stage, under the stage's name.
struct UIOperationCharacterInfoCardGroupModel {
    std::string LocalizedGroupName;
    std::vector<UIOperationCharacterInfoCardModel> CharacterCardModels;
};

/// The enemies of several stages, a group each.
struct UIOperationCharacterInfoCardPanelModel {
    std::vector<UIOperationCharacterInfoCardGroupModel> CharacterCardGroupModels;
};

} // namespace pellinor
