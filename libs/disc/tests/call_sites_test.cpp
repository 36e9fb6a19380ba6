// Call sites of a guest function in the executable's text sections, over
// encodings made by the assembler.
#include <gtest/gtest.h>

#include "disc/call_sites.h"
#include "testing/guest_code.h"
#include "base/ints.h"

const korv::testing::GuestCode& guest_code_call_sites();

namespace korv::disc_tests {
namespace {

disc::Dol dol_of_guest_code() {
  const korv::testing::GuestCode& code = guest_code_call_sites();
  disc::Dol dol{};
  dol.bytes.assign(0x100, 0);
  u32 size = static_cast<u32>(code.bytes.size());
  dol.bytes.insert(dol.bytes.end(), code.bytes.begin(), code.bytes.end());
  // The same words again as data, where they are not code.
  dol.bytes.insert(dol.bytes.end(), code.bytes.begin(), code.bytes.end());
  dol.sections = {{0x100, code.base, size, false}, {0x100 + size, code.base + 0x1000, size, true}};
  return dol;
}

TEST(CallSitesTest, CallsWithTheLinkBitAndARelativeTarget) {
  const korv::testing::GuestCode& code = guest_code_call_sites();
  disc::Dol dol = dol_of_guest_code();
  // Forward and backward displacements; `b`, `bla` and the copy in the data
  // section are not calls of `target`.
  EXPECT_EQ(disc::find_call_sites(dol, code.symbol("target")),
            (std::vector<u32>{code.symbol("before"), code.symbol("other_call")}));
  EXPECT_EQ(disc::find_call_sites(dol, code.symbol("other")),
            std::vector<u32>{code.symbol("absolute_call")});
  EXPECT_TRUE(disc::find_call_sites(dol, code.symbol("after")).empty());
  // `bla -8` names the absolute address 0xFFFFFFF8.
  EXPECT_TRUE(disc::find_call_sites(dol, 0xFFFFFFF8).empty());
}

}  // namespace
}  // namespace korv::disc_tests
