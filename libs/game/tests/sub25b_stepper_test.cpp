// The action-script stepper: generic commands run through the interpreter,
// fighter commands stepped over by the length table without their handlers,
// the timer and clock rules, on the port and in lockstep against guest code
// written from its steps in both floating-point modes.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/lockstep_bench.h"
#include "sub25b_lockstep.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub25b_stepper();
const korv::testing::GuestCode& guest_code_sub25b_command_execute();

namespace korv::game::sub25b_tests {
namespace {

constexpr u32 ftAction_8007349C = 0x8007349C;
constexpr u32 kCommandExecute = 0x80005B64;
// Indexed by opcode minus 10, as the first ten opcodes belong to the interpreter.
constexpr u32 kLengths = 0x803C0870;
constexpr u32 kGObj = 0x80440000, kFighter = 0x80450000, kScript = 0x80460000;
constexpr u32 kState = kFighter + 0x3E4;
constexpr u32 kLog = 0x80510000;
constexpr f32 kFltMax = std::numeric_limits<f32>::max();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// The opcode takes the top 6 bits and the operands the lower 26; the mask keeps wide operands out
// of the opcode. opcode_word(12, 0x3FFFFFF) is 0x33FFFFFF.
u32 opcode_word(u32 op, u32 operands = 0) { return (op << 26) | (operands & 0x03FFFFFF); }

// What both the port fixture and the benches start from: a fighter at
// frame/accumulated/rate, a timer, a script, and a length table whose bytes
// (and the ones after it) are all distinct.
struct Scene {
  f32 frame = 3.0f, accumulated = 1.5f, rate = 1.0f, timer = 0.0f;
  std::vector<u32> script;
  bool no_script = false;
};

// The clock is the sum of the words at +0x894 and +0x898, and the rate at +0x89C is what the timer
// loses in one pass. The clock's own slot, kState + 4, starts as 0xDEADBEEF so that a missing
// store shows.
void lay_out(rt::Cpu& cpu, const Scene& s) {
  rt::write32(cpu, kGObj + 0x2C, kFighter);
  rt::write32(cpu, kFighter + 0x894, bits(s.frame));
  rt::write32(cpu, kFighter + 0x898, bits(s.accumulated));
  rt::write32(cpu, kFighter + 0x89C, bits(s.rate));
  rt::write32(cpu, kState + 0x0, bits(s.timer));
  rt::write32(cpu, kState + 0x4, 0xDEADBEEF);
  // A null script pointer means that no script is running; the stepper then updates the clock and
  // leaves the timer alone.
  rt::write32(cpu, kState + 0x8, s.no_script ? 0 : kScript);
  rt::write32(cpu, kState + 0xC, 0);
  for (u32 i = 0; i < s.script.size(); ++i) rt::write32(cpu, kScript + 4 * i, s.script[i]);
  // 64 bytes cover index 53, which opcode 63 reads. Lengths repeat every five entries, and
  // neighbours always differ, so an index that is off by one gives another step.
  for (u32 k = 0; k < 64; ++k) rt::write8(cpu, kLengths + k, u8(1 + (k % 5)));
  rt::write32(cpu, kLog, kLog + 0x100);
}

// The interpreter's stand-in, as the guest stand-in behaves: 0 ends the
// script, 1 waits the f32 of word 1, 2-9 set the timer to FLT_MAX and step a
// word, fighter opcodes answer 0.
void command_execute(rt::Cpu& c) {
  // r3 is both the first argument and the result, so the state has to be taken out before the
  // answer is written.
  const u32 state = c.regs.gpr[3], op = c.regs.gpr[4];
  const u32 p = rt::read32(c, state + 8);
  c.regs.gpr[3] = 1;
  // The answer 0 leaves the script pointer as it was, which is what tells the stepper to step by
  // the length table itself.
  if (op >= 10) {
    c.regs.gpr[3] = 0;
  } else if (op == 0) {
    rt::write32(c, state + 8, 0);
  } else if (op == 1) {
    // The wait is copied as raw bits, and the timer is stored before the pointer. The expected
    // store lists depend on that order.
    rt::write32(c, state, rt::read32(c, p + 4));
    rt::write32(c, state + 8, p + 8);
  } else {
    rt::write32(c, state, bits(kFltMax));
    rt::write32(c, state + 8, p + 4);
  }
}

struct Outcome {
  std::vector<std::string> stores;  // to the fighter record, in order (the stand-in's among them)
  std::vector<u32> opcodes;         // passed to the interpreter
};

// Runs one pass on the port and reduces it to what the cases compare. The timer, clock and script
// pointer all live in the fighter record, so its stores show the whole result.
Outcome run_port(const Scene& s) {
  testing::PortFixture f;
  f.register_unit("vantor/ft/ftaction");
  engine_smoke::plant_bl_calls(f, ftAction_8007349C, {kCommandExecute});
  f.stub(kCommandExecute, command_execute);
  lay_out(f.cpu(), s);
  f.cpu().regs.gpr[3] = kGObj;
  const auto log = f.call(ftAction_8007349C);
  Outcome r;
  for (const auto& e : log) {
    // Stores outside the record, such as stack saves, would only add noise to the comparison.
    if (e.addr < kFighter || e.addr >= kFighter + 0x1000) continue;
    std::string t = fmt::format("{:X}:", e.addr - kFighter);
    for (u8 b : e.data) t += fmt::format(" {:02X}", b);
    r.stores.push_back(t);
  }
  for (const auto& c : f.calls_to(kCommandExecute)) {
    EXPECT_EQ(c.arg(3), kState);
    // There is one call site for the interpreter, planted at the function's first word, hence the
    // return address 4 bytes on.
    EXPECT_EQ(c.lr, ftAction_8007349C + 4);
    r.opcodes.push_back(c.arg(4));
  }
  return r;
}

std::string f32_store(u32 offset, f32 v) {
  const u32 b = bits(v);
  return fmt::format("{:X}: {:02X} {:02X} {:02X} {:02X}", offset, b >> 24, (b >> 16) & 0xFF, (b >> 8) & 0xFF, b & 0xFF);
}
std::string u32_store(u32 offset, u32 b) {
  return fmt::format("{:X}: {:02X} {:02X} {:02X} {:02X}", offset, b >> 24, (b >> 16) & 0xFF, (b >> 8) & 0xFF, b & 0xFF);
}

TEST(Sub25bStepper, TimerAndClockPaths) {
  struct Case {
    const char* what;
    Scene scene;
    std::vector<std::string> stores;
    std::vector<u32> opcodes;
  };
  // In the skip case the timer goes from 1.0 to 0.0, which is not positive, so commands run.
  // Opcode 12 has index 2 and length 3, moving the pointer by 12 bytes; opcode 10 has length 1 and
  // moves it by 4; opcode 0 then clears it. The stepper passes each opcode to the interpreter
  // before it consults the table.
  const Case cases[] = {
      {"no script: only the clock", Scene{3.0f, 1.5f, 1.0f, 7.0f, {}, true}, {f32_store(0x3E8, 4.5f)}, {}},
      {"timer still positive after the decrement",
       Scene{3.0f, 1.5f, 1.0f, 2.5f, {opcode_word(0)}},
       {f32_store(0x3E8, 4.5f), f32_store(0x3E4, 1.5f)},
       {}},
      {"FLT_MAX timer, clock not below the rate",
       Scene{0.5f, 0.5f, 1.0f, kFltMax, {opcode_word(0)}},
       {f32_store(0x3E8, 1.0f)},
       {}},
      {"FLT_MAX timer, clock below the rate: timer = -clock, commands run",
       Scene{0.25f, 0.5f, 1.0f, kFltMax, {opcode_word(0)}},
       {f32_store(0x3E8, 0.75f), f32_store(0x3E4, -0.75f), u32_store(0x3EC, 0)},
       {0}},
      // Lengths: the byte for opcode k is 1 + (k - 10) % 5.
      {"fighter commands skipped by the table, then the end",
       Scene{2.0f, 0.0f, 1.0f, 1.0f, {opcode_word(12, 0x3FFFFFF), 0, 0, opcode_word(10), opcode_word(0)}},
       {f32_store(0x3E8, 2.0f), f32_store(0x3E4, 0.0f), u32_store(0x3EC, kScript + 12),
        u32_store(0x3EC, kScript + 16), u32_store(0x3EC, 0)},
       {12, 10, 0}},
      {"a generic command that stores FLT_MAX ends the pass",
       Scene{2.0f, 0.0f, 1.0f, 0.5f, {opcode_word(10), opcode_word(2), opcode_word(0)}},
       {f32_store(0x3E8, 2.0f), f32_store(0x3E4, -0.5f), u32_store(0x3EC, kScript + 4), f32_store(0x3E4, kFltMax),
        u32_store(0x3EC, kScript + 8)},
       {10, 2}},
      {"a wait that leaves time ends the pass",
       Scene{2.0f, 0.0f, 1.0f, 0.0f, {opcode_word(1), bits(3.0f), opcode_word(0)}},
       {f32_store(0x3E8, 2.0f), f32_store(0x3E4, -1.0f), f32_store(0x3E4, 3.0f), u32_store(0x3EC, kScript + 8)},
       {1}},
      {"a wait already due runs on",
       Scene{2.0f, 0.0f, 1.0f, 0.0f, {opcode_word(1), bits(-2.0f), opcode_word(11), opcode_word(0)}},
       {f32_store(0x3E8, 2.0f), f32_store(0x3E4, -1.0f), f32_store(0x3E4, -2.0f), u32_store(0x3EC, kScript + 8),
        u32_store(0x3EC, kScript + 16), u32_store(0x3EC, 0)},
       {1, 11, 0}},
      {"opcode 63 reads the byte past the table", Scene{2.0f, 0.0f, 1.0f, 0.0f, {opcode_word(63), opcode_word(0)}},
       {f32_store(0x3E8, 2.0f), f32_store(0x3E4, -1.0f), u32_store(0x3EC, kScript + 16), u32_store(0x3EC, 0)},
       {63, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const Outcome r = run_port(k.scene);
    // The comparison is on order and number as well as values, so an extra store of an unchanged
    // timer fails too.
    EXPECT_EQ(r.stores, k.stores);
    EXPECT_EQ(r.opcodes, k.opcodes);
  }
}

TEST(Sub25bStepperLockstep, MatchesTheGuestCodeInBothModes) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // Beyond the port cases these scenes add NaN in the timer, the frame and the rate, subnormal
  // sums and a negative zero timer. Comparisons with NaN are false, so "not greater" and "less or
  // equal" part ways there.
  const Scene scenes[] = {
      Scene{3.0f, 1.5f, 1.0f, 7.0f, {}, true},
      Scene{3.0f, 1.5f, 1.0f, 2.5f, {opcode_word(0)}},
      Scene{0.5f, 0.5f, 1.0f, kFltMax, {opcode_word(0)}},
      Scene{0.25f, 0.5f, 1.0f, kFltMax, {opcode_word(13), opcode_word(0)}},
      Scene{2.0f, 0.0f, 1.0f, 1.0f, {opcode_word(12, 0x3FFFFFF), 0, 0, opcode_word(10), opcode_word(0)}},
      Scene{2.0f, 0.0f, 1.0f, 0.5f, {opcode_word(10), opcode_word(2), opcode_word(0)}},
      Scene{2.0f, 0.0f, 1.0f, 0.0f, {opcode_word(1), bits(-2.0f), opcode_word(11), 0, 0, opcode_word(0)}},
      Scene{2.0f, 0.0f, 1.0f, 0.0f, {opcode_word(63), opcode_word(58), 0, 0, 0, 0, opcode_word(0)}},
      Scene{0.1f, 0.2f, 0.3f, nan, {opcode_word(14), 0, 0, 0, 0, opcode_word(0)}},
      Scene{nan, 0.2f, 0.3f, kFltMax, {opcode_word(0)}},
      Scene{0.1f, 0.2f, nan, kFltMax, {opcode_word(0)}},
      Scene{1.0e-39f, 1.0e-39f, 3.0e38f, 3.0e38f, {opcode_word(0)}},
      Scene{0.0f, 0.0f, 1.0f, -0.0f, {opcode_word(20), 0, 0, 0, 0, 0, opcode_word(1), bits(0.0f), opcode_word(0)}},
  };
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    int n = 0;
    for (const Scene& s : scenes) {
      SCOPED_TRACE(fmt::format("mode {} scene {}", int(mode), n++));
      // A new bench for each scene keeps the memory and registers left by one run out of the next.
      testing::LockstepBench bench;
      bench.load(guest_code_sub25b_stepper());
      bench.load(guest_code_sub25b_command_execute());
      bench.register_unit("vantor/ft/ftaction");
      rt::Cpu& cpu = bench.cpu();
      lay_out(cpu, s);
      cpu.regs.gpr[3] = kGObj;
      expect_clean(bench, ftAction_8007349C);
    }
  }
  // Restores the mode for later tests, since the setting is not tied to this one.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace
}  // namespace korv::game::sub25b_tests
