// The mode loop under Playback/Core/Scene/Boot to Playback Scene: the game
// starts in major mode 14 instead of 40, and the mode-table entry at
// 0x803DADA8 gets an OnLoad hook, a routine inside the injected code that
// sets the current minor scene to 3 whenever that mode loads. The hook is an
// injected-code block of its own, since the game reaches it only through
// the mode table.
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/records/mode_state_machine.h"
#include "game/shared/guest_calls.h"
#include "game/shared/mode_init_walk.h"
#include "game/shared/saved_registers.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 memzero = 0x8000C160;
constexpr u32 runGameMode = 0x801A43A0;
constexpr u32 gm_801A4510 = 0x801A4510;
constexpr u32 gm_GetAllGameModes = 0x801A50AC;
constexpr u32 OSGetProgressiveMode = 0x80349278;
constexpr u32 VIGetDTVStatus = 0x803503A8;
constexpr u32 gmMainLib_8046B0F0 = 0x8046B0F0;
constexpr u32 db_gameLaunchButtonState = 0x804D6B30;
}  // namespace at

namespace sm = mode_state_machine;

constexpr u32 kSite = 0x801A45A0;
constexpr u32 kFirstModeOwn = 0x38000028;  // li r0, 40
constexpr u32 kWords = 14;
constexpr u32 kHookEntry = 0x1C;
constexpr u32 kPlaybackModeEntry = 0x803DADA8;  // its OnLoad at +4
constexpr u32 kResetRequest = at::gmMainLib_8046B0F0 + 4;
constexpr u32 kNoMode = 45;
constexpr u32 kFirstModeProgressive = 39;
constexpr u32 kProgressiveButton = 0x200;
constexpr u32 kAfterFirstMode = 0x801A45A8;

constexpr CodeWord kBootWords[] = {{0x00, 0x48000019}, {0x04, 0x7C6802A6}, {0x08, 0x3C80803D}, {0x0C, 0x6084ADA8},
                                   {0x10, 0x90640004}, {0x14, 0x4800001C}, {0x18, 0x4E800021}, {0x1C, 0x38600003},
                                   {0x20, 0x3C808047}, {0x24, 0x60849D30}, {0x28, 0x98640003}, {0x2C, 0x4E800020},
                                   {0x30, 0x3800000E}};
constexpr PatchSite kSites[] = {insert_site(kSite, kWords, kBootWords)};

constexpr VariantForm kModeLoop{"gm_801A4510", at::gm_801A4510, 216, {{{kSite, kWords}}}, 1};
constexpr VariantForm kHook{"code_801A45A0_1C__294b817c", kSite, 4, {{{kSite, kWords}}}, 1};

constexpr u32 at_code(u32 offset) { return window(0) + offset; }

Step boot_block(Variant& v) {
  Cpu& cpu = v.cpu();
  auto& r = cpu.regs.gpr;
  switch (v.pc) {
    case at_code(0x00):  // bl to the blrl: the hook's address into LR
      v.local_call(0, 0x04, 0x18);
      return Step::next;
    case at_code(0x04):  // the hook into the playback mode's OnLoad
      r[3] = cpu.regs.lr;
      r[4] = kPlaybackModeEntry;
      rt::write32(cpu, r[4] + 4, r[3]);
      v.pc = at_code(0x30);
      return Step::next;
    case at_code(0x18):
      if (!v.blrl(0, kHookEntry)) v.pc = at_code(kHookEntry);
      return Step::next;
    case at_code(0x1C):  // the hook: minor scene 3
      r[3] = 3;
      r[4] = sm::kStateMachine;
      rt::write8(cpu, r[4] + sm::current_index, u8(r[3]));
      return v.exit_to(cpu.regs.lr) ? Step::done : Step::next;
    case at_code(0x30):
      r[0] = 14;
      v.pc = kSite + 4;
      return Step::next;
    default: return Step::none;
  }
}

// Never returns: one major mode after another.
void gm_801A4510(Cpu& cpu) {
  constexpr u32 self = at::gm_801A4510;
  Variant v(cpu, kModeLoop);
  auto& r = cpu.regs.gpr;
  for (;;) {
    switch (v.pc) {
      case at::gm_801A4510: {
        enter_frame_saving_down(cpu, 32, 29, 20);
        r[30] = sm::kStateMachine;
        call_from<self, at::gm_GetAllGameModes, 0>(cpu);
        call_from<self, at::memzero>(cpu, {sm::kStateMachine, sm::kSize});
        r[31] = call_from<self, at::gm_GetAllGameModes, 1>(cpu);
        init_every_mode<self>(cpu, r[31]);
        const bool progressive = call_from<self, at::VIGetDTVStatus>(cpu) != 0 &&
                                 ((rt::read16(cpu, at::db_gameLaunchButtonState) & kProgressiveButton) != 0 ||
                                  call_from<self, at::OSGetProgressiveMode>(cpu) == 1);
        if (progressive) {
          rt::write8(cpu, sm::kStateMachine + sm::current_mode, kFirstModeProgressive);
          v.pc = kAfterFirstMode;
        } else {
          v.pc = kSite;
        }
        break;
      }
      case kSite:
        if (!v.inserted(0, kFirstModeOwn)) {
          r[0] = 40;
          v.pc = kSite + 4;
        }
        break;
      case kSite + 4:
        rt::write8(cpu, r[30] + sm::current_mode, u8(r[0]));
        v.pc = kAfterFirstMode;
        break;
      case kAfterFirstMode:
        rt::write8(cpu, r[30] + sm::previous_mode, kNoMode);
        r[29] = kResetRequest;
        r[31] = 0;
        for (;;) {
          const u8 next = u8(call_from<self, at::runGameMode>(cpu, {rt::read8(cpu, r[30] + sm::current_mode)}));
          if (rt::read32(cpu, r[29]) != 0) rt::write32(cpu, r[29], r[31]);
          rt::write8(cpu, r[30] + sm::previous_mode, rt::read8(cpu, r[30] + sm::current_mode));
          rt::write8(cpu, r[30] + sm::current_mode, next);
        }
      default:
        if (call_over(v, boot_block(v))) return;
    }
  }
}

// The playback mode's OnLoad hook.
void code_801A45A0_1C__294b817c(Cpu& cpu) { run_injected_block(cpu, kHook, kHookEntry, boot_block); }

}  // namespace

namespace rows {
const PatchedFunction gm_801A4510{"gm_801A4510", kSites, patched::gm_801A4510, at::gm_801A4510};
const InjectedBlock code_801A45A0_1C__294b817c{kSites[0], patched::code_801A45A0_1C__294b817c, kHookEntry};
}  // namespace rows

}  // namespace korv::game::patched
