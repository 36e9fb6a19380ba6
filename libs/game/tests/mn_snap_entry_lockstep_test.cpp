// The snapshot album's entry in lockstep against guest code written from
// its steps, in both floating-point modes: the option entries placed by the
// fused step over translations where fusing, the sign of a zero, NaNs,
// infinities and denormals show, the proc field copied from every value of
// its source byte, and the calls of every model from their own sites.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_snap_entry_lockstep();

namespace korv::game::mn_snap_entry_lockstep_test {
namespace {

constexpr u32 kEntry = 0x80257F24;
constexpr u32 kConsts = 0x804DE000, kCounters = 0x80A20000;
constexpr u32 kJoints = 0x80C00000;

u32 joint(u32 n) { return kJoints + 0x100 * n; }

// Each stand-in that makes something hands out the next of its kind.
u32 next(rt::Cpu& c, u32 counter, u32 base, u32 step) {
  // The counters live in guest memory, where enter() zeroes them, so each case hands out the same
  // addresses again: the first object is 0x80B00000, the second 0x80B00100.
  const u32 n = rt::read32(c, kCounters + counter);
  rt::write32(c, kCounters + counter, n + 1);
  return base + step * n;
}
void gobj_create(rt::Cpu& c) { c.regs.gpr[3] = next(c, 0, 0x80B00000, 0x100); }
// A null argument gives a null joint and uses up no number, so the joints loaded after it keep
// their addresses.
void load_joint(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0 ? 0 : next(c, 4, 0x80D00000, 0x1000); }
void text_create(rt::Cpu& c) { c.regs.gpr[3] = next(c, 8, 0x80E00000, 0x100); }
void setup_proc(rt::Cpu& c) {
  const u32 p = next(c, 12, 0x80F00000, 0x100);
  // The byte starts with mixed bits, so bits the entry leaves alone can be told from bits it sets
  // or clears.
  rt::write8(c, p + 0x0D, 0xF5);
  c.regs.gpr[3] = p;
}
void memzero(rt::Cpu& c) {
  for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
}
// The variadic words after r3: r4 .. r10, then the caller's parameter area.
u32 vararg(rt::Cpu& c, u32 k) { return k < 7 ? c.regs.gpr[4 + k] : rt::read32(c, c.regs.gpr[1] + 8 + 4 * (k - 7)); }
void load_sections(rt::Cpu& c) {
  // The words come in pairs, a destination and a second word, ended by a null destination. The
  // fourth pair is split: its destination is in r10 and its second word at r1 + 8. The stored
  // value keeps the low 16 bits of the second word, so exchanged arguments change the result.
  for (u32 k = 0;; k += 2) {
    const u32 dest = vararg(c, k);
    if (dest == 0) break;
    rt::write32(c, dest, 0x81100000 + (vararg(c, k + 1) & 0xFFFF));
  }
}
void find_joints(rt::Cpu& c) {
  const u32 dest = c.regs.gpr[4];
  for (u32 k = 0;; ++k) {
    // r4 holds the destination, so six indices fit in r5 to r10 and the seventh is at r1 + 8. The
    // list ends at -1, because 0 counts as an index. Index 7 in third place stores 0x80C00700 at
    // dest + 8.
    const u32 index = k < 6 ? c.regs.gpr[5 + k] : rt::read32(c, c.regs.gpr[1] + 8 + 4 * (k - 6));
    if (index == 0xFFFFFFFF) break;
    rt::write32(c, dest + 4 * k, joint(index));
  }
}
void nothing(rt::Cpu&) {}

struct SnapEntryLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  SnapEntryLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_mn_snap_entry_lockstep());
    bench.register_unit("vantor/mn/mnsnap");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x8001CDB4, nothing, rt::return_kind::none},    {0x8000C160, memzero, rt::return_kind::none},
        {0x80016AF0, load_sections, rt::return_kind::none}, {0x803901F0, gobj_create, rt::return_kind::r3},
        {0x80370E44, load_joint, rt::return_kind::r3},   {0x80390A70, nothing, rt::return_kind::none},
        {0x8039069C, nothing, rt::return_kind::none},    {0x8036FB5C, nothing, rt::return_kind::none},
        {0x8036F8BC, nothing, rt::return_kind::none},    {0x80370928, nothing, rt::return_kind::none},
        {0x80011E24, find_joints, rt::return_kind::r3},  {0x80371F9C, nothing, rt::return_kind::none},
        {0x80371D9C, nothing, rt::return_kind::none},    {0x8036401C, nothing, rt::return_kind::none},
        {0x8038FD54, setup_proc, rt::return_kind::r3},   {0x803717A8, nothing, rt::return_kind::none},
        {0x803A6754, text_create, rt::return_kind::r3},  {0x80253964, nothing, rt::return_kind::none},
        {0x80388220, nothing, rt::return_kind::none},    {0x803732E8, nothing, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    const std::pair<u32, f32> consts[] = {
        {0x10, 0.0f},   {0x54, 10.0f}, {0x70, 3.3f},  {0x80, -11.2f}, {0x84, -2.6f},  {0x88, 19.8f},
        {0x8C, 0.028f}, {0x90, 0.031f}, {0x94, 4.4f}, {0x98, 10.9f},  {0x9C, -11.6f}, {0xA0, 9.0f},
        {0xA4, 17.3f},  {0xA8, 0.045f}, {0xAC, 11.0f}, {0xB0, -1.8f}, {0xB4, 9.2f},   {0xB8, 17.0f},
        {0xBC, 0.04f},  {0xC0, 1.6f}};
    for (const auto& [off, v] : consts) rt::write32(cpu(), kConsts + off, std::bit_cast<u32>(v));
    rt::write64(cpu(), kConsts + 0x20, 0x4330000080000000ull);
    rt::write32(cpu(), 0x804D6BB8, 0x81000000);
    rt::write8(cpu(), 0x804D7849, 3);
    // View joint 1's picture and joints 12 and 13's texture animations.
    for (const u32 n : {1u, 12u, 13u}) {
      const u32 chain = 0x80C80000 + 0x1000 * n;
      rt::write32(cpu(), joint(n) + 0x18, chain);
      rt::write32(cpu(), chain + 0x08, chain + 0x100);
      rt::write32(cpu(), chain + 0x108, chain + 0x200);
      rt::write32(cpu(), chain + 0x258, chain + 0x300);
      rt::write32(cpu(), chain + 0x264, chain + 0x400);
      // The last word differs by joint, 0x81234561 for joint 1 and 0x8123456C for joint 12, so
      // following the wrong joint's chain gives a different value.
      rt::write32(cpu(), chain + 0x300, 0x81234560 + n);
    }
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Puts one case's inputs in guest memory and checks the entry once. a and b become the
  // translations of joints 7 and 8, three floats from + 0x38.
  void enter(const std::string& what, const f32 (&a)[3], const f32 (&b)[3], u8 proc_bits = 2, u8 menu = 0x81) {
    for (u32 i = 0; i < 16; i += 4) rt::write32(cpu(), kCounters + i, 0);
    for (u32 k = 0; k < 3; ++k) {
      // Copying the bit pattern keeps the sign of a zero and the payload of a NaN.
      rt::write32(cpu(), joint(7) + 0x38 + 4 * k, std::bit_cast<u32>(a[k]));
      rt::write32(cpu(), joint(8) + 0x38 + 4 * k, std::bit_cast<u32>(b[k]));
    }
    rt::write8(cpu(), 0x804D783F, proc_bits);
    rt::write8(cpu(), 0x804A04F0, menu);
    testing::expect_clean_check(bench, checked, what, kEntry, {});
  }
};

// A fused multiply and add rounds once and separate ones round twice, so the last bit can differ.
// The row of largest finite values has opposite signs, which makes the difference of a and b
// overflow to infinity; infinity on both sides makes it a NaN.
TEST_P(SnapEntryLockstep, OptionPlacesByTheFusedStep) {
  constexpr f32 inf = std::numeric_limits<f32>::infinity();
  const f32 nan = std::bit_cast<f32>(0x7FC00123u);
  const struct {
    f32 a[3], b[3];
  } cases[] = {
      {{-8.0f, 6.25f, 0.5f}, {-8.0f, 1.25f, 0.5f}},
      {{0.1f, 0.1f, 0.1f}, {0.7f, 0.7f, 0.7f}},  // the fourth entry rounds apart when not fused
      {{0.1f, 0.7f, -3.3f}, {0.7f, 0.1f, 1e-3f}},
      {{1.0f, 1.0f + 0x1p-23f, 3.0f}, {1.0f + 0x1p-22f, 3.0f - 0x1p-22f, 1.0f / 3.0f}},
      {{0.0f, -0.0f, 0.0f}, {-0.0f, 0.0f, 0.0f}},
      {{1e-40f, -1e-41f, 0x1p-126f}, {3e-40f, 1e-41f, 0x1.8p-126f}},
      {{nan, 1.0f, inf}, {2.0f, -nan, inf}},
      {{0x1.fffffep127f, -0x1.fffffep127f, 1e38f}, {-0x1.fffffep127f, 0x1.fffffep127f, -1e38f}},
  };
  // Cycles the proc bits through 0 to 3, so the eight cases use each value twice.
  u32 n = 0;
  for (const auto& k : cases) {
    enter(fmt::format("places {} {} {} to {} {} {}", k.a[0], k.a[1], k.a[2], k.b[0], k.b[1], k.b[2]), k.a, k.b,
          u8(n++ & 3));
  }
}

TEST_P(SnapEntryLockstep, TheLeavingProcsFieldFromEveryByte) {
  const f32 a[3] = {1.0f, 2.0f, 3.0f}, b[3] = {2.0f, 4.0f, 8.0f};
  // The first four bytes run the low two bits through all their values with the rest clear; 0xFC,
  // 0xFF and 0x5E also set higher bits. The menu byte is the same value with 0x19 flipped, 0x00
  // giving 0x19 and 0xFF giving 0xE6, so the two inputs differ in every case and reading the wrong
  // one can show.
  for (const u32 bits : {0x00u, 0x01u, 0x02u, 0x03u, 0xFCu, 0xFFu, 0x5Eu})
    enter(fmt::format("proc bits {:#x}", bits), a, b, u8(bits), u8(bits ^ 0x19));
}

// Runs both tests under mode 0 and again under mode 1; the fixture sets the mode before it loads
// the guest code.
INSTANTIATE_TEST_SUITE_P(FpModes, SnapEntryLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::mn_snap_entry_lockstep_test
