// The respawn glide's physics in lockstep against guest code written from its
// steps, in both floating-point modes: the fused target, the frames left
// converted to single and the two velocity products.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs the guest routine at 0x800D535C through the lockstep bench for a table of fighter setups,
// once per floating-point mode. The fixture loads the guest code, registers the unit and small
// host functions for the routine's callees, and links the objects and constants in guest memory;
// the test then rewrites the fighter before each check. One bench serves the whole table, so
// whatever a case leaves in memory is still there for the next one unless it is written again.
const korv::testing::GuestCode& guest_code_ft_movement_rebirth_phys();

namespace korv::game::ft_movement_rebirth_lockstep {
namespace {

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kLeadGObj = 0x80A50000, kLead = 0x80A60000;
constexpr u32 kPhys = 0x800D535C;
constexpr u32 kEntityAt = 0x8003418C, kStagePoint = 0x80224E38, kSomePos = 0x80032E10, kOffset = 0x800804EC;
constexpr u32 kWhere = 0x8007F8B4;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

void put3(rt::Cpu& c, u32 at, f32 x, f32 y, f32 z) {
  rt::write32(c, at, bits(x));
  rt::write32(c, at + 4, bits(y));
  rt::write32(c, at + 8, bits(z));
}
// The answers use different channels: entity_at returns a pointer in r3 and offset a double in f1,
// while the rest write three singles through a pointer, taken from r3 in stage_point but from r4
// in some_pos and where.
void entity_at(rt::Cpu& c) { c.regs.gpr[3] = kLeadGObj; }
void stage_point(rt::Cpu& c) { put3(c, c.regs.gpr[3], -12.7f, 30.9f, 2.0f); }
void some_pos(rt::Cpu& c) { put3(c, c.regs.gpr[4], 0.45f, 1.7f, 3.0f); }
void offset(rt::Cpu& c) { c.regs.fpr[1].ps0 = f64(0.3333333432674408f); }
void where(rt::Cpu& c) { put3(c, c.regs.gpr[4], 3.3f, -7.9f, 1.0f); }

class RebirthLockstep : public ::testing::TestWithParam<u8> {
 protected:
  RebirthLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_movement_rebirth_phys());
    bench.register_unit("vantor/ft/ft_0D4D");
    const struct {
      u32 addr;
      rt::HostFn fn;
    } stand_ins[] = {
        {kEntityAt, entity_at}, {kStagePoint, stage_point}, {kSomePos, some_pos}, {kOffset, offset}, {kWhere, where}};
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kLeadGObj + 0x2C, kLead);
    rt::write32(c, 0x804D89E0, bits(0.0f));
    rt::write32(c, 0x804D89E4, bits(1.0f));
    // As a double this is 2^52 + 2^31, the bias of the usual PowerPC signed conversion: the
    // integer with its sign bit flipped becomes the low word under 0x43300000, and the bias is
    // subtracted. A count of 3 gives 0x4330000080000003, which leaves 3.0.
    rt::write64(c, 0x804D84B8, 0x4330000080000000ull);
  }
  void field(u32 offset, f32 v) { rt::write32(bench.cpu(), kFighter + offset, bits(v)); }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_P(RebirthLockstep, GlideOverTargetsAndFramesLeft) {
  const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    u8 point, sub;
    u32 frames;
    f32 facing, tx, ty;
  };
  // The counts 0, 0xFFFFFFFF (signed -1) and 0x7FFFFFFF strain the conversion and the division;
  // the last rounds up to 2147483648 as a single. The target 1e-38f is below the smallest normal
  // single, so denormal handling is exercised too.
  const Case cases[] = {
      {0xFF, 0, 3, -1.0f, 20.1f, 9.7f},
      {3, 0, 7, 1.0f, 0.0f, 0.0f},
      {3, 0, 1, -1.0f, 0.0f, 0.0f},
      {0xFF, 0, 0, 1.0f, 20.1f, 9.7f},
      {0xFF, 0, 0xFFFFFFFF, 1.0f, 1e-38f, -3e38f},
      {0xFF, 0, 0x7FFFFFFF, 1.0f, kNaN, 2.0f},
      {3, 0x08, 5, 1.0f, 0.0f, 0.0f},
  };
  rt::Cpu& c = bench.cpu();
  rt::write32(c, kLead + 0x80, bits(0.625f));
  rt::write32(c, kLead + 0x84, bits(-1.375f));
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.point) << " " << k.frames << " " << k.tx);
    rt::write8(c, kFighter + 0xC, 1);
    rt::write8(c, kFighter + 0x2135, k.point);
    rt::write8(c, kFighter + 0x221F, k.sub);
    rt::write32(c, kFighter + 0x2340, k.frames);
    field(0x2C, k.facing);
    field(0x2344, k.tx);
    field(0x2348, k.ty);
    field(0x234C, 4.0f);
    field(0x80, 0.0f);
    field(0x84, 0.0f);
    testing::expect_clean_check(bench, checked, "", kPhys, {kGObj});
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, RebirthLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_movement_rebirth_lockstep
