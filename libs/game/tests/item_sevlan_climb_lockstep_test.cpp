// The climbing creature's climb animation and physics in lockstep against
// guest code written from their steps, in both floating-point modes: the
// animation running and ended, joints missing at either level, heights at,
// above and below the blast zone and NaN, the climb flags in every
// combination and speeds that overflow or are NaN.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_sevlan_climb_lockstep();

namespace korv::game::item_sevlan_climb_lockstep_test {
namespace {

constexpr u32 kAnim2 = 0x802CCCC4, kPhys2 = 0x802CCD9C;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKind = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kRoot = 0x80A40000, kChild = 0x80A41000, kGrandChild = 0x80A42000;
constexpr u32 kAnswers = 0x80A80000;  // animation running, blast-zone height
// Start of the call log in guest memory. check zeroes its first word before every comparison, so
// entries from one case do not carry into the next.
constexpr u32 kLog = 0x80A90000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The target address is a template argument so that one body yields a plain function for each
// callee, with its address known inside. Ints is how many integer registers go into the log.
template <u32 Target, u32 Ints>
void stand_in(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, 0);
  // The answer is read from guest memory at call time, so a case changes it with one write and
  // nothing has to be registered again.
  if (Target == 0x80272C6C) c.regs.gpr[3] = rt::read32(c, kAnswers);
  if (Target == 0x80224B68) {
    // The height is stored as a single and widened, then put in both halves of f1. A NaN height
    // stays NaN through the widening.
    const f64 v = std::bit_cast<f32>(rt::read32(c, kAnswers + 4));
    c.regs.fpr[1] = {v, v};
  }
}

struct SevlanClimbLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  SevlanClimbLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_sevlan_climb_lockstep());
    bench.register_unit("vantor/it/kinds/itsevlan");
    bench.register_port(0x8027A160, stand_in<0x8027A160, 2>, rt::return_kind::none);
    bench.register_port(0x80272C6C, stand_in<0x80272C6C, 1>, rt::return_kind::r3);
    bench.register_port(0x80268E5C, stand_in<0x80268E5C, 3>, rt::return_kind::none);
    bench.register_port(0x80224B68, stand_in<0x80224B68, 0>, rt::return_kind::f1);
    bench.register_port(0x8027A344, stand_in<0x8027A344, 1>, rt::return_kind::none);
    rt::Cpu& c = cpu();
    // r2 and r13 are the small-data bases of the PowerPC embedded ABI, from which code reaches
    // constants by offset. The 0.0 written below therefore lands at 0x804DD5E0, where a load at r2
    // - 0x2400 finds it.
    c.regs.gpr[2] = 0x804DF9E0;
    c.regs.gpr[13] = 0x804DB6A0;
    set(0x804DF9E0 - 0x2400, 0.0f);
    // The pointer chain the ports follow: object to item at 0x2C, item to kind data at 0xC4, kind
    // data to attributes at 4.
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKind);
    rt::write32(c, kKind + 4, kAttrs);
    // Every register gets two different halves, for example 3.5 and -3 in f3, so a half that is
    // lost or swapped changes the value.
    for (u32 n = 0; n < 32; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void check(const std::string& what, u32 fn) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

TEST_P(SevlanClimbLockstep, ClimbAnimation) {
  // Removal needs a height strictly above the blast zone: 80.5 against 80 passes, 80 against 80
  // does not. With a NaN on either side the comparison is unordered, which a negated test would
  // treat differently.
  const struct {
    std::string what;
    u32 root, child, running;
    f32 y, top;
  } cases[] = {
      {"below, running", kRoot, kChild, 1, 10.0f, 80.0f},
      {"above, ended", kRoot, kChild, 0, 80.5f, 80.0f},
      {"at the blast zone", kRoot, kChild, 1, 80.0f, 80.0f},
      {"no child", kRoot, 0, 0, 81.0f, 80.0f},
      {"no root", 0, kChild, 1, 81.0f, 80.0f},
      {"NaN height", kRoot, kChild, 0, kNaN, 80.0f},
      {"NaN blast zone", kRoot, kChild, 1, 81.0f, kNaN},
  };
  for (const auto& k : cases) {
    // Joints link through offset 0x10. A missing level is a zero in the object or in the root; the
    // grandchild link is always present.
    rt::write32(cpu(), kGObj + 0x28, k.root);
    rt::write32(cpu(), kRoot + 0x10, k.child);
    rt::write32(cpu(), kChild + 0x10, kGrandChild);
    rt::write32(cpu(), kAnswers, k.running);
    set(kAnswers + 4, k.top);
    set(kItem + 0x50, k.y);
    set(kItem + 0xE3C, 5.0f);
    // The climb flag and the speed of 5.0 start nonzero, so clearing either of them leaves a
    // visible change in the item.
    rt::write32(cpu(), kItem + 0xDB0, 1);
    check("climb animation: " + k.what, kAnim2);
  }
}

TEST_P(SevlanClimbLockstep, ClimbPhysics) {
  // A start adds the step at once, so 1.5 and 0.25 give 1.75. Two speeds of 3.0e38 sum past the
  // largest single and become infinity. The flag words 0x80000000 and 0xFFFFFFFF tell a test for
  // nonzero from a test of one bit or a comparison with 1.
  const struct {
    std::string what;
    u32 request, climbing;
    f32 speed, start, step;
  } cases[] = {
      {"hanging", 0, 0, 0.0f, 1.5f, 0.25f},          {"the flag starts the climb", 0x80000000u, 0, 0.0f, 1.5f, 0.25f},
      {"climbing", 0, 1, 1.75f, 1.5f, 0.1f},         {"the flag while climbing", 1, 0xFFFFFFFFu, 7.0f, 1.5f, 0.1f},
      {"overflowing", 0, 1, 3.0e38f, 1.5f, 3.0e38f}, {"NaN step", 0, 1, 1.0f, 1.5f, kNaN},
      {"-0.0 speed kept", 0, 0, -0.0f, 1.5f, 0.1f},
  };
  for (const auto& k : cases) {
    rt::write32(cpu(), kItem + 0xDAC, k.request);
    rt::write32(cpu(), kItem + 0xDB0, k.climbing);
    set(kItem + 0xE3C, k.speed);
    set(kAttrs + 4, k.start);
    set(kAttrs + 8, k.step);
    set(kItem + 0x44, 99.0f);
    // The 99.0 just written matches no speed, start or step in the table, so a missing store to
    // that field would stand out.
    check("climb physics: " + k.what, kPhys2);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, SevlanClimbLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::item_sevlan_climb_lockstep_test
