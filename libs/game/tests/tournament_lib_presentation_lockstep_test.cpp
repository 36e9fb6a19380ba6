// The bracket presentation proc's states before a match in lockstep against
// guest code written from their steps, in both floating-point modes: the
// drift's and the shake's fused single operations, the zoom-in's steps with
// their absolute values, the camera's two steps per axis and the plates'
// growing speed.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs one guest procedure, the bracket presentation, over tables of scenes, each scene choosing a
// state and a timer value along with the current node's box and its four plates. The ports for the
// two stepping callees really move the value they are given, because the procedure depends on the
// result, while the others log their arguments and the marking port also sets the dirty bit.
// check() writes the scene, the log count, the camera move and the preserved registers anew each
// time, since a run alters memory that the next would otherwise start from.
const korv::testing::GuestCode& guest_code_tournament_lib_presentation_lockstep();

namespace korv::game::tournament_lib_presentation_lockstep_test {
namespace tournament_lib_presentation_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kProc = 0x8018B090;
constexpr u32 kStepF = 0x8022F410, kStepI = 0x8022F470, kAim = 0x80190520, kDefault = 0x801904D0;
constexpr u32 kAssert = 0x80388220, kMark = 0x803732E8;
constexpr u32 kTour = 0x804771C4, kNodes = 0x80473AB8, kTimer = 0x804D6630, kMove = 0x803D9DAC;
constexpr u32 kShake = 0x803B7C80;
constexpr u32 kPlates = 0x80A00000, kJoints = 0x80A10000;
constexpr u32 kLog = 0x80A20000;  // count, then 16 bytes per call
constexpr u32 kNode = 3;

// A node takes 220 bytes and its slots start at + 0x2C with 44 bytes each, so the four of them end
// exactly where the next node begins (44 + 4 * 44 = 220).
constexpr u32 node_at(u32 i) { return kNodes + 220 * i; }
constexpr u32 slot_at(u32 j) { return node_at(kNode) + 0x2C + 44 * j; }

// Overwrites the volatile registers apart from r3, which is left for the ports that return a
// result.
void spoil(rt::Cpu& c) {
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = 0x5A5A5A00 + r;
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
}

// The caller passes the argument words itself, as each callee reads different registers. This must
// run before spoil(), or the log would hold the spoiled values.
void log_call(rt::Cpu& c, u32 target, u32 a, u32 b, u32 d) {
  const u32 n = rt::read32(c, kLog);
  const u32 e = kLog + 4 + 16 * n;
  rt::write32(c, e, target);
  rt::write32(c, e + 4, a);
  rt::write32(c, e + 8, b);
  rt::write32(c, e + 12, d);
  rt::write32(c, kLog, n + 1);
}

// Moves the value toward the target by at most the step, never past it.
template <bool Float>
void step_toward(rt::Cpu& c) {
  // Both arguments are addresses. They are copied out here because spoil() overwrites r4 before
  // the port returns.
  const u32 v = c.regs.gpr[3], t = c.regs.gpr[4];
  u32 result = 0;
  if constexpr (Float) {
    const f32 value = std::bit_cast<f32>(rt::read32(c, v)), target = std::bit_cast<f32>(rt::read32(c, t));
    const f32 step = f32(c.regs.fpr[1].ps0);
    // The call is logged before the comparison, so one that finds its value already on target
    // appears as well. The step is logged as the bits of the single, which makes a rounding
    // difference visible.
    log_call(c, kStepF, v, std::bit_cast<u32>(step), 0);
    if (value != target) {
      // With value 95, target -20 and step 10 the next value is 85 and the result -1. From -15 the
      // step would reach -25, so the target -20 is stored instead. A value already on target gives
      // 0 and no store.
      const f32 next = value < target ? std::min(value + step, target) : std::max(value - step, target);
      rt::write32(c, v, std::bit_cast<u32>(next));
      result = value < target ? 1 : u32(-1);
    }
  } else {
    const i32 value = i32(rt::read32(c, v)), target = i32(rt::read32(c, t)), step = i32(c.regs.gpr[5]);
    log_call(c, kStepI, v, u32(step), 0);
    if (value != target) {
      const i32 next = value < target ? std::min(value + step, target) : std::max(value - step, target);
      rt::write32(c, v, u32(next));
      result = value < target ? 1 : u32(-1);
    }
  }
  spoil(c);
  c.regs.gpr[3] = result;
}

void aim(rt::Cpu& c) {
  // The coordinates are logged as bit patterns, so 0.0 and -0.0 count as different and no rounding
  // to text can hide a last-bit error.
  const auto bits = [&](u32 n) { return std::bit_cast<u32>(f32(c.regs.fpr[n].ps0)); };
  log_call(c, kAim, bits(1), bits(2), bits(3));
  spoil(c);
}

// The registers each callee reads: r3 to r5 for the assertion, r3 for the
// marking, none for the default view.
template <u32 Target>
void logged(rt::Cpu& c) {
  const rt::Regs& r = c.regs;
  if (Target == kAssert) log_call(c, Target, r.gpr[3], r.gpr[4], r.gpr[5]);
  else if (Target == kMark) log_call(c, Target, r.gpr[3], 0, 0);
  else log_call(c, Target, 0, 0, 0);
  // This is a read and a write of the joint's flags, so bits that a scene set there stay set.
  if (Target == kMark) rt::write32(c, c.regs.gpr[3] + 0x14, rt::read32(c, c.regs.gpr[3] + 0x14) | 0x40);
  spoil(c);
}

struct Plate {
  u8 used;
  i32 target_y, pos_y;
};

// One run's input: the state and timer, the node's flip and variant bytes, its box, and the
// plates. The text is a borrowed pointer, so the string it points at must outlive the scene's last
// use.
struct Scene {
  const char* what;
  u32 state;
  i32 timer;
  u8 flip, variant;
  i32 x, y, w, h;
  Plate plates[4];
  u32 joint_flags = 0;
};

struct PresentationLockstep : ::testing::Test {
  PresentationLockstep() {
    bench.load(guest_code_tournament_lib_presentation_lockstep());
    bench.register_unit("vantor/gm/gmtoulib");
    bench.register_port(kStepF, step_toward<true>, rk::r3);
    bench.register_port(kStepI, step_toward<false>, rk::r3);
    bench.register_port(kAim, aim, rk::none);
    bench.register_port(kDefault, logged<kDefault>, rk::none);
    bench.register_port(kAssert, logged<kAssert>, rk::none);
    bench.register_port(kMark, logged<kMark>, rk::none);
    // The ten shake entries run from -600 for k = 0 to 453 for k = 9 and change sign between 6 and
    // 7, so offsets in both directions occur.
    for (u32 k = 0; k < 10; ++k) rt::write32(cpu(), kShake + 4 * k, u32(i32(k * k) * 13 - 600));
  }
  rt::Cpu& cpu() { return bench.cpu(); }

  void check(const Scene& s) {
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kTour, s.state);
    rt::write32(c, kTimer, u32(s.timer));
    const u32 n = node_at(kNode);
    // Byte 1 marks node 3 as the pending one, the node whose box and plates are set up below.
    rt::write8(c, n + 1, 1);
    rt::write8(c, n + 2, s.flip);
    rt::write8(c, n + 4, s.variant);
    rt::write32(c, n + 0x0C, u32(s.x));
    rt::write32(c, n + 0x10, u32(s.y));
    rt::write32(c, n + 0x14, u32(s.w));
    rt::write32(c, n + 0x18, u32(s.h));
    for (u32 j = 0; j < 4; ++j) {
      const u32 sl = slot_at(j), joint = kJoints + 0x100 * j;
      rt::write32(c, sl, kPlates + 0x40 * j);
      // The plate's object leads to its joint through the pointer at + 0x28, so both levels have
      // to exist for every slot, used or not.
      rt::write32(c, kPlates + 0x40 * j + 0x28, joint);
      rt::write32(c, joint + 0x14, s.joint_flags);
      // A fixed bit pattern that is put back for every scene, so a value stored here by one run
      // cannot pass for the result of the next.
      rt::write32(c, joint + 0x3C, 0x12345678);
      rt::write8(c, sl + 4, s.plates[j].used);
      rt::write32(c, sl + 0x14, u32(s.plates[j].target_y));
      rt::write32(c, sl + 0x1C, u32(s.plates[j].pos_y));
    }
    // A camera move a previous zoom left.
    const f32 move[9] = {300.0f, -250.5f, -10.25f, 200.0f, -250.5f, -150.0f, 4.0f, 1.0f, 2.5f};
    // The nine words of the move are loaded again for every scene, so a state that continues a
    // move starts from the same one whatever ran before.
    for (u32 k = 0; k < 9; ++k) rt::write32(c, kMove + 4 * k, std::bit_cast<u32>(move[k]));
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x01010101 * r;
    for (u32 r = 14; r < 32; ++r) c.regs.fpr[r] = {-0.5 - r, 0.25 + r};
    c.regs.fpscr = 0;
    testing::expect_clean_check(bench, counts, s.what, kProc, {0x80650000});
  }

  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

// The four plates cover each direction: 120 has to rise to 500, 95 to fall to -20, 300 is already
// on its target, and -7 is so close to 0 that a large step would pass it.
constexpr Plate kFour[4] = {{1, 500, 120}, {1, -20, 95}, {1, 300, 300}, {1, 0, -7}};
// Unused plates stand between used ones, and the last is marked used by 0x80 alone and starts very
// far from its target.
constexpr Plate kSome[4] = {{0, 1, 2}, {1, 400, 100}, {0, 3, 4}, {0x80, -400, 0x7FFFFF}};

TEST_F(PresentationLockstep, DriftShakeAndTimer) {
  std::vector<Scene> scenes;
  for (const u32 state : {20u, 21u, 24u})
    for (const i32 timer : {0, 7, 9, 123457})
      for (const auto& [flip, variant] : {std::pair<u8, u8>{1, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 0}, {0, 0x81}})
        scenes.push_back({"", state, timer, flip, variant, 100, 100, 200, 100, {kFour[0], kFour[1], kFour[2], kFour[3]}});
  // A height of 0 stands for a node without a box. States 21 and 24 are both run with it.
  scenes.push_back({"no box", 21, 5, 0, 0, 1, 2, 3, 0, {kFour[0], kFour[1], kFour[2], kFour[3]}});
  scenes.push_back({"no box", 24, 5, 0, 0, 1, 2, 3, 0, {kFour[0], kFour[1], kFour[2], kFour[3]}});
  scenes.push_back({"some used", 21, -3, 0, 1, 1, 2, 3, 4, {kSome[0], kSome[1], kSome[2], kSome[3]}});
  // The joints start with the dirty bit already set, unlike in the other scenes, where the flags
  // are zero.
  scenes.push_back({"some used, dirty", 24, 4, 0, 2, 1, 2, 3, 4, {kSome[0], kSome[1], kSome[2], kSome[3]}, 0x40});
  std::vector<std::string> names;
  for (const Scene& s : scenes)
    names.push_back(fmt::format("{} state {} t {} flip {} variant {}", s.what, s.state, s.timer, s.flip, s.variant));
  // The pointers are taken only after all names have been added: while the vector still grows, it
  // can move its strings and leave earlier pointers dangling.
  for (u32 k = 0; k < scenes.size(); ++k) scenes[k].what = names[k].c_str();
  both_fp_modes::for_cases_in_both_fp_modes(scenes, [&](const Scene& s) { check(s); });
}

TEST_F(PresentationLockstep, ZoomIn) {
  std::vector<Scene> scenes;
  // The boxes include a negative corner with a negative height (-50, 33, 77, -9), odd sizes that
  // do not halve evenly, and a corner thousands of units away, so distances of either sign and
  // very different size come up.
  const i32 boxes[][4] = {{100, 100, 200, 100}, {220, 190, 200, 100}, {-50, 33, 77, -9}, {0, 0, 1, 1},
                          {319, 239, 3, 3},     {5000, -7000, 11, 13}};
  // Two states, six boxes, six timers and two variants make 144 scenes. The timers 5 and 6 are
  // neighbours, and -7 and 1000 lie far to either side.
  for (const u32 state : {22u, 23u})
    for (const auto& b : boxes)
      for (const i32 timer : {0, 5, 6, 17, -7, 1000})
        for (const u8 variant : {0, 1})
          scenes.push_back({"", state, timer, 0, variant, b[0], b[1], b[2], b[3], {kFour[0], kFour[1], kFour[2], kFour[3]}});
  scenes.push_back({"no box", 22, 9, 0, 0, 1, 2, 3, 0, {kFour[0], kFour[1], kFour[2], kFour[3]}});
  scenes.push_back({"no box", 23, 9, 0, 0, 1, 2, 3, 0, {kFour[0], kFour[1], kFour[2], kFour[3]}});
  scenes.push_back({"some used", 23, 30, 0, 2, 1, 2, 3, 4, {kSome[0], kSome[1], kSome[2], kSome[3]}});
  std::vector<std::string> names;
  for (const Scene& s : scenes)
    names.push_back(fmt::format("{} state {} t {} variant {} box {} {} {} {}", s.what, s.state, s.timer, s.variant,
                                s.x, s.y, s.w, s.h));
  for (u32 k = 0; k < scenes.size(); ++k) scenes[k].what = names[k].c_str();
  both_fp_modes::for_cases_in_both_fp_modes(scenes, [&](const Scene& s) { check(s); });
}

}  // namespace
}  // namespace tournament_lib_presentation_lockstep_test
}  // namespace korv::game::tournament_lib_presentation_lockstep_test
