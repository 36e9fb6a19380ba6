#pragma once
// Call corpora: saved calls kept together in one file. The file is
//   "KORVCRPS", version (u32, 1), count (u32),
//   then per saved call: its length (u64) and its bytes,
// all integers little-endian. Each saved call is a call-capture file (the
// KORVCALL bytes compressed with zstd, with a checksum), so a corpus can be
// cut apart into files that --call reads, and a damaged capture is found.
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "base/ints.h"

namespace korv::run {

inline constexpr korv::u32 kCorpusVersion = 1;

using SavedCall = std::vector<korv::u8>;  // a compressed call capture

struct CorpusError {
  std::string description;
};

std::vector<korv::u8> corpus_bytes(std::span<const SavedCall> calls);

// The saved calls of a corpus file. Refused: another magic or version, a
// file cut short, bytes after the last call. The calls themselves are not
// looked into here.
std::variant<std::vector<SavedCall>, CorpusError> parse_corpus(std::span<const korv::u8> bytes);

// The calls of a corpus file whose every call decompresses to a capture;
// anything else is fatal "{path}: {why}".
std::vector<SavedCall> read_corpus_file(const std::string& path);

}  // namespace korv::run
