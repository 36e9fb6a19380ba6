// The race-track cars' state changes on the port fixture: refused states,
// the release of a pool joint, the timers, the entry of a car from either
// blast zone with its probe, pool pick, fields in store order, sound and
// joint, the joint translation's dirty rule, the call sites, and the entry
// with the ported floor probe under both readings of its "none" value.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "game/tu/vantor__gr__grtremlow/addresses.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_tremlow_car_states_test {
namespace stage_tremlow_car_states_test {
namespace {

namespace at = tu::u_vantor_gr_grtremlow::at;

// Guest addresses laid out by hand. The object's word at 0x2C leads to the ground block, and the
// global at kParamGlobal holds the address of the parameter block, so both links must be planted
// before a call.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kPoolJoints = 0x80660000, kPoolUse = 0x80660100;
constexpr u32 kParamGlobal = 0x804D69C8, kSounds = 0x803E3010;
constexpr u32 kSetState = 0x801EE398;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Joints lie 0x100 bytes apart, which leaves room for the highest field used here, the
// translation's third single at 0x40.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
// Car records are 64 bytes each and start at 0xD4 in the ground block, so car 2 sits at 0x80610000
// + 0xD4 + 0x80 = 0x80610154.
constexpr u32 car(u32 i) { return kGround + 0xD4 + 64 * i; }

// Thrown by the assert stub with the three argument registers. Throwing leaves the guest call at
// once, so the code after a failed assert does not run on as it would after a plain stub.
struct AssertStop {
  u32 file, line, text;
};

// The guest code's calls in the order the states are told.
std::vector<u32> state_sites() {
  // One entry per call site, so repeated targets are deliberate. The return offset of a site is 4
  // x (index + 1): the first TUL_Randi, at index 1, returns to offset 8. Inserting or reordering
  // an entry shifts the offsets the site tests expect.
  return {at::TUL_JObjSetFlagsAll,
          at::TUL_Randi,
          at::TUL_Randi,
          at::Stage_GetBlastZoneRightOffset,
          at::Stage_GetBlastZoneLeftOffset,
          at::Ground_801C0498,
          at::grTremlow_801EC58C,
          at::TUL_Randi,
          at::Ground_801C0498,
          at::TUL_Randf,
          at::Ground_801C0498,
          at::TUL_Randi,
          at::TUL_Randi,
          at::TUL_Randi,
          at::Ground_801C5440,
          at::Ground_801C5630,
          at::TUL_JObjClearFlagsAll,
          at::__assert,
          at::__assert,
          at::TUL_JObjSetMtxDirtySub};
}

// Leaves the floor probe without a stub, so that a test on this base can run the ported probe. The
// derived fixture replaces it with a fixed answer.
struct TremlowCarStatesBase : ::testing::Test {
  testing::PortFixture f;
  // Queue of answers for TUL_Randi. The stub holds its own copy of the pointer, so a test must
  // assign through it, as in *draws = {...}; pointing draws at a new vector would not reach the
  // stub.
  std::shared_ptr<std::vector<u32>> draws = std::make_shared<std::vector<u32>>();
  f64 scale = 1.0;

  TremlowCarStatesBase() {
    f.register_unit("vantor/gr/grtremlow");
    for (const u32 s : {at::TUL_JObjSetFlagsAll, at::TUL_JObjClearFlagsAll, at::TUL_JObjSetMtxDirtySub,
                        at::Ground_801C5440, at::Ground_801C5630})
      f.stub(s);
    f.stub(at::__assert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]}; });
    // Reads scale when the call happens, so a test may change it after the fixture is built. Both
    // halves of the paired register get the value.
    f.stub(at::Ground_801C0498, [this](rt::Cpu& c) { c.regs.fpr[1] = {scale, scale}; });
    f.stub(at::Stage_GetBlastZoneRightOffset, [](rt::Cpu& c) { c.regs.fpr[1] = {250.0, 250.0}; });
    f.stub(at::Stage_GetBlastZoneLeftOffset, [](rt::Cpu& c) { c.regs.fpr[1] = {-260.0, -260.0}; });
    f.stub(at::TUL_Randf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.7, 0.7}; });
    f.stub(at::TUL_Randi, [d = draws](rt::Cpu& c) {
      // An empty queue answers 0, so tests that don't care about the draws get the first free
      // joint, the lower timer bound and the first sound.
      c.regs.gpr[3] = d->empty() ? 0 : d->front();
      if (!d->empty()) d->erase(d->begin());
    });
    plant_calls(f, kSetState, state_sites());
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kParamGlobal, kParams);
    f.set_u32(kGround + 0xC8, kPoolJoints);
    f.set_u32(kGround + 0xCC, kPoolUse);
    // Every pool byte starts as 1, in use. An entry therefore finds no joint until a test sets a
    // byte to 0.
    for (u32 n = 0; n < 30; ++n) {
      f.set_u32(kPoolJoints + 4 * n, joint(n));
      f.set_u8(kPoolUse + n, 1);
    }
    // Four sound words that differ only in their last digit, so the id passed on tells which index
    // was drawn.
    for (u32 k = 0; k < 4; ++k) f.set_u32(kSounds + 4 * k, 0x00070000 + k);
    f.set_f32(kParams + 0x2C, 3.0f);
    f.set_f32(kParams + 0x34, 0.25f);
    // Equal bounds make the timer a plain 45 with no draw. Tests that count or queue draws rely on
    // this unless they set their own bounds.
    f.set_f32(kParams + 0x5C, 45.0f);
    f.set_f32(kParams + 0x60, 45.0f);
    f.set_f32(kParams + 0x68, 12.0f);
  }
  // Returns the log of the guest's stores. The function's own result stays in r3 and has to be
  // read before another call replaces it.
  mem::WriteLog set_state(u32 i, u32 s) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = i;
    f.cpu().regs.gpr[5] = s;
    return f.call(kSetState);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  // Collects one argument from each call to the target, in call order. Here n is the register
  // number, so 3 means the first integer argument.
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
  static mem::WriteLog stores_in(const mem::WriteLog& log, u32 lo, u32 hi) {
    mem::WriteLog picked;
    for (const auto& e : log)
      if (e.addr >= lo && e.addr < hi) picked.push_back(e);
    return picked;
  }
  // The car's first halfword: state, airborne, pool slot and the low bits.
  void put_car(u32 i, u32 state, u32 airborne, u32 slot, u32 low) {
    // State takes the top six bits, airborne bit 9, the pool slot bits 4 to 8 and the rest the low
    // four. State 4, airborne, slot 7, low 0xA gives 0x1000 + 0x200 + 0x70 + 0xA = 0x127A.
    f.set_u16(car(i), u16((state << 10) | (airborne << 9) | (slot << 4) | low));
  }
};

struct TremlowCarStates : TremlowCarStatesBase {
  f64 surface = 40.0;
  TremlowCarStates() {
    // Answers with the surface member as it stands at the time of the call, so each case can
    // choose its own height.
    f.stub(at::grTremlow_801EC58C, [this](rt::Cpu& c) { c.regs.fpr[1] = {surface, surface}; });
  }
};

TEST_F(TremlowCarStates, StatesOutsideOneToTenAreRefusedWithoutACallOrAStore) {
  // 11 is the first value past the range and 63 still fits the six state bits. 0x80000005 would
  // pass as state 5 if its top bit were dropped, so the whole word has to be compared.
  for (const u32 s : {0u, 11u, 63u, 0xFFFFFFFFu, 0x80000005u}) {
    f.clear_calls();
    put_car(2, 4, 1, 7, 0xA);
    f.cpu().regs.gpr[3] = kGObj;
    const auto log = set_state(2, s);
    EXPECT_EQ(r3(), 0u) << s;
    EXPECT_TRUE(f.calls().empty()) << s;
    // The range covers the planted objects but not the guest stack, so stores to the function's
    // own frame are allowed.
    EXPECT_TRUE(stores_in(log, 0x80000000, 0x81000000).empty()) << s;
    EXPECT_EQ(half(car(2)), u16((4 << 10) | (1 << 9) | (7 << 4) | 0xA));
  }
}

TEST_F(TremlowCarStates, State1HidesTheJointAndReleasesItsPoolByte) {
  struct Case {
    f32 x;
    u8 released;
  };
  // Only an x greater than zero frees the byte to 0. Zero of either sign, a negative x and NaN all
  // fail that comparison and leave 2, which the pool scan does not take for free.
  for (const Case& k : std::vector<Case>{{0.001f, 0}, {0.0f, 2}, {-0.0f, 2}, {-5.0f, 2}, {kNaN, 2}, {1.0e30f, 0}}) {
    SCOPED_TRACE(k.x);
    f.clear_calls();
    put_car(1, 7, 1, 19, 0x5);
    f.set_f32(car(1) + 0x0C, k.x);
    f.set_u8(kPoolUse + 19, 1);
    set_state(1, 1);
    EXPECT_EQ(r3(), 1u);
    EXPECT_EQ(byte(kPoolUse + 19), k.released);
    EXPECT_EQ(args_of(at::TUL_JObjSetFlagsAll, 3), std::vector<u32>{joint(19)});
    EXPECT_EQ(args_of(at::TUL_JObjSetFlagsAll, 4), std::vector<u32>{0x10});
    // Only the state bits change; airborne, slot and low bits survive, so the car still names the
    // slot it has given up.
    EXPECT_EQ(half(car(1)), u16((1 << 10) | (1 << 9) | (19 << 4) | 0x5));
  }
}

TEST_F(TremlowCarStates, TimersOfTheDrivingLeavingAndMarkedStates) {
  struct Case {
    u32 s;
    f32 a, b;
    std::vector<u32> asked;
    u32 draw, timer, result;
  };
  // Bounds 30 and 90, in either order, ask for a draw below 60 and add it to the lower: 30 + 11 =
  // 41. Fractions are cut towards zero before the span is taken, so -0.5 and 10 ask for 10 and
  // give 0 + 4. A value too large for a signed word stops at 0x7FFFFFFF. States 7, 8 and 10 ignore
  // the bounds.
  for (const Case& k : std::vector<Case>{{2, 30.0f, 90.0f, {60}, 11, 41, 1},
                                         {3, 90.0f, 30.0f, {60}, 11, 41, 1},
                                         {4, 45.0f, 45.0f, {}, 11, 45, 1},
                                         {2, 29.9f, 29.9f, {}, 0, 29, 1},
                                         {3, -0.5f, 10.0f, {10}, 4, 4, 1},
                                         {4, 3.0e9f, 3.0e9f, {}, 0, 0x7FFFFFFF, 1},
                                         {7, 30.0f, 90.0f, {}, 0, 1000, 1},
                                         {8, 30.0f, 90.0f, {}, 0, 1000, 1},
                                         {10, 30.0f, 90.0f, {}, 0, 20, 1},
                                         {9, 30.0f, 90.0f, {}, 0, 0xEEEEEEEE, 0}}) {
    SCOPED_TRACE(k.s);
    f.clear_calls();
    put_car(3, 4, 1, 22, 0x9);
    // A marker that shows whether the timer was stored. State 9 leaves it in place and returns 0.
    f.set_u32(car(3) + 0x1C, 0xEEEEEEEE);
    f.set_f32(kParams + 0x5C, k.a);
    f.set_f32(kParams + 0x60, k.b);
    *draws = {k.draw};
    set_state(3, k.s);
    EXPECT_EQ(r3(), k.result);
    EXPECT_EQ(args_of(at::TUL_Randi, 3), k.asked);
    EXPECT_EQ(word(car(3) + 0x1C), k.timer);
    // Holds for state 9 too: the new state is written even though the call reports 0.
    EXPECT_EQ(half(car(3)), u16((k.s << 10) | (1 << 9) | (22 << 4) | 0x9));
  }
}

TEST_F(TremlowCarStates, DrivingTimerTakesItsSiteByTheOrderOfTheBounds) {
  for (const auto& [a, b, site] : std::vector<std::tuple<f32, f32, u32>>{{90.0f, 30.0f, 8}, {30.0f, 90.0f, 12}}) {
    f.clear_calls();
    f.set_f32(kParams + 0x5C, a);
    f.set_f32(kParams + 0x60, b);
    set_state(0, 2);
    // The values alone can't tell the two branches apart, since both draw over the same span. The
    // return offset can: 8 is the second entry of state_sites, 12 the third.
    EXPECT_EQ(testing::return_offsets(f, kSetState, at::TUL_Randi), std::vector<u32>{site}) << a;
  }
}

TEST_F(TremlowCarStates, EntryFromTheRightTakesTheSecondFreeJoint) {
  scale = 0.5;
  // Joints 1 and 3 are free. The first draw is asked with bound 2, and its answer 1 counts among
  // the free joints only, so slot 3 is taken.
  const std::vector<u8> pool = {1, 0, 2, 0};
  for (u32 n = 0; n < pool.size(); ++n) f.set_u8(kPoolUse + n, pool[n]);
  f.set_f32(kParams + 0x5C, 30.0f);
  f.set_f32(kParams + 0x60, 90.0f);
  put_car(2, 1, 1, 29, 0xC);
  // Fills all fields after the first word with a marker, so a field the entry skips stands out.
  // The word at 0x3C is the one that keeps it.
  for (u32 o = 4; o < 64; o += 4) f.set_u32(car(2) + o, 0xDDDDDDDD);
  *draws = {1, 17, 2};  // the pick, the timer, the sound
  const auto log = set_state(2, 5);
  EXPECT_EQ(r3(), 1u);
  // The margin is scaled before the zone offset is added: 12 x 0.5 + 250 = 256.
  const f32 x = 12.0f * 0.5f + 250.0f;
  // Entry clears airborne and replaces slot 29 with 3, while the low bits 0xC are kept.
  EXPECT_EQ(half(car(2)), u16((5 << 10) | (0 << 9) | (3 << 4) | 0xC));
  EXPECT_EQ(single(car(2) + 0x04), x);
  EXPECT_EQ(single(car(2) + 0x0C), x);
  EXPECT_EQ(single(car(2) + 0x10), 3.0f * 0.5f + 40.0f);
  for (const u32 o : {0x08u, 0x14u, 0x18u, 0x20u, 0x24u, 0x28u, 0x2Cu, 0x38u}) EXPECT_EQ(word(car(2) + o), 0u) << o;
  EXPECT_EQ(single(car(2) + 0x30), f32(6.283185307179586 * 0.7));
  EXPECT_EQ(single(car(2) + 0x34), 0.25f * 0.5f);
  EXPECT_EQ(word(car(2) + 0x1C), 30u + 17u);
  EXPECT_EQ(word(car(2) + 0x3C), 0xDDDDDDDDu);
  // The picked joint is marked in use again; the other free one must stay free.
  EXPECT_EQ(byte(kPoolUse + 3), 1);
  EXPECT_EQ(byte(kPoolUse + 1), 0);
  // Bounds of the three draws in order: two free joints, the timer span 90 - 30, and four sounds.
  EXPECT_EQ(args_of(at::TUL_Randi, 3), (std::vector<u32>{2, 60, 4}));
  const auto probe = f.calls_to(at::grTremlow_801EC58C).at(0);
  EXPECT_EQ(probe.arg(3), probe.sp + 24);
  EXPECT_EQ(probe.arg(4), 0u);
  EXPECT_EQ(probe.farg(1), 1000.0);
  const auto sound = f.calls_to(at::Ground_801C5440).at(0);
  EXPECT_EQ((std::vector<u32>{sound.arg(3), sound.arg(4), sound.arg(5)}),
            (std::vector<u32>{kGround, 3, 0x00070002}));
  const auto level = f.calls_to(at::Ground_801C5630).at(0);
  EXPECT_EQ(level.arg(3), kGround);
  EXPECT_EQ(level.arg(4), 2u);
  EXPECT_EQ(level.farg(1), 0.0);
  EXPECT_EQ(args_of(at::TUL_JObjClearFlagsAll, 3), std::vector<u32>{joint(3)});
  EXPECT_EQ(args_of(at::TUL_JObjClearFlagsAll, 4), std::vector<u32>{0x10});
  EXPECT_EQ(single(joint(3) + 0x38), x);
  EXPECT_EQ(single(joint(3) + 0x3C), 3.0f * 0.5f + 40.0f);
  EXPECT_EQ(single(joint(3) + 0x40), 0.0f);
  EXPECT_EQ(args_of(at::TUL_JObjSetMtxDirtySub, 3), std::vector<u32>{joint(3)});
  // the scratch vector: x, then z, then y, then y again from the probe
  const u32 vec = probe.sp + 24;
  std::vector<u32> scratch;
  // Keeps only stores inside the probe's 12-byte vector, as offsets from its start.
  for (const auto& e : stores_in(log, vec, vec + 12)) scratch.push_back(e.addr - vec);
  EXPECT_EQ(scratch, (std::vector<u32>{0, 8, 4, 4}));
  // the fields below the bit fields in the order of the steps; the state last
  std::vector<u32> order;
  const auto fields = stores_in(log, car(2), car(2) + 64);
  for (const auto& e : fields)
    if (e.addr >= car(2) + 4) order.push_back(e.addr - car(2));
  EXPECT_EQ(order, (std::vector<u32>{0x0C, 0x10, 0x14, 0x04, 0x08, 0x20, 0x24, 0x28, 0x2C, 0x30, 0x34, 0x38,
                                     0x1C, 0x18}));
  // The halfword with the state comes after the other fields, so the order of the stores is part
  // of what is pinned here.
  EXPECT_EQ(fields.back().addr, car(2));
  const auto result = stores_in(log, probe.sp + 8, probe.sp + 12);
  // The result word in the frame starts as 0 and turns to 1 only on success, which is how a
  // refused entry can return 0.
  ASSERT_EQ(result.size(), 2u);
  EXPECT_EQ(result[0].data, (std::vector<u8>{0, 0, 0, 0}));
  EXPECT_EQ(result[1].data, (std::vector<u8>{0, 0, 0, 1}));
}

TEST_F(TremlowCarStates, EntryFromTheLeftSubtractsTheMargin) {
  // All other bytes are 2, so this also shows that 2 is not free. The scan has to reach slot 28 to
  // find a joint.
  for (u32 n = 0; n < 30; ++n) f.set_u8(kPoolUse + n, n == 28 ? 0 : 2);
  scale = 3.0;
  *draws = {0, 3};
  // With equal timer bounds no draw goes to the timer, so the queued 3 reaches the sound.
  set_state(0, 6);
  EXPECT_EQ(r3(), 1u);
  EXPECT_EQ(byte(car(0)) >> 2, 6);
  // The left side moves outwards as well: -260 - 36 = -296.
  EXPECT_EQ(single(car(0) + 0x0C), -260.0f - 12.0f * 3.0f);
  EXPECT_EQ((half(car(0)) >> 4) & 0x1F, 28u);
  EXPECT_EQ(f.calls_to(at::Stage_GetBlastZoneRightOffset).size(), 0u);
  EXPECT_EQ(f.calls_to(at::Stage_GetBlastZoneLeftOffset).size(), 1u);
  EXPECT_EQ(args_of(at::Ground_801C5440, 4), std::vector<u32>{28});
  EXPECT_EQ(args_of(at::Ground_801C5440, 5), std::vector<u32>{0x00070003});
}

TEST_F(TremlowCarStates, EntryMarginIsOneFusedStep) {
  // 1/3 x 3 + tiny: fused, the product is not rounded before the sum
  f.set_f32(kParams + 0x68, 1.0f / 3.0f);
  scale = 3.0;
  f.stub(at::Stage_GetBlastZoneRightOffset, [](rt::Cpu& c) { c.regs.fpr[1] = {-1.0, -1.0}; });
  f.set_u8(kPoolUse + 0, 0);
  set_state(1, 5);
  // The single nearest 1/3 times 3 is 1 + 2^-25, which a double holds exactly, so the fused sum is
  // 2^-25. Rounding the product to a single first gives 1 and a sum of 0.
  const f64 exact = f64(1.0f / 3.0f) * 3.0 - 1.0;
  EXPECT_EQ(single(car(1) + 0x0C), f32(exact));
  EXPECT_NE(f32(exact), (1.0f / 3.0f) * 3.0f - 1.0f);
}

TEST_F(TremlowCarStates, EntryRefusedWithoutASurfaceOrAFreeJoint) {
  struct Case {
    std::string what;
    f64 surface;
    u8 free;  // pool byte of joint 5 (the others 1 or 2)
    u32 randi;
  };
  // The first case has joint 5 free and still makes no draw, so the surface is judged before the
  // pick.
  for (const Case& k : std::vector<Case>{{"no surface", -FLT_MAX, 0, 0},
                                         {"no free joint", 40.0, 2, 0},
                                         {"no free joint, no surface", -FLT_MAX, 1, 0}}) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    surface = k.surface;
    // Mixes both values that are not free, so neither may be picked by mistake.
    for (u32 n = 0; n < 30; ++n) f.set_u8(kPoolUse + n, n % 2 ? 1 : 2);
    f.set_u8(kPoolUse + 5, k.free);
    put_car(0, 1, 1, 9, 0x3);
    for (u32 o = 4; o < 64; o += 4) f.set_u32(car(0) + o, 0xDDDDDDDD);
    const auto log = set_state(0, 5);
    EXPECT_EQ(r3(), 0u);
    EXPECT_EQ(f.calls_to(at::TUL_Randi).size(), k.randi);
    EXPECT_EQ(f.calls_to(at::grTremlow_801EC58C).size(), 1u);
    // A refusal must leave the objects untouched, so the car keeps its old state 1 and slot 9.
    EXPECT_TRUE(stores_in(log, 0x80000000, 0x81000000).empty());
    EXPECT_EQ(half(car(0)), u16((1 << 10) | (1 << 9) | (9 << 4) | 0x3));
  }
}

TEST_F(TremlowCarStates, EntryUsesAnyOtherSurfaceAnswerUnchanged) {
  // -3.4e38 lies close to -FLT_MAX without being equal, so the check has to be an exact comparison
  // and not a threshold.
  for (const f64 h : {-1000.0, -3.4e38, 0.0}) {
    // Each successful entry marks the joint in use, so it must be freed again for the next round.
    f.set_u8(kPoolUse + 0, 0);
    surface = h;
    set_state(0, 5);
    EXPECT_EQ(r3(), 1u) << h;
    EXPECT_EQ(single(car(0) + 0x10), 3.0f + f32(h)) << h;
  }
}

TEST_F(TremlowCarStates, EntryJointTranslationDirtyRule) {
  struct Case {
    u32 flags;
    size_t dirty;
  };
  // 0x02000000 suppresses the call whatever else is set. Otherwise 0x40 means already dirty and
  // skips it, unless 0x00800000 is set too, as in 0x00800040.
  for (const Case& k : std::vector<Case>{
           {0x00000000, 1}, {0x02000000, 0}, {0x00800040, 1}, {0x00000040, 0}, {0x00800000, 1}, {0x02800000, 0}}) {
    f.clear_calls();
    f.set_u8(kPoolUse + 0, 0);
    f.set_u32(joint(0) + 0x14, k.flags);
    set_state(0, 5);
    EXPECT_EQ(f.calls_to(at::TUL_JObjSetMtxDirtySub).size(), k.dirty) << std::hex << k.flags;
  }
}

TEST_F(TremlowCarStates, EntryWithAMissingPoolJointAssertsInTheTranslation) {
  f.set_u8(kPoolUse + 4, 0);
  // The byte says free but the pointer is null, so the pick succeeds and the fault shows only when
  // the joint is used.
  f.set_u32(kPoolJoints + 4 * 4, 0);
  try {
    set_state(0, 6);
    FAIL() << "no assert";
  } catch (const AssertStop& a) {
    EXPECT_EQ(a.file, 0x804D46A8u);
    EXPECT_EQ(a.line, 916u);
    EXPECT_EQ(a.text, 0x803E2FD8u);
  }
  // The flags are cleared on the null joint first; the assert comes only from the translation
  // after it.
  EXPECT_EQ(args_of(at::TUL_JObjClearFlagsAll, 3), std::vector<u32>{0});
}

TEST_F(TremlowCarStates, EntryDrawsTakeTheirSitesInStepOrder) {
  f.set_u8(kPoolUse + 7, 0);
  for (const auto& [a, b, timer_site] :
       std::vector<std::tuple<f32, f32, u32>>{{90.0f, 30.0f, 48}, {30.0f, 90.0f, 52}}) {
    f.clear_calls();
    f.set_u8(kPoolUse + 7, 0);
    f.set_f32(kParams + 0x5C, a);
    f.set_f32(kParams + 0x60, b);
    set_state(0, 5);
    // 32 is the joint pick and 56 the sound, with the timer's draw between them. The two timer
    // sites are separate from those of the driving states.
    EXPECT_EQ(testing::return_offsets(f, kSetState, at::TUL_Randi), (std::vector<u32>{32, timer_site, 56}));
    EXPECT_EQ(testing::return_offsets(f, kSetState, at::Ground_801C0498), (std::vector<u32>{24, 36, 44}));
  }
}

// The floor probe ported: its "none" answer is the single at 0x804DB310; the
// entry compares with the most negative single it builds in.
TEST_F(TremlowCarStatesBase, EntryWithThePortedProbe) {
  for (u32 k = 0; k < 32; ++k) f.set_u32(at::grTw_803B8134 + 4 * k, 40 + k);
  plant_calls(f, at::grTremlow_801EC58C, {at::mpCheckMultiple});
  // Reports no hit for every query, so the probe has to fall back to its "none" value.
  f.stub(at::mpCheckMultiple, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  struct Case {
    f32 none;
    u32 result;
  };
  // -FLT_MAX matches the entry's built-in value and is refused. -1000 does not match, so it passes
  // as a real height and the car enters at -1000 + 3 = -997.
  for (const Case& k : std::vector<Case>{{-FLT_MAX, 0}, {-1000.0f, 1}}) {
    SCOPED_TRACE(k.none);
    f.set_f32(0x804DB310, k.none);
    f.set_u8(kPoolUse + 0, 0);
    put_car(0, 1, 0, 0, 0);
    set_state(0, 5);
    EXPECT_EQ(r3(), k.result);
    EXPECT_EQ(byte(car(0)) >> 2, k.result ? 5 : 1);
    if (k.result) {
      EXPECT_EQ(single(car(0) + 0x10), -1000.0f + 3.0f);
    }
  }
}

}  // namespace
}  // namespace stage_tremlow_car_states_test
}  // namespace korv::game::stage_tremlow_car_states_test
