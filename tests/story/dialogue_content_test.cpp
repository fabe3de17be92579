/*
 * Checks a story conversation from its database lines to what the player sees and hears. The
 * content tests raise lines on the conversation service, which splits each into background, sound
 * and cast events, and also cover its preparation, localization and script variables. The stage
 * tests feed casts and backgrounds straight to the scene, with the listener standing in for the
 * transition panel. The last tests cover the transition panels and the history popup. Much of this
 * runs over several frames, so checks are made either at once or after a stated wait.
 */
#include "game/story/visualizers/dialogue_control_visualizers.h"
#include "game/story/visualizers/dialogue_transition_visualizer.h"
#include "game/story/widgets/gi_dialogue_scene.h"
#include "story/story_test.h"

#include "engine/core/service.h"
#include "engine/dialogue/dialogue_system.h"
#include "engine/render/screen.h"
#include "engine/scene/asset.h"
#include "engine/scene/scene_object.h"

namespace pellinor {
namespace {

/// Lines of a small database, raised one by one as the package raises them, after the service is set up.
class DialogueContentTest : public StoryTest {
protected:
    // Mounts a database whose fields point to items, actors and a location by id, so each test
    // value is reached through a reference: TransitionType 1 leads to the item "White" and its
    // value " White ". The nine lines count from zero, and the tests pick them by that index, so a
    // new line belongs at the end.
    void SetUp() override {
        StoryTest::SetUp();
        Mount(R"(<DialogueDatabase address="Dialogue_Test">
          <actor id="2" name="Lily"><field title="AssetName" value="DialogueActor_lily"/></actor>
          <item id="1" name="White"><field title="Value" value=" White "/></item>
          <item id="2" name="LowerBlack"><field title="Value" value="black"/></item>
          <item id="3" name="None"><field title="Value" value="None"/></item>
          <item id="4" name="FadeIn"><field title="Value" value="FadeIn"/></item>
          <item id="5" name="Play"><field title="Value" value="Play"/></item>
          <item id="6" name="right"><field title="Value" value="right"/></item>
          <item id="7" name="Wave"><field title="Value" value="Action1"/></item>
          <location id="1" name="Yard"><field title="AssetName" value="DialogueBG_Courtyard"/>
            <field title="GlobalVolume" type="number" value="1"/></location>
          <conversation id="1" title="test">
            <line text="No place."/>
            <line text="Yard."><field title="Place" type="location" value="1"/></line>
            <line text="Yard again."><field title="Place" type="location" value="1"/></line>
            <line text="White."><field title="Place" type="location" value="1"/>
              <field title="TransitionType" type="item" value="1"/><field title="TransitionSequence" type="item" value="4"/></line>
            <line text="Lower case."><field title="Place" type="location" value="1"/>
              <field title="TransitionType" type="item" value="2"/></line>
            <line text="None."><field title="Place" type="location" value="1"/>
              <field title="TransitionType" type="item" value="3"/></line>
            <line text="Sound first."><field title="Audio-HUB" type="item" value="5"/></line>
            <line text="Music."><field title="BGM" value="s-story-bgm-001"/><field title="Audio-HUB" type="item" value="5"/>
              <field title="Audio-Param" value="1.5"/><field title="VoID" value="s-vo-high"/></line>
            <line text="Lily."><field title="Actor" type="actor" value="2"/>
              <field title="Position-Actor" type="item" value="6"/><field title="Pose-Actor" type="item" value="7"/></line>
          </conversation>
        </DialogueDatabase>)");
        database = AssetLibrary::Load<engine::DialogueDatabase>("Dialogue_Test");
        // The system is emptied first, so only this database answers lookups. It is added before
        // the service is initialized.
        Service<engine::DialogueSystem>().ResetDatabase();
        Service<engine::DialogueSystem>().AddDatabase(database);
        Conversation().Init();
    }
    void TearDown() override {
        Conversation().Dispose();
        StoryTest::TearDown();
    }
    ConversationManager& Conversation() const { return *Game().GetConversationManager(); }
    // Raises a line directly, without a running conversation, so any line can be heard in any
    // order. The subtitle holds a pointer into the loaded database, and at() throws for an index
    // that is not there.
    void RaiseLine(int index) {
        auto subtitle = MakeShared<engine::DialogueSubtitle>();
        subtitle->dialogueEntry = &database->Conversations().front().entries.at(index);
        subtitle->formattedText = subtitle->dialogueEntry->text;
        Conversation().EventConversationLineStart(subtitle);
    }

    // Held for the whole test, because the raised subtitles point at its entries.
    Shared<engine::DialogueDatabase> database;
};

TEST_F(DialogueContentTest, ABackgroundIsUncoveredFirstThenCoveredAndUncoveredInItsColour) {
    std::vector<std::pair<DialogueTransitionType, DialogueTransitionSequence>> shown;
    Conversation().BackgroundHandler()->EventBackgroundUpdated.Add(
        &listener, [&](const DialogueLocationAssetModel& model) {
            EXPECT_EQ(model.AssetName(), "DialogueBG_Courtyard");
            EXPECT_EQ(model.GlobalVolumeIndex(), 1);
            shown.emplace_back(model.TransitionType(), model.TransitionSequence());
        });
    for (int line = 0; line < 6; ++line)
        RaiseLine(line);
    using T = DialogueTransitionType;
    using S = DialogueTransitionSequence;
    // A line without a place raises nothing and leaves the first background first; blanks are trimmed; the letter
    // case of a name counts.
    EXPECT_THAT(shown, testing::ElementsAre(std::pair{T::Black, S::FadeOut}, std::pair{T::Black, S::FadeInAndOut},
                                            std::pair{T::White, S::FadeIn}, std::pair{T::Black, S::FadeInAndOut},
                                            std::pair{T::None, S::FadeInAndOut}));
}

TEST_F(DialogueContentTest, SoundCommandsCarryTheMusicThatPlaysAndEveryLineTellsItsCast) {
    // One list takes the music, command and voice events together, so their order is checked along
    // with their content.
    std::vector<std::string> heard;
    DialogueSoundHandler& sound = *Conversation().SoundHandler();
    sound.EventBGMUpdated.Add(&listener, [&](const std::string& id) { heard.push_back("bgm " + id); });
    sound.EventAudioUpdated.Add(
        &listener, [&](const std::string& id, DialogueSoundHandler::AudioHUB hub, const std::string& parameter) {
            heard.push_back("hub " + id + " " + std::to_string(static_cast<int>(hub)) + " " + parameter);
        });
    sound.EventVoiceOverUpdated.Add(&listener, [&](const std::string& id) { heard.push_back("vo " + id); });
    std::vector<DialogueActorsByRole> casts;
    Conversation().CharacterHandler()->EventActorsUpdated.Add(
        &listener, [&](const DialogueActorsByRole& actors) { casts.push_back(actors); });
    for (int line = 6; line < 9; ++line)
        RaiseLine(line);
    EXPECT_THAT(heard,
                testing::ElementsAre("hub  1 ", "bgm s-story-bgm-001", "hub s-story-bgm-001 1 1.5", "vo s-vo-high"));
    ASSERT_EQ(casts.size(), 3u);
    EXPECT_TRUE(casts[0].empty()) << "a line without actors still tells its empty cast";
    // The cast is keyed by the role taken from the field title, not by the actor's name. The place
    // and the pose come from the values of items 6 and 7, so "Wave" arrives as "Action1".
    const DialogueActorAssetModel* lily = casts[2].TryGet("Actor");
    ASSERT_NE(lily, nullptr);
    EXPECT_EQ(lily->AssetName(), "DialogueActor_lily");
    EXPECT_EQ(lily->PositionName(), "right");
    EXPECT_EQ(lily->AnimationName(), "Action1");
}

TEST_F(DialogueContentTest, APreparedConversationStartsAndItsHistoryKeepsEachLineOnce) {
    std::vector<std::string> preloaded;
    Conversation().EventConversationPreload.Add(&listener, [&](const DialogueAssetModel& model) {
        for (const DialogueLocationAssetModel& place : model.Backgrounds())
            preloaded.push_back(place.AssetName());
        // The conversation becomes startable only after its preload has been heard.
        Conversation().StartConversation("dialogue_test");
    });
    // The expectation is set before the preparation because the error comes from inside it: the
    // preload listener tries to start the conversation too early and must be refused.
    ExpectError("The conversation has not finished preloading yet");
    Conversation().PrepareConversation("dialogue_test");
    // Preparation finishes over several frames. Starting is allowed only from here on, and there
    // is no last subtitle until a line has been shown.
    WaitUntil([this] { return Conversation().IsConversationAvailable(); }, "the prepared conversation");
    EXPECT_THAT(preloaded, testing::IsEmpty()) << "the conversation lists no places of its own";
    EXPECT_FALSE(Conversation().TryGetLastSubtitle());

    Conversation().StartConversation("dialogue_test");
    const Ref<engine::DialogueController> controller = Conversation().DialogueController();
    ASSERT_TRUE(controller && controller->IsConversationActive());
    const Shared<engine::DialogueSubtitle> first = controller->CurrentSubtitle();
    // The same subtitle is sent again by hand. With the next line the history must hold two
    // entries, not three, so a repeat is recognized and not added.
    controller->GetComponent<ConversationEventsHandler>()->OnConversationLine(first); // heard a second time
    controller->Continue();
    ASSERT_EQ(Conversation().CacheDialogueHistory().size(), 2u);
    EXPECT_EQ(Conversation().CacheDialogueHistory().front(), first);
    EXPECT_EQ(Conversation().TryGetLastSubtitle()->formattedText, "Yard.");
    // Unloading ends the availability too, so the conversation would have to be prepared again
    // before another start.
    Conversation().UnloadCurrentConversation();
    EXPECT_FALSE(Conversation().IsConversationAvailable());
}

// The conversation service is set up for a whole act, so a conversation of another database may be prepared while
// the first is still held: the first is let go and the second loads.
TEST_F(DialogueContentTest, PreparingAConversationOfAnotherDatabaseLetsTheFirstGoAndLoadsTheSecond) {
    // The first conversation is prepared but never started, so the switch is tested on one that is
    // merely held.
    Conversation().PrepareConversation("dialogue_test");
    WaitUntil([this] { return Conversation().IsConversationAvailable(); }, "the first conversation");
    // The counter is attached only after the first conversation is ready, so it counts the second
    // preload alone and must end at 1.
    int preloads = 0;
    Conversation().EventConversationPreload.Add(&listener, [&](const DialogueAssetModel&) { ++preloads; });
    Conversation().PrepareConversation("main-story_00_01_pre");
    WaitUntil([this] { return Conversation().IsConversationAvailable(); }, "the second conversation");
    EXPECT_EQ(preloads, 1);
    // "test" is the title inside the first database. An empty result shows that the database
    // itself has left the system, not only that the service forgot the conversation.
    EXPECT_FALSE(Service<engine::DialogueSystem>().FindConversation("test").conversation)
        << "the first database is let go";
    Conversation().StartConversation("main-story_00_01_pre");
    ASSERT_TRUE(Conversation().DialogueController()->IsConversationActive());
    Conversation().UnloadCurrentConversation();
}

// Names and lines are localized through the package's own function, which the preparation sets.
TEST_F(DialogueContentTest, LinesAreLocalizedThroughThePackagesFunction) {
    engine::DialogueEntry entry;
    entry.text = "Fallback.";
    entry.fields.push_back({"LocalizationKey", "story/dialogue/auto"});
    // The handler rewrites formattedText in the subtitle it is given, and the lambda returns the
    // result. Each call makes a new subtitle from the entry's own text, so the second result does
    // not build on the first.
    const auto raise = [&] {
        auto subtitle = MakeShared<engine::DialogueSubtitle>();
        subtitle->dialogueEntry = &entry;
        subtitle->formattedText = entry.text;
        Conversation().EventConversationLineStart(subtitle);
        return subtitle->formattedText;
    };
    Conversation().PrepareConversation("dialogue_test");
    WaitUntil([this] { return Conversation().IsConversationAvailable(); }, "the prepared conversation");
    // "Auto" is the text for the entry's LocalizationKey; "Fallback." would mean that the key was
    // not used.
    EXPECT_EQ(raise(), "Auto");
    // The function is replaced only after the preparation, which sets its own and would overwrite
    // this one. The bracketed key then shows that lines ask the package for the current function
    // each time.
    Service<engine::DialogueSystem>().SetLocalizer([](std::string_view key) { return fmt::format("<{}>", key); });
    EXPECT_EQ(raise(), "<story/dialogue/auto>");
    Conversation().UnloadCurrentConversation();
}

TEST_F(DialogueContentTest, TheServiceReadsAScriptVariableAsTextOrAsATable) {
    ConversationEngineAdapter adapter;
    adapter.SetVariable("Chapter", "2");
    // The table is set on the system and read through the adapter, so both must share one store.
    Service<engine::DialogueSystem>().SetVariable("Bonds", engine::DialogueTable{{"lily", "3"}, {"max", "1"}});
    EXPECT_EQ(adapter.GetVariableAsInt("Chapter"), 2);
    EXPECT_EQ(adapter.GetVariableAsTable("Bonds"), (engine::DialogueTable{{"lily", "3"}, {"max", "1"}}));
    // Reading a value as the wrong kind gives an empty or zero result instead of a failure: text
    // as a table has no rows, a table as text is "" and as a number 0.
    EXPECT_TRUE(adapter.GetVariableAsTable("Chapter").empty());
    EXPECT_EQ(adapter.GetVariableAsString("Bonds"), "");

    adapter.SetVariable("Pace", "1.5");
    adapter.SetVariable("MetLily", "true");
    EXPECT_FLOAT_EQ(adapter.GetVariableAsFloat("Pace"), 1.5f);
    EXPECT_TRUE(adapter.GetVariableAsBool("MetLily"));
    // Truth is not limited to the word "true": "2" counts as well, while a variable that was never
    // set is false.
    EXPECT_TRUE(adapter.GetVariableAsBool("Chapter")) << "a number other than zero is true";
    EXPECT_FALSE(adapter.GetVariableAsBool("Unset"));
    EXPECT_EQ(adapter.GetVariableAsFloat("Bonds"), 0.0f);
    EXPECT_EQ(&adapter.GetDatabase(), &Service<engine::DialogueSystem>()) << "the variables live in the one package";
}

/// The stage with two of the cast, laid out for a 16:9 screen.
class DialogueSceneTest : public StoryTest {
protected:
    // The scene is given finished objects and does not load them itself: two initialized, hidden
    // characters and one background. The map keys are asset names, and the later casts and
    // background calls must use the same names to find them.
    void SetUp() override {
        StoryTest::SetUp();
        stageObject = Instantiate("DialogueScene");
        stage = stageObject->GetComponent<GIDialogueScene>();
        GILoadDialougeSceneModel model;
        for (const char* who : {"DialogueActor_lily", "DialogueActor_max"}) {
            const Ref<ShowcaseCharacter> character = Instantiate(who)->GetComponent<ShowcaseCharacter>();
            character->Initialize();
            character->Hide();
            model.CharacterModels[who] = character;
        }
        model.Backgrounds["DialogueBG_Courtyard"] =
            Instantiate("DialogueBG_Courtyard")->GetComponent<GIDialogueBackground>();
        stage->Init(model);
        // The transition panel's part: cover at once, then uncover.
        stage->EventTransitionFadingStarted.Add(&listener, [](bool, DialogueTransitionType, DialogueTransitionSequence,
                                                              Callback<> covered, Callback<> done) {
            // Both callbacks run inside the event, covered before done, so a background change
            // needs no panel or animation in these tests.
            covered();
            done();
        });
        Frame();
    }
    // The stage is disposed while its object still exists, and only then is the object destroyed.
    void TearDown() override {
        stage->Dispose();
        Destroy(stageObject.Get());
        StoryTest::TearDown();
    }
    // Casts are keyed by role, such as "Actor" or "Listener", while the stage's own records below
    // are looked up by asset name.
    static Map<std::string, GICharacterModel> Cast(std::initializer_list<GICharacterModel> models) {
        Map<std::string, GICharacterModel> cast;
        for (const GICharacterModel& model : models)
            cast.TryAdd(model.ActorRole, model);
        return cast;
    }
    // Gives the place in the world, not relative to the stage, so a test about left or right must
    // compare it with another actor or with the stage's middle. The name must be known to the
    // stage, or at() fails.
    Vector3 PlaceOf(const char* who) const {
        return stage->CurrentActorInfos().at(who).Character->GetTransform()->Position();
    }
    bool IsShown(const char* who) const { return stage->CurrentActorInfos().at(who).Character->IsActiveSelf(); }

    Ref<SceneObject> stageObject;
    Ref<GIDialogueScene> stage;
};

TEST_F(DialogueSceneTest, ActorsComeInOnTheirSideAndTheSpeakerIsMarked) {
    // Each model lists role, asset name, animation, side and whether the actor speaks. Lily speaks
    // from the left and Max listens on the right.
    const auto cast = Cast({{"Actor", "DialogueActor_lily", "Action1", "left", true},
                            {"Listener", "DialogueActor_max", "", "right", false}});
    stage->SetActorCharacters(&cast);
    // The slides take time; 0.6 seconds is enough for them to end, which the fade state None
    // confirms before the places are compared.
    Seconds(0.6);
    EXPECT_EQ(stage->CharacterFadeState(), GIDialogueScene::FadeType::None);
    EXPECT_TRUE(IsShown("DialogueActor_lily"));
    EXPECT_TRUE(IsShown("DialogueActor_max"));
    EXPECT_LT(PlaceOf("DialogueActor_lily").x, PlaceOf("DialogueActor_max").x);
    EXPECT_TRUE(stage->CurrentActorInfos().at("DialogueActor_lily").Character->IsTalking());
    EXPECT_FALSE(stage->CurrentActorInfos().at("DialogueActor_max").Character->IsTalking());

    // Left out of the next line, Max leaves; sent to the centre, Lily leaves too.
    const auto alone = Cast({{"Actor", "DialogueActor_lily", "", "center", true}});
    // Both actors end up hidden for different reasons, one missing from the cast and one given the
    // place "center". Lily's record stays with the stage and only her IsInsideScene turns false.
    stage->SetActorCharacters(&alone);
    Seconds(0.6);
    EXPECT_FALSE(IsShown("DialogueActor_max"));
    EXPECT_FALSE(IsShown("DialogueActor_lily"));
    EXPECT_FALSE(stage->CurrentActorInfos().at("DialogueActor_lily").IsInsideScene);
}

TEST_F(DialogueSceneTest, ALineWithoutActorsDuringTheSlidesEndsThemSoTheNextBackgroundComes) {
    const auto cast = Cast({{"Actor", "DialogueActor_lily", "", "left", true}});
    stage->SetActorCharacters(&cast);
    Frames(4); // the slides are under way
    // Guards the test itself: if the slides had already ended after four frames, the next step
    // would prove nothing.
    ASSERT_NE(stage->CharacterFadeState(), GIDialogueScene::FadeType::None);
    // A null cast stands for a line without actors. The fade state must be None in the same call,
    // with no frame in between, because a background change is asked for right after.
    stage->SetActorCharacters(nullptr);
    EXPECT_EQ(stage->CharacterFadeState(), GIDialogueScene::FadeType::None);
    int ended = 0;
    stage->EventTransitionFadingEnded.Add(&listener, [&] { ++ended; });
    stage->SetBackground("DialogueBG_Courtyard", false, DialogueTransitionType::Black,
                         DialogueTransitionSequence::FadeInAndOut);
    // Exactly one end event must follow: none would mean that the change still waits for the
    // broken-off slides, and the story would stand still.
    Frames(3);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(stage->CurrentBackgroundName(), "DialogueBG_Courtyard");
}

TEST_F(DialogueSceneTest, ThePlaceLeftOneStandsOnTheLeftAndAnUnknownLightingIndexKeepsTheLight) {
    // The unsupported name "left1" is reported, yet the actor is still placed, left of the stage's
    // middle, so a wrong place name in the content does not lose an actor.
    ExpectError("not support position[left1]");
    const auto cast = Cast({{"Actor", "DialogueActor_lily", "", "left1", true}});
    stage->SetActorCharacters(&cast);
    Seconds(0.6);
    EXPECT_TRUE(IsShown("DialogueActor_lily"));
    EXPECT_LT(PlaceOf("DialogueActor_lily").x, stageObject->GetTransform()->Position().x);

    stage->SetGlobalVolume(1);
    ExpectError("SetGlobalVolume : volume index[7] is out of range");
    // Index 7 is refused with an error, and the stage keeps index 1 from the call before.
    stage->SetGlobalVolume(7);
    EXPECT_EQ(stage->CurrentGlobalVolumeIndex(), 1);
}

TEST_F(DialogueSceneTest, TheReferencePointFollowsTheScreenShape) {
    const auto cast = Cast({{"Actor", "DialogueActor_lily", "", "left", true}});
    std::vector<float> places;
    // The height stays at 1080 while the width grows from 4:3 over 16:9 to a wide phone screen, so
    // only the shape changes.
    for (const auto& [width, height] : {std::pair{1440, 1080}, std::pair{1920, 1080}, std::pair{2340, 1080}}) {
        Service<Screen>().SetSize(width, height);
        Frames(2);
        // The same cast is set again after each change of size, once two frames have passed, so
        // that the place is worked out for the new shape.
        stage->SetActorCharacters(&cast);
        Seconds(0.6);
        // Measured from the stage's middle, so a place on the left is negative and a smaller
        // number lies further out. Each wider screen must therefore give a smaller value than the
        // one before.
        places.push_back(PlaceOf("DialogueActor_lily").x - stageObject->GetTransform()->Position().x);
    }
    // 300, 420 and 520 canvas units left of the middle, whatever the canvas's scale.
    EXPECT_LT(places[1], places[0]);
    EXPECT_LT(places[2], places[1]);
}

TEST_F(StoryTest, ATransitionWithoutAPanelCallsBothCallbacksAtOnce) {
    // Nothing is loaded yet, so no panel exists for the first call. Both callbacks must still run
    // at once, since a caller that waits for them would otherwise never go on.
    DialogueTransitionVisualizer transitions;
    int covered = 0, done = 0;
    ExpectError("Transition Panel for transition type:None could not be found");
    transitions.Transition(false, DialogueTransitionType::None, DialogueTransitionSequence::FadeInAndOut,
                           Bind(&listener, [&] { ++covered; }), Bind(&listener, [&] { ++done; }));
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(done, 1);

    transitions.LoadUIComponent();
    WaitUntil([&] { return transitions.IsLoaded(); }, "the transition pages");
    ExpectError("UI transition already loaded");
    // A second load while the pages are there is refused with an error and leaves the loaded ones
    // in use.
    transitions.LoadUIComponent();
    // The uncover alone swaps at once, then waits for its animation; the cover alone leaves the screen covered.
    transitions.Transition(false, DialogueTransitionType::Black, DialogueTransitionSequence::FadeOut,
                           Bind(&listener, [&] { ++covered; }), Bind(&listener, [&] { ++done; }));
    // The counts tell the moments apart: covered goes from 1 to 2 inside the call, while done
    // stays at 1 until the uncover animation has run.
    EXPECT_EQ(covered, 2);
    EXPECT_EQ(done, 1);
    Seconds(1);
    EXPECT_EQ(done, 2);
    transitions.Transition(false, DialogueTransitionType::White, DialogueTransitionSequence::FadeIn,
                           Bind(&listener, [&] { ++covered; }), Bind(&listener, [&] { ++done; }));
    // A cover alone has nothing to report at first, so covered is still 2 right after the call.
    // Both counts reach 3 once the animation is over.
    EXPECT_EQ(covered, 2);
    Seconds(1);
    EXPECT_EQ(covered, 3);
    EXPECT_EQ(done, 3);
    transitions.UnloadUIComponent();
    // The second unload finds nothing left to release and must pass without an error.
    transitions.UnloadUIComponent();
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

std::vector<Shared<engine::DialogueSubtitle>> Lines(int count) {
    std::vector<Shared<engine::DialogueSubtitle>> lines;
    for (int index = 0; index < count; ++index) {
        auto line = MakeShared<engine::DialogueSubtitle>();
        line->formattedText = fmt::format("Line {}.", index + 1);
        line->hasSpeaker = index % 3 != 0;
        line->isSpeakerPlayer = index % 3 == 2;
        line->speakerName = line->isSpeakerPlayer ? "Player" : "Lucille";
        line->speakerDisplayName = line->isSpeakerPlayer ? "Ari" : (index % 3 == 1 ? "Lucille" : "");
        lines.push_back(line);
    }
    lines.push_back(MakeShared<engine::DialogueSubtitle>()); // a line with no text is left out
    return lines;
}

TEST_F(StoryTest, TheHistoryListsEachKindOfLineAndOpensAtTheNewest) {
    DialogueHistoryVisualizer history;
    history.Init();
    // Four subtitles go in and three models come out, one of each kind in the order of the
    // pattern.
    const std::vector<UIDialogueHistoryNodeModel> models = history.CreateUIDialogueHistoryNodeModels(Lines(3));
    ASSERT_EQ(models.size(), 3u);
    EXPECT_EQ(models[0].Type, HistoryNodeType::Narrator);
    EXPECT_EQ(models[1].Type, HistoryNodeType::Character);
    EXPECT_EQ(models[1].CharacterIconSpriteName, "lucille") << "the speaker's database name, lower-cased, is its id";
    EXPECT_EQ(models[2].Type, HistoryNodeType::Player);
    EXPECT_EQ(models[2].LocalizedNameText, "Ari");

    // Fifteen lines are more than the frame can show, so there is something to scroll; the three
    // from above might fit without scrolling.
    history.ShowPopup(Lines(15));
    WaitFor("HistoryPopup/text=Line 15.");
    const Ref<RectTransform> container = Find<RectTransform>("HistoryPopup/container");
    EXPECT_GT(container->AnchoredPosition().y, 0) << "a long history opens scrolled to its newest line";
    int closed = 0;
    history.EventCloseButtonClicked.Add(&listener, [&] { ++closed; });
    Seconds(0.6);
    TapAt({20, 20}); // outside the frame, on the background
    EXPECT_EQ(closed, 1) << "the background closes it like its close button";
    // The test hides the popup itself and waits until it is gone, so the next ShowPopup opens it
    // afresh.
    history.HidePopup();
    WaitUntilGone("HistoryPopup");
    // An empty history must open too, and at position 0: the scroll offset of the long list shown
    // before may not remain.
    history.ShowPopup({});
    WaitFor("HistoryPopup");
    EXPECT_EQ(Find<RectTransform>("HistoryPopup/container")->AnchoredPosition().y, 0);
    history.Dispose();
}

} // namespace
} // namespace pellinor
