#include "sub14c_services.h"

#include <bit>

#include "sub8_call_sites.h"

namespace korv::game::sub14c {

// The float is compared by its bit pattern, so 1.0 is expected as the word 3F800000 and a negative
// zero differs from zero.
std::string wf(u32 addr, f32 value) { return w32(addr, std::bit_cast<u32>(value)); }

// The engine base is built first because planting calls writes through its cpu().
Services::Services(const std::vector<std::string_view>& units,
                   const std::vector<std::pair<u32, std::vector<u32>>>& sites)
    : sub8::Engine(units) {
  for (const auto& [function, callees] : sites) sub8::plant_calls(cpu(), {function, callees});
  // For the CARD functions 0 is the ready result, so by default card calls succeed. strcmp, div2i,
  // cvt_dbl_usll and SObjCreate are not in this list and get no answer here.
  const u32 zero_answers[] = {ext::CARDProbe,
                              ext::CARDProbeEx,
                              ext::CARDMountAsync,
                              ext::CARDUnmount,
                              ext::CARDCheckAsync,
                              ext::CARDFormatAsync,
                              ext::CARDDeleteAsync,
                              ext::CARDRenameAsync,
                              ext::CARDFreeBlocks,
                              ext::CARDOpen,
                              ext::CARDClose,
                              ext::CARDGetStatus,
                              ext::save_service,
                              ext::save_region,
                              ext::save_start,
                              ext::save_setup,
                              ext::save_open,
                              ext::save_blocks,
                              ext::save_header,
                              ext::save_create,
                              ext::save_status,
                              ext::save_read,
                              ext::save_write,
                              ext::SetCardIconInfo,
                              ext::OSGetTick,
                              ext::OSCreateAlarm,
                              ext::OSSetPeriodicAlarm,
                              ext::OSCancelAlarm,
                              ext::VIWaitXFBFlush,
                              ext::ZMVInit,
                              ext::ZMVReadHeader,
                              ext::ZMVWorkSize,
                              ext::ZMVRows640,
                              ext::ZMVRows,
                              ext::ZMVVideoDecode,
                              ext::lbFile_800161C4,
                              ext::lbFile_80016760,
                              ext::DevComRequest,
                              ext::GXInitTexObj,
                              ext::GXInitTexObjLOD,
                              ext::GXLoadTexObj,
                              ext::SObjDraw,
                              ext::Command_Execute,
                              ext::lbArchive_80017040,
                              ext::lbArchive_80016DBC,
                              ext::PadRumbleAdd,
                              ext::PadRumbleRemove,
                              ext::PadRumbleOn,
                              ext::lbLang_IsSettingJP,
                              ext::un_80304470,
                              ext::gm_80164ABC,
                              ext::GetCardData,
                              ext::GetNameTagDataBanks,
                              ext::gmMainLib_8015FC74,
                              ext::gm_GetPowerTime,
                              ext::GObj_Create,
                              ext::CObjLoadDesc,
                              ext::GObjObject_80390A70,
                              ext::GObj_SetupGXLinkMax,
                              ext::JObjLoadJoint,
                              ext::JObjSetMtxDirtySub,
                              ext::GObj_SetupGXLink,
                              ext::GObj_SetupProc,
                              ext::gm_8016895C,
                              ext::JObjReqAnimAll,
                              ext::JObjAnimAll,
                              ext::GObj_803910D8,
                              ext::sprintf,
                              ext::OSTicksToCalendarTime,
                              ext::DVDGetCurrentDiskID,
                              ext::DVDConvertPathToEntrynum};
  for (const u32 a : zero_answers) answer(a, 0);
  // Compares at most r5 bytes as unsigned values and returns only -1, 0 or 1 in r3. "GVTE" against
  // "GVTF" gives -1 for a count of 4 but 0 for a count of 3; a count of 0 gives 0 without reading
  // memory.
  stub(ext::strncmp, [](rt::Cpu& c) {
    u32 result = 0;
    for (u32 i = 0; i < c.regs.gpr[5]; ++i) {
      const u8 a = rt::read8(c, c.regs.gpr[3] + i), b = rt::read8(c, c.regs.gpr[4] + i);
      if (a != b) {
        result = a < b ? u32(-1) : 1;
        break;
      }
      // The bytes are known to be equal here, so a zero means that both strings end together.
      if (a == 0) break;
    }
    c.regs.gpr[3] = result;
  });
  // OSGetTime: r3:r4 (high word first); the tests set the answer through r3 and r4 in their own stubs.
  stub(ext::OSGetTime, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] = 0; });
}

// Writes one byte more than the text is long: "GVTE01" takes seven bytes at addr.
void Services::text(u32 addr, std::string_view s) {
  for (u32 i = 0; i < s.size(); ++i) w8(addr + i, u8(s[i]));
  w8(addr + u32(s.size()), 0);
}

// Reads up to the NUL, but stops after 256 characters so that unterminated memory can't make the
// loop run on. The next address uses the size after the append, so no byte is read twice into the
// text.
std::string Services::text_at(u32 addr) {
  std::string s;
  for (u8 c = r8(addr); c != 0 && s.size() < 256; c = r8(addr + u32(s.size()))) s += char(c);
  return s;
}

std::vector<std::string> Services::within(const std::vector<std::string>& stores, u32 from, u32 size) {
  std::vector<std::string> out;
  for (const std::string& s : stores) {
    // A store text opens with its address as eight hex digits.
    const u32 a = u32(std::stoul(s.substr(0, 8), nullptr, 16));
    // Subtracting from the address avoids an overflow of from + size near the top of memory. Only
    // the start of a store counts: with from 0x806A0000 and size 1016, 0x806A03F7 is kept and
    // 0x806A03F8 is not, and a store that begins below from but reaches into the range is left
    // out.
    if (a >= from && a - from < size) out.push_back(s);
  }
  return out;
}

}  // namespace korv::game::sub14c
