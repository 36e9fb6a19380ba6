// Records screen 3's input handler in lockstep against guest code written
// from its steps, in both floating-point modes: every action with the call
// sites of its sounds, frees, label rebuilds and refreshes, and the cursor
// and label positions over row markers and positions where a fused
// multiply-add, the sign of a zero, the conversion biases or NaNs show.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_diagram3_input_lockstep();

namespace korv::game::mn_diagram3_input_lockstep_test {
namespace {

constexpr u32 kHandleInput = 0x802461BC;
constexpr u32 kMenuState = 0x804A04F0, kScreenWord = 0x804D6C20;
constexpr u32 kLabelIds = 0x803EEC4C, kUnsignedBias = 0x804DBFF0, kLabelX = 0x804DBFF8, kLabelH = 0x804DBFFC;
constexpr u32 kSignedBias = 0x804DC000;
constexpr u32 kScreen = 0x80A00000, kInput = 0x80A00100, kCursorGObj = 0x80A00200, kRecord = 0x80A00300;
constexpr u32 kRules = 0x80A00400, kJoints = 0x80A10000, kCursorJoint = 0x80A18000;
// Stand-in answers: +0 the input mask, +4 the name count, +0x10 the joint
// position (three f32), +0x20 the next text object.
constexpr u32 kAnswers = 0x80A20000;

// These callbacks are plain functions without captures, so whatever a test wants them to answer
// has to lie in guest memory at kAnswers.
void menu_input(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
void name_count(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); }
void game_rules(rt::Cpu& c) { c.regs.gpr[3] = kRules; }
void position(rt::Cpu& c) {
  // Copies raw words, never floats, so NaN bits and the sign of a zero arrive unchanged.
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[5] + k, rt::read32(c, kAnswers + 0x10 + k));
}
// Returns the current text address and moves the stored one on by 0xA0, so the labels of one
// rebuild get distinct objects.
void create_text(rt::Cpu& c) {
  const u32 t = rt::read32(c, kAnswers + 0x20);
  rt::write32(c, kAnswers + 0x20, t + 0xA0);
  c.regs.gpr[3] = t;
}
void nothing(rt::Cpu&) {}

u32 joint(u32 i) { return kJoints + 0x100 * i; }

// The three record bytes that decide what a press does; press stores them at +6, +1 and +4.
struct View {
  u8 owner, cursor, first;
};

// The parameter is the floating-point mode. All presses of a test share the checked map, which is
// passed on to each check.
struct Diagram3InputLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  Diagram3InputLockstep() {
    // The mode is set through a free function and not through the bench, so each fixture chooses
    // it before any code runs.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_mn_diagram3_input_lockstep());
    bench.register_unit("vantor/mn/mndiagram3");
    // The return kind has to agree with the callback: r3 for the input, rules, name count and text
    // creation, which answer in that register, and none for the rest. The position callback is
    // among the latter, as it answers through memory.
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x80229624, menu_input, rt::return_kind::r3}, {0x80229894, nothing, rt::return_kind::none},
        {0x80024030, nothing, rt::return_kind::none},  {0x8015CC34, game_rules, rt::return_kind::r3},
        {0x80237594, name_count, rt::return_kind::r3}, {0x80245AE4, nothing, rt::return_kind::none},
        {0x802453B0, nothing, rt::return_kind::none},  {0x802437E8, nothing, rt::return_kind::none},
        {0x80245BA4, nothing, rt::return_kind::none},  {0x80390228, nothing, rt::return_kind::none},
        {0x803A5CC4, nothing, rt::return_kind::none},  {0x803A5ACC, create_text, rt::return_kind::r3},
        {0x803A6368, nothing, rt::return_kind::none},  {0x8000B1CC, position, rt::return_kind::none},
        {0x803732E8, nothing, rt::return_kind::none},  {0x80388220, nothing, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::write32(cpu(), kScreenWord, kScreen);
    rt::write32(cpu(), kScreen + 0x2C, kRecord);
    for (u32 i = 0; i < 10; ++i) rt::write32(cpu(), kRecord + 8 + 4 * i, joint(i));
    rt::write32(cpu(), kRecord + 0x74, kCursorGObj);
    rt::write32(cpu(), kCursorGObj + 0x28, kCursorJoint);
    // Ids from 0x8100 have the top bit of the halfword set, so a load that extends the sign would
    // pass 0xFFFF8100 instead of 0x8100 and be noticed.
    for (u32 k = 0; k < 24; ++k) rt::write16(cpu(), kLabelIds + 2 * k, u16(0x8100 + k));
    rt::write32(cpu(), kAnswers + 0x20, 0x80B00000);
    rt::write32(cpu(), kAnswers + 4, 3);
    markers(10.0f, 7.0f);
    at(1.0f, 2.0f, 3.0f);
    biases(4503599627370496.0, 4503601774854144.0);
    singles(kLabelX, 0.5f);
    singles(kLabelH, 0.75f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void singles(u32 addr, f32 v) { rt::write32(cpu(), addr, std::bit_cast<u32>(v)); }
  // The two y values give the row step, 7 - 10 = -3 by default. Joint 9 needs no x or z, since the
  // cursor takes those from joint 8.
  void markers(f32 y8, f32 y9) {
    singles(joint(8) + 0x38, 4.0f);
    singles(joint(8) + 0x3C, y8);
    singles(joint(8) + 0x40, -5.0f);
    singles(joint(9) + 0x3C, y9);
  }
  void at(f32 x, f32 y, f32 z) {
    singles(kAnswers + 0x10, x);
    singles(kAnswers + 0x14, y);
    singles(kAnswers + 0x18, z);
  }
  // The unsigned bias serves the cursor's row and the signed one the label indices. Separate
  // values let a mix-up of the two show.
  void biases(f64 unsigned_bias, f64 signed_bias) {
    rt::write64(cpu(), kUnsignedBias, std::bit_cast<u64>(unsigned_bias));
    rt::write64(cpu(), kSignedBias, std::bit_cast<u64>(signed_bias));
  }
  // Bit i of labels decides whether label i exists; a clear bit stores null. For 0x2F5, labels 1,
  // 3 and 8 are missing. Mask, view and label pointers are written anew for each press, while row
  // markers, biases and cursor flags stay as the test left them.
  void press(const std::string& what, u32 mask, View v, u32 labels = 0x3FF) {
    rt::write32(cpu(), kAnswers, mask);
    rt::write8(cpu(), kRecord + 6, v.owner);
    rt::write8(cpu(), kRecord + 1, v.cursor);
    rt::write8(cpu(), kRecord + 4, v.first);
    for (u32 i = 0; i < 10; ++i)
      rt::write32(cpu(), kRecord + 0x30 + 4 * i, (labels >> i) & 1 ? 0x80C00000 + 0x10 * i : 0);
    testing::expect_clean_check(bench, checked, what, kHandleInput, {kInput});
  }
};

TEST_P(Diagram3InputLockstep, EveryActionFromItsOwnSites) {
  // Scroll cases sit on both sides of the end. A nonzero owner has 24 kinds, so with ten rows the
  // last first row is 24 - 10 = 14, tried from 13 and 14. Owner 0 has 21, so the limit is 11,
  // tried from 10 and 11.
  const struct {
    u32 mask;
    View view;
    u32 names, labels;
  } cases[] = {
      {0x020, {1, 4, 3}, 3, 0x3FF},   {0x0A4, {0, 0, 0}, 3, 0x2F5},  {0x040, {0x80, 2, 1}, 3, 0x3FF},
      {0x080, {1, 2, 1}, 3, 0x001},   {0x0C0, {0, 9, 11}, 3, 0x3FF}, {0x400, {1, 6, 5}, 0, 0x3FF},
      {0x800, {1, 6, 11}, 3, 0x3FF},  {0xC00, {0xFF, 6, 10}, 3, 0x3FF}, {0x400, {0, 3, 11}, 5, 0x3FE},
      {0x001, {1, 4, 5}, 3, 0x3FF},   {0x003, {0, 1, 0}, 3, 0x3FF},  {0x001, {1, 0, 5}, 3, 0x3FF},
      {0x001, {0, 0, 1}, 3, 0x3FF},   {0x001, {1, 0, 0}, 3, 0x3FF},  {0x002, {1, 3, 5}, 3, 0x3FF},
      {0x002, {1, 8, 5}, 3, 0x3FF},   {0x002, {1, 9, 13}, 3, 0x3FF}, {0x002, {1, 9, 14}, 3, 0x3FF},
      {0x002, {0, 9, 10}, 3, 0x3FF},  {0x002, {0, 9, 11}, 3, 0x3FF}, {0x002, {0x80, 9, 13}, 3, 0x000},
      {0x000, {1, 4, 4}, 3, 0x3FF},   {0x31C, {1, 4, 4}, 3, 0x3FF},  {0xFFFFF000, {1, 4, 4}, 3, 0x3FF},
  };
  for (const auto& c : cases) {
    rt::write32(cpu(), kAnswers + 4, c.names);
    press(fmt::format("mask {:#x} owner {} cursor {} first {}", c.mask, c.view.owner, c.view.cursor, c.view.first),
          c.mask, c.view, c.labels);
  }
}

TEST_P(Diagram3InputLockstep, CursorMarkingByTheJointsFlags) {
  // The values combine three flag bits, 0x02000000, 0x00800000 and 0x40; the last value sets every
  // bit except 0x02000000 and 0x40. Row 5 leaves room both ways, so each press moves the cursor
  // and does not scroll.
  for (const u32 flags : {0u, 0x02000000u, 0x40u, 0x00800040u, 0x00800000u, 0x02800040u, 0xFDFFFFBFu}) {
    rt::write32(cpu(), kCursorJoint + 0x14, flags);
    press(fmt::format("flags {:#x} up", flags), 0x1, {1, 5, 0});
    press(fmt::format("flags {:#x} down", flags), 0x2, {1, 5, 0});
  }
}

TEST_P(Diagram3InputLockstep, PositionsOverAwkwardRowMarkersAndBiases) {
  constexpr f32 nan = std::numeric_limits<f32>::quiet_NaN();
  constexpr f32 inf = std::numeric_limits<f32>::infinity();
  // With markers 0 and 1 and a position y of -3, label i lies at 3 - i, so label 3 hits zero and
  // its sign matters. The largest floats make the row step overflow to minus infinity. The markers
  // 0x1p-126 and 0x1.8p-126 differ by 2^-127, a subnormal step that flushing to zero would lose.
  const struct {
    f32 y8, y9, x, y, z;
    f64 unsigned_bias, signed_bias;
  } cases[] = {
      {-3.0f, -2.0f + 0x1p-23f, 1.5f, -3.0f, 7.0f, 4503599627370496.0, 4503601774854144.0},  // fused shows
      {0.0f, 1.0f, 0.5f, -3.0f, 0.0f, 4503599627370496.0, 4503601774854144.0},  // a label at exactly zero
      {-0.0f, 0.0f, -0.0f, 0.0f, -0.0f, 4503599627370496.0, 4503601774854144.0},
      {10.0f, 7.0f, 1.0f, 2.0f, 3.0f, 4503599627370495.0, 4503601774854146.0},  // biases one and two off
      {10.0f, nan, nan, 2.0f, 3.0f, 4503599627370496.0, 4503601774854144.0},
      {0x1.fffffep127f, -0x1.fffffep127f, inf, -inf, 3.0f, 4503599627370496.0, 4503601774854144.0},
      {0x1p-126f, 0x1.8p-126f, 0x1p-149f, -0x1p-149f, 1.0f, 4503599627370496.0, 4503601774854144.0},
      {0.1f, 0.3f, 0.7f, 1e-8f, -1e8f, 4503599627370496.0, 0.5},
  };
  for (const auto& c : cases) {
    markers(c.y8, c.y9);
    at(c.x, c.y, c.z);
    biases(c.unsigned_bias, c.signed_bias);
    const std::string what = fmt::format("markers {} {} at {} {} {}", c.y8, c.y9, c.x, c.y, c.z);
    // The first two presses place the cursor joint with the unsigned bias. The other three rebuild
    // the labels with the signed one: a scroll needs the cursor on row 0 or 9, a switch works from
    // any row.
    press(what + " cursor up", 0x1, {1, 4, 0});
    press(what + " cursor down", 0x2, {0, 2, 0});
    press(what + " scroll up", 0x1, {1, 0, 3});
    press(what + " scroll down", 0x2, {1, 9, 7});
    press(what + " switch", 0x800, {1, 9, 7});
  }
}

// Runs every test above once in each of the two floating-point modes.
INSTANTIATE_TEST_SUITE_P(FpModes, Diagram3InputLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::mn_diagram3_input_lockstep_test
