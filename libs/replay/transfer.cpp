/*
 * Connects the guest's transfer routine to the replay device: once install_replay_device has
 * attached the device and overridden the routine, guest calls reach transfer through replay_dma.
 */
#include "replay/bootloader.h"
#include "replay/device.h"
#include "replay/embedded_codes.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/cpu_host.h"
#include "rt/fn_table.h"

namespace korv::replay {

void transfer(rt::Cpu& cpu, Device& device) {
  const u32 buffer = cpu.regs.gpr[3];
  const u32 length = cpu.regs.gpr[4];
  if (cpu.regs.gpr[5] == 1) {
    device_write(device, rt::read_guest_bytes(cpu, buffer, 0, length));
    return;
  }
  const std::vector<u8>* reply = device_reply(device, buffer);
  if (reply == nullptr) return;
  // Runs over the length asked for, not the reply's: a 4-byte reply read as 6 ends in two zeros,
  // read as 2 it is cut.
  for (u32 i = 0; i < length; ++i) rt::write8(cpu, buffer + i, i < reply->size() ? (*reply)[i] : 0);
}

void replay_dma(rt::Cpu& cpu) { transfer(cpu, *rt::get_extension<Device>(cpu)); }

std::shared_ptr<Device> install_replay_device(rt::Cpu& cpu, Replay replay) {
  auto device = std::make_shared<Device>(make_device(std::move(replay), bootloader_codes(), playback_codes()));
  rt::insert_extension(cpu, device);
  rt::override_fn(cpu, kTransferRoutine, replay_dma);
  // Pinned so that a later register_fn for this address cannot replace replay_dma.
  rt::pin_fn(cpu, kTransferRoutine);
  return device;
}

}  // namespace korv::replay
