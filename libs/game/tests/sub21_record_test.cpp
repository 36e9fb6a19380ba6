// The object-collision record on the port fixture: its initialiser, the
// library-global reset, the ECB reset request, direct placement, the fixed
// ECB's angle setter and the joint notification of a touched line.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::sub21_tests {
namespace {

using testing::PortFixture;

constexpr const char* kUnit = "vantor/mp/mpcoll";

namespace at {
constexpr u32 memzero = 0x8000C160;
constexpr u32 mpColl_80041C78 = 0x80041C78;
constexpr u32 mpColl_80041EE4 = 0x80041EE4;
constexpr u32 mpColl_80043558 = 0x80043558;
constexpr u32 mpColl_80043670 = 0x80043670;
constexpr u32 mpColl_80043680 = 0x80043680;
constexpr u32 mpColl_800436E4 = 0x800436E4;
constexpr u32 mpLineGetKind = 0x80054C6C;
constexpr u32 mpJointFromLine = 0x80056B6C;
constexpr u32 mpJointGetCb1 = 0x800580FC;
constexpr u32 mpJointGetCb2 = 0x800581BC;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 mpColl_804D64A0 = 0x804D64A0;
constexpr u32 mpColl_804D64A4 = 0x804D64A4;
constexpr u32 mpColl_804D64A8 = 0x804D64A8;
constexpr u32 mpColl_804D64AC = 0x804D64AC;
constexpr u32 angle_report_format = 0x803BD384;
}  // namespace at

// Record offsets, as the record's layout fixes them.
namespace off {
constexpr u32 owner = 0x000;
constexpr u32 position = 0x004;
constexpr u32 substep_origin = 0x010;
constexpr u32 last_position = 0x01C;
constexpr u32 step_start_position = 0x028;
constexpr u32 state_bits = 0x034;
constexpr u32 init_bits = 0x035;
constexpr u32 facing = 0x036;
constexpr u32 update_stamp = 0x038;
constexpr u32 floor_skip_line = 0x03C;
constexpr u32 ledge_line_right = 0x040;
constexpr u32 ledge_line_left = 0x044;
constexpr u32 query_joint_a = 0x048;
constexpr u32 query_joint_b = 0x04C;
constexpr u32 joint_notify_value = 0x050;
constexpr u32 ledge_snap = 0x054;
constexpr u32 owner_input = 0x060;
// Five blocks of 0x20 bytes follow one another from here, then ecb_source with 0x2C bytes, which
// ends at 0x130 where ecb_flags begins. There is no gap between them.
constexpr u32 ecb_saved = 0x064;
constexpr u32 ecb_target = 0x084;
constexpr u32 ecb = 0x0A4;
constexpr u32 ecb_before_interp = 0x0C4;
constexpr u32 ecb_last = 0x0E4;
constexpr u32 ecb_source = 0x104;
// Lies inside the ecb_source block, 0x14 bytes in, so clearing that block clears the angle as
// well.
constexpr u32 ecb_angle = 0x118;
constexpr u32 ecb_flags = 0x130;
constexpr u32 env_flags = 0x134;
constexpr u32 env_flags_last = 0x138;
constexpr u32 extra_word = 0x13C;
constexpr u32 contact_point = 0x140;
// Four contact blocks of 0x14 bytes each: line id, flags and a three-word normal. The last one
// ends at 0x19C, the record's size. Their order in memory is not the order in which the
// initialiser writes them.
constexpr u32 floor = 0x14C;
constexpr u32 left_wall = 0x160;
constexpr u32 right_wall = 0x174;
constexpr u32 ceiling = 0x188;
constexpr u32 size = 0x19C;
}  // namespace off

constexpr u32 kRecord = 0x80400000;
// A non-zero filler, so that a field the code clears can be told from one it never touches.
constexpr u32 kFill = 0xA5;

// The port fixture with the unit registered and a working memzero. The stub really clears the r4
// bytes at r3, because the tests read the cleared blocks back from memory.
struct Bench {
  PortFixture f;
  Bench() {
    f.register_unit(kUnit);
    f.stub(at::memzero, [](rt::Cpu& cpu) {
      for (u32 i = 0; i < cpu.regs.gpr[4]; ++i) rt::write8(cpu, cpu.regs.gpr[3] + i, 0);
    });
  }
  rt::Cpu& cpu() { return f.cpu(); }
  u32 u32_at(u32 offset) { return rt::read32(cpu(), kRecord + offset); }
  u8 u8_at(u32 offset) { return rt::read8(cpu(), kRecord + offset); }
  // Covers the whole record, so a word that still reads 0xA5A5A5A5 after a call was not changed by
  // it.
  void fill_record() {
    f.set_bytes(kRecord, std::vector<u8>(off::size, u8(kFill)));
  }
};

constexpr u32 kFilled = 0xA5A5A5A5;
constexpr u32 kOneF = 0x3F800000;
constexpr u32 kMinusOneF = 0xBF800000;

// Starts from a record full of junk and checks three things in turn: the final value of the
// fields, the zero fills requested, and the order of the stores.
TEST(Sub21Record, InitialiserEstablishesTheEmptyRecord) {
  Bench b;
  b.fill_record();
  // A NaN position with payload: the three copies must keep its bits.
  const u32 position[3] = {0x7FA12345, 0xFFC00001, 0x00000001};
  for (u32 i = 0; i < 3; ++i) b.f.set_u32(kRecord + off::position + 4 * i, position[i]);
  // Starting from all ones shows which bits are cleared: 0xFF ends as 0x84, so 0x80 is set, 0x04
  // survives and the other six go to zero.
  b.f.set_u8(kRecord + off::state_bits, 0xFF);
  // 0x25 lacks the top bit and must end as 0xA5, which is 0x25 | 0x80: the bit is added and the
  // lower seven are kept.
  b.f.set_u8(kRecord + off::init_bits, 0x25);
  b.f.set_u32(at::mpColl_804D64AC, 0x1234ABCD);
  b.cpu().regs.gpr[3] = kRecord;
  const mem::WriteLog log = b.f.call(at::mpColl_80041EE4);

  EXPECT_EQ(b.u32_at(off::owner), 0u);
  // ecb_unset set, owner_class, saved_ecb_pending and owner_marker clear,
  // stop_substeps as it was.
  EXPECT_EQ(b.u8_at(off::state_bits), 0x84);
  EXPECT_EQ(b.u8_at(off::init_bits), 0xA5);
  EXPECT_EQ(b.u32_at(off::env_flags), 0u);
  EXPECT_EQ(b.u32_at(off::ecb_flags), 0u);
  // The copies are compared as words. As floats, a NaN would not equal itself and a lost payload
  // could not be seen.
  for (u32 copy : {off::substep_origin, off::last_position, off::step_start_position}) {
    SCOPED_TRACE(copy);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(b.u32_at(copy + 4 * i), position[i]);
  }
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(b.u32_at(off::position + 4 * i), position[i]);
  for (u32 line : {off::floor_skip_line, off::ledge_line_right, off::ledge_line_left, off::query_joint_a,
                   off::query_joint_b})
    EXPECT_EQ(b.u32_at(line), 0xFFFFFFFFu) << line;
  struct Contact {
    u32 offset;
    u32 normal_y;
  };
  // Floor and right wall start with the normal (0, 1, 0), ceiling and left wall with (0, -1, 0).
  // The walls get a vertical normal here too.
  for (const Contact c : {Contact{off::floor, kOneF}, Contact{off::ceiling, kMinusOneF},
                          Contact{off::right_wall, kOneF}, Contact{off::left_wall, kMinusOneF}}) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(b.u32_at(c.offset), 0xFFFFFFFFu);
    EXPECT_EQ(b.u32_at(c.offset + 4), 0u);
    EXPECT_EQ(b.u32_at(c.offset + 8), 0u);
    EXPECT_EQ(b.u32_at(c.offset + 12), c.normal_y);
    EXPECT_EQ(b.u32_at(c.offset + 16), 0u);
  }
  // The stamp is taken from the global at the time of the call, so a fresh record counts as up to
  // date with the current stage.
  EXPECT_EQ(b.u32_at(off::update_stamp), 0x1234ABCDu);
  EXPECT_EQ(b.u32_at(off::joint_notify_value), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(b.u32_at(off::ledge_snap + 4 * i), 0u);
  // Walks the 51 words from ecb_saved up to ecb_flags. The six zero fills add up to the same
  // range: 5 * 32 + 44 = 204 bytes.
  for (u32 o = off::ecb_saved; o < off::ecb_flags; o += 4) EXPECT_EQ(b.u32_at(o), 0u) << o;

  // Untouched fields keep the fill.
  EXPECT_EQ(rt::read16(b.cpu(), kRecord + off::facing), 0xA5A5);
  for (u32 o : {off::owner_input, off::env_flags_last, off::extra_word, off::contact_point, off::contact_point + 4,
                off::contact_point + 8})
    EXPECT_EQ(b.u32_at(o), kFilled) << o;

  // The six zero fills, in order.
  const auto fills = b.f.calls_to(at::memzero);
  struct Fill {
    u32 offset, length;
  };
  // The expected order is the order of the calls, which starts at ecb and ends with ecb_saved, the
  // lowest block in memory.
  const Fill expected[] = {{off::ecb, 32},    {off::ecb_before_interp, 32}, {off::ecb_last, 32},
                           {off::ecb_source, 44}, {off::ecb_target, 32},    {off::ecb_saved, 32}};
  // Has to stop the test on a mismatch, since the loop below uses the number of recorded fills to
  // index the expected array.
  ASSERT_EQ(fills.size(), std::size(expected));
  for (size_t i = 0; i < fills.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(fills[i].arg(3), kRecord + expected[i].offset);
    EXPECT_EQ(fills[i].arg(4), expected[i].length);
  }

  // Stores in the order of the steps: owner first of the record's; the contact blocks floor,
  // ceiling, right wall, left wall.
  auto first_store_in = [&](u32 offset, u32 length) {
    for (size_t i = 0; i < log.size(); ++i)
      if (log[i].addr >= kRecord + offset && log[i].addr < kRecord + offset + length) return i;
    return log.size();
  };
  // With an empty log the lookups would all return 0 and the owner check below would hold without
  // a single store.
  ASSERT_FALSE(log.empty());
  // The first store to owner is also the first store to the record as a whole.
  EXPECT_EQ(first_store_in(off::owner, 4), first_store_in(0, off::size));
  EXPECT_LT(first_store_in(off::state_bits, 2), first_store_in(off::env_flags, 4));
  EXPECT_LT(first_store_in(off::env_flags, 4), first_store_in(off::ecb_flags, 4));
  EXPECT_LT(first_store_in(off::substep_origin, 12), first_store_in(off::last_position, 12));
  EXPECT_LT(first_store_in(off::last_position, 12), first_store_in(off::step_start_position, 12));
  EXPECT_LT(first_store_in(off::floor, 20), first_store_in(off::ceiling, 20));
  EXPECT_LT(first_store_in(off::ceiling, 20), first_store_in(off::right_wall, 20));
  EXPECT_LT(first_store_in(off::right_wall, 20), first_store_in(off::left_wall, 20));
  EXPECT_LT(first_store_in(off::left_wall, 20), first_store_in(off::update_stamp, 4));
}

// Initialises the same record twice with different stamps and compares the two results byte by
// byte, so state left over from a used record would show.
TEST(Sub21Record, ReinitialisingRestoresTheStateWithTheNewStamp) {
  Bench b;
  b.fill_record();
  b.f.set_u8(kRecord + off::state_bits, 0x00);  // stop_substeps clear this time
  b.f.set_u32(at::mpColl_804D64AC, 7);
  b.cpu().regs.gpr[3] = kRecord;
  b.f.call(at::mpColl_80041EE4);
  // Snapshot after the first call. Fields the initialiser leaves alone hold the filler in it, and
  // again after the second call, so they compare equal too.
  std::vector<u8> first(off::size);
  for (u32 i = 0; i < off::size; ++i) first[i] = b.u8_at(i);
  EXPECT_EQ(first[off::state_bits], 0x80);

  // Dirty the record as a step would, then initialise again.
  b.f.set_u32(kRecord + off::ecb_source, 2);
  b.f.set_u32(kRecord + off::floor, 12);
  b.f.set_u32(kRecord + off::ecb + 4, 0x41000000);
  // 0x7B has both 0x80 and 0x04 clear, so the second call must set the first, leave the second
  // clear and drop the rest, which gives 0x80 again.
  b.f.set_u8(kRecord + off::state_bits, 0x7B);
  b.f.set_u32(at::mpColl_804D64AC, 8);
  b.cpu().regs.gpr[3] = kRecord;
  b.f.call(at::mpColl_80041EE4);
  for (u32 i = 0; i < off::size; ++i) {
    // The stamp is skipped because it must differ, 7 before and 8 now; it is checked on its own
    // after the loop.
    if (i >= off::update_stamp && i < off::update_stamp + 4) continue;
    if (i == off::state_bits) continue;
    EXPECT_EQ(b.u8_at(i), first[i]) << "offset " << i;
  }
  EXPECT_EQ(b.u8_at(off::state_bits), 0x80);
  EXPECT_EQ(b.u32_at(off::update_stamp), 8u);
}

TEST(Sub21Record, GlobalResetClearsTheThreeWordsInOrder) {
  Bench b;
  // The stamp, the word right after the three, is seeded as well to show that the reset stops
  // before it.
  for (u32 a : {at::mpColl_804D64A0, at::mpColl_804D64A4, at::mpColl_804D64A8, at::mpColl_804D64AC})
    b.f.set_u32(a, 0xDEADBEEF);
  const mem::WriteLog log = b.f.call(at::mpColl_80041C78);
  // Comparing the whole log as text fixes addresses, values and order together, and allows no
  // fourth store.
  EXPECT_EQ(testing::store_texts(log),
            (std::vector<std::string>{"804D64A0: 00000000", "804D64A4: 00000000", "804D64A8: 00000000"}));
  EXPECT_EQ(rt::read32(b.cpu(), at::mpColl_804D64AC), 0xDEADBEEFu);
}

TEST(Sub21Record, ResetRequestSetsOnlyTheResetBit) {
  Bench b;
  // No bits set, all bits but 0x20 set, and 0x30, where the bit is already there and the word must
  // stay 0x30.
  for (u32 before : {0x00000000u, 0xFFFFFFDFu, 0x00000030u}) {
    SCOPED_TRACE(before);
    b.f.set_u32(kRecord + off::ecb_flags, before);
    b.cpu().regs.gpr[3] = kRecord;
    const mem::WriteLog log = b.f.call(at::mpColl_80043670);
    // One store of the whole word, and no stack frame written.
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(b.u32_at(off::ecb_flags), before | 0x20);
  }
}

TEST(Sub21Record, PlacementCopiesTheVectorIntoThreePositions) {
  Bench b;
  b.fill_record();
  constexpr u32 kVector = 0x80410000;
  // The third component is a NaN with a payload bit, so the copies have to move the exact words.
  const u32 v[3] = {0x41200000, 0xC2C80000, 0x7FC00001};
  for (u32 i = 0; i < 3; ++i) b.f.set_u32(kVector + 4 * i, v[i]);
  b.f.set_u32(kRecord + off::ecb_flags, 0x10);
  b.cpu().regs.gpr[3] = kRecord;
  b.cpu().regs.gpr[4] = kVector;
  b.f.call(at::mpColl_80043680);
  for (u32 copy : {off::position, off::substep_origin, off::last_position}) {
    SCOPED_TRACE(copy);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(b.u32_at(copy + 4 * i), v[i]);
  }
  // Unlike the initialiser, placement leaves the step's start position alone.
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(b.u32_at(off::step_start_position + 4 * i), kFilled);
  // 0x10 becomes 0x30: placement sets the same 0x20 bit as the reset request and keeps the bits
  // already there.
  EXPECT_EQ(b.u32_at(off::ecb_flags), 0x30u);
}

TEST(Sub21Record, PlacementFromTheRecordsOwnLastPositionChainsTheCopies) {
  // Each copy reads its source after the previous one is written: placing the
  // record at its own last position leaves all three equal to it.
  Bench b;
  b.fill_record();
  const u32 last[3] = {0x3F800000, 0x40000000, 0x40400000};
  for (u32 i = 0; i < 3; ++i) b.f.set_u32(kRecord + off::last_position + 4 * i, last[i]);
  b.cpu().regs.gpr[3] = kRecord;
  // The source vector lies inside the record and is itself one of the three targets. The position
  // still holds the filler at this point, so copying it to last_position before it is written
  // would destroy the source.
  b.cpu().regs.gpr[4] = kRecord + off::last_position;
  b.f.call(at::mpColl_80043680);
  for (u32 copy : {off::position, off::substep_origin, off::last_position}) {
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(b.u32_at(copy + 4 * i), last[i]) << copy << " " << i;
  }
}

// The word the angle setter stores for f1 = a: one wrap by the double 2pi,
// rounded to single; an angle needing no wrap goes out by the plain single
// store.
u32 expected_angle_bits(f64 a) {
  constexpr f64 kTwoPi = 6.283185307179586;
  // The comparisons are strict, so exactly 2pi is stored as it is. 7.0 gives about 0.7168 and -7.0
  // gives -0.7168, while 13.0 gives 6.7168, still more than a turn. NaN fails both tests and
  // reaches the plain store.
  if (a > kTwoPi) return ppc::stfs_bits(ppc::frsp(a - kTwoPi));
  if (a < -kTwoPi) return ppc::stfs_bits(ppc::frsp(a + kTwoPi));
  return ppc::stfs_bits(a);
}

TEST(Sub21Record, FixedEcbAngleWrapsOnceInBothModes) {
  // As a double this value exceeds kTwoPi by about 1.75e-7, so it does wrap and leaves just that
  // difference.
  const f64 single_two_pi = f64(std::bit_cast<f32>(0x40C90FDBu));  // the single nearest 2pi, above the double
  struct Case {
    f64 angle;
    u32 bits;  // 0 = computed from the rule; else the expected word
  };
  // The 1.0 + 0.75 * 2^-23 entry lies three quarters of the way to the next single. Rounding to
  // nearest would give 0x3F800001, but the plain store in console mode cuts the extra bits and
  // gives 0x3F800000.
  const Case cases[] = {
      {7.0, 0},
      {-7.0, 0},
      {13.0, 0},                          // still beyond one turn: only one wrap
      {6.283185307179586, 0x40C90FDA},    // the double 2pi itself is not wrapped; plain store drops bits
      {single_two_pi, 0},                 // ~1.7484555e-7
      {1.0 + 0.75 * 0x1p-23, 0x3F800000},  // no wrap: stored unrounded in console mode
      {0.0, 0x00000000},
      {-0.0, 0x80000000},
      {std::numeric_limits<f64>::quiet_NaN(), 0x7FC00000},
  };
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "mode " << int(mode) << " angle " << c.angle);
      Bench b;
      b.fill_record();
      // The setter accepts an angle only while the source word is 2; other values take the
      // reporting path tested below.
      b.f.set_u32(kRecord + off::ecb_source, 2);
      b.cpu().regs.gpr[3] = kRecord;
      b.cpu().regs.fpr[1].ps0 = c.angle;
      b.cpu().regs.fpr[1].ps1 = c.angle;
      const mem::WriteLog log = b.f.call(at::mpColl_800436E4);
      // Computed inside the loop, after the mode has been set, so that the expectation follows the
      // same mode as the call.
      const u32 want = expected_angle_bits(c.angle);
      // The literal words describe the console's store, which drops bits. In host mode only the
      // computed value is compared.
      if (c.bits != 0 && mode == ppc::kConsoleSemantics) {
        EXPECT_EQ(want, c.bits);
      }
      EXPECT_EQ(b.u32_at(off::ecb_angle), want);
      // No call at all, so nothing was reported for an accepted source.
      EXPECT_TRUE(b.f.calls().empty());
      // Only the angle is written besides the frame's back chain.
      for (const auto& e : log)
        EXPECT_TRUE(e.addr == kRecord + off::ecb_angle ||
                    (e.addr >= testing::kStackTop - 64 && e.addr < testing::kStackTop + 16))
            << std::hex << e.addr;
    }
  }
  // Restored before the closeness checks below, which therefore run under console semantics, and
  // for the tests that follow.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
  EXPECT_NEAR(std::bit_cast<f32>(expected_angle_bits(7.0)), 0.71681470f, 1e-7f);
  EXPECT_NEAR(std::bit_cast<f32>(expected_angle_bits(13.0)), 6.7168145f, 1e-6f);
  // The result is itself about 1.7e-7, so the tolerance is far smaller than in the two checks
  // above, where 1e-7 would nearly accept zero.
  EXPECT_NEAR(std::bit_cast<f32>(expected_angle_bits(single_two_pi)), 1.7484555e-7f, 1e-12f);
}

TEST(Sub21Record, FixedEcbAngleOnAnotherSourceReportsAndStops) {
  // Values on both sides of the accepted 2, so a test for "at least" or "at most" in place of
  // equality would fail.
  for (u32 source : {0u, 1u, 3u}) {
    SCOPED_TRACE(source);
    Bench b;
    b.fill_record();
    b.f.stub(at::OSReport);
    b.f.set_u32(kRecord + off::ecb_source, source);
    b.cpu().regs.gpr[3] = kRecord;
    b.cpu().regs.fpr[1].ps0 = 1.0;
    // The setter ends in a fatal stop; the helper runs the call and hands back the message so that
    // the test can go on.
    const std::string text = korv::testing::fatal_text_of([&] { b.f.call(at::mpColl_800436E4); });
    EXPECT_FALSE(text.empty());
    const auto reports = b.f.calls_to(at::OSReport);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].arg(3), at::angle_report_format);
    // The angle still holds the filler, so the source is checked before anything is stored.
    EXPECT_EQ(b.u32_at(off::ecb_angle), kFilled);
  }
}

// Joint notification: a line's joint callback, by line kind.
TEST(Sub21Record, JointNotificationCallsTheCallbackOfTheLinesKind) {
  constexpr u32 kCallback = 0x80500000;
  constexpr u32 kLine = 17;
  constexpr u32 kJoint = 3;
  struct Case {
    const char* name;
    u32 kind;
    u32 joint;
    u32 callback;
    // Becomes the integer n, cut toward zero as PowerPC's fctiwz does: 2.9 gives 2, -2.9 gives -2
    // (0xFFFFFFFE), 3.0e10 saturates at 0x7FFFFFFF and NaN gives 0x80000000.
    f32 notify;
    bool called;
    u32 getter;  // 0 = none
    u32 code;
    u32 n;
  };
  // The first case sets the two low bits of the callback pointer and still expects the call at
  // kCallback, since a PowerPC branch through a register ignores them. Kind 3 equals neither 1 nor
  // 2, so that case ends after the kind query.
  const Case cases[] = {
      {"floor", 1, kJoint, kCallback | 3, 2.9f, true, at::mpJointGetCb1, 2, 2},
      {"ceiling", 2, kJoint, kCallback, -2.9f, true, at::mpJointGetCb2, 0, 0xFFFFFFFE},
      {"floor, huge value", 1, kJoint, kCallback, 3.0e10f, true, at::mpJointGetCb1, 2, 0x7FFFFFFF},
      {"floor, NaN value", 1, kJoint, kCallback, std::numeric_limits<f32>::quiet_NaN(), true, at::mpJointGetCb1, 2,
       0x80000000},
      {"wall", 3, kJoint, kCallback, 1.0f, false, 0, 0, 0},
      {"floor, no joint", 1, 0xFFFFFFFF, kCallback, 1.0f, false, 0, 0, 0},
      {"ceiling, no callback", 2, kJoint, 0, 1.0f, false, at::mpJointGetCb2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.fill_record();
    b.f.set_f32(kRecord + off::joint_notify_value, c.notify);
    b.f.stub(at::mpLineGetKind, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.kind; });
    b.f.stub(at::mpJointFromLine, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.joint; });
    // One body for both getters: r4 receives the callback pointer and r5 a word that must come
    // back as the callback's first argument.
    auto getter = [&](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4], c.callback);
      rt::write32(cpu, cpu.regs.gpr[5], 0xC0FFEE00);
    };
    b.f.stub(at::mpJointGetCb1, getter);
    b.f.stub(at::mpJointGetCb2, getter);
    b.f.stub(kCallback);
    b.cpu().regs.gpr[3] = kRecord;
    b.cpu().regs.gpr[4] = kLine;
    b.f.call(at::mpColl_80043558);

    const auto kinds = b.f.calls_to(at::mpLineGetKind);
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds[0].arg(3), kLine);
    const u32 sp = kinds[0].sp;
    // The stack pointer seen by the callee fixes the function's frame at 48 bytes; the slot checks
    // below are relative to it.
    EXPECT_EQ(sp, testing::kStackTop - 48);
    const bool floor_or_ceiling = c.kind == 1 || c.kind == 2;
    EXPECT_EQ(b.f.calls_to(at::mpJointFromLine).size(), floor_or_ceiling ? 1u : 0u);
    // A line without a joint stops before either getter is asked, although its kind is valid.
    if (c.getter != 0 && c.joint != 0xFFFFFFFF) {
      const auto got = b.f.calls_to(c.getter);
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0].arg(3), c.joint);
      const bool floor = c.getter == at::mpJointGetCb1;
      // Each kind has its own pair of stack slots: sp + 8 and sp + 28 for the floor, sp + 12 and
      // sp + 20 for the ceiling.
      EXPECT_EQ(got[0].arg(4), sp + (floor ? 8u : 12u));
      EXPECT_EQ(got[0].arg(5), sp + (floor ? 28u : 20u));
      EXPECT_EQ(b.f.calls_to(floor ? at::mpJointGetCb2 : at::mpJointGetCb1).size(), 0u);
    } else {
      EXPECT_EQ(b.f.calls_to(at::mpJointGetCb1).size() + b.f.calls_to(at::mpJointGetCb2).size(), 0u);
    }
    const auto cbs = b.f.calls_to(kCallback);
    // In the ceiling case without a callback the getter does run, but the zero pointer it returns
    // must not be called.
    ASSERT_EQ(cbs.size(), c.called ? 1u : 0u);
    if (c.called) {
      EXPECT_EQ(cbs[0].arg(3), 0xC0FFEE00u);
      EXPECT_EQ(cbs[0].arg(4), c.joint);
      EXPECT_EQ(cbs[0].arg(5), kRecord);
      EXPECT_EQ(cbs[0].arg(6), c.n);
      EXPECT_EQ(cbs[0].arg(7), c.code);
      // Compared as bits because -0.0 would also equal 0.0 as a number; the argument has to be
      // positive zero.
      EXPECT_EQ(std::bit_cast<u64>(cbs[0].farg(1)), 0u);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub21_tests
