// The stage library in lockstep against guest code written from its steps,
// with logging stand-ins at every callee: the generator placement and its
// single multiplies, the joint-chain forwarding step, the quake object's
// set-up and the fighter and item box test, in both floating-point modes.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub36b_grlib();
const korv::testing::GuestCode& guest_code_sub36b_stand_in_8039F05C();
const korv::testing::GuestCode& guest_code_sub36b_stand_in_803A4294();
const korv::testing::GuestCode& guest_code_sub36b_stand_in_8039D4DC();
const korv::testing::GuestCode& guest_code_sub36b_stand_in_801C0498();
const korv::testing::GuestCode& guest_code_sub36b_stand_in_8000FD48();
const korv::testing::GuestCode& guest_code_sub36b_stand_in_80011710();
const korv::testing::GuestCode& guest_code_sub36b_stand_in_803901F0();
const korv::testing::GuestCode& guest_code_sub36b_stand_in_80370E44();
const korv::testing::GuestCode& guest_code_sub36b_stand_in_80390A70();
const korv::testing::GuestCode& guest_code_sub36b_stand_in_8038FD54();
const korv::testing::GuestCode& guest_code_sub36b_stand_in_8036FB5C();
const korv::testing::GuestCode& guest_code_sub36b_stand_in_8036F8BC();
const korv::testing::GuestCode& guest_code_sub36b_stand_in_80364C08();
const korv::testing::GuestCode& guest_code_sub36b_stand_in_8026B300();

namespace korv::game::sub36b {
namespace {

constexpr u32 grLib_801C96F8 = 0x801C96F8;
constexpr u32 grLib_801C9B20 = 0x801C9B20;
constexpr u32 grLib_801C9CEC = 0x801C9CEC;
constexpr u32 grLib_801C9EE8 = 0x801C9EE8;
// Layout from this base: the call count at 0, the f1 answer's bits at 0x30, the r3 answers from
// 0x40 and the log selectors from 0x800, both indexed by call number. More than 496 answers would
// run into the selectors.
constexpr u32 kLog = 0x807F0000;  // the stand-ins' call count, answers and log

using Fill = std::function<void(rt::Cpu&)>;

// What call k of the stand-ins logs: its argument registers from r3, f1, CR bit 6.
constexpr u32 args(u32 n) { return n; }
constexpr u32 kF1 = 0x100;
constexpr u32 kCr6 = 0x200;

struct Call {
  u32 answer;  // r3 returned
  u32 logs;    // what the call logs
};

// One lockstep call of fn in both modes, with the state `fill` sets and the
// stand-ins answering call k as calls[k] says, with f1 = `f1_answer`.
void check_both_modes(u32 fn, const std::string& name, const Fill& fill, const std::vector<Call>& calls,
                      f32 f1_answer) {
  // A new bench per mode keeps what one run wrote to memory out of the next.
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    SCOPED_TRACE(fmt::format("{} mode {}", name, int(mode)));
    ppc::set_fp_mode(mode);
    game::testing::LockstepBench b;
    b.load(guest_code_sub36b_grlib());
    for (const korv::testing::GuestCode* code :
         {&guest_code_sub36b_stand_in_8039F05C(), &guest_code_sub36b_stand_in_803A4294(),
          &guest_code_sub36b_stand_in_8039D4DC(), &guest_code_sub36b_stand_in_801C0498(),
          &guest_code_sub36b_stand_in_8000FD48(), &guest_code_sub36b_stand_in_80011710(),
          &guest_code_sub36b_stand_in_803901F0(), &guest_code_sub36b_stand_in_80370E44(),
          &guest_code_sub36b_stand_in_80390A70(), &guest_code_sub36b_stand_in_8038FD54(),
          &guest_code_sub36b_stand_in_8036FB5C(), &guest_code_sub36b_stand_in_8036F8BC(),
          &guest_code_sub36b_stand_in_80364C08(), &guest_code_sub36b_stand_in_8026B300()})
      b.load(*code);
    b.register_unit("vantor/gr/grlib");
    rt::Cpu& cpu = b.cpu();
    // Small-data bases of the PowerPC ABI. Globals are reached by signed 16-bit offsets from them:
    // the byte at 0x804D7849 lies 0x3E57 below r13, the float at 0x804DAD88 lies 0x4C58 below r2.
    cpu.regs.gpr[2] = 0x804DF9E0;
    cpu.regs.gpr[13] = 0x804DB6A0;
    // The count has to start at zero so that the first call takes answer 0.
    rt::write32(cpu, kLog, 0);
    rt::write32(cpu, kLog + 0x30, std::bit_cast<u32>(f1_answer));
    for (std::size_t i = 0; i < calls.size(); ++i) {
      rt::write32(cpu, kLog + 0x40 + 4 * u32(i), calls[i].answer);
      rt::write32(cpu, kLog + 0x800 + 4 * u32(i), calls[i].logs);
    }
    // r14 to r31 and f14 to f31 belong to the caller under the ABI. Distinct values, such as
    // 0xE001 in r14 and the pair 14.125 and 13.875 in f14, let a lost or swapped register be told
    // from its neighbours.
    for (u32 r = 14; r < 32; ++r) {
      cpu.regs.gpr[r] = 0x1000 * r + 1;
      cpu.regs.fpr[r].ps0 = f64(r) + 0.125;
      cpu.regs.fpr[r].ps1 = f64(r) - 0.125;
    }
    // The scenario runs last, so its arguments and memory override the defaults above.
    fill(cpu);
    const auto r = b.check(fn);
    // An empty mismatch list means nothing unless something was compared, hence the check for a
    // count above zero.
    EXPECT_GT(r.checks, 0u);
    EXPECT_EQ(r.uninitialized, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
  }
  // The mode is set outside the bench and outlives it, so the console one is put back for the
  // tests that follow.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

void put_f32(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

TEST(Sub36bGrlibLockstep, GeneratorPlacementMatchesTheGuestCode) {
  constexpr u32 g = 0x807A0000, s = 0x807A1000, fresh = 0x807A2000, pos = 0x807A3000;
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 inf = std::numeric_limits<f32>::infinity();
  const Call create = {g, args(3)};
  // The scale comes back in f1, so the r3 answer is a plain zero and no integer argument is
  // logged.
  const Call scale = {0, args(0)};
  struct Case {
    const char* name;
    bool has_record;
    std::vector<Call> calls;
    f32 scale;
    std::vector<f32> sizes;
  };
  // The call lists follow the path taken: a missing record adds a call that answers with the fresh
  // one, a zero answer there leads to a one-argument call in place of the scale, and a zero
  // generator ends after the first call. Products cover rounding, underflow (1e-30 times 1e-20 is
  // below the smallest single) and infinity times zero, which gives NaN.
  const std::vector<Case> cases = {
      {"reused record", true, {create, scale}, 0.7f, {1.5f, -3.3333333f, 1e-3f}},
      {"fresh record", false, {create, {fresh, args(2)}, scale}, 1.1f, {0.1f, 1e38f, -1e-38f}},
      {"no record to be had", false, {create, {0, args(2)}, {0, args(1)}}, 2.0f, {1.0f, 1.0f, 1.0f}},
      {"no generator", true, {{0, args(3)}}, 2.0f, {1.0f, 1.0f, 1.0f}},
      {"scale one", true, {create, scale}, 1.0f, {0.1f, 1e-45f, -0.0f}},
      {"tiny scale", true, {create, scale}, 1e-30f, {1e-20f, 3.0f, 1e30f}},
      {"NaN and infinite", true, {create, scale}, inf, {0.0f, nan, -2.0f}},
      {"NaN scale", true, {create, scale}, nan, {5.0f, -5.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    check_both_modes(
        grLib_801C96F8, c.name,
        [&](rt::Cpu& cpu) {
          // The word at 0x54 picks the path: a record address is reused, zero makes the code ask
          // for a new one.
          rt::write32(cpu, g + 0x54, c.has_record ? s : 0);
          // Both records get the same sizes, so the multiplies see the case's values whichever
          // record is used.
          for (const u32 rec : {s, fresh}) {
            rt::write8(cpu, rec + 0xA2, 0x5A);
            for (u32 k = 0; k < 3; ++k) put_f32(cpu, rec + 0x24 + 4 * k, c.sizes[k]);
          }
          // 99 is not among the position's values, so a field that was overwritten can be told
          // from one left alone.
          for (u32 o = 0x24; o <= 0x2C; o += 4) put_f32(cpu, g + o, 99.0f);
          put_f32(cpu, pos, 1.25f);
          put_f32(cpu, pos + 4, -8.5f);
          put_f32(cpu, pos + 8, nan);
          cpu.regs.gpr[3] = 0x0102;
          cpu.regs.gpr[4] = 7;
          cpu.regs.gpr[5] = pos;
        },
        c.calls, c.scale);
  }
}

TEST(Sub36bGrlibLockstep, JointChainForwardingMatchesTheGuestCode) {
  check_both_modes(
      grLib_801C9B20, "forwarding",
      [](rt::Cpu& cpu) {
        // The word at offset 4 of the second argument is the one passed on to the first callee.
        // The answers 0x11 and 0x22 match no argument, so a stale r3 passed on would show in the
        // log.
        rt::write32(cpu, 0x807A4004, 0x44440004);
        cpu.regs.gpr[3] = 0x807A5000;
        cpu.regs.gpr[4] = 0x807A4000;
        cpu.regs.gpr[5] = 0x807A6000;
      },
      {{0x11, args(3)}, {0x22, args(2)}}, 0.0f);
}

TEST(Sub36bGrlibLockstep, QuakeSetUpMatchesTheGuestCode) {
  constexpr u32 q = 0x807A7000;
  // 1 to 4 are the kinds that build an object, with 0 and 5 just outside. 0x102 has the low byte
  // 2, so narrowing the kind to a byte would wrongly accept it.
  for (const u32 kind : {0u, 1u, 2u, 3u, 4u, 5u, 0x102u}) {
    for (const bool data : {true, false}) {
      // One list of seven answers serves all runs. Kind 1 uses all of it, kinds 2 to 4 stop after
      // six, and the refused kinds and the runs without data use none.
      check_both_modes(
          grLib_801C9CEC, fmt::format("kind {} data {}", kind, data),
          [&](rt::Cpu& cpu) {
            rt::write32(cpu, 0x8049E6C8 + 0x6CC, data ? q : 0);
            rt::write32(cpu, q, 0x807A7100);
            rt::write32(cpu, q + 4, 0x807A7200);
            // Four animation addresses 0x10 apart, indexed by kind minus one: kind 3 gets
            // 0x807A7320.
            for (u32 k = 0; k < 4; ++k) rt::write32(cpu, 0x807A7200 + 4 * k, 0x807A7300 + 0x10 * k);
            rt::write8(cpu, 0x804D7849, 0x0B);
            put_f32(cpu, 0x804DAD88, 2.75f);
            cpu.regs.gpr[3] = kind;
            // This is CR bit 6, which tells a variadic callee whether floats were passed in
            // registers. It starts set so that the last call's clearing of it can be seen.
            cpu.regs.cr = 0x02000000;
          },
          {{0x807E1000, args(3)},
           {0x807E2000, args(1)},
           {0, args(3)},
           {0, args(3)},
           {0, args(4)},
           {0, args(1) | kF1},
           {0, args(6) | kCr6}},
          -4.0f);
    }
  }
}

// Fighters and items on the process lists, each with a box; the point and
// the margin as given.
struct BoxScene {
  std::vector<std::vector<f32>> fighters, items;  // x, y, top, bottom, right, left
  // Shorter than the item list when the search ends before reaching them all.
  std::vector<u32> kinds;                         // itGetKind answers, one per item asked
  f32 px, py;
  // Kept as a double because f1 carries one: 0.49999999999 would round to 0.5 as a single.
  f64 margin;
};

// Builds both lists by tracking the address of the slot that must point to the next object: first
// the list head, then offset 8 of the object just added. Objects are 0x1000 apart from 0x807B1000,
// so seven fit before the point at 0x807B8000.
void fill_scene(rt::Cpu& cpu, const BoxScene& s) {
  rt::write32(cpu, 0x804D782C, 0x807B0000);
  u32 next = 0x807B1000;
  for (u32 list = 0; list < 2; ++list) {
    const auto& boxes = list == 0 ? s.fighters : s.items;
    u32 link = 0x807B0000 + 0x20 + 4 * list;
    // Written before the loop so that an empty list has a null head.
    rt::write32(cpu, link, 0);
    for (const auto& box : boxes) {
      const u32 gobj = next, user = next + 0x100;
      next += 0x1000;
      rt::write32(cpu, link, gobj);
      rt::write32(cpu, gobj + 0x08, 0);
      rt::write32(cpu, gobj + 0x2C, user);
      // The collision data starts at a different offset in a fighter's data than in an item's, but
      // is laid out alike from there on.
      const u32 cd = user + (list == 0 ? 0x6F0 : 0x378);
      // In the order of a box's six values; the two lists must stay in step.
      const u32 offsets[] = {0x04, 0x08, 0xA8, 0xB0, 0xB4, 0xBC};
      for (u32 k = 0; k < 6; ++k) put_f32(cpu, cd + offsets[k], box[k]);
      link = gobj + 0x08;
    }
  }
  put_f32(cpu, 0x807B8000, s.px);
  put_f32(cpu, 0x807B8004, s.py);
  cpu.regs.gpr[3] = 0x807B8000;
  cpu.regs.fpr[1].ps0 = s.margin;
}

std::vector<Call> kind_calls(const std::vector<u32>& kinds) {
  std::vector<Call> out;
  for (const u32 k : kinds) out.push_back({k, args(1)});
  return out;
}

TEST(Sub36bGrlibLockstep, BoxTestMatchesTheGuestCode) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 inf = std::numeric_limits<f32>::infinity();
  // Centre (10, 25), half width 2 and half height 5, so it spans x 8 to 12 and y 20 to 30.
  const std::vector<f32> box = {10.0f, 20.0f, 10.0f, 0.0f, 2.0f, -2.0f};
  // Extents whose sums and halves round: 0.1 steps, huge and tiny values.
  const std::vector<f32> odd = {0.1f, 0.2f, 0.30000001f, -0.1f, 0.7f, -0.3f};
  // The width, 6.8e38, is beyond the largest single, about 3.4e38, so the result depends on where
  // the code rounds to single.
  const std::vector<f32> huge = {1e38f, -1e38f, 3e38f, -3e38f, 3.4e38f, -3.4e38f};
  const std::vector<f32> tiny = {1e-44f, -1e-45f, 3e-45f, -2e-45f, 1e-45f, -1e-45f};
  // With margin 0.5 the point at x 7.5 just reaches the left edge at 8; with 0.49999999999 it
  // falls short. Kinds 160 and 7 skip the first item and hit the second, while 7 and 160 miss the
  // first and skip the second. In the scene with two fighters and an item, the second fighter
  // holds the point, so answer 3 goes unread.
  std::vector<BoxScene> scenes = {
      {{box}, {}, {}, 10.0f, 25.0f, 0.0},
      {{box}, {}, {}, 12.0f, 30.0f, 0.0},
      {{box}, {}, {}, 12.000001f, 25.0f, 0.0},
      {{box}, {}, {}, 7.5f, 25.0f, 0.5},
      {{box}, {}, {}, 7.5f, 25.0f, 0.49999999999},
      {{box}, {}, {}, 10.0f, 14.0f, 1e300},
      {{box}, {}, {}, nan, 0.0f, 0.0},
      {{box}, {}, {}, 10.0f, 25.0f, -nan},
      {{box}, {}, {}, inf, 25.0f, inf},
      {{odd}, {}, {}, 0.2f, 0.3f, 0.0},
      {{odd}, {}, {}, 0.9f, 0.35f, 1e-9},
      {{odd}, {}, {}, -0.3f, 0.45000002f, 0.0},
      {{huge}, {}, {}, 0.0f, 0.0f, 0.0},
      {{huge}, {}, {}, 3e38f, -1e38f, 1e38},
      {{tiny}, {}, {}, 1e-45f, 0.0f, 0.0},
      {{tiny}, {}, {}, 0.0f, -3e-45f, 1e-46},
      {{}, {box, odd}, {160, 7}, 0.2f, 0.3f, 0.0},
      {{}, {box, odd}, {7, 160}, 0.2f, 0.3f, 0.0},
      {{odd}, {box}, {3}, 10.0f, 25.0f, 0.0},
      {{box, odd}, {box}, {3}, 0.2f, 0.3f, 0.0},
      {{}, {}, {}, 0.0f, 0.0f, 1e30},
      // Halves of odd denormals: one rounding (fused) keeps the half ulp that two lose.
      {{{0.0f, 0.0f, 1e-45f, 0.0f, 1.0f, -1.0f}}, {}, {}, 0.0f, -3e-45f, 1.401298464324817e-45},
      {{{0.0f, 0.0f, 1.0f, -1.0f, 1e-45f, 0.0f}}, {}, {}, -3e-45f, 0.0f, 1.401298464324817e-45},
  };
  // The index names the scene in a failure trace, so it counts from the top of the list above.
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    const BoxScene& s = scenes[i];
    check_both_modes(
        grLib_801C9EE8, fmt::format("scene {}", i), [&](rt::Cpu& cpu) { fill_scene(cpu, s); }, kind_calls(s.kinds),
        0.0f);
  }
}

}  // namespace
}  // namespace korv::game::sub36b
