// The zessan and the mirvel (one design at two addresses) on the port
// fixture, case by case: the small callbacks with what they hand on and
// answer, the entries' call and store order, the landing, the requested
// effect, and the main animation's removal flag, end, countdown and each
// of the three random sounds (with its own prologue's stores).
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "item_kind_smoke.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::item_zessan_mirvel_states_test {
namespace item_zessan_mirvel_states_test {
namespace {

using engine_smoke::plant_bl_calls;

// Pins down call order, store order and answers for the functions of two units that share one
// design. The fixture builds the object, item, attribute and common blocks in guest memory and
// stubs the outside callees; run clears the call record, calls the shifted address and returns the
// log of writes. Tests read that log through item_stores, which keeps writes to the item in order,
// so a correct final value stored at the wrong time still fails. Unusual words such as 0x80000002
// and 0x100 show that fields are handled as full 32-bit words.
constexpr u32 kGobj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80621000;
constexpr u32 kCommon = 0x80622000, kRoot = 0x80630000;
// The zessan unit's addresses; the mirvel's lie 0x434 higher.
constexpr u32 kSpawn = 0x802CF814, kEmpty = 0x802CF880, kForgetting = 0x802CF884, kLanded = 0x802CF8A4,
              kEnterMain = 0x802CF908, kMainAnim = 0x802CF978, kMainPhys = 0x802CFA74, kMainColl = 0x802CFAB0,
              kMainFrame = 0x802CFAFC, kEnterRelease = 0x802CFB78, kReleaseAnim = 0x802CFBDC, kReleasePhys = 0x802CFC00,
              kReleaseColl = 0x802CFC20;
constexpr u32 kQuake = 0x80030E44, kDestroyAll = 0x8005B880, kSyncSpawn = 0x8005FDDC, kStateChange = 0x80268E5C,
              kSound = 0x8026AE84, kForget = 0x8026B894, kGroundColl = 0x8026D62C, kAirColl = 0x8026E248,
              kGravity = 0x80272860, kAnimRunning = 0x80272C6C, kStop = 0x80273454, kAirborne = 0x802762BC,
              kFaceNearest = 0x80279C48, kReleaseStart = 0x80279CDC, kGrowIn = 0x80279FF8, kDrop = 0x8027A09C,
              kLanding = 0x8027A118, kRandi = 0x80380580;

// One row per unit; shift is added to the zessan addresses, and the ids are the values expected in
// the recorded calls.
struct Kind {
  const char* unit;
  u32 shift;
  u32 effect, effect_sound;
  std::array<u32, 3> random_sounds;
};
constexpr Kind kKinds[] = {
    {"vantor/it/kinds/itzessan", 0, 1133, 10053, {10054, 10055, 10056}},
    {"vantor/it/kinds/itmirvel", 0x434, 1129, 10057, {10058, 10059, 10060}},
};

// Each test gets its own fixture, so fields and stubs changed by one do not carry over to the
// next. Within a test they stay until they are set again.
struct QuakeCreatureStates : ::testing::TestWithParam<Kind> {
  QuakeCreatureStates() {
    f.register_unit(GetParam().unit);
    f.set_u32(kGobj + 0x2C, kItem);
    f.set_u32(kGobj + 0x28, kRoot);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xCC, kCommon);
    f.set_f32(kAttrs + 0x0, 0.625f);
    // The countdown's reload value has its top bit set, so copying only part of the word would
    // show.
    f.set_u32(kAttrs + 0x4, 0x80000002);
    // These two floats of the common block are what the main physics hands to gravity, as its
    // first and second float arguments.
    f.set_f32(kCommon + 0x10, 0.0625f);
    f.set_f32(kCommon + 0x14, -7.25f);
    for (const u32 t : {kQuake, kDestroyAll, kSyncSpawn, kStateChange, kSound, kForget, kGroundColl, kAirColl, kGravity,
                        kAnimRunning, kStop, kAirborne, kFaceNearest, kReleaseStart, kGrowIn, kDrop, kLanding, kRandi})
      f.stub(t);
    // The change clears the state hooks as the real one does: a hook stored
    // before it is lost.
    f.stub(kStateChange, state_change_stand_ins::change_item_state);
  }
  u32 fn(u32 zessan_address) const { return zessan_address + GetParam().shift; }
  // Calls are cleared before each run, so indices into f.calls() count from the start of this run.
  // The returned log covers the writes of this call.
  mem::WriteLog run(u32 zessan_address) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGobj;
    return f.call(fn(zessan_address));
  }
  // Reduces the record to bare addresses in call order, so one comparison checks both which
  // callees ran and in what sequence.
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  std::vector<std::string> item_stores(const mem::WriteLog& log) const {
    std::vector<std::string> out;
    // Store texts begin with the address in hex. The item lies at 0x80610000, so the prefix 8061
    // keeps its fields and drops stack and object writes.
    for (const std::string& s : testing::store_texts(log))
      if (s.starts_with("8061")) out.push_back(s);
    return out;
  }
  void expect_sound(const testing::StubCall& c, u32 id) {
    EXPECT_EQ(c.target, kSound);
    EXPECT_EQ(c.arg(3), kItem);
    EXPECT_EQ(c.arg(4), id);
    EXPECT_EQ(c.arg(5), 127u);
    EXPECT_EQ(c.arg(6), 64u);
  }
  testing::PortFixture f;
};

TEST_P(QuakeCreatureStates, SmallCallbacksHandTheItemOnAndAnswer) {
  using item_kind_smoke::kNoCallee;
  using item_kind_smoke::OneCall;
  // A row names the function, its callee and what must be handed on. kReleaseAnim has to answer 0
  // although its callee answers 0x80, while kReleaseColl passes the 0x80 on.
  const OneCall rows[] = {
      {fn(kEmpty), kNoCallee},
      {fn(kForgetting), kForget, {item_kind_smoke::kIncomingR4}},
      {fn(kReleaseAnim), kGrowIn, {}, 0u},
      {fn(kReleasePhys), kDrop},
      {fn(kReleaseColl), kLanding, {fn(kLanded)}, 0x80u},
  };
  for (const OneCall& row : rows) {
    // kEmpty makes no call, so there is nothing to plant or stub for it.
    if (row.callee != kNoCallee) {
      plant_bl_calls(f, row.port, {row.callee});
      // A nonzero answer separates a function that returns its callee's result from one that sets
      // its own 0.
      f.stub(row.callee, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80; });
    }
    item_kind_smoke::expect_one_call(f, kGobj, row);
  }
}

TEST_P(QuakeCreatureStates, SpawnFacesClearsTheFlagsInOrderAndEntersTheRelease) {
  plant_bl_calls(f, fn(kSpawn), {kFaceNearest, kReleaseStart, fn(kEnterRelease)});
  // The release entry has its own test below; stubbed here, it adds no stores to the log that is
  // compared.
  f.stub(fn(kEnterRelease));
  // All bits are set first, so a partial clear would leave something behind.
  for (const u32 o : {0xDACu, 0xDB0u, 0xDB4u}) f.set_u32(kItem + o, 0xFFFFFFFF);
  const mem::WriteLog stores = run(kSpawn);
  ASSERT_EQ(targets(), (std::vector<u32>{kFaceNearest, kReleaseStart, fn(kEnterRelease)}));
  EXPECT_EQ(f.calls()[0].arg(3), kGobj);
  EXPECT_EQ(f.calls()[1].arg(3), kGobj);
  EXPECT_EQ(f.calls()[1].farg(1), 0.625);
  EXPECT_EQ(f.calls()[2].arg(3), kGobj);
  EXPECT_EQ(item_stores(stores),
            (std::vector<std::string>{"80610DAC: 00000000", "80610DB0: 00000000", "80610DB4: 00000000"}));
}

TEST_P(QuakeCreatureStates, EntriesStoreTheirCallbacksAfterTheStateChange) {
  plant_bl_calls(f, fn(kEnterRelease), {kAirborne, kStateChange});
  mem::WriteLog stores = run(kEnterRelease);
  // The item is made airborne before the state change, and the order is part of the check.
  ASSERT_EQ(targets(), (std::vector<u32>{kAirborne, kStateChange}));
  EXPECT_EQ(f.calls()[0].arg(3), kItem);
  EXPECT_EQ(f.calls()[1].arg(4), 1u);
  EXPECT_EQ(f.calls()[1].arg(5), 2u);
  EXPECT_EQ(item_stores(stores), state_change_stand_ins::item_state_change_stores(kItem, 1, 0, {}, {"80610D28: 8005BA40", "80610D2C: 8005BAC4"}));

  plant_bl_calls(f, fn(kEnterMain), {kStateChange});
  // The main entry changes the state without touching the airborne word first. Its later stores
  // add the frame callback at 0xD20 and the countdown copied from the attributes.
  stores = run(kEnterMain);
  ASSERT_EQ(targets(), std::vector<u32>{kStateChange});
  EXPECT_EQ(f.calls()[0].arg(4), 0u);
  EXPECT_EQ(f.calls()[0].arg(5), 2u);
  EXPECT_EQ(item_stores(stores),
            state_change_stand_ins::item_state_change_stores(kItem, 0, 0, {},
                                                      {"80610D28: 8005BA40", "80610D2C: 8005BAC4",
                                                       fmt::format("80610D20: {:08X}", fn(kMainFrame)), "80610E34: 80000002"}));
}

TEST_P(QuakeCreatureStates, LandingQuakesSoundsStopsAndEntersTheMainState) {
  plant_bl_calls(f, fn(kLanded), {kQuake, kSound, kStop, fn(kEnterMain)});
  // With the main entry stubbed, the run stops at that call and the list of targets stays at four.
  f.stub(fn(kEnterMain));
  run(kLanded);
  ASSERT_EQ(targets(), (std::vector<u32>{kQuake, kSound, kStop, fn(kEnterMain)}));
  EXPECT_EQ(f.calls()[0].arg(3), 4u);
  EXPECT_EQ(f.calls()[0].arg(4), 0u);
  expect_sound(f.calls()[1], 9);
  EXPECT_EQ(f.calls()[2].arg(3), kGobj);
  EXPECT_EQ(f.calls()[3].arg(3), kGobj);
}

TEST_P(QuakeCreatureStates, MainPhysicsAndCollisionGoByTheAirborneWord) {
  plant_bl_calls(f, fn(kMainPhys), {kGravity});
  plant_bl_calls(f, fn(kMainColl), {kAirColl, kGroundColl});
  // Only the exact value 1 means airborne. 2 and 0xFFFFFFFF are nonzero but count as ground, and
  // 0x101 shows that the low byte alone is not compared.
  for (const u32 air : {1u, 0u, 2u, 0x101u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(air);
    f.set_u32(kItem + 0xC0, air);
    run(kMainPhys);
    // On the ground the physics makes no call at all, so gravity is applied only in the air.
    ASSERT_EQ(f.calls().size(), air == 1 ? 1u : 0u);
    if (air == 1) {
      EXPECT_EQ(f.calls()[0].arg(3), kGobj);
      EXPECT_EQ(f.calls()[0].farg(1), 0.0625);
      EXPECT_EQ(f.calls()[0].farg(2), -7.25);
    }
    // Both collision stubs answer 5, so the 0 read from r3 must be set by the function itself.
    f.stub(kAirColl, [](rt::Cpu& c) { c.regs.gpr[3] = 5; });
    f.stub(kGroundColl, [](rt::Cpu& c) { c.regs.gpr[3] = 5; });
    run(kMainColl);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    ASSERT_EQ(targets(), std::vector<u32>{air == 1 ? kAirColl : kGroundColl});
    EXPECT_EQ(f.calls()[0].arg(3), kGobj);
    EXPECT_EQ(f.calls()[0].arg(4), fn(kEmpty));
  }
}

TEST_P(QuakeCreatureStates, RequestedEffectSpawnsOnTheRootWithTheValueOne) {
  plant_bl_calls(f, fn(kMainFrame), {kSyncSpawn, kSound});
  f.set_u32(kItem + 0xDAC, 0);
  // Without a request the active word must stay untouched. The 7 is a value the function does not
  // write, and the empty store list confirms it.
  f.set_u32(kItem + 0xDB4, 7);
  mem::WriteLog stores = run(kMainFrame);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_TRUE(item_stores(stores).empty());
  // The request is any nonzero word, here only the top bit.
  f.set_u32(kItem + 0xDAC, 0x80000000);
  // All condition bits are set, including the one that announces float arguments to a variadic
  // callee, so the function must clear that one for float_args to be false.
  f.cpu().regs.cr = 0xFFFFFFFF;
  stores = run(kMainFrame);
  ASSERT_EQ(targets(), (std::vector<u32>{kSyncSpawn, kSound}));
  const testing::StubCall spawn = f.calls()[0];
  EXPECT_EQ(spawn.arg(3), GetParam().effect);
  EXPECT_EQ(spawn.arg(4), kGobj);
  EXPECT_EQ(spawn.arg(5), kRoot);
  // The pointer in r6 leads into the function's own stack frame, 20 bytes above the stack pointer
  // at the call.
  EXPECT_EQ(spawn.arg(6), spawn.sp + 20);
  EXPECT_EQ(rt::read32(f.cpu(), spawn.arg(6)), std::bit_cast<u32>(1.0f));
  EXPECT_FALSE(spawn.float_args());
  expect_sound(f.calls()[1], GetParam().effect_sound);
  // The request is cleared before the effect is marked active, and the item gets no other store.
  EXPECT_EQ(item_stores(stores), (std::vector<std::string>{"80610DAC: 00000000", "80610DB4: 00000001"}));
}

TEST_P(QuakeCreatureStates, MainAnimationRemovalFlagEndAndCountdown) {
  plant_bl_calls(f, fn(kMainAnim), {kDestroyAll, kAnimRunning, kRandi, kSound});
  // The first four fields are inputs and the rest are expectations. after is the countdown word
  // left behind, and draws says whether the random number was asked for.
  struct Case {
    u32 removal, active, running;
    i32 countdown;
    u32 result;
    i32 after;
    bool destroys, draws;
  };
  // With removal set and the animation running, the active word is cleared first, so the countdown
  // stays at 1. Otherwise an active effect takes 3 to 2, 0 to -1 and INT32_MIN to INT32_MAX
  // without a draw. Only 1 to 0 draws and reloads 0x80000002.
  for (const Case k :
       {Case{1, 1, 0, 1, 1, 1, true, false}, Case{0, 1, 0, 1, 1, 1, false, false}, Case{0, 0, 1, 1, 0, 1, false, false},
        Case{0x80000000, 1, 1, 1, 0, 1, true, false}, Case{0, 1, 1, 3, 0, 2, false, false},
        Case{0, 1, 1, 0, 0, -1, false, false}, Case{0, 1, 1, INT32_MIN, 0, INT32_MAX, false, false},
        Case{0, 0x100, 0x100, 1, 0, i32(0x80000002), false, true}}) {
    SCOPED_TRACE(::testing::Message() << k.removal << " " << k.active << " " << k.running << " " << k.countdown);
    f.stub(kAnimRunning, [r = k.running](rt::Cpu& c) { c.regs.gpr[3] = r; });
    f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.set_u32(kItem + 0xDB0, k.removal);
    f.set_u32(kItem + 0xDB4, k.active);
    f.set_u32(kItem + 0xE34, u32(k.countdown));
    run(kMainAnim);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.result);
    // The removal flag ends at 0 in every row, so a request is used up by the run that sees it.
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDB0), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDB4), k.removal ? 0u : k.active);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE34), u32(k.after));
    EXPECT_EQ(f.calls_to(kDestroyAll).size(), k.destroys ? 1u : 0u);
    if (k.destroys) {
      // The effects are destroyed before the animation is asked about, so this happens on the
      // item's last frame too.
      EXPECT_EQ(f.calls()[0].target, kDestroyAll);
      EXPECT_EQ(f.calls()[0].arg(3), kGobj);
    }
    EXPECT_EQ(f.calls_to(kRandi).size(), k.draws ? 1u : 0u);
  }
}

TEST_P(QuakeCreatureStates, EachRandomDrawPlaysItsSoundAndReloads) {
  plant_bl_calls(f, fn(kMainAnim), {kDestroyAll, kAnimRunning, kRandi, kSound});
  f.stub(kAnimRunning, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  // The countdown is put back to 1 for each draw, because the previous pass reloaded it and the
  // next run would not reach 0.
  for (u32 drawn = 0; drawn < 3; ++drawn) {
    f.stub(kRandi, [drawn](rt::Cpu& c) { c.regs.gpr[3] = drawn; });
    f.set_u32(kItem + 0xDB0, 0);
    f.set_u32(kItem + 0xDB4, 1);
    f.set_u32(kItem + 0xE34, 1);
    // The caller's registers get recognisable values, which must appear in the prologue's stores
    // and be back in place after the return.
    f.cpu().regs.gpr[29] = 0x29292929;
    f.cpu().regs.gpr[30] = 0x30303030;
    f.cpu().regs.gpr[31] = 0x31313131;
    const mem::WriteLog stores = run(kMainAnim);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    ASSERT_EQ(targets(), (std::vector<u32>{kAnimRunning, kRandi, kSound}));
    EXPECT_EQ(f.calls()[1].arg(3), 3u);
    expect_sound(f.calls()[2], GetParam().random_sounds[drawn]);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE34), 0x80000002u);
    // The guest's own prologue: LR, back chain, r31, r30, r29.
    std::vector<std::string> frame;
    // The stack top is 0x81700000, so these two prefixes pick the new frame below it and the link
    // register slot just above it.
    for (const std::string& s : testing::store_texts(stores))
      if (s.starts_with("816F") || s.starts_with("8170")) frame.push_back(s);
    // The comparison takes the first five entries, so a shorter list must stop the test before the
    // iterators run past its end.
    ASSERT_GE(frame.size(), 5u);
    // The back chain at 0x816FFFE0 gives a frame of 0x20 bytes, and r31, r30 and r29 go down from
    // its top in steps of 4.
    EXPECT_EQ(std::vector<std::string>(frame.begin(), frame.begin() + 5),
              (std::vector<std::string>{"81700004: 80001800", "816FFFE0: 81700000", "816FFFFC: 31313131",
                                        "816FFFF8: 30303030", "816FFFF4: 29292929"}));
    EXPECT_EQ(f.cpu().regs.gpr[29], 0x29292929u);
    EXPECT_EQ(f.cpu().regs.gpr[30], 0x30303030u);
    EXPECT_EQ(f.cpu().regs.gpr[31], 0x31313131u);
    // The stack pointer must be back at the top, so the frame was fully released.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

INSTANTIATE_TEST_SUITE_P(Units, QuakeCreatureStates, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& i) {
                           // Any nonzero shift names the mirvel, since the zessan row has 0.
                           return std::string(i.param.shift ? "Mirvel" : "Zessan");
                         });

}  // namespace
}  // namespace item_zessan_mirvel_states_test
}  // namespace korv::game::item_zessan_mirvel_states_test
