// The frame of the particle drawing: entry and the frame number, the
// function-wide constants, the walk over the selected lists and their sorted
// particles, the one-time graphics set-up before the first drawn particle,
// the hand-over to the per-particle steps, and the return.
#include <initializer_list>
#include <utility>

#include "game/shared/float_compare.h"
#include "game/shared/float_saved_frame.h"
#include "game/tu/tulcore__baselib__psdisp/drawing.h"

namespace korv::game::tu::u_tulcore_baselib_psdisp {
namespace {

// These are the remaining states of the switch in draw_particles, named by guest block address;
// the ones shared with the steps are in drawing.h.
constexpr u32 kFrameNumber = 0x803A0124;
constexpr u32 kConstants = 0x803A0148;
constexpr u32 kListHead = 0x803A0254;
constexpr u32 kSort = 0x803A026C;
constexpr u32 kAfterSort = 0x803A0280;
constexpr u32 kParticleHead = 0x803A029C;
constexpr u32 kSetup = 0x803A02D0;
constexpr u32 kPointLineTransform = 0x803A11E0;
constexpr u32 kLineWorld = 0x803A1770;
constexpr u32 kLoopTest = 0x803A3890;
constexpr u32 kNextList = 0x803A3898;
constexpr u32 kEpilogue = 0x803A38C4;

// particleSort writes its two list heads to these slots. The 48-byte matrix at kPosMtx3 ends
// exactly where kSortedSecond begins.
constexpr u32 kSortedAll = 1888;
constexpr u32 kSortedSecond = 1884;
constexpr u32 kPosMtx3 = 1836;

// Loads the registers and frame slots that hold for the whole call. The steps find them by
// register number or slot offset, so a step that changes one of these registers has to restore it.
void constants(Drawing& d) {
  rt::Regs& r = d.r;
  d.lfs(30, d.k(kS_EA18));
  d.lfs(29, d.k(kS_EA58));
  d.lfs(31, d.k(kS_EA1C));
  d.lfs(19, d.k(kS_EA38));
  d.lfd(15, d.k(kD_EA20));
  d.lfd(14, d.k(kD_EA28));
  // one_time_setup copies its 48-byte position matrix from here.
  r.gpr[17] = at::TUL_PSDisp_803B9628;
  r.gpr[18] = 0x80000001;
  r.gpr[21] = 0x43300000;
  r.gpr[22] = 0xC0100400;
  r.gpr[24] = 0x80000080;
  r.gpr[31] = 0xCC010000;
  // A single copied to a double slot keeps its exact value.
  const auto single_slot = [&](u32 slot, u32 constant) { store_f64(d.cpu, d.sp(slot), f32_at(d.cpu, d.k(constant))); };
  const auto double_slot = [&](u32 slot, u32 constant) { store_f64(d.cpu, d.sp(slot), f64_at(d.cpu, d.k(constant))); };
  const auto pointer_slot = [&](u32 slot, u32 value) { rt::write32(d.cpu, d.sp(slot), value); };
  pointer_slot(kTexGroupTables, 0x804D0B50);
  // This slot and the similar ones below hold addresses of buffers in this same frame, so they are
  // valid only while r1 stays put.
  pointer_slot(1976, d.sp(1720));
  double_slot(kConversionBias, kD_EA60);
  pointer_slot(1980, d.sp(1716));
  pointer_slot(1984, d.sp(1712));
  single_slot(kPerspective, kS_EA10);
  pointer_slot(1988, d.sp(1708));
  pointer_slot(1992, d.sp(1704));
  single_slot(2200, kS_EA44);
  pointer_slot(1996, d.sp(1740));
  pointer_slot(2000, d.sp(1736));
  double_slot(2208, kD_EA50);
  pointer_slot(2020, d.sp(1760));
  pointer_slot(2016, d.sp(1756));
  double_slot(kPointSizeLimit, kD_EA30);
  pointer_slot(2012, d.sp(1752));
  pointer_slot(2008, d.sp(1748));
  single_slot(kPointSizeScale, kS_EA3C);
  pointer_slot(2004, d.sp(1744));
  pointer_slot(kShapeTables, 0x804D0C54);
  single_slot(kSizeThreshold, kS_EA14);
  // The walk over the lists starts here; kNextList counts the slot up to 16.
  pointer_slot(kListIndex, 0);
  pointer_slot(kChanCtrlLitBoth, 0x80100000);
  single_slot(2168, kS_EA40);
  pointer_slot(kChanCtrlVertex, 0x00100000);
}

// The eight singles of the projection times the viewing matrix: two rows.
void projection_product(Drawing& d) {
  // r26 points at the viewing matrix. Its inverse follows at +48, the seven projection singles at
  // +96 and this product at +124, so all four are reached from one base.
  const u32 prj = d.r.gpr[26] + 96;
  d.lfs(1, prj);
  d.lfd(0, d.sp(kPerspective));
  // The first projection single is the type. For a perspective, the x row is p1 times matrix row 0
  // plus p2 times row 2, and the y row is p3 times row 1 plus p4 times row 2.
  const bool perspective = fcmp_equal(d.r, d.f(0), d.f(1));
  const f64 p1 = f32_at(d.cpu, prj + 4), p2 = f32_at(d.cpu, prj + 8);
  const f64 p3 = f32_at(d.cpu, prj + 12), p4 = f32_at(d.cpu, prj + 16);
  const auto m = [&](u32 row, u32 col) { return f32_at(d.cpu, d.r.gpr[26] + 16 * row + 4 * col); };
  const u32 out = d.r.gpr[26] + 124;
  for (u32 c = 0; c < 4; ++c)
    store_f32(d.cpu, out + 4 * c,
              perspective ? ppc::fmadds(p1, m(0, c), ppc::fmuls(p2, m(2, c))) : ppc::fmadds(p1, m(0, c), p2));
  for (u32 c = 0; c < 4; ++c)
    store_f32(d.cpu, out + 16 + 4 * c,
              perspective ? ppc::fmadds(p3, m(1, c), ppc::fmuls(p4, m(2, c))) : ppc::fmadds(p3, m(1, c), p4));
}

// The camera's right + up and right - up, interleaved per component.
void billboard_axes(Drawing& d) {
  // Columns 0 and 1 of the inverse viewing matrix are the camera's right and up in world space, so
  // the inverse has to be computed first. An unrotated camera gives the pairs (1, 1), (1, -1), (0,
  // 0).
  const u32 q = d.r.gpr[26] + 48;
  for (u32 row = 0; row < 3; ++row) {
    const f64 a = f32_at(d.cpu, q + 16 * row), b = f32_at(d.cpu, q + 16 * row + 4);
    store_f32(d.cpu, d.g(at::TUL_PSDisp_804D7914) + 8 * row, ppc::fadds(a, b));
    store_f32(d.cpu, d.g(at::TUL_PSDisp_804D7914) + 8 * row + 4, ppc::fsubs(a, b));
  }
}

void set_bytes(Drawing& d, u32 addr, std::initializer_list<u32> offsets, u8 value) {
  for (const u32 k : offsets) rt::write8(d.cpu, addr + k, value);
}

// A cached colour copied to its argument buffer and sent.
void send_colour(Drawing& d, u32 target, u32 channel, u32 cache, u32 buffer, u32 return_pc) {
  // The callee gets the address of the copy in the frame, not of the cache, so the cache has to be
  // filled before this.
  rt::write32(d.cpu, d.sp(buffer), d.word(d.g(cache)));
  d.call(target, return_pc, channel, d.sp(buffer));
}

struct VtxFormat {
  u8 format, attribute, count, type;
};
// Formats 0 to 5 carry the same attributes as in setVtxDesc, and the two have to stay in step.
// Texture coordinates are type 0 where setVtxDesc indexes them and type 4 where it sends them
// direct.
constexpr VtxFormat kVtxFormats[] = {
    {0, 9, 1, 4},  {0, 13, 1, 0}, {1, 9, 1, 4},  {2, 9, 1, 4}, {2, 11, 1, 5}, {2, 13, 1, 0}, {3, 9, 1, 4},
    {3, 11, 1, 5}, {4, 9, 1, 4},  {4, 13, 1, 4}, {5, 9, 1, 4}, {5, 11, 1, 5}, {5, 13, 1, 4},
};

// The shared graphics state every call sets before its first drawn particle.
void one_time_setup(Drawing& d) {
  // Runs at the first particle that passes the size test, so a call that draws nothing leaves the
  // graphics state alone. The caches are put into a known state here, since what was set before
  // this call can't be relied on.
  rt::Regs& r = d.r;
  Cpu& cpu = d.cpu;
  // All ones serves as the "nothing sent yet" value of the caches below.
  r.gpr[27] = 0xFFFFFFFF;
  rt::write32(cpu, d.sp(kPaletteCache), 0);
  rt::write32(cpu, d.g(at::prevPointSize), r.gpr[27]);
  rt::write32(cpu, d.sp(kTextureCache), 0);
  rt::write32(cpu, d.g(at::prevLineWidth), r.gpr[27]);
  rt::write32(cpu, d.g(at::prevChanCtrl), r.gpr[27]);
  d.call(at::psSetupTevInvalidState, 0x803A02F4);
  rt::write32(cpu, d.sp(kWrapCache), r.gpr[27]);
  // r19 later carries the flags of the particle just passed, which kLoopTail loads, so this bit
  // starts out clear.
  r.gpr[19] &= ~0x01000000u;
  rt::write32(cpu, d.sp(kDepthCache), r.gpr[27]);
  d.call(at::TUL_FogSet, 0x803A0310, 0);
  r.gpr[25] = 255;
  const u32 mat = d.g(at::prevChanMat), amb = d.g(at::prevChanAmb);
  for (const auto& [addr, k] :
       {std::pair{mat, 2u}, {mat, 1u}, {mat, 0u}, {amb, 2u}, {amb, 1u}, {amb, 0u}, {amb, 3u}, {mat, 3u}})
    rt::write8(cpu, addr + k, 255);
  send_colour(d, at::GXSetChanMatColor, 4, at::prevChanMat, 1760, 0x803A0350);
  send_colour(d, at::GXSetChanAmbColor, 4, at::prevChanAmb, 1756, 0x803A0364);
  d.call(at::psSetupTevInvalidState, 0x803A0368);
  d.call(at::psSetupTevCommon, 0x803A036C);
  set_bytes(d, d.g(at::prevColorPrim), {0, 1, 2, 3}, 255);
  set_bytes(d, d.g(at::prevColorEnv), {0, 1, 2, 3}, 0);
  set_bytes(d, d.g(at::prevColorMat), {0, 1, 2, 3}, 255);
  // The three cached colours are sent at once, so the caches and the hardware agree from the
  // start.
  send_colour(d, at::GXSetTevColor, 1, at::prevColorPrim, 1752, 0x803A03C0);
  send_colour(d, at::GXSetTevColor, 2, at::prevColorEnv, 1748, 0x803A03D4);
  send_colour(d, at::GXSetTevColor, 3, at::prevColorMat, 1744, 0x803A03E8);
  rt::write32(cpu, d.g(at::TUL_PSDisp_804D792C), r.gpr[27]);
  d.call(at::GXSetZCompLoc, 0x803A03F4, 0);
  d.call(at::TUL_CObjGetCurrent, 0x803A03F8);
  // r3 still holds the current camera returned by the call before, so nothing may come between the
  // two.
  d.call(at::TUL_CObjGetViewingMtx, 0x803A0400, r.gpr[3], r.gpr[26]);
  d.call(at::PSMTXInverse, 0x803A040C, r.gpr[26], r.gpr[26] + 48);
  d.call(at::GXGetProjectionv, 0x803A0414, r.gpr[26] + 96);
  // Needs the viewing matrix and the projection fetched just above; billboard_axes needs the
  // inverse.
  projection_product(d);
  billboard_axes(d);
  d.call(at::GXLoadPosMtxImm, 0x803A058C, r.gpr[26], 0);
  for (u32 i = 0; i < 48; i += 4) rt::write32(cpu, d.sp(kPosMtx3) + i, d.word(r.gpr[17] + i));
  d.call(at::GXLoadPosMtxImm, 0x803A05F8, d.sp(kPosMtx3), 3);
  const u32 current = d.g(at::TUL_PSDisp_804D7948);
  // Storing 3 first makes the test below succeed, so matrix 0 is made current here whatever was
  // current before.
  rt::write32(cpu, current, 3);
  r.gpr[0] = d.word(current);
  ppc::cmplw(r, 0, r.gpr[0], 0);
  if (r.gpr[0] != 0) {
    rt::write32(cpu, current, 0);
    d.call(at::GXSetCurrentMtx, 0x803A061C, 0);
  }
  d.call(at::GXEnableTexOffsets, 0x803A062C, 0, 1, 1);
  d.call(at::GXSetCullMode, 0x803A0634, 2);
  // The array behind the indexed texture coordinates of formats 0 and 2: byte pairs, hence the
  // stride of 2.
  d.call(at::GXSetArray, 0x803A0644, 13, r.gpr[14] + 64, 2);
  u32 return_pc = 0x803A065C;
  for (const VtxFormat& v : kVtxFormats) {
    d.call(at::GXSetVtxAttrFmt, return_pc, v.format, v.attribute, v.count, v.type, 0);
    // Each table row stands for one guest call 0x18 bytes after the last, from 0x803A065C to
    // 0x803A077C, so rows can't be added or reordered freely.
    return_pc += 0x18;
  }
  // Also tells kNextList at the end that graphics state was changed.
  rt::write32(cpu, d.sp(kSetupPending), 0);
}

}  // namespace

// Runs as a state machine over guest block addresses: each case or step yields the next block in
// pc. r3 selects the lists, one bit each, and r4 the pass: 0 only advances the frame number, 1
// draws the particles with flag 0x8, and other values draw the rest.
void draw_particles(Cpu& cpu) {
  Drawing d{cpu, cpu.regs};
  rt::Regs& r = cpu.regs;
  FloatSavedFrame frame{};
  for (u32 pc = at::psDispParticles;;) {
    switch (pc) {
      case at::psDispParticles:
        // The frame has to be open before any slot is written, since d.sp counts from the new r1.
        frame = enter_float_saved_frame(cpu, 2464, 14, 2456, 14, 2248);
        r.gpr[15] = 0;
        r.gpr[16] = 0;
        rt::write32(cpu, d.sp(kPass), r.gpr[4]);
        r.gpr[26] = at::vmtx;
        r.gpr[0] = d.word(d.sp(kPass));
        rt::write32(cpu, d.sp(kListMask), r.gpr[3]);
        r.gpr[14] = kUnitData;
        ppc::cmplw(r, 0, r.gpr[0], 0);
        rt::write8(cpu, d.sp(kLastRef0), 0);
        rt::write8(cpu, d.sp(kLastRef1), 255);
        rt::write32(cpu, d.sp(kSetupPending), 1);
        pc = r.gpr[0] != 0 ? kConstants : kFrameNumber;
        break;
      case kFrameNumber: {
        const u32 number = d.g(at::psFrameNum);
        r.gpr[3] = d.byte(number);
        ppc::cmplw(r, 0, r.gpr[3], 255);
        // Counts 254, 255, 1, skipping 0. The new number differs from the stamps of the last draw,
        // so the next draw sorts its lists again.
        rt::write8(cpu, number, r.gpr[3] == 255 ? 1 : u8(r.gpr[3] + 1));
        pc = kEpilogue;
        break;
      }
      case kConstants:
        constants(d);
        pc = kListHead;
        break;
      case kListHead: {
        r.gpr[0] = d.word(d.sp(kListIndex));
        // The guard keeps the shift within the word's width; the walk itself uses only bits 0 to
        // 15.
        r.gpr[3] = r.gpr[0] < 32 ? 1u << r.gpr[0] : 0;
        r.gpr[0] = ppc::record(r, d.word(d.sp(kListMask)) & r.gpr[3]);
        pc = r.gpr[0] != 0 ? kSort : kNextList;
        break;
      }
      case kSort:
        // Only the first call for a frame number sorts; a second pass over the same list gets the
        // stored heads.
        d.call(at::particleSort, kAfterSort, d.word(d.sp(kListIndex)), d.byte(d.g(at::psFrameNum)), d.sp(kSortedAll),
               d.sp(kSortedSecond));
        pc = kAfterSort;
        break;
      case kAfterSort:
        r.gpr[0] = d.word(d.sp(kPass));
        ppc::cmplw(r, 0, r.gpr[0], 1);
        r.gpr[30] = d.word(d.sp(r.gpr[0] == 1 ? kSortedAll : kSortedSecond));
        pc = kLoopTest;
        break;
      case kParticleHead: {
        r.gpr[0] = d.word(d.sp(kPass));
        ppc::cmplw(r, 0, r.gpr[0], 1);
        // The sort puts particles with flag 0x8 first, so the first one without it ends the list
        // for pass 1.
        if (r.gpr[0] == 1 && ppc::record(r, d.flags() & 8) == 0) {
          pc = kNextList;
          break;
        }
        d.lfs(1, d.particle() + 76);
        d.lfd(0, d.sp(kSizeThreshold));
        // Particles below the size threshold are passed over before any set-up; a NaN size is not
        // less and goes on.
        if (fcmp_less(r, d.f(1), d.f(0))) {
          pc = kLoopTail;
          break;
        }
        r.gpr[0] = d.word(d.sp(kSetupPending));
        pc = r.gpr[0] != 0 ? kSetup : kRenderState;
        break;
      }
      case kSetup:
        one_time_setup(d);
        pc = kRenderState;
        break;
      case kRenderState: pc = particle_render_state(d); break;
      case kTextureState: pc = particle_texture_state(d); break;
      case kPrimitive:
        r.gpr[0] = d.flags();
        // With this flag the particle is a point or a line, without it a quad or a shape list.
        r.gpr[3] = ppc::record(r, r.gpr[0] & 0x40000000);
        if (r.gpr[3] == 0) {
          pc = kQuadGroup;
          break;
        }
        r.gpr[3] = d.word(d.particle() + 140);
        ppc::cmplw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] != 0 ? kPointLineTransform : kLineOrPoint;
        break;
      case kPointLineTransform: pc = point_line_with_transform(d); break;
      // r0 still holds the flags loaded in kPrimitive, so this block relies on being reached
      // directly from there.
      case kLineOrPoint: pc = ppc::record(r, r.gpr[0] & 0x00100000) != 0 ? kLineWorld : kPointWorld; break;
      case kLineWorld: pc = line_world(d); break;
      case kPointWorld: pc = point_world(d); break;
      case kQuadGroup:
        r.gpr[3] = d.word(d.particle() + 140);
        ppc::cmplw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] != 0 ? quad_view(d) : kQuadWorld;
        break;
      case kQuadWorld: pc = quad_world(d); break;
      case kLoopTail:
        // The flags are taken before r30 moves on, because both reads go through the current
        // particle.
        r.gpr[19] = d.word(d.particle() + 4);
        r.gpr[30] = d.word(d.particle());
        pc = kLoopTest;
        break;
      case kLoopTest:
        // An empty list also arrives here, with a head of 0, and goes straight to the next one.
        ppc::cmplw(r, 0, r.gpr[30], 0);
        pc = r.gpr[30] != 0 ? kParticleHead : kNextList;
        break;
      case kNextList: {
        r.gpr[3] = d.word(d.sp(kListIndex)) + 1;
        rt::write32(cpu, d.sp(kListIndex), r.gpr[3]);
        r.gpr[0] = d.word(d.sp(kListIndex));
        ppc::cmpw(r, 0, r.gpr[0], 16);
        if (i32(r.gpr[0]) < 16) {
          pc = kListHead;
          break;
        }
        r.gpr[0] = d.word(d.sp(kSetupPending));
        ppc::cmplw(r, 0, r.gpr[0], 0);
        // Skipped when no particle got as far as the set-up, as this call then sent no state that
        // needs invalidating.
        if (r.gpr[0] == 0) d.call(at::TUL_StateInvalidate, kEpilogue, 0xFFFFFFFF);
        pc = kEpilogue;
        break;
      }
      // The one way out, for frame counting and drawing alike, so the saved registers are restored
      // on both paths.
      case kEpilogue: leave_float_saved_frame(cpu, frame); return;
      // Reached when a step hands over to an address that has no case above.
      default: no_block("psDispParticles", pc);
    }
  }
}

}  // namespace korv::game::tu::u_tulcore_baselib_psdisp
