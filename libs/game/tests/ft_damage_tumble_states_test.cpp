// The tumble flight states on the port fixture: the hitstun cancel check,
// the IASA split on the hitstun flag, and the landing and wall chains of both
// Coll callbacks.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>
#include <tuple>

#include <fmt/format.h>

#include "fighter_state_fixture.h"

namespace korv::game::ft_state_test {
namespace damage_tumble_states {
namespace {

constexpr u32 kDoIasa = 0x8008F938, kFlyIasa = 0x8008FF48, kFlyColl = 0x800900EC;
constexpr u32 kRollIasa = 0x80090324, kRollColl = 0x800904C0;

enum Callee : u32 {
  kFallIasa = 0x80090828,
  kAirColl = 0x80081DD4,
  kLanding = 0x80090184,
  kTechRoll = 0x80098928,
  kTechInPlace = 0x8009872C,
  kBounceDown = 0x80097D40,
  kWallTech = 0x800C1D38,
  kCeilingTech = 0x800C23A0,
  kBounceOff = 0x800C17CC,
  kUpSpecial = 0x800D69C4,
  kAirJump = 0x800CB8E0,
  kAfterCancel1 = 0x8007EBAC,
  kAfterCancel2 = 0x800BFFD0,
  kJumpInput = 0x800CAE80,
};

struct DamageTumbleStates : FighterStateFixture {
  DamageTumbleStates() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Damage");
    for (const u32 c : {kFallIasa, kAirColl, kLanding, kTechRoll, kTechInPlace, kBounceDown, kWallTech, kCeilingTech,
                        kBounceOff, kUpSpecial, kAirJump, kAfterCancel1, kAfterCancel2, kJumpInput})
      stand_in(c);
    // the calls of each function's guest code, one site per call in its steps
    plant(kDoIasa, {kUpSpecial, kAirJump, kAfterCancel1, kAfterCancel2, kJumpInput});
    plant(kFlyIasa, {kDoIasa, kFallIasa}, {kDoIasa});
    plant(kRollIasa, {kDoIasa, kFallIasa}, {kDoIasa});
    plant(kFlyColl, {kAirColl, kLanding, kWallTech, kCeilingTech, kBounceOff});
    plant(kRollColl, {kAirColl, kTechRoll, kTechInPlace, kBounceDown, kWallTech, kCeilingTech, kBounceOff});
  }
  // On leaves bit 0x02 alone in the byte and off sets the other seven, so a read of the wrong bit
  // takes the wrong path both times.
  void set_hitstun(bool on) { f.set_u8(kFighter + 0x221C, on ? 0x02 : 0xFD); }
};

// With the flag at 0x235A set, the counter at 0x235B drops by one, stopping at 0, and cancels open
// once it is 0: a 1 becomes 0 and can cancel in the same run, a 2 becomes 1 and has to wait.
// Cancels also need an airborne word of exactly 1 and a vertical velocity below zero. The
// up-special is asked before the air jump, and the jump input is asked when neither cancel
// happened.
TEST_F(DamageTumbleStates, DoIasaCancels) {
  struct Case {
    const char* what;
    u8 range_flag, range_value;
    u32 airborne;
    f32 vel_y;
    u32 up_special, air_jump, jump_input;
    std::vector<u32> calls;
    // A nonzero answer is turned into 1, whatever its value: 2 and 0x80000000 both give 1.
    u32 result;
    u8 value_after;
  };
  const Case cases[] = {
      {"up-special at value 1", 1, 1, 1, -2.0f, 1, 0, 0, {kUpSpecial, kAfterCancel1, kAfterCancel2}, 1, 0},
      {"air jump", 1, 0, 1, -2.0f, 0, 1, 0, {kUpSpecial, kAirJump, kAfterCancel1, kAfterCancel2}, 1, 0},
      {"neither: jump input", 1, 0, 1, -2.0f, 0, 0, 1, {kUpSpecial, kAirJump, kJumpInput}, 1, 0},
      {"value 2 counts down only", 1, 2, 1, -2.0f, 1, 1, 0, {kJumpInput}, 0, 1},
      {"rising at zero", 1, 0, 1, 0.0f, 1, 1, 0, {kJumpInput}, 0, 0},
      {"NaN velocity", 1, 0, 1, std::numeric_limits<f32>::quiet_NaN(), 1, 1, 0, {kJumpInput}, 0, 0},
      {"on the ground", 1, 0, 0, -2.0f, 1, 1, 0, {kJumpInput}, 0, 0},
      {"flag clear", 0, 1, 1, -2.0f, 1, 1, 1, {kJumpInput}, 1, 1},
      {"up-special answered 2", 1, 1, 1, -2.0f, 2, 0, 0, {kUpSpecial, kAfterCancel1, kAfterCancel2}, 1, 0},
      {"air jump answered the sign bit", 1, 0, 1, -2.0f, 0, 0x80000000, 0,
       {kUpSpecial, kAirJump, kAfterCancel1, kAfterCancel2}, 1, 0},
      {"jump input answered 2", 1, 0, 1, -2.0f, 0, 0, 2, {kUpSpecial, kAirJump, kJumpInput}, 1, 0},
      {"jump input answered the sign bit", 0, 0, 1, -2.0f, 0, 0, 0x80000000, {kJumpInput}, 1, 0},
      {"ground/air word 2 is not the air", 1, 0, 2, -2.0f, 1, 1, 0, {kJumpInput}, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u8(kFighter + 0x235A, k.range_flag);
    f.set_u8(kFighter + 0x235B, k.range_value);
    f.set_u32(kFighter + 0xE0, k.airborne);
    set_field(0x8C, 3.0f);
    set_field(0x90, k.vel_y);
    set_field(0x94, 4.0f);
    // 17.25 and -9 are marks: a jump input copies the first, at 0x2340, over the second, at
    // 0x2354.
    set_field(0x2340, 17.25f);
    set_field(0x2354, -9.0f);
    f.set_u8(kFighter + 0x2227, 0x00);
    answer(kUpSpecial, k.up_special);
    answer(kAirJump, k.air_jump);
    answer(kJumpInput, k.jump_input);
    const size_t from = f.calls().size();
    run(kDoIasa);
    std::vector<u32> got;
    for (size_t i = from; i < f.calls().size(); ++i) got.push_back(f.calls()[i].target);
    EXPECT_EQ(got, k.calls);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.result);
    EXPECT_EQ(byte(0x235B), k.value_after);
    // Both cancels end with kAfterCancel2. The size is tested first because back() on an empty
    // list is undefined.
    const bool cancelled = got.size() > 1 && got.back() == kAfterCancel2;
    EXPECT_EQ(byte(0x2227), cancelled ? 0x08 : 0x00);
    // Compared as bits, since the NaN velocity would not equal itself as a float.
    EXPECT_EQ(word(0x90), bits(cancelled ? 0.0f : k.vel_y)) << "velocity y";
    EXPECT_EQ(field(0x2354), !cancelled && k.jump_input ? 17.25f : -9.0f);
    for (size_t i = from; i < f.calls().size(); ++i) {
      const testing::StubCall& c = f.calls()[i];
      if (c.target == kAfterCancel1) {
        // The calls after a cancel take the fighter, while the Coll callees take the object.
        EXPECT_EQ(c.arg(3), kFighter);
        EXPECT_EQ(c.arg(4), 12u);
        EXPECT_EQ(c.arg(5), 0u);
      }
      if (c.target == kAfterCancel2) {
        EXPECT_EQ(c.arg(3), kFighter);
        EXPECT_EQ(c.arg(4), 121u);
        EXPECT_EQ(c.arg(5), 0u);
      }
    }
    EXPECT_EQ(field(0x8C), cancelled ? 0.0f : 3.0f);
    EXPECT_EQ(field(0x94), cancelled ? 0.0f : 4.0f);
    // The knockback velocity is cleared from z down to x.
    std::vector<std::string> velocity_stores;
    // A store is logged as text that begins with its address, and rfind at position 0 tests for
    // that prefix. The literals are the fighter's address, 0x80610000, plus the field offset, so
    // they have to change if the fighter moves.
    for (const std::string& t : fighter_stores())
      for (const char* at : {"8061008C", "80610090", "80610094"})
        if (t.rfind(at, 0) == 0) velocity_stores.push_back(at);
    EXPECT_EQ(velocity_stores, cancelled ? (std::vector<std::string>{"80610094", "80610090", "8061008C"})
                                         : std::vector<std::string>{});
  }
}

TEST_F(DamageTumbleStates, IasaSplitsOnHitstun) {
  for (const u32 fn : {kFlyIasa, kRollIasa}) {
    for (const bool on : {true, false}) {
      SCOPED_TRACE(fmt::format("{:08X} hitstun {}", fn, on));
      set_hitstun(on);
      // With the cancel window closed, the first callee that kDoIasa reaches is the jump input,
      // which tells its path from kFallIasa.
      f.set_u8(kFighter + 0x235A, 0);
      const size_t from = f.calls().size();
      run(fn);
      // Fatal, so that the index below stays inside the log.
      ASSERT_GT(f.calls().size(), from);
      EXPECT_EQ(f.calls()[from].target, on ? kJumpInput : kFallIasa);
    }
  }
}

// A floor contact goes first: the fly landing has the wall bits set too and still skips the wall
// chain. Without a floor, the chain starts if one of the bits 0x20, 0x800 or 0x4000 is set.
// Together they make 0x4820, and 0xFFFFB7DF is its complement, so those cases set every other bit
// and expect no chain.
TEST_F(DamageTumbleStates, CollChains) {
  struct Case {
    const char* what;
    u32 fn;
    u32 floor, contacts;
    std::vector<std::pair<u32, u32>> answers;
    std::vector<u32> calls;
  };
  const Case cases[] = {
      {"fly landing", kFlyColl, 1, 0x4820, {}, {kAirColl, kLanding}},
      {"roll landing, all fail", kRollColl, 1, 0, {}, {kAirColl, kTechRoll, kTechInPlace, kBounceDown}},
      {"roll landing, tech roll", kRollColl, 1, 0, {{kTechRoll, 1}}, {kAirColl, kTechRoll}},
      {"roll landing, tech in place", kRollColl, 1, 0, {{kTechInPlace, 1}}, {kAirColl, kTechRoll, kTechInPlace}},
      {"fly, bits outside", kFlyColl, 0, 0xFFFFB7DF, {}, {kAirColl}},
      {"roll, bits outside", kRollColl, 0, 0xFFFFB7DF, {}, {kAirColl}},
      {"fly wall 0x20", kFlyColl, 0, 0x20, {}, {kAirColl, kWallTech, kCeilingTech, kBounceOff}},
      {"fly wall 0x800 tech", kFlyColl, 0, 0x800, {{kWallTech, 1}}, {kAirColl, kWallTech}},
      {"roll ceiling 0x4000", kRollColl, 0, 0x4000, {{kCeilingTech, 1}}, {kAirColl, kWallTech, kCeilingTech}},
      {"roll wall, bounce", kRollColl, 0, 0x20, {}, {kAirColl, kWallTech, kCeilingTech, kBounceOff}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Answers persist, so a 1 from the tech roll case would cut short the next chain. The case's
    // own answers must come after this reset.
    for (const u32 c : {kTechRoll, kTechInPlace, kBounceDown, kWallTech, kCeilingTech, kBounceOff, kLanding}) answer(c, 0);
    answer(kAirColl, k.floor);
    for (const auto& [c, v] : k.answers) answer(c, v);
    f.set_u32(kFighter + 0x824, k.contacts);
    const size_t from = f.calls().size();
    run(k.fn);
    std::vector<u32> got;
    for (size_t i = from; i < f.calls().size(); ++i) {
      got.push_back(f.calls()[i].target);
      EXPECT_EQ(f.calls()[i].arg(3), kGObj);
    }
    EXPECT_EQ(got, k.calls);
  }
}

}  // namespace
}  // namespace damage_tumble_states
}  // namespace korv::game::ft_state_test
