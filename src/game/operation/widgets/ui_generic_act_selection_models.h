#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

/// What one node of an act row shows.
struct UIGenericActNodeModel {
    std::string ActID;
    std::string LocalizationName;
    std::vector<std::string> LocalizationNameParams;
    /// One flag per objective mark of the node, in order.
    std::vector<bool> IsObjectivesCompleted;
    bool IsLocked = false;
    bool IsHighlight = false;
    std::string PlayedCountLocalizationKey;
    std::vector<std::string> PlayedCountParams;
    bool ShowClearCount = false;
    bool ShowDotObject = false;
};

/// The nodes of an act row, in display order, and the node to centre on once it is filled.
struct UIGenericActSelectionModel {
    virtual ~UIGenericActSelectionModel() = default;

    std::vector<UIGenericActNodeModel> ActNodeModelList;
    int FocusActIndex = 0;
    bool IsFocusActIndex = false;
};

/// What one difficulty (or act) button shows.
struct UIActDifficultyButtonModel {
    UIActDifficultyButtonModel() = default;
    UIActDifficultyButtonModel(std::string localizedButtonText, bool isSelected, bool isLocked,
                               std::string requiredLevelText, std::string actId)
        : LocalizedButtonText(std::move(localizedButtonText)), IsSelected(isSelected), IsLocked(isLocked),
          RequiredLevelText(std::move(requiredLevelText)), ActId(std::move(actId)) {}

    std::string LocalizedButtonText;
    /// When given, the button shows this key's text instead, and follows a change of language.
    std::string ButtonTextKey;
    bool IsSelected = false;
    bool IsLocked = false;
    std::string RequiredLevelText;
    std::string ActId;
};

} // namespace pellinor
