// Item physics process and blast-zone test in lockstep against guest code
// written from their steps (the process on the guest's block addresses), in
// both floating-point modes: the physics callback, the own displacement with
// its skips, the blast sides in their order and at their boundaries, the
// spin test against the guest constant, the environment and ground speeds
// and their clearing. Stand-ins log their arguments and LR in guest memory
// and do what the real callees do to the vectors they are given.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_physics();

namespace korv::game::item_physics_lockstep_test {
namespace {

constexpr u32 kBlast = 0x802696CC, kPhysics = 0x802697D4;
constexpr u32 kLog = 0x80900000;     // count, then target, r3 to r5, LR per call
constexpr u32 kAnswer = 0x80920000;  // r3 answers; the three boundaries (f64) from +0x10
constexpr u32 kGObj = 0x80A10000, kItem = 0x80A20000, kCallback = 0x80C00000;
// The slot is a word index into the answers and must stay below 4, since the boundaries begin at
// +0x10.
enum Slot : u32 { live_answer };

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

void log_call(rt::Cpu& c, u32 target) {
  testing::log_guest_call(c, kLog, target, 3);
}
template <u32 Target>
void logged(rt::Cpu& c) {
  log_call(c, Target);
}
void vec_add(rt::Cpu& c) {
  log_call(c, 0x80342D54);
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], out = c.regs.gpr[5];
  // Each component is read before it is written, so the sum also comes out right when the output
  // is one of the inputs.
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, out + i, bits(single_at(c, a + i) + single_at(c, b + i)));
}
// Fills the vector that rReg points to with marks of the callee.
template <u32 Target, u32 Reg, u32 Mark>
void fills(rt::Cpu& c) {
  log_call(c, Target);
  // The step of 0x8000 per byte gives each component its own value: from 0x3F100000 come 0.5625,
  // 0.5703125 and 0.578125, so swapped components show.
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, c.regs.gpr[Reg] + i, Mark + i * 0x8000);
}
template <u32 Target, u32 Offset>
void clears(rt::Cpu& c) {
  log_call(c, Target);
  // The callee gets the object and has to find the item through +0x2C itself; the offset picks
  // which of the item's vectors is set to zero.
  const u32 item = rt::read32(c, c.regs.gpr[3] + 0x2C);
  for (const u32 i : {8u, 4u, 0u}) rt::write32(c, item + Offset + i, 0);
}
void halve_x(rt::Cpu& c) {
  log_call(c, 0x8027737C);
  rt::write32(c, c.regs.gpr[4], bits(single_at(c, c.regs.gpr[4]) * 0.5f));
}
template <u32 Target, u32 N>
void boundary(rt::Cpu& c) {
  log_call(c, Target);
  // The boundary is returned as a full double in f1, without rounding to single, and the second
  // half of the register pair is set to match.
  c.regs.fpr[1].ps0 = std::bit_cast<f64>(rt::read64(c, kAnswer + 0x10 + 8 * N));
  c.regs.fpr[1].ps1 = c.regs.fpr[1].ps0;
}
void live(rt::Cpu& c) {
  log_call(c, 0x8026D604);
  c.regs.gpr[3] = rt::read32(c, kAnswer + 4 * live_answer);
}

struct ItemPhysicsLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ItemPhysicsLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_physics());
    bench.register_unit("vantor/it/item");
    // The return kind follows what the caller reads: f1 for the three boundaries, r3 for the live
    // answer, none for the others.
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x80342D54, vec_add, rt::return_kind::none},
        {0x8027737C, halve_x, rt::return_kind::none},
        {0x80274A64, logged<0x80274A64>, rt::return_kind::none},
        {0x801C9E60, fills<0x801C9E60, 3, 0x3F100000>, rt::return_kind::none},
        {0x800567C0, fills<0x800567C0, 5, 0xBE200000>, rt::return_kind::none},
        {0x80273484, clears<0x80273484, 0x58>, rt::return_kind::none},
        {0x8027346C, clears<0x8027346C, 0x64>, rt::return_kind::none},
        {0x80224B38, boundary<0x80224B38, 0>, rt::return_kind::f1},
        {0x80224B50, boundary<0x80224B50, 1>, rt::return_kind::f1},
        {0x80224B80, boundary<0x80224B80, 2>, rt::return_kind::f1},
        {0x8026A8EC, logged<0x8026A8EC>, rt::return_kind::none},
        {0x8026D604, live, rt::return_kind::r3},
        {0x802714C0, logged<0x802714C0>, rt::return_kind::none},
        {kCallback, logged<kCallback>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, 0x804DF9E0 - 0x7EF0, bits(10000.0f));
    // The spin is compared with this constant. 0.125 is exact in binary, so a case can meet it
    // exactly.
    rt::write32(c, 0x804DC638, bits(0.125f));
    rt::write64(c, kAnswer + 0x10, std::bit_cast<u64>(250.0));
    rt::write64(c, kAnswer + 0x18, std::bit_cast<u64>(-250.0));
    // This lies between -140 and the next single below it, about -140.000015, so the two cases
    // around it fall on different sides.
    rt::write64(c, kAnswer + 0x20, std::bit_cast<u64>(-140.0000001));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // The label is empty because the tests name the case with SCOPED_TRACE.
  void expect_clean(u32 addr) { testing::expect_clean_check(bench, checked, "", addr, {kGObj}); }
  void place(f32 x, f32 y) {
    rt::write32(cpu(), kItem + 0x4C, bits(x));
    rt::write32(cpu(), kItem + 0x50, bits(y));
    rt::write32(cpu(), kItem + 0x54, bits(-3.0f));
  }
};

const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

TEST_P(ItemPhysicsLockstep, BlastSidesInOrderAndAtTheirBoundaries) {
  struct Case {
    u8 sides;
    f32 x, y;
  };
  // 10000.001f is the next single above 10000, so the first two cases stand on and just past that
  // side. Sides 0x00 and 0xF0 are far outside yet have none of the low four bits set, which shows
  // that the upper bits must not select a side. A NaN position fails the ordered comparisons on
  // each side.
  const Case cases[] = {
      {0x01, 0.0f, 10000.0f}, {0x01, 0.0f, 10000.001f}, {0x0F, 251.0f, 0.0f},  {0x0C, 250.0f, 0.0f},
      {0x04, -250.5f, 0.0f},  {0x02, 0.0f, -140.0f},    {0x02, 0.0f, -140.00002f}, {0x0F, kNaN, kNaN},
      {0x00, 1e30f, -1e30f},  {0xF0, 1e30f, -1e30f},    {0x08, -0.0f, 0.0f},   {0xFF, 0.0f, 0.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.sides) << " " << k.x << " " << k.y);
    rt::write8(cpu(), kItem + 0xDCC, k.sides);
    rt::write32(cpu(), kItem + 0xD60, 4);
    place(k.x, k.y);
    expect_clean(kBlast);
  }
}

TEST_P(ItemPhysicsLockstep, PhysicsStepOverItsFlags) {
  struct Case {
    u8 dc9, dca, dcc, dcd, dce, dd1;
    u32 coll_mode, phys_cb, live;
    f32 spin, y;
  };
  // Odd callback addresses such as kCallback + 1 still reach the callback, because a PowerPC
  // branch through a register ignores the two lowest bits; zero stands for no callback. The row
  // from 0xBF to 0xBF sets the bits around the tested ones and leaves those clear, and the row of
  // 0xFF sets them too, so a mask that is too wide shows up in one of them. A collision mode of 2
  // is neither of the two usual values.
  const Case cases[] = {
      {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0, kCallback + 1, 0, 0.125f, 0.0f},
      {0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0, kCallback, 0, 0.125f, 0.0f},     // frozen: ground speed only
      {0x00, 0x10, 0x1F, 0x00, 0x00, 0x40, 1, kCallback, 0, 3.0f, 0.0f},       // no displacement, env speed
      {0x00, 0x00, 0x00, 0x10, 0x10, 0x00, 0, 0, 1, kNaN, 0.0f},               // contact line is live
      {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0, 0, 0, 0.125f, 0.0f},
      {0x00, 0x00, 0x10, 0x00, 0x00, 0x40, 1, 0, 0, -0.125f, 0.0f},            // blast check, no sides
      {0x00, 0x00, 0x11, 0x00, 0x00, 0x00, 0, kCallback + 2, 0, 0.125f, 9999.5f},  // destroyed at the top
      {0x00, 0x00, 0x11, 0x00, 0x00, 0x00, 1, 0, 0, 0.5f, 100.0f},
      {0xBF, 0xEF, 0xE0, 0xEF, 0xEF, 0xBF, 1, kCallback, 1, 0.125f, 0.0f},
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, kCallback, 1, 0.125f, 0.0f},
      {0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 2, 0, 0, 1.0f, 0.0f},
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.dc9) << " " << int(k.dca) << " " << int(k.dcc) << " "
                                      << int(k.dcd) << " " << int(k.dce) << " " << int(k.dd1) << " " << k.coll_mode
                                      << " " << k.spin);
    rt::write8(c, kItem + 0xDC9, k.dc9);
    rt::write8(c, kItem + 0xDCA, k.dca);
    rt::write8(c, kItem + 0xDCC, k.dcc);
    rt::write8(c, kItem + 0xDCD, k.dcd);
    rt::write8(c, kItem + 0xDCE, k.dce);
    rt::write8(c, kItem + 0xDD1, k.dd1);
    rt::write32(c, kItem + 0xC0, k.coll_mode);
    rt::write32(c, kItem + 0xD18, k.phys_cb);
    rt::write32(c, kAnswer + 4 * live_answer, k.live);
    rt::write32(c, kItem + 0xD3C, bits(k.spin));
    rt::write32(c, kItem + 0xC30, 17);
    rt::write32(c, kItem + 0x4C4, 23);
    rt::write32(c, kItem + 0xD60, 4);
    // Four vectors follow each other here, for 0x40, 0x70, 0x58 and 0x64. Their components differ,
    // so adding the wrong vector gives another sum. The 1e-8 is lost when it is added to a much
    // larger number, which makes the order of the additions matter.
    const f32 vel[] = {1.5f, -2.25f, 0.1f, 0.5f, 0.75f, 1e-8f, 0.3f, -0.6f, 0.9f, 1.25f, 2.5f, -5.0f};
    for (u32 i = 0; i < 3; ++i) {
      rt::write32(c, kItem + 0x40 + 4 * i, bits(vel[i]));
      rt::write32(c, kItem + 0x70 + 4 * i, bits(vel[3 + i]));
      rt::write32(c, kItem + 0x58 + 4 * i, bits(vel[6 + i]));
      rt::write32(c, kItem + 0x64 + 4 * i, bits(vel[9 + i]));
    }
    // The height comes from the case: 9999.5 is just under the upper limit of 10000, so the step's
    // own movement decides whether it is crossed.
    place(12.0f, k.y);
    expect_clean(kPhysics);
  }
}

// The parameter goes to set_fp_mode in the constructor, so each test runs from its set-up onwards
// in one mode and then again in the other.
INSTANTIATE_TEST_SUITE_P(FpModes, ItemPhysicsLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::item_physics_lockstep_test
