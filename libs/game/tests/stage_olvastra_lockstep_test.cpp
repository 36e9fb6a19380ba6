// The olvastra stage in lockstep against guest code written from its steps
// at its guest addresses, in both floating-point modes: the set-up and the
// map-object creation (object 10's priority, the on-init through its
// entry), the surfacing platform's on-init (its inline scale and
// translation steps), the pobbin platform's process over the item's states, the pobbin
// platform's on-init (its two joint steps and their dirty marks) and its
// contact callback's signed load, the floating platform's contact callback
// (weight scaling and truncation, the distance ratio, the fused impulses and
// the one-sided bounds) and its easing step, and the surfacing platform's
// side choice over signed weights and its give-up count.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_olvastra_lockstep();

namespace korv::game::stage_olvastra_lockstep_test {
namespace stage_olvastra_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

// The records lie far enough apart that their offsets cannot overlap. The widest is the row of 64
// joints from kJoint, 0x100 bytes each, which ends below 0x80A44100 and so stays clear of kMembers
// at 0x80A80000.
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kColl = 0x80A30000;
constexpr u32 kRoot = 0x80A40000, kJoint = 0x80A40100, kWorld = 0x80B50000;
constexpr u32 kParamGlobal = 0x804D69E0;
constexpr u32 kPobbinInit = 0x801F5460, kPobbinContact = 0x801F5914, kUpdate = 0x801F5E28, kContact = 0x801F60C4,
              kSide = 0x801F62F8;
constexpr u32 kDraw = 1, kItem = 2, kStageGObj = 3, kParamAnswer = 4, kCountdown = 5, kEffect = 6;
constexpr u32 kPobbin = 0x801F5600, kItemReport = 0x80B50200, kSurfaceInit = 0x801F4694, kPartTwo = 0x80A40200;
// kPartAnswer and kTreeFlag are answer slots, but kFrameAnswer is a guest address: the frame is a
// float, kept as its bits in memory and read back by frame_answer.
constexpr u32 kPartAnswer = 7, kFrameAnswer = 0x80B50300, kTreeFlag = 8;
constexpr u32 kLeaderInit = 0x801F5A00, kLeader = 0x801F5AF8, kMembers = 0x80A80000;
constexpr u32 kItemDrop = 0x801F63F4, kWaterDevice = 0x801F6708, kFighter = 0x80A90000, kSpawned = 0x80B51000;
// kFloatAnswers starts three words that float_answer reads by index: +0 is the bottom for
// 0x80224B80, +4 the random fraction for 0x80380528, and +8 the scale for 0x80086B80.
constexpr u32 kFloatAnswers = 0x80B50400, kFlag = 9, kGen = 10, kMapGObj = 11;
// kByNumber is an answer value that cannot be a joint address; part takes it as the request for
// one joint per number.
constexpr u32 kByNumber = 0xFFFFFFFF, kStageId = 0x8049E750;
constexpr u32 kSetUp = 0x801F4240, kCreate = 0x801F4300, kTable = 0x803E3E84, kStageFlags = 0x8049E754;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// A draw that leaves no log entry (the side choice may roll a thousand
// times); the bench compares each call's arguments and return address.
void draw(rt::Cpu& c) { c.regs.gpr[3] = lk::answer_of(c, kDraw); }

// The item's state number and position, from the test's memory.
void item_report(rt::Cpu& c) {
  const u32 state = c.regs.gpr[4], pos = c.regs.gpr[5];
  lk::stand_in<0x802ECCA4, 3>(c);
  rt::write32(c, state, rt::read32(c, kItemReport));
  for (u32 k = 0; k < 3; ++k) rt::write32(c, pos + 4 * k, rt::read32(c, kItemReport + 4 + 4 * k));
}

// Slot picks the word in kFloatAnswers. The value goes into both halves of f1, as a
// single-precision load leaves it on this CPU, so code that uses the second half sees the same
// number.
template <u32 Target, u32 Slot>
void float_answer(rt::Cpu& c) {
  lk::stand_in<Target, 1>(c);
  const f64 x = f64(std::bit_cast<f32>(rt::read32(c, kFloatAnswers + 4 * Slot)));
  c.regs.fpr[1] = {x, x};
}
// A fighter's current and previous positions, from the test's memory.
template <u32 Target, u32 Offset>
void fighter_position(rt::Cpu& c) {
  // Offset is 0x10 for the current position and 0x20 for the previous one, the places where the
  // water test writes its two vectors.
  const u32 f = c.regs.gpr[3], out = c.regs.gpr[4];
  lk::stand_in<Target, 2>(c);
  for (u32 k = 0; k < 3; ++k) rt::write32(c, out + 4 * k, rt::read32(c, f + Offset + 4 * k));
}
// Kinds allowed in the match: all but kind 4.
void kind_allowed(rt::Cpu& c) {
  // Kind 4 has a row with weight 7 in the item test's table, so the refusal here changes which row
  // a given draw reaches.
  const u32 kind = c.regs.gpr[3];
  lk::stand_in<0x8026D324, 1>(c);
  c.regs.gpr[3] = kind == 4 ? 0 : 1;
}
// The spawn descriptor, copied where the test can compare it.
void spawn(rt::Cpu& c) {
  // The logged argument is just a pointer. Copying 76 bytes, or 19 words, to a fixed place brings
  // the contents into the comparison; the size matches the 19 words the item test writes at
  // 0x803B81D4.
  const u32 desc = c.regs.gpr[3];
  lk::stand_in<0x80268B18, 1>(c);
  for (u32 k = 0; k < 76; k += 4) rt::write32(c, kSpawned + k, rt::read32(c, desc + k));
}

// Joint n of the model: the answer slot's joint, or one joint per number.
void part(rt::Cpu& c) {
  const u32 n = c.regs.gpr[4];
  lk::stand_in<0x801C3FA4, 2>(c);
  // With kByNumber, joint 49 is kJoint + 0x3100, or 0x80A43100. The mask keeps the result inside
  // the 64 joints: number 64 wraps to joint 0. An answer of 0 is passed on as a null joint.
  const u32 a = lk::answer_of(c, kPartAnswer);
  c.regs.gpr[3] = a == kByNumber ? kJoint + 0x100 * (n & 0x3F) : a;
}

void frame_answer(rt::Cpu& c) {
  lk::stand_in<0x801C3F20, 1>(c);
  const f64 x = f64(std::bit_cast<f32>(rt::read32(c, kFrameAnswer)));
  c.regs.fpr[1] = {x, x};
}

// The joint's world position, from the test's memory, written where r5 points.
void world_position(rt::Cpu& c) {
  const u32 out = c.regs.gpr[5];
  lk::stand_in<0x8000B1CC, 3>(c);
  for (u32 k = 0; k < 3; ++k) rt::write32(c, out + 4 * k, rt::read32(c, kWorld + 4 * k));
}

// googletest builds a new fixture for each test, so guest memory, the answers and the checked map
// start afresh there, but not between the cases of one test.
struct OlvastraLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  OlvastraLockstep() {
    bench.load(guest_code_stage_olvastra_lockstep());
    bench.register_unit("vantor/gr/grolvastra");
    bench.register_port(0x80380580, draw, rk::r3);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x801C2ED0, lk::stand_in<0x801C2ED0, 2>, rk::r3);
    bench.register_port(0x801C2FE0, lk::stand_in<0x801C2FE0, 1>, rk::r3);
    bench.register_port(0x800580C8, lk::stand_in<0x800580C8, 3>, rk::none);
    bench.register_port(0x80057638, lk::stand_in<0x80057638, 1>, rk::none);
    bench.register_port(0x80057424, lk::stand_in<0x80057424, 1>, rk::none);
    bench.register_port(0x802ECA70, lk::stand_in<0x802ECA70, 1, kItem>, rk::r3);
    bench.register_port(0x8000B1CC, world_position, rk::none);
    bench.register_port(0x801C49F8, lk::stand_in<0x801C49F8, 0, kParamAnswer>, rk::r3);
    bench.register_port(0x801C14D0, lk::stand_in<0x801C14D0, 1, kStageGObj>, rk::r3);
    bench.register_port(0x803456A8, lk::stand_in<0x803456A8, 4>, rk::none);
    bench.register_port(0x8039069C, lk::stand_in<0x8039069C, 4>, rk::none);
    bench.register_port(0x8038FD54, lk::stand_in<0x8038FD54, 3>, rk::r3);
    // This address stands for an object's on-init. The creation test writes it into the table's
    // entries, so the indirect call lands here and not in stage code.
    bench.register_port(0x80700000, lk::stand_in<0x80700000, 1>, rk::none);
    for (const u32 t : {0x801C39C0u, 0x801C3BB4u}) bench.register_port(t, lk::stand_in<0, 0>, rk::none);
    bench.register_port(0x802ECCA4, item_report, rk::none);
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x801C3FA4, part, rk::r3);
    bench.register_port(0x801C77FC, lk::stand_in<0x801C77FC, 3>, rk::none);
    bench.register_port(0x800C07F8, lk::stand_in<0x800C07F8, 3>, rk::none);
    bench.register_port(0x800115F4, lk::stand_in<0, 0>, rk::none);
    bench.register_port(0x801C4E70, lk::stand_in<0x801C4E70, 6>, rk::none);
    bench.register_port(0x801C10B8, lk::stand_in<0x801C10B8, 2>, rk::none);
    bench.register_port(0x800566F8, lk::stand_in<0x800566F8, 1, 0, 2>, rk::none);
    bench.register_port(0x801C2BA4, lk::stand_in<0x801C2BA4, 1, kMapGObj>, rk::r3);
    bench.register_port(0x801C7A04, lk::stand_in<0x801C7A04, 3, 0, 1>, rk::none);
    bench.register_port(0x801C3F20, frame_answer, rk::f1);
    bench.register_port(0x8000B134, lk::stand_in<0x8000B134, 1, kTreeFlag>, rk::r3);
    bench.register_port(0x80224B80, float_answer<0x80224B80, 0>, rk::f1);
    bench.register_port(0x80380528, float_answer<0x80380528, 1>, rk::f1);
    bench.register_port(0x80086B80, float_answer<0x80086B80, 2>, rk::f1);
    bench.register_port(0x8026D324, kind_allowed, rk::r3);
    bench.register_port(0x80268B18, spawn, rk::r3);
    bench.register_port(0x80086644, fighter_position<0x80086644, 0x10>, rk::none);
    bench.register_port(0x80086684, fighter_position<0x80086684, 0x20>, rk::none);
    bench.register_port(0x80087838, lk::stand_in<0x80087838, 1, kFlag>, rk::r3);
    bench.register_port(0x802ECC98, lk::stand_in<0x802ECC98, 1, 0, 1>, rk::none);
    bench.register_port(0x802ECC8C, lk::stand_in<0x802ECC8C, 1, kCountdown>, rk::r3);
    bench.register_port(0x801C96F8, lk::stand_in<0x801C96F8, 3, kEffect, 0, false, 5>, rk::r3);
    for (const u32 t : {0x802EC830u, 0x802EBD14u, 0x802EBFACu, 0x801C53ECu, 0x80057BC0u})
      bench.register_port(t, lk::stand_in<0, 1>, rk::none);
    // The links the stage functions follow: the global leads to the parameters, and the object
    // leads to its record at +0x2C and its root joint at +0x28. A test that changes one of them
    // has to put it back before later checks rely on it.
    rt::write32(cpu(), kParamGlobal, kParams);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGObj + 0x28, kRoot);
    rt::write32(cpu(), kGround + 0x14, 4);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  // Clears the log first, so that the calls recorded by one check are not mixed with those of the
  // check before it. The label in what tells the cases apart in a failure message.
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

// Fills the creation table with test entries, makes objects 9, 10 and 0 directly, then runs the
// set-up, which goes through the same table. Index 9 is the ordinary neighbour of 10, whose
// process gets another priority.
TEST_F(OlvastraLockstep, SetUpAndCreation) {
  struct Case {
    std::string what;
    u32 gobj, on_init, proc, word;
    u8 flags;
  };
  const std::vector<Case> cases = {
      {"no GObj", 0, 0x80700000, 0x80710000, 0x80720000, 0x0B},
      {"full entries", kGObj, 0x80700002, 0x80710000, 0x80720000, 0xF8},
      {"empty entries", kGObj, 0, 0, 0, 0x00},
      {"process only", kGObj, 0, 0x80710000, 0, 0xFF},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Eleven rows of 20 bytes cover indexes 0 to 10; row 10 starts at kTable + 200. Overwriting
    // them all keeps the stage's own on-inits from running inside the set-up.
    for (u32 i = 0; i < 11; ++i) {
      rt::write32(cpu(), kTable + 20 * i + 0x00, k.on_init);
      rt::write32(cpu(), kTable + 20 * i + 0x08, k.proc);
      rt::write32(cpu(), kTable + 20 * i + 0x0C, k.word);
    }
    rt::write32(cpu(), kGround + 0x1C, 0x33);
    rt::write8(cpu(), kStageFlags, k.flags);
    lk::set_answer(cpu(), kStageGObj, k.gobj);
    lk::set_answer(cpu(), kParamAnswer, kParams + 0x100);
    for (const u32 i : {9u, 10u, 0u}) check(k.what + ", index " + std::to_string(i), kCreate, {i});
    check(k.what + ", set-up", kSetUp, {});
    // The set-up's parameter lookup was answered with kParams + 0x100, so the global is pointed
    // back at kParams for the next case.
    rt::write32(cpu(), kParamGlobal, kParams);
  });
}

// The four flag words at +0x14 of the root joint are the inputs on which marking it can differ:
// clear, 0x40 alone, 0x40 with 0x800000, and 0x02000000. The third case also answers the item
// request with 0.
TEST_F(OlvastraLockstep, PobbinOnInitJointStepsAndDirtyMarks) {
  struct Case {
    std::string what;
    u32 flags, item;
  };
  const std::vector<Case> cases = {{"clean joint", 0, 0x80C00000},
                                   {"marked joint", 0x40, 0x80C00000},
                                   {"marked, held", 0x800040, 0},
                                   {"kept joint", 0x02000000, 0x80C00000}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kRoot + 0x14, k.flags);
    // Twelve words, from 0xC4 to 0xF0, get a pattern that is not zero, so a field the on-init
    // clears can be told from one it leaves alone.
    for (u32 o = 0xC4; o <= 0xF0; o += 4) rt::write32(cpu(), kGround + o, 0x77777777);
    lk::set_answer(cpu(), kItem, k.item);
    check(k.what, kPobbinInit, {kGObj});
  });
}

TEST_F(OlvastraLockstep, SurfacingOnInit) {
  struct Case {
    std::string what;
    u16 lo, hi;
    u32 draw, flags;
    f32 factor;
    u8 side_byte, pass_byte;
  };
  // The bounds are signed halfwords: 0xFFFD is -3, so -3 and 4 lie 7 apart and a draw of 6 is the
  // last one below that width. In the second case 0x8000 is -32768, which puts the upper bound
  // below the lower.
  const std::vector<Case> cases = {
      {"range", 0xFFFD, 4, 6, 0, 1.5f, 0xFE, 0xFF},
      {"range the other way", 9, 0x8000, 5, 0x40, 0.3f, 0x00, 0x00},
      {"equal bounds", 7, 7, 2, 0x800040, -2.0f, 0x81, 0x1F},
      {"kept joint", 0, 0x7FFF, 1, 0x02000000, kNaN, 0x55, 0xAA},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write16(cpu(), kParams + 0x44, k.lo);
    rt::write16(cpu(), kParams + 0x46, k.hi);
    put(kParams + 0x4C, 100.0f);
    put(kParams + 0x50, -30.0f);
    put(kParams + 0x54, 0.1f);
    put(kParams + 0x68, k.factor);
    // The on-init scales these three by the factor, so 1.5 gives 3.0, about 0.15 and -6.0. Neither
    // 0.1 nor the factor 0.3 is exact in binary, which makes rounding part of the comparison.
    put(kRoot + 0x2C, 2.0f);
    put(kRoot + 0x30, 0.1f);
    put(kRoot + 0x34, -4.0f);
    rt::write32(cpu(), kRoot + 0x14, k.flags);
    put(kPartTwo + 0x3C, 6.25f);
    // These bytes hold bit fields. Starting from mixed patterns shows whether the bits beside a
    // written field survive.
    rt::write8(cpu(), kGround + 0xC5, k.side_byte);
    rt::write8(cpu(), kGround + 0x10, k.pass_byte);
    rt::write8(cpu(), kGround + 0x11, k.pass_byte);
    lk::set_answer(cpu(), kPartAnswer, kPartTwo);
    lk::set_answer(cpu(), kDraw, k.draw);
    check(k.what, kSurfaceInit, {kGObj});
  });
}

// Covers the group leader's process over its timer, the end flag and the animation frame, then its
// on-init. Timer 1 is the step on which the members start; at 0 the leader waits for the end flag
// and then loads a new time.
TEST_F(OlvastraLockstep, AnimatedGroup) {
  struct Case {
    std::string what;
    u16 timer, lo, hi;
    u8 marks;
    u32 ended, member1, member2_record, draw;
    f32 frame;
  };
  std::vector<Case> cases;
  // 0x8000 is -32768 as a halfword, a timer already below zero. The bounds 3 and 0xFFFE, or -2,
  // run downwards, so a reload has to cope with a negative width.
  for (const u16 timer : {u16(3), u16(1), u16(0), u16(0x8000)})
    for (const u32 ended : {0u, 1u})
      for (const f32 frame : {0.0f, 0.5f, -1.0f})
        cases.push_back(
            {"timer " + std::to_string(timer) + " ended " + std::to_string(ended) + " frame " + std::to_string(frame),
             timer, 3, 0xFFFE, 0x35, ended, 0x80A81000, 0x80A82100, 2, frame});
  // Here member 1 is a null object, and member 2 is an object whose record pointer is null: two
  // different ways to be missing.
  cases.push_back({"missing members", 1, 1, 1, 0xF0, 0, 0, 0, 0, 1.0f});
  cases.push_back({"stopped with equal bounds", 0, 7, 7, 0x0F, 1, 0, 0, 0, 1.0f});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write16(cpu(), kParams + 0x00, k.lo);
    rt::write16(cpu(), kParams + 0x02, k.hi);
    rt::write16(cpu(), kGround + 0xD4, k.timer);
    rt::write8(cpu(), kGround + 0xD6, k.marks);
    rt::write8(cpu(), kGround + 0x11, 0xFF);
    const u32 members[] = {0x80A80000, k.member1, 0x80A82000, 0x80A83000};
    for (u32 i = 0; i < 4; ++i) {
      rt::write32(cpu(), kGround + 0xC4 + 4 * i, members[i]);
      if (members[i]) {
        // Only index 2 takes its record from the case. In the looped cases that is 0x80A82100, the
        // same place the formula gives, so only the last two cases break the link.
        rt::write32(cpu(), members[i] + 0x2C, i == 2 ? k.member2_record : members[i] + 0x100);
        rt::write32(cpu(), members[i] + 0x100 + 0x14, 5 + i);
      }
    }
    put(kFrameAnswer, k.frame);
    lk::set_answer(cpu(), kTreeFlag, k.ended);
    lk::set_answer(cpu(), kDraw, k.draw);
    check(k.what, kLeader, {kGObj});
  });
  // The on-init: object 6 fails, the others are made.
  for (u32 i = 5; i <= 8; ++i) rt::write32(cpu(), 0x803E3E84 + 20 * i, 0);
  // An answer of 0 makes the object requests fail. Afterwards they all get the same object, whose
  // record is linked just below. Rows 5 to 8 were given no on-init above, so making these objects
  // runs no further stage code.
  lk::set_answer(cpu(), kStageGObj, 0);
  check("on-init, no GObjs", kLeaderInit, {kGObj});
  lk::set_answer(cpu(), kStageGObj, kMembers);
  rt::write32(cpu(), kMembers + 0x2C, kMembers + 0x100);
  check("on-init", kLeaderInit, {kGObj});
}

// Takes the small functions in turn for joints found by number, one shared joint, no joint and a
// joint with flag 0x02000000, then runs the query over its own inputs. The query works on integers
// and is checked outside the loop over floating-point modes.
TEST_F(OlvastraLockstep, SimpleObjectsFloatingSetUpVerticesAndQuery) {
  struct Case {
    std::string what;
    u8 byte;
    u32 part, flags;
  };
  const std::vector<Case> cases = {{"by number", 0xFF, kByNumber, 0},
                                   {"one joint", 0x00, kJoint, 0x40},
                                   {"no joint", 0x9B, 0, 0x800040},
                                   {"kept joint", 0x35, kByNumber, 0x02000000}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(cpu(), kPartAnswer, k.part);
    // Joint n holds 1 + n at +0x38 and -2n at +0x3C, so joint 49 has 50 and -98. Taking the wrong
    // joint therefore changes the stored values.
    for (u32 n = 0; n < 64; ++n) {
      put(kJoint + 0x100 * n + 0x38, 1.0f + n);
      put(kJoint + 0x100 * n + 0x3C, -2.0f * n);
      rt::write32(cpu(), kJoint + 0x100 * n + 0x14, k.flags);
    }
    for (const u32 fn : {0x801F4404u, 0x801F4440u, 0x801F44B0u, 0x801F598Cu}) {
      rt::write8(cpu(), kGround + 0x11, k.byte);
      check(k.what + ", simple on-init", fn, {kGObj});
    }
    rt::write8(cpu(), kGround + 0x10, k.byte);
    rt::write8(cpu(), kGround + 0x11, k.byte);
    for (u32 o = 0xC4; o <= 0xE4; o += 4) rt::write32(cpu(), kGround + o, 0x55555555);
    // Without a joint this check and the vertices check are left out; the set-up, the device and
    // the process still run with none.
    if (k.part != 0) check(k.what + ", floating on-init", 0x801F454C, {kGObj});
    check(k.what + ", floating set-up", 0x801F5D4C, {kGObj});
    check(k.what + ", device", 0x801F4520, {kGObj});
    rt::write32(cpu(), kGround + 0xE4, k.part == 0 ? 0 : kJoint);
    check(k.what + ", floating process", 0x801F4658, {kGObj});
    for (u32 i = 0; i < 7; ++i)
      rt::write32(cpu(), 0x803E4048 + 4 * i, (i == 2 ? 0x8001u : i) << 16 | (i == 4 ? 0xFFFFu : 3 * i + 1));
    if (k.part != 0) check(k.what + ", vertices", 0x801F660C, {kGObj});
  });
  // The CPU query over stages, objects and state bytes.
  for (const u32 stage : {6u, 7u, 0x106u})
    for (const u32 gobj : {kGObj, 0u})
      for (const u8 state : {u8(0), u8(2), u8(0x80)}) {
        // Stage 0x106 shares its low byte with stage 6, so comparing only a byte would confuse
        // them. State 2 on stage 6 is the combination the query answers with 1.
        rt::write32(cpu(), kStageId, stage);
        lk::set_answer(cpu(), kMapGObj, gobj);
        rt::write8(cpu(), kGround + 0xC4, state);
        check("query", 0x801F66A4, {});
      }
  rt::write32(cpu(), kStageId, 6);
  lk::set_answer(cpu(), kMapGObj, kColl);
  // The object exists but its record pointer is null. kColl serves as the object here, so the
  // links of kGObj stay whole.
  rt::write32(cpu(), kColl + 0x2C, 0);
  check("query, no record", 0x801F66A4, {});
}

TEST_F(OlvastraLockstep, ItemDrop) {
  struct Case {
    std::string what;
    f32 bottom, randf, chance;
    u32 draw, joint;
  };
  std::vector<Case> cases;
  // The rows of kinds 3, 5 and 0x8012 weigh 2, 4 and 1, with running sums 2, 6 and 7. Draws 0 and
  // 1 lie in the first row, 2 and 5 are the ends of the second, and 6 is the last row's only draw.
  for (const u32 draw : {0u, 1u, 2u, 5u, 6u})
    cases.push_back({"draw " + std::to_string(draw), -100.0f, 0.25f, 0.5f, draw, kJoint});
  cases.push_back({"at the bottom", -3.0f, 0.25f, 0.5f, 0, kJoint});
  cases.push_back({"NaN bottom", kNaN, 0.25f, 0.5f, 0, kJoint});
  cases.push_back({"no chance", -100.0f, 0.75f, 0.5f, 0, kJoint});
  cases.push_back({"NaN chance", -100.0f, 0.75f, kNaN, 3, kJoint});
  cases.push_back({"equal chance", -100.0f, 0.5f, 0.5f, 4, kJoint});
  cases.push_back({"no joint", -100.0f, 0.25f, 0.5f, 0, 0});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Each word differs from its neighbours, so a word copied to the wrong place shows. The 12
    // bytes filled next, from 0x803B81C8, end exactly where this block begins.
    for (u32 o = 0; o < 76; o += 4) rt::write32(cpu(), 0x803B81D4 + o, 0xA0A0A000 + o);
    for (u32 o = 0; o < 12; o += 4) rt::write32(cpu(), 0x803B81C8 + o, 0x3FC00000 + o);
    // The 0xFFFF rows have weights above zero. If row 1 with its 9 were counted, draw 2 would land
    // there and not on kind 5.
    const u16 kinds[] = {3, 0xFFFF, 5, 4, 0x8012, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    const u16 weights[] = {2, 9, 4, 7, 1, 3, 3, 3, 3, 3};
    for (u32 i = 0; i < 10; ++i) {
      rt::write16(cpu(), kParams + 0x7C + 4 * i, kinds[i]);
      rt::write16(cpu(), kParams + 0x7E + 4 * i, weights[i]);
    }
    put(kParams + 0x78, k.chance);
    put(kWorld, 20.0f);
    // The height compared with the bottom: -100 lies below it, -3 equals it, and a NaN compares
    // false both ways. The chance gets the same treatment against the random fraction.
    put(kWorld + 4, -3.0f);
    put(kWorld + 8, 1.0f);
    put(kFloatAnswers, k.bottom);
    put(kFloatAnswers + 4, k.randf);
    lk::set_answer(cpu(), kPartAnswer, k.joint);
    lk::set_answer(cpu(), kDraw, k.draw);
    check(k.what, kItemDrop, {kGObj});
  });
}

TEST_F(OlvastraLockstep, WaterSplash) {
  struct Case {
    std::string what;
    f32 y, prev, scale;
    u32 flag, gen;
  };
  std::vector<Case> cases;
  // The water level is -5. Now and before are each put beyond it, on it, short of it or at NaN, as
  // far as the lists go; -4.999 is a start just above the surface.
  for (const f32 y : {-6.0f, -5.0f, -4.0f, kNaN})
    for (const f32 prev : {0.0f, -5.0f, -4.999f, kNaN})
      cases.push_back({"y " + std::to_string(y) + " prev " + std::to_string(prev), y, prev, 3.0f, 0, kColl});
  cases.push_back({"flagged fighter", -6.0f, 0.0f, 3.0f, 1, kColl});
  cases.push_back({"no generator", -6.0f, 0.0f, 3.0f, 0, 0});
  cases.push_back({"odd scale", -6.0f, 0.0f, 0.7f, 0, kColl});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The level and the divisor of the splash scale. With a fighter scale of 3, the generator's
    // 1.0, 3.0 and 0.1 become about 0.3, 0.9 and 0.03.
    put(0x804DF000, -5.0f);
    put(0x804DF004, 10.0f);
    put(kFighter + 0x10, 12.0f);
    put(kFighter + 0x14, k.y);
    put(kFighter + 0x18, -7.0f);
    put(kFighter + 0x20, 11.0f);
    put(kFighter + 0x24, k.prev);
    put(kFighter + 0x28, -6.0f);
    put(kFloatAnswers + 8, k.scale);
    // The splash scales these three fields in place, so they are written again for each case;
    // otherwise the next one would start from values already scaled.
    rt::write32(cpu(), kColl + 0x54, kColl + 0x100);
    put(kColl + 0x124, 1.0f);
    put(kColl + 0x128, 3.0f);
    put(kColl + 0x12C, 0.1f);
    lk::set_answer(cpu(), kFlag, k.flag);
    lk::set_answer(cpu(), kEffect, k.gen);
    // Only the second argument points at a record the test fills. The other two are distinct
    // values, so mixing up the registers shows.
    check(k.what, kWaterDevice, {0x80123456, kFighter, 0x80654321});
  });
}

TEST_F(OlvastraLockstep, PobbinProcessOverItemStates) {
  struct Case {
    std::string what;
    u32 state, before, count, count_before, mask, splash1, splash2, countdown;
    f32 y;
  };
  std::vector<Case> cases;
  // Each state comes with the stored state equal to it and one higher, which separates staying in
  // a state from entering it. Counts 0 and 2 give no contact and some contact in the frame.
  // 0x80000001 shares its low bits with state 1.
  for (const u32 state : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 12u, 13u, 0x80000001u})
    for (const u32 count : {0u, 2u})
      for (const u32 before : {state, state + 1})
        cases.push_back({"state " + std::to_string(state) + " count " + std::to_string(count) +
                             (before == state ? " kept" : " entered"),
                         state, before, count, 1, 0, 0, 0, 0, 5.0f});
  // The item is replaced below -50. The second value is the next single-precision number below
  // -50, so it tests the edge itself; -1.0e9 is far beyond it.
  for (const f32 y : {-50.0f, -50.000004f, -1.0e9f, 0.0f, -0.0f, 0.5f, kNaN})
    for (const u32 state : {6u, 8u})
      cases.push_back(
          {"y " + std::to_string(y) + " state " + std::to_string(state), state, state, 1, 1, 0, 0, 0, 0, y});
  // The last two values have a zero low byte, and 0x80000000 is negative when signed, so testing a
  // byte or the sign would not do for testing the whole word.
  for (const u32 countdown : {1u, 0x80u, 0x100u, 0x80000000u})
    cases.push_back({"countdown " + std::to_string(countdown), 7, 7, 0, 0, 0, 0, 0, countdown, 1.0f});
  cases.push_back({"splash made", 6, 6, 0, 0, 0, 1, 1, 0, -3.0f});
  cases.push_back({"masked contact", 2, 2, 3, 0, 0x01000000, 0, 0, 0, 1.0f});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kGround + 0xF0, 0x80C00000);
    rt::write32(cpu(), kItemReport, k.state);
    put(kItemReport + 4, 1.5f);
    put(kItemReport + 8, k.y);
    put(kItemReport + 12, -2.0f);
    rt::write32(cpu(), kGround + 0xC8, k.before);
    rt::write32(cpu(), kGround + 0xCC, k.splash1);
    rt::write32(cpu(), kGround + 0xD0, k.splash2);
    rt::write32(cpu(), kGround + 0xD4, k.mask);
    // The process moves this count to +0xDC and clears it, so both words are set again for each
    // case.
    rt::write32(cpu(), kGround + 0xD8, k.count);
    rt::write32(cpu(), kGround + 0xDC, k.count_before);
    put(kGround + 0xE0, 2.5f);
    rt::write32(cpu(), kRoot + 0x14, 0);
    lk::set_answer(cpu(), kCountdown, k.countdown);
    lk::set_answer(cpu(), kEffect, 0x80C10000);
    // A replacement item gets an address other than the 0x80C00000 stored at +0xF0, so the store
    // of the new one is visible.
    lk::set_answer(cpu(), kItem, 0x80C20000);
    check(k.what, kPobbin, {kGObj});
  });
}

TEST_F(OlvastraLockstep, PobbinContactLoad) {
  struct Case {
    std::string what;
    u8 kind_byte;
    u32 mask, weight;
    f32 load;
  };
  std::vector<Case> cases;
  // The kind starts at bit 3 of the byte, so 0x08, 0x10 and 0x18 are kinds 1, 2 and 3, and 0x98 is
  // 0x18 with the top bit added. Among the weights 0xFFFFFF9C is -100, and 16777217, or 2^24 + 1,
  // is the first whole number a single cannot hold.
  for (const u8 b : {u8(0x08), u8(0x10), u8(0x18), u8(0x98), u8(0x00), u8(0x20), u8(0xF8)})
    for (const u32 w : {0u, 150u, 7u, 0xFFFFFF9Cu, 0x7FFFFFFFu, 0x80000000u, 16777217u})
      cases.push_back({"byte " + std::to_string(b) + " weight " + std::to_string(w), b, 0xFFFFFFFF, w, 0.3f});
  cases.push_back({"NaN load", 0x08, 0x01000000, 5, kNaN});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write8(cpu(), kColl + 0x34, k.kind_byte);
    rt::write32(cpu(), kColl + 0x134, k.mask);
    rt::write32(cpu(), kGround + 0xD4, 0x55);
    // The count starts at its largest value, so adding a contact wraps it to 0.
    rt::write32(cpu(), kGround + 0xD8, 0xFFFFFFFF);
    put(kGround + 0xE0, k.load);
    check(k.what, kPobbinContact, {kGround, 5, kColl, k.weight, 1});
  });
}

// The 17 floats go to kParams + 4 * i, so v[4] is the parameter at +0x10 and v[16] the one at
// +0x40.
struct FloatParams {
  f32 v[17];
};
const FloatParams kPlain{
    {0.0f, 0.75f, 0.3f, 1.1f, 0.2f, 0.05f, 0.1f, 0.07f, 0.9f, 0.5f, 0.04f, 0.06f, 0.33f, 0.25f, 4.0f, 0.02f, 0.08f}};
// Unlike kPlain, this set has negative values, at +0x08, +0x20 and +0x34, which turn around
// products and limits that are otherwise positive.
const FloatParams kOdd{
    {0.0f, 2.9f, -0.31f, 1.3f, 0.7f, 0.35f, 0.15f, 0.013f, -0.2f, 0.11f, 0.9f, 0.3f, 0.37f, -0.5f, 0.6f, 0.45f, 0.55f}};

TEST_F(OlvastraLockstep, FloatingContactTargets) {
  struct Case {
    std::string what;
    f32 x;
    u32 weight, mode;
    u8 kind_byte;
    const FloatParams* p;
    f32 start;
  };
  std::vector<Case> cases;
  // The joint's world x is 20, so these give distances from -20 through -0.1 and 0 up to 30, then
  // NaN and a huge one. Weight 0xFFFFFFFE is -2, and 0x7FFFFFFF rounds up to 2^31 as a single.
  for (const f32 x : {0.0f, 19.9f, 20.0f, 27.5f, 35.0f, 50.0f, kNaN, -1.0e30f})
    for (const u32 w : {3u, 0xFFFFFFFEu, 1000u, 0x7FFFFFFFu})
      for (const u32 mode : {1u, 2u})
        for (const FloatParams* p : {&kPlain, &kOdd})
          cases.push_back({"x " + std::to_string(x) + " weight " + std::to_string(w) + " mode " + std::to_string(mode) +
                               (p == &kPlain ? " plain" : " odd"),
                           x, w, mode, 0x08, p, 0.0625f});
  for (const u8 b : {u8(0x18), u8(0x88), u8(0x00), u8(0x10), u8(0x20), u8(0x48)})
    cases.push_back({"byte " + std::to_string(b), 5.0f, 4, 1, b, &kPlain, -0.5f});
  cases.push_back({"at the bounds", 0.0f, 1000, 2, 0x08, &kPlain, 0.2f});
  cases.push_back({"NaN targets", 0.0f, 3, 2, 0x08, &kPlain, kNaN});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (u32 i = 0; i < 17; ++i) put(kParams + 4 * i, k.p->v[i]);
    rt::write32(cpu(), kGround + 0xE4, kJoint);
    put(kWorld, 20.0f);
    put(kWorld + 4, -3.0f);
    put(kWorld + 8, 1.0f);
    put(kColl + 0x04, k.x);
    rt::write8(cpu(), kColl + 0x34, k.kind_byte);
    // A contact adds to the targets it finds, so the three start from the same value each time and
    // not from the sum left by the case before.
    for (const u32 o : {0xCCu, 0xD0u, 0xD4u}) put(kGround + o, k.start);
    check(k.what, kContact, {kGround, 0, kColl, k.weight, k.mode});
  });
  // Without the joint: nothing stored.
  rt::write32(cpu(), kGround + 0xE4, 0);
  check("no joint", kContact, {kGround, 0, kColl, 5, 1});
}

TEST_F(OlvastraLockstep, FloatingEasing) {
  struct Case {
    std::string what;
    f32 cc, d0, d4, d8, dc, e0;
    u32 flags;
    const FloatParams* p;
  };
  // The first three numbers are the targets and the next three the present offsets. In the huge
  // case one pair is 3.0e38 and -3.0e38: their difference, 6.0e38, is beyond the largest single,
  // about 3.4e38, and becomes infinite.
  std::vector<Case> cases = {
      {"from rest", 0.3f, 0.2f, -1.0f, 0.0f, 0.0f, 0.0f, 0, &kPlain},
      {"tilting further", 0.3f, 0.2f, -1.0f, 0.1f, 0.05f, -0.5f, 0, &kPlain},
      {"settling", 0.0f, 0.0f, 0.0f, 0.1f, -0.05f, -0.5f, 0, &kPlain},
      {"past zero", -0.3f, 0.2f, 0.0f, 0.1f, -0.05f, 0.25f, 0x40, &kOdd},
      {"negative zero", -0.0f, 0.0f, -0.0f, -0.0f, 0.0f, 0.0f, 0x800040, &kOdd},
      {"NaN", kNaN, 0.2f, kNaN, 0.1f, kNaN, 0.25f, 0, &kPlain},
      {"huge", 3.0e38f, -3.0e38f, -3.0e38f, -3.0e38f, 3.0e38f, 3.0e38f, 0x02000000, &kOdd},
      {"quaternion joint", 0.3f, 0.2f, -1.0f, 0.1f, 0.05f, -0.5f, 0x00020000, &kPlain},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (u32 i = 0; i < 17; ++i) put(kParams + 4 * i, k.p->v[i]);
    rt::write32(cpu(), kGround + 0xE4, kJoint);
    rt::write32(cpu(), kJoint + 0x14, k.flags);
    // The resting position that the eased offsets are added to; the sums go to +0x38 and +0x3C of
    // the joint.
    put(kGround + 0xC4, 30.0f);
    put(kGround + 0xC8, -8.0f);
    put(kGround + 0xCC, k.cc);
    put(kGround + 0xD0, k.d0);
    put(kGround + 0xD4, k.d4);
    put(kGround + 0xD8, k.d8);
    put(kGround + 0xDC, k.dc);
    put(kGround + 0xE0, k.e0);
    check(k.what, kUpdate, {kGObj});
  });
  rt::write32(cpu(), kGround + 0xE4, 0);
  check("no joint", kUpdate, {kGObj});
}

TEST_F(OlvastraLockstep, SideChoice) {
  struct Case {
    std::string what;
    // The weights are listed in their order in memory: +0x70 belongs to side 0, +0x72 to side 2,
    // +0x74 to side 1 and +0x76 to side 3.
    u16 w0, w2, w1, w3;
    u32 prev, draw;
  };
  std::vector<Case> cases;
  // The weights add up to 14. The draw's answer is the same on each roll, so one that lands on the
  // previous side keeps landing there until the choice gives up. A previous side of 0xFFFFFFFF
  // matches none of the four.
  for (const u32 prev : {0u, 1u, 2u, 3u, 0xFFFFFFFFu})
    for (const u32 draw : {0u, 4u, 5u, 9u})
      cases.push_back({"prev " + std::to_string(prev) + " draw " + std::to_string(draw), 4, 3, 5, 2, prev, draw});
  // 0xFFFF counts as -1, so the sum is 2 + 0 - 1 + 3 = 4; read without a sign it would be 65540.
  cases.push_back({"signed weight", 2, 0, 0xFFFF, 3, 1, 0});
  cases.push_back({"only the previous side", 0, 0, 5, 0, 1, 2});
  cases.push_back({"only side 0, previous 0", 5, 0, 0, 0, 0, 3});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write16(cpu(), kParams + 0x70, k.w0);
    rt::write16(cpu(), kParams + 0x72, k.w2);
    rt::write16(cpu(), kParams + 0x74, k.w1);
    rt::write16(cpu(), kParams + 0x76, k.w3);
    lk::set_answer(cpu(), kDraw, k.draw);
    check(k.what, kSide, {k.prev});
  });
}

}  // namespace
}  // namespace stage_olvastra_lockstep_test
}  // namespace korv::game::stage_olvastra_lockstep_test
