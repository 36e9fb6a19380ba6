// The bank selection bit for bit against guest code written from its steps:
// the group list's insertions, the character and stage masks, and the
// family requests with their 64-bit carry and shift calls.
#include <fmt/format.h>

#include "sub14b_audio.h"
#include "sub14b_lockstep.h"

const korv::testing::GuestCode& guest_code_sub14b_banks();

namespace korv::game::sub14b {
namespace {

constexpr u32 kStageId = 0x80700000;  // what the stage-id stand-in answers

u64 pair_of(const rt::Regs& r) { return (u64(r.gpr[3]) << 32) | r.gpr[4]; }
void set_pair(rt::Cpu& c, u64 v) {
  c.regs.gpr[3] = u32(v >> 32);
  c.regs.gpr[4] = u32(v);
}
// The count is masked to 63 because a C++ shift by 64 or more is undefined; bank 200 thus shifts
// by 200 & 63 = 8.
void shl2i(rt::Cpu& c) { set_pair(c, pair_of(c.regs) << (c.regs.gpr[5] & 63)); }
void shr2u(rt::Cpu& c) { set_pair(c, pair_of(c.regs) >> (c.regs.gpr[5] & 63)); }
void stage_id(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kStageId); }

void bank_callees(testing::LockstepBench& bench) {
  bench.register_port(ext::shl2i, logged<ext::shl2i, 3, 0, shl2i>, rt::return_kind::r3_r4);
  bench.register_port(ext::shr2u, logged<ext::shr2u, 3, 0, shr2u>, rt::return_kind::r3_r4);
  bench.register_port(ext::StageId, logged<ext::StageId, 1, 0, stage_id>, rt::return_kind::r3);
}

void check(u32 addr, const std::function<void(rt::Cpu&)>& setup) {
  check_both_modes(guest_code_sub14b_banks(), bank_callees, addr, setup);
}

TEST(SoundBanksLockstep, GroupList) {
  for (const u32 layout : {0u, 1u, 2u, 3u})
    for (const u32 group : {0u, 3u, 4u, u32(-3), 9u}) {
      SCOPED_TRACE(fmt::format("layout {} group {}", layout, i32(group)));
      check(fn::group_list, [&](rt::Cpu& c) {
        for (u32 i = 0; i < 56; ++i) {
          const i8 g = layout == 3 ? i8(i % 5 == 0 ? -3 : 4) : i8(i % (layout + 3));
          rt::write8(c, g::bank_info + 4 * i, u8(g));
          // Multiples of 7 modulo 11 scatter the sizes and repeat them, so ties occur. Layout 1
          // gives filler index 55 the size 0x1500, which banks of that size or less cannot
          // displace.
          const u32 size = layout == 2 ? 0x1000 : 0x1000 + 0x100 * ((i * 7) % 11);
          rt::write32(c, g::bank_size + 8 * i, i == 55 ? (layout == 1 ? 0x1500 : 0) : size);
          rt::write32(c, g::group_list + 4 * i, 0xEEEE);
        }
        // With its top bit set, this size sorts first only under an unsigned comparison. Group 3
        // in layout 2 and group 4 in layout 3 contain bank 13.
        rt::write32(c, g::bank_size + 8 * 13, 0x80000000);
        c.regs.gpr[3] = group;
      });
    }
}

TEST(SoundBanksLockstep, CharacterAndStageMasks) {
  for (const u32 id : {0u, 17u, 32u, 33u, u32(-1)})
    check(fn::char_mask, [&](rt::Cpu& c) {
      for (u32 i = 0; i < 34; ++i) {
        rt::write32(c, g::char_info + 16 * i + 8, 0x01000000 * i + 0x1234);
        rt::write32(c, g::char_info + 16 * i + 12, 0x89ABCDEF ^ i);
      }
      c.regs.gpr[3] = id;
    });
  for (const u32 internal : {0u, 40u, 110u, 111u, u32(-1)})
    for (const u8 bank : {u8(0), u8(31), u8(32), u8(55), u8(63), u8(200)}) {
      SCOPED_TRACE(fmt::format("internal {} bank {}", i32(internal), bank));
      check(fn::stage_mask, [&](rt::Cpu& c) {
        rt::write32(c, kStageId, internal);
        // Ids 111 and -1 are beyond the routine's limit, and their address would lie outside the
        // stage entries.
        if (internal <= 110) rt::write8(c, g::stage_info + 3 * internal, bank);
        c.regs.gpr[3] = 0x99;
      });
    }
}

TEST(SoundBanksLockstep, FamilyRequests) {
  for (u32 flags = 0; flags < 32; ++flags) {
    SCOPED_TRACE(flags);
    const auto requests = [](rt::Cpu& c) {
      for (u32 i = 0; i < 56; ++i) rt::write32(c, g::request + 4 * i, i % 3 == 0 ? 1 : u32(-1));
    };
    check(fn::unrequest, [&](rt::Cpu& c) {
      requests(c);
      c.regs.gpr[3] = flags;
    });
    // 0x00B7FFFFFFFFFFFD plus the resident 0x0048000000000003 carries into bit 56, past the 55
    // indexes walked, so nothing gets requested.
    for (const u64 mask : {u64(0), u64(1), u64(3), u64(0xFFFFFFFFFFFFFFFF), u64(0x0000000200004C00),
                           u64(0x00B7FFFFFFFFFFFD), u64(0x8000000000000000)}) {
      SCOPED_TRACE(fmt::format("{:016X}", mask));
      check(fn::request, [&](rt::Cpu& c) {
        requests(c);
        c.regs.gpr[3] = flags;
        c.regs.gpr[4] = 0xDEAD;
        c.regs.gpr[5] = u32(mask >> 32);
        c.regs.gpr[6] = u32(mask);
      });
    }
  }
}

}  // namespace
}  // namespace korv::game::sub14b
