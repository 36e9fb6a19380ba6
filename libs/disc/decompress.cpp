/*
 * Decodes one compressed group into a buffer of known size, with a separate routine for each
 * library behind Decompressor. The constructor decodes the LZMA properties, usable() tells whether
 * that worked, and decode() then picks the routine by codec. Each routine returns nothing on
 * success or a message on failure. The LZMA stream and the Zstandard context live in State and
 * serve one call after another, while zlib and bzip2 set up and tear down their own state in each
 * call.
 */
#include "disc/decompress.h"

#include <bzlib.h>
#include <fmt/format.h>
#include <lzma.h>
#include <zlib.h>
#include <zstd.h>
#include <zstd_errors.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace korv::disc {
namespace {

constexpr const char* codec_name(Codec codec) {
  switch (codec) {
    case Codec::zlib: return "zlib";
    case Codec::bzip2: return "bzip2";
    case Codec::lzma: return "LZMA";
    case Codec::lzma2: return "LZMA2";
    case Codec::zstd: return "Zstandard";
  }
  return "?";
}

std::string ends_early(Codec codec, std::size_t done, std::size_t size) {
  return fmt::format("{} data ends early ({} of {} bytes decoded)", codec_name(codec), done, size);
}

std::string too_long(Codec codec, std::size_t size) {
  return fmt::format("{} data decodes to more than {} bytes", codec_name(codec), size);
}

// The zlib and bzip2 streams count in unsigned int.
constexpr std::size_t kStep = UINT_MAX;

// Feeds the stream in steps that fit zlib's counters until it ends, fails or overruns `out`.
// Errors leave the loop by break, not return, so that inflateEnd runs.
std::optional<std::string> inflate_zlib(std::span<const u8> in, std::span<u8> out) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::string("zlib cannot start");
  std::size_t in_pos = 0, out_pos = 0;
  u8 spare;  // catches output beyond the expected size
  std::optional<std::string> error;
  for (;;) {
    // A full buffer does not prove that the stream is over: the decoder may still have to read its
    // end mark and checksum. It is offered one spare byte, and if it fills that, the data is too
    // long.
    bool full = out_pos == out.size();
    z.next_in = const_cast<u8*>(in.data() + in_pos);
    z.avail_in = static_cast<uInt>(std::min(in.size() - in_pos, kStep));
    z.next_out = full ? &spare : out.data() + out_pos;
    z.avail_out = full ? 1 : static_cast<uInt>(std::min(out.size() - out_pos, kStep));
    uInt avail_in = z.avail_in, avail_out = z.avail_out;
    int ret = inflate(&z, Z_NO_FLUSH);
    // zlib lowers the avail counters by what it used, so the differences give the bytes consumed
    // and produced by this call.
    in_pos += avail_in - z.avail_in;
    std::size_t produced = avail_out - z.avail_out;
    if (full && produced > 0) {
      error = too_long(Codec::zlib, out.size());
      break;
    }
    out_pos += full ? 0 : produced;
    if (ret == Z_STREAM_END) {
      if (out_pos != out.size()) error = ends_early(Codec::zlib, out_pos, out.size());
      break;
    }
    // No progress is possible any more. If the input is cut after 10 of 16 bytes, the first call
    // delivers the 10, the next has no input left and ends up here with "10 of 16".
    if (ret == Z_BUF_ERROR || (ret == Z_OK && in_pos == in.size() && produced == 0)) {
      error = ends_early(Codec::zlib, out_pos, out.size());
      break;
    }
    if (ret != Z_OK) {
      error = fmt::format("zlib data is corrupt ({})", z.msg ? z.msg : "no detail");
      break;
    }
  }
  inflateEnd(&z);
  return error;
}

// Works like inflate_zlib, spare byte included, but has to detect exhausted input by itself.
std::optional<std::string> decompress_bzip2(std::span<const u8> in, std::span<u8> out) {
  bz_stream bz{};
  if (BZ2_bzDecompressInit(&bz, 0, 0) != BZ_OK) return std::string("bzip2 cannot start");
  std::size_t in_pos = 0, out_pos = 0;
  char spare;
  std::optional<std::string> error;
  for (;;) {
    bool full = out_pos == out.size();
    bz.next_in = reinterpret_cast<char*>(const_cast<u8*>(in.data() + in_pos));
    bz.avail_in = static_cast<unsigned>(std::min(in.size() - in_pos, kStep));
    bz.next_out = full ? &spare : reinterpret_cast<char*>(out.data() + out_pos);
    bz.avail_out = full ? 1 : static_cast<unsigned>(std::min(out.size() - out_pos, kStep));
    unsigned avail_in = bz.avail_in, avail_out = bz.avail_out;
    int ret = BZ2_bzDecompress(&bz);
    in_pos += avail_in - bz.avail_in;
    std::size_t produced = avail_out - bz.avail_out;
    if (full && produced > 0) {
      error = too_long(Codec::bzip2, out.size());
      break;
    }
    out_pos += full ? 0 : produced;
    if (ret == BZ_STREAM_END) {
      if (out_pos != out.size()) error = ends_early(Codec::bzip2, out_pos, out.size());
      break;
    }
    if (ret != BZ_OK) {
      error = ret == BZ_MEM_ERROR ? std::string("bzip2 ran out of memory")
                                  : std::string("bzip2 data is corrupt");
      break;
    }
    // bzip2 answers BZ_OK even when it has nothing to read, so without this test a cut stream
    // would loop forever. Requiring that the call began without input gives output still held
    // inside the decoder a chance to drain first.
    if (in_pos == in.size() && produced == 0 && avail_in == 0) {
      error = ends_early(Codec::bzip2, out_pos, out.size());
      break;
    }
  }
  BZ2_bzDecompressEnd(&bz);
  return error;
}

}  // namespace

struct Decompressor::State {
  Codec codec;
  // LZMA and LZMA2: the decoded filter properties.
  lzma_options_lzma lzma_options{};
  lzma_stream lzma = LZMA_STREAM_INIT;
  ZSTD_DCtx* zstd = nullptr;

  // Both calls accept a decoder that was never started: an LZMA_STREAM_INIT stream and a null
  // context.
  ~State() {
    lzma_end(&lzma);
    ZSTD_freeDCtx(zstd);
  }

  std::optional<std::string> decode_lzma(std::span<const u8> in, std::span<u8> out) {
    // No match reaches further back than the group's own bytes, so the
    // dictionary never needs to be larger than the group.
    lzma_options_lzma options = lzma_options;
    // For properties asking for 8 MiB, a 131072-byte group gets a 131072-byte dictionary, and a
    // 1000-byte one gets the 4096-byte minimum. The outer max keeps the upper bound of clamp from
    // falling below the lower one.
    options.dict_size = static_cast<u32>(
        std::clamp<u64>(out.size(), LZMA_DICT_SIZE_MIN, std::max<u32>(options.dict_size, LZMA_DICT_SIZE_MIN)));
    lzma_filter filters[2] = {
        {codec == Codec::lzma ? LZMA_FILTER_LZMA1 : LZMA_FILTER_LZMA2, &options},
        {LZMA_VLI_UNKNOWN, nullptr},
    };
    // Starting again on the same lzma_stream lets liblzma reuse its earlier allocations.
    if (lzma_raw_decoder(&lzma, filters) != LZMA_OK) {
      return fmt::format("{} cannot start", codec_name(codec));
    }
    lzma.next_in = in.data();
    lzma.avail_in = in.size();
    lzma.next_out = out.data();
    lzma.avail_out = out.size();
    while (lzma.avail_out > 0) {
      lzma_ret ret = lzma_code(&lzma, LZMA_FINISH);
      if (ret == LZMA_OK) continue;
      std::size_t done = out.size() - lzma.avail_out;
      // All input was given with LZMA_FINISH, so LZMA_BUF_ERROR here means that it ran out before
      // `out` was full. The end may also be reported by the very call that writes the last byte,
      // hence the check of `done`.
      if (ret == LZMA_STREAM_END || ret == LZMA_BUF_ERROR) {
        return done == out.size() ? std::nullopt
                                  : std::optional(ends_early(codec, done, out.size()));
      }
      if (ret == LZMA_MEM_ERROR || ret == LZMA_MEMLIMIT_ERROR) {
        return fmt::format("{} ran out of memory", codec_name(codec));
      }
      return fmt::format("{} data is corrupt", codec_name(codec));
    }
    return std::nullopt;
  }

  std::optional<std::string> decode_zstd(std::span<const u8> in, std::span<u8> out) {
    // The context is created on the first group and kept for later ones.
    if (!zstd && !(zstd = ZSTD_createDCtx())) return std::string("Zstandard cannot start");
    std::size_t ret = ZSTD_decompressDCtx(zstd, out.data(), out.size(), in.data(), in.size());
    if (ZSTD_isError(ret)) {
      if (ZSTD_getErrorCode(ret) == ZSTD_error_dstSize_tooSmall) return too_long(codec, out.size());
      return fmt::format("Zstandard data is corrupt ({})", ZSTD_getErrorName(ret));
    }
    // A valid frame may still hold less than the group should; `ret` is the decoded size.
    if (ret != out.size()) return ends_early(codec, ret, out.size());
    return std::nullopt;
  }
};

Decompressor::Decompressor(Codec codec, std::span<const u8> properties)
    : state_(std::make_unique<State>()) {
  state_->codec = codec;
  if (codec == Codec::lzma || codec == Codec::lzma2) {
    lzma_filter filter{codec == Codec::lzma ? LZMA_FILTER_LZMA1 : LZMA_FILTER_LZMA2, nullptr};
    // With a null allocator liblzma takes the options from malloc, so they are copied and released
    // with free.
    if (lzma_properties_decode(&filter, nullptr, properties.data(), properties.size()) == LZMA_OK) {
      state_->lzma_options = *static_cast<lzma_options_lzma*>(filter.options);
      std::free(filter.options);
    } else {
      // usable() looks for this zero.
      state_->lzma_options.dict_size = 0;  // unusable
    }
  }
}

bool Decompressor::usable() const {
  bool lzma = state_->codec == Codec::lzma || state_->codec == Codec::lzma2;
  return !lzma || state_->lzma_options.dict_size != 0;
}

// Defaulted here because unique_ptr needs the complete State to destroy it, and the header only
// declares it.
Decompressor::Decompressor(Decompressor&&) noexcept = default;
Decompressor::~Decompressor() = default;

std::optional<std::string> Decompressor::decode(std::span<const u8> in, std::span<u8> out) {
  switch (state_->codec) {
    case Codec::zlib: return inflate_zlib(in, out);
    case Codec::bzip2: return decompress_bzip2(in, out);
    case Codec::lzma:
    case Codec::lzma2:
      return state_->decode_lzma(in, out);
    case Codec::zstd: return state_->decode_zstd(in, out);
  }
  // Reached only by a value outside the enumeration.
  return std::string("unknown compression");
}

}  // namespace korv::disc
