#pragma once
// The system's own file chooser (GTK's elsewhere than on Windows).
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "run/dialogs.h"

namespace korv::run {

// Nothing when the player cancels or no chooser can be shown.
std::optional<std::filesystem::path> choose_file_natively(std::string_view title, std::span<const FileFilter> filters);

}  // namespace korv::run
