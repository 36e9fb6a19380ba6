// The race-track stage's effect starter (block by block) and its surface test
// in lockstep against guest code written from their steps, in both
// floating-point modes: the divide by 1000 with its sign correction, the
// generator's flags and rescale, the missing generator or transform, and the
// surface test's joint match, strict bounds, division and NaN compares. The
// callees are guest stand-ins that answer from memory; the bench compares
// their arguments and return addresses.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// The five blobs are one holding the code under test and four holding its callees. The fixture
// loads all of them, so both tests run against the same guest image.
const korv::testing::GuestCode& guest_code_stage_grellacross_effects_lockstep();
const korv::testing::GuestCode& guest_code_stage_grellacross_generator_stand_in();
const korv::testing::GuestCode& guest_code_stage_grellacross_app_srt_stand_in();
const korv::testing::GuestCode& guest_code_stage_grellacross_scale_stand_in();
const korv::testing::GuestCode& guest_code_stage_grellacross_map_gobj_stand_in();

namespace korv::game::stage_grellacross_effects_lockstep {
namespace {

constexpr u32 kEffect = 0x801F2AB0, kSurface = 0x801F2C10;
// The answers are consecutive words from +0 to +16. The starter's tests fill +0 to +12 and the
// surface test fills +16. The data blocks start 0x10000 apart, so the largest offset used here,
// 0x10C in the ground record, cannot run into the next block.
constexpr u32 kAnswers = 0x80610000;  // generator, transform, scale, map data, map GObj
constexpr u32 kGenerator = 0x80620000, kTransform = 0x80630000, kPlace = 0x80640000;
constexpr u32 kGObj = 0x80650000, kGround = 0x80660000, kPoint = 0x80670000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();
// Below the smallest normal single, about 1.18e-38, so it is a denormal.
constexpr f32 kTiny = 1.0e-40f;

// Each test gets a new bench, but the cases inside one test share it. Memory and registers carry
// over from case to case, so a case has to set every input it depends on. r2 and r13 are the small
// data bases of the PowerPC ABI and are set once, here.
struct EllacrossEffectsLockstep : ::testing::Test {
  EllacrossEffectsLockstep() {
    b.load(guest_code_stage_grellacross_effects_lockstep());
    b.load(guest_code_stage_grellacross_generator_stand_in());
    b.load(guest_code_stage_grellacross_app_srt_stand_in());
    b.load(guest_code_stage_grellacross_scale_stand_in());
    b.load(guest_code_stage_grellacross_map_gobj_stand_in());
    b.register_unit("vantor/gr/grellacross");
    b.cpu().regs.gpr[2] = 0x804DF9E0;
    b.cpu().regs.gpr[13] = 0x804DB6A0;
  }
  // The argument's type picks the overload. A plain 0 converts equally well to u32 and f32 and
  // would not compile, hence the 0u further down.
  void set(u32 a, u32 v) { rt::write32(b.cpu(), a, v); }
  void set(u32 a, f32 v) { rt::write32(b.cpu(), a, std::bit_cast<u32>(v)); }
  void expect_match(u32 function) {
    const auto r = b.check(function);
    // Without this, a run that compared nothing would pass with an empty mismatch list.
    EXPECT_GT(r.checks, 0u);
    EXPECT_EQ(r.uninitialized, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
  }
  testing::LockstepBench b;
};

struct EffectCase {
  const char* what;
  i32 id;
  u32 generator, existing_transform, new_transform;
  u16 flags;
  f32 scale;
};

// The flags cover 0x0200 and 0x0400 together, each alone, and 0xF9FF, which is every other bit.
// The ids sit around the multiples of 1000 and at both ends of the i32 range.
const EffectCase kEffectCases[] = {
    {"smoke id, new transform", 278, kGenerator, 0, kTransform, 0xFFFF, 1.5f},
    {"id 1999 divides to 1", 1999, kGenerator, 0, kTransform, 0x0600, 0.75f},
    {"id -1999 corrected by the sign bit", -1999, kGenerator, 0, kTransform, 0x8000, 2.0f},
    {"id -1", -1, kGenerator, 0, kTransform, 0x0000, 1.0f},
    {"id 1000", 1000, kGenerator, 0, kTransform, 0x0200, 3.0f},
    {"id 999", 999, kGenerator, 0, kTransform, 0x0400, 3.0f},
    {"largest id", 0x7FFFFFFF, kGenerator, 0, kTransform, 0x0800, 1.0f},
    {"smallest id", i32(0x80000000), kGenerator, 0, kTransform, 0xF9FF, 1.0f},
    {"existing transform is rescaled", 281, kGenerator, kTransform, 0, 0x0E00, 0.5f},
    {"no generator", 278, 0, 0, kTransform, 0xFFFF, 1.0f},
    {"no transform made", 281, kGenerator, 0, 0, 0xFFFF, 1.0f},
    {"NaN scale", 278, kGenerator, 0, kTransform, 0x1234, kNaN},
    {"denormal scale", 278, kGenerator, 0, kTransform, 0x1234, kTiny},
};

TEST_F(EllacrossEffectsLockstep, EffectStarterMatchesTheGuestBlocks) {
  both_fp_modes::for_cases_in_both_fp_modes(kEffectCases, [&](const EffectCase& c) {
    rt::Cpu& cpu = b.cpu();
    set(kAnswers, c.generator);
    set(kAnswers + 4, c.new_transform);
    set(kAnswers + 8, c.scale);
    set(kAnswers + 12, 0x8049E6C8u);
    rt::write16(cpu, kGenerator + 0x16, c.flags);
    set(kGenerator + 0x54, c.existing_transform);
    // Known values go back in before each case, so a store left by the previous case cannot pass
    // for one made in this case.
    rt::write8(cpu, kTransform + 0xA2, 0xA5);
    set(kTransform + 0x04, 0xDEADBEEFu);
    cpu.regs.gpr[3] = u32(c.id);
    cpu.regs.gpr[4] = kPlace;
    // r30 and r31 belong to the caller in the PowerPC ABI; distinct patterns make a bad save or
    // restore visible.
    cpu.regs.gpr[30] = 0x13579BDF;
    cpu.regs.gpr[31] = 0x2468ACE0;
    expect_match(kEffect);
  });
}

// The two ways of reading the quotient: the port hands the guest's r4 and r6.
TEST_F(EllacrossEffectsLockstep, EffectStarterQuotientRegisters) {
  // r4 is id / 1000 cut toward zero and r6 is 1 for a negative id. For -1999, rounding down gives
  // -2, and adding the 1 gives -1.
  const struct {
    i32 id;
    u32 r4, r6;
  } cases[] = {{278, 0, 0}, {1999, 1, 0}, {-1999, u32(-1), 1}, {-1, 0, 1}, {-1000, u32(-1), 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    set(kAnswers, 0u);
    // r3 and r4 are set again on every pass because the call before left its results in them.
    b.cpu().regs.gpr[3] = u32(c.id);
    b.cpu().regs.gpr[4] = kPlace;
    expect_match(kEffect);
    EXPECT_EQ(b.cpu().regs.gpr[3], 0u);
    // The stand-in returned at once: r4 and r6 are the starter's.
    EXPECT_EQ(b.cpu().regs.gpr[4], c.r4);
    EXPECT_EQ(b.cpu().regs.gpr[6], c.r6);
    // The place came in through r4, which now holds the quotient, so it is passed on in r5.
    EXPECT_EQ(b.cpu().regs.gpr[5], kPlace);
  }
}

struct SurfaceCase {
  const char* what;
  u32 map_gobj, record;
  u32 slot;  // 0..4 the joint's slot, 5 none
  f32 x, y, ax, ay, bx, by;
};

// Most cases use the line from (0, 0) to (10, 10), whose height at x = 5 is 5. There y = 2 is
// exactly 3 below, and 2.0000002f is the next single above 2. At end B, y = 8 is only 2 below the
// line, so the height limit is not what that case probes. The zero-width pairs would divide 2 by 0
// and 0 by 0.
const SurfaceCase kSurfaceCases[] = {
    {"above the line", kGObj, kGround, 0, 5.0f, 5.0f, 0.0f, 0.0f, 10.0f, 10.0f},
    {"below the line", kGObj, kGround, 1, 5.0f, 1.0f, 0.0f, 0.0f, 10.0f, 10.0f},
    {"exactly 3 below", kGObj, kGround, 2, 5.0f, 2.0f, 0.0f, 0.0f, 10.0f, 10.0f},
    {"just above 3 below", kGObj, kGround, 3, 5.0f, 2.0000002f, 0.0f, 0.0f, 10.0f, 10.0f},
    {"x at end A", kGObj, kGround, 4, 0.0f, 0.0f, 0.0f, 0.0f, 10.0f, 10.0f},
    {"x at end B", kGObj, kGround, 4, 10.0f, 8.0f, 0.0f, 0.0f, 10.0f, 10.0f},
    {"x left of A", kGObj, kGround, 0, -0.5f, 50.0f, 0.0f, 0.0f, 10.0f, 10.0f},
    {"x right of B", kGObj, kGround, 0, 10.5f, 50.0f, 0.0f, 0.0f, 10.0f, 10.0f},
    {"joint not among the five", kGObj, kGround, 5, 5.0f, -100.0f, 0.0f, 0.0f, 10.0f, 10.0f},
    {"no map object", 0, kGround, 0, 5.0f, -100.0f, 0.0f, 0.0f, 10.0f, 10.0f},
    {"no record", kGObj, 0, 0, 5.0f, -100.0f, 0.0f, 0.0f, 10.0f, 10.0f},
    {"NaN x", kGObj, kGround, 1, kNaN, 5.0f, 0.0f, 0.0f, 10.0f, 10.0f},
    {"NaN y", kGObj, kGround, 1, 5.0f, kNaN, 0.0f, 0.0f, 10.0f, 10.0f},
    {"zero width", kGObj, kGround, 2, 3.0f, 1.0f, 3.0f, 0.0f, 3.0f, 2.0f},
    {"zero width and height", kGObj, kGround, 2, 3.0f, 1.0f, 3.0f, 2.0f, 3.0f, 2.0f},
    {"infinite end", kGObj, kGround, 3, 1.0f, 1.0f, -kInf, 0.0f, 10.0f, 10.0f},
    {"rounded slope", kGObj, kGround, 1, 0.3f, -2.7f, 0.1f, 0.2f, 0.7f, -0.9f},
    {"denormal slope", kGObj, kGround, 1, kTiny, -3.0f, 0.0f, 0.0f, 1.0f, kTiny},
};

TEST_F(EllacrossEffectsLockstep, SurfaceTestMatchesTheGuest) {
  both_fp_modes::for_cases_in_both_fp_modes(kSurfaceCases, [&](const SurfaceCase& c) {
    rt::Cpu& cpu = b.cpu();
    set(kAnswers + 16, c.map_gobj);
    set(kGObj + 0x2C, c.record);
    // Five joint pointers fill +0xFC to +0x10C, each with its own address; slot 3, for example,
    // holds 0x80680300.
    for (u32 k = 0; k < 5; ++k) set(kGround + 0xFC + 4 * k, 0x80680000u + 0x100 * k);
    set(kGround + 0xE4, c.ax);
    set(kGround + 0xE8, c.ay);
    set(kGround + 0xF0, c.bx);
    set(kGround + 0xF4, c.by);
    set(kPoint, c.x);
    set(kPoint + 4, c.y);
    cpu.regs.gpr[3] = kPoint;
    cpu.regs.gpr[4] = 0xBAD00000;
    // Slot 5 gives 0x80690000, which lies past the last stored pointer, 0x80680400, and so equals
    // none of them.
    cpu.regs.gpr[5] = c.slot < 5 ? 0x80680000u + 0x100 * c.slot : 0x80690000u;
    expect_match(kSurface);
  });
}

}  // namespace
}  // namespace korv::game::stage_grellacross_effects_lockstep
