// The held creature and its spores on the port fixture: the spawns, the
// creature's pick-up, show and hide frames, second state, owner checks of
// both fighter kinds and removal; the spore's launch, life, slowing, hit
// end and reflection.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_quessa_fungle_spore_smoke_test {
namespace item_quessa_fungle_spore_smoke_test {
namespace {

// Guest addresses where the tests lay out their objects, 0x10000 apart. The highest item offset
// touched below is 0xDAC, so no write to the item runs into kRoot.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kOwner = 0x80650000, kPos = 0x80660000;

constexpr u32 kAnimRate = 0x8000BA0C, kDestroyEffects = 0x8005B880, kEffect = 0x8005FDDC;
constexpr u32 kCopyRelease = 0x8010C3C0, kCopyActive = 0x8010C4AC, kRelease = 0x8011E2AC, kActive = 0x8011E3A8;
constexpr u32 kDebugOwner = 0x80225DD8, kSpawn = 0x80268B18, kEnterState = 0x80268E5C, kAnimNow = 0x802694CC;
constexpr u32 kRemove = 0x8026A8EC, kHold = 0x8026AB54, kOffFloor = 0x8026B3A8, kShow = 0x8026BB20;
constexpr u32 kHide = 0x8026BB44, kHideJoints = 0x80272A3C, kReverse = 0x80273030, kOwnerScale = 0x80274574;
constexpr u32 kLife = 0x80275158, kCos = 0x80326240, kSin = 0x803263D4, kAnimAll = 0x80370928, kRandf = 0x80380528;

constexpr u32 kFungleSpawn = 0x802BDE18, kRemoveNow = 0x802BDF40, kPickedUp = 0x802BDFE0, kAnim0 = 0x802BE02C;
constexpr u32 kSecond = 0x802BE100, kAnim1 = 0x802BE168;
constexpr u32 kSporeSpawn = 0x802BE214, kSporeAnim = 0x802BE408, kSporePhys = 0x802BE458, kHit = 0x802BE488;
constexpr u32 kAbsorbed = 0x802BE4F4, kReflected = 0x802BE538;

f64 single(u32 bits) { return ppc::single_to_double(bits); }

struct FungleSpore : ::testing::Test {
  FungleSpore() {
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    for (const u32 callee :
         {kAnimRate, kDestroyEffects, kEffect, kCopyRelease, kRelease, kDebugOwner, kEnterState, kAnimNow, kRemove,
          kHold, kOffFloor, kShow, kHide, kHideJoints, kReverse, kOwnerScale, kLife, kAnimAll})
      f.stub(callee);
    f.stub(kSpawn, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    // Both owner checks answer with the member gone, read at call time, so a test can end the move
    // between two runs without stubbing again.
    f.stub(kActive, [this](rt::Cpu& c) { c.regs.gpr[3] = gone; });
    f.stub(kCopyActive, [this](rt::Cpu& c) { c.regs.gpr[3] = gone; });
    // With a draw of 0.5, a sine of 1 and a cosine of 0 the launch gives round numbers. Both slots
    // of the register pair get the value.
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1] = {0.0, 0.0}; });
    f.register_unit("vantor/it/kinds/itquessafungle");
    f.register_unit("vantor/it/kinds/itquessafunglespore");
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }

  u32 gone = 0;
  testing::PortFixture f;
};

// The owner goes in r3 through run; the position, the hold argument and the kind go in r4 to r6.
// arg(n) reads back general register n as it stood at the recorded call.
TEST_F(FungleSpore, CreatureSpawnsInHandAndShowsItselfByFrame) {
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[5] = 109;
  f.cpu().regs.gpr[6] = 104;
  EXPECT_EQ(item_smoke::run(f, kFungleSpawn, kOwner), kGObj);
  const u32 desc = f.calls_to(kSpawn).at(0).arg(3);
  // The descriptor lies in the spawn routine's own 120-byte stack frame at offset 0x1C, that is 92
  // bytes below the stack top.
  EXPECT_EQ(desc, testing::kStackTop - 120 + 0x1C);
  EXPECT_EQ(w(desc + 8), 104u);
  EXPECT_EQ(f.calls_to(kHold).at(0).arg(5), 109u);
  f.clear_calls();
  item_smoke::run(f, kPickedUp, kGObj);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kEnterState, kAnimNow, kHide, kOwnerScale}));
  f.set_u32(kItem + 0x10, 104);
  f.set_u32(kItem + 0x518, kOwner);
  // 7.0 shows and 7.5 does not, so the show needs the exact frame. An owner, kind 104 and gone at
  // 0 keep the result at 0 throughout.
  for (const auto& [frame, show, hide] : {std::tuple{7.0f, 1u, 0u}, {7.5f, 0u, 0u}, {53.0f, 0u, 1u}}) {
    f.clear_calls();
    f.set_f32(kItem + 0x5CC, frame);
    EXPECT_EQ(item_smoke::run(f, kAnim0, kGObj), 0u);
    EXPECT_EQ(f.calls_to(kShow).size(), show);
    EXPECT_EQ(f.calls_to(kHide).size(), hide);
  }
}

// Kind 104 is asked about and released through kActive and kRelease, kind 134 through the kCopy
// pair. The first state releases the owner itself when the move is over, while the second only
// returns 1, and the release then comes with kRemoveNow.
TEST_F(FungleSpore, CreatureEndsWithItsOwnersMoveByKind) {
  f.set_u32(kItem + 0x518, kOwner);
  gone = 1;
  f.set_u32(kItem + 0x10, 104);
  EXPECT_EQ(item_smoke::run(f, kAnim0, kGObj), 1u);
  EXPECT_EQ(f.calls_to(kRelease).at(0).arg(3), kOwner);
  f.clear_calls();
  f.set_u32(kItem + 0x10, 134);
  EXPECT_EQ(item_smoke::run(f, kAnim1, kGObj), 1u);
  EXPECT_EQ(f.calls_to(kCopyActive).size(), 1u);
  EXPECT_TRUE(f.calls_to(kCopyRelease).empty());
  f.clear_calls();
  item_smoke::run(f, kRemoveNow, kGObj);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kCopyRelease, kRemove}));
  f.clear_calls();
  f.set_u32(kItem + 0x518, 0);
  EXPECT_EQ(item_smoke::run(f, kAnim1, kGObj), 1u);
  EXPECT_TRUE(f.calls().empty());
  f.clear_calls();
  item_smoke::run(f, kSecond, kGObj);
  const auto rates = f.calls_to(kAnimRate);
  ASSERT_EQ(rates.size(), 2u);
  EXPECT_EQ(rates[0].farg(1), 10.0);
  EXPECT_EQ(rates[1].farg(1), 1.0);
  EXPECT_EQ(f.calls_to(kAnimAll).at(0).arg(3), kRoot);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
}

// The attributes give a minimum speed of 2, an extra of 1, a slowing factor of 0.5 and a spread of
// 0. The draw of 0.5 makes the speed 2 + 1 * 0.5 = 2.5 and the angle half of pi. Facing -1 turns
// the sine part into -2.5, the cosine of 0 leaves the other part at 0, and one slowing step gives
// -1.25.
TEST_F(FungleSpore, SporeLaunchesSlowsAndEnds) {
  f.set_f32(kAttrs, 2.0f);
  f.set_f32(kAttrs + 4, 1.0f);
  f.set_f32(kAttrs + 8, 0.5f);
  f.set_f32(kAttrs + 0xC, 0.0f);
  f.set_f32(kItem + 0x2C, -1.0f);
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[5] = 111;
  EXPECT_EQ(item_smoke::run(f, kSporeSpawn, kOwner), kGObj);
  EXPECT_TRUE(f.calls_to(kHold).empty());
  EXPECT_EQ(w(kItem + 0x518), kOwner);
  EXPECT_EQ(f.calls_to(kLife).at(0).farg(1), 60.0);
  EXPECT_EQ(f.calls_to(kSin).at(0).farg(1), ppc::fmadds(0.5, single(0x40490FDB), 0.0));
  EXPECT_EQ(single(w(kItem + 0x40)), -2.5);
  EXPECT_EQ(single(w(kItem + 0x44)), 0.0);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1235u);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(5), kRoot);
  item_smoke::run(f, kSporePhys, kGObj);
  EXPECT_EQ(single(w(kItem + 0x40)), -1.25);
  // The life loses 1 per run and stops at 0 rather than at -0.5. The word at 0xDAC has to be 0
  // here, since a nonzero one ends the spore before the life is touched.
  f.set_f32(kItem + 0xD44, 0.5f);
  f.set_u32(kItem + 0xDAC, 0);
  EXPECT_EQ(item_smoke::run(f, kSporeAnim, kGObj), 1u);
  EXPECT_EQ(w(kItem + 0xD44), 0u);
  for (const u32 event : {kHit, kAbsorbed}) {
    f.clear_calls();
    EXPECT_EQ(item_smoke::run(f, event, kGObj), 1u);
    EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kDestroyEffects}));
  }
  f.set_f32(kItem + 0xD44, 7.0f);
  // The callee leaves 60.0 (0x42700000) in the life, so 7.0 afterwards shows that kReflected saved
  // the life before the call and put it back.
  f.stub(kReverse, [](rt::Cpu& c) { rt::write32(c, kItem + 0xD44, 0x42700000); });
  EXPECT_EQ(item_smoke::run(f, kReflected, kGObj), 0u);
  EXPECT_EQ(single(w(kItem + 0xD44)), 7.0);
}

}  // namespace
}  // namespace item_quessa_fungle_spore_smoke_test
}  // namespace korv::game::item_quessa_fungle_spore_smoke_test
