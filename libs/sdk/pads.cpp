#include "sdk/pads.h"

#include <utility>

#include "rt/access.h"
#include "rt/bytes.h"
#include "sdk/sdk.h"

namespace korv::sdk {

void set_pad_hook(Sdk& sdk, PadHook hook) { *sdk.pad_hook.borrow_mut() = std::move(hook); }

std::array<u8, kPadStatusSize> pad_status_record(const Pad& pad) {
  std::array<u8, kPadStatusSize> record{};
  if (!pad.connected) {
    record[10] = 0xFF;  // no controller
    return record;
  }
  record[0] = u8(pad.buttons >> 8);
  record[1] = u8(pad.buttons);
  record[2] = u8(pad.stick_x);
  record[3] = u8(pad.stick_y);
  record[4] = u8(pad.substick_x);
  record[5] = u8(pad.substick_y);
  record[6] = pad.trigger_l;
  record[7] = pad.trigger_r;
  record[8] = pad.analog_a;
  record[9] = pad.analog_b;
  return record;
}

void hle_pad_read(Cpu& cpu) {
  const u32 records = cpu.regs.gpr[3];
  const std::shared_ptr<Sdk> sdk = get_sdk(cpu);
  // The slots are free while the hook runs, so that it may update them for
  // the next read; the hook slot itself is held.
  Pads pads = *sdk->pads.borrow();
  {
    auto hook = sdk->pad_hook.borrow_mut();
    if (*hook) (*hook)(cpu, pads);
  }
  for (u32 port = 0; port < kPadPorts; ++port) {
    // A record outside guest memory is skipped without a word.
    (void)rt::try_write_bytes(cpu, records + kPadStatusSize * port, pad_status_record(pads[port]));
  }
  cpu.regs.gpr[3] = 0;
}

void hle_pad_control_motor(Cpu& cpu) {
  const u32 port = cpu.regs.gpr[3];
  if (port < kPadPorts) get_sdk(cpu)->rumble[port] = cpu.regs.gpr[4];
}

}  // namespace korv::sdk
