// The colour state of a lit particle: the channel's material and ambient
// colours (the ambient scaled by the primitive colour and the ambient light)
// and TEV colour 3 (the material colour, its alpha scaled by the primitive alpha).
#include "sub40_psdisp_paths.h"

namespace korv::game::sub40_tests {
namespace {

class Sub40LitColour : public Sub40Paths {
 protected:
  Sub40LitColour() {
    f.set_u32(P + 22, 0x55667788);  // environment colour
    f.set_u8(P + 124, 0x90);        // material grey and alpha
    f.set_u8(P + 125, 0x70);
    f.set_u8(P + 126, 0xC0);        // ambient grey and alpha
    f.set_u8(P + 127, 0x50);
  }
  // The colour calls as "name(register, buffer) = colour"; of the channel
  // colours only red, green and blue, the part compared with the cache.
  std::vector<std::string> colour_calls(size_t from) {
    std::vector<std::string> out;
    size_t k = 0;
    for (size_t i = from; i < f.calls().size(); ++i) {
      const auto& c = f.calls()[i];
      const char* name = c.target == at::GXSetChanMatColor   ? "ChanMat"
                         : c.target == at::GXSetChanAmbColor ? "ChanAmb"
                         : c.target == at::GXSetTevColor     ? "TevColor"
                                                             : nullptr;
      if (!name) continue;
      const u32 colour = colours.at(k++);
      out.push_back(c.target == at::GXSetTevColor
                        ? fmt::format("{}({}, sp+{}) = {:08x}", name, c.arg(3), c.arg(4) - kSp, colour)
                        : fmt::format("{}({}, sp+{}) = {:06x}", name, c.arg(3), c.arg(4) - kSp, colour >> 8));
    }
    return out;
  }
};

TEST_F(Sub40LitColour, ChannelAndTevColoursOfALitParticle) {
  struct Case {
    const char* name;
    u32 flags;
    u32 light;
    std::vector<std::string> expected;
    std::vector<u32> multiplied;
  };
  const std::vector<Case> cases = {
      // C = the primitive colour; A's red, green, blue scaled by it: (0xC0 * 0x11) >> 8 = 0x0C, ...
      // M's alpha scaled by the primitive alpha: (0x70 * 0x44) >> 8 = 0x1D. TEV colours 1 and 2 untouched.
      {"primitive colour, ambient light",
       0xC0000000,
       0x807A0000,
       {"ChanMat(0, sp+1736) = 112233", "ChanAmb(0, sp+1740) = 0c1926", "TevColor(3, sp+1720) = 9090901d"},
       {0x0C192650}},
      // C = white, the same as the cache: no material call; no light: A's colour is black.
      {"environment colour, no light",
       0xC0000080,
       0,
       {"ChanAmb(0, sp+1740) = 000000", "TevColor(1, sp+1704) = 11223344", "TevColor(2, sp+1708) = 55667788",
        "TevColor(3, sp+1716) = 90909070"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The caches as a fresh game leaves them, so that each case sends what differs from them.
    for (const auto& [addr, value] : {std::pair{0x804D7934u, 0xFFFFFFFFu}, {0x804D7938u, 0xFFFFFFFFu},
                                      {0x804D793Cu, 0xFFFFFFFFu}, {0x804D7940u, 0u}, {0x804D7944u, 0xFFFFFFFFu}})
      f.set_u32(addr, value);
    const size_t before = f.calls().size();
    colours.clear();
    multiplied.clear();
    ambient_light = c.light;
    f.set_u32(P + 4, c.flags);
    f.set_u8(at::psFrameNum, u8(rt::read8(f.cpu(), at::psFrameNum) + 1));
    draw(1, 2);
    ASSERT_FALSE(stopped);
    // The frame set-up sends the five cached colours first; the particle's follow.
    std::vector<std::string> calls = colour_calls(before);
    ASSERT_GE(calls.size(), 5u);
    calls.erase(calls.begin(), calls.begin() + 5);
    EXPECT_EQ(calls, c.expected);
    EXPECT_EQ(multiplied, c.multiplied);
    const auto mul = f.calls_to(0x8037A780);
    if (c.light) {
      ASSERT_FALSE(mul.empty());
      EXPECT_EQ(mul.back().arg(3), kSp + 1728);
      EXPECT_EQ(mul.back().arg(4), c.light + 16);
      EXPECT_EQ(mul.back().arg(5), kSp + 1728);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub40_tests
