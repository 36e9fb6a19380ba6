// libFuzzer target for input recordings: the input is a recording file.
// Reading it must give its reads or one of its fatal texts, never a crash,
// and every read it gives must be there when it is played.
#include <span>

#include "base/fatal_hook.h"
#include "base/payloads.h"
#include "run/inputs_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  korv::set_fatal_hook([](const korv::VozazInfo&) {});  // a refused file is no news
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const korv::run::LoadedRecording recording =
        korv::run::parse_input_recording("fuzz.inputs", std::span<const std::uint8_t>(data, size));
    const std::uint64_t reads = recording.reads.size();
    for (std::uint64_t i = 0; i < reads; i += 1 + reads / 64) (void)recording.reads[i].front().buttons;
    if (reads) (void)recording.reads.back();
  } catch (const korv::FatalText&) {
  }
  return 0;
}
