// The parasol and the explosion on the port fixture: the spawns with their
// hand-over steps, the parasol's opening, open test, end and removal, and
// the explosion's set-up.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_quessa_parasol_explosion_smoke_test {
namespace item_quessa_parasol_explosion_smoke_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kOwner = 0x80650000, kPos = 0x80660000;

constexpr u32 kRelease = 0x8011D518, kNotActive = 0x8011D680, kDebugOwner = 0x80225DD8, kSpawn = 0x80268B18;
constexpr u32 kEnterState = 0x80268E5C, kAnimNow = 0x802694CC, kRemove = 0x8026A8EC, kHold = 0x8026AB54;
constexpr u32 kSound = 0x8026AE84, kHide = 0x8026BB44, kEffect = 0x80272C08, kOffFloor = 0x8026B3A8;
constexpr u32 kFlags = 0x8026BD24, kCommonLife = 0x8027518C, kOwnerScale = 0x80274574;

constexpr u32 kExplodeSpawn = 0x802BD158, kExplodeSetUp = 0x802BD248, kLookUp = 0x802BDA40;
constexpr u32 kParasolSpawn = 0x802BDA64, kDestroyed = 0x802BDB4C, kRemoveNow = 0x802BDB94, kIsOpen = 0x802BDC38;
constexpr u32 kPickedUp = 0x802BDC74, kAnim2 = 0x802BDCC0, kOpening = 0x802BDD40;

f64 single(u32 bits) { return ppc::single_to_double(bits); }

struct ParasolExplosion : ::testing::Test {
  ParasolExplosion() {
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    for (const u32 callee : {kDebugOwner, kEnterState, kAnimNow, kRemove, kHold, kSound, kHide, kEffect, kOffFloor,
                             kFlags, kCommonLife, kOwnerScale})
      f.stub(callee);
    f.stub(kSpawn, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kRelease, [this](rt::Cpu& c) { c.regs.gpr[3] = released; });
    f.stub(kNotActive, [this](rt::Cpu& c) { c.regs.gpr[3] = over; });
    f.register_unit("vantor/it/kinds/itquessaparasol");
    f.register_unit("vantor/it/kinds/itquessaexplode");
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Passes the owner in r3, the position in r4, 1.0 in f1, and in r5 either the parasol's hold
  // argument or the explosion's selector.
  u32 spawn(u32 function, u32 arg) {
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = arg;
    f.cpu().regs.fpr[1] = {1.0, 1.0};
    return item_smoke::run(f, function, kOwner);
  }

  // The stubs read both at call time: released answers the request to let the owner go, and over
  // answers whether the owner's move has ended.
  u32 released = 1, over = 0;
  testing::PortFixture f;
};

TEST_F(ParasolExplosion, SpawnsMakeTheirKindAndHandItOn) {
  EXPECT_EQ(spawn(kParasolSpawn, 109), kGObj);
  EXPECT_EQ(w(f.calls_to(kSpawn).at(0).arg(3) + 8), 103u);
  EXPECT_EQ(f.calls_to(kHold).at(0).arg(5), 109u);
  EXPECT_EQ(f.calls_to(kDebugOwner).at(0).arg(4), kOwner);
  f.clear_calls();
  EXPECT_EQ(spawn(kExplodeSpawn, 1), kGObj);
  EXPECT_EQ(w(f.calls_to(kSpawn).at(0).arg(3) + 8), 98u);
  // The calls between kSpawn and kDebugOwner are the explosion's set-up, which the spawn runs on
  // the new GObj. kHold is not among them, as the explosion is not put in a hand.
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kSpawn, kHide, kEffect, kOffFloor, kFlags, kCommonLife,
                                                           kEnterState, kOwnerScale, kDebugOwner}));
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  EXPECT_EQ(w(kItem + 0x518), kOwner);
  EXPECT_EQ(single(w(kItem + 0xD44)), 60.0);
  // A failed kSpawn has to end the routine there, since the later steps work on the GObj it
  // returns.
  f.stub(kSpawn, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.clear_calls();
  EXPECT_EQ(spawn(kExplodeSpawn, 0), 0u);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kSpawn}));
}

TEST_F(ParasolExplosion, ParasolOpensAtFrameSixteenAndEndsWithTheMove) {
  item_smoke::run(f, kPickedUp, kGObj);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 2u);
  EXPECT_EQ(w(kItem + 0xD20), 0x802BDD3Cu);
  EXPECT_EQ(single(w(kItem + 0x5D0)), 1.0);
  // kEnterState is stubbed and stores no state number, so the test writes the 2 that kIsOpen looks
  // for.
  f.set_u32(kItem + 0x24, 2);
  for (const auto& [frame, open] : {std::pair{15.9f, 0u}, {16.0f, 1u}}) {
    f.set_f32(kItem + 0x5CC, frame);
    EXPECT_EQ(item_smoke::run(f, kIsOpen, kGObj), open);
  }
  f.clear_calls();
  // This rate comes from the caller in f1, while the pick-up above sets 1.0.
  f.cpu().regs.fpr[1] = {0.5, 0.5};
  item_smoke::run(f, kOpening, kGObj);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 247u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  EXPECT_EQ(single(w(kItem + 0x5D0)), 0.5);
  // The move goes on: kept. Over: the owner released, the parasol ends.
  f.set_u32(kItem + 0x518, kOwner);
  EXPECT_EQ(item_smoke::run(f, kAnim2, kGObj), 0u);
  // The first run with the move over releases the owner and clears the word at 0x518. The next run
  // finds no owner and returns 1 for that reason alone.
  over = 1;
  EXPECT_EQ(item_smoke::run(f, kAnim2, kGObj), 1u);
  EXPECT_EQ(w(kItem + 0x518), 0u);
  EXPECT_EQ(item_smoke::run(f, kAnim2, kGObj), 1u);
  // Removal and destruction release a remaining owner first.
  f.clear_calls();
  // A release that answers 0 leaves the owner stored, yet the removal goes on. That is why
  // kDestroyed below finds an owner again and calls kRelease once more.
  released = 0;
  f.set_u32(kItem + 0x518, kOwner);
  item_smoke::run(f, kRemoveNow, kGObj);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kRelease, kRemove}));
  EXPECT_EQ(w(kItem + 0x518), kOwner);
  f.clear_calls();
  item_smoke::run(f, kDestroyed, kGObj);
  EXPECT_EQ(f.calls_to(kRelease).size(), 1u);
}

TEST_F(ParasolExplosion, LookUpReadsTheWordTheEntrySelects) {
  // Entries are 16 bytes apart, so entry 2 starts at offset 32. It holds 3, which picks the fourth
  // word of the second table, at 3 * 4 = 12.
  f.set_u32(0x803F74F8 + 32, 3);
  f.set_u32(0x804D5518 + 12, 0x8A8B8C8D);
  f.cpu().regs.gpr[4] = 2;
  EXPECT_EQ(item_smoke::run(f, kLookUp, 0), 0x8A8B8C8Du);
}

}  // namespace
}  // namespace item_quessa_parasol_explosion_smoke_test
}  // namespace korv::game::item_quessa_parasol_explosion_smoke_test
