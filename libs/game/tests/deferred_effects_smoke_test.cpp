// The deferred-effect queue on the port fixture: a request from an early
// process is queued and its values copied, a later one is carried out at once,
// and a flush carries the queue out newest first.
#include <gtest/gtest.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "va_arg_stub.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::deferred_effects_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

constexpr u32 kProcessDeferred = 0x8006744C;
constexpr u32 kFlush = 0x80067624;
constexpr u32 kSpawn = 0x800676F0;
constexpr u32 kSyncSpawn = 0x8005FDDC;
constexpr u32 kObjAlloc = 0x8037ABC8;
constexpr u32 kObjFree = 0x8037AD20;
constexpr u32 kCurrentProc = 0x804D7838;
constexpr u32 kProc = 0x80500000;
constexpr u32 kHead = 0x80510000;
constexpr u32 kOwner = 0x80520000;
constexpr u32 kScale = 0x80530000;
constexpr u32 kEntries = 0x80540000;

class DeferredEffectsSmoke : public ::testing::Test {
 protected:
  DeferredEffectsSmoke() {
    f.register_unit("vantor/ef/efasync");
    plant_bl_calls(f, kSpawn, {kObjAlloc, testing::kVaArg, kProcessDeferred});
    plant_bl_calls(f, kFlush, {kProcessDeferred});
    plant_bl_calls(f, kProcessDeferred, {kSyncSpawn, kSyncSpawn, kSyncSpawn, kSyncSpawn, kObjFree});
    // Entries come from consecutive 64-byte slots, the first at kEntries and the second at
    // kEntries + 64, so a test can name an entry by its address.
    f.stub(kObjAlloc, [this](rt::Cpu& c) { c.regs.gpr[3] = kEntries + 64 * allocated_++; });
    f.stub(kObjFree);
    f.stub(kSyncSpawn);
    testing::stub_register_va_arg(f);
    f.set_u32(kProc, 0);
  }

  // Leaves the call's arguments in r3 to r8 and puts proc_priority in the byte at 0x0C of the
  // current process. That byte decides the path: the tests see 8 queued and 9 carried out at once.
  // r8 holds the address of the float, not its value.
  void spawn(u32 type, u32 id, u32 proc_priority) {
    f.set_u32(kCurrentProc, kProc);
    f.set_u8(kProc + 0x0C, u8(proc_priority));
    rt::Regs& r = f.cpu().regs;
    r.gpr[3] = kOwner;
    r.gpr[4] = kHead;
    r.gpr[5] = type;
    r.gpr[6] = id;
    r.gpr[7] = 0x80560000;
    r.gpr[8] = kScale;
    f.call(kSpawn);
  }

  testing::PortFixture f;
  u32 allocated_ = 0;
};

TEST_F(DeferredEffectsSmoke, EarlyRequestsWaitAndFlushNewestFirst) {
  f.set_f32(kScale, 2.5f);
  spawn(3, 1001, 8);
  f.set_f32(kScale, 7.0f);  // the request holds its own copy
  spawn(0, 1002, 8);
  EXPECT_TRUE(f.calls_to(kSyncSpawn).empty());
  // New entries go in at the head, so the second of the two allocations, kEntries + 64 * 1, is the
  // one the head names.
  EXPECT_EQ(rt::read32(f.cpu(), kHead), kEntries + 64);
  // 0x40200000 is 2.5f. kScale already holds 7.0f here, so an entry that kept the pointer would
  // fail.
  EXPECT_EQ(rt::read32(f.cpu(), kEntries + 0x10), 0x40200000u);

  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kHead;
  f.call(kFlush);
  const auto spawns = f.calls_to(kSyncSpawn);
  ASSERT_EQ(spawns.size(), 2u);
  EXPECT_EQ(spawns[0].arg(3), 1002u);
  EXPECT_EQ(spawns[1].arg(3), 1001u);
  EXPECT_EQ(spawns[1].arg(4), kOwner);
  EXPECT_EQ(spawns[1].arg(5), 0x80560000u);
  // The scale's address now points into the entry at 0x10, not at kScale, so the entry may be
  // freed only after its spawn call.
  EXPECT_EQ(spawns[1].arg(6), kEntries + 0x10);
  EXPECT_EQ(rt::read32(f.cpu(), kHead), 0u);
  EXPECT_EQ(f.calls_to(kObjFree).size(), 2u);
}

TEST_F(DeferredEffectsSmoke, LaterRequestsAreCarriedOutAtOnce) {
  spawn(0, 1003, 9);
  ASSERT_EQ(f.calls_to(kSyncSpawn).size(), 1u);
  EXPECT_EQ(f.calls_to(kSyncSpawn)[0].arg(3), 1003u);
  EXPECT_EQ(rt::read32(f.cpu(), kHead), 0u);
  // Even an immediate request passes through an allocated entry, which is freed once the effect is
  // spawned.
  EXPECT_EQ(f.calls_to(kObjFree).size(), 1u);
}

}  // namespace
}  // namespace korv::game::deferred_effects_smoke_test
