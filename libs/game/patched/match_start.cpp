// The match start under the playback and recording codes of its three
// sites: the game-info restore in place of the debug set-up's call, the
// game-start message in place of the first half of the pause handlers'
// address, and the home-run contest's callback in place of the start
// record's on the contest's stage. Between the sites the variant runs the
// match start's own steps.
#include "game/patched/insn.h"
#include "game/patched/match_start_codes.h"
#include "game/patched/rows.h"
#include "game/tu/vantor__gm__gmvs/scene_enter.h"

namespace korv::game::patched {

namespace {

namespace vs = tu::u_vantor_gm_gmvs;
using match_start::kMessageSite;
using match_start::kMessageWords;
using match_start::kRestoreSite;
using match_start::kRestoreWords;

constexpr u32 self = 0x8016E730;
constexpr u32 kHomeRunSite = 0x8016E8C8, kHomeRunWords = 10;
constexpr u32 kDbSetupCall = 0x480B6D71;        // bl db_Setup
constexpr u32 kPauseHandlersHigh = 0x3C608017;  // lis r3, 0x8017
constexpr u32 kLoadCallback = 0x819F0044;       // lwz r12, 0x44(r31)
constexpr u32 kFrameSize = 32;
constexpr u32 kController = 0x8046B6A0;
constexpr u32 kStartCallback = 0x44;

// The windows by the codes' order in the code list: the playback codes
// (the restore, then the contest's callback) before the recording one.
constexpr u32 kRestoreK = 0, kHomeRunK = 1, kMessageK = 2;

// The contest's callback on its stage: every word but the branch back.
constexpr CodeWord kHomeRunCode[] = {
    {0x0, 0x3D808046},  {0x4, 0x618CDB77},  {0x8, 0x898C0000},  {0xC, 0x2C0C0054},  {0x10, 0x40820010},
    {0x14, 0x3D808018}, {0x18, 0x618C1998}, {0x1C, 0x48000008}, {0x20, 0x819F0044},
};
constexpr u32 kContestStage = 0x54;
constexpr u32 kRulesStageLow = 0x8046DB77;  // the rules copy's stage id, low byte
constexpr u32 gm_80181998 = 0x80181998;     // the contest's match callback

constexpr PatchSite kSites[] = {insert_site(kRestoreSite, kRestoreWords, match_start::kRestoreCode),
                                insert_site(kMessageSite, kMessageWords, match_start::kMessageCode),
                                insert_site(kHomeRunSite, kHomeRunWords, kHomeRunCode)};

constexpr VariantForm kForm{
    "fn_8016E730",
    self,
    516,
    {{{kRestoreSite, kRestoreWords}, {kHomeRunSite, kHomeRunWords}, {kMessageSite, kMessageWords}}},
    3};

Step home_run_block(Variant& v) {
  Cpu& cpu = v.cpu();
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  const u32 w = window(kHomeRunK);
  switch (v.pc - w) {
    case 0x00:
      r[12] = rt::read8(cpu, kRulesStageLow);
      cmpw0(regs, r[12], kContestStage);
      v.pc = w + (r[12] != kContestStage ? 0x20 : 0x14);
      break;
    case 0x14:
      r[12] = gm_80181998;
      v.pc = w + 0x24;
      break;
    case 0x20:  // the replaced instruction
      r[12] = rt::read32(cpu, r[31] + kStartCallback);
      v.pc = w + 0x24;
      break;
    case 0x24: v.pc = kHomeRunSite + 4; break;
    default: return Step::none;
  }
  return Step::next;
}

// The block of one of the injected codes at pc.
Step code_block(Variant& v) {
  if (v.pc - window(kRestoreK) < 4 * kRestoreWords) return match_start::restore_block(v, kRestoreK);
  if (v.pc - window(kHomeRunK) < 4 * kHomeRunWords) return home_run_block(v);
  if (v.pc - window(kMessageK) < 4 * kMessageWords) return match_start::message_block(v, kMessageK);
  return Step::none;
}

void fn_8016E730(Cpu& cpu) {
  Variant v(cpu, kForm);
  auto& r = cpu.regs.gpr;
  for (;;) {
    switch (v.pc) {
      case self:
        enter_frame(cpu, kFrameSize);
        save_gpr(cpu, 31, 28);
        save_gpr(cpu, 30, 24);
        r[31] = r[3];
        v.pc = kRestoreSite;
        break;
      case kRestoreSite:
        if (v.inserted(kRestoreK, kDbSetupCall)) break;
        rt::call_guest(cpu, match_start::at::db_Setup, kRestoreSite + 4);
        v.pc = kMessageSite;
        break;
      case kMessageSite:
        if (v.inserted(kMessageK, kPauseHandlersHigh)) break;
        r[3] = 0x80170000;
        v.pc = kMessageSite + 4;
        break;
      case kMessageSite + 4:
        vs::match_start_services(cpu, r[31]);
        r[30] = kController;
        v.pc = kHomeRunSite;
        break;
      case kHomeRunSite:
        if (v.inserted(kHomeRunK, kLoadCallback)) break;
        r[12] = rt::read32(cpu, r[31] + kStartCallback);
        v.pc = kHomeRunSite + 4;
        break;
      case kHomeRunSite + 4:
        vs::match_start_callbacks(cpu, r[31], r[12]);
        restore_gpr(cpu, 0, kFrameSize + 4);
        restore_gpr(cpu, 31, 28);
        restore_gpr(cpu, 30, 24);
        r[1] += kFrameSize;
        cpu.regs.lr = r[0];
        return v.own_return();
      default:
        if (call_over(v, code_block(v))) return;
    }
  }
}

}  // namespace

namespace rows {
const PatchedFunction fn_8016E730{"fn_8016E730", kSites, patched::fn_8016E730, self};
}  // namespace rows

}  // namespace korv::game::patched
