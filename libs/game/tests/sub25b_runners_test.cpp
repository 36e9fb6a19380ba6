// The two action-script runners: the script frame, the count-down against
// the pause marker and the wait threshold read from guest memory, generic
// commands through the interpreter and fighter commands through each
// runner's handler table (a call through a pointer), and the flag word that
// the second runner clears.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub25b_tests {
namespace {

// Runs each of the two script runners on a small scene and records what it leaves behind: script
// pointer, timer, clock, flag word and the opcodes that reached each kind of handler. Every
// command goes to the interpreter stub first; when that returns 0, the runner calls the handler
// from its own table. The stubs change the timer and pointer in guest memory, and the runner must
// read these back to decide whether to go on. Both runners share the timing cases, while the flag
// word has cases of its own.
constexpr u32 kCommandExecute = 0x80005B64;
constexpr u32 kGObj = 0x80440000, kFighter = 0x80450000, kScript = 0x80460000;
constexpr u32 kState = kFighter + 0x3E4;
constexpr u32 kHandlers = 0x80720000;  // handler for opcode k at kHandlers + 0x100 * k
// Both values are planted in guest memory by run(), and the expected timers depend on them.
constexpr f32 kPause = 1000.0f, kThreshold = 0.5f;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
u32 op(u32 k) { return k << 26; }

struct Runner {
  u32 addr, table;
};
// The first table entry belongs to opcode 10, so opcode k is found at table + 4 * (k - 10). The
// second table starts 49 words after the first, which makes opcode 58 the last that fits in the
// first.
constexpr Runner kRunners[] = {{0x80073240, 0x803C06E8}, {0x80073354, 0x803C07AC}};

// The clock must come out as frame + accumulated, even without a script (3.0 + 1.5 = 4.5). A timer
// that is not paused goes down by rate.
struct Scene {
  f32 frame, accumulated, rate, timer;
  std::vector<u32> script;
  bool no_script = false;
};

struct Outcome {
  u32 pointer, flags;
  f32 timer, clock;
  std::vector<u32> handled;  // opcodes whose handler ran
  std::vector<u32> generic;  // opcodes passed to the interpreter
};

// Handlers: 10 and 58 step a word; 11 pauses; 12 sets a flag and steps;
// 13 waits the f32 of word 1. Generic: 0 ends; 1 waits the f32 of word 1.
Outcome run(const Runner& runner, const Scene& s) {
  testing::PortFixture f;
  f.register_unit("vantor/ft/ftaction");
  engine_smoke::plant_bl_calls(f, runner.addr, {kCommandExecute});
  // Placed one word after the planted interpreter call, so a handler sees a return address of
  // runner.addr + 8.
  f.set_u32(runner.addr + 4, 0x4E800021);  // blrl to the table's handler
  f.set_f32(0x804D82C4, kPause);
  f.set_f32(0x804D82B8, kThreshold);
  f.set_u32(kGObj + 0x2C, kFighter);
  f.set_f32(kFighter + 0x894, s.frame);
  f.set_f32(kFighter + 0x898, s.accumulated);
  f.set_f32(kFighter + 0x89C, s.rate);
  f.set_f32(kState, s.timer);
  f.set_u32(kState + 8, s.no_script ? 0 : kScript);
  // Just the top byte is nonzero. Opcode 12 overwrites that byte with 0x80, so the word then reads
  // 0x80000000 whether or not it was cleared before.
  f.set_u32(kFighter + 0x2210, 0x0F000000);
  for (u32 i = 0; i < s.script.size(); ++i) f.set_u32(kScript + 4 * i, s.script[i]);
  Outcome out{};
  f.stub(kCommandExecute, [&](rt::Cpu& c) {
    const u32 state = c.regs.gpr[3], k = c.regs.gpr[4], p = rt::read32(c, state + 8);
    out.generic.push_back(k);
    // Opcodes below 10 count as handled; 0 for the rest sends the runner to its table. That is why
    // 10 and 58 appear in both lists of the outcome.
    c.regs.gpr[3] = k < 10;
    // A null pointer ends the script, and the runner must notice it before fetching another
    // command.
    if (k == 0) rt::write32(c, state + 8, 0);
    if (k == 1) {
      rt::write32(c, state, rt::read32(c, p + 4));
      rt::write32(c, state + 8, p + 8);
    }
  });
  for (const u32 k : {10u, 11u, 12u, 13u, 58u}) {
    f.set_u32(runner.table + 4 * (k - 10), kHandlers + 0x100 * k);
    f.stub(kHandlers + 0x100 * k, [&, k, runner](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[3], kGObj);
      EXPECT_EQ(c.regs.gpr[4], kState);
      EXPECT_EQ(c.regs.lr, runner.addr + 8);
      out.handled.push_back(k);
      const u32 p = rt::read32(c, kState + 8);
      // The pointer still steps past the pausing command, so a later call would resume at the next
      // one.
      if (k == 11) rt::write32(c, kState, bits(kPause));
      if (k == 12) rt::write8(c, kFighter + 0x2210, 0x80);
      if (k == 13) {
        rt::write32(c, kState, rt::read32(c, p + 4));
        rt::write32(c, kState + 8, p + 8);
      } else {
        rt::write32(c, kState + 8, p + 4);
      }
    });
  }
  f.cpu().regs.gpr[3] = kGObj;
  f.call(runner.addr);
  rt::Cpu& cpu = f.cpu();
  out.pointer = rt::read32(cpu, kState + 8);
  out.flags = rt::read32(cpu, kFighter + 0x2210);
  out.timer = std::bit_cast<f32>(rt::read32(cpu, kState));
  out.clock = std::bit_cast<f32>(rt::read32(cpu, kState + 4));
  return out;
}

struct Case {
  const char* what;
  Scene scene;
  // Words from the start of the script to the command the pointer should be left on.
  u32 pointer_words;  // ~0u: pointer 0
  f32 timer, clock;
  std::vector<u32> handled = {}, generic = {};
};


TEST(Sub25bRunners, FrameCountDownAndCommands) {
  // The timer is lowered first and compared afterwards: 1.5 - 1.0 = 0.5 runs since it equals the
  // threshold, 1.75 - 1.0 = 0.75 waits. A paused timer resumes only when frame is below rate, and
  // then becomes minus the frame, as with 0.75 giving -0.75.
  const std::vector<Case> cases = {
      {"no script", Scene{3.0f, 1.5f, 1.0f, 7.0f, {}, true}, ~0u, 7.0f, 4.5f, {}, {}},
      {"timer at the threshold runs", Scene{2.0f, 0.0f, 1.0f, 1.5f, {op(10), op(58), op(0)}}, ~0u, 0.5f, 2.0f, {10, 58}, {10, 58, 0}},
      {"timer above the threshold waits", Scene{2.0f, 0.0f, 1.0f, 1.75f, {op(10), op(0)}}, 0, 0.75f, 2.0f, {}, {}},
      {"rate 0 leaves a waiting timer", Scene{2.0f, 0.0f, 0.0f, 3.0f, {op(10), op(0)}}, 0, 3.0f, 2.0f, {}, {}},
      {"paused with frame equal to rate stays paused", Scene{1.0f, 0.0f, 1.0f, kPause, {op(10), op(0)}}, 0, kPause, 1.0f, {}, {}},
      {"paused with frame below rate resumes", Scene{0.75f, 0.0f, 1.0f, kPause, {op(10), op(0)}}, ~0u, -0.75f, 0.75f, {10}, {10, 0}},
      {"a pausing command ends the call", Scene{2.0f, 0.0f, 1.0f, 0.0f, {op(11), op(10), op(0)}}, 1, kPause, 2.0f, {11}, {11}},
      {"a generic wait ends the pass", Scene{2.0f, 0.0f, 1.0f, 0.0f, {op(1), bits(4.0f), op(10)}}, 2, 4.0f, 2.0f, {}, {1}},
  };
  for (const Runner& r : kRunners)
    for (const Case& k : cases) {
      SCOPED_TRACE(fmt::format("{:#x}: {}", r.addr, k.what));
      const Outcome o = run(r, k.scene);
      EXPECT_EQ(o.pointer, k.pointer_words == ~0u ? 0u : kScript + 4 * k.pointer_words);
      EXPECT_EQ(o.timer, k.timer);
      EXPECT_EQ(o.clock, k.clock);
      EXPECT_EQ(o.handled, k.handled);
      EXPECT_EQ(o.generic, k.generic);
    }
}

TEST(Sub25bRunners, FlagWordOfTheSecondRunner) {
  struct FlagCase {
    const char* what;
    Scene scene;
    u32 first_runner_flags, second_runner_flags;
  };
  // The second runner clears the word at entry and again each time a wait set by the script has
  // already elapsed. A wait of -3.0 is below the threshold, so the pass goes on and the 0x80 from
  // opcode 12 is lost; a wait of 2.0 stops the pass and keeps it. Opcode 12 after the elapsed wait
  // sets the flag once the clearing is over.
  const std::vector<FlagCase> cases = {
      {"no script: cleared at entry by the second only", Scene{3.0f, 1.5f, 1.0f, 7.0f, {}, true}, 0x0F000000, 0},
      {"flags of commands that leave the timer stay", Scene{2.0f, 0.0f, 1.0f, 0.0f, {op(12), op(10), op(0)}}, 0x80000000,
       0x80000000},
      {"an elapsed wait discards the flags before it",
       Scene{2.0f, 0.0f, 1.0f, 0.0f, {op(12), op(13), bits(-3.0f), op(10), op(0)}}, 0x80000000, 0},
      {"a wait still running keeps them", Scene{2.0f, 0.0f, 1.0f, 0.0f, {op(12), op(13), bits(2.0f), op(10)}}, 0x80000000,
       0x80000000},
      {"flags after an elapsed wait stay", Scene{2.0f, 0.0f, 1.0f, 0.0f, {op(13), bits(-3.0f), op(12), op(0)}}, 0x80000000,
       0x80000000},
  };
  for (const FlagCase& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(run(kRunners[0], k.scene).flags, k.first_runner_flags);
    EXPECT_EQ(run(kRunners[1], k.scene).flags, k.second_runner_flags);
  }
}

}  // namespace
}  // namespace korv::game::sub25b_tests
