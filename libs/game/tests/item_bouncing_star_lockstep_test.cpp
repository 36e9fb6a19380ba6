// The bouncing star in lockstep against guest code written from its steps,
// in both floating-point modes: the spawn's direction and launch from the
// kind's speeds, the gravity step's arguments, and every mix of floor, wall
// and ceiling contacts in one collision frame, with speeds and directions
// that make the product's operand order, the negations and the rise test
// show.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

// Compares the star's spawn, gravity and collision callbacks with guest code and leaves the
// verdict to that comparison, with no expected numbers of its own. The callees are replaced: four
// do nothing, and the three contact tests and the random draw return words from a small answer
// table in guest memory. A case fills that table, the item's fields and the attributes, then runs
// the callback. The table is read at the moment of the call, so it must be written before the
// check starts.
const korv::testing::GuestCode& guest_code_item_bouncing_star();

namespace korv::game::item_bouncing_star_lockstep_test {
namespace item_bouncing_star_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKind = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kCommonAttrs = 0x80A40000, kAnswers = 0x80A50000;
constexpr u32 kSpawned = 0x80284644, kPhys = 0x80284704, kColl = 0x80284734;
constexpr u32 kAirStep = 0x8026DA08, kWall = 0x80276308, kCeiling = 0x802763E0, kRandi = 0x80380580;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

// Leaves registers and memory as they are, so changes seen in the item come from the star's own
// code and not from a callee.
void nothing(rt::Cpu&) {}
// Each contact test and the draw answer the word the case left for it.
template <u32 kSlot>
void answer(rt::Cpu& c) {
  // `kSlot` is a byte offset, not an index: the slots in use are 0, 4, 8 and 12. Reading here,
  // during the call, lets one registered function serve every case.
  c.regs.gpr[3] = rt::read32(c, kAnswers + kSlot);
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_bouncing_star());
    bench.register_unit("vantor/it/kinds/itstar");
    for (const u32 callee : {0x80268E5Cu, 0x8026AE84u, 0x8026B390u, 0x80272860u})
      bench.register_port(callee, nothing, rt::return_kind::none);
    bench.register_port(kAirStep, answer<0>, rt::return_kind::r3);
    bench.register_port(kWall, answer<4>, rt::return_kind::r3);
    bench.register_port(kCeiling, answer<8>, rt::return_kind::r3);
    bench.register_port(kRandi, answer<12>, rt::return_kind::r3);
    rt::Cpu& c = bench.cpu();
    // The star reaches its numbers by two routes: its own speeds through the kind data's second
    // word, and the gravity pair through the common attributes linked straight from the item.
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKind);
    rt::write32(c, kKind + 4, kAttrs);
    rt::write32(c, kItem + 0xCC, kCommonAttrs);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(BouncingStarLockstep, SpawnAndGravity) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 drawn;
    f32 speed, launch, gravity, limit;
  };
  // The draw decides the direction by zero or non-zero, so 0x80000000 covers code that would look
  // at the low bit. The speeds include a subnormal, a negative zero, a NaN and an infinity, where
  // a multiplication by plus or minus one is easiest to get wrong.
  const Case cases[] = {
      {"drawn left", 0, 3.5f, 2.25f, -0.11f, -3.0f},
      {"drawn right", 1, 1.1f, 0.7f, -0.3f, 2.5f},
      {"any draw but 0 is right", 0x80000000, 3.3e-39f, -1.0f, 0.0f, -0.0f},
      {"negative zero speed", 0, -0.0f, 0.0f, 1e30f, -1e-30f},
      {"speed not a number", 0, kNaN, kNaN, kNaN, kInf},
      {"infinite speed", 1, -kInf, 5.0f, -kInf, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kAnswers + 12, k.drawn);
    put(c, kAttrs + 0x10, k.speed);
    put(c, kAttrs + 0x14, k.launch);
    put(c, kCommonAttrs + 0x10, k.gravity);
    put(c, kCommonAttrs + 0x14, k.limit);
    // No case uses 9.0 as a speed or launch, so a velocity component the spawn fails to write
    // keeps a value that stands out.
    put(c, kItem + 0x40, 9.0f);
    put(c, kItem + 0x44, 9.0f);
    put(c, kItem + 0x48, 9.0f);
    testing::expect_clean_check(b.bench, b.counts, "spawn", kSpawned, {kGObj});
    testing::expect_clean_check(b.bench, b.counts, "gravity", kPhys, {kGObj});
  });
}

TEST(BouncingStarLockstep, CollisionFrameContacts) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 floor, wall, ceiling;
    f32 dir, vx, vy, speed;
  };
  // Contacts count as soon as the answer is non-zero. The last case uses 0x80000000 and 0x10000,
  // whose low 16 bits are zero, so code that narrows the answer or compares it with 1 takes
  // another path. The "tiny product" case multiplies the smallest subnormal single by -1.
  const Case cases[] = {
      {"no contact", 0, 0, 0, 1.0f, 2.0f, -1.0f, 3.5f},
      {"floor", 1, 0, 0, -1.0f, 0.5f, -4.0f, 3.5f},
      {"wall", 0, 1, 0, 1.0f, 3.5f, 0.25f, 3.5f},
      {"wall at rest", 0, 1, 0, -1.0f, 0.0f, 0.0f, 3.5f},
      {"floor then wall", 1, 1, 0, 1.0f, -7.0f, -2.0f, 1.3f},
      {"ceiling while rising", 0, 0, 1, 1.0f, 1.0f, 0.75f, 3.5f},
      {"ceiling while falling", 0, 0, 1, 1.0f, 1.0f, -0.75f, 3.5f},
      {"ceiling at zero", 0, 0, 1, 1.0f, 1.0f, -0.0f, 3.5f},
      {"ceiling, rise not a number", 0, 0, 1, 1.0f, 1.0f, kNaN, 3.5f},
      {"everything at once", 1, 1, 1, -1.0f, 9.0f, 9.0f, 0.3f},
      {"direction not a number", 1, 1, 0, kNaN, 2.0f, 1.0f, 3.5f},
      {"speed not a number", 1, 0, 1, 1.0f, 2.0f, 1.0f, kNaN},
      {"tiny product", 1, 1, 0, -1.0f, 0.0f, 0.0f, 1e-45f},
      {"contacts answered by high bits", 0x80000000, 0x10000, 0, 1.0f, 2.0f, 1.0f, 3.5f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kAnswers + 0, k.floor);
    rt::write32(c, kAnswers + 4, k.wall);
    rt::write32(c, kAnswers + 8, k.ceiling);
    put(c, kItem + 0xDD4, k.dir);
    put(c, kItem + 0x40, k.vx);
    put(c, kItem + 0x44, k.vy);
    put(c, kAttrs + 0x10, k.speed);
    // The launch speed is the same for every case and differs from each starting `vy`, so a
    // relaunch cannot be mistaken for a vertical speed left alone.
    put(c, kAttrs + 0x14, 6.5f);
    testing::expect_clean_check(b.bench, b.counts, "collision", kColl, {kGObj});
  });
}

}  // namespace
}  // namespace item_bouncing_star_lockstep_test
}  // namespace korv::game::item_bouncing_star_lockstep_test
