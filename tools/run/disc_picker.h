#pragma once
// A start without arguments: the disc image is asked for once, remembered
// in the settings folder, and the run goes on as if started with it, the
// window, the settings folder's memory card and, when the player made a
// "recordings" folder there, a new input recording.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "run/dialogs.h"

namespace korv::run {

// What the picker reaches outside the settings folder.
struct PickerServices {
  Dialogs& dialogs;
  // Nothing when the image is the supported game, else why not.
  std::function<std::optional<std::string>(const std::filesystem::path&)> probe;
  std::function<std::chrono::system_clock::time_point()> now;
};

// The player chose "Quit" (or closed the message): nothing was written.
struct PickerQuit {};

// Takes "disc.txt" in `folder` when it names a playable image, else shows
// the welcome message and the file chooser until one is chosen; makes
// "card.raw" when there is none and remembers the choice (failures are
// shown and passed over). Gives the run's arguments: `program`, the disc,
// "--window", "--card" and the card, then "--record" and a new recording
// when "recordings" is a folder.
std::variant<std::vector<std::string>, PickerQuit> choose_disc_image(const std::string& program,
                                                                    const std::filesystem::path& folder,
                                                                    const PickerServices& services);

// main's picker: nothing when the process has arguments besides the program
// path. Otherwise it installs the dialog's fatal-error hook and asks with
// the system's dialogs; a player who quits ends the process with 0.
std::optional<std::vector<std::string>> pick_disc_image(std::span<const std::string> process_args);

}  // namespace korv::run
