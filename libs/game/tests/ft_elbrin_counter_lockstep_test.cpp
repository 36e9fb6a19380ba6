// Elbrin's counter in lockstep against guest code written from its steps:
// the entries, the window that installs the region (the mode bit set after
// the installation, the factors read twice) and the end of the window, the
// physics, the ground/air switches of the wait (the region again while the
// window is open) and of the counter attack, the clone kind's damage
// hand-over per active hitbox, and the counter callback: the turn, the
// truncated damage product, the dynamics source, the effect once per state
// by kind (three sites of the part look-up, two of the spawn) and the
// cleared hooks; floating-point cases in both modes.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"
#include "state_change_lockstep.h"

// Compares the counter special's functions, each named by its guest address, with guest code. Each
// case builds a fresh bench whose constructor puts logging host functions at the callees'
// addresses and fills the constants, the fighter record and the attribute block with known values.
// The test then overwrites the few words its case is about and calls check with one function's
// address. Answers set by slot number steer the branches that depend on a callee's result. Some
// callees also change the fighter record, so a value read on the wrong side of a call comes out
// different.
const korv::testing::GuestCode& guest_code_ft_elbrin_counter_lockstep();

namespace korv::game::ft_elbrin_counter_lockstep_test {
namespace {

using fighter_kind_lockstep::bits;
using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::logged_with_sp;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kEnter = 0x801389CC, kAirEnter = 0x80138A30, kAnim = 0x80138AA8, kAirAnim = 0x80138B64;
// kIasa and kAirIasa lie four bytes apart, and so do kHitIasa and kAirHitIasa, which leaves each
// of them room for a single PowerPC instruction.
constexpr u32 kIasa = 0x80138C20, kAirIasa = 0x80138C24, kPhys = 0x80138C28, kAirPhys = 0x80138C5C;
constexpr u32 kColl = 0x80138CC0, kAirColl = 0x80138CFC, kWaitToAir = 0x80138D38, kWaitToGround = 0x80138DD0;
constexpr u32 kHitAnim = 0x80138E68, kAirHitAnim = 0x80138F14, kHitIasa = 0x80138FC0, kAirHitIasa = 0x80138FC4;
constexpr u32 kHitPhys = 0x80138FC8, kAirHitPhys = 0x80138FE8, kHitColl = 0x80139008, kAirHitColl = 0x80139044;
constexpr u32 kHitToAir = 0x80139080, kHitToGround = 0x801390E0, kCounter = 0x80139140;
constexpr u32 kParts = 0x80A40000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Takes the address of one of the unit's own switches and only logs the call, so a collision case
// shows which switch was chosen without running it.
template <u32 Addr>
void own(rt::Cpu& c) {
  testing::log_guest_registers(c, fighter_kind_lockstep::kLog, Addr, 1, 0);
}

// Moves the animation frame at 0x894 from the bench's 11.5 to 21.75 during the call, so a switch
// that reads the frame before the call passes on another number than one that reads it after.
template <u32 Addr>
void situation(rt::Cpu& c) {
  testing::log_guest_registers(c, fighter_kind_lockstep::kLog, Addr, 1, 0);
  rt::write32(c, kFighter + 0x894, bits(21.75f));
}

// The region installation sets the active bit and clears four others.
void install_region(rt::Cpu& c) {
  testing::log_guest_registers(c, fighter_kind_lockstep::kLog, 0x8007B1B8, 3, 0);
  // The window word as the installation sees it, for the comparison.
  rt::write32(c, kFighter + 0x3000, rt::read32(c, kFighter + 0x2204));
  const u8 flags = rt::read8(c, kFighter + 0x221B);
  // The bit is set first and the mask applied second: 0x35 | 0x80 is 0xB5, and without 0x78 that
  // leaves 0x85. 0xFF becomes 0x87, so the low three bits survive.
  rt::write8(c, kFighter + 0x221B, u8((flags | 0x80) & ~0x78));
}

// The part index of part id r4: the id plus 3, so the two parts differ.
void bone_index(rt::Cpu& c) {
  testing::log_guest_registers(c, fighter_kind_lockstep::kLog, 0x8007500C, 2, 0);
  c.regs.gpr[3] = c.regs.gpr[4] + 3;
}

// Fills the vector whose address is in r5. Its three components differ, so a swapped one shows in
// what is computed from them.
void joint_position(rt::Cpu& c) {
  testing::log_guest_registers(c, fighter_kind_lockstep::kLog, 0x8000B1CC, 2, 0);
  const u32 v = c.regs.gpr[5];
  rt::write32(c, v, bits(1.25f));
  rt::write32(c, v + 4, bits(-2.5f));
  rt::write32(c, v + 8, bits(0.75f));
}

// The damage setter moves the counter on by 30 frames, so that a counter
// read once for all capsules shows.
void set_damage(rt::Cpu& c) {
  fighter_kind_lockstep::logged_with_sp<0x8007ABD0, 3, 0>(c);
  // Starting from 19, the first active capsule finds 19 and the next 49. The sum is unsigned, so
  // 0x7FFFFFFF moves on to 0x8000001D.
  rt::write32(c, kFighter + 0x2340, rt::read32(c, kFighter + 0x2340) + 30);
}

// Chooses whether the unit's four switches run themselves or are replaced by loggers. The
// collision cases replace them; the other tests here let them run.
enum class Callees { ported, stand_ins };

struct Counter : fighter_kind_lockstep::KindBench {
  explicit Counter(Callees callees = Callees::ported)
      : KindBench(guest_code_ft_elbrin_counter_lockstep(), {"vantor/ft/kinds/ftElbrin/ftelbrinspeciallw"}) {
    port(0x800693AC, state_change_lockstep::changes_fighter_state<logged_with_sp<0x800693AC, 4, 3>>, none);
    port(0x8006EBA4, logged_with_sp<0x8006EBA4, 1, 0>, none);
    port(0x8006F238, logged_with_sp<0x8006F238, 1, 0, 0>, r3);
    port(0x8008A2BC, logged_with_sp<0x8008A2BC, 1, 0>, none);
    port(0x800CC730, logged_with_sp<0x800CC730, 1, 0>, none);
    port(0x80084F3C, logged_with_sp<0x80084F3C, 1, 0>, none);
    port(0x80084EEC, logged_with_sp<0x80084EEC, 1, 0>, none);
    port(0x8007AEE0, logged_with_sp<0x8007AEE0, 1, 0>, none);
    port(0x8007D494, logged_with_sp<0x8007D494, 1, 2>, none);
    port(0x8007CE94, logged_with_sp<0x8007CE94, 1, 1>, none);
    // This callee and the next share answer slot 2, and 0x80081D0C has slot 1. Slot 0 answers the
    // animation check and slot 5 gives the kind.
    port(0x800827A0, logged_with_sp<0x800827A0, 1, 0, 2>, r3);
    port(0x80082708, logged_with_sp<0x80082708, 1, 0, 2>, r3);
    port(0x80081D0C, logged_with_sp<0x80081D0C, 1, 0, 1>, r3);
    port(0x8007D5D4, situation<0x8007D5D4>, none);
    port(0x8007D7FC, situation<0x8007D7FC>, none);
    port(0x8007B1B8, install_region, none);
    port(0x800872A4, logged_with_sp<0x800872A4, 1, 0, 5>, r3);
    port(0x8007ABD0, set_damage, none);
    port(0x8007500C, bone_index, r3);
    port(0x8000B1CC, joint_position, none);
    port(0x800119DC, logged_with_sp<0x800119DC, 2, 3, -1, -1, 3>, none);
    port(0x8005FDDC, logged_with_sp<0x8005FDDC, 4, 0>, r3);
    if (callees == Callees::stand_ins) {
      // Only the first element spells out its type; the ones in bare braces take theirs from it,
      // so it has to stay first or pass the type on.
      for (const auto& [addr, fn] : {std::pair<u32, rt::HostFn>{kWaitToAir, own<kWaitToAir>},
                                     {kWaitToGround, own<kWaitToGround>},
                                     {kHitToAir, own<kHitToAir>},
                                     {kHitToGround, own<kHitToGround>}}) {
        port(addr, fn, none);
      }
    }
    constant(-0x7000, 0.0f);
    constant(-0x6FFC, 1.0f);
    constant(-0x6FF8, 0.9f);
    constant(-0x6FF4, 0.02f);
    // This constant and the next are doubles of eight bytes, so the offsets step by 8 here and by
    // 4 above.
    constant(-0x6FF0, 3.141592653589793);
    constant(-0x6FE8, 3.0);
    // Together the two words form the double 2^52 + 2^31, which PowerPC code subtracts when it
    // turns a signed integer into a floating-point number.
    put_word(fighter_kind_lockstep::kSda2 - 0x6FE0, 0x43300000);
    put_word(fighter_kind_lockstep::kSda2 - 0x6FDC, 0x80000000);
    word(0x5E8, kParts);
    // Each entry holds a different address, so a look-up with the wrong index returns a different
    // joint.
    for (u32 i = 0; i < 0x400; i += 4) put_word(kParts + i, 0x80B00000 + i);
    answer(5, 18);
    field(0x2C, 1.0f);
    field(0x80, -5.5f);
    field(0x84, 2.25f);
    field(0x894, 11.5f);
    field(0x19AC, -1.0f);
    word(0x19A4, 13);
    // Distinct non-zero patterns, so that a word that should be cleared or replaced cannot look
    // right by chance.
    word(0x21BC, 0x11111111);
    word(0x21D4, 0x22222222);
    word(0x21D8, 0x33333333);
    word(0x2204, 0x44444444);
    word(0x2340, 0x55555555);
    rt::write8(cpu(), kFighter + 0x221B, 0x35);
    // Each offset gets its own value, so a read from the wrong attribute shows. The two overrides
    // must follow the loop, which would otherwise leave 19.15 at 0x4C and 23.15 at 0x5C.
    for (u32 i = 0; i < 0x98; i += 4) attr(i, 0.25f * f32(i) + 0.15f);
    attr(0x4C, 1.75f);
    attr(0x5C, 1.5f);
  }
};

TEST(ElbrinCounterLockstep, EntriesAndPhysics) {
  const struct {
    std::string what;
    f32 vx, divisor;
  } cases[] = {{"plain", -5.5f, 1.75f}, {"zero divisor", 3.0f, 0.0f}, {"NaN", kNaN, 2.0f}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const auto& c) {
    // The functions without a division run over the same inputs too, including the NaN speed and
    // the zero divisor, where 3.0 / 0.0 is an infinity.
    for (const u32 fn :
         {kEnter, kAirEnter, kPhys, kAirPhys, kHitPhys, kAirHitPhys, kIasa, kAirIasa, kHitIasa, kAirHitIasa}) {
      Counter b;
      b.field(0x80, c.vx);
      b.attr(0x4C, c.divisor);
      b.check(fmt::format("{:08X}", fn), fn);
    }
  });
}

TEST(ElbrinCounterLockstep, WindowInstallsTheRegionAndItsEndClearsTheActiveBit) {
  for (const u32 fn : {kAnim, kAirAnim}) {
    // 0x80000001 shares its low bits with 1, and 0x100 has a zero low byte, so a comparison of
    // less than the whole word shows.
    for (const u32 window : {0u, 1u, 2u, 3u, 0x80000001u, 0x100u}) {
      for (const u8 flags : {u8(0x00), u8(0xFF), u8(0x35), u8(0xC0)}) {
        for (const u32 left : {0u, 1u}) {
          Counter b;
          b.word(0x2204, window);
          rt::write8(b.cpu(), kFighter + 0x221B, flags);
          b.answer(0, left);
          b.check(fmt::format("anim {:08X} window {:X} flags {:02X} left {}", fn, window, flags, left), fn);
        }
      }
    }
  }
}

TEST(ElbrinCounterLockstep, CollisionsOverTheAnswers) {
  for (const u32 fn : {kColl, kAirColl, kHitColl, kAirHitColl}) {
    for (const u32 answer : {0u, 1u, 0x80000000u}) {
      Counter b(Callees::stand_ins);
      // Both slots get the same answer, so the case holds whichever of the ground and air checks
      // the function asks. 0x80000000 is non-zero with its low bits clear.
      b.answer(1, answer);
      b.answer(2, answer);
      b.check(fmt::format("coll {:08X} answer {:X}", fn, answer), fn);
    }
  }
}

TEST(ElbrinCounterLockstep, SwitchesKeepTheFrameAndTheOpenWindowsRegion) {
  for (const u32 fn : {kWaitToAir, kWaitToGround, kHitToAir, kHitToGround}) {
    for (const u32 window : {0u, 1u, 2u, 0x80000002u}) {
      // The switches run themselves here, on the bench whose situation changes move the frame.
      Counter b;
      b.word(0x2204, window);
      b.check(fmt::format("switch {:08X} window {:X}", fn, window), fn);
    }
  }
}

TEST(ElbrinCounterLockstep, CloneKindHandsTheCounterDamageToActiveHitboxes) {
  struct Case {
    std::string what;
    u32 damage, kind;
    std::array<u32, 4> states;
  };
  // A hitbox counts as active only when its state word is exactly 1: the row with none active uses
  // 0, 2, 0x80000001 and 0x101. The last kind is 26 with the top bit set, which must not pass for
  // the clone.
  const Case cases[] = {
      {"clone", 19, 26, {1, 0, 1, 2}},
      {"clone, all", 7, 26, {1, 1, 1, 1}},
      {"clone, none active", 7, 26, {0, 2, 0x80000001u, 0x101}},
      {"clone, zero damage", 0, 26, {1, 1, 1, 1}},
      {"clone, negative", u32(-4), 26, {1, 1, 1, 1}},
      {"clone, largest", 0x7FFFFFFF, 26, {1, 0, 0, 1}},
      {"own kind", 19, 18, {1, 1, 1, 1}},
      {"other kind", 19, 0x8000001A, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    for (const u32 fn : {kHitAnim, kAirHitAnim}) {
      for (const u32 left : {0u, 1u}) {
        Counter b;
        b.word(0x2340, c.damage);
        b.answer(5, c.kind);
        // The four hitbox records are 0x138 bytes apart, so their state words lie at 0x914, 0xA4C,
        // 0xB84 and 0xCBC.
        for (u32 i = 0; i < 4; ++i) b.word(0x914 + 0x138 * i, c.states[i]);
        b.answer(0, left);
        b.check(fmt::format("{} {:08X} left {}", c.what, fn, left), fn);
      }
    }
  }
}

struct CallbackCase {
  std::string what;
  u32 caught;
  f32 factor, direction;
};

TEST(ElbrinCounterLockstep, CounterCallbackTurnsScoresAndSpawnsOncePerState) {
  // 7 times 1.5 is 10.5 and truncates to 10, while -9 times 1.5 is -13.5 and truncates to -13.
  // 0x01000001 is 16777217, which a 32-bit float cannot hold; it rounds to 16777216.
  const CallbackCase cases[] = {
      {"seven times 1.5", 7, 1.5f, -1.0f},    {"truncates to zero", 1, 0.25f, 1.0f},
      {"zero caught", 0, 1.5f, -1.0f},        {"negative caught", u32(-9), 1.5f, 1.0f},
      {"saturates", 0x7FFFFFFF, 4.0f, -1.0f}, {"negative factor", 40, -0.75f, 1.0f},
      {"NaN factor", 40, kNaN, kNaN},         {"large caught rounds", 0x01000001, 1.0f, -0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const CallbackCase& c) {
    for (const u32 kind : {18u, 26u, 0u, 0x80000012u}) {
      // 0x80 sets just the bit that marks the effect as spawned, and 0x7F sets the other seven, so
      // a test of the wrong bit shows.
      for (const u8 flags : {u8(0x00), u8(0x80), u8(0x7F)}) {
        for (const u32 airborne : {0u, 1u}) {
          Counter b;
          b.word(0x19A4, c.caught);
          b.attr(0x5C, c.factor);
          b.field(0x19AC, c.direction);
          b.answer(5, kind);
          rt::write8(b.cpu(), kFighter + 0x2219, flags);
          b.word(0xE0, airborne);
          b.check(fmt::format("kind {:X} flags {:02X} airborne {}", kind, flags, airborne), kCounter);
        }
      }
    }
  });
}

}  // namespace
}  // namespace korv::game::ft_elbrin_counter_lockstep_test
