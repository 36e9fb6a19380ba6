// The fighter held in the copier's mouth and the copier's answers, both
// ported, with no stand-in between them: the floor flag comes back as bit
// 0x100 of a word (its low byte is zero), and a down flick drops the copier
// through such a floor only when that bit is set.
#include <gtest/gtest.h>

#include <vector>

#include "puvel_special_fixture.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_puvel_inhale_services_lockstep();

namespace korv::game::ft_puvel_held_victim_test {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kVictim = 0x80670000, kVictimFighter = 0x80680000;
constexpr u32 kFlicks = 0x800BD6EC, kFloorFlag = 0x800F597C, kHop = 0x800F598C, kFloorSkip = 0x800F5954;
constexpr u32 kAirWait = 0x800F6BB0, kArm = 0x800F9070, kSkipFloor = 0x8004CBE8;
constexpr u32 kToAir = 0x8007D5D4, kMouthWord = 0x8007E2F4;

struct HeldVictim : puvel_special_test::PuvelSpecialFixture {
  HeldVictim() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialn") {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_CaptureWaitPuvel");
    const korv::testing::GuestCode& code = guest_code_ft_puvel_inhale_services_lockstep();
    f.set_bytes(code.base, std::vector<u8>(code.bytes.begin(), code.bytes.end()));
    plant_sites(kFlicks, {kHop, kFloorFlag, kHop, kFloorSkip});
    for (const u32 c : {kChangeMotionState, kSkipFloor, kToAir, kMouthWord}) stand_in(c);
    f.set_u32(kVictim + 0x2C, kVictimFighter);
    f.set_u32(kVictimFighter, kVictim);
    f.set_u32(kVictimFighter + 0x1A58, kGObj);
    f.set_u32(kVictimFighter + 0x1A5C, kGObj);
    f.set_f32(kVictimFighter + 0x624, -0.9f);
    f.set_u8(kVictimFighter + 0x671, 2);
    common(0x70, 0.7f);
    f.set_u32(ft_state_test::kCommonData + 0x74, 3);
    common(0x464, -0.7f);
    common(0x468, 4.0f);
    f.set_u32(kFighter + 0xE0, 0);
    attr(0x84, 3.0f);
  }
};

TEST_F(HeldVictim, DownFlickDropsTheCopierOnlyThroughAFloorWithBit0x100) {
  struct Case {
    u32 floor_flags;
    bool drops;
  };
  const Case cases[] = {
      {0x100, true}, {0x1FF, true}, {0x80000100, true}, {0xFF, false}, {0xFFFFFEFF, false}, {0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor_flags);
    HeldVictim t;
    t.f.set_u32(kFighter + 0x840, c.floor_flags);
    t.set_field(0x84, 7.0f);
    t.run(kFlicks, kVictim);
    EXPECT_EQ(rt::read8(t.f.cpu(), kVictimFighter + 0x671), c.drops ? 254 : 2);
    const auto skips = t.f.calls_to(kSkipFloor);
    ASSERT_EQ(skips.size(), c.drops ? 1u : 0u);
    if (c.drops) {
      EXPECT_EQ(skips[0].arg(3), kFighter + 0x6F0);
      ASSERT_EQ(t.state_changes().size(), 1u);
      EXPECT_EQ(t.state_changes()[0].state, 377u);
      EXPECT_EQ(t.field(0x84), -3.0f);  // the hop downward
      EXPECT_EQ(t.word(0x21E8), 0x800EE74Cu);
    } else {
      EXPECT_TRUE(t.state_changes().empty());
      EXPECT_EQ(t.field(0x84), 7.0f);
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_puvel_held_victim_test
