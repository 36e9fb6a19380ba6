// The beam launcher in lockstep against guest code written from its steps,
// in both floating-point modes: the spawn descriptor as the creation sees it
// (the flag byte's other bits kept from the stack); the charge level over
// signed edges, the division toward zero and bounds whose shift wraps; the
// costs' truncation (fractions, negatives, the range's ends, NaN) through
// the frame slot; the affordable level over empty, exact, between and
// unaffordable counts, costs that do not grow and differences that wrap;
// the payment's clamp; the shot's facing kept across the cost's call; the
// rest and the landing that removes an empty launcher. Stand-ins log what
// they are handed in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_beam_launcher();

namespace korv::game::item_beam_launcher_lockstep_test {
namespace item_beam_launcher_lockstep_test {
namespace {

constexpr u32 kCreate = 0x80291BE0, kLevel = 0x80291CF4, kCost = 0x80291D38, kAfford = 0x80291DAC;
constexpr u32 kPay = 0x80291F14, kFire = 0x80291FA8, kRest = 0x80292030, kColl3 = 0x80292118;

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A30000, kAttrs = 0x80A31000;
constexpr u32 kOwner = 0x80A40000, kVector = 0x80A50000, kCreated = 0x80A60000;
constexpr u32 kAnswers = 0x80B7E000;   // the created GObj, the floor result
constexpr u32 kDescCopy = 0x80B7E100;  // the descriptor as the creation saw it
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Keeps the exact bit pattern, including that of a NaN or a negative zero.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The target address is a template argument, so each callee gets a function of its own that can be
// registered without a capture.
template <u32 Target, u32 Ints, bool TakesFloat = false>
void logged(rt::Cpu& c) {
  testing::logged_stand_in<Target, Ints, TakesFloat>(c);
}
// The log takes the argument registers, and the descriptor itself sits in the caller's stack
// frame, so its 0x48 bytes (18 words) are copied out while the frame is live. r3 is the source
// pointer of that copy and may be replaced by the answer only at the end.
void create(rt::Cpu& c) {
  testing::logged_stand_in<0x80268B5C, 1, false>(c);
  for (u32 o = 0; o < 0x48; o += 4) rt::write32(c, kDescCopy + o, rt::read32(c, c.regs.gpr[3] + o));
  c.regs.gpr[3] = rt::read32(c, kAnswers);
}
void air_floor(rt::Cpu& c) {
  testing::logged_stand_in<0x8026DF34, 1, false>(c);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 4);
}

// Holds one prepared machine per case or group of checks. The checked map is handed to each check
// and lives as long as the bench.
struct Bench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  explicit Bench(u8 mode, bool rest_stand_in = false) {
    ppc::set_fp_mode(mode);
    bench.load(guest_code_item_beam_launcher());
    bench.register_unit("vantor/it/kinds/itvarlunt");
    const rt::ReturnKind none = rt::return_kind::none;
    bench.register_port(0x80268B5C, create, rt::return_kind::r3);
    bench.register_port(0x80298DEC, logged<0x80298DEC, 3, true>, none);
    bench.register_port(0x8026B390, logged<0x8026B390, 1>, none);
    bench.register_port(0x80268E5C, logged<0x80268E5C, 3>, none);
    bench.register_port(0x8026E15C, logged<0x8026E15C, 2>, none);
    bench.register_port(0x8026DF34, air_floor, rt::return_kind::r3);
    // kRest belongs to the unit under test and is replaced only for the spawn cases. kCreated has
    // no item linked behind it, so the real function would follow an empty pointer.
    if (rest_stand_in) bench.register_port(kRest, logged<kRest, 1>, none);
    rt::Cpu& c = cpu();
    rt::write32(c, testing::kStandInLog, 0);
    // Two float constants in the small-data area, 0.0 and -1.0; without them the code would read
    // whatever the memory holds.
    rt::write32(c, kSda2Base + 0x760, 0);
    rt::write32(c, kSda2Base + 0x764, bits(-1.0f));
    // The chain the functions follow: GObj to item at 0x2C, item to kind data at 0xC4, kind data
    // to the launcher's attributes at 4.
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0x518, kOwner);
    rt::write32(c, kAttrs + 0x04, 10);
    rt::write32(c, kAttrs + 0x08, 9);
    // Fractions make the truncation visible: these cost 1, 2, 3, 4, 6, 8, 10, 12, 14 and 16.
    const f32 costs[] = {1.75f, 2.999f, 3.5f, 4.0f, 6.25f, 8.0f, 10.9f, 12.0f, 14.5f, 16.0f};
    for (u32 n = 0; n < 10; ++n) cost(n, costs[n]);
    for (u32 i = 0; i < 3; ++i) put(kItem + 0x40 + 4 * i, 1.25f - f32(i));
    rt::write32(c, kVector, bits(-2.5f));
    // A negative denormal, written as raw bits, reveals a copy that flushes or rounds the
    // position.
    rt::write32(c, kVector + 4, 0x80000001);
    rt::write32(c, kVector + 8, bits(1e30f));
    rt::write32(c, kAnswers, kCreated);
    rt::write32(c, kAnswers + 4, 1);
    // r28 to r31 and f31 must survive a call under the PowerPC calling convention. Distinct
    // values, such as 0x1C007 in r28, expose a register that is not restored.
    for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
    c.regs.fpr[31] = {123.0, 123.0};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, bits(v)); }
  void cost(u32 n, f32 v) { put(kAttrs + 0x0C + 4 * n, v); }
  void ammo(u32 v) { rt::write32(cpu(), kItem + 0xD4C, v); }
  u32 check(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    return testing::expect_clean_check(bench, checked, what, fn, args);
  }
};

struct BeamLauncherLockstep : ::testing::TestWithParam<u8> {};

TEST_P(BeamLauncherLockstep, SpawnBuildsItsDescriptorAndRestsWhatWasCreated) {
  for (const u32 made : {kCreated, 0u}) {
    for (const u8 stack_byte : {u8(0x00), u8(0x7F), u8(0xA5)}) {
      Bench b(GetParam(), true);
      rt::write32(b.cpu(), kAnswers, made);
      // The byte the spawn sets a bit of, as the stack holds it.
      rt::write8(b.cpu(), testing::kStackTop - 96 + 12 + 0x44, stack_byte);
      b.check(fmt::format("made {:#x} stack byte {:#x}", made, stack_byte), kCreate, {kVector});
    }
  }
}

TEST_P(BeamLauncherLockstep, LevelOfAChargeOverTheSignedEdges) {
  struct Bounds {
    u32 threshold, bound;
  };
  // The bound is compared after a multiplication by 8. 9 gives 72, 0x0FFFFFFF gives 0x7FFFFFF8,
  // 0x10000000 turns negative as 0x80000000, and 0x20000000 wraps to 0. No charge exceeds the
  // threshold 0x7FFFFFFF.
  const Bounds bounds[] = {{10, 9},         {u32(-100), 9},  {u32(-100), u32(-1)}, {0, 0x10000000},
                           {0, 0x20000000}, {0, 0x0FFFFFFF}, {0x7FFFFFFF, 9},      {0x80000000, 0}};
  // 10 and 11 lie on either side of the usual threshold, 71 to 73 around 9 * 8. The negatives tell
  // division from a shift: -7 / 8 is 0 and -9 / 8 is -1, where an arithmetic shift gives -1 and
  // -2.
  const u32 charges[] = {0,    1,       10,      11,      15,      16,       71,       72,         73,
                         1000, u32(-1), u32(-7), u32(-8), u32(-9), u32(-17), u32(-50), 0x7FFFFFFF, 0x80000000};
  for (const Bounds& k : bounds) {
    Bench b(GetParam());
    rt::write32(b.cpu(), kAttrs + 0x04, k.threshold);
    rt::write32(b.cpu(), kAttrs + 0x08, k.bound);
    for (const u32 charge : charges)
      b.check(fmt::format("threshold {:#x} bound {:#x} charge {:#x}", k.threshold, k.bound, charge), kLevel,
              {kGObj, charge});
  }
}

TEST_P(BeamLauncherLockstep, CostsTruncateThroughTheSlot) {
  // Values inside the range drop their fraction, so 7.9 costs 7 and -2.5 costs -2. 2147483520 is
  // the largest float below 2^31, and 3e9 lies beyond the range, where the PowerPC conversion
  // saturates.
  const f32 values[] = {7.9f,
                        -2.5f,
                        -0.5f,
                        -0.0f,
                        0.0f,
                        3e9f,
                        -3e9f,
                        2147483520.0f,
                        -2147483648.0f,
                        kNaN,
                        std::numeric_limits<f32>::infinity(),
                        1e-40f};
  for (const f32 v : values) {
    Bench b(GetParam());
    b.cost(4, v);
    b.check(fmt::format("cost {}", v), kCost, {kGObj, 4});
  }
  Bench b(GetParam());
  // Levels outside 0 to 9 have no cost in the table, and what r3 holds on return must still agree.
  for (const u32 level : {0u, 9u, 10u, 0xFFFFFFFFu, 0x80000000u})
    b.check(fmt::format("level {:#x}", level), kCost, {kGObj, level});
}

TEST_P(BeamLauncherLockstep, AffordableLevelOverCountsAndCosts) {
  // Against the truncated costs, 5 falls between 4 and 6, 6 and 16 are met exactly, and 40 covers
  // the highest. Zero and the negative counts stand for an empty launcher.
  const u32 counts[] = {0, u32(-3), 0x80000000, 1, 2, 3, 5, 6, 15, 16, 40, 0x7FFFFFFF};
  const u32 charges[] = {0, 3, 11, 24, 33, 40, 80};
  for (const u32 count : counts) {
    for (const u32 charge : charges) {
      Bench b(GetParam());
      b.ammo(count);
      b.check(fmt::format("count {:#x} charge {}", count, charge), kAfford, {kGObj, charge});
    }
  }
  struct Costs {
    const char* what;
    f32 c[10];
    u32 count;
  };
  // With count 5 and charge 40 the search starts at level 5 and goes down. In the first table
  // level 3 costs 4, less than 5, so level 4 is the answer; in the second it costs exactly 5, so
  // level 3 is. In the wrapping table 0x7FFFFFFF minus -1 leaves the signed range.
  const Costs tables[] = {
      {"4 and 6 at levels 3 and 4", {1, 2, 3, 4, 6, 11, 12, 13, 14, 15}, 5},
      {"5 and 6 at levels 3 and 4", {1, 2, 3, 5, 6, 11, 12, 13, 14, 15}, 5},
      {"none down to level 1", {1, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 5},
      {"level 0 beyond", {7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 5},
      {"not growing", {1, 2, 3, 10, 1, 1, 1, 1, 1, 1}, 5},
      {"wrapping", {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0x7FFFFFFF},
      {"unordered", {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN}, 5},
      {"saturating", {3e9f, 3e9f, 3e9f, -3e9f, 3e9f, 3e9f, 3e9f, 3e9f, 3e9f, 3e9f}, 5},
  };
  for (const Costs& t : tables) {
    for (const u32 charge : {0u, 24u, 32u, 40u, 80u}) {
      Bench b(GetParam());
      for (u32 n = 0; n < 10; ++n) b.cost(n, t.c[n]);
      b.ammo(t.count);
      b.check(fmt::format("{} charge {}", t.what, charge), kAfford, {kGObj, charge});
    }
  }
}

TEST_P(BeamLauncherLockstep, PaymentClampsAtZero) {
  struct Case {
    u32 count, level;
  };
  // Level 2 costs 3, so 3 pays to exactly 0, and level 9 costs 16, so 3 would fall below it. The
  // extreme counts and levels make the subtraction itself wrap, as 0x80000000 - 1 does.
  for (const Case c : {Case{40, 2}, Case{3, 2}, Case{3, 9}, Case{40, 12}, Case{40, u32(-3)}, Case{40, 0x80000000},
                       Case{0x80000000, 0}, Case{0, 0}, Case{0x7FFFFFFF, u32(-1)}}) {
    Bench b(GetParam());
    b.ammo(c.count);
    b.check(fmt::format("count {:#x} level {:#x}", c.count, c.level), kPay, {kGObj, c.level});
  }
}

TEST_P(BeamLauncherLockstep, ShotPaysThenSpawnsWithTheFacingAsHanded) {
  // 0.1 and 1e300 have no exact single-precision form, so a facing rounded to single on its way to
  // the beam would show.
  for (const f64 facing : {1.0, -1.0, 0.1, 1e300, f64(kNaN)}) {
    for (const u32 level : {0u, 4u, 9u, 10u}) {
      for (const u32 count : {40u, 3u}) {
        Bench b(GetParam());
        b.ammo(count);
        // check passes integer arguments only, so the facing is put into f1 by hand, in both
        // halves of the register.
        b.cpu().regs.fpr[1] = {facing, facing};
        b.check(fmt::format("facing {} level {} count {}", facing, level, count), kFire, {kGObj, kVector, level});
      }
    }
  }
}

TEST_P(BeamLauncherLockstep, RestAndTheLandingOfAnEmptyLauncher) {
  {
    Bench b(GetParam());
    b.check("rest", kRest, {kGObj});
  }
  // 0xFFFFFFFF tells a test for zero from one for a count that is not positive. The floor answer
  // 0x80000000 is nonzero only in its top bit, so a test of the low byte would miss it.
  for (const u32 count : {0u, 3u, 0xFFFFFFFFu}) {
    for (const u32 floor : {0u, 1u, 0x80000000u}) {
      Bench b(GetParam());
      b.ammo(count);
      rt::write32(b.cpu(), kAnswers + 4, floor);
      b.check(fmt::format("count {:#x} floor {:#x}", count, floor), kColl3, {kGObj});
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, BeamLauncherLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_beam_launcher_lockstep_test
}  // namespace korv::game::item_beam_launcher_lockstep_test
