// The barrel states in lockstep against guest code written from their steps,
// in both floating-point modes: both entries and their marks, the automatic
// and the button countdowns frame by frame, the fire button's two bits, the
// accessories, the owner credit, and both launches over angles (negative,
// fractional, beyond a turn, NaN, past the integer range) and facings
// (either side, zero, NaN), with an exit point whose z must not matter.
#include "ft_item_use_bench.h"
#include "state_change_lockstep.h"

// Runs the ported barrel functions beside two blocks of guest code, one for the item barrel and
// one for the stage barrel, and compares the outcomes. BarrelBench supplies the memory and the
// answers of the callees, the tests vary a few inputs on top, and check runs one function on both
// sides. The countdown test keeps one bench through entry and frames, since the later calls work
// on what the entry left. The launch test also compares a few stored angles with fixed numbers,
// which agreement between two sides alone would not prove.
const korv::testing::GuestCode& guest_code_ft_barrel_item();
const korv::testing::GuestCode& guest_code_ft_barrel_stage();

namespace korv::game::item_use_bench {
namespace {

constexpr u32 kItemDeath = 0x800C9058, kItemEnter = 0x800C9078, kItemDamage = 0x800C9198, kItemAnim = 0x800C91C0,
              kItemIASA = 0x800C9208, kItemAccessory = 0x800C9264, kOwnerCredit = 0x800C9290,
              kItemLaunch = 0x800C92E4, kStageEnter = 0x8009EB18, kStageIASA = 0x8009EC0C,
              kStageAccessory = 0x8009EC44, kStageLaunch = 0x8009EC70;
// Guest addresses of the objects and records the bench makes up, spaced so that none overlaps
// another.
constexpr u32 kBarrel = 0x80AC0000, kOwner = 0x80AD0000, kCameraBox = 0x80AE0000, kExit = 0x80AF0000,
              kHit = 0x80AF0100, kBarrelPosition = 0x80AF0200;
// Slots of the bench's answers. The camera bone and the place are vectors and take three
// consecutive slots each, which is why kPlace starts at kCameraBone + 3. A new slot must not fall
// inside either range.
enum : u32 { kAutomatic, kLockOut, kOwnerAnswer, kIsFighter, kKnockback, kCameraBone, kPlace = kCameraBone + 3 };

// The hit record filled from the nine words of its description.
void hit_record(rt::Cpu& c) {
  // r3 is the record to fill and r4 its description.
  const u32 h = c.regs.gpr[3], d = c.regs.gpr[4];
  auto w = [&](u32 i) { return rt::read32(c, d + 4 * i); };
  rt::write32(c, h, w(0));
  // Word 1 is stored twice: here converted from a signed integer to a float, and below at +8 as it
  // is. The bench's 12 becomes 12.0 at +0xC and 12 at +8.
  rt::write32(c, h + 0xC, std::bit_cast<u32>(f32(i32(w(1)))));
  // Words 2 to 8 go to these offsets in turn. They are not evenly spaced: +0x34 is skipped, so a
  // plain block copy would not do.
  const u32 places[] = {0x20, 0x24, 0x28, 0x2C, 0x30, 0x38, 0x3C};
  for (u32 i = 0; i < 7; ++i) rt::write32(c, h + places[i], w(2 + i));
  rt::write32(c, h + 8, w(1));
}
// This callee has two outputs: the vector goes through r3, and a fixed word goes through r4 so
// that the second output is defined as well.
void stage_barrel_place(rt::Cpu& c) {
  writes_vector<kPlace, 3>(c);
  rt::write32(c, c.regs.gpr[4], 0x77);
}

// The base gets the floating-point mode, the guest code, the unit and a table of callees. A table
// row gives a callee's address, the function that plays it and the register its result comes back
// in. The constructor body then sets defaults, which a test may override before its first check.
struct BarrelBench : Bench {
  explicit BarrelBench(u8 mode)
      : Bench(mode, {&guest_code_ft_barrel_item(), &guest_code_ft_barrel_stage()},
              "vantor/ft/kinds/ftCommon/ftCo_Barrel",
              {{0x8007DB58, does_nothing, rt::return_kind::none},
               {0x8009750C, does_nothing, rt::return_kind::none},
               {0x800DD168, does_nothing, rt::return_kind::none},
               {0x800693AC, state_change_lockstep::changes_fighter_state<does_nothing>, rt::return_kind::none},
               {0x8006EBA4, does_nothing, rt::return_kind::none},
               {0x802960B8, answer_r3<kAutomatic>, rt::return_kind::r3},
               {0x802960CC, answer_r3<kLockOut>, rt::return_kind::r3},
               {0x8007D5D4, does_nothing, rt::return_kind::none},
               {0x8007E2FC, does_nothing, rt::return_kind::none},
               {0x8007E2F4, does_nothing, rt::return_kind::none},
               {0x8007EFC0, does_nothing, rt::return_kind::none},
               {0x800787B4, does_nothing, rt::return_kind::none},
               {0x80295F38, does_nothing, rt::return_kind::none},
               {0x8026C334, writes_vector<kPlace, 4>, rt::return_kind::none},
               {0x8026BC78, answer_r3<kOwnerAnswer>, rt::return_kind::r3},
               {0x80086960, answer_r3<kIsFighter>, rt::return_kind::r3},
               {0x8007B8CC, does_nothing, rt::return_kind::none},
               {0x80388220, failed_assertion, rt::return_kind::none},
               {0x800866DC, writes_vector<kCameraBone, 4>, rt::return_kind::none},
               {0x80043680, does_nothing, rt::return_kind::none},
               {0x80008D30, hit_record, rt::return_kind::none},
               {0x80079EA8, answer_f1<kKnockback>, rt::return_kind::f1},
               {0x8008DCE0, does_nothing, rt::return_kind::none},
               {0x801C4DD0, does_nothing, rt::return_kind::r3},
               {0x801C4DA0, stage_barrel_place, rt::return_kind::r3},
               {0x80076064, does_nothing, rt::return_kind::none},
               {0x800788D4, does_nothing, rt::return_kind::none},
               {0x8006CC30, does_nothing, rt::return_kind::none}}) {
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_BarrelWait");
    word(0x2348, kBarrel);
    word(0x890, kCameraBox);
    // Five neighbouring words, all different, so that reading the wrong one can show in the
    // comparison. As floats they are 8.0 and the next four representable values.
    for (u32 i = 0; i < 5; ++i) rt::write32(cpu(), kCommonData + 0x4DC + 4 * i, 0x41000000 + i);
    common_word(0x5E0, 0x2468);
    answer(kOwnerAnswer, kOwner);
    answer(kIsFighter, 1u);
    answer(kKnockback, 87.3f);
    answer(kCameraBone, 1.5f);
    answer(kCameraBone + 1, 9.25f);
    answer(kCameraBone + 2, -2.0f);
    answer(kPlace, 33.0f);
    answer(kPlace + 1, 12.5f);
    answer(kPlace + 2, 0.5f);
    rt::write32(cpu(), kJoint + 0x38, bits(0.75f));
    rt::write32(cpu(), kJoint + 0x3C, bits(10.5f));
    rt::write32(cpu(), kJoint + 0x40, bits(4.0f));
    rt::write32(cpu(), kExit, bits(-41.3f));
    rt::write32(cpu(), kExit + 4, bits(77.7f));
    // Far from the fighter's own 7.0 at +0xB8, so that a port which used the exit's z would stand
    // out.
    rt::write32(cpu(), kExit + 8, bits(123.0f));
    const u32 hit[9] = {1, 12, 361, 70, 40, 0, 0x11223344, 9, 0xFFFF};
    for (u32 i = 0; i < 9; ++i) rt::write32(cpu(), kHit + 4 * i, hit[i]);
    fighter(0xB0, 5.0f);
    fighter(0xB4, 6.0f);
    fighter(0xB8, 7.0f);
  }
};

using BarrelStates = FpModes;

TEST_P(BarrelStates, EntriesAndCountdowns) {
  for (const u32 automatic : {0u, 1u, 3u}) {
    for (const u32 lock_out : {0u, 2u}) {
      // 0xFCFF is every bit of the low half except 0x100 and 0x200, so it shows whether a button
      // other than those two could fire. The two are also tried alone and together.
      for (const u32 buttons : {0u, 0x100u, 0x200u, 0x300u, 0xFCFFu}) {
        const std::string what = fmt::format("automatic {} lock-out {} buttons {:#x}", automatic, lock_out, buttons);
        SCOPED_TRACE(what);
        // A fresh bench for each combination, so no countdown or flag is left over from the one
        // before.
        BarrelBench b(GetParam());
        b.answer(kAutomatic, automatic);
        b.answer(kLockOut, lock_out);
        b.byte(0x221D, 0x40);
        b.byte(0x221E, 0x01);
        b.check(what, kItemEnter, {kGObj, kBarrel});
        // Written after the entry, so the entry itself is checked without the buttons.
        b.word(0x668, buttons);
        // Four frames are one more than the largest automatic answer, 3, so the run also covers
        // the frame after that count is used up.
        for (u32 frame = 0; frame < 4; ++frame) {
          b.check(what, kItemAnim);
          b.check(what, kItemIASA);
          b.check(what, kStageIASA);
        }
      }
    }
  }
  BarrelBench b(GetParam());
  // Every bit but the top one starts set, so setting that bit or losing another changes the byte.
  b.byte(0x221E, 0x7F);
  b.check("stage entry", kStageEnter);
  for (const u32 fn : {kItemDeath, kItemDamage, kItemAccessory, kStageAccessory}) b.check("callback", fn);
  // The answer 2 checks that ownership is decided by nonzero and not by equality with 1.
  for (const u32 fighter : {0u, 1u, 2u}) {
    b.answer(kIsFighter, fighter);
    b.check(fmt::format("owner is a fighter: {}", fighter), kOwnerCredit);
  }
}

TEST_P(BarrelStates, LaunchAngleFacingAndPlace) {
  // Covers both signs of zero, a fraction that truncates to zero (-0.5), more than a full turn
  // either way, and two values beyond the range of a 32-bit integer, which ends near 2.15e9.
  const f32 angles[] = {-90.0f, 45.0f, 0.0f, -0.0f, -0.5f, 179.9f, 360.5f, -360.0f, -400.0f, kNaN, 3.0e9f, -3.0e9f};
  const f32 facings[] = {1.0f, -1.0f, 0.0f, -0.0f, kNaN};
  for (const f32 a : angles) {
    for (const f32 facing : facings) {
      const std::string what = fmt::format("angle {} facing {}", a, facing);
      SCOPED_TRACE(what);
      BarrelBench b(GetParam());
      b.fighter(0x2C, facing);
      b.cpu().regs.fpr[1] = {f64(a), f64(a)};
      b.check(what, kItemLaunch, {kGObj, kExit, kBarrelPosition, kHit});
      // Set again because f1 is a volatile register: the launch before, or its callees, may have
      // overwritten the angle.
      b.cpu().regs.fpr[1] = {f64(a), f64(a)};
      b.check(what, kStageLaunch, {kGObj, kExit, kHit});
    }
  }
  // The stored whole degrees of a few of them.
  const struct {
    f32 angle, facing;
    i32 degrees;
  } stored[] = {{-90.0f, 1.0f, -90}, {-90.0f, -1.0f, 270}, {-90.0f, 0.0f, -90}, {179.5f, -1.0f, 179},
                {180.5f, 1.0f, 0}};
  for (const auto& k : stored) {
    BarrelBench b(GetParam());
    b.fighter(0x2C, k.facing);
    b.cpu().regs.fpr[1] = {f64(k.angle), f64(k.angle)};
    b.check("stored angle", kStageLaunch, {kGObj, kExit, kHit});
    EXPECT_EQ(i32(b.at(kFighter + 0x1848)), k.degrees) << k.angle << " " << k.facing;
  }
}

// Both modes run the full set, and the parameter reaches the bench's constructor through GetParam.
INSTANTIATE_TEST_SUITE_P(FpModes, BarrelStates, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::item_use_bench
