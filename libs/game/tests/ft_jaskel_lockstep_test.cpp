// Jaskel's base unit and special moves in lockstep against guest code
// written from their steps, in both floating-point modes: the motion-id
// hooks (both compares, the shifted index), load, death and the item hooks;
// the fireball throw (the flag bit, the frame's position slot, the facing's
// address); the side special's quick-push charge and misfire draw (the
// conversions toward zero), the charge count against the full charge, the
// launch effect, the fused launch damage and take-off speeds, the flight's
// phases and ends; the up special's tilt from the stick and its turn, the
// scaled air motion and the landing choice by the vertical speed (a NaN
// lands); the down special's entries, its shrinking speed limit, the rise on
// a press, the landing and the tilt to the floor.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_jaskel_lockstep();

namespace korv::game::ft_jaskel_lockstep_test {
namespace {

using fighter_kind_lockstep::bits;
using fighter_kind_lockstep::from_bits;
using fighter_kind_lockstep::kAnswers;
using fighter_kind_lockstep::kAttrs;
using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::kGObj;
using fighter_kind_lockstep::kLog;
using fighter_kind_lockstep::logged;
using fighter_kind_lockstep::slot;
using rt::return_kind::f1;
using rt::return_kind::none;
using rt::return_kind::r3;

// Base unit.
constexpr u32 kOnDeath = 0x801422E8, kOnLoad = 0x80142324, kOnItemInvisible = 0x80142468, kOnItemDrop = 0x801424F8;
constexpr u32 kDemoCallbacks = 0x8014260C, kMotionFileString = 0x80142640;
constexpr u32 kOnItemPickup = 0x80142388, kOnItemVisible = 0x801424B0, kLoadSpecialAttrs = 0x8014254C;
constexpr u32 kKnockbackEnter = 0x80142584, kKnockbackExit = 0x801425C8;
// Neutral special.
constexpr u32 kNEnter = 0x8014267C, kNAirEnter = 0x801426EC, kNAnim = 0x8014275C, kNAirAnim = 0x80142798;
constexpr u32 kNIasa = 0x801427D4, kNAirIasa = 0x80142804, kNPhys = 0x80142834, kNAirPhys = 0x80142854;
constexpr u32 kNColl = 0x80142874, kNAirColl = 0x801428E8, kFireSpawn = 0x8014295C;
// Side special.
constexpr u32 kSetGfx = 0x80142A24, kSetVars = 0x80142A5C, kSEnter = 0x80142B14, kSAirEnter = 0x80142B88;
constexpr u32 kGiveDamage = 0x80142C00, kStartAnim = 0x80142C40, kAirStartAnim = 0x80142C7C;
constexpr u32 kStartPhys = 0x80142CC0, kAirStartPhys = 0x80142D00, kStartColl = 0x80142D60;
constexpr u32 kAirStartColl = 0x80142D9C, kStartToAir = 0x80142DD8, kAirStartToGround = 0x80142E38;
constexpr u32 kHoldAnim = 0x80142E98, kAirHoldAnim = 0x80142F38, kHoldIasa = 0x80142FD8, kAirHoldIasa = 0x80143008;
constexpr u32 kHoldColl = 0x80143078, kAirHoldColl = 0x801430B4, kHoldToAir = 0x801430F0;
constexpr u32 kAirHoldToGround = 0x80143150, kHoldEnter = 0x801431B0, kAirHoldEnter = 0x80143204;
constexpr u32 kLaunchAnim = 0x80143258, kAirLaunchAnim = 0x80143304, kLaunchColl = 0x801433F0;
constexpr u32 kAirLaunchColl = 0x8014342C, kLaunchToAir = 0x80143468, kAirLaunchToGround = 0x801434C8;
constexpr u32 kLaunchEnter = 0x80143528, kAirLaunchEnter = 0x80143600, kMisfireAnim = 0x801436D8;
constexpr u32 kAirMisfireAnim = 0x80143784, kMisfireColl = 0x80143870, kAirMisfireColl = 0x801438AC;
constexpr u32 kMisfireToAir = 0x801438E8, kAirMisfireToGround = 0x80143948, kMisfireEnter = 0x801439A8;
constexpr u32 kAirMisfireEnter = 0x80143A60, kFlightAnim = 0x80143B1C, kFlightPhys = 0x80143B64;
constexpr u32 kFlightColl = 0x80143BE4, kFly = 0x80143C60, kEndPhys = 0x80143DFC, kAirEndPhys = 0x80143E3C;
constexpr u32 kEndColl = 0x80143E8C, kAirEndColl = 0x80143EC8, kEndEnter = 0x80143F18, kAirEndEnter = 0x80143F70;
// Up special.
constexpr u32 kHiEnter = 0x80143FC8, kHiAirEnter = 0x80144024, kHiAnim = 0x80144098, kHiAirAnim = 0x801440F8;
constexpr u32 kHiIasa = 0x80144158, kHiAirIasa = 0x801442A0, kHiPhys = 0x801443E8, kHiAirPhys = 0x80144420;
constexpr u32 kHiLanding = 0x801444B4, kHiColl = 0x801444E4, kHiAirColl = 0x80144554;
// Down special.
constexpr u32 kUpright = 0x801445C4, kLwEnter = 0x801445F0, kLwAirEnter = 0x80144708, kLwAnim = 0x80144830;
constexpr u32 kLwAirAnim = 0x8014487C, kLwPhys = 0x80144958, kLwAirPhys = 0x80144A7C, kLwColl = 0x80144B38;
constexpr u32 kLwAirColl = 0x80144CEC;
// The side special's shared one-call bodies.
constexpr u32 kHoldPhys = 0x80143038, kAirHoldPhys = 0x80143058, kLaunchPhys = 0x801433B0;
constexpr u32 kAirLaunchPhys = 0x801433D0, kMisfirePhys = 0x80143830, kAirMisfirePhys = 0x80143850;
constexpr u32 kEndAnim = 0x80143D7C, kAirEndAnim = 0x80143DB8;

// These blocks are apart from kAttrs, so the load tests can tell the template, the fighter's own
// copy and the bench's default attributes from one another.
constexpr u32 kKindData = 0x80A40000, kKindBlock = 0x80A41000, kOwnBlock = 0x80A42000, kItemList = 0x80A43000;
// 0x38 is 14 * 4, so this is the table's base and entry 14 is the word at 0x803D0AAC.
constexpr u32 kParts = 0x80A44000, kMotionWords = 0x803D0AAC - 0x38;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// Answer slots of the stand-ins.
enum : u32 {
  // A number here is an index into the answer words. kMotion takes 11 to 13 and kPosition 14 to
  // 16, so a new slot must not be placed inside those ranges. One slot may serve several callees:
  // kGround answers the ground collision and both interrupt checks.
  kFramesLeft = 0,
  kGround = 1,
  kLanded = 2,
  kDraw = 3,
  kHeavy = 4,
  kBone = 5,
  kLandedBox = 7,
  kGroundBox = 8,
  kAngle = 9,
  kNewFacing = 10,
  kMotion = 11,    // three words
  kPosition = 14,  // three words
  kClears = 17,
  kHoldKind = 18,
};

// The part's world position, written where r5 points.
void part_position(rt::Cpu& c) {
  // The arguments are logged before anything is written. The position goes out through the pointer
  // in r5, so the caller has to pass a buffer of three words and read it only after this call.
  testing::log_guest_registers(c, kLog, 0x8000B1CC, 3, 0);
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, slot(c, kPosition + i));
}
// The animation's velocity.
void animation_velocity(rt::Cpu& c) {
  // The result is left in the fighter at 0x80 to 0x88 and not returned, so callers that scale the
  // motion must do it after this call.
  testing::log_guest_registers(c, kLog, 0x80085154, 1, 0);
  for (u32 i = 0; i < 3; ++i) rt::write32(c, kFighter + 0x80 + 4 * i, slot(c, kMotion + i));
}
// The facing the stick gives.
void update_facing(rt::Cpu& c) {
  // Only the field at 0x2C changes, so code that reads the facing before and after this call can
  // get two values.
  testing::log_guest_registers(c, kLog, 0x8007D9FC, 1, 0);
  rt::write32(c, kFighter + 0x2C, slot(c, kNewFacing));
}
// Removes the fighter's effects: clears the attached bit when asked to.
void remove_effects(rt::Cpu& c) {
  // The attached bit is 0x80 of the byte at 0x2219. Whether it goes is up to the test, which lets
  // it cover callers that look at the bit again after the removal.
  testing::log_guest_registers(c, kLog, 0x8007DB24, 1, 0);
  if (slot(c, kClears) != 0) rt::write8(c, kFighter + 0x2219, rt::read8(c, kFighter + 0x2219) & 0x7F);
}
// The toolchain's double-to-unsigned conversion.
void to_unsigned(rt::Cpu& c) {
  // NaN and values from 2^32 up give 0xFFFFFFFF, zero and below give 0, and the rest is cut toward
  // zero: 5.9 gives 5 and -7.5 gives 0. NaN needs its own test because it fails both comparisons
  // and would otherwise end as 0.
  testing::log_guest_registers(c, kLog, 0x803228C0, 0, 1);
  const f64 v = c.regs.fpr[1].ps0;
  u32 r = 0;
  if (std::isnan(v) || v >= 4294967296.0)
    r = 0xFFFFFFFF;
  else if (v > 0.0)
    r = u32(v);
  c.regs.gpr[3] = r;
}

struct Jaskel : fighter_kind_lockstep::KindBench {
  Jaskel()
      : KindBench(guest_code_ft_jaskel_lockstep(),
                  {"vantor/ft/kinds/ftJaskel/ftjaskel", "vantor/ft/kinds/ftJaskel/ftjaskelspecialn",
                   "vantor/ft/kinds/ftJaskel/ftjaskelspecials", "vantor/ft/kinds/ftJaskel/ftjaskelspecialhi",
                   "vantor/ft/kinds/ftJaskel/ftjaskelspeciallw"}) {
    // The state change is more than a logged call: it is wrapped so that the fighter's state
    // changes too, and code that runs after it in the same function sees the result.
    port(0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, none);
    port(0x8006EBA4, logged<0x8006EBA4, 1, 0>, none);
    // The template arguments are the address, the number of integer and of float arguments to log,
    // and the slot to answer from. A float result has its slot one place later, after a -1, as in
    // the kAngle binding below.
    port(0x8006F238, logged<0x8006F238, 1, 0, kFramesLeft>, r3);
    port(0x8008A2BC, logged<0x8008A2BC, 1, 0>, none);
    port(0x800CC730, logged<0x800CC730, 1, 0>, none);
    port(0x8007D5D4, logged<0x8007D5D4, 1, 0>, none);
    port(0x8007D7FC, logged<0x8007D7FC, 1, 0>, none);
    port(0x80082708, logged<0x80082708, 1, 0, kGround>, r3);
    port(0x80081D0C, logged<0x80081D0C, 1, 0, kLanded>, r3);
    port(0x8007500C, logged<0x8007500C, 2, 0, kBone>, r3);
    port(0x8000B1CC, part_position, none);
    port(0x8008A4D4, logged<0x8008A4D4, 1, 0, kGround>, r3);
    port(0x800CCAAC, logged<0x800CCAAC, 1, 0, kGround>, r3);
    port(0x802C01AC, logged<0x802C01AC, 3, 1, -1, -1, 4>, r3);
    port(0x8005FDDC, logged<0x8005FDDC, 4, 0>, r3);
    port(0x80084F3C, logged<0x80084F3C, 1, 0>, none);
    port(0x80084DB0, logged<0x80084DB0, 1, 0>, none);
    port(0x80074A4C, logged<0x80074A4C, 3, 0>, none);
    port(0x8026B3F8, logged<0x8026B3F8, 2, 0>, none);
    port(0x8026B2B4, logged<0x8026B2B4, 1, 0, kHeavy>, r3);
    port(0x80070CC4, logged<0x80070CC4, 2, 0>, none);
    port(0x80070FB4, logged<0x80070FB4, 3, 0>, none);
    port(0x8007DB24, remove_effects, none);
    port(0x8007D494, logged<0x8007D494, 1, 2>, none);
    port(0x8007CE94, logged<0x8007CE94, 1, 1>, none);
    port(0x8007C930, logged<0x8007C930, 1, 1>, none);
    port(0x8007CB74, logged<0x8007CB74, 1, 0>, none);
    port(0x80380580, logged<0x80380580, 1, 0, kDraw>, r3);
    port(0x8007ABD0, logged<0x8007ABD0, 3, 0>, none);
    port(0x803228C0, to_unsigned, r3);
    port(0x80085154, animation_velocity, none);
    port(0x8007CF58, logged<0x8007CF58, 1, 0, kGround>, r3);
    port(0x80084104, logged<0x80084104, 1, 0>, none);
    port(0x800831CC, logged<0x800831CC, 3, 0>, none);
    port(0x80083B68, logged<0x80083B68, 1, 0>, none);
    port(0x8007D9FC, update_facing, none);
    port(0x80075AF0, logged<0x80075AF0, 2, 1>, none);
    port(0x80096900, logged<0x80096900, 4, 2>, none);
    port(0x80084FA8, logged<0x80084FA8, 1, 0>, none);
    port(0x800D5CB0, logged<0x800D5CB0, 2, 1>, none);
    port(0x8007CADC, logged<0x8007CADC, 1, 3>, none);
    port(0x8007D4F4, logged<0x8007D4F4, 1, 1>, none);
    port(0x8007D440, logged<0x8007D440, 1, 1>, none);
    port(0x8007D508, logged<0x8007D508, 1, 2>, none);
    port(0x8007D4B8, logged<0x8007D4B8, 1, 0>, none);
    port(0x8007D3A8, logged<0x8007D3A8, 1, 3>, none);
    port(0x800824A0, logged<0x800824A0, 2, 0, kLandedBox>, r3);
    port(0x80082888, logged<0x80082888, 2, 0, kGroundBox>, r3);
    port(0x80022C30, logged<0x80022C30, 0, 2, -1, kAngle>, f1);
    port(0x8007592C, logged<0x8007592C, 2, 1>, none);
    port(0x8007CC78, logged<0x8007CC78, 1, 1>, none);
    port(0x8026B320, logged<0x8026B320, 1, 0, kHoldKind>, r3);
    port(0x80070C48, logged<0x80070C48, 2, 0>, none);
    port(0x800704F0, logged<0x800704F0, 2, 1>, none);
    port(0x80084EEC, logged<0x80084EEC, 1, 0>, none);
    // The offsets are where the guest code expects its constants, and the type of the value sets
    // the width: floats take 4 bytes and doubles 8. Dropping an f suffix would store a double and
    // spill over the next constant.
    constant(-0x6000, 0.0f);
    constant(-0x5FFC, 1.0f);
    constant(-0x5FF8, 0.5f);
    // This is pi / 180, for turning degrees into radians.
    constant(-0x5FF4, 0.017453292f);
    constant(-0x5FF0, 3.141592653589793);
    constant(-0x5FE8, 2.0);
    constant(-0x5FE0, 1.0);
    // PowerPC code of this kind turns a signed integer into a double by placing it, with the sign
    // bit flipped, under the high word 0x43300000 and subtracting this bias. For 5 the low word is
    // 0x80000005, the double is 2^52 + 2^31 + 5, and 5.0 remains.
    constant(-0x5FD8, 4503601774854144.0);  // 2^52 + 2^31
    // The same step for unsigned integers leaves the sign bit alone, so the bias is 2^52 only.
    constant(-0x5FD0, 4503599627370496.0);  // 2^52
    constant(-0x5FC8, 3.0f);
    put_word(kGObj + 0x28, 0x80B00000);
    put_word(kFighter + 0x5E8, kParts);
    // Part entries are 16 bytes wide, so this is the joint of part 5, matching the bone answer set
    // below; the next line fills part 4. Changing the answer without moving this word would make
    // the lookup read an empty entry.
    put_word(kParts + 5 * 16, 0x80B10000);
    put_word(kParts + 0x40, 0x80B20000);
    field(0x2C, 1.0f);
    // The fraction matters: a switch that passed the frame through an integer would hand on 12
    // instead of 12.75.
    field(0x894, 12.75f);
    field(0x170, -2.8f);
    answer(kBone, 5);
    answer(kClears, 1);
    // The 0x98 bytes are filled with values that differ from word to word, 0.3 at offset 0 and
    // 16.3 at 0x70, so reading a neighbouring attribute changes the result.
    for (u32 i = 0; i < 0x98; i += 4) attr(i, 0.3f + f32(i) / 7.0f);
  }
  // A call with r3 .. given, for the hooks that take no GObj.
  void check_with(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    // The log restarts for this check, so that calls from an earlier one on the same bench are not
    // counted again. The remaining memory is kept.
    put_word(kLog, 0);
    testing::expect_clean_check(bench, counts, what, fn, args);
  }
};

TEST(JaskelLockstep, MotionFileStringAndDemoIds) {
  // 9 and 10 are the ids that match; 8 and 11 are their neighbours, and the rest are the signed
  // extremes.
  const i32 ids[] = {9, 10, 11, 8, 0, -1, 0x7FFFFFFF, i32(0x80000000)};
  for (const i32 id : ids) {
    SCOPED_TRACE(id);
    Jaskel b;
    // Entries differ by 0x100, so the word fetched tells which index was used: entry 14 holds
    // 0x80C00E81.
    for (u32 i = 0; i < 64; ++i) b.put_word(kMotionWords + 4 * i, 0x80C00000 + 0x100 * i + 0x81);
    // Seeding r0 keeps that leftover index small, so the read stays within the 64 words filled
    // above.
    b.cpu().regs.gpr[0] = 3;  // a word the unset paths index with
    b.check_with("motion file", kMotionFileString, {u32(id)});
    // With both pointers on the same word the two stores overlap. In the other case the different
    // fill values show an output that was swapped or left untouched.
    for (const bool same : {false, true}) {
      b.put_word(0x80A50000, 0xAAAAAAAA);
      b.put_word(0x80A50010, 0xBBBBBBBB);
      b.check_with("demo ids", kDemoCallbacks, {u32(id), 0x80A50000, same ? 0x80A50000 : 0x80A50010});
    }
  }
}

TEST(JaskelLockstep, LoadDeathAndItemHooks) {
  Jaskel b;
  b.put_word(kFighter + 0x10C, kKindData);
  b.put_word(kKindData + 0x4, kKindBlock);
  b.put_word(kKindData + 0x48, kItemList);
  b.put_word(kItemList, 0x80A4F080);
  // The second list entry differs from the first, so filing the wrong item would show in the
  // logged argument.
  b.put_word(kItemList + 4, 0x80A4F0C0);
  b.put_word(kFighter + 0x2D8, kOwnBlock);
  // The attribute pointer starts out somewhere else, so the load has to redirect it to the
  // fighter's own block.
  b.put_word(kFighter + 0x2D4, 0x80A30000);
  // Both blocks are filled for 160 bytes, two words beyond the 152 of the attributes. The 0x5A
  // pattern in the target then shows a copy that is too long as well as one that is too short.
  for (u32 i = 0; i < 0xA0; i += 4) b.put_word(kKindBlock + i, 0x80FF0000u + i * 0x01010101u);
  for (u32 i = 0; i < 0xA0; i += 4) b.put_word(kOwnBlock + i, 0x5A5A5A5A);
  b.check("load", kOnLoad);
  b.word(0x2234, 0xFFFFFFFF);
  b.check("death", kOnDeath);
  b.put_word(kFighter + 0x1974, 0x80B30000);
  // These answers separate ways of testing for nonzero: 0x100 is lost when only the low byte is
  // looked at, and 0x80000000 is negative in a signed compare.
  for (const u32 heavy : {0u, 1u, 0x80000000u, 0x100u}) {
    b.answer(kHeavy, heavy);
    b.check(fmt::format("invisible, heavy {}", heavy), kOnItemInvisible);
    for (const u32 flag : {0u, 1u, 0x100u, 0x80000000u})
      b.check_with(fmt::format("drop, flag {}", flag), kOnItemDrop, {kGObj, flag});
  }
}

TEST(JaskelLockstep, PickupVisibleKnockbackAndAttributeReload) {
  Jaskel b;
  b.put_word(kFighter + 0x1974, 0x80B30000);
  for (const u32 heavy : {0u, 1u, 0x80000000u}) {
    // The kinds run past both ends of the small range, and 0x80000002 has the low bits of 2 with
    // the sign set, so signed and unsigned range checks give different branches.
    for (const u32 kind : {0u, 1u, 2u, 3u, 4u, 5u, 0xFFFFFFFFu, 0x80000002u}) {
      b.answer(kHeavy, heavy);
      b.answer(kHoldKind, kind);
      for (const u32 flag : {0u, 1u, 0x80000000u})
        b.check_with(fmt::format("pickup, heavy {} kind {} flag {}", heavy, kind, flag), kOnItemPickup, {kGObj, flag});
    }
    b.check(fmt::format("visible, heavy {}", heavy), kOnItemVisible);
  }
  b.check("knockback enter", kKnockbackEnter);
  b.check("knockback exit", kKnockbackExit);
  // The reload needs only the template, so the item list and the buffer pointer that the load
  // reads are not set up here.
  b.put_word(kFighter + 0x10C, kKindData);
  b.put_word(kKindData + 0x4, kKindBlock);
  for (u32 i = 0; i < 0xA0; i += 4) b.put_word(kKindBlock + i, 0x80FF0000u + i * 0x01010101u);
  b.check("attribute reload", kLoadSpecialAttrs);
}

TEST(JaskelLockstep, SideOneCallBodies) {
  // The frame count matters to the two end animations, which go on to the next state when no
  // frames are left; the physics bodies forward their call either way.
  for (const u32 frames : {0u, 1u}) {
    Jaskel b;
    b.answer(kFramesLeft, frames);
    for (const u32 fn :
         {kHoldPhys, kAirHoldPhys, kLaunchPhys, kAirLaunchPhys, kMisfirePhys, kAirMisfirePhys, kEndAnim, kAirEndAnim})
      b.check(fmt::format("frames {}", frames), fn);
  }
}

TEST(JaskelLockstep, FireballThrow) {
  struct Case {
    const char* what;
    f32 facing;
  };
  // The NaN carries payload bits, so a facing that is recomputed rather than copied may come out
  // with other bits.
  const Case cases[] = {{"right", 1.0f}, {"left", -1.0f}, {"NaN facing", from_bits(0x7FC01234)}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    // 0x00 and 0x7F have no request bit, while the other three do. In 0xC1 only the top bit may
    // go, which leaves 0x41.
    for (const u8 flags : {0x00, 0x80, 0x7F, 0xFF, 0xC1}) {
      Jaskel b;
      b.field(0x2C, k.facing);
      b.float_answer(kPosition, 1.5f);
      b.float_answer(kPosition + 1, -2.25f);
      b.float_answer(kPosition + 2, 0.125f);
      // The flag byte is the first of its word because guest memory is big-endian. The A5 bytes
      // behind it must come through unchanged.
      b.put_word(kFighter + 0x2210, u32(flags) << 24 | 0x00A5A5A5);
      b.check(fmt::format("spawn, flags {:02X}", flags), kFireSpawn);
    }
    for (const u32 signal : {0u, 1u, 0x80000000u}) {
      for (const u32 answer : {0u, 1u, 2u, 0x80000000u}) {
        Jaskel b;
        b.word(0x2200, signal);
        b.word(0x2210, 0xFFFFFFFF);
        // One answer fills three slots because the ground and air callbacks ask different callees.
        b.answer(kFramesLeft, answer);
        b.answer(kGround, answer);
        b.answer(kLanded, answer);
        const std::string what = fmt::format("signal {} answer {}", signal, answer);
        for (const u32 fn :
             {kNEnter, kNAirEnter, kNAnim, kNAirAnim, kNIasa, kNAirIasa, kNPhys, kNAirPhys, kNColl, kNAirColl})
          b.check(what, fn);
      }
    }
  });
}

TEST(JaskelLockstep, SideSetupChargeAndDraw) {
  struct Case {
    const char* what;
    f32 window, charge, odds;
  };
  // The conversions cut toward zero: 9.9 gives 9 and -1.5 gives -1, where rounding down would give
  // -2. Out of range, PowerPC saturates: 3e9 gives 0x7FFFFFFF, -3e9 gives 0x80000000, and NaN also
  // gives 0x80000000. A plain C++ cast is undefined for these.
  const Case cases[] = {
      {"plain", 5.0f, 9.9f, 8.0f},
      {"negative charge", 5.0f, -1.5f, 1.9f},
      {"saturating", 255.5f, 3e9f, -3e9f},
      {"NaN window", kNaN, 9.9f, 2.0f},
      {"NaN charge and odds", 300.0f, kNaN, from_bits(0x7F800001)},
      {"zero window", 0.0f, 0.5f, -0.5f},
      {"infinite", kInf, -kInf, kInf},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    // 4, 5 and 6 lie around the window of 5, and 254 and 255 around 255.5. 0x80 would turn
    // negative if the byte were loaded as signed.
    for (const u8 timer : {0, 4, 5, 6, 0x80, 254, 255}) {
      for (const u32 draw : {0u, 3u}) {
        Jaskel b;
        b.attr(0x04, k.window);
        b.attr(0x08, k.charge);
        b.attr(0x44, k.odds);
        b.put_word(kFighter + 0x2070, 0x12340055);
        // Marker values in the charge and the misfire word show whether a path stores to them or
        // leaves them alone.
        b.put_word(kFighter + 0x2340, 0xDEADBEEF);
        b.put_word(kFighter + 0x2344, 0xDEADBEEF);
        b.word(0x2200, 7);
        // The timer is the last byte of this word, at 0x673; the bytes before it hold other values
        // so that reading the wrong one shows.
        b.put_word(kFighter + 0x670, 0x01020300u | timer);
        b.answer(kDraw, draw);
        b.check(fmt::format("timer {} draw {}", timer, draw), kSetVars);
      }
    }
  });
}

TEST(JaskelLockstep, SideEntriesAndEndsDivide) {
  struct Case {
    const char* what;
    f32 speed, divisor;
  };
  // Division by zero gives infinity and zero by minus zero gives NaN. The signalling NaN comes out
  // quieted with its payload kept, 0x7F812345 as 0x7FC12345. The denormal is where the two
  // floating-point modes can differ.
  const Case cases[] = {
      {"plain", 2.5f, 1.5f},         {"rounding", 1.1f, 3.0f}, {"by zero", 2.0f, 0.0f},
      {"zero by zero", 0.0f, -0.0f}, {"NaN", kNaN, 2.0f},      {"signalling NaN", from_bits(0x7F812345), 2.0f},
      {"denormal", 1e-40f, 3.0f},    {"infinite", kInf, kInf},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Jaskel b;
    b.attr(0x18, k.divisor);
    b.attr(0x38, k.divisor);
    for (const u32 fn : {kSEnter, kSAirEnter, kEndEnter, kAirEndEnter}) {
      // The speeds are written again before each function, because the one before has divided them
      // and the next would start from its result.
      b.field(0xEC, k.speed);
      b.field(0x80, k.speed);
      b.field(0x84, 7.5f);
      b.word(0x2200, 3);
      b.check("divide", fn);
    }
  });
}

TEST(JaskelLockstep, SideHoldCountsTowardTheFullCharge) {
  struct Case {
    const char* what;
    f32 full;
  };
  // 60.5 lies between two whole counts, so cutting it to an integer first would change when the
  // charge is full. NaN makes the ordered comparisons false.
  const Case cases[] = {{"sixty", 60.0f},      {"fraction", 60.5f},     {"NaN", kNaN},
                        {"minus zero", -0.0f}, {"huge", 2147483648.0f}, {"rounded count", 16777216.0f}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    // 59, 60 and 61 surround the full charge. 0x7FFFFFFF turns negative when counted up and
    // 0xFFFFFFFF becomes 0. At 2^24 one more count has no single-precision value: 16777217 rounds
    // back to 16777216, so the width of the comparison shows.
    for (const u32 charge : {0u, 59u, 60u, 61u, 0x7FFFFFFFu, 0xFFFFFFFFu, 0x80000000u, 16777216u}) {
      for (const u32 frames : {0u, 1u}) {
        for (const u32 misfire : {0u, 1u}) {
          for (const u8 attached : {0x00, 0x80}) {
            for (const u32 fn : {kHoldAnim, kAirHoldAnim}) {
              Jaskel b;
              b.attr(0x0C, k.full);
              b.word(0x2340, charge);
              b.word(0x2344, misfire);
              b.answer(kFramesLeft, frames);
              // When the attached bit is set, the removal leaves it set, so the code after that
              // call runs with an effect still attached.
              b.answer(kClears, attached == 0 ? 1 : 0);
              b.put_word(kFighter + 0x2218, 0x00000100u | u32(attached) << 16);
              b.word(0x2200, 5);
              b.check(fmt::format("charge {} frames {} misfire {} attached {:02X}", charge, frames, misfire, attached),
                      fn);
            }
          }
        }
      }
    }
  });
}

TEST(JaskelLockstep, SideLaunchDecisionAndEffect) {
  for (const u32 misfire : {0u, 1u, 0x80000000u}) {
    for (const u8 attached : {0x00, 0x80, 0xFF}) {
      for (const u32 clears : {0u, 1u}) {
        // 0x200 is the button tested; 0xFFFFFDFF is every other bit, which must count as not
        // pressed.
        for (const u32 buttons : {0u, 0x200u, 0xFFFFFDFFu}) {
          for (const u32 fn :
               {kHoldIasa, kAirHoldIasa, kLaunchEnter, kAirLaunchEnter, kMisfireEnter, kAirMisfireEnter}) {
            Jaskel b;
            b.word(0x2344, misfire);
            b.word(0x2340, 17);
            b.word(0x2200, 9);
            // The slot already holds the address of kSetGfx, so an entry that keeps, clears or
            // rewrites the callback leaves a visible result.
            b.word(0x21BC, 0x80142A24);
            b.word(0x65C, buttons);
            b.answer(kClears, clears);
            b.put_word(kFighter + 0x2218, 0x00000100u | u32(attached) << 16);
            b.check(
                fmt::format("misfire {} attached {:02X} clears {} buttons {:X}", misfire, attached, clears, buttons),
                fn);
          }
        }
      }
    }
  }
  Jaskel b;
  // 0x7F sets the other seven bits of the byte, which must not be taken for an attached effect.
  for (const u8 attached : {0x00, 0x80, 0x7F}) {
    b.put_word(kFighter + 0x2218, 0x00000100u | u32(attached) << 16);
    b.check("effect callback", kSetGfx);
  }
}

TEST(JaskelLockstep, SideLaunchDamage) {
  struct Case {
    const char* what;
    f32 base, per;
  };
  // The damage is the base plus charge times rate, converted to unsigned: 4.0 + 10 * 0.5 gives 9,
  // and -10.0 + 10 * 0.25 is -7.5 and gives 0. The "fused" and "rounding" rows have products that
  // do not fit a single exactly, so rounding before the addition can change the last bit.
  const Case cases[] = {
      {"plain", 4.0f, 0.5f}, {"rounding", 1.1f, 0.3f},    {"below zero", -10.0f, 0.25f}, {"NaN", kNaN, 0.5f},
      {"huge", 4e9f, 1.0f},  {"fused", 1.0f, 1.0000001f}, {"minus zero", -0.0f, -0.0f},  {"infinite", kInf, -kInf},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    // 0xFFFFFFFB is -5 as a signed charge; read as unsigned it would give a huge damage.
    for (const u32 charge : {0u, 10u, 0xFFFFFFFBu, 1000u, 0x80000000u}) {
      for (const u32 misfire : {0u, 1u}) {
        // The value 2 separates a test for exactly 1 from a test for nonzero.
        for (const u32 capsule : {0u, 1u, 2u}) {
          for (const u32 signal : {0u, 1u}) {
            for (const u32 fn : {kLaunchAnim, kAirLaunchAnim, kMisfireAnim, kAirMisfireAnim}) {
              Jaskel b;
              b.attr(0x10, k.base);
              b.attr(0x14, k.per);
              b.word(0x2340, charge);
              b.word(0x2344, misfire);
              b.word(0x914, capsule);
              b.word(0x2200, signal);
              b.check(fmt::format("charge {} misfire {} capsule {} signal {}", charge, misfire, capsule, signal), fn);
            }
          }
        }
      }
    }
  });
}

TEST(JaskelLockstep, SideTakeOff) {
  struct Case {
    const char* what;
    f32 facing, full, vertical;
  };
  // A full charge of zero or minus zero and a NaN in either input reach the arithmetic directly,
  // so the sign and the kind of the resulting speed are compared too.
  const Case cases[] = {
      {"right", 1.0f, 60.0f, 3.5f},        {"left", -1.0f, 60.0f, 3.5f},   {"rounding", 1.0f, 7.0f, 1.1f},
      {"zero full", 1.0f, 0.0f, 2.0f},     {"NaN full", 1.0f, kNaN, 2.0f}, {"NaN facing", kNaN, 60.0f, 2.0f},
      {"minus zero", -1.0f, -0.0f, -0.0f}, {"infinite", 1.0f, kInf, kInf},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    // Against a full charge of 60 these are none, half, exactly full and beyond it, then -1 and
    // the largest signed count.
    for (const u32 charge : {0u, 30u, 60u, 90u, 0xFFFFFFFFu, 0x7FFFFFFFu}) {
      for (const u32 misfire : {0u, 1u}) {
        Jaskel b;
        b.field(0x2C, k.facing);
        b.attr(0x0C, k.full);
        b.attr(0x2C, k.vertical);
        // The attributes for the ordinary launch and the misfire are given unrelated values, so
        // reading one in place of the other changes the take-off speed.
        b.attr(0x24, 1.25f);
        b.attr(0x28, 0.0375f);
        b.attr(0x48, -0.7f);
        b.attr(0x4C, 2.2f);
        b.word(0x2340, charge);
        b.word(0x2344, misfire);
        b.word(0x2200, 4);
        b.check(fmt::format("charge {} misfire {}", charge, misfire), kFly);
      }
    }
  });
}

TEST(JaskelLockstep, SideFlightStartAndEnd) {
  struct Case {
    const char* what;
    f32 vy;
  };
  // Minus zero compares equal to zero, and NaN makes the ordered comparisons false whatever its
  // sign bit, so testing only the sign bit would take another branch in those rows.
  const Case cases[] = {{"up", 1.0f},    {"zero", 0.0f}, {"minus zero", -0.0f},
                        {"down", -2.0f}, {"NaN", kNaN},  {"negative NaN", from_bits(0xFFC00000)}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Jaskel b;
    b.field(0x80, 3.0f);
    b.field(0x84, k.vy);
    b.check("give damage", kGiveDamage);
    for (const u32 signal : {0u, 1u}) {
      for (const u32 answer : {0u, 1u}) {
        // The word is probed at its lowest bit, on both sides of bit 12, with everything above the
        // low 12 bits, and full, so a mask that is one bit off picks another branch.
        for (const u32 walls : {0u, 1u, 0x800u, 0x1000u, 0xFFFFF000u, 0xFFFFFFFFu}) {
          Jaskel c;
          c.word(0x2200, signal);
          c.answer(kFramesLeft, answer);
          c.answer(kGround, answer);
          c.answer(kLanded, answer);
          c.word(0x824, walls);
          c.field(0x84, k.vy);
          const std::string what = fmt::format("signal {} answer {} walls {:X}", signal, answer, walls);
          for (const u32 fn : {kFlightAnim, kFlightPhys, kFlightColl, kStartAnim, kAirStartAnim, kStartPhys,
                               kAirStartPhys, kEndPhys, kAirEndPhys, kEndColl, kAirEndColl})
            c.check(what, fn);
        }
      }
    }
  });
}

TEST(JaskelLockstep, SideFormSwitches) {
  for (const u32 answer : {0u, 1u, 0x80000000u}) {
    Jaskel b;
    b.answer(kGround, answer);
    b.answer(kLanded, answer);
    // The signal, charge and misfire words are nonzero so that a switch which drops one of them
    // differs from one that carries it over.
    b.word(0x2200, 1);
    b.word(0x2340, 12);
    b.word(0x2344, 1);
    // The switches are run twice over, through the collision callbacks when the answer asks for
    // them and then directly, so they are covered for any answer.
    for (const u32 fn : {kStartColl, kAirStartColl, kHoldColl, kAirHoldColl, kLaunchColl, kAirLaunchColl, kMisfireColl,
                         kAirMisfireColl, kStartToAir, kAirStartToGround, kHoldToAir, kAirHoldToGround, kLaunchToAir,
                         kAirLaunchToGround, kMisfireToAir, kAirMisfireToGround, kHoldEnter, kAirHoldEnter})
      b.check(fmt::format("answer {}", answer), fn);
  }
}

TEST(JaskelLockstep, UpTiltFromTheStickAndTurn) {
  struct Case {
    const char* what;
    f32 x, dead, tilt;
  };
  // The stick is tried on the edge of the dead zone and just past it, and against a stored tilt
  // that is smaller, larger or of the other sign. With a dead zone of 1.0 no range is left between
  // its edge and the full stick.
  const Case cases[] = {
      {"full right", 1.0f, 0.2f, 0.0f},
      {"full left", -1.0f, 0.2f, 0.0f},
      {"at the dead zone", 0.2f, 0.2f, 0.0f},
      {"just past", -0.2000001f, 0.2f, 0.0f},
      {"smaller than stored", 0.5f, 0.2f, -1.0f},
      {"larger, other sign", -0.9f, 0.2f, 0.1f},
      {"NaN stick", kNaN, 0.2f, 0.3f},
      {"NaN stored", 0.8f, 0.2f, kNaN},
      {"minus zero stick", -0.0f, -0.5f, 0.0f},
      {"dead zone one", 1.0f, 1.0f, 0.0f},
      {"negative dead zone", 0.0f, -0.25f, 0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 signal : {0u, 1u}) {
      // 0x10 is the turn request and 0xEF is all the other bits, so a wrong mask is seen from both
      // sides.
      for (const u8 request : {0x00, 0x10, 0xEF, 0xFF}) {
        // A stick of 0.5 is below the first threshold and equal to the second, which shows whether
        // the comparison takes in equality.
        for (const f32 threshold : {0.7f, 0.5f}) {
          for (const u32 fn : {kHiIasa, kHiAirIasa}) {
            Jaskel b;
            b.field(0x620, k.x);
            b.attr(0x5C, k.dead);
            b.attr(0x60, 57.5f);
            b.attr(0x58, threshold);
            b.field(0x6BC, k.tilt);
            b.word(0x2200, signal);
            b.put_word(kFighter + 0x2210, u32(request) << 24 | 0x00123456);
            // The facing follows the stick's sign. A NaN stick fails this comparison and gives -1.
            b.float_answer(kNewFacing, k.x >= 0.0f ? 1.0f : -1.0f);
            b.check(fmt::format("signal {} request {:02X} threshold {}", signal, request, threshold), fn);
          }
        }
      }
    }
  });
}

TEST(JaskelLockstep, UpMotionAndLandingChoice) {
  struct Case {
    const char* what;
    f32 vy, factor;
  };
  // The sign of the vertical speed chooses the landing, so both zeros and both signs of NaN are
  // needed here beside plain rising and falling.
  const Case cases[] = {
      {"rising", 1.5f, 0.9f},         {"zero", 0.0f, 0.9f},      {"minus zero", -0.0f, 1.1f},
      {"falling", -0.5f, 0.3f},       {"NaN", kNaN, 0.9f},       {"negative NaN", from_bits(0xFFC00001), 0.5f},
      {"rounding", 1.1f, 1.0000001f}, {"infinite", -kInf, kInf},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 airborne : {0u, 1u, 2u}) {
      for (const u32 signal : {0u, 1u}) {
        for (const u32 frames : {0u, 1u}) {
          Jaskel b;
          b.word(0xE0, airborne);
          b.word(0x2200, signal);
          // The three speeds differ from one another, so a scale applied to the wrong axis shows.
          b.field(0x80, k.vy * 2.0f);
          b.field(0x84, k.vy);
          b.field(0x88, -k.vy);
          b.attr(0x64, k.factor);
          b.attr(0x6C, k.factor);
          b.float_answer(kMotion, k.vy);
          b.float_answer(kMotion + 1, -1.25f);
          b.float_answer(kMotion + 2, 0.1f);
          b.answer(kFramesLeft, frames);
          const std::string what = fmt::format("airborne {} signal {} frames {}", airborne, signal, frames);
          for (const u32 fn : {kHiColl, kHiAirColl}) {
            b.field(0x84, k.vy);
            b.check(what, fn);
          }
          for (const u32 fn : {kHiEnter, kHiAirEnter, kHiAnim, kHiAirAnim, kHiPhys, kHiAirPhys, kHiLanding}) {
            // Entries and physics write the vertical speed and the signal, so both are restored
            // before the next function.
            b.field(0x84, k.vy);
            b.word(0x2200, signal);
            b.check(what, fn);
          }
        }
      }
    }
  });
}

TEST(JaskelLockstep, DownEntriesAndEnds) {
  struct Case {
    const char* what;
    f32 base, press;
  };
  const Case cases[] = {{"plain", 2.5f, 0.75f},
                        {"rounding", 1.1f, 0.3f},
                        {"NaN", kNaN, 1.0f},
                        {"minus zero", -0.0f, 0.0f},
                        {"infinite", kInf, kInf}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 spent : {0u, 1u}) {
      for (const u32 frames : {0u, 1u}) {
        // The landing value is an integer among float attributes. 0xFFFFFFFD must be converted as
        // -3, and the extremes check the signed conversion; 0x7FFFFFFF has no exact single and
        // rounds to 2147483648.
        for (const u32 landing : {0u, 5u, 0xFFFFFFFDu, 0x80000000u, 0x7FFFFFFFu}) {
          Jaskel b;
          b.attr(0x70, k.base);
          b.attr(0x8C, k.press);
          b.put_word(kAttrs + 0x88, 0x7FFFFFFF);
          b.put_word(kAttrs + 0x94, landing);
          b.word(0x222C, spent);
          b.word(0x2204, spent);
          b.answer(kFramesLeft, frames);
          b.put_word(kFighter + 0x2218, 0x00000100);
          const std::string what = fmt::format("spent {} frames {} landing {}", spent, frames, landing);
          for (const u32 fn : {kLwEnter, kLwAirEnter, kLwAnim, kLwAirAnim, kUpright}) {
            // The entries and animations may change these two words, so they are set again;
            // otherwise only the first function would see the values named in the message.
            b.word(0x222C, spent);
            b.word(0x2204, spent);
            b.check(what, fn);
          }
        }
      }
    }
  });
}

TEST(JaskelLockstep, DownSpeedLimitRiseAndLanding) {
  struct Case {
    const char* what;
    f32 offset, decrease, base;
  };
  // The limit is the base plus the offset, and the rows lie around zero: 1.0 - 2.0 is -1.0 and 1.0
  // - 1.0 is exactly 0. Minus zero in both keeps its sign through the addition.
  const Case cases[] = {
      {"plain", 0.0f, 0.05f, 1.2f},     {"below zero", -2.0f, 0.5f, 1.0f}, {"exactly zero", -1.0f, 0.0f, 1.0f},
      {"NaN offset", kNaN, 0.1f, 1.0f}, {"rounding", 0.1f, 0.3f, 0.7f},    {"minus zero", -0.0f, 0.0f, -0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 shrink : {0u, 1u}) {
      for (const u32 window : {0u, 1u}) {
        for (const u32 pressed : {0u, 0x200u, 0xFFFFFDFFu}) {
          for (const u32 spent : {0u, 1u}) {
            Jaskel b;
            b.field(0x2340, k.offset);
            b.attr(0x84, k.decrease);
            b.attr(0x74, k.base);
            // The ground and the air callback have separate base attributes, 1.2 against 1.8 in
            // the first row, so reading the other one's shows.
            b.attr(0x78, k.base * 1.5f);
            b.word(0x2200, shrink);
            b.word(0x2208, window);
            b.word(0x668, pressed);
            b.word(0x222C, spent);
            b.field(0x84, 0.4f);
            const std::string what =
                fmt::format("shrink {} window {} pressed {:X} spent {}", shrink, window, pressed, spent);
            b.check(what, kLwPhys);
            // The grounded run may have shrunk the offset and closed the window; both are put back
            // so the aerial run starts from the same values.
            b.field(0x2340, k.offset);
            b.word(0x2208, window);
            b.check(what, kLwAirPhys);
          }
        }
      }
    }
  });
}

TEST(JaskelLockstep, DownCollisionAndFloorTilt) {
  struct Case {
    const char* what;
    f32 facing, angle;
  };
  const Case cases[] = {{"right", 1.0f, 0.3f},
                        {"left", -1.0f, 0.3f},
                        {"rounding", -1.0f, 1.0000001f},
                        {"NaN angle", 1.0f, kNaN},
                        {"NaN facing", from_bits(0x7FC0ABCD), 0.5f}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 airborne : {0u, 1u}) {
      // Any nonzero answer must count as floor contact, including one that is negative when
      // signed.
      for (const u32 answer : {0u, 1u, 0x80000000u}) {
        for (const u32 asks : {0u, 1u}) {
          for (const u32 grounded : {0u, 1u}) {
            Jaskel b;
            b.field(0x2C, k.facing);
            b.float_answer(kAngle, k.angle);
            b.field(0x844, -0.25f);
            b.field(0x848, 0.97f);
            b.word(0xE0, airborne);
            b.answer(kLandedBox, answer);
            b.answer(kGroundBox, answer);
            b.word(0x220C, asks);
            b.word(0x2208, 1);
            b.word(0x222C, 1);
            const std::string what =
                fmt::format("airborne {} answer {} asks {} grounded {}", airborne, answer, asks, grounded);
            b.word(0x234C, grounded);
            b.check(what, kLwColl);
            // The first collision may rewrite this word, so the second gets it fresh. Without
            // that, the grounded value in the message might not be the one tested.
            b.word(0x234C, grounded);
            b.check(what, kLwAirColl);
          }
        }
      }
    }
  });
}

}  // namespace
}  // namespace korv::game::ft_jaskel_lockstep_test
