// The pindleby stage on the port fixture: the init and the blocks' set-up,
// the damage and contact callbacks, and a block's way through break, broken
// wait and return.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_pindleby_smoke_test {
namespace stage_pindleby_smoke_test {
namespace {

// Calls the ported functions at their guest addresses over hand-filled memory, with the functions
// they call replaced by stubs, then checks the block records and the recorded arguments. The
// fixture's constructor links the object at kGObj to its data at kGround and fills the parameters,
// so a test can begin at kSetup without running kInit. Tests of the callbacks and of kFrame run
// kSetup first, because those functions work on the records it fills. They then write a damage,
// state or count into a record and step kFrame one frame at a time.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kItems = 0x80680000, kColl = 0x80690000, kOwner = 0x806A0000;
constexpr u32 kParamGlobal = 0x804D6A20, kStageFlags = 0x8049E754;

// Callees.
constexpr u32 kEndFrame = 0x8000BE40, kWindStep = 0x800115F4, kLinesOn = 0x80057638, kLinesOff = 0x80057BC0,
              kCb2 = 0x800581A4, kStartColl = 0x80058560, kIsFighter = 0x80086960, kHandOff = 0x80086A4C,
              kPosDelta = 0x80086BEC, kIsEntry = 0x800873F4, kScale = 0x801C0498, kQueue = 0x801C10B8,
              kStageGObj = 0x801C14D0, kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0, kCollJoint = 0x801C32D4,
              kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kPart = 0x801C3FA4, kParam = 0x801C49F8,
              kSound = 0x801C53EC, kAnimFrom = 0x801C7FF8, kAnim = 0x801C8138, kAnimEnded = 0x801C84A4,
              kHitItem = 0x801C8CFC, kHitShape = 0x801C8DE0, kHitOn = 0x801C8E08, kHitOff = 0x801C8E28,
              kHitFlag = 0x801C8E68, kOccupied = 0x801C9EE8, kItemHandOff = 0x8026B718, kOsReport = 0x803456A8,
              kAssert = 0x80388220;

// Functions of the unit.
constexpr u32 kInit = 0x80201FA4, kOnInit = 0x802021AC, kStart = 0x80202160, kProc = 0x80202254,
              kSetup = 0x802022A4, kDamage = 0x80202428, kContact = 0x802024F0, kFrame = 0x8020266C;

// Joints lie 0x100 bytes apart and the kHitItem stub spaces its items the same way, so joint(13)
// at kJoints + 0xD00 pairs with the item at kItems + 0xD00.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
// A record takes 32 bytes and the first starts 0xC8 into the ground data, so block(2) is kGround +
// 0x108. The tests use +0 for the index, +1 for the state, +4 for gathered damage, +8 for gathered
// contact, +0x0C for a count and +0x10 for the break frame.
constexpr u32 block(u32 i) { return kGround + 0xC8 + 32 * i; }

constexpr u32 kCreate = 0x8020203C;

// The creation function's calls in guest code, for its call sites.
void plant_creation_calls(testing::PortFixture& f) {
  const u32 targets[] = {0x801C14D0, 0x803456A8, 0x8039069C, 0, 0x8038FD54};
  for (u32 k = 0; k < 5; ++k) {
    const u32 pc = kCreate + 4 * k;
    // A zero target becomes a call through the link register, the others a relative call. The mask
    // keeps the 26-bit displacement, which the processor sign-extends, so backward targets work:
    // 0x801C14D0 seen from 0x8020203C is -0x40B6C and gives the word 0x4BFBF495.
    f.set_u32(pc, targets[k] == 0 ? 0x4E800021 : 0x48000001 | ((targets[k] - pc) & 0x03FFFFFC));
  }
}

// Copies the bits, since reading them through a cast pointer would break the aliasing rules;
// 0x40400000 gives 3.0.
f32 f32_of(u32 bits) {
  f32 v;
  __builtin_memcpy(&v, &bits, 4);
  return v;
}

struct PindlebySmoke : ::testing::Test {
  testing::PortFixture f;
  // The stubs capture this and read these members at the time of the call, so a test can change an
  // answer between two frames.
  u32 occupied = 0, ended = 0;
  f64 end_frame = 40.0;

  PindlebySmoke() {
    f.register_unit("vantor/gr/grpindleby");
    for (const u32 s : {kWindStep, kLinesOn, kLinesOff, kCb2, kStartColl, kHandOff, kQueue, kInitColl, kUpdateColl,
                        kCamLimits, kBlast, kSound, kAnimFrom, kAnim, kHitShape, kHitOn, kHitOff, kHitFlag,
                        kItemHandOff, kOsReport, kAssert})
      f.stub(s);
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    // Answering with no object sends the creation function down its report path, and the reports
    // then show which object indexes kInit asked for.
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    // Turns the joint address in r6 back into its number and answers with the item of that number,
    // so a test can pick a block by its item.
    f.stub(kHitItem, [](rt::Cpu& c) { c.regs.gpr[3] = kItems + 0x100 * ((c.regs.gpr[6] - kJoints) / 0x100); });
    // Collision joint of model joint n: 100 + n.
    f.stub(kCollJoint, [](rt::Cpu& c) { c.regs.gpr[3] = 100 + c.regs.gpr[4]; });
    f.stub(kEndFrame, [this](rt::Cpu& c) { c.regs.fpr[1] = {end_frame, end_frame}; });
    f.stub(kScale, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
    f.stub(kOccupied, [this](rt::Cpu& c) { c.regs.gpr[3] = occupied; });
    f.stub(kAnimEnded, [this](rt::Cpu& c) { c.regs.gpr[3] = ended; });
    f.stub(kIsFighter, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kIsEntry, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    plant_creation_calls(f);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, joint(0));
    f.set_u32(kGround + 0x14, 1);
    f.set_u32(kParamGlobal, kParams);
    f.set_f32(kParams + 0x00, 2.0f);   // contact threshold
    f.set_f32(kParams + 0x04, 3.0f);   // contact scale
    f.set_f32(kParams + 0x08, 50.0f);  // damage threshold
    f.set_f32(kParams + 0x0C, 20.0f);  // damage scale
    f.set_u32(kParams + 0x10, 7);      // landing value
    f.set_u32(kParams + 0x14, 9);      // hit value
    f.set_u32(kParams + 0x18, 2);      // break delay
    f.set_u32(kParams + 0x1C, 100);    // latest break frame
  }
  // Arguments fill the registers from r3 upwards. Floats are not covered: a test writes fpr[1]
  // itself before the call.
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 single(u32 a) { return f32_of(word(a)); }
  // Here n is a register number, so 3 means the first integer argument. The result has one entry
  // per recorded call, in call order.
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
};

TEST_F(PindlebySmoke, InitKeepsTheBlockAndMakesBothObjects) {
  f.set_u8(kStageFlags, 0x08);
  call(kInit);
  EXPECT_EQ(word(kParamGlobal), kParams);
  // The init turns 0x08 off and 0x04 on in the same byte.
  EXPECT_EQ(byte(kStageFlags), 0x04);
  EXPECT_EQ(args_of(kOsReport, 6), (std::vector<u32>{0, 1}));
  EXPECT_EQ(f.calls_to(kOsReport).at(0).arg(3), 0x803E5200u);
  EXPECT_EQ(f.calls_to(kOsReport).at(0).arg(4), 0x803E5224u);
  EXPECT_EQ(f.calls_to(kOsReport).at(0).arg(5), 221u);
  EXPECT_EQ(f.calls_to(kBlast).size(), 1u);
}

TEST_F(PindlebySmoke, OnInitHoldsTheBlocksUntilTheStageStartSetsThemUp) {
  call(kOnInit, {kGObj});
  EXPECT_EQ(word(kGround + 0xC4), 1u);
  EXPECT_EQ(args_of(kQueue, 4), (std::vector<u32>{kStart}));
  EXPECT_EQ(args_of(kAnimFrom, 4), (std::vector<u32>{23, 26}));
  // While the word at +0xC4 is 1 the process must leave the blocks alone. The log has not been
  // cleared since the on-init call, so the empty list below speaks for both functions.
  call(kProc, {kGObj});
  EXPECT_TRUE(f.calls_to(kCollJoint).empty());
  call(kStart, {kGObj});
  EXPECT_EQ(word(kGround + 0xC4), 0u);
  for (u32 i = 0; i < 9; ++i) {
    EXPECT_EQ(byte(block(i)), i);
    EXPECT_EQ(byte(block(i) + 1), 0);
    EXPECT_EQ(word(block(i) + 0x14), 10 + i);
    EXPECT_EQ(word(block(i) + 0x18), joint(10 + i));
    EXPECT_EQ(word(block(i) + 0x1C), kItems + 0x100 * (10 + i));
  }
  // The ninth block sits on model joint 18, which the kCollJoint stub turns into 118.
  EXPECT_EQ(args_of(kCb2, 3).at(8), 118u);
  EXPECT_EQ(args_of(kCb2, 5).at(0), kContact);
  EXPECT_EQ(args_of(kHitItem, 8).at(0), kDamage);
  const auto shape = f.calls_to(kHitShape).at(0);
  EXPECT_EQ(shape.arg(3), kItems + 0x100 * 10);
  EXPECT_EQ(std::vector<f64>(shape.f.begin(), shape.f.begin() + 7),
            (std::vector<f64>{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 5.0}));
  EXPECT_EQ(f.calls_to(kStartColl).size(), 1u);
}

TEST_F(PindlebySmoke, DamageGoesToTheBlockOfTheItemAndTheFighterGetsTheHitValue) {
  call(kSetup, {kGObj});
  f.clear_calls();
  f.cpu().regs.fpr[1] = {12.0, 12.0};
  // Item 13 goes with joint 13 and the blocks start at joint 10, so the 12.0 in f1 must land in
  // block 3.
  call(kDamage, {kItems + 0x100 * 13, kGround, 0, 0x80700000});
  EXPECT_EQ(single(block(3) + 4), 12.0f);
  EXPECT_EQ(f.calls_to(kHandOff).at(0).farg(1), 9.0);
}

TEST_F(PindlebySmoke, ContactOfAFighterAddsItsVerticalMovement) {
  call(kSetup, {kGObj});
  f.clear_calls();
  f.set_u32(kColl, kOwner);
  // The owner kind sits above the low three bits of this byte; kind 1 takes the fighter path,
  // which measures the movement itself.
  f.set_u8(kColl + 0x34, 1 << 3);
  f.stub(kPosDelta, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4] + 4, 0x40400000); });  // 3.0
  // 115 is the collision joint of model joint 15, hence block 5.
  call(kContact, {kGround, 115, kColl});
  EXPECT_EQ(single(block(5) + 8), 3.0f);
  EXPECT_EQ(f.calls_to(kHandOff).at(0).farg(1), 7.0);
  // An item's report uses the caller's value.
  f.set_u8(kColl + 0x34, 2 << 3);
  f.cpu().regs.fpr[1] = {1.5, 1.5};
  call(kContact, {kGround, 115, kColl});
  // Contacts add up in the record: 3.0 from the fighter plus 1.5 from the item.
  EXPECT_EQ(single(block(5) + 8), 4.5f);
  EXPECT_TRUE(f.calls_to(kItemHandOff).empty());
}

TEST_F(PindlebySmoke, DamagedBlockBreaksWaitsAndComesBack) {
  call(kSetup, {kGObj});
  f.clear_calls();
  // 60 passes the threshold of 50 by 10, and that 10 is what the record still holds after the
  // frame.
  f.set_f32(block(2) + 4, 60.0f);
  call(kFrame, {kGObj});
  // overshoot 10: n = 20 - 10 = 10, frame = 10 * (40 / 20)
  EXPECT_EQ(byte(block(2) + 1), 2);
  EXPECT_EQ(word(block(2) + 0x10), 20u);
  EXPECT_EQ(word(block(2) + 0x0C), 2u);
  EXPECT_EQ(single(block(2) + 4), 10.0f);
  EXPECT_EQ(f.calls_to(kEndFrame).size(), 2u);
  // With a delay of 2, these three frames take the block from state 2 to state 3, where its lines
  // go off and the count at +0x0C holds the break frame, 20.
  call(kFrame, {kGObj});
  call(kFrame, {kGObj});
  call(kFrame, {kGObj});
  EXPECT_EQ(byte(block(2) + 1), 3);
  EXPECT_EQ(args_of(kLinesOff, 3), (std::vector<u32>{112}));
  EXPECT_EQ(word(block(2) + 0x0C), 20u);
  // Moves the count ahead instead of stepping some three hundred frames. As the place is occupied,
  // the block goes to state 4 and not straight to state 1.
  f.set_u32(block(2) + 0x0C, 323);
  occupied = 1;
  call(kFrame, {kGObj});
  EXPECT_EQ(byte(block(2) + 1), 4);
  EXPECT_EQ(f.calls_to(kOccupied).back().farg(1), 8.0);
  EXPECT_EQ(f.calls_to(kOccupied).back().arg(3), f.calls_to(kOccupied).back().sp + 0x18);
  occupied = 0;
  // From state 4 the block gets back to state 1 here with the place free and the animation ended.
  ended = 1;
  call(kFrame, {kGObj});
  EXPECT_EQ(byte(block(2) + 1), 1);
  EXPECT_EQ(f.calls_to(kOccupied).back().farg(1), 5.0);
  EXPECT_EQ(args_of(kLinesOn, 3), (std::vector<u32>{112}));
  EXPECT_EQ(single(block(2) + 4), 0.0f);
  // The log was cleared right after set-up, so this covers the whole cycle: the way back through
  // state 4 makes no report, unlike the direct return in the next test.
  EXPECT_TRUE(f.calls_to(kOsReport).empty());
}

TEST_F(PindlebySmoke, BrokenBlockWithRoomComesBackAndReports) {
  call(kSetup, {kGObj});
  // Starts in state 3 to skip the break. With nothing in the way one frame leads directly to state
  // 1, and the report carries the count of 330 unchanged.
  f.set_u8(block(4) + 1, 3);
  f.set_u32(block(4) + 0x0C, 330);
  f.clear_calls();
  call(kFrame, {kGObj});
  EXPECT_EQ(byte(block(4) + 1), 1);
  EXPECT_EQ(args_of(kOsReport, 3), (std::vector<u32>{0x803E5230}));
  EXPECT_EQ(args_of(kOsReport, 4), (std::vector<u32>{330}));
}

}  // namespace
}  // namespace stage_pindleby_smoke_test
}  // namespace korv::game::stage_pindleby_smoke_test
