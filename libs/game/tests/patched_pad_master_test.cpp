// The master pad renewal under IncrementPadIndex: with the game's beq an
// empty queue renews nothing; with the code it renews from the entry at the
// read index, which advances, the count going back to 0; a queue with
// entries renews as the port does either way.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::patched_pad_master {
namespace {

constexpr u32 kRenewal = 0x8037750C, kSite = 0x80377544;
constexpr u32 kClamp1 = 0x80376E48, kClamp3 = 0x80376E90, kConvert = 0x803771D4, kCross = 0x80377450;
constexpr u32 kLib = 0x804C1F78, kQueue = 0x80780000, kMaster = 0x804C1FAC;

struct PatchedPadMaster : ::testing::Test {
  testing::PortFixture fx;
  rt::Cpu& cpu = fx.cpu();
  PatchedPadMaster() {
    fx.register_unit("tulcore/baselib/controller");
    // The renewal's calls, one bl each in the order of its steps (two stick
    // clamps, three value clamps, two direction passes), where the ports
    // find their return addresses; the callees are stand-ins.
    const u32 callees[] = {0x80347364, kClamp3,  kClamp3,  kClamp1, kClamp1,
                           kClamp1,    kConvert, kConvert, kCross,  0x8034738C};
    u32 at = kRenewal + 4;
    rt::write32(cpu, kRenewal, 0x4E800020);
    for (const u32 callee : callees) {
      rt::write32(cpu, at, patched_fixture::branch(at, callee) | 1);
      at += 4;
    }
    for (const u32 a : {0x80347364u, 0x8034738Cu, kClamp3, kClamp1, kConvert, kCross}) fx.stub(a);
    rt::write32(cpu, kLib + 8, kQueue);
    rt::write8(cpu, kLib + 0, 4);
    rt::write8(cpu, kLib + 0x14, 1);  // no stick-direction bits
    rt::write8(cpu, kLib + 0x1C, 1);  // no stick clamp
    // Entry 2: port 0 with buttons 0x0110, the others absent.
    for (u32 p = 0; p < 4; ++p) rt::write8(cpu, kQueue + 96 + 12 * p + 10, p == 0 ? 0 : 0xFF);
    rt::write16(cpu, kQueue + 96, 0x0110);
  }
  void renew(const patched::PatchedFunction* variant, u8 read, u8 count) {
    rt::write8(cpu, kLib + 1, read);
    rt::write8(cpu, kLib + 3, count);
    rt::write32(cpu, kMaster, 0);
    if (variant) {
      patched_fixture::call_variant(cpu, *variant);
    } else {
      fx.call(kRenewal);
    }
  }
};

TEST_F(PatchedPadMaster, AnEmptyQueueRenewsUnderTheCode) {
  const patched::PatchedFunction& row = patched_fixture::row("TUL_PadRenewMasterStatus");
  rt::write32(cpu, kSite, 0x41820454);
  renew(&row, 2, 0);
  EXPECT_EQ(rt::read8(cpu, kLib + 1), 2u);
  EXPECT_EQ(rt::read32(cpu, kMaster), 0u) << "nothing renewed";
  rt::write32(cpu, kSite, patched_fixture::branch(kSite, 0x80700000));
  renew(&row, 2, 0);
  EXPECT_EQ(rt::read8(cpu, kLib + 1), 3u);
  EXPECT_EQ(rt::read8(cpu, kLib + 3), 0u);
  EXPECT_EQ(rt::read32(cpu, kMaster), 0x0110u) << "the entry at the read index";
  // Entries queued: the code changes nothing, the port's renewal.
  renew(&row, 2, 2);
  const u32 by_variant = rt::read32(cpu, kMaster), count = rt::read8(cpu, kLib + 3);
  rt::write32(cpu, kSite, 0x41820454);
  renew(nullptr, 2, 2);
  EXPECT_EQ(rt::read32(cpu, kMaster), by_variant);
  EXPECT_EQ(rt::read8(cpu, kLib + 3), count);
  EXPECT_EQ(count, 1u);
  rt::write32(cpu, kSite, 0x41820455);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { renew(&row, 2, 0); }),
            "TUL_PadRenewMasterStatus: unknown word 0x41820455 at 0x80377544");
}

}  // namespace
}  // namespace korv::game::patched_pad_master
