#pragma once
// Builds GX command streams for tests, command by command, remembering where
// each command ends.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "gx/state.h"

namespace korv::gx::testing {

// Big-endian byte appenders for vertex data and memory fixtures.
class Bytes {
 public:
  Bytes& u8_(u32 v);
  Bytes& u16_(u32 v);
  Bytes& u24_(u32 v);
  Bytes& u32_(u32 v);
  Bytes& f32_(float v);
  Bytes& raw(std::span<const u8> bytes);
  const std::vector<u8>& bytes() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }

 private:
  std::vector<u8> bytes_;
};

u32 float_bits(float v);

class StreamBuilder {
 public:
  StreamBuilder& nop(u8 command = 0x00);
  StreamBuilder& cp(u8 reg, u32 value);
  StreamBuilder& xf(u16 address, std::span<const u32> words);
  StreamBuilder& xf(u16 address, std::initializer_list<u32> words) { return xf(address, std::span(words.begin(), words.size())); }
  StreamBuilder& xf_floats(u16 address, std::initializer_list<float> values);
  // Indexed XF load from array 12 + which (which 0-3: A-D).
  StreamBuilder& xf_indexed(u32 which, u16 address, u32 count, u16 index);
  StreamBuilder& bp(u8 reg, u32 value);
  StreamBuilder& call_list(u32 address, u32 size);
  StreamBuilder& draw(u8 primitive, u8 format, u16 count, std::span<const u8> vertex_bytes);
  // Appends bytes as one command (for malformed streams).
  StreamBuilder& raw(std::span<const u8> bytes);
  StreamBuilder& append(const StreamBuilder& other);

  const std::vector<u8>& bytes() const { return bytes_; }
  // Offset just past each command, in order.
  const std::vector<std::size_t>& ends() const { return ends_; }

 private:
  void end_command() { ends_.push_back(bytes_.size()); }
  void put8(u32 v) { bytes_.push_back(u8(v)); }
  void put16(u32 v);
  void put32(u32 v);
  std::vector<u8> bytes_;
  std::vector<std::size_t> ends_;
};

}  // namespace korv::gx::testing
