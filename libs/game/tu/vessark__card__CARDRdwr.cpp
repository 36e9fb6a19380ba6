// The card's block transfers: a run of bytes moved as a chain of 512-byte
// read segments or 128-byte write pages, each started from the completion of
// the one before, and the running count of bytes moved.
#include "game/port.h"
#include "game/records/card_control_block.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_card_CARDRdwr {
namespace {

namespace at {
constexpr u32 BlockReadCallback = 0x80354720;
constexpr u32 __CARDRead = 0x803547FC;
constexpr u32 BlockWriteCallback = 0x80354860;
constexpr u32 __CARDWrite = 0x8035493C;
constexpr u32 CARDGetXferredBytes = 0x803549A0;
constexpr u32 __CARDPutControlBlock = 0x80353270;
constexpr u32 __CARDReadSegment = 0x80352DB4;
constexpr u32 __CARDWritePage = 0x80352EE8;
}  // namespace at

namespace ccb = card_control_block;

void add(Cpu& cpu, u32 addr, u32 value) { set_word(cpu, addr, word(cpu, addr) + value); }

// The completion of one unit (r3 channel, r4 result): the next unit, or the
// end of the transfer, where the block is given back unless an operation
// callback will do it, and the caller's callback runs.
template <u32 Function, u32 Starter, u32 Unit>
void unit_done(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 channel = cpu.regs.gpr[3];
  u32 result = cpu.regs.gpr[4];
  const u32 b = ccb::of_channel(channel);
  if (i32(result) >= 0) {
    add(cpu, b + ccb::bytesDone, Unit);
    add(cpu, b + ccb::cardAddress, Unit);
    add(cpu, b + ccb::memAddress, Unit);
    add(cpu, b + ccb::unitsLeft, 0xFFFFFFFF);
    if (i32(word(cpu, b + ccb::unitsLeft)) > 0) {
      result = call_args<Function, Starter>(cpu, channel, Function);
      if (i32(result) >= 0) return;
    }
  }
  if (word(cpu, b + ccb::operationCallback) == 0) call_args<Function, at::__CARDPutControlBlock>(cpu, b, result);
  const u32 callback = word(cpu, b + ccb::blockCallback);
  if (callback == 0) return;
  set_word(cpu, b + ccb::blockCallback, 0);
  call_callback(cpu, callback, channel, result);
}

// r3 channel, r4 card address, r5 length, r6 memory, r7 callback: the first
// unit is started whatever the length; r3 = its start, or -3 without a card.
template <u32 Function, u32 Starter, u32 UnitShift, u32 Callback>
u32 start_transfer(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 channel = r.gpr[3];
  const u32 b = ccb::of_channel(channel);
  if (word(cpu, b + ccb::isAttached) == 0) return card::kNoCard;
  set_word(cpu, b + ccb::blockCallback, r.gpr[7]);
  set_word(cpu, b + ccb::unitsLeft, r.gpr[5] >> UnitShift);
  set_word(cpu, b + ccb::cardAddress, r.gpr[4]);
  set_word(cpu, b + ccb::memAddress, r.gpr[6]);
  return call_args<Function, Starter>(cpu, channel, Callback);
}

void BlockReadCallback(Cpu& cpu) { unit_done<at::BlockReadCallback, at::__CARDReadSegment, 512>(cpu); }

void __CARDRead(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 8);
  r.gpr[3] = start_transfer<at::__CARDRead, at::__CARDReadSegment, 9, at::BlockReadCallback>(cpu);
  leave_frame(cpu, 8);
  leave_block_port(cpu, entry_lr);
}

void BlockWriteCallback(Cpu& cpu) { unit_done<at::BlockWriteCallback, at::__CARDWritePage, 128>(cpu); }

void __CARDWrite(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = start_transfer<at::__CARDWrite, at::__CARDWritePage, 7, at::BlockWriteCallback>(cpu);
}

// r3 channel (not checked).
void CARDGetXferredBytes(Cpu& cpu) { cpu.regs.gpr[3] = word(cpu, ccb::of_channel(cpu.regs.gpr[3]) + ccb::bytesDone); }

constexpr Port kPorts[] = {
    {at::BlockReadCallback, BlockReadCallback, rt::return_kind::none},
    {at::__CARDRead, __CARDRead, rt::return_kind::r3},
    {at::BlockWriteCallback, BlockWriteCallback, rt::return_kind::none},
    {at::__CARDWrite, __CARDWrite, rt::return_kind::r3},
    {at::CARDGetXferredBytes, CARDGetXferredBytes, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_card_CARDRdwr
