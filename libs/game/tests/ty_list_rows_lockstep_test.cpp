// The trophy list's row functions in lockstep, in both floating-point modes,
// against guest code written from their steps: the redraw's text places from
// the row and root joints, one row's frame of a step with its stop and snap,
// a step's frame over the rows and the ring's turn at its end, the start of
// a step with its per-frame amount, the model loader's translation, the
// rows' set-up a pitch apart from the root's height, the input proc's
// thresholds and cursor, the full refresh, the icon's new mark, the intro
// proc's header and the rows camera's view and scissor, over NaNs, infinities, signed zeros and the joints' matrix
// flags.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string_view>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_list_rows_lockstep();

namespace korv::game::ty_list_rows_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kRedraw = 0x80312904, kMoveRow = 0x80312E88, kAdvance = 0x8031305C, kStartStep = 0x80313358;
constexpr u32 kLoadModel = 0x80313508, kBuildRows = 0x80313774;
// The input block starts 0x2AC = 684 bytes after the list, directly behind it. A loop that clears
// the list must therefore stop at 684 bytes or it runs into the input bytes.
constexpr u32 kList = 0x804A2AC0, kInput = 0x804A2D6C, kPads = 0x804C20BC, kTextTable = 0x804D1124;
constexpr u32 kWhite = 0x804D3760, kBlack = 0x804D3764, kModelsWord = 0x804D6ED8, kJObjKind = 0x804D7849;
constexpr u32 kJoints = 0x80A10000, kTexts = 0x80A20000, kRootGObj = 0x80A30000, kRootJoint = 0x80A30100;
constexpr u32 kEndMarker = 0x80A30200, kCursor = 0x80A30300, kTable = 0x80A40000, kModels = 0x80A50000;
constexpr u32 kParent = 0x80A60000, kParentJoint = 0x80A60100, kChildren = 0x80A60200;
constexpr u32 kTotalSlot = 1, kNameSlot = 2, kIdSlot = 3, kCopiesSlot = 4, kDigitsSlot = 5, kDescSlot = 6;
constexpr u32 kJointSlot = 7, kCreateSlot = 8, kPositionSlot = 9;
constexpr u32 kRunState = 0x804A284C, kRingWord = 0x804D6EE0, kInfo = 0x80A90000, kShownSlot = 0x80A90200;
// The count of loaded models sits 16 bytes below the first model, outside the 0x100 bytes each
// model takes up.
constexpr u32 kLoaded = 0x80A80000, kLoadCount = 0x80A7FFF0;
constexpr u32 kInputProc = 0x80313BD8, kSticks = 0x80A7FFE0;
constexpr u32 kStepSlot = 10, kHeldSlot = 11, kPressedSlot = 12, kExitSlot = 13, kMarkSlot = 14, kTextSlot = 15;
constexpr u32 kRefresh = 0x80312BAC, kIconMarker = 0x80313464, kIntroProc = 0x8031438C;
constexpr u32 kOrderWord = 0x804D6EDC, kOrder = 0x80AB0000, kIndicators = 0x80AC0000;

const f32 kNan = std::numeric_limits<f32>::quiet_NaN();
const f32 kInf = std::numeric_limits<f32>::infinity();
// The smallest positive f32, 2^-149. It is the value that is lost first when results below the
// normal range are flushed to zero.
const f32 kTiny = std::numeric_limits<f32>::denorm_min();

// Row 4 is at kList + 208. Twelve rows end at 624 = 0x270, exactly where the list's own head and
// tail pointers begin, so an index of 12 would address those instead of a row.
u32 row(u32 i) { return kList + 52 * i; }
// A row's marker joint, where it has one, lies 0x80 above its row joint and so within the same
// 0x100 bytes.
u32 joint(u32 i) { return kJoints + 0x100 * i; }
// Three texts of 0x80 bytes fill 0x180 of the 0x200 bytes kept for a row: text(2, 1) is kTexts +
// 0x480.
u32 text(u32 row_index, u32 k) { return kTexts + 0x200 * row_index + 0x80 * k; }
// The bits are copied as they are, so the sign of a zero or a NaN reaches guest memory unchanged.
void set_f32(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

// A ring of `count` rows, row i in slot i - 1 showing position (first + i)
// mod total, its joints and texts its own, y = -2.5 i; the root joint at
// (1.25, rootY, rootZ).
void set_rows(rt::Cpu& c, u32 count, u32 first, u32 total) {
  // The count must be 1 to 12 and the total must not be 0, since positions are taken modulo the
  // total. All twelve rows are filled in whatever the count, but only the first count rows are
  // linked into the ring.
  rt::write8(c, kList + 0x29A, u8(count));
  for (u32 i = 0; i < 12; ++i) {
    const u32 r = row(i);
    // The links close at the count and not at twelve: with 7 rows, row 0 points back to row 6 and
    // row 6 on to row 0.
    rt::write32(c, r + 0x00, row(i == 0 ? count - 1 : i - 1));
    rt::write32(c, r + 0x04, row(i + 1 == count ? 0 : i + 1));
    rt::write32(c, r + 0x0C, joint(i));
    // Rows 1, 4, 7 and 10 get a marker joint and the others a null pointer, so a case picks either
    // path by its row index.
    rt::write32(c, r + 0x10, i % 3 == 1 ? joint(i) + 0x80 : 0);
    rt::write32(c, r + 0x14, 0xDEAD0000 + i);
    for (u32 k = 0; k < 3; ++k) rt::write32(c, r + 0x18 + 4 * k, text(i, k));
    // Row 0 gets 0xFF, which is -1 as a signed byte, and row 11 gets 10. With twelve rows these
    // are the hidden rows at the head and the tail.
    rt::write8(c, r + 0x24, u8(i - 1));
    // Positions wrap at the total: with first 30 and total 40, row 9 shows 39, row 10 shows 0 and
    // row 11 shows 1.
    rt::write16(c, r + 0x26, u16((first + i) % total));
    rt::write32(c, r + 0x28, i);
    // The target at +0x2C lies 0.75 above the current y at +0x30, so the two are never equal by
    // default. Row 4 stands at -10 with its target at -9.25.
    set_f32(c, r + 0x2C, -2.5f * f32(i) + 0.75f);
    set_f32(c, r + 0x30, -2.5f * f32(i));
    set_f32(c, joint(i) + 0x38, 0.3f * f32(i) - 1.1f);
    rt::write32(c, joint(i) + 0x14, 0);
    // The marker joint starts with flag 0x40 set while the row joint starts with no flags, so both
    // states of the flag occur in one row.
    rt::write32(c, joint(i) + 0x80 + 0x14, 0x40);
    for (u32 k = 0; k < 3; ++k) rt::write32(c, text(i, k) + 0x30, 0x11223344);
    rt::write32(c, kTable + 0x4B8 + 4 * i, 0x80A48000 + 0x10 * i);
  }
  rt::write32(c, kList + 0x270, row(0));
  rt::write32(c, kList + 0x274, row(count - 1));
  rt::write32(c, kList + 0x278, row(2));
  rt::write32(c, kList + 0x27C, kRootGObj);
  rt::write32(c, kList + 0x288, kCursor);
  rt::write32(c, kList + 0x28C, kEndMarker);
  rt::write16(c, kList + 0x298, u16(first + 2));
  rt::write32(c, kEndMarker + 0x14, 0x00800000);
  rt::write32(c, kRootGObj + 0x28, kRootJoint);
  set_f32(c, kRootJoint + 0x38, 1.25f);
  set_f32(c, kRootJoint + 0x3C, 0.37f);
  set_f32(c, kRootJoint + 0x40, -3.75f);
  rt::write32(c, kTextTable, kTable);
  rt::write32(c, kWhite, 0xFFFFFFFF);
  rt::write32(c, kBlack, 0x000000FF);
  rt::write8(c, kInput + 0x0C, 3);
  // The total is also an answer here, so a case that needs another total than the one used for the
  // positions has to set it after this function.
  lk::set_answer(c, kTotalSlot, total);
  lk::set_answer(c, kNameSlot, 0x1234);
  lk::set_answer(c, kIdSlot, 0x8005);
  lk::set_answer(c, kCopiesSlot, 0x85);
  lk::set_answer(c, kDigitsSlot, 0x80A48800);
}

struct Bench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  Bench() {
    bench.load(guest_code_ty_list_rows_lockstep());
    bench.register_unit("vantor/ty/tylist");
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void add(u32 a, rt::HostFn f, rt::ReturnKind k) { bench.register_port(a, f, k); }
  void check(const char* what, u32 addr, std::initializer_list<u32> args, std::initializer_list<f32> floats = {}) {
    u32 n = 1;
    // Floats go to f1 upwards with the same value in both halves, the way a single is loaded on
    // this processor. The model loader's x, y and z thus arrive in f1, f2 and f3.
    for (const f32 v : floats) cpu().regs.fpr[n++] = {f64(v), f64(v)};
    // Each saved register gets its own value, 0x2424243C in r24 up to 0x24242443 in r31. Two
    // registers restored in the wrong order therefore differ from what they held before.
    for (u32 r = 24; r < 32; ++r) cpu().regs.gpr[r] = 0x24242424 + r;
    // Cleared last, right before the run, so the log holds the calls of this case alone and not
    // those of the case before it.
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

// The model loader's stand-in: the n-th model loaded is a GObj at
// kLoaded + 0x100 n whose joint lies 0x40 above it.
void load_stand_in(rt::Cpu& c) {
  // The count is kept in guest memory so that the test can set it back to 0 before each case. A
  // host variable would go on counting and hand out other addresses from the second case on.
  const u32 n = rt::read32(c, kLoadCount);
  rt::write32(c, kLoadCount, n + 1);
  lk::stand_in<0x80313508, 2, 0, 3>(c);
  c.regs.gpr[3] = kLoaded + 0x100 * n;
}

// The callees every row function may reach.
void common_stand_ins(Bench& b) {
  b.add(0x80304870, lk::stand_in<0x80304870, 0, kTotalSlot>, rk::r3);
  b.add(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
  b.add(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
}

TEST(TyListRowsLockstep, RedrawPlacesTheTexts) {
  Bench b;
  common_stand_ins(b);
  b.add(0x803082F8, lk::stand_in<0x803082F8, 1, kNameSlot>, rk::r3);
  b.add(0x80308354, lk::stand_in<0x80308354, 1, kIdSlot>, rk::r3);
  b.add(0x803048C0, lk::stand_in<0x803048C0, 1, kCopiesSlot>, rk::r3);
  b.add(0x803A6368, lk::stand_in<0x803A6368, 2>, rk::none);
  b.add(0x80312834, lk::stand_in<0x80312834, 2, kDigitsSlot>, rk::r3);
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    // A row's slot is its index less one, so row 4 with h = 3 is the highlighted row, while h = 99
    // and h = 13 match no slot of the ring.
    u32 rows, total, row_index, h;
    f32 y, x, root_y, root_z;
    u16 position = 0;  // 0: the ring's own
  };
  // The short ring has two rows more than there are trophies: 5 trophies take 7 rows, and the tail
  // is row 6 in slot 5. In the case of large values, y less the root's y would be 6.8e38, above
  // the largest f32, so the result depends on where it is rounded to single.
  const Case cases[] = {
      {"the highlighted row", 12, 40, 4, 3, -10.0f, 0.1f, 0.37f, -3.75f},
      {"colours left alone", 12, 40, 5, 99, -12.5f, 2.2f, 0.37f, -3.75f},
      {"no row highlighted", 12, 40, 6, 13, -15.0f, -0.7f, 0.37f, -3.75f},
      {"the hidden head row above 10 trophies", 12, 11, 0, 0xFF, 0.0f, 6.5f, -0.41f, 0.0f},
      {"the hidden tail row above 10 trophies", 12, 11, 11, 10, -27.5f, -6.5f, 1e-8f, -0.0f},
      {"the hidden head row of 10 trophies", 12, 10, 0, 0xFF, 0.0f, 1.0f, 0.37f, 1.0f},
      {"the hidden tail row of 5 trophies", 7, 5, 6, 5, -15.0f, 1.0f, 0.37f, 1.0f},
      {"a row of no position", 12, 40, 3, 2, -7.5f, 1.0f, 0.37f, 1.0f, 0xFFFF},
      {"negative zero y and root", 12, 40, 2, 1, -0.0f, -0.0f, -0.0f, -0.0f},
      {"a NaN y", 12, 40, 2, 1, kNan, 3.0f, 0.37f, 2.0f},
      {"a NaN root and joint", 12, 40, 2, 1, 4.0f, kNan, -kNan, kNan},
      {"infinite y less infinite root", 12, 40, 2, 1, -kInf, kInf, kInf, -kInf},
      {"denormals", 12, 40, 7, 6, kTiny, -kTiny, kTiny, kTiny},
      {"large values", 12, 40, 8, 7, 3.4e38f, -3.4e38f, -3.4e38f, 1e30f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    set_rows(c, k.rows, 17, k.total);
    const u32 r = row(k.row_index);
    // These four writes replace the heights and joint values that the ring was just built with, so
    // they cannot be moved above it.
    set_f32(c, r + 0x30, k.y);
    set_f32(c, joint(k.row_index) + 0x38, k.x);
    set_f32(c, kRootJoint + 0x3C, k.root_y);
    set_f32(c, kRootJoint + 0x40, k.root_z);
    if (k.position) rt::write16(c, r + 0x26, k.position);
    // The highlighted slot is passed with junk above its low byte, as in 0xABCDEF03 for slot 3.
    // Code that compared the whole register would find no match.
    b.check(k.what, kRedraw, {r, 0xABCDEF00 | k.h});
  });
}

TEST(TyListRowsLockstep, OneRowsFrameOfAStep) {
  Bench b;
  common_stand_ins(b);
  b.add(0x80312904, lk::stand_in<0x80312904, 2>, rk::none);
  b.add(0x80313464, lk::stand_in<0x80313464, 1>, rk::none);
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    // The step is passed in f1, y goes to +0x30 and the target to +0x2C of the row.
    f32 step, y, target;
    u32 row_index;     // row 1 and 4 have a marker joint
    u32 joint_flags;   // of the row joint
    bool last = false; // the row shows the last position
    bool no_row_joint = false;
  };
  // A step of exactly 999 asks for the snap, and the last case uses the next f32 below it to show
  // that nothing near it does. The others add step and y around the target: -2 - 0.5 = -2.5 stops
  // short of -4, -3.5 - 0.75 = -4.25 passes it and -3.5 - 0.5 lands on it. Infinity less infinity
  // gives a NaN, which no ordered comparison accepts.
  const Case cases[] = {
      {"snap", 999.0f, -3.0f, 7.25f, 2, 0},
      {"snap of a NaN y", 999.0f, kNan, -1.5f, 1, 0x40},
      {"down, short of the target", -0.5f, -2.0f, -4.0f, 4, 0x00800040},
      {"down, past the target", -0.75f, -3.5f, -4.0f, 4, 0x02000000},
      {"down, onto the target", -0.5f, -3.5f, -4.0f, 3, 0x40, true},
      {"up, short of the target", 0.4f, 1.0f, 2.0f, 1, 0, true},
      {"up, past the target", 0.9f, 1.5f, 2.0f, 1, 0x40, true},
      {"no step", 0.0f, 1.5f, 1.0f, 2, 0},
      {"a negative zero step", -0.0f, -0.0f, 0.0f, 2, 0},
      {"a NaN step", kNan, 1.0f, 2.0f, 5, 0},
      {"an infinite step", kInf, 1.0f, 2.0f, 5, 0},
      {"a step of minus infinity", -kInf, 1.0f, 2.0f, 7, 0, true},
      {"infinity less infinity", -kInf, kInf, 0.0f, 7, 0},
      {"no row joint", -0.5f, -3.5f, -4.0f, 4, 0, true, true},
      {"999 just missed", std::nextafter(999.0f, 0.0f), -1000.0f, -500.0f, 2, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    set_rows(c, 12, 30, 40);
    const u32 r = row(k.row_index);
    set_f32(c, r + 0x30, k.y);
    set_f32(c, r + 0x2C, k.target);
    rt::write32(c, joint(k.row_index) + 0x14, k.joint_flags);
    // Only the row's pointer is cleared. The joint itself stays in memory with its flags, so a
    // write to it by mistake can still be seen.
    if (k.no_row_joint) rt::write32(c, r + 0x0C, 0);
    // Row i shows 30 + i, so a total of 31 + i makes it the last position: row 3 shows 33 of 34
    // trophies. This holds up to row 9, as later rows have wrapped to 0 and 1.
    lk::set_answer(c, kTotalSlot, k.last ? 31 + k.row_index : 40);
    b.check(k.what, kMoveRow, {r}, {k.step});
  });
}

TEST(TyListRowsLockstep, AStepsFrameOverTheRows) {
  Bench b;
  common_stand_ins(b);
  b.add(0x80312E88, lk::stand_in<0x80312E88, 1, 0, 1>, rk::none);
  b.add(0x80312904, lk::stand_in<0x80312904, 2>, rk::none);
  b.add(0x80371F9C, lk::stand_in<0x80371F9C, 2>, rk::none);
  b.add(0x80024030, lk::stand_in<0x80024030, 1>, rk::none);
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    // The frame count is a signed byte, so 0xF0 is -16. The held byte 0xF3 has all bits set but
    // 0x04 and 0x08, so it counts as no page button held.
    u8 frames_left, direction, glide_left, held_byte, sound;
    f32 step;
    // By default row 0 shows 30 and row 10 shows 0. With first 0 the head already shows position
    // 0, so a new head in front of it has to wrap to 39.
    u32 first = 30, total = 40;
  };
  const Case cases[] = {
      {"no step running", 0, 1, 3, 0, 1, 0.5f},
      {"a negative frame count", 0xF0, 0, 3, 0, 1, 0.5f},
      {"down the list, mid-step", 3, 1, 2, 0, 1, 0.625f},
      {"up the list, mid-step", 2, 0, 2, 0, 1, 0.625f},
      {"a direction of 2", 2, 2, 2, 0, 1, 0.625f},
      {"down, the step ends inside the glide", 1, 1, 4, 0x0C, 1, 1.5f},
      {"up, the step ends inside the glide", 1, 0, 4, 0x08, 0, 1.5f},
      {"down, the glide ends, a page button held", 1, 1, 1, 0x04, 1, -0.0f},
      {"up, the glide ends, nothing held", 1, 0, 1, 0xF3, 0, kNan},
      {"down from position 0 wraps the new head", 1, 1, 0, 0, 1, 2.0f, 0},
      {"up to the last position wraps the new tail", 1, 0, 0, 0, 1, -kInf, 29},
      {"a NaN step up", 4, 0, 0, 0, 1, -kNan},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    set_rows(c, 12, k.first, k.total);
    rt::write8(c, kList + 0x29F, k.frames_left);
    rt::write8(c, kList + 0x2A1, k.direction);
    rt::write8(c, kList + 0x29E, k.glide_left);
    rt::write8(c, kList + 0x2A0, 9);
    set_f32(c, kList + 0x2A4, k.step);
    // Guest memory is big-endian, so this byte holds bits 8 to 15 of the word at kPads. The page
    // buttons 0x0400 and 0x0800 show up in it as 0x04 and 0x08.
    rt::write8(c, kPads + 2, k.held_byte);
    // The sound flag has 0x77 in the byte above it, so a flag of 0 is still a non-zero register
    // unless it is cut to a byte.
    b.check(k.what, kAdvance, {kInput, kList, 0x7700u | k.sound});
  });
}

TEST(TyListRowsLockstep, TheStartOfAStep) {
  Bench b;
  common_stand_ins(b);
  b.add(0x80312904, lk::stand_in<0x80312904, 2>, rk::none);
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 steps, frames, direction;
    f32 pitch;
    u32 rows = 12;
  };
  // The counts and the direction are read as bytes: 0xFD is -3 frames, 0x80 is -128, and both
  // 0x100 values come down to 0. Shared out over the frames, 2.63 over 4 is 0.6575, while over no
  // frames a pitch of 2.63 gives infinity and a pitch of 0 gives a NaN.
  const Case cases[] = {
      {"a glide of nine, down", 9, 4, 1, 2.63f},
      {"a glide of one, up", 1, 6, 0, 2.63f},
      {"another step of the glide", 0xFFFFFFFF, 3, 0, 2.63f},
      {"a step of one frame, few rows", 0, 1, 1, -2.5f, 5},
      {"a negative frame count", 0x123, 0xFD, 1, 2.63f},
      {"the most negative frame count", 2, 0x80, 0, 7.0f},
      {"no frames", 2, 0x100, 0, 2.63f},
      {"no frames, no pitch", 2, 0, 1, 0.0f},
      {"a NaN pitch", 2, 7, 1, kNan},
      {"an infinite pitch", 2, 7, 0, -kInf},
      {"a direction of 0x100", 3, 5, 0x100, 1.0f / 3.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    set_rows(c, k.rows, 12, 40);
    // Both bytes start with values that no case passes in, so it can be seen whether the start of
    // a step wrote them or left them alone.
    rt::write8(c, kList + 0x29E, 0x55);
    rt::write8(c, kList + 0x2A1, 0x66);
    set_f32(c, kList + 0x2A8, k.pitch);
    b.check(k.what, kStartStep, {kList, k.steps, k.frames, k.direction});
  });
}

TEST(TyListRowsLockstep, TheModelLoadersTranslation) {
  Bench b;
  common_stand_ins(b);
  b.add(0x80380358, lk::stand_in<0x80380358, 2, kDescSlot>, rk::r3);
  b.add(0x80345728, lk::stand_in<0x80345728, 3>, rk::none);
  b.add(0x80370E44, lk::stand_in<0x80370E44, 1, kJointSlot>, rk::r3);
  b.add(0x803717A8, lk::stand_in<0x803717A8, 2>, rk::none);
  b.add(0x803901F0, lk::stand_in<0x803901F0, 3, kCreateSlot>, rk::r3);
  b.add(0x80390A70, lk::stand_in<0x80390A70, 3>, rk::none);
  b.add(0x8039069C, lk::stand_in<0x8039069C, 4>, rk::none);
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 parent, desc, flags;
    f32 x, y, z;
    u32 children = 3;
  };
  // A zero of either sign counts as no translation, so the cases set one axis at a time to show
  // that each alone is enough. A NaN equals nothing, zero included, and so has to count as a
  // translation.
  const Case cases[] = {
      {"all zero, no parent", 0, 0x80A70000, 0, 0.0f, 0.0f, 0.0f},
      {"negative zeros count as zero", kParent, 0x80A70000, 0, -0.0f, 0.0f, -0.0f},
      {"y only, under a parent", kParent, 0x80A70000, 0, 0.0f, -5.11f, 0.0f},
      {"z only, a dirty joint", kParent, 0x80A70000, 0x40, 0.0f, 0.0f, 17.2f, 1},
      {"x only, a joint that keeps its matrix", 0, 0x80A70000, 0x02000000, -8.4f, 0.0f, 0.0f},
      {"a NaN x", kParent, 0x80A70000, 0x00800040, kNan, 0.0f, 0.0f},
      {"a NaN z", 0, 0x80A70000, 0, 0.0f, 0.0f, -kNan},
      {"infinities and a denormal", kParent, 0x80A70000, 0, kInf, -kInf, kTiny, 2},
      {"no model of that name", kParent, 0, 0, 1.0f, 2.0f, 3.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kModelsWord, kModels);
    rt::write32(c, kModels + 0x50, 0x80A58000);
    // The top bit is set on purpose: widened without sign the byte is 131, with sign it is -125,
    // and the two give different registers.
    rt::write8(c, kJObjKind, 0x83);
    lk::set_answer(c, kDescSlot, k.desc);
    lk::set_answer(c, kJointSlot, 0x80A71000);
    lk::set_answer(c, kCreateSlot, 0x80A72000);
    rt::write32(c, 0x80A71000 + 0x14, k.flags);
    // The joint's translation starts as 1.0 on all three axes, so a zero that was stored can be
    // told from a translation that was never touched.
    for (u32 o = 0x38; o <= 0x40; o += 4) rt::write32(c, 0x80A71000 + o, 0x3F800000);
    rt::write32(c, kParent + 0x28, kParentJoint);
    rt::write32(c, kParentJoint + 0x10, kChildren);
    // Builds the parent's list of children, each linked to the next at +0x08 and the last one
    // ending in null. With three children the links run from kChildren to +0x40 and +0x80, and
    // with one the first child already ends the list.
    for (u32 i = 0; i < k.children; ++i)
      rt::write32(c, kChildren + 0x40 * i + 0x08, i + 1 < k.children ? kChildren + 0x40 * (i + 1) : 0);
    b.check(k.what, kLoadModel, {k.parent, 0x803FE94C}, {k.x, k.y, k.z});
  });
}

TEST(TyListRowsLockstep, TheRowsSetUpAPitchApart) {
  Bench b;
  common_stand_ins(b);
  b.add(0x80313508, load_stand_in, rk::r3);
  b.add(0x803062BC, lk::stand_in<0x803062BC, 1, kPositionSlot>, rk::r3);
  b.add(0x80306A48, lk::stand_in<0x80306A48, 6>, rk::none);
  b.add(0x803A5ACC, lk::stand_in<0x803A5ACC, 2, kCreateSlot>, rk::r3);
  b.add(0x80313358, lk::stand_in<0x80313358, 4>, rk::none);
  b.add(0x8031305C, lk::stand_in<0x8031305C, 3>, rk::r3);
  b.add(0x80312BAC, lk::stand_in<0x80312BAC, 2>, rk::none);
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 total, first;
    u8 cursor;
    f32 root_y;
  };
  // The totals go round the ten-row limit with 3, 10 and 11. Position 293 is one past the last of
  // the 293 positions, 0 to 292, and so matches no row.
  const Case cases[] = {
      {"three trophies", 3, 1, 0, 0.37f},
      {"ten trophies, the cursor lower", 10, 9, 4, -1.9f},
      {"eleven trophies", 11, 10, 9, 0.37f},
      {"forty trophies, the shown one absent", 40, 293, 3, 2.5f},
      {"a root at the pitch's own height", 40, 5, 1, 5.11f},
      {"a root at negative zero", 12, 0, 2, -0.0f},
      {"a NaN root", 12, 0, 0, kNan},
      {"an infinite root", 15, 14, 5, kInf},
      {"a root far below", 25, 2, 2, -3.0e38f},
      {"a denormal root", 25, 7, 6, kTiny},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Clears the 684 bytes of the list and nothing of the input block behind it, so that rows and
    // pointers left by the case before cannot pass for newly built ones.
    for (u32 o = 0; o < 684; o += 4) rt::write32(c, kList + o, 0);
    rt::write32(c, kLoadCount, 0);
    for (u32 n = 0; n < 20; ++n) {
      const u32 g = kLoaded + 0x100 * n;
      rt::write32(c, g + 0x28, g + 0x40);
      // Models 2, 6, 10, 14 and 18 get a null pointer at +0x10 and the others a valid one, so both
      // kinds come up among the models loaded.
      rt::write32(c, g + 0x10, n % 4 == 2 ? 0 : g + 0x80);
      // The root's height is put into the joint of each model, so the case does not depend on
      // which load turns out to be the root.
      set_f32(c, g + 0x40 + 0x3C, k.root_y);
    }
    rt::write16(c, kRunState + 0x254, 0x8123);
    rt::write8(c, kRunState + 0x01, 2);
    rt::write8(c, kRunState + 0x02, 0x81);
    rt::write8(c, kRunState + 0x03, k.cursor);
    rt::write32(c, kRingWord, kInfo);
    rt::write32(c, kInfo + 0x140, kShownSlot);
    rt::write16(c, kShownSlot + 0x10, 0x8042);
    rt::write32(c, kModelsWord, kModels);
    rt::write32(c, kModels + 0x50, 0x80A58000);
    rt::write32(c, 0x804D6EE8, 0x80A59000);
    lk::set_answer(c, kTotalSlot, k.total);
    lk::set_answer(c, kPositionSlot, k.first);
    lk::set_answer(c, kCreateSlot, 0x80A5A000);
    b.check(k.what, kBuildRows, {});
  });
}

// Trophy ids in display order 0x8000 + 3p; the scene's panel model and its
// three sort indicators, each with its texture animation chain.
void set_scene(rt::Cpu& c) {
  rt::write32(c, kOrderWord, kOrder);
  // The ids are three apart, so neighbouring positions never share an id and a lookup that is off
  // by one shows up. Position 2 holds 0x8006 and position 292 holds 0x836C.
  for (u32 p = 0; p < 293; ++p) rt::write16(c, kOrder + 2 * p, u16(0x8000 + 3 * p));
  rt::write32(c, kModelsWord, kModels);
  rt::write32(c, kModels + 0x00, kIndicators + 0x800);
  rt::write32(c, kIndicators + 0x800 + 0x28, kIndicators + 0x900);
  for (u32 i = 0; i < 3; ++i) {
    const u32 j = kIndicators + 0x100 * i;
    rt::write32(c, kModels + 0x18 + 4 * i, j);
    // The chain runs from the joint's +0x18 to +0x40, from there by +0x08 to +0x60 and again by
    // +0x08 to +0x80, whose +0x64 leads to +0xC0. It stays within the joint's 0x100 bytes, so the
    // three indicators do not overlap.
    rt::write32(c, j + 0x18, j + 0x40);
    rt::write32(c, j + 0x40 + 0x08, j + 0x60);
    rt::write32(c, j + 0x60 + 0x08, j + 0x80);
    rt::write32(c, j + 0x80 + 0x64, j + 0xC0);
  }
}

TEST(TyListRowsLockstep, TheFullRefresh) {
  Bench b;
  common_stand_ins(b);
  b.add(0x803067BC, lk::stand_in<0x803067BC, 2>, rk::none);
  b.add(0x803062BC, lk::stand_in<0x803062BC, 1, kPositionSlot>, rk::r3);
  b.add(0x80312904, lk::stand_in<0x80312904, 2>, rk::none);
  b.add(0x80313464, lk::stand_in<0x80313464, 1>, rk::none);
  b.add(0x8036F934, lk::stand_in<0x8036F934, 1, 0, 1>, rk::none);
  b.add(0x8036530C, lk::stand_in<0x8036530C, 1, 0, 1>, rk::none);
  b.add(0x80370780, lk::stand_in<0x80370780, 1>, rk::none);
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 rows, total, position;
    u8 column, selected;  // the selected row's index
    bool end_marker = true;
    f32 head_y = -1.0f;
  };
  // The first position is 17 throughout. With 12 trophies, row 6 shows (17 + 6) mod 12 = 11, the
  // last position, in visible slot 5. With 5 trophies, row 2 shows 4, the last, in slot 1. Columns
  // 0 to 2 name an indicator, while 5 and 0xFF, which is -1, name none.
  const Case cases[] = {
      {"many trophies, the cursor low", 12, 40, 20, 0, 5},
      {"the head wraps to the last position", 12, 40, 1, 1, 4},
      {"the last position on a visible row", 12, 12, 7, 2, 2},
      {"few trophies, the last one shown", 7, 5, 0, 2, 1},
      {"no end marker", 7, 5, 3, 1, 3, false},
      {"a column of none of the indicators", 12, 40, 9, 5, 1},
      {"a negative column", 12, 40, 9, 0xFF, 1},
      {"a NaN head row", 12, 40, 30, 0, 1, true, std::numeric_limits<f32>::quiet_NaN()},
      {"a head row at negative zero", 12, 40, 39, 1, 1, true, -0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    set_rows(c, k.rows, 17, k.total);
    set_scene(c);
    // The ring always comes with an end marker, so the case without one has to clear the pointer
    // afterwards.
    if (!k.end_marker) rt::write32(c, kList + 0x28C, 0);
    rt::write32(c, kList + 0x278, row(k.selected));
    rt::write8(c, kList + 0x29B, k.column);
    rt::write8(c, kList + 0x29C, 0x81);
    set_f32(c, row(0) + 0x30, k.head_y);
    // The upper half is filled with ones, so the answer is right only when it is cut to 16 bits:
    // position 20 is returned as 0xFFFF0014.
    lk::set_answer(c, kPositionSlot, 0xFFFF0000 | k.position);
    b.check(k.what, kRefresh, {kList, 0x1200u | k.selected});
  });
}

TEST(TyListRowsLockstep, TheRowsIconAndNewMark) {
  Bench b;
  common_stand_ins(b);
  b.add(0x803083D8, lk::stand_in<0x803083D8, 2>, rk::none);
  b.add(0x8037115C, lk::stand_in<0x8037115C, 1>, rk::none);
  b.add(0x80304924, lk::stand_in<0x80304924, 1, kMarkSlot>, rk::r3);
  b.add(0x80313508, lk::stand_in<0x80313508, 2, kJointSlot, 3>, rk::r3);
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 row_index, new_mark;
    f32 y;
  };
  // Rows 1 and 4 own a marker and rows 2, 3 and 5 do not, so the mark is tried both with a marker
  // present and with none. A mark of 0x100 is set as a word but 0 as a byte, which shows how much
  // of the answer is tested.
  const Case cases[] = {
      {"a marker kept, the mark set", 1, 1, -2.5f},
      {"a marker released, the mark clear", 4, 0, -10.0f},
      {"no marker, the mark set", 2, 0x100, -0.0f},
      {"a NaN y", 3, 1, std::numeric_limits<f32>::quiet_NaN()},
      {"an infinite y", 5, 1, -kInf},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // With first 250 the rows used show positions 251 to 255, so row 1 leads to id 0x82F1 in the
    // display order.
    set_rows(c, 12, 250, 293);
    set_scene(c);
    set_f32(c, row(k.row_index) + 0x30, k.y);
    lk::set_answer(c, kMarkSlot, k.new_mark);
    lk::set_answer(c, kJointSlot, 0x80AD0000);
    b.check(k.what, kIconMarker, {row(k.row_index)});
  });
}

TEST(TyListRowsLockstep, TheIntroProc) {
  Bench b;
  common_stand_ins(b);
  b.add(0x8036F934, lk::stand_in<0x8036F934, 1, 0, 1>, rk::none);
  b.add(0x8036530C, lk::stand_in<0x8036530C, 1, 0, 1>, rk::none);
  b.add(0x80370928, lk::stand_in<0x80370928, 1>, rk::none);
  b.add(0x803A6754, lk::stand_in<0x803A6754, 2, kTextSlot>, rk::r3);
  b.add(0x803A6B98, lk::stand_in<0x803A6B98, 3, 0, 2>, rk::r3);
  b.add(0x8038FED4, lk::stand_in<0x8038FED4, 1>, rk::none);
  b.add(0x8038FD54, lk::stand_in<0x8038FD54, 3>, rk::none);
  b.add(0x80390CD4, lk::stand_in<0x80390CD4, 1>, rk::none);
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u8 countdown, column;
    u32 rows_camera;
  };
  // The countdown is a signed byte, so 0xFB is -5 and is a case apart from 0. The values 2 and 1
  // stand on either side of the change from turning the indicators to writing the header.
  const Case cases[] = {
      {"the first frame", 26, 0, 0x80AE0000}, {"the last turn of the indicators", 2, 2, 0x80AE0000},
      {"the header", 1, 1, 0x80AE0000},       {"the header without a rows camera", 1, 1, 0},
      {"a negative countdown", 0xFB, 0, 0x80AE0000}, {"the input proc takes over", 0, 0, 0x80AE0000},
      {"a column of none", 9, 7, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    set_rows(c, 12, 0, 40);
    set_scene(c);
    rt::write8(c, kInput + 0x16, k.countdown);
    rt::write32(c, kInput + 0x00, 0x80AE1000);
    rt::write32(c, kInput + 0x04, k.rows_camera);
    // The rows camera's 64-bit word has bits set in both halves, so a change that reached only one
    // half, or wiped the rest, is visible. It is written even when the case leaves the camera
    // pointer null.
    rt::write64(c, 0x80AE0000 + 0x20, 0x0210000000000007ull);
    rt::write8(c, kList + 0x29B, k.column);
    rt::write32(c, 0x804D6EEC, 0x80AE2000);
    lk::set_answer(c, kTextSlot, 0x80AE3000);
    b.check(k.what, kIntroProc, {0x80AE4000});
  });
}

// The viewport and scissor setters: their four halfwords copied where both
// runs compare them.
template <u32 Target, u32 At>
void rectangle_stand_in(rt::Cpu& c) {
  const u32 from = c.regs.gpr[4];
  rt::write32(c, At, rt::read32(c, from));
  rt::write32(c, At + 4, rt::read32(c, from + 4));
  lk::stand_in<Target, 2>(c);
}

TEST(TyListRowsLockstep, TheCamerasSetUp) {
  Bench b;
  common_stand_ins(b);
  b.add(0x80380358, lk::stand_in<0x80380358, 2, kDescSlot>, rk::r3);
  b.add(0x803901F0, lk::stand_in<0x803901F0, 3, kCreateSlot>, rk::r3);
  b.add(0x80013B14, lk::stand_in<0x80013B14, 1, kJointSlot>, rk::r3);
  b.add(0x80390A70, lk::stand_in<0x80390A70, 3>, rk::none);
  b.add(0x8039075C, lk::stand_in<0x8039075C, 3>, rk::none);
  b.add(0x8038FD54, lk::stand_in<0x8038FD54, 3>, rk::none);
  b.add(0x80390CD4, lk::stand_in<0x80390CD4, 1>, rk::none);
  b.add(0x803A611C, lk::stand_in<0x803A611C, 6, kTextSlot>, rk::r3);
  b.add(0x80368718, lk::stand_in<0x80368718, 2, 0, 0, false, 4>, rk::none);
  b.add(0x803687F0, lk::stand_in<0x803687F0, 2, 0, 0, false, 4>, rk::none);
  b.add(0x8036A058, rectangle_stand_in<0x8036A058, 0x80AF0000>, rk::none);
  b.add(0x80369FF4, rectangle_stand_in<0x80369FF4, 0x80AF0010>, rk::none);
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 desc, total;
  };
  // Nine and ten trophies are next to each other at the limit of the visible rows, and 0 and 1 are
  // the smallest totals. The last case has no description, so the lookup answers null.
  const Case cases[] = {
      {"one trophy", 0x80AF1000, 1}, {"nine trophies", 0x80AF1000, 9}, {"ten trophies", 0x80AF1000, 10},
      {"no trophy", 0x80AF1000, 0},  {"no camera description", 0, 5},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The first 24 bytes of the input block are cleared so that pointers stored there by the case
    // before do not remain when a case creates nothing.
    for (u32 o = 0; o < 24; o += 4) rt::write32(c, kInput + o, 0);
    rt::write32(c, kModelsWord, kModels);
    rt::write32(c, kModels + 0x50, 0x80A58000);
    rt::write8(c, 0x804D784B, 0x86);
    for (u32 g = 0x80AF2000; g <= 0x80AF2100; g += 0x100) rt::write64(c, g + 0x20, 0x1111111111111111ull);
    lk::set_answer(c, kDescSlot, k.desc);
    lk::set_answer(c, kCreateSlot, 0x80AF2000);
    lk::set_answer(c, kJointSlot, 0x80AF3000);
    lk::set_answer(c, kTextSlot, 0x80AF4000);
    lk::set_answer(c, kTotalSlot, k.total);
    b.check(k.what, 0x8031457C, {});
  });
}

// The stick queries answer f1 from guest memory, both halves.
template <u32 Target, u32 At>
void stick_stand_in(rt::Cpu& c) {
  lk::stand_in<Target, 0>(c);
  const f64 v = f64(std::bit_cast<f32>(rt::read32(c, At)));
  c.regs.fpr[1] = {v, v};
}

TEST(TyListRowsLockstep, TheInputProcsDirectionsAndCursor) {
  Bench b;
  common_stand_ins(b);
  b.add(0x8031305C, lk::stand_in<0x8031305C, 3, kStepSlot>, rk::r3);
  b.add(0x80313358, lk::stand_in<0x80313358, 4>, rk::none);
  b.add(0x80312904, lk::stand_in<0x80312904, 2>, rk::none);
  b.add(0x80312BAC, lk::stand_in<0x80312BAC, 2>, rk::none);
  b.add(0x80305D00, stick_stand_in<0x80305D00, kSticks>, rk::f1);
  b.add(0x80305DB0, stick_stand_in<0x80305DB0, kSticks + 4>, rk::f1);
  b.add(0x80305C44, lk::stand_in<0x80305C44, 0, kHeldSlot>, rk::r3);
  b.add(0x80305B88, lk::stand_in<0x80305B88, 0, kPressedSlot>, rk::r3);
  b.add(0x8022F218, lk::stand_in<0x8022F218, 0, kExitSlot>, rk::r3);
  for (const u32 a : {0x8022F268u, 0x80310324u})
    b.add(a, a == 0x8022F268u ? lk::stand_in<0x8022F268, 0> : lk::stand_in<0x80310324, 0>, rk::none);
  b.add(0x80024030, lk::stand_in<0x80024030, 1>, rk::none);
  b.add(0x8038FE24, lk::stand_in<0x8038FE24, 1>, rk::none);
  b.add(0x80310660, lk::stand_in<0x80310660, 1>, rk::none);
  b.add(0x803148E4, lk::stand_in<0x803148E4, 1>, rk::none);
  b.add(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 total;
    f32 x, y;
    u32 held = 0, pressed = 0;
    // Direction bytes are signed: 0xFF is -1 for left or up and 1 is down. The edge count comes
    // before the hold count here, while guest memory has them the other way round, which the array
    // written below takes care of.
    u8 cursor = 3, highlighted = 3, latch = 0, last_d = 0, last_e = 0, edge = 0, hold = 0, threshold = 6;
    u8 step_left = 0, pause = 0, glide = 0, glide_length = 0, column = 1;
    u32 exit = 0, stepping = 0;
  };
  const Case cases[] = {
      {"a step still running", 40, 0.0f, 0.0f, 0, 0, 3, 3, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 1, 0, 1},
      {"the pause after a glide", 40, 0.0f, 0.0f, 0, 0, 3, 3, 0, 0, 0, 0, 0, 6, 0, 4},
      {"a glide of nine, its first step", 40, 0.0f, 0.0f, 0, 0, 3, 3, 0, 0, 0, 0, 0, 6, 0, 0, 9, 9},
      {"a glide of nine, its middle", 40, 0.0f, 0.0f, 0, 0, 3, 3, 0, 0, 0, 0, 0, 6, 0, 0, 5, 9},
      {"a glide of eight, its middle", 40, 0.0f, 0.0f, 0, 0, 3, 3, 0, 0, 0, 0, 0, 6, 0, 0, 4, 8},
      {"a glide of eight, before its middle", 40, 0.0f, 0.0f, 0, 0, 3, 3, 0, 0, 0, 0, 0, 6, 0, 0, 6, 8},
      {"a glide of eight, past its middle", 40, 0.0f, 0.0f, 0, 0, 3, 3, 0, 0, 0, 0, 0, 6, 0, 0, 1, 8},
      {"neutral", 40, 0.5f, -0.5f, 0, 0, 3, 3, 1, 1, 1, 4, 5, 3},
      {"the exit", 40, 0.0f, 0.0f, 0, 0, 3, 3, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 1, 1},
      {"back", 40, 0.0f, 0.0f, 0, 0x0200},
      {"no trophy", 0, 0.0f, 0.0f, 0, 0x1100},
      {"choose", 5, 0.0f, 0.0f, 0, 0x1000},
      {"the stick left at the threshold", 40, -0.8f, 0.0f},
      {"the stick left past the threshold", 40, std::nextafter(-0.8f, -1.0f), 0.0f, 0, 0, 3, 3, 0, 0, 0, 0, 0, 6,
       0, 0, 0, 0, 0},
      {"the stick left, held, same direction", 40, -0.9f, 0.0f, 0, 0, 3, 3, 0, 0xFF},
      {"the left pad button", 40, 0.0f, 0.0f, 0, 0x0001},
      {"the stick right", 40, 0.95f, 0.3f, 0, 0, 3, 3, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 2},
      {"R", 40, 0.0f, 0.0f, 0, 0x0020},
      {"down by the stick", 40, 0.0f, -0.61f},
      {"down by the pad", 8, 0.0f, 0.0f, 0x0004, 0, 7, 7},
      {"up by the stick", 8, 0.0f, 0.7f, 0, 0, 0, 0},
      {"up by the stick, a NaN across", 40, -std::numeric_limits<f32>::quiet_NaN(), 0.7f, 0, 0, 4, 4},
      {"down with the latch set", 40, 0.0f, -0.9f, 0, 0, 3, 3, 1},
      {"repeat released", 40, 0.0f, -0.9f, 0, 0, 3, 3, 1, 0, 1, 0, 7, 6},
      {"a first push at the bottom slot", 40, 0.0f, -0.9f, 0, 0, 9, 9},
      {"a continued push at the bottom, counting", 40, 0.0f, -0.9f, 0, 0, 9, 9, 0, 0, 1, 2, 4, 3},
      {"a continued push at the top, scrolling", 40, 0.0f, 0.9f, 0, 0, 0, 0, 0, 0, 0xFF, 5, 4, 3},
      {"a continued push at the top, the count at 0", 40, 0.0f, 0.9f, 0, 0, 0, 0, 0, 0, 0xFF, 0, 4, 3},
      {"at the bottom of ten", 10, 0.0f, -0.9f, 0, 0, 9, 9},
      {"one trophy", 1, 0.0f, -0.9f, 0, 0, 0, 0},
      {"page on", 40, 0.0f, 0.0f, 0x0400},
      {"page on near the end", 40, 0.0f, 0.0f, 0x0400, 0, 3, 3, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 1, 0, 0},
      {"page back", 40, 0.0f, 0.0f, 0x0800},
      {"page back near the start", 40, 0.0f, 0.0f, 0x0800, 0, 3, 3, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 1, 0, 0},
      {"infinities", 40, -std::numeric_limits<f32>::infinity(), std::numeric_limits<f32>::infinity()},
      {"negative zeros", 40, -0.0f, -0.0f, 0, 0, 3, 2},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The case's name decides its ring: a name with "near" in it starts at position 30 for page on
    // and 35 for page back. Of 40 trophies, the last is then on row 9 or the first on row 5.
    // Renaming such a case changes what it tests.
    const bool near_edge = std::string_view(k.what).find("near") != std::string_view::npos;
    // A total of 0 would divide by zero when the positions are wrapped, so the ring is built with
    // 1. The answer set further down then gives the function the real 0.
    set_rows(c, 12, near_edge ? (k.held == 0x0400 ? 30 : 35) : 17, k.total == 0 ? 1 : k.total);
    rt::write32(c, 0x804D7838, 0x80A5C000);
    set_f32(c, kSticks, k.x);
    set_f32(c, kSticks + 4, k.y);
    lk::set_answer(c, kTotalSlot, k.total);
    lk::set_answer(c, kHeldSlot, k.held);
    lk::set_answer(c, kPressedSlot, k.pressed);
    lk::set_answer(c, kExitSlot, k.exit);
    lk::set_answer(c, kStepSlot, k.stepping);
    const u8 input[] = {k.cursor, k.highlighted, 0, k.latch, k.last_d, k.last_e, k.hold, k.edge, k.threshold};
    // The nine bytes fill +0x0C to +0x14 of the input block, starting with the cursor and ending
    // with the threshold. The first one replaces the cursor of 3 that the ring's set-up wrote.
    for (u32 i = 0; i < std::size(input); ++i) rt::write8(c, kInput + 0x0C + i, input[i]);
    rt::write8(c, kList + 0x29B, k.column);
    rt::write8(c, kList + 0x29D, k.glide_length);
    rt::write8(c, kList + 0x29E, k.glide);
    rt::write8(c, kList + 0x29F, k.step_left);
    rt::write8(c, kList + 0x2A0, k.pause);
    // The cursor's joint has flag 0x40 already set when the cursor starts on slot 0 and clear
    // otherwise, so moving it is tried from both states.
    rt::write32(c, kCursor + 0x14, k.cursor == 0 ? 0x40 : 0);
    b.check(k.what, kInputProc, {0x80A5B000});
  });
}

}  // namespace
}  // namespace korv::game::ty_list_rows_lockstep_test
