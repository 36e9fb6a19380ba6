// The hambry stage on the port fixture: the set-up and trivial entries, the
// backdrop ground's touch counter and turning layers, the lift's cycle, the
// visitor's arrival and the drop-in's gate, each reached once.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_grhambry_smoke {
namespace {

constexpr u32 kSetUp = 0x801F2D10, kOnStart = 0x801F2DA4, kCreate = 0x801F2DD0, kScenery0 = 0x801F2EBC;
constexpr u32 kScenery2 = 0x801F2EF8, kBackdropInit = 0x801F2F34, kBackdropProc = 0x801F3078;
constexpr u32 kTouch = 0x801F30A0, kSceneryD = 0x801F30F0, kLiftInit = 0x801F3154, kLiftProc = 0x801F3274;
constexpr u32 kVisitorInit = 0x801F37FC, kVisitorProc = 0x801F3894, kCameraStep = 0x801F3B70;
constexpr u32 kDropInInit = 0x801F3C40, kDropInProc = 0x801F3CC8, kDropInTest = 0x801F3F10, kRender = 0x801F3F74;
constexpr u32 kShadow = 0x801F41E8;

constexpr u32 kJointPosition = 0x8000B1CC, kEffects = 0x800115F4, kAtan2 = 0x80022C30, kTakeBox = 0x80029020;
constexpr u32 kGiveBox = 0x800290D4, kCollJoint = 0x80055E9C, kCollKeep = 0x80057424, kJointOn = 0x80057638;
constexpr u32 kJointOff = 0x80057BC0, kSetCb = 0x800580C8, kGetStageGObj = 0x801C14D0, kMapGObj = 0x801C2BA4;
constexpr u32 kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0, kLimits = 0x801C39C0, kBlast = 0x801C3BB4;
constexpr u32 kJointOf = 0x801C3FA4, kYakumono = 0x801C49F8, kPoints = 0x801C4E70, kSound = 0x801C53EC;
constexpr u32 kDisplay = 0x801C5DB0, kRate = 0x801C7A04, kRestart = 0x801C7B24, kAnimReq = 0x801C7FF8;
constexpr u32 kAnim = 0x801C8138, kAnimEnded = 0x801C83D0, kAnimEnded2 = 0x801C84A4, kEnemies = 0x801CAE04;
constexpr u32 kCamTop = 0x80224A80, kReport = 0x803456A8, kEyeVector = 0x8036885C, kCurrentCam = 0x8036A288;
constexpr u32 kDirty = 0x803732E8, kHide = 0x80371D9C, kShow = 0x80371F9C, kRandi = 0x80380580;
constexpr u32 kAssert = 0x80388220, kSetupProc = 0x8038FD54, kGxLink = 0x8039069C;

constexpr u32 kParamGlobal = 0x804D69D8, kStageBits = 0x8049E6C8 + 0x8C;
constexpr u32 kParams = 0x80600000, kGObj = 0x80601000, kGround = 0x80602000, kRoot = 0x80603000;
constexpr u32 kJoints = 0x80606000;
// The visitor and the drop-in look each other up through the map-object call, so each needs an
// object of its own beside the one under test.
constexpr u32 kVisitorGObj = 0x80607000, kVisitorGround = 0x80607100, kDropGObj = 0x80607200;
constexpr u32 kDropGround = 0x80607300;

// Joints lie 0x100 apart, so an address tells the number asked for: joint 4 is at 0x80606400.
// Numbers up to 15 stay clear of the visitor's object at 0x80607000.
u32 joint_at(u32 n) { return kJoints + 0x100 * n; }

void answer(testing::PortFixture& f, u32 addr, u32 value) {
  f.stub(addr, [value](rt::Cpu& cpu) { cpu.regs.gpr[3] = value; });
}
// A float result comes back in f1, and both halves of that register get the value.
void answer_float(testing::PortFixture& f, u32 addr, f64 value) {
  f.stub(addr, [value](rt::Cpu& cpu) { cpu.regs.fpr[1] = {value, value}; });
}

struct HambrySmoke : ::testing::Test {
  testing::PortFixture f;
  rt::Cpu& cpu = f.cpu();
  HambrySmoke() {
    f.register_unit("vantor/gr/grhambry");
    f.set_u32(kParamGlobal, kParams);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0x14, 0x80000006);
    f.set_u32(kVisitorGObj + 0x2C, kVisitorGround);
    f.set_u32(kDropGObj + 0x2C, kDropGround);
  }
  void call_with(u32 fn, u32 r3) {
    cpu.regs.gpr[3] = r3;
    f.call(fn);
  }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }
  u8 byte(u32 addr) { return rt::read8(cpu, addr); }
  i32 timer(u32 ground) { return i32(rt::read32(cpu, ground + 0xC8)); }
};

TEST_F(HambrySmoke, TrivialEntriesAndScenery) {
  for (const u32 zero : {0x801F2DC8u, 0x801F2EE8u, 0x801F2F24u, 0x801F3070u, 0x801F3144u, 0x801F326Cu, 0x801F388Cu,
                         0x801F3CC0u, 0x801F41E0u}) {
    // A value other than 0 goes in first, so that the 0 found afterwards must come from the entry.
    cpu.regs.gpr[3] = 0x1234;
    EXPECT_TRUE(f.call(zero).empty());
    EXPECT_EQ(cpu.regs.gpr[3], 0u) << std::hex << zero;
  }
  for (const u32 empty : {0x801F2D0Cu, 0x801F2DA0u, 0x801F2EF0u, 0x801F2EF4u, 0x801F2F2Cu, 0x801F2F30u, 0x801F309Cu,
                          0x801F314Cu, 0x801F3150u, 0x801F37F8u, 0x801F3B6Cu, 0x801F3F0Cu})
    EXPECT_TRUE(f.call(empty).empty()) << std::hex << empty;

  stub_and_plant(f, kOnStart, {kEnemies});
  f.call(kOnStart);
  EXPECT_EQ(f.calls_to(kEnemies).at(0).arg(3), 0u);
  stub_and_plant(f, kScenery0, {kAnim});
  stub_and_plant(f, kScenery2, {kAnim});
  stub_and_plant(f, kSceneryD, {kAnim});
  call_with(kScenery0, kGObj);
  call_with(kScenery2, kGObj);
  // Scenery D turns bit 0x20 off in the first byte and, in the second, bit 0x40 on with 0x20 left
  // off: 0xFF becomes 0xDF, 0x1F becomes 0x5F.
  f.set_u8(kGround + 0x10, 0xFF);
  f.set_u8(kGround + 0x11, 0x1F);
  call_with(kSceneryD, kGObj);
  EXPECT_EQ(byte(kGround + 0x10), 0xDF);
  EXPECT_EQ(byte(kGround + 0x11), 0x5F);
  ASSERT_EQ(f.calls_to(kAnim).size(), 3u);
  for (const auto& c : f.calls_to(kAnim)) EXPECT_EQ(c.r[1], 0x80000006u);

  stub_and_plant(f, kBackdropProc, {kUpdateColl, kEffects});
  call_with(kBackdropProc, kGObj);
  EXPECT_EQ(f.calls_to(kUpdateColl).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls().back().target, kEffects);
}

TEST_F(HambrySmoke, SetUpCreatesInItsOrder) {
  stub_and_plant_copies(f, kSetUp, {{kYakumono, 1}, {kCreate, 7}, {kLimits, 1}, {kBlast, 1}});
  // Planting stubbed the create entry as a callee of the set-up. Registering the unit again puts
  // its port back, so the seven creations really run.
  f.register_unit("vantor/gr/grhambry");
  plant_calls(f, kCreate, {kGetStageGObj, kReport, kGxLink, 0, kSetupProc});
  for (const u32 callee : {kReport, kGxLink, kSetupProc}) f.stub(callee);
  answer(f, kYakumono, kParams);
  // With no object to be had, each creation ends in a report that carries its index, and the
  // reports spell out the order of creation.
  answer(f, kGetStageGObj, 0);
  // 0x0B is 1011 and 0x07 is 0111 in binary: the set-up clears bit 0x08, sets 0x04 and leaves the
  // low two as they were.
  f.set_u8(kStageBits, 0x0B);
  f.call(kSetUp);
  EXPECT_EQ(rt::read32(cpu, kParamGlobal), kParams);
  EXPECT_EQ(byte(kStageBits), 0x07);
  std::vector<u32> indices;
  for (const auto& c : f.calls_to(kReport)) {
    indices.push_back(c.arg(6));
    EXPECT_EQ(c.arg(3), 0x803E3DC8u);
    EXPECT_EQ(c.arg(5), 215u);
  }
  EXPECT_EQ(indices, (std::vector<u32>{0, 4, 6, 2, 1, 3, 5}));
  EXPECT_EQ(f.calls().back().target, kBlast);
}

TEST_F(HambrySmoke, BackdropGroundCountsTouchesAndTurnsLayers) {
  constexpr u32 kOther = 0x80608000, kOtherRoot = 0x80608100;
  stub_and_plant_copies(f, kBackdropInit,
                        {{kInitColl, 1}, {kAnim, 1}, {kJointOf, 8}, {kPoints, 1}, {kMapGObj, 1}, {kSetCb, 1}});
  // Each joint answers with its own address, which lets the check of the points call see which
  // number went into which argument.
  f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = joint_at(c.regs.gpr[4]); });
  answer(f, kMapGObj, kOther);
  f.set_u32(kOther + 0x28, kOtherRoot);
  call_with(kBackdropInit, kGObj);
  // The call is compared over six arguments only; the last two slots are filled from the record
  // itself and so always match.
  EXPECT_EQ(f.calls_to(kPoints).at(0).r,
            (std::array<u32, 8>{joint_at(7), joint_at(4), joint_at(6), joint_at(5), joint_at(9), joint_at(8),
                                f.calls_to(kPoints)[0].r[6], f.calls_to(kPoints)[0].r[7]}));
  EXPECT_EQ(rt::read32(cpu, kGObj + 0x1C), kRender);
  EXPECT_EQ(rt::read32(cpu, kGround + 0xC4), joint_at(2));
  EXPECT_EQ(rt::read32(cpu, kGround + 0xCC), kOtherRoot);
  EXPECT_EQ(f.calls_to(kMapGObj).at(0).arg(3), 4u);
  EXPECT_EQ(f.calls_to(kSetCb).at(0).arg(5), kTouch);

  stub_and_plant(f, kTouch, {kMapGObj});
  // The touch callback keeps its count in the visitor's ground at 0xCC, so the lookup now has to
  // answer with the visitor's object.
  answer(f, kMapGObj, kVisitorGObj);
  f.set_u32(kVisitorGround + 0xCC, 0xFFFFFFFF);
  // The count carries over between contacts. From -1, 0x88 brings it to 0, 0x17 leaves it there
  // and 0x08 brings it to 1.
  for (const auto& [contact, count] : {std::pair{u8(0x88), 0u}, {u8(0x17), 0u}, {u8(0x08), 1u}}) {
    f.set_u8(0x80609034, contact);
    cpu.regs.gpr[5] = 0x80609000;
    f.call(kTouch);
    EXPECT_EQ(rt::read32(cpu, kVisitorGround + 0xCC), count);
  }

  stub_and_plant_copies(f, kRender,
                        {{kCurrentCam, 1}, {kEyeVector, 1}, {kAtan2, 1}, {kAssert, 6}, {kDirty, 3}, {kDisplay, 1}});
  f.stub(kEyeVector, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(0.5f)); });
  // An angle of 1 makes the factors readable: the three layers turn by 0.2, 0.4 and 0.7 of it.
  answer_float(f, kAtan2, 1.0);
  // r4 is the pass. Pass 1 turns the layers before the display call; pass 2, below, makes the
  // display call alone.
  cpu.regs.gpr[4] = 1;
  call_with(kRender, kGObj);
  EXPECT_EQ(f32_at(joint_at(2) + 0x20), 0.2f);
  EXPECT_EQ(f32_at(joint_at(3) + 0x20), 0.4f);
  EXPECT_EQ(f32_at(kOtherRoot + 0x20), 0.7f);
  EXPECT_EQ(f.calls_to(kDisplay).at(0).arg(4), 1u);
  f.clear_calls();
  cpu.regs.gpr[4] = 2;
  call_with(kRender, kGObj);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].target, kDisplay);
}

TEST_F(HambrySmoke, LiftGoesThroughItsCycle) {
  stub_and_plant_copies(f, kLiftInit, {{kJointOf, 1}, {kInitColl, 1}, {kAnimReq, 1}, {kRandi, 1}, {kAssert, 1}});
  answer(f, kJointOf, joint_at(4));
  answer(f, kRandi, 3);
  // The numbers are picked to be followed by hand: 50 - 10 gives a base of 40, and 2 + 3 a rest of
  // 5.
  f.set_f32(joint_at(4) + 0x3C, 50.0f);
  f.set_u32(kParams + 0x0C, 2);
  f.set_u32(kParams + 0x10, 5);
  f.set_u8(kGround + 0xC5, 0xFF);
  call_with(kLiftInit, kGObj);
  EXPECT_EQ(timer(kGround), 5);
  EXPECT_EQ(f32_at(kGround + 0xCC), 40.0f);
  EXPECT_EQ(f32_at(kGround + 0xD0), 40.0f);
  EXPECT_EQ(byte(kGround + 0xC5), 0x7F);
  EXPECT_EQ(f.calls_to(kAnimReq).at(0).farg(2), 0.0);

  stub_and_plant_copies(f, kLiftProc,
                        {{kJointOf, 1},
                         {kRestart, 2},
                         {kRate, 4},
                         {kRandi, 4},
                         {kReport, 2},
                         {kAssert, 1},
                         {kDirty, 1},
                         {kUpdateColl, 1}});
  // Planting for the process stubs the joint lookup afresh, so its answer has to be given again.
  answer(f, kJointOf, joint_at(4));
  auto step = [&] { call_with(kLiftProc, kGObj); };
  f.set_u32(kGround + 0xC8, 0);
  step();  // rest over: the stretch from frame 0
  EXPECT_EQ(byte(kGround + 0xC4), 1);
  EXPECT_EQ(f.calls_to(kRestart).at(0).farg(1), 0.0);
  f.set_u32(kGround + 0xC8, 300);
  step();
  EXPECT_EQ(byte(kGround + 0xC4), 3);
  EXPECT_EQ(byte(kGround + 0xC5) & 0x80, 0x80);
  // Base and range of 0 leave the wait at 0, so the step after this one chooses a target at once.
  f.set_u32(kParams + 0x14, 0);
  f.set_u32(kParams + 0x18, 0);
  step();
  EXPECT_EQ(byte(kGround + 0xC4), 4);
  // Equal distances mean no draw, so the target is 40 + 10 = 50. At a speed of 6 the lift then
  // goes to 46 and 52, and a rise keeps its overshoot.
  f.set_f32(kParams + 0x1C, 10.0f);
  f.set_f32(kParams + 0x20, 10.0f);
  f.set_f32(kParams + 0x2C, 6.0f);
  f.set_f32(kParams + 0x30, 1.0f);
  step();  // at its base: a rise of exactly 10
  EXPECT_EQ(byte(kGround + 0xC4), 6);
  EXPECT_EQ(f32_at(kGround + 0xD4), 50.0f);
  EXPECT_TRUE(f.calls_to(kReport).at(0).float_args());
  EXPECT_EQ(f.calls_to(kReport).at(0).farg(2), 50.0);
  step();
  step();
  EXPECT_EQ(byte(kGround + 0xC4), 7);
  EXPECT_EQ(f32_at(kGround + 0xD0), 52.0f);
  EXPECT_EQ(f32_at(joint_at(4) + 0x3C), 52.0f);
  // The limit is the speed of 6, so a magnitude of 7 ends the wobble: the height snaps back to 50
  // and the lift rests.
  f.set_f32(kGround + 0xE0, -7.0f);
  step();
  EXPECT_EQ(byte(kGround + 0xC4), 0);
  EXPECT_EQ(f32_at(kGround + 0xD0), 50.0f);
  EXPECT_EQ(f.calls_to(kUpdateColl).size(), 7u);
}

TEST_F(HambrySmoke, VisitorArrivesWithACameraSubject) {
  constexpr u32 kBox = 0x8060A000;
  stub_and_plant_copies(f, kVisitorInit, {{kInitColl, 1}, {kHide, 1}, {kJointOff, 1}});
  f.set_u32(kParams + 0x34, 90);
  call_with(kVisitorInit, kGObj);
  EXPECT_EQ(timer(kGround), 90);
  EXPECT_EQ(byte(kGround + 0xC5), 255);
  EXPECT_EQ(f.calls_to(kJointOff).at(0).arg(3), 4u);

  stub_and_plant_copies(f, kVisitorProc,
                        {{kRandi, 3},
                         {kDropInTest, 1},
                         {kAnim, 3},
                         {kCollJoint, 1},
                         {kCollKeep, 1},
                         {kShow, 1},
                         {kJointOn, 1},
                         {kTakeBox, 1},
                         {kAnimEnded, 1},
                         {kGiveBox, 1},
                         {kCameraStep, 1},
                         {kSound, 1},
                         {kAnimEnded2, 1},
                         {kHide, 1},
                         {kJointOff, 1},
                         {kUpdateColl, 1}});
  // The camera step and the drop-in test belong to this unit and were stubbed by the planting.
  // Registering again gives both their ports back, after which the drop-in test is stubbed once
  // more.
  f.register_unit("vantor/gr/grhambry");
  answer(f, kDropInTest, 1);
  answer(f, kTakeBox, kBox);
  // A draw over 3 gives 2, the kind looked for in 0xC5; other draws give 0.
  f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 3 ? 2 : 0; });
  f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kDropGObj; });
  // With the wait at 0 and a touch counted the visitor arrives, and the count goes back to 0.
  f.set_u32(kGround + 0xC8, 0);
  f.set_u32(kGround + 0xCC, 1);
  f.set_u16(kParams + 0x44, 5);
  f.set_u16(kParams + 0x46, 4);
  call_with(kVisitorProc, kGObj);
  EXPECT_EQ(byte(kGround + 0xC4), 1);
  EXPECT_EQ(byte(kGround + 0xC5), 2);
  EXPECT_EQ(rt::read32(cpu, kGround + 0xD0), kBox);
  EXPECT_EQ(rt::read32(cpu, kGround + 0xCC), 0u);
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(5), 8u);
  EXPECT_EQ(f.calls_to(kJointOn).at(0).arg(3), 4u);

  // The camera step runs as its port: joint 1 in view, the sound of kind 2.
  plant_calls(f, kCameraStep, {kJointOf, kJointPosition, kCamTop});
  answer(f, kJointOf, joint_at(1));
  answer_float(f, kCamTop, 100.0);
  f.stub(kJointPosition, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(90.0f)); });
  f.set_f32(kParams + 0x38, -5.0f);
  // The ended animation moves the visitor to state 2 and hands the camera box back, with its
  // pointer cleared so that nothing places a subject that is no longer held.
  answer(f, kAnimEnded, 1);
  f.set_u32(kParams + 0x3C, 30);
  f.set_u32(kParams + 0x40, 0);
  call_with(kVisitorProc, kGObj);
  EXPECT_EQ(byte(kGround + 0xC4), 2);
  EXPECT_EQ(timer(kGround), 30);
  EXPECT_EQ(f.calls_to(kGiveBox).at(0).arg(3), kBox);
  EXPECT_EQ(rt::read32(cpu, kGround + 0xD0), 0u);
  EXPECT_TRUE(f.calls_to(kSound).empty());  // no subject left to place

  // The box and state 1 are put back by hand so that the camera step, with the animation still
  // running, has a subject to place. The joint's height of 90 then turns up at two places in the
  // box.
  f.set_u32(kGround + 0xD0, kBox);
  f.set_u8(kGround + 0xC4, 1);
  answer(f, kAnimEnded, 0);
  call_with(kVisitorProc, kGObj);
  EXPECT_EQ(f32_at(kBox + 0x14), 90.0f);
  EXPECT_EQ(f32_at(kBox + 0x20), 90.0f);
  EXPECT_EQ(f32_at(kBox + 0x40), -50.0f);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), 460003u);
  EXPECT_EQ(byte(kGround + 0xC7), 2);

  f.set_u8(kGround + 0xC4, 4);
  // State 4 at 60 goes back to state 0, with the wait filled again from the parameter of 90.
  f.set_u32(kGround + 0xC8, 60);
  call_with(kVisitorProc, kGObj);
  EXPECT_EQ(byte(kGround + 0xC4), 0);
  EXPECT_EQ(timer(kGround), 90);
}

TEST_F(HambrySmoke, DropInTestAndGate) {
  stub_and_plant(f, kDropInTest, {kMapGObj});
  answer(f, kMapGObj, kDropGObj);
  struct Case {
    u8 state, in_view;
    i32 timer;
    u32 blocks;
  };
  // While the drop-in is in state 1 it blocks as long as its byte at 0xC5 is 0. In state 3 it
  // blocks at a timer of 700 and no longer at 701. State 0 does not block.
  for (const Case& c : {Case{1, 0, 0, 1}, Case{1, 1, 0, 0}, Case{3, 0, 700, 1}, Case{3, 0, 701, 0}, Case{0, 0, 0, 0}}) {
    f.set_u8(kDropGround + 0xC4, c.state);
    f.set_u8(kDropGround + 0xC5, c.in_view);
    f.set_u32(kDropGround + 0xC8, u32(c.timer));
    f.call(kDropInTest);
    EXPECT_EQ(cpu.regs.gpr[3], c.blocks);
  }

  stub_and_plant_copies(f, kDropInInit, {{kHide, 1}, {kRandi, 1}});
  f.set_u32(kParams + 0x00, 40);
  f.set_u32(kParams + 0x04, 0);
  call_with(kDropInInit, kGObj);
  EXPECT_EQ(timer(kGround), 40);
  EXPECT_TRUE(f.calls_to(kRandi).empty());

  stub_and_plant_copies(f, kDropInProc,
                        {{kJointOf, 1},
                         {kMapGObj, 2},
                         {kShow, 1},
                         {kAnim, 2},
                         {kJointPosition, 1},
                         {kCamTop, 1},
                         {kSound, 2},
                         {kAnimEnded, 2},
                         {kHide, 1},
                         {kRandi, 1}});
  answer(f, kMapGObj, kVisitorGObj);
  answer(f, kJointOf, joint_at(2));
  answer_float(f, kCamTop, 0.0);
  f.stub(kJointPosition, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(50.0f)); });
  f.set_u32(kGround + 0xC8, 0);
  // A visitor in state 1 with 0 at 0xC5 holds the drop-in back even though its wait is over; with
  // 2 there, it may start.
  f.set_u8(kVisitorGround + 0xC4, 1);
  f.set_u8(kVisitorGround + 0xC5, 0);
  call_with(kDropInProc, kGObj);
  EXPECT_EQ(byte(kGround + 0xC4), 0);  // the visitor is in
  f.set_u8(kVisitorGround + 0xC5, 2);
  call_with(kDropInProc, kGObj);
  EXPECT_EQ(byte(kGround + 0xC4), 1);
  // From here the animation counts as ended on each step, so the drop-in goes through states 2 and
  // 3 to 0 in three steps, with a sound in each of the first two.
  answer(f, kAnimEnded, 1);
  call_with(kDropInProc, kGObj);
  EXPECT_EQ(byte(kGround + 0xC4), 2);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), 460001u);
  call_with(kDropInProc, kGObj);
  EXPECT_EQ(byte(kGround + 0xC4), 3);
  EXPECT_EQ(f.calls_to(kSound).at(1).arg(3), 460002u);
  call_with(kDropInProc, kGObj);
  EXPECT_EQ(byte(kGround + 0xC4), 0);
  EXPECT_EQ(timer(kGround), 41);
  // Calls have been recorded since the on-init, which made the first hide, so the second is the
  // one that ends the drop-in's run.
  EXPECT_EQ(f.calls_to(kHide).at(1).arg(3), kRoot);
}

TEST_F(HambrySmoke, ShadowCheckComparesHeights) {
  stub_and_plant(f, kShadow, {kJointPosition});
  u32 position = 0;
  f.stub(kJointPosition, [&position](rt::Cpu& c) {
    // The vector's address is kept relative to the stack pointer; the 0x0C expected below pins
    // where it sits in the stack frame.
    position = c.regs.gpr[5] - c.regs.gpr[1];
    rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(2.0f));
  });
  // The comparison is strict: 3 against 2 answers 1, and equal heights answer 0.
  for (const auto& [y, want] : {std::pair{3.0f, 1u}, {2.0f, 0u}}) {
    f.set_f32(0x8060E004, y);
    cpu.regs.gpr[5] = joint_at(1);
    call_with(kShadow, 0x8060E000);
    EXPECT_EQ(cpu.regs.gpr[3], want);
  }
  EXPECT_EQ(position, 0x0Cu);
}

}  // namespace
}  // namespace korv::game::stage_grhambry_smoke
