// The switches between ground and air of the fighter common unit on the port
// fixture: the exact writes of entering the air and of landing, the player
// slot report before any write, the landing clamp that is overwritten, the
// bad-floor report and the airborne-only landing events.
#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"

namespace korv::game::sub26_tests {
namespace {

// Plants one fighter in the constructor and runs the ground and air routines on it, comparing the
// fighter's stores in order and the logged calls with their return addresses. Landing builds on
// shared steps, so landing_stores() supplies the expected list and the tests put their own extra
// stores in front. The stubs read fixture fields when called, and one of them records the air
// state at that moment to prove what came first.
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D60C = 0x8007D60C;
constexpr u32 ftCommon_UseAllJumps = 0x8007D698;
constexpr u32 ftCommon_8007D6A4 = 0x8007D6A4;
constexpr u32 ftCommon_8007D780 = 0x8007D780;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007D92C = 0x8007D92C;
constexpr u32 pl_8003FC44 = 0x8003FC44;
constexpr u32 ft_80084A18 = 0x80084A18;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 un_803224DC = 0x803224DC;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 kAssert = 0x80388220;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;


class Sub26GroundAirSwitch : public ::testing::Test {
 protected:
  Sub26GroundAirSwitch() {
    f.register_unit("vantor/ft/ftcommon");
    // The position of a callee in each list gives the return address expected for it: first +4,
    // second +8, third +12. Keep the order when adding a callee.
    engine_smoke::plant_bl_calls(f, ftCommon_8007D60C, {pl_8003FC44});
    engine_smoke::plant_bl_calls(f, ftCommon_8007D6A4, {ft_80084A18, OSReport, kAssert});
    engine_smoke::plant_bl_calls(f, ftCommon_8007D780, {un_803224DC, pl_8003FC44});
    engine_smoke::plant_bl_calls(f, ftCommon_8007D7FC, {un_803224DC, pl_8003FC44, ft_80084A18, OSReport, kAssert});
    engine_smoke::plant_bl_calls(f, ftCommon_8007D92C, {ftCo_Fall_Enter, ft_8008A2BC});
    // Reads the air state from guest memory during the call; after the routine has returned, the
    // old value would be gone.
    f.stub(pl_8003FC44, [this](rt::Cpu& cpu) { airborne_at_report = rt::read32(cpu, kFighter + 0xE0); });
    // Zero makes the landing take its bad-floor branch.
    f.stub(ft_80084A18, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = floor_valid; });
    f.stub(un_803224DC, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
    f.stub(OSReport);
    f.stub(kAssert);
    f.stub(ftCo_Fall_Enter);
    f.stub(ft_8008A2BC);
    f.set_u32(kFighter + 0x0, kGObj);
    f.set_u32(kFighter + 0x8, 0x33);
    f.set_u8(kFighter + 0xC, 2);
    f.set_u32(kFighter + 0x10, 0x145);
    // The limit for the ground velocity at 0xEC when landing.
    f.set_f32(kFighter + 0x144, 3.0f);
    // The jump limit is a word but is stored into a byte: 0x105 gives the 5 seen at 0x1968.
    f.set_u32(kFighter + 0x168, 0x00000105);
    // Bit 0x10 is the lock bit: landing clears it and gives 0x21, entering the air sets it.
    f.set_u32(kFighter + 0x820, 0x00000031);
    f.set_u8(kFighter + 0x221F, 0x08);
    f.set_f32(kFighter + 0xB0, -12.5f);
    f.set_f32(kFighter + 0x18A4, 0.75f);
    f.set_u32(kGObj + 0x2C, kFighter);
  }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  const testing::StubCall& last_to(u32 target) const {
    for (auto it = f.calls().rbegin(); it != f.calls().rend(); ++it)
      if (it->target == target) return *it;
    throw std::runtime_error("no call");
  }
  // Expected stores of a landing. The first argument holds the bits of the clamped ground
  // velocity, or 0 when no clamp store is expected. The last entry assumes that 0x820 held 0x31 or
  // 0x21 before the call.
  std::vector<std::string> landing_stores(u32 ec_clamped_or_0, f32 self_x, u8 flags_2227_after) {
    std::vector<std::string> out;
    if (ec_clamped_or_0 != 0) out.push_back(store(kFighter + 0xEC, ec_clamped_or_0));
    for (const std::string& s :
         {store(kFighter + 0xE0, 0), store(kFighter + 0xEC, bits(self_x)), store8(kFighter + 0x1968, 0),
          store8(kFighter + 0x1969, 0), store8(kFighter + 0x2227, flags_2227_after), store(kFighter + 0x88C, 0),
          store(kFighter + 0x820, 0x21)})
      out.push_back(s);
    return out;
  }
  testing::PortFixture f;
  // Neither ground nor air, so a test that reads it back knows that the report never came.
  u32 airborne_at_report = 0xFFFFFFFF;
  u32 floor_valid = 1;
};

TEST_F(Sub26GroundAirSwitch, EnteringTheAirWritesInOrder) {
  f.cpu().regs.gpr[3] = kFighter;
  // One jump counts as used and the lock count starts at 10. Bit 0x10 was already set, so 0x31 is
  // written back unchanged.
  EXPECT_EQ(fighter_stores(f.call(ftCommon_8007D5D4)),
            (std::vector<std::string>{store(kFighter + 0xE0, 1), store(kFighter + 0xEC, 0), store(kFighter + 0xA0, 0),
                                      store(kFighter + 0xB8, 0), store(kFighter + 0x78, 0),
                                      store8(kFighter + 0x1968, 1), store(kFighter + 0x88C, 10),
                                      store(kFighter + 0x820, 0x31)}));
  EXPECT_TRUE(f.calls().empty());

  f.cpu().regs.gpr[3] = kFighter;
  EXPECT_EQ(fighter_stores(f.call(ftCommon_UseAllJumps)), std::vector<std::string>{store8(kFighter + 0x1968, 5)});
}

TEST_F(Sub26GroundAirSwitch, AllJumpsUsedReportsBeforeAnyWrite) {
  struct Case {
    u8 flags_2227, jumps_used;
    bool reports;
  };
  // The report needs bit 0x80 and fewer than two jumps used. 0x7F has the other seven bits set, to
  // show that they don't trigger it.
  const Case cases[] = {{0x80, 0, true}, {0x80, 1, true}, {0x80, 2, false}, {0x7F, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("flags {:#x} used {}", c.flags_2227, c.jumps_used));
    f.set_u8(kFighter + 0x2227, c.flags_2227);
    f.set_u8(kFighter + 0x1968, c.jumps_used);
    // The call below makes the fighter airborne and sets the lock bit, so both are put back for
    // each case.
    f.set_u32(kFighter + 0xE0, 0);
    f.set_u32(kFighter + 0x820, 0x00000021);
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = kFighter;
    // Compared with ftCommon_8007D5D4, 0xA0 and 0xB8 are not cleared, the jumps are set to the
    // limit of 5 instead of 1, and the lock count is 5 instead of 10.
    EXPECT_EQ(fighter_stores(f.call(ftCommon_8007D60C)),
              (std::vector<std::string>{store(kFighter + 0xE0, 1), store(kFighter + 0xEC, 0), store(kFighter + 0x78, 0),
                                        store8(kFighter + 0x1968, 5), store(kFighter + 0x88C, 5),
                                        store(kFighter + 0x820, 0x31)}));
    ASSERT_EQ(f.calls().size(), before + (c.reports ? 1 : 0));
    if (!c.reports) continue;
    const auto& report = f.calls().back();
    EXPECT_EQ(report.arg(3), 2u);
    EXPECT_EQ(report.arg(4), 1u);
    EXPECT_EQ(report.lr, ftCommon_8007D60C + 4);
    // The stub still saw the grounded state, so the report came before the store to 0xE0.
    EXPECT_EQ(airborne_at_report, 0u);
  }
}

TEST_F(Sub26GroundAirSwitch, LandingCarriesTheSelfVelocityIntoTheGround) {
  // Beyond the cap: the clamp still stores, then the self velocity replaces it.
  f.set_u8(kFighter + 0x594, 0x7F);
  f.set_f32(kFighter + 0x80, 1.5f);
  // 9.0 is over the limit of 3.0, so 3.0 is stored first and 1.5 then replaces it. Flag byte 0xC1
  // loses bit 0x80 and becomes 0x41.
  f.set_f32(kFighter + 0xEC, 9.0f);
  f.set_u8(kFighter + 0x2227, 0xC1);
  f.cpu().regs.gpr[3] = kFighter;
  EXPECT_EQ(fighter_stores(f.call(ftCommon_8007D6A4)), landing_stores(bits(3.0f), 1.5f, 0x41));
  EXPECT_EQ(targets(), std::vector<u32>{ft_80084A18});
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].lr, ftCommon_8007D6A4 + 4);

  // Movement from the animation, facing left; a NaN ground velocity is not clamped.
  f.set_u8(kFighter + 0x594, 0x80);
  f.set_f32(kFighter + 0x2C, -1.0f);
  f.set_f32(kFighter + 0x6AC, 2.5f);
  // NaN fails both limit comparisons, so no clamp store is expected and 0 is passed to
  // landing_stores().
  f.set_u32(kFighter + 0xEC, 0x7FC00000);
  // The landing above cleared the lock bit; it is set again so that this one has something to
  // clear.
  f.set_u32(kFighter + 0x820, 0x00000031);
  f.set_u8(kFighter + 0x2227, 0x41);
  f.cpu().regs.gpr[3] = kFighter;
  std::vector<std::string> expected = {store(kFighter + 0x80, bits(-2.5f))};
  for (const std::string& s : landing_stores(0, -2.5f, 0x41)) expected.push_back(s);
  EXPECT_EQ(fighter_stores(f.call(ftCommon_8007D6A4)), expected);
}

TEST_F(Sub26GroundAirSwitch, ABadFloorIsReportedAfterTheWrites) {
  floor_valid = 0;
  f.set_f32(kFighter + 0x80, 1.0f);
  f.set_f32(kFighter + 0xEC, 1.0f);
  f.cpu().regs.gpr[3] = kFighter;
  // 1.0 is within the limit, so there is no clamp store. The landing is written in full even
  // though the floor is bad.
  EXPECT_EQ(fighter_stores(f.call(ftCommon_8007D6A4)), landing_stores(0, 1.0f, 0x00));
  EXPECT_EQ(targets(), (std::vector<u32>{ft_80084A18, OSReport, kAssert}));
  const auto& report = f.calls()[1];
  EXPECT_EQ(report.arg(3), 0x803C0D80u);
  // The player slot from 0xC and the word from 0x10 are what the report prints.
  EXPECT_EQ(report.arg(4), 2u);
  EXPECT_EQ(report.arg(5), 0x145u);
  EXPECT_EQ(report.lr, ftCommon_8007D6A4 + 8);
  const auto& failed = f.calls()[2];
  EXPECT_EQ(failed.arg(3), 0x803C0D58u);
  EXPECT_EQ(failed.arg(4), 686u);
  EXPECT_EQ(failed.arg(5), 0x804D3A70u);
  EXPECT_EQ(failed.lr, ftCommon_8007D6A4 + 12);
}

TEST_F(Sub26GroundAirSwitch, LandingEventsOnlyForAnAirborneFighter) {
  // Airborne, jump bit set and one jump used: crowd check, report, then the landing.
  f.set_u32(kFighter + 0xE0, 1);
  f.set_u8(kFighter + 0x2227, 0x80);
  f.set_u8(kFighter + 0x1968, 1);
  f.set_f32(kFighter + 0x80, 0.5f);
  f.set_f32(kFighter + 0xEC, 0.5f);
  f.cpu().regs.gpr[3] = kFighter;
  // The crowd stub answers 1, so the magnitude at 0x18A4 is cleared ahead of the landing stores.
  std::vector<std::string> expected = {store(kFighter + 0x18A4, 0)};
  for (const std::string& s : landing_stores(0, 0.5f, 0x00)) expected.push_back(s);
  EXPECT_EQ(fighter_stores(f.call(ftCommon_8007D7FC)), expected);
  EXPECT_EQ(targets(), (std::vector<u32>{un_803224DC, pl_8003FC44, ft_80084A18}));
  // The crowd check gets 0.75, the magnitude as it was before it is cleared.
  const auto& crowd = f.calls()[0];
  EXPECT_EQ(crowd.arg(3), 0x33u);
  EXPECT_EQ(crowd.farg(1), -12.5);
  EXPECT_EQ(crowd.farg(2), 0.75);
  EXPECT_EQ(crowd.lr, ftCommon_8007D7FC + 4);
  EXPECT_EQ(f.calls()[1].lr, ftCommon_8007D7FC + 8);
  EXPECT_EQ(f.calls()[2].lr, ftCommon_8007D7FC + 12);
  // The slot report also comes before the landing, as the fighter was still airborne when it was
  // made.
  EXPECT_EQ(airborne_at_report, 1u);

  // Any state other than exactly 1 skips the events.
  for (const u32 state : {0u, 2u}) {
    SCOPED_TRACE(state);
    f.set_u32(kFighter + 0xE0, state);
    f.set_u32(kFighter + 0x820, 0x00000031);
    // Bit 0x80 is set again, so the missing report is due to the state and not to the flag.
    f.set_u8(kFighter + 0x2227, 0x80);
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = kFighter;
    EXPECT_EQ(fighter_stores(f.call(ftCommon_8007D7FC)), landing_stores(0, 0.5f, 0x00));
    ASSERT_EQ(f.calls().size(), before + 1);
    EXPECT_EQ(f.calls().back().target, ft_80084A18);

    // The landing has just stored 0 at 0xE0, so ftCommon_8007D780 runs on a grounded fighter here
    // and must neither store nor call anything.
    f.cpu().regs.gpr[3] = kFighter;
    EXPECT_TRUE(fighter_stores(f.call(ftCommon_8007D780)).empty());
    EXPECT_EQ(f.calls().size(), before + 1);
  }
}

// The crowd check's answer is tested for nonzero.
TEST_F(Sub26GroundAirSwitch, AnyNonzeroCrowdAnswerClearsTheMagnitude) {
  // 2 is not 1, and 0x80000000 is negative when signed, so neither a test for 1 nor one for a
  // positive value would pass.
  for (const u32 answer : {0u, 2u, 0x80000000u}) {
    SCOPED_TRACE(answer);
    // Replaces the constructor's stub, which answers 1, for this pass.
    f.stub(un_803224DC, [answer](rt::Cpu& cpu) { cpu.regs.gpr[3] = answer; });
    f.set_u32(kFighter + 0xE0, 1);
    // An earlier pass may have cleared the magnitude, so it is planted again.
    f.set_f32(kFighter + 0x18A4, 0.75f);
    f.cpu().regs.gpr[3] = kFighter;
    const std::vector<std::string> stores = fighter_stores(f.call(ftCommon_8007D780));
    EXPECT_EQ(stores, answer ? std::vector<std::string>{store(kFighter + 0x18A4, 0)} : std::vector<std::string>{});
  }
}

TEST_F(Sub26GroundAirSwitch, FallOnlyFromExactlyAirborne) {
  // State 2 belongs with 0: the routine compares with 1 and does not merely test for nonzero.
  for (const auto& [state, target] : {std::pair{1u, ftCo_Fall_Enter}, std::pair{0u, ft_8008A2BC},
                                      std::pair{2u, ft_8008A2BC}}) {
    SCOPED_TRACE(state);
    f.set_u32(kFighter + 0xE0, state);
    // This routine takes the object, not the fighter, and passes the object on to whichever callee
    // it picks.
    f.cpu().regs.gpr[3] = kGObj;
    f.call(ftCommon_8007D92C);
    ASSERT_FALSE(f.calls().empty());
    EXPECT_EQ(f.calls().back().target, target);
    EXPECT_EQ(f.calls().back().arg(3), kGObj);
  }
}

}  // namespace
}  // namespace korv::game::sub26_tests
