#pragma once
// The fighters' common tuning record as their helpers reach it: through the
// guest global p_ftCommonData, read afresh at each use.
#include "game/guest_data.h"
#include "game/records/ft_common_data.h"

namespace korv::game {

inline u32 ft_common_data_address(rt::Cpu& cpu) { return rt::read32(cpu, sda_address(cpu, ft_common_data::p_ftCommonData)); }
inline f64 ft_common_f32(rt::Cpu& cpu, u32 offset) { return f32_at(cpu, ft_common_data_address(cpu) + offset); }
inline u32 ft_common_word(rt::Cpu& cpu, u32 offset) { return rt::read32(cpu, ft_common_data_address(cpu) + offset); }

}  // namespace korv::game
