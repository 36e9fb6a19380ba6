// libFuzzer target for code texts (or, with KORV_FUZZ_CODE_LIST, code lists
// in their binary form). What reads must write back as it was read: a text's
// codes as the list they make, a list's codes as its bytes up to its end.
#include <algorithm>
#include <cstdlib>
#include <span>
#include <string_view>

#include "replay/code_text.h"
#include "replay/patch_codes.h"

namespace replay = korv::replay;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
#ifdef KORV_FUZZ_CODE_LIST
  const std::span<const std::uint8_t> input(data, size);
  auto decoded = replay::decode_code_list(input);
  if (auto* codes = std::get_if<std::vector<replay::PatchCode>>(&decoded)) {
    const std::vector<std::uint8_t> bytes = replay::encode_code_list(*codes);
    if (bytes.size() > input.size() || !std::equal(bytes.begin(), bytes.end(), input.begin())) std::abort();
  }
#else
  auto parsed = replay::parse_code_text(std::string_view(reinterpret_cast<const char*>(data), size));
  if (auto* codes = std::get_if<std::vector<replay::PatchCode>>(&parsed)) {
    auto again = replay::decode_code_list(replay::encode_code_list(*codes));
    auto* same = std::get_if<std::vector<replay::PatchCode>>(&again);
    if (same == nullptr || same->size() != codes->size()) std::abort();
    replay::DeviceCodes sets;
    sets.playback.codes = *codes;
    replay::patch_code_ranges(sets);
    replay::patch_calling_inserts(sets);
    replay::build_patch_list(sets);
  }
#endif
  return 0;
}
