// The command list and the studio block: the list written per frame in each
// mode with and without aux buses, its cycle estimate, the double buffer, the
// depop accumulators and their ramps into the studio block; on the port
// fixture.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub13_audio.h"

namespace korv::game::sub13 {
namespace {

constexpr u32 kList = 0x804ABB80, kPosition = 0x804D7528, kWrite = 0x804D752C, kCycles = 0x804D7530, kMode = 0x804D7534;
constexpr u32 kStudio = 0x804B09A0;
// The accumulators in address order: main L, R, S, aux A L, R, S, aux B L, R, S.
constexpr u32 acc(u32 i) { return 0x804D7558 + 4 * i; }
constexpr u32 kS = 0x804AC680, kB = 0x804AC400;
constexpr u32 kAuxAIn = 0x804A9600, kAuxAOut = 0x804A9D80, kAuxBIn = 0x804AAC80, kAuxBOut = 0x804AB400;

struct Cl : Audio {
  Cl() : Audio({"vessark/ax/AXCL", "vessark/ax/AXSPB"}) {
    stub(os::DCFlushRange, "DCFlushRange", 2);
    stub_r3(ax::GetPBs, "__AXGetPBs", 0, 0x804B09E0);
    aux(0, 0);
    stub(ax::GetAuxAOutput, "__AXGetAuxAOutput", 0, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3], kAuxAOut); });
    stub(ax::GetAuxBOutput, "__AXGetAuxBOutput", 0, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3], kAuxBOut); });
    plant({{ax::NextFrame,
            {ax::GetStudio, ax::GetPBs, ax::GetAuxAInput, ax::GetAuxAOutput, ax::GetAuxBInput, ax::GetAuxBOutput,
             os::DCFlushRange}},
           {ax::PrintStudio, {os::DCFlushRange}}});
  }
  // What the aux input getters store (0: the bus is off).
  void aux(u32 a, u32 b) {
    stub(ax::GetAuxAInput, "__AXGetAuxAInput", 0, [a](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3], a); });
    stub(ax::GetAuxBInput, "__AXGetAuxBInput", 0, [b](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3], b); });
  }
  std::vector<u16> words(u32 at, u32 n) {
    std::vector<u16> out;
    for (u32 i = 0; i < n; ++i) out.push_back(half(at + 2 * i));
    return out;
  }
};

// The stores of a command list being written from `at` with the cycle
// estimate `cycles`: command words and write-pointer steps, additions.
struct ListStores {
  u32 at, cycles;
  Lines out;
  void w(u32 x) {
    out.push_back(w16(at, u16(x)));
    at += 2;
    out.push_back(w32(kWrite, at));
  }
  void addr(u32 a) {
    w(a >> 16);
    w(a & 0xFFFF);
  }
  void add(u32 n) {
    cycles += n;
    out.push_back(w32(kCycles, cycles));
  }
};

TEST(AXClInit, ResetsModePositionAndWritePointer) {
  Cl c;
  EXPECT_EQ(c.call(ax::ClInit), (Lines{w32(kMode, 0), w32(kPosition, 0), w32(kWrite, kList)}));
}

TEST(AXGetCommandListAddress, HandsOutTheListJustWrittenAndSwitches) {
  Cl c;
  c.call(ax::ClInit);
  EXPECT_EQ(c.call(ax::GetCommandListAddress), (Lines{w32(kPosition, 1), w32(kPosition, 1), w32(kWrite, kList + 768)}));
  EXPECT_EQ(c.r(3), kList);
  EXPECT_EQ(c.call(ax::GetCommandListAddress), (Lines{w32(kPosition, 2), w32(kPosition, 0), w32(kWrite, kList)}));
  EXPECT_EQ(c.r(3), kList + 768);
  c.set_u32(kCycles, 23621);
  c.call(ax::GetCommandListCycles);
  EXPECT_EQ(c.r(3), 23621u);
}

TEST(AXNextFrame, WritesTheListOfTheModeAndTheBusesInUse) {
  struct Case {
    const char* what;
    u32 mode, aux_a, aux_b;
    std::vector<u16> list;
    u32 cycles;
  };
  const u16 st_hi = 0x804B, st_lo = 0x09A0, pb_hi = 0x804B, pb_lo = 0x09E0;
  const Case cases[] = {
      {"mode 0, no buses",
       0,
       0,
       0,
       {0, st_hi, st_lo, 7, 0x804A, 0xC680, 2, pb_hi, pb_lo, 3, 14, 0x804A, 0xC680, 0x804A, 0xC400, 15},
       23621},
      {"mode 1, bus A",
       1,
       kAuxAIn,
       0,
       {0,      st_hi,  st_lo,  17,     0x804A, 0xC680, 2,      pb_hi,  pb_lo,  3, 4,
        0x804A, 0x9600, 0x804A, 0x9D80, 14,     0x804A, 0xC680, 0x804A, 0xC400, 15},
       425 + 11844 + 1510 + 3565 + 10000 + 2},
      {"mode 4, both buses",
       4,
       kAuxAIn,
       kAuxBIn,
       {0,      st_hi,  st_lo, 17,     0x804A, 0xC680, 2,      pb_hi, pb_lo,  3,      4,      0x804A, 0x9600,
        0x804A, 0x9D80, 16,    0x804A, 0xAC80, 0x804A, 0xB400, 14,    0x804A, 0xC680, 0x804A, 0xC400, 15},
       425 + 11844 + 1510 + 3565 + 3565 + 10000 + 2},
      {"mode 2, bus B: no surround command",
       2,
       0,
       kAuxBIn,
       {0, st_hi, st_lo, 2, pb_hi, pb_lo, 3, 5, 0x804A, 0xAC80, 0x804A, 0xB400, 14, 0x804A, 0xC680, 0x804A, 0xC400, 15},
       425 + 11844 + 3565 + 10000 + 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Cl c;
    c.aux(k.aux_a, k.aux_b);
    c.set_u32(kMode, k.mode);
    const u32 start = kList + 768;
    c.set_u32(kWrite, start);
    c.set_u32(kCycles, 99);
    for (u32 i = 0; i < 384; ++i) c.set_u16(start + 2 * i, 0xEEEE);
    const Lines stores = c.call(ax::NextFrame, {kS, kB});
    EXPECT_EQ(c.words(start, u32(k.list.size()) + 1), [&] {
      std::vector<u16> l = k.list;
      l.push_back(0xEEEE);
      return l;
    }()) << "the words after the end command keep what was there";
    EXPECT_EQ(c.word(kCycles), k.cycles);
    EXPECT_EQ(c.word(kWrite), start + 2 * u32(k.list.size()));
    EXPECT_EQ(c.trace_of({"DCFlushRange"}), (Lines{fmt::format("DCFlushRange({:X}, 300)", start)}));
    // The order of the word stores and of the cycle additions.
    ListStores expect{start, 425, {w32(kCycles, 425)}};
    std::size_t i = 0;
    const auto words_until = [&](std::size_t n) {
      for (; i < n; ++i) expect.w(k.list[i]);
    };
    words_until(3);
    expect.add(11844);
    if (k.mode == 0 || k.mode == 1 || k.mode == 4) {
      words_until(6);
      expect.add(k.mode == 0 ? 1350 : 1510);
    }
    words_until(i + 4);  // 2, PB, 3
    if (k.aux_a) {
      words_until(i + 5);
      expect.add(3565);
    }
    if (k.aux_b) {
      words_until(i + 1);
      expect.add(3565);
      words_until(i + 4);
    }
    words_until(i + 5);
    expect.add(10000);
    words_until(i + 1);
    expect.add(2);
    EXPECT_EQ(stores, expect.out);
  }
}

TEST(AXSPBInit, ClearsTheAccumulatorsFromTheLastOne) {
  Cl c;
  Lines expected;
  for (u32 i = 9; i-- > 0;) expected.push_back(w32(acc(i), 0));
  EXPECT_EQ(c.call(ax::SPBInit), expected);
}

TEST(AXDepopVoice, AddsTheNineLastOutputsSignExtendedAndWrapping) {
  Cl c;
  constexpr u32 P = 0x804B09E0 + 192 * 3;
  // Depop values in block order: main L, aux A L, aux B L, main R, aux A R,
  // aux B R, main S, aux A S, aux B S.
  const i16 values[] = {-1, 2, -3, 0x7FFF, -32768, 6, 7, -8, 0};
  for (u32 k = 0; k < 9; ++k) c.set_u16(P + 82 + 2 * k, u16(values[k]));
  for (u32 i = 0; i < 9; ++i) c.set_u32(acc(i), 100 * i);
  c.set_u32(acc(3), 0x7FFFFFFF);                    // aux A left wraps
  const u32 order[] = {0, 3, 6, 1, 4, 7, 2, 5, 8};  // accumulator of block value k
  Lines expected;
  for (u32 k = 0; k < 9; ++k) expected.push_back(w32(acc(order[k]), c.word(acc(order[k])) + u32(i32(values[k]))));
  EXPECT_EQ(c.call(ax::DepopVoice, {P}), expected);
  EXPECT_EQ(c.word(acc(3)), 0x80000001u);
  for (u32 k = 0; k < 9; ++k) c.set_u16(P + 82 + 2 * k, 0);
  EXPECT_EQ(c.call(ax::DepopVoice, {P}).size(), 9u) << "zero values are stored all the same";
}

TEST(AXPrintStudio, TurnsEachAccumulatorIntoARampAndKeepsTheRest) {
  struct Case {
    i32 v;
    i32 start;  // the studio entry's start value
    i16 step;
    i32 left;  // what stays in the accumulator
  };
  const Case cases[] = {{159, 0, 0, 0},
                        {-159, 0, 0, 0},
                        {160, 160, -1, 0},
                        {-5000, -5000, 20, -1800},
                        {1000000, 1000000, -20, 996800},
                        {-2147483647 - 1, -2147483647 - 1, 20, -2147483647 - 1 + 3200},
                        {3359, 3359, -20, 159},
                        {-321, -321, 2, -1},
                        {0, 0, 0, 0}};
  Cl c;
  for (u32 i = 0; i < 9; ++i) c.set_u32(acc(i), u32(cases[i].v));
  for (u32 b = 0; b < 54; ++b) c.set_u8(kStudio + b, 0xEE);
  const Lines stores = c.call(ax::PrintStudio);
  for (u32 i = 0; i < 9; ++i) {
    SCOPED_TRACE(fmt::format("accumulator {} = {}", i, cases[i].v));
    const u32 e = kStudio + 6 * i;
    EXPECT_EQ(i32((u32(c.half(e)) << 16) | c.half(e + 2)), cases[i].start);
    EXPECT_EQ(i16(c.half(e + 4)), cases[i].step);
    EXPECT_EQ(i32(c.word(acc(i))), cases[i].left);
  }
  // Which field each store touched, in order: accumulator i (Ai), entry
  // start (Ei) and step (Si).
  Lines fields;
  for (const std::string& s : stores) {
    const u32 a = u32(std::stoul(s.substr(0, 8), nullptr, 16));
    std::string f = "?";
    for (u32 i = 0; i < 9; ++i) {
      if (a == acc(i)) f = fmt::format("A{}", i);
      if (a >= kStudio + 6 * i && a < kStudio + 6 * i + 4) f = fmt::format("E{}", i);
      if (a == kStudio + 6 * i + 4) f = fmt::format("S{}", i);
    }
    if (fields.empty() || fields.back() != f) fields.push_back(f);
  }
  Lines expected;
  for (u32 i = 0; i < 9; ++i) {
    const bool small = cases[i].v >= -159 && cases[i].v <= 159;
    for (const std::string& f : small ? Lines{fmt::format("A{}", i), fmt::format("E{}", i), fmt::format("S{}", i)}
                                      : Lines{fmt::format("E{}", i), fmt::format("A{}", i), fmt::format("S{}", i)})
      expected.push_back(f);
  }
  EXPECT_EQ(fields, expected);
  EXPECT_EQ(c.trace(), (Lines{"DCFlushRange(804B09A0, 36)"}));
  c.call(ax::GetStudio);
  EXPECT_EQ(c.r(3), kStudio);
}

}  // namespace
}  // namespace korv::game::sub13
