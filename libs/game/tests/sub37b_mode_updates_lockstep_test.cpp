// The fixed, follow and transition camera updates and the transition's
// blend steps in lockstep with guest code written from their steps, in both
// floating-point modes, over every progress kind and the ends of each.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>

#include "game/records/camera.h"
#include "game/testing/lockstep_bench.h"
#include "ppc/fp.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "sub37b_lockstep_standins.h"

const korv::testing::GuestCode& guest_code_sub37b_transition();
const korv::testing::GuestCode& guest_code_sub37b_follow();

namespace korv::game::sub37b {
namespace {

constexpr u32 kCam = camera::kGameCamera;
constexpr u32 kFixedUpdate = 0x8002DDC4;
constexpr u32 kVectorBlend = 0x8002DFE4;
constexpr u32 kScalarBlend = 0x8002E158;
constexpr u32 kTransitionEye = 0x8002E234;
constexpr u32 kTransitionUpdate = 0x8002E490;
constexpr u32 kFrom = 0x80600000, kTo = 0x80600010, kOut = 0x80600020;
// Interest is at offset 0, eye at 12 and fov at 0x18. The words at 0x20 and 0x24 hold the answers
// that the interest and eye callbacks return.
constexpr u32 kSettings = 0x80711000;  // the stage's fixed view: interest, eye, fov
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();


// The argument is logged first because the result replaces it in f1.
void doubled(rt::Cpu& cpu) {
  put(cpu, kLog + 0x20, f32(cpu.regs.fpr[1].ps0));
  cpu.regs.fpr[1].ps0 = ppc::fadds(cpu.regs.fpr[1].ps0, cpu.regs.fpr[1].ps0);
}
// Copies words and not floats, so a NaN setting arrives with its bits unchanged.
void copy_setting(rt::Cpu& cpu, u32 slot, u32 from) {
  log_args(cpu, slot, 1);
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, cpu.regs.gpr[3] + i, rt::read32(cpu, kSettings + from + i));
}
void stage_interest(rt::Cpu& cpu) { copy_setting(cpu, 0x30, 0); }
void stage_eye(rt::Cpu& cpu) { copy_setting(cpu, 0x34, 12); }
void stage_fov(rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = f32_at(cpu, kSettings + 0x18); }
// Besides its two arguments it logs the word 0x14 past the first one as it stands at the moment of
// the call. A store to that word made on the wrong side of the call therefore shows in the log.
void apply_quake(rt::Cpu& cpu) {
  log_args(cpu, 0x40, 2);
  rt::write32(cpu, kLog + 0x48, rt::read32(cpu, cpu.regs.gpr[3] + 0x14));
}
void update_quakes(rt::Cpu& cpu) { log_args(cpu, 0x50, 1); }
// Halves the components and reports a length of 2.0 whatever the input is. The result is not a
// unit vector, but it still depends on each component, which is what the comparison needs.
void normalize(rt::Cpu& cpu) {
  log_args(cpu, 0x60, 1);
  for (u32 i = 0; i < 12; i += 4) put(cpu, cpu.regs.gpr[3] + i, f32(ppc::fmuls(f32_at(cpu, cpu.regs.gpr[3] + i), 0.5)));
  cpu.regs.fpr[1].ps0 = 2.0;
}
// Axis 1 moves y by the angle, axis 2 moves x.
void rotate(rt::Cpu& cpu) {
  log_args(cpu, 0x70, 2);
  put(cpu, kLog + 0x78, f32(cpu.regs.fpr[1].ps0));
  // The angle is simply added to one component instead of turning the vector, so a swapped axis or
  // a changed sign shows directly.
  const u32 at = cpu.regs.gpr[3] + (cpu.regs.gpr[4] == 1 ? 4 : 0);
  put(cpu, at, f32(ppc::fadds(f32_at(cpu, at), cpu.regs.fpr[1].ps0)));
}
constexpr u32 kEntity = 0x80670000, kBox = 0x80672000;
constexpr u32 kInterestCallback = 0x80690000, kEyeCallback = 0x80690100;
// Only slot 2 holds an entity, and only that entity has a box in get_subject below. Other slots
// give null, which is how the cases reach the paths without a fighter.
void get_entity(rt::Cpu& cpu) {
  log_args(cpu, 0x80, 1);
  cpu.regs.gpr[3] = cpu.regs.gpr[3] == 2 ? kEntity : 0;
}
void get_subject(rt::Cpu& cpu) {
  log_args(cpu, 0x84, 1);
  cpu.regs.gpr[3] = cpu.regs.gpr[3] == kEntity ? kBox : 0;
}
void fill_point(rt::Cpu& cpu, u32 slot, f32 base, u32 answer_at) {
  log_args(cpu, slot, 1);
  for (u32 i = 0; i < 3; ++i) put(cpu, cpu.regs.gpr[3] + 4 * i, base + f32(i));
  cpu.regs.gpr[3] = rt::read32(cpu, answer_at);
}
void gather(rt::Cpu& cpu) {
  log_args(cpu, 0x90, 2);
  // Six different bit patterns starting at 32.0, each four units in the last place above the one
  // before, so that swapped components are told apart by their bits.
  for (u32 i = 0; i < 24; i += 4) rt::write32(cpu, cpu.regs.gpr[3] + i, 0x42000000 + i);
}
// The pad handler and the limits move the offsets a little, so that their
// effects reach the targets.
void follow_pad(rt::Cpu& cpu) { put(cpu, kCam + 0x318, f32(ppc::fadds(f32_at(cpu, kCam + 0x318), 0.75))); }
void stage_point(rt::Cpu& cpu) {
  log_args(cpu, 0x98, 1);
  put(cpu, cpu.regs.gpr[3], -8.5f);
  put(cpu, cpu.regs.gpr[3] + 4, 21.25f);
  put(cpu, cpu.regs.gpr[3] + 8, 0.0f);
}
// Slots 0 to 5 step upward; past 5, or from 10 and 11, the stage point.
void next_slot(rt::Cpu& cpu) {
  log_args(cpu, 0xA0, 2);
  const u32 s = cpu.regs.gpr[3] + 1;
  cpu.regs.gpr[3] = s <= 5 ? s : 10;
}
void follow_limits(rt::Cpu& cpu) {
  log_args(cpu, 0xA8, 1);
  put(cpu, kCam + 0x324, f32(ppc::fmuls(f32_at(cpu, kCam + 0x324), 0.5)));
}
void interest_callback(rt::Cpu& cpu) { fill_point(cpu, 0x88, 50.0f, kSettings + 0x20); }
void eye_callback(rt::Cpu& cpu) { fill_point(cpu, 0x8C, 60.0f, kSettings + 0x24); }

struct Bench {
  testing::LockstepBench b;
  Bench() {
    b.load(guest_code_sub37b_transition());
    b.load(guest_code_sub37b_follow());
    b.register_unit("vantor/cm/camera");
    b.register_port(0x8002A0C0, apply_quake, rt::return_kind::none);
    b.register_port(0x8002A28C, update_quakes, rt::return_kind::none);
    b.register_port(0x8000D46C, vector_add, rt::return_kind::none);
    b.register_port(0x8000D4F8, vector_diff, rt::return_kind::none);
    b.register_port(0x8000D5BC, doubled, rt::return_kind::f1);
    b.register_port(0x80224CAC, stage_interest, rt::return_kind::none);
    b.register_port(0x80224D94, stage_eye, rt::return_kind::none);
    b.register_port(0x80224DB8, stage_fov, rt::return_kind::f1);
    b.register_port(0x8000D2EC, normalize, rt::return_kind::f1);
    b.register_port(0x8000DB00, rotate, rt::return_kind::none);
    b.register_port(0x80034110, get_entity, rt::return_kind::r3);
    b.register_port(0x80086B74, get_subject, rt::return_kind::r3);
    b.register_port(kInterestCallback, interest_callback, rt::return_kind::r3);
    b.register_port(kEyeCallback, eye_callback, rt::return_kind::r3);
    b.register_port(0x8002958C, gather, rt::return_kind::none);
    b.register_port(0x8002C1A8, follow_pad, rt::return_kind::none);
    b.register_port(0x80224BF8, stage_point, rt::return_kind::none);
    b.register_port(0x8002BA00, next_slot, rt::return_kind::r3);
    b.register_port(0x8002C5B4, follow_limits, rt::return_kind::none);
    rt::Cpu& cpu = b.cpu();
    put(cpu, 0x804D7E04, 1.0f);
    // As a double this is 2^52 + 2^31, the bias that PowerPC code customarily subtracts when it
    // turns a signed word into a floating-point number.
    rt::write64(cpu, 0x804D7E20, 0x4330000080000000ull);
  }
  rt::Cpu& cpu() { return b.cpu(); }
};

// The two words change meaning with the kind: frame number and frame count for kind 1, bits of a
// fraction and its rate for kind 2.
struct BlendCase {
  const char* what;
  u8 kind;
  u32 progress, param;  // words: s32 counts or f32 bits
  f32 caller_t;         // f31 / f4 on entry (kind 3)
};

// The large counts do not fit a single: 16777217 rounds to 16777216 and 33554435 to 33554436, so
// the place where rounding happens affects the quotient. The negative count shows that the words
// are taken as signed.
const BlendCase kBlendCases[] = {
    {"kind 0: the end at once", 0, 7, 9, 0.5f},
    {"kind 1: frame 3 of 7", 1, 3, 7, 0.5f},
    {"kind 1: frame 0", 1, 0, 12, 0.5f},
    {"kind 1: the last frame is the end", 1, 12, 12, 0.5f},
    {"kind 1: a negative count", 1, 5, u32(-3), 0.5f},
    {"kind 1: a zero count divides by zero", 1, 5, 0, 0.5f},
    {"kind 1: large counts round", 1, 16777217, 33554435, 0.5f},
    {"kind 2: a fraction", 2, std::bit_cast<u32>(0.3137f), std::bit_cast<u32>(0.2f), 0.5f},
    {"kind 2: exactly the end value", 2, std::bit_cast<u32>(1.0f), 0, 0.5f},
    {"kind 2: beyond the end value", 2, std::bit_cast<u32>(1.5f), 0, 0.5f},
    {"kind 2: a NaN fraction never ends", 2, std::bit_cast<u32>(kNaN), 0, 0.5f},
    {"kind 3: the caller's factor", 3, 1, 1, 0.8125f},
    {"kind 3: a NaN caller factor", 3, 1, 1, kNaN},
};

void set_progress(rt::Cpu& cpu, const BlendCase& c) {
  // The kind sits in bits 1 and 2, between neighbours that are partly set, so a wrong mask or
  // shift would read another kind. Kind 1 gives 0xAB and kind 3 gives 0xAF.
  rt::write8(cpu, kCam + 0x341, u8((0xA9 & ~0x06) | (c.kind << 1)));
  rt::write32(cpu, kCam + 0x378, c.progress);
  rt::write32(cpu, kCam + 0x37C, c.param);
}

TEST(Sub37bTransitionLockstep, VectorBlend) {
  for_cases_in_both_fp_modes(kBlendCases, [&](const auto& c) {
    Bench b;
    rt::Cpu& cpu = b.cpu();
    set_progress(cpu, c);
    // The values mix signs and very different sizes, and 1e-39 is below the smallest normal
    // single, where the handling of subnormal numbers can matter.
    const f32 from[] = {13.7f, -401.25f, 1e-39f}, to[] = {-88.1f, 7.0e5f, 3.3f};
    for (u32 i = 0; i < 3; ++i) {
      put(cpu, kFrom + 4 * i, from[i]);
      put(cpu, kTo + 4 * i, to[i]);
      // A recognizable pattern in the output, so that a component left unwritten does not pass for
      // a result.
      rt::write32(cpu, kOut + 4 * i, 0xDEADBEEF);
    }
    cpu.regs.gpr[3] = kFrom;
    cpu.regs.gpr[4] = kTo;
    cpu.regs.gpr[5] = kOut;
    cpu.regs.fpr[31].ps0 = c.caller_t;
    expect_clean(b.b.check(kVectorBlend));
  });
}

TEST(Sub37bTransitionLockstep, ScalarBlend) {
  for_cases_in_both_fp_modes(kBlendCases, [&](const auto& c) {
    Bench b;
    rt::Cpu& cpu = b.cpu();
    set_progress(cpu, c);
    rt::write32(cpu, kOut, 0xDEADBEEF);
    cpu.regs.gpr[3] = kOut;
    // 30.1 is a double with more digits than a single holds, while the second value is an exact
    // single. Rounding the first argument too early could therefore change the result.
    cpu.regs.fpr[1].ps0 = 30.1;
    cpu.regs.fpr[2].ps0 = f64(-47.3f);
    cpu.regs.fpr[4].ps0 = c.caller_t;
    expect_clean(b.b.check(kScalarBlend));
  });
}

struct FixedCase {
  const char* what;
  f32 rate_interest, rate_eye, rate_fov;
  f32 settings[7];  // interest, eye, fov
};

TEST(Sub37bFixedCameraLockstep, EasesBothTransformsTowardTheStagesView) {
  // With rate 1 the targets of 1e30 are so large that the current value vanishes in the
  // difference, and 4e-39 is a subnormal target. The NaN row places NaN in interest, eye and fov,
  // with ordinary components beside them.
  const FixedCase cases[] = {
      {"ordinary rates", 0.137f, 0.0713f, 0.25f, {10.5f, 40.25f, 0.0f, 3.3f, 90.7f, 1200.9f, 31.3f}},
      {"rate 0 keeps the current values", 0.0f, 0.0f, 0.0f, {10.5f, 40.25f, 0.0f, 3.3f, 90.7f, 1200.9f, 31.3f}},
      {"rate 1 reaches the targets", 1.0f, 1.0f, 1.0f, {-1e30f, 4e-39f, 7.0f, 1e30f, -2.0f, 5.5f, 60.0f}},
      {"a NaN setting", 0.5f, 0.5f, 0.5f, {kNaN, 1.0f, 2.0f, 3.0f, kNaN, 5.0f, kNaN}},
  };
  for_cases_in_both_fp_modes(cases, [&](const auto& c) {
    Bench b;
    rt::Cpu& cpu = b.cpu();
    put(cpu, 0x803BCCA0 + 0x74, c.rate_interest);
    put(cpu, 0x803BCCA0 + 0x78, c.rate_eye);
    put(cpu, 0x803BCCA0 + 0x7C, c.rate_fov);
    for (u32 i = 0; i < 7; ++i) put(cpu, kSettings + 4 * i, c.settings[i]);
    const f32 main[14] = {1.3f, -7.9f, 3.3f, 61.1f, 22.7f, -5.5f, 0.7f, 13.9f, 44.4f, -801.1f, 9.3f, -2.1f, 38.0f, 41.7f};
    for (u32 i = 0; i < 14; ++i) {
      put(cpu, kCam + 0x14 + 4 * i, main[i]);
      // The second transform starts right after the 14 floats of the first, since 0x14 + 56 =
      // 0x4C. It is filled in reverse order and scaled by 1.5, so reading one transform in place
      // of the other gives different numbers.
      put(cpu, kCam + 0x4C + 4 * i, main[13 - i] * 1.5f);
    }
    put(cpu, kCam + 0x84, 5.0f);
    put(cpu, kCam + 0x88, -6.0f);
    cpu.regs.gpr[3] = 0x80610000;
    expect_clean(b.b.check(kFixedUpdate));
  });
}

// The transition view: transform, start values, orbit and sources.
void transition_scene(rt::Cpu& cpu, u8 flags341, u8 orbit_flags) {
  put(cpu, 0x804D7E14, 0.25f);                 // K0
  put(cpu, 0x804D7E88, 0.96875f);              // K3
  const f32 main[14] = {1.3f, -7.9f, 3.3f, 61.1f, 22.7f, -5.5f, 0.7f, 13.9f, 44.4f, -801.1f, 9.3f, -2.1f, 38.0f, 41.7f};
  for (u32 i = 0; i < 14; ++i) put(cpu, kCam + 0x14 + 4 * i, main[i]);
  rt::write8(cpu, kCam + 0x341, flags341);
  const f32 start_interest[] = {-3.0f, 17.5f, 0.125f};
  for (u32 i = 0; i < 3; ++i) put(cpu, kCam + 0x350 + 4 * i, start_interest[i]);
  rt::write8(cpu, kCam + 0x35C, orbit_flags);
  rt::write8(cpu, kCam + 0x35D, 0x5A);
  rt::write16(cpu, kCam + 0x35E, u16(-312));
  put(cpu, kCam + 0x360, 0.6109f);
  put(cpu, kCam + 0x364, -1.2217f);
  // Only a halfword is meant here for the orbit. Together with the next halfword, a read of the
  // full word would give 0x005FA5A5 and not 95.
  rt::write16(cpu, kCam + 0x368, 95);
  rt::write16(cpu, kCam + 0x36A, 0xA5A5);
  put(cpu, kCam + 0x36C, -0.1f);
  put(cpu, kCam + 0x370, 2.9f);
  put(cpu, kCam + 0x374, 29.5f);
  const f32 box[] = {11.0f, 12.0f, 13.0f};
  for (u32 i = 0; i < 3; ++i) put(cpu, kBox + 0x1C + 4 * i, box[i]);
}

// The last field marks orbits that leave some parts unblended: the guest code then reads stack
// slots that were not written, and the check must not demand a count of zero for such reads.
struct EyeCase {
  const char* what;
  u8 eye_source, kind, orbit_flags;
  u32 progress, param;
  bool reads_unset_slots;
};

TEST(Sub37bTransitionLockstep, EyePlacement) {
  // Each of the top three orbit flag bits turns on one blended part, so 0xE0 blends all three and
  // 0x40 the pitch alone.
  const EyeCase cases[] = {
      {"a straight blend, frame 2 of 5", 1, 1, 0, 2, 5, false},
      {"a straight blend at its end", 0, 0, 0, 0, 0, false},
      {"a callback eye, eased", 3, 2, 0, std::bit_cast<u32>(0.4f), 0, false},
      {"an orbit blending all three", 2, 1, 0xE0, 3, 8, false},
      {"an orbit at its end", 2, 0, 0xE0, 0, 0, false},
      {"an orbit with an eased fraction", 2, 2, 0xE0, std::bit_cast<u32>(0.75f), 0, false},
      {"an orbit blending the pitch only", 2, 1, 0x40, 1, 4, true},
      {"an orbit blending nothing", 2, 1, 0x00, 1, 4, true},
  };
  for_cases_in_both_fp_modes(cases, [&](const auto& c) {
    Bench b;
    rt::Cpu& cpu = b.cpu();
    // The eye source goes to bits 3 and 4 and the kind to bits 1 and 2: source 2 with kind 1 gives
    // 0x92.
    transition_scene(cpu, u8(0x80 | (c.eye_source << 3) | (c.kind << 1)), c.orbit_flags);
    // The word at 0x368 depends on the eye source. An orbit keeps the halfwords from the scene,
    // which is why the word is written back unchanged, while the other sources get a float there.
    rt::write32(cpu, kCam + 0x368, c.eye_source == 2 ? rt::read32(cpu, kCam + 0x368) : std::bit_cast<u32>(-40.0f));
    rt::write32(cpu, kCam + 0x378, c.progress);
    rt::write32(cpu, kCam + 0x37C, c.param);
    expect_clean(b.b.check(kTransitionEye), c.reads_unset_slots);
  });
}

struct UpdateCase {
  const char* what;
  u8 interest_source, eye_source, kind;
  u32 progress, param;
  u32 interest_answer, eye_answer;
  u32 slot;
};

TEST(Sub37bTransitionLockstep, ModeUpdate) {
  // The two snapping rows sit around K3 = 0.96875. A fraction of 0.96 with rate 0.5 covers half of
  // the remaining 0.04 and reaches 0.98, above K3, so it snaps to the end. From 0.9375 the same
  // step lands exactly on 0.96875 and does not snap, so the comparison is strict.
  const UpdateCase cases[] = {
      {"a player's interest, a point eye, frame 3 of 9", 1, 1, 1, 3, 9, 1, 1, 2},
      {"a player without a fighter", 1, 1, 1, 3, 9, 1, 1, 4},
      {"point sources at the last frame", 2, 1, 1, 9, 9, 1, 1, 2},
      {"callbacks that answer", 3, 3, 2, std::bit_cast<u32>(0.5f), std::bit_cast<u32>(0.25f), 1, 1, 2},
      {"callbacks without a point", 3, 3, 2, std::bit_cast<u32>(0.5f), std::bit_cast<u32>(0.25f), 0, 0, 2},
      {"an eased fraction that snaps", 0, 0, 2, std::bit_cast<u32>(0.96f), std::bit_cast<u32>(0.5f), 1, 1, 2},
      {"an eased fraction on K3 does not snap", 0, 0, 2, std::bit_cast<u32>(0.9375f), std::bit_cast<u32>(0.5f), 1, 1, 2},
      {"a NaN fraction", 0, 0, 2, std::bit_cast<u32>(kNaN), std::bit_cast<u32>(0.5f), 1, 1, 2},
      {"immediate: done at once", 2, 2, 0, 0, 0, 1, 1, 2},
      {"kind 3: nothing ends", 2, 1, 3, 4, 4, 1, 1, 2},
  };
  for_cases_in_both_fp_modes(cases, [&](const auto& c) {
    Bench b;
    rt::Cpu& cpu = b.cpu();
    // Interest source from bit 5, eye source from bit 3, kind from bit 1, with bits 7 and 0 set
    // throughout. The first case, with 1 for each of the three, gives 0xAB.
    transition_scene(cpu, u8(0x80 | (c.interest_source << 5) | (c.eye_source << 3) | (c.kind << 1) | 1), 0xE0);
    // The word at 0x344 is a slot number or a callback address according to the interest source;
    // for the other sources it is not set here.
    if (c.interest_source == 1) rt::write32(cpu, kCam + 0x344, c.slot);
    if (c.interest_source == 3) rt::write32(cpu, kCam + 0x344, kInterestCallback);
    // Replaces the orbit flags and the bytes after them, because a callback eye keeps its address
    // in the same word.
    if (c.eye_source == 3) rt::write32(cpu, kCam + 0x35C, kEyeCallback);
    rt::write32(cpu, kSettings + 0x20, c.interest_answer);
    rt::write32(cpu, kSettings + 0x24, c.eye_answer);
    rt::write32(cpu, kCam + 0x378, c.progress);
    rt::write32(cpu, kCam + 0x37C, c.param);
    // Kind 3 takes its factor from whatever the caller left in these registers, so both get a
    // known value. That kind is also allowed to read unwritten stack in the check below.
    cpu.regs.fpr[31].ps0 = 0.5;
    cpu.regs.fpr[4].ps0 = 0.5;
    cpu.regs.gpr[3] = 0x80610000;
    expect_clean(b.b.check(kTransitionUpdate), c.kind == 3);
  });
}

TEST(Sub37bFollowLockstep, FollowsTheResolvedSubject) {
  const struct {
    const char* what;
    u8 slot;
  } cases[] = {
      {"a fighter with a subject", 2, },
      {"the stage point", 10},
      {"no subject: on to the stage point", 11},
      {"an empty slot steps on to one with a fighter", 1},
      {"a slot without a subject box steps on", 3},
  };
  for_cases_in_both_fp_modes(cases, [&](const auto& c) {
    Bench b;
    rt::Cpu& cpu = b.cpu();
    transition_scene(cpu, 0x80, 0);
    rt::write32(cpu, 0x804D6468, 0);
    rt::write8(cpu, kCam + 0x304, c.slot);
    const f32 offsets[] = {1.5f, -2.25f, 0.125f, 0.0f, 12.5f, 93.75f};
    for (u32 i = 0; i < 6; ++i) put(cpu, kCam + 0x314 + 4 * i, offsets[i]);
    const f32 focus[] = {3.0f, 4.0f, 5.0f};
    for (u32 i = 0; i < 3; ++i) put(cpu, kCam + 0x308 + 4 * i, focus[i]);
    put(cpu, kCam + 0x32C, 52.5f);
    put(cpu, 0x803BCCA0 + 0x84, 0.1875f);
    put(cpu, 0x803BCCA0 + 0x88, 0.3f);
    cpu.regs.gpr[3] = 0x80610000;
    expect_clean(b.b.check(0x8002C908));
  });
}

}  // namespace
}  // namespace korv::game::sub37b
