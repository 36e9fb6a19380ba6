#include "rt/call_capture_file.h"
#include "base/payloads.h"

#include <memory>
#include <string>

#include <zstd.h>

namespace korv::rt {

namespace {

// No capture decompresses to more than its images and a header; this bounds
// what a corrupt or hostile file can make us allocate.
constexpr std::size_t kLargestCapture = 64u << 20;
constexpr int kLevel = 3;

struct CCtxFree {
  void operator()(ZSTD_CCtx* context) const { ZSTD_freeCCtx(context); }
};

struct DStreamFree {
  void operator()(ZSTD_DStream* stream) const { ZSTD_freeDStream(stream); }
};

}  // namespace

std::vector<u8> compress_call_capture(const CallCapture& capture) {
  const std::vector<u8> bytes = write_call_capture(capture);
  const std::unique_ptr<ZSTD_CCtx, CCtxFree> context(ZSTD_createCCtx());
  if (!context) vozaz("compressing a call capture: out of memory");
  // With a checksum, a corrupt file is refused rather than read as another capture.
  ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, kLevel);
  ZSTD_CCtx_setParameter(context.get(), ZSTD_c_checksumFlag, 1);
  std::vector<u8> out(ZSTD_compressBound(bytes.size()));
  const std::size_t n = ZSTD_compress2(context.get(), out.data(), out.size(), bytes.data(), bytes.size());
  if (ZSTD_isError(n)) vozaz(std::string("compressing a call capture: ") + ZSTD_getErrorName(n));
  out.resize(n);
  return out;
}

std::optional<CallCapture> decompress_call_capture(std::span<const u8> file) {
  const std::unique_ptr<ZSTD_DStream, DStreamFree> stream(ZSTD_createDStream());
  if (!stream) return std::nullopt;
  ZSTD_initDStream(stream.get());
  std::vector<u8> bytes;
  const unsigned long long size = ZSTD_getFrameContentSize(file.data(), file.size());
  if (size != ZSTD_CONTENTSIZE_UNKNOWN && size != ZSTD_CONTENTSIZE_ERROR && size <= kLargestCapture)
    bytes.reserve(std::size_t(size));
  ZSTD_inBuffer in{file.data(), file.size(), 0};
  std::vector<u8> chunk(ZSTD_DStreamOutSize());
  std::size_t pending;  // 0 once a frame is complete
  for (;;) {
    ZSTD_outBuffer out{chunk.data(), chunk.size(), 0};
    pending = ZSTD_decompressStream(stream.get(), &out, &in);
    if (ZSTD_isError(pending) || bytes.size() + out.pos > kLargestCapture) return std::nullopt;
    bytes.insert(bytes.end(), chunk.data(), chunk.data() + out.pos);
    // All input taken and the output not filled: nothing more is coming.
    if (in.pos == in.size && out.pos < out.size) break;
  }
  if (pending != 0) return std::nullopt;  // cut inside a frame
  return parse_call_capture(bytes);
}

}  // namespace korv::rt
