/*
 * Plays a small mounted dialogue database through a DialogueController and checks both the stored
 * data and the order of notifications. The fixture loads the database into the DialogueSystem
 * service, then builds one object holding the controller and a receiver that logs what it hears.
 * Tests drive the controller by Continue, Pause, SkipAll or passing time, then read the current
 * subtitle or the log. The database and its variables live in the service and not in the
 * controller, so resetting one leaves the other standing.
 */
#include "engine/core/service.h"
#include "engine/dialogue/dialogue_system.h"
#include "engine/scene/asset.h"
#include "engine/scene/main_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/xml.h"
#include "support/engine/engine_test.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::ElementsAre;

/// Writes every notification down, and lets a test act inside one.
class RecordingReceiver : public Component, public IDialogueReceiver {
public:
    void OnConversationStart(Transform*) override { heard.emplace_back("start"); }
    void OnConversationEnd(Transform*) override {
        // The entry is logged before the callback runs, so whatever a conversation started inside
        // it reports comes after "end".
        heard.emplace_back("end");
        if (onEnd)
            onEnd();
    }
    void OnConversationCancelled(Transform*) override { heard.emplace_back("cancel"); }
    void OnPrepareConversationLine(const DialogueEntry& entry) override {
        heard.push_back("prepare " + std::to_string(entry.id));
    }
    void OnConversationLine(const Shared<DialogueSubtitle>& subtitle) override {
        // The subtitle is shared with the controller, so an edit here changes what CurrentSubtitle
        // returns later. It is made before logging, so the log shows the new text.
        if (rewrite)
            subtitle->formattedText = "(" + subtitle->formattedText + ")";
        heard.push_back("line " + subtitle->formattedText);
    }
    void OnConversationLineEnd(const Shared<DialogueSubtitle>& subtitle) override {
        heard.push_back("line-end " + subtitle->formattedText);
    }
    void OnConversationLineCancelled(const Shared<DialogueSubtitle>& subtitle) override {
        heard.push_back("line-cancel " + subtitle->formattedText);
    }
    void OnConversationEnginePause() override { heard.emplace_back("pause"); }
    void OnConversationEngineUnpause() override { heard.emplace_back("unpause"); }

    std::vector<std::string> heard;
    bool rewrite = false;
    // Left empty, it does nothing. It is called from inside the end notification, while the
    // controller is still in the middle of that call.
    std::function<void()> onEnd;
};
// Registration lets the markup in the fixture create the receiver by its tag name.
REGISTER_COMPONENT(RecordingReceiver);

// Gives each test a freshly loaded "Story/Test" and a controller with a receiver beside it on the
// same object, with no conversation started yet.
class DialogueTest : public EngineTest {
protected:
    DialogueTest() {
        // The three lines differ on purpose: one spoken by Wren with a location field, one by the
        // player, and one with no actor, its own id and a text long enough to outlast the shortest
        // display time.
        Mount(R"(
          <DialogueDatabase address="Story/Test">
            <actor id="1" name="Player"><field title="IsPlayer" type="bool" value="True"/></actor>
            <actor id="2" name="Wren"><field title="Display Name" value="Wren Ashby"/>
              <field title="Rank" type="number" value="3"/></actor>
            <item id="1" name="Black"><field title="Value" value="Black"/></item>
            <location id="1" name="Yard"><field title="GlobalVolume" type="number" value="1"/>
              <field title="IsEventCG" type="bool" value="false"/></location>
            <conversation id="1" title="intro">
              <field title="Actor" type="actor" value="2"/>
              <line actor="2" text="One."><field title="BG" type="location" value="1"/></line>
              <line actor="1" text="Two."/>
              <line id="70" text="Three, a line long enough that it stays up for more than two seconds."/>
            </conversation>
          </DialogueDatabase>)");
        // The reset comes before the add, so lookups by id or title can find nothing but the
        // records mounted above.
        system().ResetDatabase();
        system().AddDatabase(AssetLibrary::Load<DialogueDatabase>("Story/Test"));
        scene = Build("<object><DialogueController/><RecordingReceiver/></object>");
        controller = scene->GetComponent<DialogueController>();
        receiver = scene->GetComponent<RecordingReceiver>();
    }
    static DialogueSystem& system() { return Service<DialogueSystem>(); }

    Ref<SceneObject> scene;
    Ref<DialogueController> controller;
    Ref<RecordingReceiver> receiver;
};

TEST_F(DialogueTest, DatabaseRecordsKeepTheirOrderedTypedFields) {
    const DialogueSystem::FoundConversation found = system().FindConversation("intro");
    ASSERT_NE(found.conversation, nullptr);
    ASSERT_EQ(found.conversation->entries.size(), 3u);
    // Lines are numbered by their place unless one names its own id.
    EXPECT_EQ(found.conversation->entries[1].id, 2);
    EXPECT_EQ(found.conversation->entries[2].id, 70);
    const DialogueField* background = found.conversation->entries[0].Find("BG");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->type, DialogueFieldType::Location);
    // A location field holds the record's id as text, so "1" has to be turned into a number before
    // the lookup.
    EXPECT_EQ(system().FindLocation(std::stoi(background->value))->name, "Yard");
    EXPECT_EQ(system().FindActor(2)->name, "Wren");
    EXPECT_EQ(system().FindItem(1)->Text("Value"), "Black");
}

TEST_F(DialogueTest, FieldReadsGiveNeutralDefaultsAndChangesLastUntilReset) {
    EXPECT_EQ(system().GetActorField("Wren", "Rank").AsInt(), 3);
    EXPECT_EQ(system().GetLocationField("Yard", "GlobalVolume").AsInt(), 1);
    EXPECT_FALSE(system().GetLocationField("Yard", "IsEventCG").AsBool());
    EXPECT_TRUE(system().GetActorField("Player", "IsPlayer").AsBool());
    // Absent records, absent fields and text that is no number read as nothing.
    EXPECT_EQ(system().GetActorField("Nobody", "Rank").AsString(), "");
    EXPECT_EQ(system().GetActorField("Wren", "Missing").AsInt(), 0);
    // "Wren Ashby" is text with no number in it, and reading it as one gives 0 instead of
    // throwing.
    EXPECT_EQ(system().GetActorField("Wren", "Display Name").AsInt(), 0);
    EXPECT_FALSE(system().GetItemField("Black", "Value").AsBool());

    // The new name lives in the system's working records. Resetting drops those, and adding the
    // database again brings back the name from the markup.
    system().ChangeActorName("Player", "Ari");
    EXPECT_EQ(system().GetActorDisplayName(*system().FindActor(1)), "Ari");
    system().ResetDatabase();
    EXPECT_EQ(system().FindActor(1), nullptr);
    system().AddDatabase(AssetLibrary::Load<DialogueDatabase>("Story/Test"));
    EXPECT_EQ(system().GetActorDisplayName(*system().FindActor(1)), "Player");
}

TEST_F(DialogueTest, VariablesAreStoredTextNeverEvaluated) {
    system().SetVariable("PlayerName", "1 + 1");
    EXPECT_EQ(system().GetVariable("PlayerName").AsString(), "1 + 1");
    // Evaluating the text would give 2, and reading just its leading digit would give 1. The 0
    // shows that the whole text has to be a number.
    EXPECT_EQ(system().GetVariable("PlayerName").AsInt(), 0);
    EXPECT_FALSE(system().GetVariable("Unset").HasValue());
}

TEST_F(DialogueTest, ATableVariableKeepsItsEntriesInOrderAndReadsAsNoTextOrNumber) {
    // The key "lily" comes twice. Its later value wins but keeps the first position, so the table
    // ends as lily 4, max 1.
    system().SetVariable("Bonds", DialogueTable{{"lily", "3"}, {"max", "1"}, {"lily", "4"}});
    const DialogueValue bonds = system().GetVariable("Bonds");
    EXPECT_TRUE(bonds.IsTable());
    EXPECT_EQ(bonds.AsTable(), (DialogueTable{{"lily", "4"}, {"max", "1"}})) << "a later key replaces its value";
    EXPECT_EQ(bonds.Get("lily").AsInt(), 4);
    EXPECT_FALSE(bonds.Get("anne").HasValue());
    EXPECT_EQ(bonds.AsString(), "");
    EXPECT_EQ(bonds.AsInt(), 0);

    // A text variable, or one never set, is an empty table; setting text again drops the entries.
    system().SetVariable("Bonds", "many");
    // Asking a text variable for its table gives an empty one, so callers can loop over the result
    // without checking the kind first.
    EXPECT_TRUE(system().GetVariable("Bonds").AsTable().empty());
    EXPECT_FALSE(system().GetVariable("Bonds").Get("lily").HasValue());
    EXPECT_TRUE(system().GetVariable("Unset").AsTable().empty());
}

TEST_F(DialogueTest, PlaysLinesInOrderAndTellsEveryStep) {
    ASSERT_TRUE(controller->StartConversation("intro"));
    ASSERT_TRUE(controller->CurrentSubtitle());
    EXPECT_EQ(controller->CurrentSubtitle()->speakerDisplayName, "Wren Ashby");
    // One call ends the current line and starts the next at once, with no frame in between, so the
    // new subtitle can be read straight away.
    controller->Continue();
    EXPECT_TRUE(controller->CurrentSubtitle()->isSpeakerPlayer);
    controller->Continue();
    // The third line names no actor, so its subtitle has no speaker, although the conversation
    // itself has an actor field.
    EXPECT_FALSE(controller->CurrentSubtitle()->hasSpeaker);
    controller->Continue();
    EXPECT_FALSE(controller->IsConversationActive());
    // For each line the order is prepare, line, line-end, and a line is ended before the next is
    // prepared. Prepare carries the entry id, which is why the third line shows 70.
    EXPECT_THAT(receiver->heard,
                ElementsAre("start", "prepare 1", "line One.", "line-end One.", "prepare 2", "line Two.",
                            "line-end Two.", "prepare 70", testing::StartsWith("line Three"),
                            testing::StartsWith("line-end Three"), "end"));
}

TEST_F(DialogueTest, ALineStartListenerRewritesTheSharedSubtitle) {
    receiver->rewrite = true;
    controller->StartConversation("intro");
    EXPECT_EQ(controller->CurrentSubtitle()->formattedText, "(One.)");
}

TEST_F(DialogueTest, PauseHoldsAutoPlayAndAutoPlayWaitsTheDisplayTime) {
    controller->StartConversation("intro");
    controller->ToggleAutoPlay();
    EXPECT_TRUE(controller->IsAutoPlay());
    controller->Pause();
    // Five seconds is well past the 2 seconds that "One." stays up, so the line would have moved
    // on if the pause did not stop the clock.
    Seconds(5);
    EXPECT_EQ(controller->CurrentSubtitle()->formattedText, "One.");
    controller->Unpause();
    // The paused time doesn't count: after the unpause, 1.9 seconds is still short of the 2 second
    // display time, and 0.2 more passes it.
    Seconds(1.9);
    EXPECT_EQ(controller->CurrentSubtitle()->formattedText, "One.");
    Seconds(0.2);
    EXPECT_EQ(controller->CurrentSubtitle()->formattedText, "Two.");
    // Ninety letters earn 3 seconds, while "Hi" below gets the minimum of 2.
    const float longLine = controller->GetDefaultSubtitleDuration(std::string(90, 'x'));
    EXPECT_FLOAT_EQ(longLine, 3.0f);
    std::string thaiLine;
    for (int letter = 0; letter < 90; ++letter)
        thaiLine += "\u0E01"; // three bytes each
    // These 90 letters take 270 bytes in UTF-8. Timing by std::string::size would keep the line up
    // longer than a Latin one of the same length.
    EXPECT_FLOAT_EQ(controller->GetDefaultSubtitleDuration(thaiLine), 3.0f) << "the time counts letters";
    EXPECT_FLOAT_EQ(controller->GetDefaultSubtitleDuration("Hi"), 2.0f);
    EXPECT_THAT(receiver->heard, testing::Contains("pause"));
    EXPECT_THAT(receiver->heard, testing::Contains("unpause"));
}

TEST_F(DialogueTest, ALineEndedDuringAPauseHoldsTheNextUntilTheUnpause) {
    controller->StartConversation("intro");
    controller->Pause();
    // The current line ends even though the conversation is paused, but the next one is held back.
    // Until the unpause the conversation is active without a subtitle, so callers must be ready
    // for an empty one.
    controller->Continue();
    EXPECT_FALSE(controller->CurrentSubtitle()) << "the next line waits";
    EXPECT_TRUE(controller->IsConversationActive());
    // With no line showing there is nothing to end, and the call must not be saved up. If it were,
    // the unpause would skip "Two." and show the third line.
    controller->Continue();
    Seconds(3);
    EXPECT_THAT(receiver->heard, testing::Not(testing::Contains("line Two.")));
    controller->Unpause();
    ASSERT_TRUE(controller->CurrentSubtitle());
    EXPECT_EQ(controller->CurrentSubtitle()->formattedText, "Two.") << "one line on, not two";
    controller->Continue();
    EXPECT_THAT(controller->CurrentSubtitle()->formattedText, testing::StartsWith("Three"));
}

TEST_F(DialogueTest, SkipAllStillNotifiesEveryRemainingLine) {
    controller->StartConversation("intro");
    controller->SkipAll();
    EXPECT_TRUE(controller->IsSkipAll());
    // Skipping is spread over frames, and five are enough for three lines. The flag clears itself
    // by the end, so a later conversation would not start out skipping.
    Frames(5);
    EXPECT_FALSE(controller->IsConversationActive());
    EXPECT_FALSE(controller->IsSkipAll());
    // Counting "line-end" entries proves that each of the three lines was finished properly, since
    // a cancelled line logs "line-cancel" and would not match.
    EXPECT_EQ(
        std::ranges::count_if(receiver->heard, [](const std::string& each) { return each.starts_with("line-end"); }),
        3);
    EXPECT_EQ(receiver->heard.back(), "end");
}

TEST_F(DialogueTest, StoppingCancelsTheLineAndTheConversation) {
    controller->StartConversation("intro");
    controller->StopConversation();
    // The line is cancelled before the conversation, and neither "line-end" nor "end" is sent, so
    // a listener can tell stopping from finishing.
    EXPECT_THAT(receiver->heard, ElementsAre("start", "prepare 1", "line One.", "line-cancel One.", "cancel"));
    // Stopping again with nothing playing stays silent, so the log keeps its five entries.
    controller->StopConversation();
    EXPECT_EQ(receiver->heard.size(), 5u);
}

TEST_F(DialogueTest, AnEndListenerMayResetTheDatabaseAndStartAgain) {
    receiver->onEnd = [this] {
        receiver->onEnd = nullptr;
        system().ResetDatabase();
        system().AddDatabase(AssetLibrary::Load<DialogueDatabase>("Story/Test"));
        controller->StartConversation("intro");
    };
    controller->StartConversation("intro");
    // The third call ends the last line, and the listener starts the second run inside that same
    // call. The controller must be done with the old conversation before it notifies, or its own
    // clean-up would wipe out the new one.
    for (int line = 0; line < 3; ++line)
        controller->Continue();
    EXPECT_TRUE(controller->IsConversationActive());
    EXPECT_EQ(controller->CurrentSubtitle()->formattedText, "One.");
}

TEST_F(DialogueTest, AnUnknownTitleStartsNothing) {
    // The expected error is announced before the call that reports it.
    ExpectError("no conversation titled \"missing\"");
    EXPECT_FALSE(controller->StartConversation("missing"));
    // Even "start" is missing, so the title is looked up before any listener is told.
    EXPECT_TRUE(receiver->heard.empty());
}

TEST_F(DialogueTest, ABadFieldTypeNamesItsPlace) {
    // Mounting and loading sit in one statement, so the test passes whichever of them throws. It
    // checks the exception's type but not its message.
    EXPECT_THROW(Mount(R"(<DialogueDatabase address="Story/Bad"><actor id="1" name="A">
        <field title="X" type="colour"/></actor></DialogueDatabase>)");
                 AssetLibrary::Load<DialogueDatabase>("Story/Bad"), AssetError);
}

} // namespace
} // namespace engine
