#pragma once
// The compression methods of the container formats, each decoding one
// stored group or block into exactly its known size.
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "disc/error.h"

namespace korv::disc {

enum class Codec : u8 {
  zlib,   // zlib stream (GCZ)
  bzip2,  // bzip2 stream (WIA)
  lzma,   // raw LZMA stream, properties from the container (WIA, RVZ)
  lzma2,  // raw LZMA2 stream, properties from the container (WIA, RVZ)
  zstd,   // Zstandard frame (RVZ)
};

class Decompressor {
 public:
  // `properties`: the LZMA (5 bytes) or LZMA2 (1 byte) filter properties.
  explicit Decompressor(Codec codec, std::span<const u8> properties = {});
  Decompressor(Decompressor&&) noexcept;
  ~Decompressor();

  // False when the LZMA or LZMA2 properties do not decode.
  bool usable() const;

  // Decodes `in` into all of `out` (the decompressor must be usable). Returns what is wrong when the data is
  // corrupt or does not decode to exactly out.size() bytes.
  std::optional<std::string> decode(std::span<const u8> in, std::span<u8> out);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace korv::disc
