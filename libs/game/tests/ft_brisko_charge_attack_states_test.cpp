// The states of Brisko's up and down charge attacks and the yo-yo's item
// functions on the port fixture, as tables of cases: the entries' stores in
// their order (the start values, the flag bits, the two callbacks), the
// input callbacks over the A button and the interrupt bit, the physics'
// yo-yo position locals, the collisions' removal of the yo-yo in the air,
// the charge and release entries' calls, the re-hit countdown, the stage
// sweep's record and result, and the yo-yo made, paused, forgotten and
// removed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "brisko_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_brisko_charge_attack_states_test {
namespace {

using brisko_test::kAttrs;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kCheckRehit = 0x80114F0C, kApplyDamage = 0x80114F70, kEnvColl = 0x80114FF8;
constexpr u32 kSetUnkPos = 0x80115114, kSetHitPos = 0x801151EC, kSetVarAll = 0x80115534;
constexpr u32 kApplyVorsh = 0x8011556C, kChargeDamage = 0x80115680, kSetFlag = 0x80115AC4;
constexpr u32 kDespawn = 0x80115AF8, kPause = 0x80115B50, kResume = 0x80115B80;
constexpr u32 kHi4Enter = 0x80115BB0, kHi4Iasa = 0x80115E74, kHi4Phys = 0x80115EB8, kHi4Coll = 0x80115F14;
constexpr u32 kHi4ChargeIasa = 0x801160B4, kHi4ChargePhys = 0x801160E4, kHi4ChargeColl = 0x80116104;
constexpr u32 kHi4ChargeEnter = 0x80116178, kHi4ReleaseIasa = 0x801162B0, kHi4ReleasePhys = 0x801162E0;
constexpr u32 kHi4ReleaseColl = 0x80116420, kHi4ReleaseEnter = 0x80116494;
constexpr u32 kLw4Enter = 0x8011659C, kLw4Iasa = 0x801166D4, kLw4Phys = 0x80116718, kLw4Coll = 0x8011674C;
constexpr u32 kLw4ChargeIasa = 0x80116828, kLw4ChargePhys = 0x80116858, kLw4ChargeColl = 0x80116878;
constexpr u32 kLw4ChargeEnter = 0x801168C4, kLw4ReleaseIasa = 0x801169BC, kLw4ReleaseColl = 0x80116A9C;
constexpr u32 kLw4ReleaseEnter = 0x80116AE8;

constexpr u32 kRehitOn = 0x80008434, kRehitClear = 0x80008440, kCollInit = 0x80041EE4, kCollRun = 0x8004730C;
constexpr u32 kFirstFrame = 0x8006EBA4, kAnimRate = 0x8006F190, kGroundColl = 0x80084104;
constexpr u32 kGroundPhys = 0x80084F3C, kSound = 0x80088510, kWaitIasa = 0x8008A4D4;
constexpr u32 kItemPause = 0x802BE598, kItemResume = 0x802BE5B8, kItemEnd = 0x802BE958, kItemState1 = 0x802C0010;
// The tests don't call these two or expect a call to them. They are compared as the values stored
// at 0x21BC and 0x21C0, so the addresses act as callback pointers here.
constexpr u32 kUpdateHitPos = 0x80114EB8, kStartRehit = 0x80115C74;

// Four separate blocks, 0x1000 apart, stand for the yo-yo and what hangs from it. The constructor
// below links them as yo-yo + 0x2C to item, item + 0xC4 to kind and kind + 4 to attributes, the
// path by which the release entry finds its value at attributes + 0x18.
constexpr u32 kYoyo = 0x80700000, kYoyoItem = 0x80701000, kYoyoKind = 0x80702000, kYoyoAttrs = 0x80703000;

// Renders a store in the form that fighter_stores() gives, so a list comparison covers address,
// value and order at once.
std::string store(u32 offset, u32 v) { return fmt::format("{:08X}: {:08X}", kFighter + offset, v); }
// The two-digit value is what tells a byte store from a word store: 0x61 at 0x2222 must read as
// "61", and a word store of the same number would read "00000061" and fail.
std::string store8(u32 offset, u32 v) { return fmt::format("{:08X}: {:02X}", kFighter + offset, v); }

struct States : brisko_test::BriskoFixture {
  States() : BriskoFixture("vantor/ft/kinds/ftBrisko/ftbriskoattackhi4") {
    f.register_unit("vantor/ft/kinds/ftBrisko/ftbriskoattacklw4");
    f.set_u32(kYoyo + 0x2C, kYoyoItem);
    f.set_u32(kYoyoItem + 0xC4, kYoyoKind);
    f.set_u32(kYoyoKind + 4, kYoyoAttrs);
    // With each bit set beforehand, clearing bit 0x80 alone must give 0x7F. A store that wiped the
    // whole byte would give 0x00 and be noticed.
    f.set_u8(kFighter + 0x2218, 0xFF);
    // Bit 0x20 starts clear between two set neighbours, so setting it gives 0x41 | 0x20 = 0x61 and
    // shows that bits 0x40 and 0x01 are kept.
    f.set_u8(kFighter + 0x2222, 0x41);
  }
  // Expects exactly one state change, with rate 1, blend 0 and no partner, which hold for the six
  // entries tested here. The caller gives what differs: state number, flags and start frame.
  void expect_change(u32 state, u32 flags, f64 frame) {
    const auto changes = state_changes();
    // The size check has to be fatal, because the lines below index the first element. It leaves
    // this helper but not the calling test, which carries on with its own checks.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].gobj, kGObj);
    EXPECT_EQ(changes[0].state, state);
    EXPECT_EQ(changes[0].flags, flags);
    EXPECT_EQ(changes[0].frame, frame);
    EXPECT_EQ(changes[0].rate, 1.0);
    EXPECT_EQ(changes[0].blend, 0.0);
    EXPECT_EQ(changes[0].partner, 0u);
  }
  // The stores of the state flag bit and the two callbacks, last.
  void expect_callbacks_last() {
    // Counting back from the end lets a caller ignore whatever was stored earlier. The size check
    // comes first because end() - 3 is not a valid iterator on a shorter list.
    const std::vector<std::string> stores = fighter_stores();
    ASSERT_GE(stores.size(), 3u);
    const std::vector<std::string> last(stores.end() - 3, stores.end());
    EXPECT_EQ(last, (std::vector<std::string>{store8(0x2222, 0x61), store(0x21C0, kStartRehit),
                                              store(0x21BC, kUpdateHitPos)}));
  }
};

TEST(BriskoChargeAttackStates, UpEntryStoresTheStartValuesInOrder) {
  States t;
  t.plant(kHi4Enter, {kChangeMotionState, kFirstFrame});
  // The words that the entry must set start out as a pattern that is neither 0 nor 1, so a start
  // value can't be there by chance. The range skips 0x222C, which gets the yo-yo below and must
  // survive the entry.
  for (u32 o = 0x2200; o < 0x2208; o += 4) t.f.set_u32(kFighter + o, 0x80808080);
  for (u32 o = 0x2230; o < 0x2240; o += 4) t.f.set_u32(kFighter + o, 0x80808080);
  for (u32 o = 0x2340; o < 0x2350; o += 4) t.f.set_u32(kFighter + o, 0x80808080);
  t.f.set_u32(kFighter + 0x222C, kYoyo);
  t.run(kHi4Enter);
  t.expect_change(342, 0, 0.0);
  // The nine start values are written by the entry itself here, so no call to kSetVarAll is
  // planted or expected. The down entry differs on this point.
  EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
  EXPECT_EQ(t.fighter_stores(),
            (std::vector<std::string>{store8(0x2218, 0x7F), store(0x2348, 0), store(0x2204, 0), store(0x2200, 0),
                                      store(0x2340, 1), store(0x2344, 0), store(0x234C, 1), store(0x2238, 0),
                                      store(0x2234, 0), store(0x2230, 0), store(0x223C, 0), store8(0x2222, 0x61),
                                      store(0x21C0, kStartRehit), store(0x21BC, kUpdateHitPos)}));
  EXPECT_EQ(t.word(0x222C), kYoyo);
}

TEST(BriskoChargeAttackStates, DownEntryCallsTheStartValues) {
  States t;
  // kSetVarAll is planted as a call and its code does not run, so its nine stores are absent from
  // the list expected below. That leaves five stores made by the entry itself: the flag byte, the
  // release flag and the three callback stores.
  t.plant(kLw4Enter, {kSetVarAll, kChangeMotionState, kFirstFrame});
  t.f.set_u32(kFighter + 0x2348, 0x80808080);
  t.run(kLw4Enter);
  t.expect_change(345, 0, 0.0);
  // The start values come before the state change in the down entry, so the call order is checked
  // along with the argument.
  EXPECT_EQ(t.order(), (std::vector<u32>{kSetVarAll, kChangeMotionState, kFirstFrame}));
  EXPECT_EQ(t.f.calls_to(kSetVarAll).at(0).arg(3), kGObj);
  EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{store8(0x2218, 0x7F), store(0x2348, 0), store8(0x2222, 0x61),
                                                          store(0x21C0, kStartRehit), store(0x21BC, kUpdateHitPos)}));
}

TEST(BriskoChargeAttackStates, StartValuesLeaveTheYoyoAndTheReleaseFlag) {
  States t;
  t.f.set_u32(kFighter + 0x222C, kYoyo);
  // The release flag gets a value that is neither 0 nor 1, so either kind of write would show.
  // Clearing this word is left to the entries, which store 0 to 0x2348 on their own.
  t.f.set_u32(kFighter + 0x2348, 0x80000001);
  t.run(kSetVarAll);
  EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{store(0x2204, 0), store(0x2200, 0), store(0x2340, 1),
                                                          store(0x2344, 0), store(0x234C, 1), store(0x2238, 0),
                                                          store(0x2234, 0), store(0x2230, 0), store(0x223C, 0)}));
  EXPECT_EQ(t.word(0x222C), kYoyo);
  EXPECT_EQ(t.word(0x2348), 0x80000001u);
}

TEST(BriskoChargeAttackStates, SwingInputNotesTheReleaseAndInterrupts) {
  for (const u32 fn : {kHi4Iasa, kLw4Iasa}) {
    // 0xFFFFFEFF is every button bit except 0x100, so it must count as released, just like 0. The
    // flag values 0x7F and 0x80 do the same for the interrupt bit: one has all the other bits, the
    // other has that bit alone.
    for (const u32 buttons : {0u, 0x100u, 0xFFFFFEFFu, 0xFFFFFFFFu}) {
      for (const u8 flags : {u8(0x7F), u8(0x80)}) {
        SCOPED_TRACE(fmt::format("{:08X} buttons {:X} flags {:02X}", fn, buttons, flags));
        States t;
        t.plant(fn, {kWaitIasa});
        t.f.set_u32(kFighter + 0x65C, buttons);
        t.f.set_u8(kFighter + 0x2218, flags);
        // 0x55 tells "left alone" from "written". With the button down the word must still be
        // 0x55, so holding the button does not clear a release that was noted earlier; with the
        // button up it becomes 1.
        t.f.set_u32(kFighter + 0x2348, 0x55);
        t.run(fn);
        EXPECT_EQ(t.word(0x2348), buttons & 0x100 ? 0x55u : 1u);
        // The interrupt check does not depend on the button: all four button values must give the
        // same count for a given flag byte.
        EXPECT_EQ(t.f.calls_to(kWaitIasa).size(), flags & 0x80 ? 1u : 0u);
      }
    }
  }
}

TEST(BriskoChargeAttackStates, ChargeAndReleaseInputs) {
  for (const auto& [fn, release] :
       {std::pair{kHi4ChargeIasa, kHi4ReleaseEnter}, std::pair{kLw4ChargeIasa, kLw4ReleaseEnter}}) {
    for (const u32 buttons : {0u, 0x100u, 0xFFFFFEFFu}) {
      States t;
      t.plant(fn, {release});
      t.f.set_u32(kFighter + 0x65C, buttons);
      // The interrupt bit is set throughout, yet the release entry is the one call planted. While
      // charging, the button alone decides what happens.
      t.f.set_u8(kFighter + 0x2218, 0x80);
      t.run(fn);
      EXPECT_EQ(t.f.calls_to(release).size(), buttons & 0x100 ? 0u : 1u) << fn << " " << buttons;
      // Nothing is noted at 0x2348 in this state, since letting go calls the release entry at
      // once. The words written by the test's own setup don't appear in this list, which holds
      // what the code under test stored.
      EXPECT_TRUE(t.fighter_stores().empty());
    }
  }
  for (const u32 fn : {kHi4ReleaseIasa, kLw4ReleaseIasa}) {
    for (const u8 flags : {u8(0x00), u8(0x7F), u8(0x80), u8(0xFF)}) {
      States t;
      t.plant(fn, {kWaitIasa});
      t.f.set_u8(kFighter + 0x2218, flags);
      // No button is held and 0x2348 holds 0x55, a mix that would turn into 1 in the swing's input
      // callback. Here the word must stay as it is, because the release state no longer tracks the
      // button.
      t.f.set_u32(kFighter + 0x65C, 0);
      t.f.set_u32(kFighter + 0x2348, 0x55);
      t.run(fn);
      EXPECT_EQ(t.f.calls_to(kWaitIasa).size(), flags & 0x80 ? 1u : 0u);
      EXPECT_EQ(t.word(0x2348), 0x55u);
    }
  }
}

TEST(BriskoChargeAttackStates, PhysicsPlaceTheYoyoFromTheirLocals) {
  States t;
  t.plant(kHi4Phys, {kGroundPhys, kSetUnkPos});
  t.stand_in(kSetUnkPos, [&t](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) t.f.set_u32(c.regs.gpr[4] + 4 * i, 0x80C00000 + i);
  });
  t.run(kHi4Phys);
  const auto pos = t.f.calls_to(kSetUnkPos);
  ASSERT_EQ(pos.size(), 1u);
  EXPECT_EQ(pos[0].arg(3), kGObj);
  // The address is compared with the caller's stack pointer at the call, which pins the vector to
  // a local at sp + 0x10 and not to the fighter's own fields.
  EXPECT_EQ(pos[0].arg(4), pos[0].sp + 0x10);
  EXPECT_EQ(t.order(), (std::vector<u32>{kGroundPhys, kSetUnkPos}));
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(t.word(0x2230 + 4 * i), 0x80C00000 + i);
  // The position function is listed twice because the release physics has two places that call it,
  // one on each side of a frame test. A single run reaches one of them.
  t.plant(kHi4ReleasePhys, {kGroundPhys, kSetUnkPos, kSetUnkPos});
  // The local used tells which side was taken: sp + 0x20 from frame 24 on, sp + 0x08 below it.
  // 0x80000000 lands on the lower side, so the frame is compared as a signed number.
  for (const auto& [frame, local] : {std::pair{24u, 0x20u}, std::pair{200u, 0x20u}, std::pair{23u, 0x08u},
                                     std::pair{14u, 0x08u}, std::pair{0x80000000u, 0x08u}}) {
    t.f.clear_calls();
    t.f.set_u32(kFighter + 0x2340, frame);
    t.run(kHi4ReleasePhys);
    const auto calls = t.f.calls_to(kSetUnkPos);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(4), calls[0].sp + local) << frame;
  }
  // Neither charge state asks for a yo-yo position, so the ground physics is the whole call list.
  for (const u32 fn : {kHi4ChargePhys, kLw4ChargePhys}) {
    t.plant(fn, {kGroundPhys});
    t.f.clear_calls();
    t.run(fn);
    EXPECT_EQ(t.order(), (std::vector<u32>{kGroundPhys}));
  }
  t.plant(kLw4Phys, {kGroundPhys, kSetHitPos});
  t.f.clear_calls();
  t.run(kLw4Phys);
  EXPECT_EQ(t.order(), (std::vector<u32>{kGroundPhys, kSetHitPos}));
  EXPECT_EQ(t.f.calls_to(kSetHitPos).at(0).arg(3), kGObj);
}

TEST(BriskoChargeAttackStates, UpCollisionRemovesTheYoyoInTheAir) {
  struct Case {
    u32 airborne, yoyo;
    bool forgets;  // the item tells the owner on its way out
    std::vector<u32> calls;
  };
  // The airborne word must equal 1 exactly: 2 and 0x80000001 are treated as on the ground. In the
  // air, a null yo-yo still ends after the ground collision, and a live one is ended.
  const std::vector<Case> cases = {
      {0, kYoyo, false, {kGroundColl}},          {2, kYoyo, false, {kGroundColl}},
      {0x80000001, kYoyo, false, {kGroundColl}}, {1, 0, false, {kGroundColl}},
      {1, kYoyo, true, {kGroundColl, kItemEnd}}, {1, kYoyo, false, {kGroundColl, kItemEnd, kItemResume}},
  };
  for (const u32 fn : {kHi4Coll, kHi4ChargeColl, kHi4ReleaseColl}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(fmt::format("{:08X} airborne {:X} yoyo {:X} forgets {}", fn, k.airborne, k.yoyo, k.forgets));
      States t;
      t.plant(fn, {kGroundColl, kItemEnd, kItemResume});
      t.f.set_u32(kFighter + 0xE0, k.airborne);
      t.f.set_u32(kFighter + 0x222C, k.yoyo);
      // Models an item that clears the owner's pointer from inside kItemEnd. The code has to read
      // 0x222C again after that call: if it is now null, kItemResume must not follow; if it is
      // still set, the item is resumed and the word is cleared.
      if (k.forgets) t.stand_in(kItemEnd, [&t](rt::Cpu&) { t.f.set_u32(kFighter + 0x222C, 0); });
      t.run(fn);
      EXPECT_EQ(t.order(), k.calls);
      // The first argument changes with the callee: the ground collision takes the fighter's
      // object, while the item functions take the yo-yo.
      for (const auto& c : t.f.calls()) EXPECT_EQ(c.arg(3), c.target == kGroundColl ? kGObj : kYoyo);
      // More than one call means the removal path ran, and then the pointer must be 0 whichever
      // side cleared it. Otherwise it keeps its value.
      EXPECT_EQ(t.word(0x222C), k.calls.size() > 1 ? 0u : k.yoyo);
    }
  }
}

TEST(BriskoChargeAttackStates, DownCollisionDespawnsTheYoyoInTheAir) {
  for (const u32 fn : {kLw4Coll, kLw4ChargeColl, kLw4ReleaseColl}) {
    for (const u32 airborne : {0u, 1u, 2u, 0x80000001u}) {
      States t;
      t.plant(fn, {kGroundColl, kDespawn});
      t.f.set_u32(kFighter + 0xE0, airborne);
      // The pointer is null on purpose. kDespawn must be called in the air even so, because these
      // callbacks leave the null check to it; the last test covers that check.
      t.f.set_u32(kFighter + 0x222C, 0);
      t.run(fn);
      EXPECT_EQ(t.order(), (airborne == 1 ? std::vector<u32>{kGroundColl, kDespawn} : std::vector<u32>{kGroundColl}))
          << fn << " " << airborne;
      for (const auto& c : t.f.calls()) EXPECT_EQ(c.arg(3), kGObj);
    }
  }
}

TEST(BriskoChargeAttackStates, ChargeEntriesHoldThePoseAndStartTheCharge) {
  // The animation starts at frame 12.0, one behind the frame counter at 0x2340, which is 13 when
  // the swing decides to charge. The swing (0.0 and 1) and the up release (13.0 and 14) keep the
  // same distance.
  for (const auto& [fn, state] : {std::pair{kHi4ChargeEnter, 343u}, std::pair{kLw4ChargeEnter, 346u}}) {
    SCOPED_TRACE(state);
    States t;
    t.plant(fn, {kChangeMotionState, kFirstFrame, kAnimRate, kApplyVorsh});
    // The change clears the callback words: the charge's come after it.
    t.stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
    t.run(fn);
    t.expect_change(state, 0x40000, 12.0);
    EXPECT_EQ(t.word(0x10), state);
    EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame, kAnimRate, kApplyVorsh}));
    EXPECT_EQ(t.f.calls_to(kAnimRate).at(0).farg(1), 0.0);
    // 0.0 and -0.0 compare equal, so the line above would accept either. The sign bit settles that
    // the rate passed is positive zero.
    EXPECT_FALSE(std::signbit(t.f.calls_to(kAnimRate).at(0).farg(1)));
    EXPECT_EQ(t.f.calls_to(kApplyVorsh).at(0).arg(3), kGObj);
    t.expect_callbacks_last();
  }
}

TEST(BriskoChargeAttackStates, ReleaseEntriesApplyTheCharge) {
  // The release entry must also work with no yo-yo: the sound and the damage call still happen,
  // but the item call and the write to 0x223C are skipped.
  for (const u32 yoyo : {0u, kYoyo}) {
    SCOPED_TRACE(yoyo);
    States t;
    t.plant(kHi4ReleaseEnter, {kChangeMotionState, kFirstFrame, kItemState1, kSound, kApplyDamage});
    t.f.set_u32(kFighter + 0x222C, yoyo);
    t.f.set_f32(kYoyoAttrs + 0x18, 0.61f);
    t.f.set_f32(kFighter + 0x2118, 17.0f);
    t.f.set_f32(kFighter + 0x223C, 9.0f);
    // Fills the constant vector with -2.25, -4.5 and -6.75, three distinct values that can be
    // followed through the entry's local copy at sp + 0x34 into the item call.
    for (u32 i = 0; i < 3; ++i) t.f.set_f32(0x803B75A4 + 4 * i, -2.25f * f32(i + 1));
    std::vector<f32> handed;
    // The vector is a local of the entry, so it is read while the call is being made; once the
    // entry returns, that stack space no longer belongs to it.
    t.stand_in(kItemState1, [&](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) handed.push_back(t.single(c.regs.gpr[4] + 4 * i));
    });
    t.run(kHi4ReleaseEnter);
    t.expect_change(344, 0x40000, 13.0);
    EXPECT_EQ(t.word(0x2340), 14u);
    const auto sound = t.f.calls_to(kSound);
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_EQ(sound[0].arg(3), kFighter);
    EXPECT_EQ(sound[0].arg(4), 210090u);
    EXPECT_EQ(sound[0].arg(5), 127u);
    EXPECT_EQ(sound[0].arg(6), 64u);
    const auto damage = t.f.calls_to(kApplyDamage);
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_EQ(damage[0].arg(3), kGObj);
    EXPECT_EQ(damage[0].farg(1), 17.0);
    const auto item = t.f.calls_to(kItemState1);
    ASSERT_EQ(item.size(), yoyo ? 1u : 0u);
    if (yoyo) {
      EXPECT_EQ(item[0].arg(3), kYoyo);
      EXPECT_EQ(item[0].arg(4), item[0].sp + 0x34);
      EXPECT_EQ(handed, (std::vector<f32>{-2.25f, -4.5f, -6.75f}));
    }
    // With a yo-yo the rate comes from its attributes, 0.61; without one the 9.0 planted above
    // must remain.
    EXPECT_EQ(t.field(0x223C), yoyo ? 0.61f : 9.0f);
    t.expect_callbacks_last();
  }
  States t;
  // The down release hands its damage work to kChargeDamage and makes no item or sound call of its
  // own, so three calls are the full list.
  t.plant(kLw4ReleaseEnter, {kChangeMotionState, kFirstFrame, kChargeDamage});
  t.run(kLw4ReleaseEnter);
  t.expect_change(347, 0x40000, 13.0);
  EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame, kChargeDamage}));
  EXPECT_EQ(t.f.calls_to(kChargeDamage).at(0).arg(3), kGObj);
  t.expect_callbacks_last();
}

TEST(BriskoChargeAttackStates, RehitCountdown) {
  struct Case {
    u32 command, timer, after;
    bool refreshed;
  };
  // The timer is signed and counts only from positive values: 2 becomes 1 quietly, 1 becomes 0 and
  // refreshes the hits, while 0, 0x80000000 and 0xFFFFFFFF stay put. Any non-zero command freezes
  // it, so timer 1 with command 1 neither counts nor refreshes.
  const Case cases[] = {
      {0, 0, 0, false},
      {0, 1, 0, true},
      {0, 2, 1, false},
      {0, 0xFFFFFFFF, 0xFFFFFFFF, false},
      {0, 0x80000000, 0x80000000, false},
      {1, 1, 1, false},
      {0x80000000, 5, 5, false},
      {0, 0x7FFFFFFF, 0x7FFFFFFE, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("command {:X} timer {:X}", k.command, k.timer));
    States t;
    t.plant(kCheckRehit, {kRehitClear, kRehitOn});
    t.f.set_u32(kFighter + 0x2200, k.command);
    t.f.set_u32(kFighter + 0x2344, k.timer);
    t.run(kCheckRehit);
    EXPECT_EQ(t.word(0x2344), k.after);
    // The clear must come before the switch-on, and both act on the record at fighter + 0x914.
    EXPECT_EQ(t.order(), (k.refreshed ? std::vector<u32>{kRehitClear, kRehitOn} : std::vector<u32>{}));
    for (const auto& c : t.f.calls()) EXPECT_EQ(c.arg(3), kFighter + 0x914);
  }
}

TEST(BriskoChargeAttackStates, SweepMovesItsOwnRecordAndReportsTheSurfaces) {
  struct Case {
    u32 contacts, result;
  };
  // Contact bits are reduced to one result bit per group: 0x1 and 0x20 give 0x1, 0x40 and 0x800
  // give 0x40, 0x2000 and 0x4000 give 0x2000, 0x8000 and 0x10000 give 0x8000. Groups add up, so
  // 0x1003F gives 0x8001 and all bits give 0xA041; 0x20000 and 0x80000000 give nothing.
  const Case cases[] = {
      {0, 0},           {0x1, 0x1},        {0x20, 0x1},      {0x40, 0x40},      {0x800, 0x40},
      {0x2000, 0x2000}, {0x4000, 0x2000},  {0x8000, 0x8000}, {0x10000, 0x8000}, {0xFFFFFFFF, 0xA041},
      {0x80000000, 0},  {0x1003F, 0x8001}, {0x20000, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("contacts {:X}", k.contacts));
    States t;
    t.plant(kEnvColl, {kCollInit, kCollRun});
    u32 record = 0;
    std::vector<f32> box;
    t.stand_in(kCollInit, [&](rt::Cpu& c) {
      // The record's address is not known beforehand, so it is taken from the first call. The
      // second call must then receive the same one.
      record = c.regs.gpr[3];
      for (u32 o = 0; o < 0x19C; o += 4) t.f.set_u32(record + o, 0x7F7F7F7F);
      // Overrides one byte of the fill so that two bits can be seen being set: 0x87 | 0x28 = 0xAF,
      // with the other bits kept.
      t.f.set_u8(record + 0x34, 0x87);
    });
    std::vector<u32> moved;
    // Box and record are read during the call, when the sweep has prepared them. The contacts are
    // planted here too, after initialisation, because the result is worked out from them once this
    // call returns.
    t.stand_in(kCollRun, [&](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[3], record);
      for (u32 i = 0; i < 6; ++i) box.push_back(t.single(c.regs.gpr[4] + 4 * i));
      for (u32 i = 0; i < 3; ++i) moved.push_back(rt::read32(c, record + 4 + 4 * i));
      for (u32 i = 0; i < 3; ++i) moved.push_back(rt::read32(c, record + 0x1C + 4 * i));
      moved.push_back(rt::read8(c, record + 0x34));
      t.f.set_u32(record + 0x134, k.contacts);
    });
    const u32 start = 0x80710000, end = 0x80710100;
    for (u32 i = 0; i < 3; ++i) {
      t.f.set_u32(start + 4 * i, 0x80A00000 + i);
      t.f.set_u32(end + 4 * i, 0x80B00000 + i);
    }
    // The box's half size is one single multiply of the size by the scale.
    t.f.set_f32(kFighter + 0x38, 1.1f);
    t.f.cpu().regs.gpr[4] = start;
    t.f.cpu().regs.gpr[5] = end;
    t.f.cpu().regs.fpr[1] = {f64(0.3f), f64(0.3f)};
    t.run(kEnvColl);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], k.result);
    // The product of two singles fits in a double exactly, so the cast rounds once, just as a
    // single multiply does. The box is then u up, u down and u to either side of the centre.
    const f32 u = f32(f64(0.3f) * f64(1.1f));
    EXPECT_EQ(box, (std::vector<f32>{u, -u, -u, 0.0f, u, 0.0f}));
    // The end point goes to record + 4 and the start point to record + 0x1C; swapping them would
    // sweep the path backwards.
    EXPECT_EQ(moved, (std::vector<u32>{0x80B00000, 0x80B00001, 0x80B00002, 0x80A00000, 0x80A00001, 0x80A00002, 0xAF}));
    EXPECT_EQ(t.f.calls_to(kCollInit).at(0).arg(3), record);
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

TEST(BriskoChargeAttackStates, YoyoPausedReleasedForgottenAndRemoved) {
  for (const u32 yoyo : {0u, kYoyo}) {
    SCOPED_TRACE(yoyo);
    States t;
    t.plant(kPause, {kItemPause});
    t.plant(kResume, {kItemResume});
    // Naming kResume in the second list lets its real code run inside kSetFlag, which is why the
    // order below shows kItemResume and not kResume itself.
    t.plant(kSetFlag, {kResume}, {kResume});
    t.f.set_u32(kFighter + 0x222C, yoyo);
    t.run(kPause);
    t.run(kResume);
    EXPECT_EQ(t.order(), (yoyo ? std::vector<u32>{kItemPause, kItemResume} : std::vector<u32>{}));
    for (const auto& c : t.f.calls()) EXPECT_EQ(c.arg(3), kYoyo);
    EXPECT_TRUE(t.fighter_stores().empty());
    t.f.clear_calls();
    t.run(kSetFlag);
    // kResume finds the yo-yo through 0x222C, so kSetFlag has to call it before clearing the word.
    // The other order would lose the item call.
    EXPECT_EQ(t.order(), (yoyo ? std::vector<u32>{kItemResume} : std::vector<u32>{}));
    EXPECT_EQ(t.word(0x222C), 0u);
  }
  for (const bool calls_back : {false, true}) {
    for (const u32 yoyo : {0u, kYoyo}) {
      SCOPED_TRACE(fmt::format("yoyo {:X} calls back {}", yoyo, calls_back));
      States t;
      // kResume runs for real here as well, so a removal that still holds its pointer after
      // kItemEnd shows up as a call to kItemResume.
      t.plant(kDespawn, {kItemEnd, kResume}, {kResume});
      t.plant(kResume, {kItemResume});
      t.f.set_u32(kFighter + 0x222C, yoyo);
      if (calls_back) t.stand_in(kItemEnd, [&t](rt::Cpu&) { t.f.set_u32(kFighter + 0x222C, 0); });
      t.run(kDespawn);
      if (!yoyo) {
        EXPECT_TRUE(t.order().empty());
        EXPECT_TRUE(t.fighter_stores().empty());
        // Without a yo-yo no call was recorded, so the checks below, which look up the first
        // kItemEnd, don't apply.
        continue;
      }
      EXPECT_EQ(t.order(), (calls_back ? std::vector<u32>{kItemEnd} : std::vector<u32>{kItemEnd, kItemResume}));
      EXPECT_EQ(t.f.calls_to(kItemEnd).at(0).arg(3), kYoyo);
      EXPECT_EQ(t.word(0x222C), 0u);
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_brisko_charge_attack_states_test
