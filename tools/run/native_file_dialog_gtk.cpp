// GTK's file chooser, native to the desktop where a portal offers one.
#include <gtk/gtk.h>

#include <cctype>
#include <string>

#include "run/native_file_dialog.h"

namespace korv::run {
namespace {

// "*.iso" matching any case: "*.[iI][sS][oO]".
std::string any_case_pattern(std::string_view extension) {
  if (extension == "*") return "*";
  std::string pattern = "*.";
  for (const char c : extension) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) {
      pattern += '[';
      pattern += char(std::tolower(u));
      pattern += char(std::toupper(u));
      pattern += ']';
    } else {
      pattern += c;
    }
  }
  return pattern;
}

}  // namespace

std::optional<std::filesystem::path> choose_file_natively(std::string_view title, std::span<const FileFilter> filters) {
  if (!gtk_init_check(nullptr, nullptr)) return std::nullopt;
  const std::string title_text(title);
  GtkFileChooserNative* chooser =
      gtk_file_chooser_native_new(title_text.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
  for (const FileFilter& filter : filters) {
    GtkFileFilter* gtk_filter = gtk_file_filter_new();
    gtk_file_filter_set_name(gtk_filter, std::string(filter.name).c_str());
    for (const std::string_view extension : filter.extensions)
      gtk_file_filter_add_pattern(gtk_filter, any_case_pattern(extension).c_str());
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), gtk_filter);  // the chooser owns it now
  }
  std::optional<std::filesystem::path> chosen;
  if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
    if (gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser))) {
      chosen = std::filesystem::path(name);
      g_free(name);
    }
  }
  g_object_unref(chooser);
  // Lets the chooser's window go before anything else is shown.
  while (gtk_events_pending()) gtk_main_iteration();
  return chosen;
}

}  // namespace korv::run
