// GX initialisation: the register bases, the FIFO attachment, the register
// numbers tagged into the record's BP words, the registers sent directly,
// the texture-memory layout, the default state through the setters in their
// order with their arguments (render mode by TV format, colours, matrix,
// floats converted from the render mode), the default region callbacks, and
// both initialisers against their guest code.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "sub6_fixture.h"

const korv::testing::GuestCode& guest_code_sub6_gx_init();
const korv::testing::GuestCode& guest_code_sub6_gx();
const korv::testing::GuestCode& guest_code_sub6_paired_single();

namespace korv::game::sub6_tests {
namespace {

namespace at {
constexpr u32 __GXDefaultTexRegionCallback = 0x8033A6E0;
constexpr u32 __GXDefaultTlutRegionCallback = 0x8033A75C;
constexpr u32 GXInit = 0x8033A780;
constexpr u32 __GXInitGX = 0x8033AF40;
constexpr u32 GXInitFifoBase = 0x8033B8C4;
constexpr u32 GXSetCPUFifo = 0x8033B9AC;
constexpr u32 GXSetGPFifo = 0x8033BABC;
constexpr u32 __GXFifoInit = 0x8033BC34;
constexpr u32 __GXPEInit = 0x8033CFD0;
constexpr u32 PPCMfhid2 = 0x80335EA8;
constexpr u32 PPCMthid2 = 0x80335EB0;
constexpr u32 PPCMtwpar = 0x80335EB8;
constexpr u32 GXGetTexObjFmt = 0x8033EE20;
constexpr u32 GXInitTexCacheRegion = 0x8033F108;
constexpr u32 GXInitTlutRegion = 0x8033F228;
constexpr u32 __GXSetTmemConfig = 0x8033F518;
constexpr u32 __GXFlushTextureState = 0x8033FDA0;
constexpr u32 VIGetTvFormat = 0x8035032C;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 GXNtsc480IntDf = 0x80401168;
constexpr u32 GXMpal480IntDf = 0x8040121C;
constexpr u32 GXPal528IntDf = 0x80401258;
constexpr u32 __piReg = 0x804D72F0;
constexpr u32 __cpReg = 0x804D72F4;
constexpr u32 __peReg = 0x804D72F8;
constexpr u32 __memReg = 0x804D72FC;
constexpr u32 kBusClock = 0x800000F8;
constexpr u32 kClearColour = 0x804DE200;
constexpr u32 kAmbientColour = 0x804DE204;
constexpr u32 kMaterialColour = 0x804DE208;
constexpr u32 kOne = 0x804DE20C;
constexpr u32 kZero = 0x804DE210;
constexpr u32 kFogNear = 0x804DE214;
constexpr u32 kBias = 0x804DE218;
}  // namespace at

constexpr u32 kFifoObj = kGxLoaded + 1268;

// The guest constants, unusual so that a value built into a port shows; the
// bias is the signed integer's (2^52 + 2^31), so each conversion gives x - 2^31.
constexpr f32 kO = 1.25f, kZ = 0.0625f, kN = 3.5f;
constexpr u64 kBiasBits = 0x4330000080000000;
// (The rounding through a volatile: GCC 12 at -O3 drops the single rounding
// of this expression where the result is widened again.)
f32 converted(u32 x) {
  // Singles just below 2^31 in size lie 128 apart, so small sizes get rounded. For 482 the
  // difference is -2147483166, and the nearest single is -2147483136.
  volatile f32 single = f32(f64(x) - 2147483648.0);
  return single;
}
constexpr u32 kClear = 0x10203040, kAmbient = 0x50607080, kMaterial = 0x90A0B0C0;

void set_constants(rt::Cpu& cpu) {
  rt::write32(cpu, at::kClearColour, kClear);
  rt::write32(cpu, at::kAmbientColour, kAmbient);
  rt::write32(cpu, at::kMaterialColour, kMaterial);
  rt::write32(cpu, at::kOne, bits(kO));
  rt::write32(cpu, at::kZero, bits(kZ));
  rt::write32(cpu, at::kFogNear, bits(kN));
  rt::write64(cpu, at::kBias, kBiasBits);
}

struct RenderMode {
  u32 addr;
  u16 fb_width, efb_height, xfb_height, vi_height;
  u8 field, aa;
};
// Field rendering 1 when the video height is twice the XFB height.
constexpr RenderMode kModes[] = {
    {at::GXNtsc480IntDf, 640, 480, 480, 480, 0, 1},
    {at::GXMpal480IntDf, 0x2A0, 0x1E2, 0xF0, 0x1E0, 1, 0},
    {at::GXPal528IntDf, 0x280, 0x210, 0x22C, 0x22C, 0x81, 0x7E},
};

void set_render_modes(rt::Cpu& cpu) {
  for (const RenderMode& m : kModes) {
    // The 60 bytes get a value each before the fields are laid over them, so a read at a wrong
    // offset yields a recognisable value. The cast to u8 wraps: byte 31 is 0xFF and byte 32 is
    // 0x00.
    for (u32 i = 0; i < 60; ++i) rt::write8(cpu, m.addr + i, u8(0xE0 + i));
    rt::write16(cpu, m.addr + 4, m.fb_width);
    rt::write16(cpu, m.addr + 6, m.efb_height);
    rt::write16(cpu, m.addr + 8, m.xfb_height);
    rt::write16(cpu, m.addr + 16, m.vi_height);
    rt::write8(cpu, m.addr + 24, m.field);
    rt::write8(cpu, m.addr + 25, m.aa);
  }
}

TEST(GxDefaultTexRegionCallback, HandsOutTheRegionsInTurnColourIndexFormatsFromTheirOwnFour) {
  struct Case {
    u32 format, plain_next, ci_next;
    u32 region;  // offset in the record
    u32 plain_after, ci_after;
  };
  // The counter picks the region by its low bits, three for the eight plain regions and two for
  // the four colour-index ones, and then goes up by one without being cut. A plain counter of 8
  // gives region 0 and becomes 9; 0xFFFFFFFF gives the last region and wraps to 0. Formats 8, 9
  // and 10 use the second counter and the regions from 0x288, which is 0x208 + 8 * 16, and leave
  // the other counter alone.
  const Case cases[] = {
      {0, 0, 0, 0x208, 1, 0},
      {14, 7, 9, 0x208 + 7 * 16, 8, 9},
      {0, 8, 0, 0x208, 9, 0},  // the ninth texture reuses region 0
      {7, 0xFFFFFFFF, 0, 0x208 + 7 * 16, 0, 0},
      {11, 3, 3, 0x208 + 3 * 16, 4, 3},
      {8, 5, 4, 0x288, 5, 5},  // the fifth colour-index texture reuses region 0
      {9, 0, 2, 0x288 + 2 * 16, 0, 3},
      {10, 0, 0xFFFFFFFF, 0x288 + 3 * 16, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("format {}, counters {} {}", c.format, c.plain_next, c.ci_next));
    GxFixture f({"vessark/gx/GXInit"});
    f.load(guest_code_sub6_gx_init());
    f.stub(at::GXGetTexObjFmt, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.format; });
    f.set_gx32(0x2C8, c.plain_next);
    f.set_gx32(0x2CC, c.ci_next);
    f.call_with(at::__GXDefaultTexRegionCallback, {0x80456780, 3});
    EXPECT_EQ(f.cpu().regs.gpr[3], kGx + c.region);
    EXPECT_EQ(f.gx32(0x2C8), c.plain_after);
    EXPECT_EQ(f.gx32(0x2CC), c.ci_after);
    ASSERT_EQ(f.calls().size(), 1u);
    // The callee must receive the texture object the callback was given; arg(3) names register r3,
    // which carries the first argument.
    EXPECT_EQ(f.calls()[0].arg(3), 0x80456780u);
    EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 8);
    EXPECT_EQ(f.calls()[0].lr,
              after_bl(guest_code_sub6_gx_init(), at::__GXDefaultTexRegionCallback, at::GXGetTexObjFmt));
  }
}

TEST(GxDefaultTlutRegionCallback, GivesTheTwentyRegionsAndZeroBeyond) {
  // The index is compared as unsigned. 0x80000000 would be negative, and so below 20, in a signed
  // compare, but must give 0. Index 19 is the last with a region, at 0x2D0 + 0x130.
  const std::pair<u32, u32> cases[] = {
      {0, kGx + 0x2D0}, {19, kGx + 0x2D0 + 19 * 16}, {20, 0}, {0xFFFFFFFF, 0}, {0x80000000, 0}};
  for (const auto& [index, result] : cases) {
    GxFixture f({"vessark/gx/GXInit"});
    f.call_with(at::__GXDefaultTlutRegionCallback, {index});
    EXPECT_EQ(f.cpu().regs.gpr[3], result) << index;
  }
}

// ---------------------------------------------------------------- GXInit

constexpr u32 kJunk = 0x25252525;
// Bit 0x40000000 is clear in this value, so the word expected by PPCMthid2, 0x52345678, shows that
// GXInit ORs the bit into what it read.
constexpr u32 kHid2 = 0x12345678;

struct InitCall {
  u32 addr;
  const char* name;
  u32 args;
};
constexpr InitCall kInitCallees[] = {
    {at::__GXFifoInit, "__GXFifoInit", 0},
    {at::GXInitFifoBase, "GXInitFifoBase", 3},
    {at::GXSetCPUFifo, "GXSetCPUFifo", 1},
    {at::GXSetGPFifo, "GXSetGPFifo", 1},
    {at::__GXPEInit, "__GXPEInit", 0},
    {at::PPCMtwpar, "PPCMtwpar", 1},
    {at::PPCMthid2, "PPCMthid2", 1},
    {at::__GXFlushTextureState, "__GXFlushTextureState", 0},
    {at::GXInitTexCacheRegion, "GXInitTexCacheRegion", 6},
    {at::GXInitTlutRegion, "GXInitTlutRegion", 3},
    {at::__GXSetTmemConfig, "__GXSetTmemConfig", 1},
    {at::__GXInitGX, "__GXInitGX", 0},
};

std::unique_ptr<GxFixture> init_fixture(u32 bus_clock) {
  auto f = std::make_unique<GxFixture>(std::initializer_list<const char*>{"vessark/gx/GXInit"});
  f->load(guest_code_sub6_gx_init());
  for (const InitCall& c : kInitCallees) mark(*f, c.addr, c.name, c.args);
  mark(*f, at::PPCMfhid2, "PPCMfhid2", 0, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kHid2; });
  // The fill makes each byte of the record 0x25 and stops at 1268, short of the object behind it.
  // GXInit keeps parts of some words, so the junk shows which bits it cleared, set or left.
  for (u32 off = 0; off < 1268; off += 4) f->set_gx32(off, kJunk);
  f->set_u32(at::kBusClock, bus_clock);
  return f;
}

Log init_log(u32 base, u32 size, u32 bus_clock, u32 gx, u32 fifo_obj) {
  // The multiply and shift divide by 500: 162000000 gives 324000. The product is taken in 64 bits,
  // since it does not fit in 32.
  const u32 freq = u32((u64(bus_clock) * 0x10624DD3) >> 37);
  Log out = Log{marked("__GXFifoInit"),
                marked("GXInitFifoBase", {fifo_obj, base, size}),
                marked("GXSetCPUFifo", {fifo_obj}),
                marked("GXSetGPFifo", {fifo_obj}),
                marked("__GXPEInit"),
                marked("PPCMfhid2"),
                marked("PPCMtwpar", {0x0C008000}),
                marked("PPCMthid2", {kHid2 | 0x40000000}),
                marked("__GXFlushTextureState")};
  // 324000 >> 11 is 158, or 0x9E, which with 0x400 gives 0x6900049E. The second multiplier and
  // shift divide by 4224: 324000 gives 76, or 0x4C, and with 0x200 the word is 0x4600024C. The
  // texture state is flushed before each of the two writes.
  out = out + bp(0x69000000 | (freq >> 11) | 0x400) + Log{marked("__GXFlushTextureState")} +
        bp(0x46000200 | u32((u64(freq) * 0x3E0F83E1) >> 42));
  for (u32 f = 0; f < 8; ++f) out = out + cp(0x80 + f, kJunk | 0x80000000);
  out = out + xf(0x1000, {0x3F}) + xf(0x1012, {1}) + bp(0x5800000F);
  // The start addresses follow on from each other. The first eight regions step by 0x8000 up to
  // 0x40000, the colour-index ones alternate their two addresses up to 0x80000, and the second
  // addresses of the first eight go on to 0xC0000. The first sixteen TLUT regions then step by
  // 0x2000 up to 0xE0000, where the last four begin, 0x8000 apart.
  for (u32 i = 0; i < 8; ++i)
    out.push_back(marked("GXInitTexCacheRegion", {gx + 0x208 + 16 * i, 0, i * 0x8000, 0, 0x80000 + i * 0x8000, 0}));
  for (u32 j = 0; j < 4; ++j)
    out.push_back(
        marked("GXInitTexCacheRegion", {gx + 0x288 + 16 * j, 0, 0x40000 + j * 0x10000, 0, 0x48000 + j * 0x10000, 0}));
  for (u32 i = 0; i < 16; ++i)
    out.push_back(marked("GXInitTlutRegion", {gx + 0x2D0 + 16 * i, 0xC0000 + i * 0x2000, 16}));
  for (u32 j = 0; j < 4; ++j)
    out.push_back(marked("GXInitTlutRegion", {gx + 0x2D0 + 16 * (16 + j), 0xE0000 + j * 0x8000, 64}));
  out.push_back(hw_write(0xCC000006, 2, 0));
  out = out + cp(0x20, kJunk & ~0xF0u) + xf(0x1006, {0}) + bp(0x23000000) + bp(0x24000000) + bp(0x67000000);
  out = out + Log{marked("__GXSetTmemConfig", {0}), marked("__GXInitGX")};
  return out;
}

TEST(GxInit, SetsUpTheFifoTagsTheRecordSendsTheDirectRegistersAndLaysOutTextureMemory) {
  struct Case {
    u32 bus_clock;
    u32 bp69, bp46;  // as worked out by hand where known
  };
  // Zero in the hand-worked columns means that only the formula checks that clock. 0xFFFFFFFF
  // tries the largest product, and 499 divides to 0, so just the fixed bits 0x400 and 0x200
  // remain.
  const Case cases[] = {{162000000, 0x6900049E, 0x4600024C}, {0xFFFFFFFF, 0, 0}, {499, 0x69000400, 0x46000200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bus_clock);
    auto f = init_fixture(c.bus_clock);
    f->call_with(at::GXInit, {0x81000000, 0x40000});
    // Where the FIFO record lies is the subject of its own test below; here
    // one address throughout, either reading of it.
    const auto bases = f->calls_to(at::GXInitFifoBase);
    ASSERT_EQ(bases.size(), 1u);
    const u32 fifo_obj = bases[0].arg(3);
    EXPECT_TRUE(fifo_obj == kFifoObj || fifo_obj == kGx + 1268) << std::hex << fifo_obj;
    EXPECT_EQ(f->cpu().regs.gpr[3], fifo_obj);
    const Log expected = init_log(0x81000000, 0x40000, c.bus_clock, kGx, fifo_obj);
    EXPECT_EQ(f->mmio_log, expected) << fmt::format("{}", fmt::join(f->mmio_log, "\n"));
    if (c.bp69) {
      // The index counts log items. The nine calls before the first BP write take 0 to 8, and a BP
      // write is a byte and a word, so its word is item 10. The next flush is item 11, and the
      // second word is item 13.
      EXPECT_EQ(expected[10], fifo32(c.bp69)[0]);
      EXPECT_EQ(expected[13], fifo32(c.bp46)[0]);
    }
    EXPECT_EQ(f->read32(at::__piReg), 0xCC003000u);
    EXPECT_EQ(f->read32(at::__cpReg), 0xCC000000u);
    EXPECT_EQ(f->read32(at::__peReg), 0xCC001000u);
    EXPECT_EQ(f->read32(at::__memReg), 0xCC004000u);
    for (const testing::StubCall& s : f->calls()) EXPECT_EQ(s.sp, testing::kStackTop - 72);
  }
}

// FifoObj is the object behind gxData, not a field: its address is gxData's
// own plus 1,268, whatever `gx` holds.
TEST(GxInit, TheFifoRecordIsTheObjectBehindTheRecordNotAFieldThroughGx) {
  auto f = init_fixture(162000000);
  f->call_with(at::GXInit, {0x81000000, 0x40000});
  EXPECT_EQ(f->cpu().regs.gpr[3], kFifoObj);
  for (const u32 callee : {at::GXInitFifoBase, at::GXSetCPUFifo, at::GXSetGPFifo})
    for (const testing::StubCall& s : f->calls_to(callee)) EXPECT_EQ(s.arg(3), kFifoObj) << std::hex << callee;
}

TEST(GxInit, LeavesEveryBPWordTaggedWithItsRegister) {
  auto f = init_fixture(162000000);
  f->call_with(at::GXInit, {0x81000000, 0x40000});
  struct Word {
    const char* name;
    u32 offset, value;
  };
  // Some words are cleared except for the tag, such as 0x22000000; others keep their lower 24 bits
  // of junk, such as 0x20252525; and dispCopyCtrl is left as it was. In texCopyCtrl the byte 0x24
  // is the junk 0x25 with its lowest bit cleared.
  std::vector<Word> words = {
      {"genModeReg", 0x204, 0x00000000},  {"indMask", 0x124, 0x0F0000FF},     {"linePtSize", 0x07C, 0x22000000},
      {"indRef", 0x120, 0x27000000},      {"scissorTL", 0x0F8, 0x20252525},   {"scissorBR", 0x0FC, 0x21252525},
      {"peBlendMode", 0x1D0, 0x41252525}, {"peDstAlpha", 0x1D4, 0x42252525},  {"peZMode", 0x1D8, 0x40252525},
      {"pePixelCtrl", 0x1DC, 0x43252525}, {"texCopyCtrl", 0x1FC, 0x25252425}, {"dirtyFlags", 0x4F0, 0},
      {"texScaleManual", 0x4DC, 0},       {"dispCopyCtrl", 0x1EC, kJunk},
  };
  // Colour and alpha registers alternate, so a stage takes two numbers: stage 0 uses 0xC0 and
  // 0xC1, stage 15 uses 0xDE and 0xDF.
  for (u32 s = 0; s < 16; ++s) {
    words.push_back({"tevColorEnv", 0x130 + 4 * s, (0xC0 + 2 * s) << 24});
    words.push_back({"tevAlphaEnv", 0x170 + 4 * s, (0xC1 + 2 * s) << 24});
    words.push_back({"stageTexMap", 0x49C + 4 * s, 0xFF});
  }
  // The S and T scale registers alternate too, from 0x30 and 0x31 for coordinate 0 to 0x3E and
  // 0x3F for coordinate 7.
  for (u32 p = 0; p < 8; ++p) {
    words.push_back({"tevOrder", 0x100 + 4 * p, (0x28 + p) << 24});
    words.push_back({"tevKSel keeps its low bits", 0x1B0 + 4 * p, (0xF6 + p) << 24 | 0x252525});
    words.push_back({"texCoordScaleS", 0x0B8 + 4 * p, (0x30 + 2 * p) << 24});
    words.push_back({"texCoordScaleT", 0x0D8 + 4 * p, (0x31 + 2 * p) << 24});
    words.push_back({"vatRegA", 0x01C + 4 * p, kJunk | 0x40000000});
    words.push_back({"vatRegB", 0x03C + 4 * p, kJunk | 0x80000000});
    words.push_back({"vatRegC untouched", 0x05C + 4 * p, kJunk});
  }
  for (const Word& w : words) EXPECT_EQ(f->gx32(w.offset), w.value) << fmt::format("{} at {:X}", w.name, w.offset);
  EXPECT_EQ(f->gx32(0x4E8), kJunk & ~0xF0u) << "cpPerfSelReg";
  EXPECT_EQ(f->gx8(0x4EC), 0u) << "dlActive";
  EXPECT_EQ(f->gx8(0x4ED), 1u) << "dlKeepState";
  EXPECT_EQ(f->gx8(0x4EE), 0u) << "vatDirtyMask";
  // The byte between vatDirtyMask and the dirty flags must keep its junk; a wider store to the
  // mask would overwrite it.
  EXPECT_EQ(f->gx8(0x4EF), 0x25u);
  EXPECT_EQ(f->gx16(0x004), 0u) << "flushVtxCount";
  EXPECT_EQ(f->gx16(0x000), 0x2525u) << "noFlushVerts is not GXInit's";
}

TEST(GxInit, ReturnsFromEachCallToItsCallSite) {
  auto f = init_fixture(162000000);
  f->call_with(at::GXInit, {0x81000000, 0x40000});
  const auto& code = guest_code_sub6_gx_init();
  // A call made in a loop returns to the loop's one site; the two loops over
  // the colour-index regions and the second TLUT regions have their own.
  std::map<u32, u32> seen;
  for (const testing::StubCall& s : f->calls()) {
    // n counts the earlier calls to this target. The two texture-state flushes are separate calls,
    // so there n is the site. The first eight cache-region calls and the first sixteen TLUT calls
    // come from site 0, the rest from site 1.
    const u32 n = seen[s.target]++;
    u32 site = 0;
    if (s.target == at::__GXFlushTextureState) site = n;
    if (s.target == at::GXInitTexCacheRegion) site = n >= 8;
    if (s.target == at::GXInitTlutRegion) site = n >= 16;
    EXPECT_EQ(s.lr, after_bl(code, at::GXInit, s.target, site)) << fmt::format("call {} of {:08X}", n, s.target);
  }
}

// ------------------------------------------------------------ __GXInitGX

constexpr u32 kFrame = testing::kStackTop - 120;

struct Callee {
  u32 addr;
  const char* name;
  // Counts integer registers only. GXSetViewport and GXSetDispCopyYScale therefore have 0: their
  // values travel in float registers, which a separate test checks.
  u32 args;
  int colour = -1;  // the argument register that points at a colour
  bool matrix = false;
};

constexpr Callee kDefaults[] = {
    {0x8033D8A0, "GXSetCopyClear", 2, 3},
    {0x8033C8A8, "GXSetTexCoordGen2", 6},
    {0x8033CB78, "GXSetNumTexGens", 1},
    {0x8033C3C8, "GXClearVtxDesc", 0},
    {0x8033C898, "GXInvalidateVtxCache", 0},
    {0x8033D240, "GXSetLineWidth", 2},
    {0x8033D298, "GXSetPointSize", 2},
    {0x8033D2EC, "GXEnableTexOffsets", 3},
    {0x80341494, "GXLoadPosMtxImm", 2, -1, true},
    {0x803414D0, "GXLoadNrmMtxImm", 2, -1, true},
    {0x80341510, "GXSetCurrentMtx", 1},
    {0x8034154C, "GXLoadTexMtxImm", 3, -1, true},
    {0x803416EC, "GXSetViewport", 0},
    {0x8033D3A0, "GXSetCoPlanar", 1},
    {0x8033D350, "GXSetCullMode", 1},
    {0x80341850, "GXSetClipMode", 1},
    {0x8034175C, "GXSetScissor", 4},
    {0x8034180C, "GXSetScissorBoxOffset", 2},
    {0x8033E55C, "GXSetNumChans", 1},
    {0x8033E5A8, "GXSetChanCtrl", 7},
    {0x8033E28C, "GXSetChanAmbColor", 2, 4},
    {0x8033E3F4, "GXSetChanMatColor", 2, 4},
    {0x8033F270, "GXInvalidateTexAll", 0},
    {0x8033F2B8, "GXSetTexRegionCallback", 1},
    {0x8033F2CC, "GXSetTlutRegionCallback", 1},
    {0x803405F0, "GXSetTevOrder", 4},
    {0x80340790, "GXSetNumTevStages", 1},
    {0x8033FDC4, "GXSetTevOp", 2},
    {0x8034051C, "GXSetAlphaCompare", 5},
    {0x8034056C, "GXSetZTexture", 3},
    {0x80340348, "GXSetTevKColorSel", 2},
    {0x803403B4, "GXSetTevKAlphaSel", 2},
    {0x80340420, "GXSetTevSwapMode", 3},
    {0x80340478, "GXSetTevSwapModeTable", 5},
    {0x8033FC8C, "GXSetTevDirect", 1},
    {0x8033FC60, "GXSetNumIndStages", 1},
    {0x8033F954, "GXSetIndTexCoordScale", 3},
    {0x803407C4, "GXSetFog", 2, 4},
    {0x80340B3C, "GXSetFogRangeAdj", 3},
    {0x80340C3C, "GXSetBlendMode", 4},
    {0x80340D40, "GXSetColorUpdate", 1},
    {0x80340D80, "GXSetAlphaUpdate", 1},
    {0x80340DC0, "GXSetZMode", 3},
    {0x80340E38, "GXSetZCompLoc", 1},
    {0x80340F88, "GXSetDither", 1},
    {0x80340FC8, "GXSetDstAlpha", 2},
    {0x80340E78, "GXSetPixelFmt", 2},
    {0x8034101C, "GXSetFieldMask", 2},
    {0x80341054, "GXSetFieldMode", 2},
    {0x8033D408, "GXSetDispCopySrc", 4},
    {0x8033D588, "GXSetDispCopyDst", 2},
    {0x8033D7E4, "GXSetDispCopyYScale", 0},
    {0x8033D768, "GXSetCopyClamp", 1},
    {0x8033D908, "GXSetCopyFilter", 4},
    {0x8033DB30, "GXSetDispCopyGamma", 1},
    {0x8033D73C, "GXSetDispCopyFrame2Field", 1},
    {0x8033DE4C, "GXClearBoundingBox", 0},
    {0x8033CE0C, "GXPokeColorUpdate", 1},
    {0x8033CD68, "GXPokeAlphaUpdate", 1},
    {0x8033CE3C, "GXPokeDither", 1},
    {0x8033CD84, "GXPokeBlendMode", 4},
    {0x8033CD40, "GXPokeAlphaMode", 2},
    {0x8033CD54, "GXPokeAlphaRead", 1},
    {0x8033CE28, "GXPokeDstAlpha", 2},
    {0x8033CE58, "GXPokeZMode", 3},
    {0x803418FC, "GXSetGPMetric", 2},
    {0x80342194, "GXClearGPMetric", 0},
};

u32 callee_addr(const std::string& name) {
  for (const Callee& c : kDefaults)
    if (c.name == name) return c.addr;
  ADD_FAILURE() << name;
  return 0;
}

// The stand-ins note each call; a colour argument shows as the word it points
// at (the pointer into the frame), the matrix as "M" when it holds O on the
// diagonal and Z elsewhere.
void mark_defaults(GxFixture& f) {
  for (const Callee& c : kDefaults) {
    f.stub(c.addr, [&f, c](rt::Cpu& cpu) {
      std::vector<std::string> texts;
      for (u32 i = 0; i < c.args; ++i) {
        const u32 r = cpu.regs.gpr[3 + i];
        if (int(3 + i) == c.colour) {
          const bool in_frame = r >= cpu.regs.gpr[1] && r + 4 <= cpu.regs.gpr[1] + 120;
          texts.push_back(in_frame ? fmt::format("[{:08X}]", rt::read32(cpu, r)) : "colour outside the frame");
        } else if (c.matrix && i == 0) {
          bool identity = true;
          // In three rows of four the diagonal is at words 0, 5 and 10, the multiples of 5. The
          // words must match 1.25 and 0.0625 rather than 1 and 0, so constants built into the code
          // do not pass.
          for (u32 k = 0; k < 12; ++k) identity &= rt::read32(cpu, r + 4 * k) == bits(k % 5 == 0 ? kO : kZ);
          texts.push_back(identity && r >= cpu.regs.gpr[1] ? "M" : "bad matrix");
        } else {
          texts.push_back(fmt::format("{:X}", r));
        }
      }
      f.mmio_log.push_back(fmt::format("{}({})", c.name, fmt::join(texts, ", ")));
    });
  }
}

std::string colour(u32 c) { return fmt::format("[{:08X}]", c); }

struct Expected {
  std::string text;
  u32 target;
  u32 site;  // which bl to the target the call returns after
};

std::vector<Expected> default_calls(const RenderMode& m) {
  std::vector<Expected> out;
  std::map<std::string, u32> sites;
  // A plain add takes the next bl to that target, while same_site keeps the last one handed out. A
  // name must therefore have been added once before same_site is used, or the subtraction would
  // wrap below zero.
  const auto add = [&](const std::string& name, std::vector<std::string> args, bool same_site = false) {
    const u32 site = same_site ? sites[name] - 1 : sites[name]++;
    out.push_back({fmt::format("{}({})", name, fmt::join(args, ", ")), callee_addr(name), site});
  };
  const auto hex = [](std::initializer_list<u32> values) {
    std::vector<std::string> out;
    for (const u32 v : values) out.push_back(fmt::format("{:X}", v));
    return out;
  };
  const auto loop = [&](const std::string& name, u32 from, u32 to,
                        const std::function<std::vector<std::string>(u32)>& args) {
    // Only the first pass opens a new call site; the others return to it, as a bl inside a loop
    // does. The two loops over GXSetTevOrder thus get sites 0 and 1.
    for (u32 i = from; i < to; ++i) add(name, args(i), i != from);
  };
  add("GXSetCopyClear", {colour(kClear), "FFFFFF"});
  // 60 and 125 are 0x3C and 0x7D, the same two matrix numbers that GXLoadTexMtxImm is expected to
  // fill further down.
  loop("GXSetTexCoordGen2", 0, 8, [&](u32 i) { return hex({i, 1, 4 + i, 60, 0, 125}); });
  add("GXSetNumTexGens", hex({1}));
  add("GXClearVtxDesc", {});
  add("GXInvalidateVtxCache", {});
  add("GXSetLineWidth", hex({6, 0}));
  add("GXSetPointSize", hex({6, 0}));
  loop("GXEnableTexOffsets", 0, 8, [&](u32 i) { return hex({i, 0, 0}); });
  add("GXLoadPosMtxImm", {"M", "0"});
  add("GXLoadNrmMtxImm", {"M", "0"});
  add("GXSetCurrentMtx", hex({0}));
  add("GXLoadTexMtxImm", {"M", "3C", "0"});
  add("GXLoadTexMtxImm", {"M", "7D", "0"});
  add("GXSetViewport", {});
  add("GXSetCoPlanar", hex({0}));
  add("GXSetCullMode", hex({2}));
  add("GXSetClipMode", hex({0}));
  // The scissor takes the EFB height, whereas the viewport's float is made from the XFB height.
  // Two of the modes have different values for these, such as 0x210 and 0x22C, so a mix-up shows.
  add("GXSetScissor", hex({0, 0, m.fb_width, m.efb_height}));
  add("GXSetScissorBoxOffset", hex({0, 0}));
  add("GXSetNumChans", hex({0}));
  add("GXSetChanCtrl", hex({4, 0, 0, 1, 0, 0, 2}));
  add("GXSetChanAmbColor", {"4", colour(kAmbient)});
  add("GXSetChanMatColor", {"4", colour(kMaterial)});
  add("GXSetChanCtrl", hex({5, 0, 0, 1, 0, 0, 2}));
  add("GXSetChanAmbColor", {"5", colour(kAmbient)});
  add("GXSetChanMatColor", {"5", colour(kMaterial)});
  add("GXInvalidateTexAll", {});
  add("GXSetTexRegionCallback", hex({at::__GXDefaultTexRegionCallback}));
  add("GXSetTlutRegionCallback", hex({at::__GXDefaultTlutRegionCallback}));
  loop("GXSetTevOrder", 0, 8, [&](u32 s) { return hex({s, s, s, 4}); });
  loop("GXSetTevOrder", 8, 16, [&](u32 s) { return hex({s, 0xFF, 0xFF, 0xFF}); });
  add("GXSetNumTevStages", hex({1}));
  add("GXSetTevOp", hex({0, 3}));
  add("GXSetAlphaCompare", hex({7, 0, 0, 7, 0}));
  add("GXSetZTexture", hex({0, 0x11, 0}));
  // The three setters alternate stage by stage within one loop, so the loop helper, which repeats
  // a single setter, does not fit. Stage 0 opens each site and the later stages reuse it.
  for (u32 s = 0; s < 16; ++s) {
    add("GXSetTevKColorSel", hex({s, 6}), s != 0);
    add("GXSetTevKAlphaSel", hex({s, 0}), s != 0);
    add("GXSetTevSwapMode", hex({s, 0, 0}), s != 0);
  }
  add("GXSetTevSwapModeTable", hex({0, 0, 1, 2, 3}));
  add("GXSetTevSwapModeTable", hex({1, 0, 0, 0, 3}));
  add("GXSetTevSwapModeTable", hex({2, 1, 1, 1, 3}));
  add("GXSetTevSwapModeTable", hex({3, 2, 2, 2, 3}));
  loop("GXSetTevDirect", 0, 16, [&](u32 s) { return hex({s}); });
  add("GXSetNumIndStages", hex({0}));
  loop("GXSetIndTexCoordScale", 0, 4, [&](u32 i) { return hex({i, 0, 0}); });
  add("GXSetFog", {"0", colour(kAmbient)});
  add("GXSetFogRangeAdj", hex({0, 0, 0}));
  add("GXSetBlendMode", hex({0, 4, 5, 0}));
  add("GXSetColorUpdate", hex({1}));
  add("GXSetAlphaUpdate", hex({1}));
  add("GXSetZMode", hex({1, 3, 1}));
  add("GXSetZCompLoc", hex({1}));
  add("GXSetDither", hex({1}));
  add("GXSetDstAlpha", hex({0, 0}));
  add("GXSetPixelFmt", hex({0, 0}));
  add("GXSetFieldMask", hex({1, 1}));
  // 0x1E0 is twice 0xF0, so the second mode gives 1; the first and third have equal heights and
  // give 0.
  add("GXSetFieldMode", hex({m.field, u32(m.vi_height == 2 * m.xfb_height)}));
  add("GXSetDispCopySrc", hex({0, 0, m.fb_width, m.efb_height}));
  add("GXSetDispCopyDst", hex({m.fb_width, m.efb_height}));
  add("GXSetDispCopyYScale", {});
  add("GXSetCopyClamp", hex({3}));
  // The filter gets two addresses inside the render-mode object, at offsets 26 and 50, not copies
  // of the bytes, so the chosen mode is visible here too.
  add("GXSetCopyFilter", hex({m.aa, m.addr + 26, 1, m.addr + 50}));
  add("GXSetDispCopyGamma", hex({0}));
  add("GXSetDispCopyFrame2Field", hex({0}));
  add("GXClearBoundingBox", {});
  add("GXPokeColorUpdate", hex({1}));
  add("GXPokeAlphaUpdate", hex({1}));
  add("GXPokeDither", hex({0}));
  add("GXPokeBlendMode", hex({0, 0, 1, 15}));
  add("GXPokeAlphaMode", hex({7, 0}));
  add("GXPokeAlphaRead", hex({1}));
  add("GXPokeDstAlpha", hex({0, 0}));
  add("GXPokeZMode", hex({1, 7, 1}));
  add("GXSetGPMetric", hex({0x23, 0x16}));
  add("GXClearGPMetric", {});
  return out;
}

std::unique_ptr<GxFixture> defaults_fixture(u32 tv_format) {
  auto f = std::make_unique<GxFixture>(std::initializer_list<const char*>{"vessark/gx/GXInit"});
  f->load(guest_code_sub6_gx_init());
  mark_defaults(*f);
  f->stub(at::VIGetTvFormat, [tv_format](rt::Cpu& cpu) { cpu.regs.gpr[3] = tv_format; });
  set_constants(f->cpu());
  set_render_modes(f->cpu());
  f->set_gx32(0x2C8, 0x11);
  f->set_gx32(0x2CC, 0x22);
  return f;
}

TEST(GxInitGX, SetsTheDefaultStateThroughTheSettersInOrder) {
  // Formats 1 and 2 pick the modes at indexes 2 and 1. Format 0 uses the first, and so do values
  // with no mode of their own, here 3 and 0xFFFFFFFF.
  const std::pair<u32, const RenderMode*> formats[] = {
      {0, &kModes[0]}, {1, &kModes[2]}, {2, &kModes[1]}, {3, &kModes[0]}, {0xFFFFFFFF, &kModes[0]}};
  const auto& code = guest_code_sub6_gx_init();
  for (const auto& [format, mode] : formats) {
    SCOPED_TRACE(fmt::format("TV format {:X}", format));
    auto f = defaults_fixture(format);
    f->call(at::__GXInitGX);
    const std::vector<Expected> expected = default_calls(*mode);
    Log texts;
    for (const Expected& e : expected) texts.push_back(e.text);
    EXPECT_EQ(f->mmio_log, texts);
    // The first call asks for the TV format; the others are the setters.
    ASSERT_EQ(f->calls().size(), expected.size() + 1);
    EXPECT_EQ(f->calls()[0].target, at::VIGetTvFormat);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const testing::StubCall& s = f->calls()[i + 1];
      EXPECT_EQ(s.sp, kFrame) << expected[i].text;
      EXPECT_EQ(s.lr, after_bl(code, at::__GXInitGX, expected[i].target, expected[i].site)) << expected[i].text;
    }
  }
}

TEST(GxInitGX, PassesTheGuestFloatsAndTheRenderModeConvertedByTheBias) {
  const std::pair<u32, const RenderMode*> formats[] = {{0, &kModes[0]}, {1, &kModes[2]}, {2, &kModes[1]}};
  for (const auto& [format, mode] : formats) {
    SCOPED_TRACE(format);
    auto f = defaults_fixture(format);
    f->call(at::__GXInitGX);
    const auto viewport = f->calls_to(callee_addr("GXSetViewport"));
    ASSERT_EQ(viewport.size(), 1u);
    // Float arguments are counted from f1, hence farg(i + 1). The singles are widened to f64, as a
    // float register holds them, and compared by their bits.
    const f64 v[6] = {kZ, kZ, converted(mode->fb_width), converted(mode->xfb_height), kZ, kO};
    for (u32 i = 0; i < 6; ++i)
      EXPECT_EQ(ppc::bits_of(viewport[0].farg(i + 1)), ppc::bits_of(v[i])) << "viewport f" << i + 1;
    const auto fog = f->calls_to(callee_addr("GXSetFog"));
    ASSERT_EQ(fog.size(), 1u);
    const f64 g[4] = {kZ, kO, kN, kO};
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(ppc::bits_of(fog[0].farg(i + 1)), ppc::bits_of(g[i])) << "fog f" << i + 1;
    const auto scale = f->calls_to(callee_addr("GXSetDispCopyYScale"));
    ASSERT_EQ(scale.size(), 1u);
    // The quotient is rounded to single precision before it is widened. Both operands carry the
    // shift by 2^31: 240 and 482 become -(2^31 - 256) and -(2^31 - 512), so the ratio is near 1
    // rather than 240 / 482.
    const f32 ratio = converted(mode->xfb_height) / converted(mode->efb_height);
    EXPECT_EQ(ppc::bits_of(scale[0].farg(1)), ppc::bits_of(f64(ratio)));
  }
}

TEST(GxInitGX, ResetsTheRegionCountersBeforeInstallingTheCallback) {
  auto f = defaults_fixture(0);
  u32 plain = 1, ci = 1;
  f->stub(callee_addr("GXSetTexRegionCallback"), [&](rt::Cpu&) {
    plain = f->gx32(0x2C8);
    ci = f->gx32(0x2CC);
  });
  f->call(at::__GXInitGX);
  EXPECT_EQ(plain, 0u);
  EXPECT_EQ(ci, 0u);
}

// ---------------------------------------------------------------- lockstep

constexpr const char* kGxUnits[] = {"vessark/gx/GXAttr", "vessark/gx/GXBump",     "vessark/gx/GXDisplayList",
                                    "vessark/gx/GXFifo", "vessark/gx/GXFrameBuf", "vessark/gx/GXGeometry",
                                    "vessark/gx/GXInit", "vessark/gx/GXLight",    "vessark/gx/GXMisc",
                                    "vessark/gx/GXPerf", "vessark/gx/GXPixel",    "vessark/gx/GXStubs",
                                    "vessark/gx/GXTev",  "vessark/gx/GXTexture",  "vessark/gx/GXTransform"};

// The whole initialisation with every GX port as its callee, against the
// guest code; the OS, processor and video functions as stand-ins.
TEST(GxInitLockstep, BothInitialisersMatchTheirGuestCode) {
  for (const u32 format : {0u, 1u, 2u}) {
    for (const u32 function : {at::GXInit, at::__GXInitGX}) {
      SCOPED_TRACE(fmt::format("{:08X}, TV format {}", function, format));
      Hardware hardware;
      auto bench = bench_with_hardware(hardware);
      bench->load(guest_code_sub6_gx_init());
      load_code(*bench, guest_code_sub6_gx());
      load_code(*bench, guest_code_sub6_paired_single());
      for (const char* unit : kGxUnits) bench->register_unit(unit);
      // The lambda below captures nothing, and a static can be read without a capture. It is set
      // anew on each pass, before the function runs.
      static u32 tv_format;
      tv_format = format;
      bench->register_port(
          at::VIGetTvFormat, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = tv_format; }, rt::return_kind::r3);
      bench->register_port(at::__cvt_fp2unsigned, cvt_fp2unsigned, rt::return_kind::r3);
      // PPCMfhid2, OSDisableInterrupts, OSGetCurrentThread; PPCMthid2, PPCMtwpar, OSRestoreInterrupts,
      // __OSUnmaskInterrupts, OSInitThreadQueue; __OSSetInterruptHandler.
      for (const u32 stand_in : {0x80335EA8u, 0x80347364u, 0x8034AD3Cu})
        bench->register_port(stand_in, recording_stand_in<0>, rt::return_kind::r3);
      for (const u32 stand_in : {0x80335EB0u, 0x80335EB8u, 0x8034738Cu, 0x803477B4u, 0x8034AD2Cu})
        bench->register_port(stand_in, recording_stand_in<1>, rt::return_kind::r3);
      bench->register_port(0x803473B0, recording_stand_in<2>, rt::return_kind::r3);
      rt::Cpu& cpu = bench->cpu();
      // Here `gx` holds the record's own address, so the FIFO object lies at the same place
      // whether it is reached through the pointer or directly.
      rt::write32(cpu, kGxPointer, kGxLoaded);
      for (u32 off = 0; off < 1268; off += 4) rt::write32(cpu, kGxLoaded + off, kJunk);
      set_constants(cpu);
      set_render_modes(cpu);
      rt::write32(cpu, at::kBusClock, 162000000);
      // GXInit stores these base addresses itself, but __GXInitGX is also run alone here, without
      // that step, so they are put in place beforehand.
      rt::write32(cpu, at::__cpReg, 0xCC000000);
      rt::write32(cpu, at::__peReg, 0xCC001000);
      write_texgen_jump_tables(cpu);
      cpu.regs.gpr[3] = 0x81000000;
      cpu.regs.gpr[4] = 0x40000;
      expect_clean_check(*bench, function);
      // An empty log would mean that the two runs agreed without sending anything.
      EXPECT_FALSE(hardware.log.empty());
    }
  }
}

}  // namespace
}  // namespace korv::game::sub6_tests
