// Item class counting and destruction in lockstep against guest code written
// from their steps: the counters of every class in and out (kind 34, class 2
// and 9, the extra counter), and the destruction over the assertion, the
// fighter reference, the destroy effect by reason, the held release rule by
// class and kind, the camera box and the joint capsules; the user-data remove
// function with and without a joint table. Stand-ins log their arguments and
// LR in guest memory.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_destroy();

namespace korv::game::item_destroy_lockstep_test {
namespace {

constexpr u32 kCountOut = 0x802675A8, kCountIn = 0x802676F4, kDestroy = 0x8026A8EC, kRemove = 0x8026AE10;
constexpr u32 kCounters = 0x804A0C64;
constexpr u32 kLog = 0x80900000;     // count, then target, r3 to r5, CR, LR per call
constexpr u32 kAnswer = 0x80920000;  // r3 answers by callee
constexpr u32 kGObj = 0x80A10000, kItem = 0x80A20000, kLogic = 0x80A30000, kAttrs = 0x80A31000,
              kFighter = 0x80B00000, kCallback = 0x80C00000;
// Each name is a word index into the table at kAnswer: holding is 4, so its answer lies at
// 0x80920010.
enum Slot : u32 { is_item, mode28, is_fighter, special, holding };

// The number of integer arguments a callee takes: the other registers are
// whatever the code before the call left.
u32 args_of(u32 target) {
  switch (target) {
    case 0x8018841C:
    case 0x80274EE8:
      return 0;
    case 0x80086724:
    case 0x800867A0:
    case 0x8037AD20:
      return 2;
    case 0x80388220:
    case 0x8027327C:
      return 3;
    default:
      return 1;
  }
}

void log_call(rt::Cpu& c, u32 target) {
  testing::log_guest_call(c, kLog, target, args_of(target), false, true);
}
// A host function receives only the Cpu, so the address it stands for has to be fixed at compile
// time, one instance per callee.
template <u32 Target>
void logged(rt::Cpu& c) {
  log_call(c, Target);
}
template <u32 Target, u32 S>
void answers(rt::Cpu& c) {
  // Logging comes before r3 is overwritten, so the log keeps the caller's argument and not the
  // answer.
  log_call(c, Target);
  c.regs.gpr[3] = rt::read32(c, kAnswer + 4 * S);
}

struct ItemDestroyLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ItemDestroyLockstep() {
    bench.load(guest_code_item_destroy());
    bench.register_unit("vantor/it/item");
    const u32 plain[] = {0x803456A8, 0x80388220, 0x802725D4, 0x80087050, 0x8005B880, 0x8027327C,
                         0x80086764, 0x80086724, 0x800290D4, 0x8000FD18, 0x8026B0B4, 0x80067688,
                         0x80390228, 0x8037AD20, 0x80274EE8, kCallback};
    // This array runs parallel to plain: entry i must be the instance for address i, or a call
    // would be logged under the wrong target.
    const rt::HostFn plain_fns[] = {logged<0x803456A8>, logged<0x80388220>, logged<0x802725D4>, logged<0x80087050>,
                                    logged<0x8005B880>, logged<0x8027327C>, logged<0x80086764>, logged<0x80086724>,
                                    logged<0x800290D4>, logged<0x8000FD18>, logged<0x8026B0B4>, logged<0x80067688>,
                                    logged<0x80390228>, logged<0x8037AD20>, logged<0x80274EE8>, logged<kCallback>};
    for (u32 i = 0; i < std::size(plain); ++i) bench.register_port(plain[i], plain_fns[i], rt::return_kind::none);
    // These five are registered as returning r3 because the code under test reads their answer;
    // the ones above return nothing.
    bench.register_port(0x80272D1C, answers<0x80272D1C, is_item>, rt::return_kind::r3);
    bench.register_port(0x8018841C, answers<0x8018841C, mode28>, rt::return_kind::r3);
    bench.register_port(0x80086960, answers<0x80086960, is_fighter>, rt::return_kind::r3);
    bench.register_port(0x800867CC, answers<0x800867CC, special>, rt::return_kind::r3);
    bench.register_port(0x800867A0, answers<0x800867A0, holding>, rt::return_kind::r3);
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xB8, kLogic);
    rt::write32(c, kItem + 0xCC, kAttrs);
    // These marker values echo the offset of their field, so a logged argument shows which field
    // it was read from.
    rt::write32(c, kAttrs + 0x64, 0x1064);
    rt::write32(c, kAttrs + 0x68, 0x1068);
    rt::write32(c, kItem + 0xD7C, 0x2D7C);
    rt::write32(c, kItem + 0xD80, 0x2D80);
    rt::write32(c, kItem + 0x514, 0x0E);
    // All 26 words start with different values, such as 0x110 at offset 0x10, so a step on the
    // wrong counter can't pass for one on the right counter.
    for (u32 i = 0; i < 0x68; i += 4) rt::write32(c, kCounters + i, 0x100 + i);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void expect_clean(u32 addr, u32 r3) { testing::expect_clean_check(bench, checked, "", addr, {r3}); }
  void answer(Slot s, u32 v) { rt::write32(cpu(), kAnswer + 4 * s, v); }
};

TEST_F(ItemDestroyLockstep, CountersOfEveryClassInAndOut) {
  rt::Cpu& c = cpu();
  // The last value is -1 as a signed number, which covers a class outside the run from 0 to 13.
  for (const u32 cls : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 0xFFFFFFFFu}) {
    // The first and third tuples differ only in the spawn word, which separates its effect from
    // that of kind and mode.
    for (const auto& [kind, spawn, mode] : {std::tuple{34u, 1u, 1u}, {33u, 1u, 0u}, {34u, 2u, 1u}, {5u, 0u, 7u}}) {
      SCOPED_TRACE(::testing::Message() << cls << " " << kind << " " << spawn << " " << mode);
      rt::write32(c, kItem + 0x14, cls);
      rt::write32(c, kItem + 0x10, kind);
      rt::write32(c, kItem + 0x18, spawn);
      answer(mode28, mode);
      expect_clean(kCountIn, kGObj);
      expect_clean(kCountOut, kGObj);
    }
  }
}

TEST_F(ItemDestroyLockstep, DestructionOverItsPaths) {
  rt::Cpu& c = cpu();
  // The byte fields are named after their offsets in the item, so dca is written to 0xDCA.
  struct Case {
    u32 item_answer, reason, destroyed, is_fighter, cls, kind, special, holding, box, capsules;
    u8 dc9, dca, dcd, dcf;
    u32 owner;
  };
  // The callback is also given as kCallback + 1 and + 2, because a PowerPC branch through a
  // register drops the low two address bits and still lands on kCallback. Flag bytes come as one
  // bit alone and as all bits but that one, such as 0x10 and 0xEF for dca. The special answer is
  // this object, another address or zero.
  const Case cases[] = {
      {1, 0, kCallback + 1, 0, 0, 5, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0x00, 0},
      {0, 1, 0, 0, 0, 5, 0, 0, 0, 2, 0x02, 0x00, 0x00, 0x00, 0},               // the assertion path
      {1, 2, kCallback, 0, 0, 5, 0, 0, 0x80D00000, 3, 0xFF, 0xEF, 0x40, 0xDF, kFighter},
      {1, 3, kCallback + 2, 1, 8, 57, kGObj, 0, 0, 0, 0x02, 0x10, 0x80, 0x00, kFighter},  // held: no effect
      {1, 4, 0, 1, 8, 58, kGObj, 1, 0x80D00000, 1, 0x00, 0x10, 0xC0, 0x00, kFighter},
      {1, 0xFFFFFFFF, 0, 1, 8, 103, 0, 0, 0, 0, 0x00, 0x10, 0x00, 0x20, kFighter},
      {1, 0, 0, 1, 8, 100, 0x80A99999, 0, 0, 0, 0x00, 0x10, 0x00, 0x00, kFighter},
      {1, 0, 0, 0, 8, 100, kGObj, 1, 0, 0, 0x00, 0x10, 0x00, 0x00, kFighter},
      {1, 1, 0, 1, 3, 99, 0, 1, 0x80D00000, 0, 0x00, 0x10, 0x3F, 0x00, 0},
      {1, 2, 0, 1, 7, 59, 0, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF, kFighter},
      // the item, fighter and holding answers are tested for nonzero
      {0x80000000, 4, 0, 2, 8, 58, kGObj, 0x80000000, 0x80D00000, 1, 0x00, 0x10, 0xC0, 0x00, kFighter},
      {2, 3, kCallback + 2, 0x80000000, 8, 57, kGObj, 0, 0, 0, 0x02, 0x10, 0x80, 0x00, kFighter},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.item_answer << " " << k.reason << " " << k.cls << " " << k.kind << " "
                                      << int(k.dc9) << " " << int(k.dca) << " " << int(k.dcd) << " " << int(k.dcf));
    answer(is_item, k.item_answer);
    answer(is_fighter, k.is_fighter);
    answer(special, k.special);
    answer(holding, k.holding);
    // The mode answer stays fixed here; the counter test is the one that varies it.
    answer(mode28, 0);
    rt::write32(c, kItem + 0xD60, k.reason);
    rt::write32(c, kLogic + 8, k.destroyed);
    rt::write32(c, kItem + 0x14, k.cls);
    rt::write32(c, kItem + 0x10, k.kind);
    rt::write32(c, kItem + 0x520, k.box);
    rt::write32(c, kItem + 0x374, k.capsules);
    rt::write32(c, kItem + 0x518, k.owner);
    rt::write8(c, kItem + 0xDC9, k.dc9);
    rt::write8(c, kItem + 0xDCA, k.dca);
    rt::write8(c, kItem + 0xDCD, k.dcd);
    rt::write8(c, kItem + 0xDCF, k.dcf);
    expect_clean(kDestroy, kGObj);
  }
}

TEST_F(ItemDestroyLockstep, RemoveFunctionWithAndWithoutJointTable) {
  for (const u32 table : {0x80A70000u, 0u}) {
    // The routine receives the item itself in r3, not the object that points to it.
    rt::write32(cpu(), kItem + 0xBBC, table);
    expect_clean(kRemove, kItem);
  }
}

}  // namespace
}  // namespace korv::game::item_destroy_lockstep_test
