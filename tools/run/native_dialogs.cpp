// Messages through SDL's message box, on every system; the file chooser is
// each system's own (native_file_dialog.h).
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "run/dialogs.h"
#include "run/native_file_dialog.h"

namespace korv::run {
namespace {

// Shows messages through SDL and passes file choosing on to choose_file_natively. A button's id is
// its index in the caller's span, so the answer can be returned as that index.
class NativeDialogs final : public Dialogs {
 public:
  std::optional<std::size_t> message(MessageLevel level, std::string_view title, std::string_view text,
                                     std::span<const std::string_view> buttons) override {
    // The views need not end in a null character, while SDL takes C strings, so owned copies are
    // kept until the box closes.
    const std::string title_text(title), body(text);
    // This vector is complete before any c_str pointer is taken from it; growing it later could
    // leave those pointers dangling.
    std::vector<std::string> captions(buttons.begin(), buttons.end());
    std::vector<SDL_MessageBoxButtonData> data;
    for (std::size_t i = 0; i < captions.size(); ++i) {
      Uint32 flags = 0;
      // Return picks the first button and Escape the last. A single button gets both flags.
      if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
      if (i + 1 == captions.size()) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
      data.push_back({flags, int(i), captions[i].c_str()});
    }
    const Uint32 kind = level == MessageLevel::error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    const SDL_MessageBoxData box{kind | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT, nullptr, title_text.c_str(),
                                 body.c_str(), int(data.size()), data.data(), nullptr};
    int chosen = -1;
    // The id stays negative when the box is closed without a button, so that and an SDL failure
    // both give nothing.
    if (SDL_ShowMessageBox(&box, &chosen) != 0 || chosen < 0) return std::nullopt;
    return std::size_t(chosen);
  }

  std::optional<std::filesystem::path> choose_file(std::string_view title,
                                                   std::span<const FileFilter> filters) override {
    return choose_file_natively(title, filters);
  }
};

}  // namespace

Dialogs& native_dialogs() {
  static NativeDialogs dialogs;
  return dialogs;
}

}  // namespace korv::run
