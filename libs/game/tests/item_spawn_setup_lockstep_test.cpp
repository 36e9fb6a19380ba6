// The spawn-time set-up of an item and the camera-box release in lockstep
// against guest code written from their steps, in both floating-point modes:
// facing values (-1, +1, NaN, -0), the turn with the joint flags that assert
// and mark dirty, both collision modes, owner and no owner, the classes whose
// damage factor comes from the mode table. Stand-ins log their arguments, f1
// and LR in guest memory.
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

// Runs the two routines at kSetup and kRelease over tables of cases and leaves the verdict to
// expect_clean_check, with no expected values written here. The fixture loads the guest code,
// registers host functions for the callees and plants the constants and linked objects the
// routines read. Each test then rewrites the fields that vary before a run, because one bench
// serves all its cases. The callees only log, apart from one that also answers an index chosen by
// the case.
const korv::testing::GuestCode& guest_code_item_spawn_setup();

namespace korv::game::item_spawn_setup_lockstep_test {
namespace {

constexpr u32 kSetup = 0x80267130, kRelease = 0x80267454;
constexpr u32 kLog = 0x80900000;     // count, then target, r3, r4, f1 (single), LR per call
constexpr u32 kAnswer = 0x80920000;  // the mode-table index
constexpr u32 kGObj = 0x80A10000, kItem = 0x80A20000, kJoint = 0x80A30000, kDesc = 0x80A31000,
              kCommon = 0x80A32000;

// Guest memory is written in words, so a float has to go in by its bits: 1.0f must arrive as
// 0x3F800000, where a plain conversion to u32 would store 1 and would lose the sign of -0.0f.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

void log_call(rt::Cpu& c, u32 target, u32 args, bool f1) {
  testing::log_guest_call(c, kLog, target, args < 2 ? args : 2, f1);
}
template <u32 Target, u32 Args, bool F1 = false>
void logged(rt::Cpu& c) {
  log_call(c, Target, Args, F1);
}
void mode_index(rt::Cpu& c) {
  log_call(c, 0x8017E068, 0, false);
  c.regs.gpr[3] = rt::read32(c, kAnswer);
}

struct ItemSpawnSetupLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ItemSpawnSetupLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_spawn_setup());
    bench.register_unit("vantor/it/item");
    // Each logging row gives its address twice, once to register and once for the log; the two
    // must agree, or the log would name the wrong callee.
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x800436D8, logged<0x800436D8, 2>, rt::return_kind::none},
        {0x80273500, logged<0x80273500, 2>, rt::return_kind::none},
        {0x802753BC, logged<0x802753BC, 2>, rt::return_kind::none},
        {0x802753DC, logged<0x802753DC, 1>, rt::return_kind::none},
        {0x8026B390, logged<0x8026B390, 1>, rt::return_kind::none},
        {0x802762BC, logged<0x802762BC, 1>, rt::return_kind::none},
        {0x802762B0, logged<0x802762B0, 1>, rt::return_kind::none},
        {0x80275E98, logged<0x80275E98, 2>, rt::return_kind::none},
        {0x80274DAC, logged<0x80274DAC, 1>, rt::return_kind::none},
        {0x80274658, logged<0x80274658, 1, true>, rt::return_kind::none},
        {0x802725D4, logged<0x802725D4, 1>, rt::return_kind::none},
        {0x80271508, logged<0x80271508, 2>, rt::return_kind::none},
        {0x80272280, logged<0x80272280, 1>, rt::return_kind::none},
        {0x80225DD8, logged<0x80225DD8, 2>, rt::return_kind::none},
        {0x80225D64, logged<0x80225D64, 2>, rt::return_kind::none},
        {0x8027B0C4, logged<0x8027B0C4, 2>, rt::return_kind::none},
        {0x80279B64, logged<0x80279B64, 1>, rt::return_kind::none},
        {0x8017E068, mode_index, rt::return_kind::r3},
        {0x80388220, logged<0x80388220, 2>, rt::return_kind::none},
        {0x803732E8, logged<0x803732E8, 1>, rt::return_kind::none},
        {0x800290D4, logged<0x800290D4, 1>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    // These lie at offsets from 0x804DF9E0, the value the spawn point test puts in r2: two
    // singles, then two doubles written as 64-bit words.
    rt::write32(c, 0x804DF9E0 - 0x7F00, bits(0.0f));
    rt::write32(c, 0x804DF9E0 - 0x7EFC, bits(1.0f));
    rt::write64(c, 0x804DF9E0 - 0x7EE8, std::bit_cast<u64>(3.141592653589793));
    rt::write64(c, 0x804DF9E0 - 0x7EE0, std::bit_cast<u64>(2.0));
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, 0x804D6D28, kCommon);
    rt::write32(c, kCommon + 0x6C, bits(0.3f));
    // Entry i holds 1.5 + i, so no two indices share a factor: index 2 gives 3.5 and index 7, the
    // last planted, gives 8.5.
    for (u32 i = 0; i < 8; ++i) rt::write32(c, kCommon + 0x80 + 4 * i, bits(1.5f + i));
    // Each word carries its own offset, 0x41000020 to 0x41000028, so a copy that swaps two of them
    // differs.
    for (u32 i = 0x20; i < 0x2C; i += 4) rt::write32(c, kDesc + i, 0x41000000 + i);
    rt::write32(c, kDesc + 0x2C, 0x12345678);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_P(ItemSpawnSetupLockstep, SetUpOverFacingJointModesOwnersAndClasses) {
  rt::Cpu& c = cpu();
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 facing;
    u8 dcb;
    u32 joint_flags, coll_mode, owner, cls, index;
    u16 spawn_arg;
  };
  // 0xBF is the complement of 0x40, so the fourth row alone clears the bit the others set. The
  // last column lies on both sides of 0x8000, where the extension matters: 0xFFFF is 65535
  // zero-extended but -1 sign-extended.
  const Case cases[] = {
      {-1.0f, 0x40, 0x00000000, 1, 0x80B00000, 4, 2, 0x8001},
      {1.0f, 0x40, 0x00020000, 0, 0, 7, 0xFFFFFFFF, 5},  // the turn asserts
      {nan, 0x40, 0x00800040, 2, 0x80B00000, 8, 0, 0},
      {-0.0f, 0xBF, 0x00000040, 1, 0, 3, 1, 0x7FFF},
      {-1.0f, 0xFF, 0x02000000, 0, 0x80B00000, 5, 7, 0xFFFF},
  };
  for (const Case& k : cases) {
    // dcb is cast because a u8 would print as a character; the class differs in each row, so it
    // identifies the failing one.
    SCOPED_TRACE(::testing::Message() << k.facing << " " << int(k.dcb) << " " << k.joint_flags << " " << k.coll_mode
                                      << " " << k.owner << " " << k.cls);
    rt::write32(c, kDesc + 0x38, bits(k.facing));
    rt::write32(c, kDesc, k.owner);
    rt::write32(c, kDesc + 0x48, k.coll_mode);
    rt::write16(c, kDesc + 0x3C, k.spawn_arg);
    rt::write8(c, kItem + 0xDCB, k.dcb);
    // All bits are set again for each case, so that a bit the routine clears can be seen and is
    // not one left clear by the case before.
    rt::write8(c, kItem + 0xDCC, 0xFF);
    rt::write8(c, kItem + 0xDCA, 0xFF);
    rt::write32(c, kItem + 0x14, k.cls);
    rt::write32(c, kItem + 0xC3C, 0x77777777);
    rt::write32(c, kJoint + 0x14, k.joint_flags);
    rt::write32(c, kAnswer, k.index);
    testing::expect_clean_check(bench, checked, "", kSetup, {kGObj, kDesc});
  }
}

TEST_P(ItemSpawnSetupLockstep, CameraBoxReleasedOnlyWithModeAndBox) {
  rt::Cpu& c = cpu();
  // The top two bits of the first value run through 3, 1, 0 and 2, and 0x3F sets all the bits
  // below them. The first pair spells out its types because the list's element type cannot be
  // deduced from the nested braces.
  for (const auto& [dcd, box] : {std::pair<u8, u32>{0xC0, 0x80B10000}, {0x40, 0}, {0x3F, 0x80B10000}, {0x80, 0x80B10000}}) {
    rt::write8(c, kItem + 0xDCD, dcd);
    rt::write32(c, kItem + 0x520, box);
    testing::expect_clean_check(bench, checked, "", kRelease, {kGObj});
  }
}

// Each test runs once per value, on a fixture of its own whose constructor passes the value to
// ppc::set_fp_mode.
INSTANTIATE_TEST_SUITE_P(FpModes, ItemSpawnSetupLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::item_spawn_setup_lockstep_test
