// The guest stack frames of Jaskel's hooks and special moves, on the port
// fixture: the stack pointer a callee sees is the caller's frame below the
// entry's, so a port that opens a frame of another size shows here (the
// frame's bytes are where lockstep compares the guest's stack stores); and
// the registers a caller keeps come back as they were.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <vector>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/regs.h"

namespace korv::game::ft_jaskel_frames_test {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using testing::kStackTop;

// Measures the stack frame of a guest function from the outside: each table row is run on a fresh
// fixture, the stack pointer seen by its first listed callee is read from the call log, and its
// distance from kStackTop must equal the row's frame size. The same run fills the registers a
// callee must preserve and checks them on return. One shared setup has to lead the functions in
// the tables to their first callee, so a new row may need another field there. The launch damage
// is measured apart from the tables.
constexpr u32 kAttrs = 0x80640000;

constexpr u32 kAnimStep = 0x8006EBA4, kFramesLeft = 0x8006F238, kWait = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kGroundColl = 0x80082708, kAirColl = 0x80081D0C;
constexpr u32 kPartVariant = 0x80074A4C, kFileItem = 0x8026B3F8, kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320;
constexpr u32 kRequest = 0x80070FB4, kShow = 0x80070C48, kRemove = 0x80070CC4, kPartValue = 0x800704F0;
constexpr u32 kWaitIasa = 0x8008A4D4, kFallIasa = 0x800CCAAC, kGroundPhys = 0x80084F3C, kDrift = 0x80084DB0;
constexpr u32 kAirPhys = 0x80084EEC, kBoneIndex = 0x8007500C, kJointPosition = 0x8000B1CC, kFireball = 0x802C01AC;
constexpr u32 kEffect = 0x8005FDDC, kRandi = 0x80380580, kRemoveEffects = 0x8007DB24, kFallStep = 0x8007D494;
constexpr u32 kAirBrake = 0x8007CE94, kGroundBrake = 0x8007C930, kGroundMove = 0x8007CB74, kToUnsigned = 0x803228C0;
constexpr u32 kSetDamage = 0x8007ABD0, kMotion = 0x80085154, kLandingPhys = 0x80084FA8, kQuickAir = 0x8007CF58;
constexpr u32 kFacing = 0x8007D9FC, kRotY = 0x80075AF0, kSpecialFall = 0x80096900, kLanding = 0x800D5CB0;
constexpr u32 kLandingColl = 0x800831CC, kPlainAirColl = 0x80083B68, kGroundStep = 0x80084104, kRotX = 0x8007592C;
constexpr u32 kStickAccel = 0x8007CADC, kClampFall = 0x8007D4F4, kClampVelX = 0x8007D440, kAscend = 0x8007D508;
constexpr u32 kFallBasic = 0x8007D4B8, kAirDrift = 0x8007D3A8, kAirBox = 0x800824A0, kGroundBox = 0x80082888;
constexpr u32 kClampGround = 0x8007CC78, kAtan2 = 0x80022C30;

// The frame is in bytes. The first callee must be reached under the shared setup of run_cases,
// since a row whose callee is never called fails; the remaining ones are planted so that the run
// can go on.
struct Case {
  u32 fn, frame;
  std::vector<u32> callees;  // the first is the call whose stack pointer is read
};

// GoogleTest leaves TestBody pure virtual, so this empty override is what allows a fixture to be
// built as a local variable, one per row, instead of one per TEST_F.
struct Fixture : ft_state_test::FighterStateFixture {
  void TestBody() override {}
};

// A new fixture per row keeps planted calls, fields and registers of one function from reaching
// the next. The trace prints the guest address in hex, because failures from all rows are reported
// from the same lines.
void run_cases(const std::vector<Case>& cases) {
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{:08X}", k.fn));
    Fixture t;
    for (const char* unit : {"vantor/ft/kinds/ftJaskel/ftjaskel", "vantor/ft/kinds/ftJaskel/ftjaskelspecialn",
                             "vantor/ft/kinds/ftJaskel/ftjaskelspecials", "vantor/ft/kinds/ftJaskel/ftjaskelspecialhi",
                             "vantor/ft/kinds/ftJaskel/ftjaskelspeciallw"})
      t.f.register_unit(unit);
    // The fields from here to the kind data open the paths to the callees. 0x2200 = 1 lets the
    // interrupt callbacks pass their signal test, and the top byte 0x90 at 0x2210 holds both the
    // shot request (0x80) and the turn request (0x10).
    t.f.set_u32(kFighter + 0x2D4, kAttrs);
    t.f.set_u32(kFighter + 0x5E8, 0x80650000);
    t.f.set_u32(kFighter + 0x2200, 1);
    t.f.set_u32(kFighter + 0x914, 1);
    t.f.set_u32(kFighter + 0x2210, 0x90000000);
    t.f.set_u32(kFighter + 0x1974, 0x80660000);
    // A full stick of 1.0 lies above the threshold of 0.5 set next, which the aiming callbacks
    // need to reach the facing update.
    t.set_field(0x620, 1.0f);
    t.f.set_f32(kAttrs + 0x58, 0.5f);
    t.f.set_f32(kAttrs + 0x0C, 100.0f);
    // Only the load follows this chain: kind data, then the template at +0x4 and the item list at
    // +0x48, with 0x2D8 as the buffer to copy into.
    t.f.set_u32(kFighter + 0x10C, 0x80670000);
    t.f.set_u32(0x80670004, 0x80671000);
    t.f.set_u32(0x80670048, 0x80672000);
    t.f.set_u32(kFighter + 0x2D8, 0x80673000);
    t.plant(k.fn, k.callees);
    rt::Regs& regs = t.f.cpu().regs;
    for (u32 n = 14; n < 32; ++n) {
      // Registers get distinct values, r14 = 0xA500000E and f14 = 14.25 for example, so a restore
      // from the wrong slot shows as well as a missing one. From 14 up these are the registers the
      // PowerPC convention makes the callee preserve.
      regs.gpr[n] = 0xA5000000 + n;
      regs.fpr[n] = {f64(n) + 0.25, -f64(n)};
    }
    t.run(k.fn);
    const auto calls = t.f.calls_to(k.callees.front());
    // The assertion must come before front(), which is undefined on an empty list.
    ASSERT_FALSE(calls.empty());
    // The stack grows downward: a function with a 24-byte frame calls out with kStackTop - 24.
    EXPECT_EQ(calls.front().sp, kStackTop - k.frame);
    // The registers a caller keeps across the call, and its stack pointer.
    EXPECT_EQ(regs.gpr[1], kStackTop);
    for (u32 n = 14; n < 32; ++n) {
      EXPECT_EQ(regs.gpr[n], 0xA5000000 + n) << "r" << n;
      EXPECT_EQ(regs.fpr[n].ps0, f64(n) + 0.25) << "f" << n;
    }
  }
}

// Callbacks that do no more than forward one call open 8 bytes, the smallest frame the PowerPC
// EABI allows; those that keep registers or local floats open more, such as 40 for the fireball
// spawn at 0x8014295C.
TEST(JaskelFrames, BaseAndNeutralSpecial) {
  run_cases({
      {0x801422E8, 24, {kPartVariant}},
      {0x80142324, 8, {kFileItem}},
      {0x80142388, 40, {kIsHeavy, kHoldKind, kRequest, kShow}},
      {0x80142468, 24, {kIsHeavy, kRemove}},
      {0x801424B0, 24, {kIsHeavy, kShow}},
      {0x801424F8, 24, {kRequest, kRemove}},
      {0x80142584, 24, {kPartValue, kPartValue}},
      {0x801425C8, 24, {kPartValue, kPartValue}},
      {0x8014267C, 24, {kChangeMotionState, kAnimStep}},
      {0x801426EC, 24, {kChangeMotionState, kAnimStep}},
      {0x8014275C, 24, {kFramesLeft, kWait}},
      {0x80142798, 24, {kFramesLeft, kFall}},
      {0x801427D4, 8, {kWaitIasa}},
      {0x80142804, 8, {kFallIasa}},
      {0x80142834, 8, {kGroundPhys}},
      {0x80142854, 8, {kDrift}},
      {0x80142874, 24, {kGroundColl, kToAir, kChangeMotionState}},
      {0x801428E8, 24, {kAirColl, kToGround, kChangeMotionState}},
      {0x8014295C, 40, {kBoneIndex, kJointPosition, kFireball, kBoneIndex, kEffect}},
  });
}

TEST(JaskelFrames, SideSpecial) {
  // The ground and air forms make the same calls, so they share these lists. The first element
  // decides where the stack pointer is read, so the order inside a list matters.
  const std::vector<u32> switch_to_air = {kToAir, kChangeMotionState};
  const std::vector<u32> switch_to_ground = {kToGround, kChangeMotionState};
  const std::vector<u32> launch = {kChangeMotionState, kRemoveEffects, kEffect};
  const std::vector<u32> damage = {kToUnsigned, kSetDamage, kToAir};
  // Several rows name a sibling as callee, such as 0x80142DD8 under the collision at 0x80142D60.
  // The sibling has a row of its own for its own frame.
  run_cases({
      {0x80142A5C, 40, {kRandi}},
      {0x80142B14, 32, {kChangeMotionState, kAnimStep}},
      {0x80142B88, 32, {kChangeMotionState, kAnimStep}},
      {0x80142C40, 24, {kFramesLeft, 0x801431B0}},
      {0x80142C7C, 24, {kFramesLeft, 0x80143204}},
      {0x80142CC0, 32, {kGroundBrake, kGroundMove}},
      {0x80142D00, 32, {kFallStep, kAirBrake}},
      {0x80142D60, 24, {kGroundColl, 0x80142DD8}},
      {0x80142D9C, 24, {kAirColl}},
      {0x80142DD8, 24, switch_to_air},
      {0x80142E38, 24, switch_to_ground},
      {0x80142E98, 48, {kFramesLeft, kRemoveEffects}},
      {0x80142F38, 48, {kFramesLeft, kRemoveEffects}},
      {0x80143038, 8, {kGroundPhys}},
      {0x80143058, 8, {kAirPhys}},
      {0x80143078, 24, {kGroundColl, 0x801430F0}},
      {0x801430B4, 24, {kAirColl}},
      {0x801430F0, 24, switch_to_air},
      {0x80143150, 24, switch_to_ground},
      {0x801431B0, 40, {kChangeMotionState}},
      {0x80143204, 40, {kChangeMotionState}},
      {0x801433B0, 8, {kGroundPhys}},
      {0x801433D0, 8, {kAirPhys}},
      {0x801433F0, 24, {kGroundColl, 0x80143468}},
      {0x8014342C, 24, {kAirColl}},
      {0x80143468, 24, switch_to_air},
      {0x801434C8, 24, switch_to_ground},
      {0x80143528, 48, launch},
      {0x80143600, 40, launch},
      {0x80143830, 8, {kGroundPhys}},
      {0x80143850, 8, {kGroundPhys}},
      {0x80143870, 24, {kGroundColl, 0x801438E8}},
      {0x801438AC, 24, {kAirColl}},
      {0x801438E8, 24, switch_to_air},
      {0x80143948, 24, switch_to_ground},
      {0x801439A8, 40, launch},
      {0x80143A60, 40, launch},
      {0x80143B1C, 24, {kFramesLeft, 0x80143F70}},
      {0x80143B64, 32, {kFallStep, kAirBrake}},
      {0x80143BE4, 32, {kAirColl, kToGround}},
      {0x80143C60, 40, {kChangeMotionState}},
      {0x80143D7C, 24, {kFramesLeft, kWait}},
      {0x80143DB8, 24, {kFramesLeft, kFall}},
      {0x80143DFC, 32, {kGroundBrake, kGroundMove}},
      {0x80143E3C, 32, {kFallStep, kAirBrake}},
      {0x80143E8C, 24, {kGroundColl, kFall}},
      {0x80143EC8, 24, {kAirColl, kToGround}},
      {0x80143F18, 8, {kChangeMotionState}},
      {0x80143F70, 8, {kChangeMotionState}},
  });
  // The launch damage: the grounded and aerial Anims of launch and misfire.
  for (const u32 fn : {0x80143258u, 0x80143304u, 0x801436D8u, 0x80143784u}) {
    Fixture t;
    t.f.register_unit("vantor/ft/kinds/ftJaskel/ftjaskelspecials");
    t.f.set_u32(kFighter + 0x2D4, kAttrs);
    // The state at 0x914 must be 1 here for the damage to be set at all.
    t.f.set_u32(kFighter + 0x914, 1);
    t.plant(fn, damage);
    t.run(fn);
    // The conversion is the first call out of the frame, and 48 bytes hold for all four functions.
    EXPECT_EQ(t.f.calls_to(kToUnsigned).at(0).sp, kStackTop - 48) << std::hex << fn;
    // The damage is handed over with the address of the record at 0x914, not with its contents.
    EXPECT_EQ(t.f.calls_to(kSetDamage).at(0).arg(3), kFighter + 0x914);
  }
}

TEST(JaskelFrames, UpAndDownSpecials) {
  // Some rows list callees from different branches, such as the three at 0x801444E4; the first is
  // the one this setup leads to. The largest frame of the tables, 96 bytes, belongs to the down
  // special's ground collision at 0x80144B38.
  run_cases({
      {0x80143FC8, 24, {kChangeMotionState, kAnimStep}},
      {0x80144024, 32, {kChangeMotionState, kAnimStep}},
      {0x80144098, 32, {kFramesLeft, kSpecialFall}},
      {0x801440F8, 40, {kFramesLeft, kSpecialFall}},
      {0x801443E8, 8, {kLandingPhys, kMotion}},
      {0x80144420, 32, {kMotion}},
      {0x801444B4, 8, {kLanding}},
      {0x801444E4, 8, {kGroundStep, kLandingColl, kPlainAirColl}},
      {0x80144554, 8, {kGroundStep, kLandingColl, kPlainAirColl}},
      {0x801445C4, 8, {kRotX}},
      {0x801445F0, 72, {kChangeMotionState, kAnimStep, kClampVelX, kEffect}},
      {0x80144708, 72, {kChangeMotionState, kAnimStep, kClampVelX, kEffect}},
      {0x80144830, 32, {kFramesLeft, kWait}},
      {0x8014487C, 40, {kFramesLeft, kSpecialFall, kFall}},
      {0x80144958, 64, {kStickAccel, kGroundMove}},
      {0x80144A7C, 32, {kFallBasic, kAscend, kAirDrift}},
      {0x80144B38, 96, {kGroundBox, kToAir, kChangeMotionState, kClampFall, kClampVelX, kRotX}},
      {0x80144CEC, 72, {kAirBox, kRotX}},
  });
  // The stick's turn: both aiming callbacks.
  run_cases({
      {0x80144158, 32, {kFacing, kRotY}},
      {0x801442A0, 48, {kFacing, kRotY}},
  });
}

}  // namespace
}  // namespace korv::game::ft_jaskel_frames_test
