// Fighter skeleton ports in lockstep against guest code written from their
// steps: the parts table's look-ups (the extra-part bit's shift rule, the
// remap's bounds) and the released charge's damage scale in both
// floating-point modes.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs each port beside guest code for the same function on a LockstepBench and fails if the two
// differ. A test loads the guest code, registers the port's unit, writes the tables or fighter
// fields into guest memory, puts the arguments into registers and passes the function's address to
// check(). expect_match then judges the result. Each case has its own bench, so no memory or
// register carries over, but the floating-point mode is set outside the bench and must be put
// back.
const korv::testing::GuestCode& guest_code_ft_skeleton_part_lookups();
const korv::testing::GuestCode& guest_code_ft_skeleton_charge_scale();

namespace korv::game::ft_skeleton_lockstep_test {
namespace {

constexpr u32 kBoneIndex = 0x8007500C, kRemap = 0x80075028, kExtraBit = 0x8007506C, kScale = 0x800DEEB8;
constexpr u32 kFighter = 0x80500000;
constexpr u32 kKinds = 0x80511000;
// This is also where lay_out_kinds puts the block of kind 3 (0x80511000 + 0x400). The two layouts
// are used in separate tests; one test with both would need another address.
constexpr u32 kExtraKinds = 0x80511400;

void expect_match(const testing::CheckResult& r) {
  // A run that compared nothing would report no mismatches either, so at least one check is
  // required.
  EXPECT_GT(r.checks, 0u);
  EXPECT_EQ(r.uninitialized, 0u);
  EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
}

// Kind k (0..3) has bone count 8 + k, part ids (b * 3) % 11 with 0xFF at bone
// 2, bone map (p * 5) % 13 for part p.
void lay_out_kinds(rt::Cpu& cpu) {
  rt::write32(cpu, 0x804D6544, kKinds);
  for (u32 k = 0; k < 4; ++k) {
    const u32 info = kKinds + 0x100 + 0x100 * k;
    rt::write32(cpu, kKinds + 4 * k, info);
    rt::write32(cpu, info + 0, info + 0x20);
    rt::write32(cpu, info + 4, info + 0x80);
    rt::write32(cpu, info + 8, 8 + k);
    // Adding k makes the tables differ between kinds, so a look-up in the wrong kind shows: bone 4
    // gives part 1 for kind 0 but (12 + 1) % 11 = 2 for kind 1.
    for (u32 b = 0; b < 16; ++b) rt::write8(cpu, info + 0x20 + b, b == 2 ? 0xFF : u8((b * 3 + k) % 11));
    for (u32 p = 0; p < 60; ++p) rt::write8(cpu, info + 0x80 + p, u8((p * 5 + k) % 13));
  }
}

TEST(FtSkeletonLockstep, PartLookUpsMatchTheGuestCode) {
  struct Remap {
    u32 dst, src, bone;
  };
  // Kind src has 8 + src bones. Bone 10 is the last of kind 3 and 11 the first past it; for kind 2
  // these are 9 and 10. Bone 2 meets the 0xFF entry, and 0xFFFFFFFF is -1 if compared as signed
  // but the largest value if unsigned.
  const Remap remaps[] = {{0, 1, 0}, {1, 0, 2}, {2, 3, 10}, {3, 3, 11}, {3, 2, 9}, {0, 2, 10}, {1, 1, 0xFFFFFFFF}};
  for (const Remap& c : remaps) {
    SCOPED_TRACE(fmt::format("remap {} {} {}", c.dst, c.src, c.bone));
    testing::LockstepBench b;
    b.load(guest_code_ft_skeleton_part_lookups());
    b.register_unit("vantor/ft/ftparts");
    lay_out_kinds(b.cpu());
    b.cpu().regs.gpr[3] = c.dst;
    b.cpu().regs.gpr[4] = c.src;
    b.cpu().regs.gpr[5] = c.bone;
    expect_match(b.check(kRemap));
  }
  for (u32 part : {0u, 1u, 53u, 59u}) {
    SCOPED_TRACE(fmt::format("bone of part {}", part));
    testing::LockstepBench b;
    b.load(guest_code_ft_skeleton_part_lookups());
    b.register_unit("vantor/ft/ftparts");
    lay_out_kinds(b.cpu());
    rt::write32(b.cpu(), kFighter + 4, 2);
    b.cpu().regs.gpr[3] = kFighter;
    b.cpu().regs.gpr[4] = part;
    expect_match(b.check(kBoneIndex));
  }
}

TEST(FtSkeletonLockstep, ExtraPartBitMatchesTheGuestShiftRule) {
  struct Case {
    bool list;
    i32 count;
    u32 at, bone;
  };
  // Positions 31, 32, 63, 64 and 69 lie around the limits of a PowerPC word shift, which reads six
  // bits of its amount: 32 to 63 give zero, 64 acts as 0 and 69 as 5. The other rows cover a null
  // list, counts of 0 and -1, a bone that is not in the list, and 0x105, whose entry holds just
  // the low byte 5.
  const Case cases[] = {{false, 0, 0, 5},   {true, 0, 0, 5},    {true, -1, 0, 5},   {true, 3, 0, 5},
                        {true, 40, 31, 5},  {true, 40, 32, 5},  {true, 70, 63, 5},  {true, 70, 64, 5},
                        {true, 70, 69, 5},  {true, 8, 99, 5},   {true, 8, 3, 0x105}, {true, 1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("count {} at {} bone {:#x}", c.count, c.at, c.bone));
    testing::LockstepBench b;
    b.load(guest_code_ft_skeleton_part_lookups());
    b.register_unit("vantor/ft/ftparts");
    rt::Cpu& cpu = b.cpu();
    rt::write32(cpu, 0x804D6540, kExtraKinds);
    const u32 list = kExtraKinds + 0x40, entries = kExtraKinds + 0x100;
    rt::write32(cpu, kExtraKinds + 4 * 3, c.list ? list : 0);
    rt::write32(cpu, list + 0, entries);
    rt::write32(cpu, list + 4, u32(c.count));
    // The filler 0x77 equals none of the bones looked for, and position 99 lies past the 80
    // entries, so that row has no match.
    for (u32 k = 0; k < 80; ++k) rt::write8(cpu, entries + 4 * k, k == c.at ? u8(c.bone) : 0x77);
    cpu.regs.gpr[3] = 3;
    cpu.regs.gpr[4] = c.bone;
    expect_match(b.check(kExtraBit));
  }
}

TEST(FtSkeletonLockstep, ChargeScaleMatchesTheGuestCodeInBothModes) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 inf = std::numeric_limits<f32>::infinity();
  const f32 tiny = std::numeric_limits<f32>::denorm_min();
  struct Case {
    u32 state;
    f32 mult, frames, limit;
    f64 value;
  };
  // Zero, infinite, NaN, denormal and near-overflow inputs are where rounding and special results
  // can differ. In the rows with state 2 and 0, 1e300 and 1.0 / 3.0 cannot pass through a single
  // unchanged, so a stray rounding would show.
  const Case cases[] = {
      {3, 2.0f, 2.0f, 4.0f, 10.0},      {3, 1.7f, 13.0f, 60.0f, 12.3},   {3, 1.7f, 0.1f, 0.3f, 1.0 / 3.0},
      {3, 2.0f, 0.0f, 0.0f, 10.0},      {3, 2.0f, 5.0f, 0.0f, 10.0},     {3, 2.0f, -5.0f, 0.0f, 10.0},
      {3, nan, 1.0f, 2.0f, 4.0},        {3, 1.5f, inf, inf, 4.0},        {3, 1.25f, tiny, 3.0f, 1e-30},
      {3, 3e38f, 3e38f, 1e-38f, 7.0},   {3, 1.5f, 2.0f, 3.0f, -0.0},     {2, 2.0f, 2.0f, 4.0f, 1e300},
      {0, 2.0f, 2.0f, 4.0f, 1.0 / 3.0},
  };
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("state {} M {} C {} L {} x {} / mode {}", c.state, c.mult, c.frames, c.limit, c.value,
                               int(mode)));
      testing::LockstepBench b;
      b.load(guest_code_ft_skeleton_charge_scale());
      b.register_unit("vantor/ft/ft_0DF0");
      rt::Cpu& cpu = b.cpu();
      rt::write32(cpu, 0x804DE9E0, std::bit_cast<u32>(1.0f));
      rt::write32(cpu, kFighter + 0x2114, c.state);
      rt::write32(cpu, kFighter + 0x2120, std::bit_cast<u32>(c.mult));
      rt::write32(cpu, kFighter + 0x2118, std::bit_cast<u32>(c.frames));
      rt::write32(cpu, kFighter + 0x211C, std::bit_cast<u32>(c.limit));
      cpu.regs.gpr[3] = kFighter;
      cpu.regs.fpr[1] = {c.value, 0.5};
      expect_match(b.check(kScale));
    }
  }
  // The mode outlives the test, so later tests would run in host mode without this. An ASSERT in
  // the loop would return early and skip it.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace
}  // namespace korv::game::ft_skeleton_lockstep_test
