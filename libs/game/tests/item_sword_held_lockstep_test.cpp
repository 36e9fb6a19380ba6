// The beam sword's held animation in lockstep against guest code written
// from its steps, in both floating-point modes: the swing retract by the
// holder's swing state (and none without a holder), the pulse retract at
// the pulse's top, the pulse start at its bottom, a stopped pulse elsewhere
// left alone, and the blade refresh after it.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Checks the sword's held animation against guest code, with the swing query and the four refresh
// steps replaced by ports that log their calls. Each case builds a new HeldBench, sets the holder,
// the query's answer and the two tweens, and runs the animation once. The length of the log then
// shows whether the query was made and the refresh ran in full.
const korv::testing::GuestCode& guest_code_item_sword_held();

namespace korv::game::item_sword_held_lockstep_test {
namespace item_sword_held_lockstep_test {
namespace {

constexpr u32 kHeld = 0x80285920, kSwordSwing = 0x80086FA8;
constexpr u32 kRefresh[] = {0x80285084, 0x80285140, 0x802851FC, 0x80284E30};
constexpr u32 kConsts = 0x80910000, kLog = 0x80900000, kAnswer = 0x80920000;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKind = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kHolder = 0x80A40000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

void sword_swing(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kSwordSwing, 1);
  // The answer comes from guest memory, so a case chooses it by writing kAnswer before the run.
  c.regs.gpr[3] = rt::read32(c, kAnswer);
}
// A port receives only the Cpu, so the address to log is a template parameter and each refresh
// step gets its own function.
template <u32 Target>
void refresh_step(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, 1);
}

struct HeldBench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c() { return bench.cpu(); }
  void f32_at(u32 a, f32 v) { rt::write32(c(), a, bits(v)); }
  HeldBench() {
    bench.load(guest_code_item_sword_held());
    bench.register_unit("vantor/it/kinds/itsword");
    bench.register_port(kSwordSwing, sword_swing, rt::return_kind::r3);
    bench.register_port(kRefresh[0], refresh_step<kRefresh[0]>, rt::return_kind::none);
    bench.register_port(kRefresh[1], refresh_step<kRefresh[1]>, rt::return_kind::none);
    bench.register_port(kRefresh[2], refresh_step<kRefresh[2]>, rt::return_kind::none);
    bench.register_port(kRefresh[3], refresh_step<kRefresh[3]>, rt::return_kind::none);
    f32_at(kConsts, 1.0f);
    // As a double this is 2^52 + 2^31, the bias for turning a signed integer into a float on
    // PowerPC.
    rt::write64(c(), kConsts + 8, 0x4330000080000000ull);
    rt::write32(c(), kGObj + 0x2C, kItem);
    rt::write32(c(), kItem + 0xC4, kKind);
    rt::write32(c(), kKind + 4, kAttrs);
    rt::write32(c(), kItem + 0x518, kHolder);
    f32_at(kAttrs + 0x10, 0.61f);
    f32_at(kAttrs + 0x14, 1.9f);
    rt::write32(c(), kAttrs + 0x18, 7);
    swing({3, 5, 1, 1.37f, 2.25f, 0.19f});
    // r28 to r31 must survive a call under the PowerPC calling convention. Each gets a different
    // value, r28 for example 0x1C007, so a lost or swapped register can be told apart.
    for (u32 r = 28; r < 32; ++r) c().regs.gpr[r] = 0x1000 * r + 7;
  }
  void tween(u32 at, std::array<u32, 3> ints, std::array<f32, 3> floats) {
    // The integers fill the first 12 bytes and the floats the next 12, so the swing's value lands
    // at 0xDD8 + 12 = 0xDE4.
    for (u32 i = 0; i < 3; ++i) rt::write32(c(), kItem + at + 4 * i, ints[i]);
    for (u32 i = 0; i < 3; ++i) f32_at(kItem + at + 12 + 4 * i, floats[i]);
  }
  struct T {
    i32 counter, end, direction;
    f32 value, target, step;
  };
  void swing(T t) { tween(0xDD8, {u32(t.counter), u32(t.end), u32(t.direction)}, {t.value, t.target, t.step}); }
  void pulse(T t) { tween(0xE08, {u32(t.counter), u32(t.end), u32(t.direction)}, {t.value, t.target, t.step}); }
};

struct SwordHeldLockstep : ::testing::TestWithParam<u8> {
  SwordHeldLockstep() { ppc::set_fp_mode(GetParam()); }
};

TEST_P(SwordHeldLockstep, SwingRetractAndPulseTurns) {
  using T = HeldBench::T;
  struct Case {
    const char* what;
    u32 holder, swinging;
    T swing, pulse;
    u32 frames;  // attribute +0x18
  };
  // Direction 0 means a stopped tween, and only a stopped pulse can turn: the fourth case has the
  // counter at its end, 7, but still runs. In the odd case 0xFFFFFFFD is -3 as a signed count,
  // equal to the pulse's counter and end. With zero frames the counts for top and bottom are the
  // same number.
  const Case cases[] = {
      {"swinging, pulse at its top", kHolder, 1, {3, 5, 1, 1.37f, 2.25f, 0.19f}, {7, 7, 0, 1.9f, 1.9f, 0.0f}, 7},
      {"not swinging, pulse at its bottom", kHolder, 0, {3, 5, 1, 1.37f, 2.25f, 0.19f},
       {0, 0, 0, 0.61f, 0.61f, 0.0f}, 7},
      {"another state, pulse stopped elsewhere", kHolder, 2, {0, 0, 0, 2.2f, 1.0f, 0.0f},
       {3, 3, 0, 1.2f, 1.9f, 0.0f}, 7},
      {"no holder, pulse running", 0, 0, {3, 5, 1, 1.37f, 2.25f, 0.19f}, {7, 7, 1, 1.9f, 1.9f, 0.0f}, 7},
      {"swinging, pulse short of its end", kHolder, 1, {3, 5, 1, 1.37f, 2.25f, 0.19f},
       {2, 7, 0, 1.2f, 1.9f, 0.0f}, 7},
      {"odd values", kHolder, 0xFFFFFFFF, {-4, 9, -1, kNaN, -3.0f, 1e30f}, {-3, -3, 0, -0.0f, kNaN, 2.0f},
       0xFFFFFFFD},
      {"zero pulse frames at the bottom", kHolder, 0, {3, 5, 1, 1e-30f, 2.25f, 0.19f},
       {0, 0, 0, 0.61f, 0.61f, 0.0f}, 0},
      {"huge pulse frames at the top", kHolder, 1, {3, 5, 1, 1.37f, 2.25f, 0.19f},
       {0x7FFFFFFF, 0x7FFFFFFF, 0, 3.0f, 1.9f, 0.0f}, 0x7FFFFFFF},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A new bench for each case, so no tween or register changed by one run reaches the next.
    HeldBench t;
    rt::write32(t.c(), kItem + 0x518, k.holder);
    rt::write32(t.c(), kAnswer, k.swinging);
    rt::write32(t.c(), kAttrs + 0x18, k.frames);
    t.swing(k.swing);
    t.pulse(k.pulse);
    // The first word of the log is its count, and it has to start at 0 for the check below.
    rt::write32(t.c(), kLog, 0);
    EXPECT_EQ(testing::expect_clean_check(t.bench, t.checked, k.what, kHeld, {kGObj}), 0u);
    // One query and four refresh steps make 5; without a holder there is nobody to ask, which
    // leaves 4.
    EXPECT_EQ(rt::read32(t.c(), kLog), k.holder ? 5u : 4u);  // the swing query, then the refresh
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, SwordHeldLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace item_sword_held_lockstep_test
}  // namespace korv::game::item_sword_held_lockstep_test
