// Item helpers on the port fixture: hit effects with their sounds and the
// cleared flag, the sounds that the sound-off flag silences, the rumble of
// the owner fighter, the vertical velocity limit and facing rules at zero,
// NaN and -0.0, the reversal, the motion-vector resets in their store order,
// the model replacement and posing, flags, timers and small setters, the
// bounces and the stomp range, spin, scale, bursts, joint ties and the
// release of a held item.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/tests/item_core35.h"
#include "testing/fatal_text.h"

namespace korv::game::item_core35::helpers {
namespace {

using item_smoke::plant;

// The unit under test is registered by this name in the Rig constructor, before the item is linked
// and the stubs are set. The hex constants in the file are guest addresses: functions to call,
// callees to stub or plant, and data that the cases place in guest memory.
constexpr char kUnit[] = "vantor/it/it_2725";
constexpr u32 kSync = 0x8005FDDC, kPlay = 0x8026AE84, kVecAdd = 0x8000D46C, kAxPlay = 0x80023870;
constexpr u32 kAxRequest = 0x80024DC4, kAtJoint0 = 0x802787B4;
constexpr u32 kIsFighter = 0x80086960, kRumble = 0x80086D40, kRumbleStop = 0x80086E68, kRumbleAll = 0x80086DC4;
constexpr u32 kFacingDir = 0x800436D8;
// Two flag bytes of the Item. In 0xDC9 the cases watch mask 0x08, which 0x80274C60 clears and
// 0x80274C78 reads. In 0xDCD mask 0x20 is the sound-off flag that 0x802732E4 and the event sounds
// test. kOwner is just an address for the owner field at +0x518, and nothing is stored behind it
// here.
constexpr u32 kFlagsDC9 = kItem + 0xDC9, kFlagsDCD = kItem + 0xDCD, kOwner = 0x80A68000;


// One Rig holds one emulated machine with a linked item. The tests build a new one for nearly
// every case, because the call record and the guest memory carry over from one run to the next.
// Where a test runs twice on the same Rig, the second run depends on what the first one left
// behind.
struct Rig {
  testing::PortFixture f;
  Rig() {
    f.register_unit(kUnit);
    link_item(f);
    // These callees are stubbed for every Rig, so a call to them is recorded and nothing of theirs
    // runs. A callee that needs a return value or a side effect gets its stub in the test itself,
    // after this constructor.
    for (const u32 a : {kSync, kPlay, kAxPlay, kAxRequest, kAtJoint0, kRumble, kRumbleStop, kRumbleAll, kFacingDir})
      f.stub(a);
    // This stub does real work: it adds the three singles at r4 to those at r3 and stores the sums
    // at r3. A caller that passes the summed vector on would otherwise hand over the unsummed one,
    // and the check for 2.0 + -20.0 = -18.0 would fail.
    f.stub(kVecAdd, [](rt::Cpu& c) {
      for (u32 i = 0; i < 12; i += 4)
        rt::write32(c, c.regs.gpr[3] + i, bits(single_at(c, c.regs.gpr[3] + i) + single_at(c, c.regs.gpr[4] + i)));
    });
  }
  rt::Cpu& cpu() { return f.cpu(); }
  // Calls a guest function with the GObj in r3 and returns the log of its stores. Only r3 to r5
  // and the condition register are set, so a test puts r6 and the floating-point arguments in
  // place before the call. A function that takes something else in r3 has to go through f.call
  // directly.
  mem::WriteLog run(u32 fn, u32 r4 = 0, u32 r5 = 0) {
    cpu().regs.gpr[3] = kGObj;
    cpu().regs.gpr[4] = r4;
    cpu().regs.gpr[5] = r5;
    // Sets bit 6 of the condition register, which the PowerPC calling convention uses to tell a
    // variadic callee that floating-point arguments are in registers. Because it starts out set, a
    // function that makes a variadic call without such arguments has to clear it itself.
    cpu().regs.cr = 0x02000000;
    return f.call(fn);
  }
};

// The stores of a write log into the Item, as offsets.
std::vector<u32> item_store_offsets(const mem::WriteLog& log) {
  // Keeps the order of the log and one entry per store, so a byte written twice shows up twice.
  // Stores outside the 0x1000 bytes from kItem, such as those to the stack or to a joint, are
  // dropped. The width of a store is not kept: a byte store to 0xDC9 gives 0xDC9, a word store to
  // 0xDC8 gives 0xDC8.
  std::vector<u32> out;
  for (const mem::WriteLogEntry& e : log)
    if (e.addr >= kItem && e.addr < kItem + 0x1000) out.push_back(e.addr - kItem);
  return out;
}

// Four functions share one shape: spawn an effect at a position, play a sound, clear mask 0x08 of
// +0xDC9. They differ in the effect and sound numbers and in the position, which is the item's own
// at +0x4C or, for 0x80272AC4, the caller's vector after the item position has been added to it.
TEST(ItemHitEffects, EachSpawnsItsEffectPlaysItsSoundAndClearsTheFlag) {
  constexpr u32 kVec = 0x80A69000;
  struct Case {
    u32 fn, effect, sound;
    bool at_vector;
  };
  for (const Case& k : {Case{0x80272A60, 1038, 0x74, false}, Case{0x80272AC4, 1036, 0x74, true},
                        Case{0x80272B40, 1036, 0x74, false}, Case{0x80272BA4, 1041, 0x73, false}}) {
    SCOPED_TRACE(k.fn);
    Rig r;
    // The order of the planted callees matters, because site(fn, n) stands for the return address
    // of the n-th entry. With kVecAdd in front the effect call is entry 1, and without it entry 0,
    // which is what base expresses below.
    plant(r.f, k.fn, k.at_vector ? std::initializer_list<u32>{kVecAdd, kSync, kPlay, 0x80274C60}
                                 : std::initializer_list<u32>{kSync, kPlay, 0x80274C60});
    r.f.set_f32(kItem + 0x4C, 10.0f);
    r.f.set_f32(kItem + 0x50, -20.0f);
    r.f.set_f32(kItem + 0x54, 0.5f);
    r.f.set_f32(kVec, 1.0f);
    r.f.set_f32(kVec + 4, 2.0f);
    r.f.set_f32(kVec + 8, 3.0f);
    r.f.set_u8(kFlagsDC9, 0xFF);
    r.f.set_u8(kFlagsDCD, 0x20);  // the sound-off flag does not silence these
    r.run(k.fn, kVec);
    const u32 base = k.at_vector ? 1 : 0;
    // 0x80274C60 is planted but not stubbed, so it runs as itself and is absent from the record.
    // That is why base + 2 calls are expected and not base + 3. Its work shows in the flag byte at
    // the end, where 0xFF becomes 0xF7.
    ASSERT_EQ(r.f.calls().size(), base + 2);
    if (k.at_vector) {
      EXPECT_EQ(r.f.calls()[0].target, kVecAdd);
      EXPECT_EQ(r.f.calls()[0].arg(3), kVec);
      EXPECT_EQ(r.f.calls()[0].arg(4), kItem + 0x4C);
      // The sum is written into the caller's own vector, so the caller finds it changed
      // afterwards: y goes from 2.0 to 2.0 + -20.0 = -18.0.
      EXPECT_EQ(single_at(r.cpu(), kVec + 4), -18.0f);
    }
    const testing::StubCall& e = r.f.calls()[base];
    EXPECT_EQ(e.target, kSync);
    EXPECT_EQ(e.arg(3), k.effect);
    EXPECT_EQ(e.arg(4), kGObj);
    EXPECT_EQ(e.arg(5), k.at_vector ? kVec : kItem + 0x4C);
    EXPECT_FALSE(e.float_args());
    EXPECT_EQ(e.lr, site(k.fn, base));
    const testing::StubCall& s = r.f.calls()[base + 1];
    EXPECT_EQ(s.target, kPlay);
    EXPECT_EQ(s.arg(3), kItem);
    EXPECT_EQ(s.arg(4), k.sound);
    EXPECT_EQ(s.arg(5), 0x7Fu);
    EXPECT_EQ(s.arg(6), 0x40u);
    EXPECT_EQ(rt::read8(r.cpu(), kFlagsDC9), 0xF7);
  }
}

// Each function takes its sound number from its own Item field and passes it to kPlay with 0x7F
// and 0x40, unless mask 0x20 of +0xDCD is set. The addresses and the fields do not rise together:
// the second function reads 0xD78 and the third 0xD74.
TEST(ItemSounds, TheEventSoundsUnlessSoundIsOff) {
  struct Case {
    u32 fn, field;
  };
  for (const Case& k : {Case{0x80273168, 0xD70}, Case{0x802731A4, 0xD78}, Case{0x802731E0, 0xD74},
                        Case{0x8027321C, 0xD84}}) {
    // The four bytes separate the one bit from its neighbours. 0xDF has every bit but 0x20 and
    // must still sound, while 0x20 alone must be silent.
    for (const u8 dcd : {u8(0x00), u8(0xDF), u8(0x20), u8(0xFF)}) {
      SCOPED_TRACE(::testing::Message() << k.fn << " " << int(dcd));
      Rig r;
      plant(r.f, k.fn, {kPlay});
      // The four fields get different values, for example 0x1D70 at +0xD70 and 0x1D84 at +0xD84. A
      // read from the wrong field therefore gives a wrong sound number instead of passing by
      // chance.
      for (const u32 o : {0xD70u, 0xD74u, 0xD78u, 0xD84u}) r.f.set_u32(kItem + o, 0x1000 + o);
      // 157 is one below the kind that sends 0x8027321C down its other path, so this test sees the
      // ordinary path for all four functions. The next test covers 158.
      r.f.set_u32(kItem + 0x10, 157);
      r.f.set_u8(kFlagsDCD, dcd);
      r.run(k.fn);
      const bool silent = dcd & 0x20;
      ASSERT_EQ(r.f.calls().size(), silent ? 0u : 1u);
      if (silent) continue;
      const testing::StubCall& s = r.f.calls()[0];
      EXPECT_EQ(s.target, kPlay);
      EXPECT_EQ(s.arg(3), kItem);
      EXPECT_EQ(s.arg(4), 0x1000 + k.field);
      EXPECT_EQ(s.arg(5), 0x7Fu);
      EXPECT_EQ(s.arg(6), 0x40u);
      EXPECT_EQ(s.lr, site(k.fn, 0));
    }
  }
}

// For kind 158 the sound number from +0xD84 goes to kAxPlay in r3, with no Item pointer, and the
// volume and pan values move down one register to make room for 154 in r6. kPlay is planted as
// well but must not be reached, hence exactly one call.
TEST(ItemSounds, Kind158PlaysThroughTheSoundLibrary) {
  Rig r;
  plant(r.f, 0x8027321C, {kAxPlay, kPlay});
  r.f.set_u32(kItem + 0x10, 158);
  r.f.set_u32(kItem + 0xD84, 4321);
  r.run(0x8027321C);
  ASSERT_EQ(r.f.calls().size(), 1u);
  const testing::StubCall& s = r.f.calls()[0];
  EXPECT_EQ(s.target, kAxPlay);
  EXPECT_EQ(s.arg(3), 4321u);
  EXPECT_EQ(s.arg(4), 0x7Fu);
  EXPECT_EQ(s.arg(5), 0x40u);
  EXPECT_EQ(s.arg(6), 154u);
  EXPECT_EQ(s.lr, site(0x8027321C, 0));
}

// 0x8027327C does up to three things in order: spawn an effect, play a sound, and make an extra
// request when the sound is 303. Only effect -1 skips the spawn, so effect 0 still spawns. The
// sound-off flag stops both the sound and the request but leaves the spawn alone, as the row with
// 0xFF shows.
TEST(ItemSounds, TheEffectWithASound) {
  struct Case {
    i32 effect;
    u32 sound;
    u8 dcd;
    bool spawns, plays, requests;
  };
  const Case cases[] = {
      {1050, 77, 0x00, true, true, false}, {-1, 77, 0x00, false, true, false}, {1050, 303, 0x00, true, true, true},
      {-1, 303, 0x20, false, false, false}, {1050, 303, 0xFF, true, false, false}, {0, 0, 0xDF, true, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.effect << " " << k.sound << " " << int(k.dcd));
    Rig r;
    // 0x802732E4 is left unstubbed, so its own test of the sound-off flag decides whether kPlay is
    // reached. It still takes the second place in the plant list, which makes the request after it
    // site 2, although it does not appear in the recorded calls.
    plant(r.f, 0x8027327C, {kAtJoint0, 0x802732E4, kAxRequest});
    plant(r.f, 0x802732E4, {kPlay});
    r.f.set_u8(kFlagsDCD, k.dcd);
    r.run(0x8027327C, u32(k.effect), k.sound);
    std::vector<u32> want;
    if (k.spawns) want.push_back(kAtJoint0);
    if (k.plays) want.push_back(kPlay);
    if (k.requests) want.push_back(kAxRequest);
    std::vector<u32> got;
    for (const testing::StubCall& c : r.f.calls()) got.push_back(c.target);
    EXPECT_EQ(got, want);
    if (k.spawns) {
      EXPECT_EQ(r.f.calls_to(kAtJoint0).at(0).arg(3), kGObj);
      EXPECT_EQ(r.f.calls_to(kAtJoint0).at(0).arg(4), u32(k.effect));
      EXPECT_EQ(r.f.calls_to(kAtJoint0).at(0).lr, site(0x8027327C, 0));
    }
    if (k.plays) {
      EXPECT_EQ(r.f.calls_to(kPlay).at(0).arg(3), kItem);
      EXPECT_EQ(r.f.calls_to(kPlay).at(0).arg(4), k.sound);
    }
    if (k.requests) {
      EXPECT_EQ(r.f.calls_to(kAxRequest).at(0).arg(3), 303u);
      EXPECT_EQ(r.f.calls_to(kAxRequest).at(0).lr, site(0x8027327C, 2));
    }
  }
}

// Starting and stopping follow the same path: read the owner at +0x518, ask kIsFighter about it,
// and call on if the answer is not zero. With no owner the question itself is not asked.
TEST(ItemRumble, TheOwnerFightersRumble) {
  struct Case {
    u32 owner;
    u32 fighter;
    bool rumbles;
  };
  // The answer 0x100 has a zero low byte. It must count as yes, so the whole register has to be
  // tested and not just its low eight bits.
  for (const Case& k : {Case{0, 1, false}, Case{kOwner, 0, false}, Case{kOwner, 1, true}, Case{kOwner, 0x100, true}}) {
    for (const bool stop : {false, true}) {
      SCOPED_TRACE(::testing::Message() << k.owner << " " << k.fighter << " " << stop);
      Rig r;
      const u32 fn = stop ? 0x80273600 : 0x80273598, callee = stop ? kRumbleStop : kRumble;
      r.f.stub(kIsFighter, [k](rt::Cpu& c) { c.regs.gpr[3] = k.fighter; });
      plant(r.f, fn, {kIsFighter, callee});
      r.f.set_u32(kItem + 0x518, k.owner);
      r.run(fn, 0x123, 0x456);
      EXPECT_EQ(r.f.calls_to(kIsFighter).size(), k.owner ? 1u : 0u);
      if (k.owner) {
        EXPECT_EQ(r.f.calls_to(kIsFighter)[0].arg(3), kOwner);
      }
      const auto rumble = r.f.calls_to(callee);
      ASSERT_EQ(rumble.size(), k.rumbles ? 1u : 0u);
      if (!k.rumbles) continue;
      EXPECT_EQ(rumble[0].arg(3), kOwner);
      if (!stop) {
        EXPECT_EQ(rumble[0].arg(4), 0x123u);
        EXPECT_EQ(rumble[0].arg(5), 0x456u);
      }
      EXPECT_EQ(rumble[0].lr, site(fn, 1));
    }
  }
  // 0x80273648 needs neither the owner nor the fighter check. It drops the GObj and moves its
  // second and third arguments down one register, so 0x77 arrives in r3 and 0x88 in r4.
  Rig r;
  plant(r.f, 0x80273648, {kRumbleAll});
  r.run(0x80273648, 0x77, 0x88);
  const auto all = r.f.calls_to(kRumbleAll);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].arg(3), 0x77u);
  EXPECT_EQ(all[0].arg(4), 0x88u);
}

// The rows agree with one rule: subtract a from the velocity when v and a lie on the same side of
// zero, or when |v| is below b. For v = 3, a = 0.5 the pull slows the item, so the limit of 2 does
// not matter and 2.5 is stored. For v = -2 the limit is reached and nothing is stored.
TEST(ItemVelocity, TheVerticalPullStopsAtTheLimit) {
  struct Case {
    f32 v, a, b;
    bool updates;
    f32 after;
  };
  // The result is not clamped to the limit: v = 0, a = -0.5, b = 0.25 ends at 0.5. The side of
  // zero is decided by a less-than comparison, so -0.0 and NaN count as not negative. A NaN limit
  // makes the comparison with |v| false, which leaves -1.0 as it is.
  const Case cases[] = {
      {3.0f, 0.5f, 2.0f, true, 2.5f},     {-3.0f, 0.5f, 2.0f, false, -3.0f},  {-1.0f, 0.5f, 2.0f, true, -1.5f},
      {0.0f, -0.5f, 0.0f, false, 0.0f},   {0.0f, -0.5f, 0.25f, true, 0.5f},   {-2.0f, 0.5f, 2.0f, false, -2.0f},
      {-1.0f, -0.5f, 0.0f, true, -0.5f},  {-0.0f, 0.5f, 0.0f, true, -0.5f},   {kNaN, 0.5f, 2.0f, true, kNaN},
      {-1.0f, kNaN, 2.0f, true, kNaN},    {-1.0f, 0.5f, kNaN, false, -1.0f},  {1.0f, -0.5f, 0.5f, false, 1.0f},
      {1.0f, -0.5f, 1.5f, true, 1.5f},    {-0.0f, -0.0f, -1.0f, true, 0.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.v << " " << k.a << " " << k.b);
    Rig r;
    r.f.set_f32(kItem + 0x44, k.v);
    // The two arguments go straight into the register, since run has no float parameters and
    // leaves the floating-point registers alone.
    r.cpu().regs.fpr[1].ps0 = k.a;
    r.cpu().regs.fpr[2].ps0 = k.b;
    const mem::WriteLog log = r.run(0x80272860);
    // Bit patterns are compared because float equality would fail on NaN and would take 0.0 and
    // -0.0 for the same value. The store list then tells a skipped update from one that happened
    // to store the old value.
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x44), bits(k.after));
    EXPECT_EQ(item_store_offsets(log), k.updates ? std::vector<u32>{0x44} : std::vector<u32>{});
  }
}

// Below a speed of 1e-5 a facing other than zero is kept, and a facing of either zero is replaced.
// The new facing is 1.0 for vx >= 0 and -1.0 otherwise, which sends NaN to -1.0. The threshold
// itself already counts as moving: 1e-5 turns -1.0 into 1.0, while 5e-6 does not.
TEST(ItemVelocity, TheFacingFollowsTheVelocity) {
  struct Case {
    f32 vx, facing, after;
    // What kFacingDir is told is worked out from the final facing, not from the velocity: -1 for
    // exactly -1.0 and 1 for anything else. A kept facing of -0.5 is therefore told as 1.
    u32 told;
  };
  const Case cases[] = {
      {0.0f, 1.0f, 1.0f, 1},        {0.0f, 0.0f, 1.0f, 1},      {0.0f, -0.0f, 1.0f, 1},
      {5e-6f, -1.0f, -1.0f, u32(-1)}, {-5e-6f, 1.0f, 1.0f, 1},  {-5e-6f, 0.0f, -1.0f, u32(-1)},
      {1e-5f, -1.0f, 1.0f, 1},      {-2.0f, 1.0f, -1.0f, u32(-1)}, {kNaN, 1.0f, -1.0f, u32(-1)},
      {-0.0f, 0.0f, 1.0f, 1},       {0.0f, 0.5f, 0.5f, 1},      {0.0f, -0.5f, -0.5f, 1},
      {3.0f, -1.0f, 1.0f, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.vx << " " << k.facing);
    Rig r;
    plant(r.f, 0x80272980, {kFacingDir});
    r.f.set_f32(kItem + 0x40, k.vx);
    r.f.set_f32(kItem + 0x2C, k.facing);
    r.run(0x80272980);
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x2C), bits(k.after));
    const auto told = r.f.calls_to(kFacingDir);
    // The call is made once in every row, also when the facing was kept.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].arg(3), kItem + 0x378);
    EXPECT_EQ(told[0].arg(4), k.told);
    EXPECT_EQ(told[0].lr, site(0x80272980, 0));
  }
}

// Horizontal and vertical velocity are multiplied by the factor at +0xC70 and negated: 4.0 becomes
// -2.0 and -2.0 becomes 1.0, while z keeps its 9.0. The facing changes sign, and the countdown at
// +0xD44 is refilled from +0xD48, here from 3.0 to 120.0. The function returns 0.
TEST(ItemVelocity, TheReversalScalesFlipsAndRestartsTheCountdown) {
  Rig r;
  const f32 values[] = {4.0f, -2.0f, 9.0f};
  for (u32 i = 0; i < 3; ++i) r.f.set_f32(kItem + 0x40 + 4 * i, values[i]);
  r.f.set_f32(kItem + 0xC70, 0.5f);
  r.f.set_f32(kItem + 0x2C, 1.0f);
  r.f.set_f32(kItem + 0xD44, 3.0f);
  r.f.set_f32(kItem + 0xD48, 120.0f);
  r.cpu().regs.gpr[3] = kGObj;
  const mem::WriteLog log = r.f.call(0x80273030);
  EXPECT_EQ(r.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(single_at(r.cpu(), kItem + 0x40), -2.0f);
  EXPECT_EQ(single_at(r.cpu(), kItem + 0x44), 1.0f);
  EXPECT_EQ(single_at(r.cpu(), kItem + 0x48), 9.0f);
  EXPECT_EQ(single_at(r.cpu(), kItem + 0x2C), -1.0f);
  EXPECT_EQ(single_at(r.cpu(), kItem + 0xD44), 120.0f);
  EXPECT_EQ(item_store_offsets(log), (std::vector<u32>{0x40, 0x44, 0x2C, 0xD44}));
  // A facing of 0.0 flips to -0.0.
  Rig z;
  z.f.set_f32(kItem + 0x2C, 0.0f);
  z.cpu().regs.gpr[3] = kGObj;
  z.f.call(0x80273030);
  // Compares the bits because -0.0 == 0.0 holds for floats. Subtracting the facing from zero would
  // give plain 0.0 here, so the sign has to be flipped by a true negation.
  EXPECT_EQ(rt::read32(z.cpu(), kItem + 0x2C), 0x80000000u);
}

// Store order of 0x802734B4 over five vectors in a row. Four are written z, y, x, but the last
// goes z, x, y, because its y at +0xB0 takes 1.0 while the other words take 0. Two tests compare
// against this list, so a change here affects both.
const std::vector<u32> kResetOrder = {0x84, 0x80, 0x7C, 0x90, 0x8C, 0x88, 0x9C, 0x98, 0x94,
                                      0xA8, 0xA4, 0xA0, 0xB4, 0xAC, 0xB0};

TEST(ItemVelocity, TheResetsStoreZFirst) {
  struct Case {
    u32 fn;
    std::vector<u32> order;
  };
  const Case cases[] = {{0x80273454, {0x48, 0x44, 0x40}}, {0x8027346C, {0x6C, 0x68, 0x64}},
                        {0x80273484, {0x60, 0x5C, 0x58}}, {0x8027349C, {0x78, 0x74, 0x70}},
                        {0x802734B4, kResetOrder}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.fn);
    Rig r;
    // Fills the words from +0x40 to +0xB4 with a marker that includes the offset. A word the
    // function should leave alone can then be told from a cleared one, and also from a copy of a
    // neighbour.
    for (u32 o = 0x40; o < 0xB8; o += 4) r.f.set_u32(kItem + o, 0xBADBAD00 + o);
    const mem::WriteLog log = r.run(k.fn);
    EXPECT_EQ(item_store_offsets(log), k.order);
    for (u32 o = 0x40; o < 0xB8; o += 4) {
      const bool stored = std::find(k.order.begin(), k.order.end(), o) != k.order.end();
      // Three outcomes are possible: an offset outside the expected order keeps its marker, +0xB0
      // holds 1.0, and any other stored offset holds 0.
      EXPECT_EQ(rt::read32(r.cpu(), kItem + o), !stored ? 0xBADBAD00 + o : o == 0xB0 ? bits(1.0f) : 0u) << o;
    }
  }
}

// The five resets are stubbed here, so this test looks at the sequence of calls and their GObj
// argument and not at the stores, which the test above covers.
TEST(ItemVelocity, AllResetsInTheirOrder) {
  Rig r;
  constexpr u32 kFns[] = {0x80273454, 0x8027346C, 0x80273484, 0x8027349C, 0x802734B4};
  for (const u32 a : kFns) r.f.stub(a);
  plant(r.f, 0x80273408, {kFns[0], kFns[1], kFns[2], kFns[3], kFns[4]});
  r.run(0x80273408);
  ASSERT_EQ(r.f.calls().size(), 5u);
  for (u32 i = 0; i < 5; ++i) {
    EXPECT_EQ(r.f.calls()[i].target, kFns[i]);
    EXPECT_EQ(r.f.calls()[i].arg(3), kGObj);
    EXPECT_EQ(r.f.calls()[i].lr, site(0x80273408, i));
  }
}

// The new velocity is copied x first, and afterwards the other vectors are reset in the order
// known from the single resets. The velocity's own reset is left out, since it would wipe the
// value just copied. The list has 3 + 9 + 15 = 27 stores.
TEST(ItemVelocity, SettingTheVelocityResetsTheOtherVectors) {
  Rig r;
  constexpr u32 kSource = 0x80A69100;
  r.f.set_f32(kSource, 1.25f);
  r.f.set_u32(kSource + 4, 0x7FC00001);  // a NaN's bits pass unchanged
  r.f.set_f32(kSource + 8, -0.0f);
  const mem::WriteLog log = r.run(0x80273500, kSource);
  std::vector<u32> want = {0x40, 0x44, 0x48, 0x6C, 0x68, 0x64, 0x60, 0x5C, 0x58, 0x78, 0x74, 0x70};
  want.insert(want.end(), kResetOrder.begin(), kResetOrder.end());
  EXPECT_EQ(item_store_offsets(log), want);
  EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x40), bits(1.25f));
  EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x44), 0x7FC00001u);
  EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x48), 0x80000000u);
  EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xB0), bits(1.0f));
}

// Model replacement and posing.

constexpr u32 kRemoveObject = 0x80390B0C, kBuildModel = 0x802680CC, kApplyScale = 0x8026849C;
constexpr u32 kPose = 0x8000B804, kSetRate = 0x8000BA0C, kRemoveAnim = 0x8036F6B4, kAddAnim = 0x8036FB5C;
constexpr u32 kReqAnim = 0x8036F8BC, kAnimAll = 0x80370928, kDirty = 0x803732E8, kAssert = 0x80388220;

TEST(ItemModel, TheReplacementBuildsTheModelAndPutsItAtTheItem) {
  Rig r;
  constexpr u32 kNewRoot = 0x80A6A000, kDesc = 0x80A6B000;
  // The two stubs imitate how the root joint at GObj+0x28 changes: removal clears it and the build
  // sets a new one. The function has to read the field again after the build, because a root kept
  // from before would send the position to the old joint.
  r.f.stub(kRemoveObject, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, 0); });
  r.f.stub(kBuildModel, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, kNewRoot); });
  r.f.stub(kApplyScale);
  r.f.stub(kDirty);
  r.f.stub(kAssert);
  // Both assertion sites are planted although neither is reached with a valid new root. They hold
  // their places in the list, and the comparison of targets below confirms that no assertion was
  // called.
  plant(r.f, 0x80273318, {kRemoveObject, kBuildModel, kApplyScale, kAssert, kAssert, kDirty});
  for (u32 i = 0; i < 3; ++i) r.f.set_u32(kItem + 0x4C + 4 * i, 0x41000000 + i);
  r.run(0x80273318, kDesc);
  EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xC8), kDesc);
  std::vector<u32> got;
  for (const testing::StubCall& c : r.f.calls()) got.push_back(c.target);
  EXPECT_EQ(got, (std::vector<u32>{kRemoveObject, kBuildModel, kApplyScale, kDirty}));
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(r.f.calls()[i].arg(3), kGObj);
    EXPECT_EQ(r.f.calls()[i].lr, site(0x80273318, i));
  }
  EXPECT_EQ(r.f.calls()[3].arg(3), kNewRoot);
  // The item position ends up in the translation of the new root at +0x38. The three patterns
  // differ in the low bits, so swapped or repeated components would be noticed.
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(rt::read32(r.cpu(), kNewRoot + 0x38 + 4 * i), 0x41000000 + i);
}

// 0x80273670 selects entry number index from the animation table at model +0x0C and remembers its
// address at +0xD0. It then removes the old animation, poses the joints, adds the new one and
// advances it to the wanted frame. Without a table it stores 0 at +0xD0 and goes straight to the
// two closing calls.
TEST(ItemModel, PosingAtAFrame) {
  constexpr u32 kModel = 0x80A6C000, kAnims = 0x80A6D000, kDescTree = 0x80A6E000, kChild = 0x80A6F000;
  struct Case {
    u32 anims, desc;
    u32 index;
  };
  for (const Case& k : {Case{kAnims, kDescTree, 2}, Case{kAnims, 0, 0}, Case{0, kDescTree, 0}}) {
    SCOPED_TRACE(::testing::Message() << k.anims << " " << k.desc);
    Rig r;
    for (const u32 a : {kRemoveAnim, kPose, kAddAnim, kSetRate, kReqAnim, kAnimAll}) r.f.stub(a);
    plant(r.f, 0x80273670, {kRemoveAnim, kPose, kAddAnim, kSetRate, kReqAnim, kAnimAll, kRemoveAnim});
    r.f.set_u32(kItem + 0xC4, kModel);
    r.f.set_u32(kModel + 0x0C, k.anims);
    r.f.set_u32(kItem + 0xC8, k.desc);
    r.f.set_u32(kDescTree + 0x08, 0x80A6E100);
    r.f.set_u32(kRootJoint + 0x10, kChild);
    r.f.set_f32(kItem + 0x5D0, 0.75f);
    r.f.set_u32(kItem + 0x52C, 0x80A30000);
    // An entry is 16 bytes and its first three words are the animation arguments. Index 2
    // therefore starts at kAnims + 0x20.
    const u32 e = kAnims + 16 * k.index;
    for (u32 i = 0; i < 3; ++i) r.f.set_u32(e + 4 * i, 0x80A6D800 + i);
    // The frame is a double with no exact single. The check further down expects exactly 12.0, so
    // the value has to be rounded to single before it is passed to kReqAnim.
    r.cpu().regs.fpr[1].ps0 = 12.000000001;
    r.run(0x80273670, k.index);
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xD0), k.anims ? e : 0u);
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x52C), 0u);
    std::vector<u32> want;
    if (k.anims) {
      want.push_back(kRemoveAnim);
      // Posing is skipped when the item has no description tree at +0xC8. When it happens it
      // starts one level down: the root's child is paired with the word at +0x08 of the tree, so
      // the root joint itself is not posed.
      if (k.desc) want.push_back(kPose);
      for (const u32 a : {kAddAnim, kSetRate, kReqAnim}) want.push_back(a);
    }
    for (const u32 a : {kAnimAll, kRemoveAnim}) want.push_back(a);
    std::vector<u32> got;
    for (const testing::StubCall& c : r.f.calls()) {
      got.push_back(c.target);
      EXPECT_EQ(c.arg(3), c.target == kPose ? kChild : kRootJoint);
    }
    EXPECT_EQ(got, want);
    if (k.anims) {
      const auto add = r.f.calls_to(kAddAnim).at(0);
      EXPECT_EQ(add.arg(4), 0x80A6D800u);
      EXPECT_EQ(add.arg(5), 0x80A6D801u);
      EXPECT_EQ(add.arg(6), 0x80A6D802u);
      EXPECT_EQ(r.f.calls_to(kSetRate).at(0).farg(1), 0.75);
      EXPECT_EQ(r.f.calls_to(kReqAnim).at(0).farg(1), f64(12.0f));
      if (k.desc) {
        EXPECT_EQ(r.f.calls_to(kPose).at(0).arg(4), 0x80A6E100u);
      }
    }
    const auto removes = r.f.calls_to(kRemoveAnim);
    // kRemoveAnim stands twice in the plant list, as sites 0 and 6. The last call must come from
    // the second one, with or without a table.
    EXPECT_EQ(removes.back().lr, site(0x80273670, 6));
    EXPECT_EQ(r.f.calls_to(kAnimAll).at(0).lr, site(0x80273670, 5));
  }
}

// Flags, timers and small setters.

TEST(ItemFlags, EachChangesOneBitOfOneByte) {
  // For each function: the byte it changes, the bit within it, and whether the bit is set or
  // cleared. To add a setter, add a row with these four values.
  struct Case {
    u32 fn, offset;
    u8 mask;
    bool set;
  };
  const Case cases[] = {
      {0x80274C60, 0xDC9, 0x08, false}, {0x80274EF8, 0xDC8, 0x20, false}, {0x80274F10, 0xDC8, 0x20, true},
      {0x80275210, 0xDCB, 0x08, true},  {0x80275228, 0xDCB, 0x08, false}, {0x80275240, 0xDCB, 0x02, false},
      {0x80275258, 0xDD0, 0x08, false}, {0x80275270, 0xDD0, 0x08, true},
  };
  for (const Case& k : cases) {
    // 0x5A and 0xA5 are complements, so together they show each bit both set and clear, among
    // mixed neighbours. 0x00 and 0xFF cover the cases where the bit already has the wanted value.
    for (const u8 before : {u8(0x00), u8(0xFF), u8(0x5A), u8(0xA5)}) {
      SCOPED_TRACE(::testing::Message() << k.fn << " " << int(before));
      Rig r;
      for (u32 o = 0xDC8; o < 0xDD4; ++o) r.f.set_u8(kItem + o, before);
      const mem::WriteLog log = r.run(k.fn);
      // Exactly one store is expected even if the bit does not change, and its address shows that
      // a single byte was addressed. The loop afterwards checks the twelve bytes from 0xDC8 to
      // 0xDD3, so a wider store would be caught too.
      EXPECT_EQ(item_store_offsets(log), std::vector<u32>{k.offset});
      for (u32 o = 0xDC8; o < 0xDD4; ++o)
        EXPECT_EQ(rt::read8(r.cpu(), kItem + o), o != k.offset ? before : k.set ? before | k.mask : before & ~k.mask)
            << o;
    }
  }
}

TEST(ItemFlags, ReadsAndSmallFields) {
  for (const u8 dc9 : {u8(0x08), u8(0xF7), u8(0xFF), u8(0x00)}) {
    Rig r;
    r.f.set_u8(kFlagsDC9, dc9);
    r.run(0x80274C78);
    EXPECT_EQ(r.cpu().regs.gpr[3], (dc9 & 0x08) ? 1u : 0u) << int(dc9);
  }
  struct Mask {
    u32 mask, result;
  };
  // The function returns the word at +0xDC0 under the caller's mask. It gives back the masked bits
  // themselves and not a yes or no: 0x80000001 yields 0x80000001, not 1.
  for (const Mask& m : {Mask{0, 0}, Mask{0xFFFFFFFF, 0x9A0000F1}, Mask{0x80000001, 0x80000001}}) {
    Rig r;
    r.f.set_u32(kItem + 0xDC0, 0x9A0000F1);
    r.run(0x802750E8, m.mask);
    EXPECT_EQ(r.cpu().regs.gpr[3], m.result);
  }
  // Only the low byte of the argument is stored, at +0xD09. Of 0x123456AB that is 0xAB, and the
  // other three bytes of the word stay: 0x11223344 becomes 0x11AB3344.
  Rig b;
  b.f.set_u32(kItem + 0xD08, 0x11223344);
  b.run(0x80274ECC, 0x123456AB);
  EXPECT_EQ(rt::read32(b.cpu(), kItem + 0xD08), 0x11AB3344u);
  for (const u32 v : {0x00018000u, 0x12345678u}) {
    Rig r;
    for (const u32 o : {0xC94u, 0xC9Cu, 0xCA0u, 0xCA4u}) r.f.set_u32(kItem + o, 0xEEEEEEEE);
    const mem::WriteLog log = r.run(0x802753BC, v);
    EXPECT_EQ(item_store_offsets(log), (std::vector<u32>{0xC94, 0xC9C, 0xCA0, 0xCA4}));
    // The argument counts as a signed 16-bit number and is widened again. 0x00018000 has 0x8000 in
    // its low half and becomes 0xFFFF8000, while 0x12345678 becomes 0x5678.
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xC9C), u32(i32(i16(v & 0xFFFF))));
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xC94), 0u);
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xCA4), 0u);
  }
  // 0x80274F28 adds mask 0x04 to the flag byte, so 0x41 becomes 0x45. It stores the low byte of r4
  // at +0xD08 and the two pointers at +0xD34 and +0xD38. The registers are set by hand, because
  // run would put the GObj in r3 and has no parameter for r6.
  Rig c;
  c.f.set_u8(kItem + 0xDD0, 0x41);
  c.cpu().regs.gpr[3] = kItem;  // an Item, not a GObj
  c.cpu().regs.gpr[4] = 0xFFFFFF7E;
  c.cpu().regs.gpr[5] = 0x80C12340;
  c.cpu().regs.gpr[6] = 0x80C56780;
  const mem::WriteLog log = c.f.call(0x80274F28);
  EXPECT_EQ(item_store_offsets(log), (std::vector<u32>{0xDD0, 0xD08, 0xD34, 0xD38}));
  EXPECT_EQ(rt::read8(c.cpu(), kItem + 0xDD0), 0x45);
  EXPECT_EQ(rt::read8(c.cpu(), kItem + 0xD08), 0x7E);
  EXPECT_EQ(rt::read32(c.cpu(), kItem + 0xD34), 0x80C12340u);
  EXPECT_EQ(rt::read32(c.cpu(), kItem + 0xD38), 0x80C56780u);
}

TEST(ItemFlags, TheEventCountersWrap) {
  for (const u32 fn : {0x80274ED8u, 0x80274EE8u}) {
    // The address sum minus the chosen counter leaves the other one. That one is set to 7 to show
    // that each function counts on its own word.
    const u32 counter = fn == 0x80274ED8 ? 0x804D6D0C : 0x804D6D08, other = 0x804D6D0C + 0x804D6D08 - counter;
    for (const u32 before : {0xFFFFFFFFu, 0u, 41u}) {
      Rig r;
      r.f.set_u32(counter, before);
      r.f.set_u32(other, 7);
      r.f.call(fn);
      // Both sides are unsigned 32-bit values, so a start of 0xFFFFFFFF is expected to become 0.
      EXPECT_EQ(rt::read32(r.cpu(), counter), before + 1);
      EXPECT_EQ(rt::read32(r.cpu(), other), 7u);
    }
  }
}

// Shared data that the timer, bounce and pickup functions reach through the pointer at 0x804D6D28.
// A test has to store this address there before the call, as well as the fields it needs.
constexpr u32 kCommon = 0x80A62000;

TEST(ItemTimers, TheCountdownIsStoredUnroundedAndScaled) {
  Rig r;
  r.f.set_u32(0x804D6D28, kCommon);
  r.f.set_f32(kCommon + 0x4C, 2.0f);
  // With t = 1 + 0.75 * 2^-23, the plain store drops the extra bits and gives 0x3F800000. Rounding
  // first would give 0x3F800001. The product is 2 + 0.75 * 2^-22, which rounds up to 2 + 2^-22 =
  // 0x40000001. The two results show that the first store takes the register as it is.
  const f64 t = 1.0 + 0.75 * 0x1p-23;  // no single: truncated by the store, rounded up by the product
  r.cpu().regs.gpr[3] = kGObj;
  r.cpu().regs.fpr[1].ps0 = t;
  r.f.call(0x80275158);
  EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xD44), 0x3F800000u);
  EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xD48), 0x40000001u);
  // The registers left over at the return are part of the expected result: the common data in r3,
  // the Item in r4, and the rounded product in both halves of f0.
  EXPECT_EQ(r.cpu().regs.gpr[3], kCommon);
  EXPECT_EQ(r.cpu().regs.gpr[4], kItem);
  EXPECT_EQ(r.cpu().regs.fpr[0].ps0, 2.0 + 0x1p-22);
  EXPECT_EQ(r.cpu().regs.fpr[0].ps1, 2.0 + 0x1p-22);

  // 0x80275174 does half of the work: it stores the scaled value at +0xD48 and leaves the running
  // countdown at +0xD44 alone. The expected product is formed in double and rounded once, since
  // 0.1 is passed as a double.
  Rig v;
  v.f.set_u32(0x804D6D28, kCommon);
  v.f.set_f32(kCommon + 0x4C, 3.0f);
  v.f.set_f32(kItem + 0xD44, 9.0f);
  v.cpu().regs.gpr[3] = kGObj;
  v.cpu().regs.fpr[1].ps0 = 0.1;
  v.f.call(0x80275174);
  EXPECT_EQ(rt::read32(v.cpu(), kItem + 0xD48), bits(f32(0.1 * f64(3.0f))));
  EXPECT_EQ(single_at(v.cpu(), kItem + 0xD44), 9.0f);
}

// The countdown comes unscaled from the common data at +0xF8. Two bits are then added without
// touching their neighbours, 0x20 to 0xDCF and 0x80 to 0xDD1, so 0x01 becomes 0x21 and 0x02
// becomes 0x82. The function goes on to 0x8026BDB4 with the same GObj.
TEST(ItemTimers, TheCommonCountdownSetsTwoFlagsAndCallsOn) {
  Rig r;
  r.f.set_u32(0x804D6D28, kCommon);
  r.f.set_f32(kCommon + 0xF8, 600.0f);
  r.f.set_u8(kItem + 0xDCF, 0x01);
  r.f.set_u8(kItem + 0xDD1, 0x02);
  r.f.stub(0x8026BDB4);
  plant(r.f, 0x8027518C, {0x8026BDB4});
  const mem::WriteLog log = r.run(0x8027518C);
  EXPECT_EQ(item_store_offsets(log), (std::vector<u32>{0xD44, 0xDCF, 0xDD1}));
  EXPECT_EQ(single_at(r.cpu(), kItem + 0xD44), 600.0f);
  EXPECT_EQ(rt::read8(r.cpu(), kItem + 0xDCF), 0x21);
  EXPECT_EQ(rt::read8(r.cpu(), kItem + 0xDD1), 0x82);
  const auto next = r.f.calls_to(0x8026BDB4);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].arg(3), kGObj);
  EXPECT_EQ(next[0].lr, site(0x8027518C, 0));
}

// The segment comes in r4, and r3 is a pointer that is kept at +0x1D0. The three vectors from
// +0x08 are written z first. The byte at +0x2C is stored three times and loses its top three bits
// on the way, from 0xFF to 0x1F, while the byte after it keeps 0xFF.
TEST(ItemTimers, TheTetherSegmentReset) {
  Rig r;
  constexpr u32 kSeg = 0x80A6A000;
  for (u32 o = 0; o < 0x1D8; o += 4) r.f.set_u32(kSeg + o, 0xFFFFFFFF);
  r.cpu().regs.gpr[3] = 0x80C0FFEE;
  r.cpu().regs.gpr[4] = kSeg;
  const mem::WriteLog log = r.f.call(0x80275328);
  std::vector<u32> got;
  for (const mem::WriteLogEntry& e : log)
    if (e.addr >= kSeg && e.addr < kSeg + 0x1D8) got.push_back(e.addr - kSeg);
  EXPECT_EQ(got, (std::vector<u32>{0x00, 0x04, 0x10, 0x0C, 0x08, 0x1C, 0x18, 0x14, 0x28, 0x24, 0x20, 0x2C, 0x2C,
                                   0x2C, 0x1CC, 0x1D0, 0x1D4}));
  EXPECT_EQ(rt::read8(r.cpu(), kSeg + 0x2C), 0x1F);
  EXPECT_EQ(rt::read8(r.cpu(), kSeg + 0x2D), 0xFF);
  EXPECT_EQ(rt::read32(r.cpu(), kSeg + 0x1D0), 0x80C0FFEEu);
  EXPECT_EQ(rt::read32(r.cpu(), kSeg + 0x30), 0xFFFFFFFFu);
}

// Mask 0x10 of +0xDCC is down while the two callees run and up again at the end, whatever it was
// before. The function saves two registers in a 24-byte stack frame and returns 1.
TEST(ItemTimers, TheStepsOnceWithTheFlagDown) {
  for (const u8 before : {u8(0x00), u8(0xFF)}) {
    Rig r;
    std::vector<u8> seen;
    // The stubs copy the flag byte at the moment they are called. After the return it has its bit
    // set again, so looking at memory then could not show that the bit was down in between.
    for (const u32 a : {0x802697D4u, 0x80269978u})
      r.f.stub(a, [&seen](rt::Cpu& c) { seen.push_back(rt::read8(c, kItem + 0xDCC)); });
    r.f.set_u8(kItem + 0xDCC, before);
    const u32 sp = r.cpu().regs.gpr[1];
    r.cpu().regs.gpr[30] = 0x30303030;
    r.cpu().regs.gpr[31] = 0x31313131;
    r.run(0x802750F8);
    ASSERT_EQ(r.f.calls().size(), 2u);
    EXPECT_EQ(r.f.calls()[0].target, 0x802697D4u);
    EXPECT_EQ(r.f.calls()[0].lr, 0x80275128u);
    EXPECT_EQ(r.f.calls()[1].target, 0x80269978u);
    EXPECT_EQ(r.f.calls()[1].lr, 0x80275130u);
    for (const testing::StubCall& c : r.f.calls()) {
      EXPECT_EQ(c.arg(3), kGObj);
      EXPECT_EQ(c.sp, sp - 24);
    }
    EXPECT_EQ(seen, (std::vector<u8>{u8(before & ~0x10), u8(before & ~0x10)}));
    EXPECT_EQ(rt::read8(r.cpu(), kItem + 0xDCC), before | 0x10);
    rt::Cpu& c = r.cpu();
    EXPECT_EQ(c.regs.gpr[3], 1u);
    EXPECT_EQ(c.regs.gpr[4], 0u);
    EXPECT_EQ(c.regs.gpr[30], 0x30303030u);
    EXPECT_EQ(c.regs.gpr[31], 0x31313131u);
    EXPECT_EQ(c.regs.gpr[1], sp);
    // These words are still readable after the return, because popping the frame only moves the
    // stack pointer. They show the frame layout: the return address in the caller's frame at sp +
    // 4, the back link at sp - 24, and r31 and r30 in the top two words.
    EXPECT_EQ(rt::read32(c, sp + 4), testing::kReturnAddress);
    EXPECT_EQ(rt::read32(c, sp - 24), sp);
    EXPECT_EQ(rt::read32(c, sp - 4), 0x31313131u);
    EXPECT_EQ(rt::read32(c, sp - 8), 0x30303030u);
  }
}

// Bounces and the stomp range.

constexpr u32 kMirror = 0x8000DC6C, kShowStomp = 0x80225B0C, kPointA = 0x8026BB88, kPointB = 0x8026BBCC;

// The facing is chosen after kMirror has replaced the velocity. The stub writes the case's vx to
// the address in r3, which is the Item's own velocity at +0x40, so a function that read vx before
// the call would use the wrong value.
TEST(ItemBounces, TheShieldBounceTurnsByTheMirroredVelocity) {
  struct Case {
    f32 vx, facing, after;
    u32 told;
  };
  // The rows follow the same rule as the facing test above: below 1e-5 a facing other than zero is
  // kept, otherwise the sign of vx decides. -1e-6 keeps 1.0, while -1e-5 lies on the threshold and
  // turns it to -1.0.
  const Case cases[] = {
      {0.0f, 1.0f, 1.0f, 1},     {0.0f, -1.0f, -1.0f, u32(-1)}, {0.0f, 0.0f, 1.0f, 1},   {0.0f, -0.0f, 1.0f, 1},
      {-1e-6f, 1.0f, 1.0f, 1},   {-1e-4f, 1.0f, -1.0f, u32(-1)}, {kNaN, 1.0f, -1.0f, u32(-1)},
      {2.0f, -1.0f, 1.0f, 1},    {9e-6f, 0.25f, 0.25f, 1},     {1e-5f, -1.0f, 1.0f, 1}, {-1e-5f, 1.0f, -1.0f, u32(-1)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.vx << " " << k.facing);
    Rig r;
    r.f.stub(kMirror, [k](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3], bits(k.vx)); });
    plant(r.f, 0x80273078, {kMirror, kFacingDir});
    r.f.set_f32(kItem + 0x2C, k.facing);
    r.run(0x80273078);
    EXPECT_EQ(r.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x2C), bits(k.after));
    const auto mirror = r.f.calls_to(kMirror);
    ASSERT_EQ(mirror.size(), 1u);
    EXPECT_EQ(mirror[0].arg(3), kItem + 0x40);
    EXPECT_EQ(mirror[0].arg(4), kItem + 0xC58);
    EXPECT_EQ(mirror[0].lr, site(0x80273078, 0));
    const auto told = r.f.calls_to(kFacingDir);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].arg(3), kItem + 0x378);
    EXPECT_EQ(told[0].arg(4), k.told);
    EXPECT_EQ(told[0].lr, site(0x80273078, 1));
  }
}

TEST(ItemBounces, TheVictimBounceUsesTheCommonFactors) {
  Rig r;
  r.f.set_u32(0x804D6D28, kCommon);
  r.f.set_f32(kCommon + 0x58, -0.3f);
  r.f.set_f32(kCommon + 0x5C, 0.7f);
  r.f.set_f32(kCommon + 0x60, 1.1f);
  r.f.set_f32(kItem + 0x40, 3.3f);
  r.f.set_f32(kItem + 0x44, -2.9f);
  const mem::WriteLog log = r.run(0x80272DB0);
  EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x40), bits(3.3f * -0.3f));
  // The vertical part is a fused multiply-add, -2.9 * 0.7 + 1.1, or about -0.93, rounded once at
  // the end. A separate product and sum would round twice and could differ in the last bit, and
  // the bits are compared.
  EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x44), bits(std::fmaf(-2.9f, 0.7f, 1.1f)));
  EXPECT_EQ(item_store_offsets(log), (std::vector<u32>{0x40, 0x44}));
}

// Switching on sets mask 0x80 of +0xDD0 in any case, but mask 0x10 of +0xDAA only if kShowStomp
// answers with something other than zero. 0x80000000 checks that the answer is not cut to a byte
// or compared as a positive number.
TEST(ItemStompRange, OnAndOff) {
  for (const u32 option : {0u, 1u, 2u, 0x80000000u}) {
    for (const u8 daa : {u8(0x00), u8(0x10), u8(0xEF)}) {
      SCOPED_TRACE(::testing::Message() << option << " " << int(daa));
      Rig r;
      r.f.stub(kShowStomp, [option](rt::Cpu& c) { c.regs.gpr[3] = option; });
      plant(r.f, 0x80274CAC, {kShowStomp});
      r.f.set_u8(kItem + 0xDAA, daa);
      r.f.set_u8(kItem + 0xDD0, 0x01);
      r.run(0x80274CAC);
      EXPECT_EQ(rt::read8(r.cpu(), kItem + 0xDD0), 0x81);
      EXPECT_EQ(rt::read8(r.cpu(), kItem + 0xDAA), option ? daa | 0x10 : daa);
      EXPECT_EQ(r.f.calls_to(kShowStomp).at(0).lr, site(0x80274CAC, 0));
      // Runs on the state that the first call left. Both bits are cleared unconditionally, so
      // +0xDAA loses mask 0x10 even when it was set before the test and the option was 0.
      const mem::WriteLog off = r.run(0x80274C88);
      EXPECT_EQ(rt::read8(r.cpu(), kItem + 0xDD0), 0x01);
      EXPECT_EQ(rt::read8(r.cpu(), kItem + 0xDAA), daa & ~0x10);
      EXPECT_EQ(item_store_offsets(off), (std::vector<u32>{0xDD0, 0xDAA}));
    }
  }
}

// Fetches two points into the function's stack frame, 12 bytes apart, and stores their difference,
// first minus second, in x and y. z is not stored: the stubs give 99 and -99 there, and the
// caller's word must keep its pattern.
TEST(ItemStompRange, TheOffsetBetweenTwoItemPoints) {
  Rig r;
  constexpr u32 kOut = 0x80A6B000;
  r.f.stub(kPointA, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], bits(10.5f));
    rt::write32(c, c.regs.gpr[4] + 4, bits(-3.25f));
    rt::write32(c, c.regs.gpr[4] + 8, bits(99.0f));
  });
  r.f.stub(kPointB, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], bits(0.1f));
    rt::write32(c, c.regs.gpr[4] + 4, bits(7.0f));
    rt::write32(c, c.regs.gpr[4] + 8, bits(-99.0f));
  });
  plant(r.f, 0x80274D04, {kPointA, kPointB});
  r.f.set_u32(kOut + 8, 0x12345678);
  r.run(0x80274D04, kOut);
  const auto a = r.f.calls_to(kPointA), b = r.f.calls_to(kPointB);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(a[0].arg(3), kGObj);
  EXPECT_EQ(a[0].arg(4), a[0].sp + 0x20);
  EXPECT_EQ(b[0].arg(4), b[0].sp + 0x14);
  EXPECT_EQ(rt::read32(r.cpu(), kOut), bits(10.5f - 0.1f));
  EXPECT_EQ(rt::read32(r.cpu(), kOut + 4), bits(-3.25f - 7.0f));
  EXPECT_EQ(rt::read32(r.cpu(), kOut + 8), 0x12345678u);
}

TEST(ItemStompRange, TheBoundsFromTheCollisionRecord) {
  for (const bool reset : {false, true}) {
    SCOPED_TRACE(reset);
    Rig r;
    const f32 a = 1.5f, b = -0.7f, c = -2.25f, d = 0.3f, px = 100.1f, py = -40.9f;
    r.f.set_f32(kItem + 0x42C, a);
    r.f.set_f32(kItem + 0x430, b);
    r.f.set_f32(kItem + 0x434, c);
    r.f.set_f32(kItem + 0x420, d);
    r.f.set_f32(kItem + 0x4C, px);
    r.f.set_f32(kItem + 0x50, py);
    r.f.set_f32(kItem + 0xB54, 5.0f);
    r.f.set_f32(kItem + 0xB58, 6.0f);
    const mem::WriteLog log = r.run(reset ? 0x80274DAC : 0x80274D6C);
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xB60), bits(a + px));
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xB5C), bits(c + px));
    // The additions are grouped on purpose: -0.7 and the position -40.9 first, then 0.3, which
    // gives about -41.3. Float addition is not associative, so another grouping could change the
    // last bit and fail the comparison.
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xB64), bits(d + (b + py)));
    EXPECT_EQ(single_at(r.cpu(), kItem + 0xB54), reset ? 0.0f : 5.0f);
    EXPECT_EQ(single_at(r.cpu(), kItem + 0xB58), reset ? 0.0f : 6.0f);
    std::vector<u32> want = {0xB60, 0xB5C, 0xB64};
    // 0x80274DAC differs from 0x80274D6C by clearing two more fields, and it does so before the
    // bounds are stored.
    if (reset) want.insert(want.begin(), {0xB54, 0xB58});
    EXPECT_EQ(item_store_offsets(log), want);
  }
}

// Spin about the spin joint.

constexpr u32 kSpinSpeed = 0x80274658, kSpinJoint = 0x802746F8, kSpinStop = 0x80274740, kSpinAngle = 0x80274990;
constexpr u32 kSpinStep = 0x80274A64;
constexpr u32 kModelData = 0x80A6C000, kModelDesc = 0x80A6C100;
constexpr u32 kJ1 = 0x80A6D000, kJ2 = 0x80A6D100, kJ3 = 0x80A6D200;
// The same addresses as kAssert and kDirty above, under names used from here on.
constexpr u32 kAssertFn = 0x80388220, kDirtyFn = 0x803732E8;

// Lays out a chain root, kJ1, kJ2, kJ3 through the child links at +0x10. The depth byte in the
// model description chooses a joint of the chain, and the axis bits choose which of its three
// rotations is used.
struct SpinRig : Rig {
  SpinRig(u8 depth_byte, u32 axis) {
    f.set_u32(kItem + 0xC4, kModelData);
    f.set_u32(kModelData + 0x10, kModelDesc);
    f.set_u8(kModelDesc + 0x0C, depth_byte);
    f.set_u32(kRootJoint + 0x10, kJ1);
    f.set_u32(kJ1 + 0x10, kJ2);
    f.set_u32(kJ2 + 0x10, kJ3);
    f.set_u32(kJ3 + 0x10, 0);
    // axis: bit 0x01 of +0xDCA high, bit 0x80 of +0xDCB low
    f.set_u8(kItem + 0xDCA, u8(0xFE | (axis >> 1)));
    // The two axis bits lie in different bytes, and the bits around them are all set so that a
    // wrong mask shows. Axis 2 gives 0xFF in 0xDCA and 0x7F in 0xDCB, and axis 1 gives 0xFE and
    // 0xFF.
    f.set_u8(kItem + 0xDCB, u8(0x7F | (axis & 1) << 7));
    // The joints have the same three rotations, 0.5, 0.25 and 0.125, so a change to the wrong
    // component can be seen. The flag word at +0x14 starts at 0, which the stop needs to get past
    // its second assertion.
    for (const u32 j : {kRootJoint, kJ1, kJ2, kJ3}) {
      f.set_f32(j + 0x1C, 0.5f);
      f.set_f32(j + 0x20, 0.25f);
      f.set_f32(j + 0x24, 0.125f);
      f.set_u32(j + 0x14, 0);
    }
    f.stub(kAssertFn, assertion);
    f.stub(kDirtyFn);
  }
};

TEST(ItemSpin, TheSpinJointIsTheFirstChildAtTheDepth) {
  struct Case {
    u8 byte;
    u32 joint;
  };
  // The depth is the top two bits of the byte: 0x3F is still 0, 0x40 is 1, 0x80 is 2 and 0xFF is
  // 3.
  for (const Case& k : {Case{0x00, kRootJoint}, Case{0x3F, kRootJoint}, Case{0x40, kJ1}, Case{0x80, kJ2},
                        Case{0xFF, kJ3}}) {
    SpinRig r(k.byte, 0);
    r.run(kSpinJoint);
    EXPECT_EQ(r.cpu().regs.gpr[3], k.joint) << int(k.byte);
  }
  // If the chain ends before the depth is reached, the result is null and not the last joint
  // found. The assertion tests below use this to give the spin functions a null joint.
  SpinRig r(0xC0, 0);
  r.f.set_u32(kJ1 + 0x10, 0);
  r.run(kSpinJoint);
  EXPECT_EQ(r.cpu().regs.gpr[3], 0u);
}

// The speed is (hundredth * factor) * (degree * angle). It is negated when the facing and the
// velocity lie on different sides of zero, and multiplied by minus the facing when mask 0x40 is
// clear. Factor 2 and 90 degrees give about 0.0314; with both directions positive and the mask
// clear the stored value is -0.0314.
TEST(ItemSpin, TheSpinSpeedFromAnAngle) {
  const f32 hundredth = std::bit_cast<f32>(0x3C23D70Au), degree = std::bit_cast<f32>(0x3C8EFA35u);
  struct Case {
    f32 factor, facing, vx;
    bool keep_sign;  // +0xDCB mask 0x40
    f32 angle;
  };
  const Case cases[] = {
      {2.0f, 1.0f, 3.0f, true, 90.0f},   {2.0f, -1.0f, 3.0f, true, 90.0f},  {2.0f, 1.0f, -3.0f, true, 90.0f},
      {2.0f, 1.0f, 3.0f, false, 90.0f},  {2.0f, -1.0f, 3.0f, false, 90.0f}, {0.0f, 1.0f, 3.0f, false, 90.0f},
      {0.0f, -1.0f, 3.0f, true, 45.0f},  {kNaN, 1.0f, 3.0f, true, 10.0f},   {3.0f, 1.0f, kNaN, true, 10.0f},
      {3.0f, kNaN, -1.0f, false, 10.0f}, {-7.5f, -1.0f, -2.0f, false, -33.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.factor << " " << k.facing << " " << k.vx << " " << k.keep_sign);
    Rig r;
    r.f.set_f32(kItem + 0x34, k.factor);
    r.f.set_f32(kItem + 0x2C, k.facing);
    r.f.set_f32(kItem + 0x40, k.vx);
    r.f.set_u8(kItem + 0xDCB, k.keep_sign ? 0x40 : 0xBF);
    r.cpu().regs.fpr[1].ps0 = k.angle;
    r.run(kSpinSpeed);
    // A factor of zero gives 0.0 without a multiplication, but the sign steps after it still apply
    // and can turn it into -0.0, which the bit comparison notices. The grouping matches the order
    // of rounding. A NaN factor differs from zero and so passes into the product.
    f32 m = k.factor != 0.0f ? (hundredth * k.factor) * (degree * k.angle) : 0.0f;
    if ((k.facing < 0.0f) != (k.vx < 0.0f)) m = -m;
    if (!k.keep_sign) m = m * -k.facing;
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xD3C), bits(m));
    // The return value is the direction of the velocity alone, -1 below zero and 1 otherwise, so
    // NaN gives 1. The facing has no part in it.
    EXPECT_EQ(r.cpu().regs.gpr[3], k.vx < 0.0f ? u32(-1) : 1u);
  }
}

// Maps an axis value to the rotation it selects at joint +0x1C, +0x20 or +0x24; 2 and 3 share the
// middle one. The last three members are the numbers that the stop, angle and step functions give
// in their assertion text, which differ by axis.
struct AxisCase {
  u32 axis, offset;
  u32 stop_line, get_line, step_line;
};
const AxisCase kAxes[] = {
    {1, 0x1C, 639, 715, 1029}, {2, 0x20, 660, 730, 1041}, {3, 0x20, 660, 730, 1041}, {0, 0x24, 681, 745, 1053},
};

// Each function gets its own SpinRig in its own block. The stop zeroes both the stored speed and
// the selected rotation of the spin joint, the angle function returns that rotation in f1, and the
// step adds the stored speed to it, 3.0 + 0.1. Changing the rotation marks the joint once.
TEST(ItemSpin, StopAngleAndStepWorkOnTheSpinAxis) {
  for (const AxisCase& a : kAxes) {
    SCOPED_TRACE(a.axis);
    {
      SpinRig r(0x40, a.axis);
      r.f.set_f32(kItem + 0xD3C, 0.75f);
      r.run(kSpinStop);
      EXPECT_EQ(single_at(r.cpu(), kItem + 0xD3C), 0.0f);
      for (const u32 o : {0x1Cu, 0x20u, 0x24u})
        EXPECT_EQ(single_at(r.cpu(), kJ1 + o), o == a.offset ? 0.0f : o == 0x1C ? 0.5f : o == 0x20 ? 0.25f : 0.125f);
      EXPECT_EQ(r.f.calls_to(kDirtyFn).size(), 1u);
    }
    {
      SpinRig r(0x80, a.axis);
      r.f.set_f32(kJ2 + a.offset, -1.5f);
      r.run(kSpinAngle);
      EXPECT_EQ(r.cpu().regs.fpr[1].ps0, -1.5);
    }
    {
      SpinRig r(0x80, a.axis);
      r.f.set_f32(kItem + 0xD3C, 0.1f);
      r.f.set_f32(kJ2 + a.offset, 3.0f);
      r.run(kSpinStep);
      EXPECT_EQ(rt::read32(r.cpu(), kJ2 + a.offset), bits(3.0f + 0.1f));
      const auto dirty = r.f.calls_to(kDirtyFn);
      ASSERT_EQ(dirty.size(), 1u);
      EXPECT_EQ(dirty[0].arg(3), kJ2);
    }
  }
}

TEST(ItemSpin, ANullSpinJointAssertsByAxis) {
  for (const AxisCase& a : kAxes) {
    SCOPED_TRACE(a.axis);
    struct Fn {
      u32 fn, line;
    };
    for (const Fn& k : {Fn{kSpinStop, a.stop_line}, Fn{kSpinAngle, a.get_line}, Fn{kSpinStep, a.step_line}}) {
      // Depth 3 on a chain cut after kJ1 yields a null spin joint, so each function must stop in
      // its assertion. fatal_text_of gives the text, for example with number 639 for the stop on
      // axis 1.
      SpinRig r(0xC0, a.axis);
      r.f.set_u32(kJ1 + 0x10, 0);
      EXPECT_EQ(korv::testing::fatal_text_of([&] { r.run(k.fn); }),
                fmt::format("assert 0x804d5188 {} 0x804d5190", k.line));
    }
  }
}

// The joint exists here, but bit 0x00020000 in its flag word trips the assertion that follows the
// null check. Its number is one higher, 640 for axis 1, and its message is at another address.
TEST(ItemSpin, TheStopAssertsOnARotationFlaggedJoint) {
  for (const AxisCase& a : kAxes) {
    SpinRig r(0x40, a.axis);
    r.f.set_u32(kJ1 + 0x14, 0x00020000);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { r.run(kSpinStop); }),
              fmt::format("assert 0x804d5188 {} 0x803f1f0c", a.stop_line + 1));
  }
}

// Item scale.

constexpr u32 kRoomScale = 0x80275534, kPickupScale = 0x80274DFC, kBoxScale = 0x80274E44;
constexpr u32 kGetScale = 0x80086A0C, kSetMtxDirty = 0x800C6AFC;
// Listed in the order the function stores them, which begins with the upper four fields at 0xBEC
// and then goes back to 0xBDC. The order test compares against these arrays, so sorting them would
// break it.
constexpr u32 kBoxFields[] = {0xBEC, 0xBF0, 0xBF4, 0xBF8, 0xBDC, 0xBE0, 0xBE4, 0xBE8};
constexpr u32 kPickupFields[] = {0xBCC, 0xBD0, 0xBD4, 0xBD8};

struct ScaleRig : Rig {
  ScaleRig() {
    f.stub(kRoomScale);
    f.stub(kDirtyFn);
    f.stub(kSetMtxDirty);
    f.stub(kAssertFn, assertion);
    f.set_u32(kItem + 0x518, kOwner);
    f.set_f32(kItem + 0x3C, 0.625f);
    for (u32 i = 0; i < 4; ++i) f.set_f32(kItem + kPickupFields[i], 1.0f + f32(i));
    for (u32 i = 0; i < 8; ++i) f.set_f32(kItem + kBoxFields[i], -3.0f + 0.5f * f32(i));
  }
  // Repeats the multiplication instead of using a power, so the expected value is rounded as often
  // as the field in memory.
  void expect_fields_scaled(f32 by, u32 times = 1) {
    for (u32 i = 0; i < 4; ++i) {
      f32 want = 1.0f + f32(i);
      for (u32 t = 0; t < times; ++t) want *= by;
      EXPECT_EQ(single_at(cpu(), kItem + kPickupFields[i]), want) << i;
    }
    for (u32 i = 0; i < 8; ++i) {
      f32 want = -3.0f + 0.5f * f32(i);
      for (u32 t = 0; t < times; ++t) want *= by;
      EXPECT_EQ(single_at(cpu(), kItem + kBoxFields[i]), want) << i;
    }
  }
};

// The scale is rounded to single before it is stored, so 1.5000000001 becomes 1.5 in the Item and
// in the three scale fields of the joint passed in r4. kRoomScale receives the separate value from
// +0x3C, here 0.625, and not the new scale.
TEST(ItemScale, SettingTheScaleGivesItToTheJointAndTheBoxes) {
  ScaleRig r;
  plant(r.f, 0x80274484, {kAssertFn, kAssertFn, kDirtyFn, kRoomScale, kPickupScale, kBoxScale});
  r.f.set_u32(kJ1 + 0x14, 0);
  r.cpu().regs.fpr[1].ps0 = 1.5000000001;
  const mem::WriteLog log = r.run(0x80274484, kJ1);
  EXPECT_EQ(single_at(r.cpu(), kItem + 0x38), 1.5f);
  for (const u32 o : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(single_at(r.cpu(), kJ1 + o), 1.5f);
  const auto room = r.f.calls_to(kRoomScale);
  ASSERT_EQ(room.size(), 1u);
  EXPECT_EQ(room[0].arg(3), kGObj);
  EXPECT_EQ(room[0].farg(1), 0.625);
  EXPECT_EQ(room[0].lr, site(0x80274484, 3));
  EXPECT_EQ(r.f.calls_to(kDirtyFn).at(0).arg(3), kJ1);
  r.expect_fields_scaled(1.5f);
  // The pickup range before the boxes, in their field order.
  std::vector<u32> order;
  for (const u32 o : item_store_offsets(log))
    if (o >= 0xBCC && o < 0xBFC) order.push_back(o);
  std::vector<u32> want(std::begin(kPickupFields), std::end(kPickupFields));
  want.insert(want.end(), std::begin(kBoxFields), std::end(kBoxFields));
  EXPECT_EQ(order, want);
}

// Two runs on one ScaleRig show that the scaling adds up. The owner's 1.25 is multiplied into
// +0x38 each time, giving 1.25 and then 1.5625. The first run enters through 0x80274574, which
// leads to 0x80274594, so the return address of the first owner query lies in the latter.
TEST(ItemScale, TheOwnersScaleTwice) {
  for (const u32 flags : {0u, 0x02000000u}) {
    SCOPED_TRACE(flags);
    ScaleRig r;
    r.f.stub(kGetScale, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 1.25; });
    plant(r.f, 0x80274594, {kGetScale, kAssertFn, kSetMtxDirty, kRoomScale, kPickupScale, kBoxScale});
    plant(r.f, 0x80274574, {0x80274594});
    r.f.set_f32(kItem + 0x38, 1.0f);
    r.f.set_u32(kRootJoint + 0x14, flags);
    r.run(0x80274574);
    r.run(0x80274594);
    EXPECT_EQ(single_at(r.cpu(), kItem + 0x38), 1.25f * 1.25f);
    for (const u32 o : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(single_at(r.cpu(), kRootJoint + o), 1.25f * 1.25f);
    const auto owner = r.f.calls_to(kGetScale);
    ASSERT_EQ(owner.size(), 2u);
    EXPECT_EQ(owner[0].arg(3), kOwner);
    EXPECT_EQ(owner[0].lr, site(0x80274594, 0));
    const auto dirty = r.f.calls_to(kSetMtxDirty);
    // A root joint with bit 0x02000000 in its flag word is not marked. This path marks through
    // kSetMtxDirty, while 0x80274484 uses kDirtyFn.
    ASSERT_EQ(dirty.size(), flags ? 0u : 2u);
    for (const testing::StubCall& d : dirty) EXPECT_EQ(d.arg(3), kRootJoint);
    EXPECT_TRUE(r.f.calls_to(kDirtyFn).empty());
    EXPECT_EQ(r.f.calls_to(kRoomScale).size(), 2u);
    // Boxes: x k, then x k^2.
    for (u32 i = 0; i < 8; ++i)
      EXPECT_EQ(single_at(r.cpu(), kItem + kBoxFields[i]), (-3.0f + 0.5f * f32(i)) * 1.25f * (1.25f * 1.25f));
  }
}

// Both ways to the scale code end in the same assertion: one finds no root joint in the GObj, the
// other is given a null joint as its argument.
TEST(ItemScale, ANullRootJointAsserts) {
  ScaleRig r;
  r.f.stub(kGetScale, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 2.0; });
  r.f.set_u32(kGObj + 0x28, 0);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { r.run(0x80274594); }), "assert 0x804d5188 760 0x804d5190");
  ScaleRig s;
  s.cpu().regs.fpr[1].ps0 = 2.0;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { s.run(0x80274484, 0); }), "assert 0x804d5188 760 0x804d5190");
}

// Sounds, bursts and joint ties.

TEST(ItemBurst, TheFixedBurstOnTheGuestRegisters) {
  // 0x80274C60 is stubbed here, unlike in the first test, so it is recorded as the third call and
  // the flag itself stays unchanged. The return addresses are written out, which ties the calls to
  // fixed places in the function.
  Rig r;
  r.f.stub(0x80274C60);
  rt::Cpu& c = r.cpu();
  const u32 sp = c.regs.gpr[1];
  c.regs.gpr[30] = 0xAAAA0030;
  c.regs.gpr[31] = 0xAAAA0031;
  r.run(0x80272C08);
  ASSERT_EQ(r.f.calls().size(), 3u);
  const testing::StubCall& e = r.f.calls()[0];
  EXPECT_EQ(e.target, kSync);
  EXPECT_EQ(e.arg(3), 0x410u);
  EXPECT_EQ(e.arg(4), kGObj);
  EXPECT_EQ(e.arg(5), kItem + 0x4C);
  EXPECT_FALSE(e.float_args());
  EXPECT_EQ(e.lr, 0x80272C38u);
  EXPECT_EQ(e.sp, sp - 24);
  const testing::StubCall& s = r.f.calls()[1];
  EXPECT_EQ(s.target, kPlay);
  EXPECT_EQ(s.arg(3), kItem);
  EXPECT_EQ(s.arg(4), 0x74u);
  EXPECT_EQ(s.arg(5), 0x7Fu);
  EXPECT_EQ(s.arg(6), 0x40u);
  EXPECT_EQ(s.lr, 0x80272C4Cu);
  EXPECT_EQ(r.f.calls()[2].target, 0x80274C60u);
  EXPECT_EQ(r.f.calls()[2].arg(3), kGObj);
  EXPECT_EQ(r.f.calls()[2].lr, 0x80272C54u);
  EXPECT_EQ(c.regs.gpr[30], 0xAAAA0030u);
  EXPECT_EQ(c.regs.gpr[31], 0xAAAA0031u);
  EXPECT_EQ(c.regs.gpr[1], sp);
  EXPECT_EQ(rt::read32(c, sp + 4), testing::kReturnAddress);
  // The back link at the bottom of the 24-byte frame must hold the old stack pointer. The word is
  // still there after the return.
  EXPECT_EQ(rt::read32(c, sp - 24), sp);
}

// This helper takes the Item itself in r3, so the registers are set by hand. It looks at the
// sound-off flag, and if that is clear it fills r5 and r6 and calls kPlay with the sound number
// still in r4.
TEST(ItemBurst, TheConditionalSoundOnTheGuestRegisters) {
  for (const u8 dcd : {u8(0x20), u8(0xFF), u8(0x00), u8(0xDF)}) {
    for (const u32 so : {0u, 0x80000000u}) {
      SCOPED_TRACE(::testing::Message() << int(dcd) << " " << so);
      Rig r;
      rt::Cpu& c = r.cpu();
      const u32 sp = c.regs.gpr[1];
      c.regs.gpr[3] = kItem;
      c.regs.gpr[4] = 909;
      c.regs.gpr[5] = 0x55;
      c.regs.gpr[6] = 0x66;
      // The bits of the second condition field are set beforehand and must survive, since the
      // function's comparison should write the first field only.
      c.regs.cr = 0x0F000000;
      c.regs.xer = so;
      r.f.set_u8(kFlagsDCD, dcd);
      r.f.call(0x802732E4);
      const bool silent = dcd & 0x20;
      // The flag bit is compared with zero, so a set flag leaves greater-than (0x4) in the first
      // field and a clear one leaves equal (0x2). The lowest bit copies the summary overflow bit
      // of XER, as PowerPC comparisons do. A silent call with so set gives 5.
      const u32 cr0 = (silent ? 0x4u : 0x2u) | (so ? 1u : 0u);
      EXPECT_EQ(c.regs.cr >> 28, cr0);
      EXPECT_EQ(c.regs.cr & 0x0FFFFFFF, 0x0F000000u);
      EXPECT_EQ(c.regs.gpr[1], sp);
      ASSERT_EQ(r.f.calls().size(), silent ? 0u : 1u);
      if (silent) {
        EXPECT_EQ(c.regs.gpr[5], 0x55u);
        EXPECT_EQ(c.regs.gpr[6], 0x66u);
        continue;
      }
      const testing::StubCall& s = r.f.calls()[0];
      EXPECT_EQ(s.arg(3), kItem);
      EXPECT_EQ(s.arg(4), 909u);
      EXPECT_EQ(s.arg(5), 0x7Fu);
      EXPECT_EQ(s.arg(6), 0x40u);
      EXPECT_EQ(s.lr, 0x80273308u);
      EXPECT_EQ(s.sp, sp - 8);
    }
  }
}

// The functions choose a sound from a run of n that starts at a base: r4 is the count and r5 the
// base. The stub answers n - 1, the highest valid number, so n = 5 and base 3000 give 3004, and n
// = 1 gives the base itself. The two functions differ in the play call they end with.
TEST(ItemBurst, ARandomSoundOfARun) {
  constexpr u32 kRandi = 0x80380580, kPlayLoop2 = 0x8026AFA0;
  for (const u32 fn : {0x80275288u, 0x802752D8u}) {
    for (const u32 n : {1u, 5u}) {
      SCOPED_TRACE(::testing::Message() << fn << " " << n);
      Rig r;
      r.f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] - 1; });
      r.f.stub(kPlayLoop2);
      const u32 play = fn == 0x80275288 ? kPlay : kPlayLoop2;
      plant(r.f, fn, {kRandi, play});
      r.run(fn, n, 3000);
      const auto randi = r.f.calls_to(kRandi);
      ASSERT_EQ(randi.size(), 1u);
      EXPECT_EQ(randi[0].arg(3), n);
      EXPECT_EQ(randi[0].lr, site(fn, 0));
      const auto s = r.f.calls_to(play);
      ASSERT_EQ(s.size(), 1u);
      EXPECT_EQ(s[0].arg(3), kItem);
      EXPECT_EQ(s[0].arg(4), 3000 + n - 1);
      EXPECT_EQ(s[0].arg(5), 0x7Fu);
      EXPECT_EQ(s[0].arg(6), 0x40u);
      EXPECT_EQ(s[0].lr, site(fn, 1));
    }
  }
}

// The item joint is found in one of two ways. If the word at +0x04 of the model description is not
// zero, it is entry index of the table at +0xBBC, so index 2 reads +8. Otherwise the index counts
// through the joint tree from the root, and 2 is kJ2. The table is filled in both cases to show
// that it is ignored when not wanted.
TEST(ItemJointTies, TheItemJointByIndexTiedToTheFightersPart) {
  constexpr u32 kPartJoint = 0x80086630, kTieTwo = 0x8000C2F8, kTieOne = 0x8000C1C0, kUntie = 0x8000C390;
  constexpr u32 kFighter = 0x80A6E000, kTable = 0x80A6F000;
  struct Case {
    u32 fn, tie;
    bool table;
  };
  for (const Case& k : {Case{0x80274F48, kTieTwo, false}, Case{0x80274F48, kTieTwo, true},
                        Case{0x80274FDC, kTieOne, false}, Case{0x80274FDC, kTieOne, true},
                        Case{0x80275070, kUntie, false}, Case{0x80275070, kUntie, true}}) {
    SCOPED_TRACE(::testing::Message() << k.fn << " " << k.table);
    SpinRig r(0, 0);
    r.f.set_u32(kModelDesc + 0x04, k.table ? 1 : 0);
    r.f.set_u32(kItem + 0xBBC, kTable);
    r.f.set_u32(kTable + 8, 0x80A6F800);
    r.f.stub(kPartJoint, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80A6C800 + c.regs.gpr[4]; });
    r.f.stub(k.tie);
    const bool untie = k.fn == 0x80275070;
    plant(r.f, k.fn, untie ? std::initializer_list<u32>{k.tie} : std::initializer_list<u32>{kPartJoint, k.tie});
    // The fighter part number is the fourth argument, which run does not set. It goes on to
    // kPartJoint, whose answer 0x80A6C800 + 7 becomes the second joint of the tie. Untying needs
    // the item joint alone.
    r.cpu().regs.gpr[6] = 7;
    r.run(k.fn, 2, kFighter);
    const u32 joint = k.table ? 0x80A6F800 : kJ2;
    const auto tie = r.f.calls_to(k.tie);
    ASSERT_EQ(tie.size(), 1u);
    EXPECT_EQ(tie[0].arg(3), joint);
    EXPECT_EQ(tie[0].lr, site(k.fn, untie ? 0 : 1));
    if (untie) continue;
    const auto part = r.f.calls_to(kPartJoint);
    ASSERT_EQ(part.size(), 1u);
    EXPECT_EQ(part[0].arg(3), kFighter);
    EXPECT_EQ(part[0].arg(4), 7u);
    EXPECT_EQ(tie[0].arg(4), 0x80A6C807u);
  }
}

// Held item release, at a given position and at the hold point.

constexpr u32 kReleaseAt = 0x80273748, kReleaseHeld = 0x80273B50;
constexpr u32 kUntieFn = 0x80275070, kIsSpecialKind = 0x8026B6C8, kMarkKind = 0x8026B390, kHitboxReset = 0x802756E0;
constexpr u32 kPoseFn = 0x8000B804, kApplyScaleFn = 0x8026849C, kIsHeavy = 0x8026B2B4, kPartJoint = 0x80086630;
constexpr u32 kWorld = 0x8000B1CC;
constexpr u32 kAttrs = 0x80A71000, kDescTree = 0x80A72000, kHeld = 0x80A73000, kHolder = 0x80A74000;
constexpr u32 kHolder2 = 0x80A74100, kPartJ = 0x80A75000;

// heavy is the raw answer of kIsHeavy and kind_word the word at Item +0x14. measured says whether
// the held joint's offset is expected to shift the final position. A row with kind word 8 is
// measured whatever the answer, while 4 and 6 are not, even with the answer 1.
struct ReleaseCase {
  u32 heavy, kind_word;
  bool second_owner, turn, special;
  bool measured;
};

// Prepares an item in the hands of a holder for both release functions. The held joint is entry 3
// of the joint table, at +12, with translation (1.5, -2.25, 4). One of the world-position stub's
// captures is this object, so a rig has to stay where it was built.
struct ReleaseRig : Rig {
  std::vector<std::array<u32, 3>> offsets_seen;  // L at each world-position call with an offset
  explicit ReleaseRig(const ReleaseCase& k) {
    f.set_u32(kItem + 0xC4, kModelData);
    f.set_u32(kModelData + 0x10, kModelDesc);
    f.set_u32(kModelDesc + 0x04, 1);
    f.set_u32(kModelDesc + 0x08, 3);
    f.set_u32(kItem + 0xBBC, 0x80A76000);
    f.set_u32(0x80A76000 + 12, kHeld);
    f.set_f32(kHeld + 0x38, 1.5f);
    f.set_f32(kHeld + 0x3C, -2.25f);
    f.set_f32(kHeld + 0x40, 4.0f);
    f.set_u32(kItem + 0xC8, kDescTree);
    f.set_u32(kItem + 0xCC, kAttrs);
    f.set_f32(kAttrs + 0x04, 0.5f);
    f.set_u32(kItem + 0x518, kHolder);
    f.set_u32(kItem + 0x51C, kHolder2);
    f.set_u32(kItem + 0xDC4, 6);
    f.set_u32(kItem + 0x14, k.kind_word);
    // The top bit of +0xDC8 chooses the owner: set means the one at +0x51C, clear the one at
    // +0x518. The other bits have the opposite value, so a test of a neighbouring bit would pick
    // the wrong holder.
    f.set_u8(kItem + 0xDC8, k.second_owner ? 0x80 : 0x7F);
    f.set_u8(kItem + 0xDCB, k.turn ? 0x40 : 0xBF);
    f.set_f32(kItem + 0x2C, 1.0f);
    f.set_f32(kRootJoint + 0x20, 0.75f);
    f.set_u32(kRootJoint + 0x14, 0);
    for (const u32 a : {kUntieFn, kMarkKind, kHitboxReset, kPoseFn, kApplyScaleFn, kSpinSpeed, kDirtyFn})
      f.stub(a);
    f.stub(kAssertFn, assertion);
    f.stub(kIsSpecialKind, [k](rt::Cpu& c) { c.regs.gpr[3] = k.special; });
    f.stub(kIsHeavy, [k](rt::Cpu& c) { c.regs.gpr[3] = k.heavy; });
    // 0.1 is returned as a double with more digits than a single holds. The speed function must
    // later receive 0.1f, which shows that the angle is rounded to single on its way from one call
    // to the other.
    f.stub(kSpinAngle, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.1; });
    f.stub(kPartJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kPartJ + (c.regs.gpr[3] == kHolder2 ? 0x100 : 0); });
    // The part joint's origin at (100, 200, 300) (+1000 for the second owner), an offset added to it.
    f.stub(kWorld, [this](rt::Cpu& c) {
      const f32 base = c.regs.gpr[3] == kPartJ ? 0.0f : 1000.0f;
      std::array<f32, 3> w = {base + 100.0f, base + 200.0f, base + 300.0f};
      if (c.regs.gpr[4]) {
        std::array<u32, 3> seen{};
        for (u32 i = 0; i < 3; ++i) {
          // The offset is copied during the call, because it is read through a pointer whose
          // target the function may reuse afterwards. A null pointer means that the plain origin
          // is wanted, and nothing is recorded for it.
          seen[i] = rt::read32(c, c.regs.gpr[4] + 4 * i);
          w[i] += std::bit_cast<f32>(seen[i]);
        }
        offsets_seen.push_back(seen);
      }
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, bits(w[i]));
    });
  }
};

const ReleaseCase kReleaseCases[] = {
    {0, 3, false, false, false, false}, {1, 0, false, true, true, true},   {1, 4, true, false, false, false},
    {1, 6, false, true, false, false},  {0, 8, true, true, true, true},    {1, 8, false, false, false, true},
    // Only a heavy answer of exactly 1 measures the offset.
    {2, 0, false, true, true, false},   {0x80000000, 3, true, false, false, false},
    {2, 8, false, true, false, true},
};

// Checks what both release functions share: untying joint 3, the reset and posing calls, the
// scaled velocity, the facing, and the final placement. What differs, the position and the dirty
// marks, is checked by each test.
void expect_release_common(ReleaseRig& r, const ReleaseCase& k) {
  rt::Cpu& c = r.cpu();
  EXPECT_EQ(r.f.calls_to(kUntieFn).at(0).arg(3), kGObj);
  EXPECT_EQ(r.f.calls_to(kUntieFn).at(0).arg(4), 3u);
  EXPECT_EQ(r.f.calls_to(kMarkKind).size(), k.special ? 0u : 1u);
  EXPECT_EQ(r.f.calls_to(kHitboxReset).at(0).arg(3), kGObj);
  EXPECT_EQ(r.f.calls_to(kPoseFn).at(0).arg(3), kRootJoint);
  EXPECT_EQ(r.f.calls_to(kPoseFn).at(0).arg(4), kDescTree);
  EXPECT_EQ(r.f.calls_to(kApplyScaleFn).at(0).arg(3), kGObj);
  const auto spin = r.f.calls_to(kSpinSpeed);
  ASSERT_EQ(spin.size(), 1u);
  EXPECT_EQ(spin[0].farg(1), f64(0.1f));
  // Velocity (-4, 2, 6) scaled by 0.5; facing left, the record told.
  EXPECT_EQ(single_at(c, kItem + 0x40), -2.0f);
  EXPECT_EQ(single_at(c, kItem + 0x44), 1.0f);
  EXPECT_EQ(single_at(c, kItem + 0x48), 3.0f);
  EXPECT_EQ(single_at(c, kItem + 0x2C), -1.0f);
  EXPECT_EQ(r.f.calls_to(kFacingDir).at(0).arg(3), kItem + 0x378);
  EXPECT_EQ(r.f.calls_to(kFacingDir).at(0).arg(4), u32(-1));
  // With the turn flag set, the y rotation of the root becomes half of pi times the new facing,
  // computed in double and stored as single. The facing is already -1.0 by then, so the result is
  // about -1.5708. Without the flag the old 0.75 stays.
  EXPECT_EQ(rt::read32(c, kRootJoint + 0x20), k.turn ? bits(f32(3.141592653589793 / 2.0 * -1.0)) : bits(0.75f));
  EXPECT_EQ(r.f.calls_to(kIsHeavy).at(0).arg(3), kGObj);
  // The holder must match the owner bit for every part look-up. The loop does nothing when no
  // look-up was made, which is the unmeasured case of the release at a given position.
  const u32 holder = k.second_owner ? kHolder2 : kHolder;
  const auto parts = r.f.calls_to(kPartJoint);
  for (const testing::StubCall& p : parts) {
    EXPECT_EQ(p.arg(3), holder);
    EXPECT_EQ(p.arg(4), 6u);
  }
  // Position z 0, and the root joint's translation is the position.
  EXPECT_EQ(rt::read32(c, kItem + 0x54), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(rt::read32(c, kRootJoint + 0x38 + 4 * i), rt::read32(c, kItem + 0x4C + 4 * i));
}

// The given position is shifted by the hold offset only in measured rows. z of the position is set
// to 0 even though 99 is passed in.
TEST(ItemRelease, AtAGivenPositionWithTheHoldOffset) {
  constexpr u32 kPos = 0x80A77000, kVel = 0x80A77100;
  for (const ReleaseCase& k : kReleaseCases) {
    SCOPED_TRACE(::testing::Message() << k.heavy << " " << k.kind_word << " " << k.second_owner);
    ReleaseRig r(k);
    plant(r.f, kReleaseAt, {kUntieFn, kIsSpecialKind, kMarkKind, kHitboxReset, kSpinAngle, kPoseFn, kApplyScaleFn,
                            kSpinSpeed, kFacingDir, kDirtyFn, kIsHeavy, kAssertFn, kAssertFn, kPartJoint, kWorld,
                            kPartJoint, kWorld, kAssertFn, kAssertFn, kDirtyFn});
    r.f.set_f32(kPos, 7.0f);
    r.f.set_f32(kPos + 4, -8.5f);
    r.f.set_f32(kPos + 8, 99.0f);
    r.f.set_f32(kVel, -4.0f);
    r.f.set_f32(kVel + 4, 2.0f);
    r.f.set_f32(kVel + 8, 6.0f);
    r.run(kReleaseAt, kPos, kVel);
    expect_release_common(r, k);
    EXPECT_EQ(single_at(r.cpu(), kVel), -4.0f);  // the caller's vector is only read
    // Site 19 is the final placement and occurs in every row; site 9 belongs to the turn and comes
    // first when the flag is set.
    std::vector<u32> dirty_sites, want_dirty = {site(kReleaseAt, 19)};
    if (k.turn) want_dirty.insert(want_dirty.begin(), site(kReleaseAt, 9));
    for (const testing::StubCall& d : r.f.calls_to(kDirtyFn)) dirty_sites.push_back(d.lr);
    EXPECT_EQ(dirty_sites, want_dirty);
    if (k.measured) {
      ASSERT_EQ(r.offsets_seen.size(), 1u);
      // The held joint's translation is passed negated. The shift is the world position with this
      // offset minus the one without: 98.5 - 100 = -1.5 and 202.25 - 200 = 2.25. The holder's own
      // position cancels out, so 7.0 becomes 5.5 and -8.5 becomes -6.25, for either owner.
      EXPECT_EQ(r.offsets_seen[0], (std::array<u32, 3>{bits(-1.5f), bits(2.25f), bits(-4.0f)}));
      EXPECT_EQ(single_at(r.cpu(), kItem + 0x4C), 7.0f + -1.5f);
      EXPECT_EQ(single_at(r.cpu(), kItem + 0x50), -8.5f + 2.25f);
      const auto world = r.f.calls_to(kWorld);
      ASSERT_EQ(world.size(), 2u);
      EXPECT_EQ(world[1].arg(4), 0u);
      EXPECT_EQ(world[0].lr, site(kReleaseAt, 14));
      EXPECT_EQ(world[1].lr, site(kReleaseAt, 16));
      ASSERT_EQ(r.f.calls_to(kPartJoint).size(), 2u);
      // Each part-joint look-up precedes its own world position.
      EXPECT_EQ(r.f.calls_to(kPartJoint)[0].lr, site(kReleaseAt, 13));
      EXPECT_EQ(r.f.calls_to(kPartJoint)[1].lr, site(kReleaseAt, 15));
    } else {
      EXPECT_TRUE(r.f.calls_to(kWorld).empty());
      EXPECT_TRUE(r.f.calls_to(kPartJoint).empty());
      EXPECT_EQ(single_at(r.cpu(), kItem + 0x4C), 7.0f);
      EXPECT_EQ(single_at(r.cpu(), kItem + 0x50), -8.5f);
    }
  }
}

// There is no position argument here, so r4 carries the velocity. The item is placed at the part
// joint's world position itself, which takes one world-position call. The offset pointer is passed
// in every row and points to zeros when nothing is measured, whereas the release at a given
// position makes no call then.
TEST(ItemRelease, AtTheHoldPoint) {
  constexpr u32 kVel = 0x80A77100;
  for (const ReleaseCase& k : kReleaseCases) {
    SCOPED_TRACE(::testing::Message() << k.heavy << " " << k.kind_word << " " << k.second_owner);
    ReleaseRig r(k);
    plant(r.f, kReleaseHeld, {kUntieFn, kIsSpecialKind, kMarkKind, kHitboxReset, kSpinAngle, kPoseFn, kApplyScaleFn,
                              kSpinSpeed, kFacingDir, kDirtyFn, kIsHeavy, kAssertFn, kAssertFn, kPartJoint, kWorld,
                              kAssertFn, kAssertFn, kDirtyFn});
    r.f.set_f32(kVel, -4.0f);
    r.f.set_f32(kVel + 4, 2.0f);
    r.f.set_f32(kVel + 8, 6.0f);
    r.run(kReleaseHeld, kVel);
    expect_release_common(r, k);
    EXPECT_EQ(single_at(r.cpu(), kVel), -4.0f);
    const f32 base = k.second_owner ? 1000.0f : 0.0f;
    ASSERT_EQ(r.offsets_seen.size(), 1u);
    const auto world = r.f.calls_to(kWorld);
    ASSERT_EQ(world.size(), 1u);
    EXPECT_EQ(world[0].arg(3), kPartJ + (k.second_owner ? 0x100 : 0));
    EXPECT_EQ(world[0].lr, site(kReleaseHeld, 14));
    // The turn's dirty mark from the first site, the placement's from the second.
    std::vector<u32> dirty_sites, want_dirty = {site(kReleaseHeld, 17)};
    if (k.turn) want_dirty.insert(want_dirty.begin(), site(kReleaseHeld, 9));
    for (const testing::StubCall& d : r.f.calls_to(kDirtyFn)) dirty_sites.push_back(d.lr);
    EXPECT_EQ(dirty_sites, want_dirty);
    if (k.measured) {
      EXPECT_EQ(r.offsets_seen[0], (std::array<u32, 3>{bits(-1.5f), bits(2.25f), bits(-4.0f)}));
      // With the offset, the first owner's item lands at 98.5 and 202.25, and the second owner's
      // at 1098.5 and 1202.25.
      EXPECT_EQ(single_at(r.cpu(), kItem + 0x4C), base + 100.0f - 1.5f);
      EXPECT_EQ(single_at(r.cpu(), kItem + 0x50), base + 200.0f + 2.25f);
    } else {
      EXPECT_EQ(r.offsets_seen[0], (std::array<u32, 3>{0, 0, 0}));
      EXPECT_EQ(single_at(r.cpu(), kItem + 0x4C), base + 100.0f);
      EXPECT_EQ(single_at(r.cpu(), kItem + 0x50), base + 200.0f);
    }
  }
}

TEST(ItemRelease, ANullHeldJointAssertsBeforeTheCopy) {
  for (const u32 fn : {kReleaseAt, kReleaseHeld}) {
    // Row 4 has kind word 8, so it measures the offset and has to read the held joint.
    ReleaseRig r(kReleaseCases[4]);
    // The rotation's two assertions come first, so the held joint's
    // translation read stops at the third assertion site.
    if (fn == kReleaseAt) {
      plant(r.f, fn, {kUntieFn, kIsSpecialKind, kMarkKind, kHitboxReset, kSpinAngle, kPoseFn, kApplyScaleFn,
                      kSpinSpeed, kFacingDir, kDirtyFn, kIsHeavy, kAssertFn, kAssertFn, kPartJoint, kWorld,
                      kPartJoint, kWorld, kAssertFn, kAssertFn, kDirtyFn});
    } else {
      plant(r.f, fn, {kUntieFn, kIsSpecialKind, kMarkKind, kHitboxReset, kSpinAngle, kPoseFn, kApplyScaleFn,
                      kSpinSpeed, kFacingDir, kDirtyFn, kIsHeavy, kAssertFn, kAssertFn, kPartJoint, kWorld, kAssertFn,
                      kAssertFn, kDirtyFn});
    }
    // Clears table entry 3, which the rig had pointed at kHeld, so the look-up yields null while
    // the rest of the setup stays valid.
    r.f.set_u32(0x80A76000 + 12, 0);
    r.f.set_f32(0x80A77100, 1.0f);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { r.run(fn, 0x80A77000, 0x80A77100); }),
              "assert 0x804d5188 979 0x804d5190");
    ASSERT_EQ(r.f.calls_to(kAssertFn).size(), 1u);
    // The site number differs because the release at a given position has one more pair of part
    // and world calls before these assertions in the plant list: 17 against 15.
    EXPECT_EQ(r.f.calls_to(kAssertFn)[0].lr, site(fn, fn == kReleaseAt ? 17 : 15));
  }
}

// Release into play and pickup.

constexpr u32 kRelease = 0x80273F34, kStartColl = 0x80275BC8, kStompReset = 0x80274DAC, kSetOwnerIds = 0x8026A848;
constexpr u32 kTakeAttack = 0x8027B070, kStopLoop2Fn = 0x8026B074, kToAir = 0x802762BC, kReleaseStats = 0x8027B4A4;
constexpr u32 kReleaseValue = 0x802758D4, kReleaseStatsF = 0x8027B378;

// fighter is what kIsFighter answers, turn is mask 0x40 of +0xDCB, and told is the direction
// kFacingDir should receive for the facing.
struct IntoPlayCase {
  bool fighter, turn;
  f32 facing;
  u32 told;
};

TEST(ItemPickup, ReleaseIntoPlayFromAHolder) {
  // The facing is only read here. Exactly -1.0 is told as -1, while -0.5 and NaN are told as 1.
  const IntoPlayCase cases[] = {
      {true, true, -1.0f, u32(-1)}, {false, false, 1.0f, 1}, {true, false, kNaN, 1}, {false, true, 1.0f, 1},
      {true, true, -0.5f, 1},
  };
  for (const IntoPlayCase& k : cases) {
    // Holder 0 runs through the same path: the fighter question and the closing calls are still
    // made, with 0 as their argument. Here the answer of kIsFighter decides and not the pointer,
    // unlike in the rumble functions.
    for (const u32 holder : {kHolder, 0u}) {
      SCOPED_TRACE(::testing::Message() << k.fighter << " " << k.turn << " " << k.facing << " " << holder);
      Rig r;
      for (const u32 a : {kStartColl, kStompReset, kSetOwnerIds, kTakeAttack, kStopLoop2Fn, kToAir, kReleaseStats,
                          kReleaseStatsF, kDirtyFn})
        r.f.stub(a);
      r.f.stub(kIsFighter, [k](rt::Cpu& c) { c.regs.gpr[3] = k.fighter; });
      r.f.stub(kReleaseValue, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.3; });
      plant(r.f, kRelease, {kStartColl, kStompReset, kDirtyFn, kIsFighter, kSetOwnerIds, kTakeAttack, kFacingDir,
                            kStopLoop2Fn, kToAir, kDirtyFn, kReleaseStats, kReleaseValue, kReleaseStatsF});
      r.f.set_u8(kItem + 0xDCA, 0x10);
      r.f.set_u8(kItem + 0xDCB, k.turn ? 0x40 : 0xBF);
      r.f.set_u32(kItem + 0xDC4, 5);
      r.f.set_u32(kItem + 0xD54, 0xFFFFFFFF);
      r.f.set_u32(kItem + 0xD50, 9);
      r.f.set_f32(kItem + 0x2C, k.facing);
      r.f.set_f32(kRootJoint + 0x20, 0.75f);
      for (u32 i = 0; i < 3; ++i) r.f.set_u32(kItem + 0x4C + 4 * i, 0x42000000 + i);
      const mem::WriteLog log = r.run(kRelease, holder);
      rt::Cpu& c = r.cpu();
      EXPECT_EQ(rt::read8(c, kItem + 0xDCA), 0x08);
      EXPECT_EQ(rt::read32(c, kItem + 0xDC4), 0u);
      EXPECT_EQ(rt::read32(c, kItem + 0xD54), 0u);
      EXPECT_EQ(rt::read32(c, kItem + 0xD50), 0u);
      // These five stores come before any other store to the Item. The byte at 0xDCA is written
      // twice, as mask 0x10 is cleared and 0x08 set in separate steps, which together turn 0x10
      // into 0x08.
      const std::vector<u32> first = {0xDCA, 0xDCA, 0xDC4, 0xD54, 0xD50};
      const std::vector<u32> stores = item_store_offsets(log);
      ASSERT_GE(stores.size(), first.size());
      EXPECT_EQ(std::vector<u32>(stores.begin(), stores.begin() + 5), first);
      // The expected sequence is built from the case: the turn adds one dirty mark before the
      // fighter question, and a fighter adds two calls right after it. The rest is the same for
      // all rows, with the placement's dirty mark after kToAir.
      std::vector<u32> want = {kStartColl, kStompReset};
      if (k.turn) want.push_back(kDirtyFn);
      want.push_back(kIsFighter);
      if (k.fighter) {
        want.push_back(kSetOwnerIds);
        want.push_back(kTakeAttack);
      }
      for (const u32 a : {kFacingDir, kStopLoop2Fn, kToAir, kDirtyFn, kReleaseStats, kReleaseValue, kReleaseStatsF})
        want.push_back(a);
      std::vector<u32> got;
      for (const testing::StubCall& s : r.f.calls()) got.push_back(s.target);
      EXPECT_EQ(got, want);
      const auto start = r.f.calls_to(kStartColl).at(0);
      EXPECT_EQ(start.arg(3), kGObj);
      EXPECT_EQ(start.arg(4), holder);
      EXPECT_EQ(r.f.calls_to(kStompReset).at(0).arg(3), kGObj);
      EXPECT_EQ(r.f.calls_to(kIsFighter).at(0).arg(3), holder);
      if (k.fighter) {
        EXPECT_EQ(r.f.calls_to(kSetOwnerIds).at(0).arg(4), holder);
        EXPECT_EQ(r.f.calls_to(kTakeAttack).at(0).arg(3), kGObj);
        EXPECT_EQ(r.f.calls_to(kTakeAttack).at(0).arg(4), holder);
      }
      EXPECT_EQ(r.f.calls_to(kFacingDir).at(0).arg(3), kItem + 0x378);
      EXPECT_EQ(r.f.calls_to(kFacingDir).at(0).arg(4), k.told);
      EXPECT_EQ(r.f.calls_to(kStopLoop2Fn).at(0).arg(3), kItem);
      EXPECT_EQ(r.f.calls_to(kToAir).at(0).arg(3), kItem);
      EXPECT_EQ(r.f.calls_to(kReleaseStats).at(0).arg(3), holder);
      EXPECT_EQ(r.f.calls_to(kReleaseStats).at(0).arg(4), kGObj);
      const auto stats = r.f.calls_to(kReleaseStatsF).at(0);
      EXPECT_EQ(stats.arg(3), holder);
      EXPECT_EQ(stats.arg(4), kGObj);
      // The value from kReleaseValue is a double and reaches the last call rounded to single, so
      // f64(0.3f) is expected and not 0.3.
      EXPECT_EQ(stats.farg(1), f64(0.3f));
      EXPECT_EQ(stats.lr, site(kRelease, 12));
      // The turn's dirty mark from the first site, the placement's from the second.
      const auto dirty = r.f.calls_to(kDirtyFn);
      ASSERT_EQ(dirty.size(), k.turn ? 2u : 1u);
      if (k.turn) {
        EXPECT_EQ(dirty.front().lr, site(kRelease, 2));
      }
      EXPECT_EQ(dirty.back().lr, site(kRelease, 9));
      EXPECT_EQ(rt::read32(c, kRootJoint + 0x20),
                k.turn ? bits(f32(3.141592653589793 / 2.0 * f64(k.facing))) : bits(0.75f));
      for (u32 i = 0; i < 3; ++i) EXPECT_EQ(rt::read32(c, kRootJoint + 0x38 + 4 * i), 0x42000000 + i);
    }
  }
}

// The owner bit decides who is named to the release: the second owner if it is set, otherwise the
// first. Some calls also move the second owner into the first slot and clear the second:
// 0x80274198 and 0x802741F4 for an argument of exactly 1, and 0x8027429C without being asked. None
// of this happens when the bit is clear.
TEST(ItemPickup, TheReleaseNamesItsOwner) {
  constexpr u32 kVelocity = 0x80A78000;
  struct Case {
    u32 fn;
    bool second;
    u32 b;
    u32 named, at518, at51C;
    bool at_hold_point;
  };
  const Case cases[] = {
      {0x80274198, false, 1, kHolder, kHolder, kHolder2, false}, {0x80274198, true, 1, kHolder2, kHolder2, 0, false},
      {0x80274198, true, 0, kHolder2, kHolder, kHolder2, false}, {0x80274198, true, 2, kHolder2, kHolder, kHolder2, false},
      {0x802741F4, true, 1, kHolder2, kHolder2, 0, false},       {0x802741F4, true, 7, kHolder2, kHolder, kHolder2, false},
      {0x80274250, false, 0, kHolder, kHolder, kHolder2, true},  {0x80274250, true, 0, kHolder2, kHolder, kHolder2, true},
      {0x8027429C, false, 0, kHolder, kHolder, kHolder2, true},  {0x8027429C, true, 0, kHolder2, kHolder2, 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.fn << " " << k.second << " " << k.b);
    Rig r;
    r.f.stub(kRelease);
    r.f.stub(kReleaseHeld);
    plant(r.f, k.fn, k.at_hold_point ? std::initializer_list<u32>{kReleaseHeld, kRelease}
                                     : std::initializer_list<u32>{kRelease});
    r.f.set_u32(kItem + 0x518, kHolder);
    r.f.set_u32(kItem + 0x51C, kHolder2);
    r.f.set_u8(kItem + 0xDC8, k.second ? 0x80 : 0x7F);
    // r4 means different things: a velocity pointer for the two functions that release at the hold
    // point, and the number b for the other two. The first two call kReleaseHeld before kRelease,
    // so the release is site 1 there.
    r.run(k.fn, k.at_hold_point ? kVelocity : k.b);
    const auto release = r.f.calls_to(kRelease);
    ASSERT_EQ(release.size(), 1u);
    EXPECT_EQ(release[0].arg(3), kGObj);
    EXPECT_EQ(release[0].arg(4), k.named);
    EXPECT_EQ(release[0].lr, site(k.fn, k.at_hold_point ? 1 : 0));
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x518), k.at518);
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x51C), k.at51C);
    if (k.at_hold_point) {
      const auto held = r.f.calls_to(kReleaseHeld);
      ASSERT_EQ(held.size(), 1u);
      EXPECT_EQ(held[0].arg(4), kVelocity);
      EXPECT_EQ(r.f.calls()[0].target, kReleaseHeld);
    }
  }
}

// The first owner slot is cleared and the GObj is passed on to 0x8026B3A8, the same function that
// a pickup calls as kMarkOwned.
TEST(ItemPickup, ForgettingTheOwner) {
  Rig r;
  r.f.stub(0x8026B3A8);
  plant(r.f, 0x80275390, {0x8026B3A8});
  r.f.set_u32(kItem + 0x518, kHolder);
  r.run(0x80275390);
  EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x518), 0u);
  EXPECT_EQ(r.f.calls_to(0x8026B3A8).at(0).arg(3), kGObj);
}

constexpr u32 kPickup = 0x802742F4, kPlayerIndex = 0x80086BE0, kTeam = 0x80086EB4, kClearFlagsAllFn = 0x80371F9C;
constexpr u32 kHeldFlags = 0x802756D0, kMarkOwned = 0x8026B3A8, kDevPickup = 0x80225DD8, kColorStopFn = 0x80279BBC;
constexpr u32 kSetCountdown = 0x80275158, kTie = 0x80274F48, kStompOff = 0x80274C88;

// field_after is the player field after the pickup. The bit 1 << player is added to the 0b0100
// already there, so player 0 gives 0x5 and player 3 gives 0xC. Player 4 falls outside the four
// bits. PowerPC shifts use six bits of the count: 0x21 shifts the bit out, while 0x41 acts as 1
// and gives 0x6.
struct PickupCase {
  bool fighter;
  u32 player;
  u8 field_after;  // the 4-bit player field, from 0b0100
  bool second, colour_running;
  i32 kind;
};

TEST(ItemPickup, APickupRecordsTheHolderAndTiesTheItem) {
  const PickupCase cases[] = {
      {true, 0, 0x5, false, false, 3},   {true, 3, 0xC, true, true, 34},  {true, 4, 0x4, false, false, 35},
      {true, 0x21, 0x4, false, true, -1}, {true, 0x41, 0x6, false, false, 0}, {true, 2, 0x4, true, false, 100},
      {false, 1, 0x4, false, true, 20},
  };
  for (const PickupCase& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.fighter << " " << k.player << " " << k.kind);
    Rig r;
    for (const u32 a : {kPoseFn, kApplyScaleFn, kClearFlagsAllFn, kHeldFlags, kMarkOwned, kDevPickup, kColorStopFn,
                        kSetCountdown, kTie, kStompOff})
      r.f.stub(a);
    r.f.stub(kIsFighter, [k](rt::Cpu& c) { c.regs.gpr[3] = k.fighter; });
    r.f.stub(kPlayerIndex, [k](rt::Cpu& c) { c.regs.gpr[3] = k.player; });
    // The upper bytes are noise: just the low byte, 0x03, is stored at Item +0x20.
    r.f.stub(kTeam, [](rt::Cpu& c) { c.regs.gpr[3] = 0x12345603; });
    plant(r.f, kPickup, {kPoseFn, kApplyScaleFn, kIsFighter, kPlayerIndex, kTeam, kClearFlagsAllFn, kHeldFlags,
                         kMarkOwned, kDevPickup, kColorStopFn, kSetCountdown, kTie, kStompOff});
    r.f.set_u32(kItem + 0xC8, kDescTree);
    r.f.set_u32(kItem + 0xC4, kModelData);
    r.f.set_u32(kModelData + 0x10, kModelDesc);
    r.f.set_u32(kModelDesc + 0x08, 9);
    r.f.set_u32(kItem + 0x10, u32(k.kind));
    r.f.set_u32(0x804D6D28, kCommon);
    // This value shows how the countdown is converted. It must be read as unsigned, since a signed
    // reading would be negative, and a single cannot hold 2147483649, so 2147483648.0 is expected
    // below.
    r.f.set_u32(kCommon + 0x30, 0x80000001);
    r.f.set_u32(kRootJoint + 0x10, kJ1);
    // Flag word +0xDC8: the second-owner bit, player field 0b0100, held clear.
    const u32 dc8 = (k.second ? 0x80000000u : 0) | 0x4u << 13 | 0x00000A05u;
    r.f.set_u32(kItem + 0xDC8, dc8);
    // Mask 0x02 says that a colour effect is running. 0xFF and 0xFD differ in that bit alone, and
    // both must end as 0xFD.
    r.f.set_u8(kItem + 0xDD0, k.colour_running ? 0xFF : 0xFD);
    r.f.set_f32(kItem + 0xD40, 5.0f);
    r.f.set_u32(kItem + 0xD50, 7);
    r.f.set_u32(kItem + 0x518, 0x11111111);
    r.f.set_u32(kItem + 0x51C, 0x22222222);
    r.cpu().regs.gpr[5] = 0;
    r.run(kPickup, kHolder, 4);
    rt::Cpu& c = r.cpu();
    EXPECT_EQ(r.f.calls_to(kPoseFn).at(0).arg(3), kRootJoint);
    EXPECT_EQ(r.f.calls_to(kPoseFn).at(0).arg(4), kDescTree);
    const u32 word = rt::read32(c, kItem + 0xDC8);
    EXPECT_EQ((word >> 13) & 0xF, k.fighter ? k.field_after : 0x4u);
    if (k.fighter) {
      // The mask covers the player field in bits 13 to 16 and the held bit 0x1000. Everything else
      // in the word must be as before, including the owner bit at the top.
      EXPECT_EQ(word & ~0x0001F000u, dc8 & ~0x0001F000u);
      EXPECT_EQ(word & 0x1000, 0x1000u);  // held
      // The owner bit chooses the slot for the new holder, and the other slot keeps its old value.
      // The part number goes to +0xDC4, where the release functions read it again to find the
      // holder's joint.
      EXPECT_EQ(rt::read32(c, kItem + (k.second ? 0x51C : 0x518)), kHolder);
      EXPECT_EQ(rt::read32(c, kItem + (k.second ? 0x518 : 0x51C)), k.second ? 0x11111111u : 0x22222222u);
      EXPECT_EQ(rt::read32(c, kItem + 0xDC4), 4u);
      EXPECT_EQ(rt::read8(c, kItem + 0x20), 0x03);
      EXPECT_EQ(rt::read32(c, kItem + 0xD50), 0u);
      EXPECT_EQ(r.f.calls_to(kClearFlagsAllFn).at(0).arg(3), kJ1);
      EXPECT_EQ(r.f.calls_to(kClearFlagsAllFn).at(0).arg(4), 0x10u);
      EXPECT_EQ(r.f.calls_to(kDevPickup).at(0).arg(4), kHolder);
    } else {
      // If the holder is not a fighter, the record of player, owner and counter is skipped. The
      // colour stop, the countdown and the tie below still take place.
      EXPECT_EQ(word, dc8);
      EXPECT_EQ(rt::read32(c, kItem + 0xD50), 7u);
      EXPECT_TRUE(r.f.calls_to(kPlayerIndex).empty());
      EXPECT_TRUE(r.f.calls_to(kDevPickup).empty());
    }
    EXPECT_EQ(rt::read8(c, kItem + 0xDD0), 0xFD);
    EXPECT_EQ(single_at(c, kItem + 0xD40), k.colour_running ? 0.0f : 5.0f);
    const auto colour = r.f.calls_to(kColorStopFn);
    ASSERT_EQ(colour.size(), k.colour_running ? 1u : 0u);
    if (k.colour_running) {
      EXPECT_EQ(colour[0].arg(3), kItem);
    }
    const auto countdown = r.f.calls_to(kSetCountdown);
    // The countdown starts for kinds up to and including 34. The comparison is signed, so -1
    // counts as small and also starts it.
    ASSERT_EQ(countdown.size(), k.kind <= 34 ? 1u : 0u);
    if (k.kind <= 34) {
      EXPECT_EQ(countdown[0].arg(3), kGObj);
      EXPECT_EQ(countdown[0].farg(1), f64(2147483648.0f));
    }
    // The arguments are laid out as 0x80274F48 takes them: the held joint index from the model
    // description, then the holder and the part number. Switching off the stomp range is the last
    // call of a pickup.
    const auto tie = r.f.calls_to(kTie);
    ASSERT_EQ(tie.size(), 1u);
    EXPECT_EQ(tie[0].arg(3), kGObj);
    EXPECT_EQ(tie[0].arg(4), 9u);
    EXPECT_EQ(tie[0].arg(5), kHolder);
    EXPECT_EQ(tie[0].arg(6), 4u);
    EXPECT_EQ(r.f.calls_to(kStompOff).at(0).arg(3), kGObj);
    EXPECT_EQ(r.f.calls().back().target, kStompOff);
  }
}

}  // namespace
}  // namespace korv::game::item_core35::helpers
