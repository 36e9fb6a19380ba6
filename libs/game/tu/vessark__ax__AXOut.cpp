// The voice mixer's output side: the two output blocks the audio interface
// plays, the DSP task that mixes them, and the frame routine that runs once
// per 5 ms audio frame from the audio-interface DMA callback.
#include "game/port.h"
#include "game/records/dsp_task.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_int64.h"
#include "game/shared/guest_wait.h"

namespace korv::game::tu::u_vessark_ax_AXOut {
namespace {

namespace at {
constexpr u32 DSPCheckMailToDSP = 0x80335FC8;
constexpr u32 DSPSendMailToDSP = 0x80336000;
constexpr u32 DSPInit = 0x80336014;
constexpr u32 DSPCheckInit = 0x803360CC;
constexpr u32 DSPAddTask = 0x803360D4;
constexpr u32 DSPAssertTask = 0x80336144;
constexpr u32 DCFlushRange = 0x8034480C;
constexpr u32 OSGetTime = 0x8034C3F0;
constexpr u32 AIRegisterDMACallback = 0x803503E4;
constexpr u32 AIInitDMA = 0x80350428;
constexpr u32 AIStartDMA = 0x803504B0;
constexpr u32 __AXServiceCallbackStack = 0x80358AE0;
constexpr u32 __AXProcessAux = 0x8035910C;
constexpr u32 __AXGetCommandListAddress = 0x803592BC;
constexpr u32 __AXNextFrame = 0x803592F8;
constexpr u32 __AXOutNewFrame = 0x80359724;
constexpr u32 __AXOutAiCallback = 0x803598AC;
constexpr u32 __AXDSPInitCallback = 0x80359914;
constexpr u32 __AXDSPResumeCallback = 0x80359920;
constexpr u32 __AXDSPDoneCallback = 0x80359978;
constexpr u32 __AXOutInitDSP = 0x80359984;
constexpr u32 __AXOutInit = 0x80359A48;
constexpr u32 AXRegisterCallback = 0x80359D84;
constexpr u32 __AXPrintStudio = 0x80359D98;
constexpr u32 __AXGetNumVoices = 0x8035A250;
constexpr u32 __AXSyncPBs = 0x8035A934;
constexpr u32 __AXGetCurrentProfile = 0x8035B678;
constexpr u32 axDspSlave = 0x80403240;
constexpr u32 __AXOutBuffer = 0x804AC180;
constexpr u32 __AXOutSBuffer = 0x804AC680;
constexpr u32 __AXLocalProfile = 0x804AC900;
constexpr u32 task = 0x804AC938;
constexpr u32 ax_dram_image = 0x804AC988;
constexpr u32 axDspSlaveLength = 0x804D5C68;
constexpr u32 __AXOutFrame = 0x804D7538;
constexpr u32 __AXOutDspReady = 0x804D753C;
constexpr u32 __AXOsTime = 0x804D7540;
constexpr u32 __AXUserFrameCallback = 0x804D7548;
constexpr u32 __AXDSPInitFlag = 0x804D754C;
constexpr u32 __AXDSPDoneFlag = 0x804D7550;
}  // namespace at

constexpr u32 kBlockBytes = 640;  // 160 stereo frames of two s16
constexpr u32 kMailTag = 0xBABE0180;
constexpr u32 kDataImageBytes = 0x2000;
constexpr u32 kInitVector = 0x0010;
constexpr u32 kResumeVector = 0x0030;

// AxFrameProfile, the profile of one frame.
namespace profile {
constexpr u32 frame_start = 0x00;
constexpr u32 aux_start = 0x08;
constexpr u32 aux_end = 0x10;
constexpr u32 user_start = 0x18;
constexpr u32 user_end = 0x20;
constexpr u32 frame_end = 0x28;
constexpr u32 voice_count = 0x30;
constexpr u32 kSize = 56;
}  // namespace profile

// The DSP's hand-shake states.
enum : u32 { kDspBusy = 0, kDspIdle = 1, kDspLate = 2 };

u32 output_block(u32 frame) { return at::__AXOutBuffer + kBlockBytes * frame; }

// `site` numbers the call (or the pair) among the frame's.
u64 time_now(Cpu& cpu, u32 site = rt::kSoleSite) {
  call_at_site(cpu, at::OSGetTime, site);
  return r3_r4(cpu);
}
void stamp(Cpu& cpu, u32 field, u32 site) { rt::write64(cpu, at::__AXLocalProfile + field, time_now(cpu, site)); }

void mail_to_dsp(Cpu& cpu, u32 mail, u32 site) {
  call_at_site(cpu, at::DSPSendMailToDSP, site, {mail});
  while (call_at_site(cpu, at::DSPCheckMailToDSP, site) != 0) {
  }
}

// One audio frame: the voices synchronised, the previous frame's list
// mailed to the DSP, the callbacks, aux buses and user callback run, the
// next list built and the AI DMA pointed at the block just mixed.
void __AXOutNewFrame(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 late = cpu.regs.gpr[3];
  stamp(cpu, profile::frame_start, 0);
  call_from<kBody, at::__AXSyncPBs>(cpu, {late});
  call_from<kBody, at::__AXPrintStudio>(cpu);
  const u32 list = call_from<kBody, at::__AXGetCommandListAddress>(cpu);
  mail_to_dsp(cpu, kMailTag, 0);
  mail_to_dsp(cpu, list, 1);
  call_from<kBody, at::__AXServiceCallbackStack>(cpu);
  stamp(cpu, profile::aux_start, 1);
  call_from<kBody, at::__AXProcessAux>(cpu);
  stamp(cpu, profile::aux_end, 2);
  stamp(cpu, profile::user_start, 3);
  const u32 callback = word(cpu, at::__AXUserFrameCallback);
  if (callback != 0) call_pointer_from<kBody>(cpu, callback);
  stamp(cpu, profile::user_end, 4);
  call_from<kBody, at::__AXNextFrame>(cpu, {at::__AXOutSBuffer, output_block(word(cpu, at::__AXOutFrame))});
  set_word(cpu, at::__AXOutFrame, word(cpu, at::__AXOutFrame) + 1);
  set_word(cpu, at::__AXOutFrame, word(cpu, at::__AXOutFrame) & 1);
  call_from<kBody, at::AIInitDMA>(cpu, {output_block(word(cpu, at::__AXOutFrame)), kBlockBytes});
  stamp(cpu, profile::frame_end, 5);
  set_word(cpu, at::__AXLocalProfile + profile::voice_count, call_from<kBody, at::__AXGetNumVoices>(cpu));
  const u32 slot = call_from<kBody, at::__AXGetCurrentProfile>(cpu);
  if (slot != 0)
    for (u32 k = 0; k < profile::kSize; ++k) rt::write8(cpu, slot + k, rt::read8(cpu, at::__AXLocalProfile + k));
}

// The AI wants the next block: a frame at once when the DSP is idle, else
// the frame is late and the DSP task is asked to run.
void __AXOutAiCallback(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  if (word(cpu, at::__AXOutDspReady) == kDspBusy) rt::write64(cpu, at::__AXOsTime, time_now(cpu));
  if (word(cpu, at::__AXOutDspReady) == kDspIdle) {
    set_word(cpu, at::__AXOutDspReady, kDspBusy);
    call_from<kBody, at::__AXOutNewFrame>(cpu, {0});
  } else {
    set_word(cpu, at::__AXOutDspReady, kDspLate);
    call_from<kBody, at::DSPAssertTask>(cpu, {at::task});
  }
}

void __AXDSPInitCallback(Cpu& cpu) { set_word(cpu, at::__AXDSPInitFlag, 1); }

// The DSP has mixed: a late frame starts now, with the time it waited (in
// quarters of ticks), else the DSP waits idle for the AI.
void __AXDSPResumeCallback(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  if (word(cpu, at::__AXOutDspReady) != kDspLate) {
    set_word(cpu, at::__AXOutDspReady, kDspIdle);
    return;
  }
  set_word(cpu, at::__AXOutDspReady, kDspBusy);
  const u32 asked = word(cpu, at::__AXOsTime + 4);
  const u32 now = u32(time_now(cpu));
  call_from<kBody, at::__AXOutNewFrame>(cpu, {(now - asked) >> 2});
}

void __AXDSPDoneCallback(Cpu& cpu) { set_word(cpu, at::__AXDSPDoneFlag, 1); }

// The mixing task filled in, added, and waited for until it has started.
void __AXOutInitDSP(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 t = at::task;
  set_word(cpu, t + dsp_task::code_addr, at::axDspSlave);
  rt::write16(cpu, t + dsp_task::code_length, 0);
  rt::write16(cpu, t + dsp_task::code_length + 2, rt::read16(cpu, at::axDspSlaveLength));
  set_word(cpu, t + dsp_task::code_dsp_addr, 0);
  set_word(cpu, t + dsp_task::data_addr, at::ax_dram_image);
  set_word(cpu, t + dsp_task::data_length, kDataImageBytes);
  set_word(cpu, t + dsp_task::data_dsp_addr, 0);
  rt::write16(cpu, t + dsp_task::init_vector, kInitVector);
  rt::write16(cpu, t + dsp_task::resume_vector, kResumeVector);
  set_word(cpu, t + dsp_task::init_callback, at::__AXDSPInitCallback);
  set_word(cpu, t + dsp_task::resume_callback, at::__AXDSPResumeCallback);
  set_word(cpu, t + dsp_task::done_callback, at::__AXDSPDoneCallback);
  set_word(cpu, t + dsp_task::request_callback, 0);
  set_word(cpu, t + dsp_task::priority, 0);
  set_word(cpu, at::__AXDSPInitFlag, 0);
  set_word(cpu, at::__AXDSPDoneFlag, 0);
  if (call_from<kBody, at::DSPCheckInit>(cpu) == 0) call_from<kBody, at::DSPInit>(cpu);
  call_from<kBody, at::DSPAddTask>(cpu, {t});
  // The task's init callback sets the flag; with the console services'
  // DSP library it has run inside DSPAddTask, and otherwise the wait lets
  // the DSP's interrupt come.
  while (word(cpu, at::__AXDSPInitFlag) == 0) wait_step(cpu);
}

void zero_block(Cpu& cpu, u32 base, u32 bytes, u32 site) {
  for (u32 k = 0; k < bytes; k += 4) set_word(cpu, base + k, 0);
  call_at_site(cpu, at::DCFlushRange, site, {base, bytes});
}

void __AXOutInit(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  set_word(cpu, at::__AXOutFrame, 0);
  zero_block(cpu, at::__AXOutBuffer, 2 * kBlockBytes, 0);
  zero_block(cpu, at::__AXOutSBuffer, kBlockBytes, 1);
  call_from<kBody, at::__AXOutInitDSP>(cpu);
  call_from<kBody, at::AIRegisterDMACallback>(cpu, {at::__AXOutAiCallback});
  call_from<kBody, at::__AXNextFrame>(cpu, {at::__AXOutSBuffer, output_block(1)});
  set_word(cpu, at::__AXOutDspReady, kDspIdle);
  set_word(cpu, at::__AXUserFrameCallback, 0);
  call_from<kBody, at::AIInitDMA>(cpu, {output_block(word(cpu, at::__AXOutFrame)), kBlockBytes});
  call_from<kBody, at::AIStartDMA>(cpu);
}

void AXRegisterCallback(Cpu& cpu) { set_word(cpu, at::__AXUserFrameCallback, cpu.regs.gpr[3]); }

constexpr Port kPorts[] = {
    {at::__AXOutNewFrame, __AXOutNewFrame, rt::return_kind::none},
    {at::__AXOutAiCallback, __AXOutAiCallback, rt::return_kind::none},
    {at::__AXDSPInitCallback, __AXDSPInitCallback, rt::return_kind::none},
    {at::__AXDSPResumeCallback, __AXDSPResumeCallback, rt::return_kind::none},
    {at::__AXDSPDoneCallback, __AXDSPDoneCallback, rt::return_kind::none},
    {at::__AXOutInitDSP, __AXOutInitDSP, rt::return_kind::none},
    {at::__AXOutInit, __AXOutInit, rt::return_kind::none},
    {at::AXRegisterCallback, AXRegisterCallback, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_ax_AXOut
