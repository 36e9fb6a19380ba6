// The fighter's input process: the rollover, the pad or computer input, dead
// zones, the trigger and Z rules, the edges, the cut-off reset and the
// follow-up services; the timing counters of the sticks, trigger and buttons;
// and the ages of the composite inputs.
#include <gtest/gtest.h>

#include "sub24_fighter.h"

namespace korv::game::sub24 {
namespace {

// kProcInput is the whole per-frame process. kCounters is the part that ages the composite inputs;
// the process calls it and one test runs it alone.
constexpr u32 kProcInput = 0x8006AD10, kCounters = 0x8006ABEC;
constexpr u32 kIsCpu = 0x800A2040, kCpuLX = 0x800A17E4, kCpuLY = 0x800A1874, kCpuCX = 0x800A1994,
              kCpuCY = 0x800A1A24, kCpuL = 0x800A1904, kCpuR = 0x800A1948, kCpuButtons = 0x800A198C,
              kOnePlayer = 0x8016B41C, kMatchRule = 0x8016B0FC, kDbPause = 0x801A45E8, kCrossing = 0x8000D148,
              kAttachedItem = 0x8007FFD8, kFollowA = 0x800DF0D0, kFollowB = 0x8008031C;
constexpr u32 kJump = 0x800CAE80, kSpecialHi = 0x800D6928, kSpecialLw = 0x800D688C, kSpecialS = 0x800964FC,
              kSpecialN = 0x800D67C4;
constexpr u32 kInputCallback = 0x80123400;
constexpr u32 kPads = 0x804C21CC, kDbLevel = 0x804D4A08;

// Runs the input process against a pad block in guest memory and stubbed services. The stubs read
// the members below when they are called, so a test steers a frame by setting members and pad
// values before run(). kCounters is not stubbed, so its five checks appear in the call log of a
// full frame.
struct Input : FighterFixture, ::testing::Test {
  Input() {
    // List positions are the site() indexes. kIsCpu, kOnePlayer and kDbPause appear several times
    // because they are called from several places: kIsCpu, for example, sits at 0, 9 and 12. A
    // test that checks a return address thereby also proves which of those calls was made.
    plant_sites(kProcInput, {kIsCpu, kCpuLX, kCpuLY, kOnePlayer, kCpuCX, kCpuCY, kCpuL, kCpuR, kOnePlayer, kIsCpu,
                             kCpuButtons, kMatchRule, kIsCpu, kDbPause, kCrossing, kDbPause, kAttachedItem,
                             kFollowA, kFollowB, kCounters, kPointerCall});
    plant_sites(kCounters, {kJump, kSpecialHi, kSpecialLw, kSpecialS, kSpecialN});
    f.stub(kIsCpu, [this](rt::Cpu& c) { c.regs.gpr[3] = cpu_controlled; });
    // The map holds pointers to the members, not their values, so later changes reach the stubs.
    // Floating-point results go back in f1 as doubles, which lets a test return a value that no
    // single can hold.
    for (const auto& [addr, value] : {std::pair{kCpuLX, &cpu_lx}, {kCpuLY, &cpu_ly}, {kCpuCX, &cpu_cx},
                                      {kCpuCY, &cpu_cy}, {kCpuL, &cpu_l}, {kCpuR, &cpu_r}})
      f.stub(addr, [value](rt::Cpu& c) { c.regs.fpr[1].ps0 = *value; });
    f.stub(kCpuButtons, [this](rt::Cpu& c) { c.regs.gpr[3] = cpu_buttons; });
    f.stub(kOnePlayer, [this](rt::Cpu& c) { c.regs.gpr[3] = one_player; });
    f.stub(kMatchRule, [this](rt::Cpu& c) { c.regs.gpr[3] = match_rule; });
    // r3 holds the argument on entry and the answer on return, so it is read to choose the answer
    // before being overwritten.
    f.stub(kDbPause, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 2 ? pause2 : pause0; });
    f.stub(kCrossing, [this](rt::Cpu& c) { c.regs.gpr[3] = crossing; });
    f.stub(kJump, [this](rt::Cpu& c) { c.regs.gpr[3] = jump; });
    for (const u32 p : {kSpecialHi, kSpecialLw, kSpecialS, kSpecialN})
      f.stub(p, [this](rt::Cpu& c) { c.regs.gpr[3] = special; });
    stub_all({kAttachedItem, kFollowA, kFollowB, kInputCallback});
    // The thresholds differ from one another so that a result shows which one was applied. The
    // tests rely on 0.3 as the y dead zone, 0.6 and 0.65 as the x and y zone limits, 0.1 as the
    // trigger dead zone, 0.35 as the trigger value for Z and 0.5 as the trigger entry limit.
    f.set_f32(kCommon + 0x00, 0.25f);
    f.set_f32(kCommon + 0x04, 0.3f);
    f.set_f32(kCommon + 0x08, 0.6f);
    f.set_f32(kCommon + 0x0C, 0.65f);
    f.set_f32(kCommon + 0x10, 0.1f);
    f.set_f32(kCommon + 0x14, 0.35f);
    f.set_f32(kCommon + 0x18, 0.5f);
    f.set_u32(kCommon + 0x6FC, 12);
    // Must match the port that pad() computes, or the process would read an entry the tests do not
    // fill.
    set_byte(fighter::pad_port, 2);
    // Set so that a normal frame takes its previous values from the current ones. While it is
    // clear they come from the saved set.
    set_byte(0x221D, 0x10);  // input_live
  }
  // Pad entries are 68 bytes apart, so port 2 starts 136 bytes into the block.
  u32 pad(u32 offset) const { return kPads + 68 * 2 + offset; }
  void set_pad(f32 lx, f32 ly, f32 cx, f32 cy, f32 l, f32 r, u32 buttons) {
    f.set_u32(pad(0), buttons);
    f.set_f32(pad(0x20), lx);
    f.set_f32(pad(0x24), ly);
    f.set_f32(pad(0x28), cx);
    f.set_f32(pad(0x2C), cy);
    f.set_f32(pad(0x30), l);
    f.set_f32(pad(0x34), r);
  }
  void run(u32 function = kProcInput) {
    cpu().regs.gpr[3] = kGObj;
    f.call(function);
  }
  // The zero defaults describe a human player in a match with no debug pause, no special rule and
  // no crossing.
  u32 cpu_controlled = 0, cpu_buttons = 0, one_player = 0, match_rule = 0, pause0 = 0, pause2 = 0, crossing = 0;
  u32 jump = 0, special = 0;
  f64 cpu_lx = 0, cpu_ly = 0, cpu_cx = 0, cpu_cy = 0, cpu_l = 0, cpu_r = 0;
};

TEST_F(Input, HumanFrameReadsThePadAndRunsTheFollowUps) {
  set_pad(0.8f, 0.25f, -0.5f, 0.3f, 0.2f, 0.4f, 0x0300);
  // Current values set before run() become the previous ones, because the process rolls them over
  // before it reads the pad.
  set_field(fighter::lstick_x, 0.5f);
  set_word(fighter::buttons, 0x0100);
  // A nonzero item pointer is what brings kAttachedItem into the frame; the computer player's test
  // leaves it unset and expects no such call.
  set_word(fighter::attached_item_b, 0x80AB0000);
  set_word(fighter::cb_input, kInputCallback | 1);
  run();
  EXPECT_EQ(field(fighter::lstick_prev_x), 0.5f);
  EXPECT_EQ(word(fighter::buttons_prev), 0x0100u);
  EXPECT_EQ(field(fighter::lstick_x), 0.8f);
  EXPECT_EQ(field(fighter::lstick_y), 0.0f);   // 0.25 inside the 0.3 dead zone
  EXPECT_EQ(field(fighter::cstick_x), -0.5f);
  EXPECT_EQ(field(fighter::cstick_y), 0.0f);   // exactly on the dead zone
  EXPECT_EQ(field(fighter::trigger), 0.4f);    // the larger of the two
  // The analog trigger is past its dead zone, which adds the top bit to the pad's 0x0300.
  EXPECT_EQ(word(fighter::buttons), 0x80000300u);
  // Pressed bits are those set now and clear before: 0x80000300 without 0x0100 leaves 0x80000200.
  // Nothing was let go, so released is 0.
  EXPECT_EQ(word(fighter::buttons_pressed), 0x80000200u);
  EXPECT_EQ(word(fighter::buttons_released), 0u);
  // The state callback comes last, after the follow-ups and the composite ages, so it sees this
  // frame's finished input.
  EXPECT_EQ(order(), (std::vector<u32>{kIsCpu, kOnePlayer, kIsCpu, kMatchRule, kDbPause, kCrossing, kDbPause,
                                       kAttachedItem, kFollowA, kFollowB, kJump, kSpecialHi, kSpecialLw, kSpecialS,
                                       kSpecialN, kInputCallback}));
  const auto cross = f.calls_to(kCrossing)[0];
  EXPECT_EQ(cross.farg(1), f64(0.5f));
  // Float registers hold doubles, so the expected value is the single 0.8f widened, which differs
  // from the double 0.8.
  EXPECT_EQ(cross.farg(3), f64(0.8f));
  EXPECT_EQ(cross.farg(5), 0.0);
  EXPECT_EQ(cross.farg(7), f64(0.6f));
  EXPECT_EQ(cross.lr, site(kProcInput, 14));
  // The integer 12 stored at kCommon + 0x6FC is converted and passed as a float.
  EXPECT_EQ(f.calls_to(kAttachedItem)[0].farg(1), 12.0);
  EXPECT_EQ(f.calls_to(kAttachedItem)[0].arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kAttachedItem)[0].lr, site(kProcInput, 16));
  EXPECT_EQ(f.calls_to(kMatchRule)[0].lr, site(kProcInput, 11));
  EXPECT_EQ(f.calls_to(kFollowA)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kFollowA)[0].lr, site(kProcInput, 17));
  EXPECT_EQ(f.calls_to(kFollowB)[0].lr, site(kProcInput, 18));
  EXPECT_EQ(f.calls_to(kInputCallback)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kIsCpu)[1].lr, site(kProcInput, 9));
  EXPECT_EQ(f.calls_to(kDbPause)[0].arg(3), 0u);
  EXPECT_EQ(f.calls_to(kDbPause)[1].arg(3), 2u);
  EXPECT_EQ(f.calls_to(kDbPause)[1].lr, site(kProcInput, 15));
  EXPECT_EQ(f.calls_to(kJump)[0].lr, site(kCounters, 0));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8006AD10u, 0x8016B41Cu), (std::vector<u32>{36}));
}

// The same frame with each value coming from an accessor instead of the pad. The doubles are
// rounded on storing, hence f32(-0.9). No item and no callback are set, so neither call is in the
// expected order.
TEST_F(Input, ComputerPlayerInputComesFromItsAccessors) {
  cpu_controlled = 1;
  cpu_lx = -0.9;
  cpu_ly = 0.7;
  cpu_cx = 0.5;
  cpu_cy = -0.5;
  cpu_l = 0.625;
  cpu_r = 0.25;
  cpu_buttons = 0x0200;
  run();
  EXPECT_EQ(order(), (std::vector<u32>{kIsCpu, kCpuLX, kCpuLY, kOnePlayer, kCpuCX, kCpuCY, kCpuL, kCpuR, kIsCpu,
                                       kCpuButtons, kMatchRule, kDbPause, kCrossing, kDbPause, kFollowA, kFollowB,
                                       kJump, kSpecialHi, kSpecialLw, kSpecialS, kSpecialN}));
  EXPECT_EQ(field(fighter::lstick_x), f32(-0.9));
  EXPECT_EQ(field(fighter::cstick_y), f32(-0.5));
  EXPECT_EQ(field(fighter::trigger), 0.625f);
  EXPECT_EQ(word(fighter::buttons), 0x80000200u);
  EXPECT_EQ(f.calls_to(kCpuButtons)[0].arg(3), kFighter);
}

TEST_F(Input, ChosenTriggerValueIsRoundedToSingle) {
  cpu_controlled = 1;
  cpu_l = 0.6;  // not a single: rounding to nearest gives 0x3F19999A
  cpu_r = 0.2;
  run();
  // Compared as a word, so that a last bit off by one shows up: cutting the double short would
  // give 0x3F199999.
  EXPECT_EQ(word(fighter::trigger), 0x3F19999Au);
}

TEST_F(Input, CStickIsCutAtAHighDebugLevelOrInSinglePlayer) {
  // At level 3 the C-stick is cut without asking kOnePlayer. At level 0 that question is asked
  // once, and its answer does the cutting.
  for (const auto& [level, single, calls_one_player] : {std::tuple{3, 0u, false}, {0, 1u, true}}) {
    SCOPED_TRACE(level);
    set_pad(0.0f, 0.0f, 0.9f, 0.9f, 0.0f, 0.0f, 0);
    f.set_u32(kDbLevel, u32(level));
    one_player = single;
    const size_t before = f.calls_to(kOnePlayer).size();
    run();
    EXPECT_EQ(field(fighter::cstick_x), 0.0f);
    EXPECT_EQ(field(fighter::cstick_y), 0.0f);
    EXPECT_EQ(f.calls_to(kOnePlayer).size() - before, calls_one_player ? 1u : 0u);
  }
}

TEST_F(Input, TriggerButtonsZShortcutAndMatchRule) {
  struct Case {
    const char* what;
    u32 pad_buttons, cpu;
    f32 analog;
    u32 rule, pause0;
    u32 want_buttons;
    f32 want_trigger;
  };
  // Digital R forces the trigger to 1.0 over the analog 0.3. An analog value exactly on the 0.1
  // dead zone counts as 0. Z adds A (0x0100) and the trigger bit and sets 0.35, even with L held:
  // 0x0050 becomes 0x80000150. Under the debug pause Z passes through alone. The match rule masks
  // 0x0F70 to 0x0100 for a human and 0x0D00 for a computer, and zeroes the trigger in both cases.
  const Case cases[] = {
      {"digital R", 0x0020, 0, 0.3f, 0, 0, 0x80000020, 1.0f},
      {"analog only", 0x0000, 0, 0.3f, 0, 0, 0x80000000, 0.3f},
      {"analog in its dead zone", 0x0000, 0, 0.1f, 0, 0, 0x00000000, 0.0f},
      {"Z with digital L", 0x0050, 0, 0.0f, 0, 0, 0x80000150, 0.35f},
      {"Z under the debug pause", 0x0010, 0, 0.0f, 0, 1, 0x00000010, 0.0f},
      {"rule: human keeps A", 0x0F70, 0, 0.9f, 1, 0, 0x00000100, 0.0f},
      {"rule: computer keeps A, X, Y", 0x0F70, 1, 0.9f, 1, 0, 0x00000D00, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cpu_controlled = c.cpu;
    // Pad and accessors get the same values, so a row means the same whichever source the process
    // reads.
    cpu_buttons = c.pad_buttons;
    cpu_l = c.analog;
    cpu_r = 0.0;
    set_pad(0.0f, 0.0f, 0.0f, 0.0f, c.analog, 0.0f, c.pad_buttons);
    match_rule = c.rule;
    pause0 = c.pause0;
    run();
    EXPECT_EQ(word(fighter::buttons), c.want_buttons);
    EXPECT_EQ(field(fighter::trigger), c.want_trigger);
  }
}

// Hitlag frames add their edges to those already stored. The first frame presses 0x0100, the
// second presses 0x0200 and lets go of 0x0100, so pressed holds 0x0300. The first frame outside
// hitlag starts afresh with its own edges, 0x0400 and 0x0200.
TEST_F(Input, EdgesAccumulateDuringHitlag) {
  set_byte(0x2219, 0x04);
  set_word(fighter::cb_input, kInputCallback);
  set_pad(0, 0, 0, 0, 0, 0, 0x0100);
  run();
  set_pad(0, 0, 0, 0, 0, 0, 0x0200);
  run();
  EXPECT_EQ(word(fighter::buttons_pressed), 0x0300u);
  EXPECT_EQ(word(fighter::buttons_released), 0x0100u);
  // No follow-up and no callback on hitlag frames.
  EXPECT_TRUE(f.calls_to(kFollowA).empty());
  EXPECT_TRUE(f.calls_to(kJump).empty());
  EXPECT_TRUE(f.calls_to(kInputCallback).empty());
  set_byte(0x2219, 0);
  set_pad(0, 0, 0, 0, 0, 0, 0x0400);
  run();
  EXPECT_EQ(word(fighter::buttons_pressed), 0x0400u);
  EXPECT_EQ(word(fighter::buttons_released), 0x0200u);
  EXPECT_EQ(f.calls_to(kInputCallback).size(), 1u);
}

TEST_F(Input, CutOffInputIsSavedAndTheBlockCleared) {
  // Bit 0x08 of 0x221D cuts the input off after the pad was read, so the saved set holds the new
  // 0.9 and 0x0100. Bit 0x20 of 0x2224 cuts it off before, so the saved stick is the old 0.7 and
  // no source is asked.
  for (const auto& [f221d, f2224, reads_pad] :
       {std::tuple{u8(0x18), u8(0), true}, {u8(0x10), u8(0x20), false}}) {
    SCOPED_TRACE(int(f2224));
    set_byte(0x221D, f221d);
    set_byte(0x2224, f2224);
    set_pad(0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0x0100);
    set_field(fighter::lstick_x, 0.7f);
    set_byte(fighter::lstick_x_push_frames, 3);
    set_byte(fighter::a_press_age, 4);
    set_byte(fighter::jump_input_age, 5);
    const size_t before = f.calls_to(kIsCpu).size();
    run();
    EXPECT_EQ(f.calls_to(kIsCpu).size() - before, reads_pad ? 2u : 0u);
    EXPECT_EQ(field(fighter::lstick_saved_x), reads_pad ? 0.9f : 0.7f);
    // In the second round the buttons to be saved are 0 because the first round cleared them.
    EXPECT_EQ(word(fighter::buttons_saved), reads_pad ? 0x0100u : 0u);
    EXPECT_EQ(field(fighter::lstick_x), 0.0f);
    EXPECT_EQ(field(fighter::lstick_prev_x), 0.0f);
    EXPECT_EQ(word(fighter::buttons), 0u);
    // A reset leaves the push counters at their cap of 254 but the press ages at 255.
    EXPECT_EQ(byte(fighter::lstick_x_push_frames), 254);
    EXPECT_EQ(byte(fighter::a_press_age), 255);
    // The follow-ups run after the reset, so the composite ages count on from
    // 255 (and stay there).
    EXPECT_EQ(byte(fighter::jump_input_age), 255);
    EXPECT_EQ(byte(0x221D) & 0x10, 0);
  }
  // The next frame with the input back takes its previous values from the
  // saved set.
  set_byte(0x221D, 0);
  set_byte(0x2224, 0);
  // Without the saved 0.9 the previous value would be the cleared 0, and a stick held through the
  // gap would look like a new entry and restart its counter at 0.
  set_field(fighter::lstick_saved_x, 0.9f);
  set_pad(0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
  run();
  EXPECT_EQ(field(fighter::lstick_prev_x), 0.9f);
  EXPECT_EQ(byte(0x221D) & 0x10, 0x10);
  // Held through the gap: not a new entry.
  EXPECT_EQ(byte(fighter::lstick_x_push_frames), 255 - 1);
}

TEST_F(Input, SleepingFighterReadsNothing) {
  set_byte(0x221F, 0x10);
  set_pad(0.9f, 0, 0, 0, 0, 0, 0x100);
  run();
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(field(fighter::lstick_x), 0.0f);
}

// ---- timing counters ------------------------------------------------------------------

TEST_F(Input, StickCountersFollowTheZones) {
  // Each row gives the stick before and after one frame with the counters at the start. The
  // columns b and c are separate copies that react differently to crossing the centre.
  struct Case {
    const char* what;
    f32 prev_x, x;
    u8 push, push_c, entry_age;
    u8 f2228;
    u32 crossing;
    u8 want_push, want_push_b, want_push_c, want_entry_age, want_2228;
  };
  // Entry includes the limit itself: 0.6 restarts the push counters and the entry age. Holding
  // counts up to 254, but a byte left at 255 wraps to 0 before the cap applies. Moving from 0.9 to
  // -0.9 is an entry too. Inside the zone the push counters go to 254 while the entry age runs on,
  // 7 to 8. Push c follows kCrossing instead, so it is 0 whenever a crossing is reported, even at
  // the centre.
  const Case cases[] = {
      {"entry at +Tx", 0.0f, 0.6f, 254, 254, 40, 0, 0, 0, 0, 254, 0, 0x01},
      {"held", 0.7f, 0.7f, 5, 5, 40, 0x01, 0, 6, 6, 6, 41, 0x01},
      {"held at the cap", 0.7f, 0.7f, 254, 254, 254, 0x01, 0, 254, 254, 254, 254, 0x01},
      {"a left 255 wraps", 0.7f, 0.7f, 255, 255, 255, 0x01, 0, 0, 0, 0, 0, 0x01},
      {"straight across to -Tx", 0.9f, -0.9f, 7, 7, 7, 0x01, 1, 0, 0, 0, 0, 0x00},
      {"back inside", -0.9f, 0.1f, 7, 7, 7, 0, 0, 254, 254, 254, 8, 0x00},
      {"back to the centre", -0.9f, 0.0f, 7, 7, 7, 0, 1, 254, 254, 0, 8, 0x00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_pad(c.x, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    // Written as the current value; the rollover turns it into prev_x.
    set_field(fighter::lstick_x, c.prev_x);
    set_byte(fighter::lstick_x_push_frames, c.push);
    set_byte(fighter::lstick_x_push_frames_b, c.push);
    set_byte(fighter::lstick_x_push_frames_c, c.push_c);
    set_byte(fighter::lstick_x_entry_age, c.entry_age);
    set_byte(0x2228, c.f2228);
    crossing = c.crossing;
    run();
    EXPECT_EQ(byte(fighter::lstick_x_push_frames), c.want_push);
    EXPECT_EQ(byte(fighter::lstick_x_push_frames_b), c.want_push_b);
    EXPECT_EQ(byte(fighter::lstick_x_push_frames_c), c.want_push_c);
    EXPECT_EQ(byte(fighter::lstick_x_entry_age), c.want_entry_age);
    EXPECT_EQ(byte(0x2228) & 0x01, c.want_2228);
    // One crossing answer serves both axes, so the y counter restarts although y did not move.
    if (c.crossing) {
      EXPECT_EQ(byte(fighter::lstick_y_push_frames_c), 0);
    }
  }
}

TEST_F(Input, StickYAndTriggerCounters) {
  // Entry at -Ty sets the y flag; the trigger entry clears push c too.
  set_pad(0.0f, -0.65f, 0.0f, 0.0f, 0.5f, 0.0f, 0);
  set_byte(fighter::trigger_push_frames_c, 9);
  set_byte(fighter::trigger_entry_age, 9);
  run();
  EXPECT_EQ(byte(fighter::lstick_y_push_frames), 0);
  EXPECT_EQ(byte(0x2229) & 0x80, 0x80);
  EXPECT_EQ(byte(fighter::trigger_push_frames), 0);
  EXPECT_EQ(byte(fighter::trigger_push_frames_c), 0);
  EXPECT_EQ(byte(fighter::trigger_entry_age), 0);
  // The same pad again: nothing enters, so the counters move from 0 to 1.
  run();
  EXPECT_EQ(byte(fighter::lstick_y_push_frames), 1);
  EXPECT_EQ(byte(fighter::trigger_push_frames_c), 1);
  EXPECT_EQ(byte(fighter::trigger_entry_age), 1);
  // The stick jumps straight to the other side, which flips the flag, and the released trigger
  // sends its push counter to 254.
  set_pad(0.0f, 0.65f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
  run();
  EXPECT_EQ(byte(0x2229) & 0x80, 0);
  EXPECT_EQ(byte(fighter::trigger_push_frames), 254);
}

TEST_F(Input, ButtonAgesAndIntervals) {
  // A is pressed in frames 1 and 3, so its interval is the age of 1 it had reached, and its age
  // ends at 2. The L/R age starts at 9, grows to 12 over three frames and is stored as the
  // interval when 0x0020 arrives in frame 4. B is not pressed and stays at 255.
  const u32 presses[] = {0x0100, 0, 0x0100, 0x0020, 0x0C00};
  set_byte(fighter::a_press_age, 255);
  set_byte(fighter::lr_press_age, 9);
  set_byte(fighter::b_press_age, 255);
  set_byte(fighter::xy_press_age, 254);
  for (const u32 buttons : presses) {
    // Cleared here because the rollover copies it to the previous buttons, and a button still held
    // would give no edge.
    set_word(fighter::buttons, 0);  // every listed press is a new one
    set_pad(0, 0, 0, 0, 0, 0, buttons);
    run();
  }
  EXPECT_EQ(byte(fighter::a_press_age), 2);
  EXPECT_EQ(byte(fighter::a_press_interval), 1);
  EXPECT_EQ(byte(fighter::lr_press_age), 1);
  EXPECT_EQ(byte(fighter::lr_press_interval), 12);
  EXPECT_EQ(byte(fighter::b_press_age), 255);
  EXPECT_EQ(byte(fighter::xy_press_age), 0);
  // L sets the trigger bit: its age restarted with it.
  EXPECT_EQ(byte(fighter::trigger_press_age), 1);
}

// ---- composite input ages ---------------------------------------------------------------

TEST_F(Input, CompositeAgesCountFromTheLastInput) {
  set_byte(fighter::jump_input_age, 255);
  // Five frames without the input take this from 250 to exactly 255.
  set_byte(fighter::special_hi_input_age, 250);
  const std::vector<u32> frames = {1, 0, 0, 0, 1};
  std::vector<u32> ages;
  for (const u32 j : frames) {
    jump = j;
    run(kCounters);
    ages.push_back(byte(fighter::jump_input_age));
  }
  EXPECT_EQ(ages, (std::vector<u32>{0, 1, 2, 3, 0}));
  // An interval is the age just before the new input restarts it, here 3.
  EXPECT_EQ(byte(fighter::jump_input_interval), 3);
  EXPECT_EQ(byte(fighter::special_hi_input_age), 255);
  special = 1;
  run(kCounters);
  // The age was already at 255 and does not wrap, so the interval is recorded as 255.
  EXPECT_EQ(byte(fighter::special_hi_input_interval), 255);
  for (const u32 age : {fighter::special_hi_input_age, fighter::special_lw_input_age, fighter::special_s_input_age,
                        fighter::special_n_input_age})
    EXPECT_EQ(byte(age), 0) << std::hex << age;
  const auto& calls = f.calls();
  EXPECT_EQ(calls.back().target, kSpecialN);
  EXPECT_EQ(calls.back().arg(3), kFighter);
  EXPECT_EQ(calls.back().lr, site(kCounters, 4));
  // The jump check gets the object, whereas the last special check above gets the fighter itself.
  EXPECT_EQ(f.calls_to(kJump).back().arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kSpecialS).back().lr, site(kCounters, 3));
}

}  // namespace
}  // namespace korv::game::sub24
