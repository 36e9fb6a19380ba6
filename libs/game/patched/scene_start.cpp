// The scene start under Common/AllocSceneBuffer, whose code gives every
// scene a fresh 128-byte buffer from the engine heap in the word 0x804D6664,
// freeing, the first time it runs, the buffer the boot code loader left
// there.
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/records/scene_loop_state.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/saved_registers.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 lb_80014534 = 0x80014534;
constexpr u32 lb_80019880 = 0x80019880;
constexpr u32 lbAudioAx_8002835C = 0x8002835C;
constexpr u32 gm_801A3E88 = 0x801A3E88;
constexpr u32 fn_801A46F4 = 0x801A46F4;
constexpr u32 fn_801A47E4 = 0x801A47E4;
constexpr u32 fn_801A4BD0 = 0x801A4BD0;
constexpr u32 gm_801A4BD4 = 0x801A4BD4;
constexpr u32 un_802FF78C = 0x802FF78C;
constexpr u32 __cvt_dbl_usll = 0x80322E54;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObj_803912A8 = 0x803912A8;
constexpr u32 TUL_GObjSetInitDefaults = 0x803912E0;
constexpr u32 TUL_GObjInit = 0x80391304;
constexpr u32 tul_80392474 = 0x80392474;
constexpr u32 TUL_SObjLib_803A44A4 = 0x803A44A4;
constexpr u32 TUL_SObjLib_8040C3A4 = 0x8040C3A4;
constexpr u32 gobj_init_data = 0x80479D48;
constexpr u32 gm_80479D58 = 0x80479D58;
constexpr u32 lbl_804D6664 = 0x804D6664;
constexpr u32 gm_804D6724 = 0x804D6724;
constexpr u32 gm_804D6728 = 0x804D6728;
constexpr u32 gm_804D672C = 0x804D672C;
constexpr u32 TUL_SObjLib_804D7960 = 0x804D7960;
}  // namespace at

namespace sl = scene_loop_state;

constexpr u32 kBusClockWord = 0x800000F8;
constexpr u32 kTickSeconds = 0x804DA9E8;  // f32
constexpr u32 kSceneGObjClass = 14;
constexpr u8 kSchedulerLinks = 24;
constexpr u32 kBufferBytes = 0x80;

// The site lies 0xE0 bytes into gm_801A4BD4. kOwnWord is the instruction the insert displaces
// there, so both paths must do its work and leave 0 in r0.
constexpr u32 kSite = 0x801A4CB4;
constexpr u32 kOwnWord = 0x38000000;  // li r0, 0
constexpr u32 kWords = 26;

// Offsets are bytes from the block's start. The 26 words run from 0x00 to 0x64; the list leaves
// out 0x08, whose first byte is the once-flag, and the last word, 0x64.
constexpr CodeWord kAllocWords[] = {{0x00, 0x4800000C}, {0x04, 0x4E800021}, {0x0C, 0x4BFFFFF9}, {0x10, 0x7C8802A6},
                                    {0x14, 0x88640000}, {0x18, 0x2C030000}, {0x1C, 0x40820028}, {0x20, 0x38600001},
                                    {0x24, 0x98640000}, {0x28, 0x806DAFC4}, {0x2C, 0x2C030000}, {0x30, 0x41820014},
                                    {0x34, 0x3D808037}, {0x38, 0x618CF1B0}, {0x3C, 0x7D8903A6}, {0x40, 0x4E800421},
                                    {0x44, 0x38600080}, {0x48, 0x3D808037}, {0x4C, 0x618CF1E4}, {0x50, 0x7D8903A6},
                                    {0x54, 0x4E800421}, {0x58, 0x906DAFC4}, {0x5C, 0x38000000}, {0x60, 0x60000000}};
constexpr PatchSite kSites[] = {insert_site(kSite, kWords, kAllocWords)};
constexpr VariantForm kForm{"gm_801A4BD4", at::gm_801A4BD4, 268, {{{kSite, kWords}}}, 1};

// Maps a byte offset in the inserted block to its pc value; constexpr, because the results serve
// as case labels.
constexpr u32 at_code(u32 offset) { return window(0) + offset; }

// Runs as a state machine on v.pc. The entry case does the setup up to kSite, then either the
// displaced instruction or the inserted block runs, and both ways meet at kSite + 4, which expects
// 0 in r0.
void gm_801A4BD4(Cpu& cpu) {
  constexpr u32 self = at::gm_801A4BD4;
  Variant v(cpu, kForm);
  auto& r = cpu.regs.gpr;
  // Declared outside the loop because the entry case fills it and a later pass, at kSite + 4,
  // needs it to leave.
  SavedFrame frame{};
  for (;;) {
    switch (v.pc) {
      case at::gm_801A4BD4: {
        frame = enter_frame_saving_down(cpu, 48, 31, 44);
        r[31] = at::gobj_init_data;
        rt::write32(cpu, at::gm_80479D58 + sl::pause_toggle_test, at::fn_801A46F4);
        rt::write32(cpu, at::gm_80479D58 + sl::step_test, at::fn_801A47E4);
        rt::write32(cpu, at::gm_80479D58 + sl::pre_proc_callback, 0);
        rt::write32(cpu, at::gm_80479D58 + sl::rate_class, 0);
        // The frame period in time-base ticks.
        const f64 clock = ppc::frsp(int_to_float<self>(cpu, 0, rt::read32(cpu, kBusClockWord) >> 2, false));
        // The clock word is cut to a quarter first, so 162,000,000 becomes 40,500,000 ticks a
        // second. The product goes into f1, where __cvt_dbl_usll takes its argument; the 64-bit
        // result comes back in r3 and r4, and both go straight on to lb_80019880.
        set_fpr(cpu.regs, 1, ppc::fmuls(f32_at(cpu, kTickSeconds), clock));
        call_from<self, at::__cvt_dbl_usll>(cpu);
        call_from<self, at::lb_80019880>(cpu, {r[3], r[4]});
        // The order matters: defaults first, then the fields set here at +2 and +8, then
        // TUL_GObjInit with the same structure. Defaults written later could undo them.
        call_from<self, at::TUL_GObjSetInitDefaults>(cpu, {r[31]});
        rt::write8(cpu, r[31] + 2, kSchedulerLinks);
        const u32 links = call_from<self, at::TUL_GObj_803912A8>(cpu, {r[31], at::TUL_SObjLib_8040C3A4});
        rt::write8(cpu, at::TUL_SObjLib_804D7960, u8(links));
        call_from<self, at::TUL_SObjLib_803A44A4>(cpu);
        rt::write32(cpu, r[31] + 8, at::gm_80479D58 + sl::tick_mask);
        call_from<self, at::TUL_GObjInit>(cpu, {r[31]});
        call_from<self, at::tul_80392474>(cpu);
        call_from<self, at::un_802FF78C>(cpu);
        rt::write32(cpu, at::gm_804D672C, call_from<self, at::GObj_Create>(cpu, {kSceneGObjClass, 0, 0}));
        // The new object is read back from its global; when creation gave 0, no proc is attached
        // and the setup goes on.
        if (const u32 gobj = rt::read32(cpu, at::gm_804D672C); gobj != 0)
          call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, at::fn_801A4BD0, 0});
        v.pc = kSite;
        break;
      }
      case kSite:
        if (!v.inserted(0, kOwnWord)) {
          r[0] = 0;
          v.pc = kSite + 4;
        }
        break;
      case kSite + 4:
        rt::write32(cpu, at::gm_804D6728, r[0]);
        rt::write32(cpu, at::gm_804D6724, r[0]);
        call_from<self, at::gm_801A3E88>(cpu);
        call_from<self, at::lbAudioAx_8002835C>(cpu);
        call_from<self, at::lb_80014534>(cpu);
        return leave_saved_frame(cpu, frame);
      case at_code(0x00): v.pc = at_code(0x0C); break;
      case at_code(0x04):  // blrl: back behind the bl, LR at the once-flag
        if (!v.blrl(0, 0x08)) v.ran_off_block(at_code(0x04));
        break;
      // This call sets LR to 0x10 and goes to the blrl at 0x04, which jumps back to 0x10 while
      // loading LR with 0x08, the address of the flag.
      case at_code(0x0C): v.local_call(0, 0x10, 0x04); break;
      case at_code(0x10):  // the once-flag: the boot loader's buffer freed once
        r[4] = cpu.regs.lr;
        r[3] = rt::read8(cpu, r[4]);
        ppc::cmpw(cpu.regs, 0, r[3], 0);
        v.pc = r[3] != 0 ? at_code(0x44) : at_code(0x20);
        break;
      case at_code(0x20):
        r[3] = 1;
        // The flag is set before the pointer is looked at, so a null pointer on the first run also
        // uses up the one free.
        rt::write8(cpu, r[4], u8(r[3]));
        r[3] = rt::read32(cpu, at::lbl_804D6664);
        ppc::cmpw(cpu.regs, 0, r[3], 0);
        v.pc = r[3] == 0 ? at_code(0x44) : at_code(0x34);
        break;
      // r3 still holds the old pointer from 0x20, the argument of TUL_Free; the run resumes at
      // 0x44.
      case at_code(0x34): v.call_absolute(at::TUL_Free, 0, 0x44); break;
      case at_code(0x44):  // a new buffer for the scene
        r[3] = kBufferBytes;
        v.call_absolute(at::TUL_MemAlloc, 0, 0x58);
        break;
      case at_code(0x58):
        rt::write32(cpu, at::lbl_804D6664, r[3]);
        // The allocator call may have changed r0, and kSite + 4 writes it to two globals, so it is
        // cleared after the call.
        r[0] = 0;  // the replaced instruction
        v.pc = kSite + 4;
        break;
      default: v.no_block();
    }
  }
}

}  // namespace

namespace rows {
// The patched:: prefix picks the function; inside rows the bare name means this object.
const PatchedFunction gm_801A4BD4{"gm_801A4BD4", kSites, patched::gm_801A4BD4, at::gm_801A4BD4};
}  // namespace rows

}  // namespace korv::game::patched
