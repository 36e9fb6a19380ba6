#include "sdk/card_format.h"

#include <algorithm>
#include <cstring>
#include "base/ints.h"

namespace korv::sdk {
namespace {

constexpr u32 kHeaderChecked = 0x1FC;  // the header checksums cover 0x0000-0x01FB

u16 load_be16(const u8* p) { return u16((p[0] << 8) | p[1]); }
void store_be16(u8* p, u16 v) {
  p[0] = u8(v >> 8);
  p[1] = u8(v);
}

void store_checksum(std::vector<u8>& image, u32 from, u32 to, u32 at) {
  const auto [sum, inverse] = card_checksum(std::span(image).subspan(from, to - from));
  store_be16(&image[at], sum);
  store_be16(&image[at + 2], inverse);
}

u64 serial_step(u64 s) {
  return u64(std::int64_t(s * kCardSerialMultiplier + kCardSerialIncrement) >> kCardSerialShift);
}

}  // namespace

std::pair<u16, u16> card_checksum(std::span<const u8> bytes) {
  u16 sum = 0;
  u16 inverse = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const u16 word = load_be16(&bytes[i]);
    sum = u16(sum + word);
    inverse = u16(inverse + (word ^ 0xFFFF));
  }
  if (sum == 0xFFFF) sum = 0;
  if (inverse == 0xFFFF) inverse = 0;
  return {sum, inverse};
}

std::vector<u8> format_memory_card() {
  std::vector<u8> image(kCardSize, 0xFF);

  // Header: serial, format time 0, zero fields, size in megabits, encoding.
  std::memcpy(image.data(), kSlotAFlashId, 12);
  std::fill(image.begin() + 0x0C, image.begin() + 0x22, u8(0));
  store_be16(&image[0x22], 0x0004);
  store_be16(&image[0x24], 0x0000);
  store_checksum(image, 0x0000, kHeaderChecked, 0x01FC);

  // Two copies of the empty directory, update counters 0 and 1.
  for (const auto& [base, counter] : {std::pair<u32, u16>{0x2000, 0}, {0x4000, 1}}) {
    store_be16(&image[base + 0x1FFA], counter);
    store_checksum(image, base, base + 0x1FFC, base + 0x1FFC);
  }

  // Two copies of the block-allocation map: every block free, the checksum
  // in front of what it covers.
  for (const auto& [base, counter] : {std::pair<u32, u16>{0x6000, 0}, {0x8000, 1}}) {
    std::fill(image.begin() + base, image.begin() + base + kCardBlockSize, u8(0));
    store_be16(&image[base + 4], counter);
    store_be16(&image[base + 6], 0x003B);  // free blocks
    store_be16(&image[base + 8], 0x0004);  // last allocated block
    store_checksum(image, base + 4, base + kCardBlockSize, base);
  }
  return image;
}

std::optional<CardFlashId> flash_id_of_header(std::span<const u8> header) {
  const auto [sum, inverse] = card_checksum(header.first(kHeaderChecked));
  if (sum != load_be16(&header[0x01FC]) || inverse != load_be16(&header[0x01FE])) return std::nullopt;

  u64 s = 0;
  for (int i = 0; i < 8; ++i) s = (s << 8) | header[0x0C + i];  // format time, the seed
  CardFlashId id{};
  for (std::size_t i = 0; i < id.size(); ++i) {
    s = serial_step(s);
    id[i] = u8(header[i] - u8(s));
    s = serial_step(s) & kCardSerialMask;
  }
  return id;
}

}  // namespace korv::sdk
