// The swarm creature and its members in lockstep against guest code written
// from their steps, in both floating-point modes: the set-up's draws and flag
// byte, the state entries with their freeze callbacks, the run's fused
// acceleration, the strict blast-zone exit with NaNs, the emitter's edges
// with spans and draws at the conversion edges (negative, past 2^31, NaN),
// the spawn timer, the member descriptor by edge, the member's life and spin
// conversions, its life count-down and its spin through the joint rotation
// store with the assertion texts the guest code names. Stand-ins log their
// arguments and return addresses in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <exception>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/mismatch.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_sorrix_swarm();

namespace korv::game::item_sorrix_swarm_lockstep_test {
namespace item_sorrix_swarm_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A21000;
constexpr u32 kRoot = 0x80A30000, kOwner = 0x80A40000, kOther = 0x80A50000;
constexpr u32 kLog = 0x80900000;       // the stand-ins' calls
constexpr u32 kDraws = 0x80920000;     // TUL_Randi's answers, one per call; the next index at kDrawAt
constexpr u32 kDrawAt = 0x8091FFFC;    //
constexpr u32 kFloats = 0x80921000;    // the float answers, by Answer
constexpr u32 kDescCopy = 0x80922000;  // the descriptor the item core was handed

// Each value is a word index into the float answers. The entry fall_ended is the odd one: it is
// handed back in r3, so tests store it as a plain integer and not through set.
enum Answer : u32 { right, left, top, bottom, cam_top, cam_bottom, angle, fall_ended, interest_x, interest_y };

constexpr u32 kLbDiff = 0x8000D4F8, kLbRotate = 0x8000DB00, kAtan2 = 0x80022C30, kInterest = 0x800307AC;
constexpr u32 kCamTop = 0x80224A80, kCamBottom = 0x80224A98;
constexpr u32 kRight = 0x80224B38, kLeft = 0x80224B50, kTop = 0x80224B68, kBottom = 0x80224B80;
constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kSound = 0x8026AE84, kClearFlag = 0x8026B3A8;
constexpr u32 kForget = 0x8026B894, kMiddle = 0x8026BB88, kGravity = 0x80272860, kFacing = 0x80272980;
constexpr u32 kRebuild = 0x80273318, kStop = 0x80273454, kResetSpin = 0x80274740, kAirborne = 0x802762BC;
constexpr u32 kReleaseStart = 0x80279CDC, kGrowIn = 0x80279FF8, kFallStep = 0x8027A09C, kLanding = 0x8027A118;
constexpr u32 kSetFlagsAll = 0x80371D9C, kDirty = 0x803732E8, kRandi = 0x80380580, kAssert = 0x80388220;

constexpr u32 kSetup = 0x802CE710, kEmpty = 0x802CE7CC, kEvtUnk = 0x802CE7D0, kAnim0 = 0x802CE7F0;
constexpr u32 kPhys0 = 0x802CE870, kColl0 = 0x802CE8C8, kEmitter = 0x802CE8D0, kAnim1 = 0x802CEB9C;
constexpr u32 kPhys1 = 0x802CEC18, kColl1 = 0x802CEC1C, kEnter2 = 0x802CEC24, kAnim2 = 0x802CEC88;
constexpr u32 kPhys2 = 0x802CECAC, kColl2 = 0x802CED2C, kSpawn = 0x802CED54, kMemberSetup = 0x802CEEC8;
constexpr u32 kMemberEvtUnk = 0x802CF0B4, kMemberEnter = 0x802CF0D4, kMemberAnim = 0x802CF120;
constexpr u32 kMemberPhys = 0x802CF154, kMemberColl = 0x802CF3D8;

// kUnitZero and kZero are separate words that both hold 0.0. The emitter test changes the first
// alone.
constexpr u32 kUnitZero = 0x804DD400, kBias = 0x804DD408, kDivisor = 0x804DD410, kCentring = 0x804DD414;
constexpr u32 kOne = 0x804DD420, kZero = 0x804DD424, kMinusOne = 0x804DD428, kDegToRad = 0x804DD42C;
constexpr u32 kAssertFile = 0x804D53B0, kNullText = 0x804D53B8;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// Widens the stored single bits to the double form a floating-point register holds, so NaN and
// infinite answers go through the same path as ordinary ones.
f64 answer(rt::Cpu& c, Answer a) { return ppc::single_to_double(rt::read32(c, kFloats + 4 * a)); }
// Fills both halves of the paired-single register, so no half keeps a value from an earlier call.
void put_f1(rt::Cpu& c, f64 v) { c.regs.fpr[1] = {v, v}; }

// One body serves as every callee: it first logs the call with as many integer, float and vector
// arguments as the template names, then gives the answer its target needs. Logging comes first
// because some cases overwrite r3 or memory the arguments point to. Targets without a case only
// log.
template <u32 Target, u32 Ints, u32 Floats = 0, u32 Vec = 0>
void stand_in(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats, Vec);
  switch (Target) {
    // The range argument is logged but does not limit the answer, which lets tests hand out draws
    // that a real range would forbid. A call past the end of the supplied list returns whatever
    // word lies there.
    case kRandi: {
      const u32 n = rt::read32(c, kDrawAt);
      c.regs.gpr[3] = rt::read32(c, kDraws + 4 * n);
      rt::write32(c, kDrawAt, n + 1);
      break;
    }
    case kRight: put_f1(c, answer(c, right)); break;
    case kLeft: put_f1(c, answer(c, left)); break;
    case kTop: put_f1(c, answer(c, top)); break;
    case kBottom: put_f1(c, answer(c, bottom)); break;
    case kCamTop: put_f1(c, answer(c, cam_top)); break;
    case kCamBottom: put_f1(c, answer(c, cam_bottom)); break;
    case kAtan2: put_f1(c, answer(c, angle)); break;
    // No break is needed: vozaz leaves by an exception, which the assertion test catches, so
    // control does not run on into the next case.
    case kAssert: vozaz("assertion failed");
    case kFallStep: c.regs.gpr[3] = rt::read32(c, kFloats + 4 * fall_ended); break;
    // Clears five words, 0xD20 to 0xD30 inclusive. Two of them are preset by the tests, so a
    // callback stored before the state change is lost and one stored after it survives; the order
    // of the two thus shows in memory.
    case kEnterState:  // as the item core's state change
      for (u32 off = 0xD20; off <= 0xD30; off += 4) rt::write32(c, kItem + off, 0);
      break;
    // Writes the point through the pointer in r3, copying x and y as raw bits and setting z to
    // 1.0, so that a z which ought to be ignored or replaced is not hidden by a zero.
    case kInterest:
      rt::write32(c, c.regs.gpr[3], rt::read32(c, kFloats + 4 * interest_x));
      rt::write32(c, c.regs.gpr[3] + 4, rt::read32(c, kFloats + 4 * interest_y));
      rt::write32(c, c.regs.gpr[3] + 8, 0x3F800000);
      break;
    // Stores first minus second into the third argument. This one does real arithmetic because the
    // emitter's aim depends on the difference.
    case kLbDiff:
      for (u32 i = 0; i < 3; ++i) {
        const f32 a = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + 4 * i));
        const f32 b = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + 4 * i));
        rt::write32(c, c.regs.gpr[5] + 4 * i, bits(a - b));
      }
      break;
    // The three words are 8.0 and the next two singles above it, so swapped or dropped components
    // give different bits.
    case kMiddle:
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, 0x41000000 + i);
      break;
    // The caller builds the descriptor in its own stack frame, so its 0x48 bytes are copied out
    // while they are still valid. The answer is kOther, a non-null object.
    case kCreate:
      for (u32 i = 0; i < 0x48; i += 4) rt::write32(c, kDescCopy + i, rt::read32(c, c.regs.gpr[3] + i));
      c.regs.gpr[3] = kOther;
      break;
    default: break;
  }
}

// Each test gets a fresh bench with neutral constants; the cases then set only the fields that
// matter to them.
struct SorrixLockstep : ::testing::Test {
  SorrixLockstep() {
    bench.load(guest_code_item_sorrix_swarm());
    bench.register_unit("vantor/it/kinds/itsorrix");
    using rt::return_kind::f1;
    using rt::return_kind::none;
    using rt::return_kind::r3;
    // The last argument names the register that carries the result, if there is one. The template
    // numbers must match the callee's real arguments, or an argument would go unlogged.
    bench.register_port(kLbDiff, stand_in<kLbDiff, 3>, none);
    bench.register_port(kLbRotate, stand_in<kLbRotate, 2, 1, 3>, none);
    bench.register_port(kAtan2, stand_in<kAtan2, 0, 2>, f1);
    bench.register_port(kInterest, stand_in<kInterest, 1>, none);
    bench.register_port(kCamTop, stand_in<kCamTop, 0>, f1);
    bench.register_port(kCamBottom, stand_in<kCamBottom, 0>, f1);
    bench.register_port(kRight, stand_in<kRight, 0>, f1);
    bench.register_port(kLeft, stand_in<kLeft, 0>, f1);
    bench.register_port(kTop, stand_in<kTop, 0>, f1);
    bench.register_port(kBottom, stand_in<kBottom, 0>, f1);
    bench.register_port(kCreate, stand_in<kCreate, 1>, r3);
    bench.register_port(kEnterState, stand_in<kEnterState, 3>, none);
    bench.register_port(kSound, stand_in<kSound, 4>, none);
    bench.register_port(kClearFlag, stand_in<kClearFlag, 1>, none);
    bench.register_port(kForget, stand_in<kForget, 2>, none);
    bench.register_port(kMiddle, stand_in<kMiddle, 2>, none);
    bench.register_port(kGravity, stand_in<kGravity, 1, 2>, none);
    bench.register_port(kFacing, stand_in<kFacing, 1>, none);
    bench.register_port(kRebuild, stand_in<kRebuild, 2>, none);
    bench.register_port(kStop, stand_in<kStop, 1>, none);
    bench.register_port(kResetSpin, stand_in<kResetSpin, 1>, none);
    bench.register_port(kAirborne, stand_in<kAirborne, 1>, none);
    bench.register_port(kReleaseStart, stand_in<kReleaseStart, 1, 1>, none);
    bench.register_port(kGrowIn, stand_in<kGrowIn, 1>, none);
    bench.register_port(kFallStep, stand_in<kFallStep, 1>, r3);
    bench.register_port(kLanding, stand_in<kLanding, 2>, r3);
    bench.register_port(kSetFlagsAll, stand_in<kSetFlagsAll, 2>, none);
    bench.register_port(kDirty, stand_in<kDirty, 1>, none);
    bench.register_port(kRandi, stand_in<kRandi, 1>, r3);
    bench.register_port(kAssert, stand_in<kAssert, 3>, none);
    // The steps reach everything from the object: the joint at 0x28, the item at 0x2C, and from
    // the item the kind data, whose second word leads to the attributes.
    word(kGObj + 0x28, kRoot);
    word(kGObj + 0x2C, kItem);
    word(kItem + 0x04, kGObj);
    word(kItem + 0xC4, kKindData);
    word(kItem + 0x518, kOwner);
    word(kKindData + 4, kAttrs);
    put(kUnitZero, 0.0f);
    // This is 2^52 + 2^31, used to turn a signed word into a double. The word with its sign bit
    // flipped goes under the high word 0x43300000 and the bias is subtracted: 17 becomes
    // 0x80000011, and the difference is 17.0.
    rt::write64(cpu(), kBias, 0x4330000080000000ull);
    put(kDivisor, 2.0f);
    put(kCentring, 0.5f);
    put(kOne, 1.0f);
    put(kZero, 0.0f);
    put(kMinusOne, -1.0f);
    word(kDegToRad, 0x3C8EFA35);
    const char file[] = "jobj.h", null_text[] = "jobj";
    // sizeof counts the terminating zero, so the guest strings end properly.
    for (u32 i = 0; i < sizeof file; ++i) rt::write8(cpu(), kAssertFile + i, u8(file[i]));
    for (u32 i = 0; i < sizeof null_text; ++i) rt::write8(cpu(), kNullText + i, u8(null_text[i]));
    // One distinct pointer for each of the 26 forms, so the pointer passed to the rebuild tells
    // which form was picked: form 25 gives 0x80701900.
    for (u32 n = 0; n < 26; ++n) word(kAttrs + 0x24 + 4 * n, 0x80700000 + 0x100 * n);
    // r28 to r31 and f31 must be given back unchanged by a callee. Known values here (r28 holds
    // 0x1C007) make a lost or wrongly saved register visible.
    for (u32 r = 28; r < 32; ++r) cpu().regs.gpr[r] = 0x1000 * r + 7;
    cpu().regs.fpr[31] = {123.0, 123.0};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, bits(v)); }
  void word(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  void set(Answer a, f32 v) { put(kFloats + 4 * a, v); }
  // Takes the answers in the order in which the step asks for them. Words beyond the new list keep
  // their former contents, so a case must supply as many draws as its path uses.
  void draws(std::initializer_list<u32> values) {
    u32 i = 0;
    for (const u32 v : values) word(kDraws + 4 * i++, v);
    word(kDrawAt, 0);
  }
  void bounds(f32 r, f32 l, f32 t, f32 b) {
    set(right, r);
    set(left, l);
    set(top, t);
    set(bottom, b);
  }
  // Rewinding the log and the draw index lets one case check several steps from the same start.
  // Clearing fpscr keeps sticky exception bits of the previous case out of this one. The second
  // argument, kOther, serves the steps that take two objects.
  void check(const std::string& what, u32 fn) {
    word(kLog, 0);
    word(kDrawAt, 0);
    cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, what, fn, {kGObj, kOther});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

// The first draw picks the form and the second the direction, where zero means left and every
// other word right.
TEST_F(SorrixLockstep, SetupDrawsTheFormAndDirection) {
  struct Case {
    const char* what;
    u32 form, dir, count;
    u8 flags;
  };
  // The flag bytes hold the 0x10 bit set and clear, among ones and among zeros, so a change to a
  // neighbouring bit would show.
  const Case cases[] = {
      {"last form, right", 25, 1, 3, 0xFF},
      {"first form, left", 0, 0, 0, 0x10},
      {"any non-zero draw runs right", 13, 0x80000000, 0x80000000, 0x00},
      {"negative count copied", 7, 2, 0xFFFFFFFF, 0xEF},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    draws({k.form, k.dir});
    word(kAttrs + 0x18, k.count);
    put(kAttrs + 0x00, 0.3f);
    rt::write8(cpu(), kItem + 0xDCC, k.flags);
    // A junk timer, so that the step's clearing of it is visible.
    word(kItem + 0xE38, 0xDEADBEEF);
    put(kItem + 0x2C, -1.0f);
    word(kItem + 0xD28, 0x11111111);
    check(k.what, kSetup);
  });
}

// When the fall step answers non-zero, the creature stops, takes the hop as its vertical speed and
// enters state 0; at zero it goes on falling. The two entry functions are then checked from the
// same case.
TEST_F(SorrixLockstep, StateEntriesAndTheFallsEnd) {
  struct Case {
    const char* what;
    u32 ended;
    f32 hop;
  };
  const Case cases[] = {{"fall goes on", 0, 3.5f},
                        {"fall ended", 1, 3.5f},
                        {"any non-zero ends it", 0x80000000, -0.0f},
                        {"NaN hop", 1, kNaN}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Stored as an integer, since the step tests it as a whole word: 0x80000000 has to count as
    // ended although its low bits are zero.
    word(kFloats + 4 * fall_ended, k.ended);
    put(kAttrs + 0x08, k.hop);
    put(kItem + 0x44, -7.0f);
    word(kItem + 0xD28, 0x11111111);
    word(kItem + 0xD2C, 0x22222222);
    check(k.what, kPhys2);
    check(fmt::format("{}: state 2 entry", k.what), kEnter2);
    check(fmt::format("{}: member state 0 entry", k.what), kMemberEnter);
  });
}

// The new speed is accel times direction plus the old speed, rounded once.
TEST_F(SorrixLockstep, RunAccelerationIsFused) {
  struct Case {
    const char* what;
    f32 accel, dir, vx;
  };
  // The product of these is 1 + 2^-24 - 2^-47, just under the midpoint between 1 and the next
  // single. Rounded on its own it becomes 1.0, and adding -1 gives 0; the fused form keeps about
  // 5.96e-8.
  const f32 up = std::bit_cast<f32>(0x3F800001u), down = std::bit_cast<f32>(0x3F7FFFFFu);
  // The other cases overflow (6e38 is beyond a single), keep a negative zero, subtract infinities
  // and underflow (1e-50 is below the smallest subnormal).
  const Case cases[] = {
      {"fused rounding shows", up, down, -1.0f}, {"left run", 0.75f, -1.0f, 1.0f},
      {"huge sum", 3e38f, 1.0f, 3e38f},          {"signed zero", -0.0f, 1.0f, -0.0f},
      {"NaN direction", 0.75f, kNaN, 1.0f},      {"infinite speed", kInf, -1.0f, kInf},
      {"tiny product", 1e-30f, 1e-20f, 0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(kAttrs + 0x04, k.accel);
    put(kAttrs + 0x0C, -0.125f);
    put(kAttrs + 0x10, 2.5f);
    put(kItem + 0xE34, k.dir);
    put(kItem + 0x40, k.vx);
    check(k.what, kPhys0);
  });
}

TEST_F(SorrixLockstep, ExitTestIsStrictAndOrdered) {
  struct Case {
    const char* what;
    f32 x, y, r, l, t, b;
  };
  // Standing exactly on a bound is not yet past it. A NaN makes a comparison false, so NaN alone
  // causes no exit; in the last case the right bound can't decide and a later one must.
  const Case cases[] = {
      {"inside", 0.0f, 0.0f, 200.0f, -200.0f, 150.0f, -100.0f},
      {"on every offset", 200.0f, 150.0f, 200.0f, 200.0f, 150.0f, 150.0f},
      {"past the right", 200.5f, 0.0f, 200.0f, -200.0f, 150.0f, -100.0f},
      {"past the left", -200.5f, 0.0f, 200.0f, -200.0f, 150.0f, -100.0f},
      {"past the top", 0.0f, 151.0f, 200.0f, -200.0f, 150.0f, -100.0f},
      {"past the bottom", 0.0f, -101.0f, 200.0f, -200.0f, 150.0f, -100.0f},
      {"NaN position", kNaN, kNaN, 200.0f, -200.0f, 150.0f, -100.0f},
      {"NaN bounds", 0.0f, 0.0f, kNaN, kNaN, kNaN, kNaN},
      {"NaN right, past the bottom", 1e9f, -1e9f, kNaN, 2e9f, 3e9f, -0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(kItem + 0x4C, k.x);
    put(kItem + 0x50, k.y);
    bounds(k.r, k.l, k.t, k.b);
    // Used only when the creature leaves, since the exit runs straight into the emitter: edge 0, a
    // step of 5 and a non-zero sound draw.
    draws({0, 5, 1});
    check(k.what, kAnim0);
  });
}

// The emitter draws three times: the edge, the step along it and the choice of sound. The span
// passed to the second draw is the height for the right and left edges and the width otherwise,
// truncated to an integer: 150.5 - -100.25 = 250.75 gives 250.
TEST_F(SorrixLockstep, EmitterEdgesSpansAndDraws) {
  struct Case {
    const char* what;
    u32 edge, drawn, sound;
    f32 r, l, t, b;
  };
  // PowerPC conversion saturates: a height of 4e9 becomes 0x7FFFFFFF, a width of -6e9 becomes
  // 0x80000000, and NaN also becomes 0x80000000. The draw 16777217 is 2^24 + 1, which rounds to
  // 16777216 as a single.
  const Case cases[] = {
      {"right edge", 0, 17, 1, 200.0f, -200.0f, 150.5f, -100.25f},
      {"left edge", 1, 0, 0, 200.0f, -200.0f, 150.5f, -100.25f},
      {"top edge", 2, 399, 1, 200.75f, -200.0f, 150.0f, -100.0f},
      {"bottom edge", 3, 3, 0, 200.75f, -200.0f, 150.0f, -100.0f},
      {"any other edge is the bottom", 4, 8, 1, 10.0f, 5.0f, 3.0f, 1.0f},
      {"a negative edge is the bottom", 0xFFFFFFFF, 8, 0, 10.0f, 5.0f, 3.0f, 1.0f},
      {"span past 2^31", 0, 0x7FFFFFFF, 1, 0.0f, 0.0f, 3e9f, -1e9f},
      {"span below -2^31", 2, 0x80000000, 0, -3e9f, 3e9f, 0.0f, 0.0f},
      {"NaN span", 1, 0xFFFFFFFB, 1, 1.0f, 0.0f, kNaN, 0.0f},
      {"NaN width", 3, 16777217, 0, kNaN, 0.0f, 0.0f, 0.0f},
      {"negative span", 0, 0xFFFFFF00, 2, 1.0f, 0.0f, -50.5f, 50.5f},
      {"draw not exact as a single", 2, 16777217, 1, 1e8f, -1e8f, 1.0f, 0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    draws({k.edge, k.drawn, k.sound});
    bounds(k.r, k.l, k.t, k.b);
    set(interest_x, 12.5f);
    set(interest_y, -40.0f);
    set(angle, 0.75f);
    put(kAttrs + 0x14, 6.0f);
    // A non-zero value for one edge shows whether the constant is really loaded from memory; a
    // zero built into the port would then differ from the guest code.
    put(kUnitZero, k.edge == 3 ? 0.5f : 0.0f);
    word(kItem + 0xE58, 0xDEADBEEF);
    put(kItem + 0x40, 9.0f);
    check(k.what, kEmitter);
  });
  put(kUnitZero, 0.0f);
}

// On expiry a member is spawned, the timer is reloaded with base plus a draw (7 + 2 = 9) and the
// count goes down; the step reports the end when the count reaches exactly zero.
TEST_F(SorrixLockstep, SpawnTimerCountsDownToTheLastMember) {
  struct Case {
    const char* what;
    u32 timer, left, random, base, drawn;
  };
  // The edge cases rest on 32-bit wrapping. Timer 0x80000000 steps down to 0x7FFFFFFF and so
  // waits, a count of 0 goes to -1 and misses the test for zero, and 0x80000000 + 0xFFFFFFFF gives
  // an interval of 0x7FFFFFFF.
  const Case cases[] = {
      {"first member at once", 0, 2, 5, 7, 2},
      {"only member", 0, 1, 5, 7, 2},
      {"waiting", 5, 2, 5, 7, 2},
      {"lowest timer wraps and waits", 0x80000000, 2, 5, 7, 2},
      {"no members left never ends", 0, 0, 5, 7, 2},
      {"negative interval", 0, 3, 0xFFFFFFFF, 0x80000000, 0xFFFFFFFF},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    word(kItem + 0xE38, k.timer);
    word(kItem + 0xE3C, k.left);
    word(kAttrs + 0x1C, k.random);
    word(kAttrs + 0x20, k.base);
    word(kItem + 0xE58, 0);
    set(cam_top, 60.0f);
    set(cam_bottom, -20.0f);
    // The first draw places the member along the edge; the second is for the timer.
    draws({4, k.drawn});
    check(k.what, kAnim1);
  });
}

// The random offset spans half the camera's height: (60 - -20) / 2 = 40. Unlike the emitter, which
// treats an unknown edge as the bottom, the spawn leaves the start point alone for edges other
// than 0 to 3.
TEST_F(SorrixLockstep, MemberDescriptorByEdge) {
  struct Case {
    const char* what;
    u32 edge, drawn;
    f32 top, bottom;
  };
  const Case cases[] = {
      {"right edge", 0, 4, 60.0f, -20.0f},
      {"left edge", 1, 39, 60.25f, -20.5f},
      {"top edge", 2, 0, 60.0f, -20.0f},
      {"bottom edge", 3, 77, 61.0f, -20.0f},
      {"edge 4 leaves the point", 4, 1, 60.0f, -20.0f},
      {"edge -1 leaves the point", 0xFFFFFFFF, 1, 60.0f, -20.0f},
      {"span past 2^31", 0, 0x7FFFFFFF, 1e10f, 0.0f},
      {"negative span", 2, 0xFFFFFFF0, -1e10f, 0.0f},
      {"NaN span", 1, 0x80000000, kNaN, 0.0f},
      {"draw not exact as a single", 3, 16777219, 1e9f, -1e9f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    word(kItem + 0xE58, k.edge);
    // All six components of point and velocity differ, so a field copied to the wrong place in the
    // descriptor is noticed.
    put(kItem + 0xE40, -200.5f);
    put(kItem + 0xE44, 10.25f);
    put(kItem + 0xE48, 0.125f);
    put(kItem + 0xE4C, 1.5f);
    put(kItem + 0xE50, -2.5f);
    put(kItem + 0xE54, 3.5f);
    put(kItem + 0x2C, -1.0f);
    set(cam_top, k.top);
    set(cam_bottom, k.bottom);
    draws({k.drawn});
    check(k.what, kSpawn);
  });
}

// Covers the integer life turned into a float, the choice of the axis to damp, and the three spin
// rates. Each rate is a draw below the truncated sum of its two limits, less the second: limits 3
// and 1 give a range of 4, and a draw of 2 gives 1.0.
TEST_F(SorrixLockstep, MemberSetupConversions) {
  struct Case {
    const char* what;
    u32 life;
    f32 vx, vy, pos, neg;
    u32 drawn;
  };
  // Only a strictly larger x speed damps y. Equal magnitudes fail that test, and so does a NaN on
  // either side, hence x is damped. In the last case 0.75 + 0.125 truncates to a range of 0.
  const Case cases[] = {
      {"x larger: y damped", 30, 4.0f, -2.0f, 3.0f, 1.0f, 2},
      {"equal magnitudes damp x", 0xFFFFFFFB, -2.0f, 2.0f, 0.5f, 0.25f, 0},
      {"NaN damps x", 0x7FFFFFFF, kNaN, 1.0f, 1e10f, 0.0f, 0x7FFFFFFF},
      {"lowest life", 0x80000000, 1.0f, kNaN, -3e9f, 0.0f, 0x80000000},
      {"life not exact as a single", 16777217, 0.0f, -0.0f, kNaN, 1.0f, 0xFFFFFFFF},
      {"range below one", 0, 1e-30f, 0.0f, 0.75f, 0.125f, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    word(kAttrs + 0x00, k.life);
    // Three pairs of limits, one pair for each axis, from 0x04 to 0x18; the damping factor follows
    // at 0x1C.
    for (u32 off = 0x04; off <= 0x14; off += 8) {
      put(kAttrs + off, k.pos);
      put(kAttrs + off + 4, k.neg);
    }
    put(kAttrs + 0x1C, 0.3f);
    put(kItem + 0x40, k.vx);
    put(kItem + 0x44, k.vy);
    rt::write8(cpu(), kItem + 0xDCC, 0xFF);
    // The first draw comes before the spin draws. The other three are made to differ (2, 3 and 5
    // in the first case), so axes taken in the wrong order show up.
    draws({25, k.drawn, k.drawn ^ 1, k.drawn + 3});
    check(k.what, kMemberSetup);
  });
}

TEST_F(SorrixLockstep, MemberLifeCountsDown) {
  struct Case {
    const char* what;
    f32 life;
  };
  // One is subtracted per frame. The single just above 1.0 leaves 2^-23, still positive, while
  // 1e-45 is a subnormal, where a floating-point mode that flushes such values could matter.
  const Case cases[] = {{"last frame", 1.0f},     {"frames left", 2.5f},
                        {"already below", -3.0f}, {"NaN", kNaN},
                        {"tiny", 1e-45f},         {"just above one", std::bit_cast<f32>(0x3F800001u)},
                        {"minus infinity", -kInf}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(kItem + 0xD44, k.life);
    check(k.what, kMemberAnim);
  });
}

// Each angle advances by its rate in degrees, is converted to radians and stored in the joint;
// then one velocity component is damped, x if the flag word is non-zero and y if it is zero.
TEST_F(SorrixLockstep, MemberSpinsThroughTheRotationStore) {
  struct Case {
    const char* what;
    u32 root, flags, damp;
    f32 angle, rate;
  };
  // At -1e10 neighbouring singles are 1024 apart, so a rate of 3.25 is lost in rounding. The flag
  // words cover the branches that decide whether the joint is marked dirty.
  const Case cases[] = {
      {"plain joint, x damped", kRoot, 0, 1, 89.0f, 1.0f},
      {"plain joint, y damped", kRoot, 0, 0, -1e10f, 3.25f},
      {"any non-zero damps x", kRoot, 0, 0x80000000, 720.5f, -0.1f},
      {"dirty already", kRoot, 0x40, 0, 1.0f, 2.0f},
      {"dirty bit with its own matrix", kRoot, 0x00800040, 1, 1.0f, 2.0f},
      {"not to be marked", kRoot, 0x02000000, 0, 1.0f, 2.0f},
      {"NaN angle", kRoot, 0, 1, kNaN, 2.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    word(kGObj + 0x28, k.root);
    word(kRoot + 0x14, k.flags);
    // Each axis gets its own angle and rate: 89, 90 and 91 with rates 1, 2 and 3 become 90, 92 and
    // 94.
    for (u32 i = 0; i < 3; ++i) {
      put(kItem + 0xE34 + 4 * i, k.angle + f32(i));
      put(kItem + 0xE40 + 4 * i, k.rate * f32(i + 1));
    }
    word(kItem + 0xE4C, k.damp);
    put(kItem + 0x40, 3.0f);
    put(kItem + 0x44, -5.0f);
    put(kAttrs + 0x20, 0.9f);
    check(k.what, kMemberPhys);
  });
  word(kGObj + 0x28, kRoot);
}

// The stop of the joint rotation store: the guest code's file name, line and
// expression texts reach the assertion, and both sides stop there.
TEST_F(SorrixLockstep, MemberSpinAssertsOnItsJoint) {
  struct Case {
    const char* what;
    u32 root, flags, line, text;
  };
  // A text of 0 means the quaternion expression, whose address comes from the guest code's symbol
  // and so can't be written in the table.
  const Case cases[] = {
      {"null joint", 0, 0, 639, kNullText},
      {"quaternion joint", kRoot, 0x00020000, 640, 0},
      {"quaternion with a dirty matrix", kRoot, 0x00020040, 640, 0},
  };
  const u32 quaternion_text = guest_code_item_sorrix_swarm().symbol("QUATERNION_TEXT");
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    word(kGObj + 0x28, k.root);
    word(kRoot + 0x14, k.flags);
    put(kItem + 0xE34, 30.0f);
    put(kItem + 0xE40, 1.5f);
    word(kLog, 0);
    cpu().regs.gpr[3] = kGObj;
    std::string stop;
    try {
      // Calls the bench directly, because the helper expects a clean finish and here the run has
      // to end in an exception. That is why r3 and the log are set by hand above.
      bench.check(kMemberPhys);
    } catch (...) {
      stop = rt::describe_vozaz(std::current_exception());
    }
    // If nothing was thrown, the text is empty and this fails. The next line makes sure that the
    // stop is the assertion and not a disagreement between the two sides.
    EXPECT_NE(stop.find("assertion failed"), std::string::npos) << stop;
    EXPECT_EQ(stop.find("mismatch"), std::string::npos) << stop;
    // The log starts with its count, and entries of fixed size follow, so the last one begins at
    // count - 1 entries past the first. It holds the target, then the three integer arguments.
    const u32 last = kLog + 4 + testing::kWideCallLogEntry * (rt::read32(cpu(), kLog) - 1);
    EXPECT_EQ(rt::read32(cpu(), last), kAssert);
    EXPECT_EQ(rt::read32(cpu(), last + 4), kAssertFile);
    EXPECT_EQ(rt::read32(cpu(), last + 8), k.line);
    EXPECT_EQ(rt::read32(cpu(), last + 12), k.text ? k.text : quaternion_text);
  });
  word(kGObj + 0x28, kRoot);
}

// These steps need no set-up of their own: they return at once or pass their arguments on to a
// shared callee, so the order and values of the logged arguments are the main thing compared.
TEST_F(SorrixLockstep, SharedShapes) {
  struct Case {
    const char* what;
    u32 fn;
  };
  const Case cases[] = {
      {"empty", kEmpty},    {"forget", kEvtUnk},      {"member forget", kMemberEvtUnk},
      {"run coll", kColl0}, {"emitter phys", kPhys1}, {"emitter coll", kColl1},
      {"grow in", kAnim2},  {"landing", kColl2},      {"member coll", kMemberColl},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) { check(k.what, k.fn); });
}

}  // namespace
}  // namespace item_sorrix_swarm_lockstep_test
}  // namespace korv::game::item_sorrix_swarm_lockstep_test
