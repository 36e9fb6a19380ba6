// Volume settings and the mix update: the setters' clamps, the two resets'
// stores in order, and the update's levels (single-precision products
// truncated and cut to 8 bits) sent only when they changed or when forced.
#include <cmath>
#include <limits>

#include "sub14b_audio.h"

namespace korv::game::sub14b {
namespace {

using Calls = std::vector<std::vector<u32>>;

// fctiwz: toward zero, saturating, NaN to 0x80000000.
u32 trunc_word(f32 x) {
  // NaN and both limits are tested first because an out-of-range float-to-int conversion is
  // undefined in C++. After the cut to 8 bits, NaN and values below the range give 0, and values
  // above it 0xFF.
  if (std::isnan(x) || x < -2147483648.0f) return 0x80000000;
  if (x >= 2147483648.0f) return 0x7FFFFFFF;
  return u32(i32(x));
}

// Drives the ports on guest globals and compares them with model(), which repeats the update's
// arithmetic on the host from the same inputs.
class SoundMix : public Audio {
 protected:
  // Settings and factors as the resets leave them.
  void defaults() {
    // Writes inputs only: the computed levels and last-sent words keep their values, so what an
    // unforced update sends next depends on the updates before it.
    for (const u32 a : {g::stream_setting, g::group1_setting, g::sfx_setting, g::fade}) w32(a, 127);
    for (const u32 a : {g::stream_factor, g::switch1, g::switch_sfx, g::pause47, g::pause1, g::loop_factor})
      w32(a, kOne);
    w32(g::send, 1);
  }
  struct Levels {
    f32 stream;
    u32 l23, l47, l8, l1;
  };
  // The update's arithmetic in single precision, from the globals.
  Levels model() {
    const f32 k = f32(s32(g::fade)) / 127.0f;
    // The bits are 0.88 as a single. Doubling happens on the integer, so a setting of 127 gives
    // 0.88 * 254 = 223.52, later cut to 223.
    const f32 base = std::bit_cast<f32>(0x3F6147AEu) * f32(2 * s32(g::sfx_setting));
    const f32 sfx = rf(g::switch_sfx), p47 = rf(g::pause47);
    // The parentheses set where each product rounds, so regrouping them could shift a level by
    // one. Group 8 takes no fade, and group 1 takes no 0.88.
    return {
        f32(s32(g::stream_setting)) / 127.0f * rf(g::stream_factor), trunc_word((sfx * k) * base) & 0xFF,
        trunc_word((k * (sfx * p47)) * base) & 0xFF, trunc_word((sfx * p47) * base) & 0xFF,
        trunc_word((k * (rf(g::loop_factor) * (rf(g::switch1) * rf(g::pause1)))) * f32(2 * s32(g::group1_setting))) &
            0xFF};
  }
  Calls volume_calls() { return args_of(ext::UpdateAllVolume, 3); }
  // Lists the calls as level, ramp, group in the update's sending order, with group 1 last; the
  // stream level is not part of it.
  static Calls all_groups(const Levels& l) {
    return {{l.l23, 4, 2}, {l.l23, 4, 3}, {l.l47, 4, 4}, {l.l47, 4, 5},
            {l.l47, 4, 6}, {l.l47, 4, 7}, {l.l8, 4, 8},  {l.l1, 4, 1}};
  }
};

TEST_F(SoundMix, SettersClamp) {
  struct Case {
    u32 function, global, in, out;
  };
  // Inputs are signed: 0x80000000 is below zero and clamps to 0. Volumes stop at 127, the send
  // level at 255, and values at the limits pass unchanged.
  const Case cases[] = {
      {fn::set_sfx_volume, g::sfx_setting, 200, 127},
      {fn::set_sfx_volume, g::sfx_setting, u32(-4), 0},
      {fn::set_sfx_volume, g::sfx_setting, 0, 0},
      {fn::set_sfx_volume, g::sfx_setting, 1, 1},
      {fn::set_sfx_volume, g::sfx_setting, 127, 127},
      {fn::set_stream_volume, g::stream_setting, 128, 127},
      {fn::set_stream_volume, g::stream_setting, u32(-1), 0},
      {fn::set_stream_volume, g::stream_setting, 55, 55},
      {fn::set_group1_volume, g::group1_setting, 9999, 127},
      {fn::set_group1_volume, g::group1_setting, 0x80000000, 0},
      {fn::set_send, g::send, 300, 255},
      {fn::set_send, g::send, 255, 255},
      {fn::set_send, g::send, 200, 200},
      {fn::set_send, g::send, u32(-9), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.function << std::dec << " " << i32(c.in));
    // A marker that no case expects, so a setter that stores nothing fails.
    w32(c.global, 0xDEAD);
    const u32 r = run(c.function, {c.in});
    EXPECT_EQ(r32(c.global), c.out);
    // The sfx setter also returns the clamped value; the other setters' results are left
    // unchecked.
    if (c.function == fn::set_sfx_volume) {
      EXPECT_EQ(r, c.out);
    }
  }
  // Both 7 and 0x80000000 switch on, so the condition is non-zero and not a positive number.
  regs().gpr[3] = 0;
  regs().gpr[4] = 7;
  EXPECT_EQ(stores(fn::switches), (std::vector<std::string>{"804D38C4: 00000000", "804D38C8: 3F800000"}));
  regs().gpr[3] = 0x80000000;
  regs().gpr[4] = 0;
  EXPECT_EQ(stores(fn::switches), (std::vector<std::string>{"804D38C4: 3F800000", "804D38C8: 00000000"}));
}

TEST_F(SoundMix, StageSendLevelComesFromTheCurrentStage) {
  // Stage entries take 3 bytes: id 40 starts at 120, argument 1 picks byte 121 and argument 2 byte
  // 122. The id comes from translating the stage number 0x1F. Bytes are unsigned, so 0xC8 stays
  // 200.
  answer(ext::StageNumber, 0x1F);
  answer(ext::StageId, 40);
  w8(g::stage_info + 3 * 40 + 1, 0xC8);
  w8(g::stage_info + 3 * 40 + 2, 0x17);
  run(fn::stage_send, {1});
  EXPECT_EQ(r32(g::send), 0xC8u);
  EXPECT_EQ(args_of(ext::StageId, 1), (Calls{{0x1F}}));
  run(fn::stage_send, {2});
  EXPECT_EQ(r32(g::send), 0x17u);
}

// Compared by position, so the order counts as well as the values. The volume settings are absent:
// a match reset puts the factors back to 1.0, the send level to 1 and the fade to 127, but keeps
// the volumes.
const std::vector<std::string> kMatchResetStores = {
    "804D640C: 00000000", "804D6410: 00000000", "804D38E4: 3F800000", "804D38E8: 3F800000", "804D38EC: 3F800000",
    "804D6414: 00000000", "804D6418: 00000000", "804D6420: 00000000", "804D6424: 00000000", "804D6428: 00000000",
    "804D642C: 00000000", "804D38F0: FFFFFFFF", "804D38F4: FFFFFFFF", "804D6430: 00000000", "804D6434: 00000000",
    "804D641C: 00000000", "804D38C0: 3F800000", "804D38AC: 3F800000", "804D38B0: 3F800000", "804D38B4: 3F800000",
    "804D38B8: 3F800000", "804D38BC: 3F800000", "804D38D8: 00000001", "804D38CC: 0000007F"};

TEST_F(SoundMix, MatchResetInOrder) {
  EXPECT_EQ(stores(fn::match_reset), kMatchResetStores);
  EXPECT_EQ(args_of(ext::KeyOffTrack, 1), (Calls{{5}, {6}}));
  EXPECT_EQ(args_of(ext::ResumeCh, 1), (Calls{{5}, {6}, {8}, {7}}));
  EXPECT_EQ(targets(), (std::vector<u32>{ext::KeyOffTrack, ext::KeyOffTrack, ext::ResumeCh, ext::ResumeCh,
                                         ext::ResumeCh, ext::ResumeCh}));
  // Each call returns to its own site, the two tracks first, then the groups.
  EXPECT_EQ(return_offsets(fn::match_reset, ext::KeyOffTrack), (std::vector<u32>{4, 8}));
  EXPECT_EQ(return_offsets(fn::match_reset, ext::ResumeCh), (std::vector<u32>{12, 16, 20, 24}));
  // The queue flush: the match reset, then the flush flag.
  clear_calls();
  // The reset itself clears 804D641C, so the flag must be set after it; set earlier, it would be
  // lost.
  std::vector<std::string> expect = kMatchResetStores;
  expect.push_back("804D641C: 00000001");
  EXPECT_EQ(stores(fn::flush_queue), expect);
}

TEST_F(SoundMix, MixResetInOrderThenTheSavedSetting) {
  std::vector<std::string> expect;
  const auto word = [&](u32 a, u32 v) { expect.push_back(fmt_store(a, v)); };
  // Unlike the match reset, this one also puts the volume settings to 127.
  for (const u32 a : {0x804D387Cu, 0x804D3884u, 0x804D388Cu, 0x804D3894u, 0x804D389Cu, 0x804D38A4u}) word(a, 127);
  word(0x804D38D8, 1);
  for (const u32 a : {0x804D38C0u, 0x804D38ACu, 0x804D38B0u, 0x804D38B4u, 0x804D38B8u, 0x804D38BCu}) word(a, kOne);
  word(0x804D640C, 0);
  word(0x804D6410, 0);
  for (const u32 a : {0x804D38E4u, 0x804D38E8u, 0x804D38ECu}) word(a, kOne);
  for (const u32 a : {0x804D6414u, 0x804D6418u, 0x804D6420u, 0x804D6424u, 0x804D6428u, 0x804D642Cu}) word(a, 0);
  word(0x804D38F0, u32(-1));
  word(0x804D38F4, u32(-1));
  // The last-sent words among these go to 0, so after the reset an unforced update sends a level
  // unless it is 0, which would count as sent already.
  for (const u32 a :
       {0x804D6430u, 0x804D6434u, 0x804D641Cu, 0x804D63F4u, 0x804D63F8u, 0x804D63FCu, 0x804D6400u, 0x804D6404u})
    word(a, 0);
  word(0x804D3880, kOne);
  for (const u32 a : {0x804D3888u, 0x804D3890u, 0x804D3898u, 0x804D38A0u, 0x804D38A8u}) word(a, 127);
  word(0x804D63F0, 0);
  word(0x804D38CC, 127);
  // The saved setting's stand-in writes after every store of the reset.
  on(ext::gm_sound, [](rt::Cpu& c) { rt::write32(c, 0x80510000, 0x5A5A5A5A); });
  expect.push_back("80510000: 5A5A5A5A");
  EXPECT_EQ(stores(fn::mix_reset), expect);
  EXPECT_EQ(targets(), std::vector<u32>{ext::gm_sound});
}

TEST_F(SoundMix, ForcedUpdateAfterTheResetSendsEverythingThenNothing) {
  defaults();
  run(fn::mix_reset);
  defaults();  // the saved setting's stand-in does nothing
  clear_calls();
  run(fn::mix_update, {1});
  ASSERT_EQ(f.calls_to(ext::StreamSetVolume).size(), 1u);
  EXPECT_EQ(f.calls_to(ext::StreamSetVolume)[0].farg(1), 1.0);
  EXPECT_EQ(volume_calls(), all_groups({1.0f, 223, 223, 223, 254}));
  EXPECT_EQ(args_of(ext::SetMixGroup, 3), (Calls{{5, 1, 32}, {6, 1, 32}, {8, 1, 1}, {7, 1, 1}}));
  EXPECT_EQ(targets({ext::UpdateAllVolume, ext::SetMixGroup}), std::vector<u32>{ext::StreamSetVolume});
  EXPECT_EQ(r32(g::synth_volume), kOne);
  EXPECT_EQ(r32(g::stream_sent), kOne);
  EXPECT_EQ(r32(g::level23), 223u);
  EXPECT_EQ(r32(g::sent23), 223u);
  EXPECT_EQ(r32(g::sent47), 223u);
  EXPECT_EQ(r32(g::sent8), 223u);
  EXPECT_EQ(r32(g::sent1), 254u);
  EXPECT_EQ(r32(g::group1_level), 254u);
  EXPECT_EQ(r32(g::send_copy), 1u);
  EXPECT_EQ(r32(g::send_sent), 1u);
  EXPECT_EQ(r32(g::sfx_copy), kOne);
  // Just after a send nothing differs, and force 2 must behave like 0, not like 1.
  for (const u32 force : {0u, 2u}) {
    clear_calls();
    run(fn::mix_update, {force});
    EXPECT_TRUE(targets().empty()) << force;
  }
}

TEST_F(SoundMix, ChangesAreSentAtTheNextUpdate) {
  defaults();
  run(fn::mix_update, {1});
  // A game pause: group 1 and groups 4..8 lower, groups 2-3 stay.
  wf(g::pause47, std::bit_cast<f32>(kFifth));
  wf(g::pause1, std::bit_cast<f32>(kFifth));
  clear_calls();
  run(fn::mix_update, {0});
  // With both pause factors at a fifth, 223.52 falls to 44.7 and 254 to 50.8, cut to 44 and 50.
  // Groups 2 and 3 take no pause factor, so their level holds and they get no call.
  EXPECT_EQ(volume_calls(), (Calls{{44, 4, 4}, {44, 4, 5}, {44, 4, 6}, {44, 4, 7}, {44, 4, 8}, {50, 4, 1}}));
  EXPECT_EQ(r32(g::level23), 223u);
  // The send level as a sign-extended byte.
  w32(g::send, 200);
  clear_calls();
  run(fn::mix_update, {2});
  // 200 is 0xC8, which is -56 as a signed byte. Force 2 leaves the unchanged volumes unsent.
  EXPECT_EQ(args_of(ext::SetMixGroup, 3), (Calls{{5, 1, 32}, {6, 1, 32}, {8, 1, u32(-56)}, {7, 1, u32(-56)}}));
  EXPECT_TRUE(volume_calls().empty());
  // Both switches off: every group goes to 0; the stream is left as it is.
  w32(g::switch1, 0);
  w32(g::switch_sfx, 0);
  clear_calls();
  run(fn::mix_update, {0});
  EXPECT_EQ(volume_calls(), all_groups({1.0f, 0, 0, 0, 0}));
  EXPECT_EQ(f.calls_to(ext::StreamSetVolume).size(), 1u);  // only the forced one
  // A stream factor change sends the stream volume.
  wf(g::stream_factor, 0.5f);
  clear_calls();
  run(fn::mix_update, {0});
  // calls_to keeps calls from before clear_calls, so the newest is taken from the back.
  EXPECT_EQ(f.calls_to(ext::StreamSetVolume).back().farg(1), 0.5);
  EXPECT_EQ(targets(), std::vector<u32>{ext::StreamSetVolume});
}

TEST_F(SoundMix, LevelsFollowTheSinglePrecisionProducts) {
  struct Case {
    u32 stream, g1, sfx, fade;
    f32 sfactor, sw1, swsfx, p47, p1, loop;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // Levels wrap instead of clamping: a factor of 3 gives 670.56, cut to 670 and then to 158, and
  // -0.5 gives -111, so 145. NaN gives 0, and the 1e30 factors saturate to 255.
  const Case cases[] = {
      {100, 90, 80, 70, 0.75f, 1, 1, 1, 1, 0.2f},        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
      {127, 127, 127, 64, 1.1f, 1, 1, 0.3f, 0.7f, 1},    {0, 0, 0, 0, 1, 1, 1, 1, 1, 1},
      {127, 127, 127, 127, 1, 2.5f, 3.0f, 1, 1, 1},      {127, 127, 127, 127, 1, nan, nan, 1, 1, 1},
      {127, 100, 127, 127, 1, -1.0f, -0.5f, 1, 1, 1},    {50, 127, 127, 127, 1, 1e30f, 1, 1e30f, 1, 1},
      {127, 33, 99, 13, 0.333f, 1, 1, 0.2f, 0.2f, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stream << " " << c.g1 << " " << c.sfx << " " << c.fade << " " << c.sw1 << " "
                                      << c.swsfx << " " << c.p47);
    w32(g::stream_setting, c.stream);
    w32(g::group1_setting, c.g1);
    w32(g::sfx_setting, c.sfx);
    w32(g::fade, c.fade);
    wf(g::stream_factor, c.sfactor);
    wf(g::switch1, c.sw1);
    wf(g::switch_sfx, c.swsfx);
    wf(g::pause47, c.p47);
    wf(g::pause1, c.p1);
    wf(g::loop_factor, c.loop);
    const Levels l = model();
    clear_calls();
    // Forced, so a case whose level equals the previous one still sends.
    run(fn::mix_update, {1});
    EXPECT_EQ(r32(g::synth_volume), std::bit_cast<u32>(l.stream));
    EXPECT_EQ(volume_calls(), all_groups(l));
    EXPECT_EQ(r32(g::level23), l.l23);
    EXPECT_EQ(r32(g::level47), l.l47);
    EXPECT_EQ(r32(g::level8), l.l8);
    EXPECT_EQ(r32(g::group1_level), l.l1);
  }
}

}  // namespace
}  // namespace korv::game::sub14b
