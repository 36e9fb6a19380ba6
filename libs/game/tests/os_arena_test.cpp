// The arena bounds of the guest OS: reading and setting them, and pieces
// handed out from either end with the alignment asked for.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::os_arena_test {
namespace {

constexpr u32 kOSGetArenaHi = 0x803444C8;
constexpr u32 kOSGetArenaLo = 0x803444D0;
constexpr u32 kOSSetArenaHi = 0x803444D8;
constexpr u32 kOSSetArenaLo = 0x803444E0;
constexpr u32 kOSAllocFromArenaLo = 0x803444E8;
constexpr u32 kOSAllocFromArenaHi = 0x80344514;
constexpr u32 kArenaLo = 0x804D5C10;
constexpr u32 kArenaHi = 0x804D7370;

std::vector<std::string> one_store(u32 addr, u32 value) { return {fmt::format("{:08X}: {:08X}", addr, value)}; }

struct Arena {
  testing::PortFixture fixture;
  Arena() {
    fixture.register_unit("vessark/os/OSArena");
    fixture.set_u32(kArenaLo, 0x8049A3C0);
    fixture.set_u32(kArenaHi, 0x817F5E20);
  }
  // Calls addr with r3 and r4; the stores it made.
  std::vector<std::string> call(u32 addr, u32 r3, u32 r4 = 0) {
    fixture.cpu().regs.gpr[3] = r3;
    fixture.cpu().regs.gpr[4] = r4;
    return testing::store_texts(fixture.call(addr));
  }
  u32 r3() { return fixture.cpu().regs.gpr[3]; }
};

TEST(OSArena, TheBoundsAreReadAndSetAsTheyStand) {
  Arena arena;
  EXPECT_TRUE(arena.call(kOSGetArenaHi, 0).empty());
  EXPECT_EQ(arena.r3(), 0x817F5E20u);
  EXPECT_TRUE(arena.call(kOSGetArenaLo, 0).empty());
  EXPECT_EQ(arena.r3(), 0x8049A3C0u);
  // No alignment and no check on the way in.
  EXPECT_EQ(arena.call(kOSSetArenaHi, 0x81234567), one_store(kArenaHi, 0x81234567));
  EXPECT_EQ(arena.call(kOSSetArenaLo, 0x80400001), one_store(kArenaLo, 0x80400001));
  arena.call(kOSGetArenaHi, 0);
  EXPECT_EQ(arena.r3(), 0x81234567u);
  arena.call(kOSGetArenaLo, 0);
  EXPECT_EQ(arena.r3(), 0x80400001u);
}

// A piece from the low end starts at the bound rounded up and moves the bound
// to its end rounded up; one from the high end rounds the bound down, takes
// the size and rounds down again, and is the new bound.
TEST(OSArena, PiecesFromEitherEndAreAligned) {
  struct Case {
    const char* what;
    u32 function, bound_at;
    u32 bound, size, align;
    u32 result, bound_after;
  };
  const Case cases[] = {
      {"low: the start rounds up", kOSAllocFromArenaLo, kArenaLo, 0x80401234, 0x100, 32, 0x80401240, 0x80401340},
      {"low: the new bound rounds up", kOSAllocFromArenaLo, kArenaLo, 0x80500000, 0x21, 32, 0x80500000, 0x80500040},
      {"low: both round up", kOSAllocFromArenaLo, kArenaLo, 0x80500001, 3, 4, 0x80500004, 0x80500008},
      {"low: an alignment of 1", kOSAllocFromArenaLo, kArenaLo, 0x80500003, 5, 1, 0x80500003, 0x80500008},
      {"low: size 0 only aligns", kOSAllocFromArenaLo, kArenaLo, 0x80500010, 0, 0x1000, 0x80501000, 0x80501000},
      {"high: 32 bytes below an unaligned top", kOSAllocFromArenaHi, kArenaHi, 0x817FFFF0, 0x20, 32, 0x817FFFC0,
       0x817FFFC0},
      {"high: the top is aligned before the size is taken", kOSAllocFromArenaHi, kArenaHi, 0x81700007, 0x13, 8,
       0x816FFFE8, 0x816FFFE8},
      {"high: an alignment of 1", kOSAllocFromArenaHi, kArenaHi, 0x81234567, 7, 1, 0x81234560, 0x81234560},
      {"high: size 0 on an aligned top", kOSAllocFromArenaHi, kArenaHi, 0x81700000, 0, 0x100, 0x81700000,
       0x81700000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arena arena;
    arena.fixture.set_u32(c.bound_at, c.bound);
    EXPECT_EQ(arena.call(c.function, c.size, c.align), one_store(c.bound_at, c.bound_after));
    EXPECT_EQ(arena.r3(), c.result);
  }
}

}  // namespace
}  // namespace korv::game::os_arena_test
