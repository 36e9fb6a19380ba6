// The item query library's plain accessors on the port fixture: the getters
// along their chains (words, the zero-extended team byte, f32 results
// widened, the attribute byte's fields), the player-slot test with the word
// shift, the single-bit writes keeping their byte's other bits, the two flag
// sets, the hit-pause request move, the rounded hit-pause store and the two
// kind-data table stores.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"

namespace korv::game::item_core34_tests {
namespace {

using sub26_tests::bits;
using sub26_tests::store;
using sub26_tests::store8;

// The object holds the item record's address at +0x2C, and the accessors called through the
// scene's default argument are given the object, so their first load has to fetch the record.
constexpr u32 kGObj = 0x80640000, kItem = 0x80540000;
// Three further records, each reached by a planted pointer: the item's +0xCC leads to kAttrs, its
// +0xC4 to kData, and kData's +4 to kSub. A getter that skips a link reads from the wrong block.
constexpr u32 kAttrs = 0x80550000, kData = 0x80551000, kSub = 0x80552000;

class Scene {
 public:
  Scene() {
    f.register_unit("vantor/it/it_26B1");
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0x10, 0x2B);
    f.set_u32(kItem + 0x1C, 0x1C1C1C1C);
    // The top bit is set on purpose: a sign-extending load would answer 0xFFFFFFC3 where the table
    // below expects 0xC3.
    f.set_u8(kItem + 0x20, 0xC3);
    f.set_u32(kItem + 0x24, 0x24);
    f.set_u32(kItem + 0x518, 0x80650000);
    f.set_u32(kItem + 0xD88, 0xD88D88);
    f.set_f32(kItem + 0xBD4, 3.25f);
    f.set_f32(kItem + 0xBD8, -1.0e-40f);  // a denormal, widened exactly
    f.set_u32(kItem + 0xCC, kAttrs);
    f.set_u32(kItem + 0xC4, kData);
    f.set_u32(kData + 4, kSub);
    f.set_f32(kSub + 0, 0.375f);
    f.set_f32(kSub + 4, -7.5f);
    f.set_f32(kAttrs + 0x1C, 1.125f);
    f.set_u32(0x804D6D28, 0x80560000);
    f.set_u32(0x80560000 + 0xDC, 0xDCDC);
    f.set_u32(0x804D6D0C, 0xD0C);
    f.set_u32(0x804D6D08, 0xD08);
    // The longest chain starts at a global word and needs four loads: 0x804D6D24 gives 0x80570000,
    // its +0x40 gives 0x80571000, that one's +4 gives 0x80572000, and the word there is the
    // answer, 0x16161616.
    f.set_u32(0x804D6D24, 0x80570000);
    f.set_u32(0x80570000 + 0x40, 0x80571000);
    f.set_u32(0x80571000 + 4, 0x80572000);
    f.set_u32(0x80572000, 0x16161616);
  }
  // Loads the two integer arguments, runs the function and hands back the log of its memory
  // writes. Both registers are overwritten on each call, so a float argument or a planted byte
  // must be set beforehand, but r3 and r4 go through the parameters.
  mem::WriteLog call(u32 fn, u32 r3 = kGObj, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    return f.call(fn);
  }
  testing::PortFixture f;
};

TEST(ItemCore34Queries, TheWordGettersFollowTheirChains) {
  struct Case {
    const char* what;
    u32 fn;
    u32 result;
  };
  const Case cases[] = {
      {"itGetKind", 0x8026B300, 0x2B},        {"it_8026B7CC", 0x8026B7CC, 0x1C1C1C1C},
      {"itGetTeamId", 0x8026B7B0, 0xC3},      {"itGetMotionId", 0x8026B7A4, 0x24},
      {"itGetOwner", 0x8026BC78, 0x80650000}, {"itGetAttackId", 0x8026BC84, 0xD88D88},
      {"it_8026B588", 0x8026B588, 0xDCDC},    {"it_8026B7D8", 0x8026B7D8, 0xD0C},
      {"it_8026B7E0", 0x8026B7E0, 0xD08},     {"it_8026C1D4", 0x8026C1D4, 0x16161616},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.f.cpu().regs.gpr[3] = 0xFFFFFFFF;  // the team byte must come zero-extended
    // A getter must leave memory alone, so its write log has to be empty. The answer itself comes
    // back in r3, which is compared as a full word.
    EXPECT_TRUE(s.call(c.fn).empty());
    EXPECT_EQ(s.f.cpu().regs.gpr[3], c.result);
    EXPECT_TRUE(s.f.calls().empty());
  }
}

TEST(ItemCore34Queries, TheFloatGettersWidenTheirSingles) {
  struct Case {
    const char* what;
    u32 fn;
    f32 value;
  };
  // The expected values sit at different depths: 3.25 and the denormal in the item itself, 1.125
  // behind the attribute pointer, 0.375 and -7.5 behind two pointers. Two of the getters answer
  // the same first float of kSub.
  const Case cases[] = {
      {"itGetGrabRangeX", 0x8026B378, 3.25f},        {"itGetGrabRangeY", 0x8026B384, -1.0e-40f},
      {"itGetDamageMultiplier", 0x8026B334, 1.125f}, {"it_8026B54C", 0x8026B54C, 0.375f},
      {"it_8026B560", 0x8026B560, 0.375f},           {"it_8026B574", 0x8026B574, -7.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.call(c.fn);
    // Comparing bit patterns leaves no tolerance and tells the two zeros apart. -1.0e-40 is
    // denormal as a single but normal as a double, so a conversion that flushed denormals would
    // fail here.
    EXPECT_EQ(std::bit_cast<u64>(s.f.cpu().regs.fpr[1].ps0), std::bit_cast<u64>(f64(c.value)));
  }
}

TEST(ItemCore34Queries, TheAttributeByteAndFlagBitsAnswerZeroOrOne) {
  // Steps of 0x11 give the sixteen bytes 0x00, 0x11 up to 0xFF, so each half of the byte takes
  // every value from 0 to 15.
  for (u32 byte = 0; byte < 256; byte += 0x11) {
    SCOPED_TRACE(byte);
    Scene s;
    s.f.set_u8(kAttrs, u8(byte));
    s.f.set_u8(kItem + 0xDCA, u8(byte));
    s.f.set_u8(kItem + 0xDC8, u8(byte));
    s.f.set_u8(kItem + 0xDD0, u8(byte));
    const auto answer = [&](u32 fn) {
      s.call(fn);
      return s.f.cpu().regs.gpr[3];
    };
    EXPECT_EQ(answer(0x8026B2B4), (byte >> 7) & 1);
    EXPECT_EQ(answer(0x8026B2D8), (byte >> 7) & 1);
    // A four-bit field lies between the top bit and the low three. For 0x99, binary 1001 1001, the
    // top bit is 1, this field is 0011 or 3, and the low three bits give 1.
    EXPECT_EQ(answer(0x8026B30C), (byte >> 3) & 0xF);
    EXPECT_EQ(answer(0x8026B320), byte & 7);
    EXPECT_EQ(answer(0x8026B7BC), (byte >> 3) & 1);
    EXPECT_EQ(answer(0x8026B7E8), (byte >> 6) & 1);
    EXPECT_EQ(answer(0x8026BC68), (byte >> 7) & 1);
  }
}

TEST(ItemCore34Queries, ThePlayerSlotTestShiftsAsTheWordShiftDoes) {
  // holder_slots = 0b1011: slots 0, 1 and 3 (bit 15 is slot 3).
  struct Case {
    u32 slot, answer;
  };
  // The word shift looks at the low six bits of the amount: 32 to 63 shift everything out and
  // answer 0, while 64 wraps to slot 0, 65 to slot 1 and 66 to the clear slot 2. A plain C++ shift
  // by 32 or more is undefined, so the port needs its own handling of these amounts.
  const Case cases[] = {{0, 1}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {31, 0}, {32, 0}, {63, 0}, {64, 1}, {65, 1}, {66, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    Scene s;
    // Bits are counted from the most significant bit of the word at +0xDC8, so the four-bit field
    // straddles two bytes: its high bit is the lowest bit of +0xDC9 and the other three are the
    // top bits of +0xDCA. Here that gives 1 followed by 011.
    s.f.set_u8(kItem + 0xDC9, 0xFE | 0x01);         // bit 15 and other bits
    s.f.set_u8(kItem + 0xDCA, 0x40 | 0x20 | 0x1F);  // bits 17, 18 and the lower bits; bit 16 clear
    s.call(0x8026B774, kGObj, c.slot);
    EXPECT_EQ(s.f.cpu().regs.gpr[3], c.answer);
  }
}

TEST(ItemCore34Queries, EachBitWriteKeepsItsBytesOtherBits) {
  struct Case {
    const char* what;
    u32 fn, offset;
    u8 mask;
    bool value;
  };
  // Several functions come in pairs that set and clear the same mask, such as 0x20 at +0xDCD. A
  // row's last column says whether its function sets the bit or clears it.
  const Case cases[] = {
      {"it_8026BCF4", 0x8026BCF4, 0xDCD, 0x20, false}, {"it_8026BD0C", 0x8026BD0C, 0xDCD, 0x20, true},
      {"it_8026BD24", 0x8026BD24, 0xDD0, 0x10, true},  {"it_8026BD3C", 0x8026BD3C, 0xDCC, 0x10, true},
      {"it_8026BD54", 0x8026BD54, 0xDCC, 0x10, false}, {"it_8026BD6C", 0x8026BD6C, 0xDCD, 0x10, true},
      {"it_8026BD84", 0x8026BD84, 0xDCD, 0x08, true},  {"it_8026BD9C", 0x8026BD9C, 0xDCB, 0x20, true},
      {"it_8026BDB4", 0x8026BDB4, 0xDCB, 0x20, false}, {"it_8026B390", 0x8026B390, 0xDCA, 0x04, true},
      {"it_8026B3A8", 0x8026B3A8, 0xDCA, 0x04, false}, {"it_8026B724", 0x8026B724, 0xDC8, 0x10, true},
  };
  for (const Case& c : cases) {
    // All zeros and all ones show lost or leaked neighbours, and the two mixed patterns are
    // complements of each other, so each bit is tried in both states.
    for (const u8 before : {u8(0x00), u8(0xFF), u8(0x5A), u8(0xA5)}) {
      SCOPED_TRACE(fmt::format("{} on {:02X}", c.what, before));
      Scene s;
      for (u32 o = 0xDC8; o <= 0xDD0; ++o) s.f.set_u8(kItem + o, before);
      // Setting 0x10 on 0xA5 gives 0xB5, and clearing 0x20 on 0xFF gives 0xDF. The store is
      // expected even when the bit already has its value, as in setting 0x10 on 0xFF.
      const u8 after = c.value ? u8(before | c.mask) : u8(before & ~c.mask);
      EXPECT_EQ(sub26_tests::fighter_stores(s.call(c.fn)), (std::vector<std::string>{store8(kItem + c.offset, after)}));
    }
  }
}

TEST(ItemCore34Queries, TheFlagSetsWriteFiveBitsInOrder) {
  const u32 A = 0x8026BDCC, B = 0x8026BE28;
  for (const u8 before : {u8(0x00), u8(0xFF)}) {
    SCOPED_TRACE(before);
    Scene s;
    for (u32 o = 0xDC8; o <= 0xDD0; ++o) s.f.set_u8(kItem + o, before);
    const auto a = sub26_tests::fighter_stores(s.call(A));
    // The byte at +0xDCD loses two bits in two separate stores, so the value between them is
    // visible: from 0xFF it goes to 0xEF and then to 0xE7.
    const u8 dcd_mid = u8(before & ~0x10);
    EXPECT_EQ(a, (std::vector<std::string>{store8(kItem + 0xDD0, u8(before & ~0x10)),
                                           store8(kItem + 0xDCC, u8(before | 0x10)), store8(kItem + 0xDCD, dcd_mid),
                                           store8(kItem + 0xDCD, u8(dcd_mid & ~0x08)),
                                           store8(kItem + 0xDCB, u8(before | 0x20))}));
    // B runs on the memory A has just changed. It turns each of the five bits the other way, so
    // three bytes can be stated from the starting value, but +0xDCD has to continue from A's last
    // store: 0xE7 becomes 0xF7, then 0xFF.
    const auto b = sub26_tests::fighter_stores(s.call(B));
    const u8 dcd = u8(dcd_mid & ~0x08);
    EXPECT_EQ(b, (std::vector<std::string>{store8(kItem + 0xDD0, u8(before | 0x10)),
                                           store8(kItem + 0xDCC, u8(before & ~0x10)),
                                           store8(kItem + 0xDCD, u8(dcd | 0x10)), store8(kItem + 0xDCD, u8(dcd | 0x18)),
                                           store8(kItem + 0xDCB, u8(before & ~0x20))}));
  }
}

TEST(ItemCore34Queries, TheHoldBitBecomesAReleaseRequestAndThePauseRequestEnds) {
  struct Case {
    u8 before;
    std::vector<u8> stores;
  };
  // In this byte 0x01 is the hold, 0x04 the release request and 0x10 the pause request. From 0x11
  // the release is stored first (0x15), then the pause request is dropped (0x05), and the hold
  // stays set. 0xEA has every bit except those three, so no other bit may cause a store.
  const Case cases[] = {
      {0x11, {0x15, 0x05}},  // hold and request: release requested, request cleared
      {0x10, {0x00}},        // only the request
      {0x01, {0x05}},        // only the hold
      {0xEA, {}},            // neither
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    Scene s;
    s.f.set_u8(kItem + 0xDC8, c.before);
    std::vector<std::string> expected;
    for (const u8 b : c.stores) expected.push_back(store8(kItem + 0xDC8, b));
    EXPECT_EQ(sub26_tests::fighter_stores(s.call(0x8026B73C)), expected);
  }
}

TEST(ItemCore34Queries, TheHitPauseFramesAreStoredRoundedToSingle) {
  Scene s;
  // As a double, 0.1 lies between two singles. Rounding to nearest gives 0x3DCCCCCD, while cutting
  // the fraction would give 0x3DCCCCCC, so the value must be rounded to single before it is
  // stored.
  s.f.cpu().regs.fpr[1] = {0.1, 0.1};
  EXPECT_EQ(sub26_tests::fighter_stores(s.call(0x8026B718)),
            (std::vector<std::string>{store(kItem + 0xCBC, 0x3DCCCCCD)}));
}

TEST(ItemCore34Queries, KindDataRecordsGoIntoTheirTables) {
  Scene s;
  // This word holds the address of the first table, so the store goes through a pointer that must
  // be set up before the call. The second table is at a fixed address and needs no such setup.
  s.f.set_u32(0x804D6D38, 0x80580000);
  s.call(0x8026B3F8, 0x80590000, 43);
  EXPECT_EQ(rt::read32(s.f.cpu(), 0x80580000), 0x80590000u);
  // The first table begins at kind 43, so kind 160 lands in entry 160 - 43 = 117, which is 468
  // bytes in.
  s.call(0x8026B3F8, 0x80590100, 160);
  EXPECT_EQ(rt::read32(s.f.cpu(), 0x80580000 + 4 * 117), 0x80590100u);
  // The second table begins at kind 208: that kind fills entry 0, and kind 237 fills entry 29.
  s.call(0x8026B40C, 0x80590200, 208);
  EXPECT_EQ(rt::read32(s.f.cpu(), 0x804A0F60), 0x80590200u);
  s.call(0x8026B40C, 0x80590300, 237);
  EXPECT_EQ(rt::read32(s.f.cpu(), 0x804A0F60 + 4 * 29), 0x80590300u);
  EXPECT_TRUE(s.f.calls().empty());
}

}  // namespace
}  // namespace korv::game::item_core34_tests
