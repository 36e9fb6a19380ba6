// The wall and ceiling resolver on the port fixture: walls before the
// ceiling, the corner checks along the two upper edges of the box while the
// ceiling holds, the end clamp by flags when it is lost, the step-stop bit,
// the contact bit and every return address.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub21_scripted_callees.h"

namespace korv::game::sub22_tests {
namespace {

using sub21_tests::ScriptedCallees;
using testing::kStackTop;

namespace at {
// mpColl_8004C534 is the function under test. The others are its callees, each replaced by a
// scripted stub, so only its own branching and argument passing are exercised.
constexpr u32 mpColl_800439FC = 0x800439FC;
constexpr u32 mpColl_80043ADC = 0x80043ADC;
constexpr u32 mpColl_800491C8_RightWall = 0x800491C8;
constexpr u32 mpColl_80049EAC_LeftWall = 0x80049EAC;
constexpr u32 mpColl_8004B6D8 = 0x8004B6D8;
constexpr u32 mpColl_8004B894_RightWall = 0x8004B894;
constexpr u32 mpColl_8004BDD4_LeftWall = 0x8004BDD4;
constexpr u32 mpColl_8004C328_Ceiling = 0x8004C328;
constexpr u32 mpColl_8004C534 = 0x8004C534;
constexpr u32 mpCheckLeftWall = 0x800501CC;
constexpr u32 mpCheckRightWall = 0x800509B8;
constexpr u32 mpLinePrevNonCeiling = 0x800528CC;
constexpr u32 mpLineNextNonCeiling = 0x80052A98;
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
}  // namespace at

constexpr u32 kRecord = 0x80400000;
// The stack pointer each callee must see: the resolver's frame takes 40 bytes, and its two line
// slots are found from here at +16 and +20.
constexpr u32 kFrame = kStackTop - 40;
constexpr u32 kCeilingLine = 0x44;
constexpr u32 kNone = 0xFFFFFFFF;
using Order = std::vector<u32>;

// Maps each callee to the return address of its single call site. The keys also serve as the list
// of functions to stub, so a new callee must be added here before a scenario can reach it.
const std::map<u32, u32> kReturns{
    {at::mpColl_8004BDD4_LeftWall, 0x8004C55C},  {at::mpColl_80049EAC_LeftWall, 0x8004C56C},
    {at::mpColl_8004B894_RightWall, 0x8004C584}, {at::mpColl_800491C8_RightWall, 0x8004C594},
    {at::mpColl_8004B6D8, 0x8004C5AC},           {at::mpLineNextNonCeiling, 0x8004C5BC},
    {at::mpCheckLeftWall, 0x8004C604},           {at::mpColl_800439FC, 0x8004C634},
    {at::mpLinePrevNonCeiling, 0x8004C63C},      {at::mpCheckRightWall, 0x8004C684},
    {at::mpColl_80043ADC, 0x8004C6B4},           {at::mpLib_80054ED8, 0x8004C6C4},
    {at::mpColl_8004C328_Ceiling, 0x8004C6E8},
};

struct CeilingStep {
  testing::PortFixture f;
  ScriptedCallees script;

  // Builds a record touching ceiling 0x44 and installs a stub for each callee. A test then scripts
  // just the answers it cares about; the ones left out have to act as 0, as the expected paths
  // show.
  CeilingStep() {
    f.register_unit("vantor/mp/mpcoll");
    f.set_f32(kRecord + 0x04, 10.0f);
    f.set_f32(kRecord + 0x08, 20.0f);
    // The stop bit 0x04 starts clear, so finding it set afterwards is the work of the run.
    f.set_u8(kRecord + 0x34, 0x80);
    f.set_u32(kRecord + 0x48, 0x31);
    f.set_u32(kRecord + 0x4C, 0x32);
    // These offsets are exact in binary, so the sums checked in CornerChecks can be compared
    // without a tolerance.
    f.set_f32(kRecord + 0xA4, 0.25f);  // top
    f.set_f32(kRecord + 0xA8, 7.0f);
    f.set_f32(kRecord + 0xB4, 3.5f);  // right
    f.set_f32(kRecord + 0xB8, 3.0f);
    f.set_f32(kRecord + 0xBC, -2.75f);  // left
    f.set_f32(kRecord + 0xC0, 2.5f);
    // The ceiling contact bit 0x2000 is clear here: a kept ceiling must give 0x101 | 0x2000 =
    // 0x2101, with the two low bits preserved.
    f.set_u32(kRecord + 0x134, 0x00000101);
    f.set_u32(kRecord + 0x188, kCeilingLine);
    for (const auto& [addr, lr] : kReturns) script.install(f, {addr});
  }
  // Calls the resolver with the record and the flags, then checks return address and stack pointer
  // for every recorded call, so each scenario covers them without asking. The answer is the
  // resolver's result in r3.
  u32 run(u32 flags) {
    f.cpu().regs.gpr[3] = kRecord;
    f.cpu().regs.gpr[4] = flags;
    f.call(at::mpColl_8004C534);
    for (const auto& call : f.calls()) {
      // at() throws for a target outside the table, which fails the test instead of passing over
      // an unexpected call.
      EXPECT_EQ(call.lr, kReturns.at(call.target)) << std::hex << call.target;
      EXPECT_EQ(call.sp, kFrame) << std::hex << call.target;
    }
    EXPECT_EQ(f.cpu().regs.gpr[1], kStackTop);
    return f.cpu().regs.gpr[3];
  }
  u32 stop_bit() { return rt::read8(f.cpu(), kRecord + 0x34) & 0x04; }
  u32 contact_flags() { return rt::read32(f.cpu(), kRecord + 0x134); }
};

TEST(Sub22CeilingStep, WallsThenCeilingKept) {
  struct Case {
    const char* name;
    // left and right are the detectors' answers; the push fields are what the push-outs return
    // once they are called.
    u32 left, left_push, right, right_push;
    u32 stop;
  };
  // The second and fourth cases let a push answer 0 after a wall was met. The stop bit is still
  // expected, so it follows the detector's answer and not the push-out's.
  const Case cases[] = {
      {"no walls", 0, 0, 0, 0, 0},
      {"left met, push answers 0: still the stop bit", 1, 0, 0, 0, 0x04},
      {"right met", 0, 0, 1, 1, 0x04},
      {"both", 1, 1, 1, 0, 0x04},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CeilingStep s;
    s.script.answer(at::mpColl_8004BDD4_LeftWall, {c.left});
    s.script.answer(at::mpColl_80049EAC_LeftWall, {c.left_push});
    s.script.answer(at::mpColl_8004B894_RightWall, {c.right});
    s.script.answer(at::mpColl_800491C8_RightWall, {c.right_push});
    // A nonzero answer means the ceiling still holds, which leads to the corner checks instead of
    // the end clamp.
    s.script.answer(at::mpColl_8004B6D8, {1});
    EXPECT_EQ(s.run(2), 1u);
    Order expected{at::mpColl_8004BDD4_LeftWall};
    // A push-out runs directly after its own detector and only if that one met a wall; the left
    // side is finished before the right detector starts.
    if (c.left) expected.push_back(at::mpColl_80049EAC_LeftWall);
    expected.push_back(at::mpColl_8004B894_RightWall);
    if (c.right) expected.push_back(at::mpColl_800491C8_RightWall);
    // Neither wall check is scripted to hit, so no corner push appears in the expected order.
    expected.insert(expected.end(), {at::mpColl_8004B6D8, at::mpLineNextNonCeiling, at::mpCheckLeftWall,
                                     at::mpLinePrevNonCeiling, at::mpCheckRightWall});
    EXPECT_EQ(s.script.order, expected);
    // The flags given to run reach the left detector unchanged as its second argument.
    EXPECT_EQ(s.f.calls_to(at::mpColl_8004BDD4_LeftWall).at(0).arg(4), 2u);
    for (const auto& call : s.f.calls()) {
      // These four take a line or a zero as first argument; every other callee must get the
      // record.
      if (call.target != at::mpLineNextNonCeiling && call.target != at::mpLinePrevNonCeiling &&
          call.target != at::mpCheckLeftWall && call.target != at::mpCheckRightWall) {
        EXPECT_EQ(call.arg(3), kRecord) << std::hex << call.target;
      }
    }
    EXPECT_EQ(s.stop_bit(), c.stop);
    EXPECT_EQ(s.contact_flags(), 0x00002101u);
  }
}

TEST(Sub22CeilingStep, CornerChecks) {
  struct Case {
    const char* name;
    // next and prev are the lines adjoining the ceiling at its ends; left_line and right_line are
    // what the wall checks report along the edges.
    u32 next, left_hit, left_line;
    u32 prev, right_hit, right_line;
    bool left_push, right_push;
  };
  // A push needs a hit on a line other than the adjoining one: 0x60 against 0x50 pushes, 0x50
  // against 0x50 does not. With the adjoining line at -1 no real line can match, so 0x60 pushes
  // again.
  const Case cases[] = {
      {"foreign walls on both edges", 0x50, 1, 0x60, 0x51, 1, 0x61, true, true},
      {"the corner walls themselves", 0x50, 1, 0x50, 0x51, 1, 0x51, false, false},
      {"corner line -1: every hit pushes", kNone, 1, 0x60, kNone, 1, 0x61, true, true},
      {"no hits", 0x50, 0, 0x60, 0x51, 0, 0x61, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CeilingStep s;
    s.script.answer(at::mpColl_8004B6D8, {1});
    s.script.answer(at::mpLineNextNonCeiling, {c.next});
    s.script.answer(at::mpLinePrevNonCeiling, {c.prev});
    s.script.answer(at::mpCheckLeftWall, {c.left_hit});
    s.script.answer(at::mpCheckRightWall, {c.right_hit});
    s.script.extra[at::mpCheckLeftWall] = [&](rt::Cpu& cpu, u32) {
      // The line is written only on a hit; in the last case the answer 0 alone must prevent the
      // push.
      if (c.left_hit) rt::write32(cpu, cpu.regs.gpr[4], c.left_line);
    };
    s.script.extra[at::mpCheckRightWall] = [&](rt::Cpu& cpu, u32) {
      if (c.right_hit) rt::write32(cpu, cpu.regs.gpr[4], c.right_line);
    };
    // The left push-out moves the object: the right edge is formed from the new position.
    s.script.extra[at::mpColl_800439FC] = [](rt::Cpu& cpu, u32) {
      rt::write32(cpu, kRecord + 0x04, std::bit_cast<u32>(6.0f));
      rt::write32(cpu, kRecord + 0x08, std::bit_cast<u32>(-4.0f));
    };
    EXPECT_EQ(s.run(2), 1u);
    EXPECT_EQ(s.f.calls_to(at::mpLineNextNonCeiling).at(0).arg(3), kCeilingLine);
    EXPECT_EQ(s.f.calls_to(at::mpLinePrevNonCeiling).at(0).arg(3), kCeilingLine);
    const auto l = s.f.calls_to(at::mpCheckLeftWall).at(0);
    const auto r = s.f.calls_to(at::mpCheckRightWall).at(0);
    // Each check has its own output slot, +20 for the left wall and +16 for the right.
    EXPECT_EQ(l.arg(4), kFrame + 20);
    EXPECT_EQ(r.arg(4), kFrame + 16);
    for (const auto* q : {&l, &r}) {
      EXPECT_EQ(q->arg(3), 0u);
      EXPECT_EQ(q->arg(5), 0u);
      EXPECT_EQ(q->arg(6), 0u);
      EXPECT_EQ(q->arg(7), 0x31u);
      EXPECT_EQ(q->arg(8), 0x32u);
    }
    // The left-wall check runs from the top point to the right point: (10.25, 27) to (13.5, 23).
    // Adding in f32 before widening matches single-precision arithmetic.
    EXPECT_EQ(l.farg(1), f64(10.0f + 0.25f));
    EXPECT_EQ(l.farg(2), f64(20.0f + 7.0f));
    EXPECT_EQ(l.farg(3), f64(10.0f + 3.5f));
    EXPECT_EQ(l.farg(4), f64(20.0f + 3.0f));
    // After a left push the record is at (6, -4), so the right-wall check must run from (6.25, 3)
    // to (3.25, -1.5). Reusing the old position would give (10.25, 27) to (7.25, 22.5), which is
    // expected only without that push.
    const f32 x = c.left_push ? 6.0f : 10.0f;
    const f32 y = c.left_push ? -4.0f : 20.0f;
    EXPECT_EQ(r.farg(1), f64(x + 0.25f));
    EXPECT_EQ(r.farg(2), f64(y + 7.0f));
    EXPECT_EQ(r.farg(3), f64(x + -2.75f));
    EXPECT_EQ(r.farg(4), f64(y + 2.5f));
    EXPECT_EQ(s.f.calls_to(at::mpColl_800439FC).size(), c.left_push ? 1u : 0u);
    EXPECT_EQ(s.f.calls_to(at::mpColl_80043ADC).size(), c.right_push ? 1u : 0u);
    EXPECT_EQ(s.contact_flags(), 0x00002101u);
    // Corner pushes do not set the stop bit, unlike walls met by the detectors before the ceiling
    // step.
    EXPECT_EQ(s.stop_bit(), 0u);
  }
}

TEST(Sub22CeilingStep, CeilingLost) {
  struct Case {
    const char* name;
    // usable is the answer of mpLib_80054ED8 for the ceiling line, clamp the answer of the end
    // clamp mpColl_8004C328_Ceiling.
    u32 flags, usable, clamp;
    u32 result, stop;
    bool clamp_called;
  };
  // An unusable line ends the step at once. Otherwise bit 1 is tested first and ends it without a
  // stop, so flags 3 acts like 1 and not like 2. Next, bit 2 tries the clamp: held gives result 1,
  // not held sets the stop bit. With neither bit the stop bit is set directly.
  const Case cases[] = {
      {"line not usable", 2, 0, 1, 0, 0, false},         {"flags 1: nothing more", 1, 1, 1, 0, 0, false},
      {"flags 3: bit 1 wins", 3, 1, 1, 0, 0, false},     {"flags 0: stop", 0, 1, 1, 0, 0x04, false},
      {"flags 2: held at the end", 2, 1, 1, 1, 0, true}, {"flags 2: not held", 2, 1, 0, 0, 0x04, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CeilingStep s;
    // mpColl_8004B6D8 is left unscripted, which puts each of these cases on the lost-ceiling path.
    s.script.answer(at::mpLib_80054ED8, {c.usable});
    s.script.answer(at::mpColl_8004C328_Ceiling, {c.clamp});
    EXPECT_EQ(s.run(c.flags), c.result);
    EXPECT_EQ(s.f.calls_to(at::mpLib_80054ED8).at(0).arg(3), kCeilingLine);
    const auto clamps = s.f.calls_to(at::mpColl_8004C328_Ceiling);
    EXPECT_EQ(clamps.size(), c.clamp_called ? 1u : 0u);
    if (c.clamp_called) {
      EXPECT_EQ(clamps[0].arg(3), kRecord);
      EXPECT_EQ(clamps[0].arg(4), kCeilingLine);
    }
    EXPECT_EQ(s.stop_bit(), c.stop);
    // The contact bit follows the result: a ceiling regained through the clamp counts as touched,
    // like one that was kept.
    EXPECT_EQ(s.contact_flags(), c.result ? 0x00002101u : 0x00000101u);
    // Corner checks belong to the kept ceiling only; even a successful clamp does not lead to
    // them.
    EXPECT_TRUE(s.f.calls_to(at::mpCheckLeftWall).empty());
  }
}

}  // namespace
}  // namespace korv::game::sub22_tests
