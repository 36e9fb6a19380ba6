// Music streams, pausing and the output mode: starting a music id unless its
// file already plays, the stream's volume and group clamps, stopping, the
// music tables, the game pause of the sound groups and the output mode.
#include "sub14b_audio.h"

namespace korv::game::sub14b {
namespace {

using Calls = std::vector<std::vector<u32>>;

class SoundMusic : public Audio {
 protected:
  SoundMusic() {
    answer(ext::StreamStart, 1);
    answer(ext::DriverStop, 1);
    // The stream prefix as the sound reset leaves it, and two music files.
    set_text(g::cur_hps_file, "/audio/");
    // The prefix is 7 characters long, so the file name is copied right behind it.
    w32(g::hps_stem_pos, 7);
    set_text(0x80500000, "battle.hps");
    set_text(0x80500020, "menu.hps");
    w32(g::hps_files + 4 * 5, 0x80500000);
    w32(g::hps_files + 4 * 97, 0x80500020);
    w32(g::hps_files + 4 * 6, 0x80500040);  // an empty name
    // A non-zero start value, so that clearing it on a start shows.
    w32(g::music_id, 33);
  }
};

TEST_F(SoundMusic, PlayStartsAFileOnceUntilStopped) {
  // A start returns 0 and stops the driver before it starts the new stream. The 254 it passes is
  // what start_stream makes of volume 127.
  EXPECT_EQ(run(fn::play_music, {5}), 0u);
  EXPECT_EQ(text(g::cur_hps_stem), "/audio/battle.hps");
  EXPECT_EQ(args_of(ext::StreamStart, 3), (Calls{{g::cur_hps_stem, 254, 1}}));
  EXPECT_EQ(s32(g::music_id), 0);
  EXPECT_EQ(targets({ext::strcpy, ext::strcmp}), (std::vector<u32>{ext::DriverStop, ext::StreamStart}));
  // The same file again: only the path buffer is written.
  clear_calls();
  // The id is set back to 33 so that a store to it would be caught below: the repeated start may
  // write to the path buffer behind the prefix and nowhere else.
  w32(g::music_id, 33);
  regs().gpr[3] = 5;
  for (const auto& s : stores(fn::play_music)) {
    const u32 at = u32(std::stoul(s.substr(0, 8), nullptr, 16));
    EXPECT_TRUE(at >= g::cur_hps_file + 7 && at < g::cur_hps_file + 64) << s;
  }
  EXPECT_EQ(regs().gpr[3], 1u);
  EXPECT_TRUE(args_of(ext::StreamStart, 1).empty());
  EXPECT_TRUE(args_of(ext::DriverStop, 1).empty());
  // A different file replaces the stream.
  EXPECT_EQ(run(fn::play_music, {97}), 0u);
  EXPECT_EQ(text(g::cur_hps_stem), "/audio/menu.hps");
  // Stopping forgets the path: the same id starts again.
  clear_calls();
  // Stopping zeroes the path's first byte. Without that, the next request for id 97 would match
  // the current path and be taken as already playing.
  w32(g::music_id, 33);
  EXPECT_EQ(run(fn::stop_music), u32(-1));
  EXPECT_EQ(r8(g::cur_hps_stem), 0);
  EXPECT_EQ(s32(g::music_id), 0);
  EXPECT_EQ(targets(), std::vector<u32>{ext::DriverStop});
  EXPECT_EQ(run(fn::play_music, {97}), 0u);
  EXPECT_EQ(args_of(ext::StreamStart, 3).size(), 1u);
}

TEST_F(SoundMusic, PlayIgnoresIdsOutOfRangeAndAnEmptyPath) {
  // 98 is one past the last id. Out of range, even the path buffer must stay untouched.
  for (const u32 id : {98u, u32(-1), 1000u}) {
    SCOPED_TRACE(i32(id));
    clear_calls();
    regs().gpr[3] = id;
    EXPECT_TRUE(stores(fn::play_music).empty());
    EXPECT_EQ(regs().gpr[3], 1u);
    EXPECT_TRUE(targets().empty());
  }
  // A path buffer starting with 0 (no prefix) and an empty name: nothing starts.
  w8(g::cur_hps_file, 0);
  w32(g::hps_stem_pos, 0);
  clear_calls();
  EXPECT_EQ(run(fn::play_music, {6}), 1u);
  EXPECT_TRUE(args_of(ext::StreamStart, 1).empty());
  EXPECT_TRUE(args_of(ext::DriverStop, 1).empty());
}

TEST_F(SoundMusic, StreamStartClampsVolumeAndGroup) {
  struct Case {
    u32 volume, group, expect_volume, expect_group;
  };
  // The volume is doubled and then clamped to 0..255, the group to 0..8: 200 gives 400 and so 255.
  // Doubling 0x40000000 overflows to a negative word, which clamps to 0.
  const Case cases[] = {{127, 1, 254, 1}, {200, 12, 255, 8}, {u32(-3), u32(-3), 0, 0}, {0, 0, 0, 0},
                        {128, 8, 255, 8}, {1, 7, 2, 7},      {0x40000000, 3, 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << i32(c.volume) << " " << i32(c.group));
    clear_calls();
    EXPECT_EQ(run(fn::start_stream, {0x80501000, c.volume, c.group}), 1u);
    EXPECT_EQ(args_of(ext::StreamStart, 3), (Calls{{0x80501000, c.expect_volume, c.expect_group}}));
  }
}

TEST_F(SoundMusic, Tables) {
  // Two bytes per character, chosen by the second argument. The first byte has its top bit set, so
  // a signed read of 0xA0 would show as a negative result.
  for (u32 c = 0; c < 33; ++c) {
    w8(g::char_music + 2 * c, u8(0x80 + c));
    w8(g::char_music + 2 * c + 1, u8(c));
  }
  // Characters run from 0 to 32; outside, the result is 98, an id that play_music ignores.
  EXPECT_EQ(run(fn::music_of_character, {33, 0}), 98u);
  EXPECT_EQ(run(fn::music_of_character, {u32(-1), 0}), 98u);
  EXPECT_EQ(run(fn::music_of_character, {32, 1}), 32u);
  EXPECT_EQ(run(fn::music_of_character, {32, 0}), 0xA0u);
  EXPECT_EQ(run(fn::music_of_character, {0, 0}), 0x80u);
  // Flags are signed bytes, so 0xFE reads as -2. Entry 98 holds 0x44 to show that the range check
  // wins over what memory holds.
  w8(g::music_flags + 97, 0xFE);
  w8(g::music_flags + 3, 0x05);
  w8(g::music_flags + 98, 0x44);
  EXPECT_EQ(run(fn::music_flag, {97}), u32(-2));
  EXPECT_EQ(run(fn::music_flag, {3}), 5u);
  EXPECT_EQ(run(fn::music_flag, {98}), 0u);
  EXPECT_EQ(run(fn::music_flag, {u32(-1)}), 0u);
}

TEST_F(SoundMusic, QueriesAndMusicPause) {
  for (const u32 playing : {1u, 0u}) {
    answer(ext::DriverCheck, playing);
    EXPECT_EQ(run(fn::music_playing), playing);
  }
  clear_calls();
  // The 3 is stored as given; it pauses the driver, and 0 resumes it.
  run(fn::pause_music, {3});
  EXPECT_EQ(s32(g::paused), 3);
  run(fn::pause_music, {0});
  EXPECT_EQ(s32(g::paused), 0);
  EXPECT_EQ(targets(), (std::vector<u32>{ext::DriverPause, ext::DriverResume}));
  run(fn::debug, {0x1234});
  EXPECT_EQ(r32(g::debug_enabled), 0x1234u);
  answer(ext::Status1, 0x11);
  answer(ext::Status2, 0x22);
  EXPECT_EQ(run(fn::status1), 0x11u);
  EXPECT_EQ(run(fn::status2), 0x22u);
}

TEST_F(SoundMusic, GamePauseLowersFactorsAndPausesGroups) {
  // The pause stores factors of 0.2 and pauses four groups but sends no volume; the lower levels
  // go out at the next mix update.
  regs().gpr[3] = 5;
  EXPECT_EQ(stores(fn::game_pause),
            (std::vector<std::string>{"804D640C: 00000005", "804D38E4: 3E4CCCCD", "804D38E8: 3E4CCCCD"}));
  EXPECT_EQ(args_of(ext::PauseCh, 1), (Calls{{5}, {6}, {8}, {7}}));
  EXPECT_EQ(targets(), (std::vector<u32>(4, ext::PauseCh)));
  clear_calls();
  regs().gpr[3] = 0;
  EXPECT_EQ(stores(fn::game_pause),
            (std::vector<std::string>{"804D640C: 00000000", "804D38E4: 3F800000", "804D38E8: 3F800000"}));
  EXPECT_EQ(args_of(ext::ResumeCh, 1), (Calls{{5}, {6}, {8}, {7}}));
  EXPECT_EQ(targets(), (std::vector<u32>(4, ext::ResumeCh)));
}

TEST_F(SoundMusic, SilenceAndItsEnd) {
  wf(g::synth_volume, 0.625f);
  // Junk in the first float register proves that silence loads its own 0.0. It stores nothing, so
  // synth_volume keeps 0.625 for the end of the silence to send.
  regs().fpr[1] = {9.0, 9.0};
  EXPECT_TRUE(stores(fn::silence).empty());
  EXPECT_EQ(f.calls_to(ext::StreamSetVolume).back().farg(1), 0.0);
  EXPECT_EQ(args_of(ext::PauseCh, 1), (Calls{{2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}}));
  for (const u32 hold : {0u, 1u}) {
    SCOPED_TRACE(hold);
    clear_calls();
    w32(g::hold, hold);
    EXPECT_TRUE(stores(fn::unsilence).empty());
    EXPECT_EQ(f.calls_to(ext::StreamSetVolume).back().farg(1), 0.625);
    // With hold set, groups 5, 6, 8 and 7 stay paused; the stream volume and groups 2, 3, 4 and 9
    // come back either way.
    const Calls expect = hold ? Calls{{2}, {3}, {4}, {9}} : Calls{{2}, {3}, {4}, {9}, {5}, {6}, {8}, {7}};
    EXPECT_EQ(args_of(ext::ResumeCh, 1), expect);
    EXPECT_EQ(targets().front(), ext::StreamSetVolume);
    // Groups 2, 3, 4 and 9 from the first four sites, the paused ones from the next four.
    const std::vector<u32> sites =
        hold ? std::vector<u32>{8, 12, 16, 20} : std::vector<u32>{8, 12, 16, 20, 24, 28, 32, 36};
    EXPECT_EQ(return_offsets(fn::unsilence, ext::ResumeCh), sites);
  }
}

TEST_F(SoundMusic, OutputMode) {
  // The result is 0 for mode 1 and 1 for modes 0 and 2, while the mode itself is stored unchanged.
  for (const auto& [mode, result] : {std::pair{1u, 0u}, {0u, 1u}, {2u, 1u}}) {
    answer(ext::GetSoundMode, mode);
    EXPECT_EQ(run(fn::mode_query), result);
    EXPECT_EQ(r32(g::sound_mode), mode);
  }
  // Request 0 maps to synth mode 1 and request 1 to 3; requests 2 and -1 lie outside the table and
  // are refused with 0.
  w32(g::to_synth_mode, 1);
  w32(g::to_synth_mode + 4, 3);
  w32(g::sound_mode, 0);
  clear_calls();
  regs().gpr[3] = 2;
  EXPECT_TRUE(stores(fn::mode_set).empty());
  EXPECT_EQ(regs().gpr[3], 0u);
  EXPECT_EQ(run(fn::mode_set, {u32(-1)}), 0u);
  EXPECT_EQ(run(fn::mode_set, {0}), 1u);
  EXPECT_EQ(r32(g::sound_mode), 1u);
  EXPECT_EQ(args_of(ext::SetSoundMode, 1), (Calls{{1}}));
  EXPECT_EQ(run(fn::mode_set, {0}), 1u);  // already set: nothing called
  EXPECT_EQ(args_of(ext::SetSoundMode, 1).size(), 1u);
  EXPECT_EQ(run(fn::mode_set, {1}), 0u);  // mode 3 is stored, not set
  EXPECT_EQ(r32(g::sound_mode), 3u);
  // The stored 3 now matches, so the repeat returns 1 without a call.
  EXPECT_EQ(run(fn::mode_set, {1}), 1u);
  EXPECT_EQ(args_of(ext::SetSoundMode, 1).size(), 1u);
  // Request 0 now maps to 0, which differs from the stored 3 and is sent.
  w32(g::to_synth_mode, 0);
  EXPECT_EQ(run(fn::mode_set, {0}), 1u);
  EXPECT_EQ(args_of(ext::SetSoundMode, 1), (Calls{{1}, {0}}));
}

}  // namespace
}  // namespace korv::game::sub14b
