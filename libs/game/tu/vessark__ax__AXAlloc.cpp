// The voice mixer's voice allocator: every voice on one of 32 priority
// stacks (0 the free stack), allocation by priority with voices taken from
// lower-priority owners, and the callback stack of voices whose owners are
// told they lost them.
#include "game/port.h"
#include "game/records/ax_voice.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_ax_AXAlloc {
namespace {

namespace at {
constexpr u32 __AXGetStackHead = 0x80358AC8;
constexpr u32 __AXServiceCallbackStack = 0x80358AE0;
constexpr u32 __AXAllocInit = 0x80358B60;
constexpr u32 __AXPushFreeStack = 0x80358C14;
constexpr u32 __AXPushCallbackStack = 0x80358C34;
constexpr u32 __AXPopCallbackStack = 0x80358C44;
constexpr u32 __AXRemoveFromStack = 0x80358C60;
constexpr u32 AXFreeVoice = 0x80358CF4;
constexpr u32 AXAcquireVoice = 0x80358D74;
constexpr u32 AXSetVoicePriority = 0x80358EE8;
constexpr u32 __AXSetPBDefault = 0x8035AB88;
constexpr u32 __AXStackHead = 0x804A8D78;
constexpr u32 __AXStackTail = 0x804A8DF8;
constexpr u32 __AXCallbackStack = 0x804D74F0;
}  // namespace at

constexpr u32 kPriorities = 32;

u32 head(u32 p) { return at::__AXStackHead + 4 * p; }
u32 tail(u32 p) { return at::__AXStackTail + 4 * p; }
u32 field(Cpu& cpu, u32 voice, u32 offset) { return rt::read32(cpu, voice + offset); }
void set_field(Cpu& cpu, u32 voice, u32 offset, u32 value) { rt::write32(cpu, voice + offset, value); }
bool running(Cpu& cpu, u32 voice) { return rt::read16(cpu, voice + ax_voice::pb + ax_pb::state) == ax_pb::kRunning; }

// Pushes the voice at the head of priority stack p (a doubly linked stack).
void push_priority(Cpu& cpu, u32 voice, u32 p) {
  set_field(cpu, voice, ax_voice::next, word(cpu, head(p)));
  set_field(cpu, voice, ax_voice::prev, 0);
  const u32 old_head = field(cpu, voice, ax_voice::next);
  if (old_head == 0)
    set_word(cpu, tail(p), voice);
  else
    set_field(cpu, old_head, ax_voice::prev, voice);
  set_word(cpu, head(p), voice);
  set_field(cpu, voice, ax_voice::priority, p);
}

// The free stack is linked through `next` only.
void push_free(Cpu& cpu, u32 voice) {
  set_field(cpu, voice, ax_voice::next, word(cpu, head(0)));
  set_word(cpu, head(0), voice);
  set_field(cpu, voice, ax_voice::priority, 0);
}

void call_remove(Cpu& cpu, u32 voice) { call_from<kBody, at::__AXRemoveFromStack>(cpu, {voice}); }
void call_set_default(Cpu& cpu, u32 voice) { call_from<kBody, at::__AXSetPBDefault>(cpu, {voice}); }

void __AXGetStackHead(Cpu& cpu) { cpu.regs.gpr[3] = word(cpu, head(cpu.regs.gpr[3])); }

// Calls the owner's callback of each voice on the callback stack and frees
// the voice, last pushed first.
void __AXServiceCallbackStack(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  for (;;) {
    const u32 voice = call_from<kBody, at::__AXPopCallbackStack>(cpu);
    if (voice == 0) return;
    const u32 callback = field(cpu, voice, ax_voice::callback);
    if (callback != 0) {
      cpu.regs.gpr[3] = voice;
      call_pointer_from<kBody>(cpu, callback);
    }
    const u32 level = disable_interrupts_from<kBody>(cpu);
    call_remove(cpu, voice);
    call_from<kBody, at::__AXPushFreeStack>(cpu, {voice});
    restore_interrupts_from<kBody>(cpu, level);
  }
}

void __AXAllocInit(Cpu& cpu) {
  set_word(cpu, at::__AXCallbackStack, 0);
  for (u32 p = 0; p < kPriorities; ++p) {
    set_word(cpu, tail(p), 0);
    set_word(cpu, head(p), 0);
  }
}

void __AXPushFreeStack(Cpu& cpu) { push_free(cpu, cpu.regs.gpr[3]); }

void __AXPushCallbackStack(Cpu& cpu) {
  const u32 voice = cpu.regs.gpr[3];
  set_field(cpu, voice, ax_voice::callback_next, word(cpu, at::__AXCallbackStack));
  set_word(cpu, at::__AXCallbackStack, voice);
}

void __AXPopCallbackStack(Cpu& cpu) {
  const u32 voice = word(cpu, at::__AXCallbackStack);
  if (voice != 0) set_word(cpu, at::__AXCallbackStack, field(cpu, voice, ax_voice::callback_next));
  cpu.regs.gpr[3] = voice;
}

// Takes the voice out of the stack its priority names; a stack of one is
// emptied whichever voice it holds. The voice's own links stay.
void __AXRemoveFromStack(Cpu& cpu) {
  const u32 voice = cpu.regs.gpr[3];
  const u32 p = field(cpu, voice, ax_voice::priority);
  const u32 h = word(cpu, head(p));
  const u32 t = word(cpu, tail(p));
  if (h == t) {
    set_word(cpu, tail(p), 0);
    set_word(cpu, head(p), 0);
  } else if (voice == h) {
    set_word(cpu, head(p), field(cpu, voice, ax_voice::next));
    set_field(cpu, word(cpu, head(p)), ax_voice::prev, 0);
  } else if (voice == t) {
    set_word(cpu, tail(p), field(cpu, voice, ax_voice::prev));
    set_field(cpu, word(cpu, tail(p)), ax_voice::next, 0);
  } else {
    const u32 before = field(cpu, voice, ax_voice::prev);
    const u32 after = field(cpu, voice, ax_voice::next);
    set_field(cpu, before, ax_voice::next, after);
    set_field(cpu, after, ax_voice::prev, before);
  }
}

// Gives the voice back: a running voice is depopped; owner and context stay.
void AXFreeVoice(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 voice = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<kBody>(cpu);
  call_remove(cpu, voice);
  if (running(cpu, voice)) set_field(cpu, voice, ax_voice::depop, 1);
  call_set_default(cpu, voice);
  push_free(cpu, voice);
  restore_interrupts_from<kBody>(cpu, level);
}

// The voice taken away for priority q: the longest-held voice of the lowest
// priority below q, its stack unlinked; 0 when there is none.
u32 take_away(Cpu& cpu, u32 q) {
  for (u32 d = 1; d < q; ++d) {
    const u32 h = word(cpu, head(d));
    if (h == 0) continue;
    if (h == word(cpu, tail(d))) {
      set_word(cpu, tail(d), 0);
      set_word(cpu, head(d), 0);
      return h;
    }
    const u32 t = word(cpu, tail(d));
    if (t == 0) continue;
    set_word(cpu, tail(d), field(cpu, t, ax_voice::prev));
    set_field(cpu, word(cpu, tail(d)), ax_voice::next, 0);
    return t;
  }
  return 0;
}

// r3 = a free voice, else one taken from a lower-priority owner (told
// through its callback first), else 0.
void AXAcquireVoice(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 q = cpu.regs.gpr[3];
  const u32 callback = cpu.regs.gpr[4];
  const u32 context = cpu.regs.gpr[5];
  const u32 level = disable_interrupts_from<kBody>(cpu);
  u32 voice = word(cpu, head(0));
  if (voice != 0) {
    set_word(cpu, head(0), field(cpu, voice, ax_voice::next));
  } else {
    voice = take_away(cpu, q);
    if (voice == 0) {
      restore_interrupts_from<kBody, 0>(cpu, level);
      cpu.regs.gpr[3] = 0;
      return;
    }
    if (running(cpu, voice)) set_field(cpu, voice, ax_voice::depop, 1);
    const u32 old_callback = field(cpu, voice, ax_voice::callback);
    if (old_callback != 0) {
      cpu.regs.gpr[3] = voice;
      call_pointer_from<kBody>(cpu, old_callback);
    }
  }
  push_priority(cpu, voice, q);
  set_field(cpu, voice, ax_voice::callback, callback);
  set_field(cpu, voice, ax_voice::user_context, context);
  call_set_default(cpu, voice);
  restore_interrupts_from<kBody, 1>(cpu, level);
  cpu.regs.gpr[3] = voice;
}

void AXSetVoicePriority(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 voice = cpu.regs.gpr[3];
  const u32 q = cpu.regs.gpr[4];
  const u32 level = disable_interrupts_from<kBody>(cpu);
  call_remove(cpu, voice);
  push_priority(cpu, voice, q);
  restore_interrupts_from<kBody>(cpu, level);
}

constexpr Port kPorts[] = {
    {at::__AXGetStackHead, __AXGetStackHead, rt::return_kind::r3},
    {at::__AXServiceCallbackStack, __AXServiceCallbackStack, rt::return_kind::none},
    {at::__AXAllocInit, __AXAllocInit, rt::return_kind::none},
    {at::__AXPushFreeStack, __AXPushFreeStack, rt::return_kind::none},
    {at::__AXPushCallbackStack, __AXPushCallbackStack, rt::return_kind::none},
    {at::__AXPopCallbackStack, __AXPopCallbackStack, rt::return_kind::r3},
    {at::__AXRemoveFromStack, __AXRemoveFromStack, rt::return_kind::none},
    {at::AXFreeVoice, AXFreeVoice, rt::return_kind::none},
    {at::AXAcquireVoice, AXAcquireVoice, rt::return_kind::r3},
    {at::AXSetVoicePriority, AXSetVoicePriority, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_ax_AXAlloc
