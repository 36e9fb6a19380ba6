// The glassby stage in lockstep against guest code written from its steps at
// its guest addresses, in both floating-point modes: the set-up and the
// map-object creation (the on-init called through its entry), the plain and
// passer on-inits, the record query and the shadow check, the sprung
// platforms' on-init, deferred set-up, process and effect step, the collapsing
// platform's process over its states (its callees' many call sites and the
// drawn time away), its contact count converted as an unsigned word against the
// thresholds, the sprung platforms' contacts, the struck callback's three
// draw sites and its speed bound, and the spring step over limits, NaNs,
// the settle test, the sound cooldown and the dirty rule.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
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

const korv::testing::GuestCode& guest_code_stage_glassby_lockstep();

namespace korv::game::stage_glassby_lockstep_test {
namespace stage_glassby_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

// One block per kind of object, each 0x10000 from the next, so offsets used on one block cannot
// reach another. The constructor links them: the GObj's word at 0x2C holds kGround, and the word
// at kParamGlobal holds kParams.
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kColl = 0x80A30000;
constexpr u32 kJoint0 = 0x80A40000, kJoint1 = 0x80A40100, kRandfAnswer = 0x80B50000;
constexpr u32 kParamGlobal = 0x804D69C0;
constexpr u32 kCollapse = 0x801E3DA0, kCollapseContact = 0x801E40E4, kStruck = 0x801E5030, kSpring = 0x801E5214,
              kSprungContact = 0x801E54B4;
// Answer slots. The same number is given to stand_in as its third template argument and to
// lk::set_answer by the tests, so two callees sharing a number would share one answer.
constexpr u32 kDraw = 1, kEnded = 2, kPart = 3, kStageGObj = 4, kParamAnswer = 5, kDatFile = 6;
// kMissing is not a joint but the address of a word holding the number of the joint to leave out;
// part_by_number reads it on each call.
constexpr u32 kSprungDeferred = 0x801E3930, kSprungInit = 0x801E3A34, kSprungProcess = 0x801E3C60, kEffect = 0x801E5538,
              kMissing = 0x80B50200, kPartJoints = 0x80A50000, kBox = 0x80A60000;
constexpr u32 kNewBox = 7, kSignal = 8, kEffectHandle = 9, kStageItem = 10;
constexpr u32 kPlain = 0x801E38DC, kRelease = 0x801E41B0, kPasserInit = 0x801E41C8, kRecord = 0x801E56FC,
              kShadow = 0x801E5768;
constexpr u32 kSetUp = 0x801E3738, kCreate = 0x801E37F4, kTable = 0x803E27E0, kStageFlags = 0x8049E754;

// A NaN fails every ordered comparison, so it shows which way a branch falls when neither side is
// greater.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The draw travels through guest memory, since a plain function cannot capture the test's case.
// The f32 is widened to f64 and put in both halves of f1, as a single-precision result sits in a
// paired-single register.
void randf_answer(rt::Cpu& c) {
  lk::stand_in<0x80380528, 0>(c);
  const f64 x = f64(std::bit_cast<f32>(rt::read32(c, kRandfAnswer)));
  c.regs.fpr[1] = {x, x};
}

// Joint n of the model; the one named at kMissing is missing.
void part_by_number(rt::Cpu& c) {
  const u32 n = c.regs.gpr[4];
  lk::stand_in<0x801C3FA4, 2>(c);
  // The mask keeps the joints within 64 blocks of 0x100 bytes, below kBox. Joint 6 answers
  // 0x80A50600, for example. With 0xFFFFFFFF stored at kMissing no ordinary joint number matches,
  // and so each one is found.
  c.regs.gpr[3] = n == rt::read32(c, kMissing) ? 0 : kPartJoints + 0x100 * (n & 0x3F);
}
// Answers a position made of the joint's own address as x, 2.0 as y and -3.0 as z. Using the
// address makes a call on the wrong joint visible in whatever is computed or stored from x. The
// fixed y is what the shadow check's heights are chosen around.
void world(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3], out = c.regs.gpr[5];
  if (c.regs.gpr[4] != 0) {
    lk::stand_in<0x8000B1CC, 3, 0, 0, false, 4>(c);
  } else {
    lk::stand_in<0x8000B1CC, 3>(c);
  }
  rt::write32(c, out, j);
  rt::write32(c, out + 4, 0x40000000);
  rt::write32(c, out + 8, 0xC0400000);
}

// Gtest builds a new fixture for each test, so bench, guest memory and the tally in checked start
// afresh there, but they carry over from case to case within a test.
struct GlassbyLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  // Each callee gets a port that states how its result comes back: in r3, in f1 or not at all. The
  // return kind has to agree with the callee, since it tells the bench which register is an
  // answer.
  GlassbyLockstep() {
    bench.load(guest_code_stage_glassby_lockstep());
    bench.register_unit("vantor/gr/grglassby");
    bench.register_port(0x80380580, lk::stand_in<0x80380580, 1, kDraw>, rk::r3);
    bench.register_port(0x80380528, randf_answer, rk::f1);
    bench.register_port(0x801C5544, lk::stand_in<0x801C5544, 2>, rk::none);
    bench.register_port(0x801C53EC, lk::stand_in<0x801C53EC, 1>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x801C9808, lk::stand_in<0x801C9808, 3>, rk::r3);
    bench.register_port(0x801C5440, lk::stand_in<0x801C5440, 3>, rk::none);
    bench.register_port(0x801C83D0, lk::stand_in<0x801C83D0, 3, kEnded>, rk::r3);
    bench.register_port(0x801C7FF8, lk::stand_in<0x801C7FF8, 4, 0, 2>, rk::none);
    bench.register_port(0x80057BC0, lk::stand_in<0x80057BC0, 1>, rk::none);
    bench.register_port(0x801C3FA4, part_by_number, rk::r3);
    bench.register_port(0x801C2ED0, lk::stand_in<0x801C2ED0, 2>, rk::r3);
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x801C4E70, lk::stand_in<0x801C4E70, 6>, rk::none);
    bench.register_port(0x801C10B8, lk::stand_in<0x801C10B8, 2>, rk::none);
    bench.register_port(0x800580C8, lk::stand_in<0x800580C8, 3>, rk::none);
    bench.register_port(0x80029020, lk::stand_in<0x80029020, 0, kNewBox>, rk::r3);
    bench.register_port(0x801C5794, lk::stand_in<0x801C5794, 0, kSignal>, rk::r3);
    bench.register_port(0x800115F4, lk::stand_in<0, 0>, rk::none);
    bench.register_port(0x801C9834, lk::stand_in<0x801C9834, 1>, rk::none);
    bench.register_port(0x801C96F8, lk::stand_in<0x801C96F8, 3, kEffectHandle, 0, false, 5>, rk::r3);
    bench.register_port(0x8000B1CC, world, rk::none);
    bench.register_port(0x801C8CFC, lk::stand_in<0x801C8CFC, 6, kStageItem>, rk::r3);
    bench.register_port(0x801C8E08, lk::stand_in<0x801C8E08, 1>, rk::none);
    bench.register_port(0x80274C60, lk::stand_in<0x80274C60, 1>, rk::none);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    bench.register_port(0x80371F9C, lk::stand_in<0x80371F9C, 2>, rk::none);
    bench.register_port(0x80057638, lk::stand_in<0x80057638, 1>, rk::none);
    bench.register_port(0x801C2FE0, lk::stand_in<0x801C2FE0, 1>, rk::r3);
    bench.register_port(0x801C49F8, lk::stand_in<0x801C49F8, 0, kParamAnswer>, rk::r3);
    bench.register_port(0x801C14D0, lk::stand_in<0x801C14D0, 1, kStageGObj>, rk::r3);
    bench.register_port(0x803456A8, lk::stand_in<0x803456A8, 4>, rk::none);
    bench.register_port(0x8039069C, lk::stand_in<0x8039069C, 4>, rk::none);
    bench.register_port(0x8038FD54, lk::stand_in<0x8038FD54, 3>, rk::r3);
    // Not a stage function: this is the address the creation test writes in the table as the
    // on-init, so that the call through the entry has somewhere to land.
    bench.register_port(0x80700000, lk::stand_in<0x80700000, 1>, rk::none);
    bench.register_port(0x802FD8A0, lk::stand_in<0x802FD8A0, 1>, rk::none);
    // These three are registered with stand_in<0, 0>, which names neither an address nor
    // arguments, as for 0x800115F4 above.
    for (const u32 t : {0x802FD65Cu, 0x801C39C0u, 0x801C3BB4u}) bench.register_port(t, lk::stand_in<0, 0>, rk::none);
    bench.register_port(0x801C6330, lk::stand_in<0x801C6330, 1, kDatFile>, rk::r3);
    // The two links the stage code follows to its data. The set-up replaces the first one, and so
    // the test that runs it has to restore it.
    rt::write32(cpu(), kParamGlobal, kParams);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Stores the float's bits unchanged, so NaN payloads and the sign of zero reach guest memory as
  // written.
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  // Clears the log first, so that it holds the calls of this run alone. The arguments are the
  // guest's integer arguments in order, from r3 on.
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(GlassbyLockstep, SetUpAndCreation) {
  struct Case {
    std::string what;
    u32 gobj, on_init, proc, word;
    u8 flags;
  };
  const std::vector<Case> cases = {
      {"no GObj", 0, 0x80700000, 0x80710000, 0x80720000, 0x0B},
      {"full entries", kGObj, 0x80700003, 0x80710000, 0x80720000, 0xF8},
      {"empty entries", kGObj, 0, 0, 0, 0x00},
      {"on-init only", kGObj, 0x80700000, 0, 0, 0xFF},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Entries are 20 bytes apart, so index 4 begins at kTable + 80. The six entries get the same
    // values because the set-up creates several objects, and each must find the case's values.
    for (u32 i = 0; i < 6; ++i) {
      rt::write32(cpu(), kTable + 20 * i + 0x00, k.on_init);
      rt::write32(cpu(), kTable + 20 * i + 0x08, k.proc);
      rt::write32(cpu(), kTable + 20 * i + 0x0C, k.word);
    }
    // A marker other than the case's word, so that a store of the entry's word at 0x0C into this
    // field shows, as does the lack of one.
    rt::write32(cpu(), kGround + 0x1C, 0x33);
    rt::write8(cpu(), kStageFlags, k.flags);
    lk::set_answer(cpu(), kStageGObj, k.gobj);
    // Differs from kParams on purpose: the set-up's store to the global would otherwise leave the
    // value already there and go unnoticed.
    lk::set_answer(cpu(), kParamAnswer, kParams + 0x100);
    lk::set_answer(cpu(), kDatFile, kColl);
    // The chain to the record: the file's word at 4 leads to a table, whose word at 8 holds the
    // record's base.
    rt::write32(cpu(), kColl + 4, kColl + 0x100);
    rt::write32(cpu(), kColl + 0x108, 0x80A38000);
    check(k.what + ", index 4", kCreate, {4});
    check(k.what + ", set-up", kSetUp, {});
    // The set-up has left kParams + 0x100 in the global. Without this the next case would start
    // from another parameter block than the first one did.
    rt::write32(cpu(), kParamGlobal, kParams);
  });
}

TEST_F(GlassbyLockstep, OnInitsRecordAndShadow) {
  struct Case {
    std::string what;
    u32 flags, draw, file;
    u8 byte;
    f32 y;
  };
  // The heights are chosen against the 2.0 that world() answers: above it, equal to it, just below
  // and far below. The equal case decides whether the comparison is strict. Two of the cases give
  // the file a null table.
  const std::vector<Case> cases = {{"clean joints", 0, 2, kColl + 0x100, 0xBF, 2.5f},
                                   {"marked joints", 0x40, 0, 0, 0x00, 2.0f},
                                   {"marked, held", 0x800040, 3, kColl + 0x100, 0x9F, 1.0f},
                                   {"kept joints", 0x02000000, 1, 0, 0x35, -3.0e38f}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The same flag word goes into all 24 joints, so the case holds whichever joint numbers the
    // on-inits ask for.
    for (u32 n = 0; n < 24; ++n) rt::write32(cpu(), kPartJoints + 0x100 * n + 0x14, k.flags);
    rt::write8(cpu(), kGround + 0x11, k.byte);
    rt::write8(cpu(), kGround + 0xC4, k.byte);
    // A marker in the word after the parameter global, so a store there cannot be mistaken for a
    // value left by an earlier case.
    rt::write32(cpu(), 0x804D69C4, 0xDEADBEEF);
    lk::set_answer(cpu(), kDraw, k.draw);
    lk::set_answer(cpu(), kStageItem, 0x80C50000 + k.draw);
    check(k.what + ", plain", kPlain, {kGObj});
    check(k.what + ", passer", kPasserInit, {kGObj});
    // Comes after the passer on-init, which sets the top bit of the byte at 0xC4 that this call
    // clears. Run first, it would see only the case's own byte.
    check(k.what + ", release", kRelease, {kGObj});
    lk::set_answer(cpu(), kDatFile, kColl);
    rt::write32(cpu(), kColl + 4, k.file);
    rt::write32(cpu(), kColl + 0x108, 0x80A38000);
    check(k.what + ", record", kRecord, {});
    put(kColl + 0x204, k.y);
    check(k.what + ", shadow", kShadow, {kColl + 0x200, 0x12345678, kPartJoints + 0x300});
  });
}

TEST_F(GlassbyLockstep, SprungPlatformsObject) {
  struct Case {
    std::string what;
    f32 a, b;  // the range's two parameters
    u32 draw, missing, timer, handle, signal, box;
  };
  std::vector<Case> cases;
  // The ends come in both orders, since nothing forces the first parameter to be the smaller. 6.5
  // and 6.0 differ as floats but share the whole part 6, and a NaN has no whole part at all. With
  // three timers and two handles this gives 30 cases.
  for (const auto& r : {std::pair{10.9f, 4.2f}, std::pair{4.2f, 10.9f}, std::pair{6.5f, 6.0f}, std::pair{-2.5f, 3.0f},
                        std::pair{kNaN, 3.0f}})
    for (const u32 timer : {0u, 0xFFFFFFFFu, 0x80000000u})
      for (const u32 handle : {0u, 0x80C30000u})
        cases.push_back({"range " + std::to_string(r.first) + " " + std::to_string(r.second) + " timer " +
                             std::to_string(timer) + " handle " + std::to_string(handle),
                         r.first, r.second, 2, ~0u, timer, handle, 0, kBox});
  // The number 6 here goes to kMissing, so part_by_number answers null for joint 6 alone. The
  // other cases pass ~0u, which leaves no joint out.
  cases.push_back({"no joint 6", 3.0f, 9.0f, 1, 6, 0xFFFFFFFF, 0, 0, kBox});
  cases.push_back({"signal set", 3.0f, 9.0f, 1, ~0u, 5, 0, 2, kBox});
  // The top bit alone: negative as a signed word but not zero, which separates a test for non-zero
  // from a test for greater than zero.
  cases.push_back({"signal 0x80000000", 3.0f, 9.0f, 1, ~0u, 5, 0, 0x80000000, kBox});
  cases.push_back({"no subject", 3.0f, 9.0f, 1, ~0u, 5, 0, 1, 0});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Two ranges, at 0x24 and 0x2C, get the same ends, so each case covers both of them.
    for (const u32 o : {0x24u, 0x2Cu}) put(kParams + o, k.a);
    for (const u32 o : {0x28u, 0x30u}) put(kParams + o, k.b);
    put(kParams + 0x1C, 8.0f);
    put(kParams + 0x04, 100.0f);
    rt::write32(cpu(), kMissing, k.missing);
    rt::write8(cpu(), kGround + 0x10, 0x80);
    // Each joint gets its own height, for example 7.0 for joint 14, so that reading the wrong
    // joint gives a different stored height.
    for (u32 n = 0; n < 24; ++n) put(kPartJoints + 0x100 * n + 0x3C, 0.5f * n);
    lk::set_answer(cpu(), kDraw, k.draw);
    lk::set_answer(cpu(), kNewBox, kBox);
    lk::set_answer(cpu(), kSignal, k.signal);
    lk::set_answer(cpu(), kEffectHandle, 0x80C40000);
    check(k.what + ", on-init", kSprungInit, {kGObj});
    // Fills the 24 words of the box with a marker, so that fields the deferred set-up writes stand
    // apart from those it leaves alone.
    for (u32 o = 0; o < 0x60; o += 4) rt::write32(cpu(), kBox + o, 0x77777777);
    check(k.what + ", deferred set-up", kSprungDeferred, {kGObj});
    // Must follow the deferred set-up, which stores the new box here itself. The "no subject" case
    // replaces that pointer with null.
    rt::write32(cpu(), kGround + 0x104, k.box);
    rt::write32(cpu(), kGround + 0xFC, k.timer);
    rt::write32(cpu(), kGround + 0x100, k.handle);
    check(k.what + ", effect", kEffect, {kGObj});
    // Written a second time because the effect step can change both words, and the process has to
    // start from the case's values as well.
    rt::write32(cpu(), kGround + 0xFC, k.timer);
    rt::write32(cpu(), kGround + 0x100, k.handle);
    check(k.what + ", process", kSprungProcess, {kGObj});
  });
}

TEST_F(GlassbyLockstep, CollapseProcessOverStates) {
  struct Case {
    std::string what;
    u16 state, next;
    u32 frames, timer, ended;
    f32 randf, lo, hi;
  };
  std::vector<Case> cases;
  // 0xFFFF is the state the on-init leaves, meaning that none has been entered yet, so it is
  // paired with a request for state 0. For the other values the request equals the state. Ten
  // states, seven frame counts and two animation answers make 140 cases.
  for (const u16 state : {u16(0), u16(1), u16(2), u16(3), u16(4), u16(5), u16(6), u16(7), u16(8), u16(0xFFFF)})
    for (const u32 frames : {0u, 19u, 69u, 89u, 129u, 139u, 200u})
      for (const u32 ended : {0u, 1u})
        cases.push_back(
            {"state " + std::to_string(state) + " frames " + std::to_string(frames) + " ended " + std::to_string(ended),
             state, state == 0xFFFF ? u16(0) : state, frames, 3, ended, 0.25f, 10.0f, 30.0f});
  // Covers both sides of 60 and of zero. The last two values are negative when read as signed,
  // which tells a test for zero from a test for zero or less.
  for (const u32 timer : {60u, 59u, 58u, 2u, 1u, 0u, 0xFFFFFFFFu, 0x80000000u})
    for (const u16 state : {u16(6), u16(7)})
      cases.push_back({"timer " + std::to_string(timer) + " state " + std::to_string(state), state, state, 5, timer, 0,
                       0.0f, 0.0f, 0.0f});
  for (const u16 next : {u16(0), u16(1), u16(2), u16(3), u16(4), u16(5), u16(6), u16(7), u16(9)})
    cases.push_back({"entering " + std::to_string(next), 0xFFFF, next, 40, 3, 0, 0.0f, 0.0f, 0.0f});
  // Each row is the draw, then the two ends of the range. For a draw of 0.25 between 10 and 30 the
  // time is 10 + 0.25 * 20 = 15. The rows here add fractions to be cut, a negative end, a NaN, and
  // ends beyond what a signed 32-bit word holds.
  const f32 time_cases[][3] = {{0.999f, 10.3f, 30.7f}, {0.5f, -5.5f, 7.25f},      {0.0f, kNaN, 1.0f},
                               {1.0f, 3.0e9f, 4.0e9f}, {0.75f, -3.0e9f, -2.0e9f}, {0.1f, 1.1f, 1.2f}};
  for (const auto& t : time_cases)
    cases.push_back(
        {"time away " + std::to_string(t[1]) + " " + std::to_string(t[2]), 5, 5, 100, 3, 1, t[0], t[1], t[2]});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write16(cpu(), kGround + 0xC4, k.state);
    rt::write16(cpu(), kGround + 0xC6, k.next);
    // The contact count, preset to a value that is not zero so that a reset of it shows.
    rt::write32(cpu(), kGround + 0xC8, 0x44);
    rt::write32(cpu(), kGround + 0xCC, k.frames);
    rt::write32(cpu(), kGround + 0xD0, k.timer);
    rt::write32(cpu(), kGObj + 0x28, kJoint0);
    lk::set_answer(cpu(), kEnded, k.ended);
    rt::write32(cpu(), kMissing, 0xFFFFFFFF);
    put(kRandfAnswer, k.randf);
    put(kParams + 0x3C, k.lo);
    put(kParams + 0x40, k.hi);
    check(k.what, kCollapse, {kGObj});
  });
}

TEST_F(GlassbyLockstep, CollapseContactCountAgainstThresholds) {
  struct Case {
    std::string what;
    u16 state;
    u32 count, code;
    f32 threshold;
  };
  std::vector<Case> cases;
  for (const u16 state : {u16(0), u16(3), u16(1), u16(0xFFFF)})
    for (const u32 count : {0u, 2u, 0x00FFFFFFu, 0x01000000u, 0x7FFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFFu})
      for (const f32 threshold : {3.0f, 16777216.0f, 2147483648.0f, 4294967296.0f, kNaN, 0.0f})
        cases.push_back({"state " + std::to_string(state) + " count " + std::to_string(count) + " threshold " +
                             std::to_string(threshold),
                         state, count, 1, threshold});
  cases.push_back({"code 2", 0, 5, 2, 3.0f});
  cases.push_back({"code 0", 3, 5, 0, 3.0f});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write16(cpu(), kGround + 0xC4, k.state);
    // A marker in the requested state. A contact that asks for a change overwrites it, and one
    // that does not leaves 0x5555.
    rt::write16(cpu(), kGround + 0xC6, 0x5555);
    rt::write32(cpu(), kGround + 0xC8, k.count);
    put(kParams + 0x34, k.threshold);
    put(kParams + 0x38, k.threshold);
    check(k.what, kCollapseContact, {kGround, 3, kColl, 0x1234, k.code});
  });
}

TEST_F(GlassbyLockstep, SprungContactsByKindCodeAndPlatform) {
  struct Case {
    std::string what;
    u8 kind_byte;
    u32 joint, code;
    f32 load, target;
  };
  std::vector<Case> cases;
  // The kind lies above the low three bits: 0x08, 0x10 and 0x18 are kinds 1, 2 and 3. 0x98 is 0x18
  // with the top bit added, which tests that the neighbouring bit is masked off. Platform number 9
  // belongs to neither of the two records.
  for (const u8 b : {u8(0x08), u8(0x10), u8(0x18), u8(0x98), u8(0x00), u8(0x20), u8(0x7F), u8(0xFF)})
    for (const u32 j : {0u, 1u, 9u})
      for (const u32 code : {1u, 2u}) cases.push_back({"byte " + std::to_string(b), b, j, code, 0.1f, 0.2f});
  cases.push_back({"NaN load", 0x08, 0, 1, kNaN, 1.0f});
  // The load and the target already there add up to 6.0e38, more than an f32 can hold, so the sum
  // has to become infinity.
  cases.push_back({"overflow", 0x08, 1, 2, 3.0e38f, 3.0e38f});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write8(cpu(), kColl + 0x34, k.kind_byte);
    put(kParams + 0x00, 2.75f);
    put(kParams + 0x20, k.load);
    // Both 28-byte records are preset alike, so a write to the wrong platform's record shows as
    // clearly as a missing one. The contact word starts at 0xFFFF, the top of its 16 bits.
    for (const u32 rec : {kGround + 0xC4, kGround + 0xE0}) {
      put(rec + 0x08, k.target);
      rt::write16(cpu(), rec + 0x14, 0xFFFF);
      rt::write16(cpu(), rec + 0x1A, 7);
      put(rec + 0x10, -1.0f);
    }
    check(k.what, kSprungContact, {kGround, k.joint, kColl, 0x44, k.code});
  });
}

TEST_F(GlassbyLockstep, StruckCallbackDrawSitesAndSpeedBound) {
  struct Case {
    std::string what;
    u8 state;
    u32 draw;
    f32 randf, speed;
  };
  std::vector<Case> cases;
  for (const u8 state : {u8(4), u8(5), u8(6), u8(0xF0), u8(0x84)})
    for (const u32 draw : {0u, 1u})
      for (const f32 speed : {1.0f, -1.0f, -2.0f, -1.25f, kNaN, 1e-8f, -0.75f, 3.0e38f})
        cases.push_back(
            {"state " + std::to_string(state) + " draw " + std::to_string(draw) + " speed " + std::to_string(speed),
             state, draw, 0.25f, speed});
  // 0.5 + 0.99999994 falls halfway between two singles and rounds to 1.5, which cancels the speed
  // of -1.5. The next case reaches zero with no rounding, from 0.5 + 0.0 and -0.5.
  cases.push_back({"draw near 1", 5, 1, 0.99999994f, -1.5f});
  cases.push_back({"draw 0.0", 5, 1, 0.0f, -0.5f});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write8(cpu(), kGround + 0x105, k.state);
    put(kGround + 0x114, k.speed);
    // Markers in two neighbouring words of the same lane, to show whether the callback writes or
    // spares them.
    rt::write32(cpu(), kGround + 0x110, 0x11);
    rt::write32(cpu(), kGround + 0x108, 0x22);
    lk::set_answer(cpu(), kDraw, k.draw);
    put(kRandfAnswer, k.randf);
    check(k.what, kStruck, {0x80123456, kGround});
  });
}

TEST_F(GlassbyLockstep, SpringStepOverRecordsAndParameters) {
  // The fields follow the guest record from 0x04 on: four floats, then four 16-bit words. The
  // joint pointer before them is filled in by the loop.
  struct Platform {
    f32 rest, target, offset, speed;
    u16 now, before, cooldown, kick;
  };
  struct Params {
    f32 kick, max, settle_speed, settle_dist, damping, gain, bias, limit;
  };
  struct Case {
    std::string what;
    Platform p0, p1;
    Params p;
    u32 flags0, flags1;
  };
  const Params normal{3.0f, 100.0f, 0.01f, 0.01f, 0.5f, 2.0f, 0.0f, 8.0f};
  // Values with no exact binary form, so that each product and sum rounds and a different order of
  // operations gives different bits.
  const Params odd{3.0f, 0.7f, 0.013f, 0.2f, 0.37f, 1.3f, 0.13f, 8.5f};
  const Platform rest{12.5f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0};
  // The limit is 8 in most cases: targets of 20 lie outside it, and an offset of 7.9 with speed 10
  // would pass it in one step. In "settling" the offsets are 0.001 and 0.005 from their targets,
  // inside the settle distance of 0.01. The NaN cases place it in target, offset and limit in
  // turn.
  const std::vector<Case> cases = {
      {"at rest", rest, rest, normal, 0, 0},
      {"rising", {12.5f, 4.0f, 0.0f, 0.0f, 1, 0, 0, 0}, rest, normal, 0, 0},
      {"sinking", {12.5f, -4.0f, 0.0f, 0.0f, 2, 2, 0, 1}, {3.0f, -3.0f, 1.0f, 0.5f, 0, 1, 4, 0}, normal, 0, 0x40},
      {"odd values",
       {0.3f, 0.3f, -0.7f, 0.11f, 3, 1, 1, 0},
       {-1.1f, 5.3f, 7.9f, 9.0f, 0, 0, 0, 1},
       odd,
       0x800040,
       0x02000000},
      {"target below the limit",
       {1.0f, -20.0f, 0.0f, 0.0f, 0, 0, 0, 0},
       {1.0f, 20.0f, 0.0f, 0.0f, 0, 0, 0, 0},
       normal,
       0,
       0},
      {"offset at the limits",
       {1.0f, 8.0f, 7.9f, 10.0f, 0, 0, 0, 0},
       {1.0f, -8.0f, -7.9f, -10.0f, 0, 0, 0, 0},
       normal,
       0,
       0},
      {"settling", {1.0f, 1.0f, 0.999f, 0.0f, 0, 0, 0, 0}, {1.0f, -1.0f, -0.995f, 0.001f, 0, 0, 0, 0}, normal, 0, 0},
      {"NaN target", {1.0f, kNaN, 0.0f, 0.0f, 0, 0, 0, 0}, {1.0f, 0.0f, kNaN, 0.0f, 0, 0, 0, 0}, normal, 0, 0},
      {"NaN limit", rest, rest, {3.0f, 100.0f, 0.01f, 0.01f, 0.5f, 2.0f, 0.0f, kNaN}, 0, 0},
      {"zero limit",
       {1.0f, 1.0f, 0.0f, 0.0f, 0, 0, 0, 0},
       rest,
       {3.0f, 100.0f, 0.01f, 0.01f, 0.5f, 2.0f, 0.0f, 0.0f},
       0,
       0},
      {"large gain",
       {1.0f, 3.0f, -3.0f, 1.0e30f, 0x8000, 0, 0, 0},
       rest,
       {3.0f, 3.0e38f, 0.01f, 0.01f, -1.0f, 3.0e38f, 1.0e30f, 8.0f},
       0,
       0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    const Platform* ps[] = {&k.p0, &k.p1};
    const u32 joints[] = {kJoint0, kJoint1};
    const u32 flags[] = {k.flags0, k.flags1};
    for (u32 i = 0; i < 2; ++i) {
      // Record 1 starts 28 bytes on, at kGround + 0xE0.
      const u32 rec = kGround + 0xC4 + 28 * i;
      const Platform& p = *ps[i];
      rt::write32(cpu(), rec, joints[i]);
      put(rec + 0x04, p.rest);
      put(rec + 0x08, p.target);
      put(rec + 0x0C, p.offset);
      put(rec + 0x10, p.speed);
      rt::write16(cpu(), rec + 0x14, p.now);
      rt::write16(cpu(), rec + 0x16, p.before);
      rt::write16(cpu(), rec + 0x18, p.cooldown);
      rt::write16(cpu(), rec + 0x1A, p.kick);
      rt::write32(cpu(), joints[i] + 0x14, flags[i]);
      // A height no case should produce, so it shows whether the step moved the joint.
      put(joints[i] + 0x3C, -99.0f);
    }
    // The order is the guest's layout, one float per word from kParams on: kick at 0x00, max at
    // 0x04 and limit at 0x1C. Reordering this array would feed the step the wrong parameters
    // without an error.
    const f32 ps_[] = {k.p.kick,    k.p.max,  k.p.settle_speed, k.p.settle_dist,
                       k.p.damping, k.p.gain, k.p.bias,         k.p.limit};
    for (u32 i = 0; i < 8; ++i) put(kParams + 4 * i, ps_[i]);
    lk::set_answer(cpu(), 0, 0);
    check(k.what, kSpring, {kGObj});
  });
}

}  // namespace
}  // namespace stage_glassby_lockstep_test
}  // namespace korv::game::stage_glassby_lockstep_test
