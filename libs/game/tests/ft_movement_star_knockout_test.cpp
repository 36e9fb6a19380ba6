// The star knock-out: its two entries (plain and frozen) count nothing yet;
// the animation callback runs the wait, the flight towards the camera's top
// bound and the counted knock-out, and turns the frozen fighter's joint.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_movement_star_knockout_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// kPlain, kFrozen and kAnim are the guest functions under test. kCleanUp to kEnd are the functions
// they call, used as targets of planted call sites, and the last line places the data blocks that
// the tests link together in guest memory.
constexpr u32 kPlain = 0x800D40B8, kFrozen = 0x800D41C4, kAnim = 0x800D42E4;
constexpr u32 kCleanUp = 0x800D331C, kStopSound = 0x800880D8, kVoiceA = 0x80088C5C, kFaceOff = 0x8007EFC0;
constexpr u32 kVoice = 0x800881D8, kStats = 0x8003DF44, kThaw = 0x80090AC0, kRumble = 0x8007EBAC;
constexpr u32 kBone = 0x8007500C, kAssert = 0x80388220, kDirty = 0x803732E8, kCamTop = 0x80224A80;
constexpr u32 kRelease = 0x8007E2FC, kLast = 0x8007DB24, kEffect = 0x800676F0, kCoins = 0x800D4E50;
constexpr u32 kPlaySfx = 0x80088148, kSfxB = 0x8008805C, kCount = 0x800D34E0, kEnd = 0x800BFD9C;
constexpr u32 kKindData = 0x80640000, kSounds = 0x80641000, kParts = 0x80660000, kJoint = 0x80670000;

class StarKnockOut : public ft_state_test::FighterStateFixture {
 protected:
  StarKnockOut() {
    // The voice id is reached through three links: the word at fighter + 0x10C points to
    // kKindData, its word at 0x4C points to kSounds, and the word at 0xC there is 0x5151, the
    // value the entries must pass to kVoice.
    f.register_unit("vantor/ft/ft_0D31");
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x4C, kSounds);
    f.set_u32(kSounds + 0xC, 0x5151);
    // The three frame counts differ so that a mix-up shows: 21 is the timer an entry stores, 7 the
    // length of the flight and 33 the wait after the knock-out is counted.
    f.set_u32(kCommonData + 0x504, 21);
    f.set_u32(kCommonData + 0x508, 7);
    f.set_u32(kCommonData + 0x50C, 33);
    // 10.3 is spread over the flight's frames, 1.1 scales the camera's top bound, and 0.37 is
    // added to the frozen fighter's joint in each callback run of the flight.
    common(0x510, 10.3f);
    common(0x514, 1.1f);
    common(0x51C, 0.37f);
  }
};

TEST_F(StarKnockOut, EntriesChangeStateAndMarkButCountNothing) {
  // `frame` is the size in bytes of the entry's stack frame, and `sites` lists its calls in the
  // exact order they must happen.
  struct Case {
    const char* name;
    u32 entry, state, frozen, frame;
    u8 sound;
    std::vector<u32> sites;
  };
  // The frozen entry shares the plain one's core but goes to state 5 instead of 4, has no
  // kStopSound call and ends with kThaw and kRumble. Only the plain row sets bit 0x02 at 0x221D.
  const Case cases[] = {
      {"plain", kPlain, 4, 0, 48, 0x02, {kCleanUp, kChangeMotionState, kStopSound, kVoiceA, kFaceOff, kVoice, kStats}},
      {"frozen",
       kFrozen,
       5,
       1,
       56,
       0x00,
       {kCleanUp, kChangeMotionState, kVoiceA, kFaceOff, kVoice, kStats, kThaw, kRumble}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plant(c.entry, c.sites);
    f.set_u8(kFighter + 0xC, 3);
    f.set_u8(kFighter + 0x221F, 0x08);
    f.set_u8(kFighter + 0x221D, c.sound);
    f.set_u8(kFighter + 0x2227, 0x00);
    // The filler 0x99 makes sure that the expected zeros, the phase at 0x2344 and the frozen word
    // of the plain entry, can only pass if the entry really stored them.
    f.set_u32(kFighter + 0x2340, 0x99);
    f.set_u32(kFighter + 0x2344, 0x99);
    f.set_u32(kFighter + 0x2368, 0x99);
    // The stack pointer is read before the run; each call must then see it lowered by exactly the
    // frame size, 48 bytes for the plain entry and 56 for the frozen one.
    const u32 sp = f.cpu().regs.gpr[1] - c.frame;
    const std::size_t before = f.calls().size();
    run(c.entry);
    EXPECT_EQ(targets_since(before), c.sites);
    for (std::size_t i = before; i < f.calls().size(); ++i) {
      EXPECT_EQ(f.calls()[i].sp, sp) << std::hex << f.calls()[i].target;
      // Since the calls follow `sites` one to one, call number i of this run must return to site
      // number i. Subtracting `before` drops the calls left by the earlier case.
      EXPECT_EQ(f.calls()[i].lr, site(c.entry, u32(i - before)));
    }
    const auto change = state_changes().back();
    EXPECT_EQ(change.state, c.state);
    EXPECT_EQ(change.flags, 0u);
    EXPECT_EQ(change.frame, 0.0);
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(change.blend, 0.0);
    EXPECT_EQ(word(0x2340), 21u);
    EXPECT_EQ(word(0x2344), 0u);
    EXPECT_EQ(word(0x2368), c.frozen);
    EXPECT_EQ(f.calls_to(kFaceOff).back().arg(3), kFighter);
    EXPECT_EQ(f.calls_to(kFaceOff).back().arg(4), 1u);
    const auto voice = f.calls_to(kVoice).back();
    EXPECT_EQ(voice.arg(3), kFighter);
    EXPECT_EQ(voice.arg(4), 0x5151u);
    EXPECT_EQ(voice.arg(5), 0x7Fu);
    EXPECT_EQ(voice.arg(6), 0x40u);
    EXPECT_EQ(f.calls_to(kStats).back().arg(3), 3u);
    EXPECT_EQ(f.calls_to(kStats).back().arg(4), 1u);
    const auto stores = fighter_stores();
    ASSERT_FALSE(stores.empty());
    if (c.frozen) {
      // The store text is the address, then the value in hex. The mark at 0x2227 must come ahead
      // of every other logged store into the fighter, so a later position fails even if the byte
      // ends up right.
      EXPECT_EQ(stores.front(), "80612227: 02");
      EXPECT_EQ(f.calls_to(kThaw).back().arg(3), kFighter);
      const auto rumble = f.calls_to(kRumble).back();
      EXPECT_EQ(rumble.arg(3), kFighter);
      EXPECT_EQ(rumble.arg(4), 1u);
      EXPECT_EQ(rumble.arg(5), 0u);
    } else {
      EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2227), 0u);
    }
    // No counted-knock-out bits at entry.
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x221F) & 0x40, 0);
    // These are the two bits the callback stores when the flight ends. The byte at 0x221F started
    // as 0x08, so the test masks out 0x40 instead of comparing the whole byte.
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x221E) & 0x80, 0);
  }
}

// The cases below name calls by their position here, from 0 for kBone to 12 for kEnd. The position
// also picks the planted site and so the return address, which means that reordering this list
// changes the meaning of each row.
const std::vector<u32> kAnimSites = {kBone,  kAssert, kDirty,   kCamTop, kRelease, kLast, kEffect,
                                     kCoins, kVoiceA, kPlaySfx, kSfxB,   kCount,   kEnd};

TEST_F(StarKnockOut, AnimationRunsThePhasesOnTheTimer) {
  f64 top = 333.3;
  stand_in(kCamTop, [&top](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = top; });
  // The bone lookup answers 3, and the part entries are 16 bytes long with the joint pointer
  // first, so the joint is read from kParts + 48.
  answer(kBone, 3);
  plant(kAnim, kAnimSites);
  f.set_u32(kFighter + 0x5E8, kParts);
  f.set_u32(kParts + 3 * 16, kJoint);
  set_field(0xB4, 7.7f);
  struct Case {
    const char* name;
    u32 phase, timer, frozen, joint_flags;
    std::vector<u32> calls;  // positions in kAnimSites
    u32 timer_after, phase_after;
    bool turned;
  };
  // A timer of 1 drops to 0 and ends its phase in the same run, while a timer of 0 ends the wait
  // at once instead of wrapping below zero. The joint turns only in phase 1 with the frozen word
  // set; the first and last waits leave it alone. For the dirty call, flag 0x40 alone suppresses
  // it, 0x40 together with 0x00800000 does not, and 0x02000000 suppresses it although the joint
  // still turns. Site 5 is reached only by the frozen fighter's flight end.
  const Case cases[] = {
      {"wait", 0, 2, 0, 0, {}, 1, 0, false},
      {"flight starts", 0, 1, 1, 0, {3}, 7, 1, false},
      {"empty wait", 0, 0, 0, 0, {3}, 7, 1, false},
      {"flight ends", 1, 1, 0, 0, {4, 6, 7, 8, 9, 10, 11}, 33, 2, false},
      {"frozen flight goes on", 1, 5, 1, 0, {0, 2}, 4, 1, true},
      {"frozen flight ends", 1, 1, 1, 0x40, {0, 4, 5, 6, 7, 8, 9, 10, 11}, 33, 2, true},
      {"already dirty", 1, 5, 1, 0x00800040, {0, 2}, 4, 1, true},
      {"no dirty under 0x02000000", 1, 5, 1, 0x02000000, {0}, 4, 1, true},
      {"last wait ends", 2, 1, 1, 0, {12}, 0, 2, false},
      {"unknown phase", 3, 1, 1, 0, {}, 0, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.set_u32(kFighter + 0x2344, c.phase);
    f.set_u32(kFighter + 0x2340, c.timer);
    f.set_u32(kFighter + 0x2368, c.frozen);
    f.set_u32(kJoint + 0x14, c.joint_flags);
    f.set_f32(kJoint + 0x1C, 1.25f);
    // -1.0 marks both speeds as untouched, so the rows that do not start the flight can prove that
    // nothing was written there.
    set_field(0x84, -1.0f);
    set_field(0x88, -1.0f);
    f.set_u8(kFighter + 0x221E, 0);
    f.set_u8(kFighter + 0x221F, 0);
    const u32 sp = f.cpu().regs.gpr[1] - 64;
    const std::size_t before = f.calls().size();
    run(kAnim);
    std::vector<std::pair<u32, u32>> got, want;
    for (std::size_t i = before; i < f.calls().size(); ++i) {
      // Target and return address are compared together, so a call to the right function from the
      // wrong place in the code still fails.
      got.emplace_back(f.calls()[i].target, f.calls()[i].lr);
      EXPECT_EQ(f.calls()[i].sp, sp) << std::hex << f.calls()[i].target;
    }
    for (const u32 n : c.calls) want.emplace_back(kAnimSites[n], site(kAnim, n));
    EXPECT_EQ(got, want);
    EXPECT_EQ(word(0x2340), c.timer_after);
    EXPECT_EQ(word(0x2344), c.phase_after);
    // One run adds the step once: 1.25 + 0.37 = 1.62. This also holds in the run that ends the
    // flight.
    EXPECT_EQ(single(kJoint + 0x1C), c.turned ? 1.25f + 0.37f : 1.25f);
    if (c.turned) {
      EXPECT_EQ(f.calls_to(kBone).back().arg(3), kFighter);
      EXPECT_EQ(f.calls_to(kBone).back().arg(4), 2u);
    }
    if (c.turned && c.joint_flags != 0x02000000) {
      EXPECT_EQ(f.calls_to(kDirty).back().arg(3), kJoint);
    }
    if (c.phase == 0 && c.phase_after == 1) {
      // The product is not rounded before the subtraction: 1.1 * 333.3 - 7.7 is about 358.93,
      // rounded once to single and then divided by the 7 frames, about 51.28. The other speed is
      // 10.3 / 7, about 1.47. The comparison is on bits, so a separate multiply and subtract could
      // miss by one unit.
      const f32 v = f32(std::fma(f64(1.1f), top, -f64(7.7f)));
      EXPECT_EQ(bits(field(0x84)), bits(v / 7.0f));
      EXPECT_EQ(bits(field(0x88)), bits(10.3f / 7.0f));
    } else {
      EXPECT_EQ(field(0x84), -1.0f);
      EXPECT_EQ(field(0x88), -1.0f);
    }
    if (c.phase == 1 && c.phase_after == 2) {
      const auto effect = f.calls_to(kEffect).back();
      EXPECT_EQ(effect.arg(3), kGObj);
      EXPECT_EQ(effect.arg(4), kFighter + 0x60C);
      EXPECT_EQ(effect.arg(5), 2u);
      EXPECT_EQ(effect.arg(6), 1069u);
      EXPECT_EQ(effect.arg(7), 0u);
      EXPECT_EQ(effect.arg(8), kFighter + 0xB0);
      EXPECT_FALSE(effect.float_args());
      const auto coins = f.calls_to(kCoins).back();
      EXPECT_EQ(coins.arg(3), kFighter);
      EXPECT_EQ(coins.arg(4), kFighter + 0xB0);
      EXPECT_EQ(coins.arg(5), 0u);
      // This is pi / 2 rounded to single and widened again; the double value of pi / 2 would not
      // compare equal.
      EXPECT_EQ(coins.farg(1), 1.5707963705062866);
      EXPECT_EQ(f.calls_to(kPlaySfx).back().arg(4), 131u);
      EXPECT_EQ(f.calls_to(kPlaySfx).back().arg(5), 0x7Fu);
      EXPECT_EQ(f.calls_to(kPlaySfx).back().arg(6), 0x40u);
      EXPECT_EQ(f.calls_to(kSfxB).back().arg(4), 131u);
      EXPECT_EQ(f.calls_to(kCount).back().arg(3), kGObj);
      // Both bytes were zeroed before the run, so each store must hold its bit alone. The list
      // fixes the order as well, 0x221F before 0x221E, and would show a repeated store.
      std::vector<std::string> marks;
      for (const std::string& t : fighter_stores())
        if (t.rfind("8061221E:", 0) == 0 || t.rfind("8061221F:", 0) == 0) marks.push_back(t);
      EXPECT_EQ(marks, (std::vector<std::string>{"8061221F: 40", "8061221E: 80"}));
    }
  }
}

TEST_F(StarKnockOut, AMissingJointStopsTheGame) {
  struct Stopped {};
  // The assertion does not come back.
  stand_in(kAssert, [](rt::Cpu&) { throw Stopped{}; });
  answer(kBone, 3);
  plant(kAnim, kAnimSites);
  f.set_u32(kFighter + 0x5E8, kParts);
  // The lookup still answers entry 3, but that entry's joint is null. Phase 1 with the frozen word
  // set is needed, as no other path of the callback fetches the joint.
  f.set_u32(kParts + 3 * 16, 0);
  f.set_u32(kFighter + 0x2344, 1);
  f.set_u32(kFighter + 0x2368, 1);
  f.set_u32(kFighter + 0x2340, 5);
  EXPECT_THROW(run(kAnim), Stopped);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x804D3CE8u);
  EXPECT_EQ(asserts[0].arg(4), 1029u);
  EXPECT_EQ(asserts[0].arg(5), 0x804D3CF0u);
  // Site 1 is the assertion right after the bone lookup at site 0, so the null pointer is caught
  // before the joint is turned.
  EXPECT_EQ(asserts[0].lr, site(kAnim, 1));
}

// The camera callback makes a single call and hands its own object on in r3.
TEST_F(StarKnockOut, CameraFollowsTheFighter) {
  constexpr u32 kCamera = 0x800D4560, kFollow = 0x80076320;
  plant(kCamera, {kFollow});
  run(kCamera);
  ASSERT_EQ(f.calls_to(kFollow).size(), 1u);
  EXPECT_EQ(f.calls_to(kFollow)[0].arg(3), kGObj);
}

}  // namespace
}  // namespace korv::game::ft_movement_star_knockout_test
