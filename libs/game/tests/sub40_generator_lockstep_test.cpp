// The generator allocator and the per-frame generator pass in lockstep with
// guest code written from their blocks, in both floating-point modes.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "sub40_fixture.h"

// Declared at global scope, outside the korv namespaces, so that the call in the fixture links to
// the definition there.
const korv::testing::GuestCode& guest_code_sub40_generator();

namespace korv::game::sub40_tests {
namespace {

constexpr u32 kAlloc = 0x8039D9C8, kPass = 0x8039EE24;
constexpr u32 kHandOut = 0x807F0000;  // the record the pool stand-in hands out (0: exhausted)
constexpr u32 kHead = 0x804D78FC, kCursor = 0x804D78F8, kPlacements = 0x804D78F4;
constexpr u32 kLive = 0x804D78E0, kPeak = 0x804D78DA, kIds = 0x804D6368;
constexpr u32 G0 = 0x80700000;  // generators, 0x100 apart
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 rd(rt::Cpu& c, u32 a) { return rt::read32(c, a); }
// Fills both halves of the paired register, so no old second half is left behind in the result.
void set_f1(rt::Cpu& c, f64 v) { c.regs.fpr[1] = {v, v}; }

// Stand-ins for the callees, deterministic so both sides see the same.
void obj_alloc(rt::Cpu& c) { c.regs.gpr[3] = rd(c, kHandOut); }
void nothing(rt::Cpu&) {}
// Counts its calls in the generator itself: a generator followed twice ends with 2 more at 0x24,
// so a missed or repeated call shows in the memory comparison.
void follow(rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x24, rd(c, c.regs.gpr[3] + 0x24) + 1); }
// Returns the node's next pointer and frees nothing, which lets the caller walk the queue to its
// end.
void slist_remove(rt::Cpu& c) { c.regs.gpr[3] = rd(c, c.regs.gpr[3]); }
void randf(rt::Cpu& c) { set_f1(c, 0.6875); }
// Returns the accumulator less one without storing it, so 1.5 gives 0.5; what is done with the
// result is left to the code under test.
void update(rt::Cpu& c) {
  set_f1(c, f64(std::bit_cast<f32>(rd(c, c.regs.gpr[3] + 0xC))) - 1.0);
}
// Has two outcomes. With particles left at 0x50 the generator stays linked, its rate is zeroed,
// its life is set to 1 and r3 still holds it. Otherwise it is unlinked and r3 returns the previous
// generator, or 0 if it was the first, in which case the head takes the next pointer.
void kill(rt::Cpu& c) {
  const u32 g = c.regs.gpr[3], prev = c.regs.gpr[4];
  if (rd(c, g + 0x50) != 0) {
    rt::write32(c, g + 0x08, 0);
    rt::write16(c, g + 0x14, 1);
    return;
  }
  rt::write32(c, prev != 0 ? prev : kHead, rd(c, g));
  c.regs.gpr[3] = prev;
}

constexpr u32 kCreate = 0x8039F05C;
constexpr u32 kRecord = 0x80710000, kSrt = 0x80720000, kDesc = 0x80731000;
constexpr u32 kTypeHook = 0x80740000, kCreateHook = 0x80740100;
void allocate(rt::Cpu& c) {
  const u32 rec = rd(c, kHandOut);
  for (u32 i = 0; rec != 0 && i < 0x94; ++i) rt::write8(c, rec + i, 0);
  c.regs.gpr[3] = rec;
}
// Not a real arctangent, but a cheap function that is sensitive to argument order: (4, 1) gives 1
// and (1, 4) gives -3.5. The result is rounded to single precision.
void arctangent(rt::Cpu& c) { set_f1(c, f32(c.regs.fpr[1].ps0 * 0.5 - c.regs.fpr[2].ps0)); }
// Attaches the prepared transform at 0x54 and returns it; a zero word plays a failed allocation.
void add_srt(rt::Cpu& c) {
  const u32 srt = rd(c, kHandOut + 4);
  rt::write32(c, c.regs.gpr[3] + 0x54, srt);
  c.regs.gpr[3] = srt;
}
// The two hooks leave the address they return to in the generator, so a
// hook called with the wrong return address shows as a memory difference.
void type_hook(rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x8C, u32(c.regs.lr)); }
void create_hook(rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x5C, u32(c.regs.lr)); }

// Runs guest code and port on the same prepared state and compares them. A test fills guest memory
// and registers, then calls expect_clean; it spells out no expected results, so a case is only as
// useful as the paths its inputs reach. The parameter is the floating-point mode.
class Sub40GeneratorLockstep : public ::testing::TestWithParam<u8> {
 protected:
  Sub40GeneratorLockstep() {
    ppc::set_fp_mode(GetParam());
    b.load(guest_code_sub40_generator());
    b.register_unit("tulcore/baselib/generator");
    b.register_port(0x8037ABC8, obj_alloc, rt::return_kind::r3);
    b.register_port(0x80003100, fill_memory, rt::return_kind::r3);
    b.register_port(0x8039D71C, nothing, rt::return_kind::none);
    b.register_port(0x8037E67C, slist_remove, rt::return_kind::r3);
    b.register_port(0x8037115C, nothing, rt::return_kind::none);
    b.register_port(0x8039D214, follow, rt::return_kind::none);
    b.register_port(0x80380528, randf, rt::return_kind::f1);
    b.register_port(0x8039DAD4, update, rt::return_kind::f1);
    b.register_port(0x8039D3AC, kill, rt::return_kind::r3);
    b.register_port(0x80022C30, arctangent, rt::return_kind::f1);
    b.register_port(0x803A4294, add_srt, rt::return_kind::r3);
    b.register_port(kTypeHook, type_hook, rt::return_kind::none);
    b.register_port(kCreateHook, create_hook, rt::return_kind::none);
    // Constants in guest data that must be filled in before a check. These are singles; the two
    // written with write64 are doubles.
    wf(0x804DE9A8, 0.25f);
    wf(0x804DE9AC, 1.0f);
    wf(0x804DE9C0, 0.875f);
    wf(0x804DE9C4, 0.5f);
    wf(0x804DE9C8, 1.5f);
    wf(0x804DE9CC, -1.5f);
    wf(0x804DEA08, 0.8125f);
    wf(0x804DEA0C, 6.25f);
    rt::write64(cpu(), 0x804DE9B0, std::bit_cast<u64>(0.5));
    rt::write64(cpu(), 0x804DE9B8, std::bit_cast<u64>(3.0));
  }
  // The mode outlives the fixture, so it is put back for whatever test runs next in the same
  // process.
  ~Sub40GeneratorLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
  rt::Cpu& cpu() { return b.cpu(); }
  void wf(u32 a, f32 x) { rt::write32(cpu(), a, std::bit_cast<u32>(x)); }
  static u32 g(u32 i) { return G0 + 0x100 * i; }
  // Builds a list of n cleared generators linked through their first word. chain(2) sets the head
  // to 0x80700000, that record's link to 0x80700100 and the last link to 0; chain(0) just clears
  // the head. It wipes the records, so a test must fill in fields afterwards.
  void chain(u32 n) {
    for (u32 i = 0; i < n; ++i) {
      for (u32 k = 0; k < 0x100; k += 4) rt::write32(cpu(), g(i) + k, 0);
      rt::write32(cpu(), g(i), i + 1 < n ? g(i + 1) : 0);
    }
    rt::write32(cpu(), kHead, n ? g(0) : 0);
  }
  void expect_clean(u32 fn) {
    const auto r = b.check(fn);
    // The count must rise by exactly one per call. Without this, a check that never ran would have
    // no mismatches and would pass.
    EXPECT_EQ(r.checks, ++checks[fn]);
    EXPECT_EQ(r.uninitialized, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << ::testing::PrintToString(r.mismatches);
  }

  testing::LockstepBench b;
  // Checks so far for each function address; a missing entry starts at 0, so the first call
  // expects 1.
  std::map<u32, u64> checks;
};

// The cases vary where the cursor stands in the list and how the live count compares with the
// peak: below it (2 and 7), equal (3 and 3) and above (9 and 4). The id 0xFFFF is the largest
// 16-bit value, where one more step wraps to 0.
TEST_P(Sub40GeneratorLockstep, Allocator) {
  struct Case {
    const char* name;
    u32 list, cursor_index;  // cursor_index 9: no cursor
    u32 hand_out;
    u16 live, peak, ids;
  };
  const Case cases[] = {
      {"empty", 0, 9, 0x80710000, 0, 0, 0xFFFF},     {"cursor 0", 2, 9, 0x80710000, 2, 7, 255},
      {"cursor on the last", 3, 2, 0x80710000, 3, 3, 300}, {"cursor before X", 3, 0, 0x80710000, 9, 4, 0},
      {"exhausted", 2, 0, 0, 2, 2, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chain(c.list);
    rt::write32(cpu(), kCursor, c.cursor_index == 9 ? 0 : g(c.cursor_index));
    rt::write32(cpu(), kHandOut, c.hand_out);
    // A non-zero pattern in the record makes any byte that one side clears and the other leaves
    // show up.
    for (u32 k = 0; k < 0x94; ++k) rt::write8(cpu(), 0x80710000 + k, 0xCD);
    rt::write16(cpu(), kLive, c.live);
    rt::write16(cpu(), kPeak, c.peak);
    rt::write16(cpu(), kIds, c.ids);
    // r31 belongs to the caller under the PowerPC calling convention, so a known value exposes a
    // missing restore.
    cpu().regs.gpr[31] = 0x31313131;
    expect_clean(kAlloc);
  }
}

TEST_P(Sub40GeneratorLockstep, Pass) {
  struct Gen {
    u8 group;
    u32 kind;
    f32 rate, accumulator;
    u16 life;
    u32 particles;
  };
  // The lists mix ordinary values with edge cases: NaN as rate and as accumulator, 3e38 twice,
  // whose sum exceeds the single range, the subnormal 1e-40, lives of 0 and 0xFFFF, and an empty
  // list. The generator with 4 particles and a life of 1 is there for the branch of kill that
  // keeps it linked.
  const std::vector<std::vector<Gen>> lists{
      {{0, 0, 0.125f, 1.5f, 3, 0}, {1, 0, 0.75f, 0.5f, 1, 0}, {2, 0x800, 0.1f, 9.0f, 1, 0}, {7, 0, 2.0f, 0.0f, 0, 0}},
      {{0, 0, kNaN, 0.3f, 2, 0}, {0, 0, 0.5f, kNaN, 1, 4}, {3, 0, -1.0f, 1.0f, 1, 0}, {0, 0, 0.25f, 0.9375f, 1, 0}},
      {{5, 0, 3e38f, 3e38f, 0, 0}, {6, 0, 1e-40f, 1.0f, 0xFFFF, 0}},
      {},
  };
  for (const u32 mask : {0u, 0x10000u, 0x60000u, 0xFF0000u}) {
    for (size_t l = 0; l < lists.size(); ++l) {
      SCOPED_TRACE(::testing::PrintToString(std::pair{mask, l}));
      const auto& gens = lists[l];
      chain(u32(gens.size()));
      for (u32 i = 0; i < gens.size(); ++i) {
        rt::write8(cpu(), g(i) + 0x19, gens[i].group);
        rt::write32(cpu(), g(i) + 0x04, gens[i].kind);
        wf(g(i) + 0x08, gens[i].rate);
        wf(g(i) + 0x0C, gens[i].accumulator);
        rt::write16(cpu(), g(i) + 0x14, gens[i].life);
        rt::write32(cpu(), g(i) + 0x50, gens[i].particles);
        rt::write32(cpu(), g(i) + 0x10, 0x80750000 + i);
      }
      // Two queued placements for the generators 0 and 1 (or none).
      if (gens.size() >= 2) {
        // Each node holds the next pointer and then its generator, so removing the first yields
        // 0x80760010 and removing that yields 0.
        rt::write32(cpu(), 0x80760000, 0x80760010);
        rt::write32(cpu(), 0x80760004, g(0));
        rt::write32(cpu(), 0x80760010, 0);
        rt::write32(cpu(), 0x80760014, g(1));
        rt::write32(cpu(), kPlacements, 0x80760000);
      } else {
        rt::write32(cpu(), kPlacements, 0);
      }
      // A non-null marker, so that a store to the cursor on one side only is noticed.
      rt::write32(cpu(), kCursor, 0x81111110);
      cpu().regs.gpr[3] = mask;
      for (const u32 n : {29u, 30u, 31u}) cpu().regs.gpr[n] = 0x01010101 * n;
      // The two halves differ, so saving and restoring just the first half of these caller-owned
      // registers would be seen.
      cpu().regs.fpr[30] = {3.0, 4.0};
      cpu().regs.fpr[31] = {-5.0, 6.0};
      expect_clean(kPass);
    }
  }
}

TEST_P(Sub40GeneratorLockstep, Creation) {
  constexpr u32 kBank = 3;
  b.register_port(0x8039D9C8, allocate, rt::return_kind::r3);  // the allocator is checked on its own
  // Bank 3 gets 5 descriptors, indices 0 to 4, with a null at index 1. The count table and the
  // pointer table start 0x104 bytes apart, which is 65 words, so bank 65 in the cases is the first
  // index past the count table.
  rt::write32(cpu(), 0x804D0D58 + 4 * kBank, 5);
  rt::write32(cpu(), 0x804D0E5C + 4 * kBank, 0x80730000);
  for (u32 n = 0; n < 5; ++n) rt::write32(cpu(), 0x80730000 + 4 * n, n == 1 ? 0 : kDesc);
  rt::write32(cpu(), 0x804D0B50 + 4 * kBank, 0x80732000);
  rt::write32(cpu(), 0x80732000 + 8, 0x80733000);
  // The guest code's own jump table, which has to be in memory for its type switch to work. It
  // covers types 0 to 8, and several types share a target.
  const u32 table[9] = {0x8039F2C8, 0x8039F314, 0x8039F348, 0x8039F3A4, 0x8039F46C,
                        0x8039F65C, 0x8039F65C, 0x8039F2C8, 0x8039F3A4};
  for (u32 i = 0; i < 9; ++i) rt::write32(cpu(), 0x8040C2D8 + 4 * i, table[i]);
  struct Case {
    const char* name;
    u32 g, b, n;
    u16 flags;
    u32 kind;
    f32 rate;
    std::array<f32, 3> velocity, s;
    u16 tex_half;
    bool hooks, srt;
  };
  // The first four cases each spoil one input: the group, the bank, the index or the descriptor.
  // The sphere cases then stress the direction maths with a zero vector, NaN, values so small that
  // their squares underflow in single precision and values so large that they overflow. Types 0x0B
  // and 0x0F lie past the nine table entries, one with hooks set and one without.
  const std::vector<Case> cases{
      {"group 8", 8, kBank, 0, 0, 0, 1, {1, 2, 3}, {0, 0, 0}, 1, false, true},
      {"bank 65", 0, 65, 0, 0, 0, 1, {1, 2, 3}, {0, 0, 0}, 1, false, true},
      {"n at the count", 0, kBank, 5, 0, 0, 1, {1, 2, 3}, {0, 0, 0}, 1, false, true},
      {"descriptor 0", 0, kBank, 1, 0, 0, 1, {1, 2, 3}, {0, 0, 0}, 1, false, true},
      {"two values, default", 6, kBank, 4, 0x0210, 0x100, 0.125f, {1, 2, 3}, {0.25f, 0.25f, 9}, 1, true, true},
      {"two values, copied", 6, kBank, 4, 0x0700, 0x100, -0.5f, {1, 2, 3}, {0.25f, 2, 9}, 0, false, false},
      {"vector", 1, kBank, 2, 0x0001, 0x100, 0.5f, {1, 2, 3}, {-1, 2, -3}, 1, true, false},
      {"range and height", 2, kBank, 3, 0x0002, 0x100, kNaN, {1, 2, 3}, {1, 0.25f, 5}, 1, false, true},
      {"box", 3, kBank, 0, 0x0003, 0x20000, 2, {1, 2, 3}, {-1, 2, 0.125f}, 1, true, true},
      {"box, NaN sizes", 3, kBank, 0, 0x0008, 0, kNaN, {1, 2, 3}, {kNaN, -0.0f, 0.25f}, 1, false, false},
      {"sphere", 4, kBank, 4, 0x0004, 0, 2, {3, 4, 12}, {-2, 0.5f, 0}, 1, true, true},
      {"sphere, near the axis", 4, kBank, 4, 0x0004, 0, 2, {0.01f, 5, 0.02f}, {1, 0.5f, 0}, 1, false, false},
      {"sphere, down", 4, kBank, 4, 0x0004, 0, 2, {-0.01f, -5, 0.2578125f}, {1, 0.5f, 0}, 1, false, false},
      {"sphere, NaN y", 4, kBank, 4, 0x0004, 0, 2, {3, kNaN, 4}, {1, 0.5f, 0}, 1, false, false},
      {"sphere, NaN y near the axis", 4, kBank, 4, 0x0004, 0, 2, {0.01f, kNaN, 0.02f}, {1, 0.5f, 0}, 1, false, false},
      {"sphere, still", 4, kBank, 4, 0x0004, 0, 2, {0, 0, 0}, {0.125f, 0.5f, 0}, 1, false, false},
      {"sphere, tiny", 4, kBank, 4, 0x0004, 0, 2, {1e-20f, -3e-39f, 1e-22f}, {1, 0.5f, 0}, 1, false, false},
      {"sphere, huge", 4, kBank, 4, 0x0004, 0, 2, {3e38f, 3e38f, -3e38f}, {1, 0.5f, 0}, 1, false, false},
      {"hooked type", 4, kBank, 4, 0x000B, 0x20000, 2, {1, 2, 3}, {1, 2, 3}, 1, true, true},
      {"unhooked type", 4, kBank, 4, 0x000F, 0, 2, {1, 2, 3}, {1, 2, 3}, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The descriptor is shared by all the cases, so it is cleared before the fields are written.
    for (u32 k = 0; k < 0x40; k += 4) rt::write32(cpu(), kDesc + k, 0);
    rt::write16(cpu(), kDesc, c.flags);
    rt::write16(cpu(), kDesc + 2, 0x0102);
    rt::write16(cpu(), kDesc + 4, 0x1234);
    rt::write16(cpu(), kDesc + 6, 0xBEEF);
    rt::write32(cpu(), kDesc + 8, c.kind | 0x00480000);
    wf(kDesc + 0x0C, 1.25f);
    wf(kDesc + 0x10, 2.5f);
    for (u32 i = 0; i < 3; ++i) wf(kDesc + 0x14 + 4 * i, c.velocity[i]);
    wf(kDesc + 0x20, 7.5f);
    wf(kDesc + 0x24, 0.75f);
    wf(kDesc + 0x28, c.rate);
    wf(kDesc + 0x2C, -9.5f);
    for (u32 i = 0; i < 3; ++i) wf(kDesc + 0x30 + 4 * i, c.s[i]);
    rt::write16(cpu(), 0x80733000 + 0x16, c.tex_half);
    rt::write32(cpu(), kHandOut, kRecord);
    rt::write32(cpu(), kHandOut + 4, c.srt ? kSrt : 0);
    // The pattern shows which transform fields creation writes and which it leaves alone.
    for (u32 k = 0; k < 0xB0; k += 4) rt::write32(cpu(), kSrt + k, 0xABABABAB);
    // A zero pointer means that no hook is installed; the two pointers are set or cleared
    // together.
    rt::write32(cpu(), 0x804D78EC, c.hooks ? kTypeHook : 0);
    rt::write32(cpu(), 0x804D7900, c.hooks ? kCreateHook : 0);
    cpu().regs.gpr[3] = c.g;
    cpu().regs.gpr[4] = c.b;
    cpu().regs.gpr[5] = c.n;
    for (u32 n = 26; n < 32; ++n) cpu().regs.gpr[n] = 0x01010101 * n;
    expect_clean(kCreate);
  }
  // Group, bank and index are valid here, and the descriptor is still that of the last case, so
  // the empty pool is the only reason to fail.
  rt::write32(cpu(), kHandOut, 0);  // the pool is empty
  cpu().regs.gpr[3] = 0;
  cpu().regs.gpr[4] = kBank;
  cpu().regs.gpr[5] = 0;
  expect_clean(kCreate);
}

// Runs each of the three tests once per mode, because NaN and subnormal inputs are where the modes
// are most likely to part.
INSTANTIATE_TEST_SUITE_P(BothModes, Sub40GeneratorLockstep,
                         ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::sub40_tests
