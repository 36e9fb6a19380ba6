// Tarsk's paired side-special animations with the partner's state query
// ported (no stand-in between them): the paired state lasts while the
// partner is in its own side-special states and ends, uncoupling both
// fighters, once it is not, also when the slot has no partner at all; the
// order of the pair hooks' clearing; the air twin's two endings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "climbing_pair_fixture.h"

namespace korv::game::ft_tarsk_side_pair_test {
namespace {

using climbing_pair_test::kAttrs;
using climbing_pair_test::kGetEntity;
using climbing_pair_test::kPartnerFighter;
using climbing_pair_test::kPartnerGObj;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kS2Anim = 0x8011FCD0, kAirS2Anim = 0x8011FE48, kInState = 0x80123B10;
constexpr u32 kFramesLeft = 0x8006F238, kPartSetRotX = 0x8007592C, kUnkSetFlag = 0x8006CFBC;
constexpr u32 kWait = 0x8008A2BC, kFall = 0x800CC730, kJumpsUsed = 0x8007D60C, kSpecialFall = 0x80096900;

// The fighter's stores at an ending, in order: the coupling word +0x1A5C, the four pair hooks,
// then the coupling word once more. The partner's own word lies in another structure and is
// checked apart from this list.
const std::vector<std::string> kEndStores = {"80611A5C: 00000000", "806121DC: 00000000", "806121E4: 00000000",
                                             "806121D4: 00000000", "806121D8: 00000000", "80611A5C: 00000000"};

// Starts coupled in both directions with nonzero hooks, so each clearing shows. The 2.5 at +0x70
// makes the air twin end in the special fall unless a test changes it.
struct TarskSidePair : climbing_pair_test::PairFixture {
  TarskSidePair() : PairFixture("vantor/ft/kinds/ftTarsk/fttarskspecials") {
    f.register_unit("vantor/ft/kinds/ftWevra/ftwevraspecials");
    f.set_u32(kFighter + 0x1A5C, kPartnerGObj);
    f.set_u32(kPartnerFighter + 0x1A5C, kGObj);
    for (const u32 off : {0x21DCu, 0x21E4u, 0x21D4u, 0x21D8u}) f.set_u32(kFighter + off, 0x8011F060);
    f.set_f32(kAttrs + 0x70, 2.5f);
  }
  void plant_ground() {
    // The position in the list is the call site, which is why kUnkSetFlag and the ported kInState
    // are listed in their places; the second list names the callee that is left to run for real.
    plant(kS2Anim, {kGetEntity, kFramesLeft, kInState, kPartSetRotX, kUnkSetFlag, kUnkSetFlag, kWait}, {kInState});
  }
  void plant_air() {
    plant(kAirS2Anim,
          {kGetEntity, kFramesLeft, kInState, kPartSetRotX, kUnkSetFlag, kUnkSetFlag, kFall, kJumpsUsed, kSpecialFall},
          {kInState});
  }
  // Any of the three follow-up states counts as an ending, so one check serves both the ground and
  // the air twin.
  bool ended() { return !f.calls_to(kWait).empty() || !f.calls_to(kFall).empty() || !f.calls_to(kSpecialFall).empty(); }
};

TEST_F(TarskSidePair, ThePairedStateLastsWhileThePartnerIsInItsStates) {
  // 359 and 360 hold the pairing; 358 and 361 test the edges of that range. 0x80000167 is 359 with
  // the top bit set and must end it.
  struct Case {
    u32 partner_state;
    bool ends;
  } const cases[] = {{358, true}, {359, false}, {360, false}, {361, true}, {0x80000167, true}, {0, true}};
  for (const u32 fn : {kS2Anim, kAirS2Anim}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << c.partner_state);
      TarskSidePair t;
      fn == kS2Anim ? t.plant_ground() : t.plant_air();
      t.answer(kFramesLeft, 2);  // frames left: any nonzero answer
      t.f.set_u32(kPartnerFighter + 0x10, c.partner_state);
      t.run(fn);
      EXPECT_EQ(t.ended(), c.ends);
      EXPECT_EQ(t.word(0x1A5C), c.ends ? 0u : kPartnerGObj);
      EXPECT_EQ(t.partner_word(0x1A5C), c.ends ? 0u : kGObj);
      if (!c.ends) {
        EXPECT_TRUE(t.fighter_stores().empty());
      }
    }
  }
}

TEST_F(TarskSidePair, AMissingPartnerEndsThePairedState) {
  for (const u32 fn : {kS2Anim, kAirS2Anim}) {
    TarskSidePair t;
    fn == kS2Anim ? t.plant_ground() : t.plant_air();
    t.partner_present(false);
    // Nonzero, so the animation still has frames to go and the ending can come from the missing
    // partner alone.
    t.answer(kFramesLeft, 0x80000000);
    t.run(fn);
    EXPECT_TRUE(t.ended()) << std::hex << fn;
    EXPECT_EQ(t.fighter_stores(), kEndStores);
    // The coupled fighter (still named in +0x1A5C) is uncoupled too.
    const auto flags = t.f.calls_to(kUnkSetFlag);
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_EQ(flags[0].arg(3), kGObj);
    EXPECT_EQ(flags[1].arg(3), kPartnerGObj);
    // The fighter's own flag from the first site, the coupled one's from the second.
    EXPECT_EQ(flags[0].lr, fn + 4 * 4 + 4);
    EXPECT_EQ(flags[1].lr, fn + 4 * 5 + 4);
    EXPECT_EQ(t.partner_word(0x1A5C), 0u);
  }
}

TEST_F(TarskSidePair, AnimationEndUncouplesWhateverThePartnerDoes) {
  for (const u32 fn : {kS2Anim, kAirS2Anim}) {
    TarskSidePair t;
    fn == kS2Anim ? t.plant_ground() : t.plant_air();
    t.answer(kFramesLeft, 0);
    // A state that would hold the pairing if frames were left, so the ending here is due to the
    // animation.
    t.f.set_u32(kPartnerFighter + 0x10, 359);
    t.run(fn);
    EXPECT_TRUE(t.ended()) << std::hex << fn;
    EXPECT_EQ(t.fighter_stores(), kEndStores);
    EXPECT_EQ(t.f.calls_to(kPartSetRotX).at(0).arg(3), kFighter);
    EXPECT_EQ(t.f.calls_to(kPartSetRotX).at(0).arg(4), 0u);
    EXPECT_EQ(t.f.calls_to(kPartSetRotX).at(0).farg(1), 0.0);
  }
}

TEST_F(TarskSidePair, UncoupledAlreadyOnlyTheOwnWordIsCleared) {
  plant_ground();
  // The other fighter is reached through this word. With it zero there is one flag call instead of
  // two, and the partner keeps its link.
  f.set_u32(kFighter + 0x1A5C, 0);
  answer(kFramesLeft, 0);
  run(kS2Anim);
  EXPECT_EQ(f.calls_to(kUnkSetFlag).size(), 1u);
  EXPECT_EQ(partner_word(0x1A5C), kGObj);
  EXPECT_EQ(f.calls_to(kWait).at(0).arg(3), kGObj);
}

TEST_F(TarskSidePair, TheAirTwinFallsPlainlyOrSpecially) {
  // Negative zero equals zero and falls plainly, while -1e-40 is a denormal and not zero: flushing
  // it to zero would wrongly pick the plain fall.
  for (const f32 landing : {0.0f, -0.0f, 2.5f, -1e-40f}) {
    SCOPED_TRACE(landing);
    TarskSidePair t;
    t.plant_air();
    t.f.set_f32(kAttrs + 0x70, landing);
    t.answer(kFramesLeft, 0);
    t.run(kAirS2Anim);
    const bool plain = landing == 0.0f;
    EXPECT_EQ(t.f.calls_to(kFall).size(), plain ? 1u : 0u);
    EXPECT_EQ(t.f.calls_to(kJumpsUsed).size(), plain ? 0u : 1u);
    if (!plain) {
      EXPECT_EQ(t.f.calls_to(kJumpsUsed).at(0).arg(3), kFighter);
      const auto fall = t.f.calls_to(kSpecialFall).at(0);
      EXPECT_EQ(fall.arg(3), kGObj);
      EXPECT_EQ(fall.arg(4), 1u);
      EXPECT_EQ(fall.arg(5), 0u);
      EXPECT_EQ(fall.arg(6), 1u);
      EXPECT_EQ(fall.farg(1), 1.0);
      EXPECT_EQ(fall.farg(2), f64(landing));
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_tarsk_side_pair_test
