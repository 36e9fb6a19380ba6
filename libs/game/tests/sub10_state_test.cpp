// The render-state cache: setters that reach the graphics library only on a
// change, the invalidations, the pixel-engine set-up from a description or
// a render mode, the whole render set-up, the material colours, and the
// table walk that invalidates chosen caches.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/testing/lockstep_bench.h"
#include "rt/bytes.h"
#include "rt/stand_ins.h"
#include "sub10_render.h"

// The guest code image that both table-walk tests load; its base says where the bytes belong in
// guest memory.
const korv::testing::GuestCode& guest_code_sub10_state_invalidate();

namespace korv::game::sub10 {
namespace {

using namespace st;
using Calls = std::vector<std::vector<u32>>;

// kMatState starts with three four-byte colours, followed by the converted alpha byte at +0x0C and
// the single-precision shininess at +0x10. kInvalidateFuncs is an array of eight-byte entries, a
// mask word and then a function address, ended by a mask of 0.
constexpr u32 kMatState = 0x804C07E0, kInvalidateFuncs = 0x80405B58;

// One argument of a cached setter: its global, its width and how the
// register is read.
enum class Arg { word, boolean, byte };
// The width is in bytes, 1 or 4, and sets both how the cache is seeded and how its store is
// expected to look.
struct Global {
  u32 addr, width;
  Arg arg;
};
// The globals are listed in argument order: entry i caches the argument passed in register r3 + i.
// The setters store them in the same order, so reordering an entry breaks the expected stores as
// well as the expected call.
struct Setter {
  const char* name;
  u32 fn;
  const char* gx;
  std::vector<Global> globals;
};

const std::vector<Setter>& setters() {
  static const std::vector<Setter> table{
      {"line width", TUL_StateSetLineWidth, "GXSetLineWidth", {{0x804D75B0, 1, Arg::byte}, {0x804D75B4, 4, Arg::word}}},
      {"point size", TUL_StateSetPointSize, "GXSetPointSize", {{0x804D75B8, 1, Arg::byte}, {0x804D75BC, 4, Arg::word}}},
      {"cull mode", TUL_StateSetCullMode, "GXSetCullMode", {{0x804D75C0, 4, Arg::word}}},
      {"blend mode", TUL_StateSetBlendMode, "GXSetBlendMode",
       {{0x804D75C4, 4, Arg::word}, {0x804D75C8, 4, Arg::word}, {0x804D75CC, 4, Arg::word}, {0x804D75D0, 4, Arg::word}}},
      {"depth mode", TUL_StateSetZMode, "GXSetZMode",
       {{0x804D75D4, 1, Arg::boolean}, {0x804D75D8, 4, Arg::word}, {0x804D75DC, 1, Arg::boolean}}},
      {"alpha compare", TUL_StateSetAlphaCompare, "GXSetAlphaCompare",
       {{0x804D75E0, 4, Arg::word}, {0x804D75E4, 1, Arg::byte}, {0x804D75E8, 4, Arg::word}, {0x804D75EC, 4, Arg::word},
        {0x804D75F0, 1, Arg::byte}}},
      {"colour update", TUL_StateSetColorUpdate, "GXSetColorUpdate", {{0x804D75F1, 1, Arg::boolean}}},
      {"alpha update", TUL_StateSetAlphaUpdate, "GXSetAlphaUpdate", {{0x804D75F2, 1, Arg::boolean}}},
      {"destination alpha", TUL_StateSetDstAlpha, "GXSetDstAlpha", {{0x804D75F3, 1, Arg::boolean}, {0x804D75F4, 1, Arg::byte}}},
      {"compare location", TUL_StateSetZCompLoc, "GXSetZCompLoc", {{0x804D75F5, 1, Arg::boolean}}},
      {"dither", TUL_StateSetDither, "GXSetDither", {{0x804D75F6, 1, Arg::boolean}}},
  };
  return table;
}

// Raw register values of a call and what they normalise to; variant v
// changes the raw values but none of the normalised ones.
u32 raw(const Global& g, u32 i, u32 v) {
  // A boolean of 0x100 has a low byte of 0 but must still count as true, which shows that the
  // whole register is tested. A byte argument is the opposite: 0x1281 and 0x7781 both mean 0x81,
  // so the upper bits must be dropped. A word has no spare bits, so its two variants are equal.
  switch (g.arg) {
    case Arg::boolean: return v == 0 ? 0x100u : 7u;
    case Arg::byte: return (v == 0 ? 0x1200u : 0x7700u) | (0x81 + i);
    case Arg::word: return 0x80001000 + 0x10 * i;
  }
  return 0;
}
// Gives the value a setter should compare, store and pass on for raw(g, i, v), whichever variant v
// is. The bytes start at 0x81, with the top bit set, so a sign-extended one would show up as
// 0xffffff81 in the expected call.
u32 normal(const Global& g, u32 i) {
  switch (g.arg) {
    case Arg::boolean: return 1;
    case Arg::byte: return 0x81 + i;
    case Arg::word: return 0x80001000 + 0x10 * i;
  }
  return 0;
}

// Builds the text in the form RenderMachine logs, with each argument in lower-case hex, so that 0
// reads 0x0.
std::string gx_call(const char* name, const std::vector<u32>& args) {
  std::vector<std::string> a;
  for (const u32 x : args) a.push_back(fmt::format("{:#x}", x));
  return fmt::format("{}({})", name, fmt::join(a, ", "));
}

TEST(CachedSetters, CallTheLibraryOnlyWhenAnArgumentChanges) {
  for (const Setter& s : setters()) {
    SCOPED_TRACE(s.name);
    RenderMachine m({"tulcore/baselib/state"});
    // The seed differs from every value normal() returns (1, 0x81 to 0x85, 0x80001000 and up), so
    // the first call must see a change.
    for (const Global& g : s.globals) g.width == 4 ? m.w32(g.addr, 0xEEEEEEEE) : m.w8(g.addr, 0xEE);
    const auto args = [&](u32 v) {
      std::vector<u32> r;
      for (u32 i = 0; i < s.globals.size(); ++i) r.push_back(raw(s.globals[i], i, v));
      return r;
    };
    std::vector<u32> want_args;
    std::vector<std::string> want_stores;
    for (u32 i = 0; i < s.globals.size(); ++i) {
      want_args.push_back(normal(s.globals[i], i));
      want_stores.push_back(store(s.globals[i].addr, normal(s.globals[i], i), s.globals[i].width));
    }
    const auto call = [&](const std::vector<u32>& a) {
      // The number of arguments varies by setter, so they are placed in the registers by hand and
      // stores() is called without any.
      for (u32 i = 0; i < a.size(); ++i) m.cpu().regs.gpr[3 + i] = a[i];
      return m.stores(s.fn);
    };
    EXPECT_EQ(call(args(0)), want_stores) << "every global, in order";
    EXPECT_EQ(m.gx_calls(), (std::vector<std::string>{gx_call(s.gx, want_args)}));
    // Variant 1 passes different raw registers, for example 7 in place of 0x100, so the setter has
    // to normalise before it compares.
    EXPECT_TRUE(call(args(1)).empty()) << "the same values: no store";
    // The log is cumulative, so a size that is still 1 means the second call added nothing.
    EXPECT_EQ(m.gx_calls().size(), 1u) << "and no call";
    // Only the last argument changes: all are stored again.
    std::vector<u32> changed = args(0);
    const Global& last = s.globals.back();
    // Each replacement differs from the cached value after normalising: 0 against 1, 0x44 against
    // 0x81 + i, and 0x80009990 against 0x80001000 + 0x10 * i.
    changed.back() = last.arg == Arg::boolean ? 0 : last.arg == Arg::byte ? 0x44 : 0x80009990;
    want_args.back() = last.arg == Arg::boolean ? 0 : changed.back();
    want_stores.back() = store(last.addr, want_args.back(), last.width);
    EXPECT_EQ(call(changed), want_stores);
    EXPECT_EQ(m.gx_calls().back(), gx_call(s.gx, want_args));
  }
}

TEST(StateInvalidation, ResetsThePrimitiveAndRenderModeCaches) {
  RenderMachine m({"tulcore/baselib/state"});
  // Only the first global of the line width and point size pairs is reset. The words at 0x804D75B4
  // and 0x804D75BC keep their old values, which the next test relies on.
  EXPECT_EQ(m.stores(_TUL_StateInvalidatePrimitive),
            (std::vector<std::string>{store(0x804D75B0, 0, 1), store(0x804D75B8, 0, 1), store(0x804D75C0, ~0u, 4)}));
  std::vector<std::string> want;
  // Words are reset to all ones and booleans to 0xFF, which a normalised 0 or 1 can't equal. Byte
  // arguments are reset to 0, a value a caller may really pass, so a change in those is noticed
  // only through the other arguments cached with them.
  for (const u32 a : {0x804D75C4, 0x804D75C8, 0x804D75CC, 0x804D75D0}) want.push_back(store(a, ~0u, 4));
  want.push_back(store(0x804D75D4, 0xFF, 1));
  want.push_back(store(0x804D75D8, ~0u, 4));
  want.push_back(store(0x804D75DC, 0xFF, 1));
  want.push_back(store(0x804D75E0, ~0u, 4));
  want.push_back(store(0x804D75E4, 0, 1));
  want.push_back(store(0x804D75E8, ~0u, 4));
  want.push_back(store(0x804D75EC, ~0u, 4));
  want.push_back(store(0x804D75F0, 0, 1));
  for (const u32 a : {0x804D75F1, 0x804D75F2, 0x804D75F3}) want.push_back(store(a, 0xFF, 1));
  want.push_back(store(0x804D75F4, 0, 1));
  for (const u32 a : {0x804D75F5, 0x804D75F6}) want.push_back(store(a, 0xFF, 1));
  EXPECT_EQ(m.stores(_TUL_StateInvalidateRenderMode), want);
  // Invalidating only forgets the cached values; nothing reaches the library until a setter runs.
  EXPECT_TRUE(m.gx_calls().empty());
  // The vertex attributes have no cached globals here: their invalidation is a single call to
  // TUL_ClearVtxDesc.
  m.call(_TUL_StateInvalidateVtxAttr);
  EXPECT_EQ(m.calls_to(eng::TUL_ClearVtxDesc, 1).size(), 1u);
}

TEST(StateInvalidation, WhatTheResetValuesLetThrough) {
  RenderMachine m({"tulcore/baselib/state"});
  // Plants the remembered second argument. The invalidation leaves it at 3 and clears the width
  // byte, and 0x100 read as a byte is 0, so the setter below finds both arguments unchanged.
  m.w32(0x804D75B4, 3);
  m.call(_TUL_StateInvalidatePrimitive);
  m.call(TUL_StateSetLineWidth, {0x100, 3});
  EXPECT_TRUE(m.gx_calls().empty()) << "a width of 0 with the remembered offsets equals the reset";
  // The first argument equals the reset here too, but the remembered second word isn't 4, so the
  // call goes through.
  m.call(TUL_StateSetPointSize, {0, 4});
  EXPECT_EQ(m.gx_calls(), (std::vector<std::string>{"GXSetPointSize(0x0, 0x4)"}));
  m.call(_TUL_StateInvalidateRenderMode);
  m.clear_gx();
  m.call(TUL_StateSetDstAlpha, {0, 0});
  // The references 0x100 and 0 both read as byte 0 and the three words are all ones, so every
  // argument matches the reset and nothing is called. The next call changes only the first word to
  // 5, which is enough.
  m.call(TUL_StateSetAlphaCompare, {0xFFFFFFFF, 0x100, 0xFFFFFFFF, 0xFFFFFFFF, 0});
  m.call(TUL_StateSetAlphaCompare, {5, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0});
  EXPECT_EQ(m.gx_calls(), (std::vector<std::string>{"GXSetDstAlpha(0x0, 0x0)",
                                                    "GXSetAlphaCompare(0x5, 0x0, 0xffffffff, 0xffffffff, 0x0)"}))
      << "the enable cache holds 0xFF; a comparison of -1 with references 0 equals the reset";
  m.call(TUL_StateSetZMode, {1, 3, 1});
  // 2 and 5 normalise to the cached 1 and 1, so this adds no call. The three in the log are
  // destination alpha, alpha compare and the first depth mode.
  m.call(TUL_StateSetZMode, {2, 3, 5});
  EXPECT_EQ(m.gx_calls().back(), "GXSetZMode(0x1, 0x3, 0x1)");
  EXPECT_EQ(m.gx_calls().size(), 3u);
}

// The pixel-engine set-up's eight setters as stand-ins.
struct PeSetup {
  RenderMachine m{{"tulcore/baselib/state"}};
  // One entry per setter call, in call order, in the same text form as at_().
  std::vector<std::string> seen;
  PeSetup() {
    // Each setter's address with the number of argument registers to record, counted from r3.
    const std::vector<std::pair<u32, u32>> setters{
        {TUL_StateSetColorUpdate, 1}, {TUL_StateSetAlphaUpdate, 1}, {TUL_StateSetDstAlpha, 2},
        {TUL_StateSetBlendMode, 4},   {TUL_StateSetZMode, 3},       {TUL_StateSetZCompLoc, 1},
        {TUL_StateSetAlphaCompare, 5}, {TUL_StateSetDither, 1}};
    for (const auto& [fn, n] : setters)
      m.engine().stub(fn, [this, fn = fn, n = n](rt::Cpu& c) {
        std::vector<u32> a(c.regs.gpr.begin() + 3, c.regs.gpr.begin() + 3 + n);
        seen.push_back(fmt::format("{:#x}({})", fn, fmt::join(a, ",")));
      });
  }
};

std::string at_(u32 fn, std::initializer_list<u32> a) { return fmt::format("{:#x}({})", fn, fmt::join(a, ",")); }

TEST(TUL_SetupPEMode, FromADescriptionWhateverTheRenderMode) {
  PeSetup p;
  // The first byte holds flags that are passed on in place, not shifted down to 1. 0x7D has bit
  // 0x01 set (colour update 1), 0x02 clear (alpha update 0), 0x04 set (destination alpha 4), and
  // 0x08, 0x10, 0x20 and 0x40 set for compare location, depth compare, depth update and dither.
  // The remaining bytes are the two alpha references, the destination alpha, four blend arguments,
  // the depth function, and the first comparison, operator and second comparison.
  p.m.bytes(0x80650000, {0x7D, 0x11, 0x22, 0x33, 0x01, 0x04, 0x05, 0x0F, 0x07, 0x04, 0x01, 0x06});
  // Without a description, bits 0x60000000 of this mode would turn the depth update off; here it
  // follows flag 0x20 instead.
  p.m.call(TUL_SetupPEMode, {0x60000008, 0x80650000});
  EXPECT_EQ(p.seen, (std::vector<std::string>{
                        at_(TUL_StateSetColorUpdate, {1}), at_(TUL_StateSetAlphaUpdate, {0}),
                        at_(TUL_StateSetDstAlpha, {4, 0x33}), at_(TUL_StateSetBlendMode, {1, 4, 5, 15}),
                        at_(TUL_StateSetZMode, {0x10, 7, 0x20}), at_(TUL_StateSetZCompLoc, {8}),
                        at_(TUL_StateSetAlphaCompare, {4, 0x11, 1, 6, 0x22}), at_(TUL_StateSetDither, {0x40})}));
}

TEST(TUL_SetupPEMode, FromTheRenderMode) {
  struct Case {
    u32 mode;
    u32 blend, zfunc, zupdate, loc, comp;
  };
  // 0x40000000 turns blending on, 0x20000000 turns the depth update off and 0x08000000 makes the
  // depth function 7. Compare location 0 with comparison 4 appears only when 0x40000000 is set
  // without 0x20000000, as the first two cases show. Bit 0x4 changes none of these.
  for (const Case c : {Case{0x40000000, 1, 3, 1, 0, 4}, Case{0x60000000, 1, 3, 0, 1, 7}, Case{0x08000000, 0, 7, 1, 1, 7},
                       Case{0x20000000, 0, 3, 0, 1, 7}, Case{0x00000004, 0, 3, 1, 1, 7}}) {
    SCOPED_TRACE(fmt::format("{:#x}", c.mode));
    PeSetup p;
    p.m.call(TUL_SetupPEMode, {c.mode, 0});
    EXPECT_EQ(p.seen, (std::vector<std::string>{
                          at_(TUL_StateSetColorUpdate, {1}), at_(TUL_StateSetAlphaUpdate, {0}),
                          at_(TUL_StateSetDstAlpha, {0, 0}), at_(TUL_StateSetBlendMode, {c.blend, 4, 5, 15}),
                          at_(TUL_StateSetZMode, {1, c.zfunc, c.zupdate}), at_(TUL_StateSetZCompLoc, {c.loc}),
                          at_(TUL_StateSetAlphaCompare, {c.comp, 0, 0, c.comp, 0}), at_(TUL_StateSetDither, {0})}));
  }
}

TEST(TUL_SetupRenderMode, TheDefaultStageWhenNoneWasSetUp) {
  struct Case {
    // The size of the function's guest stack frame and the offset of its stage description in that
    // frame. Both are needed to find the local from outside, and both differ between the two
    // functions.
    u32 fn, frame, desc;
    bool custom;
  };
  for (const Case c : {Case{TUL_SetupRenderMode, 136, 0x0C, false}, Case{TUL_SetupRenderModeWithCustomPE, 144, 0x10, true}}) {
    for (const u32 stages : {0u, 2u}) {
      SCOPED_TRACE(fmt::format("{:#x} with {} stages", c.fn, stages));
      RenderMachine m({"tulcore/baselib/state"});
      sub8::Engine& e = m.engine();
      std::vector<u32> desc;
      e.stub(TUL_StateGetNumTevStages, [stages](rt::Cpu& cpu) { cpu.regs.gpr[3] = stages; });
      e.stub(TUL_StateAssignTev, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x0B; });
      // The description lives in the caller's stack frame, so its seven words are copied while the
      // call is running.
      e.stub(TUL_SetupTevStage, [&desc](rt::Cpu& cpu) {
        for (u32 i = 0; i < 7; ++i) desc.push_back(rt::read32(cpu, cpu.regs.gpr[3] + 4 * i));
      });
      for (const u32 f : {TUL_SetupPEMode, TUL_SetTevRegAll, TUL_StateSetNumTevStages, TUL_StateSetNumTexGens,
                          TUL_SetupChannelMode})
        e.stub(f);
      // Fills the frame the function is about to use with a pattern, so that words it leaves alone
      // can be told from words it sets to 0.
      for (u32 i = 0; i < c.frame; i += 4) m.w32(testing::kStackTop - c.frame + i, 0xEEEEEEEE);
      e.mark();
      m.call(c.fn, {0x40001234, 0x80650000});
      const std::vector<u32> rest{TUL_SetupPEMode, TUL_SetTevRegAll, TUL_StateSetNumTevStages, TUL_StateSetNumTexGens,
                                  TUL_SetupChannelMode};
      std::vector<u32> want{TUL_StateGetNumTevStages};
      if (stages == 0) {
        want.push_back(TUL_StateAssignTev);
        want.push_back(TUL_SetupTevStage);
      }
      want.insert(want.end(), rest.begin(), rest.end());
      EXPECT_EQ(e.order({TUL_StateGetNumTevStages, TUL_StateAssignTev, TUL_SetupTevStage, TUL_SetupPEMode,
                         TUL_SetTevRegAll, TUL_StateSetNumTevStages, TUL_StateSetNumTexGens, TUL_SetupChannelMode}),
                want);
      // Both functions are called with 0x80650000 in r4, but only the custom one may hand it on;
      // the plain one has to pass a null description.
      EXPECT_EQ(m.calls_to(TUL_SetupPEMode, 2), (Calls{{0x40001234, c.custom ? 0x80650000u : 0u}}));
      EXPECT_EQ(m.calls_to(TUL_SetupChannelMode, 1), (Calls{{0x40001234}}));
      // For the plain function this is kStackTop - 136 + 0x0C, or 124 bytes below the top; for the
      // custom one it is 128 below.
      const u32 local = testing::kStackTop - c.frame + c.desc;
      if (stages == 0) {
        EXPECT_EQ(m.calls_to(TUL_SetupTevStage, 1), (Calls{{local}}));
        EXPECT_EQ(desc, (std::vector<u32>{0xEEEEEEEE, 0, 0x0B, 255, 255, 4, 4})) << "next is not written";
      } else {
        for (u32 i = 0; i < 28; i += 4) EXPECT_EQ(m.r32(local + i), 0xEEEEEEEEu) << "nothing written";
      }
    }
  }
}

TEST(TUL_SetMaterialColor, CopiesTheColoursAndConvertsTheAlpha) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    f64 alpha;
    u8 byte;
  };
  // The alpha is multiplied by 255, truncated to an integer and cut to its low byte. 0.5 gives
  // 127.5 and so 127; 2.0 gives 510, 0x1FE, and so 254; -1.0 gives -255, whose low byte is 1. 1e12
  // saturates at 0x7FFFFFFF and leaves 0xFF, while a NaN converts to 0x80000000 and leaves 0.
  // 0.9999999999 gives 254 only as a double, because rounded to a single it would be 1.0 and give
  // 255.
  for (const Case c : {Case{1.0, 255}, Case{0.5, 127}, Case{2.0, 254}, Case{-1.0, 1}, Case{nan, 0},
                       Case{0.9999999999, 254}, Case{1e12, 0xFF}}) {
    SCOPED_TRACE(c.alpha);
    RenderMachine m({"tulcore/baselib/state"});
    m.bytes(0x80650000, {1, 2, 3, 4});
    m.bytes(0x80650010, {5, 6, 7, 8});
    m.bytes(0x80650020, {9, 10, 11, 12});
    // The alpha is a floating-point argument and travels in f1, apart from the three colour
    // pointers in r3 to r5.
    m.cpu().regs.fpr[1].ps0 = c.alpha;
    std::vector<std::string> want;
    // The sources lie 0x10 apart but their copies are contiguous, so bytes 1 to 12 land at offsets
    // 0 to 11, ahead of the alpha.
    for (u32 i = 0; i < 12; ++i) want.push_back(store(kMatState + i, i + 1, 1));
    want.push_back(store(kMatState + 0x0C, c.byte, 1));
    EXPECT_EQ(m.stores(TUL_SetMaterialColor, {0x80650000, 0x80650010, 0x80650020}), want)
        << "byte by byte; the double value itself, not its single";
  }
}

TEST(TUL_SetMaterialShininess, StoresTheSingle) {
  RenderMachine m({"tulcore/baselib/state"});
  // The nearest single to this value is exactly 1.0, hence 0x3F800000. For 0.1 below, rounding to
  // nearest ends in CD where truncating would end in CC.
  m.cpu().regs.fpr[1].ps0 = 1.0000000001;
  EXPECT_EQ(m.stores(TUL_SetMaterialShininess), (std::vector<std::string>{store(kMatState + 0x10, 0x3F800000, 4)}));
  m.cpu().regs.fpr[1].ps0 = 0.1;
  EXPECT_EQ(m.stores(TUL_SetMaterialShininess), (std::vector<std::string>{store(kMatState + 0x10, 0x3DCCCCCD, 4)}))
      << "rounded to single before the store";
}

// The invalidation table: three entries, then a mask of 0.
void put_table(rt::Cpu& cpu, const std::vector<std::pair<u32, u32>>& entries) {
  // Writes just the entries given and adds no terminator, so the caller has to include one with a
  // mask of 0.
  u32 at = kInvalidateFuncs;
  for (const auto& [mask, fn] : entries) {
    rt::write32(cpu, at, mask);
    rt::write32(cpu, at + 4, fn);
    at += 8;
  }
}

// Made-up function addresses with no code behind them, so each test stubs those it expects to be
// called.
constexpr u32 F1 = 0x80700000, F2 = 0x80700040, F3 = 0x80700080;

TEST(TUL_StateInvalidate, CallsTheFunctionsWhoseMaskMeetsTheArgument) {
  struct Case {
    u32 mask;
    std::vector<u32> called;
  };
  // Against the masks 1, 6 and 8 below, 2 shares a bit with 6 only, 9 is 1 | 8 and so meets the
  // first and third, and 0x10 meets none. A partial overlap is enough: 2 doesn't cover all of 6.
  for (const Case& c : std::vector<Case>{{2, {F2}}, {0, {}}, {0xFFFFFFFF, {F1, F2, F3}}, {9, {F1, F3}}, {0x10, {}}}) {
    SCOPED_TRACE(c.mask);
    RenderMachine m({"tulcore/baselib/state"});
    rt::write_bytes(m.cpu(), guest_code_sub10_state_invalidate().base, guest_code_sub10_state_invalidate().bytes);
    for (const u32 f : {F1, F2, F3}) m.engine().stub(f);
    // The entry after the terminator has mask 3, which 2, 9 and all ones would meet, so a walk
    // that ran on would show a further F2.
    put_table(m.cpu(), {{1, F1}, {6, F2}, {8, F3}, {0, F1}, {3, F2}});
    m.engine().mark();
    m.call(TUL_StateInvalidate, {c.mask});
    EXPECT_EQ(m.engine().order({F1, F2, F3}), c.called) << "the walk stops at the first mask of 0";
  }
  RenderMachine m({"tulcore/baselib/state"});
  m.engine().stub(F1);
  // A table that begins with its terminator calls nothing, although the entry behind it would
  // match.
  put_table(m.cpu(), {{0, F1}, {1, F1}});
  m.call(TUL_StateInvalidate, {0xFFFFFFFF});
  EXPECT_TRUE(m.calls_to(F1, 1).empty());
}

TEST(TUL_StateInvalidateLockstep, TheWalkOverTheRealFunctions) {
  testing::LockstepBench bench;
  bench.load(guest_code_sub10_state_invalidate());
  bench.register_unit("tulcore/baselib/state");
  // An empty port is enough here, since only the fact that the call is made matters to the walk.
  bench.register_port(eng::TUL_ClearVtxDesc, rt::empty_port, rt::return_kind::none);
  rt::Cpu& cpu = bench.cpu();
  // Puts a call to TUL_ClearVtxDesc into the function's code range, where its port looks for the
  // call site.
  plant_calls(cpu, {{_TUL_StateInvalidateVtxAttr, {eng::TUL_ClearVtxDesc}}});
  put_table(cpu, {{2, _TUL_StateInvalidatePrimitive}, {4, _TUL_StateInvalidateVtxAttr},
                  {0x41, _TUL_StateInvalidateRenderMode}, {0, 0}});
  // All ones meets the three entries, 2 the first alone, 0x40 the third through its mask 0x41, and
  // 0 and 0x10 none.
  for (const u32 mask : {0xFFFFFFFFu, 0u, 2u, 0x40u, 0x10u}) {
    SCOPED_TRACE(mask);
    cpu.regs.gpr[3] = mask;
    // r30 and r31 belong to the caller under the PowerPC calling convention. Recognisable values
    // show whether the walk puts them back.
    cpu.regs.gpr[30] = 0x30303030;
    cpu.regs.gpr[31] = 0x31313131;
    const testing::CheckResult r = bench.check(TUL_StateInvalidate);
    EXPECT_EQ(r.uninitialized, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
    EXPECT_EQ(cpu.regs.gpr[30], 0x30303030u) << "the saved registers are restored";
    EXPECT_EQ(cpu.regs.gpr[31], 0x31313131u);
  }
}

}  // namespace
}  // namespace korv::game::sub10
