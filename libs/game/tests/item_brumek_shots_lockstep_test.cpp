// The shooting creature and its shot in lockstep against guest code written
// from their steps, in both floating-point modes: the recoil that slows the
// creature toward its facing only while the speed points away from it; the
// shot hook with the recoil speed against the facing; the shot's start point
// from the muzzle offsets (fused multiply-adds, the second muzzle mirrored),
// its descriptor and its sound with the stack words; and the shot's set-up at
// a fifth of its size, its life step and its growth, each step a double add
// rounded to single, over the joint flags that decide the matrix update.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

// Declared at global scope, outside the test namespaces, because its definition is linked in from
// elsewhere. The bench loads this code as the guest side to set against the registered port.
const korv::testing::GuestCode& guest_code_item_brumek_shots();

namespace korv::game::item_brumek_shots_lockstep_test {
namespace item_brumek_shots_lockstep_test {
namespace {

constexpr u32 kRecoil = 0x802CA7FC, kHook = 0x802CA8DC, kShoot = 0x802CAB10, kShotSpawned = 0x802CACD0;
constexpr u32 kShotLife = 0x802CAE60, kShotGrowth = 0x802CAE94;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A21000;
constexpr u32 kCommon = 0x80A22000, kRoot = 0x80A23000, kOwner = 0x80A24000, kNew = 0x80A25000;
// What the stand-ins answer: the creature's middle point and the item made.
constexpr u32 kMiddle = 0x80A30000, kCreated = 0x80A30010;
// Where the creation stand-in copies the descriptor's written fields.
constexpr u32 kCopies = 0x80A40000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// Stores the bit pattern of the single, so a negative zero or a value that is not a number reaches
// guest memory unchanged.
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
f32 single_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

void middle_point(rt::Cpu& c) {
  testing::logged_stand_in<1, 2, false>(c);
  for (u32 w = 0; w < 3; ++w) rt::write32(c, c.regs.gpr[4] + 4 * w, rt::read32(c, kMiddle + 4 * w));
}
// The fields of the descriptor the shot writes; the rest it leaves as the
// stack held it.
void create(rt::Cpu& c) {
  // Words 3 and 4 are skipped, and words 15 and 17 are handled below because only part of each is
  // written. Copying any of the unwritten bytes would bring in whatever the stack held and could
  // make the two sides differ for no real reason.
  const u32 desc = c.regs.gpr[3];
  u32 out = kCopies;
  for (const u32 w : {0u, 1u, 2u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 16u}) {
    rt::write32(c, out, rt::read32(c, desc + 4 * w));
    out += 4;
  }
  // Fourteen words have been copied, so these land at 0x38 and 0x3C of the copy. Guest memory is
  // big-endian: the halfword is the upper half of word 15, and the mask keeps the top bit of the
  // first byte of word 17.
  rt::write32(c, out, rt::read16(c, desc + 0x3C));
  rt::write32(c, out + 4, rt::read8(c, desc + 0x44) & 0x80);
  // The result comes from guest memory, so a case can make the creation fail by storing zero
  // there.
  c.regs.gpr[3] = rt::read32(c, kCreated);
}
// The sound player: its arguments and the two words it takes on the stack.
void sound(rt::Cpu& c) {
  // The call is logged first, because the stack words below go into the entry that this logging
  // has just made.
  testing::logged_stand_in<2, 5, true>(c);
  const u32 at = testing::last_logged_entry(c);
  rt::write32(c, at + 4, rt::read32(c, c.regs.gpr[1] + 8));
  rt::write32(c, at + 8, rt::read32(c, c.regs.gpr[1] + 12));
}
// Finds the item through the object in r3 and clears its five hook words, so a hook written too
// early is lost here as well. The state number is not stored in the item.
void enter_state(rt::Cpu& c) {
  testing::logged_stand_in<3, 3, false>(c);
  const u32 item = rt::read32(c, c.regs.gpr[3] + 0x2C);
  for (u32 a = 0xD20; a <= 0xD30; a += 4) rt::write32(c, item + a, 0);
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_brumek_shots());
    bench.register_unit("vantor/it/kinds/itbrumek");
    using rt::return_kind::none;
    using rt::return_kind::r3;
    bench.register_port(0x80272860, testing::logged_stand_in<4, 1, true>, none);
    bench.register_port(0x8026BB88, middle_point, none);
    bench.register_port(0x80268B18, create, r3);
    bench.register_port(0x800263E8, sound, r3);
    bench.register_port(0x80274740, testing::logged_stand_in<5, 1, false>, none);
    bench.register_port(0x8026B3A8, testing::logged_stand_in<6, 1, false>, none);
    bench.register_port(0x8027ADEC, testing::logged_stand_in<7, 3, true>, none);
    bench.register_port(0x80268E5C, enter_state, none);
    bench.register_port(0x803732E8, testing::logged_stand_in<8, 1, false>, none);
    rt::Cpu& c = bench.cpu();
    // The constants the functions load relative to the small-data base. They must be in place
    // before the first check.
    put(c, kSda2Base + 0x700, 0.0f);
    put(c, kSda2Base + 0x704, 1.0f);
    put(c, kSda2Base + 0x708, -1.0f);
    put(c, kSda2Base + 0x70C, 3.0f);
    // Written as bits to fix the exact rounding: 0x3E4CCCCD is the single nearest 0.2 and
    // 0x3F99999A the single nearest 1.2. The next one is a double, 0.06, which is why it takes
    // eight bytes.
    rt::write32(c, kSda2Base + 0x710, 0x3E4CCCCD);
    rt::write32(c, kSda2Base + 0x714, 0x3F99999A);
    rt::write64(c, kSda2Base + 0x718, 0x3FAEB851EB851EB8ull);
    // The links the functions follow: object to joint and item, item back to object, and item to
    // its kind data, whose second word points at the attributes.
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0x04, kGObj);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0xCC, kCommon);
    put(c, kCommon + 0x10, 0.0625f);
    put(c, kCommon + 0x14, 2.75f);
    rt::write32(c, kItem + 0x518, kOwner);
    put(c, kMiddle, 5.5f);
    put(c, kMiddle + 4, -6.25f);
    put(c, kMiddle + 8, 0.125f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

// Braking adds facing times deceleration to the speed, and only while the two point opposite ways:
// -4 with facing 1 and 0.3 gives about -3.7. The cases lean on the edges of that comparison, such
// as both zeros, values that are not numbers and a step that carries the speed past zero.
TEST(BrumekShotsLockstep, RecoilSlowsTowardTheFacingOnly) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    f32 speed, facing, decel;
    u32 air;
  };
  const Case cases[] = {
      {"pushed left while facing right", -4.0f, 1.0f, 0.3f, 0},
      {"pushed right while facing left", 4.0f, -1.0f, 0.3f, 1},
      {"about to cross zero", -0.1f, 1.0f, 0.3f, 0},
      {"already along the facing right", 0.5f, 1.0f, 0.3f, 1},
      {"already along the facing left", -0.5f, -1.0f, 0.3f, 0},
      {"stopped", 0.0f, 1.0f, 0.3f, 1},
      {"stopped at negative zero", -0.0f, -1.0f, 0.3f, 0},
      {"moving right with a zero facing", 2.0f, 0.0f, 0.3f, 0},
      {"moving left with a negative zero facing", -2.0f, -0.0f, 0.3f, 0},
      {"a speed that is not a number", kNaN, 1.0f, 0.3f, 1},
      {"a facing that is not a number", -4.0f, kNaN, 0.3f, 0},
      {"an odd facing, fused", -3.3f, 0.7f, 0.1f, 0},
      {"an infinite speed", -kInf, 1.0f, 0.3f, 0},
      {"an air state that is not exactly one", -4.0f, 1.0f, 0.3f, 0x101},
      {"the grounded state", -4.0f, 1.0f, 0.3f, 0xFFFFFFFF},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(c, kItem + 0x40, k.speed);
    put(c, kItem + 0x2C, k.facing);
    put(c, kItem + 0xE40, k.decel);
    rt::write32(c, kItem + 0xC0, k.air);
    // Zeroing the first word restarts the call log, so it holds the calls of this case alone.
    rt::write32(c, testing::kStandInLog, 0);
    // Exception bits in FPSCR are sticky, so without this a case with an infinity or an invalid
    // operand would leave its marks for the next one.
    c.regs.fpscr = 0;
    c.regs.cr = 0x2468ACE1;
    testing::expect_clean_check(b.bench, b.counts, k.what, kRecoil, {kGObj});
  });
  // A recoil run to its end: the speed crosses zero once and then stays.
  put(c, kItem + 0x40, -4.0f);
  put(c, kItem + 0x2C, 1.0f);
  put(c, kItem + 0xE40, 0.3f);
  rt::write32(c, kItem + 0xC0, 0);
  // The speed is not rewritten between frames, so each check starts from the result of the one
  // before. Thirteen steps of 0.3 bring -4 to about -0.1, the fourteenth gives about 0.2, and the
  // last two frames must leave that alone.
  for (int frame = 0; frame < 16; ++frame)
    testing::expect_clean_check(b.bench, b.counts, "a recoil frame", kRecoil, {kGObj});
  EXPECT_GT(single_at(c, kItem + 0x40), 0.0f);
  EXPECT_LT(single_at(c, kItem + 0x40), 0.3f);
}

TEST(BrumekShotsLockstep, ShotHookAndShot) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u8 request;
    f32 facing;
    u32 side, created;
    f32 recoil;
  };
  // Request bytes with the top bit set fire whatever the lower bits hold; 0x7F and 0x00 do not.
  // The muzzle word is tried beyond 0 and 1 as well, and one case has the creation return nothing.
  const Case cases[] = {
      {"first muzzle facing right", 0x80, 1.0f, 0, kNew, 4.0f},
      {"second muzzle facing right", 0xFF, 1.0f, 1, kNew, 4.0f},
      {"first muzzle facing left", 0x81, -1.0f, 0, kNew, 2.5f},
      {"second muzzle facing left", 0xC0, -1.0f, 1, kNew, 2.5f},
      {"a muzzle word beyond one", 0x80, 1.0f, 0x80000002, kNew, 4.0f},
      {"no shot made", 0x80, 1.0f, 0, 0, 4.0f},
      {"an odd facing, fused", 0x80, 0.7f, 1, kNew, 0.3f},
      {"a facing that is not a number", 0x80, kNaN, 0, kNew, 4.0f},
      {"no request", 0x7F, 1.0f, 0, kNew, 4.0f},
      {"no bit at all", 0x00, -1.0f, 1, kNew, 4.0f},
  };
  // Most of these decimals have no exact binary form, so a fused multiply-add, which rounds once,
  // can differ in the last bit from a multiply and an add rounded separately. Round numbers would
  // hide that difference.
  put(c, kItem + 0x4C, 12.3f);
  put(c, kItem + 0x50, -4.56f);
  put(c, kItem + 0x54, 7.89f);
  put(c, kAttrs + 0x08, 1.1f);
  put(c, kAttrs + 0x0C, 2.2f);
  put(c, kAttrs + 0x10, 3.3f);
  put(c, kAttrs + 0x14, 9.7f);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write8(c, kItem + 0xDBC, k.request);
    // A pattern in the neighbouring byte, which would show a clear of the request that is wider
    // than one byte.
    rt::write8(c, kItem + 0xDBD, 0x9A);
    put(c, kItem + 0x2C, k.facing);
    rt::write32(c, kItem + 0xE38, k.side);
    put(c, kItem + 0xE3C, k.recoil);
    // An old speed that no recoil in the table produces, so it is plain whether the hook replaced
    // it.
    put(c, kItem + 0x40, -123.0f);
    rt::write32(c, kCreated, k.created);
    rt::write32(c, testing::kStandInLog, 0);
    // Without this, a case that creates nothing would still show the descriptor of the case
    // before. The 0x48 bytes cover all sixteen copied words.
    for (u32 a = 0; a < 0x48; a += 4) rt::write32(c, kCopies + a, 0);
    c.regs.fpscr = 0;
    c.regs.cr = 0x2468ACE1;
    testing::expect_clean_check(b.bench, b.counts, k.what, kHook, {kGObj});
    // The shot fired by the hook flips the muzzle word, so it is put back before the shot is run
    // directly with the same muzzle. This second check also covers firing in the cases where the
    // hook had no request.
    rt::write32(c, kItem + 0xE38, k.side);
    testing::expect_clean_check(b.bench, b.counts, k.what, kShoot, {kGObj});
  });
}

TEST(BrumekShotsLockstep, ShotSetUpAtAFifthAndItsLife) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    f32 life;
    u32 joint_flags;
  };
  // The flag words set the bits singly, together and all at once; 0xFDFFFFBF is every bit except
  // 0x02000000 and 0x40. The tiny life is the smallest subnormal single, where a mode that flushes
  // such values would give itself away.
  const Case cases[] = {
      {"an ordinary life", 90.0f, 0},      {"one frame", 1.0f, 0x40},
      {"half a frame", 0.5f, 0x00800040},  {"no life", 0.0f, 0x02000000},
      {"every flag", -2.0f, 0xFFFFFFFF},   {"a life that is not a number", kNaN, 0x00800000},
      {"a tiny life", 1e-45f, 0xFDFFFFBF},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(c, kAttrs + 0x00, k.life);
    rt::write32(c, kRoot + 0x14, k.joint_flags);
    // A scale of 7 on all three axes, so the fifth found afterwards must have been written by the
    // set-up.
    for (u32 a = 0x2C; a < 0x38; a += 4) put(c, kRoot + a, 7.0f);
    rt::write32(c, testing::kStandInLog, 0);
    c.regs.fpscr = 0;
    testing::expect_clean_check(b.bench, b.counts, k.what, kShotSpawned, {kGObj});
    // Agreement between the two sides does not by itself show that the value is right, so the
    // scale is also compared with the exact bits of 0.2.
    EXPECT_EQ(rt::read32(c, kRoot + 0x2C), 0x3E4CCCCDu);
    EXPECT_EQ(rt::read32(c, kRoot + 0x34), 0x3E4CCCCDu);
    // Run twice without a reset, so the second step starts from the life the first one left.
    testing::expect_clean_check(b.bench, b.counts, k.what, kShotLife, {kGObj});
    testing::expect_clean_check(b.bench, b.counts, k.what, kShotLife, {kGObj});
  });
}

TEST(BrumekShotsLockstep, ShotGrowthByDoubleAdds) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    f32 x, y, z;
    u32 joint_flags;
  };
  // The second case starts from the largest single below 1, one step under the limit. In the last,
  // 16777216 is 2 to the 24th, where singles lie 2 apart, so an added 0.06 would be rounded away.
  const Case cases[] = {
      {"the start scale", 0.2f, 0.2f, 0.2f, 0},
      {"just below the limit", 0.99999994f, 3.0f, -1.0f, 0x40},
      {"at the limit", 1.0f, 0.2f, 0.2f, 0},
      {"x that is not a number", kNaN, 0.2f, 0.2f, 0},
      {"y and z that are not numbers", 0.5f, kNaN, kInf, 0x00800040},
      {"tiny components", 1e-45f, -1e-45f, -0.0f, 0x02000000},
      {"a large negative x", -1e30f, 1e30f, 16777216.0f, 0xFFFFFFFF},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(c, kRoot + 0x2C, k.x);
    put(c, kRoot + 0x30, k.y);
    put(c, kRoot + 0x34, k.z);
    rt::write32(c, kRoot + 0x14, k.joint_flags);
    rt::write32(c, testing::kStandInLog, 0);
    c.regs.fpscr = 0;
    testing::expect_clean_check(b.bench, b.counts, k.what, kShotGrowth, {kGObj});
  });
  // From the set-up's fifth to full size: fourteen steps, then none.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case&) {
    // The cases serve only to repeat this run in both modes; their values are ignored, so the
    // start scale has to be restored each time.
    for (u32 a = 0x2C; a < 0x38; a += 4) rt::write32(c, kRoot + a, 0x3E4CCCCD);
    rt::write32(c, kRoot + 0x14, 0);
    f32 expected = std::bit_cast<f32>(0x3E4CCCCDu);
    for (int step = 0; step < 16; ++step) {
      c.regs.fpscr = 0;
      testing::expect_clean_check(b.bench, b.counts, "a growth step", kShotGrowth, {kGObj});
      // The model follows the same path as the guest: widen, add the double 0.06, round back to
      // single. Adding 0.06f in single precision could round differently, and the comparison below
      // is exact.
      if (expected < 1.0f) expected = static_cast<f32>(static_cast<f64>(expected) + 0.06);
      EXPECT_EQ(single_at(c, kRoot + 0x2C), expected);
    }
    // Thirteen steps from 0.2 reach about 0.98, still under 1, so a fourteenth is taken and ends
    // near 1.04. The growth is not clamped to 1. The tolerance covers the rounding gathered over
    // the steps.
    EXPECT_NEAR(single_at(c, kRoot + 0x2C), 1.04f, 1e-6f);
  });
}

}  // namespace
}  // namespace item_brumek_shots_lockstep_test
}  // namespace korv::game::item_brumek_shots_lockstep_test
