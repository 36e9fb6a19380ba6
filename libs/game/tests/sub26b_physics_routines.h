#pragma once
// The guest addresses of the ready-made physics routines, shared by their
// fixture and lockstep tests.
#include "base/ints.h"

namespace korv::game::sub26_tests {

inline constexpr u32 ft_80084E1C = 0x80084E1C;
inline constexpr u32 ft_80084EEC = 0x80084EEC;
inline constexpr u32 ft_80084F3C = 0x80084F3C;
inline constexpr u32 ft_80084FA8 = 0x80084FA8;
inline constexpr u32 ft_80085004 = 0x80085004;
inline constexpr u32 ft_80085030 = 0x80085030;
inline constexpr u32 ft_80085088 = 0x80085088;
inline constexpr u32 ft_800850B4 = 0x800850B4;
inline constexpr u32 ft_800850E0 = 0x800850E0;
inline constexpr u32 ft_80085134 = 0x80085134;
inline constexpr u32 ft_80085154 = 0x80085154;
inline constexpr u32 ft_800851C0 = 0x800851C0;
inline constexpr u32 ft_800851D0 = 0x800851D0;
inline constexpr u32 ft_80085204 = 0x80085204;

}  // namespace korv::game::sub26_tests
