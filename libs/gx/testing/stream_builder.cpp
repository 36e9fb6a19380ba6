/*
 * Turns GX command parameters into the big-endian byte stream a decoder reads. Wider writers split
 * a value into high and low halves and end in single-byte pushes, so the order does not depend on
 * the host. The command methods write an opcode and its operands, then record the new length as
 * that command's end.
 */
#include "gx/testing/stream_builder.h"

#include <bit>

namespace korv::gx::testing {

u32 float_bits(float v) { return std::bit_cast<u32>(v); }

Bytes& Bytes::u8_(u32 v) {
  bytes_.push_back(u8(v));
  return *this;
}
Bytes& Bytes::u16_(u32 v) { return u8_(v >> 8).u8_(v); }
Bytes& Bytes::u24_(u32 v) { return u8_(v >> 16).u8_(v >> 8).u8_(v); }
Bytes& Bytes::u32_(u32 v) { return u16_(v >> 16).u16_(v); }
Bytes& Bytes::f32_(float v) { return u32_(float_bits(v)); }
Bytes& Bytes::raw(std::span<const u8> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

void StreamBuilder::put16(u32 v) {
  put8(v >> 8);
  put8(v);
}
void StreamBuilder::put32(u32 v) {
  put16(v >> 16);
  put16(v);
}

StreamBuilder& StreamBuilder::nop(u8 command) {
  put8(command);
  end_command();
  return *this;
}

StreamBuilder& StreamBuilder::cp(u8 reg, u32 value) {
  put8(0x08);
  put8(reg);
  put32(value);
  end_command();
  return *this;
}

// The upper half of the header holds the word count minus one, so words must not be empty. Sixteen
// words for 0x1050 give the header 0x000F1050 and 69 bytes in all.
StreamBuilder& StreamBuilder::xf(u16 address, std::span<const u32> words) {
  put8(0x10);
  put32(u32(words.size() - 1) << 16 | address);
  for (u32 w : words) put32(w);
  end_command();
  return *this;
}

StreamBuilder& StreamBuilder::xf_floats(u16 address, std::initializer_list<float> values) {
  std::vector<u32> words;
  for (float v : values) words.push_back(float_bits(v));
  return xf(address, words);
}

// The count is packed as count - 1 in 4 bits, so it must be 1 to 16; 17 would spill into the
// index. Address 0x20, count 3 and index 2 pack to 0x00022020.
StreamBuilder& StreamBuilder::xf_indexed(u32 which, u16 address, u32 count, u16 index) {
  put8(0x20 + 8 * which);
  put32(u32(index) << 16 | (count - 1) << 12 | (address & 0xFFF));
  end_command();
  return *this;
}

StreamBuilder& StreamBuilder::bp(u8 reg, u32 value) {
  put8(0x61);
  put8(reg);
  put8(value >> 16);
  put16(value);
  end_command();
  return *this;
}

StreamBuilder& StreamBuilder::call_list(u32 address, u32 size) {
  put8(0x40);
  put32(address);
  put32(size);
  end_command();
  return *this;
}

StreamBuilder& StreamBuilder::draw(u8 primitive, u8 format, u16 count, std::span<const u8> vertex_bytes) {
  put8(primitive | format);
  put16(count);
  bytes_.insert(bytes_.end(), vertex_bytes.begin(), vertex_bytes.end());
  end_command();
  return *this;
}

StreamBuilder& StreamBuilder::raw(std::span<const u8> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  end_command();
  return *this;
}

// Shifts the other stream's ends by the length held before the insert, so an end of 5 appended
// after 6 bytes becomes 11.
StreamBuilder& StreamBuilder::append(const StreamBuilder& other) {
  const std::size_t base = bytes_.size();
  bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end());
  for (std::size_t e : other.ends_) ends_.push_back(base + e);
  return *this;
}

}  // namespace korv::gx::testing
