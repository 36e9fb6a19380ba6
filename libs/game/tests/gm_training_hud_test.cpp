// The training HUD: three-digit numbers, the per-frame HUD proc with the
// menu's animation and the label, the objects' creation and the scene set-up.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "gm_training_fixture.h"

namespace korv::game::gm_training_hud_behaviour {
namespace {

namespace at = gm_training_fixture::at;
using gm_training_fixture::kJointFrames;
using gm_training_fixture::kJoints;
using gm_training_fixture::kLabel;
using gm_training_fixture::kMenu;
using gm_training_fixture::kRows;
using gm_training_fixture::kState;

// Pins down the HUD functions case by case: digit splitting, the kept statistics, each step of the
// per-frame proc, object creation and scene set-up. Every test prepares guest memory and stub
// answers, runs one guest function and compares the recorded calls and the words it left. Where
// the call site matters, branch instructions are planted in the function's first words, so the nth
// planted call returns to offset 4 * n and the return address names both the caller and the branch
// taken. The proc tests share a further fixture that sets a running, unpaused frame; creation and
// set-up use a bare fixture and fill in what they need.
constexpr u32 kOnes = 0x80670000, kTens = 0x80670100, kHundreds = 0x80670200;
constexpr u32 kText = 0x80690000;
// Entries 1 and 22 of the word table of joint frames, at 4 * 1 and 4 * 22.
constexpr u32 kFrame1 = kJointFrames + 4, kFrame22 = kJointFrames + 88;
// The planted address of joint i. It must agree with what the table at kJoints holds, since the
// expectations compare recorded joint arguments with it.
constexpr u32 joint(u32 i) { return 0x80680000 + 0x100 * i; }

using Requests = std::vector<std::pair<u32, f64>>;

struct TrainingHudBehaviour : ::testing::Test, gm_training_fixture::Fixture {
  TrainingHudBehaviour() {
    f.set_u32(kOnes + 8, kTens);
    f.set_u32(kTens + 8, kHundreds);
    for (u32 i = 0; i < 39; ++i) f.set_u32(kJoints + 4 * i, joint(i));
    f.set_u32(kLabel, kText);
  }
  // (joint, frame) of the requests made from the code of `caller` itself (the
  // fixture plants its calls in the function's first words).
  Requests requests(u32 caller) {
    Requests out;
    // A call made by a nested helper returns into that helper and is left out. The window of 0x80
    // holds 32 instruction words, more than the 14 calls of the longest planted list, and ends
    // before the next HUD function begins.
    for (const testing::StubCall& c : f.calls_to(at::TUL_JObjReqAnimAll))
      if (c.lr > caller && c.lr < caller + 0x80) out.push_back({c.arg(3), c.farg(1)});
    return out;
  }
  std::vector<u32> animated(u32 caller) {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls_to(at::TUL_JObjAnimAll))
      if (c.lr > caller && c.lr < caller + 0x80) out.push_back(c.arg(3));
    return out;
  }
  // The inner sum is rounded to single first; the product and the 50 are then joined with one
  // rounding. Writing this as a plain multiply and add would change the last bit for some inputs.
  static f32 label_x(f32 x) { return std::fmaf(12.0f, 9.798828125f + x, 50.0f); }
};

// Division truncates toward zero, so each digit of a negative value carries the sign: -347 gives
// -3, -4, -7. Blanking goes by magnitude, with hundreds blank from -99 to 99 and tens blank from
// -9 to 9. Only the upper end is limited, so 0x80000000, which is -2147483648, leaves a hundreds
// frame of -21474836 and then -4 and -8.
TEST_F(TrainingHudBehaviour, DigitsOfSignedValues) {
  struct Case {
    u32 value;
    f64 hundreds, tens, ones;
  } cases[] = {
      {0, 10, 10, 0},       {9, 10, 10, 9},       {10, 10, 1, 0},        {99, 10, 9, 9},
      {101, 1, 0, 1},       {250, 2, 5, 0},       {u32(-5), 10, 10, -5}, {u32(-9), 10, 10, -9},
      {u32(-10), 10, -1, 0}, {u32(-47), 10, -4, -7}, {u32(-99), 10, -9, -9}, {u32(-100), -1, 0, 0},
      {u32(-347), -3, -4, -7}, {0x80000000, -21474836, -4, -8},
  };
  // The statistic is read for the test at 999 and again for the value.
  plant_calls(f, at::fn_80188738, {at::pl_800412D0, at::pl_800412D0, at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll});
  for (const Case& c : cases) {
    answer(at::pl_800412D0, c.value);
    f.clear_calls();
    run(at::fn_80188738, {kOnes});
    EXPECT_EQ(testing::return_offsets(f, at::fn_80188738, at::pl_800412D0), (std::vector<u32>{4, 8}));
    EXPECT_EQ(requests(at::fn_80188738), (Requests{{kHundreds, c.hundreds}, {kTens, c.tens}, {kOnes, c.ones}}))
        << int32_t(c.value);
    EXPECT_EQ(animated(at::fn_80188738), (std::vector<u32>{kHundreds, kTens, kOnes}));
    EXPECT_EQ(first_args(at::pl_800412D0), std::vector<u32>(2, 0));
  }
}

// A missing link does not shorten the sequence. Joint 0 is passed on with the digit it would have
// shown, so three requests are made even when the starting joint is 0.
TEST_F(TrainingHudBehaviour, DigitJointsFollowTheNextLinksAndStopAtNone) {
  f.set_u32(kTens + 8, 0);
  answer(at::pl_800412D0, 345);
  run(at::fn_80188738, {kOnes});
  EXPECT_EQ(requests(at::fn_80188738), (Requests{{0, 3}, {kTens, 4}, {kOnes, 5}}));
  EXPECT_EQ(animated(at::fn_80188738), (std::vector<u32>{0, kTens, kOnes}));
  f.clear_calls();
  run(at::fn_80188738, {0});
  EXPECT_EQ(requests(at::fn_80188738), (Requests{{0, 3}, {0, 4}, {0, 5}}));
  // The damage number starts from the first child, none without a joint.
  f.set_u32(kRows + 16, 1000);
  f.clear_calls();
  run(at::fn_80188D3C, {0});
  EXPECT_EQ(requests(at::fn_80188D3C), (Requests{{0, 10}, {0, 0}, {0, 0}}));
}

TEST_F(TrainingHudBehaviour, DamageNumberHasNoLimit) {
  constexpr u32 kParent = 0x80671000;
  f.set_u32(kParent + 0x10, kOnes);
  f.set_u32(kParent + 0x08, 0x80672000);  // a sibling link the number must not take
  struct Case {
    u32 value;
    f64 hundreds, tens, ones;
  } cases[] = {{1234, 12, 3, 4}, {999, 9, 9, 9}, {7, 10, 10, 7}, {0, 10, 10, 0}};
  // The hundreds frame is the whole quotient: 1234 gives 12, 3, 4 instead of stopping at 999. The
  // value comes from row 4, so the statistic function must stay uncalled.
  for (const Case& c : cases) {
    f.set_u32(kRows + 16, c.value);
    f.clear_calls();
    run(at::fn_80188D3C, {kParent});
    EXPECT_EQ(requests(at::fn_80188D3C), (Requests{{kHundreds, c.hundreds}, {kTens, c.tens}, {kOnes, c.ones}}))
        << c.value;
    EXPECT_TRUE(f.calls_to(at::pl_800412D0).empty());
  }
}

TEST_F(TrainingHudBehaviour, KeptNumbersKeepTheStatisticEachTime) {
  // Two pairs of a kept value and its flag sit side by side: +0x104 and +0x108 serve fn_80188B3C,
  // +0x10C and +0x110 serve fn_80188910. The table at +0x08 has one word per character, so
  // character 7 is at byte 28.
  constexpr u32 kKeptB = kState + 0x10C, kKeptBSet = kState + 0x110, kBest = kState + 0x08;
  answer(at::Player_GetPlayerCharacter, 7);
  // A statistic of zero makes the function fall back on the kept value. A nonzero one replaces it,
  // as the 321 below does.
  answer(at::pl_8004134C, 0);
  f.set_u32(kKeptB, 1500);
  f.set_u32(kKeptBSet, 1);
  run(at::fn_80188910, {kOnes});
  EXPECT_EQ(f.calls_to(at::pl_8004134C).size(), 1u) << "the kept 1500 is shown as 999 without a second call";
  EXPECT_EQ(requests(at::fn_80188910), (Requests{{kHundreds, 9}, {kTens, 9}, {kOnes, 9}}));
  EXPECT_EQ(word(kBest + 28), 0u) << "a zero statistic is no new best";

  f.clear_calls();
  answer(at::pl_8004134C, 321);
  run(at::fn_80188910, {kOnes});
  // 321 is within the limit, so the value is worked out twice, and each time both the statistic
  // and the character are asked for again.
  EXPECT_EQ(first_args(at::pl_8004134C), (std::vector<u32>{0, 0}));
  EXPECT_EQ(first_args(at::Player_GetPlayerCharacter), (std::vector<u32>{0, 0}));
  EXPECT_EQ(word(kKeptB), 321u);
  EXPECT_EQ(word(kBest + 28), 321u);
  EXPECT_EQ(requests(at::fn_80188910), (Requests{{kHundreds, 3}, {kTens, 2}, {kOnes, 1}}));

  f.clear_calls();
  answer(at::pl_80041300, 0);
  // The same fallback for the other statistic: the zero answer brings up the kept 42, shown as
  // blank, 4, 2. This function has no table per character, hence no character lookup.
  f.set_u32(kState + 0x104, 42);
  f.set_u32(kState + 0x108, 1);
  run(at::fn_80188B3C, {kOnes});
  EXPECT_EQ(first_args(at::pl_80041300), (std::vector<u32>{0, 0}));
  EXPECT_TRUE(f.calls_to(at::Player_GetPlayerCharacter).empty());
  EXPECT_EQ(requests(at::fn_80188B3C), (Requests{{kHundreds, 10}, {kTens, 4}, {kOnes, 2}}));
}

// Starts from plain settings that a test then changes one at a time: item 5 in row 1, mode 0 in
// row 6, joint 1 at x = 0 and no pause. The base constructor has already planted the joints.
struct TrainingHudProc : TrainingHudBehaviour {
  TrainingHudProc() {
    const u32 rows[] = {3, 5, 1, 4, 6, 0, 0};
    for (u32 r = 0; r < 7; ++r) f.set_u32(kRows + 4 * r, rows[r]);
    f.set_f32(joint(1) + 0x38, 0.0f);
    answer(at::gm_GetDbPauseFlag, 0);
  }
  void frame() {
    // Cleared first, so that the counts and positions a test checks belong to this frame alone.
    // Guest memory is kept, so the frame counters carry over from one call to the next.
    f.clear_calls();
    run(at::fn_80188EE8, {0x80123456});
  }
};

// The counter moves from 0 to 10 and from 20 to 30 and rests elsewhere. The cases sit on both
// sides of each bound: 9 becomes 10 and stops, 19 stays, 20 becomes 21, 29 becomes 30 and stops.
// The comparison is unsigned, so 0xFFFFFFFF counts as past 30 and does not wrap to 0.
TEST_F(TrainingHudProc, MenuAnimationFrameCountsOnlyWhileMoving) {
  struct Case {
    u32 before, after;
    bool copied;
  } cases[] = {{0, 1, true},   {9, 10, true},   {10, 10, false}, {15, 15, false}, {19, 19, false},
               {20, 21, true}, {29, 30, true},  {30, 30, false}, {0xFFFFFFFF, 0xFFFFFFFF, false}};
  for (const Case& c : cases) {
    f.set_u32(kFrame22, c.before);
    // A mark that survives only if the counter rested, because entry 1 is written just on frames
    // where entry 22 moved. Joint 1 is then still requested with whatever its entry holds.
    f.set_u32(kFrame1, 0x1234);
    frame();
    EXPECT_EQ(word(kFrame22), c.after) << c.before;
    EXPECT_EQ(word(kFrame1), c.copied ? c.after : 0x1234u) << c.before;
    const Requests r = requests(at::fn_80188EE8);
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(r[0], (std::pair<u32, f64>{joint(22), f64(f32(c.after))})) << c.before;
    EXPECT_EQ(r[1], (std::pair<u32, f64>{joint(1), f64(f32(c.copied ? c.after : 0x1234u))})) << c.before;
  }
}

TEST_F(TrainingHudProc, FramesAreUnsignedExceptTheModeJoint) {
  // 15 is a resting frame. From a moving one, the large value put in entry 1 below would be
  // overwritten before it is used.
  f.set_u32(kFrame22, 15);
  f.set_u32(kFrame1, 0x80000001);
  f.set_u8(kMenu + 0x3, 0xF3);
  f.set_u8(kMenu + 0x0, 0x88);
  // Each word has its top bit set where a signed conversion would give a negative frame. Row 2 is
  // shown plus one, so 0x80000000 becomes 2147483649 before it is rounded to single. Row 6 is the
  // mode and is converted as signed, which turns 0xFFFFFFFF into -1.
  const u32 rows[] = {0xFFFFFFFF, 0, 0x80000000, 0xFFFFFFFE, 0, 0, 0xFFFFFFFF};
  for (u32 r = 0; r < 7; ++r) f.set_u32(kRows + 4 * r, rows[r]);
  frame();
  // The expected values pass through f32 because the frame is a single: 4294967295 is requested as
  // 4294967296.
  EXPECT_EQ(requests(at::fn_80188EE8),
            (Requests{{joint(22), 15},
                      {joint(1), f64(f32(2147483649.0))},
                      {joint(12), 243},
                      {joint(13), f64(f32(4294967295.0))},
                      {joint(23), 136},
                      {joint(34), f64(f32(4294967295.0))},
                      {joint(32), f64(f32(2147483649.0))},
                      {joint(31), f64(f32(4294967294.0))},
                      {joint(26), -1}}));
  EXPECT_EQ(animated(at::fn_80188EE8), (std::vector<u32>{joint(22), joint(1), joint(12), joint(13), joint(23), joint(34),
                                                         joint(32), joint(31), joint(26)}));
}

// The whole port word is compared, so 0x103 does not pass for 3 although its low byte matches. Any
// other mode is passed on as its own frame, including 5, even with port 3.
TEST_F(TrainingHudProc, ModeJointShowsThreeForPortThreeOnly) {
  struct Case {
    u32 mode, port;
    f64 frame;
  } cases[] = {{2, 3, 3}, {2, 2, 2}, {2, 0x103, 2}, {2, 0xFFFFFFFF, 2}, {1, 3, 1}, {0, 3, 0}, {5, 3, 5}};
  for (const Case& c : cases) {
    f.set_u32(kRows + 24, c.mode);
    f.set_u32(kState + 4, c.port);
    frame();
    EXPECT_EQ(requests(at::fn_80188EE8).back(), (std::pair<u32, f64>{joint(26), c.frame})) << c.mode << " " << c.port;
  }
}

TEST_F(TrainingHudProc, LabelFollowsJointOneWithAFusedMultiplyAdd) {
  bool some_case_differs_unfused = false;
  // At -9.798828125 the inner sum is 0 and the label lands exactly on 50. The two hexadecimal
  // literals fix the input bits, which matters where a difference in the last place is being
  // looked for.
  for (const f32 x : {0.0f, 0.1f, -3.3f, 123.456f, -9.798828125f, -0x1.7f3474p+6f, -0x1.693344p+7f}) {
    f.set_f32(joint(1) + 0x38, x);
    frame();
    const f32 fused = label_x(x);
    const f32 unfused = f32(12.0f * f32(9.798828125f + x)) + 50.0f;
    some_case_differs_unfused |= fused != unfused;
    EXPECT_EQ(word(kText), std::bit_cast<u32>(fused)) << x;
    EXPECT_EQ(word(kText + 4), std::bit_cast<u32>(150.0f));
  }
  EXPECT_TRUE(some_case_differs_unfused) << "the cases must tell a fused sequence from a split one";
  EXPECT_TRUE(f.calls_to(at::__assert).empty());
}

TEST_F(TrainingHudProc, NullJointOneAsserts) {
  f.set_u32(kJoints + 4, 0);
  // Throwing leaves the proc at the assertion, so nothing after it runs on the null joint. The
  // call is recorded before the stub's body runs and can still be read after the exception.
  f.stub(at::__assert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
  EXPECT_THROW(frame(), std::runtime_error);
  const auto a = f.calls_to(at::__assert);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), 0x804D4140u);
  EXPECT_EQ(a[0].arg(4), 993u);
  EXPECT_EQ(a[0].arg(5), 0x804D4148u);
}

TEST_F(TrainingHudProc, PauseFlagPicksTheTreeFlagAndTheExtraMessage) {
  // The pause message's site in step 1, the item message's in step 7.
  plant_calls(f, at::fn_80188EE8,
              {at::gm_GetDbPauseFlag, at::TUL_JObjClearFlagsAll, at::TUL_SisLib_803A6368, at::TUL_JObjSetFlagsAll,
               at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::__assert, at::fn_80188738, at::fn_80188910,
               at::fn_80188B3C, at::lbLang_IsSettingUS, at::TUL_SisLib_803A6368, at::fn_80188D3C,
               at::TUL_JObjSetFlags});
  // Item 5 is the one chosen in row 1. The top bit is set to show the sign extension to
  // 0xFFFF8123.
  f.set_u16(at::gmTraining_ItemTable + 2 + 4 * 5, 0x8123);
  answer(at::gm_GetDbPauseFlag, 4);  // the pause byte masked with bit 2
  frame();
  EXPECT_EQ(first_args(at::gm_GetDbPauseFlag), std::vector<u32>{2});
  ASSERT_EQ(f.calls_to(at::TUL_JObjSetFlagsAll).size(), 1u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetFlagsAll)[0].arg(3), joint(3));
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetFlagsAll)[0].arg(4), 0x10u);
  EXPECT_TRUE(f.calls_to(at::TUL_JObjClearFlagsAll).empty());
  EXPECT_EQ(testing::return_offsets(f, at::fn_80188EE8, at::TUL_SisLib_803A6368), (std::vector<u32>{12, 48}));
  std::vector<std::pair<u32, u32>> texts;
  for (const testing::StubCall& c : f.calls_to(at::TUL_SisLib_803A6368)) texts.push_back({c.arg(3), c.arg(4)});
  EXPECT_EQ(texts, (std::vector<std::pair<u32, u32>>{{kText, 30}, {kText, 0xFFFF8123}}));
  // The message comes before the flag.
  size_t text_at = 0, flag_at = 0;
  // Keeps the first text call and the last tree-flag call. Zero stands for not found yet, and the
  // strict comparison below fails if no flag call was seen.
  for (size_t n = 0; n < f.calls().size(); ++n) {
    if (f.calls()[n].target == at::TUL_SisLib_803A6368 && text_at == 0) text_at = n;
    if (f.calls()[n].target == at::TUL_JObjSetFlagsAll) flag_at = n;
  }
  EXPECT_LT(text_at, flag_at);
  const auto one = f.calls_to(at::TUL_JObjSetFlags);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].arg(3), joint(25));
  EXPECT_EQ(one[0].arg(4), 0x10u);

  answer(at::gm_GetDbPauseFlag, 0);
  frame();
  ASSERT_EQ(f.calls_to(at::TUL_JObjClearFlagsAll).size(), 1u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjClearFlagsAll)[0].arg(3), joint(3));
  EXPECT_EQ(f.calls_to(at::TUL_JObjClearFlagsAll)[0].arg(4), 0x10u);
  EXPECT_TRUE(f.calls_to(at::TUL_JObjSetFlagsAll).empty());
  EXPECT_EQ(f.calls_to(at::TUL_SisLib_803A6368).size(), 1u);
  EXPECT_EQ(testing::return_offsets(f, at::fn_80188EE8, at::TUL_SisLib_803A6368), std::vector<u32>{48});
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetFlags).size(), 1u) << "joint 25 is flagged every frame";
}

TEST_F(TrainingHudProc, ItemNineteenHasItsOwnMessageInOneLanguage) {
  struct Case {
    // The override needs both item 19 and a nonzero answer: 19 with 0 falls back to its table
    // entry 0x4013, and 18 with 1 keeps 0x4012. Filling the table with 0x4000 plus the index makes
    // a wrong entry show in the result.
    u32 item, us, message;
  } cases[] = {{19, 1, 23}, {19, 0, 0x4013}, {18, 1, 0x4012}, {0, 0, 0x4000}, {29, 1, 0x401D},
               {19, 2, 23},  {19, 0x80000000, 23}};  // any nonzero answer is the language
  for (u32 i = 0; i < 31; ++i) f.set_u16(at::gmTraining_ItemTable + 2 + 4 * i, u16(0x4000 + i));
  for (const Case& c : cases) {
    f.set_u32(kRows + 4, c.item);
    answer(at::lbLang_IsSettingUS, c.us);
    frame();
    const auto texts = f.calls_to(at::TUL_SisLib_803A6368);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].arg(3), kText);
    EXPECT_EQ(texts[0].arg(4), c.message) << c.item << " " << c.us;
  }
}

TEST_F(TrainingHudProc, NumbersGetTheirJointsInOrder) {
  // The ones digit of each number is the joint given (the damage one: its child).
  f.set_u32(joint(27) + 0x10, kOnes);
  f.set_u32(kRows + 16, 6);
  answer(at::pl_800412D0, 7);
  frame();
  // The ones digit is requested last, so the last request names the joint that was handed over.
  EXPECT_EQ(requests(at::fn_80188738).back().first, joint(9));
  EXPECT_EQ(requests(at::fn_80188910).back().first, joint(5));
  EXPECT_EQ(requests(at::fn_80188B3C).back().first, joint(19));
  EXPECT_EQ(requests(at::fn_80188D3C), (Requests{{kHundreds, 10}, {kTens, 10}, {kOnes, 6}}));
  // In that order, between the label and the remaining joints.
  std::vector<u32> callers;
  // Reduces the animation calls to a list of callers with repeats in a row merged. The proc
  // therefore appears three times, around the two places where it hands over to the number
  // helpers.
  for (const testing::StubCall& c : f.calls_to(at::TUL_JObjAnimAll))
    for (u32 fn : {at::fn_80188738, at::fn_80188910, at::fn_80188B3C, at::fn_80188D3C, at::fn_80188EE8})
      if (c.lr > fn && c.lr < fn + 0x80 && (callers.empty() || callers.back() != fn)) callers.push_back(fn);
  EXPECT_EQ(callers, (std::vector<u32>{at::fn_80188EE8, at::fn_80188738, at::fn_80188910, at::fn_80188B3C,
                                       at::fn_80188EE8, at::fn_80188D3C, at::fn_80188EE8}));
}

TEST_F(TrainingHudBehaviour, DigitRequestsReturnToTheirBranchesSites) {
  // The guest code as one bl per request of the steps, in their order: the
  // hundreds blank, the tens blank, the tens below a hundred, the hundreds,
  // the tens at a hundred and more, the ones.
  for (u32 a = at::fn_80188738; a < at::fn_80188738 + 0x40; a += 4) f.set_u32(a, 0x60000000);
  u32 pc = at::fn_80188738;
  const auto plant = [&](u32 target) {
    f.set_u32(pc, bl_word(pc, target));
    pc += 4;
    // Returns the address after the branch, which is the return address a call from this site
    // records.
    return pc;
  };
  plant(at::pl_800412D0);
  plant(at::TUL_JObjAnimAll);
  std::vector<u32> sites;
  for (u32 k = 0; k < 6; ++k) sites.push_back(plant(at::TUL_JObjReqAnimAll));
  struct Case {
    u32 value;
    // Indices into the six sites in the order given above. 45 takes 0, 2, 5: hundreds blank, tens
    // below a hundred, ones. Negative values choose by magnitude, and 5000 takes the same path as
    // 100 because it is shown as 999.
    std::vector<u32> sites;
  } cases[] = {{5, {0, 1, 5}}, {45, {0, 2, 5}}, {100, {3, 4, 5}}, {u32(-5), {0, 1, 5}}, {u32(-100), {3, 4, 5}},
               {5000, {3, 4, 5}}};
  for (const Case& c : cases) {
    answer(at::pl_800412D0, c.value);
    f.clear_calls();
    run(at::fn_80188738, {kOnes});
    std::vector<u32> got;
    for (const testing::StubCall& r : f.calls_to(at::TUL_JObjReqAnimAll)) {
      // A return address that matches no site ends at 6, which no case expects, so a stray call
      // fails the comparison.
      u32 n = 0;
      while (n < sites.size() && sites[n] != r.lr) ++n;
      got.push_back(n);
    }
    EXPECT_EQ(got, c.sites) << int32_t(c.value);
  }
}

TEST(TrainingHudObjects, CreationWiresTheMenuAndTheHud) {
  gm_training_fixture::Fixture t;
  constexpr u32 kSymbol = 0x806A0000, kModel = 0x806A0100, kRootDesc = 0x806A0200, kRoot = 0x806A0300;
  constexpr u32 kMenuObj = 0x806C0000, kHudObj = 0x806C1000;
  // Creation follows three pointers, from the global to the symbol to the model to its root
  // description. The root description is what gets loaded, while the model itself goes to
  // gm_8016895C.
  t.f.set_u32(at::lbl_804D662C, kSymbol);
  t.f.set_u32(kSymbol, kModel);
  t.f.set_u32(kModel, kRootDesc);
  t.f.set_u8(0x804D7849, 0x86);
  t.answer(at::TUL_JObjLoadJoint, kRoot);
  u32 created = 0;
  // Both objects come from the same function, so the answer depends on the call count. With one
  // shared handle, a proc attached to the wrong object would go unnoticed.
  t.f.stub(at::GObj_Create, [&](rt::Cpu& c) { c.regs.gpr[3] = created++ == 0 ? kMenuObj : kHudObj; });
  t.f.set_u8(kMenu + 0, 7);
  t.f.set_u8(kMenu + 1, 1);
  // Filled with nonzero values so that the zeros checked later can only come from stores made by
  // the creation itself.
  for (u32 i = 0; i < 39; ++i) t.f.set_u32(kJointFrames + 4 * i, 0xAA);
  for (u32 r = 0; r < 7; ++r) t.f.set_u32(kRows + 4 * r, 9);
  // The menu object's creation and proc, then the HUD object's, each from its own site.
  plant_calls(t.f, at::fn_80189B88,
              {at::GObj_Create, at::TUL_GObj_SetupProc, at::GObj_Create, at::TUL_JObjLoadJoint,
               at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::TUL_GObj_SetupProc, at::gm_8016895C,
               at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::lb_80011E24});
  const mem::WriteLog log = t.f.call(at::fn_80189B88);
  EXPECT_EQ(testing::return_offsets(t.f, at::fn_80189B88, at::GObj_Create), (std::vector<u32>{4, 12}));
  EXPECT_EQ(testing::return_offsets(t.f, at::fn_80189B88, at::TUL_GObj_SetupProc), (std::vector<u32>{8, 28}));

  EXPECT_EQ(t.byte(kMenu + 0), 0u);
  EXPECT_EQ(t.byte(kMenu + 1), 0u);
  const auto create = t.f.calls_to(at::GObj_Create);
  ASSERT_EQ(create.size(), 2u);
  EXPECT_EQ((std::vector<u32>{create[0].arg(3), create[0].arg(4), create[0].arg(5)}), (std::vector<u32>{14, 2, 0}));
  EXPECT_EQ((std::vector<u32>{create[1].arg(3), create[1].arg(4), create[1].arg(5)}), (std::vector<u32>{14, 15, 0}));
  const auto procs = t.f.calls_to(at::TUL_GObj_SetupProc);
  ASSERT_EQ(procs.size(), 2u);
  EXPECT_EQ((std::vector<u32>{procs[0].arg(3), procs[0].arg(4), procs[0].arg(5)}),
            (std::vector<u32>{kMenuObj, 0x801891F4, 0x15}));
  EXPECT_EQ((std::vector<u32>{procs[1].arg(3), procs[1].arg(4), procs[1].arg(5)}),
            (std::vector<u32>{kHudObj, 0x80188EE8, 0x11}));
  EXPECT_EQ(t.first_args(at::TUL_JObjLoadJoint), std::vector<u32>{kRootDesc});
  // The menu keeps the HUD object's handle, not its own.
  EXPECT_EQ(t.word(kMenu + 0xA4), kHudObj);
  const auto object = t.f.calls_to(at::TUL_GObjObject_80390A70);
  ASSERT_EQ(object.size(), 1u);
  EXPECT_EQ((std::vector<u32>{object[0].arg(3), object[0].arg(4), object[0].arg(5)}),
            (std::vector<u32>{kHudObj, 0x86, kRoot}));
  const auto link = t.f.calls_to(at::GObj_SetupGXLink);
  ASSERT_EQ(link.size(), 1u);
  EXPECT_EQ((std::vector<u32>{link[0].arg(3), link[0].arg(4), link[0].arg(5), link[0].arg(6)}),
            (std::vector<u32>{kHudObj, 0x80391070, 11, 0}));
  const auto anim = t.f.calls_to(at::gm_8016895C);
  ASSERT_EQ(anim.size(), 1u);
  EXPECT_EQ((std::vector<u32>{anim[0].arg(3), anim[0].arg(4), anim[0].arg(5)}), (std::vector<u32>{kRoot, kModel, 0}));
  const auto req = t.f.calls_to(at::TUL_JObjReqAnimAll);
  ASSERT_EQ(req.size(), 1u);
  EXPECT_EQ(req[0].arg(3), kRoot);
  EXPECT_EQ(req[0].farg(1), 0.0);
  EXPECT_EQ(t.first_args(at::TUL_JObjAnimAll), std::vector<u32>{kRoot});
  const auto joints = t.f.calls_to(at::lb_80011E24);
  ASSERT_EQ(joints.size(), 39u);
  // One lookup per joint, each starting from the loaded root and writing to its own table slot.
  // The index is followed by -1 to end the list.
  for (u32 i = 0; i < 39; ++i) {
    EXPECT_EQ(joints[i].arg(3), kRoot);
    EXPECT_EQ(joints[i].arg(4), kJoints + 4 * i);
    EXPECT_EQ(joints[i].arg(5), i);
    EXPECT_EQ(joints[i].arg(6), 0xFFFFFFFFu);
    EXPECT_FALSE(joints[i].float_args());
  }
  // Entries 1 and 22 start at 30, the resting end of the second range, so the menu does not move
  // in its first frames.
  for (u32 i = 0; i < 39; ++i) EXPECT_EQ(t.word(kJointFrames + 4 * i), i == 1 || i == 22 ? 30u : 0u) << i;
  EXPECT_EQ(t.word(kRows), 2u);
  for (u32 r = 1; r < 7; ++r) EXPECT_EQ(t.word(kRows + 4 * r), 0u);
  // The cursor before the open flag; frames 22 then 1 after the loop.
  std::vector<u32> order;
  for (const mem::WriteLogEntry& e : log)
    if (e.addr == kMenu || e.addr == kMenu + 1 || e.addr == kFrame22 || e.addr == kFrame1) order.push_back(e.addr);
  // The loop clears the entries in rising order, 1 before 22, and only then are both set to 30, 22
  // before 1. Setting them before the loop would lose the 30.
  EXPECT_EQ(order, (std::vector<u32>{kMenu, kMenu + 1, kFrame1, kFrame22, kFrame22, kFrame1}));
}

TEST(TrainingHudScene, SetUpLoadsTheFileAndBuildsTheLabel) {
  gm_training_fixture::Fixture t;
  constexpr u32 kSymbol = 0x806A0000, kModel = 0x806A0100, kRootDesc = 0x806A0200;
  constexpr u32 kNewText = 0x806B0000;
  t.f.set_u32(at::lbl_804D662C, kSymbol);
  t.f.set_u32(kSymbol, kModel);
  t.f.set_u32(kModel, kRootDesc);
  // The stubbed lookup fills in no joints, yet the label needs joint 1's position, so the table is
  // planted by hand.
  for (u32 i = 0; i < 39; ++i) t.f.set_u32(kJoints + 4 * i, joint(i));
  t.f.set_f32(joint(1) + 0x38, 0.1f);
  t.f.set_u16(0x803D982A, 0x9001);
  t.answer(at::lbArchive_80016DBC, 0x806D0000);
  t.answer(at::TUL_SisLib_803A5ACC, kNewText);
  // A recognisable answer from the last function called. Finding it in r3 afterwards shows that
  // set-up leaves the register alone after that call.
  t.answer(at::TUL_SisLib_803A6368, 0x5EED5EED);
  // Any nonzero answer selects the first of the two language strings, including 2 and a value with
  // only the top bit set.
  for (const u32 us : {1u, 0u, 2u, 0x80000000u}) {
    SCOPED_TRACE(us);
    t.f.clear_calls();
    t.answer(at::lbLang_IsSavedLanguageUS, us);
    // Set again on every pass because the same text object is reused; otherwise the 1 and 2 from
    // the previous pass would satisfy the checks.
    t.f.set_u8(kNewText + 0x48, 0xF0);
    t.f.set_u8(kNewText + 0x4A, 0xF0);
    t.run(at::fn_8018A000);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], 0x5EED5EEDu) << "r3 as the last callee left it";
    const auto load = t.f.calls_to(at::lbArchive_80016DBC);
    ASSERT_EQ(load.size(), 1u);
    EXPECT_EQ((std::vector<u32>{load[0].arg(3), load[0].arg(4), load[0].arg(5), load[0].arg(6)}),
              (std::vector<u32>{0x804D4150, 0x804D662C, 0x803D98C8, 0}));
    EXPECT_FALSE(load[0].float_args());
    EXPECT_EQ(t.word(0x804D6628), 0x806D0000u);
    EXPECT_EQ(t.f.calls_to(at::GObj_Create).size(), 2u) << "the objects are created";
    EXPECT_EQ(t.f.calls_to(at::ifAll_GetHUDGObj).size(), 1u);
    const auto sis = t.f.calls_to(at::TUL_SisLib_803A611C);
    ASSERT_EQ(sis.size(), 1u);
    EXPECT_EQ((std::vector<u32>(sis[0].r.begin(), sis[0].r.end())), (std::vector<u32>{0, 0, 9, 20, 0, 14, 0, 18}));
    const auto lang = t.f.calls_to(at::TUL_SisLib_803A62A0);
    ASSERT_EQ(lang.size(), 1u);
    EXPECT_EQ((std::vector<u32>{lang[0].arg(3), lang[0].arg(4), lang[0].arg(5)}),
              (std::vector<u32>{0, us ? 0x803D98E4u : 0x803D9904u, 0x803D98F0}));
    const auto text = t.f.calls_to(at::TUL_SisLib_803A5ACC);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].arg(3), 0u);
    EXPECT_EQ(text[0].arg(4), 0u);
    // The same fused formula that the proc applies each frame, so the label does not jump when the
    // first frame repositions it.
    EXPECT_EQ(text[0].farg(1), f64(std::fmaf(12.0f, 9.798828125f + 0.1f, 50.0f)));
    EXPECT_EQ(text[0].farg(2), 150.0);
    EXPECT_EQ(text[0].farg(3), f64(std::bit_cast<f32>(0x3DCCCCCDu)));
    EXPECT_EQ(text[0].farg(4), 167.0);
    EXPECT_EQ(text[0].farg(5), 16.0);
    EXPECT_EQ(t.word(kLabel), kNewText);
    EXPECT_EQ(t.f.calls_to(at::lbLang_IsSettingUS).size(), 1u);
    const auto msg = t.f.calls_to(at::TUL_SisLib_803A6368);
    ASSERT_EQ(msg.size(), 1u);
    EXPECT_EQ(msg[0].arg(3), kNewText);
    // The halfword planted for item 0, sign-extended. Creation has just reset row 1 to 0, which
    // makes item 0 the one shown.
    EXPECT_EQ(msg[0].arg(4), 0xFFFF9001u);
    EXPECT_EQ(t.byte(kNewText + 0x48), 1u);
    EXPECT_EQ(t.word(kNewText + 0x34), 0x3F333333u);
    EXPECT_EQ(t.word(kNewText + 0x38), 0x3F19999Au);
    EXPECT_EQ(t.byte(kNewText + 0x4A), 2u);
    const auto zero = t.f.calls_to(at::memzero);
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(zero[0].arg(3), 0x80473804u);
    EXPECT_EQ(zero[0].arg(4), 16u);
    // The calls in the order given.
    std::vector<u32> order;
    for (const testing::StubCall& c : t.f.calls())
      if (c.target == at::memzero || c.target == at::lbArchive_80016DBC || c.target == at::GObj_Create ||
          c.target == at::ifAll_GetHUDGObj || c.target == at::TUL_SisLib_803A611C ||
          c.target == at::lbLang_IsSavedLanguageUS || c.target == at::TUL_SisLib_803A62A0 ||
          c.target == at::TUL_SisLib_803A5ACC || c.target == at::lbLang_IsSettingUS ||
          c.target == at::TUL_SisLib_803A6368)
        order.push_back(c.target);
    // The archive load comes before the objects because it is given the address of the global that
    // creation then follows. The objects come before the label because its x is read from joint 1,
    // and the message needs the text object to exist.
    EXPECT_EQ(order, (std::vector<u32>{at::memzero, at::lbArchive_80016DBC, at::GObj_Create, at::GObj_Create,
                                       at::ifAll_GetHUDGObj, at::TUL_SisLib_803A611C, at::lbLang_IsSavedLanguageUS,
                                       at::TUL_SisLib_803A62A0, at::TUL_SisLib_803A5ACC, at::lbLang_IsSettingUS,
                                       at::TUL_SisLib_803A6368}));
  }
}

}  // namespace
}  // namespace korv::game::gm_training_hud_behaviour
