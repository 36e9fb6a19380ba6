#pragma once
// Call captures as stored in files: the KORVCALL bytes compressed with zstd.
#include <optional>
#include <span>
#include <vector>

#include "rt/call_capture.h"

namespace korv::rt {

std::vector<u8> compress_call_capture(const CallCapture& capture);
// Nothing for anything that is not a compressed capture: bad or cut zstd
// data, or a decompressed file parse_call_capture refuses.
std::optional<CallCapture> decompress_call_capture(std::span<const u8> file);

}  // namespace korv::rt
