// The rules' self-destruct score (a signed byte: 0, -1 or -2) read by the
// score pop-ups through the match controller's accessor, both ported and
// nothing standing in between: a byte at or above 0x80 reaches the pop-ups
// negative, and only -1 and -2 choose their own pop-ups.
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::self_destruct_score_contract {
namespace {

constexpr u32 kScore = 0x8016AEC8, kPopUp = 0x802F7C30, kPopUpWithFollowUp = 0x802F7D08;
constexpr u32 kMake = 0x802F77F8, kSetupProc = 0x8038FD54;
constexpr u32 kScoreByte = 0x8046DB68 + 0x0C;

struct Byte {
  u8 stored;
  const char* pop_up;  // the sites of the pop-up's two calls
  const char* with_follow_up;
};
// -1 and -2 have pop-ups of their own; every other byte, 0xFF's unsigned
// reading 255 included, the plain one of each entry point (none for the first).
constexpr Byte kBytes[] = {
    {0x00, "", "make@5 proc@6"},
    {0x01, "", "make@5 proc@6"},
    {0x7F, "", "make@5 proc@6"},
    {0x80, "", "make@5 proc@6"},
    {0xFD, "", "make@5 proc@6"},
    {0xFE, "make@3 proc@4", "make@3 proc@4"},
    {0xFF, "make@1 proc@2", "make@1 proc@2"},
};

struct Scene {
  testing::PortFixture f;
  Scene() {
    f.register_unit("vantor/gm/gmvs");
    f.register_unit("vantor/if/if_2F72");
    plant_calls(f, kPopUp, {kScore, kMake, kSetupProc, kMake, kSetupProc});
    plant_calls(f, kPopUpWithFollowUp, {kScore, kMake, kSetupProc, kMake, kSetupProc, kMake, kSetupProc});
    f.stub(kMake, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80A00000; });
    f.stub(kSetupProc);
  }
  // "make@SITE proc@SITE" for the calls of `fn`.
  std::string sites(u32 fn) {
    std::string out;
    for (const auto& c : f.calls())
      out += fmt::format("{}{}@{}", out.empty() ? "" : " ", c.target == kMake ? "make" : "proc", (c.lr - fn) / 4 - 1);
    return out;
  }
};

TEST(SelfDestructScoreContract, OnlyMinusOneAndMinusTwoChooseTheirPopUps) {
  for (const Byte& b : kBytes) {
    SCOPED_TRACE(int(b.stored));
    Scene s;
    s.f.set_u8(kScoreByte, b.stored);
    s.f.cpu().regs.gpr[3] = 1;
    s.f.call(kPopUp);
    EXPECT_EQ(s.sites(kPopUp), b.pop_up);
    s.f.clear_calls();
    s.f.cpu().regs.gpr[3] = 1;
    s.f.call(kPopUpWithFollowUp);
    EXPECT_EQ(s.sites(kPopUpWithFollowUp), b.with_follow_up);
  }
}

}  // namespace
}  // namespace korv::game::self_destruct_score_contract
