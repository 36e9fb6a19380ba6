// The Quoggle in lockstep against guest code written from its steps, in
// both floating-point modes, over fixtures that vary the facing, the air
// state, the timer halfword, the hop flag, the velocity, the damage total
// and hit points, the joint's translation, history and flags and the sight
// box, with the callees answering each value in turn: the set-up, the
// damage sum and defeat choice, every state entry, every state's callbacks
// with the target check, the logic callbacks and the joint-driven motion.
#include <gtest/gtest.h>

#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

// Declared at global scope, before the test's namespaces open, so that the name refers to the
// global function and not to one inside them.
const korv::testing::GuestCode& guest_code_item_quoggle_states();

namespace korv::game::item_quoggle_states_lockstep_test {
namespace item_quoggle_states_lockstep_test {
namespace {

using projectile_lockstep::kAttrs;
using projectile_lockstep::kCommonAttrs;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::kLog;
using projectile_lockstep::stand_in;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kStats = 0x80A34000, kWalkerData = 0x80A35000, kJointTable = 0x80A36000, kJoint = 0x80A37000;
constexpr u32 kMouth = 0x80A38000, kFighter = 0x80B10000, kTarget = 0x80B12000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Each slot is a queue of answers for one kind of callee. The test fills the first seven for each
// case; kOtherSlot serves callees whose answer no case sets. Counting starts at 1.
enum Slot : u32 { kAnimSlot = 1, kStepSlot, kKnockSlot, kNearestSlot, kFacingSlot, kExtraSlot, kRandSlot, kOtherSlot };

// ftLib_GetPos: logged, then the case's opponent position written at r4.
void opponent_position(rt::Cpu& c) {
  // The arguments are logged before the writes below, so the log holds what the caller passed.
  testing::log_guest_registers(c, kLog, 0x80086644, 2, 0);
  // Copying whole words keeps the bit patterns, so a NaN or an infinity in the case's position
  // arrives unchanged.
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[4] + k, rt::read32(c, kTarget + k));
  // The PowerPC calling convention lets a callee destroy these registers. Filling them with known
  // junk, 0x5A5A5A05 in r5 up to 0x5A5A5A0C in r12, exposes code that expects a value to survive
  // the call.
  for (u32 r = 5; r <= 12; ++r) c.regs.gpr[r] = 0x5A5A5A00 + r;
  // f0 to f13 are volatile as well. The two halves differ, f1 becoming {-56.0, 67.0}, so a mix-up
  // of the paired halves shows.
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-55.0 - r, 66.0 + r};
}

// lb_8000B1CC: logged, then a world position written at r5.
void world_position(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x8000B1CC, 3, 0);
  // The three words are the singles 10.0, -21.0 and 0.25, distinct so that swapped axes would be
  // noticed.
  rt::write32(c, c.regs.gpr[5], 0x41200000);
  rt::write32(c, c.regs.gpr[5] + 4, 0xC1A80000);
  rt::write32(c, c.regs.gpr[5] + 8, 0x3E800000);
  for (u32 r = 6; r <= 12; ++r) c.regs.gpr[r] = 0x5A5A5A00 + r;
}

// it_802762B0 and it_802762BC: logged, then the air state of the Item at r3
// set as they set it.
template <u32 Target, u32 Air>
void air_state(rt::Cpu& c) {
  // The Item's address is taken first, because stand_in is free to replace r3 with its answer.
  const u32 item = c.regs.gpr[3];
  stand_in<Target, kOtherSlot, 1>(c);
  // Without this store, a caller that reads the air state after the call would still branch on the
  // old one.
  rt::write32(c, item + 0xC0, Air);
}

// Loads the guest code beside the Quoggle's unit and gives both the same callees. The return kind
// speaks of r3 alone: 0x8026B684, 0x8027CBFC and 0x80380528 answer a float through their slots and
// are still registered as none.
struct Bench : projectile_lockstep::Bench {
  Bench() : projectile_lockstep::Bench(guest_code_item_quoggle_states(), {"vantor/it/kinds/itquoggle"}) {
    port(0x80272C6C, stand_in<0x80272C6C, kAnimSlot, 1>, r3);
    // stand_in takes its target as a template argument, which a loop variable cannot supply, so
    // the comparison picks the matching instantiation.
    for (const u32 step : {0x8026DA70u, 0x8026D5CCu, 0x8026DA08u})
      port(step,
           step == 0x8026DA70   ? stand_in<0x8026DA70, kStepSlot, 1>
           : step == 0x8026D5CC ? stand_in<0x8026D5CC, kStepSlot, 1>
                                : stand_in<0x8026DA08, kStepSlot, 1>,
           r3);
    // These two also log their second argument, the address of the state entry to use on a change
    // of footing.
    port(0x8026E414, stand_in<0x8026E414, kStepSlot, 2>, r3);
    port(0x8026D62C, stand_in<0x8026D62C, kStepSlot, 2>, r3);
    port(0x8027C794, stand_in<0x8027C794, kOtherSlot, 1>, r3);
    port(0x8027C824, stand_in<0x8027C824, kStepSlot, 2>, r3);
    port(0x8027C79C, stand_in<0x8027C79C, kStepSlot, 1>, r3);
    port(0x80272860, stand_in<0x80272860, kOtherSlot, 1, 2>, none);
    port(0x8026B894, stand_in<0x8026B894, kOtherSlot, 2>, none);
    port(0x8027B798, stand_in<0x8027B798, kKnockSlot, 2>, r3);
    port(0x8008627C, stand_in<0x8008627C, kNearestSlot, 2>, r3);
    port(0x80086644, opponent_position, none);
    port(0x8000B1CC, world_position, none);
    port(0x8026B684, stand_in<0x8026B684, kFacingSlot, 1>, none);
    port(0x8027CBFC, stand_in<0x8027CBFC, kExtraSlot, 1>, none);
    port(0x80380528, stand_in<0x80380528, kRandSlot, 0>, none);
    port(0x802E8ADC, stand_in<0x802E8ADC, kOtherSlot, 3, 3, 4>, none);
    port(0x800436D8, stand_in<0x800436D8, kOtherSlot, 2>, none);
    port(0x8027C56C, stand_in<0x8027C56C, kOtherSlot, 1, 1>, none);
    port(0x8027C8D0, stand_in<0x8027C8D0, kOtherSlot, 2, 1>, none);
    port(0x8027C0A8, stand_in<0x8027C0A8, kOtherSlot, 1, 2>, none);
    port(0x80268E5C, stand_in<0x80268E5C, kOtherSlot, 3>, none);
    port(0x8026AE84, stand_in<0x8026AE84, kOtherSlot, 4>, r3);
    port(0x80030E44, stand_in<0x80030E44, kOtherSlot, 2>, none);
    port(0x8027B964, stand_in<0x8027B964, kOtherSlot, 2>, none);
    port(0x8027BA54, stand_in<0x8027BA54, kOtherSlot, 2>, none);
    port(0x802762B0, air_state<0x802762B0, 0>, none);
    port(0x802762BC, air_state<0x802762BC, 1>, none);
    for (const u32 one : {0x8027B730u, 0x8027542Cu, 0x80275270u, 0x8027C9D8u, 0x802756D0u, 0x80275474u, 0x8027CE44u,
                          0x8027CAD8u, 0x802763E0u, 0x8027CBA4u, 0x8027CB3Cu, 0x803732E8u})
      port(one, one_arg(one), none);
    // The single 0.2 beside the shared constants.
    word(cpu().regs.gpr[2] + 0x7100, 0x3E4CCCCD);
    word(kAttrs + 0x00, kStats);
    word(0x804D6D40, kWalkerData);
    // The joint table holds pointers: the word at +4 is the joint whose translation drives the
    // motion, the word at +0x38 the one whose world position is asked for when spitting.
    word(kItem + 0xBBC, kJointTable);
    word(kJointTable + 4, kJoint);
    word(kJointTable + 0x38, kMouth);
    put(kCommonAttrs + 0x10, 0.35f);
  }
  // Maps an address to its one-argument stub. The default belongs to 0x803732E8, so an address
  // added to the constructor's list without a case here would be logged under the wrong target.
  static rt::HostFn one_arg(u32 target) {
    switch (target) {
      case 0x8027B730: return stand_in<0x8027B730, kOtherSlot, 1>;
      case 0x8027542C: return stand_in<0x8027542C, kOtherSlot, 1>;
      case 0x80275270: return stand_in<0x80275270, kOtherSlot, 1>;
      case 0x8027C9D8: return stand_in<0x8027C9D8, kOtherSlot, 1>;
      case 0x802756D0: return stand_in<0x802756D0, kOtherSlot, 1>;
      case 0x80275474: return stand_in<0x80275474, kOtherSlot, 1>;
      case 0x8027CE44: return stand_in<0x8027CE44, kOtherSlot, 1>;
      case 0x8027CAD8: return stand_in<0x8027CAD8, kOtherSlot, 1>;
      case 0x802763E0: return stand_in<0x802763E0, kOtherSlot, 1>;
      case 0x8027CBA4: return stand_in<0x8027CBA4, kOtherSlot, 1>;
      case 0x8027CB3C: return stand_in<0x8027CB3C, kOtherSlot, 1>;
      default: return stand_in<0x803732E8, kOtherSlot, 1>;
    }
  }
};

// The initialisers in kFixtures are positional, so a field added or moved here must be moved in
// every fixture too.
struct Fixture {
  const char* what;
  f32 facing, saved_facing;
  u32 air, hop, state;
  // Both are halfwords; the fixtures include 0x8000 and 0xFFFF, where a signed and an unsigned
  // reading differ.
  u16 timer, look_wait;
  f32 vx, vy;
  u32 total, hp;
  // The joint's present translation and the one remembered from before, whose difference the
  // motion is made from.
  f32 jx, jy, jz, px, py, pz;
  u32 joint_flags;
  // The sight limits, the factor for the fall and the threshold that the random number is compared
  // with.
  f32 sight_x, sight_y, fall_scale, chance;
  f32 ox, oy;
};

// The values sit on edges. 0.2f has its neighbouring singles 0.19999999f and 0.20000002f in other
// fixtures. With the Item at (10, 20) and limits of 5 and 2, the opponent at (5, 22) is exactly on
// both. A total of 16777217 cannot be held by a single and would round to 16777216, that fixture's
// hit points. The flags 0xFDFFFFBF set every bit but 0x02000000 and 0x40, which other fixtures
// set.
const Fixture kFixtures[] = {
    {"on the floor, facing right",
     1.0f,
     -1.0f,
     0,
     0,
     0,
     0,
     0x8123,
     2.0f,
     0.2f,
     8,
     10,
     1.0f,
     2.0f,
     16777216.0f,
     0.5f,
     1.0e-8f,
     -1.0f,
     0,
     5.0f,
     2.0f,
     0.75f,
     0.25f,
     15.0f,
     20.0f},
    {"airborne, facing left",
     -1.0f,
     1.0f,
     1,
     1,
     6,
     1,
     0,
     -3.0f,
     0.19999999f,
     0x7FFFFF00,
     0x7FFFFFFF,
     -4.5f,
     0.1f,
     3.3f,
     0.0f,
     0.0f,
     0.0f,
     0x00800040,
     5.0f,
     2.0f,
     1.1f,
     1.0f,
     10.0f,
     21.0f},
    {"air state 2, timer at the lowest halfword",
     0.5f,
     0.0f,
     2,
     0x80000000,
     3,
     0x8000,
     1,
     1.0e38f,
     kNaN,
     0,
     0xFFFFFFFF,
     kNaN,
     -0.0f,
     1.0e30f,
     2.0f,
     3.0f,
     -1.0e30f,
     0x02000000,
     kNaN,
     2.0f,
     3.0e38f,
     kNaN,
     6.0f,
     18.0f},
    {"a NaN facing, the timer at -1",
     kNaN,
     -0.0f,
     0,
     0,
     0,
     0xFFFF,
     0xFFFF,
     -0.0f,
     0.20000002f,
     0x80000000,
     0,
     0.25f,
     0.5f,
     -0.75f,
     0.25f,
     0.5f,
     -0.75f,
     0x40,
     5.0f,
     kNaN,
     -0.5f,
     -1.0f,
     10.0f,
     20.0f},
    {"facing -0.0, at the sight limits",
     -0.0f,
     -1.0f,
     0,
     0,
     2,
     0,
     22,
     7.0f,
     -5.0f,
     16777217,
     16777216,
     3.0f,
     4.0f,
     5.0f,
     1.0f,
     1.0f,
     1.0f,
     0xFDFFFFBF,
     5.0f,
     2.0f,
     0.1f,
     0.5f,
     5.0f,
     22.0f},
};

// Writes the whole starting state again after each reset, so stores made by the previous function
// do not decide the next case.
void lay(Bench& b, const Fixture& x) {
  b.put(kItem + 0x2C, x.facing);
  b.put(kItem + 0x30, x.saved_facing);
  b.word(kItem + 0xC0, x.air);
  b.word(kItem + 0xE00, x.hop);
  b.word(kItem + 0x24, x.state);
  // The halfword just before the timer gets a marker, so a timer access of the wrong width or
  // offset reads or destroys 0x4444.
  rt::write16(b.cpu(), kItem + 0xE04, 0x4444);
  rt::write16(b.cpu(), kItem + 0xE06, x.timer);
  rt::write16(b.cpu(), kAttrs + 0x1C, x.look_wait);
  b.put_vec(kItem + 0x40, x.vx, x.vy, 9.0f);
  b.put_vec(kItem + 0x4C, 10.0f, 20.0f, 0.0f);
  // 0x7F800001 is a signalling NaN. A copy that converts it as a float on the host can turn it
  // into 0x7FC00001, so it tells a word copy from a converting one.
  b.word(kItem + 0x37C, 0x7F800001);
  b.word(kItem + 0x380, 0xFFFFFFFF);
  b.put(kItem + 0x384, 4.5f);
  b.word(kItem + 0xC9C, x.total);
  b.word(kStats, x.hp);
  // Nonzero, so that clearing the word, as the bounce entry does, leaves a trace.
  b.word(kItem + 0xDEC, 0x44);
  b.word(kItem + 0xD5C, 0x77);
  rt::write8(b.cpu(), kItem + 0xDCA, 0xFF);
  // Bit 0x40 starts clear, so the set-up's setting of it is visible, while 0x80 and 0x01 show
  // whether the neighbouring bits survive.
  rt::write8(b.cpu(), kItem + 0xDCB, 0x81);
  b.put_vec(kJoint + 0x38, x.jx, x.jy, x.jz);
  b.word(kJoint + 0x14, x.joint_flags);
  b.put_vec(kItem + 0xDF4, x.px, x.py, x.pz);
  b.put(kAttrs + 0x04, x.fall_scale);
  b.put(kAttrs + 0x08, x.sight_x);
  b.put(kAttrs + 0x0C, x.sight_y);
  // The next three floats go to the stone's spawn call. They differ in size and sign, so arguments
  // in the wrong order do not compare equal.
  b.put(kAttrs + 0x10, 1.25f);
  b.put(kAttrs + 0x14, -0.375f);
  b.put(kAttrs + 0x18, 2.5f);
  b.put(kWalkerData + 8, x.chance);
  // The huge depth would spoil the result if the sight test took z into account.
  b.put_vec(kTarget, x.ox, x.oy, 1.0e30f);
}

struct Answers {
  const char* what;
  u32 anim, step, knock, nearest;
  f32 facing, extra, random;
};
// 0x80000000 and 0xFFFFFFFF are nonzero but negative as signed words, which separates a test
// against zero from a test for a positive value. The random 0.5 meets a chance of 0.5 in the last
// fixture, so the tie is covered too.
const Answers kAnswers[] = {
    {"ended, no contact, nobody", 0, 0, 0, 0, -1.0f, 2.0f, 0.5f},
    {"running, contact, launched, an opponent", 1, 1, 1, kFighter, 1.0f, 2.9f, 0.125f},
    {"ended, negative contact, an opponent", 0, 0xFFFFFFFF, 0x80000000, kFighter, 0.0f, kNaN, 0.999f},
    {"running, no contact, an opponent", 0x80000000, 0, 0, kFighter, kNaN, -0.5f, kNaN},
};

constexpr u32 kFunctions[] = {0x802E4A44, 0x802E4B00, 0x802E4C08, 0x802E4C68, 0x802E4CB0, 0x802E4D78, 0x802E4DB4,
                              0x802E4DF8, 0x802E4E00, 0x802E4E30, 0x802E4E6C, 0x802E4F18, 0x802E4FB0, 0x802E4FD8,
                              0x802E503C, 0x802E50B0, 0x802E51C4, 0x802E521C, 0x802E52E0, 0x802E53C8, 0x802E5428,
                              0x802E5514, 0x802E5554, 0x802E561C, 0x802E5644, 0x802E568C, 0x802E5690, 0x802E56E8,
                              0x802E5738, 0x802E5780, 0x802E57B0, 0x802E57D4, 0x802E5834, 0x802E587C, 0x802E5880,
                              0x802E58A0, 0x802E5900, 0x802E5908, 0x802E5924, 0x802E5944, 0x802E595C, 0x802E5AA4};

TEST(QuoggleStatesLockstep, EveryFunctionOverTheFixtures) {
  Bench b;
  for (const u32 fn : kFunctions) {
    SCOPED_TRACE(::testing::Message() << std::hex << fn);
    both_fp_modes::for_cases_in_both_fp_modes(kAnswers, [&](const Answers& a) {
      for (const Fixture& x : kFixtures) {
        SCOPED_TRACE(x.what);
        b.reset();
        // Clears the rounding mode and the sticky exception bits, so one case's arithmetic does
        // not colour the next comparison.
        b.cpu().regs.fpscr = 0;
        b.answers(kAnimSlot, {a.anim});
        // Two answers are queued because several callees share this slot and some functions, such
        // as 0x802E5554, contain calls to two of them.
        b.answers(kStepSlot, {a.step, a.step});
        b.answers(kKnockSlot, {a.knock});
        b.answers(kNearestSlot, {a.nearest});
        b.float_answers(kFacingSlot, {a.facing});
        b.float_answers(kExtraSlot, {a.extra});
        b.float_answers(kRandSlot, {a.random});
        lay(b, x);
        if (fn == 0x802E595C) {
          b.check("joint-driven motion", fn, {kJoint, kItem});
          // A null joint with a valid Item takes the function down its early path; both sides must
          // then agree there too.
          b.check("no joint", fn, {0, kItem});
        } else if (fn == 0x802E5AA4) {
          b.check("an object removed", fn, {kGObj, 0x80B20004});
        } else {
          b.check("quoggle function", fn, {kGObj});
        }
      }
    });
  }
}

}  // namespace
}  // namespace item_quoggle_states_lockstep_test
}  // namespace korv::game::item_quoggle_states_lockstep_test
