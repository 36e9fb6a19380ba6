// The map-object animation unit on the port fixture: a smoke check that its
// record release and its track reordering run.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_animation_smoke_test {
namespace {

// The tests plant small structures at this address, call the ported functions by their guest
// addresses with the structure in r3, and check the calls they make or the links they leave. No
// state passes between runs, as each builds its own fixture.
constexpr u32 kRecord = 0x80500000;

TEST(StageAnimationSmoke, ReleasingARecordFreesItsHandleByKindAndZeroesIt) {
  struct Case {
    u32 handle, kind, archive_calls, heap_calls;
  };
  // Kind 0 releases the handle through one callee, kind 1 through the other and kind 2 through
  // neither. A handle of 0xFFFFFFFF is not released even with kind 0, but its 12-byte record is
  // still cleared.
  for (const Case c : {Case{0x81000000, 0, 1, 0}, Case{0x81000000, 1, 0, 1}, Case{0x81000000, 2, 0, 0},
                       Case{0xFFFFFFFF, 0, 0, 0}}) {
    testing::PortFixture f;
    f.register_unit("vantor/gr/granime");
    f.stub(0x80016EFC);
    f.stub(0x80015CA8);
    f.stub(0x8000C160);
    f.set_u32(kRecord, c.handle);
    f.set_u32(kRecord + 8, c.kind);
    f.cpu().regs.gpr[3] = kRecord;
    f.call(0x801C65B0);
    EXPECT_EQ(f.calls_to(0x80016EFC).size(), c.archive_calls) << c.kind;
    EXPECT_EQ(f.calls_to(0x80015CA8).size(), c.heap_calls) << c.kind;
    ASSERT_EQ(f.calls_to(0x8000C160).size(), 1u);
    EXPECT_EQ(f.calls_to(0x8000C160)[0].arg(3), kRecord);
    EXPECT_EQ(f.calls_to(0x8000C160)[0].arg(4), 12u);
  }
}

TEST(StageAnimationSmoke, TheFirstTrackOfType12MovesToTheFront) {
  testing::PortFixture f;
  f.register_unit("vantor/gr/granime");
  constexpr u32 kAObj = kRecord, kA = kRecord + 0x100, kB = kRecord + 0x200, kC = kRecord + 0x300;
  f.set_u32(kAObj + 0x14, kA);
  f.set_u32(kA, kB);
  f.set_u32(kB, kC);
  f.set_u32(kC, 0);
  // B and C both have type 12, so the list A, B, C must become B, A, C: the first match moves and
  // the later one keeps its place.
  f.set_u8(kB + 0x13, 12);
  f.set_u8(kC + 0x13, 12);
  f.cpu().regs.gpr[3] = kAObj;
  f.call(0x801C69FC);
  rt::Cpu& cpu = f.cpu();
  EXPECT_EQ(cpu.regs.gpr[3], kAObj);
  EXPECT_EQ(rt::read32(cpu, kAObj + 0x14), kB);
  EXPECT_EQ(rt::read32(cpu, kB), kA);
  EXPECT_EQ(rt::read32(cpu, kA), kC);
}

}  // namespace
}  // namespace korv::game::stage_animation_smoke_test
