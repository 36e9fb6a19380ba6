// libFuzzer target for call corpora: the input is a corpus file. It reads
// as saved calls or is refused, the calls give back its bytes, and each call
// decompresses to a capture or to nothing.
#include <cstdlib>
#include <span>
#include <variant>
#include <vector>

#include "rt/call_capture_file.h"
#include "run/call_corpus.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const korv::u8> bytes(data, size);
  const auto parsed = korv::run::parse_corpus(bytes);
  if (const auto* calls = std::get_if<std::vector<korv::run::SavedCall>>(&parsed)) {
    const std::vector<korv::u8> again = korv::run::corpus_bytes(*calls);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) std::abort();
    for (const korv::run::SavedCall& call : *calls) (void)korv::rt::decompress_call_capture(call);
  }
  return 0;
}
