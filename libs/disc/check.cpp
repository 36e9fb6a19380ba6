/*
 * Opens a disc image and lets it through only if its header carries the expected game id and
 * revision. An open error is passed on unchanged; a mismatch becomes a WrongGame error holding
 * what was found.
 */
#include "disc/check.h"

#include <string_view>

namespace korv::disc {
namespace {

constexpr std::size_t kGameIdSize = 6;
constexpr std::size_t kRevisionOffset = 7;

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    u8 lead = static_cast<u8>(text[i]);
    std::size_t length;
    u32 code;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code = lead & 0x07;
    } else {
      return false;
    }
    // `i` is below the size here, so the subtraction cannot wrap; a sequence cut off by the end is
    // refused before its bytes are read.
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      u8 next = static_cast<u8>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    static constexpr u32 kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by sequence length: C0 80 decodes to 0, below the 0x80 that two bytes
    // must reach, so it is overlong.
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace

Result<DiscImage> probe_disc_image(const std::filesystem::path& path) {
  Result<DiscImage> disc = open_disc_image(path);
  if (!disc) return disc;
  const std::vector<u8>& header = disc.value().header();
  std::string_view id(reinterpret_cast<const char*>(header.data()), kGameIdSize);
  u8 revision = header[kRevisionOffset];
  bool valid = is_utf8(id);
  if (valid && id == kExpectedGameId && revision == kExpectedRevision) return disc;
  // An id that is not UTF-8 is replaced by a fixed text, so the error holds only valid UTF-8.
  return DiscError{DiscError::WrongGame{valid ? std::string(id) : std::string("[invalid]"), revision}};
}

}  // namespace korv::disc
