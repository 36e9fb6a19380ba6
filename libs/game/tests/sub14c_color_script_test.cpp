// Colour scripts: the colour-command handlers (wait, colours on and off, set
// and fade, parameters), the runner's wait countdown, command dispatch,
// colour updates with their conversion slots and the time limit, and the
// start and stop of a script; on the port fixture.
#include <gtest/gtest.h>

#include <bit>

#include "sub14c_services.h"

namespace korv::game::sub14c {
namespace {

constexpr u32 kEnd = 0x80013BB0, kWait = 0x80013BB8, kBothOff = 0x80013BE4, kSetBParams = 0x80013C18,
              kSetB = 0x80013D68, kFadeB = 0x80013E3C, kParams = 0x80013F78, kBOff = 0x80013FF0, kSetA = 0x80014014,
              kFadeA = 0x800140F8, kAOff = 0x80014234, kRun = 0x80014258, kStop = 0x80014498, kStart = 0x800144C8;
constexpr u32 kTable = 0x803BA248;
constexpr u32 kRec = 0x80600000, kScript = 0x80601000, kCallback = 0x80610000, kOwner = 0x12345678;
// The record's layout. Colour A has four bytes at 0x2C, four float values at 0x30 and four float
// steps at 0x40; colour B repeats this from 0x50 with the same spacing.
constexpr u32 kWaitF = 0x00, kRemaining = 0x04, kCursor = 0x08, kDepth = 0x0C, kEntry = 0x28, kA = 0x2C, kAValue = 0x30,
              kAStep = 0x40, kB = 0x50, kBValue = 0x54, kBStep = 0x64, kParam0 = 0x74, kParam1 = 0x78, kFlags = 0x7C;
// Opcodes 10..20 as this fixture's handler table assigns them.
constexpr u32 kHandlers[] = {kEnd, kWait, kBothOff, kSetBParams, kSetB, kFadeB, kParams, kBOff, kSetA, kFadeA, kAOff};
// Finds a handler's opcode from its place in the table: kWait is at index 1, so its opcode is 11.
// The handler must be in the table, as the search has no other end.
constexpr u32 op(u32 handler) {
  u32 k = 0;
  while (kHandlers[k] != handler) ++k;
  return k + 10;
}
// The opcode takes the top 6 bits and the operand the low 26. The mask keeps a large operand from
// spilling into the opcode; a wait of 3 is 0x2C000003.
constexpr u32 word(u32 opcode, u32 operand = 0) { return opcode << 26 | (operand & 0x03FFFFFF); }

f32 float_at(Services& s, u32 a) { return std::bit_cast<f32>(s.r32(a)); }

// The runner calls Command_Execute by address and two more targets through pointers, the table's
// handler and the caller's callback. The stubs below play the generic commands and the callback,
// so a test sees the colour code alone.
struct Colour : Services {
  Colour() : Services({"vantor/lb/lb_013B"}, {{kRun, {ext::Command_Execute, kThroughPointer, kThroughPointer}}}) {
    for (u32 k = 0; k < 11; ++k) w32(kTable + 4 * k, kHandlers[k]);
    // The generic commands: opcode 0 ends the stream; nothing else is generic here.
    stub(ext::Command_Execute, [](rt::Cpu& c) {
      // Opcode 0 clears the cursor, which is how a script ends here. Any other opcode answers 0,
      // meaning not handled, and the runner goes on to its own table or to the callback.
      if (c.regs.gpr[4] == 0) {
        rt::write32(c, c.regs.gpr[3] + kCursor, 0);
        c.regs.gpr[3] = 0x80000000;  // handled: any nonzero answer
      } else {
        c.regs.gpr[3] = 0;
      }
    });
    stub(kCallback, [](rt::Cpu& c) {
      // The record arrives in r4, since r3 carries the owner. The callback has to move the cursor
      // past its command; otherwise the runner would meet the same word again and never leave the
      // loop.
      const u32 rec = c.regs.gpr[4];
      rt::write32(c, rec + kCursor, rt::read32(c, rec + kCursor) + 4);
    });
  }
  void script(const std::vector<u32>& words) {
    for (u32 i = 0; i < words.size(); ++i) w32(kScript + 4 * i, words[i]);
    w32(kRec + kCursor, kScript);
  }
  u32 run() { return call(kRun, {kOwner, kRec, kCallback}); }
  std::vector<u8> bytes(u32 off) {
    return {r8(kRec + off), r8(kRec + off + 1), r8(kRec + off + 2), r8(kRec + off + 3)};
  }
  void set_f(u32 a, f32 v) { w32(a, std::bit_cast<u32>(v)); }
};

// The first channel goes into the top byte, because guest memory is big-endian and the handlers
// read the colour as four bytes in order.
u32 colour_word(u8 a, u8 b, u8 c, u8 d) { return u32(a) << 24 | u32(b) << 16 | u32(c) << 8 | d; }

// The operand is added to the wait already there, modulo 2^32: 0xFFFFFFF0 + 0x03FFFFFF gives
// 0x03FFFFEF. In the last case the field's top bit is set and the sum still grows, so the field is
// unsigned.
TEST(ColorCommands, WaitAddsTheFramesFieldWithWrapAround) {
  struct Case {
    u32 wait, operand, expected;
  } const cases[] = {{0, 7, 7}, {5, 0, 5}, {0xFFFFFFF0, 0x03FFFFFF, 0x03FFFFEF}, {1, 0x02000001, 0x02000002}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operand);
    Colour s;
    s.script({word(op(kWait), c.operand)});
    s.w32(kRec + kWaitF, c.wait);
    const auto stores = s.stores(kWait, {kRec});
    EXPECT_EQ(s.r(3), 0u);
    EXPECT_EQ(stores, (std::vector<std::string>{w32(kRec + kWaitF, c.expected), w32(kRec + kCursor, kScript + 4)}));
  }
}

// Bit 0x80 switches colour A on and bit 0x40 colour B. Switching both off takes two separate byte
// writes, B first: 0xFF becomes 0xBF, then 0x3F.
TEST(ColorCommands, ColoursOffClearOnlyTheirBitsOneByteWriteEach) {
  struct Case {
    u32 handler;
    std::vector<u8> flag_writes;
  } const cases[] = {{kBothOff, {0xBF, 0x3F}}, {kBOff, {0xBF}}, {kAOff, {0x7F}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    Colour s;
    s.script({word(op(c.handler))});
    s.w8(kRec + kFlags, 0xFF);
    const auto stores = s.stores(c.handler, {kRec});
    std::vector<std::string> expected;
    for (const u8 f : c.flag_writes) expected.push_back(w8(kRec + kFlags, f));
    expected.push_back(w32(kRec + kCursor, kScript + 4));
    EXPECT_EQ(stores, expected);
    EXPECT_EQ(s.r(3), 0u);
  }
}

// The stores of setting a colour from the colour word after the command.
std::vector<std::string> colour_set(u32 bytes, u32 values, u32 steps, std::vector<u8> c) {
  // The order of the stores is part of what is checked: the cursor moves to the colour word, then
  // come the bytes and the float values, then the cursor moves past the colour.
  std::vector<std::string> out{w32(kRec + kCursor, kScript + 4)};
  for (u32 i = 0; i < 4; ++i) out.push_back(w8(kRec + bytes + i, c[i]));
  for (u32 i = 0; i < 4; ++i) out.push_back(wf(kRec + values + 4 * i, f32(c[i])));
  // The steps are cleared from the last channel to the first, and the expected list has to run the
  // same way. Clearing them stops a fade that was still under way.
  for (u32 i = 4; i-- > 0;) out.push_back(wf(kRec + steps + 4 * i, 0.0f));
  out.push_back(w32(kRec + kCursor, kScript + 8));
  return out;
}

// Operand bit 25 is copied to flag 0x20, and the two signed 12-bit fields below bit 24 become
// floats: 0xFFF gives -1 and 0x800 gives -2048. Bit 24 is set in the third case and changes
// nothing.
TEST(ColorCommands, SetColourBWithParametersSetsTheFlagFieldsAndSwitchesBOn) {
  struct Case {
    u32 operand;
    u8 flags_before;
    u8 flag_after_param;
    f32 p0, p1;
  } const cases[] = {
      {1u << 25 | 0xFFFu << 12 | 0x800, 0x1F, 0x3F, -1.0f, -2048.0f},
      {0xFFFu << 12 | 0x7FF, 0xFF, 0xDF, -1.0f, 2047.0f},
      {1u << 25 | 1u << 24 | 0x7FFu << 12 | 0x001, 0x00, 0x20, 2047.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operand);
    Colour s;
    s.script({word(op(kSetBParams), c.operand), colour_word(0x11, 0x22, 0x80, 0xFF)});
    s.w8(kRec + kFlags, c.flags_before);
    const auto stores = s.stores(kSetBParams, {kRec});
    std::vector<std::string> expected{w8(kRec + kFlags, c.flag_after_param), wf(kRec + kParam0, c.p0),
                                      wf(kRec + kParam1, c.p1)};
    for (const auto& t : colour_set(kB, kBValue, kBStep, {0x11, 0x22, 0x80, 0xFF})) expected.push_back(t);
    // Colour B is switched on last, after its bytes, values and steps are in place.
    expected.push_back(w8(kRec + kFlags, c.flag_after_param | 0x40));
    EXPECT_EQ(sub8::off_stack(stores), expected);
    EXPECT_EQ(s.r(3), 0u);
  }
}

TEST(ColorCommands, SetColourBAloneAndSetColourA) {
  {
    Colour s;
    s.script({word(op(kSetB)), colour_word(0, 0x7F, 0xFE, 1)});
    s.w8(kRec + kFlags, 0x05);
    // This command leaves the flags alone, so it changes colour B without switching it on.
    EXPECT_EQ(sub8::off_stack(s.stores(kSetB, {kRec})), colour_set(kB, kBValue, kBStep, {0, 0x7F, 0xFE, 1}));
  }
  {
    Colour s;
    s.script({word(op(kSetA)), colour_word(9, 8, 7, 0xF0)});
    s.w8(kRec + kFlags, 0x05);
    // Colour A is switched on before its data is written, the reverse of the order used for B with
    // parameters; 0x05 becomes 0x85.
    std::vector<std::string> expected{w8(kRec + kFlags, 0x85)};
    for (const auto& t : colour_set(kA, kAValue, kAStep, {9, 8, 7, 0xF0})) expected.push_back(t);
    EXPECT_EQ(sub8::off_stack(s.stores(kSetA, {kRec})), expected);
  }
}

// Here the fields are 13 bits wide and signed, so they run from 0x1000 = -4096 to 0x0FFF = 4095.
// The flags start at 0xAA and must not be written.
TEST(ColorCommands, ParametersFromThirteenBitFields) {
  struct Case {
    u32 operand;
    f32 p0, p1;
  } const cases[] = {{0x1FFFu << 13 | 0x1000, -1.0f, -4096.0f},
                     {0x0FFFu << 13 | 0x0FFF, 4095.0f, 4095.0f},
                     {0x1000u << 13 | 0x1FFF, -4096.0f, -1.0f},
                     {0, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operand);
    Colour s;
    s.script({word(op(kParams), c.operand)});
    s.w8(kRec + kFlags, 0xAA);
    EXPECT_EQ(sub8::off_stack(s.stores(kParams, {kRec})),
              (std::vector<std::string>{wf(kRec + kParam0, c.p0), wf(kRec + kParam1, c.p1),
                                        w32(kRec + kCursor, kScript + 4)}));
  }
}

// A step is (0.5 + target - current) / frames, so 0 to 255 in 10 frames gives 25.55. The added
// half keeps the last truncated value from falling one short. With 0 frames the steps become
// infinities, and the handler stores them like any others.
TEST(ColorCommands, FadesStoreSingleStepsFromTheCurrentBytes) {
  struct Case {
    std::vector<u8> current, target;
    u32 frames;
  } const cases[] = {{{0, 255, 10, 200}, {255, 0, 10, 100}, 10},
                     {{3, 250, 0, 128}, {7, 1, 255, 128}, 0},
                     {{1, 2, 3, 4}, {200, 100, 50, 25}, 0x03FFFFFF},
                     {{17, 99, 0, 255}, {255, 0, 17, 254}, 3}};
  for (const u32 handler : {kFadeA, kFadeB}) {
    const u32 bytes = handler == kFadeA ? kA : kB, steps = handler == kFadeA ? kAStep : kBStep;
    for (const Case& c : cases) {
      SCOPED_TRACE(handler == kFadeA ? "colour A" : "colour B");
      SCOPED_TRACE(c.frames);
      Colour s;
      s.script({word(op(handler), c.frames), colour_word(c.target[0], c.target[1], c.target[2], c.target[3])});
      for (u32 i = 0; i < 4; ++i) s.w8(kRec + bytes + i, c.current[i]);
      s.w8(kRec + kFlags, 0x12);
      std::vector<std::string> expected{w32(kRec + kCursor, kScript + 4)};
      const f32 n = f32(c.frames);
      for (u32 i = 0; i < 4; ++i) {
        // Volatile makes each intermediate result a rounded single, so the host compiler can't
        // fold or fuse the operations and end up with other bits than the handler.
        const volatile f32 sum = 0.5f + f32(c.target[i]);
        const volatile f32 diff = sum - f32(c.current[i]);
        expected.push_back(wf(kRec + steps + 4 * i, diff / n));
      }
      expected.push_back(w32(kRec + kCursor, kScript + 8));
      EXPECT_EQ(sub8::off_stack(s.stores(handler, {kRec})), expected);
      EXPECT_EQ(s.r(3), 0u);
    }
  }
}

// The cursor is not moved either, so a later run would meet the end command again.
TEST(ColorCommands, EndReturnsOneAndWritesNothing) {
  Colour s;
  s.script({word(op(kEnd))});
  EXPECT_TRUE(sub8::off_stack(s.stores(kEnd, {kRec})).empty());
  EXPECT_EQ(s.r(3), 1u);
}

// The value grows by 25.55 per call and is truncated: 25.55 gives 25, 51.1 gives 51, and the tenth
// sum, 255.5, gives 255. The update follows the commands within a call, so the first call already
// shows 25.
TEST(ColorScriptRunner, AFadeOverTenFramesGivesTheSinglePrecisionBytes) {
  Colour s;
  s.script({word(op(kSetA)), colour_word(0, 0, 0, 0), word(op(kFadeA), 10), colour_word(255, 0, 0, 0),
            word(op(kWait), 1000)});
  std::vector<u32> got;
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(s.run(), 0u);
    got.push_back(s.r8(kRec + kA));
  }
  EXPECT_EQ(got, (std::vector<u32>{25, 51, 76, 102, 127, 153, 178, 204, 229, 255}));
  EXPECT_EQ(s.r32(kRec + kCursor), kScript + 20);
  // The first call only loads the wait of 1000; the nine calls after it each take one off.
  EXPECT_EQ(s.r32(kRec + kWaitF), 1000u - 9);
  EXPECT_EQ(s.r8(kRec + kFlags), 0x80);
}

TEST(ColorScriptRunner, ChannelBytesAreTheLowBytesOfTruncation) {
  Colour s;
  // Both colours are on and there is no script: the update must not depend on the cursor.
  s.w8(kRec + kFlags, 0xC0);
  const f32 a[4] = {255.9f, 256.0f, -1.5f, 3.0e9f};
  const f32 b[4] = {-3.0e9f, 0.99f, 511.0f, 77.0f};
  for (u32 i = 0; i < 4; ++i) {
    s.set_f(kRec + kAValue + 4 * i, a[i]);
    s.set_f(kRec + kBValue + 4 * i, b[i]);
  }
  // One step is nonzero, to show that it is added before the conversion: 77 becomes 78.
  s.set_f(kRec + kBStep + 12, 1.0f);
  EXPECT_EQ(s.run(), 0u);
  EXPECT_EQ(s.bytes(kA), (std::vector<u8>{0xFF, 0x00, 0xFF, 0xFF}));
  EXPECT_EQ(s.bytes(kB), (std::vector<u8>{0x00, 0x00, 0xFF, 78}));
  // Colour B's channel 3 was converted last into the slot at r1 + 48 of the 80-byte frame.
  const u32 frame = testing::kStackTop - 80;
  // A conversion slot is 8 bytes and the integer is its low word, so the slot at 48 is read at 52.
  // Channel 0 of colour B lies three slots lower, at 28.
  EXPECT_EQ(s.r32(frame + 52), 78u);
  EXPECT_EQ(s.r32(frame + 28), 0x80000000u);  // colour B channel 0
  EXPECT_EQ(float_at(s, kRec + kBValue + 12), 78.0f);
  EXPECT_TRUE(s.calls_to(ext::Command_Execute, 1).empty());
}

// The call that meets the wait stores 3 and stops. The next two bring it to 2 and 1, and the
// fourth reaches 0 and runs the following commands at once, in the same call.
TEST(ColorScriptRunner, WaitCountsDownBeforeTheCommandLoop) {
  Colour s;
  s.script({word(op(kWait), 3), word(op(kSetB)), colour_word(1, 2, 3, 4), word(op(kWait), 50)});
  s.run();
  EXPECT_EQ(s.r32(kRec + kWaitF), 3u);
  for (int k = 0; k < 2; ++k) {
    s.run();
    EXPECT_EQ(s.r8(kRec + kB), 0);
  }
  s.run();
  EXPECT_EQ(s.bytes(kB), (std::vector<u8>{1, 2, 3, 4}));
  EXPECT_EQ(s.r32(kRec + kWaitF), 50u);
}

// With no cursor, no time limit and no colour on, the runner writes nothing, so even a leftover
// wait of 5 is not counted down.
TEST(ColorScriptRunner, IdleRecordKeepsItsWaitAndCallsNothing) {
  Colour s;
  s.w32(kRec + kWaitF, 5);
  s.w32(kRec + kRemaining, 0);
  EXPECT_TRUE(sub8::off_stack(s.stores(kRun, {kOwner, kRec, kCallback})).empty());
  EXPECT_EQ(s.r(3), 0u);
  EXPECT_TRUE(s.calls_to(ext::Command_Execute, 1).empty());
}

TEST(ColorScriptRunner, TimeLimitAndEndHandler) {
  {
    Colour s;  // limit 1: the first call finishes the script
    s.script({word(op(kWait), 9)});
    s.w32(kRec + kRemaining, 1);
    // The limit runs out even though the script is still waiting, and the call returns 1, the same
    // answer as for the end command.
    EXPECT_EQ(s.run(), 1u);
    EXPECT_EQ(s.r32(kRec + kRemaining), 0u);
    EXPECT_EQ(s.run(), 0u);  // 0 = no limit
  }
  {
    Colour s;  // the end handler: no colour update, no countdown
    s.script({word(op(kEnd))});
    s.w8(kRec + kFlags, 0x80);
    s.set_f(kRec + kAValue, 10.0f);
    s.set_f(kRec + kAStep, 5.0f);
    s.w32(kRec + kRemaining, 7);
    // The end command returns from the runner at once. The limit stays 7, the value stays 10
    // although its step is 5, and the cursor still points at the command.
    EXPECT_EQ(s.run(), 1u);
    EXPECT_EQ(s.r32(kRec + kRemaining), 7u);
    EXPECT_EQ(float_at(s, kRec + kAValue), 10.0f);
    EXPECT_EQ(s.r8(kRec + kA), 0);
    EXPECT_EQ(s.r32(kRec + kCursor), kScript);
  }
}

// Each opcode is offered to Command_Execute first. The wait is refused there and found in the
// table; 33 lies beyond the table's 10 to 20 and goes to the callback with the owner, the record
// and the opcode.
TEST(ColorScriptRunner, GenericCommandsFirstThenTheCallerCallback) {
  Colour s;
  s.script({word(33, 0x1234), word(op(kWait), 2), word(0)});
  EXPECT_EQ(s.run(), 0u);
  const auto generic = s.calls_to(ext::Command_Execute, 2);
  ASSERT_EQ(generic.size(), 2u);
  EXPECT_EQ(generic[0], (std::vector<u32>{kRec, 33}));
  EXPECT_EQ(generic[1], (std::vector<u32>{kRec, op(kWait)}));
  EXPECT_EQ(s.calls_to(kCallback, 3), (std::vector<std::vector<u32>>{{kOwner, kRec, 33}}));
  s.run();
  s.run();  // wait ran out: the end of the stream clears the cursor
  EXPECT_EQ(s.r32(kRec + kCursor), 0u);
}

// An entry is 8 bytes: the script's address, then a priority byte at offset 4. A new script starts
// if its priority is at least the current one, so an equal one replaces it. If it is lower,
// nothing is written and the answer is 0.
TEST(ColorScriptStart, PriorityDecidesAndTheStoresComeInOrder) {
  constexpr u32 kEntries = 0x80602000;
  struct Case {
    u8 current, next;
    bool starts;
  } const cases[] = {{5, 4, false}, {5, 5, true}, {5, 6, true}, {0, 0, true}, {0xFF, 0x80, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.next));
    Colour s;
    s.w32(kEntries + 8 * 1, 0x80700000);
    s.w8(kEntries + 8 * 1 + 4, c.current);
    s.w32(kEntries + 8 * 3, 0x80700100);
    s.w8(kEntries + 8 * 3 + 4, c.next);
    // The record's entry field names the script now running, and the current priority is looked up
    // through it.
    s.w32(kRec + kEntry, 1);
    s.w8(kRec + kFlags, 0xE3);
    const auto stores = s.stores(kStart, {kRec, kEntries, 3, 40});
    EXPECT_EQ(s.r(3), c.starts ? 1u : 0u);
    if (!c.starts) {
      EXPECT_TRUE(stores.empty());
      continue;
    }
    // The two colour bits go off one at a time, B then A: 0xE3, 0xA3, 0x23. Bit 0x20 and the low
    // bits survive the start.
    EXPECT_EQ(stores,
              (std::vector<std::string>{w32(kRec + kEntry, 3), w32(kRec + kRemaining, 40),
                                        w32(kRec + kCursor, 0x80700100), w32(kRec + kWaitF, 0), w32(kRec + kDepth, 0),
                                        w8(kRec + kFlags, 0xA3), w8(kRec + kFlags, 0x23)}));
  }
}

// Stopping clears the cursor and the limit, so the runner has no script left to continue, and
// entry 0 becomes the one a later start compares with. The colour bytes keep their last values;
// only the on bits go.
TEST(ColorScriptStop, ClearsCursorLimitEntryThenBothBits) {
  Colour s;
  s.w8(kRec + kFlags, 0xFF);
  s.w32(kRec + kA, 0x01020304);
  EXPECT_EQ(s.stores(kStop, {kRec}),
            (std::vector<std::string>{w32(kRec + kCursor, 0), w32(kRec + kRemaining, 0), w32(kRec + kEntry, 0),
                                      w8(kRec + kFlags, 0xBF), w8(kRec + kFlags, 0x3F)}));
  EXPECT_EQ(s.r32(kRec + kA), 0x01020304u);
}

}  // namespace
}  // namespace korv::game::sub14c
