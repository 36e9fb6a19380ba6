// The leaping creature and the gas creature on the port fixture: the
// set-ups, the landing and the leap with its dust, the drop from the top of
// the blast zone, the gas hook and the cloud launch, and the clouds' own
// set-up, lifetime and drag.
#include <gtest/gtest.h>

#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_moldun_fumbar_smoke_test {
namespace item_moldun_fumbar_smoke_test {
namespace {

namespace it = item;

// Calls the functions of two item units one at a time and checks the services they reach, the
// arguments they pass and the fields they store. The fixture builds one item and stubs the
// services, some with fixed answers and some with answers taken from its own members. run clears
// the call log first, so targets and the call lookups describe the latest run, while item memory
// carries over. The order within a test therefore matters: a set-up or landing fills fields that
// later hooks and state functions use.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000;
constexpr u32 kKindData = 0x80630000, kAttrs = 0x80640000, kCommon = 0x80650000, kOwner = 0x80690000;
constexpr u32 kOther = 0x806B0000;

constexpr u32 kQuake = 0x80030E44, kStopQuake = 0x80031044, kEffect = 0x8005FDDC, kSetDirty = 0x800C6AFC;
constexpr u32 kTop = 0x80224B68, kBottom = 0x80224B80, kCreate = 0x80268B18, kEnterState = 0x80268E5C;
constexpr u32 kSound = 0x8026AE84, kClearFlag = 0x8026B3A8, kForget = 0x8026B894, kMiddle = 0x8026BB88;
constexpr u32 kGroundStep = 0x8026D62C, kAirStep = 0x8026E15C, kGravity = 0x80272860, kAnimRunning = 0x80272C6C;
constexpr u32 kStop = 0x80273454, kLife = 0x80274740, kAirborne = 0x802762BC, kReleaseStart = 0x80279CDC;
constexpr u32 kGrowIn = 0x80279FF8, kFallStep = 0x8027A09C, kLanding = 0x8027A118, kCos = 0x80326240;
constexpr u32 kSin = 0x803263D4, kSetFlagsAll = 0x80371D9C, kClearFlagsAll = 0x80371F9C, kDirty = 0x803732E8;
constexpr u32 kRandf = 0x80380528, kRandi = 0x80380580;

// Moldun.
constexpr u32 kMSetup = 0x802C9D40, kMEmpty = 0x802C9DFC, kMDestroyed = 0x802C9E00, kMEvtUnk = 0x802C9E24;
constexpr u32 kMLanding = 0x802C9E44, kMEnter0 = 0x802C9E8C, kMAnim0 = 0x802C9EF0, kMPhys0 = 0x802C9F74;
constexpr u32 kMColl0 = 0x802C9FBC, kMHook = 0x802CA014, kMEnter1 = 0x802CA074, kMAnim1 = 0x802CA198;
constexpr u32 kMPhys1 = 0x802CA318, kMColl1 = 0x802CA31C, kMEnter2 = 0x802CA324, kMAnim2 = 0x802CA388;
constexpr u32 kMPhys2 = 0x802CA3AC, kMColl2 = 0x802CA3CC, kMPuff = 0x802CA3F4;
// Fumbar and its clouds.
constexpr u32 kFSetup = 0x802CAFD4, kFEmpty = 0x802CB0F4, kFEvtUnk = 0x802CB0F8, kFAnim0 = 0x802CB118;
constexpr u32 kFPhys0 = 0x802CB14C, kFColl0 = 0x802CB150, kFAnim1 = 0x802CB17C, kFPhys1 = 0x802CB280;
constexpr u32 kFColl1 = 0x802CB284, kFHook = 0x802CB2B0, kFEnter2 = 0x802CB350, kFAnim2 = 0x802CB3B4;
constexpr u32 kFPhys2 = 0x802CB3D8, kFColl2 = 0x802CB4C8, kFLaunch = 0x802CB4F0, kCloudA = 0x802CB690;
constexpr u32 kCloudB = 0x802CB704, kCloudEvtUnk = 0x802CB778, kCloudSetup = 0x802CB798;
constexpr u32 kCloudAnim = 0x802CB810, kCloudPhys = 0x802CB844, kCloudColl = 0x802CB8A4;

struct MoldunFumbar : ::testing::Test {
  MoldunFumbar() {
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + it::attrs, kCommon);
    f.set_u32(kItem + it::owner, kOwner);
    f.set_f32(kCommon + 0x10, -0.5f);
    f.set_f32(kCommon + 0x14, 4.0f);
    // These lambdas read the fixture's members when called, so a test can change an answer between
    // two runs.
    f.stub(kAnimRunning, [this](rt::Cpu& c) { c.regs.gpr[3] = anim_running; });
    f.stub(kFallStep, [this](rt::Cpu& c) { c.regs.gpr[3] = fall_ended; });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = drawn; });
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.75, 0.75}; });
    f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = created; });
    f.stub(kTop, [](rt::Cpu& c) { c.regs.fpr[1] = {150.0, 150.0}; });
    f.stub(kBottom, [](rt::Cpu& c) { c.regs.fpr[1] = {-100.0, -100.0}; });
    // Cosine 1 and sine 0 are the values for a zero angle, so a cloud's launch speed stays whole
    // in one component.
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1] = {0.0, 0.0}; });
    // These record their call and do nothing else, so a stubbed state entry leaves the hook fields
    // alone and the stores seen afterwards are the unit's own.
    for (const u32 callee : {kQuake,    kStopQuake,    kEffect,     kSetDirty, kEnterState,  kSound,         kClearFlag,
                             kForget,   kMiddle,       kGroundStep, kAirStep,  kGravity,     kStop,          kLife,
                             kAirborne, kReleaseStart, kGrowIn,     kLanding,  kSetFlagsAll, kClearFlagsAll, kDirty})
      f.stub(callee);
    f.register_unit("vantor/it/kinds/itmoldun");
    f.register_unit("vantor/it/kinds/itfumbar");
  }
  // Returns r3, which has a meaning just for functions with a result. Further arguments, such as
  // r4 or f1, are put into the registers before the call.
  u32 run(u32 function) {
    f.clear_calls();
    return item_smoke::run(f, function, kGObj);
  }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f64 fl(u32 addr) { return ppc::single_to_double(w(addr)); }
  u8 b(u32 addr) { return rt::read8(f.cpu(), addr); }
  void expect_freeze_callbacks() {
    EXPECT_EQ(w(kItem + it::hit_pause_enter_cb), 0x8005BA40u);
    EXPECT_EQ(w(kItem + it::hit_pause_exit_cb), 0x8005BAC4u);
  }

  testing::PortFixture f;
  u32 anim_running = 1, fall_ended = 1, drawn = 0, created = kOther;
};

TEST_F(MoldunFumbar, MoldunSetupLandingAndLeap) {
  f.set_f32(kAttrs + 0x00, 0.5f);
  f.set_f32(kAttrs + 0x04, 12.0f);
  f.set_f32(kAttrs + 0x08, -9.0f);
  f.set_f32(kAttrs + 0x0C, 1.25f);
  f.set_u32(kAttrs + 0x10, 1);
  f.set_u32(kAttrs + 0x14, 2);
  f.set_f32(kAttrs + 0x18, 6.75f);
  // Set-up adds 0x10, giving 0x91, and the landing then replaces the low nibble with 0xE, giving
  // 0x9E. Both steps must keep the bits outside their own.
  f.set_u8(kItem + 0xDCC, 0x81);
  run(kMSetup);
  EXPECT_EQ(targets(), (std::vector<u32>{kReleaseStart, kSound, kAirborne, kEnterState}));
  EXPECT_EQ(fl(kItem + 0xE34), 12.0);
  EXPECT_EQ(w(kItem + 0xE40), 1u);
  // The spread is stored here truncated, 6.75 to 6, while the puff further down still works with
  // the full 6.75.
  EXPECT_EQ(w(kItem + 0xE48), 6u);
  EXPECT_EQ(b(kItem + 0xDCC), 0x91u);
  EXPECT_EQ(w(kItem + it::xDB4), 1u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 10019u);
  run(kMLanding);
  EXPECT_EQ(targets(), (std::vector<u32>{kStop, kEnterState, kQuake}));
  EXPECT_EQ(b(kItem + 0xDCC), 0x9Eu);
  EXPECT_EQ(w(kItem + it::state_hooks), kMHook);
  EXPECT_EQ(f.calls_to(kQuake).at(0).arg(3), 3u);
  expect_freeze_callbacks();
  // Standing: gravity and the stage; leaping: the rise and the dust.
  f.set_u32(kItem + it::coll_mode, 1);
  run(kMPhys0);
  EXPECT_EQ(targets(), std::vector<u32>{kGravity});
  run(kMColl0);
  EXPECT_EQ(f.calls_to(kAirStep).at(0).arg(4), kMEmpty);
  // With this variable set the creature leaps: its physics step no longer calls gravity, and the
  // animation step sets the rise speed from 0xE34.
  f.set_u32(kItem + it::xDB0, 1);
  run(kMPhys0);
  EXPECT_TRUE(f.calls().empty());
  // 10 lies under the top of 150, so the item stays. It is also the base of the puff's height: 10
  // + 2 * 6.75 * 0.75 - 6.75 = 13.375.
  f.set_f32(kItem + it::pos + 4, 10.0f);
  EXPECT_EQ(run(kMAnim0), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kAirborne, kTop}));
  EXPECT_EQ(fl(kItem + it::vel + 4), 12.0);
  EXPECT_EQ(w(kItem + it::xDB4), 0u);
  // The dust period is 2: this call lowers the countdown to 1 and does nothing more, the next
  // reaches 0, puffs and reloads 2.
  run(kMHook);
  EXPECT_TRUE(f.calls().empty());
  run(kMHook);
  EXPECT_EQ(targets(), (std::vector<u32>{kRandf, kRandf, kEffect}));
  EXPECT_EQ(w(kItem + 0xE44), 2u);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1029u);
  // 2s r - s with s = 6.75 and r = 0.75.
  EXPECT_EQ(fl(f.calls_to(kEffect).at(0).arg(5) + 4), 13.375);
}

TEST_F(MoldunFumbar, MoldunDropsFromTheTopAndLeavesBelowTheBottom) {
  f.set_f32(kItem + 0xE3C, 1.25f);
  f.set_f32(kItem + 0xE38, -9.0f);
  // One frame of waiting: the first kMAnim1 lowers the delay to 0, and the second finds it used up
  // and starts the drop.
  f.set_u32(kItem + 0xE40, 1);
  run(kMEnter1);
  EXPECT_EQ(targets(), (std::vector<u32>{kSetFlagsAll, kEnterState, kDirty, kSound}));
  EXPECT_EQ(fl(kJoint + 0x2C), 1.25);
  EXPECT_EQ(fl(kJoint + 0x34), 1.25);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 10020u);
  run(kMAnim1);
  EXPECT_EQ(w(kItem + 0xE40), 0u);
  EXPECT_EQ(targets(), std::vector<u32>{kAnimRunning});
  run(kMAnim1);
  EXPECT_EQ(targets(), (std::vector<u32>{kClearFlagsAll, kTop, kQuake, kAnimRunning}));
  EXPECT_EQ(fl(kItem + it::pos + 4), 150.0);
  EXPECT_EQ(fl(kItem + it::vel + 4), -9.0);
  EXPECT_EQ(w(kItem + it::xDAC), 1u);
  // Just below the stubbed bottom of -100, where the step returns 1; an item that stays gets 0.
  f.set_f32(kItem + it::pos + 4, -101.0f);
  EXPECT_EQ(run(kMAnim1), 1u);
  f.set_f32(kItem + it::pos + 4, 0.0f);
  // An ended animation enters the state again and sets the scale anew. The top is not asked for a
  // second time, because 0xDAC already marks the drop as begun.
  anim_running = 0;
  EXPECT_EQ(run(kMAnim1), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kBottom, kAnimRunning, kEnterState, kDirty}));
  run(kMDestroyed);
  EXPECT_EQ(f.calls_to(kStopQuake).at(0).arg(3), 2u);
  run(kMColl2);
  EXPECT_EQ(f.calls_to(kLanding).at(0).arg(4), kMLanding);
  // The first pair spells out its types so that the later braced entries convert to them. An empty
  // list expects no calls at all.
  for (const auto& [fn, callees] : {std::pair{kMEnter2, std::vector<u32>{kAirborne, kEnterState}},
                                    {kMAnim2, {kGrowIn}},
                                    {kMPhys2, {kFallStep}},
                                    {kMEnter0, {kEnterState, kQuake}},
                                    {kMPhys1, {}},
                                    {kMEmpty, {}}}) {
    run(fn);
    EXPECT_EQ(targets(), callees);
  }
  EXPECT_EQ(run(kMColl1), 0u);
  // r4 carries the second argument and must arrive unchanged at kForget.
  f.cpu().regs.gpr[4] = kOther;
  run(kMEvtUnk);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOther);
  run(kMPuff);
  EXPECT_EQ(targets().back(), kEffect);
}

TEST_F(MoldunFumbar, FumbarSetupFallEndAndGas) {
  f.set_f32(kAttrs + 0x00, 0.5f);
  f.set_f32(kAttrs + 0x04, 2.75f);
  f.set_f32(kAttrs + 0x08, 3.0f);
  f.set_f32(kAttrs + 0x0C, 5.0f);
  run(kFSetup);
  EXPECT_EQ(targets(), (std::vector<u32>{kReleaseStart, kAirborne, kEnterState, kDirty, kSound}));
  EXPECT_EQ(w(kItem + 0xE34), 2u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 10005u);
  run(kFPhys2);
  EXPECT_EQ(targets(), (std::vector<u32>{kFallStep, kStop, kEnterState, kSetDirty}));
  EXPECT_EQ(w(kItem + it::state_hooks), kFHook);
  EXPECT_EQ(b(kItem + 0xDD1) & 0x40, 0x40);
  expect_freeze_callbacks();
  // With this variable set the hook counts down a period of 2, truncated from 2.75: the first run
  // reaches 1 and calls nothing, the second reaches 0, launches a cloud and reloads 2.
  f.set_u32(kItem + it::xDAC, 1);
  run(kFHook);
  EXPECT_TRUE(f.calls().empty());
  // A draw of 1 goes with kind 194 and with the speed from attribute 0x0C, 5.0.
  drawn = 1;
  run(kFHook);
  EXPECT_EQ(w(kItem + 0xE34), 2u);
  ASSERT_EQ(f.calls_to(kCreate).size(), 1u);
  // The spawn description sits 0x18 into a 144-byte frame that lies below a 40-byte one, and it is
  // read after both have been left. The address follows the frame sizes of the hook and the
  // launch, so a changed frame or another call level moves it.
  constexpr u32 kDesc = testing::kStackTop - 40 - 144 + 0x18;
  EXPECT_EQ(w(kDesc + 0x08), 194u);
  EXPECT_EQ(fl(kDesc + 0x2C), 5.0);
  EXPECT_EQ(w(kDesc + 0x00), kOwner);
  EXPECT_EQ(b(kDesc + 0x44) & 0x80, 0x80);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 10003u);  // the first cloud plays
  // 0xE38 flips from launch to launch: the first goes from 0 to 1 with a sound, the next from 1 to
  // 0 without one.
  EXPECT_EQ(w(kItem + 0xE38), 1u);
  f.clear_calls();
  f.cpu().regs.gpr[4] = 193;
  f.cpu().regs.fpr[1] = {2.0, 2.0};
  run(kFLaunch);
  EXPECT_EQ(w(kItem + 0xE38), 0u);
  EXPECT_TRUE(f.calls_to(kSound).empty());
  anim_running = 0;
  run(kFAnim1);
  EXPECT_EQ(targets(), (std::vector<u32>{kAnimRunning, kEnterState, kDirty}));
  EXPECT_EQ(run(kFAnim0), 1u);
}

TEST_F(MoldunFumbar, FumbarCloudsAndSharedShapes) {
  f.set_f32(kAttrs + 0x00, 20.0f);
  f.set_f32(kAttrs + 0x04, 0.5f);
  f.set_f32(kAttrs + 0x08, 0.25f);
  run(kCloudA);
  EXPECT_EQ(targets(), (std::vector<u32>{kEffect, kEffect, kLife, kEnterState, kClearFlag}));
  EXPECT_EQ(f.calls()[0].arg(3), 1115u);
  EXPECT_EQ(f.calls()[1].arg(3), 1117u);
  // kLife is a recording stub here, so the 20 comes from the unit's own store; one kCloudAnim step
  // later takes it to 19.
  EXPECT_EQ(fl(kItem + it::life_timer), 20.0);
  run(kCloudB);
  EXPECT_EQ(f.calls()[0].arg(3), 1116u);
  EXPECT_EQ(f.calls()[1].arg(3), 1118u);
  EXPECT_EQ(run(kCloudAnim), 0u);
  EXPECT_EQ(fl(kItem + it::life_timer), 19.0);
  // Drag multiplies the speed in place, so 4.0 is written anew on each pass: kind 194 gives 1.0,
  // kind 193 gives 2.0, and the unrelated kind 7 gives 0.
  for (const auto& [kind, drag] : {std::pair{194u, 0.25}, {193u, 0.5}, {7u, 0.0}}) {
    f.set_u32(kItem + it::kind, kind);
    f.set_f32(kItem + it::vel, 4.0f);
    run(kCloudPhys);
    EXPECT_EQ(fl(kItem + it::vel), 4.0 * drag) << kind;
  }
  run(kCloudSetup);
  EXPECT_EQ(targets(), (std::vector<u32>{kLife, kEnterState, kClearFlag}));
  // Landing out of these two states has no further effect, since the callback they pass is
  // kFEmpty, which the loop further down shows making no calls.
  for (const u32 fn : {kFColl0, kFColl1}) {
    EXPECT_EQ(run(fn), 0u);
    EXPECT_EQ(f.calls_to(kAirStep).at(0).arg(4), kFEmpty);
  }
  run(kFColl2);
  EXPECT_EQ(f.calls_to(kLanding).at(0).arg(4), kFEmpty);
  run(kFEnter2);
  EXPECT_EQ(targets(), (std::vector<u32>{kAirborne, kEnterState}));
  run(kFAnim2);
  EXPECT_EQ(targets(), std::vector<u32>{kGrowIn});
  for (const u32 fn : {kFEmpty, kFPhys0, kFPhys1}) {
    run(fn);
    EXPECT_TRUE(f.calls().empty());
  }
  for (const u32 fn : {kFEvtUnk, kCloudEvtUnk}) {
    f.cpu().regs.gpr[4] = kOther;
    run(fn);
    EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOther);
  }
  EXPECT_EQ(run(kCloudColl), 0u);
}

}  // namespace
}  // namespace item_moldun_fumbar_smoke_test
}  // namespace korv::game::item_moldun_fumbar_smoke_test
