// Generator removal: the kill primitive that frees or defers, and the
// searches that kill by address, by joint and by joint subtree.
#include "rt/hooks.h"
#include "sub40_fixture.h"

namespace korv::game::sub40_tests {
namespace {

constexpr u32 A = 0x80700000, B = 0x80700100, C = 0x80700200, D = 0x80700300, E = 0x80700400;
constexpr u32 J = 0x80710000, K = 0x80710100;  // joints
constexpr u32 S = 0x80720000;                  // a transform record

using Sub40Removal = Sub40Generators;

TEST_F(Sub40Removal, KillPrimitiveFreesOrDefers) {
  struct Case {
    const char* name;
    u32 particles;
    u16 flags;
    u32 joint;
    u32 srt;
    u32 owner;
    u16 share;
    bool deferred;
  };
  const std::vector<Case> cases{
      {"no particles", 0, 0, 0, 0, 0, 0, false},
      {"particles left", 2, 0, 0, 0, 0, 0, true},
      {"shared transform", 0, 0x0900, J, S, B, 2, true},
      {"scale follow, shared transform", 0, 0x1100, J, S, B, 3, true},
      {"last share", 0, 0x0900, J, S, B, 1, false},
      {"transform owned by another", 0, 0x0900, J, S, C, 2, false},
      {"not attached", 0, 0x0800, J, S, B, 2, false},
      {"no joint", 0, 0x0900, 0, S, B, 2, false},
      {"no follow of the transform", 0, 0x0100, J, S, B, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chain({A, B, C});
    f.set_u16(guest::live, 3);
    f.set_u32(B + gen::particleCount, c.particles);
    f.set_u16(B + gen::flags, c.flags);
    f.set_u32(B + gen::jobj, c.joint);
    f.set_u32(B + gen::appSrt, c.srt);
    f.set_u32(B + gen::rate, 0xC0400000);
    f.set_u16(B + gen::life, 9);
    blank(S, 0x40);
    f.set_u32(S + srt::owner, c.owner);
    f.set_u16(S + srt::shareCount, c.share);
    const size_t calls_before = f.calls().size();
    r(3) = B;
    r(4) = A;
    const auto log = f.call(guest::tul_8039D3AC);
    std::vector<u32> called;
    for (size_t i = calls_before; i < f.calls().size(); ++i) called.push_back(f.calls()[i].target);
    if (c.deferred) {
      EXPECT_EQ(r(3), B);
      EXPECT_EQ(stores_outside_stack(log), (std::vector<std::string>{"80700108: 00000000", "80700114: 0001"}));
      EXPECT_EQ(list(), (std::vector<u32>{A, B, C}));
      EXPECT_TRUE(called.empty());
    } else {
      EXPECT_EQ(r(3), A);
      EXPECT_EQ(list(), (std::vector<u32>{A, C}));
      EXPECT_EQ(u16_at(guest::live), 2);
      std::vector<u32> expected;
      if (c.srt) expected.push_back(guest::psRemoveGeneratorSRT);
      if (c.joint) expected.push_back(guest::TUL_JObjUnref);
      expected.push_back(guest::TUL_ObjFree);
      EXPECT_EQ(called, expected);
      const auto frees = f.calls_to(guest::TUL_ObjFree);
      ASSERT_FALSE(frees.empty());
      EXPECT_EQ(frees.back().arg(3), guest::pool);
      EXPECT_EQ(frees.back().arg(4), B);
      if (c.joint != 0) {
        EXPECT_EQ(f.calls_to(guest::TUL_JObjUnref).back().arg(3), J);
        EXPECT_EQ(u32_at(B + gen::jobj), 0u);
      }
      if (c.srt != 0) {
        EXPECT_EQ(f.calls_to(guest::psRemoveGeneratorSRT).back().arg(3), B);
      }
    }
  }
}

TEST_F(Sub40Removal, KillPrimitiveFreesTheHeadAndWrapsTheCount) {
  chain({A, B});
  f.set_u16(guest::live, 0);
  r(3) = A;
  r(4) = 0;
  f.call(guest::tul_8039D3AC);
  EXPECT_EQ(r(3), 0u);
  EXPECT_EQ(u32_at(guest::head), B);
  EXPECT_EQ(u16_at(guest::live), 0xFFFF);
}

TEST_F(Sub40Removal, ParticleReleaseFlagCallsTheParticleCoreFirstEvenWhenDeferred) {
  for (const u32 particles : {0u, 4u}) {
    SCOPED_TRACE(particles);
    chain({A});
    f.set_u16(A + gen::flags, 0x0080);
    f.set_u32(A + gen::particleCount, particles);
    const size_t before = f.calls().size();
    r(3) = A;
    r(4) = 0;
    f.call(guest::tul_8039D3AC);
    ASSERT_GT(f.calls().size(), before);
    EXPECT_EQ(f.calls()[before].target, guest::tul_8039D0A0);
    EXPECT_EQ(f.calls()[before].arg(3), A);
    EXPECT_EQ(r(3), particles ? A : 0u);
  }
}

TEST_F(Sub40Removal, KillByAddressLeavesTheCursorOnTheLastGenerator) {
  struct Case {
    const char* name;
    std::vector<u32> before;
    u32 victim;
    u32 particles;
    std::vector<u32> after;
    u32 cursor;
  };
  const std::vector<Case> cases{
      {"head", {A, B, C}, A, 0, {B, C}, C},
      {"middle", {A, B, C}, B, 0, {A, C}, C},
      {"last", {A, B, C}, C, 0, {A, B}, B},
      {"only", {A}, A, 0, {}, 0},
      {"not on the list", {A, B}, D, 0, {A, B}, B},
      {"empty list", {}, D, 0, {}, 0},
      {"deferred", {A, B, C}, A, 1, {A, B, C}, C},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chain(c.before);
    if (c.victim == D) blank(D, gen::kSize);
    f.set_u32(c.victim + gen::particleCount, c.particles);
    f.set_u32(guest::cursor, 0x81111110);
    r(3) = c.victim;
    f.call(guest::tul_8039D4DC);
    EXPECT_EQ(list(), c.after);
    EXPECT_EQ(u32_at(guest::cursor), c.cursor);
  }
}

TEST_F(Sub40Removal, KillByJointKillsOnlyThatJointsGenerators) {
  chain({A, B, C, D});
  f.set_u32(A + gen::jobj, J);
  f.set_u32(B + gen::jobj, K);
  f.set_u32(D + gen::jobj, J);
  r(3) = J;
  f.call(guest::tul_8039D580);
  EXPECT_EQ(list(), (std::vector<u32>{B, C}));

  r(3) = 0;  // joint 0: nothing, though C has no joint
  f.call(guest::tul_8039D580);
  EXPECT_EQ(list(), (std::vector<u32>{B, C}));
  r(3) = 0;
  f.call(guest::tul_8039D5DC);
  EXPECT_EQ(list(), (std::vector<u32>{B, C}));
}

// Hooks `callee` so that each of its calls made from inside `caller` (its
// first 172 bytes) leaves where it returns to, as an offset, in `out`; the
// kill and the subtree walk run as ports, so only a hook sees their calls.
void record_returns(u32 callee, u32 caller, testing::PortFixture& f, std::vector<u32>& out) {
  rt::add_hook(f.cpu(), callee, rt::make_hook([caller, &out](rt::Cpu& cpu) {
    if (cpu.regs.lr > caller && cpu.regs.lr <= caller + 172) out.push_back(cpu.regs.lr - caller);
  }));
}

// A joint tree: R -> (X1 -> Y1), X2 [0x1000] -> Y2; generators on each.
TEST_F(Sub40Removal, KillBySubtreeStopsBelowJointsThatDoNotDescend) {
  constexpr u32 R = 0x80710000, X1 = 0x80710100, Y1 = 0x80710200, X2 = 0x80710300, Y2 = 0x80710400;
  for (const u32 j : {R, X1, Y1, X2, Y2}) blank(j, 0x80);
  f.set_u32(R + jobj::child, X1);
  f.set_u32(X1 + jobj::sibling, X2);
  f.set_u32(X1 + jobj::child, Y1);
  f.set_u32(X2 + jobj::child, Y2);
  f.set_u32(X2 + jobj::flags, 0x1000);
  constexpr u32 F = 0x80700500;
  chain({A, B, C, D, E, F});
  f.set_u32(A + gen::jobj, Y2);
  f.set_u32(B + gen::jobj, R);
  f.set_u32(C + gen::jobj, Y1);
  f.set_u32(D + gen::jobj, X2);
  f.set_u32(E + gen::jobj, X1);
  // The walk's guest code as its steps give it, once (a planted range that
  // repeats the self-call would leave that call without its one site).
  for (u32 i = 0; i < 172 / 4; ++i) f.set_u32(guest::tul_8039D5DC + 4 * i, 0x60000000);
  const u32 calls[] = {guest::tul_8039D4DC, guest::tul_8039D4DC, guest::tul_8039D5DC};
  for (u32 i = 0; i < 3; ++i) f.set_u32(guest::tul_8039D5DC + 4 * i, bl_word(guest::tul_8039D5DC + 4 * i, calls[i]));
  std::vector<u32> kills, descents;
  record_returns(guest::tul_8039D4DC, guest::tul_8039D5DC, f, kills);
  record_returns(guest::tul_8039D5DC, guest::tul_8039D5DC, f, descents);
  r(3) = R;
  f.call(guest::tul_8039D5DC);
  EXPECT_EQ(list(), (std::vector<u32>{A, F}));
  // The joint's own walk kills from the first call, a child's from the
  // second, in every frame: R's B, X1's E, then in Y1's frame C, then X2's D.
  EXPECT_EQ(kills, (std::vector<u32>{4, 8, 4, 8}));
  EXPECT_EQ(descents, std::vector<u32>{12}) << "the grandchild's walk, once";

  // A root that does not descend loses only its own generators.
  chain({A, B, C});
  f.set_u32(A + gen::jobj, X1);
  f.set_u32(B + gen::jobj, R);
  f.set_u32(C + gen::jobj, Y1);
  f.set_u32(R + jobj::flags, 0x1000);
  r(3) = R;
  f.call(guest::tul_8039D5DC);
  EXPECT_EQ(list(), (std::vector<u32>{A, C}));
}

TEST_F(Sub40Removal, MarkingKillByJointFlagsAttachedTransformsAndTakesJointZeroLiterally) {
  chain({A, B, C, D});
  f.set_u32(A + gen::jobj, J);
  f.set_u32(B + gen::jobj, J);
  f.set_u16(B + gen::flags, 0x0100);
  f.set_u32(B + gen::appSrt, S);
  blank(S, 0x40);
  f.set_u32(S + srt::owner, B);
  f.set_u16(S + srt::shareCount, 1);
  f.set_u32(C + gen::jobj, K);
  f.set_u16(D + gen::flags, 0x0100);
  f.set_u32(D + gen::appSrt, S);
  f.set_u32(D + gen::jobj, J);
  f.set_u32(D + gen::particleCount, 1);  // stays, marked
  r(3) = J;
  f.call(guest::tul_8039D688);
  EXPECT_EQ(list(), (std::vector<u32>{C, D}));
  EXPECT_EQ(u16_at(D + gen::flags), 0x0180);
  EXPECT_EQ(u32_at(guest::cursor), D);
  const auto releases = f.calls_to(guest::tul_8039D0A0);
  ASSERT_EQ(releases.size(), 2u);
  EXPECT_EQ(releases[0].arg(3), B);
  EXPECT_EQ(releases[1].arg(3), D);

  // Joint 0 kills every generator without a joint.
  chain({A, B, C});
  f.set_u32(B + gen::jobj, K);
  r(3) = 0;
  f.call(guest::tul_8039D688);
  EXPECT_EQ(list(), (std::vector<u32>{B}));
  EXPECT_EQ(u32_at(guest::cursor), B);
}

}  // namespace
}  // namespace korv::game::sub40_tests
