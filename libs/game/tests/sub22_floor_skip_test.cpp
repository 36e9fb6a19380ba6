// The floor skip line setters on the port fixture: one word each, nothing
// else touched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub22_tests {
namespace {

using testing::PortFixture;

// Runs two small record setters, each case on a fresh fixture, and compares the whole write log
// with one expected store text. The words seeded at +0x14C and +0x3C differ in every case, so
// storing the wrong one of them shows up.
constexpr u32 mpUpdateFloorSkip = 0x8004CBE8;
constexpr u32 mpClearFloorSkip = 0x8004CBF4;
constexpr u32 kRecord = 0x80400000;

TEST(Sub22FloorSkip, UpdateCopiesTheFloorLineAndClearWritesNone) {
  struct Case {
    u32 fn, floor_line, before;
    std::string store;
  };
  // The last case starts with FFFFFFFF already at +0x3C and still expects the store in the log, so
  // a port may not skip the write when the value would not change.
  const Case cases[] = {{mpUpdateFloorSkip, 0x0000002A, 0xFFFFFFFF, "8040003C: 0000002A"},
                        {mpUpdateFloorSkip, 0xFFFFFFFF, 0x00000007, "8040003C: FFFFFFFF"},
                        {mpClearFloorSkip, 0x0000002A, 0x00000007, "8040003C: FFFFFFFF"},
                        {mpClearFloorSkip, 0x0000002A, 0xFFFFFFFF, "8040003C: FFFFFFFF"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store);
    PortFixture f;
    f.register_unit("vantor/mp/mpcoll");
    f.set_u32(kRecord + 0x14C, c.floor_line);
    f.set_u32(kRecord + 0x3C, c.before);
    f.cpu().regs.gpr[3] = kRecord;
    f.cpu().regs.gpr[4] = 0x12345678;
    EXPECT_EQ(testing::store_texts(f.call(c.fn)), std::vector<std::string>{c.store});
    EXPECT_EQ(f.cpu().regs.gpr[3], kRecord);
    EXPECT_EQ(f.cpu().regs.gpr[4], 0x12345678u);
  }
}

}  // namespace
}  // namespace korv::game::sub22_tests
