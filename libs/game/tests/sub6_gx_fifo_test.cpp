// The graphics FIFO unit: FIFO records, their attachment to the CPU and GP
// sides (PI and CP register writes, the link state), the CP control and
// clear bits, and the CP interrupt's watermark and breakpoint handling; the
// order of calls, register writes and stores, and lockstep against the
// guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "rt/access.h"
#include "sub6_fixture.h"

// Each test presets registers and records in a simulated machine, calls one FIFO function by its
// guest address and compares what it did with values worked out by hand. Stubbed callees and
// hardware accesses go into one log, so a single comparison checks their order against each other;
// stores outside the stack come back as a separate list. The register pointers and the two
// interrupt stubs have to be in place before a call, and stubs for the unit's own setters are
// added where the caller's sequence matters more than the resulting bits. The last test crosses
// link states with calls and checks the ported unit against the guest code.
const korv::testing::GuestCode& guest_code_sub6_gx_init();

namespace korv::game::sub6_tests {
namespace {

namespace at {
constexpr u32 GXCPInterruptHandler = 0x8033B788;
constexpr u32 GXInitFifoBase = 0x8033B8C4;
constexpr u32 GXInitFifoPtrs = 0x8033B930;
constexpr u32 GXInitFifoLimits = 0x8033B9A0;
constexpr u32 GXSetCPUFifo = 0x8033B9AC;
constexpr u32 GXSetGPFifo = 0x8033BABC;
constexpr u32 __GXFifoInit = 0x8033BC34;
constexpr u32 __GXFifoReadEnable = 0x8033BC80;
constexpr u32 __GXFifoReadDisable = 0x8033BCA8;
constexpr u32 __GXFifoLink = 0x8033BCCC;
constexpr u32 __GXWriteFifoIntEnable = 0x8033BD10;
constexpr u32 __GXWriteFifoIntReset = 0x8033BD5C;
constexpr u32 OSSetCurrentContext = 0x8034508C;
constexpr u32 OSClearContext = 0x80345254;
constexpr u32 OSDisableInterrupts = 0x80347364;
constexpr u32 OSRestoreInterrupts = 0x8034738C;
constexpr u32 __OSSetInterruptHandler = 0x803473B0;
constexpr u32 __OSUnmaskInterrupts = 0x803477B4;
constexpr u32 OSGetCurrentThread = 0x8034AD3C;
constexpr u32 OSResumeThread = 0x8034B61C;
constexpr u32 OSSuspendThread = 0x8034B8A4;
// From here on the addresses are of variables, not code. The first two hold pointers to the
// register windows and must be filled before a call that touches hardware. CPGPLinked is read and
// written as a single byte, although its neighbours are words.
constexpr u32 __piReg = 0x804D72F0;
constexpr u32 __cpReg = 0x804D72F4;
constexpr u32 CPUFifo = 0x804D7300;
constexpr u32 GPFifo = 0x804D7304;
constexpr u32 __GXCurrentThread = 0x804D7308;
constexpr u32 CPGPLinked = 0x804D730C;
constexpr u32 GXOverflowSuspendInProgress = 0x804D7310;
constexpr u32 BreakPointCB = 0x804D7314;
constexpr u32 __GXOverflowCount = 0x804D7318;
}  // namespace at

// Offsets from kGx of 32-bit shadow words, which differ from the register offsets: the control
// shadow at 8 is sent to CP offset 2, the clear shadow at 0x10 to CP offset 4, and the status
// shadow is filled from CP offset 0.
constexpr u32 kCpCtrl = 0x008;
constexpr u32 kCpStatus = 0x00C;
constexpr u32 kCpClear = 0x010;

// Register windows away from the hardware's own bases: a port that folds
// the base instead of loading it shows.
constexpr u32 kCp = 0xCC000100;
constexpr u32 kPi = 0xCC003100;
// A record takes 0x20 bytes, so the two at a distance of 0x80 cannot overlap.
constexpr u32 kRecord = 0x80460000;
constexpr u32 kOtherRecord = 0x80460080;
constexpr u32 kLevel = 0x5A;  // OSDisableInterrupts' result
constexpr u32 kThread = 0x80123400;

// The mask lets callers pass a whole shadow word: for 0x12340001 the expected entry is a two-byte
// write of 0x0001.
Log cp16(u32 offset, u32 value) { return {hw_write(kCp + offset, 2, value & 0xFFFF)}; }
Log pi32(u32 offset, u32 value) { return {hw_write(kPi + offset, 4, value)}; }
// Gives a log of one entry, so that calls and register writes can be joined with + in the order
// expected. The arguments listed must be as many as the matching mark() records.
Log call(const std::string& name, std::initializer_list<u32> args = {}) { return {marked(name, args)}; }

// Must run before any other setup of a FIFO test. The number passed to mark() is how many
// arguments of the stubbed call go into the log.
std::unique_ptr<GxFixture> fifo() {
  auto f = std::make_unique<GxFixture>();
  f->load(guest_code_sub6_gx_init());
  f->register_unit("vessark/gx/GXFifo");
  f->set_u32(at::__cpReg, kCp);
  f->set_u32(at::__piReg, kPi);
  // r3 carries the return value in the PowerPC calling convention. Because the restore stub logs
  // its argument, expecting kLevel there proves that the level obtained here is handed back.
  mark(*f, at::OSDisableInterrupts, "OSDisableInterrupts", 0, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kLevel; });
  mark(*f, at::OSRestoreInterrupts, "OSRestoreInterrupts", 1);
  return f;
}

// The FIFO unit's own register setters as stand-ins.
void mark_setters(GxFixture& f) {
  // With these in place the setters leave neither register writes nor changed shadow words; the
  // log shows their calls and arguments instead. Tests that check control bits must therefore
  // leave them out.
  mark(f, at::__GXFifoReadEnable, "ReadEnable", 0);
  mark(f, at::__GXFifoReadDisable, "ReadDisable", 0);
  mark(f, at::__GXFifoLink, "Link", 1);
  mark(f, at::__GXWriteFifoIntEnable, "IntEnable", 2);
  mark(f, at::__GXWriteFifoIntReset, "IntReset", 2);
}

// The declaration order is the memory order, one word each from offset 0 to 0x1C: the watermarks
// lie at 0xC and 0x10, the pointers at 0x14 and 0x18, the count at 0x1C. The helpers below and the
// lockstep test depend on it.
struct Record {
  u32 base, end, size, high, low, read, write, count;
};

void set_record(GxFixture& f, u32 addr, const Record& r) {
  const u32 words[] = {r.base, r.end, r.size, r.high, r.low, r.read, r.write, r.count};
  for (u32 i = 0; i < 8; ++i) f.set_u32(addr + 4 * i, words[i]);
}

// The inverse of set_record; a field added or moved in Record has to be changed in both.
Record record_at(GxFixture& f, u32 addr) {
  return {f.read32(addr),      f.read32(addr + 4),  f.read32(addr + 8),  f.read32(addr + 12),
          f.read32(addr + 16), f.read32(addr + 20), f.read32(addr + 24), f.read32(addr + 28)};
}

// Turning the record into one string lets a single EXPECT_EQ compare all eight fields and print
// both records when they differ.
std::string text(const Record& r) {
  return fmt::format("{:08X} {:08X} {:X} {:X} {:X} {:08X} {:08X} {:X}", r.base, r.end, r.size, r.high, r.low, r.read,
                     r.write, r.count);
}

// Has to match the text that stores_off_stack produces for a word store: address and value, both
// as eight hex digits.
std::string store(u32 addr, u32 value) { return fmt::format("{:08X}: {:08X}", addr, value); }

TEST(GxInitFifoLimits, WritesBothWatermarks) {
  auto f = fifo();
  // The values go in unchanged, including 0xFFFFC000, which would be negative as a signed word: no
  // range check or rounding takes place.
  const auto log = f->call_with(at::GXInitFifoLimits, {kRecord, 0xFFFFC000, 0x12345});
  EXPECT_EQ(stores_off_stack(log),
            (std::vector<std::string>{store(kRecord + 0xC, 0xFFFFC000), store(kRecord + 0x10, 0x12345)}));
  EXPECT_TRUE(f->mmio_log.empty());
}

TEST(GxInitFifoBase, FillsTheRecordThenSetsLimitsAndPointers) {
  // The limits follow from the size: high is size - 0x4000 and low is size / 2 with the low five
  // bits cleared. For 0x10030 that gives 0xC030 and 0x8018, which rounds down to 0x8000.
  struct Case {
    u32 base, size, high, low;
  };
  const Case cases[] = {
      {0x81000000, 0x10000, 0xC000, 0x8000},
      {0x81000000, 0x10030, 0xC030, 0x8000},             // half of the size rounded down to 32 bytes
      {0x80800020, 0x1000, 0xFFFFD000, 0x800},           // below 0x4000 the high watermark wraps
      {0x80800000, 0x80000040, 0x7FFFC040, 0x40000020},  // the halving is a logical shift
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("base {:08X} size {:X}", c.base, c.size));
    auto f = fifo();
    // Stubbing both callees keeps their stores out of the list, so the four stores expected below
    // are the function's own.
    mark(*f, at::GXInitFifoLimits, "GXInitFifoLimits", 3);
    mark(*f, at::GXInitFifoPtrs, "GXInitFifoPtrs", 3);
    set_record(*f, kRecord, {1, 2, 3, 4, 5, 6, 7, 8});
    const auto log = f->call_with(at::GXInitFifoBase, {kRecord, c.base, c.size});
    // The end address names the last word inside the buffer, not the first byte behind it, hence
    // the - 4: base 0x81000000 with size 0x10000 ends at 0x8100FFFC.
    EXPECT_EQ(stores_off_stack(log),
              (std::vector<std::string>{store(kRecord, c.base), store(kRecord + 4, c.base + c.size - 4),
                                        store(kRecord + 8, c.size), store(kRecord + 0x1C, 0)}));
    EXPECT_EQ(f->mmio_log,
              call("GXInitFifoLimits", {kRecord, c.high, c.low}) + call("GXInitFifoPtrs", {kRecord, c.base, c.base}));
    const auto& code = guest_code_sub6_gx_init();
    ASSERT_EQ(f->calls().size(), 2u);
    // The link register at each stub must equal the address after the guest's own call
    // instruction, so a port has to reproduce the return addresses as well as the calls.
    EXPECT_EQ(f->calls()[0].lr, after_bl(code, at::GXInitFifoBase, at::GXInitFifoLimits));
    EXPECT_EQ(f->calls()[1].lr, after_bl(code, at::GXInitFifoBase, at::GXInitFifoPtrs));
    // The stack pointer seen by the callees shows the size of the caller's frame, 32 bytes here.
    for (const testing::StubCall& s : f->calls()) EXPECT_EQ(s.sp, testing::kStackTop - 32);
  }
}

TEST(GxInitFifoBase, WithItsCalleesLeavesAnEmptyRingOverTheBuffer) {
  auto f = fifo();
  // Filling the record with 1 to 8 makes any field that the three functions together leave unset
  // visible in the comparison.
  set_record(*f, kRecord, {1, 2, 3, 4, 5, 6, 7, 8});
  f->call_with(at::GXInitFifoBase, {kRecord, 0x81000000, 0x10000});
  EXPECT_EQ(text(record_at(*f, kRecord)),
            text({0x81000000, 0x8100FFFC, 0x10000, 0xC000, 0x8000, 0x81000000, 0x81000000, 0}));
}

TEST(GxInitFifoPtrs, CountsTheDistanceAroundTheRingWithInterruptsOff) {
  // The count is write - read; when that is negative as a signed word, the size is added and the
  // count stored again. For 0x810007C0 - 0x81000800 the first store is 0xFFFFFFC0 and the second,
  // with size 0x1000, is 0xFC0.
  struct Case {
    const char* name;
    u32 size, read, write;
    // One entry when the distance is not negative, two when it has to be corrected by the size.
    std::vector<u32> counts;  // the stores of `count`, in order
  };
  const Case cases[] = {
      {"write ahead", 0x1000, 0x81000100, 0x81000340, {0x240}},
      {"equal pointers", 0x1000, 0x81000200, 0x81000200, {0}},
      {"write 0x40 behind", 0x1000, 0x81000800, 0x810007C0, {0xFFFFFFC0, 0xFC0}},
      // The distance is a signed word: far apart reads as negative too.
      {"distance above 2^31", 0x10, 0x00000010, 0x90000000, {0x8FFFFFF0, 0x90000000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fifo();
    // The base stays in the record but has no part in the result: the distance needs just the two
    // pointers and the size. The old count 0x77 must be overwritten even when the new one is 0.
    set_record(*f, kRecord, {0x81000000, 0, c.size, 0, 0, 0, 0, 0x77});
    const auto log = f->call_with(at::GXInitFifoPtrs, {kRecord, c.read, c.write});
    std::vector<std::string> expected{store(kRecord + 0x14, c.read), store(kRecord + 0x18, c.write)};
    for (const u32 count : c.counts) expected.push_back(store(kRecord + 0x1C, count));
    EXPECT_EQ(stores_off_stack(log), expected);
    EXPECT_EQ(f->mmio_log, call("OSDisableInterrupts") + call("OSRestoreInterrupts", {kLevel}));
    for (const testing::StubCall& s : f->calls()) EXPECT_EQ(s.sp, testing::kStackTop - 40);
  }
}

struct AttachCase {
  const char* name;
  u32 other_side;  // the record on the other side before the call
  // Tested for nonzero rather than for 1: the case with a stale 2 still makes the unlink call.
  u8 linked;       // CPGPLinked before
};

TEST(GxSetCPUFifo, LinksWhenTheGpSideHasTheRecordAndUnlinksOtherwise) {
  // Trace of the write pointer: 0x8420001F becomes 0x0420001F as a physical address, 0x0020001F
  // without bit 26, and 0x00200000 without the low five bits. The base 0xC1000000 needs just the
  // first step and becomes 0x01000000.
  const Record r{0xC1000000, 0xC100FFFC, 0x10000, 0xC000, 0x8000, 0x81000040, 0x8420001F, 0x20};
  // PI: base and end physical, the write pointer without its wrap bit and low five bits.
  const Log pi = pi32(0xC, 0x01000000) + pi32(0x10, 0x0100FFFC) + pi32(0x14, 0x00200000);
  // The two paths order their work differently. With the same record on both sides, PI is written
  // first and the watermark interrupts and the link are switched on afterwards; otherwise the link
  // and the interrupts go off before PI receives the new addresses.
  const struct {
    AttachCase c;
    Log expected;
    u8 linked_after;
  } cases[] = {
      {{"same record on the GP side", kRecord, 0},
       call("OSDisableInterrupts") + pi + call("IntReset", {1, 1}) + call("IntEnable", {1, 0}) + call("Link", {1}) +
           call("OSRestoreInterrupts", {kLevel}),
       1},
      {{"another record while linked", kOtherRecord, 1},
       call("OSDisableInterrupts") + call("Link", {0}) + call("IntEnable", {0, 0}) + pi +
           call("OSRestoreInterrupts", {kLevel}),
       0},
      {{"another record, not linked", kOtherRecord, 0},
       call("OSDisableInterrupts") + call("IntEnable", {0, 0}) + pi + call("OSRestoreInterrupts", {kLevel}),
       0},
      {{"no GP record, a stale link byte of 2", 0, 2},
       call("OSDisableInterrupts") + call("Link", {0}) + call("IntEnable", {0, 0}) + pi +
           call("OSRestoreInterrupts", {kLevel}),
       0},
  };
  const auto& code = guest_code_sub6_gx_init();
  for (const auto& k : cases) {
    SCOPED_TRACE(k.c.name);
    auto f = fifo();
    mark_setters(*f);
    set_record(*f, kRecord, r);
    f->set_u32(at::GPFifo, k.c.other_side);
    // An address unlike both records, so that the check of CPUFifo below passes only if the
    // function stored its argument.
    f->set_u32(at::CPUFifo, 0x80999990);
    f->set_u8(at::CPGPLinked, k.c.linked);
    f->call_with(at::GXSetCPUFifo, {kRecord});
    EXPECT_EQ(f->mmio_log, k.expected);
    EXPECT_EQ(f->read32(at::CPUFifo), kRecord);
    EXPECT_EQ(rt::read8(f->cpu(), at::CPGPLinked), k.linked_after);
    for (const testing::StubCall& s : f->calls()) EXPECT_EQ(s.sp, testing::kStackTop - 24);
    // The unlinked path's enable call is the second of the function.
    for (const testing::StubCall& s : f->calls_to(at::__GXWriteFifoIntEnable))
      EXPECT_EQ(s.lr, after_bl(code, at::GXSetCPUFifo, at::__GXWriteFifoIntEnable, k.linked_after ? 0 : 1));
  }
}

TEST(GxSetGPFifo, SendsTheRecordToTheCpAndDecidesTheLink) {
  // Worked values: the base 0xC1234560 is sent as 0x4560 and then 0xC123 & 0x3FFF = 0x0123, and
  // the write pointer's high half 0xFFFF becomes 0x3FFF. The count 0xFEDC1234 is no address and
  // keeps its whole high half 0xFEDC.
  const Record r{0xC1234560, 0x8123FFFC, 0xB000, 0xFFFEC000, 0x00018000, 0xC1230040, 0xFFFF8020, 0xFEDC1234};
  // Low halves, then high halves: 14 bits of the addresses, 16 of the count and the watermarks.
  const Log registers = cp16(0x20, 0x4560) + cp16(0x24, 0xFFFC) + cp16(0x30, 0x1234) + cp16(0x34, 0x8020) +
                        cp16(0x38, 0x0040) + cp16(0x28, 0xC000) + cp16(0x2C, 0x8000) + cp16(0x22, 0x0123) +
                        cp16(0x26, 0x0123) + cp16(0x32, 0xFEDC) + cp16(0x36, 0x3FFF) + cp16(0x3A, 0x0123) +
                        cp16(0x2A, 0xFFFE) + cp16(0x2E, 0x0001);
  for (const u32 cpu_side : {kRecord, kOtherRecord}) {
    // Doubles as the argument expected by the interrupt and link setters and as the byte expected
    // in CPGPLinked.
    const u32 l = cpu_side == kRecord;
    SCOPED_TRACE(l ? "linked" : "unlinked");
    auto f = fifo();
    mark_setters(*f);
    set_record(*f, kRecord, r);
    f->set_u32(at::CPUFifo, cpu_side);
    // A value that is neither 0 nor 1, so both outcomes need a store.
    f->set_u8(at::CPGPLinked, 0x7);
    f->call_with(at::GXSetGPFifo, {kRecord});
    // The order keeps the CP from reading through half-written pointers: reads and both watermark
    // interrupts go off first, the fourteen half-words follow, and the read enable comes last,
    // just before interrupts are restored.
    EXPECT_EQ(f->mmio_log, call("OSDisableInterrupts") + call("ReadDisable") + call("IntEnable", {0, 0}) + registers +
                               call("IntEnable", {l, 0}) + call("Link", {l}) + call("IntReset", {1, 1}) +
                               call("ReadEnable") + call("OSRestoreInterrupts", {kLevel}));
    EXPECT_EQ(f->read32(at::GPFifo), kRecord);
    EXPECT_EQ(rt::read8(f->cpu(), at::CPGPLinked), l);
  }
}

TEST(GxSetGPFifo, WithTheRealSettersLeavesTheControlBitsOfEachState) {
  // Trace of 0x2A with the record on both sides: the read disable leaves 0x2A, interrupts off give
  // 0x22, the high watermark 0x26, the link 0x36 and the read enable 0x37.
  struct Case {
    u32 cpu_side, ctrl_before, ctrl_after;
  };
  // Bits 0 read, 2 high and 3 low watermark interrupt, 4 link; bits 1 and 5 are not this function's.
  const Case cases[] = {{kRecord, 0x2A, 0x37}, {kOtherRecord, 0x3E, 0x23}, {kRecord, 0xFFFF0008, 0xFFFF0015}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:X}", c.ctrl_before));
    auto f = fifo();
    set_record(*f, kRecord, {0x81000000, 0x8100FFFC, 0x10000, 0xC000, 0x8000, 0x81000000, 0x81000000, 0});
    f->set_u32(at::CPUFifo, c.cpu_side);
    f->set_gx32(kCpCtrl, c.ctrl_before);
    f->set_gx32(kCpClear, 0xF0);
    f->call_with(at::GXSetGPFifo, {kRecord});
    EXPECT_EQ(f->gx32(kCpCtrl), c.ctrl_after);
    // The reset call with 1, 1 sets bits 0 and 1 in the clear shadow and keeps the rest: 0xF0
    // becomes 0xF3.
    EXPECT_EQ(f->gx32(kCpClear), 0xF3u);
    // The last control write is the read enable's.
    Log control;
    // Picks the control register's writes out of the log by their text, so the prefix has to
    // follow the format of hw_write.
    for (const std::string& e : f->mmio_log)
      if (e.starts_with(fmt::format("write {:08X} 2 ", kCp + 2))) control.push_back(e);
    // back() on an empty log would be undefined, hence the fatal assertion first.
    ASSERT_FALSE(control.empty());
    EXPECT_EQ(control.back(), hw_write(kCp + 2, 2, c.ctrl_after & 0xFFFF));
  }
}

TEST(GxFifoInit, InstallsTheHandlerRecordsTheThreadAndForgetsBothRecords) {
  auto f = fifo();
  mark(*f, at::__OSSetInterruptHandler, "SetHandler", 2);
  mark(*f, at::__OSUnmaskInterrupts, "Unmask", 1);
  mark(*f, at::OSGetCurrentThread, "GetThread", 0, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kThread; });
  // These three variables get recognisable values because the function is expected to leave them
  // alone; the checks at the end read them back.
  f->set_u32(at::BreakPointCB, 0x80111110);
  f->set_u32(at::__GXOverflowCount, 9);
  f->set_u8(at::CPGPLinked, 1);
  const auto log = f->call(at::__GXFifoInit);
  // The mask 0x4000 is 0x80000000 >> 17, the bit for interrupt 17 counted from the top. The
  // handler is installed before that interrupt is unmasked, so none can arrive without one.
  EXPECT_EQ(f->mmio_log,
            call("SetHandler", {17, at::GXCPInterruptHandler}) + call("Unmask", {0x4000}) + call("GetThread"));
  EXPECT_EQ(stores_off_stack(log),
            (std::vector<std::string>{store(at::__GXCurrentThread, kThread), store(at::GXOverflowSuspendInProgress, 0),
                                      store(at::CPUFifo, 0), store(at::GPFifo, 0)}));
  EXPECT_EQ(f->read32(at::BreakPointCB), 0x80111110u);
  EXPECT_EQ(f->read32(at::__GXOverflowCount), 9u);
  EXPECT_EQ(rt::read8(f->cpu(), at::CPGPLinked), 1u);
}

TEST(GxFifoRegisterSetters, ChangeTheirShadowBitsAndSendTheWholeWordOnce) {
  // The fields treat their arguments differently. The link turns any nonzero low byte into 1, so 2
  // gives 0x10. The interrupt and reset setters shift the low byte in as it is: 3 in the second
  // enable argument gives 3 << 3 = 0x18 and so also sets the link bit.
  struct Case {
    const char* name;
    u32 function;
    std::vector<u32> args;
    u32 offset, before;
    // Two entries for the setters with two fields, since each field is stored on its own. A reset
    // of 0x1FF, 0 first stores 0xFF, and clearing bit 1 then gives 0xFD.
    std::vector<u32> stored;  // the shadow word after each record write
    u32 reg;                  // CP register offset
  };
  const Case cases[] = {
      {"read enable", at::__GXFifoReadEnable, {}, kCpCtrl, 0x12340000, {0x12340001}, 2},
      {"read disable", at::__GXFifoReadDisable, {}, kCpCtrl, 0xFFFFFFFF, {0xFFFFFFFE}, 2},
      {"link on", at::__GXFifoLink, {2}, kCpCtrl, 0x0, {0x10}, 2},
      {"link off: only the low byte counts", at::__GXFifoLink, {0x100}, kCpCtrl, 0xFF, {0xEF}, 2},
      {"interrupts 1, 1", at::__GXWriteFifoIntEnable, {1, 1}, kCpCtrl, 0x3, {0x7, 0xF}, 2},
      {"interrupts 0, 0", at::__GXWriteFifoIntEnable, {0x100, 0x200}, kCpCtrl, 0xFFFF, {0xFFFB, 0xFFF3}, 2},
      // The first field's 2 lands on bit 3, which the second field then clears.
      {"interrupts 2, 0", at::__GXWriteFifoIntEnable, {2, 0}, kCpCtrl, 0x0, {0x8, 0x0}, 2},
      {"interrupts 3, 0", at::__GXWriteFifoIntEnable, {3, 0}, kCpCtrl, 0x0, {0xC, 0x4}, 2},
      {"interrupts 0, 3", at::__GXWriteFifoIntEnable, {0, 3}, kCpCtrl, 0x0, {0x0, 0x18}, 2},
      {"reset 1, 1", at::__GXWriteFifoIntReset, {1, 1}, kCpClear, 0x10000, {0x10001, 0x10003}, 4},
      {"reset 2, 0", at::__GXWriteFifoIntReset, {2, 0}, kCpClear, 0x0, {0x2, 0x0}, 4},
      {"reset 0x1FF, 0", at::__GXWriteFifoIntReset, {0x1FF, 0}, kCpClear, 0x0, {0xFF, 0xFD}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fifo();
    f->set_gx32(c.offset, c.before);
    // Arguments are passed in registers from r3 upwards.
    u32 r = 3;
    for (const u32 a : c.args) f->cpu().regs.gpr[r++] = a;
    const auto log = f->call(c.function);
    std::vector<std::string> expected;
    for (const u32 v : c.stored) expected.push_back(store(kGx + c.offset, v));
    EXPECT_EQ(stores_off_stack(log), expected);
    // The register gets the final shadow word alone, so an intermediate value such as the 0x8 of
    // "interrupts 2, 0" stays in memory.
    EXPECT_EQ(f->mmio_log, cp16(c.reg, c.stored.back()));
  }
}

// The after values are read against the presets below: a count of 5 and a suspend flag of 7 mean
// that the overflow state was not touched.
struct HandlerCase {
  const char* name;
  u32 ctrl, status, breakpoint_cb;
  Log expected;
  u32 ctrl_after, count_after, suspend_after;
};

TEST(GxCPInterruptHandler, ServesTheWatermarksAndTheBreakpointFromOneStatusRead) {
  constexpr u32 kContext = 0x80345600;
  // The handler builds a temporary context in its own stack frame, 16 bytes above the stack
  // pointer of a 736-byte frame.
  constexpr u32 kScratch = testing::kStackTop - 736 + 16;
  // The log is compared whole, so a second read of the status register would fail the test.
  const Log read = {hw_read(kCp, 2)};
  // An event needs its enable bit and its status bit: control 8 with status 2 for the low
  // watermark, 4 with 1 for the high one, 0x20 with 0x10 for the breakpoint. Serving the low one
  // turns control 0x08 into 0x04 and serving the high one turns 0x04 back into 0x08, so the two
  // interrupts alternate.
  const std::vector<HandlerCase> cases = {
      {"nothing enabled", 0x00, 0x13, 0, read, 0x00, 5, 7},
      {"nothing reached", 0x2C, 0x00, 0, read, 0x2C, 5, 7},
      {"low watermark", 0x08, 0x02, 0, read + call("OSResumeThread", {kThread}) + cp16(4, 0x3) + cp16(2, 0x4), 0x04, 5,
       0},
      {"high watermark", 0x04, 0x01, 0, read + cp16(2, 0x8) + cp16(4, 0x1) + call("OSSuspendThread", {kThread}), 0x08,
       6, 1},
      // The resumption enables the high watermark, which the same status then serves.
      {"both reached, low enabled", 0x08, 0x03, 0,
       read + call("OSResumeThread", {kThread}) + cp16(4, 0x3) + cp16(2, 0x4) + cp16(2, 0x8) + cp16(4, 0x1) +
           call("OSSuspendThread", {kThread}),
       0x08, 6, 1},
      {"breakpoint without a callback", 0x31, 0x10, 0, read + cp16(2, 0x11), 0x11, 5, 7},
      {"breakpoint with a callback", 0xFFFF0020, 0x10, 0x80123457,
       read + cp16(2, 0x0000) + call("OSClearContext", {kScratch}) + call("OSSetCurrentContext", {kScratch}) +
           call("breakpoint") + call("OSClearContext", {kScratch}) + call("OSSetCurrentContext", {kContext}),
       0xFFFF0000, 5, 7},
      {"breakpoint enabled, not reached", 0x20, 0x0F, 0x80123457, read, 0x20, 5, 7},
  };
  for (const HandlerCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fifo();
    for (const auto& [addr, name] : {std::pair{at::OSResumeThread, "OSResumeThread"},
                                     {at::OSSuspendThread, "OSSuspendThread"},
                                     {at::OSClearContext, "OSClearContext"},
                                     {at::OSSetCurrentContext, "OSSetCurrentContext"}})
      mark(*f, addr, name, 1);
    // The callback is stored as 0x80123457 but is reached here: a PowerPC branch through a
    // register ignores the low two bits of the target.
    mark(*f, 0x80123454, "breakpoint", 0);
    f->set_u32(at::__GXCurrentThread, kThread);
    f->set_u32(at::BreakPointCB, c.breakpoint_cb);
    f->set_u32(at::__GXOverflowCount, 5);
    f->set_u32(at::GXOverflowSuspendInProgress, 7);
    f->set_gx32(kCpCtrl, c.ctrl);
    f->set_gx32(kCpClear, 0);
    f->mmio_answers = {c.status};
    f->cpu().regs.gpr[3] = 17;
    // The interrupted context arrives in r4. After a breakpoint callback it has to be made current
    // again, which the last expected call checks with this value.
    f->cpu().regs.gpr[4] = kContext;
    f->call(at::GXCPInterruptHandler);
    EXPECT_EQ(f->mmio_log, c.expected);
    EXPECT_EQ(f->gx32(kCpStatus), c.status);
    EXPECT_EQ(f->gx32(kCpCtrl), c.ctrl_after);
    EXPECT_EQ(f->read32(at::__GXOverflowCount), c.count_after);
    EXPECT_EQ(f->read32(at::GXOverflowSuspendInProgress), c.suspend_after);
    for (const testing::StubCall& s : f->calls()) EXPECT_EQ(s.sp, testing::kStackTop - 736);
  }
}

TEST(GxCPInterruptHandler, CountsAndFlagsTheOverflowBeforeSuspending) {
  auto f = fifo();
  u32 count = 0, suspend = 0;
  // The stub takes a snapshot at the moment of the suspension; reading the variables after the
  // call could not tell whether they were set before or after it.
  f->stub(at::OSSuspendThread, [&](rt::Cpu&) {
    count = f->read32(at::__GXOverflowCount);
    suspend = f->read32(at::GXOverflowSuspendInProgress);
  });
  f->set_gx32(kCpCtrl, 0x4);
  // All sixteen bits are set, so sign extension would leave 0xFFFFFFFF in the status shadow. With
  // control 0x4 the high watermark is the one event served.
  f->mmio_answers = {0xFFFF};
  f->call(at::GXCPInterruptHandler);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(suspend, 1u);
  EXPECT_EQ(f->gx32(kCpStatus), 0xFFFFu) << "zero-extended";
}

// Against the guest code: every function over link states, records and
// status words, with the unit's own setters as ports.
TEST(GxFifoLockstep, EveryFunctionMatchesItsGuestCode) {
  struct Input {
    u32 cpu_side, gp_side, linked, ctrl, clear, status, breakpoint;
  };
  // The states cover the same record on both sides, different records in either position, and no
  // record at all. Each is combined with each of the fifteen calls below, sixty runs in total.
  const Input inputs[] = {
      {kRecord, kRecord, 1, 0x15, 0x0, 0x1, 0},
      {kRecord, kOtherRecord, 0, 0x2A, 0x3, 0x2, 0x80123454},
      {kOtherRecord, kRecord, 1, 0x3F, 0x1, 0x13, 0x80123457},
      {0, 0, 0, 0xFFFF0008, 0xFF, 0x3, 0},
  };
  const struct {
    u32 addr;
    // Loaded into r3 to r5; entries a function does not take are 0.
    std::array<u32, 3> args;
  } calls[] = {
      {at::GXInitFifoBase, {kRecord, 0x81000000, 0x10030}},
      {at::GXInitFifoBase, {kRecord, 0x80800020, 0x1000}},
      {at::GXInitFifoPtrs, {kRecord, 0x81000800, 0x810007C0}},
      {at::GXInitFifoPtrs, {kRecord, 0x81000100, 0x81000340}},
      {at::GXInitFifoLimits, {kRecord, 1, 2}},
      {at::GXSetCPUFifo, {kRecord, 0, 0}},
      {at::GXSetGPFifo, {kRecord, 0, 0}},
      {at::__GXFifoInit, {0, 0, 0}},
      {at::__GXFifoReadEnable, {0, 0, 0}},
      {at::__GXFifoReadDisable, {0, 0, 0}},
      {at::__GXFifoLink, {0x101, 0, 0}},
      {at::__GXFifoLink, {0x100, 0, 0}},
      {at::__GXWriteFifoIntEnable, {2, 0x103, 0}},
      {at::__GXWriteFifoIntReset, {0x1FF, 1, 0}},
      {at::GXCPInterruptHandler, {17, 0x80345600, 0}},
  };
  for (const Input& in : inputs) {
    for (const auto& c : calls) {
      SCOPED_TRACE(fmt::format("{:08X}, sides {:08X} {:08X}, ctrl {:X}, status {:X}", c.addr, in.cpu_side, in.gp_side,
                               in.ctrl, in.status));
      // A fresh machine for each pair, because calls such as GXSetGPFifo change the link and
      // control state that the next one would start from.
      Hardware hardware;
      hardware.answers = {in.status};
      auto bench = bench_with_hardware(hardware);
      bench->load(guest_code_sub6_gx_init());
      bench->register_unit("vessark/gx/GXFifo");
      // The number given to recording_stand_in follows the argument count of the stubbed function,
      // as with mark(). The breakpoint callback is in this group because it takes none.
      for (const u32 os : {at::OSDisableInterrupts, at::OSGetCurrentThread, 0x80123454u})
        bench->register_port(os, recording_stand_in<0>, rt::return_kind::r3);
      for (const u32 os : {at::OSRestoreInterrupts, at::__OSUnmaskInterrupts, at::OSResumeThread, at::OSSuspendThread,
                           at::OSClearContext, at::OSSetCurrentContext})
        bench->register_port(os, recording_stand_in<1>, rt::return_kind::r3);
      bench->register_port(at::__OSSetInterruptHandler, recording_stand_in<2>, rt::return_kind::r3);
      rt::Cpu& cpu = bench->cpu();
      rt::write32(cpu, kGxPointer, kGx);
      rt::write32(cpu, at::__cpReg, kCp);
      rt::write32(cpu, at::__piReg, kPi);
      // The write pointer has bit 26 and its low five bits set and the base lies at 0xC1234560, so
      // the masks of both attach functions have bits to remove.
      const Record r{0xC1234560, 0x8123FFFC, 0xB000, 0xFFFEC000, 0x00018000, 0xC1230040, 0x8420801F, 0xFEDC1234};
      const u32 words[] = {r.base, r.end, r.size, r.high, r.low, r.read, r.write, r.count};
      for (u32 i = 0; i < 8; ++i) rt::write32(cpu, kRecord + 4 * i, words[i]);
      rt::write32(cpu, at::CPUFifo, in.cpu_side);
      rt::write32(cpu, at::GPFifo, in.gp_side);
      rt::write8(cpu, at::CPGPLinked, u8(in.linked));
      rt::write32(cpu, at::BreakPointCB, in.breakpoint);
      rt::write32(cpu, at::__GXCurrentThread, kThread);
      rt::write32(cpu, kGx + kCpCtrl, in.ctrl);
      rt::write32(cpu, kGx + kCpClear, in.clear);
      for (u32 i = 0; i < 3; ++i) cpu.regs.gpr[3 + i] = c.args[i];
      expect_clean_check(*bench, c.addr);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub6_tests
