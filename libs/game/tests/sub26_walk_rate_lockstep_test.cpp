// The walk's animation rate in lockstep against guest code written from its
// steps, block by block, in both floating-point modes; the friction query and
// the rate setter are guest stand-ins that write their arguments to memory.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub26_walk_rate();
const korv::testing::GuestCode& guest_code_sub26_friction_stand_in();
const korv::testing::GuestCode& guest_code_sub26_anim_rate_stand_in();

namespace korv::game::sub26_tests {
namespace {

constexpr u32 ftWalkCommon_800DFDDC = 0x800DFDDC;
constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
// Word 0 is expected to hold the fighter and word 8 the object after a check; word 4 carries the
// case's friction in.
constexpr u32 kStandInData = 0x80570000;

struct RateCase {
  const char* what;
  f32 friction, ground_velocity, reference, facing;
  u32 walk_type;  // current state minus the walk's base state
  f32 c0, c1;
};

const RateCase kCases[] = {
    {"slippery floor: the speed reference", 0.5f, 9.0f, 1.7f, 1.0f, 0, 0.0f, 1.0f},
    {"full friction: the ground velocity", 1.0f, 2.3f, 9.0f, 1.0f, 1, 0.0f, 1.0f},
    {"walking left", 1.0f, -2.3f, 9.0f, -1.0f, 2, 0.0f, 1.0f},
    {"backwards gives C0", 1.0f, -2.3f, 9.0f, 1.0f, 2, 0.0f, 1.0f},
    {"forward speed equal to C0", 1.0f, 0.125f, 9.0f, 1.0f, 0, 0.125f, 1.0f},
    {"just above C0", 1.0f, 0.13f, 9.0f, 1.0f, 1, 0.125f, 1.0f},
    {"NaN friction: the ground velocity", std::numeric_limits<f32>::quiet_NaN(), 1.1f, 9.0f, 1.0f, 0, 0.0f, 1.0f},
    {"denormal speed", 1.0f, 1.0e-40f, 9.0f, 1.0f, 2, 0.0f, 1.0f},
};

void set_up(game::testing::LockstepBench& b, const RateCase& c) {
  b.load(guest_code_sub26_walk_rate());
  b.load(guest_code_sub26_friction_stand_in());
  b.load(guest_code_sub26_anim_rate_stand_in());
  b.register_unit("vantor/ft/ftwalkcommon");
  rt::Cpu& cpu = b.cpu();
  const auto f32_to = [&](u32 addr, f32 x) { rt::write32(cpu, addr, std::bit_cast<u32>(x)); };
  cpu.regs.gpr[2] = 0x804DF9E0;
  cpu.regs.gpr[13] = 0x804DB6A0;
  // This address lies 0x6890 below r2, within reach of a signed 16-bit displacement.
  f32_to(0x804D9150, c.c0);
  f32_to(0x804D9154, c.c1);
  f32_to(kStandInData + 4, c.friction);
  rt::write32(cpu, kGObj + 0x2C, kFighter);
  f32_to(kFighter + 0x2C, c.facing);
  f32_to(kFighter + 0xEC, c.ground_velocity);
  f32_to(kFighter + 0x2340, c.reference);
  rt::write32(cpu, kFighter + 0x2344, 0x2A);
  // The type is the distance from the base state, so type 1 gives 0x2B.
  rt::write32(cpu, kFighter + 0x10, 0x2A + c.walk_type);
  // One speed per walk type, 4 bytes apart. They differ so that dividing by the wrong one changes
  // the rate.
  f32_to(kFighter + 0x2354, 1.25f);
  f32_to(kFighter + 0x2358, 2.75f);
  f32_to(kFighter + 0x235C, 3.3f);
  cpu.regs.gpr[3] = kGObj;
  // r30, r31 and f31 are preserved across calls by the PowerPC ABI, so they start from
  // recognisable values.
  cpu.regs.gpr[30] = 0x11111111;
  cpu.regs.gpr[31] = 0x22222222;
  cpu.regs.fpr[31] = {-7.5, -7.5};
}

TEST(Sub26WalkRateLockstep, EveryPathMatchesTheGuestCode) {
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const RateCase& c : kCases) {
      SCOPED_TRACE(fmt::format("mode {} {}", int(mode), c.what));
      game::testing::LockstepBench b;
      set_up(b, c);
      const auto r = b.check(ftWalkCommon_800DFDDC);
      // An empty mismatch list would prove nothing if no comparison had been made.
      EXPECT_GT(r.checks, 0u);
      EXPECT_EQ(r.uninitialized, 0u);
      EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
      EXPECT_EQ(rt::read32(b.cpu(), kStandInData), kFighter);
      EXPECT_EQ(rt::read32(b.cpu(), kStandInData + 8), kGObj);
    }
  }
  // The mode outlives the test, so it is put back for those that follow. The expectations above
  // are non-fatal, so a failed one does not skip this line.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

// The bench must see a fault: the type 1 rate divided by the type 0 speed.
TEST(Sub26WalkRateLockstep, ABrokenRateLoadShows) {
  game::testing::LockstepBench b;
  // Case 1 has type 1 and speed 2.3: the rate is 2.3 / 2.75, about 0.84, and becomes 2.3 / 1.25 =
  // 1.84 after the change.
  set_up(b, kCases[1]);
  constexpr u32 kLoad = ftWalkCommon_800DFDDC + 0x98;
  // The patch is meaningful only on this exact load, so the test stops if another word is there.
  ASSERT_EQ(rt::read32(b.cpu(), kLoad), 0xC01F2358u);  // lfs f0,0x2358(r31)
  rt::write32(b.cpu(), kLoad, 0xC01F2354u);
  EXPECT_FALSE(b.check(ftWalkCommon_800DFDDC).mismatches.empty());
}

}  // namespace
}  // namespace korv::game::sub26_tests
