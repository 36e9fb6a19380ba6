// The needle bundle's display and per-frame callback in lockstep against
// guest code written from their steps: counts at and past the six needles
// and negative, missing needles, both kinds' slot tests and their answers,
// the holder that is not the maker, and the scale's dirty mark by flags.
#include <gtest/gtest.h>

#include <map>

#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "item_chain_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope, ahead of the namespace, because the same declaration inside it would
// name a different function.
const korv::testing::GuestCode& guest_code_item_needle_bundle();

namespace korv::game::item_needle_bundle_lockstep_test {
namespace item_needle_bundle_lockstep_test {
namespace {

using item_chain_lockstep::kLog;

constexpr u32 kDisplay = 0x802B18B0, kAnim = 0x802B1AD4;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kRoot = 0x80A20000, kChild = 0x80A30000;
constexpr u32 kOwner = 0x80A40000, kNeedles = 0x80A50000;
// One count word serves both kinds' counters, while each slot test reads its own word at +4 or +8.
constexpr u32 kAnswers = 0x80B4F000;  // count, Vimmel's slot test, Puvel's slot test

// Each callee gets its own instantiation, so the body knows from Target which answer to give. A
// callee without a case is logged and leaves the registers as they are.
template <u32 Target, u32 Ints>
void stand_in(rt::Cpu& c) {
  // The entry is logged first, because the answers below overwrite r3, which still holds the first
  // argument.
  testing::log_guest_registers(c, kLog, Target, Ints, 0);
  switch (Target) {
    case 0x80106020:
    case 0x80111FA0: c.regs.gpr[3] = rt::read32(c, kAnswers); break;
    case 0x80111F70: c.regs.gpr[3] = rt::read32(c, kAnswers + 4); break;
    case 0x80105FF0: c.regs.gpr[3] = rt::read32(c, kAnswers + 8); break;
    case 0x800869D4: c.regs.fpr[1] = {1.7f, 1.7f}; break;
    default: break;
  }
}

struct BundleBench {
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
  BundleBench() {
    bench.load(guest_code_item_needle_bundle());
    bench.register_unit("vantor/it/kinds/itvimmelneedleheld");
    // The last column names the register that carries the answer: r3 for counts and slot tests, f1
    // for the scale.
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x80106020, stand_in<0x80106020, 1>, rt::return_kind::r3},
        {0x80111FA0, stand_in<0x80111FA0, 1>, rt::return_kind::r3},
        {0x80111F70, stand_in<0x80111F70, 1>, rt::return_kind::r3},
        {0x80105FF0, stand_in<0x80105FF0, 1>, rt::return_kind::r3},
        {0x80371F9C, stand_in<0x80371F9C, 2>, rt::return_kind::none},
        {0x80371D9C, stand_in<0x80371D9C, 2>, rt::return_kind::none},
        {0x800869D4, stand_in<0x800869D4, 1>, rt::return_kind::f1},
        {0x80388220, stand_in<0x80388220, 3>, rt::return_kind::none},
        {0x803732E8, stand_in<0x803732E8, 1>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = bench.cpu();
    // r2 and r13 are the small-data bases of the PowerPC ABI, so they must be set before guest
    // code loads a constant through them.
    c.regs.gpr[2] = kSda2Base;
    c.regs.gpr[13] = 0x804DB6A0;
    // The needles hang off the object: +0x28 gives the root, the root's +0x10 the child, and the
    // child's +0x10 the first needle.
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kRoot + 0x10, kChild);
    rt::write32(c, kChild + 0x10, kNeedles);
  }
  void needles(u32 reachable) {
    // All six next links are written on each call, so a short chain from an earlier case is
    // undone. With reachable = 2, needle 0 links to needle 1 and the other five links become 0.
    for (u32 k = 0; k < 6; ++k)
      rt::write32(bench.cpu(), kNeedles + 0x100 * k + 8, k + 1 < reachable ? kNeedles + 0x100 * (k + 1) : 0);
  }
  void check(const char* what, u32 fn) {
    // Zeroing the log's first word starts each check with an empty log.
    rt::write32(bench.cpu(), kLog, 0);
    testing::expect_clean_check(bench, counts, what, fn, {kGObj});
  }
};

TEST(NeedleBundleLockstep, DisplayAndFrames) {
  BundleBench b;
  rt::Cpu& c = b.bench.cpu();
  struct Case {
    const char* what;
    u32 kind, maker, holder, count, vimmel_empty, puvel_empty, flags, reachable;
  };
  // The count 0xFFFFFFFE is -2 when read as signed. A slot answer of 2 tells a test for exactly 1
  // from a test for nonzero.
  const Case cases[] = {
      {"three of six", 80, kOwner, kOwner, 3, 0, 1, 0x0, 6},
      {"none", 80, kOwner, kOwner, 0, 0, 1, 0x40, 6},
      {"all", 153, kOwner, kOwner, 6, 1, 0, 0x00800040, 6},
      {"more than six", 153, kOwner, kOwner, 40, 1, 0, 0x02000000, 6},
      {"negative", 80, kOwner, kOwner, 0xFFFFFFFE, 0, 0, 0x0, 6},
      {"two needles to reach", 80, kOwner, kOwner, 5, 0, 0, 0x0, 2},
      {"Vimmel's slot empty", 80, kOwner, kOwner, 3, 1, 0, 0x0, 6},
      {"Vimmel's test answers 2", 80, kOwner, kOwner, 3, 2, 1, 0x0, 6},
      {"Puvel's slot empty", 153, kOwner, kOwner, 3, 0, 1, 0x0, 6},
      {"no maker", 80, 0, kOwner, 3, 0, 0, 0x0, 6},
      {"held by another", 153, kOwner, kOwner + 8, 3, 0, 0, 0x0, 6},
  };
  // Each row rewrites every input before the two functions run, so no row depends on what the one
  // before it left in memory.
  for (const Case& k : cases) {
    rt::write32(c, kItem + 0x10, k.kind);
    rt::write32(c, kItem + 0xDD4, k.maker);
    rt::write32(c, kItem + 0x518, k.holder);
    rt::write32(c, kAnswers, k.count);
    rt::write32(c, kAnswers + 4, k.vimmel_empty);
    rt::write32(c, kAnswers + 8, k.puvel_empty);
    rt::write32(c, kChild + 0x14, k.flags);
    b.needles(k.reachable);
    b.check(k.what, kDisplay);
    b.check(k.what, kAnim);
  }
}

}  // namespace
}  // namespace item_needle_bundle_lockstep_test
}  // namespace korv::game::item_needle_bundle_lockstep_test
