// The trophy display build in lockstep against guest code written from its
// steps, in both floating-point modes: the model archive reused or loaded,
// the old display freed or not, the seven placement stores with every
// branch of the matrix marking and the turn check, the developer window's
// line and the missing model joint.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Checks the routine at kModelBuild by running it on a LockstepBench loaded with guest code and
// with small C++ callees registered at fixed guest addresses. For each case set_world writes the
// node, display, model and selector values into guest memory, and expect_clean_check then makes
// the run. The callees hand out fixed addresses and leave their arguments in the block at kSink,
// which also carries the missing-symbol flag, so set_world has to clear and refill that block
// before every run.
const korv::testing::GuestCode& guest_code_ty_toy_model_lockstep();

namespace korv::game::ty_toy_model_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kModelBuild = 0x803087F4;
constexpr u32 kDisplay = 0x804A2AA8;
constexpr u32 kNode = 0x80E00000, kRecord = 0x80E01000, kSink = 0x80E02000, kModel = 0x80E10000,
              kValues = 0x80E03000, kJointDesc = 0x80E04000;

void file_record(rt::Cpu& c) { c.regs.gpr[3] = kRecord; }
void load_symbols(rt::Cpu& c) { c.regs.gpr[3] = 0x80E05000; }
void public_address(rt::Cpu& c) {
  c.regs.gpr[3] = rt::read32(c, kSink + 60) != 0 ? 0 : kJointDesc;  // kSink + 60: the symbol is missing
}
// The result encodes both arguments, so a wrong one shows up in the pointer: 4 and 5 give
// 0x80E06045.
void gobj_create(rt::Cpu& c) { c.regs.gpr[3] = 0x80E06000 + c.regs.gpr[3] * 0x10 + c.regs.gpr[4]; }
void joint_alloc(rt::Cpu& c) { c.regs.gpr[3] = 0x80E07000; }
// A base copy: the slot fills as the real one does, without host state.
void base_add(rt::Cpu& c) {
  // The slot depends on the word at kDisplay + 4, which set_world zeroes. The first call therefore
  // fills slot 0 with 0x80E08000 and the next fills slot 1 with 0x80E08100, at kDisplay + 8.
  const u32 slot = rt::read32(c, kDisplay + 4) == 0 ? 0 : 1;
  const u32 joint = 0x80E08000 + 0x100 * slot;
  rt::write32(c, kDisplay + 4 + 4 * slot, joint);
  rt::write8(c, kDisplay + 14, u8(slot));
  rt::write32(c, kSink + 8 * slot, c.regs.gpr[4]);
  c.regs.gpr[3] = joint;
}
// Only the descriptor from public_address yields the model, so the missing symbol's 0 turns into a
// null joint here.
void load_joint(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == kJointDesc ? kModel : 0; }
void record2(rt::Cpu& c) {
  // Bits 8 to 11 of r3 choose a 16-byte record: 0x80E08100 lands at kSink + 0x50. Pointers that
  // agree in those bits share a record and the last call wins.
  const u32 at = kSink + 0x40 + ((c.regs.gpr[3] >> 4) & 0xF0);
  rt::write32(c, at, c.regs.gpr[3]);
  rt::write32(c, at + 4, c.regs.gpr[4]);
  rt::write32(c, at + 8, c.regs.gpr[5]);
}
void value(rt::Cpu& c) {
  rt::write32(c, kSink + 0x20, c.regs.gpr[3]);
  // The selector in r4 is used as an index unchecked; set_world fills entries 0 to 5.
  const f64 v = ppc::single_to_double(rt::read32(c, kValues + 4 * c.regs.gpr[4]));
  c.regs.fpr[1] = {v, v};
}
void mark(rt::Cpu& c) { rt::write32(c, kSink + 0x24, rt::read32(c, kSink + 0x24) + 1); }
// Each call shifts the earlier ones up by one octal digit, so order and count both show: 1 and
// then 2 leave 10.
void assertion(rt::Cpu& c) { rt::write32(c, kSink + 0x28, rt::read32(c, kSink + 0x28) * 8 + c.regs.gpr[4]); }
// The printed line: the six doubles and the format, into memory.
void print_line(rt::Cpu& c) {
  for (u32 k = 1; k <= 6; ++k) rt::write64(c, kSink + 0x300 + 8 * k, ppc::bits_of(c.regs.fpr[k].ps0));
  rt::write32(c, kSink + 0x300, c.regs.gpr[4]);
  // Condition register bit 6, by which a variadic PowerPC call says that it passes floating-point
  // arguments in registers.
  rt::write32(c, kSink + 0x304, (c.regs.cr >> 25) & 1);
}
void nothing(rt::Cpu&) {}

struct Case {
  std::string name;
  u32 archive;  // node +20
  u32 old_display;
  u32 flags;
  u32 window;
  bool missing;
  std::vector<f32> values;  // selectors 0..5
};

const f32 kNan = std::numeric_limits<f32>::quiet_NaN();

// The nonzero archive is the address load_symbols returns, so the loading and reusing cases go on
// with the same pointer. 1.0e-39f is a denormal single.
std::vector<Case> cases() {
  const std::vector<f32> plain{1.5f, -2.0f, 0.25f, 1.125f, 0.5f, 90.0f};
  return {
      {"load and build", 0, 0x80E09000, 0, 0, false, plain},
      {"reuse, exempt joint", 0x80E05000, 0, 0x02000000, 0, false, plain},
      {"turn locked, dirty", 0x80E05000, 0x80E09000, 0x00020040, 0, false, plain},
      {"cleared mark", 0x80E05000, 0, 0x00800040, 0, false, {kNan, 1.0e-39f, -0.0f, 3.0e38f, 7.0f, 1.0e-39f}},
      {"developer window", 0, 0x80E09000, 0x40, 0x80E0A000, false, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, -361.0f}},
      {"missing model joint", 0x80E05000, 0x80E09000, 0, 0x80E0A000, true, plain},
  };
}

void set_world(rt::Cpu& c, const Case& k) {
  rt::write16(c, kNode + 16, 0x8042);
  rt::write32(c, kNode + 20, k.archive);
  rt::write32(c, kNode + 8, 0xAAAA0008);
  rt::write32(c, kNode + 12, 0xAAAA000C);
  rt::write32(c, kDisplay, k.old_display);
  rt::write32(c, kDisplay + 4, 0);
  rt::write32(c, kDisplay + 8, 0x80E0B000);
  // base_add later overwrites the byte at +14 alone: slot 0 turns this word into 0x000100FF.
  rt::write32(c, kDisplay + 12, 0x0001FFFF);
  rt::write32(c, kDisplay + 16, 0x05060708);
  rt::write32(c, 0x804D6E9C, k.window);
  rt::write32(c, 0x804DDCEC, std::bit_cast<u32>(0.017453292f));
  for (u32 i = 0; i < 0x50; i += 4) rt::write32(c, kModel + i, 0x40000000 + i);
  // Has to follow the fill above, which covers offset 20 as well.
  rt::write32(c, kModel + 20, k.flags);
  for (u32 i = 0; i < 6; ++i) rt::write32(c, kValues + 4 * i, std::bit_cast<u32>(k.values[i]));
  for (u32 i = 0; i < 0x400; i += 4) rt::write32(c, kSink + i, 0);
  // Written after the clearing loop, which would otherwise wipe the flag that public_address
  // reads.
  rt::write32(c, kSink + 60, k.missing ? 1 : 0);
  // The calling convention makes a function preserve r27 to r31 and f27 to f31. Each gets its own
  // pattern, and the two halves of a float register differ: f27 holds 27.5 and -28.5.
  for (u32 n = 27; n <= 31; ++n) c.regs.gpr[n] = 0x44440000 + n;
  for (u32 n = 27; n <= 31; ++n) c.regs.fpr[n] = {0.5 + n, -1.5 - n};
}

class ModelLockstep : public ::testing::TestWithParam<u8> {
 protected:
  ModelLockstep() { ppc::set_fp_mode(GetParam()); }
  // Puts mode 0 back so that the parameter does not carry over into later tests.
  ~ModelLockstep() override { ppc::set_fp_mode(0); }
};

TEST_P(ModelLockstep, DisplayBuilt) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_model_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x8030813C, file_record, rk::r3);
  bench.register_port(0x80016EFC, nothing, rk::none);
  bench.register_port(0x80016C64, load_symbols, rk::r3);
  bench.register_port(0x80380358, public_address, rk::r3);
  bench.register_port(0x80390228, record2, rk::none);
  bench.register_port(0x803901F0, gobj_create, rk::r3);
  bench.register_port(0x8037210C, joint_alloc, rk::r3);
  bench.register_port(0x80307BA0, base_add, rk::r3);
  bench.register_port(0x80370E44, load_joint, rk::r3);
  bench.register_port(0x803717A8, record2, rk::none);
  bench.register_port(0x80390A70, record2, rk::none);
  bench.register_port(0x8039069C, record2, rk::none);
  bench.register_port(0x803060BC, value, rk::f1);
  bench.register_port(0x80388220, assertion, rk::none);
  bench.register_port(0x803732E8, mark, rk::none);
  bench.register_port(0x80302BB0, record2, rk::none);
  bench.register_port(0x80302A3C, record2, rk::none);
  bench.register_port(0x80323CF4, print_line, rk::r3);
  bench.register_port(0x80302BE4, record2, rk::none);
  bench.register_port(0x80371D9C, record2, rk::none);
  bench.register_port(0x803456A8, record2, rk::none);
  rt::Cpu& c = bench.cpu();
  for (const Case& k : cases()) {
    set_world(c, k);
    testing::expect_clean_check(bench, checked, k.name, kModelBuild, {kNode});
  }
  // Guards against a case that ran without being counted: all six have to be tallied under this
  // address.
  EXPECT_EQ(checked[kModelBuild], cases().size());
}

INSTANTIATE_TEST_SUITE_P(FpModes, ModelLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ty_toy_model_lockstep_test
