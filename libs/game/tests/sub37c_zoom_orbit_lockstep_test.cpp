// The single-player zoom control and the free-look orbit maths in lockstep
// with guest code written from their steps, in both floating-point modes:
// the zoom factor's hold, drift and clamps (stick values at the threshold,
// NaN and out-of-range hold times), the pull toward slot 0's or slot 1's
// subject, the slot stepping with its recursion, the orbit zoom's inline
// square root and its degenerate offsets, the basis at both poles, and the
// orbit turn with its pole rules.
#include <gtest/gtest.h>

#include <limits>

#include "game/records/camera.h"
#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "sub37b_lockstep_standins.h"
#include "sub37c_trace.h"
#include "sub37c_vector_standins.h"

const korv::testing::GuestCode& guest_code_sub37c_zoom();
const korv::testing::GuestCode& guest_code_sub37c_orbit_maths();

namespace korv::game::sub37c {
namespace {

constexpr u32 kZoomUpdate = 0x8002B0E0;
constexpr u32 kZoomApply = 0x8002B1F8;
constexpr u32 kSlotStep = 0x8002BA00;
constexpr u32 kOrbitZoom = 0x8002BAA8;
constexpr u32 kBasis = 0x8002BC78;
constexpr u32 kOrbitTurn = 0x8002BD88;
constexpr u32 kCam = camera::kGameCamera;
constexpr u32 kMain = kCam + camera::transform;
constexpr u32 kTuning = 0x803BCCA0;
constexpr u32 kLiterals = 0x80713F00;
constexpr u32 kPads = 0x804C20BC;
constexpr u32 kEntities = 0x80670000;  // slot n's fighter at + 0x100 n
constexpr u32 kBoxes = 0x80672000;     // slot n's box at + 0x80 n
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The scene: +0x00 in a single-player mode, +0x04 the pad port, +0x08 the
// slots with a fighter (a bit each), +0x0C those whose fighter has no box,
// +0x10 those whose box counts, +0x14 the side bits of slot 0's box, +0x18
// of slot 1's, +0x1C slot 0's fighter dead, +0x20 slot 1's character.
enum : u32 { kOneP = 0x00, kPort = 0x04, kFighters = 0x08, kNoBox = 0x0C, kCounts = 0x10, kSides = 0x14, kDead = 0x1C,
             kCharacter = 0x20 };
u32 scene(rt::Cpu& cpu, u32 offset) { return rt::read32(cpu, kScene + offset); }

void one_p(rt::Cpu& cpu) {
  trace(cpu, 70, 0);
  cpu.regs.gpr[3] = scene(cpu, kOneP);
}
// Returns the whole scene word, so a row can put bits above the low byte and test that the caller
// drops them.
void pad_port(rt::Cpu& cpu) {
  trace(cpu, 71, kR3);
  cpu.regs.gpr[3] = scene(cpu, kPort);
}
// Slots above 5 give null whatever the fighter bits say, and as the slot is unsigned, a slot of -1
// does too. For fighters 0b10, slot 1 gives 0x80670100 and slot 0 gives null.
void get_entity(rt::Cpu& cpu) {
  trace(cpu, 72, kR3);
  const u32 slot = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = slot <= 5 && (scene(cpu, kFighters) >> slot & 1) ? kEntities + 0x100 * slot : 0;
}
// Takes a fighter pointer made by get_entity and undoes its arithmetic: 0x80670100 gives slot 1,
// hence box 0x80672080, unless bit 1 of the no-box word is set. A null fighter would give a
// meaningless slot number.
void camera_subject(rt::Cpu& cpu) {
  trace(cpu, 73, kR3);
  const u32 slot = (cpu.regs.gpr[3] - kEntities) / 0x100;
  cpu.regs.gpr[3] = scene(cpu, kNoBox) >> slot & 1 ? 0 : kBoxes + 0x80 * slot;
}
// Expects the start of a box, unlike side_bits: 0x80672080 is slot 1, so the answer is bit 1 of
// the counts word.
void counts(rt::Cpu& cpu) {
  trace(cpu, 74, kR3);
  cpu.regs.gpr[3] = scene(cpu, kCounts) >> ((cpu.regs.gpr[3] - kBoxes) / 0x80) & 1;
}
// The argument is the position inside a box, 0x1C past its start, so that offset comes off before
// the division. For 0x8067209C the slot is 1 and the answer is the word at scene + 0x18.
void side_bits(rt::Cpu& cpu) {
  trace(cpu, 75, kR3 | kR4);
  cpu.regs.gpr[3] = scene(cpu, kSides + 4 * ((cpu.regs.gpr[3] - 0x1C - kBoxes) / 0x80));
}
// Gives one answer for whatever fighter is passed, so a row that sets it for slot 1 shows whether
// the routine asks about that slot at all.
void is_dead(rt::Cpu& cpu) {
  trace(cpu, 76, kR3);
  cpu.regs.gpr[3] = scene(cpu, kDead);
}
void character(rt::Cpu& cpu) {
  trace(cpu, 77, kR3);
  cpu.regs.gpr[3] = scene(cpu, kCharacter);
}

// Built anew inside the case callback, so camera fields, trace and scene words from one row can't
// leak into the next.
struct Bench {
  testing::LockstepBench b;
  Bench() {
    // Both guest pieces are loaded for every test, so the zoom and orbit tests can share one set
    // of ports and constants.
    b.load(guest_code_sub37c_zoom());
    b.load(guest_code_sub37c_orbit_maths());
    b.register_unit("vantor/cm/camera");
    register_vector_standins(b);
    b.register_port(0x8016B41C, one_p, rt::return_kind::r3);
    b.register_port(0x8003345C, pad_port, rt::return_kind::r3);
    b.register_port(0x80034110, get_entity, rt::return_kind::r3);
    b.register_port(0x80086B74, camera_subject, rt::return_kind::r3);
    b.register_port(0x8002928C, counts, rt::return_kind::r3);
    b.register_port(0x80029124, side_bits, rt::return_kind::r3);
    b.register_port(0x8008732C, is_dead, rt::return_kind::r3);
    b.register_port(0x80032330, character, rt::return_kind::r3);
    rt::Cpu& c = cpu();
    const f32 literals[] = {0.0f, 0.85f, 1.0f, -1.0f};
    for (u32 i = 0; i < 4; ++i) put(c, kLiterals + 4 * i, literals[i]);
    // These are the bits of 0.85f, the same single the threshold rows put on the stick, so those
    // rows test true equality and not a near miss.
    rt::write32(c, kLiterals + 4, 0x3F59999A);
    // This pair is stored as 64-bit doubles, so it fills +0x10 to +0x1F and the singles go on at
    // +0x20.
    rt::write64(c, kLiterals + 0x10, std::bit_cast<u64>(0.5));
    rt::write64(c, kLiterals + 0x18, std::bit_cast<u64>(3.0));
    // The bits of 0.999f and, in the next word, of its negative. The basis row with a y of exactly
    // 0.999f therefore meets its limit bit for bit.
    rt::write32(c, kLiterals + 0x20, 0x3F7FBE77);
    rt::write32(c, kLiterals + 0x24, 0xBF7FBE77);
    put(c, kLiterals + 0x28, 10.0f);
    // Orbit zoom and turn rates, zoom rate and limits, hold and drift.
    put(c, kTuning + 0x9C, 0.03f);
    put(c, kTuning + 0xA0, 0.7f);
    put(c, kTuning + 0xBC, 0.0021f);
    put(c, kTuning + 0xC0, 0.045f);
    put(c, kTuning + 0xD4, 0.0203f);
    put_vec(cpu(), 0x803B73D0, 0.0f, 1.0f, 0.0f);  // cm_WorldUp
    // Comes last, once the ports and constants are set up.
    start_trace(c);
  }
  rt::Cpu& cpu() { return b.cpu(); }
};

// Rows may stop early: left-out fields take the defaults below, which describe a single-player
// mode on port 2 with limits of 0.5 and 1.5. Fields are filled by position, so a new one belongs
// at the end.
struct FactorCase {
  const char* what;
  f32 stick;
  i16 hold;
  f32 factor;
  f32 distance = 400.0f;
  u32 one_p = 1, port = 2;
  f32 hold_time = 30.0f, smallest = 0.5f, largest = 1.5f;
};

// The two limit rows start just inside a limit, at 0.501 and 1.499, so that a single update can
// reach it. The crossed row sets the smallest to 1.2 and the largest to 0.7, where the result
// depends on which clamp comes first.
const FactorCase kFactorCases[] = {
    {"not a single-player mode", 0.9f, 4, 1.0f, 400, 0},
    {"no base distance", 0.9f, 4, 1.0f, -1.0f},
    {"a NaN base distance", 0.9f, 4, 1.0f, kNaN},
    {"the stick pushed: the hold restarts, the factor moves", 0.9f, 4, 1.0f},
    {"the stick at exactly 0.85 counts as pushed", 0.85f, 4, 1.0f},
    {"the stick at exactly -0.85 counts as pushed", -0.85f, 4, 1.0f},
    {"the stick released under a hold of 1: held", 0.2f, 1, 0.8f},
    {"the stick released after the hold: the drift", 0.2f, 0, 0.8f},
    {"a negative hold drifts", -0.3f, -3, 0.8f},
    {"a NaN stick counts as pushed", kNaN, 4, 1.0f},
    {"the factor stops at the smallest", 0.99f, 4, 0.501f},
    {"the factor stops at the largest", -0.99f, 4, 1.499f},
    {"crossed limits: the smallest first", 0.9f, 4, 0.9f, 400, 1, 2, 30, 1.2f, 0.7f},
    {"a NaN hold time", 0.9f, 4, 1.0f, 400, 1, 2, kNaN},
    {"a hold time beyond the integers", 0.9f, 4, 1.0f, 400, 1, 2, 1e10f},
    {"only the pad port's low byte", 0.9f, 4, 1.0f, 400, 1, 0x103},
};

TEST(Sub37cZoom, FactorMatchesTheGuestCode) {
  sub37b::for_cases_in_both_fp_modes(kFactorCases, [&](const FactorCase& c) {
    Bench bench;
    rt::Cpu& cpu = bench.cpu();
    rt::write32(cpu, kScene + kOneP, c.one_p);
    rt::write32(cpu, kScene + kPort, c.port);
    // The pad that the port's low byte names gets the row's stick, and the other pads get 0.5 plus
    // their index as decoys. Port 0x103 selects pad 3, which then holds 0.9 while pads 0 to 2 hold
    // 0.5, 1.5 and 2.5.
    for (u32 p = 0; p < 4; ++p) put(cpu, kPads + 68 * p + 0x2C, p == (c.port & 0xFF) ? c.stick : 0.5f + f32(p));
    put(cpu, kTuning + 0xD8, c.largest);
    put(cpu, kTuning + 0xDC, c.smallest);
    put(cpu, kTuning + 0xE0, c.hold_time);
    put(cpu, kTuning + 0xE4, -1.0f);
    // The cast keeps the bits of a negative countdown: -3 is stored as 0xFFFD and reads back as -3
    // through a signed halfword load.
    rt::write16(cpu, kCam + camera::zoom_countdown, u16(c.hold));
    put(cpu, kCam + camera::zoom_factor, c.factor);
    put(cpu, kCam + camera::zoom_base_distance, c.distance);
    sub37b::expect_clean(bench.b.check(kZoomUpdate));
  });
}

// By default both slots have a fighter with a counted box inside the bounds, so a row names only
// what it takes away. The masks use bit n for slot n: fighters 0b10 leaves slot 1 alone.
struct ApplyCase {
  const char* what;
  f32 factor;
  u32 fighters = 0b11, no_box = 0, counted = 0b11, sides0 = 0, sides1 = 0, dead = 0, character1 = 31;
};

const ApplyCase kApplyCases[] = {
    {"a factor of 1.0 changes nothing", 1.0f},
    {"slot 0's subject", 0.75f},
    {"a factor of 0.0", 0.0f},
    {"a NaN factor", kNaN},
    {"slot 0 without a fighter: slot 1's subject", 0.8f, 0b10},
    {"slot 0 without a box", 0.8f, 0b11, 0b01},
    {"slot 0's box not counted", 0.8f, 0b11, 0, 0b10},
    {"slot 0 outside the bounds", 0.8f, 0b11, 0, 0b11, 2},
    {"slot 0 dead", 0.8f, 0b11, 0, 0b11, 0, 0, 1},
    {"slot 1 of another character: nothing", 0.8f, 0b10, 0, 0b11, 0, 0, 0, 12},
    {"slot 1 without a fighter", 0.8f, 0b00},
    {"slot 1 without a box", 0.8f, 0b10, 0b10},
    {"slot 1 not counted", 0.8f, 0b10, 0, 0b01},
    {"slot 1 outside the bounds", 0.8f, 0b10, 0, 0b11, 0, 8},
    {"slot 1 dead is not asked", 0.8f, 0b10, 0, 0b11, 0, 0, 1},
};

TEST(Sub37cZoom, ApplicationMatchesTheGuestCode) {
  sub37b::for_cases_in_both_fp_modes(kApplyCases, [&](const ApplyCase& c) {
    Bench bench;
    rt::Cpu& cpu = bench.cpu();
    // The order must follow the scene words from +0x08 to +0x20, as the loop stores them by index
    // alone. Swapping two entries would still compile but would test other branches than the row's
    // text says.
    const u32 words[] = {c.fighters, c.no_box, c.counted, c.sides0, c.sides1, c.dead, c.character1};
    for (u32 i = 0; i < 7; ++i) rt::write32(cpu, kScene + kFighters + 4 * i, words[i]);
    // The two box positions differ in every component, and so do the interest and the eye below,
    // so a pull toward the wrong subject gives different numbers.
    put_vec(cpu, kBoxes + 0x1C, 30.5f, 12.25f, -4.0f);
    put_vec(cpu, kBoxes + 0x80 + 0x1C, -60.0f, 40.75f, 3.0f);
    put_vec(cpu, kMain + 0x0C, 10.0f, 35.0f, 0.0f);
    put_vec(cpu, kMain + 0x24, 14.0f, 47.0f, 380.0f);
    put(cpu, kCam + camera::zoom_factor, c.factor);
    put(cpu, kCam + camera::zoom_base_distance, 420.0f);
    cpu.regs.gpr[3] = kMain;
    sub37b::expect_clean(bench.b.check(kZoomApply));
  });
}

// Slot 10 stands for no player. In the fighters mask bit n is slot n, so 0b000100 leaves only slot
// 2 to be found.
struct SlotCase {
  const char* what;
  u32 slot;
  i32 step;
  u32 fighters;
};

const SlotCase kSlotCases[] = {
    {"from no player upward", 10, 1, 0b000100},
    {"from no player downward", 10, -1, 0b001000},
    {"from no player without a step", 10, 0, 0b111111},
    {"past slot 5", 5, 1, 0b111111},
    {"below slot 0", 0, -1, 0b111111},
    {"no player at all: six tests", 10, 1, 0},
    {"two empty slots, then the recursion", 1, 1, 0b100000},
    {"downward through the recursion to nothing", 4, -1, 0},
    {"the next slot at once", 2, 1, 0b001000},
};

TEST(Sub37cOrbit, SlotStepMatchesTheGuestCode) {
  sub37b::for_cases_in_both_fp_modes(kSlotCases, [&](const SlotCase& c) {
    Bench bench;
    rt::Cpu& cpu = bench.cpu();
    rt::write32(cpu, kScene + kFighters, c.fighters);
    cpu.regs.gpr[3] = c.slot;
    // A step of -1 goes in as 0xFFFFFFFF, the two's complement word a signed guest argument has in
    // its register.
    cpu.regs.gpr[4] = u32(c.step);
    sub37b::expect_clean(bench.b.check(kSlotStep));
  });
}

// The limits default to 50 and 900. The two restart rows lower the smallest to 5, since a restart
// distance of 10 would lie below the default limit.
struct OrbitCase {
  const char* what;
  Vec3f eye_offset;
  f32 input;
  f32 distance = 300.0f, distance_min = 50.0f, distance_max = 900.0f;
};

// The first offset has an exact root: 9 + 16 + 144 = 169, and the root is 13. The short offset has
// a squared length of only 0.14, about 0.37 long, so it takes the restart without being zero.
const OrbitCase kZoomCases[] = {
    {"an offset of length 13", {3, 4, 12}, 2.5f},
    {"a long offset zoomed out", {-120, 45, 610}, -1.0f},
    {"no input: the offset keeps its direction at the distance", {-120, 45, 610}, 0.0f},
    {"a zero offset restarts from (0, 0, 1) and 10", {0, 0, 0}, 1.0f, 300, 5, 900},
    {"a short offset restarts too", {0.1f, 0.2f, 0.3f}, 1.0f, 300, 5, 900},
    {"the distance stops at its smallest", {3, 4, 12}, -20000.0f},
    {"the distance stops at its largest", {3, 4, 12}, 20000.0f},
    {"a NaN offset", {kNaN, 4, 12}, 1.0f},
    {"a NaN input", {3, 4, 12}, kNaN},
};

TEST(Sub37cOrbit, ZoomMatchesTheGuestCode) {
  sub37b::for_cases_in_both_fp_modes(kZoomCases, [&](const OrbitCase& c) {
    Bench bench;
    rt::Cpu& cpu = bench.cpu();
    vec_to(cpu, kCam + camera::focus_eye_offset, c.eye_offset);
    put(cpu, kCam + camera::follow_distance, c.distance);
    put(cpu, kCam + 0x2F8, c.distance_min);
    put(cpu, kCam + 0x2FC, c.distance_max);
    // A floating-point argument travels in f1, which holds a double, so the single is widened;
    // widening is exact and a NaN stays a NaN.
    cpu.regs.fpr[1].ps0 = f64(c.input);
    sub37b::expect_clean(bench.b.check(kOrbitZoom));
  });
}

struct BasisCase {
  const char* what;
  Vec3f direction, up;
};

// The snapped rows have a y of 0.9995 either way, just past the 0.999 limit, and an up vector that
// isn't vertical, so keeping it and replacing it give different results.
const BasisCase kBasisCases[] = {
    {"a level direction", {0.6f, 0.0f, -0.8f}, {0, 1, 0}},
    {"nearly straight up: snapped", {0.02f, 0.9995f, -0.02f}, {0.1f, 0.2f, 0.9f}},
    {"nearly straight down: snapped", {0.02f, -0.9995f, 0.02f}, {0.1f, 0.2f, 0.9f}},
    {"exactly 0.999 is not snapped", {0.03f, 0.999f, -0.0447f}, {0, 1, 0}},
    {"a NaN direction", {kNaN, kNaN, kNaN}, {0, 1, 0}},
};

TEST(Sub37cOrbit, BasisMatchesTheGuestCode) {
  sub37b::for_cases_in_both_fp_modes(kBasisCases, [&](const BasisCase& c) {
    Bench bench;
    rt::Cpu& cpu = bench.cpu();
    constexpr u32 kF = 0x80500000, kU = 0x80500010, kR = 0x80500020;
    vec_to(cpu, kF, c.direction);
    vec_to(cpu, kU, c.up);
    // This vector is filled with 7, 8, 9 and follow_up below with other values again, so a
    // component left unwritten or read from the wrong vector can be recognised.
    put_vec(cpu, kR, 7.0f, 8.0f, 9.0f);
    put_vec(cpu, kCam + camera::follow_up, 0.25f, 0.5f, -0.75f);
    cpu.regs.gpr[3] = kF;
    cpu.regs.gpr[4] = kU;
    cpu.regs.gpr[5] = kR;
    sub37b::expect_clean(bench.b.check(kBasis));
  });
}

struct TurnCase {
  const char* what;
  Vec3f eye_offset;
  f32 a, b;
};

// The pole rows use an offset such as (0.001, 20, 0.001), whose normalised y is almost exactly 1
// and so well past 0.999. A NaN is unequal to 0 and also fails every greater-than or less-than
// test, which is why it counts as an input and escapes the sign rules at a pole.
const TurnCase kTurnCases[] = {
    {"a turn both ways", {30, 40, 200}, 0.7f, -0.4f},
    {"only a horizontal turn", {30, 40, 200}, -1.0f, 0.0f},
    {"only a vertical turn", {30, 40, 200}, 0.0f, 1.0f},
    {"no input", {30, 40, 200}, 0.0f, 0.0f},
    {"looking straight down: a and a positive b dropped", {0.001f, 20, 0.001f}, 0.5f, 0.6f},
    {"looking straight down: a negative b kept", {0.001f, 20, 0.001f}, 0.5f, -0.6f},
    {"looking straight up: a negative b dropped", {0.001f, -20, 0.001f}, 0.5f, -0.6f},
    {"looking straight up: a positive b kept", {0.001f, -20, 0.001f}, 0.5f, 0.6f},
    {"a zero offset: the basis from (0, 0, 1)", {0, 0, 0}, 0.3f, 0.2f},
    {"a NaN b counts as an input", {30, 40, 200}, 0.0f, kNaN},
    {"at a pole a NaN b is kept", {0.001f, 20, 0.001f}, 0.5f, kNaN},
};

TEST(Sub37cOrbit, TurnMatchesTheGuestCode) {
  sub37b::for_cases_in_both_fp_modes(kTurnCases, [&](const TurnCase& c) {
    Bench bench;
    rt::Cpu& cpu = bench.cpu();
    vec_to(cpu, kCam + camera::focus_eye_offset, c.eye_offset);
    put(cpu, kCam + camera::follow_distance, 215.0f);
    put_vec(cpu, kCam + camera::follow_up, 0.25f, 0.5f, -0.75f);
    // The two inputs go in f1 and f2; the routine takes no pointer, so offset, distance and up
    // vector are read from the camera record set above.
    cpu.regs.fpr[1].ps0 = f64(c.a);
    cpu.regs.fpr[2].ps0 = f64(c.b);
    sub37b::expect_clean(bench.b.check(kOrbitTurn));
  });
}

}  // namespace
}  // namespace korv::game::sub37c
