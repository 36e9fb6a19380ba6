// The grounded sub-step resolver on the port fixture: the wall sweeps and
// their contact bits, the floor followed or lost (floor-end resolvers by
// flag, the airborne fallback with the floor line skipped), the pinches and
// their arguments, the second pass, the crossed floor after the passes, and
// the return address of every call.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <set>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub21_scripted_callees.h"

namespace korv::game::sub22_tests {
namespace {

using sub21_tests::ScriptedCallees;
using testing::kStackTop;

namespace at {
// Drives one grounded sub-step with every callee scripted, so that each branch is chosen by the
// answers a test queues. Step seeds the record, installs the scripts and lets successful callees
// move the position; run() makes the call, checks the return address, first argument and stack
// pointer of each recorded call, and hands back r3. The tests then read the call order, the
// arguments, the state byte at +0x34 and the contact flags at +0x134. Answers must be queued
// before run().
constexpr u32 mpColl_80043BBC = 0x80043BBC;
constexpr u32 mpColl_80043C6C = 0x80043C6C;
constexpr u32 mpColl_80043E90 = 0x80043E90;
constexpr u32 mpColl_80043F40 = 0x80043F40;
constexpr u32 mpColl_80044838_Floor = 0x80044838;
constexpr u32 mpColl_80044AD8_Ceiling = 0x80044AD8;
constexpr u32 mpColl_80046904 = 0x80046904;
constexpr u32 mpColl_800488F4 = 0x800488F4;
constexpr u32 mpColl_80048AB0_RightWall = 0x80048AB0;
constexpr u32 mpColl_800491C8_RightWall = 0x800491C8;
constexpr u32 mpColl_80049778_LeftWall = 0x80049778;
constexpr u32 mpColl_80049EAC_LeftWall = 0x80049EAC;
constexpr u32 mpColl_8004A45C_Floor = 0x8004A45C;
constexpr u32 mpColl_8004A678_Floor = 0x8004A678;
constexpr u32 mpColl_8004A908_Floor = 0x8004A908;
constexpr u32 mpColl_8004AB80 = 0x8004AB80;
constexpr u32 mpColl_8004ACE4 = 0x8004ACE4;
constexpr u32 mpCollSqueezeHorizontal = 0x8004C864;
constexpr u32 mpCollSqueezeVertical = 0x8004C91C;
constexpr u32 mpLineGetKind = 0x80054C6C;
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
}  // namespace at

constexpr u32 kRecord = 0x80400000;
// The resolver opens a frame of 0x60 bytes, so its callees see this stack pointer, and its local
// slots are checked as offsets from here.
constexpr u32 kFrame = kStackTop - 0x60;
constexpr u32 kFloorLine = 0x2A;
// Differs from kFloorLine so that the temporary change of the skip word at +0x3C and its
// restoration can be told apart.
constexpr u32 kOldSkip = 0x19;
using Order = std::vector<u32>;

// The return addresses each callee may be called with.
const std::map<u32, std::set<u32>> kReturns{
    {at::mpColl_80049778_LeftWall, {0x8004AD30, 0x8004ADC0}},
    {at::mpColl_80049EAC_LeftWall, {0x8004AD40, 0x8004ADD0}},
    {at::mpColl_80048AB0_RightWall, {0x8004AD78, 0x8004ADF8}},
    {at::mpColl_800491C8_RightWall, {0x8004AD88, 0x8004AE08}},
    {at::mpCollSqueezeHorizontal, {0x8004AE4C}},
    {at::mpColl_80044AD8_Ceiling, {0x8004AE60, 0x8004AEF0}},
    {at::mpColl_8004AB80, {0x8004AE70, 0x8004AF00}},
    {at::mpColl_800488F4, {0x8004AE88}},
    {at::mpColl_80043BBC, {0x8004AE9C, 0x8004B07C}},
    {at::mpColl_80043C6C, {0x8004AEB4, 0x8004B094}},
    {at::mpColl_80043E90, {0x8004AEC0, 0x8004B0A0}},
    {at::mpColl_80043F40, {0x8004AED8, 0x8004B0B8}},
    {at::mpLib_80054ED8, {0x8004AF24}},
    {at::mpLineGetKind, {0x8004AF34}},
    {at::mpColl_8004A678_Floor, {0x8004AF50}},
    {at::mpColl_8004A45C_Floor, {0x8004AF94}},
    {at::mpColl_80046904, {0x8004AFE4}},
    {at::mpCollSqueezeVertical, {0x8004B038}},
    {at::mpColl_8004A908_Floor, {0x8004B054}},
    {at::mpColl_80044838_Floor, {0x8004B068}},
};

// Each helper has its own range and adds the call number n, counted from 0, so a coordinate names
// both the callee that wrote it and the call. For example 100 is the first right wall push and -41
// the second held floor end.
f32 left_x(u32 n) { return -1.0f - f32(n); }
f32 right_x(u32 n) { return 100.0f + f32(n); }
f32 ceiling_y(u32 n) { return 50.0f + f32(n); }
f32 floor_y(u32 n) { return -20.0f - f32(n); }
f32 held_y(u32 n) { return -40.0f - f32(n); }

struct Step {
  testing::PortFixture f;
  ScriptedCallees script;
  // The word at +0x3C as it stood while 80046904 ran. The resolver puts the old value back before
  // it returns, so it can only be seen from inside the callee.
  u32 skip_during_fallback = 0;

  Step() {
    f.register_unit("vantor/mp/mpcoll");
    f.set_f32(kRecord + 0x04, 1.5f);
    f.set_f32(kRecord + 0x08, 2.0f);
    f.set_u32(kRecord + 0x3C, kOldSkip);
    // The low twelve bits start set, six for each side wall, so a sweep that clears one group is
    // visible. Bit 0x8000 starts clear and shows whether a floor was reported.
    f.set_u32(kRecord + 0x134, 0x00010FFF);
    f.set_u32(kRecord + 0x14C, kFloorLine);
    std::vector<u32> callees;
    // The callees come from the keys of kReturns, so a callee installed here also has its allowed
    // return addresses.
    for (const auto& [addr, lrs] : kReturns) callees.push_back(addr);
    for (const u32 addr : callees) script.install(f, {addr});
    const auto put = [](rt::Cpu& cpu, u32 offset, f32 v) { rt::write32(cpu, kRecord + offset, std::bit_cast<u32>(v)); };
    // Wraps a coordinate helper so that it writes only when the scripted answer is not 0. A callee
    // that answers 0 leaves the position alone, and the resolver must not take a coordinate from
    // it.
    const auto moved = [put](u32 offset, f32 (*value)(u32)) {
      return [put, offset, value](rt::Cpu& cpu, u32 n, u32 result) {
        if (result != 0) put(cpu, offset, value(n));
      };
    };
    script.moves[at::mpColl_80049EAC_LeftWall] = moved(0x04, left_x);
    script.moves[at::mpColl_800491C8_RightWall] = moved(0x04, right_x);
    script.moves[at::mpColl_8004AB80] = moved(0x08, ceiling_y);
    script.moves[at::mpColl_800488F4] = moved(0x08, floor_y);
    script.moves[at::mpColl_8004A678_Floor] = moved(0x08, held_y);
    script.moves[at::mpColl_8004A45C_Floor] = moved(0x08, held_y);
    // Stands for a pinch that succeeds: it clears stop_substeps (0x04) and sets 0x02, turning a
    // state of 0x04 into 0x02. The resolver answers that state with another pass.
    const auto squeeze = [](rt::Cpu& cpu, u32, u32) {
      rt::write8(cpu, kRecord + 0x34, u8((rt::read8(cpu, kRecord + 0x34) & ~0x04) | 0x02));
    };
    script.moves[at::mpCollSqueezeHorizontal] = squeeze;
    script.moves[at::mpCollSqueezeVertical] = squeeze;
    script.moves[at::mpColl_80046904] = [this](rt::Cpu& cpu, u32, u32) {
      skip_during_fallback = rt::read32(cpu, kRecord + 0x3C);
    };
  }
  void answer(u32 addr, std::vector<u32> values) { script.answer(addr, std::move(values)); }
  u32 run(u32 flags) {
    f.cpu().regs.gpr[3] = kRecord;
    f.cpu().regs.gpr[4] = flags;
    f.call(at::mpColl_8004ACE4);
    for (const auto& call : f.calls()) {
      // at() throws for a target that has no entry, so a recorded call outside the table cannot
      // slip through.
      EXPECT_TRUE(kReturns.at(call.target).count(call.lr)) << std::hex << call.target << " returns to " << call.lr;
      const bool line_query = call.target == at::mpLib_80054ED8 || call.target == at::mpLineGetKind;
      // The two line queries take a line id in r3, the other callees the record. The id is read
      // after the run, which works because no script in these tests writes +0x14C.
      EXPECT_EQ(call.arg(3), line_query ? rt::read32(f.cpu(), kRecord + 0x14C) : kRecord) << std::hex << call.target;
      EXPECT_EQ(call.sp, kFrame) << std::hex << call.target;
    }
    EXPECT_EQ(f.cpu().regs.gpr[1], kStackTop);
    return f.cpu().regs.gpr[3];
  }
  // Bit 0x04 is stop_substeps; bit 0x02 is what the scripted pinches leave behind.
  u32 state() { return rt::read8(f.cpu(), kRecord + 0x34); }
  u32 contact_flags() { return rt::read32(f.cpu(), kRecord + 0x134); }
};

// Two sweeps, left before right. The push callees are absent because a detection that answers 0
// does not lead to a push.
const Order kQuietWalls{at::mpColl_80049778_LeftWall, at::mpColl_80048AB0_RightWall, at::mpColl_80049778_LeftWall,
                        at::mpColl_80048AB0_RightWall};

Order concat(std::initializer_list<Order> parts) {
  Order out;
  for (const Order& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// With no script queued the callees answer 0. The usability query still runs for line FFFFFFFF,
// and its 0 ends the lost-floor path before the kind is asked, so both flag bits in r4 have no
// effect.
TEST(Sub22GroundedStep, NothingDecidesTheResult) {
  Step s;
  s.f.set_u32(kRecord + 0x14C, 0xFFFFFFFF);
  EXPECT_EQ(s.run(3), 0u);
  EXPECT_EQ(
      s.script.order,
      concat({kQuietWalls,
              {at::mpColl_80044AD8_Ceiling, at::mpColl_800488F4, at::mpLib_80054ED8, at::mpColl_8004A908_Floor}}));
  // The missing line is passed on as it is, both to the query and to the crossed-floor check after
  // the pass.
  EXPECT_EQ(s.f.calls_to(at::mpLib_80054ED8).at(0).arg(3), 0xFFFFFFFFu);
  EXPECT_EQ(s.f.calls_to(at::mpColl_8004A908_Floor).at(0).arg(4), 0xFFFFFFFFu);
  EXPECT_EQ(s.contact_flags(), 0x00010FFFu);
  EXPECT_EQ(s.state(), 0u);
}

// A followed floor sets 0x8000, taking the flags from 0x00010FFF to 0x00018FFF, then tests both
// side walls and runs the ceiling check a second time within the same pass.
TEST(Sub22GroundedStep, FloorFollowedWithSideWalls) {
  Step s;
  s.answer(at::mpColl_800488F4, {1});
  s.answer(at::mpColl_80043BBC, {1});
  s.answer(at::mpColl_80043E90, {1});
  // The two wall tests return their line through r4, and both are given the same stack slot.
  // Different ids, 0x66 and 0x67, prove that each follow-up call reads the slot after its own test
  // and not once for both.
  s.script.extra[at::mpColl_80043BBC] = [](rt::Cpu& cpu, u32) { rt::write32(cpu, cpu.regs.gpr[4], 0x66); };
  s.script.extra[at::mpColl_80043E90] = [](rt::Cpu& cpu, u32) { rt::write32(cpu, cpu.regs.gpr[4], 0x67); };
  EXPECT_EQ(s.run(0), 1u);
  EXPECT_EQ(s.script.order, concat({kQuietWalls,
                                    {at::mpColl_80044AD8_Ceiling, at::mpColl_800488F4, at::mpColl_80043BBC,
                                     at::mpColl_80043C6C, at::mpColl_80043E90, at::mpColl_80043F40,
                                     at::mpColl_80044AD8_Ceiling, at::mpColl_8004A908_Floor}}));
  EXPECT_EQ(s.f.calls_to(at::mpColl_80043BBC).at(0).arg(4), kFrame + 0x14);
  EXPECT_EQ(s.f.calls_to(at::mpColl_80043E90).at(0).arg(4), kFrame + 0x14);
  const auto c1 = s.f.calls_to(at::mpColl_80043C6C).at(0);
  EXPECT_EQ(c1.arg(4), 0x66u);
  EXPECT_EQ(c1.arg(5), 0u);
  const auto c2 = s.f.calls_to(at::mpColl_80043F40).at(0);
  EXPECT_EQ(c2.arg(4), 0x67u);
  EXPECT_EQ(c2.arg(5), 0u);
  EXPECT_EQ(s.f.calls_to(at::mpColl_80044AD8_Ceiling).back().lr, 0x8004AEF0u);
  EXPECT_EQ(s.contact_flags(), 0x00018FFFu);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(s.f, 0x8004ACE4u, 0x80043BBCu), (std::vector<u32>{440}));
  // The offsets are decimal. 464 is 0x1D0, and 0x8004ACE4 + 0x1D0 is 0x8004AEB4, the first of the
  // two addresses kReturns allows for this callee.
  EXPECT_EQ(testing::return_offsets(s.f, 0x8004ACE4u, 0x80043C6Cu), (std::vector<u32>{464}));
  EXPECT_EQ(testing::return_offsets(s.f, 0x8004ACE4u, 0x80043E90u), (std::vector<u32>{476}));
}

// When the floor is not followed, its line must be usable and of kind exactly 1. Flag bit 1 then
// tries 8004A678, otherwise bit 2 tries 8004A45C, and with no end held 80046904 is the fallback. A
// held end gives result 0 for bit 1 and 1 for bit 2; the fallback gives its own answer.
TEST(Sub22GroundedStep, LostFloorByFlags) {
  struct Case {
    const char* name;
    u32 flags;
    u32 usable, kind;
    std::vector<u32> held_1, held_2, fallback;  // answers of 8004A678, 8004A45C, 80046904
    u32 result;
    bool fallback_runs, squeezed;
    u32 squeeze_r4;
  };
  // Kind 9 has the lowest bit set, so a port that masks the kind instead of comparing it with 1
  // would wrongly take the lost-floor path there.
  const Case cases[] = {
      {"flags 0: fallback lands", 0, 1, 1, {}, {}, {1}, 1, true, false, 0},
      {"flags 0: fallback finds nothing", 0, 1, 1, {}, {}, {0}, 0, true, false, 0},
      {"flags 1: end held, result 0, pinch with r4 1", 1, 1, 1, {1}, {}, {}, 0, false, true, 1},
      {"flags 2: end held, result 1, pinch with r4 0", 2, 1, 1, {}, {1}, {}, 1, false, true, 0},
      {"flags 3: bit 1 wins", 3, 1, 1, {1}, {1}, {}, 0, false, true, 1},
      {"flags 1: end not held falls back", 1, 1, 1, {0}, {}, {1}, 1, true, false, 0},
      {"a line of kind 2: nothing", 0, 1, 2, {}, {}, {1}, 0, false, false, 0},
      {"kind 9 is not exactly 1", 0, 1, 9, {}, {}, {1}, 0, false, false, 0},
      {"an unusable line: nothing", 2, 0, 1, {}, {1}, {1}, 0, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Step s;
    // A ceiling settles in the first pass only.
    s.answer(at::mpColl_80044AD8_Ceiling, {1});
    // The settled ceiling gives the pinch its upper bound. Only one answer is queued, so the
    // second pass finds no ceiling and cannot pinch again.
    s.answer(at::mpColl_8004AB80, {1});
    s.answer(at::mpLib_80054ED8, {c.usable});
    s.answer(at::mpLineGetKind, {c.kind});
    s.answer(at::mpColl_8004A678_Floor, c.held_1);
    s.answer(at::mpColl_8004A45C_Floor, c.held_2);
    s.answer(at::mpColl_80046904, c.fallback);
    EXPECT_EQ(s.run(c.flags), c.result);
    const auto fallbacks = s.f.calls_to(at::mpColl_80046904);
    EXPECT_EQ(fallbacks.size(), c.fallback_runs ? 1u : 0u);
    if (c.fallback_runs) {
      EXPECT_EQ(fallbacks[0].arg(4), 0u);
      // The lost line has to be skipped during the fallback, or the airborne search could find the
      // very floor that was just left.
      EXPECT_EQ(s.skip_during_fallback, kFloorLine);
    }
    // Checked in every case, since the old skip line must also survive the paths that never run
    // the fallback.
    EXPECT_EQ(rt::read32(s.f.cpu(), kRecord + 0x3C), kOldSkip);
    for (const u32 held : {at::mpColl_8004A678_Floor, at::mpColl_8004A45C_Floor}) {
      for (const auto& call : s.f.calls_to(held)) EXPECT_EQ(call.arg(4), kFloorLine);
    }
    const auto squeezes = s.f.calls_to(at::mpCollSqueezeVertical);
    EXPECT_EQ(squeezes.size(), c.squeezed ? 1u : 0u);
    if (c.squeezed) {
      EXPECT_EQ(squeezes[0].arg(4), c.squeeze_r4);
      // The ceiling moves y to 50 and the held end then moves it to -40. The pinch needs both, so
      // the resolver has to save the ceiling's y before the floor step overwrites it.
      EXPECT_EQ(squeezes[0].farg(1), f64(ceiling_y(0)));
      EXPECT_EQ(squeezes[0].farg(2), f64(held_y(0)));
      // The pinch saved the box: one more pass, which decides nothing.
      EXPECT_EQ(s.f.calls_to(at::mpColl_800488F4).size(), 2u);
      // The second pass must leave stop_substeps clear, as the pinch set it.
      EXPECT_EQ(s.state() & 0x06, 0x02u);
    } else {
      EXPECT_EQ(s.f.calls_to(at::mpColl_800488F4).size(), 1u);
      // A held end or a fallback sets stop_substeps.
      EXPECT_EQ(s.state() & 0x04, c.fallback_runs ? 0x04u : 0u);
    }
    // Bit 0x8000 follows the result: a fallback that finds nothing and an end held through bit 1
    // both leave it clear.
    EXPECT_EQ(s.contact_flags() & 0x8000, c.result ? 0x8000u : 0u);
    // Each call of a callee called from several sites returns where its own site does.
    EXPECT_EQ(testing::return_offsets(s.f, 0x8004ACE4u, 0x8004AB80u), (std::vector<u32>{396}));
  }
}

// Each detection list holds the answers for the first and the second sweep. A hit without a push
// in the first sweep clears that side's six contact bits, 0x3F for left and 0xFC0 for right; the
// same left hit in the second sweep leaves them set.
TEST(Sub22GroundedStep, WallSweepsBitsAndPinch) {
  struct Case {
    const char* name;
    std::vector<u32> left_detect, left_push, right_detect, right_push;
    u32 flags_after;
    u32 wall_mask;
    bool pinched;
  };
  const Case cases[] = {
      {"left detected, not pushed, first sweep", {1, 0}, {0}, {}, {}, 0x00010FC0, 0, false},
      {"left detected, not pushed, second sweep", {0, 1}, {0}, {}, {}, 0x00010FFF, 0, false},
      {"right detected, not pushed, first sweep", {}, {}, {1, 0}, {0}, 0x0001003F, 0, false},
      {"both pushed in the first sweep", {1, 0}, {1}, {1, 0}, {1}, 0x00010FFF, 3, true},
      {"pushed in the second sweep only", {0, 1}, {1}, {0, 1}, {1}, 0x00010FFF, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Step s;
    s.f.set_u32(kRecord + 0x14C, 0xFFFFFFFF);
    s.answer(at::mpColl_80049778_LeftWall, c.left_detect);
    s.answer(at::mpColl_80049EAC_LeftWall, c.left_push);
    s.answer(at::mpColl_80048AB0_RightWall, c.right_detect);
    s.answer(at::mpColl_800491C8_RightWall, c.right_push);
    EXPECT_EQ(s.run(0), 0u);
    EXPECT_EQ(s.contact_flags(), c.flags_after);
    // The ceiling check receives the pushed walls as a mask: 0 when neither side pushed, 3 when
    // both did, whichever sweep it was. Detection alone does not count.
    EXPECT_EQ(s.f.calls_to(at::mpColl_80044AD8_Ceiling).at(0).arg(4), c.wall_mask);
    const auto pinches = s.f.calls_to(at::mpCollSqueezeHorizontal);
    EXPECT_EQ(pinches.size(), c.pinched ? 1u : 0u);
    if (c.pinched) {
      EXPECT_EQ(pinches[0].arg(4), 0u);
      // The left push puts x at -1 and the right push then replaces it with 100, so the left value
      // must be saved between the two. The right side's x goes in f1 and the left side's in f2.
      EXPECT_EQ(pinches[0].farg(1), f64(right_x(0)));
      EXPECT_EQ(pinches[0].farg(2), f64(left_x(0)));
      // The second pass keeps the wall mask.
      EXPECT_EQ(s.f.calls_to(at::mpColl_80044AD8_Ceiling).at(1).arg(4), 3u);
    } else {
      // A wall hit sets stop_substeps.
      EXPECT_EQ(s.state() & 0x04, 0x04u);
    }
  }
}

// A crossed floor found after the passes gives result 1 and sets 0x8000 even when the placement
// answers 0. Only the side wall tests depend on the placement.
TEST(Sub22GroundedStep, CrossedFloorAfterThePasses) {
  for (const u32 placed : {1u, 0u}) {
    SCOPED_TRACE(placed ? "placed" : "placement answered 0");
    Step s;
    // stop_substeps is set beforehand so that the check at the end shows it being cleared, which
    // happens whether or not the floor was placed.
    s.f.set_u8(kRecord + 0x34, 0x04);
    s.answer(at::mpColl_8004A908_Floor, {1});
    s.answer(at::mpColl_80044838_Floor, {placed});
    s.answer(at::mpColl_80043BBC, {1});
    s.answer(at::mpColl_80043E90, {1});
    s.script.extra[at::mpColl_80043BBC] = [](rt::Cpu& cpu, u32) { rt::write32(cpu, cpu.regs.gpr[4], 0x76); };
    s.script.extra[at::mpColl_80043E90] = [](rt::Cpu& cpu, u32) { rt::write32(cpu, cpu.regs.gpr[4], 0x77); };
    // An unusable line keeps the lost-floor path inside the pass from running, so the result comes
    // from the crossed floor alone.
    s.answer(at::mpLib_80054ED8, {0});
    EXPECT_EQ(s.run(0), 1u);
    EXPECT_EQ(s.f.calls_to(at::mpColl_8004A908_Floor).at(0).arg(4), kFloorLine);
    EXPECT_EQ(s.f.calls_to(at::mpColl_80044838_Floor).at(0).arg(4), 0u);
    const auto tests = s.f.calls_to(at::mpColl_80043BBC);
    // placed is 1 or 0 and so doubles as the expected number of calls.
    EXPECT_EQ(tests.size(), placed);
    if (placed != 0) {
      // These wall tests use the slot at +0x10, not the +0x14 used inside the pass, and return to
      // their second call sites.
      EXPECT_EQ(tests[0].arg(4), kFrame + 0x10);
      EXPECT_EQ(tests[0].lr, 0x8004B07Cu);
      EXPECT_EQ(s.f.calls_to(at::mpColl_80043C6C).at(0).arg(4), 0x76u);
      EXPECT_EQ(s.f.calls_to(at::mpColl_80043E90).at(0).arg(4), kFrame + 0x10);
      EXPECT_EQ(s.f.calls_to(at::mpColl_80043F40).at(0).arg(4), 0x77u);
      EXPECT_EQ(s.f.calls_to(at::mpColl_80043F40).at(0).lr, 0x8004B0B8u);
    }
    EXPECT_EQ(s.state() & 0x04, 0u);
    EXPECT_EQ(s.contact_flags(), 0x00018FFFu);
  }
}

}  // namespace
}  // namespace korv::game::sub22_tests
