// Colour channels: one channel through the cache, with its colours compared
// over the components its id sets, a list and the channel count, the
// invalidation, the animation of a channel's colours, and the channels a
// render mode chooses from the active lights.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "sub10_render.h"

namespace korv::game::sub10 {
namespace {

using namespace st;
using Calls = std::vector<std::vector<u32>>;

// The cache at kPrevCh holds 192 bytes, four records of 48 bytes with the layout that put_chan
// writes. The tests find a channel's control fields in record chan & 3 and its colours in record
// chan & 1. Each invalid flag is a pair of words, also indexed by chan & 1.
constexpr u32 kPrevCh = 0x80405BC8, kInvalidPrevCh = 0x80405D68, kAmbInvalid = 0x804D7604, kMatInvalid = 0x804D760C,
              kPrevNumChans = 0x804D7600;
constexpr u32 kChan = 0x80650000, kChan2 = 0x80650040;

// The tests fill this by position, so the order of the fields matters: a list of three values
// gives id, ambient and material and leaves lighting on with both colour sources 0.
struct Chan {
  u32 chan;
  u32 amb, mat;  // R, G, B, A as one word
  u8 enable = 1;
  u32 amb_src = 0, mat_src = 0, mask = 0x13, diff = 2, attn = 1;
};

// Writes a description as big-endian words, so enable, shifted to the top byte, lands at offset
// 0x14. The word at 8 and the three bytes behind enable get 0xEE, a filler that would show in a
// logged call if it were taken for a value.
void put_chan(RenderMachine& m, u32 at, const Chan& c, u32 next = 0) {
  m.w32(at, next);
  m.w32(at + 4, c.chan);
  m.w32(at + 8, 0xEEEEEEEE);
  m.w32(at + 0x0C, c.amb);
  m.w32(at + 0x10, c.mat);
  m.w32(at + 0x14, u32(c.enable) << 24 | 0xEEEEEE);
  m.w32(at + 0x18, c.amb_src);
  m.w32(at + 0x1C, c.mat_src);
  m.w32(at + 0x20, c.mask);
  m.w32(at + 0x24, c.diff);
  m.w32(at + 0x28, c.attn);
}

// The id is passed apart from c, whose own chan and colours are ignored, so a list such as {0, 0,
// 0, 0} is enough to describe lighting off with the default mask.
std::string ctrl(u32 chan, const Chan& c) {
  return fmt::format("GXSetChanCtrl({:#x}, {:#x}, {:#x}, {:#x}, {:#x}, {:#x}, {:#x})", chan, c.enable, c.amb_src,
                     c.mat_src, c.mask, c.diff, c.attn);
}

// The tev unit after an invalidation whose control cache matches nothing.
struct Channels {
  RenderMachine m{{"tulcore/baselib/tev"}};
  Channels() {
    // The pattern must be in the template before the invalidation, which copies it over the cache.
    // Every control word then reads 0x5A5A5A5A, which no test channel uses, so the first setup has
    // to send its control.
    for (u32 i = 0; i < 192; ++i) m.w8(kInvalidPrevCh + i, 0x5A);
    m.call(_TUL_StateInvalidateColorChannel);
    m.clear_gx();
  }
  // Reuses the same address and clears the log first, so the result holds the calls of this setup
  // alone. The cache and the invalid flags carry over from one setup to the next, which is what
  // the tests of repeated setups rely on.
  std::vector<std::string> setup(const Chan& c) {
    put_chan(m, kChan, c);
    m.clear_gx();
    m.call(TUL_SetupChannel, {kChan});
    return m.gx_calls();
  }
};

TEST(_TUL_StateInvalidateColorChannel, CopiesTheInvalidCacheAndSetsTheFlags) {
  RenderMachine m({"tulcore/baselib/tev"});
  const std::vector<std::string> s = m.stores(_TUL_StateInvalidateColorChannel);
  EXPECT_EQ(m.calls_to(eng::memcpy, 3), (Calls{{kPrevCh, kInvalidPrevCh, 192}}));
  // The stores are compared from the end, so at least five must exist before end() - 5 is formed.
  // The last of them puts 0xFFFFFFFF in the channel count, which equals no real count and so
  // forces the next one out.
  ASSERT_GE(s.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(s.end() - 5, s.end()),
            (std::vector<std::string>{store(kAmbInvalid, 1, 4), store(kAmbInvalid + 4, 1, 4), store(kMatInvalid, 1, 4),
                                      store(kMatInvalid + 4, 1, 4), store(kPrevNumChans, 0xFFFFFFFF, 4)}));
}

TEST(TUL_SetupChannel, NothingForNoChannel) {
  Channels c;
  EXPECT_TRUE(c.m.stores(TUL_SetupChannel, {0}).empty());
  // Id 255 stands for no channel: it is left alone like a null pointer, with no store to the cache
  // and no GX call.
  put_chan(c.m, kChan, {255, 1, 2});
  EXPECT_TRUE(c.m.stores(TUL_SetupChannel, {kChan}).empty());
  EXPECT_TRUE(c.m.gx_calls().empty());
}

TEST(TUL_SetupChannel, AfterAnInvalidationTheColoursGoThroughTheCombinedChannel) {
  for (const u32 chan : {0u, 2u, 1u}) {
    SCOPED_TRACE(chan);
    Channels c;
    const Chan ch{chan, 0x11223344, 0x55667788};
    // Ids 0 and 2 share colour record 0 and id 1 uses record 1. The pending colours go out under i
    // | 4, so channel 2 loads through id 4 and channel 1 through id 5, while the control call
    // keeps the plain id.
    const u32 i = chan & 1;
    EXPECT_EQ(c.setup(ch), (std::vector<std::string>{fmt::format("GXSetChanAmbColor({:#x}, #11223344)", i | 4),
                                                     fmt::format("GXSetChanMatColor({:#x}, #55667788)", i | 4),
                                                     ctrl(chan, ch)}));
    EXPECT_EQ(c.m.sites(TUL_SetupChannel, gx::GXSetChanAmbColor), (std::vector<u32>{0}));
    EXPECT_EQ(c.m.sites(TUL_SetupChannel, gx::GXSetChanMatColor), (std::vector<u32>{0}));
    EXPECT_EQ(c.m.r32(kAmbInvalid + 4 * i), 0u);
    EXPECT_EQ(c.m.r32(kMatInvalid + 4 * i), 0u);
    // Only the pair just loaded is marked valid; the other pair's flag stays 1, so its colours
    // will still be sent when it is set up.
    EXPECT_EQ(c.m.r32(kAmbInvalid + 4 * (1 - i)), 1u);
    EXPECT_EQ(c.m.r32(kPrevCh + 48 * i + 0x0C), 0x11223344u);
    EXPECT_EQ(c.m.r32(kPrevCh + 48 * i + 0x10), 0x55667788u);
    // The control record is picked by chan & 3, unlike the colours: for id 2 the colours are in
    // record 0 but enable and mask are in record 2.
    const u32 k = kPrevCh + 48 * (chan & 3);
    EXPECT_EQ(c.m.r8(k + 0x14), 1);
    EXPECT_EQ(c.m.r32(k + 0x20), 0x13u);
    EXPECT_TRUE(c.setup(ch).empty()) << "all in place";
    // All four material bytes differ from 0x55667788, so the change is seen both by an id that
    // compares R, G and B and by one that compares alpha. The list of sites still includes the
    // load of the first setup.
    c.setup({chan, 0x11223344, 0x99AABB00});
    EXPECT_EQ(c.m.sites(TUL_SetupChannel, gx::GXSetChanMatColor), (std::vector<u32>{0, 1})) << "a changed colour";
  }
}

TEST(TUL_SetupChannel, ColoursComparedOverTheComponentsTheIdSets) {
  struct Case {
    u32 chan;
    u32 amb;  // after 0x11223344 went through channel 0
    bool called;
    u32 cached;
  };
  // Id 0 compares R, G and B, id 2 alpha alone and id 4 all four. So 0x112233FF against 0x11223344
  // is no change for id 0 but is one for ids 2 and 4. A skipped colour leaves the cached word as
  // it was; a loaded one replaces the whole word.
  for (const Case t : {Case{0, 0x112233FF, false, 0x11223344}, Case{0, 0x11AA3344, true, 0x11AA3344},
                       Case{2, 0x112233FF, true, 0x112233FF}, Case{2, 0x99223344, false, 0x11223344},
                       Case{4, 0x112233FF, true, 0x112233FF}, Case{4, 0x11223344, false, 0x11223344}}) {
    SCOPED_TRACE(fmt::format("{} {:#x}", t.chan, t.amb));
    Channels c;
    c.setup({0, 0x11223344, 0x55667788});
    const std::vector<std::string> got = c.setup({t.chan, t.amb, 0x55667788});
    // The ambient colour comes first when it is sent at all. The result can be empty, or begin
    // with a control call: id 2 has its own control record, still 0x5A, even when its alpha
    // matches.
    const bool called = !got.empty() && got[0].starts_with("GXSetChanAmbColor");
    EXPECT_EQ(called, t.called);
    if (called) {
      EXPECT_EQ(got[0], fmt::format("GXSetChanAmbColor({:#x}, #{:08x})", t.chan, t.amb));
    }
    // The untrusted cache's load from the first site, a changed colour's from the second.
    EXPECT_EQ(c.m.sites(TUL_SetupChannel, gx::GXSetChanAmbColor),
              (t.called ? std::vector<u32>{0, 1} : std::vector<u32>{0}));
    EXPECT_EQ(c.m.r32(kPrevCh + 0x0C), t.cached);
  }
}

TEST(TUL_SetupChannel, SourcesDecideWhichColoursAreLoaded) {
  // Each half starts from a fresh invalidation, where both colours are pending. A colour call that
  // is missing was therefore held back by enable or by its source and not by a matching cache.
  Channels c;
  EXPECT_EQ(c.setup({0, 0x11223344, 0x55667788, 0}), (std::vector<std::string>{"GXSetChanMatColor(0x4, #55667788)",
                                                                               ctrl(0, {0, 0, 0, 0})}))
      << "lighting off: no ambient colour, the material colour still";
  Channels d;
  const Chan ch{1, 0x11223344, 0x55667788, 1, 1, 1};
  EXPECT_EQ(d.setup(ch), (std::vector<std::string>{ctrl(1, ch)})) << "colours from the vertices";
}

TEST(TUL_SetupChannel, TheCombinedIdFillsTheAlphaChannelsControlToo) {
  Channels c;
  const Chan ch{4, 0x11223344, 0x55667788, 1, 0, 0, 0x7F, 1, 2};
  EXPECT_EQ(c.setup(ch).back(), ctrl(4, ch));
  // Setting up id 4 writes the control of records 0 and 2, as it covers colour and alpha together.
  // Record 1 keeps the filler, and the same settings under id 2 then need no control call.
  for (const u32 k : {0u, 2u}) EXPECT_EQ(c.m.r32(kPrevCh + 48 * k + 0x20), 0x7Fu) << k;
  EXPECT_EQ(c.m.r32(kPrevCh + 48 * 1 + 0x20), 0x5A5A5A5Au);
  Chan alpha = ch;
  alpha.chan = 2;
  for (const std::string& call : c.setup(alpha)) EXPECT_FALSE(call.starts_with("GXSetChanCtrl")) << call;
}

TEST(TUL_StateSetNumChans, ComparesButNeverRemembers) {
  Channels c;
  // Both calls reach GX, the second with the low byte of 0x101, because the remembered count stays
  // 0xFFFFFFFF. Only when the test itself stores 2 there does a call with 2 get skipped, leaving
  // two logged calls.
  c.m.call(TUL_StateSetNumChans, {1});
  c.m.call(TUL_StateSetNumChans, {0x101});
  EXPECT_EQ(c.m.gx_calls(), (std::vector<std::string>{"GXSetNumChans(0x1)", "GXSetNumChans(0x1)"}));
  EXPECT_EQ(c.m.r32(kPrevNumChans), 0xFFFFFFFFu);
  c.m.w32(kPrevNumChans, 2);
  c.m.call(TUL_StateSetNumChans, {2});
  EXPECT_EQ(c.m.gx_calls().size(), 2u);
}

TEST(TUL_SetupChannelAll, EveryChannelThenTheLargestCount) {
  Channels c;
  // With the single setup stubbed, only the walk along the list and the count remain. Id 4 counts
  // as 1 channel and id 1 as 2, so the largest, 2, is sent although it comes from the last entry.
  c.m.engine().stub(TUL_SetupChannel);
  put_chan(c.m, kChan, {4, 0, 0}, kChan2);
  put_chan(c.m, kChan2, {1, 0, 0});
  c.m.call(TUL_SetupChannelAll, {kChan});
  EXPECT_EQ(c.m.calls_to(TUL_SetupChannel, 1), (Calls{{kChan}, {kChan2}}));
  EXPECT_EQ(c.m.gx_calls(), (std::vector<std::string>{"GXSetNumChans(0x2)"}));
  c.m.clear_gx();
  c.m.call(TUL_SetupChannelAll, {0});
  EXPECT_EQ(c.m.gx_calls(), (std::vector<std::string>{"GXSetNumChans(0x0)"}));
  c.m.w32(kPrevNumChans, 0);
  c.m.call(TUL_SetupChannelAll, {0});
  EXPECT_EQ(c.m.gx_calls().size(), 1u) << "the count in place";
  put_chan(c.m, kChan, {7, 0, 0});
  EXPECT_EQ(c.m.stop_of(TUL_SetupChannelAll, {kChan}), sub8::assert_text(0x804D5CD0, 656, 0x804D5CD8));
}

TEST(ChanUpdateFunc, WritesOneColourByte) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    u32 type;
    f32 value;
    i32 offset;  // -1: nothing written
    u8 byte;
  };
  // Types 5 to 8 pick the material bytes from 0x10 and 9 to 12 the ambient bytes from 0x0C; 4 and
  // 13 lie just outside. The byte is the low byte of 255 times the value, truncated: 0.5 gives
  // 127, 2.0 gives 510 and so 254, -1.0 gives -255 and so 1. 3e9 saturates to 0x7FFFFFFF, and NaN
  // converts to 0x80000000, whose low byte is 0.
  for (const Case c : {Case{5, 1.0f, 0x10, 255}, Case{8, 0.5f, 0x13, 127}, Case{9, 1.0f, 0x0C, 255},
                       Case{12, 2.0f, 0x0F, 254}, Case{10, -1.0f, 0x0D, 1}, Case{11, nan, 0x0E, 0},
                       Case{6, 3e9f, 0x11, 0xFF}, Case{4, 1.0f, -1, 0}, Case{13, 1.0f, -1, 0}}) {
    SCOPED_TRACE(c.type);
    RenderMachine m({"tulcore/baselib/tev"});
    m.wf(0x80650100, c.value);
    const std::vector<std::string> s = m.stores(ChanUpdateFunc, {kChan, c.type, 0x80650100});
    if (c.offset < 0) {
      EXPECT_TRUE(s.empty());
    } else {
      EXPECT_EQ(s, (std::vector<std::string>{store(kChan + u32(c.offset), c.byte, 1)}));
    }
  }
  RenderMachine m({"tulcore/baselib/tev"});
  EXPECT_TRUE(m.stores(ChanUpdateFunc, {0, 5, 0x80650100}).empty());
}

// The render mode's channel choice, over stand-ins for the lights.
constexpr u32 kSpecular = 0x80405A38, kSel2 = 0x80405A68, kLit = 0x80405A98, kLitAlpha = 0x80405AC8,
              kNoAlpha = 0x80405AF8, kOther = 0x80405B28, kDarkMatter = 0x804D5CC8, kMatState = 0x804C07E0;
// The lights carry their colour at 0x10, and the ambient one its 16-bit flags at 8.
constexpr u32 L1 = 0x80660000, L2 = 0x80660100, kAmbient = 0x80660200;

struct Mode {
  RenderMachine m{{"tulcore/baselib/state"}};
  std::vector<std::string> seen;
  u32 ambient = 0, alpha_mask = 0;
  Mode() {
    sub8::Engine& e = m.engine();
    e.stub(TUL_StateSetNumChans, [this](rt::Cpu& c) { seen.push_back(fmt::format("chans {}", c.regs.gpr[3])); });
    e.stub(TUL_SetupChannel, [this](rt::Cpu& c) {
      const u32 ch = c.regs.gpr[3];
      // The fields are read at the moment of the call, so they show what the code had already
      // stored in the description it passes.
      seen.push_back(fmt::format("channel {:#x} mask {:#x} ambient {:08x}", ch, rt::read32(c, ch + 0x20),
                                 rt::read32(c, ch + 0x0C)));
    });
    e.stub(0x803653FC, [](rt::Cpu& c) { c.regs.gpr[3] = 0x88; });  // specular mask
    e.stub(0x803653E4, [](rt::Cpu& c) { c.regs.gpr[3] = 0x44; });  // diffuse mask
    e.stub(0x803653F4, [this](rt::Cpu& c) { c.regs.gpr[3] = alpha_mask; });
    e.stub(0x80365404, [](rt::Cpu& c) { c.regs.gpr[3] = 3; });  // active lights
    // Three lights are reported but index 1 answers 0, which leaves a hole in the middle that the
    // code must step over.
    e.stub(0x80365458, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0 ? L1 : c.regs.gpr[3] == 2 ? L2 : 0; });
    e.stub(0x8036540C, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0x100 ? ambient : 0; });
    e.stub(0x80365820, [this](rt::Cpu& c) {
      seen.push_back(fmt::format("light {:#x} colour {:08x} shininess {}", c.regs.gpr[3], rt::read32(c, c.regs.gpr[4]),
                                 c.regs.fpr[1].ps0));
      rt::write32(c, kMatState + 0x10, 0x40000000);  // the next light reads it again
    });
    e.stub(eng::TUL_MulColor, [this](rt::Cpu& c) {
      seen.push_back(fmt::format("mul {:#x} {:#x} {:#x}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
    });
    // Fills all six channel descriptions, 0x30 bytes each, so that a field still reading
    // 0xC0C0C0C0 was not written by the code.
    for (u32 a = kSpecular; a < kOther + 0x30; a += 4) m.w32(a, 0xC0C0C0C0);
    m.w32(kDarkMatter, 0x0D0D0D0D);
    m.w32(kMatState + 0x10, 0x3F800000);
    m.w32(L1 + 0x10, 0x11111111);
    m.w32(L2 + 0x10, 0x22222222);
    m.w16(kAmbient + 8, 0);
    m.w32(kAmbient + 0x10, 0x304050A0);
  }
  std::vector<std::string> run(u32 mode) {
    m.call(TUL_SetupChannelMode, {mode});
    return seen;
  }
};

std::string channel(u32 ch, u32 mask, u32 ambient) {
  return fmt::format("channel {:#x} mask {:#x} ambient {:08x}", ch, mask, ambient);
}

TEST(TUL_SetupChannelMode, TheLitModeWithoutAnAmbientLight) {
  Mode t;
  // Without an ambient light the lit channel takes the word at kDarkMatter as its ambient colour,
  // and without alpha lights the alpha side falls back to kNoAlpha, passed untouched.
  EXPECT_EQ(t.run(4), (std::vector<std::string>{"chans 1", channel(kLit, 0x44, 0x0D0D0D0D),
                                                channel(kNoAlpha, 0xC0C0C0C0, 0xC0C0C0C0)}));
  EXPECT_EQ(t.m.r32(kLitAlpha + 0x20), 0u) << "the alpha mask is stored all the same";
  Mode a;
  a.alpha_mask = 0x30;
  EXPECT_EQ(a.run(4).back(), channel(kLitAlpha, 0x30, 0xC0C0C000)) << "alpha lights: the alpha channel, alpha 0";
}

TEST(TUL_SetupChannelMode, AnAmbientLightThatCountsAsDiffuseAndForAlpha) {
  for (const u16 flags : {u16(0x14), u16(0x04), u16(0x10)}) {
    SCOPED_TRACE(flags);
    Mode t;
    t.ambient = kAmbient;
    t.m.w16(kAmbient + 8, flags);
    // 0x44 has 4 in its low three bits, so it picks the lit mode. Flag 0x04 makes the code
    // multiply the light's colour into the ambient of kLit; flag 0x10 selects kLitAlpha with the
    // light's alpha 0xA0, even though the alpha mask is 0.
    const std::vector<std::string> got = t.run(0x44);
    if (flags & 0x04) {
      EXPECT_EQ(got[1], fmt::format("mul {:#x} {:#x} {:#x}", kMatState, kAmbient + 0x10, kLit + 0x0C));
    } else {
      EXPECT_EQ(got[1], channel(kLit, 0x44, 0x0D0D0D0D));
    }
    if (flags & 0x10) {
      EXPECT_EQ(got.back(), channel(kLitAlpha, 0, 0xC0C0C0A0)) << "the light's alpha";
    } else {
      EXPECT_EQ(got.back(), channel(kNoAlpha, 0xC0C0C0C0, 0xC0C0C0C0));
    }
  }
}

TEST(TUL_SetupChannelMode, TheSpecularChannelAndItsLights) {
  Mode t;
  const std::vector<std::string> got = t.run(0x0A);
  EXPECT_EQ(got, (std::vector<std::string>{"chans 2", channel(kSpecular, 0x88, 0xC0C0C0C0),
                                           "light 0x80660000 colour 11111111 shininess 1",
                                           "light 0x80660100 colour 22222222 shininess 2", channel(kSel2, 0xC0C0C0C0, 0xC0C0C0C0)}))
      << "an inactive slot skipped; the shininess read for each light";
}

TEST(TUL_SetupChannelMode, OtherSelectors) {
  // Selectors other than 2 and 4 all end in one channel, kOther, passed as it stands. 0x10 belongs
  // here because its low three bits are 0, while 0x12 below selects 2.
  for (const u32 mode : {0u, 1u, 3u, 5u, 6u, 7u, 0x10u}) {
    SCOPED_TRACE(mode);
    Mode t;
    EXPECT_EQ(t.run(mode), (std::vector<std::string>{"chans 1", channel(kOther, 0xC0C0C0C0, 0xC0C0C0C0)}));
  }
  Mode t;
  EXPECT_EQ(t.run(0x12).back(), channel(kSel2, 0xC0C0C0C0, 0xC0C0C0C0)) << "the low three bits";
}

}  // namespace
}  // namespace korv::game::sub10
