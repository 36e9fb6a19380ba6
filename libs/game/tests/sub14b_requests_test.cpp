// Sound-effect requests: the game's 0..127 volume and pan doubled and
// clamped into the engine's scale, ids above the real range replaced by the
// silent id, tracks and the stop-a-track id, and the control calls' clamps.
#include "sub14b_audio.h"

namespace korv::game::sub14b {
namespace {

// The field order is the order of StartParam's five arguments, and as_args keeps it, so an
// expected record compares directly with a logged call.
struct Start {
  u32 id, volume, pan, track, group;
};
std::vector<u32> as_args(const Start& s) { return {s.id, s.volume, s.pan, s.track, s.group}; }

class SoundRequests : public Audio {
 protected:
  // The distinctive answer shows that the play functions hand the engine's result back unchanged.
  SoundRequests() { answer(ext::StartParam, 0x1234); }
  std::vector<std::vector<u32>> starts() { return args_of(ext::StartParam, 5); }
};

TEST_F(SoundRequests, PlayScalesClampsAndReplacesHighIds) {
  struct Case {
    u32 id, volume, pan;
    Start expect;
  };
  // Doubling wraps in 32 bits and the result is read as signed before clamping: 128 gives 256 and
  // so 255, while 0x40000000 gives 0x80000000, a negative number, and so 0. An id above 540000
  // becomes 540000 with volume 0 and pan 128 whatever was passed; -5 goes through because the id
  // comparison is signed too.
  const Case cases[] = {
      {540000, 100, 64, {540000, 200, 128, 0, 7}},  {540001, 100, 10, {540000, 0, 128, 0, 7}},
      {77, 127, 127, {77, 254, 254, 0, 7}},         {77, 128, 0, {77, 255, 0, 0, 7}},
      {77, 0x40000000, 64, {77, 0, 128, 0, 7}},     {77, u32(-1), 1000, {77, 0, 255, 0, 7}},
      {u32(-5), 64, 64, {u32(-5), 128, 128, 0, 7}}, {0x7FFFFFFF, 3, 3, {540000, 0, 128, 0, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << i32(c.id) << " " << i32(c.volume) << " " << i32(c.pan));
    // Without this the starts of earlier cases would still be in the list compared below.
    clear_calls();
    EXPECT_EQ(run(fn::play, {c.id, c.volume, c.pan}), 0x1234u);
    EXPECT_EQ(starts(), std::vector<std::vector<u32>>{as_args(c.expect)});
  }
}

TEST_F(SoundRequests, ScaledPlayKeepsIdTrackAndGroup) {
  // 600000 is above 540000 yet goes through, so the id replacement belongs to plain play and not
  // to this call; pan 300 doubles to 600 and is cut to 255.
  EXPECT_EQ(run(fn::play_scaled, {600000, 64, 300, 77, 12}), 0x1234u);
  EXPECT_EQ(starts(), (std::vector<std::vector<u32>>{{600000, 128, 255, 77, 12}}));
}

TEST_F(SoundRequests, PlayOnTrack) {
  struct Case {
    u32 id, volume, pan, track;
    std::vector<Start> expect;
    bool stops;
  };
  // 540001 means stop only together with a nonzero track: on track 9 it starts nothing, on track 0
  // it becomes the silent start. 600000 on track 9 is an ordinary id and keeps its scaled volume.
  const Case cases[] = {
      {540001, 9, 9, 0, {{540000, 0, 128, 0, 7}}, false},
      {12, 127, 64, 0, {{12, 254, 128, 0, 7}}, false},
      {540001, 9, 9, 9, {}, true},
      {600000, 10, 200, 9, {{600000, 20, 255, 9, 7}}, false},
      {55, u32(-3), 64, 300, {{55, 0, 128, 300, 7}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.id << " track " << c.track);
    clear_calls();
    const u32 r = run(fn::play_track, {c.id, c.volume, c.pan, c.track});
    std::vector<std::vector<u32>> expect;
    for (const Start& s : c.expect) expect.push_back(as_args(s));
    EXPECT_EQ(starts(), expect);
    if (c.stops) {
      EXPECT_EQ(r, u32(-1));
      EXPECT_EQ(args_of(ext::KeyOffTrack, 1), (std::vector<std::vector<u32>>{{c.track}}));
    } else {
      EXPECT_EQ(r, 0x1234u);
      EXPECT_TRUE(args_of(ext::KeyOffTrack, 1).empty());
    }
  }
}

TEST_F(SoundRequests, StopsAndCheckGiveTheirFixedResults) {
  // An engine answer of 1 differs from the -1 expected below, which shows that the unit drops the
  // engine's result.
  answer(ext::KeyOff, 1);
  answer(ext::KeyOffAll, 1);
  EXPECT_EQ(run(fn::key_off_all), u32(-1));
  EXPECT_EQ(run(fn::key_off, {0x55}), u32(-1));
  EXPECT_EQ(args_of(ext::KeyOff, 1), (std::vector<std::vector<u32>>{{0x55}}));
  // Compared before the check calls, which would add their own targets to the list.
  EXPECT_EQ(targets(), (std::vector<u32>{ext::KeyOffAll, ext::KeyOff}));
  for (const u32 playing : {0u, 1u}) {
    answer(ext::SFXCheck, playing);
    EXPECT_EQ(run(fn::check, {0x66}), playing);
  }
  EXPECT_EQ(args_of(ext::SFXCheck, 1).back(), std::vector<u32>{0x66});
}

// Here the level is clamped to 0..127 before it is doubled, so 500 gives 254, not the 255 a start
// can reach. Pitch is clamped to -1200..1200 as a signed number and is not scaled.
TEST_F(SoundRequests, PanVolumeAndPitchClamp) {
  const std::pair<u32, u32> levels[] = {{127, 254}, {500, 254}, {u32(-5), 0}, {0, 0}, {1, 2}, {64, 128}};
  for (const auto& [in, out] : levels) {
    SCOPED_TRACE(i32(in));
    clear_calls();
    run(fn::set_pan, {0x21, in});
    run(fn::set_volume, {0x22, in});
    EXPECT_EQ(args_of(ext::SetPan, 2), (std::vector<std::vector<u32>>{{0x21, out}}));
    EXPECT_EQ(args_of(ext::SetVolumeEx, 2), (std::vector<std::vector<u32>>{{0x22, out}}));
  }
  answer(ext::SetPitchFid, 0xABCD);
  const std::pair<u32, u32> pitches[] = {{u32(-5000), u32(-1200)},
                                         {u32(-1200), u32(-1200)},
                                         {u32(-1199), u32(-1199)},
                                         {1199, 1199},
                                         {1200, 1200},
                                         {1201, 1200},
                                         {0, 0}};
  for (const auto& [in, out] : pitches) {
    SCOPED_TRACE(i32(in));
    clear_calls();
    EXPECT_EQ(run(fn::set_pitch, {0x23, in}), 0xABCDu);
    EXPECT_EQ(args_of(ext::SetPitchFid, 2), (std::vector<std::vector<u32>>{{0x23, out}}));
  }
}

}  // namespace
}  // namespace korv::game::sub14b
