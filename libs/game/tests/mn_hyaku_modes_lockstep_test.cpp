// The multi-man select's procs and builder in lockstep against guest code
// written from their steps, in both floating-point modes: a step poses the
// model at its mode's frame and back at the frame it was at, rounded to a
// single (frames that round, overflow, underflow, NaNs, infinities and -0,
// over the rounding modes), on every mode and past the last; the other
// input cases; the opening's exact last frame and the closing's "from the
// last frame on", both ordered (NaNs, -0 against +0); and the builder,
// whose text goes to the record the GObj names; the idle proc and the entry.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_hyaku_modes_lockstep();

namespace korv::game::mn_hyaku_modes_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kInput = 0x8024C68C, kClosing = 0x8024C9F0, kIdle = 0x8024CA50, kOpening = 0x8024CAC8;
constexpr u32 kBuilder = 0x8024CB94, kEntry = 0x8024CD64, kStackWords = 0x80B5C000;
constexpr u32 kConst = 0x80B58000, kFrame = 0x80B59000;
constexpr u32 kGObj = 0x80B51000, kJoint = 0x80B52000, kData = 0x80B53000, kOtherData = 0x80B53100;
constexpr u32 kProc = 0x80B54000, kNewGObj = 0x80B55000, kNewJoint = 0x80B56000;
constexpr u32 kModeFrames = 0x803EF680, kVals = 0x804D5020, kOpeningLast = 0x803EF66C, kClosingLast = 0x803EF678;
constexpr u32 kLock = 0x804D6BC8, kMenu = 0x804A04F0, kModel = 0x804D6C58, kGroupByte = 0x804D783F;
constexpr u32 kEvents = 1, kPort = 2, kNewProc = 3, kCreated = 4, kLoaded = 5, kAllocated = 6;

// The two differ in the top fraction bit: set it is quiet, clear it is signalling, and only the
// signalling one raises an invalid operation when it is rounded to single.
constexpr u64 kQuietNaN = 0x7FF8000000000123ull, kSignallingNaN = 0x7FF0000000000456ull;
constexpr u64 kThird = 0x3FD5555555555555ull;          // needs rounding
// This is 1 plus one and a half single steps. Nearest rounding takes the even neighbour, so it
// goes up to 0x3F800002.
constexpr u64 kHalfwayUp = 0x3FF0000030000000ull;      // halfway between two singles, odd below
// This is 1 plus half a single step, so the tie goes down to exactly 1.0.
constexpr u64 kHalfwayEven = 0x3FF0000010000000ull;    // halfway, even below
// Exactly midway between the largest single and 2^128. Rounding toward zero gives the largest
// single instead of infinity.
constexpr u64 kPastFloatMax = 0x47EFFFFFF0000000ull;   // rounds to infinity in nearest
// Just above 2^-127, so nearest gives the denormal 0x00400000 and rounding upward gives
// 0x00400001.
constexpr u64 kTinySingle = 0x3800000000000001ull;     // a denormal single after rounding

u64 bits(f64 v) { return std::bit_cast<u64>(v); }

// The frame stand-ins answer the double the test chose.
template <u32 Target, u32 Ints>
void frame_answer(rt::Cpu& c) {
  // The call is logged first and f1 is set afterwards. The second half of the pair gets -55.0, a
  // value unlike the frame, so code that carries that half along can be told apart.
  lk::stand_in<Target, Ints>(c);
  c.regs.fpr[1] = {std::bit_cast<f64>(rt::read64(c, kFrame)), -55.0};
}

// Each new text its own address, counted in the guest log so that both runs
// answer alike.
void text_create(rt::Cpu& c) {
  const u32 n = rt::read32(c, lk::kLog);
  lk::stand_in<0x803A5ACC, 2, 0, 4>(c);
  c.regs.gpr[3] = 0x80B70000 + 0x100 * n;
}

// The sections' call: r3 to r8 logged, then r9, r10 and the two stack words
// of the caller's parameter area beside it.
void load_sections(rt::Cpu& c) {
  // Read before logging, so that the four extra words go in the row of this very call: with n at 2
  // they start at 0x80B5C020.
  const u32 n = rt::read32(c, lk::kLog);
  const u32 sp = c.regs.gpr[1];
  // The parameter area begins 8 bytes above the stack pointer, after the back chain and the saved
  // link register, so these are the ninth and tenth integer arguments.
  const u32 words[4] = {c.regs.gpr[9], c.regs.gpr[10], rt::read32(c, sp + 8), rt::read32(c, sp + 12)};
  lk::stand_in<0x80016AF0, 6>(c);
  for (u32 i = 0; i < 4; ++i) rt::write32(c, kStackWords + 16 * n + 4 * i, words[i]);
}

// GoogleTest builds a new fixture for each test, so the bench, its ports and the planted memory
// start afresh every time. Within one test they are shared by all cases.
struct HyakuModesLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  HyakuModesLockstep() {
    bench.load(guest_code_mn_hyaku_modes_lockstep());
    bench.register_unit("vantor/mn/mnhyaku");
    bench.register_port(0x803A5ACC, text_create, rk::r3);
    bench.register_port(0x803A6368, lk::stand_in<0x803A6368, 2>, rk::none);
    bench.register_port(0x803A5CC4, lk::stand_in<0x803A5CC4, 1>, rk::none);
    bench.register_port(0x8022F298, frame_answer<0x8022F298, 1>, rk::f1);
    bench.register_port(0x8022EC18, frame_answer<0x8022EC18, 3>, rk::f1);
    bench.register_port(0x8036F8BC, lk::stand_in<0x8036F8BC, 1, 0, 1>, rk::none);
    bench.register_port(0x80370928, lk::stand_in<0x80370928, 1>, rk::none);
    bench.register_port(0x8022F3D8, lk::stand_in<0x8022F3D8, 3>, rk::none);
    bench.register_port(0x80229624, lk::stand_in<0x80229624, 1, kEvents>, rk::r3);
    bench.register_port(0x80024030, lk::stand_in<0x80024030, 1>, rk::none);
    bench.register_port(0x80229894, lk::stand_in<0x80229894, 3>, rk::none);
    bench.register_port(0x802295AC, lk::stand_in<0x802295AC, 0, kPort>, rk::r3);
    bench.register_port(0x801677E8, lk::stand_in<0x801677E8, 1>, rk::none);
    bench.register_port(0x80229860, lk::stand_in<0x80229860, 1>, rk::none);
    bench.register_port(0x80390228, lk::stand_in<0x80390228, 1>, rk::none);
    bench.register_port(0x8038FE24, lk::stand_in<0x8038FE24, 1>, rk::none);
    bench.register_port(0x8038FD54, lk::stand_in<0x8038FD54, 3, kNewProc>, rk::r3);
    bench.register_port(0x803901F0, lk::stand_in<0x803901F0, 3, kCreated>, rk::r3);
    bench.register_port(0x80370E44, lk::stand_in<0x80370E44, 1, kLoaded>, rk::r3);
    bench.register_port(0x80390A70, lk::stand_in<0x80390A70, 3>, rk::none);
    bench.register_port(0x8039069C, lk::stand_in<0x8039069C, 4>, rk::none);
    bench.register_port(0x8036FB5C, lk::stand_in<0x8036FB5C, 4>, rk::none);
    bench.register_port(0x8037F1E4, lk::stand_in<0x8037F1E4, 1, kAllocated>, rk::r3);
    bench.register_port(0x80390B68, lk::stand_in<0x80390B68, 4>, rk::none);
    bench.register_port(0x80026F2C, lk::stand_in<0x80026F2C, 1>, rk::none);
    bench.register_port(0x8002702C, lk::stand_in<0x8002702C, 4>, rk::none);
    bench.register_port(0x80027168, lk::stand_in<0x80027168, 0>, rk::none);
    bench.register_port(0x80027648, lk::stand_in<0x80027648, 0>, rk::none);
    bench.register_port(0x80016AF0, load_sections, rk::none);
    bench.register_port(0x800237A8, lk::stand_in<0x800237A8, 3>, rk::r3);
    const f32 k[7] = {-9.5f, 9.1f, 17.0f, 364.68332f, 38.387718f, 0.0521f, 0.0f};
    for (u32 i = 0; i < 7; ++i) rt::write32(cpu(), kConst + 4 * i, std::bit_cast<u32>(k[i]));
    // The modes' frames, then what lies past the sixth.
    const u32 frames[8] = {std::bit_cast<u32>(0.0f), std::bit_cast<u32>(10.5f), 0x80000000, 0x7FC00001,
                           0x7F800001, std::bit_cast<u32>(-3.25f), 0x00000001, 0xFF800000};
    for (u32 i = 0; i < 8; ++i) rt::write32(cpu(), kModeFrames + 4 * i, frames[i]);
    // A full 256 entries, so a byte cursor cannot index past the table. Stepping by 7 makes them
    // all different, and the first nineteen have the top bit set, which exposes a sign extension.
    for (u32 i = 0; i < 256; ++i) rt::write8(cpu(), kVals + i, u8(0x80 + 7 * i));
    rt::write32(cpu(), kModel, kGObj);
    rt::write32(cpu(), kGObj + 0x28, kJoint);
    rt::write32(cpu(), kGObj + 0x2C, kData);
    rt::write32(cpu(), kNewGObj + 0x28, kNewJoint);
    // The new GObj names kOtherData while the allocator answers kData. Keeping the two apart shows
    // which record the builder goes through when it stores or frees a text.
    rt::write32(cpu(), kNewGObj + 0x2C, kOtherData);
    rt::write8(cpu(), kGroupByte, 0xFE);
    rt::write8(cpu(), kProc + 0x0D, 0xC9);
    lk::set_answer(cpu(), kNewProc, kProc);
    lk::set_answer(cpu(), kCreated, kNewGObj);
    lk::set_answer(cpu(), kLoaded, kNewJoint);
    lk::set_answer(cpu(), kAllocated, kData);
    // The top bit is set so that a port narrowed to a byte on its way to the next call would
    // arrive as 3 and differ.
    lk::set_answer(cpu(), kPort, 0x80000003);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Sets what the tests have in common before a run. The text goes into both records, since the
  // input proc reaches kData through the model and the builder's new GObj names kOtherData; 0
  // stands for no text to free. Clearing the log matters because text addresses and stack-word
  // rows are derived from its count.
  void prepare(u64 frame, u32 fpscr, u32 text) {
    rt::write64(cpu(), kFrame, frame);
    rt::write32(cpu(), kData + 4, text);
    rt::write32(cpu(), kOtherData + 4, text);
    cpu().regs.fpscr = fpscr;
    lk::clear_log(cpu());
  }
};

// Frames the model may be at, as the double the stepper hands back.
const std::vector<std::pair<const char*, u64>> kFrames = {
    {"12.5", bits(12.5)},          {"a third", kThird},
    {"halfway up", kHalfwayUp},    {"halfway even", kHalfwayEven},
    {"-0", bits(-0.0)},            {"+inf", bits(std::numeric_limits<f64>::infinity())},
    {"-inf", bits(-std::numeric_limits<f64>::infinity())},
    {"quiet NaN", kQuietNaN},      {"signalling NaN", kSignallingNaN},
    {"1e300", bits(1e300)},        {"-1e300", bits(-1e300)},
    {"past the largest single", kPastFloatMax},
    {"1e-50", bits(1e-50)},        {"a denormal single", kTinySingle},
    {"-1.0", bits(-1.0)}};

// One left or right step. The frame is kept as raw bits so that NaN payloads and the sign of zero
// survive, and fpscr is the status register the run starts with.
struct StepCase {
  std::string what;
  u32 events;
  u8 cursor;
  u64 frame;
  u32 fpscr, text;
};

TEST_F(HyakuModesLockstep, AStepPosesTheModeAndTheRoundedFrameOverFramesModesAndRounding) {
  std::vector<StepCase> cases;
  // From cursor 2 a left step lands on mode 1 and a right step on mode 3, whose planted frame is a
  // NaN. Fifteen frames in two directions make thirty cases.
  for (const auto& [name, frame] : kFrames)
    for (const u32 events : {0x4u, 0x8u})
      cases.push_back({fmt::format("{} {}", events == 4 ? "left" : "right", name), events, 2, frame, 0, 0x80B6F000});
  // Covers the wraps at 0 and 5, then cursors past the last mode. Events 0xC sets left and right
  // together, which shows which one is tested first.
  for (const u8 cursor : {0, 1, 2, 3, 4, 5, 6, 7, 0x80})
    for (const u32 events : {0x4u, 0x8u, 0xCu})
      cases.push_back({fmt::format("events {:#x} on mode {}", events, cursor), events, cursor, kThird, 0, 0});
  // These are the low two bits of the status register: 1 rounds toward zero, 2 up and 3 down. Mode
  // 0, nearest, is already used by the cases above.
  for (const u32 rounding : {1u, 2u, 3u})
    for (const u64 frame : {kThird, kPastFloatMax, kTinySingle, bits(-1e300)})
      cases.push_back({fmt::format("rounding mode {} frame {:#x}", rounding, frame), 8, 4, frame, rounding, 0});
  // The register starts with the summary, overflow and inexact flags set. They are sticky, so the
  // invalid operation raised by the signalling NaN must add to them and not replace them.
  cases.push_back({"sticky flags before", 4, 0, kSignallingNaN, 0x92000000, 0x80B6F000});
  // Enables the invalid-operation exception. In that state rounding a signalling NaN leaves the
  // target register unwritten, so the old register contents matter.
  cases.push_back({"invalid enabled", 8, 1, kSignallingNaN, 0x00000080, 0});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const StepCase& k) {
    prepare(k.frame, k.fpscr, k.text);
    // Written for every run, because a step stores the moved cursor back here.
    rt::write8(cpu(), kData, k.cursor);
    rt::write16(cpu(), kLock, 0);
    lk::set_answer(cpu(), kEvents, k.events);
    testing::expect_clean_check(bench, checked, k.what, kInput, {0x80B5E000});
  });
}

struct InputCase {
  std::string what;
  u16 lock;
  u32 events;
  u8 cursor;
};

// The handled buttons are 0x4, 0x8, 0x10 and 0x20, so 0xFFFFFFC3 sets every bit except those four.
// Confirm is pressed as 0x1C, together with both steps, to show that it goes before them. Lock
// 0x8000 is non-zero but negative when read as signed.
TEST_F(HyakuModesLockstep, TheOtherInputCasesAndTheLock) {
  std::vector<InputCase> cases = {{"locked", 1, 0x3F, 0},        {"locked 0x8000", 0x8000, 0x3F, 0},
                                  {"back wins", 0, 0x3F, 3},     {"nothing handled", 0, 0xFFFFFFC3, 3},
                                  {"no input", 0, 0, 3}};
  for (const u8 cursor : {0, 5, 6, 0xFF}) cases.push_back({fmt::format("confirm on {}", cursor), 0, 0x1C, cursor});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const InputCase& k) {
    prepare(bits(1.0), 0, 0);
    rt::write8(cpu(), kData, k.cursor);
    rt::write16(cpu(), kLock, k.lock);
    // Marks the fields behind the lock with non-zero values, so that a write there, or its
    // absence, can be told from the start.
    rt::write16(cpu(), kLock + 2, 0x8888);
    rt::write32(cpu(), kLock + 4, 0x99999999);
    lk::set_answer(cpu(), kEvents, k.events);
    testing::expect_clean_check(bench, checked, k.what, kInput, {0x80B5E000});
  });
}

struct EndCase {
  std::string what;
  u64 frame;
  u32 last;
};

// Frames reached against last frames: equal, either side, NaNs, zeros of
// both signs and infinities.
std::vector<EndCase> end_cases() {
  // Each of the nine frames reached is paired with each of the five last frames, making 45 cases.
  // -0 and +0 must count as equal, and a NaN on either side must match nothing, even another NaN.
  std::vector<EndCase> cases;
  const std::vector<std::pair<const char*, u32>> lasts = {
      {"30", std::bit_cast<u32>(30.0f)}, {"+0", 0}, {"-0", 0x80000000}, {"NaN", 0x7FC00000}, {"+inf", 0x7F800000}};
  const std::vector<std::pair<const char*, u64>> reached = {
      {"30", bits(30.0)},         {"29.999999", bits(29.999999)}, {"30.000001", bits(30.000001)},
      {"+0", bits(0.0)},          {"-0", bits(-0.0)},             {"quiet NaN", kQuietNaN},
      {"signalling NaN", kSignallingNaN}, {"+inf", bits(std::numeric_limits<f64>::infinity())},
      {"-inf", bits(-std::numeric_limits<f64>::infinity())}};
  for (const auto& [ln, last] : lasts)
    for (const auto& [rn, frame] : reached) cases.push_back({fmt::format("frame {} last {}", rn, ln), frame, last});
  return cases;
}

TEST_F(HyakuModesLockstep, TheOpeningHandsOverOnItsLastFrameExactlyOrClosesOnLeaving) {
  both_fp_modes::for_cases_in_both_fp_modes(end_cases(), [&](const EndCase& k) {
    // Menu 33 is the menu's own number and 9 stands for having left it, so every pair of frames is
    // tried staying and leaving. Preparing inside the loop restores the text that a run on leaving
    // frees.
    for (const u8 menu : {33, 9}) {
      prepare(k.frame, 0, 0x80B6F000);
      rt::write32(cpu(), kOpeningLast, k.last);
      rt::write8(cpu(), kMenu, menu);
      rt::write8(cpu(), kProc + 0x0D, 0xC9);
      testing::expect_clean_check(bench, checked, fmt::format("{} menu {}", k.what, menu), kOpening, {kGObj});
    }
  });
}

// Uses the same pairs as the opening, but with a different outcome once the end is passed: at
// 30.000001 against 30 the closing frees the model, while the opening does not hand over. A NaN
// frees nothing, since an ordered comparison with it is false.
TEST_F(HyakuModesLockstep, TheClosingFreesFromItsLastFrameOn) {
  both_fp_modes::for_cases_in_both_fp_modes(end_cases(), [&](const EndCase& k) {
    prepare(k.frame, 0, 0);
    rt::write32(cpu(), kClosingLast, k.last);
    testing::expect_clean_check(bench, checked, k.what, kClosing, {kGObj});
  });
}

struct MenuCase {
  std::string what;
  u32 mode;
  u8 menu;
};

TEST_F(HyakuModesLockstep, TheIdleProcWaitsWhileShownAndClosesOnLeaving) {
  // 0xA1 is 33 with the top bit set, so it counts as another menu only if the whole byte is
  // compared.
  const std::vector<MenuCase> cases = {{"menu 33", 0, 33}, {"menu 9", 0, 9}, {"menu 0xA1", 0, 0xA1}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const MenuCase& k) {
    prepare(bits(1.0), 0, 0x80B6F000);
    rt::write8(cpu(), kMenu, k.menu);
    rt::write8(cpu(), kProc + 0x0D, 0x0F);
    testing::expect_clean_check(bench, checked, k.what, kIdle, {kGObj});
  });
}

TEST_F(HyakuModesLockstep, TheEntrySetsTheMenuTheBanksAndTheSectionsAndPassesTheModeByte) {
  bench.register_port(kBuilder, lk::stand_in<kBuilder, 1>, rk::none);
  const std::vector<MenuCase> cases = {{"mode 0 from menu 1", 0, 0x01},
                                       {"mode 0x12345603 from menu 0xC4", 0x12345603, 0xC4}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const MenuCase& k) {
    prepare(bits(1.0), 0, 0);
    // Guest memory is big-endian, so the menu number is the top byte: 0xC4 makes the word
    // 0xC4ABCDEF. The other three bytes are filled to show which of them the entry changes.
    rt::write32(cpu(), kMenu, u32(k.menu) << 24 | 0x00ABCDEF);
    rt::write16(cpu(), kLock, 0x8001);
    rt::write32(cpu(), 0x804D6BB8, 0x80B5D000);
    rt::write8(cpu(), kProc + 0x0D, 0x0F);
    testing::expect_clean_check(bench, checked, k.what, kEntry, {k.mode});
  });
}

struct BuildCase {
  std::string what;
  u32 mode;
  u64 frame;
  u32 text;
};

TEST_F(HyakuModesLockstep, TheBuilderPosesTheFirstModeAndDescribesItThroughTheGObjsRecord) {
  std::vector<BuildCase> cases;
  // The last two values have junk above the low byte and stand for modes 3 and 5.
  for (const u32 mode : {0u, 1u, 2u, 3u, 4u, 5u, 0x12345603u, 0xFFFFFF05u})
    cases.push_back({fmt::format("mode {:#x}", mode), mode, kThird, 0});
  for (const auto& [name, frame] : kFrames) cases.push_back({fmt::format("frame {}", name), 2, frame, 0x80B6F000});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const BuildCase& k) {
    prepare(k.frame, 0, k.text);
    // The record named by the GObj starts with 4 as its mode, so a mode read from there differs
    // from the one passed in, except in the case for mode 4.
    rt::write8(cpu(), kOtherData, 4);
    rt::write8(cpu(), kProc + 0x0D, 0xC9);
    testing::expect_clean_check(bench, checked, k.what, kBuilder, {k.mode});
  });
}

}  // namespace
}  // namespace korv::game::mn_hyaku_modes_lockstep_test
