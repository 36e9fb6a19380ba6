// The mother-ship stage's frame, mother ship, trellions and flight-slot
// ships on the port fixture: every registered function of that half reached
// once with plausible state, with its main calls and stores.
#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_grpelvorn_ships_smoke_test {
namespace {

// Drives the stage's frame and the set-up and per-frame functions of its ships one at a time.
// Three parallel tables of three words hold each slot's object, type and group, and the word at
// kCreating tells a new object which slot it belongs to. The frame picks type and group and calls
// create; a set-up function reads the slot back and looks its data up by group. Because create is
// stubbed in most tests, the two ends are checked separately, with the tests writing the shared
// words themselves.
constexpr u32 kGobjs = 0x803E1D68, kTypes = 0x803E1D74, kGroups = 0x803E1D80;
constexpr u32 kParamPtr = 0x804D69A0, kCreating = 0x804D69A4, kTimer = 0x804D69A8, kPhase = 0x804D69AC,
              kSquadron = 0x804D69B0;
constexpr u32 kParam = 0x80580000;
constexpr u32 kGobj = 0x80600000, kRec = 0x80601000, kJoint = 0x80602000;
constexpr u32 kShip = 0x80610000, kShipRec = 0x80611000, kShipJoint = 0x80612000;
constexpr u32 kOther = 0x80620000, kOtherRec = 0x80621000;
constexpr u32 kPart = 0x80630000;

// kStageId is a function here and gets its result from a stub. The parts test uses the same name
// for a word in memory.
constexpr u32 kCreate = 0x801DD534, kGetMap = 0x801C2BA4, kStageId = 0x80225194, kRandi = 0x80380580;
constexpr u32 kRandf = 0x80380528, kJointOf = 0x801C3FA4, kScale = 0x801C0498, kWorldPos = 0x8000B1CC;
constexpr u32 kRemove = 0x801C4A08, kSound = 0x800237A8, kDirty = 0x803732E8, kAnimEnded = 0x801C83D0;

// Three linked objects are ready in every test, so the one a lookup finds, the one just created
// and the one being run can be told apart by address.
struct PelvornShips : ::testing::Test {
  testing::PortFixture f;
  PelvornShips() {
    f.register_unit("vantor/gr/grpelvorn");
    f.set_u32(kParamPtr, kParam);
    link(kGobj, kRec, kJoint);
    link(kShip, kShipRec, kShipJoint);
    link(kOther, kOtherRec, kJoint + 0x100);
  }
  void link(u32 gobj, u32 rec, u32 joint) {
    f.set_u32(gobj + 0x2C, rec);
    f.set_u32(gobj + 0x28, joint);
  }
  void stubs(std::initializer_list<u32> addrs) {
    for (const u32 a : addrs) f.stub(a);
  }
  void answer(u32 addr, u32 r3) {
    f.stub(addr, [r3](rt::Cpu& c) { c.regs.gpr[3] = r3; });
  }
  void answer_f1(u32 addr, f64 v) {
    f.stub(addr, [v](rt::Cpu& c) { c.regs.fpr[1] = {v, v}; });
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(word(addr)); }
  // Both argument registers are written on every call, with 0 by default, so no integer argument
  // is left over from the run before. A floating-point argument has to be put in f1 first.
  void run(u32 addr, u32 r3 = 0, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.call(addr);
  }
};

TEST_F(PelvornShips, ResetPicksSquadronModeOrAFirstRandomDelay) {
  // Stage id 233 selects squadron mode with a fixed delay of 120; id 5 below selects single mode
  // with a random one.
  answer(kStageId, 233);
  f.set_u32(kGobjs + 4, 0x1234);
  run(0x801DCCFC);
  EXPECT_EQ(word(kGobjs + 4), 0u);
  EXPECT_EQ(word(kSquadron), 1u);
  EXPECT_EQ(word(kTimer), 120u);
  answer(kStageId, 5);
  answer(kRandi, 7);
  // Both limits are cut to whole numbers first: 30.9 and 10.2 become 30 and 10, the draw is asked
  // for 30 - 10 = 20 values, and a draw of 7 gives 10 + 7 = 17.
  f.set_f32(kParam + 0x3C, 30.9f);
  f.set_f32(kParam + 0x40, 10.2f);
  run(0x801DCCFC);
  EXPECT_EQ(word(kSquadron), 0u);
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 20u);
  EXPECT_EQ(word(kTimer), 17u);
}

TEST_F(PelvornShips, SingleModeLaunchesIntoSlotZero) {
  answer(kStageId, 5);
  f.stub(0x801DDD4C);
  answer(0x801E0A74, 0xFFFFFFFF);
  answer(kRandi, 2);
  answer_f1(kRandf, 0.9);
  f.set_f32(kParam + 0x4C, 0.5f);
  // A timer of 1 runs out within this frame, so a single run reaches the launch.
  f.set_u32(kTimer, 1);
  f.set_u32(kTypes, 5);
  // Create is replaced, so no set-up function enters the ship in its slot. The entry checked below
  // is the frame's own store of the returned object.
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kShip; });
  run(0x801DCE1C);
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 9u);
  EXPECT_EQ(word(kTypes), 3u);
  EXPECT_EQ(word(kGroups), 1u);
  EXPECT_EQ(word(kCreating), 0u);
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), 1u);
  EXPECT_EQ(word(kGobjs), kShip);
}

TEST_F(PelvornShips, SquadronModeRewritesTheTimerWhileAllSlotsFly) {
  answer(kStageId, 71);
  f.set_u32(kSquadron, 1);
  // Three occupied entries fill the table. With stage id 71 the frame then only has its timer
  // rewritten to 10, while with id 70 the last slot's entry is emptied.
  for (u32 i = 0; i < 3; ++i) f.set_u32(kGobjs + 4 * i, kShip);
  run(0x801DCE1C);
  EXPECT_EQ(word(kTimer), 10u);
  answer(kStageId, 70);
  run(0x801DCE1C);
  EXPECT_EQ(word(kGobjs + 8), 0u);
}

TEST_F(PelvornShips, LoadPreparationAndWindDown) {
  stubs({0x801C49F8, 0x801DCCFC, 0x801C39C0, 0x801C3BB4, 0x80011A50, 0x80057BC0, 0x80371D9C, 0x801E0678, 0x8017E7E0,
         0x801E0F34, 0x801C53EC, kRemove});
  answer(kCreate, kShip);
  answer(kRandi, 3);
  answer(0x8017E7E0, 0);
  // 0x0B is 1011 in binary and 0x07 is 0111, so loading clears the 0x08 bit and sets 0x04, and the
  // low two bits stay.
  f.set_u8(0x8049E754, 0x0B);
  run(0x801DD350);
  EXPECT_EQ(rt::read8(f.cpu(), 0x8049E754), 0x07);
  EXPECT_EQ(rt::read8(f.cpu(), kShipRec + 0xC4), 1);
  EXPECT_EQ(word(kPhase), 1u);
  const auto lines = f.calls_to(0x80057BC0);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[3].arg(3), 5u);
  EXPECT_EQ(f.calls_to(0x80011A50).at(0).arg(4), 0xFFFFFFFFu);
  // 1.0471976 is pi / 3, or 60 degrees, in single precision, hence the comparison with a
  // tolerance.
  EXPECT_FLOAT_EQ(f32(f.calls_to(0x80011A50).at(0).farg(3)), 1.0471976f);

  // The object found and the one created answer apart: the new object
  // takes the count, the found one is hidden (and, winding down, removed).
  answer(kGetMap, kShip);
  answer(kCreate, kOther);
  run(0x801DD2C0);
  EXPECT_EQ(f.calls_to(0x80371D9C).at(0).arg(3), kShipJoint);
  // The load above also made create calls, so the newest one is read from the back of the list.
  EXPECT_EQ(f.calls_to(kCreate).back().arg(3), 12u);
  EXPECT_EQ(f.calls_to(0x801E0F34).at(0).arg(3), kOther);
  EXPECT_EQ(f.calls_to(0x801E0F34).at(0).arg(4), 3u);

  // Both records carry the flag, so the checks below can show that winding down clears it in the
  // new object's record and leaves the old one's as it was.
  f.set_u8(kShipRec + 0xC5, 1);
  f.set_u8(kOtherRec + 0xC5, 1);
  run(0x801DD478);
  EXPECT_EQ(f.calls_to(kRemove).size(), 4u);
  for (const auto& removal : f.calls_to(kRemove)) EXPECT_EQ(removal.arg(3), kShip);
  EXPECT_EQ(f.calls_to(kCreate).back().arg(3), 8u);
  EXPECT_EQ(rt::read8(f.cpu(), kOtherRec + 0xC5), 0);
  EXPECT_EQ(rt::read8(f.cpu(), kShipRec + 0xC5), 1);
  EXPECT_EQ(word(kPhase), 0u);
  EXPECT_EQ(f.calls_to(0x801C53EC).at(0).arg(3), 350007u);
}

TEST_F(PelvornShips, CreationFillsTheRecordFromTheTableEntry) {
  answer(0x801C14D0, kShip);
  stubs({0x8039069C, 0x8038FD54, 0x80700000});
  // Table entries are 20 bytes long, so number 4 starts 80 bytes in. Its words at +0, +8 and +12
  // are filled here.
  constexpr u32 kEntry = 0x803E1D8C + 20 * 4;
  // The low two bits do not take part in a branch through a register, so 0x80700003 reaches the
  // stub at 0x80700000.
  f.set_u32(kEntry + 0, 0x80700003);
  f.set_u32(kEntry + 8, 0x80710000);
  f.set_u32(kEntry + 12, 0x80720000);
  // A leftover value that creation has to clear; in fresh memory the check for 0 would prove
  // nothing.
  f.set_u32(kShipRec + 8, 9);
  run(kCreate, 4);
  EXPECT_EQ(f.cpu().regs.gpr[3], kShip);
  EXPECT_EQ(word(kShipRec + 8), 0u);
  EXPECT_EQ(word(kShipRec + 0x1C), 0x80720000u);
  EXPECT_EQ(f.calls_to(0x80700000).size(), 1u);
  EXPECT_EQ(f.calls_to(0x8038FD54).at(0).arg(5), 4u);
}

TEST_F(PelvornShips, MothvaneSetUpProcessDamageAndPositions) {
  stubs({0x801C2ED0, 0x801C8138, 0x801C8780, 0x801E1878, 0x801C39C0, 0x801C3BB4, 0x801C8DE0, 0x801C8E08,
         0x80371F00, 0x80371D00, 0x801C10B8, kDirty,     0x801E1970, 0x801E2228, 0x801CA43C, 0x801E1348,
         0x801E0E40, 0x801DCE1C, kWorldPos,  0x801C2FE0, 0x801E2110, 0x800115F4, 0x803456A8, 0x801C8E28});
  answer(kCreate, kOther);
  answer(kJointOf, kPart);
  answer(0x801C8CFC, 0x80640000);
  answer(0x801CA394, 0x80650000);
  answer_f1(kScale, 2.0);
  f.set_u8(kRec + 0x11, 0xFF);
  run(0x801DD674, kGobj);
  // The mask looks at the top two bits alone: 0x80 must be set and 0x40 clear, whatever the other
  // six hold.
  EXPECT_EQ(rt::read8(f.cpu(), kRec + 0xC4) & 0xC0, 0x80);
  EXPECT_EQ(single(kRec + 0xD8), 250.0f);
  EXPECT_EQ(word(kRec + 0x128), kOther);
  EXPECT_EQ(single(kJoint + 0x3C), 250.0f);
  EXPECT_EQ(word(kRec + 0x120), 0x80640000u);
  EXPECT_EQ(f.calls_to(0x801C8CFC).at(1).arg(4), 2u);
  EXPECT_EQ(f.calls_to(0x801C8CFC).at(0).arg(10), 0u);
  EXPECT_EQ(f.calls_to(0x801C10B8).at(0).arg(4), 0x801DD65Cu);
  EXPECT_EQ(rt::read8(f.cpu(), kRec + 0x11), 0x3F);
  EXPECT_EQ(word(kRec + 0x12C), kPart);

  f.set_f32(kRec + 0xD0, 10.0f);
  // Clears the bits the set-up left, so the per-frame run starts from a plain state.
  rt::write8(f.cpu(), kRec + 0xC4, 0);
  run(0x801DD9A8, kGobj);
  EXPECT_EQ(f.calls_to(0x801CA43C).at(0).farg(1), -80.0);
  EXPECT_EQ(f.calls_to(0x801DCE1C).size(), 1u);
  EXPECT_EQ(f.calls_to(kWorldPos).size(), 5u);

  f.set_u32(kParam + 0x38, 0);
  // The function takes a floating-point argument, which run does not handle, so it is placed in f1
  // directly. The record itself goes in r4, not the object.
  f.cpu().regs.fpr[1] = {3.0, 3.0};
  run(0x801E12D4, 0, kRec);
  EXPECT_EQ(single(kRec + 0x114), 3.0f);
  // State 4 is the one from which the gun battery's own function moves on to 5 in the parts test.
  EXPECT_EQ(word(kRec + 0x108), 4u);
  EXPECT_EQ(f.calls_to(0x801C8E28).size(), 2u);

  answer(kGetMap, kGobj);
  // The position is the sum 5 + 1 = 6. The second query gives the change between two words
  // instead, 1 - 4 = -3, with 0 for the third component.
  f.set_f32(kRec + 0xD4, 5.0f);
  f.set_f32(kRec + 0xDC, 1.0f);
  f.set_f32(kRec + 0xE4, 4.0f);
  run(0x801DDD4C, 0x80660000);
  EXPECT_EQ(single(0x80660000), 6.0f);
  run(0x801DDCF0, 0x80660000);
  EXPECT_EQ(single(0x80660000), -3.0f);
  EXPECT_EQ(single(0x80660008), 0.0f);
}

TEST_F(PelvornShips, TrellionSetUpFlightAndSounds) {
  stubs({kDirty, 0x801C8138, kWorldPos, kSound, 0x80224B38, 0x80224B50, 0x80224B68, 0x80224B80, kRemove});
  // Slot 1 has group 2, so the companion's number is read at 4 * 2 = 8 in the table at 0x803E2110,
  // which gives 14.
  f.set_u32(kCreating, 1);
  f.set_u32(kGroups + 4, 2);
  f.set_u32(0x803E2110 + 8, 14);
  answer(kCreate, kShip);
  answer_f1(kScale, 2.0);
  f.set_f32(kParam + 0x70, 1.5f);
  // Only 0x20 is cleared in this byte, which turns 0xFF into 0xDF.
  f.set_u8(kShipRec + 0x10, 0xFF);
  run(0x801DDAC4, kGobj);
  EXPECT_EQ(word(kGobjs + 4), kGobj);
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), 14u);
  EXPECT_EQ(rt::read8(f.cpu(), kShipRec + 0x10), 0xDF);
  EXPECT_EQ(word(kShipRec + 0xC8), 1u);
  // The first scale component is widened by the parameter, 2.0 * 1.5 = 3.0, while the second keeps
  // the plain 2.0.
  EXPECT_EQ(single(kJoint + 0x2C), 3.0f);
  EXPECT_EQ(single(kJoint + 0x30), 2.0f);
  EXPECT_EQ(word(kRec + 0xD4), 1u);

  answer(kGetMap, kOther);
  answer(kJointOf, kPart);
  answer(kAnimEnded, 0);
  // Group 2 selects the animation number 6. The 1 that set-up left at +0xD4 asks for the animation
  // to be started, and the first flight run resets it to 0.
  f.set_u32(0x803E2030 + 4 * 2, 6);
  f.set_u32(kTypes + 4, 2);
  run(0x801DE024, kGobj);
  EXPECT_EQ(f.calls_to(0x801C8138).at(0).arg(5), 6u);
  EXPECT_EQ(word(kRec + 0xD4), 0u);

  answer_f1(0x80224B38, 1000.0);
  answer_f1(0x80224B50, -1000.0);
  answer_f1(0x80224B68, 1000.0);
  answer_f1(0x80224B80, -1000.0);
  run(0x801DE024, kGobj);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), 350000u);
  EXPECT_EQ(word(kRec + 0xD8), 1u);

  // Once the animation reports its end, the flight run empties its own slot entry and removes the
  // object, which frees the slot for a later launch.
  answer(kAnimEnded, 1);
  run(0x801DE024, kGobj);
  EXPECT_EQ(word(kGobjs + 4), 0u);
  EXPECT_EQ(f.calls_to(kRemove).size(), 1u);

  run(0x801DDDA8, 0, 0x80660000);
  EXPECT_EQ(single(0x80660004), 100.0f);
}

TEST_F(PelvornShips, CollisionObjectPlatformAndBlastZone) {
  stubs({0x801C2ED0, 0x80057638, 0x80371D9C, 0x80371F9C, kDirty, 0x801C2FE0, 0x80057BC0, kRemove});
  // Slot 2 with group 3 leads to the word at 4 * 3 = 12 of the table at 0x803E2190. The 41 there
  // names the collision part when it is set up and again when it is given up below.
  f.set_u32(kCreating, 2);
  f.set_u32(kGroups + 8, 3);
  f.set_u32(0x803E2190 + 12, 41);
  run(0x801DE4C0, kGobj);
  EXPECT_EQ(word(kRec + 0xC8), 2u);
  EXPECT_EQ(f.calls_to(0x80057638).at(0).arg(3), 41u);
  EXPECT_EQ(f.calls_to(0x801C2ED0).size(), 2u);

  answer_f1(kScale, 1.0);
  f.set_f32(kParam + 0x70, 2.0f);
  f.set_u32(kGobjs + 8, kShip);
  f.set_f32(kRec + 0xE8, 5.0f);
  f.set_f32(kRec + 0xDC, 7.0f);
  run(0x801DE568, kGobj);
  EXPECT_EQ(single(kRec + 0xE8), 0.0f);
  // An angle beyond a full turn is brought back by 2 pi: 7 becomes about 0.717. The subtraction is
  // done in double and then rounded to single, and comparing the bits checks that rounding too.
  EXPECT_EQ(word(kRec + 0xDC), std::bit_cast<u32>(static_cast<f32>(7.0 - 6.283185307179586)));
  EXPECT_EQ(f.calls_to(0x80371F9C).size(), 1u);
  EXPECT_EQ(single(kJoint + 0x34), 2.0f);
  // The platform lives as long as its slot is occupied. With the entry empty, the next run gives
  // up the collision part and removes the object.
  f.set_u32(kGobjs + 8, 0);
  run(0x801DE568, kGobj);
  EXPECT_EQ(f.calls_to(0x80057BC0).at(0).arg(3), 41u);
  EXPECT_EQ(f.calls_to(kRemove).size(), 1u);

  answer_f1(0x80224B38, 100.0);
  answer_f1(0x80224B50, -100.0);
  answer_f1(0x80224B68, 100.0);
  answer_f1(0x80224B80, -100.0);
  // 120 lies past the 100 limit, so the first query answers 1. For the second the point is inside
  // at 80, and its third component decides: -30 gives 0 and 0 gives 1.
  f.set_f32(0x80660000, 120.0f);
  run(0x801DEC08, 0x80660000);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  f.set_f32(0x80660000, 80.0f);
  f.set_f32(0x80660008, -30.0f);
  run(0x801DEC94, 0x80660000);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  f.set_f32(0x80660008, 0.0f);
  run(0x801DEC94, 0x80660000);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
}

TEST_F(PelvornShips, FlightSlotShipEscortsAndAttacks) {
  stubs({0x801C7FF8, 0x801C8098, kDirty, kWorldPos, kSound, 0x802E72E0, 0x802E7654, 0x801C9604, 0x8000C2F8, 0x800326CC,
         kRemove, 0x80224B38, 0x80224B50, 0x80224B68, 0x80224B80, kAnimEnded});
  answer_f1(kScale, 1.0);
  answer(kRandi, 0);
  answer(kCreate, kOther);
  answer(kJointOf, kPart);
  answer(kGetMap, kShip);
  answer(0x8003241C, 0);
  f.set_u32(kCreating, 0);
  f.set_u32(kTypes, 4);
  f.set_u32(kGroups, 1);
  // 2.9 is cut to 2, which becomes the number of shots at +0xF8.
  f.set_f32(kParam + 0x68, 2.9f);
  run(0x801DE8E4, kGobj);
  EXPECT_EQ(word(kRec + 0xDC), kOther);
  EXPECT_EQ(word(kOtherRec + 0xC8), 0u);
  EXPECT_EQ(word(kRec + 0xF8), 2u);
  EXPECT_EQ(f.calls_to(0x801C7FF8).size(), 2u);

  answer_f1(0x80224B38, 1000.0);
  answer_f1(0x80224B50, -1000.0);
  answer_f1(0x80224B68, 1000.0);
  answer_f1(0x80224B80, -1000.0);
  f.set_u32(kGobjs, kShip);
  // With the wait at +0xF0 at zero the ship fires at once: the word becomes 1, the shots fall from
  // 2 to 1, and one call each goes out for shot and sound.
  f.set_u32(kRec + 0xF0, 0);
  run(0x801DFBCC, kGobj);
  EXPECT_EQ(word(kRec + 0xF0), 1u);
  EXPECT_EQ(word(kRec + 0xF8), 1u);
  EXPECT_EQ(f.calls_to(0x802E72E0).size(), 1u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), 350003u);

  // Type 11 attacks through a different callee, 0x802E7654, so the earlier call to 0x802E72E0
  // cannot satisfy this check.
  f.set_u32(kTypes, 11);
  f.set_u32(kRec + 0xF0, 0);
  f.set_f32(0x804DB19C, 10000.0f);
  f.set_f32(kShipRec + 0xDC, 600.0f);
  run(0x801DED50, kGobj);
  EXPECT_EQ(f.calls_to(0x802E7654).size(), 1u);
  EXPECT_EQ(f.calls_to(0x802E7654).at(0).arg(7), 3u);

  // With the slot empty the ship goes away, and two removals are recorded for the one run.
  f.set_u32(kGobjs, 0);
  f.set_u32(kRec + 0xE0, 0x80670000);
  run(0x801DED50, kGobj);
  EXPECT_EQ(f.calls_to(kRemove).size(), 2u);
}

}  // namespace
}  // namespace korv::game::stage_grpelvorn_ships_smoke_test
