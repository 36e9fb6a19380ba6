#pragma once
// GX tracing settings: the per-frame stream trace (GX_STREAM, GX_DETAIL),
// the FIFO log (GX_JQF, GX_JQF_FRAMES) and the BP register trace
// (GX_TRACE_BP).
#include <cstdint>
#include <string_view>
#include <vector>

namespace korv::sdk {
struct Sdk;
}

namespace korv::run {

// GX_STREAM names the stream trace's file, written through an 8,192-byte
// buffer; GX_DETAIL (read only with GX_STREAM) a frame traced in full into
// "{stream path}.{frame}". A bad frame is fatal "GX_DETAIL=FRAME: ...", a
// file that cannot be created "{path}: {error}".
void install_gx_stream_setting(sdk::Sdk& sdk);

struct FifoLogFrames {
  std::uint64_t first = 0;
  std::uint64_t count = 1;
};

// GX_JQF_FRAMES' "START,COUNT": START the text before the first comma,
// COUNT all the text after it. Fatal "START: ..." or "COUNT: ...".
FifoLogFrames parse_fifo_log_frames(std::string_view text);

// GX_JQF names the FIFO log's file; GX_JQF_FRAMES (read only with GX_JQF)
// its frames, one from frame 0 by default.
void install_fifo_log_setting(sdk::Sdk& sdk);

// GX_TRACE_BP's comma list of hexadecimal register numbers. Fatal
// "GX_TRACE_BP=E0,64: ..." for an item that is not one.
std::vector<std::uint8_t> parse_bp_registers(std::string_view text);

// Traces the writes of the BP registers GX_TRACE_BP lists.
void install_bp_trace_setting(sdk::Sdk& sdk);

}  // namespace korv::run
