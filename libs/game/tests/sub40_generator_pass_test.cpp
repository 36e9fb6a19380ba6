// The per-frame generator pass: queued placements, group masks, the
// accumulator's growth, the emission update and the count-down of life.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "ppc/fp.h"
#include "sub40_fixture.h"

namespace korv::game::sub40_tests {
namespace {

constexpr u32 A = 0x80700000, B = 0x80700100, C = 0x80700200, D = 0x80700300, X = 0x80700400;
constexpr u32 N1 = 0x80760000, N2 = 0x80760010;  // placement queue nodes
constexpr u32 J1 = 0x80710000, J2 = 0x80710100;

// Stubs stand in for the routines the pass calls, so a test sets the generators' fields, runs one
// pass over the chained list and judges it by guest memory and the recorded calls.
class Sub40Pass : public Sub40Generators {
 protected:
  Sub40Pass() {
    f.stub(guest::tul_8039D214);
    f.stub(guest::tul_8039D71C);
    // The removal answers in r3 with the word at the node's start, which is the next node; without
    // it the queue could not advance from N1 to N2.
    f.stub(guest::TUL_SListRemove, [this](rt::Cpu& c) { c.regs.gpr[3] = u32_at(c.regs.gpr[3]); });
    // The update hands back the new accumulator in f1, here the stored one less 1.0. The hook runs
    // before that, so a test can change the list while the pass is still at this generator.
    f.stub(guest::tul_8039DAD4, [this](rt::Cpu& c) {
      const u32 g = c.regs.gpr[3];
      if (on_update) on_update(g);
      c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = f64(single(rt::read32(c, g + gen::accumulator))) - 1.0;
    });
  }
  void setup(u32 g, u8 group, f32 rate, f32 accumulator, u16 life) {
    f.set_u8(g + gen::group, group);
    f.set_f32(g + gen::rate, rate);
    f.set_f32(g + gen::accumulator, accumulator);
    f.set_u16(g + gen::life, life);
  }
  u32 run(u32 mask) {
    r(3) = mask;
    // The call log keeps growing over several runs in one test, so args_of starts from this mark
    // and sees the latest pass alone.
    first_call = f.calls().size();
    f.call(guest::tul_8039EE24);
    return u32_at(guest::cursor);
  }
  std::vector<u32> args_of(u32 target) {
    std::vector<u32> out;
    for (size_t i = first_call; i < f.calls().size(); ++i)
      if (f.calls()[i].target == target) out.push_back(f.calls()[i].arg(3));
    return out;
  }

  std::function<void(u32)> on_update;
  size_t first_call = 0;
};

TEST_F(Sub40Pass, MasksSkipGroupsAndKindFlag0x800SkipsAGenerator) {
  struct Case {
    u32 mask;
    std::vector<u32> followed;
  };
  // Bits 16 to 23 of the mask stand for groups 0 to 7, and a set bit skips its group. 0x60000 is
  // bits 17 and 18, so B and C in groups 1 and 2 are passed over while A and D are followed.
  for (const Case& c : {Case{0x10000, {B, C, D}}, Case{0x60000, {A, D}}, Case{0, {A, B, C, D}},
                        Case{0x800000, {A, B, C}}, Case{0xFF0000, {}}}) {
    SCOPED_TRACE(c.mask);
    chain({A, B, C, D, X});
    setup(A, 0, 0.125f, 0.0f, 5);
    setup(B, 1, 0.125f, 0.0f, 5);
    setup(C, 2, 0.125f, 0.0f, 5);
    setup(D, 7, 0.125f, 0.0f, 5);
    // Group 3 is masked in the 0xFF0000 case alone, so in the others it is the kind flag that
    // holds X back. The 0.5 would change if the pass touched it.
    setup(X, 3, 0.125f, 0.5f, 5);
    f.set_u32(X + gen::kindFlags, 0x800);
    // A skipped generator still moves the cursor, which ends on the last one in the list.
    EXPECT_EQ(run(c.mask), X);
    EXPECT_EQ(args_of(guest::tul_8039D214), c.followed);
    for (const u32 g : {A, B, C, D}) {
      const bool done = std::find(c.followed.begin(), c.followed.end(), g) != c.followed.end();
      EXPECT_EQ(u16_at(g + gen::life), done ? 4 : 5);
      // 0 - 0.125 stays under the threshold, so no update follows and the negative value is kept.
      EXPECT_EQ(f32_at(g + gen::accumulator), done ? -0.125f : 0.0f);
    }
    EXPECT_EQ(u16_at(X + gen::life), 5);
    EXPECT_EQ(f32_at(X + gen::accumulator), 0.5f);
  }
}

TEST_F(Sub40Pass, AccumulatorGrowsAndTheUpdateRunsFromTheThreshold) {
  struct Case {
    const char* name;
    f32 rate, accumulator;
    f64 draw;
    bool update;
  };
  // Worked through: 1.5 - 0.125 = 1.375 and 0.75 * 0.9 + 0.5 = 1.175 run the update; 1.0625 -
  // 0.125 = 0.9375 and 0.75 * 0.5 + 0.1 = 0.475 do not.
  const std::vector<Case> cases{
      {"rate below: subtracted", 0.125f, 1.5f, 0, true},
      {"rate below, under the threshold", 0.125f, 1.0625f, 0, false},
      {"random growth", 0.75f, 0.5f, 0.9, true},
      {"random growth, short", 0.75f, 0.1f, 0.5, false},
      {"NaN accumulator never emits", 2.0f, std::numeric_limits<f32>::quiet_NaN(), 0.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chain({A});
    setup(A, 0, c.rate, c.accumulator, 0);
    randf_values = {c.draw};
    run(0);
    // Written as a negated less-than so that a NaN rate would count as random growth, as an
    // unordered comparison is false.
    const bool random = !(c.rate < 0.25f);
    const f32 grown = random ? f32(ppc::fmadds(c.rate, c.draw, c.accumulator)) : f32(ppc::fsubs(c.accumulator, c.rate));
    EXPECT_EQ(args_of(guest::TUL_Randf).size(), random ? 1u : 0u);
    EXPECT_EQ(args_of(guest::tul_8039DAD4), c.update ? std::vector<u32>{A} : std::vector<u32>{});
    const f32 expected = c.update ? f32(f64(grown) - 1.0) : grown;
    if (std::isnan(grown)) {
      EXPECT_TRUE(std::isnan(f32_at(A + gen::accumulator)));
    } else {
      // Comparing bit patterns catches a difference in the last place or in the sign of zero,
      // which a float comparison with tolerance would let through.
      EXPECT_EQ(u32_at(A + gen::accumulator), bits(expected));
    }
    EXPECT_EQ(u16_at(A + gen::life), 0);  // unlimited
  }
}

TEST_F(Sub40Pass, CallsReturnWhereTheGuestsDo) {
  chain({A});
  setup(A, 0, 0.75f, 0.9f, 1);
  f.set_u32(guest::placements, N1);
  blank(N1, 8);
  f.set_u32(N1 + 4, B);
  blank(B, gen::kSize);
  f.set_u32(B + gen::jobj, J1);
  // 0.75 * 0.5 + 0.9 = 1.275 reaches the update, so a single pass makes each of the six calls
  // whose return address is checked.
  randf_values = {0.5};
  run(0);
  EXPECT_EQ(f.calls_to(guest::tul_8039D71C).back().lr, 0x8039EE5Cu);
  EXPECT_EQ(f.calls_to(guest::TUL_SListRemove).back().lr, 0x8039EE64u);
  EXPECT_EQ(f.calls_to(guest::TUL_JObjUnref).back().lr, 0x8039EE78u);
  EXPECT_EQ(f.calls_to(guest::tul_8039D214).back().lr, 0x8039EEE4u);
  EXPECT_EQ(f.calls_to(guest::TUL_Randf).back().lr, 0x8039EF04u);
  EXPECT_EQ(f.calls_to(guest::tul_8039DAD4).back().lr, 0x8039EF2Cu);
  EXPECT_EQ(r(1), testing::kStackTop);
}

TEST_F(Sub40Pass, PlacementsRunInQueueOrderAndDropTheirJoints) {
  chain({});
  // A stale cursor shows that the pass resets it even when the list is empty: the run must return
  // 0.
  f.set_u32(guest::cursor, 0x81111110);
  blank(N1, 8);
  blank(N2, 8);
  f.set_u32(N1, N2);
  f.set_u32(N1 + 4, A);
  f.set_u32(N2 + 4, B);
  blank(A, gen::kSize);
  blank(B, gen::kSize);
  f.set_u32(A + gen::jobj, J1);
  f.set_u32(B + gen::jobj, J2);
  f.set_u32(guest::placements, N1);
  EXPECT_EQ(run(0), 0u);
  // The order holds for each placement in turn: it is placed, its node leaves the queue, and only
  // then is the joint released. The two are not batched.
  EXPECT_EQ(targets(), (std::vector<u32>{guest::tul_8039D71C, guest::TUL_SListRemove, guest::TUL_JObjUnref,
                                         guest::tul_8039D71C, guest::TUL_SListRemove, guest::TUL_JObjUnref}));
  EXPECT_EQ(args_of(guest::tul_8039D71C), (std::vector<u32>{A, B}));
  EXPECT_EQ(args_of(guest::TUL_SListRemove), (std::vector<u32>{N1, N2}));
  EXPECT_EQ(args_of(guest::TUL_JObjUnref), (std::vector<u32>{J1, J2}));
  EXPECT_EQ(u32_at(A + gen::jobj), 0u);
  EXPECT_EQ(u32_at(B + gen::jobj), 0u);
  EXPECT_EQ(u32_at(guest::placements), 0u);
}

TEST_F(Sub40Pass, LifeRunningOutKillsOrDefers) {
  chain({A, B, C, D});
  setup(A, 0, 0.125f, 0.0f, 1);  // freed
  setup(B, 0, 0.125f, 0.0f, 3);
  setup(C, 0, 0.125f, 0.0f, 1);  // deferred: particles left
  f.set_u32(C + gen::particleCount, 2);
  setup(D, 0, 0.125f, 0.0f, 1);  // freed, last
  f.set_u16(guest::live, 4);
  // D was last and is freed, so the cursor falls back to its predecessor C. Freeing A at the head
  // must likewise not lose the way to B.
  EXPECT_EQ(run(0), C);
  EXPECT_EQ(list(), (std::vector<u32>{B, C}));
  EXPECT_EQ(args_of(guest::tul_8039D214), (std::vector<u32>{A, B, C, D}));
  EXPECT_EQ(u16_at(B + gen::life), 2);
  // A deferred generator stops growing with rate 0 and gets life 1, so that the next pass brings
  // it to 0 and tries the kill again.
  EXPECT_EQ(u32_at(C + gen::rate), 0u);
  EXPECT_EQ(u16_at(C + gen::life), 1);
  EXPECT_EQ(u16_at(guest::live), 2);

  // The next pass counts the deferred one down and retries, freeing it now.
  f.set_u32(C + gen::particleCount, 0);
  // B goes from life 2 to 1 and stays; C is freed at the end of the list, so the cursor steps back
  // to B.
  EXPECT_EQ(run(0), B);
  EXPECT_EQ(list(), std::vector<u32>{B});
  EXPECT_EQ(u16_at(guest::live), 1);
}

TEST_F(Sub40Pass, GeneratorMadeDuringTheUpdateIsProcessedInTheSamePass) {
  chain({A, B});
  setup(A, 0, 0.125f, 2.0f, 0);
  setup(B, 0, 0.125f, 0.0f, 0);
  blank(X, gen::kSize);
  on_update = [this](u32 g) {
    if (g != A) return;
    // Inserted as the allocator does while A is processed: after the cursor's successor.
    f.set_u32(X + gen::next, u32_at(A + gen::next));
    // A is the head, so the insertion point lies directly behind it. The pass must read A's next
    // pointer after the update, or it would go straight to B and miss X.
    f.set_u32(A + gen::next, X);
  };
  EXPECT_EQ(run(0), B);
  EXPECT_EQ(args_of(guest::tul_8039D214), (std::vector<u32>{A, X, B}));
}

}  // namespace
}  // namespace korv::game::sub40_tests
