// The trophy base copy in lockstep against guest code written from its
// steps, in both floating-point modes: the base archive loaded or found,
// the first or second slot, the raised y by fadds and the scale, NaN and
// denormal values among them, and every branch of the inline matrix
// marking by the joint's flags.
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

// Runs one guest routine at kBaseAdd through a lockstep bench, once for each row of a case table
// and once per floating-point mode. Small host functions stand in for the routines it calls: they
// return fixed guest addresses and write the arguments they receive to a sink area in guest
// memory. Each case first rewrites the guest globals, joint, sink and registers on the one shared
// Cpu, then the check runs. A map gathers how often each address was checked, and the test
// compares that tally with the table size at the end.
const korv::testing::GuestCode& guest_code_ty_toy_base_lockstep();

namespace korv::game::ty_toy_base_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kBaseAdd = 0x80307BA0;
constexpr u32 kDisplay = 0x804A2AA8;
constexpr u32 kJoint = 0x80C00000, kParent = 0x80C10000, kSink = 0x80C20000, kArchive = 0x80C30000,
              kDescription = 0x80C40000, kValue = 0x80C50000;

void load_symbols(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[4], kDescription);
  c.regs.gpr[3] = kArchive;
}
void public_address(rt::Cpu& c) { c.regs.gpr[3] = kDescription; }
// Answers with the joint only when handed the description that public_address returns; any other
// argument yields 0, so a wrong pointer passed along the chain changes the result.
void load_joint(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == kDescription ? kJoint : 0; }
void add_child(rt::Cpu& c) {
  rt::write32(c, kSink, c.regs.gpr[3]);
  rt::write32(c, kSink + 4, c.regs.gpr[4]);
}
void base_look(rt::Cpu& c) {
  rt::write32(c, kSink + 8, c.regs.gpr[3]);
  rt::write32(c, kSink + 12, c.regs.gpr[4]);
}
void trophy_value(rt::Cpu& c) {
  rt::write32(c, kSink + 16, c.regs.gpr[3]);
  const f64 v = ppc::single_to_double(rt::read32(c, kValue));
  // Both halves of the paired register get the widened value, so nothing from an earlier case
  // lingers in the second half.
  c.regs.fpr[1] = {v, v};
}
// The marking and the asserts leave a count and the line in memory.
void mark(rt::Cpu& c) { rt::write32(c, kSink + 20, rt::read32(c, kSink + 20) + 1); }
void assertion(rt::Cpu& c) { rt::write32(c, kSink + 24, c.regs.gpr[4]); }

struct Case {
  std::string name;
  bool archive_loaded;
  u32 slot_0;
  u32 flags;
  f32 y;
  f32 value;
};

const f32 kNan = std::numeric_limits<f32>::quiet_NaN();

// 1.0e-39f lies below the smallest normal single, about 1.18e-38, so it is stored as a denormal.
// The last row's flags come to 0xFDFFFFBF, every bit set except 0x40 and 0x02000000.
std::vector<Case> cases() {
  return {
      {"first build, clean joint", false, 0, 0, 1.5f, 0.75f},
      {"second slot, exempt joint", true, 0x80C60000, 0x02000000, -3.25f, 2.0f},
      {"already dirty", true, 0, 0x00000040, 100.0f, -0.5f},
      {"marked but cleared", true, 0x80C60000, 0x00800040, 0.0f, 1.0e-39f},
      {"cleared only", false, 0, 0x00800000, 1.0e-39f, kNan},
      {"NaN height", true, 0, 0x10, kNan, 3.0f},
      {"huge height", true, 0x80C60000, 0xFFFFFFBF & ~0x02000000u, 3.0e38f, 1.0e30f},
  };
}

void set_world(rt::Cpu& c, const Case& k) {
  rt::write32(c, 0x804D6EC8, k.archive_loaded ? kArchive : 0);
  rt::write32(c, 0x804DDCF8, std::bit_cast<u32>(0.0625f));
  rt::write32(c, kDisplay + 4, k.slot_0);
  rt::write32(c, kDisplay + 8, 0x5555AAAA);
  rt::write32(c, kDisplay + 12, 0x12345678);
  rt::write32(c, kDisplay + 16, 0x9ABCDEF0);
  // Gives each joint word its own pattern, for example 0x3F000010 at offset 16. The flags at
  // offset 20 and y at offset 60 must be written afterwards, or this fill would overwrite them.
  for (u32 i = 0; i < 0x50; i += 4) rt::write32(c, kJoint + i, 0x3F000000 + i);
  rt::write32(c, kJoint + 20, k.flags);
  rt::write32(c, kJoint + 60, std::bit_cast<u32>(k.y));
  rt::write32(c, kValue, std::bit_cast<u32>(k.value));
  // mark adds to the count already in memory, so without this clearing one case's calls would
  // carry into the next.
  for (u32 i = 0; i < 32; i += 4) rt::write32(c, kSink + i, 0);
  for (u32 n = 28; n <= 31; ++n) c.regs.gpr[n] = 0x33330000 + n;
  // The two halves differ, so a save and restore of f31 that kept only one of them would leave a
  // different value.
  c.regs.fpr[31] = {-8.5, 2.25};
}

class BaseLockstep : public ::testing::TestWithParam<u8> {
 protected:
  BaseLockstep() { ppc::set_fp_mode(GetParam()); }
  // Puts mode 0 back so that the parameter does not leak into tests that run later in the same
  // process.
  ~BaseLockstep() override { ppc::set_fp_mode(0); }
};

TEST_P(BaseLockstep, BaseCopyPlacedAndMarked) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_base_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x80016C64, load_symbols, rk::r3);
  bench.register_port(0x80380358, public_address, rk::r3);
  bench.register_port(0x80370E44, load_joint, rk::r3);
  bench.register_port(0x803717A8, add_child, rk::none);
  bench.register_port(0x80307F64, base_look, rk::none);
  bench.register_port(0x803060BC, trophy_value, rk::f1);
  bench.register_port(0x803732E8, mark, rk::none);
  bench.register_port(0x80388220, assertion, rk::none);
  rt::Cpu& c = bench.cpu();
  for (const Case& k : cases()) {
    set_world(c, k);
    testing::expect_clean_check(bench, checked, k.name, kBaseAdd, {kParent, 0x00018042});
  }
  // A missing entry reads as 0 here, so the test also fails if the routine was never checked.
  EXPECT_EQ(checked[kBaseAdd], cases().size());
}

INSTANTIATE_TEST_SUITE_P(FpModes, BaseLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ty_toy_base_lockstep_test
