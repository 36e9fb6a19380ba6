#pragma once
// The fixed-width integers the mixer's arithmetic is written in.
#include <cstdint>

namespace korv::ax {

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using u64 = std::uint64_t;
using i16 = std::int16_t;
using i32 = std::int32_t;
using i64 = std::int64_t;

}  // namespace korv::ax
