#pragma once
// What the keyframe-track tests share: the 48-byte track record as fields,
// written to and read from guest memory, and the unit's constants with
// values unusual enough that a port folding one shows.
#include <bit>

#include "rt/access.h"
#include "rt/cpu.h"
#include "sub9_anim.h"

namespace korv::game::sub9 {

struct Track {
  u32 next = 0, cursor = 0, stream = 0, size = 0;
  u8 flags = 0, group_op = 0, segment_op = 0, type = 0, value_format = 0, slope_format = 0;
  u16 group_left = 0;
  i16 start_frame = 0;
  u16 segment_frames = 0;
  f32 time = 0, start_value = 0, end_value = 0, start_slope = 0, end_slope = 0;
  // Field by field, the floats by their bits.
  bool operator==(const Track& o) const {
    const auto b = [](f32 x) { return std::bit_cast<u32>(x); };
    return next == o.next && cursor == o.cursor && stream == o.stream && size == o.size && flags == o.flags &&
           group_op == o.group_op && segment_op == o.segment_op && type == o.type &&
           value_format == o.value_format && slope_format == o.slope_format && group_left == o.group_left &&
           start_frame == o.start_frame && segment_frames == o.segment_frames && b(time) == b(o.time) &&
           b(start_value) == b(o.start_value) && b(end_value) == b(o.end_value) &&
           b(start_slope) == b(o.start_slope) && b(end_slope) == b(o.end_slope);
  }
};

inline void put_track(rt::Cpu& c, u32 at, const Track& t) {
  rt::write32(c, at + 0, t.next);
  rt::write32(c, at + 4, t.cursor);
  rt::write32(c, at + 8, t.stream);
  rt::write32(c, at + 12, t.size);
  for (const auto& [off, v] :
       {std::pair{16u, t.flags}, {17u, t.group_op}, {18u, t.segment_op}, {19u, t.type}, {20u, t.value_format},
        {21u, t.slope_format}})
    rt::write8(c, at + off, v);
  rt::write16(c, at + 22, t.group_left);
  rt::write16(c, at + 24, u16(t.start_frame));
  rt::write16(c, at + 26, t.segment_frames);
  u32 off = 28;
  for (const f32 v : {t.time, t.start_value, t.end_value, t.start_slope, t.end_slope}) {
    rt::write32(c, at + off, std::bit_cast<u32>(v));
    off += 4;
  }
}

inline Track get_track(rt::Cpu& c, u32 at) {
  const auto f = [&](u32 off) { return std::bit_cast<f32>(rt::read32(c, at + off)); };
  return {rt::read32(c, at),           rt::read32(c, at + 4),      rt::read32(c, at + 8),
          rt::read32(c, at + 12),      rt::read8(c, at + 16),      rt::read8(c, at + 17),
          rt::read8(c, at + 18),       rt::read8(c, at + 19),      rt::read8(c, at + 20),
          rt::read8(c, at + 21),       rt::read16(c, at + 22),     i16(rt::read16(c, at + 24)),
          rt::read16(c, at + 26),      f(28),                      f(32),
          f(36),                       f(40),                      f(44)};
}

// The constants: kReset 0.0625 (not a plain zero), the two biases as the
// conversions need them, the time floor below zero.
inline constexpr f32 kResetValue = 0.0625f;
inline constexpr f64 kTimeFloorValue = -0.125;
inline void write_track_constants(rt::Cpu& c) {
  rt::write32(c, fobj::kReset, std::bit_cast<u32>(kResetValue));
  rt::write64(c, fobj::kSignedBias, std::bit_cast<u64>(4503601774854144.0));
  rt::write64(c, fobj::kUnsignedBias, std::bit_cast<u64>(4503599627370496.0));
  rt::write64(c, fobj::kTimeFloor, std::bit_cast<u64>(kTimeFloorValue));
}

}  // namespace korv::game::sub9
