// The engine's sprite library: flat textured, optionally rotated rectangles
// in screen pixels, kept per GObj in priority order and drawn through a
// layer camera of the screen's size.
#include <array>
#include <utility>

#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/tul_tobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/float_saved_frame.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_printer.h"
#include "game/shared/gx_fifo.h"

namespace korv::game::tu::u_tulcore_baselib_sobjlib {
namespace {

namespace at {
// Guest addresses of the routines implemented here. Each one serves twice: as the caller's
// identity in call_from and as the routine's key in kPorts.
constexpr u32 TUL_SObjLib_803A44A4 = 0x803A44A4;
constexpr u32 TUL_SObjLib_803A44D4 = 0x803A44D4;
constexpr u32 TUL_SObjLib_803A466C = 0x803A466C;
constexpr u32 TUL_SObjLib_803A4740 = 0x803A4740;
constexpr u32 TUL_SObjLib_803A477C = 0x803A477C;
constexpr u32 TUL_SObjLib_803A49E0 = 0x803A49E0;
constexpr u32 TUL_SObjLib_803A4A68 = 0x803A4A68;
constexpr u32 TUL_SObjLib_803A54EC = 0x803A54EC;
constexpr u32 TUL_SObjLib_803A55DC = 0x803A55DC;

constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 GXSetVtxDesc = 0x8033BF00;
constexpr u32 GXClearVtxDesc = 0x8033C3C8;
constexpr u32 GXSetVtxAttrFmt = 0x8033C414;
constexpr u32 GXSetTexCoordGen2 = 0x8033C8A8;
constexpr u32 GXSetNumTexGens = 0x8033CB78;
constexpr u32 GXBegin = 0x8033D0DC;
constexpr u32 GXSetCullMode = 0x8033D350;
constexpr u32 GXInitTexObj = 0x8033E9B0;
constexpr u32 GXInitTexObjCI = 0x8033EC24;
constexpr u32 GXGetTexObjWidth = 0x8033EE00;
constexpr u32 GXGetTexObjHeight = 0x8033EE10;
constexpr u32 GXGetTexObjFmt = 0x8033EE20;
constexpr u32 GXLoadTexObj = 0x8033EFD0;
constexpr u32 GXInitTlutObj = 0x8033F024;
constexpr u32 GXLoadTlut = 0x8033F06C;
constexpr u32 GXSetTevColorIn = 0x8033FF68;
constexpr u32 GXSetTevAlphaIn = 0x8033FFE8;
constexpr u32 GXSetTevColorOp = 0x8034006C;
constexpr u32 GXSetTevAlphaOp = 0x8034012C;
constexpr u32 GXSetTevColor = 0x803401EC;
constexpr u32 GXSetTevColorS10 = 0x80340260;
constexpr u32 GXSetTevKColor = 0x803402D4;
constexpr u32 GXSetTevKColorSel = 0x80340348;
constexpr u32 GXSetTevKAlphaSel = 0x803403B4;
constexpr u32 GXSetTevSwapMode = 0x80340420;
constexpr u32 GXSetTevSwapModeTable = 0x80340478;
constexpr u32 GXSetAlphaCompare = 0x8034051C;
constexpr u32 GXSetZTexture = 0x8034056C;
constexpr u32 GXSetTevOrder = 0x803405F0;
constexpr u32 GXSetNumTevStages = 0x80340790;
constexpr u32 GXSetBlendMode = 0x80340C3C;
constexpr u32 GXSetColorUpdate = 0x80340D40;
constexpr u32 GXSetAlphaUpdate = 0x80340D80;
constexpr u32 GXLoadPosMtxImm = 0x80341494;
constexpr u32 GXSetCurrentMtx = 0x80341510;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_StateSetZMode = 0x80361BB8;
constexpr u32 TUL_StateSetZCompLoc = 0x80361E8C;
constexpr u32 TUL_StateInvalidate = 0x80361FC4;
constexpr u32 TUL_SetupChannel = 0x803620A4;
constexpr u32 TUL_StateSetNumChans = 0x803623D0;
constexpr u32 TUL_StateInitTev = 0x803624D8;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_CObjSetInterest = 0x80368718;
constexpr u32 TUL_CObjSetEyePosition = 0x803687F0;
constexpr u32 TUL_CObjGetViewingMtx = 0x803695F0;
constexpr u32 TUL_CObjSetRoll = 0x803699C0;
constexpr u32 TUL_CObjSetNear = 0x80369FA0;
constexpr u32 TUL_CObjSetFar = 0x80369FC8;
constexpr u32 TUL_CObjSetScissor = 0x80369FF4;
constexpr u32 TUL_CObjSetViewport = 0x8036A058;
constexpr u32 TUL_CObjSetProjectionType = 0x8036A144;
constexpr u32 TUL_CObjSetOrtho = 0x8036A194;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
constexpr u32 TUL_CObjAlloc = 0x8036A290;
constexpr u32 TUL_ClearVtxDesc = 0x8036C244;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObjObject_80390ADC = 0x80390ADC;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;

// Guest data addresses. sobj_format_table holds one code address for each texture format 0 to 14:
// 15 words of 4 bytes from 0x8040C3DC end at 0x8040C418, where sobj_channel_0 begins.
constexpr u32 sobj_file = 0x8040C3B0;
constexpr u32 sobj_wrong_kind_report = 0x8040C3BC;
constexpr u32 sobj_format_table = 0x8040C3DC;
constexpr u32 sobj_channel_0 = 0x8040C418;
constexpr u32 sobj_channel_1 = 0x8040C448;
constexpr u32 sobj_no_camera_report = 0x8040C478;
constexpr u32 TUL_SObjLib_804D10E0 = 0x804D10E0;
constexpr u32 sobj_pool_expression = 0x804D6388;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
constexpr u32 TUL_SObjLib_804D7960 = 0x804D7960;
constexpr u32 sobj_uint_bias = 0x804DEA78;
constexpr u32 sobj_composite_colour = 0x804DEA80;
constexpr u32 sobj_konst_colour_0 = 0x804DEA88;
constexpr u32 sobj_konst_colour_1 = 0x804DEA8C;
constexpr u32 sobj_konst_colour_2 = 0x804DEA90;
constexpr u32 sobj_half = 0x804DEA94;
constexpr u32 TUL_SObjLib_804DEA98 = 0x804DEA98;
}  // namespace at

// TUL_SObj, the sprite (156 bytes from the pool).
namespace sobj {
// Byte offsets into the guest record. The GX objects are embedded and fill its tail: 32 bytes of
// texture object from 0x50, 12 of palette object from 0x70 and 32 of depth texture object from
// 0x7C end exactly at kSize, 0x9C.
constexpr u32 next = 0x04;
constexpr u32 prev = 0x08;
constexpr u32 owner = 0x0C;
constexpr u32 x = 0x10;
constexpr u32 y = 0x14;
constexpr u32 angle = 0x18;
constexpr u32 scale_x = 0x1C;
constexpr u32 scale_y = 0x20;
constexpr u32 s0 = 0x24;
constexpr u32 t0 = 0x28;
constexpr u32 s1 = 0x2C;
constexpr u32 t1 = 0x30;
constexpr u32 width = 0x34;   // u16
constexpr u32 height = 0x36;  // u16
constexpr u32 colour0 = 0x38;
constexpr u32 colour1 = 0x3C;
constexpr u32 flags = 0x40;
constexpr u32 priority = 0x44;  // u8
constexpr u32 pre_draw = 0x4C;
constexpr u32 tex_obj = 0x50;
constexpr u32 tlut_obj = 0x70;
constexpr u32 depth_tex_obj = 0x7C;
constexpr u32 kSize = 0x9C;

// Bits of the flags word. They are read from guest memory at each test while drawing, so a
// pre-draw callback can still change how its sprite is drawn.
constexpr u32 SObjFlagHidden = 0x01;
constexpr u32 SObjFlagCentred = 0x02;
constexpr u32 SObjFlagDepth = 0x04;
constexpr u32 SObjFlagNoDepthUpdate = 0x08;
constexpr u32 SObjFlagComposite = 0x10;
}  // namespace sobj

// TUL_SObjDesc: the image and palette descriptions of a sprite.
namespace sobj_desc {
constexpr u32 image = 0x0;
constexpr u32 tlut = 0x4;
constexpr u32 depth_image = 0x8;
}  // namespace sobj_desc
namespace image_desc = tul_image_desc;
namespace tlut_desc = tul_tlut;

constexpr u32 kPoolAlign = 4;
// The bit pattern of 1.0f, so that set_word can store the float without a conversion.
constexpr u32 kOne = 0x3F800000;
constexpr u32 kAllGroups = 0xFFFFFFFF;
constexpr u32 kDepthTextureFormat = 0x16;
constexpr u32 kLastFormat = 14;

// The kind number lives in a guest byte and is read afresh at each use. It tags the sprite list
// when it is attached to a GObj, and the draw loop compares it with the GObj's own kind.
u32 kind_of_sprites(Cpu& cpu) { return rt::read8(cpu, at::TUL_SObjLib_804D7960); }

// Sets up the pool for records of kSize bytes on 4-byte boundaries. Creating and freeing sprites
// use this same pool, so this has to run before either of them.
void TUL_SObjLib_803A44A4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::TUL_SObjLib_803A44A4, at::TUL_ObjAllocInit>(cpu, {at::TUL_SObjLib_804D10E0, sobj::kSize, kPoolAlign});
}

// The sprite out of whatever list it is in and into the GObj's list by
// priority, after the sprites of the same priority; the list's head is the
// GObj's attached object.
void TUL_SObjLib_803A44D4(Cpu& cpu) {
  // Takes the GObj in r3, the sprite in r4 and the priority in the low byte of r5. A sprite that
  // is already linked must be on this GObj's list, because replacing the head acts on r3 and the
  // sprite's owner field is neither read nor written here.
  constexpr u32 F = at::TUL_SObjLib_803A44D4;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 g = cpu.regs.gpr[3];
  const u32 s = cpu.regs.gpr[4];
  const u32 p = cpu.regs.gpr[5] & 0xFF;
  // Both helpers read guest memory on each call, so they see the links as the preceding writes
  // left them. The order of the writes below therefore matters.
  const auto next = [&](u32 x) { return word(cpu, x + sobj::next); };
  const auto prev = [&](u32 x) { return word(cpu, x + sobj::prev); };
  // Two zero links mean that the sprite is either on no list or the only one on it. The branch
  // further down tells these apart by comparing it with the GObj's object.
  if (prev(s) != 0 || next(s) != 0) {
    if (prev(s) != 0) {
      set_word(cpu, prev(s) + sobj::next, next(s));
    } else {
      // The sprite is the head, so its successor takes over as the GObj's object. That successor
      // exists, because prev is zero here and the outer test found at least one link set.
      call_from<F, at::TUL_GObjObject_80390ADC, 0>(cpu, {g});
      call_from<F, at::TUL_GObjObject_80390A70, 0>(cpu, {g, kind_of_sprites(cpu), next(s)});
      set_word(cpu, next(s) + sobj::prev, 0);
    }
    // With no successor there must be a predecessor, since one of the two links was nonzero, so
    // the else branch never writes through a null prev.
    if (next(s) != 0)
      set_word(cpu, next(s) + sobj::prev, prev(s));
    else
      set_word(cpu, prev(s) + sobj::next, 0);
    // Cleared links are what the insertion below relies on: a new head keeps prev at zero and a
    // new tail keeps next at zero without further writes.
    set_word(cpu, s + sobj::next, 0);
    set_word(cpu, s + sobj::prev, 0);
  } else if (word(cpu, g + tul_gobj::object) == s) {
    call_from<F, at::TUL_GObjObject_80390ADC, 1>(cpu, {g});
  }
  const u32 head = word(cpu, g + tul_gobj::object);
  if (head == 0) {
    call_from<F, at::TUL_GObjObject_80390ADC, 2>(cpu, {g});
    call_from<F, at::TUL_GObjObject_80390A70, 1>(cpu, {g, kind_of_sprites(cpu), s});
  } else {
    // The walk passes equal priorities, which keeps insertion order among them. With priorities 1,
    // 3, 3, 5 and a new 3, q stops at the 5 and the sprite goes before it, after both older 3s.
    u32 q = head;
    while (next(q) != 0 && p >= rt::read8(cpu, q + sobj::priority)) q = next(q);
    // The loop also ends on the last sprite without having compared it, so the priority is tested
    // once more to choose between appending after it and inserting before it.
    if (next(q) == 0 && p >= rt::read8(cpu, q + sobj::priority)) {
      set_word(cpu, q + sobj::next, s);
      set_word(cpu, s + sobj::prev, q);
    } else if (q != head) {
      // The predecessor of q is read twice here, so q's own prev may be overwritten only after
      // these two writes.
      set_word(cpu, prev(q) + sobj::next, s);
      set_word(cpu, s + sobj::prev, prev(q));
      set_word(cpu, q + sobj::prev, s);
      set_word(cpu, s + sobj::next, q);
    } else {
      // The sprite has a lower priority than the head. It is linked in front first and then
      // attached as the GObj's object in place of the old head.
      set_word(cpu, s + sobj::next, head);
      set_word(cpu, head + sobj::prev, s);
      call_from<F, at::TUL_GObjObject_80390ADC, 3>(cpu, {g});
      call_from<F, at::TUL_GObjObject_80390A70, 2>(cpu, {g, kind_of_sprites(cpu), s});
    }
  }
  // Stored on each path, so later insertions compare against the new value. Only the low byte is
  // kept, which gives a range of 0 to 255.
  rt::write8(cpu, s + sobj::priority, u8(p));
}

// Unlinks the sprite from its owner's list (0: nothing) and frees it.
void TUL_SObjLib_803A466C(Cpu& cpu) {
  constexpr u32 F = at::TUL_SObjLib_803A466C;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 s = cpu.regs.gpr[3];
  if (s == 0) return;
  // Unlike the insertion, which is handed its GObj, this uses the owner recorded when the sprite
  // was created.
  const u32 g = word(cpu, s + sobj::owner);
  const auto next = [&] { return word(cpu, s + sobj::next); };
  const auto prev = [&] { return word(cpu, s + sobj::prev); };
  if (prev() == 0 && next() == 0) {
    // A sprite without links is detached only if it really is the GObj's object; one that is on no
    // list goes straight back to the pool.
    if (word(cpu, g + tul_gobj::object) == s) call_from<F, at::TUL_GObjObject_80390ADC, 0>(cpu, {g});
  } else {
    if (prev() != 0) {
      set_word(cpu, prev() + sobj::next, next());
    } else {
      // The head is leaving, so the GObj's object is replaced by the next sprite. At least one
      // link is set in this branch, so next is nonzero when prev is zero.
      call_from<F, at::TUL_GObjObject_80390ADC, 1>(cpu, {g});
      call_from<F, at::TUL_GObjObject_80390A70>(cpu, {g, kind_of_sprites(cpu), next()});
      set_word(cpu, next() + sobj::prev, 0);
    }
    if (next() != 0)
      set_word(cpu, next() + sobj::prev, prev());
    else
      set_word(cpu, prev() + sobj::next, 0);
    set_word(cpu, s + sobj::next, 0);
    set_word(cpu, s + sobj::prev, 0);
  }
  // Only the sprite's record is returned. The image and palette data that its texture objects
  // point to are not touched.
  call_from<F, at::TUL_ObjFree>(cpu, {at::TUL_SObjLib_804D10E0, s});
}

// Frees the sprite in r3 and those after it; earlier ones stay on the list. Started at the head,
// it hands the head role from one sprite to the next until the last one leaves the GObj empty.
// Zero in r3 does nothing.
void TUL_SObjLib_803A4740(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  for (u32 s = cpu.regs.gpr[3]; s != 0;) {
    // Read before the call, which clears the links and gives the record back to the pool.
    const u32 next = word(cpu, s + sobj::next);
    call_from<at::TUL_SObjLib_803A4740, at::TUL_SObjLib_803A466C>(cpu, {s});
    s = next;
  }
}

// The texture object of an image description with the caller's wrap modes.
template <u32 K>
void init_tex_obj(Cpu& cpu, u32 obj, u32 image, u32 wrap_s, u32 wrap_t) {
  // The eight arguments just fill the argument registers r3 to r10. K tells the colour texture's
  // call site (0) from the depth texture's (1).
  call_from<at::TUL_SObjLib_803A477C, at::GXInitTexObj, K>(
      cpu, {obj, word(cpu, image + image_desc::image_data), rt::read16(cpu, image + image_desc::width),
            rt::read16(cpu, image + image_desc::height), word(cpu, image + image_desc::format), wrap_s, wrap_t,
            word(cpu, image + image_desc::mipmap) & 0xFF});
}

// A sprite of the description on the GObj's list: its texture (with a
// palette, and a depth image when r8 asks for one), full texture
// coordinates, unit scale, white colours; r3 = the sprite.
void TUL_SObjLib_803A477C(Cpu& cpu) {
  constexpr u32 F = at::TUL_SObjLib_803A477C;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const rt::Regs& r = cpu.regs;
  const u32 sp = r.gpr[1];
  // The arguments are copied out of the live registers at once, because the calls below reuse r3
  // and up. Priority keeps its full word here and is cut to a byte when it is passed on.
  const u32 g = r.gpr[3];
  const u32 d = r.gpr[4];
  const u32 wrap_s = r.gpr[5], wrap_t = r.gpr[6], priority = r.gpr[7], depth = r.gpr[8] & 0xFF;
  const u32 image = word(cpu, d + sobj_desc::image);
  const u32 tlut = word(cpu, d + sobj_desc::tlut);
  // The third word of the description is read only when a depth image is wanted, so a description
  // used without one needs just the first two.
  const u32 depth_image = depth != 0 ? word(cpu, d + sobj_desc::depth_image) : 0;
  const u32 s = call_from<F, at::TUL_ObjAlloc>(cpu, {at::TUL_SObjLib_804D10E0});
  // An allocation that yields no sprite raises the guest's assertion, with 287 passed as the
  // source line.
  if (s == 0) call___assert(cpu, at::sobj_file, 287, at::sobj_pool_expression);
  if (tlut != 0) {
    call_from<F, at::GXInitTlutObj>(
        cpu, {s + sobj::tlut_obj, word(cpu, tlut + tlut_desc::lut_data), word(cpu, tlut + tlut_desc::lut_format),
              rt::read16(cpu, tlut + tlut_desc::entry_count)});
    // GXInitTexObjCI takes nine arguments. The first eight go in registers and the ninth, the
    // palette name, is passed on the stack at sp + 8, so it has to be in place before the call.
    rt::write32(cpu, sp + 8, word(cpu, tlut + tlut_desc::tlut_name));
    call_from<F, at::GXInitTexObjCI>(
        cpu, {s + sobj::tex_obj, word(cpu, image + image_desc::image_data), rt::read16(cpu, image + image_desc::width),
              rt::read16(cpu, image + image_desc::height), word(cpu, image + image_desc::format), wrap_s, wrap_t,
              word(cpu, image + image_desc::mipmap) & 0xFF});
  } else {
    init_tex_obj<0>(cpu, s + sobj::tex_obj, image, wrap_s, wrap_t);
  }
  if (depth != 0) init_tex_obj<1>(cpu, s + sobj::depth_tex_obj, depth_image, wrap_s, wrap_t);
  // The zeroed links matter beyond tidiness: the insertion at the end takes any nonzero link as
  // proof that the sprite is already on a list.
  for (const u32 f : {0x00u, sobj::prev, sobj::next, sobj::y, sobj::x, sobj::angle}) set_word(cpu, s + f, 0);
  set_word(cpu, s + sobj::scale_y, kOne);
  set_word(cpu, s + sobj::scale_x, kOne);
  // colour0 and colour1 are adjacent words, so eight bytes of 0xFF make both opaque white.
  for (u32 i = 8; i-- > 0;) rt::write8(cpu, s + sobj::colour0 + i, 0xFF);
  for (const u32 f : {sobj::flags, 0x48u, sobj::pre_draw}) set_word(cpu, s + f, 0);
  set_word(cpu, s + sobj::owner, g);
  // Has to follow the clearing of the flags above. The flag is what later makes the draw load the
  // depth texture object built here.
  if (depth != 0) set_word(cpu, s + sobj::flags, word(cpu, s + sobj::flags) | sobj::SObjFlagDepth);
  rt::write16(cpu, s + sobj::width, rt::read16(cpu, image + image_desc::width));
  rt::write16(cpu, s + sobj::height, rt::read16(cpu, image + image_desc::height));
  // The far coordinates are the sprite's size times the reciprocal of the texture's size: for an
  // image 64 wide, 1/64 = 0.015625 and 64 * 0.015625 = 1.0. The reciprocal is rounded to single
  // precision first, so a direct division could differ in the last bit for sizes such as 48.
  const f64 rs = ppc::fdivs(1.0, f64(call_from<F, at::GXGetTexObjWidth>(cpu, {s + sobj::tex_obj}) & 0xFFFF));
  const f64 rt_ = ppc::fdivs(1.0, f64(call_from<F, at::GXGetTexObjHeight>(cpu, {s + sobj::tex_obj}) & 0xFFFF));
  set_word(cpu, s + sobj::s0, 0);
  set_word(cpu, s + sobj::t0, 0);
  store_f32(cpu, s + sobj::s1, ppc::fmuls(f64(rt::read16(cpu, s + sobj::width)), rs));
  store_f32(cpu, s + sobj::t1, ppc::fmuls(f64(rt::read16(cpu, s + sobj::height)), rt_));
  // Comes last because it needs the cleared links, and it writes the priority field, which nothing
  // above has set.
  call_from<F, at::TUL_SObjLib_803A44D4>(cpu, {g, s, priority & 0xFF});
  // Set after the insertion, whose own calls use r3.
  cpu.regs.gpr[3] = s;
}

// Draws the GObj's sprites from the head, each after its pre-draw callback;
// a GObj whose object is not a sprite list is reported.
void TUL_SObjLib_803A49E0(Cpu& cpu) {
  constexpr u32 F = at::TUL_SObjLib_803A49E0;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 g = cpu.regs.gpr[3];
  // The next link is read after the callback and the draw, so a callback must leave its sprite
  // allocated. A GObj with no object draws nothing and is not reported.
  for (u32 s = word(cpu, g + tul_gobj::object); s != 0; s = word(cpu, s + sobj::next)) {
    // Checked before the first access to the object as a sprite, and again for each later sprite,
    // since a callback runs in between. A mismatch ends the whole loop.
    if (kind_of_sprites(cpu) != rt::read8(cpu, g + tul_gobj::obj_kind)) {
      print_from<F, at::OSReport>(cpu, {at::sobj_wrong_kind_report});
      return;
    }
    if (word(cpu, s + sobj::pre_draw) != 0) {
      // The callback receives the sprite in r3. The draw call below passes it again explicitly,
      // because the callback is free to change the register.
      cpu.regs.gpr[3] = s;
      call_pointer_from<kBody>(cpu, word(cpu, s + sobj::pre_draw));
    }
    call_from<F, at::TUL_SObjLib_803A4A68>(cpu, {s});
  }
}

// The format switch's blocks and the routine's extent.
namespace sprite_block {
constexpr u32 two_colours = 0x803A512C;
constexpr u32 two_colours_again = 0x803A51C0;
constexpr u32 colour_times_texture = 0x803A5254;
constexpr u32 colour_alpha_texture = 0x803A52D4;
constexpr u32 blend = 0x803A5350;
}  // namespace sprite_block
// The routine's length in bytes: 0x803A4A68 + 2692 = 0x803A54EC, the start of the next routine.
// The format switch uses it to tell whether a target lies inside.
constexpr u32 kSpriteDrawSize = 2692;

// One sprite of TUL_SObjLib_803A4A68 on its guest registers and frame: r28
// the sprite, r29 its texture format, r30 and r31 its height and width, f30
// and f29 its centre.
class SpriteDraw {
 public:
  explicit SpriteDraw(Cpu& cpu) : cpu_(cpu), r_(cpu.regs) {}

  void run() {
    const FloatSavedFrame frame = enter_float_saved_frame(cpu_, 200, 26, 192, 28, 136);
    sp_ = r_.gpr[1];
    r_.gpr[28] = r_.gpr[3];
    // The steps run in this order and stop at the first false: a hidden sprite issues no GX call,
    // and no quad is drawn when the format switch went elsewhere.
    if (!(flags() & sobj::SObjFlagHidden) && set_up() && stages()) geometry();
    // After a tail call out of the routine the frame is no longer this function's to restore, so
    // it is left alone.
    if (!left_) leave_float_saved_frame(cpu_, frame);
  }

 private:
  static constexpr u32 F = at::TUL_SObjLib_803A4A68;

  u32 s() const { return r_.gpr[28]; }
  u32 flags() { return word(cpu_, s() + sobj::flags); }
  bool flag(u32 bit) { return (flags() & bit) != 0; }
  f64 sprite_f32(u32 offset) { return f32_at(cpu_, s() + offset); }
  f64 fr(u32 n) const { return r_.fpr[n].ps0; }

  // K numbers the calls to one Target; each pair of Target and K stands at a single place in this
  // class, and tev_stage hands its K to four targets. A new call needs an unused number.
  template <u32 Target, u32 K = 0>
  u32 call(std::initializer_list<u32> args = {}) {
    return call_from<F, Target, K>(cpu_, args);
  }

  // The width and height in f64 through the frame's two slots, first at
  // `first`, then at `second`.
  std::pair<f64, f64> size_as_floats(u32 first, u32 second, u32 first_value, u32 second_value) {
    // The usual PowerPC conversion of an unsigned integer: with 0x43300000 as high word and n as
    // low word, the double reads as 2^52 + n, and subtracting a bias of 2^52 leaves n. The results
    // come back in the order of the values, whichever slots are used.
    set_word(cpu_, sp_ + first + 4, first_value);
    set_word(cpu_, sp_ + second + 4, second_value);
    set_word(cpu_, sp_ + first, 0x43300000);
    set_word(cpu_, sp_ + second, 0x43300000);
    const f64 bias = f64_at(cpu_, sda2_address(cpu_, at::sobj_uint_bias));
    return {ppc::fsubs(f64_at(cpu_, sp_ + first), bias), ppc::fsubs(f64_at(cpu_, sp_ + second), bias)};
  }
  f64 half() { return f32_at(cpu_, sda2_address(cpu_, at::sobj_half)); }

  bool set_up() {
    r_.gpr[31] = rt::read16(cpu_, s() + sobj::width);
    r_.gpr[30] = rt::read16(cpu_, s() + sobj::height);
    r_.gpr[29] = call<at::GXGetTexObjFmt>({s() + sobj::tex_obj}) & 0xFF;
    // With the centred flag, x and y already are the centre. Otherwise they are the top left
    // corner, and half the scaled size is added: x = 10, width 64 and scale 2 give 10 + 64 * 2 *
    // 0.5 = 74.
    if (flag(sobj::SObjFlagCentred)) {
      set_fpr(r_, 30, sprite_f32(sobj::x));
      set_fpr(r_, 29, sprite_f32(sobj::y));
    } else {
      const auto [w, h] = size_as_floats(128, 120, r_.gpr[31], r_.gpr[30]);
      set_fpr(r_, 30, ppc::fmadds(ppc::fmuls(w, sprite_f32(sobj::scale_x)), half(), sprite_f32(sobj::x)));
      set_fpr(r_, 29, ppc::fmadds(ppc::fmuls(h, sprite_f32(sobj::scale_y)), half(), sprite_f32(sobj::y)));
    }
    call<at::GXClearVtxDesc>();
    if (flag(sobj::SObjFlagDepth)) {
      // The depth texture replaces the polygon's depth, and the test passes for a nearer pixel.
      // Depth comparison is moved after texturing, because the value to compare is known only once
      // the texture has been read.
      call<at::GXSetZTexture, 0>({2, kDepthTextureFormat, 0});
      if (flag(sobj::SObjFlagNoDepthUpdate))
        call<at::TUL_StateSetZMode, 0>({1, 1, 0});
      else
        call<at::TUL_StateSetZMode, 1>({1, 1, 1});
      call<at::TUL_StateSetZCompLoc>({0});
      call<at::GXSetCullMode, 0>({2});
      call<at::GXSetNumTexGens, 0>({1});
      call<at::GXSetNumTevStages, 0>({2});
    } else {
      // Without a depth image the test passes for each pixel and depth is not written, so these
      // sprites simply cover one another in list order.
      call<at::TUL_StateSetZMode, 2>({1, 7, 0});
      call<at::GXSetCullMode, 1>({2});
      if (flag(sobj::SObjFlagComposite)) {
        call<at::GXSetNumTexGens, 1>({2});
        call<at::GXSetNumTevStages, 1>({4});
      } else {
        call<at::GXSetNumTexGens, 2>({1});
        call<at::GXSetNumTevStages, 2>({1});
      }
    }
    // True only for formats 8 and 9, the 4-bit and 8-bit palette formats: 9 - 8 = 1 passes, while
    // 6 - 8 wraps to 0xFE and fails.
    if (((r_.gpr[29] - 8) & 0xFF) < 2) call<at::GXLoadTlut>({s() + sobj::tlut_obj, 0});
    // A composite sprite loads no texture here or in its stages, so the maps 0, 1 and 2 that it
    // samples must be loaded before it is drawn, for instance by its pre-draw callback.
    if (!flag(sobj::SObjFlagComposite)) call<at::GXLoadTexObj, 0>({s() + sobj::tex_obj, 0});
    // Declares a vertex as two position floats followed by two texture coordinate floats, both
    // sent directly. vertex() must write exactly this layout.
    call<at::GXSetVtxAttrFmt, 0>({0, 9, 0, 4, 0});
    call<at::GXSetVtxDesc, 0>({9, 1});
    call<at::GXSetVtxAttrFmt, 1>({0, 13, 1, 4, 0});
    call<at::GXSetVtxDesc, 1>({13, 1});
    call<at::GXSetColorUpdate>({1});
    call<at::GXSetAlphaUpdate>({0});
    return true;
  }

  // A colour word of the sprite (or of the unit's data) copied into the frame
  // for a call that takes it by address.
  u32 colour_at(u32 slot, u32 from) {
    // Each call site has its own frame slot, so the address returned stays valid while other
    // colours are copied.
    set_word(cpu_, sp_ + slot, word(cpu_, from));
    return sp_ + slot;
  }

  template <u32 K>
  void tev_stage(u32 stage, std::array<u32, 4> colour_in, std::array<u32, 5> colour_op, std::array<u32, 4> alpha_in,
                 std::array<u32, 5> alpha_op) {
    // The inputs are a, b, c and d of the TEV equation, which for the add operation gives d + (1 -
    // c) * a + c * b. The operation arrays hold operation, bias, scale, clamp and output register.
    call<at::GXSetTevColorIn, K>({stage, colour_in[0], colour_in[1], colour_in[2], colour_in[3]});
    call<at::GXSetTevColorOp, K>({stage, colour_op[0], colour_op[1], colour_op[2], colour_op[3], colour_op[4]});
    call<at::GXSetTevAlphaIn, K>({stage, alpha_in[0], alpha_in[1], alpha_in[2], alpha_in[3]});
    call<at::GXSetTevAlphaOp, K>({stage, alpha_op[0], alpha_op[1], alpha_op[2], alpha_op[3], alpha_op[4]});
  }

  // The TEV stages of the sprite's kind; false when the format switch left
  // the routine.
  bool stages() {
    if (flag(sobj::SObjFlagComposite)) {
      composite_stages();
      return true;
    }
    call<at::GXSetTevOrder, 4>({0, 0, 0, 4});
    if (flag(sobj::SObjFlagDepth)) {
      // The hardware takes a Z texture from the last active stage, so the depth image is bound to
      // stage 1 while stage 0 samples the colour image.
      call<at::GXLoadTexObj, 1>({s() + sobj::depth_tex_obj, 1});
      call<at::GXSetTevOrder, 5>({1, 0, 1, 4});
    }
    call<at::GXSetAlphaCompare, 1>({7, 0, 1, 7, 0});
    if (flag(sobj::SObjFlagDepth)) {
      // Stage 0 multiplies the texture by colour1, and stage 1 passes that colour on unchanged,
      // being there to fetch the depth. Alpha is colour1's alpha in both, so the texture's own
      // alpha has no effect.
      call<at::GXSetTevColor, 0>({1, colour_at(76, s() + sobj::colour1)});
      call<at::GXSetTevColorIn, 4>({0, 15, 8, 2, 15});
      call<at::GXSetTevColorOp, 4>({0, 0, 0, 0, 1, 0});
      call<at::GXSetTevColorIn, 5>({1, 15, 15, 15, 0});
      call<at::GXSetTevColorOp, 5>({1, 0, 0, 0, 1, 0});
      call<at::GXSetTevAlphaIn, 4>({0, 7, 7, 7, 1});
      call<at::GXSetTevAlphaOp, 4>({0, 0, 0, 0, 1, 0});
      call<at::GXSetTevAlphaIn, 5>({1, 7, 7, 7, 1});
      call<at::GXSetTevAlphaOp, 5>({1, 0, 0, 0, 1, 0});
      call<at::GXSetBlendMode, 1>({1, 4, 5, 0});
      return true;
    }
    // A format above kLastFormat has no table entry and goes straight to the blend setup, without
    // programming its stage.
    u32 block = sprite_block::blend;
    if (r_.gpr[29] <= kLastFormat) {
      // r3 and CTR receive what the guest's indirect branch would have left in them, in case the
      // target lies outside and reads them. The branch ignores the two low bits of CTR, hence the
      // mask.
      r_.gpr[3] = at::sobj_format_table;
      r_.ctr = word(cpu_, at::sobj_format_table + 4 * r_.gpr[29]);
      block = r_.ctr & ~3u;
      // One unsigned comparison covers both sides, since an address below the routine wraps to a
      // large number. 0x803A512C is 1732 bytes in and stays, while 0x803A54EC is 2692 bytes in and
      // leaves.
      if (block - F >= kSpriteDrawSize) {
        rt::tail_call_guest(cpu_, block);
        left_ = true;
        return false;
      }
    }
    switch (block) {
      case sprite_block::two_colours:
        // The texture blends between the two colours in each channel: a texel of 0 gives colour0,
        // a full one gives colour1. Alpha comes from the texture.
        call<at::GXSetTevColor, 1>({1, colour_at(72, s() + sobj::colour0)});
        call<at::GXSetTevColor, 2>({2, colour_at(68, s() + sobj::colour1)});
        tev_stage<6>(0, {2, 4, 8, 15}, {0, 0, 0, 1, 0}, {7, 7, 7, 4}, {0, 0, 0, 1, 0});
        break;
      case sprite_block::two_colours_again:
        // Programs the same stage as the block above, but has its own block address, frame slots
        // and call sites.
        call<at::GXSetTevColor, 3>({1, colour_at(64, s() + sobj::colour0)});
        call<at::GXSetTevColor, 4>({2, colour_at(60, s() + sobj::colour1)});
        tev_stage<7>(0, {2, 4, 8, 15}, {0, 0, 0, 1, 0}, {7, 7, 7, 4}, {0, 0, 0, 1, 0});
        break;
      case sprite_block::colour_times_texture:
        // Texture colour times colour1, with alpha taken from colour1 alone.
        call<at::GXSetTevColor, 5>({1, colour_at(56, s() + sobj::colour1)});
        tev_stage<8>(0, {15, 8, 2, 15}, {0, 0, 0, 1, 0}, {7, 7, 7, 1}, {0, 0, 0, 1, 0});
        break;
      case sprite_block::colour_alpha_texture:
        // The colour is as in the previous block, but alpha is the product of both alphas: 0.5 in
        // the texture and 0.5 in colour1 give 0.25.
        call<at::GXSetTevColor, 6>({1, colour_at(52, s() + sobj::colour1)});
        tev_stage<9>(0, {15, 8, 2, 15}, {0, 0, 0, 1, 0}, {7, 4, 1, 7}, {0, 0, 0, 1, 0});
        break;
      case sprite_block::blend: break;
      // Reached when a table entry points inside the routine but at none of the five handled
      // blocks.
      default: no_block("TUL_SObjLib_803A4A68", block);
    }
    call<at::GXSetBlendMode, 2>({1, 4, 5, 0});
    return true;
  }

  // Four stages over texture maps 1, 2 and 0 with the unit's colours.
  void composite_stages() {
    // Stages 0 and 1 add map 1 and then map 2, each scaled by a constant, to the signed register
    // colour, while the alpha lane subtracts its products. Clamping is off in both, so negative or
    // oversized intermediates survive until stage 2 adds map 0 and clamps.
    call<at::GXSetTevOrder, 0>({0, 1, 1, 0xFF});
    tev_stage<0>(0, {15, 8, 14, 2}, {0, 0, 0, 0, 0}, {7, 4, 6, 1}, {1, 0, 0, 0, 0});
    call<at::GXSetTevKColorSel, 0>({0, 12});
    call<at::GXSetTevKAlphaSel, 0>({0, 28});
    call<at::GXSetTevSwapMode, 0>({0, 0, 0});
    call<at::GXSetTevOrder, 1>({1, 1, 2, 0xFF});
    tev_stage<1>(1, {15, 8, 14, 0}, {0, 0, 1, 0, 0}, {7, 4, 6, 0}, {1, 0, 0, 0, 0});
    call<at::GXSetTevKColorSel, 1>({1, 13});
    call<at::GXSetTevKAlphaSel, 1>({1, 29});
    call<at::GXSetTevSwapMode, 1>({1, 0, 0});
    call<at::GXSetTevOrder, 2>({2, 0, 0, 0xFF});
    tev_stage<2>(2, {15, 8, 12, 0}, {0, 0, 0, 1, 0}, {4, 7, 7, 0}, {0, 0, 0, 1, 0});
    call<at::GXSetTevSwapMode, 2>({2, 0, 0});
    call<at::GXSetTevOrder, 3>({3, 0xFF, 0xFF, 0xFF});
    // The last stage mixes the alpha result and the colour result channel by channel: where the
    // constant is 0 the alpha value is used, where it is 1 the colour. The output alpha is zero,
    // and the blend mode below ignores it.
    tev_stage<3>(3, {1, 0, 14, 15}, {0, 0, 0, 1, 0}, {7, 7, 7, 7}, {0, 0, 0, 1, 0});
    call<at::GXSetTevSwapMode, 3>({3, 0, 0});
    call<at::GXSetTevKColorSel, 2>({3, 14});
    call<at::GXSetAlphaCompare, 0>({7, 0, 1, 7, 0});
    // The signed colour is eight bytes, hence two words. It is copied into the frame twice, and
    // the call takes the address of the second copy; the three constants below go the same way
    // with one word each.
    colour_at(104, at::sobj_composite_colour);
    colour_at(108, at::sobj_composite_colour + 4);
    colour_at(112, sp_ + 104);
    colour_at(116, sp_ + 108);
    call<at::GXSetTevColorS10>({1, sp_ + 112});
    colour_at(96, at::sobj_konst_colour_0);
    call<at::GXSetTevKColor, 0>({0, colour_at(100, sp_ + 96)});
    colour_at(88, at::sobj_konst_colour_1);
    call<at::GXSetTevKColor, 1>({1, colour_at(92, sp_ + 88)});
    colour_at(80, at::sobj_konst_colour_2);
    call<at::GXSetTevKColor, 2>({2, colour_at(84, sp_ + 80)});
    call<at::GXSetTevSwapModeTable>({0, 0, 1, 2, 3});
    call<at::GXSetBlendMode, 0>({0, 1, 0, 0});
  }

  // The rotated quad of width x height times the scales about the centre,
  // screen y mapped to -y, then the state the routine leaves.
  void geometry() {
    set_fpr(r_, 1, sprite_f32(sobj::angle));
    call<at::sinf>();
    const f64 k = half();
    // Kept in f28, which a callee must preserve, because the cosf call overwrites f1. The cosine
    // half is negated instead, which the signs in the vertex formulas count on.
    set_fpr(r_, 28, ppc::fmuls(k, fr(1)));
    set_fpr(r_, 1, sprite_f32(sobj::angle));
    call<at::cosf>();
    const f64 c2 = ppc::fmuls(half(), ppc::fneg(fr(1)));
    const auto [wf, hf] = size_as_floats(120, 128, r_.gpr[31], r_.gpr[30]);
    const f64 w = ppc::fmuls(wf, sprite_f32(sobj::scale_x));
    const f64 h = ppc::fmuls(hf, sprite_f32(sobj::scale_y));
    const f64 c1 = fr(28);
    set_fpr(r_, 27, ppc::fmuls(c1, w));
    set_fpr(r_, 31, ppc::fmuls(c2, w));
    set_fpr(r_, 28, ppc::fmuls(c1, h));
    set_fpr(r_, 26, ppc::fmuls(c2, h));
    // Announces a quad list of four vertices. The 16 floats written by the vertex calls have to
    // follow completely, with no other GX call in between.
    call<at::GXBegin>({0x80, 0, 4});
    const f64 a = fr(27), b = fr(31), c = fr(28), d = fr(26), cx = fr(30), cy = fr(29);
    const f64 p = ppc::fadds(cy, d), q = ppc::fadds(cx, c), u = ppc::fsubs(cy, d), v = ppc::fsubs(cx, c);
    const f64 s0 = sprite_f32(sobj::s0), t0 = sprite_f32(sobj::t0);
    const f64 s1 = sprite_f32(sobj::s1), t1 = sprite_f32(sobj::t1);
    // Corners go top left, top right, bottom right, bottom left, and back faces are culled, so
    // this order must stay. With centre (74, 36), size 128 x 32 and angle 0, b = -64 and d = -16,
    // which gives (10, -20), (138, -20), (138, -52), (10, -52). A positive angle turns the quad
    // clockwise on screen.
    vertex(ppc::fadds(b, q), ppc::fneg(ppc::fsubs(p, a)), s0, t0);
    vertex(ppc::fsubs(q, b), ppc::fneg(ppc::fadds(a, p)), s1, t0);
    vertex(ppc::fsubs(v, b), ppc::fneg(ppc::fadds(a, u)), s1, t1);
    vertex(ppc::fadds(b, v), ppc::fneg(ppc::fsubs(u, a)), s0, t1);
    // Switches depth replacement off again, so that whatever is drawn next uses its own depth.
    if (flag(sobj::SObjFlagDepth)) call<at::GXSetZTexture, 1>({0, kDepthTextureFormat, 0});
    // The GX calls above changed vertex and TEV settings directly, so the state layer is told to
    // drop what it remembers. Depth testing then returns to less-or-equal with writing on.
    call<at::TUL_StateInvalidate>({kAllGroups});
    call<at::TUL_StateInitTev>();
    call<at::TUL_ClearVtxDesc>();
    call<at::TUL_StateSetZMode, 3>({1, 3, 1});
  }

  void vertex(f64 x, f64 y, f64 s, f64 t) {
    // The order follows the vertex format declared in set_up, with each value written as the bits
    // of a single-precision float.
    for (const f64 value : {x, y, s, t}) gx_fifo_u32(cpu_, ppc::stfs_bits(value));
  }

  Cpu& cpu_;
  rt::Regs& r_;
  u32 sp_ = 0;
  bool left_ = false;  // the format switch went on outside the routine
};

void TUL_SObjLib_803A4A68(Cpu& cpu) { SpriteDraw(cpu).run(); }

// The layer camera's pass: its camera current with its viewing matrix as
// position matrix, the sprites' coordinate generators and channels, and the
// GX links of the GObj's render-pass mask rendered.
void TUL_SObjLib_803A54EC(Cpu& cpu) {
  constexpr u32 F = at::TUL_SObjLib_803A54EC;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 sp = cpu.regs.gpr[1];
  const u32 g = cpu.regs.gpr[3];
  // The GObj's object has to be a camera here. A zero result skips the drawing, reports it, and
  // still runs the state reset at the end.
  if (call_from<F, at::TUL_CObjSetCurrent>(cpu, {word(cpu, g + tul_gobj::object)}) != 0) {
    call_from<F, at::GXSetCurrentMtx>(cpu, {0});
    const u32 camera = call_from<F, at::TUL_CObjGetCurrent>(cpu);
    // The 3 x 4 matrix takes 48 bytes from sp + 16 and so ends at sp + 64, inside the 72-byte
    // frame. It goes into position matrix 0, the one made current above.
    call_from<F, at::TUL_CObjGetViewingMtx>(cpu, {camera, sp + 16});
    call_from<F, at::GXLoadPosMtxImm>(cpu, {sp + 16, 0});
    // Both generators pass the vertex's single coordinate pair through unchanged, so a composite
    // sprite sees the same coordinates on 0 and 1. The sprite draw sets only the number of
    // generators and depends on this pass for their setup.
    call_from<F, at::GXSetTexCoordGen2, 0>(cpu, {0, 1, 4, 60, 0, 125});
    call_from<F, at::GXSetTexCoordGen2, 1>(cpu, {1, 1, 4, 60, 0, 125});
    call_from<F, at::TUL_SetupChannel, 0>(cpu, {at::sobj_channel_0});
    call_from<F, at::TUL_SetupChannel, 1>(cpu, {at::sobj_channel_1});
    call_from<F, at::TUL_StateSetNumChans>(cpu, {1});
    call_from<F, at::TUL_GObj_80390ED0>(cpu, {g, 1});
    // Closes the camera only on the path where making it current succeeded.
    call_from<F, at::TUL_CObjEndCurrent>(cpu);
  } else {
    print_from<F, at::OSReport>(cpu, {at::sobj_no_camera_report});
  }
  call_from<F, at::TUL_StateInvalidate>(cpu, {kAllGroups});
  call_from<F, at::TUL_StateSetZMode>(cpu, {1, 3, 1});
}

// Turns the GObj into a layer camera: an orthographic camera over width x
// height pixels (screen y down) in the highest GX link.
void TUL_SObjLib_803A55DC(Cpu& cpu) {
  constexpr u32 F = at::TUL_SObjLib_803A55DC;
  rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 sp = cpu.regs.gpr[1];
  const u32 g = cpu.regs.gpr[3];
  const u32 w = cpu.regs.gpr[4] & 0xFFFF;
  const u32 h = cpu.regs.gpr[5] & 0xFFFF;
  const u32 priority = cpu.regs.gpr[6];
  // Four blocks in the frame, passed by address: two vectors of 12 bytes at 20 and 32, then two
  // rectangles of four u16 at 44 and 52.
  const u32 eye = sp + 32, interest = sp + 20, scissor = sp + 44, viewport = sp + 52;
  // The eye at (0, 0, 1) and the interest at the origin make the camera look straight along
  // negative z at the plane where the sprites lie.
  set_word(cpu, eye, 0);
  set_word(cpu, eye + 4, 0);
  set_word(cpu, eye + 8, kOne);
  for (u32 i = 0; i < 3; ++i) set_word(cpu, interest + 4 * i, 0);
  const f64 far = f32_at(cpu, sda2_address(cpu, at::TUL_SObjLib_804DEA98));
  for (const u32 rect : {viewport, scissor}) {
    rt::write16(cpu, rect, 0);
    rt::write16(cpu, rect + 2, u16(w));
    rt::write16(cpu, rect + 4, 0);
    rt::write16(cpu, rect + 6, u16(h));
  }
  const u32 c = call_from<F, at::TUL_CObjAlloc>(cpu);
  call_from<F, at::TUL_CObjSetProjectionType>(cpu, {c, 3});
  call_from<F, at::TUL_CObjSetViewport>(cpu, {c, viewport});
  call_from<F, at::TUL_CObjSetScissor>(cpu, {c, scissor});
  call_from<F, at::TUL_CObjSetEyePosition>(cpu, {c, eye});
  call_from<F, at::TUL_CObjSetInterest>(cpu, {c, interest});
  // Float arguments travel in f1 and up, beside the integer ones. f1 is loaded again before each
  // call, because the previous callee may have changed it.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<F, at::TUL_CObjSetRoll>(cpu, {c});
  set_fpr(cpu.regs, 1, 0.0);
  call_from<F, at::TUL_CObjSetNear>(cpu, {c});
  set_fpr(cpu.regs, 1, far);
  call_from<F, at::TUL_CObjSetFar>(cpu, {c});
  // Top 0, bottom -h, left 0, right w. For 640 x 480 the visible y range is 0 down to -480, which
  // matches the negated y of the sprite vertices: screen row 20 is drawn at -20.
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, ppc::fneg(f64(h)));
  set_fpr(cpu.regs, 3, 0.0);
  set_fpr(cpu.regs, 4, f64(w));
  call_from<F, at::TUL_CObjSetOrtho>(cpu, {c});
  // Attached under the camera kind, because the render callback installed below treats the GObj's
  // object as a camera.
  call_from<F, at::TUL_GObjObject_80390A70>(cpu, {g, rt::read8(cpu, at::TUL_GObj_CameraKind), c});
  call_from<F, at::GObj_SetupGXLinkMax>(cpu, {g, at::TUL_SObjLib_803A54EC, priority});
}

// Maps each guest address to its implementation and return register. Only the routine that creates
// a sprite returns a value. Entries must stay in ascending address order, which the assertion
// below checks at compile time.
constexpr Port kPorts[] = {
    {at::TUL_SObjLib_803A44A4, TUL_SObjLib_803A44A4, rt::return_kind::none},
    {at::TUL_SObjLib_803A44D4, TUL_SObjLib_803A44D4, rt::return_kind::none},
    {at::TUL_SObjLib_803A466C, TUL_SObjLib_803A466C, rt::return_kind::none},
    {at::TUL_SObjLib_803A4740, TUL_SObjLib_803A4740, rt::return_kind::none},
    {at::TUL_SObjLib_803A477C, TUL_SObjLib_803A477C, rt::return_kind::r3},
    {at::TUL_SObjLib_803A49E0, TUL_SObjLib_803A49E0, rt::return_kind::none},
    {at::TUL_SObjLib_803A4A68, TUL_SObjLib_803A4A68, rt::return_kind::none},
    {at::TUL_SObjLib_803A54EC, TUL_SObjLib_803A54EC, rt::return_kind::none},
    {at::TUL_SObjLib_803A55DC, TUL_SObjLib_803A55DC, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

// The only name visible outside; the rest has internal linkage and is reached through the table.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_sobjlib
