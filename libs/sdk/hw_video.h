#pragma once
// Video timing: the beam position registers and the per-field event.
#include "sdk/hw.h"

namespace korv::sdk {

inline constexpr korv::u32 kViVerticalBeam = 0x202C;
inline constexpr korv::u32 kViHorizontalBeam = 0x202E;

// 2,574 ticks per line, 858 positions per line, held at the end of the
// second field.
korv::u16 beam_position(rt::Cpu& cpu, Hardware& hw, bool vertical);

}  // namespace korv::sdk
