// Fixed-parameter requests: the interface-sound table, the group and track
// requests, the delayed-sound queue's request side and the loop channels'
// request counters.
#include "sub14b_audio.h"

namespace korv::game::sub14b {
namespace {

using Calls = std::vector<std::vector<u32>>;

class SoundFixedRequests : public Audio {
 protected:
  // Every start request answers 0x77, a value the tests look for in r3 to see that a request hands
  // the result of the start call back to its caller.
  SoundFixedRequests() { answer(ext::StartParam, 0x77); }
  // Each entry holds the five arguments of one start call: the id first, the track fourth.
  Calls starts() { return args_of(ext::StartParam, 5); }
};

TEST_F(SoundFixedRequests, InterfaceSoundsComeFromTheTable) {
  for (u32 n = 0; n < 11; ++n) {
    // An entry is three words, 12 bytes. The three number ranges do not overlap, so a word taken
    // from the wrong column or row shows in the expected calls.
    w32(g::interface_sounds + 12 * n, 1000 + n);
    w32(g::interface_sounds + 12 * n + 4, 30 + n);
    w32(g::interface_sounds + 12 * n + 8, 2 + n);
  }
  run(fn::interface_sound, {10});
  run(fn::interface_sound, {0});
  // The table's second word arrives as the fourth argument and its third as the fifth: entry 10
  // gives 40 and 12.
  EXPECT_EQ(starts(), (Calls{{1010, 254, 128, 40, 12}, {1000, 254, 128, 30, 2}}));
  clear_calls();
  // Index 11 is the first one past the table's eleven entries; it and larger ones must start
  // nothing.
  for (const u32 n : {11u, 12u, 0x7FFFFFFFu}) run(fn::interface_sound, {n});
  EXPECT_TRUE(starts().empty());
}

TEST_F(SoundFixedRequests, GroupAndTrackRequests) {
  struct Case {
    u32 function, id;
    std::vector<u32> expect;
  };
  // The ids lie on both sides of each boundary: 138 to 140 all start 139 on track 22, while 137
  // and 141 keep their own id and track 0. For voices, 509999 and 510034 fall just outside the 34
  // listed ids and get track 202.
  const Case cases[] = {
      {fn::play_group5, 5000, {5000, 254, 128, 0, 5}},      {fn::play_group6, 6000, {6000, 254, 128, 0, 6}},
      {fn::play_group8, 8000, {8000, 254, 128, 0, 8}},      {fn::play_139, 137, {137, 254, 128, 0, 7}},
      {fn::play_139, 138, {139, 254, 128, 22, 7}},          {fn::play_139, 139, {139, 254, 128, 22, 7}},
      {fn::play_139, 140, {139, 254, 128, 22, 7}},          {fn::play_139, 141, {141, 254, 128, 0, 7}},
      {fn::play_voice, 509999, {509999, 254, 128, 202, 7}}, {fn::play_voice, 510034, {510034, 254, 128, 202, 7}},
      {fn::play_voice, 510003, {510003, 254, 128, 202, 7}}, {fn::play_voice, 510033, {510033, 254, 128, 211, 7}},
      {fn::play_voice, 510000, {510000, 254, 128, 230, 7}}, {fn::play_voice, 510019, {510019, 254, 128, 209, 7}},
      {fn::play_voice, 510025, {510025, 254, 128, 204, 7}}, {fn::play_voice, 3, {3, 254, 128, 202, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.function << std::dec << " " << c.id);
    clear_calls();
    EXPECT_EQ(run(c.function, {c.id}), 0x77u);
    EXPECT_EQ(starts(), Calls{c.expect});
  }
}

TEST_F(SoundFixedRequests, EveryVoiceTrack) {
  // Indexed by id - 510000. Some listed ids have 202 as well, the same track that ids outside the
  // range get.
  const u32 tracks[34] = {230, 229, 208, 202, 210, 228, 205, 202, 203, 202, 227, 216, 207, 215, 202, 226, 225,
                          202, 224, 209, 223, 222, 221, 202, 220, 204, 219, 218, 206, 217, 214, 213, 212, 211};
  for (u32 k = 0; k < 34; ++k) {
    clear_calls();
    run(fn::play_voice, {510000 + k});
    // The checked at() makes a missing call fail the test instead of reading past an empty list.
    EXPECT_EQ(starts().at(0).at(3), tracks[k]) << k;
  }
}

TEST_F(SoundFixedRequests, TrackedRequestsChooseTheTrackById) {
  // These ids fix the track themselves: the 40 passed below is ignored, and 85, 100 and 303 get 0.
  const std::pair<u32, u32> tracks[] = {{84, 23},  {86, 9},   {87, 8},   {88, 7},   {89, 12},  {90, 11},
                                        {91, 10},  {101, 16}, {102, 17}, {103, 18}, {111, 13}, {112, 14},
                                        {113, 15}, {302, 24}, {85, 0},   {100, 0},  {303, 0}};
  for (const auto& [id, track] : tracks) {
    SCOPED_TRACE(id);
    clear_calls();
    EXPECT_EQ(run(fn::play_tracked, {id, 127, 64, 40}), 0x77u);
    // The given 127 and 64 arrive doubled, as 254 and 128.
    EXPECT_EQ(starts(), (Calls{{id, 254, 128, track, 7}}));
  }
  // Id 525 takes the track it is given, and only -1 turns into 0; -2 goes through unchanged.
  const std::pair<u32, u32> for_525[] = {{u32(-1), 0}, {40, 40}, {0, 0}, {u32(-2), u32(-2)}};
  for (const auto& [given, track] : for_525) {
    clear_calls();
    run(fn::play_tracked, {525, 200, u32(-7), given});
    // Doubling is held to 0..255 here: 200 would be 400 and arrives as 255, -7 arrives as 0.
    EXPECT_EQ(starts(), (Calls{{525, 255, 0, track, 7}})) << i32(given);
  }
}

TEST_F(SoundFixedRequests, DelayedQueueKeepsEachIdOnce) {
  // An entry is free when its id is kNoSound, so all 17 are freed before the test places its own.
  for (u32 i = 0; i < 17; ++i) w32(g::queue_ids + 4 * i, kNoSound);
  w32(g::queue_ids + 4 * 2, 42);
  w32(g::queue_frames + 4 * 2, 3);
  // A queued id restarts its countdown only.
  regs().gpr[3] = 42;
  // 80433788 is the countdown of entry 2, put back from 3 to 10; no id word is written.
  EXPECT_EQ(stores(fn::delayed), std::vector<std::string>{"80433788: 0000000A"});
  // A new id takes the first free entry: the id, then the countdown.
  regs().gpr[3] = 7;
  EXPECT_EQ(stores(fn::delayed), (std::vector<std::string>{"8043373C: 00000007", "80433780: 0000000A"}));
  // Entries 0..15 full with other ids: a 17th is dropped, entry 16 stays free.
  for (u32 i = 0; i < 16; ++i) w32(g::queue_ids + 4 * i, 100 + i);
  regs().gpr[3] = 99;
  EXPECT_TRUE(stores(fn::delayed).empty());
  EXPECT_EQ(r32(g::queue_ids + 64), kNoSound);
  // Id 115 sits in entry 15, the last one filled, so a full queue still restarts an id it holds.
  regs().gpr[3] = 115;
  EXPECT_EQ(stores(fn::delayed), std::vector<std::string>{"804337BC: 0000000A"});
  // An id searched for first, then a free place: the first match wins.
  w32(g::queue_ids + 4 * 3, kNoSound);
  w32(g::queue_ids + 4 * 9, kNoSound);
  regs().gpr[3] = 109;  // no longer queued: entry 9 freed
  // Entries 3 and 9 are both free and the lower one is taken: its id at 80433748, its countdown at
  // 8043378C.
  EXPECT_EQ(stores(fn::delayed), (std::vector<std::string>{"80433748: 0000006D", "8043378C: 0000000A"}));
}

TEST_F(SoundFixedRequests, LoopChannelCounters) {
  w32(g::count_a, 4);
  // A negative count is not reset by a request, only raised by one, from -2 to -1.
  w32(g::count_b, u32(-2));
  EXPECT_EQ(stores(fn::loop_a), (std::vector<std::string>{"804D6430: 000001FE", "804D6420: 00000005"}));
  EXPECT_EQ(stores(fn::loop_b), (std::vector<std::string>{"804D6434: 000001E0", "804D6424: FFFFFFFF"}));

  struct Case {
    u32 function, count, by;
    std::vector<std::string> stores;
  };
  // The lists are compared in order and with repeats. Landing exactly on 0 makes release_a store
  // the zero twice and release_b once; going below stores the negative count and then 0 in both.
  // An amount of 0 or -1 stores nothing.
  const Case cases[] = {
      {fn::release_a, 3, 3, {"804D6420: 00000000", "804D6420: 00000000"}},
      {fn::release_b, 3, 3, {"804D6424: 00000000"}},
      {fn::release_a, 2, 3, {"804D6420: FFFFFFFF", "804D6420: 00000000"}},
      {fn::release_b, 2, 3, {"804D6424: FFFFFFFF", "804D6424: 00000000"}},
      {fn::release_a, 9, 4, {"804D6420: 00000005"}},
      {fn::release_b, 9, 4, {"804D6424: 00000005"}},
      {fn::release_a, 9, 0, {}},
      {fn::release_a, 9, u32(-1), {}},
      {fn::release_b, 9, 0, {}},
      {fn::release_b, 9, u32(-1), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.function << std::dec << " " << c.count << " - " << i32(c.by));
    // Each function has its own counter, so the one to preset follows from the function under
    // test.
    w32(c.function == fn::release_a ? g::count_a : g::count_b, c.count);
    regs().gpr[3] = c.by;
    EXPECT_EQ(stores(c.function), c.stores);
  }
}

}  // namespace
}  // namespace korv::game::sub14b
