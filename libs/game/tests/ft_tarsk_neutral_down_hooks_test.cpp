// The per-frame hooks of Tarsk's neutral and down specials: the spawn
// points' fused multiply-add and sum order, the sounds with all their
// arguments and the site each returns to (one callee called from several
// sites, numbered in step order), a projectile that could not be made, and
// the blizzard interval's truncation at its edges.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <tuple>

#include "climbing_pair_fixture.h"

namespace korv::game::ft_tarsk_neutral_down_hooks_test {
namespace {

using climbing_pair_test::joint;
using climbing_pair_test::kAttrs;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kJointPos = 0x8000B1CC, kPlaySfx = 0x80088148, kVoice = 0x800881D8, kThirdSound = 0x80088510;
constexpr u32 kShotSpawn = 0x802C1590, kShotLaunch = 0x802C16F8, kBlizzard = 0x802C2144, kEffect = 0x8005FDDC;
constexpr u32 kNeutralHook = 0x8011F500, kDownHook = 0x80122D2C, kRelease = 0x8011F060;
constexpr u32 kShot = 0x80700000;

// Two 24-bit f32 significands multiply exactly in an f64, so the product is not rounded before b
// is added.
f32 fused(f32 a, f32 c, f32 b) { return f32(f64(a) * f64(c) + f64(b)); }

void joint_at(climbing_pair_test::PairFixture& t, f32 x, f32 y) {
  t.stand_in(kJointPos, [x, y](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[5], std::bit_cast<u32>(x));
    rt::write32(cpu, cpu.regs.gpr[5] + 4, std::bit_cast<u32>(y));
    rt::write32(cpu, cpu.regs.gpr[5] + 8, std::bit_cast<u32>(-0.5f));
  });
}

struct NeutralHook : climbing_pair_test::PairFixture {
  NeutralHook() : PairFixture("vantor/ft/kinds/ftTarsk/fttarskspecialn") {
    // Call sites in step order, counted from zero as site() expects: kPlaySfx stands at 2 for the
    // shot's creation and at 5 for its launch. Moving an entry shifts the return-address checks.
    plant(kNeutralHook, {kJointPos, kShotSpawn, kPlaySfx, kShotLaunch, kVoice, kPlaySfx});
  }
};

TEST_F(NeutralHook, TheShotsSpawnPointIsFusedAndSummedInStepOrder) {
  const f32 a = 1.1f, facing = 3.3f;
  // x is the negated product already rounded to f32. Adding the exact product to it leaves the
  // rounding error, a tiny non-zero value, while a product rounded before the sum would cancel to
  // exactly 0.
  const f32 x = -f32(f64(a) * f64(facing));
  joint_at(*this, x, 1.0f);
  f.set_f32(kAttrs + 0xC, a);
  // Half the f32 spacing above 1.0 is about 5.96e-8. One 3e-8 added to 1.0 rounds back to 1.0, but
  // 6e-8 crosses the midpoint, so the result differs from 1.0 just when the two offsets are summed
  // first.
  f.set_f32(kAttrs + 0x10, 3e-8f);
  set_field(0x2250, 3e-8f);
  set_field(0x2C, facing);
  answer(kShotSpawn, kShot);
  f.set_u32(kFighter + 0x2200, 1);
  run(kNeutralHook);
  const auto spawn = f.calls_to(kShotSpawn).at(0);
  EXPECT_EQ(spawn.arg(3), kGObj);
  EXPECT_EQ(spawn.arg(5), 106u);
  EXPECT_EQ(std::bit_cast<u32>(single(spawn.arg(4))), std::bit_cast<u32>(fused(a, facing, x)));
  EXPECT_NE(single(spawn.arg(4)), 0.0f);
  EXPECT_EQ(single(spawn.arg(4) + 4), 1.0f + (3e-8f + 3e-8f));
  EXPECT_NE(single(spawn.arg(4) + 4), 1.0f);
  EXPECT_EQ(spawn.farg(1), f64(facing));
}

TEST_F(NeutralHook, SoundsAndTheirSites) {
  joint_at(*this, 0.0f, 0.0f);
  answer(kShotSpawn, kShot);
  f.set_u32(kFighter + 0x2200, 1);
  run(kNeutralHook);
  auto made = f.calls_to(kPlaySfx).at(0);
  EXPECT_EQ(made.arg(3), kFighter);
  EXPECT_EQ(made.arg(4), 130021u);
  EXPECT_EQ(made.arg(5), 127u);
  EXPECT_EQ(made.arg(6), 64u);
  EXPECT_EQ(made.lr, site(kNeutralHook, 2));

  f.set_u32(kFighter + 0x4, 10);
  f.set_u32(kFighter + 0x2200, 2);
  run(kNeutralHook);
  const auto voice = f.calls_to(kVoice).at(0);
  EXPECT_EQ(voice.arg(3), kFighter);
  EXPECT_EQ(voice.arg(4), 130141u);
  EXPECT_EQ(voice.arg(5), 127u);
  EXPECT_EQ(voice.arg(6), 64u);
  EXPECT_EQ(voice.lr, site(kNeutralHook, 4));
  // Calls from both runs stay recorded: index 0 is the creation sound, index 1 the one made at
  // launch.
  const auto gone = f.calls_to(kPlaySfx).at(1);
  EXPECT_EQ(gone.arg(4), 130024u);
  EXPECT_EQ(gone.arg(5), 127u);
  EXPECT_EQ(gone.arg(6), 64u);
  EXPECT_EQ(gone.lr, site(kNeutralHook, 5));
}

TEST_F(NeutralHook, AShotThatCouldNotBeMadeStillSoundsButSetsNoHooks) {
  joint_at(*this, 0.0f, 0.0f);
  answer(kShotSpawn, 0);
  // Stale values make the outcome visible: the null result must overwrite 0x222C, whereas 0x21DC
  // must keep 0x9999 because no release hook is installed without a shot.
  f.set_u32(kFighter + 0x222C, 0x12345678);
  f.set_u32(kFighter + 0x21DC, 0x9999);
  f.set_u32(kFighter + 0x2200, 1);
  run(kNeutralHook);
  EXPECT_EQ(f.calls_to(kPlaySfx).size(), 1u);
  EXPECT_EQ(word(0x222C), 0u);
  EXPECT_EQ(word(0x21DC), 0x9999u);
  EXPECT_EQ(word(0x2200), 0u);
  // Nothing is held, so the let-go signal does nothing and stays.
  f.set_u32(kFighter + 0x2200, 2);
  run(kNeutralHook);
  EXPECT_TRUE(f.calls_to(kShotLaunch).empty());
  EXPECT_EQ(word(0x2200), 2u);
  // 0x80000001 shares its low bits with signal 1, so it would start a shot if less than the whole
  // word were tested.
  for (const u32 c : {3u, 0x80000001u, 0xFFFFFFFFu}) {
    f.set_u32(kFighter + 0x2200, c);
    run(kNeutralHook);
    EXPECT_TRUE(fighter_stores().empty()) << c;
  }
}

struct DownHook : climbing_pair_test::PairFixture {
  DownHook() : PairFixture("vantor/ft/kinds/ftTarsk/fttarskspeciallw") {
    // The two sounds appear twice, as sites 3 and 4 for kind 10 and 5 and 6 for the other kinds
    // tested, so the return address tells which branch ran.
    plant(kDownHook, {kJointPos, kBlizzard, kEffect, kVoice, kThirdSound, kVoice, kThirdSound});
  }
};

TEST_F(DownHook, TheStartSoundsByKindAndTheirSites) {
  // 0x8000000A differs from 10 in its top bit alone and must still take the other branch.
  for (const auto& [kind, voice, third, first_site] :
       {std::tuple{10u, 130114u, 130027u, 3u}, std::tuple{11u, 130063u, 130030u, 5u},
        std::tuple{0x8000000Au, 130063u, 130030u, 5u}}) {
    SCOPED_TRACE(kind);
    DownHook t;
    t.f.set_u32(kFighter + 0x4, kind);
    t.f.set_u32(kFighter + 0x2200, 1);
    t.run(kDownHook);
    ASSERT_EQ(t.f.calls_to(kVoice).size(), 1u);
    ASSERT_EQ(t.f.calls_to(kThirdSound).size(), 1u);
    for (const auto& [call, id, n] : {std::tuple{t.f.calls_to(kVoice).at(0), voice, first_site},
                                      std::tuple{t.f.calls_to(kThirdSound).at(0), third, first_site + 1}}) {
      EXPECT_EQ(call.arg(3), kFighter);
      EXPECT_EQ(call.arg(4), id);
      EXPECT_EQ(call.arg(5), 127u);
      EXPECT_EQ(call.arg(6), 64u);
      EXPECT_EQ(call.lr, site(kDownHook, n));
    }
    EXPECT_EQ(t.f.calls_to(kEffect).at(0).lr, site(kDownHook, 2));
  }
}

TEST_F(DownHook, TheBlizzardsSpawnPointAndIntervalEdges) {
  const f32 a = 1.1f, facing = 3.3f;
  const f32 x = -f32(f64(a) * f64(facing));
  // left is the interval truncated toward zero, minus one: 2.9 gives 2 then 1, and -2.5 gives -2
  // then -3. The conversion saturates, so 3e9 becomes 0x7FFFFFFF and leaves 0x7FFFFFFE; -3e9 and
  // not-a-number become 0x80000000, which wraps to 0x7FFFFFFF on the decrement.
  struct Case {
    f32 interval;
    u32 left;
  } const cases[] = {{2.9f, 1},
                     {-2.5f, 0xFFFFFFFD},
                     {3e9f, 0x7FFFFFFE},
                     {-3e9f, 0x7FFFFFFF},
                     {std::numeric_limits<f32>::quiet_NaN(), 0x7FFFFFFF},
                     {0.0f, 0xFFFFFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interval);
    DownHook t;
    joint_at(t, x, 1.0f);
    t.f.set_f32(kAttrs + 0xBC, a);
    t.f.set_f32(kAttrs + 0xC0, 6e-8f);
    t.f.set_f32(kAttrs + 0xB8, c.interval);
    t.set_field(0x2C, facing);
    // 0xC1 has the top bit set, the one the special's entries clear, and 0x2200 is zero, so the
    // blizzard is sent by the running spawner without a start signal.
    t.f.set_u8(kFighter + 0x2344, 0xC1);
    t.f.set_u32(kFighter + 0x2200, 0);
    t.run(kDownHook);
    EXPECT_EQ(t.f.calls_to(kJointPos).at(0).arg(3), joint(26));
    const auto sent = t.f.calls_to(kBlizzard).at(0);
    EXPECT_EQ(sent.arg(3), kGObj);
    EXPECT_EQ(std::bit_cast<u32>(t.single(sent.arg(4))), std::bit_cast<u32>(fused(a, facing, x)));
    EXPECT_EQ(t.single(sent.arg(4) + 4), 1.0f + 6e-8f);
    EXPECT_EQ(sent.farg(1), f64(facing));
    EXPECT_EQ(t.word(0x2340), c.left);
  }
}

}  // namespace
}  // namespace korv::game::ft_tarsk_neutral_down_hooks_test
