// The second boss's defeat state on the port fixture: the entry's duration
// truncated as fctiwz does (saturating, NaN to the most negative), the held
// fighter released before the state change and only while held, the event
// counters choosing the first sound, the second, then none, the loop state
// only while time is left, the KO call when the countdown reaches 0, and the
// launch kept up by the physics callback.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::skarrum_defeat_state_test {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// kHeldGObj is only an identity to compare against: the entry has to pass this exact value to the
// release call.
constexpr u32 kKindData = 0x80630000, kAttributes = 0x80631000, kHeldGObj = 0x80640000;

constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4, ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 it_802F046C = 0x802F046C, lbAudioAx_800236B8 = 0x800236B8, lbAudioAx_8002438C = 0x8002438C;
constexpr u32 ft_800881D8 = 0x800881D8, ft_PlaySFX = 0x80088148, ftCo_800D4F24 = 0x800D4F24;
constexpr u32 ftSr_GrabUnk1_8015B800 = 0x8015B800;

constexpr u32 kDefeat = 0x8015ADD0, kDefeatAnim = 0x8015AF04, kDefeatLoopAnim = 0x8015B000,
              kDefeatPhys = 0x8015B140;

struct SkarrumDefeat : ft_state_test::FighterStateFixture {
  SkarrumDefeat() {
    f.register_unit("vantor/ft/kinds/ftSkarrum/ftskarrumtaggrab");
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttributes);
    stand_in(kChangeMotionState);
  }
  // The planted calls follow the order of the entry's call sites, repeated targets included: four,
  // then three of the next, then one each. Reordering them would move the sites away from the
  // calls they stand for.
  void plant_entry() {
    plant(kDefeat, {it_802F046C, it_802F046C, it_802F046C, it_802F046C, lbAudioAx_800236B8, lbAudioAx_800236B8,
                    lbAudioAx_800236B8, ftSr_GrabUnk1_8015B800, kChangeMotionState, ftAnim_8006EBA4, ft_800881D8,
                    ft_PlaySFX});
  }
  // Both animation callbacks, kDefeatAnim and kDefeatLoopAnim, have the same sequence of call
  // sites, so one list serves either address.
  void plant_anim(u32 anim) {
    plant(anim, {lbAudioAx_8002438C, lbAudioAx_8002438C, ftAnim_IsFramesRemaining, kChangeMotionState,
                 ftAnim_8006EBA4, ftCo_800D4F24});
  }
};

TEST_F(SkarrumDefeat, DurationIsTruncatedAndSaturated) {
  plant_entry();
  struct Case {
    f32 duration;
    u32 frames;
  };
  // Truncation goes towards zero, so -7.99 becomes -7 and not -8, and -0.5 becomes 0. Values of
  // 3.0e9 lie beyond the signed 32-bit range and stop at its ends.
  const Case cases[] = {
      {90.9f, 90},
      {-0.5f, 0},
      {-7.99f, u32(-7)},
      {3.0e9f, 0x7FFFFFFF},
      {-3.0e9f, 0x80000000},
      {std::numeric_limits<f32>::quiet_NaN(), 0x80000000},
      {std::numeric_limits<f32>::infinity(), 0x7FFFFFFF},
  };
  for (const Case& c : cases) {
    f.set_f32(kAttributes + 0x13C, c.duration);
    run(kDefeat);
    EXPECT_EQ(word(0x2348), c.frames) << c.duration;
  }
}

TEST_F(SkarrumDefeat, EntryReleasesAHeldFighterBeforeTheStateChangeAndResetsTheCounters) {
  plant_entry();
  f.set_f32(kAttributes + 0x12C, 6.5f);
  f.set_f32(kAttributes + 0x134, -2.25f);
  f.set_f32(kAttributes + 0x13C, 12.0f);
  // The second pass uses only the top bit, so a test for a positive value or for the low bit would
  // miss the held fighter. Every field is set again in each pass because the entry clears several
  // of them.
  for (const u32 holding : {0u, 0x80000000u}) {
    f.clear_calls();
    f.set_u32(kFighter + 0x2360, holding);
    f.set_u32(kFighter + 0x1A58, kHeldGObj);
    f.set_u32(kFighter + 0x2200, 5);
    f.set_u32(kFighter + 0x23A0, 9);
    f.set_u32(kFighter + 0x23A4, 9);
    // The three sound handles at +0x2378, +0x237C and +0x2380 all start as -1.
    for (u32 i = 0; i < 3; ++i) f.set_u32(kFighter + 0x2378 + 4 * i, 0xFFFFFFFF);
    set_field(0x80, 4.0f);
    run(kDefeat);
    const std::vector<u32> calls = order();
    const auto change = std::find(calls.begin(), calls.end(), kChangeMotionState);
    const auto release = std::find(calls.begin(), calls.end(), ftSr_GrabUnk1_8015B800);
    // With a fighter held, the release must come earlier in the call order than the state change.
    // Without one, it must not appear at all.
    if (holding) {
      ASSERT_NE(release, calls.end());
      EXPECT_LT(release - calls.begin(), change - calls.begin());
      EXPECT_EQ(f.calls_to(ftSr_GrabUnk1_8015B800).at(0).arg(3), kHeldGObj);
    } else {
      EXPECT_EQ(release, calls.end());
    }
    // The entry leaves the holding word as it found it, even after a release.
    EXPECT_EQ(word(0x2360), holding);
    // Handles of -1 are handed on as they are, and kept.
    for (const auto& stop : f.calls_to(lbAudioAx_800236B8)) EXPECT_EQ(stop.arg(3), 0xFFFFFFFFu);
    EXPECT_EQ(word(0x2380), 0xFFFFFFFFu);
    EXPECT_EQ(word(0x2200), 0u);
    EXPECT_EQ(word(0x23A0), 0u);
    EXPECT_EQ(word(0x23A4), 0u);
    // Comparing the raw word with 0 demands positive zero. The 4.0 set before the call shows that
    // the field is really reset, while +0x84 and +0x88 take their values from attributes 0x12C and
    // 0x134.
    EXPECT_EQ(word(0x80), 0u);
    EXPECT_EQ(field(0x84), 6.5f);
    EXPECT_EQ(field(0x88), -2.25f);
    const auto first = f.calls_to(ft_800881D8).at(0);
    EXPECT_EQ(first.arg(3), kFighter);
    EXPECT_EQ(first.arg(4), 320023u);
    EXPECT_EQ(first.arg(5), 127u);
    EXPECT_EQ(first.arg(6), 64u);
    const auto second = f.calls_to(ft_PlaySFX).at(0);
    EXPECT_EQ(second.arg(3), kFighter);
    EXPECT_EQ(second.arg(4), 320025u);
    EXPECT_EQ(second.arg(5), 127u);
    EXPECT_EQ(second.arg(6), 64u);
  }
}

// The sound of each event for the two counts, events raised one per frame.
TEST_F(SkarrumDefeat, EventsPlayTheFirstSoundThenTheSecondThenNothing) {
  struct Case {
    u32 n1, n2;
    std::vector<u32> sounds;  // per event, 0 for none
  };
  // The first count gives how many events play 530002 and the second how many after that play
  // 530003. With {2, 1}, events one and two play the first sound, event three the second, and
  // later ones are silent.
  const std::vector<Case> cases{
      {2, 1, {530002, 530002, 530003, 0, 0}},
      {0, 2, {530003, 530003, 0, 0}},
      {0, 0, {0, 0, 0}},
      {1, 0, {530002, 0, 0}},
      {u32(-1), 1, {530003, 0}},  // a negative first count: the first event is already past it
      {0x7FFFFFFF, 0, {530002, 530002}},
  };
  for (const u32 anim : {kDefeatAnim, kDefeatLoopAnim}) {
    plant_anim(anim);
    // With animation frames remaining and a countdown of 1000, neither the loop change nor the
    // knock-out gets in the way of the sound checks.
    answer(ftAnim_IsFramesRemaining, 1);
    for (const Case& c : cases) {
      f.set_u32(kAttributes + 0x124, c.n1);
      f.set_u32(kAttributes + 0x128, c.n2);
      f.set_u32(kFighter + 0x23A0, 0);
      f.set_u32(kFighter + 0x23A4, 0);
      f.set_u32(kFighter + 0x2348, 1000);
      std::vector<u32> heard;
      for (std::size_t e = 0; e < c.sounds.size(); ++e) {
        f.clear_calls();
        // The event variable alternates between 1 and the top bit alone, so any test narrower than
        // "not zero" would lose every second event.
        f.set_u32(kFighter + 0x2200, e % 2 ? 0x80000000 : 1);
        run(anim);
        const auto played = f.calls_to(lbAudioAx_8002438C);
        heard.push_back(played.empty() ? 0 : played.at(0).arg(3));
        EXPECT_LE(played.size(), 1u);
        // The callback must clear the variable, or one event would count again on the next frame.
        EXPECT_EQ(word(0x2200), 0u);
      }
      EXPECT_EQ(heard, c.sounds) << std::hex << anim << " " << c.n1 << " " << c.n2;
      // The event counter keeps rising after the sounds have run out; with {2, 1} it ends at 5
      // although only three sounds played.
      EXPECT_EQ(word(0x23A0), u32(c.sounds.size()));
    }
    // No event: the counters and the variable stay.
    f.clear_calls();
    f.set_u32(kFighter + 0x2200, 0);
    f.set_u32(kFighter + 0x23A0, 3);
    run(anim);
    EXPECT_TRUE(f.calls_to(lbAudioAx_8002438C).empty());
    EXPECT_EQ(word(0x23A0), 3u);
  }
}

TEST_F(SkarrumDefeat, TheCountdownLoopsWhileTimeIsLeftAndKnocksOutAtZero) {
  plant_anim(kDefeatAnim);
  struct Case {
    u32 left, frames_left;
    bool loops, knocked_out;
  };
  // The loop decision uses the countdown before it is lowered, the knock-out the value after. So
  // {1, 0} does both: 1 is above 0, and 1 - 1 is 0. The row 0x80000000 pins this down, since it
  // drops to 0x7FFFFFFF, which is positive, and still must not loop. A countdown that starts at 0
  // goes to -1 and never triggers the knock-out on that frame.
  const Case cases[] = {
      {5, 0, true, false}, {5, 1, false, false}, {1, 0, true, true},  {1, 1, false, true},
      {0, 0, false, false}, {u32(-3), 0, false, false}, {0x80000000, 0, false, false},
  };
  // Clearing the event variable keeps the sound calls out of these cases, and clearing the call
  // log keeps one case's state changes from counting in the next.
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kFighter + 0x2200, 0);
    f.set_u32(kFighter + 0x2348, c.left);
    answer(ftAnim_IsFramesRemaining, c.frames_left);
    run(kDefeatAnim);
    // The countdown goes down by one in every case, including those already at or below zero, with
    // no stop at 0.
    EXPECT_EQ(word(0x2348), c.left - 1) << c.left;
    const auto changes = state_changes();
    EXPECT_EQ(changes.size(), c.loops ? 1u : 0u) << c.left << " " << c.frames_left;
    if (c.loops) {
      EXPECT_EQ(changes[0].state, 386u);
      EXPECT_EQ(changes[0].frame, 0.0);
      EXPECT_EQ(changes[0].rate, 1.0);
      EXPECT_EQ(f.calls_to(ftAnim_8006EBA4).size(), 1u);
    }
    const auto ko = f.calls_to(ftCo_800D4F24);
    EXPECT_EQ(ko.size(), c.knocked_out ? 1u : 0u) << c.left;
    if (c.knocked_out) {
      EXPECT_EQ(ko[0].arg(3), kGObj);
      EXPECT_EQ(ko[0].arg(4), 0u);
    }
  }
}

// Two frames add -0.375 twice, taking 2.0 to 1.25. The step of 1.0e-8 is far below the spacing of
// singles near 1.0, about 1.2e-7, so it vanishes on each add; summing in double precision would
// let it build up. The 7.0 at +0x80 shows that this component is left alone.
TEST_F(SkarrumDefeat, PhysicsKeepsAddingTheLaunch) {
  f.set_f32(kAttributes + 0x130, -0.375f);
  f.set_f32(kAttributes + 0x138, 1.0e-8f);
  set_field(0x80, 7.0f);
  set_field(0x84, 2.0f);
  set_field(0x88, 1.0f);
  run(kDefeatPhys);
  run(kDefeatPhys);
  EXPECT_EQ(field(0x80), 7.0f);
  EXPECT_EQ(field(0x84), 1.25f);
  EXPECT_EQ(field(0x88), 1.0f);  // each single add rounds the tiny step away
  EXPECT_EQ(fighter_stores().size(), 2u);
}

}  // namespace
}  // namespace korv::game::skarrum_defeat_state_test
