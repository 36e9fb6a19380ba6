#pragma once
// The native dialogs the program shows a player: a message with buttons and
// a file chooser. Behind an interface, so that tests answer them.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ints.h"

namespace korv::run {

enum class MessageLevel : u8 { info, error };

// Files whose names end in "." and one of the extensions, or any file for
// the extension "*".
struct FileFilter {
  std::string_view name;
  std::vector<std::string_view> extensions;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A modal message; the index of the button chosen, or nothing when the
  // message was closed otherwise (or could not be shown).
  virtual std::optional<std::size_t> message(MessageLevel level, std::string_view title, std::string_view text,
                                             std::span<const std::string_view> buttons) = 0;
  // A modal file chooser; nothing when the player cancels.
  virtual std::optional<std::filesystem::path> choose_file(std::string_view title,
                                                           std::span<const FileFilter> filters) = 0;
};

// The system's dialogs.
Dialogs& native_dialogs();

// The error icon, the title "korvane", `text` and one "OK" button; returns
// once it is dismissed.
void show_error_dialog(Dialogs& dialogs, std::string_view text);

}  // namespace korv::run
