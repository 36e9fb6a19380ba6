// The fighter's player, camera, CPU and dynamics processes, and the item
// knock-loose and heal services: calls, arguments and return addresses.
#include <gtest/gtest.h>

#include <string>

#include "sub24_fighter.h"

namespace korv::game::sub24 {
namespace {

// Guest addresses of the four processes, also used below as the base for the planted call sites.
constexpr u32 kProcCpu = 0x8006ABA0, kProcDynamics = 0x8006D9AC, kProcCamera = 0x8006D9EC, kProcPlayer = 0x8006DA4C;
constexpr u32 kIsCpuControlled = 0x800A2040, kCpuLogic = 0x800B3900, kDynamicBones = 0x8009E0A8,
              kCameraSubject = 0x8008021C, kCameraCallback = 0x80123400;
constexpr u32 kSlotPosition = 0x80032828, kSlotFacing = 0x80033110, kSlotPositions = 0x8003FAA8;

// Runs the four processes with their services stubbed. kIsCpuControlled answers with the member
// `controlled`, which a test can change between runs.
struct Processes : FighterFixture, ::testing::Test {
  Processes() {
    plant_sites(kProcPlayer, {kSlotPosition, kSlotFacing, kSlotPositions});
    plant_sites(kProcCamera, {kCameraSubject, kPointerCall});
    // The two block-dispatched processes, at their sites in the guest code.
    plant_sites(kProcCpu + 0x24, {kIsCpuControlled});
    // A planted branch returns to the instruction after it, 4 bytes on. The branch at kProcCpu +
    // 0x34 therefore gives the return address 0x8006ABD8 that the CPU test expects.
    plant_sites(kProcCpu + 0x34, {kCpuLogic});
    plant_sites(kProcDynamics + 0x28, {kDynamicBones});
    stub_all({kCpuLogic, kDynamicBones, kCameraSubject, kCameraCallback, kSlotPosition, kSlotFacing, kSlotPositions});
    f.stub(kIsCpuControlled, [this](rt::Cpu& c) { c.regs.gpr[3] = controlled; });
  }
  void run(u32 process) {
    cpu().regs.gpr[3] = kGObj;
    f.call(process);
  }
  u32 controlled = 0;
};

TEST_F(Processes, SleepingFighterRunsNoProcess) {
  set_byte(0x221F, 0x10);
  // The callback and the computer answer are set so that the processes would have work to do if
  // the sleeping bit were ignored.
  set_word(fighter::cb_camera, kCameraCallback);
  controlled = 1;
  for (const u32 p : {kProcCpu, kProcDynamics, kProcCamera, kProcPlayer}) {
    SCOPED_TRACE(p);
    run(p);
    EXPECT_TRUE(f.calls().empty());
    // The early exit must also give back the stack frame.
    EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST_F(Processes, PlayerProcessReportsToItsSlot) {
  for (const u8 sub : {u8(0), u8(0x08)}) {
    SCOPED_TRACE(int(sub));
    const size_t before = f.calls().size();
    set_byte(fighter::player_slot, 5);
    // Bit 0x04 is set in both rounds to show that the sub-character test looks at 0x08 alone.
    set_byte(0x221F, sub | 0x04);
    set_field(fighter::facing_dir, -1.0f);
    run(kProcPlayer);
    ASSERT_EQ(f.calls().size() - before, 3u);
    // The slot services expect 0 or 1, so the raw bit 0x08 must be reduced to 1.
    const u32 want_sub = sub ? 1 : 0;
    const auto& pos = f.calls()[before];
    const auto& facing = f.calls()[before + 1];
    const auto& both = f.calls()[before + 2];
    EXPECT_EQ(pos.target, kSlotPosition);
    EXPECT_EQ(pos.arg(3), 5u);
    EXPECT_EQ(pos.arg(4), want_sub);
    // Positions are passed as pointers into the fighter, not as copies. The third call adds a
    // second one 12 bytes further on, at 0xBC.
    EXPECT_EQ(pos.arg(5), kFighter + 0xB0);
    EXPECT_EQ(pos.lr, site(kProcPlayer, 0));
    EXPECT_EQ(facing.target, kSlotFacing);
    EXPECT_EQ(facing.arg(3), 5u);
    EXPECT_EQ(facing.arg(4), want_sub);
    EXPECT_EQ(facing.farg(1), -1.0);
    EXPECT_EQ(facing.lr, site(kProcPlayer, 1));
    EXPECT_EQ(both.target, kSlotPositions);
    EXPECT_EQ(both.arg(4), want_sub);
    EXPECT_EQ(both.arg(5), kFighter + 0xB0);
    EXPECT_EQ(both.arg(6), kFighter + 0xBC);
    EXPECT_EQ(both.lr, site(kProcPlayer, 2));
  }
}

TEST_F(Processes, CameraProcessRunsTheStateCallbackWhenThere) {
  // A null pointer must skip the call. The low two bits of the other one are ignored by the branch
  // and must not change its target.
  for (const u32 cb : {0u, kCameraCallback | 3}) {
    SCOPED_TRACE(cb);
    const size_t before = f.calls().size();
    set_word(fighter::cb_camera, cb);
    run(kProcCamera);
    // ASSERT rather than EXPECT, because the log is indexed below and a missing call would read
    // past its end.
    ASSERT_EQ(f.calls().size() - before, cb ? 2u : 1u);
    EXPECT_EQ(f.calls()[before].target, kCameraSubject);
    EXPECT_EQ(f.calls()[before].arg(3), kGObj);
    EXPECT_EQ(f.calls()[before].lr, site(kProcCamera, 0));
    if (cb) {
      EXPECT_EQ(f.calls()[before + 1].arg(3), kGObj);
    }
  }
}

TEST_F(Processes, CpuProcessRunsTheLogicOfComputerPlayersOnly) {
  // The last value is negative as a signed number, so the answer has to be tested for nonzero and
  // not for greater than 0.
  for (const u32 c : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(c);
    controlled = c;
    const size_t before = f.calls().size();
    set_byte(0x2219, 0x04);  // hitlag does not stop it
    run(kProcCpu);
    ASSERT_EQ(f.calls().size() - before, c ? 2u : 1u);
    EXPECT_EQ(f.calls()[before].target, kIsCpuControlled);
    // The question takes the fighter, but the logic below takes the object, so the two arguments
    // must not be swapped.
    EXPECT_EQ(f.calls()[before].arg(3), kFighter);
    EXPECT_EQ(f.calls()[before].lr, 0x8006ABC8u);
    if (c) {
      EXPECT_EQ(f.calls()[before + 1].target, kCpuLogic);
      EXPECT_EQ(f.calls()[before + 1].arg(3), kGObj);
      EXPECT_EQ(f.calls()[before + 1].lr, 0x8006ABD8u);
    }
    EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
    // By the PowerPC convention a function saves its return address in the caller's frame, 4 bytes
    // above the caller's stack pointer.
    EXPECT_EQ(rt::read32(cpu(), testing::kStackTop + 4), testing::kReturnAddress);
  }
}

// Hitlag stops the dynamic bones, unlike the CPU process above, which runs through it.
TEST_F(Processes, DynamicsProcessSkipsHitlag) {
  for (const u8 hitlag : {u8(0), u8(0x04)}) {
    SCOPED_TRACE(int(hitlag));
    const size_t before = f.calls().size();
    set_byte(0x2219, hitlag);
    run(kProcDynamics);
    ASSERT_EQ(f.calls().size() - before, hitlag ? 0u : 1u);
    if (!hitlag) {
      EXPECT_EQ(f.calls()[before].arg(3), kGObj);
      EXPECT_EQ(f.calls()[before].arg(4), kFighter);
      EXPECT_EQ(f.calls()[before].lr, 0x8006D9D8u);
    }
    // Expected on both paths, so a skipped frame must also leave through the epilogue that reloads
    // the return address through r0.
    EXPECT_EQ(cpu().regs.gpr[0], testing::kReturnAddress);
  }
}

// ---- item knock-loose and heal start -----------------------------------------------

constexpr u32 kKnockLoose = 0x8006CDA4, kHealStart = 0x8006CF5C;
constexpr u32 kIsHeavy = 0x8026B2B4, kItemState = 0x8026B30C, kItemUsedUp = 0x8026B594, kItemDrop = 0x8026ABD8,
              kProtected = 0x8008E984, kRandi = 0x80380580, kDetachA = 0x8007F8E8, kDetachB = 0x8007F9B4,
              kRumble = 0x8007EBAC, kColourAnim = 0x800BFFD0;
// Distinct made-up item pointers, so the arguments of a call tell which item it was about.
constexpr u32 kHeld = 0x80A00000, kHeld2 = 0x80A10000, kAttached = 0x80A20000;

// Runs the knock-loose and heal services with scripted answers. Random numbers come from `rolls`
// in order. at() throws when the list runs out, so a roll a case did not foresee fails the test.
struct KnockLoose : FighterFixture, ::testing::Test {
  KnockLoose() {
    // The index tells apart calls to the same service. kRandi is at 2 for the held item, 5 for the
    // second roll and 8 for the attached item, and kItemDrop is at 6, 7 and 10.
    plant_sites(kKnockLoose,
                {kIsHeavy, kProtected, kRandi, kItemState, kItemUsedUp, kRandi, kItemDrop, kItemDrop, kRandi,
                 kDetachA, kItemDrop, kDetachB});
    plant_sites(kHealStart, {kColourAnim, kRumble});
    f.stub(kIsHeavy, [this](rt::Cpu& c) { c.regs.gpr[3] = heavy; });
    f.stub(kProtected, [this](rt::Cpu& c) { c.regs.gpr[3] = protection; });
    f.stub(kItemState, [this](rt::Cpu& c) { c.regs.gpr[3] = item_state; });
    f.stub(kItemUsedUp, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = rolls.at(roll++); });
    stub_all({kItemDrop, kDetachA, kDetachB, kRumble, kColourAnim});
    // The bounds handed to the random generator: 100 for the first roll on an item and 7 for the
    // second roll on a used-up one.
    f.set_u32(kCommon + 0x418, 100);
    f.set_u32(kCommon + 0x41C, 7);
    // Source of the vector given to kItemDrop. The test below checks that its first and third
    // words arrive.
    f.set_bytes(0x803B7494, {0x3F, 0x80, 0, 0, 0x40, 0, 0, 0, 0xC0, 0x40, 0, 0});
  }
  u32 heavy = 0, protection = 0, item_state = 0;
  std::vector<u32> rolls;
  size_t roll = 0;
};

// The used-up answer is tested for nonzero: 0 stops before the second roll.
TEST_F(KnockLoose, AnyNonzeroUsedUpAnswerLetsTheSecondRollDrop) {
  for (const u32 used_up : {0u, 2u, 0x80000000u}) {
    SCOPED_TRACE(used_up);
    // Replaces the constructor's fixed answer of 1 for this round.
    f.stub(kItemUsedUp, [used_up](rt::Cpu& c) { c.regs.gpr[3] = used_up; });
    set_word(fighter::held_item, kHeld);
    set_word(fighter::held_item_2, 0);
    set_word(fighter::attached_item_a, 0);
    set_word(fighter::motion_state_id, 10);
    set_word(fighter::hit_attribute, 0);
    set_byte(0x2220, 0);
    set_byte(0x2226, 0);
    item_state = 3;
    // With r4 at 0 no first roll can succeed, so 50 fails and the item state decides. State 3
    // leads to the used-up question, and the second roll of 0 then drops the item.
    rolls = {50, 0};
    roll = 0;
    f.clear_calls();
    cpu().regs.gpr[3] = kFighter;
    cpu().regs.gpr[4] = 0;
    f.call(kKnockLoose);
    std::vector<u32> want{kIsHeavy, kProtected, kRandi, kItemState, kItemUsedUp};
    if (used_up) want.insert(want.end(), {kRandi, kItemDrop});
    std::vector<u32> got;
    for (const auto& call : f.calls()) got.push_back(call.target);
    EXPECT_EQ(got, want);
  }
}

TEST_F(KnockLoose, RollsDecideWhatDrops) {
  struct Case {
    std::string what;
    u32 held, held2, attached;
    u32 state, attribute;
    u8 f2220, f2226;
    u32 heavy, protection, item_state;
    std::vector<u32> rolls;
    i32 n;
    std::vector<u32> want;
  };
  // An item drops when its roll is below n: 4 against 5 drops, 5 against 5 does not. The second
  // held item goes along with the first but does not drop by itself. A heavy or protected held
  // item stays, though protection does not cover the attached item. States 291 and 325, attribute
  // 10 and bit 0x20 of 0x2226 stop everything before a roll, and those rows list no rolls to prove
  // it.
  const Case cases[] = {
      {"both held items drop", kHeld, kHeld2, 0, 10, 0, 0, 0, 0, 0, 0, {4}, 5,
       {kIsHeavy, kProtected, kRandi, kItemDrop, kItemDrop}},
      {"roll fails", kHeld, 0, 0, 10, 0, 0, 0, 0, 0, 0, {5}, 5, {kIsHeavy, kProtected, kRandi, kItemState}},
      {"used-up item, second roll 0", kHeld, 0, 0, 10, 0, 0, 0, 0, 0, 3, {50, 0}, 0,
       {kIsHeavy, kProtected, kRandi, kItemState, kItemUsedUp, kRandi, kItemDrop}},
      {"heavy item stays", kHeld, 0, 0, 10, 0, 0, 0, 1, 0, 0, {}, 100, {kIsHeavy, kProtected}},
      {"guard flag skips the protection test", kHeld, 0, 0, 10, 0, 0x10, 0, 0, 0, 0, {}, 100, {kIsHeavy}},
      {"no held item, attached drops", 0, kHeld2, kAttached, 10, 0, 0, 0, 0, 0, 0, {1}, 2,
       {kProtected, kRandi, kDetachA, kItemDrop, kDetachB}},
      {"state 291 drops nothing", kHeld, 0, kAttached, 291, 0, 0, 0, 0, 0, 0, {}, 100, {kIsHeavy, kProtected}},
      {"state 325 drops nothing", kHeld, 0, 0, 325, 0, 0, 0, 0, 0, 0, {}, 100, {kIsHeavy, kProtected}},
      {"attribute 10 drops nothing", kHeld, 0, 0, 10, 10, 0, 0, 0, 0, 0, {}, 100, {kIsHeavy, kProtected}},
      {"knock-loose off", kHeld, 0, kAttached, 10, 0, 0, 0x20, 0, 0, 0, {}, 100, {kIsHeavy, kProtected}},
      {"protected: attached only", kHeld, 0, kAttached, 10, 0, 0, 0, 0, 1, 0, {99}, 100,
       {kIsHeavy, kProtected, kRandi, kDetachA, kItemDrop, kDetachB}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_word(fighter::held_item, c.held);
    set_word(fighter::held_item_2, c.held2);
    set_word(fighter::attached_item_a, c.attached);
    set_word(fighter::motion_state_id, c.state);
    set_word(fighter::hit_attribute, c.attribute);
    set_byte(0x2220, c.f2220);
    set_byte(0x2226, c.f2226);
    heavy = c.heavy;
    protection = c.protection;
    item_state = c.item_state;
    rolls = c.rolls;
    roll = 0;
    const size_t before = f.calls().size();
    cpu().regs.gpr[3] = kFighter;
    cpu().regs.gpr[4] = u32(c.n);
    f.call(kKnockLoose);
    std::vector<u32> got;
    for (size_t i = before; i < f.calls().size(); ++i) got.push_back(f.calls()[i].target);
    EXPECT_EQ(got, c.want);
    for (size_t i = before; i < f.calls().size(); ++i) {
      const auto& call = f.calls()[i];
      if (call.target != kItemDrop) continue;
      EXPECT_EQ(call.farg(1), 1.0);
      // The drop vector is a local copy in the function's frame. The frame is gone by now, but its
      // memory still holds the values.
      EXPECT_EQ(call.arg(4), call.sp + 0x18);
      EXPECT_EQ(rt::read32(cpu(), call.arg(4)), 0x3F800000u);
      EXPECT_EQ(rt::read32(cpu(), call.arg(4) + 8), 0xC0400000u);
    }
    // A failed EXPECT does not end the round, and the fixed offsets below would then point at the
    // wrong calls or past the end of the log.
    if (got != c.want) continue;
    if (c.what == "both held items drop") {
      EXPECT_EQ(f.calls()[before + 2].arg(3), 100u);
      EXPECT_EQ(f.calls()[before + 2].lr, site(kKnockLoose, 2));
      // The second item is dropped before the first.
      EXPECT_EQ(f.calls()[before + 3].arg(3), kHeld2);
      EXPECT_EQ(f.calls()[before + 3].lr, site(kKnockLoose, 6));
      EXPECT_EQ(f.calls()[before + 4].arg(3), kHeld);
      EXPECT_EQ(f.calls()[before + 4].lr, site(kKnockLoose, 7));
    }
    if (c.what == "used-up item, second roll 0") {
      EXPECT_EQ(f.calls()[before + 3].arg(3), kHeld);
      EXPECT_EQ(f.calls()[before + 4].arg(3), kHeld);
      EXPECT_EQ(f.calls()[before + 5].arg(3), 7u);
      EXPECT_EQ(f.calls()[before + 5].lr, site(kKnockLoose, 5));
    }
    if (c.what == "no held item, attached drops") {
      EXPECT_EQ(f.calls()[before + 1].arg(3), 100u);
      EXPECT_EQ(f.calls()[before + 1].lr, site(kKnockLoose, 8));
      // The service is called with the fighter, so it has to find the object for this call by
      // itself.
      EXPECT_EQ(f.calls()[before + 2].arg(3), kGObj);
      EXPECT_EQ(f.calls()[before + 3].arg(3), kAttached);
      EXPECT_EQ(f.calls()[before + 3].lr, site(kKnockLoose, 10));
      EXPECT_EQ(f.calls()[before + 4].lr, site(kKnockLoose, 11));
    }
    EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
  }
}

// The amount is added as a signed number without a clamp at 0: 30 plus -40 leaves -10. With bit
// 0x20 of 0x2224 set, the timer stays at 30 and neither the flash nor the rumble starts.
TEST_F(KnockLoose, HealStartAddsTimeFlashesAndRumbles) {
  for (const u8 off : {u8(0), u8(0x20)}) {
    SCOPED_TRACE(int(off));
    set_word(fighter::heal_timer, 30);
    set_byte(0x2224, off);
    const size_t before = f.calls().size();
    cpu().regs.gpr[3] = kFighter;
    cpu().regs.gpr[4] = u32(-40);
    f.call(kHealStart);
    EXPECT_EQ(word(fighter::heal_timer), off ? 30u : u32(-10));
    ASSERT_EQ(f.calls().size() - before, off ? 0u : 2u);
    // No calls were made in this round, so there is nothing to index.
    if (off) continue;
    const auto& colour = f.calls()[before];
    const auto& rumble = f.calls()[before + 1];
    EXPECT_EQ(colour.target, kColourAnim);
    EXPECT_EQ(colour.arg(3), kFighter);
    EXPECT_EQ(colour.arg(4), 8u);
    EXPECT_EQ(colour.arg(5), 0u);
    EXPECT_EQ(colour.lr, site(kHealStart, 0));
    EXPECT_EQ(rumble.target, kRumble);
    EXPECT_EQ(rumble.arg(4), 2u);
    EXPECT_EQ(rumble.arg(5), 0u);
    EXPECT_EQ(rumble.lr, site(kHealStart, 1));
  }
}

}  // namespace
}  // namespace korv::game::sub24
