// Zorvik's side special in lockstep against guest code written from its
// steps: the two effect hooks over the attached bit, the quick-start check
// over timers, thresholds and charges that do not convert, the entries'
// divided velocities, the start and hold states with the charge against its
// limit and the special button among other bits, the launch's damage from
// the charge, the flight's launch speeds, fall and stop rules (walls, the
// collision-resolve hook's signs), the end states, and every ground/air
// switch, each over the collision answers; floating-point cases in both
// modes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"
#include "state_change_lockstep.h"

// Declared at global scope because inside the namespaces below it would name a different function.
const korv::testing::GuestCode& guest_code_ft_zorvik_side_lockstep();

namespace korv::game::ft_zorvik_side_lockstep_test {
namespace {

using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::logged;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kEffect0 = 0x80124C90, kEffect1 = 0x80124D2C, kQuickStart = 0x80124DC8;
constexpr u32 kEnter = 0x80124E38, kAirEnter = 0x80124EAC, kZeroVelocity = 0x80124F24;
constexpr u32 kStartAnim = 0x80124F64, kAirStartAnim = 0x80124FA0, kStartIasa = 0x80124FDC;
constexpr u32 kAirStartIasa = 0x80124FE0, kStartPhys = 0x80124FE4, kAirStartPhys = 0x80125024;
constexpr u32 kStartColl = 0x80125084, kAirStartColl = 0x801250C0, kUnk00 = 0x801250FC, kUnk01 = 0x8012515C;
constexpr u32 kHoldAnim = 0x801251BC, kAirHoldAnim = 0x8012525C, kHoldIasa = 0x801252FC;
constexpr u32 kAirHoldIasa = 0x8012532C, kHoldPhys = 0x8012535C, kAirHoldPhys = 0x8012537C;
constexpr u32 kHoldColl = 0x8012539C, kAirHoldColl = 0x801253D8, kUnk02 = 0x80125414, kUnk03 = 0x80125474;
constexpr u32 kUnk04 = 0x801254D4, kUnk05 = 0x80125528, kLaunchAnim = 0x8012557C, kAirLaunchAnim = 0x8012561C;
constexpr u32 kLaunchIasa = 0x801256B4, kAirLaunchIasa = 0x801256B8, kLaunchPhys = 0x801256BC;
constexpr u32 kAirLaunchPhys = 0x801256DC, kLaunchColl = 0x801256FC, kAirLaunchColl = 0x80125738;
constexpr u32 kUnk06 = 0x80125774, kUnk07 = 0x801257D4, kUnk08 = 0x80125834, kUnk09 = 0x801258A0;
constexpr u32 kFlightAnimGround = 0x8012590C, kFlightAnim = 0x80125910, kFlightIasaGround = 0x8012594C;
constexpr u32 kFlightIasa = 0x80125950, kFlightPhysGround = 0x80125954, kFlightPhys = 0x80125958;
constexpr u32 kFlightCollGround = 0x801259D4, kFlightColl = 0x801259D8, kUnk10 = 0x80125A54;
constexpr u32 kEndAnim = 0x80125B34, kAirEndAnim = 0x80125B70, kEndIasa = 0x80125BAC, kAirEndIasa = 0x80125BB0;
constexpr u32 kEndPhys = 0x80125BB4, kAirEndPhys = 0x80125BF4, kEndColl = 0x80125C44, kAirEndColl = 0x80125C80;
constexpr u32 kUnk11 = 0x80125CD0, kUnk12 = 0x80125D28;
// Start of the made-up parts table that the constructor fills and hangs on the fighter.
constexpr u32 kParts = 0x80A40000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// The smallest positive denormal. Results around it show whether both sides treat denormals the
// same way.
constexpr f32 kTiny = std::numeric_limits<f32>::denorm_min();

// The unit's own callees, as stand-ins when a caller is checked alone.
template <u32 Addr>
void own(rt::Cpu& c) {
  // Logs one integer argument and no floating-point ones, which is enough to compare that both
  // sides made the call with the same object.
  testing::log_guest_registers(c, fighter_kind_lockstep::kLog, Addr, 1, 0);
}

enum class Callees { ported, stand_ins };

// The bench loads two units because the effect hooks and the quick-start check are tested here as
// well as the side special. Its constructor gives the fighter usable default values, and each test
// overrides only what it varies.
struct Side : fighter_kind_lockstep::KindBench {
  explicit Side(Callees callees = Callees::stand_ins)
      : KindBench(guest_code_ft_zorvik_side_lockstep(),
                  {"vantor/ft/kinds/ftZorvik/ftzorvikspecials", "vantor/ft/kinds/ftZorvik/ftzorvikspecialn"}) {
    port(0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, none);
    port(0x8006EBA4, logged<0x8006EBA4, 1, 0>, none);
    port(0x8007500C, logged<0x8007500C, 2, 0, 0>, r3);
    port(0x8005FDDC, logged<0x8005FDDC, 3, 0, 7>, r3);
    port(0x8006F238, logged<0x8006F238, 1, 0, 1>, r3);
    port(0x8008A2BC, logged<0x8008A2BC, 1, 0>, none);
    port(0x800CC730, logged<0x800CC730, 1, 0>, none);
    port(0x80084F3C, logged<0x80084F3C, 1, 0>, none);
    port(0x80084EEC, logged<0x80084EEC, 1, 0>, none);
    port(0x80082708, logged<0x80082708, 1, 0, 5>, r3);
    port(0x80081D0C, logged<0x80081D0C, 1, 0, 5>, r3);
    port(0x8007D5D4, logged<0x8007D5D4, 1, 0>, none);
    port(0x8007D7FC, logged<0x8007D7FC, 1, 0>, none);
    port(0x8007DB24, logged<0x8007DB24, 1, 0>, none);
    port(0x8007C930, logged<0x8007C930, 1, 1>, none);
    port(0x8007CB74, logged<0x8007CB74, 1, 0>, none);
    port(0x8007D494, logged<0x8007D494, 1, 2>, none);
    port(0x8007CE94, logged<0x8007CE94, 1, 1>, none);
    port(0x803228C0, logged<0x803228C0, 0, 1, 4>, r3);
    port(0x8007ABD0, logged<0x8007ABD0, 3, 0>, none);
    if (callees == Callees::stand_ins) {
      port(kUnk00, own<kUnk00>, none);
      port(kUnk01, own<kUnk01>, none);
      port(kUnk02, own<kUnk02>, none);
      port(kUnk03, own<kUnk03>, none);
      port(kUnk04, own<kUnk04>, none);
      port(kUnk05, own<kUnk05>, none);
      port(kUnk06, own<kUnk06>, none);
      port(kUnk07, own<kUnk07>, none);
      port(kUnk08, own<kUnk08>, none);
      port(kUnk09, own<kUnk09>, none);
      port(kUnk10, own<kUnk10>, none);
      port(kUnk11, own<kUnk11>, none);
      port(kUnk12, own<kUnk12>, none);
    }
    constant(-0x6000, 0.0f);
    constant(-0x5FFC, 1.0f);
    constant(-0x5FF8, 0.5f);
    put_word(fighter_kind_lockstep::kSda2 - 0x5FF0, 0x43300000);
    put_word(fighter_kind_lockstep::kSda2 - 0x5FEC, 0);
    put_word(fighter_kind_lockstep::kSda2 - 0x5FE8, 0x43300000);
    put_word(fighter_kind_lockstep::kSda2 - 0x5FE4, 0x80000000);
    word(0x5E8, kParts);
    // Each word differs from the rest, so a joint looked up at a wrong index reaches the effect
    // call as a different argument.
    for (u32 i = 0; i < 0x400; i += 4) put_word(kParts + i, 0x80B00000 + i);
    field(0x2C, -1.0f);
    field(0x80, 3.75f);
    field(0x84, 1.5f);
    field(0xEC, -2.25f);
    field(0x170, 2.8f);
    field(0x894, 13.5f);
    // Again each attribute gets its own value, for example 0.25 * 28 + 0.1 = 7.1 at 0x1C, so
    // reading a wrong offset changes the result. The ones that act as limits or divisors are then
    // set to plainer numbers.
    for (u32 i = 0x1C; i < 0x5C; i += 4) attr(i, 0.25f * f32(i) + 0.1f);
    attr(0x24, 30.0f);
    attr(0x30, 1.7f);
    attr(0x50, 3.3f);
    word(0x2340, 12);
  }
};

// The functions run one after another on the same bench, so one may start from what the previous
// one left in the fighter. Keep that in mind when reordering a list or adding to it.
void check_all(Side& b, const std::string& what, std::initializer_list<std::pair<u32, const char*>> fns) {
  for (const auto& [fn, name] : fns) b.check(what + " " + name, fn);
}

TEST(ZorvikSideLockstep, EffectHooksOverTheAttachedBit) {
  // Only bit 0x80 means attached. 0x7F sets every other bit, so it must still attach and shows
  // whether those bits are kept; 0xFF has the bit set as well.
  for (const u8 flags : {u8(0x00), u8(0x80), u8(0x7F), u8(0xFF)}) {
    for (const u32 index : {0u, 3u, 47u}) {
      Side b;
      rt::write8(b.cpu(), kFighter + 0x2219, flags);
      b.answer(0, index);
      b.word(0x21BC, 0x80124C90);
      // A marker that tells an overwritten callback from one left alone when the effect is already
      // attached.
      b.word(0x21D4, 0x11111111);
      const std::string what = fmt::format("flags {:02X} index {}", flags, index);
      b.check("charge effect " + what, kEffect0);
      // The first hook may have set the attached bit, so the byte is restored before the second
      // one; otherwise that one could take only the blocked path.
      rt::write8(b.cpu(), kFighter + 0x2219, flags);
      b.check("launch effect " + what, kEffect1);
    }
  }
}

struct QuickStart {
  std::string what;
  u8 timer;
  f32 threshold, charge;
};

// The thresholds 4.5, 5 and 5.5 lie around the timer 5, 300 is above any byte, and NaN compares
// false with everything. Timers 0x80 and 0xFF would be negative if the byte were read as signed.
// Of the charges, 3e9 and -3e9 do not fit a signed 32-bit integer and NaN has no integer value, so
// both sides must agree on what such a conversion stores.
TEST(ZorvikSideLockstep, QuickStartCheck) {
  std::vector<QuickStart> cases;
  for (const u8 timer : {u8(0), u8(5), u8(0x80), u8(0xFF)})
    for (const f32 threshold : {4.5f, 5.0f, 5.5f, 300.0f, kNaN, -1.0f})
      for (const f32 charge : {12.7f, -3.9f, kNaN, 3e9f, -3e9f, -0.0f})
        cases.push_back(
            {fmt::format("timer {} threshold {} charge {}", timer, threshold, charge), timer, threshold, charge});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const QuickStart& c) {
    // 0xF7 is every bit but 0x08, the one a quick start sets, so a change to a neighbouring bit
    // would show.
    for (const u8 flags : {u8(0x00), u8(0xF7)}) {
      Side b;
      rt::write8(b.cpu(), kFighter + 0x673, c.timer);
      rt::write8(b.cpu(), kFighter + 0x2072, flags);
      b.attr(0x1C, c.threshold);
      b.attr(0x20, c.charge);
      // A value other than 0 and 1, so testing for non-zero and testing for 1 give different
      // results.
      b.word(0x2200, 0x80000001);
      b.word(0x2340, 0x5A5A5A5A);
      b.check(fmt::format("flags {:02X}", flags), kQuickStart);
    }
  });
}

struct Velocity {
  std::string what;
  f32 velocity, divisor;
};

// The cases reach the edges of a division: 5 / 0 is infinite, 3e38 / 0.1 overflows a float, three
// denormal steps divided by 3 leave one, and -0.0 / -4 gives +0.0.
TEST(ZorvikSideLockstep, EntriesDivideTheVelocity) {
  const std::vector<Velocity> cases = {
      {"plain", -2.25f, 1.7f},   {"zero divisor", 5.0f, 0.0f}, {"NaN", kNaN, 2.0f},
      {"tiny", kTiny * 3, 3.0f}, {"huge", 3e38f, 0.1f},        {"negative zero", -0.0f, -4.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Velocity& c) {
    Side b;
    // Both velocities get the same value, so the ground function, which works on 0xEC, and the air
    // one, which works on 0x80, meet the same case.
    b.field(0xEC, c.velocity);
    b.field(0x80, c.velocity);
    b.attr(0x30, c.divisor);
    b.check("ground", kEnter);
    b.check("air", kAirEnter);
    Side e(Callees::ported);
    e.field(0xEC, c.velocity);
    e.field(0x80, c.velocity);
    e.attr(0x50, c.divisor);
    e.check("ground end", kUnk11);
    e.check("air end", kUnk12);
  });
}

TEST(ZorvikSideLockstep, StartAndHoldCallbacksOverTheirAnswers) {
  // These answers separate the tests a callback might make: zero, exactly 1, any non-zero value,
  // or the sign bit. The same value serves as frames left, collision result and signal word.
  for (const u32 answer : {0u, 1u, 2u, 0xFFFFFFFFu, 0x80000000u}) {
    Side b;
    b.answer(1, answer);
    b.answer(5, answer);
    b.word(0x2200, answer);
    // The hold's animation and interrupt callbacks, the launch animations and the flight's air
    // collision are absent because they depend on more than these answers; each has its own test
    // below.
    check_all(b, fmt::format("answer {:X}", answer),
              {{kStartAnim, "start anim"},     {kAirStartAnim, "air start anim"},
               {kStartIasa, "start iasa"},     {kAirStartIasa, "air start iasa"},
               {kStartPhys, "start phys"},     {kAirStartPhys, "air start phys"},
               {kStartColl, "start coll"},     {kAirStartColl, "air start coll"},
               {kHoldPhys, "hold phys"},       {kAirHoldPhys, "air hold phys"},
               {kHoldColl, "hold coll"},       {kAirHoldColl, "air hold coll"},
               {kLaunchIasa, "launch iasa"},   {kAirLaunchIasa, "air launch iasa"},
               {kLaunchPhys, "launch phys"},   {kAirLaunchPhys, "air launch phys"},
               {kLaunchColl, "launch coll"},   {kAirLaunchColl, "air launch coll"},
               {kFlightAnimGround, "s1 anim"}, {kFlightAnim, "flight anim"},
               {kFlightIasaGround, "s1 iasa"}, {kFlightIasa, "flight iasa"},
               {kFlightPhysGround, "s1 phys"}, {kFlightPhys, "flight phys"},
               {kFlightCollGround, "s1 coll"}, {kEndAnim, "end anim"},
               {kAirEndAnim, "air end anim"},  {kEndIasa, "end iasa"},
               {kAirEndIasa, "air end iasa"},  {kEndPhys, "end phys"},
               {kAirEndPhys, "air end phys"},  {kEndColl, "end coll"},
               {kAirEndColl, "air end coll"}});
  }
}

// Runs the real state functions. kUnk10, kUnk11 and kUnk12 are left out, since their results
// depend on speeds and divisors that the tests for the launch and the ends vary.
TEST(ZorvikSideLockstep, SwitchesAndStateChanges) {
  Side b(Callees::ported);
  b.word(0x2200, 0x80000001);
  // A marker, so that a function which installs a hook differs from one which leaves the word as
  // it was.
  b.word(0x21BC, 0x12345678);
  check_all(b, "ported",
            {{kUnk00, "unk00"},
             {kUnk01, "unk01"},
             {kUnk02, "unk02"},
             {kUnk03, "unk03"},
             {kUnk04, "unk04"},
             {kUnk05, "unk05"},
             {kUnk06, "unk06"},
             {kUnk07, "unk07"},
             {kUnk08, "unk08"},
             {kUnk09, "unk09"}});
}

// The count rises by one before the comparison, so 29 lands exactly on a limit of 30 and 30 goes
// one past it. A limit of 30.5 falls between two counts, and NaN compares false. 0xFFFFFFFF steps
// to 0, and 0x7FFFFFFF wraps to 0x80000000, which is negative when read as signed.
TEST(ZorvikSideLockstep, HoldCountsTheChargeAgainstItsLimit) {
  for (const u32 frames : {0u, 1u}) {
    for (const u32 charge : {0xFFFFFFFFu, 0u, 29u, 30u, 31u, 0x7FFFFFFFu, 0x80000000u}) {
      for (const f32 limit : {30.0f, 30.5f, kNaN, -5.0f}) {
        Side b;
        b.answer(1, frames);
        b.word(0x2340, charge);
        b.attr(0x24, limit);
        b.word(0x21BC, 0);
        const std::string what = fmt::format("frames {} charge {:X} limit {}", frames, charge, limit);
        b.check("ground " + what, kHoldAnim);
        // The ground check has already counted the charge up and may have installed the hook, so
        // both words are reset to give the air version the same start.
        b.word(0x2340, charge);
        b.word(0x21BC, 0);
        b.check("air " + what, kAirHoldAnim);
      }
    }
  }
  // The hold lasts while bit 0x200 is set. 0xFFFFFDFF has every bit except that one, and
  // 0x80000200 has it beside an unrelated bit, so a test of the whole word or of a wrong bit would
  // differ.
  for (const u32 buttons : {0u, 0x200u, 0xFFFFFDFFu, 0x2u, 0x80000200u}) {
    Side b;
    b.word(0x65C, buttons);
    b.check(fmt::format("ground buttons {:X}", buttons), kHoldIasa);
    b.check(fmt::format("air buttons {:X}", buttons), kAirHoldIasa);
  }
}

struct Launch {
  std::string what;
  u32 charge;
  f32 base, per_charge;
};

// The damage is base plus rate times charge: the plain case gives 4 + 0.35 * 17 = 9.95. 0xFFFFFFFB
// is -5 as a signed charge, so that case gives 1 - 3.5 = -2.5 and shows that the sign is
// respected. Numbers like 1/3 are not exact in binary, so the rounding of the product and the sum
// has to match too.
TEST(ZorvikSideLockstep, LaunchDamageFromTheCharge) {
  const std::vector<Launch> cases = {
      {"plain", 17, 4.0f, 0.35f},
      {"zero charge", 0, 9.5f, 1.25f},
      {"negative charge", 0xFFFFFFFB, 1.0f, 0.7f},
      {"largest charge", 0x7FFFFFFF, 2.0f, 3.0f},
      {"negative damage", 3, -20.0f, 0.1f},
      {"NaN", 5, kNaN, 1.0f},
      {"fused rounding", 3, 1.0f / 3.0f, 0.11111111f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Launch& c) {
    // The smoke test sets a hitbox word of 1; 2 and 0x80000001 tell apart an equality with 1, a
    // non-zero test and a test of the lowest bit.
    for (const u32 hitbox : {0u, 1u, 2u, 0x80000001u}) {
      for (const u32 flight : {0u, 1u, 0x80000000u}) {
        Side b;
        b.word(0x2340, c.charge);
        b.attr(0x28, c.base);
        b.attr(0x2C, c.per_charge);
        b.word(0x914, hitbox);
        b.word(0x2200, flight);
        // The conversion's answer has its top bit set and is unrelated to the computed damage, so
        // the damage call must receive this exact word.
        b.answer(4, 0x80000017);
        const std::string what = fmt::format("hitbox {:X} flight {:X}", hitbox, flight);
        b.check("ground " + what, kLaunchAnim);
        b.check("air " + what, kAirLaunchAnim);
      }
    }
  });
}

struct Flight {
  std::string what;
  u32 charge;
  f32 facing, limit, up;
};

// The vertical speed works out as up * (1 + charge / limit) / 2; the odd case gives 1.1 * (1 +
// 7/13) / 2, about 0.846. 0xFFFFFFF0 is a charge of -16, which with a limit of 9 makes the factor
// negative. A zero limit and the huge case drive the quotient to infinity, and 1 / 3e38 is a
// denormal.
TEST(ZorvikSideLockstep, LaunchSpeedsIntoTheFlight) {
  const std::vector<Flight> cases = {
      {"full charge", 30, 1.0f, 30.0f, 2.6f}, {"no charge", 0, -1.0f, 30.0f, 2.6f},
      {"odd", 7, -1.0f, 13.0f, 1.1f},         {"negative charge", 0xFFFFFFF0, 1.0f, 9.0f, 0.3f},
      {"zero limit", 4, 1.0f, 0.0f, 1.0f},    {"huge", 0x7FFFFFFF, -1.0f, 1e-30f, 3e38f},
      {"tiny", 1, 1.0f, 3e38f, kTiny * 7},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Flight& c) {
    Side b(Callees::ported);
    b.word(0x2340, c.charge);
    b.field(0x2C, c.facing);
    b.attr(0x24, c.limit);
    b.attr(0x44, c.up);
    b.attr(0x3C, 0.9f);
    b.attr(0x40, 0.0333f);
    b.word(0x2200, 0x80000001);
    b.check("into flight", kUnk10);
  });
}

// The flight has two phases chosen by the word at 0x2200, and its collision callback looks at
// landing and at contact bits. Every landing answer is paired with every contact value because
// both endings can occur in one run.
TEST(ZorvikSideLockstep, FlightFallsStopsAtWallsAndOnTheResolveHook) {
  for (const u32 phase : {0u, 1u, 0x80000000u}) {
    Side b;
    b.word(0x2200, phase);
    b.check(fmt::format("flight phys phase {:X}", phase), kFlightPhys);
  }
  for (const u32 landed : {0u, 1u, 0xFFFFFFFFu}) {
    // The smoke test shows that 0x40 ends the flight. The other values try single bits and groups
    // of bits around it, so a mask that is too wide or too narrow would differ.
    for (const u32 contact : {0u, 1u, 0x20u, 0x40u, 0x800u, 0x1000u, 0xFFFFF000u, 0x18000u, 0x6000u}) {
      Side b;
      b.answer(5, landed);
      b.word(0x824, contact);
      b.check(fmt::format("flight coll landed {:X} contact {:X}", landed, contact), kFlightColl);
    }
  }
  // Reuses Velocity with its divisor left at 0, as only the vertical speed counts here. The two
  // denormals lie just either side of zero, and the two NaNs differ in their sign bit, so a test
  // of that bit would treat them differently while a comparison would not.
  both_fp_modes::for_cases_in_both_fp_modes(std::vector<Velocity>{{"up", 1.0f, 0},
                                                                  {"zero", 0.0f, 0},
                                                                  {"negative zero", -0.0f, 0},
                                                                  {"down", -2.0f, 0},
                                                                  {"NaN", kNaN, 0},
                                                                  {"negative NaN", -kNaN, 0},
                                                                  {"tiny", kTiny, 0},
                                                                  {"tiny down", -kTiny, 0}},
                                            [](const Velocity& c) {
                                              Side b;
                                              b.field(0x84, c.velocity);
                                              b.check("resolve hook", kZeroVelocity);
                                            });
}

}  // namespace
}  // namespace korv::game::ft_zorvik_side_lockstep_test
