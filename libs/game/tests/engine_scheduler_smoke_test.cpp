// The engine's scheduler units on its pools and the OS heap: a scene is set
// up, entities with processes are created and run in priority order, and an
// entity freed by its own process goes back to its pool after the process
// returns.
#include <gtest/gtest.h>

#include <vector>

#include "engine_smoke.h"
#include "game/testing/callee_saved.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/call.h"
#include "rt/cpu.h"

namespace korv::game::engine_scheduler_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

// The entity and process routines run together here on real pools, with guest callbacks replaced
// by stubs that log their number. The constructor builds the pools and call words, then
// initialises the scheduler, so a test body can create entities at once. A test attaches
// processes, runs the scheduler and compares the logged order and the pool's counters. The
// fixture's memory and the log are shared by the stubs and the test body.
constexpr u32 kShl2i = 0x80322D30;
constexpr u32 kObjAlloc = 0x8037ABC8;
constexpr u32 kObjFree = 0x8037AD20;
constexpr u32 kQueueProc = 0x8038FAA8;
constexpr u32 kUnqueueProc = 0x8038FC18;
constexpr u32 kUnlinkProc = 0x8038FCE4;
constexpr u32 kSetupProc = 0x8038FD54;
constexpr u32 kRemoveProc = 0x8038FE24;
constexpr u32 kRemoveAllProcs = 0x8038FED4;
constexpr u32 kPReorder = 0x8038FF5C;
constexpr u32 kCreateGObj = 0x8038FFB8;
constexpr u32 kGObjCreate = 0x803901F0;
constexpr u32 kGObjFree = 0x80390228;
constexpr u32 kChangePri = 0x8039032C;
constexpr u32 kGXUnlink = 0x8039084C;
constexpr u32 kObjectRelease = 0x80390B0C;
constexpr u32 kRemoveUserData = 0x80390BE4;
constexpr u32 kRunProcs = 0x80390CFC;
constexpr u32 kKinds = 0x80391260;
constexpr u32 kAppendKinds = 0x803912A8;
constexpr u32 kSetInitDefaults = 0x803912E0;
constexpr u32 kGObjInit = 0x80391304;
constexpr u32 kInitDefaults = 0x80408620;
constexpr u32 kEngineKindNode = 0x80408610;
constexpr u32 kGObjPool = 0x804CE38C;
constexpr u32 kInitData = 0x80479D48;
constexpr u32 kCallbacks = 0x80010000;

class SchedulerSmoke : public ::testing::Test {
 protected:
  SchedulerSmoke() {
    for (const char* unit :
         {"tulcore/baselib/gobjinit", "tulcore/baselib/gobjplink", "tulcore/baselib/gobjproc", "tulcore/baselib/gobj",
          "tulcore/baselib/tul_3910", "tulcore/baselib/gobjobject", "tulcore/baselib/gobjuserdata"})
      f.register_unit(unit);
    // The pools come before the initialisation calls at the end, since entities and processes are
    // both allocated from them.
    engine_smoke::set_up_engine_pools(f);
    plant_bl_calls(f, kKinds, {kAppendKinds});
    plant_bl_calls(f, kCreateGObj, {kObjAlloc, kPReorder});
    plant_bl_calls(f, kGObjCreate, {kCreateGObj});
    plant_bl_calls(f, kGObjFree, {kRemoveUserData, kObjectRelease, kRemoveAllProcs, kGXUnlink, kObjFree});
    plant_bl_calls(f, kChangePri, {kUnqueueProc, kPReorder, kQueueProc});
    plant_bl_calls(f, kUnlinkProc, {kUnqueueProc});
    plant_bl_calls(f, kSetupProc, {kObjAlloc, kQueueProc});
    plant_bl_calls(f, kRemoveProc, {kUnqueueProc, kObjFree});
    plant_bl_calls(f, kRemoveAllProcs, {kUnlinkProc, kObjFree});
    plant_bl_calls(f, kRunProcs, {kShl2i, kGObjFree, kChangePri, kRemoveProc});
    f.stub(kShl2i, [](rt::Cpu& c) {
      // r3 holds the high word and r4 the low word. The mask keeps the C++ shift below 64, where
      // it is defined. For r3 = 0, r4 = 1 and r5 = 33 the result is r3 = 2, r4 = 0.
      const u64 v = ((u64(c.regs.gpr[3]) << 32) | c.regs.gpr[4]) << (c.regs.gpr[5] & 63);
      c.regs.gpr[3] = u32(v >> 32);
      c.regs.gpr[4] = u32(v);
    });
    // Three entity lists, two render lists and five priorities; the engine's
    // kind node holds no kinds.
    f.set_bytes(kInitDefaults, {3, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    f.set_u32(kEngineKindNode, 0);
    f.set_u32(kEngineKindNode + 4, 0);
    call(kSetInitDefaults, kInitData);
    // Takes the same block as the call before it, so the defaults have to be planted and passed on
    // first.
    call(kGObjInit, kInitData);
  }
  u32 call(u32 addr, u32 r3 = 0, u32 r4 = 0, u32 r5 = 0) {
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.cpu().regs.gpr[5] = r5;
    f.call(addr);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    // r3 carries the return value in the PowerPC calling convention; for routines that return
    // nothing the result is simply ignored.
    return f.cpu().regs.gpr[3];
  }
  testing::PortFixture f;
  // Callback numbers in the order they ran.
  std::vector<u32> ran;
};

TEST_F(SchedulerSmoke, ProcessesRunByPriorityAndAnEntityFreedByItsProcessGoesBackToThePool) {
  // The last argument is the entity's priority. This entity gets 5 and the next 3, so creation
  // order and run order differ.
  const u32 late = call(kGObjCreate, 7, 1, 5);
  const u32 early = call(kGObjCreate, 8, 1, 3);
  ASSERT_NE(late, 0u);
  ASSERT_NE(early, 0u);
  for (u32 i = 0; i < 3; ++i)
    f.stub(kCallbacks + 0x10 * i, [this, i](rt::Cpu& c) {
      // i is captured by value, so each stub logs its own number, while the log itself is reached
      // through this.
      ran.push_back(i);
      if (i == 0) {
        // The late entity's own process frees it (r3 is the entity): only
        // recorded until the process returns.
        testing::call_keeping_callee_saved(c, kGObjFree, 0x80001804);
      }
    });
  // The last argument is the process priority. Callbacks 0 and 1 share 2 although the late
  // entity's is attached first, and callback 2 gets 0.
  call(kSetupProc, late, kCallbacks, 2);
  call(kSetupProc, early, kCallbacks + 0x10, 2);
  call(kSetupProc, late, kCallbacks + 0x20, 0);
  EXPECT_EQ(rt::read32(f.cpu(), kGObjPool + 8), 2u);  // used
  call(kRunProcs);
  // Priority 0 puts callback 2 first; within priority 2 the entity of priority 3 goes before the
  // one of priority 5, giving 1 and then 0.
  EXPECT_EQ(ran, (std::vector<u32>{2, 1, 0}));
  EXPECT_EQ(rt::read32(f.cpu(), kGObjPool + 8), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kGObjPool + 4), late);  // free_head
  ran.clear();
  call(kRunProcs);
  // Freeing the entity also took away its other process, so callback 2 is gone as well as callback
  // 0.
  EXPECT_EQ(ran, (std::vector<u32>{1}));
}

}  // namespace
}  // namespace korv::game::engine_scheduler_smoke_test
