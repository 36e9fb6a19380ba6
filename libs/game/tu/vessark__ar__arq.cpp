// The ARAM request queue: transfers between main memory and ARAM posted at
// high priority (moved whole) or low priority (moved in chunks, so that a
// high-priority request waits at most one chunk), one at a time on the DMA.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_ar_arq {
namespace {

namespace at {
constexpr u32 __ARQServiceQueueLo = 0x80351EDC;
constexpr u32 __ARQCallbackHack = 0x80351FDC;
constexpr u32 __ARQInterruptServiceRoutine = 0x80351FE0;
constexpr u32 ARQInit = 0x803520AC;
constexpr u32 ARQPostRequest = 0x80352114;
constexpr u32 ARRegisterDMACallback = 0x80350C8C;
constexpr u32 ARStartDMA = 0x80350CD0;
constexpr u32 __ARQRequestQueueHi = 0x804D74C8;
constexpr u32 __ARQRequestTailHi = 0x804D74CC;
constexpr u32 __ARQRequestQueueLo = 0x804D74D0;
constexpr u32 __ARQRequestTailLo = 0x804D74D4;
constexpr u32 __ARQRequestPendingHi = 0x804D74D8;
constexpr u32 __ARQRequestPendingLo = 0x804D74DC;
constexpr u32 __ARQCallbackHi = 0x804D74E0;
constexpr u32 __ARQCallbackLo = 0x804D74E4;
constexpr u32 __ARQChunkSize = 0x804D74E8;
constexpr u32 __ARQ_init_flag = 0x804D74EC;
}  // namespace at

// ARQRequest, the caller's record.
namespace arq_request {
constexpr u32 next = 0;
constexpr u32 owner = 4;
constexpr u32 type = 8;  // 0: main memory to ARAM
constexpr u32 source = 16;
constexpr u32 destination = 20;
constexpr u32 length = 24;
constexpr u32 callback = 28;
}  // namespace arq_request

constexpr u32 kChunkBytes = 0x1000;
constexpr u32 kHighPriority = 1;
constexpr u32 kLowPriority = 0;

// ARStartDMA of `count` bytes of request q, main-memory address first: the
// destination for a transfer from ARAM, the source otherwise. `Site` is the
// bl of the nonzero type; the type-0 call follows it.
template <u32 Function, u32 Site>
void start_dma(Cpu& cpu, u32 q, u32 count) {
  const u32 type = word(cpu, q + arq_request::type);
  cpu.regs.gpr[3] = type;
  if (type != 0) {
    cpu.regs.gpr[4] = word(cpu, q + arq_request::destination);
    cpu.regs.gpr[5] = word(cpu, q + arq_request::source);
  } else {
    cpu.regs.gpr[4] = word(cpu, q + arq_request::source);
    cpu.regs.gpr[5] = word(cpu, q + arq_request::destination);
  }
  cpu.regs.gpr[6] = count;
  if (type != 0)
    call_guest_at_bl<Function, at::ARStartDMA, Site>(cpu);
  else
    call_guest_at_bl<Function, at::ARStartDMA, Site + 1>(cpu);
}

// The head of the high-priority queue, when there is one, becomes the
// pending request and its whole transfer starts.
template <u32 Function>
void start_next_high(Cpu& cpu) {
  if (word(cpu, at::__ARQRequestQueueHi) == 0) return;
  const u32 q = word(cpu, at::__ARQRequestQueueHi);
  start_dma<Function, 0>(cpu, q, word(cpu, q + arq_request::length));
  set_word(cpu, at::__ARQCallbackHi, word(cpu, word(cpu, at::__ARQRequestQueueHi) + arq_request::callback));
  set_word(cpu, at::__ARQRequestPendingHi, word(cpu, at::__ARQRequestQueueHi));
  set_word(cpu, at::__ARQRequestQueueHi, word(cpu, word(cpu, at::__ARQRequestQueueHi) + arq_request::next));
}

// The next chunk of the low-priority request in progress, taking the head
// of its queue when none is.
void __ARQServiceQueueLo(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  if (word(cpu, at::__ARQRequestPendingLo) == 0 && word(cpu, at::__ARQRequestQueueLo) != 0) {
    set_word(cpu, at::__ARQRequestPendingLo, word(cpu, at::__ARQRequestQueueLo));
    set_word(cpu, at::__ARQRequestQueueLo, word(cpu, word(cpu, at::__ARQRequestQueueLo) + arq_request::next));
  }
  if (word(cpu, at::__ARQRequestPendingLo) == 0) return;
  const u32 p = word(cpu, at::__ARQRequestPendingLo);
  if (word(cpu, p + arq_request::length) > word(cpu, at::__ARQChunkSize)) {
    start_dma<at::__ARQServiceQueueLo, 0>(cpu, p, word(cpu, at::__ARQChunkSize));
  } else {
    start_dma<at::__ARQServiceQueueLo, 2>(cpu, p, word(cpu, p + arq_request::length));
    set_word(cpu, at::__ARQCallbackLo, word(cpu, p + arq_request::callback));
  }
  // After the last piece the length wraps below zero; nothing reads it again.
  set_word(cpu, p + arq_request::length, word(cpu, p + arq_request::length) - word(cpu, at::__ARQChunkSize));
  set_word(cpu, p + arq_request::source, word(cpu, p + arq_request::source) + word(cpu, at::__ARQChunkSize));
  set_word(cpu, p + arq_request::destination, word(cpu, p + arq_request::destination) + word(cpu, at::__ARQChunkSize));
}

// The DMA callback of the ARAM driver: the finished request's callback, then
// the next transfer.
void __ARQInterruptServiceRoutine(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  if (word(cpu, at::__ARQCallbackHi) != 0) {
    cpu.regs.gpr[3] = word(cpu, at::__ARQRequestPendingHi);
    call_pointer_from<kBody, 0>(cpu, word(cpu, at::__ARQCallbackHi));
    set_word(cpu, at::__ARQRequestPendingHi, 0);
    set_word(cpu, at::__ARQCallbackHi, 0);
  } else if (word(cpu, at::__ARQCallbackLo) != 0) {
    cpu.regs.gpr[3] = word(cpu, at::__ARQRequestPendingLo);
    call_pointer_from<kBody, 1>(cpu, word(cpu, at::__ARQCallbackLo));
    set_word(cpu, at::__ARQRequestPendingLo, 0);
    set_word(cpu, at::__ARQCallbackLo, 0);
  }
  start_next_high<at::__ARQInterruptServiceRoutine>(cpu);
  if (word(cpu, at::__ARQRequestPendingHi) == 0)
    call_guest_at_bl<at::__ARQInterruptServiceRoutine, at::__ARQServiceQueueLo>(cpu);
}

void ARQInit(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  if (word(cpu, at::__ARQ_init_flag) == 1) return;
  set_word(cpu, at::__ARQRequestQueueLo, 0);
  set_word(cpu, at::__ARQRequestQueueHi, 0);
  set_word(cpu, at::__ARQChunkSize, kChunkBytes);
  cpu.regs.gpr[3] = at::__ARQInterruptServiceRoutine;
  call_guest_at_bl<at::ARQInit, at::ARRegisterDMACallback>(cpu);
  set_word(cpu, at::__ARQRequestPendingHi, 0);
  set_word(cpu, at::__ARQRequestPendingLo, 0);
  set_word(cpu, at::__ARQCallbackHi, 0);
  set_word(cpu, at::__ARQCallbackLo, 0);
  set_word(cpu, at::__ARQ_init_flag, 1);
}

// r3 request, r4 owner, r5 type, r6 priority (1 high, 0 low), r7 source,
// r8 destination, r9 length, r10 callback. Another priority queues nothing.
void ARQPostRequest(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const rt::Regs& r = cpu.regs;
  const u32 request = r.gpr[3];
  const u32 priority = r.gpr[6];
  set_word(cpu, request + arq_request::next, 0);
  set_word(cpu, request + arq_request::owner, r.gpr[4]);
  set_word(cpu, request + arq_request::type, r.gpr[5]);
  set_word(cpu, request + arq_request::source, r.gpr[7]);
  set_word(cpu, request + arq_request::destination, r.gpr[8]);
  set_word(cpu, request + arq_request::length, r.gpr[9]);
  set_word(cpu, request + arq_request::callback, r.gpr[10] != 0 ? r.gpr[10] : at::__ARQCallbackHack);
  const u32 level = disable_interrupts_from<at::ARQPostRequest>(cpu);
  if (priority == kHighPriority || priority == kLowPriority) {
    const u32 queue = priority == kHighPriority ? at::__ARQRequestQueueHi : at::__ARQRequestQueueLo;
    const u32 tail = priority == kHighPriority ? at::__ARQRequestTailHi : at::__ARQRequestTailLo;
    if (word(cpu, queue) != 0)
      set_word(cpu, word(cpu, tail) + arq_request::next, request);
    else
      set_word(cpu, queue, request);
    set_word(cpu, tail, request);
  }
  if (word(cpu, at::__ARQRequestPendingHi) == 0 && word(cpu, at::__ARQRequestPendingLo) == 0) {
    start_next_high<at::ARQPostRequest>(cpu);
    if (word(cpu, at::__ARQRequestPendingHi) == 0) call_guest_at_bl<at::ARQPostRequest, at::__ARQServiceQueueLo>(cpu);
  }
  restore_interrupts_from<at::ARQPostRequest>(cpu, level);
}

constexpr Port kPorts[] = {
    {at::__ARQServiceQueueLo, __ARQServiceQueueLo, rt::return_kind::none},
    {at::__ARQCallbackHack, rt::empty_port, rt::return_kind::none},
    {at::__ARQInterruptServiceRoutine, __ARQInterruptServiceRoutine, rt::return_kind::none},
    {at::ARQInit, ARQInit, rt::return_kind::none},
    {at::ARQPostRequest, ARQPostRequest, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_ar_arq
