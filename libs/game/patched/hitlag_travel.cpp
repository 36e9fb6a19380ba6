// The hitlag stick shift under the replay's travel-check code: besides a
// fresh stick-Y input, a stick that passed its threshold on an axis this
// frame or the one before, lay inside the radius on the previous frame and
// travelled more than 62 raw units over the last two samples of the input
// proc's stick history also shifts the fighter.
#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_Damage/hitlag_shift.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 ftCo_Damage_OnEveryHitlag = 0x8008E4F0;
}  // namespace at

namespace damage = tu::u_vantor_ft_kinds_ftCommon_ftCo_Damage;

constexpr u32 self = at::ftCo_Damage_OnEveryHitlag;
constexpr u32 kSite = 0x8008E54C;
constexpr u32 kOwnWord = 0x7C002800;  // cmpw r0, r5
constexpr u32 kCodeWords = 0x3A;
// HitlagShiftTravelCheck without its branch back.
constexpr CodeWord kTravelCheck[] = {
    {0x0, 0x7C002800},  {0x4, 0x418000DC},  {0x8, 0x89230673},  {0xC, 0x28090001},  {0x10, 0x40810014},
    {0x14, 0x89230674}, {0x18, 0x28090001}, {0x1C, 0x3D406000}, {0x20, 0x418100BC}, {0x24, 0x3D406000},
    {0x28, 0xC0030628}, {0x2C, 0xC183062C}, {0x30, 0xED8C0332}, {0x34, 0xED80603A}, {0x38, 0xC00404B0},
    {0x3C, 0xEC000032}, {0x40, 0xFC006040}, {0x44, 0x40810098}, {0x48, 0x3D008006}, {0x4C, 0x6108B460},
    {0x50, 0x81280000}, {0x54, 0x552901BE}, {0x58, 0x6D290200}, {0x5C, 0x3D29FE00}, {0x60, 0x7D284A14},
    {0x64, 0x39290004}, {0x68, 0x89030618}, {0x6C, 0x1D08000C}, {0x70, 0x7D294214}, {0x74, 0x89090008},
    {0x78, 0x38E8FFFE}, {0x7C, 0x54E707BE}, {0x80, 0x5508083C}, {0x84, 0x54E7083C}, {0x88, 0x7D094214},
    {0x8C, 0x7CE93A14}, {0x90, 0x88C80000}, {0x94, 0x7CC60774}, {0x98, 0x89470000}, {0x9C, 0x7D4A0774},
    {0xA0, 0x7CCA3050}, {0xA4, 0x7CC631D6}, {0xA8, 0x89080001}, {0xAC, 0x7D080774}, {0xB0, 0x88E70001},
    {0xB4, 0x7CE70774}, {0xB8, 0x7D074050}, {0xBC, 0x7D0841D6}, {0xC0, 0x7CC64214}, {0xC4, 0x38E0003E},
    {0xC8, 0x7CE739D6}, {0xCC, 0x3D406000}, {0xD0, 0x7C063800}, {0xD4, 0x40810008}, {0xD8, 0x3D408000},
    {0xDC, 0x7D580120}, {0xE0, 0x60000000},
};
constexpr VariantForm kForm{"ftCo_Damage_OnEveryHitlag", self, 180, {{{kSite, kCodeWords}}}, 1};

constexpr u32 kFrame = 8;
constexpr u32 kShift = 0x8008E554, kEnd = 0x8008E594;
constexpr u32 kStickYFrames = 0x671, kFrameLimit = 0x4B4;
constexpr u32 kStickXFramesB = 0x673, kStickYFramesB = 0x674, kPreviousStick = 0x628, kRadius = 0x4B0;
constexpr u32 kHistorySite = 0x8006B460;                         // the input proc's stick-history code
constexpr u32 kNoShift = 0x60000000, kShiftNibble = 0x80000000;  // cr0: GT and EQ, or LT
constexpr u32 kTravel = 62 * 62;

// The raw stick's travel over the last two samples of the fighter's port in
// the input proc's stick history, whose table lies behind the first word of
// the code that the branch at that proc's site leads to: r6 = dx^2 + dy^2.
void raw_travel(Cpu& cpu, u32 fp) {
  auto& r = cpu.regs.gpr;
  r[8] = kHistorySite;
  r[9] = rt::read32(cpu, r[8]) & 0x03FFFFFF;
  r[9] = (r[9] ^ 0x02000000) - 0x02000000;
  r[9] += r[8] + 4;
  r[8] = rt::read8(cpu, fp + 0x618) * 12;
  r[9] += r[8];
  r[8] = rt::read8(cpu, r[9] + 8);
  r[7] = ((r[8] - 2) & 3) << 1;
  r[8] = r[9] + (r[8] << 1);
  r[7] += r[9];
  r[6] = u32(i32(i8(rt::read8(cpu, r[8]))));
  r[10] = u32(i32(i8(rt::read8(cpu, r[7]))));
  r[6] -= r[10];
  r[6] *= r[6];
  r[8] = u32(i32(i8(rt::read8(cpu, r[8] + 1))));
  r[7] = u32(i32(i8(rt::read8(cpu, r[7] + 1))));
  r[8] -= r[7];
  r[8] *= r[8];
  r[6] += r[8];
}

void ftCo_Damage_OnEveryHitlag(Cpu& cpu) {
  Variant v(cpu, kForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  auto& f = regs.fpr;
  constexpr u32 w = window(0);
  for (;;) {
    switch (v.pc) {
      case self:
        enter_frame(cpu, kFrame);
        r[3] = rt::read32(cpu, r[3] + 0x2C);
        switch (damage::hitlag_shift_before_y(cpu, r[3])) {
          case damage::HitlagShift::none: v.pc = kEnd; break;
          case damage::HitlagShift::due: v.pc = kShift; break;
          case damage::HitlagShift::y_counter:
            r[4] = rt::read32(cpu, r[13] - 0x514C);
            r[5] = rt::read32(cpu, r[4] + kFrameLimit);
            r[0] = rt::read8(cpu, r[3] + kStickYFrames);
            v.pc = kSite;
            break;
        }
        break;
      case kSite:
        if (v.inserted(0, kOwnWord)) break;
        cmpw0(regs, r[0], r[5]);
        v.pc = kSite + 4;
        break;
      case kSite + 4: v.pc = cr(regs, 0, kLt) ? kShift : kEnd; break;
      case kShift:
        damage::hitlag_stick_shift(cpu, r[3]);
        v.pc = kEnd;
        break;
      case kEnd: leave_frame(cpu, kFrame); return v.own_return();
      case w + 0x00:  // the replaced compare: a fresh stick-Y input shifts
        cmpw0(regs, r[0], r[5]);
        v.pc = cr(regs, 0, kLt) ? w + 0xE0 : w + 0x08;
        break;
      case w + 0x08:  // the second counters: X of 1 or less, or Y too
        r[9] = rt::read8(cpu, r[3] + kStickXFramesB);
        cmplw0(regs, r[9], 1);
        v.pc = r[9] <= 1 ? w + 0x24 : w + 0x14;
        break;
      case w + 0x14:
        r[9] = rt::read8(cpu, r[3] + kStickYFramesB);
        cmplw0(regs, r[9], 1);
        r[10] = kNoShift;
        v.pc = r[9] > 1 ? w + 0xDC : w + 0x24;
        break;
      case w + 0x24:  // inside the radius on the previous frame
        r[10] = kNoShift;
        lfs(cpu, 0, r[3] + kPreviousStick);
        lfs(cpu, 12, r[3] + kPreviousStick + 4);
        set_fpr(regs, 12, ppc::fmuls(f[12].ps0, f[12].ps0));
        set_fpr(regs, 12, ppc::fmadds(f[0].ps0, f[0].ps0, f[12].ps0));
        lfs(cpu, 0, r[4] + kRadius);
        set_fpr(regs, 0, ppc::fmuls(f[0].ps0, f[0].ps0));
        fcmp(cpu, 0, 0, 12);
        v.pc = cr(regs, 0, kGt) ? w + 0x48 : w + 0xDC;
        break;
      case w + 0x48:  // and a long enough raw travel
        raw_travel(cpu, r[3]);
        r[7] = kTravel;
        r[10] = kNoShift;
        cmpw0(regs, r[6], r[7]);
        v.pc = i32(r[6]) > i32(r[7]) ? w + 0xD8 : w + 0xDC;
        break;
      case w + 0xD8:
        r[10] = kShiftNibble;
        v.pc = w + 0xDC;
        break;
      case w + 0xDC:
        mtcrf_field(regs, 0, r[10]);
        v.pc = w + 0xE0;
        break;
      case w + 0xE0: v.pc = kSite + 4; break;
      default: v.no_block();
    }
  }
}

constexpr PatchSite kSites[] = {insert_site(kSite, kCodeWords, kTravelCheck)};

}  // namespace

namespace rows {
const PatchedFunction ftCo_Damage_OnEveryHitlag{"ftCo_Damage_OnEveryHitlag", kSites, patched::ftCo_Damage_OnEveryHitlag,
                                                self};
}  // namespace rows

}  // namespace korv::game::patched
