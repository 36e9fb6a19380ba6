// Brisko's up special in lockstep against guest code written from its steps,
// in both floating-point modes: the ball contact box with its fused raised
// centre, the ground launch entry's thresholds, the ground launch physics'
// fused deceleration and tolerances, the ground launch collision's slope
// angle, the wall turn of the air launch with its
// range loops and side choices, the air launch's physics with the inline
// square root, the two calls of the square root and the drop, and the air
// launch's collision with its landing, crash, ledge, three rebounds and two
// wall slides, each call returning after its own site.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ft_damage_call_log.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_brisko_up_special_lockstep();

namespace korv::game::ft_brisko_up_special_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kFighter = 0x80A10000, kAttrs = 0x80A30000, kAnswers = 0x80980000;
// Base of the constant area, loaded into r2. The table in constants() sits at negative offsets
// from it, so 0x7100 means address 0x804D88E0.
constexpr u32 kSda2 = 0x804DF9E0;
constexpr u32 kModVel = 0x80117F24, kAirPhys = 0x80119254, kAirColl = 0x801198DC;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// Floats go into guest memory as raw bit patterns, which keeps the sign of zero and the NaN
// payload exactly as a case gives them.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single_of(rt::Cpu& c, u32 addr) { return std::bit_cast<f32>(rt::read32(c, addr)); }
// Fills both halves of the paired-single register, as a single-precision result does on this
// processor; setting one half would leave a stale value in the other.
void answer_f1(rt::Cpu& c, f32 v) { c.regs.fpr[1] = {f64(v), f64(v)}; }

// Indexes eight-byte records at kAnswers: first the word for r3, then the float for f1. kAngle is
// 1, so its float lies at kAnswers + 12.
enum Slot : u32 { kLanded, kAngle, kCliff, kOnGround };

// Stand-ins: each logs its call (the arguments the guest tables name), then
// computes or answers.
template <u32 Target, u32 Ints, u32 Floats, bool Cr6 = false>
void logged(rt::Cpu& c) {
  // Writes no result of its own, unlike answering below, so it suits callees whose effect on the
  // caller does not matter to a case.
  testing::log_damage_call(c, Target, Ints, Floats, Cr6);
}
// Reads its record at the moment of the call, so a test can change the answer between cases
// without registering the port again. Both r3 and f1 are loaded, whichever of them the return kind
// names. Inside this template Slot is the number passed in and hides the enum of that name.
template <u32 Target, u32 Ints, u32 Slot>
void answering(rt::Cpu& c) {
  testing::log_damage_call(c, Target, Ints, 0);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 8 * Slot);
  answer_f1(c, std::bit_cast<f32>(rt::read32(c, kAnswers + 8 * Slot + 4)));
}
// Both arguments are narrowed to single first, the arc tangent is taken in double, and the result
// is rounded once. Computing it keeps the answer dependent on the operands, so a swapped or
// wrongly signed argument changes what follows.
void atan2f_in(rt::Cpu& c) {
  testing::log_damage_call(c, 0x80022C30, 0, 2);
  answer_f1(c, f32(std::atan2(f64(f32(c.regs.fpr[1].ps0)), f64(f32(c.regs.fpr[2].ps0)))));
}
// Unlike atan2f_in, this passes ps0 on at double width and rounds just the result; sinf_in does
// the same.
void cosf_in(rt::Cpu& c) {
  testing::log_damage_call(c, 0x80326240, 0, 1);
  answer_f1(c, f32(std::cos(c.regs.fpr[1].ps0)));
}
void sinf_in(rt::Cpu& c) {
  testing::log_damage_call(c, 0x803263D4, 0, 1);
  answer_f1(c, f32(std::sin(c.regs.fpr[1].ps0)));
}
// Here the narrowing comes before the root, so the root itself is taken in single precision. A
// negative argument yields a NaN.
void sqrtf_in(rt::Cpu& c) {
  testing::log_damage_call(c, 0x8000D5BC, 0, 1);
  answer_f1(c, std::sqrt(f32(c.regs.fpr[1].ps0)));
}
// Turns the vector at r3 about z by f1.
void rotate_in(rt::Cpu& c) {
  testing::log_damage_call(c, 0x8000D8F4, 2, 1);
  const u32 v = c.regs.gpr[3];
  // Both components are read before either is written, since the new y still needs the old x. The
  // vector (1, 0) turned by a quarter turn becomes about (0, 1); z is left alone.
  const f64 a = c.regs.fpr[1].ps0, x = single_of(c, v), y = single_of(c, v + 4);
  rt::write32(c, v, bits(f32(x * std::cos(a) - y * std::sin(a))));
  rt::write32(c, v + 4, bits(f32(x * std::sin(a) + y * std::cos(a))));
}
// Mirrors the vector at r3 about the normal at r4.
void mirror_in(rt::Cpu& c) {
  testing::log_damage_call(c, 0x8000DC6C, 2, 0);
  const u32 v = c.regs.gpr[3], n = c.regs.gpr[4];
  // The dot product is finished before the first write, because the second loop overwrites v in
  // place. With v = (2, 1, 0) and n = (-1, 0, 0), d is -2 and x becomes 2 - 2 * -2 * -1 = -2,
  // giving (-2, 1, 0). The result is a true mirror image for a normal of unit length only.
  f64 d = 0;
  for (u32 k = 0; k < 3; ++k) d += f64(single_of(c, v + 4 * k)) * f64(single_of(c, n + 4 * k));
  for (u32 k = 0; k < 3; ++k)
    rt::write32(c, v + 4 * k, bits(f32(f64(single_of(c, v + 4 * k)) - 2 * d * f64(single_of(c, n + 4 * k)))));
}
// Holds the x velocity of the fighter at r3 within +-f1.
void clamp_in(rt::Cpu& c) {
  testing::log_damage_call(c, 0x8007D440, 1, 1);
  const u32 vx = c.regs.gpr[3] + 0x80;
  // The velocity is read once, so the second test does not see what the first one wrote. A NaN
  // fails both comparisons and stays as it is. A bound of zero turns a positive velocity into +0
  // and a negative one into -0.
  const f32 b = f32(c.regs.fpr[1].ps0), x = single_of(c, vx);
  if (x > b) rt::write32(c, vx, bits(b));
  if (x < -b) rt::write32(c, vx, bits(-b));
}
// The ball's history: entry 2 x r5 from the table at kBallHistory, logged
// with whether the destination lies in the caller's frame.
constexpr u32 kBallHistory = 0x80990000;
void history_in(rt::Cpu& c) {
  // Entries are three words long, so r5 = 2 copies from byte 24 of the table. A destination within
  // 0x100 bytes above the stack pointer is logged as 1, because a local buffer's address depends
  // on the frame layout and would differ without meaning anything. The real r4 is put back after
  // logging.
  const u32 to = c.regs.gpr[4], i = c.regs.gpr[5];
  const u32 saved = c.regs.gpr[4];
  c.regs.gpr[4] = (to >= c.regs.gpr[1] && to < c.regs.gpr[1] + 0x100) ? 1 : to;
  testing::log_damage_call(c, 0x802AB3F0, 3, 0);
  c.regs.gpr[4] = saved;
  for (u32 k = 0; k < 3; ++k) rt::write32(c, to + 4 * k, rt::read32(c, kBallHistory + 12 * i + 4 * k));
}
// The ground movement: the self velocity from the ground speed along a slope.
void ground_move_in(rt::Cpu& c) {
  testing::log_damage_call(c, 0x8007CB74, 1, 0);
  // r3 holds the game object here, not the fighter, hence the extra load through 0x2C. The factors
  // 0.8 and -0.6 form a unit vector, so a ground speed of 2.5 gives the velocity (2.0, -1.5).
  const u32 fp = rt::read32(c, c.regs.gpr[3] + 0x2C);
  const f32 s = single_of(c, fp + 0xEC);
  rt::write32(c, fp + 0x80, bits(s * 0.8f));
  rt::write32(c, fp + 0x84, bits(s * -0.6f));
}
// The variadic effect spawn: its integers, CR bit 6 and the angle at r6.
void spawn_in(rt::Cpu& c) {
  // CR bit 6 is logged because a variadic caller uses it to say whether floating-point registers
  // carry arguments. The angle is passed by address, so its value is copied to the word just in
  // front of the log; the pointer alone would not show a wrong angle.
  testing::log_damage_call(c, 0x8005FDDC, 4, 0, true);
  rt::write32(c, testing::kDamageCallLog - 4, rt::read32(c, c.regs.gpr[6]));
  c.regs.gpr[3] = 0;
}

// Builds a fresh bench for each test and mode, so guest memory and ports registered by one test do
// not reach the next.
struct BriskoUpSpecialLockstep : ::testing::TestWithParam<u8> {
  BriskoUpSpecialLockstep() {
    bench.load(guest_code_ft_brisko_up_special_lockstep());
    bench.register_unit("vantor/ft/kinds/ftBrisko/ftbriskospecialhi");
    ppc::set_fp_mode(GetParam());
    rt::Cpu& c = bench.cpu();
    c.regs.gpr[2] = kSda2;
    constants(-0.0f);
    // Links the three blocks: the object points to its fighter at 0x2C, the fighter's first word
    // points back, and 0x2D4 leads to the attributes.
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    using namespace rt::return_kind;
    port(0x80022C30, atan2f_in, f1);
    port(0x80326240, cosf_in, f1);
    port(0x803263D4, sinf_in, f1);
    port(0x8000D5BC, sqrtf_in, f1);
    port(0x8000D8F4, rotate_in, none);
    port(0x8007592C, logged<0x8007592C, 2, 1>, none);
    port(0x8000D620, answering<0x8000D620, 2, kAngle>, f1);
    port(0x8000DC6C, mirror_in, none);
    port(0x8000E19C, logged<0x8000E19C, 0, 1>, f1);
    port(0x8005B880, logged<0x8005B880, 1, 0>, none);
    port(0x8005FDDC, spawn_in, r3);
    port(0x80097D40, logged<0x80097D40, 1, 0>, none);
    port(0x8007D7FC, logged<0x8007D7FC, 1, 0>, none);
    port(0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, none);
    port(0x800822A4, answering<0x800822A4, 2, kLanded>, r3);
    port(0x80081298, answering<0x80081298, 1, kCliff>, r3);
    port(0x80081370, logged<0x80081370, 1, 0>, none);
    port(0x8007D440, clamp_in, none);
    port(0x8006EBA4, logged<0x8006EBA4, 1, 0>, none);
    port(0x802AB3F0, history_in, none);
    port(0x8007D60C, logged<0x8007D60C, 1, 0>, none);
    port(0x80082708, answering<0x80082708, 1, kOnGround>, r3);
    port(0x8007CB74, ground_move_in, none);
    port(0x80118570, logged<0x80118570, 1, 0>, none);  // the air entry is checked on the fixture
    // Default attributes, some of which tests overwrite. 0x64 is set nowhere else, and its 10 is
    // the 10 added to 90 degrees in the air collision test's threshold, so the two must change
    // together.
    attr(0x50, 0.125f);
    attr(0x54, 3.0f);
    attr(0x5C, 0.25f);
    attr(0x64, 10.0f);
  }
  // The mode is set outside the fixture and would outlive it, so console semantics are put back
  // for whatever runs next.
  ~BriskoUpSpecialLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }

  // The parameter sets just the zero at 0x804D9734, whose sign the collision test varies; the zero
  // at offset 0x7100 in the table below stays positive.
  void constants(f32 zero) {
    rt::Cpu& c = bench.cpu();
    rt::write32(c, 0x804D9734, bits(zero));
    rt::write32(c, 0x804D9740, 0x3FC90FDB);
    rt::write64(c, 0x804D9748, std::bit_cast<u64>(6.283185307179586));
    rt::write64(c, 0x804D9750, std::bit_cast<u64>(3.141592653589793));
    rt::write64(c, 0x804D9758, std::bit_cast<u64>(1.5707963267948966));
    rt::write32(c, 0x804D9760, bits(1.0f));
    rt::write32(c, 0x804D9770, 0x3C8EFA35);
    rt::write32(c, 0x804D9774, bits(90.0f));
    rt::write32(c, 0x804D9778, bits(-1.0f));
    rt::write32(c, 0x804D977C, bits(0.6875f));
    rt::write64(c, 0x804D9780, std::bit_cast<u64>(0.5));
    rt::write64(c, 0x804D9788, std::bit_cast<u64>(3.0));
    rt::write32(c, 0x804D9790, bits(0.0001f));
    // Offsets are subtracted from kSda2, so falling offsets mean rising addresses. A double takes
    // two entries with the high word first: 0x70D0 and 0x70CC together hold the same bits as the
    // 3.141592653589793 written above.
    const std::pair<u32, u32> own[] = {
        {0x7100, bits(0.0f)}, {0x70FC, bits(1.0f)},  {0x70F8, bits(-1.0f)}, {0x70F4, bits(5.0f)}, {0x70F0, 0x41055555},
        {0x70EC, 0x41455555}, {0x70E8, bits(90.0f)}, {0x70E4, 0x3C8EFA35},  {0x70E0, 0x3FC90FDB}, {0x70DC, 0x38D1B717},
        {0x70D8, 0xB8D1B717}, {0x70D0, 0x400921FB},  {0x70CC, 0x54442D18},  {0x70C8, 0x40000000}, {0x70C4, 0},
        {0x70C0, 0x3FF921FB}, {0x70BC, 0x54442D18},  {0x70B8, 0xBFF921FB},  {0x70B4, 0x54442D18},
    };
    for (const auto& [off, v] : own) rt::write32(c, kSda2 - off, v);
  }
  void port(u32 addr, rt::HostFn host, rt::ReturnKind kind) { bench.register_port(addr, host, kind); }
  void f_at(u32 offset, f32 v) { rt::write32(bench.cpu(), kFighter + offset, bits(v)); }
  void w_at(u32 offset, u32 v) { rt::write32(bench.cpu(), kFighter + offset, v); }
  void attr(u32 offset, f32 v) { rt::write32(bench.cpu(), kAttrs + offset, bits(v)); }
  void attr_word(u32 offset, u32 v) { rt::write32(bench.cpu(), kAttrs + offset, v); }
  // An answer stays in place until it is overwritten, so a test has to set each slot its routine
  // may consult, including those that should answer no.
  void answer(u32 slot, u32 r3, f32 f1 = 0.0f) {
    rt::write32(bench.cpu(), kAnswers + 8 * slot, r3);
    rt::write32(bench.cpu(), kAnswers + 8 * slot + 4, bits(f1));
  }
  void check(u32 addr, const std::string& what, u32 r4 = 0) {
    // Zeroes the log's first word so that calls from the previous case are not counted. FPSCR is
    // cleared as well, since its exception bits are sticky and would carry over from one case to
    // the next.
    rt::write32(bench.cpu(), testing::kDamageCallLog, 0);
    bench.cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, what, addr, {kGObj, r4});
  }

  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

// Runs each test twice, once per mode, so a result that holds in one set of semantics is not taken
// as proof for the other.
INSTANTIATE_TEST_SUITE_P(BothModes, BriskoUpSpecialLockstep,
                         ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

// By the case labels, bits 0x01 to 0x20 of the flags mean a left wall and 0x40 to 0x800 a right
// one. The angles exercise the range loops: -7.0 needs two turns of about 6.283 to reach 5.566,
// and 20.0 loses three to reach about 1.150. The single 6.2831855 lies just above the double
// constant, so one turn comes off and a tiny positive remainder is left. A NaN fails every ordered
// comparison, so that case also shows that the loops end.
TEST_P(BriskoUpSpecialLockstep, WallTurnBringsAnglesIntoRangeAndChoosesTheSide) {
  struct Case {
    const char* what;
    u32 flags;
    f32 angle, lnx, lny, rnx, rny, f1, vx, vy;
  } const cases[] = {
      {"left, two turns up", 0x01, -7.0f, 1.0f, 0.0f, 0, 0, 0, -2.0f, 1.0f},
      {"left, three turns down", 0x20, 20.0f, 0.6f, 0.8f, 0, 0, 0, 1.5f, -2.5f},
      {"left, below the wall", 0x3F, 0.5f, -0.8f, -0.6f, 0, 0, 0, 1.0f, 1.0f},
      {"left, a difference of zero", 0x01, 0.0f, -1.0f, 0.0f, 0, 0, 0, 2.0f, 0.5f},
      {"right", 0x40, 2.5f, 0, 0, -1.0f, 0.0f, 0, 3.0f, 0.25f},
      {"right, wall angle negative", 0x800, 4.0f, 0, 0, -0.6f, -0.8f, 0, -1.0f, -3.0f},
      {"right, launch below", 0x800, 0.25f, 0, 0, 0.6f, 0.8f, 0, -1.0f, 3.0f},
      {"both walls: the right decides", 0x41, 1.0f, 1.0f, 0.0f, -1.0f, 0.0f, 0, 2.0f, 2.0f},
      {"no wall: the caller's direction", 0x1000, 1.0f, 0, 0, 0, 0, 0.7f, 2.0f, -1.0f},
      {"a single full turn", 0x01, 6.2831855f, 0.0f, 1.0f, 0, 0, 0, 1.0f, 0.0f},
      {"an angle not a number", 0x01, kNaN, 0.0f, 1.0f, 0, 0, 0, 1.0f, 1.0f},
      {"a zero normal", 0x40, 3.0f, 0, 0, 0.0f, 0.0f, 0, -1.0f, 0.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The collision data is embedded in the fighter and passed as r4, so the flags written at
    // fighter offset 0x824 are at 0x134 from this pointer.
    const u32 coll = kFighter + 0x6F0;
    w_at(0x824, k.flags);
    f_at(0x2368, k.angle);
    f_at(0x858, k.lnx);
    f_at(0x85C, k.lny);
    f_at(0x86C, k.rnx);
    f_at(0x870, k.rny);
    f_at(0x80, k.vx);
    f_at(0x84, k.vy);
    f_at(0x88, 0.5f);
    // The caller's direction arrives in f1, which check() does not set, so it has to be loaded
    // before the call.
    bench.cpu().regs.fpr[1] = {f64(k.f1), f64(k.f1)};
    check(kModVel, k.what, coll);
  }
}

TEST_P(BriskoUpSpecialLockstep, AirLaunchPhysicsRootsDeceleratesAndDrops) {
  struct Case {
    const char* what;
    f32 vx, vy, decel, angle;
    u32 command;
    f32 speed, gravity, launch, y;
  } const cases[] = {
      {"plain", 3.0f, 4.0f, 0.25f, 0.9272952f, 0, 0.0f, 0.125f, 3.0f, 10.0f},
      {"within the tolerance", 0.1f, 0.1f, 0.5f, 0.7853982f, 0, 0.0f, 0.125f, 3.0f, 10.0f},
      {"at rest", 0.0f, 0.0f, 0.25f, 2.0f, 0, 0.0f, 0.125f, 3.0f, 10.0f},
      {"a rounding root", 1.0000001f, 2.9999998f, 0.0999999f, -1.0f, 0, 0.0f, 0.125f, 3.0f, 10.0f},
      {"denormal speed", 1e-20f, -1e-20f, 0.0f, 1.0f, 0, 0.0f, 0.125f, 3.0f, 10.0f},
      {"infinite speed", 3e19f, 3e19f, 0.25f, 1.0f, 0, 0.0f, 0.125f, 3.0f, 10.0f},
      {"not a number", kNaN, 1.0f, 0.25f, 1.0f, 0, 0.0f, 0.125f, 3.0f, 10.0f},
      {"the drop begins", -2.0f, 1.5f, 0.25f, 2.5f, 1, -0.5f, 0.125f, 3.0f, 10.0f},
      {"the drop at its limit", -2.0f, 1.5f, 0.25f, 2.5f, 1, -2.95f, 0.125f, 3.0f, 10.0f},
      {"the drop exactly at its limit", -2.0f, 1.5f, 0.25f, 2.5f, 1, -2.875f, 0.125f, 3.0f, 10.0f},
      {"a drop speed not a number", -2.0f, 1.5f, 0.25f, 2.5f, 1, kNaN, 0.125f, 3.0f, 10.0f},
      {"command 2 is no drop", -2.0f, 1.5f, 0.25f, 2.5f, 2, -0.5f, 0.125f, 3.0f, 10.0f},
      {"a rising drop", 5.0f, 0.0f, 0.0f, 0.0f, 1, 0.1f, -0.3f, 1.0f, -7.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f_at(0x80, k.vx);
    f_at(0x84, k.vy);
    f_at(0x88, -0.375f);
    attr(0x5C, k.decel);
    f_at(0x2368, k.angle);
    w_at(0x2200, k.command);
    f_at(0x2384, k.speed);
    attr(0x50, k.gravity);
    attr(0x54, k.launch);
    f_at(0xB4, k.y);
    // Facing follows the sign of the x velocity. A NaN velocity fails the comparison and so faces
    // right.
    f_at(0x2C, k.vx < 0 ? -1.0f : 1.0f);
    check(kAirPhys, k.what);
  }
}

TEST_P(BriskoUpSpecialLockstep, AirLaunchCollisionLandsCrashesCatchesRebounds) {
  // The wall turn and the effect removal have their own checks.
  using namespace rt::return_kind;
  port(kModVel, logged<kModVel, 2, 0>, none);
  port(0x80117B70, logged<0x80117B70, 1, 0>, none);
  // Rounded to single after each step so that the threshold cases sit exactly on the boundary of
  // 100 degrees, about 1.745 radians; a difference in the last bit would put them on one side of
  // it. The other angles lie clearly apart, with 2.0 above and 1.0 below.
  const f32 threshold = f32(f32(0.0174532924f) * f32(90.0f + 10.0f));
  // States 357, 358 and 367 probe the edges of the move's range, with 358 as its first state. A
  // landed answer of 0x80 checks that any nonzero word counts, not just 1. The case with flags
  // 0x6041 sets ceiling and wall bits together to pin down which is handled first.
  struct Case {
    const char* what;
    u32 landed, cliff, flags;
    f32 angle, facing;
    u32 state;
    f32 vx, vy, bound;
  } const cases[] = {
      {"a steep landing crashes", 1, 0, 0, 2.0f, 1.0f, 365, 1.0f, -3.0f, 2.0f},
      {"a crash outside the move", 1, 0, 0, 2.0f, -1.0f, 367, 1.0f, -3.0f, 2.0f},
      {"a crash at the range's start", 1, 0, 0, 2.0f, -1.0f, 358, 1.0f, -3.0f, 2.0f},
      {"a crash below the range", 1, 0, 0, 2.0f, -1.0f, 357, 1.0f, -3.0f, 2.0f},
      {"a landing at the threshold", 0x80, 0, 0x6000, threshold, 1.0f, 365, 1.0f, -3.0f, 2.0f},
      {"a landing angle not a number", 1, 0, 0, kNaN, kNaN, 365, 1.0f, -3.0f, 2.0f},
      {"a ledge", 0, 1, 0x6FFF, 2.0f, 0.5f, 365, 1.0f, 3.0f, 2.0f},
      {"no contact", 0, 0, 0x1000, 2.0f, 1.0f, 365, 1.0f, 3.0f, 2.0f},
      {"a steep ceiling", 0, 0, 0x2000, 2.0f, 1.0f, 365, 1.5f, 3.0f, 1.0f},
      {"a shallow ceiling", 0, 0, 0x4000, threshold, 1.0f, 365, 1.5f, 3.0f, 1.0f},
      {"ceiling and wall, the ceiling only", 0, 0, 0x6041, 2.0f, 1.0f, 365, -1.5f, 3.0f, 1.0f},
      {"a steep left wall", 0, 0, 0x01, 2.0f, -1.0f, 365, -2.0f, 1.0f, 1.0f},
      {"a shallow left wall", 0, 0, 0x20, 1.0f, -1.0f, 365, -2.0f, 1.0f, 1.0f},
      {"a steep right wall", 0, 0, 0x40, 2.0f, 1.0f, 365, 2.0f, 1.0f, 0.5f},
      {"a shallow right wall", 0, 0, 0x800, 1.0f, 1.0f, 365, 2.0f, 1.0f, 0.5f},
      {"both walls shallow", 0, 0, 0xFFF, 1.0f, 1.0f, 365, 2.0f, 1.0f, 0.5f},
      {"a rebound clamped to zero", 0, 0, 0x40, 2.0f, 1.0f, 365, 2.0f, 1.0f, 0.0f},
      {"a rebound angle not a number", 0, 0, 0x01, kNaN, 1.0f, 365, 2.0f, 1.0f, 0.5f},
  };
  // Comparisons treat the two zeros alike, but a stored or multiplied zero keeps its sign, so the
  // whole table runs with each of them.
  for (const bool minus_zero : {true, false}) {
    constants(minus_zero ? -0.0f : 0.0f);
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      answer(kLanded, k.landed);
      answer(kAngle, 0, k.angle);
      answer(kCliff, k.cliff);
      w_at(0x824, k.flags);
      f_at(0x2C, k.facing);
      w_at(0x10, k.state);
      w_at(0x224C, 1);
      // The self velocity found is replaced by the saved one.
      f_at(0x80, 9.0f);
      f_at(0x84, 9.0f);
      f_at(0x88, 9.0f);
      // These stand in the place of the nines, so a 9 left in the result would reveal that the
      // saved velocity was not copied back.
      f_at(0x2374, k.vx);
      f_at(0x2378, k.vy);
      f_at(0x237C, 0.25f);
      f_at(0x17C, k.bound);
      f_at(0x894, 7.5f);
      // All four normals have unit length, as mirror_in needs, and they differ, so reading the
      // wrong surface changes the outcome. Index 7 is component 1 of normal 2 and goes to 0x844 +
      // 40 + 4 = 0x870, the right wall's y.
      const f32 normals[] = {0.0f, 1.0f, 0.0f, 0.8f, 0.6f, 0.0f, -0.6f, 0.8f, 0.0f, 0.28f, -0.96f, 0.0f};
      // Floor, left wall, right wall and ceiling normals, 20 bytes apart.
      for (u32 i = 0; i < 12; ++i) f_at(0x844 + 20 * (i / 3) + 4 * (i % 3), normals[i]);
      check(kAirColl, k.what);
    }
  }
}

// The fused cases turn on a single rounding. Five times 1.1f is slightly over 5.5, and singles
// near 8388609 are 1 apart, so the fused centre rounds up to 8388615. Rounding the product first
// gives exactly 5.5, and the tie then goes to 8388614. A ball at 8388602 is thus 13 away, beyond
// the bound of 12.333, instead of 12 away and within it.
TEST_P(BriskoUpSpecialLockstep, ContactTestRaisesTheCentreFusedAndBoundsExclusively) {
  struct Case {
    const char* what;
    u32 ball, phase;
    f32 px, py, scale, bx, by;
  } const cases[] = {
      {"no ball", 0, 0, 0.0f, 0.0f, 1.0f, 0.0f, 5.0f},
      {"waiting inside", 0x80B00000, 1, 0.0f, 0.0f, 1.0f, 0.0f, 5.0f},
      {"waiting outside", 0x80B00000, 1, 0.0f, 0.0f, 1.0f, 9.0f, 5.0f},
      {"ready inside", 0x80B00000, 0, 3.0f, -2.0f, 1.25f, 4.0f, 1.0f},
      {"ready on the side bound", 0x80B00000, 0, 0.0f, -5.0f, 1.0f, -8.33333302f, 0.0f},
      {"ready on the top bound", 0x80B00000, 0, 0.0f, -5.0f, 1.0f, 0.0f, 12.3333330f},
      {"a fused centre: 13 above, outside", 0x80B00000, 0, 0.0f, 8388609.0f, 1.1f, 0.0f, 8388602.0f},
      {"a fused centre: 12 above, inside", 0x80B00000, 0, 0.0f, 8388609.0f, 1.1f, 0.0f, 8388603.0f},
      {"not a number", 0x80B00000, 0, kNaN, 0.0f, 1.0f, 0.0f, 5.0f},
      {"done", 0x80B00000, 2, 0.0f, 0.0f, 1.0f, 0.0f, 5.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    rt::Cpu& c = bench.cpu();
    // Three history entries of three floats. The ball's position is entry 0, and the other two
    // hold different values so that a wrong index shows.
    const f32 history[] = {k.bx, k.by, 77.0f, 1.0f, 2.0f, 3.0f, -4.0f, -5.0f, -6.0f};
    for (u32 i = 0; i < 9; ++i) rt::write32(c, kBallHistory + 4 * i, bits(history[i]));
    w_at(0x2244, k.ball);
    w_at(0x2340, k.phase);
    f_at(0xB0, k.px);
    f_at(0xB4, k.py);
    // Far from the ball's z of 77, yet some cases are still inside, so depth must play no part in
    // the test.
    f_at(0xB8, -1000.0f);
    f_at(0x38, k.scale);
    check(0x80117BBC, k.what);
  }
}

TEST_P(BriskoUpSpecialLockstep, GroundEntryThresholdsAndAim) {
  // The boundary of 110 degrees in radians, formed in single precision so that one case meets it
  // exactly. The zero tolerance cases do the same at the right angle: 1.57079637 and 1.5707965 are
  // neighbouring singles.
  const f32 t20 = 0.0174532924f * (90.0f + 20.0f);
  struct Case {
    const char* what;
    u32 floor;
    f32 tolerance, angle, cx, cy, state_f;
    u32 state;
  } const cases[] = {
      {"a platform", 0x100, 20.0f, 0.0f, 1.0f, 1.0f, 0, 359},
      {"into the air", 0, 20.0f, 1.5f, -1.0f, 0.0f, 0, 359},
      {"the right angle", 0, 20.0f, 1.57079637f, 3.0f, 5.0f, 0, 359},
      {"no tolerance, the right angle", 0, 0.0f, 1.57079637f, -3.0f, 6.0f, 0, 359},
      {"no tolerance, beyond", 0, 0.0f, 1.5707965f, -3.0f, 6.0f, 0, 359},
      {"at the tolerance", 0, 20.0f, t20, 0.0f, 9.0f, 0, 359},
      {"a crash outside the move", 0, 20.0f, 3.0f, 0.0f, 9.0f, 0, 12},
      {"a crash inside", 0, 20.0f, 3.0f, 0.0f, 9.0f, 0, 366},
      {"not a number", 0, 20.0f, kNaN, 1.0f, 1.0f, 0, 359},
      {"a tolerance not a number", 0, kNaN, 2.0f, 1.0f, 1.0f, 0, 359},
      {"a fused centre", 0, 20.0f, 1.6f, 0.1f, 8388602.0f, 0, 359},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    answer(kAngle, 0, k.angle);
    attr(0x60, k.tolerance);
    w_at(0x840, k.floor);
    w_at(0x10, k.state);
    f_at(0xB0, 0.0f);
    // A large cy marks the fused case and switches to the position and scale used in the contact
    // test, where rounding once or twice gives different centres. In the other cases the fighter
    // stands at the origin with scale 1.
    f_at(0xB4, k.cy > 1e6f ? 8388609.0f : 0.0f);
    f_at(0x38, k.cy > 1e6f ? 1.1f : 1.0f);
    f_at(0x2350, k.cx);
    f_at(0x2354, k.cy);
    f_at(0x80, 1.25f);
    f_at(0x84, -0.5f);
    f_at(0x2C, 1.0f);
    w_at(0x168, 0x00000105);
    w_at(0x224C, 1);
    attr(0x58, 0.375f);
    check(0x80118384, k.what);
  }
}

// The tolerance cases use a deceleration of zero so that the speed stays exactly on 0.0001, whose
// positive and negative forms are in the constant table. The hexadecimal floats fix every bit of
// the fused case, because decimal rounding could hide the difference between one rounding and two.
// With infinite speed and deceleration the subtraction gives a NaN.
TEST_P(BriskoUpSpecialLockstep, GroundLaunchPhysicsFusedWithTolerances) {
  struct Case {
    const char* what;
    f32 facing, decel, speed, sign_y, vy;
  } const cases[] = {
      {"right", 1.0f, 0.25f, 2.0f, 1.0f, 3.0f},
      {"right, within", 1.0f, 0.25f, 0.25f, 1.0f, 0.00005f},
      {"right, at the tolerance", 1.0f, 0.0f, 0.0001f, 1.0f, 0.0001f},
      {"left", -1.0f, 0.25f, -2.0f, -1.0f, -3.0f},
      {"left, at the tolerance", -1.0f, 0.0f, -0.0001f, -1.0f, -0.0001f},
      {"a facing not one", 0.99999994f, 0.3f, -2.0f, 0.5f, -3.0f},
      {"fused", 0x1.666666p-1f, 0x1.d1b718p-4f, -0x1.e3537p-5f, 1.0f, 1.0f},
      {"not a number", kNaN, 0.25f, 2.0f, kNaN, 1.0f},
      {"infinite", 1.0f, kInf, kInf, 1.0f, -kInf},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f_at(0x2C, k.facing);
    attr(0x5C, k.decel);
    f_at(0xEC, k.speed);
    f_at(0x2370, k.sign_y);
    f_at(0x80, 1.5f);
    f_at(0x84, k.vy);
    f_at(0x88, -0.75f);
    check(0x8011901C, k.what);
  }
}

// The floor normals run from flat through steep and level to upside down, which takes the slope
// angle through different quadrants. In the cases that leave the ground, 0xFC0 carries wall bits,
// while 0x6000 has ceiling bits alone and counts as free.
TEST_P(BriskoUpSpecialLockstep, GroundLaunchCollisionFollowsTheSlope) {
  struct Case {
    const char* what;
    u32 on_ground, flags;
    f32 facing, nx, ny;
    u32 state;
  } const cases[] = {
      {"a flat floor right", 1, 0x8000, 1.0f, 0.0f, 1.0f, 361},
      {"a flat floor left", 1, 0, -1.0f, 0.0f, 1.0f, 361},
      {"a slope", 1, 0, 1.0f, -0.6f, 0.8f, 361},
      {"a steep slope left", 1, 0, -1.0f, 0.9f, 0.43588989f, 361},
      {"a level normal", 1, 0, 1.0f, 1.0f, 0.0f, 361},
      {"an upside-down normal", 1, 0, 0.5f, -0.28f, -0.96f, 361},
      {"a normal not a number", 1, 0, 1.0f, kNaN, kNaN, 361},
      {"a crash", 1, 0x4000, 1.0f, 0.0f, 1.0f, 361},
      {"a crash outside the move", 1, 0x3F, 1.0f, 0.0f, 1.0f, 367},
      {"off at a wall", 0, 0xFC0, 1.0f, 0.0f, 1.0f, 361},
      {"off free", 0, 0x6000, 1.0f, 0.0f, 1.0f, 361},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    answer(kOnGround, k.on_ground);
    w_at(0x824, k.flags);
    f_at(0x2C, k.facing);
    f_at(0x844, k.nx);
    f_at(0x848, k.ny);
    w_at(0x10, k.state);
    w_at(0x224C, 1);
    f_at(0xEC, 2.5f);
    f_at(0x894, 9.25f);
    // These three attributes are written as integers, each with a different value, so that a
    // mix-up between them cannot pass unnoticed.
    attr_word(0x40, 12);
    attr_word(0x44, 0x8000001E);
    attr_word(0x48, 9);
    check(0x801195A4, k.what);
  }
}

// The collision with the ported wall turn under it, not a stand-in.
TEST_P(BriskoUpSpecialLockstep, AirLaunchCollisionSlidesAlongTheWallWithTheTurn) {
  using namespace rt::return_kind;
  port(0x80117B70, logged<0x80117B70, 1, 0>, none);
  // All angles are below the threshold of about 1.745, which selects the slide over the rebound.
  // The launch angles -0.5 and 7.5 are out of range, so the wall turn must add a turn in one case
  // and take one off in the other.
  struct Case {
    const char* what;
    u32 flags;
    f32 angle, launch, vx, vy;
  } const cases[] = {
      {"a left wall", 0x01, 1.0f, 2.5f, -2.0f, 1.0f},
      {"a right wall", 0x40, 0.5f, -0.5f, 2.0f, 1.0f},
      {"both walls", 0xFFF, 1.5f, 7.5f, 2.0f, -1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // With no landing and no ledge reported, control goes on to the wall checks.
    answer(kLanded, 0);
    answer(kAngle, 0, k.angle);
    answer(kCliff, 0);
    w_at(0x824, k.flags);
    f_at(0x2368, k.launch);
    f_at(0x2374, k.vx);
    f_at(0x2378, k.vy);
    f_at(0x237C, 0.0f);
    const f32 normals[] = {0.0f, 1.0f, 0.0f, 0.8f, 0.6f, 0.0f, -0.6f, 0.8f, 0.0f, 0.0f, -1.0f, 0.0f};
    for (u32 i = 0; i < 12; ++i) f_at(0x844 + 20 * (i / 3) + 4 * (i % 3), normals[i]);
    check(kAirColl, k.what);
  }
}

}  // namespace
}  // namespace korv::game::ft_brisko_up_special_lockstep_test
