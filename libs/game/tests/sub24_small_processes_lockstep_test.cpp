// Lockstep of the fighter's block-dispatched small processes and hitlag
// entry against their guest code, with host stand-ins that leave their
// argument registers in guest memory, in both floating-point modes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "rt/call.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub24_small_processes();

namespace korv::game::sub24_small_processes_lockstep_test {
namespace {

constexpr u32 kProcCpu = 0x8006ABA0, kProcDynamics = 0x8006D9AC, kEnterHitlag = 0x8006D044;
constexpr u32 kIsCpuControlled = 0x800A2040, kCpuLogic = 0x800B3900, kDynamicBones = 0x8009E0A8;
constexpr u32 kCallbackA = 0x80123400, kCallbackB = 0x80123500, kCallbackC = 0x80123600;
constexpr u32 kFighter = 0x80800000, kGObj = 0x80810000, kPartner = 0x80840000, kPartnerGObj = 0x80850000,
              kThird = 0x80860000, kThirdGObj = 0x80870000;
// Where the stand-ins leave what they were called with: a count, then
// (r3, r4) per call.
constexpr u32 kTrace = 0x80900000;

void trace(rt::Cpu& cpu) {
  // The count picks the slot, 8 bytes per call: the second call has n = 1 and writes at +0x0C and
  // +0x10. Only 31 records fit below the answer word at +0x100, since n = 31 would put r4 exactly
  // there.
  const u32 n = rt::read32(cpu, kTrace);
  rt::write32(cpu, kTrace + 4 + 8 * n, cpu.regs.gpr[3]);
  rt::write32(cpu, kTrace + 8 + 8 * n, cpu.regs.gpr[4]);
  rt::write32(cpu, kTrace, n + 1);
}
void is_cpu_controlled(rt::Cpu& cpu) {
  trace(cpu);
  // r3 carries both the argument and the result, so the trace has to come first. The answer lives
  // in guest memory, where a test can set it.
  cpu.regs.gpr[3] = rt::read32(cpu, kTrace + 0x100);
}
// The partner's callback clears the partner's own wait flag, so that the
// third fighter is entered by the guest call.
void clear_partner_wait(rt::Cpu& cpu) {
  trace(cpu);
  rt::write8(cpu, kPartner + 0x2219, rt::read8(cpu, kPartner + 0x2219) & 0xFE);
}

struct SmallProcesses : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  SmallProcesses() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_sub24_small_processes());
    for (const u32 a : {kCpuLogic, kDynamicBones, kCallbackA, kCallbackC})
      bench.register_port(a, trace, rt::return_kind::none);
    bench.register_port(kIsCpuControlled, is_cpu_controlled, rt::return_kind::r3);
    bench.register_port(kCallbackB, clear_partner_wait, rt::return_kind::none);
    bench.register_unit("vantor/ft/fighter");
    rt::Cpu& c = bench.cpu();
    for (const auto& [gobj, fp] : {std::pair{kGObj, kFighter}, {kPartnerGObj, kPartner}, {kThirdGObj, kThird}}) {
      rt::write32(c, gobj + 0x2C, fp);
      rt::write32(c, fp + 0x21D4, 0);
      rt::write32(c, fp + 0x1A5C, 0);
      rt::write8(c, fp + 0x2219, 0);
      rt::write8(c, fp + 0x221F, 0);
    }
    rt::write32(c, kTrace, 0);
  }
  std::map<u32, u64> checks;
  // The mode outlives the test object, so it is put back for the tests that follow.
  ~SmallProcesses() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
  void expect_clean(const char* what, u32 addr) {
    SCOPED_TRACE(what);
    bench.cpu().regs.gpr[3] = kGObj;
    const testing::CheckResult r = bench.check(addr);
    // The tally per address must go up by exactly one for each call, so a run that skipped the
    // comparison fails here even with no mismatch.
    EXPECT_EQ(r.checks, ++checks[addr]);
    EXPECT_EQ(r.uninitialized, 0u);
    for (const std::string& m : r.mismatches) ADD_FAILURE() << m;
  }
};

TEST_P(SmallProcesses, CpuProcess) {
  rt::Cpu& c = bench.cpu();
  for (const u8 sleeping : {u8(0), u8(0x10)}) {
    for (const u32 controlled : {0u, 1u}) {
      // Bit 0x08 stays set in all four rounds, so a process that tested it in place of 0x10 would
      // fail the awake rounds.
      rt::write8(c, kFighter + 0x221F, sleeping | 0x08);
      rt::write32(c, kTrace + 0x100, controlled);
      rt::write32(c, kTrace, 0);
      expect_clean(sleeping ? "sleeping" : controlled ? "cpu controlled" : "human", kProcCpu);
      EXPECT_EQ(rt::read32(c, kTrace), sleeping ? 0u : controlled ? 2u : 1u);
    }
  }
}

TEST_P(SmallProcesses, DynamicsProcess) {
  rt::Cpu& c = bench.cpu();
  // Either 0x10 in +0x221F or 0x04 in +0x2219 stops the call. The last row sets all the other bits
  // of both bytes and still expects it.
  for (const auto& [f221f, f2219, calls] : {std::tuple{0, 0, 1u}, {0x10, 0, 0u}, {0, 0x04, 0u}, {0xEF, 0xFB, 1u}}) {
    rt::write8(c, kFighter + 0x221F, u8(f221f));
    rt::write8(c, kFighter + 0x2219, u8(f2219));
    rt::write32(c, kTrace, 0);
    expect_clean("dynamics", kProcDynamics);
    EXPECT_EQ(rt::read32(c, kTrace), calls);
    if (calls) {
      EXPECT_EQ(rt::read32(c, kTrace + 8), kFighter);
    }
  }
}

TEST_P(SmallProcesses, HitlagEntry) {
  rt::Cpu& c = bench.cpu();
  struct Case {
    const char* what;
    u32 cb, partner, partner_cb;
    u8 own_flags, partner_flags;
    u32 want_calls;
  };
  // The low bit in the second row must not change the callback's target. Each row links the
  // partner to the third fighter, but three calls come only when the partner's callback has
  // cleared bit 0x01 again; with kCallbackA the chain ends after two.
  const Case cases[] = {
      {"alone", 0, 0, 0, 0x80, 0, 0},
      {"callback only", kCallbackA | 1, 0, 0, 0, 0, 1},
      {"waits already", kCallbackA, kPartnerGObj, kCallbackA, 0x01, 0, 1},
      {"partner", kCallbackA, kPartnerGObj, kCallbackA, 0x40, 0x22, 2},
      {"partner without callback", 0, kPartnerGObj, 0, 0, 0, 0},
      {"third fighter through the guest call", kCallbackA, kPartnerGObj, kCallbackB, 0, 0, 3},
  };
  for (const Case& k : cases) {
    rt::write32(c, kFighter + 0x21D4, k.cb);
    rt::write32(c, kFighter + 0x1A5C, k.partner);
    rt::write8(c, kFighter + 0x2219, k.own_flags);
    rt::write32(c, kPartner + 0x21D4, k.partner_cb);
    rt::write32(c, kPartner + 0x1A5C, kThirdGObj);
    rt::write8(c, kPartner + 0x2219, k.partner_flags);
    rt::write32(c, kThird + 0x21D4, kCallbackC);
    rt::write32(c, kThird + 0x1A5C, 0);
    rt::write8(c, kThird + 0x2219, 0);
    rt::write32(c, kTrace, 0);
    expect_clean(k.what, kEnterHitlag);
    EXPECT_EQ(rt::read32(c, kTrace), k.want_calls) << k.what;
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, SmallProcesses, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::sub24_small_processes_lockstep_test
