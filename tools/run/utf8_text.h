#pragma once
// UTF-8 text checks shared by the command line and the environment readers.
#include <filesystem>
#include <string>
#include <string_view>

namespace korv::run {

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool is_valid_utf8(std::string_view text);

// `text` without the Unicode white space at both ends. Bytes that are not
// well-formed UTF-8 are kept.
std::string_view trim_white_space(std::string_view text);

// Arguments and settings are UTF-8 text; Windows paths need to be told so.
// A Windows path's unpaired surrogates become U+FFFD in its text; elsewhere
// a path's text is its bytes, so that it still opens.
std::filesystem::path path_from_utf8(const std::string& text);
std::string utf8_from_path(const std::filesystem::path& path);

#ifdef _WIN32
// UTF-16 from the system as UTF-8. Lossy replaces unpaired surrogates with
// U+FFFD; strict gives false for them.
std::string utf8_from_wide_lossy(std::wstring_view text);
bool utf8_from_wide_strict(std::wstring_view text, std::string& out);
#endif

}  // namespace korv::run
