#include "sdk/devices.h"

#include <string_view>

#include "rt/cpu.h"
#include "rt/fn_table.h"
#include "sdk/dsp.h"
#include "sdk/guest_symbols.h"
#include "sdk/pads.h"

namespace korv::sdk {
namespace {

using rt::Cpu;

struct Replacement {
  std::string_view name;
  rt::HostFn host;
};

void returns_at_once(Cpu&) {}
void result_one(Cpu& cpu) { cpu.regs.gpr[3] = 1; }
void result_zero(Cpu& cpu) { cpu.regs.gpr[3] = 0; }
// The asynchronous card calls never call their completion callbacks.
void hle_card_no_card(Cpu& cpu) { cpu.regs.gpr[3] = kCardResultNoCard; }

constexpr Replacement kPadReplacements[] = {
    {"PADInit", result_one},
    {"PADReset", result_one},
    {"PADRecalibrate", result_one},
    {"PADRead", hle_pad_read},
    {"PADControlMotor", hle_pad_control_motor},
    {"PADSetSpec", returns_at_once},
    {"PADSetSamplingRate", returns_at_once},
    {"SIRefreshSamplingRate", returns_at_once},
};

constexpr Replacement kCardReplacements[] = {
    {"CARDInit", returns_at_once},
    {"CARDProbe", result_zero},
    {"CARDGetXferredBytes", result_zero},
    {"CARDProbeEx", hle_card_no_card},
    {"CARDMountAsync", hle_card_no_card},
    {"CARDCheckAsync", hle_card_no_card},
    {"CARDFormatAsync", hle_card_no_card},
    {"CARDCreateAsync", hle_card_no_card},
    {"CARDDeleteAsync", hle_card_no_card},
    {"CARDOpen", hle_card_no_card},
    {"CARDFastOpen", hle_card_no_card},
    {"CARDClose", hle_card_no_card},
    {"CARDRead", hle_card_no_card},
    {"CARDReadAsync", hle_card_no_card},
    {"CARDWrite", hle_card_no_card},
    {"CARDWriteAsync", hle_card_no_card},
    {"CARDGetStatus", hle_card_no_card},
    {"CARDSetStatusAsync", hle_card_no_card},
    {"CARDRenameAsync", hle_card_no_card},
    {"CARDFreeBlocks", hle_card_no_card},
    {"CARDUnmount", hle_card_no_card},
};

void install(Cpu& cpu, std::span<const Replacement> table) {
  for (const Replacement& entry : table) rt::override_fn(cpu, guest_symbol_address(entry.name), entry.host);
}

}  // namespace

void install_pad_card_replacements(Cpu& cpu, bool card_configured) {
  install(cpu, kPadReplacements);
  if (!card_configured) install(cpu, kCardReplacements);
  install_dsp_replacements(cpu);
}

}  // namespace korv::sdk
