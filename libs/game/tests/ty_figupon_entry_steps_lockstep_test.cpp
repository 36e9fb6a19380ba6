// The trophy pedestal scene's entry in lockstep against guest code written
// from its steps, in both floating-point modes: the language, the light set
// present or not, the pedestal's flags, the level from the saved counter
// and the start chance (nothing missing, a negative missing count, the cap,
// a zero sum).
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs the entry at kOnEnter through a lockstep bench in which its callees are ports that answer
// from bench memory. The fixture loads the guest code, the ports and the constants once; the test
// then rewrites the words that vary, clears the log and checks one call for each row. The two
// sides meet in guest memory: call counters at kCounts, class words at kEnabled, the light answer
// at kLightDesc and the answer slots of lk. The counters have to return to zero before each run,
// because the allocation addresses and the owned answers are computed from them.
const korv::testing::GuestCode& guest_code_ty_figupon_entry_steps_lockstep();

namespace korv::game::ty_figupon_entry_steps_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kOnEnter = 0x80317D80;
constexpr u32 kMemAlloc = 0x8037F1E4, kMemzero = 0x8000C160, kPrepareTrophies = 0x8031263C,
              kPrepareTables = 0x80305918, kIsJapanese = 0x8000AE58, kLoadSymbols = 0x80016C64,
              kCameras = 0x80317A60, kPublicAddress = 0x80380358, kGObjCreate = 0x803901F0,
              kLoadLights = 0x80306EEC, kAttachObject = 0x80390A70, kSetupGXLink = 0x8039069C,
              kViewLights = 0x80306D70, kModels = 0x8031753C, kLoadJoint = 0x80370E44, kAttach = 0x80314AA8,
              kReqAnim = 0x8036F8BC, kAnim = 0x80370928, kMarkDirty = 0x803732E8, kInitUserData = 0x80390B68,
              kSetFlags = 0x80371D9C, kCounter = 0x801623D8, kDigits = 0x803153EC, kOwned = 0x80314B54,
              kClassEnabled = 0x80304B0C, kClassSize = 0x80304B94, kPadRenew = 0x80377CE8;

constexpr u32 kPedestal = 0x80A06000;
constexpr u32 kCounts = 0x80B50000;    // per stand-in: calls so far
// Sixteen words fill 0x80B50100 up to 0x80B50140, where kLightDesc starts; a seventeenth would
// overwrite the light answer.
constexpr u32 kEnabled = 0x80B50100;   // word per class: enabled
constexpr u32 kLightDesc = 0x80B50140;  // what the light set's lookup answers
// Slots 6 and 7 are also taken, as bare numbers, by the light set and the pedestal joint, so a new
// slot must avoid them.
constexpr u32 kJapaneseSlot = 1, kArchiveSlot = 2, kCounterSlot = 3, kOwnedSlot = 4, kOwned2Slot = 5;

// A stand-in whose answer is base + step x (its calls so far).
template <u32 Target, u32 Ints, u32 Index, u32 Base, u32 Step>
void counted(rt::Cpu& c) {
  // The count is read before it is raised, so the first answer is Base itself. The third
  // allocation, with n = 2, answers 0x80700000 + 0x100 x 2 = 0x80700200.
  const u32 n = rt::read32(c, kCounts + 4 * Index);
  rt::write32(c, kCounts + 4 * Index, n + 1);
  lk::stand_in<Target, Ints>(c);
  c.regs.gpr[3] = Base + Step * n;
}
void public_address(rt::Cpu& c) {
  const u32 sym = c.regs.gpr[4];
  lk::stand_in<kPublicAddress, 2>(c);
  c.regs.gpr[3] = sym == 0x803FEEB8 ? rt::read32(c, kLightDesc) : sym == 0x803FEF68 ? 0x80A02000 : 0;
}
void owned(rt::Cpu& c) {
  const u32 n = rt::read32(c, kCounts + 8);
  rt::write32(c, kCounts + 8, n + 1);
  lk::stand_in<kOwned, 0>(c);
  c.regs.gpr[3] = lk::answer_of(c, n == 0 ? kOwnedSlot : kOwned2Slot);
}
void class_enabled(rt::Cpu& c) {
  const u32 k = c.regs.gpr[3];
  lk::stand_in<kClassEnabled, 1>(c);
  // The remainder keeps the read inside the sixteen planted words whatever class is asked for.
  c.regs.gpr[3] = rt::read32(c, kEnabled + 4 * (k % 16));
}
void class_size(rt::Cpu& c) {
  const u32 k = c.regs.gpr[3];
  lk::stand_in<kClassSize, 1>(c);
  // Each class gets its own size, so mixing up two classes changes a sum: class 2 answers 23 and
  // class 3 answers 33.
  c.regs.gpr[3] = 10 * k + 3;
}

// One bench serves all rows in both modes, so guest memory carries over from row to row unless the
// test body rewrites it.
struct TyFiguponEntryStepsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TyFiguponEntryStepsLockstep() {
    bench.load(guest_code_ty_figupon_entry_steps_lockstep());
    bench.register_unit("vantor/ty/tyfigupon");
    bench.register_port(kMemAlloc, counted<kMemAlloc, 1, 0, 0x80700000, 0x100>, rk::r3);
    bench.register_port(kGObjCreate, counted<kGObjCreate, 3, 1, 0x80A03000, 0x1000>, rk::r3);
    bench.register_port(kMemzero, lk::stand_in<kMemzero, 2>, rk::none);
    bench.register_port(kPrepareTrophies, lk::stand_in<kPrepareTrophies, 0>, rk::none);
    bench.register_port(kPrepareTables, lk::stand_in<kPrepareTables, 3>, rk::none);
    bench.register_port(kIsJapanese, lk::stand_in<kIsJapanese, 0, kJapaneseSlot>, rk::r3);
    bench.register_port(kLoadSymbols, lk::stand_in<kLoadSymbols, 4, kArchiveSlot>, rk::r3);
    bench.register_port(kCameras, lk::stand_in<kCameras, 0>, rk::none);
    bench.register_port(kPublicAddress, public_address, rk::r3);
    bench.register_port(kLoadLights, lk::stand_in<kLoadLights, 2, 6>, rk::r3);
    bench.register_port(kAttachObject, lk::stand_in<kAttachObject, 3>, rk::none);
    bench.register_port(kSetupGXLink, lk::stand_in<kSetupGXLink, 4>, rk::none);
    bench.register_port(kViewLights, lk::stand_in<kViewLights, 1>, rk::none);
    bench.register_port(kModels, lk::stand_in<kModels, 0>, rk::none);
    bench.register_port(kLoadJoint, lk::stand_in<kLoadJoint, 1, 7>, rk::r3);
    bench.register_port(kAttach, lk::stand_in<kAttach, 4>, rk::none);
    bench.register_port(kReqAnim, lk::stand_in<kReqAnim, 1, 0, 1>, rk::none);
    bench.register_port(kAnim, lk::stand_in<kAnim, 1>, rk::none);
    bench.register_port(kMarkDirty, lk::stand_in<kMarkDirty, 1>, rk::none);
    bench.register_port(kInitUserData, lk::stand_in<kInitUserData, 4>, rk::none);
    bench.register_port(kSetFlags, lk::stand_in<kSetFlags, 2>, rk::none);
    bench.register_port(kCounter, lk::stand_in<kCounter, 0, kCounterSlot>, rk::r3);
    bench.register_port(kDigits, lk::stand_in<kDigits, 5>, rk::none);
    bench.register_port(kOwned, owned, rk::r3);
    bench.register_port(kClassEnabled, class_enabled, rk::r3);
    bench.register_port(kClassSize, class_size, rk::r3);
    bench.register_port(kPadRenew, lk::stand_in<kPadRenew, 0>, rk::none);
    rt::Cpu& c = cpu();
    rt::write8(c, 0x804D7849, 0x0B);
    rt::write8(c, 0x804D784A, 0x0C);
    // These singles all differ, so a load from the wrong one of their addresses gives another
    // value.
    rt::write32(c, 0x804DDEA0, std::bit_cast<u32>(2.5f));
    // Read as a double this is 2^52 + 2^31, the bias PowerPC code commonly subtracts when it
    // converts a signed integer to floating point.
    rt::write64(c, 0x804DDEA8, 0x4330000080000000ull);
    rt::write32(c, 0x804DDEB0, std::bit_cast<u32>(0.75f));
    rt::write32(c, 0x804DDED0, std::bit_cast<u32>(80.0f));
    rt::write32(c, 0x804DDED4, std::bit_cast<u32>(777.0f));
    rt::write32(c, 0x804DDED8, std::bit_cast<u32>(900.0f));
    rt::write32(c, 0x804DDF08, std::bit_cast<u32>(3.25f));
    lk::set_answer(c, kArchiveSlot, 0x80A00000);
    lk::set_answer(c, 6, 0x80A05000);
    lk::set_answer(c, 7, kPedestal);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(TyFiguponEntryStepsLockstep, EntriesMatch) {
  struct Case {
    const char* what;
    u32 japanese, light, flags, counter;
    u32 enabled;  // bit k: class k enabled
    u32 owned, owned2;
  };
  // The owned counts are chosen against the class sizes of 10k + 3. Mask 0x04 enables class 2
  // alone, whose 23 less 23 owned leaves nothing; mask 0x08 enables class 3, where 33 - 41 = -8,
  // and 33 - 40 = -7 is cancelled by the second answer of 7. Mask 0xFC adds classes 2 to 7 to 288,
  // far above the one owned.
  const Case cases[] = {
      {"plain", 0, 0x80A01000, 0, 10, 0xCC, 50, 40},
      {"Japanese, no light set", 1, 0, 0x40, 9, 0x1FC, 20, 25},
      {"dirty with a user matrix", 0, 0x80A01000, 0x00800040, 0xFFFFFFF0, 0x30, 30, 70},
      {"independent transform", 0, 0x80A01000, 0x02000000, 0, 0x0C, 40, 50},
      {"nothing missing", 0, 0x80A01000, 0, 9, 0x04, 23, 23},
      {"a negative missing count", 0, 0x80A01000, 0, 9, 0x08, 41, 0},
      {"a zero sum", 0, 0x80A01000, 0, 9, 0x08, 40, 7},
      {"the cap", 0, 0x80A01000, 0, 9, 0xFC, 1, 2},
      {"classes 0, 1 and 8 enabled", 0, 0x80A01000, 0, 9, 0x113, 10, 40},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    rt::Cpu& m = cpu();
    lk::clear_log(m);
    for (u32 i = 0; i < 4; ++i) rt::write32(m, kCounts + 4 * i, 0);
    // Enabled is 0x100 rather than 1: its low byte is zero, so code that tested just that byte
    // would take the class for disabled.
    for (u32 k = 0; k < 16; ++k) rt::write32(m, kEnabled + 4 * k, (c.enabled >> k) & 1 ? 0x100 : 0);
    rt::write32(m, kLightDesc, c.light);
    rt::write32(m, kPedestal + 0x14, c.flags);
    rt::write32(m, kPedestal + 0x40, std::bit_cast<u32>(1.5f));
    lk::set_answer(m, kJapaneseSlot, c.japanese);
    lk::set_answer(m, kCounterSlot, c.counter);
    lk::set_answer(m, kOwnedSlot, c.owned);
    lk::set_answer(m, kOwned2Slot, c.owned2);
    // r25 to r31 are preserved across calls by the PowerPC convention; distinct patterns such as
    // 0x19191919 in r25 let a lost or swapped register be told apart.
    for (u32 r = 25; r < 32; ++r) m.regs.gpr[r] = 0x01010101 * r;
    // Exception bits in this register are sticky, so without the reset one row's would still be
    // set in the next.
    m.regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, c.what, kOnEnter, {0x12345678});
  });
}

}  // namespace
}  // namespace korv::game::ty_figupon_entry_steps_lockstep_test
