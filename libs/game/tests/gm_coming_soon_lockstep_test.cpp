// The coming-soon scene in lockstep against guest code written from its steps
// at its guest addresses, in both floating-point modes: the model proc's clock
// converted unsigned, its wait at 189 for either bit of the first or the
// second poll, the end and current frames truncated with the PowerPC's
// saturation (NaNs, infinities, values beyond the word), and the entry's
// build from the description in its frame slot and the exit.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Feeds the scene's per-frame proc, its entry and its exit with tables of cases, each run through
// for_cases_in_both_fp_modes. Some ports use lk::stand_in directly, and five wrap it where the
// answer depends on an argument, on the number of polls so far, or has to be stored through a
// pointer. Every case writes its own inputs to guest memory before the check, because the proc and
// the entry change the clock they start from.
const korv::testing::GuestCode& guest_code_gm_coming_soon_lockstep();

namespace korv::game::gm_coming_soon_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kProc = 0x801A0B60, kEnter = 0x801A0C6C, kExit = 0x801A0E0C;
constexpr u32 kArchive = 0x804D66F0, kJoint = 0x804D66F4, kTimer = 0x804D66F8;
constexpr u32 kConstants = 0x80B60040;  // the guest code's unsigned conversion double, then 0.0
constexpr u32 kButtons = 0x80B61000;    // the first and the second poll's answers
constexpr u32 kPolls = 0x80B61008;
constexpr u32 kGObj = 0x80A00000, kRoot = 0x80A01000, kJoint1 = 0x80A02000, kAObj = 0x80A03000;
constexpr u32 kDesc = 0x80A10000;
constexpr u32 kCameraSlot = 1, kLightSlot = 2;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// Alternates between two prepared answers by the parity of the poll count, so the first and the
// second poll of one frame can differ. The answer spans two registers: r3 holds the word under
// test and r4 a fixed pattern.
void triggered(rt::Cpu& c) {
  lk::stand_in<0x801A36A0, 1>(c);
  const u32 n = rt::read32(c, kPolls);
  rt::write32(c, kPolls, n + 1);
  c.regs.gpr[3] = rt::read32(c, kButtons + 4 * (n & 1));
  c.regs.gpr[4] = 0x00FF00FF;
}
void load_archive(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<0x80016DBC, 4>(c);
  rt::write32(c, out, kDesc);
  c.regs.gpr[3] = 0x80E00000;
}
// The returned address encodes the classifier, so classifier 19 gives 0x80D01300. Two objects made
// with the same classifier would share one address.
void create(rt::Cpu& c) {
  const u32 classifier = c.regs.gpr[3];
  lk::stand_in<0x803901F0, 3>(c);
  c.regs.gpr[3] = 0x80D00000 + 0x100 * classifier;
}
// The joint's address is derived from its description, so a wrong pointer taken from the
// description also changes what later calls receive. The description at 0x80A10300 gives
// 0x80B10300, and find_joint then stores 0x80B10340.
void load_joint(rt::Cpu& c) {
  const u32 desc = c.regs.gpr[3];
  lk::stand_in<0x80370E44, 1>(c);
  c.regs.gpr[3] = desc + 0x00100000;
}
void find_joint(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4], root = c.regs.gpr[3];
  lk::stand_in<0x80011E24, 4>(c);
  rt::write32(c, out, root + 0x40);
}

struct ComingSoonLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  ComingSoonLockstep() {
    bench.load(guest_code_gm_coming_soon_lockstep());
    bench.register_unit("vantor/gm/gm_19EF");
    bench.register_port(0x8036F8BC, lk::stand_in<0x8036F8BC, 1, 0, 1>, rk::none);
    bench.register_port(0x80370928, lk::stand_in<0x80370928, 1>, rk::none);
    bench.register_port(0x801A36A0, triggered, rk::r3_r4);
    bench.register_port(0x801A4B60, lk::stand_in<0x801A4B60, 0>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x80016DBC, load_archive, rk::r3);
    bench.register_port(0x803901F0, create, rk::r3);
    // The slot number given here is the one EntryAndExit fills through set_answer, which lets each
    // case choose the returned address.
    bench.register_port(0x8036A590, lk::stand_in<0x8036A590, 1, kCameraSlot>, rk::r3);
    bench.register_port(0x80390A70, lk::stand_in<0x80390A70, 3>, rk::none);
    bench.register_port(0x8039075C, lk::stand_in<0x8039075C, 3>, rk::none);
    bench.register_port(0x8039069C, lk::stand_in<0x8039069C, 4>, rk::none);
    bench.register_port(0x8038FD54, lk::stand_in<0x8038FD54, 3>, rk::r3);
    bench.register_port(0x80011AC4, lk::stand_in<0x80011AC4, 1, kLightSlot>, rk::r3);
    bench.register_port(0x80370E44, load_joint, rk::r3);
    bench.register_port(0x8016895C, lk::stand_in<0x8016895C, 3>, rk::none);
    bench.register_port(0x80011E24, find_joint, rk::r3);
    bench.register_port(0x80016EFC, lk::stand_in<0x80016EFC, 1>, rk::none);
    bench.register_port(0x800236DC, lk::stand_in<0x800236DC, 0>, rk::r3);
    // This double is 2^52. Placing a word in its low half gives 2^52 plus that word, and
    // subtracting 2^52 leaves the word's unsigned value: 0x80000001 becomes 2147483649 rather than
    // a negative number.
    rt::write64(cpu(), kConstants, 0x4330000000000000ull);
    rt::write32(cpu(), kConstants + 8, 0);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  // The log is cleared first so that a check does not start with calls left over from the one
  // before.
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(ComingSoonLockstep, ModelProc) {
  // The first poll is tested for 0x1000 and the second for 0x0100, so 0x0100 in the first answer
  // alone leaves the clock waiting, and so does 0x1000 in the second alone.
  struct Case {
    std::string what;
    u32 timer, first, second;
    f32 now, end;
    u32 fpscr;
  };
  // The scene ends when the truncated current frame is at least the truncated end, so 190.9
  // against 190.5 compares 190 with 190 and ends. The PowerPC conversion turns a NaN into
  // 0x80000000 and clamps values out of range: a NaN end becomes the lowest integer and is already
  // passed, while 3e9 and infinity both become 0x7FFFFFFF and count as equal. The last case starts
  // with the sticky inexact bit set, and 0x87654321 needs all 32 bits, so it cannot fit a single
  // exactly.
  const std::vector<Case> cases = {
      {"running", 10, 0, 0, 10.0f, 500.0f, 0},
      {"one before the wait", 188, 0x1000, 0x1000, 188.0f, 500.0f, 0},
      {"waiting, nothing pressed", 189, 0, 0, 189.0f, 500.0f, 0},
      {"waiting, only the low word's bits", 189, 0x10000000, 0x1000, 189.0f, 500.0f, 0},
      {"the first poll's bit", 189, 0x1000, 0, 189.0f, 500.0f, 0},
      {"both bits at once", 189, 0x1100, 0x1100, 189.0f, 500.0f, 0},
      {"the second poll's bit", 189, 0x0100, 0x0100, 189.0f, 500.0f, 0},
      {"a bit seen first only", 189, 0x0100, 0, 189.0f, 500.0f, 0},
      {"after the wait", 190, 0, 0, 190.9f, 190.5f, 0},
      {"a clock with the top bit", 0x80000001, 0, 0, 1.0f, 2.0f, 0},
      {"the clock's last value", 0xFFFFFFFF, 0, 0, 1.0f, 2.0f, 0},
      {"past the end at frame 0", 0, 0, 0, 600.0f, 0.5f, 0},
      {"just short, truncated", 5, 0, 0, 499.9f, 500.0f, 0},
      {"a negative fraction truncates to 0", 5, 0, 0, -0.9f, 0.0f, 0},
      {"minus one", 5, 0, 0, -1.0f, 0.0f, 0},
      {"a NaN end", 5, 0, 0, 3.0f, kNaN, 0},
      {"a NaN current frame", 5, 0, 0, kNaN, -3.0f, 0},
      {"ends beyond the word", 5, 0, 0, 3e9f, kInf, 0},
      {"beyond below", 5, 0, 0, -kInf, -3e9f, 0},
      {"an inexact conversion already flagged", 0x87654321, 0, 0, 1.0f, 2.0f, 0x02000000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kGObj + 0x28, kRoot);
    rt::write32(cpu(), kJoint, kJoint1);
    rt::write32(cpu(), kJoint1 + 0x7C, kAObj);
    put(kAObj + 0x04, k.now);
    put(kAObj + 0x0C, k.end);
    rt::write32(cpu(), kTimer, k.timer);
    rt::write32(cpu(), kButtons, k.first);
    rt::write32(cpu(), kButtons + 4, k.second);
    // Without this reset, a case that polled only once would leave the count odd, and the next
    // case would get its two answers in swapped order.
    rt::write32(cpu(), kPolls, 0);
    cpu().regs.fpscr = k.fpscr;
    check(k.what, kProc, {kGObj});
  });
}

TEST_F(ComingSoonLockstep, EntryAndExit) {
  struct Case {
    std::string what;
    u32 timer, camera, light;
  };
  const std::vector<Case> cases = {{"a used clock", 0xFFFFFFFF, 0x80C00000, 0x80C00100},
                                   {"a fresh start", 0, 0x80C00200, 0x80C00300}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The description holds three pointers of different depth: the model's joint is reached
    // through +0x100 and +0x200 at +0x300, the camera's description through +0x400 at +0x500, and
    // the light's directly at +0x600.
    rt::write32(cpu(), kDesc + 0, kDesc + 0x100);
    rt::write32(cpu(), kDesc + 0x100, kDesc + 0x200);
    rt::write32(cpu(), kDesc + 0x200, kDesc + 0x300);
    rt::write32(cpu(), kDesc + 4, kDesc + 0x400);
    rt::write32(cpu(), kDesc + 0x400, kDesc + 0x500);
    rt::write32(cpu(), kDesc + 8, kDesc + 0x600);
    rt::write32(cpu(), kTimer, k.timer);
    // This is offset 0x20 of the object that create returns for classifier 19. Filling it with
    // ones makes a store of zero there visible.
    rt::write32(cpu(), 0x80D00000 + 0x100 * 19 + 0x20, 0xFFFFFFFF);
    lk::set_answer(cpu(), kCameraSlot, k.camera);
    lk::set_answer(cpu(), kLightSlot, k.light);
    check(k.what + ", entry", kEnter, {0x80F00000});
    // Replaces what the entry stored, so the exit is checked with two different archive addresses:
    // 0x7F1FFFFF for the used clock and 0x80E00000 for the fresh one.
    rt::write32(cpu(), kArchive, 0x80E00000 ^ k.timer);
    check(k.what + ", exit", kExit, {0x80F00000});
  });
}

}  // namespace
}  // namespace korv::game::gm_coming_soon_lockstep_test
