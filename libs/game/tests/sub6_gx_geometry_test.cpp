// Primitive begin, display-list calls, the dirty-state flush, the flush
// primitive and the line, point, cull, co-planar and gen-mode setters: the
// calls they make in order, the FIFO items, and the GX record's words.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "rt/access.h"

#include "sub6_fixture.h"

const korv::testing::GuestCode& guest_code_sub6_gx();

namespace korv::game::sub6_tests {
namespace {

namespace at {
constexpr u32 __GXSetDirtyState = 0x8033D050;
constexpr u32 GXBegin = 0x8033D0DC;
constexpr u32 __GXSendFlushPrim = 0x8033D1B8;
constexpr u32 GXSetLineWidth = 0x8033D240;
constexpr u32 GXSetPointSize = 0x8033D298;
constexpr u32 GXEnableTexOffsets = 0x8033D2EC;
constexpr u32 GXSetCullMode = 0x8033D350;
constexpr u32 GXSetCoPlanar = 0x8033D3A0;
constexpr u32 __GXSetGenMode = 0x8033D3E4;
constexpr u32 GXCallDisplayList = 0x803410D8;
constexpr u32 __GXSetSUTexRegs = 0x8033F3AC;
constexpr u32 __GXUpdateBPMask = 0x8033FCD4;
constexpr u32 __GXSetVCD = 0x8033C260;
constexpr u32 __GXSetVAT = 0x8033C770;
}  // namespace at

// Read as 32 bits, this word spans two halfwords: the one at offset 0 and kNoBpSinceFlush at
// offset 2. Guest memory is big-endian, so 0x00000001 sets only the second and 0x00010000 only the
// first. The flush primitive is due only when both are zero.
constexpr u32 kFlushWord = 0x000;
constexpr u32 kNoBpSinceFlush = 0x002;
constexpr u32 kFlushVtxCount = 0x004;
constexpr u32 kFlushVtxSize = 0x006;
constexpr u32 kLinePtSize = 0x07C;
constexpr u32 kTexCoordScaleS = 0x0B8;
constexpr u32 kGenModeReg = 0x204;
// Bits 0 to 4 stand for __GXSetSUTexRegs, __GXUpdateBPMask, __GXSetGenMode, __GXSetVCD and
// __GXSetVAT, tested in that order. Higher bits call no routine but still make the word nonzero.
constexpr u32 kDirtyFlags = 0x4F0;

constexpr const char* kUnits[] = {"vessark/gx/GXGeometry", "vessark/gx/GXDisplayList"};

std::unique_ptr<GxFixture> geometry() {
  auto f = std::make_unique<GxFixture>();
  f->load(guest_code_sub6_gx());
  for (const char* unit : kUnits) f->register_unit(unit);
  return f;
}

// The return address of each call in the guest code: after its bl.
u32 return_address(u32 function, u32 target) {
  struct Site {
    u32 function, target, lr;
  };
  // One site per pair is enough, because no caller here reaches the same target from two places.
  // GXBegin has sites of its own for the five flush routines, since it holds that logic inline.
  constexpr Site sites[] = {
      {at::__GXSetDirtyState, at::__GXSetSUTexRegs, 0x8033D070},
      {at::__GXSetDirtyState, at::__GXUpdateBPMask, 0x8033D084},
      {at::__GXSetDirtyState, at::__GXSetGenMode, 0x8033D098},
      {at::__GXSetDirtyState, at::__GXSetVCD, 0x8033D0AC},
      {at::__GXSetDirtyState, at::__GXSetVAT, 0x8033D0C0},
      {at::GXBegin, at::__GXSetSUTexRegs, 0x8033D11C},
      {at::GXBegin, at::__GXUpdateBPMask, 0x8033D130},
      {at::GXBegin, at::__GXSetGenMode, 0x8033D144},
      {at::GXBegin, at::__GXSetVCD, 0x8033D158},
      {at::GXBegin, at::__GXSetVAT, 0x8033D16C},
      {at::GXBegin, at::__GXSendFlushPrim, 0x8033D18C},
      {at::GXCallDisplayList, at::__GXSetDirtyState, 0x80341108},
      {at::GXCallDisplayList, at::__GXSendFlushPrim, 0x8034111C},
  };
  for (const Site& s : sites)
    if (s.function == function && s.target == target) return s.lr;
  return 0;
}

void expect_return_addresses(const GxFixture& f, u32 function) {
  for (const testing::StubCall& call : f.calls())
    EXPECT_EQ(call.lr, return_address(function, call.target)) << fmt::format("call of {:08X}", call.target);
}

// The five flush routines as stand-ins; `effect` runs in the one named.
void stub_flush_routines(GxFixture& f, u32 with_effect = 0, std::function<void(rt::Cpu&)> effect = nullptr) {
  for (const u32 addr :
       {at::__GXSetSUTexRegs, at::__GXUpdateBPMask, at::__GXSetGenMode, at::__GXSetVCD, at::__GXSetVAT})
    f.stub(addr, addr == with_effect ? effect : nullptr);
}

std::vector<u32> targets(const GxFixture& f) {
  std::vector<u32> out;
  for (const testing::StubCall& call : f.calls()) out.push_back(call.target);
  return out;
}

struct DirtyCase {
  const char* name;
  u32 dirty;
  u32 changed_by;  // the routine whose stand-in rewrites dirtyFlags
  u32 rewritten;   // to this
  std::vector<u32> expected;
};

// With 0x07 the first routine writes 0x01, so bits 1 and 2 are gone before their tests and one
// call remains. With 0x02 the second routine writes 0x1D, which adds calls for bits 2, 3 and 4 but
// none for bit 0, whose test has passed.
std::vector<DirtyCase> dirty_cases() {
  return {
      {"every bit",
       0x1F,
       0,
       0,
       {at::__GXSetSUTexRegs, at::__GXUpdateBPMask, at::__GXSetGenMode, at::__GXSetVCD, at::__GXSetVAT}},
      {"bits 1 and 3 only", 0x0A, 0, 0, {at::__GXUpdateBPMask, at::__GXSetVCD}},
      {"bits above 4 only", 0xFFFFFFE0, 0, 0, {}},
      {"a routine clears a later bit", 0x07, at::__GXSetSUTexRegs, 0x01, {at::__GXSetSUTexRegs}},
      {"a routine sets a later bit", 0x01, at::__GXSetSUTexRegs, 0x11, {at::__GXSetSUTexRegs, at::__GXSetVAT}},
      // Bit 0 is tested once, on the word read at entry.
      {"bit 0 set again later",
       0x02,
       at::__GXUpdateBPMask,
       0x1D,
       {at::__GXUpdateBPMask, at::__GXSetGenMode, at::__GXSetVCD, at::__GXSetVAT}},
  };
}

TEST(GxDirtyState, FlushesTheDirtyBitsInOrderReadingTheWordAnewAndClearsIt) {
  for (const DirtyCase& c : dirty_cases()) {
    SCOPED_TRACE(c.name);
    auto f = geometry();
    f->set_gx32(kDirtyFlags, c.dirty);
    stub_flush_routines(*f, c.changed_by, [&](rt::Cpu&) { f->set_gx32(kDirtyFlags, c.rewritten); });
    f->call(at::__GXSetDirtyState);
    EXPECT_EQ(targets(*f), c.expected);
    EXPECT_EQ(f->gx32(kDirtyFlags), 0u);
    EXPECT_TRUE(f->mmio_log.empty());
    for (const testing::StubCall& call : f->calls()) EXPECT_EQ(call.sp, testing::kStackTop - 8) << "frame of 8";
    expect_return_addresses(*f, at::__GXSetDirtyState);
  }
}

TEST(GxBegin, FlushesTheDirtyStateInlineWithoutCallingTheFlushFunction) {
  for (const DirtyCase& c : dirty_cases()) {
    SCOPED_TRACE(c.name);
    auto f = geometry();
    f->set_gx32(kDirtyFlags, c.dirty);
    f->set_gx32(kFlushWord, 0x00000001);  // no flush primitive due
    // Both functions are stubbed so that a call to either would appear in targets(). The expected
    // lists hold neither: the dirty bits are handled inline, and the nonzero flush word rules out
    // the primitive.
    f->stub(at::__GXSetDirtyState);
    f->stub(at::__GXSendFlushPrim);
    stub_flush_routines(*f, c.changed_by, [&](rt::Cpu&) { f->set_gx32(kDirtyFlags, c.rewritten); });
    f->call_with(at::GXBegin, {0x90, 3, 4});
    EXPECT_EQ(targets(*f), c.expected);
    EXPECT_EQ(f->gx32(kDirtyFlags), 0u);
    EXPECT_EQ(f->mmio_log, fifo8(0x93) + fifo16(4));
    for (const testing::StubCall& call : f->calls()) EXPECT_EQ(call.sp, testing::kStackTop - 40) << "frame of 40";
    expect_return_addresses(*f, at::GXBegin);
  }
}

TEST(GxBegin, CleanStateCallsNothingAndSendsThePrimitiveHeader) {
  struct Case {
    u32 type, format, count;
    Log expected;
  };
  // The count is sent as a halfword, so 0x12345 goes out as 0x2345. In the third case 0x1B0 |
  // 0x20F is 0x3BF, of which 0xBF is sent.
  const Case cases[] = {
      {0x90, 0, 3, fifo8(0x90) + fifo16(3)},
      {0xA8, 7, 0x12345, fifo8(0xAF) + fifo16(0x2345)},
      // The byte is the low 8 bits of the OR of the two registers.
      {0x1B0, 0x20F, 1, fifo8(0xBF) + fifo16(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:X} {:X} {:X}", c.type, c.format, c.count));
    auto f = geometry();
    f->set_gx32(kFlushWord, 0x00010000);
    f->set_gx32(kDirtyFlags, 0);
    f->call_with(at::GXBegin, {c.type, c.format, c.count});
    EXPECT_TRUE(f->calls().empty());
    EXPECT_EQ(f->mmio_log, c.expected);
  }
}

struct FlushCase {
  const char* name;
  u16 no_flush_verts, no_bp;
  bool flushes;
};
constexpr FlushCase kFlushCases[] = {
    {"count set, a BP write since", 0, 0, true},
    {"no BP write since the last flush", 0, 1, false},
    {"no flush count", 1, 0, false},
    {"neither", 1, 1, false},
};

TEST(GxBegin, SendsTheFlushPrimitiveOnlyWhenTheFlushWordIsZero) {
  for (const FlushCase& c : kFlushCases) {
    SCOPED_TRACE(c.name);
    auto f = geometry();
    f->set_gx16(0, c.no_flush_verts);
    f->set_gx16(kNoBpSinceFlush, c.no_bp);
    // The text item in the FIFO log fixes the call's place relative to the header bytes. A list of
    // calls alone could not show that the flush primitive comes before the new primitive starts.
    f->stub(at::__GXSendFlushPrim, [&](rt::Cpu&) { f->mmio_log.push_back("flush primitive"); });
    f->call_with(at::GXBegin, {0x98, 1, 2});
    const Log header = fifo8(0x99) + fifo16(2);
    EXPECT_EQ(f->mmio_log, c.flushes ? Log{"flush primitive"} + header : header);
  }
}

TEST(GxCallDisplayList, FlushesThroughTheFunctionThenSendsTheCall) {
  for (const FlushCase& c : kFlushCases) {
    SCOPED_TRACE(c.name);
    auto f = geometry();
    f->set_gx16(0, c.no_flush_verts);
    f->set_gx16(kNoBpSinceFlush, c.no_bp);
    // 0x20 is above the five served bits, yet a nonzero word is enough to cause the call, so
    // "dirty state" is expected in each case.
    f->set_gx32(kDirtyFlags, 0x20);
    f->stub(at::__GXSetDirtyState, [&](rt::Cpu&) { f->mmio_log.push_back("dirty state"); });
    f->stub(at::__GXSendFlushPrim, [&](rt::Cpu&) { f->mmio_log.push_back("flush primitive"); });
    f->call_with(at::GXCallDisplayList, {0x80123460, 0x1A0});
    Log expected{"dirty state"};
    if (c.flushes) expected.push_back("flush primitive");
    // The command is the byte 0x40, then the list address exactly as passed, then the size, both
    // as 32 bits. It follows the state flush and the flush primitive.
    EXPECT_EQ(f->mmio_log, expected + fifo8(0x40) + fifo32(0x80123460) + fifo32(0x1A0));
    for (const testing::StubCall& call : f->calls()) EXPECT_EQ(call.sp, testing::kStackTop - 24) << "frame of 24";
    expect_return_addresses(*f, at::GXCallDisplayList);
  }
}

TEST(GxCallDisplayList, ACleanDirtyWordCallsNothingAndBitsAboveFourStillFlush) {
  auto f = geometry();
  stub_flush_routines(*f);
  f->set_gx32(kFlushWord, 0x00000001);
  f->set_gx32(kDirtyFlags, 0);
  f->call_with(at::GXCallDisplayList, {0x80200000, 0x20});
  EXPECT_TRUE(f->calls().empty());
  EXPECT_EQ(f->mmio_log, fifo8(0x40) + fifo32(0x80200000) + fifo32(0x20));

  // The real flush function: 0x20 calls no routine and clears the word.
  f->mmio_log.clear();
  f->set_gx32(kDirtyFlags, 0x20);
  f->call_with(at::GXCallDisplayList, {0x80200000, 0x20});
  EXPECT_TRUE(f->calls().empty());
  EXPECT_EQ(f->gx32(kDirtyFlags), 0u);
}

TEST(GxSendFlushPrim, SendsOneZeroWordPerStartedFourBytesAndMarksTheFlush) {
  struct Case {
    u16 count, size;
    u32 words;
  };
  // The data size is count times size, rounded up to whole words: 3 * 6 = 18 bytes need 5 words, 2
  // * 3 = 6 bytes need 2, and 0x101 * 0x10 = 0x1010 bytes need 0x404. With a zero product only the
  // header is sent.
  const Case cases[] = {{0, 12, 0}, {3, 6, 5}, {1, 4, 1}, {2, 3, 2}, {0x101, 0x10, 0x404}, {5, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} vertices of {} bytes", c.count, c.size));
    auto f = geometry();
    f->set_gx16(kFlushVtxCount, c.count);
    f->set_gx16(kFlushVtxSize, c.size);
    f->set_gx16(kNoBpSinceFlush, 0);
    f->call(at::__GXSendFlushPrim);
    Log expected = fifo8(0x98) + fifo16(c.count);
    for (u32 i = 0; i < c.words; ++i) expected = expected + fifo32(0);
    EXPECT_EQ(f->mmio_log, expected);
    EXPECT_EQ(f->gx16(kNoBpSinceFlush), 1u);
  }
}

TEST(GxSetGenMode, SendsTheWholeWordAndClearsTheFlag) {
  auto f = geometry();
  f->set_gx32(kGenModeReg, 0x1A0B4C31);
  // 0x5A5A is neither 0 nor 1, so a store of either value shows.
  f->set_gx16(kNoBpSinceFlush, 0x5A5A);
  f->call(at::__GXSetGenMode);
  EXPECT_EQ(f->mmio_log, bp(0x1A0B4C31));
  EXPECT_EQ(f->gx16(kNoBpSinceFlush), 0u);
}

struct SetterCase {
  const char* name;
  u32 function;
  std::vector<u32> args;
  u32 offset;
  u32 before, after;
  bool sends;  // a BP write of the word, then the flag cleared
};

// The line width is the low byte with its offset from bit 16; the point size is bits 8 to 15 with
// its offset from bit 19. Three old offset bits are cleared, but the new offset is not cut to
// three, so 8 gives 0x080000. Width 0x34 with offset 5 turns 0x22FFFFFF into 0x22FDFF34. Texture
// offsets use bits 18 and 19. Cull modes 1 and 2 trade places in bits 14 and 15, and mode 4 spills
// into bit 16.
std::vector<SetterCase> setter_cases() {
  return {
      {"line width", at::GXSetLineWidth, {0x34, 5}, kLinePtSize, 0x22FFFFFF, 0x22FDFF34, true},
      {"line width, byte only, wide offset", at::GXSetLineWidth, {0x1AB, 8}, kLinePtSize, 0x22000000, 0x220800AB, true},
      {"point size", at::GXSetPointSize, {0x56, 3}, kLinePtSize, 0x22FFFFFF, 0x22DF56FF, true},
      {"point size, wide offset", at::GXSetPointSize, {0x156, 9}, kLinePtSize, 0x22000000, 0x22485600, true},
      {"texture offsets on", at::GXEnableTexOffsets, {2, 1, 1}, kTexCoordScaleS + 8, 0x34000000, 0x340C0000, true},
      {"texture offsets off",
       at::GXEnableTexOffsets,
       {7, 0x100, 0},
       kTexCoordScaleS + 28,
       0x3EFFFFFF,
       0x3EF3FFFF,
       true},
      {"texture offsets, wide line enable",
       at::GXEnableTexOffsets,
       {0, 3, 0},
       kTexCoordScaleS,
       0x30000000,
       0x30040000,
       true},
      {"cull 0", at::GXSetCullMode, {0}, kGenModeReg, 0x0000C123, 0x00000123, false},
      {"cull 1", at::GXSetCullMode, {1}, kGenModeReg, 0x00004123, 0x00008123, false},
      {"cull 2", at::GXSetCullMode, {2}, kGenModeReg, 0x00008123, 0x00004123, false},
      {"cull 3", at::GXSetCullMode, {3}, kGenModeReg, 0x00000123, 0x0000C123, false},
      {"cull 4", at::GXSetCullMode, {4}, kGenModeReg, 0x0000C123, 0x00010123, false},
  };
}

TEST(GxGeometrySetters, UpdateTheirWordAndSendItOrMarkItDirty) {
  for (const SetterCase& c : setter_cases()) {
    SCOPED_TRACE(c.name);
    auto f = geometry();
    f->set_gx32(c.offset, c.before);
    f->set_gx16(kNoBpSinceFlush, 0x5A5A);
    // Bit 8 is set beforehand to tell an OR from a plain store: the setters that defer must leave
    // 0x104, those that send must leave 0x100.
    f->set_gx32(kDirtyFlags, 0x100);
    u32 r = 3;
    for (const u32 a : c.args) f->cpu().regs.gpr[r++] = a;
    f->call(c.function);
    EXPECT_EQ(f->gx32(c.offset), c.after);
    if (c.sends) {
      EXPECT_EQ(f->mmio_log, bp(c.after));
      EXPECT_EQ(f->gx16(kNoBpSinceFlush), 0u);
      EXPECT_EQ(f->gx32(kDirtyFlags), 0x100u);
    } else {
      // The cull mode is only noted in the record. Dirty bit 2 makes the next state flush call
      // __GXSetGenMode, which sends this same word, so no BP write belongs here.
      EXPECT_TRUE(f->mmio_log.empty());
      EXPECT_EQ(f->gx16(kNoBpSinceFlush), 0x5A5Au);
      EXPECT_EQ(f->gx32(kDirtyFlags), 0x104u);
    }
  }
}

TEST(GxSetCoPlanar, SendsTheWriteMaskThenTheGenModeWordAndLeavesTheFlag) {
  struct Case {
    u32 enable, before, after;
  };
  // The enable value lands at bit 19 after the old bit is cleared. It is cut to a byte, not to one
  // bit: 2 gives 0x00100000, while 0x101 counts as 1 and gives 0x00080000.
  const Case cases[] = {{1, 0x00001234, 0x00081234},
                        {0, 0x000FFFFF, 0x0007FFFF},
                        {2, 0x00080000, 0x00100000},
                        {0x101, 0x00000000, 0x00080000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enable);
    auto f = geometry();
    f->set_gx32(kGenModeReg, c.before);
    f->set_gx16(kNoBpSinceFlush, 0x5A5A);
    f->call_with(at::GXSetCoPlanar, {c.enable});
    EXPECT_EQ(f->gx32(kGenModeReg), c.after);
    // The mask 0x080000 is bit 19 alone, so the gen-mode write after it changes only the co-planar
    // bit in the hardware. With the two writes reversed, the whole word would go through.
    EXPECT_EQ(f->mmio_log, bp(0xFE080000) + bp(c.after));
    EXPECT_EQ(f->gx16(kNoBpSinceFlush), 0x5A5Au);
  }
}

// The block-dispatched three against their guest code: the FIFO stores in
// order, the record's words, the calls (interpreted blr words here) and the
// frames, over dirty words and flush states.
TEST(GxGeometryLockstep, BeginDisplayListAndDirtyStateMatchTheirGuestCode) {
  struct State {
    u32 dirty, flush_word;
  };
  const State states[] = {{0, 0}, {0, 1}, {0x1F, 0}, {0x15, 0x10000}, {0x0A, 0x10001}, {0xFFFFFFE0, 0}, {0x1, 0}};
  for (const State& state : states) {
    for (const u32 function : {at::__GXSetDirtyState, at::GXBegin, at::GXCallDisplayList}) {
      SCOPED_TRACE(fmt::format("{:08X}, dirty {:X}, flush word {:X}", function, state.dirty, state.flush_word));
      Hardware hardware;
      auto bench = bench_with_hardware(hardware);
      load_code(*bench, guest_code_sub6_gx());
      for (const char* unit : kUnits) bench->register_unit(unit);
      rt::Cpu& cpu = bench->cpu();
      rt::write32(cpu, kGxPointer, kGx);
      rt::write32(cpu, kGx + kDirtyFlags, state.dirty);
      rt::write32(cpu, kGx + kFlushWord, state.flush_word);
      // All three functions get the same registers. For GXBegin they carry bits beyond the widths
      // sent, so a missing cut shows: 0x1A8 | 0x80001235 ends in the byte 0xBD, and 0x12345 in the
      // halfword 0x2345.
      cpu.regs.gpr[3] = 0x1A8;
      cpu.regs.gpr[4] = 0x80001235;
      cpu.regs.gpr[5] = 0x12345;
      const testing::CheckResult result = bench->check(function);
      EXPECT_EQ(result.checks, 1u);
      EXPECT_EQ(result.uninitialized, 0u);
      EXPECT_TRUE(result.mismatches.empty()) << fmt::format("{}", fmt::join(result.mismatches, "\n"));
      // Guards against two runs that agree because neither did anything. __GXSetDirtyState is
      // exempt, as it sends nothing to the FIFO itself.
      EXPECT_FALSE(hardware.log.empty() && function != at::__GXSetDirtyState);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub6_tests
