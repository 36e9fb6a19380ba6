// The copier's egg move states in lockstep against guest code written from
// their steps, in both floating-point modes: the entries and the catch kind
// of each situation, the catch callbacks at the start state's frame, the
// situation switches at the frame read after the situation change, the hold
// states' go-to-lay on the first script word only with an object held, the
// lay states' events (the egg item's descriptor with its speed against the
// facing and its damage ratio; the victim read before its release), the
// item's letting go by state, and the Phys and Coll rows.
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

const korv::testing::GuestCode& guest_code_ft_puvel_umvari_states_lockstep();

namespace korv::game::ft_puvel_umvari_states_lockstep_test {
namespace {

using puvel_lockstep::answers_r3;
using puvel_lockstep::logged;
using puvel_lockstep::logged_then_stores;

// Each block has its own address range, so a pointer taken from the wrong block yields a visibly
// different value. The fighter needs room up to 0x223C, and the part table takes 64 entries of 16
// bytes.
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000, kParts = 0x80A40000;
constexpr u32 kKindData = 0x80A50000, kKindAttrs = 0x80A58000, kHat = 0x80A5C000;
constexpr u32 kVictim = 0x80A64000, kItem = 0x80A68000;
constexpr u32 kAnswers = 0x80A70000;
constexpr u32 kFramesLeft = kAnswers, kBone = kAnswers + 12, kPartPosition = kAnswers + 32;
constexpr u32 kDescriptorCopy = 0x80A7F000;
constexpr u32 kSda2 = 0x804DF9E0;
// The fixture plants 17.625 in the same field, so 17.625 in a result means the frame was read
// before the situation routine ran, and 33.25 means after.
constexpr u32 kMovedFrame = 0x42050000;  // 33.25: the situation routines move the frame
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Comparing and storing raw bits keeps the sign of zero and the NaN pattern, which a float
// comparison would lose.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

void part_position(rt::Cpu& c) {
  logged<0x8000B1CC, 3>(c);
  // The third argument, r5, points at the caller's result. The words are copied as integers, so
  // the floating-point mode has no hand in them.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, rt::read32(c, kPartPosition + 4 * i));
}
// The egg item's spawn keeps a copy of the descriptor it was handed.
void spawn_egg(rt::Cpu& c) {
  logged<0x802F2F34, 2>(c);
  // The pointer in r4 alone would not tell what it pointed at. Copying eleven words, 44 bytes, to
  // a fixed address leaves the contents there to be looked at after the call.
  for (u32 i = 0; i < 11; ++i) rt::write32(c, kDescriptorCopy + 4 * i, rt::read32(c, c.regs.gpr[4] + 4 * i));
}

struct UmvariStatesLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  UmvariStatesLockstep() {
    // The mode is chosen before any code is loaded or run, so the whole case runs under the one
    // named by the test parameter.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_puvel_umvari_states_lockstep());
    bench.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelspecialumvari");
    // One row per callee, with the register its result comes back in, if any. Two rows move the
    // frame at 0x894. The row for 0x800DE2CC zeroes the victim word at 0x1A58, so a routine that
    // reads the victim after that call gets 0 instead of kVictim.
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, rt::return_kind::none},
        {0x8006EBA4, logged<0x8006EBA4, 1>, rt::return_kind::none},
        {0x8036FB5C, logged<0x8036FB5C, 4>, rt::return_kind::none},
        {0x8036F8BC, logged<0x8036F8BC, 1, 1>, rt::return_kind::none},
        {0x80370928, logged<0x80370928, 1>, rt::return_kind::none},
        {0x8000BA0C, logged<0x8000BA0C, 1, 1>, rt::return_kind::none},
        {0x8007E2D0, logged<0x8007E2D0, 5>, rt::return_kind::none},
        {0x8007E2F4, logged<0x8007E2F4, 2>, rt::return_kind::none},
        {0x8007E2FC, logged<0x8007E2FC, 1>, rt::return_kind::none},
        {0x802F2D98, logged<0x802F2D98, 2>, rt::return_kind::none},
        {0x802F2E7C, logged<0x802F2E7C, 2>, rt::return_kind::none},
        {0x8007D5D4, logged_then_stores<0x8007D5D4, 1, 0, kFighter + 0x894, kMovedFrame>, rt::return_kind::none},
        {0x8007D7FC, logged_then_stores<0x8007D7FC, 1, 0, kFighter + 0x894, kMovedFrame>, rt::return_kind::none},
        {0x8006F238, answers_r3<0x8006F238, 1, kFramesLeft>, rt::return_kind::r3},
        {0x8008A2BC, logged<0x8008A2BC, 1>, rt::return_kind::none},
        {0x800CC730, logged<0x800CC730, 1>, rt::return_kind::none},
        {0x8008403C, logged<0x8008403C, 2>, rt::return_kind::none},
        {0x80082C74, logged<0x80082C74, 2>, rt::return_kind::none},
        {0x80084F3C, logged<0x80084F3C, 1>, rt::return_kind::none},
        {0x80084EEC, logged<0x80084EEC, 1>, rt::return_kind::none},
        {0x8010AA2C, logged<0x8010AA2C, 1>, rt::return_kind::none},
        {0x800DE2CC, logged_then_stores<0x800DE2CC, 2, 0, kFighter + 0x1A58, 0>, rt::return_kind::none},
        {0x8010AC78, logged<0x8010AC78, 2>, rt::return_kind::none},
        {0x8007500C, answers_r3<0x8007500C, 2, kBone>, rt::return_kind::r3},
        {0x8000B1CC, part_position, rt::return_kind::none},
        {0x802F2F34, spawn_egg, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    // The routines reach their float constants through r2: 0.0 lies 0x7000 below kSda2 and 1.0
    // lies 0x6FFC below it. A new constant has to be planted at its own offset here.
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSda2 - 0x7000, 0.0f);
    set(kSda2 - 0x6FFC, 1.0f);
    rt::write32(c, 0x804598C8, kKindData);
    rt::write32(c, kKindData + 4, kKindAttrs);
    rt::write32(c, 0x80459BC0, kHat);
    // Eight distinct words, each holding its own offset in the low bits, so picking the wrong
    // entry changes the value.
    for (u32 off = 0; off < 0x20; off += 4) rt::write32(c, kHat + off, 0x80B00000 + off);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    rt::write32(c, kFighter + 0x5E8, kParts);
    rt::write32(c, kFighter + 0x223C, 0x80B10000);
    // Each entry gets its own joint address. With the planted bone answer of 3, entry 3 gives
    // 0x80C00300.
    for (u32 i = 0; i < 64; ++i) rt::write32(c, kParts + 16 * i, 0x80C00000 + 0x100 * i);
    // Both attribute blocks are filled over the same offsets with unlike values: one climbs from
    // 0.5 by 0.5 a word, the other falls from -1.25 by 0.25. At 0x3B4 they hold 1.5 and -1.75, so
    // a read from the wrong block or the neighbouring word shows.
    for (u32 off = 0x3AC; off <= 0x3E0; off += 4) {
      set(kAttrs + off, 0.5f + f32(off - 0x3AC) / 8.0f);
      set(kKindAttrs + off, -1.25f - f32(off - 0x3AC) / 16.0f);
    }
    set(kFighter + 0x2C, 1.0f);
    set(kFighter + 0x894, 17.625f);
    rt::write32(c, kBone, 3);
    set(kPartPosition, 40.1f);
    set(kPartPosition + 4, -7.3f);
    set(kPartPosition + 8, 0.5f);
    // The two halves of each register differ, so a result that depends on a stale second half is
    // not hidden by equal values.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // set and answer take a full address, while word takes an offset into the fighter. Mixing them
  // up writes to an unrelated place without any error.
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void word(u32 off, u32 v) { rt::write32(cpu(), kFighter + off, v); }
  void answer(u32 at, u32 v) { rt::write32(cpu(), at, v); }
  // Zeroing the log's first word starts each check with a fresh log. The fields and answers must
  // be planted before this call, as the routine runs inside it.
  void check(const std::string& what, u32 fn) {
    rt::write32(cpu(), puvel_lockstep::kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

TEST_P(UmvariStatesLockstep, EntriesCatchCallbacksAndSwitches) {
  // 0x20 is tried alone and 0xDF is its complement, so the pair separates that bit from the other
  // seven; 0x00 and 0xFF cover none and all.
  for (const u8 flags : {u8(0x00), u8(0xDF), u8(0x20), u8(0xFF)}) {
    for (const u32 fn : {0x8010941Cu, 0x801094FCu, 0x801095DCu, 0x80109680u, 0x80109714u, 0x801097B8u, 0x8010984Cu,
                         0x801098ECu, 0x8010998Cu, 0x80109A08u, 0x80109A84u, 0x80109B00u, 0x80109B7Cu, 0x80109BF8u,
                         0x80109C74u, 0x80109CF0u, 0x801093B4u}) {
      word(0x2200, 5);
      word(0x2204, 6);
      word(0x1A60, kItem);
      word(0x21DC, 0);
      word(0x21E4, 0);
      set(kFighter + 0x894, 17.625f);
      rt::write8(cpu(), kFighter + 0x2222, flags);
      check(fmt::format("{:#x} flags {:#x}", fn, flags), fn);
    }
  }
}

TEST_P(UmvariStatesLockstep, StartAndHoldStates) {
  // 0x80000000 is nonzero but negative as a signed word, so a test for greater than zero parts
  // from a test for nonzero.
  for (const u32 script : {0u, 1u, 0x80000000u}) {
    for (const u32 victim : {0u, kVictim}) {
      for (const u32 item : {0u, kItem}) {
        for (const u32 left : {0u, 1u}) {
          for (const u32 fn : {0x80109D6Cu, 0x80109DB8u, 0x80109E04u, 0x80109EE8u, 0x80109FD4u, 0x8010A0B8u}) {
            word(0x2200, script);
            // The second word stays nonzero throughout. A routine that looked at it instead of the
            // first would act even when the first is 0.
            word(0x2204, 7);
            word(0x1A58, victim);
            word(0x1A60, item);
            answer(kFramesLeft, left);
            check(fmt::format("{:#x} script {:#x} victim {:#x} item {:#x} left {}", fn, script, victim, item, left),
                  fn);
          }
        }
      }
    }
  }
}

TEST_P(UmvariStatesLockstep, LayStatesEvents) {
  for (const u32 first : {0u, 1u}) {
    for (const u32 second : {0u, 1u}) {
      for (const u32 victim : {0u, kVictim}) {
        for (const u32 item : {0u, kItem}) {
          for (const u32 fn : {0x8010A1A4u, 0x8010A304u, 0x8010A3C8u, 0x8010A528u}) {
            word(0x2200, first);
            word(0x2204, second);
            word(0x1A58, victim);
            word(0x1A60, item);
            word(0x1A64, 0x33);
            // The frames left follow the victim instead of getting a loop of their own: none left
            // without a victim, one left with one. That halves the number of cases but leaves the
            // other two pairings out.
            answer(kFramesLeft, victim == 0 ? 0u : 1u);
            check(fmt::format("{:#x} first {} second {} victim {:#x} item {:#x}", fn, first, second, victim, item), fn);
          }
        }
      }
    }
  }
  // The egg's launch speed against the facing, and the damage ratio.
  for (const f32 facing : {1.0f, -1.0f, -0.0f, kNaN}) {
    // 3.0e38 is close to the largest single, about 3.4e38, so little is needed to push a result to
    // infinity. The zero divisor and the NaNs cover the other ways out of the ordinary range.
    for (const f32 speed : {2.0f, 3.0e38f, kNaN}) {
      for (const f32 divisor : {0.75f, 0.0f}) {
        for (const u32 fn : {0x8010A1A4u, 0x8010A3C8u}) {
          set(kFighter + 0x2C, facing);
          set(kAttrs + 0x3AC, speed);
          set(kKindAttrs + 0x3B4, divisor);
          // Just the first event is raised. The victim, item and frames-left words are not planted
          // in this loop, so moving it ahead of the one above would change its input.
          word(0x2200, 1);
          word(0x2204, 0);
          check(fmt::format("{:#x} facing {} speed {} divisor {}", fn, facing, speed, divisor), fn);
        }
      }
    }
  }
}

TEST_P(UmvariStatesLockstep, TheCaughtItemIsLetGoByState) {
  // 415 is 0x19F, and the last two values carry the same low bits under a high bit. A comparison
  // on less than the full word would take them for 415.
  for (const u32 state : {413u, 414u, 415u, 416u, 417u, 418u, 419u, 420u, 421u, 422u, 0x8000019Fu, 0x1000019Fu}) {
    for (const u32 item : {0u, kItem}) {
      word(0x10, state);
      word(0x1A60, item);
      word(0x1A64, 0x44);
      check(fmt::format("state {:#x} item {:#x}", state, item), 0x8010A8BC);
    }
  }
  // Ten routines of 0x20 bytes each, then ten of 0x28. The strides hold only while the routines in
  // a run share one size; the second run ends where the let-go routine at 0x8010A8BC begins.
  for (u32 fn = 0x8010A5EC; fn < 0x8010A72C; fn += 0x20) check(fmt::format("phys {:#x}", fn), fn);
  for (u32 fn = 0x8010A72C; fn < 0x8010A8BC; fn += 0x28) check(fmt::format("coll {:#x}", fn), fn);
}

INSTANTIATE_TEST_SUITE_P(FpModes, UmvariStatesLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_puvel_umvari_states_lockstep_test
