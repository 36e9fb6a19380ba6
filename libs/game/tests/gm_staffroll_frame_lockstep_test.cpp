// The staff roll's per-frame proc in lockstep against guest code written
// from its steps, in both floating-point modes: the stick's dead zone, curve,
// roots and limits; the cursor scaled by the field of view; the hit test
// with entries skipped, behind the view plane and overlapping; the buttons,
// the panel of plain, locked and special entries, the hit burst and meter;
// the finish reached at speed 6, the fade, the flash and the cues; the speed
// toggle, pause and resume.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_staffroll_frame_lockstep();

namespace korv::game::gm_staffroll_frame_lockstep {
namespace {

constexpr u32 kRoll = 0x801AB200;
constexpr u32 kState = 0x80A40000, kCondition = 0x80A90000, kGObj = 0x80A51000, kRoot = 0x80A52000;
constexpr u32 kJoints = 0x80C40000, kInfo = 0x80C00000, kSort = 0x80C10000, kTexts = 0x80A70000,
              kModel = 0x80C30000, kGenerator = 0x80A58000, kApp = 0x80A59000, kEffects = 0x80A5A000,
              kAnchors = 0x80B40000;
constexpr u32 kPads = 0x804C20BC, kCredits = 0x803DBFD8, kColumns = 0x803DCF50, kCues = 0x803DCF60,
              kCorners = 0x803DD1E4, kModelJoints = 0x803DD1C8;
constexpr u32 kInfoPtr = 0x804D67F8, kSortPtr = 0x804D67FC, kCount = 0x804D6800, kResult = 0x804D680C,
              kCounter = 0x804D6814, kPaused = 0x804D6818, kSpeed = 0x804D681C, kCoolDown = 0x804D6820,
              kMeterTarget = 0x804D6828, kSceneRoot = 0x804D682C, kCamera = 0x804D6830, kFast = 0x804D6848,
              kCueIndex = 0x804D684C;

f32 at_f32(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put_f32(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
// The high word goes to the lower address, the guest's big-endian order for a double.
void put_f64(rt::Cpu& c, u32 a, f64 v) {
  const u64 b = std::bit_cast<u64>(v);
  rt::write32(c, a, u32(b >> 32));
  rt::write32(c, a + 4, u32(b));
}
// Fills both halves of the paired register with the same value.
void set_f1(rt::Cpu& c, f64 v) { c.regs.fpr[1] = {v, v}; }

void nothing(rt::Cpu&) {}
// lb_80011E24(tree, slots, i, j, ..., -1): joint i at kJoints + 0x100 * i.
void find_joints(rt::Cpu& c) {
  // Joint numbers arrive in r5 to r10, so at most six are read and -1 ends the list sooner. For
  // 28, 26, -1 the slots receive 0x80C41C00 and 0x80C41A00.
  for (u32 k = 0; k < 6 && c.regs.gpr[5 + k] != 0xFFFFFFFF; ++k)
    rt::write32(c, c.regs.gpr[4] + 4 * k, kJoints + 0x100 * c.regs.gpr[5 + k]);
}
void pad_port(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kState); }
void get_fov(rt::Cpu& c) { set_f1(c, at_f32(c, kState + 4)); }
// The argument is narrowed to single before the tangent is taken, and the single result is widened
// again.
void tangent(rt::Cpu& c) { set_f1(c, f64(std::tan(f32(c.regs.fpr[1].ps0)))); }
void saved_us(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kState + 12); }
void saved_jp(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kState + 16); }
// Hands out addresses 0x100 apart and never reuses one. Two callees share it through the same word
// at kState + 20, so texts made by either of them stay distinct.
void new_text(rt::Cpu& c) {
  const u32 t = rt::read32(c, kState + 20);
  rt::write32(c, kState + 20, t + 0x100);
  c.regs.gpr[3] = t;
}
void print(rt::Cpu& c) { c.regs.gpr[3] = 0x77; }
void kind_unlocked(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kState + (c.regs.gpr[3] == 22 ? 24 : 28)); }
void generator(rt::Cpu& c) { c.regs.gpr[3] = kGenerator; }
void app_srt(rt::Cpu& c) { c.regs.gpr[3] = kApp; }
void first_of_class(rt::Cpu& c) { c.regs.gpr[3] = kEffects; }
// Only the low byte of the argument picks the answer, so a sign-extended 0xFFFFFF05 still reads
// index 5, at kState + 0x114.
void condition(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kState + 0x100 + 4 * (c.regs.gpr[3] & 0xFF)); }
// Multiplies by a 3x4 row-major matrix: the fourth float of a row is the translation, added
// without a factor.
void mult_vec(rt::Cpu& c) {
  const u32 m = c.regs.gpr[3], v = c.regs.gpr[4], out = c.regs.gpr[5];
  for (u32 row = 0; row < 3; ++row) {
    const f32 r = at_f32(c, m + 16 * row) * at_f32(c, v) + at_f32(c, m + 16 * row + 4) * at_f32(c, v + 4) +
                  at_f32(c, m + 16 * row + 8) * at_f32(c, v + 8) + at_f32(c, m + 16 * row + 12);
    put_f32(c, out + 4 * row, r);
  }
}

// The test framework builds a new fixture for each test and mode, so nothing passes from one test
// to another except the floating-point mode, which the destructor puts back to 0.
struct StaffRollFrameLockstepReader : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  StaffRollFrameLockstepReader() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_gm_staffroll_frame_lockstep());
    bench.register_unit("vantor/gm/gmstaffroll");
    namespace rk = rt::return_kind;
    bench.register_port(0x80011E24, find_joints, rk::none);
    bench.register_port(0x801BF010, pad_port, rk::r3);
    bench.register_port(0x80369BC8, get_fov, rk::f1);
    bench.register_port(0x803261BC, tangent, rk::f1);
    bench.register_port(0x8000AE90, saved_us, rk::r3);
    bench.register_port(0x8000AE58, saved_jp, rk::r3);
    bench.register_port(0x80342AA8, mult_vec, rk::none);
    bench.register_port(0x803A5ACC, new_text, rk::r3);
    bench.register_port(0x803A6754, new_text, rk::r3);
    bench.register_port(0x803A6B98, print, rk::r3);
    bench.register_port(0x80164840, kind_unlocked, rk::r3);
    bench.register_port(0x8039F05C, generator, rk::r3);
    bench.register_port(0x803A4294, app_srt, rk::r3);
    bench.register_port(0x80390A3C, first_of_class, rk::r3);
    bench.register_port(kCondition, condition, rk::r3);
    for (const u32 a : {0x803732E8u, 0x8036F934u, 0x800237A8u, 0x8036F8BCu, 0x803A5CC4u, 0x803A6368u, 0x80370928u,
                        0x803A74F0u, 0x80028B6Cu, 0x800206D4u, 0x80023694u, 0x8005C9A4u, 0x80390C5Cu, 0x80390C84u})
      bench.register_port(a, nothing, rk::none);
    rt::Cpu& c = cpu();
    // Constants of the read-only small data.
    const std::pair<u32, f32> singles[] = {
        {0x804DAAD0, 0.0f},    {0x804DAAD8, 3.5f},    {0x804DAAE8, 0.75f},   {0x804DAAF0, 0.25f},
        {0x804DAB08, 0.0123f}, {0x804DAB0C, -0.6f},   {0x804DAB10, 0.55f},   {0x804DAB14, 1.7f},
        {0x804DAB28, -0.1f},   {0x804DAB2C, 0.05f},   {0x804DAB30, 10.0f},   {0x804DAB34, -2.5f},
        {0x804DAB38, 1.25f},   {0x804DAB3C, 20.1f},   {0x804DAB40, 4.0f},    {0x804DAB44, -1.3f},
        {0x804DAB48, 0.0625f}, {0x804DAB4C, 0.125f},  {0x804DAB50, 3.0f},    {0x804DAB54, 7.0f},
        {0x804DAB58, 0.55f},   {0x804DAB5C, 0.3f},    {0x804DAB60, 1.5f},    {0x804DAB70, 11.0f},
        {0x804DAB74, 12.0f},   {0x804DAB78, 13.0f},   {0x804DAB7C, -30.0f}};
    for (const auto& [a, v] : singles) put_f32(c, a, v);
    rt::write32(c, 0x804DAAEC, 0x11223344);
    put_f64(c, 0x804DAAF8, 0.5);
    put_f64(c, 0x804DAB00, 3.0);
    put_f64(c, 0x804DAB18, 1.0 / 3.0);
    put_f64(c, 0x804DAB20, 3.14159265358979 / 360.0);
    put_f64(c, 0x804DAB68, 45.1);
    // These two pairs are the doubles 2^52 + 2^31 and 2^52, the usual PowerPC biases for turning
    // signed and unsigned words into doubles. A signed 6 becomes low word 0x80000006 under the
    // high word 0x43300000; subtracting the first bias leaves 6.0.
    rt::write32(c, 0x804DAB80, 0x43300000);
    rt::write32(c, 0x804DAB84, 0x80000000);
    rt::write32(c, 0x804DAB88, 0x43300000);
    rt::write32(c, 0x804DAB8C, 0);
    // The scene: root, camera, tables, the markers' children.
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kInfoPtr, kInfo);
    rt::write32(c, kSortPtr, kSort);
    rt::write32(c, kCamera, 0x80C80000);
    rt::write32(c, kSpeed, 1);
    // Must agree with the port 2 built into pad(); otherwise the proc would read a pad record that
    // the tests do not write.
    rt::write32(c, kState, 2);
    put_f32(c, kState + 4, 45.0f);
    rt::write32(c, kState + 20, kTexts);
    rt::write32(c, kJoints + 0x100 * 28 + 0x10, 0x80C4F000);
    rt::write32(c, kJoints + 0x100 * 26 + 0x10, 0x80C4F100);
    rt::write32(c, kJoints + 0x100 * 7 + 0x14, 0x00000040);  // dirty already
    // Joint 24 starts with flags set, but without 0x00020000, the bit with which the sites test
    // makes the needle step assert.
    rt::write32(c, kJoints + 0x100 * 24 + 0x14, 0x00800040);
    for (u32 k = 0; k < 4; ++k) put_f32(c, kCorners + 12 * k + 4, k == 1 || k == 2 ? 1.0f : -1.0f);
    for (u32 k = 0; k < 4; ++k) put_f32(c, kColumns + 4 * k, 1.5f * f32(k) - 0.7f);
    // The cue script is pairs of counter value and sound. Two cues share 50 to show how the script
    // steps through equal times, and 0x7FFFFFFF is a time the counter does not reach, which ends
    // it.
    rt::write32(c, kCues, 50);
    rt::write32(c, kCues + 4, 0x1234);
    rt::write32(c, kCues + 8, 50);
    rt::write32(c, kCues + 12, 0x80005678);
    rt::write32(c, kCues + 16, 4890);
    rt::write32(c, kCues + 24, 0x7FFFFFFF);
    // Three different words, so that taking one colour for another would show in memory.
    rt::write32(c, 0x804D42C4, 0x0A0B0C0D);
    rt::write32(c, 0x804D42C8, 0x9ABCDEF0);
    rt::write32(c, 0x804D42CC, 0x12345678);
    // Entries 0 to 6 through the scene model: joint 40 + n, display
    // objects chained at +4.
    rt::write32(c, kSceneRoot, kModel);
    for (u32 n = 0; n < 7; ++n) {
      rt::write32(c, kModelJoints + 4 * n, 40 + n);
      const u32 d = 0x80C60000 + 0x1000 * n;
      rt::write32(c, kJoints + 0x100 * (40 + n) + 0x18, d);
      // Four links join five objects, and the loop below gives all five a +8 and +12 path, so a
      // walk may stop at any of them. For entry 3, joint 43 leads to 0x80C63000; one step along is
      // 0x80C63100, whose path goes through 0x80C63140 to 0x80C63180.
      for (u32 k = 0; k < 4; ++k) rt::write32(c, d + 0x100 * k + 4, d + 0x100 * (k + 1));
      for (u32 k = 0; k < 5; ++k) {
        rt::write32(c, d + 0x100 * k + 8, d + 0x100 * k + 0x40);
        rt::write32(c, d + 0x100 * k + 0x40 + 12, d + 0x100 * k + 0x80);
      }
    }
    // Anchors: scale and world translation for the burst.
    for (u32 k = 0; k < 8; ++k)
      for (const u32 off : {44u, 48u, 52u, 80u, 96u, 112u}) put_f32(c, kAnchors + 0x100 * k + off, 0.3f * f32(off + k));
  }
  ~StaffRollFrameLockstepReader() override { ppc::set_fp_mode(0); }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Writes the 68-byte record of port 2. It stays in force for later frames until the next call.
  void pad(i8 x, i8 y, u32 buttons) {
    rt::write8(cpu(), kPads + 68 * 2 + 0x18, u8(x));
    rt::write8(cpu(), kPads + 68 * 2 + 0x19, u8(y));
    rt::write32(cpu(), kPads + 68 * 2 + 8, buttons);
  }
  // Listed entry k: entry n, its anchor at (x, y, z), width w.
  void list(u32 k, u32 n, f32 x, f32 y, f32 z, u8 w) {
    rt::Cpu& c = cpu();
    const u32 r = kSort + 60 * k;
    rt::write32(c, r, n);
    rt::write32(c, r + 4, kAnchors + 0x100 * k);
    // Identity rotation with the translation in the fourth column, so the record's origin lands
    // exactly at (x, y, z).
    const f32 m[12] = {1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z};
    for (u32 i = 0; i < 12; ++i) put_f32(c, r + 8 + 4 * i, m[i]);
    // Text line addresses belong to the entry, not the list slot. They are set only once, so
    // listing an entry again elsewhere keeps its lines and their colours.
    if (rt::read32(c, kInfo + 12 * n) == 0) {
      rt::write32(c, kInfo + 12 * n, 0x80A80000 + 0x200 * n);
      rt::write32(c, kInfo + 12 * n + 4, 0x80A80100 + 0x200 * n);
    }
    rt::write8(c, kCredits + 20 * n + 17, w);
    // The US width differs from the plain one, 10 against 8, so reading the wrong byte changes the
    // tested box.
    rt::write8(c, kCredits + 20 * n + 18, u8(w + 2));
  }
  void frame(const std::string& what) { testing::expect_clean_check(bench, checked, what, kRoll, {kGObj}); }
};

TEST_P(StaffRollFrameLockstepReader, CursorFromTheStick) {
  rt::write32(cpu(), kCounter, 100);
  // Small magnitudes 4, 5 and 6 in both signs try the edge of the dead zone; 127 and -128 are the
  // ends of a signed byte.
  const std::pair<i8, i8> sticks[] = {{0, 0},     {4, -4},   {5, -5},    {-5, 5},   {6, 7},
                                      {127, -128}, {-128, 127}, {-100, 90}, {20, -60}, {33, 1}};
  for (const auto& [x, y] : sticks) {
    pad(x, y, 0);
    frame(fmt::format("stick {} {}", x, y));
  }
  // No root of the bias: a negative bias keeps the sum below 0.
  put_f32(cpu(), 0x804DAAF0, -2.0f);
  for (const auto& [x, y] : sticks) {
    pad(x, y, 0);
    frame(fmt::format("stick {} {} unrooted", x, y));
  }
}

TEST_P(StaffRollFrameLockstepReader, HitTestButtonsPanelAndHits) {
  rt::Cpu& c = cpu();
  rt::write32(c, kCounter, 100);
  // 183 in front is skipped, one behind the view plane, then entry 3 (the
  // model) and 50 overlapping at the cursor; 90 off to the side.
  list(0, 183, 0.0f, 0.0f, -10.0f, 8);
  // The view looks down negative z, so a positive 0.05 lies behind it.
  list(1, 120, 0.0f, 0.0f, 0.05f, 8);
  list(2, 3, 0.01f, -0.02f, -10.0f, 8);
  list(3, 50, 0.0f, 0.0f, -12.0f, 8);
  list(4, 90, 5.0f, 0.0f, -10.0f, 8);
  rt::write32(c, kCount, 5);
  rt::write8(c, kCredits + 20 * 3, 2);
  rt::write8(c, kCredits + 20 * 50, 3);
  // The low bits set here are not part of the address: the proc clears them before the call.
  rt::write32(c, kCredits + 20 * 50 + 4, kCondition | 2);
  // Sign-extended on its way to the condition, which then answers from index 5.
  rt::write16(c, kCredits + 20 * 50 + 8, 0xFF05);
  rt::write32(c, kCredits + 20 * 50 + 12, 0x6000);
  rt::write8(c, kCredits + 20 * 50 + 16, 1);
  struct Step {
    const char* what;
    u32 buttons;
    i8 x, y;
  };
  // A script, not separate cases: a step starts from the pause flag, cool-down and speed the one
  // before it left. The two START steps take the speed from 1 to 6 and back.
  const Step steps[] = {{"aim", 0, 0, 0},         {"A on 3", 0x100, 0, 0},     {"A on 3 again", 0x100, 0, 0},
                        {"B pauses", 0x200, 0, 0}, {"A paused", 0x100, 0, 0},  {"B paused on 3", 0x200, 0, 0},
                        {"Z resumes", 0x10, 0, 0}, {"A cooling", 0x100, 0, 0}, {"START", 0x1000, 0, 0},
                        {"START", 0x1000, 0, 0},   {"off target", 0x200, 60, 0}};
  for (const Step& s : steps) {
    pad(s.x, s.y, s.buttons);
    frame(s.what);
  }
  // Entry 50 first: locked with hidden name lines, then unlocked.
  list(2, 50, 0.0f, 0.0f, -10.0f, 8);
  list(3, 3, 0.0f, 0.0f, -12.0f, 8);
  // The script above can leave a cool-down or a pause behind, which would change what the A
  // presses below do.
  rt::write32(c, kCoolDown, 0);
  rt::write32(c, kPaused, 0);
  // The second answer has only its top bit set: nonzero as a full word, but zero if a port looked
  // at just the low byte or halfword.
  for (const u32 answer : {0u, 0x80000000u}) {
    rt::write32(c, kState + 0x100 + 4 * 5, answer);
    for (const u32 jp : {0u, 1u}) {
      rt::write32(c, kState + 16, jp);
      pad(0, 0, 0x100);
      frame(fmt::format("entry 50 answer {:x} jp {}", answer, jp));
    }
  }
  // Entries 75, 172 and 175, in US with their wider widths.
  rt::write32(c, kState + 12, 1);
  rt::write32(c, kState + 24, 1);
  rt::write32(c, kState + 28, 0x80000001);
  for (const u32 n : {75u, 172u, 175u}) {
    list(2, n, 0.0f, 0.0f, -10.0f, 8);
    rt::write8(c, kCredits + 20 * n, u8(n % 4));
    pad(0, 0, 0x100);
    frame(fmt::format("entry {}", n));
  }
}

TEST_P(StaffRollFrameLockstepReader, FinishFadeFlashAndCues) {
  rt::Cpu& c = cpu();
  // Sets 29 results. The ten at multiples of 21 are 1 and count as hits; the others are negative
  // and do not, so the result line should get 10.
  for (u32 i = 0; i < 198; i += 7) rt::write32(c, kInfo + 12 * i + 8, i % 3 == 0 ? 1 : 0x80000000 + i);
  rt::write32(c, 0x80480D58 + 8, 0x80A7F000);
  // The counter advances before the cues are looked at, so the four frames run at 49, 50, 51 and
  // 52. One cue plays per frame, which leaves the second cue of 50 to frame 51.
  rt::write32(c, kCounter, 48);
  frame("before the cues");
  frame("first cue");
  frame("second cue of the same frame");
  frame("no cue");
  // Speed and fast flag are separate words that START changes together, so both are set by hand
  // here.
  rt::write32(c, kSpeed, 6);
  rt::write32(c, kFast, 1);
  // At speed 6 the frames reach 4736 and 4742, stepping over 4741, so a finish tested by equality
  // would be missed. The finish sets the speed back to 1 but keeps the fast flag.
  rt::write32(c, kCounter, 4730);
  frame("fast");
  frame("finish at 4742");
  rt::write32(c, kCounter, 4819);
  for (u32 i = 0; i < 4; ++i) frame("fade");
  // The frames run at 4880, 4881 and 4882; the flash belongs to the middle one and takes the fast
  // colour, as the flag is still on.
  rt::write32(c, kCounter, 4879);
  for (u32 i = 0; i < 3; ++i) frame("flash");
  pad(0, 0, 0x1000);
  frame("START after the finish");
  rt::write32(c, kFast, 0);
  // Goes back so that 4881 is reached a second time, now with the flag off and the normal colour.
  rt::write32(c, kCounter, 4880);
  pad(0, 0, 0);
  frame("normal flash");
  put_f32(c, kMeterTarget, 0.1f);
  frame("meter to zero");
}

INSTANTIATE_TEST_SUITE_P(FpModes, StaffRollFrameLockstepReader, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::gm_staffroll_frame_lockstep
