/*
 * Checks which byte strings pass as UTF-8 and how the text of an environment variable is read. The
 * table puts is_valid_utf8 through good and malformed sequences; the second test, left out on
 * Windows, sends similar bytes through the process environment, where env_text gives nothing for a
 * malformed value.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "run/environment.h"
#include "run/utf8_text.h"

namespace korv::run {
namespace {

TEST(Utf8Text, WellFormedOnly) {
  struct Row {
    const char* text;
    bool valid;
  };
  const Row rows[] = {
      {"", true},
      {"disc.iso", true},
      {"d\xC3\xA9j\xC3\xA0 vu \xE2\x80\xA6 \xF0\x9F\x8E\xAE", true},  // 2-, 3- and 4-byte sequences
      {"\xF4\x8F\xBF\xBF", true},                                       // U+10FFFF
      {"\xFF", false},
      {"\x80", false},                  // a lone continuation byte
      {"\xC3", false},                  // cut short
      {"\xE2\x80", false},              // cut short
      {"\xC0\xAF", false},              // overlong "/"
      {"\xE0\x80\xAF", false},          // overlong "/"
      {"\xED\xA0\x80", false},          // a surrogate
      {"\xF4\x90\x80\x80", false},      // above U+10FFFF
      {"ok\xC3(", false},               // bad continuation
  };
  for (const Row& row : rows) EXPECT_EQ(is_valid_utf8(row.text), row.valid) << ::testing::PrintToString(row.text);
}

#ifndef _WIN32
TEST(Environment, TextNeedsToBeSetAndValidUnicode) {
  const char* name = "KORV_TEST_SETTING";
  unsetenv(name);
  EXPECT_EQ(env_text(name), std::nullopt);
  // A variable set to nothing is still set: it gives an empty string, while an unset one gives no
  // value.
  setenv(name, "", 1);
  EXPECT_EQ(env_text(name), std::string());
  setenv(name, "images/d\xC3\xA9j\xC3\xA0.iso", 1);
  EXPECT_EQ(env_text(name), std::string("images/d\xC3\xA9j\xC3\xA0.iso"));
  setenv(name, "images/\xE9t\xE9.iso", 1);  // Latin-1 bytes
  EXPECT_EQ(env_text(name), std::nullopt);
  // The environment belongs to the whole process, so the name is cleared for later tests.
  unsetenv(name);
}
#endif

}  // namespace
}  // namespace korv::run
