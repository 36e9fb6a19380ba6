/*
 * Ties guest library functions, by name, to the host functions that stand in for them. The
 * controller and serial table is installed on each call, the memory-card table only when no card
 * is configured, and the DSP functions last. With a card configured, the card table is skipped and
 * nothing here touches the guest's card library.
 */
#include "sdk/devices.h"

#include <string_view>

#include "rt/cpu.h"
#include "rt/fn_table.h"
#include "rt/stand_ins.h"
#include "sdk/dsp.h"
#include "sdk/pads.h"
#include "sdk/replacements.h"

namespace korv::sdk {
namespace {

using rt::Cpu;

// The asynchronous card calls never call their completion callbacks.
void hle_card_no_card(Cpu& cpu) { cpu.regs.gpr[3] = kCardResultNoCard; }

constexpr Replacement kPadReplacements[] = {
    {"PADInit", rt::return_one_port},
    {"PADReset", rt::return_one_port},
    {"PADRecalibrate", rt::return_one_port},
    {"PADRead", hle_pad_read},
    {"PADControlMotor", hle_pad_control_motor},
    {"PADSetSpec", rt::empty_port},
    {"PADSetSamplingRate", rt::empty_port},
    {"SIRefreshSamplingRate", rt::empty_port},
};

// CARDProbe and CARDGetXferredBytes answer plain zero instead of a result code. The entries with
// hle_card_no_card put -3, seen by the guest as 0xFFFFFFFD, in r3, the register that carries a
// return value.
constexpr Replacement kCardReplacements[] = {
    {"CARDInit", rt::empty_port},
    {"CARDProbe", rt::return_zero_port},
    {"CARDGetXferredBytes", rt::return_zero_port},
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

}  // namespace

void install_pad_card_replacements(Cpu& cpu, bool card_configured) {
  install_replacements(cpu, kPadReplacements);
  if (!card_configured) install_replacements(cpu, kCardReplacements);
  install_dsp_replacements(cpu);
}

}  // namespace korv::sdk
