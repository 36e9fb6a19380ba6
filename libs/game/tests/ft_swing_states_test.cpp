// The battering swings' states on the port fixture: the common start with its
// stores around the state change, the six swing-kind entries and the hooks
// they install after it, the one-call forwarders, the shared animation,
// follow-up, friction and ground-loss callbacks, the held-item hook, and the
// fan's hooks and animation callback (its countdown, its two event codes and
// the strength's fan function, each at its call site).
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"
#include "ppc/fp_arith.h"
#include "rt/access.h"

namespace korv::game::ft_state_test {
namespace swing_states {

// The shared functions under test. kItemHook is also a value: entries install it, and forwarders
// hand it to kGroundLoss in r4.
constexpr u32 kStart = 0x800CD140, kAnimEnd = 0x800CD1BC, kFollowUp = 0x800CD204, kFriction = 0x800CD278,
              kGroundLoss = 0x800CD2C4, kItemHook = 0x800CD31C;
constexpr u32 kSword = 0x800CD350, kBat = 0x800CD418, kParasol = 0x800CD4E0, kFan = 0x800CD5A8, kSpirewand = 0x800CD82C,
              kLipstick = 0x800CDAB4;
constexpr u32 kFanReset = 0x800CD604, kFanResolve = 0x800CD65C, kFanAnim = 0x800CD6A0;
// Not run in this file; their addresses are what the two entries must store in slot 0x21BC.
constexpr u32 kSpirewandFrame = 0x800CD914, kLipstickFrame = 0x800CDB9C;
constexpr u32 kAnimSetup = 0x8006EBA4, kDropHook = 0x8007E79C, kPickupHook = 0x8007E7E4;
constexpr u32 kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kSwingEntry = 0x800CCF58;
constexpr u32 kDashFriction = 0x80085030, kFrictionStep = 0x80084FA8, kGround = 0x800827A0, kFall = 0x800CC730;
constexpr u32 kFanRest = 0x8029282C, kFanOpen = 0x802927E8, kFanSix = 0x80292A28;
// Called by the fan's animation callback according to the strength: 0 takes kFan3, 1 and 4 take
// kFan4, 2 and 3 take kFan5.
constexpr u32 kFan3 = 0x80292998, kFan4 = 0x802929C8, kFan5 = 0x802929F8;
constexpr u32 kFallAerialColl = 0x800CCE94, kAirColl = 0x800831CC;
constexpr u32 kItem = 0x80705000, kOtherItem = 0x80706000;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Word and byte stores are written with eight and two digits, so a store of the wrong width fails
// even if the value is right.
std::string store(u32 offset, u32 v) { return fmt::format("{:08X}: {:08X}", kFighter + offset, v); }
std::string store_byte(u32 offset, u8 v) { return fmt::format("{:08X}: {:02X}", kFighter + offset, v); }

// Common ground for the tests that need a held item. Tests of the missing item put 0 back at
// 0x1974.
struct SwingStates : FighterStateFixture {
  SwingStates() {
    f.set_u32(kFighter + 0x1974, kItem);
    f.set_u32(kFighter + 0x4, 2);
  }
};

// Plants each function's calls in site order: the position in a list is the n of site(fn, n).
struct SwingCommonStart : SwingStates {
  SwingCommonStart() {
    f.register_unit("vantor/ft/ft_0CD1");
    plant(kStart, {kChangeMotionState, kAnimSetup, kDropHook});
    plant(kAnimEnd, {kFramesLeft, kIdle, kPickupHook});
    plant(kFollowUp, {kSwingEntry});
    plant(kFriction, {kDashFriction, kFrictionStep});
    // kPointerCall marks the call through the pointer handed in r4, whose target isn't known until
    // the run.
    plant(kGroundLoss, {kGround, kPointerCall, kFall});
    plant(kItemHook, {kPickupHook});
  }
};

// Lets a test create further fixtures by hand, one for each case, so that recorded calls and
// stores don't run together. The empty body makes the type complete enough to construct.
struct Fresh : SwingCommonStart {
  void TestBody() override {}
};

TEST_F(SwingCommonStart, StartsTheStateBetweenItsStores) {
  // All three fields start with values that differ from the expected ones, so each snapshot shows
  // whether its store has happened yet.
  f.set_u32(kFighter + 0x2210, 0x9ABCDEF0);
  f.set_u32(kFighter + 0x2340, 0xAA);
  f.set_u32(kFighter + 0x2344, 0xBB);
  std::vector<std::string> seen;
  // Takes a snapshot from inside a callee. The store list alone gives the order of the stores, not
  // where they fall between the calls.
  const auto note = [&](const char* who) {
    seen.push_back(fmt::format("{} {:08X} {:X} {:X}", who, word(0x2210), word(0x2340), word(0x2344)));
  };
  stand_in(kChangeMotionState, [&](rt::Cpu&) { note("change"); });
  stand_in(kDropHook, [&](rt::Cpu&) { note("hook"); });
  // The inputs: r4 is the state, r5 the flags, r6 the strength kept at 0x2344, and f1 the
  // animation rate.
  f.cpu().regs.gpr[4] = 0x155;
  f.cpu().regs.gpr[5] = 0x400;
  f.cpu().regs.gpr[6] = 3;
  f.cpu().regs.fpr[1] = {1.25, 1.25};
  const u32 sp = f.cpu().regs.gpr[1] - 48;
  run(kStart);
  EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, kAnimSetup, kDropHook}));
  // At the state change 0x2210 is already clear, but 0x2340 and 0x2344 still hold AA and BB. By
  // the drop hook they hold 1 and the strength 3, so those two stores must come after the change.
  EXPECT_EQ(seen, (std::vector<std::string>{"change 00000000 AA BB", "hook 00000000 1 3"}));
  const StateChange c = state_changes()[0];
  EXPECT_EQ(c.gobj, kGObj);
  EXPECT_EQ(c.state, 0x155u);
  EXPECT_EQ(c.flags, 0x400u);
  EXPECT_EQ(c.partner, 0u);
  EXPECT_EQ(c.frame, 0.0);
  EXPECT_EQ(c.rate, 1.25);
  EXPECT_EQ(c.blend, 0.0);
  EXPECT_EQ(c.lr, site(kStart, 0));
  EXPECT_EQ(f.calls()[0].sp, sp) << "frame";
  const testing::StubCall setup = f.calls()[1], hook = f.calls()[2];
  EXPECT_EQ(setup.arg(3), kGObj);
  EXPECT_EQ(setup.lr, site(kStart, 1));
  EXPECT_EQ(hook.arg(3), kGObj);
  EXPECT_EQ(hook.arg(4), 1u);
  EXPECT_EQ(hook.lr, site(kStart, 2));
  // The clear of 0x2210 is a full word, not just the flag byte that the follow-up tests later.
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{store(0x2210, 0), store(0x2340, 1), store(0x2344, 3)}));
}

TEST_F(SwingCommonStart, AnimationEndGoesIdle) {
  // 0x80000000 is negative if read as signed; it still counts as frames left, because the test is
  // for zero and not for sign.
  for (const u32 left : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(left);
    Fresh t;
    t.answer(kFramesLeft, left);
    t.run(kAnimEnd);
    if (left) {
      // With frames left, the query is the one call made, and the state stays as it is.
      EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft}));
      continue;
    }
    ASSERT_EQ(t.order(), (std::vector<u32>{kFramesLeft, kIdle, kPickupHook}));
    for (u32 n = 0; n < 3; ++n) {
      EXPECT_EQ(t.f.calls()[n].arg(3), kGObj);
      EXPECT_EQ(t.f.calls()[n].lr, site(kAnimEnd, n));
    }
    EXPECT_EQ(t.f.calls()[2].arg(4), 1u);
    EXPECT_EQ(t.f.calls()[0].sp, t.f.cpu().regs.gpr[1] - 24) << "frame";
  }
}

// Bit 0x100 of the buttons must stay held to keep the latch at 0x2340, and bit 0x10 of 0x2210
// opens the follow-up. The flag is used up whether or not the follow-up happens.
TEST_F(SwingCommonStart, FollowUpNeedsTheLatchAndTheFlag) {
  struct Case {
    const char* what;
    u32 buttons, latch;
    u8 flags;
    u32 latch_after;
    u8 flags_after;
    bool follows;
  };
  // Release is handled before the flag. In the fourth case 0xFFFFFEFF lacks bit 0x100, so the
  // latch goes from 1 to 0 first; the flag 0x10 is then cleared to 0x00 and finds no latch. In the
  // second case 0xFF loses just 0x10 and becomes 0xEF, and a latch of 7 is as good as 1.
  const Case cases[] = {
      {"held, flag: follow-up", 0x100, 1, 0x10, 1, 0x00, true},
      {"held, flag among others", 0x100, 7, 0xFF, 7, 0xEF, true},
      {"held, no flag", 0xFFFFFFFF, 1, 0xEF, 1, 0xEF, false},
      {"released, flag: cleared, no follow-up", 0xFFFFFEFF, 1, 0x10, 0, 0x00, false},
      {"released before, flag", 0x100, 0, 0x90, 0, 0x80, false},
      {"released, no flag", 0, 1, 0x00, 0, 0x00, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Fresh t;
    t.f.set_u32(kFighter + 0x65C, k.buttons);
    t.f.set_u32(kFighter + 0x2340, k.latch);
    t.f.set_u8(kFighter + 0x2210, k.flags);
    t.run(kFollowUp);
    EXPECT_EQ(t.word(0x2340), k.latch_after);
    EXPECT_EQ(t.byte(0x2210), k.flags_after);
    std::vector<std::string> stores;
    // The latch is stored on release and the flag byte only if the flag was set. With the button
    // held and no flag, nothing is written.
    if (!(k.buttons & 0x100)) stores.push_back(store(0x2340, 0));
    if (k.flags & 0x10) stores.push_back(store_byte(0x2210, k.flags_after));
    EXPECT_EQ(t.fighter_stores(), stores);
    const std::vector<testing::StubCall> calls = t.f.calls_to(kSwingEntry);
    ASSERT_EQ(calls.size(), k.follows ? 1u : 0u);
    if (k.follows) {
      EXPECT_EQ(calls[0].arg(3), kGObj);
      // The follow-up enters the swing with strength 3, the value that the fan's events below
      // treat as the follow-up.
      EXPECT_EQ(calls[0].arg(4), 3u);
      EXPECT_EQ(calls[0].lr, site(kFollowUp, 0));
      EXPECT_EQ(calls[0].sp, t.f.cpu().regs.gpr[1] - 8) << "frame";
    }
  }
}

TEST_F(SwingCommonStart, FrictionByStrength) {
  // Strength 4 alone takes the dash friction. 0x80000004 shares its low bits and guards against
  // comparing just a part of the word.
  for (const u32 strength : {0u, 1u, 2u, 3u, 4u, 5u, 0x80000004u}) {
    SCOPED_TRACE(strength);
    Fresh t;
    t.f.set_u32(kFighter + 0x2344, strength);
    t.common(0x420, 0.3f);
    t.set_field(0x128, 0.7f);
    t.set_field(0x2C, -1.0f);
    t.run(kFriction);
    ASSERT_EQ(t.f.calls().size(), 1u);
    const testing::StubCall c = t.f.calls()[0];
    EXPECT_EQ(c.arg(3), kGObj);
    if (strength == 4) {
      EXPECT_EQ(c.target, kDashFriction);
      EXPECT_EQ(c.lr, site(kFriction, 0));
      // The expected product comes from the single-precision multiply helper: a plain double
      // product of 0.3f and 0.7f would keep digits that the callback's result has rounded away.
      EXPECT_EQ(c.farg(1), ppc::fmuls(f64(0.3f), f64(0.7f)));
      EXPECT_EQ(c.farg(2), -1.0);
    } else {
      // Every other strength, in range or not, takes the ordinary friction step.
      EXPECT_EQ(c.target, kFrictionStep);
      EXPECT_EQ(c.lr, site(kFriction, 1));
    }
  }
}

// The hook has to run before the fall, while the swing's state is still in place, and neither runs
// while the ground query answers non-zero.
TEST_F(SwingCommonStart, GroundLossCallsTheHookThenFalls) {
  constexpr u32 kHook = 0x80123450;
  for (const u32 grounded : {0u, 1u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(grounded);
    Fresh t;
    t.stand_in(kHook);
    t.answer(kGround, grounded);
    t.f.cpu().regs.gpr[4] = kHook | 3;
    t.run(kGroundLoss);
    if (grounded) {
      EXPECT_EQ(t.order(), (std::vector<u32>{kGround}));
      continue;
    }
    ASSERT_EQ(t.order(), (std::vector<u32>{kGround, kHook, kFall}));
    for (u32 n = 0; n < 3; ++n) {
      EXPECT_EQ(t.f.calls()[n].arg(3), kGObj);
      EXPECT_EQ(t.f.calls()[n].lr, site(kGroundLoss, n));
    }
    EXPECT_EQ(t.f.calls()[0].sp, t.f.cpu().regs.gpr[1] - 24) << "frame";
  }
}

TEST_F(SwingCommonStart, ItemHookOnlyWithAnItem) {
  // The hook is installed by entries and may run after the item is gone, so a null item must end
  // it without a call.
  for (const u32 item : {0u, kItem}) {
    Fresh t;
    t.f.set_u32(kFighter + 0x1974, item);
    t.run(kItemHook);
    if (!item) {
      EXPECT_TRUE(t.f.calls().empty());
      continue;
    }
    ASSERT_EQ(t.order(), (std::vector<u32>{kPickupHook}));
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(t.f.calls()[0].arg(4), 1u);
    EXPECT_EQ(t.f.calls()[0].lr, site(kItemHook, 0));
  }
}

// The swing-kind entries with the common start as a stand-in that clears the
// slots as the state change does, so that hooks written before it are lost.
struct SwingKindEntries : SwingStates {
  SwingKindEntries() {
    f.register_unit("vantor/ft/ft_0CD3");
    f.register_unit("vantor/ft/ftspirewandswing");
    f.register_unit("vantor/ft/ftlipstickswing");
    for (const u32 fn : {kSword, kBat, kParasol, kFan, kSpirewand, kLipstick}) plant(fn, {kStart});
    stand_in(kStart, [this](rt::Cpu&) {
      for (const u32 slot : {0x21BCu, 0x21C0u, 0x21DCu}) f.set_u32(kFighter + slot, 0);
    });
  }
};

struct FreshEntries : SwingKindEntries {
  void TestBody() override {}
};

// Each entry inserts its own flags and passes the rest on, then installs its hooks. The order
// matters: a hook stored before the start would be wiped by it.
TEST_F(SwingKindEntries, EachEntryStartsAndInstallsItsHooks) {
  constexpr u32 kNoSound = 540000;
  const std::vector<std::string> cleared = {store(0x21BC, 0), store(0x21C0, 0), store(0x21DC, 0)};
  const auto plus = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char* what;
    u32 fn, flags, frame;
    std::vector<std::string> stores;
  };
  // The fields for each kind come before the clears and the hooks after. The sword, bat and
  // parasol store one hook; the parasol differs from them just in its flags, 0x400. At 0x2200 the
  // fan starts from 0, the spirewand and lipstick from the no-sound marker.
  const Case cases[] = {
      {"sword", kSword, 0, 40, plus(cleared, {store(0x21DC, kItemHook)})},
      {"bat", kBat, 0, 40, plus(cleared, {store(0x21DC, kItemHook)})},
      {"parasol", kParasol, 0x400, 40, plus(cleared, {store(0x21DC, kItemHook)})},
      {"fan", kFan, 0, 40,
       plus({store(0x2200, 0), store(0x2348, 0)},
            plus(cleared, {store(0x21C0, kFanResolve), store(0x21DC, kFanReset)}))},
      {"spirewand", kSpirewand, 0, 40,
       plus({store(0x2200, kNoSound), store(0x2204, 0)},
            plus(cleared, {store(0x21BC, kSpirewandFrame), store(0x21DC, kItemHook)}))},
      {"lipstick", kLipstick, 0, 40,
       plus({store(0x2200, kNoSound), store(0x2204, 0)},
            plus(cleared, {store(0x21BC, kLipstickFrame), store(0x21DC, kItemHook)}))},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FreshEntries t;
    t.f.set_u32(kFighter + 0x2200, 0x77);
    t.f.set_u32(kFighter + 0x2204, 0x88);
    t.set_field(0x2348, 9.0f);
    // The strength arrives in r5 but leaves in r6, since the entry puts the flags in r5. The state
    // in r4 and the rate in f1 pass through.
    t.f.cpu().regs.gpr[4] = 0x123;
    t.f.cpu().regs.gpr[5] = 4;
    t.f.cpu().regs.fpr[1] = {0.625, 0.625};
    const u32 sp = t.f.cpu().regs.gpr[1] - k.frame;
    t.run(k.fn);
    ASSERT_EQ(t.order(), (std::vector<u32>{kStart}));
    const testing::StubCall c = t.f.calls()[0];
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.arg(4), 0x123u);
    EXPECT_EQ(c.arg(5), k.flags);
    EXPECT_EQ(c.arg(6), 4u);
    EXPECT_EQ(c.farg(1), 0.625);
    EXPECT_EQ(c.lr, site(k.fn, 0));
    EXPECT_EQ(c.sp, sp) << "frame";
    EXPECT_EQ(t.fighter_stores(), k.stores);
  }
}

// The one-call forwarders: callee, r4 where one is handed, an 8-byte frame.
struct SwingForwarders : FighterStateFixture {
  SwingForwarders() {
    f.register_unit("vantor/ft/ftswing");
    f.register_unit("vantor/ft/ft_0CD3");
    f.register_unit("vantor/ft/ftspirewandswing");
    f.register_unit("vantor/ft/ftlipstickswing");
  }
};

struct FreshForwarders : SwingForwarders {
  void TestBody() override {}
};

TEST_F(SwingForwarders, EachCallsItsCallee) {
  struct Case {
    u32 fn, callee;
    // An empty value means that the forwarder doesn't set the register, so the callee must see the
    // caller's value.
    std::optional<u32> r4, r5;
  };
  // The one forwarder here that sets both r4 and r5.
  std::vector<Case> cases = {{kFallAerialColl, kAirColl, 0x80096CC8, 0x80082B1C}};
  // Anim, IASA, Phys and Coll of sword, bat, parasol, spirewand, lipstick.
  for (const u32 anim : {0x800CD390u, 0x800CD458u, 0x800CD520u, 0x800CD88Cu, 0x800CDB14u}) {
    cases.push_back({anim, kAnimEnd, std::nullopt, std::nullopt});
    cases.push_back({anim + 0x20, kFollowUp, std::nullopt, std::nullopt});
    cases.push_back({anim + 0x40, kFriction, std::nullopt, std::nullopt});
    // The ground-loss function calls what it gets in r4, so this is where a state names its
    // clean-up hook.
    cases.push_back({anim + 0x60, kGroundLoss, kItemHook, std::nullopt});
  }
  // The fan has three forwarders, because its animation callback does work of its own, and it
  // hands over kFanReset in place of kItemHook.
  cases.push_back({0x800CD7C4, kFollowUp, std::nullopt, std::nullopt});
  cases.push_back({0x800CD7E4, kFriction, std::nullopt, std::nullopt});
  cases.push_back({0x800CD804, kGroundLoss, kFanReset, std::nullopt});
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{:08X}", k.fn));
    FreshForwarders t;
    t.plant(k.fn, {k.callee});
    // Recognisable fillers: they show up in the callee's arguments if a register is passed on
    // untouched, and are missing if it was overwritten.
    t.f.cpu().regs.gpr[4] = 0xAAAA4444;
    t.f.cpu().regs.gpr[5] = 0xAAAA5555;
    const u32 sp = t.f.cpu().regs.gpr[1] - 8;
    t.run(k.fn);
    ASSERT_EQ(t.order(), (std::vector<u32>{k.callee}));
    const testing::StubCall c = t.f.calls()[0];
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.arg(4), k.r4.value_or(0xAAAA4444));
    EXPECT_EQ(c.arg(5), k.r5.value_or(0xAAAA5555));
    EXPECT_EQ(c.lr, site(k.fn, 0));
    EXPECT_EQ(c.sp, sp) << "frame";
    EXPECT_EQ(t.fighter_stores(), std::vector<std::string>{});
  }
}

struct SwingFanHooks : SwingStates {
  SwingFanHooks() {
    f.register_unit("vantor/ft/ft_0CD3");
    // The first two calls take the item and the last takes the fighter's object.
    plant(kFanReset, {kFanRest, kFanSix, kPickupHook});
    plant(kFanResolve, {kFanOpen});
    // The countdown's two calls of the rest function, then the strengths'
    // fan functions in strength order, then event 2 and the shared end.
    plant(kFanAnim, {kFanRest, kFramesLeft, kFanRest, kFan3, kFan4, kFan5, kFan5, kFan4, kFanSix, kAnimEnd});
  }
};

struct FreshFan : SwingFanHooks {
  void TestBody() override {}
};

TEST_F(SwingFanHooks, ResetHookRestsTheFanItemReadAgain) {
  // The first callee swaps the held item. The second call must then receive the new pointer, which
  // fails if the hook keeps the item in a register across calls.
  stand_in(kFanRest, [this](rt::Cpu&) { f.set_u32(kFighter + 0x1974, kOtherItem); });
  run(kFanReset);
  ASSERT_EQ(order(), (std::vector<u32>{kFanRest, kFanSix, kPickupHook}));
  EXPECT_EQ(f.calls()[0].arg(3), kItem);
  EXPECT_EQ(f.calls()[1].arg(3), kOtherItem);
  EXPECT_EQ(f.calls()[2].arg(3), kGObj);
  EXPECT_EQ(f.calls()[2].arg(4), 1u);
  for (u32 n = 0; n < 3; ++n) EXPECT_EQ(f.calls()[n].lr, site(kFanReset, n));
  EXPECT_EQ(f.calls()[0].sp, f.cpu().regs.gpr[1] - 24) << "frame";

  // Without an item even the pickup hook is skipped, as in the plain item hook.
  FreshFan none;
  none.f.set_u32(kFighter + 0x1974, 0);
  none.run(kFanReset);
  EXPECT_TRUE(none.f.calls().empty());
}

TEST_F(SwingFanHooks, ResolveHookStartsTheCountdownAfterOpening) {
  common(0x5A0, 17.5f);
  set_field(0x2348, -2.0f);
  f32 countdown_at_call = 0;
  // Still -2.0 during the call and 17.5 afterwards, so the countdown is loaded from the common
  // value at 0x5A0 once the fan function has returned.
  stand_in(kFanOpen, [&](rt::Cpu&) { countdown_at_call = field(0x2348); });
  run(kFanResolve);
  ASSERT_EQ(order(), (std::vector<u32>{kFanOpen}));
  EXPECT_EQ(f.calls()[0].arg(3), kItem);
  EXPECT_EQ(f.calls()[0].lr, site(kFanResolve, 0));
  EXPECT_EQ(countdown_at_call, -2.0f);
  EXPECT_EQ(field(0x2348), 17.5f);

  FreshFan none;
  none.f.set_u32(kFighter + 0x1974, 0);
  // A value other than the common one, so that an unwanted reload would show.
  none.set_field(0x2348, -2.0f);
  none.run(kFanResolve);
  EXPECT_TRUE(none.f.calls().empty());
  EXPECT_EQ(none.field(0x2348), -2.0f);
}

// A countdown above zero loses 1 each frame. When it reaches zero or less, the fan is put to rest
// and the frames aren't asked for; while it is still positive, the end of the animation puts the
// fan to rest.
TEST_F(SwingFanHooks, AnimationCountdown) {
  struct Case {
    const char* what;
    f32 countdown;
    u32 frames_left;
    f32 after;
    std::vector<u32> calls;  // before the shared end
    u32 rest_site;           // the site of the rest call, if any
  };
  // The smallest positive float still counts as running: minus 1 it rounds to -1.0, which takes
  // the run-out path.
  const f32 tiny = std::numeric_limits<f32>::denorm_min();
  // Traced: 1.0 gives 0.0 and rests from site 0. 3.0 gives 2.0, asks for the frames, gets 0 and
  // rests from site 2. 1.0000001f leaves a tiny positive rest, so it still asks. 0.25 gives -0.75,
  // and a value like that is left alone on the next frame, so the rest isn't repeated.
  const Case cases[] = {
      {"running", 5.0f, 1, 4.0f, {kFramesLeft}, 0},
      {"runs out", 1.0f, 1, 0.0f, {kFanRest}, 0},
      {"runs out below zero", 0.25f, 1, -0.75f, {kFanRest}, 0},
      {"running, the animation ends", 3.0f, 0, 2.0f, {kFramesLeft, kFanRest}, 2},
      {"just above one", 1.0000001f, 0, f32(ppc::fsubs(f64(1.0000001f), 1.0)), {kFramesLeft, kFanRest}, 2},
      {"denormal", tiny, 1, -1.0f, {kFanRest}, 0},
      {"zero is left alone", 0.0f, 0, 0.0f, {}, 0},
      {"negative is left alone", -3.0f, 0, -3.0f, {}, 0},
      {"NaN is left alone", kNaN, 0, kNaN, {}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FreshFan t;
    t.set_field(0x2348, k.countdown);
    t.answer(kFramesLeft, k.frames_left);
    // No event code, so that every fan call seen belongs to the countdown.
    t.f.set_u32(kFighter + 0x2200, 0);
    t.run(kFanAnim);
    std::vector<u32> expected = k.calls;
    expected.push_back(kAnimEnd);
    EXPECT_EQ(t.order(), expected);
    // Compared as bits, because a NaN never equals itself.
    EXPECT_EQ(bits(t.field(0x2348)), bits(k.after));
    for (const testing::StubCall& c : t.f.calls()) {
      if (c.target == kFanRest) {
        EXPECT_EQ(c.arg(3), kItem);
        EXPECT_EQ(c.lr, site(kFanAnim, k.rest_site));
      }
      if (c.target == kFramesLeft) {
        EXPECT_EQ(c.lr, site(kFanAnim, 1));
      }
      if (c.target == kAnimEnd) {
        EXPECT_EQ(c.arg(3), kGObj);
        EXPECT_EQ(c.lr, site(kFanAnim, 9));
      }
    }
    std::vector<std::string> stores;
    // False for NaN as well as for zero and below, where the callback must not store at all.
    if (k.countdown > 0.0f) stores.push_back(store(0x2348, bits(k.after)));
    EXPECT_EQ(t.fighter_stores(), stores);
  }
}

TEST_F(SwingFanHooks, AnimationEvents) {
  struct Case {
    const char* what;
    u32 event, strength;
    std::optional<u32> fan, fan_site;
    bool six;
    u32 event_after;
  };
  // Strengths 2 and 3 share a fan function, as do 1 and 4, but each has its own site, so the
  // return address tells the branches apart. A strength outside 0 to 4 calls nothing, yet the code
  // is still reset to 0. Code 3 isn't handled and stays.
  const Case cases[] = {
      {"event 1 jab", 1, 0, kFan3, 3, false, 0},
      {"event 1 side tilt", 1, 1, kFan4, 4, false, 0},
      {"event 1 strong", 1, 2, kFan5, 5, false, 0},
      {"event 1 follow-up", 1, 3, kFan5, 6, false, 0},
      {"event 1 dash", 1, 4, kFan4, 7, false, 0},
      {"event 1 strength 5: reset only", 1, 5, std::nullopt, std::nullopt, false, 0},
      {"event 1 strength -1: reset only", 1, 0xFFFFFFFF, std::nullopt, std::nullopt, false, 0},
      {"event 2", 2, 0, std::nullopt, std::nullopt, true, 0},
      {"event 3 is not one", 3, 0, std::nullopt, std::nullopt, false, 3},
      {"event 0", 0, 1, std::nullopt, std::nullopt, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FreshFan t;
    // Keeps the countdown out of the way, so the expected calls are the event's and the shared
    // end.
    t.set_field(0x2348, 0.0f);
    t.f.set_u32(kFighter + 0x2200, k.event);
    t.f.set_u32(kFighter + 0x2344, k.strength);
    // Handed to the fan function in f1; 1.75 is exact in single and double precision, so it can be
    // compared directly.
    t.set_field(0x89C, 1.75f);
    t.run(kFanAnim);
    std::vector<u32> expected;
    if (k.fan) expected.push_back(*k.fan);
    if (k.six) expected.push_back(kFanSix);
    expected.push_back(kAnimEnd);
    ASSERT_EQ(t.order(), expected);
    if (k.fan) {
      const testing::StubCall c = t.f.calls()[0];
      EXPECT_EQ(c.arg(3), kItem);
      EXPECT_EQ(c.farg(1), 1.75);
      EXPECT_EQ(c.lr, site(kFanAnim, *k.fan_site));
    }
    if (k.six) {
      EXPECT_EQ(t.f.calls()[0].arg(3), kItem);
      EXPECT_EQ(t.f.calls()[0].lr, site(kFanAnim, 8));
    }
    EXPECT_EQ(t.word(0x2200), k.event_after);
    EXPECT_EQ(t.f.calls().back().sp, t.f.cpu().regs.gpr[1] - 24) << "frame";
  }
}

// Code 1 is reset after its fan function and before code 2 is read, so a
// code the fan function leaves is lost; without an item only the shared end
// runs, whatever the codes and countdown.
TEST_F(SwingFanHooks, EventTwoReadAfterEventOne) {
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x2344, 0);
  // Leaves code 2 behind while code 1 is being handled. The reset to 0 then overwrites it, and
  // kFanSix isn't called.
  stand_in(kFan3, [this](rt::Cpu&) { f.set_u32(kFighter + 0x2200, 2); });
  run(kFanAnim);
  EXPECT_EQ(order(), (std::vector<u32>{kFan3, kAnimEnd}));
  EXPECT_EQ(word(0x2200), 0u);

  // The counterpart: a code 2 present from the start does reach kFanSix.
  FreshFan t;
  t.f.set_u32(kFighter + 0x2200, 2);
  t.f.set_u32(kFighter + 0x2344, 0);
  t.run(kFanAnim);
  EXPECT_EQ(t.order(), (std::vector<u32>{kFanSix, kAnimEnd}));

  FreshFan none;
  // Both a code and a running countdown are pending, and both must keep their values.
  none.f.set_u32(kFighter + 0x1974, 0);
  none.f.set_u32(kFighter + 0x2200, 1);
  none.set_field(0x2348, 4.0f);
  none.run(kFanAnim);
  EXPECT_EQ(none.order(), (std::vector<u32>{kAnimEnd}));
  EXPECT_EQ(none.word(0x2200), 1u);
  EXPECT_EQ(none.field(0x2348), 4.0f);
}

}  // namespace swing_states
}  // namespace korv::game::ft_state_test
