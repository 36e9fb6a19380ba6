// Small helpers of the single-player modes: the stage number of a scene
// index, the count of present opponents, and the opponents' costumes made
// distinct from the player's and from each other.
#include "game/port.h"
#include "game/shared/guest_calls.h"
#include "game/shared/saved_registers.h"

namespace korv::game::tu::u_vantor_gm_gmregcommon {
namespace {

namespace at {
constexpr u32 gm_8017BE84 = 0x8017BE84;
constexpr u32 gm_8017BE8C = 0x8017BE8C;
constexpr u32 gmRegSetupEnemyColorTable = 0x8017BEC8;
constexpr u32 gm_GetNumCostumesForCKind = 0x80169238;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;
}  // namespace at

constexpr u32 kNoKind = 33;
constexpr u32 kUnchosen = 255;
constexpr u32 kOpponents = 3;
constexpr u32 kStringPage = 0x803D0000;
constexpr u32 kNoCostumeMessage = 0x803D7A08;
constexpr u32 kSourceFile = 0x803D7A40;
constexpr u32 kAssertLine = 218;
constexpr u32 kConditionText = 0x7650;  // below r13

u32 sext8(u32 v) { return u32(i32(i8(u8(v)))); }

void gm_8017BE84(Cpu& cpu) { cpu.regs.gpr[3] = (cpu.regs.gpr[3] >> 3) & 31; }

void gm_8017BE8C(Cpu& cpu) {
  const u32 kinds = cpu.regs.gpr[3];
  u32 count = 0;
  for (u32 i = 0; i < kOpponents; ++i)
    if (rt::read8(cpu, kinds + i) != kNoKind) ++count;
  cpu.regs.gpr[3] = count;
}

// Kept in the guest's registers throughout: the report calls see them.
void gmRegSetupEnemyColorTable(Cpu& cpu) {
  constexpr u32 self = at::gmRegSetupEnemyColorTable;
  // The prologue keeps LR in the caller's frame, as it keeps r24-r31 in its own.
  rt::write32(cpu, cpu.regs.gpr[1] + 4, cpu.regs.lr);
  rt::Frame frame = rt::frame_enter(cpu, 56);
  KeptGprs kept(cpu, 24, 24);
  auto& r = cpu.regs.gpr;
  r[25] = r[3];
  r[24] = r[4];
  r[27] = r[5];
  r[28] = r[6];
  call_from<self, at::gm_GetNumCostumesForCKind>(cpu, {r[3]});

  // Same-kind opponents wearing the player's costume get theirs chosen again.
  r[7] = sext8(r[25]);
  r[6] = r[24] & 0xFF;
  r[0] = kUnchosen;
  r[5] = sext8(rt::read8(cpu, r[27]));
  if (r[5] != kNoKind && r[5] == r[7]) {
    r[5] = rt::read8(cpu, r[28]);
    if (r[5] == r[6]) rt::write8(cpu, r[28], u8(r[0]));
  }
  r[4] = r[27] + 1;
  r[5] = sext8(rt::read8(cpu, r[4]));
  if (r[5] != kNoKind && r[5] == r[7]) {
    r[8] = r[28] + 1;
    r[5] = rt::read8(cpu, r[8]);
    if (r[5] == r[6]) rt::write8(cpu, r[8], u8(r[0]));
  }
  r[5] = sext8(rt::read8(cpu, r[4] + 1));
  if (r[5] != kNoKind && r[5] == r[7]) {
    r[8] = r[28] + 2;
    r[5] = rt::read8(cpu, r[8]);
    if (r[5] == r[6]) rt::write8(cpu, r[8], u8(r[0]));
  }

  // Each undecided costume: the lowest one that is neither the player's nor
  // worn by another present opponent.
  r[4] = kStringPage;
  r[5] = kStringPage;
  r[31] = r[24] & 0xFF;
  r[26] = r[27];
  r[30] = r[3] & 0xFF;
  r[24] = kNoCostumeMessage;
  r[25] = kSourceFile;
  r[29] = 0;
  do {
    const u32 i = r[29];
    r[0] = rt::read8(cpu, r[26]);
    if (r[0] == kNoKind) continue;
    r[5] = r[28] + r[29];
    r[0] = rt::read8(cpu, r[5]);
    if (r[0] != kUnchosen) continue;
    cpu.regs.ctr = r[30];
    r[6] = 0;
    if (i32(r[30]) > 0) {
      do {
        const u32 c = r[6];
        if (r[31] != c) {
          bool worn = false;
          r[0] = 0;
          if (i != 0) {
            r[0] = rt::read8(cpu, r[27]);
            if (r[0] != kNoKind) {
              r[0] = rt::read8(cpu, r[28]);
              worn = r[0] == c;
            }
          }
          if (!worn) {
            r[0] = 1;
            r[3] = r[28] + 1;
            r[4] = r[27] + 1;
            if (i != 1) {
              r[0] = rt::read8(cpu, r[4]);
              if (r[0] != kNoKind) {
                r[0] = rt::read8(cpu, r[3]);
                worn = r[0] == c;
              }
            }
          }
          if (!worn) {
            r[0] = 2;
            r[7] = 1;
            r[3] = r[28] + 2;
            r[4] = r[27] + 2;
            if (i != 2) {
              r[0] = rt::read8(cpu, r[27] + 2);
              if (r[0] != kNoKind) {
                r[0] = rt::read8(cpu, r[28] + 2);
                worn = r[0] == c;
              }
            }
          }
          if (worn) r[7] = 0;
          if (r[7] != 0) {
            rt::write8(cpu, r[5], u8(c));
            break;
          }
        }
        r[6] = c + 1;
      } while (--cpu.regs.ctr != 0);
    }
    r[0] = rt::read8(cpu, r[5]);
    if (r[0] == kUnchosen) {
      clear_float_args_flag(cpu);
      call_from<self, at::OSReport>(cpu, {r[24], r[4], r[5]});
      call_from<self, at::__assert>(cpu, {r[25], kAssertLine, r[13] - kConditionText});
    }
  } while (++r[26], i32(++r[29]) < i32(kOpponents));
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;
constexpr rt::ReturnKind kWord = rt::return_kind::r3;

constexpr Port kPorts[] = {
    {at::gm_8017BE84, gm_8017BE84, kWord},
    {at::gm_8017BE8C, gm_8017BE8C, kWord},
    {at::gmRegSetupEnemyColorTable, gmRegSetupEnemyColorTable, kNone},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmregcommon
