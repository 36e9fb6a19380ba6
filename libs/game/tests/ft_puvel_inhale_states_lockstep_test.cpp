// The copier's inhale states in lockstep against guest code written from
// their steps, in both floating-point modes: the start's effect and catch
// arming, the hold's 16-bit timer, the pull-in at the radius, the mouthful's
// waits over the stick's edge values and the buttons, the walk, jump and
// turns, the spit's descriptor and the swallow's copied kind, and every
// physics and collision callback at its own address (the shared ones call
// back into the function they serve).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "puvel_lockstep_stand_ins.h"
#include "rt/access.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_puvel_inhale_states_lockstep();
const korv::testing::GuestCode& guest_code_ft_puvel_inhale_services_lockstep();

namespace korv::game::ft_puvel_inhale_states_lockstep_test {
namespace {

using puvel_lockstep::answers_r3;
using puvel_lockstep::kLog;
using puvel_lockstep::logged;
using puvel_lockstep::logged_then_stores;

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000, kParts = 0x80A40000;
constexpr u32 kItem = 0x80A50000, kVictim = 0x80A58000, kVictimFighter = 0x80A5C000;
constexpr u32 kAnswers = 0x80A70000;
// One word per answer, so that a test can steer one callee without touching the others.
constexpr u32 kFramesLeft = kAnswers, kDistance = kAnswers + 4, kCopiedKind = kAnswers + 8, kBone = kAnswers + 12;
constexpr u32 kJumpInput = kAnswers + 16, kWalkInput = kAnswers + 20, kWalkOver = kAnswers + 24;
constexpr u32 kStarAnswer = kAnswers + 32;  // a double
constexpr u32 kSda2 = 0x804DF9E0;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The joint's world position, made of the joint's address.
void joint_position(rt::Cpu& c) {
  logged<0x8000B1CC, 3>(c);
  const u32 j = c.regs.gpr[3];
  // A joint at 0x80C00C00 gives 3072, 3072.5 and 3073. The joints of the fixture lie 0x100 apart,
  // so the position tells which joint was asked for and the halves tell its components apart.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, bits(f32(j & 0xFFFF) + f32(i) * 0.5f));
}
// The star sees the whole descriptor and answers a double.
void star(rt::Cpu& c) {
  const u32 at = testing::log_guest_registers(c, kLog, 0x802F295C, 2, 0, 4);
  // The descriptor is copied behind the registers at the moment of the call, since its memory may
  // be reused once the caller goes on. Its eight words become part of what is compared.
  for (u32 i = 0; i < 8; ++i) rt::write32(c, at + 64 + 4 * i, rt::read32(c, c.regs.gpr[4] + 4 * i));
  // The record is counted by hand, after the extra words are in place.
  rt::write32(c, kLog, rt::read32(c, kLog) + 1);
  // Left as a full double, so that it shows whether and where the caller rounds it to single.
  const f64 v = std::bit_cast<f64>(rt::read64(c, kStarAnswer));
  c.regs.fpr[1] = {v, v};
}

struct InhaleStatesLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  InhaleStatesLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_puvel_inhale_states_lockstep());
    // The pull checks that the air pull-ins hand on call from their own code.
    bench.load(guest_code_ft_puvel_inhale_services_lockstep());
    bench.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelspecialn");
    // Entries made with answers_r3 and answers_f1 take their result from kAnswers when called, so
    // changing a word there is enough to change the branch. The two that store 1 at 0xE0 make a
    // read of that word after the call differ from one before it.
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, rt::return_kind::none},
        {0x8006F238, answers_r3<0x8006F238, 1, kFramesLeft>, rt::return_kind::r3},
        {0x800676F0, logged<0x800676F0, 6>, rt::return_kind::none},
        {0x8006EBA4, logged<0x8006EBA4, 1>, rt::return_kind::none},
        {0x8007E2D0, logged<0x8007E2D0, 5>, rt::return_kind::none},
        {0x8007E2F4, logged<0x8007E2F4, 2>, rt::return_kind::none},
        {0x8008A2BC, logged<0x8008A2BC, 1>, rt::return_kind::none},
        {0x800CC730, logged<0x800CC730, 1>, rt::return_kind::none},
        {0x802F23AC, puvel_lockstep::answers_f1<0x802F23AC, 2, kDistance, 4>, rt::return_kind::f1},
        {0x800BD19C, puvel_lockstep::answers_f1<0x800BD19C, 2, kDistance, 4>, rt::return_kind::f1},
        {0x802F2810, logged_then_stores<0x802F2810, 1, 0, kFighter + 0xE0, 1>, rt::return_kind::none},
        {0x800BD620, logged_then_stores<0x800BD620, 1, 0, kFighter + 0xE0, 1>, rt::return_kind::none},
        {0x8007D5D4, logged<0x8007D5D4, 1>, rt::return_kind::none},
        {0x800DE2CC, logged<0x800DE2CC, 2>, rt::return_kind::none},
        {0x800BDB58, logged<0x800BDB58, 2>, rt::return_kind::none},
        {0x8007B8CC, logged<0x8007B8CC, 2>, rt::return_kind::none},
        {0x800BE000, logged<0x800BE000, 2>, rt::return_kind::none},
        {0x800BD9E0, answers_r3<0x800BD9E0, 2, kCopiedKind>, rt::return_kind::r3},
        {0x800F1BAC, logged<0x800F1BAC, 3>, rt::return_kind::none},
        {0x8007500C, answers_r3<0x8007500C, 2, kBone>, rt::return_kind::r3},
        {0x8000B1CC, joint_position, rt::return_kind::none},
        {0x802F295C, star, rt::return_kind::f1},
        {0x802F28C8, logged<0x802F28C8, 2, 1>, rt::return_kind::none},
        {0x80088148, logged<0x80088148, 4>, rt::return_kind::none},
        {0x800DFDDC, logged<0x800DFDDC, 1>, rt::return_kind::none},
        {0x800CB110, logged<0x800CB110, 2, 1>, rt::return_kind::none},
        {0x800CAE80, answers_r3<0x800CAE80, 1, kJumpInput>, rt::return_kind::r3},
        {0x800DFC70, answers_r3<0x800DFC70, 1, kWalkInput>, rt::return_kind::r3},
        {0x800DFCA4, logged<0x800DFCA4, 3, 4>, rt::return_kind::none},
        {0x8008A1FC, answers_r3<0x8008A1FC, 1, kWalkOver>, rt::return_kind::r3},
        {0x800DFEC8, logged<0x800DFEC8, 2>, rt::return_kind::none},
        {0x800CB59C, logged<0x800CB59C, 1>, rt::return_kind::none},
        {0x80084F3C, logged<0x80084F3C, 1>, rt::return_kind::none},
        {0x80084EEC, logged<0x80084EEC, 1>, rt::return_kind::none},
        {0x800E0060, logged<0x800E0060, 1>, rt::return_kind::none},
        {0x800CB438, logged<0x800CB438, 1>, rt::return_kind::none},
        {0x8008403C, logged<0x8008403C, 2>, rt::return_kind::none},
        {0x80082C74, logged<0x80082C74, 2>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSda2 - 0x7000, 0.0f);
    set(kSda2 - 0x6FFC, 1.0f);
    set(kSda2 - 0x6FF0, -1.0f);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 4, 4);
    rt::write32(c, kFighter + 0x2238, 4);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    rt::write32(c, kFighter + 0x5E8, kParts);
    // The parts are sixteen bytes apart and begin with the joint's address: slot 12 leads to
    // 0x80C00C00.
    for (u32 i = 0; i < 64; ++i) rt::write32(c, kParts + 16 * i, 0x80C00000 + 0x100 * i);
    rt::write32(c, kVictim + 0x2C, kVictimFighter);
    rt::write32(c, kFighter + 0x1A58, kVictim);
    rt::write32(c, kFighter + 0x1A60, kItem);
    // A recognizable value, so that clearing this word shows.
    rt::write32(c, kFighter + 0x1A64, 0x12345678);
    // Runs before the two stick limits are set, as it would otherwise write over them.
    for (u32 off = 0; off < 0x100; off += 4) set(kAttrs + off, 0.75f + f32(off) / 64.0f);
    set(kAttrs + 0x74, 0.25f);
    set(kAttrs + 0x78, 0.625f);
    for (u32 off = 0x2200; off < 0x2360; off += 4) rt::write32(c, kFighter + off, 0xA5A5A5A5);
    // Must follow the fill above, which would leave the event word nonzero and the event raised
    // from the start.
    rt::write32(c, kFighter + 0x2200, 0);
    set(kFighter + 0x2C, 1.0f);
    set(kFighter + 0x894, 17.625f);
    rt::write32(c, kBone, 52 - 40);
    // The top bit is set so that a kind cut down to a byte or a halfword on its way shows.
    rt::write32(c, kCopiedKind, 0x80000007);
    rt::write64(c, kStarAnswer, std::bit_cast<u64>(1.0 / 3.0));
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void field(u32 off, f32 v) { set(kFighter + off, v); }
  void word(u32 off, u32 v) { rt::write32(cpu(), kFighter + off, v); }
  void answer(u32 at, u32 v) { rt::write32(cpu(), at, v); }
  // Starts the log at zero calls, so that calls of earlier cases do not enter the comparison.
  void check(const std::string& what, u32 fn) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

TEST_P(InhaleStatesLockstep, StartAnimationsSpawnOnTheEventAndArmAtTheEnd) {
  // The last value has its top bit alone set, which a test of the low bits or for a positive
  // number would miss.
  for (const u32 event : {0u, 1u, 0x80000000u}) {
    for (const u32 left : {0u, 1u}) {
      for (const u8 flags : {u8(0x00), u8(0xFF), u8(0x5A)}) {
        for (const u32 fn : {0x800F70A0u, 0x800F71CCu}) {
          // Written inside the innermost loop because a callback that acts on the event may also
          // clear it.
          word(0x2200, event);
          answer(kFramesLeft, left);
          for (const u32 off : {0x2219u, 0x2222u, 0x2225u}) rt::write8(cpu(), kFighter + off, flags);
          check(fmt::format("{:#x} event {:#x} left {} flags {:#x}", fn, event, left, flags), fn);
        }
      }
    }
  }
}

TEST_P(InhaleStatesLockstep, HoldCountsItsTimerThenEndsWithoutB) {
  // Counting down from 0 wraps to 0xFFFF, and 0x8000 and 0xFFFF are negative when read as signed,
  // so width and sign of the counter both show.
  for (const u16 timer : {u16(0), u16(1), u16(0x8000), u16(0xFFFF)}) {
    // B alone, all buttons but B, none, and A alone: what matters is bit 0x200 and not whether
    // something is held.
    for (const u32 held : {0x200u, 0xFFFFFDFFu, 0u, 0x100u}) {
      for (const u32 fn : {0x800F7FA0u, 0x800F8000u}) {
        // The count changes the timer, so the second function needs it set again.
        rt::write16(cpu(), kFighter + 0x2310, timer);
        word(0x65C, held);
        check(fmt::format("{:#x} timer {:#x} held {:#x}", fn, timer, held), fn);
      }
    }
  }
}

TEST_P(InhaleStatesLockstep, EndsPullInsAndTheMouthful) {
  // 0x100 is nonzero with an empty low byte, which tells a test of the whole word from one of its
  // last byte.
  for (const u32 left : {0u, 1u, 0x100u}) {
    answer(kFramesLeft, left);
    for (const u32 fn : {0x800F7300u, 0x800F733Cu, 0x800F75F8u, 0x800F7F24u, 0x800F7674u})
      check(fmt::format("{:#x} left {:#x}", fn, left), fn);
  }
  const f32 radius = 0.1f, square = radius * radius;
  set(kAttrs + 0x50, radius);
  // The distance is held against the squared radius: equal to it, one step inside, not a number,
  // and zero.
  for (const f32 d : {square, std::nextafter(square, 0.0f), kNaN, 0.0f}) {
    // 0x101 ends in the byte 1 without being 1, so a comparison narrower than the word shows.
    for (const u32 airborne : {0u, 1u, 0x101u}) {
      for (const u32 fn : {0x800F7378u, 0x800F7498u, 0x800F75B8u, 0x800F75D8u}) {
        set(kDistance, d);
        word(0xE0, airborne);
        check(fmt::format("{:#x} distance {:08X} airborne {:#x}", fn, bits(d), airborne), fn);
      }
    }
  }
}

TEST_P(InhaleStatesLockstep, TurnsWalkAndJump) {
  for (const f32 facing : {1.0f, -1.0f, kNaN, -0.0f, 3.0e38f}) {
    for (const u32 left : {0u, 1u}) {
      for (const u32 fn : {0x800F7D58u, 0x800F7DE4u, 0x800F7E98u, 0x800F7E78u, 0x800F8870u}) {
        // A turn may reverse the facing, so the next function gets the original back.
        field(0x2C, facing);
        answer(kFramesLeft, left);
        set(kAttrs + 0x80, -0.0f);
        check(fmt::format("{:#x} facing {} left {}", fn, facing, left), fn);
      }
    }
  }
  // Any nonzero answer counts as a jump, including one with the top bit alone; the same holds for
  // 0x100 in the loop below.
  for (const u32 jump : {0u, 3u, 0x80000000u}) {
    for (const u32 over : {0u, 1u, 0x100u}) {
      answer(kJumpInput, jump);
      answer(kWalkOver, over);
      check(fmt::format("walk jump {:#x} over {:#x}", jump, over), 0x800F8770);
    }
  }
}

TEST_P(InhaleStatesLockstep, SpitAndSwallowActOnTheEventWithTheObject) {
  for (const u32 event : {0u, 1u, 0x80u}) {
    // Without the objects both pointers are null, and the callbacks have to get through the event
    // regardless.
    for (const bool present : {false, true}) {
      for (const u32 left : {0u, 1u}) {
        // One third changes when rounded to single, 1e300 becomes infinite, and negative zero must
        // keep its sign.
        for (const f64 star : {1.0 / 3.0, 1e300, -0.0}) {
          for (const u32 fn : {0x800F7700u, 0x800F7808u, 0x800F78B8u, 0x800F79C0u, 0x800F7A70u, 0x800F7B20u,
                               0x800F7BE4u, 0x800F7C94u}) {
            // Event and pointers are all written again, because a spit or a swallow may clear
            // them.
            word(0x2200, event);
            word(0x1A58, present ? kVictim : 0);
            word(0x1A60, present ? kItem : 0);
            word(0x1A64, 0x12345678);
            answer(kFramesLeft, left);
            rt::write64(cpu(), kStarAnswer, std::bit_cast<u64>(star));
            field(0x2C, -1.0f);
            set(kAttrs + 0x88, 3.0e38f);
            check(fmt::format("{:#x} event {:#x} present {} left {} star {}", fn, event, present, left, star), fn);
          }
        }
      }
    }
  }
}

TEST_P(InhaleStatesLockstep, WaitsTakeSwallowSpitTurnJumpAndWalkInTurn) {
  // The attribute at 0x78 is 0.625: the stick is tried exactly at its negative, one single below
  // it, and fully down. A comparison with NaN is false, so that case falls through to the later
  // checks.
  const f32 sticks_y[] = {0.0f, -0.625f, std::nextafter(-0.625f, -1.0f), -1.0f, kNaN};
  // The same for the 0.25 at attribute 0x74, on both sides of zero and just short of the limit.
  const f32 sticks_x[] = {0.0f, 0.25f, -0.25f, std::nextafter(0.25f, 0.0f), -0.9f, 0.9f, kNaN, -0.0f};
  u32 n = 0;
  // Bit 0x80 alone, all the others without it, and all together.
  for (const u8 flag : {u8(0x80), u8(0x7F), u8(0xFF)}) {
    // Two bits: 1 stands for the victim and 2 for the item, so 3 has both and 0 neither.
    for (const u32 objects : {0u, 1u, 2u, 3u}) {
      // 0x300 presses both buttons at once, which shows which one is asked first; 0xFFFFFCFF
      // presses everything except those two.
      for (const u32 pressed : {0u, 0x200u, 0x100u, 0x300u, 0xFFFFFCFFu}) {
        for (const f32 y : sticks_y) {
          for (const f32 x : sticks_x) {
            ++n;
            // Facing and the jump and walk answers follow the running number instead of loops of
            // their own, which would multiply the cases twelvefold. Case 7 faces 0.5, and case 21
            // faces -1 because the test for three comes first. A facing of 0.5 tells a product
            // with the facing from a look at its sign.
            const f32 facing = n % 3 == 0 ? -1.0f : (n % 7 == 0 ? 0.5f : 1.0f);
            rt::write8(cpu(), kFighter + 0x2320, flag);
            word(0x1A58, (objects & 1) ? kVictim : 0);
            word(0x1A60, (objects & 2) ? kItem : 0);
            word(0x668, pressed);
            field(0x624, y);
            field(0x620, x);
            field(0x2C, facing);
            answer(kJumpInput, n % 5 == 0 ? 7 : 0);
            answer(kWalkInput, n % 2);
            for (const u32 fn : {0x800F8060u, 0x800F844Cu})
              check(fmt::format("{:#x} flag {:#x} objects {} pressed {:#x} stick {} {} facing {}", fn, flag, objects,
                                pressed, x, y, facing),
                    fn);
          }
        }
      }
    }
  }
}

TEST_P(InhaleStatesLockstep, PhysicsAndCollisionCallbacksAtTheirOwnAddresses) {
  // Twenty-eight functions of 0x20 bytes lie back to back here, so the step is their size and the
  // end is where the collision callbacks begin.
  for (u32 fn = 0x800F8890; fn < 0x800F8C10; fn += 0x20) check(fmt::format("physics {:#x}", fn), fn);
  // The first four come in pairs just four bytes apart, which leaves room for a single
  // instruction, the return.
  for (const u32 fn : {0x800F72F8u, 0x800F72FCu, 0x800F76F8u, 0x800F76FCu, 0x800F7F20u})
    check(fmt::format("empty animation {:#x}", fn), fn);
  // Again twenty-eight in a row, of 0x28 bytes each, ending at the address of the hooks.
  for (u32 fn = 0x800F8C10; fn < 0x800F9070; fn += 0x28) check(fmt::format("collision {:#x}", fn), fn);
}

TEST_P(InhaleStatesLockstep, HooksAndTheItemLetGo) {
  check("hooks", 0x800F9070);
  for (const bool item : {false, true}) {
    // 0x104 equals 4 in the low byte alone.
    for (const u32 kind : {4u, 3u, 0x104u}) {
      for (const u32 copied : {4u, 5u}) {
        // Two states, the number after each, and 0x10165, which is 357 with a higher bit added.
        for (const u32 state : {357u, 375u, 358u, 376u, 0x10165u}) {
          // Pointer and marker are restored for each case, as letting go may clear them.
          word(0x1A60, item ? kItem : 0);
          word(0x1A64, 0x12345678);
          word(4, kind);
          word(0x2238, copied);
          word(0x10, state);
          check(fmt::format("let go item {} kind {:#x} copied {} state {:#x}", item, kind, copied, state), 0x800F9090);
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, InhaleStatesLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_puvel_inhale_states_lockstep_test
