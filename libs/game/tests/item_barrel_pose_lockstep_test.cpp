// The barrel's pose update in lockstep against guest code written from its
// steps: the righting steps toward upright and toward the tilt, the snap
// that clears the flag, the direct setting without it, and the dirty
// marking of its five inline setters by the joints' flags, each marking
// returning to its own call site.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_barrel_pose();

namespace korv::game::item_barrel_pose_lockstep_test {
namespace item_barrel_pose_lockstep_test {
namespace {

constexpr u32 kPose = 0x80287690;
constexpr u32 kAssert = 0x80388220, kMarkDirty = 0x803732E8;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kRoot = 0x80A40000, kInner = 0x80A40100;
constexpr u32 kMtxDirty = 0x40;

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

// The marking sets the joint's dirty bit, so a second setter on the same
// joint finds it marked.
void mark_dirty(rt::Cpu& c) {
  const u32 joint = c.regs.gpr[3];
  rt::write32(c, joint + 0x14, rt::read32(c, joint + 0x14) | kMtxDirty);
}
void never_returns(rt::Cpu&) { FAIL() << "an assert of the joint header fired"; }

struct Case {
  const char* name;
  u32 righting;
  f32 z, x;
  u32 root_flags, inner_flags;
};

TEST(BarrelPoseLockstep, PoseUpdateMatchesTheGuestSteps) {
  testing::LockstepBench bench;
  bench.load(guest_code_item_barrel_pose());
  bench.register_unit("vantor/it/kinds/ittaru");
  bench.register_port(kMarkDirty, mark_dirty, rt::return_kind::none);
  bench.register_port(kAssert, never_returns, rt::return_kind::none);
  rt::Cpu& c = bench.cpu();
  rt::write32(c, kGObj + 0x28, kRoot);
  rt::write32(c, kGObj + 0x2C, kItem);
  rt::write32(c, kRoot + 0x10, kInner);
  rt::write32(c, kItem + 0xC4, kKindData);
  rt::write32(c, kKindData + 4, kAttrs);
  put(c, kAttrs + 0x18, 7.0f);  // frames to turn upright
  put(c, kItem + 0xDDC, 1.2f);  // tilt
  put(c, kItem + 0xDE0, -2.25f);
  const Case cases[] = {
      {"righting from far above", 1, 2.4f, 0.2f, 0, 0},
      {"righting from below", 1, 0.5f, 1.9f, 0, 0},
      {"righting near upright", 1, 1.5795229f, 1.21f, 0, 0},
      {"righting exactly at the upper bound", 1, 1.8126497f, 1.2f, 0, 0},
      {"not righting", 0, 0.3f, -0.4f, 0, 0},
      {"root marked already", 0, 0.3f, 0.3f, kMtxDirty, 0},
      {"fixed matrices marked anyway", 1, 2.0f, 0.0f, 0x00800000 | kMtxDirty, 0x00800000 | kMtxDirty},
      {"no transform marking", 1, 2.0f, 0.0f, 0x02000000, 0x02000000 | 0x00800000},
  };
  std::map<u32, u64> counts;
  for (const Case& k : cases) {
    rt::write32(c, kItem + 0xDB0, k.righting);
    put(c, kInner + 0x24, k.z);
    put(c, kInner + 0x1C, k.x);
    rt::write32(c, kRoot + 0x14, k.root_flags);
    rt::write32(c, kInner + 0x14, k.inner_flags);
    testing::expect_clean_check(bench, counts, k.name, kPose, {kGObj});
  }
}

}  // namespace
}  // namespace item_barrel_pose_lockstep_test
}  // namespace korv::game::item_barrel_pose_lockstep_test
