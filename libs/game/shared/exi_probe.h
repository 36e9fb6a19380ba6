#pragma once
// __EXIProbe, the OS's test whether a device is present on an EXI channel, as
// its port and its playback variant both run it: they differ only in whether
// a device newly seen must first settle for three tenths of a second.
#include "game/port.h"

namespace korv::game {

// Whether a device seen for `elapsed` tenths of a second counts as present.
using SettleSite = bool (*)(rt::Cpu& cpu, i32 elapsed);

inline constexpr i32 kExiSettleTenths = 3;

void exi_probe(rt::Cpu& cpu, SettleSite settled);

}  // namespace korv::game
