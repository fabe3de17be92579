/*
 * Checks the written story data without starting any act. The main walk goes from chapter to act,
 * dialogue record, database and conversation, and then hands the conversation to DanglingNames,
 * which looks up what its fields and lines refer to. A second walk compares the reward fields of
 * the same acts, and the last test looks at the speaker name in two conversations. Acts whose id
 * begins with story_test_ are skipped in both walks, as they exist for the tests.
 */
#include "game/data/game_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/dialog_data.h"
#include "game/services/localization/localization_helper.h"
#include "story/story_test.h"

#include "engine/core/text.h"
#include "engine/dialogue/dialogue_database.h"
#include "engine/scene/asset.h"

namespace pellinor {
namespace {

// Both walks visit just these chapters, so a new chapter stays unchecked until it is added here.
constexpr const char* CHAPTERS[] = {"main-story_00", "main-story_01", "main-story_02", "side-story_01",
                                    "side-story_02", "side-story_03", "side-story_04", "side-story_05",
                                    "side-story_06", "side-story_07"};

/// What a line names that cannot be found, as "conversation: what".
std::vector<std::string> DanglingNames(const engine::DialogueDatabase& database,
                                       const engine::DialogueConversation& conversation) {
    // Problems are collected instead of stopping at the first, so one failed run lists everything
    // that is wrong in a conversation.
    std::vector<std::string> dangling;
    const auto note = [&](const std::string& what) { dangling.push_back(conversation.title + ": " + what); };
    // A value that is not a number is looked up as 0, but the note keeps the raw text: "abc" is
    // reported as "actor abc" if no actor has the id 0.
    const auto id = [](const engine::DialogueField& field) { return engine::TryParseInt(field.value).value_or(0); };
    const auto check = [&](const engine::DialogueFields& record) {
        for (const engine::DialogueField& field : record.fields) {
            if (field.type == engine::DialogueFieldType::Actor) {
                const engine::DialogueRecord* actor = database.FindActor(id(field));
                // An actor may have no asset, and then only the record itself has to exist. An
                // asset that is named has to be in the library.
                if (!actor)
                    note("actor " + field.value);
                else if (const std::string asset = actor->Text("AssetName");
                         !asset.empty() && !AssetLibrary::Contains(asset))
                    note("showcase " + asset);
            } else if (field.type == engine::DialogueFieldType::Location) {
                const engine::DialogueRecord* place = database.FindLocation(id(field));
                // A place gets no such allowance: an empty asset name is looked up like any other.
                if (!place || !AssetLibrary::Contains(place->Text("AssetName")))
                    note("location " + field.value);
            } else if (field.type == engine::DialogueFieldType::Item && !database.FindItem(id(field))) {
                note("item " + field.value);
            } else if (field.title == "LocalizationKey" && !LocalizationHelper::TryGetLocalizedString(field.value)) {
                note("text " + field.value);
            }
        }
    };
    // The conversation's own fields go through the same check as those of its lines.
    check(conversation);
    for (const engine::DialogueEntry& line : conversation.entries) {
        check(line);
        // The speaker is held outside the fields, so it needs its own lookup. The id 0 is passed
        // over as a line without a speaker.
        if (line.actorID != 0 && !database.FindActor(line.actorID))
            note("speaker " + std::to_string(line.actorID));
    }
    return dangling;
}

TEST_F(StoryTest, EveryStoryActsDialogueIsWrittenAndNamesOnlyWhatExists) {
    const GameDataManager& data = *Game().GetGameDataManager();
    int conversations = 0;
    for (const char* chapter : CHAPTERS) {
        for (const Shared<StoryModeActData>& act : data.GetSortedStoryActDataByChapterID(chapter)) {
            if (act->ID.starts_with("story_test_"))
                continue; // this suite's own
            // An act can have a dialogue before the battle, after it, both or neither, and an
            // empty id marks the one it lacks.
            for (const std::string& dialogueId : {act->PreCombatDialogueID, act->PostCombatDialogueID}) {
                if (dialogueId.empty())
                    continue;
                SCOPED_TRACE(dialogueId);
                const Shared<DialogueData> dialogue = data.TryGetDialogueData(dialogueId);
                // The assertions in this loop guard pointers used right after them. A failed one
                // leaves the whole test, so later acts go unchecked until it is mended.
                ASSERT_TRUE(dialogue);
                const Shared<engine::DialogueDatabase> database =
                    AssetLibrary::TryLoad<engine::DialogueDatabase>(dialogue->DatabaseName);
                ASSERT_TRUE(database) << dialogue->DatabaseName;
                EXPECT_EQ(database->Name(), dialogue->DatabaseName) << "a database is known by its address";
                EXPECT_TRUE(database->FindActorByName("Player")) << "the player stands in every database";
                const engine::DialogueConversation* conversation =
                    database->FindConversation(dialogue->ConversationName);
                ASSERT_NE(conversation, nullptr);
                EXPECT_FALSE(conversation->entries.empty());
                EXPECT_THAT(DanglingNames(*database, *conversation), testing::IsEmpty());
                EXPECT_TRUE(LocalizationHelper::TryGetLocalizedString(dialogue->LocalizationSummary));
                ++conversations;
            }
        }
    }
    // Empty ids are skipped silently, so this exact count is what notices an act that lost its
    // dialogue or a chapter that returned no acts. It has to change whenever a dialogue is added
    // or removed.
    EXPECT_EQ(conversations, 23);
}

// An act's node shows the gems that its first clear pays, read from the act's reward: an act that pays on its first
// clear names that reward, so that no act pays what its node does not show.
TEST_F(StoryTest, EveryActShowsTheRewardThatItsFirstClearPays) {
    const GameDataManager& data = *Game().GetGameDataManager();
    for (const char* chapter : CHAPTERS) {
        for (const Shared<StoryModeActData>& act : data.GetSortedStoryActDataByChapterID(chapter)) {
            // An act that pays nothing on its first clear is passed over, whatever its RewardID
            // says.
            if (act->ID.starts_with("story_test_") || act->FirstClearRewardGroupID.empty())
                continue;
            EXPECT_EQ(act->RewardID, act->FirstClearRewardGroupID) << act->ID;
        }
    }
}

// Lady Hina is bound by the Magus's thread until the second chapter's second act sets her free, and the name of her
// boss form, unbound, is not hers when she speaks.
TEST_F(StoryTest, LadyHinaSpeaksUnderHerOwnNameInTheSecondChapter) {
    const Shared<engine::DialogueDatabase> database =
        AssetLibrary::TryLoad<engine::DialogueDatabase>("Dialogue_Chapter2");
    ASSERT_TRUE(database);
    // These are the dialogues on either side of the same act's battle.
    for (const char* title : {"main-story_02_02_pre", "main-story_02_02_post"}) {
        SCOPED_TRACE(title);
        const engine::DialogueConversation* conversation = database->FindConversation(title);
        ASSERT_NE(conversation, nullptr);
        int spoken = 0;
        for (const engine::DialogueEntry& line : conversation->entries)
            if (const engine::DialogueRecord* actor = database->FindActor(line.actorID);
                actor && actor->Text("AssetName").find("lady_hina") != std::string::npos) {
                // The actor was picked by its asset, not by its name, so a wrong name is caught
                // here instead of being missed by the search. A key without text gives an empty
                // optional, which fails the comparison too.
                EXPECT_EQ(LocalizationHelper::TryGetLocalizedString(actor->Text("DisplayNameLocalizationKey")),
                          std::optional<std::string>("Lady Hina"));
                ++spoken;
            }
        // Without this count the loop would pass when no line matched. It expects exactly one such
        // line in each of the two conversations.
        EXPECT_EQ(spoken, 1);
    }
}

} // namespace
} // namespace pellinor
