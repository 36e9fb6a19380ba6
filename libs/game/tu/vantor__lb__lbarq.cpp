// A pool of nine transfer records in front of the SDK's ARAM queue: posts a
// copy from ARAM into main memory and either waits for it or completes it
// through the caller's callback.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_lb_lbarq {
namespace {

namespace at {
constexpr u32 lbArq_80014ABC = 0x80014ABC;
constexpr u32 lbArq_80014AC4 = 0x80014AC4;
constexpr u32 lbArq_80014BD0 = 0x80014BD0;
constexpr u32 lbArq_80014D2C = 0x80014D2C;
constexpr u32 DCInvalidateRange = 0x803447DC;
constexpr u32 ARQPostRequest = 0x80352114;
constexpr u32 __assert = 0x80388220;
constexpr u32 lbArq_804316C0 = 0x804316C0;  // the records, then the three list heads
}  // namespace at

// AramTransfer, 48 bytes.
namespace aram_transfer {
// The link must stay at offset 0: remove and append treat a list head and a record alike, reading
// the next pointer from the first word of either.
constexpr u32 next = 0;
constexpr u32 state = 4;  // also the index of the list that holds it
constexpr u32 request = 8;
constexpr u32 request_owner = 12;
constexpr u32 callback = 40;
constexpr u32 argument = 44;
constexpr u32 kBytes = 48;
}  // namespace aram_transfer

// The heads follow room for ten 48-byte records, 10 x 48 = 480 = 0x1E0, so they stand clear of the
// nine that are chained.
constexpr u32 kHeads = at::lbArq_804316C0 + 0x1E0;  // list s at + 4 s
constexpr u32 kFree = 0;
constexpr u32 kPosted = 1;
constexpr u32 kFinished = 2;
constexpr u32 kPooled = 9;  // the tenth record never takes part

constexpr u32 kFile = 0x804D3778;
constexpr u32 kCondition = 0x804D3780;
constexpr u32 kNoFreeLine = 103;
constexpr u32 kAramToMain = 1;
constexpr u32 kLowPriority = 0;

u32 head(u32 list) { return kHeads + 4 * list; }

// A head word is walked like the first word of a record.
void remove(Cpu& cpu, u32 record) {
  // The state word picks the list to search, so it must name the list the record is really on; the
  // walk stops at the word that points to the record and has no test for the end of a list.
  u32 h = head(rt::read32(cpu, record + aram_transfer::state));
  while (rt::read32(cpu, h) != record) h = rt::read32(cpu, h);
  rt::write32(cpu, h, rt::read32(cpu, record + aram_transfer::next));
}

// Adds at the tail, so records leave the free list in the order they came back. This overwrites
// the state, which is why remove has to run first on a record that is already on a list.
void append(Cpu& cpu, u32 record, u32 list) {
  u32 h = head(list);
  while (rt::read32(cpu, h) != 0) h = rt::read32(cpu, h);
  rt::write32(cpu, h, record);
  rt::write32(cpu, record + aram_transfer::next, 0);
  rt::write32(cpu, record + aram_transfer::state, list);
}

template <u32 Caller, u32 KDisable, u32 KRestore>
void move_to(Cpu& cpu, u32 record, u32 list) {
  // Both halves run with interrupts off, since the completion routine changes the same lists and
  // could otherwise meet a record that is on none.
  const u32 level = disable_interrupts_from<Caller, KDisable>(cpu);
  remove(cpu, record);
  append(cpu, record, list);
  restore_interrupts_from<Caller, KRestore>(cpu, level);
}

void lbArq_80014ABC(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, cpu.regs.gpr[3] + aram_transfer::state); }

void lbArq_80014AC4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // ARQPostRequest was given the record's address as owner, and it is read back from word 4 of the
  // request: request at 8 plus 4 is request_owner at 12.
  const u32 record = rt::read32(cpu, cpu.regs.gpr[3] + 4);
  move_to<at::lbArq_80014AC4, 0, 0>(cpu, record, kFinished);
  const u32 callback = rt::read32(cpu, record + aram_transfer::callback);
  // With no callback the record stays on the finished list, because lbArq_80014BD0 is polling its
  // state and frees it itself.
  if (callback == 0) return;
  cpu.regs.gpr[3] = rt::read32(cpu, record + aram_transfer::argument);
  call_pointer_from<at::lbArq_80014AC4>(cpu, callback);
  // Freed after the callback returns, so a transfer posted from inside the callback can't be
  // handed this record.
  move_to<at::lbArq_80014AC4, 1, 1>(cpu, record, kFree);
}

void lbArq_80014BD0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  rt::Regs& r = cpu.regs;
  const u32 source = r.gpr[3], destination = r.gpr[4], length = r.gpr[5];
  const u32 callback = r.gpr[6], argument = r.gpr[7];
  // Drops cached copies of the destination, so that reads after the transfer see what was written
  // to memory and not old cache lines.
  call_args<at::lbArq_80014BD0, at::DCInvalidateRange>(cpu, destination, length);
  u32 level = disable_interrupts_from<at::lbArq_80014BD0, 0>(cpu);
  const u32 record = rt::read32(cpu, head(kFree));
  if (record == 0) call_args<at::lbArq_80014BD0, at::__assert>(cpu, kFile, kNoFreeLine, kCondition);
  rt::write32(cpu, head(kFree), rt::read32(cpu, record + aram_transfer::next));
  rt::write32(cpu, record + aram_transfer::callback, callback);
  rt::write32(cpu, record + aram_transfer::argument, argument);
  append(cpu, record, kPosted);
  call_args<at::lbArq_80014BD0, at::ARQPostRequest>(cpu, record + aram_transfer::request, record, kAramToMain,
                                                    kLowPriority, source, destination, length, at::lbArq_80014AC4);
  if (rt::read32(cpu, record + aram_transfer::callback) != 0) {
    restore_interrupts_from<at::lbArq_80014BD0, 0>(cpu, level);
    return;
  }
  // Interrupts must be back on before the loop below, or the completion that sets the finished
  // state couldn't run and the wait wouldn't end.
  restore_interrupts_from<at::lbArq_80014BD0, 1>(cpu, level);
  while (call_args<at::lbArq_80014BD0, at::lbArq_80014ABC>(cpu, record) != kFinished) {
  }
  level = disable_interrupts_from<at::lbArq_80014BD0, 1>(cpu);
  remove(cpu, record);
  append(cpu, record, kFree);
  restore_interrupts_from<at::lbArq_80014BD0, 2>(cpu, level);
}

// A leaf that opens its frame and keeps r28-r31 in it.
void lbArq_80014D2C(Cpu& cpu) {
  open_frame(cpu, 40);
  for (u32 n = 28; n < 32; ++n) save_gpr(cpu, n, 24 + 4 * (n - 28));
  rt::write32(cpu, head(kFree), 0);
  rt::write32(cpu, head(kPosted), 0);
  rt::write32(cpu, head(kFinished), 0);
  rt::write32(cpu, head(kFree), at::lbArq_804316C0);
  for (u32 i = 0; i < kPooled; ++i) {
    const u32 record = at::lbArq_804316C0 + aram_transfer::kBytes * i;
    // Record 0 links to base + 48 and so on; record 8 gets 0 and ends the free list.
    const u32 next = i + 1 < kPooled ? record + aram_transfer::kBytes : 0;
    rt::write32(cpu, record + aram_transfer::next, next);
    rt::write32(cpu, record + aram_transfer::state, kFree);
  }
  for (u32 n = 28; n < 32; ++n) restore_gpr(cpu, n, 24 + 4 * (n - 28));
  cpu.regs.gpr[1] += 40;
}

constexpr Port kPorts[] = {
    {at::lbArq_80014ABC, lbArq_80014ABC, rt::return_kind::r3},
    {at::lbArq_80014AC4, lbArq_80014AC4, rt::return_kind::none},
    {at::lbArq_80014BD0, lbArq_80014BD0, rt::return_kind::none},
    {at::lbArq_80014D2C, lbArq_80014D2C, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lbarq
