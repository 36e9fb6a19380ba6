// Lattik's numbered hammer and up-special prop on the port fixture: the
// common anatomy, the hammer's start frame and turn to the owner, and the
// up-special prop's own owner word.
#include "held_prop_fixture.h"

namespace korv::game::held_prop_fixture {
namespace item_lattik_hammer_and_up_special_props_smoke_test {
namespace {

constexpr Member kBarrim{"vantor/it/kinds/itlattikbarrim",
                         120,
                         0x802C7774,
                         0x802C7A54,
                         0x802C7A84,
                         0x802C7AD0,
                         0x802C7AF0,
                         0x802C7B54,
                         0x802C7D40,
                         0x8014C590,
                         0x8014C68C};
// The zero stands in the destroyed slot: this prop has no such callback, so code that walks the
// members must test for zero before calling it.
constexpr Member kGrebbit{"vantor/it/kinds/itlattikgrebbit",
                          124,
                          0x802C8038,
                          0,
                          0x802C8158,
                          0x802C81C8,
                          0x802C81E8,
                          0x802C8240,
                          0x802C835C,
                          0x8014DFE4,
                          0x8014DFB8};
constexpr u32 kBarrimPickedUp = 0x802C7B10, kBarrimFacing = 0x802C78B8;
constexpr u32 kGrebbitEnter = 0x802C8208, kGrebbitPhys = 0x802C8350, kGrebbitColl = 0x802C8354;
// Offset of a second owner word inside the item, separate from item::owner. The animation callback
// has to clear both when it releases.
constexpr u32 kGrebbitOwner = 0xDD8;

TEST(LattikHammerAndUpSpecialProps, CommonAnatomy) {
  for (const Member& m : {kBarrim, kGrebbit}) {
    PropFixture p(m);
    p.check_common_anatomy();
  }
  // The shared keep check covers the hammer alone, because the up-special prop reads its check
  // result differently: 2 keeps it and 1 removes it.
  PropFixture p(kBarrim);
  p.check_keep_check(kBarrim.anim);
}

TEST(LattikHammerAndUpSpecialProps, HammerStartsAfterItsNumberAndTurnsToTheOwner) {
  PropFixture p(kBarrim);
  auto& r = p.f.cpu().regs;
  r.gpr[3] = kOwner;
  r.gpr[4] = kVec;
  // The number goes in r6, and the animation restarts one frame past it: 8 gives 9.0.
  r.gpr[6] = 8;
  p.f.call(kBarrim.spawn);
  EXPECT_EQ(p.f.calls_to(kRestartAnim).at(0).farg(1), 9.0);
  EXPECT_EQ(p.single(kGrandchild + 0x20), 3.14159265f);
  // The single at +0x20 was pi after the spawn. With the owner's facing at -1 the facing callback
  // must bring it to 0.
  p.facing = -1.0;
  p.run(kBarrimFacing);
  EXPECT_EQ(p.single(kGrandchild + 0x20), 0.0f);
  p.f.clear_calls();
  p.run(kBarrimPickedUp);
  EXPECT_EQ(p.state_entered(), 0u);
  EXPECT_TRUE(p.f.calls_to(kAnimOnce).empty());
}

TEST(LattikHammerAndUpSpecialProps, UpSpecialPropKeepsItsOwnOwner) {
  PropFixture p(kGrebbit);
  auto& r = p.f.cpu().regs;
  r.gpr[3] = kOwner;
  r.gpr[4] = kVec;
  r.gpr[6] = 1;
  // A non-zero third coordinate shows that the spawn flattens it: 30 goes in and the descriptor
  // holds 0 at +0x28.
  p.f.set_f32(kVec + 8, 30.0f);
  p.f.call(kGrebbit.spawn);
  const u32 desc = p.f.calls_to(kCreate).at(0).arg(3);
  EXPECT_EQ(p.single(desc + 0x28), 0.0f);
  // The top bit stays clear here, whereas the common spawn of the other props sets it.
  EXPECT_EQ(rt::read8(p.f.cpu(), desc + 0x44) & 0x80, 0);
  EXPECT_EQ(p.w(kItem + kGrebbitOwner), kOwner);
  EXPECT_EQ(p.state_entered(), 1u);
  p.check_result = 2;
  EXPECT_EQ(p.run(kGrebbit.anim), 0u);
  p.check_result = 1;
  EXPECT_EQ(p.run(kGrebbit.anim), 1u);
  EXPECT_EQ(p.f.calls_to(kGrebbit.release_hook).size(), 1u);
  EXPECT_EQ(p.w(kItem + kGrebbitOwner), 0u);
  EXPECT_EQ(p.w(kItem + item::owner), 0u);
  // The release above emptied both owner words, so this run has nobody to ask or notify. The hook
  // count therefore stays at 1.
  EXPECT_EQ(p.run(kGrebbit.anim), 1u);  // no owner: removed with no hook
  EXPECT_EQ(p.f.calls_to(kGrebbit.release_hook).size(), 1u);
  p.run(kGrebbitEnter, 3);
  p.run(kGrebbitPhys);
  EXPECT_EQ(p.run(kGrebbitColl), 0u);
}

}  // namespace
}  // namespace item_lattik_hammer_and_up_special_props_smoke_test
}  // namespace korv::game::held_prop_fixture
