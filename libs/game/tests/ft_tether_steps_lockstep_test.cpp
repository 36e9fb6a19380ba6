// The tether steps of the grab and dash grab in lockstep against guest code
// written from the family's steps, in both floating-point modes: every
// event frame of both tethrin and both grapple members, refused spawns,
// blocked launches, the joint's refresh flags, NaN and fractional timers,
// and the grapple's emissions with random values whose offsets round
// differently when not fused. The stand-ins log their registers, LR, CR bit
// 6 and the vectors they are handed in guest memory.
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

// Declared outside the namespaces because its definition is at global scope; the bench loads the
// guest routines from it.
const korv::testing::GuestCode& guest_code_ft_tether_steps_lockstep();

namespace korv::game::ft_tether_steps_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kSegment = 0x80A64000, kSegmentGObj = 0x80A65000,
              kSegmentJoint = 0x80A66000;
using ft_tether_test::kHand;
using ft_tether_test::kItem;
using ft_tether_test::kItemGObj;
using ft_tether_test::kSA;
constexpr u32 kAnswers = 0x80A80000;  // bone, spawn, remap, random count, randoms from +0x10
// check() zeroes the first word before each comparison, so each case begins with an empty log.
constexpr u32 kLog = 0x80A90000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Each value is a word index at kAnswers, so the order is part of the memory layout. drawn is a
// running count, not an answer handed back.
enum Answer : u32 { bone, spawn, remap, drawn };

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Logs the call with the first Ints integer and Floats float arguments and
// the vector at the register Vec; answers as the test asked.
template <u32 Target, u32 Ints, u32 Floats = 0, u32 Vec = 0>
void stand_in(rt::Cpu& c) {
  // Logging comes first because the answers below overwrite r3 or f1, and the log has to hold the
  // registers as the caller passed them.
  testing::log_guest_registers(c, kLog, Target, Ints, Floats, Vec);
  auto answer = [&](Answer a) { return rt::read32(c, kAnswers + 4 * a); };
  switch (Target) {
    case 0x8007500C: c.regs.gpr[3] = answer(bone); break;
    case 0x802A2BA4:
    case 0x802B7C18: c.regs.gpr[3] = answer(spawn); break;
    case 0x800524DC: c.regs.gpr[3] = answer(remap); break;
    case 0x8000B1CC:
      // Writes 1.5, 2.5 and 3.5 through the pointer in r5, the third argument.
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, bits(1.5f + f32(i)));
      break;
    case 0x80380528: {
      // The draw count is kept in guest memory, not in a C++ variable, so it belongs to the state
      // a run starts from and a host-side counter cannot drift between runs. The values repeat
      // after six draws.
      const u32 k = answer(drawn);
      const f64 v = std::bit_cast<f32>(rt::read32(c, kAnswers + 0x10 + 4 * (k % 6)));
      c.regs.fpr[1] = {v, v};
      rt::write32(c, kAnswers + 4 * drawn, k + 1);
      break;
    }
    default: break;
  }
}

struct Member {
  const char* name;
  u32 fn;
  bool grapple;
  u32 sa;
};
const Member kMembers[] = {{"tethrin grab", 0x800D8EC8, false, 0x84},
                           {"tethrin dash grab", 0x800D9228, false, 0x94},
                           {"grapple grab", 0x800D9558, true, 0x9C},
                           {"grapple dash grab", 0x800D9930, true, 0xAC}};

struct TetherStepsLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TetherStepsLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_tether_steps_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0D8E");
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0D95");
    // The address is written twice in each row, as the key and as the template argument, and the
    // two must agree, since the argument selects both the log entry and the answer. A last
    // argument of 4 or 5 names the register that points at a vector to log.
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x8007500C, stand_in<0x8007500C, 2>, rt::return_kind::r3},
        {0x8000B1CC, stand_in<0x8000B1CC, 3>, rt::return_kind::none},
        {0x802A2BA4, stand_in<0x802A2BA4, 3, 1>, rt::return_kind::r3},
        {0x802B7C18, stand_in<0x802B7C18, 2, 1>, rt::return_kind::r3},
        {0x8008A2BC, stand_in<0x8008A2BC, 1>, rt::return_kind::none},
        {0x80373078, stand_in<0x80373078, 1>, rt::return_kind::none},
        {0x800524DC, stand_in<0x800524DC, 6, 4>, rt::return_kind::r3},
        {0x802A2B10, stand_in<0x802A2B10, 1>, rt::return_kind::none},
        {0x802B7B84, stand_in<0x802B7B84, 1>, rt::return_kind::none},
        {0x802A78B8, stand_in<0x802A78B8, 2, 0, 4>, rt::return_kind::none},
        {0x802BAAE4, stand_in<0x802BAAE4, 2, 0, 4>, rt::return_kind::none},
        {0x80088148, stand_in<0x80088148, 4>, rt::return_kind::none},
        {0x802A77DC, stand_in<0x802A77DC, 1>, rt::return_kind::none},
        {0x802BAA58, stand_in<0x802BAA58, 1>, rt::return_kind::none},
        {0x80380528, stand_in<0x80380528, 0>, rt::return_kind::f1},
        {0x8005FDDC, stand_in<0x8005FDDC, 3, 0, 5>, rt::return_kind::r3},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    // Small-data base registers of the PowerPC ABI. The constants are reached by signed 16-bit
    // offsets from them: 0x804D9048 lies 0x6998 below r2.
    c.regs.gpr[2] = 0x804DF9E0;
    c.regs.gpr[13] = 0x804DB6A0;
    rt::write64(c, 0x804D9048, std::bit_cast<u64>(1.0));
    rt::write64(c, 0x804D9050, std::bit_cast<u64>(12.3));
    set(0x804D9058, 0.5f);
    rt::write64(c, 0x804D9060, 0x4330000080000000ull);
    rt::write64(c, 0x804D9068, std::bit_cast<u64>(1.0));
    rt::write64(c, 0x804D9070, std::bit_cast<u64>(0.8));
    set(0x804D9078, 0.5f);
    rt::write64(c, 0x804D9080, std::bit_cast<u64>(9.7));
    set(0x804D9088, 0.25f);
    rt::write64(c, 0x804D9090, 0x4330000080000000ull);
    const f32 tmpl[] = {7.0f, -1.5f, 2.25f};
    for (u32 i = 0; i < 3; ++i) set(0x803B7510 + 4 * i, tmpl[i]);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    // Scale and hand x are given as bit patterns, about 0.664 and 12.48, to fix them to the last
    // bit.
    ft_tether_test::place_hand_and_item(
        c, kFighter,
        {5, -1.0f, std::bit_cast<f32>(0x3F2A0B2Cu), -33.7f, std::bit_cast<f32>(0x4147AEEFu), 20.3f, 2.7f, 3.1f});
    rt::write32(c, kItem + 0xDD4, kSegment);
    rt::write32(c, kSegment + 0x1D0, kSegmentGObj);
    rt::write32(c, kSegmentGObj + 0x28, kSegmentJoint);
    rt::write32(c, kSegmentJoint + 0x14, 0x40);
    const f32 seg[] = {4.5f, -8.25f, 16.125f};
    for (u32 i = 0; i < 3; ++i) set(kSegmentJoint + 0x50 + 0x10 * i, seg[i]);
    const f32 randoms[] = {0.1f, 0.6f, 0.9f, 0.0f, 0.99999994f, 0.3333333f};
    for (u32 i = 0; i < 6; ++i) set(kAnswers + 0x10 + 4 * i, randoms[i]);
    rt::write32(c, kSA + 0xBC, 0xBC0BC);
    answer(bone, 5);
    // The two halves of each pair differ, for example 3.5 and -3 in f3, so code that leaves or
    // reads the wrong half does not go unnoticed.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void answer(Answer a, u32 v) { rt::write32(cpu(), kAnswers + 4 * a, v); }
  void frames(const Member& m, i32 spawn, i32 launch, i32 state4, i32 end) {
    const i32 w[] = {spawn, launch, state4, end};
    for (u32 i = 0; i < 4; ++i) rt::write32(cpu(), kSA + m.sa + 4 * i, u32(w[i]));
  }
  // Set the answers, kind and timer before calling this; the function under test gets kGObj as its
  // argument.
  void check(const std::string& what, u32 fn) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

// The timers hit the events at 5, 9, 14 and 50 and several emission frames, and also fall between
// them. NaN equals no frame, so it shows how each comparison treats an unordered value.
TEST_P(TetherStepsLockstep, EveryEventOfEveryMember) {
  const f32 timers[] = {2.0f,  5.0f,  6.0f,  9.0f,  9.5f,  14.0f, 20.0f, 23.0f,
                        32.0f, 35.0f, 36.0f, 50.0f, 51.0f, kNaN,  -1.0f};
  for (const Member& m : kMembers) {
    frames(m, 5, 9, 14, 50);
    // The last kind in each list belongs to the other family, so the early way out is compared as
    // well.
    for (const u32 kind : m.grapple ? std::vector<u32>{13, 6} : std::vector<u32>{20, 6, 13}) {
      for (const f32 t : timers) {
        for (const u32 variant : {0u, 1u, 2u}) {
          // 0: things go well; 1: refused spawn and blocked line; 2: a joint
          // that needs no refresh
          rt::write32(cpu(), kFighter + 0x4, kind);
          set(kFighter + 0x2340, f32(f64(t) - 1.0));
          // The slot is filled again for each case because a spawn, refused or not, overwrites it.
          rt::write32(cpu(), kFighter + (m.grapple ? 0x223C : 0x2238), kItemGObj);
          answer(spawn, variant == 1 ? 0 : kItemGObj);
          answer(remap, variant == 1 ? 0x80 : 0);
          // Restarting the count gives each case the same random values, whatever ran before it.
          answer(drawn, 0);
          // Variant 2 covers two ways of needing no refresh: the hand keeps 0x40 but has
          // 0x00800000 set too, while the segment's joint has 0x40 clear.
          rt::write32(cpu(), kHand + 0x14, variant == 2 ? 0x00800040 : 0x40);
          rt::write32(cpu(), kSegmentJoint + 0x14, variant == 2 ? 0 : 0x40);
          check(fmt::format("{} kind {} timer {} variant {}", m.name, kind, t, variant), m.fn);
        }
      }
    }
  }
}

// The rows put launch on the spawn frame, state 4 or the end on the launch frame, and launch
// behind the end. A spawn at 25 leaves emission frame 20 too early, and the last row uses negative
// and zero frames.
TEST_P(TetherStepsLockstep, EqualFramesUnevenStepsAndEarlyEmissions) {
  const i32 words[][4] = {{9, 9, 14, 50},  {5, 9, 9, 50},    {5, 9, 14, 9},
                          {5, 60, 14, 50}, {25, 30, 31, 40}, {-2, -1, 0, 1}};
  for (const Member& m : kMembers) {
    for (const auto& w : words) {
      frames(m, w[0], w[1], w[2], w[3]);
      // 1.0000001 tests rounding: for timer 9 the planted 7.9999999 becomes 8.0 as f32, and adding
      // the step gives 9.0000001, which is 9.0 again only after rounding to f32.
      for (const f64 step : {1.0, 0.5, 1.0000001}) {
        // Each family reads its own step constant, so the one belonging to the member under test
        // is changed.
        rt::write64(cpu(), m.grapple ? 0x804D9068 : 0x804D9048, std::bit_cast<u64>(step));
        for (const f32 t : {-1.0f, 0.0f, 9.0f, 14.0f, 20.0f, 26.0f, 30.0f}) {
          rt::write32(cpu(), kFighter + 0x4, m.grapple ? 13 : 20);
          set(kFighter + 0x2340, f32(f64(t) - step));
          answer(spawn, kItemGObj);
          answer(remap, 0);
          answer(drawn, 0);
          check(fmt::format("{} words {} {} {} {} step {} timer {}", m.name, w[0], w[1], w[2], w[3], step, t), m.fn);
        }
      }
    }
  }
}

// Runs both tests once in each of the two floating-point modes.
INSTANTIATE_TEST_SUITE_P(FpModes, TetherStepsLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_tether_steps_lockstep_test
