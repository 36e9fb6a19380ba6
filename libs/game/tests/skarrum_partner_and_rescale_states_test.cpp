// The second boss's squeezing, two-boss, cancel, finger gun 2, back crush and
// wait 1_1 states on the port fixture: what each entry hands the state change
// and its callees, when it writes the record, which way each Anim callback
// goes on, and the rescaling counter and follow timer at their edges.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::skarrum_partner_and_rescale_states_test {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using ft_state_test::kPointerCall;

constexpr u32 kKindData = 0x80630000, kAttributes = 0x80631000, kJoint = 0x80660000;
// Used only as a handle: the tests compare and store this address and put no data behind it.
constexpr u32 kVastrumGObj = 0x80670000;

constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4, ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 Fighter_UnkSetFlag = 0x8006CFBC, ftSr_GrabUnk1_8015BC88 = 0x8015BC88;
constexpr u32 ftBossLib_GetFighterGObj = 0x8015C3E8, ftBossLib_8015C2E0 = 0x8015C2E0;
constexpr u32 ftBossLib_8015C358 = 0x8015C358, ftBossLib_8015C5F8 = 0x8015C5F8;
constexpr u32 ftBossLib_8015C208 = 0x8015C208, ftBossLib_8015BF74 = 0x8015BF74, ftBossLib_8015C190 = 0x8015C190;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 ftSr_Init_801592D4 = 0x801592D4, ftSr_Init_80158F34 = 0x80158F34;

// These are the functions under test. The first is also a callee, since the cancel animation goes
// on into it.
constexpr u32 kSqueezing0Entry = 0x8015A184, kSqueezing1Entry = 0x8015A2B0, kSqueezing1Anim = 0x8015A318;
constexpr u32 kSqueezeEntry = 0x8015A3F4, kSqueezeAnim = 0x8015A464, kThrowEntry = 0x8015A560,
              kThrowAnim = 0x8015A5D0;
constexpr u32 kCancelEntry = 0x8015A030, kCancelAnim = 0x8015A0C4, kCancelPhys = 0x8015A150;
constexpr u32 kCaughtEntry = 0x8015ABD0, kMissedEntry = 0x8015AC50, kFingerGun2Anim = 0x8015ACD0;
constexpr u32 kBackCrushEntry = 0x801597F0, kBackCrushAnim = 0x80159858;
constexpr u32 kWait11Entry = 0x80159AA4, kWait11Anim = 0x80159D04, kWait11Phys = 0x80159ED0;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

struct SkarrumStates : ft_state_test::FighterStateFixture {
  SkarrumStates() {
    for (const char* unit :
         {"vantor/ft/kinds/ftSkarrum/ftskarrumsqueezing0", "vantor/ft/kinds/ftSkarrum/ftskarrumsqueezing1",
          "vantor/ft/kinds/ftSkarrum/ftskarrumsqueeze", "vantor/ft/kinds/ftSkarrum/ftskarrumthrow",
          "vantor/ft/kinds/ftSkarrum/ftskarrumcancel", "vantor/ft/kinds/ftSkarrum/ftskarrumfingergun2",
          "vantor/ft/kinds/ftSkarrum/ftskarrumbackcrush", "vantor/ft/kinds/ftSkarrum/ftskarrumwait11"})
      f.register_unit(unit);
    // The code under test reaches its attributes through the record's +0x10C and then +4, and its
    // joint through the object's +0x28. One test later sets the joint pointer to zero to reach the
    // asserts.
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttributes);
    f.set_u32(kGObj + 0x28, kJoint);
    // The state change leaves the argument registers as a called function may.
    stand_in(kChangeMotionState, [](rt::Cpu& c) {
      // PowerPC callees may overwrite r4 to r12. Code that left an argument in one of them across
      // the state change, such as the back crush's follow-up in r4, would go on with 0xBAD00004.
      for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = 0xBAD00000 + r;
    });
  }
  // What the record held when the new state's first animation frame ran.
  void watch_at_first_frame(const std::vector<u32>& offsets) {
    stand_in(ftAnim_8006EBA4, [this, offsets](rt::Cpu& c) {
      for (const u32 o : offsets) seen.push_back(rt::read32(c, kFighter + o));
    });
  }
  void velocity(f32 x, f32 y, f32 z) {
    set_field(0x80, x);
    set_field(0x84, y);
    set_field(0x88, z);
  }
  std::vector<u32> seen;
};

// Exactly one state change may have been recorded since the calls were last cleared. A failed
// ASSERT_EQ leaves only this helper, so the calling test carries on with its own checks.
void expect_plain_entry(const std::vector<ft_state_test::StateChange>& changes, u32 state) {
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].gobj, kGObj);
  EXPECT_EQ(changes[0].state, state);
  EXPECT_EQ(changes[0].flags, 0u);
  EXPECT_EQ(changes[0].partner, 0u);
  EXPECT_EQ(changes[0].frame, 0.0);
  EXPECT_EQ(changes[0].rate, 1.0);
  EXPECT_EQ(changes[0].blend, 0.0);
}

TEST_F(SkarrumStates, SqueezingZeroStartsStillAtItsPointAfterTheFirstFrame) {
  plant(kSqueezing0Entry, {kChangeMotionState, ftAnim_8006EBA4});
  watch_at_first_frame({0xB0, 0xB4, 0x80, 0x84, 0x88});
  // The target point comes from the attributes at +0xE4 and +0xE8. It differs from the seeded
  // position, so the values seen at the first frame tell an early write from a late one.
  f.set_f32(kAttributes + 0xE4, -123.5f);
  f.set_f32(kAttributes + 0xE8, 77.25f);
  set_field(0xB0, 5.0f);
  set_field(0xB4, 6.0f);
  set_field(0xB8, 7.5f);
  velocity(1.5f, -2.5f, 3.5f);
  run(kSqueezing0Entry);
  expect_plain_entry(state_changes(), 376);
  EXPECT_EQ(f.calls_to(ftAnim_8006EBA4).at(0).arg(3), kGObj);
  EXPECT_EQ(seen, (std::vector<u32>{ft_state_test::bits(5.0f), ft_state_test::bits(6.0f),
                                    ft_state_test::bits(1.5f), ft_state_test::bits(-2.5f),
                                    ft_state_test::bits(3.5f)}));
  EXPECT_EQ(field(0xB0), -123.5f);
  EXPECT_EQ(field(0xB4), 77.25f);
  EXPECT_EQ(field(0xB8), 7.5f);  // depth stays
  // The velocity is cleared z first, then y, then x.
  std::vector<std::string> velocity_stores;
  // Each store text begins with its eight-digit address, and rfind with position 0 works as a
  // starts-with test. Only the address is kept, as the order is what matters here.
  for (const std::string& s : fighter_stores())
    if (s.rfind("80610080", 0) == 0 || s.rfind("80610084", 0) == 0 || s.rfind("80610088", 0) == 0)
      velocity_stores.push_back(s.substr(0, 8));
  EXPECT_EQ(velocity_stores, (std::vector<std::string>{"80610088", "80610084", "80610080"}));
  EXPECT_EQ(word(0x80), 0u);
  EXPECT_EQ(word(0x84), 0u);
  EXPECT_EQ(word(0x88), 0u);
}

// The first boss is looked up as fighter 27 before the state changes, and the answer is stored
// even when it is zero. Squeeze and throw also clear the sound request at +0x2204, while squeezing
// 1 leaves it as it was.
TEST_F(SkarrumStates, PartnerEntriesNameTheFirstBossOrNobody) {
  struct Case {
    u32 entry;
    u32 state;
    bool clears_sound_request;
  };
  for (const Case c : {Case{kSqueezing1Entry, 377, false}, Case{kSqueezeEntry, 378, true},
                       Case{kThrowEntry, 379, true}}) {
    for (const u32 partner : {kVastrumGObj, 0u}) {
      f.clear_calls();
      plant(c.entry, {ftBossLib_GetFighterGObj, kChangeMotionState, ftAnim_8006EBA4});
      answer(ftBossLib_GetFighterGObj, partner);
      // Without this stale value, an entry that skipped the store for a zero partner would still
      // pass.
      f.set_u32(kFighter + 0x1A5C, 0xDEADBEEF);
      f.set_u32(kFighter + 0x2204, 0x80000001);
      run(c.entry);
      EXPECT_EQ(order(), (std::vector<u32>{ftBossLib_GetFighterGObj, kChangeMotionState, ftAnim_8006EBA4}));
      EXPECT_EQ(f.calls_to(ftBossLib_GetFighterGObj).at(0).arg(3), 27u);
      EXPECT_EQ(word(0x1A5C), partner) << c.state;
      expect_plain_entry(state_changes(), c.state);
      EXPECT_EQ(word(0x2204), c.clears_sound_request ? 0u : 0x80000001u) << c.state;
    }
  }
}

// The partner tests are made in order and stop at the first that holds; the
// end sets the flag, drops the partner and goes back to waiting.
struct PartnerCase {
  // The first three fields are the answers given to the three questions. Calls is the complete
  // expected order, including the two closing calls when ends is true.
  u32 down, asleep, frames_left;
  std::vector<u32> calls;
  bool ends;
};

std::vector<PartnerCase> partner_cases() {
  const std::vector<u32> end{Fighter_UnkSetFlag, ftSr_GrabUnk1_8015BC88};
  auto with_end = [&](std::vector<u32> v) {
    v.insert(v.end(), end.begin(), end.end());
    return v;
  };
  // Each answer is tested as a whole word against zero: 0x100 has a zero low byte and 0x80000000
  // only the sign bit, yet both end the state. For the animation it is the other way round, since
  // only zero frames left ends it, so 0xFFFFFFFF goes on.
  return {
      {0, 0, 1, {ftBossLib_8015C2E0, ftBossLib_8015C358, ftAnim_IsFramesRemaining}, false},
      {0, 0, 0, with_end({ftBossLib_8015C2E0, ftBossLib_8015C358, ftAnim_IsFramesRemaining}), true},
      {1, 0, 1, with_end({ftBossLib_8015C2E0}), true},
      {0x100, 1, 1, with_end({ftBossLib_8015C2E0}), true},
      {0, 0x80000000, 1, with_end({ftBossLib_8015C2E0, ftBossLib_8015C358}), true},
      {0, 0, 0xFFFFFFFF, {ftBossLib_8015C2E0, ftBossLib_8015C358, ftAnim_IsFramesRemaining}, false},
  };
}

TEST_F(SkarrumStates, SqueezingOneEndsWithTheFirstBossDownAsleepOrAtTheAnimationEnd) {
  // The sites follow the order of the code, not of any one run; a row that stops early simply
  // never reaches the later ones.
  plant(kSqueezing1Anim, {ftBossLib_8015C2E0, ftBossLib_8015C358, ftAnim_IsFramesRemaining, Fighter_UnkSetFlag,
                          ftSr_GrabUnk1_8015BC88});
  for (const PartnerCase& c : partner_cases()) {
    f.clear_calls();
    answer(ftBossLib_8015C2E0, c.down);
    answer(ftBossLib_8015C358, c.asleep);
    answer(ftAnim_IsFramesRemaining, c.frames_left);
    f.set_u32(kFighter + 0x1A5C, kVastrumGObj);
    run(kSqueezing1Anim);
    EXPECT_EQ(order(), c.calls) << c.down << " " << c.asleep << " " << c.frames_left;
    // Ending has to drop the partner link, while a state that goes on must keep it.
    EXPECT_EQ(word(0x1A5C), c.ends ? 0u : kVastrumGObj);
    if (c.ends) {
      EXPECT_EQ(f.calls_to(Fighter_UnkSetFlag).at(0).arg(3), kGObj);
      EXPECT_EQ(f.calls_to(ftSr_GrabUnk1_8015BC88).at(0).arg(3), kGObj);
    } else {
      EXPECT_EQ(f.calls_to(ftAnim_IsFramesRemaining).at(0).arg(3), kGObj);
    }
  }
}

// A non-zero request plays the sound and is then cleared, so the next frame finds nothing to play.
// This happens apart from the ending: with a request and no frames left, one call both plays the
// sound and returns to waiting.
TEST_F(SkarrumStates, TwoBossActionsPlayTheAskedSoundOnceAlsoOnTheirLastFrame) {
  for (const u32 anim : {kSqueezeAnim, kThrowAnim}) {
    plant(anim, {ftBossLib_8015C5F8, ftBossLib_8015C2E0, ftBossLib_8015C358, ftAnim_IsFramesRemaining,
                 Fighter_UnkSetFlag, ftSr_GrabUnk1_8015BC88});
    struct Case {
      u32 request;
      u32 frames_left;
    };
    // The four rows combine request and no request with the animation running and over. 0x80000000
    // shows that any set bit counts as a request.
    for (const Case c : {Case{1, 0}, Case{0x80000000, 1}, Case{0, 0}, Case{0, 1}}) {
      f.clear_calls();
      answer(ftBossLib_8015C2E0, 0);
      answer(ftBossLib_8015C358, 0);
      answer(ftAnim_IsFramesRemaining, c.frames_left);
      f.set_u32(kFighter + 0x2204, c.request);
      f.set_u32(kFighter + 0x1A5C, kVastrumGObj);
      run(anim);
      const auto sounds = f.calls_to(ftBossLib_8015C5F8);
      EXPECT_EQ(sounds.size(), c.request ? 1u : 0u) << std::hex << anim << " " << c.request;
      if (!sounds.empty()) {
        EXPECT_EQ(sounds[0].arg(3), kGObj);
      }
      EXPECT_EQ(word(0x2204), 0u);
      EXPECT_EQ(f.calls_to(ftSr_GrabUnk1_8015BC88).size(), c.frames_left ? 0u : 1u);
      EXPECT_EQ(word(0x1A5C), c.frames_left ? kVastrumGObj : 0u);
    }
    // The partner tests stop as the squeezing ones do.
    for (const PartnerCase& c : partner_cases()) {
      f.clear_calls();
      // With no request the sound call drops out, so the same expected call lists fit these
      // functions too.
      f.set_u32(kFighter + 0x2204, 0);
      answer(ftBossLib_8015C2E0, c.down);
      answer(ftBossLib_8015C358, c.asleep);
      answer(ftAnim_IsFramesRemaining, c.frames_left);
      f.set_u32(kFighter + 0x1A5C, kVastrumGObj);
      run(anim);
      EXPECT_EQ(order(), c.calls) << std::hex << anim;
    }
  }
}

TEST_F(SkarrumStates, CancelStartsOnTheOpponentsXAndSteersWithoutRootMotion) {
  plant(kCancelEntry, {kChangeMotionState, ftAnim_8006EBA4, ftBossLib_8015C208});
  stand_in(ftBossLib_8015C208, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], ft_state_test::bits(-612.75f));
    rt::write32(c, c.regs.gpr[4] + 4, ft_state_test::bits(44.0f));
    rt::write32(c, c.regs.gpr[4] + 8, ft_state_test::bits(9.0f));
  });
  f.set_f32(kAttributes + 0xE0, 333.5f);
  set_field(0xB0, 1.0f);
  set_field(0xB4, 2.0f);
  velocity(4.0f, 5.0f, 6.0f);
  run(kCancelEntry);
  expect_plain_entry(state_changes(), 375);
  const auto nearest = f.calls_to(ftBossLib_8015C208).at(0);
  EXPECT_EQ(nearest.arg(3), kGObj);
  // The buffer's place in the guest stack frame is checked as well: 0x10 above the callee-time
  // stack pointer, in a frame of 48 bytes.
  EXPECT_EQ(nearest.arg(4), nearest.sp + 0x10);
  EXPECT_EQ(testing::kStackTop - nearest.sp, 48u);
  EXPECT_EQ(field(0xB0), -612.75f);
  EXPECT_EQ(field(0xB4), 333.5f);
  std::vector<std::string> velocity_stores;
  for (const std::string& s : fighter_stores())
    if (s.rfind("80610080", 0) == 0 || s.rfind("80610084", 0) == 0 || s.rfind("80610088", 0) == 0)
      velocity_stores.push_back(s.substr(0, 8));
  EXPECT_EQ(velocity_stores, (std::vector<std::string>{"80610088", "80610084", "80610080"}));

  plant(kCancelPhys, {ftBossLib_8015BF74});
  f.set_f32(kAttributes + 0xDC, 0.3f);
  f.clear_calls();
  run(kCancelPhys);
  // The whole call list is compared, so a root motion call or a clamp in this callback would fail
  // here.
  EXPECT_EQ(order(), (std::vector<u32>{ftBossLib_8015BF74}));
  EXPECT_EQ(f.calls_to(ftBossLib_8015BF74).at(0).arg(3), kGObj);
  // 0.3 is not exact in binary, so the expected value is the single widened to double; the plain
  // literal 0.3 would not compare equal.
  EXPECT_EQ(f.calls_to(ftBossLib_8015BF74).at(0).farg(1), f64(0.3f));

  // The cancel animation leads into the squeezing 0 entry tested above, so here that address
  // stands as a callee.
  constexpr u32 ftSr_Init_8015A184 = kSqueezing0Entry;
  plant(kCancelAnim, {ftAnim_IsFramesRemaining, ftSr_Init_8015A184});
  // The pass with zero frames comes last because the check after the loop reads the calls that
  // pass recorded.
  for (const u32 frames_left : {1u, 0u}) {
    f.clear_calls();
    set_field(0x80, 8.5f);
    answer(ftAnim_IsFramesRemaining, frames_left);
    run(kCancelAnim);
    EXPECT_EQ(f.calls_to(ftSr_Init_8015A184).size(), frames_left ? 0u : 1u);
    EXPECT_EQ(field(0x80), frames_left ? 8.5f : 0.0f);
  }
  EXPECT_EQ(f.calls_to(ftSr_Init_8015A184).at(0).arg(3), kGObj);
}

// Both entries wait until the first animation frame has run before they write the aim point, each
// from its own pair of attributes, with the third coordinate set to zero. The animation callback
// then chooses the next state by whether the flag at +0x2360 is exactly 1.
TEST_F(SkarrumStates, FingerGunTwoAimsAfterItsFirstFrameAndGoesOnByTheCatchFlag) {
  struct Entry {
    u32 addr, state, x_at, y_at;
  };
  for (const Entry e : {Entry{kCaughtEntry, 365, 0xD0, 0xD4}, Entry{kMissedEntry, 366, 0x18, 0x1C}}) {
    f.clear_calls();
    seen.clear();
    plant(e.addr, {kChangeMotionState, ftAnim_8006EBA4});
    watch_at_first_frame({0x234C, 0x2350, 0x2354});
    // Each attribute holds a value made from its own offset, so a wrong read names its source:
    // 0xD0 is 208 and gives -208.25, 0x18 is 24 and gives -24.25.
    for (const u32 o : {0x18u, 0x1Cu, 0xD0u, 0xD4u}) f.set_f32(kAttributes + o, -f32(o) - 0.25f);
    for (const u32 o : {0x234Cu, 0x2350u, 0x2354u}) f.set_u32(kFighter + o, 0x7FC00000);
    run(e.addr);
    expect_plain_entry(state_changes(), e.state);
    // The round brackets matter: they make three equal elements, whereas braces would make a list
    // of the two numbers.
    EXPECT_EQ(seen, (std::vector<u32>(3, 0x7FC00000))) << e.state;
    EXPECT_EQ(field(0x234C), -f32(e.x_at) - 0.25f);
    EXPECT_EQ(field(0x2350), -f32(e.y_at) - 0.25f);
    EXPECT_EQ(word(0x2354), 0u);
  }

  plant(kFingerGun2Anim, {ftAnim_IsFramesRemaining, ftSr_Init_801592D4, ftSr_Init_80158F34});
  struct Case {
    u32 frames_left, caught;
    std::vector<u32> next;
  };
  // The whole word is compared with 1. The values 2, 0x80000001 and 0x101 are non-zero, and the
  // last two even have bit 0 set, yet they take the same way as 0.
  const std::vector<Case> cases{
      {1, 1, {}},
      {0, 1, {ftSr_Init_801592D4}},
      {0, 0, {ftSr_Init_80158F34}},
      {0, 2, {ftSr_Init_80158F34}},
      {0, 0x80000001, {ftSr_Init_80158F34}},
      {0, 0x101, {ftSr_Init_80158F34}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    answer(ftAnim_IsFramesRemaining, c.frames_left);
    f.set_u32(kFighter + 0x2360, c.caught);
    run(kFingerGun2Anim);
    // The first call is the animation query, so the list from the second call on shows just the
    // state chosen, or nothing while frames remain.
    std::vector<u32> next = targets_since(1);
    EXPECT_EQ(next, c.next) << std::hex << c.caught;
    if (!c.next.empty()) {
      EXPECT_EQ(f.calls_to(c.next[0]).at(0).arg(3), kGObj);
    }
  }
}

// The entry gets a function address as its second argument, keeps it at +0x2344 after the first
// frame, and the animation callback calls it with the object once no frames are left. The address
// must therefore survive both calls the entry makes.
TEST_F(SkarrumStates, BackCrushKeepsItsFollowUpAndCallsItAtTheAnimationEnd) {
  constexpr u32 kFollowUp = 0x80159908;
  plant(kBackCrushEntry, {kChangeMotionState, ftAnim_8006EBA4});
  watch_at_first_frame({0x2344});
  f.set_u32(kFighter + 0x2344, 0x11111111);
  // The record keeps the address as given, here 0x8015990B, but the call must land on 0x80159908:
  // a PowerPC branch through a register ignores the lowest two bits.
  f.cpu().regs.gpr[4] = kFollowUp + 3;  // low bits as a caller may leave them
  run(kBackCrushEntry, kGObj);
  expect_plain_entry(state_changes(), 371);
  EXPECT_EQ(seen, (std::vector<u32>{0x11111111}));
  EXPECT_EQ(word(0x2344), kFollowUp + 3);

  plant(kBackCrushAnim, {ftAnim_IsFramesRemaining, kPointerCall});
  stand_in(kFollowUp);
  for (const u32 frames_left : {1u, 0u}) {
    f.clear_calls();
    answer(ftAnim_IsFramesRemaining, frames_left);
    run(kBackCrushAnim);
    EXPECT_EQ(f.calls_to(kFollowUp).size(), frames_left ? 0u : 1u);
  }
  const auto follow = f.calls_to(kFollowUp).at(0);
  EXPECT_EQ(follow.arg(3), kGObj);
  // Sites count from zero, so 1 is the indirect call after the animation query. The return address
  // shows that the call came from there.
  EXPECT_EQ(follow.lr, site(kBackCrushAnim, 1));
}

// The reappearing entry with no scale steps: each axis's step is a division by
// 0.0 under the guest's single-precision rules; the s32 attributes are
// converted to single (rounded to nearest).
TEST_F(SkarrumStates, ReappearingWithNoStepsDividesByZeroAndConvertsTheCounts) {
  plant(kWait11Entry, {kChangeMotionState, ftAnim_8006EBA4, ftBossLib_8015C208});
  // The y of 1000 is a decoy: the height has to come from the attribute at +0xF4.
  stand_in(ftBossLib_8015C208, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], ft_state_test::bits(-48.5f));
    rt::write32(c, c.regs.gpr[4] + 4, ft_state_test::bits(1000.0f));
  });
  // With this flag word the joint must not be marked dirty again, which is what the empty call
  // list below checks.
  f.set_u32(kJoint + 0x14, 0x40);
  // The three scales lie above, on and below the target of 0.5, so dividing their differences by
  // zero gives plus infinity, NaN and minus infinity in turn.
  f.set_f32(kJoint + 0x2C, 2.0f);
  f.set_f32(kJoint + 0x30, 0.5f);
  f.set_f32(kJoint + 0x34, 0.25f);
  f.set_u32(kAttributes + 0xF4, u32(-7));
  // This lies halfway between the singles 16777216 and 16777218; the tie goes to the even one, so
  // the timer starts at 16777216.
  f.set_u32(kAttributes + 0xF8, 0x01000001);  // 16777217: not a single
  f.set_f32(kAttributes + 0xFC, 0.5f);
  f.set_u32(kAttributes + 0x100, 0);
  velocity(1.0f, 2.0f, 3.0f);
  run(kWait11Entry);
  expect_plain_entry(state_changes(), 373);
  const auto nearest = f.calls_to(ftBossLib_8015C208).at(0);
  EXPECT_EQ(nearest.arg(3), kGObj);
  EXPECT_EQ(nearest.arg(4), nearest.sp + 0x1C);
  EXPECT_EQ(testing::kStackTop - nearest.sp, 80u);
  EXPECT_EQ(field(0xB0), -48.5f);
  EXPECT_EQ(field(0xB4), -7.0f);
  EXPECT_EQ(field(0x2340), 16777216.0f);
  EXPECT_EQ(word(0x239C), 0u);
  // The joint's own scale is saved before the target scale replaces it. The rescaling puts these
  // saved values back when it finishes.
  EXPECT_EQ(field(0x2390), 2.0f);
  EXPECT_EQ(field(0x2394), 0.5f);
  EXPECT_EQ(field(0x2398), 0.25f);
  EXPECT_EQ(field(0x2384), kInf);
  EXPECT_EQ(word(0x2388), 0x7FC00000u);  // 0/0: the default NaN
  EXPECT_EQ(field(0x238C), -kInf);
  for (const u32 o : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(single(kJoint + o), 0.5f);
  for (const u32 o : {0x80u, 0x84u, 0x88u}) EXPECT_EQ(word(o), 0u);
  // This flag turns the rescaling on; the animation callback steps the scale only while it is set.
  EXPECT_EQ(word(0x2200), 1u);
  EXPECT_TRUE(f.calls_to(TUL_JObjSetMtxDirtySub).empty());

  // A negative count divides by it.
  f.set_u32(kAttributes + 0x100, u32(-4));
  // The first run left the joint at 0.5, so it needs new scales. The step is scale minus target
  // over the count: (2.5 - 0.5) / -4 is -0.5, (4.5 - 0.5) / -4 is -1 and (-1.5 - 0.5) / -4 is 0.5.
  f.set_f32(kJoint + 0x2C, 2.5f);
  f.set_f32(kJoint + 0x30, 4.5f);
  f.set_f32(kJoint + 0x34, -1.5f);
  run(kWait11Entry);
  EXPECT_EQ(word(0x239C), u32(-4));
  EXPECT_EQ(field(0x2384), -0.5f);
  EXPECT_EQ(field(0x2388), -1.0f);
  EXPECT_EQ(field(0x238C), 0.5f);
}

// On the frame the counter turns negative the entry scale comes back from the
// record, whatever the step holds; the joint is marked dirty by its flags.
TEST_F(SkarrumStates, RescalingRestoresTheEntryScaleWhenTheCounterTurnsNegative) {
  // The marking call is planted twice because the restoring and the stepping branch each have
  // their own; one run takes at most one of them.
  plant(kWait11Anim, {TUL_JObjSetMtxDirtySub, TUL_JObjSetMtxDirtySub, ftAnim_IsFramesRemaining,
                      ftSr_GrabUnk1_8015BC88});
  answer(ftAnim_IsFramesRemaining, 1);
  struct Case {
    u32 flags;
    bool marked;
  };
  // The counter is lowered before its sign is tested, so 0 becomes -1 and already restores, just
  // as -5 becoming -6 does.
  for (const u32 count : {0u, u32(-5)}) {
    // The rows fix when the joint is marked: no flags marks it, 0x40 alone does not, 0x00800000
    // beside 0x40 marks it again, and 0x02000000 prevents the marking even with 0x00800000 set.
    for (const Case c : {Case{0, true}, Case{0x40, false}, Case{0x00800040, true}, Case{0x02800000, false}}) {
      f.clear_calls();
      f.set_u32(kFighter + 0x2200, 1);
      f.set_u32(kFighter + 0x239C, count);
      // Steps that would spoil the result if used: adding them to the joint would leave infinity,
      // NaN or a wrong number instead of the saved 1.5, 2.5 and 3.5.
      set_field(0x2384, kInf);
      set_field(0x2388, kNaN);
      set_field(0x238C, 3.0f);
      set_field(0x2390, 1.5f);
      set_field(0x2394, 2.5f);
      set_field(0x2398, 3.5f);
      f.set_u32(kJoint + 0x14, c.flags);
      f.set_f32(kJoint + 0x2C, 9.0f);
      run(kWait11Anim);
      EXPECT_EQ(word(0x2200), 0u);
      EXPECT_EQ(word(0x239C), count - 1);
      EXPECT_EQ(single(kJoint + 0x2C), 1.5f);
      EXPECT_EQ(single(kJoint + 0x30), 2.5f);
      EXPECT_EQ(single(kJoint + 0x34), 3.5f);
      const auto marks = f.calls_to(TUL_JObjSetMtxDirtySub);
      EXPECT_EQ(marks.size(), c.marked ? 1u : 0u) << std::hex << c.flags;
      if (!marks.empty()) {
        EXPECT_EQ(marks[0].arg(3), kJoint);
      }
      EXPECT_TRUE(f.calls_to(ftSr_GrabUnk1_8015BC88).empty());
    }
  }
  // The most negative count wraps to the largest: the scale still steps.
  f.clear_calls();
  // The subtraction has to wrap as the guest's does: 0x80000000 less one is 0x7FFFFFFF, which is
  // positive, so the flag stays on and each axis takes one step, giving 1 + 0.25, 1 - 0.5 and 1 +
  // 1.
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x239C, 0x80000000);
  f.set_u32(kJoint + 0x14, 0x40);
  set_field(0x2384, 0.25f);
  set_field(0x2388, -0.5f);
  set_field(0x238C, 1.0f);
  f.set_f32(kJoint + 0x2C, 1.0f);
  f.set_f32(kJoint + 0x30, 1.0f);
  f.set_f32(kJoint + 0x34, 1.0f);
  run(kWait11Anim);
  EXPECT_EQ(word(0x239C), 0x7FFFFFFFu);
  EXPECT_EQ(word(0x2200), 1u);
  EXPECT_EQ(single(kJoint + 0x2C), 1.25f);
  EXPECT_EQ(single(kJoint + 0x30), 0.5f);
  EXPECT_EQ(single(kJoint + 0x34), 2.0f);
}

// Each joint step of the rescaling calls from its own sites: the restoring
// store's marking and joint check, then the stepping load's joint check and
// the stepping store's marking. The vector checks take a stack address and
// never fire, and the stepping store's own joint check comes after the
// load's, which stops the call first.
TEST_F(SkarrumStates, RescalingStepsCallFromTheirOwnSites) {
  constexpr u32 A = 0x80388220;  // __assert
  // Sites 0 and 1 are the restoring store's checks and 2 its marking. Sites 3 and 4 check the
  // stepping load, 5 and 6 the stepping store, and 7 is that store's marking. The animation query
  // and the return to waiting come last.
  plant(kWait11Anim, {A, A, TUL_JObjSetMtxDirtySub, A, A, A, A, TUL_JObjSetMtxDirtySub, ftAnim_IsFramesRemaining,
                      ftSr_GrabUnk1_8015BC88});
  answer(ftAnim_IsFramesRemaining, 1);
  stand_in(A, [](rt::Cpu&) { throw std::runtime_error("assert"); });
  struct Case {
    const char* what;
    u32 count, joint;
    u32 site;  // planted position of the one call
    u32 line;  // 0: the marking
  };
  // A count of 0 turns negative and takes the restoring branch, while 3 becomes 2 and takes the
  // stepping one. A null joint stops either branch at its first check, at site 0 or site 3.
  const Case cases[] = {
      {"restoring store", 0, kJoint, 2, 0},
      {"stepping store", 3, kJoint, 7, 0},
      {"restoring store, no joint", 0, 0, 0, 760},
      {"stepping load, no joint", 3, 0, 3, 823},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    f.set_u32(kFighter + 0x2200, 1);
    f.set_u32(kFighter + 0x239C, c.count);
    f.set_u32(kGObj + 0x28, c.joint);
    // Flags of zero ask for the marking, which the two cases with a joint need.
    f.set_u32(kJoint + 0x14, 0);
    if (c.line == 0) {
      run(kWait11Anim);
      const auto marks = f.calls_to(TUL_JObjSetMtxDirtySub);
      ASSERT_EQ(marks.size(), 1u);
      EXPECT_EQ(marks[0].lr, site(kWait11Anim, c.site));
      EXPECT_TRUE(f.calls_to(A).empty());
    } else {
      EXPECT_THROW(run(kWait11Anim), std::runtime_error);
      const auto asserts = f.calls_to(A);
      ASSERT_EQ(asserts.size(), 1u);
      // Several sites call the same target, so only the return address tells which check fired.
      EXPECT_EQ(asserts[0].lr, site(kWait11Anim, c.site));
      EXPECT_EQ((std::vector<u32>{asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
                (std::vector<u32>{0x804D3EC0, c.line, 0x804D3EC8}));
    }
  }
}

// The end of the animation clears the x velocity and returns to waiting whatever the rescaling is
// doing. It neither restores the entry scale nor turns the flag off.
TEST_F(SkarrumStates, ReappearingEndsWithTheScaleWhereItIs) {
  plant(kWait11Anim, {TUL_JObjSetMtxDirtySub, TUL_JObjSetMtxDirtySub, ftAnim_IsFramesRemaining,
                      ftSr_GrabUnk1_8015BC88});
  answer(ftAnim_IsFramesRemaining, 0);
  // Rescaling off: the joint is not read or written, the counter stays.
  f.set_u32(kFighter + 0x2200, 0);
  f.set_u32(kFighter + 0x239C, 3);
  f.set_f32(kJoint + 0x2C, 6.0f);
  set_field(0x80, -2.0f);
  run(kWait11Anim);
  EXPECT_EQ(order(), (std::vector<u32>{ftAnim_IsFramesRemaining, ftSr_GrabUnk1_8015BC88}));
  EXPECT_EQ(f.calls_to(ftSr_GrabUnk1_8015BC88).at(0).arg(3), kGObj);
  EXPECT_EQ(word(0x239C), 3u);
  EXPECT_EQ(field(0x80), 0.0f);
  EXPECT_EQ(single(kJoint + 0x2C), 6.0f);
  // Still rescaling at the end: one more step, and the flag stays on.
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kJoint + 0x14, 0x40);
  // One call does both: the counter goes from 3 to 2 and the scale from 6 to 6.5, and then the
  // state ends.
  set_field(0x2384, 0.5f);
  set_field(0x2388, 0.5f);
  set_field(0x238C, 0.5f);
  run(kWait11Anim);
  EXPECT_EQ(word(0x239C), 2u);
  EXPECT_EQ(word(0x2200), 1u);
  EXPECT_EQ(single(kJoint + 0x2C), 6.5f);
}

// The timer loses 1 per call and is then tested for being above zero. While it is, the chase runs
// and the velocity is left to it; otherwise x is cleared. The last call runs either way.
TEST_F(SkarrumStates, FollowingLastsWhileTheTimerStaysAboveZero) {
  plant(kWait11Phys, {ftBossLib_8015BF74, ftBossLib_8015C190});
  f.set_f32(kAttributes + 0xDC, 2.7f);
  struct Case {
    f32 timer, after;
    bool follows;
  };
  // A timer of 1 reaches exactly 0 and no longer follows. For 1.0e-8 the difference is too close
  // to -1 for single precision and rounds to it.
  const Case cases[] = {
      {1.5f, 0.5f, true}, {1.0f, 0.0f, false}, {0.0f, -1.0f, false},
      {2.5f, 1.5f, true}, {1.0e-8f, -1.0f, false},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    set_field(0x2340, c.timer);
    set_field(0x80, 5.5f);
    run(kWait11Phys);
    EXPECT_EQ(field(0x2340), c.after) << c.timer;
    EXPECT_EQ(f.calls_to(ftBossLib_8015BF74).size(), c.follows ? 1u : 0u) << c.timer;
    EXPECT_EQ(field(0x80), c.follows ? 5.5f : 0.0f) << c.timer;
    EXPECT_EQ(f.calls_to(ftBossLib_8015C190).at(0).arg(3), kGObj);
    if (c.follows) {
      EXPECT_EQ(f.calls_to(ftBossLib_8015BF74).at(0).arg(3), kGObj);
      EXPECT_EQ(f.calls_to(ftBossLib_8015BF74).at(0).farg(1), f64(2.7f));
    }
  }
  // A NaN timer never follows.
  f.clear_calls();
  // NaN less 1 is still NaN, and no comparison with it holds, so the test has to ask for above
  // zero; asking for zero or below to stop would let the chase go on.
  set_field(0x2340, kNaN);
  set_field(0x80, 5.5f);
  run(kWait11Phys);
  EXPECT_TRUE(f.calls_to(ftBossLib_8015BF74).empty());
  EXPECT_EQ(field(0x80), 0.0f);
  EXPECT_EQ(order(), (std::vector<u32>{ftBossLib_8015C190}));
}

}  // namespace
}  // namespace korv::game::skarrum_partner_and_rescale_states_test
