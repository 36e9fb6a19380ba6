// Lights: loading from scene descriptions, flags, colours, positions and
// interest points, animation, the ordered list of current lights, and their
// set-up as GX hardware lights with the light masks for each camera.
#include <bit>

#include "game/port.h"
#include "game/records/class_info.h"
#include "game/records/obj.h"
#include "game/records/slist.h"
#include "game/records/tul_cobj.h"
#include "game/records/tul_lobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/class_record.h"
#include "game/shared/colour_argument.h"
#include "game/shared/colour_byte.h"
#include "game/shared/float_argument.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"
#include "game/shared/obj_reference.h"
#include "game/shared/record_copy.h"

namespace korv::game::tu::u_tulcore_baselib_lobj {
namespace {

namespace at {
// These constants are addresses in guest memory, first routines and then data, not host pointers.
// The routine addresses name the caller and the target of a call_from and key the ports in kPorts;
// the data addresses are read and written through word() and rt::write32.
constexpr u32 GXInitLightAttn = 0x8033DE84;
constexpr u32 GXInitLightSpot = 0x8033DEA0;
constexpr u32 GXInitLightDistAttn = 0x8033E020;
constexpr u32 GXInitLightPos = 0x8033E0F0;
constexpr u32 GXInitLightDir = 0x8033E100;
constexpr u32 GXInitLightColor = 0x8033E11C;
constexpr u32 GXLoadLightObjImm = 0x8033E144;
constexpr u32 PSMTXMultVec = 0x80342AA8;
constexpr u32 PSMTXMultVecSR = 0x80342AFC;
constexpr u32 PSVECAdd = 0x80342D54;
constexpr u32 PSVECSubtract = 0x80342D78;
constexpr u32 PSVECNormalize = 0x80342DB8;
constexpr u32 TUL_AObjReqAnim = 0x8036410C;
constexpr u32 TUL_AObjInterpretAnim = 0x80364190;
constexpr u32 TUL_AObjLoadDesc = 0x8036439C;
constexpr u32 TUL_AObjRemove = 0x803644CC;
constexpr u32 TUL_LObjGetFlags = 0x8036539C;
constexpr u32 TUL_LObjSetFlags = 0x803653B4;
constexpr u32 TUL_LObjClearFlags = 0x803653CC;
constexpr u32 TUL_LObjGetLightMaskDiffuse = 0x803653E4;
constexpr u32 TUL_LObjGetLightMaskAttnFunc = 0x803653EC;
constexpr u32 TUL_LObjGetLightMaskAlpha = 0x803653F4;
constexpr u32 TUL_LObjGetLightMaskSpecular = 0x803653FC;
constexpr u32 TUL_LObjGetNbActive = 0x80365404;
constexpr u32 TUL_LObjGetActiveByID = 0x8036540C;
constexpr u32 TUL_LObjGetActiveByIndex = 0x80365458;
constexpr u32 LObjUpdateFunc = 0x80365488;
constexpr u32 TUL_LObjAnim = 0x80365620;
constexpr u32 TUL_LObjAnimAll = 0x80365678;
constexpr u32 TUL_LObjReqAnimAll = 0x803656F8;
constexpr u32 TUL_LObjGetLightVector = 0x80365778;
constexpr u32 TUL_LObjSetup = 0x80365820;
constexpr u32 TUL_LObjSetupSpecularInit = 0x8036597C;
constexpr u32 setup_spec_lightobj = 0x80365AC4;
constexpr u32 setup_point_lightobj = 0x80365C50;
constexpr u32 setup_spot_lightobj = 0x80365D6C;
constexpr u32 TUL_LObjSetupInit = 0x80365F28;
constexpr u32 TUL_LObjAddCurrent = 0x803663B4;
constexpr u32 TUL_LObjDeleteCurrent = 0x803664D4;
constexpr u32 TUL_LObjDeleteCurrentAll = 0x80366654;
constexpr u32 TUL_LObjSetCurrentAll = 0x803667A8;
constexpr u32 TUL_LObj_803668EC = 0x803668EC;
constexpr u32 TUL_LObjGetCurrentByType = 0x80366A44;
constexpr u32 TUL_LightID2Index = 0x80366A78;
constexpr u32 TUL_Index2LightID = 0x80366B64;
constexpr u32 TUL_LObjRemoveAll = 0x80366BD4;
constexpr u32 TUL_LObjSetColor = 0x80366CA4;
constexpr u32 TUL_LObjGetColor = 0x80366CB0;
constexpr u32 TUL_LObjSetSpot = 0x80366CBC;
constexpr u32 TUL_LObjSetDistAttn = 0x80366CD0;
constexpr u32 TUL_LObjSetPosition = 0x80366CE8;
constexpr u32 TUL_LObjGetPosition = 0x80366D70;
constexpr u32 TUL_LObjSetInterest = 0x80366DB0;
constexpr u32 TUL_LObjGetInterest = 0x80366E38;
constexpr u32 TUL_LObjGetPositionWObj = 0x80366E78;
constexpr u32 TUL_LObjGetInterestWObj = 0x80366E90;
constexpr u32 LObjLoad = 0x80366EA8;
constexpr u32 TUL_LObjLoadDesc = 0x803672DC;
constexpr u32 TUL_LObjAddAnimAll = 0x803673D8;
constexpr u32 LObjRelease = 0x803674B4;
constexpr u32 LObjAmnesia = 0x80367628;
constexpr u32 LObjInfoInit = 0x80367688;
constexpr u32 TUL_WObjReqAnim = 0x8037D094;
constexpr u32 TUL_WObjAddAnim = 0x8037D0E4;
constexpr u32 TUL_WObjInterpretAnim = 0x8037D29C;
constexpr u32 TUL_WObjLoadDesc = 0x8037D3C4;
constexpr u32 TUL_WObjSetPosition = 0x8037D45C;
constexpr u32 TUL_WObjGetPosition = 0x8037D720;
constexpr u32 TUL_WObjAlloc = 0x8037D808;
constexpr u32 TUL_SListAllocAndPrepend = 0x8037E538;
constexpr u32 TUL_SListRemove = 0x8037E67C;
constexpr u32 tulNew = 0x80382344;
constexpr u32 tulSearchClassInfo = 0x80382814;
constexpr u32 default_position = 0x803B94A0;
constexpr u32 default_interest = 0x803B94AC;
constexpr u32 tulLObj = 0x804060C0;
constexpr u32 obj_header_file = 0x80406138;
constexpr u32 obj_ref_expression = 0x80406144;
constexpr u32 position_alloc_expression = 0x80406190;
constexpr u32 interest_alloc_expression = 0x804061A0;
constexpr u32 lobj_library_name = 0x804061F8;
constexpr u32 lobj_class_name = 0x80406210;
constexpr u32 null_light_expression = 0x80406214;
constexpr u32 tulObj = 0x804072A8;
// An array of nine words, one light address or 0 in each: slots 0 to 7 are the hardware lights and
// slot 8, at 0x804C08D0, is the ambient light.
constexpr u32 active_lights = 0x804C08B0;
constexpr u32 lobj_file = 0x804D5D18;
constexpr u32 lobj_expression = 0x804D5D20;
constexpr u32 lobj_header_file = 0x804D5D2C;
constexpr u32 default_alloc_expression = 0x804D5D34;
constexpr u32 named_alloc_expression = 0x804D5D3C;
constexpr u32 default_class = 0x804D7638;
// This word is the head link of the current list. The insert and delete code treats it just like
// the next field of a node, so the first node needs no special case.
constexpr u32 current_lights = 0x804D763C;
// Counts the hardware slots handed out by make_active. The ambient light is not counted, and
// neither are the extra slots that TUL_LObjSetupInit gives to the specular half of lights that are
// both diffuse and specular.
constexpr u32 nb_active_lights = 0x804D7640;
constexpr u32 lightmask_diffuse = 0x804D7644;
constexpr u32 lightmask_specular = 0x804D7648;
constexpr u32 lightmask_attnfunc = 0x804D764C;
constexpr u32 lightmask_alpha = 0x804D7650;
}  // namespace at

namespace lobj = tul_lobj;
namespace info = tul_class_info;
namespace slist = tul_slist;

// TUL_LightDesc and its parameter records.
namespace light_desc {
constexpr u32 class_name = 0x00;
constexpr u32 next = 0x04;
constexpr u32 flags = 0x08;       // u16
constexpr u32 attn_flags = 0x0A;  // u16
constexpr u32 colour = 0x0C;
constexpr u32 position = 0x10;
constexpr u32 interest = 0x14;
// The record behind this pointer depends on the kind of light and on attn_flags: a point_desc, a
// spot_desc, or six raw coefficients laid out as attn_desc describes.
constexpr u32 params = 0x18;
}  // namespace light_desc
namespace point_desc {
constexpr u32 ref_br = 0x00;
constexpr u32 ref_dist = 0x04;
constexpr u32 dist_func = 0x08;
}  // namespace point_desc
namespace spot_desc {
// The spot record starts with two fields the point record lacks, so the shared distance fields sit
// 8 bytes further on: ref_br is at 0x08 here and at 0x00 in point_desc. The two layouts can't be
// read with one set of offsets.
constexpr u32 cutoff = 0x00;
constexpr u32 spot_func = 0x04;
constexpr u32 ref_br = 0x08;
constexpr u32 ref_dist = 0x0C;
constexpr u32 dist_func = 0x10;
}  // namespace spot_desc
namespace attn_desc {
constexpr u32 k0 = 0x0C;  // a0, a1, a2 before it, k1, k2 after it
}  // namespace attn_desc

// TUL_LightAnimDesc.
namespace anim_desc {
constexpr u32 next = 0x00;
constexpr u32 aobj_desc = 0x04;
constexpr u32 position_anim = 0x08;
constexpr u32 interest_anim = 0x0C;
}  // namespace anim_desc

constexpr u32 kActiveSlots = 9;
constexpr u32 kHardwareSlots = 8;
// Equal to kHardwareSlots, so the ambient slot comes right after the hardware ones and its id is 1
// << 8 = 0x100.
constexpr u32 kAmbientSlot = 8;
constexpr u32 kVec3Size = 12;
constexpr u32 kRecordSize = 64;
// The last word of the 64-byte class record (0x3C + 4 = 0x40). LObjInfoInit puts LObjLoad there
// and TUL_LObjLoadDesc calls through it.
constexpr u32 kLoadSlot = 0x3C;

// The light's own constants of the GX light-object set-up.
constexpr f64 kInfiniteDistance = 1048576.0;
// With s = 50, init_specular_attn gives k0 = 25 and k2 = 1 - 25 = -24.
constexpr f64 kSpecularShininess = 50.0;

u16 flags_of(Cpu& cpu, u32 l) { return rt::read16(cpu, l + lobj::flags); }
// The kind is a field inside the flag word, to be compared as a whole value after masking, not
// tested as separate bits.
u32 kind_of(Cpu& cpu, u32 l) { return flags_of(cpu, l) & lobj::kKindMask; }
// Bits are added to those already there and the result is cut to 16 bits. Setting kind bits on a
// light that already has another kind would merge the two values, so a kind is meant to go into a
// light whose kind bits are still zero.
void set_flags(Cpu& cpu, u32 l, u32 bits) { rt::write16(cpu, l + lobj::flags, u16(flags_of(cpu, l) | bits)); }
void clear_flags(Cpu& cpu, u32 l, u32 bits) { rt::write16(cpu, l + lobj::flags, u16(flags_of(cpu, l) & ~bits)); }
u32 active_slot(u32 i) { return at::active_lights + 4 * i; }
void or_into(Cpu& cpu, u32 global, u32 bits) { rt::write32(cpu, global, word(cpu, global) | bits); }

// The inlined point accessors: 0 for a null light.
u32 position_wobj(Cpu& cpu, u32 l) { return l == 0 ? 0 : word(cpu, l + lobj::position); }
u32 interest_wobj(Cpu& cpu, u32 l) { return l == 0 ? 0 : word(cpu, l + lobj::interest); }

void copy_single(Cpu& cpu, u32 dst, u32 src) { store_f32(cpu, dst, f32_at(cpu, src)); }
// Both halves of the paired-single register get the value, as a single-precision load or operation
// on this processor leaves them.
void set_single(Cpu& cpu, u32 n, f64 v) { cpu.regs.fpr[n] = {v, v}; }

// f1..f3 from a Vec3 in guest memory.
void vec3_args(Cpu& cpu, u32 v) {
  // The three components are consecutive floats at v, v + 4 and v + 8, and land in f1, f2 and f3.
  for (u32 i = 0; i < 3; ++i) set_single(cpu, 1 + i, f32_at(cpu, v + 4 * i));
}

// `site` numbers the assert among the caller's.
void lobj_assert(Cpu& cpu, u32 line, u32 expression, u32 site = rt::kSoleSite) {
  call___assert(cpu, at::lobj_file, line, expression, site);
}

// GXInitLightColor of one of the light's light objects, the colour by value.
template <u32 Caller, u32 K>
void init_light_color(Cpu& cpu, u32 lightobj, u32 colour, u32 local) {
  rt::Frame block = rt::frame_alloca(cpu, 4);
  call_from<Caller, at::GXInitLightColor, K>(cpu, {lightobj, colour_argument(cpu, block, colour, local)});
}

// The coefficients go into f1 to f6 in the order a0, a1, a2, k0, k1, k2: angular first, then
// distance. K tells apart several calls that one caller makes to the same target, here and in the
// other templates that take it.
template <u32 Caller, u32 K>
void init_light_attn(Cpu& cpu, u32 lightobj, const f64 (&coefficients)[6]) {
  for (u32 i = 0; i < 6; ++i) set_single(cpu, 1 + i, coefficients[i]);
  call_from<Caller, at::GXInitLightAttn, K>(cpu, {lightobj});
}

template <u32 Caller, u32 K>
void init_light_pos(Cpu& cpu, u32 lightobj, u32 v) {
  vec3_args(cpu, v);
  call_from<Caller, at::GXInitLightPos, K>(cpu, {lightobj});
}

// GXInitLightDistAttn from the light's spot-and-point parameters.
template <u32 Caller, u32 K>
void init_dist_attn(Cpu& cpu, u32 lightobj, u32 l) {
  // The distance goes in f1 and the brightness in f2, although the descriptions store the
  // brightness first. Swapping the two would still compile and give a wrong falloff.
  set_single(cpu, 1, f32_at(cpu, l + lobj::ref_dist));
  set_single(cpu, 2, f32_at(cpu, l + lobj::ref_br));
  call_from<Caller, at::GXInitLightDistAttn, K>(cpu, {lightobj, word(cpu, l + lobj::dist_func)});
}

// The specular light object's attenuation for shininess s (as received):
// angular 0, 0, 1 and distance k0 = s / 2, 0, 1 - k0.
template <u32 Caller>
void init_specular_attn(Cpu& cpu, u32 l, f64 s) {
  // Both steps round to single precision, as the guest arithmetic does. Since k0 + k2 = 1, the
  // polynomial k0 + k1·x + k2·x² equals 1 at x = 1 whatever the shininess; a larger s changes how
  // quickly the result moves away from there.
  const f64 k0 = ppc::fmuls(s, 0.5);
  const f64 k2 = ppc::fsubs(1.0, k0);
  init_light_attn<Caller, 0>(cpu, l + lobj::spec_lightobj, {0.0, 0.0, 1.0, k0, 0.0, k2});
}

// The normalised interest - position of a light into out, from the default
// vectors copied into the frame at p and i; a null light leaves out alone.
template <u32 Caller, u32 KPosition, u32 KNormalize>
void light_vector(Cpu& cpu, u32 l, u32 out, u32 p, u32 i) {
  // The defaults have to be in place before the two getters run, because a getter leaves its
  // output untouched when the light lacks that point. The getters' results can then be ignored: a
  // light without an interest point aims at the default interest. Working on frame copies keeps
  // the default vectors themselves unchanged. The areas at p and i must not overlap, so callers
  // place them 12 bytes apart.
  copy_record(cpu, p, at::default_position, kVec3Size);
  copy_record(cpu, i, at::default_interest, kVec3Size);
  if (l == 0) return;
  call_from<Caller, at::TUL_LObjGetPosition, KPosition>(cpu, {l, p});
  call_from<Caller, at::TUL_LObjGetInterest>(cpu, {l, i});
  call_from<Caller, at::PSVECSubtract>(cpu, {i, p, out});
  call_from<Caller, at::PSVECNormalize, KNormalize>(cpu, {out, out});
}

// A null light reads as having no flags; the two setters below ignore a null light in the same
// way.
void TUL_LObjGetFlags(Cpu& cpu) {
  const u32 l = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = l == 0 ? 0 : flags_of(cpu, l);
}

void TUL_LObjSetFlags(Cpu& cpu) {
  if (cpu.regs.gpr[3] != 0) set_flags(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

void TUL_LObjClearFlags(Cpu& cpu) {
  if (cpu.regs.gpr[3] != 0) clear_flags(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

// The four mask getters return what the last TUL_LObjSetupInit built. Deleting a light from the
// current list does not clear its bits, so a mask can still name a light whose slot is already
// empty.
void TUL_LObjGetLightMaskDiffuse(Cpu& cpu) { cpu.regs.gpr[3] = word(cpu, at::lightmask_diffuse); }
void TUL_LObjGetLightMaskAttnFunc(Cpu& cpu) { cpu.regs.gpr[3] = word(cpu, at::lightmask_attnfunc); }
void TUL_LObjGetLightMaskAlpha(Cpu& cpu) { cpu.regs.gpr[3] = word(cpu, at::lightmask_alpha); }
void TUL_LObjGetLightMaskSpecular(Cpu& cpu) { cpu.regs.gpr[3] = word(cpu, at::lightmask_specular); }
void TUL_LObjGetNbActive(Cpu& cpu) { cpu.regs.gpr[3] = word(cpu, at::nb_active_lights); }

void TUL_LObjGetActiveByID(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The id is a single bit, so 0x4 gives slot 2 and 0x100 the ambient slot. This is the way to
  // reach the ambient light, which the lookup by index refuses.
  const u32 x = call_from<at::TUL_LObjGetActiveByID, at::TUL_LightID2Index>(cpu, {cpu.regs.gpr[3]});
  cpu.regs.gpr[3] = x <= kAmbientSlot ? word(cpu, active_slot(x)) : 0;
}

// The ambient slot is not reachable by index.
void TUL_LObjGetActiveByIndex(Cpu& cpu) {
  // The index is unsigned, so a negative argument becomes a huge number and yields 0 like any
  // other index from 8 up. An empty slot also gives 0, so callers have to allow for a null light
  // below the active count too.
  const u32 index = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = index < kHardwareSlots ? word(cpu, active_slot(index)) : 0;
}

// Tracks 9-11 and 22 are colour bytes, 12 the visibility, 13-21 the
// parameters in their raw or spot-and-point form.
void LObjUpdateFunc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 l = cpu.regs.gpr[3];
  const u32 track = cpu.regs.gpr[4];
  const u32 value = cpu.regs.gpr[5];
  // One unsigned comparison checks both ends of the range 9 to 22: track 5 gives 5 - 9 =
  // 0xFFFFFFFC, which is above 13, and track 23 gives 14.
  if (l == 0 || track - 9 > 13) return;
  // The light's kRawParam flag picks the field at the moment of the update. An offset of 0 means
  // the track has no counterpart in that form, so tracks 16 to 18 do nothing on a light without
  // raw parameters.
  const auto parameter = [&](u32 raw, u32 spot_point) {
    const u32 offset = (flags_of(cpu, l) & lobj::kRawParam) ? raw : spot_point;
    if (offset != 0) copy_single(cpu, l + offset, value);
  };
  switch (track) {
    case 9:
    case 10:
    // Tracks 9, 10 and 11 map to colour bytes 0, 1 and 2, and track 22 to byte 3. Just the light's
    // own colour changes here; the GX light object takes it over at a later set-up.
    case 11: rt::write8(cpu, l + lobj::colour + (track - 9), colour_byte(f32_at(cpu, value))); break;
    case 22: rt::write8(cpu, l + lobj::colour + 3, colour_byte(f32_at(cpu, value))); break;
    case 12:
      // The sense is that of a hide switch: a value below 0.5 shows the light, and 0.5 or more
      // hides it.
      if (fcmp_less(cpu.regs, f32_at(cpu, value), 0.5))
        clear_flags(cpu, l, lobj::kHidden);
      else
        set_flags(cpu, l, lobj::kHidden);
      break;
    // Two track numbers lead to the same pair of fields in this case and the next two. Track 13 or
    // 19 writes a0 on a raw light and cutoff otherwise; 14 or 20 writes a1 or ref_dist; 15 or 21
    // writes a2 or ref_br.
    case 13:
    case 19: parameter(lobj::a0, lobj::cutoff); break;
    case 14:
    case 20: parameter(lobj::a0 + 4, lobj::ref_dist); break;
    case 15:
    case 21: parameter(lobj::a0 + 8, lobj::ref_br); break;
    case 16: parameter(lobj::k0, 0); break;
    case 17: parameter(lobj::k0 + 4, 0); break;
    case 18: parameter(lobj::k0 + 8, 0); break;
  }
}

// The light's animation, then those of its position and interest points.
template <u32 Caller>
void animate_light(Cpu& cpu, u32 l) {
  // LObjUpdateFunc is handed over by guest address as the callback, with the light as its object;
  // it expects the light in r3, the track in r4 and a pointer to the value in r5. That is why it
  // is also registered as a port.
  call_from<Caller, at::TUL_AObjInterpretAnim>(cpu, {word(cpu, l + lobj::aobj), l, at::LObjUpdateFunc});
  const u32 position = call_from<Caller, at::TUL_LObjGetPositionWObj>(cpu, {l});
  call_from<Caller, at::TUL_WObjInterpretAnim, 0>(cpu, {position});
  const u32 interest = call_from<Caller, at::TUL_LObjGetInterestWObj>(cpu, {l});
  call_from<Caller, at::TUL_WObjInterpretAnim, 1>(cpu, {interest});
}

void TUL_LObjAnim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 l = cpu.regs.gpr[3];
  if (l != 0) animate_light<at::TUL_LObjAnim>(cpu, l);
}

void TUL_LObjAnimAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The next link is read after the light has been animated, so the chain must stay intact while
  // the animation callbacks run.
  for (u32 l = cpu.regs.gpr[3]; l != 0; l = word(cpu, l + lobj::next)) animate_light<at::TUL_LObjAnimAll>(cpu, l);
}

void TUL_LObjReqAnimAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  constexpr u32 Caller = at::TUL_LObjReqAnimAll;
  // The frame is kept in a local and put back into f1 before each of the three requests, because a
  // call may overwrite f1. Dropping one of the set_single lines would hand the next request
  // whatever the previous call left there.
  const f64 f = float_argument(cpu.regs.fpr[1].ps0);
  for (u32 l = cpu.regs.gpr[3]; l != 0; l = word(cpu, l + lobj::next)) {
    set_single(cpu, 1, f);
    call_from<Caller, at::TUL_AObjReqAnim>(cpu, {word(cpu, l + lobj::aobj)});
    const u32 position = call_from<Caller, at::TUL_LObjGetPositionWObj>(cpu, {l});
    set_single(cpu, 1, f);
    call_from<Caller, at::TUL_WObjReqAnim, 0>(cpu, {position});
    const u32 interest = call_from<Caller, at::TUL_LObjGetInterestWObj>(cpu, {l});
    set_single(cpu, 1, f);
    call_from<Caller, at::TUL_WObjReqAnim, 1>(cpu, {interest});
  }
}

void TUL_LObjGetLightVector(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 sp = cpu.regs.gpr[1];
  // The two 12-byte work vectors lie side by side in the frame, at sp + 8 and sp + 20.
  light_vector<at::TUL_LObjGetLightVector, 0, 0>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], sp + 8, sp + 20);
}

// r4 = the colour by value, f1 = the shininess: each light object whose
// colour or shininess changed is filled again, each dirty one loaded.
void TUL_LObjSetup(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  constexpr u32 Caller = at::TUL_LObjSetup;
  const u32 l = cpu.regs.gpr[3];
  const u32 c = cpu.regs.gpr[4];
  const f64 s = cpu.regs.fpr[1].ps0;
  // Hidden and ambient lights stop here with their dirty flags unchanged. The ambient light has no
  // hardware light object to load.
  if ((flags_of(cpu, l) & lobj::kHidden) || kind_of(cpu, l) == lobj::kAmbient) return;
  if (flags_of(cpu, l) & lobj::kDiffuse) {
    bool changed = false;
    // hw_colour records the colour last put into the diffuse light object. It is compared byte by
    // byte up to the first difference with the colour passed in, which need not be the light's
    // own.
    for (u32 i = 0; i < 4 && !changed; ++i) changed = rt::read8(cpu, l + lobj::hw_colour + i) != rt::read8(cpu, c + i);
    if (changed) {
      init_light_color<Caller, 0>(cpu, l + lobj::lightobj, c, frame.locals());
      rt::write32(cpu, l + lobj::hw_colour, word(cpu, c));
      set_flags(cpu, l, lobj::kDiffDirty);
    }
    // This test stands apart from the colour comparison on purpose: TUL_LObjSetupInit fills the
    // light object itself, stores the same colour in hw_colour and sets kDiffDirty, so the object
    // must be loaded even though the colours match.
    if (flags_of(cpu, l) & lobj::kDiffDirty) {
      call_from<Caller, at::GXLoadLightObjImm, 0>(cpu, {l + lobj::lightobj, word(cpu, l + lobj::id)});
      clear_flags(cpu, l, lobj::kDiffDirty);
    }
  }
  // An id of 0 means the last set-up gave this light no specular light object, so neither its
  // shininess nor its specular dirty flag is looked at.
  if (word(cpu, l + lobj::spec_id) == 0) return;
  // The new shininess is stored along with the coefficients, so passing the same value again
  // refills nothing. The dirty test below is separate for the same reason as in the diffuse part:
  // the set-up and TUL_LObjSetupSpecularInit mark the object dirty without a change of shininess.
  if (!fcmp_equal(cpu.regs, s, f32_at(cpu, l + lobj::shininess))) {
    store_f32(cpu, l + lobj::shininess, s);
    init_specular_attn<Caller>(cpu, l, s);
    set_flags(cpu, l, lobj::kSpecDirty);
  }
  if (flags_of(cpu, l) & lobj::kSpecDirty) {
    call_from<Caller, at::GXLoadLightObjImm, 1>(cpu, {l + lobj::spec_lightobj, word(cpu, l + lobj::spec_id)});
    clear_flags(cpu, l, lobj::kSpecDirty);
  }
}

// The half-vector direction of every active specular light for the matrix
// at r3: between the direction to the light and the one from the origin of
// the matrix's translation.
void TUL_LObjSetupSpecularInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  constexpr u32 Caller = at::TUL_LObjSetupSpecularInit;
  const u32 m = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 v = sp + 8;
  const u32 w = sp + 20;
  const u32 t = sp + 32;
  const u32 h = sp + 44;
  // The matrix has three rows of four floats, so the translation is the fourth column, at offsets
  // 0x0C, 0x1C and 0x2C. v keeps it as a position and w holds its unit direction.
  for (u32 i = 0; i < 3; ++i) copy_single(cpu, v + 4 * i, m + 0x0C + 0x10 * i);
  call_from<Caller, at::PSVECNormalize, 0>(cpu, {v, w});
  // The walk covers the hardware slots counted by the set-up. A light that is both diffuse and
  // specular is found through its diffuse slot, though its specular object is loaded under the
  // separate id in spec_id. TUL_LObjSetupInit must have run before, since spec_id, lvec and the
  // count come from there.
  const i32 n = i32(word(cpu, at::nb_active_lights));
  for (i32 i = 0; i < n; ++i) {
    const u32 l = word(cpu, active_slot(u32(i)));
    // A light deleted from the current list since the set-up leaves its slot
    // empty; the guest code would read light 0 there and fault.
    if (l == 0 || word(cpu, l + lobj::spec_id) == 0) continue;
    const u32 kind = kind_of(cpu, l);
    // What lvec holds depends on the kind. For point and spot lights it is a position, so the
    // direction must first be formed from v and normalised; for an infinite light it is already a
    // unit direction and is added as it is.
    if (kind == lobj::kPoint || kind == lobj::kSpot) {
      call_from<Caller, at::PSVECSubtract>(cpu, {v, l + lobj::lvec, t});
      call_from<Caller, at::PSVECNormalize, 1>(cpu, {t, t});
      call_from<Caller, at::PSVECAdd, 0>(cpu, {t, w, h});
    } else if (kind == lobj::kInfinite) {
      call_from<Caller, at::PSVECAdd, 1>(cpu, {l + lobj::lvec, w, h});
    } else {
      lobj_assert(cpu, 617, at::lobj_expression);
    }
    // Adding two unit vectors gives a vector halfway between them but of varying length, hence the
    // normalisation. With w = (0, 0, -1) and an infinite light's lvec = (0, -1, 0), h is (0, -1,
    // -1) and becomes about (0, -0.707, -0.707).
    call_from<Caller, at::PSVECNormalize, 2>(cpu, {h, h});
    vec3_args(cpu, h);
    call_from<Caller, at::GXInitLightDir>(cpu, {l + lobj::spec_lightobj});
    // GXInitLightDir changes the light object in memory alone. The flag makes the next
    // TUL_LObjSetup load it into the hardware.
    set_flags(cpu, l, lobj::kSpecDirty);
  }
}

// r5 = the specular light id (0: none): colour, fixed shininess and the
// light's position or direction in the matrix's space.
void setup_spec_lightobj(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  constexpr u32 Caller = at::setup_spec_lightobj;
  const u32 l = cpu.regs.gpr[3];
  const u32 m = cpu.regs.gpr[4];
  const u32 id = cpu.regs.gpr[5];
  const u32 sp = cpu.regs.gpr[1];
  // The id is stored before the test, so a call with 0 also withdraws the specular id the light
  // had before.
  rt::write32(cpu, l + lobj::spec_id, id);
  if (id == 0) return;
  init_light_color<Caller, 0>(cpu, l + lobj::spec_lightobj, l + lobj::colour, sp + 8);
  // Storing the value matters as much as using it: TUL_LObjSetupInit later passes this field to
  // TUL_LObjSetup, which then finds the shininess unchanged and keeps the coefficients filled in
  // here.
  store_f32(cpu, l + lobj::shininess, kSpecularShininess);
  init_specular_attn<Caller>(cpu, l, f32_at(cpu, l + lobj::shininess));
  const u32 kind = kind_of(cpu, l);
  const u32 lvec = l + lobj::lvec;
  // A position goes through the whole matrix, translation included. A direction must ignore the
  // translation, so it uses the SR variant, and it is normalised again because the matrix may
  // scale it.
  if (kind == lobj::kPoint || kind == lobj::kSpot) {
    call_from<Caller, at::TUL_LObjGetPosition, 0>(cpu, {l, lvec});
    call_from<Caller, at::PSMTXMultVec>(cpu, {m, lvec, lvec});
  } else if (kind == lobj::kInfinite) {
    light_vector<Caller, 1, 0>(cpu, l, lvec, sp + 12, sp + 24);
    call_from<Caller, at::PSMTXMultVecSR>(cpu, {m, lvec, lvec});
    call_from<Caller, at::PSVECNormalize, 1>(cpu, {lvec, lvec});
  } else {
    lobj_assert(cpu, 680, at::lobj_expression);
  }
  // The object is complete except for its direction, which TUL_LObjSetupSpecularInit supplies for
  // a given matrix. The flag makes sure it gets loaded, and the id joins the mask that
  // TUL_LObjGetLightMaskSpecular returns.
  set_flags(cpu, l, lobj::kSpecDirty);
  or_into(cpu, at::lightmask_specular, id);
}

// Takes the light in r3 and the camera matrix in r4, and fills the diffuse and the specular light
// object with the same transformed position. It runs before setup_spec_lightobj, which then
// replaces the specular object's attenuation with the shininess-based one.
void setup_point_lightobj(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  constexpr u32 Caller = at::setup_point_lightobj;
  const u32 l = cpu.regs.gpr[3];
  const u32 m = cpu.regs.gpr[4];
  const u32 sp = cpu.regs.gpr[1];
  const u32 p = sp + 12;
  init_light_color<Caller, 0>(cpu, l + lobj::lightobj, l + lobj::colour, sp + 8);
  rt::write32(cpu, l + lobj::hw_colour, word(cpu, l + lobj::colour));
  call_from<Caller, at::TUL_LObjGetPosition>(cpu, {l, p});
  call_from<Caller, at::PSMTXMultVec>(cpu, {m, p, p});
  init_light_pos<Caller, 0>(cpu, l + lobj::lightobj, p);
  init_light_pos<Caller, 1>(cpu, l + lobj::spec_lightobj, p);
  // A raw point light supplies its distance coefficients alone; the angular part is fixed at 1, 0,
  // 0, which makes it the same in every direction. The early return skips the distance and spot
  // calls, which would overwrite these coefficients.
  if (flags_of(cpu, l) & lobj::kRawParam) {
    const u32 k = l + lobj::k0;
    init_light_attn<Caller, 0>(cpu, l + lobj::lightobj,
                               {1.0, 0.0, 0.0, f32_at(cpu, k), f32_at(cpu, k + 4), f32_at(cpu, k + 8)});
    return;
  }
  init_dist_attn<Caller, 0>(cpu, l + lobj::lightobj, l);
  // Cutoff 0 and spot function 0 replace any angular attenuation left in the light object, for
  // instance from an earlier set-up with raw coefficients, so that no cone is applied to a point
  // light.
  set_single(cpu, 1, 0.0);
  call_from<Caller, at::GXInitLightSpot>(cpu, {l + lobj::lightobj, 0});
  init_dist_attn<Caller, 1>(cpu, l + lobj::spec_lightobj, l);
}

// Its colour comes with the diffuse step of the set-up.
void setup_spot_lightobj(Cpu& cpu) {
  // Takes the light in r3 and the camera matrix in r4. The position p gets the full transform and
  // the direction d the one without translation. The direction set here goes to the diffuse
  // object; the specular object gets a half-vector later from TUL_LObjSetupSpecularInit.
  rt::Frame frame = rt::frame_enter(cpu, 104);
  constexpr u32 Caller = at::setup_spot_lightobj;
  const u32 l = cpu.regs.gpr[3];
  const u32 m = cpu.regs.gpr[4];
  const u32 sp = cpu.regs.gpr[1];
  const u32 p = sp + 8;
  const u32 d = sp + 20;
  call_from<Caller, at::TUL_LObjGetPosition, 0>(cpu, {l, p});
  call_from<Caller, at::PSMTXMultVec>(cpu, {m, p, p});
  light_vector<Caller, 1, 0>(cpu, l, d, sp + 32, sp + 44);
  call_from<Caller, at::PSMTXMultVecSR>(cpu, {m, d, d});
  call_from<Caller, at::PSVECNormalize, 1>(cpu, {d, d});
  init_light_pos<Caller, 0>(cpu, l + lobj::lightobj, p);
  init_light_pos<Caller, 1>(cpu, l + lobj::spec_lightobj, p);
  vec3_args(cpu, d);
  call_from<Caller, at::GXInitLightDir>(cpu, {l + lobj::lightobj});
  if (flags_of(cpu, l) & lobj::kRawParam) {
    // The six coefficients are read as one run of floats, so the light's k0 must directly follow
    // a0, a1 and a2. LObjLoad fills them by the same assumption.
    f64 c[6];
    for (u32 i = 0; i < 6; ++i) c[i] = f32_at(cpu, l + lobj::a0 + 4 * i);
    init_light_attn<Caller, 0>(cpu, l + lobj::lightobj, c);
    return;
  }
  // Distance and cone are set by separate calls on the same object, the distance from ref_dist and
  // ref_br, the cone from cutoff and spot_func.
  init_dist_attn<Caller, 0>(cpu, l + lobj::lightobj, l);
  init_dist_attn<Caller, 1>(cpu, l + lobj::spec_lightobj, l);
  set_single(cpu, 1, f32_at(cpu, l + lobj::cutoff));
  call_from<Caller, at::GXInitLightSpot>(cpu, {l + lobj::lightobj, word(cpu, l + lobj::spot_func)});
}

// A light of kind 1-3 takes the next hardware slot; an ambient light the
// ambient slot, unless that is taken (then nothing changes, its id included).
template <u32 K>
void make_active(Cpu& cpu, u32 l) {
  // The third hardware light finds a count of 2, takes slot 2, raises the count to 3 and gets the
  // id 1 << 2 = 4. An ambient light gets slot 8 and the id 0x100. The caller must make sure the
  // count is below 8 before passing a hardware light, or it would land in the ambient slot.
  u32 s = kAmbientSlot;
  if (kind_of(cpu, l) != lobj::kAmbient) {
    s = word(cpu, at::nb_active_lights);
    rt::write32(cpu, at::nb_active_lights, s + 1);
  } else if (word(cpu, active_slot(kAmbientSlot)) != 0) {
    return;
  }
  rt::write32(cpu, active_slot(s), l);
  rt::write32(cpu, l + lobj::id, call_from<at::TUL_LObjSetupInit, at::TUL_Index2LightID, K>(cpu, {s}));
}

// The active lights of one camera from the current-light list in order: up
// to eight hardware lights and one ambient light, their light objects in the
// camera's space, the light masks, and the specular light objects of lights
// that are both diffuse and specular in the slots after the diffuse ones.
void TUL_LObjSetupInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 112);
  constexpr u32 Caller = at::TUL_LObjSetupInit;
  const u32 m = cpu.regs.gpr[3] + tul_cobj::view_mtx;
  const u32 sp = cpu.regs.gpr[1];
  const u32 p = sp + 8;
  // Everything left from the previous camera is cleared first, because make_active relies on an
  // empty ambient slot and a zero count, and the masks are built up by or-ing.
  for (const u32 g : {at::lightmask_diffuse, at::lightmask_specular, at::lightmask_attnfunc, at::lightmask_alpha})
    rt::write32(cpu, g, 0);
  for (u32 i = 0; i < kActiveSlots; ++i) rt::write32(cpu, active_slot(i), 0);
  rt::write32(cpu, at::nb_active_lights, 0);
  u32 speculars = 0;
  i32 n = 0;
  // The node is declared outside the loop because the place where the walk stopped is needed
  // afterwards for the ambient search.
  u32 node = word(cpu, at::current_lights);
  for (; node != 0 && n < i32(kHardwareSlots); node = word(cpu, node + slist::next)) {
    const u32 l = word(cpu, node + slist::data);
    if (l == 0) lobj_assert(cpu, 820, at::null_light_expression, 0);
    if (flags_of(cpu, l) & lobj::kHidden) continue;
    const u32 f = flags_of(cpu, l) & (lobj::kDiffuse | lobj::kSpecular);
    // A light that is neither diffuse nor specular would use up a hardware slot without lighting
    // anything, so it is passed over. Ambient lights are exempt from this test, as they need
    // neither flag.
    if (kind_of(cpu, l) != lobj::kAmbient && (f == 0 || (f == lobj::kSpecular && speculars > 7))) continue;
    make_active<0>(cpu, l);
    // The count is read again from guest memory since an ambient light does not raise it. An
    // ambient light early in the list therefore leaves all eight hardware slots open.
    n = i32(word(cpu, at::nb_active_lights));
    // Withdraws the specular id of the previous camera. This has to come before
    // setup_spec_lightobj assigns a new one, either below or in the later pass.
    rt::write32(cpu, l + lobj::spec_id, 0);
    switch (kind_of(cpu, l)) {
      // The hardware lights from a position, so an infinite light is imitated by one very far
      // away: a position of (1, 0, 0) becomes (1048576, 0, 0) before the camera transform. The
      // coefficients 1, 0, 0 and 1, 0, 0 then switch off any falloff over that distance.
      case lobj::kInfinite:
        call_from<Caller, at::TUL_LObjGetPosition>(cpu, {l, p});
        for (u32 i = 0; i < 3; ++i) store_f32(cpu, p + 4 * i, ppc::fmuls(f32_at(cpu, p + 4 * i), kInfiniteDistance));
        call_from<Caller, at::PSMTXMultVec>(cpu, {m, p, p});
        if (flags_of(cpu, l) & lobj::kDiffuse) {
          init_light_pos<Caller, 0>(cpu, l + lobj::lightobj, p);
          init_light_attn<Caller, 0>(cpu, l + lobj::lightobj, {1.0, 0.0, 0.0, 1.0, 0.0, 0.0});
        }
        if (flags_of(cpu, l) & lobj::kSpecular) init_light_pos<Caller, 1>(cpu, l + lobj::spec_lightobj, p);
        break;
      case lobj::kPoint: call_from<Caller, at::setup_point_lightobj>(cpu, {l, m}); break;
      case lobj::kSpot: call_from<Caller, at::setup_spot_lightobj>(cpu, {l, m}); break;
      // The ambient light ends here: it has its slot and id, but no light object and no bit in the
      // masks.
      default: continue;
    }
    // A light that is specular alone uses its own hardware slot for the specular object. The
    // continue keeps it out of the diffuse, attenuation and alpha masks.
    if (f == lobj::kSpecular) {
      call_from<Caller, at::setup_spec_lightobj, 0>(cpu, {l, m, word(cpu, l + lobj::id)});
      ++speculars;
      continue;
    }
    // Point lights already have this colour from their own set-up; infinite and spot lights
    // receive it here. hw_colour is kept in step so that the closing loop sees no colour change
    // and loads because of kDiffDirty.
    init_light_color<Caller, 0>(cpu, l + lobj::lightobj, l + lobj::colour, sp + 20);
    rt::write32(cpu, l + lobj::hw_colour, word(cpu, l + lobj::colour));
    set_flags(cpu, l, lobj::kDiffDirty);
    const u32 id = word(cpu, l + lobj::id);
    or_into(cpu, at::lightmask_diffuse, id);
    // Infinite lights stay out of this mask, since their attenuation is constant.
    if (kind_of(cpu, l) == lobj::kPoint || kind_of(cpu, l) == lobj::kSpot) or_into(cpu, at::lightmask_attnfunc, id);
    if (flags_of(cpu, l) & lobj::kAlpha) or_into(cpu, at::lightmask_alpha, id);
  }
  // With the hardware slots full, the ambient light may still come later in
  // the list.
  const u32 x = call_from<Caller, at::TUL_LightID2Index>(cpu, {lobj::kAmbientId});
  // If the first walk reached the end of the list, node is 0 and an ambient light would have been
  // found. The search goes on from the stopping point alone, and the first visible ambient light
  // ends it.
  if (node != 0 && word(cpu, active_slot(x)) == 0) {
    for (; node != 0; node = word(cpu, node + slist::next)) {
      const u32 l = word(cpu, node + slist::data);
      if (l == 0) lobj_assert(cpu, 882, at::null_light_expression, 1);
      if (kind_of(cpu, l) == lobj::kAmbient && !(flags_of(cpu, l) & lobj::kHidden)) {
        make_active<1>(cpu, l);
        break;
      }
    }
  }
  // n still counts the hardware lights, so with three of them the first specular object gets slot
  // 3 and id 8. These slots are not entered in active_lights and do not raise the stored count;
  // the light finds its object through spec_id. If the first walk used all eight slots, no
  // specular object is added here.
  for (node = word(cpu, at::current_lights); node != 0 && speculars <= 7 && n < i32(kHardwareSlots);
       node = word(cpu, node + slist::next)) {
    const u32 l = word(cpu, node + slist::data);
    if ((flags_of(cpu, l) & (lobj::kDiffuse | lobj::kSpecular | lobj::kHidden)) != (lobj::kDiffuse | lobj::kSpecular))
      continue;
    const u32 id = call_from<Caller, at::TUL_Index2LightID, 2>(cpu, {u32(n)});
    call_from<Caller, at::setup_spec_lightobj, 1>(cpu, {l, m, id});
    ++n;
    ++speculars;
  }
  // Hardware lights fill the slots from 0 without gaps, so the first empty slot ends the loop;
  // slot 8 is left out. Passing the light's own colour and shininess means nothing is refilled,
  // and the dirty flags alone decide what is loaded.
  for (u32 i = 0; i < kHardwareSlots; ++i) {
    const u32 l = word(cpu, active_slot(i));
    if (l == 0) break;
    rt::Frame block = rt::frame_alloca(cpu, 4);
    cpu.regs.gpr[4] = colour_argument(cpu, block, l + lobj::colour, sp + 32);
    cpu.regs.gpr[3] = l;
    set_single(cpu, 1, f32_at(cpu, l + lobj::shininess));
    call_guest_at_bl_or_last<Caller, at::TUL_LObjSetup>(cpu);
  }
}

// Taking a reference of a light for the current list.
void take_reference(Cpu& cpu, u32 l) {
  // The counter has 16 bits, and the value kReleased is reserved for an object that has been let
  // go. Counting up to that value trips the assert.
  rt::write16(cpu, l + tul_obj::ref_count, u16(rt::read16(cpu, l + tul_obj::ref_count) + 1));
  if (rt::read16(cpu, l + tul_obj::ref_count) == tul_obj::kReleased)
    call___assert(cpu, at::obj_header_file, 93, at::obj_ref_expression, 0);
}

// The light's priority through the inlined accessor, which checks the light
// (the caller's `site`-th assert).
u32 priority_of(Cpu& cpu, u32 l, u32 site) {
  if (l == 0) call___assert(cpu, at::lobj_header_file, 367, at::null_light_expression, site);
  // Just the low byte counts, so priorities run from 0 to 255 and the upper byte of the halfword
  // has no effect on the order.
  return rt::read16(cpu, l + lobj::priority) & 0xFF;
}

// After every light of equal or lower priority.
void TUL_LObjAddCurrent(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  constexpr u32 Caller = at::TUL_LObjAddCurrent;
  const u32 l = cpu.regs.gpr[3];
  if (l == 0) return;
  // A light already in the list is taken out first, so it appears once and is sorted in again by
  // its present priority. That removal also gives up the list's reference before a new one is
  // taken, so the light must be held by another reference at this point.
  for (u32 node = word(cpu, at::current_lights); node != 0; node = word(cpu, node + slist::next)) {
    if (word(cpu, node + slist::data) != l) continue;
    call_from<Caller, at::TUL_LObjDeleteCurrent>(cpu, {l});
    break;
  }
  take_reference(cpu, l);
  // slot is the address of the link to be changed, either the list head or the next field of the
  // last node passed. The comparison is strict, so equal priorities keep the order in which they
  // were added: with 1, 3, 3 in the list, a new 3 goes to the end and a new 2 goes before the
  // first 3.
  u32 slot = at::current_lights;
  for (u32 node = word(cpu, slot); node != 0; node = word(cpu, slot)) {
    const u32 mine = priority_of(cpu, l, 1);
    if (mine < priority_of(cpu, word(cpu, node + slist::data), 2)) break;
    slot = node + slist::next;
  }
  // The new node is put in front of the rest of the list and its address is stored in the link
  // found above, which joins both parts.
  rt::write32(cpu, slot, call_from<Caller, at::TUL_SListAllocAndPrepend>(cpu, {word(cpu, slot), l}));
}

// The active slots holding the light are emptied; the count and the light
// masks stay as the set-up left them.
void TUL_LObjDeleteCurrent(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 l = cpu.regs.gpr[3];
  if (l == 0) return;
  // slot follows one step behind as the address of the link to the current node, so removing the
  // first node and a later one are the same write. A light not in the list leaves the active slots
  // as they are.
  for (u32 slot = at::current_lights, node = word(cpu, slot); node != 0;
       slot = node + slist::next, node = word(cpu, slot)) {
    if (word(cpu, node + slist::data) != l) continue;
    for (u32 i = 0; i < kActiveSlots; ++i)
      if (word(cpu, active_slot(i)) == l) rt::write32(cpu, active_slot(i), 0);
    // The result of the removal, the rest of the list, goes into the link before the reference is
    // given up. If obj_unref then releases the light, neither the list nor an active slot points
    // to it any more. One removal is enough because TUL_LObjAddCurrent keeps lights unique.
    rt::write32(cpu, slot, call_from<at::TUL_LObjDeleteCurrent, at::TUL_SListRemove>(cpu, {node}));
    obj_unref(cpu, l);
    return;
  }
}

// No current light and no active slot; the light masks stay.
template <u32 Caller>
void clear_current(Cpu& cpu) {
  // The slots go first, so none of them points to a light that is released by the loop below.
  for (u32 i = 0; i < kActiveSlots; ++i) rt::write32(cpu, active_slot(i), 0);
  rt::write32(cpu, at::nb_active_lights, 0);
  // The loop moves on by storing what TUL_SListRemove returns as the new head and reading the head
  // again from guest memory, rather than by following next links of removed nodes.
  for (u32 node = word(cpu, at::current_lights); node != 0; node = word(cpu, at::current_lights)) {
    obj_unref(cpu, word(cpu, node + slist::data));
    rt::write32(cpu, at::current_lights, call_from<Caller, at::TUL_SListRemove>(cpu, {word(cpu, at::current_lights)}));
  }
}

void TUL_LObjDeleteCurrentAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 Caller = at::TUL_LObjDeleteCurrentAll;
  const u32 first = cpu.regs.gpr[3];
  // A null argument means the whole current list, active slots and count included. Otherwise just
  // the lights chained from r3 are taken out, and the count stays as it was.
  if (first == 0) return clear_current<Caller>(cpu);
  for (u32 l = first; l != 0; l = word(cpu, l + lobj::next)) call_from<Caller, at::TUL_LObjDeleteCurrent>(cpu, {l});
}

void TUL_LObjSetCurrentAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 l = cpu.regs.gpr[3];
  clear_current<at::TUL_LObjSetCurrentAll>(cpu);
  // One light becomes the sole current light; its next chain is not followed, unlike in
  // TUL_LObj_803668EC. With a null light the list simply ends up empty.
  call_from<at::TUL_LObjSetCurrentAll, at::TUL_LObjAddCurrent>(cpu, {l});
}

// The current lights become the lights of the list at r3.
void TUL_LObj_803668EC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  constexpr u32 Caller = at::TUL_LObj_803668EC;
  const u32 first = cpu.regs.gpr[3];
  clear_current<Caller>(cpu);
  // The chain decides which lights are added, but TUL_LObjAddCurrent sorts them by priority, so
  // the chain order survives just among equal priorities. A null list leaves no current light.
  for (u32 l = first; l != 0; l = word(cpu, l + lobj::next)) call_from<Caller, at::TUL_LObjAddCurrent>(cpu, {l});
}

void TUL_LObjGetCurrentByType(Cpu& cpu) {
  // The argument is masked, so a full flag word works as well as a bare kind. The first match in
  // list order wins, hence the one with the lowest priority value; hidden lights are not skipped.
  const u32 kind = cpu.regs.gpr[3] & lobj::kKindMask;
  u32 found = 0;
  for (u32 node = word(cpu, at::current_lights); node != 0 && found == 0; node = word(cpu, node + slist::next)) {
    const u32 l = word(cpu, node + slist::data);
    if (kind_of(cpu, l) == kind) found = l;
  }
  cpu.regs.gpr[3] = found;
}

void TUL_LightID2Index(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 id = cpu.regs.gpr[3];
  // A valid id has exactly one bit set, at position 8 or lower. 0x10 gives 4 and 0x100 gives 8,
  // while 0x6 fails because 6 & 5 = 4 shows a second bit, and 0x200 fails because its index is 9.
  const u32 index = u32(std::countr_zero(id));
  if (id == 0 || (id & (id - 1)) != 0 || index > kAmbientSlot) {
    lobj_assert(cpu, 1170, at::lobj_expression);
    cpu.regs.gpr[3] = 0;
    return;
  }
  cpu.regs.gpr[3] = index;
}

void TUL_Index2LightID(Cpu& cpu) {
  const u32 index = cpu.regs.gpr[3];
  // The inverse of TUL_LightID2Index: 3 gives 0x8, 8 gives 0x100, and 9 or more gives 0, which
  // setup_spec_lightobj takes as no light.
  cpu.regs.gpr[3] = index <= kAmbientSlot ? 1u << index : 0;
}

// Each light leaves the current list and loses the list's reference.
void TUL_LObjRemoveAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  for (u32 l = cpu.regs.gpr[3]; l != 0;) {
    // The link is read before the references are dropped, since the light may be gone afterwards.
    // Up to two references go per light: the current list's inside TUL_LObjDeleteCurrent, if it
    // was listed, and then one more here for the chain itself.
    const u32 next = word(cpu, l + lobj::next);
    call_from<at::TUL_LObjRemoveAll, at::TUL_LObjDeleteCurrent>(cpu, {l});
    obj_unref(cpu, l);
    l = next;
  }
}

// The four colour bytes are copied as one word. Neither this nor TUL_LObjGetColor tests for null,
// so both pointers must be valid. No dirty flag is set; TUL_LObjSetupInit picks the new colour up
// when it fills the light object.
void TUL_LObjSetColor(Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[3] + lobj::colour, word(cpu, cpu.regs.gpr[4])); }
void TUL_LObjGetColor(Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], word(cpu, cpu.regs.gpr[3] + lobj::colour)); }

void TUL_LObjSetSpot(Cpu& cpu) {
  const u32 l = cpu.regs.gpr[3];
  if (l == 0) return;
  // Cutoff and spot function are used when the light has no raw parameters. kRawParam is not
  // cleared here, so on a raw light these values are stored but don't reach the light object.
  store_f32(cpu, l + lobj::cutoff, cpu.regs.fpr[1].ps0);
  rt::write32(cpu, l + lobj::spot_func, cpu.regs.gpr[4]);
}

void TUL_LObjSetDistAttn(Cpu& cpu) {
  const u32 l = cpu.regs.gpr[3];
  if (l == 0) return;
  // f1 is the reference distance, f2 the reference brightness and r4 the distance function. As
  // with the spot values, they take effect at the next TUL_LObjSetupInit and just for a light
  // without raw parameters.
  store_f32(cpu, l + lobj::ref_dist, cpu.regs.fpr[1].ps0);
  store_f32(cpu, l + lobj::ref_br, cpu.regs.fpr[2].ps0);
  rt::write32(cpu, l + lobj::dist_func, cpu.regs.gpr[4]);
}

// A point (position or interest) given a place, its world position made
// first when the light has none.
template <u32 Caller>
void set_point(Cpu& cpu, u32 field, u32 null_line, u32 alloc_line, u32 alloc_expression) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 l = cpu.regs.gpr[3];
  const u32 v = cpu.regs.gpr[4];
  if (l == 0) lobj_assert(cpu, null_line, at::null_light_expression, 0);
  // The point object is created on first use and kept in the light from then on; later calls move
  // the same object, so animations attached to it stay in place.
  if (word(cpu, l + field) == 0) {
    rt::write32(cpu, l + field, call_from<Caller, at::TUL_WObjAlloc>(cpu));
    if (word(cpu, l + field) == 0) lobj_assert(cpu, alloc_line, alloc_expression, 1);
  }
  call_from<Caller, at::TUL_WObjSetPosition>(cpu, {word(cpu, l + field), v});
}

// 1 with the point's position written to r4, 0 when there is none.
template <u32 Caller>
void get_point(Cpu& cpu, u32 field) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 l = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  // The output stays untouched when the result is 0. light_vector depends on this to keep its
  // default vectors.
  if (l == 0 || word(cpu, l + field) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<Caller, at::TUL_WObjGetPosition>(cpu, {word(cpu, l + field), out});
  cpu.regs.gpr[3] = 1;
}

void TUL_LObjSetPosition(Cpu& cpu) {
  set_point<at::TUL_LObjSetPosition>(cpu, lobj::position, 1369, 1372, at::position_alloc_expression);
}
void TUL_LObjGetPosition(Cpu& cpu) { get_point<at::TUL_LObjGetPosition>(cpu, lobj::position); }
void TUL_LObjSetInterest(Cpu& cpu) {
  set_point<at::TUL_LObjSetInterest>(cpu, lobj::interest, 1405, 1408, at::interest_alloc_expression);
}
void TUL_LObjGetInterest(Cpu& cpu) { get_point<at::TUL_LObjGetInterest>(cpu, lobj::interest); }
void TUL_LObjGetPositionWObj(Cpu& cpu) { cpu.regs.gpr[3] = position_wobj(cpu, cpu.regs.gpr[3]); }
void TUL_LObjGetInterestWObj(Cpu& cpu) { cpu.regs.gpr[3] = interest_wobj(cpu, cpu.regs.gpr[3]); }

// A point loaded from its world-position description replaces the old one
// (a null light keeps nothing); the K-th load, each with its own two slot
// calls of the release.
template <u32 K>
void load_point(Cpu& cpu, u32 l, u32 field, u32 description) {
  // The new point is loaded before the old one is let go, and the light takes over the loaded
  // object in the same field. K also spaces out the numbers of the release calls: load 0 uses 0
  // and 1, load 3 uses 6 and 7.
  const u32 w = call_from<at::LObjLoad, at::TUL_WObjLoadDesc, K>(cpu, {description});
  if (l == 0) return;
  obj_unref(cpu, word(cpu, l + field), 2 * K);
  rt::write32(cpu, l + field, w);
}

void copy_singles(Cpu& cpu, u32 dst, u32 src, u32 count) {
  for (u32 i = 0; i < count; ++i) copy_single(cpu, dst + 4 * i, src + 4 * i);
}

// The load slot of tulLObj: colour and flags, then by kind the position,
// the interest and the parameters (raw coefficients or the spot and point
// form).
void LObjLoad(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 l = cpu.regs.gpr[3];
  const u32 desc = cpu.regs.gpr[4];
  const u32 local = frame.locals();
  rt::write32(cpu, local, word(cpu, desc + light_desc::colour));
  rt::write32(cpu, l + lobj::colour, word(cpu, local));
  // The description's flags are added to those the light already has, which suits a newly made
  // light whose kind bits are still clear. The switch below goes by the description's flags, not
  // by the merged ones.
  if (l != 0) set_flags(cpu, l, rt::read16(cpu, desc + light_desc::flags));
  const u32 params = word(cpu, desc + light_desc::params);
  const u16 attn = rt::read16(cpu, desc + light_desc::attn_flags);
  switch (rt::read16(cpu, desc + light_desc::flags) & lobj::kKindMask) {
    // An infinite light gets no interest point here, even if the description has one, so its
    // direction runs from its position to the default interest.
    case lobj::kInfinite: load_point<0>(cpu, l, lobj::position, word(cpu, desc + light_desc::position)); break;
    case lobj::kPoint:
      load_point<1>(cpu, l, lobj::position, word(cpu, desc + light_desc::position));
      // For a point light bit 0 of attn_flags selects the raw form, while a spot light takes any
      // non-zero value as raw. With attn_flags = 2, a point light still reads its parameters as a
      // point_desc.
      if (attn & 0x0001) {
        if (l != 0) set_flags(cpu, l, lobj::kRawParam);
        // Just the three distance coefficients are taken, from offset 0x0C on;
        // setup_point_lightobj supplies the angular ones itself. A raw spot light copies all six
        // from the start of the record.
        if (l != 0) copy_singles(cpu, l + lobj::k0, params + attn_desc::k0, 3);
      } else if (l != 0) {
        copy_single(cpu, l + lobj::ref_dist, params + point_desc::ref_dist);
        copy_single(cpu, l + lobj::ref_br, params + point_desc::ref_br);
        rt::write32(cpu, l + lobj::dist_func, word(cpu, params + point_desc::dist_func));
      }
      break;
    case lobj::kSpot:
      load_point<2>(cpu, l, lobj::position, word(cpu, desc + light_desc::position));
      load_point<3>(cpu, l, lobj::interest, word(cpu, desc + light_desc::interest));
      if (attn != 0) {
        if (l != 0) set_flags(cpu, l, lobj::kRawParam);
        if (l != 0) copy_singles(cpu, l + lobj::a0, params, 6);
      } else if (l != 0) {
        copy_single(cpu, l + lobj::ref_dist, params + spot_desc::ref_dist);
        copy_single(cpu, l + lobj::ref_br, params + spot_desc::ref_br);
        rt::write32(cpu, l + lobj::dist_func, word(cpu, params + spot_desc::dist_func));
        copy_single(cpu, l + lobj::cutoff, params + spot_desc::cutoff);
        rt::write32(cpu, l + lobj::spot_func, word(cpu, params + spot_desc::spot_func));
      }
      break;
    // Other kinds, the ambient light among them, take nothing from the description beyond colour
    // and flags.
    default: break;
  }
  cpu.regs.gpr[3] = 0;
}

// One light per description, each of its named class (or the default one)
// and loaded by its class's load slot, chained in order.
void TUL_LObjLoadDesc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  constexpr u32 Caller = at::TUL_LObjLoadDesc;
  const u32 head = frame.locals();
  // pending is the guest address where the next light's address belongs: first a word in the
  // frame, then the next field of the light just loaded. This builds the chain in order without
  // treating the first light specially.
  u32 pending = head;
  for (u32 desc = cpu.regs.gpr[3]; desc != 0; desc = word(cpu, desc + light_desc::next)) {
    const u32 name = word(cpu, desc + light_desc::class_name);
    // A name that is not found gives 0 and falls back to the default class just like a missing
    // name, instead of failing. The default is the class in default_class, or tulLObj itself when
    // that word is 0.
    const u32 cls = name != 0 ? call_from<Caller, at::tulSearchClassInfo>(cpu, {name}) : 0;
    if (cls != 0) {
      rt::write32(cpu, pending, call_from<Caller, at::tulNew, 0>(cpu, {cls}));
      if (word(cpu, pending) == 0) lobj_assert(cpu, 1644, at::named_alloc_expression, 0);
    } else {
      const u32 preset = word(cpu, at::default_class);
      const u32 l = call_from<Caller, at::tulNew, 1>(cpu, {preset != 0 ? preset : at::tulLObj});
      if (l == 0) lobj_assert(cpu, 1478, at::default_alloc_expression, 1);
      rt::write32(cpu, pending, l);
    }
    const u32 l = word(cpu, pending);
    // The call goes through the class record of the new light, so a derived class can load its own
    // fields. For tulLObj itself this reaches LObjLoad.
    call_object_slot(cpu, l, kLoadSlot, {l, desc});
    pending = l + lobj::next;
  }
  // Ends the chain. With no descriptions at all, pending still points to head, so this write makes
  // the result 0.
  rt::write32(cpu, pending, 0);
  cpu.regs.gpr[3] = word(cpu, head);
}

// Element i of the description list animates light i; lights past its end
// keep their animations.
void TUL_LObjAddAnimAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 Caller = at::TUL_LObjAddAnimAll;
  u32 a = cpu.regs.gpr[4];
  for (u32 l = cpu.regs.gpr[3]; l != 0; l = word(cpu, l + lobj::next)) {
    // The old animation is removed before the new one replaces its address in the light. A light
    // without a position or interest point passes 0 for it. Once the description list has ended, a
    // stays 0 and the remaining lights are just walked over.
    if (a != 0) {
      if (word(cpu, l + lobj::aobj) != 0) call_from<Caller, at::TUL_AObjRemove>(cpu, {word(cpu, l + lobj::aobj)});
      const u32 state = call_from<Caller, at::TUL_AObjLoadDesc>(cpu, {word(cpu, a + anim_desc::aobj_desc)});
      rt::write32(cpu, l + lobj::aobj, state);
      call_from<Caller, at::TUL_WObjAddAnim, 0>(cpu, {position_wobj(cpu, l), word(cpu, a + anim_desc::position_anim)});
      call_from<Caller, at::TUL_WObjAddAnim, 1>(cpu, {interest_wobj(cpu, l), word(cpu, a + anim_desc::interest_anim)});
    }
    a = a != 0 ? word(cpu, a + anim_desc::next) : 0;
  }
}

void LObjRelease(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 l = cpu.regs.gpr[3];
  // Animation and both points are let go first and the parent's release comes last, because the
  // light's fields must still be readable while its parts are released.
  call_from<at::LObjRelease, at::TUL_AObjRemove>(cpu, {word(cpu, l + lobj::aobj)});
  obj_unref(cpu, position_wobj(cpu, l), 0);
  obj_unref(cpu, interest_wobj(cpu, l), 2);
  call_parent_slot(cpu, at::tulLObj, info::release, {l}, 4);
}

void LObjAmnesia(Cpu& cpu) { forget_class(cpu, at::tulLObj, at::default_class, {at::current_lights}); }

void LObjInfoInit(Cpu& cpu) {
  // Fills the class record of tulLObj with tulObj as its parent, and sets three slots: release,
  // amnesia and the load slot that this class adds in the last word of its record.
  init_class_record<at::LObjInfoInit>(
      cpu, {at::tulLObj, at::tulObj, at::lobj_library_name, at::lobj_class_name, kRecordSize, lobj::kSize},
      {{info::release, at::LObjRelease}, {info::amnesia, at::LObjAmnesia}, {kLoadSlot, at::LObjLoad}});
}

// Each entry ties a guest address to the host function that stands in for the routine there, and
// tells whether r3 carries a result. A function that leaves a value in r3 must be listed with r3.
// New entries have to go in at the place their address demands.
constexpr Port kPorts[] = {
    {at::TUL_LObjGetFlags, TUL_LObjGetFlags, rt::return_kind::r3},
    {at::TUL_LObjSetFlags, TUL_LObjSetFlags, rt::return_kind::none},
    {at::TUL_LObjClearFlags, TUL_LObjClearFlags, rt::return_kind::none},
    {at::TUL_LObjGetLightMaskDiffuse, TUL_LObjGetLightMaskDiffuse, rt::return_kind::r3},
    {at::TUL_LObjGetLightMaskAttnFunc, TUL_LObjGetLightMaskAttnFunc, rt::return_kind::r3},
    {at::TUL_LObjGetLightMaskAlpha, TUL_LObjGetLightMaskAlpha, rt::return_kind::r3},
    {at::TUL_LObjGetLightMaskSpecular, TUL_LObjGetLightMaskSpecular, rt::return_kind::r3},
    {at::TUL_LObjGetNbActive, TUL_LObjGetNbActive, rt::return_kind::r3},
    {at::TUL_LObjGetActiveByID, TUL_LObjGetActiveByID, rt::return_kind::r3},
    {at::TUL_LObjGetActiveByIndex, TUL_LObjGetActiveByIndex, rt::return_kind::r3},
    {at::LObjUpdateFunc, LObjUpdateFunc, rt::return_kind::none},
    {at::TUL_LObjAnim, TUL_LObjAnim, rt::return_kind::none},
    {at::TUL_LObjAnimAll, TUL_LObjAnimAll, rt::return_kind::none},
    {at::TUL_LObjReqAnimAll, TUL_LObjReqAnimAll, rt::return_kind::none},
    {at::TUL_LObjGetLightVector, TUL_LObjGetLightVector, rt::return_kind::none},
    {at::TUL_LObjSetup, TUL_LObjSetup, rt::return_kind::none},
    {at::TUL_LObjSetupSpecularInit, TUL_LObjSetupSpecularInit, rt::return_kind::none},
    {at::setup_spec_lightobj, setup_spec_lightobj, rt::return_kind::none},
    {at::setup_point_lightobj, setup_point_lightobj, rt::return_kind::none},
    {at::setup_spot_lightobj, setup_spot_lightobj, rt::return_kind::none},
    {at::TUL_LObjSetupInit, TUL_LObjSetupInit, rt::return_kind::none},
    {at::TUL_LObjAddCurrent, TUL_LObjAddCurrent, rt::return_kind::none},
    {at::TUL_LObjDeleteCurrent, TUL_LObjDeleteCurrent, rt::return_kind::none},
    {at::TUL_LObjDeleteCurrentAll, TUL_LObjDeleteCurrentAll, rt::return_kind::none},
    {at::TUL_LObjSetCurrentAll, TUL_LObjSetCurrentAll, rt::return_kind::none},
    {at::TUL_LObj_803668EC, TUL_LObj_803668EC, rt::return_kind::none},
    {at::TUL_LObjGetCurrentByType, TUL_LObjGetCurrentByType, rt::return_kind::r3},
    {at::TUL_LightID2Index, TUL_LightID2Index, rt::return_kind::r3},
    {at::TUL_Index2LightID, TUL_Index2LightID, rt::return_kind::r3},
    {at::TUL_LObjRemoveAll, TUL_LObjRemoveAll, rt::return_kind::none},
    {at::TUL_LObjSetColor, TUL_LObjSetColor, rt::return_kind::none},
    {at::TUL_LObjGetColor, TUL_LObjGetColor, rt::return_kind::none},
    {at::TUL_LObjSetSpot, TUL_LObjSetSpot, rt::return_kind::none},
    {at::TUL_LObjSetDistAttn, TUL_LObjSetDistAttn, rt::return_kind::none},
    {at::TUL_LObjSetPosition, TUL_LObjSetPosition, rt::return_kind::none},
    {at::TUL_LObjGetPosition, TUL_LObjGetPosition, rt::return_kind::r3},
    {at::TUL_LObjSetInterest, TUL_LObjSetInterest, rt::return_kind::none},
    {at::TUL_LObjGetInterest, TUL_LObjGetInterest, rt::return_kind::r3},
    {at::TUL_LObjGetPositionWObj, TUL_LObjGetPositionWObj, rt::return_kind::r3},
    {at::TUL_LObjGetInterestWObj, TUL_LObjGetInterestWObj, rt::return_kind::r3},
    {at::LObjLoad, LObjLoad, rt::return_kind::r3},
    {at::TUL_LObjLoadDesc, TUL_LObjLoadDesc, rt::return_kind::r3},
    {at::TUL_LObjAddAnimAll, TUL_LObjAddAnimAll, rt::return_kind::none},
    {at::LObjRelease, LObjRelease, rt::return_kind::none},
    {at::LObjAmnesia, LObjAmnesia, rt::return_kind::none},
    {at::LObjInfoInit, LObjInfoInit, rt::return_kind::none},
};
// A misplaced entry stops the build here, before register_tu can hand over an unsorted table.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_lobj
