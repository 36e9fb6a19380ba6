/*
 * Turns a DiscError into text. DiscError::text hands the payload to std::visit, which picks the
 * TextOf overload for the alternative held; ready-made texts are returned as they are, and the
 * others are formatted from the error's fields.
 */
#include "disc/error.h"

#include <fmt/format.h>

#include "disc/open_disc.h"

namespace korv::disc {
namespace {

// Needs an overload for each alternative of Payload: std::visit does not compile when one has no
// match, so a new kind of error must be added here too.
struct TextOf {
  std::string operator()(const DiscError::Disc& e) const { return e.text; }
  std::string operator()(const DiscError::Io& e) const { return e.error.text; }
  std::string operator()(const DiscError::Unmapped& e) const {
    return fmt::format("unmapped access of {} bytes at 0x{:08X}", e.size, e.address);
  }
  std::string operator()(const DiscError::WrongGame& e) const {
    return fmt::format("not Vantor NTSC 1.02: found {} revision {}", e.game_id, e.revision);
  }
  std::string operator()(const DiscError::WrongExecutable& e) const {
    return fmt::format("main.dol has SHA-1 {}, expected {}", e.found_sha1, kExpectedMainDolSha1);
  }
  std::string operator()(const DiscError::InvalidDol& e) const {
    return fmt::format("invalid DOL: {}", e.reason);
  }
  std::string operator()(const DiscError::InvalidFst& e) const {
    return fmt::format("invalid file system table: {}", e.reason);
  }
  std::string operator()(const DiscError::NoFile& e) const {
    return fmt::format("no file at {} on the disc", e.path);
  }
};

}  // namespace

std::string DiscError::text() const { return std::visit(TextOf{}, payload); }

}  // namespace korv::disc
