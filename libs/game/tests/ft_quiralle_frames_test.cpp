// The stack frame each of Quiralle's functions opens, seen from its callees:
// every call it makes leaves r1 lower than at its entry by the guest frame's
// size; the bare returns open none and do nothing.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "quiralle_fixture.h"

namespace korv::game::ft_quiralle_frames {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;

constexpr char kBase[] = "vantor/ft/kinds/ftQuiralle/ftquiralle";
constexpr char kHi[] = "vantor/ft/kinds/ftQuiralle/ftquirallespecialhi";
constexpr char kN[] = "vantor/ft/kinds/ftQuiralle/ftquirallespecialn";
constexpr char kS[] = "vantor/ft/kinds/ftQuiralle/ftquirallespecials";
constexpr char kLw[] = "vantor/ft/kinds/ftQuiralle/ftquirallespeciallw";

// Besides its own entry points, the table below names callees by these addresses. Several
// neighbours are easily confused, such as kToAir and kToAirKeepJumps or kOnGround and kOnGround2.
constexpr u32 CMS = kChangeMotionState, kJointPos = 0x8000B1CC, kRequest = 0x800119DC, kAngleXY = 0x8000D790;
constexpr u32 kAtan2 = 0x80022C30, kEffect = 0x8005FDDC, kFirstFrame = 0x8006EBA4, kAnimRate = 0x8006F190;
constexpr u32 kFramesLeft = 0x8006F238, kBoneIndex = 0x8007500C, kRotX = 0x8007592C, kBodyColl = 0x8007B62C;
constexpr u32 kReflectHit = 0x8007B23C, kReflectColl = 0x8007AEF8, kGroundMove = 0x8007CB74;
// kDeaccel and kDeaccelAir differ in a single digit. The air physics of the kS unit call the
// first, those of kHi and kLw the second, so the two must not be swapped when a row is edited.
constexpr u32 kDeaccel = 0x8007CE94, kDeaccelAir = 0x8007CEF4, kQuickAir = 0x8007CF58, kClampX = 0x8007D440;
constexpr u32 kCommonFall = 0x8007D494, kFallBasic = 0x8007D4B8, kToAir = 0x8007D5D4, kToAirKeepJumps = 0x8007D60C;
constexpr u32 kToGround = 0x8007D7FC, kUpdateFacing = 0x8007D9FC, kUpright = 0x8007DA24, kHandOver = 0x8007EFC8;
constexpr u32 kLedge = 0x80081298, kLanded = 0x80081D0C, kGroundLedge = 0x800822A4, kOnGround = 0x80082708;
constexpr u32 kOnGround2 = 0x800827A0, kGroundStep = 0x80084F3C, kWait = 0x8008A2BC, kSpecialFall = 0x80096900;
constexpr u32 kDropThrough = 0x8009A134, kFall = 0x800CC730, kSpecialLanding = 0x800D5CB0;
// The item and part callees down to kBlend occur only in rows of kBase. kOwner and kCreateFire
// belong to kS rows, and kFireRelease to the single kLw row that lets the fire go.
constexpr u32 kPartsSet = 0x80074A4C, kPartsGet = 0x80074A74, kRegisterItem = 0x8026B3F8, kIsHeavy = 0x8026B2B4;
constexpr u32 kHoldKind = 0x8026B320, kSetVariant = 0x80070FB4, kShowSlot = 0x80070C48, kHideSlot = 0x80070CC4;
constexpr u32 kBlend = 0x800704F0, kOwner = 0x802C3AF0, kCreateFire = 0x802C3BAC, kFireRelease = 0x802C3D44;
constexpr u32 kCos = 0x80326240, kSin = 0x803263D4;

// The frame is in bytes. The sites list one entry for each call in the function, repeats included,
// and not the calls one run makes: the pickup hook at 0x801393CC lists kSetVariant four times,
// although a run takes at most one of them.
struct Case {
  const char* unit;
  u32 fn, frame;
  std::vector<u32> sites;
};

// A frame of 8 belongs to plain forwarders such as 0x801393AC, which calls just 0x8013B5EC. The
// largest, 96, are the two travel decisions at 0x8013A058 and 0x8013A244. A callee may be another
// function of the same unit, and is then written as a bare address.
const Case kCases[] = {
    {kBase, 0x801392DC, 24, {kPartsSet, kPartsSet}},
    {kBase, 0x80139334, 32, {kRegisterItem, kRegisterItem}},
    {kBase, 0x801393AC, 8, {0x8013B5EC}},
    {kBase, 0x801393CC, 40, {kIsHeavy, kHoldKind, kSetVariant, kSetVariant, kSetVariant, kSetVariant, kShowSlot}},
    {kBase, 0x801394AC, 24, {kIsHeavy, kHideSlot}},
    {kBase, 0x801394F4, 24, {kIsHeavy, kShowSlot}},
    {kBase, 0x8013953C, 24, {kSetVariant, kHideSlot}},
    {kBase, 0x801395C8, 32, {kPartsGet, kPartsSet}},
    {kBase, 0x80139624, 24, {kBlend, kBlend}},
    {kBase, 0x80139668, 24, {kBlend, kBlend}},
    {kHi, 0x801396AC, 24, {0x801396E0}},
    {kHi, 0x801396E0, 40, {kJointPos, kEffect}},
    {kHi, 0x8013979C, 40, {kJointPos, kEffect}},
    {kHi, 0x80139834, 56, {CMS, kFirstFrame, kBoneIndex, kJointPos, kRequest}},
    {kHi, 0x801398E8, 64, {CMS, kFirstFrame, kBoneIndex, kJointPos, kRequest}},
    {kHi, 0x801399B4, 24, {kFramesLeft, 0x8013A058}},
    {kHi, 0x801399F0, 24, {kFramesLeft, 0x8013A244}},
    {kHi, 0x80139A34, 8, {kGroundStep}},
    {kHi, 0x80139A54, 32, {kCommonFall, kDeaccelAir}},
    {kHi, 0x80139A98, 24, {kOnGround, 0x80139B44}},
    {kHi, 0x80139AD4, 32, {kGroundLedge, 0x80139BB0, kLedge}},
    {kHi, 0x80139B44, 24, {kToAirKeepJumps, CMS}},
    {kHi, 0x80139BB0, 24, {kToGround, CMS}},
    {kHi, 0x80139C1C, 8, {0x8013A6A8}},
    {kHi, 0x80139C58, 8, {0x8013A764}},
    {kHi, 0x80139C9C, 8, {kGroundMove}},
    {kHi, 0x80139CC0, 32, {kOnGround, 0x8013A6A8, kToAirKeepJumps, 0x8013A764, 0x80139F6C}},
    {kHi,
     0x80139D60,
     64,
     {kGroundLedge, 0x80139FE8, kDropThrough, 0x80139FE8, kLedge, kAngleXY, 0x8013A764, kAngleXY, 0x8013A764, kAngleXY,
      0x8013A764}},
    {kHi, 0x80139F6C, 32, {kToAirKeepJumps, CMS}},
    {kHi, 0x80139FE8, 24, {kToGround, CMS}},
    {kHi,
     0x8013A058,
     96,
     {kAngleXY, kDropThrough, kUpdateFacing, kAtan2, kCos, CMS, kFirstFrame, kAnimRate, kBodyColl, kToAirKeepJumps,
      0x8013A244}},
    {kHi, 0x8013A244, 96, {kUpdateFacing, kAtan2, kUpright, kCos, kSin, CMS, kFirstFrame, kAnimRate, kBodyColl}},
    {kHi, 0x8013A448, 32, {kFramesLeft, kWait}},
    {kHi, 0x8013A484, 32, {kFramesLeft, kSpecialFall}},
    {kHi, 0x8013A4EC, 8, {kGroundStep}},
    {kHi, 0x8013A50C, 32, {kFallBasic, kClampX, kDeaccelAir}},
    {kHi, 0x8013A588, 24, {kOnGround2, 0x8013A648}},
    {kHi, 0x8013A5C4, 32, {kGroundLedge, kSpecialLanding, kLedge}},
    {kHi, 0x8013A648, 24, {kToAirKeepJumps, CMS}},
    {kHi, 0x8013A6A8, 40, {CMS, kFirstFrame}},
    {kHi, 0x8013A764, 40, {CMS, kFirstFrame}},
    {kN, 0x8013A830, 24, {kEffect}},
    {kN, 0x8013A8AC, 24, {kEffect}},
    {kN, 0x8013A928, 40, {CMS, kFirstFrame}},
    {kN, 0x8013A9A4, 48, {CMS, kFirstFrame}},
    {kN, 0x8013AA38, 40, {kReflectHit, kFramesLeft, kWait}},
    {kN, 0x8013AACC, 40, {kReflectHit, kFramesLeft, kFall}},
    {kN, 0x8013AB68, 24, {kGroundStep, kReflectColl}},
    {kN, 0x8013AB9C, 32, {kCommonFall, kQuickAir, kReflectColl}},
    {kN, 0x8013AC10, 24, {kOnGround, 0x8013AC88}},
    {kN, 0x8013AC4C, 24, {kLanded, 0x8013AD1C}},
    {kN, 0x8013AC88, 40, {kToAir, CMS, kReflectHit}},
    {kN, 0x8013AD1C, 40, {kToGround, CMS, kReflectHit}},
    {kLw, 0x8013ADB4, 24, {kEffect}},
    {kLw, 0x8013AE30, 24, {kEffect}},
    {kLw, 0x8013AEAC, 8, {kHandOver}},
    {kLw, 0x8013AEE0, 56, {CMS, kFirstFrame, kJointPos, kRequest}},
    {kLw, 0x8013AFA4, 56, {CMS, kFirstFrame, kJointPos, kRequest}},
    {kLw, 0x8013B068, 24, {kFramesLeft}},
    {kLw, 0x8013B0A8, 24, {kFramesLeft}},
    {kLw, 0x8013B0F0, 8, {kGroundStep}},
    {kLw, 0x8013B110, 32, {kCommonFall, kDeaccelAir}},
    {kLw, 0x8013B154, 24, {kOnGround, 0x8013B1CC}},
    {kLw, 0x8013B190, 24, {kLanded, 0x8013B238}},
    {kLw, 0x8013B1CC, 24, {kToAir, CMS}},
    {kLw, 0x8013B238, 24, {kToGround, CMS}},
    {kLw, 0x8013B2A4, 24, {kFramesLeft, kWait}},
    {kLw, 0x8013B2E0, 24, {kFramesLeft, kFall}},
    {kLw, 0x8013B324, 8, {kGroundStep}},
    {kLw, 0x8013B344, 32, {kCommonFall, kDeaccelAir}},
    {kLw, 0x8013B388, 24, {kOnGround, 0x8013B400}},
    {kLw, 0x8013B3C4, 24, {kLanded, 0x8013B46C}},
    {kLw, 0x8013B400, 24, {kToAir, CMS}},
    {kLw, 0x8013B46C, 24, {kToGround, CMS}},
    {kLw, 0x8013B4D8, 32, {CMS}},
    {kLw, 0x8013B5EC, 24, {kFireRelease}},
    {kS, 0x8013B638, 48, {CMS, kFirstFrame}},
    {kS, 0x8013B6D8, 48, {CMS, kFirstFrame}},
    {kS, 0x8013B780, 64, {kJointPos, kCreateFire, kEffect, kFramesLeft, CMS}},
    {kS, 0x8013B89C, 64, {kJointPos, kCreateFire, kEffect, kOwner, CMS}},
    {kS, 0x8013BA04, 40, {kRotX, kFramesLeft, kWait}},
    {kS, 0x8013BA8C, 64, {kJointPos, kCreateFire, kEffect, kFramesLeft, CMS}},
    {kS, 0x8013BBA8, 64, {kJointPos, kCreateFire, kEffect, kOwner, CMS}},
    {kS, 0x8013BD10, 48, {kRotX, kFramesLeft, kFall, kSpecialFall}},
    {kS, 0x8013BDD4, 8, {CMS}},
    {kS, 0x8013BE58, 8, {CMS}},
    {kS, 0x8013BED8, 8, {kGroundStep}},
    {kS, 0x8013BF10, 8, {kGroundStep}},
    {kS, 0x8013BF30, 8, {kGroundStep}},
    {kS, 0x8013BF50, 32, {kCommonFall, kDeaccel}},
    {kS, 0x8013BFB0, 32, {kCommonFall, kDeaccel}},
    {kS, 0x8013C010, 32, {kCommonFall, kDeaccel}},
    {kS, 0x8013C070, 24, {kOnGround, kToAir, CMS}},
    {kS, 0x8013C0DC, 24, {kOnGround, kToAir, CMS}},
    {kS, 0x8013C148, 24, {kOnGround, kToAir, CMS}},
    {kS, 0x8013C1B4, 24, {kLanded, kToGround, CMS}},
    {kS, 0x8013C220, 24, {kLanded, kToGround, CMS}},
    {kS, 0x8013C28C, 24, {kLanded, kToGround, CMS}},
};

TEST(QuiralleFrames, EveryCallSeesTheGuestFrame) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.fn);
    // A new fixture for each row keeps the calls and memory of one function out of the next one's
    // result.
    quiralle_test::QuiralleFixture t(c.unit);
    // No callee is named to be run for real here, so one from the same unit, such as 0x801396E0
    // under 0x801396AC, is recorded as a call and adds no frame of its own.
    t.plant(c.fn, c.sites);
    // Kind data for the load hook, a fire for its release, the cue for the
    // fire spell; the landing tests answer nothing, so the ledge is tried.
    t.set_word(0x10C, 0x80660000);
    // The word at 4 in the kind data points to the default attributes, which the reload copies
    // from.
    t.f.set_u32(0x80660004, 0x80661000);
    t.f.set_u32(0x80660048, 0x80663000);
    t.set_word(0x2D8, 0x80662000);
    // Without a fire the release at 0x8013B5EC makes no call at all, and the check for an empty
    // call list below would fail on that row.
    t.set_word(0x222C, 0x80700000);
    // A 1 in this word also makes the reflector's ground animation callback reach kReflectHit, so
    // that call is measured along with the later ones.
    t.set_word(0x2200, 1);
    // Taken before the run as the base for both checks: r1 must be back here at the end and lower
    // by the frame during every call.
    const u32 sp = t.f.cpu().regs.gpr[1];
    t.run(c.fn);
    EXPECT_EQ(t.f.cpu().regs.gpr[1], sp);
    // A function that called nothing would pass the loop below without one comparison. Being an
    // assertion, it ends the whole test at the first such row, whereas the frame checks carry on.
    ASSERT_FALSE(t.f.calls().empty());
    // With a frame of 24, every call must see sp - 24. This holds for all calls of the run, so a
    // frame opened late or closed before the last call is caught as well.
    for (const auto& call : t.f.calls()) EXPECT_EQ(call.sp, sp - c.frame) << std::hex << call.target;
  }
}

// The bare returns open no frame, store nothing and call nothing.
TEST(QuiralleFrames, BareReturnsLeaveEverythingAlone) {
  // These addresses make no calls, so they cannot stand in the table above, where a row needs at
  // least one.
  const std::pair<const char*, std::vector<u32>> units[] = {
      {kHi, {0x80139A2C, 0x80139A30, 0x80139C94, 0x80139C98, 0x80139CBC, 0x8013A4E4, 0x8013A4E8}},
      {kN, {0x8013AB60, 0x8013AB64, 0x8013ADB0}},
      {kLw, {0x8013B0E8, 0x8013B0EC, 0x8013B31C, 0x8013B320}},
      {kS, {0x8013BDD0, 0x8013BE50, 0x8013BE54, 0x8013BED4}},
  };
  for (const auto& [unit, fns] : units) {
    for (const u32 fn : fns) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn);
      quiralle_test::QuiralleFixture t(unit);
      t.f.cpu().regs.gpr[3] = ft_state_test::kGObj;
      // Copied after r3 is set, so the comparison covers the argument register too.
      const auto before = t.f.cpu().regs;
      t.run(fn);
      EXPECT_TRUE(t.log.empty());
      EXPECT_TRUE(t.f.calls().empty());
      // Comparing all general registers includes r1, which shows that no frame was left open, and
      // r3, which shows that no result was returned. The empty store log rules out a frame opened
      // and closed again with a saved link register.
      EXPECT_EQ(t.f.cpu().regs.gpr, before.gpr);
      EXPECT_EQ(t.f.cpu().regs.cr, before.cr);
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_quiralle_frames
