#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

enum class TutorialTypeEnum { None, Gameplay, Exploration };
enum class DialogSide { None, Left, Right };

struct TutorialData {
    void Describe(Fields& fields);

    std::string Id;
    std::vector<std::string> RewardGroupIds;
    std::vector<std::string> DialogIds;
    TutorialTypeEnum TutorialType = TutorialTypeEnum::None;
};

struct TutorialDialogData {
    void Describe(Fields& fields);
    bool IsContainDialogMessage() const { return !LocalizationText.empty(); }

    std::string Id;
    std::string StoryDialogId;
    std::string DialogCharacterIconAtlas;
    std::string DialogCharacterIconName;
    std::string LocalizationText;
    bool RequireTouchWhenEnd = false;
    bool IsHidePreviousDialog = false;
    pellinor::DialogSide DialogSide = pellinor::DialogSide::None;
    float DialogYPosition = 0;
};

/// Tutorials that are skipped together, and the popup that confirms it.
struct TutorialSkipData {
    void Describe(Fields& fields);

    std::string Id;
    std::vector<std::string> TutorialIds;
    std::string ConfirmTitleLocalizationKey;
    std::string ConfirmDescriptionLocalizationKey;
    std::string ConfirmButtonLocalizationKey;
    std::string CancelButtonLocalizationKey;
};

/// A scene of the story.
struct DialogueData {
    void Describe(Fields& fields);

    std::string ID;
    std::string DatabaseName;
    std::string ConversationName;
    std::string DialogueActorsAsset;
    std::string LocalizationSummary;
};

/// What a character says in the lobby, with a voice for each line.
struct LobbyCharacterDialogData {
    void Describe(Fields& fields);

    std::string Id;
    std::vector<std::string> DialogLocalizationKeys;
    std::vector<std::string> DialogVOIds;
    pellinor::DialogSide DialogSide = pellinor::DialogSide::None;
};

/// Two greetings, of which the hangout picks one.
struct HangoutCharacterDialogData {
    void Describe(Fields& fields);

    std::string Id;
    std::string FirstDialogLocalizationName;
    std::string SecondDialogLocalizationName;
};

} // namespace pellinor
