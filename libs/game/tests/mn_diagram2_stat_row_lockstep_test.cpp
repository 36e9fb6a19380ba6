// Records screen 2's stat row in lockstep against guest code written from its
// steps, in both floating-point modes: the row step and offsets in single
// precision (with values that round, denormals and an overflow to infinity),
// the icon's fused step and dirty rule, every kind's unit and value caps, and
// the value's look-ups from their several call sites.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_diagram2_stat_row_lockstep();

namespace korv::game::mn_diagram2_stat_row_lockstep_test {
namespace {

constexpr u32 kRow = 0x8024469C;
constexpr u32 kGObj = 0x80600000;
constexpr u32 kRecord = 0x80600200;
constexpr u32 kJoint8 = 0x80610800;
constexpr u32 kJoint9 = 0x80610900;
constexpr u32 kJoint10 = 0x80610A00;
constexpr u32 kValues = 0x80611000;  // the stat value of each kind
constexpr u32 kLabelText = 0x80620000;
constexpr u32 kUnitText = 0x80620100;
constexpr u32 kValueText = 0x80620200;
constexpr u32 kIcons = 0x80640000;  // the icon of fighter f at kIcons + 0x100 f

namespace rk = rt::return_kind;
// The world position of a joint: three singles the test keeps in the joint
// at +0x70.
void world_position(rt::Cpu& c) {
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, rt::read32(c, c.regs.gpr[3] + 0x70 + 4 * i));
}
void create_text(rt::Cpu& c) { c.regs.gpr[3] = c.regs.fpr[4].ps0 == 320.0 ? kLabelText : kUnitText; }
void create_box(rt::Cpu& c) { c.regs.gpr[3] = kValueText; }
void stat_value(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kValues + 4 * (c.regs.gpr[4] & 0xFF)); }
void overflow(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] > 99'999 ? 1 : 0; }
void convert(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] / 100; }
void icon(rt::Cpu& c) { c.regs.gpr[3] = kIcons + 0x100 * c.regs.gpr[3]; }
void nothing(rt::Cpu&) {}

struct Geometry {
  const char* what;
  f32 y9, y10;
  f32 label[3], value[3], icon[3];
};

struct StatRowLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  StatRowLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_mn_diagram2_stat_row_lockstep());
    bench.register_unit("vantor/mn/mndiagram2");
    bench.register_port(0x80244330, stat_value, rk::r3);
    bench.register_port(0x8000B1CC, world_position, rk::none);
    bench.register_port(0x803A5ACC, create_text, rk::r3);
    bench.register_port(0x803A6754, create_box, rk::r3);
    bench.register_port(0x8023EA54, overflow, rk::r3);
    bench.register_port(0x8023EAC4, convert, rk::r3);
    bench.register_port(0x80242B38, icon, rk::r3);
    for (const u32 a : {0x803A6368u, 0x803732E8u, 0x803717A8u, 0x8023F14Cu, 0x8023F238u, 0x8023F334u, 0x803A6B98u})
      bench.register_port(a, nothing, rk::none);
    rt::write32(cpu(), kGObj + 0x2C, kRecord);
    rt::write32(cpu(), kRecord + 0x08 + 4 * 8, kJoint8);
    rt::write32(cpu(), kRecord + 0x08 + 4 * 9, kJoint9);
    rt::write32(cpu(), kRecord + 0x08 + 4 * 10, kJoint10);
    for (u32 k = 0; k < 24; ++k) {
      rt::write16(cpu(), 0x803EEB00 + 2 * k, u16(0x200 + k));
      rt::write16(cpu(), 0x803EEB30 + 2 * k, u16(k % 4 == 1 ? 0xFFFF : 0x300 + k));
    }
    rt::write32(cpu(), 0x804D4FBC, 0x11223344);
    rt::write8(cpu(), 0x804D4FD0, '-');
    rt::write8(cpu(), 0x804D4FD1, '-');
    rt::write8(cpu(), 0x804D4FD2, 0);
    // Icons of fighters 0..24 with each case of the dirty rule.
    const u32 flags[] = {0, 0x40, 0x00800040, 0x02000000};
    for (u32 f = 0; f < 25; ++f) rt::write32(cpu(), kIcons + 0x100 * f + 0x14, flags[f % 4]);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set_f32(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  void place(const Geometry& g) {
    set_f32(kJoint9 + 0x3C, g.y9);
    set_f32(kJoint10 + 0x3C, g.y10);
    for (u32 i = 0; i < 3; ++i) {
      set_f32(kJoint9 + 0x70 + 4 * i, g.label[i]);
      set_f32(kJoint8 + 0x70 + 4 * i, g.value[i]);
      set_f32(0x803EEAF4 + 4 * i, g.icon[i]);
    }
  }
};

const Geometry kGeometries[] = {
    {"rounding", 0.1f, 0.7f, {100.125f, 1.0f / 3.0f, -2.5f}, {200.5f, 0.7f, 4.25f}, {1.5f, 0.1f, -3.75f}},
    {"denormal", 1e-38f, 2.5e-38f, {1e-40f, -3e-39f, 0.0f}, {-1e-45f, 7e-39f, -0.0f}, {0.0f, -1e-39f, 5e-41f}},
    {"overflow", -3e38f, 3e38f, {3e38f, -3e38f, 1.0f}, {-3e38f, 3.4e38f, 2.0f}, {1.0f, 3e38f, -1.0f}},
};

TEST_P(StatRowLockstep, EveryKindOnRowsAcrossGeometries) {
  // Values by kind: plain, at and past the caps, and the icon kinds' ids.
  const u32 value_sets[][24] = {
      {5, 17, 0x8000, 3333, 42, 7, 0xFFFF, 12, 9, 1, 2, 3725, 10000, 250, 99'999, 100'000, 90'000, 150'000, 8, 6,
       4, 0, 24, 3},
      {9'999'999, 10'000'000, 0xFFFFFFFF, 999'999, 0x80000000, 1, 2, 3, 4, 5, 6, 599'999, 1'000'000, 0xFFFFFFFF,
       999'999'999, 3'000'000'000u, 0, 0xFFFFFFFF, 7, 8, 9, 25, 0x80, 0x118},
  };
  for (const Geometry& g : kGeometries) {
    place(g);
    for (const auto& values : value_sets) {
      for (u32 k = 0; k < 24; ++k) rt::write32(cpu(), kValues + 4 * k, values[k]);
      for (const u32 row : {0u, 5u, 9u})
        for (u32 kind = 0; kind < 24; ++kind)
          for (const u32 owner : {0u, 1u}) {
            const std::string what = std::string(g.what) + " row " + std::to_string(row) + " kind " +
                                     std::to_string(kind) + " owner " + std::to_string(owner);
            testing::expect_clean_check(bench, checked, what, kRow,
                                        {kGObj, owner, 0x100 * row + kind, 0xAB00 + row, 0x1200 + 7});
          }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, StatRowLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::mn_diagram2_stat_row_lockstep_test
