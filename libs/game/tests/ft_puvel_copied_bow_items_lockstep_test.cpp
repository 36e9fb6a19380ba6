// The copier's copied bow move's item routines in lockstep against guest
// code written from their steps, in both floating-point modes: the state
// index and the flag query over copy kinds, state ids just outside the six
// (unsigned differences) and the empty GObj, fighter and bow; the forget and
// remove routines over empty and held words; the two creations over the
// request, the held item and a failed creation, with their return sites;
// the shot with its positions, draw and held item put back; the entries
// with the bow made, held or failed and the air's fall value; the draw's
// growth to its cap and the release on the button let go; the air
// release's end, fall or special fall over the fall value; and the release
// states' switches, which shoot first and land only on exactly 1.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "puvel_lockstep_stand_ins.h"
#include "rt/access.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

// Global scope matters here too: the definition is looked up outside the korv namespace.
const korv::testing::GuestCode& guest_code_ft_puvel_copied_bow_items_lockstep();

namespace korv::game::ft_puvel_copied_bow_items_lockstep_test {
namespace {

using puvel_lockstep::answers_r3;
using puvel_lockstep::kLog;
using puvel_lockstep::logged;
using puvel_lockstep::logged_then_stores;

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000, kParts = 0x80A40000;
constexpr u32 kAnswers = 0x80A70000;
constexpr u32 kFramesLeft = kAnswers + 16;
// Answers to the two creations and the two ground tests. Zero in a creation's word stands for a
// failed creation.
constexpr u32 kArrowMade = kAnswers, kBowMade = kAnswers + 4, kGrounded = kAnswers + 8, kLanded = kAnswers + 12;
constexpr u32 kMovedFrame = 0x42050000;
constexpr u32 kSeen = 0x80A78000;  // where the shot's stand-in copies the second position
constexpr u32 kSda2 = 0x804DF9E0;
constexpr u32 kArrowJoint = 0x80C02700, kBowJoint = 0x80C02C00;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

constexpr u32 kIndex = 0x800FB394, kForgetArrow = 0x800FB418, kForgetBow = 0x800FB444, kFlag = 0x800FB470;
constexpr u32 kMakeArrow = 0x800FB500, kMakeBow = 0x800FB5F4, kShoot = 0x800FB6DC;
constexpr u32 kRemoveArrow = 0x800FB800, kRemoveBow = 0x800FB840;
constexpr u32 kStartIasa = 0x800FC374, kAirStartIasa = 0x800FC540;
constexpr u32 kEnter = 0x800FB880, kAirEnter = 0x800FBA00, kAirEndAnim = 0x800FC274, kEndColl = 0x800FC934,
              kAirEndColl = 0x800FCB58;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The joint's world position: the joint's address tells which, and the z
// is far from the one the shot hands on.
void joint_position(rt::Cpu& c) {
  logged<0x8000B1CC, 3>(c);
  const bool bow = c.regs.gpr[3] == kBowJoint;
  // The output goes where r5 points. The bow's x is close to the single-precision limit and the
  // arrow's y is NaN, so arithmetic or a needless conversion on the way to the shot would leave a
  // trace.
  rt::write32(c, c.regs.gpr[5], bits(bow ? 3.0e38f : -12.375f));
  rt::write32(c, c.regs.gpr[5] + 4, bits(bow ? 0.1f : kNaN));
  rt::write32(c, c.regs.gpr[5] + 8, bits(-77.0f));
}
// The shot takes the arrow and the fighter's held item changes meanwhile.
void arrow_shot(rt::Cpu& c) {
  logged<0x802A850C, 3, 3, 4>(c);
  // The position is copied to a fixed place because the caller's buffer need not outlast the call.
  // This way the coordinates themselves can be compared and not just their address.
  for (u32 n = 0; n < 3; ++n) rt::write32(c, kSeen + 4 * n, rt::read32(c, c.regs.gpr[5] + 4 * n));
  // Replaces the fighter's held item in the middle of the shot. A routine that does not save the
  // word beforehand and write it back afterwards leaves 0x80BEEF00 behind.
  rt::write32(c, kFighter + 0x1974, 0x80BEEF00);
}

// The same arrangement as for the electric projectile, with a parts table, two held items and
// marked preserved registers added. Each test writes the words its routine reads and then calls
// check().
struct BowItemsLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  BowItemsLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_puvel_copied_bow_items_lockstep());
    bench.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelspecialhestor");
    // The two creations share the answer mechanism with the ground tests, so a test can make
    // either one fail by storing 0 before the check.
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x8000B1CC, joint_position, rt::return_kind::none},
        {0x802A83E0, answers_r3<0x802A83E0, 4, kArrowMade>, rt::return_kind::r3},
        {0x802AF1A4, answers_r3<0x802AF1A4, 4, kBowMade>, rt::return_kind::r3},
        {0x802A850C, arrow_shot, rt::return_kind::none},
        {0x802A8A7C, logged<0x802A8A7C, 1>, rt::return_kind::none},
        {0x802AF304, logged<0x802AF304, 1>, rt::return_kind::none},
        {0x80094818, logged<0x80094818, 2>, rt::return_kind::none},
        {0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, rt::return_kind::none},
        {0x8006EBA4, logged<0x8006EBA4, 1>, rt::return_kind::none},
        {0x8007D5D4, logged_then_stores<0x8007D5D4, 1, 0, kFighter + 0x894, kMovedFrame>, rt::return_kind::none},
        {0x8007D7FC, logged_then_stores<0x8007D7FC, 1, 0, kFighter + 0x894, kMovedFrame>, rt::return_kind::none},
        {0x80082708, answers_r3<0x80082708, 1, kGrounded>, rt::return_kind::r3},
        {0x80081D0C, answers_r3<0x80081D0C, 1, kLanded>, rt::return_kind::r3},
        {0x8006F238, answers_r3<0x8006F238, 1, kFramesLeft>, rt::return_kind::r3},
        {0x8006F190, logged<0x8006F190, 1, 1>, rt::return_kind::none},
        {0x8008A2BC, logged<0x8008A2BC, 1>, rt::return_kind::none},
        {0x800CC730, logged<0x800CC730, 1>, rt::return_kind::none},
        {0x80096900, logged<0x80096900, 4, 2>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSda2 - 0x65D8, 0.0f);
    set(kSda2 - 0x65D4, 2.75f);
    set(kSda2 - 0x65D0, 1.0f);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    rt::write32(c, kFighter + 0x5E8, kParts);
    // The table has 16-byte entries: 0x270 is entry 39 and 0x2C0 is entry 44.
    rt::write32(c, kParts + 0x270, kArrowJoint);
    rt::write32(c, kParts + 0x2C0, kBowJoint);
    // Ten attribute words with inexact, distinct values. Kind 6 uses the first five and kind 20
    // the same layout 0x14 further on, so the fall values are at 0x270 and 0x284.
    for (u32 off = 0x268; off < 0x290; off += 4) set(kAttrs + off, 1.0f / 3.0f + f32(off - 0x268));
    // The four integer ids replace float values from the loop above, so they have to come after
    // it. Two have the top bit set, which shows whether the full word is passed on.
    rt::write32(c, kAttrs + 0x274, 0x8000008C);
    rt::write32(c, kAttrs + 0x278, 0x8E);
    rt::write32(c, kAttrs + 0x288, 0x8D);
    rt::write32(c, kAttrs + 0x28C, 0x8000008F);
    // Fills the copied-move words with a pattern that shows missed clears. This covers the kind,
    // both item words and the draw, so tests set those they rely on.
    for (u32 off = 0x2200; off < 0x2360; off += 4) rt::write32(c, kFighter + off, 0xA5A5A5A5);
    set(kFighter + 0x2C, -1.0f);
    set(kFighter + 0x2344, 0.6f);
    word(0x1974, 0x80B0B000);
    for (u32 n = 0; n < 32; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
    // r14 to r31 must be preserved by a callee. Each gets its own value, so a register that is
    // restored wrongly or swapped with another is noticed.
    for (u32 n = 14; n < 32; ++n) c.regs.gpr[n] = 0x81000000 + n;
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void word(u32 off, u32 v) { rt::write32(cpu(), kFighter + off, v); }
  void answer(u32 at, u32 v) { rt::write32(cpu(), at, v); }
  // The object in r3 can be replaced, which lets the tests pass 0 or a GObj without a fighter.
  void check(const std::string& what, u32 fn, u32 r3 = kGObj) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {r3});
  }
};

TEST_P(BowItemsLockstep, StateIndexAndFlagQuery) {
  // The six states are 401 to 406 for kind 6 and 514 to 519 for kind 20. One state on each side is
  // included. 0x80000191 is 401 with the top bit set, which an unsigned difference must reject.
  const u32 states[] = {400, 401, 403, 406, 407, 513, 514, 519, 520, 0, 0x80000191};
  for (const u32 kind : {6u, 20u, 4u, 7u, 21u, 0x80000006u}) {
    for (const u32 state : states) {
      for (const u32 bow : {0u, 0x80B00000u}) {
        for (const u8 flags : {u8(0x00), u8(0x02), u8(0xFD), u8(0xFF)}) {
          word(0x2238, kind);
          word(0x10, state);
          word(0x22A4, bow);
          rt::write8(cpu(), kFighter + 0x2071, flags);
          // The neighbouring byte gets the complement, 0xFD beside 0x02 for example, so a read of
          // the wrong byte gives the opposite bit.
          rt::write8(cpu(), kFighter + 0x2070, u8(~flags));
          for (const u32 fn : {kIndex, kFlag})
            check(fmt::format("{:#x} kind {:#x} state {} bow {:#x} flags {:#x}", fn, kind, state, bow, flags), fn);
        }
      }
    }
  }
  // No GObj, or a GObj without a fighter.
  rt::write32(cpu(), 0x80A18000 + 0x2C, 0);
  for (const u32 fn : {kIndex, kFlag}) {
    // Both ways to have no fighter are tried: r3 itself is zero, or it points to a second GObj
    // whose link at 0x2C is zero.
    check(fmt::format("{:#x} no GObj", fn), fn, 0);
    check(fmt::format("{:#x} no fighter", fn), fn, 0x80A18000);
  }
}

TEST_P(BowItemsLockstep, ForgetAndRemove) {
  rt::write32(cpu(), 0x80A18000 + 0x2C, 0);
  // The value 1 is no usable address. It checks that the routines test the word for zero and
  // otherwise hand it on without reading through it.
  for (const u32 held : {0u, 0x80B00000u, 1u}) {
    for (const u32 fn : {kForgetArrow, kForgetBow, kRemoveArrow, kRemoveBow}) {
      // Both item words are filled each time, so a routine that touches the other item's word is
      // caught as well.
      word(0x22A0, held);
      word(0x22A4, held);
      check(fmt::format("{:#x} held {:#x}", fn, held), fn);
      // Only the forget routines are tried without a GObj or fighter; the remove routines are
      // always given a valid one here.
      if (fn == kForgetArrow || fn == kForgetBow) {
        check(fmt::format("{:#x} held {:#x} no GObj", fn, held), fn, 0);
        check(fmt::format("{:#x} held {:#x} no fighter", fn, held), fn, 0x80A18000);
      }
    }
  }
}

TEST_P(BowItemsLockstep, ArrowMadeOnRequest) {
  for (const u32 kind : {6u, 20u}) {
    // As with the other script words, 2 and 0x80000001 find out whether the request must be
    // exactly 1 or merely nonzero.
    for (const u32 request : {0u, 1u, 2u, 0x80000001u}) {
      for (const u32 arrow : {0u, 0x80B10000u}) {
        for (const u32 made : {0u, 0x80B20000u}) {
          word(0x2238, kind);
          word(0x2200, request);
          word(0x22A0, arrow);
          // Markers in the two callback words show whether they are written in each combination of
          // request, held arrow and failed creation.
          word(0x21E4, 0x11111111);
          word(0x21DC, 0x22222222);
          answer(kArrowMade, made);
          check(fmt::format("kind {} request {:#x} arrow {:#x} made {:#x}", kind, request, arrow, made), kMakeArrow);
        }
      }
    }
  }
}

TEST_P(BowItemsLockstep, BowMadeUnlessHeld) {
  for (const u32 kind : {6u, 20u}) {
    for (const u32 bow : {0u, 0x80B10000u}) {
      // There is no request word in this case. What varies is whether a bow is already held and
      // whether the creation succeeds.
      for (const u32 made : {0u, 0x80B20000u}) {
        word(0x2238, kind);
        word(0x22A4, bow);
        word(0x21E4, 0x11111111);
        word(0x21DC, 0x22222222);
        answer(kBowMade, made);
        check(fmt::format("kind {} bow {:#x} made {:#x}", kind, bow, made), kMakeBow);
      }
    }
  }
}

TEST_P(BowItemsLockstep, ShotPutsTheHeldItemBack) {
  for (const u32 kind : {6u, 20u}) {
    for (const u32 request : {0u, 1u, 2u, 0x80000001u}) {
      for (const u32 arrow : {0u, 0x80B10000u}) {
        // The draw is handed on as a float. NaN and -0.0 show whether its bits survive the trip.
        for (const f32 draw : {0.6f, kNaN, -0.0f}) {
          word(0x2238, kind);
          word(0x2204, request);
          word(0x22A0, arrow);
          word(0x1974, 0x80B0B000);
          set(kFighter + 0x2344, draw);
          check(fmt::format("kind {} request {:#x} arrow {:#x} draw {}", kind, request, arrow, draw), kShoot);
        }
      }
    }
  }
}

TEST_P(BowItemsLockstep, EntriesStartTheDrawOrEndAtOnce) {
  for (const u32 kind : {6u, 20u}) {
    for (const u32 bow : {0u, 0x80B10000u}) {
      for (const u32 made : {0u, 0x80B20000u}) {
        // Both kinds' fall values get the same number further down, so the case depends on the
        // value and not on which block is read.
        for (const f32 value : {0.0f, kNaN, 0.5f}) {
          for (const u32 fn : {kEnter, kAirEnter}) {
            word(0x2238, kind);
            // The arrow word starts nonzero and word 0x2358 holds the pattern, so anything the
            // entry clears or sets there is visible.
            word(0x22A0, 0x80B30000);
            word(0x22A4, bow);
            word(0x2358, 0xA5A5A5A5);
            set(kFighter + 0x84, -3.5f);
            answer(kBowMade, made);
            set(kAttrs + 0x270, value);
            set(kAttrs + 0x284, value);
            check(fmt::format("{:#x} kind {} bow {:#x} made {:#x} value {}", fn, kind, bow, made, value), fn);
          }
        }
      }
    }
  }
}

TEST_P(BowItemsLockstep, DrawGrowsToItsCapAndReleasesWithTheButton) {
  // The value 1/3 is what the fixture stores at attribute 0x268, and 1/3 - 1 lies one below it, so
  // the growth is tried at that limit and just under it. 3.0e38 starts far above it.
  const f32 draws[] = {0.6f, 1.0f / 3.0f - 1.0f, 1.0f / 3.0f, 3.0e38f, kNaN, -0.0f};
  for (const u32 kind : {6u, 20u}) {
    for (const f32 marker : {0.0f, -0.0f, 1.0f, kNaN}) {
      for (const f32 drawn : draws) {
        // Bit 0x200 is the button. 0xFFFFFDFF has every other bit set, so a test of the whole word
        // would take the button as still held.
        for (const u32 buttons : {0u, 0x200u, 0xFFFFFDFFu}) {
          for (const u32 fn : {kStartIasa, kAirStartIasa}) {
            word(0x2238, kind);
            set(kFighter + 0x2340, marker);
            set(kFighter + 0x2344, drawn);
            word(0x65C, buttons);
            check(fmt::format("{:#x} kind {} marker {} drawn {} buttons {:#x}", fn, kind, marker, drawn, buttons), fn);
          }
        }
      }
    }
  }
}

TEST_P(BowItemsLockstep, AirReleaseEndsInAFallByTheFallValue) {
  for (const u32 kind : {6u, 20u}) {
    // Only zero means that the animation has ended. 0x80000000 catches a signed comparison.
    for (const u32 left : {0u, 1u, 0x80000000u}) {
      for (const f32 value : {0.0f, -0.0f, kNaN, 0.5f}) {
        for (const f32 constant : {0.0f, kNaN}) {
          word(0x2238, kind);
          // Both items are held again for each case, since the end of the release may clear them.
          word(0x22A0, 0x80B10000);
          word(0x22A4, 0x80B20000);
          answer(kFramesLeft, left);
          set(kAttrs + 0x270, value);
          set(kAttrs + 0x284, value);
          set(kSda2 - 0x65D8, constant);
          check(fmt::format("kind {} left {:#x} value {} constant {}", kind, left, value, constant), kAirEndAnim);
        }
      }
    }
  }
}

TEST_P(BowItemsLockstep, ReleaseSwitchesShootFirstAndLandOnlyOnExactlyOne) {
  // 0x80000014 is 20 with the top bit set and must not be taken for kind 20.
  for (const u32 kind : {6u, 20u, 0x80000014u}) {
    for (const u32 result : {0u, 1u, 2u, 0x80000001u, 0xFFFFFFFFu}) {
      // Run with and without a pending shot, so the log shows the shot's place before the switch
      // as well as a switch with no shot.
      for (const u32 request : {0u, 1u}) {
        word(0x2238, kind);
        answer(kGrounded, result);
        answer(kLanded, result);
        set(kFighter + 0x894, 17.625f);
        for (const u32 fn : {kEndColl, kAirEndColl}) {
          // Request, arrow and held item are restored for each routine; otherwise the air routine
          // would start with what the ground routine's shot left behind.
          word(0x2204, request);
          word(0x22A0, 0x80B10000);
          word(0x1974, 0x80B0B000);
          check(fmt::format("{:#x} kind {:#x} result {:#x} request {}", fn, kind, result, request), fn);
        }
      }
    }
  }
}

// Gives two full runs of the suite, one for each floating-point mode that the constructor sets.
INSTANTIATE_TEST_SUITE_P(FpModes, BowItemsLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_puvel_copied_bow_items_lockstep_test
