// The pedestal scene's level input on the unit's fixture, one table of
// frames over every path (the back request, the reset and the leave on the
// 0x0200 button, the wait, the refusal, the maximum, the confirmation, the
// lowering and the raising by stick, held button and pressed button, and the
// idle pose), each checked call by call with its arguments and its own call
// site, the level display and the chance display inlined once per edit. Also
// the confirmation's store order and pass fields, the chance display's
// arithmetic and its clamp, the records read again after the first call, and
// the music proc.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ppc/fp.h"
#include "ty_figupon_fixture.h"
#include "ty_figupon_reader_calls.h"

namespace korv::game::ty_figupon_level_input_reader_test {
namespace {

using namespace ty_figupon_fixture;
using ty_figupon_reader::expect_calls;
using ty_figupon_reader::Want;

// kInput and kMusicProc are the two functions run here. kSpending is only an expected argument,
// the proc address of the first setup call in the confirmation.
constexpr u32 kInput = 0x80316C24, kMusicProc = 0x80316BF8, kSpending = 0x80315C44;
constexpr u32 kStick = 0x80305DB0, kBackRequest = 0x8022F218, kBackRules = 0x8022F268, kPressed = 0x80305B88,
              kHeld = 0x80305C44, kUiSound = 0x80024030, kMusic = 0x80023F28, kSetupProc = 0x8038FD54,
              kPassSync = 0x80390CD4;
// Distinct addresses, so the confirmation test can tell which GObj gets which proc. kRecords is
// the first of the proc records that the kSetupProc stub hands out, 0x20 bytes apart.
constexpr u32 kCameraGObj = 0x80660000, kModelGObjSlot = 0x80661000, kGObj3 = 0x80662000, kRecords = 0x80670000;
constexpr u32 kPassWord = 0x804D783C;

// One frame's inputs.
struct Frame {
  const char* what;
  f32 stick = 0.0f;
  u32 back = 0, pressed = 0, held = 0, counter = 500;
  // The level is kept as a raw byte but compared as signed, so a row with 0x80 stands for level
  // -128. A nonzero wait counts down by one per frame and holds back every step after the 0x0200
  // button.
  u8 level = 5, wait = 0;
  i16 missing = 40;
  u32 owned = 60;
};

// Runs the level input on planted calls whose answers come from the current Frame. Each stub reads
// the member `in` when it is called, so set() must run before the function does.
struct LevelInputReading : ::testing::Test {
  FiguponFixture fx{{}};
  u32 procs = 0;
  Frame in;
  LevelInputReading() {
    testing::PortFixture& f = fx.f;
    // The sites in the order of the steps: the update and the chance inlined
    // for the reset, the maximum, the lowering and the raising, then the
    // idle pose.
    std::vector<u32> sites = {kStick, kBackRequest, kUiSound, kBackRules, kPressed, kCounter, kUiSound};
    // One edit's worth of calls. Inserting it four times gives each copy its own sites: copy e
    // owns kReqAnim site e and kDigits sites 2e and 2e + 1. The order here decides the site
    // numbers that update() expects.
    const std::vector<u32> update = {kDigits, kReqAnim, kSetRate, kAnim, kOwned, kDigits, kUiSound};
    sites.insert(sites.end(), update.begin(), update.end());
    // These sites are the counter test, the refusal's buttons and sound, the maximum's button and
    // its counter. They are pressed sites 1 and 2, counter sites 1 and 2 and sound site 3.
    sites.insert(sites.end(), {kCounter, kPressed, kUiSound, kPressed, kCounter});
    sites.insert(sites.end(), update.begin(), update.end());
    sites.insert(sites.end(), {kPressed, kSetupProc, kPassSync, kSetupProc, kPassSync, kSetupProc, kPassSync});
    sites.insert(sites.end(), {kHeld, kPressed});
    sites.insert(sites.end(), update.begin(), update.end());
    sites.insert(sites.end(), {kHeld, kPressed, kCounter});
    sites.insert(sites.end(), update.begin(), update.end());
    sites.insert(sites.end(), {kReqAnim, kSetRate, kAnim});
    plant_calls(f, kInput, sites);
    plant_calls(f, kMusicProc, {kMusic, kRemoveProc});
    for (const u32 a : {kBackRules, kUiSound, kMusic, kPassSync}) f.stub(a);
    // Both halves of the register get the value, so the answer is the same whichever half is read.
    f.stub(kStick, [this](rt::Cpu& c) { c.regs.fpr[1] = {f64(in.stick), f64(in.stick)}; });
    f.stub(kBackRequest, [this](rt::Cpu& c) { c.regs.gpr[3] = in.back; });
    f.stub(kPressed, [this](rt::Cpu& c) { c.regs.gpr[3] = in.pressed; });
    f.stub(kHeld, [this](rt::Cpu& c) { c.regs.gpr[3] = in.held; });
    f.stub(kCounter, [this](rt::Cpu& c) { c.regs.gpr[3] = in.counter; });
    f.stub(kOwned, [this](rt::Cpu& c) { c.regs.gpr[3] = in.owned; });
    // Every setup call returns the next record, so the three pass fields of a confirmation land at
    // different addresses and their store order can be seen.
    f.stub(kSetupProc, [this](rt::Cpu& c) { c.regs.gpr[3] = kRecords + 0x20 * procs++; });
    f.set_u32(kPassWord, 0x00000001);
    f.set_u32(kData + 0x00, kModelGObjSlot);
    f.set_u32(kData + 0x0C, kGObj3);
    // The chance display's constants as the disc holds them.
    f.set_f32(0x804DDEA0, 0.0f);
    f.set_f64(0x804DDEA8, std::bit_cast<f64>(0x4330000080000000ull));
    f.set_f32(0x804DDEB0, 1.0f);
    f.set_f32(0x804DDED0, 100.0f);
    f.set_f32(0x804DDED4, 999.0f);
    f.set_f32(0x804DDED8, 1000.0f);
  }
  // Puts the scene back to a known state and installs the frame's inputs. The tests loop over many
  // frames on one fixture, so without this the recorded calls, the record index and the stored
  // level would carry over.
  void set(const Frame& k) {
    in = k;
    fx.f.clear_calls();
    procs = 0;
    // Zero here lets the input run; BusySceneReadsNothing puts 2 in this byte and nothing is read.
    // A confirmation leaves 1 in it, so it must be cleared for each frame.
    fx.f.set_u8(kData + 0x5C, 0);
    fx.f.set_u8(kData + 0x5E, k.level);
    fx.f.set_u16(kData + 0x54, u16(k.missing));
    fx.f.set_u8(kObjs + 0x28, k.wait);
    fx.f.set_u8(kLeaveFlag, 0);
    // Seeds the byte that holds the pass field with a mixed pattern. A confirmation must turn C5
    // into D5, which shows that the neighbouring bits survive the store.
    for (u32 r = 0; r < 3; ++r) fx.f.set_u8(kRecords + 0x20 * r + 13, 0xC5);
  }
  // Works out the expected chance in tenths of a percent: (5n - 5) / 100 plus missing / (owned +
  // missing), times 1000, cut toward zero. Level 2 with 40 missing and 60 owned gives 0.05 + 0.4,
  // shown as 450. With nothing missing the result is 0 at any level.
  static u32 chance(i32 n, i32 missing, u32 owned) {
    f64 w = n != 0 ? f64(5 * n - 5) : 0.0;
    f64 u;
    if (missing == 0) {
      u = ppc::fmuls(0.0, 1000.0);
    } else {
      // Each step rounds to single precision through the ppc helpers, because the result is cut to
      // an integer and a different rounding could move it by one.
      w = ppc::fdivs(w, 100.0);
      const f64 q = ppc::fdivs(f64(missing), f64(f32(i32(owned) + missing)));
      const f64 s = ppc::fadds(w, q);
      // A sum of 1 or more shows 999, which fits the three digits. An owned count of 0xFFFFFFFF
      // with 1 missing makes the divisor 0, and the infinite quotient ends here too.
      u = s >= 1.0 ? 999.0 : ppc::fmuls(s, 1000.0);
    }
    return u32(ppc::truncate_to_i32(u));
  }
  // The inlined level display and chance display of edit copy e (0 reset,
  // 1 maximum, 2 lowering, 3 raising) at the new level.
  std::vector<Want> update(u32 e, u8 level, f64 frame) const {
    const i32 n = i8(level);
    // The ends of the range override the direction's pose: below level 2 it is 4.0 and at 20 it is
    // 3.0. Between them the caller's frame counts, 2.0 for a lowering and 1.0 for a raising or a
    // maximum.
    const f64 pose = n < 2 ? 4.0 : n == 20 ? 3.0 : frame;
    // The sound sites do not follow the copy number, because the back request, the leave and the
    // refusal own sites 0, 1 and 3.
    const u32 sound_site[] = {2, 4, 5, 6};
    return {{kDigits, {u32(n), 6, 2, 0, 0}, {}, 2 * e},
            {kReqAnim, {joint_at(8)}, {pose}, e},
            {kSetRate, {aobj_at(8)}, {1.0}, e},
            {kAnim, {joint_at(8)}, {}, e},
            {kOwned, {}, {}, e},
            {kDigits, {chance(n, in.missing, in.owned), 9, 3, 2, 0}, {}, 2 * e + 1},
            {kUiSound, {2}, {}, sound_site[e]}};
  }
};

// Takes the left list by value, so the shared prefixes such as head stay unchanged when a row
// extends them.
std::vector<Want> operator+(std::vector<Want> a, const std::vector<Want>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Want kStickCall{kStick, {}, {}, 0}, kBackCall{kBackRequest, {}, {}, 0};
Want pressed(u32 k) { return {kPressed, {}, {}, k}; }
Want held(u32 k) { return {kHeld, {}, {}, k}; }
Want counter(u32 k) { return {kCounter, {}, {}, k}; }

struct Outcome {
  u8 level, wait, leave;
};

TEST_F(LevelInputReading, EveryPathCallsFromItsOwnSites) {
  struct Case {
    Frame in;
    std::vector<Want> calls;
    Outcome out;
  };
  // The calls that open every path except the back request, which returns before the buttons are
  // read.
  const std::vector<Want> head = {kStickCall, kBackCall, pressed(0)};
  // The calls up to the maximum's own counter read. Pressed site 1 is missing because only rows at
  // level 0 reach the refusal's button test.
  const std::vector<Want> past_wait = head + std::vector<Want>{counter(1), pressed(2), counter(2)};
  // The maximum's button was not down, so its counter read is skipped and the confirmation's
  // button test comes next.
  const std::vector<Want> past_max = head + std::vector<Want>{counter(1), pressed(2), pressed(3)};
  // The lowering tries the stick, then the held button, then the pressed one, and stops at the
  // first that answers. Both button reads appear only when none of the three asked for a lowering.
  const std::vector<Want> past_lowering = past_max + std::vector<Want>{held(0), pressed(4)};
  // A maximum is the counter divided by 10 and capped at 20: 199 gives 19 and 0xFFFFFFF0 gives 20.
  // A raise needs ten counts for each level of the new value, so 199 cannot take level 19 to 20.
  // The wait is left at 30 after a refusal, 3 after a single step and 1 after a reset or maximum.
  // The reset row starts with a wait of 2 and still runs, as the 0x0200 button is handled before
  // the wait.
  const std::vector<Case> cases = {
      {{"back request", 0.0f, 1}, {kStickCall, kBackCall, {kUiSound, {0}, {}, 0}, {kBackRules, {}}}, {5, 0, 1}},
      {{"reset", 0.0f, 0, 0x0200, 0, 500, 7, 2}, head + std::vector<Want>{counter(0)} + update(0, 1, 2.0), {1, 1, 0}},
      {{"leave at level 1", 0.0f, 0, 0x0200, 0, 500, 1},
       head + std::vector<Want>{counter(0), {kUiSound, {0}, {}, 1}},
       {1, 0, 1}},
      {{"leave at level -128", 0.0f, 0, 0x0200, 0, 500, 0x80},
       head + std::vector<Want>{counter(0), {kUiSound, {0}, {}, 1}},
       {0x80, 0, 1}},
      {{"leave below 10", 0.0f, 0, 0x0200, 0, 9, 5},
       head + std::vector<Want>{counter(0), {kUiSound, {0}, {}, 1}},
       {5, 0, 1}},
      {{"waiting", 0.5f, 0, 0x0010, 0, 500, 5, 3}, head, {5, 2, 0}},
      {{"refused by the stick", -0.9f, 0, 0, 0, 9, 0},
       head + std::vector<Want>{counter(1), {kUiSound, {3}, {}, 3}},
       {0, 30, 0}},
      {{"refused by a button", 0.0f, 0, 0x1000, 0, 9, 0},
       head + std::vector<Want>{counter(1), pressed(1), {kUiSound, {3}, {}, 3}},
       {0, 30, 0}},
      {{"not refused", 0.15f, 0, 0x2083, 0, 9, 0}, head + std::vector<Want>{counter(1), pressed(1)}, {0, 0, 0}},
      {{"level 0 refused", 0.0f, 0, 0x0004, 0, 500, 0},
       head + std::vector<Want>{counter(1), pressed(1), {kUiSound, {3}, {}, 3}},
       {0, 30, 0}},
      {{"maximum 209", 0.0f, 0, 0x0010, 0, 209, 3}, past_wait + update(1, 20, 1.0), {20, 1, 0}},
      {{"maximum 199", 0.0f, 0, 0x0010, 0, 199, 3}, past_wait + update(1, 19, 1.0), {19, 1, 0}},
      {{"maximum 15", 0.0f, 0, 0x0010, 0, 15, 3}, past_wait + update(1, 1, 1.0), {1, 1, 0}},
      {{"maximum huge", 0.0f, 0, 0x0010, 0, 0xFFFFFFF0, 3}, past_wait + update(1, 20, 1.0), {20, 1, 0}},
      {{"lower by stick", -0.3f, 0, 0, 0, 500, 6}, past_max + update(2, 5, 2.0), {5, 3, 0}},
      {{"lower by held button", 0.0f, 0, 0, 0x0400, 500, 6},
       past_max + std::vector<Want>{held(0)} + update(2, 5, 2.0),
       {5, 3, 0}},
      {{"lower by pressed button", 0.0f, 0, 0x0004, 0, 500, 2}, past_lowering + update(2, 1, 2.0), {1, 3, 0}},
      {{"lower at 1", -0.3f, 0, 0, 0, 500, 1}, past_max, {1, 0, 0}},
      {{"raise by stick", 0.3f, 0, 0, 0, 500, 6},
       past_lowering + std::vector<Want>{counter(3)} + update(3, 7, 1.0),
       {7, 3, 0}},
      {{"raise by held button", 0.0f, 0, 0, 0x0800, 500, 19},
       past_lowering + std::vector<Want>{held(1), counter(3)} + update(3, 20, 1.0),
       {20, 3, 0}},
      {{"raise by pressed button", 0.0f, 0, 0x0008, 0, 500, 1},
       past_lowering + std::vector<Want>{held(1), pressed(5), counter(3)} + update(3, 2, 1.0),
       {2, 3, 0}},
      {{"raise at 20", 0.3f, 0, 0, 0, 500, 20}, past_lowering + std::vector<Want>{counter(3)}, {20, 0, 0}},
      {{"raise past the counter", 0.3f, 0, 0, 0, 199, 19}, past_lowering + std::vector<Want>{counter(3)}, {19, 0, 0}},
      {{"raise at -128", 0.3f, 0, 0, 0, 0xFFFFFFFF, 0x80}, past_lowering + std::vector<Want>{counter(3)}, {0x80, 0, 0}},
      {{"idle at 7", 0.25f, 0, 0, 0, 500, 7},
       past_lowering + std::vector<Want>{held(1),
                                         pressed(5),
                                         {kReqAnim, {joint_at(8)}, {0.0}, 4},
                                         {kSetRate, {aobj_at(8)}, {1.0}, 4},
                                         {kAnim, {joint_at(8)}, {}, 4}},
       {7, 0, 0}},
      {{"idle at 20", 0.15f, 0, 0, 0, 500, 20},
       past_lowering + std::vector<Want>{held(1),
                                         pressed(5),
                                         {kReqAnim, {joint_at(8)}, {3.0}, 4},
                                         {kSetRate, {aobj_at(8)}, {1.0}, 4},
                                         {kAnim, {joint_at(8)}, {}, 4}},
       {20, 0, 0}},
      {{"idle at 1", -0.25f, 0, 0, 0, 500, 1},
       past_lowering + std::vector<Want>{held(1),
                                         pressed(5),
                                         {kReqAnim, {joint_at(8)}, {4.0}, 4},
                                         {kSetRate, {aobj_at(8)}, {1.0}, 4},
                                         {kAnim, {joint_at(8)}, {}, 4}},
       {1, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.in.what);
    set(k.in);
    fx.run(kInput, {kCameraGObj});
    expect_calls(fx, kInput, k.calls);
    EXPECT_EQ(fx.byte(kData + 0x5E), k.out.level);
    EXPECT_EQ(fx.byte(kObjs + 0x28), k.out.wait);
    EXPECT_EQ(fx.byte(kLeaveFlag), k.out.leave);
  }
}

TEST_F(LevelInputReading, BusySceneReadsNothing) {
  set({"busy", 0.9f, 1, 0x0200});
  // Must follow set(), which clears this byte. The frame also carries a back request, so an empty
  // call list shows that the state is tested before any input.
  fx.f.set_u8(kData + 0x5C, 2);
  const auto log = fx.run_logged(kInput, {kCameraGObj});
  EXPECT_TRUE(fx.f.calls().empty());
  EXPECT_TRUE(FiguponFixture::stores(log).empty());
}

TEST_F(LevelInputReading, ConfirmationStartsTheThreeDrawProcsInOrder) {
  // Each of these four buttons confirms by itself. Level 0x83 is negative when signed, yet it
  // confirms, since only level 0 is refused.
  for (const u32 bit : {0x0020u, 0x0040u, 0x0100u, 0x1000u}) {
    SCOPED_TRACE(bit);
    set({"confirm", 0.0f, 0, bit, 0, 500, 0x83});
    // Both fields start at values other than the expected 83 and 001E, so the stores visibly
    // change them.
    fx.f.set_u8(kData + 0x5D, 0);
    fx.f.set_u16(kData + 0x56, 0xFFFF);
    const auto log = fx.run_logged(kInput, {kCameraGObj});
    expect_calls(fx, kInput,
                 std::vector<Want>{kStickCall,
                                   kBackCall,
                                   pressed(0),
                                   counter(1),
                                   pressed(2),
                                   pressed(3),
                                   {kSetupProc, {kModelGObjSlot, kSpending, 0}, {}, 0},
                                   {kPassSync, {kModelGObjSlot}, {}, 0},
                                   {kSetupProc, {kGObj3, kFirstJointProc, 0}, {}, 1},
                                   {kPassSync, {kGObj3}, {}, 1},
                                   {kSetupProc, {kCameraGObj, kSequence, 0}, {}, 2},
                                   {kPassSync, {kCameraGObj}, {}, 2}});
    // Level copy, timer, the first two pass fields, the state, the last pass field.
    EXPECT_EQ(FiguponFixture::stores(log),
              (std::vector<std::string>{
                  fmt::format("{:08X}: 83", kData + 0x5D), fmt::format("{:08X}: 001E", kData + 0x56),
                  fmt::format("{:08X}: D5", kRecords + 13), fmt::format("{:08X}: D5", kRecords + 0x20 + 13),
                  fmt::format("{:08X}: 01", kData + 0x5C), fmt::format("{:08X}: D5", kRecords + 0x40 + 13)}));
  }
}

TEST_F(LevelInputReading, ConfirmationNeedsALevel) {
  // Level 0 with a counter of 10 or more is refused before the confirmation.
  set({"level 0", 0.0f, 0, 0x0020, 0, 500, 0});
  fx.run(kInput, {kCameraGObj});
  EXPECT_TRUE(fx.calls_to(kSetupProc).empty());
  // The wait of 30 is the refusal's mark, so the frame ended there and did not merely miss the
  // button.
  EXPECT_EQ(fx.byte(kObjs + 0x28), 30u);
}

TEST_F(LevelInputReading, ChanceDisplayAcrossLevelsAndMissingCounts) {
  struct Case {
    u8 level;
    i16 missing;
    u32 owned, shown;
  };
  // The row at level 20 with 1 missing and 1000 owned adds 0.95 and 1/1001, about 950.999 after
  // scaling, and must show 950, not 951. Level 20 with 5 missing of 100 reaches the clamp.
  const Case cases[] = {
      {1, 0, 60, 0},   {20, 0, 60, 0},  {2, 40, 60, 450},    {20, 1, 1000, 950},      {20, 5, 95, 999},
      {11, 3, 7, 800}, {5, -3, 2, 999}, {3, 0x7FFF, 1, 999}, {6, 1, 0xFFFFFFFF, 999},
  };
  for (const u8 mode : {u8(0), u8(1)})
    for (const Case& k : cases) {
      ppc::set_fp_mode(mode);
      SCOPED_TRACE(fmt::format("mode {} level {} missing {} owned {}", mode, k.level, k.missing, k.owned));
      Frame in{"chance", -0.3f};
      // The stick lowers the level by one before the display is worked out, so the frame starts
      // one above the level under test, even at 21.
      in.level = u8(k.level + 1);
      in.missing = k.missing;
      in.owned = k.owned;
      set(in);
      fx.run(kInput, {kCameraGObj});
      const auto digits = fx.calls_to(kDigits);
      ASSERT_EQ(digits.size(), 2u);
      EXPECT_EQ(digits[1].arg(3), chance(k.level, k.missing, k.owned));
      // Seven rows are also held against a number written by hand, so a mistake shared by chance()
      // and the function does not pass unseen. The rows with a negative missing count or an owned
      // count past the signed range rely on chance() alone.
      if (k.shown != 0xFFFFFFFF && k.missing >= 0 && k.owned < 0x80000000u) {
        EXPECT_EQ(digits[1].arg(3), k.shown);
      }
    }
  ppc::set_fp_mode(0);
}

TEST_F(LevelInputReading, DisplayReadsTheRecordAgainAfterTheLevelDigits) {
  // The level digits' call moves the records: the pose comes from the new
  // one, the chance from the one read at the start.
  constexpr u32 kOther = 0x80680100;
  // Offset 0x30 is the slot of joint 8 in the joint list that starts at 0x10. The word at 0x7C of
  // that joint must come back as the argument of kSetRate.
  fx.f.set_u32(kOther + 0x30, 0x80690000);
  fx.f.set_u32(0x80690000 + 0x7C, 0x80691000);
  fx.f.set_u8(kOther + 0x5E, 20);
  // Reading the missing count from this record would show 0 instead of 600.
  fx.f.set_u16(kOther + 0x54, 0);
  u32 seen = 0;
  // Only the first digits call, the one for the level, swaps the record. The second call must
  // leave it alone, as its chance was fixed by then.
  fx.f.stub(kDigits, [&](rt::Cpu& c) {
    if (seen++ == 0) rt::write32(c, kDataWord, kOther);
  });
  set({"raise", 0.3f, 0, 0, 0, 500, 4});
  fx.run(kInput, {kCameraGObj});
  fx.f.set_u32(kDataWord, kData);
  // The raised level was stored in the first record before the swap, so it is found there and not
  // in the new one.
  EXPECT_EQ(fx.byte(kData + 0x5E), 5u);
  const auto req = fx.calls_to(kReqAnim);
  ASSERT_EQ(req.size(), 1u);
  EXPECT_EQ(req[0].arg(3), 0x80690000u);
  EXPECT_EQ(req[0].farg(1), 3.0);  // the new record's level 20
  EXPECT_EQ(fx.calls_to(kSetRate)[0].arg(3), 0x80691000u);
  EXPECT_EQ(fx.calls_to(kAnim)[0].arg(3), 0x80690000u);
  // Nothing missing in the new record, 40 of 100 in the first.
  EXPECT_EQ(fx.calls_to(kDigits)[1].arg(3), chance(5, 40, 60));
  EXPECT_EQ(chance(5, 40, 60), 600u);
}

TEST_F(LevelInputReading, StickDeadZoneAndThresholds) {
  struct Case {
    f32 x;
    i32 change;  // -1 lowered, 0 idle, 1 raised
  };
  // A deflection of 0.25 is still idle in both directions and 0.3 moves the level. NaN must be
  // idle as well, since every ordered comparison with it is false.
  const Case cases[] = {{0.0f, 0}, {0.15f, 0},  {0.1999f, 0}, {0.25f, 0},  {-0.25f, 0},
                        {0.3f, 1}, {-0.3f, -1}, {1.0f, 1},    {-1.0f, -1}, {std::numeric_limits<f32>::quiet_NaN(), 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.x);
    set({"stick", k.x, 0, 0, 0, 500, 9});
    fx.run(kInput, {kCameraGObj});
    EXPECT_EQ(i32(fx.byte(kData + 0x5E)) - 9, k.change);
  }
}

// Builds its own fixture with just the two sites of the music proc, as none of the level input's
// stubs are needed.
TEST(LevelInputReadingMusic, StartsTheTrackAndRemovesItself) {
  FiguponFixture fx{{}};
  plant_calls(fx.f, kMusicProc, {kMusic, kRemoveProc});
  fx.f.stub(kMusic);
  fx.run(kMusicProc, {0x80990000});
  expect_calls(fx, kMusicProc, {{kMusic, {53}, {}, 0}, {kRemoveProc, {kProc}, {}, 0}});
}

}  // namespace
}  // namespace korv::game::ty_figupon_level_input_reader_test
