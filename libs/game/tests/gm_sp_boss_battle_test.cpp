// The boss battle controller frame by frame: every state's calls and
// transitions, the second boss's entrance and its player record, the
// half-stamina compare in single precision, the slowed finish of one of two
// bosses, and the final knock-out's timed actions, quakes and end.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "gm_sp_match_fixture.h"
#include "ppc/fp_single.h"

namespace korv::game::gm_sp_boss_battle_cases {
namespace {

namespace t = gm_sp_match_testing;
namespace at = t::at;

// Six consecutive words at kBossState hold the controller's memory between frames: the state
// number, the knock-out slot, the timer, the starting stamina, and one saved word each for the
// fighters in slots 0 and 2. The match-start callback writes the first four; the saved words are
// filled when the second boss's entrance begins and read back when it ends.
constexpr u32 kState = t::kBossState, kKoSlot = t::kBossState + 4, kTimer = t::kBossState + 8,
              kStamina = t::kBossState + 12, kSavedP0 = t::kBossState + 16, kSavedP2 = t::kBossState + 20;
// Planted among the proc's calls but left unstubbed in Battle, so its real code runs inside the
// frame. It therefore shows up in call lists through its own callees, those of kEntrance, and not
// as a target itself.
constexpr u32 fn_8017C0C8 = 0x8017C0C8;
// gm_8016EDDC, which takes the finished player record, and at::fn_8017EDDC, which answers the
// half-stamina question, differ by one digit of their addresses; mixing them up would stub the
// wrong call.
constexpr u32 Player_GetCpuLevel = 0x80033548, Player_GetCpuType = 0x80033670, Player_GetUnk50 = 0x80033884,
              Player_GetAttackRatio = 0x800338F4, gm_8016EDDC = 0x8016EDDC;

// The proc's callees in the order its states are listed, state 0, 2, 3, 1,
// 4, 5, 6, 7, each state's calls in the order of its steps.
const std::vector<u32> kProc = {
    at::ftBossLib_8015C74C, at::ftBossLib_8015C7EC, at::ftBossLib_8015C88C, at::ftBossLib_8015C9CC,
    at::gmVs_GetSceneController, at::lbAudioAx_800237A8, at::ftLib_DisableAllInput, at::ftBossLib_IsVastrumEntry,
    at::gmVs_GetSceneController, at::Stage_80225074, at::ftLib_EnableAllInput, at::ftBossLib_8015CC14,
    at::Player_GetRemainingHP, at::Player_GetRemainingHP, at::fn_8017EDDC,
    at::gmVs_GetSceneController, at::lbAudioAx_800236DC, at::ftBossLib_8015CA6C, at::Player_SetMoreFlagsBit4,
    at::Player_SetMoreFlagsBit3, at::Player_GetEntity, at::ft_80087C58, at::Player_GetEntity, at::ft_80087C64,
    at::Player_GetEntity, at::ft_80087C58, at::Player_GetEntity, at::ft_80087C64, at::lbAudioAx_800237A8,
    fn_8017C0C8, at::ftBossLib_8015C2A8, at::gmVs_GetSceneController, at::Stage_80225074,
    at::ftBossLib_8015CB7C, at::Player_SetMoreFlagsBit4, at::Player_SetMoreFlagsBit3, at::Player_GetEntity,
    at::ft_80087C64, at::Player_GetEntity, at::ft_80087C64, at::ftBossLib_8015CC14,
    at::Player_GetRemainingHP, at::Player_GetRemainingHP, at::Player_GetRemainingHP, at::Player_GetRemainingHP,
    at::Player_GetRemainingHP, at::Player_GetRemainingHP,
    at::Player_GetRemainingHP, at::ftBossLib_8015CB9C, at::gm_SetDbPauseFlag, at::lbAudioAx_8002438C,
    at::ftBossLib_8015CC14, at::gm_ClearDbPauseFlag, at::gm_SetGameSpeed, at::gm_SetGameSpeed,
    at::Player_GetRemainingHP, at::Player_GetRemainingHP,
    at::gmVs_GetSceneController, at::ftBossLib_8015CB9C, at::gm_SetDbPauseFlag, at::Player_80031790,
    at::Player_80036844, at::gmVs_GetSceneController, at::lbAudioAx_8002438C, at::ftBossLib_8015CC14,
    at::gm_ClearDbPauseFlag, at::gm_SetGameSpeed, at::lbBgFlash_80020688, at::lbBgFlash_800205F0,
    at::lbAudioAx_80028B90, at::gm_SetGameSpeed, at::gm_8016B33C, at::gm_8016B328, at::lbAudioAx_80028B6C,
    at::Player_GetNametagSlotID, at::Player_GetPadPort, at::gm_80167858, at::Camera_RequestQuake};

// Serves twice: as the order in which the calls are planted in fn_8017C0C8, and as the exact order
// in which the tests expect them to be made.
const std::vector<u32> kEntrance = {at::gm_SetupPlayerDefaults, Player_GetCpuLevel,   Player_GetCpuType,
                                    Player_GetAttackRatio,      Player_GetUnk50,      gm_8016EDDC};

// Turns "the k-th planted call of target", counted from 0, into the return offset that call
// leaves. Call i sits at byte 4 * i, so it returns to 4 * i + 4. The second Player_GetRemainingHP
// is entry 13 of kProc, so site(Player_GetRemainingHP, 1) is 56. Reordering or inserting an entry
// in kProc moves each later offset.
u32 site(u32 target, u32 k) {
  u32 seen = 0;
  // The short-circuit keeps seen counting matches of target only; other entries must not advance
  // it.
  for (u32 i = 0; i < kProc.size(); ++i)
    if (kProc[i] == target && seen++ == k) return 4 * i + 4;
  // A wrong k fails the test at once. The 0 returned afterwards cannot equal a real site, since
  // the lowest one is 4.
  ADD_FAILURE() << "no site " << k << " of " << std::hex << target;
  return 0;
}

// Kept free of the gtest base so that a plain TEST can also build one as a local object. The stubs
// capture this and read the fields when they are called, so a test can change hp2 or agrees
// between two frames without stubbing again.
struct Battle : t::SpMatch {
  i32 hp2 = 100, hp1 = 100;
  u32 vastrum = 0, second_entering = 0, agrees = 0;
  // With these defaults the slowed finish runs from timer 2 to u + v = 5. The final knock-out has
  // its marks at u = 2, H = u + w = 3 and E = H + x = 5.
  Battle(i32 u = 2, i32 v = 3, i32 w = 1, i32 x = 2) {
    plant(at::fn_8017C1A4, kProc);
    plant(fn_8017C0C8, kEntrance);
    // Blanket stubs go in first and the specific answers follow, so that the answers are what the
    // proc gets. fn_8017C0C8 is skipped, because a stub there would hide how the second boss's
    // record is built.
    for (const u32 a : kProc)
      if (a != fn_8017C0C8) stub(a);
    stub_all(kEntrance);
    durations(u, v, w, x);
    answer(at::gmVs_GetSceneController, t::kController);
    stub(at::ftBossLib_IsVastrumEntry, [this](rt::Cpu&) { return vastrum; });
    stub(at::ftBossLib_8015C2A8, [this](rt::Cpu&) { return second_entering; });
    stub(at::fn_8017EDDC, [this](rt::Cpu&) { return agrees; });
    // Only slot 2 reads hp2; any other slot reads hp1, so a call with a wrong slot would pass
    // unnoticed here. That is why tests also compare the slots asked.
    stub(at::Player_GetRemainingHP, [this](rt::Cpu& c) { return u32(c.regs.gpr[3] == 2 ? hp2 : hp1); });
    // Gives each slot its own address, 0x80A00000 for slot 0 and 0x80A00200 for slot 2, so an
    // argument taken from the wrong fighter is visible.
    stub(at::Player_GetEntity, [](rt::Cpu& c) { return 0x80A00000 + 0x100 * c.regs.gpr[3]; });
    // Derives the fighter's word from its entity, so the value kept can be traced to one fighter
    // but is never the entity itself: 0x80A00200 gives 0x8FAF0200.
    stub(at::ft_80087C58, [](rt::Cpu& c) { return c.regs.gpr[3] ^ 0x0F0F0000; });
    // Wider than a byte on purpose of the check: gm_80167858 is expected to receive only the low
    // byte, 0x86.
    answer(at::Player_GetNametagSlotID, 0x1286);
    answer(at::Player_GetPadPort, 3);
  }
  // Negative durations pass through as their raw bits, -1 as 0xFFFFFFFF. A test may call this
  // again to replace the constructor's values, as the proc asks for the durations anew on each
  // frame.
  void durations(i32 u, i32 v, i32 w, i32 x) {
    answer(at::ftBossLib_8015C74C, u32(u));
    answer(at::ftBossLib_8015C7EC, u32(v));
    answer(at::ftBossLib_8015C88C, u32(w));
    answer(at::ftBossLib_8015C9CC, u32(x));
  }
  // Places the controller directly in a state without playing the frames before it. The saved
  // words, the controller bytes and the recorded calls are left alone, so a test that depends on
  // those must set or clear them itself.
  void set(u32 state, u32 timer, u32 ko = 1, u32 stamina = 300) {
    f.set_u32(kState, state);
    f.set_u32(kTimer, timer);
    f.set_u32(kKoSlot, ko);
    f.set_u32(kStamina, stamina);
  }
  // Runs the proc once. r3 is loaded each time because the previous frame's calls leave their own
  // results in it.
  mem::WriteLog frame() {
    cpu().regs.gpr[3] = 0x80900000;
    return f.call(at::fn_8017C1A4);
  }
  // The calls of the frame after the four durations.
  std::vector<u32> state_calls() const {
    // The min keeps the iterator within the list when fewer than four calls were recorded, so a
    // broken proc gives a failed comparison and not an out-of-range read.
    const std::vector<u32> v = targets();
    return std::vector<u32>(v.begin() + std::min<size_t>(4, v.size()), v.end());
  }
  // One entry per call, in call order, over everything recorded since the last clear_calls.
  // Register 3 holds the first integer argument and 4 the second.
  std::vector<u32> args_of(u32 target, u32 reg = 3) const {
    std::vector<u32> v;
    for (const testing::StubCall& c : f.calls_to(target)) v.push_back(c.arg(reg));
    return v;
  }
  // The speed is a floating-point argument, so it is read from f1 and not from the integer
  // registers.
  std::vector<f64> speeds() const {
    std::vector<f64> v;
    for (const testing::StubCall& c : f.calls_to(at::gm_SetGameSpeed)) v.push_back(c.farg(1));
    return v;
  }
};

// Each TEST_F starts from a fresh guest memory and call record. Loops inside one test share them,
// which is why their bodies clear the calls and set the state again.
struct SpBoss : Battle, ::testing::Test {};

// One frame's start, its stub answers and its outcome. calls excludes the four duration calls;
// hp_slots lists the slot passed to each stamina call, in order, which the target addresses alone
// don't show.
struct FrameCase {
  const char* name;
  u32 state, timer;
  i32 hp2, hp1;
  u32 vastrum, second_entering, agrees;
  std::vector<u32> calls;
  std::vector<u32> hp_slots;
  u32 next_state, next_timer;
};

// Each row is a single frame from a planted state. Going to state 1, 6 or 7 restarts the timer at
// 0, because those states time their steps from it; going to 2, 3 or 4 leaves it as it was.
TEST_F(SpBoss, EveryStatesCallsAndTransitionOfOneFrame) {
  using namespace at;
  const std::vector<u32> kFirstOfSecond = {gmVs_GetSceneController, lbAudioAx_800236DC, ftBossLib_8015CA6C,
                                           Player_SetMoreFlagsBit4, Player_SetMoreFlagsBit3, Player_GetEntity,
                                           ft_80087C58, Player_GetEntity, ft_80087C64, Player_GetEntity,
                                           ft_80087C58, Player_GetEntity, ft_80087C64};
  // On timer 1 the sound comes first and then fn_8017C0C8, which appears here as its own six
  // callees because it runs unstubbed.
  std::vector<u32> second_record = {lbAudioAx_800237A8};
  second_record.insert(second_record.end(), kEntrance.begin(), kEntrance.end());
  const std::vector<u32> kSecondIn = {ftBossLib_8015C2A8, gmVs_GetSceneController, Stage_80225074,
                                      ftBossLib_8015CB7C, Player_SetMoreFlagsBit4, Player_SetMoreFlagsBit3,
                                      Player_GetEntity, ft_80087C64, Player_GetEntity, ft_80087C64,
                                      ftBossLib_8015CC14};
  // The slot lists pin the short-circuits. In state 4 the proc first asks whether both are out,
  // then whether either is. With hp2 = 100 the first test stops at slot 2 and the second asks 2
  // and 1, giving 2, 2, 1; with hp2 = 0 and hp1 = 100 it becomes 2, 1, 2. Zero and negative
  // stamina both count as out.
  const FrameCase cases[] = {
      {"entrance begins", 0, 0, 100, 100, 1, 0, 0, {gmVs_GetSceneController, lbAudioAx_800237A8, ftLib_DisableAllInput}, {}, 0, 1},
      {"entrance goes on", 0, 1, 100, 100, 1, 0, 0, {ftBossLib_IsVastrumEntry}, {}, 0, 1},
      {"entrance goes on, answered 2", 0, 1, 100, 100, 2, 0, 0, {ftBossLib_IsVastrumEntry}, {}, 0, 1},
      {"entrance goes on, the sign bit", 0, 1, 100, 100, 0x80000000, 0, 0, {ftBossLib_IsVastrumEntry}, {}, 0, 1},
      {"entrance over", 0, 1, 100, 100, 0, 0, 0, {ftBossLib_IsVastrumEntry}, {}, 2, 1},
      {"fight begins", 2, 5, 100, 100, 0, 0, 0, {gmVs_GetSceneController, Stage_80225074, ftLib_EnableAllInput, ftBossLib_8015CC14}, {}, 3, 5},
      {"one boss out", 3, 5, 0, 100, 0, 0, 1, {Player_GetRemainingHP}, {2}, 7, 0},
      {"one boss below zero", 3, 5, -1, 100, 0, 0, 1, {Player_GetRemainingHP}, {2}, 7, 0},
      {"above half", 3, 5, 151, 100, 0, 0, 1, {Player_GetRemainingHP, Player_GetRemainingHP}, {2, 2}, 3, 5},
      {"half, run disagrees", 3, 5, 150, 100, 0, 0, 0, {Player_GetRemainingHP, Player_GetRemainingHP, fn_8017EDDC}, {2, 2}, 3, 5},
      {"half, run agrees", 3, 5, 150, 100, 0, 0, 1, {Player_GetRemainingHP, Player_GetRemainingHP, fn_8017EDDC}, {2, 2}, 1, 0},
      {"second boss called", 1, 0, 100, 100, 0, 0, 0, kFirstOfSecond, {}, 1, 1},
      {"second boss record", 1, 1, 100, 100, 0, 0, 0, second_record, {}, 1, 2},
      {"second boss entering", 1, 2, 100, 100, 0, 1, 0, {ftBossLib_8015C2A8}, {}, 1, 2},
      {"second boss in", 1, 7, 100, 100, 0, 0, 0, kSecondIn, {}, 4, 7},
      {"two bosses", 4, 5, 100, 100, 0, 0, 0, {Player_GetRemainingHP, Player_GetRemainingHP, Player_GetRemainingHP}, {2, 2, 1}, 4, 5},
      {"first of two out", 4, 5, 0, 100, 0, 0, 0, {Player_GetRemainingHP, Player_GetRemainingHP, Player_GetRemainingHP}, {2, 1, 2}, 6, 0},
      {"second of two out", 4, 5, 100, -3, 0, 0, 0, {Player_GetRemainingHP, Player_GetRemainingHP, Player_GetRemainingHP}, {2, 2, 1}, 6, 0},
      {"both out", 4, 5, 0, 0, 0, 0, 0, {Player_GetRemainingHP, Player_GetRemainingHP}, {2, 1}, 7, 0},
      {"last boss stands", 5, 5, 10, 0, 0, 0, 0, {Player_GetRemainingHP}, {2}, 5, 5},
      {"other boss stands", 5, 5, 0, 10, 0, 0, 0, {Player_GetRemainingHP, Player_GetRemainingHP}, {2, 1}, 5, 5},
      {"last boss out", 5, 5, 0, -1, 0, 0, 0, {Player_GetRemainingHP, Player_GetRemainingHP}, {2, 1}, 7, 0},
      {"no such state", 8, 5, 0, 0, 0, 0, 0, {}, {}, 8, 5},
      {"no such state, negative", 0xFFFFFFFF, 5, 0, 0, 0, 0, 0, {}, {}, 0xFFFFFFFF, 5},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the previous row's calls would be counted into this one.
    f.clear_calls();
    set(c.state, c.timer);
    hp2 = c.hp2;
    hp1 = c.hp1;
    vastrum = c.vastrum;
    second_entering = c.second_entering;
    agrees = c.agrees;
    frame();
    const std::vector<u32> all = targets();
    // Stops the test before the iterators below could run past a shorter list.
    ASSERT_GE(all.size(), 4u);
    // The durations are asked before the state is looked at, so even the rows with no such state
    // make these four calls.
    EXPECT_EQ(std::vector<u32>(all.begin(), all.begin() + 4),
              (std::vector<u32>{ftBossLib_8015C74C, ftBossLib_8015C7EC, ftBossLib_8015C88C, ftBossLib_8015C9CC}));
    EXPECT_EQ(state_calls(), c.calls);
    EXPECT_EQ(args_of(Player_GetRemainingHP), c.hp_slots);
    EXPECT_EQ(u32_at(kState), c.next_state);
    EXPECT_EQ(u32_at(kTimer), c.next_timer);
  }
}

// The bytes start at values the proc would not store, so an untouched byte cannot pass for a
// written one. 0xFF becoming 0xF7 shows that exactly the bit 0x08 is cleared and its neighbours
// survive.
TEST_F(SpBoss, TheFirstBossEntranceSilencesTheFightersAndTheHud) {
  set(0, 0);
  f.set_u8(t::kController + 5, 0x9C);
  f.set_u8(t::kController + 0x24CA, 0xFF);
  f.set_u8(t::kController + 0x24C8, 0xFF);
  frame();
  EXPECT_EQ(u8_at(t::kController + 0x24CA), 0xF7);
  EXPECT_EQ(u8_at(t::kController + 0x24C8), 0xFF);
  EXPECT_EQ(u8_at(t::kController + 5), 0);
  const auto sound = f.calls_to(at::lbAudioAx_800237A8);
  ASSERT_EQ(sound.size(), 1u);
  EXPECT_EQ(std::vector<u32>(sound[0].r.begin(), sound[0].r.begin() + 3), (std::vector<u32>{0x81650, 127, 64}));
  // gmVs_GetSceneController is planted six times with the same target address; only the return
  // offset tells which state's call was made.
  EXPECT_EQ(testing::return_offsets(f, at::fn_8017C1A4, at::gmVs_GetSceneController),
            (std::vector<u32>{site(at::gmVs_GetSceneController, 0)}));

  // Carries on in the same memory, so the byte at offset 5 is seen going from the entrance's 0 to
  // 1 when the fight begins.
  f.clear_calls();
  set(2, 1);
  frame();
  EXPECT_EQ(u8_at(t::kController + 5), 1);
  EXPECT_EQ(args_of(at::Stage_80225074), (std::vector<u32>{0}));
  EXPECT_EQ(testing::return_offsets(f, at::fn_8017C1A4, at::gmVs_GetSceneController),
            (std::vector<u32>{site(at::gmVs_GetSceneController, 1)}));
  EXPECT_EQ(testing::return_offsets(f, at::fn_8017C1A4, at::ftBossLib_8015CC14),
            (std::vector<u32>{site(at::ftBossLib_8015CC14, 0)}));
}

// state is the state after one frame from state 3: 1 when the second boss is called, 3 when the
// fight goes on.
struct HalfCase {
  u32 stamina;
  i32 hp;
  u32 state;
};

// The turn comes unless half the starting stamina is below the remaining stamina, with both
// converted to single precision. Rewriting the compare with integers or doubles would change the
// rows near the rounding limits.
TEST_F(SpBoss, HalfStaminaIsComparedInSinglePrecision) {
  agrees = 1;
  // Above 2^30 single-precision values lie 128 apart, so 1073741825 rounds down to the half and
  // turns, while 1073741952 is exactly the next value and does not.
  const HalfCase cases[] = {
      {301, 150, 1},  // 150.5 is not below 150
      {301, 151, 3},
      {300, 150, 1},
      {300, 149, 1},
      // 16777219 is 16777220 in single precision: its half 8388610 is not
      // below 8388610 (the exact half 8388609.5 would be).
      {16777219, 8388610, 1},
      {16777219, 8388611, 3},
      // 1073741825 is 1073741824 in single precision, the half of 2^31.
      {0x7FFFFFFF, 1073741825, 1},
      {0x7FFFFFFF, 1073741952, 3},
      {0xFFFFFFFE, 1, 3},  // a negative stamina: the half is -1.0
  };
  for (const HalfCase& c : cases) {
    SCOPED_TRACE(c.hp);
    f.clear_calls();
    set(3, 4, 1, c.stamina);
    hp2 = c.hp;
    frame();
    EXPECT_EQ(u32_at(kState), c.state);
    // The run is asked only once the stamina test has passed; asking it earlier would be an extra
    // call on the frames above half.
    EXPECT_EQ(f.calls_to(at::fn_8017EDDC).size(), c.state == 1 ? 1u : 0u);
    // The first site is the knock-out test and the second the half compare, so the stamina is
    // fetched twice and not reused.
    EXPECT_EQ(testing::return_offsets(f, at::fn_8017C1A4, at::Player_GetRemainingHP),
              (std::vector<u32>{site(at::Player_GetRemainingHP, 0), site(at::Player_GetRemainingHP, 1)}));
  }
}

// Follows the entrance through its steps in one memory: timer 0 saves and replaces the fighters'
// words, timer 1 brings the second boss in, and later frames wait until it has entered and then
// restore the words.
TEST_F(SpBoss, TheSecondBossEntranceKeepsAndGivesBackTheFightersWords) {
  set(1, 0);
  // Marker values, so that the words checked below must come from this frame's stores.
  f.set_u32(kSavedP0, 0xDEAD0000);
  f.set_u32(kSavedP2, 0xDEAD0001);
  frame();
  EXPECT_EQ(args_of(at::ftBossLib_8015CA6C), (std::vector<u32>{473}));
  EXPECT_EQ(args_of(at::Player_SetMoreFlagsBit4), (std::vector<u32>{0}));
  EXPECT_EQ(args_of(at::Player_SetMoreFlagsBit4, 4), (std::vector<u32>{1}));
  EXPECT_EQ(args_of(at::Player_SetMoreFlagsBit3, 4), (std::vector<u32>{1}));
  // Each fighter is looked up twice, once to read its word and once to write 2 over it. The read
  // has to come first, or the 2 would be what is saved.
  EXPECT_EQ(args_of(at::Player_GetEntity), (std::vector<u32>{0, 0, 2, 2}));
  EXPECT_EQ(args_of(at::ft_80087C58), (std::vector<u32>{0x80A00000, 0x80A00200}));
  EXPECT_EQ(args_of(at::ft_80087C64), (std::vector<u32>{0x80A00000, 0x80A00200}));
  EXPECT_EQ(args_of(at::ft_80087C64, 4), (std::vector<u32>{2, 2}));
  EXPECT_EQ(u32_at(kSavedP0), 0x8FAF0000u);
  EXPECT_EQ(u32_at(kSavedP2), 0x8FAF0200u);
  EXPECT_EQ(testing::return_offsets(f, at::fn_8017C1A4, at::Player_GetEntity),
            (std::vector<u32>{site(at::Player_GetEntity, 0), site(at::Player_GetEntity, 1),
                              site(at::Player_GetEntity, 2), site(at::Player_GetEntity, 3)}));
  EXPECT_EQ(testing::return_offsets(f, at::fn_8017C1A4, at::gmVs_GetSceneController),
            (std::vector<u32>{site(at::gmVs_GetSceneController, 2)}));

  f.clear_calls();
  frame();  // timer 1: the sound and the second boss
  const auto sound = f.calls_to(at::lbAudioAx_800237A8);
  ASSERT_EQ(sound.size(), 1u);
  EXPECT_EQ(std::vector<u32>(sound[0].r.begin(), sound[0].r.begin() + 3), (std::vector<u32>{0x81651, 127, 64}));
  EXPECT_EQ(testing::return_offsets(f, at::fn_8017C1A4, at::lbAudioAx_800237A8),
            (std::vector<u32>{site(at::lbAudioAx_800237A8, 1)}));
  EXPECT_EQ(f.calls_to(gm_8016EDDC).size(), 1u);

  // No clear follows the waiting frame: besides the durations it only asks whether the boss is
  // still entering, so it adds nothing to the lists checked after the next frame.
  f.clear_calls();
  second_entering = 1;
  frame();  // timer 2: still entering
  EXPECT_EQ(u32_at(kState), 1u);
  second_entering = 0;
  // Changing the saved words between the frames proves that the restore reads them from memory at
  // the end, and does not recompute them from the fighters.
  f.set_u32(kSavedP0, 0x5150);
  f.set_u32(kSavedP2, 0x5152);
  frame();
  EXPECT_EQ(u32_at(kState), 4u);
  EXPECT_EQ(args_of(at::Player_GetEntity), (std::vector<u32>{0, 2}));
  EXPECT_EQ(args_of(at::ft_80087C64), (std::vector<u32>{0x80A00000, 0x80A00200}));
  EXPECT_EQ(args_of(at::ft_80087C64, 4), (std::vector<u32>{0x5150, 0x5152}));  // read back at the end
  EXPECT_EQ(args_of(at::Player_SetMoreFlagsBit4, 4), (std::vector<u32>{0}));
  EXPECT_EQ(args_of(at::Player_SetMoreFlagsBit3, 4), (std::vector<u32>{0}));
  EXPECT_EQ(args_of(at::Stage_80225074), (std::vector<u32>{0}));
  EXPECT_EQ(testing::return_offsets(f, at::fn_8017C1A4, at::Player_GetEntity),
            (std::vector<u32>{site(at::Player_GetEntity, 4), site(at::Player_GetEntity, 5)}));
  EXPECT_EQ(testing::return_offsets(f, at::fn_8017C1A4, at::gmVs_GetSceneController),
            (std::vector<u32>{site(at::gmVs_GetSceneController, 3)}));
  EXPECT_EQ(testing::return_offsets(f, at::fn_8017C1A4, at::ftBossLib_8015CC14),
            (std::vector<u32>{site(at::ftBossLib_8015CC14, 1)}));
}

// Calls fn_8017C0C8 directly, without the proc, so that the stack position of its record and its
// log of writes can be worked out exactly.
TEST(SpBossEntrance, TheSecondBossRecordCopiesTheFirstBossSettings) {
  Battle b;
  // The seeds separate a bit set from a whole store: 0x40 must end as 0x41 and 0x02 as 0xA2,
  // keeping the old bits, while 0x77 must be replaced by 1.
  b.f.stub(at::gm_SetupPlayerDefaults, [](rt::Cpu& c) {
    const u32 e = c.regs.gpr[3];
    rt::write8(c, e + 12, 0x40);
    rt::write8(c, e + 13, 0x02);
    rt::write8(c, e + 6, 0x77);
  });
  // Values too wide for their fields show the truncation: 0x1FE is stored as 0xFE, 0x305 as 5, and
  // the stamina 0x12345 as the halfword 0x2345.
  b.answer(Player_GetCpuLevel, 0x1FE);
  b.answer(Player_GetCpuType, 0x305);
  // Floating-point registers hold doubles, so the single is widened first; storing it back as a
  // single must give the same 32 bits at offset 24.
  b.answer_f1(Player_GetAttackRatio, ppc::single_to_double(0x3DCCCCCD));
  b.answer_f1(Player_GetUnk50, ppc::single_to_double(0xC2F6E979));
  b.f.stub(gm_8016EDDC, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A5A; });
  b.f.set_u32(kStamina, 0x12345);
  // Taken before the call, because the record's address is counted from the caller's stack
  // pointer.
  const u32 sp = b.cpu().regs.gpr[1];
  const mem::WriteLog log = b.f.call(fn_8017C0C8);

  const auto enter = b.f.calls_to(gm_8016EDDC);
  ASSERT_EQ(enter.size(), 1u);
  // The callee opens a 56-byte frame and keeps the record 8 bytes into it. The bytes are read
  // after the return, which works because nothing has reused that stack by then.
  const u32 e = sp - 56 + 8;
  EXPECT_EQ(enter[0].sp, sp - 56);
  EXPECT_EQ(enter[0].arg(3), 1u);
  EXPECT_EQ(enter[0].arg(4), e);
  EXPECT_EQ(b.f.calls_to(at::gm_SetupPlayerDefaults)[0].arg(3), e);
  // The settings are read from slot 2, while the record is entered for slot 1.
  for (const u32 getter : {Player_GetCpuLevel, Player_GetCpuType, Player_GetAttackRatio, Player_GetUnk50})
    EXPECT_EQ(b.args_of(getter), (std::vector<u32>{2})) << std::hex << getter;
  EXPECT_EQ(b.targets(), kEntrance);

  EXPECT_EQ(b.u8_at(e + 0), 30);
  EXPECT_EQ(b.u8_at(e + 1), 1);
  EXPECT_EQ(b.u8_at(e + 2), 1);
  EXPECT_EQ(b.u8_at(e + 3), 0);
  EXPECT_EQ(b.u8_at(e + 6), 1);
  EXPECT_EQ(b.u8_at(e + 9), 4);
  EXPECT_EQ(b.u8_at(e + 12), 0x41);
  EXPECT_EQ(b.u8_at(e + 13), 0xA2);
  EXPECT_EQ(b.u8_at(e + 14), 5);
  EXPECT_EQ(b.u8_at(e + 15), 0xFE);
  EXPECT_EQ(b.u16_at(e + 20), 0x2345);
  EXPECT_EQ(b.u32_at(e + 24), 0x3DCCCCCDu);
  EXPECT_EQ(b.u32_at(e + 28), 0xC2F6E979u);

  // Limits the log to the record's 36 bytes, leaving out the function's other stack writes. The
  // stubbed defaults' writes are logged as well, hence the three leading offsets.
  std::vector<u32> offsets;
  for (const mem::WriteLogEntry& w : log)
    if (w.addr >= e && w.addr < e + 36) offsets.push_back(w.addr - e);
  // After the defaults' own three stores: the type 4 first, then the copied
  // settings, the kind, the bits and the stamina, the entry byte last.
  EXPECT_EQ(offsets, (std::vector<u32>{12, 13, 6, 1, 2, 14, 15, 14, 24, 28, 3, 0, 9, 12, 20, 13, 13, 13, 6}));
}

// ko is the slot the proc must work out from the two stamina values: the one that is at zero.
struct OneOfTwo {
  i32 hp2, hp1;
  u32 ko;
};

// The slowed finish runs in state 6 and hands over to state 5 for the boss that is left. The same
// two speed calls and one pause pair must come out whichever boss fell.
TEST_F(SpBoss, OneOfTwoKnockedOutSlowsTheGameFromFrameUToUPlusV) {
  for (const OneOfTwo c : {OneOfTwo{100, 0, 1}, OneOfTwo{0, 40, 2}}) {
    SCOPED_TRACE(c.ko);
    f.clear_calls();
    set(6, 0, 7);
    // The slot was planted as 7, which neither case expects, so the slot checked below must have
    // been stored by these frames.
    hp2 = c.hp2;
    hp1 = c.hp1;
    // u = 2, v = 3: frames 0 .. 5, then the remaining boss's fight.
    std::vector<u32> timers;
    for (int n = 0; n < 6; ++n) {
      frame();
      timers.push_back(u32_at(kTimer));
    }
    // The timer rises on the last frame too, so state 5 starts with 6; that state does not use it
    // as a fresh count.
    EXPECT_EQ(timers, (std::vector<u32>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(u32_at(kState), 5u);
    EXPECT_EQ(u32_at(kKoSlot), c.ko);
    EXPECT_EQ(args_of(at::ftBossLib_8015CB9C), (std::vector<u32>{c.ko}));
    EXPECT_EQ(args_of(at::gm_SetDbPauseFlag), (std::vector<u32>{6}));
    EXPECT_EQ(args_of(at::gm_ClearDbPauseFlag), (std::vector<u32>{6}));
    EXPECT_EQ(args_of(at::lbAudioAx_8002438C), (std::vector<u32>{320000}));
    EXPECT_EQ(speeds(), (std::vector<f64>{0.5, 1.0}));
    EXPECT_EQ(testing::return_offsets(f, at::fn_8017C1A4, at::gm_SetGameSpeed),
              (std::vector<u32>{site(at::gm_SetGameSpeed, 0), site(at::gm_SetGameSpeed, 1)}));
    EXPECT_EQ(testing::return_offsets(f, at::fn_8017C1A4, at::ftBossLib_8015CC14),
              (std::vector<u32>{site(at::ftBossLib_8015CC14, 2)}));
    // The knock-out slot is asked each frame, then the stamina test.
    const std::vector<u32> hp = testing::return_offsets(f, at::fn_8017C1A4, at::Player_GetRemainingHP);
    // Guards the two indexed reads that follow.
    ASSERT_GE(hp.size(), 2u);
    EXPECT_EQ(hp[0], site(at::Player_GetRemainingHP, 8));
    EXPECT_EQ(hp[1], site(at::Player_GetRemainingHP, 9));
  }
}

// The first stamina call names the fallen slot, 2, and the next two find both bosses out. That
// result wins over the slowed finish even with the timer at 3, between u and u + v.
TEST_F(SpBoss, BothKnockedOutDuringTheSlowedFinishGoToTheFinalKnockOut) {
  set(6, 3, 1);
  hp2 = 0;
  hp1 = 0;
  frame();
  EXPECT_EQ(u32_at(kState), 7u);
  EXPECT_EQ(u32_at(kTimer), 0u);
  EXPECT_EQ(u32_at(kKoSlot), 2u);
  EXPECT_EQ(args_of(at::Player_GetRemainingHP), (std::vector<u32>{2, 2, 1}));
  EXPECT_EQ(testing::return_offsets(f, at::fn_8017C1A4, at::Player_GetRemainingHP),
            (std::vector<u32>{site(at::Player_GetRemainingHP, 8), site(at::Player_GetRemainingHP, 9),
                              site(at::Player_GetRemainingHP, 10)}));
}

// Checks the whole call sequence with arguments. With the default durations timer 0 is a multiple
// of 30 not past H = 3, so the feedback and the quake close the frame.
TEST_F(SpBoss, TheFinalKnockOutsFirstFrameEndsWithTheFirstQuake) {
  set(7, 0, 1);
  f.set_u8(t::kController + 5, 0x44);
  f.set_u8(t::kController + 0x24C8, 0xFF);
  frame();
  // Each call with the argument registers it takes.
  const std::vector<std::pair<u32, u32>> takes = {
      {at::ftBossLib_8015CB9C, 1}, {at::gm_SetDbPauseFlag, 1},    {at::Player_80031790, 1},
      {at::Player_80036844, 2},    {at::Player_GetNametagSlotID, 1}, {at::Player_GetPadPort, 1},
      {at::gm_80167858, 4},        {at::Camera_RequestQuake, 2}};
  // Only the registers a function takes are compared; the rest hold leftovers from earlier calls.
  // A target that is not listed in takes contributes its address alone.
  std::vector<std::vector<u32>> calls;
  for (const testing::StubCall& c : f.calls()) {
    std::vector<u32> call = {c.target};
    for (const auto& [target, n] : takes)
      if (target == c.target) call.insert(call.end(), c.r.begin(), c.r.begin() + n);
    calls.push_back(call);
  }
  const std::vector<std::vector<u32>> expected = {
      {at::ftBossLib_8015C74C},
      {at::ftBossLib_8015C7EC},
      {at::ftBossLib_8015C88C},
      {at::ftBossLib_8015C9CC},
      {at::gmVs_GetSceneController},
      {at::ftBossLib_8015CB9C, 2},
      {at::gm_SetDbPauseFlag, 6},
      {at::Player_80031790, 0},
      {at::Player_80036844, 0, 1},
      {at::gmVs_GetSceneController},
      {at::Player_GetNametagSlotID, 0},
      {at::Player_GetPadPort, 0},
      {at::gm_80167858, 3, 0x86, 2, 30},
      {at::Camera_RequestQuake, 3, 0},
  };
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(u8_at(t::kController + 5), 0);
  EXPECT_EQ(u8_at(t::kController + 0x24C8), 0xFD);
  EXPECT_EQ(u32_at(kTimer), 1u);
  EXPECT_EQ(u32_at(kKoSlot), 2u);
  // The scene controller is fetched twice on this frame, from the last two of its six sites.
  EXPECT_EQ(testing::return_offsets(f, at::fn_8017C1A4, at::gmVs_GetSceneController),
            (std::vector<u32>{site(at::gmVs_GetSceneController, 4), site(at::gmVs_GetSceneController, 5)}));
}

// The knock-out slot before and after the first frame of state 7.
struct KoCase {
  u32 before, after;
};

// A stored 2 becomes 1 and any other value tried becomes 2, including 0 and 5, so the rule is a
// test for 2 and not an exchange of 1 and 2.
TEST_F(SpBoss, TheFinalKnockOutNamesTheOtherSlot) {
  for (const KoCase c : {KoCase{2, 1}, KoCase{1, 2}, KoCase{0, 2}, KoCase{5, 2}}) {
    SCOPED_TRACE(c.before);
    f.clear_calls();
    set(7, 0, c.before);
    frame();
    EXPECT_EQ(u32_at(kKoSlot), c.after);
    EXPECT_EQ(args_of(at::ftBossLib_8015CB9C), (std::vector<u32>{c.after}));
  }
}

// A w of 60 makes room for three quakes, at 0, 30 and 60; the next multiple, 90, lies past H = 62.
// The 69 frames see timers 0 to 67 and then 67 once more, so the end runs twice.
TEST_F(SpBoss, TheFinalKnockOutsTimedActionsQuakesAndEnd) {
  durations(2, 3, 60, 5);  // H = 62, E = 67
  set(7, 0, 1);
  std::vector<u32> quake_timers, flash_timers, fade_timers;
  for (u32 n = 0; n < 69; ++n) {
    // Read before the frame, since the proc raises the timer during it; the growth of a call count
    // then ties the call to the timer value it ran on.
    const u32 timer = u32_at(kTimer);
    const size_t quakes = f.calls_to(at::Camera_RequestQuake).size();
    const size_t flashes = f.calls_to(at::lbBgFlash_80020688).size();
    const size_t fades = f.calls_to(at::lbBgFlash_800205F0).size();
    frame();
    if (f.calls_to(at::Camera_RequestQuake).size() != quakes) quake_timers.push_back(timer);
    if (f.calls_to(at::lbBgFlash_80020688).size() != flashes) flash_timers.push_back(timer);
    if (f.calls_to(at::lbBgFlash_800205F0).size() != fades) fade_timers.push_back(timer);
  }
  EXPECT_EQ(quake_timers, (std::vector<u32>{0, 30, 60}));
  EXPECT_EQ(flash_timers, (std::vector<u32>{2}));
  EXPECT_EQ(fade_timers, (std::vector<u32>{62}));
  // The flash at frame u lasts w and the fade at frame H lasts x, so each is given the length of
  // the stretch it opens.
  EXPECT_EQ(args_of(at::lbBgFlash_80020688), (std::vector<u32>{60}));
  EXPECT_EQ(args_of(at::lbBgFlash_800205F0), (std::vector<u32>{5}));
  EXPECT_EQ(u32_at(kTimer), 67u);  // stays at E
  EXPECT_EQ(u32_at(kState), 7u);
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80028B6C).size(), 65u);  // frames 2 .. 66
  EXPECT_EQ(f.calls_to(at::gm_8016B33C).size(), 2u);          // frames 67 and after
  EXPECT_EQ(args_of(at::gm_8016B33C), (std::vector<u32>{8, 8}));
  EXPECT_EQ(f.calls_to(at::gm_8016B328).size(), 2u);
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80028B90).size(), 2u);
  // The slow speed is set once; the normal speed comes from the end step and is therefore set
  // again on each frame spent at E.
  EXPECT_EQ(speeds(), (std::vector<f64>{0.5, 1.0, 1.0}));
  EXPECT_EQ(testing::return_offsets(f, at::fn_8017C1A4, at::gm_SetGameSpeed),
            (std::vector<u32>{site(at::gm_SetGameSpeed, 2), site(at::gm_SetGameSpeed, 3),
                              site(at::gm_SetGameSpeed, 3)}));
  EXPECT_EQ(testing::return_offsets(f, at::fn_8017C1A4, at::ftBossLib_8015CC14),
            (std::vector<u32>{site(at::ftBossLib_8015CC14, 3)}));
  EXPECT_EQ(args_of(at::lbAudioAx_8002438C), (std::vector<u32>{320000}));
  EXPECT_EQ(args_of(at::gm_ClearDbPauseFlag), (std::vector<u32>{6}));
  for (const testing::StubCall& c : f.calls_to(at::gm_80167858))
    EXPECT_EQ(std::vector<u32>(c.r.begin(), c.r.begin() + 4), (std::vector<u32>{3, 0x86, 2, 30}));
}

// With w = 0 the two marks fall on the same frame. The flash is still requested, with length 0,
// and the fade is skipped. Seven frames cover timers 0 to 6, so the end is reached exactly once.
TEST_F(SpBoss, WhenFrameUIsFrameHOnlyFrameUsActionsRun) {
  durations(4, 3, 0, 2);  // H = u = 4, E = 6
  set(7, 0, 1);
  for (int n = 0; n < 7; ++n) frame();
  EXPECT_EQ(args_of(at::lbBgFlash_80020688), (std::vector<u32>{0}));
  EXPECT_TRUE(f.calls_to(at::lbBgFlash_800205F0).empty());
  EXPECT_EQ(f.calls_to(at::gm_8016B33C).size(), 1u);
  EXPECT_EQ(u32_at(kTimer), 6u);
}

// The compares have to be signed. Read as unsigned, -1 would be a huge u, 0 would lie below it,
// and the sound call counted here would not be made.
TEST_F(SpBoss, MissingBossDataKeepsTheFinalKnockOutOnItsFirstFrame) {
  durations(-1, -1, -1, -1);  // H = -2, E = -3
  set(7, 0, 2);
  frame();
  frame();
  // The timer never rises past E, so the first frame's actions repeat.
  EXPECT_EQ(u32_at(kTimer), 0u);
  // Each repeat of the first frame turns the slot again, from 2 to 1 and back to 2.
  EXPECT_EQ(args_of(at::ftBossLib_8015CB9C), (std::vector<u32>{1, 2}));
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80028B6C).size(), 2u);  // 0 is not below u
  EXPECT_TRUE(f.calls_to(at::Camera_RequestQuake).empty());  // 0 lies past H
  EXPECT_TRUE(f.calls_to(at::gm_8016B33C).empty());
}

// The window of 24 bytes takes in the two saved words, so the list also proves that the callback
// doesn't touch them.
TEST_F(SpBoss, TheMatchStartCallbackWritesTheStateBeforeTheStamina) {
  const std::vector<u32> sites = {at::GObj_Create,        at::TUL_GObj_SetupProc,     at::gm_8017E068,
                                  at::ftBossLib_8015C530, at::Player_SetOtherStamina, at::ftLib_LoadFighterCostume};
  plant(at::fn_8017C71C, sites);
  stub_all(sites);
  answer(at::GObj_Create, 0x80812340);
  answer(at::gm_8017E068, 4);
  // The top bit is set to show that the stamina is handed on as a full word, neither clamped nor
  // narrowed.
  answer(at::ftBossLib_8015C530, 0x80000001);
  const mem::WriteLog log = f.call(at::fn_8017C71C);
  std::vector<u32> offsets;
  for (const mem::WriteLogEntry& w : log)
    if (w.addr >= t::kBossState && w.addr < t::kBossState + 24) offsets.push_back(w.addr - t::kBossState);
  EXPECT_EQ(offsets, (std::vector<u32>{0, 4, 8, 12}));
  EXPECT_EQ(args_of(at::ftBossLib_8015C530), (std::vector<u32>{4}));
  EXPECT_EQ(args_of(at::Player_SetOtherStamina, 4), (std::vector<u32>{0x80000001}));
  EXPECT_EQ(args_of(at::TUL_GObj_SetupProc), (std::vector<u32>{0x80812340}));
}

}  // namespace
}  // namespace korv::game::gm_sp_boss_battle_cases
