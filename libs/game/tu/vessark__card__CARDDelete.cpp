// Deleting a card file of this game: its entry cleared and the directory
// written, then its block chain freed and the allocation table written.
#include <optional>

#include "game/port.h"
#include "game/records/card_control_block.h"
#include "game/records/card_file_system.h"
#include "game/shared/card_calls.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_card_CARDDelete {
namespace {

namespace at {
constexpr u32 DeleteCallback = 0x8035824C;
constexpr u32 CARDDeleteAsync = 0x803582F0;
constexpr u32 memset = 0x80003100;
constexpr u32 __CARDDefaultApiCallback = 0x80352270;
constexpr u32 __CARDFreeBlock = 0x80354C74;
constexpr u32 __CARDUpdateDir = 0x80354F5C;
constexpr u32 __CARDGetFileNo = 0x80357284;
constexpr u32 __CARDIsOpened = 0x80357700;
}  // namespace at

namespace ccb = card_control_block;

// The directory's write ended (r3 channel, r4 result): the chain is freed,
// and that write's completion calls the callback.
void DeleteCallback(Cpu& cpu) {
  constexpr u32 F = at::DeleteCallback;
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 channel = cpu.regs.gpr[3];
  u32 result = cpu.regs.gpr[4];
  const u32 b = ccb::of_channel(channel);
  const u32 callback = word(cpu, b + ccb::operationCallback);
  set_word(cpu, b + ccb::operationCallback, 0);
  if (i32(result) >= 0) {
    result = call_args<F, at::__CARDFreeBlock>(cpu, channel, rt::read16(cpu, b + ccb::alloc_start), callback);
    if (i32(result) >= 0) return;
  }
  card::put_control_block<F>(cpu, b, result);
  if (callback != 0) call_callback(cpu, callback, channel, result);
}

// r3 channel, r4 name, r5 callback or 0; r3 = 0 when the directory's write
// started, else an error.
void CARDDeleteAsync(Cpu& cpu) {
  constexpr u32 F = at::CARDDeleteAsync;
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 channel = cpu.regs.gpr[3];
  const u32 name = cpu.regs.gpr[4];
  const u32 callback = cpu.regs.gpr[5];
  const u32 sp = cpu.regs.gpr[1];
  const std::optional<u32> taken = card::take_control_block<F>(cpu, channel, sp + 24);
  if (!taken) return;
  const u32 b = *taken;
  u32 result = call_args<F, at::__CARDGetFileNo>(cpu, b, name, sp + 20);
  if (i32(result) < 0) {
    cpu.regs.gpr[3] = card::put_control_block<F, 0>(cpu, b, result);
    return;
  }
  if (call_args<F, at::__CARDIsOpened>(cpu, b, word(cpu, sp + 20)) != 0) {
    cpu.regs.gpr[3] = card::put_control_block<F, 1>(cpu, b, card::kBusy);
    return;
  }
  const u32 dir = card::dir_block<F>(cpu, b);
  const u32 e = dir + card_dir::kEntryBytes * word(cpu, sp + 20);
  rt::write16(cpu, b + ccb::alloc_start, rt::read16(cpu, e + card_dir_entry::first_block));
  call_args<F, at::memset>(cpu, e, 0xFF, card_dir::kEntryBytes);
  set_word(cpu, b + ccb::operationCallback, callback != 0 ? callback : at::__CARDDefaultApiCallback);
  result = call_args<F, at::__CARDUpdateDir>(cpu, channel, at::DeleteCallback);
  if (i32(result) < 0) card::put_control_block<F, 2>(cpu, b, result);
  cpu.regs.gpr[3] = result;
}

constexpr Port kPorts[] = {
    {at::DeleteCallback, DeleteCallback, rt::return_kind::none},
    {at::CARDDeleteAsync, CARDDeleteAsync, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_card_CARDDelete
