// The throw entries and the release in lockstep against guest code written
// from their steps, in both floating-point modes: the direction store, the
// rate factor of light, strong and heavy entries, the ground chooser's
// choice by stick and frame counters, the release velocity with and without
// its override word, the per-frame tracking and the release by state id,
// strength override and item weight, the air drop and the animation
// callback's turn-around.
#include "ft_item_throw_bench.h"

namespace korv::game::item_use_bench {
namespace {

// Guest addresses passed to check as its fn argument. A call that lists no guest arguments passes
// the game object alone in r3, which is how the chooser, the animation callback and the release
// are entered.
constexpr u32 kDirection = 0x80095700, kAirDrop = 0x80095744, kLightEntry = 0x800957F4, kHeavyEntry = 0x800958FC,
              kChooser = 0x80095A30, kVelocity = 0x80095D5C, kAnim = 0x80095E80, kRelease = 0x80095EFC;

struct ThrowBench : Bench {
  explicit ThrowBench(u8 mode)
      : Bench(mode, {&guest_code_ft_item_throw_release()}, "vantor/ft/kinds/ftCommon/ftCo_ItemThrow",
              throw_stand_ins()) {
    release_table(*this, 1.3f, 0.61f, 0.9f, 1.0f);
    // 1.17 and 0.93 differ from one and from each other, so a factor that is left out or read from
    // the neighbouring offset changes the result instead of cancelling out.
    fighter(0x1C0, 1.17f);
    fighter(0x1C4, 0.93f);
    fighter(0x89C, 1.3f);
    fighter(0x2214, 0.7f);
    fighter(0x2340, 1.0f);
    fighter(0x2348, 11.3f);
    fighter(0x234C, 27.1f);
    fighter(0x2350, -4.0f);
    fighter(0x148, 1.5f);
    byte(0xC, 2);
    byte(0x221F, 0x08);
    common(0x400, 1.37f);
    answer(kDamageMultiplier, 0.85f);
    // answer chooses its overload by type: kJoint is stored as an address, the floats as their bit
    // patterns. A literal without the f suffix would be a double and make the call ambiguous.
    answer(kItemJoint, kJoint);
    answer(kJointPosition, 12.9f);
    answer(kJointPosition + 1, 25.7f);
    answer(kJointPosition + 2, 3.3f);
    stick_thresholds(*this);
  }
};

using ThrowRelease = FpModes;

TEST_P(ThrowRelease, DirectionAndEntriesByIdAndDamageMultiplier) {
  // Every id goes through all three routines, so 94, a light throw, is also run through the heavy
  // entry.
  const u32 ids[] = {94, 95, 99, 101, 104, 105, 107, 108, 109, 113, 116, 117, 119};
  // -0.0 shows a lost sign of zero and NaN shows a comparison turned the wrong way round. 3.0e38
  // lies close under the largest single, about 3.4e38, so one more factor of 1.2 overflows to
  // infinity.
  const f32 multipliers[] = {0.85f, 1.0f, 0.0f, -0.0f, kNaN, 3.0e38f};
  for (const f32 m : multipliers) {
    // One bench serves all ids and facings of a multiplier, so the fields set inside the loops are
    // written again before they are needed; otherwise a run would start from what the previous one
    // left.
    ThrowBench b(GetParam());
    b.answer(kDamageMultiplier, m);
    for (const u32 id : ids) {
      for (const f32 facing : {1.0f, -1.0f}) {
        const std::string what = fmt::format("id {} facing {} multiplier {}", id, facing, m);
        SCOPED_TRACE(what);
        b.fighter(0x2C, facing);
        b.check(what, kDirection, {kGObj, id});
        b.word(0x2200, 0x1234C169);
        b.word(0x2204, 0x00400020);
        b.word(0x2210, 0x08100000);
        b.fighter(0x2344, 7.5f);
        b.check(what, kLightEntry, {kGObj, id});
        // Restored because the light entry has just run on the same fighter and may have changed
        // it.
        b.word(0x2200, 0x1234C169);
        b.fighter(0x2344, 7.5f);
        // Odd ids get the top bit alone and even ids the seven others, so a test of the wrong bit
        // takes the other branch.
        b.byte(0x2222, id % 2 ? 0x80 : 0x7F);
        b.check(what, kHeavyEntry, {kGObj, id});
      }
    }
  }
}

TEST_P(ThrowRelease, GroundChooserByStickAndCounters) {
  struct Case {
    const char* what;
    f32 x, y;
    u8 tx, ty;
    f32 angle;
    u32 item_class;
  };
  const Case cases[] = {
      {"sideways strong forward", 0.8f, 0.0f, 3, 0, 0.0f, 0},
      {"sideways strong at the window", 0.9f, 0.0f, 4, 0, 0.0f, 0},  // 3 + 0.5 > 4 fails
      {"sideways strong back", -0.85f, 0.1f, 0, 0, 0.1f, 0},
      {"up strong", 0.0f, 0.7f, 9, 3, 1.5f, 0},
      {"up strong at the window", 0.0f, 0.75f, 9, 4, 1.5f, 0},  // 2.25 + 1.5 > 4 fails: up
      {"down strong", 0.1f, -0.7f, 9, 3, -1.4f, 0},
      {"down strong late", 0.1f, -0.9f, 9, 4, -1.4f, 0},
      {"sideways at the limit", 0.3f, 0.29f, 9, 9, 0.7853982f, 0},
      {"sideways negative angle", -0.5f, -0.3f, 9, 9, -0.5f, 0},
      {"sideways too steep, up", 0.4f, 0.66f, 9, 9, 0.9f, 0},
      {"up above the limit", 0.0f, 0.66f, 9, 9, 0.79f, 0},
      {"up at the limit, neutral", 0.0f, 0.66f, 9, 9, 0.7853982f, 0},
      {"down", 0.0f, -0.66f, 9, 9, -1.0f, 0},
      {"down at the limit, neutral class", 0.0f, -0.9f, 9, 9, -0.7853982f, 5},
      {"neutral", 0.1f, 0.1f, 0, 0, 0.2f, 0},
      {"neutral with a class", 0.1f, 0.1f, 0, 0, 0.2f, 3},
      {"NaN stick", kNaN, kNaN, 0, 0, kNaN, 0},
      {"NaN angle", 0.5f, 0.0f, 9, 9, kNaN, 1},
      {"counters at 255", 1.0f, 1.0f, 255, 255, 0.8f, 0},
  };
  for (const Case& k : cases) {
    // The case names fit a facing of 1.0. With -1.0 the same stick value of 0.8 points behind the
    // fighter, so forward cases become back cases.
    for (const f32 facing : {1.0f, -1.0f}) {
      const std::string what = fmt::format("{} facing {}", k.what, facing);
      SCOPED_TRACE(what);
      ThrowBench b(GetParam());
      b.fighter(0x2C, facing);
      b.fighter(0x620, k.x);
      b.fighter(0x624, k.y);
      b.byte(0x673, k.tx);
      b.byte(0x674, k.ty);
      b.answer(kLStickAngle, k.angle);
      b.answer(kItemClass, k.item_class);
      b.check(what, kChooser);
    }
  }
}

TEST_P(ThrowRelease, VelocityWithAndWithoutOverride) {
  // The low twelve bits of the word are a signed angle in degrees and the percentage starts at bit
  // 12: 0xCF9C splits into 0xC = 12 and 0xF9C = 3996 - 4096 = -100. An angle of 361 (0x169)
  // selects the table's own. In the last case infinity meets the sine of 0 degrees, which makes y
  // NaN.
  const struct {
    u32 word;
    f32 speed;
  } cases[] = {
      {0, 1.3f},           {0x0000C169, 1.3f},  // 12 %, the table angle
      {0x0000CF9C, 1.3f},                       // 12 %, -100 degrees
      {0x0000002D, 1.3f},                       // no speed, 45 degrees
      {0x7FE0C02D, 1.3f},                       // bits above the speed field
      {0x000FF800, 1.3f},                       // 255 %, -2048 degrees
      {0x00064169, kNaN},  {0x00064000, kInf},
  };
  for (const auto& k : cases) {
    for (const u32 id : {94u, 95u, 101u, 112u, 117u}) {
      const std::string what = fmt::format("word {:#x} id {} speed {}", k.word, id, k.speed);
      SCOPED_TRACE(what);
      ThrowBench b(GetParam());
      // Table entries are three singles, 12 bytes, starting with throw 94, so id 101 lies 84 bytes
      // in. The speed comes first and is the one value replaced here.
      rt::write32(b.cpu(), kTable + 12 * (id - 94), bits(k.speed));
      b.word(0x10, id);
      b.word(0x2200, k.word);
      // -1.0 mirrors x for a back throw. 0.75 is no unit value, so it tells a multiplication from
      // a mere test of the sign.
      b.fighter(0x2340, id == 101 ? -1.0f : 0.75f);
      b.check(what, kVelocity, {kFighter, kOut});
    }
  }
}

TEST_P(ThrowRelease, TrackingAndReleaseByStateStrengthAndWeight) {
  struct Case {
    const char* what;
    u32 item, id, heavy, strength;
    u8 flags;
    f32 timing, divisor;
  };
  // The weight answer 2 checks that the port treats it as the guest does, not just 0 and 1. The
  // zero divisor makes timing / divisor infinite, and since the joint's position differs from the
  // tracked one on each axis, the infinity is not multiplied by zero.
  const Case cases[] = {
      {"no item", 0, 94, 0, 0, 0x10, 0.7f, 1.3f},
      {"tracking", kItem, 94, 0, 0x32, 0x08, 0.7f, 1.3f},
      {"release at the neutral id", kItem, 99, 0, 0, 0x18, 0.7f, 1.3f},
      {"light release", kItem, 94, 0, 0, 0x10, 0.7f, 1.3f},
      {"light release, strength override", kItem, 95, 0, 0x32, 0x10, 0.7f, 1.3f},
      {"strength override's high bits", kItem, 97, 0, 0xFFC00019, 0x10, -0.4f, 2.0f},
      {"heavy release", kItem, 104, 1, 0, 0x10, 0.7f, 1.3f},
      {"weight answer 2", kItem, 105, 2, 0, 0x10, 0.7f, 1.3f},
      {"strong light", kItem, 110, 0, 0x40, 0x10, 0.7f, 1.3f},
      {"strong heavy", kItem, 116, 1, 0, 0x10, 0.7f, 1.3f},
      {"last id", kItem, 119, 1, 0, 0x10, 0.7f, 1.3f},
      {"zero divisor", kItem, 100, 0, 0, 0x10, 0.7f, 0.0f},
      {"NaN timing", kItem, 101, 0, 0, 0x10, kNaN, 1.3f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ThrowBench b(GetParam());
    // The base constructor has already put an item in the fighter's hand, so the case without one
    // has to write the zero.
    b.word(0x1974, k.item);
    b.word(0x10, k.id);
    b.answer(kHeavy, k.heavy);
    b.word(0x2204, k.strength);
    b.word(0x2200, 0x00032169);
    b.byte(0x2210, k.flags);
    b.fighter(0x2214, k.timing);
    b.fighter(0x89C, k.divisor);
    b.check(k.what, kRelease);
  }
}

TEST_P(ThrowRelease, AirDropAndTurnAround) {
  for (const u32 status : {0xFFFFFFFFu, 0u, 3u}) {
    for (const u32 state : {146u, 145u}) {
      // A null out pointer is a valid argument: the drop has to run without storing its flag.
      for (const u32 out : {0u, kOut}) {
        const std::string what = fmt::format("status {} state {} out {:#x}", status, state, out);
        ThrowBench b(GetParam());
        b.answer(kParasolStatus, status);
        b.word(0x10, state);
        // A pattern that is neither 0 nor 1 keeps a missing store from looking like a stored flag.
        rt::write32(b.cpu(), kOut, 0xA5A5A5A5);
        b.check(what, kAirDrop, {kGObj, out});
      }
    }
  }
  // 0x08 and 0xF7 are complements, one bit against the seven others, and 0xFF sets both groups
  // together.
  for (const u8 flags : {u8(0x08), u8(0xF7), u8(0xFF)}) {
    for (const u32 remaining : {0u, 1u}) {
      const std::string what = fmt::format("flags {:#x} remaining {}", flags, remaining);
      ThrowBench b(GetParam());
      b.byte(0x2210, flags);
      b.fighter(0x2C, -1.0f);
      b.answer(kFramesRemaining, remaining);
      b.check(what, kAnim);
    }
  }
}

// Runs every test in both modes; the fixture's destructor puts console semantics back afterwards.
// The leading :: matters, as plain testing would find the project's own namespace here.
INSTANTIATE_TEST_SUITE_P(FpModes, ThrowRelease, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::item_use_bench
