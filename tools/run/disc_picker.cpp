/*
 * Turns a start without arguments into a full argument list. The remembered path is probed first;
 * only when it gives no usable image does the welcome loop ask, and what that returns has passed
 * the same probe. The card and disc.txt are written after there is a choice, so quitting leaves
 * the folder untouched. A failure to write either is shown in a dialog and the run goes on.
 */
#include "run/disc_picker.h"

#include <fmt/format.h>

#include <cstdlib>
#include <system_error>

#include "disc/check.h"
#include "base/payloads.h"
#include "base/fatal_hook.h"
#include "run/file_io.h"
#include "run/settings_folder.h"
#include "run/utf8_text.h"
#include "run/vozaz_dialog.h"
#include "sdk/card_format.h"

namespace korv::run {
namespace {

// ask_for_image goes on only for index 0, so the browse button must stay first.
constexpr std::string_view kWelcomeButtons[] = {"Browse\u2026", "Quit"};
constexpr std::string_view kWelcome =
    "korvane plays Vorsh Vantor from your own copy of the game.\n\n"
    "Choose a disc image of Vantor, NTSC version 1.02 (game ID VNTR77, revision 2), such as an .iso or .rvz file. "
    "korvane remembers it, so you only do this once.";
constexpr std::string_view kChooserTitle = "Choose your Vorsh Vantor disc image (NTSC 1.02)";
// The filters only narrow what the chooser lists; the probe decides whether a file is accepted.
const FileFilter kDiscFilters[] = {
    {"Disc images", {"iso", "gcm", "rvz", "ciso", "gcz", "wbfs", "nfs"}},
    {"All files", {"*"}},
};

// The remembered image, or the note for the welcome message when there is
// one that no longer opens.
struct Remembered {
  // When this and the note are both empty, nothing usable was remembered and the welcome message
  // appears without an explanation.
  std::optional<std::filesystem::path> choice;
  std::string note;
};

Remembered read_remembered(const std::filesystem::path& disc_txt, const PickerServices& services) {
  const auto bytes = read_file_bytes(disc_txt);
  const auto* content = std::get_if<std::vector<std::uint8_t>>(&bytes);
  // A disc.txt that is missing or cannot be read counts as a first start, not as an error.
  if (!content) return {};
  const std::string text(content->begin(), content->end());
  // Text that is not UTF-8 is dropped before it can become a path or part of a message.
  if (!is_valid_utf8(text)) return {};
  // Trimming keeps a line end after the path, as a text editor may leave, from becoming part of
  // the file name.
  const std::string remembered(trim_white_space(text));
  const std::filesystem::path path = path_from_utf8(remembered);
  if (!services.probe(path)) return {path, {}};
  return {std::nullopt,
          fmt::format("The disc image korvane played before can't be opened anymore:\n{}\n\n", remembered)};
}

// The welcome loop: nothing when the player quits.
std::optional<std::filesystem::path> ask_for_image(std::string note, const PickerServices& services) {
  for (;;) {
    const std::string text = note + std::string(kWelcome);
    // A closed message gives an empty optional, which also differs from 0, so it quits just as the
    // second button does.
    if (services.dialogs.message(MessageLevel::info, "korvane", text, kWelcomeButtons) != 0) return std::nullopt;
    const std::optional<std::filesystem::path> chosen = services.dialogs.choose_file(kChooserTitle, kDiscFilters);
    // Cancelling the chooser leads back to the welcome message with the same note, not out of the
    // program.
    if (!chosen) continue;
    const std::optional<std::string> problem = services.probe(*chosen);
    if (!problem) return chosen;
    // Replaces the earlier note, so the message explains only the latest refusal.
    note = fmt::format("{} isn't a disc korvane can play ({}).\n\n", utf8_from_path(*chosen), *problem);
  }
}

void make_card_if_missing(const std::filesystem::path& folder, const std::filesystem::path& card, Dialogs& dialogs) {
  // An existing card is left alone whatever it holds, since writing a fresh one would wipe its
  // saves.
  if (file_exists(card)) return;
  std::error_code ignored;
  // The error can be ignored here: without the folder the write below fails and reports it.
  std::filesystem::create_directories(folder, ignored);
  const auto written = write_file_bytes(card, sdk::format_memory_card());
  if (const FileError* error = std::get_if<FileError>(&written))
    show_error_dialog(dialogs, fmt::format("Couldn't make a memory card at {}: {}", utf8_from_path(card), error->text));
}

void remember(const std::filesystem::path& folder, const std::filesystem::path& choice, Dialogs& dialogs) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Holds the folder's error if there is one; otherwise a failed write replaces it below. A folder
  // that already exists is not an error.
  std::string why = error.message();
  if (!error) {
    const std::string text = utf8_from_path(choice);
    const std::span<const u8> bytes(reinterpret_cast<const u8*>(text.data()), text.size());
    const auto written = write_file_bytes(folder / "disc.txt", bytes);
    if (const FileError* failure = std::get_if<FileError>(&written)) {
      why = failure->text;
    } else {
      return;
    }
  }
  show_error_dialog(dialogs, fmt::format("Couldn't keep settings in {}: {}", utf8_from_path(folder), why));
}

std::optional<std::string> probe_problem(const std::filesystem::path& path) {
  const auto disc = disc::probe_disc_image(path);  // closed again at once
  if (disc) return std::nullopt;
  return disc.error().text();
}

}  // namespace

std::variant<std::vector<std::string>, PickerQuit> choose_disc_image(const std::string& program,
                                                                    const std::filesystem::path& folder,
                                                                    const PickerServices& services) {
  Remembered remembered = read_remembered(folder / "disc.txt", services);
  std::optional<std::filesystem::path> choice = std::move(remembered.choice);
  if (!choice) choice = ask_for_image(std::move(remembered.note), services);
  if (!choice) return PickerQuit{};

  const std::filesystem::path card = folder / "card.raw";
  make_card_if_missing(folder, card, services.dialogs);
  // This runs for a remembered image too, so disc.txt is rewritten on each start that gets this
  // far.
  remember(folder, *choice, services.dialogs);

  std::vector<std::string> args{program, utf8_from_path(*choice), "--window", "--card", utf8_from_path(card)};
  std::error_code ignored;
  // With the error code overload a missing folder simply gives false instead of throwing.
  if (std::filesystem::is_directory(folder / "recordings", ignored)) {
    args.emplace_back("--record");
    args.push_back(utf8_from_path(folder / "recordings" / recording_file_name(services.now())));
  }
  return args;
}

std::optional<std::vector<std::string>> pick_disc_image(std::span<const std::string> process_args) {
  // The first argument is the program path, so a size of 0 or 1 means the user gave none.
  if (process_args.size() > 1) return std::nullopt;
  Dialogs& dialogs = native_dialogs();
  // Installed before the settings folder is looked up, so that a fatal error from here on already
  // reaches the hook.
  set_fatal_hook(vozaz_hook(dialogs));
  const PickerServices services{dialogs, probe_problem, [] { return std::chrono::system_clock::now(); }};
  const std::string program = process_args.empty() ? std::string() : process_args.front();
  auto picked = choose_disc_image(program, settings_folder(process_env_path), services);
  if (std::holds_alternative<PickerQuit>(picked)) std::exit(0);
  return std::get<std::vector<std::string>>(std::move(picked));
}

}  // namespace korv::run
