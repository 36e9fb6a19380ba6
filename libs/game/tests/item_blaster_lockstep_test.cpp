// The blaster in lockstep against guest code written from its steps, in
// both floating-point modes: the muzzle effect for each group and another
// kind, with the holder as owner or not, and the record's shift; the fire
// request and the fire step's recoil frames, flags and missing joints with
// their assertions; the draw and put-away requests and the draw step; the
// special move's spawn with its descriptor and reset; the held state's
// sync, its release-and-remove paths and its ended path; the end state;
// state 10's scale with its assertions; the removal; the visibility, the
// common states' spawn, the pick-up and the held physics.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"
#include "rt/mismatch.h"

// Declared at global scope, ahead of the namespaces. Inside them the same line would declare a
// different function and the link would fail.
const korv::testing::GuestCode& guest_code_item_blaster();

namespace korv::game::item_blaster_lockstep_test {
namespace item_blaster_lockstep_test {
namespace {

using projectile_lockstep::Bench;
using projectile_lockstep::create;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::kLog;
using projectile_lockstep::kMade;
using projectile_lockstep::kOwner;
using projectile_lockstep::kPos;
using projectile_lockstep::kRoot;
using projectile_lockstep::next_answer;
using projectile_lockstep::stand_in;
using rt::return_kind::f1;
using rt::return_kind::none;
using rt::return_kind::r3;

// The functions that run in lockstep. kAssert is the exception: it is a callee, and its address is
// how a stopped run is recognised in the log.
constexpr u32 kHook = 0x802ADEF0, kMuzzle = 0x802ADF10, kFire = 0x802AE1D0, kFireStep = 0x802AE200;
constexpr u32 kDraw = 0x802AE538, kPutAway = 0x802AE608, kDrawStep = 0x802AE63C, kSpawn = 0x802AE8A8;
constexpr u32 kRemove = 0x802AEAB4, kHeld = 0x802AEBCC, kEndAnim = 0x802AEF10, kEndColl = 0x802AEFBC;
constexpr u32 kTen = 0x802AF064, kAssert = 0x80388220;
constexpr u32 kVisibility = 0x802ADDD0, kCommonSpawn = 0x802AE994, kPickedUp = 0x802AEB00, kHeldPhys = 0x802AEED4;
// The joint chain: root, three more first children, D, then A, B and C as
// D's siblings; the holder's root.
constexpr u32 kJ1 = 0x80A50100, kJ2 = 0x80A50200, kJ3 = 0x80A50300, kD = 0x80A50400;
// A, B and C hang off D through the sibling link at 0x8; the joints before them are linked through
// the child link at 0x10.
constexpr u32 kA = 0x80A50500, kB = 0x80A50600, kC = 0x80A50700, kHolderRoot = 0x80A60800;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Each value picks the queue of prepared answers a callee draws from. The matching callees of the
// two blaster groups share a slot, so a case sets its answers once and they reach whichever callee
// the kind selects.
enum Slot : u32 {
  kDestroySlot,
  kEffectSlot,
  kPosSlot,
  kTenSlot,
  kMuzzleSlot,
  kGripSlot,
  kRemoveSlot,
  kActionSlot,
  kEndedSlot,
  kClearSlot,
  kCreateSlot,
  kStateSlot,
  kAnimateSlot,
  kFreeSlot,
  kHoldSlot,
  kSoundSlot,
  kDirtySlot,
  kFacingSlot,
  kFlagsSlot
};

// A callee that writes the next three answers of its slot at r4.
template <u32 Target, u32 Slot>
void point(rt::Cpu& c) {
  // Logs the call before it writes, then stores three raw words through the pointer in r4. The
  // answers are float bits, so test code passes them through bits().
  testing::log_guest_registers(c, kLog, Target, 2, 0);
  for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, next_answer(c, Slot));
}

void atan2_of(rt::Cpu& c) {
  // Computes a real angle rather than taking a queued one, so wrong or swapped operands change the
  // result as well as the log. The address given here has to match the one it is registered under.
  testing::log_guest_registers(c, kLog, 0x80022C30, 0, 2);
  const f32 y = std::atan2(f32(c.regs.fpr[1].ps0), f32(c.regs.fpr[2].ps0));
  // Fills both halves of the register pair, as a single-precision result does.
  c.regs.fpr[1] = {f64(y), f64(y)};
}

void assertion(rt::Cpu& c) {
  // The call is logged before it stops, because stopped_line later reads the line number out of
  // that last entry. Stopping also keeps control from coming back into the code after a failed
  // assertion.
  testing::log_guest_registers(c, kLog, kAssert, 3, 0);
  vozaz("assertion failed");
}

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Pairs the guest code with the unit's ports and gives them one set of callees. The constructor
// then builds the joint chain and the data tables once, so a test that breaks a link has to put it
// back.
struct Blaster : Bench {
  Blaster() : Bench(guest_code_item_blaster(), {"vantor/it/kinds/itquentiblaster"}) {
    port(0x80022C30, atan2_of, f1);
    port(0x8005B880, stand_in<0x8005B880, kDestroySlot, 1>, none);
    // Callees marked r3 or f1 hand back a result in that register, and those marked none have no
    // result to compare.
    port(0x8005FDDC, stand_in<0x8005FDDC, kEffectSlot, 4>, r3);
    port(0x80086644, point<0x80086644, kPosSlot>, none);
    port(0x800BF228, stand_in<0x800BF228, kTenSlot, 1>, r3);
    port(0x800E5CB0, point<0x800E5CB0, kMuzzleSlot>, none);
    port(0x800E5D20, point<0x800E5D20, kGripSlot>, none);
    port(0x800FDC00, point<0x800FDC00, kMuzzleSlot>, none);
    port(0x800FDC70, point<0x800FDC70, kGripSlot>, none);
    port(0x800E5DC4, stand_in<0x800E5DC4, kRemoveSlot, 1>, r3);
    port(0x800FDD14, stand_in<0x800FDD14, kRemoveSlot, 1>, r3);
    port(0x800E5DE4, stand_in<0x800E5DE4, kActionSlot, 1>, r3);
    port(0x800FDD4C, stand_in<0x800FDD4C, kActionSlot, 1>, r3);
    port(0x800E5E38, stand_in<0x800E5E38, kEndedSlot, 1>, r3);
    port(0x800FDDF4, stand_in<0x800FDDF4, kEndedSlot, 1>, r3);
    port(0x800E5E90, stand_in<0x800E5E90, kClearSlot, 1>, none);
    port(0x800FDEB4, stand_in<0x800FDEB4, kClearSlot, 1>, none);
    port(0x80268B18, create<kCreateSlot>, r3);
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x802694CC, stand_in<0x802694CC, kAnimateSlot, 1>, none);
    port(0x8026A8EC, stand_in<0x8026A8EC, kFreeSlot, 1>, none);
    port(0x8026AB54, stand_in<0x8026AB54, kHoldSlot, 3>, none);
    port(0x8026AE84, stand_in<0x8026AE84, kSoundSlot, 4>, none);
    port(0x803732E8, stand_in<0x803732E8, kDirtySlot, 1>, none);
    port(kAssert, assertion, none);
    port(0x800865C0, stand_in<0x800865C0, kFacingSlot, 1>, f1);
    port(0x80371D9C, stand_in<0x80371D9C, kFlagsSlot, 2>, none);
    port(0x80371F9C, stand_in<0x80371F9C, kFlagsSlot, 2>, none);
    // From the root, four child links lead to D, and three sibling links then lead to A, B and C.
    // The fire step has to walk exactly this path to find the joints it moves.
    word(kRoot + 0x10, kJ1);
    word(kJ1 + 0x10, kJ2);
    word(kJ2 + 0x10, kJ3);
    word(kJ3 + 0x10, kD);
    word(kD + 0x8, kA);
    word(kA + 0x8, kB);
    word(kB + 0x8, kC);
    word(kOwner + 0x28, kHolderRoot);
    // Three recoil tables of 14 floats each. They lie 56 bytes apart with no gap, and their slopes
    // differ, so reading the wrong table or entry gives a different number.
    for (u32 n = 0; n < 14; ++n) {
      put(0x803F6D58 + 4 * n, 0.25f * f32(n) - 1.1f);
      put(0x803F6D90 + 4 * n, 1.0f + 0.03f * f32(n));
      put(0x803F6DC8 + 4 * n, -0.07f * f32(n));
    }
    // The five draw heights fall from 2.5 to 0.1 as the draw index goes from 0 to 4.
    for (u32 n = 0; n < 5; ++n) put(0x803F6E28 + 4 * n, 2.5f - 0.6f * f32(n));
    // Entry 4 holds 7 where the others hold their own index, so a held state that skips the table
    // and uses the action directly is found out.
    for (u32 n = 0; n < 11; ++n) word(0x803F6E3C + 4 * n, n == 4 ? 7 : n);
    // The pick-up table runs backwards: action 0 gives 8, action 8 gives 0, and actions 9 and 10
    // start over at 8 and 7.
    for (u32 n = 0; n < 11; ++n) word(0x803F6E68 + 4 * n, 8 - n % 9);
  }
  // The three fields that decide whose blaster this is. Holder and owner are separate, so a case
  // can make them disagree.
  void held(u32 kind, u32 holder, u32 owner) {
    word(kItem + 0x10, kind);
    word(kItem + 0xE7C, holder);
    word(kItem + 0x518, owner);
  }
  // Runs a check that is expected to stop at an assertion and returns the line number the
  // assertion was called with. Running through to the end, or stopping for another reason, fails
  // the test.
  u32 stopped_line(u32 fn) {
    std::string stop;
    cpu().regs.gpr[3] = kGObj;
    ++counts[fn];
    try {
      bench.check(fn);
    } catch (...) {
      stop = rt::describe_vozaz(std::current_exception());
    }
    EXPECT_NE(stop.find("assertion failed"), std::string::npos) << stop;
    // A difference between the two sides also ends the check with an exception, so the text is
    // searched for that as well; otherwise a mismatch could pass as the expected stop.
    EXPECT_EQ(stop.find("mismatch"), std::string::npos) << stop;
    // The log starts with a four-byte count, followed by entries of one fixed size. With one call
    // logged the last entry is at kLog + 4; the assertion is always last, because it doesn't
    // return.
    const u32 last = kLog + 4 + testing::kWideCallLogEntry * (logged_calls() - 1);
    EXPECT_EQ(rt::read32(cpu(), last), kAssert);
    // The entry begins with the target and the registers follow, so offset 8 is the second
    // argument, which carries the line number.
    return rt::read32(cpu(), last + 8);
  }
};

TEST(BlasterLockstep, MuzzleEffectAndRecord) {
  Blaster b;
  struct Case {
    const char* what;
    u32 kind, holder, owner, pending;
  };
  // Kinds 74 and 75 form one group and 138 and 139 the other; 73 and 140 sit just outside them.
  // The pending value 0x80000000 tells a test for nonzero apart from a test for greater than zero.
  const Case cases[] = {
      {"the first group", 74, kOwner, kOwner, 1},     {"the first group's other kind", 75, kOwner, kOwner, 1},
      {"the copy", 138, kOwner, kOwner, 1},           {"the copy's other kind", 139, kOwner, kOwner, 0x80000000},
      {"another kind", 140, kOwner, kOwner, 1},       {"nothing pending", 74, kOwner, kOwner, 0},
      {"the holder not the owner", 74, kOwner, 0, 1}, {"below the first group", 73, kOwner, kOwner, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.held(k.kind, k.holder, k.owner);
    b.word(kItem + 0xE74, k.pending);
    // Six slots in each of four arrays that lie back to back, the last ending at the pending word
    // at 0xE74. Each slot is distinct, so a shift that goes one too far or copies in the wrong
    // direction shows up.
    for (u32 n = 0; n < 6; ++n) {
      b.word(kItem + 0xDE4 + 4 * n, 0xE0000 + n);
      b.word(kItem + 0xDFC + 4 * n, 0xF0000 + n);
      b.put_vec(kItem + 0xE14 + 12 * n, f32(n), -f32(n), 0.5f * f32(n));
      // The NaN has to move up with its bits unchanged, like the other angles.
      b.put(kItem + 0xE5C + 4 * n, n == 2 ? kNaN : 0.1f * f32(n));
    }
    // The holder's position and the two points on the blaster differ in each coordinate, so a
    // difference taken between the wrong pair gives another offset or angle.
    b.answers(kPosSlot, {bits(10.5f), bits(-3.25f), bits(0.75f)});
    b.answers(kMuzzleSlot, {bits(12.3f), bits(1.7f), bits(-0.4f)});
    b.answers(kGripSlot, {bits(11.1f), bits(0.2f), bits(0.1f)});
    b.answers(kEffectSlot, {0xABCD0001});
    b.check("muzzle effect", kMuzzle, {kGObj});
    b.check("hook", kHook, {kGObj});
  });
}

TEST(BlasterLockstep, FireRequestAndRecoilFrames) {
  Blaster b;
  struct Case {
    const char* what;
    u32 frame, flags;
  };
  // Frames 0, 1, 12 and 13 cover both ends of the 14-entry tables. The flag words are the ones the
  // state 10 test calls already dirty, forced marking and no marking.
  const Case cases[] = {{"at rest", 0, 0},
                        {"the first frame", 1, 0x40},
                        {"the twelfth frame", 12, 0x00800040},
                        {"the last frame", 13, 0x02000000},
                        {"a frame past the table", 14, 0}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0xDD4, k.frame);
    for (const u32 j : {kA, kB, kC}) b.word(j + 0x14, k.flags);
    // Frame 14 reads 14 * 4 = 56 bytes in, which is past the table's end. For the first two tables
    // that address is entry 0 of the next one, so known values are planted there.
    if (k.frame == 14) b.put(0x803F6D58 + 56, 9.0f);
    if (k.frame == 14) b.put(0x803F6D90 + 56, 9.0f);
    if (k.frame == 14) b.put(0x803F6DC8 + 56, 9.0f);
    // The step comes before the request, because the request sets the frame to 1 and would wipe
    // out the frame this case is about.
    b.check("fire step", kFireStep, {kGObj});
    b.check("fire request", kFire, {kGObj});
    b.check("fire request without an object", kFire, {0});
  });
}

TEST(BlasterLockstep, MissingJointsEndTheFireStepOrStopIt) {
  Blaster b;
  struct Case {
    const char* what;
    u32 at, value, line;  // line 0: returns
  };
  // Each case overwrites one word: a link set to zero, or C's flags. A break before A ends the
  // step quietly, while a missing B or C, or the quaternion flag on C, stops at the given line.
  const Case cases[] = {{"no root", kGObj + 0x28, 0, 0}, {"no joint on the way", kJ2 + 0x10, 0, 0},
                        {"no A", kD + 0x8, 0, 0},        {"no B", kA + 0x8, 0, 791},
                        {"no C", kB + 0x8, 0, 639},      {"C in quaternions", kC + 0x14, 0x20000, 640}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    // The chain is built only in the constructor, so the old word is saved here and written back
    // at the end. Without that, each later case would meet this case's break as well.
    const u32 kept = rt::read32(b.cpu(), k.at);
    b.word(kItem + 0xDD4, 3);
    b.word(k.at, k.value);
    if (k.line == 0)
      b.check("fire step", kFireStep, {kGObj});
    else
      EXPECT_EQ(b.stopped_line(kFireStep), k.line);
    b.word(k.at, kept);
  });
}

TEST(BlasterLockstep, DrawAndPutAway) {
  Blaster b;
  struct Case {
    const char* what;
    u32 kind, index, step, sounded;
  };
  // The index runs from 0 (put away) to 4 (drawn), and the step is what gets added to it;
  // 0xFFFFFFFF is -1. The last case goes from 3 by 2, landing on 5, beyond the last table entry.
  const Case cases[] = {
      {"put away, first draw", 74, 0, 0, 0},
      {"the copy's other kind", 139, 0, 0, 0},
      {"another kind", 76, 0, 0, 0},
      {"drawn", 75, 4, 0, 0},
      {"mid-draw, sounded", 138, 2, 1, 1},
      {"putting away", 74, 3, 0xFFFFFFFF, 1},
      {"one from put away", 74, 1, 0xFFFFFFFF, 1},
      {"a step past drawn", 74, 3, 2, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0x10, k.kind);
    b.word(kItem + 0xDD8, k.index);
    b.word(kItem + 0xDDC, k.step);
    b.word(kItem + 0xDE0, k.sounded);
    // The step runs first, on the case's own index and step, because draw and put away overwrite
    // those fields. The steps after each request then run on what the request left.
    b.check("draw step", kDrawStep, {kGObj});
    b.check("draw", kDraw, {kGObj});
    b.check("draw step", kDrawStep, {kGObj});
    b.check("put away", kPutAway, {kGObj});
    b.check("draw step", kDrawStep, {kGObj});
    // The steps above have moved the index, so it is set back to see the put-away request from
    // this case's starting point.
    b.word(kItem + 0xDD8, k.index);
    b.check("put away", kPutAway, {kGObj});
    b.check("draw without an object", kDraw, {0});
    b.check("put away without an object", kPutAway, {0});
    // kMade is an object whose record link is cleared, which tests the check on the record apart
    // from the check on the object. The link is restored below for the next case.
    b.word(kMade + 0x2C, 0);
    b.check("draw without a record", kDraw, {kMade});
    b.check("put away without a record", kPutAway, {kMade});
    b.check("draw step without a record", kDrawStep, {kMade});
    b.word(kMade + 0x2C, kItem);
  });
}

TEST(BlasterLockstep, SpawnForTheSpecialMove) {
  Blaster b;
  struct Case {
    const char* what;
    u32 holder, made;
    f32 facing;
  };
  const Case cases[] = {{"made", kOwner, kMade, -1.0f}, {"none made", kOwner, 0, 1.0f}, {"no holder", 0, kMade, 1.0f}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    // A zero answer stands for a creation that failed; the spawn then has no object to reset or
    // hand over.
    b.answers(kCreateSlot, {k.made});
    b.put_vec(kPos, 5.5f, 6.5f, 7.5f);
    b.word(kItem + 0xDCC, 0xFF);
    // Fills the item's variables with a different word at each offset. Words the reset clears and
    // words it leaves alone can then be told apart, where zeros would hide a missing store.
    for (u32 off = 0xDAC; off < 0xE80; off += 4) b.word(kItem + off, 0x5A5A0000 + off);
    b.cpu().regs.fpr[1] = {f64(k.facing), f64(k.facing)};
    // The third argument is 49 with the top bit set, which shows that the word is handed on at
    // full width.
    b.check("spawn", kSpawn, {k.holder, kPos, 0x80000031, 74});
  });
}

TEST(BlasterLockstep, HeldStateDecides) {
  Blaster b;
  struct Case {
    const char* what;
    u32 kind, state, holder, owner, sync_action, action, gone, ended;
  };
  // The last four columns are answers: the action seen by the state sync, the action seen by the
  // decision after it, the slot check and the ended check. For kind 75 in state 1, action 4 looks
  // up 7 in the table.
  const Case cases[] = {
      {"carries on", 74, 3, kOwner, kOwner, 3, 3, 0, 0},
      {"the state follows the action", 75, 1, kOwner, kOwner, 4, 4, 0, 0},
      {"the copy follows its action", 138, 0, kOwner, kOwner, 6, 6, 0, 0},
      {"state 2 is left alone", 74, 2, kOwner, kOwner, 0, 0, 0, 0},
      {"state 8 is left alone", 139, 8, kOwner, kOwner, 1, 1, 0, 0},
      {"no holder", 74, 2, 0, kOwner, 0, 0, 0, 0},
      {"no holder and no owner", 74, 2, 0, 0, 0, 0, 0, 0},
      {"another kind", 76, 3, kOwner, kOwner, 0, 0, 0, 0},
      {"action 9", 74, 2, kOwner, kOwner, 0, 9, 0, 0},
      {"the copy's action 9, not owned", 139, 2, kOwner, 0x80A61000, 0, 9, 0, 0},
      {"the blaster slot is empty", 75, 2, kOwner, kOwner, 0, 1, 1, 0},
      {"the copy's slot is empty", 138, 2, kOwner, kOwner, 0, 1, 1, 0},
      {"a gone answer other than 1", 74, 2, kOwner, kOwner, 0, 1, 2, 0},
      {"the action ended", 74, 2, kOwner, kOwner, 0, 1, 0, 0x80000000},
      {"the copy's action ended", 139, 5, kOwner, kOwner, 0, 1, 0, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.held(k.kind, k.holder, k.owner);
    b.word(kItem + 0x24, k.state);
    b.answers(kActionSlot, {k.sync_action, k.action});
    // In state 2 and from 5 up the sync doesn't ask for the action, so the first question already
    // comes from the decision. The queue must then hold that answer alone, or the decision would
    // get the one meant for the sync.
    if (k.state == 2 || k.state >= 5) b.answers(kActionSlot, {k.action});
    b.answers(kRemoveSlot, {k.gone});
    b.answers(kEndedSlot, {k.ended});
    b.check("held", kHeld, {kGObj});
  });
}

TEST(BlasterLockstep, EndStateAndRemoval) {
  Blaster b;
  struct Case {
    const char* what;
    u32 kind, holder, owner;
  };
  // The owner of 0 with a holder present, and the case with neither, cover the paths where there
  // is nobody or the wrong one to release from.
  const Case cases[] = {{"the first group", 74, kOwner, kOwner},
                        {"the copy", 139, kOwner, kOwner},
                        {"not the owner", 75, kOwner, 0},
                        {"another kind", 140, kOwner, kOwner},
                        {"no holder, no owner", 138, 0, 0}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.held(k.kind, k.holder, k.owner);
    b.check("end animation", kEndAnim, {kGObj});
    // Ending clears the owner and the holder, so both are set again before each check; otherwise
    // the later ones would only see an empty-handed blaster.
    b.held(k.kind, k.holder, k.owner);
    b.check("end collision", kEndColl, {kGObj});
    b.held(k.kind, k.holder, k.owner);
    b.check("removal", kRemove, {kGObj});
    b.check("removal of nothing", kRemove, {0});
    b.word(kMade + 0x2C, 0);
    b.check("end without a record", kEndAnim, {kMade});
    b.word(kMade + 0x2C, kItem);
  });
}

TEST(BlasterLockstep, StateTenTakesTheHoldersScale) {
  Blaster b;
  struct Case {
    const char* what;
    u32 holder, answer, flags;
    f32 scale;
  };
  // The answers 2 and 0x80000000 separate a test for exactly 1 from a test for nonzero. The NaN
  // and the negative scale have to be copied without being changed.
  const Case cases[] = {{"in the holder's states", kOwner, 1, 0, 1.35f},
                        {"already dirty", kOwner, 1, 0x40, -0.5f},
                        {"forced marking", kOwner, 1, 0x00800040, kNaN},
                        {"no marking", kOwner, 1, 0x02000000, 2.0f},
                        {"other states", kOwner, 0, 0, 1.35f},
                        {"an answer other than 1", kOwner, 2, 0, 1.35f},
                        {"the sign bit alone", kOwner, 0x80000000, 0, 1.35f},
                        {"no holder", 0, 1, 0, 1.35f}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0xE7C, k.holder);
    b.word(kRoot + 0x14, k.flags);
    b.put(kHolderRoot + 0x30, k.scale);
    b.answers(kTenSlot, {k.answer});
    b.check("state 10", kTen, {kGObj});
  });
  // The stops are run outside the loop, since a stopped check goes through stopped_line and not
  // the plain one. First the holder has no root, then the blaster itself has none.
  b.reset();
  b.word(kItem + 0xE7C, kOwner);
  b.answers(kTenSlot, {1});
  b.word(kOwner + 0x28, 0);
  EXPECT_EQ(b.stopped_line(kTen), 888u);
  // Put back before the next stop, so that the second assertion can only come from the blaster's
  // own missing root.
  b.word(kOwner + 0x28, kHolderRoot);
  b.reset();
  b.answers(kTenSlot, {1});
  b.word(kGObj + 0x28, 0);
  EXPECT_EQ(b.stopped_line(kTen), 760u);
  b.word(kGObj + 0x28, kRoot);
}

TEST(BlasterLockstep, VisibilitySpawnForTheCommonStatesAndPickUp) {
  Blaster b;
  struct Case {
    const char* what;
    u32 kind, mode, asked, script, action;
  };
  // The asked mode is compared with the current one: 2 after 2 changes nothing, while 0x80000002
  // has to count as its own mode and not as 2.
  const Case cases[] = {
      {"shown to put away", 74, 1, 2, 0, 0},
      {"put away again", 139, 2, 2, 0, 5},
      {"hidden to shown", 75, 0, 1, 0, 8},
      {"shown to hidden", 138, 1, 0, 0, 9},
      {"another mode", 74, 1, 3, 0, 1},
      {"another kind put away", 140, 1, 2, 0, 2},
      {"a script variable set", 74, 1, 1, 0x80, 3},
      {"a high mode word", 75, 0, 0x80000002, 0, 4},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0x10, k.kind);
    b.word(kItem + 0xE78, k.mode);
    b.check("visibility", kVisibility, {kGObj, k.asked});
    // With the root gone the joints can't be reached, so this checks what is done to the mode and
    // the sound alone. The link goes back before anything else needs it.
    b.word(kGObj + 0x28, 0);
    b.check("visibility without a root", kVisibility, {kGObj, 2});
    b.word(kGObj + 0x28, kRoot);
    b.check("visibility of nothing", kVisibility, {0, 1});
    // A fresh start, so the spawn doesn't see what the visibility checks left behind.
    b.reset();
    b.answers(kCreateSlot, {kMade});
    b.answers(kPosSlot, {std::bit_cast<u32>(-6.5f), std::bit_cast<u32>(4.25f), std::bit_cast<u32>(9.0f)});
    b.float_answers(kFacingSlot, {-1.0f});
    // The part and the kind both carry the top bit: 0x8000008A is 138 with it set, which is not
    // the copy's kind when the whole word is compared.
    b.check("common spawn", kCommonSpawn, {kOwner, 0x80000031, 0x8000008A});
    b.check("common spawn without a holder", kCommonSpawn, {0, 1, 74});
    b.reset();
    b.word(kItem + 0x10, k.kind);
    b.word(kItem + 0xE7C, kOwner);
    b.word(kItem + 0xDB0, k.script);
    b.answers(kActionSlot, {k.action});
    b.check("pick-up", kPickedUp, {kGObj});
    // The held physics runs the draw step and then the recoil, so both are put in mid-course: the
    // index goes on from 2 by 1, and the recoil from frame 5.
    b.word(kItem + 0xDD8, 2);
    b.word(kItem + 0xDDC, 1);
    b.word(kItem + 0xDD4, 5);
    b.check("held physics", kHeldPhys, {kGObj});
  });
}

}  // namespace
}  // namespace item_blaster_lockstep_test
}  // namespace korv::game::item_blaster_lockstep_test
