// The walk over object trees: which animation states the applied function
// reaches, in which order and with which registers, for every kind of
// holder, mask and argument type; the variadic entry's frame; the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <tuple>

#include <fmt/format.h>

#include "ppc/fp_single.h"
#include "rt/access.h"
#include "sub9_anim.h"
#include "sub9_lockstep.h"
#include "testing/fatal_text.h"

namespace korv::game::sub9 {
namespace {

using namespace aobj;

constexpr u32 F = 0x806F0000;  // the applied function
constexpr u32 kFrame = testing::kStackTop - 176;
constexpr u32 kSlot = kFrame + 116;
constexpr u32 kAllKinds = 0xFFF;

// The blocks of the applied-function dispatch, by argument type.
constexpr u32 kCallBlocks[12] = {0x80364604, 0x80364614, 0x80364628, 0x8036463C, 0x80364650, 0x80364670,
                                 0x80364684, 0x80364698, 0x80364660, 0x803646AC, 0x803646C0, 0x803646D4};

// Records of a small scene, each 0x100 bytes apart; states are plain
// numbers the walk hands on without reading them.
struct Scene : Anim {
  Scene() : Anim({"tulcore/baselib/aobj"}) {
    for (u32 i = 0; i < 12; ++i) w32(kJumpTable + 4 * i, kCallBlocks[i]);
    // The dispatch finds its call blocks in the guest code by their first
    // instruction, mr r12,r6.
    for (const u32 block : kCallBlocks) w32(block, 0x7CCC3378);
    stub(F);
  }
  u32 next_ = kData;
  u32 record() {
    const u32 at = next_;
    next_ += 0x100;
    fill(at, 0x100, 0);
    return at;
  }
  static u32 state(u32 holder) { return holder ^ 0x00F00000; }
  u32 joint(u32 flags, bool animated = true) {
    const u32 j = record();
    w32(j + 0x14, flags);
    if (animated) w32(j + 0x7C, state(j));
    return j;
  }
  void child(u32 parent, u32 c) {
    u32 last = r32(parent + 0x10);
    if (!last) {
      w32(parent + 0x10, c);
      return;
    }
    while (r32(last + 0x08)) last = r32(last + 0x08);
    w32(last + 0x08, c);
  }
  u32 dobj(u32 material, u32 polygon, bool animated = true) {
    const u32 d = record();
    w32(d + 0x08, material);
    w32(d + 0x0C, polygon);
    if (animated) w32(d + 0x10, state(d));
    return d;
  }
  u32 material(u32 textures, bool animated = true) {
    const u32 m = record();
    w32(m + 0x08, textures);
    if (animated) w32(m + 0x14, state(m));
    return m;
  }
  u32 texture(u32 next, bool animated = true) {
    const u32 t = record();
    w32(t + 0x08, next);
    if (animated) w32(t + 0x64, state(t));
    return t;
  }
  u32 polygon(u16 flags, bool shape_animated = true) {
    const u32 p = record();
    const u32 shape = record();
    w16(p + 0x0C, flags);
    w32(p + 0x14, shape);
    if (shape_animated) w32(shape + 0x20, state(p));
    return p;
  }
  u32 robj(u32 next, bool animated = true) {
    const u32 r = record();
    w32(r + 0x00, next);
    if (animated) w32(r + 0x18, state(r));
    return r;
  }
  u32 wobj(u32 robjs, bool animated = true) {
    const u32 w = record();
    w32(w + 0x1C, robjs);
    if (animated) w32(w + 0x18, state(w));
    return w;
  }
  // TUL_ForeachAnim(object, type, mask, F, code, word) with the word in r8
  // and, for a float, f1 and CR bit 6.
  void foreach(u32 object, u32 type, u32 mask, u32 code, u32 word = 0, f64 value = 0, bool float_arg = false) {
    set_f(1, value);
    cpu().regs.gpr[8] = word;
    cpu().regs.cr = float_arg ? (cpu().regs.cr | 0x02000000) : (cpu().regs.cr & ~0x02000000u);
    mark_ = all_calls().size();
    u32 i = 3;
    for (const u32 a : {object, type, mask, F, code}) cpu().regs.gpr[i++] = a;
    log = fixture().call(ForeachAnim);
  }
  // The calls of F since the last walk: state, holder, type.
  std::vector<std::tuple<u32, u32, u32>> visits() {
    std::vector<std::tuple<u32, u32, u32>> out;
    for (std::size_t i = mark_; i < all_calls().size(); ++i)
      if (all_calls()[i].target == F) out.emplace_back(all_calls()[i].arg(3), all_calls()[i].arg(4), all_calls()[i].arg(5));
    return out;
  }
  std::vector<testing::StubCall> f_calls() {
    std::vector<testing::StubCall> out;
    for (std::size_t i = mark_; i < all_calls().size(); ++i)
      if (all_calls()[i].target == F) out.push_back(all_calls()[i]);
    return out;
  }
  std::size_t mark_ = 0;
  mem::WriteLog log;
};

using V = std::vector<std::tuple<u32, u32, u32>>;
std::tuple<u32, u32, u32> at(u32 holder, u32 type) { return {Scene::state(holder), holder, type}; }

TEST(TUL_ForeachAnim, AJointTreeInPreOrder) {
  Scene s;
  const u32 T = s.texture(0), M = s.material(T), D = s.dobj(M, 0), R = s.robj(0);
  const u32 J = s.joint(0), C = s.joint(0);
  s.w32(J + 0x18, D);
  s.w32(J + 0x80, R);
  s.child(J, C);
  s.foreach(J, 6, kAllKinds, 8);
  EXPECT_EQ(s.visits(), (V{at(J, 6), at(D, 3), at(M, 8), at(T, 11), at(R, 10), at(C, 6)}));
}

TEST(TUL_ForeachAnim, DeepTreesSiblingsAndSkippedSubtrees) {
  // J has children A (with children A1, A2; A1 with child A1a) and B; J has a
  // sibling S that the walk leaves alone.
  Scene s;
  const u32 J = s.joint(0), S = s.joint(0), A = s.joint(0), B = s.joint(0), A1 = s.joint(0), A2 = s.joint(0);
  const u32 A1a = s.joint(0), A1b = s.joint(0), A1aa = s.joint(0);
  s.w32(J + 0x08, S);
  s.child(J, A);
  s.child(J, B);
  s.child(A, A1);
  s.child(A, A2);
  s.child(A1, A1a);
  s.child(A1, A1b);
  s.child(A1a, A1aa);
  s.foreach(J, 6, 0x20, 8);
  EXPECT_EQ(s.visits(), (V{at(J, 6), at(A, 6), at(A1, 6), at(A1a, 6), at(A1aa, 6), at(A1b, 6), at(A2, 6), at(B, 6)}));
  // Flag 0x1000 keeps the walk out of the children, at any depth.
  s.w32(A1 + 0x14, 0x1000);
  s.foreach(J, 6, 0x20, 8);
  EXPECT_EQ(s.visits(), (V{at(J, 6), at(A, 6), at(A1, 6), at(A2, 6), at(B, 6)}));
  s.w32(J + 0x14, 0x1000);
  s.foreach(J, 6, 0x20, 8);
  EXPECT_EQ(s.visits(), (V{at(J, 6)}));
  // A joint without a state is passed over; the walk goes on below it.
  s.w32(J + 0x14, 0);
  s.w32(A + 0x7C, 0);
  s.w32(A1 + 0x14, 0);
  s.foreach(J, 6, 0x20, 8);
  EXPECT_EQ(s.visits(), (V{at(J, 6), at(A1, 6), at(A1a, 6), at(A1aa, 6), at(A1b, 6), at(A2, 6), at(B, 6)}));
}

TEST(TUL_ForeachAnim, DisplayObjectsOfJointsWithFlags0x20Or0x4000AreSkipped) {
  for (const u32 flags : {0x20u, 0x4000u, 0x4020u, 0x1000u}) {
    SCOPED_TRACE(fmt::format("flags {:X}", flags));
    Scene s;
    const u32 T = s.texture(0), M = s.material(T), P = s.polygon(0x1000), D = s.dobj(M, P), R = s.robj(0);
    const u32 J = s.joint(0), C = s.joint(flags), CD = s.dobj(0, 0), CR = s.robj(0), G = s.joint(0);
    s.w32(C + 0x18, CD);
    s.w32(C + 0x80, CR);
    s.child(C, G);
    s.w32(J + 0x18, D);
    s.w32(J + 0x80, R);
    s.child(J, C);
    s.foreach(J, 6, kAllKinds, 8);
    V want{at(J, 6), at(D, 3), at(M, 8), at(T, 11), at(P, 9), at(R, 10), at(C, 6)};
    if (flags & 0x4020) {
      want.push_back(at(CR, 10));
      want.push_back(at(G, 6));
    } else {
      want.push_back(at(CD, 3));
      want.push_back(at(CR, 10));
    }
    EXPECT_EQ(s.visits(), want);
    // The same joint at the top of the walk.
    s.w32(J + 0x14, flags);
    s.foreach(J, 6, kAllKinds, 8);
    V top{at(J, 6)};
    if (!(flags & 0x4020)) {
      for (const auto& v : {at(D, 3), at(M, 8), at(T, 11), at(P, 9)}) top.push_back(v);
    }
    top.push_back(at(R, 10));
    if (!(flags & 0x1000)) {
      top.push_back(at(C, 6));
      for (const auto& v : (flags & 0x4020) ? V{at(CR, 10), at(G, 6)} : V{at(CD, 3), at(CR, 10)}) top.push_back(v);
    }
    EXPECT_EQ(s.visits(), top);
  }
}

TEST(TUL_ForeachAnim, MasksChooseTheKindsButTheWalkReadsEverything) {
  Scene s;
  const u32 T2 = s.texture(0), T1 = s.texture(T2), M = s.material(T1), P = s.polygon(0x1000);
  const u32 D2 = s.dobj(0, 0), D1 = s.dobj(M, P), R2 = s.robj(0), R1 = s.robj(R2);
  const u32 J = s.joint(0), C = s.joint(0);
  s.w32(D1 + 0x04, D2);
  s.w32(J + 0x18, D1);
  s.w32(J + 0x80, R1);
  s.child(J, C);
  const V everything{at(J, 6),  at(D1, 3), at(M, 8),   at(T1, 11), at(T2, 11), at(P, 9),
                     at(D2, 3), at(R1, 10), at(R2, 10), at(C, 6)};
  struct Case {
    u32 mask;
    std::vector<u32> types;
  };
  for (const Case& c : {Case{kAllKinds, {6, 3, 8, 11, 9, 10}}, Case{0, {}}, Case{0xFB7F, {6, 3, 9, 10}},
                        Case{0x004, {3}}, Case{0x080, {8}}, Case{0x400, {11}}, Case{0x100, {9}}, Case{0x200, {10}},
                        Case{0x020, {6}}}) {
    SCOPED_TRACE(fmt::format("mask {:X}", c.mask));
    s.foreach(J, 6, c.mask, 8);
    V want;
    for (const auto& v : everything)
      if (std::find(c.types.begin(), c.types.end(), std::get<2>(v)) != c.types.end()) want.push_back(v);
    EXPECT_EQ(s.visits(), want);
  }
}

TEST(TUL_ForeachAnim, PolygonsAreLookedAtOnlyWhenShapeAnimated) {
  Scene s;
  struct Case {
    u16 flags;
    bool shape_state;
    bool visited;
  };
  for (const Case c : {Case{0x1000, true, true}, Case{0x1FFF, true, true}, Case{0x3000, true, false},
                       Case{0x2000, true, false}, Case{0x0000, true, false}, Case{0x1000, false, false}}) {
    SCOPED_TRACE(fmt::format("flags {:X} shape state {}", c.flags, c.shape_state));
    const u32 P = s.polygon(c.flags, c.shape_state);
    const u32 P2 = s.polygon(0x1000);
    s.w32(P + 0x00, P2);  // a next polygon object that is never followed
    s.w32(P + 0x04, P2);
    s.w32(P + 0x08, P2);
    s.foreach(P, 9, kAllKinds, 8);
    EXPECT_EQ(s.visits(), c.visited ? V{at(P, 9)} : V{});
    const u32 D = s.dobj(0, P, false);
    s.foreach(D, 3, kAllKinds, 8);
    EXPECT_EQ(s.visits(), c.visited ? V{at(P, 9)} : V{}) << "the first polygon object of a display object";
  }
  // A polygon object whose shape set is 0.
  const u32 P = s.polygon(0x1000);
  s.w32(P + 0x14, 0);
  s.foreach(P, 9, kAllKinds, 8);
  EXPECT_TRUE(s.visits().empty());
}

TEST(TUL_ForeachAnim, ListsWalkOnToTheirEnd) {
  Scene s;
  // Textures.
  const u32 T3 = s.texture(0), T2 = s.texture(T3, false), T1 = s.texture(T2);
  s.foreach(T1, 11, kAllKinds, 8);
  EXPECT_EQ(s.visits(), (V{at(T1, 11), at(T3, 11)}));
  s.foreach(T2, 11, kAllKinds, 8);
  EXPECT_EQ(s.visits(), (V{at(T3, 11)})) << "from the given element on";
  // Reference objects.
  const u32 R2 = s.robj(0), R1 = s.robj(R2);
  s.foreach(R1, 10, kAllKinds, 8);
  EXPECT_EQ(s.visits(), (V{at(R1, 10), at(R2, 10)}));
  // Display objects, each with its material and textures.
  const u32 M2 = s.material(0), D2 = s.dobj(M2, 0), M1 = s.material(T1), D1 = s.dobj(M1, 0);
  s.w32(D1 + 0x04, D2);
  s.foreach(D1, 3, kAllKinds, 8);
  EXPECT_EQ(s.visits(), (V{at(D1, 3), at(M1, 8), at(T1, 11), at(T3, 11), at(D2, 3), at(M2, 8)}));
  // A material and its textures.
  s.foreach(M1, 8, kAllKinds, 8);
  EXPECT_EQ(s.visits(), (V{at(M1, 8), at(T1, 11), at(T3, 11)}));
  // Lights, each with its two world positions and their reference objects.
  const u32 RW = s.robj(0), W1 = s.wobj(RW), W2 = s.wobj(0), W3 = s.wobj(0, false);
  const u32 L2 = s.record(), L1 = s.record();
  s.w32(L1 + 0x0C, L2);
  s.w32(L1 + 0x48, Scene::state(L1));
  s.w32(L1 + 0x18, W1);
  s.w32(L1 + 0x1C, W2);
  s.w32(L2 + 0x48, Scene::state(L2));
  s.w32(L2 + 0x1C, W3);
  s.foreach(L1, 7, kAllKinds, 8);
  EXPECT_EQ(s.visits(), (V{at(L1, 7), at(W1, 12), at(RW, 10), at(W2, 12), at(L2, 7)}));
  s.foreach(L1, 7, 0x840, 8);
  EXPECT_EQ(s.visits(), (V{at(L1, 7), at(W1, 12), at(W2, 12), at(L2, 7)}));
  // A camera with its eye and interest positions.
  const u32 Cam = s.record();
  s.w32(Cam + 0x84, Scene::state(Cam));
  s.w32(Cam + 0x24, W2);
  s.w32(Cam + 0x28, W1);
  s.foreach(Cam, 2, kAllKinds, 8);
  EXPECT_EQ(s.visits(), (V{at(Cam, 2), at(W2, 12), at(W1, 12), at(RW, 10)}));
  s.foreach(Cam, 2, 0x800, 8);
  EXPECT_EQ(s.visits(), (V{at(W2, 12), at(W1, 12)}));
  // A fog and a world position alone.
  const u32 Fog = s.record();
  s.w32(Fog + 0x1C, Scene::state(Fog));
  s.foreach(Fog, 5, kAllKinds, 8);
  EXPECT_EQ(s.visits(), (V{at(Fog, 5)}));
  s.foreach(Fog, 5, ~0x10u, 8);
  EXPECT_TRUE(s.visits().empty());
  s.foreach(W1, 12, kAllKinds, 8);
  EXPECT_EQ(s.visits(), (V{at(W1, 12), at(RW, 10)}));
  // An empty object.
  s.foreach(0, 6, kAllKinds, 8);
  EXPECT_TRUE(s.visits().empty());
}

TEST(TUL_ForeachAnim, TheAppliedFunctionsRegistersByArgumentType) {
  // r3 the state always; the named registers as the argument type says; the
  // others as callbackForeachFunc received them: r4 holder, r5 type, r6 the
  // function, r7 the code, r8 the argument slot.
  Scene s;
  const u32 M = s.material(0);
  const f64 value = 0.1;
  const u32 word = 0x5EED1234;
  for (u32 code = 0; code < 12; ++code) {
    SCOPED_TRACE(fmt::format("argument type {}", code));
    const bool is_float = code % 4 == 1;
    s.foreach(M, 8, kAllKinds, code, word, value, is_float);
    const std::vector<testing::StubCall> calls = s.f_calls();
    ASSERT_EQ(calls.size(), 1u);
    const testing::StubCall& c = calls[0];
    std::array<u32, 6> want{Scene::state(M), M, 8, F, code, kSlot};  // r3 .. r8
    if (code % 4 >= 2) want[1 + code / 4] = word;
    EXPECT_EQ(c.arg(3), want[0]);
    EXPECT_EQ(c.arg(4), want[1]);
    EXPECT_EQ(c.arg(5), want[2]);
    EXPECT_EQ(c.arg(6), want[3]);
    EXPECT_EQ(c.arg(7), want[4]);
    EXPECT_EQ(c.arg(8), want[5]);
    if (is_float) {
      EXPECT_EQ(c.farg(1), f64(f32(0.1))) << "the single nearest to 0.1, read back from the slot";
    }
    // The slot: a single for floats, the word for words, untouched otherwise.
    bool slot_written = false;
    for (const mem::WriteLogEntry& e : s.log)
      if (e.addr == kSlot) slot_written = true;
    EXPECT_EQ(slot_written, code % 4 != 0);
    if (is_float) {
      EXPECT_EQ(s.r32(kSlot), ppc::stfs_bits(ppc::to_single(value)));
    }
    if (code % 4 >= 2) {
      EXPECT_EQ(s.r32(kSlot), word);
    }
  }
}

TEST(TUL_ForeachAnim, TheVariadicFrame) {
  for (const bool float_arg : {false, true}) {
    SCOPED_TRACE(float_arg ? "CR bit 6 set" : "CR bit 6 clear");
    Scene s;
    for (u32 i = 9; i <= 10; ++i) s.cpu().regs.gpr[i] = 0x90000000 + i;
    for (u32 i = 1; i <= 8; ++i) s.cpu().regs.fpr[i] = {f64(i) + 0.25, -1.0};
    const u32 T = s.texture(0);
    s.foreach(0, 11, 0x400, 1, 0x80808080, 1.25, float_arg);
    std::map<u32, std::string> stores;
    for (const std::string& t : testing::store_texts(s.log)) stores[u32(std::stoul(t.substr(0, 8), nullptr, 16))] = t.substr(10);
    EXPECT_EQ(stores[kFrame], fmt::format("{:08X}", testing::kStackTop)) << "back chain";
    const std::vector<u32> gprs{0, 11, 0x400, F, 1, 0x80808080, 0x90000009, 0x9000000A};
    for (u32 i = 0; i < 8; ++i) EXPECT_EQ(stores[kFrame + 8 + 4 * i], fmt::format("{:08X}", gprs[i])) << "r" << i + 3;
    for (u32 i = 0; i < 8; ++i)
      EXPECT_EQ(stores.count(kFrame + 40 + 8 * i), float_arg ? 1u : 0u) << "f" << i + 1;
    if (float_arg) {
      EXPECT_EQ(stores[kFrame + 40], fmt::format("{:016X}", std::bit_cast<u64>(1.25)));
    }
    EXPECT_EQ(stores.count(kFrame + 104), 0u) << "no record for a null object";
    EXPECT_EQ(s.cpu().regs.gpr[1], testing::kStackTop);
    EXPECT_TRUE(s.f_calls().empty());
    // With an object: the variable-argument record.
    s.foreach(T, 11, 0x400, 2, 0x80808080);
    EXPECT_EQ(s.calls_to(ext::va_arg, 2).back(), (std::vector<u32>{kFrame + 104, 1}));
    EXPECT_EQ(s.r8(kFrame + 105), 0) << "no floating register taken";
    EXPECT_EQ(s.r32(kFrame + 108), testing::kStackTop + 8) << "the caller's argument area";
    EXPECT_EQ(s.r32(kFrame + 112), kFrame + 8) << "the register save area";
    EXPECT_EQ(s.r8(kFrame + 104), 6) << "5 taken by the named arguments, one by the stand-in";
    EXPECT_EQ(s.r32(kSlot), 0x80808080u);
  }
}

TEST(TUL_ForeachAnim, RefusesUnknownTypesAndCodes) {
  Scene s;
  const u32 J = s.joint(0);
  for (const u32 type : {0u, 1u, 4u, 13u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { s.foreach(J, type, kAllKinds, 0); }),
              fmt::format("TUL_Vozaz({:#010x}, 862, {:#010x})", kFile, kObjTypeText));
  }
  for (const u32 code : {12u, 0x80000000u}) {
    EXPECT_EQ(korv::testing::fatal_text_of([&] { s.foreach(J, 6, kAllKinds, code); }),
              fmt::format("TUL_Vozaz({:#010x}, 826, {:#010x})", kFile, kArgTypeText));
  }
  EXPECT_EQ(s.stop_of(JObjForeachAnim, {0, kAllKinds, F, 0, kSlot}), sub8::assert_text(kFile, 715, kJointText));
  // The dispatch itself refuses a code above 11 quietly.
  s.mark_ = s.all_calls().size();
  s.call(callbackForeachFunc, {Scene::state(J), J, 6, F, 12, kSlot});
  EXPECT_TRUE(s.f_calls().empty());
  s.call(callbackForeachFunc, {Scene::state(J), J, 6, F, 10, kSlot});
  EXPECT_EQ(s.f_calls().size(), 1u);
}

TEST(TUL_ForeachAnim, TheWalkersCallTheDispatchWithTheArgumentPointer) {
  Scene s;
  const u32 T2 = s.texture(0), T1 = s.texture(T2), M = s.material(T1), D = s.dobj(M, 0), R = s.robj(0);
  const u32 J = s.joint(0);
  s.w32(J + 0x18, D);
  s.w32(J + 0x80, R);
  s.stub(callbackForeachFunc);
  s.foreach(J, 6, kAllKinds, 6, 0x7777);
  const std::vector<testing::StubCall> visits = s.calls_of(callbackForeachFunc);
  ASSERT_EQ(visits.size(), 6u);
  const std::vector<std::pair<u32, u32>> holders{{J, 6}, {D, 3}, {M, 8}, {T1, 11}, {T2, 11}, {R, 10}};
  for (u32 i = 0; i < visits.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(visits[i].arg(3), Scene::state(holders[i].first));
    EXPECT_EQ(visits[i].arg(4), holders[i].first);
    EXPECT_EQ(visits[i].arg(5), holders[i].second);
    EXPECT_EQ(visits[i].arg(6), F);
    EXPECT_EQ(visits[i].arg(7), 6u);
    EXPECT_EQ(visits[i].arg(8), kSlot);
  }
  // The walkers the variadic entry calls, with r3-r7.
  s.stub(DObjForeachAnim);
  s.stub(RObjForeachAnim);
  s.foreach(J, 6, 0x123, 6, 0x7777);
  const std::vector<testing::StubCall> d = s.calls_of(DObjForeachAnim), r = s.calls_of(RObjForeachAnim);
  ASSERT_EQ(d.size(), 1u);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ((std::vector<u32>{d[0].arg(3), d[0].arg(4), d[0].arg(5), d[0].arg(6), d[0].arg(7)}),
            (std::vector<u32>{D, 0x123, F, 6, kSlot}));
  EXPECT_EQ((std::vector<u32>{r[0].arg(3), r[0].arg(4), r[0].arg(5), r[0].arg(6), r[0].arg(7)}),
            (std::vector<u32>{R, 0x123, F, 6, kSlot}));
  // An empty reference-object list is still handed to the walker.
  s.w32(J + 0x80, 0);
  s.foreach(J, 6, 0x123, 6, 0x7777);
  EXPECT_EQ(s.calls_of(RObjForeachAnim).back().arg(3), 0u);
}

TEST(TUL_ForeachAnim, EachKindOfVisitReturnsToItsOwnSite) {
  // The joint walk's visits in the order of its steps: the joint, its display
  // object, material and polygon (the material's textures go to the texture
  // walker), its reference object, then the child and the child's reference
  // object (the child's display objects go to the display-object walker).
  Scene s;
  const u32 T = s.texture(0), M = s.material(T), P = s.polygon(0x1000), D = s.dobj(M, P), R = s.robj(0);
  const u32 J = s.joint(0), C = s.joint(0), CD = s.dobj(0, 0), CR = s.robj(0);
  s.w32(J + 0x18, D);
  s.w32(J + 0x80, R);
  s.w32(C + 0x18, CD);
  s.w32(C + 0x80, CR);
  s.child(J, C);
  s.stub(callbackForeachFunc);
  s.call(JObjForeachAnim, {J, kAllKinds, F, 0, kSlot});
  EXPECT_EQ(s.sites(JObjForeachAnim, callbackForeachFunc), (std::vector<u32>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(s.sites(TObjForeachAnim, callbackForeachFunc), (std::vector<u32>{0}));
  EXPECT_EQ(s.sites(DObjForeachAnim, callbackForeachFunc), (std::vector<u32>{0}));
  // The display-object walk: the object, its material, each texture, its polygon.
  Scene d;
  const u32 T2 = d.texture(0), T1 = d.texture(T2), M1 = d.material(T1), P1 = d.polygon(0x1000), D1 = d.dobj(M1, P1);
  d.stub(callbackForeachFunc);
  d.call(DObjForeachAnim, {D1, kAllKinds, F, 0, kSlot});
  EXPECT_EQ(d.sites(DObjForeachAnim, callbackForeachFunc), (std::vector<u32>{0, 1, 2, 2, 3}));
}

TEST(TUL_ForeachAnim, OneJointFramePerTwoLevels) {
  // A chain of joints five deep, each with a display object.
  Scene s;
  std::vector<u32> joints, dobjs;
  for (u32 i = 0; i < 5; ++i) {
    joints.push_back(s.joint(0));
    dobjs.push_back(s.dobj(0, 0));
    s.w32(joints[i] + 0x18, dobjs[i]);
    if (i) s.child(joints[i - 1], joints[i]);
  }
  s.stub(callbackForeachFunc);
  s.foreach(joints[0], 6, 0x24, 0);
  std::vector<std::pair<u32, u32>> seen;  // holder, depth of the stack below the top
  for (const testing::StubCall& c : s.calls_of(callbackForeachFunc)) seen.emplace_back(c.arg(4), testing::kStackTop - c.sp);
  EXPECT_EQ(seen, (std::vector<std::pair<u32, u32>>{{joints[0], 176},
                                                    {dobjs[0], 176 + 72},
                                                    {joints[1], 256},
                                                    {dobjs[1], 256},
                                                    {joints[2], 256},
                                                    {dobjs[2], 256 + 72},
                                                    {joints[3], 336},
                                                    {dobjs[3], 336},
                                                    {joints[4], 336},
                                                    {dobjs[4], 336 + 72}}));
}

TEST(TUL_ForeachAnim, TheWalkersSaveAndRestoreTheirRegisters) {
  struct Case {
    u32 fn, frame, first_saved;
  };
  for (const Case c : {Case{JObjForeachAnim, 80, 21}, Case{DObjForeachAnim, 72, 23}, Case{TObjForeachAnim, 56, 27},
                       Case{RObjForeachAnim, 56, 27}}) {
    SCOPED_TRACE(fmt::format("{:08X}", c.fn));
    Scene s;
    const u32 holder = s.record();  // no state, no list below it
    for (u32 i = 14; i < 32; ++i) s.cpu().regs.gpr[i] = 0x14000000 + i;
    u32 r = 3;
    for (const u32 a : {holder, kAllKinds, F, 0u, kSlot}) s.cpu().regs.gpr[r++] = a;
    // The words the call left, however the stores were cut.
    std::map<u32, u8> bytes;
    for (const mem::WriteLogEntry& e : s.fixture().call(c.fn))
      for (u32 i = 0; i < e.data.size(); ++i) bytes[e.addr + i] = e.data[i];
    const auto word = [&](u32 a) {
      u32 w = 0;
      for (u32 i = 0; i < 4; ++i) w = (w << 8) | (bytes.count(a + i) ? bytes[a + i] : 0xEE);
      return w;
    };
    const u32 sp = testing::kStackTop - c.frame;
    EXPECT_EQ(word(testing::kStackTop + 4), testing::kReturnAddress);
    EXPECT_EQ(word(sp), testing::kStackTop);
    for (u32 g = c.first_saved; g < 32; ++g) EXPECT_EQ(word(sp + 36 + 4 * (g - c.first_saved)), 0x14000000 + g) << "r" << g;
    for (u32 i = 14; i < 32; ++i) EXPECT_EQ(s.cpu().regs.gpr[i], 0x14000000 + i) << "r" << i;
    EXPECT_EQ(s.cpu().regs.gpr[1], testing::kStackTop);
  }
}

// What the applied function receives when the dispatch is entered with
// `code` and the jump table's word for it is `word`: r4, r5, r6 and f1.
std::array<u64, 4> dispatched(u32 code, u32 word, u32 later_word = 0) {
  Scene s;
  const u32 M = s.material(0);
  s.w32(kJumpTable + 4 * code, word);
  s.w32(kSlot, bits(1.5f));
  const auto once = [&] {
    s.set_f(1, 9.0);
    s.mark_ = s.all_calls().size();
    s.call(callbackForeachFunc, {Scene::state(M), M, 8, F, code, kSlot});
    const std::vector<testing::StubCall> calls = s.f_calls();
    EXPECT_EQ(calls.size(), 1u);
    return calls.empty() ? std::array<u64, 4>{}
                         : std::array<u64, 4>{calls[0].arg(4), calls[0].arg(5), calls[0].arg(6),
                                              std::bit_cast<u64>(calls[0].farg(1))};
  };
  if (!later_word) return once();
  once();
  s.w32(kJumpTable + 4 * code, later_word);  // the table is read at each call
  return once();
}

TEST(TUL_ForeachAnim, TheDispatchGoesWhereTheTableWordPoints) {
  // Whatever the blocks' addresses, the same word must lead to the same
  // block, from whichever code it was taken.
  for (const u32 word : kCallBlocks)
    for (const u32 code : {1u, 2u, 6u, 10u}) {
      SCOPED_TRACE(fmt::format("word {:08X} for code {} and for code 0", word, code));
      EXPECT_EQ(dispatched(code, word), dispatched(0, word));
    }
  EXPECT_EQ(dispatched(2, kCallBlocks[2], kCallBlocks[6]), dispatched(2, kCallBlocks[6]));
}

TEST(TUL_ForeachAnim, AJumpTableWordOutsideTheFunctionIsATailCall) {
  // The run goes on there, in the dispatch's frame.
  Scene t;
  const u32 M = t.material(0);
  t.stub(0x806F1000);
  t.w32(kJumpTable + 4 * 5, 0x806F1000);
  t.call(callbackForeachFunc, {Scene::state(M), M, 8, F, 5, kSlot});
  ASSERT_EQ(t.calls_of(0x806F1000).size(), 1u);
  EXPECT_EQ(t.calls_of(0x806F1000)[0].sp, testing::kStackTop - 8);
  EXPECT_TRUE(t.calls_of(F).empty());
}

TEST(TUL_ForeachAnim, AJumpTableWordInsideTheFunctionAtNoBlockStops) {
  Scene t;
  const u32 M = t.material(0);
  for (const u32 word : {kCallBlocks[1] + 4, callbackForeachFunc}) {
    t.w32(kJumpTable + 4 * 5, word);
    EXPECT_EQ(t.stop_of(callbackForeachFunc, {Scene::state(M), M, 8, F, 5, kSlot}),
              fmt::format("internal error: entered unreachable code: callbackForeachFunc: no block at {:#x}", word));
  }
  EXPECT_TRUE(t.calls_of(F).empty());
}

}  // namespace
}  // namespace korv::game::sub9
