// Attaching the three animation descriptor trees to one joint and to a joint's
// subtree on the port fixture: the joint's own state reloaded and its type-12
// track moved to the front, the RObj pairs, the DObjs paired with their
// material and shape entries, the flags that stop the DObj walk or the
// descent, and shorter or missing descriptor trees.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "sub36b_fixture.h"

namespace korv::game::sub36b {
namespace {

using testing::PortFixture;

constexpr u32 grAnime_801C6620 = 0x801C6620;
constexpr u32 grAnime_801C67A8 = 0x801C67A8;
constexpr u32 grAnime_801C683C = 0x801C683C;
constexpr u32 grAnime_801C68F4 = 0x801C68F4;
constexpr u32 grAnime_801C6960 = 0x801C6960;
constexpr u32 grAnime_801C69FC = 0x801C69FC;
constexpr u32 grAnime_801C6A54 = 0x801C6A54;
constexpr u32 grAnime_801C6C0C = 0x801C6C0C;
constexpr u32 TUL_AObjLoadDesc = 0x8036439C;
constexpr u32 TUL_AObjRemove = 0x803644CC;

constexpr u32 rec(u32 i) { return 0x808B0000 + 0x100 * i; }
// What the loader hands out for descriptor d.
constexpr u32 loaded(u32 d) { return d ^ 0x00300000; }

struct Bench {
  PortFixture f;
  Bench() {
    f.register_unit("vantor/gr/granime");
    plant_sites(f, grAnime_801C6A54,
                {TUL_AObjRemove, TUL_AObjLoadDesc, grAnime_801C68F4, grAnime_801C6620, grAnime_801C67A8});
    plant_sites(f, grAnime_801C6C0C,
                {TUL_AObjRemove, TUL_AObjLoadDesc, grAnime_801C69FC, grAnime_801C6960, grAnime_801C683C,
                 grAnime_801C6A54, grAnime_801C6C0C});
    f.stub(TUL_AObjRemove);
    f.stub(TUL_AObjLoadDesc, [](rt::Cpu& c) { c.regs.gpr[3] = loaded(c.regs.gpr[3]); });
    for (const u32 callee : {grAnime_801C6620, grAnime_801C67A8, grAnime_801C68F4, grAnime_801C6960, grAnime_801C683C})
      f.stub(callee);
    f.stub(grAnime_801C69FC);
  }
  mem::WriteLog run(u32 fn, u32 j, u32 a, u32 m, u32 s) {
    f.cpu().regs.gpr[3] = j;
    f.cpu().regs.gpr[4] = a;
    f.cpu().regs.gpr[5] = m;
    f.cpu().regs.gpr[6] = s;
    return f.call(fn);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
};

std::string expect(u32 target, const std::vector<u32>& args, u32 k) {
  std::string out = hex(target);
  for (const u32 a : args) {
    out += ' ';
    out += hex(a);
  }
  out += " @";
  out += std::to_string(k);
  return out;
}

// How many argument registers each callee reads.
u32 argument_count(u32 target) {
  if (target == grAnime_801C6A54) return 4;
  if (target == grAnime_801C683C) return 3;
  if (target == TUL_AObjRemove || target == TUL_AObjLoadDesc || target == grAnime_801C69FC) return 1;
  return 2;
}
// A call as "callee r3 .. @site", the registers the callee reads and the
// index of the call site its return address follows.
std::string call_text(const testing::StubCall& c, u32 function) {
  std::vector<u32> args;
  for (u32 r = 3; r < 3 + argument_count(c.target); ++r) args.push_back(c.arg(r));
  return expect(c.target, args, (c.lr - function - 4) / 4);
}
std::vector<std::string> call_texts(const PortFixture& f, u32 function) {
  std::vector<std::string> out;
  for (const testing::StubCall& c : f.calls()) out.push_back(call_text(c, function));
  return out;
}
// One joint J = rec(0) with two RObjs, two DObjs and a reloaded state whose
// type-12 track is second; A, M, S its descriptors.
struct OneJoint : Bench {
  static constexpr u32 J = rec(0), A = rec(1), M = rec(2), S = rec(3);
  static constexpr u32 R0 = rec(4), R1 = rec(5), E0 = rec(6);
  static constexpr u32 D0 = rec(7), D1 = rec(8), ME0 = rec(9), SE0 = rec(10), SE1 = rec(11), SE2 = rec(12);
  static constexpr u32 kDesc = rec(13), kOld = rec(14);
  static constexpr u32 F0 = rec(15), F1 = rec(16), F2 = rec(17);
  OneJoint() {
    set(J, {{0x14, 0}, {0x18, D0}, {0x7C, kOld}, {0x80, R0}});
    set(A, {{0x08, kDesc}, {0x0C, E0}});
    set(R0, {{0x00, R1}});
    set(R1, {{0x00, 0}});
    set(E0, {{0x00, 0}});
    set(D0, {{0x04, D1}, {0x08, 0x808C0008}, {0x0C, 0x808C000C}});
    set(D1, {{0x04, 0}, {0x08, 0x808C0108}, {0x0C, 0x808C010C}});
    set(M, {{0x08, ME0}});
    set(ME0, {{0x00, 0}});
    set(S, {{0x08, SE0}});
    set(SE0, {{0x00, SE1}, {0x04, 0x808C0204}});
    set(SE1, {{0x00, SE2}, {0x04, 0x808C0304}});
    set(SE2, {{0x00, 0}, {0x04, 0x808C0404}});
    // The reloaded state's tracks: F0 (type 3), F1 (type 12), F2 (type 5).
    set(loaded(kDesc), {{0x14, F0}});
    set(F0, {{0x00, F1}});
    set(F1, {{0x00, F2}});
    set(F2, {{0x00, 0}});
    f.set_u8(F0 + 0x13, 3);
    f.set_u8(F1 + 0x13, 12);
    f.set_u8(F2 + 0x13, 5);
  }
  void set(u32 base, std::initializer_list<std::pair<u32, u32>> fields) {
    for (const auto& [off, v] : fields) f.set_u32(base + off, v);
  }
};

TEST(AnimJointAttach, OneJointIsReloadedAndItsObjectsPairedWithTheirEntries) {
  OneJoint b;
  const mem::WriteLog log = b.run(grAnime_801C6A54, OneJoint::J, OneJoint::A, OneJoint::M, OneJoint::S);
  using O = OneJoint;
  EXPECT_EQ(call_texts(b.f, grAnime_801C6A54),
            (std::vector<std::string>{
                expect(TUL_AObjRemove, {O::kOld}, 0), expect(TUL_AObjLoadDesc, {O::kDesc}, 1),
                expect(grAnime_801C68F4, {O::R0, O::E0}, 2), expect(grAnime_801C6620, {0x808C000C, 0x808C0204}, 3),
                expect(grAnime_801C67A8, {0x808C0008, O::ME0}, 4),
                expect(grAnime_801C6620, {0x808C010C, 0x808C0304}, 3), expect(grAnime_801C67A8, {0x808C0108, 0}, 4)}));
  for (const testing::StubCall& c : b.f.calls()) EXPECT_EQ(c.sp, testing::kStackTop - 64) << hex(c.target);
  // The new state is stored, then its type-12 track taken out and put in front.
  std::vector<std::string> data;
  for (const mem::WriteLogEntry& e : log)
    if (e.addr < testing::kStackTop - 0x10000) data.push_back(testing::store_texts({e})[0]);
  EXPECT_EQ(data, (std::vector<std::string>{hex(O::J + 0x7C) + ": " + hex(loaded(O::kDesc)),
                                            hex(O::F0) + ": " + hex(O::F2), hex(O::F1) + ": " + hex(O::F0),
                                            hex(loaded(O::kDesc) + 0x14) + ": " + hex(O::F1)}));
}

TEST(AnimJointAttach, OneJointWithMissingDescriptorsAndStoppingFlags) {
  using O = OneJoint;
  struct Case {
    const char* name;
    u32 j, a, m, s;
    u32 flags, desc, old;
    std::vector<std::string> want;
  };
  const std::vector<std::string> dobjs = {
      expect(grAnime_801C6620, {0x808C000C, 0x808C0204}, 3), expect(grAnime_801C67A8, {0x808C0008, O::ME0}, 4),
      expect(grAnime_801C6620, {0x808C010C, 0x808C0304}, 3), expect(grAnime_801C67A8, {0x808C0108, 0}, 4)};
  auto with = [](std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const std::vector<Case> cases = {
      {"no joint", 0, O::A, O::M, O::S, 0, O::kDesc, O::kOld, {}},
      {"no animation joint", O::J, 0, O::M, O::S, 0, O::kDesc, O::kOld, dobjs},
      {"no state descriptor keeps the state", O::J, O::A, O::M, O::S, 0, 0, O::kOld,
       with({expect(grAnime_801C68F4, {O::R0, O::E0}, 2)}, dobjs)},
      {"no old state to remove", O::J, O::A, O::M, O::S, 0, O::kDesc, 0,
       with({expect(TUL_AObjLoadDesc, {O::kDesc}, 1), expect(grAnime_801C68F4, {O::R0, O::E0}, 2)}, dobjs)},
      {"flag 0x20 stops before the DObjs",
       O::J,
       O::A,
       O::M,
       O::S,
       0x20,
       0,
       O::kOld,
       {expect(grAnime_801C68F4, {O::R0, O::E0}, 2)}},
      {"flag 0x4000 stops before the DObjs",
       O::J,
       O::A,
       O::M,
       O::S,
       0x4000,
       0,
       O::kOld,
       {expect(grAnime_801C68F4, {O::R0, O::E0}, 2)}},
      {"flag 0x1000 does not stop one joint", O::J, O::A, O::M, O::S, 0x1000, 0, O::kOld,
       with({expect(grAnime_801C68F4, {O::R0, O::E0}, 2)}, dobjs)},
      {"no material or shape joints",
       O::J,
       O::A,
       0,
       0,
       0,
       0,
       O::kOld,
       {expect(grAnime_801C68F4, {O::R0, O::E0}, 2), expect(grAnime_801C6620, {0x808C000C, 0}, 3),
        expect(grAnime_801C67A8, {0x808C0008, 0}, 4), expect(grAnime_801C6620, {0x808C010C, 0}, 3),
        expect(grAnime_801C67A8, {0x808C0108, 0}, 4)}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OneJoint b;
    b.f.set_u32(O::J + 0x14, c.flags);
    b.f.set_u32(O::A + 0x08, c.desc);
    b.f.set_u32(O::J + 0x7C, c.old);
    b.run(grAnime_801C6A54, c.j, c.a, c.m, c.s);
    EXPECT_EQ(call_texts(b.f, grAnime_801C6A54), c.want);
  }
}

TEST(AnimJointAttach, ALoadedStateWithoutTracksOrWithoutType12IsLeftAlone) {
  using O = OneJoint;
  for (const bool empty : {true, false}) {
    SCOPED_TRACE(empty ? "no tracks" : "no type 12");
    OneJoint b;
    if (empty)
      b.f.set_u32(loaded(O::kDesc) + 0x14, 0);
    else
      b.f.set_u8(O::F1 + 0x13, 13);
    const mem::WriteLog log = b.run(grAnime_801C6A54, O::J, O::A, O::M, O::S);
    std::vector<std::string> data;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr < testing::kStackTop - 0x10000) data.push_back(testing::store_texts({e})[0]);
    EXPECT_EQ(data, (std::vector<std::string>{hex(O::J + 0x7C) + ": " + hex(loaded(O::kDesc))}));
  }
}

// A subtree: J with children C0 and C1 (flag 0x1000, its child G9 skipped);
// C0 with children G0 (child H) and G1 (flag 0x4000). The animation tree
// matches it, there is no material tree, and the shape tree has J and one
// child only.
struct Tree : Bench {
  static constexpr u32 J = rec(0), C0 = rec(1), C1 = rec(2), G0 = rec(3), G1 = rec(4), H = rec(5), G9 = rec(6);
  static constexpr u32 aJ = rec(10), aC0 = rec(11), aC1 = rec(12), aG0 = rec(13), aG1 = rec(14), aH = rec(15);
  static constexpr u32 sJ = rec(20), sC0 = rec(21);
  static constexpr u32 kDesc = rec(30), kOld = rec(31);
  Tree() {
    f.stub(grAnime_801C6A54);  // one joint's attach has tests of its own
    joint(J, C0, 0, 0);
    joint(C0, G0, C1, 0);
    joint(C1, G9, 0, 0x1000);
    joint(G0, H, G1, 0);
    joint(G1, 0, 0, 0x4000);
    joint(H, 0, 0, 0);
    joint(G9, 0, 0, 0);
    f.set_u32(J + 0x7C, kOld);
    anim(aJ, aC0, 0, kDesc);
    anim(aC0, aG0, aC1, 0);
    anim(aC1, 0, 0, 0);
    anim(aG0, aH, aG1, 0);
    anim(aG1, 0, 0, 0);
    anim(aH, 0, 0, 0);
    f.set_u32(sJ + 0x00, sC0);
    f.set_u32(sJ + 0x08, 0x808D0008);
    f.set_u32(sC0 + 0x00, 0);
    f.set_u32(sC0 + 0x04, 0);
  }
  // Each joint's lists carry its own address in their low bits.
  void joint(u32 j, u32 child, u32 next, u32 flags) {
    f.set_u32(j + 0x08, next);
    f.set_u32(j + 0x10, child);
    f.set_u32(j + 0x14, flags);
    f.set_u32(j + 0x18, j + 0x18000);
    f.set_u32(j + 0x80, j + 0x80000);
  }
  void anim(u32 a, u32 child, u32 next, u32 desc) {
    f.set_u32(a + 0x00, child);
    f.set_u32(a + 0x04, next);
    f.set_u32(a + 0x08, desc);
    f.set_u32(a + 0x0C, a + 0x0C000);
  }
};

TEST(AnimSubtreeAttach, EveryLevelIsAttachedWithTheDescriptorsAtItsPosition) {
  Tree b;
  using T = Tree;
  b.run(grAnime_801C6C0C, T::J, T::aJ, 0, T::sJ);
  const u32 outer = testing::kStackTop - 56, inner = outer - 56;
  struct Want {
    std::string text;
    u32 sp;
  };
  const std::vector<Want> want = {{expect(TUL_AObjRemove, {T::kOld}, 0), outer},
                                  {expect(TUL_AObjLoadDesc, {T::kDesc}, 1), outer},
                                  {expect(grAnime_801C69FC, {loaded(T::kDesc)}, 2), outer},
                                  {expect(grAnime_801C6960, {T::J + 0x80000, T::aJ + 0x0C000}, 3), outer},
                                  {expect(grAnime_801C683C, {T::J + 0x18000, 0, 0x808D0008}, 4), outer},
                                  {expect(grAnime_801C6A54, {T::C0, T::aC0, 0, T::sC0}, 5), outer},
                                  // G0, one level down in a frame of its own
                                  {expect(grAnime_801C6960, {T::G0 + 0x80000, T::aG0 + 0x0C000}, 3), inner},
                                  {expect(grAnime_801C683C, {T::G0 + 0x18000, 0, 0}, 4), inner},
                                  {expect(grAnime_801C6A54, {T::H, T::aH, 0, 0}, 5), inner},
                                  // G1: flag 0x4000 stops its DObjs
                                  {expect(grAnime_801C6960, {T::G1 + 0x80000, T::aG1 + 0x0C000}, 3), inner},
                                  // C1: flag 0x1000 keeps its child G9 out
                                  {expect(grAnime_801C6A54, {T::C1, T::aC1, 0, 0}, 5), outer}};
  const std::vector<std::string> got = call_texts(b.f, grAnime_801C6C0C);
  ASSERT_EQ(got.size(), want.size());
  for (u32 k = 0; k < want.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(got[k], want[k].text);
    EXPECT_EQ(b.f.calls()[k].sp, want[k].sp);
  }
  EXPECT_EQ(b.word(T::J + 0x7C), loaded(T::kDesc));
}

TEST(AnimSubtreeAttach, NoJointOrAStoppingFlagOnTheTopJoint) {
  using T = Tree;
  {
    Tree b;
    b.run(grAnime_801C6C0C, 0, T::aJ, 0, T::sJ);
    EXPECT_TRUE(b.f.calls().empty());
  }
  {
    Tree b;
    b.f.set_u32(T::J + 0x14, 0x1000);
    b.run(grAnime_801C6C0C, T::J, T::aJ, 0, T::sJ);
    EXPECT_EQ(targets_of(b.f.calls()), (std::vector<u32>{TUL_AObjRemove, TUL_AObjLoadDesc, grAnime_801C69FC,
                                                         grAnime_801C6960, grAnime_801C683C}));
  }
  {
    // No animation tree: nothing loaded, no RObjs, the children still walked.
    Tree b;
    b.run(grAnime_801C6C0C, T::J, 0, 0, 0);
    const std::vector<std::string> got = call_texts(b.f, grAnime_801C6C0C);
    EXPECT_EQ(got,
              (std::vector<std::string>{
                  expect(grAnime_801C683C, {T::J + 0x18000, 0, 0}, 4), expect(grAnime_801C6A54, {T::C0, 0, 0, 0}, 5),
                  expect(grAnime_801C683C, {T::G0 + 0x18000, 0, 0}, 4), expect(grAnime_801C6A54, {T::H, 0, 0, 0}, 5),
                  expect(grAnime_801C6A54, {T::C1, 0, 0, 0}, 5)}));
  }
}

}  // namespace
}  // namespace korv::game::sub36b
