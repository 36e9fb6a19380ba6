// The hambry visitor's and drop-in's processes in lockstep against guest code
// written from their steps, in both floating-point modes: the visitor's
// chance draws over signed halfword parameters and a high draw counter, the
// kind redraw and refusal, the three animation sites, the sounds of each
// kind, the stay and leaving timers; the drop-in's gate, its in-view test at,
// above and below the bound and with NaN, its sounds and re-armed wait.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs two guest routines, kVisitor and kDropIn, through tables of cases and has the lockstep
// bench check each run. A case writes scripted answers at kAnswers and record fields at kGround,
// then check() clears the log head and runs the routine on kGObj. Calls to the registered
// addresses land in stand_in, which logs the registers and hands back the scripted answer. The
// fixture is built anew for each test and mode, but the cases of one test share its memory, so a
// case must write the fields it depends on or rely on the constructor's values.
const korv::testing::GuestCode& guest_code_stage_grhambry_visitor_lockstep();

namespace korv::game::stage_grhambry_visitor_lockstep_test {
namespace {

constexpr u32 kVisitor = 0x801F3894, kDropIn = 0x801F3CC8;
constexpr u32 kRandi = 0x80380580, kDropInTest = 0x801F3F10, kCameraStep = 0x801F3B70, kAnim = 0x801C8138;
constexpr u32 kAnimEnded = 0x801C83D0, kAnimEnded2 = 0x801C84A4, kCollJoint = 0x80055E9C, kCollKeep = 0x80057424;
constexpr u32 kJointOff = 0x80057BC0, kJointOn = 0x80057638, kShow = 0x80371F9C, kHide = 0x80371D9C;
constexpr u32 kTakeBox = 0x80029020, kGiveBox = 0x800290D4, kSound = 0x801C53EC, kUpdateColl = 0x801C2FE0;
constexpr u32 kMapGObj = 0x801C2BA4, kJointOf = 0x801C3FA4, kJointPosition = 0x8000B1CC, kCamTop = 0x80224A80;

constexpr u32 kParamGlobal = 0x804D69D8, kParams = 0x80A00000, kGObj = 0x80A01000, kGround = 0x80A02000;
constexpr u32 kRoot = 0x80A03000, kVisitorGObj = 0x80A04000, kVisitorGround = 0x80A05000;
// The address r2 - 0x2400, as the constructor sets r2 to 0x804DF9E0. It holds 50.0f, the distance
// between camera bound and in-view bound in the drop-in cases: 10 + 50 = 60.
constexpr u32 kSmallData = 0x804DF9E0 - 0x2400;
// Randi's answers (count, then four), the two animation tests, the drop-in
// test, joint 2's height, the camera bound.
constexpr u32 kAnswers = 0x80A80000;
constexpr u32 kLog = 0x80A90000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Keeps the bit pattern, so a NaN reaches guest memory unchanged.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Target picks the answer at compile time, so one body serves all the registered addresses. A
// target without a case is logged and leaves the registers as they were.
template <u32 Target, u32 Ints>
void stand_in(rt::Cpu& c) {
  // Must come before the switch, whose answers overwrite r3 or f1, where the call's arguments may
  // still be.
  testing::log_guest_registers(c, kLog, Target, Ints, 0);
  switch (Target) {
    case kRandi: {
      const u32 n = rt::read32(c, kAnswers);
      rt::write32(c, kAnswers, n + 1);
      // The count picks the answer and sticks at the fourth slot: with {0, 1, 1, 0} the fourth
      // draw and any later one get 0.
      c.regs.gpr[3] = rt::read32(c, kAnswers + 4 + 4 * std::min(n, 3u));
      break;
    }
    case kAnimEnded: c.regs.gpr[3] = rt::read32(c, kAnswers + 0x14); break;
    case kAnimEnded2: c.regs.gpr[3] = rt::read32(c, kAnswers + 0x18); break;
    case kDropInTest: c.regs.gpr[3] = rt::read32(c, kAnswers + 0x1C); break;
    case kTakeBox: c.regs.gpr[3] = 0x80A06000; break;
    case kMapGObj: c.regs.gpr[3] = kVisitorGObj; break;
    case kJointOf: c.regs.gpr[3] = 0x80A07000; break;
    // Fills just the word at +4 of the output that r5 points to; the words beside it keep whatever
    // the caller had there.
    case kJointPosition: rt::write32(c, c.regs.gpr[5] + 4, rt::read32(c, kAnswers + 0x20)); break;
    case kCamTop: {
      const f64 v = std::bit_cast<f32>(rt::read32(c, kAnswers + 0x24));
      // Both halves of the paired register get the value, as a single-precision load would leave
      // them.
      c.regs.fpr[1] = {v, v};
      break;
    }
    default: break;
  }
}

struct HambryVisitorLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  HambryVisitorLockstep() {
    // The test parameter is the floating-point mode, set before the bench is loaded, so a whole
    // test runs in one mode.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_stage_grhambry_visitor_lockstep());
    bench.register_unit("vantor/gr/grhambry");
    bench.register_port(kRandi, stand_in<kRandi, 1>, rt::return_kind::r3);
    bench.register_port(kDropInTest, stand_in<kDropInTest, 0>, rt::return_kind::r3);
    bench.register_port(kCameraStep, stand_in<kCameraStep, 1>, rt::return_kind::none);
    bench.register_port(kAnim, stand_in<kAnim, 3>, rt::return_kind::none);
    bench.register_port(kAnimEnded, stand_in<kAnimEnded, 3>, rt::return_kind::r3);
    bench.register_port(kAnimEnded2, stand_in<kAnimEnded2, 3>, rt::return_kind::r3);
    // These seven calls give no answer, so they share the target 0, which falls to the default
    // case and is only logged.
    for (const u32 one : {kCollJoint, kCollKeep, kJointOff, kJointOn, kGiveBox, kSound, kUpdateColl})
      bench.register_port(one, stand_in<0, 1>, rt::return_kind::none);
    bench.register_port(kShow, stand_in<kShow, 2>, rt::return_kind::none);
    bench.register_port(kHide, stand_in<kHide, 2>, rt::return_kind::none);
    bench.register_port(kTakeBox, stand_in<kTakeBox, 0>, rt::return_kind::r3);
    bench.register_port(kMapGObj, stand_in<kMapGObj, 1>, rt::return_kind::r3);
    bench.register_port(kJointOf, stand_in<kJointOf, 2>, rt::return_kind::r3);
    bench.register_port(kJointPosition, stand_in<kJointPosition, 3>, rt::return_kind::none);
    bench.register_port(kCamTop, stand_in<kCamTop, 0>, rt::return_kind::f1);
    rt::Cpu& c = cpu();
    // r2 and r13 are the small-data bases the guest code addresses its globals from: kParamGlobal
    // is r13 - 0x4CC8. With other values those loads would miss the words written below.
    c.regs.gpr[2] = 0x804DF9E0;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSmallData, 50.0f);
    rt::write32(c, kParamGlobal, kParams);
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kGround);
    rt::write32(c, kGround + 0x14, 0x80000005);
    rt::write32(c, kVisitorGObj + 0x2C, kVisitorGround);
    rt::write32(c, kParams + 0x00, 0xFFFFFFF6);
    // A default for the visitor tests; the drop-in cases overwrite this word with their own range,
    // 0 included.
    rt::write32(c, kParams + 0x04, 8);
    rt::write32(c, kParams + 0x34, 77);
    rt::write32(c, kParams + 0x3C, 0x7FFFFFF0);
    rt::write32(c, kParams + 0x40, 9);
    // Gives the registers distinct values, with the two halves unlike each other: f3 starts as
    // {3.5, -3}. A changed register or a lost half can then be told from an untouched one.
    for (u32 n = 0; n < 32; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  // Restarts the draw count and fills the four slots, repeating the last value of a short list:
  // {0, 2} becomes 0, 2, 2, 2. The list must not be empty, as v.size() - 1 would wrap round.
  void randi(std::vector<u32> v) {
    rt::write32(cpu(), kAnswers, 0);
    for (u32 k = 0; k < 4; ++k) rt::write32(cpu(), kAnswers + 4 + 4 * k, v[std::min<size_t>(k, v.size() - 1)]);
  }
  void check(const std::string& what, u32 fn) {
    // Empties the log before the run, so its entries start from the head again for the new case.
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

TEST_P(HambryVisitorLockstep, VisitorHidden) {
  // The first draw is the chance, which 0 wins, and later draws give the kind: {0, 1, 1, 0} after
  // kind 1 turns down 1 twice and takes 0. A list must end on a kind other than the one before it,
  // since its last answer repeats without end. The halfwords 0xFFFF, 0x8003 and 0x9000 are
  // negative when sign-extended (-1, -32765, -28672), and a counter of 200 would be -56 if read as
  // a signed byte.
  const struct {
    std::string what;
    u32 timer, touches;
    u8 draws, kind;
    u16 touch_draws, touch_den, fallback_den;
    std::vector<u32> randi;
    u32 blocks;
  } cases[] = {
      {"waiting", 5, 1, 3, 1, 9, 4, 4, {0}, 0},
      {"untouched", 0, 0, 3, 1, 9, 4, 4, {0}, 0},
      {"touched, missed", 0, 2, 3, 1, 9, 4, 6, {1}, 0},
      {"counter 200 against 16", 0, 0, 200, 1, 16, 4, 6, {1}, 0},
      {"negative limit", 0, 1, 0, 1, 0xFFFF, 4, 6, {2}, 0},
      {"fallback sign-extended", 0, 0, 9, 1, 9, 4, 0x8003, {1}, 0},
      {"touch sign-extended", 0, 1, 0, 1, 9, 0x9000, 6, {1}, 0},
      {"counter wraps", 0, 1, 255, 1, 9, 4, 6, {1}, 0},
      {"first visit", 0, 1, 9, 255, 9, 4, 6, {0, 0}, 0},
      {"redraws the same kind", 0, 1, 9, 1, 9, 4, 6, {0, 1, 1, 0}, 0},
      {"kind 2 ignores the drop-in", 0, 1, 9, 0, 9, 4, 6, {0, 2}, 1},
      {"kind 1 refused", 0, 1, 9, 2, 9, 4, 6, {0, 1}, 1},
      {"negative timer", 0x80000000u, 1, 9, 2, 9, 4, 6, {0, 1}, 0},
  };
  for (const auto& k : cases) {
    randi(k.randi);
    rt::write32(cpu(), kAnswers + 0x1C, k.blocks);
    rt::write8(cpu(), kGround + 0xC4, 0);
    rt::write8(cpu(), kGround + 0xC5, k.kind);
    rt::write8(cpu(), kGround + 0xC6, k.draws);
    // A marker unlike the stages 0, 1 and 2 of the visiting cases, so a store to this byte shows.
    rt::write8(cpu(), kGround + 0xC7, 0x55);
    rt::write32(cpu(), kGround + 0xC8, k.timer);
    rt::write32(cpu(), kGround + 0xCC, k.touches);
    rt::write16(cpu(), kParams + 0x44, k.touch_draws);
    rt::write16(cpu(), kParams + 0x46, k.touch_den);
    rt::write16(cpu(), kParams + 0x48, k.fallback_den);
    check("hidden: " + k.what, kVisitor);
  }
}

TEST_P(HambryVisitorLockstep, VisitorVisiting) {
  // The states reached after hiding, with 3 and 200 as values beside the named ones. Timers are
  // signed words: 0x80000000 is the lowest value and counts as run out, and 0xFFFFFFFF is -1. A
  // stay_range of 0 covers the stay with no range to draw from.
  const struct {
    std::string what;
    u8 state, kind, stage;
    u32 timer, ended, ended2, stay_range;
  } cases[] = {
      {"arriving, kind 0 in view", 1, 0, 1, 0, 1, 0, 9},
      {"arriving, kind 1 in view", 1, 1, 1, 0, 0, 0, 9},
      {"arriving, kind 2 in view", 1, 2, 1, 0, 1, 0, 0},
      {"arriving, sound played", 1, 2, 2, 0, 0, 0, 9},
      {"arriving, not in view", 1, 2, 0, 0, 1, 0, 9},
      {"staying counts down", 2, 1, 0, 1, 0, 1, 9},
      {"staying waits for the animation", 2, 1, 0, 0, 0, 0, 9},
      {"staying ends", 2, 2, 0, 0x80000000u, 0, 1, 9},
      {"leaving", 4, 2, 0, 0xFFFFFFFFu, 0, 0, 9},
      {"leaving ends", 4, 2, 0, 60, 0, 0, 9},
      {"state 3", 3, 2, 0, 5, 1, 1, 9},
      {"state 200", 200, 2, 0, 5, 1, 1, 9},
  };
  for (const auto& k : cases) {
    randi({6});
    rt::write32(cpu(), kAnswers + 0x14, k.ended);
    rt::write32(cpu(), kAnswers + 0x18, k.ended2);
    rt::write32(cpu(), kParams + 0x40, k.stay_range);
    rt::write8(cpu(), kGround + 0xC4, k.state);
    rt::write8(cpu(), kGround + 0xC5, k.kind);
    rt::write8(cpu(), kGround + 0xC7, k.stage);
    rt::write32(cpu(), kGround + 0xC8, k.timer);
    rt::write32(cpu(), kGround + 0xCC, 3);
    rt::write32(cpu(), kGround + 0xD0, 0x80A06000);
    check(k.what, kVisitor);
  }
}

TEST_P(HambryVisitorLockstep, DropIn) {
  // The height y is held against top + 50, so 60.0 over a top of 10.0 is exactly on the bound and
  // 60.5 is past it, while a NaN fails any ordered comparison. At 1.0e8 single floats are 8 apart,
  // so in single precision the sum is 1.0e8 + 48. The visitor's state and kind decide the gate,
  // and the timers 0xFFFFFFF0 and 0xFFFFFFFE are -16 and -2.
  const struct {
    std::string what;
    u8 state, in_view;
    u32 timer;
    u8 visitor_state, visitor_kind;
    f32 y, top;
    u32 ended, range;
  } cases[] = {
      {"hidden counts down", 0, 7, 1, 1, 0, 0, 0, 0, 8},
      {"gate closed", 0, 7, 0, 2, 1, 0, 0, 0, 8},
      {"visitor hidden", 0, 7, 0, 0, 1, 0, 0, 0, 8},
      {"kind-2 visit", 0, 7, 0xFFFFFFF0u, 4, 2, 0, 0, 0, 8},
      {"in view at equality", 1, 0, 0, 1, 0, 60.0f, 10.0f, 0, 8},
      {"above the bound", 1, 0, 0, 1, 0, 60.5f, 10.0f, 0, 8},
      {"NaN height", 1, 0, 0, 1, 0, kNaN, 10.0f, 1, 8},
      {"rounded bound", 1, 0, 0, 1, 0, 1.0e8f + 8.0f, 1.0e8f, 0, 8},
      {"already in view, ends", 1, 1, 0, 1, 0, 0.0f, 10.0f, 1, 8},
      {"ends on its first frame", 1, 0, 0, 1, 0, 0.0f, 10.0f, 1, 8},
      {"arrived counts down", 2, 1, 3, 1, 1, 0, 0, 0, 8},
      {"arrived, gate closed", 2, 1, 0, 1, 1, 0, 0, 0, 8},
      {"arrived, leaves", 2, 1, 0xFFFFFFFEu, 0, 1, 0, 0, 0, 8},
      {"leaving counts up", 3, 1, 700, 1, 1, 0, 0, 0, 8},
      {"leaving ends", 3, 1, 900, 1, 1, 0, 0, 1, 8},
      {"leaving ends, no range", 3, 1, 900, 1, 1, 0, 0, 1, 0},
      {"unknown state", 9, 1, 4, 1, 1, 0, 0, 1, 8},
  };
  for (const auto& k : cases) {
    randi({5});
    rt::write32(cpu(), kAnswers + 0x14, k.ended);
    set(kAnswers + 0x20, k.y);
    set(kAnswers + 0x24, k.top);
    rt::write32(cpu(), kParams + 0x04, k.range);
    rt::write8(cpu(), kGround + 0xC4, k.state);
    rt::write8(cpu(), kGround + 0xC5, k.in_view);
    rt::write32(cpu(), kGround + 0xC8, k.timer);
    // The drop-in reaches this second record through the kMapGObj answer, kVisitorGObj, whose word
    // at +0x2C points here.
    rt::write8(cpu(), kVisitorGround + 0xC4, k.visitor_state);
    rt::write8(cpu(), kVisitorGround + 0xC5, k.visitor_kind);
    check("drop-in: " + k.what, kDropIn);
  }
}

// The two values go to set_fp_mode, so all the tests above run twice.
INSTANTIATE_TEST_SUITE_P(FpModes, HambryVisitorLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::stage_grhambry_visitor_lockstep_test
