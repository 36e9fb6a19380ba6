// The particles' texture environment: the fixed stage set-up, the cached
// choice of one of eleven programs from four flag bits, and its reset.
#include <fmt/format.h>

#include "sub40_fixture.h"

namespace korv::game::sub40_tests {
namespace {

// args is how many arguments, from r3 on, are printed in decimal when a call is turned into text.
struct GxFn {
  u32 addr;
  const char* name;
  u32 args;
};
constexpr GxFn kGx[] = {
    {0x8033CB78, "NumTexGens", 1}, {0x8033FDC4, "Op", 2},         {0x8033FF68, "ColorIn", 5},
    {0x8033FFE8, "AlphaIn", 5},    {0x8034006C, "ColorOp", 6},    {0x8034012C, "AlphaOp", 6},
    {0x80340420, "SwapMode", 3},   {0x803405F0, "Order", 4},      {0x80340790, "NumTevStages", 1},
};
constexpr u32 psSetupTevCommon = 0x803A3920, psSetupTevInvalidState = 0x803A3A50, psSetupTev = 0x803A3A5C;
// The cache word: the program bits of the last set-up, or 0xFFFFFFFF after a reset. The reset
// value cannot equal a real state, because that holds no bits outside 0x80100480.
constexpr u32 prevTev = 0x804D7950;
constexpr u32 P = 0x80780000;

class Sub40Tev : public ::testing::Test {
 protected:
  Sub40Tev() {
    f.register_unit("tulcore/baselib/psdisptev");
    std::vector<u32> all;
    for (const GxFn& g : kGx) {
      // The stubs have no effect of their own; the calls are recorded by the fixture and checked
      // by order and arguments.
      f.stub(g.addr);
      all.push_back(g.addr);
    }
    plant_sites(f, {{psSetupTevCommon, 304, all}, {psSetupTev, 1756, all}});
  }
  // The GX calls since call number `from`, as "Name(a, b, ...)".
  std::vector<std::string> gx_calls(size_t from) {
    // The log is never emptied, so callers pass the index at which their own calls begin. Targets
    // outside kGx are skipped.
    std::vector<std::string> out;
    for (size_t i = from; i < f.calls().size(); ++i) {
      const auto& c = f.calls()[i];
      for (const GxFn& g : kGx) {
        if (g.addr != c.target) continue;
        std::string text = std::string(g.name) + "(";
        for (u32 a = 0; a < g.args; ++a) text += fmt::format("{}{}", a ? ", " : "", c.arg(3 + a));
        out.push_back(text + ")");
      }
    }
    return out;
  }
  std::vector<std::string> setup(u32 flags) {
    // The flags go into guest memory because the routine reads them from the particle and may
    // clear one of them there; a test reads the word back afterwards.
    f.set_u32(P + 4, flags);
    const size_t from = f.calls().size();
    f.cpu().regs.gpr[3] = P;
    f.call(psSetupTev);
    return gx_calls(from);
  }
  u32 u32_at(u32 a) { return rt::read32(f.cpu(), a); }

  testing::PortFixture f;
};

TEST_F(Sub40Tev, CommonSetUpProgramsTheFixedPartsOfThreeStages) {
  f.call(psSetupTevCommon);
  EXPECT_EQ(gx_calls(0), (std::vector<std::string>{
                             "Order(0, 0, 0, 4)", "ColorOp(0, 0, 0, 0, 1, 0)", "AlphaOp(0, 0, 0, 0, 1, 0)",
                             "Order(1, 0, 0, 4)", "ColorOp(1, 0, 0, 0, 1, 0)", "AlphaOp(1, 0, 0, 0, 1, 0)",
                             "Order(2, 0, 0, 4)", "ColorOp(2, 0, 0, 0, 1, 0)", "AlphaOp(2, 0, 0, 0, 1, 0)",
                             "SwapMode(0, 0, 0)", "SwapMode(1, 0, 0)", "SwapMode(2, 0, 0)"}));
}

TEST_F(Sub40Tev, EachFlagCombinationSendsItsProgram) {
  using V = std::vector<std::string>;
  // 255 is the GX null value for both the texture coordinate and the texture map, so this stage
  // samples no texture.
  const V blank_one{"NumTevStages(1)", "NumTexGens(0)", "Order(0, 255, 255, 4)"};
  const V tex_one{"NumTevStages(1)", "NumTexGens(1)", "Order(0, 0, 0, 4)"};
  // Takes the first list by value, so the shared prefixes stay unchanged for the next program.
  auto cat = [](V a, const V& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const V prim = cat(blank_one, {"ColorIn(0, 2, 15, 15, 15)", "AlphaIn(0, 1, 7, 7, 7)"});
  const V env_tex = cat(tex_one, {"ColorIn(0, 4, 2, 8, 15)", "AlphaIn(0, 2, 1, 4, 7)"});
  const V raster = cat(blank_one, {"ColorIn(0, 10, 15, 15, 15)", "AlphaIn(0, 5, 7, 7, 7)"});
  const V lit = {"NumTevStages(2)", "NumTexGens(0)", "Order(0, 255, 255, 4)", "ColorIn(0, 15, 6, 10, 15)",
                 "AlphaIn(0, 3, 7, 7, 7)", "ColorIn(1, 15, 2, 0, 15)", "AlphaIn(1, 7, 1, 0, 7)"};
  const V lit_raster = {"NumTevStages(2)", "NumTexGens(0)", "Order(0, 255, 255, 4)", "ColorIn(0, 15, 6, 10, 15)",
                        "AlphaIn(0, 7, 3, 5, 7)", "ColorIn(1, 15, 2, 0, 15)", "AlphaIn(1, 7, 1, 0, 7)"};
  // flags_after is what both the cache word and the program bits of the particle hold once the
  // routine is done.
  struct Case {
    u32 flags;
    V program;
    u32 flags_after;
  };
  // Sixteen flag combinations share eleven programs. Bit 0x80 without 0x400 is dropped, so four
  // pairs fall together, such as 0x80 with 0; 0x400 and 0x480 also send the same program, yet
  // there 0x80 is kept.
  const std::vector<Case> cases{
      {0x00000000, prim, 0x00000000},
      {0x00000080, prim, 0x00000000},
      {0x00000400, env_tex, 0x00000400},
      {0x00000480, env_tex, 0x00000480},
      {0x00100000, raster, 0x00100000},
      {0x00100080, raster, 0x00100000},
      {0x00100400, cat(tex_one, {"Op(0, 0)"}), 0x00100400},
      {0x00100480,
       {"NumTevStages(2)", "NumTexGens(1)", "Order(0, 0, 0, 4)", "ColorIn(0, 4, 2, 8, 15)", "AlphaIn(0, 2, 1, 4, 7)",
        "ColorIn(1, 0, 15, 15, 15)", "AlphaIn(1, 7, 5, 0, 7)"},
       0x00100480},
      {0x80000000, lit, 0x80000000},
      {0x80000080, lit, 0x80000000},
      {0x80000400,
       {"NumTevStages(2)", "NumTexGens(1)", "Order(0, 0, 0, 4)", "ColorIn(0, 15, 6, 10, 15)", "AlphaIn(0, 3, 7, 7, 7)",
        "ColorIn(1, 15, 8, 0, 15)", "AlphaIn(1, 7, 4, 0, 7)"},
       0x80000400},
      {0x80000480,
       {"NumTevStages(3)", "NumTexGens(1)", "Order(0, 0, 0, 4)", "ColorIn(0, 4, 2, 8, 15)", "AlphaIn(0, 2, 1, 4, 7)",
        "ColorIn(1, 15, 6, 0, 15)", "AlphaIn(1, 7, 3, 0, 7)", "ColorIn(2, 15, 10, 0, 15)", "AlphaIn(2, 0, 7, 7, 7)"},
       0x80000480},
      {0x80100000, lit_raster, 0x80100000},
      {0x80100080, lit_raster, 0x80100000},
      {0x80100400,
       {"NumTevStages(2)", "NumTexGens(1)", "Order(0, 0, 0, 4)", "ColorIn(0, 15, 6, 10, 15)", "AlphaIn(0, 7, 3, 5, 7)",
        "ColorIn(1, 15, 8, 0, 15)", "AlphaIn(1, 7, 4, 0, 7)"},
       0x80100400},
      {0x80100480,
       {"NumTevStages(3)", "NumTexGens(1)", "Order(0, 0, 0, 4)", "ColorIn(0, 4, 2, 8, 15)", "AlphaIn(0, 2, 1, 4, 7)",
        "ColorIn(1, 15, 6, 0, 15)", "AlphaIn(1, 7, 3, 0, 7)", "ColorIn(2, 15, 10, 0, 15)", "AlphaIn(2, 7, 5, 0, 7)"},
       0x80100480},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#010x}", c.flags));
    // Without the reset a case could match the state left by the one before it and send nothing:
    // 0x00000080 comes down to 0, just what the first case leaves in the cache.
    f.call(psSetupTevInvalidState);
    // Bits outside the program's four ride along untouched.
    const u32 others = 0x0E00C009;
    EXPECT_EQ(setup(c.flags | others), c.program);
    // The particle keeps its unrelated bits while the cache holds the program bits alone. Storing
    // the whole word in the cache would make a change in an unrelated bit send the program again.
    EXPECT_EQ(u32_at(P + 4), c.flags_after | others);
    EXPECT_EQ(u32_at(prevTev), c.flags_after);
  }
}

TEST_F(Sub40Tev, SameBitsSendNothingAndTheResetForcesAFullProgram) {
  f.call(psSetupTevInvalidState);
  EXPECT_EQ(u32_at(prevTev), 0xFFFFFFFFu);
  // Four calls: the stage count, the texture generator count, the order and Op.
  EXPECT_EQ(setup(0x00100400).size(), 4u);
  const size_t from = f.calls().size();
  // Differs from 0x00100400 only in bits outside the program's four, so the masked value still
  // equals the cache. The routine is called directly here to get its write log, which setup
  // discards.
  f.set_u32(P + 4, 0x0F100400);
  f.cpu().regs.gpr[3] = P;
  const auto log = f.call(psSetupTev);
  EXPECT_TRUE(gx_calls(from).empty());
  EXPECT_TRUE(stores_outside_stack(log).empty());

  // Flag 0x80 alone: cleared in the particle, so the next call sees 0 and sends nothing.
  EXPECT_EQ(setup(0x00000080).size(), 5u);
  EXPECT_EQ(u32_at(P + 4), 0u);
  // Sends nothing because the call before stored the reduced value 0 in the cache and not 0x80.
  EXPECT_TRUE(setup(0x00000000).empty());

  f.call(psSetupTevInvalidState);
  // The flags are the same as in the previous call; the reset alone brings back the five calls.
  EXPECT_EQ(setup(0x00000000).size(), 5u);
  EXPECT_EQ(u32_at(prevTev), 0u);
}

TEST_F(Sub40Tev, InvalidStateWritesOnlyTheCacheWord) {
  // Comparing the whole list of stores also proves that no other word is written, which a read of
  // the cache word could not show.
  const auto log = f.call(psSetupTevInvalidState);
  EXPECT_EQ(testing::store_texts(log), std::vector<std::string>{"804D7950: FFFFFFFF"});
}

}  // namespace
}  // namespace korv::game::sub40_tests
