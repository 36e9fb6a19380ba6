// The falling apple in lockstep against guest code written from its steps,
// in both floating-point modes: the spawn over the two chances and the
// draw (below, at and above each bound, NaN) with and without the second
// kind, the state-0 entry's lifetime, spread and z speed, the burst mark,
// the fall toward the plane and the bounce over every contact word, the
// animation step's flicker around its bounds, and every entry and logic
// callback.
#include <gtest/gtest.h>

#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

// Stays outside the namespaces so that it names the function with the embedded guest code, which
// is defined in another translation unit.
const korv::testing::GuestCode& guest_code_item_gnarlow_apple();

namespace korv::game::item_gnarlow_apple_lockstep_test {
namespace item_gnarlow_apple_lockstep_test {
namespace {

using projectile_lockstep::Bench;
using projectile_lockstep::kAttrs;
using projectile_lockstep::kCommonAttrs;
using projectile_lockstep::kCommonData;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::kLog;
using projectile_lockstep::kMade;
using projectile_lockstep::kOwner;
using projectile_lockstep::kPos;
using projectile_lockstep::kRoot;
using projectile_lockstep::stand_in;
using rt::return_kind::f1;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kSpawn = 0x802EE200, kFalling = 0x802EE374, kAnim0 = 0x802EE434, kPhys0 = 0x802EE544;
constexpr u32 kColl0 = 0x802EE5A0, kResting = 0x802EE6A0, kColl1 = 0x802EE7D0, kUnsettled = 0x802EE7FC;
constexpr u32 kPhys5 = 0x802EE914, kColl5 = 0x802EE944, kEnter3 = 0x802EEA08, kEnter4 = 0x802EEA70;
constexpr u32 kEnter5 = 0x802EEB28, kEnteredAir = 0x802EEBB0, kColl6 = 0x802EECCC, kBurst = 0x802EED00;
// The functions are grouped by the inputs they need, so one loop can drive a whole group. Those in
// kSteps run with the same timer and flicker cases as the falling animation step.
constexpr u32 kSteps[] = {0x802EE6DC, 0x802EE824, 0x802EEBD8, 0x802EEDD4};
constexpr u32 kAnswering[] = {0x802EE7CC, 0x802EEA64, 0x802EEA6C, 0x802EECC8, 0x802EEEC4, 0x802EEEC8, 0x802EEED0};
constexpr u32 kVictim[] = {0x802EEED8, 0x802EEF30};
constexpr u32 kReflected = 0x802EEF10, kShield = 0x802EEF68, kEvtUnk = 0x802EEF88;
// kSounds is a table of three sound words that the constructor fills. The random draws of 0, 1 and
// 2 in the bounce test cover its three entries.
constexpr u32 kChild = 0x80A58000, kSounds = 0x803F9250;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

enum Slot : u32 { kCreateSlot = 1, kRandfSlot, kRandiSlot, kSecondKindSlot, kContactSlot, kSettledSlot, kAnswerSlot };

// Item_80268B18: the descriptor's words the spawn writes (not +0x04) and
// the top bit of its flag byte, then the GObj from the queue.
void create(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x80268B18, 0, 0);
  const u32 desc = c.regs.gpr[3];
  u32 out = projectile_lockstep::kDescCopy;
  // Words 1, 3 and 4 are left out and the rest are packed one after another, so positions in the
  // copy are not descriptor offsets. The descriptor is compared by this copy alone, as the log
  // entry above takes none of its registers.
  for (const u32 w : {0u, 2u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u}) {
    rt::write32(c, out, rt::read32(c, desc + 4 * w));
    out += 4;
  }
  // The other seven bits of the byte are masked off, so what they hold cannot make the two sides
  // differ.
  rt::write32(c, out, rt::read8(c, desc + 0x44) & 0x80);
  projectile_lockstep::answer(c, projectile_lockstep::next_answer(c, kCreateSlot));
}

// The base class supplies the guest objects, the answer queues and the reset. This adds the
// callees, constants and sound table of the apple, and it is built once per test, so the cases
// share it and start with reset() where they need a fresh item.
struct Apple : Bench {
  Apple() : Bench(guest_code_item_gnarlow_apple(), {"vantor/it/kinds/itgnarlowapple"}) {
    port(0x800119DC, stand_in<0x800119DC, 0, 2, 3, 3>, none);
    port(0x80268B18, create, r3);
    port(0x80268E5C, stand_in<0x80268E5C, 0, 3>, none);
    port(0x8026AE84, stand_in<0x8026AE84, 0, 4>, none);
    port(0x8026B390, stand_in<0x8026B390, 0, 1>, none);
    port(0x8026B3A8, stand_in<0x8026B3A8, 0, 1>, none);
    // Three callees share kAnswerSlot, so one queued answer serves whichever of them a callback
    // asks.
    port(0x8026B894, stand_in<0x8026B894, kAnswerSlot, 2>, r3);
    port(0x8026BD24, stand_in<0x8026BD24, 0, 1>, none);
    port(0x8026BDB4, stand_in<0x8026BDB4, 0, 1>, none);
    port(0x8026D3CC, stand_in<0x8026D3CC, kSecondKindSlot, 0>, r3);
    port(0x8026D62C, stand_in<0x8026D62C, 0, 2>, none);
    port(0x8026DAA8, stand_in<0x8026DAA8, kContactSlot, 1>, r3);
    port(0x8026DBC8, stand_in<0x8026DBC8, kSettledSlot, 1>, r3);
    port(0x8026E15C, stand_in<0x8026E15C, 0, 2>, none);
    port(0x8026E8C4, stand_in<0x8026E8C4, 0, 3>, none);
    port(0x802725D4, stand_in<0x802725D4, 0, 1>, none);
    port(0x80272860, stand_in<0x80272860, 0, 1, 2>, none);
    port(0x802728C8, stand_in<0x802728C8, 0, 1>, none);
    port(0x80272C08, stand_in<0x80272C08, 0, 1>, none);
    port(0x80272DB0, stand_in<0x80272DB0, 0, 1>, none);
    port(0x80273030, stand_in<0x80273030, kAnswerSlot, 1>, r3);
    port(0x80273078, stand_in<0x80273078, kAnswerSlot, 1>, r3);
    port(0x8027429C, stand_in<0x8027429C, 0, 2, 0, 4>, none);
    port(0x80274ED8, stand_in<0x80274ED8, 0, 1>, none);
    port(0x802750F8, stand_in<0x802750F8, 0, 1>, none);
    port(0x80275158, stand_in<0x80275158, 0, 1, 1>, none);
    port(0x80275444, stand_in<0x80275444, 0, 1>, none);
    port(0x802756D0, stand_in<0x802756D0, 0, 1>, none);
    port(0x80276FC4, stand_in<0x80276FC4, 0, 2>, none);
    port(0x80371D9C, stand_in<0x80371D9C, 0, 2>, none);
    port(0x80371F9C, stand_in<0x80371F9C, 0, 2>, none);
    // The random float comes back in f1, so this port declares that register as its result, while
    // the integer draw below declares r3.
    port(0x80380528, stand_in<0x80380528, kRandfSlot, 0>, f1);
    port(0x80380580, stand_in<0x80380580, kRandiSlot, 1>, r3);
    // The guest code reaches its constants relative to r2, so their address is taken from the
    // register and not fixed here.
    const u32 k = cpu().regs.gpr[2] + 0x7100;
    put(k, 20.0f);
    put(k + 4, 0.019999999552965164f);
    put(k + 8, 1.0471975803375244f);
    word(kRoot + 0x10, kChild);
    word(kMade + 0x2C, kItem);
    word(kMade + 0x28, kRoot);
    word(kSounds, 0x44001);
    // The top bit set in this word shows whether a sound is passed on as a full 32-bit value.
    word(kSounds + 4, 0x80044002);
    word(kSounds + 8, 0x44003);
    word(kAttrs + 4, 0x8000FFFF);
    put(kAttrs + 20, 3.5f);
    put(kAttrs + 24, 0.7f);
    put(kCommonAttrs + 0x10, 0.11f);
    put(kCommonAttrs + 0x14, -2.5f);
  }
};

TEST(GnarlowAppleLockstep, SpawnOverTheChancesAndTheDraw) {
  Apple b;
  struct Case {
    const char* what;
    f64 a, b;
    f32 u;
    u32 second_kind, facing_draw, made;
    f32 z;
    u32 lifetime;
  };
  // With 0.25 and 0.25 the sum 0.5 is exact, so those rows really meet their bound. The single
  // 0.2f is slightly larger than the double 0.2, so the row at b depends on the precision in which
  // the two are compared. The label 'between' fits 0.45 because it lies over b = 0.2 and under a +
  // b = 0.5.
  const Case cases[] = {
      {"second kind: u below b", 0.3, 0.2, 0.1f, 1, 1, kMade, -40.0f, 600},
      {"second kind: u at b", 0.3, 0.2, 0.2f, 0x80000000, 0, kMade, 40.0f, 600},
      {"second kind: u between", 0.3, 0.2, 0.45f, 0x100, 2, kMade, 0.0f, 1},
      {"second kind: u at a + b", 0.25, 0.25, 0.5f, 1, 0, kMade, -0.0f, 0},
      {"second kind: u above a + b", 0.3, 0.2, 0.9f, 1, 1, kMade, -3.0f, 0x80000000},
      {"second kind: both chances 0", 0.0, 0.0, 0.0f, 1, 1, kMade, 1e-40f, 0x7FFFFFFF},
      {"one kind: u below b", 0.3, 0.2, 0.1f, 0, 1, kMade, -100.0f, 600},
      {"one kind: u - b below a", 0.3, 0.2, 0.45f, 0, 0, kMade, 100.0f, 600},
      {"one kind: u - b at a", 0.25, 0.25, 0.5f, 0, 0, kMade, 5.0f, 600},
      {"one kind: u - b above a", 0.3, 0.2, 0.95f, 0, 0x80000000, kMade, 5.0f, 0xFFFFFFFF},
      {"a NaN chance", std::numeric_limits<f64>::quiet_NaN(), 0.2, 0.1f, 0, 0, kMade, -1.0f, 600},
      {"chances that round", 0.1, 0.3, 0.4f, 1, 1, kMade, kNaN, 600},
      {"no item", 0.3, 0.2, 0.1f, 1, 1, 0, -40.0f, 600},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put_vec(kPos, 10.5f, -3.25f, k.z);
    b.put_vec(kItem + 0x4C, 10.5f, -3.25f, k.z);
    b.word(kAttrs + 8, k.lifetime);
    // The queue is used in order: the first value is the draw that meets the chances, and the
    // second is there for a later draw in the same spawn.
    b.float_answers(kRandfSlot, {k.u, 0.8125f});
    b.answers(kRandiSlot, {k.facing_draw});
    b.answers(kSecondKindSlot, {k.second_kind});
    b.answers(kCreateSlot, {k.made});
    // An odd mark left in the item shows whether the spawn writes this field or leaves it alone.
    b.word(kItem + 0xDD8, 0x7777);
    // The chances are doubles and arrive in f1 and f2, while the two integer arguments go in r3
    // and r4.
    b.cpu().regs.fpr[1] = {k.a, k.a};
    b.cpu().regs.fpr[2] = {k.b, k.b};
    b.check("spawn", kSpawn, {0x12345678, kPos});
  });
}

TEST(GnarlowAppleLockstep, FallingEntryAndBurstMark) {
  Apple b;
  struct Case {
    const char* what;
    f32 z, h, r;
    u32 lifetime, mark;
  };
  // The marks 2 and 0xFFFFFFFF are neither 0 nor 1, so they tell a test for non-zero from a test
  // for exactly one. Negative zero compares equal to zero, so it belongs on the plane and not
  // behind it.
  const Case cases[] = {
      {"behind the plane", -40.0f, 0.7f, 0.25f, 600, 1},      {"in front of it", 13.0f, 0.1f, 0.999f, 1, 0},
      {"on it, negative zero", -0.0f, 0.0f, 0.0f, 0, 2},      {"a NaN z", kNaN, -0.3f, 0.5f, 0x80000000, 0xFFFFFFFF},
      {"a rounding spread", 0.3f, 1e7f, 0.3f, 0xFFFFFFFF, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put(kItem + 0x54, k.z);
    b.put(kAttrs + 24, k.h);
    b.word(kAttrs + 8, k.lifetime);
    b.float_answers(kRandfSlot, {k.r});
    b.check("falling entry", kFalling, {kGObj});
    // The mark is written after the entry has been checked, so the physics step sees this case's
    // value whatever the entry did to the field.
    b.word(kItem + 0xDD8, k.mark);
    b.check("falling physics", kPhys0, {kGObj});
  });
}

TEST(GnarlowAppleLockstep, FallCollisionAndBounce) {
  Apple b;
  struct Case {
    const char* what;
    f32 z;
    u32 mark, contact, settled, sound;
  };
  // A NaN z fails both 'less than' and 'at least', so its path follows from how the comparison is
  // written, which the port has to match. The contact 0xFFF0 has its four low bits clear and
  // counts as no contact, while 0x80000001 is still a floor in spite of its extra top bit.
  const Case cases[] = {
      {"behind the plane", -0.5f, 0, 1, 1, 0},
      {"a NaN z", kNaN, 1, 1, 1, 0},
      {"on the plane, bursting", 0.0f, 1, 1, 1, 1},
      {"negative zero, a mark of 2", -0.0f, 2, 0, 1, 2},
      {"no contact in the low bits", 3.0f, 0, 0xFFF0, 1, 0},
      {"a wall", 3.0f, 0, 0x8, 1, 1},
      {"a floor, not settled", 3.0f, 0, 0x1, 0, 2},
      {"a floor, settled", 3.0f, 0, 0x80000001, 0x80000000, 0},
      {"every bit", 3.0f, 0xFFFFFFFF, 0xFFFFFFFF, 1, 2},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 fn : {kColl0, kColl5}) {
      // Both functions get the same start. The first one uses up queued answers and may move the
      // item, so everything is set again before the second.
      b.reset();
      b.put_vec(kItem + 0x40, 1.0f, 2.0f, 3.0f);
      b.put(kItem + 0x54, k.z);
      b.word(kItem + 0xDD8, k.mark);
      b.answers(kContactSlot, {k.contact});
      b.answers(kSettledSlot, {k.settled});
      b.answers(kRandiSlot, {k.sound});
      b.check("collision", fn, {kGObj});
    }
  });
}

TEST(GnarlowAppleLockstep, AnimationStepAndFlicker) {
  Apple b;
  struct Case {
    const char* what;
    u32 state, flicker_frames;
    f32 timer, z;
    bool root = true;
  };
  // The timer rows allow for the frame that the step takes off: 31 becomes 30, the bound itself,
  // and 32 becomes 31, just over it. 1.0000001f is the next single above 1, so it lies as little
  // as possible outside the band around the plane. Read as signed, the bound 0x80000001 would be
  // negative and 100 would lie above it, not below.
  const Case cases[] = {
      {"plenty of time, on the plane", 1, 30, 100.0f, 0.0f},
      {"at the flicker bound", 5, 30, 31.0f, 0.5f},
      {"just above it", 6, 30, 32.0f, -1.0f},
      {"off the plane in front", 1, 30, 100.0f, 1.0000001f},
      {"off the plane behind", 1, 30, 100.0f, -1.0000001f},
      {"a NaN z", 1, 30, 100.0f, kNaN},
      {"an unsigned bound", 1, 0x80000001, 100.0f, 0.0f},
      {"burst", 7, 30, 5.0f, -40.0f},
      {"the last frame", 1, 0, 1.0f, 0.0f},
      {"a NaN timer", 6, 30, kNaN, 0.0f},
      {"no root joint", 1, 30, 100.0f, 0.0f, false},
      {"no root joint, burst", 7, 30, 100.0f, 0.0f, false},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 fn : {kAnim0, kSteps[0], kSteps[1], kSteps[2], kSteps[3]}) {
      b.reset();
      // Without a root joint the pointer is null, so these rows show what the step does when it
      // has no model to hide or show.
      b.word(kGObj + 0x28, k.root ? kRoot : 0);
      b.word(kItem + 0x24, k.state);
      b.word(kCommonData + 52, k.flicker_frames);
      b.put(kItem + 0xD44, k.timer);
      b.put(kItem + 0x54, k.z);
      // Only the falling step gets a set burst mark; the other four run with it clear.
      b.word(kItem + 0xDD8, fn == kAnim0 ? 1 : 0);
      b.check("animation step", fn, {kGObj});
    }
    b.word(kGObj + 0x28, kRoot);
  });
}

TEST(GnarlowAppleLockstep, EntriesAndLogicCallbacks) {
  Apple b;
  for (const bool root : {true, false}) {
    b.reset();
    b.word(kGObj + 0x28, root ? kRoot : 0);
    for (const u32 fn : {kResting, kUnsettled, kEnter3, kEnter4, kEnter5, kEnteredAir, kBurst}) {
      // Both vectors are set before each entry, because an entry may change them and the next one
      // should not depend on that.
      b.put_vec(kItem + 0x40, 1.0f, 2.0f, 3.0f);
      b.put_vec(kItem + 0x4C, -7.5f, 8.25f, -9.0f);
      b.check("an entry", fn, {kGObj});
    }
  }
  // The last pass of the loop above left the root pointer null, so it is put back before the
  // functions that follow.
  b.word(kGObj + 0x28, kRoot);
  for (const u32 fn : {kColl1, kColl6, kPhys5}) {
    b.reset();
    b.check("a collision or fall", fn, {kGObj});
  }
  for (const u32 fn : kAnswering) {
    b.reset();
    b.check("an answering callback", fn, {kGObj});
  }
  // The value 0x80000000 is non-zero but negative as a signed number, and its low half is zero, so
  // it reveals an answer that is narrowed or compared with one on its way through.
  for (const u32 answer : {0u, 1u, 0x80000000u}) {
    for (const u32 fn : {kVictim[0], kVictim[1], kReflected, kShield}) {
      b.reset();
      b.answers(kAnswerSlot, {answer});
      b.check("a logic callback", fn, {kGObj});
    }
    b.reset();
    b.answers(kAnswerSlot, {answer});
    // This callback takes the object that goes away as a second argument, so it cannot share the
    // loop above and needs its own reset and queued answer.
    b.check("another object goes", kEvtUnk, {kGObj, kOwner});
  }
}

}  // namespace
}  // namespace item_gnarlow_apple_lockstep_test
}  // namespace korv::game::item_gnarlow_apple_lockstep_test
