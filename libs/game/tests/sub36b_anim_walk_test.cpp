// The unit's animation walk on the port fixture: the callback registers per
// form code, every kind of animation state of a small scene in the walk's
// order, the kind mask, the descend flag and the stop flags, and the
// variadic argument kept in the walk's slot.
#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>
#include <string>
#include <vector>

#include "sub36b_fixture.h"

namespace korv::game::sub36b {
namespace {

using testing::PortFixture;

constexpr u32 grAnime_801C6F50 = 0x801C6F50;
constexpr u32 grAnime_801C706C = 0x801C706C;
constexpr u32 grAnime_801C70E0 = 0x801C70E0;
constexpr u32 grAnime_801C7228 = 0x801C7228;
constexpr u32 va_arg_ = 0x80322620;
constexpr u32 kCallback = 0x80800000;

// Scene records, 0x100 apart.
constexpr u32 rec(u32 i) { return 0x80810000 + 0x100 * i; }
// Each record's animation state sits 0x80 into it.
constexpr u32 aobj(u32 r) { return r + 0x80; }

enum : u32 { J0 = 1, C1, C2, G1, G2, H1, D1, D2, M1, T1, T2, P1, P2, S1, S2, R1, R2, R3, P3 };

struct Seen {
  u32 aobj, object, type;
  bool operator==(const Seen&) const = default;
};

struct Bench {
  PortFixture f;
  std::vector<testing::StubCall> calls;
  Bench() {
    f.register_unit("vantor/gr/granime");
    plant_sites(f, grAnime_801C752C, {va_arg_, va_arg_, OSReport, assert_, assert_, grAnime_801C6F50,
                                      grAnime_801C70E0, grAnime_801C6F50, grAnime_801C7228});
    plant_sites(f, grAnime_801C7228, {assert_, grAnime_801C6F50, grAnime_801C70E0, grAnime_801C6F50, assert_,
                                      grAnime_801C6F50, grAnime_801C70E0, grAnime_801C6F50, grAnime_801C7228});
    plant_sites(f, grAnime_801C70E0, {grAnime_801C6F50, grAnime_801C6F50, grAnime_801C6F50, grAnime_801C6F50});
    plant_sites(f, grAnime_801C706C, {grAnime_801C6F50});
    plant_sites(f, grAnime_801C6F50, {kIndirect, kIndirect, kIndirect, kIndirect, kIndirect});
    f.stub(kCallback, [this](rt::Cpu& c) { calls.push_back(testing::StubCall::of(c, kCallback)); });
    f.stub(assert_, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    f.stub(OSReport);
    // The guest's va_arg on the register save area: words from +0, doubles from +32.
    f.stub(va_arg_, [](rt::Cpu& c) {
      const u32 list = c.regs.gpr[3];
      const u32 save = rt::read32(c, list + 8);
      if (c.regs.gpr[4] == 3) {
        const u8 n = rt::read8(c, list + 1);
        rt::write8(c, list + 1, u8(n + 1));
        c.regs.gpr[3] = save + 32 + 8 * n;
      } else {
        const u8 n = rt::read8(c, list);
        rt::write8(c, list, u8(n + 1));
        c.regs.gpr[3] = save + 4 * n;
      }
    });
    build_scene();
  }
  void set(u32 r, u32 offset, u32 value) { f.set_u32(rec(r) + offset, value); }
  void build_scene() {
    // J0 -> {C1 (0x1000) -> {G1}, C2 (0x20) -> {G2 -> {H1}}}.
    set(J0, 0x10, rec(C1));
    set(C1, 0x08, rec(C2));
    set(C1, 0x10, rec(G1));
    set(C2, 0x10, rec(G2));
    set(G2, 0x10, rec(H1));
    set(C1, 0x14, 0x1000);
    set(C2, 0x14, 0x20);
    for (const u32 j : {J0, C1, C2, G1, G2, H1}) set(j, 0x7C, aobj(rec(j)));
    // J0's display objects: D1 (its own state, M1 with T1 -> T2, P1 shaped then P2) -> D2.
    set(J0, 0x18, rec(D1));
    set(D1, 0x04, rec(D2));
    set(D1, 0x10, aobj(rec(D1)));
    set(D2, 0x10, aobj(rec(D2)));
    set(D1, 0x08, rec(M1));
    set(M1, 0x14, aobj(rec(M1)));
    set(M1, 0x08, rec(T1));
    set(T1, 0x08, rec(T2));
    set(T1, 0x64, aobj(rec(T1)));
    set(T2, 0x64, aobj(rec(T2)));
    set(D1, 0x0C, rec(P1));
    f.set_u16(rec(P1) + 0x0C, 0x1234);  // kind 1
    set(P1, 0x14, rec(S1));
    set(S1, 0x20, aobj(rec(S1)));
    set(P1, 0x00, rec(P2));
    set(P1, 0x08, rec(P2));
    f.set_u16(rec(P2) + 0x0C, 0x1000);
    set(P2, 0x14, rec(S2));
    set(S2, 0x20, aobj(rec(S2)));
    set(D2, 0x0C, rec(P3));
    f.set_u16(rec(P3) + 0x0C, 0x2000);  // kind 2: not a shape animation
    set(P3, 0x14, rec(S2));
    // RObjs: J0 has R1 -> R2 (R2 without a state); G2 has R3. C2's word +0x18 is no DObj list.
    set(J0, 0x80, rec(R1));
    set(R1, 0x00, rec(R2));
    set(R1, 0x18, aobj(rec(R1)));
    set(G2, 0x80, rec(R3));
    set(R3, 0x18, aobj(rec(R3)));
    set(C2, 0x18, 0x00000010);  // would fault if followed
  }
  void walk(u32 descend, u32 mask, u32 form, u32 word = 0, f64 single = 0.0) {
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = rec(J0);
    c.regs.gpr[4] = descend;
    c.regs.gpr[5] = mask;
    c.regs.gpr[6] = kCallback | 1;
    c.regs.gpr[7] = form;
    c.regs.gpr[8] = word;
    c.regs.fpr[1].ps0 = single;
    c.regs.cr = (form & 3) == 1 ? 0x02000000 : 0;
    f.call(grAnime_801C752C);
  }
  std::vector<Seen> seen() const {
    std::vector<Seen> out;
    for (const auto& c : calls) out.push_back({c.arg(3), c.arg(4), c.arg(5)});
    return out;
  }
};

Seen at(u32 r, u32 type) { return {aobj(rec(r)), rec(r), type}; }
// The first PObj's shape record holds its state.
const Seen kShape = {aobj(rec(S1)), rec(P1), 9};

TEST(AnimWalk, VisitsEveryKindInTheWalksOrder) {
  const std::vector<Seen> all = {at(J0, 6), at(D1, 3), at(M1, 8),  at(T1, 11), at(T2, 11), kShape, at(D2, 3),
                                 at(R1, 10), at(C1, 6), at(C2, 6), at(G2, 6), at(R3, 10), at(H1, 6)};
  auto only = [&](std::vector<u32> types) {
    std::vector<Seen> out;
    for (const Seen& s : all)
      for (const u32 t : types)
        if (s.type == t) out.push_back(s);
    return out;
  };
  struct Case {
    const char* name;
    u32 descend;
    u32 mask;
    std::vector<Seen> want;
  };
  const std::vector<Case> cases = {
      {"all kinds", 1, 0x77A4, all},
      {"joint kinds", 1, 0x220, only({6, 10})},
      {"material kinds", 1, 0x7484, only({3, 8, 11})},
      {"shape kind", 1, 0x100, only({9})},
      {"joints alone", 1, 0x20, only({6})},
      {"mask 0", 1, 0, {}},
      {"no descent", 0, 0x77A4,
       {at(J0, 6), at(D1, 3), at(M1, 8), at(T1, 11), at(T2, 11), kShape, at(D2, 3), at(R1, 10)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.walk(c.descend, c.mask, 0);
    EXPECT_EQ(b.seen(), c.want);
    for (const auto& call : b.calls) {
      // Form 0: the callback gets the registers as the dispatch step got them.
      EXPECT_EQ(call.arg(6), kCallback | 1);
      EXPECT_EQ(call.arg(7), 0u);
      EXPECT_EQ(call.arg(8), testing::kStackTop - 176 + 116);
    }
    EXPECT_EQ(b.f.cpu().regs.gpr[1], testing::kStackTop);
    EXPECT_TRUE(b.f.calls_to(va_arg_).empty());
  }
}

TEST(AnimWalk, TheArgumentIsFetchedOnceIntoTheSlot) {
  Bench w;
  w.walk(1, 0x20, 3, 0x20000000);
  ASSERT_EQ(w.calls.size(), 5u);
  for (const auto& call : w.calls) EXPECT_EQ(call.arg(4), 0x20000000u);
  EXPECT_EQ(w.calls[0].arg(3), aobj(rec(J0)));
  EXPECT_EQ(rt::read32(w.f.cpu(), testing::kStackTop - 176 + 116), 0x20000000u);
  ASSERT_EQ(w.f.calls_to(va_arg_).size(), 1u);
  EXPECT_EQ(w.f.calls_to(va_arg_)[0].arg(3), testing::kStackTop - 176 + 104);
  EXPECT_EQ(w.f.calls_to(va_arg_)[0].arg(4), 1u);
  // The register save area as a variadic function fills it: r3..r10 from +8.
  EXPECT_EQ(rt::read32(w.f.cpu(), testing::kStackTop - 176 + 8), rec(J0));
  EXPECT_EQ(rt::read32(w.f.cpu(), testing::kStackTop - 176 + 8 + 12), kCallback | 1);
  EXPECT_EQ(rt::read32(w.f.cpu(), testing::kStackTop - 176 + 8 + 20), 0x20000000u);

  Bench s;
  s.walk(0, 0x20, 1, 0, 0.1);
  ASSERT_EQ(s.calls.size(), 1u);
  // The double is converted to the nearest single, not cut.
  EXPECT_EQ(std::bit_cast<u64>(s.calls[0].farg(1)), std::bit_cast<u64>(f64(f32(0.1))));
  EXPECT_EQ(s.calls[0].arg(5), 6u);
  EXPECT_EQ(rt::read32(s.f.cpu(), testing::kStackTop - 176 + 116), std::bit_cast<u32>(f32(0.1)));
  ASSERT_EQ(s.f.calls_to(va_arg_).size(), 1u);
  EXPECT_EQ(s.f.calls_to(va_arg_)[0].arg(4), 3u);
  EXPECT_EQ(rt::read64(s.f.cpu(), testing::kStackTop - 176 + 40), std::bit_cast<u64>(0.1));
}

TEST(AnimWalk, AFormAbove11ReportsAndAsserts) {
  Bench b;
  EXPECT_THROW(b.walk(1, 0x77A4, 12), std::runtime_error);
  ASSERT_EQ(b.f.calls_to(OSReport).size(), 1u);
  EXPECT_EQ(b.f.calls_to(OSReport)[0].arg(3), 0x803E09CCu);
  const auto a = b.f.calls_to(assert_);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(std::vector<u32>(a[0].r.begin(), a[0].r.begin() + 3), (std::vector<u32>{0x803E0958, 879, 0x804D455C}));
  EXPECT_TRUE(b.calls.empty());
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(b.f, 0x801C752Cu, 0x80388220u), (std::vector<u32>{16}));
}

TEST(AnimWalk, ANullJointDoesNothing) {
  Bench b;
  b.f.cpu().regs.gpr[3] = 0;
  b.f.cpu().regs.gpr[7] = 12;
  b.f.call(grAnime_801C752C);
  EXPECT_TRUE(b.f.calls().empty());
}

// Each dispatch and list walk of the written-out steps returns after its own
// site: the steps' order of the sites, with the dispatch and the DObj list
// walk standing in so that their calls are recorded.
TEST(AnimWalk, EachStepCallsFromItsOwnSite) {
  struct Call {
    u32 target, offset;
    bool operator==(const Call&) const = default;
  };
  const u32 D = grAnime_801C6F50, L = grAnime_801C70E0;
  auto calls = [](const PortFixture& f, u32 caller) {
    std::vector<Call> out;
    for (const auto& c : f.calls()) out.push_back({c.target, c.lr - caller});
    return out;
  };
  {
    SCOPED_TRACE("the DObj list: its own state, the material's, each texture's, the first shape's");
    Bench b;
    b.f.stub(D);
    rt::Cpu& c = b.f.cpu();
    c.regs.gpr[3] = rec(D1);
    c.regs.gpr[4] = 0x77A4;
    c.regs.gpr[5] = kCallback;
    c.regs.gpr[6] = 0;
    c.regs.gpr[7] = 0x80820000;
    b.f.call(L);
    EXPECT_EQ(calls(b.f, L), (std::vector<Call>{{D, 4}, {D, 8}, {D, 12}, {D, 12}, {D, 16}, {D, 4}}));
  }
  {
    SCOPED_TRACE("the joint's steps, then each child's, then the grandchildren by recursion");
    Bench b;
    b.f.stub(D);
    b.f.stub(L);
    rt::Cpu& c = b.f.cpu();
    c.regs.gpr[3] = rec(J0);
    c.regs.gpr[4] = 0x77A4;
    c.regs.gpr[5] = kCallback;
    c.regs.gpr[6] = 0;
    c.regs.gpr[7] = 0x80820000;
    c.regs.gpr[8] = 1;
    b.f.call(grAnime_801C7228);
    // J0: own state, DObjs, R1; C1 (0x1000): own state, its (empty) DObj
    // list, no descent; C2 (0x20): own state only; G2 in the recursion: own
    // state, DObjs, R3; its child H1: own state, DObjs.
    EXPECT_EQ(calls(b.f, grAnime_801C7228), (std::vector<Call>{{D, 8},
                                                                {L, 12},
                                                                {D, 16},
                                                                {D, 24},
                                                                {L, 28},
                                                                {D, 24},
                                                                {D, 8},
                                                                {L, 12},
                                                                {D, 16},
                                                                {D, 24},
                                                                {L, 28}}));
  }
}

TEST(AnimWalkDispatch, CallbackRegistersByFormCode) {
  constexpr u32 kSlot = 0x80820000;
  struct Case {
    u32 form;
    std::vector<u32> regs;  // r3.. as the callback gets them
    bool single;
  };
  const u32 A = 0xA0B0C0D0, O = 0x0B0B0B0B, T = 9, W = 0x12345678;
  const Case cases[] = {
      {0, {A, O, T, kCallback | 2, 0, kSlot}, false},  {4, {A, O, T, kCallback | 2, 4, kSlot}, false},
      {8, {A, O, T, kCallback | 2, 8, kSlot}, false},  {2, {A, W}, false},
      {3, {A, W}, false},                              {6, {A, O, W}, false},
      {7, {A, O, W}, false},                           {10, {A, O, T, W}, false},
      {11, {A, O, T, W}, false},                       {1, {A, O, T}, true},
      {5, {A, O, T}, true},                            {9, {A, O, T}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    Bench b;
    b.f.set_u32(kSlot, c.single ? std::bit_cast<u32>(-2.75f) : W);
    rt::Cpu& cpu = b.f.cpu();
    const u32 in[] = {A, O, T, kCallback | 2, c.form, kSlot};
    for (u32 i = 0; i < 6; ++i) cpu.regs.gpr[3 + i] = in[i];
    b.f.call(grAnime_801C6F50);
    ASSERT_EQ(b.calls.size(), 1u);
    EXPECT_EQ(std::vector<u32>(b.calls[0].r.begin(), b.calls[0].r.begin() + c.regs.size()), c.regs);
    if (c.single) {
      EXPECT_EQ(b.calls[0].farg(1), -2.75);
    }
    EXPECT_EQ(b.calls[0].sp, testing::kStackTop - 8);
  }
  for (const u32 form : {12u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(form);
    Bench b;
    b.f.cpu().regs.gpr[3] = A;
    b.f.cpu().regs.gpr[6] = kCallback;
    b.f.cpu().regs.gpr[7] = form;
    b.f.call(grAnime_801C6F50);
    EXPECT_TRUE(b.calls.empty());
  }
}

TEST(AnimWalkDispatch, TheTextureListWalkCallsForEveryTextureState) {
  Bench b;
  rt::Cpu& c = b.f.cpu();
  c.regs.gpr[3] = rec(T1);
  c.regs.gpr[4] = 0x400;
  c.regs.gpr[5] = kCallback;
  c.regs.gpr[6] = 0;
  c.regs.gpr[7] = 0x80820000;
  b.f.call(grAnime_801C706C);
  EXPECT_EQ(b.seen(), (std::vector<Seen>{at(T1, 11), at(T2, 11)}));

  Bench none;
  none.f.cpu().regs.gpr[3] = rec(T1);
  none.f.cpu().regs.gpr[4] = 0x77A4 & ~0x400u;
  none.f.cpu().regs.gpr[5] = kCallback;
  none.f.call(grAnime_801C706C);
  EXPECT_TRUE(none.calls.empty());
}

}  // namespace
}  // namespace korv::game::sub36b
