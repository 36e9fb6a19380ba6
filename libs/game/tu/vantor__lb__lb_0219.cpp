// The background flash: an object that runs a colour animation and shows its
// colour, scaled, through the screen overlay.
#include <array>

#include "game/port.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/guest_calls.h"
#include "rt/call_adapters.h"

namespace korv::game::tu::u_vantor_lb_lb_0219 {
namespace {

namespace at {
constexpr u32 lb_80014258 = 0x80014258;
constexpr u32 lb_80014498 = 0x80014498;
constexpr u32 lb_800144C8 = 0x800144C8;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbBgFlash_InitState = 0x8002087C;
constexpr u32 fn_800208B0 = 0x800208B0;
constexpr u32 lbBgFlash_800208EC = 0x800208EC;
constexpr u32 lbBgFlash_Free = 0x800219E4;
constexpr u32 lbBgFlash_SetFlashScale = 0x80021A10;
constexpr u32 lbBgFlash_Init = 0x80021A18;
constexpr u32 lbBgFlash_Proc = 0x80021B04;
constexpr u32 fn_80021C18 = 0x80021C18;
constexpr u32 fn_80021C1C = 0x80021C1C;
constexpr u32 lbBgFlash_80021C48 = 0x80021C48;
constexpr u32 fn_80021C80 = 0x80021C80;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 bgflash_file_name = 0x803BB088;
constexpr u32 bgflash_table_symbol = 0x803BB094;
constexpr u32 bgflash_alloc_data = 0x804336A0;
constexpr u32 flash_scale = 0x804D63D8;
constexpr u32 lbl_804D63DC = 0x804D63DC;  // the colour-animation table
constexpr u32 flash_gobj = 0x804D63E0;
}  // namespace at

constexpr u32 gobj_user_data = 0x2C;
// BgFlashData
constexpr u32 alpha_scale = 0x00;
constexpr u32 color_anim = 0x04;
// Four bytes in the order r, g, b, a, which lbBgFlash_Proc reads one by one.
constexpr u32 anim_color = color_anim + 0x2C;
constexpr u32 anim_active_byte = color_anim + 0x7C;
constexpr u32 kBgFlashDataSize = 0x84;
constexpr u32 kFlashKind = 14;
constexpr u32 kColourSlot = 0x14;

bool animation_active(Cpu& cpu, u32 data) { return (rt::read8(cpu, data + anim_active_byte) & 0x80) != 0; }

// Passed to GObj_InitUserData as the release function for the flash data; r3 is the block to give
// back to the pool that lbBgFlash_Init set up.
void lbBgFlash_Free(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::TUL_ObjFree>(cpu, at::bgflash_alloc_data, cpu.regs.gpr[3]);
}

// The scale is one global float. lbBgFlash_Init resets it to 1.0, so a value set before that call
// is lost.
void lbBgFlash_SetFlashScale(Cpu& cpu) { store_f32(cpu, at::flash_scale, cpu.regs.fpr[1].ps0); }

void lbBgFlash_Init(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 scale = cpu.regs.gpr[3];
  // The pool has to be initialized before the first block is taken from it: blocks of 0x84 bytes,
  // aligned to 4.
  call_args<kBody, at::TUL_ObjAllocInit>(cpu, at::bgflash_alloc_data, kBgFlashDataSize, 4);
  const u32 gobj = call_args<kBody, at::GObj_Create>(cpu, kFlashKind, kFlashKind, 0);
  if (gobj == 0) return;
  const u32 data = call_args<kBody, at::TUL_ObjAlloc>(cpu, at::bgflash_alloc_data);
  if (data == 0) {
    // Without its data the object is of no use, so it is freed again. Both failure paths leave
    // flash_gobj as it was.
    call_args<kBody, at::TUL_GObjFree>(cpu, gobj);
    return;
  }
  // From here on the data block belongs to the object and is released through lbBgFlash_Free.
  call_args<kBody, at::GObj_InitUserData>(cpu, gobj, kFlashKind, at::lbBgFlash_Free, data);
  // Must be stored before fn_80021C1C below, which finds the data through this global.
  rt::write32(cpu, at::flash_gobj, gobj);
  rt::write32(cpu, at::flash_scale, 0x3F800000);  // 1.0f
  rt::write8(cpu, data + alpha_scale, u8(scale));
  // The list for lbArchive_LoadSymbols: the fixed argument lbl_804D63DC is the first output word,
  // the first entry here is its symbol name, and the 0 entry ends the pairs.
  const std::array<rt::VarArg, 2> symbols{{{0, at::bgflash_table_symbol, 0}, {0, 0, 0}}};
  rt::call_varargs_ii(cpu, at::lbArchive_LoadSymbols, at::bgflash_file_name, at::lbl_804D63DC, symbols);
  call_args<kBody, at::lbBgFlash_800208EC>(cpu, 6);
  call_from<kBody, at::fn_80021C1C>(cpu);
  // The per-frame procedure is attached last, when the table, the scale and the animation state
  // are in place.
  call_args<kBody, at::TUL_GObj_SetupProc>(cpu, gobj, at::lbBgFlash_Proc, 1);
}

// Each frame: the animation's colour, r, g, b scaled without clamping and the
// alpha by the object's alpha scale, or transparent black when it just ended.
void lbBgFlash_Proc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x50);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 data = rt::read32(cpu, gobj + gobj_user_data);
  // Sampled before the step, because fn_80021C80 may end the animation. Comparing before and after
  // is what reveals the last frame.
  const bool was_active = animation_active(cpu, data);
  call_args<kBody, at::fn_80021C80>(cpu, gobj);
  if (animation_active(cpu, data)) {
    const u32 colour = cpu.regs.gpr[1] + kColourSlot;
    const f64 scale = f32_at(cpu, at::flash_scale);
    for (u32 c = 0; c < 3; ++c) {
      // A scaled value above 255 keeps its low byte: 200 at scale 2.0 gives 400, stored as 144.
      const f64 scaled =
          ppc::fmuls(int_to_float<at::lbBgFlash_Proc>(cpu, c, rt::read8(cpu, data + anim_color + c), false), scale);
      rt::write8(cpu, colour + c, u8(u32(float_to_int<at::lbBgFlash_Proc>(cpu, c, scaled))));
    }
    // The product is divided by 255, so the result stays within a byte: an alpha scale of 128 and
    // an animation alpha of 200 give 25600 / 255 = 100.
    const u32 alpha = u32(rt::read8(cpu, data + alpha_scale)) * rt::read8(cpu, data + anim_color + 3) / 255;
    rt::write8(cpu, colour + 3, u8(alpha));
    call_args<kBody, at::lbBgFlash_InitState>(cpu, colour);
  } else if (was_active) {
    // Runs once, on the frame the animation stops. On later idle frames both tests fail and the
    // overlay is left alone.
    call_args<kBody, at::fn_800208B0>(cpu, 0);
  }
}

void fn_80021C1C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // flash_gobj must already hold the object, since it is followed without a null check.
  const u32 data = rt::read32(cpu, rt::read32(cpu, at::flash_gobj) + gobj_user_data);
  call_args<kBody, at::lb_80014498>(cpu, data + color_anim);
}

// In place, instruction by instruction; lb_800144C8's r3 is left as it is.
void lbBgFlash_80021C48(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  // The two arguments move up to r5 and r6 to make room for the animation record in r3 and the
  // table in r4. r4 has to be saved before it is overwritten, and r5 serves as the object pointer
  // until r7 is loaded, so the order of these moves matters.
  r.gpr[6] = r.gpr[4];
  enter_frame(cpu, 8);
  r.gpr[5] = rt::read32(cpu, sda_address(cpu, at::flash_gobj));
  r.gpr[4] = rt::read32(cpu, sda_address(cpu, at::lbl_804D63DC));
  r.gpr[7] = rt::read32(cpu, r.gpr[5] + gobj_user_data);
  r.gpr[5] = r.gpr[3];
  r.gpr[3] = r.gpr[7] + color_anim;
  rt::call_guest(cpu, at::lb_800144C8, at::lbBgFlash_80021C48 + 0x28);
  leave_frame(cpu, 8);
  leave_block_port(cpu, entry_lr);
}

void fn_80021C80(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 data = rt::read32(cpu, gobj + gobj_user_data);
  // A nonzero answer means lb_80014498 is applied and the step is tried again in the same frame;
  // the loop ends at the first 0. fn_80021C18 goes along as a guest address, which is why that
  // empty function still has an entry in the table below.
  while (call_args<kBody, at::lb_80014258>(cpu, gobj, data + color_anim, at::fn_80021C18) != 0)
    call_args<kBody, at::lb_80014498>(cpu, data + color_anim);
}

constexpr Port kPorts[] = {
    {at::lbBgFlash_Free, lbBgFlash_Free, rt::return_kind::none},
    {at::lbBgFlash_SetFlashScale, lbBgFlash_SetFlashScale, rt::return_kind::none},
    {at::lbBgFlash_Init, lbBgFlash_Init, rt::return_kind::none},
    {at::lbBgFlash_Proc, lbBgFlash_Proc, rt::return_kind::none},
    {at::fn_80021C18, rt::empty_port, rt::return_kind::none},
    {at::fn_80021C1C, fn_80021C1C, rt::return_kind::none},
    {at::lbBgFlash_80021C48, lbBgFlash_80021C48, rt::return_kind::none},
    {at::fn_80021C80, fn_80021C80, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lb_0219
