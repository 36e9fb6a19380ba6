// The sound unit from frame to frame: the two loop channels driven by their
// counts and countdowns, the loop factor, the delayed-sound queue, the stop
// of all sound, the fade steps, and the sound reset's loads and clears.
#include <algorithm>

#include <fmt/format.h>

#include "sub14b_audio.h"

namespace korv::game::sub14b {
namespace {

using Calls = std::vector<std::vector<u32>>;

// Each test sets words of the sound unit in memory, chooses what the external calls answer, runs
// an entry point and then checks the words, the logged calls or the ordered stores. Memory carries
// over between the runs inside a test, so later steps build on earlier ones, while clear_calls
// limits the call log to the next run. The constructor sets both channel handles to -1 and frees
// all 17 queue entries, so nothing plays or waits until a test says so. SoundReset adds file names
// and a handler that numbers the loads.
class SoundFrame : public Audio {
 protected:
  SoundFrame() {
    for (u32 i = 0; i < 17; ++i) w32(g::queue_ids + 4 * i, kNoSound);
    w32(g::handle_a, u32(-1));
    w32(g::handle_b, u32(-1));
    answer(ext::StartParam, 0x31);
  }
  Calls starts() { return args_of(ext::StartParam, 5); }
};

// The same script runs for A and then for B. They must behave alike except at the end, where A
// being handled first changes the volume that B ends with.
TEST_F(SoundFrame, ChannelStartsPlaysRestartsAndEnds) {
  struct Channel {
    u32 count, frames, volume, handle, sound, track, other_count, other_volume, other_handle, other_frames;
  };
  const Channel a{g::count_a, g::frames_a, g::volume_a, g::handle_a, 132,
                  5,          g::count_b,  g::volume_b, g::handle_b, g::frames_b};
  const Channel b{g::count_b, g::frames_b, g::volume_b, g::handle_b, 133,
                  6,          g::count_a,  g::volume_a, g::handle_a, g::frames_a};
  for (const Channel& c : {a, b}) {
    SCOPED_TRACE(c.sound);
    // Start: full volume for this one, the other silenced.
    w32(c.count, 2);
    // The countdown has to outlast the updates before the ending step. One start, four playing and
    // four restarting updates take it from 10 to 1, and a tenth would end the channel, so another
    // case in either list needs a larger number.
    w32(c.frames, 10);
    w32(c.other_volume, 99);
    clear_calls();
    run(fn::update);
    EXPECT_EQ(starts(), (Calls{{c.sound, 254, 128, c.track, 4}}));
    EXPECT_EQ(r32(c.handle), 0x31u);
    EXPECT_EQ(r32(c.volume), 127u);
    EXPECT_EQ(r32(c.other_volume), 0u);
    EXPECT_EQ(r32(c.frames), 9u);
    EXPECT_EQ(r32(g::loop_factor), kFifth);
    // Playing (any nonzero answer): the volume clamped first, doubled after.
    struct Playing {
      u32 volume, sent, check;
    };
    // The stored volume is taken as signed, limited to 0..127 and then doubled: 200 becomes 127
    // and is sent as 254, -5 is sent as 0 and 10 as 20. A check answer with the sign bit set still
    // counts as playing.
    for (const auto& [volume, sent, check] :
         {Playing{200u, 254u, 1u}, {u32(-5), 0u, 2u}, {127u, 254u, 0x80000000u}, {10u, 20u, 1u}}) {
      answer(ext::SFXCheck, check);
      w32(c.volume, volume);
      clear_calls();
      run(fn::update);
      EXPECT_EQ(args_of(ext::SetVolumeEx, 2), (Calls{{0x31, sent}})) << i32(volume);
      EXPECT_TRUE(starts().empty());
    }
    // Ended by itself: restarted, doubled first and clamped after.
    answer(ext::SFXCheck, 0);
    answer(ext::StartParam, 0x32);
    // Doubling first moves the limit to 0..255. 128 gives 256 and is cut to 255, which the playing
    // path cannot reach, and 0x40000000 doubles to 0x80000000, negative as a signed number, and
    // becomes 0.
    for (const auto& [volume, sent] : {std::pair{128u, 255u}, {u32(-1), 0u}, {0x40000000u, 0u}, {100u, 200u}}) {
      w32(c.volume, volume);
      clear_calls();
      run(fn::update);
      EXPECT_EQ(starts(), (Calls{{c.sound, sent, 128, c.track, 4}})) << i32(volume);
      EXPECT_EQ(r32(c.handle), 0x32u);
    }
    // The countdown runs out: count and frames 0, the silent id on the track,
    // the other channel at full volume if it plays.
    answer(ext::StartParam, 0x31);
    w32(c.frames, 1);
    w32(c.volume, 90);
    w32(c.other_handle, 0x44);
    w32(c.other_count, 0);
    answer(ext::SFXCheck, 1);
    clear_calls();
    run(fn::update);
    EXPECT_EQ(r32(c.count), 0u);
    EXPECT_EQ(r32(c.frames), 0u);
    EXPECT_EQ(r32(c.handle), u32(-1));
    EXPECT_EQ(r32(c.volume), 0u);
    // A is handled first: when A ends before B, its end gives B 127 first.
    const Calls ended = starts();
    // For A the stored 90 is doubled to 180. For B, the end of A has already replaced the 90 with
    // 127 in this update, so 254 is sent.
    const u32 sent = c.sound == 132 ? 180 : 254;
    // Searched for instead of comparing the whole list, because the other channel's end logs a
    // kNoSound start of its own in the same run.
    EXPECT_NE(std::find(ended.begin(), ended.end(), std::vector<u32>{kNoSound, sent, 128, c.track, 4}), ended.end());
    // The other channel (count 0, handle set) ends in the same update.
    EXPECT_EQ(r32(c.other_handle), u32(-1));
    EXPECT_EQ(r32(g::loop_factor), kOne);
    w32(c.other_volume, 0);
    w32(c.other_frames, 0);
  }
}

// Count 0 with a handle still set is what makes A end. The rounds differ in whether B has a handle
// and a running count, that is, whether there is a B to receive the full volume.
TEST_F(SoundFrame, EndingGivesTheOtherFullVolumeOnlyWhenItPlays) {
  for (const u32 other : {0x44u, u32(-1)}) {
    SCOPED_TRACE(other);
    w32(g::count_a, 0);
    w32(g::handle_a, 0x30);
    w32(g::volume_a, u32(-3));
    w32(g::handle_b, other);
    w32(g::count_b, other == u32(-1) ? 0 : 1);
    w32(g::frames_b, 50);
    answer(ext::SFXCheck, 1);
    clear_calls();
    run(fn::update);
    EXPECT_EQ(starts().at(0), (std::vector<u32>{kNoSound, 0, 128, 5, 4}));
    EXPECT_EQ(r32(g::handle_a), u32(-1));
    // B then runs with the volume A's end gave it.
    if (other == 0x44) {
      EXPECT_EQ(args_of(ext::SetVolumeEx, 2), (Calls{{0x44, 254}}));
      EXPECT_EQ(r32(g::loop_factor), kFifth);
    } else {
      EXPECT_EQ(r32(g::volume_b), 0u);
      EXPECT_EQ(r32(g::loop_factor), kOne);
    }
  }
}

// The unforced mix sends a level when it differs from the last one sent. The sent words are
// therefore preset to what full settings give, so that the first update has nothing to send.
TEST_F(SoundFrame, UpdateRunsTheMixUnforcedWithTheLoopFactor) {
  for (const u32 a : {g::stream_setting, g::group1_setting, g::sfx_setting, g::fade}) w32(a, 127);
  for (const u32 a : {g::stream_factor, g::switch1, g::switch_sfx, g::pause47, g::pause1}) w32(a, kOne);
  w32(g::stream_sent, kOne);
  w32(g::sent23, 223);
  w32(g::sent47, 223);
  w32(g::sent8, 223);
  w32(g::sent1, 254);
  // No channel plays: factor 1.0, nothing changed, nothing sent.
  run(fn::update);
  EXPECT_EQ(r32(g::loop_factor), kOne);
  EXPECT_TRUE(args_of(ext::UpdateAllVolume, 3).empty());
  EXPECT_TRUE(args_of(ext::StreamSetVolume, 1).empty());
  // A channel starts: group 1 drops to 0.2 of its level in the same update.
  w32(g::count_b, 1);
  w32(g::frames_b, 5);
  clear_calls();
  run(fn::update);
  EXPECT_EQ(r32(g::loop_factor), kFifth);
  // The level was 254 at factor 1.0; 254 times 0.2 is 50.8, which goes out as 50.
  EXPECT_EQ(args_of(ext::UpdateAllVolume, 3), (Calls{{50, 4, 1}}));
}

// Entry i of the queue lies at offset 4·i in both arrays, so offsets 8, 12, 20 and 64 are entries
// 2, 3, 5 and 16. Both held countdowns stand at 1, where a single step would end channel A and
// free entry 2.
TEST_F(SoundFrame, HoldFreezesCountdownsAndTheQueue) {
  w32(g::hold, 1);
  w32(g::count_a, 1);
  w32(g::frames_a, 1);
  w32(g::handle_a, 0x30);
  answer(ext::SFXCheck, 1);
  w32(g::queue_ids + 8, 77);
  w32(g::queue_frames + 8, 1);
  run(fn::update);
  EXPECT_EQ(r32(g::frames_a), 1u);
  EXPECT_EQ(r32(g::count_a), 1u);
  EXPECT_EQ(r32(g::handle_a), 0x30u);
  EXPECT_EQ(r32(g::queue_ids + 8), 77u);
  EXPECT_EQ(r32(g::queue_frames + 8), 1u);
  // Without the hold a countdown of 1 frees its entry; free entries are
  // written again; entry 16 is never touched.
  w32(g::hold, 0);
  w32(g::queue_ids + 12, 78);
  w32(g::queue_frames + 12, 5);
  w32(g::queue_ids + 64, 79);
  w32(g::queue_frames + 64, 1);
  w32(g::queue_frames + 20, u32(-4));
  // The stores are recorded because most free entries already hold 0, and reading memory
  // afterwards could not show that they were written.
  const std::vector<std::string> s = stores(fn::update);
  EXPECT_EQ(r32(g::queue_ids + 8), kNoSound);
  EXPECT_EQ(r32(g::queue_frames + 8), 0u);
  EXPECT_EQ(r32(g::queue_ids + 12), 78u);
  EXPECT_EQ(r32(g::queue_frames + 12), 4u);
  EXPECT_EQ(r32(g::queue_frames + 20), 0u);
  EXPECT_EQ(r32(g::queue_ids + 64), 79u);
  EXPECT_EQ(r32(g::queue_frames + 64), 1u);
  for (u32 i = 0; i < 16; ++i)
    if (i != 3) {
      EXPECT_NE(std::find(s.begin(), s.end(), fmt_store(g::queue_frames + 4 * i, 0)), s.end()) << i;
    }
}

// The flush ignores the remaining countdown of 7 and starts the waiting sounds in index order. Ids
// past the valid range are not dropped: 540001 and 0x7FFFFFFF each become a kNoSound start at
// volume 0. Free entries start nothing, and entry 16 lies outside the loop, so four starts remain.
TEST_F(SoundFrame, FlushPlaysEveryQueuedSound) {
  w32(g::flush, 1);
  w32(g::hold, 1);  // the flush does not look at the hold
  const std::pair<u32, u32> queued[] = {{0, 10}, {5, 540001}, {9, 539999}, {15, 0x7FFFFFFF}, {16, 12}};
  for (const auto& [i, id] : queued) {
    w32(g::queue_ids + 4 * i, id);
    w32(g::queue_frames + 4 * i, 7);
  }
  run(fn::update);
  EXPECT_EQ(
      starts(),
      (Calls{{10, 254, 128, 0, 7}, {kNoSound, 0, 128, 0, 7}, {539999, 254, 128, 0, 7}, {kNoSound, 0, 128, 0, 7}}));
  for (u32 i = 0; i < 16; ++i) {
    EXPECT_EQ(r32(g::queue_ids + 4 * i), kNoSound) << i;
    EXPECT_EQ(r32(g::queue_frames + 4 * i), 0u) << i;
  }
  EXPECT_EQ(r32(g::queue_ids + 64), 12u);
  EXPECT_EQ(r32(g::queue_frames + 64), 7u);
  EXPECT_EQ(r32(g::flush), 0u);
}

TEST_F(SoundFrame, StopAllAndFadeSteps) {
  w32(g::music_id, 3);
  w8(g::cur_hps_stem, 'x');
  answer(ext::PendingLoads, 0);
  run(fn::stop_all);
  EXPECT_EQ(targets(),
            (std::vector<u32>{ext::KeyOffAll, ext::DriverStop, ext::KeyOffTrack, ext::KeyOffTrack, ext::ResumeCh,
                              ext::ResumeCh, ext::ResumeCh, ext::ResumeCh, ext::PendingLoads}));
  EXPECT_EQ(r32(g::music_id), 0u);
  EXPECT_EQ(r8(g::cur_hps_stem), 0);
  EXPECT_EQ(r32(g::fade), 127u);  // from the match reset
  w32(g::fade, 0);
  // At 0 the step first stores the decreased value -1 and then corrects it to 0, so two stores
  // appear; from 5 there is one.
  EXPECT_EQ(stores(fn::fade_step), (std::vector<std::string>{"804D38CC: FFFFFFFF", "804D38CC: 00000000"}));
  w32(g::fade, 5);
  EXPECT_EQ(stores(fn::fade_step), std::vector<std::string>{"804D38CC: 00000004"});
  EXPECT_EQ(stores(fn::fade_full), std::vector<std::string>{"804D38CC: 0000007F"});
}

// The bank words begin as 5, so an entry that still reads 5 after a reset was left alone. Language
// -1 equals neither saved-language answer used here, which makes the reset see a change, and state
// 0 lets bank 0 be loaded.
class SoundReset : public SoundFrame {
 protected:
  SoundReset() {
    set_text(0x803BCA9C, "/audio/");
    set_text(0x803BCA90, "/audio_us/");
    set_text(0x803BCAA8, "drv.dat");
    for (u32 b = 0; b < 56; ++b) {
      set_text(0x80500000 + 16 * b, fmt::format("b{}", b));
      w32(g::ssm_files + 4 * b, 0x80500000 + 16 * b);
    }
    fill_bank_words(5, 5, 5, 5);
    w32(g::state, 0);
    w32(g::language, u32(-1));
    // The path is copied during the call because the unit builds each one in the same buffer. The
    // handle is computed after the push, so the first load gets 0x101.
    on(ext::SFXLoad, [this](rt::Cpu& c) {
      loads.push_back(fmt::format("{} {}", text(c.regs.gpr[3]), c.regs.gpr[4]));
      c.regs.gpr[3] = 0x100 + u32(loads.size());
    });
  }
  std::vector<std::string> loads;
};

TEST_F(SoundReset, FirstResetLoadsBankZeroTheLanguageBanksAndBankTwo) {
  for (const u32 us : {0u, 1u}) {
    SCOPED_TRACE(us);
    answer(ext::IsSavedLanguageUS, us);
    answer(ext::GetSoundMode, 2);
    w32(g::language, u32(-1));
    w32(g::state, 0);
    loads.clear();
    clear_calls();
    run(fn::reset);
    std::vector<std::string> expect;
    for (const char* bank : {"b0 0", "b51 1", "b1 1", "b54 1", "b2 2"})
      expect.push_back(fmt::format("{}{}", us ? "/audio_us/" : "/audio/", bank));
    EXPECT_EQ(loads, expect);
    EXPECT_EQ(r32(g::sound_mode), 2u);
    // The position is the length of the directory, where the file name is appended: 7 for /audio/
    // and 10 for /audio_us/.
    EXPECT_EQ(r32(g::ssm_stem_pos), us ? 10u : 7u);
    EXPECT_EQ(text(g::cur_hps_file), "/audio/");
    EXPECT_EQ(r32(g::hps_stem_pos), 7u);
    EXPECT_EQ(r32(g::language), us);
    for (const u32 b : {0u, 51u, 1u, 54u, 2u}) EXPECT_EQ(r32(g::state + 4 * b), 2u) << b;
    EXPECT_EQ(r32(g::handle), 0x101u);
    EXPECT_EQ(r32(g::handle + 4 * 51), 0x102u);
    EXPECT_EQ(r32(g::handle + 4 * 1), 0x103u);
    EXPECT_EQ(r32(g::handle + 4 * 54), 0x104u);
    EXPECT_EQ(r32(g::handle + 4 * 2), 0x105u);
    for (const u32 b : {3u, 50u, 53u}) {
      EXPECT_EQ(r32(g::request + 4 * b), u32(-1)) << b;
      EXPECT_EQ(r32(g::committed + 4 * b), u32(-1)) << b;
      EXPECT_EQ(r32(g::state + 4 * b), u32(-1)) << b;
      EXPECT_EQ(r32(g::handle + 4 * b), u32(-1)) << b;
    }
    EXPECT_EQ(r32(g::request), 5u);      // bank 0 keeps its words
    EXPECT_EQ(r32(g::state + 220), 5u);  // index 55 too
    EXPECT_EQ(args_of(ext::UnloadBank, 1), (Calls{{0}, {1}, {2}}));
    EXPECT_EQ(args_of(ext::DriverLoad, 2), (Calls{{g::cur_ssm_file, ext::wait_step}}));
    EXPECT_EQ(args_of(ext::WaitForLoads, 1), (Calls(5, {ext::wait_step})));
    EXPECT_EQ(args_of(ext::SFXLoad, 4).at(0), (std::vector<u32>{g::cur_ssm_file, 0, 0, 0}));
    EXPECT_EQ(targets({ext::strcpy, ext::StreamSetVolume, ext::UpdateAllVolume, ext::SetMixGroup, ext::gm_sound,
                       ext::SFXLoad, ext::WaitForLoads}),
              (std::vector<u32>{ext::GetSoundMode, ext::IsSavedLanguageUS, ext::KeyOffAll, ext::UnloadBank,
                                ext::DriverFree, ext::DriverLoad, ext::UnloadBank, ext::UnloadBank}));
    EXPECT_EQ(args_of(ext::SetMixGroup, 3).size(), 4u);  // the forced update
  }
}

// State 1 is enough for bank 0 to count as resident. It stays at 1 and is not raised to 2, while
// the other four banks still load because the language changed.
TEST_F(SoundReset, ResidentBankZeroIsNotLoadedAgain) {
  answer(ext::IsSavedLanguageUS, 0);
  w32(g::state, 1);
  run(fn::reset);
  EXPECT_EQ(loads, (std::vector<std::string>{"/audio/b51 1", "/audio/b1 1", "/audio/b54 1", "/audio/b2 2"}));
  EXPECT_EQ(r32(g::state), 1u);
}

// The saved language equals the stored one, so the banks and the playing sounds are left alone.
// The stores are compared in order, so swapping two clears fails the test even when memory ends up
// the same.
TEST_F(SoundReset, UnchangedLanguageOnlyClears) {
  answer(ext::IsSavedLanguageUS, 1);
  w32(g::language, 1);
  w32(g::hold, 3);
  w32(g::count_a, 3);
  w32(g::handle_a, 0x40);
  w32(g::switch1, 0);
  const std::vector<std::string> s = stores(fn::reset);
  EXPECT_TRUE(loads.empty());
  EXPECT_TRUE(args_of(ext::UnloadBank, 1).empty());
  EXPECT_TRUE(args_of(ext::KeyOffAll, 1).empty());
  // The clears close the reset: the queue (all 17), then the state.
  std::vector<std::string> tail;
  // Entry 16 is cleared here, although the update and the flush stop at entry 15.
  for (u32 i = 0; i < 17; ++i) {
    tail.push_back(fmt_store(g::queue_ids + 4 * i, kNoSound));
    tail.push_back(fmt_store(g::queue_frames + 4 * i, 0));
  }
  for (const auto& [a, v] : std::vector<std::pair<u32, u32>>{{g::cleared, 0},
                                                             {g::pause47, kOne},
                                                             {g::pause1, kOne},
                                                             {g::loop_factor, kOne},
                                                             {g::music_id, 0},
                                                             {g::hold, 0},
                                                             {g::count_a, 0},
                                                             {g::count_b, 0},
                                                             {g::volume_a, 0},
                                                             {g::volume_b, 0},
                                                             {g::handle_a, u32(-1)},
                                                             {g::handle_b, u32(-1)},
                                                             {g::frames_a, 0},
                                                             {g::frames_b, 0},
                                                             {g::switch1, kOne},
                                                             {g::switch_sfx, kOne}})
    tail.push_back(fmt_store(a, v));
  // A shorter store list would put the start of the range below before the beginning of s, which
  // is undefined behaviour.
  ASSERT_GE(s.size(), tail.size());
  EXPECT_EQ(std::vector<std::string>(s.end() - tail.size(), s.end()), tail);
}

}  // namespace
}  // namespace korv::game::sub14b
