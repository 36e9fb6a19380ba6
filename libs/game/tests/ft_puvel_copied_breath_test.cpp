// The copier's copied breath on the port fixture: the air end-of-animation
// entry this unit shares with other units' guest functions (the same calls
// and a 32-byte frame for each), the ground end's 32-byte shared entry, the
// shared physics entries, and the uninterruptible states.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "puvel_special_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_puvel_copied_breath {
namespace {

using ft_state_test::kGObj;

constexpr u32 kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kGroundPhysics = 0x80084F3C, kAirPhysics = 0x80084DB0;
constexpr u32 kGroundEnd = 0x800FAB18;
// The air end and the guest functions of other units that share its entry.
constexpr u32 kAirEnds[] = {0x800FAC70, 0x800F569C, 0x800F733C};
constexpr u32 kNoOps[] = {0x800FACAC, 0x800FAE0C, 0x800FAE10, 0x800FAF70};
constexpr u32 kGroundPhys[] = {0x800FAF74, 0x800FAF94, 0x800FAFB4};
constexpr u32 kAirPhys[] = {0x800FAFD4, 0x800FAFF4, 0x800FB014};

struct CopiedBreath : puvel_special_test::PuvelSpecialFixture {
  CopiedBreath() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialdrazen") {
    f.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelspecials");
    f.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelspecialn");
  }
  // Whether the last run opened a frame of `size` bytes below sp.
  bool opened(u32 sp, u32 size) const {
    const std::string chain = fmt::format("{:08X}: {:08X}", sp - size, sp);
    const auto stores = testing::store_texts(log);
    return std::find(stores.begin(), stores.end(), chain) != stores.end();
  }
};

TEST_F(CopiedBreath, SharedEndsCallTheSameInA32ByteFrame) {
  struct Case {
    u32 fn, end;
  };
  std::vector<Case> cases{{kGroundEnd, kIdle}};
  for (const u32 fn : kAirEnds) cases.push_back({fn, kFall});
  for (const Case& c : cases) {
    for (const u32 left : {0u, 1u, 0x80000000u}) {
      SCOPED_TRACE(fmt::format("{:#x} left {:#x}", c.fn, left));
      CopiedBreath t;
      t.plant(c.fn, {kFramesLeft, c.end});
      t.answer(kFramesLeft, left);
      const u32 sp = t.f.cpu().regs.gpr[1];
      t.run(c.fn);
      EXPECT_TRUE(t.opened(sp, 32));
      EXPECT_EQ(t.f.cpu().regs.gpr[1], sp);
      ASSERT_EQ(t.f.calls_to(kFramesLeft).size(), 1u);
      EXPECT_EQ(t.f.calls_to(kFramesLeft)[0].arg(3), kGObj);
      EXPECT_EQ(t.f.calls_to(c.end).size(), left ? 0u : 1u);
      if (!left) {
        EXPECT_EQ(t.f.calls_to(c.end)[0].arg(3), kGObj);
      }
    }
  }
}

TEST_F(CopiedBreath, PhysicsEntriesAndUninterruptibleStates) {
  for (const u32 fn : kGroundPhys) plant(fn, {kGroundPhysics});
  for (const u32 fn : kAirPhys) plant(fn, {kAirPhysics});
  for (const u32 fn : kGroundPhys) run(fn);
  for (const u32 fn : kAirPhys) run(fn);
  ASSERT_EQ(f.calls_to(kGroundPhysics).size(), 3u);
  ASSERT_EQ(f.calls_to(kAirPhysics).size(), 3u);
  for (const auto& call : f.calls_to(kGroundPhysics)) EXPECT_EQ(call.arg(3), kGObj);
  for (const auto& call : f.calls_to(kAirPhysics)) EXPECT_EQ(call.arg(3), kGObj);
  for (const u32 fn : kNoOps) {
    run(fn);
    EXPECT_TRUE(testing::store_texts(log).empty()) << fn;
  }
}

}  // namespace
}  // namespace korv::game::ft_puvel_copied_breath
