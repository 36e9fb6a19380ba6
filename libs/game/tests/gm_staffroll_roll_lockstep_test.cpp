// The staff roll's per-frame proc in lockstep against guest code written
// from its steps, in both floating-point modes: the stick's curve through the
// inline roots and the limits (NaN constants included), the scaling, the hit
// test's projections and edge compares, the panel's places, the hit's burst
// and meter boost, the meter and needle, the finish, fade and flash, the
// speed toggle, pause and resume, and the cues: every call from its site.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_staffroll_roll_lockstep();

namespace korv::game::gm_staffroll_roll_lockstep_test {
namespace {

constexpr u32 kRoll = 0x801AB200;
constexpr u32 kAnswers = 0x80A40000, kGObj = 0x80A51000, kRoot = 0x80A52000, kJoints = 0x80B00000,
              kTexts = 0x80B80000, kInfo = 0x80C00000, kSort = 0x80C10000, kGenerator = 0x80C20000,
              kApp = 0x80C21000, kAnchors = 0x80C30000, kModel = 0x80C40000;
constexpr u32 kCredits = 0x803DBFD8, kCorners = 0x803DD1E4, kCues = 0x803DCF60, kPads = 0x804C20BC;
constexpr u32 kInfoPtr = 0x804D67F8, kSortPtr = 0x804D67FC, kCount = 0x804D6800, kResult = 0x804D680C,
              kColumn = 0x804D6810, kCounter = 0x804D6814, kPaused = 0x804D6818, kSpeed = 0x804D681C,
              kCool = 0x804D6820, kMeter = 0x804D6824, kTarget = 0x804D6828, kSceneModel = 0x804D682C,
              kCamera = 0x804D6830, kFast = 0x804D6848, kCueIndex = 0x804D684C, kPanel = 0x80480D58;
// Address of the next text to hand out. It is kept in guest memory, so it belongs to the state a
// run starts from.
constexpr u32 kTextNext = kAnswers + 0x100;

void write_f32(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
f32 read_f32(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

// lb_80011E24: joint i of any tree at kJoints + 0x100 i.
void find_joints(rt::Cpu& c) {
  // Joint indices come in r5 to r10, at most six, and end at 0xFFFFFFFF. The addresses go to the
  // array at r4, so index 28 in r5 stores kJoints + 0x1C00 in its first word. The tree passed in
  // r3 is ignored.
  for (u32 k = 0; k < 6 && c.regs.gpr[5 + k] != 0xFFFFFFFF; ++k)
    rt::write32(c, c.regs.gpr[4] + 4 * k, kJoints + 0x100 * c.regs.gpr[5 + k]);
  c.regs.gpr[3] = 0;
}
void port(rt::Cpu& c) { c.regs.gpr[3] = 0; }
void fov(rt::Cpu& c) {
  const f64 v = std::bit_cast<f64>(rt::read64(c, kAnswers));
  // Sets both halves of the paired register, as a double result needs no second value of its own.
  c.regs.fpr[1] = {v, v};
}
void tangent(rt::Cpu& c) {
  // A real tangent, so a wrong angle changes the result instead of being hidden by a fixed answer.
  // The factor from kAnswers + 8 is 1.0 here.
  const f64 v = std::tan(c.regs.fpr[1].ps0) * std::bit_cast<f64>(rt::read64(c, kAnswers + 8));
  c.regs.fpr[1] = {v, v};
}
void saved_us(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 0x10); }
void saved_jp(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 0x14); }
// Kind 22 has an answer of its own and the other kinds share one, so asking for the wrong kind can
// change the outcome.
void kind(rt::Cpu& c) { c.regs.gpr[3] = (c.regs.gpr[3] == 22 ? rt::read32(c, kAnswers + 0x18) : rt::read32(c, kAnswers + 0x1C)); }
void condition(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 0x20) ^ (c.regs.gpr[3] & 0); }
void mult_vec(rt::Cpu& c) {
  const u32 m = c.regs.gpr[3], v = c.regs.gpr[4], out = c.regs.gpr[5];
  for (u32 row = 0; row < 3; ++row) {
    // A row of three products plus the fourth column, which is the translation: the vector counts
    // as (x, y, z, 1). Rows are 16 bytes apart.
    const f32 r = read_f32(c, m + 16 * row) * read_f32(c, v) + read_f32(c, m + 16 * row + 4) * read_f32(c, v + 4) +
                  read_f32(c, m + 16 * row + 8) * read_f32(c, v + 8) + read_f32(c, m + 16 * row + 12);
    write_f32(c, out + 4 * row, r);
  }
}
void new_text(rt::Cpu& c) {
  const u32 t = rt::read32(c, kTextNext);
  // Texts are spaced 0x100 apart, so the fields written into one do not land in the next.
  rt::write32(c, kTextNext, t + 0x100);
  c.regs.gpr[3] = t;
}
void generator(rt::Cpu& c) { c.regs.gpr[3] = kGenerator; }
void app_srt(rt::Cpu& c) { c.regs.gpr[3] = kApp + 0x100; }
void print(rt::Cpu& c) { c.regs.gpr[3] = 0x21; }
void effects(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 0x24); }
void nothing(rt::Cpu&) {}

constexpr u32 kCondition = 0x80A90000;

struct StaffRollFrameLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  StaffRollFrameLockstep() {
    // The mode outlives the fixture, so the destructor sets it back to 0 for the tests that
    // follow.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_gm_staffroll_roll_lockstep());
    bench.register_unit("vantor/gm/gmstaffroll");
    namespace rk = rt::return_kind;
    bench.register_port(0x80011E24, find_joints, rk::r3);
    bench.register_port(0x801BF010, port, rk::r3);
    bench.register_port(0x80369BC8, fov, rk::f1);
    bench.register_port(0x803261BC, tangent, rk::f1);
    bench.register_port(0x8000AE90, saved_us, rk::r3);
    bench.register_port(0x8000AE58, saved_jp, rk::r3);
    bench.register_port(0x80164840, kind, rk::r3);
    bench.register_port(kCondition, condition, rk::r3);
    bench.register_port(0x80342AA8, mult_vec, rk::none);
    bench.register_port(0x803A5ACC, new_text, rk::r3);
    bench.register_port(0x803A6754, new_text, rk::r3);
    bench.register_port(0x8039F05C, generator, rk::r3);
    bench.register_port(0x803A4294, app_srt, rk::r3);
    bench.register_port(0x803A6B98, print, rk::r3);
    bench.register_port(0x80390A3C, effects, rk::r3);
    for (const u32 a : {0x803732E8u, 0x8036F934u, 0x8036F8BCu, 0x803A5CC4u, 0x803A6368u, 0x80370928u, 0x803A74F0u,
                        0x80028B6Cu, 0x800206D4u, 0x8005C9A4u, 0x80390C5Cu, 0x80390C84u})
      bench.register_port(a, nothing, rk::none);
    bench.register_port(0x800237A8, nothing, rk::r3);
    bench.register_port(0x80023694, nothing, rk::r3);
    rt::Cpu& c = cpu();
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kInfoPtr, kInfo);
    rt::write32(c, kSortPtr, kSort);
    rt::write32(c, kCamera, 0x80A53000);
    rt::write32(c, kSceneModel, kModel);
    rt::write32(c, kTextNext, kTexts);
    // The generator's pointer at +84. PanelAndHit sets it to 0 for entry 41 to take the path
    // without it.
    rt::write32(c, kGenerator + 84, kApp);
    rt::write32(c, kAnswers + 0x24, 0x80A54000);
    rt::write32(c, kJoints + 0x100 * 28 + 0x10, 0x80B0F000);
    rt::write32(c, kJoints + 0x100 * 26 + 0x10, 0x80B0F100);
    // Constants with values a dropped or swapped operation shows in.
    const std::pair<u32, f32> singles[] = {
        {0x804DAAD0, 0.0f},   {0x804DAAD8, 3.5f},    {0x804DAAE8, 0.7f},    {0x804DAAF0, 0.3f},
        {0x804DAB08, 0.013f}, {0x804DAB0C, -0.9f},   {0x804DAB10, 0.85f},   {0x804DAB14, 1.7f},
        {0x804DAB28, -0.05f}, {0x804DAB2C, 0.37f},   {0x804DAB30, 10.1f},   {0x804DAB34, -2.3f},
        {0x804DAB38, 1.3f},   {0x804DAB3C, 20.2f},   {0x804DAB40, 4.1f},    {0x804DAB44, -1.45f},
        {0x804DAB48, 0.061f}, {0x804DAB4C, 0.127f},  {0x804DAB50, 3.3f},    {0x804DAB54, 7.1f},
        {0x804DAB58, 0.55f},  {0x804DAB5C, 0.23f},   {0x804DAB60, 1.55f},   {0x804DAB70, 11.0f},
        {0x804DAB74, 12.0f},  {0x804DAB78, 13.0f},   {0x804DAB7C, -30.5f},
    };
    for (const auto& [a, v] : singles) write_f32(c, a, v);
    rt::write32(c, 0x804DAAEC, 0x11223344);
    rt::write64(c, 0x804DAAF8, std::bit_cast<u64>(0.5));
    rt::write64(c, 0x804DAB00, std::bit_cast<u64>(3.0));
    rt::write64(c, 0x804DAB18, std::bit_cast<u64>(1.1));
    // This is pi / 360. A field of view of 30 degrees times it gives 0.2618, half the angle in
    // radians.
    rt::write64(c, 0x804DAB20, std::bit_cast<u64>(0.0087266462599716477));
    rt::write64(c, 0x804DAB68, std::bit_cast<u64>(45.1));
    // 2^52 + 2^31, the bias for turning a signed word into a double. For -1 the low word becomes
    // 0x7FFFFFFF after its sign bit is flipped, and 2^52 + 2^31 - 1 less the bias is -1. The next
    // constant, 2^52, does the same for unsigned words without the flip.
    rt::write64(c, 0x804DAB80, 0x4330000080000000);
    rt::write64(c, 0x804DAB88, 0x4330000000000000);
    rt::write64(c, kAnswers, std::bit_cast<u64>(30.0));
    rt::write64(c, kAnswers + 8, std::bit_cast<u64>(1.0));
    // Four different heights, so corners taken in the wrong order give different edges. The depths
    // differ too, from 0 to 0.03.
    const f32 ys[] = {-1.1f, 0.9f, 1.05f, -0.95f};
    for (u32 k = 0; k < 4; ++k) {
      write_f32(c, kCorners + 12 * k + 4, ys[k]);
      write_f32(c, kCorners + 12 * k + 8, 0.01f * f32(k));
    }
    // The table starts right after the 198 credits of 20 bytes (198 * 20 = 3960) and holds -3,
    // -0.5, 2 and 4.5.
    for (u32 k = 0; k < 4; ++k) write_f32(c, kCredits + 3960 + 4 * k, -3.0f + 2.5f * f32(k));
    // A frame the counter does not reach in these tests, so no cue falls due until a case writes
    // another.
    rt::write32(c, kCues, 0x7FFFFFFF);
  }
  ~StaffRollFrameLockstep() override { ppc::set_fp_mode(0); }
  rt::Cpu& cpu() { return bench.cpu(); }

  void pad(i8 x, i8 y, u32 buttons) {
    rt::write8(cpu(), kPads + 0x18, u8(x));
    rt::write8(cpu(), kPads + 0x19, u8(y));
    rt::write32(cpu(), kPads + 8, buttons);
  }
  // Listed entry k: entry n at (x, y, z) in view space, tilted by `tilt`.
  void list(u32 k, u32 n, f32 x, f32 y, f32 z, f32 tilt = 0.0f) {
    // A record is 60 bytes: the entry number, its anchor, a matrix of 48 bytes and one last word,
    // which is not written here.
    const u32 r = kSort + 60 * k;
    rt::write32(cpu(), r, n);
    rt::write32(cpu(), r + 4, kAnchors + 0x100 * k);
    // The tilt stands in row 0 column 1 and row 2 column 0, so y shifts x and x shifts the depth.
    // With 0 the matrix is a pure translation.
    const f32 m[12] = {1.0f, tilt, 0.0f, x, 0.0f, 1.0f, 0.0f, y, tilt, 0.0f, 1.0f, z};
    for (u32 i = 0; i < 12; ++i) write_f32(cpu(), r + 8 + 4 * i, m[i]);
    // The lines start 0x8000 above kTexts, so new_text can hand out 128 texts before it would run
    // into those of entry 0.
    const u32 lines = kTexts + 0x8000 + 0x200 * n;
    rt::write32(cpu(), kInfo + 12 * n, lines);
    rt::write32(cpu(), kInfo + 12 * n + 4, lines + 0x100);
    // The bytes vary with the entry, so reading another entry's credit shows. Entry 47 gets width
    // 5 (3 + 47 % 5), and 6 in byte 18 (9 - 47 % 4).
    rt::write8(cpu(), kCredits + 20 * n + 17, u8(3 + n % 5));
    rt::write8(cpu(), kCredits + 20 * n + 18, u8(9 - n % 4));
    rt::write8(cpu(), kCredits + 20 * n, u8(n % 4));
    for (u32 i = 0; i < 3; ++i) {
      // The translation column of the anchor's matrix: the matrix starts at 68, its fourth column
      // at 80, and a row is 16 bytes.
      write_f32(cpu(), kAnchors + 0x100 * k + 80 + 16 * i, 1.5f * f32(i + 1));
      write_f32(cpu(), kAnchors + 0x100 * k + 44 + 4 * i, 0.3f + f32(i));
    }
    // The count grows but does not shrink here, so a test that lists afresh has to zero kCount
    // first.
    if (rt::read32(cpu(), kCount) < k + 1) rt::write32(cpu(), kCount, k + 1);
  }
  u32 check(const std::string& what) { return testing::expect_clean_check(bench, checked, what, kRoll, {kGObj}); }
};

TEST_P(StaffRollFrameLockstep, CursorCurveRootsAndLimits) {
  // Small values of both signs and the two extremes. -128 matters because its negation does not
  // fit in a signed byte.
  const i8 sticks[][2] = {{0, 0}, {4, -4}, {5, -5}, {-5, 5}, {37, -61}, {127, 127}, {-128, -128}, {90, 3}};
  for (const auto& s : sticks) {
    pad(s[0], s[1], 0);
    check(fmt::format("stick {} {}", s[0], s[1]));
  }
  // A negative bias leaves small squares unrooted; a NaN one passes all tests.
  for (const u32 bias : {0xC0000000u, 0x7FC00000u, 0x00000001u}) {
    rt::write32(cpu(), 0x804DAAF0, bias);
    pad(6, -20, 0);
    check(fmt::format("bias {:#x}", bias));
  }
}

TEST_P(StaffRollFrameLockstep, HitTestAndColours) {
  rt::write32(cpu(), 0x804D42C4, 0xB0B1B2B3);
  rt::write32(cpu(), 0x804D42CC, 0xC0C1C2C3);
  struct Case {
    const char* what;
    f32 x, y, z, tilt;
    u32 n, us, hits;
  };
  // In the tilted case the centre is at depth -0.06, just past the plane constant of -0.05. Entry
  // 43 has width 6, so its corners lie 0.37 * 6 = 2.22 to either side, and tilt 9 moves their
  // depth by about 20 each way: one side ends up in front of the plane and the other behind it.
  const Case cases[] = {
      {"inside", 0.05f, 0.02f, -1.3f, 0.0f, 40, 0, 0},
      {"inside in US", 1.2f, 0.0f, -1.0f, 0.1f, 41, 1, 0},
      {"outside", 5.0f, 0.0f, -1.0f, 0.0f, 42, 0, 0},
      {"tilted through the plane", 0.0f, 0.0f, -0.06f, 9.0f, 43, 0, 0},
      {"hit before", 0.0f, 0.0f, -2.0f, 0.0f, 44, 0, 2},
      {"model entry", 0.0f, 0.0f, -1.0f, 0.0f, 2, 0, 0},
      {"entry 183", 0.0f, 0.0f, -1.0f, 0.0f, 183, 0, 0},
      {"behind", 0.0f, 0.0f, 0.5f, 0.0f, 45, 0, 0},
  };
  // Seven models: the table names joints 30 to 36, and each joint leads to a chain of its own.
  for (u32 k = 0; k < 7; ++k) {
    rt::write32(cpu(), 0x803DD1C8 + 4 * k, 30 + k);
    const u32 j = kJoints + 0x100 * (30 + k);
    rt::write32(cpu(), j + 0x18, kModel + 0x100 * k);
    // Links nodes 0 to 3 to their successors through +4. Node 4 gets no successor, so it ends the
    // chain.
    for (u32 d = 0; d < 4; ++d) rt::write32(cpu(), kModel + 0x100 * k + 0x10 * d + 4, kModel + 0x100 * k + 0x10 * (d + 1));
    for (u32 d = 0; d < 5; ++d) {
      // All five nodes of a model share one block, so a change made through one node is seen
      // through the others.
      rt::write32(cpu(), kModel + 0x100 * k + 0x10 * d + 8, kModel + 0x8000 + 0x100 * k);
    }
    rt::write32(cpu(), kModel + 0x8000 + 0x100 * k + 12, kModel + 0x9000 + 0x100 * k);
  }
  for (const Case& c : cases) {
    rt::write32(cpu(), kCount, 0);
    list(0, c.n, c.x, c.y, c.z, c.tilt);
    // A second rectangle around x 0, so the proc has another entry to test whatever becomes of the
    // first.
    list(1, 50, 0.0f, 0.0f, -1.5f);
    rt::write32(cpu(), kInfo + 12 * c.n + 8, c.hits);
    rt::write32(cpu(), kAnswers + 0x10, c.us);
    pad(0, 0, 0x200);
    check(c.what);
  }
  // The cursor exactly on the left edge of a flat rectangle counts as inside.
  for (u32 k = 0; k < 4; ++k) write_f32(cpu(), kCorners + 12 * k + 8, 0.0f);
  rt::write32(cpu(), kCount, 0);
  rt::write32(cpu(), kAnswers + 0x10, 0);
  // Entry 47 has width 5, so its half width is 0.37 * 5 = 1.85. Centred at x 1.85, its left edge
  // falls on 0, where the cursor rests.
  list(0, 47, 0.37f * 5.0f, 0.0f, -1.0f);
  list(1, 48, 0.37f * 3.0f + 0.25f, 0.0f, -1.0f);
  check("on the edge");
}

TEST_P(StaffRollFrameLockstep, PanelAndHit) {
  struct Case {
    const char* what;
    u32 n, buttons, jp, paused, cool;
    u32 condition, answer;
    u8 flag;
  };
  // Buttons are 0x100 for A and 0x200 for B. Entries 172 and 175 are here because shifts of their
  // own exist for them, 1.3 and 0.7 in this fixture.
  const Case cases[] = {
      {"B, JP", 40, 0x200, 1, 0, 0, 0, 0, 0},
      {"B, other", 40, 0x200, 0, 0, 0, 0, 0, 0},
      {"A", 41, 0x100, 0, 0, 0, 0, 0, 0},
      {"A and B", 41, 0x300, 1, 0, 0, 0, 0, 0},
      {"A paused", 41, 0x100, 0, 1, 0, 0, 0, 0},
      {"A cooling down", 41, 0x100, 0, 0, 9, 0, 0, 0},
      {"entry 75", 75, 0x200, 0, 0, 0, 0, 0, 0},
      {"entry 172", 172, 0x100, 1, 0, 0, 0, 0, 0},
      {"entry 175", 175, 0x200, 0, 0, 0, 0, 0, 0},
      {"locked, flagged", 46, 0x200, 1, 0, 0, kCondition | 3, 0, 1},
      {"locked", 46, 0x200, 0, 0, 0, kCondition, 0, 0},
      {"unlocked", 46, 0x100, 0, 0, 0, kCondition, 5, 1},
      {"model entry hit", 3, 0x100, 0, 0, 0, 0, 0, 0},
  };
  // Even slots hold a text and odd ones are null, so both states of a panel line come up in one
  // frame.
  for (u32 i = 0; i < 6; ++i) rt::write32(cpu(), kPanel + 4 * i, i % 2 ? 0 : 0x80B70000 + 0x100 * i);
  for (u32 k = 0; k < 7; ++k) {
    rt::write32(cpu(), 0x803DD1C8 + 4 * k, 30 + k);
    const u32 j = kJoints + 0x100 * (30 + k);
    rt::write32(cpu(), j + 0x18, kModel + 0x100 * k);
    for (u32 d = 0; d < 4; ++d) rt::write32(cpu(), kModel + 0x100 * k + 0x10 * d + 4, kModel + 0x100 * k + 0x10 * (d + 1));
    for (u32 d = 0; d < 5; ++d) rt::write32(cpu(), kModel + 0x100 * k + 0x10 * d + 8, kModel + 0x8000 + 0x100 * k);
    rt::write32(cpu(), kModel + 0x8000 + 0x100 * k + 12, kModel + 0x9000 + 0x100 * k);
  }
  // Kind 22 answers yes and the other kinds no, so the two answers cannot be exchanged unseen.
  rt::write32(cpu(), kAnswers + 0x18, 1);
  rt::write32(cpu(), kAnswers + 0x1C, 0);
  rt::write32(cpu(), 0x804D42C8, 0xE1E2E3E4);
  // A target other than 0 lets adding to it be told from overwriting it.
  write_f32(cpu(), kTarget, 2.75f);
  for (const Case& c : cases) {
    rt::write32(cpu(), kCount, 0);
    list(0, c.n, 0.0f, 0.0f, -1.0f);
    // One case sets the low two bits of the address. A PowerPC branch through a register ignores
    // them, so the call still reaches kCondition.
    rt::write32(cpu(), kCredits + 20 * c.n + 4, c.condition);
    // Negative as a signed halfword, so sign extension and zero extension give different
    // arguments.
    rt::write16(cpu(), kCredits + 20 * c.n + 8, 0x8002);
    rt::write32(cpu(), kCredits + 20 * c.n + 12, 2900);
    rt::write8(cpu(), kCredits + 20 * c.n + 16, c.flag);
    rt::write32(cpu(), kAnswers + 0x20, c.answer);
    rt::write32(cpu(), kAnswers + 0x14, c.jp);
    rt::write32(cpu(), kPaused, c.paused);
    rt::write32(cpu(), kCool, c.cool);
    rt::write32(cpu(), kGenerator + 84, c.n == 41 ? 0 : kApp);
    pad(0, 0, c.buttons);
    check(c.what);
  }
}

TEST_P(StaffRollFrameLockstep, AdvanceFinishSpeedPauseAndCues) {
  struct Case {
    const char* what;
    u32 counter, speed, paused, fast, result, buttons, cue_frame;
    f32 meter, target;
  };
  // Speed 6 takes the counter from 4736 to 4742, jumping over values that speed 1 meets singly
  // from 4740 on. The cue pair is a boundary as well: with cue frame 302, the counter goes from
  // 301 to 302 and the cue is due, while from 300 it reaches 301 and is not.
  const Case cases[] = {
      {"running", 100, 1, 0, 0, 0, 0, 0x7FFFFFFF, 1.0f, 5.0f},
      {"fast to the finish", 4736, 6, 0, 1, 0, 0, 0x7FFFFFFF, 6.0f, 0.1f},
      {"finish at speed 1", 4740, 1, 0, 0, 0, 0, 0x7FFFFFFF, 0.0f, 0.0f},
      {"fading", 4830, 1, 0, 0, 0x80B7F000, 0, 0x7FFFFFFF, 2.0f, 2.2f},
      {"flash, fast", 4880, 1, 0, 1, 0x80B7F000, 0, 0x7FFFFFFF, 2.0f, 2.0f},
      {"flash", 4880, 1, 0, 0, 0x80B7F000, 0, 0x7FFFFFFF, 2.0f, 2.0f},
      {"paused", 4880, 1, 1, 0, 0x80B7F000, 0, 0x7FFFFFFF, 3.0f, 1.0f},
      {"START to fast", 200, 1, 0, 0, 0, 0x1000, 0x7FFFFFFF, 0.0f, 0.0f},
      {"START to normal", 200, 6, 0, 1, 0, 0x1000, 0x7FFFFFFF, 0.0f, 0.0f},
      {"START after the finish", 4750, 6, 0, 1, 0x80B7F000, 0x1000, 0x7FFFFFFF, 0.0f, 0.0f},
      {"START resumes", 300, 1, 1, 0, 0, 0x1000, 0x7FFFFFFF, 0.0f, 0.0f},
      {"B pauses", 300, 1, 0, 0, 0, 0x200, 0x7FFFFFFF, 0.0f, 0.0f},
      {"Z resumes", 300, 1, 1, 0, 0, 0x10, 0x7FFFFFFF, 0.0f, 0.0f},
      {"a cue falls due", 301, 1, 0, 0, 0, 0, 302, 0.0f, 0.0f},
      {"a cue not yet", 300, 1, 0, 0, 0, 0, 302, 0.0f, 0.0f},
  };
  // The 29 multiples of 7 below 198 have one hit. Entry 9 holds a value that is negative as a
  // signed word, so "not zero" counts 30 entries and "above zero" 29.
  for (u32 n = 0; n < 198; ++n) rt::write32(cpu(), kInfo + 12 * n + 8, n % 7 == 0 ? 1 : (n == 9 ? 0x80000000 : 0));
  rt::write32(cpu(), kColumn, 2);
  for (const Case& c : cases) {
    rt::write32(cpu(), kCount, 0);
    rt::write32(cpu(), kCounter, c.counter);
    rt::write32(cpu(), kSpeed, c.speed);
    rt::write32(cpu(), kPaused, c.paused);
    rt::write32(cpu(), kFast, c.fast);
    rt::write32(cpu(), kResult, c.result);
    rt::write32(cpu(), kCueIndex, 1);
    // Cue records are 8 bytes, so with index 1 the frame is at +8 and its second word at +12.
    rt::write32(cpu(), kCues + 8, c.cue_frame);
    rt::write32(cpu(), kCues + 12, 7777);
    write_f32(cpu(), kMeter, c.meter);
    write_f32(cpu(), kTarget, c.target);
    pad(0, 0, c.buttons);
    check(c.what);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, StaffRollFrameLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::gm_staffroll_roll_lockstep_test
