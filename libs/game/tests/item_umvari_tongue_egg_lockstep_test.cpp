// The tongue item, its copied twin and the laid egg in lockstep against
// guest code written from their steps, in both floating-point modes: attach
// and release with each unit's state table and bone index, the release flag
// at 0, 1 and the top bit; the egg's spawn with and without an item, its
// state entries, its countdown around 0 with the break's sound and effect,
// its collision steps, fall, break countdown and the damage over signed and
// large hit values.
#include <gtest/gtest.h>

#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

// Declared at global scope to match its definition. Inside the namespaces below it would name a
// different function and fail to link.
const korv::testing::GuestCode& guest_code_item_umvari_tongue_egg();

namespace korv::game::item_umvari_tongue_egg_lockstep_test {
namespace item_umvari_tongue_egg_lockstep_test {
namespace {

using projectile_lockstep::Bench;
using projectile_lockstep::create;
using projectile_lockstep::kCommonAttrs;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::kKind;
using projectile_lockstep::kMade;
using projectile_lockstep::kOwner;
using projectile_lockstep::kPos;
using projectile_lockstep::stand_in;
using projectile_lockstep::stand_in_word;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kTongueAttach = 0x802F2BFC, kTongueRelease = 0x802F2CE0;
// Each twin address lies 0x19C above its counterpart in the tongue unit, and the same step
// separates the two halves of the answering list.
constexpr u32 kTwinAttach = 0x802F2D98, kTwinRelease = 0x802F2E7C;
constexpr u32 kTongueAnswering[] = {0x802F2CCC, 0x802F2CD4, 0x802F2CD8, 0x802F2E68, 0x802F2E70, 0x802F2E74};
constexpr u32 kLay = 0x802F2F34, kFalling = 0x802F3020, kCount1 = 0x802F3078, kFall = 0x802F3120;
constexpr u32 kColl1 = 0x802F3150, kResting = 0x802F317C, kCount0 = 0x802F31B8, kPhys0 = 0x802F3260;
constexpr u32 kColl0 = 0x802F3264, kBroken = 0x802F3290, kBreakCount = 0x802F32F8, kDamage = 0x802F3330;
constexpr u32 kEvtUnk = 0x802F3374;
constexpr u32 kJointData = 0x80A28000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// These are the slots whose answers a case chooses through answers(). Ports given slot 0 have no
// answer set by any test here.
enum Slot : u32 { kCreateSlot = 1, kBoneSlot, kPartSlot };

struct TongueAndEgg : Bench {
  TongueAndEgg()
      : Bench(guest_code_item_umvari_tongue_egg(),
              {"vantor/it/kinds/itumvaritongue", "vantor/it/kinds/itpuvelumvarispecialn",
               "vantor/it/kinds/itumvariegglay"}) {
    port(0x8000B1CC, stand_in<0x8000B1CC, 0, 3>, none);
    port(0x800676F0, stand_in_word<0x800676F0, 0, 6, 8>, none);
    port(0x80086630, stand_in<0x80086630, kPartSlot, 2>, r3);
    // Both units' bone getters share one slot, so a single answers() line serves whichever unit is
    // running.
    port(0x80109238, stand_in<0x80109238, kBoneSlot, 1>, r3);
    port(0x8012CC6C, stand_in<0x8012CC6C, kBoneSlot, 1>, r3);
    port(0x80268B18, create<kCreateSlot>, r3);
    port(0x80268E5C, stand_in<0x80268E5C, 0, 3>, none);
    port(0x8026A8EC, stand_in<0x8026A8EC, 0, 1>, none);
    port(0x8026AE84, stand_in<0x8026AE84, 0, 4>, none);
    port(0x8026B3A8, stand_in<0x8026B3A8, 0, 1>, none);
    port(0x8026B894, stand_in<0x8026B894, 0, 2>, r3);
    port(0x8026BD54, stand_in<0x8026BD54, 0, 1>, none);
    port(0x8026C220, stand_in<0x8026C220, 0, 2>, none);
    port(0x8026D62C, stand_in<0x8026D62C, 0, 2>, none);
    port(0x8026E15C, stand_in<0x8026E15C, 0, 2>, none);
    port(0x80272860, stand_in<0x80272860, 0, 1, 2>, none);
    port(0x80273408, stand_in<0x80273408, 0, 1>, none);
    port(0x80274C88, stand_in<0x80274C88, 0, 1>, none);
    port(0x80274ECC, stand_in<0x80274ECC, 0, 2>, none);
    port(0x80274F48, stand_in<0x80274F48, 0, 4>, none);
    port(0x80275070, stand_in<0x80275070, 0, 2>, none);
    port(0x80275158, stand_in<0x80275158, 0, 1, 1>, none);
    port(0x802756D0, stand_in<0x802756D0, 0, 1>, none);
    port(0x802762BC, stand_in<0x802762BC, 0, 1>, none);
    port(0x8027B378, stand_in<0x8027B378, 0, 2, 1>, none);
    port(0x8027B4A4, stand_in<0x8027B4A4, 0, 2>, none);
    port(0x8027CE44, stand_in<0x8027CE44, 0, 1>, none);
    port(0x80371D9C, stand_in<0x80371D9C, 0, 2>, none);
    // r2 is the base for small constant data in the PowerPC EABI, so this float is planted
    // relative to the register and not at a fixed address.
    put(cpu().regs.gpr[2] + 0x7100, 40.0f);
    word(kKind + 0x10, kJointData);
    // The created object leads to the same record the direct calls use through kGObj. What laying
    // writes is therefore still there for the state entries that follow.
    word(kMade + 0x2C, kItem);
  }
};

TEST(TongueLockstep, AttachAndReleaseOfBothUnits) {
  TongueAndEgg b;
  struct Case {
    const char* what;
    u32 joint, bone, flag;
    u8 flags;
  };
  // The flag bytes surround the 0x40 bit that attaching clears: 0xFF becomes 0xBF, 0x40 becomes 0,
  // and 0xBF stays as it is.
  const Case cases[] = {
      {"joint 3, bone 52, flag 0", 3, 52, 0, 0xFF},
      {"joint 0, bone 0, flag 1", 0, 0, 1, 0x40},
      {"a large joint and bone, flag of the top bit", 0x80000001, 0xFFFFFFFF, 0x80000000, 0xBF},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const auto& [attach, release] : {std::pair{kTongueAttach, kTongueRelease}, {kTwinAttach, kTwinRelease}}) {
      b.reset();
      b.word(kJointData + 8, k.joint);
      // Different values keep one bone answer from passing for another. In the last case the
      // additions wrap around, from 0xFFFFFFFF to 6 and 8.
      b.answers(kBoneSlot, {k.bone, k.bone + 7, k.bone + 9});
      b.answers(kPartSlot, {0x80A58000});
      b.word(kItem + 0xD00, 0);
      b.word(kItem + 0xD04, 0);
      b.word(kItem + 0xBC, 0);
      rt::write8(b.cpu(), kItem + 0xDD0, k.flags);
      // There is no reset between attach and release, so the release works on the holder words the
      // attach has just stored.
      b.check("attach", attach, {kGObj, kOwner});
      b.word(kItem + 0xD60, 0xCAFE);
      b.put_vec(kItem + 0x4C, 1.0f, 2.0f, 3.0f);
      // A known value in f1 exposes a release that passes on the leftover register instead of
      // loading its own argument for the call that takes a float.
      b.cpu().regs.fpr[1] = {7.5, 7.5};
      b.check("release", release, {kGObj, k.flag});
    }
  });
  for (const u32 fn : kTongueAnswering) {
    b.reset();
    b.check("an answering callback", fn, {kGObj});
  }
}

TEST(LaidEggLockstep, SpawnAndStateEntries) {
  TongueAndEgg b;
  struct Case {
    const char* what;
    u32 made, kind;
    f32 facing;
  };
  // 0x80000057 is 87 with the top bit set, so a kind cut to fewer bits would look like the usual
  // egg. The facing -0.0 checks that the sign of zero survives.
  const Case cases[] = {
      {"no egg", 0, 87, -1.0f},
      {"an egg", kMade, 87, 1.0f},
      {"an egg of another kind", kMade, 0x80000057, -0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put_vec(kPos, 12.5f, -8.0f, 99.0f);
    // -1e-40f is below the smallest normal single, so flushing it to zero on the way to the
    // descriptor would show.
    b.put_vec(kPos + 12, 0.5f, -1e-40f, 3.0f);
    b.put(kPos + 24, 300.0f);
    b.put(kPos + 28, k.facing);
    b.put(kPos + 32, 0.7f);
    b.put(kPos + 36, -2.5f);
    b.word(kPos + 40, k.kind);
    // Filled with ones so that a write, or the lack of one when no egg is made, differs from
    // leftover zeros.
    b.word(kItem + 0xDD4, 0xFFFFFFFF);
    b.word(kItem + 0xC98, 0xFFFFFFFF);
    b.answers(kCreateSlot, {k.made});
    b.check("lay", kLay, {kOwner, kPos});
    // Bit 0 is tried clear, set alone and set among others, so clearing the whole byte would
    // differ from clearing the one bit.
    for (const u8 flags : {0x00, 0x01, 0xFF}) {
      rt::write8(b.cpu(), kItem + 0xDCE, flags);
      b.check("falling", kFalling, {kGObj});
    }
    b.put_vec(kItem + 0x40, 1.0f, 2.0f, 3.0f);
    b.check("resting", kResting, {kGObj});
    // Put back because the entry before may have changed the speed; each entry starts from the
    // same nonzero vector.
    b.put_vec(kItem + 0x40, 1.0f, 2.0f, 3.0f);
    b.put(kItem + 0xD44, -3.0f);
    b.check("broken", kBroken, {kGObj});
    b.put(kCommonAttrs + 0x10, 0.11f);
    b.put(kCommonAttrs + 0x14, -2.5f);
    b.check("fall", kFall, {kGObj});
    b.check("falling collision", kColl1, {kGObj});
    b.check("resting collision", kColl0, {kGObj});
    b.check("no resting physics", kPhys0, {kGObj});
    b.check("another object goes", kEvtUnk, {kGObj, kOwner});
  });
}

TEST(LaidEggLockstep, CountdownBreakAndDamage) {
  TongueAndEgg b;
  struct Case {
    const char* what;
    f32 count, factor;
    u32 damage;
  };
  // One frame is taken off before the test against 0. So 1.0 reaches 0 and breaks, 2.0 leaves 1.0,
  // and 1.0000001f leaves about 1.2e-7 and keeps. A NaN fails the comparison and keeps as well.
  // Among the hits, 0xFFFFFFF6 is -10 when signed, and 0x01000001 is 16777217, which a single
  // cannot hold and rounds to 16777216.
  const Case cases[] = {
      {"exactly 1.0 left: breaks", 1.0f, 1.0f, 0}, {"2.0 left: keeps", 2.0f, 0.5f, 3},
      {"just over 1.0", 1.0000001f, 0.3f, 7},      {"below 0", -4.0f, 1.5f, 0x7FFFFFFF},
      {"a NaN keeps", kNaN, 1.0f, 0x80000000},     {"a negative hit", 40.0f, 0.1f, 0xFFFFFFF6},
      {"a large hit", 0.5f, 1e-3f, 0x01000001},    {"a rounding factor", 300.0f, 0.7f, 13},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 fn : {kCount0, kCount1, kBreakCount}) {
      // A break changes the record, so each of the three countdowns gets a fresh one and the same
      // starting count.
      b.reset();
      b.put(kItem + 0xD44, k.count);
      b.put_vec(kItem + 0x40, 1.0f, 2.0f, 3.0f);
      b.check("countdown", fn, {kGObj});
    }
    b.reset();
    b.put(kItem + 0xD44, k.count);
    // The damage step reads the factor that laying stores at this offset, together with the hit
    // value and the current count.
    b.put(kItem + 0xDD4, k.factor);
    b.word(kItem + 0xCA0, k.damage);
    b.check("damage", kDamage, {kGObj});
  });
}

}  // namespace
}  // namespace item_umvari_tongue_egg_lockstep_test
}  // namespace korv::game::item_umvari_tongue_egg_lockstep_test
