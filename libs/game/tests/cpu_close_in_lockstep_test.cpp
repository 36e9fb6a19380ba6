// The CPU close-in mode in lockstep with guest code written from its steps,
// in both floating-point modes: its prologue and saved registers, every bit
// store, the item rule, the detour reset, the mode-4 gate, the inline square
// root on both sides of Z and of the limit (NaN included), the spot, the
// detour under way and the waypoint list of the stage.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/call.h"
#include "testing/guest_code.h"

// Both tests load this guest code, and the second also takes the address of a block inside the
// function from its symbols.
const korv::testing::GuestCode& guest_code_cpu_close_in_lockstep();

namespace korv::game::cpu_close_in_lockstep_test {
namespace {

constexpr u32 kCloseIn = 0x800B04DC;
constexpr u32 kFighter = 0x80A00000, kTarget = 0x80A10000, kItemGObj = 0x80A20000, kItem = 0x80A21000;
constexpr u32 kPool = 0x80B90000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

namespace answer {
// The spot is a record of three words, so it takes 0x10 to 0x1B; a new answer has to start at 0x1C
// or later.
constexpr u32 target = 0x00, item = 0x04, attack_item = 0x08, found = 0x0C, spot = 0x10;
}  // namespace answer

// The offset is a template argument, so each answer becomes a plain function that captures nothing
// and can be registered directly.
template <u32 Off>
void word_answer(rt::Cpu& c) {
  c.regs.gpr[3] = rt::read32(c, kPool + Off);
}
// The record is copied as raw words, so no floating-point conversion can alter its bits. It is
// written even when the answer in r3 says that no spot was found.
void spot_near(rt::Cpu& c) {
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, rt::read32(c, kPool + answer::spot + 4 * i));
  c.regs.gpr[3] = rt::read32(c, kPool + answer::found);
}
void nothing(rt::Cpu&) {}

// The defaults describe a target at distance 50 under a limit of 55, with the mode, requested and
// remembered words all different. A case names only what departs from this, so changing a default
// changes many cases at once.
struct Case {
  std::string what;
  f32 x = 0.0f, y = 0.0f, tx = 30.0f, ty = 40.0f;
  u32 target = kTarget, airborne = 0;
  u32 mode = 1, requested = 2, remembered = 3, detour = 9;
  u32 held = 0, kind = 0, no_items = 0;
  f32 zero = 0.0f;
  f64 limit = 55.0, half = 0.5, three = 3.0;
  u32 found = 1, stage = 4;
  // 0x5A and 0xA5 are each other's complement, so between them every bit position starts once set
  // and once clear.
  u8 bits80 = 0x5A, bits81 = 0xA5, bits82 = 0xFF;
};

TEST(CpuCloseInLockstep, MatchesItsGuestCode) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_cpu_close_in_lockstep());
  bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
  namespace rk = rt::return_kind;
  bench.register_port(0x800A4BEC, word_answer<answer::target>, rk::r3);
  bench.register_port(0x800A61D8, word_answer<answer::item>, rk::r3);
  bench.register_port(0x800A648C, word_answer<answer::attack_item>, rk::r3);
  bench.register_port(0x800A6700, spot_near, rk::r3);
  bench.register_port(0x800A1CC4, nothing, rk::none);
  bench.register_port(0x800ADE48, nothing, rk::r3);
  rt::Cpu& cpu = bench.cpu();
  const auto w = [&](u32 addr, u32 v) { rt::write32(cpu, addr, v); };
  const auto s = [&](u32 addr, f32 v) { w(addr, std::bit_cast<u32>(v)); };
  s(0x804D8848, 6.25f);
  // The held item is reached in two steps: the fighter's word at 0x1974 points to this object, and
  // its word at 0x2C points to the item whose kind is at 0x10.
  w(kItemGObj + 0x2C, kItem);
  w(kPool + answer::item, 0x80A21100);
  w(kPool + answer::attack_item, 0x80ABCDEF);
  s(kPool + answer::spot, -12.5f);
  s(kPool + answer::spot + 4, 40.25f);
  s(kPool + answer::spot + 8, 99.0f);
  // Stage 4 reads offset 16 and gets a list; stage 5 reads offset 20 and gets 0, for the case
  // without waypoints.
  w(0x803C6594 + 16, 0x80EE0000);
  w(0x803C6594 + 20, 0);

  // The limits lie close on either side of the distance: 50 passes 55 but not 49, and an unrooted
  // 2500 passes 2500 but not 2499. Kind -1 is below 18 as a signed number and far above 19 as an
  // unsigned one, so the wrong kind of comparison would show.
  const std::vector<Case> cases = {
      {.what = "near target, goal placed", .mode = 1, .requested = 1, .detour = 0},
      {.what = "detour reset, then a detour under way"},
      {.what = "beyond the limit", .limit = 49.0},
      {.what = "the game's own half and three", .x = 3.0f, .y = -2.0f, .tx = 20.5f, .ty = 7.25f, .detour = 0,
       .half = 0.4375, .three = 3.125},
      {.what = "squared value not above Z", .detour = 0, .zero = 2500.0f, .limit = 2500.0},
      {.what = "squared value not above Z, beyond", .zero = 2500.0f, .limit = 2499.0},
      {.what = "target on the fighter", .tx = 0.0f, .ty = 0.0f, .detour = 0},
      {.what = "NaN position", .x = kNaN, .detour = 0},
      {.what = "no spot", .detour = 0, .found = 0},
      {.what = "stage without waypoints", .detour = 0, .stage = 5},
      {.what = "airborne", .airborne = 1},
      {.what = "airborne value 2", .airborne = 2, .detour = 0},
      {.what = "no target", .target = 0},
      {.what = "mode 4", .mode = 4},
      {.what = "mode equal to the requested one", .mode = 2},
      {.what = "mode equal to the remembered one", .mode = 3},
      {.what = "held kind 18", .held = kItemGObj, .kind = 18},
      {.what = "held kind 19", .held = kItemGObj, .kind = 19},
      {.what = "held kind -1", .held = kItemGObj, .kind = 0xFFFFFFFF},
      {.what = "no items looked for", .no_items = 0x80000000},
      {.what = "bits all set", .bits80 = 0xFF, .bits81 = 0xFF, .bits82 = 0xFF},
      {.what = "bits all clear", .bits80 = 0x00, .bits81 = 0x00, .bits82 = 0x00},
  };
  // Every input is written again for each case and each floating-point mode, since an earlier run
  // may have changed the fighter's words. A new input must be set in here, not once before the
  // loop.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    s(kFighter + 0xB0, c.x);
    s(kFighter + 0xB4, c.y);
    s(kTarget + 0xB0, c.tx);
    s(kTarget + 0xB4, c.ty);
    w(kPool + answer::target, c.target);
    w(kFighter + 0xE0, c.airborne);
    w(kFighter + 0x1AA0, c.mode);
    w(kFighter + 0x1AA8, c.requested);
    w(kFighter + 0x1AA4, c.remembered);
    w(kFighter + 0x1AE8, c.detour);
    w(kFighter + 0x1974, c.held);
    w(kItem + 0x10, c.kind);
    w(kFighter + 0x2168, c.no_items);
    s(0x804D87D8, c.zero);
    // The limit, half and three are doubles and take eight bytes each, while Z above is a single.
    rt::write64(cpu, 0x804D8920, std::bit_cast<u64>(c.limit));
    rt::write64(cpu, 0x804D8830, std::bit_cast<u64>(c.half));
    rt::write64(cpu, 0x804D88C0, std::bit_cast<u64>(c.three));
    w(kPool + answer::found, c.found);
    w(0x8049E6C8 + 0x88, c.stage);
    rt::write8(cpu, kFighter + 0x1B80, c.bits80);
    rt::write8(cpu, kFighter + 0x1B81, c.bits81);
    rt::write8(cpu, kFighter + 0x1B82, c.bits82);
    // Three different markers, so a goal word that is stored by mistake, or left out, can be
    // recognised.
    s(kFighter + 0x1ADC, 1.0f);
    s(kFighter + 0x1AE0, 2.0f);
    s(kFighter + 0x1AC0, 3.0f);
    // The calling convention requires r27 to r31 to survive the call. Distinct values show a
    // register that is not saved, or is restored from another one's slot.
    cpu.regs.gpr[27] = 0x27272727;
    cpu.regs.gpr[28] = 0x28282828;
    cpu.regs.gpr[29] = 0x29292929;
    cpu.regs.gpr[30] = 0x30303030;
    cpu.regs.gpr[31] = 0x31313131;
    testing::expect_clean_check(bench, checked, c.what, kCloseIn, {kFighter});
  });
}

// Entry at the block of the core step: the target search leaves by a jump
// there, as a guest longjmp into the middle of the function lands.
u32 g_core_block = 0;
void jumps_to_the_core_block(rt::Cpu& c) { rt::set_pending_jump(c, g_core_block); }

// The prologue and the call of the target search run as usual, then control goes straight to the
// core block. The port must be able to continue from there with the frame already laid.
TEST(CpuCloseInLockstep, EntryAtTheCoreStepBlock) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_cpu_close_in_lockstep());
  bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
  bench.register_port(0x800A4BEC, jumps_to_the_core_block, rt::return_kind::r3);
  bench.register_port(0x800ADE48, nothing, rt::return_kind::r3);
  g_core_block = guest_code_cpu_close_in_lockstep().symbol("ftCo_800B04DC_core");
  rt::Cpu& cpu = bench.cpu();
  rt::write8(cpu, kFighter + 0x1B80, 0x5A);
  rt::write8(cpu, kFighter + 0x1B81, 0xA5);
  // A marker for the word that normally receives the target, used after the check to prove that
  // the store was skipped.
  rt::write32(cpu, kFighter + 0x1ACC, 0x77);
  cpu.regs.gpr[31] = 0x31313131;
  testing::expect_clean_check(bench, checked, "entry at the core step", kCloseIn, {kFighter});
  // The target's store lay in the block jumped over.
  EXPECT_EQ(rt::read32(cpu, kFighter + 0x1ACC), 0x77u);
}

}  // namespace
}  // namespace korv::game::cpu_close_in_lockstep_test
