// The heap and arena units run a heap's life: the arena gives the region,
// blocks come and go, and the heap checks clean at each step.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "rt/cpu.h"

namespace korv::game::os_heap_smoke_test {
namespace {

constexpr u32 kOSAllocFromHeap = 0x80343EF0;
constexpr u32 kOSFreeToHeap = 0x80343FEC;
constexpr u32 kOSInitAlloc = 0x80344078;
constexpr u32 kOSCreateHeap = 0x803440E8;
constexpr u32 kOSCheckHeap = 0x80344168;
constexpr u32 kOSGetArenaLo = 0x803444D0;
constexpr u32 kOSGetArenaHi = 0x803444C8;
constexpr u32 kOSAllocFromArenaLo = 0x803444E8;

class HeapSmoke : public ::testing::Test {
 protected:
  HeapSmoke() {
    fixture.register_unit("vessark/os/OSAlloc");
    fixture.register_unit("vessark/os/OSArena");
    fixture.set_u32(0x804D5C10, 0x80400004);  // __OSArenaLo
    fixture.set_u32(0x804D7370, 0x80500010);  // __OSArenaHi
  }
  u32 call(u32 addr, u32 r3 = 0, u32 r4 = 0, u32 r5 = 0) {
    fixture.cpu().regs.gpr[3] = r3;
    fixture.cpu().regs.gpr[4] = r4;
    fixture.cpu().regs.gpr[5] = r5;
    fixture.call(addr);
    EXPECT_EQ(fixture.cpu().regs.gpr[1], testing::kStackTop);
    return fixture.cpu().regs.gpr[3];
  }
  testing::PortFixture fixture;
};

TEST_F(HeapSmoke, BlocksComeAndGoAndTheHeapStaysWhole) {
  const u32 lo = call(kOSAllocFromArenaLo, 0x100, 32);
  EXPECT_EQ(lo, 0x80400020u);
  EXPECT_EQ(call(kOSGetArenaLo), 0x80400120u);
  const u32 arena_start = call(kOSInitAlloc, call(kOSGetArenaLo), call(kOSGetArenaHi), 4);
  EXPECT_EQ(arena_start, 0x80400160u);  // past four 12-byte descriptors, rounded to 32
  EXPECT_EQ(call(kOSCreateHeap, arena_start, 0x80500010), 0u);
  const u32 size = 0x80500000 - arena_start;
  EXPECT_EQ(call(kOSCheckHeap, 0), size - 32);

  const u32 a = call(kOSAllocFromHeap, 0, 100);
  const u32 b = call(kOSAllocFromHeap, 0, 200);
  EXPECT_EQ(a, arena_start + 32);
  EXPECT_EQ(b, a + 160);  // 100 bytes and the header, rounded up to 32
  EXPECT_EQ(call(kOSCheckHeap, 0), size - 160 - 256 - 32);

  call(kOSFreeToHeap, 0, a);
  EXPECT_EQ(call(kOSCheckHeap, 0), size - 256 - 64);
  call(kOSFreeToHeap, 0, b);
  EXPECT_EQ(call(kOSCheckHeap, 0), size - 32);  // merged back into one cell
  EXPECT_TRUE(fixture.calls().empty());
}

}  // namespace
}  // namespace korv::game::os_heap_smoke_test
