#pragma once
// The unit's constants in the game's read-only small data that several of
// its functions read (through r2, at each use): their guest addresses.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_ft_ftcpuattack::k {

constexpr u32 zero = 0x804D89D8;             // single: sign tests, float argument of the floor probe
constexpr u32 half = 0x804D89E0;             // double: the square root's 0.5, the half of the fall paths
constexpr u32 facing_threshold = 0x804D89E8;  // double: also the small bound of the upward and steering tests
constexpr u32 near_high = 0x804D89F0;         // single: a fall acceleration between these two counts as none
constexpr u32 near_low = 0x804D89F4;          // single
constexpr u32 long_fall = 0x804D89F8;         // single: the time to full fall speed when it counts as none
constexpr u32 three = 0x804D8A00;             // double: the square root's 3.0
constexpr u32 one = 0x804D8A08;               // double
constexpr u32 int_bias = 0x804D8A10;          // double paired with 0x43300000
constexpr u32 near_distance = 0x804D8A50;     // double
constexpr u32 probe_above = 0x804D8A68;       // double: start of a floor probe above a y
constexpr u32 probe_below = 0x804D8A70;       // double: its end below that y

}  // namespace korv::game::tu::u_vantor_ft_ftcpuattack::k
