// The character encoding of the system font, decided once from the video
// hardware and kept.
#include "game/port.h"
#include "game/records/os_low_memory.h"

namespace korv::game::tu::u_vessark_os_OSFont {
namespace {

namespace at {
constexpr u32 OSGetFontEncode = 0x8034730C;
}  // namespace at

// fontEncode$57 (u16): 0 ANSI, 1 Shift-JIS, anything larger not yet decided.
constexpr u32 kFontEncode = 0x804D5C20;
constexpr u32 kVideoDisplayConfig = 0xCC00206E;
constexpr u16 kJapaneseDisplay = 0x0002;

void OSGetFontEncode(Cpu& cpu) {
  u16 encode = rt::read16(cpu, kFontEncode);
  if (encode > 1) {
    encode = 0;
    if (rt::read32(cpu, os_low_memory::video_standard) == 0)
      encode = (rt::read16(cpu, kVideoDisplayConfig) & kJapaneseDisplay) ? 1 : 0;
    rt::write16(cpu, kFontEncode, encode);
  }
  cpu.regs.gpr[3] = encode;
}

constexpr Port kPorts[] = {
    {at::OSGetFontEncode, OSGetFontEncode, rt::return_kind::r3_half},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_os_OSFont
