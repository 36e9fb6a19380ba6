// The compiler driver: the pipeline's calls and their order, the frame it
// hands them, the description list from last stage to first, what is left of
// the node list; setting the stages up from a list, and freeing it.
#include <gtest/gtest.h>

#include <deque>

#include <fmt/format.h>

#include "sub10_tev.h"

namespace korv::game::sub10 {
namespace {

// Tests the compiler driver in two ways. With Pipeline, the functions it calls are scripted stubs,
// so a test fixes the node counts and orders and then reads back the calls, their arguments and
// the description list. With Compile, the real functions run in lockstep on graphs built node by
// node. In both, kList holds the head of the node list and kOut receives the head of the
// description list. The set-up and free calls are also tested alone on descriptions written by
// hand.
constexpr u32 kRoot = 0x80600000, kOut = 0x80650000, kList = 0x80650004;
// The driver's locals are addressed from its own stack pointer, 1512 bytes below the one the call
// starts with. The frame addresses expected below are offsets from this, so a different frame size
// moves them all.
constexpr u32 kFrame = testing::kStackTop - 1512;
constexpr u32 A = 0x80600100, B = 0x80600200;

// The machine's allocator hands out pieces at a fixed step, so the nth allocation has a known
// address and a test can name a description before it exists.
u32 piece(u32 n) { return kFirstPiece + n * kPieceStep; }

// The pipeline's functions as stand-ins: MakeDag answers the counts given,
// Schedule writes the orders given, the rest record.
struct Pipeline {
  TevMachine m;
  // Bound to m, so it must stay declared after it: members are initialised in declaration order.
  Nodes& n = m.nodes();
  // Each MakeDag call takes a count from the front and each Schedule call an order. A full
  // compilation asks for both twice, so the tests supply two of each.
  std::deque<u32> counts;
  std::deque<std::vector<u32>> orders;
  u32 assign_result = 0;
  std::vector<std::pair<u32, u32>> flags_seen;  // at each TExp2TevDesc
  Pipeline(std::vector<u32> c, std::vector<std::vector<u32>> o) : counts(c.begin(), c.end()), orders(o.begin(), o.end()) {
    n.tev(kRoot);
    // Uneven counts let the test see each side rise by one on its own: 2 to 3 for colour, 5 to 6
    // for alpha.
    n.refs(kRoot, 2, 5);
    n.w32(kList, 0x80610000);
    using namespace at;
    sub8::Engine& e = m.engine();
    e.stub(TUL_TExpSimplify);
    e.stub(TUL_TExpSimplify2);
    e.stub(TUL_TExpMakeDag, [this](rt::Cpu& c) {
      c.regs.gpr[3] = counts.front();
      counts.pop_front();
    });
    e.stub(TUL_TExpSchedule, [this](rt::Cpu& c) {
      for (u32 i = 0; i < orders.front().size(); ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, orders.front()[i]);
      orders.pop_front();
    });
    e.stub(TExpAssignReg, [this](rt::Cpu& c) { c.regs.gpr[3] = assign_result; });
    e.stub(TExp2TevDesc, [this](rt::Cpu& c) {
      // The flags are passed by address. They are logged before the first is cleared, so the log
      // holds what each stage found: {1, 1} for the first and {0, 1} for those after it.
      flags_seen.emplace_back(rt::read32(c, c.regs.gpr[5]), rt::read32(c, c.regs.gpr[6]));
      rt::write32(c, c.regs.gpr[5], 0);
    });
    // Returning a head 0x100 further on shows whether one call's result is fed to the next:
    // 0x80610000 becomes 0x80610100, then 0x80610200.
    e.stub(TUL_TExpFreeList, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x100; });
  }
};

TEST(TUL_TExpCompile, RunsThePipelineInItsOrder) {
  // The two orders swap A and B, so the later expectations show which of the two schedules a step
  // was driven by.
  Pipeline p({3, 3}, {{kRoot, A, B}, {kRoot, B, A}});
  sub8::Engine& e = p.m.engine();
  EXPECT_EQ(p.m.call(at::TUL_TExpCompile, {kRoot, kOut, kList}), 3u);
  using namespace at;
  using Calls = std::vector<std::vector<u32>>;
  // The graph is built and scheduled again after TUL_TExpSimplify2, so registers are assigned from
  // the first order but descriptions are made from the second.
  EXPECT_EQ(e.order({memset, TUL_TExpSimplify, TUL_TExpMakeDag, TUL_TExpSchedule, TExpAssignReg, TUL_TExpSimplify2,
                     TExp2TevDesc, TUL_TExpFreeList}),
            (std::vector<u32>{memset, TUL_TExpSimplify, TUL_TExpMakeDag, TUL_TExpSchedule, TExpAssignReg,
                              TExpAssignReg, TExpAssignReg, TUL_TExpSimplify2, TUL_TExpSimplify2, TUL_TExpSimplify2,
                              TUL_TExpMakeDag, TUL_TExpSchedule, TExp2TevDesc, TExp2TevDesc, TExp2TevDesc,
                              TUL_TExpFreeList, TUL_TExpFreeList}));
  // order starts 0x500 bytes after dag, and usage 0x80 bytes after order. The 44 bytes cleared at
  // usage end at 0x5C8, still inside the frame of 0x5E8 bytes.
  const u32 dag = kFrame + 0x1C, order = kFrame + 0x51C, usage = kFrame + 0x59C;
  EXPECT_EQ(e.calls_to(memset, 3), (Calls{{usage, 0, 44}}));
  EXPECT_EQ(e.calls_to(TUL_TExpSimplify, 1), (Calls{{kRoot}}));
  EXPECT_EQ(e.calls_to(TUL_TExpMakeDag, 2), (Calls{{kRoot, dag}, {kRoot, dag}}));
  EXPECT_EQ(e.calls_to(TUL_TExpSchedule, 4), (Calls{{3, dag, order, usage}, {3, dag, order, usage}}));
  // Registers are assigned walking the first order forwards, root first; the simplification below
  // walks the same order backwards.
  EXPECT_EQ(e.calls_to(TExpAssignReg, 2), (Calls{{kRoot, usage}, {A, usage}, {B, usage}}));
  EXPECT_EQ(e.calls_to(TUL_TExpSimplify2, 1), (Calls{{B}, {A}, {kRoot}})) << "the last scheduled first";
  // The second schedule's order: the node that runs first becomes stage 0.
  EXPECT_EQ(e.calls_to(TExp2TevDesc, 4), (Calls{{A, piece(0), kFrame + 0x18, kFrame + 0x14},
                                                {B, piece(1), kFrame + 0x18, kFrame + 0x14},
                                                {kRoot, piece(2), kFrame + 0x18, kFrame + 0x14}}));
  EXPECT_EQ(p.flags_seen, (std::vector<std::pair<u32, u32>>{{1, 1}, {0, 1}, {0, 1}}))
      << "set once, shared by the stages";
  // The order of the two calls matters. The first forces out the TEV nodes without lowering the
  // counts of their inputs, so the second, which takes unreferenced constants only, spares the
  // ones the stages still need.
  EXPECT_EQ(e.calls_to(TUL_TExpFreeList, 3), (Calls{{0x80610000, 1, 1}, {0x80610100, 4, 0}}));
  EXPECT_EQ(p.n.r32(kList), 0x80610200u);
  EXPECT_EQ(p.n.r32(kRoot + tev::colour_refs), 3u);
  EXPECT_EQ(p.n.r32(kRoot + tev::alpha_refs), 6u);
  // The list from the last stage to the first.
  EXPECT_EQ(p.n.r32(kOut), piece(2));
  // The first word of a description links to the one made before it. Each new one goes in at the
  // head, which is why kOut ends up naming the last.
  EXPECT_EQ(p.n.r32(piece(2)), piece(1));
  EXPECT_EQ(p.n.r32(piece(1)), piece(0));
  EXPECT_EQ(p.n.r32(piece(0)), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(p.n.r32(piece(i) + 8), i) << "stage ids 0, 1, 2";
  std::vector<Logged> stages;
  // Keeping just these two calls shows that each description is allocated before its own stage
  // index is converted, one stage at a time.
  for (const Logged& l : p.m.log())
    if (l.target == TUL_Index2TevStage || l.target == tulAllocMemPiece) stages.push_back(l);
  EXPECT_EQ(stages, (std::vector<Logged>{{tulAllocMemPiece, 120, piece(0), 0, 0}, {TUL_Index2TevStage, 0, 0, 0, 0},
                                         {tulAllocMemPiece, 120, piece(1), 0, 0}, {TUL_Index2TevStage, 1, 0, 0, 0},
                                         {tulAllocMemPiece, 120, piece(2), 0, 0}, {TUL_Index2TevStage, 2, 0, 0, 0}}));
}

TEST(TUL_TExpCompile, NoStagesLeftStillFreesTheList) {
  Pipeline p({2, 0}, {{kRoot, A}, {}});
  // A junk value beforehand proves that the driver itself stores the null head when the second
  // count is 0.
  p.n.w32(kOut, 0x12345678);
  EXPECT_EQ(p.m.call(at::TUL_TExpCompile, {kRoot, kOut, kList}), 0u);
  EXPECT_EQ(p.n.r32(kOut), 0u);
  EXPECT_TRUE(p.m.engine().calls_to(at::TExp2TevDesc, 1).empty());
  EXPECT_EQ(p.m.engine().calls_to(at::TUL_TExpFreeList, 3).size(), 2u);
  EXPECT_EQ(p.n.r32(kList), 0x80610200u);
}

// The root is referenced once per side. A TEV node has a counter for each side, but a constant has
// a single byte, so both land there and give 2. kTexture has no count, and it must still reach
// TUL_TExpSimplify unchanged.
TEST(TUL_TExpCompile, AConstantRootGetsTwoReferences) {
  Pipeline p({0, 0}, {{}, {}});
  const u32 c = p.n.constant(0x80600300, 0x80610000, 1, 0);
  p.m.call(at::TUL_TExpCompile, {c, kOut, kList});
  EXPECT_EQ(p.n.r8(c + cnst::refs), 2);
  Pipeline q({0, 0}, {{}, {}});
  q.m.call(at::TUL_TExpCompile, {kTexture, kOut, kList});
  EXPECT_EQ(q.m.engine().calls_to(at::TUL_TExpSimplify, 1), (std::vector<std::vector<u32>>{{kTexture}}));
}

TEST(TUL_TExpCompile, Stops) {
  {
    Pipeline p({1, 1}, {{kRoot}, {kRoot}});
    EXPECT_EQ(p.m.stop_of(at::TUL_TExpCompile, {kRoot, 0, kList}), texp_assert(1627, 0x804D5FE4));
    EXPECT_EQ(p.m.stop_of(at::TUL_TExpCompile, {kRoot, kOut, 0}), texp_assert(1628, 0x80407738));
  }
  Pipeline p({2, 2}, {{kRoot, A}, {kRoot, A}});
  // As a signed word this is -1, the answer for a failed register assignment. The driver turns it
  // into a stop, not into a return value.
  p.assign_result = 0xFFFFFFFF;
  EXPECT_EQ(p.m.stop_of(at::TUL_TExpCompile, {kRoot, kOut, kList}), texp_assert(1660, 0x80407A14));
}

TEST(TUL_TExpSetupTev, UploadsTheConstantsThenSetsUpEachStage) {
  TevMachine m;
  Nodes& n = m.nodes();
  m.engine().stub(at::TUL_TExpSetReg);
  constexpr u32 d1 = 0x80630000, d2 = 0x80630100, tobj = 0x80620000;
  // Only d1 has a texture pointer at 0x74, so its 2 and 5 have to come from the texture object's
  // words at 0xA4 and 0x0C. d2 passes on the 255s stored in the description.
  n.w32(d1, d2);
  n.w32(d1 + 0x08, 0);
  n.w32(d1 + 0x74, tobj);
  n.w32(tobj + 0x0C, 5);
  n.w32(tobj + 0xA4, 2);
  n.w32(d2, 0);
  n.w32(d2 + 0x08, 1);
  n.w32(d2 + 0x0C, 255);
  n.w32(d2 + 0x10, 255);
  n.w32(d2 + 0x74, 0);
  m.call(at::TUL_TExpSetupTev, {d1, 0x80640000});
  EXPECT_EQ(m.engine().calls_to(at::TUL_TExpSetReg, 1), (std::vector<std::vector<u32>>{{0x80640000}}));
  EXPECT_EQ(m.log(), (std::vector<Logged>{{at::TUL_StateAssignTev, 0, 0, 0, 0},
                                          {at::TUL_SetupTevStage, d1, 0, 2, 5},
                                          {at::TUL_StateAssignTev, 0, 0, 0, 0},
                                          {at::TUL_SetupTevStage, d2, 1, 255, 255}}))
      << "map and coord from the texture; a stage without one keeps its own";
  // With no descriptions the constants are still uploaded once, but no state or stage call
  // follows.
  TevMachine e;
  e.engine().stub(at::TUL_TExpSetReg);
  e.call(at::TUL_TExpSetupTev, {0, 0});
  EXPECT_EQ(e.engine().calls_to(at::TUL_TExpSetReg, 1), (std::vector<std::vector<u32>>{{0}}));
  EXPECT_TRUE(e.log().empty());
}

// The list is followed through the first word of each description until it is null, and each block
// goes back with the 120 bytes the driver allocated it with. A null head frees nothing.
TEST(TUL_TExpFreeTevDesc, FreesEveryDescription) {
  TevMachine m;
  m.nodes().w32(0x80630000, 0x80630100);
  m.nodes().w32(0x80630100, 0);
  m.call(at::TUL_TExpFreeTevDesc, {0x80630000});
  EXPECT_EQ(m.log(), (std::vector<Logged>{{at::tulFreeMemPiece, 0x80630000, 120, 0, 0},
                                          {at::tulFreeMemPiece, 0x80630100, 120, 0, 0}}));
  m.clear_log();
  m.call(at::TUL_TExpFreeTevDesc, {0});
  EXPECT_TRUE(m.log().empty());
}

// Whole compilations in lockstep, every function of the two units checked
// where the compilation calls it.
struct Compile {
  TevLockstep l;
  Nodes& n = l.nodes();
  Compile() {
    // The list must start out null, because each new node is linked in front of whatever kList
    // holds.
    n.w32(kList, 0);
    n.w32(0x80610000, 0x80402010);
    n.w32(0x80610004, 0x3F400000);  // 0.75
  }
  u32 stage() { return l.check("TUL_TExpTev", at::TUL_TExpTev, {kList}); }
  // The clamp is on because inputs a, b and c stop on an unclamped stage, and later stages here
  // read earlier ones there.
  void ops(u32 s, u32 cop, u32 aop) {
    l.check("colour op", at::TUL_TExpColorOp, {s, cop, 0, 0, 1});
    l.check("alpha op", at::TUL_TExpAlphaOp, {s, aop, 0, 0, 1});
  }
  // The calling convention has eight argument registers, r3 to r10. When abc ends with the
  // selector of d, the node and abc fill them, so the source of d follows on the stack as the
  // second list.
  void colour(u32 s, std::initializer_list<u32> abc, u32 d) {
    l.check("colour in", at::TUL_TExpColorIn, [&] {
      std::vector<u32> v{s};
      v.insert(v.end(), abc);
      return v;
    }(), {d});
  }
  u32 compile(u32 root) {
    l.check_nested_calls();
    return l.check("compile", at::TUL_TExpCompile, {root, kOut, kList});
  }
};

TEST(TExpCompileLockstep, OneStage) {
  Compile c;
  const u32 diffuse = c.l.check("diffuse", at::TUL_TExpCnst, {0x80610000, 1, 0, kList});
  const u32 alpha = c.l.check("alpha", at::TUL_TExpCnst, {0x80610004, 6, 3, kList});
  const u32 base = c.stage();
  c.ops(base, 0, 0);
  // Selector 7 makes a, b and c zero, so the stage passes d through: the diffuse colour here and
  // the scalar on the alpha side.
  c.l.check("colour in", at::TUL_TExpColorIn, {base, 7, 0, 7, 0, 7, 0, 1}, {diffuse});
  c.l.check("alpha in", at::TUL_TExpAlphaIn, {base, 7, 0, 7, 0, 7, 0, 6}, {alpha});
  EXPECT_EQ(c.compile(base), 1u);
  const u32 d = c.n.r32(kOut);
  EXPECT_EQ(c.n.r32(d), 0u);
  EXPECT_EQ(c.n.r32(d + 0x08), 0u);
  EXPECT_EQ(c.n.r32(d + 0x28), 14u) << "d reads the konst colour";
  EXPECT_EQ(c.n.r32(d + 0x6C), 0x30u) << "of K0";
  EXPECT_EQ(c.n.r32(d + 0x4C), 0x03u) << "alpha d reads a TEV slot's alpha";
  // The TEV node stood at the head and is gone. alpha comes before diffuse because it was created
  // later.
  EXPECT_EQ(c.n.r32(kList), alpha) << "only the referenced constants are left";
  EXPECT_EQ(c.n.r32(alpha + 4), diffuse);
  EXPECT_EQ(c.n.r32(diffuse + 4), 0u);
}

// The TEV computes d + (1 - c) * a + c * b. With a and d zero, lit is base times the raster
// colour, and s2 is s1 times the raster colour. With c zero, s3 is s2 + lit. join then pairs the
// colour of s3 with the alpha of lit.
TEST(TExpCompileLockstep, ALitMaterialWithSpecular) {
  Compile c;
  const u32 diffuse = c.l.check("diffuse", at::TUL_TExpCnst, {0x80610000, 1, 0, kList});
  const u32 alpha = c.l.check("alpha", at::TUL_TExpCnst, {0x80610004, 6, 3, kList});
  const u32 spec = c.l.check("specular", at::TUL_TExpCnst, {0x80610008, 1, 0, kList});
  const u32 base = c.stage();
  c.ops(base, 0, 0);
  c.colour(base, {7, 0, 7, 0, 7, 0, 1}, diffuse);
  c.l.check("alpha in", at::TUL_TExpAlphaIn, {base, 7, 0, 7, 0, 7, 0, 6}, {alpha});
  const u32 lit = c.stage();
  c.l.check("order", at::TUL_TExpOrder, {lit, 0, 4});
  c.ops(lit, 0, 0);
  c.colour(lit, {7, 0, 1, base, 1, kRaster}, 0);
  c.l.check("alpha in", at::TUL_TExpAlphaIn, {lit, 7, 0, 5, base, 5, kRaster, 7}, {0});
  const u32 s1 = c.stage();
  c.l.check("colour op", at::TUL_TExpColorOp, {s1, 0, 0, 0, 1});
  c.colour(s1, {7, 0, 7, 0, 7, 0, 1}, spec);
  const u32 s2 = c.stage();
  c.l.check("order", at::TUL_TExpOrder, {s2, 0, 5});
  c.l.check("colour op", at::TUL_TExpColorOp, {s2, 0, 0, 0, 1});
  c.colour(s2, {7, 0, 1, s1, 1, kRaster}, 0);
  const u32 s3 = c.stage();
  c.l.check("colour op", at::TUL_TExpColorOp, {s3, 0, 0, 0, 1});
  c.colour(s3, {1, s2, 7, 0, 7, 0, 1}, lit);
  const u32 join = c.stage();
  c.ops(join, 0, 0);
  c.colour(join, {7, 0, 7, 0, 7, 0, 1}, s3);
  c.l.check("alpha in", at::TUL_TExpAlphaIn, {join, 7, 0, 7, 0, 7, 0, 5}, {lit});
  const u32 stages = c.compile(join);
  EXPECT_GE(stages, 2u);
  u32 count = 0;
  // Ids must fall by one from the head: with 3 stages the loop expects 2, 1, 0. The count after it
  // catches a list longer or shorter than the number returned.
  for (u32 d = c.n.r32(kOut); d != 0; d = c.n.r32(d)) EXPECT_EQ(c.n.r32(d + 8), stages - 1 - count++);
  EXPECT_EQ(count, stages);
  for (u32 x = c.n.r32(kList); x != 0; x = c.n.r32(x + 4)) EXPECT_EQ(c.n.r32(x), 4u) << "no TEV node is left";
}

TEST(TExpCompileLockstep, SettingUpAndFreeingTheStages) {
  Compile c;
  const u32 k = c.l.check("konst", at::TUL_TExpCnst, {0x80610000, 1, 0, kList});
  const u32 s = c.stage();
  c.ops(s, 0, 0);
  c.colour(s, {7, 0, 7, 0, 7, 0, 1}, k);
  c.l.check("order", at::TUL_TExpOrder, {s, 0x80620000, 4});
  // TUL_TExpOrder stored only the address of the texture, so its fields can be filled in later,
  // provided that happens before the set-up reads them.
  c.n.w32(0x80620000 + 0x0C, 3);
  c.n.w32(0x80620000 + 0xA4, 1);
  c.compile(s);
  c.n.w8(k + cnst::reg, 0xFF);  // its alpha would be the stack's
  // The compilation has replaced the head in kList, so this passes the constants that survived it.
  c.l.check("set up", at::TUL_TExpSetupTev, {c.n.r32(kOut), c.n.r32(kList)});
  c.l.check("free", at::TUL_TExpFreeTevDesc, {c.n.r32(kOut)});
}

}  // namespace
}  // namespace korv::game::sub10
