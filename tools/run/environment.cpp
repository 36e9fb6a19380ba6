/*
 * Looks up environment variables, on Windows as wide text that is converted to UTF-8 and elsewhere
 * as bytes that are checked to be UTF-8. Values are returned as copies, so callers hold no pointer
 * into the environment.
 */
#include "run/environment.h"

#include <cstdlib>

#include "run/utf8_text.h"

#ifdef _WIN32
#include <vector>
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace korv::run {

#ifdef _WIN32
std::optional<std::string> env_text(const char* name) {
  std::wstring wide_name(name, name + std::char_traits<char>::length(name));
  const DWORD needed = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
  if (needed == 0) return std::nullopt;  // not set (a set, empty value needs 1 for its NUL)
  std::vector<wchar_t> value(needed);
  const DWORD length = GetEnvironmentVariableW(wide_name.c_str(), value.data(), needed);
  // The size from the first call counts the NUL and this length does not: abc gives 4, then 3. A
  // length of 4 or more would mean the value grew between the calls.
  if (length >= needed) return std::nullopt;
  std::string text;
  if (!utf8_from_wide_strict(std::wstring_view(value.data(), length), text)) return std::nullopt;
  return text;
}
#else
std::optional<std::string> env_text(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !is_valid_utf8(value)) return std::nullopt;
  return std::string(value);
}
#endif

bool switch_setting(const char* name) {
#ifdef _WIN32
  // A set, empty value needs 1 for its NUL.
  std::size_t needed = 0;
  return getenv_s(&needed, nullptr, 0, name) == 0 && needed != 0;
#else
  return std::getenv(name) != nullptr;
#endif
}

}  // namespace korv::run
