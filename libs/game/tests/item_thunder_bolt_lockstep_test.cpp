// The thunder bolt in lockstep against guest code written from its steps,
// in both floating-point modes: the spawn of chains of every length with
// segments that cannot be made, fall speeds of each sign, zero and not a
// number; the wait, the fall and the landing of first and later segments;
// the landed segment's quantized shrinking for lengths that stay, end or
// overflow, with each kind of joint flags and a missing root joint; and the
// bottom point, the removal and the callbacks that answer or forget.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"
#include "rt/mismatch.h"

// Runs each thunder bolt routine twice from the same state, once as the port and once as guest
// code, and compares the outcomes. The bench supplies guest memory and scripted functions that log
// their arguments and give prepared answers, so both runs see the same surroundings. A test resets
// the bench, writes the fields and answers of one case, then asks for a check by address. Except
// for the end of the fall, the cases go through a helper that repeats them in both floating-point
// modes.
const korv::testing::GuestCode& guest_code_item_thunder_bolt();

namespace korv::game::item_thunder_bolt_lockstep_test {
namespace item_thunder_bolt_lockstep_test {
namespace {

using projectile_lockstep::Bench;
using projectile_lockstep::create;
using projectile_lockstep::kAttrs;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::kKind;
using projectile_lockstep::kLog;
using projectile_lockstep::kOwner;
using projectile_lockstep::kPos;
using projectile_lockstep::kRoot;
using projectile_lockstep::stand_in;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kFlag = 0x802B1DEC, kSpawn = 0x802B1DF8, kEndFall = 0x802B1FC8, kBottom = 0x802B1FE8;
constexpr u32 kDestroyed = 0x802B202C, kWaitAnim = 0x802B20DC, kFallAnim = 0x802B21A8, kFallColl = 0x802B21E0;
constexpr u32 kLandedAnim = 0x802B2340, kEvtUnk = 0x802B2528, kAssert = 0x80388220;
// Objects and items for the second and third segments of a chain. The first segment uses the
// bench's own kGObj and kItem.
constexpr u32 kSegB = 0x80A79000, kItemB = 0x80A7A000, kSegC = 0x80A7C000, kItemC = 0x80A7D000;
constexpr u32 kVel = 0x80A70100, kOut = 0x80A70200;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// A slot names the list of prepared answers that belongs to one scripted function. Slots must stay
// distinct, or two functions would draw from the same list and an answer meant for one would reach
// the other.
enum Slot : u32 {
  kIdSlot,
  kCreateSlot,
  kMarkSlot,
  kDebugSlot,
  kStateSlot,
  kLifeSlot,
  kHideSlot,
  kShowSlot,
  kStepSlot,
  kHitSlot,
  kPropertySlot,
  kQuakeSlot,
  kEndSlot,
  kCapsuleSlot,
  kDirtySlot,
  kForgetSlot
};

// Logs its three arguments before throwing, because the exception itself does not carry the line;
// stopped_line reads it from the log afterwards. It must not return, as the routine would then go
// on past its failed check.
void assertion(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kAssert, 3, 0);
  vozaz("assertion failed");
}

// Adds the thunder bolt's surroundings to the common bench: the functions its code calls, two more
// segments and its constants. The extra segments share the root joint and the kind data, so they
// differ only in their item records.
struct ThunderBolt : Bench {
  ThunderBolt() : Bench(guest_code_item_thunder_bolt(), {"vantor/it/kinds/itzorvikthunder"}) {
    port(0x801275CC, stand_in<0x801275CC, kPropertySlot, 1>, r3);
    port(0x80127608, stand_in<0x80127608, kQuakeSlot, 1>, none);
    port(0x8012764C, stand_in<0x8012764C, kEndSlot, 1>, none);
    port(0x80225DD8, stand_in<0x80225DD8, kDebugSlot, 2>, none);
    port(0x80268B18, create<kCreateSlot>, r3);
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x8026AE60, stand_in<0x8026AE60, kIdSlot, 0>, r3);
    port(0x8026B894, stand_in<0x8026B894, kForgetSlot, 2>, r3);
    port(0x8026BB20, stand_in<0x8026BB20, kShowSlot, 1>, none);
    port(0x8026BB44, stand_in<0x8026BB44, kHideSlot, 1>, none);
    port(0x8026DA70, stand_in<0x8026DA70, kStepSlot, 1>, r3);
    port(0x80272AC4, stand_in<0x80272AC4, kHitSlot, 2, 0, 4>, none);
    port(0x80275158, stand_in<0x80275158, kLifeSlot, 1, 1>, none);
    port(0x80275594, stand_in<0x80275594, kCapsuleSlot, 2, 1>, none);
    port(0x802756D0, stand_in<0x802756D0, kMarkSlot, 1>, none);
    port(0x803732E8, stand_in<0x803732E8, kDirtySlot, 1>, none);
    port(kAssert, assertion, none);
    for (const auto& [gobj, item] : {std::pair{kSegB, kItemB}, std::pair{kSegC, kItemC}}) {
      word(gobj + 0x28, kRoot);
      word(gobj + 0x2C, item);
      word(item + 0xC4, kKind);
    }
    // Guest code reads this constant relative to r2, so it has to be in memory before a check can
    // run.
    put(cpu().regs.gpr[2] + 0x7080, 10000.0f);
    // These attributes have no exact binary form, except 47.5, so a difference in rounding between
    // the two runs has a chance to show.
    put(kAttrs + 0x0, 47.5f);
    put(kAttrs + 0x4, 13.7f);
    put(kAttrs + 0x8, 6.3f);
  }
  // Both runs stop in the assertion; the line it was handed.
  u32 stopped_line(u32 fn) {
    std::string stop;
    cpu().regs.gpr[3] = kGObj;
    try {
      // A disagreement between the runs also arrives as an exception, so the text is what
      // separates the two: it has to name the assertion and must not contain a mismatch. If
      // nothing is thrown, the text stays empty and the first expectation fails.
      bench.check(fn);
    } catch (...) {
      stop = rt::describe_vozaz(std::current_exception());
    }
    EXPECT_NE(stop.find("assertion failed"), std::string::npos) << stop;
    EXPECT_EQ(stop.find("mismatch"), std::string::npos) << stop;
    // The log is a leading word followed by entries of fixed size, so the last entry starts after
    // the other logged_calls() - 1. Its first word is the function's address, and the word at +8
    // is the second argument, the line.
    const u32 last = kLog + 4 + testing::kWideCallLogEntry * (logged_calls() - 1);
    EXPECT_EQ(rt::read32(cpu(), last), kAssert);
    return rt::read32(cpu(), last + 8);
  }
};

TEST(ThunderBoltLockstep, SpawnsTheChain) {
  ThunderBolt b;
  struct Case {
    const char* what;
    u32 count, step, first, second, third;
    f32 fall;
  };
  // Besides plain chains, the table covers objects that cannot be made at the start or in the
  // middle, counts of 0 and -1, which must make no segment, and the speeds on which a sign test
  // can go wrong. With a step of 0x80000001, twice the step wraps to 2 in 32 bits.
  const Case cases[] = {
      {"three segments", 3, 4, kGObj, kSegB, kSegC, -2.5f},
      {"one segment", 1, 9, kGObj, 0, 0, -3.0f},
      {"delay step 0", 3, 0, kSegC, kSegB, kGObj, -1.25f},
      {"the first cannot be made", 3, 7, 0, kSegB, kSegC, -2.5f},
      {"the middle cannot be made", 3, 0x80000001, kGObj, 0, kSegC, -2.5f},
      {"a rising speed", 2, 3, kGObj, kSegB, 0, 0.75f},
      {"a speed of zero", 1, 3, kGObj, 0, 0, 0.0f},
      {"a speed of minus zero", 1, 3, kGObj, 0, 0, -0.0f},
      {"a speed not a number", 1, 3, kGObj, 0, 0, kNaN},
      {"no segments", 0, 3, kGObj, 0, 0, -2.5f},
      {"a negative count", 0xFFFFFFFF, 3, kGObj, 0, 0, -2.5f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    // The id has its top bit set, so a port that narrowed it would be noticed.
    b.answers(kIdSlot, {0x80001234});
    b.answers(kCreateSlot, {k.first, k.second, k.third});
    b.put_vec(kPos, -14.5f, 92.25f, 3.0f);
    b.put_vec(kVel, 0.125f, k.fall, -0.5f);
    // Fills the fields with marks before the spawn. Bits that should be cleared, bits that should
    // be kept and a link to the next segment that was not written then all show, where zeroed
    // memory would hide them.
    for (const u32 item : {kItem, kItemB, kItemC}) {
      b.word(item + 0xDC8, 0xFFFFFFFF);
      b.word(item + 0xDCC, 0xA5);
      b.word(item + 0xE08, 0x5A5A5A5A);
    }
    b.check("spawn", kSpawn, {kOwner, kPos, kVel, k.count, k.step, 0x8000004D});
  });
}

TEST(ThunderBoltLockstep, WaitsThenFalls) {
  ThunderBolt b;
  struct Case {
    const char* what;
    u32 delay;
    f32 life;
  };
  // A delay with the top bit set tells a test against zero from a signed comparison, and
  // 0x80000000 less one becomes 0x7FFFFFFF. A life that is not a number fails ordinary
  // comparisons, and an endless one stays endless when counted down.
  const Case cases[] = {{"no delay left", 0, 3.0f},
                        {"a delay", 5, 3.0f},
                        {"a negative delay", 0xFFFFFFFE, 1.0f},
                        {"the lowest delay", 0x80000000, 0.5f},
                        {"a life not a number", 1, kNaN},
                        {"an endless life", 1, kInf}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0xDDC, k.delay);
    b.word(kItem + 0xDCC, 0x0E);
    b.put_vec(kItem + 0xDF0, 0.0f, -2.75f, 0.0f);
    b.put(kItem + 0xD44, k.life);
    b.check("wait", kWaitAnim, {kGObj});
    // Checked without a reset, so that the wait is followed directly by the fall's frame.
    b.check("fall", kFallAnim, {kGObj});
  });
}

TEST(ThunderBoltLockstep, LandsOnTheStageOrOnTheSegmentBefore) {
  ThunderBolt b;
  struct Case {
    const char* what;
    u32 index, flag, contact, owner, property, next;
    f32 y, landing_y;
  };
  // The first segment (index 0) asks the stage, and a contact answer with just the sign bit must
  // count too. Property answers of 1, 2 and the sign bit tell a test for nonzero from one for a
  // particular bit. Later segments need the flag and compare heights: 10 against 10 lands, 10.5
  // does not, and a height that is not a number makes the comparison false.
  const Case cases[] = {
      {"the first touches the stage", 0, 0, 1, kOwner, 0, kSegB, 50.0f, 0.0f},
      {"the first, the owner's property set", 0, 0, 0x80000000, kOwner, 1, kSegB, 50.0f, 0.0f},
      {"the first, the property answered 2", 0, 0, 1, kOwner, 2, kSegB, 50.0f, 0.0f},
      {"the first, the property answered the sign bit", 0, 0, 2, kOwner, 0x80000000, kSegB, 50.0f, 0.0f},
      {"the first, no owner", 0, 0, 4, 0, 0, kSegB, 50.0f, 0.0f},
      {"the first in the air", 0, 0, 0, kOwner, 0, kSegB, 50.0f, 0.0f},
      {"the first, the last segment", 0, 0, 1, kOwner, 0, 0, 50.0f, 0.0f},
      {"the first, a next without a record", 0, 0, 1, kOwner, 0, kSegC, 50.0f, 0.0f},
      {"a later one reaches the height", 2, 1, 1, kOwner, 0, kSegB, 10.0f, 10.0f},
      {"a later one below the height", 1, 1, 0, kOwner, 0, 0, 3.0f, 10.0f},
      {"a later one above the height", 1, 1, 1, kOwner, 0, kSegB, 10.5f, 10.0f},
      {"a later one without the flag", 1, 0, 1, kOwner, 0, kSegB, 3.0f, 10.0f},
      {"a later one at a height not a number", 1, 1, 1, kOwner, 0, kSegB, kNaN, 10.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    // kSegC stands for a segment whose record is gone.
    b.word(kSegC + 0x2C, k.next == kSegC ? 0 : kItemC);
    b.word(kItem + 0xDD4, k.index);
    b.word(kItem + 0xDD8, k.flag);
    b.word(kItem + 0xE0C, k.owner);
    b.word(kItem + 0xE08, k.next);
    // Both points get an x and a z of their own, so that copying the wrong vector, or just its
    // height, would be seen.
    b.put_vec(kItem + 0x4C, -7.5f, k.y, 2.0f);
    b.put_vec(kItem + 0xDFC, 1.0f, k.landing_y, 1.0f);
    b.put(kItem + 0xDE8, 5.4f);
    b.answers(kStepSlot, {k.contact});
    b.answers(kPropertySlot, {k.property});
    b.check("collision", kFallColl, {kGObj});
    b.word(kSegC + 0x2C, kItemC);
  });
}

// Ends a fall from outside, without the stage or the height being asked. The next segment, the
// position and the landed life are set because landing hands them on.
TEST(ThunderBoltLockstep, TheFighterEndsTheFall) {
  ThunderBolt b;
  b.reset();
  b.word(kItem + 0xE08, kSegB);
  b.put_vec(kItem + 0x4C, 4.0f, 5.0f, 6.0f);
  b.put(kItem + 0xDE8, 9.25f);
  b.check("end of fall", kEndFall, {kGObj});
}

TEST(ThunderBoltLockstep, LandedSegmentShrinks) {
  ThunderBolt b;
  struct Case {
    const char* what;
    f32 life, length, fall, capsule;
    u32 flags;
  };
  // The new length is the last length plus the fall speed: 13.7 - 2.5 = 11.2 shrinks, 2 - 2 = 0
  // ends, 1 - 2 = -1 goes below zero, and 13.7 - 13.699 leaves about 0.001. The huge lengths go
  // beyond what a conversion to an integer can hold, where the port must give the same answer as
  // the guest.
  const Case cases[] = {
      {"shrinks", 10.0f, 13.7f, -2.5f, 1.75f, 0},
      {"half the length", 10.0f, 13.7f, -6.85f, 1.75f, 0x40},
      {"forced marking", 10.0f, 12.0f, -3.0f, 1.75f, 0x00800040},
      {"no marking", 10.0f, 12.0f, -3.0f, 1.75f, 0x02000000},
      {"a length that ends", 10.0f, 2.0f, -2.0f, 1.75f, 0},
      {"a length below zero", 10.0f, 1.0f, -2.0f, 1.75f, 0},
      {"a tiny length", 10.0f, 13.7f, -13.699f, 1.75f, 0},
      {"a length beyond the integer range", 10.0f, 3.0e36f, 1.0e36f, 1.75f, 0},
      {"a length not a number", 10.0f, kNaN, -2.0f, 1.75f, 0},
      {"the last frame", 1.0f, 13.7f, -2.5f, 1.75f, 0},
      {"a life not a number", kNaN, 13.7f, -2.5f, 1.75f, 0},
      {"a last length of zero", 10.0f, 0.0f, 2.0f, 1.75f, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put(kItem + 0xD44, k.life);
    b.put(kItem + 0xDE0, k.length);
    b.put(kItem + 0xDF4, k.fall);
    b.put(kItem + 0xDEC, 0.625f);
    // The joint's flags decide whether it gets marked after its scale changes, so the table covers
    // several bit patterns.
    b.word(kRoot + 0x14, k.flags);
    b.check("landed", kLandedAnim, {kGObj});
  });
}

// The life of 10 and the length of 13.7 - 2.5 are chosen to carry the routine past its early ends,
// up to the point where it needs the joint.
TEST(ThunderBoltLockstep, ALandedSegmentWithoutARootJointStops) {
  ThunderBolt b;
  struct Case {
    const char* what;
  };
  // The helper works on a table of named cases, so even this single situation comes as one row.
  const Case cases[] = {{"no root joint"}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case&) {
    b.reset();
    b.word(kGObj + 0x28, 0);
    b.put(kItem + 0xD44, 10.0f);
    b.put(kItem + 0xDE0, 13.7f);
    b.put(kItem + 0xDF4, -2.5f);
    EXPECT_EQ(b.stopped_line(kLandedAnim), 791u);
    // Puts the link back by hand, so that what follows does not depend on the reset restoring it.
    b.word(kGObj + 0x28, kRoot);
  });
}

TEST(ThunderBoltLockstep, BottomPointRemovalAndForgetting) {
  ThunderBolt b;
  struct Case {
    const char* what;
    u32 index, owner, property, going;
    f32 scale;
  };
  // The object going away is the owner in some rows, and a different object or null in others, so
  // both outcomes of that comparison are run. A scale of -0.0 checks that the sign of zero is
  // treated alike.
  const Case cases[] = {
      {"the first segment", 0, kOwner, 0, kOwner, 0.5001f},
      {"the owner's property set", 0, kOwner, 1, 0x80A61000, 1.0f},
      {"the owner's property set, answered 2", 0, kOwner, 2, 0x80A61000, 1.0f},
      {"the owner's property set, the sign bit", 0, kOwner, 0x80000000, 0x80A61000, 1.0f},
      {"no owner", 0, 0, 0, kOwner, 0.01f},
      {"a later segment", 2, kOwner, 0, 0, -0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0xDD4, k.index);
    b.word(kItem + 0xE0C, k.owner);
    // Both the top and the bottom bit are set, so reading the flag as a byte or as a plain truth
    // value would give a different answer.
    b.word(kItem + 0xDD8, 0x80000001);
    b.put(kItem + 0xDEC, k.scale);
    b.put_vec(kItem + 0x4C, 3.0f, 40.1f, -1.0f);
    b.answers(kPropertySlot, {k.property});
    b.check("bottom point", kBottom, {kGObj, kOut});
    b.check("landing flag", kFlag, {kGObj});
    b.check("removal", kDestroyed, {kGObj});
    b.check("another object goes", kEvtUnk, {kGObj, k.going});
    // The four callbacks stand 8 bytes apart, so n = 3 reaches 0x802B2520.
    for (u32 n = 0; n < 4; ++n) b.check("an answering callback", 0x802B2508 + 8 * n, {kGObj});
  });
}

}  // namespace
}  // namespace item_thunder_bolt_lockstep_test
}  // namespace korv::game::item_thunder_bolt_lockstep_test
