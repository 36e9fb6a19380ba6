// The tether air grab in lockstep against guest code written from its
// steps, in both floating-point modes: the ledge reach's widened copy over
// values that round, the physics' slow fall over the edges of its two tests,
// and the animation step of both tether kinds and of other kinds over every
// event frame, equal frames, NaN and fractional counters, refused spawns,
// blocked launches and the joint's refresh flags. The stand-ins log their
// registers, LR and the vectors they are handed in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "ft_tether_fixture.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Stays at global scope: inside the namespaces below, the same line would declare a different
// function from the one the constructor loads.
const korv::testing::GuestCode& guest_code_ft_tether_air_grab_lockstep();

namespace korv::game::ft_tether_air_grab_lockstep_test {
namespace {

constexpr u32 LedgeReach = 0x800C3A14, Anim = 0x800C3D6C, Phys = 0x800C438C;
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000;
using ft_tether_test::kHand;
using ft_tether_test::kItemGObj;
using ft_tether_test::kSA;
constexpr u32 kAnswers = 0x80A80000;  // bone, spawn, remap, frames left, search, fast fall
constexpr u32 kLog = 0x80A90000;
constexpr u32 kSda2 = 0x804DF9E0;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// An enumerator is also its word's index in the answer block, so fast_fall, with value 5, is read
// from kAnswers + 20. Reordering the list moves the words.
enum Answer : u32 { bone, spawn, remap, frames_left, search, fast_fall };

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 from_bits(u32 v) { return std::bit_cast<f32>(v); }

// Logs the call with the first Ints integer and Floats float arguments and
// the vector a launch is handed, or the widened words of the collision copy
// a search is handed; answers as the test asked.
template <u32 Target, u32 Ints, u32 Floats = 0>
void stand_in(rt::Cpu& c) {
  // Both launches take the address of their vector in r4, so that register number is passed on for
  // logging; other targets pass 0 for no vector.
  const bool launch = Target == 0x802A78B8 || Target == 0x802BAAE4;
  const u32 at = testing::log_guest_registers(c, kLog, Target, Ints, Floats, launch ? 4 : 0);
  auto answer = [&](Answer a) { return rt::read32(c, kAnswers + 4 * a); };
  switch (Target) {
    case 0x80044164:
    case 0x800443C4:
      // Packs three scattered words of the copy into the log record: +0x58 goes to at + 52, +0x5C
      // to at + 56 and +0x198, the last word of the 0x19C-byte record, to at + 60.
      for (const u32 off : {0x58u, 0x5Cu, 0x198u})
        rt::write32(c, at + 52 + (off == 0x198 ? 8 : off - 0x58), rt::read32(c, c.regs.gpr[3] + off));
      // The answer replaces r3 after the loop above, which still needs r3 as the address of the
      // copy.
      c.regs.gpr[3] = answer(search);
      break;
    case 0x8007500C: c.regs.gpr[3] = answer(bone); break;
    case 0x802A2BA4:
    case 0x802B7C18: c.regs.gpr[3] = answer(spawn); break;
    case 0x800524DC: c.regs.gpr[3] = answer(remap); break;
    case 0x8006F238: c.regs.gpr[3] = answer(frames_left); break;
    case 0x8000B1CC:
      // Fills the vector r5 points at with 1.5, 2.5 and 3.5, so the position handed to the spawn
      // afterwards has three distinct components.
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, bits(1.5f + f32(i)));
      break;
    case 0x8007D528:
      if (answer(fast_fall)) {
        const u32 fp = c.regs.gpr[3];
        // Sets the fast-fall bit during the call, as the physics test needs: the caller has to
        // read the byte after this check returns, not before it. The other seven bits are kept.
        rt::write8(c, fp + 0x221A, rt::read8(c, fp + 0x221A) | 0x08);
      }
      break;
    default: break;
  }
}

struct AirGrabLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  // Handed to each check of one test. gtest builds a new fixture per test, so it starts empty
  // every time.
  std::map<u32, u64> checked;
  AirGrabLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_tether_air_grab_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_AirCatch");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x80044164, stand_in<0x80044164, 2>, rt::return_kind::r3},
        {0x800443C4, stand_in<0x800443C4, 2>, rt::return_kind::r3},
        {0x8007500C, stand_in<0x8007500C, 2>, rt::return_kind::r3},
        {0x8000B1CC, stand_in<0x8000B1CC, 3>, rt::return_kind::none},
        {0x802A2BA4, stand_in<0x802A2BA4, 3, 1>, rt::return_kind::r3},
        {0x800968C8, stand_in<0x800968C8, 1>, rt::return_kind::none},
        {0x80388220, stand_in<0x80388220, 3>, rt::return_kind::none},
        {0x80373078, stand_in<0x80373078, 1>, rt::return_kind::none},
        {0x800524DC, stand_in<0x800524DC, 6, 4>, rt::return_kind::r3},
        {0x802A2B10, stand_in<0x802A2B10, 1>, rt::return_kind::none},
        {0x802A78B8, stand_in<0x802A78B8, 2>, rt::return_kind::none},
        {0x80088148, stand_in<0x80088148, 4>, rt::return_kind::none},
        {0x802A77DC, stand_in<0x802A77DC, 1>, rt::return_kind::none},
        {0x802B7C18, stand_in<0x802B7C18, 2, 1>, rt::return_kind::r3},
        {0x802B7B84, stand_in<0x802B7B84, 1>, rt::return_kind::none},
        {0x802BAAE4, stand_in<0x802BAAE4, 2>, rt::return_kind::none},
        {0x802BAA58, stand_in<0x802BAA58, 1>, rt::return_kind::none},
        {0x8006F238, stand_in<0x8006F238, 1>, rt::return_kind::r3},
        {0x8007D528, stand_in<0x8007D528, 1>, rt::return_kind::r3},
        {0x8007D4E4, stand_in<0x8007D4E4, 1>, rt::return_kind::none},
        {0x8007D494, stand_in<0x8007D494, 1, 2>, rt::return_kind::none},
        {0x8007D268, stand_in<0x8007D268, 1>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    // The constants below are placed at negative offsets from r2, so the register and kSda2 must
    // hold the same address.
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    // The physics and ledge constants: zero, the 20-frame limit of the slow fall, the 5.0 added to
    // the ledge words, and the double nearest 0.2 that scales gravity.
    rt::write32(c, kSda2 - 0x7F00, bits(0.0f));
    rt::write32(c, kSda2 - 0x7EFC, bits(20.0f));
    rt::write64(c, kSda2 - 0x7EF8, std::bit_cast<u64>(5.0));
    rt::write64(c, kSda2 - 0x7EF0, 0x3FC999999999999Aull);
    rt::write64(c, kSda2 - 27864, std::bit_cast<u64>(1.0));
    rt::write64(c, kSda2 - 27856, std::bit_cast<u64>(14.3));
    rt::write64(c, kSda2 - 27848, std::bit_cast<u64>(8.9));
    // Bias of the usual PowerPC integer conversion, 2^52 + 2^31. An integer w is stored as the low
    // word w ^ 0x80000000 under the high word 0x43300000 and the bias is subtracted: for 8 that is
    // 2^52 + 2^31 + 8 less the bias, which leaves 8.
    rt::write64(c, kSda2 - 27840, 0x4330000080000000ull);
    // Two launch vectors of three floats each, the first for the tethrin and the second for the
    // grapple, 12 bytes apart in guest memory.
    const f32 templates[] = {5.0f, 0.125f, -0.375f, 6.0f, -0.625f, 0.875f};
    for (u32 i = 0; i < 3; ++i) {
      set(0x803B74D4 + 4 * i, templates[i]);
      set(0x803B74E0 + 4 * i, templates[3 + i]);
    }
    // The object and the fighter record point at each other, so code that starts from either one
    // finds the other.
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    // In order: bone index, facing, scale, collision x, hand x, hand y and the launch speeds of
    // the tethrin and the grapple. The bone index equals the bone answer set below.
    ft_tether_test::place_hand_and_item(c, kFighter, {6, -1.0f, 1.1f, -33.7f, 10.7f, 20.3f, 2.7f, 3.1f});
    set(kFighter + 0xC8, 0.3f);
    rt::write32(c, kSA + 0xBC, 0xBC0BC);
    answer(bone, 6);
    answer(frames_left, 1);
    // Gives both halves of f0 to f7 distinct values, 3.5 and -3 in f3 for example, so a register
    // left unset does not look like one that was written.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void answer(Answer a, u32 v) { rt::write32(cpu(), kAnswers + 4 * a, v); }
  // Every checked function takes the game object as its one argument. The log is restarted first,
  // so that each check begins with the same empty log.
  void check(const std::string& what, u32 fn) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

TEST_P(AirGrabLockstep, LedgeReachWidensItsCopy) {
  // Each word of the record holds its own offset, so a word copied to the wrong place or left out
  // shows by its value.
  for (u32 i = 0; i < 0x19C; i += 4) rt::write32(cpu(), kFighter + 0x6F0 + i, 0xA0000000 + i);
  // The second word gets the negated value, so -5.0 widens to 0.0 in one word and 10.0 in the
  // other. 1e-8 is lost when the sum is rounded to single precision, and the largest float stays
  // as it is after adding 5.
  const f32 snaps[] = {2.2f, 1e-8f, -5.0f, 3.4028235e38f, kNaN, 0.1f};
  for (const f32 facing : {1.0f, -1.0f, 0.0f, -0.0f, kNaN, 1e-45f}) {
    for (const u32 found : {0u, 1u}) {
      for (const f32 snap : snaps) {
        set(kFighter + 0x6F0 + 0x58, snap);
        set(kFighter + 0x6F0 + 0x5C, -snap);
        set(kFighter + 0x2C, facing);
        // A successful search sets bits in this word, so it is reset to give every case the same
        // starting flags.
        rt::write32(cpu(), kFighter + 0x824, 0x00000810);
        answer(search, found);
        check(fmt::format("facing {} found {} snap {}", facing, found, snap), LedgeReach);
      }
    }
  }
}

TEST_P(AirGrabLockstep, PhysicsFallsSlowlyEarlyAndDownward) {
  // 19.999998f is the float just below 20, and -1e-45f in the next list is the negative value
  // closest to zero; they sit right beside the edges of the two strict comparisons.
  const f32 frames[] = {0.0f, 19.0f, 19.999998f, 20.0f, 25.0f, kNaN, -1e-45f};
  const f32 dys[] = {-1.0f, -0.0f, 0.0f, 0.5f, kNaN, -1e-45f};
  for (const u32 fast : {0u, 1u}) {
    for (const f32 fr : frames) {
      for (const f32 dy : dys) {
        rt::write8(cpu(), kFighter + 0x221A, fast ? 0x00 : 0xF7);
        answer(fast_fall, fast);
        set(kFighter + 0x2340, fr);
        set(kFighter + 0xCC, dy);
        set(kFighter + 0x16C, 0.095f);
        set(kFighter + 0x170, 2.3f);
        check(fmt::format("fast {} frames {} dy {}", fast, fr, dy), Phys);
      }
    }
  }
  // Frame 3 with a downward movement of -2 selects the slow fall, so each value goes through the
  // multiplication. 1e-44f is 7 units of the smallest subnormal, and 0.2 times that rounds to 1
  // unit in IEEE arithmetic; 0x7F812345 is a signalling NaN.
  for (const f32 g : {0.07f, 1e-44f, kNaN, from_bits(0x7F812345), 3.4028235e38f}) {
    set(kFighter + 0x16C, g);
    set(kFighter + 0x2340, 3.0f);
    set(kFighter + 0xCC, -2.0f);
    answer(fast_fall, 0);
    rt::write8(cpu(), kFighter + 0x221A, 0);
    check(fmt::format("gravity {:08X}", bits(g)), Phys);
  }
}

TEST_P(AirGrabLockstep, AnimationStepOverItsTimeline) {
  const i32 tethrin[] = {4, 8, 12, 30}, grapple[] = {5, 9, 13, 40};
  for (u32 i = 0; i < 4; ++i) {
    rt::write32(cpu(), kSA + 0xA4 + 4 * i, u32(tethrin[i]));
    rt::write32(cpu(), kSA + 0xBC + 4 * i, u32(grapple[i]));
  }
  // The tethrin's spawn word shares its place with the grapple's spawn frame.
  const f32 counters[] = {1.0f,        3.0f,  4.0f,  4.5f,  7.0f,  8.0f,  11.0f, 12.0f,
                          12.0000009f, 29.0f, 30.0f, 31.0f, 39.0f, 40.0f, kNaN,  -1.0f};
  // Kinds 20 and 6 use the tethrin's frames, 13 the grapple's, and 7 neither.
  for (const u32 kind : {20u, 6u, 13u, 7u}) {
    // The stored counter is one step below the listed value because the function adds the step
    // before it compares. 12.0000009f is the next float above 12 and so misses the event on frame
    // 12.
    for (const f32 after : counters) {
      for (const u32 variant : {0u, 1u, 2u}) {
        // 0: things go well; 1: spawn refused and line blocked, no frames
        // left; 2: joint needs no refresh, frames left
        set(kFighter + 0x2340, f32(f64(after) - 1.0));
        rt::write32(cpu(), kFighter + 0x4, kind);
        // Both item slots are filled because the kinds read different ones: 0x2238 for the
        // tethrin, 0x223C for the grapple.
        rt::write32(cpu(), kFighter + 0x2238, kItemGObj);
        rt::write32(cpu(), kFighter + 0x223C, kItemGObj);
        answer(spawn, variant == 1 ? 0 : kItemGObj);
        answer(remap, variant == 1 ? 0x10 : 0);
        answer(frames_left, variant == 1 ? 0 : 1);
        rt::write32(cpu(), kHand + 0x14, variant == 2 ? 0x00800040 : 0x40);
        check(fmt::format("kind {} counter {} variant {}", kind, after, variant), Anim);
      }
    }
  }
}

TEST_P(AirGrabLockstep, AnimationStepWithEqualFramesAndAnUnevenStep) {
  // In turn: fire on the spawn frame, state 4 on the fire frame, end on the fire frame, fire after
  // the end, and frames at or below zero.
  const i32 words[][4] = {{8, 8, 12, 30}, {4, 8, 8, 30}, {4, 8, 12, 8}, {4, 40, 12, 30}, {-3, -2, -1, 0}};
  rt::write64(cpu(), kSda2 - 27864, std::bit_cast<u64>(1.0000001));
  for (const auto& w : words) {
    for (const u32 kind : {6u, 13u}) {
      for (u32 i = 0; i < 4; ++i) rt::write32(cpu(), kSA + (kind == 13 ? 0xBC : 0xA4) + 4 * i, u32(w[i]));
      for (const f32 after : {-2.0f, -1.0f, 0.0f, 8.0f, 12.0f, 30.0f}) {
        // The uneven step brings in rounding: for counter 8 the start rounds to 7.0, and the sum
        // 8.0000001 equals 8 only once it is rounded to single precision. For counter 0 the sum is
        // about -1.9e-8 and misses frame 0.
        for (const f64 step : {1.0, 1.0000001, 0.5}) {
          rt::write64(cpu(), kSda2 - 27864, std::bit_cast<u64>(step));
          set(kFighter + 0x2340, f32(f64(after) - step));
          rt::write32(cpu(), kFighter + 0x4, kind);
          answer(spawn, kItemGObj);
          answer(remap, 0);
          check(fmt::format("kind {} words {} {} {} {} counter {} step {}", kind, w[0], w[1], w[2], w[3], after, step),
                Anim);
        }
      }
    }
  }
}

// Scales and hand positions whose reach point differs when the product is
// rounded before the sum.
TEST_P(AirGrabLockstep, ReachPointIsOneFusedOperation) {
  const i32 tethrin[] = {4, 8, 12, 30}, grapple[] = {5, 9, 13, 40};
  for (u32 i = 0; i < 4; ++i) {
    rt::write32(cpu(), kSA + 0xA4 + 4 * i, u32(tethrin[i]));
    rt::write32(cpu(), kSA + 0xBC + 4 * i, u32(grapple[i]));
  }
  // Scale and hand x are bit patterns because their last bits decide whether the rounding differs.
  const struct {
    u32 kind;
    u32 scale, x;
  } cases[] = {{20, 0x3F2A0B2C, 0x4147AEEF},
               {6, 0x3FB035CE, 0x41BB108C},
               {13, 0x3FD684A4, 0x41A2553E},
               {13, 0x3FA53E94, 0x40B3ABEC}};
  for (const auto& k : cases) {
    rt::write32(cpu(), kFighter + 0x4, k.kind);
    // The reach point is the reach constant times facing, times this scale, plus the hand's x. The
    // counter set below lands on the fire frame, 9 for the grapple and 8 for the tethrin, where
    // that point is computed.
    rt::write32(cpu(), kFighter + 0x38, k.scale);
    rt::write32(cpu(), kHand + 0x50, k.x);
    set(kFighter + 0x2340, k.kind == 13 ? 8.0f : 7.0f);
    rt::write32(cpu(), kFighter + 0x2238, kItemGObj);
    rt::write32(cpu(), kFighter + 0x223C, kItemGObj);
    answer(remap, 0);
    check(fmt::format("kind {} scale {:08X} x {:08X}", k.kind, k.scale, k.x), Anim);
  }
}

// The parameter is the floating-point mode handed to set_fp_mode, so every test runs once in each
// of the two.
INSTANTIATE_TEST_SUITE_P(FpModes, AirGrabLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_tether_air_grab_lockstep_test
