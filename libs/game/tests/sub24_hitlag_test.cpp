// The fighter's hitlag: the per-frame countdown and release, the partner's
// release, the entry into hitlag, and the small per-frame processes and item
// services around them.
#include <gtest/gtest.h>

#include "sub24_fighter.h"

namespace korv::game::sub24 {
namespace {

using engine_smoke::plant_bl_calls;

// Guest addresses of the functions under test. kRelease and kReleaseWaiting call each other, so
// they serve both as entry points and as planted call targets.
constexpr u32 kProcHitlag = 0x8006A1BC, kRelease = 0x8006D10C, kReleaseWaiting = 0x8006CFE0,
              kEnterHitlag = 0x8006D044;
constexpr u32 kHoldEnd = 0x80090718, kStatus = 0x800C37A0, kGrowth = 0x800D14E4, kShrink = 0x800D1E80,
              kItemEffects = 0x800819A8;
// These stand for state callbacks. The code reaches them through pointers stored in the fighter,
// not through planted branches.
constexpr u32 kHitlagEnd = 0x80123400, kPartnerHitlagEnd = 0x80123500, kEnterCallback = 0x80123600,
              kPartnerEnterCallback = 0x80123700;

// Runs the hitlag process, the two releases and the entry with their outer services stubbed. The
// releases themselves are not stubbed, so the tests see the flags they really write and the order
// in which callbacks and services are reached.
struct Hitlag : FighterFixture, ::testing::Test {
  Hitlag() {
    // The position in this list is the index that site() takes: kHoldEnd is 2, kStatus 4, kGrowth
    // 5, kShrink 6 and kItemEffects 7. Reordering it would move the return addresses the tests
    // expect.
    plant_bl_calls(f, kProcHitlag,
                {kRelease, kReleaseWaiting, kHoldEnd, kRelease, kStatus, kGrowth, kShrink, kItemEffects});
    plant_sites(kRelease, {kPointerCall, kPointerCall, kReleaseWaiting});
    plant_sites(kReleaseWaiting, {kRelease});
    stub_all({kHoldEnd, kStatus, kGrowth, kShrink, kItemEffects, kPartnerHitlagEnd, kEnterCallback,
              kPartnerEnterCallback});
    f.stub(kHitlagEnd);
  }
  void run(u32 function, u32 gobj = kGObj) {
    cpu().regs.gpr[3] = gobj;
    f.call(function);
  }
};

TEST_F(Hitlag, CountdownReleasesWhenNothingHoldsIt) {
  struct Case {
    const char* what;
    f32 frames;
    u8 flags_2219, flags_221a;
    f32 want_frames;
    bool released;
  };
  // A positive count drops by 1 and is clamped at 0, and the release belongs to the step that gets
  // there: 0.5 would become -0.5, is stored as 0 and releases. Counts of 0 or below stay as they
  // are and release nothing. Bit 0x20 of 0x221A (held) and bit 0x01 of 0x2219 (waiting) let the
  // count reach 0 but keep the fighter in hitlag.
  const Case cases[] = {
      {"one frame left", 1.0f, 0x04, 0, 0.0f, true},
      {"half a frame", 0.5f, 0x04, 0, 0.0f, true},
      {"two frames", 2.0f, 0x04, 0, 1.0f, false},
      {"already zero", 0.0f, 0x04, 0, 0.0f, false},
      {"negative", -3.0f, 0x04, 0, -3.0f, false},
      {"held", 1.0f, 0x04, 0x20, 0.0f, false},
      {"waits for partner", 1.0f, 0x05, 0, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_field(fighter::hitlag_frames, c.frames);
    set_field(fighter::hitlag_hold_frames, 0.0f);
    set_byte(0x2219, c.flags_2219);
    set_byte(0x221A, c.flags_221a);
    // A PowerPC branch through the count register ignores the low two bits of its target, so this
    // pointer must still reach kHitlagEnd.
    set_word(fighter::cb_hitlag_end, kHitlagEnd | 3);
    set_word(fighter::hitlag_partner, 0);
    // The call log keeps growing through the loop, so each case counts its calls from here.
    const size_t before = f.calls_to(kHitlagEnd).size();
    run(kProcHitlag);
    EXPECT_EQ(field(fighter::hitlag_frames), c.want_frames);
    EXPECT_EQ(f.calls_to(kHitlagEnd).size() - before, c.released ? 1u : 0u);
    // hitlag_active cleared by a release; hitlag_active_prev follows it.
    const u8 flags = byte(0x2219);
    EXPECT_EQ((flags & 0x04) != 0, !c.released);
    EXPECT_EQ((flags & 0x02) != 0, !c.released);
    EXPECT_EQ(byte(0x221A), c.flags_221a);
  }
}

// hitlag_frames is already 0, which alone would release nothing, so the release here comes from
// the hold going from 1 to 0. Bits 0x30 of 0x221A are cleared with it, while the unrelated bit
// 0x01 must survive.
TEST_F(Hitlag, HoldRunningOutReleasesAndCallsTheHoldCallback) {
  set_field(fighter::hitlag_frames, 0.0f);
  set_field(fighter::hitlag_hold_frames, 1.0f);
  set_byte(0x2219, 0x04);
  set_byte(0x221A, 0x30 | 0x01);
  set_word(fighter::cb_hitlag_end, kHitlagEnd);
  run(kProcHitlag);
  EXPECT_EQ(field(fighter::hitlag_hold_frames), 0.0f);
  EXPECT_EQ(byte(0x221A), 0x01);
  EXPECT_EQ(byte(0x2219) & 0x06, 0);
  // The hold callback comes before the release callback, and the regular services follow both.
  EXPECT_EQ(order(), (std::vector<u32>{kHoldEnd, kHitlagEnd, kStatus, kItemEffects}));
  EXPECT_EQ(f.calls_to(kHoldEnd)[0].arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kHoldEnd)[0].lr, site(kProcHitlag, 2));
  EXPECT_EQ(f.calls_to(kStatus)[0].lr, site(kProcHitlag, 4));
  EXPECT_EQ(f.calls_to(kItemEffects)[0].lr, site(kProcHitlag, 7));
}

// Both counts step in the same frame: 5 becomes 4, and 0.25 is clamped to 0. With frames left and
// bit 0x10 clear, neither kHoldEnd nor a release follows. The fighter stays active (0x04) and 0x02
// is set beside it, giving 0x06.
TEST_F(Hitlag, HoldEndingBeforeTheFramesClearsTheHoldOnly) {
  set_field(fighter::hitlag_frames, 5.0f);
  set_field(fighter::hitlag_hold_frames, 0.25f);
  set_byte(0x2219, 0x04);
  set_byte(0x221A, 0x20);
  run(kProcHitlag);
  EXPECT_EQ(field(fighter::hitlag_frames), 4.0f);
  EXPECT_EQ(field(fighter::hitlag_hold_frames), 0.0f);
  EXPECT_EQ(byte(0x221A), 0);
  EXPECT_EQ(byte(0x2219), 0x06);
  EXPECT_EQ(order(), (std::vector<u32>{kStatus, kItemEffects}));
}

TEST_F(Hitlag, PendingItemEffectsRunOncePerUnit) {
  set_word(fighter::growth_mushroom_pending, 2);
  set_word(fighter::shrink_mushroom_pending, 1);
  run(kProcHitlag);
  EXPECT_EQ(order(), (std::vector<u32>{kStatus, kGrowth, kGrowth, kShrink, kItemEffects}));
  EXPECT_EQ(word(fighter::growth_mushroom_pending), 0u);
  EXPECT_EQ(word(fighter::shrink_mushroom_pending), 0u);
  // The second growth call returns to the same site as the first, so the repeats come from a loop
  // over one call.
  EXPECT_EQ(f.calls_to(kGrowth)[1].lr, site(kProcHitlag, 5));
  EXPECT_EQ(f.calls_to(kShrink)[0].lr, site(kProcHitlag, 6));
}

TEST_F(Hitlag, SleepingFighterKeepsEverything) {
  set_byte(0x221F, 0x10);
  set_field(fighter::hitlag_frames, 1.0f);
  set_byte(0x2219, 0x04);
  set_word(fighter::growth_mushroom_pending, 1);
  // The comma expression loads r3 first and then yields the address to call. run() is not used
  // because it drops the log that is needed below.
  const auto log = f.call((cpu().regs.gpr[3] = kGObj, kProcHitlag));
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(field(fighter::hitlag_frames), 1.0f);
  EXPECT_EQ(byte(0x2219), 0x04);
  // Besides the fields checked above, no entry of the log may lie within the fighter's own bytes.
  for (const auto& entry : log) EXPECT_FALSE(entry.addr >= kFighter && entry.addr < kFighter + fighter::kSize);
}

// With the frames at 0 the countdown cannot release, so the request bit 0x40 of 0x221A has to. The
// expected 0 in 0x2219 means that the waiting bit goes too, which kRelease alone leaves set.
TEST_F(Hitlag, ReleaseRequestReleasesAWaitingFighter) {
  set_field(fighter::hitlag_frames, 0.0f);
  set_byte(0x2219, 0x05);
  set_byte(0x221A, 0x40);
  set_word(fighter::cb_hitlag_end, kHitlagEnd);
  run(kProcHitlag);
  EXPECT_EQ(f.calls_to(kHitlagEnd).size(), 1u);
  EXPECT_EQ(byte(0x2219), 0);
  EXPECT_EQ(byte(0x221A), 0);
}

TEST_F(Hitlag, ReleaseFreesAWaitingPartnerInTheSameFrame) {
  struct Case {
    const char* what;
    u8 own_2219, partner_2219, partner_221a;
    f32 partner_frames;
    bool partner_released;
    u8 want_partner_2219;
  };
  // A waiting partner loses its waiting bit (0x05 becomes 0x04) even when its own frames or a hold
  // keep it frozen. It is fully released only when neither does. If this fighter itself waits, the
  // partner is not touched at all.
  const Case cases[] = {
      {"waiting partner", 0x04, 0x05, 0, 0.0f, true, 0x00},
      {"partner still counting", 0x04, 0x05, 0, 2.0f, false, 0x04},
      {"partner held", 0x04, 0x05, 0x20, 0.0f, false, 0x04},
      {"partner not waiting", 0x04, 0x04, 0, 0.0f, false, 0x04},
      {"this fighter waits itself", 0x05, 0x05, 0, 0.0f, false, 0x05},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_byte(0x2219, c.own_2219);
    set_word(fighter::cb_hitlag_end, 0);
    set_word(fighter::hitlag_partner, kPartnerGObj);
    f.set_u8(kPartnerFighter + 0x2219, c.partner_2219);
    f.set_u8(kPartnerFighter + 0x221A, c.partner_221a);
    f.set_f32(kPartnerFighter + fighter::hitlag_frames, c.partner_frames);
    f.set_u32(kPartnerFighter + fighter::cb_hitlag_end, kPartnerHitlagEnd);
    // The partner has no link back here, so the chain of releases ends with it.
    f.set_u32(kPartnerFighter + fighter::hitlag_partner, 0);
    const size_t before = f.calls_to(kPartnerHitlagEnd).size();
    run(kRelease);
    EXPECT_EQ(byte(0x2219), c.own_2219 & ~0x04);
    EXPECT_EQ(f.calls_to(kPartnerHitlagEnd).size() - before, c.partner_released ? 1u : 0u);
    if (c.partner_released) {
      EXPECT_EQ(f.calls_to(kPartnerHitlagEnd).back().arg(3), kPartnerGObj);
    }
    EXPECT_EQ(rt::read8(cpu(), kPartnerFighter + 0x2219), c.want_partner_2219);
  }
}

TEST_F(Hitlag, WaitingReleaseOnlyActsOnAWaitingFighter) {
  for (const u8 flags : {u8(0x05), u8(0x04)}) {
    SCOPED_TRACE(int(flags));
    set_byte(0x2219, flags);
    // Negative zero equals zero as a float but has different bits, so the test for expired frames
    // must compare numbers and not words.
    set_field(fighter::hitlag_frames, -0.0f);
    set_word(fighter::cb_hitlag_end, kHitlagEnd);
    const size_t before = f.calls_to(kHitlagEnd).size();
    run(kReleaseWaiting);
    EXPECT_EQ(f.calls_to(kHitlagEnd).size() - before, flags & 1 ? 1u : 0u);
    EXPECT_EQ(byte(0x2219), flags & 1 ? 0 : 0x04);
  }
}

// ---- hitlag entry ------------------------------------------------------------------

TEST_F(Hitlag, EntryFreezesTheFighterAndItsPartner) {
  set_word(fighter::cb_enter_hitlag, kEnterCallback | 2);
  set_word(fighter::hitlag_partner, kPartnerGObj);
  set_byte(0x2219, 0x80);
  f.set_u32(kPartnerFighter + fighter::cb_enter_hitlag, kPartnerEnterCallback);
  // The two fighters point at each other, so an entry that followed the links blindly would come
  // back to this one.
  f.set_u32(kPartnerFighter + fighter::hitlag_partner, kGObj);
  f.set_u8(kPartnerFighter + 0x2219, 0x40);
  cpu().regs.gpr[3] = kGObj;
  cpu().regs.gpr[4] = kFighter;
  cpu().regs.gpr[5] = 1;
  f.call(kEnterHitlag);
  EXPECT_EQ(order(), (std::vector<u32>{kEnterCallback, kPartnerEnterCallback}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[1].arg(3), kPartnerGObj);
  EXPECT_EQ(byte(0x2219), 0x84);
  // The partner waits for this fighter; its own partner (this one) is not
  // entered again, since the partner now waits.
  EXPECT_EQ(rt::read8(cpu(), kPartnerFighter + 0x2219), 0x45);
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
}

// This fighter already waits and r5 is 0. The linked partner is then neither frozen nor marked,
// and the waiting bit is kept next to the new 0x04.
TEST_F(Hitlag, EntryWithoutCallbackOrPartner) {
  set_byte(0x2219, 0x01);
  set_word(fighter::hitlag_partner, kPartnerGObj);
  f.set_u8(kPartnerFighter + 0x2219, 0);
  cpu().regs.gpr[3] = kGObj;
  cpu().regs.gpr[4] = kFighter;
  cpu().regs.gpr[5] = 0;
  f.call(kEnterHitlag);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(byte(0x2219), 0x05);
  EXPECT_EQ(rt::read8(cpu(), kPartnerFighter + 0x2219), 0);
}

}  // namespace
}  // namespace korv::game::sub24
