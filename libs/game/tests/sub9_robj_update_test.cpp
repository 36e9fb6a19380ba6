// Reference objects in motion: the enable track, attaching, restarting,
// advancing and removing the states of a list, the per-update resolution
// of a list in its order, and the mean position of the joint references
// (also in lockstep with guest code written from its steps).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "msl_math_fixture.h"
#include "ppc/fp_arith.h"
#include "rt/access.h"
#include "sub9_anim.h"
#include "sub9_lockstep.h"

// Runs the list functions on hand-built records in guest memory and compares the stubbed calls,
// their order and the words left behind. Most tests link up to four records at A, B, C and D, call
// one function with the list's head and then check both the objects it must touch and those it
// must pass over. The mean position is checked twice: against sums worked out here with the same
// single-precision steps, and in lockstep with the guest code this function supplies, over special
// values and both floating-point modes.
const korv::testing::GuestCode& guest_code_sub9_robj();

namespace korv::game::sub9 {
namespace {

using namespace robj;
using Calls = std::vector<std::vector<u32>>;
constexpr u32 kTop = testing::kStackTop;
// The records are 28 bytes long and stand 0x20 apart, so neighbours do not overlap.
constexpr u32 A = kData, B = A + 0x20, C = B + 0x20, D = C + 0x20;
// kUpdate is the address passed to UpdateAll as the owner's update function; a stub stands there,
// so each call through the pointer is recorded.
constexpr u32 kOwner = 0x806B0000, kUpdate = 0x806C0000;
const f32 kNaN = single(0x7FC01234);

struct Lists : Anim {
  Lists() : Anim({"tulcore/baselib/robj"}) {
    for (const u32 f : {ext::AObjRemove, ext::AObjInterpretAnim, ext::AObjReqAnim, ext::TUL_JObjSetupMatrixSub,
                        kUpdate})
      stub(f);
    // The loader answers with a value made from its argument, so a state can be traced to its
    // descriptor: 0x80612340 becomes 0x80912340.
    stub(ext::AObjLoadDesc, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] ^ 0x00F00000; });
  }
  void object(u32 at, u32 next, u32 flags, u32 jobj = 0, u32 aobj = 0) {
    put_words(cpu(), at, {next, flags, jobj, 0, 0, 0, aobj});
  }
};

TEST(RObjUpdateFunc, TrackType1SwitchesTheEnabledBit) {
  constexpr u32 V = 0x806D0000;
  struct Case {
    u32 type;
    f32 value;
    bool enabled;  // afterwards, from 0x10000003 or 0x90000003
    bool changes;
  };
  // The threshold is 0.5 and belongs to the enabled side. 0.49999997 and 0.50000006 are the
  // single-precision neighbours of 0.5, so they pin the comparison exactly. A NaN compares as not
  // reaching it and disables the object.
  for (const Case c : {Case{1, 0.5f, true, true}, Case{1, 0.49999997f, false, true}, Case{1, kNaN, false, true},
                       Case{1, 1e30f, true, true}, Case{1, -0.0f, false, true}, Case{1, 0.50000006f, true, true},
                       Case{2, 1.0f, false, false}, Case{0, 1.0f, false, false}, Case{53, 1.0f, false, false}}) {
    // Starting from both states shows that the bit is set or cleared to match the value and not
    // toggled, and that the other flags stay.
    for (const u32 before : {0x10000003u, 0x90000003u}) {
      SCOPED_TRACE(fmt::format("type {} value {} flags {:08X}", c.type, c.value, before));
      Lists s;
      s.w32(A + 4, before);
      s.w32(V, bits(c.value));
      s.call(RObjUpdateFunc, {A, c.type, V});
      EXPECT_EQ(s.r32(A + 4), c.changes ? (c.enabled ? 0x90000003u : 0x10000003u) : before);
    }
  }
  // A null object reads no value.
  Lists s;
  // The value's address is null as well; the object is tested before anything is read or written.
  EXPECT_TRUE(s.stores(RObjUpdateFunc, {0, 1, 0}).empty());
}

TEST(TUL_RObjAnimAll, EveryObjectWithRObjUpdateFunc) {
  Lists s;
  s.object(A, B, 0, 0, 0x806E0000);
  s.object(B, C, 0);
  s.object(C, 0, 0, 0, 0x806E0100);
  // r30 and r31 belong to the caller. Each gets its own pattern, so the two saves at kTop - 8 and
  // kTop - 4 can be told apart.
  for (u32 i = 30; i < 32; ++i) s.cpu().regs.gpr[i] = 0x30000000 + i;
  const std::vector<std::string> stores = s.stores(AnimAll, {A});
  // B has no state but is still handed on, with 0 as its state; the walk itself does not filter.
  EXPECT_EQ(s.calls_to(ext::AObjInterpretAnim, 3),
            (Calls{{0x806E0000, A, RObjUpdateFunc}, {0, B, RObjUpdateFunc}, {0x806E0100, C, RObjUpdateFunc}}));
  for (const std::string& w : {fmt::format("{:08X}: 3000001F", kTop - 4), fmt::format("{:08X}: 3000001E", kTop - 8),
                               fmt::format("{:08X}: {:08X}", kTop - 24, kTop)})
    EXPECT_NE(std::find(stores.begin(), stores.end(), w), stores.end()) << w;
  EXPECT_EQ(s.cpu().regs.gpr[31], 0x3000001Fu);
  s.call(AnimAll, {0});
  EXPECT_EQ(s.calls_of(ext::AObjInterpretAnim).size(), 3u);
}

TEST(TUL_RObjAddAnimAll, PairsObjectsWithDescriptorsToTheShorterEnd) {
  constexpr u32 DA = 0x806A0000, DB = DA + 8;
  Lists s;
  s.object(A, B, 0, 0, 0x806E0000);
  s.object(B, C, 0);
  s.object(C, 0, 0, 0, 0x806E0200);
  // An animation descriptor in this list is two words: next, then the descriptor of the state to
  // load.
  put_words(s.cpu(), DA, {DB, 0x80612340});
  put_words(s.cpu(), DB, {0, 0x80612350});
  s.call(AddAnimAll, {A, DA});
  // Only A had a state to remove. B's empty word causes no call, unlike Remove, which passes on a
  // null state too.
  EXPECT_EQ(s.calls_to(ext::AObjRemove, 1), (Calls{{0x806E0000}}));
  EXPECT_EQ(s.calls_to(ext::AObjLoadDesc, 1), (Calls{{0x80612340}, {0x80612350}}));
  EXPECT_EQ(s.r32(A + 0x18), 0x80912340u);
  EXPECT_EQ(s.r32(B + 0x18), 0x80912350u);
  EXPECT_EQ(s.r32(C + 0x18), 0x806E0200u) << "no descriptor left for it";
  s.call(AddAnimAll, {0, DA});
  s.call(AddAnimAll, {A, 0});
  EXPECT_EQ(s.calls_of(ext::AObjLoadDesc).size(), 2u);
}

TEST(TUL_RObjReqAnimAll, RestartsEveryStateAndByFlagsOnlyWithBit0x80) {
  struct Case {
    u32 fn;
    std::vector<u32> args;
    bool restarts;
    u32 frame;
  };
  // Only bit 0x80 of the mask counts: 0xFFFFFF7F has every other bit and restarts nothing. The
  // frame column gives the size of the stack frame, 8 bytes more for the variant with flags.
  for (const Case& c : {Case{ReqAnimAll, {A}, true, 32}, Case{ReqAnimAllByFlags, {A, 0x80}, true, 40},
                        Case{ReqAnimAllByFlags, {A, 0xFFFFFF7F}, false, 40},
                        Case{ReqAnimAllByFlags, {A, 0x7FF}, true, 40}}) {
    SCOPED_TRACE(fmt::format("{:08X} {}", c.fn, c.args.size() > 1 ? c.args[1] : 0));
    Lists s;
    s.object(A, B, 0, 0, 0x806E0000);
    s.object(B, C, 0);
    s.object(C, 0, 0, 0, 0x806E0100);
    s.cpu().regs.fpr[31] = {-3.5, 9.0};
    s.cpu().regs.gpr[31] = 0x31000000;
    // 0.1 has no exact single-precision form, so finding the same double at the second call shows
    // that the frame was never rounded on the way.
    s.set_f(1, 0.1);
    u32 i = 3;
    for (const u32 a : c.args) s.cpu().regs.gpr[i++] = a;
    const std::vector<std::string> stores = testing::store_texts(s.fixture().call(c.fn));
    const std::vector<testing::StubCall> req = s.calls_of(ext::AObjReqAnim);
    if (c.restarts) {
      // Three objects but two restarts: B has no state and is skipped.
      ASSERT_EQ(req.size(), 2u);
      EXPECT_EQ(req[0].arg(3), 0x806E0000u);
      EXPECT_EQ(req[1].arg(3), 0x806E0100u);
      EXPECT_EQ(req[1].farg(1), 0.1) << "the frame as it came, kept across the calls";
      EXPECT_EQ(req[0].sp, kTop - c.frame);
    } else {
      EXPECT_TRUE(req.empty());
    }
    // f31 saved as a double 8 below the top of the frame's saves.
    const u32 f31_at = kTop - c.frame + (c.frame == 32 ? 24 : 32);
    EXPECT_NE(std::find(stores.begin(), stores.end(), fmt::format("{:08X}: {:016X}", f31_at, std::bit_cast<u64>(-3.5))),
              stores.end());
    EXPECT_EQ(s.cpu().regs.fpr[31].ps0, -3.5);
    EXPECT_EQ(s.cpu().regs.gpr[31], 0x31000000u);
  }
  Lists s;
  s.set_f(1, 1.0);
  s.call(ReqAnimAll, {0});
  s.call(ReqAnimAllByFlags, {0, 0x80});
  EXPECT_TRUE(s.calls_of(ext::AObjReqAnim).empty());
}

TEST(TUL_RObjRemoveAnimAll, RemovesEveryStateAndByFlagsOnlyWithBit0x80) {
  struct Case {
    u32 fn, mask;
    bool removes;
  };
  for (const Case c : {Case{RemoveAnimAll, 0, true}, Case{RemoveAnimAllByFlags, 0x80, true},
                       Case{RemoveAnimAllByFlags, 0x7F, false}, Case{RemoveAnimAllByFlags, 0xFFFFFFFF, true}}) {
    SCOPED_TRACE(fmt::format("{:08X} mask {:X}", c.fn, c.mask));
    Lists s;
    s.object(A, B, 0, 0, 0x806E0000);
    s.object(B, C, 0);
    s.object(C, 0, 0, 0, 0x806E0100);
    // Removing A's state links A to D: the next object is read afterwards.
    s.object(D, 0, 0, 0, 0x806E0300);
    // The stub changes the list in the middle of the walk. A loop that fetched A's next word
    // before the call would go on to B and then C.
    s.stub(ext::AObjRemove, [](rt::Cpu& c) {
      if (c.regs.gpr[3] == 0x806E0000) rt::write32(c, A, D);
    });
    s.call(c.fn, {A, c.mask});
    if (c.removes) {
      // The walk goes from A straight to D, so C keeps its state. Both visited objects must have
      // their state word cleared afterwards.
      EXPECT_EQ(s.calls_to(ext::AObjRemove, 1), (Calls{{0x806E0000}, {0x806E0300}}));
      EXPECT_EQ(s.r32(A + 0x18) | s.r32(D + 0x18), 0u);
      EXPECT_EQ(s.r32(C + 0x18), 0x806E0100u);
    } else {
      EXPECT_TRUE(s.calls_of(ext::AObjRemove).empty());
      EXPECT_EQ(s.r32(A + 0x18), 0x806E0000u);
    }
  }
}

TEST(TUL_RObjUpdateAll, PositionThenConstraintsLimitsAndExpressions) {
  const std::vector<u32> resolvers{resolveCnsDirUp, resolveCnsOrientation, resolveLimits};
  // The count returned by GetGlobalPosition decides whether the owner hears of a position at all;
  // the rest of the update runs in both cases.
  for (const u32 targets : {0u, 2u}) {
    SCOPED_TRACE(fmt::format("{} position targets", targets));
    Lists s;
    // The stub writes a position even when it reports 0 targets, so UpdateAll has to go by the
    // count and not by the vector.
    s.stub(GetGlobalPosition, [&](rt::Cpu& c) {
      put_floats(c, c.regs.gpr[5], {1.5f, 2.5f, 3.5f});
      c.regs.gpr[3] = targets;
    });
    for (const u32 r : resolvers) s.stub(r);
    s.stub(expEvaluate);
    f32 seen_x = 0;
    // The position lies in UpdateAll's own frame, so its value is read during the call, while that
    // frame is still live.
    s.stub(kUpdate, [&](rt::Cpu& c) {
      if (c.regs.gpr[4] == 53) seen_x = single(rt::read32(c, c.regs.gpr[5]));
    });
    s.object(A, B, ENABLED | 7);         // an enabled expression of subtype 7
    s.object(B, C, 0x00000002);           // a disabled one
    s.object(C, D, ENABLED | JOINT | 1);  // not an expression
    s.object(D, 0, ENABLED);              // subtype 0
    s.mark();
    s.call(UpdateAll, {A, kOwner, kUpdate});
    // The vector sits 20 bytes into a 48-byte frame, that is at kTop - 28.
    const u32 pos = kTop - 48 + 20;
    EXPECT_EQ(s.calls_to(GetGlobalPosition, 3), (Calls{{A, 1, pos}}));
    const std::vector<testing::StubCall> updates = s.calls_of(kUpdate);
    if (targets) {
      // Two updates in a fixed order: 53 with the address of the position, then 56 with a null
      // value.
      ASSERT_EQ(updates.size(), 2u);
      EXPECT_EQ((std::vector<u32>{updates[0].arg(3), updates[0].arg(4), updates[0].arg(5)}),
                (std::vector<u32>{kOwner, 53, pos}));
      EXPECT_EQ((std::vector<u32>{updates[1].arg(3), updates[1].arg(4), updates[1].arg(5)}),
                (std::vector<u32>{kOwner, 56, 0}));
      EXPECT_EQ(seen_x, 1.5f);
    } else {
      EXPECT_TRUE(updates.empty()) << "never 53 or 56";
    }
    for (const u32 r : resolvers) EXPECT_EQ(s.calls_to(r, 3), (Calls{{A, kOwner, kUpdate}}));
    // Only enabled expressions are evaluated: B is disabled and C is a joint reference. The
    // evaluator gets the payload's address and the subtype, not the record itself.
    EXPECT_EQ(s.calls_to(expEvaluate, 4), (Calls{{A + 8, 7, kOwner, kUpdate}, {D + 8, 0, kOwner, kUpdate}}));
    std::vector<u32> order{GetGlobalPosition};
    if (targets) order.insert(order.end(), {kUpdate, kUpdate});
    order.insert(order.end(), resolvers.begin(), resolvers.end());
    order.insert(order.end(), {expEvaluate, expEvaluate});
    EXPECT_EQ(s.order({GetGlobalPosition, kUpdate, resolveCnsDirUp, resolveCnsOrientation, resolveLimits, expEvaluate}),
              order);
    s.mark();
    s.call(UpdateAll, {0, kOwner, kUpdate});
    EXPECT_TRUE(s.order({GetGlobalPosition, kUpdate, resolveCnsDirUp, expEvaluate}).empty());
  }
}

// The mean position.

constexpr u32 J1 = 0x806B1000, J2 = 0x806B1100, J3 = 0x806B1200, Out = 0x806D0000;
// The sum starts from a vector in guest data. Values other than zero make sure that it is really
// loaded and added.
const std::array<f32, 3> kStart{0.25f, -0.5f, 1e-3f};
// The next single above 1. A mean that used a constant 1, or divided by the count directly, could
// differ from the expected bits.
constexpr f32 kOneValue = 1.0000001f;

// The position is one float from each matrix row, hence the steps of 16 bytes from 0x50. The flags
// word at 0x14 decides whether the matrix is set up before it is read.
void joint_at(rt::Cpu& c, u32 j, u32 flags, f32 x, f32 y, f32 z) {
  rt::write32(c, j + 0x14, flags);
  rt::write32(c, j + 0x50, bits(x));
  rt::write32(c, j + 0x60, bits(y));
  rt::write32(c, j + 0x70, bits(z));
}

void write_position_data(rt::Cpu& c) {
  put_floats(c, kStartVector, {kStart[0], kStart[1], kStart[2]});
  put_floats(c, kOne, {kOneValue});
  // This is 2^52 + 2^31, used to turn a signed integer into a double. The code stores 0x43300000
  // and the count with its top bit flipped, then subtracts this value; a count of 2 gives the
  // words 43300000 and 80000002.
  rt::write64(c, kIntBias, std::bit_cast<u64>(4503601774854144.0));
}

TEST(TUL_RObjGetGlobalPosition, TheMeanOfTheEnabledJointsOfTheSubtype) {
  Lists s;
  write_position_data(s.cpu());
  joint_at(s.cpu(), J1, 0x40, 1, 10, -2);           // set up first
  joint_at(s.cpu(), J2, 0x00800040, 3, 20, 5);      // both bits: not set up
  // J3 stands far from the others, so counting it even once would shift the mean visibly.
  joint_at(s.cpu(), J3, 0x40, 100, 100, 100);       // disabled or of another subtype
  s.object(A, B, ENABLED | JOINT | 1, J1);
  s.object(B, C, JOINT | 1, J3);                    // disabled
  s.object(C, D, ENABLED | JOINT | 2, J3);          // another subtype
  s.object(D, 0, ENABLED | JOINT | 1, J2);
  put_floats(s.cpu(), Out, {-9, -9, -9});
  s.cpu().regs.gpr[26] = 0x26262626;
  const std::vector<std::string> stores = s.stores(GetGlobalPosition, {A, 1, Out});
  EXPECT_EQ(s.cpu().regs.gpr[3], 2u);
  EXPECT_EQ(s.calls_to(ext::TUL_JObjSetupMatrixSub, 1), (Calls{{J1}}));
  // The mean is the sum times a rounded reciprocal, with rounding to single after each step. For x
  // the sum is 0.25 + 1 + 3 = 4.25, and the factor is just above 0.5. Additions follow list order,
  // since another order could round differently.
  const f64 inv = ppc::fdivs(kOneValue, 2.0);
  const std::array<f32, 3> xs{1, 10, -2}, ys{3, 20, 5};
  for (u32 i = 0; i < 3; ++i) {
    const f64 sum = ppc::fadds(ppc::fadds(kStart[i], xs[i]), ys[i]);
    EXPECT_EQ(s.rf(Out + 4 * i), f32(ppc::fmuls(inv, sum))) << i;
  }
  // The frame: the start vector copied word by word, r26-r31 saved.
  for (const std::string& w : {fmt::format("{:08X}: {:08X}", kTop - 64 + 20, bits(kStart[0])),
                               fmt::format("{:08X}: 26262626", kTop - 64 + 40),
                               fmt::format("{:08X}: 43300000", kTop - 64 + 32),
                               fmt::format("{:08X}: 80000002", kTop - 64 + 36),
                               fmt::format("{:08X}: {:08X}", kTop + 4, testing::kReturnAddress)})
    EXPECT_NE(std::find(stores.begin(), stores.end(), w), stores.end()) << w;
  EXPECT_EQ(s.cpu().regs.gpr[26], 0x26262626u);
  // Nothing found: 0, the result untouched and no conversion words.
  put_floats(s.cpu(), Out, {-9, -9, -9});
  // No object has subtype 3, so the count stays 0 and the reciprocal must not be formed.
  const std::vector<std::string> none = s.stores(GetGlobalPosition, {A, 3, Out});
  EXPECT_EQ(s.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(s.rf(Out), -9.0f);
  EXPECT_TRUE(sub8::off_stack(none).empty());
  EXPECT_EQ(std::count_if(none.begin(), none.end(),
                          [](const std::string& st) { return st.starts_with(fmt::format("{:08X}", kTop - 64 + 32)); }),
            0);
  EXPECT_EQ(s.call(GetGlobalPosition, {0, 1, Out}), 0u);
  // An enabled reference without its joint.
  s.object(A, 0, ENABLED | JOINT | 1, 0);
  EXPECT_EQ(s.stop_of(GetGlobalPosition, {A, 1, Out}), sub8::assert_text(kFile, 498, kStrings));
}

// The matrix set-up stand-in moves the joint, so that reading its position
// before the set-up shows.
void move_up(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3];
  rt::write32(c, j + 0x60, bits(single(rt::read32(c, j + 0x60)) + 0.5f));
}

TEST(RObjLockstep, TheMeanPosition) {
  testing::LockstepBench bench;
  bench.load(guest_code_sub9_robj());
  bench.register_unit("tulcore/baselib/robj");
  bench.register_port(ext::assert_, logged_callee<ext::assert_, 3, false>, rt::return_kind::none);
  bench.register_port(ext::TUL_JObjSetupMatrixSub, logged_callee<ext::TUL_JObjSetupMatrixSub, 1, false, move_up>,
                      rt::return_kind::none);
  rt::Cpu& c = bench.cpu();
  const f32 sub = single(0x00000003), inf = std::numeric_limits<f32>::infinity();
  // Ordinary values stand beside a NaN, infinities, subnormals and numbers near the top of the
  // single range, where rounding and the floating-point mode can change the result.
  const std::vector<std::array<f32, 3>> positions{{1, 10, -2},  {3, 20, 5},    {kNaN, 0, 0}, {inf, -inf, 1},
                                                  {sub, -sub, 0}, {3e38f, 3e38f, -3e38f}, {0.1f, 0.2f, 0.3f}};
  // The four combinations of the two flag bits, so that joints with and without a matrix set-up
  // meet in one list.
  const std::vector<u32> flag_sets{0x40, 0x00800040, 0, 0x00800000};
  for (const u8 mode : msl_tests::kBothModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    const msl_tests::FpModeScope scope(mode);
    for (const f32 one : {1.0f, kOneValue})
      for (std::size_t p = 0; p < positions.size(); ++p)
        for (const u32 n : {0u, 1u, 2u, 3u}) {
          write_position_data(c);
          put_floats(c, kOne, {one});
          const u32 joints[3] = {J1, J2, J3};
          for (u32 i = 0; i < 3; ++i) {
            const auto& q = positions[(p + i) % positions.size()];
            // The index wraps, so each joint gets a different row: p = 6 uses positions 6, 0 and 1
            // with flag sets 2, 3 and 0. The joints must be written again for each run, because
            // move_up changes y in guest memory.
            joint_at(c, joints[i], flag_sets[(p + i) % flag_sets.size()], q[0], q[1], q[2]);
          }
          put_words(c, A, {B, ENABLED | JOINT | 1, J1});
          // n sets how many references count. Below 2, B is disabled; below 3, C has another
          // subtype. D is a disabled expression and never matches.
          put_words(c, B, {C, n >= 2 ? ENABLED | JOINT | 1 : JOINT | 1, J2});
          put_words(c, C, {D, ENABLED | JOINT | (n >= 3 ? 1u : 2u), J3});
          put_words(c, D, {0, 0x00000001, 0});
          put_words(c, kCallLog, {0});
          // The marker -9 lets a run without targets show whether the result was left alone.
          put_floats(c, Out, {-9, -9, -9});
          // With no targets, an even p starts at D, a list without a match, and an odd p passes a
          // null list.
          c.regs.gpr[3] = n ? A : (p % 2 ? 0 : D);
          c.regs.gpr[4] = 1;
          c.regs.gpr[5] = Out;
          expect_clean(bench, GetGlobalPosition, fmt::format("one {} positions {} targets {}", one, p, n));
        }
  }
}

}  // namespace
}  // namespace korv::game::sub9
