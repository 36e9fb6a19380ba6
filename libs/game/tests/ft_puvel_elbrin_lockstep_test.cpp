// The copier's charged attack in lockstep against guest code written from
// its steps, in both floating-point modes: the charge-effect callback's
// effect ids and its once-only spawn, the entries' speed division, the
// vertical speed kept or zeroed and the accessory's scale and dirty tests,
// the start and loop states, the charge counter against its wrapping limit,
// the early release's damage of each active hitbox (one conversion site and
// one call site of each callee, run once per hitbox), the swaps at the frame
// read after the situation change, and the release entries.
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

const korv::testing::GuestCode& guest_code_ft_puvel_elbrin_lockstep();

namespace korv::game::ft_puvel_elbrin_lockstep_test {
namespace {

using puvel_lockstep::answers_f1;
using puvel_lockstep::answers_r3;
using puvel_lockstep::logged;
using puvel_lockstep::logged_then_stores;

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000, kParts = 0x80A40000;
constexpr u32 kCopy18 = 0x80A50000, kCopy26 = 0x80A51000, kJoint = 0x80A60000;
constexpr u32 kAnswers = 0x80A70000;
constexpr u32 kFramesLeft = kAnswers, kGrounded = kAnswers + 4, kLanded = kAnswers + 8, kBone = kAnswers + 12;
constexpr u32 kScale = kAnswers + 16;
constexpr u32 kSda2 = 0x804DF9E0;
constexpr u32 kMovedFrame = 0x42050000;  // 33.25: the situation routines move the frame
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// f1 to an unsigned integer, saturating, 0 for a NaN or a negative value.
void to_unsigned(rt::Cpu& c) {
  logged<0x803228C0, 0, 1>(c);
  const f64 x = c.regs.fpr[1].ps0;
  // Both limits are tested before the cast because converting an out-of-range double to u32 is
  // undefined in C++. The negated comparison also catches a NaN, for which x > 0.0 is false. A
  // value of 16.9 becomes 16.
  c.regs.gpr[3] = !(x > 0.0) ? 0u : x >= 4294967296.0 ? 0xFFFFFFFFu : u32(x);
}

struct ElbrinLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ElbrinLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_puvel_elbrin_lockstep());
    bench.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelspecialelbrin");
    // The rows for 0x8007D5D4 and 0x8007D7FC are given the frame's address and kMovedFrame; the
    // one for 0x8007E620 is given the fighter's word at 0x20A0 and kJoint.
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x8005FDDC, logged<0x8005FDDC, 3>, rt::return_kind::r3},
        {0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, rt::return_kind::none},
        {0x8006EBA4, logged<0x8006EBA4, 1>, rt::return_kind::none},
        {0x8007E620, logged_then_stores<0x8007E620, 2, 0, kFighter + 0x20A0, kJoint>, rt::return_kind::none},
        {0x8007F694, answers_f1<0x8007F694, 1, kScale>, rt::return_kind::f1},
        {0x803732E8, logged<0x803732E8, 1>, rt::return_kind::none},
        {0x8007500C, answers_r3<0x8007500C, 2, kBone>, rt::return_kind::r3},
        {0x8000C2F8, logged<0x8000C2F8, 2>, rt::return_kind::none},
        {0x8006F238, answers_r3<0x8006F238, 1, kFramesLeft>, rt::return_kind::r3},
        {0x800BFFD0, logged<0x800BFFD0, 3>, rt::return_kind::r3},
        {0x8007C930, logged<0x8007C930, 1, 1>, rt::return_kind::none},
        {0x8007CB74, logged<0x8007CB74, 1>, rt::return_kind::none},
        {0x8007D4B8, logged<0x8007D4B8, 1>, rt::return_kind::none},
        {0x8007CE94, logged<0x8007CE94, 1, 1>, rt::return_kind::none},
        {0x80082708, answers_r3<0x80082708, 1, kGrounded>, rt::return_kind::r3},
        {0x80081D0C, answers_r3<0x80081D0C, 1, kLanded>, rt::return_kind::r3},
        {0x8007D5D4, logged_then_stores<0x8007D5D4, 1, 0, kFighter + 0x894, kMovedFrame>, rt::return_kind::none},
        {0x8007D7FC, logged_then_stores<0x8007D7FC, 1, 0, kFighter + 0x894, kMovedFrame>, rt::return_kind::none},
        {0x80084F3C, logged<0x80084F3C, 1>, rt::return_kind::none},
        {0x80084EEC, logged<0x80084EEC, 1>, rt::return_kind::none},
        {0x803228C0, to_unsigned, rt::return_kind::r3},
        {0x8007ABD0, logged<0x8007ABD0, 3>, rt::return_kind::none},
        {0x8008A2BC, logged<0x8008A2BC, 1>, rt::return_kind::none},
        {0x800CC730, logged<0x800CC730, 1>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSda2 - 0x7000, 0.0f);
    set(kSda2 - 0x6FFC, 1.0f);
    // The two neighbouring words form one big-endian double, 2^52 + 2^31, the usual bias taken off
    // when PowerPC code converts a signed word to floating point.
    rt::write32(c, kSda2 - 0x6FE8, 0x43300000);
    rt::write32(c, kSda2 - 0x6FE4, 0x80000000);
    // The two global words are 0x20 bytes apart, which is eight words, the same as the distance
    // between kinds 18 and 26.
    rt::write32(c, 0x80459BD0, kCopy18);
    rt::write32(c, 0x80459BF0, kCopy26);
    rt::write32(c, kCopy18 + 0x0C, 0x80A58000);
    rt::write32(c, kCopy26 + 0x0C, 0x80A59000);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    rt::write32(c, kFighter + 0x5E8, kParts);
    for (u32 i = 0; i < 64; ++i) rt::write32(c, kParts + 16 * i, 0x80C00000 + 0x100 * i);
    // Kind 18 reads the block at 0x35C and kind 26 the one right after it, 0x14 bytes on. No field
    // has the same value in both, so a read from the wrong block changes the result.
    charge_block(0x35C, 2, 7, 5, 1.5f, 0.125f);
    charge_block(0x370, 3, 11, 13, 0.75f, 0.375f);
    word(0x2238, 18);
    set(kFighter + 0x2C, 1.0f);
    set(kFighter + 0x894, 17.625f);
    set(kFighter + 0x80, 3.25f);
    set(kFighter + 0x84, -1.5f);
    set(kFighter + 0xEC, 2.75f);
    set(kScale, 1.125f);
    rt::write32(c, kBone, 3);
    // The halves of f0 to f7 hold different values, so a result taken from a stale register or the
    // wrong half stands out.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void word(u32 off, u32 v) { rt::write32(cpu(), kFighter + off, v); }
  void answer(u32 at, u32 v) { rt::write32(cpu(), at, v); }
  // Lays out one block of 0x14 bytes: three integers, then two singles. The charge limit is 30
  // times time, and the early release's damage is base plus step for each full 30 counts.
  void charge_block(u32 at, u32 time, u32 base, u32 step, f32 divisor, f32 decel) {
    rt::write32(cpu(), kAttrs + at, time);
    rt::write32(cpu(), kAttrs + at + 4, base);
    rt::write32(cpu(), kAttrs + at + 8, step);
    set(kAttrs + at + 0xC, divisor);
    set(kAttrs + at + 0x10, decel);
  }
  void check(const std::string& what, u32 fn) {
    // Starting each check from a zeroed log word keeps the calls of the check before out of this
    // one.
    rt::write32(cpu(), puvel_lockstep::kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

// 0 is neither kind, and 0x80000012 has the low bits of 18, so a comparison that drops the top bit
// would take it for 18.
constexpr u32 kKinds[] = {18, 26, 0, 0x80000012};

TEST_P(ElbrinLockstep, ChargeEffectSpawnsOnceAndTiesEffectsToHitPause) {
  for (const u32 kind : kKinds) {
    for (const u32 air : {0u, 1u, 0x80000000u}) {
      // Bit 0x80 of this byte records that the effect has been spawned. 0x7F has every other bit
      // set and must still count as not spawned.
      for (const u8 flags : {u8(0x00), u8(0x7F), u8(0x80), u8(0xFF)}) {
        word(0x2238, kind);
        word(0xE0, air);
        rt::write8(cpu(), kFighter + 0x2219, flags);
        // The callback removes itself from this word, so its own address is put back before each
        // check.
        word(0x21BC, 0x8010B1F4);
        // Markers in the two effect callback words show which of them a path writes.
        word(0x21D4, 0x11111111);
        word(0x21D8, 0x22222222);
        check(fmt::format("kind {:#x} air {:#x} flags {:#x}", kind, air, flags), 0x8010B1F4);
      }
    }
  }
  // The reset sets both words to 0, so they must start out nonzero for that to show.
  word(0x2200, 0x12345678);
  word(0x2340, 0x9ABCDEF0);
  check("reset callback", 0x8010B2E8);
}

TEST_P(ElbrinLockstep, EntriesDivideTheSpeedAndFitTheAccessory) {
  for (const u32 kind : kKinds) {
    for (const f32 v : {2.75f, -1.5f, 0.0f, -0.0f, 1.0e-30f, kNaN}) {
      // The divisors reach the special results: 2.75 / 0.0 is infinite, 0.0 / 0.0 is a NaN, and
      // 1.0e-30 / 3.0e38 is too small for a single. Kind 26 gets half the divisor, so 1.5 for one
      // kind is 0.75 for the other.
      for (const f32 divisor : {1.5f, 0.0f, -0.0f, 3.0e38f}) {
        for (const u32 fn : {0x8010B2FCu, 0x8010B4A0u}) {
          word(0x2238, kind);
          set(kAttrs + 0x35C + 0xC, divisor);
          set(kAttrs + 0x370 + 0xC, divisor * 0.5f);
          set(kFighter + 0xEC, v);
          set(kFighter + 0x80, v);
          set(kFighter + 0x84, v);
          // The accessory word and the joint's flags are cleared so that no entry starts from what
          // the one before it left.
          word(0x20A0, 0);
          rt::write32(cpu(), kJoint + 0x14, 0);
          check(fmt::format("{:#x} kind {:#x} speed {} divisor {}", fn, kind, v, divisor), fn);
        }
      }
    }
  }
  // The bits 0x40, 0x00800000 and 0x02000000 appear alone and in two pairs; 0xFDFFFFFF then sets
  // everything but 0x02000000, so that bit's effect is seen against all the others.
  for (const u32 flags : {0u, 0x40u, 0x00800000u, 0x00800040u, 0x02000000u, 0x02800000u, 0xFDFFFFFFu, 0xFFFFFFFFu}) {
    // 0x3F is the last of the 64 parts, whose entry holds 0x80C03F00.
    for (const u32 bone : {0u, 3u, 0x3Fu}) {
      for (const f32 scale : {1.125f, -0.0f, kNaN}) {
        rt::write32(cpu(), kJoint + 0x14, flags);
        answer(kBone, bone);
        set(kScale, scale);
        // Tying the kind to the bone covers both kinds without another loop.
        word(0x2238, bone == 3 ? 18 : 26);
        for (const u32 fn : {0x8010B2FCu, 0x8010B4A0u}) {
          word(0x20A0, 0);
          check(fmt::format("{:#x} joint flags {:#x} bone {} scale {}", fn, flags, bone, scale), fn);
        }
      }
    }
  }
}

TEST_P(ElbrinLockstep, StartStatesDecelerateAndEnterTheLoopAtTheirEnd) {
  for (const u32 kind : kKinds) {
    word(0x2238, kind);
    // An answer of 0 means the animation has ended and the loop state follows; 0x80000000 is
    // nonzero and must not be taken for the end.
    for (const u32 left : {0u, 1u, 0x80000000u}) {
      answer(kFramesLeft, left);
      for (const u32 fn : {0x8010B65Cu, 0x8010B6C4u})
        check(fmt::format("{:#x} kind {:#x} left {:#x}", fn, kind, left), fn);
    }
    // Only kind 18's deceleration is varied; kind 26 keeps the 0.375 from the constructor.
    for (const f32 decel : {0.125f, kNaN}) {
      set(kAttrs + 0x35C + 0x10, decel);
      for (const u32 fn : {0x8010B72Cu, 0x8010B730u, 0x8010B734u, 0x8010B78Cu})
        check(fmt::format("{:#x} kind {:#x} decel {}", fn, kind, decel), fn);
    }
    for (const u32 fn : {0x8010BC40u, 0x8010BC90u}) check(fmt::format("{:#x} kind {:#x}", fn, kind), fn);
  }
}

TEST_P(ElbrinLockstep, CollisionsSwapAtTheFrameAfterTheSituationChange) {
  for (const u32 kind : kKinds) {
    for (const u32 answer_word : {0u, 1u, 0x80000000u}) {
      for (const u32 flag : {0u, 1u, 0x80000000u}) {
        for (const u8 spawned : {u8(0x00), u8(0x80), u8(0x7F)}) {
          word(0x2238, kind);
          word(0x2200, flag);
          answer(kGrounded, answer_word);
          answer(kLanded, answer_word);
          // The first six addresses are collision callbacks, the last six the swaps they lead to.
          // The frame is put back to 17.625 before each one, so a swap that reads it too early
          // passes on 17.625 instead of the moved 33.25.
          for (const u32 fn : {0x8010B7F0u, 0x8010B82Cu, 0x8010BAD8u, 0x8010BB14u, 0x8010BF18u, 0x8010BF54u,
                               0x8010B868u, 0x8010B8E0u, 0x8010BB50u, 0x8010BBC8u, 0x8010BF90u, 0x8010C06Cu}) {
            set(kFighter + 0x894, 17.625f);
            // The spawned bit decides whether a swap sets the effect callbacks again, so the byte
            // and both markers are planted for each function.
            rt::write8(cpu(), kFighter + 0x2219, spawned);
            word(0x21D4, 0x11111111);
            word(0x21D8, 0x22222222);
            check(fmt::format("{:#x} kind {:#x} answer {:#x} flag {:#x} spawned {:#x}", fn, kind, answer_word, flag,
                              spawned),
                  fn);
          }
        }
      }
    }
  }
}

TEST_P(ElbrinLockstep, LoopCountsAgainstTheWrappingLimitAndEndsOnRelease) {
  for (const u32 kind : {18u, 26u}) {
    // The limit is time times 30 in 32 bits. 0x04444445 is the first time whose product passes the
    // signed range, giving 0x80000016; 0x7FFFFFFF wraps to -30 and 0x80000000 to 0.
    for (const u32 time : {0u, 1u, 2u, 0x7FFFFFFFu, 0x80000000u, 0x04444445u}) {
      // The count is raised before it is compared: with time 2, 59 becomes 60 and the loop goes
      // on, while 60 becomes 61 and ends it. 0x7FFFFFFF and -1 test the wrap of the increment.
      for (const u32 count : {0u, 29u, 30u, 31u, 59u, 60u, 0x7FFFFFFFu, u32(-1), 0x80000000u}) {
        for (const u32 fn : {0x8010B958u, 0x8010B9C0u}) {
          word(0x2238, kind);
          rt::write32(cpu(), kAttrs + (kind == 18 ? 0x35C : 0x370), time);
          word(0x2340, count);
          // Ending by itself stores 1 here and letting go stores 0; 0x55 is neither, so it also
          // shows when nothing was stored.
          word(0x2200, 0x55);
          check(fmt::format("{:#x} kind {} time {:#x} count {:#x}", fn, kind, time, count), fn);
        }
      }
    }
  }
  // Only bit 0x200 keeps the charge going. 0xFFFFFDFF is every bit but that one, and 0x100 is its
  // neighbour.
  for (const u32 held : {0u, 0x200u, 0xFFFFFDFFu, 0xFFFFFFFFu, 0x100u}) {
    for (const u32 fn : {0x8010BA28u, 0x8010BA60u}) {
      word(0x65C, held);
      word(0x2200, 0x55);
      check(fmt::format("{:#x} held {:#x}", fn, held), fn);
    }
  }
  for (const u32 fn : {0x8010BA98u, 0x8010BAB8u, 0x8010BED0u, 0x8010BED4u, 0x8010BED8u, 0x8010BEF8u})
    check(fmt::format("{:#x}", fn), fn);
}

TEST_P(ElbrinLockstep, EarlyReleaseSetsTheDamageOfEachActiveHitbox) {
  // A zero state word means an inactive hitbox. 2, 0x101 and 0x80000001 are nonzero without being
  // 1, which separates a test against zero from one against 1.
  const u32 states[][4] = {{1, 1, 1, 1}, {1, 0, 1, 2}, {0, 0, 0, 1}, {0x80000001, 0x101, 1, 0}, {0, 0, 0, 0}};
  for (const auto& s : states) {
    for (const u32 flag : {0u, 1u, 0x80000000u}) {
      // 59 and 60 sit on either side of a step: for kind 18 the damage is 7 + 5 * 1 = 12, then 7 +
      // 5 * 2 = 17. -31 / 30 is -1 and -29 / 30 is 0 when truncated, whereas rounding down would
      // give -1 for -29 too.
      for (const u32 count : {0u, 29u, 30u, 59u, 60u, u32(-31), u32(-29), 0x7FFFFFFFu}) {
        for (const u32 kind : {18u, 26u}) {
          for (const u32 fn : {0x8010BCE0u, 0x8010BDD8u}) {
            for (u32 n = 0; n < 4; ++n) word(0x914 + n * 0x138, s[n]);
            word(0x2200, flag);
            word(0x2340, count);
            word(0x2238, kind);
            // The count's low bit picks the answer, so both outcomes of the animation test occur
            // without a further loop.
            answer(kFramesLeft, count & 1);
            check(fmt::format("{:#x} states {:#x} {:#x} {:#x} {:#x} flag {:#x} count {:#x} kind {}", fn, s[0], s[1],
                              s[2], s[3], flag, count, kind),
                  fn);
          }
        }
      }
    }
  }
  // Damage sums beyond a single's 24 bits round in the conversion; negative
  // ones and wrapped products reach the unsigned conversion as they are.
  for (const auto& [base, step] : {std::pair{16777217u, 0u}, std::pair{u32(-7), 3u}, std::pair{0x7FFFFFFFu, 1u},
                                   std::pair{1u, 0x80000000u}, std::pair{0x01000003u, 0x00FFFFFFu}}) {
    // These are kind 18's base and step. 16777217 is 2^24 + 1 and rounds to 16777216 as a single;
    // base -7 with step 3 gives -4 at count 45 and 2 at count 90.
    rt::write32(cpu(), kAttrs + 0x360, base);
    rt::write32(cpu(), kAttrs + 0x364, step);
    for (u32 n = 0; n < 4; ++n) word(0x914 + n * 0x138, 1);
    // The damage is set only while this flag is 0, so it is cleared again for each pair.
    word(0x2200, 0);
    word(0x2238, 18);
    for (const u32 count : {45u, 90u, 0x7FFFFFFFu}) {
      word(0x2340, count);
      check(fmt::format("base {:#x} step {:#x} count {:#x}", base, step, count), 0x8010BCE0);
    }
  }
}

TEST_P(ElbrinLockstep, ReleaseEntriesPickTheStateAndInstallTheEffect) {
  for (const u32 kind : kKinds) {
    // 0x100 is nonzero with a low byte of 0, so a test of that byte alone would pick the wrong
    // state.
    for (const u32 flag : {0u, 1u, 0x80000000u, 0x100u}) {
      for (const u32 fn : {0x8010C148u, 0x8010C1E8u}) {
        word(0x2238, kind);
        word(0x2200, flag);
        // Emptied first so that the callback the entry installs can be seen.
        word(0x21BC, 0);
        check(fmt::format("{:#x} kind {:#x} flag {:#x}", fn, kind, flag), fn);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, ElbrinLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_puvel_elbrin_lockstep_test
