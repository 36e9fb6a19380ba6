// The walking bomb's one- and two-call callbacks as a table on the port
// fixture: per function its callees in order, the registers it hands each
// (callback addresses in r4 and r5, gravity and spin in f1 and f2), the
// frame it opens, the velocity it saves before a checked landing, and its
// result.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_walking_bomb_callbacks_test {
namespace item_walking_bomb_callbacks_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kCommonAttrs = 0x80640000, kCommonData = 0x80650000, kDeparting = 0x80660000;

constexpr u32 kFloorStep = 0x8026D62C, kFall = 0x80272860, kGroundStep = 0x8026E8C4, kCountDown = 0x802751D8;
constexpr u32 kReverse = 0x80273030, kDropRefs = 0x8026B894, kFlyStep = 0x8026E414, kBounceStep = 0x8026E15C;
constexpr u32 kPulse = 0x8027D820, kSpin = 0x80274658, kMapStep = 0x80276CB8;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// A zero field is skipped in the comparison, so a row cannot demand that a register be zero.
struct Call {
  u32 target;
  u32 r4 = 0, r5 = 0;  // 0 where not handed
  f32 f1 = 0.0f, f2 = 0.0f;  // 0.0 where not handed
};

// One run of one function. Fields left out keep their defaults, so a row names armed or walking
// just where the function branches on it or a later field has to be given.
struct Row {
  const char* what;
  u32 function;
  // Bytes the function takes from the stack. The value is compared through the stack pointer seen
  // at each call, so it has no effect in rows without calls.
  u32 frame;
  std::vector<Call> calls;
  i32 result;       // -1 where the function gives none
  u32 armed = 0;    // Item+0xDE0
  u32 walking = 0;  // Item+0xDE4
  bool saves_velocity = false;
};

TEST(WalkingBombCallbacks, EachCallbackMakesItsCallsAndGivesItsResult) {
  // Functions with a branch appear twice. The falling collision at 0x8027E050 takes the bounce
  // step while Item+0xDE4 is 0 and the fly step, after saving the velocity, when it is 5. The
  // ground animation at 0x8027FC44 pulses just when armed.
  const Row rows[] = {
      {"standing collision", 0x8027DDEC, 8, {{kFloorStep, 0x8027DE18}}, 0},
      {"falling physics", 0x8027E020, 8, {{kFall, 0, 0, -0.125f, 3.5f}}, -1},
      {"falling collision, not walked yet", 0x8027E050, 8, {{kBounceStep, 0x8027DAC8}}, 0},
      {"falling collision, walked", 0x8027E050, 8, {{kFlyStep, 0x80280974}}, 0, 0, 5, true},
      {"turn collision", 0x8027EDC4, 32, {{kFloorStep, 0x8027DE18}, {kMapStep}}, 0},
      {"turn-around collision", 0x8027F8A0, 32, {{kFloorStep, 0x8027DE18}, {kMapStep}}, 0},
      {"armed ground animation", 0x8027FC44, 8, {{kPulse}}, 0, 1},
      {"unarmed ground animation", 0x8027FC44, 8, {}, 0, 0},
      {"armed ground collision", 0x8027FC7C, 8, {{kFloorStep, 0x8027FCA8}}, 0},
      {"armed air animation", 0x8028000C, 8, {{kPulse}}, 0, 0},
      {"armed air physics", 0x80280030, 24, {{kFall, 0, 0, -0.125f, 3.5f}, {kSpin, 0, 0, 0.0625f}}, -1},
      {"thrown armed physics", 0x80280928, 24, {{kFall, 0, 0, -0.125f, 3.5f}, {kSpin, 0, 0, 0.0625f}}, -1},
      {"armed air collision", 0x80280338, 8, {{kFlyStep, 0x8028007C}}, 0, 0, 0, true},
      {"thrown armed collision", 0x80280B18, 8, {{kFlyStep, 0x80280974}}, 0, 0, 0, true},
      {"exploding animation", 0x80280E70, 8, {{kCountDown}}, 0x77},
      {"after entered air, collision", 0x8028103C, 8, {{kGroundStep, 0x8027DAC8, 0x8027DE18}}, 0},
      {"reflected", 0x802810A4, 8, {{kReverse}}, 0x66},
      {"departing object", 0x80281144, 8, {{kDropRefs, kDeparting}}, -1},
      {"falling animation", 0x8027E018, 0, {}, 0},
      {"exploding collision", 0x80280E94, 0, {}, 0},
      {"after entered air, animation", 0x80281030, 0, {}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A new fixture per row, so no recorded call, stub or memory value carries over from the row
    // before.
    testing::PortFixture f;
    f.register_unit("vantor/it/kinds/itfuzzik");
    item_smoke::link_item(f, kGObj, kItem, kKindData, kAttrs);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_u32(0x804D6D28, kCommonData);
    // These values are exact in binary, so the comparisons in f1 and f2 need no tolerance.
    f.set_f32(kCommonAttrs + 0x10, -0.125f);
    f.set_f32(kCommonAttrs + 0x14, 3.5f);
    f.set_f32(kCommonData + 0x68, 0.0625f);
    f.set_u32(kItem + 0xDE0, row.armed);
    f.set_u32(kItem + 0xDE4, row.walking);
    f.set_f32(kItem + 0x40, 1.5f);
    f.set_f32(kItem + 0x44, -2.5f);
    // A quiet NaN with a payload: the saved copy must keep all its bits, which a bitwise
    // comparison can tell and a floating-point one cannot.
    f.set_u32(kItem + 0x48, 0x7FC00009);
    // Marks the save area, so rows that must not save the velocity can show that it was left
    // alone.
    for (const u32 at : {0xE0Cu, 0xE10u, 0xE14u}) f.set_u32(kItem + at, 0xDEADBEEF);
    std::vector<u32> planted;
    for (const Call& c : row.calls) planted.push_back(c.target);
    // Gives the function one call site per expected callee, in order from its entry. The return
    // addresses checked below rest on this layout.
    plant_calls(f, row.function, planted);
    // All the callees are stubbed for each row, so a wrong choice is recorded and fails the
    // comparison.
    for (const u32 callee : {kFloorStep, kFall, kGroundStep, kCountDown, kReverse, kDropRefs, kFlyStep, kBounceStep,
                             kPulse, kSpin, kMapStep})
      f.stub(callee, [callee](rt::Cpu& c) {
        // Two callees have results that their callers pass on, 0x77 and 0x66. The rest give 0x5A,
        // so a callback that must return 0 fails if it leaves the callee's r3 in place.
        c.regs.gpr[3] = callee == kCountDown ? 0x77 : callee == kReverse ? 0x66 : 0x5A;
      });
    f.cpu().regs.gpr[3] = kGObj;
    // The departing object is the second argument. One row expects it to be handed on in r4.
    f.cpu().regs.gpr[4] = kDeparting;
    f.call(row.function);
    // The function must give back the whole stack frame it opened.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    if (row.result >= 0) {
      EXPECT_EQ(f.cpu().regs.gpr[3], u32(row.result));
    }
    // The counts must agree before the loop indexes both lists.
    ASSERT_EQ(f.calls().size(), row.calls.size());
    for (size_t n = 0; n < row.calls.size(); ++n) {
      const Call& want = row.calls[n];
      const testing::StubCall& got = f.calls()[n];
      EXPECT_EQ(got.target, want.target);
      EXPECT_EQ(got.arg(3), kGObj);
      // Call n sits at the n-th instruction, so it returns to function + 4n + 4: the first call to
      // +4, the second to +8.
      EXPECT_EQ(got.lr, row.function + 4 * u32(n) + 4);
      EXPECT_EQ(got.sp, testing::kStackTop - row.frame);
      if (want.r4) {
        EXPECT_EQ(got.arg(4), want.r4);
      }
      if (want.r5) {
        EXPECT_EQ(got.arg(5), want.r5);
      }
      if (want.f1 != 0.0f) {
        EXPECT_EQ(got.farg(1), f64(want.f1));
      }
      if (want.f2 != 0.0f) {
        EXPECT_EQ(got.farg(2), f64(want.f2));
      }
    }
    const u32 saved = rt::read32(f.cpu(), kItem + 0xE0C);
    // Without a save the marker must still be there; with one, the first word holds the horizontal
    // velocity of 1.5.
    EXPECT_EQ(saved, row.saves_velocity ? bits(1.5f) : 0xDEADBEEFu);
    if (row.saves_velocity) {
      EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE10), bits(-2.5f));
      EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE14), 0x7FC00009u);
    }
  }
}

}  // namespace
}  // namespace item_walking_bomb_callbacks_test
}  // namespace korv::game::item_walking_bomb_callbacks_test
