// The surface speed queries and the platform test on the port fixture: the
// contact each query reads, the point it hands over, and the unreduced
// platform flag.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub22_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

namespace at {
constexpr u32 mpCollGetSpeedCeiling = 0x8004CAA0;
constexpr u32 mpCollGetSpeedLeftWall = 0x8004CAE8;
constexpr u32 mpCollGetSpeedRightWall = 0x8004CB30;
constexpr u32 mpCollGetSpeedFloor = 0x8004CB78;
constexpr u32 mpColl_IsOnPlatform = 0x8004CBC0;
constexpr u32 mpLineGetFlags = 0x80054CEC;
constexpr u32 mpGetSpeed = 0x800567C0;
}  // namespace at

constexpr u32 kRecord = 0x80400000;
constexpr u32 kVector = 0x80410000;

TEST(Sub22SurfaceSpeed, EachQueryHandsItsContactLineAndTheEcbTop) {
  struct Case {
    u32 fn, line_id;
    u32 result;
  };
  // The last case gives the floor query line -1 (0xFFFFFFFF) and still expects one mpGetSpeed call
  // with that value, so the query must not filter it out itself.
  const Case cases[] = {{at::mpCollGetSpeedFloor, 0x11, 1},   {at::mpCollGetSpeedLeftWall, 0x22, 0},
                        {at::mpCollGetSpeedRightWall, 0x33, 1}, {at::mpCollGetSpeedCeiling, 0x44, 1},
                        {at::mpCollGetSpeedFloor, 0xFFFFFFFF, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.fn << " " << c.line_id);
    PortFixture f;
    f.register_unit("vantor/mp/mpcoll");
    f.set_u32(kRecord + 0xA4, 0x7FA00001);  // a NaN x, bit for bit
    f.set_u32(kRecord + 0xA8, 0x00000003);  // a denormal y
    // Four different line ids sit in the four contact slots, so a query reading the wrong slot
    // hands over a wrong r3. Only the floor slot follows the case; the wall and ceiling ids in the
    // table must equal the constants below.
    f.set_u32(kRecord + 0x14C, c.fn == at::mpCollGetSpeedFloor ? c.line_id : 0x11);
    f.set_u32(kRecord + 0x160, 0x22);
    f.set_u32(kRecord + 0x174, 0x33);
    f.set_u32(kRecord + 0x188, 0x44);
    std::vector<u32> point;
    // The point is copied while the query's frame is still live, and as raw words, because
    // comparing floats would fail on the NaN even when it arrived intact.
    f.stub(at::mpGetSpeed, [&](rt::Cpu& cpu) {
      for (u32 i = 0; i < 3; ++i) point.push_back(rt::read32(cpu, cpu.regs.gpr[4] + 4 * i));
      cpu.regs.gpr[3] = c.result;
    });
    f.cpu().regs.gpr[3] = kRecord;
    f.cpu().regs.gpr[4] = kVector;
    const mem::WriteLog log = f.call(c.fn);
    const auto calls = f.calls_to(at::mpGetSpeed);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), c.line_id);
    // The query opens a 32-byte frame and builds the point 0x10 into it: 0x81700000 - 32 + 0x10 =
    // 0x816FFFF0, the address of the first point word in the log below.
    EXPECT_EQ(calls[0].arg(4), kStackTop - 32 + 0x10);
    EXPECT_EQ(calls[0].arg(5), kVector);
    EXPECT_EQ(point, (std::vector<u32>{0x7FA00001, 0x00000003, 0}));
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(f.cpu().regs.gpr[1], kStackTop);
    // The full list of stores in order: the back chain, then x, y and a zero z. A store to the
    // record or to the vector would add an entry and fail.
    EXPECT_EQ(testing::store_texts(log),
              (std::vector<std::string>{"816FFFE0: 81700000", "816FFFF0: 7FA00001", "816FFFF4: 00000003",
                                        "816FFFF8: 00000000"}));
  }
}

TEST(Sub22SurfaceSpeed, PlatformTestReturnsTheUnreducedFlag) {
  struct Case {
    u32 flags, result;
  };
  // The cases isolate bit 0x100: 0xFFFF gives 0x100, not 1, while 0xFEFF has each of the other low
  // 16 bits set and still gives 0.
  for (const Case c : {Case{0x0100, 0x100}, Case{0xFFFF, 0x100}, Case{0xFEFF, 0}, Case{0x0000, 0}}) {
    SCOPED_TRACE(c.flags);
    PortFixture f;
    f.register_unit("vantor/mp/mpcoll");
    f.set_u32(kRecord + 0x14C, 0x2A);
    f.stub(at::mpLineGetFlags, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.flags; });
    f.cpu().regs.gpr[3] = kRecord;
    f.call(at::mpColl_IsOnPlatform);
    ASSERT_EQ(f.calls_to(at::mpLineGetFlags).size(), 1u);
    EXPECT_EQ(f.calls_to(at::mpLineGetFlags)[0].arg(3), 0x2Au);
    EXPECT_EQ(f.calls_to(at::mpLineGetFlags)[0].sp, kStackTop - 8);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(f.cpu().regs.gpr[1], kStackTop);
  }
}

}  // namespace
}  // namespace korv::game::sub22_tests
