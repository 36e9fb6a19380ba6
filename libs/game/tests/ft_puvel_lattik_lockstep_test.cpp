// The copier's cooking move in lockstep against guest code written from its
// steps, in both floating-point modes: the throw callback's limit against the
// count's single (NaN limits, counts past 2^24, negative counts), its
// candidate variants around the history and its random pick, the pan's
// creation, slots and release, the state test over signed states, the
// entries, the repeats at the repeat point and on a new press in their two
// orders of tests, and the switches at the frame read after the situation
// change.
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

const korv::testing::GuestCode& guest_code_ft_puvel_lattik_lockstep();

namespace korv::game::ft_puvel_lattik_lockstep_test {
namespace {

using puvel_lockstep::answers_r3;
using puvel_lockstep::logged;
using puvel_lockstep::logged_then_stores;

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000, kParts = 0x80A40000;
constexpr u32 kPan = 0x80A68000;
constexpr u32 kAnswers = 0x80A70000;
constexpr u32 kFramesLeft = kAnswers, kGrounded = kAnswers + 4, kLanded = kAnswers + 8, kBone = kAnswers + 12;
constexpr u32 kSpawned = kAnswers + 16, kRandi = kAnswers + 20, kPartPosition = kAnswers + 32;
constexpr u32 kSda2 = 0x804DF9E0;
constexpr u32 kMovedFrame = 0x42050000;  // 33.25: the situation routines move the frame
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Keeps the exact bit pattern, so a NaN or a negative zero reaches guest memory unchanged.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The point at r5 (the offset at r4 is only logged).
void part_position(rt::Cpu& c) {
  // The first frame asks for the bone's own position: no offset vector.
  if (c.regs.gpr[4] == 0) {
    logged<0x8000B1CC, 3>(c);
  } else {
    logged<0x8000B1CC, 3, 0, 4>(c);
  }
  // The point is copied as three raw words, with no trip through a floating-point register that
  // could alter the bits in one of the modes.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, rt::read32(c, kPartPosition + 4 * i));
}
// A pick below the count asked for.
void randi(rt::Cpu& c) {
  // The call is logged before the answer is stored, because r3 carries the count in and the pick
  // out.
  logged<0x80380580, 1>(c);
  const u32 n = c.regs.gpr[3];
  // The remainder keeps the pick below the count: an answer word of 4 with 3 candidates gives 1. A
  // count of zero gets 0, since a remainder by zero is undefined in C++.
  c.regs.gpr[3] = n == 0 ? 0 : rt::read32(c, kRandi) % n;
}

// The parameter is the floating-point mode. The constructor plants a complete fighter, so each
// test writes only the words it varies.
struct LattikLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  LattikLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_puvel_lattik_lockstep());
    bench.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelspeciallattik");
    // Each row puts a host function at the guest address of a routine the move calls. The return
    // kind tells the bench whether that routine leaves a result in r3.
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x8007500C, answers_r3<0x8007500C, 2, kBone>, rt::return_kind::r3},
        {0x8000B1CC, part_position, rt::return_kind::none},
        {0x80380580, randi, rt::return_kind::r3},
        {0x802C837C, logged<0x802C837C, 4, 1, 4>, rt::return_kind::r3},
        {0x802C74D8, answers_r3<0x802C74D8, 3, kSpawned>, rt::return_kind::r3},
        {0x802C760C, logged<0x802C760C, 1>, rt::return_kind::none},
        {0x802C7658, logged<0x802C7658, 1>, rt::return_kind::none},
        {0x802C7678, logged<0x802C7678, 1>, rt::return_kind::none},
        {0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, rt::return_kind::none},
        {0x8006EBA4, logged<0x8006EBA4, 1>, rt::return_kind::none},
        {0x8006F238, answers_r3<0x8006F238, 1, kFramesLeft>, rt::return_kind::r3},
        {0x8008A2BC, logged<0x8008A2BC, 1>, rt::return_kind::none},
        {0x800CC730, logged<0x800CC730, 1>, rt::return_kind::none},
        {0x80084F3C, logged<0x80084F3C, 1>, rt::return_kind::none},
        {0x80084EEC, logged<0x80084EEC, 1>, rt::return_kind::none},
        {0x800827A0, answers_r3<0x800827A0, 1, kGrounded>, rt::return_kind::r3},
        {0x80081D0C, answers_r3<0x80081D0C, 1, kLanded>, rt::return_kind::r3},
        {0x8007D5D4, logged_then_stores<0x8007D5D4, 1, 0, kFighter + 0x894, kMovedFrame>, rt::return_kind::none},
        {0x8007D7FC, logged_then_stores<0x8007D7FC, 1, 0, kFighter + 0x894, kMovedFrame>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSda2 - 0x7000, 0.0f);
    set(kSda2 - 0x6FFC, 1.0f);
    // Read together, these two words are the double 2^52 + 2^31, the usual PowerPC bias for
    // turning a signed word into floating point. Both must be present for the counts to convert
    // properly.
    rt::write32(c, kSda2 - 0x6FF8, 0x43300000);
    rt::write32(c, kSda2 - 0x6FF4, 0x80000000);
    set(kSda2 - 0x6FF0, 2.5f);
    set(kSda2 - 0x6FEC, 6.5f);
    // The links run both ways: the object holds the fighter at 0x2C and the fighter's first word
    // holds the object.
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    rt::write32(c, kFighter + 0x5E8, kParts);
    // Every 16-byte entry gets its own joint address, so a wrong index shows up as a different
    // argument. Bone 3 gives 0x80C00300.
    for (u32 i = 0; i < 64; ++i) rt::write32(c, kParts + 16 * i, 0x80C00000 + 0x100 * i);
    set(kAttrs + 0x3E4, 12.75f);
    set(kAttrs + 0x3E8, 3.0f);
    word(0x2300, 1);
    word(0x2304, 3);
    set(kFighter + 0x2C, -1.0f);
    set(kFighter + 0x84, -2.0f);
    set(kFighter + 0x894, 17.625f);
    rt::write32(c, kBone, 3);
    rt::write32(c, kSpawned, kPan);
    set(kPartPosition, 40.1f);
    set(kPartPosition + 4, -7.3f);
    set(kPartPosition + 8, 0.5f);
    // The two halves of each register differ, f1 holding 1.5 and -1.0, so a step that reads a
    // leftover register or the wrong half does not match by luck.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void word(u32 off, u32 v) { rt::write32(cpu(), kFighter + off, v); }
  void answer(u32 at, u32 v) { rt::write32(cpu(), at, v); }
  void check(const std::string& what, u32 fn) {
    // The log is emptied before each run, so calls from an earlier case cannot count towards this
    // one.
    rt::write32(cpu(), puvel_lockstep::kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

constexpr f32 kLimits[] = {3.0f, 0.0f, -1.0f, 16777216.0f, kNaN};
// The counts sit on both sides of the limits and where a single runs out of precision: 16777217
// rounds to 16777216.0, so it compares equal to that limit although the integer is larger. The
// last value is negative when read as signed.
constexpr u32 kCounts[] = {0, 2, 3, u32(-1), 16777216, 16777217, 0x7FFFFFFF, 0x80000000};

TEST_P(LattikLockstep, ThrowsOneItemPerSignalBelowTheLimit) {
  for (const f32 limit : kLimits) {
    for (const u32 count : kCounts) {
      for (const u32 signal : {0u, 1u}) {
        set(kAttrs + 0x3E8, limit);
        // All of these are planted again for each case because a throw changes the count, the
        // signal, the history and the callback slot.
        word(0x2344, count);
        word(0x2200, signal);
        word(0x2300, 1);
        word(0x2304, 3);
        word(0x21BC, 0x8010CE5C);
        check(fmt::format("limit {} count {:#x} signal {}", limit, count, signal), 0x8010CE5C);
      }
    }
  }
  set(kAttrs + 0x3E8, 1.0e9f);
  // The limit is now far above the count of 0, so the limit no longer decides and the history
  // does. The pairs cover two different variants, the same one twice, values outside 0 to 4 and
  // negative ones.
  const std::pair<u32, u32> histories[] = {{1, 3}, {2, 2}, {0, 4}, {4, 0}, {5, 7}, {u32(-1), 0}, {0x80000000, 3}};
  for (const auto& [last, before] : histories) {
    // With history 1 and 3 the candidates are 0, 2 and 4, so picks 3 and 4 wrap round to the first
    // two. With a history outside the range, all five picks can differ.
    for (const u32 pick : {0u, 1u, 2u, 3u, 4u}) {
      word(0x2300, last);
      word(0x2304, before);
      word(0x2200, 1);
      word(0x2344, 0);
      answer(kRandi, pick);
      check(fmt::format("history {:#x} {:#x} pick {}", last, before, pick), 0x8010CE5C);
    }
  }
}

TEST_P(LattikLockstep, ThePanIsCreatedKeptAndReleased) {
  for (const u32 spawned : {kPan, 0u}) {
    for (const u32 bone : {0u, 3u}) {
      for (const f32 facing : {-1.0f, kNaN}) {
        answer(kSpawned, spawned);
        answer(kBone, bone);
        set(kFighter + 0x2C, facing);
        // The two slots start with distinct markers, so a slot left alone can be told from one
        // that was cleared or filled.
        word(0x21DC, 0x11111111);
        word(0x21E4, 0x22222222);
        check(fmt::format("first frame spawned {:#x} bone {} facing {}", spawned, bone, facing), 0x8010CFB0);
      }
    }
  }
  for (const u32 pan : {0u, kPan}) {
    for (const u32 fn : {0x8010D100u, 0x8010D130u, 0x8010D074u, 0x8010D0A8u}) {
      // The pan is planted before every call because the two release routines clear this word.
      word(0x2308, pan);
      check(fmt::format("{:#x} pan {:#x}", fn, pan), fn);
    }
  }
}

TEST_P(LattikLockstep, TheStateTestAndTheEntries) {
  // 509 and 512 lie just outside the move's two states. The last value has the low bits of 510
  // with the sign bit set, so a test that drops the high bits would wrongly accept it.
  for (const u32 state : {0u, 509u, 510u, 511u, 512u, u32(-510), 0x80000000u, 0x800001FEu}) {
    word(0x10, state);
    check(fmt::format("state {:#x}", state), 0x8010D160);
  }
  for (const u32 fn : {0x8010D188u, 0x8010D204u}) {
    for (const u32 v : {0xFFFFFFFFu, 0x80000000u}) {
      // The entries clear these five words, so they start non-zero and a missed clear shows.
      for (const u32 off : {0x2200u, 0x2204u, 0x2208u, 0x2340u, 0x2344u}) word(off, v);
      word(0x21BC, 0);
      check(fmt::format("{:#x} words {:#x}", fn, v), fn);
    }
  }
}

TEST_P(LattikLockstep, RepeatsAtTheRepeatPointAndOnANewPress) {
  for (const f32 limit : kLimits) {
    for (const u32 count : kCounts) {
      for (const u32 point : {0u, 1u, 0x80000000u}) {
        for (const u32 released : {0u, 1u}) {
          for (const u32 fn : {0x8010D280u, 0x8010D320u}) {
            set(kAttrs + 0x3E8, limit);
            word(0x2344, count);
            word(0x2208, point);
            word(0x2340, released);
            // Tying the answer to the count's lowest bit covers both a finished and a running
            // animation without another loop: count 2 answers 0 and count 3 answers 1.
            answer(kFramesLeft, count & 1);
            check(fmt::format("{:#x} limit {} count {:#x} point {:#x} released {}", fn, limit, count, point, released),
                  fn);
          }
        }
      }
    }
  }
  // 0x200 is the button bit the move looks at, and 0xFFFFFDFF is every bit but that one, so a test
  // of the wrong bit or of the whole word gives a different result.
  for (const u32 held : {0u, 0x200u, 0xFFFFFDFFu}) {
    for (const u32 pressed : {0u, 0x200u, 0xFFFFFDFFu}) {
      for (const u32 window : {0u, 1u, 0x80000000u}) {
        for (const u32 count : {2u, 3u, 0x80000000u}) {
          for (const u32 fn : {0x8010D3C0u, 0x8010D444u}) {
            set(kAttrs + 0x3E8, 3.0f);
            word(0x65C, held);
            word(0x668, pressed);
            word(0x2204, window);
            word(0x2344, count);
            // The release flag starts clear, so a repeat here depends on the release being noticed
            // in the same run, from the held word.
            word(0x2340, 0);
            check(fmt::format("{:#x} held {:#x} pressed {:#x} window {:#x} count {:#x}", fn, held, pressed, window,
                              count),
                  fn);
          }
        }
      }
    }
  }
  // The repeat enters its state one frame before the restart frame, so 1.0 gives zero and both
  // zeros give -1. As a single, 16777217.0f is already 16777216.
  for (const f32 restart : {12.75f, 0.0f, -0.0f, 1.0f, kNaN, 16777217.0f}) {
    for (const u32 fn : {0x8010D660u, 0x8010D6D0u}) {
      rt::Cpu& c = cpu();
      // The restart frame is an argument in f1, so it is loaded again before each call, in both
      // halves.
      c.regs.fpr[1] = {f64(restart), f64(restart)};
      word(0x2344, 7);
      word(0x2200, 9);
      check(fmt::format("{:#x} restart {}", fn, restart), fn);
    }
  }
}

TEST_P(LattikLockstep, SwitchesKeepTheFrame) {
  // 0x80000000 is non-zero but negative, which separates a test against zero from a test for a
  // positive answer.
  for (const u32 answer_word : {0u, 1u, 0x80000000u}) {
    for (const u32 fn : {0x8010D508u, 0x8010D544u, 0x8010D580u, 0x8010D5F0u, 0x8010D4C8u, 0x8010D4E8u}) {
      answer(kGrounded, answer_word);
      answer(kLanded, answer_word);
      set(kFighter + 0x894, 17.625f);
      word(0x21BC, 0);
      check(fmt::format("{:#x} answer {:#x}", fn, answer_word), fn);
    }
  }
}

// Every test in the suite runs twice, once for each mode.
INSTANTIATE_TEST_SUITE_P(FpModes, LattikLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_puvel_lattik_lockstep_test
