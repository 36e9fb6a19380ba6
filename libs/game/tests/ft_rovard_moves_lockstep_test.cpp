// Rovard's specials in lockstep against guest code written from their
// steps, in both floating-point modes: the neutral special's requests of the
// clone kind on odd frames (truncation of the frame, the two ranges), the
// air launch from the stick (clamp, dead zone, sign, angle), the effect
// toggle by kind and the air physics modes; the side special's detection
// (classifiers, item kinds on each side of every bound, one call site per
// comparison) and its two switches, the hit effect by kind and the landing
// lag of either sign of zero, the air dash gravity down to its limit and the
// ground collision's floor and wall checks; the down special's toggle with
// its two unit constants, the hit counter against signed limits and
// halfwords at and above 0x8000, the kick physics and the wall rebound; the
// up special's set-up, turn, drift and throw physics.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_rovard_moves_lockstep();

namespace korv::game::ft_rovard_moves_lockstep_test {
namespace {

using fighter_kind_lockstep::bits;
using fighter_kind_lockstep::from_bits;
using fighter_kind_lockstep::kAttrs;
using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::kGObj;
using fighter_kind_lockstep::kLog;
using fighter_kind_lockstep::kSda2;
using fighter_kind_lockstep::logged;
using fighter_kind_lockstep::slot;
using rt::return_kind::f1;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kNeutralAnim = 0x800E2C80, kNeutralAirAnim = 0x800E2D5C, kLaunch = 0x800E2E3C;
constexpr u32 kNeutralPhys = 0x800E2F2C, kNeutralAirPhys = 0x800E3018;
constexpr u32 kDetect = 0x800E350C, kSideAnim = 0x800E3888, kSideAirStartAnim = 0x800E3964, kSideAirAnim = 0x800E39F0;
constexpr u32 kSideAirStartPhys = 0x800E3B5C, kSideAirPhys = 0x800E3BD0, kSideStartColl = 0x800E3C38;
constexpr u32 kKickToggle = 0x800E3EAC, kKickHit = 0x800E400C, kKickPhys = 0x800E4408, kKickColl = 0x800E46B8;
constexpr u32 kUpSetUp = 0x800E49FC, kUpIasa = 0x800E4B60, kUpAirPhys = 0x800E4FDC, kThrowPhys = 0x800E5388;
// Blocks of guest memory for the tables the fighter points to. They lie at least 0x1000 bytes
// apart, so neither the 0x500 bytes filled at kParts nor the 0x94 at kTemplate reach the next
// block.
constexpr u32 kParts = 0x80A40000, kTouched = 0x80A50000, kCommon = 0x80A60000;
constexpr u32 kKindData = 0x80A70000, kTemplate = 0x80A71000, kBuffer = 0x80A72000, kLive = 0x80A73000;
constexpr u32 kOppGObj = 0x80A74000, kOpp = 0x80A75000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Stand-ins that also write what their callee would.
void animation_motion(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x80085134, 1, 0);
  rt::write32(c, kFighter + 0x80, slot(c, 5));
  rt::write32(c, kFighter + 0x84, slot(c, 6));
}
// Slot 10 becomes the facing at 0x2C, so code that reads the facing after the call must see the
// new value and not one it loaded earlier.
void update_facing(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x8007D9FC, 1, 0);
  rt::write32(c, kFighter + 0x2C, slot(c, 10));
}
// Fills 0x74 and 0x78 from slots 12 and 13 and returns slot 11 in r3, which the drift tests use as
// the answer that says whether the fighter has stopped.
void deaccel_quick(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x8007D050, 1, 1);
  rt::write32(c, kFighter + 0x74, slot(c, 12));
  rt::write32(c, kFighter + 0x78, slot(c, 13));
  c.regs.gpr[3] = slot(c, 11);
}
// Writes the same two fields as deaccel_quick, but from slots 14 and 15 and without a result. The
// separate slots show in memory which of the two functions was called.
void drift_simple(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x8007D3A8, 1, 3);
  rt::write32(c, kFighter + 0x74, slot(c, 14));
  rt::write32(c, kFighter + 0x78, slot(c, 15));
}
// Replaces only the field at 0x84, from slot 16. When a function calls both this and
// animation_motion, the later call decides what is left there.
void fall(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x8007D494, 1, 2);
  rt::write32(c, kFighter + 0x84, slot(c, 16));
}

// Gives each test a fighter whose memory is already filled, so a test sets only the values it
// varies. The constructor ports the callees first, naming the register each one returns in, and
// then fills memory; a test's own writes come later and replace these defaults.
struct Rovard : fighter_kind_lockstep::KindBench {
  Rovard()
      : KindBench(guest_code_ft_rovard_moves_lockstep(),
                  {"vantor/ft/kinds/ftRovard/ftrovard", "vantor/ft/kinds/ftRovard/ftrovardspecialn",
                   "vantor/ft/kinds/ftRovard/ftrovardspecials", "vantor/ft/kinds/ftRovard/ftrovardspeciallw",
                   "vantor/ft/kinds/ftRovard/ftrovardspecialhi"}) {
    port(0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, none);
    // After the address come the number of integer and float arguments to log, then the slot of an
    // integer answer and the slot of a float answer, with -1 for none. This one logs one integer
    // argument and returns slot 0, the fighter kind.
    port(0x800872A4, logged<0x800872A4, 1, 0, 0>, r3);
    port(0x800119DC, logged<0x800119DC, 2, 3, -1, -1, 3>, none);
    port(0x8006F238, logged<0x8006F238, 1, 0, 1>, r3);
    port(0x8008A2BC, logged<0x8008A2BC, 1, 0>, none);
    port(0x800CC730, logged<0x800CC730, 1, 0>, none);
    // This function and the next take one float and return one in f1, so their integer slot is -1
    // and the answers come from float slots 2 and 3.
    port(0x803263D4, logged<0x803263D4, 0, 1, -1, 2>, f1);
    port(0x80326240, logged<0x80326240, 0, 1, -1, 3>, f1);
    port(0x8007DB24, logged<0x8007DB24, 1, 0>, none);
    port(0x8005FDDC, logged<0x8005FDDC, 4, 0>, r3);
    port(0x80084FA8, logged<0x80084FA8, 1, 0>, none);
    port(0x80084EEC, logged<0x80084EEC, 1, 0>, none);
    port(0x80084DB0, logged<0x80084DB0, 1, 0>, none);
    port(0x8026B300, logged<0x8026B300, 1, 0, 4>, r3);
    port(0x8007D7FC, logged<0x8007D7FC, 1, 0>, none);
    port(0x8007D60C, logged<0x8007D60C, 1, 0>, none);
    port(0x80096900, logged<0x80096900, 4, 2>, none);
    port(0x80085134, animation_motion, none);
    port(0x80084104, logged<0x80084104, 1, 0>, none);
    // Slot 7 also answers 0x80081D0C and 0x800827A0, so a single answer(7, ...) sets the result of
    // three collision checks. A test can't give them different answers without changing these
    // ports.
    port(0x80082708, logged<0x80082708, 1, 0, 7>, r3);
    port(0x8005B880, logged<0x8005B880, 1, 0>, none);
    port(0x8007D468, logged<0x8007D468, 1, 0>, none);
    port(0x8007500C, logged<0x8007500C, 2, 0, 8>, r3);
    port(0x800676F0, logged<0x800676F0, 6, 0, -1, -1, 8>, none);
    port(0x80075CB4, logged<0x80075CB4, 2, 1>, none);
    port(0x8007E5AC, logged<0x8007E5AC, 1, 0>, none);
    port(0x80085088, logged<0x80085088, 1, 0>, none);
    port(0x80081D0C, logged<0x80081D0C, 1, 0, 7>, r3);
    port(0x8007D5D4, logged<0x8007D5D4, 1, 0>, none);
    port(0x803228C0, logged<0x803228C0, 0, 1, 9>, r3);
    port(0x8007D9FC, update_facing, none);
    port(0x80075AF0, logged<0x80075AF0, 2, 1>, none);
    port(0x8007D050, deaccel_quick, r3);
    port(0x8007D3A8, drift_simple, none);
    port(0x8007D494, fall, none);
    port(0x80074A4C, logged<0x80074A4C, 3, 0>, none);
    port(0x8026B2B4, logged<0x8026B2B4, 1, 0, 17>, r3);
    port(0x8026B320, logged<0x8026B320, 1, 0, 18>, r3);
    port(0x80070FB4, logged<0x80070FB4, 3, 0>, none);
    port(0x80070C48, logged<0x80070C48, 2, 0>, none);
    port(0x80070CC4, logged<0x80070CC4, 2, 0>, none);
    port(0x8006EBA4, logged<0x8006EBA4, 1, 0>, none);
    port(0x800827A0, logged<0x800827A0, 1, 0, 7>, r3);
    port(0x800D5CB0, logged<0x800D5CB0, 2, 1>, none);
    port(0x8007D92C, logged<0x8007D92C, 1, 0>, none);
    port(0x8007C930, logged<0x8007C930, 1, 1>, none);
    port(0x8007CB74, logged<0x8007CB74, 1, 0>, none);
    port(0x80084F3C, logged<0x80084F3C, 1, 0>, none);
    port(0x80082B78, logged<0x80082B78, 1, 0>, none);
    port(0x8007E2D0, logged<0x8007E2D0, 5, 0>, none);
    port(0x800822A4, logged<0x800822A4, 2, 0, 19>, r3);
    port(0x80081298, logged<0x80081298, 1, 0, 20>, r3);
    port(0x80081370, logged<0x80081370, 1, 0>, none);
    port(0x80083B68, logged<0x80083B68, 1, 0>, none);
    port(0x8007E2F4, logged<0x8007E2F4, 2, 0>, none);
    port(0x8007E2FC, logged<0x8007E2FC, 1, 0>, none);
    port(0x800DB368, logged<0x800DB368, 2, 0>, none);
    port(0x800DE2A8, logged<0x800DE2A8, 2, 0>, none);
    port(0x800DE7C0, logged<0x800DE7C0, 3, 0>, none);
    word(0x10C, kKindData);
    put_word(kKindData + 4, kTemplate);
    word(0x2D8, kBuffer);
    // Each template word carries its own offset, from 0x80C0FF00 at 0 to 0x80C0FF90 at 0x90, so a
    // copied word shows where it was read. The bound 0x94 makes 37 words.
    for (u32 i = 0; i < 0x94; i += 4) put_word(kTemplate + i, 0x80C0FF00 + i);
    word(0x1974, 0x80A58000);
    // The other fighter is reached in two steps, from this field to kOppGObj and from its word at
    // 0x2C to kOpp. Both links must be in place before a throw function follows them.
    word(0x1A58, kOppGObj);
    put_word(kOppGObj + 0x2C, kOpp);
    for (u32 i = 0; i < 12; i += 4) put_word(kOpp + 0xB0 + i, 0x40A00000 + i);
    field(0x894, 13.25f);
    field(0x128, 0.08f);
    constant(-0x6000, 0.0f);
    constant(-0x5FFC, 1.0f);
    constant(-0x5FF8, -1.0f);
    constant(-0x5FF4, 2.0f);
    constant(-0x5FF0, 4.0f);
    // This is pi / 180, which turns degrees into radians: the 42.5 degrees of the launch test
    // become about 0.742.
    constant(-0x5FEC, 0.017453292f);
    // This constant and the next are doubles and take eight bytes each, unlike the floats before
    // them; written as floats they would leave the guest half a value to load.
    constant(-0x5FE0, 3.141592653589793);
    constant(-0x5FD8, 2.0);
    constant(-0x67C0, 0.61f);  // the down special's two unit constants
    constant(-0x67BC, 1.7f);
    put_word(0x804D6554, kCommon);
    put(kCommon + 0x258, 0.077f);
    put_word(kFighter + 0x5E8, kParts);
    // The pointer a function passes on tells which entry it picked. With entries 16 bytes apart,
    // part 7 yields 0x80B00070.
    for (u32 i = 0; i < 0x500; i += 4) put_word(kParts + i, 0x80B00000 + i);
    put_word(kFighter + 0x20AC, kTouched);
    // Every attribute gets a value of its own, 0.3 + offset / 7, so a load from the wrong offset
    // changes the result: 0x18 holds about 3.73 and 0x1C holds 4.3.
    for (u32 i = 0; i < 0x90; i += 4) attr(i, 0.3f + f32(i) / 7.0f);
    // The top byte is clear, so no effect request is pending unless a test sets one. The pattern
    // in the lower bytes reveals a store that reaches beyond the top byte.
    put_word(kFighter + 0x2210, 0x00ABCDEF);
    put_word(kFighter + 0x2218, 0x12345678);
    field(0x2C, 1.0f);
    // A default part number that stays inside the planted table: 7 * 16 = 0x70, well below 0x500.
    answer(8, 7);
  }
};

TEST(RovardMovesLockstep, NeutralRequestsOfTheCloneKindOnOddFrames) {
  // Truncation turns 16.9 into 16, 17.99 into 17 and -0.5 into 0. 3e9, -3e9 and NaN don't fit a
  // signed word: the PowerPC conversion gives 0x7FFFFFFF for the first and 0x80000000 for the
  // other two, while a plain C++ cast would be undefined. The first result is odd, so the parity
  // test alone doesn't reject it.
  const f32 frames[] = {15.0f, 16.0f, 16.9f, 17.0f,  17.99f, 33.0f, 49.0f, 50.0f, 51.0f,  52.0f,
                        67.0f, 68.0f, 69.0f, -17.0f, 3e9f,   -3e9f, kNaN,  -0.5f, 1e-40f, 67.5f};
  for (const u32 fn : {kNeutralAnim, kNeutralAirAnim}) {
    for (const f32 frame : frames) {
      // 0x80000019 is 25 with the top bit set. A comparison that looked at less than the full word
      // would take it for 25.
      for (const u32 kind : {25u, 2u, 0x80000019u}) {
        for (const u32 remaining : {0u, 1u}) {
          // A new bench for each combination keeps the stores of one run from deciding what the
          // next one does.
          Rovard b;
          b.field(0x894, frame);
          b.answer(0, kind);
          b.answer(1, remaining);
          b.check(fmt::format("{:08X} frame {} kind {:08X} remaining {}", fn, frame, kind, remaining), fn);
        }
      }
    }
  }
}

TEST(RovardMovesLockstep, NeutralAirLaunchFollowsTheStick) {
  struct Case {
    const char* what;
    f32 y, threshold, maximum;
  };
  // With bounds 0.2 and 0.9, a stick of 0.55 lies exactly halfway, 1.0 has to be cut to 0.9, and
  // -0.1 lies in the dead zone. The last case makes both bounds 0.4, so maximum minus threshold is
  // 0 and a quotient by that range isn't an ordinary number; the port must still end up with what
  // the guest gets.
  const Case cases[] = {
      {"at rest", 0.0f, 0.2f, 0.9f},
      {"minus zero", -0.0f, 0.2f, 0.9f},
      {"up", 0.55f, 0.2f, 0.9f},
      {"down", -0.55f, 0.2f, 0.9f},
      {"past the top", 1.0f, 0.2f, 0.9f},
      {"past the bottom", -1.0f, 0.2f, 0.9f},
      {"dead zone", -0.1f, 0.2f, 0.9f},
      {"at the threshold", 0.2f, 0.2f, 0.9f},
      {"at the maximum", -0.9f, 0.2f, 0.9f},
      {"rounding", 0.3333333f, 0.1f, 0.7f},
      {"no range", 0.5f, 0.4f, 0.4f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 mark : {0u, 1u}) {
      for (const f32 facing : {1.0f, -1.0f}) {
        // The bench is built inside the loops because a launch overwrites the speeds, and the next
        // combination has to start from the same ones.
        Rovard b;
        b.field(0x624, k.y);
        b.attr(0x00, k.threshold);
        b.attr(0x04, k.maximum);
        b.attr(0x08, 42.5f);
        b.attr(0x0C, 3.3f);
        b.field(0x2C, facing);
        // Speeds that no launch is likely to produce stand here beforehand, so a missing store, or
        // one made for the wrong mark, leaves a visible difference.
        b.field(0x80, 9.0f);
        b.field(0x84, 9.0f);
        // The answers are fixed and don't depend on the argument. A wrong angle therefore shows in
        // the logged argument, while a mix-up of the two results shows in the speeds, as 0.37 and
        // -0.93 differ in size and sign.
        b.float_answer(2, 0.37f);
        b.float_answer(3, -0.93f);
        b.word(0x2200, mark);
        b.check(fmt::format("mark {} facing {}", mark, facing), kLaunch);
      }
    }
  });
}

TEST(RovardMovesLockstep, NeutralToggleByKindAndAirModes) {
  struct Case {
    const char* what;
    f32 factor, vx, vy;
  };
  // 0x7F812345 is a signalling NaN: its exponent is all ones and its quiet bit, 0x00400000, is
  // clear. Arithmetic quiets it and a plain copy keeps its bits, so the case separates a speed
  // that was multiplied from one that was left alone.
  const Case cases[] = {
      {"plain", 0.9f, 2.0f, -3.0f},
      {"rounding", 0.7f, 1.1f, 1.3f},
      {"NaN", kNaN, 1.0f, from_bits(0x7F812345)},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    // The request is bit 0x40. 0xBF sets all the other bits and 0xFF sets that one too, so testing
    // a different bit, or the byte as a whole, gives a different outcome.
    for (const u8 request : {u8(0x00), u8(0x40), u8(0xFF), u8(0xBF)}) {
      for (const u8 shown : {u8(0x00), u8(0x80), u8(0x7F), u8(0xFF)}) {
        for (const u32 kind : {2u, 25u, 0u}) {
          // 0x80000001 has the low bits of mode 1 but is another number, so the mode has to be
          // compared as a full word.
          for (const u32 mode : {0u, 1u, 2u, 3u, 0x80000001u}) {
            const std::string what =
                fmt::format("request {:02X} shown {:02X} kind {} mode {:08X}", request, shown, kind, mode);
            Rovard b;
            b.attr(0x10, k.factor);
            b.field(0x80, k.vx);
            b.field(0x84, k.vy);
            b.answer(0, kind);
            b.put_word(kFighter + 0x2210, u32(request) << 24 | 0x00ABCDEF);
            b.put_word(kFighter + 0x2218, 0x12345600 | shown);
            b.word(0x2204, mode);
            b.check("air " + what, kNeutralAirPhys);
            // The ground function joins for one mode only, since the mode belongs to the air
            // physics and repeating it would add nothing. Both effect words are written again
            // first, because the air run may already have used up the request.
            if (mode == 0) {
              b.put_word(kFighter + 0x2210, u32(request) << 24 | 0x00ABCDEF);
              b.put_word(kFighter + 0x2218, 0x12345600 | shown);
              b.check("ground " + what, kNeutralPhys);
            }
          }
        }
      }
    }
  });
}

TEST(RovardMovesLockstep, SideDetectionByClassifierAndItemKind) {
  const u32 kinds[] = {0, 5, 6, 42, 43, 46, 47, 159, 160, 161, 207, 208, 233, 234, 300};
  // 349 and 351 are the ground and air start states, from which a detection can change the state.
  // 350 is neither, so it covers what happens when the callback runs outside them.
  for (const u32 state : {349u, 351u, 350u}) {
    for (const u32 window : {0u, 1u, 2u}) {
      // 0x8004 would pass for 4 if only the low byte were compared; the classifier is a full
      // halfword.
      for (const u16 classifier : {u16(4), u16(6), u16(5), u16(0x8004)}) {
        for (const u32 kind : kinds) {
          // The item kind matters only to classifier 6, so the other three classifiers run once,
          // with kind 0. That makes 15 + 3 = 18 runs for each pair of state and window.
          if (classifier != 6 && kind != 0) continue;
          Rovard b;
          b.word(0x10, state);
          b.word(0x2200, window);
          rt::write16(b.cpu(), kTouched, classifier);
          b.answer(4, kind);
          // 1.1 * 0.7 has no exact float result, so the slow-down on a hit must round as the guest
          // does.
          b.field(0xEC, 1.1f);
          b.attr(0x14, 0.7f);
          b.field(0x84, 5.0f);
          b.field(0x88, 6.0f);
          b.check(fmt::format("state {} window {} classifier {:04X} kind {}", state, window, classifier, kind),
                  kDetect);
        }
      }
    }
  }
}

TEST(RovardMovesLockstep, SideHitEffectAndLandingLag) {
  for (const u32 kind : {25u, 2u, 7u}) {
    for (const u32 shown : {0u, 1u}) {
      for (const u32 remaining : {0u, 1u}) {
        // Both zeros compare equal to 0.0 and so mean no lag, while 1e-45, the smallest denormal,
        // is still a nonzero lag. Testing the bits for zero would wrongly take -0.0 for a lag.
        for (const f32 lag : {0.0f, -0.0f, 12.0f, 1e-45f}) {
          const std::string what = fmt::format("kind {} shown {} remaining {} lag {}", kind, shown, remaining, lag);
          Rovard b;
          b.answer(0, kind);
          b.answer(1, remaining);
          b.attr(0x38, lag);
          b.attr(0x3C, lag);
          b.word(0x2230, shown);
          b.check("ground " + what, kSideAnim);
          // The ground run sets this word once it has shown its effect. Without the reset the air
          // run would find the effect already shown and skip the branch by kind.
          b.word(0x2230, shown);
          b.check("air " + what, kSideAirAnim);
          b.check("air start " + what, kSideAirStartAnim);
        }
      }
    }
  }
}

TEST(RovardMovesLockstep, SideAirDashGravityDownToItsLimit) {
  struct Case {
    const char* what;
    f32 speed, gravity, limit;
  };
  // -2.88 - 0.12 comes out at the limit of -3.0, give or take rounding, and -2.95 - 0.12 = -3.07
  // has to stop there. A NaN makes every ordered comparison false, so the direction in which the
  // limit test is written decides the result.
  const Case cases[] = {
      {"falling", 0.5f, 0.12f, 3.0f},          {"at the limit", -2.88f, 0.12f, 3.0f},
      {"past the limit", -2.95f, 0.12f, 3.0f}, {"rounding", 0.1f, 0.2f, 3.0f},
      {"NaN gravity", 0.5f, kNaN, 3.0f},       {"zero limit", 0.0f, 0.0f, 0.0f},
      {"denormal", 1e-40f, 1e-40f, 1e-45f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 gravity_on : {0u, 1u, 2u}) {
      Rovard b;
      b.field(0x2340, k.speed);
      b.attr(0x18, k.gravity);
      b.attr(0x1C, k.limit);
      // animation_motion puts these in 0x80 and 0x84. The dash must write its own vertical speed
      // after that call, or the 7.5 would remain.
      b.float_answer(5, 4.5f);
      b.float_answer(6, 7.5f);
      b.word(0x2204, gravity_on);
      b.check(fmt::format("dash word {}", gravity_on), kSideAirStartPhys);
      // The first check may have moved the stored speed by one step of gravity, so it goes back to
      // the case's value before the follow-through.
      b.field(0x2340, k.speed);
      b.check("follow-through", kSideAirPhys);
    }
  });
}

TEST(RovardMovesLockstep, SideGroundCollisionFloorAndWall) {
  // With this word clear the start collision stays with the plain ground collision; once it is
  // set, the function asks the floor check that slot 7 answers.
  for (const u32 runs_off : {0u, 1u}) {
    for (const u32 floor : {0u, 1u}) {
      for (const u32 window : {0u, 1u, 2u}) {
        // 0.5 is positive without being 1.0, so it tells a comparison with 1.0 from a mere test of
        // the sign.
        for (const f32 facing : {1.0f, -1.0f, 0.5f}) {
          // 0x1 and 0x20 are the ends of the low six bits, 0x40 and 0x800 those of the next six. A
          // wall mask that is a bit too short or too long at either end changes the outcome for
          // one of them.
          for (const u32 walls : {0u, 0x1u, 0x20u, 0x40u, 0x800u, 0xFFFFFFFFu}) {
            for (const f32 lag : {0.0f, -0.0f, 9.0f}) {
              Rovard b;
              b.word(0x2208, runs_off);
              b.answer(7, floor);
              b.word(0x2200, window);
              b.field(0x2C, facing);
              b.word(0x824, walls);
              b.attr(0x38, lag);
              b.check(fmt::format("runs off {} floor {} window {} facing {} walls {:08X} lag {}", runs_off, floor,
                                  window, facing, walls, lag),
                      kSideStartColl);
            }
          }
        }
      }
    }
  }
}

TEST(RovardMovesLockstep, KickToggleWithTheUnitConstants) {
  struct Case {
    const char* what;
    f32 scale;
  };
  const Case cases[] = {{"plain", 2.5f}, {"rounding", 1.1f}, {"NaN", kNaN}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    // The state selects the body part as well as the constant: 357 asks for part 14 and 359 for
    // part 9.
    for (const u32 state : {357u, 359u}) {
      for (const u8 request : {u8(0x00), u8(0x40), u8(0xFF)}) {
        for (const u8 shown : {u8(0x00), u8(0x80), u8(0x7F)}) {
          for (const u32 kind : {2u, 25u, 1u}) {
            Rovard b;
            b.attr(0x70, k.scale);
            b.word(0x10, state);
            b.answer(0, kind);
            // Part 0x21 leads to offset 0x21 * 16 = 0x210 in the parts table, so the effect should
            // be given 0x80B00210.
            b.answer(8, 0x21);
            b.put_word(kFighter + 0x2210, u32(request) << 24 | 0x00ABCDEF);
            b.put_word(kFighter + 0x2218, 0x12345600 | shown);
            b.check(fmt::format("state {} request {:02X} shown {:02X} kind {}", state, request, shown, kind),
                    kKickToggle);
          }
        }
      }
    }
  });
}

TEST(RovardMovesLockstep, KickHitCounterAgainstSignedLimits) {
  // The counter is an unsigned halfword. 0x8000 has to count as 32768, above a limit of 0x7FFF;
  // sign extension would make it -32768 and let further hits count. 0xFFFF + 1 wraps to 0 in the
  // halfword.
  for (const u16 hits : {u16(0), u16(2), u16(3), u16(0x7FFF), u16(0x8000), u16(0xFFFF)}) {
    // The limit is a signed word, so 0xFFFFFFFF means -1 and even a count of 0 is past it, whereas
    // an unsigned comparison would never reach it. 0x10000 is above anything the halfword can
    // hold.
    for (const u32 limit : {0u, 2u, 0xFFFFFFFFu, 0x7FFFu, 0x8000u, 0xFFFFu, 0x10000u, 0x80000000u}) {
      Rovard b;
      rt::write16(b.cpu(), kFighter + 0x2340, hits);
      b.put_word(kAttrs + 0x78, limit);
      b.attr(0x74, 0.85f);
      // A hit that counts multiplies this by the attribute at 0x74, so 0.9 becomes 0.9 * 0.85 =
      // 0.765; one past the limit leaves it at 0.9.
      b.field(0x2344, 0.9f);
      b.check(fmt::format("hits {:04X} limit {:08X}", hits, limit), kKickHit);
    }
  }
}

TEST(RovardMovesLockstep, KickPhysicsAndWallRebound) {
  struct Case {
    const char* what;
    f32 multiplier, vx, vy;
  };
  // The multiplier scales both speeds: 2.0 * 0.85 = 1.7 in the plain case. With -0.0, a speed of
  // 3.0 becomes -0.0 and -3.0 becomes 0.0, so the sign of a zero is checked as well.
  const Case cases[] = {
      {"plain", 0.85f, 2.0f, -1.0f},
      {"rounding", 0.7f, 1.1f, 1.3f},
      {"NaN", kNaN, 1.0f, 2.0f},
      {"signed zero", -0.0f, 3.0f, -3.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 airborne : {0u, 1u}) {
      Rovard b;
      b.field(0x2344, k.multiplier);
      b.float_answer(5, k.vx);
      b.float_answer(6, k.vy);
      b.field(0x80, k.vx);
      b.field(0x84, k.vy);
      // The kick physics goes on to the effect toggle, which chooses by state, so the state must
      // be one the toggle knows.
      b.word(0x10, 357);
      b.word(0xE0, airborne);
      b.check(fmt::format("physics airborne {}", airborne), kKickPhys);
    }
  });
  for (const u32 airborne : {0u, 1u}) {
    // 2 and 0x80000000 show whether a collision answer is taken as true for any nonzero value or
    // only for exactly 1.
    for (const u32 contact : {0u, 1u, 2u, 0x80000000u}) {
      for (const u32 open : {0u, 1u}) {
        for (const f32 facing : {1.0f, -1.0f, 0.75f}) {
          // 0x820 puts a wall on both sides, so the facing has to pick the right one, and 0x3F
          // fills the whole low group of six bits.
          for (const u32 walls : {0u, 0x20u, 0x800u, 0x820u, 0x3Fu}) {
            Rovard b;
            b.word(0xE0, airborne);
            b.answer(7, contact);
            b.word(0x2200, open);
            b.field(0x2C, facing);
            b.word(0x824, walls);
            b.check(fmt::format("collision airborne {} contact {} open {} facing {} walls {:X}", airborne, contact,
                                open, facing, walls),
                    kKickColl);
          }
        }
      }
    }
  }
}

TEST(RovardMovesLockstep, UpSetUpAndTurn) {
  for (const u32 jumps : {0x12345687u, 0x00000002u, 0xFFFFFF7Fu}) {
    // Neither count fits a halfword: the low halves are 0xABCD and 0x8001. If the count is kept in
    // a halfword, both the cut and the high bit it leaves are exercised.
    for (const u32 count : {0x0001ABCDu, 0xFFFF8001u}) {
      for (const u8 bits : {u8(0xFF), u8(0x3F), u8(0xC0)}) {
        Rovard b;
        b.word(0x168, jumps);
        b.put_word(kAttrs + 0x64, count);
        b.attr(0x5C, 4.75f);
        b.answer(9, 0x80000004);
        b.put_word(kFighter + 0x1968, 0xA5A5A5A5);
        // The flags sit in the third byte, between 0x5555 and 0x11. A store of the wrong width, or
        // one that clears neighbouring bits, breaks the pattern around them.
        b.put_word(kFighter + 0x2340, 0x5555u << 16 | u32(bits) << 8 | 0x11);
        b.check(fmt::format("set-up jumps {:08X} count {:08X} bits {:02X}", jumps, count, bits), kUpSetUp);
      }
    }
  }
  struct Case {
    const char* what;
    f32 stick, facing;
  };
  // 0.45 equals the threshold and -0.45000002 is the next float beyond it in size, so the two
  // cases fix whether the comparison is strict and whether it uses the magnitude of the stick.
  const Case cases[] = {
      {"right", 0.8f, 1.0f},
      {"left", -0.8f, -1.0f},
      {"at the threshold", 0.45f, 1.0f},
      {"just past", -0.45000002f, -1.0f},
      {"minus zero", -0.0f, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 signal : {0u, 1u}) {
      Rovard b;
      b.attr(0x58, 0.45f);
      b.field(0x620, k.stick);
      // update_facing stores this value. It agrees with the sign of the stick, as the facing after
      // a turn would.
      b.float_answer(10, k.facing);
      b.word(0x2200, signal);
      b.put_word(kFighter + 0x2340, 0x55550011);
      b.check(fmt::format("turn signal {}", signal), kUpIasa);
    }
  });
}

TEST(RovardMovesLockstep, UpDriftAndThrowPhysics) {
  struct Case {
    const char* what;
    f32 drift_x, drift_y, accel_x, accel_y, anim_x, anim_y, fallen;
  };
  const Case cases[] = {
      {"plain", 0.5f, -0.25f, 0.125f, -0.0625f, 1.0f, 2.0f, 1.5f},
      {"rounding", 1.1f, 1.3f, 0.7f, 0.3f, 0.1f, 0.2f, 0.15f},
      {"NaN", kNaN, 1.0f, 2.0f, from_bits(0x7F812345), 1.0f, 1.0f, 1.0f},
      {"denormal", 1e-40f, -1e-40f, 1e-45f, 0.0f, -0.0f, 3e38f, 3e38f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 stopped : {0u, 1u}) {
      // 0x80 is the top flag alone, 0x7F all the others and 0xFF both, so a throw that tests a
      // different bit is noticed.
      for (const u8 bits : {u8(0x80), u8(0x7F), u8(0xFF)}) {
        Rovard b;
        b.field(0x2344, k.drift_x);
        b.field(0x2348, k.drift_y);
        b.field(0x174, 0.09f);
        b.field(0x17C, 1.3f);
        b.field(0x170, -2.7f);
        b.field(0x74, 0.33f);
        b.field(0x78, 0.44f);
        b.answer(11, stopped);
        b.float_answer(12, k.accel_x);
        b.float_answer(13, k.accel_y);
        // drift_simple gets the two accelerations the other way round from deaccel_quick, so
        // taking the wrong branch stores swapped values.
        b.float_answer(14, k.accel_y);
        b.float_answer(15, k.accel_x);
        b.float_answer(5, k.anim_x);
        b.float_answer(6, k.anim_y);
        b.float_answer(16, k.fallen);
        b.put_word(kFighter + 0x2340, 0x55550011 | u32(bits) << 8);
        b.check(fmt::format("rise stopped {}", stopped), kUpAirPhys);
        // The rise adds to the stored drift, so it is put back for the throw to start from the
        // case's numbers.
        b.field(0x2344, k.drift_x);
        b.field(0x2348, k.drift_y);
        b.check(fmt::format("throw stopped {} bits {:02X}", stopped, bits), kThrowPhys);
      }
    }
  });
}

// Runs the functions in the order listed on one bench. The order is part of the test, because a
// later function works on what the earlier ones stored; the address in the label tells which one
// failed.
void check_each(Rovard& b, const std::string& what, std::initializer_list<u32> fns) {
  for (const u32 fn : fns) b.check(fmt::format("{:08X} {}", fn, what), fn);
}

TEST(RovardMovesLockstep, KindHooks) {
  for (const u32 heavy : {0u, 1u}) {
    for (const u32 hold : {0u, 1u, 2u, 3u, 4u, 5u}) {
      for (const u32 flag : {0u, 1u, 0x80000000u}) {
        Rovard b;
        b.answer(17, heavy);
        b.answer(18, hold);
        const std::string what = fmt::format("heavy {} hold {} flag {:X}", heavy, hold, flag);
        // r4 carries the second argument of a PowerPC call and a function is free to overwrite it,
        // so it is loaded again before each hook that takes the flag.
        b.cpu().regs.gpr[4] = flag;
        b.check("pickup " + what, 0x800E28E8);
        b.cpu().regs.gpr[4] = flag;
        b.check("drop " + what, 0x800E2A58);
        check_each(b, what, {0x800E29C8, 0x800E2A10});
      }
    }
  }
  for (const u8 status : {u8(0x00), u8(0xFE)}) {
    Rovard b;
    // 0xFE leaves only the lowest bit clear, so together with 0x00 it shows that the other bits
    // neither matter to the hooks nor get lost.
    rt::write8(b.cpu(), kFighter + 0x2224, status);
    b.word(0x222C, 1);
    b.word(0x2230, 1);
    check_each(b, fmt::format("status {:02X}", status), {0x800E2888, 0x800E28C8, 0x800E2AEC});
    // Points the fighter's attributes at another block for the rebuild. The pointer is written
    // again before the clone load, so both begin with the same one whatever the first stored.
    b.word(0x2D4, kLive);
    b.check("rebuild", 0x800E2B40);
    b.word(0x2D4, kLive);
    b.put_word(kLog, 0);
    // This hook is given the fighter data itself, so the check calls the helper directly with
    // kFighter; that is why the log is reset by hand just before.
    testing::expect_clean_check(b.bench, b.counts, "clone load", 0x800E2AAC, {kFighter});
  }
}

TEST(RovardMovesLockstep, NeutralEntriesAndSwitches) {
  for (const u32 answer : {0u, 1u, 0x80000000u}) {
    Rovard b;
    b.answer(7, answer);
    // Nonzero values in both words let an entry that clears them leave a trace, which a bench full
    // of zeros would not show.
    b.word(0x2204, 7);
    b.word(0x2200, 7);
    check_each(b, fmt::format("answer {:X}", answer), {0x800E2B80, 0x800E2C00, 0x800E3168, 0x800E31F4});
  }
}

TEST(RovardMovesLockstep, SideEntriesEndsAndLandings) {
  for (const u32 kind : {25u, 2u, 0u}) {
    for (const u32 answer : {0u, 1u, 2u}) {
      for (const f32 lag : {0.0f, -0.0f, 9.5f}) {
        Rovard b;
        b.answer(0, kind);
        b.answer(1, answer);
        b.answer(7, answer);
        b.attr(0x38, lag);
        b.attr(0x3C, lag);
        b.field(0x80, 2.25f);
        // A clear word lets the first entry spawn its start effect and set the word for kinds 25
        // and 2, so the second entry meets it already set. The removal comes third in the list and
        // clears it.
        b.word(0x222C, 0);
        b.word(0x2230, 1);
        check_each(b, fmt::format("kind {} answer {} lag {}", kind, answer, lag),
                   {0x800E32B0, 0x800E33E0, 0x800E3278, 0x800E384C, 0x800E3B1C, 0x800E3B3C, 0x800E3D44, 0x800E3DE4,
                    0x800E3E40});
      }
    }
  }
}

TEST(RovardMovesLockstep, KickEntriesEndsAndCollisions) {
  struct Case {
    const char* what;
    f32 friction_factor, multiplier;
  };
  const Case cases[] = {{"plain", 0.5f, 0.85f}, {"rounding", 1.1f, 0.7f}, {"NaN", kNaN, 1.0f}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 airborne : {0u, 1u}) {
      for (const u32 word : {0u, 1u}) {
        for (const u32 answer : {0u, 1u, 2u, 0x80000000u}) {
          Rovard b;
          b.attr(0x84, k.friction_factor);
          b.attr(0x88, k.friction_factor);
          b.attr(0x7C, 1.25f);
          b.attr(0x80, 0.75f);
          b.field(0x2344, k.multiplier);
          b.field(0x80, 1.1f);
          b.field(0x84, -2.2f);
          b.float_answer(5, 3.3f);
          b.float_answer(6, -4.4f);
          b.word(0xE0, airborne);
          b.word(0x10, 359);
          b.answer(1, answer);
          b.answer(7, answer);
          // The kick's ground entry runs first in the list and clears this hit counter; starting
          // from 0x8001 makes a missing or too narrow store visible.
          rt::write16(b.cpu(), kFighter + 0x2340, 0x8001);
          const std::string what = fmt::format("airborne {} word {} answer {}", airborne, word, answer);
          for (const u32 fn :
               {0x800E4040u, 0x800E40D8u, 0x800E415Cu, 0x800E4268u, 0x800E42A4u, 0x800E42E0u, 0x800E4354u,
                0x800E4390u, 0x800E43CCu, 0x800E449Cu, 0x800E455Cu, 0x800E45E4u, 0x800E4618u, 0x800E4678u,
                0x800E4698u, 0x800E47B0u, 0x800E4838u, 0x800E48BCu, 0x800E493Cu, 0x800E495Cu, 0x800E49DCu}) {
            // These words and the effect request are written again for each function, as entries
            // clear them and the toggle uses up the request. Otherwise only the first functions in
            // the list would see the set words.
            b.word(0x2200, word);
            b.word(0x2204, word);
            b.word(0x2208, word);
            b.put_word(kFighter + 0x2210, 0x40000000);
            b.check(fmt::format("{:08X} {}", fn, what), fn);
          }
        }
      }
    }
  });
}

TEST(RovardMovesLockstep, UpRiseCatchHoldAndRelease) {
  for (const u32 airborne : {0u, 1u, 2u}) {
    for (const u32 landed : {0u, 1u, 0x80000000u}) {
      for (const u8 bits : {u8(0x00), u8(0x40), u8(0xBF), u8(0xFF)}) {
        for (const u32 cliff : {0u, 1u, 0x80000000u}) {
          Rovard b;
          b.word(0xE0, airborne);
          b.answer(19, landed);
          b.answer(20, cliff);
          b.answer(7, landed);
          b.answer(1, landed);
          b.put_word(kFighter + 0x2340, 0x55550011 | u32(bits) << 8);
          rt::write8(b.cpu(), kFighter + 0x221B, bits);
          // The other fighter gets the same ground or air word as Rovard, so releases that look at
          // the opponent's own state see each value as well.
          b.put_word(kOpp + 0xE0, airborne);
          b.word(0x2200, cliff);
          b.field(0x620, -0.9f);
          b.float_answer(10, -1.0f);
          const std::string what =
              fmt::format("airborne {} landed {} bits {:02X} cliff {}", airborne, landed, bits, cliff);
          for (const u32 fn :
               {0x800E4A78u, 0x800E4B00u, 0x800E4CF4u, 0x800E4D7Cu, 0x800E4E1Cu, 0x800E4EE8u, 0x800E4F48u, 0x800E50D8u,
                0x800E5128u, 0x800E51F8u, 0x800E523Cu, 0x800E526Cu, 0x800E5310u, 0x800E54B8u, 0x800E550Cu}) {
            // The rise and catch functions change these flags and this word, so each function gets
            // the combination named in the label.
            b.put_word(kFighter + 0x2340, 0x55550011 | u32(bits) << 8);
            b.word(0x2200, cliff);
            b.check(fmt::format("{:08X} {}", fn, what), fn);
          }
        }
      }
    }
  }
  // One plain run of the ground version of the rise. All the numbers are exact binary fractions,
  // so a mismatch here points to the steps and not to rounding.
  Rovard b;
  b.field(0x2344, 0.5f);
  b.field(0x2348, -0.25f);
  b.answer(11, 0);
  b.float_answer(12, 0.125f);
  b.float_answer(13, 0.0625f);
  b.float_answer(5, 1.0f);
  b.float_answer(6, 2.0f);
  b.check("ground rise drift", 0x800E4BF8);
}

TEST(RovardMovesLockstep, EmptyCallbacksChangeNothing) {
  // Each of these addresses is followed four bytes later by another function, which leaves room
  // for a single PowerPC instruction: the return. The port therefore must store nothing and call
  // nothing.
  for (const u32 fn :
       {0x800E2E38u, 0x800E3B0Cu, 0x800E3B10u, 0x800E3B14u, 0x800E3B18u, 0x800E5234u, 0x800E5238u, 0x800E5384u}) {
    Rovard b;
    b.check(fmt::format("empty {:08X}", fn), fn);
  }
}

}  // namespace
}  // namespace korv::game::ft_rovard_moves_lockstep_test
