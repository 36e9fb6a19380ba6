#pragma once
// Whether a guest function's prologue stores LR into its caller's frame
// (mflr r0, then stw r0 to the LR save word above the frame stwu opens): a
// port of such a function gets that store made for it when it is called.
#include "rt/cpu.h"

namespace korv::rt {

// Scans the prologue at addr once and keeps the answer in its word flag
// (kWordPrologueScanned, kWordPrologueStoresLr); gives the flag.
[[gnu::cold]] u8 scan_prologue(Cpu& cpu, u32 addr, u8& flag);

}  // namespace korv::rt
