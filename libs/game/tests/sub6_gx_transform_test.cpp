// The GX transform unit: scissor, scissor box offset and clip mode words,
// the projection and viewport kept and sent (and read back), the immediate
// matrix loads with their headers, the matrix index, and the projection of
// points to the screen; lockstep against the guest code in both
// floating-point modes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "sub6_fixture.h"

// Runs guest GX transform functions one at a time on a prepared record and checks three outputs:
// the words sent to the hardware, the record fields kept, and the stores made in guest memory.
// Most tests build a new fixture for each case, fill registers and memory, call by guest address
// and compare with values worked out by hand. Where one function calls another, the callee is
// stubbed so that its arguments, stack pointer and return address can be read. The final test
// drives the same functions with special and random operands through the lockstep check.
const korv::testing::GuestCode& guest_code_sub6_paired_single();

namespace korv::game::sub6_tests {
namespace {

namespace at {
// Guest entry addresses. The same constant serves to call a function directly and to stub it when
// another function is the one under test.
constexpr u32 __GXSetRange = 0x803410D4;
constexpr u32 GXProject = 0x80341148;
constexpr u32 GXSetProjection = 0x803412BC;
constexpr u32 GXGetProjectionv = 0x80341390;
constexpr u32 WriteMTXPS4x3 = 0x80341408;
constexpr u32 WriteMTXPS3x3from3x4 = 0x8034143C;
constexpr u32 WriteMTXPS4x2 = 0x80341470;
constexpr u32 GXLoadPosMtxImm = 0x80341494;
constexpr u32 GXLoadNrmMtxImm = 0x803414D0;
constexpr u32 GXSetCurrentMtx = 0x80341510;
constexpr u32 GXLoadTexMtxImm = 0x8034154C;
constexpr u32 GXSetViewportJitter = 0x803415D0;
constexpr u32 GXSetViewport = 0x803416EC;
constexpr u32 GXGetViewportv = 0x80341710;
constexpr u32 GXSetScissor = 0x8034175C;
constexpr u32 GXSetScissorBoxOffset = 0x8034180C;
constexpr u32 GXSetClipMode = 0x80341850;
constexpr u32 __GXSetMatrixIndex = 0x80341878;
}  // namespace at

// Byte offsets into the record at kGx. The flag at kNoBp is a halfword and kRangeOn a byte; the
// others are words. The six projection parameters run from 0x424 up to the viewport at 0x43C,
// whose six words end at kRangeOn.
constexpr u32 kNoBp = 0x002;
constexpr u32 kMtxIndexA = 0x080;
constexpr u32 kMtxIndexB = 0x084;
constexpr u32 kScissorTL = 0x0F8;
constexpr u32 kScissorBR = 0x0FC;
constexpr u32 kProjKind = 0x420;
constexpr u32 kProjParams = 0x424;
constexpr u32 kViewport = 0x43C;
constexpr u32 kRangeOn = 0x454;
constexpr u32 kRangeCenter = 0x458;

// Scratch guest memory for inputs and results. The gaps hold the largest operand used here, 16
// words for a matrix, 7 for a projection vector and 6 for a viewport, so operands overlap only
// where a test passes overlapping addresses on purpose.
constexpr u32 kMatrix = 0x80450000;
constexpr u32 kVector = 0x80450100;
constexpr u32 kViewVector = 0x80450140;
constexpr u32 kResults = 0x80450180;

// Each call gives a fresh record, so cases cannot leak state into each other. The range flag is
// not set here; a test that wants the range routine called must set it.
std::unique_ptr<GxFixture> transform() {
  auto f =
      std::make_unique<GxFixture>(std::initializer_list<const char*>{"vessark/gx/GXTransform", "vessark/gx/GXStubs"});
  f->load(guest_code_sub6_paired_single());
  // Neither 0 nor 1, so a later check for either value proves that the function under test wrote
  // the flag.
  f->set_gx16(kNoBp, 0x5A5A);
  return f;
}

// Stores consecutive singles from addr upwards, four bytes apart.
void set_singles(GxFixture& f, u32 addr, std::initializer_list<f32> values) {
  u32 i = 0;
  for (const f32 v : values) f.set_f32(addr + 4 * i++, v);
}

// The words written to the FIFO window (a paired store's second word goes to
// the window address + 4), in order; bytes and halfwords as they are.
Log fifo_window(const Log& log) {
  // Keeps log order and drops accesses outside the window. An entry for the second address is
  // rebuilt so that it compares equal to a plain word write: the prefix "write ", eight address
  // digits and " 4 " is 17 characters long, and the text after it holds the value.
  Log out;
  for (const std::string& e : log) {
    if (e.starts_with(fmt::format("write {:08X} ", kFifo))) out.push_back(e);
    if (e.starts_with(fmt::format("write {:08X} 4 ", kFifo + 4)))
      out.push_back(hw_write(kFifo, 4, 0).substr(0, 17) + e.substr(17));
  }
  return out;
}

// Both corners are biased by 342 (0x156), with x shifted up by 12 and y in the low bits. For 640
// by 480 the far corner is 342 + 640 - 1 = 0x3D5 and 342 + 480 - 1 = 0x335, giving 0x213D5335.
// Only two eleven-bit fields are cleared first, so bits 11 and 23 of the old word stay, and the
// sums are then ORed in without a mask. That is why a top of 2000 + 342 = 0x926 sets bit 11.
TEST(GxSetScissor, InsertsTheCornersUnmaskedAndSendsBothWords) {
  struct Case {
    const char* name;
    std::array<u32, 4> args;
    u32 tl_before, br_before, tl, br;
  };
  // In the wrapping case 0xFFFFFEAA + 342 is 0, so the first corner adds nothing. The second
  // becomes 0 + 0 - 1, and its all-ones value fills the whole word.
  const Case cases[] = {
      {"screen", {0, 0, 640, 480}, 0x20000000, 0x21000000, 0x20156156, 0x213D5335},
      {"other bits kept", {0, 0, 640, 480}, 0x20FFF800, 0x21000800, 0x20956956, 0x213D5B35},
      {"a top beyond eleven bits sets bit 11", {0, 2000, 10, 10}, 0x20000000, 0x21000000, 0x20156926, 0x2115F92F},
      {"a left beyond eleven bits reaches the register byte",
       {0x1000, 0, 1, 1},
       0x20000000,
       0x21000000,
       0x21156156,
       0x21156156},
      {"sums wrap", {0xFFFFFEAA, 0xFFFFFEAA, 0, 0}, 0x20000000, 0x21000000, 0x20000000, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = transform();
    f->set_gx32(kScissorTL, c.tl_before);
    f->set_gx32(kScissorBR, c.br_before);
    const auto log = f->call_with(at::GXSetScissor, {c.args[0], c.args[1], c.args[2], c.args[3]});
    EXPECT_EQ(f->gx32(kScissorTL), c.tl);
    EXPECT_EQ(f->gx32(kScissorBR), c.br);
    // The first corner must go out before the second, and the flag must end at 0 after these
    // register writes. The XF senders below leave it at 1.
    EXPECT_EQ(f->mmio_log, bp(c.tl) + bp(c.br));
    EXPECT_EQ(f->gx16(kNoBp), 0u);
    EXPECT_EQ(stores_off_stack(log).size(), 5u) << "four record writes and the flag";
  }
}

// Each offset gets 342 added and is shifted right by one; x lands in the low ten bits and y is
// shifted up by ten. For 0, 0 both halves are 171 (0xAB), and 0xAB << 10 | 0xAB is 0x2ACAB under
// the 0x59 byte. Bits 10 to 19 of the x half are dropped, but higher bits of either half can reach
// bits 20 to 23: with 0x7FE the y half is 0x4AA, whose bit 10 becomes bit 20 of the word.
TEST(GxSetScissorBoxOffset, HalvesTheOffsetsIntoOneWord) {
  const std::tuple<u32, u32, u32> cases[] = {
      {0, 0, 0x5902ACAB},
      {0xFFFFFEAA, 0xFFFFFEAA, 0x59000000},  // -342, -342
      {0x00E00000, 0, 0x5972ACAB},           // bits 20-23 of the x half survive
      {0xFFFFFEA8, 0xFFFFFEAA, 0x59F003FF},  // -344: the logical shift of -2
      {0x7FE, 0x7FE, 0x5912A8AA},
  };
  for (const auto& [x, y, word] : cases) {
    auto f = transform();
    f->call_with(at::GXSetScissorBoxOffset, {x, y});
    EXPECT_EQ(f->mmio_log, bp(word)) << std::hex << x << " " << y;
    EXPECT_EQ(f->gx16(kNoBp), 0u);
  }
}

TEST(GxSetClipMode, SendsTheModeWordUnchanged) {
  auto f = transform();
  f->call_with(at::GXSetClipMode, {0x12345678});
  EXPECT_EQ(f->mmio_log, xf(0x1005, {0x12345678}));
  EXPECT_EQ(f->gx16(kNoBp), 1u);
}

// Six matrix elements are kept and sent, followed by the type as a seventh word. Only type 1 takes
// column 3 of the first two rows; the other types tried, 2 and 0xFFFFFFFF included, take column 2.
// The patterns are compared as raw words, so a conversion that quieted the NaN or flushed the
// subnormal would show.
TEST(GxSetProjection, KeepsAndSendsTheParametersOfItsType) {
  // Element [r][c] = a distinct pattern, including a signalling NaN and a subnormal that a copy as
  // singles must keep.
  std::array<u32, 16> m;
  for (u32 i = 0; i < 16; ++i) m[i] = 0x3F800000 + (i << 16);
  m[0] = 0x7FA00001;
  m[5] = 0x00000003;
  struct Case {
    u32 type;
    u32 p2, p4;  // elements taken for p2 and p4
  };
  const Case cases[] = {{0, 2, 6}, {1, 3, 7}, {2, 2, 6}, {0xFFFFFFFF, 2, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto f = transform();
    for (u32 i = 0; i < 16; ++i) f->set_u32(kMatrix + 4 * i, m[i]);
    for (const u8 mode : kBothModes) {
      const FpModeScope scope(mode);
      f->mmio_log.clear();
      const auto log = f->call_with(at::GXSetProjection, {kMatrix, c.type});
      const u32 p[6] = {m[0], m[c.p2], m[5], m[c.p4], m[10], m[11]};
      // The upper half of the header is the word count less one: 6 announces the six parameters
      // and the type.
      Log expected = fifo8(0x10) + fifo32(0x00061020);
      for (const u32 w : p) expected = expected + fifo32(w);
      EXPECT_EQ(f->mmio_log, expected + fifo32(c.type));
      std::vector<std::string> stores = {fmt::format("{:08X}: {:08X}", kGx + kProjKind, c.type)};
      // The order of the stores into the record differs from the FIFO order: parameters 0, 2, 4
      // and 5 go first, then the two that depend on the type.
      for (const u32 k : {0u, 2u, 4u, 5u, 1u, 3u})
        stores.push_back(fmt::format("{:08X}: {:08X}", kGx + kProjParams + 4 * k, p[k]));
      stores.push_back(fmt::format("{:08X}: 0001", kGx + kNoBp));
      EXPECT_EQ(stores_off_stack(log), stores) << "mode " << int(mode);
    }
  }
}

// The type is converted as an unsigned integer and rounded to single: 0x80000001 gives 2^31
// instead of a negative number, and 0x01000001, halfway between two singles, goes to the even one,
// 2^24. The parameters are NaN patterns that must come back bit for bit.
TEST(GxGetProjectionv, GivesTheTypeAsASingleAndTheParameters) {
  const std::pair<u32, u32> types[] = {
      {0, 0x00000000}, {1, 0x3F800000}, {0x80000001, 0x4F000000}, {0xFFFFFFFF, 0x4F800000}, {0x01000001, 0x4B800000}};
  for (const auto& [type, single_type] : types) {
    auto f = transform();
    f->set_gx32(kProjKind, type);
    for (u32 i = 0; i < 6; ++i) f->set_gx32(kProjParams + 4 * i, 0x7F800001 + i);
    const auto log = f->call_with(at::GXGetProjectionv, {kVector});
    std::vector<std::string> expected = {fmt::format("{:08X}: {:08X}", kVector, single_type)};
    for (u32 i = 0; i < 6; ++i) expected.push_back(fmt::format("{:08X}: {:08X}", kVector + 4 + 4 * i, 0x7F800001 + i));
    EXPECT_EQ(stores_off_stack(log), expected) << std::hex << type;
  }
}

// The scales are half the width and minus half the height, and the origins add 342 to the centre:
// 342 + 10 + 50 = 402. Only field 0 shifts the top by half a line, and the shifted top is what the
// record keeps and the getter returns.
TEST(GxSetViewportJitter, KeepsTheViewportAndSendsScaleAndOrigin) {
  struct Case {
    const char* name;
    std::array<f32, 6> v;
    u32 field;
    std::array<f32, 6> sent;  // sx, sy, sz, ox, oy, zmax
    f32 top;
  };
  // The depth scale in the last case depends on rounding order. The far product 0.75 * 16777215 is
  // 12582911.25, which rounds to 12582911 as a single. Subtracting the near product 4194303.75
  // leaves 8388607.25, a tie that goes to the even 8388607.0. Multiplying the difference 0.5
  // directly would give 8388607.5 instead.
  const Case cases[] = {
      {"field 1", {0, 0, 640, 480, 0, 1}, 1, {320, -240, 16777215, 662, 582, 16777215}, 0},
      {"field 0 moves the top", {0, 0, 640, 480, 0, 1}, 0, {320, -240, 16777215, 662, 581.5f, 16777215}, -0.5f},
      {"any other field", {10, 20, 100, 50, 0.25f, 0.75f}, 0x100, {50, -25, 8388607.0f, 402, 387, 12582911.0f}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = transform();
    f->stub(at::__GXSetRange);
    // The six floating-point arguments go in f1 to f6 and the field in r3, so the registers are
    // filled by hand before a plain call.
    for (u32 i = 0; i < 6; ++i) f->cpu().regs.fpr[1 + i].ps0 = c.v[i];
    f->cpu().regs.gpr[3] = c.field;
    f->call(at::GXSetViewportJitter);
    Log expected = fifo8(0x10) + fifo32(0x0005101A);
    for (const f32 s : c.sent) expected = expected + fifo_f32(s);
    EXPECT_EQ(f->mmio_log, expected);
    const f32 kept[6] = {c.v[0], c.top, c.v[2], c.v[3], c.v[4], c.v[5]};
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(f->gx32(kViewport + 4 * i), bits(kept[i])) << i;
    EXPECT_EQ(f->gx16(kNoBp), 1u);
    EXPECT_TRUE(f->calls().empty()) << "no range adjustment";
    // What was kept comes back.
    f->call_with(at::GXGetViewportv, {kVector});
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(f->read32(kVector + 4 * i), bits(kept[i])) << i;
  }
}

// Any nonzero flag byte counts as set, hence both 1 and 0x80. With f1 to f6 holding 0.5 to 5.5,
// near is the fifth argument, 4.5, and it must arrive as the first argument of the range routine,
// with the stored centre as the second.
TEST(GxSetViewportJitter, PassesNearAndTheRangeCentreToTheRangeRoutineWhenTheFlagIsSet) {
  for (const u8 flag : {u8(1), u8(0x80)}) {
    auto f = transform();
    f->stub(at::__GXSetRange);
    f->set_gx8(kRangeOn, flag);
    f->set_gx32(kRangeCenter, bits(320.5f));
    for (u32 i = 0; i < 6; ++i) f->cpu().regs.fpr[1 + i].ps0 = f64(i) + 0.5;
    f->cpu().regs.gpr[3] = 1;
    f->call(at::GXSetViewportJitter);
    ASSERT_EQ(f->calls().size(), 1u);
    const testing::StubCall& s = f->calls()[0];
    EXPECT_EQ(s.farg(1), 4.5);
    EXPECT_EQ(s.farg(2), 320.5);
    EXPECT_EQ(s.sp, testing::kStackTop - 96);
    EXPECT_EQ(s.lr, after_bl(guest_code_sub6_paired_single(), at::GXSetViewportJitter, at::__GXSetRange));
    // The header byte, the header word and six values: the range call neither replaces nor repeats
    // the viewport load.
    EXPECT_EQ(fifo_of(f->mmio_log).size(), 8u);
  }
}

// The range routine itself does nothing: no store, no hardware access, every
// register as it was (the FIFO and the record included).
TEST(GxSetRange, ChangesNoRegisterAndNoMemory) {
  GxFixture f({"vessark/gx/GXStubs"});
  rt::Regs& r = f.cpu().regs;
  // Every register gets its own value, and the two halves of a floating-point register differ too,
  // so a swap or a copy between registers shows.
  for (u32 i = 0; i < 32; ++i) {
    r.gpr[i] = 0x80470000 + 0x1111 * i;
    r.fpr[i] = {f64(i) + 0.25, -f64(i) - 0.75};
  }
  r.gpr[1] = testing::kStackTop - 64;
  r.fpr[1].ps0 = 0.125;
  r.fpr[2] = {std::numeric_limits<f64>::quiet_NaN(), 320.5};
  r.cr = 0x12345678;
  r.ctr = 0x803410D4;
  r.xer = 0x20000000;
  r.fpscr = 0x000000F8;
  // This snapshot is taken after the special values are in place; it must stay below them, or the
  // comparison would use stale registers.
  const rt::Regs before = r;
  const mem::WriteLog log = f.call(at::__GXSetRange);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(f.mmio_log.empty());
  for (u32 i = 0; i < 32; ++i) {
    EXPECT_EQ(r.gpr[i], before.gpr[i]) << "r" << i;
    // Compared as bits because f2 holds a NaN, which never equals itself as a number.
    EXPECT_EQ(std::bit_cast<u64>(r.fpr[i].ps0), std::bit_cast<u64>(before.fpr[i].ps0)) << "f" << i;
    EXPECT_EQ(std::bit_cast<u64>(r.fpr[i].ps1), std::bit_cast<u64>(before.fpr[i].ps1)) << "f" << i;
  }
  EXPECT_EQ(r.cr, before.cr);
  EXPECT_EQ(r.ctr, before.ctr);
  EXPECT_EQ(r.xer, before.xer);
  EXPECT_EQ(r.fpscr, before.fpscr);
}

// The setter must supply field 1 itself, so r3 starts at 7 to show that an incoming value is not
// passed on.
TEST(GxSetViewport, CallsTheJitterSetterWithFieldOneAndSingleArguments) {
  auto f = transform();
  f->stub(at::GXSetViewportJitter);
  // The second value lies just above the midpoint between 1 and the next single, so it must round
  // up to 1 + 2^-23. 1e39 exceeds the single range and becomes infinity, and the signalling NaN
  // must keep its payload without being quieted.
  const f64 args[6] = {0.1, 1.0 + 0x1p-24 + 0x1p-30, -0.0, ppc::double_of(0x7FF4000000000001), 1e39, 480.0};
  for (u32 i = 0; i < 6; ++i) f->cpu().regs.fpr[1 + i].ps0 = args[i];
  f->cpu().regs.gpr[3] = 7;
  f->call(at::GXSetViewport);
  ASSERT_EQ(f->calls().size(), 1u);
  const testing::StubCall& s = f->calls()[0];
  EXPECT_EQ(s.arg(3), 1u);
  EXPECT_EQ(s.sp, testing::kStackTop - 8);
  EXPECT_EQ(s.lr, after_bl(guest_code_sub6_paired_single(), at::GXSetViewport, at::GXSetViewportJitter));
  // Each rounded to single; the NaN as it is.
  const u64 expected[6] = {ppc::bits_of(f64(0.1f)),
                           ppc::bits_of(f64(1.0f + 0x1p-23f)),
                           ppc::bits_of(-0.0),
                           0x7FF4000000000001,
                           ppc::bits_of(std::numeric_limits<f64>::infinity()),
                           ppc::bits_of(480.0)};
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(ppc::bits_of(s.farg(i + 1)), expected[i]) << "f" << i + 1;
}

// The low half of the header is the destination: slot * 4 for positions, 0x400 + slot * 3 for
// normals (slot 9 gives 0x41B), slot * 4 for textures below 64 and 0x500 + (slot - 64) * 4 from
// there on. The comparison is unsigned, so slot -1 takes the last formula: -65 * 4 + 0x500 =
// 0x3FC. The upper half is the word count less one.
TEST(GxLoadMtxImm, SendsTheHeaderThenTheWriterStreamsTheMatrix) {
  struct Case {
    const char* name;
    u32 function;
    std::array<u32, 3> args;
    u32 header;
    std::vector<u32> elements;  // indices into the matrix, in FIFO order
  };
  const std::vector<u32> all12 = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  const std::vector<u32> all8 = {0, 1, 2, 3, 4, 5, 6, 7};
  // The upper 3x3 part of a 3x4 matrix; the fourth element of each row (3, 7, 11) is skipped.
  const std::vector<u32> upper = {0, 1, 2, 4, 5, 6, 8, 9, 10};
  const Case cases[] = {
      {"position slot 3", at::GXLoadPosMtxImm, {kMatrix, 3}, 0x000B000C, all12},
      {"position slot 0x10000 unmasked", at::GXLoadPosMtxImm, {kMatrix, 0x10000}, 0x000B0000 | 0x40000, all12},
      {"normal slot 0", at::GXLoadNrmMtxImm, {kMatrix, 0}, 0x00080400, upper},
      {"normal slot 9", at::GXLoadNrmMtxImm, {kMatrix, 9}, 0x0008041B, upper},
      {"texture slot 30, 3x4", at::GXLoadTexMtxImm, {kMatrix, 30, 0}, 0x000B0078, all12},
      {"texture slot 64, 2x4", at::GXLoadTexMtxImm, {kMatrix, 64, 1}, 0x00070500, all8},
      {"form 2: twelve announced, eight sent", at::GXLoadTexMtxImm, {kMatrix, 2, 2}, 0x000B0008, all8},
      {"slot -1 counts as 64 or more", at::GXLoadTexMtxImm, {kMatrix, 0xFFFFFFFF, 0}, 0x000B03FC, all12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = transform();
    for (u32 i = 0; i < 12; ++i) f->set_u32(kMatrix + 4 * i, 0x41000000 + i);
    f->call_with(c.function, {c.args[0], c.args[1], c.args[2]});
    Log expected = fifo8(0x10) + fifo32(c.header);
    for (const u32 e : c.elements) expected = expected + fifo32(0x41000000 + e);
    // The writers use paired stores, whose second word lands at the window address + 4. The log is
    // therefore brought into one form before it is compared.
    EXPECT_EQ(fifo_window(f->mmio_log), expected);
  }
}

// Form 0 selects the twelve-element writer for textures and the nonzero form 3 the eight-element
// one. The matrix pointer must reach the writer unchanged, with the FIFO address as its second
// argument.
TEST(GxLoadMtxImm, CallsItsWriterWithTheMatrixAndTheFifo) {
  const std::tuple<u32, std::array<u32, 3>, u32> cases[] = {
      {at::GXLoadPosMtxImm, {kMatrix, 1, 0}, at::WriteMTXPS4x3},
      {at::GXLoadNrmMtxImm, {kMatrix, 1, 0}, at::WriteMTXPS3x3from3x4},
      {at::GXLoadTexMtxImm, {kMatrix, 1, 0}, at::WriteMTXPS4x3},
      {at::GXLoadTexMtxImm, {kMatrix, 1, 3}, at::WriteMTXPS4x2},
  };
  for (const auto& [function, args, writer] : cases) {
    SCOPED_TRACE(fmt::format("{:08X} form {}", function, args[2]));
    auto f = transform();
    f->stub(writer);
    f->call_with(function, {args[0], args[1], args[2]});
    ASSERT_EQ(f->calls().size(), 1u);
    EXPECT_EQ(f->calls()[0].arg(3), kMatrix);
    EXPECT_EQ(f->calls()[0].arg(4), kFifo);
    EXPECT_EQ(f->calls()[0].sp, testing::kStackTop - 8);
    EXPECT_EQ(f->calls()[0].lr, after_bl(guest_code_sub6_paired_single(), function, writer));
  }
}

// The low six bits of the kept word are replaced and the rest stays: slot 3 over all ones gives
// 0xFFFFFFC3. The updated word then goes out twice, to the CP register and to the XF register.
TEST(GxSetCurrentMtx, KeepsTheSlotUnmaskedAndSendsTheMatrixIndex) {
  const std::tuple<u32, u32, u32> cases[] = {{3, 0xFFFFFFFF, 0xFFFFFFC3}, {0x41, 0x12345678, 0x12345641}, {0, 0x3F, 0}};
  for (const auto& [slot, before, after] : cases) {
    SCOPED_TRACE(slot);
    auto f = transform();
    f->set_gx32(kMtxIndexA, before);
    // A distinct pattern in the neighbouring word, so that sending the wrong one of the two would
    // fail the comparison.
    f->set_gx32(kMtxIndexB, 0xBBBBBBBB);
    f->call_with(at::GXSetCurrentMtx, {slot});
    EXPECT_EQ(f->gx32(kMtxIndexA), after);
    EXPECT_EQ(f->mmio_log, cp(0x30, after) + xf(0x1018, {after}));
    EXPECT_EQ(f->gx16(kNoBp), 1u);
  }
}

// The attribute is compared as a signed number: below 5 selects the first word, 5 and above the
// second. So 0xFFFFFFFF and 0x80000000 count as negative and take the first, while 0x7FFFFFFF
// takes the second.
TEST(GxSetMatrixIndex, SendsTheWordOfTheAttribute) {
  const std::pair<u32, bool> cases[] = {{0, false},          {4, false},          {5, true},         {8, true},
                                        {0xFFFFFFFF, false}, {0x80000000, false}, {0x7FFFFFFF, true}};
  for (const auto& [attribute, second] : cases) {
    auto f = transform();
    f->set_gx32(kMtxIndexA, 0xAAAA0001);
    f->set_gx32(kMtxIndexB, 0xBBBB0002);
    f->call_with(at::__GXSetMatrixIndex, {attribute});
    EXPECT_EQ(f->mmio_log, second ? cp(0x40, 0xBBBB0002) + xf(0x1019, {0xBBBB0002})
                                  : cp(0x30, 0xAAAA0001) + xf(0x1018, {0xAAAA0001}))
        << std::hex << attribute;
    EXPECT_EQ(f->gx16(kNoBp), 1u);
  }
}

struct ProjectCase {
  const char* name;
  std::array<f64, 3> point;
  std::array<f32, 7> projection;
  std::array<f32, 3> screen;
  u32 results = kResults;  // where the three results go
};

TEST(GxProject, MapsAPointToTheScreen) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const ProjectCase cases[] = {
      {"orthographic origin", {0, 0, 0}, {1, 1, 0, 1, 0, 1, 0}, {320, 240, 1}},
      {"perspective", {1, 0.5, -2}, {0, 1, 0, 1, 0, -1, -2}, {480, 180, 1}},
      {"perspective with p0 = -0", {1, 0.5, -2}, {-0.0f, 1, 0, 1, 0, -1, -2}, {480, 180, 1}},
      {"a NaN p0 is orthographic", {0, 0, 0}, {nan, 1, 0, 1, 0, 1, 0}, {320, 240, 1}},
      {"orthographic with offsets", {2, -1, 3}, {1, 0.5f, 0.25f, 2, -0.5f, 0.5f, 0.125f}, {720, 840, 2.625f}},
  };
  for (const ProjectCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = transform();
    // An identity 3x4 matrix, so the eye-space point equals the input and the expected values
    // depend on the projection and viewport alone.
    set_singles(*f, kMatrix, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0});
    for (u32 i = 0; i < 7; ++i) f->set_f32(kVector + 4 * i, c.projection[i]);
    set_singles(*f, kViewVector, {0, 0, 640, 480, 0, 1});
    for (u32 i = 0; i < 3; ++i) f->cpu().regs.fpr[1 + i].ps0 = c.point[i];
    const auto log = f->call_with(at::GXProject, {kMatrix, kVector, kViewVector, kResults, kResults + 4, kResults + 8});
    for (u32 i = 0; i < 3; ++i)
      EXPECT_EQ(f->read32(kResults + 4 * i), bits(c.screen[i])) << i << ": " << f->readf(kResults + 4 * i);
    // The eye-space point goes through the frame; the results in order.
    const std::vector<std::string> stores = stores_off_stack(log);
    ASSERT_EQ(stores.size(), 3u);
    for (u32 i = 0; i < 3; ++i) EXPECT_TRUE(stores[i].starts_with(fmt::format("{:08X}", kResults + 4 * i)));
  }
}

// With z = 0 the factor 1 / -z is minus infinity. Screen x is then minus infinity, y is NaN
// because 0 is multiplied by infinity, and the depth term -2 times minus infinity gives plus
// infinity.
TEST(GxProject, APointInThePlaneOfTheEyeDividesByMinusZero) {
  auto f = transform();
  set_singles(*f, kMatrix, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0});
  set_singles(*f, kVector, {0, 1, 0, 1, 0, -1, -2});
  set_singles(*f, kViewVector, {0, 0, 640, 480, 0, 1});
  f->cpu().regs.fpr[1].ps0 = 1;
  f->call_with(at::GXProject, {kMatrix, kVector, kViewVector, kResults, kResults + 4, kResults + 8});
  EXPECT_EQ(f->read32(kResults), 0xFF800000u) << "wc = 1 / -0";
  EXPECT_TRUE(std::isnan(f->readf(kResults + 4)));
  EXPECT_EQ(f->read32(kResults + 8), 0x7F800000u);
}

// The results are stored as they are computed, and the viewport is read again afterwards. Screen y
// = 240 replaces the far value 1, so the depth becomes 240 + 0 = 240. Reading the whole viewport
// up front would give 1.
TEST(GxProject, AResultStoredOverTheViewportChangesTheLaterOnes) {
  auto f = transform();
  set_singles(*f, kMatrix, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0});
  set_singles(*f, kVector, {1, 1, 0, 1, 0, 1, 0});
  set_singles(*f, kViewVector, {0, 0, 640, 480, 0, 1});
  // Screen y goes over vp5 (the far value) before the depth reads it.
  f->call_with(at::GXProject, {kMatrix, kVector, kViewVector, kResults, kViewVector + 20, kResults + 8});
  EXPECT_EQ(f->readf(kResults), 320.0f);
  EXPECT_EQ(f->readf(kViewVector + 20), 240.0f);
  EXPECT_EQ(f->readf(kResults + 8), 240.0f);
}

// Against the guest code, over special and random values in both modes.
TEST(GxTransformLockstep, EveryFunctionMatchesItsGuestCode) {
  Hardware hardware;
  auto bench = bench_with_hardware(hardware);
  load_code(*bench, guest_code_sub6_paired_single());
  bench->register_unit("vessark/gx/GXTransform");
  bench->register_unit("vessark/gx/GXStubs");
  rt::Cpu& cpu = bench->cpu();
  rt::write32(cpu, kGxPointer, kGx);
  const std::vector<u32> specials = special_singles();
  // A fixed seed, so a failing case number can be reproduced by running the test again.
  std::mt19937 random(0x7F0);
  const auto word = [&](int n) {
    const f32 ordinary = std::uniform_real_distribution<f32>(-700.0f, 700.0f)(random);
    // One operand in four comes from the special singles. Callers pass n plus the operand's index,
    // so the special positions move from case to case.
    return n % 4 == 0 ? specials[random() % specials.size()] : bits(ordinary);
  };
  for (const u8 mode : kBothModes) {
    const FpModeScope scope(mode);
    for (int n = 0; n < 150; ++n) {
      for (u32 i = 0; i < 16; ++i) rt::write32(cpu, kMatrix + 4 * i, word(n + int(i)));
      for (u32 i = 0; i < 7; ++i) rt::write32(cpu, kVector + 4 * i, word(n + int(i)));
      // Every third case forces p0 to plus or minus zero; random values would seldom hit it, and
      // the perspective path would hardly be tried.
      if (n % 3 == 0) rt::write32(cpu, kVector, n % 2 ? 0 : 0x80000000);
      for (u32 i = 0; i < 6; ++i) rt::write32(cpu, kViewVector + 4 * i, word(n + int(i)));
      for (u32 off = 0x0F8; off < 0x100; off += 4) rt::write32(cpu, kGx + off, 0x20000000 + off * 0x10001);
      rt::write32(cpu, kGx + kMtxIndexA, 0x12345678 + u32(n));
      rt::write32(cpu, kGx + kMtxIndexB, 0x87654321 - u32(n));
      rt::write32(cpu, kGx + kProjKind, u32(n % 3));
      rt::write8(cpu, kGx + kRangeOn, u8(n % 2));
      rt::write32(cpu, kGx + kRangeCenter, word(n));
      // Singles in f1-f6 (GXSetViewport passes them on as they are); doubles for the jitter setter and
      // the projected point, which round them themselves.
      for (u32 i = 1; i <= 6; ++i) cpu.regs.fpr[i] = {ppc::single_to_double(word(n + int(i))), -2.0};
      cpu.regs.fpscr = 0;
      // Each call below restarts from these registers, so what one function leaves in them does
      // not feed the next.
      const rt::Regs start = cpu.regs;
      const u32 a = u32(random());
      struct Call {
        u32 addr;
        std::array<u32, 6> r;
        bool doubles = false;
      };
      // The second projection call writes its results over the viewport it reads, which ties the
      // order of loads and stores to the guest's. The ranges cross the branch points: texture
      // slots run to 99, past 64, projection types from 0 to 3, and the matrix index attribute
      // from -2 to 7 around the limit of 5.
      const Call calls[] = {
          {at::GXProject, {kMatrix, kVector, kViewVector, kResults, kResults + 4, kResults + 8}, true},
          {at::GXProject, {kMatrix, kVector, kViewVector, kViewVector + 8, kViewVector + 20, kViewVector}},
          {at::GXSetProjection, {kMatrix, u32(n % 4)}},
          {at::GXGetProjectionv, {kVector}},
          {at::GXLoadPosMtxImm, {kMatrix, a % 70}},
          {at::GXLoadNrmMtxImm, {kMatrix, a % 12}},
          {at::GXSetCurrentMtx, {a % 80}},
          {at::GXLoadTexMtxImm, {kMatrix, a % 100, a % 3}},
          {at::GXSetViewportJitter, {u32(n % 3)}, true},
          {at::GXSetViewport, {0}},
          {at::GXGetViewportv, {kVector}},
          {at::GXSetScissor, {a % 2000, a >> 21, u32(n) * 7, a % 1024}},
          {at::GXSetScissorBoxOffset, {a, a >> 5}},
          {at::GXSetClipMode, {a}},
          {at::__GXSetMatrixIndex, {u32(n % 10) - 2}},
      };
      for (const Call& c : calls) {
        SCOPED_TRACE(fmt::format("mode {}, case {}, {:08X}", mode, n, c.addr));
        cpu.regs = start;
        if (c.doubles)
          for (u32 i = 1; i <= 6; ++i)
            if (n % 5 != 0) cpu.regs.fpr[i].ps0 = std::uniform_real_distribution<f64>(-700.0, 700.0)(random);
        for (u32 i = 0; i < 6; ++i) cpu.regs.gpr[3 + i] = c.r[i];
        expect_clean_check(*bench, c.addr);
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::sub6_tests
