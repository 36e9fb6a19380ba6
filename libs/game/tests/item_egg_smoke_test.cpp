// The egg's ports on the port fixture: the laid egg's descriptor and set-up,
// the break of every hit callback (opening with its release, effect and
// sound, or bursting), the thrown egg breaking on the floor, and the drop
// that flies like a throw.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_egg_smoke_test {
namespace item_egg_smoke_test {
namespace {

// Each block stands for one guest object. The laying item has a GObj and an Item of its own, apart
// from the egg's.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000;
constexpr u32 kJoint = 0x80640000;
constexpr u32 kLayer = 0x80660000;
constexpr u32 kLayerItem = 0x80670000;
constexpr u32 kOwner = 0x80680000;

constexpr u32 kSyncEffect = 0x8005FDDC;
constexpr u32 kCreate = 0x80268B18;
constexpr u32 kEnterState = 0x80268E5C;
constexpr u32 kSound = 0x8026AE84;
constexpr u32 kOffFloor = 0x8026B3A8;
constexpr u32 kAirStep = 0x8026DA08;
constexpr u32 kRelease = 0x8026F3D4, kFirstChance = 0x8026F8B4;
constexpr u32 kBurstEffect = 0x80272C08;
constexpr u32 kHurtMode = 0x802756D0, kHurtModeOff = 0x802756E0;
constexpr u32 kAnimList = 0x80279BBC;
constexpr u32 kHide = 0x80371D9C;
constexpr u32 kRandi = 0x80380580;

constexpr u32 kLay = 0x80288C88;
constexpr u32 kThrownColl = 0x80289050;
constexpr u32 kDropped = 0x80288FBC, kThrown = 0x80288FDC;
// The five hit callbacks are expected to break the egg in the same way, so one table test covers
// them all.
constexpr u32 kDmgDealt = 0x80289218, kClanked = 0x802893D4, kHitShield = 0x80289470, kReflected = 0x8028950C,
              kDmgReceived = 0x802895A8;

struct EggSmoke : ::testing::Test {
  EggSmoke() {
    f.register_unit("vantor/it/kinds/itegg");
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kAttrs + 0x00, 2);  // items released
    f.set_u32(kAttrs + 0x04, 8);  // 1 in 8 bursts
    // The three bare addresses belong to the bursting path. They need stubs for it to run, though
    // no test here checks them by name.
    for (const u32 s : {kSyncEffect, kEnterState, kSound, kOffFloor, kRelease, kBurstEffect, kHurtMode, kHurtModeOff,
                        kAnimList, kHide, 0x8026BB44u, 0x8026BD24u, 0x8027518Cu})
      f.stub(s);
    // An answer of 0 lets the code go on to the ordinary release; a nonzero one would end the draw
    // before kRelease.
    f.stub(kFirstChance, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = drawn; });
  }
  u32 run(u32 function) { return item_smoke::run(f, function, kGObj); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  std::vector<u32> targets() { return item_smoke::call_targets(f); }
  testing::PortFixture f;
  // The default of 0 makes an intact egg burst, so a test that wants it to open must set another
  // value.
  u32 drawn = 0;  // what TUL_Randi answers
};

TEST_F(EggSmoke, LaidEggKeepsTheVelocityAndDropsTheDepthOfThePosition) {
  constexpr u32 kPos = 0x80690000, kVel = 0x80690010;
  const f32 pos[] = {1.0f, 2.0f, 3.0f}, vel[] = {4.0f, 5.0f, 6.0f};
  for (u32 i = 0; i < 3; ++i) {
    f.set_f32(kPos + 4 * i, pos[i]);
    f.set_f32(kVel + 4 * i, vel[i]);
  }
  f.set_u32(kLayer + 0x2C, kLayerItem);
  f.set_u32(kLayerItem + item::owner, kOwner);
  // The descriptor lies in the stack frame of the laying function, so its words are copied while
  // the create call is running.
  std::vector<u32> words;
  u32 desc = 0;
  f.stub(kCreate, [&](rt::Cpu& c) {
    desc = c.regs.gpr[3];
    for (u32 i = 0; i < 0x48; i += 4) words.push_back(rt::read32(c, desc + i));
    c.regs.gpr[3] = kGObj;
  });
  // Worked out before the call: the function opens a frame of 128 bytes and keeps the descriptor
  // at + 0x20 in it.
  const u32 frame = f.cpu().regs.gpr[1] - 128;
  // The function sets only the top bit of this byte and keeps the rest, so it must start at zero
  // for the result to be exactly 0x80.
  f.set_u8(frame + 0x20 + 0x44, 0x00);
  // Laying clears bit 0x02, which turns 0xFE into 0xFC. Bit 0x01 decides on the call to
  // kHurtModeOff, and being clear it lets that call happen.
  f.set_u8(kItem + 0xDD0, 0xFE);  // the hurt-mode bit clear: the mode is switched off
  f.set_f32(kItem + 0xD40, 9.0f);
  f.cpu().regs.gpr[3] = kLayer;
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[5] = kVel;
  // Slightly off -1.0 as a double, yet exactly -1.0f once stored as a single.
  f.cpu().regs.fpr[1] = {-1.0000000001, -1.0000000001};
  f.call(kLay);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  ASSERT_EQ(desc, frame + 0x20);
  EXPECT_EQ(words[0x00 / 4], kOwner);
  EXPECT_EQ(words[0x04 / 4], kLayer);
  EXPECT_EQ(words[0x08 / 4], 3u);
  // The position is stored twice, and in both copies the z of 3.0 must have become 0.
  for (const u32 at : {0x14u, 0x20u}) {
    EXPECT_EQ(words[at / 4], std::bit_cast<u32>(1.0f));
    EXPECT_EQ(words[at / 4 + 1], std::bit_cast<u32>(2.0f));
    EXPECT_EQ(words[at / 4 + 2], 0u);
  }
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(words[0x2C / 4 + i], std::bit_cast<u32>(vel[i]));
  EXPECT_EQ(words[0x38 / 4], std::bit_cast<u32>(-1.0f));
  EXPECT_EQ(words[0x40 / 4], 0u);
  // Guest memory is big-endian, so the top byte of this word is the byte at + 0x44.
  EXPECT_EQ(words[0x44 / 4] >> 24, 0x80u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDD0), 0xFCu);
  EXPECT_EQ(single(kItem + 0xD40), 0.0f);
  EXPECT_EQ(f.calls_to(kAnimList).at(0).arg(3), kItem);
  EXPECT_EQ(f.calls_to(kHurtModeOff).at(0).arg(3), kGObj);
}

TEST_F(EggSmoke, NoLayerOrNoItemLaysNothing) {
  f.set_u32(kLayer + 0x2C, kLayerItem);
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  for (const u32 layer : {0u, kLayer}) {
    f.cpu().regs.gpr[3] = layer;
    // Neither case reads a result from these vectors; any mapped block will do.
    f.cpu().regs.gpr[4] = f.cpu().regs.gpr[5] = kItem;
    f.call(kLay);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_TRUE(f.calls_to(kAnimList).empty());
  }
  // The calls add up over both cases, so a single create call shows that the null layer returned
  // before reaching it.
  EXPECT_EQ(f.calls_to(kCreate).size(), 1u);
}

TEST_F(EggSmoke, EveryHitOpensOrBurstsAnIntactEgg) {
  // broken is the egg's starting state at + 0xDD4. With both opens and bursts false, the callback
  // must leave the egg alone.
  struct Case {
    u32 function, broken, drawn;
    bool opens, bursts;
  };
  for (const Case c :
       {Case{kDmgDealt, 0, 3, true, false}, Case{kDmgDealt, 0, 0, false, true}, Case{kClanked, 0, 1, true, false},
        Case{kHitShield, 0, 0, false, true}, Case{kReflected, 0, 5, true, false}, Case{kDmgReceived, 0, 0, false, true},
        Case{kDmgDealt, 1, 3, false, false}, Case{kDmgReceived, 1, 3, false, false}}) {
    f.clear_calls();
    drawn = c.drawn;
    f.set_u32(kItem + 0xDD4, c.broken);
    f.set_u32(kItem + 0xDD8, 0);
    f.set_f32(kItem + 0x40, 4.0f);
    // This sets condition register bit 6, which tells a PowerPC variadic callee that float
    // arguments are present. The code must clear it before the effect call for the float_args
    // check below to pass.
    f.cpu().regs.cr |= 0x02000000;
    EXPECT_EQ(run(c.function), 0u);
    EXPECT_EQ(f.calls_to(kRelease).size(), c.opens ? 1u : 0u) << std::hex << c.function << " " << c.drawn;
    EXPECT_EQ(f.calls_to(kBurstEffect).size(), c.bursts ? 1u : 0u);
    // A broken egg changes no state, which keeps a second hit from releasing its items again.
    if (!c.opens && !c.bursts) {
      EXPECT_TRUE(f.calls_to(kEnterState).empty());
      continue;
    }
    // The bound comes from the attribute set to 8, so the draw runs from 0 to 7 and only 0 bursts.
    EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 8u);
    EXPECT_EQ(w(kItem + 0xDD4), 1u);
    EXPECT_EQ(single(kItem + 0x40), 0.0f);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), c.opens ? 6u : 5u);
    // The countdown starts at 40 for an opened egg and 20 for a burst one.
    EXPECT_EQ(w(kItem + 0xDD8), c.opens ? 40u : 20u);
    if (c.bursts) continue;
    const auto release = f.calls_to(kRelease).at(0);
    EXPECT_EQ(release.arg(4), 0u);
    EXPECT_EQ(release.arg(5), 2u);
    EXPECT_EQ(release.arg(6), 0u);
    const auto effect = f.calls_to(kSyncEffect).at(0);
    EXPECT_EQ(effect.arg(3), 1232u);
    EXPECT_EQ(effect.arg(5), kItem + 0x4C);
    EXPECT_FALSE(effect.float_args());
    EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 244u);
    // The release, then the effect and the sound, then the model hidden.
    const std::vector<u32> order{kRandi, kFirstChance, kRelease, kSyncEffect, kSound, kHide,
                                 kHurtMode, kOffFloor, kEnterState};
    // Comparing the whole list makes an added, dropped or moved call fail the test.
    EXPECT_EQ(targets(), order);
  }
}

TEST_F(EggSmoke, AThrownEggBreaksOnTheFloorAndADroppedOneFliesAsThrown) {
  u32 floor = 0;
  f.stub(kAirStep, [&floor](rt::Cpu& c) { c.regs.gpr[3] = floor; });
  f.set_u32(kItem + 0xDD4, 0);
  // A nonzero draw makes the break an opening, which shows as one kRelease call. With floor at 0
  // the same intact egg must come through unbroken.
  drawn = 1;
  EXPECT_EQ(run(kThrownColl), 0u);
  EXPECT_TRUE(f.calls_to(kRelease).empty());
  floor = 1;
  f.cpu().regs.gpr[3] = 0x12345678;
  EXPECT_EQ(run(kThrownColl), 0u);
  EXPECT_EQ(f.calls_to(kRelease).size(), 1u);
  f.clear_calls();
  // The drop gets to the throw through a call in its guest code, so that call site has to be
  // planted first.
  item_smoke::plant(f, kDropped, {kThrown});
  run(kDropped);
  const auto state = f.calls_to(kEnterState).at(0);
  // State 3 with option bits 6 is what the throw itself enters.
  EXPECT_EQ(state.arg(4), 3u);
  EXPECT_EQ(state.arg(5), 6u);
}

}  // namespace
}  // namespace item_egg_smoke_test
}  // namespace korv::game::item_egg_smoke_test
