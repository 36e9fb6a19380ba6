// The animation-state queries on the port fixture: the out word in the
// query's frame, the walk's arguments, the callback that records the first
// state and leaves the walk by a long jump to the unit's buffer, the
// registers put back after it, and the two flag bits.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <string>
#include <vector>

#include "game/testing/callee_saved.h"
#include "rt/call.h"
#include "rt/fn_table.h"
#include "rt/jump.h"
#include "sub36b_fixture.h"

namespace korv::game::sub36b {
namespace {

using testing::PortFixture;

constexpr u32 fn_801C82E8 = 0x801C82E8;
constexpr u32 grAnime_801C8318 = 0x801C8318;
constexpr u32 grAnime_801C83D0 = 0x801C83D0;
constexpr u32 grAnime_801C84A4 = 0x801C84A4;
constexpr u32 TUL_AObjGetFlags = 0x80364004;
constexpr u32 TUL_ForeachAnim = 0x80364C08;
constexpr u32 kJumpBuffer = 0x8049EE40;

constexpr u32 kGObj = 0x80750000;
constexpr u32 kJoint = 0x80751000;
constexpr u32 kState = 0x80752000;
// Where the walk stand-in's callback returns to: never reached, the callback jumps.
constexpr u32 kWalkReturn = 0x80364C10;

struct Bench {
  PortFixture f;
  // States the walk hands to its callback in turn; empty: it finds none and returns.
  std::vector<u32> states;
  std::map<u32, u32> flags;  // TUL_AObjGetFlags answers by state
  u32 out_at_walk = 0xFFFFFFFF;
  Bench() {
    f.register_unit("vantor/gr/granime");
    rt::register_fn(f.cpu(), rt::kGuestLongjmp, rt::longjmp_port, rt::return_kind::none);
    plant_sites(f, grAnime_801C8318, {Ground_801C3FA4, TUL_ForeachAnim});
    for (const u32 fn : {grAnime_801C83D0, grAnime_801C84A4})
      plant_sites(f, fn, {Ground_801C3FA4, TUL_ForeachAnim, TUL_AObjGetFlags});
    plant_sites(f, fn_801C82E8, {rt::kGuestLongjmp});
    f.stub(Ground_801C3FA4, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 99 ? 0 : kJoint; });
    f.stub(TUL_ForeachAnim, [this](rt::Cpu& c) {
      out_at_walk = rt::read32(c, c.regs.gpr[8]);
      // The walk's own frame, and callee-saved registers that hold its own
      // values while it walks (a callback that jumps out leaves them so) and
      // are put back when it returns.
      c.regs.gpr[1] -= 64;
      const u32 r31 = c.regs.gpr[31];
      const f64 f31 = c.regs.fpr[31].ps0;
      c.regs.gpr[31] = 0xBADBAD31;
      c.regs.fpr[31].ps0 = -1.0;
      const u32 out = c.regs.gpr[8];
      for (const u32 s : states) {
        c.regs.gpr[3] = s;
        c.regs.gpr[4] = out;
        testing::call_keeping_callee_saved(c, c.regs.gpr[6], kWalkReturn);
      }
      c.regs.gpr[31] = r31;
      c.regs.fpr[31].ps0 = f31;
      c.regs.gpr[1] += 64;
    });
    f.stub(TUL_AObjGetFlags, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0 ? 0 : flags[c.regs.gpr[3]]; });
  }
  u32 run(u32 fn, u32 joint, u32 bits) {
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = kGObj;
    c.regs.gpr[4] = joint;
    c.regs.gpr[5] = bits;
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
    for (u32 r = 14; r < 32; ++r) c.regs.fpr[r].ps0 = f64(r) + 0.5;
    c.regs.gpr[2] = 0x804DF9E0;
    c.regs.gpr[13] = 0x804DB6A0;
    c.regs.cr = 0x02000000;
    f.call(fn);
    return c.regs.gpr[3];
  }
};

struct QueryCase {
  u32 fn;
  u32 frame;
};
const QueryCase kQueries[] = {{grAnime_801C8318, 40}, {grAnime_801C83D0, 48}, {grAnime_801C84A4, 48}};

u32 answer(u32 fn, u32 state, u32 flags) {
  if (fn == grAnime_801C8318) return state;
  return fn == grAnime_801C83D0 ? (flags >> 30) & 1 : (flags >> 26) & 1;
}

TEST(AnimStateQueries, TheFirstStateEndsTheWalkAndTheRegistersComeBack) {
  const u32 flag_words[] = {0x40000000, 0x04000000, 0xBBFFFFFF, 0x44000000};
  for (const QueryCase& q : kQueries) {
    for (const u32 fl : flag_words) {
      SCOPED_TRACE(hex(q.fn) + " flags " + hex(fl));
      Bench b;
      b.states = {kState, kState + 0x100};  // the second is never handed over
      b.flags[kState] = fl;
      b.flags[kState + 0x100] = 0xFFFFFFFF;
      EXPECT_EQ(b.run(q.fn, 4, 7), answer(q.fn, kState, fl));
      rt::Cpu& c = b.f.cpu();
      EXPECT_EQ(c.regs.gpr[1], testing::kStackTop);
      for (u32 r = 14; r < 32; ++r) EXPECT_EQ(c.regs.gpr[r], 0x1000 * r + 7) << "r" << r;
      for (u32 r = 14; r < 32; ++r) EXPECT_EQ(c.regs.fpr[r].ps0, f64(r) + 0.5) << "f" << r;
      const u32 frame = testing::kStackTop - q.frame;
      EXPECT_EQ(rt::read32(c, frame + 20), kState);
      EXPECT_EQ(b.out_at_walk, 0u);
      const auto walks = b.f.calls_to(TUL_ForeachAnim);
      ASSERT_EQ(walks.size(), 1u);
      EXPECT_EQ(std::vector<u32>(walks[0].r.begin(), walks[0].r.begin() + 6),
                (std::vector<u32>{kJoint, 6, 0x77A4, fn_801C82E8, 2, frame + 20}));
      EXPECT_FALSE(walks[0].float_args());
      EXPECT_EQ(walks[0].lr, site(q.fn, 1));
      EXPECT_EQ(walks[0].sp, frame);
      const auto gets = b.f.calls_to(TUL_AObjGetFlags);
      ASSERT_EQ(gets.size(), q.fn == grAnime_801C8318 ? 0u : 1u);
      if (!gets.empty()) {
        EXPECT_EQ(gets[0].arg(3), kState);
        EXPECT_EQ(gets[0].lr, site(q.fn, 2));
      }
      EXPECT_TRUE(c.host->jump_records.empty());
    }
  }
}

TEST(AnimStateQueries, MasksByKindBitsAndNothingFoundAnswersZero) {
  const std::pair<u32, u32> kinds[] = {{1, 0x220}, {2, 0x7484}, {4, 0x100}, {3, 0x76A4}, {0, 0}, {0xF8, 0}};
  for (const QueryCase& q : kQueries) {
    for (const auto& [bits, mask] : kinds) {
      SCOPED_TRACE(hex(q.fn) + " kinds " + std::to_string(bits));
      Bench b;  // a walk that finds nothing
      EXPECT_EQ(b.run(q.fn, 4, bits), 0u);
      const auto walks = b.f.calls_to(TUL_ForeachAnim);
      ASSERT_EQ(walks.size(), 1u);
      EXPECT_EQ(walks[0].arg(5), mask);
      EXPECT_EQ(rt::read32(b.f.cpu(), testing::kStackTop - q.frame + 20), 0u);
      if (q.fn != grAnime_801C8318) {
        ASSERT_EQ(b.f.calls_to(TUL_AObjGetFlags).size(), 1u);
        EXPECT_EQ(b.f.calls_to(TUL_AObjGetFlags)[0].arg(3), 0u);
      }
    }
  }
}

TEST(AnimStateQueries, NoJointMakesNoWalk) {
  for (const QueryCase& q : kQueries) {
    SCOPED_TRACE(hex(q.fn));
    Bench b;
    b.f.set_u32(testing::kStackTop - q.frame + 20, 0x12345678);
    EXPECT_EQ(b.run(q.fn, 99, 7), 0u);
    EXPECT_TRUE(b.f.calls_to(TUL_ForeachAnim).empty());
    EXPECT_EQ(rt::read32(b.f.cpu(), testing::kStackTop - q.frame + 20), 0u);  // cleared first
  }
}

}  // namespace
}  // namespace korv::game::sub36b
