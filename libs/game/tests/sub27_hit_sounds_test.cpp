// Hit sounds and hit effects on the port fixture: the capsule sound's channel
// and handle field against the blocked-hit sound of the hurt states, the
// clash sound with its random pick, and the hit effect chosen by the
// knockback with the extra effect's random draw per mode.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::sub27_tests {
namespace {

using sub26_tests::bits;
using sub26_tests::store;

// Every table row gets a new Scene, so memory and recorded calls never carry over from the row
// before. A test writes the fighter and capsule fields into the emulated memory, loads the
// argument registers, calls the routine by its address and then reads back what the stubs saw.
// Because the call sites are planted in a fixed order, the link register of a recorded call tells
// which site made it, even where two sites share a target. The sound tests also check the
// routine's data stores.
constexpr u32 ftColl_80078384 = 0x80078384;
constexpr u32 ftColl_800784B4 = 0x800784B4;
constexpr u32 ftColl_80078538 = 0x80078538;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 lbColl_80005BB0 = 0x80005BB0;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 efSync_Spawn = 0x8005FDDC;

constexpr u32 kBlockedSounds = 0x803C0C40;
constexpr u32 kClashSounds = 0x803C0C4C;
constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kCommonData = 0x80520000;
constexpr u32 kHurt = 0x80530000;
constexpr u32 kHit = 0x80531000;
constexpr u32 kOther = 0x80532000;
constexpr u32 kPosition = 0x80533000;
constexpr u32 kHandle = 0xCAFE0001;

// The random stub captures this Scene by its address, so a Scene has to stay where it was built.
// It reads draw at call time, which lets a test set the value after construction.
class Scene {
 public:
  Scene() {
    f.register_unit("vantor/ft/ftcoll");
    // The order of the targets matters: the first site returns to entry + 4 and the second to
    // entry + 8, and the tests compare these return addresses.
    engine_smoke::plant_bl_calls(f, ftColl_80078384, {lbColl_80005BB0, ft_PlaySFX});
    engine_smoke::plant_bl_calls(f, ftColl_800784B4, {TUL_Randi, ft_PlaySFX});
    // The effect sites in their order: small hit, large hit, then the two
    // draws (mode 1, mode 0) and the extra effect.
    engine_smoke::plant_bl_calls(f, ftColl_80078538, {efSync_Spawn, efSync_Spawn, TUL_Randi, TUL_Randi, efSync_Spawn});
    f.stub(ft_PlaySFX);
    // The returned handle is a recognisable value, so the test can prove that the word stored in
    // the fighter is the call's result.
    f.stub(lbColl_80005BB0, [](rt::Cpu& c) { c.regs.gpr[3] = kHandle; });
    f.stub(TUL_Randi, [this](rt::Cpu& c) { c.regs.gpr[3] = draw; });
    f.stub(efSync_Spawn);
    f.set_u32(0x804D6554, kCommonData);
    // The blocked sounds are indexed by the capsule's level: level 0 gives 0x1001, level 1 gives
    // 0x1002 and level 2 gives 0x1003.
    f.set_u32(kBlockedSounds + 0, 0x1001);
    f.set_u32(kBlockedSounds + 4, 0x1002);
    f.set_u32(kBlockedSounds + 8, 0x1003);
    f.set_u32(kClashSounds + 0, 0x2001);
    f.set_u32(kClashSounds + 4, 0x2002);
    f.set_u32(kClashSounds + 8, 0x2003);
    f.set_u32(kGObj + 0x2C, kFighter);
  }
  testing::PortFixture f;
  u32 draw = 0;
};

struct SoundCase {
  const char* what;
  u32 scripted, timed;  // Fighter+0x1988, +0x198C
  // Only bit 0x02 of +0x221D counts as a hurt state, and only bit 0x08 of +0x221F marks the second
  // fighter. The rows with 0xFD and 0xF7 set all the other bits to show that these have no effect.
  u8 flags221D, flags221F;
  u32 hurt_state;
  u32 kind, level;  // HitCapsule+0x3C, +0x38
  u8 slot;
  // The capsule sound: its channel and field; otherwise the blocked sound.
  bool capsule_sound;
  // The channel is a base plus twice the slot plus the second-fighter bit: slot 1 with the bit set
  // gives 0x72 + 2 + 1. Base 0x72 goes with field 0x215C and base 0x7E with field 0x2160.
  u32 channel, field;
  u32 blocked_id;
};

TEST(Sub27HitSounds, AHitPlaysTheCapsuleSoundOrTheBlockedSound) {
  // The first base needs both kind 13 and level 2; changing either one selects the other base. The
  // scripted row keeps kind 13 and level 2, so it shows that a hurt state wins over the capsule
  // sound. Each of the four hurt-state sources is enough alone.
  const SoundCase cases[] = {
      {"kind 13 level 2 on the first channel base", 0, 0, 0, 0, 0, 13, 2, 3, true, 0x72 + 6, 0x215C, 0},
      {"second fighter of the slot", 0, 0, 0, 0x08, 0, 13, 2, 1, true, 0x72 + 3, 0x215C, 0},
      {"kind 13 level 1 on the other base", 0, 0, 0, 0x08, 0, 13, 1, 2, true, 0x7E + 5, 0x2160, 0},
      {"kind 12 level 2 on the other base", 0, 0, 0xFD, 0xF7, 0, 12, 2, 0, true, 0x7E, 0x2160, 0},
      {"scripted hurt state", 1, 0, 0, 0, 0, 13, 2, 3, false, 0, 0, 0x1003},
      {"timed hurt state", 0, 2, 0, 0, 0, 13, 1, 3, false, 0, 0, 0x1002},
      {"item-granted hurt state", 0, 0, 0x02, 0, 0, 5, 0, 3, false, 0, 0, 0x1001},
      {"the hurt capsule's own state", 0, 0, 0, 0, 1, 5, 2, 3, false, 0, 0, 0x1003},
  };
  for (const SoundCase& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.f.set_u8(kFighter + 0xC, c.slot);
    s.f.set_u32(kFighter + 0x1988, c.scripted);
    s.f.set_u32(kFighter + 0x198C, c.timed);
    s.f.set_u8(kFighter + 0x221D, c.flags221D);
    s.f.set_u8(kFighter + 0x221F, c.flags221F);
    s.f.set_u32(kHurt, c.hurt_state);
    s.f.set_u32(kHit + 0x3C, c.kind);
    s.f.set_u32(kHit + 0x38, c.level);
    rt::Cpu& cpu = s.f.cpu();
    cpu.regs.gpr[3] = kFighter;
    cpu.regs.gpr[4] = kHurt;
    cpu.regs.gpr[5] = kHit;
    const auto stores = data_stores(s.f.call(ftColl_80078384));
    // One call in total means the two sounds exclude each other. The assertion also guards the
    // index on the next line.
    ASSERT_EQ(s.f.calls().size(), 1u);
    const testing::StubCall& call = s.f.calls()[0];
    if (c.capsule_sound) {
      EXPECT_EQ(call.target, lbColl_80005BB0);
      EXPECT_EQ(call.arg(3), kHit);
      EXPECT_EQ(call.arg(4), c.channel);
      EXPECT_EQ(call.lr, ftColl_80078384 + 4);
      // The handle must be the only data store, so a write to the other channel's field would fail
      // here as well.
      EXPECT_EQ(stores, (std::vector<std::string>{store(kFighter + c.field, kHandle)}));
    } else {
      EXPECT_EQ(call.target, ft_PlaySFX);
      EXPECT_EQ(call.arg(3), kFighter);
      EXPECT_EQ(call.arg(4), c.blocked_id);
      EXPECT_EQ(call.arg(5), 0x7Fu);
      EXPECT_EQ(call.arg(6), 0x40u);
      EXPECT_EQ(call.lr, ftColl_80078384 + 8);
      EXPECT_TRUE(stores.empty());
    }
  }
}

TEST(Sub27HitSounds, AClashOfTwoKind3CapsulesPicksItsSoundAtRandom) {
  struct Case {
    const char* what;
    u32 first, second;  // +0x30 of r4 and r5
    u32 draw;
    bool random;
    u32 id;
  };
  // The random pick needs the value 3 in both capsules; one alone falls back to the fixed id 0x6A.
  // With a draw of 2 the pick is the third table entry, 0x2003.
  const Case cases[] = {
      {"both kind 3", 3, 3, 2, true, 0x2003},   {"both kind 3, first entry", 3, 3, 0, true, 0x2001},
      {"only the first", 3, 4, 0, false, 0x6A}, {"only the second", 1, 3, 0, false, 0x6A},
      {"neither", 0, 0, 0, false, 0x6A},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.draw = c.draw;
    s.f.set_u32(kHit + 0x30, c.first);
    s.f.set_u32(kOther + 0x30, c.second);
    rt::Cpu& cpu = s.f.cpu();
    cpu.regs.gpr[3] = kFighter;
    cpu.regs.gpr[4] = kHit;
    cpu.regs.gpr[5] = kOther;
    const auto stores = data_stores(s.f.call(ftColl_800784B4));
    EXPECT_TRUE(stores.empty());
    const auto randi = s.f.calls_to(TUL_Randi);
    // The fixed sound must not consume a random number, so the count is checked in both directions
    // before the first draw is inspected.
    ASSERT_EQ(randi.size(), c.random ? 1u : 0u);
    if (c.random) {
      // The requested range equals the three table entries, so a draw of 0 to 2 stays inside the
      // table.
      EXPECT_EQ(randi[0].arg(3), 3u);
      EXPECT_EQ(randi[0].lr, ftColl_800784B4 + 4);
    }
    const auto sfx = s.f.calls_to(ft_PlaySFX);
    ASSERT_EQ(sfx.size(), 1u);
    EXPECT_EQ(sfx[0].arg(3), kFighter);
    EXPECT_EQ(sfx[0].arg(4), c.id);
    EXPECT_EQ(sfx[0].arg(5), 0x7Fu);
    EXPECT_EQ(sfx[0].arg(6), 0x40u);
    EXPECT_EQ(sfx[0].lr, ftColl_800784B4 + 8);
  }
}

struct EffectCase {
  const char* what;
  f32 knockback;
  // Level 0 suppresses the draw even in mode 0, as the first three rows show; levels 1 and 2 both
  // allow it. The level has no part in the choice between the small and the large effect.
  u32 level;  // r5
  u32 mode;   // Fighter+0x1B0
  u32 draw;
  bool small;
  // Draws made: 0 none, 1 with +0x3F8 (mode 1), 2 with +0x3F4 (mode 0).
  int randi;
  bool extra;
};

TEST(Sub27HitSounds, TheHitEffectFollowsTheKnockbackAndTheExtraEffectItsDraw) {
  constexpr f32 kThreshold = 37.5f;
  // A comparison with NaN is unordered, so "below the threshold" is false and the large effect is
  // expected. A port that tested for "at or above" instead would choose the small one.
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  const EffectCase cases[] = {
      {"below the threshold: small", 37.25f, 0, 0, 0, true, 0, false},
      {"exactly the threshold: large", kThreshold, 0, 0, 0, false, 0, false},
      {"NaN knockback: large", kNaN, 0, 0, 0, false, 0, false},
      {"mode 0 draws and spawns on 0", 80.0f, 1, 0, 0, false, 2, true},
      {"mode 0 draws and spawns nothing on 1", 10.0f, 2, 0, 1, true, 2, false},
      {"mode 1 draws and spawns nothing", 10.0f, 1, 1, 0, true, 1, false},
      {"mode 2 neither draws nor spawns", 10.0f, 1, 2, 0, true, 0, false},
  };
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.draw = c.draw;
    s.f.set_f32(kCommonData + 0x3F0, kThreshold);
    // Each field holds its own offset as its value, so the argument of the draw reveals which of
    // the two was read.
    s.f.set_u32(kCommonData + 0x3F4, 0x3F4);
    s.f.set_u32(kCommonData + 0x3F8, 0x3F8);
    s.f.set_u32(kFighter + 0x1B0, c.mode);
    rt::Cpu& cpu = s.f.cpu();
    cpu.regs.gpr[3] = kGObj;
    cpu.regs.gpr[4] = kPosition;
    cpu.regs.gpr[5] = c.level;
    // One third has no exact binary form, so its single and double values differ and a missing
    // rounding step would show.
    const f64 damage = 1.0 / 3.0;  // rounded to single in its frame slot
    cpu.regs.fpr[1] = {damage, damage};
    cpu.regs.fpr[2] = {f64(c.knockback), f64(c.knockback)};
    // In the PowerPC calling convention this condition bit tells a variadic callee whether
    // floating-point registers carry arguments. It starts set here, so a port that leaves it alone
    // is caught by the float_args checks.
    cpu.regs.cr = 0x02000000;  // the port must clear bit 6 for the variadic call
    s.f.call(ftColl_80078538);

    // The hit effect comes first in every row, then the optional draw, then the extra effect that
    // depends on it. This order also fixes the indices 0, 1 and 2 used below.
    std::vector<u32> expected{efSync_Spawn};
    if (c.randi) expected.push_back(TUL_Randi);
    if (c.extra) expected.push_back(efSync_Spawn);
    EXPECT_EQ(call_targets(s.f), expected);

    const testing::StubCall& hit = s.f.calls()[0];
    EXPECT_FALSE(hit.float_args());
    EXPECT_EQ(hit.arg(4), 0u);
    EXPECT_EQ(hit.arg(5), kPosition);
    if (c.small) {
      EXPECT_EQ(hit.arg(3), 0x3E8u);
      EXPECT_EQ(hit.lr, ftColl_80078538 + 4);
      EXPECT_EQ(hit.arg(6), hit.sp + 0x14);
      // The small effect receives a pointer into the caller's stack frame, so the word is read
      // back through the recorded stack pointer and compared bit for bit with the rounded damage.
      EXPECT_EQ(rt::read32(s.f.cpu(), hit.sp + 0x14), bits(f32(damage)));
    } else {
      EXPECT_EQ(hit.arg(3), 0x3F3u);
      EXPECT_EQ(hit.lr, ftColl_80078538 + 8);
    }
    if (c.randi) {
      const testing::StubCall& randi = s.f.calls()[1];
      EXPECT_EQ(randi.arg(3), c.randi == 1 ? 0x3F8u : 0x3F4u);
      // Mode 1 draws at the third planted site and mode 0 at the fourth, which gives return
      // addresses of entry + 12 and entry + 16.
      EXPECT_EQ(randi.lr, ftColl_80078538 + (c.randi == 1 ? 12u : 16u));
    }
    if (c.extra) {
      const testing::StubCall& extra = s.f.calls()[2];
      EXPECT_EQ(extra.arg(3), 0x3EFu);
      EXPECT_EQ(extra.arg(4), 0u);
      EXPECT_EQ(extra.arg(5), kPosition);
      EXPECT_EQ(extra.arg(6), kFighter + 0x2Cu);
      EXPECT_FALSE(extra.float_args());
      EXPECT_EQ(extra.lr, ftColl_80078538 + 20);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub27_tests
