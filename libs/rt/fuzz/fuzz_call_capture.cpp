// libFuzzer target for call captures: the input is a call-capture file (or,
// with KORV_FUZZ_CAPTURE_BYTES, the capture bytes it decompresses to).
// Reading it must give a capture or nothing, and a capture must restore
// into a guest machine, never crash.
#include <memory>
#include <optional>
#include <span>

#include "rt/call_capture.h"
#include "rt/call_capture_file.h"
#include "rt/cpu_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::unique_ptr<korv::rt::Cpu> cpu = korv::rt::new_cpu();
  const std::span<const std::uint8_t> input(data, size);
#ifdef KORV_FUZZ_CAPTURE_BYTES
  const std::optional<korv::rt::CallCapture> capture = korv::rt::parse_call_capture(input);
#else
  const std::optional<korv::rt::CallCapture> capture = korv::rt::decompress_call_capture(input);
#endif
  if (capture) korv::rt::restore_call_capture(*capture, *cpu);
  return 0;
}
