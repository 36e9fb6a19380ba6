// The race-track stage's track set-up on the port fixture: a missing segment
// joint or a null model joint stops the set-up at the right assert and
// nothing after it runs; the scale vector's store order; the segment fields
// rewritten by their own widths; the on-init's calls in order and its mark
// set after the set-up by a byte read-modify-write.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_tremlow_track_setup_rules {
namespace {

using testing::PortFixture;

// The first two are run by the tests; the third is only compared, as the callback address handed
// to kDefer.
constexpr u32 kOnInit = 0x801E613C, kSetup = 0x801EB004, kClearMark = 0x801E6124;
constexpr u32 kAnim = 0x801C8138, kInitColl = 0x801C2ED0, kDefer = 0x801C10B8, kScale = 0x801C0498,
              kJointAt = 0x801C3FA4, kHide = 0x80371D9C, kShow = 0x80371F9C, kDirty = 0x803732E8,
              kWorld = 0x8000B1CC, kDiff = 0x8000D4F8, kAssert = 0x80388220;
constexpr u32 kEntries = 0x803E2ED8, kParamGlobal = 0x804D69C8, kParams = 0x80640000;
// The assert's file and expression arguments are compared as addresses; the tests don't read the
// text behind them.
constexpr u32 kUnitFile = 0x803E2D78, kHeaderFile = 0x804D46A8, kHeaderExpr = 0x804D46B0;
constexpr u32 kGObj = 0x80600000, kGround = 0x80601000, kRoot = 0x80610000;
constexpr u32 joint(u32 n) { return 0x80620000 + 0x100 * n; }

// Thrown by the assert stub so that the guest call ends there, as if the assert never returned.
struct Stop {};

struct TremlowTrackSetupRules : ::testing::Test {
  PortFixture f;
  rt::Cpu& cpu = f.cpu();
  // The default matches no joint number in the entries, which run from 10 to 61.
  u32 missing = ~0u;  // the joint number whose look-up answers 0
  u32 frame = 0;
  TremlowTrackSetupRules() {
    f.register_unit("vantor/gr/grtremlow");
    // The numbers count planted copies, not calls made: kJointAt has 5, though the twelve entries
    // alone take 36 look-ups.
    stub_and_plant_copies(f, kSetup,
                          {{kHide, 1}, {kDirty, 4}, {kAssert, 11}, {kScale, 5}, {kJointAt, 5}, {kWorld, 2},
                           {kDiff, 1}, {kShow, 2}});
    f.stub(kAssert, [](rt::Cpu&) { throw Stop{}; });
    f.stub(kScale, [](rt::Cpu& c) { c.regs.fpr[1] = {2.0, 2.0}; });
    // Reads the member at each call, so a test can choose the missing joint after the fixture is
    // built.
    f.stub(kJointAt, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == missing ? 0 : joint(c.regs.gpr[4]); });
    f.stub(kWorld, [](rt::Cpu& c) {
      for (u32 o = 0; o < 12; o += 4) rt::write32(c, c.regs.gpr[5] + o, 0x3F800000);
    });
    // Answers 3.0 on each axis whatever the two inputs are; these tests check order and stops, not
    // measured spans.
    f.stub(kDiff, [](rt::Cpu& c) {
      for (u32 o = 0; o < 12; o += 4) rt::write32(c, c.regs.gpr[5] + o, 0x40400000);
    });
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0x14, 7);
    f.set_u32(kParamGlobal, kParams);
    f.set_f32(0x804DB2F0, 1.5f);
    // Models take joints 10 to 21, starts 30 to 41 and ends 50 to 61, so a joint number tells both
    // the entry and its role: 13 is the model of entry 3.
    for (u32 k = 0; k < 12; ++k) {
      f.set_u16(kEntries + 20 * k, u16(10 + k));
      f.set_u16(kEntries + 20 * k + 2, u16(30 + k));
      f.set_u16(kEntries + 20 * k + 4, u16(50 + k));
    }
  }
  mem::WriteLog run_setup() {
    cpu.regs.gpr[3] = kGObj;
    // The set-up's stack frame is 112 bytes, so its base is worked out from r1 before the call
    // moves it.
    frame = cpu.regs.gpr[1] - 112;
    return f.call(kSetup);
  }
};

TEST_F(TremlowTrackSetupRules, MissingJointStopsAtItsAssert) {
  struct Case {
    std::string what;
    u32 missing;
    bool null_root;
    u32 file, line, expr;
    u32 lookups;  // joint look-ups made before the stop
  };
  // Each entry looks up its model, start and end in that order. Entry 3's model is therefore
  // look-up 3 * 3 + 1 = 10, and entry 11's end is 12 * 3 = 36.
  const std::vector<Case> cases = {
      {"null root", ~0u, true, kHeaderFile, 760, kHeaderExpr, 0},
      {"model joint of entry 3", 13, false, kUnitFile, 2328, kHeaderExpr, 10},
      {"start marker of entry 0", 30, false, kUnitFile, 2329, 0x803E2FC8, 2},
      {"end marker of entry 11", 61, false, kUnitFile, 2330, 0x803E2FD4, 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one fixture, so calls left from the row before would upset the counts below.
    f.clear_calls();
    missing = c.missing;
    f.set_u32(kGObj + 0x28, c.null_root ? 0 : kRoot);
    EXPECT_THROW(run_setup(), Stop);
    const auto asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(3), c.file);
    EXPECT_EQ(asserts[0].arg(4), c.line);
    EXPECT_EQ(asserts[0].arg(5), c.expr);
    EXPECT_EQ(f.calls_to(kJointAt).size(), c.lookups);
    EXPECT_TRUE(f.calls_to(kShow).empty());
  }
}

TEST_F(TremlowTrackSetupRules, NullPlacedModelStopsAtTheTranslationSet) {
  // Entry 4's model is found by the loop but the current-segment look-up
  // answers 0 only the second time it is asked for.
  u32 asked = 0;
  f.stub(kJointAt, [&](rt::Cpu& c) {
    const u32 n = c.regs.gpr[4];
    // The count goes up only when joint 14, entry 4's model, is asked for, because && skips the
    // increment for other numbers.
    c.regs.gpr[3] = (n == 14 && ++asked == 2) ? 0 : joint(n);
  });
  EXPECT_THROW(run_setup(), Stop);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), kHeaderFile);
  EXPECT_EQ(asserts[0].arg(4), 916u);
  EXPECT_EQ(asserts[0].arg(5), kHeaderExpr);
  const auto shown = f.calls_to(kShow);
  // The show call has already been made, with a null joint, when the assert stops the set-up: the
  // model is shown before it is placed.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].arg(3), 0u);
  EXPECT_EQ(shown[0].arg(4), 0x10u);
}

TEST_F(TremlowTrackSetupRules, ScaleVectorStoreOrderAndFieldWidths) {
  f.set_u32(kGround + 0xC4, 0xFFFFFFFFu);
  const mem::WriteLog log = run_setup();
  std::vector<u32> scale_slots;
  std::vector<std::pair<u32, u32>> field_writes;  // offset, width
  for (const auto& w : log) {
    // The vector is three floats at frame + 56 to + 67. It is stored last component first, and
    // twice over, hence 64, 60, 56 repeated below.
    if (w.addr >= frame + 56 && w.addr < frame + 68) scale_slots.push_back(w.addr - frame);
    if (w.addr >= kGround + 0xC4 && w.addr < kGround + 0xC8)
      field_writes.push_back({w.addr - kGround, u32(w.data.size())});
  }
  EXPECT_EQ(scale_slots, (std::vector<u32>{64, 60, 56, 64, 60, 56}));
  // The width follows from where a field lies. The current segment takes bits 21 to 15, across the
  // halfword boundary, and needs a word write; the previous one, bits 28 to 22, fits the upper
  // halfword. The next segment and the gate phase sit in bytes +0xC6 and +0xC7, and the two flags
  // are cleared by separate byte writes at +0xC4.
  EXPECT_EQ(field_writes, (std::vector<std::pair<u32, u32>>{{0xC4, 2}, {0xC4, 4}, {0xC6, 1}, {0xC7, 1}, {0xC4, 1},
                                                            {0xC4, 1}}));
  // prev 0x7F, current 4, next 0, gate phase 0 and the two flags cleared;
  // the top bit and the low nibble kept.
  EXPECT_EQ(rt::read32(cpu, kGround + 0xC4), 0x9FC2000Fu);
  EXPECT_EQ(rt::read16(cpu, kGround + 0xF0), 0u);
}

TEST_F(TremlowTrackSetupRules, OnInitCallsInOrderAndMarksAfterTheSetUp) {
  plant_calls(f, kOnInit, {kAnim, kInitColl, kSetup, kDefer});
  for (const u32 c : {kAnim, kInitColl, kDefer}) f.stub(c);
  u8 mark_at_setup = 0xFF;
  // This stub only reads, so the writes to the word that are counted below come from the on-init
  // itself.
  f.stub(kSetup, [&](rt::Cpu& c) { mark_at_setup = rt::read8(c, kGround + 0xC4); });
  // The top bit starts clear: setting it turns the first byte from 0x41 into 0xC1, and the other
  // three bytes must stay as they are.
  f.set_u32(kGround + 0xC4, 0x4123456Fu);
  f.set_u32(kGround + 0x14, 0x81);
  cpu.regs.gpr[3] = kGObj;
  const mem::WriteLog log = f.call(kOnInit);
  EXPECT_EQ(testing::call_texts(f),
            (std::vector<std::string>{"801C8138(80600000)", "801C2ED0(80610000, 00000081)",
                                      "801EB004(80600000)", "801C10B8(80600000, 801E6124)"}));
  const auto anim = f.calls_to(kAnim).at(0);
  // The call text above shows only the first argument of this call, so the other two are checked
  // here.
  EXPECT_EQ(anim.arg(4), 0x81u);
  EXPECT_EQ(anim.arg(5), 0u);
  EXPECT_EQ(mark_at_setup, 0x41);
  EXPECT_EQ(rt::read32(cpu, kGround + 0xC4), 0xC123456Fu);
  u32 mark_writes = 0;
  for (const auto& w : log)
    if (w.addr >= kGround + 0xC4 && w.addr < kGround + 0xC8) {
      EXPECT_EQ(w.addr, kGround + 0xC4);
      EXPECT_EQ(w.data.size(), 1u);
      ++mark_writes;
    }
  // Without this count the loop's checks would also pass if the word had not been written at all.
  EXPECT_EQ(mark_writes, 1u);
  EXPECT_EQ(f.calls_to(kDefer).at(0).arg(4), kClearMark);
}

}  // namespace
}  // namespace korv::game::stage_tremlow_track_setup_rules
