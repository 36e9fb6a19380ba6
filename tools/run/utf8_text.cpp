/*
 * Checks and trims UTF-8 text through one shared decoder and converts between UTF-8 and paths.
 * Validation walks forward by each decoded length; trimming decodes at both ends and stops at
 * whatever is malformed or not white space. On Windows, one converter serves both the lossy and
 * the strict form of UTF-16 text.
 */
#include "run/utf8_text.h"

#include <cstdint>
#include <optional>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace korv::run {
namespace {

struct Decoded {
  char32_t code;
  std::size_t length;
};

// The code point that starts at `at`, or nothing when the bytes there are
// not a well-formed sequence.
std::optional<Decoded> decode_at(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80) return Decoded{lead, 1};
  std::size_t length;
  char32_t code;
  // The smallest code point that needs this many bytes; a lower result is an overlong form. C0 80
  // decodes to 0, below 0x80, and is refused.
  char32_t min;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, min = 0x10000;
  } else {
    return std::nullopt;
  }
  // A sequence cut off by the end of the text is refused here, which keeps the reads in the loop
  // below inside it. The caller must pass an `at` below the size.
  if (text.size() - at < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six low bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return Decoded{code, length};
}

// The Unicode White_Space property.
bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

}  // namespace

bool is_valid_utf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto decoded = decode_at(text, at);
    if (!decoded) return false;
    at += decoded->length;
  }
  return true;
}

std::string_view trim_white_space(std::string_view text) {
  while (!text.empty()) {
    const auto first = decode_at(text, 0);
    if (!first || !is_white_space(first->code)) break;
    text.remove_prefix(first->length);
  }
  while (!text.empty()) {
    // Step back over continuation bytes to the start of the last sequence.
    std::size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < 4 && (static_cast<std::uint8_t>(text[start]) & 0xC0) == 0x80)
      --start;
    const auto last = decode_at(text, start);
    // The sequence must reach exactly to the end. For the bytes 20 80, the step back lands on the
    // space, which is one byte long, so the stray 80 stays and trimming stops.
    if (!last || start + last->length != text.size() || !is_white_space(last->code)) break;
    text.remove_suffix(last->length);
  }
  return text;
}

std::filesystem::path path_from_utf8(const std::string& text) {
#ifdef _WIN32
  // A path built from char8_t text is read as UTF-8; plain char would be read in the system's code
  // page.
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
#else
  return std::filesystem::path(text);
#endif
}

std::string utf8_from_path(const std::filesystem::path& path) {
#ifdef _WIN32
  return utf8_from_wide_lossy(path.native());
#else
  return path.string();
#endif
}

#ifdef _WIN32
namespace {

bool convert_wide(std::wstring_view text, DWORD flags, std::string& out) {
  out.clear();
  // WideCharToMultiByte reports failure for a length of zero, so empty text must succeed before
  // the call.
  if (text.empty()) return true;
  const int wide_length = static_cast<int>(text.size());
  // This call only measures. The explicit input length means no terminator is counted or written.
  const int length = WideCharToMultiByte(CP_UTF8, flags, text.data(), wide_length, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return false;
  out.resize(static_cast<std::size_t>(length));
  return WideCharToMultiByte(CP_UTF8, flags, text.data(), wide_length, out.data(), length, nullptr, nullptr) ==
         length;
}

}  // namespace

std::string utf8_from_wide_lossy(std::wstring_view text) {
  std::string out;
  convert_wide(text, 0, out);
  return out;
}

bool utf8_from_wide_strict(std::wstring_view text, std::string& out) {
  return convert_wide(text, WC_ERR_INVALID_CHARS, out);
}
#endif

}  // namespace korv::run
