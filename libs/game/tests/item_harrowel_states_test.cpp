// The harrowel on the port fixture, case by case: the shared callbacks with
// what they hand on and answer, the release set-up's call and store order,
// the landing, the stand entry, the stand animation's restart in place,
// sound timer and life timer, and the fall on losing the ground.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "item_kind_smoke.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::item_harrowel_states_test {
namespace item_harrowel_states_test {
namespace {

using engine_smoke::plant_bl_calls;

// Each block has its own 64 KiB region, and item_stores relies on that: it recognises the item by
// the address prefix 8061, so moving kItem means changing the filter too.
constexpr u32 kGobj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80621000;
constexpr u32 kCommon = 0x80622000;
constexpr u32 kSpawned = 0x802D6FD0, kLanded = 0x802D705C, kEnterRelease = 0x802D70A4, kReleaseAnim = 0x802D7120,
              kReleasePhys = 0x802D7144, kReleaseColl = 0x802D7164, kEnterStand = 0x802D718C, kStandAnim = 0x802D71E8,
              kStandPhys = 0x802D72E4, kStandColl = 0x802D72E8, kEnterFall = 0x802D7328, kFallAnim = 0x802D736C,
              kFallPhys = 0x802D7374, kFallColl = 0x802D73A4;
constexpr u32 kStateChange = 0x80268E5C, kSound = 0x8026AE84, kBDB4 = 0x8026BDB4, kGroundColl = 0x8026D62C,
              kAirColl = 0x8026E15C, kGravity = 0x80272860, kAnimRunning = 0x80272C6C, kStop = 0x80273454,
              kPose = 0x80273670, kLife = 0x80275158, kRandomSound = 0x80275288, kAirborne = 0x802762BC,
              kAfterStand = 0x80276CB8, kReleaseStart = 0x80279CDC, kGrowIn = 0x80279FF8, kDrop = 0x8027A09C,
              kLanding = 0x8027A118;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Timers are compared by bit pattern because NaN never equals itself under ==, and because ==
// would not tell 0.0 from -0.0.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Builds the pointer chain the callbacks follow: object + 0x2C to the item, item + 0xC4 to the
// kind data, its + 4 to the attributes, and item + 0xCC to the common ones. googletest makes a
// fresh fixture for each test, so changed bytes and replaced stubs don't carry over.
struct HarrowelStates : ::testing::Test {
  HarrowelStates() {
    f.register_unit("vantor/it/kinds/itharrowel");
    f.set_u32(kGobj + 0x2C, kItem);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xCC, kCommon);
    // The three attributes differ so that a mix-up shows: 0.625 goes to kReleaseStart, 600 to
    // kLife, and 30 into the sound timer at item + 0xE38, where it appears as 41F00000.
    f.set_f32(kAttrs + 0x0, 0.625f);
    f.set_f32(kAttrs + 0x4, 600.0f);
    f.set_f32(kAttrs + 0x8, 30.0f);
    f.set_f32(kCommon + 0x10, 0.0625f);
    f.set_f32(kCommon + 0x14, -7.25f);
    for (const u32 t : {kStateChange, kSound, kBDB4, kGroundColl, kAirColl, kGravity, kAnimRunning, kStop, kPose, kLife,
                        kRandomSound, kAirborne, kAfterStand, kReleaseStart, kGrowIn, kDrop, kLanding})
      f.stub(t);
    // The change clears the state hooks as the real one does: a hook stored
    // before it is lost.
    f.stub(kStateChange, state_change_stand_ins::change_item_state);
  }
  // Clearing the log first makes calls()[0] the first call of this run, even when a test runs
  // several functions. The object goes in r3, the first argument register.
  mem::WriteLog run(u32 fn) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGobj;
    return f.call(fn);
  }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  std::vector<std::string> item_stores(const mem::WriteLog& log) const {
    std::vector<std::string> out;
    for (const std::string& s : testing::store_texts(log))
      if (s.starts_with("8061")) out.push_back(s);
    return out;
  }
  testing::PortFixture f;
};

TEST_F(HarrowelStates, SharedCallbacksHandTheItemOnAndAnswer) {
  using item_kind_smoke::kNoCallee;
  using item_kind_smoke::OneCall;
  // The stub below answers 0x80, which tells a passed-on answer from a fixed one: the release
  // collision row expects 0x80, the release animation and fall collision rows expect 0. kLanded in
  // a row is the callback handed on with the object.
  const OneCall rows[] = {
      {kReleaseAnim, kGrowIn, {}, 0u}, {kReleasePhys, kDrop},          {kReleaseColl, kLanding, {kLanded}, 0x80u},
      {kStandPhys, kNoCallee},         {kFallAnim, kNoCallee, {}, 0u}, {kFallColl, kAirColl, {kLanded}, 0u},
  };
  for (const OneCall& row : rows) {
    if (row.callee != kNoCallee) {
      plant_bl_calls(f, row.port, {row.callee});
      f.stub(row.callee, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80; });
    }
    item_kind_smoke::expect_one_call(f, kGobj, row);
  }
  plant_bl_calls(f, kFallPhys, {kGravity});
  run(kFallPhys);
  ASSERT_EQ(targets(), std::vector<u32>{kGravity});
  EXPECT_EQ(f.calls()[0].farg(1), 0.0625);
  EXPECT_EQ(f.calls()[0].farg(2), -7.25);
}

TEST_F(HarrowelStates, ReleaseSetUpInOrder) {
  plant_bl_calls(f, kSpawned, {kReleaseStart, kSound, kLife, kEnterRelease});
  f.stub(kEnterRelease);
  // All bits are set beforehand, so the stored 7F shows that the top bit alone is cleared.
  // kEnterRelease is stubbed, which keeps its stores out of the list.
  f.set_u8(kItem + 0xE34, 0xFF);
  const mem::WriteLog stores = run(kSpawned);
  ASSERT_EQ(targets(), (std::vector<u32>{kReleaseStart, kSound, kLife, kEnterRelease}));
  EXPECT_EQ(f.calls()[0].arg(3), kGobj);
  EXPECT_EQ(f.calls()[0].farg(1), 0.625);
  EXPECT_EQ(f.calls()[1].arg(3), kItem);
  EXPECT_EQ(f.calls()[1].arg(4), 0x272Fu);
  EXPECT_EQ(f.calls()[1].arg(5), 0x7Fu);
  EXPECT_EQ(f.calls()[1].arg(6), 0x40u);
  EXPECT_EQ(f.calls()[2].arg(3), kGobj);
  EXPECT_EQ(f.calls()[2].farg(1), 600.0);
  EXPECT_EQ(f.calls()[3].arg(3), kGobj);
  EXPECT_EQ(item_stores(stores), (std::vector<std::string>{"80610E34: 7F", "80610E38: 41F00000"}));
}

TEST_F(HarrowelStates, ReleaseEntryIsTheSharedOne) {
  plant_bl_calls(f, kEnterRelease, {kAirborne, kStateChange, kPose, kBDB4});
  const mem::WriteLog stores = run(kEnterRelease);
  ASSERT_EQ(targets(), (std::vector<u32>{kAirborne, kStateChange, kPose, kBDB4}));
  EXPECT_EQ(f.calls()[0].arg(3), kItem);
  EXPECT_EQ(f.calls()[1].arg(4), 0u);
  EXPECT_EQ(f.calls()[1].arg(5), 2u);
  EXPECT_EQ(f.calls()[2].farg(1), 0.0);
  EXPECT_EQ(item_stores(stores), state_change_stand_ins::item_state_change_stores(kItem, 0, 0, {}, {"80610D28: 8005BA40", "80610D2C: 8005BAC4"}));
}

TEST_F(HarrowelStates, LandingClearsItsBitStopsAndStands) {
  plant_bl_calls(f, kLanded, {kStop, kEnterStand});
  f.stub(kEnterStand);
  // FF becomes FE, so landing clears only the lowest bit of this byte. kEnterStand is stubbed
  // here; its state change is tested by itself below.
  f.set_u8(kItem + 0xDCE, 0xFF);
  const mem::WriteLog stores = run(kLanded);
  ASSERT_EQ(targets(), (std::vector<u32>{kStop, kEnterStand}));
  EXPECT_EQ(f.calls()[0].arg(3), kGobj);
  EXPECT_EQ(f.calls()[1].arg(3), kGobj);
  EXPECT_EQ(item_stores(stores), std::vector<std::string>{"80610DCE: FE"});
}

TEST_F(HarrowelStates, StandEntryAndFallEntry) {
  plant_bl_calls(f, kEnterStand, {kStateChange});
  // 01 becomes 81: the stand entry sets the top bit that the release set-up clears, and leaves the
  // low bits alone.
  f.set_u8(kItem + 0xE34, 0x01);
  mem::WriteLog stores = run(kEnterStand);
  ASSERT_EQ(targets(), std::vector<u32>{kStateChange});
  EXPECT_EQ(f.calls()[0].arg(4), 1u);
  EXPECT_EQ(f.calls()[0].arg(5), 2u);
  EXPECT_EQ(item_stores(stores),
            state_change_stand_ins::item_state_change_stores(kItem, 1, 0, {}, {"80610D28: 8005BA40", "80610D2C: 8005BAC4", "80610E34: 81"}));

  // The fall entry adds no item stores to those of the change, so the hooks stay cleared, and it
  // poses the object only after the change.
  plant_bl_calls(f, kEnterFall, {kStateChange, kPose});
  stores = run(kEnterFall);
  ASSERT_EQ(targets(), (std::vector<u32>{kStateChange, kPose}));
  EXPECT_EQ(f.calls()[0].arg(4), 2u);
  EXPECT_EQ(f.calls()[0].arg(5), 2u);
  EXPECT_EQ(f.calls()[1].arg(3), kGobj);
  EXPECT_EQ(f.calls()[1].arg(4), 0u);
  EXPECT_EQ(f.calls()[1].farg(1), 0.0);
  EXPECT_EQ(item_stores(stores), state_change_stand_ins::item_state_change_stores(kItem, 2, 0));
}

TEST_F(HarrowelStates, StandCollisionHandsTheFallEntry) {
  plant_bl_calls(f, kStandColl, {kGroundColl, kAfterStand});
  // Both callees answer 1 while the callback must give 0, so their answers don't reach the caller.
  // The fall entry is only handed over as an argument; the stub doesn't call it.
  f.stub(kGroundColl, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.stub(kAfterStand, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  run(kStandColl);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  ASSERT_EQ(targets(), (std::vector<u32>{kGroundColl, kAfterStand}));
  EXPECT_EQ(f.calls()[0].arg(3), kGobj);
  EXPECT_EQ(f.calls()[0].arg(4), kEnterFall);
  EXPECT_EQ(f.calls()[1].arg(3), kGobj);
}

TEST_F(HarrowelStates, StandAnimationRestartsTimesTheSoundAndCountsTheLife) {
  plant_bl_calls(f, kStandAnim, {kAnimRunning, kStateChange, kRandomSound});
  struct Case {
    u32 running;
    f32 timer, period, life;
    f32 timer_after, life_after;
    bool sound;
    u32 result;
  };
  // The timer is tested before it loses 1: at 0.0 the sound plays and 30 is loaded, leaving 29,
  // while 1.0 falls to 0.0 silently. -0.0 counts as zero. The answer is 1 once the lowered life is
  // at or below zero, so 1.0 gives 1 and 1.0000001 gives 0. NaN passes neither test. The 0x100
  // checks that the whole register is read, not its low byte.
  for (const Case k :
       {Case{1, 0.0f, 30.0f, 100.0f, 29.0f, 99.0f, true, 0}, Case{1, -0.0f, 2.5f, 1.0f, 1.5f, 0.0f, true, 1},
        Case{1, 5.0f, 30.0f, 0.5f, 4.0f, -0.5f, false, 1},
        Case{1, 1.0f, 30.0f, 1.0000001f, 0.0f, 1.0000001f - 1.0f, false, 0},
        Case{0, 7.0f, 30.0f, 1.0f, 6.0f, 0.0f, false, 1}, Case{0x100, kNaN, 30.0f, kNaN, kNaN, kNaN, false, 0}}) {
    SCOPED_TRACE(::testing::Message() << k.running << " " << k.timer << " " << k.life);
    f.stub(kAnimRunning, [r = k.running](rt::Cpu& c) { c.regs.gpr[3] = r; });
    f.set_f32(kItem + 0xE38, k.timer);
    f.set_f32(kAttrs + 0x8, k.period);
    f.set_f32(kItem + 0xD44, k.life);
    // 02 has the top bit clear, so a restart shows as 82 and a running animation leaves 02. The
    // zeroed hook likewise stays 0 unless the state is entered again.
    f.set_u8(kItem + 0xE34, 0x02);
    f.set_u32(kItem + 0xD28, 0);
    run(kStandAnim);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.result);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE38), bits(k.timer_after));
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD44), bits(k.life_after));
    std::vector<u32> want{kAnimRunning};
    // A finished animation enters state 1 again with the same flags as the stand entry, and the
    // timers still count in that frame: 7 falls to 6.
    if (!k.running) want.push_back(kStateChange);
    if (k.sound) want.push_back(kRandomSound);
    ASSERT_EQ(targets(), want);
    EXPECT_EQ(f.calls()[0].arg(3), kGobj);
    if (!k.running) {
      EXPECT_EQ(f.calls()[1].arg(3), kGobj);
      EXPECT_EQ(f.calls()[1].arg(4), 1u);
      EXPECT_EQ(f.calls()[1].arg(5), 2u);
    }
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xE34), k.running ? 0x02u : 0x82u);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD28), k.running ? 0u : 0x8005BA40u);
    if (k.sound) {
      EXPECT_EQ(f.calls().back().arg(3), kGobj);
      EXPECT_EQ(f.calls().back().arg(4), 4u);
      EXPECT_EQ(f.calls().back().arg(5), 0x2730u);
    }
  }
}

}  // namespace
}  // namespace item_harrowel_states_test
}  // namespace korv::game::item_harrowel_states_test
