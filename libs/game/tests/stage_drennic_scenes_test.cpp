// The ship stage's scenes on the port fixture: the background sequence
// (joint visibility, light restart, the frame thresholds and phase flags),
// the map-data parameter switch and its 2-bit state, the conversation
// sequencer, the taunt conversation, the two scenery on-inits and the stage
// queries (blast zones, collision lines, above a joint).
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/tests/stage_drennic_fixture.h"
#include "rt/access.h"

// Nested in the fixture's namespace so that its names come first.
namespace korv::game::stage_drennic_fixture {
namespace stage_drennic_scenes_test {
namespace {

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr u32 kSequenceInit = 0x80204428, kSequence = 0x8020454C, kSwitch = 0x80204B88, kSequencer = 0x80204CEC;
constexpr u32 kTauntStart = 0x80206BF0, kTauntStop = 0x80206CB0, kTauntInit = 0x80206B94, kTauntStep = 0x80206BC4;
constexpr u32 kScenery4 = 0x80203FD4, kScenery9 = 0x80204DD4;
constexpr u32 kOutside = 0x80205DF8, kOutsideMargin = 0x80205E84, kLineTest = 0x80206D10, kAbove = 0x80206D7C;
// Stands for the animation state that a stubbed grAnime_801C8318 answers. The tests write the
// current frame at +4.
constexpr u32 kAnimState = 0x80B00000;
// Set 0 has two words: in ParameterSwitchBySetAndState the first six setters are handed the first,
// and the last three the other.
constexpr u32 kSet1 = 0x804DB7D8, kSet2 = 0x804DB7DC, kSet0First = 0x804DB7E0, kSet0Last = 0x804DB7E4;

// Adds to the base fixture what these scenes need: joint flags that a test can choose, a record of
// what the parameter setters were handed, and access to the 2-bit parameter state, which is split
// over two bytes.
struct DrennicScenes : DrennicFixture {
  std::map<u32, u32> joint_flags;       // TUL_JObjGetFlags by joint
  std::vector<u32> setter_words;        // the word each parameter setter was handed
  std::vector<u32> setter_offsets;      // its address in the caller's frame
  DrennicScenes() {
    // r3 carries the joint in and the flags out. A joint without an entry answers 0, because
    // operator[] inserts a zero for it.
    f.stub(TUL_JObjGetFlags, [this](rt::Cpu& c) { c.regs.gpr[3] = joint_flags[c.regs.gpr[3]]; });
    for (const u32 s : kSetters)
      f.stub(s, [this](rt::Cpu& c) {
        // The word is read while the setter is being called, since it lies in the caller's stack
        // frame and later code may reuse that space.
        setter_words.push_back(rt::read32(c, c.regs.gpr[3]));
        // The stub opens no guest frame, so r1 is still the caller's stack pointer and the
        // difference is the vector's offset in the caller's frame.
        setter_offsets.push_back(c.regs.gpr[3] - c.regs.gpr[1]);
      });
    // Four different patterns, so the word a setter receives shows which parameter set it came
    // from.
    f.set_u32(kSet1, 0x11111111);
    f.set_u32(kSet2, 0x22222222);
    f.set_u32(kSet0First, 0x00000AAA);
    f.set_u32(kSet0Last, 0x00000BBB);
  }
  // Empties the recordings before the call, so the checks that follow see a single run. Guest
  // memory, stubs and watches stay as they are, which lets a test call it repeatedly on a state
  // that moves on.
  void run(u32 fn, std::initializer_list<u32> args) {
    f.clear_calls();
    watched.clear();
    setter_words.clear();
    setter_offsets.clear();
    call(fn, args);
  }
  // Filters the call list down to the parameter setters and keeps call order and repeats, so a
  // setter that is skipped, doubled or moved shows up in the comparison.
  std::vector<u32> setter_order() {
    std::vector<u32> out;
    for (const auto& c : f.calls())
      for (const u32 s : kSetters)
        if (c.target == s) out.push_back(s);
    return out;
  }
  // param_state: the 2-bit field over mask 0x01 of +0xE0 and 0x80 of +0xE1.
  u32 param_state(u32 gp) { return (byte(gp + 0xE0) & 1) << 1 | (byte(gp + 0xE1) >> 7); }
  // Writes the high bit of v to mask 0x01 of +0xE0 and the low bit to mask 0x80 of +0xE1, keeping
  // the other bits: v = 2 sets the first and clears the second. v must be 0 to 3, because 4 >> 1
  // would set mask 0x02, which is a phase flag.
  void set_param_state(u32 gp, u32 v) {
    f.set_u8(gp + 0xE0, u8((byte(gp + 0xE0) & ~1) | (v >> 1)));
    f.set_u8(gp + 0xE1, u8((byte(gp + 0xE1) & 0x7F) | ((v & 1) << 7)));
  }
};

TEST_F(DrennicScenes, SequenceOnInitTakesItsJointsAndClearsItsFlags) {
  const u32 gp = ground(7);
  // Starts with every flag and both state bits set, so each bit that is cleared or kept can be
  // seen. The seven flags go in seven stores, taking 0xFF to 0x01, and the state stays 3.
  f.set_u8(gp + 0xE0, 0xFF);
  f.set_u8(gp + 0xE1, 0x80);
  f.set_f32(gp + 0xE4, 99.0f);
  f.clear_calls();
  const auto log = call_and_log(kSequenceInit, {gobj(7)});
  // The joint numbers in the order they are looked up. The results fill seven consecutive words
  // from +0xC4, so entry m belongs at +0xC4 + 4 * m.
  const u32 numbers[] = {4, 14, 16, 17, 18, 19, 21};
  EXPECT_EQ(args_of(Ground_801C3FA4, 4), (std::vector<u32>(std::begin(numbers), std::end(numbers))));
  for (u32 m = 0; m < 7; ++m) EXPECT_EQ(word(gp + 0xC4 + 4 * m), joint(7, numbers[m]));
  u32 flag_stores = 0;
  for (const auto& e : log)
    if (e.addr == gp + 0xE0) ++flag_stores;
  EXPECT_EQ(flag_stores, 7u);
  EXPECT_EQ(byte(gp + 0xE0), 0x01);  // the state's high bit is not a flag
  EXPECT_EQ(byte(gp + 0xE1), 0x80);
  EXPECT_EQ(word(gp + 0xE4), 0u);
  const auto sound = f.calls_to(Ground_801C5440);
  ASSERT_EQ(sound.size(), 1u);
  EXPECT_EQ(sound[0].arg(3), gp);
  EXPECT_EQ(sound[0].arg(4), 0u);
  EXPECT_EQ(sound[0].arg(5), 439235u);
  EXPECT_EQ(args_of(mpLib_80057BC0), (std::vector<u32>{2}));
}

TEST_F(DrennicScenes, SequenceShowsRealJointsAndHidesNaNOnes) {
  const u32 gp = ground(7);
  struct Joint {
    u32 j;
    f32 z;
    u32 flags;
  };
  // Mask 0x10 is the hidden flag, and flags are changed just where they disagree with the
  // position. Joints 4 and 19 have a real z but are hidden, so they are cleared. Joint 17 has a
  // NaN z and is visible, so it is set. Joints 16, 18 and 21 already agree; 0xFFEF is every low
  // bit except 0x10. The zero entry is skipped, which leaves six position lookups.
  const Joint joints[] = {{joint(7, 4), -70000.0f, 0x10},  {0, 0.0f, 0},
                          {joint(7, 16), 5000.0f, 0x00},   {joint(7, 17), kNaN, 0x00},
                          {joint(7, 18), kNaN, 0x1010},    {joint(7, 19), 0.0f, 0xFFFFFFFF},
                          {joint(7, 21), 999.0f, 0xFFEF}};
  for (u32 m = 0; m < 7; ++m) {
    f.set_u32(gp + 0xC4 + 4 * m, joints[m].j);
    if (joints[m].j != 0) {
      positions[joints[m].j] = {1.0f, 2.0f, joints[m].z};
      joint_flags[joints[m].j] = joints[m].flags;
    }
  }
  run(kSequence, {gobj(7)});
  const auto where = f.calls_to(lb_8000B1CC);
  ASSERT_EQ(where.size(), 6u);
  for (const auto& c : where) {
    EXPECT_EQ(c.arg(4), 0u);
    EXPECT_EQ(c.arg(5) - c.sp, 0x1Cu);
  }
  EXPECT_EQ(args_of(TUL_JObjGetFlags).size(), 6u);
  EXPECT_EQ(args_of(TUL_JObjClearFlagsAll), (std::vector<u32>{joint(7, 4), joint(7, 19)}));
  EXPECT_EQ(args_of(TUL_JObjSetFlagsAll), (std::vector<u32>{joint(7, 17)}));
  for (const auto& c : f.calls())
    if (c.target == TUL_JObjClearFlagsAll || c.target == TUL_JObjSetFlagsAll) {
      EXPECT_EQ(c.arg(4), 0x10u);
    }
  // With no animation state: no event, no frame kept, but the variant and the switch.
  EXPECT_EQ(args_of(lbAudioAx_80024D78), (std::vector<u32>{1}));
  EXPECT_TRUE(f.calls_to(Ground_801C53EC).empty());
}

TEST_F(DrennicScenes, SequenceRestartsTheLightsWhenItsAnimationWrapped) {
  constexpr u32 kLightGObj = 0x80B10000, kA = 0x80B11000, kB = 0x80B12000;
  // 0x40 instead of 1 shows that any nonzero answer counts as wrapped.
  f.stub(grAnime_801C84A4, [](rt::Cpu& c) { c.regs.gpr[3] = 0x40; });
  f.stub(Ground_801C498C, [](rt::Cpu& c) { c.regs.gpr[3] = kLightGObj; });
  // The light object's +40 leads to kA, and kA's +0x0C leads to kB. The animation object at kA +
  // 0x48 is requested directly, while kA + 0x1C and kB + 0x18 are handed to TUL_ForeachAnim in
  // that order.
  f.set_u32(kLightGObj + 40, kA);
  f.set_u32(kA + 0x48, 0x80B20000);
  f.set_u32(kA + 0x1C, 0x80B21000);
  f.set_u32(kA + 0x0C, kB);
  f.set_u32(kB + 0x18, 0x80B22000);
  // Under the PowerPC EABI the caller of a variadic function sets a condition register bit when it
  // passes floats. Clearing the register first means the float_args() checks below cannot pass on
  // a bit left over from earlier.
  f.cpu().regs.cr = 0;
  run(kSequence, {gobj(7)});
  const auto past = f.calls_to(grAnime_801C84A4);
  ASSERT_EQ(past.size(), 1u);
  EXPECT_EQ(past[0].arg(3), gobj(7));
  EXPECT_EQ(past[0].arg(4), 0u);
  EXPECT_EQ(past[0].arg(5), 7u);
  const auto req = f.calls_to(TUL_AObjReqAnim);
  ASSERT_EQ(req.size(), 1u);
  EXPECT_EQ(req[0].arg(3), 0x80B20000u);
  EXPECT_EQ(req[0].farg(1), 0.0);
  const auto each = f.calls_to(TUL_ForeachAnim);
  ASSERT_EQ(each.size(), 2u);
  const u32 objects[] = {0x80B21000, 0x80B22000};
  for (u32 n = 0; n < 2; ++n) {
    EXPECT_EQ(each[n].arg(3), objects[n]);
    EXPECT_EQ(each[n].arg(4), 12u);
    EXPECT_EQ(each[n].arg(5), 0xFFFFu);
    // The address of TUL_AObjReqAnim is passed as a callback. TUL_ForeachAnim is recorded here
    // without calling it, so the single direct request checked above stays the only one in the
    // call list.
    EXPECT_EQ(each[n].arg(6), TUL_AObjReqAnim);
    EXPECT_EQ(each[n].arg(7), 1u);
    EXPECT_EQ(each[n].farg(1), 0.0);
    EXPECT_TRUE(each[n].float_args());
  }
  // The animation still reports that it wrapped, but there is no light object now, so nothing may
  // be restarted.
  f.stub(Ground_801C498C, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  run(kSequence, {gobj(7)});
  EXPECT_TRUE(f.calls_to(TUL_AObjReqAnim).empty());
  EXPECT_TRUE(f.calls_to(TUL_ForeachAnim).empty());
}

TEST_F(DrennicScenes, SequenceEventsByFrameCrossings) {
  struct Case {
    std::string what;
    // prev is the frame kept at +0xE4 by the last run and cur the one in the animation state. An
    // event fires when prev < threshold <= cur: 1032.9 to 1033 plays 440005, while 1033 to 1034
    // does not. A frame that jumps back, as in 9900 to 10, crosses nothing, and a NaN on either
    // side makes the comparison false.
    f32 prev, cur;
    u8 flags_before, flags_after;
    // A group of thresholds gives one effect however many of them a step crosses, so 1080 to 1190
    // lists 440005 and 440006 once each.
    std::vector<u32> effects;              // Ground_801C53EC ids in order
    std::vector<u32> slot_sounds;          // Ground_801C5440 ids
    bool collision_added, collision_taken;
  };
  const std::vector<Case> cases = {
      {"1030 to 1040", 1030, 1040, 0x00, 0x00, {440005}, {}, false, false},
      {"1040 to 1050", 1040, 1050, 0x00, 0x00, {}, {}, false, false},
      {"1030 to 1070", 1030, 1070, 0x00, 0x00, {440005, 440006}, {}, false, false},
      {"1080 to 1190: one sound per group", 1080, 1190, 0x00, 0x00, {440005, 440006}, {}, false, false},
      {"onto the threshold", 1032.9f, 1033, 0x00, 0x00, {440005}, {}, false, false},
      {"from the threshold", 1033, 1034, 0x00, 0x00, {}, {}, false, false},
      {"2450 to 2470", 2450, 2470, 0x00, 0x02, {440007}, {}, false, false},
      {"4060 to 4080", 4060, 4080, 0x02, 0x00, {}, {}, false, false},
      {"3790 to 4450", 3790, 4450, 0x00, 0xE0, {}, {439236}, true, false},
      {"6090 to 6110", 6090, 6110, 0xE0, 0x00, {}, {439235}, false, true},
      {"6800 to 7500", 6800, 7500, 0x02, 0x1C, {440007}, {}, false, false},
      {"9190 to 9340", 9190, 9340, 0x1C, 0x02, {440007}, {}, false, false},
      {"wrapped", 9900, 10, 0x02, 0x02, {}, {}, false, false},
      {"NaN frame", 1000, kNaN, 0x00, 0x00, {}, {}, false, false},
      {"NaN last frame", kNaN, 1050, 0x00, 0x00, {}, {}, false, false},
  };
  const u32 gp = ground(7);
  f.stub(grAnime_801C8318, [](rt::Cpu& c) { c.regs.gpr[3] = kAnimState; });
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_f32(kAnimState + 4, k.cur);
    f.set_f32(gp + 0xE4, k.prev);
    // None of the starting flags has mask 0x01 set, and +0xE1 is cleared next, so each case begins
    // with parameter state 0 whatever state the previous case ended in.
    f.set_u8(gp + 0xE0, k.flags_before);
    f.set_u8(gp + 0xE1, 0x00);
    run(kSequence, {gobj(7)});
    const auto state = f.calls_to(grAnime_801C8318);
    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(state[0].arg(3), gobj(7));
    EXPECT_EQ(state[0].arg(4), 0u);
    EXPECT_EQ(state[0].arg(5), 7u);
    EXPECT_EQ(args_of(Ground_801C53EC), k.effects);
    EXPECT_EQ(args_of(Ground_801C5440, 5), k.slot_sounds);
    for (const auto& c : f.calls_to(Ground_801C5440)) {
      EXPECT_EQ(c.arg(3), gp);
      EXPECT_EQ(c.arg(4), 0u);
    }
    EXPECT_EQ(args_of(mpJointListAdd), k.collision_added ? std::vector<u32>{2} : std::vector<u32>{});
    EXPECT_EQ(args_of(mpLib_80057BC0), k.collision_taken ? std::vector<u32>{2} : std::vector<u32>{});
    // Mask 0x01 is left out because it belongs to the parameter state, which the switch may change
    // during the same run.
    EXPECT_EQ(byte(gp + 0xE0) & 0xFE, k.flags_after);
    // Compared as words, because a NaN frame is kept too and would not compare equal to itself as
    // a float.
    EXPECT_EQ(word(gp + 0xE4), bits(k.cur));
    // The variant follows the flags as they are after this frame's events: 3790 to 4450 sets 0x20
    // and asks for variant 2 in the same run.
    EXPECT_EQ(args_of(lbAudioAx_80024D78), (std::vector<u32>{(k.flags_after & 0x20) ? 2u : 1u}));
  }
}

TEST_F(DrennicScenes, SequenceFlagStoresGoOneByOne) {
  const u32 gp = ground(7);
  f.stub(grAnime_801C8318, [](rt::Cpu& c) { c.regs.gpr[3] = kAnimState; });
  f.set_f32(kAnimState + 4, 6110.0f);
  f.set_f32(gp + 0xE4, 6090.0f);
  // 0xE3 holds the three flags that the crossing near 6100 clears, the flag 0x02 and the state's
  // high bit. With the state's low bit clear this is state 2, which flag 0x02 asks for, so the
  // switch adds no store to the byte.
  f.set_u8(gp + 0xE0, 0xE3);
  f.clear_calls();
  const auto log = call_and_log(kSequence, {gobj(7)});
  std::vector<u8> values;
  for (const auto& e : log)
    if (e.addr == gp + 0xE0) values.push_back(e.data.at(0));
  // One bit goes per store: 0xE3 loses 0x80, then 0x40, then 0x20. A single store of 0x03 would
  // leave the same final value, so the test reads the store log instead of memory.
  EXPECT_EQ(values, (std::vector<u8>{0x63, 0x23, 0x03}));
  EXPECT_EQ(order_of({Ground_801C5440, mpLib_80057BC0}), (std::vector<u32>{Ground_801C5440, mpLib_80057BC0}));
}

TEST_F(DrennicScenes, SequenceWithoutAnimationStateStillSwitches) {
  const u32 gp = ground(7);
  f.set_f32(gp + 0xE4, 1000.0f);
  f.set_u8(gp + 0xE0, 0x20);
  // The watch records the call while the switch still runs, as the change of the state to 1 below
  // shows.
  watch(kSwitch);
  run(kSequence, {gobj(7)});
  EXPECT_EQ(word(gp + 0xE4), bits(1000.0f));
  EXPECT_EQ(args_of(lbAudioAx_80024D78), (std::vector<u32>{2}));
  ASSERT_EQ(watched.size(), 1u);
  EXPECT_EQ(watched[0].arg(3), gobj(7));
  EXPECT_EQ(param_state(gp), 1u);
}

// Flag 0x20 selects state 1 and takes priority over flag 0x02, which selects state 2; with
// neither, the state is 0. Setters run just when the selected state differs from the stored one.
// Set 1 gives one word to nine setters, set 2 gives one word to one setter, and set 0 splits its
// two words six to three. 0xDC has the other flags set and still counts as no flag.
TEST_F(DrennicScenes, ParameterSwitchBySetAndState) {
  struct Case {
    std::string what;
    u8 flags;
    u32 state, state_after;
    std::vector<u32> words;  // handed to the setters, in the setters' order
    std::vector<u32> frame;  // the vector's place in the frame, per setter
  };
  const std::vector<u32> all = {kSetters[0], kSetters[1], kSetters[2], kSetters[3], kSetters[4],
                                kSetters[5], kSetters[6], kSetters[7], kSetters[8]};
  const std::vector<Case> cases = {
      {"flag 2 from 0", 0x20, 0, 1, std::vector<u32>(9, 0x11111111), std::vector<u32>(9, 0x1C)},
      {"flag 2 from 3", 0x20, 3, 1, std::vector<u32>(9, 0x11111111), std::vector<u32>(9, 0x1C)},
      {"flag 2 already applied", 0x20, 1, 1, {}, {}},
      {"both flags: set 1", 0x22, 2, 1, std::vector<u32>(9, 0x11111111), std::vector<u32>(9, 0x1C)},
      {"flag 6 from 0", 0x02, 0, 2, {0x22222222}, {0x18}},
      {"flag 6 from 1", 0xDE & ~0x20, 1, 2, {0x22222222}, {0x18}},
      {"flag 6 already applied", 0x02, 2, 2, {}, {}},
      {"no flag from 2", 0x00, 2, 0,
       {0xAAA, 0xAAA, 0xAAA, 0xAAA, 0xAAA, 0xAAA, 0xBBB, 0xBBB, 0xBBB},
       {0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x10, 0x10, 0x10}},
      {"no flag from 3", 0xDC, 3, 0,
       {0xAAA, 0xAAA, 0xAAA, 0xAAA, 0xAAA, 0xAAA, 0xBBB, 0xBBB, 0xBBB},
       {0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x10, 0x10, 0x10}},
      {"no flag, already 0", 0xDC, 0, 0, {}, {}},
  };
  const u32 gp = ground(7);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u8(gp + 0xE0, k.flags);
    f.set_u8(gp + 0xE1, 0x55);
    // Has to follow the two byte writes, which would otherwise overwrite the state bits. The 0x55
    // pattern in the low seven bits of +0xE1 then shows whether the switch disturbs its
    // neighbours.
    set_param_state(gp, k.state);
    const u8 e0 = byte(gp + 0xE0);
    run(kSwitch, {gobj(7)});
    EXPECT_EQ(setter_words, k.words);
    EXPECT_EQ(setter_offsets, k.frame);
    if (k.words.size() == 9) {
      EXPECT_EQ(setter_order(), all);
    } else if (k.words.size() == 1) {
      EXPECT_EQ(setter_order(), (std::vector<u32>{0x801C05BC}));
    }
    EXPECT_EQ(param_state(gp), k.state_after);
    EXPECT_EQ(byte(gp + 0xE0) & 0xFE, e0 & 0xFE);
    EXPECT_EQ(byte(gp + 0xE1) & 0x7F, 0x55);
  }
}

TEST_F(DrennicScenes, SequencerShowsStepsAfterItsDelayAndEnds) {
  const u32 gp = ground(6);
  f.set_u32(gp + 0xC4, 0x81);  // group
  f.set_u32(gp + 0xC8, 2);     // step
  f.set_u32(gp + 0xCC, 5);     // delay
  u32 last_step = 3;           // the group's steps end after step 3
  // A step that exists answers the sign bit: any nonzero answer is one.
  f.stub(grPelvorn_801E2598, [&](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] <= last_step ? 0x80000000u : 0u; });
  // Holds the frame numbers in which a step was shown, and at the end 100 plus the frame in which
  // the sequencer was removed, so one vector describes the whole timeline.
  std::vector<u32> shown_in;
  // The limit of 20 frames ends the loop even if the sequencer is not removed; the comparison with
  // the timeline then fails.
  for (u32 frame = 1; frame <= 20; ++frame) {
    run(kSequencer, {gobj(6)});
    EXPECT_EQ(order_of({ifStatus_802F6898, un_802FF570}), (std::vector<u32>{ifStatus_802F6898, un_802FF570}));
    const auto step = f.calls_to(grPelvorn_801E2738);
    if (!step.empty()) {
      shown_in.push_back(frame);
      EXPECT_EQ(step[0].arg(3), gobj(1));
      EXPECT_EQ(step[0].arg(4), ground(1) + 0xC4);
      EXPECT_EQ(step[0].arg(5), 0x81u);
      // The object lives two frames.
      map_gobjs[1] = gobj(1);
    } else if (map_gobjs[1] != 0 && frame == shown_in.back() + 2) {
      // Object 1 goes away after the run of the second frame, so that run still finds it and the
      // next is the first that can count down again.
      map_gobjs[1] = 0;
    }
    if (!f.calls_to(Ground_801C4A08).empty()) {
      EXPECT_EQ(args_of(Ground_801C4A08), (std::vector<u32>{gobj(6)}));
      shown_in.push_back(100 + frame);
      break;
    }
  }
  // 5, 4, 3, 2, 1, 0 counted down to -1, the step shown in the seventh frame;
  // object 1 stays through frames 8 and 9, the delay is -1 after frame 10 and
  // the next step shows in frame 11; the group ends in frame 15.
  EXPECT_EQ(shown_in, (std::vector<u32>{7, 11, 115}));
  // The step advances with each one shown: 2 and 3 appear and the counter stops at 4, the step
  // that the stub answers with 0.
  EXPECT_EQ(word(gp + 0xC8), 4u);
}

TEST_F(DrennicScenes, SequencerWaitsWhileObjectOneExists) {
  const u32 gp = ground(6);
  // A delay of -1 means the wait is over, so object 1 alone is what holds the sequencer back here.
  // The run may write nothing outside its stack and may not ask for a step.
  f.set_u32(gp + 0xCC, 0xFFFFFFFF);
  map_gobjs[1] = gobj(1);
  const auto log = [&] {
    f.clear_calls();
    return call_and_log(kSequencer, {gobj(6)});
  }();
  EXPECT_TRUE(stores_outside_stack(log).empty());
  EXPECT_TRUE(f.calls_to(grPelvorn_801E2598).empty());
  EXPECT_EQ(word(gp + 0xCC), 0xFFFFFFFFu);
  // A group without its first step: the second frame removes the sequencer.
  map_gobjs[1] = 0;
  // A delay of 0 still costs one frame: the first run counts it down to -1 without asking for a
  // step, and the second asks for step 0 of group 3 and removes the object.
  f.set_u32(gp + 0xCC, 0);
  f.set_u32(gp + 0xC4, 3);
  f.set_u32(gp + 0xC8, 0);
  run(kSequencer, {gobj(6)});
  EXPECT_TRUE(f.calls_to(Ground_801C4A08).empty());
  EXPECT_EQ(word(gp + 0xCC), 0xFFFFFFFFu);
  run(kSequencer, {gobj(6)});
  const auto asked = f.calls_to(grPelvorn_801E2598);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].arg(3), 3u);
  EXPECT_EQ(asked[0].arg(4), 0u);
  EXPECT_EQ(args_of(Ground_801C4A08), (std::vector<u32>{gobj(6)}));
  EXPECT_TRUE(f.calls_to(Ground_GetStageGObj).empty());
}

TEST_F(DrennicScenes, TauntStartByTalkerCode) {
  // Talker 20 draws from the first site, talker 2 from the second.
  plant_calls(f, kTauntStart, {Ground_GetMapGObj, TUL_Randi, TUL_Randi, kCreate, kAssert});
  struct Case {
    u32 code, answer, word0;
    bool started;
  };
  // The first word of the record is a base plus the draw from 0 to 4: code 20 gives 13 to 17 and
  // code 2 gives 8 to 12. Codes 0x114 and 0x102 have 20 and 2 in their low byte and must be
  // refused, so the whole word is compared.
  for (const Case k : {Case{20, 4, 17, true}, {20, 0, 13, true}, {2, 4, 12, true}, {2, 0, 8, true},
                       {0, 0, 0, false}, {3, 0, 0, false}, {21, 0, 0, false}, {0x114, 0, 0, false},
                       {0x102, 0, 0, false}}) {
    SCOPED_TRACE(k.code);
    // A start that succeeds leaves an object 8 behind, and the next case would be refused because
    // of it.
    map_gobjs[8] = 0;
    for (u32 o = 0xC4; o <= 0xCC; o += 4) f.set_u32(ground(8) + o, 0x5A5A5A5A);
    draws = {k.answer};
    f.clear_calls();
    const auto log = call_and_log(kTauntStart, {k.code});
    EXPECT_EQ(r3(), k.started ? 1u : 0u);
    EXPECT_EQ(args_of(TUL_Randi), k.started ? std::vector<u32>{5} : std::vector<u32>{});
    // Site n of the planted list returns to offset 4 * (n + 1). The two TUL_Randi sites are
    // numbers 1 and 2, so code 20 returns to 8 and code 2 to 12.
    EXPECT_EQ(return_offsets(kTauntStart, TUL_Randi),
              k.started ? std::vector<u32>{k.code == 20 ? 8u : 12u} : std::vector<u32>{});
    EXPECT_EQ(args_of(Ground_GetStageGObj), k.started ? std::vector<u32>{8} : std::vector<u32>{});
    if (k.started) {
      // Selects by text the stores in object 8's ground whose address ends in C0 to FF, so that
      // those made elsewhere do not disturb the comparison.
      std::vector<std::string> record;
      for (const auto& s : stores_outside_stack(log))
        if (s.rfind(fmt_hex(ground(8)).substr(0, 6), 0) == 0 && s.substr(6, 1) >= "C") record.push_back(s);
      const u32 gp = ground(8);
      // Stored from the last word to the first: a delay of 10, step 0, then the drawn number.
      // These are the offsets that the sequencer tests use for delay, step and group.
      EXPECT_EQ(record, (std::vector<std::string>{fmt_hex(gp + 0xCC) + ": 0000000A", fmt_hex(gp + 0xC8) + ": 00000000",
                                                  fmt_hex(gp + 0xC4) + ": " + fmt_hex(k.word0)}));
    } else {
      EXPECT_EQ(word(ground(8) + 0xC4), 0x5A5A5A5Au);
    }
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

TEST_F(DrennicScenes, TauntStartRefusedWhileOneExistsAndAssertsWithoutObject) {
  map_gobjs[8] = gobj(8);
  run(kTauntStart, {20});
  EXPECT_EQ(r3(), 0u);
  EXPECT_TRUE(f.calls_to(TUL_Randi).empty());
  EXPECT_EQ(args_of(Ground_GetMapGObj), (std::vector<u32>{8}));
  map_gobjs[8] = 0;
  // Makes the creation of object 8 fail, so that the assert is reached. The recorded assert
  // returns here, which is why the answer of 0 can be checked after it.
  uncreatable = {8};
  run(kTauntStart, {2});
  const auto fail = f.calls_to(kAssert);
  ASSERT_EQ(fail.size(), 1u);
  EXPECT_EQ(fail[0].arg(3), kUnitFile);
  EXPECT_EQ(fail[0].arg(4), 2244u);
  EXPECT_EQ(fail[0].arg(5), 0x804D47E0u);
  EXPECT_EQ(r3(), 0u);  // no object, no conversation
}

TEST_F(DrennicScenes, TauntStop) {
  plant_calls(f, kTauntStop, layout({{Ground_GetMapGObj, 2}, {Ground_801C4A08, 2}, {TUL_SisLib_803A5F50, 1}}));
  struct Case {
    std::string what;
    u32 flag;
    bool object8, object1;
    std::vector<u32> removed;
    bool text;
  };
  // Without object 8 the stop does nothing, not even look up object 1. With it, the flag decides
  // whether object 8 goes, while an existing object 1 and the text go in either case. 0x100 has a
  // zero low byte, so testing just that byte would wrongly keep object 8.
  const std::vector<Case> cases = {
      {"no conversation object", 1, false, true, {}, false},
      {"keep 8, no 1", 0, true, false, {}, true},
      {"keep 8, remove 1", 0, true, true, {gobj(1)}, true},
      {"remove both", 1, true, true, {gobj(8), gobj(1)}, true},
      {"any non-zero flag removes", 0x100, true, false, {gobj(8)}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    map_gobjs[8] = k.object8 ? gobj(8) : 0;
    map_gobjs[1] = k.object1 ? gobj(1) : 0;
    run(kTauntStop, {k.flag});
    EXPECT_EQ(args_of(Ground_801C4A08), k.removed);
    EXPECT_EQ(args_of(TUL_SisLib_803A5F50), k.text ? std::vector<u32>{1} : std::vector<u32>{});
    EXPECT_EQ(args_of(Ground_GetMapGObj), k.object8 ? (std::vector<u32>{8, 1}) : std::vector<u32>{8});
    // Object 8 is looked up and removed from the first sites, object 1 from the second.
    const auto planted = layout({{Ground_GetMapGObj, 2}, {Ground_801C4A08, 2}});
    EXPECT_EQ(return_offsets(kTauntStop, Ground_GetMapGObj),
              site_offsets(planted, Ground_GetMapGObj, k.object8 ? std::vector<u32>{0, 1} : std::vector<u32>{0}));
    std::vector<u32> removal_sites;
    // Turns the removed objects into site numbers, so a run that keeps object 8 and removes object
    // 1 is expected to use site 1 alone.
    for (const u32 g : k.removed) removal_sites.push_back(g == gobj(8) ? 0 : 1);
    EXPECT_EQ(return_offsets(kTauntStop, Ground_801C4A08), site_offsets(planted, Ground_801C4A08, removal_sites));
  }
}

TEST_F(DrennicScenes, TauntObjectHandsItsRecord) {
  run(kTauntInit, {gobj(8)});
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].target, vorshTaunt_801E2550);
  EXPECT_EQ(f.calls()[0].arg(3), gobj(8));
  EXPECT_EQ(f.calls()[0].arg(4), ground(8) + 0xC4);
  // Moving the pointer at +0x2C shows that the step finds the record through the object:
  // 0x80C00000 + 0xC4 is what must be handed on.
  f.set_u32(gobj(8) + 0x2C, 0x80C00000);
  run(kTauntStep, {gobj(8)});
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].target, grPelvorn_801E277C);
  EXPECT_EQ(f.calls()[0].arg(3), gobj(8));
  EXPECT_EQ(f.calls()[0].arg(4), 0x80C000C4u);
}

TEST_F(DrennicScenes, ReferencePointSceneryHandsSixJoints) {
  const u32 gp = ground(4);
  f.set_u32(gp + 0x14, 0x84);
  // The two starting patterns are complements, so each bit is seen both set and clear. At +0x11
  // the top three bits become 010 and the rest stay: 0xFF gives 0x5F and 0x00 gives 0x40. At +0x10
  // only mask 0x20 is cleared.
  for (const u8 before : {u8(0xFF), u8(0x00)}) {
    f.set_u8(gp + 0x11, before);
    f.set_u8(gp + 0x10, u8(~before));
    run(kScenery4, {gobj(4)});
    const auto anim = f.calls_to(grAnime_801C8138);
    ASSERT_EQ(anim.size(), 1u);
    EXPECT_EQ(anim[0].arg(3), gobj(4));
    EXPECT_EQ(anim[0].arg(4), 0x84u);
    EXPECT_EQ(anim[0].arg(5), 0u);
    EXPECT_EQ(byte(gp + 0x11), u8((before & 0x1F) | 0x40));
    EXPECT_EQ(byte(gp + 0x10), u8(~before & ~0x20));
    // The joints are looked up in the reverse of the order in which they are passed: 6, 5, 2, 3,
    // 4, 1 here and 1, 4, 3, 2, 5, 6 in the argument registers below.
    EXPECT_EQ(args_of(Ground_801C3FA4, 4), (std::vector<u32>{6, 5, 2, 3, 4, 1}));
    const auto points = f.calls_to(Ground_801C4E70);
    ASSERT_EQ(points.size(), 1u);
    const u32 want[] = {1, 4, 3, 2, 5, 6};
    for (u32 n = 0; n < 6; ++n) EXPECT_EQ(points[0].arg(3 + n), joint(4, want[n])) << n;
  }
}

TEST_F(DrennicScenes, CollisionSceneryScalesItsRoot) {
  const u32 gp = ground(9);
  f.set_u32(gp + 0x14, 0x89);
  struct Case {
    u32 flags;
    u32 dirty;
  };
  // Scale X, then scale Y, each with its assert and dirty mark.
  plant_calls(f, kScenery9, {Ground_InitMapColl, kAssert, TUL_JObjSetMtxDirtySub, kAssert, TUL_JObjSetMtxDirtySub});
  // Each setter marks the joint dirty unless the flags prevent it. Mask 0x02000000 prevents it,
  // and so does 0x40 without 0x00800000; with both of those set the mark is made again. The count
  // is 0 or 2 because X and Y are separate setters.
  for (const Case k : {Case{0, 2}, {0x40, 0}, {0x00800040, 2}, {0x02000000, 0}}) {
    f.set_u32(root(9) + 0x14, k.flags);
    // The fill pattern covers the three scale words, so the check of +0x34 proves that the third
    // one is not written.
    for (u32 o = 0x2C; o < 0x38; o += 4) f.set_u32(root(9) + o, 0x7F7F7F7F);
    run(kScenery9, {gobj(9)});
    const auto coll = f.calls_to(Ground_InitMapColl);
    ASSERT_EQ(coll.size(), 1u);
    EXPECT_EQ(coll[0].arg(3), root(9));
    EXPECT_EQ(coll[0].arg(4), 0x89u);
    EXPECT_EQ(word(root(9) + 0x2C), bits(1.0f));
    EXPECT_EQ(word(root(9) + 0x30), bits(1.0f));
    EXPECT_EQ(word(root(9) + 0x34), 0x7F7F7F7Fu);
    EXPECT_EQ(f.calls_to(TUL_JObjSetMtxDirtySub).size(), k.dirty) << k.flags;
    EXPECT_EQ(return_offsets(kScenery9, TUL_JObjSetMtxDirtySub), (k.dirty ? std::vector<u32>{12, 20} : std::vector<u32>{}));
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

// The blast zones: x from -100 to 100, y from -80 to 120; the getters leave
// junk in r3.
struct DrennicQueries : DrennicScenes {
  DrennicQueries() {
    const std::pair<u32, f64> zones[] = {{Stage_GetBlastZoneRightOffset, 100.0},
                                         {Stage_GetBlastZoneLeftOffset, -100.0},
                                         {Stage_GetBlastZoneTopOffset, 120.0},
                                         {Stage_GetBlastZoneBottomOffset, -80.0}};
    for (const auto& [getter, bound] : zones)
      f.stub(getter, [bound = bound](rt::Cpu& c) {
        c.regs.fpr[1] = {bound, bound};
        c.regs.gpr[3] = 0x8049E6C8;
      });
  }
};

TEST_F(DrennicQueries, OutsideTheBlastZones) {
  constexpr u32 kP = 0x80B30000;
  struct Case {
    f32 x, y;
    // The tests stop at the first bound that is exceeded, in the order right, left, top, bottom,
    // so a point beyond the left bound costs two getter calls. A point inside needs all four, and
    // so does one below the bottom.
    u32 plain, margin, getters;  // getters the plain test calls
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 0, 4},          {100, 0, 0, 1, 4},      {100.5f, 0, 1, 1, 1},    {-100.5f, 0, 1, 1, 2},
      {-100, 0, 0, 1, 4},       {0, 120, 0, 1, 4},      {0, 120.5f, 1, 1, 3},    {0, -80.5f, 1, 1, 4},
      {0, -80, 0, 1, 4},        {80.0f, 0, 0, 0, 4},    {80.1f, 0, 0, 1, 4},     {79.9f, 0, 0, 0, 4},
      {-80.1f, 0, 0, 1, 4},     {0, 100.1f, 0, 1, 4},   {0, -60.1f, 0, 1, 4},    {0, -59.9f, 0, 0, 4},
      {kNaN, 0, 0, 0, 4},       {0, kNaN, 0, 0, 4},     {kNaN, kNaN, 0, 0, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.x) + ", " + std::to_string(k.y));
    // A NaN coordinate fails both comparisons on its axis, so it counts as inside for either test.
    // A point exactly on a bound is inside the plain test, while the margin test already has it
    // outside.
    f.set_f32(kP, k.x);
    f.set_f32(kP + 4, k.y);
    run(kOutside, {kP});
    EXPECT_EQ(r3(), k.plain);
    EXPECT_EQ(f.calls().size(), k.getters);
    const u32 order[] = {Stage_GetBlastZoneRightOffset, Stage_GetBlastZoneLeftOffset, Stage_GetBlastZoneTopOffset,
                         Stage_GetBlastZoneBottomOffset};
    for (u32 n = 0; n < f.calls().size(); ++n) EXPECT_EQ(f.calls()[n].target, order[n]);
    run(kOutsideMargin, {kP});
    EXPECT_EQ(r3(), k.margin);
  }
}

TEST_F(DrennicQueries, LineOnJointThreeOrFour) {
  f.stub(mpJointFromLine, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] - 100; });
  struct Case {
    u32 stage, line, answer;
    bool asks;
  };
  for (const Case k : {Case{15, 0xFFFFFFFF, 0, false}, {15, 103, 1, true}, {15, 104, 1, true}, {15, 102, 0, true},
                       {15, 105, 0, true}, {15, 99, 0, true}, {15, 0, 0, true}, {14, 103, 0, false},
                       {15 + 0x100, 103, 0, false}, {0, 104, 0, false}}) {
    SCOPED_TRACE(std::to_string(k.stage) + " line " + std::to_string(k.line));
    f.set_u32(kStageId, k.stage);
    run(kLineTest, {k.line});
    EXPECT_EQ(r3(), k.answer);
    EXPECT_EQ(args_of(mpJointFromLine), k.asks ? std::vector<u32>{k.line} : std::vector<u32>{});
  }
}

TEST_F(DrennicQueries, AboveAJoint) {
  constexpr u32 kP = 0x80B30000;
  const u32 lower = joint(5, 3), upper = joint(5, 2), other = joint(5, 4);
  positions[lower] = {0.0f, 10.0f, 0.0f};
  positions[upper] = {0.0f, 20.0f, 0.0f};
  // At the same height as the lower joint, so that the cases differ by which joint is given and
  // not by its position.
  positions[other] = {0.0f, 10.0f, 0.0f};
  f.set_u32(ground(5) + 0xD0, lower);
  f.set_u32(ground(5) + 0xCC, upper);
  struct Case {
    std::string what;
    f32 y;
    u32 j;
    bool ship, record;
    u32 answer;
    bool asks_upper;
  };
  // The point must be strictly above the given joint. For the lower joint it must also not be
  // above the upper one: 20 passes and 25 does not. That second limit needs the main ship and its
  // record; without either, 25 passes and the upper joint's position is not asked for.
  const std::vector<Case> cases = {
      {"between the lower and upper joints", 15, lower, true, true, 1, true},
      {"above the upper joint", 25, lower, true, true, 0, true},
      {"level with the upper joint", 20, lower, true, true, 1, true},
      {"level with the lower joint", 10, lower, true, true, 0, true},
      {"another joint, high", 25, other, true, true, 1, false},
      {"another joint, level", 10, other, true, true, 0, false},
      {"no main ship", 25, lower, false, true, 1, false},
      {"main ship without record", 25, lower, true, false, 1, false},
      {"NaN height", kNaN, other, true, true, 0, false},
  };
  plant_calls(f, kAbove, {lb_8000B1CC, Ground_GetMapGObj, lb_8000B1CC});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    map_gobjs[5] = k.ship ? gobj(5) : 0;
    f.set_u32(gobj(5) + 0x2C, k.record ? ground(5) : 0);
    f.set_f32(kP + 4, k.y);
    // The point's x is a NaN, so a comparison that used it would go wrong and show that height
    // alone is meant to decide.
    f.set_u32(kP, 0x7FC00000);
    run(kAbove, {kP, 0x12345678, k.j});
    EXPECT_EQ(r3(), k.answer);
    const auto where = f.calls_to(lb_8000B1CC);
    ASSERT_EQ(where.size(), k.asks_upper ? 2u : 1u);
    EXPECT_EQ(where[0].arg(3), k.j);
    EXPECT_EQ(where[0].arg(4), 0u);
    EXPECT_EQ(where[0].arg(5) - where[0].sp, 0x20u);
    if (k.asks_upper) {
      EXPECT_EQ(where[1].arg(3), upper);
      EXPECT_EQ(where[1].arg(5) - where[1].sp, 0x14u);
    }
    // The given joint's position from the first site, the upper joint's from the second.
    EXPECT_EQ(return_offsets(kAbove, lb_8000B1CC), (k.asks_upper ? std::vector<u32>{4, 12} : std::vector<u32>{4}));
  }
}

}  // namespace
}  // namespace stage_drennic_scenes_test
}  // namespace korv::game::stage_drennic_fixture
