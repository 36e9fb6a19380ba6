// The effect, sound, variable, flag, rumble and colour-animation commands of
// item command lists, and the item's colour-animation hooks, on the port
// fixture: the operands each hands its callee, the words each consumes, the
// one-byte flag, the colour-script callback through its table, the frame
// loop that stops an ended animation, and the register-level start.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "game/tests/item_core35.h"

namespace korv::game::item_core35::command_effects {
namespace {

using item_smoke::kCallback;
using item_smoke::plant;

// In Rig, plant lists a function's callees in call order, and site(fn, n) is the return address
// expected from the n-th of them, so a changed callee list shifts the numbers used in the checks.
constexpr u32 kEffectCmd = 0x80278F2C, kSoundCmd = 0x8027978C, kFrameFlagCmd = 0x80279768;
constexpr u32 kVarCmds[] = {0x802796FC, 0x80279720, 0x80279744};
constexpr u32 kRumbleCmd = 0x80279888, kRumbleStopCmd = 0x802798D4, kRumbleAllCmd = 0x8027990C;
constexpr u32 kColorStartCmd = 0x80279958, kColorStopCmd = 0x802799A8;
constexpr u32 kHookEffect = 0x80279AF0, kHookSound = 0x80279B10, kScriptCallback = 0x80279B30;
constexpr u32 kColorStopA = 0x80279B64, kColorStart = 0x80279B88, kColorStopB = 0x80279BBC, kColorRun = 0x80279BE0;
constexpr u32 kSpawner = 0x80278800;
constexpr u32 kPlayOneShot = 0x8026AE84, kPlayLoop1 = 0x8026AF0C, kPlayLoop2 = 0x8026AFA0;
constexpr u32 kStopLoop1 = 0x8026B034, kStopLoop2 = 0x8026B074;
constexpr u32 kRumble = 0x80273598, kRumbleStop = 0x80273600, kRumbleAll = 0x80273648;
constexpr u32 kScriptFrame = 0x80014258, kScriptStop = 0x80014498, kScriptStart = 0x800144C8;
// Both states keep their cursor at +8, which puts the list's at kItem + 0x52C and the colour
// script's at kItem + 0x550.
constexpr u32 kListState = kItem + 0x524, kColorState = kItem + 0x548, kList = 0x80A30000;
constexpr u32 kColorTable = 0x80A70000, kHandlerA = 0x80C00000, kHandlerB = 0x80C00100;

// Given by its bits because it is not 1/256: 256 steps make about 0.99994, not 1, and the spawned
// offsets are compared bit for bit.
const f32 kStep = std::bit_cast<f32>(0x3B7FFBCEu);  // 0.003906

struct Rig {
  testing::PortFixture f;
  std::vector<std::array<u32, 6>> spawn_vectors;  // offset then spread, as the spawner saw them
  std::deque<u32> frame_answers;
  Rig() {
    f.register_unit("vantor/it/itanimlist");
    link_item(f);
    // The vectors lie in the command's own stack frame and are gone once it returns, so they are
    // copied while the call is in progress.
    f.stub(kSpawner, [this](rt::Cpu& c) {
      std::array<u32, 6> v{};
      for (u32 i = 0; i < 3; ++i) {
        v[i] = rt::read32(c, c.regs.gpr[6] + 4 * i);
        v[3 + i] = rt::read32(c, c.regs.gpr[7] + 4 * i);
      }
      spawn_vectors.push_back(v);
    });
    f.stub(kScriptFrame, [this](rt::Cpu& c) {
      // Once the queue is empty the answer is 0, the value that ends the frame loop; a nonzero
      // answer makes the loop stop the script and ask again.
      c.regs.gpr[3] = frame_answers.empty() ? 0 : frame_answers.front();
      if (!frame_answers.empty()) frame_answers.pop_front();
    });
    f.stub(kScriptStart, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A; });
    for (const u32 a : {kPlayOneShot, kPlayLoop1, kPlayLoop2, kStopLoop1, kStopLoop2, kRumble, kRumbleStop,
                        kRumbleAll, kScriptStop, kHandlerA, kHandlerB})
      f.stub(a);
    plant(f, kEffectCmd, {kSpawner});
    // The order here fixes the site numbers: loop 2 is site 0, loop 1 is 1 and the one-shot is 2,
    // which the order array of the sound test repeats.
    plant(f, kSoundCmd, {kPlayLoop2, kPlayLoop1, kPlayOneShot, kStopLoop1, kStopLoop2});
    plant(f, kRumbleCmd, {kRumble});
    plant(f, kRumbleStopCmd, {kRumbleStop});
    plant(f, kRumbleAllCmd, {kRumbleAll});
    // The two colour hooks are planted but not stubbed, so a colour command runs through the hook
    // itself down to kScriptStart or kScriptStop.
    plant(f, kColorStartCmd, {kColorStart});
    plant(f, kColorStopCmd, {kColorStopB});
    plant(f, kHookEffect, {kEffectCmd});
    plant(f, kHookSound, {kSoundCmd});
    // The target is read from a table, so the site is planted with kCallback instead of a
    // handler's address.
    plant(f, kScriptCallback, {kCallback});
    plant(f, kColorStopA, {kScriptStop});
    plant(f, kColorStopB, {kScriptStop});
    plant(f, kColorRun, {kScriptFrame, kScriptStop});
    f.set_u32(0x804D6D04, kColorTable);
  }
  rt::Cpu& cpu() { return f.cpu(); }
  // Runs fn on a list of words at the cursor of the state r4 names.
  mem::WriteLog run(u32 fn, const std::vector<u32>& words, u32 state = kListState) {
    for (u32 i = 0; i < words.size(); ++i) f.set_u32(kList + 4 * i, words[i]);
    // Rewinds the cursor, so a second run on the same Rig starts at the first word again.
    f.set_u32(state + 8, kList);
    cpu().regs.gpr[3] = kGObj;
    cpu().regs.gpr[4] = state;
    return f.call(fn);
  }
  u32 cursor(u32 state = kListState) { return rt::read32(cpu(), state + 8); }
};

// The opcode takes the top six bits. The operand is not masked, so it must fit in 26 bits: op(24,
// 0xC3 << 18 | 0x2FFFF) gives 0x630EFFFF.
constexpr u32 op(u32 opcode, u32 operand) { return opcode << 26 | operand; }

// Shared by the list command and the script hook, which must read the same five words alike; state
// selects whose cursor must have moved.
void expect_effect_spawned(Rig& r, u32 state) {
  // Joint 0x2A5 (bits 6-15), id 0x8123 with value 0xFFFF, and the six
  // signed halfwords: offset x, y, z, then the spread.
  const auto spawns = r.f.calls_to(kSpawner);
  ASSERT_EQ(spawns.size(), 1u);
  const testing::StubCall& s = spawns[0];
  EXPECT_EQ(s.arg(3), kGObj);
  EXPECT_EQ(s.arg(4), 0x8123u);
  EXPECT_EQ(s.arg(5), 0x2A5u);
  EXPECT_EQ(s.arg(6), s.sp + 32);
  EXPECT_EQ(s.arg(7), s.sp + 20);
  EXPECT_EQ(s.arg(8), 0u);
  // The low half of 0x8123FFFF is read unsigned, 65535 and not -1, while the halfwords after it
  // are signed: 0x80007FFF gives -32768 and 32767.
  EXPECT_EQ(s.farg(1), 65535.0);
  EXPECT_EQ(s.lr, site(kEffectCmd, 0));
  const f32 halves[] = {-32768.0f, 32767.0f, 1.0f, -1.0f, 0.0f, 256.0f};
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(r.spawn_vectors[0][i], bits(kStep * halves[i])) << i;
  EXPECT_EQ(r.cursor(state), kList + 20);
}

TEST(CommandEffects, TheEffectCommandAlwaysDefersAfterFiveWords) {
  Rig r;
  r.run(kEffectCmd, {op(10, 0x2A5u << 16 | 0xFFFF), 0x8123FFFF, 0x80007FFF, 0x0001FFFF, 0x00000100});
  expect_effect_spawned(r, kListState);
}

TEST(CommandEffects, TheSoundCommandPlaysInItsSlotOrStopsALoop) {
  struct Case {
    u32 kind;
    u32 callee;  // 0: none
    bool plays;
    u32 words;
  };
  // Kinds 3, 9 and 0xFF call nothing and move the cursor by two words instead of three, so the
  // third word would be read as the next command.
  const Case cases[] = {
      {0, kPlayOneShot, true, 3}, {1, kPlayLoop1, true, 3}, {2, kPlayLoop2, true, 3}, {10, kStopLoop1, false, 3},
      {11, kStopLoop2, false, 3}, {3, 0, false, 2},         {9, 0, false, 2},         {0xFF, 0, false, 2},
  };
  const u32 order[] = {kPlayLoop2, kPlayLoop1, kPlayOneShot, kStopLoop1, kStopLoop2};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    Rig r;
    // The 18 bits below the kind are set to show that they do not disturb it. Of 0x1234A5C3 only
    // the two low bytes arrive as arguments, 0xA5 and 0xC3.
    r.run(kSoundCmd, {op(20, k.kind << 18 | 0x3FFFF), 540001, 0x1234A5C3});
    EXPECT_EQ(r.cursor(), kList + 4 * k.words);
    EXPECT_EQ(r.f.calls().size(), k.callee ? 1u : 0u);
    if (!k.callee) continue;
    const testing::StubCall& s = r.f.calls().at(0);
    EXPECT_EQ(s.target, k.callee);
    EXPECT_EQ(s.arg(3), kItem);
    u32 n = 0;
    while (order[n] != k.callee) ++n;
    EXPECT_EQ(s.lr, site(kSoundCmd, n));
    if (k.plays) {
      EXPECT_EQ(s.arg(4), 540001u);
      EXPECT_EQ(s.arg(5), 0xA5u);
      EXPECT_EQ(s.arg(6), 0xC3u);
    }
  }
}

TEST(CommandEffects, TheValueCommandsStoreTwentySixBits) {
  const u32 fields[] = {0xDAC, 0xDB0, 0xDB4};
  for (u32 n = 0; n < 3; ++n) {
    // 0x2000001 has the top bit of the 26-bit field set: it must be stored as it is, without sign
    // extension.
    for (const u32 value : {0x3FFFFFFu, 0u, 0x2000001u}) {
      SCOPED_TRACE(::testing::Message() << n << " " << value);
      Rig r;
      for (const u32 o : fields) r.f.set_u32(kItem + o, 0xA5A5A5A5);
      // With opcode 0x3F the top six bits are all ones, so a value stored unmasked would show:
      // 0xFFFFFFFF must end up as 0x03FFFFFF.
      r.run(kVarCmds[n], {op(0x3F, value)});
      for (u32 m = 0; m < 3; ++m) EXPECT_EQ(rt::read32(r.cpu(), kItem + fields[m]), m == n ? value : 0xA5A5A5A5);
      EXPECT_EQ(r.cursor(), kList + 4);
      EXPECT_TRUE(r.f.calls().empty());
    }
  }
}

TEST(CommandEffects, TheFrameFlagSetsOneBitOfOneByte) {
  for (const u32 before : {0x00000000u, 0x11223344u, 0x80FFFFFFu}) {
    SCOPED_TRACE(before);
    Rig r;
    r.f.set_u32(kItem + 0xDBC, before);
    const mem::WriteLog log = r.run(kFrameFlagCmd, {op(19, 0x3FFFFFF)});
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xDBC), before | 0x80000000u);
    EXPECT_EQ(r.cursor(), kList + 4);
    // Store texts start with the address in eight hex digits, so comparing strings compares
    // addresses; stores from 0x81000000 up are left out.
    std::vector<std::string> item_stores;
    for (const std::string& s : testing::store_texts(log))
      if (s < "81000000") item_stores.push_back(s);
    // Two hex digits mean a one-byte store: for 0x11223344 it is 0x91 at +0xDBC, and the other
    // three bytes are not written. The cursor store must come second.
    EXPECT_EQ(item_stores, (std::vector<std::string>{fmt::format("80A10DBC: {:02X}", (before >> 24) | 0x80),
                                                     "80A1052C: 80A30004"}));
  }
}

TEST(CommandEffects, TheRumbleCommandsHandTheirTwoValues) {
  struct Case {
    u32 fn, callee;
    bool values;
  };
  for (const Case& k : {Case{kRumbleCmd, kRumble, true}, Case{kRumbleAllCmd, kRumbleAll, true},
                        Case{kRumbleStopCmd, kRumbleStop, false}}) {
    SCOPED_TRACE(k.fn);
    Rig r;
    // Two 13-bit fields fill the operand: 0x1ABC << 13 | 0x0F0F is 0x3578F0F.
    r.run(k.fn, {op(21, 0x1ABCu << 13 | 0x0F0F)});
    const auto calls = r.f.calls_to(k.callee);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), kGObj);
    if (k.values) {
      EXPECT_EQ(calls[0].arg(4), 0x1ABCu);
      EXPECT_EQ(calls[0].arg(5), 0x0F0Fu);
    }
    EXPECT_EQ(calls[0].lr, site(k.fn, 0));
    EXPECT_EQ(r.cursor(), kList + 4);
  }
}

TEST(CommandEffects, TheColourCommandsStartAndStopThroughTheHooks) {
  Rig r;
  r.run(kColorStartCmd, {op(24, 0xC3u << 18 | 0x2FFFF)});
  EXPECT_EQ(r.cursor(), kList + 4);
  const auto start = r.f.calls_to(kScriptStart);
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0].arg(3), kColorState);
  EXPECT_EQ(start[0].arg(4), kColorTable);
  EXPECT_EQ(start[0].arg(5), 0xC3u);
  EXPECT_EQ(start[0].arg(6), 0x2FFFFu);
  // This return address lies inside kColorStart, 0x24 past its entry, which shows that the command
  // went through the hook rather than calling the script directly.
  EXPECT_EQ(start[0].lr, 0x80279BACu);
  r.run(kColorStopCmd, {op(25, 0)});
  EXPECT_EQ(r.cursor(), kList + 4);
  const auto stop = r.f.calls_to(kScriptStop);
  ASSERT_EQ(stop.size(), 1u);
  EXPECT_EQ(stop[0].arg(3), kColorState);
  EXPECT_EQ(stop[0].lr, site(kColorStopB, 0));
}

TEST(ColourHooks, TheStartWorksOnTheGuestRegistersAsTheGuestDoes) {
  Rig r;
  rt::Cpu& c = r.cpu();
  const u32 sp = c.regs.gpr[1];
  c.regs.gpr[3] = kItem;
  c.regs.gpr[4] = 7;
  c.regs.gpr[5] = 0;  // no limit
  r.f.call(kColorStart);
  const auto start = r.f.calls_to(kScriptStart);
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0].arg(3), kColorState);
  EXPECT_EQ(start[0].arg(4), kColorTable);
  EXPECT_EQ(start[0].arg(5), 7u);
  EXPECT_EQ(start[0].arg(6), 0u);
  EXPECT_EQ(start[0].lr, 0x80279BACu);
  // The frame is eight bytes: the old stack pointer is saved at its bottom, and the return address
  // goes into the caller's frame at sp + 4.
  EXPECT_EQ(start[0].sp, sp - 8);
  EXPECT_EQ(rt::read32(c, sp - 8), sp);  // back chain
  EXPECT_EQ(rt::read32(c, sp + 4), testing::kReturnAddress);
  EXPECT_EQ(c.regs.gpr[1], sp);
  EXPECT_EQ(c.regs.gpr[3], 0x5Au);  // the callee's result stays
  EXPECT_EQ(c.regs.gpr[0], testing::kReturnAddress);
}

TEST(ColourHooks, BothStopsStopTheItemsAnimation) {
  for (const u32 fn : {kColorStopA, kColorStopB}) {
    Rig r;
    r.cpu().regs.gpr[3] = kItem;
    r.f.call(fn);
    const auto stop = r.f.calls_to(kScriptStop);
    ASSERT_EQ(stop.size(), 1u);
    EXPECT_EQ(stop[0].arg(3), kColorState);
    EXPECT_EQ(stop[0].lr, site(fn, 0));
  }
}

TEST(ColourHooks, TheFrameStopsAnEndedAnimationAndRunsItAgain) {
  struct Case {
    std::deque<u32> answers;
    u32 frames, stops;
  };
  // An answer of 7 counts as ended just as 1 does. {7, 1, 0} runs frame, stop, frame, stop, frame:
  // three frames and two stops.
  const Case cases[] = {{{0}, 1, 0}, {{1, 0}, 2, 1}, {{7, 1, 0}, 3, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.frames);
    Rig r;
    r.frame_answers = k.answers;
    r.cpu().regs.gpr[3] = kGObj;
    r.f.call(kColorRun);
    const auto frames = r.f.calls_to(kScriptFrame);
    ASSERT_EQ(frames.size(), k.frames);
    for (const testing::StubCall& s : frames) {
      EXPECT_EQ(s.arg(3), kGObj);
      EXPECT_EQ(s.arg(4), kColorState);
      EXPECT_EQ(s.arg(5), kScriptCallback);
      EXPECT_EQ(s.lr, site(kColorRun, 0));
    }
    const auto stops = r.f.calls_to(kScriptStop);
    ASSERT_EQ(stops.size(), k.stops);
    for (const testing::StubCall& s : stops) {
      EXPECT_EQ(s.arg(3), kColorState);
      EXPECT_EQ(s.lr, site(kColorRun, 1));
    }
    // Frame, stop, frame, ... in turn.
    for (u32 i = 0; i + 1 < r.f.calls().size(); ++i)
      EXPECT_NE(r.f.calls()[i].target, r.f.calls()[i + 1].target);
  }
}

TEST(ColourHooks, TheScriptCallbackCallsTheTableEntryOfTheOpcode) {
  for (const u32 opcode : {21u, 22u}) {
    Rig r;
    // Opcode 21 uses the word at 0x804D51C8 and 22 the next one. The low bits are set because a
    // PowerPC branch through a register ignores the two lowest bits, so the target must come out
    // aligned.
    r.f.set_u32(0x804D51C8, kHandlerA | 1);
    r.f.set_u32(0x804D51CC, kHandlerB | 3);
    r.cpu().regs.gpr[3] = kGObj;
    r.cpu().regs.gpr[4] = kColorState;
    r.cpu().regs.gpr[5] = opcode;
    r.f.call(kScriptCallback);
    ASSERT_EQ(r.f.calls().size(), 1u);
    const testing::StubCall& s = r.f.calls()[0];
    EXPECT_EQ(s.target, opcode == 21 ? kHandlerA : kHandlerB);
    EXPECT_EQ(s.arg(3), kGObj);
    EXPECT_EQ(s.arg(4), kColorState);
    EXPECT_EQ(s.lr, site(kScriptCallback, 0));
  }
}

TEST(ColourHooks, TheScriptHooksRunTheCommandsOnTheScriptCursor) {
  Rig r;
  r.run(kHookEffect, {op(10, 0x2A5u << 16 | 0xFFFF), 0x8123FFFF, 0x80007FFF, 0x0001FFFF, 0x00000100}, kColorState);
  expect_effect_spawned(r, kColorState);
  EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x52C), 0u);  // the list's cursor is not the script's
  Rig s;
  // The three words move the script cursor by 12, and 0x00000102 splits into the last two
  // arguments, 1 and 2.
  s.run(kHookSound, {op(20, 1u << 18), 77, 0x00000102}, kColorState);
  EXPECT_EQ(s.cursor(kColorState), kList + 12);
  const auto play = s.f.calls_to(kPlayLoop1);
  ASSERT_EQ(play.size(), 1u);
  EXPECT_EQ(play[0].arg(3), kItem);
  EXPECT_EQ(play[0].arg(4), 77u);
  EXPECT_EQ(play[0].arg(5), 1u);
  EXPECT_EQ(play[0].arg(6), 2u);
}

}  // namespace
}  // namespace korv::game::item_core35::command_effects
