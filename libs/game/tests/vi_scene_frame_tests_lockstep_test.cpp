// The frame tests of the copier and trophy cut-scenes in lockstep against
// guest code written from their steps, in both floating-point modes: every
// cue frame, frames one step off, a cue frame that is also the end frame, the
// end test over NaNs, signed zeros, infinities and subnormals, the model
// procs' one frame, and the fog counter around its signed limit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Drives the camera, model and fog procs through the lockstep bench, so that each port and its
// guest code work from the same guest memory and can be compared. The fixture loads the guest
// code, registers the units and gives their callees small fixed answers; each test then plants a
// state and hands the proc to expect_clean_check. The camera tests share run, which adds cue cases
// to the common end cases. One bench serves a whole test, so the inputs are written again before
// each check.
const korv::testing::GuestCode& guest_code_vi_scene_frame_tests_lockstep();

namespace korv::game::vi_scene_frame_tests_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80600000, kCamera = 0x80630000, kOwn = 0x80640000, kEyeObj = 0x80650000,
              kEye = 0x80660000, kJointOne = 0x80670000, kModelJoint = 0x80680000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN(), kInf = std::numeric_limits<f32>::infinity(),
              kTiny = std::numeric_limits<f32>::denorm_min();

void nothing(rt::Cpu&) {}
// The model frame mn_8022F298 answers, per case.
f64 model_frame = 0;
void answer_model_frame(rt::Cpu& cpu) { cpu.regs.fpr[1] = {model_frame, model_frame}; }
// The answer goes out through the pointer in r4; r3 is left as it stood on entry.
void find_joint_one(rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], kJointOne); }

struct Case {
  const char* what;
  f32 now, end;
};

struct ViSceneFrameTestsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ViSceneFrameTestsLockstep() {
    bench.load(guest_code_vi_scene_frame_tests_lockstep());
    // The floats lie four bytes apart and their order fixes their addresses: 60.0f is at kSda2Base
    // - 0x200 and 30.0f, the seventh, at kSda2Base - 0x1E8. A value put in the middle would shift
    // all those after it.
    u32 at = kSda2Base - 0x200;
    for (const f32 q : {60.0f, 70.0f, 85.0f, 98.0f, 108.0f, 123.0f, 30.0f, 100.0f, 120.0f, 130.0f, 190.0f, 251.0f,
                        0.0f, 1.0f}) {
      put(at, q);
      at += 4;
    }
    for (const char* unit : {"vantor/vi/vi0501", "vantor/vi/vi0502", "vantor/vi/vi1201v1", "vantor/vi/vi1201v2"})
      bench.register_unit(unit);
    for (const u32 callee : {0x80367AB8u, 0x8031C9B4u, 0x800237A8u, 0x800145F4u, 0x801A4B60u, 0x80370928u,
                             0x80388220u, 0x8005FDDCu, 0x8031F9D8u, 0x80390228u, 0x803205F4u})
      bench.register_port(callee, nothing, rt::return_kind::none);
    bench.register_port(0x8022F298, answer_model_frame, rt::return_kind::f1);
    bench.register_port(0x80011E24, find_joint_one, rt::return_kind::r3);
    // Written as raw words: one step above 1.0, negative zero and a signalling NaN. A copy that
    // rounds, drops a sign or quiets a NaN would change the bits.
    rt::write32(cpu(), kJointOne + 0x38, 0x3F800001);
    rt::write32(cpu(), kJointOne + 0x3C, 0x80000000);
    rt::write32(cpu(), kJointOne + 0x40, 0x7F800001);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  // `eye`: the proc reads the eye position's animation state.
  void run(u32 proc, bool eye, std::vector<Case> cases, const std::vector<f32>& cues) {
    // The list is a copy, so kEndCases itself does not grow. Each cue adds four cases: six cues
    // give 14 + 24 = 38. An end of 9999.0f keeps the end test out of the first three, while in the
    // fourth the cue and the end fall on the same frame.
    for (const f32 q : cues) {
      cases.push_back({"on a cue", q, 9999.0f});
      cases.push_back({"just below a cue", std::nextafter(q, 0.0f), 9999.0f});
      cases.push_back({"just above a cue", std::nextafter(q, kInf), 9999.0f});
      cases.push_back({"a cue that is the end", q, q});
    }
    both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
      // Both states hang from the camera, its own at +0x84 and the eye's through +0x24 and then
      // +0x18; `eye` only swaps which one carries the case.
      const u32 state = eye ? kEye : kOwn, other = eye ? kOwn : kEye;
      rt::write32(cpu(), kGObj + 0x28, kCamera);
      rt::write32(cpu(), kCamera + 0x84, kOwn);
      rt::write32(cpu(), kCamera + 0x24, kEyeObj);
      rt::write32(cpu(), kEyeObj + 0x18, kEye);
      put(state + 4, c.now);
      put(state + 12, c.end);
      put(other + 4, 30.0f);  // the wrong state stands on a cue at its end
      put(other + 12, 30.0f);
      // Both bytes have their top bit set, so a sign-extending load would give 0xFFFFFF8E where
      // 0x8E is due.
      rt::write8(cpu(), 0x804D6FFC, 0x8E);
      rt::write8(cpu(), 0x804D6FFD, 0x93);
      testing::expect_clean_check(bench, checked, c.what, proc, {kGObj});
    });
  }
};

// The pairs tell equality from its near relatives: 251 against 250 would end under a
// greater-or-equal test, a NaN equals nothing, and the two zeros are equal although their bits
// differ. Some frames are cues as well, such as 60 with a NaN end in vi0501, where the cue is due
// without the end.
const std::vector<Case> kEndCases = {
    {"mid-way", 10.0f, 400.0f},
    {"the end", 250.0f, 250.0f},
    {"NaN frame", kNaN, 250.0f},
    {"NaN end", 250.0f, kNaN},
    {"both NaN", kNaN, kNaN},
    {"signalling NaN frame", std::bit_cast<f32>(0x7F800001u), 0.0f},
    {"signalling NaN end", 60.0f, std::bit_cast<f32>(0xFF800001u)},
    {"negative zero end", 0.0f, -0.0f},
    {"negative zero frame", -0.0f, 0.0f},
    {"infinite end", kInf, kInf},
    {"minus infinity frame", -kInf, kInf},
    {"subnormal frame at a zero end", kTiny, 0.0f},
    {"subnormal end", kTiny, kTiny},
    {"past the end", 251.0f, 250.0f},
};

TEST_F(ViSceneFrameTestsLockstep, Vi0501CuesAtSixFramesAndEnds) {
  run(0x8031DD14, false, kEndCases, {60.0f, 70.0f, 85.0f, 98.0f, 108.0f, 123.0f});
}

TEST_F(ViSceneFrameTestsLockstep, Vi0502CuesAtFrame30OfTheEyesState) { run(0x8031E3BC, true, kEndCases, {30.0f}); }

TEST_F(ViSceneFrameTestsLockstep, Vi1201FirstVersionCuesAt120And100) {
  run(0x8031FC30, false, kEndCases, {120.0f, 100.0f});
}

TEST_F(ViSceneFrameTestsLockstep, Vi1201SecondVersionCuesAt130190And251) {
  run(0x80320984, false, kEndCases, {130.0f, 190.0f, 251.0f});
}

// The model procs act at one frame of the model's animation, as the frame
// query answers it (a double, compared as it comes).
TEST_F(ViSceneFrameTestsLockstep, TheModelProcsActAtTheirOneFrame) {
  struct Frame {
    const char* what;
    f64 frame;
  };
  // The neighbours are one double step away: just below 120 is 120 - 2^-46, which rounds to 120 in
  // single precision. A side that narrowed the answer before comparing would act there.
  const std::vector<Frame> frames = {
      {"120", 120.0},
      {"251", 251.0},
      {"just below 120", std::nextafter(120.0, 0.0)},
      {"just above 251", std::nextafter(251.0, 300.0)},
      {"NaN", std::numeric_limits<f64>::quiet_NaN()},
      {"signalling NaN", std::bit_cast<f64>(0x7FF0000000000001ull)},
      {"zero", 0.0},
      {"negative zero", -0.0},
      {"infinity", std::numeric_limits<f64>::infinity()},
  };
  both_fp_modes::for_cases_in_both_fp_modes(frames, [&](const Frame& fr) {
    // Both procs get the whole list, so a frame at which only one of them acts is also tried on
    // the other.
    for (const u32 proc : {0x8031FAA8u, 0x8032074Cu}) {
      SCOPED_TRACE(proc);
      model_frame = fr.frame;
      rt::write32(cpu(), kGObj + 0x28, kModelJoint);
      rt::write32(cpu(), 0x804D7030, 0x80690000);
      rt::write32(cpu(), 0x804D7034, 0);
      testing::expect_clean_check(bench, checked, fr.what, proc, {kGObj});
    }
  });
}

TEST_F(ViSceneFrameTestsLockstep, TheFogCounterStopsAtAHundredSigned) {
  struct Count {
    const char* what;
    u32 runs;
  };
  // Read as signed, 0x80000000 and 0xFFFFFFFF are below the limit of 100 and 0x7FFFFFFF is above
  // it; an unsigned test would put all three above. No floats take part, so the floating-point
  // modes are not varied.
  const std::vector<Count> counts = {{"none yet", 0},      {"99", 99},           {"100", 100},
                                     {"101", 101},         {"largest", 0x7FFFFFFF}, {"smallest", 0x80000000},
                                     {"minus one", 0xFFFFFFFF}};
  for (const Count& k : counts) {
    rt::write32(cpu(), 0x804D6FF8, k.runs);
    testing::expect_clean_check(bench, checked, k.what, 0x8031FCBC, {kGObj});
  }
}

}  // namespace
}  // namespace korv::game::vi_scene_frame_tests_lockstep_test
