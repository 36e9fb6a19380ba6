// Vimmel's chain hitboxes and the chain's creation in lockstep against guest
// code written from their steps, in both floating-point modes: the clearing
// of the hitbox positions; the per-frame control over no chain, slow and
// fast frames, the on timer running out on a fast and on a slow frame, the
// hold, a displacement equal to the threshold and a NaN one, the timer's
// truncation over saturating values, with the three clearing and switching
// sites told apart by their return addresses; the creation check over the
// chain frame's events, a failed spawn on the ground and in the air, and
// the frame words and saved registers its callees find; the two start
// Anim callbacks around it; and the chain's bookkeeping, the entries, the
// queries of the held needle, and every state callback and state change of
// the move with and without a chain.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_vimmel_chain_lockstep();

namespace korv::game::ft_vimmel_chain_lockstep_test {
namespace {

using fighter_kind_lockstep::bits;
using fighter_kind_lockstep::kAttrs;
using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::kGObj;
using fighter_kind_lockstep::kLog;
using fighter_kind_lockstep::kSda2;
using fighter_kind_lockstep::logged;
using fighter_kind_lockstep::slot;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kZero = 0x80110A80, kHitStep = 0x80110BCC, kCheck = 0x801110E8;
constexpr u32 kStartAnim = 0x801112CC, kAirStartAnim = 0x80111308;
constexpr u32 kChain = 0x80A40000, kChainItem = 0x80A41000, kChainKind = 0x80A42000, kChainAttrs = 0x80A43000;
constexpr u32 kParts = 0x80A44000, kVector = 0x803B7588;
// What the stand-ins find in their caller's frame and saved registers.
constexpr u32 kProbe = 0x80A98000;

u32 hit(u32 i) { return kFighter + 0x914 + 0x138 * i; }

// Appends r29-r31 (where the caller's steps say what they hold) and the
// words at r1 + each offset to the probe log.
void probe(rt::Cpu& c, std::initializer_list<u32> offsets, bool registers = true) {
  const u32 n = rt::read32(c, kProbe);
  u32 at = kProbe + 4 + 4 * n;
  if (registers)
    for (u32 r = 29; r < 32; ++r, at += 4) rt::write32(c, at, c.regs.gpr[r]);
  for (const u32 off : offsets) {
    rt::write32(c, at, rt::read32(c, c.regs.gpr[1] + off));
    at += 4;
  }
  rt::write32(c, kProbe, (at - kProbe - 4) / 4);
}

// The hitbox step's calls see its four displacements in the frame; which
// registers it keeps them in is its own, and the other callers' frames hold
// nothing the steps name.
template <u32 Target>
void hitbox_call(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, 1, 0);
  if (c.regs.lr - kHitStep < 0x80110E4C - kHitStep) probe(c, {0x24, 0x28, 0x2C, 0x30}, false);
}

// The creation check's calls see the conversion image and the saved words;
// other callers' frames and registers are their own.
void check_frame(rt::Cpu& c) {
  if (c.regs.lr - kCheck < kStartAnim - kCheck) probe(c, {64, 68, 72, 76, 80, 84, 92});
}

void hand_position(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x8000B1CC, 3, 0);
  check_frame(c);
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, slot(c, 10 + i));
}
void spawn(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x802BB290, 2, 1, 4);
  check_frame(c);
  c.regs.gpr[3] = slot(c, 0);
}
void hand_vector(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x802BCFC4, 2, 0, 4);
  check_frame(c);
}
template <u32 Target>
void leave_move(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, 1, 0);
  check_frame(c);
}
// The start Anim's whip change sees the saved r31 and the saved LR.
template <u32 Target>
void to_whip(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, 1, 0);
  probe(c, {20, 28});
}

struct Chain : fighter_kind_lockstep::KindBench {
  // The start Anims' changes to the whip are stand-ins, unless the check is
  // of those changes themselves.
  explicit Chain(bool whip_stand_ins = true)
      : KindBench(guest_code_ft_vimmel_chain_lockstep(), {"vantor/ft/kinds/ftVimmel/ftvimmelspecials"}) {
    port(0x80008440, hitbox_call<0x80008440>, none);
    port(0x80008428, hitbox_call<0x80008428>, none);
    port(0x80008434, hitbox_call<0x80008434>, none);
    port(0x8000B1CC, hand_position, none);
    port(0x802BB290, spawn, r3);
    port(0x802BCFC4, hand_vector, none);
    port(0x800CC730, leave_move<0x800CC730>, none);
    port(0x8008A2BC, leave_move<0x8008A2BC>, none);
    if (whip_stand_ins) {
      port(0x80111830, to_whip<0x80111830>, none);
      port(0x80111988, to_whip<0x80111988>, none);
    }
    port(0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, none);
    port(0x8006EBA4, logged<0x8006EBA4, 1, 0>, none);
    port(0x8007D494, logged<0x8007D494, 1, 2>, none);
    port(0x8007CE94, logged<0x8007CE94, 1, 1>, none);
    port(0x800827A0, logged<0x800827A0, 1, 0, 5>, r3);
    port(0x80081D0C, logged<0x80081D0C, 1, 0, 5>, r3);
    port(0x8007D5D4, logged<0x8007D5D4, 1, 0>, none);
    port(0x8007D7FC, logged<0x8007D7FC, 1, 0>, none);
    port(0x80110610, logged<0x80110610, 2, 1>, none);
    port(0x80110788, logged<0x80110788, 1, 0>, none);
    port(0x802BB20C, logged<0x802BB20C, 1, 0>, none);
    port(0x802BAEEC, logged<0x802BAEEC, 1, 0>, none);
    port(0x802BAF0C, logged<0x802BAF0C, 1, 0>, none);
    port(0x802BCF84, logged<0x802BCF84, 1, 0>, none);
    port(0x80114FF8, logged<0x80114FF8, 3, 1, 8, -1, 4>, r3);
    port(0x8006F238, logged<0x8006F238, 1, 0, 1>, r3);
    constant(-0x6000, 0.0f);
    constant(-25528, 2.0f);
    constant(-0x5FFC, 1.0f);
    constant(-0x5FF8, 4.0f);
    constant(-0x5FF4, 0.5f);
    put_word(kSda2 - 25496, 0x43300000);
    put_word(kSda2 - 25496 + 4, 0x80000000);
    word(0x2234, kChain);
    put_word(kChain + 0x2C, kChainItem);
    put_word(kChainItem + 0xC4, kChainKind);
    put_word(kChainKind + 4, kChainAttrs);
    put(kChainAttrs + 0x4C, 1.25f);
    put(kChainAttrs + 0x50, 1.5f);
    put(kChainItem + 0x2C, -0.75f);
    put_word(kVector, 0x3F000000);
    put_word(kVector + 4, 0xC1200000);
    put_word(kVector + 8, 0x40400000);
    word(0x5E8, kParts);
    put_word(kParts + 0x1A0, 0x80A45000);
    answer(0, 0x80A46000);
    answer(10, bits(12.5f));
    answer(11, bits(-3.25f));
    answer(12, bits(0.125f));
    field(0x2C, -1.0f);
    attr(0x18, 7.9f);
    attr(0x1C, 3.0f);
    attr(0x20, 9.0f);
    attr(0x14, 6.0f);
    attr(0x24, 4.0f);
    attr(0x28, 7.0f);
    field(0x894, 19.25f);
    field(0x16C, 0.11f);
    field(0x170, 2.7f);
    field(0x180, 0.043f);
    field(0x798, 3.3f);
    field(0x7A0, 14.1f);
    field(0xB0, -21.7f);
    field(0xB4, 8.05f);
    field(0xB8, 0.35f);
    answer(1, 0);
    answer(5, 0);
    answer(8, 0);
    rt::write8(cpu(), kFighter + 0x2219, 0x84);
    // Old positions in every hitbox, so that each cleared word shows.
    for (u32 i = 0; i < 4; ++i)
      for (u32 off = 0x4C; off < 0x64; off += 4) put(hit(i) + off, 100.0f + f32(i) + f32(off) / 256.0f);
    for (u32 r = 28; r < 32; ++r) cpu().regs.gpr[r] = 0x5A5A0000 + r;
  }
  // Point i now at (x, y), one frame earlier at (px, py).
  void point(u32 i, f32 x, f32 y, f32 px, f32 py) {
    field(0x2238 + 12 * i, x);
    field(0x223C + 12 * i, y);
    field(0x2240 + 12 * i, 9.0f + f32(i));
    field(0x2268 + 12 * i, px);
    field(0x226C + 12 * i, py);
    field(0x2270 + 12 * i, -9.0f - f32(i));
  }
  void run(const std::string& what, u32 fn) {
    put_word(kProbe, 0);
    check(what, fn);
  }
};

TEST(VimmelChainLockstep, ZeroHitboxPositions) {
  Chain b;
  b.run("zero", kZero);
  for (u32 i = 0; i < 4; ++i)
    for (u32 off = 0x4C; off < 0x64; off += 4) EXPECT_EQ(rt::read32(b.cpu(), hit(i) + off), 0u) << i << " " << off;
}

struct HitCase {
  std::string what;
  bool chain = true;
  i32 timer = 0;
  i32 hold = 0;
  f32 time = 7.9f;
  f32 fast_x = 0.0f;  // point 2's x move (fast when above the threshold)
  f32 fast_y = 0.0f;
};

TEST(VimmelChainLockstep, HitboxStep) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const std::vector<HitCase> cases = {
      {"no chain", false, 3, 2, 7.9f, 5.0f, 5.0f},
      {"slow with no hold clears", true, 0, 0, 7.9f, 0.25f, -0.5f},
      {"slow with a hold counts it down", true, 0, 3, 7.9f, 0.25f, -0.5f},
      {"slow with a negative hold clears", true, 4, -1, 7.9f, 0.25f, -0.5f},
      {"fast switches on", true, 0, 0, 7.9f, 1.5f, 0.75f},
      {"fast with a negative timer", true, -3, 0, -2.5f, -1.5f, 0.1f},
      {"fast while on counts down", true, 5, 0, 7.9f, 1.5f, 0.75f},
      {"timer runs out on a fast frame", true, 1, 2, 7.9f, 1.5f, 0.75f},
      {"timer runs out on a slow frame", true, 1, 2, 7.9f, 0.0f, 0.0f},
      {"timer runs out on a slow frame without hold", true, 1, 0, 7.9f, 0.0f, 0.0f},
      {"equal to the threshold is slow", true, 0, 1, 7.9f, 0.75f, 1.0f},
      {"a NaN move is slow", true, 0, 1, 7.9f, nan, 1.0f},
      {"time saturates high", true, 0, 0, 3.0e9f, 2.0f, 0.0f},
      {"time saturates low", true, 0, 0, -3.0e9f, 2.0f, 0.0f},
      {"time NaN", true, 0, 0, nan, 2.0f, 0.0f},
      {"inexact moves", true, 0, 0, 7.9f, 1.1f, 0.3f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const HitCase& c) {
    Chain b;
    if (!c.chain) b.word(0x2234, 0);
    b.word(0x235C, u32(c.timer));
    b.word(0x2360, u32(c.hold));
    b.attr(0x18, c.time);
    b.point(0, 1.0f, 2.0f, 1.0f, 2.0f);
    b.point(1, -0.5f, 0.25f, -0.25f, 0.5f);
    b.point(2, 3.0f + c.fast_x, -1.0f + c.fast_y, 3.0f, -1.0f);
    b.point(3, 0.1f, 0.2f, 0.3f, 0.1f);
    b.run(c.what, kHitStep);
  });
}

struct CheckCase {
  std::string what;
  i32 frame = 0;  // before the call's count
  u32 spawned = 0x80A46000;
  u32 airborne = 0;
  f32 at = 3.0f;  // the creation frame
  f32 time = 7.9f;
};

TEST(VimmelChainLockstep, CreationCheck) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const std::vector<CheckCase> cases = {
      {"before the creation", 0},
      {"created", 2},
      {"created with a negative time", 2, 0x80A46000, 0, 3.0f, -4.75f},
      {"created with a NaN time", 2, 0x80A46000, 0, 3.0f, nan},
      {"created with a huge time", 2, 0x80A46000, 0, 3.0f, 5.0e9f},
      {"no chain on the ground", 2, 0, 0},
      {"no chain in the air", 2, 0, 1},
      {"no chain, airborne word not 1", 2, 0, 0x80000001},
      {"the vector", 4},
      {"the vector at a half frame", 3, 0x80A46000, 0, 2.5f},
      {"never at a half frame", 2, 0x80A46000, 0, 2.5f},
      {"the whip's frame is not yet over", 8},
      {"past the whip's frame", 9},
      {"a negative count", -2},
      {"the count wraps", 0x7FFFFFFF},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const CheckCase& c) {
    Chain b;
    b.word(0x2340, u32(c.frame));
    b.answer(0, c.spawned);
    b.word(0xE0, c.airborne);
    b.attr(0x1C, c.at);
    b.attr(0x18, c.time);
    b.run(c.what, kCheck);
  });
}

TEST(VimmelChainLockstep, StartAnims) {
  for (const u32 fn : {kStartAnim, kAirStartAnim}) {
    for (const i32 frame : {0, 2, 4, 8, 9, 40}) {
      for (const u32 spawned : {0x80A46000u, 0u}) {
        Chain b;
        b.word(0x2340, u32(frame));
        b.answer(0, spawned);
        b.word(0xE0, 1);
        b.run(fmt::format("{:08X} frame {} spawn {:X}", fn, frame, spawned), fn);
      }
    }
  }
}

TEST(VimmelChainLockstep, Bookkeeping) {
  for (const u32 chain : {kChain, 0u}) {
    for (const u32 fn :
         {0x80110AEC, 0x80110E4C, 0x80110E88, 0x80110EE8, 0x80110F18, 0x80110F70, 0x80111038, 0x8011108C}) {
      Chain b;
      b.word(0x2234, chain);
      b.word(0x21DC, 0x80110198);
      b.word(0x21E4, 0x80110198);
      b.word(0x2360, 9);
      b.word(0x2200, 0x80000001);
      for (u32 off = 0x2238; off < 0x22A4; off += 4) b.field(off, 1.5f + f32(off & 0xFF));
      for (u32 off = 0x2340; off < 0x2364; off += 4) b.word(off, 0x80000000 | off);
      b.run(fmt::format("{:08X} chain {:X}", fn, chain), fn);
    }
  }
  for (const f32 v : {0.375f, -1.0f, -0.0f}) {
    Chain b;
    b.field(0x620, v);
    b.field(0x624, -v * 3.0f);
    b.run("stick x", 0x80110F58);
    b.run("stick y", 0x80110F64);
  }
  for (const u32 held : {0u, 0x80A5F000u})
    for (const u32 count : {0u, 6u, 0x80000000u}) {
      Chain b;
      b.word(0x2230, held);
      b.word(0x222C, count);
      b.run("no needle", 0x80111F70);
      b.run("charge", 0x80111FA0);
      b.put_word(kProbe, 0);
      testing::expect_clean_check(b.bench, b.counts, "no needle of no fighter", 0x80111F70, {0});
      testing::expect_clean_check(b.bench, b.counts, "charge of no fighter", 0x80111FA0, {0});
    }
}

TEST(VimmelChainLockstep, StateCallbacks) {
  for (const u32 chain : {kChain, 0u}) {
    for (const u32 result : {0u, 1u, 0x80000000u}) {
      for (const u32 fn : {0x801113C8, 0x80111404, 0x801117B8, 0x801117F4, 0x80111C38, 0x80111C74}) {
        Chain b;
        b.word(0x2234, chain);
        b.answer(5, result);
        b.word(0x235C, result);
        b.run(fmt::format("coll {:08X} chain {:X} result {:X}", fn, chain, result), fn);
      }
      for (const u32 fn : {0x80111DF8, 0x80111EB4, 0x80111988, 0x80111830}) {
        Chain b(false);
        b.word(0x2234, chain);
        b.word(0x235C, result);
        b.answer(8, result);
        rt::write8(b.cpu(), kFighter + 0x2222, 0x9F);
        b.run(fmt::format("change {:08X} chain {:X} timer/sweep {:X}", fn, chain, result), fn);
      }
    }
    for (const u32 flag : {0u, 1u, 0x80000000u}) {
      Chain b;
      b.word(0x2234, chain);
      b.word(0x2200, flag);
      b.run(fmt::format("air start phys flag {:X}", flag), 0x8011136C);
    }
    for (const u32 held : {0u, 0x200u, 0xFFFFFDFFu}) {
      Chain b;
      b.word(0x2344, 7);
      b.word(0x65C, held);
      b.run(fmt::format("whip iasa held {:X}", held), 0x80111708);
      b.run(fmt::format("air whip iasa held {:X}", held), 0x80111740);
    }
  }
}

TEST(VimmelChainLockstep, WhipAndEndAnims) {
  for (const u32 fn : {0x80111588, 0x80111648}) {
    for (const i32 frame : {0, 5, 6, 9, -3}) {
      for (const u32 release : {0u, 1u, 0x80000000u}) {
        Chain b;
        b.word(0x2340, u32(frame));
        b.word(0x2344, release);
        b.run(fmt::format("whip {:08X} frame {} release {:X}", fn, frame, release), fn);
      }
    }
  }
  for (const u32 fn : {0x80111A48, 0x80111B1C}) {
    for (const i32 frame : {0, 2, 3, 4, 5, 6, 7, 11}) {
      for (const u32 left : {0u, 1u}) {
        Chain b;
        b.word(0x2340, u32(frame));
        b.answer(1, left);
        b.run(fmt::format("end {:08X} frame {} left {}", fn, frame, left), fn);
      }
    }
    Chain b;
    b.attr(0x24, 9.0f);
    b.word(0x2340, 8);
    b.run("hand-back frame not before the destruction", fn);
    b.attr(0x28, 2.5f);
    b.word(0x2340, 1);
    b.run("destruction frame no count meets", fn);
  }
}

}  // namespace
}  // namespace korv::game::ft_vimmel_chain_lockstep_test
