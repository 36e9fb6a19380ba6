// Renaming a card file of this game, its time stamped and the directory
// written.
#include <optional>

#include "game/port.h"
#include "game/records/card_control_block.h"
#include "game/records/card_file_system.h"
#include "game/shared/card_calls.h"
#include "game/shared/guest_calls.h"
#include "game/shared/unnamed_callee.h"

namespace korv::game::tu::u_vessark_card_CARDRename {
namespace {

namespace at {
constexpr u32 CARDRenameAsync = 0x80358898;
constexpr u32 memcmp = 0x803238C8;
constexpr u32 __CARDUpdateDir = 0x80354F5C;
constexpr u32 __CARDCompareFileName = 0x80357154;
constexpr u32 __CARDAccess = 0x803571BC;
}  // namespace at

namespace ccb = card_control_block;
namespace entry = card_dir_entry;

// Its unnamed callees (strlen, strncpy, in the order first called) are found
// in its guest code.
constexpr u32 F = at::CARDRenameAsync;
constexpr u32 kStrlen = 0;
constexpr u32 kStrncpy = 1;
constexpr u32 kNone = 0xFFFFFFFF;

// r3 channel, r4 old name, r5 new name, r6 callback or 0; r3 = 0 when the
// directory's write started, else an error.
void CARDRenameAsync(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  rt::Regs& r = cpu.regs;
  const u32 channel = r.gpr[3];
  const u32 old_name = r.gpr[4];
  const u32 new_name = r.gpr[5];
  const u32 callback = r.gpr[6];
  if (rt::read8(cpu, old_name) == 0 || rt::read8(cpu, new_name) == 0) {
    r.gpr[3] = card::kFatal;
    return;
  }
  const UnnamedCallees& library = unnamed_callees<at::CARDRenameAsync>(cpu);
  r.gpr[3] = old_name;
  call_unnamed(cpu, library, kStrlen, 0);
  if (r.gpr[3] > entry::kNameBytes) {
    r.gpr[3] = card::kNameTooLong;
    return;
  }
  r.gpr[3] = new_name;
  call_unnamed(cpu, library, kStrlen, 1);
  if (r.gpr[3] > entry::kNameBytes) {
    r.gpr[3] = card::kNameTooLong;
    return;
  }
  const u32 slot = r.gpr[1] + 24;
  const std::optional<u32> taken = card::take_control_block<F>(cpu, channel, slot);
  if (!taken) return;
  const u32 b = *taken;
  const u32 dir = card::dir_block<F>(cpu, b);
  const u32 identity = word(cpu, b + ccb::diskId);
  u32 old_no = kNone;
  u32 new_no = kNone;
  for (u32 n = 0; n < card_dir::kEntries; ++n) {
    const u32 e = dir + card_dir::kEntryBytes * n;
    if (rt::read8(cpu, e) == entry::kUnused) continue;
    // The codes are compared even without a disc identity.
    if (call_args<F, at::memcmp, 0>(cpu, e + entry::game_code, identity, 4) != 0) continue;
    if (call_args<F, at::memcmp, 1>(cpu, e + entry::maker_code, identity + 4, 2) != 0) continue;
    if (call_args<F, at::__CARDCompareFileName, 0>(cpu, e, old_name) != 0) old_no = n;
    if (call_args<F, at::__CARDCompareFileName, 1>(cpu, e, new_name) != 0) new_no = n;
  }
  if (old_no == kNone) {
    r.gpr[3] = card::put_control_block<F, 0>(cpu, b, card::kNoFile);
    return;
  }
  if (new_no != kNone) {
    r.gpr[3] = card::put_control_block<F, 1>(cpu, b, card::kExists);
    return;
  }
  const u32 e = dir + card_dir::kEntryBytes * old_no;
  u32 result = call_args<F, at::__CARDAccess>(cpu, b, e);
  if (i32(result) < 0) {
    r.gpr[3] = card::put_control_block<F, 2>(cpu, b, result);
    return;
  }
  r.gpr[3] = e + entry::file_name;
  r.gpr[4] = new_name;
  r.gpr[5] = entry::kNameBytes;
  call_unnamed(cpu, library, kStrncpy, 0);
  rt::write32(cpu, e + entry::mod_time, card::seconds_now<F>(cpu));
  result = call_args<F, at::__CARDUpdateDir>(cpu, channel, callback);
  if (i32(result) < 0) card::put_control_block<F, 3>(cpu, b, result);
  r.gpr[3] = result;
}

constexpr Port kPorts[] = {
    {at::CARDRenameAsync, CARDRenameAsync, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_card_CARDRename
