// The general effect entry on the port fixture: the id ranges reach their
// routes, and a table case drains the joints its creators queued.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "va_arg_stub.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::effect_spawn_smoke_test {
namespace {

// Sends effect ids through the general entry with its routes stubbed, then reads the call log to
// see which route an id took and which id was passed on. The three routes stubbed in the fixture
// return the same marker, so a result of 0x1234 shows that the entry hands the route's result
// back. Ids that create nothing return 0 and log no call. A table case also plays the queued
// joints before spawn() returns.
constexpr u32 kSyncSpawn = 0x8005FDDC;
constexpr u32 kCreateGenerator = 0x8005C9FC;
constexpr u32 kCreateAttach = 0x8005C1B4;
constexpr u32 kDispatch = 0x80063930;
constexpr u32 kAltSpawn = 0x80061D70;
constexpr u32 kAnimAll = 0x80370928;
constexpr u32 kLoadKind = 0x804D64E8;
constexpr u32 kAnimCount = 0x804D64F0;
constexpr u32 kAnimQueue = 0x80458EE0;
constexpr u32 kOwner = 0x80520000;
constexpr u32 kJoint = 0x80530000;

class EffectSpawnSmoke : public ::testing::Test {
 protected:
  EffectSpawnSmoke() {
    f.register_unit("vantor/ef/efsync");
    for (const u32 route : {kCreateGenerator, kDispatch, kAltSpawn}) f.stub(route, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1234; });
    f.stub(kAnimAll);
    testing::stub_register_va_arg(f);
  }

  u32 spawn(u32 id) {
    f.cpu().regs.gpr[3] = id;
    f.cpu().regs.gpr[4] = kOwner;
    f.cpu().regs.gpr[5] = kJoint;
    f.call(kSyncSpawn);
    return f.cpu().regs.gpr[3];
  }

  testing::PortFixture f;
};

TEST_F(EffectSpawnSmoke, IdRangesReachTheirRoutes) {
  struct Case {
    u32 id;
    u32 route;  // 0: nothing created
    u32 passed_id;
  };
  // u32(-5) takes the same route as 591, so the low range must be a signed comparison: as an
  // unsigned number it would lie above 31000, where nothing is created. 1145 reaches the generator
  // under another id, 18008.
  const Case cases[] = {{591, kCreateGenerator, 591},   {u32(-5), kCreateGenerator, u32(-5)},
                        {30000, kCreateGenerator, 30000}, {30999, kCreateGenerator, 30999},
                        {592, kDispatch, 592},           {1143, kDispatch, 1143},
                        {1144, kAltSpawn, 1144},         {1209, kAltSpawn, 1209},
                        {1145, kCreateGenerator, 18008},  {1210, 0, 0},
                        {29999, 0, 0},                   {31000, 0, 0}};
  for (const Case& c : cases) {
    // The log keeps the calls of earlier cases, so only growth past this size shows a new call;
    // without it, back() would still give the previous case's call.
    const std::size_t before = f.calls().size();
    const u32 result = spawn(c.id);
    if (c.route == 0) {
      EXPECT_EQ(result, 0u) << c.id;
      EXPECT_EQ(f.calls().size(), before) << c.id;
      EXPECT_EQ(rt::read32(f.cpu(), kLoadKind), 1u) << c.id;
      continue;
    }
    ASSERT_GT(f.calls().size(), before) << c.id;
    EXPECT_EQ(f.calls().back().target, c.route) << c.id;
    EXPECT_EQ(f.calls().back().arg(3), c.passed_id) << c.id;
    EXPECT_EQ(result, 0x1234u) << c.id;
  }
}

TEST_F(EffectSpawnSmoke, TableCaseAnimatesQueuedJointsLastFirst) {
  // The stub fills the queue as part of the creation, so the drain that follows in the same spawn
  // has three joints to play, from index 2 down to index 0.
  f.stub(kCreateAttach, [](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) rt::write32(c, kAnimQueue + 4 * i, 0x80600000 + i);
    rt::write32(c, kAnimCount, 3);
    c.regs.gpr[3] = 0x80610000;
  });
  EXPECT_EQ(spawn(1216), 0x80610000u);
  const auto create = f.calls_to(kCreateAttach);
  ASSERT_EQ(create.size(), 1u);
  EXPECT_EQ(create[0].arg(3), 7000u);
  EXPECT_EQ(create[0].arg(5), kJoint);
  const auto animated = f.calls_to(kAnimAll);
  ASSERT_EQ(animated.size(), 3u);
  EXPECT_EQ(animated[0].arg(3), 0x80600002u);
  EXPECT_EQ(animated[2].arg(3), 0x80600000u);
  EXPECT_EQ(rt::read32(f.cpu(), kAnimCount), 0u);
}

}  // namespace
}  // namespace korv::game::effect_spawn_smoke_test
