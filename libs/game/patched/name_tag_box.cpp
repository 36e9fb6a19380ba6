// The name-tag marker's frame process under External/Extended Nametag Box,
// whose code widens a shown marker's box for a long saved name: the box
// joint's X scale becomes the name's character count divided by 4.
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__if__ifnametag/name_tag_frame.h"

namespace korv::game::patched {

namespace {

namespace tags = tu::u_vantor_if_ifnametag;

namespace at {
constexpr u32 Player_GetNametagSlotID = 0x8003556C;
constexpr u32 fn_802FCC44 = 0x802FCC44;
}  // namespace at

constexpr u32 kSite = 0x802FCCE8;
constexpr u32 kOwnWord = 0x807E0010;  // lwz r3, 0x10(r30)
constexpr u32 kWords = 0x26;
constexpr u32 kNoName = 0x78;
constexpr u32 kNameTexts = 0x8045D850;  // the text of saved name record 0
constexpr u32 kNameRecord = 420;
constexpr u32 kNameText = 12;  // from the text's start to its record's end
constexpr u32 kBoxScaleX = 0x2C;
constexpr u32 kIntBias = 0x804D8638;  // the double 2^52 of the integer conversion
constexpr u32 kShortest = 5;

constexpr CodeWord kBoxWords[] = {
    {0x00, 0x3C608003}, {0x04, 0x6063556C}, {0x08, 0x7C6803A6}, {0x0C, 0x887F0000}, {0x10, 0x4E800021},
    {0x14, 0x5460063E}, {0x18, 0x28000078}, {0x1C, 0x41820070}, {0x20, 0x3C608045}, {0x24, 0x6063D84F},
    {0x28, 0x1C0001A4}, {0x2C, 0x7C630214}, {0x30, 0x38800000}, {0x34, 0x8C030001}, {0x38, 0x2C000000},
    {0x3C, 0x41820018}, {0x40, 0x38840001}, {0x44, 0x2C000080}, {0x48, 0x41A0FFEC}, {0x4C, 0x8C030001},
    {0x50, 0x4BFFFFE4}, {0x54, 0x2C040005}, {0x58, 0x41800034}, {0x5C, 0x3C604080}, {0x60, 0x9061FFF0},
    {0x64, 0xC221FFF0}, {0x68, 0x3E404330}, {0x6C, 0xCA028C58}, {0x70, 0x9241FFEC}, {0x74, 0x9081FFF0},
    {0x78, 0xC9E1FFEC}, {0x7C, 0xEDEF8028}, {0x80, 0xEDEF8824}, {0x84, 0x807E0010}, {0x88, 0xD1E3002C},
    {0x8C, 0x807E0010}, {0x90, 0x60000000}};
constexpr PatchSite kSites[] = {insert_site(kSite, kWords, kBoxWords)};
constexpr VariantForm kForm{"fn_802FCC44", at::fn_802FCC44, 756, {{{kSite, kWords}}}, 1};

constexpr u32 at_code(u32 offset) { return window(0) + offset; }

// The next byte of the name (lbzu r0, 1(r3)); the end of its record reads
// as the end of the text, so that a name without one stops there.
void next_name_byte(Cpu& cpu, u32 end) {
  auto& r = cpu.regs.gpr;
  r[3] += 1;
  r[0] = r[3] < end ? rt::read8(cpu, r[3]) : 0;
}

// The box load with the code: r31 is the user data (its byte +0 the slot),
// r30 the root joint, as the function keeps them.
u32 box_joint(Cpu& cpu, u32 user_data, u32 root) {
  Variant v(cpu, kForm);
  auto& r = cpu.regs.gpr;
  if (!v.inserted(0, kOwnWord)) return rt::read32(cpu, root + 0x10);
  u32 end = 0;
  for (;;) {
    switch (v.pc) {
      case at_code(0x00):
        r[3] = at::Player_GetNametagSlotID;
        cpu.regs.lr = r[3];
        r[3] = rt::read8(cpu, user_data);
        v.blrl(0, 0x14);
        v.pc = at_code(0x14);
        break;
      case at_code(0x14):
        r[0] = r[3] & 0xFF;
        ppc::cmplw(cpu.regs, 0, r[0], kNoName);
        v.pc = r[0] == kNoName ? at_code(0x8C) : at_code(0x20);
        break;
      case at_code(0x20):
        r[3] = kNameTexts - 1;
        r[0] = r[0] * kNameRecord;
        r[3] += r[0];
        end = r[3] + 1 + kNameText;
        r[4] = 0;
        v.pc = at_code(0x34);
        break;
      case at_code(0x34):  // the count
        next_name_byte(cpu, end);
        ppc::cmpw(cpu.regs, 0, r[0], 0);
        v.pc = r[0] == 0 ? at_code(0x54) : at_code(0x40);
        break;
      case at_code(0x40):
        r[4] += 1;
        ppc::cmpw(cpu.regs, 0, r[0], 0x80);
        if (i32(r[0]) < 0x80) {
          v.pc = at_code(0x34);
        } else {  // a character of two bytes
          next_name_byte(cpu, end);
          v.pc = at_code(0x34);
        }
        break;
      case at_code(0x54):
        ppc::cmpw(cpu.regs, 0, r[4], kShortest);
        v.pc = i32(r[4]) < i32(kShortest) ? at_code(0x8C) : at_code(0x5C);
        break;
      case at_code(0x5C): {  // the width: count / 4.0
        const u32 slot = r[1] - 0x10, high = r[1] - 0x14;
        r[3] = 0x40800000;
        rt::write32(cpu, slot, r[3]);
        set_fpr(cpu.regs, 17, f32_at(cpu, slot));
        r[18] = 0x43300000;
        cpu.regs.fpr[16].ps0 = f64_at(cpu, kIntBias);
        rt::write32(cpu, high, r[18]);
        rt::write32(cpu, slot, r[4]);
        cpu.regs.fpr[15].ps0 = f64_at(cpu, high);
        set_fpr(cpu.regs, 15, ppc::fsubs(cpu.regs.fpr[15].ps0, cpu.regs.fpr[16].ps0));
        set_fpr(cpu.regs, 15, ppc::fdivs(cpu.regs.fpr[15].ps0, cpu.regs.fpr[17].ps0));
        r[3] = rt::read32(cpu, root + 0x10);
        store_f32(cpu, r[3] + kBoxScaleX, cpu.regs.fpr[15].ps0);
        v.pc = at_code(0x8C);
        break;
      }
      case at_code(0x8C):  // the replaced load, a no-op, back after the site
        r[3] = rt::read32(cpu, root + 0x10);
        return r[3];
      default: v.no_block();
    }
  }
}

void fn_802FCC44(Cpu& cpu) { tags::name_tag_frame(cpu, box_joint); }

}  // namespace

namespace rows {
const PatchedFunction fn_802FCC44{"fn_802FCC44", kSites, patched::fn_802FCC44, at::fn_802FCC44};
}  // namespace rows

}  // namespace korv::game::patched
