/*
 * Runs the sound library on a minimal setup of one group holding one type, with a reference that
 * points at that type. The fixture installs the player and the config before a test plays
 * anything, and collects the ID of each play that ends. The tests then compare those IDs, and the
 * engine's voices, with what the type's limit, the volumes and the source's settings should give.
 */
#include "engine/core/service.h"
#include "game/services/sound/library/engine_sound_player.h"
#include "support/journey.h"

namespace pellinor::SoundLibrary {
namespace {

// The ID is the object's own address, so a sound reference must point at the very instance that
// the config returns; another Footsteps would be a different type.
struct Footsteps : EngineSoundType, IContainSoundTypeID {
    TypeID TypeIDContainer() const override { return this; }
    std::string GetSoundTypeID() const override { return "footsteps"; }
};

struct Effects : EngineSoundGroup, IContainSoundGroupID {
    GroupID GroupIDContainer() const override { return this; }
    std::string GetGroupID() const override { return "effects"; }
    std::vector<Shared<SoundType>> Types() const override { return {footsteps}; }

    Shared<Footsteps> footsteps = MakeShared<Footsteps>();
};

struct Config : SoundConfig {
    std::vector<Shared<SoundGroup>> GetSoundGroups() const override { return {effects}; }
    const std::type_info& GetSoundGroupType() const override { return typeid(Effects); }
    const std::type_info& GetSoundTypeType() const override { return typeid(Footsteps); }

    Shared<Effects> effects = MakeShared<Effects>();
};

struct Step : EngineSoundReference {
    TypeID SoundTypeIDContainer() const override { return type; }

    // Null until the fixture sets it, which has to happen before the step is played.
    TypeID type = nullptr;
};

class Library : public Journey {
protected:
    Library() {
        step->type = &type;
        step->SetClip(AssetLibrary::Load<AudioClip>("ui_click"));
        manager.Init(MakeOwned<EngineSoundPlayer>(&manager), config);
        manager.SoundEnded.Add(&listener, [this](int playID) { ended.push_back(playID); });
    }

    // Has to stay above the member type, which binds to an object inside the config; members are
    // initialised in the order they are declared.
    Shared<Config> config = MakeShared<Config>();
    Footsteps& type = *config->effects->footsteps;
    Shared<Step> step = MakeShared<Step>();
    SoundManager& manager = SoundManager::GetManager();
    std::vector<int> ended;
};

TEST_F(Library, AFullTypeFollowsItsClipMode) {
    type.maxClip = 2;
    EXPECT_EQ(manager.Play(step), 1);
    manager.Play(step);
    manager.Play(step);
    type.maxClipMode = MaxClipMode::StopLatest;
    manager.Play(step);
    type.maxClipMode = MaxClipMode::DontPlay;
    EXPECT_EQ(manager.Play(step), SoundManager::REFUSED_PLAY_ID);
    // With room for two, the third play ends 1, the oldest. StopLatest then ends 3 to admit the
    // fourth, and DontPlay refuses the fifth. Plays 2 and 4 are left to run out, which makes four
    // ends in all.
    EXPECT_EQ(ended, (std::vector{1, 3}));
    Seconds(step->Clip()->Length() + 0.2);
    EXPECT_EQ(ended.size(), 4u);
}

TEST_F(Library, AFadeMultipliesTheGroupsVolumeAndEndsOnce) {
    const int playID = manager.Play(step, true, 0.8f);
    const Shared<Voice> voice = Service<AudioMixer>().Voices().at(0);
    manager.SetVolume(config->effects.Get(), 0.5f);
    // The play's 0.8 times the group's 0.5 gives 0.4. Halfway through the one-second fade below,
    // half of that is left, about 0.2.
    EXPECT_FLOAT_EQ(voice->Volume(), 0.4f);
    manager.Stop(playID, true, 1);
    Seconds(0.5);
    EXPECT_NEAR(voice->Volume(), 0.2f, 0.02f);
    Seconds(1);
    EXPECT_TRUE(voice->HasEnded());
    // The fade's end is reported once, although time runs half a second beyond it.
    EXPECT_EQ(ended, std::vector{playID});
}

TEST_F(Library, ADestroyedSourceFreesItsPlaceInTheLimit) {
    type.maxClipMode = MaxClipMode::DontPlay;
    const Ref<SceneObject> walker = SceneObject::Create("Walker");
    const int playID = walker->AddComponent<EngineSoundSource>()->Play(step, true);
    // The walker's sound fills the type's limit, and DontPlay refuses the newcomer instead of
    // ending it.
    EXPECT_EQ(manager.Play(step), SoundManager::REFUSED_PLAY_ID);
    Destroy(walker);
    Frames(2);
    EXPECT_EQ(ended, std::vector{playID});
    // The place is free again, and the new ID is higher because IDs are not reused.
    EXPECT_GT(manager.Play(step), playID);
}

TEST_F(Library, ASourcesDistancesAndRollOffShapeWhatItPlays) {
    const Ref<EngineSoundSource> source = SceneObject::Create("Torch")->AddComponent<EngineSoundSource>();
    source->SetMinDistance(2);
    source->SetMaxDistance(9);
    source->SetRolloffMode(RollOffMode::Linear);
    source->Play(step);
    // Read from the playing voice and not from the source, so the values must have been passed on
    // when Play was called.
    const RollOff rollOff = Service<AudioMixer>().Voices().at(0)->Settings().rollOff;
    EXPECT_EQ(rollOff.mode, RollOffMode::Linear);
    EXPECT_FLOAT_EQ(rollOff.minDistance, 2);
    EXPECT_FLOAT_EQ(rollOff.maxDistance, 9);
}

} // namespace
} // namespace pellinor::SoundLibrary
