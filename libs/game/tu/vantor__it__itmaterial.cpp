// The item material class: the engine's material set-up with the item's
// colour-overlay TEV stages and render-mode adjustments added, the overlay
// stages themselves, and the recolouring of every material of a model.
#include <utility>

#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/records/tul_mobj.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/material_setup_steps.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_itmaterial {
namespace {

namespace at {
constexpr u32 lbGetFreeColorRegister = 0x8000CC5C;
constexpr u32 lb_8000CC8C = 0x8000CC8C;
constexpr u32 lb_8000CCA4 = 0x8000CCA4;
constexpr u32 lb_8000CD90 = 0x8000CD90;
constexpr u32 lb_8000CDA8 = 0x8000CDA8;
constexpr u32 ftCo_800C0674 = 0x800C0674;
constexpr u32 it_80277D08 = 0x80277D08;
constexpr u32 fn_80277D8C = 0x80277D8C;
constexpr u32 it_80277F90 = 0x80277F90;
constexpr u32 it_80278108 = 0x80278108;
constexpr u32 it_80278574 = 0x80278574;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_TObjSetupTextureCoordGen = 0x8035F418;
constexpr u32 TUL_TObjSetup = 0x80360950;
constexpr u32 TUL_SetupRenderModeWithCustomPE = 0x8036190C;
constexpr u32 TUL_SetMaterialShininess = 0x80361A64;
constexpr u32 TUL_StateInitTev = 0x803624D8;
constexpr u32 TUL_StateAssignTev = 0x803624EC;
constexpr u32 TUL_SetupTevStage = 0x80362548;
constexpr u32 TUL_JObjGetDObj = 0x80371BEC;
constexpr u32 tulInitClassInfo = 0x80381C18;
constexpr u32 TUL_TExpSetReg = 0x80384F28;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_804D7814 = 0x804D7814;
}  // namespace at

namespace it = item;
namespace mobj = tul_mobj;
namespace jo = tul_jobj;

// The class records and their names, and the unit's report texts.
constexpr u32 kItemMObj = 0x803F1F90;
constexpr u32 kEngineMObj = 0x80405E28;
constexpr u32 kLibraryName = 0x803F206C;
constexpr u32 kClassName = 0x804D51B0;
constexpr u32 kClassRecordSize = 0x50;
constexpr u32 kObjectSize = 0x20;
// The records lie back to back, so a wrong size would run into the next one: the class record at
// 0x803F1F90 plus 0x50 gives 0x803F1FE0, the stage template plus 116 gives 0x803F2054, and the
// register template plus 24 gives 0x803F206C, the library name.
constexpr u32 kStageTemplate = 0x803F1FE0;
constexpr u32 kStageSize = 116;
constexpr u32 kRegisterTemplate = 0x803F2054;
constexpr u32 kRegisterSize = 24;
constexpr u32 kNoRegisterFormat = 0x803F2084;
constexpr u32 kNoSecondRegisterFormat = 0x803F20B8;
constexpr u32 kSourceFile = 0x803F20A8;
constexpr u32 kRegisterCondition = 0x804D51B8;

// Method slots of a material class record.
constexpr u32 kSlotRelease = 0x30, kSlotAmnesia = 0x38, kSlotSetup = 0x3C, kSlotLoad = 0x40, kSlotMakeTExp = 0x44;
constexpr u32 kSlotSetupTev = 0x48;

// The item's overlay fields.
constexpr u32 kStateColour = 0x2C;        // of a colour-animation state
constexpr u32 kStateSecondColour = 0x50;
constexpr u32 kStateFlags = 0x7C;
constexpr u32 kOwnColour = it::x5C8;
constexpr u32 kExtraTev = it::x5C9;
constexpr u32 kItemColour = it::xBC4;
constexpr u32 kFixedColour = it::xBC8;
// Marks the byte at kExtraTev as unset; with any other value the overlay code sends that byte to a
// register and uses it for the stage's alpha.
constexpr u8 kNoExtraTev = 255;
constexpr FlagBit kFixedOverlay{0xDCF, 0x08};
constexpr FlagBit kNoOverlay{0xDCF, 0x04};
constexpr FlagBit kOwnerOverlay{0xDCF, 0x10};
constexpr FlagBit kOwnerState = it::held;

// Fields of the register and stage descriptors.
namespace reg {
constexpr u32 next = 0x04, value = 0x08, word = 0x0C, number = 0x14, kind = 0x15;
}
namespace stage {
constexpr u32 id = 0x08, channel = 0x14, colour_a = 0x1C, colour_b = 0x20, colour_c = 0x24, colour_d = 0x28;
constexpr u32 alpha_d = 0x4C, konst_colour = 0x6C, konst_alpha = 0x70;
}

u32 word_at(Cpu& cpu, u32 addr) { return rt::read32(cpu, addr); }

// ---- The class ----

void it_80277D08(Cpu& cpu) {
  // Builds the item's class record. The class initialisation has to come first, because the slot
  // writes after it are meant to stand: four methods are taken from the engine's record and only
  // the set-up is the item's own. The slot at kSlotSetupTev is not written here although
  // fn_80277D8C calls through it, so it relies on what the initialisation leaves there.
  rt::Frame frame = rt::frame_enter(cpu, 16);
  call_from<kBody, at::tulInitClassInfo>(
      cpu, {kItemMObj, kEngineMObj, kLibraryName, kClassName, kClassRecordSize, kObjectSize});
  rt::write32(cpu, kItemMObj + kSlotRelease, word_at(cpu, kEngineMObj + kSlotRelease));
  rt::write32(cpu, kItemMObj + kSlotAmnesia, word_at(cpu, kEngineMObj + kSlotAmnesia));
  rt::write32(cpu, kItemMObj + kSlotSetup, at::fn_80277D8C);
  rt::write32(cpu, kItemMObj + kSlotLoad, word_at(cpu, kEngineMObj + kSlotLoad));
  rt::write32(cpu, kItemMObj + kSlotMakeTExp, word_at(cpu, kEngineMObj + kSlotMakeTExp));
}

// The pixel-engine settings of an item drawn without its overlay stage.
void write_plain_pe(Cpu& cpu, u32 pe) {
  // Pairs of offset and value, written in this order; offsets 0 to 11 each occur once, so the
  // whole 12-byte block is filled and nothing of the stack's old content remains.
  constexpr std::pair<u32, u8> kBytes[] = {{0, 0x38}, {3, 0}, {4, 0}, {5, 4}, {6, 5}, {7, 15},
                                           {8, 3},    {9, 7}, {1, 0}, {10, 0}, {11, 7}, {2, 0}};
  for (const auto& [offset, value] : kBytes) rt::write8(cpu, pe + offset, value);
}

// The set-up method in the item's class record, with the material in r3. Colours, textures and the
// ordinary TEV stages go first, then the two overlay stages, and the render mode last, since its
// bits depend on the overlay flags. The descriptors built on the way live in this guest frame and
// are valid only until it returns.
void fn_80277D8C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 184);
  const u32 m = cpu.regs.gpr[3];
  const u32 locals = cpu.regs.gpr[1] + 8;
  const u32 working = locals + 0x9C;
  // The item comes from the global object pointer, not from the material, so this method may only
  // run while that pointer names an item's object.
  const u32 ip = gobj_user_data(cpu, word_at(cpu, sda_address(cpu, at::TUL_GObj_804D7814)));
  call_from<kBody, at::TUL_StateInitTev>(cpu);
  const u32 mode = word_at(cpu, m + mobj::render_mode);
  set_material_colours<kBody>(cpu, m, locals);
  if (mode & mobj::kSpecular) {
    const f64 shininess = f32_at(cpu, word_at(cpu, m + mobj::material) + tul_material::shininess);
    cpu.regs.fpr[1] = {shininess, shininess};
    call_from<kBody, at::TUL_SetMaterialShininess>(cpu);
  }
  // The head of the texture list is kept in a guest stack word because the borrow helpers take its
  // address; later steps must read the head from there again. What borrow_shadows returns is
  // needed by give_back at the end, so an early return in between would skip that step.
  rt::write32(cpu, working, word_at(cpu, m + mobj::tobj));
  const u32 tail = borrow_shadows(cpu, working, mode);
  borrow_toon(cpu, working, mode);
  call_from<kBody, at::TUL_TObjSetup>(cpu, {word_at(cpu, working)});
  call_from<kBody, at::TUL_TObjSetupTextureCoordGen>(cpu, {word_at(cpu, working)});
  set_args(cpu, {m, word_at(cpu, working), mode});
  // A virtual call: the first word of the material is its class record, and the slot read from it
  // decides which TEV set-up runs.
  call_pointer_from<kBody>(cpu, word_at(cpu, word_at(cpu, m) + kSlotSetupTev));
  // The result is either the register descriptor at locals + 0x30 or 0 when no first stage was
  // made. It is handed on so that the second stage's register search gets the register already
  // taken.
  const u32 chain = call_from<kBody, at::it_80277F90>(cpu, {ip, m, locals + 0x30});
  call_from<kBody, at::it_80278108>(cpu, {ip, m, chain});
  // An extra TEV value sets both top mode bits used here, a fixed overlay just the lower one. With
  // the byte at 255 and a fixed overlay the mode gains 0x20000000; with the byte at 10 it gains
  // 0x60000000 and the next line changes nothing.
  u32 mode2 = rt::read8(cpu, ip + kExtraTev) == kNoExtraTev ? mode : mode | 0x60000000;
  if (flag(cpu, ip, kFixedOverlay) && !flag(cpu, ip, kNoOverlay)) mode2 |= 0x20000000;
  u32 pe = word_at(cpu, m + mobj::pe_desc);
  // The material's own pixel-engine settings are replaced only when the overlay is off and no
  // extra TEV value is set. In that case mode2 is still equal to mode.
  if (flag(cpu, ip, kNoOverlay) && rt::read8(cpu, ip + kExtraTev) == kNoExtraTev) {
    pe = locals + 0x24;
    write_plain_pe(cpu, pe);
  }
  call_from<kBody, at::TUL_SetupRenderModeWithCustomPE>(cpu, {mode2, pe});
  give_back(cpu, tail);
}

// ---- Overlay stages ----

// No free TEV register: the report and the failed assertion, which stop the run.
template <u32 Caller, u32 K>
void no_register(Cpu& cpu, u32 format, u32 line) {
  // OSReport is variadic, and the PowerPC calling convention has the caller say in a condition bit
  // whether floating-point arguments are passed; there are none.
  clear_float_args_flag(cpu);
  call_from<Caller, at::OSReport, K>(cpu, {format});
  call_from<Caller, at::__assert, K>(cpu, {kSourceFile, line, kRegisterCondition});
}

template <u32 K>
u32 free_register(Cpu& cpu, u32 first, u32 m, u32 chain, u32 format, u32 line) {
  // A result of -1 means that no register is free. The value is then useless to the callers, which
  // store it as a register number, so the report and assertion come before the return.
  const u32 r = call_from<kBody, at::lbGetFreeColorRegister, K>(cpu, {first, m, chain});
  if (i32(r) == -1) no_register<kBody, K>(cpu, format, line);
  return r;
}

// Adds the first overlay stage, which uses the second colour of the item's own colour state. It
// takes r3 the item, r4 the material and r5 room for a register descriptor, and returns that
// descriptor or 0. Both bits 0x40 and 0x20 must be set: flags of 0x60 pass, 0x40 alone gives 0.
// The no-overlay flag is not tested here, unlike in it_80278108.
void it_80277F90(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 152);
  const u32 ip = cpu.regs.gpr[3], m = cpu.regs.gpr[4], out = cpu.regs.gpr[5];
  const u32 s = cpu.regs.gpr[1] + 8 + 0x0C;
  const u8 state_flags = rt::read8(cpu, ip + it::color_anim + kStateFlags);
  if (flag(cpu, ip, kFixedOverlay) || (state_flags & 0x40) == 0 || (state_flags & 0x20) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  copy_words(cpu, out, kRegisterTemplate, kRegisterSize);
  const u32 r = free_register<rt::kSoleSite>(cpu, 0, m, 0, kNoRegisterFormat, 221);
  rt::write8(cpu, out + reg::number, u8(r));
  // The descriptor holds the address of the colour, not a copy, so the state must keep the colour
  // in place until TUL_TExpSetReg has used it.
  rt::write32(cpu, out + reg::value, ip + it::color_anim + kStateSecondColour);
  call_from<kBody, at::TUL_TExpSetReg>(cpu, {out});
  copy_words(cpu, s, kStageTemplate, kStageSize);
  rt::write32(cpu, s + stage::id, call_from<kBody, at::TUL_StateAssignTev>(cpu));
  rt::write32(cpu, s + stage::channel, 2);
  rt::write32(cpu, s + stage::colour_a, 15);
  rt::write32(cpu, s + stage::colour_b, call_from<kBody, at::lb_8000CC8C>(cpu, {r}));
  rt::write32(cpu, s + stage::colour_c, 11);
  rt::write32(cpu, s + stage::colour_d, 0);
  // Only registers 0 to 3 need a constant selection; for a higher number the template's value
  // stays.
  if (i32(r) <= 3) rt::write32(cpu, s + stage::konst_colour, call_from<kBody, at::lb_8000CCA4>(cpu, {r}));
  call_from<kBody, at::TUL_SetupTevStage>(cpu, {s});
  cpu.regs.gpr[3] = out;
}

// The item's colour blended over by the state's, the alpha from the red
// channel; signed divides truncate and stores keep the low byte.
void blend(Cpu& cpu, u32 item_colour, u32 state_colour, u32 c) {
  // The weight w is the product of both transparencies. It reaches 65025, which is 255 * 255, only
  // when both alphas are 0; then a2 would be 0 and the divisions by it impossible, so the state's
  // colour is copied instead.
  const i32 ia = rt::read8(cpu, item_colour + 3);
  const i32 sa = rt::read8(cpu, state_colour + 3);
  const i32 w = (255 - sa) * (255 - ia);
  if (w == 65025) {
    copy_words(cpu, c, state_colour, 4);
    return;
  }
  // The combined alpha. With both alphas at 128, w is 127 * 127 = 16129, w / 255 is 63 and a2 is
  // 192. An item channel of 100 under a state channel of 200 gives p = 100 + 12800 / 255 = 150,
  // stored as 150 * 255 / 192 = 199.
  const i32 a2 = 255 - w / 255;
  const auto channel = [&](u32 k) {
    const i32 i = rt::read8(cpu, item_colour + k);
    const i32 alpha = rt::read8(cpu, state_colour + 3);
    const i32 p = i + ((i32(rt::read8(cpu, state_colour + k)) - i) * alpha) / 255;
    rt::write8(cpu, c + k, u8(p * 255 / a2));
    return p;
  };
  // Red must be done first, because the alpha is worked back from the red byte just stored: with p
  // = 150 and a stored 199 it becomes 38250 / 199 = 192. A stored 0 cannot be divided by, so a2 -
  // p is used then.
  const i32 p = channel(0);
  const u8 red = rt::read8(cpu, c);
  rt::write8(cpu, c + 3, u8(red != 0 ? p * 255 / i32(rt::read8(cpu, c)) : a2 - p));
  channel(1);
  channel(2);
}

// Adds the main overlay stage. It settles on one colour, loads it into a first register and its
// alpha as a grey into a second, then sets up a stage that reads both. With the no-overlay flag,
// or with no colour to show, it returns before taking a register.
void it_80278108(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 392);
  const u32 ip = cpu.regs.gpr[3], m = cpu.regs.gpr[4], prev = cpu.regs.gpr[5];
  const u32 locals = cpu.regs.gpr[1] + 8;
  const u32 grey = locals + 0x10, s = locals + 0x14, e2 = locals + 0x88, e1 = locals + 0xF4, c = locals + 0x160;
  if (flag(cpu, ip, kNoOverlay)) return;
  u32 src = ip + it::color_anim;
  // The owner's colour state stands in for the item's own only if the flag is set, an owner exists
  // and the item is held; otherwise src stays with the item.
  if (flag(cpu, ip, kOwnerOverlay) && word_at(cpu, ip + it::owner) != 0 && flag(cpu, ip, kOwnerState))
    src = call_from<kBody, at::ftCo_800C0674>(cpu, {word_at(cpu, ip + it::owner)});
  const bool state_colour = (rt::read8(cpu, src + kStateFlags) & 0x80) != 0;
  // The order is the precedence: a fixed colour wins over everything, an own colour is blended
  // with an active state colour, and a state colour is used alone when the item has none.
  if (flag(cpu, ip, kFixedOverlay)) {
    copy_words(cpu, c, ip + kFixedColour, 4);
  } else if (rt::read8(cpu, ip + kOwnColour) != 0) {
    if (state_colour)
      blend(cpu, ip + kItemColour, src + kStateColour, c);
    else
      copy_words(cpu, c, ip + kItemColour, 4);
  } else if (state_colour) {
    copy_words(cpu, c, src + kStateColour, 4);
  } else {
    return;
  }
  copy_words(cpu, e1, kRegisterTemplate, kRegisterSize);
  const u32 r1 = free_register<0>(cpu, 0, m, prev, kNoRegisterFormat, 324);
  rt::write8(cpu, e1 + reg::number, u8(r1));
  rt::write32(cpu, e1 + reg::value, c);
  call_from<kBody, at::TUL_TExpSetReg, 0>(cpu, {e1});
  // The link to prev is made after the colour has been sent and serves the second search, which
  // then gets a chain holding r1 and the first stage's register. It is overwritten below, before
  // e1 is sent again.
  rt::write32(cpu, e1 + reg::next, prev);
  // The stage has one konst_colour field, so at most one of the two registers may need it. The
  // first argument is therefore 4 after a low register, such as r1 = 2, and 0 after a high one,
  // such as r1 = 5.
  const u32 r2 = free_register<1>(cpu, i32(r1) < 4 ? 4 : 0, m, e1, kNoSecondRegisterFormat, 338);
  if (rt::read8(cpu, ip + kExtraTev) != kNoExtraTev) {
    copy_words(cpu, e2, kRegisterTemplate, kRegisterSize);
    rt::write8(cpu, e2 + reg::number, u8(r2));
    rt::write32(cpu, e2 + reg::word, 5);
    rt::write8(cpu, e2 + reg::kind, 3);
    rt::write32(cpu, e2 + reg::value, ip + kExtraTev);
    rt::write32(cpu, e1 + reg::next, e2);
  } else {
    rt::write32(cpu, e1 + reg::next, 0);
  }
  // The descriptor e1 is reused for the second register, pointing at a grey made from the colour's
  // alpha: an alpha of 128 gives 128 in red, green and blue. With an extra TEV value e2 follows it
  // in the chain under the same register number, so both parts go out in one call.
  rt::write8(cpu, e1 + reg::number, u8(r2));
  for (u32 k = 0; k < 3; ++k) rt::write8(cpu, grey + k, rt::read8(cpu, c + 3));
  rt::write32(cpu, e1 + reg::value, grey);
  call_from<kBody, at::TUL_TExpSetReg, 1>(cpu, {e1});
  copy_words(cpu, s, kStageTemplate, kStageSize);
  rt::write32(cpu, s + stage::id, call_from<kBody, at::TUL_StateAssignTev>(cpu));
  rt::write32(cpu, s + stage::colour_b, call_from<kBody, at::lb_8000CC8C, 0>(cpu, {r1}));
  rt::write32(cpu, s + stage::colour_c, call_from<kBody, at::lb_8000CC8C, 1>(cpu, {r2}));
  if (i32(r1) < 4)
    rt::write32(cpu, s + stage::konst_colour, call_from<kBody, at::lb_8000CCA4, 0>(cpu, {r1}));
  else if (i32(r2) < 4)
    rt::write32(cpu, s + stage::konst_colour, call_from<kBody, at::lb_8000CCA4, 1>(cpu, {r2}));
  // The extra value travels in the same register as the grey, hence r2 here as well. With r1 = 5
  // and r2 = 1, both constant selections come from r2; with r1 = 1 and r2 = 5, konst_colour comes
  // from r1 and konst_alpha keeps the template's value.
  if (rt::read8(cpu, ip + kExtraTev) != kNoExtraTev) {
    rt::write32(cpu, s + stage::alpha_d, call_from<kBody, at::lb_8000CD90>(cpu, {r2}));
    if (i32(r2) <= 3) rt::write32(cpu, s + stage::konst_alpha, call_from<kBody, at::lb_8000CDA8>(cpu, {r2}));
  }
  call_from<kBody, at::TUL_SetupTevStage>(cpu, {s});
}

// ---- Recolouring ----

void it_80278574(Cpu& cpu) {
  // Takes an object in r3 and the address of a four-byte colour in r4, and writes the colour over
  // the diffuse colour of each material record it reaches. The records themselves change, so
  // whatever else uses them is recoloured too.
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 colour = cpu.regs.gpr[4];
  u32 j = gobj_object(cpu, cpu.regs.gpr[3]);
  while (j != 0) {
    for (u32 d = call_from<kBody, at::TUL_JObjGetDObj>(cpu, {j}); d != 0; d = word_at(cpu, d + 0x04)) {
      const u32 material_object = word_at(cpu, d + 0x08);
      if (material_object == 0) continue;
      const u32 record = word_at(cpu, material_object + mobj::material);
      if (record != 0) copy_words(cpu, record + tul_material::diffuse, colour, 4);
    }
    // The tree is walked depth first without a stack: down to the child if there is one, otherwise
    // up through the parents until a joint has a sibling. Climbing past the top makes j zero,
    // which ends the outer loop.
    if (word_at(cpu, j + jo::child) != 0) {
      j = word_at(cpu, j + jo::child);
      continue;
    }
    while (j != 0 && word_at(cpu, j + jo::next) == 0) j = word_at(cpu, j + jo::parent);
    if (j != 0) j = word_at(cpu, j + jo::next);
  }
}

namespace rk = rt::return_kind;

// The entries must stay sorted by guest address, which the assertion below checks at compile time.
// Only it_80277F90 hands a result back in r3.
constexpr Port kPorts[] = {
    {at::it_80277D08, it_80277D08, rk::none},
    {at::fn_80277D8C, fn_80277D8C, rk::none},
    {at::it_80277F90, it_80277F90, rk::r3},
    {at::it_80278108, it_80278108, rk::none},
    {at::it_80278574, it_80278574, rk::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_itmaterial
