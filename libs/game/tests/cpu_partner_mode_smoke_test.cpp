// The CPU player's partner mode on the port fixture: the recorder's entry
// and the ring's wrap, the replay of an entry with the position pull, the
// mirrored special state, the regroup check over the compatibility check,
// and the partner mode taking up and ending the step.
#include "cpu_decision_fixture.h"

#include <limits>

namespace korv::game::cpu_player_test::partner_mode_smoke {
namespace {

// Checks one typical path through each partner routine, with exact results in the follower's
// memory. The fixture sets the two ring pointers and names kOther as the leader; a test then
// plants the routine it needs with its callees, sets fields, calls run and reads the fields back.
// Planted callees that are not ports are answered from the answers table and show up in targets(),
// which covers the latest run only. The last test makes three runs on the same memory, so each of
// its steps builds on the flags left by the one before.
constexpr u32 kRecorder = 0x800B0918, kReplayer = 0x800B0AF4, kCompatible = 0x800B0CA8, kRegroup = 0x800B0E98;
constexpr u32 kPartner = 0x800B101C, kOwnStep = 0x800B0760;
constexpr u32 kLeaderOf = 0x800A589C, kSpecialLw = 0x80122904, kPlainTwin = 0x800AEFB8, kPlanner = 0x800A7AAC;
// The ring starts at 0x1B84 and holds 30 entries of 28 bytes, 840 or 0x348 in all, so it ends
// exactly where the write pointer is stored.
constexpr u32 kWritePointer = kFighter + 0x1ECC, kReadPointer = kFighter + 0x1ED0;

struct CpuPartnerMode : CpuPlayerFixture {
  CpuPartnerMode() {
    // Offset 0x1C10 is entry 5 (0x1B84 + 5 x 28), and the read pointer starts at entry 0, five
    // behind.
    f.set_u32(kWritePointer, kFighter + 0x1C10);
    f.set_u32(kReadPointer, kFighter + 0x1B84);
    answers[kLeaderOf] = kOther;
  }
};

TEST_F(CpuPartnerMode, RecorderWritesTheLeadersInputUnderTheMovedPointer) {
  f.set_f32(kOther + 0x620, 0.5f);
  f.set_f32(kOther + 0x624, -0.5f);
  f.set_f32(kOther + 0x638, std::numeric_limits<f32>::quiet_NaN());
  f.set_f32(kOther + 0x63C, 0.0f);
  f.set_f32(kOther + 0x650, 200.7f);
  f.set_u32(kOther + 0x65C, 0x00000120);
  f.set_f32(kOther + 0xB0, 1.5f);
  f.set_f32(kOther + 0xB4, -2.5f);
  f.set_f32(kOther + 0xB8, 3.5f);
  f.set_f32(kOther + 0x2C, -1.0f);
  const u32 entry = kFighter + 0x1C10 + 28;
  // Fills the entry's word at 8 beforehand: the recorder stores only its first two bytes, so CCDD
  // must survive.
  f.set_u32(entry + 0x08, 0xAABBCCDD);
  run(kRecorder, kOther, kFighter);
  EXPECT_EQ(word(kWritePointer), entry);
  EXPECT_EQ(word(kReadPointer), kFighter + 0x1B84 + 28);
  EXPECT_EQ(word(entry), 0x120u);
  EXPECT_EQ(word(entry + 4), 0xC8C828D8u);  // trigger twice, 80 x 0.5, 81 x -0.5
  EXPECT_EQ(word(entry + 8), 0x0000CCDDu);  // a NaN axis gives 0; 0.0 is not below zero
  EXPECT_EQ(single(entry + 0x0C), 1.5f);
  EXPECT_EQ(single(entry + 0x14), 3.5f);
  EXPECT_EQ(single(entry + 0x18), -1.0f);
  // With these 24 calls there are 25 in all: the write pointer goes from 5 to 30, which wraps to
  // 0, and the read pointer from 0 to 25.
  for (u32 i = 1; i < 25; ++i) run(kRecorder, kOther, kFighter);
  EXPECT_EQ(word(kWritePointer), kFighter + 0x1B84);
  EXPECT_EQ(word(kReadPointer), kFighter + 0x1B84 + 25 * 28);
}

TEST_F(CpuPartnerMode, ReplayerCopiesTheEntryAndPullsTowardsItsPosition) {
  plant(kReplayer, {kLeaderOf, kSpecialLw});
  const u32 entry = kFighter + 0x1B84;
  f.set_u32(entry, 0x00000900);
  f.set_bytes(entry + 4, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
  f.set_f32(entry + 0x0C, 100.0f);
  f.set_f32(entry + 0x10, -20.0f);
  f.set_f32(entry + 0x18, -1.0f);
  f.set_f32(kFighter + 0xB0, 0.0f);
  f.set_f32(kFighter + 0xB4, 10.0f);
  f.set_f32(kFighter + 0x2C, 1.0f);
  f.set_u8(kFighter + 0x1B82, 0x01);
  f.set_u8(kFighter + 0x2225, 0x10);
  run(kReplayer);
  EXPECT_EQ(word(kFighter + 0x1A88), 0x900u);
  // The entry's bytes 6 to 9 land at 0x1A8C onwards, while bytes 4 and 5, the two trigger copies,
  // go behind them to 0x1A90 and 0x1A91.
  EXPECT_EQ(word(kFighter + 0x1A8C), 0x33445566u);
  EXPECT_EQ(byte(kFighter + 0x1A90), 0x11);
  EXPECT_EQ(byte(kFighter + 0x1A91), 0x22);
  // The results are 5.0 here and 9.5 - 1.0 = 8.5 for the height.
  EXPECT_EQ(single(kFighter + 0xB0), f32(0.05 * 100.0));
  EXPECT_EQ(single(kFighter + 0xB4), f32(0.95 * 10.0 + 0.05 * -20.0));
  EXPECT_EQ(single(kFighter + 0x2C), -1.0f);
  // A leader in the special state is mirrored instead.
  f.set_u32(kOther + 0x10, 357);
  f.set_f32(kOther + 0x2C, -1.0f);
  // Cleared so that a replay would show: the entry still holds 0x900, and mirroring must leave
  // this word at 0.
  f.set_u32(kFighter + 0x1A88, 0);
  run(kReplayer);
  EXPECT_EQ(single(kFighter + 0x2C), 1.0f);
  ASSERT_EQ(f.calls_to(kSpecialLw).size(), 1u);
  EXPECT_EQ(f.calls_to(kSpecialLw)[0].arg(3), kGObj);
  EXPECT_EQ(word(kFighter + 0x1A88), 0u);
}

TEST_F(CpuPartnerMode, RegroupCheckNeedsBothGroundedCloseAndAlike) {
  plant(kRegroup, {kCompatible}, {kCompatible});
  f.set_u32(kFighter + 0x10, 40);
  f.set_u32(kFighter + 0x110, kCommonData);
  f.set_f32(kFighter + 0x120, 2.0f);
  f.set_u8(kFighter + 0x1B82, 0xFF);
  struct Case {
    f32 leader_x, leader_dx;
    u32 leader_state, airborne;
    u32 answer;
  };
  // The distance must be below 25, so 25.0 already fails. A speed difference of 2.5 exceeds the
  // reach of 2.0, state 253 is one the compatibility check refuses, and state 265 is an allowed
  // one, so only being airborne refuses the last case.
  for (const Case c : {Case{24.99f, 0.0f, 0, 0, 1}, Case{25.0f, 0.0f, 0, 0, 0}, Case{10.0f, 2.5f, 0, 0, 0},
                       Case{10.0f, 0.0f, 253, 0, 0}, Case{10.0f, 0.0f, 265, 1, 0}}) {
    f.set_f32(kOther + 0xB0, c.leader_x);
    f.set_f32(kOther + 0xC8, c.leader_dx);
    f.set_u32(kOther + 0x10, c.leader_state);
    f.set_u32(kOther + 0xE0, c.airborne);
    run(kRegroup, kFighter, kOther);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.answer) << c.leader_x << " " << c.leader_state;
  }
}

TEST_F(CpuPartnerMode, PartnerModeTakesTheStepUpAndEndsIt) {
  plant(kPartner, {kLeaderOf, kPlainTwin, kRecorder, kPlanner, kCompatible, kOwnStep, kRegroup}, {kRecorder});
  f.set_f32(kOther + 0x1830, 45.0f);
  f.set_u8(kFighter + 0x1B81, 0x00);
  answers[kRegroup] = 1;
  f.set_u32(kFighter + 0x1AA0, 7);
  run(kPartner);
  // The recorder runs here as a port, so it does not appear among the calls. Damage 45 gives level
  // 2, one level for each full 20.
  EXPECT_EQ(targets(), (std::vector<u32>{kLeaderOf, kOwnStep, kRegroup}));
  EXPECT_EQ(word(kFighter + 0x1A98), 2u);
  EXPECT_EQ(word(kFighter + 0x1AA0), 0u);
  EXPECT_EQ(byte(kFighter + 0x1B82), 0x01);
  EXPECT_EQ(byte(kFighter + 0x1B81), 0x00);
  // In step, action state 361 ends the step and separates, in the air.
  f.set_u32(kFighter + 0x10, 361);
  // On the ground the separation bit would be cleared again in the same run, and the 0x80 expected
  // below would be lost.
  f.set_u32(kFighter + 0xE0, 1);
  f.set_u32(kFighter + 0x1AA4, 9);
  f.set_u32(kFighter + 0x1A88, 0xFFFF);
  f.set_f32(kOther + 0x1830, 1000.0f);
  run(kPartner);
  EXPECT_EQ(targets(), (std::vector<u32>{kLeaderOf, kPlanner}));
  // Damage 1000 would give level 50; the level stops at 9. The 9 in 0x1AA0 has another source, the
  // word at 0x1AA4.
  EXPECT_EQ(word(kFighter + 0x1A98), 9u);
  EXPECT_EQ(byte(kFighter + 0x1B82), 0x00);
  EXPECT_EQ(byte(kFighter + 0x1B83), 0x80);
  EXPECT_EQ(word(kFighter + 0x1AA0), 9u);
  EXPECT_EQ(word(kFighter + 0x1A88), 0u);
  // No leader: the plain twin plays the frame.
  answers[kLeaderOf] = 0;
  run(kPartner);
  EXPECT_EQ(targets(), (std::vector<u32>{kLeaderOf, kPlainTwin}));
  EXPECT_EQ(byte(kFighter + 0x1B81), 0x28);
}

}  // namespace
}  // namespace korv::game::cpu_player_test::partner_mode_smoke
