// The sound driver's aux-effect set-up (the bus's type bits, shutdown of the
// old effect, the copy, init and registration, the heap sizes and default
// parameters) and its control requests: the sound table's read, tables and
// relocation, its failures and freeing, the start-up, the counters, the
// pause and resume of one voice and of a mix group, and the music stream's
// start, stop, pause, resume and check; on the port fixture.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub13_driver.h"

namespace korv::game::sub13 {
namespace {

using namespace drv;

// The same all-ones word marks a voice without a synthesizer node, a stream handle when no stream
// plays, a path with no disc entry and a failed read, so a test that mixes these cases can use it
// for each.
constexpr u32 kNoNode = 0xFFFFFFFF;
constexpr u32 kParam = 0x80600000;
constexpr u32 kStateText = 0x804081CC;

// Indexed by effect type. Callers must check for 1 to 4 first: the set-up test also uses 7 as an
// old type, which would index past the end of this array.
const char* const kEffect[5] = {"", "ReverbHi", "ReverbStd", "Chorus", "Delay"};
std::string shutdown(u32 type, u32 record) { return on(fmt::format("{}Shutdown", kEffect[type]), record); }
std::string init(u32 type, u32 record) { return on(fmt::format("{}Init", kEffect[type]), record); }
const char* reg(u32 bus) { return bus ? "AXRegisterAuxBCallback" : "AXRegisterAuxACallback"; }
// Each type has one record per bus, side by side. For the chorus, with a size of 156 bytes, bus
// B's record begins 156 bytes after bus A's.
u32 record(u32 type, u32 bus) { return effect::kRecord[type] + bus * effect::kSize[type]; }

// ---- AXDriverSetupAux ------------------------------------------------------------

TEST(AXDriverSetupAux, ShutsTheOldEffectDownCopiesInitialisesAndRegistersTheNew) {
  struct Case {
    u32 bus, old_type, type;
  };
  // Two buses, six old types and five new ones give 60 combinations. Old type 7 fits in the four
  // type bits but names no effect, so the set-up is expected to replace it without a shutdown
  // call.
  std::vector<Case> cases;
  for (u32 bus = 0; bus < 2; ++bus)
    for (const u32 old_type : {0u, 1u, 2u, 3u, 4u, 7u})
      for (u32 type = 0; type <= 4; ++type) cases.push_back({bus, old_type, type});
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("bus {}, type {} after {}", c.bus, c.type, c.old_type));
    Driver d;
    // The type of bus A sits in bits 8 to 11 of the flags word and that of bus B in bits 12 to 15.
    const u32 shift = c.bus ? 12 : 8, other = c.bus ? 8 : 12;
    // The constant leaves bits 8 to 15 clear, so both type fields can be ORed in. For bus A with
    // old type 1 the word is 0xA5A52103, and installing type 3 must give 0xA5A52303: the other
    // bus's 2 and the bits around the fields have to survive.
    d.set_u32(kFlags, 0xA5A50003u | (2u << other) | (c.old_type << shift));
    const u32 flags = d.word(kFlags);
    // Multiplying by 7 makes neighbouring bytes differ and repeats only after 256 bytes, so a copy
    // that is shifted or cut short shows up. The 480 bytes reach the end of the last default field
    // of type 1, at 476 + 4.
    for (u32 k = 0; k < 480; ++k) d.set_u8(kParam + k, u8(k * 7 + 1));
    // Type 0 is given a null record on purpose: removing an effect needs no parameters, while
    // types 1 to 4 stop on a null record.
    d.call(SetupAux, {c.bus, c.type, c.type ? kParam : 0});
    EXPECT_EQ(d.r(3), 1u);
    EXPECT_EQ(d.word(kFlags), (flags & ~(0xFu << shift)) | (c.type << shift));
    // The trace is built in the order the calls must happen. The null registration comes first, so
    // that the bus has no callback while its old record is shut down and overwritten.
    Lines trace{on(reg(c.bus), 0, 0)};
    if (c.old_type >= 1 && c.old_type <= 4) trace.push_back(shutdown(c.old_type, record(c.old_type, c.bus)));
    if (c.type) {
      const u32 rec = record(c.type, c.bus);
      trace.push_back(on("memcpy", rec, kParam, effect::kSize[c.type]));
      trace.push_back(init(c.type, rec));
      trace.push_back(on(reg(c.bus), effect::kCallback[c.type], rec));
      // The bytes are compared as well as the traced memcpy, over the size of this type's record.
      // ASSERT ends the test at the first wrong byte instead of reporting hundreds.
      for (u32 k = 0; k < effect::kSize[c.type]; ++k) ASSERT_EQ(d.byte(rec + k), u8(k * 7 + 1)) << "byte " << k;
    } else {
      // With no new effect the bus is registered with nulls a second time, so the number of
      // registrations is the same as for a real effect.
      trace.push_back(on(reg(c.bus), 0, 0));
    }
    EXPECT_EQ(d.trace(), trace);
    // The callback taken off before the shutdown, the new one registered last.
    const u32 register_fn = c.bus ? ax::RegisterAuxBCallback : ax::RegisterAuxACallback;
    // The same pair of offsets is expected for type 0 and for the other types, although the last
    // registration passes nulls in one case and a callback in the other. The pair differs between
    // the buses, which pins each bus to its own calls.
    EXPECT_EQ(testing::return_offsets(d.fx, SetupAux, register_fn),
              (c.bus ? std::vector<u32>{20, 76} : std::vector<u32>{16, 72}));
  }
}

TEST(AXDriverSetupAux, AChorusOnBusBLeavesBusAsReverbAlone) {
  Driver d;
  // Bus A holds type 1 and bus B none. Setting bus B to type 3 adds 0x3000 and gives 0x3103.
  d.set_u32(kFlags, 0x103);
  for (u32 k = 0; k < 156; ++k) d.set_u8(kParam + k, u8(0xC0 ^ k));
  d.call(SetupAux, {1, 3, kParam});
  EXPECT_EQ(d.r(3), 1u);
  EXPECT_EQ(d.word(kFlags), 0x3103u);
  EXPECT_EQ(d.trace_of({"AXRegisterAuxACallback", "ReverbHiShutdown"}), Lines{});
  // The address is written out instead of taken from the record helper, so the 156-byte step
  // between the buses is checked independently. The first copied byte is 0xC0 and the last 0xC0 ^
  // 155 = 0x5B.
  EXPECT_EQ(d.byte(0x804C60A8 + 156), 0xC0u);
  EXPECT_EQ(d.byte(0x804C60A8 + 156 + 155), u8(0xC0 ^ 155));
  EXPECT_EQ(d.byte(0x804C60A8), 0u) << "bus A's chorus record stays";
}

TEST(AXDriverSetupAux, AFailedInitLeavesTheBusWithoutACallbackUnderTheNewType) {
  Driver d;
  // The stub makes the chorus's initialisation answer 0, which the set-up must hand back as its
  // own result.
  d.stub_r3(effect::kInit[3], "ChorusInit", 1, 0);
  d.set_u32(kFlags, 0x2000);
  d.call(SetupAux, {1, 3, kParam});
  EXPECT_EQ(d.r(3), 0u);
  // The type bits go from 2 to 3 even though the initialisation failed. The next set-up relies on
  // them to choose which effect to shut down.
  EXPECT_EQ(d.word(kFlags), 0x3000u);
  EXPECT_EQ(d.trace(), (Lines{on(reg(1), 0, 0), shutdown(2, record(2, 1)), on("memcpy", record(3, 1), kParam, 156),
                              init(3, record(3, 1)), on(reg(1), 0, 0)}));
  // Clearing the trace separates the two requests, so the second comparison holds only what
  // removing the failed effect calls.
  d.clear_trace();
  d.call(SetupAux, {1, 0, 0});
  EXPECT_EQ(d.trace(), (Lines{on(reg(1), 0, 0), shutdown(3, record(3, 1)), on(reg(1), 0, 0)}))
      << "the next set-up shuts the failed chorus down";
}

TEST(AXDriverSetupAux, StopsOnABadBusTypeOrAMissingRecord) {
  struct Case {
    u32 bus, type, param, line, text, site;
  };
  // Bus, type and record are checked in that order, each by its own assertion. Bus 2 comes with
  // type 0 and a null record, a pair that is valid on a good bus, so only the bus can be the cause
  // of the stop. The all-ones bus must be caught as well as 2.
  for (const Case& c : {Case{2, 0, 0, 1180, 0x80408360, 4}, Case{0xFFFFFFFF, 1, kParam, 1180, 0x80408360, 4},
                        Case{0, 5, kParam, 1181, 0x80408380, 8}, Case{1, 3, 0, 1182, 0x80408398, 12}}) {
    SCOPED_TRACE(fmt::format("bus {} type {} record {:#x}", c.bus, c.type, c.param));
    Driver d;
    EXPECT_EQ(d.stop_of(SetupAux, {c.bus, c.type, c.param}), assert_text(kFile, c.line, c.text));
    // The three assertions have separate call sites, 4, 8 and 12, so this shows which check fired
    // apart from the message it passed.
    EXPECT_EQ(testing::return_offsets(d.fx, SetupAux, os::assert_), std::vector<u32>{c.site});
  }
}

TEST(TUL_AudioSFXSetupAux, PointsTheHeapAtTheBlockThenInstalls) {
  Driver d;
  // A used size other than 0 makes the reset visible: pointing the heap at a new block must start
  // it empty.
  d.set_u32(kHeapUsed, 0x500);
  d.call(SFXSetupAux, {0, 4, kParam, 0x81200000, 0x12000});
  EXPECT_EQ(d.r(3), 1u);
  EXPECT_EQ(d.word(kHeapBase), 0x81200000u);
  EXPECT_EQ(d.word(kHeapUsed), 0u);
  EXPECT_EQ(d.word(kHeapSize), 0x12000u);
  // Type 4 on bus A is 4 << 8 = 0x400. The mask also covers bus B's bits, which must stay 0.
  EXPECT_EQ(d.word(kFlags) & 0xFF00, 0x400u);
  EXPECT_EQ(d.trace_of({"DelayInit"}), (Lines{init(4, record(4, 0))}));

  // A second driver is used so that the failing stub and the first set-up's state do not mix.
  Driver failed;
  failed.stub_r3(effect::kInit[4], "DelayInit", 1, 0);
  failed.call(SFXSetupAux, {1, 4, kParam, 0x81200000, 0x12000});
  EXPECT_EQ(failed.r(3), 0u) << "the set-up's result";
}

TEST(TUL_AudioSFXSetupAux, RefusesABadRequestWithoutTouchingAnything) {
  struct Case {
    u32 bus, type, param;
  };
  // These are the kinds of request on which the inner set-up stops with an assertion. Here they
  // must be turned away beforehand with a result of 0, no store and no call, so the heap words
  // also keep their values.
  for (const Case& c : {Case{2, 0, kParam}, Case{0, 5, kParam}, Case{1, 2, 0}, Case{0xFFFFFFFF, 0, 0}}) {
    SCOPED_TRACE(fmt::format("bus {} type {} record {:#x}", c.bus, c.type, c.param));
    Driver d;
    EXPECT_TRUE(d.call(SFXSetupAux, {c.bus, c.type, c.param, 0x81200000, 0x12000}).empty());
    EXPECT_EQ(d.r(3), 0u);
    EXPECT_TRUE(d.trace().empty());
  }
}

// ---- TUL_AudioGetAuxHeapSize -----------------------------------------------------

i32 truncated(f32 v) {
  // The range has to be tested before the cast, because C++ leaves the conversion of an
  // out-of-range float undefined. NaN needs its own test since it compares false with both limits;
  // it is sent to the lowest value, 0x80000000.
  if (std::isnan(v) || v < -2147483648.0f) return std::numeric_limits<i32>::min();
  if (v >= 2147483648.0f) return std::numeric_limits<i32>::max();
  return i32(v);
}

TEST(TUL_AudioGetAuxHeapSize, GivesTheDefaultsSizesAndZeroForNoEffect) {
  struct Case {
    u32 type, param, size;
  };
  // The sizes follow from the default records. Type 2 has the time 0.002, so 32000 * 0.002 = 64
  // and 3 * (17512 + 4 * 64) = 53304. Type 4 has 260, 310 and 6, which give 51, 61 and 1 blocks of
  // 640 bytes, together 72320.
  for (const Case& c : {Case{2, kParam, 53304}, Case{1, kParam, 120316}, Case{4, kParam, 72320}, Case{3, kParam, 5760},
                        Case{3, 0, 0}, Case{0, kParam, 0}, Case{5, kParam, 0}, Case{1, 0, 0}}) {
    SCOPED_TRACE(fmt::format("type {} record {:#x}", c.type, c.param));
    Driver d;
    // The defaults are written by the driver's own request, which ties the two functions together.
    // They go to kParam even when the size is then asked with a null record, where the answer must
    // be 0.
    if (c.type >= 1 && c.type <= 4) {
      d.call(GetDefaultAuxParam, {c.type, kParam});
      ASSERT_EQ(d.r(3), 1u);
    }
    EXPECT_TRUE(d.call(GetAuxHeapSize, {c.type, c.param}).empty());
    EXPECT_EQ(d.r(3), c.size);
  }
}

TEST(TUL_AudioGetAuxHeapSize, TheReverbsTakeTheirTimeTermTruncatedAndSaturated) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The values cover a fraction to cut off (0.0021 gives 67.2, so 67), a negative time, both ends
  // of the saturation, NaN, and 67108.86, whose product lies just below 2 to 31 and so is not
  // saturated.
  for (const f32 time : {0.002f, 0.1f, 0.0021f, 0.00999f, -0.001f, 0.0f, 1e10f, -1e10f, nan, 67108.86f}) {
    SCOPED_TRACE(fmt::format("time {}", time));
    const i32 p = truncated(32000.0f * time);
    Driver d;
    d.set_f32(kParam + 336, time);
    d.call(GetAuxHeapSize, {2, kParam});
    // The term is shifted as an unsigned word and may wrap. For -0.001 it is -32, so each of the
    // three parts shrinks by 128 bytes; for 1e10 the saturated 0x7FFFFFFF shifts to -4; for -1e10
    // the shift leaves 0.
    EXPECT_EQ(d.r(3), 3 * (17512 + (u32(p) << 2)));
    d.set_f32(kParam + 472, time);
    d.call(GetAuxHeapSize, {1, kParam});
    // Type 1 reads its time at 472 instead of 336. The 4 * 187 = 748 bytes are added once, while
    // the fixed 27056 and the time term are counted three times.
    EXPECT_EQ(d.r(3), 3 * 27056 + 4 * (47 + 73 + 67) + 3 * (u32(p) << 2));
  }
}

TEST(TUL_AudioGetAuxHeapSize, TheDelaySumsItsThreeChannelsWithWrapAround) {
  struct Case {
    u32 t0, t1, t2;
  };
  // A value of 5 gives 159 / 160 = 0 blocks, while 6 gives 191 / 160 = 1. The value 0x8000000
  // times 32 wraps to 0, so it behaves like 0.
  for (const Case& c : {Case{260, 310, 6}, Case{0, 5, 5}, Case{1, 1, 1}, Case{5, 0, 0}, Case{0x8000000, 3, 2}}) {
    SCOPED_TRACE(fmt::format("{} {} {}", c.t0, c.t1, c.t2));
    Driver d;
    d.set_u32(kParam + 60, c.t0);
    d.set_u32(kParam + 64, c.t1);
    d.set_u32(kParam + 68, c.t2);
    u32 sum = 0;
    // The arithmetic must stay unsigned. For 0 the subtraction wraps to 0xFFFFFFFF, the quotient
    // is 26843545, and times 640 it wraps again to 0xFFFFFE80.
    for (const u32 t : {c.t0, c.t1, c.t2}) sum += (t * 32 - 1) / 160 * 640;
    d.call(GetAuxHeapSize, {4, kParam});
    EXPECT_EQ(d.r(3), sum);
  }
}

// ---- TUL_AudioSFXGetDefaultAuxParam ----------------------------------------------

TEST(TUL_AudioSFXGetDefaultAuxParam, WritesOnlyTheTypesDefaults) {
  // The value is kept as a word whatever the width. Floats are given by their bit patterns, so
  // 0x3F000000 is 0.5 and the comparison is exact.
  struct Field {
    u32 offset, width, value;
  };
  struct Case {
    u32 type;
    std::vector<Field> fields;
  };
  const Case cases[] = {
      {1,
       {{452, 1, 0},
        {456, 4, 0x3F000000},
        {460, 4, 0x3F000000},
        {464, 4, 0x40400000},
        {468, 4, 0x3F000000},
        {472, 4, 0x3DCCCCCD},
        {476, 4, 0x3E99999A}}},
      {2,
       {{316, 1, 0},
        {320, 4, 0x3F000000},
        {324, 4, 0x3F800000},
        {328, 4, 0x3FBD70A4},
        {332, 4, 0x3F23D70A},
        {336, 4, 0x3B03126F}}},
      {3, {{144, 4, 15}, {148, 4, 0}, {152, 4, 500}}},
      {4,
       {{60, 4, 260},
        {64, 4, 310},
        {68, 4, 6},
        {72, 4, 24},
        {76, 4, 24},
        {80, 4, 0},
        {84, 4, 35},
        {88, 4, 35},
        {92, 4, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("type {}", c.type));
    Driver d;
    // Both the guest's record and the expected copy begin as 0xEE, so a byte outside the listed
    // fields counts as an error if the request writes it. The 512 bytes go past the largest
    // record's last field.
    std::vector<u8> expected(512, 0xEE);
    for (u32 k = 0; k < 512; ++k) d.set_u8(kParam + k, 0xEE);
    // Fields are laid out in big-endian order: 260 in four bytes becomes 00 00 01 04. With a width
    // of 1 the shift is 0 and the lowest byte is used.
    for (const Field& f : c.fields)
      for (u32 k = 0; k < f.width; ++k) expected[f.offset + k] = u8(f.value >> (8 * (f.width - 1 - k)));
    d.call(GetDefaultAuxParam, {c.type, kParam});
    EXPECT_EQ(d.r(3), 1u);
    for (u32 k = 0; k < 512; ++k) ASSERT_EQ(d.byte(kParam + k), expected[k]) << "byte " << k;
    EXPECT_TRUE(d.trace().empty());
  }
}

TEST(TUL_AudioSFXGetDefaultAuxParam, RefusesABadTypeOrRecordAndDoesNothingForType0) {
  struct Case {
    u32 type, param, result;
  };
  // Type 0 succeeds with or without a record, so a null pointer is no error there, whereas types 1
  // and 4 refuse it. Nothing is stored in any of these cases, successful or not.
  for (const Case& c : {Case{0, kParam, 1}, Case{0, 0, 1}, Case{5, kParam, 0}, Case{0xFFFFFFFF, kParam, 0},
                        Case{1, 0, 0}, Case{4, 0, 0}}) {
    SCOPED_TRACE(fmt::format("type {} record {:#x}", c.type, c.param));
    Driver d;
    EXPECT_TRUE(d.call(GetDefaultAuxParam, {c.type, c.param}).empty());
    EXPECT_EQ(d.r(3), c.result);
  }
}

// ---- the sound table -------------------------------------------------------------

TEST(fn_8038DA5C, SetsTheReadDoneFlagUnlessTheReadFailed) {
  // Success is anything but the all-ones word. A length of 0 and even 0xFFFFFFFE count as done, so
  // a test for a negative result would be wrong here.
  for (const u32 result : {0u, 0x40u, 0xFFFFFFFEu, kNoNode}) {
    Driver d;
    d.set_u32(kReadDone, 0);
    d.call(ReadDone, {result});
    EXPECT_EQ(d.word(kReadDone), result == kNoNode ? 0u : 1u) << fmt::format("{:#x}", result);
  }
}

// The path is just an address that the traces look for; the calls that receive it are stubbed or
// recorded. The second constant is the address of the function that the loader is told to call
// while it waits.
constexpr u32 kPath = 0x80610000, kWait = 0x800195D0;

// The disc with one file: DVDFastOpen gives its length at F + 52; the read
// copies its words into the block; the waiting function completes the read
// at its `waits`-th call.
class Table : public Driver {
 public:
  // The stubs keep a pointer to this object, so it must not be copied or moved after construction.
  // The length is given apart from the words because the loader reads whole blocks of 32 bytes,
  // more than the words may fill.
  Table(std::vector<u32> words, u32 length, u32 block, u32 waits) : words_(std::move(words)) {
    stub(os::DVDFastOpen, "DVDFastOpen", 2, [length](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4] + 52, length);
      c.regs.gpr[3] = 1;
    });
    stub_r3(syn::AudioMalloc, "TUL_AudioMalloc", 1, block);
    stub(os::DVDReadAsyncPrio, "DVDReadAsyncPrio", 6, [this, waits](rt::Cpu& c) {
      // Register 4 holds the destination and register 5 the number of bytes asked for. Past the
      // supplied words zeros are written: a file of 17 words read as 96 bytes gets 7 zero words at
      // its end.
      for (u32 k = 0; k < c.regs.gpr[5]; k += 4)
        rt::write32(c, c.regs.gpr[4] + k, k / 4 < words_.size() ? words_[k / 4] : 0);
      // With no waits the read finishes inside its own call. The loader must therefore clear the
      // flag before it starts the read; clearing it afterwards would lose the completion.
      if (waits == 0) rt::write32(c, kReadDone, 1);
      c.regs.gpr[3] = 1;
    });
    stub(kWait, "lb_800195D0", 0, [this, waits](rt::Cpu& c) {
      if (++waited_ == waits) rt::write32(c, kReadDone, 1);
    });
    // Distinct marks in the ten count and address words show whether each one was written,
    // including those that have to become 0.
    for (u32 k = 0; k < 10; ++k) set_u32(kCounts + 4 * k, 0xDEAD0000 + k);
    // The flag begins as done. Unless the loader clears it, the waiting function would not be
    // called and the expected waits would be missing from the trace.
    set_u32(kReadDone, 1);
  }
  u32 waited_ = 0;

 private:
  std::vector<u32> words_;
};

TEST(AXDriver_8038DA70, ReadsTheFileWaitsForItAndSetsUpTheFiveTables) {
  constexpr u32 p = 0x80880000;
  // a = 2, b = 2, c = 3, d = 4, e = 1.
  const std::vector<u32> file{2, 0xA0, 0xA1, 2, 0x40, 0x44, 3, 0, 12, 30, 4, 0x48, 0x4C, 0x50, 0x55, 1, 0x61};
  Table t(file, 68, p, 3);
  // This works out where the loader keeps the file's descriptor: its stack frame is 88 bytes and
  // the descriptor lies 16 bytes into it.
  const u32 frame = t.r(1) - 88 + 16;
  // The two low bits are set on purpose. A PowerPC branch through a register ignores them, so the
  // waiting function at kWait must still be reached.
  t.call(LoadTable, {kPath, kWait | 3});
  // The 68 bytes are rounded up to a multiple of 32, which is 96 or 0x60, for both the allocation
  // and the read. The file is closed after the last wait, once the read has completed.
  EXPECT_EQ(t.trace(), (Lines{on("DVDConvertPathToEntrynum", kPath), on("DVDFastOpen", 0x123, frame),
                              on("TUL_AudioMalloc", 0x60), on("DVDReadAsyncPrio", frame, p, 0x60, 0, ReadDone, 2),
                              "lb_800195D0()", "lb_800195D0()", "lb_800195D0()", on("DVDClose", frame)}));
  EXPECT_EQ(t.word(kTable), p);
  EXPECT_EQ(t.word(kTableLength), 68u);
  // The words come in pairs of count and address, and each address lies just after its count in
  // the file. The first table has 2 entries at p + 4, so the next count is at p + 12 and its
  // entries begin at p + 16.
  const u32 tables[10] = {2, p + 4, 2, p + 16, 3, p + 28, 4, p + 44, 1, p + 64};
  for (u32 k = 0; k < 10; ++k) EXPECT_EQ(t.word(kCounts + 4 * k), tables[k]) << "word " << k;
  // The second, fourth and fifth tables hold offsets, to which the block's address is added. The
  // first and third hold plain values and must come through unchanged, as 0xA0 and 12 do.
  const u32 expected[17] = {2,  0xA0, 0xA1,     2,        p + 0x40, p + 0x44, 3, 0,       12,
                            30, 4,    p + 0x48, p + 0x4C, p + 0x50, p + 0x55, 1, p + 0x61};
  for (u32 k = 0; k < 17; ++k) EXPECT_EQ(t.word(p + 4 * k), expected[k]) << "file word " << k;
}

TEST(AXDriver_8038DA70, AReadDoneAtOnceNeedsNoWaitAndAnUnalignedBlockRelocatesByItsWord) {
  constexpr u32 p = 0x80880002;
  // Only the second and fourth tables have an entry, so the empty ones before, between and after
  // them test that the walk steps over a bare count.
  const std::vector<u32> file{0, 1, 0x10, 0, 1, 0x20, 0};
  Table t(file, 28, p, 0);
  t.call(LoadTable, {kPath, kWait});
  EXPECT_EQ(t.trace_of({"lb_800195D0"}), Lines{});
  // An empty table gets address 0, not the place where its entries would be. The other addresses
  // keep the block's odd start: p + 8 is 0x8088000A.
  const u32 tables[10] = {0, 0, 1, p + 8, 0, 0, 1, p + 20, 0, 0};
  for (u32 k = 0; k < 10; ++k) EXPECT_EQ(t.word(kCounts + 4 * k), tables[k]) << "word " << k;
  // The offset 0x10 is added to the block's address with its two low bits dropped, giving
  // 0x80880010 and not 0x80880012.
  EXPECT_EQ(t.word(p + 8), 0x80880010u);
  EXPECT_EQ(t.word(p + 20), 0x80880020u);
}

TEST(AXDriver_8038DA70, FiveCountsOf0GiveNoTablesAndALengthOf1ReadsOneBlockOf32) {
  // Twenty bytes hold exactly the five counts. A length of 1 is still rounded up to 32, so the
  // counts are read in full.
  for (const u32 length : {20u, 1u}) {
    SCOPED_TRACE(fmt::format("length {}", length));
    Table t({0, 0, 0, 0, 0}, length, 0x80880000, 1);
    t.call(LoadTable, {kPath, kWait});
    EXPECT_EQ(t.trace_of({"TUL_AudioMalloc"}), (Lines{on("TUL_AudioMalloc", 0x20)}));
    const auto read = t.int_args(os::DVDReadAsyncPrio, 3);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0][1], 0x80880000u);
    EXPECT_EQ(read[0][2], 0x20u);
    for (u32 k = 0; k < 10; ++k) EXPECT_EQ(t.word(kCounts + 4 * k), 0u) << "word " << k;
  }
}

TEST(AXDriver_8038DA70, ReportsAMissingOrEmptyFileAndLeavesTheTables) {
  struct Case {
    const char* what;
    u32 entry, opened, length;
    Lines trace;
    Lines stores;
  };
  const Case cases[] = {
      {"no entry", kNoNode, 1, 64, {on("DVDConvertPathToEntrynum", kPath), on("OSReport", 0x80408334, kPath)}, {}},
      {"not opened",
       0x123,
       0,
       64,
       {on("DVDConvertPathToEntrynum", kPath), "DVDFastOpen(123, ", on("OSReport", 0x80408334, kPath)},
       {}},
      {"empty",
       0x123,
       1,
       0,
       {on("DVDConvertPathToEntrynum", kPath), "DVDFastOpen(123, ", on("OSReport", 0x80408348, kPath)},
       {w32(kTableLength, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The base class stubs are set first and then replaced below, since here the lookup and the
    // opening must be able to fail.
    Table t({}, c.length, 0x80880000, 1);
    t.stub_r3(os::DVDConvertPathToEntrynum, "DVDConvertPathToEntrynum", 1, c.entry);
    const u32 opened = c.opened;
    t.stub(os::DVDFastOpen, "DVDFastOpen", 2, [opened, length = c.length](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4] + 52, length);
      cpu.regs.gpr[3] = opened;
    });
    // The old length and table address show what a failure may touch: an empty file stores its
    // length of 0, while the other two failures store nothing.
    t.set_u32(kTableLength, 0x77);
    t.set_u32(kTable, 0x80123400);
    const Lines stores = t.call(LoadTable, {kPath, kWait});
    Lines trace = t.trace();
    // The second argument is a stack address that does not matter here, so the line is cut down to
    // the part that the expected trace holds.
    for (std::string& line : trace)
      if (line.starts_with("DVDFastOpen(123, ")) line = "DVDFastOpen(123, ";
    EXPECT_EQ(trace, c.trace);
    EXPECT_EQ(stores, c.stores);
    for (u32 k = 0; k < 10; ++k) EXPECT_EQ(t.word(kCounts + 4 * k), 0xDEAD0000 + k);
    EXPECT_EQ(t.word(kTable), 0x80123400u);
  }
}

TEST(AXDriver_8038DCFC, FreesTheLoadedTableAndClearsOnlyItsAddress) {
  Driver d;
  d.set_u32(kTable, 0x80880000);
  // This is the second table's address. The exact list of stores shows that freeing leaves it in
  // place, so code that uses the tables must look at the block's address, not at these words.
  d.set_u32(kCounts + 12, 0x80880010);
  EXPECT_EQ(d.call(FreeTable), (Lines{w32(kTable, 0)}));
  EXPECT_EQ(d.trace(), (Lines{on("TUL_AudioFree", 0x80880000)}));
  d.clear_trace();
  // The second call finds address 0 and must neither free the block again nor fail.
  d.call(FreeTable);
  EXPECT_TRUE(d.trace().empty());
  EXPECT_EQ(d.word(kTable), 0u);
}

// ---- start-up and counters -------------------------------------------------------

TEST(TUL_AudioInitMultiPStream, FreesAllVoicesStartsTheSynthesizerAndClearsBothBuses) {
  Driver d;
  // The two top bits are the voice's state and are the part that must be cleared. The index in
  // bits 8 and up differs from voice to voice, so voice 95 must end with 0x5F21.
  for (u32 i = 0; i < 96; ++i) d.set_u32(voice(i) + kVFlags, 0xC0000000 | (i << 8) | 0x21);
  // The active list is not part of what the start-up resets: its head must still be voice 40
  // afterwards.
  d.set_u32(kActiveHead, voice(40));
  // Bus A holds type 1 and bus B type 2, so the start-up has an effect to shut down on each. The
  // two low bits, 0x3, must remain.
  d.set_u32(kFlags, 0x2103);
  d.set_u32(kHeapBase, 0x81000000);
  d.set_u32(kHeapUsed, 0x10);
  d.set_u32(kHeapSize, 0x1000);
  d.call(InitMultiPStream, {0x11, 0x22, 0x33, 0x44});
  std::vector<u32> free;
  // Voices are put at the head of the free list from 0 to 95, so the list runs backwards and voice
  // 95 is handed out first.
  for (u32 i = 96; i-- > 0;) free.push_back(voice(i));
  EXPECT_EQ(d.list(kFreeHead), free);
  EXPECT_EQ(d.word(voice(95) + kPrev), 0u);
  // Going back from a voice leads to the one freed after it, so the previous link of voice i is
  // voice i + 1.
  for (u32 i = 0; i < 95; ++i) ASSERT_EQ(d.word(voice(i) + kPrev), voice(i + 1)) << "voice " << i;
  for (u32 i = 0; i < 96; ++i) ASSERT_EQ(d.word(voice(i) + kVFlags), (i << 8) | 0x21) << "voice " << i;
  EXPECT_EQ(d.word(kActiveHead), voice(40));
  EXPECT_EQ(d.word(kHeapBase), 0u);
  EXPECT_EQ(d.word(kHeapUsed), 0u);
  EXPECT_EQ(d.word(kHeapSize), 0u);
  EXPECT_EQ(d.word(kFlags), 0x0003u);
  EXPECT_EQ(d.trace(), (Lines{on("TUL_SynthInit", 0x11, 0x22, 0x33, 0x44),
                              on("TUL_SynthSFXSetDriverMasterClockCallback", Callback),
                              on("TUL_SynthSFXSetDriverInactivatedCallback", KillCallback),
                              on("TUL_SynthSFXSetDriverPauseCallback", PauseCallback), on(reg(0), 0, 0),
                              shutdown(1, record(1, 0)), on(reg(0), 0, 0), on(reg(1), 0, 0), shutdown(2, record(2, 1)),
                              on(reg(1), 0, 0), on("AXFXSetHooks", Alloc, Free)}));
}

TEST(TUL_AudioInitMultiPStream, StopsWhenAVoiceHeadsTheFreeListAlready) {
  Driver d;
  // Voice 0 is the first to be put on the free list. If it is already the head, linking it would
  // make it point to itself, and the list's assertion stops this.
  d.set_u32(kFreeHead, voice(0));
  EXPECT_EQ(d.stop_of(InitMultiPStream, {0, 0, 0, 0}), assert_text(kFile, 122, 0x80408168));
}

TEST(AXDriverCounters, GiveTheNodeAndActiveCounts) {
  Driver d;
  d.set_u32(kNodeVoices, 17);
  d.set_u32(kActive, 0x60);
  EXPECT_TRUE(d.call(NodeVoices).empty());
  EXPECT_EQ(d.r(3), 17u);
  EXPECT_TRUE(d.call(ActiveVoices).empty());
  EXPECT_EQ(d.r(3), 0x60u);
}

// ---- pause and resume of one voice -----------------------------------------------

TEST(PStreamPauseAndResumeCh, RefuseABadHandleWithoutACall) {
  for (const u32 fn : {PStreamPauseCh, PStreamResumeCh}) {
    for (const BadHandle& h : bad_handles()) {
      SCOPED_TRACE(fmt::format("{}, {}", fn == PStreamPauseCh ? "pause" : "resume", h.what));
      Driver d;
      // The handle's setting is put up for each case on a new driver, so that one bad handle
      // cannot influence the next.
      d.place(h);
      EXPECT_TRUE(d.call(fn, {h.handle}).empty());
      EXPECT_EQ(d.r(3), 0u);
      EXPECT_TRUE(d.trace().empty());
    }
  }
}

TEST(PStreamPauseAndResumeCh, HoldAVoiceWithoutANodeByItsBitAndOneWithANodeInTheSynthesizer) {
  struct Case {
    const char* what;
    u32 fn, node, flags_before, flags_after;
    const char* forward;
  };
  // The bit 0x20000000 holds a voice that has no node yet. With a node the pause goes to the
  // synthesizer and the bit stays as it was, but a resume clears the bit in either case, which
  // covers a voice paused before it got its node.
  const Case cases[] = {
      {"pause without a node", PStreamPauseCh, kNoNode, 0x40000011, 0x60000011, nullptr},
      {"pause with a node", PStreamPauseCh, 0x1047, 0x40000011, 0x40000011, "TUL_SynthSFXPause"},
      {"pause, script finished", PStreamPauseCh, 0x1047, 0x80000000, 0x80000000, "TUL_SynthSFXPause"},
      {"resume without a node", PStreamResumeCh, kNoNode, 0x60000011, 0x40000011, nullptr},
      {"resume with a node", PStreamResumeCh, 0x1047, 0x60000011, 0x40000011, "TUL_SynthSFXResume"},
      {"resume, never paused", PStreamResumeCh, 0x1047, 0x40000011, 0x40000011, "TUL_SynthSFXResume"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Driver d;
    d.started(3, 7, c.node);
    d.set_u32(voice(3) + kVFlags, c.flags_before);
    d.clear_trace();
    // A handle is the serial shifted left by 7 with the voice's index below it: serial 7 and voice
    // 3 give 0x383.
    d.call(c.fn, {(7 << 7) | 3});
    EXPECT_EQ(d.r(3), 1u);
    EXPECT_EQ(d.word(voice(3) + kVFlags), c.flags_after);
    // The synthesizer is called between the two interrupt calls, so the node cannot be changed by
    // an interrupt in the middle of the request.
    Lines trace{"OSDisableInterrupts()"};
    if (c.forward) trace.push_back(on(c.forward, c.node));
    trace.push_back("OSRestoreInterrupts(1)");
    EXPECT_EQ(d.trace(), trace);
  }
}

TEST(PStreamPauseAndResumeCh, StopOnAVoiceWithoutANodeInAStateOtherThan1) {
  // The state is in the two top bits, so these are states 2 and 3. Without a node only state 1, a
  // voice still to be keyed on, is accepted.
  for (const u32 state : {0x80000000u, 0xC0000000u}) {
    Driver d;
    d.started(3, 7, kNoNode);
    d.set_u32(voice(3) + kVFlags, state);
    EXPECT_EQ(d.stop_of(PStreamPauseCh, {(7 << 7) | 3}), assert_text(kFile, 1494, kStateText));
    EXPECT_EQ(d.stop_of(PStreamResumeCh, {(7 << 7) | 3}), assert_text(kFile, 1561, kStateText));
  }
}

// ---- pause and resume of a mix group ---------------------------------------------

TEST(TUL_AudioPStreamPauseAndResumeCh, WalkTheActiveListForTheGroupsLiveVoicesAndSetTheMask) {
  struct Fn {
    const char* what;
    u32 fn, per_voice;
    const char* name;
    u32 mask_before, mask_after;
  };
  // Group 5 is bit 0x20 of the mask. The pause adds it to 0x10, the resume takes it from 0x8031,
  // and the other groups' bits have to stay.
  for (const Fn& f : {Fn{"pause", AudioPStreamPauseCh, PStreamPauseCh, "PStreamPauseCh", 0x10, 0x30},
                      Fn{"resume", AudioPStreamResumeCh, PStreamResumeCh, "PStreamResumeCh", 0x8031, 0x8011}}) {
    SCOPED_TRACE(f.what);
    Driver d;
    // The request for one voice is replaced here, so that the trace shows just the walk and the
    // handles it passes on.
    d.stub_r3(f.per_voice, f.name, 1, 1);
    struct Voice {
      u32 index, group, flags;
    };
    // Voice 2 is in another group. Voice 3 has every bit set but the two state bits, so it counts
    // as free, which shows that the state is tested and not the whole word. States 1, 2 and 3 are
    // all live.
    for (const Voice& v : {Voice{1, 5, 0x40000000}, Voice{2, 4, 0x40000000}, Voice{3, 5, 0x3FFFFFFF},
                           Voice{4, 5, 0xE0000000}, Voice{5, 5, 0x80000000}}) {
      d.started(v.index, 7, kNoNode);
      d.set_u8(voice(v.index) + kMixGroup, u8(v.group));
      d.set_u32(voice(v.index) + kVFlags, v.flags);
    }
    d.set_u32(kPausedGroups, f.mask_before);
    d.clear_trace();
    d.call(f.fn, {5});
    EXPECT_EQ(d.r(3), 1u);
    // The last voice started is at the list's head, so the walk meets 5, then 4, then 1.
    EXPECT_EQ(d.trace(), (Lines{"OSDisableInterrupts()", on(f.name, (7 << 7) | 5), on(f.name, (7 << 7) | 4),
                                on(f.name, (7 << 7) | 1), "OSRestoreInterrupts(1)"}));
    EXPECT_EQ(d.word(kPausedGroups), f.mask_after);
  }
}

TEST(TUL_AudioPStreamPauseAndResumeCh, ChangeTheMaskWithoutAMatchingVoiceAndRefuseGroup16) {
  Driver d;
  d.started(1, 7, 0x1047);
  d.set_u8(voice(1) + kMixGroup, 2);
  // Group 15 is the highest one accepted. Its bit is set although the one active voice is in group
  // 2, so voices started later can see the pause.
  d.call(AudioPStreamPauseCh, {15});
  EXPECT_EQ(d.r(3), 1u);
  EXPECT_EQ(d.word(kPausedGroups), 0x8000u);
  EXPECT_EQ(d.trace(), (Lines{"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}));
  d.call(AudioPStreamResumeCh, {15});
  EXPECT_EQ(d.word(kPausedGroups), 0u);
  d.clear_trace();
  for (const u32 fn : {AudioPStreamPauseCh, AudioPStreamResumeCh}) {
    for (const u32 group : {16u, 0xFFFFFFFFu}) {
      // The voice is given the same group number, cut to a byte, so that it would match if the
      // request did not refuse the group first.
      d.set_u8(voice(1) + kMixGroup, u8(group));
      EXPECT_TRUE(d.call(fn, {group}).empty());
      EXPECT_EQ(d.r(3), 0u);
    }
  }
  EXPECT_TRUE(d.trace().empty());
}

TEST(TUL_AudioPStreamPauseAndResumeCh, PauseAndResumeTheVoicesThroughTheirOwnRequests) {
  Driver d;
  // Voice 2 is started first and so comes second in the walk. It has no node and is held by its
  // bit, while voice 1 is paused through the synthesizer.
  d.started(2, 7, kNoNode);
  d.started(1, 7, 0x1047);
  d.set_u8(voice(1) + kMixGroup, 3);
  d.set_u8(voice(2) + kMixGroup, 3);
  d.clear_trace();
  d.call(AudioPStreamPauseCh, {3});
  EXPECT_EQ(d.word(voice(2) + kVFlags), 0x60000000u);
  EXPECT_EQ(d.word(voice(1) + kVFlags), 0x40000000u);
  EXPECT_EQ(d.word(kPausedGroups), 0x8u);
  // Each voice's request has its own pair of interrupt calls inside the group's pair, which must
  // close last.
  EXPECT_EQ(d.trace(), (Lines{"OSDisableInterrupts()", "OSDisableInterrupts()", on("TUL_SynthSFXPause", 0x1047),
                              "OSRestoreInterrupts(1)", "OSDisableInterrupts()", "OSRestoreInterrupts(1)",
                              "OSRestoreInterrupts(1)"}));
  d.clear_trace();
  d.call(AudioPStreamResumeCh, {3});
  EXPECT_EQ(d.word(voice(2) + kVFlags), 0x40000000u);
  EXPECT_EQ(d.word(kPausedGroups), 0u);
  EXPECT_EQ(d.trace_of({"TUL_SynthSFXResume"}), (Lines{on("TUL_SynthSFXResume", 0x1047)}));
}

// ---- the music stream ------------------------------------------------------------

TEST(TUL_AudioPStreamStartChParam, KeysTheOldStreamOffAndStartsTheNew) {
  struct Case {
    u32 old_stream, entry;
  };
  // The last case has a path that is not found: its all-ones entry is passed on to the stream
  // start like any other.
  for (const Case& c : {Case{kNoNode, 0x123}, Case{0x2011, 0x123}, Case{kNoNode, kNoNode}}) {
    SCOPED_TRACE(fmt::format("old {:#x}, entry {:#x}", c.old_stream, c.entry));
    Driver d;
    d.stub_r3(os::DVDConvertPathToEntrynum, "DVDConvertPathToEntrynum", 1, c.entry);
    // With an old stream, its key-off must come after the path lookup and before the new start,
    // because the new handle then replaces the old one.
    d.set_u32(kStreamHandle, c.old_stream);
    d.set_u32(kTick, 0x4321);
    d.call(StartChParam, {kPath, 0x1C8, 6});
    EXPECT_EQ(d.r(3), 1u);
    Lines trace{on("DVDConvertPathToEntrynum", kPath)};
    if (c.old_stream != kNoNode) trace.push_back(on("TUL_SynthSFXKeyOff", c.old_stream));
    // The volume is cut to a byte, so 0x1C8 arrives as 0xC8.
    trace.push_back(on("TUL_SynthPStreamStart", c.entry, 255, 0xC8, 6));
    EXPECT_EQ(d.trace(), trace);
    EXPECT_EQ(d.word(kStreamHandle), 0x2055u);
    // The current tick is copied as the stream's start time, so the test sets it to a value it can
    // recognise.
    EXPECT_EQ(d.word(kStartTick), 0x4321u);
  }
}

TEST(AXDriverStopPauseResume, ActOnTheStreamWhileThereIsOne) {
  Driver d;
  d.set_u32(kStreamHandle, 0x2055);
  d.call(Pause);
  EXPECT_EQ(d.r(3), 1u);
  d.call(Resume);
  EXPECT_EQ(d.r(3), 1u);
  // Pausing and resuming leave the handle in place; if either dropped it, the stop below would
  // have nothing to key off.
  EXPECT_EQ(d.word(kStreamHandle), 0x2055u);
  d.call(Stop);
  EXPECT_EQ(d.r(3), 1u);
  EXPECT_EQ(d.word(kStreamHandle), kNoNode);
  EXPECT_EQ(d.trace(), (Lines{on("TUL_SynthSFXPause", 0x2055), on("TUL_SynthSFXResume", 0x2055),
                              on("TUL_SynthSFXKeyOff", 0x2055)}));
  d.clear_trace();
  // After the stop the handle is all ones. A second stop is therefore harmless, and all three
  // requests answer 0 without a store.
  for (const u32 fn : {Stop, Pause, Resume}) {
    EXPECT_TRUE(d.call(fn).empty());
    EXPECT_EQ(d.r(3), 0u);
  }
  EXPECT_TRUE(d.trace().empty()) << "no stream: nothing called";
}

TEST(AXDriverCheck, AsksTheSynthesizerAlsoWithoutAStream) {
  struct Case {
    u32 stream, answer, result;
  };
  for (const Case& c :
       {Case{kNoNode, kNoNode, 0}, Case{0x2055, 0x2055, 1}, Case{0x2055, 0, 1}, Case{0x2055, kNoNode, 0}}) {
    SCOPED_TRACE(fmt::format("stream {:#x} answer {:#x}", c.stream, c.answer));
    Driver d;
    d.stub_r3(syn::Check, "TUL_SynthSFXCheck", 1, c.answer);
    d.set_u32(kStreamHandle, c.stream);
    d.call(CheckStream);
    EXPECT_EQ(d.r(3), c.result);
    EXPECT_EQ(d.trace(), (Lines{on("TUL_SynthSFXCheck", c.stream)}));
  }
}

}  // namespace
}  // namespace korv::game::sub13
