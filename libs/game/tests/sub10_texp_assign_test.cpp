// Homes of a compiled expression's constants: konst registers and their
// components, the colour and alpha parts of the TEV slots, the single
// constant cases, reuse of a home, and the stops when there is none.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub10_tev.h"

namespace korv::game::sub10 {
namespace {

// The nodes lie 0x80 bytes apart, more than the 108 a TEV node takes, so writes to one cannot
// reach the other.
constexpr u32 N1 = 0x80600000, N2 = 0x80600080, kUsage = 0x80650000;
constexpr u32 kConsts = 0x80640000;  // constant k at kConsts + 0x20 k
constexpr u32 HOME = 0x80407A14;

// These four follow the usage layout the functions under test work on: colour and alpha bytes in
// pairs, konst registers first, TEV slots eight bytes later.
u32 konst_c(u32 k) { return kUsage + 0x0C + 2 * k; }
u32 konst_a(u32 k) { return kUsage + 0x0D + 2 * k; }
u32 slot_c(u32 r) { return kUsage + 0x14 + 2 * r; }
u32 slot_a(u32 r) { return kUsage + 0x15 + 2 * r; }

struct Home {
  u8 reg, reg_comp;
  bool operator==(const Home&) const = default;
};

// Nodes and constants in a lockstep bench, each assignment checked.
struct Assign {
  // The bench must be declared before n, which is bound to its nodes; members are initialised in
  // this order.
  TevLockstep l;
  Nodes& n = l.nodes();
  Assign() {
    for (u32 i = 0; i < 44; ++i) n.w8(kUsage + i, 0);
    n.tev(N1);
    n.tev(N2);
    for (const u32 node : {N1, N2}) {
      // Both sides are referenced and use op 1, so by default a test goes through the general path
      // and not the single constant one, which needs op 0.
      n.refs(node, 1, 1);
      n.colour_op(node, 1);
      n.alpha_op(node, 1);
    }
  }
  // Each constant gets its own value address, four bytes apart, and starts with no home.
  u32 constant(u32 k, u32 comp) { return n.constant(kConsts + 0x20 * k, 0x80660000 + 4 * k, comp, 0); }
  Home home(u32 c) { return {n.r8(c + cnst::reg), n.r8(c + cnst::reg_comp)}; }
  u32 assign(u32 node) { return l.check(fmt::format("TExpAssignReg {:#x}", node), at::TExpAssignReg, {node, kUsage}); }
};

TEST(TExpAssignReg, NoHomesForASideWithoutReferences) {
  Assign a;
  const u32 c = a.constant(0, 1), s = a.constant(1, 6);
  a.n.colour_in(N1, 1, {4, 1, 0xFF, c});
  a.n.alpha_in(N1, 2, {4, 6, 0xFF, s});
  a.n.refs(N1, 0, 0);
  EXPECT_EQ(a.assign(N1), 0u);
  EXPECT_EQ(a.n.colour_in(N1, 1), (Input{4, 1, 0xFF, c}));
  EXPECT_EQ(a.n.alpha_in(N1, 2), (Input{4, 6, 0xFF, s}));
  EXPECT_EQ(a.home(c), (Home{0xFF, 0xFF}));
  // As signed words these are -1 and the lowest value, both not above zero. An unsigned compare
  // would take them for large counts and give out homes.
  a.n.refs(N1, 0xFFFFFFFF, 0x80000000);
  EXPECT_EQ(a.assign(N1), 0u) << "counts compared as signed";
  EXPECT_EQ(a.home(s), (Home{0xFF, 0xFF}));
}

TEST(TExpAssignReg, WholeRegisterConstantsTakeK0ToK3ThenATevSlot) {
  Assign a;
  std::vector<u32> c;
  for (u32 i = 0; i < 5; ++i) c.push_back(a.constant(i, 1));
  for (u32 i = 0; i < 4; ++i) a.n.colour_in(N1, i, {4, 1, 0xFF, c[i]});
  a.n.colour_in(N2, 2, {4, 1, 0xFF, c[4]});
  a.n.w8(slot_c(3), 3);  // a stage's output, marked by scheduling
  // N1 uses up the colours of K0 to K3, so N2's constant is refused by the konst search and falls
  // through to slot 0, which is home 4.
  a.assign(N1);
  a.assign(N2);
  for (u32 k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(a.home(c[k]), (Home{u8(k), 0}));
    EXPECT_EQ(a.n.colour_in(N1, k), (Input{6, 1, 14, c[k]}));
    EXPECT_EQ(a.n.r8(konst_c(k)), 3);
  }
  EXPECT_EQ(a.n.r8(N1 + tev::kcolour_sel), 0x33) << "the last input's selector stands";
  EXPECT_EQ(a.home(c[4]), (Home{4, 0})) << "the lowest free slot";
  EXPECT_EQ(a.n.colour_in(N2, 2), (Input{5, 1, 0x06, c[4]}));
  EXPECT_EQ(a.n.r8(slot_c(0)), 3);
  EXPECT_EQ(a.n.r8(N2 + tev::kcolour_sel), 0xFF);
}

TEST(TExpAssignReg, ScalarsTakeTheAlphaOfK1ToK3ThenTheColoursOfK0AndK1) {
  Assign a;
  std::vector<u32> c;
  for (u32 i = 0; i < 8; ++i) c.push_back(a.constant(i, 6));
  for (u32 i = 0; i < 4; ++i) a.n.alpha_in(N1, i, {4, 6, 0xFF, c[i]});
  for (u32 i = 0; i < 4; ++i) a.n.colour_in(N2, i, {4, 6, 0xFF, c[4 + i]});
  // Only the colour side of N2 counts here, so the four scalars continue where N1's alpha inputs
  // left off.
  a.n.refs(N2, 1, 0);
  a.assign(N1);
  a.assign(N2);
  // The first three fill the alphas of K1 to K3. The next three fill K0's red, green and blue,
  // after which its count is 3 and the search moves on to K1's red and green.
  const std::vector<Home> want{{1, 3}, {2, 3}, {3, 3}, {0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}};
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(a.home(c[i]), want[i]) << i;
  EXPECT_EQ(a.n.alpha_in(N1, 3), (Input{6, 6, 6, c[3]}));
  EXPECT_EQ(a.n.r8(N1 + tev::kalpha_sel), 0x50 + 0) << "sel$652 for K0's red";
  EXPECT_EQ(a.n.colour_in(N2, 3), (Input{6, 6, 14, c[7]}));
  // Expected selectors are a base plus four per register plus the part: K1's green is 0x40 + 4 + 1
  // = 0x45.
  EXPECT_EQ(a.n.r8(N2 + tev::kcolour_sel), 0x40 + 4 + 1) << "xsel$609 for K1's green";
  EXPECT_EQ(a.n.r8(konst_a(0)), 0) << "K0's alpha is never handed out";
  EXPECT_EQ(a.n.r8(konst_c(0)), 3);
  EXPECT_EQ(a.n.r8(konst_c(1)), 2);
}

TEST(TExpAssignReg, TheSingleConstantCases) {
  Assign a;
  const u32 c3 = a.constant(0, 1), c2 = a.constant(1, 1), s3 = a.constant(2, 6);
  // Op 0 with zero in inputs a and b selects the path that gives a home to input d alone. Both
  // sides are set up this way because they try konst registers and TEV slots in opposite orders.
  a.n.colour_op(N1, 0, 1);
  a.n.alpha_op(N1, 0, 1);
  a.n.colour_in(N1, 0, {0, 7, 15, 0});
  a.n.colour_in(N1, 1, {0, 7, 15, 0});
  a.n.colour_in(N1, 2, {4, 1, 0xFF, c2});
  a.n.colour_in(N1, 3, {4, 1, 0xFF, c3});
  a.n.alpha_in(N1, 0, {0, 7, 7, 0});
  a.n.alpha_in(N1, 1, {0, 7, 7, 0});
  a.n.alpha_in(N1, 3, {4, 6, 0xFF, s3});
  a.assign(N1);
  EXPECT_EQ(a.home(c3), (Home{0, 0})) << "colour: a konst register first";
  EXPECT_EQ(a.n.r8(N1 + tev::kcolour_sel), 0x30);
  EXPECT_EQ(a.n.colour_in(N1, 2), (Input{4, 1, 0xFF, c2})) << "input c is not looked at";
  EXPECT_EQ(a.home(s3), (Home{4, 3})) << "alpha: a TEV slot first";
  EXPECT_EQ(a.n.alpha_in(N1, 3), (Input{5, 6, 0x03, s3}));
  EXPECT_EQ(a.n.r8(slot_a(0)), 1);
  EXPECT_EQ(a.n.r8(N1 + tev::kalpha_sel), 0xFF);
}

TEST(TExpAssignReg, AHomeOnceGivenIsReused) {
  Assign a;
  const u32 k = a.constant(0, 1), s = a.constant(1, 6);
  a.n.colour_in(N1, 0, {4, 1, 0xFF, k});
  // The scalar takes K1's alpha, home (1, 3), while the colour has K0, so the two homes do not
  // compete.
  a.n.colour_in(N1, 1, {4, 6, 0xFF, s});
  a.assign(N1);
  ASSERT_EQ(a.home(k), (Home{0, 0}));
  ASSERT_EQ(a.home(s), (Home{1, 3}));
  // A second node: the scalar again through its alpha input, the konst
  // constant again on its colour side.
  a.n.alpha_in(N2, 0, {4, 6, 0xFF, s});
  a.n.colour_in(N2, 3, {4, 1, 0xFF, k});
  a.assign(N2);
  EXPECT_EQ(a.n.alpha_in(N2, 0), (Input{6, 6, 6, s}));
  EXPECT_EQ(a.n.r8(N2 + tev::kalpha_sel), 0x50 + 4 + 3);
  EXPECT_EQ(a.n.colour_in(N2, 3), (Input{6, 1, 14, k}));
  // The bytes still read as after the first node: reusing a home changes the second node's input
  // and selector but not the usage table.
  EXPECT_EQ(a.n.r8(konst_c(0)), 3) << "nothing taken twice";
  EXPECT_EQ(a.n.r8(konst_a(1)), 1);
  // A constant living in a TEV slot, met by the konst functions: they refuse
  // and the slot is reused.
  const u32 t = a.constant(2, 6);
  // Home 6 is TEV slot 2, written by hand because the konst registers still have room and would be
  // chosen first.
  a.n.w8(t + cnst::reg, 6);
  a.n.w8(t + cnst::reg_comp, 3);
  a.n.colour_in(N2, 1, {4, 6, 0xFF, t});
  a.n.alpha_in(N2, 1, {4, 6, 0xFF, t});
  EXPECT_EQ(a.l.check("konst of a slot constant", at::AssignColorKonst, {N2, 1, kUsage}), 0xFFFFFFFFu);
  EXPECT_EQ(a.l.check("alpha konst of a slot constant", at::AssignAlphaKonst, {N2, 1, kUsage}), 0xFFFFFFFFu);
  EXPECT_EQ(a.l.check("colour reg of a slot constant", at::AssignColorReg, {N2, 1, kUsage}), 0u);
  EXPECT_EQ(a.n.colour_in(N2, 1), (Input{5, 6, 0x03, t})) << "a_in$559 of slot 2";
  // Changing just the component of the same constant shows that it picks the argument table: slot
  // 2 gives 0x03 as a scalar and 0x02 as a colour.
  a.n.w32(t + cnst::comp, 1);
  a.l.check("colour reg of a slot colour constant", at::AssignColorReg, {N2, 1, kUsage});
  EXPECT_EQ(a.n.colour_in(N2, 1).arg, 0x02) << "c_in$560 of slot 2";
  a.n.alpha_in(N1, 2, {4, 6, 0xFF, t});
  a.l.check("alpha reg of a slot constant", at::AssignAlphaReg, {N1, 2, kUsage});
  EXPECT_EQ(a.n.alpha_in(N1, 2), (Input{5, 6, 0x01, t})) << "in$592 of slot 2";
  // The scalar lives in K1, and a home below 4 is refused by the register functions even though
  // slots are free.
  EXPECT_EQ(a.l.check("alpha reg of a konst constant", at::AssignAlphaReg, {N2, 0, kUsage}), 0xFFFFFFFFu);
}

TEST(AssignFunctions, RefuseWhenNoHomeIsFree) {
  Assign a;
  // Bytes 0x0C to 0x1B are the sixteen home bytes, four konst pairs and four slot pairs. A 3 in
  // each means full for a colour count and taken for an alpha byte.
  for (u32 i = 0; i < 44; ++i) a.n.w8(kUsage + i, i >= 0x0C && i < 0x1C ? 3 : 0);
  const u32 c = a.constant(0, 1), s = a.constant(1, 6);
  a.n.colour_in(N1, 0, {4, 1, 0xFF, c});
  a.n.colour_in(N1, 1, {4, 6, 0xFF, s});
  a.n.alpha_in(N1, 0, {4, 6, 0xFF, s});
  for (const u32 f : {at::AssignColorReg, at::AssignColorKonst})
    for (const u32 i : {0u, 1u}) EXPECT_EQ(a.l.check("colour", f, {N1, i, kUsage}), 0xFFFFFFFFu) << f << " " << i;
  for (const u32 f : {at::AssignAlphaReg, at::AssignAlphaKonst})
    EXPECT_EQ(a.l.check("alpha", f, {N1, 0, kUsage}), 0xFFFFFFFFu) << f;
  EXPECT_EQ(a.home(c), (Home{0xFF, 0xFF}));
  EXPECT_EQ(a.home(s), (Home{0xFF, 0xFF}));
  EXPECT_EQ(a.n.colour_in(N1, 0), (Input{4, 1, 0xFF, c})) << "nothing written";
}

// The stops of each path, on the port fixture.
TEST(TExpAssignReg, StopsWhenAConstantGetsNoHome) {
  // Each row picks one path through TExpAssignReg by side, single-constant shape and an already
  // chosen konst selector; line is the number its assert passes, which tells the six stops apart.
  struct Case {
    const char* what;
    bool alpha, single, chosen;
    u32 line;
  };
  for (const Case& c : std::vector<Case>{
           {"colour, selector chosen", false, false, true, 1147},
           {"colour, single constant", false, true, false, 1160},
           {"colour", false, false, false, 1181},
           {"alpha, selector chosen", true, false, true, 1206},
           {"alpha, single constant", true, true, false, 1218},
           {"alpha", true, false, false, 1231},
       }) {
    SCOPED_TRACE(c.what);
    TevMachine m;
    Nodes& n = m.nodes();
    for (u32 i = 0; i < 44; ++i) n.w8(kUsage + i, i >= 0x0C && i < 0x1C ? 3 : 0);
    n.tev(N1);
    // Just the side under test is referenced, so a stop cannot come from the other one.
    n.refs(N1, c.alpha ? 0 : 1, c.alpha ? 1 : 0);
    const u32 k = n.constant(kConsts, 0x80660000, 6, 0);
    if (c.alpha) {
      n.alpha_op(N1, c.single ? 0 : 1);
      n.alpha_in(N1, 0, {0, 7, 7, 0});
      n.alpha_in(N1, 1, {0, 7, 7, 0});
      n.alpha_in(N1, 3, {4, 6, 0xFF, k});
      // Any selector other than 0xFF selects the path that tries TEV slots alone; the value 2
      // itself has no part in the result.
      if (c.chosen) n.w8(N1 + tev::kalpha_sel, 2);
    } else {
      n.colour_op(N1, c.single ? 0 : 1);
      n.colour_in(N1, 0, {0, 7, 15, 0});
      n.colour_in(N1, 1, {0, 7, 15, 0});
      n.colour_in(N1, 3, {4, 6, 0xFF, k});
      if (c.chosen) n.w8(N1 + tev::kcolour_sel, 2);
    }
    EXPECT_EQ(m.stop_of(at::TExpAssignReg, {N1, kUsage}), texp_assert(c.line, HOME));
  }
  // A konst constant met where only a register will do.
  TevMachine m;
  Nodes& n = m.nodes();
  for (u32 i = 0; i < 44; ++i) n.w8(kUsage + i, 0);
  n.tev(N1);
  n.refs(N1, 1, 0);
  n.colour_op(N1, 1);
  // With the selector taken, the constant may use only a TEV slot. All slots are free here, but
  // its home is already K2, so the refusal comes from the home and not from a full table.
  n.w8(N1 + tev::kcolour_sel, 5);
  const u32 k = n.constant(kConsts, 0x80660000, 1, 0);
  n.w8(k + cnst::reg, 2);
  n.w8(k + cnst::reg_comp, 0);
  n.colour_in(N1, 2, {4, 1, 0xFF, k});
  EXPECT_EQ(m.stop_of(at::TExpAssignReg, {N1, kUsage}), texp_assert(1147, HOME));
}

TEST(TExpAssignReg, CallsTheAssignFunctionsInTurn) {
  TevMachine m;
  Nodes& n = m.nodes();
  // The konst functions refuse input 2; the register functions take it.
  for (const u32 f : {at::AssignColorKonst, at::AssignAlphaKonst})
    m.engine().stub(f, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 2 ? 0xFFFFFFFF : 0; });
  for (const u32 f : {at::AssignColorReg, at::AssignAlphaReg})
    m.engine().stub(f, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  n.tev(N1);
  n.refs(N1, 1, 1);
  n.colour_op(N1, 1);
  n.alpha_op(N1, 1);
  // Constants sit at colour inputs 1 to 3 and alpha inputs 0 to 2, so input 2 is among them on
  // both sides. The stubs never read the node at kConsts, so it need not be built.
  for (u32 i = 1; i < 4; ++i) {
    n.colour_in(N1, i, {4, 1, 0xFF, kConsts});
    n.alpha_in(N1, i - 1, {4, 6, 0xFF, kConsts});
  }
  m.engine().mark();
  EXPECT_EQ(m.call(at::TExpAssignReg, {N1, kUsage}), 0u);
  using namespace at;
  // The order shows that a refusal is followed at once by the register function for the same
  // input, before the next input is tried: konst 1, konst 2, register 2, konst 3 on the colour
  // side.
  EXPECT_EQ(m.engine().order({AssignColorKonst, AssignColorReg, AssignAlphaKonst, AssignAlphaReg}),
            (std::vector<u32>{AssignColorKonst, AssignColorKonst, AssignColorReg, AssignColorKonst,
                              AssignAlphaKonst, AssignAlphaKonst, AssignAlphaKonst, AssignAlphaReg}));
  for (const auto& call : m.engine().calls_to(AssignColorReg, 3)) EXPECT_EQ(call, (std::vector<u32>{N1, 2, kUsage}));
}

}  // namespace
}  // namespace korv::game::sub10
