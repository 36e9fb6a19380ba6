/*
 * Advances emulated time where the game would otherwise spin. install_wait_points hooks the
 * entries of the waiting functions: idle hooks take one step per call, and the others step until a
 * condition on guest memory holds. Events served during the steps are what change that memory.
 */
#include "sdk/wait_points.h"

#include "rt/access.h"
#include "rt/hooks.h"
#include "sdk/events.h"
#include "sdk/guest_symbols.h"

namespace korv::sdk {

namespace {

// The guest globals the conditions read; their addresses never change
// during a run.
u32 pstream_busy() {
  // Looked up on first use and then kept, because the conditions run again after every step.
  static const u32 addr = guest_symbol_address("TUL_Synth_804D7778");
  return addr;
}
u32 sfx_loads() {
  static const u32 addr = guest_symbol_address("TUL_Synth_804D772C");
  return addr;
}
u32 vi_data() {
  static const u32 addr = guest_symbol_address("TUL_VIData");
  return addr;
}
u32 movie_player() {
  static const u32 addr = guest_symbol_address("MoviePlayer");
  return addr;
}
u32 devcom_status() {
  static const u32 addr = guest_symbol_address("devComStatus");
  return addr;
}

bool is_flushing(u32 state) { return state == 4 || state == 5 || state == 6; }

template <WaitCondition condition>
bool gate(Cpu& cpu, u32) {
  return condition(cpu);
}

// The condition is a template argument, so the gate and the lambda can both name it without a
// capture.
template <WaitCondition condition>
void add_wait_point(Cpu& cpu, const char* function) {
  rt::add_gated_hook(cpu, guest_symbol_address(function), gate<condition>,
                     rt::make_hook([](Cpu& c) { wait_until_ready(c, condition); }));
}

}  // namespace

bool pstream_start_ready(Cpu& cpu) { return rt::read8(cpu, pstream_busy()) == 0; }

// Signed, so a count of -1 is ready too.
bool sfx_load_ready(Cpu& cpu) { return i32(rt::read32(cpu, sfx_loads())) < 6; }

// Fewer than 2 at offset 468 settles it without a look at the three states, which lie 96 bytes
// apart.
bool xfb_flush_ready(Cpu& cpu) {
  const u32 vi = vi_data();
  if (i32(rt::read32(cpu, vi + 468)) < 2) return true;
  return !is_flushing(rt::read32(cpu, vi + 92)) && !is_flushing(rt::read32(cpu, vi + 188)) &&
         !is_flushing(rt::read32(cpu, vi + 284));
}

bool arq_request_ready(Cpu& cpu) { return rt::read32(cpu, cpu.regs.gpr[3] + 4) == 2; }

bool movie_ready(Cpu& cpu) { return rt::read32(cpu, movie_player() + 272) == 0; }

// The mask keeps the index within four words: r3 = 5 reads the one at byte 4.
bool devcom_ready(Cpu& cpu) { return rt::read32(cpu, devcom_status() + 4 * (cpu.regs.gpr[3] & 3)) == 0; }

void idle_step(Cpu& cpu) { wait_step(cpu, *get_sdk(cpu), kWaitStepTicks); }

void wait_until_ready(Cpu& cpu, WaitCondition condition) {
  // A condition that already holds costs no emulated time.
  if (condition(cpu)) return;
  const std::shared_ptr<Sdk> sdk = get_sdk(cpu);
  // There is no limit here: the loop runs until something served by a step makes the condition
  // true.
  do {
    wait_step(cpu, *sdk, kWaitStepTicks);
  } while (!condition(cpu));
}

void install_wait_points(Cpu& cpu, bool card_configured) {
  const rt::Hook idle = rt::make_hook(idle_step);
  rt::add_hook(cpu, guest_symbol_address("lb_800195D0"), idle);
  if (card_configured) rt::add_hook(cpu, guest_symbol_address("tul_803AAA48"), idle);

  add_wait_point<pstream_start_ready>(cpu, "TUL_SynthPStreamStart");
  add_wait_point<sfx_load_ready>(cpu, "TUL_SynthSFXLoad");
  add_wait_point<xfb_flush_ready>(cpu, "TUL_VIWaitXFBFlushNoYield");
  add_wait_point<arq_request_ready>(cpu, "lbArq_80014ABC");
  add_wait_point<movie_ready>(cpu, "fn_8001F294");
  add_wait_point<devcom_ready>(cpu, "TUL_DevComIsBusy");
}

}  // namespace korv::sdk
