/*
 * Parses each built-in code text on the first call for its set and keeps the codes in a
 * function-local static, so later calls return a reference to that same vector.
 */
#include "replay/embedded_codes.h"

#include <fmt/format.h>

#include "base/payloads.h"
#include "replay/code_text.h"

namespace korv::replay {

namespace {

std::vector<PatchCode> parsed(std::string_view name, std::string_view text) {
  auto codes = parse_code_text(text);
  if (auto* error = std::get_if<CodeListError>(&codes))
    vozaz(fmt::format("built-in {} codes: {}", name, error->description));
  // By this point the variant must hold the codes, or std::get throws.
  return std::get<std::vector<PatchCode>>(std::move(codes));
}

}  // namespace

const std::vector<PatchCode>& bootloader_codes() {
  static const std::vector<PatchCode> codes = parsed("bootloader", bootloader_text());
  return codes;
}

const std::vector<PatchCode>& playback_codes() {
  static const std::vector<PatchCode> codes = parsed("playback", playback_text());
  return codes;
}

}  // namespace korv::replay
