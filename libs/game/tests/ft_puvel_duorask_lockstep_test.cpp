// The copier's ice throw in lockstep against guest code written from its
// steps, in both floating-point modes: the item forgotten only when it is
// the one held, dropped only when there is one, the entries with the hop of
// the first air use and the lower spawn of later ones, the per-frame
// callback's launch and form (the launch's sound from the first call site of
// the sound routine, the form's from the second; the spawn point's fused
// multiply-add and sums over NaNs and signed zeros; a failed spawn), the
// landings and the part query.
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

const korv::testing::GuestCode& guest_code_ft_puvel_duorask_lockstep();

namespace korv::game::ft_puvel_duorask_lockstep_test {
namespace {

using puvel_lockstep::answers_r3;
using puvel_lockstep::logged;
using puvel_lockstep::logged_then_stores;

// Guest blocks are spaced so that the offsets used here stay inside their own block; the largest
// fighter offset, 0x22F4, is far below the 0x10000 to kAttrs.
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000, kParts = 0x80A40000;
constexpr u32 kCopy10 = 0x80A50000, kJoint = 0x80A60000, kItem = 0x80A68000;
constexpr u32 kAnswers = 0x80A70000;
constexpr u32 kFramesLeft = kAnswers, kGrounded = kAnswers + 4, kLanded = kAnswers + 8, kBone = kAnswers + 12;
constexpr u32 kSpawned = kAnswers + 16, kPartPosition = kAnswers + 32;
constexpr u32 kSda2 = 0x804DF9E0;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// A bit copy keeps NaN payloads and the sign of -0.0, which a conversion by value would not carry
// into a word write.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The part's position written at r5.
void part_position(rt::Cpu& c) {
  logged<0x8000B1CC, 3>(c);
  // The three coordinates move as raw words, so a NaN or -0.0 planted by a test reaches the caller
  // unchanged.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, rt::read32(c, kPartPosition + 4 * i));
}

struct DuoraskLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  DuoraskLockstep() {
    // The mode is set before any code is loaded or run, so the whole test stays in one mode.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_puvel_duorask_lockstep());
    bench.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelspecialduorask");
    // Each row names a callee's guest address, the host function that takes its place and the
    // register its result comes back in.
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x802C17DC, logged<0x802C17DC, 1>, rt::return_kind::none},
        {0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, rt::return_kind::none},
        {0x8006EBA4, logged<0x8006EBA4, 1>, rt::return_kind::none},
        {0x8007E620, logged_then_stores<0x8007E620, 2, 0, kFighter + 0x20A0, kJoint>, rt::return_kind::none},
        {0x8007500C, answers_r3<0x8007500C, 2, kBone>, rt::return_kind::r3},
        {0x8000C2F8, logged<0x8000C2F8, 2>, rt::return_kind::none},
        {0x8006F238, answers_r3<0x8006F238, 1, kFramesLeft>, rt::return_kind::r3},
        {0x8008A2BC, logged<0x8008A2BC, 1>, rt::return_kind::none},
        {0x800CC730, logged<0x800CC730, 1>, rt::return_kind::none},
        {0x80084F3C, logged<0x80084F3C, 1>, rt::return_kind::none},
        {0x80084EEC, logged<0x80084EEC, 1>, rt::return_kind::none},
        {0x80082708, answers_r3<0x80082708, 1, kGrounded>, rt::return_kind::r3},
        {0x80081D0C, answers_r3<0x80081D0C, 1, kLanded>, rt::return_kind::r3},
        {0x800D5CB0, logged<0x800D5CB0, 2, 1>, rt::return_kind::none},
        {0x802C16F8, logged<0x802C16F8, 1>, rt::return_kind::none},
        {0x800881D8, logged<0x800881D8, 4>, rt::return_kind::none},
        {0x80088148, logged<0x80088148, 4>, rt::return_kind::none},
        {0x8000B1CC, part_position, rt::return_kind::none},
        {0x802C1590, answers_r3<0x802C1590, 3, kSpawned>, rt::return_kind::r3},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    // r2 and r13 are the small-data bases of the PowerPC ABI; the constants below are stored
    // relative to r2, so kSda2 and those offsets must move together.
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSda2 - 0x7000, 0.0f);
    set(kSda2 - 0x6FFC, 1.0f);
    set(kSda2 - 0x6FF8, -10.0f);
    // This global word leads to kCopy10, whose word at 0x10 leads on to 0x80A58000, an address no
    // other block starts at.
    rt::write32(c, 0x80459BB0, kCopy10);
    rt::write32(c, kCopy10 + 0x10, 0x80A58000);
    // Object and fighter point at each other: the object's word at 0x2C gives the fighter, the
    // fighter's first word gives the object.
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    rt::write32(c, kFighter + 0x5E8, kParts);
    // Each of the 64 entries of 16 bytes starts with its own address, so a wrong index shows up as
    // a wrong pointer: bone 3 gives 0x80C00300.
    for (u32 i = 0; i < 64; ++i) rt::write32(c, kParts + 16 * i, 0x80C00000 + 0x100 * i);
    set(kAttrs + 0x39C, 2.625f);
    set(kAttrs + 0x3A0, 14.0f);
    set(kAttrs + 0x3A4, 6.1f);
    set(kAttrs + 0x3A8, 3.3f);
    set(kFighter + 0x2C, 1.0f);
    set(kFighter + 0x84, -1.75f);
    set(kFighter + 0x22F4, 0.0f);
    rt::write32(c, kBone, 3);
    rt::write32(c, kSpawned, kItem);
    set(kPartPosition, 100.7f);
    set(kPartPosition + 4, 20.1f);
    set(kPartPosition + 8, -0.0f);
    // The two halves of each register differ, and so do the registers: f2 holds 2.5 and -2.0. A
    // result that depends on a leftover register is then visible.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  // Takes an offset into the fighter, while set and answer take full guest addresses.
  void word(u32 off, u32 v) { rt::write32(cpu(), kFighter + off, v); }
  void answer(u32 at, u32 v) { rt::write32(cpu(), at, v); }
  void check(const std::string& what, u32 fn, std::initializer_list<u32> args = {kGObj}) {
    // The log's first word goes back to 0 so that every check starts from the same log state.
    rt::write32(cpu(), puvel_lockstep::kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, args);
  }
};

TEST_P(DuoraskLockstep, TheHeldItemIsForgottenAndDropped) {
  for (const u32 held : {0u, kItem, 0x80000000u}) {
    // Held and given match only for 0 with 0 and kItem with kItem. kItem + 4 is a near miss, and
    // the held value 0x80000000 matches nothing given.
    for (const u32 other : {0u, kItem, kItem + 4}) {
      word(0x22EC, held);
      check(fmt::format("forget held {:#x} given {:#x}", held, other), 0x80108CE8, {kGObj, other});
    }
    // The forget checks above may have cleared the word, so the drop needs it planted again.
    word(0x22EC, held);
    check(fmt::format("drop held {:#x}", held), 0x80108D04);
  }
}

TEST_P(DuoraskLockstep, EntriesClearTheWordsAndHopOnTheFirstAirUse) {
  // 1 and 0x80000000 both count as used; the second would be missed by a test of the low bits or
  // by a signed test for more than zero.
  for (const u32 used : {0u, 1u, 0x80000000u}) {
    for (const f32 hop : {2.625f, -0.0f, kNaN}) {
      for (const u32 bone : {0u, 3u}) {
        // Both entries run on each of the 18 combinations, with everything below rewritten first,
        // because an entry changes the words the next one reads.
        for (const u32 fn : {0x80108D64u, 0x80108E14u}) {
          word(0x22F0, used);
          set(kAttrs + 0x39C, hop);
          set(kFighter + 0x84, -1.75f);
          set(kFighter + 0x22F4, 7.5f);
          // These words start out nonzero, since clearing a word that is already 0 would leave no
          // trace.
          word(0x2210, 0xFFFFFFFF);
          word(0x2200, 2);
          word(0x22EC, kItem);
          answer(kBone, bone);
          check(fmt::format("{:#x} used {:#x} hop {} bone {}", fn, used, hop, bone), fn);
        }
      }
    }
  }
}

TEST_P(DuoraskLockstep, LaunchAndFormFollowTheScriptVariable) {
  // 3 lies just past the values 1 and 2, and 0x80000002 has the low bits of 2, so only a
  // comparison of the whole word gets both right.
  for (const u32 v : {0u, 1u, 2u, 3u, 0x80000002u}) {
    for (const u32 held : {0u, kItem}) {
      // 0 stands for a failed spawn. The other answer differs from kItem, so a newly stored item
      // can be told from the one held before.
      for (const u32 spawned : {0u, kItem + 0x100}) {
        word(0x2200, v);
        word(0x22EC, held);
        answer(kSpawned, spawned);
        // The two marker patterns show whether a path leaves these words alone, clears them or
        // replaces them.
        word(0x21DC, 0x11111111);
        word(0x21E4, 0x22222222);
        check(fmt::format("variable {:#x} held {:#x} spawned {:#x}", v, held, spawned), 0x801090D4);
      }
    }
  }
  // The spawn point: x + offset × facing fused, y + (offset + adjustment).
  const f32 xs[] = {100.7f, -0.0f, 1.0e30f, kNaN};
  // Zero signs depend on the whole sum: with x -0.0 and offset 0.0, facing 1 gives 0.0 + -0.0 =
  // 0.0, while facing -1 gives -0.0 + -0.0 = -0.0. Other than for 100.7, y is -x, so -0.0 in x
  // comes with 0.0 in y.
  for (const f32 x : xs) {
    for (const f32 facing : {1.0f, -1.0f, kNaN}) {
      for (const f32 offset : {6.1f, 0.0f, -3.0e38f}) {
        for (const f32 adjust : {0.0f, -10.0f, kNaN}) {
          set(kPartPosition, x);
          set(kPartPosition + 4, x == 100.7f ? 20.1f : -x);
          set(kFighter + 0x2C, facing);
          set(kAttrs + 0x3A4, offset);
          set(kAttrs + 0x3A8, offset == 0.0f ? -0.0f : 3.3f);
          set(kFighter + 0x22F4, adjust);
          // Value 1 selects the form step, and the empty held word and the successful spawn are
          // planted anew since the check before may have changed them.
          word(0x2200, 1);
          word(0x22EC, 0);
          answer(kSpawned, kItem);
          check(fmt::format("form x {} facing {} offset {} adjust {}", x, facing, offset, adjust), 0x801090D4);
        }
      }
    }
  }
}

TEST_P(DuoraskLockstep, LeavingOrTouchingTheGroundDropsTheItem) {
  for (const u32 answer_word : {0u, 1u, 0x80000000u}) {
    for (const u32 held : {0u, kItem}) {
      for (const f32 lag : {14.0f, kNaN}) {
        for (const u32 fn : {0x80108FBCu, 0x80109030u}) {
          // Both answers get the same word, so the loop need not know which of the two routines fn
          // asks.
          answer(kGrounded, answer_word);
          answer(kLanded, answer_word);
          word(0x22EC, held);
          word(0x22F0, 1);
          set(kFighter + 0x22F4, -10.0f);
          set(kAttrs + 0x3A0, lag);
          check(fmt::format("{:#x} answer {:#x} held {:#x} lag {}", fn, answer_word, held, lag), fn);
        }
      }
    }
  }
  // These six addresses run on the memory the loop above leaves; only the frames-left answer
  // changes.
  for (const u32 left : {0u, 1u}) {
    answer(kFramesLeft, left);
    for (const u32 fn : {0x80108EFCu, 0x80108F38u, 0x80108F74u, 0x80108F78u, 0x80108F7Cu, 0x80108F9Cu})
      check(fmt::format("{:#x} left {}", fn, left), fn);
  }
  // 52 lies inside the 64-entry part table, while 0xFFFFFFFF is -1 as a signed word and shows how
  // the answer's full width is treated.
  for (const u32 bone : {0u, 52u, 0xFFFFFFFFu}) {
    answer(kBone, bone);
    check(fmt::format("part query bone {:#x}", bone), 0x80109238);
  }
}

// Each test above runs once with mode 0 and once with mode 1, on a new fixture each time.
INSTANTIATE_TEST_SUITE_P(FpModes, DuoraskLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_puvel_duorask_lockstep_test
