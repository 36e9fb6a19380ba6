// The CPU player's partner on the port fixture: the compatibility check over
// the leader's states, the held item, the fall and the follower's states;
// the regroup check's order of tests, its housekeeping writes and its
// thresholds; the recorder's stick factors, conversions and stack
// temporaries; the replayer's stores, mirrored state and pull; and the
// partner mode's level, step end and take-up, also with its ported callees.
#include "cpu_effect_fixture.h"

#include <cmath>
#include <limits>

namespace korv::game::cpu_player_test::partner_rules {
namespace {

constexpr u32 kRecorder = 0x800B0918, kReplayer = 0x800B0AF4, kCompatible = 0x800B0CA8, kRegroup = 0x800B0E98;
constexpr u32 kPartner = 0x800B101C, kOwnStep = 0x800B0760;
constexpr u32 kLeaderOf = 0x800A589C, kSpecialLw = 0x80122904, kPlainTwin = 0x800AEFB8, kPlanner = 0x800A7AAC;
constexpr u32 kFollower = kFighter, kLeader = kOther;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct CpuPartnerRules : CpuEffectFixture {
  CpuPartnerRules() {
    for (const u32 c : {kLeaderOf, kSpecialLw, kPlainTwin, kPlanner, kOwnStep}) stand_in(c);
    plant(kReplayer, {kLeaderOf, kSpecialLw});
    plant(kRegroup, {kCompatible}, {kCompatible});
    // The second list names the callees that run as ports here; calls to them are not found in
    // f.calls() or targets().
    plant(kPartner, {kLeaderOf, kPlainTwin, kRecorder, kPlanner, kCompatible, kOwnStep, kRegroup},
          {kRecorder, kCompatible, kRegroup});
    answers[kLeaderOf] = kLeader;
    f.set_u32(kFollower + 0x1ECC, kFollower + 0x1C10);
    f.set_u32(kFollower + 0x1ED0, kFollower + 0x1B84);
    // A pair that may regroup: on the ground, still, close, compatible.
    f.set_u32(kFollower + 0x10, 39);
    f.set_u32(kLeader + 0x10, 0);
    f.set_f32(kFollower + 0x120, 2.0f);
    f.set_f32(kFollower + 0xB0, 10.0f);
    f.set_f32(kLeader + 0xB0, 20.0f);
    // Distinct values in neighbouring words show which of them is read, and the 77 lets a store of
    // zero to 0x1AE8 be seen.
    f.set_u32(kFollower + 0x1AA0, 1);
    f.set_u32(kFollower + 0x1AA4, 2);
    f.set_u32(kFollower + 0x1AA8, 3);
    f.set_u32(kFollower + 0x1AE8, 77);
  }
  u32 answer() { return f.cpu().regs.gpr[3]; }
  // Both checks take the follower first and the leader second, whereas the recorder takes the
  // leader first.
  u32 compatible() {
    run(kCompatible, kFollower, kLeader);
    return answer();
  }
  u32 regroup() {
    run(kRegroup, kFollower, kLeader);
    return answer();
  }
};

TEST_F(CpuPartnerRules, LeaderStatesThatForbidCopying) {
  // Walks through all states from 0 to 519 rather than only the limits, so a state excluded by
  // mistake between two ranges shows as well.
  for (u32 s = 0; s < 520; ++s) {
    f.set_u32(kLeader + 0x10, s);
    const bool refused = s == 252 || s == 253 || s == 224 || s == 227 || (s >= 266 && s <= 270) || s == 245 ||
                         s == 246 || s == 288 || s == 289 || s == 12 || s == 13 || s == 305 || s == 306 ||
                         (s >= 145 && s <= 147);
    EXPECT_EQ(compatible(), refused ? 0u : 1u) << s;
  }
  // The whole word is compared: 0x800000FC has the low bits of 252, a refused state, but is
  // accepted.
  for (const u32 s : {0xFFFFFFFFu, 0x80000000u, 0x800000FCu}) {
    f.set_u32(kLeader + 0x10, s);
    EXPECT_EQ(compatible(), 1u) << s;
  }
}

TEST_F(CpuPartnerRules, HeldItemFallAndFollowerStates) {
  struct Item {
    u32 kind;
    bool refused;
  };
  f.set_u32(kFollower + 0x1974, kItemGObj);
  // Kinds 1, 2, 4 and 5 are refused and 3 between them is not. The value 0x80000001 shows that the
  // top bit counts, since kind 1 alone is refused.
  for (const Item& i : {Item{0, false}, Item{1, true}, Item{2, true}, Item{3, false}, Item{4, true}, Item{5, true},
                        Item{6, false}, Item{0xFFFFFFFF, false}, Item{0x80000001, false}}) {
    f.set_u32(kItem + 0x10, i.kind);
    EXPECT_EQ(compatible(), i.refused ? 0u : 1u) << i32(i.kind);
  }
  // With the item gone, a refusal in the cases below can come only from the fall.
  f.set_u32(kFollower + 0x1974, 0);
  struct Fall {
    u32 leader_air, follower_air;
    f32 leader_y, follower_y, dy, zero;
    bool refused;
  };
  // All conditions must hold together: leader not airborne, follower airborne with exactly 1,
  // leader strictly higher, and vertical speed strictly below the zero constant. The third case
  // raises that constant to 1.0, so a speed of 0.5 counts as falling; this proves the value is
  // read from memory. A NaN in either height or in the speed fails its comparison and the pair
  // stays compatible.
  for (const Fall& c : {Fall{0, 1, 5.0f, 0.0f, -1.0f, 0.0f, true}, Fall{0, 1, 5.0f, 0.0f, 0.0f, 0.0f, false},
                        Fall{0, 1, 5.0f, 0.0f, 0.5f, 1.0f, true}, Fall{0, 1, 0.0f, 0.0f, -1.0f, 0.0f, false},
                        Fall{1, 1, 5.0f, 0.0f, -1.0f, 0.0f, false}, Fall{0, 2, 5.0f, 0.0f, -1.0f, 0.0f, false},
                        Fall{0, 1, kNaN, 0.0f, -1.0f, 0.0f, false}, Fall{0, 1, 5.0f, kNaN, -1.0f, 0.0f, false},
                        Fall{0, 1, 5.0f, 0.0f, kNaN, 0.0f, false}}) {
    f.set_u32(kLeader + 0xE0, c.leader_air);
    f.set_u32(kFollower + 0xE0, c.follower_air);
    f.set_f32(kLeader + 0xB4, c.leader_y);
    f.set_f32(kFollower + 0xB4, c.follower_y);
    f.set_f32(kFollower + 0xCC, c.dy);
    f.set_f32(constant::zero, c.zero);
    EXPECT_EQ(compatible(), c.refused ? 0u : 1u) << c.leader_y << " " << c.follower_y << " " << c.dy;
  }
  // Both back on the ground and the constant back to 0.0, so the fall rule cannot interfere with
  // the follower states.
  f.set_u32(kLeader + 0xE0, 0);
  f.set_u32(kFollower + 0xE0, 0);
  f.set_f32(constant::zero, 0.0f);
  for (u32 t = 0; t < 90; ++t) {
    f.set_u32(kFollower + 0x10, t);
    const bool ok = t == 39 || t == 40 || t == 42 || t == 43 || (t >= 70 && t <= 74);
    // 0xEF sets all bits except 0x10, so the state has to decide; 0x10 alone then lets the same
    // state through.
    f.set_u8(kFollower + 0x2225, 0xEF);
    EXPECT_EQ(compatible(), ok ? 1u : 0u) << t;
    f.set_u8(kFollower + 0x2225, 0x10);
    EXPECT_EQ(compatible(), 1u) << t;
  }
  f.set_u8(kFollower + 0x2225, 0);
  // State -1 lies outside every accepted range, and with the flag cleared nothing else lets it
  // pass.
  f.set_u32(kFollower + 0x10, 0xFFFFFFFF);
  EXPECT_EQ(compatible(), 0u);
  // A leaf: no call and no store.
  f.set_u32(kFollower + 0x10, 39);
  const mem::WriteLog log = run(kCompatible, kFollower, kLeader);
  EXPECT_EQ(testing::store_texts(log), std::vector<std::string>{});
  EXPECT_EQ(f.calls().size(), 0u);
}

TEST_F(CpuPartnerRules, RegroupChecksInOrderWithTheirWrites) {
  struct Case {
    const char* what;
    u32 leader_air, follower_air;
    u8 separated;
    u32 state, mode;
    u8 flag2225;
    u32 want;
    bool housekeeping, bit_cleared;
  };
  // Rows with states 360 to 367 and 14 set bit 0x10 so that the compatibility check accepts them,
  // which leaves the regroup check's own state test to decide. States 361 to 366 are refused
  // before any store. In mode 4 the store to 0x1AE8 comes before the test for state 14, so it
  // happens even when the answer is 0.
  const std::vector<Case> cases = {
      {"regroups", 0, 0, 0, 39, 1, 0, 1, true, true},
      {"leader airborne", 1, 0, 0, 39, 1, 0, 0, false, false},
      {"follower airborne", 0, 1, 0, 39, 1, 0, 0, false, false},
      {"airborne value 2 counts as on the ground", 2, 2, 0, 39, 1, 0, 1, true, true},
      {"separated", 0, 0, 0x80, 39, 1, 0, 0, false, false},
      {"state 361", 0, 0, 0, 361, 1, 0x10, 0, false, false},
      {"state 366", 0, 0, 0, 366, 1, 0x10, 0, false, false},
      {"state 360", 0, 0, 0, 360, 1, 0x10, 1, true, true},
      {"state 367", 0, 0, 0, 367, 1, 0x10, 1, true, true},
      {"incompatible", 0, 0, 0, 41, 1, 0, 0, false, false},
      {"mode 4 needs state 14", 0, 0, 0, 39, 4, 0, 0, true, false},
      {"mode 4 in state 14", 0, 0, 0, 14, 4, 0x10, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kLeader + 0xE0, c.leader_air);
    f.set_u32(kFollower + 0xE0, c.follower_air);
    // All other bits of the byte are set, so only bit 0x80 can make the difference between
    // separated and not.
    f.set_u8(kFollower + 0x1B83, c.separated | 0x7F);
    f.set_u32(kFollower + 0x10, c.state);
    f.set_u32(kFollower + 0x1AA0, c.mode);
    f.set_u8(kFollower + 0x2225, c.flag2225);
    f.set_u32(kFollower + 0x1AE8, 77);
    // Starting from 0xFF, clearing bit 0x20 alone gives 0xDF; any other lost bit would show.
    f.set_u8(kFollower + 0x1B82, 0xFF);
    const mem::WriteLog log = run(kRegroup, kFollower, kLeader);
    EXPECT_EQ(answer(), c.want);
    EXPECT_EQ(word(kFollower + 0x1AE8), c.housekeeping ? 0u : 77u);
    EXPECT_EQ(byte(kFollower + 0x1B82), c.bit_cleared ? 0xDF : 0xFF);
    std::vector<std::string> want;
    if (c.housekeeping) want.push_back("1AE8=00000000");
    if (c.bit_cleared) want.push_back("1B82=DF");
    // Comparing the whole list fixes the order and also rules out further stores to the record,
    // which the two field checks above could not.
    EXPECT_EQ(record_stores(log), want);
    ASSERT_EQ(f.calls().size(), 0u);  // the check it asks first is a port
  }
  // The compatibility check is asked with both fighters.
  f.set_u32(kFollower + 0xE0, 0);
  f.set_u32(kLeader + 0xE0, 0);
  f.set_u8(kFollower + 0x1B83, 0);
  f.set_u32(kFollower + 0x1AA0, 1);
  f.set_u32(kFollower + 0x10, 39);
  stand_in(kCompatible);
  // Any nonzero word counts as yes. 0x100 has a zero low byte, so a test of that byte alone would
  // wrongly refuse it.
  for (const u32 ok : {1u, 0u, 0x100u}) {
    answers[kCompatible] = ok;
    f.set_u32(kFollower + 0x1AE8, 77);
    EXPECT_EQ(regroup(), ok ? 1u : 0u);
    ASSERT_EQ(f.calls_to(kCompatible).size(), 1u);
    EXPECT_EQ(f.calls_to(kCompatible)[0].arg(3), kFollower);
    EXPECT_EQ(f.calls_to(kCompatible)[0].arg(4), kLeader);
    EXPECT_EQ(word(kFollower + 0x1AE8), ok ? 0u : 77u);
    EXPECT_EQ(testing::return_offsets(f, kRegroup, kCompatible), std::vector<u32>{4});
  }
}

TEST_F(CpuPartnerRules, RegroupMotionAndDistanceThresholds) {
  struct Case {
    const char* what;
    f32 fdx, fdy, ldx, ldy, reach;
    f32 fx, fy, lx, ly;
    u32 want;
  };
  // The two limits treat equality differently. A speed difference equal to the reach passes, 3.0 -
  // 1.0 = 2.0, while a distance of exactly 25 fails, 15² + 20² = 625 = 25². NaN also splits: a NaN
  // reach does not refuse, since nothing compares greater than it, but a NaN position does, since
  // it never compares as less than the limit. The reach is squared, so -2.0 acts as 2.0.
  const std::vector<Case> cases = {
      {"alike and close", 1.0f, 1.0f, 1.0f, 1.0f, 2.0f, 0.0f, 0.0f, 10.0f, 10.0f, 1},
      {"deltas exactly the reach apart", 3.0f, 0.0f, 1.0f, 0.0f, 2.0f, 0.0f, 0.0f, 10.0f, 10.0f, 1},
      {"deltas beyond the reach", 3.0f, 0.0f, 0.999f, 0.0f, 2.0f, 0.0f, 0.0f, 10.0f, 10.0f, 0},
      {"a negative reach squared", 0.0f, 3.0f, 0.0f, 1.0f, -2.0f, 0.0f, 0.0f, 10.0f, 10.0f, 1},
      {"NaN reach", 0.0f, 30.0f, 0.0f, 1.0f, kNaN, 0.0f, 0.0f, 10.0f, 10.0f, 1},
      {"exactly 25 apart", 0.0f, 0.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f, 15.0f, 20.0f, 0},
      {"24.99 apart", 0.0f, 0.0f, 0.0f, 0.0f, 2.0f, 24.99f, 0.0f, 0.0f, 0.0f, 1},
      {"25 apart vertically", 0.0f, 0.0f, 0.0f, 0.0f, 2.0f, 0.0f, 25.0f, 0.0f, 0.0f, 0},
      {"NaN position", 0.0f, 0.0f, 0.0f, 0.0f, 2.0f, kNaN, 0.0f, 0.0f, 0.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_f32(kFollower + 0xC8, c.fdx);
    f.set_f32(kFollower + 0xCC, c.fdy);
    f.set_f32(kLeader + 0xC8, c.ldx);
    f.set_f32(kLeader + 0xCC, c.ldy);
    f.set_f32(kFollower + 0x120, c.reach);
    f.set_f32(kLeader + 0x120, 1000.0f);  // the leader's own reach is not used
    f.set_f32(kFollower + 0xB0, c.fx);
    f.set_f32(kFollower + 0xB4, c.fy);
    f.set_f32(kLeader + 0xB0, c.lx);
    f.set_f32(kLeader + 0xB4, c.ly);
    EXPECT_EQ(regroup(), c.want);
  }
}

TEST_F(CpuPartnerRules, RecorderFactorsConversionsAndTemporaries) {
  // Unusual constants show that they are read from memory: with zero at 0.25, an axis of 0.25 is
  // not below it and takes the first factor, and 127 cannot be confused with 80.
  f.set_f32(constant::zero, 0.25f);
  f.set_f32(constant::stick_scale, 80.0f);
  f.set_f32(constant::stick_scale_below, 127.0f);
  f.set_f32(kLeader + 0x620, 0.25f);    // at Z: 80 x 0.25 = 20
  f.set_f32(kLeader + 0x624, -1.0f);    // below: 127 x -1 = -127
  f.set_f32(kLeader + 0x638, 1.0e10f);  // saturates at 0x7FFFFFFF
  f.set_f32(kLeader + 0x63C, -1.0e10f);  // saturates at 0x80000000
  f.set_f32(kLeader + 0x650, 300.9f);   // 300 = 0x12C
  f.set_u32(kLeader + 0x65C, 0x80001F7F);
  f.set_u32(kLeader + 0xB0, 0x7F800001);  // raw words, a signalling NaN kept as it is
  f.set_u32(kLeader + 0xB4, 0xFFC00123);
  f.set_f32(kLeader + 0xB8, -0.0f);
  f.set_f32(kLeader + 0x2C, -1.0f);
  const u32 entry = kFollower + 0x1C10 + 28;
  // The recorder writes only the first two bytes of this word, so CCDD has to remain.
  f.set_u32(entry + 8, 0xAABBCCDD);
  // The recorder's frame is 32 bytes, and the temporaries checked below are addressed from its
  // lower end.
  const u32 sp = testing::kStackTop - 32;
  const mem::WriteLog log = run(kRecorder, kLeader, kFollower);
  EXPECT_EQ(word(entry), 0x80001F7Fu);
  // From the left: 300 = 0x12C cut to 0x2C twice, 20 = 0x14, and -127 = 0x81.
  EXPECT_EQ(word(entry + 4), 0x2C2C1481u);
  // The saturated integers lose all but their low byte too: 0x7FFFFFFF leaves FF and 0x80000000
  // leaves 00.
  EXPECT_EQ(word(entry + 8), 0xFF00CCDDu);
  EXPECT_EQ(word(entry + 0x0C), 0x7F800001u);
  EXPECT_EQ(word(entry + 0x10), 0xFFC00123u);
  EXPECT_EQ(word(entry + 0x14), bits(-0.0f));
  EXPECT_EQ(single(entry + 0x18), -1.0f);
  // The conversions go through the frame: the trigger's first at sp+0x18, its second at sp+0x10.
  EXPECT_EQ(word(sp + 0x18), 0xFFF80000u);
  EXPECT_EQ(word(sp + 0x1C), 300u);
  EXPECT_EQ(word(sp + 0x10), 0xFFF80000u);
  EXPECT_EQ(word(sp + 0x14), 300u);
  // The word at the frame's lower end is the back chain to the caller's stack pointer, which r1
  // must hold again after the return.
  EXPECT_EQ(word(sp), testing::kStackTop);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  // Every store has to fall in the frame or in the follower's record, so the leader is only read.
  for (const mem::WriteLogEntry& e : log) {
    const bool in_frame = e.addr >= sp && e.addr < testing::kStackTop;
    const bool in_follower = e.addr >= kFollower && e.addr < kFollower + 0x3000;
    EXPECT_TRUE(in_frame || in_follower) << std::hex << e.addr;
  }
  // The pointers move before the entry is written, the write pointer first.
  const std::vector<std::string> stores = record_stores(log);
  ASSERT_GE(stores.size(), 2u);
  EXPECT_EQ(stores[0], fmt::format("1ECC={:08X}", entry));
  EXPECT_EQ(stores[1], fmt::format("1ED0={:08X}", kFollower + 0x1B84 + 28));
  // Each pointer wraps on its own when it reaches the end of the ring.
  f.set_u32(kFollower + 0x1ECC, kFollower + 0x1ECC - 28);
  f.set_u32(kFollower + 0x1ED0, kFollower + 0x1B84 + 4 * 28);
  run(kRecorder, kLeader, kFollower);
  EXPECT_EQ(word(kFollower + 0x1ECC), kFollower + 0x1B84);
  EXPECT_EQ(word(kFollower + 0x1ED0), kFollower + 0x1B84 + 5 * 28);
  EXPECT_EQ(word(kFollower + 0x1B84), 0x80001F7Fu);
  // Now the read pointer stands on the last entry while the write pointer is at entry 0, so only
  // the read pointer wraps.
  f.set_u32(kFollower + 0x1ED0, kFollower + 0x1ECC - 28);
  run(kRecorder, kLeader, kFollower);
  EXPECT_EQ(word(kFollower + 0x1ED0), kFollower + 0x1B84);
}

TEST_F(CpuPartnerRules, RecorderTriggerAndStickCornerValues) {
  f.set_f32(constant::zero, 0.0f);
  struct Case {
    f32 trigger, stick;
    u8 trigger_byte, stick_byte;
  };
  // Conversion cuts towards zero and then keeps the low byte: -3.9 becomes -3 or 0xFD, -0.5
  // becomes 0, and 256.0 becomes 0x00. For the stick, 80 x 1.6 = 128 gives 0x80, already negative
  // as a signed byte, and 81 x -1.0 = -81 gives 0xAF. Negative zero is not below zero and NaN
  // converts to a zero byte.
  for (const Case& c : {Case{-3.9f, -0.0f, 0xFD, 0x00}, Case{kNaN, kNaN, 0x00, 0x00}, Case{255.99f, 1.0f, 0xFF, 0x50},
                        Case{256.0f, 1.6f, 0x00, 0x80}, Case{-0.5f, -1.0f, 0x00, 0xAF}}) {
    f.set_f32(kLeader + 0x650, c.trigger);
    f.set_f32(kLeader + 0x620, c.stick);
    run(kRecorder, kLeader, kFollower);
    // Each run moves the pointer on by one entry, so the address has to be read back after the
    // call.
    const u32 entry = word(kFollower + 0x1ECC);
    EXPECT_EQ(byte(entry + 4), c.trigger_byte) << c.trigger;
    EXPECT_EQ(byte(entry + 5), c.trigger_byte) << c.trigger;
    EXPECT_EQ(byte(entry + 6), c.stick_byte) << c.stick;
  }
}

TEST_F(CpuPartnerRules, ReplayerStoresMirrorsAndPulls) {
  const u32 entry = kFollower + 0x1B84 + 3 * 28;
  f.set_u32(kFollower + 0x1ED0, entry);
  f.set_u32(entry, 0x00000900);
  f.set_bytes(entry + 4, {0x81, 0x82, 0x83, 0x84, 0x85, 0x86});
  f.set_f32(entry + 0x0C, 100.0f);
  f.set_f32(entry + 0x10, -20.3f);
  f.set_f32(entry + 0x18, -1.0f);
  f.set_u8(kFollower + 0x1B82, 0x01);
  f.set_f32(kLeader + 0x2C, 1.0f);
  struct Case {
    const char* what;
    u32 leader, state, leader_state;
    u8 in_step, flag2225;
    bool mirrored, replayed, pulled, faced;
  };
  // Bit 0 of 0x1B82 is the gate: 0xFE sets every other bit and still nothing happens. A leader in
  // 357 is mirrored only by a follower below 341, compared as signed, with 152 and 153 excepted.
  // Bit 0x10 of 0x2225 switches on the pull and the copied facing together, but states 357 and 358
  // keep their facing.
  const std::vector<Case> cases = {
      {"no leader", 0, 0, 357, 0x01, 0x10, false, false, false, false},
      {"not in step", kLeader, 0, 357, 0xFE, 0x10, false, false, false, false},
      {"leader in 357", kLeader, 340, 357, 0x01, 0x10, true, false, false, false},
      {"follower at 341", kLeader, 341, 357, 0x01, 0x10, false, true, true, true},
      {"follower in 152", kLeader, 152, 357, 0x01, 0x10, false, true, true, true},
      {"follower in 153", kLeader, 153, 357, 0x01, 0xEF, false, true, false, false},
      {"a negative state", kLeader, 0xFFFFFFFF, 357, 0x01, 0x00, true, false, false, false},
      {"leader in 358", kLeader, 0, 358, 0x01, 0x10, false, true, true, true},
      {"follower in 357 keeps its facing", kLeader, 357, 0, 0x01, 0x10, false, true, true, false},
      {"follower in 358 keeps its facing", kLeader, 358, 0, 0x01, 0x10, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    answers[kLeaderOf] = c.leader;
    f.set_u32(kFollower + 0x10, c.state);
    f.set_u32(kLeader + 0x10, c.leader_state);
    f.set_u8(kFollower + 0x1B82, c.in_step);
    f.set_u8(kFollower + 0x2225, c.flag2225);
    // Position, facing and the word at 0x1A88 are reset for each case, because the previous replay
    // has changed them and a second pull would start from another place.
    f.set_f32(kFollower + 0xB0, 3.3f);
    f.set_f32(kFollower + 0xB4, 7.7f);
    f.set_f32(kFollower + 0x2C, 1.0f);
    f.set_u32(kFollower + 0x1A88, 0);
    const mem::WriteLog log = run(kReplayer);
    ASSERT_EQ(f.calls_to(kLeaderOf).size(), 1u);
    EXPECT_EQ(f.calls_to(kLeaderOf)[0].arg(3), kFollower);
    ASSERT_EQ(f.calls_to(kSpecialLw).size(), c.mirrored ? 1u : 0u);
    std::vector<std::string> want;
    if (c.mirrored) {
      EXPECT_EQ(f.calls_to(kSpecialLw)[0].arg(3), kGObj);
      want.push_back(fmt::format("002C={:08X}", bits(-1.0f)));
    }
    if (c.replayed) {
      // The stores do not follow the entry's order: its bytes 6 to 9 come first, then the word at
      // 0, then bytes 4 and 5.
      want.insert(want.end(), {"1A8C=83", "1A8D=84", "1A8E=85", "1A8F=86", "1A88=00000900", "1A90=81", "1A91=82"});
    }
    if (c.pulled) {
      // The recorded part is multiplied and rounded in double precision first; the own part is
      // then added by a fused multiply-add with a single rounding, and only the sum is cut to a
      // float. A plain 0.95 x a + 0.05 x b can differ in the last bit.
      const f32 x = f32(std::fma(0.95, f64(3.3f), 0.05 * f64(100.0f)));
      const f32 y = f32(std::fma(0.95, f64(7.7f), 0.05 * f64(-20.3f)));
      want.push_back(fmt::format("00B0={:08X}", bits(x)));
      want.push_back(fmt::format("00B4={:08X}", bits(y)));
    }
    if (c.faced) want.push_back(fmt::format("002C={:08X}", bits(-1.0f)));
    EXPECT_EQ(record_stores(log), want);
  }
}

// Replaces the recorder and both checks, so that the partner mode's decisions depend on chosen
// answers. The compatible answer of 1 keeps an in-step follower in step unless a test says
// otherwise.
struct CpuPartnerModeSteps : CpuPartnerRules {
  CpuPartnerModeSteps() {
    for (const u32 c : {kRecorder, kCompatible, kRegroup}) stand_in(c);
    answers[kCompatible] = 1;
  }
};

TEST_F(CpuPartnerModeSteps, LevelFromTheLeadersDamage) {
  struct Case {
    f32 damage;
    u32 level;
  };
  // The level is damage over 20, cut towards zero and limited to 9 from above: 59.999 gives 2, 60
  // gives 3, 199.9 gives 9. There is no lower limit, so -25 gives -1, and a very large negative
  // value or a NaN gives 0x80000000.
  for (const Case& c : {Case{0.0f, 0}, Case{19.9f, 0}, Case{20.0f, 1}, Case{59.999f, 2}, Case{60.0f, 3},
                        Case{180.0f, 9}, Case{199.9f, 9}, Case{1000.0f, 9}, Case{3.0e38f, 9}, Case{-25.0f, 0xFFFFFFFF},
                        Case{-1.0e38f, 0x80000000}, Case{kNaN, 0x80000000}}) {
    f.set_f32(kLeader + 0x1830, c.damage);
    f.set_f32(kFollower + 0x1830, 500.0f);  // the follower's own damage is not used
    run(kPartner);
    EXPECT_EQ(word(kFollower + 0x1A98), c.level) << c.damage;
  }
}

TEST_F(CpuPartnerModeSteps, WithoutALeaderOnlyThePermissionsAndThePlainMode) {
  answers[kLeaderOf] = 0;
  f.set_u8(kFollower + 0x1B81, 0x00);
  // The separation bit and the old level are set beforehand; without a leader neither may be
  // written, as the store list below shows.
  f.set_u8(kFollower + 0x1B83, 0x80);
  f.set_u32(kFollower + 0x1A98, 4);
  const mem::WriteLog log = run(kPartner);
  EXPECT_EQ(record_stores(log), (std::vector<std::string>{"1B81=20", "1B81=28"}));
  EXPECT_EQ(targets(), (std::vector<u32>{kLeaderOf, kPlainTwin}));
  EXPECT_EQ(f.calls()[1].arg(3), kFollower);
}

TEST_F(CpuPartnerModeSteps, InStepEndsOnStatesDistanceOrIncompatibility) {
  struct Case {
    const char* what;
    u32 state;
    f32 fx, fy, lx, ly;
    u32 compat;
    u32 airborne;
    bool ended, separated, asked;
  };
  // The tests run in the order state, distance, compatibility, and the first one that ends the
  // step keeps the check from being asked. The distance must exceed 25: 15 and 20 make exactly 25
  // and stay in step, 20.001 ends it, and a NaN distance does not. Only the states 361 to 366 also
  // set the separation bit.
  const std::vector<Case> cases = {
      {"stays in step", 39, 0.0f, 0.0f, 15.0f, 20.0f, 1, 0, false, false, true},
      {"state 361", 361, 0.0f, 0.0f, 0.0f, 0.0f, 1, 1, true, true, false},
      {"state 366 on the ground", 366, 0.0f, 0.0f, 0.0f, 0.0f, 1, 0, true, true, false},
      {"state 360", 360, 0.0f, 0.0f, 0.0f, 0.0f, 1, 0, false, false, true},
      {"state 367", 367, 0.0f, 0.0f, 0.0f, 0.0f, 1, 0, false, false, true},
      {"drifted away", 39, 0.0f, 0.0f, 15.0f, 20.001f, 1, 1, true, false, false},
      {"NaN distance", 39, kNaN, 0.0f, 0.0f, 0.0f, 1, 0, false, false, true},
      {"incompatible", 39, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Bit 0x40 is set as well, to show that ending the step clears bit 0 alone and leaves 0x40.
    f.set_u8(kFollower + 0x1B82, 0x01 | 0x40);
    f.set_u8(kFollower + 0x1B83, 0x00);
    f.set_u8(kFollower + 0x1B81, 0x00);
    f.set_u32(kFollower + 0x10, c.state);
    f.set_f32(kFollower + 0xB0, c.fx);
    f.set_f32(kFollower + 0xB4, c.fy);
    f.set_f32(kLeader + 0xB0, c.lx);
    f.set_f32(kLeader + 0xB4, c.ly);
    f.set_f32(kLeader + 0x1830, 45.0f);
    answers[kCompatible] = c.compat;
    f.set_u32(kFollower + 0xE0, c.airborne);
    f.set_u32(kFollower + 0x1AA0, 0);
    // Ending the step copies this word into 0x1AA0 as the mode to return to.
    f.set_u32(kFollower + 0x1AA4, 0x81);
    const mem::WriteLog log = run(kPartner);
    std::vector<std::string> want = {"1B81=20", "1B81=28", "1A98=00000002"};
    if (c.separated) want.push_back("1B83=80");
    if (c.ended) {
      want.insert(want.end(),
                  {"1B82=40", "1AA0=00000081", "1A8C=00", "1A8D=00", "1A88=00000000", "1A90=00", "1A91=00"});
    }
    // The ground clears the separation bit last, so state 366 on the ground stores 0x80 and then
    // 0x00 within one run.
    if (c.airborne == 0) want.push_back("1B83=00");
    EXPECT_EQ(record_stores(log), want);
    // The planner comes before the compatibility question, so it has been called even in a frame
    // that ends the step.
    std::vector<u32> calls = {kLeaderOf, kRecorder, kPlanner};
    if (c.asked) calls.push_back(kCompatible);
    EXPECT_EQ(targets(), calls);
    const testing::StubCall& rec = f.calls()[1];
    EXPECT_EQ(rec.arg(3), kLeader);
    EXPECT_EQ(rec.arg(4), kFollower);
    if (c.asked) {
      EXPECT_EQ(f.calls().back().arg(3), kFollower);
      EXPECT_EQ(f.calls().back().arg(4), kLeader);
    }
  }
}

TEST_F(CpuPartnerModeSteps, OnItsOwnTakesTheStepUpAfterItsOwnStep) {
  // Any nonzero answer takes the step up, also one with only the top bit set, which is negative as
  // a signed number.
  for (const u32 ok : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(ok);
    answers[kRegroup] = ok;
    f.set_u8(kFollower + 0x1B82, 0x80);
    f.set_u8(kFollower + 0x1B81, 0x00);
    f.set_u8(kFollower + 0x1B83, 0x80);
    // Being airborne keeps the mode from clearing the separation bit, so the store list holds only
    // the take-up itself.
    f.set_u32(kFollower + 0xE0, 1);
    f.set_u32(kFollower + 0x1AA0, 6);
    f.set_f32(kLeader + 0x1830, 0.0f);
    const mem::WriteLog log = run(kPartner);
    EXPECT_EQ(targets(), (std::vector<u32>{kLeaderOf, kRecorder, kOwnStep, kRegroup}));
    EXPECT_EQ(f.calls()[2].arg(3), kFollower);
    EXPECT_EQ(f.calls()[3].arg(3), kFollower);
    EXPECT_EQ(f.calls()[3].arg(4), kLeader);
    std::vector<std::string> want = {"1B81=20", "1B81=28", "1A98=00000000"};
    // Taking up sets mode 0, adds bit 0 to 0x1B82 while keeping 0x80, and withdraws the two bits
    // of 0x1B81 set at the start of the frame, one store each.
    if (ok) want.insert(want.end(), {"1AA0=00000000", "1B82=81", "1B81=08", "1B81=00"});
    EXPECT_EQ(record_stores(log), want);
  }
}

// The partner mode with its ported recorder and checks.
TEST_F(CpuPartnerRules, PartnerModeWithItsPortedChecks) {
  f.set_f32(kLeader + 0x620, 0.5f);
  f.set_f32(kLeader + 0x1830, 95.0f);
  f.set_u8(kFollower + 0x1B82, 0x00);
  answers[kLeaderOf] = kLeader;
  // On its own, close and alike: the step is taken up.
  run(kPartner);
  EXPECT_EQ(byte(kFollower + 0x1B82) & 0x01, 0x01);
  EXPECT_EQ(word(kFollower + 0x1AA0), 0u);
  // 95 over 20 is 4.75, cut to 4.
  EXPECT_EQ(word(kFollower + 0x1A98), 4u);
  EXPECT_EQ(word(kFollower + 0x1ECC), kFollower + 0x1C10 + 28);
  // The real recorder filled entry 6 in the same run: 80 x 0.5 = 40 in the byte of the first stick
  // axis.
  EXPECT_EQ(byte(kFollower + 0x1C10 + 28 + 6), 40);
  // In step with the leader turning to state 252: the step ends.
  f.set_u32(kLeader + 0x10, 252);
  f.set_u32(kFollower + 0x1AA4, 9);
  run(kPartner);
  EXPECT_EQ(byte(kFollower + 0x1B82) & 0x01, 0x00);
  EXPECT_EQ(word(kFollower + 0x1AA0), 9u);
  EXPECT_EQ(targets(), (std::vector<u32>{kLeaderOf, kPlanner}));
  // On its own again, the incompatible leader is not regrouped with.
  run(kPartner);
  // The regroup check passes its own tests but asks the compatibility check, which still refuses
  // state 252, so the follower only takes its own step.
  EXPECT_EQ(byte(kFollower + 0x1B82) & 0x01, 0x00);
  EXPECT_EQ(targets(), (std::vector<u32>{kLeaderOf, kOwnStep}));
}

}  // namespace
}  // namespace korv::game::cpu_player_test::partner_rules
