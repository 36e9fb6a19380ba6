// The card's directory: the current in-memory copy, and its write-back.
#include "game/port.h"
#include "game/shared/card_table_update.h"

namespace korv::game::tu::u_vessark_card_CARDDir {
namespace {

namespace at {
constexpr u32 __CARDGetDirBlock = 0x80354DBC;
constexpr u32 WriteCallback = 0x80354DC4;
constexpr u32 EraseCallback = 0x80354E94;
constexpr u32 __CARDUpdateDir = 0x80354F5C;
}  // namespace at

namespace ccb = card_control_block;

// r3 control block; r3 = its current directory copy.
void __CARDGetDirBlock(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, cpu.regs.gpr[3] + ccb::dirBlock); }

void WriteCallback(Cpu& cpu) { card::write_done<at::WriteCallback>(cpu, card::kDirectory); }
void EraseCallback(Cpu& cpu) { card::erase_done<at::EraseCallback, at::WriteCallback>(cpu, card::kDirectory); }

// r3 channel, r4 callback or 0: the current copy written back; r3 = 0 when
// the erase started, -3 without a card, else the erase's refusal.
void __CARDUpdateDir(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 channel = cpu.regs.gpr[3];
  const u32 callback = cpu.regs.gpr[4];
  const u32 b = ccb::of_channel(channel);
  if (rt::read32(cpu, b + ccb::isAttached) == 0) {
    cpu.regs.gpr[3] = card::kNoCard;
    return;
  }
  cpu.regs.gpr[3] = card::start_update<at::__CARDUpdateDir, at::EraseCallback>(
      cpu, card::kDirectory, channel, rt::read32(cpu, b + ccb::dirBlock), callback);
}

constexpr Port kPorts[] = {
    {at::__CARDGetDirBlock, __CARDGetDirBlock, rt::return_kind::r3},
    {at::WriteCallback, WriteCallback, rt::return_kind::none},
    {at::EraseCallback, EraseCallback, rt::return_kind::none},
    {at::__CARDUpdateDir, __CARDUpdateDir, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_card_CARDDir
