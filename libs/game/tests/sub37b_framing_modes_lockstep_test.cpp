// The standard two-view camera update, the two subject-orbit modes and the
// pad-steered subject camera in lockstep with guest code written from their steps, in
// both floating-point modes: the depth hold of each view, the zoom base
// distance, the running mean of the bounds width, and the orbit path.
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

const korv::testing::GuestCode& guest_code_sub37b_standard();
const korv::testing::GuestCode& guest_code_sub37b_orbit();
const korv::testing::GuestCode& guest_code_sub37b_pad_subject();

namespace korv::game::sub37b {
namespace {

constexpr u32 kCam = camera::kGameCamera;
constexpr u32 kStandard = 0x8002B3D4;
constexpr u32 kTrace = 0x80712000;     // word 0: the next entry's offset
constexpr u32 kScene = 0x80711000;     // +0 player 1's fighter, +4 its position
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();


// Every stand-in appends {which, r3, and r4 and f1 as a single where they
// are arguments} to the trace, so a wrong argument or a call out of order
// shows as a store.
void trace(rt::Cpu& cpu, u32 which, bool takes_f1 = false, bool takes_r4 = false, bool takes_r3 = true) {
  // Entries are 16 bytes and start after the offset word: the first goes to kTrace + 4, the second
  // to kTrace + 20. The offset word must be zero before a run.
  const u32 at = kTrace + 4 + rt::read32(cpu, kTrace);
  rt::write32(cpu, at, which);
  // A register that is not an argument is recorded as 0, because leftovers in it may differ
  // between the two sides without being an error.
  rt::write32(cpu, at + 4, takes_r3 ? cpu.regs.gpr[3] : 0);
  rt::write32(cpu, at + 8, takes_r4 ? cpu.regs.gpr[4] : 0);
  rt::write32(cpu, at + 12, takes_f1 ? ppc::stfs_bits(cpu.regs.fpr[1].ps0) : 0);
  rt::write32(cpu, kTrace, rt::read32(cpu, kTrace) + 16);
}
// The defaults differ from those of trace: here r4 is recorded unless switched off.
template <u32 Which, bool TakesF1 = false, bool TakesR4 = true, bool TakesR3 = true>
void traced(rt::Cpu& cpu) {
  trace(cpu, Which, TakesF1, TakesR4, TakesR3);
}
void gather(rt::Cpu& cpu) {
  trace(cpu, 1, false, true);
  const f32 b[] = {-120.5f, 3.25f, 140.0f, 96.75f};
  // The low byte of r4 is added to the bounds, which ties the result to the argument: with 0x20
  // the first bound becomes -120.5 + 32 = -88.5.
  for (u32 i = 0; i < 4; ++i) put(cpu, cpu.regs.gpr[3] + 4 * i, b[i] + f32(cpu.regs.gpr[4] & 0xFF));
  rt::write32(cpu, cpu.regs.gpr[3] + 0x10, 2);
}
void distance(rt::Cpu& cpu) {
  trace(cpu, 2, false, true);
  put(cpu, cpu.regs.gpr[3] + 0x14, 555.5f);
}
void p1_fighter(rt::Cpu& cpu) {
  trace(cpu, 3, false, false, false);
  // A zero in the scene's first word stands for no player 1 fighter.
  cpu.regs.gpr[3] = rt::read32(cpu, kScene);
}
void fighter_pos(rt::Cpu& cpu) {
  trace(cpu, 4, false, true);
  // The position is copied as raw words, so a NaN depth arrives with its bits unchanged.
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, cpu.regs.gpr[4] + i, rt::read32(cpu, kScene + 4 + i));
}
void root(rt::Cpu& cpu) {
  trace(cpu, 5, true, false, false);
  // Twice the argument, not a real root. Lockstep only needs an answer that depends on the
  // argument and is the same on both sides.
  cpu.regs.fpr[1].ps0 = ppc::fadds(cpu.regs.fpr[1].ps0, cpu.regs.fpr[1].ps0);
}
void smoothing(rt::Cpu& cpu) {
  trace(cpu, 6, false, false, false);
  cpu.regs.fpr[1].ps0 = f64(0.3125f);
}
// The two side limits are fixed answers and add no trace entry.
void left(rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = f64(-170.25f); }
void right(rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = f64(211.5f); }

// The orbit path's callees: a fighter in slot 2 with its box, the box's
// framing and bounds answers from the scene, and trigonometry of our own.
constexpr u32 kBox = 0x80672000;
void orbit_entity(rt::Cpu& cpu) {
  trace(cpu, 20, false, false);
  cpu.regs.gpr[3] = cpu.regs.gpr[3] == 2 ? 0x80670000 : 0;
}
void sleeping(rt::Cpu& cpu) {
  trace(cpu, 21, false, false);
  cpu.regs.gpr[3] = rt::read32(cpu, kScene + 0x10);
}
void orbit_subject(rt::Cpu& cpu) {
  trace(cpu, 22, false, false);
  cpu.regs.gpr[3] = kBox;
}
void counts(rt::Cpu& cpu) {
  trace(cpu, 23, false, false);
  cpu.regs.gpr[3] = rt::read32(cpu, kScene + 0x14);
}
void side_bits(rt::Cpu& cpu) {
  trace(cpu, 24, false, true);
  cpu.regs.gpr[3] = 0;
}
// The three functions add different amounts, so one used in place of another shows: 0.125 gives
// 0.625 here, 0.375 from the sine and 1.125 from the tangent.
void cos_standin(rt::Cpu& cpu) {
  trace(cpu, 25, true, false, false);
  cpu.regs.fpr[1].ps0 = ppc::fadds(cpu.regs.fpr[1].ps0, 0.5);
}
void sin_standin(rt::Cpu& cpu) {
  trace(cpu, 26, true, false, false);
  cpu.regs.fpr[1].ps0 = ppc::fadds(cpu.regs.fpr[1].ps0, 0.25);
}
void tan_standin(rt::Cpu& cpu) {
  trace(cpu, 27, true, false, false);
  cpu.regs.fpr[1].ps0 = ppc::fadds(cpu.regs.fpr[1].ps0, 1.0);
}
// The stage's angle limits up, down, left, right from the scene.
template <u32 Which>
void angle(rt::Cpu& cpu) {
  // The four instances trace as 30 to 33, which tells apart functions that take no arguments.
  trace(cpu, 30 + Which, false, false, false);
  cpu.regs.fpr[1].ps0 = std::bit_cast<f32>(rt::read32(cpu, kScene + 0x20 + 4 * Which));
}
// The pad-steered camera's own callees: the pad handler and the limits move
// the offsets a little, the slot step goes up to the next slot, past slot 5
// to the stage point and from there to slot 0.
void pause_pad(rt::Cpu& cpu) {
  trace(cpu, 40, false, false);
  put(cpu, kCam + 0x318, f32(ppc::fadds(f32_at(cpu, kCam + 0x318), 0.75)));
}
// Halves the y of the eye offset, so a missing call, or a value read too early, shows in the
// camera fields.
void limits(rt::Cpu& cpu) {
  trace(cpu, 41, false, false);
  put(cpu, kCam + 0x324, f32(ppc::fmuls(f32_at(cpu, kCam + 0x324), 0.5)));
}
void step_slot(rt::Cpu& cpu) {
  trace(cpu, 42, false, true);
  // Slot 2 goes to 3, 5 goes to 10 and 10 goes to 0. The direction in r4 is traced but does not
  // change the answer.
  const u32 s = cpu.regs.gpr[3] == 10 ? 0 : cpu.regs.gpr[3] + 1;
  cpu.regs.gpr[3] = s <= 5 ? s : 10;
}
void stage_point(rt::Cpu& cpu) {
  trace(cpu, 43, false, false);
  put(cpu, cpu.regs.gpr[3], -8.5f);
  put(cpu, cpu.regs.gpr[3] + 4, 21.25f);
  put(cpu, cpu.regs.gpr[3] + 8, 0.0f);
}
// A guest address, the host function that answers for it and where its result is returned: r3, f1
// or nowhere. The kind has to agree with the register the function writes.
struct StandIn {
  u32 addr;
  rt::HostFn fn;
  rt::ReturnKind kind;
};
// The pause pad handler at 0x8002CB0C and the limits routine at 0x8002C5B4 have tests of their
// own, so here they are replaced by small, predictable changes.
const StandIn kOrbitStandIns[] = {
    {0x80034110, orbit_entity, rt::return_kind::r3}, {0x8008701C, sleeping, rt::return_kind::r3},
    {0x80086B74, orbit_subject, rt::return_kind::r3}, {0x8002928C, counts, rt::return_kind::r3},
    {0x80029124, side_bits, rt::return_kind::r3},     {0x80326240, cos_standin, rt::return_kind::f1},
    {0x803263D4, sin_standin, rt::return_kind::f1},   {0x803261BC, tan_standin, rt::return_kind::f1},
    {0x80224C4C, angle<0>, rt::return_kind::f1},      {0x80224C64, angle<1>, rt::return_kind::f1},
    {0x80224C7C, angle<2>, rt::return_kind::f1},      {0x80224C94, angle<3>, rt::return_kind::f1},
    {0x8002CB0C, pause_pad, rt::return_kind::none},   {0x8002C5B4, limits, rt::return_kind::none},
    {0x8002BA00, step_slot, rt::return_kind::r3},     {0x80224BF8, stage_point, rt::return_kind::none},
    {0x8000D46C, vector_add, rt::return_kind::none},  {0x8000D4F8, vector_diff, rt::return_kind::none},
};

// The three guest code blocks and both tables go in whichever mode runs, because the orbit and pad
// modes can fall back to the framing and then need the standard update's callees too.
void set_up(testing::LockstepBench& b) {
  b.load(guest_code_sub37b_standard());
  b.load(guest_code_sub37b_orbit());
  b.load(guest_code_sub37b_pad_subject());
  b.register_unit("vantor/cm/camera");
  const StandIn standins[] = {
      {0x8002B0E0, traced<7, false, false, false>, rt::return_kind::none},      {0x8002958C, gather, rt::return_kind::none},
      {0x80029BC4, distance, rt::return_kind::none},       {0x801C57A4, p1_fighter, rt::return_kind::r3},
      {0x80086644, fighter_pos, rt::return_kind::none},    {0x80029CF8, traced<8>, rt::return_kind::none},
      {0x8002A768, traced<9>, rt::return_kind::none},      {0x8000D5BC, root, rt::return_kind::f1},
      {0x8002B1F8, traced<10, false, false>, rt::return_kind::none},     {0x80224B28, smoothing, rt::return_kind::f1},
      {0x80029AAC, traced<11, true>, rt::return_kind::none},     {0x80029C88, traced<12, true>, rt::return_kind::none},
      {0x8002A28C, traced<13, false, false>, rt::return_kind::none},     {0x8002A0C0, traced<14>, rt::return_kind::none},
      {0x80224A54, left, rt::return_kind::f1},             {0x80224A68, right, rt::return_kind::f1},
  };
  for (const auto& s : standins) b.register_port(s.addr, s.fn, s.kind);
  for (const auto& s : kOrbitStandIns) b.register_port(s.addr, s.fn, s.kind);
}

// Constants and view contents shared by the tests here. The 250 at 0x804D7E70 is the plane depth
// that the cases lie below, on or beyond.
void base_scene(rt::Cpu& cpu) {
  put(cpu, 0x804D7E14, 0.0f);
  put(cpu, 0x804D7E70, 250.0f);
  put(cpu, 0x804D7E04, 1.0f);
  // This is the double 2^52 + 2^31, used in the usual PowerPC conversion from a signed integer.
  // For 10, the double with words 0x43300000 and 0x8000000A minus this one is exactly 10.
  rt::write64(cpu, 0x804D7E20, 0x4330000080000000ull);
  put(cpu, 0x803BCCA0 + 0x40, 36.5f);
  put(cpu, 0x803BCCA0 + 0x44, 0.0625f);
  rt::write32(cpu, 0x804D6468, 0);  // no subjects for the extents pass
  const f32 main[14] = {1.3f, -7.9f, 3.3f, 61.1f, 22.7f, -5.5f, 0.7f, 13.9f, 44.4f, -801.1f, 9.3f, -2.1f, 38.0f, 41.7f};
  for (u32 i = 0; i < 14; ++i) {
    put(cpu, kCam + 0x14 + 4 * i, main[i]);
    // The second view begins right after the first one's 14 words and gets them reversed with 0.5
    // added, so its first word is 41.7 + 0.5. A mix-up of the views therefore changes the result.
    put(cpu, kCam + 0x4C + 4 * i, main[13 - i] + 0.5f);
  }
}

struct StandardCase {
  const char* what;
  u8 hold;       // byte 0x399
  u32 fighter;   // 0: none
  f32 depth;     // player 1's z
  f32 zoom;
  i16 count;
};

TEST(Sub37bStandardLockstep, FramesBothViews) {
  // The hold needs the 0x20 bit, a fighter and a depth whose size is strictly over 250: -300
  // counts as 300 and holds, 250 does not, and a NaN fails the comparison. The mean restarts only
  // once the count is over 1000, hence the pair 1000 and 1001.
  const StandardCase cases[] = {
      {"no hold, neutral zoom", 0x00, 0x80670000, 500.0f, 1.0f, 10},
      {"hold asked, no fighter", 0x20, 0, 500.0f, 1.0f, 10},
      {"player 1 beyond the plane: held", 0x20, 0x80670000, 500.0f, 1.0f, 10},
      {"exactly on the plane depth: not held", 0x20, 0x80670000, 250.0f, 1.0f, 10},
      {"a negative depth is negated", 0x20, 0x80670000, -300.0f, 1.0f, 10},
      {"a NaN depth never holds", 0x20, 0x80670000, kNaN, 1.0f, 10},
      {"zoomed: no base distance", 0x00, 0x80670000, 500.0f, 0.75f, 10},
      {"a NaN zoom", 0x00, 0x80670000, 500.0f, kNaN, 10},
      {"count 1000: no restart", 0x00, 0, 0.0f, 1.0f, 1000},
      {"count 1001: restart from the mean", 0x00, 0, 0.0f, 1.0f, 1001},
      {"a negative count", 0x00, 0, 0.0f, 1.0f, -7},
  };
  for_cases_in_both_fp_modes(cases, [&](const auto& c) {
    // A new bench for each case and mode keeps memory written by one run out of the next.
    testing::LockstepBench b;
    set_up(b);
    rt::Cpu& cpu = b.cpu();
    base_scene(cpu);
    rt::write8(cpu, kCam + 0x399, c.hold);
    put(cpu, kCam + 0x2BC, c.zoom);
    put(cpu, kCam + 0x2C0, -1.0f);
    // 3777.5 is ten times 377.75, so the two fields agree for the usual count of 10. The cases at
    // the edges of the count keep the same values.
    put(cpu, kCam + 0x2B0, 377.75f);
    put(cpu, kCam + 0x2B4, 3777.5f);
    // A count of -7 is stored as 0xFFF9 and has to be read back with its sign.
    rt::write16(cpu, kCam + 0x2B8, u16(c.count));
    rt::write32(cpu, kScene, c.fighter);
    put(cpu, kScene + 4, 1.0f);
    put(cpu, kScene + 8, 2.0f);
    put(cpu, kScene + 12, c.depth);
    rt::write32(cpu, kTrace, 0);
    cpu.regs.gpr[3] = 0x80610000;
    expect_clean(b.check(kStandard));
  });
}

// One followed fighter and the answers about it. The framed field is what the framing test
// returns, and bone_z becomes the z of the box's position, which is compared with the depth limit.
struct OrbitCase {
  const char* what;
  u8 slot;
  u32 sleeping, framed;
  f32 bone_z;
  f32 pitch, yaw;
};

// Builds on base_scene and also resets the trace and sets r3, so a test can call check straight
// after it or add fields of its own first.
void orbit_scene(rt::Cpu& cpu, const OrbitCase& c) {
  base_scene(cpu);
  put(cpu, 0x804D7E4C, 40.0f);    // kOrbitDepthLimit
  put(cpu, 0x804D7E30, 0.375f);   // kInterestShift
  put(cpu, 0x804D7E60, 0.0087f);  // kFovToAngle
  put(cpu, 0x804D7EA8, 2.5f);     // kSizeScale
  put(cpu, 0x804D7E5C, 777.0f);   // kDefaultDistance
  put(cpu, 0x803BCCA0 + 0x64, 0.25f);
  put(cpu, 0x803BCCA0 + 0x68, 0.125f);
  put(cpu, 0x803BCCA0 + 0x6C, 48.0f);
  put(cpu, 0x803BCCA0 + 0x70, 0.5f);
  rt::write8(cpu, kCam + 0x2C4, c.slot);
  put(cpu, kCam + 0x2C8, c.pitch);
  put(cpu, kCam + 0x2CC, c.yaw);
  put(cpu, kCam + 0x2BC, 1.0f);
  rt::write32(cpu, kScene + 0x10, c.sleeping);
  rt::write32(cpu, kScene + 0x14, c.framed);
  // Up, down, left and right differ from one another, so a limit taken from the wrong function
  // gives another clamp.
  const f32 limits[] = {0.3f, 0.2f, 0.7f, 0.6f};
  for (u32 i = 0; i < 4; ++i) put(cpu, kScene + 0x20 + 4 * i, limits[i]);
  put(cpu, kBox + 0x1C, 12.0f);
  put(cpu, kBox + 0x20, 34.0f);
  put(cpu, kBox + 0x24, c.bone_z);
  put(cpu, kBox + 0x3C, 8.0f);
  rt::write32(cpu, kTrace, 0);
  cpu.regs.gpr[3] = 0x80610000;
}

TEST(Sub37bOrbitLockstep, OrbitsOrFramesTheFollowedFighter) {
  // The depth limit is 40 and has to be strictly undercut: -39 still orbits, 40 goes to the
  // framing. Slot 4 gets no fighter from orbit_entity and takes the framing as well.
  const OrbitCase cases[] = {
      {"the orbit", 2, 0, 0, 10.0f, 0.125f, -0.5f},
      {"the orbit at level angles", 2, 0, 0, -30.0f, 0.0f, 0.0f},
      {"the orbit from a negative depth", 2, 0, 0, -39.0f, 0.3f, 2.5f},
      {"asleep: the framing", 2, 1, 0, 10.0f, 0.125f, -0.5f},
      {"framed by the test: the framing", 2, 0, 1, 10.0f, 0.125f, -0.5f},
      {"at the depth limit: the framing", 2, 0, 0, 40.0f, 0.125f, -0.5f},
      {"no fighter in the slot: the framing", 4, 0, 0, 10.0f, 0.125f, -0.5f},
  };
  for_cases_in_both_fp_modes(cases, [&](const auto& c) {
    testing::LockstepBench b;
    set_up(b);
    rt::Cpu& cpu = b.cpu();
    orbit_scene(cpu, c);
    expect_clean(b.check(0x8002D318));
  });
}

TEST(Sub37bLimitedOrbitLockstep, OrbitsWithinTheStageAnglesOrFrames) {
  // Unlike the plain orbit, this mode ignores the sleeping and framed answers, which the first
  // case sets to 1, and it accepts depths up to the 250 plane. A pitch of 0.5 is over 0.3 and
  // -0.25 is under -0.2; the yaws 0.9 and -0.75 are outside both side limits. A NaN passes
  // unclamped since its comparisons are false.
  const OrbitCase cases[] = {
      {"within the limits", 2, 1, 1, 10.0f, 0.125f, -0.5f},
      {"above both upper limits", 2, 0, 0, 10.0f, 0.5f, 0.9f},
      {"below both lower limits", 2, 0, 0, -59.0f, -0.25f, -0.75f},
      {"NaN angles are not clamped", 2, 0, 0, 10.0f, std::numeric_limits<f32>::quiet_NaN(), kNaN},
      {"at the plane depth: the framing", 2, 0, 0, 250.0f, 0.125f, -0.5f},
      {"no fighter in the slot: the framing", 4, 0, 0, 10.0f, 0.125f, -0.5f},
  };
  for_cases_in_both_fp_modes(cases, [&](const auto& c) {
    testing::LockstepBench b;
    set_up(b);
    orbit_scene(b.cpu(), c);
    expect_clean(b.check(0x8002D85C));
  });
}

TEST(Sub37bPadSubjectLockstep, TheSubjectViewOrTheFraming) {
  // The same scene with the box's kind word added. Starting from slot 10 the steps run 0, 1, 2,
  // where the only fighter is; slot 11 stands for no subject, and 260 is past the 250 plane.
  const struct {
    const char* what;
    OrbitCase scene;
    u32 kind;
  } cases[] = {
      {"the subject view", {"", 2, 0, 1, 10.0f, 0.0f, 0.0f}, 0},
      {"a box the framing test leaves out", {"", 2, 0, 0, 10.0f, 0.0f, 0.0f}, 0},
      {"a box of kind 2", {"", 2, 0, 1, 10.0f, 0.0f, 0.0f}, 2},
      {"beyond the plane depth", {"", 2, 0, 1, 260.0f, 0.0f, 0.0f}, 0},
      {"no subject: slot 11", {"", 11, 0, 1, 10.0f, 0.0f, 0.0f}, 0},
      {"the search steps from the stage point to a fighter", {"", 10, 0, 1, 10.0f, 0.0f, 0.0f}, 0},
      {"the search passes empty slots", {"", 3, 0, 1, 10.0f, 0.0f, 0.0f}, 0},
  };
  for_cases_in_both_fp_modes(cases, [&](const auto& c) {
    testing::LockstepBench b;
    set_up(b);
    rt::Cpu& cpu = b.cpu();
    orbit_scene(cpu, c.scene);
    rt::write32(cpu, kBox + 0x08, c.kind);
    const f32 offsets[] = {1.5f, -2.25f, 0.125f, 0.0f, 12.5f, 93.75f};
    for (u32 i = 0; i < 6; ++i) put(cpu, kCam + 0x314 + 4 * i, offsets[i]);
    put(cpu, 0x803BCCA0 + 0x84, 0.1875f);
    expect_clean(b.check(0x8002CDDC));
  });
}

}  // namespace
}  // namespace korv::game::sub37b
