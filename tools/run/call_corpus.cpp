/*
 * Packs saved calls into one corpus file and takes them apart again. corpus_bytes and parse_corpus
 * are exact counterparts over put and get, so a change of layout has to be made in both, along
 * with the version. read_corpus_file adds the check that parse_corpus leaves out, that each call
 * really decompresses.
 */
#include "run/call_corpus.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

#include "rt/call_capture_file.h"
#include "base/payloads.h"
#include "run/file_io.h"
#include "run/utf8_text.h"

namespace korv::run {
namespace {

constexpr std::string_view kMagic = "KORVCRPS";
// 8 bytes of magic, 4 of version and 4 of count, which is why parse_corpus reads at 8 and 12.
constexpr std::size_t kHeaderSize = 16;

// Lowest byte first: the value 0x0102 in 4 bytes becomes 02 01 00 00.
void put(std::vector<korv::u8>& out, korv::u64 value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(korv::u8(value >> (8 * i)));
}

// The caller must have made sure that n bytes exist from at on; nothing is checked here.
korv::u64 get(std::span<const korv::u8> bytes, std::size_t at, int n) {
  korv::u64 value = 0;
  for (int i = 0; i < n; ++i) value |= korv::u64(bytes[at + std::size_t(i)]) << (8 * i);
  return value;
}

}  // namespace

std::vector<korv::u8> corpus_bytes(std::span<const SavedCall> calls) {
  std::vector<korv::u8> out(kMagic.begin(), kMagic.end());
  put(out, kCorpusVersion, 4);
  put(out, calls.size(), 4);
  for (const SavedCall& call : calls) {
    put(out, call.size(), 8);
    out.insert(out.end(), call.begin(), call.end());
  }
  return out;
}

std::variant<std::vector<SavedCall>, CorpusError> parse_corpus(std::span<const korv::u8> bytes) {
  if (bytes.size() < kHeaderSize || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
    return CorpusError{"not a call corpus"};
  const korv::u64 version = get(bytes, 8, 4);
  if (version != kCorpusVersion)
    return CorpusError{
        fmt::format("a call corpus of version {}, and this build reads version {}", version, kCorpusVersion)};
  const korv::u64 count = get(bytes, 12, 4);
  std::vector<SavedCall> calls;
  std::size_t at = kHeaderSize;
  for (korv::u64 i = 0; i < count; ++i) {
    // at never passes the end, so the subtractions cannot wrap: the second is reached only with 8
    // bytes left. Comparing the length with what remains also avoids an overflow in at + length.
    // With 26 bytes and at 16, 10 remain, so a length of up to 2 is accepted.
    if (bytes.size() - at < 8 || get(bytes, at, 8) > bytes.size() - at - 8)
      return CorpusError{fmt::format("cut short in saved call {} of {}", i + 1, count)};
    const std::size_t length = std::size_t(get(bytes, at, 8));
    at += 8;
    calls.emplace_back(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + length));
    at += length;
  }
  if (at != bytes.size()) return CorpusError{fmt::format("{} bytes follow its last saved call", bytes.size() - at)};
  return calls;
}

std::vector<SavedCall> read_corpus_file(const std::string& path) {
  auto read = read_file_bytes(path_from_utf8(path));
  if (const FileError* error = std::get_if<FileError>(&read)) vozaz(fmt::format("{}: {}", path, error->text));
  auto parsed = parse_corpus(std::get<std::vector<korv::u8>>(read));
  if (const CorpusError* error = std::get_if<CorpusError>(&parsed))
    vozaz(fmt::format("{}: {}", path, error->description));
  std::vector<SavedCall> calls = std::get<std::vector<SavedCall>>(std::move(parsed));
  for (std::size_t i = 0; i < calls.size(); ++i)
    if (!rt::decompress_call_capture(calls[i]))
      vozaz(fmt::format("{}: call {} of {} in it is not a saved call", path, i + 1, calls.size()));
  return calls;
}

}  // namespace korv::run
