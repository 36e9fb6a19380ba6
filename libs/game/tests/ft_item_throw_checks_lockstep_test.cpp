// The throw unit's input checks in lockstep against guest code written from
// their steps, in both floating-point modes: the throw-button test, the small
// entry checks with their countdowns, the air check by stick source, neutral
// zone, direction and frame window, its drop with and without an out word,
// and the heavy check by button, stick and current state.
#include "ft_item_throw_bench.h"

namespace korv::game::item_use_bench {
namespace {

// The button test is called with the fighter itself, the air check with the game object and an out
// pointer, and the others with the default arguments of check.
constexpr u32 kButtonTest = 0x80094E54, kHeavyCheck = 0x80094EA4, kGuardCheck = 0x8009515C, kGrabChooser = 0x800951D0,
              kGrabDash = 0x80095254, kHeldDash = 0x800952DC, kAirCheck = 0x80095328, kCountdownCheck = 0x8009563C;

// Both sticks, the control stick's frame counters and the angle both stick
// angle functions answer.
struct Sticks {
  f32 x, y, cx, cy;
  u8 tx, ty;
  f32 angle;
};

struct ChecksBench : Bench {
  explicit ChecksBench(u8 mode)
      : Bench(mode, {&guest_code_ft_item_throw_checks(), &guest_code_ft_item_throw_release()},
              "vantor/ft/kinds/ftCommon/ftCo_ItemThrow", throw_stand_ins()) {
    // Step 0 gives all 26 throw ids the same row, so these values do not depend on which throw a
    // check picks.
    release_table(*this, 1.1f, 0.5f, 0.75f, 0.0f);
    answer(kDamageMultiplier, 0.8f);
    answer(kItemJoint, kJoint);
    fighter(0x148, 1.5f);
    stick_thresholds(*this);
    // The neutral zone reaches 0.25 in x and 0.35 in y, the exact stick values of the two air
    // cases at the limits.
    common(0xDC, 0.25f);
    common(0xE0, 0.35f);
    // A default frame window only; the air check test replaces it with the window of each case.
    common_word(0x3FC, 4);
    common(0x400, 1.25f);
  }
  void sticks(const Sticks& s) {
    fighter(0x620, s.x);
    fighter(0x624, s.y);
    fighter(0x638, s.cx);
    fighter(0x63C, s.cy);
    byte(0x673, s.tx);
    byte(0x674, s.ty);
    // Both sources answer the same angle, so a case needs one angle whichever stick it is about,
    // and the x and y values tell the sticks apart.
    answer(kLStickAngle, s.angle);
    answer(kCStickAngle, s.angle);
  }
};

using ThrowChecks = FpModes;

// The buttons the checks read: pressed, held, the item's class.
struct Buttons {
  u32 pressed, held, item_class, item;
};
// The rows meet and miss each condition: 0xFEFF is every low bit except 0x100, 0x7FFFFFFF is every
// held bit except the top one, and the last row has the right buttons but no item.
constexpr Buttons kButtons[] = {
    {0x100, 0, 0, kItem},          {0x100, 0, 4, kItem},          {0x100, 0x80000000, 4, kItem},
    {0xFEFF, 0x80000000, 0, kItem}, {0x200, 0x7FFFFFFF, 0, kItem}, {0x100, 0x80000000, 0, 0},
};

TEST_P(ThrowChecks, ButtonTestAndSmallEntryChecks) {
  for (const Buttons& k : kButtons) {
    // 0x80000000 is negative when read as signed and large when read as unsigned, so a countdown
    // tested with the wrong signedness takes another path.
    for (const u32 countdown : {0u, 1u, 0x80000000u}) {
      for (const u32 state : {233u, 232u}) {
        const std::string what = fmt::format("pressed {:#x} held {:#x} class {} item {:#x} countdown {:#x} state {}",
                                             k.pressed, k.held, k.item_class, k.item, countdown, state);
        SCOPED_TRACE(what);
        ChecksBench b(GetParam());
        b.word(0x668, k.pressed);
        b.word(0x65C, k.held);
        b.word(0x1974, k.item);
        b.word(0x10, state);
        b.answer(kItemClass, k.item_class);
        // The button test runs only with an item present, while the entry checks below also run
        // with a null one.
        if (k.item) b.check(what, kButtonTest, {kFighter});
        for (const u32 fn : {kGuardCheck, kGrabChooser, kGrabDash, kHeldDash, kCountdownCheck}) {
          // The five functions share one bench, and a call may change the countdown or the state,
          // so all three words are set again before each one.
          b.word(0x2360, countdown);
          b.word(0x2340, countdown);
          b.word(0x10, state);
          b.check(fmt::format("{} in {:#x}", what, fn), fn);
        }
      }
    }
  }
}

TEST_P(ThrowChecks, AirCheckBySourceZoneAndWindow) {
  struct Case {
    const char* what;
    u32 crossed;
    Sticks stick;
    // Signed, because one case uses -1; it is stored as the same 32 bits.
    i32 window;
  };
  // Several cases sit exactly on a limit, such as counter 4 against window 4, or the angle
  // 0.7853982 that stick_thresholds stores at 0x20. The stick that should be ignored often holds
  // misleading values: the first case has the C-stick at 0.9, so reading it would leave the
  // neutral zone. Counter 200 would turn into -56, and so fall inside the window, if its byte were
  // sign-extended.
  const Case cases[] = {
      {"neutral stick", 0, {0.2f, -0.3f, 0.9f, 0.9f, 0, 0, 0.0f}, 4},
      {"neutral at the x limit", 0, {0.25f, 0.0f, 0, 0, 0, 0, 0.0f}, 4},
      {"neutral at the y limit", 0, {0.0f, 0.35f, 0, 0, 0, 0, 1.5f}, 4},
      {"up strong", 0, {0.1f, 0.9f, 0, 0, 9, 3, 1.4f}, 4},
      {"up at the window", 0, {0.1f, 0.9f, 0, 0, 0, 4, 1.4f}, 4},
      {"up at the angle limit goes sideways", 0, {0.5f, 0.5f, 0, 0, 1, 1, 0.7853982f}, 4},
      {"down strong", 0, {0.1f, -0.9f, 0, 0, 9, 0, -1.4f}, 4},
      {"down late", 0, {0.1f, -0.9f, 0, 0, 9, 200, -1.4f}, 4},
      {"forward strong", 0, {0.9f, 0.1f, 0, 0, 3, 9, 0.1f}, 4},
      {"back late", 0, {-0.9f, 0.1f, 0, 0, 4, 9, -0.1f}, 4},
      {"zero stick x, not neutral", 0, {0.0f, 0.5f, 0, 0, 9, 9, 0.5f}, 4},
      {"NaN stick", 0, {kNaN, kNaN, 0, 0, 9, 9, kNaN}, 4},
      {"negative window", 0, {0.9f, 0.0f, 0, 0, 0, 0, 0.0f}, -1},
      {"C-stick forward", 1, {0.0f, 0.0f, 0.9f, 0.0f, 0, 0, 0.0f}, 4},
      {"C-stick with no window", 1, {0.0f, 0.0f, -0.9f, 0.0f, 0, 0, 0.0f}, 0},
      {"C-stick up", 1, {0.0f, 0.0f, 0.1f, 0.9f, 0, 0, 1.3f}, 1},
      {"C-stick neutral", 1, {0.9f, 0.9f, 0.1f, 0.1f, 0, 0, 0.0f}, 4},
  };
  for (const Case& k : cases) {
    for (const Buttons& btn : kButtons) {
      for (const u32 out : {0u, kOut}) {
        for (const u32 status : {0xFFFFFFFFu, 2u}) {
          const std::string what = fmt::format("{}: pressed {:#x} held {:#x} class {} item {:#x} out {:#x} status {}",
                                               k.what, btn.pressed, btn.held, btn.item_class, btn.item, out, status);
          SCOPED_TRACE(what);
          // A new bench for each combination keeps one call's state change out of the next: 17
          // cases, 6 button rows, 2 out pointers and 2 statuses make 408 per mode.
          ChecksBench b(GetParam());
          b.word(0x668, btn.pressed);
          b.word(0x65C, btn.held);
          b.word(0x1974, btn.item);
          b.answer(kItemClass, btn.item_class);
          b.answer(kCStickCrossed, k.crossed);
          b.answer(kParasolStatus, status);
          b.word(0x10, 146);
          b.sticks(k.stick);
          b.common_word(0x3FC, u32(k.window));
          b.byte(0x2224, 0x81);
          // The fill lets a stored zero be told from no store at all, and it should survive when
          // the out pointer is null.
          rt::write32(b.cpu(), kOut, 0x5A5A5A5A);
          b.check(what, kAirCheck, {kGObj, out});
        }
      }
    }
  }
}

TEST_P(ThrowChecks, HeavyCheckByButtonStickAndState) {
  struct Case {
    const char* what;
    u32 pressed;
    Sticks stick;
  };
  // Limits are hit exactly here too: x = 0.8 with counter 3 equals the values at 0x3C and 0x40, y
  // = 0.66 and -0.66 equal those at 0xAC and 0xB0, and the angle -0.7853982 is the negated value
  // at 0x20.
  const Case cases[] = {
      {"button, neutral stick: forward", 0x100, {0.0f, 0.0f, 0.9f, 0.9f, 0, 0, 0.0f}},
      {"second button, neutral", 0x200, {0.0f, 0.0f, 0, 0, 0, 0, 0.0f}},
      {"no button, neutral C-stick", 0, {0.9f, 0.9f, 0.0f, 0.0f, 0, 0, 0.0f}},
      {"sideways strong at the window", 0x100, {0.8f, 0.0f, 0, 0, 3, 0, 0.0f}},
      {"sideways strong back", 0x300, {-0.8f, 0.0f, 0, 0, 0, 0, 0.0f}},
      {"up strong", 0x100, {0.0f, 0.7f, 0, 0, 9, 3, 1.5f}},
      {"up strong late", 0x100, {0.0f, 0.7f, 0, 0, 9, 4, 1.5f}},
      {"down strong", 0x100, {0.0f, -0.7f, 0, 0, 9, 3, -1.5f}},
      {"sideways, angle at the limit", 0x100, {0.4f, 0.4f, 0, 0, 9, 9, -0.7853982f}},
      {"up", 0x100, {0.1f, 0.66f, 0, 0, 9, 9, 0.8f}},
      {"down", 0x100, {0.1f, -0.66f, 0, 0, 9, 9, -0.8f}},
      {"C-stick sideways strong", 0, {0.0f, 0.0f, -0.9f, 0.0f, 0, 0, 0.0f}},
      {"C-stick up", 0, {0.0f, 0.0f, 0.0f, 0.9f, 0, 0, 1.5f}},
      {"NaN", 0x100, {kNaN, kNaN, 0, 0, 0, 0, kNaN}},
  };
  for (const Case& k : cases) {
    // 104, 116 and 117 are among the throw ids 94 to 119 of the release table, and 174 is outside
    // them.
    for (const u32 state : {174u, 104u, 116u, 117u}) {
      for (const u32 item : {kItem, 0u}) {
        // Forward depends on the facing: x = -0.8 points back for 1 and ahead for -1, so each
        // sideways case covers both directions.
        for (const f32 facing : {1.0f, -1.0f}) {
          const std::string what = fmt::format("{} in state {} item {:#x} facing {}", k.what, state, item, facing);
          SCOPED_TRACE(what);
          ChecksBench b(GetParam());
          b.word(0x1974, item);
          b.word(0x10, state);
          b.word(0x668, k.pressed);
          b.fighter(0x2C, facing);
          b.sticks(k.stick);
          b.byte(0x2222, 0x80);
          b.check(what, kHeavyCheck);
        }
      }
    }
  }
}

// The parameter reaches the Bench constructor through GetParam(), so each test above runs once per
// floating-point mode.
INSTANTIATE_TEST_SUITE_P(FpModes, ThrowChecks, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::item_use_bench
