// The system's open-file dialog.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "run/native_file_dialog.h"

namespace korv::run {
namespace {

// Converts UTF-8 to UTF-16 in two calls, the first measuring and the second filling. Empty text
// returns early because MultiByteToWideChar fails on a zero length.
std::wstring wide(std::string_view text) {
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring out(std::size_t(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), out.data(), length);
  return out;
}

// "Name\0*.a;*.b\0...\0\0": pairs of a shown name and its patterns.
std::wstring filter_list(std::span<const FileFilter> filters) {
  std::wstring list;
  for (const FileFilter& filter : filters) {
    list += wide(filter.name);
    list += L'\0';
    for (std::size_t i = 0; i < filter.extensions.size(); ++i) {
      if (i > 0) list += L';';
      // The lone "*" becomes "*.*". A filter named Disc with iso and gcm gives
      // "Disc\0*.iso;*.gcm\0".
      list += filter.extensions[i] == "*" ? L"*.*" : L"*." + wide(filter.extensions[i]);
    }
    list += L'\0';
  }
  // Together with the null that closes the last pair, this makes the double null that ends the
  // list.
  list += L'\0';
  return list;
}

}  // namespace

std::optional<std::filesystem::path> choose_file_natively(std::string_view title, std::span<const FileFilter> filters) {
  const std::wstring title_text = wide(title);
  // The dialog structure only points at these strings and the name buffer, so all three must
  // outlive the call.
  const std::wstring filter_text = filter_list(filters);
  // The leading null also tells the dialog that there is no initial file name.
  std::vector<wchar_t> name(32768, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.lpstrFilter = filter_text.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = DWORD(name.size());
  dialog.lpstrTitle = title_text.c_str();
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
  // Cancelling and failing both return zero here, so the caller cannot tell them apart.
  if (!GetOpenFileNameW(&dialog)) return std::nullopt;
  return std::filesystem::path(name.data());
}

}  // namespace korv::run
