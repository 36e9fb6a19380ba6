// The ECB load on the port fixture: the source chooses the loader, a locked
// bottom survives the reload bit for bit, and the sanitiser runs last.
#include <gtest/gtest.h>

#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub21_tests {
namespace {

using testing::PortFixture;

namespace at {
constexpr u32 mpColl_80042384 = 0x80042384;
constexpr u32 mpColl_LoadECB_JObj = 0x800424DC;
constexpr u32 mpColl_LoadECB_Fixed = 0x8004293C;
constexpr u32 mpColl_LoadECB = 0x80042D24;
}  // namespace at

constexpr u32 kRecord = 0x80400000;
// The bottom point of the target box, which follows the two words of the top point.
constexpr u32 kBottom = 0x84 + 0x08;

TEST(Sub21EcbLoad, SourcePicksTheLoaderAndALockedBottomIsKept) {
  struct Case {
    u32 source, flags_before, flags_after;
    u32 loader;
    bool kept;
  };
  // Source 1 picks the joint loader and the other values tried pick the fixed one. The lock is bit
  // 0x10 alone: 0xEF sets every other bit of the low byte and the bottom is still replaced.
  const Case cases[] = {{1, 0x00, 0x00, at::mpColl_LoadECB_JObj, false},
                        {0, 0x00, 0x00, at::mpColl_LoadECB_Fixed, false},
                        {2, 0x10, 0x10, at::mpColl_LoadECB_Fixed, true},
                        {1, 0x10, 0x10, at::mpColl_LoadECB_JObj, true},
                        {7, 0xEF, 0xEF, at::mpColl_LoadECB_Fixed, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.source << " " << c.flags_before);
    PortFixture f;
    f.register_unit("vantor/mp/mpcoll");
    engine_smoke::plant_bl_calls(f, at::mpColl_LoadECB,
                              {at::mpColl_LoadECB_JObj, at::mpColl_LoadECB_Fixed, at::mpColl_80042384});
    f.set_bytes(kRecord, std::vector<u8>(0x19C, 0x5A));
    f.set_u32(kRecord + 0x104, c.source);
    f.set_u32(kRecord + 0x130, c.flags_before);
    f.set_u32(kRecord + kBottom, 0x7FA00011);  // a NaN with payload: kept bit for bit
    f.set_u32(kRecord + kBottom + 4, 0x80000001);
    std::vector<u32> seen_bottom;
    // Both loaders overwrite the bottom, so a kept value can only come from a copy made before the
    // call. In each row flags_after equals flags_before, so the store to the control word does not
    // change the lock.
    auto loader = [&](rt::Cpu& cpu) {
      rt::write32(cpu, kRecord + kBottom, 0x41000000);
      rt::write32(cpu, kRecord + kBottom + 4, 0x42000000);
      rt::write32(cpu, kRecord + 0x130, c.flags_after);
    };
    f.stub(at::mpColl_LoadECB_JObj, loader);
    f.stub(at::mpColl_LoadECB_Fixed, loader);
    // The bottom is sampled while the sanitiser runs. Reading it after the call would also accept
    // a restore done too late, when the sanitiser had already worked on the loader's values.
    f.stub(at::mpColl_80042384, [&](rt::Cpu& cpu) {
      seen_bottom = {rt::read32(cpu, kRecord + kBottom), rt::read32(cpu, kRecord + kBottom + 4)};
    });
    f.cpu().regs.gpr[3] = kRecord;
    f.call(at::mpColl_LoadECB);
    // One loader and the sanitiser, in that order. The assertion stops the test before the
    // indexing below if a call is lacking.
    ASSERT_EQ(f.calls().size(), 2u);
    EXPECT_EQ(f.calls()[0].target, c.loader);
    EXPECT_EQ(f.calls()[0].arg(3), kRecord);
    if (c.loader == at::mpColl_LoadECB_JObj) {
      // The joint loader takes its load flags in r4. The value 6 includes 0x04, which in the joint
      // tests turns the margin off.
      EXPECT_EQ(f.calls()[0].arg(4), 6u);
    }
    EXPECT_EQ(f.calls()[1].target, at::mpColl_80042384);
    EXPECT_EQ(f.calls()[1].arg(3), kRecord);
    const std::vector<u32> want = c.kept ? std::vector<u32>{0x7FA00011, 0x80000001}
                                         : std::vector<u32>{0x41000000, 0x42000000};
    EXPECT_EQ(seen_bottom, want);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

}  // namespace
}  // namespace korv::game::sub21_tests
