// The host accessors of an entity's attached object and user data, and the
// thunks that call the assertion and the random integer with their
// argument registers set.
#include <gtest/gtest.h>

#include "game/shared/call_thunks.h"
#include "game/shared/gobj_accessors.h"
#include "sub8_engine.h"
#include "testing/fatal_text.h"

namespace korv::game::sub8 {
namespace {

using Calls = std::vector<std::vector<u32>>;

TEST(GObjAccessors, ReadTheObjectAndUserDataWordsWithTheGuestRules) {
  Engine e({});
  constexpr u32 G = 0x80520000;
  e.w32(G + 40, 0x80530000);
  e.w32(G + 44, 0x80540000);
  EXPECT_EQ(gobj_object(e.cpu(), G), 0x80530000u);
  EXPECT_EQ(gobj_user_data(e.cpu(), G), 0x80540000u);
  e.w32(G + 40, 0);
  e.w32(G + 44, 0);
  EXPECT_EQ(gobj_object(e.cpu(), G), 0u) << "never followed";
  EXPECT_EQ(gobj_user_data(e.cpu(), G), 0u);
  // Through the uncached mirror and in the locked-cache window.
  e.w32(G + 40, 0x11111111);
  EXPECT_EQ(gobj_object(e.cpu(), 0xC0520000), 0x11111111u);
  rt::write32(e.cpu(), 0xE0000100 + 44, 0x22222222);
  EXPECT_EQ(gobj_user_data(e.cpu(), 0xE0000100), 0x22222222u);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { gobj_object(e.cpu(), 0); }), "unmapped read of 4 bytes at 0x00000028");
  EXPECT_EQ(korv::testing::fatal_text_of([&] { gobj_user_data(e.cpu(), 0); }),
            "unmapped read of 4 bytes at 0x0000002C");
  EXPECT_TRUE(e.fixture().calls().empty());
}

TEST(CallThunks, CallTheAssertionWithItsThreeArguments) {
  Engine e({});
  e.stub(fn::assert_);
  call___assert(e.cpu(), 0x80700000, 123, 0x80700100);
  EXPECT_EQ(e.calls_to(fn::assert_, 3), (Calls{{0x80700000, 123, 0x80700100}}));
}

TEST(CallThunks, TheRandomIntegerOfZeroIsZeroAndStillAdvancesTheSeed) {
  Engine e({"tulcore/baselib/random"});
  e.w32(0x804D5F94, 0x804D5F90);
  e.w32(0x804D5F90, 0);
  EXPECT_EQ(call_TUL_Randi(e.cpu(), 0), 0u);
  EXPECT_EQ(e.r32(0x804D5F90), 2531011u);
  EXPECT_EQ(call_TUL_Randi(e.cpu(), 1000), ((2531011u * 214013u + 2531011u) >> 16) * 1000 / 65536);
}

}  // namespace
}  // namespace korv::game::sub8
