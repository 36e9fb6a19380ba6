#include "sdk/dsp.h"

#include <algorithm>
#include <bit>
#include <string_view>

#include "mem/memory.h"
#include "mem/range_copy.h"
#include "rt/access.h"
#include "rt/call_indirect.h"
#include "rt/fn_table.h"
#include "rt/sprs.h"
#include "rt/stand_ins.h"
#include "sdk/events.h"
#include "sdk/guest_symbols.h"
#include "sdk/replacements.h"
#include "sdk/sdk.h"

namespace korv::sdk {

namespace {

constexpr Replacement kDspReplacements[] = {
    {"DSPInit", hle_dsp_init},
    {"DSPCheckInit", hle_dsp_check_init},
    {"DSPAddTask", hle_dsp_add_task},
    {"DSPAssertTask", rt::empty_port},
    {"DSPSendMailToDSP", hle_dsp_send_mail},
    {"DSPCheckMailToDSP", rt::return_zero_port},
    {"DSPCheckMailFromDSP", rt::return_zero_port},
    {"DSPReadMailFromDSP", rt::return_zero_port},
};

// A fresh mixer for the task's microcode: its first bytes tell which
// voice-block layout the game's audio library writes.
ax::AxState new_mixer(Cpu& cpu, u32 task) {
  const u32 length = rt::read32(cpu, task + kDspTaskImageLength);
  const u32 image = rt::read32(cpu, task + kDspTaskImage);
  std::vector<u8> bytes(std::min(length, kMicrocodeHashLimit));
  // An unreadable image hashes as zeros, which selects the newer layout.
  if (mem::try_read_bytes(cpu.memory, image | 0x80000000u, bytes)) std::fill(bytes.begin(), bytes.end(), u8(0));
  return ax::AxState(microcode_hash(bytes));
}

}  // namespace

void install_dsp_replacements(Cpu& cpu) {
  install_replacements(cpu, kDspReplacements);
}

u32 microcode_hash(std::span<const u8> bytes) {
  u32 h = 0;
  for (const u8 b : bytes) h = std::rotl(h ^ b, 3);
  return h;
}

void hle_dsp_init(Cpu& cpu) { get_sdk(cpu)->dsp.initialised = true; }

void hle_dsp_check_init(Cpu& cpu) { cpu.regs.gpr[3] = get_sdk(cpu)->dsp.initialised ? 1 : 0; }

void hle_dsp_add_task(Cpu& cpu) {
  const std::shared_ptr<Sdk> sdk = get_sdk(cpu);
  DspState& dsp = sdk->dsp;
  const u32 task = cpu.regs.gpr[3];
  dsp.task = task;
  if (dsp.audio_mixing) {
    ax::AxState fresh = new_mixer(cpu, task);
    dsp.mixer.borrow_mut()->emplace(std::move(fresh));
  }
  rt::write32(cpu, task + kDspTaskState, 1);
  const u32 start = rt::read32(cpu, task + kDspTaskStartCallback);
  // The caller sees its own registers back; only the time the callback
  // took stays.
  const rt::Regs saved = rt::clone_regs(cpu.regs);
  if (start != 0) {
    cpu.regs.gpr[3] = task;
    rt::call_indirect(cpu, start, {});
  }
  const u64 now = cpu.regs.timebase;
  rt::restore_regs(cpu.regs, saved);
  cpu.regs.timebase = now;
  cpu.regs.gpr[3] = task;
}

void hle_dsp_send_mail(Cpu& cpu) {
  const std::shared_ptr<Sdk> sdk = get_sdk(cpu);
  DspState& dsp = sdk->dsp;
  const u32 word = cpu.regs.gpr[3];
  u32 header;
  u32 list;
  {
    auto words = dsp.mail_words.borrow_mut();
    words->push_back(word);
    if (words->size() == 1) {
      // Only a pair's first word waits for its partner.
      if (word >> 16 != kMailTag) words->clear();
      return;
    }
    // The list keeps only a tagged word, so this is a whole pair.
    header = (*words)[0];
    list = (*words)[1];
    words->clear();
  }
  {
    auto mixer = dsp.mixer.borrow_mut();
    if (*mixer) {
      const auto aram = sdk->audio.aram.borrow();
      ax::ax_run(**mixer, ax::AxMemory{cpu, *aram}, list & 0x1FFFFFF, u16(header & 0xFFFF));
    }
  }
  schedule_event(*sdk, cpu.regs.timebase + kDspTaskDoneTicks,
                 [task = dsp.task](Cpu& c) { dsp_task_done(c, task); });
}

void dsp_task_done(Cpu& cpu, u32 task) {
  rt::write32(cpu, task + kDspTaskState, 1);
  const u32 done = rt::read32(cpu, task + kDspTaskDoneCallback);
  if (done == 0) return;
  cpu.regs.gpr[3] = task;
  rt::call_indirect(cpu, done, {});
}

}  // namespace korv::sdk
