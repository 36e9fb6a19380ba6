// TEV stages, TEV registers and colour channels of the renderer: stage ids
// handed out per draw, one stage programmed from its description, stage and
// texture-coordinate counts sent once per draw, the pending register
// colours, and colour channels set up through a cache of what GX holds.
#include "game/port.h"
#include "game/records/tul_chan.h"
#include "game/records/tul_tev_desc.h"
#include "game/shared/call_thunks.h"
#include "game/shared/colour_argument.h"
#include "game/shared/colour_byte.h"
#include "game/shared/guest_calls.h"
#include "game/shared/record_copy.h"

namespace korv::game::tu::u_tulcore_baselib_tev {
namespace {

namespace at {
// Guest addresses, functions first and then data. A function's address serves both as its key in
// kPorts and as the Caller or Target argument of call_from, so each constant has to stay the exact
// address of the routine or variable it names.
constexpr u32 memcpy = 0x800031F4;
constexpr u32 GXSetNumTexGens = 0x8033CB78;
constexpr u32 GXSetChanAmbColor = 0x8033E28C;
constexpr u32 GXSetChanMatColor = 0x8033E3F4;
constexpr u32 GXSetNumChans = 0x8033E55C;
constexpr u32 GXSetChanCtrl = 0x8033E5A8;
constexpr u32 GXSetTevOp = 0x8033FDC4;
constexpr u32 GXSetTevColorIn = 0x8033FF68;
constexpr u32 GXSetTevAlphaIn = 0x8033FFE8;
constexpr u32 GXSetTevColorOp = 0x8034006C;
constexpr u32 GXSetTevAlphaOp = 0x8034012C;
constexpr u32 GXSetTevColorS10 = 0x80340260;
constexpr u32 GXSetTevKColorSel = 0x80340348;
constexpr u32 GXSetTevKAlphaSel = 0x803403B4;
constexpr u32 GXSetTevSwapMode = 0x80340420;
constexpr u32 GXSetTevOrder = 0x803405F0;
constexpr u32 GXSetNumTevStages = 0x80340790;
constexpr u32 TUL_RenderInitAllocData = 0x80362024;
constexpr u32 TUL_RenderGetAllocData = 0x80362080;
constexpr u32 TUL_TevRegGetAllocData = 0x8036208C;
constexpr u32 TUL_ChanGetAllocData = 0x80362098;
constexpr u32 TUL_SetupChannel = 0x803620A4;
constexpr u32 TUL_StateSetNumChans = 0x803623D0;
constexpr u32 TUL_SetupChannelAll = 0x80362400;
constexpr u32 TUL_StateRegisterTexGen = 0x80362478;
constexpr u32 TUL_StateSetNumTexGens = 0x803624A8;
constexpr u32 TUL_StateInitTev = 0x803624D8;
constexpr u32 TUL_StateGetNumTevStages = 0x803624E4;
constexpr u32 TUL_StateAssignTev = 0x803624EC;
constexpr u32 TUL_StateSetNumTevStages = 0x80362518;
constexpr u32 TUL_SetupTevStage = 0x80362548;
constexpr u32 TUL_SetupTevStageAll = 0x80362640;
constexpr u32 TUL_Channel2Num = 0x803626B8;
constexpr u32 TUL_Index2TevStage = 0x80362768;
constexpr u32 TUL_TevStage2Index = 0x80362838;
constexpr u32 TUL_TevStage2Num = 0x80362908;
constexpr u32 TUL_SetTevRegAll = 0x803629D8;
constexpr u32 TUL_TexCoordID2Num = 0x80362AA4;
constexpr u32 ChanUpdateFunc = 0x80362B6C;
constexpr u32 _TUL_StateInvalidateColorChannel = 0x80362CA0;
constexpr u32 _TUL_StateInvalidateTevStage = 0x80362CF8;
constexpr u32 _TUL_StateInvalidateTevRegister = 0x80362D04;
constexpr u32 _TUL_StateInvalidateTexCoordGen = 0x80362D24;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
// Four entries of 12 bytes take 48 (0x30) bytes, so the pending register colours end exactly where
// prev_ch starts, at 0x80405BC8.
constexpr u32 TevReg = 0x80405B98;
constexpr u32 prev_ch = 0x80405BC8;
constexpr u32 invalid_prev_ch = 0x80405D68;
constexpr u32 render_alloc_data = 0x804C07F8;
constexpr u32 tevreg_alloc_data = 0x804C0824;
constexpr u32 chan_alloc_data = 0x804C0850;
constexpr u32 tev_file = 0x804D5CD0;
constexpr u32 tev_expression = 0x804D5CD8;
constexpr u32 current_tev = 0x804D75F8;
constexpr u32 num_tex_gens = 0x804D75FC;
constexpr u32 prev_num_chans = 0x804D7600;
// Two words, one per channel pair, indexed by the channel id & 1. The second ends where
// prev_mat_invalid begins, and that one is laid out the same way.
constexpr u32 prev_amb_invalid = 0x804D7604;
constexpr u32 prev_mat_invalid = 0x804D760C;
}  // namespace at

namespace chan = tul_chan;
namespace desc = tul_tev_desc;

// A pending TEV register colour: four s16 components, then the pending word.
namespace tev_reg {
constexpr u32 pending = 8;
constexpr u32 kSize = 12;
constexpr u32 kColourSize = 8;
// Entry i goes to register kRegisterIds[i]: the first three entries feed GX_TEVREG0 to GX_TEVREG2
// and the last feeds GX_TEVPREV, whose id is 0.
constexpr u32 kRegisterIds[] = {1, 2, 3, 0};
}  // namespace tev_reg

// Cache entries have the size and field offsets of a channel record, so one offset reads both.
// Control fields use all four entries, indexed by id & 3. Colours use entries 0 and 1 alone,
// because a colour channel and its alpha channel share one colour word.
constexpr u32 kCachedChannels = 4;
constexpr u32 kAllChannelsSize = kCachedChannels * chan::kSize;

u8 byte(Cpu& cpu, u32 addr) { return rt::read8(cpu, addr); }

// All checks report the same file and expression strings, so the line number alone tells them
// apart.
void tev_assert(Cpu& cpu, u32 line) { call___assert(cpu, at::tev_file, line, at::tev_expression); }

// Sets up the three allocators whose addresses the getters below return. They lie 44 bytes apart,
// and the channel one is given the size of a channel record.
void TUL_RenderInitAllocData(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  call_from<at::TUL_RenderInitAllocData, at::TUL_ObjAllocInit, 0>(cpu, {at::render_alloc_data, 28, 4});
  call_from<at::TUL_RenderInitAllocData, at::TUL_ObjAllocInit, 1>(cpu, {at::tevreg_alloc_data, 20, 4});
  call_from<at::TUL_RenderInitAllocData, at::TUL_ObjAllocInit, 2>(cpu, {at::chan_alloc_data, chan::kSize, 4});
}

void TUL_RenderGetAllocData(Cpu& cpu) { cpu.regs.gpr[3] = at::render_alloc_data; }
void TUL_TevRegGetAllocData(Cpu& cpu) { cpu.regs.gpr[3] = at::tevreg_alloc_data; }
void TUL_ChanGetAllocData(Cpu& cpu) { cpu.regs.gpr[3] = at::chan_alloc_data; }

// A colour passed by value: the copy in the frame at `local`, then a block
// below the stack pointer for the call.
template <u32 Caller, u32 Target, u32 K>
void call_with_colour(Cpu& cpu, u32 id, u32 colour, u32 local) {
  // The block must outlive the call, because the argument built by colour_argument lies in it. K
  // tells apart several calls from one Caller to the same Target.
  rt::Frame block = rt::frame_alloca(cpu, 4);
  call_from<Caller, Target, K>(cpu, {id, colour_argument(cpu, block, colour, local)});
}

// The ambient or material colour of a channel through its cache entry: in
// full through the combined id after an invalidation, else only the part
// (all, RGB or alpha) that the channel id covers, when it changed.
template <u32 Target>
void channel_colour(Cpu& cpu, u32 ch, u32 c, u32 field, u32 invalid, u32 local) {
  // Ids 0, 2 and 4 give pair 0, and ids 1, 3 and 5 give pair 1. The pair selects both the cache
  // entry and the invalidation flag.
  const u32 i = c & 1;
  const u32 colour = ch + field;
  const u32 cached = at::prev_ch + chan::kSize * i + field;
  // A separate flag is needed because every 32-bit value is a possible colour, so no cached value
  // could mean "unknown". The combined id i | 4 sends RGB and alpha together, for instance id 2
  // goes out as 4. Afterwards the whole cached word is true and later calls may compare just a
  // part of it.
  if (word(cpu, invalid + 4 * i) != 0) {
    rt::write32(cpu, invalid + 4 * i, 0);
    call_with_colour<at::TUL_SetupChannel, Target, 0>(cpu, i | 4, colour, local);
    rt::write32(cpu, cached, word(cpu, colour));
    return;
  }
  if (c == 4 || c == 5) {
    if (word(cpu, colour) == word(cpu, cached)) return;
    rt::write32(cpu, cached, word(cpu, colour));
  } else if (c == 0 || c == 1) {
    // Alpha is the low byte of the big-endian word, so an XOR of at most 0xFF means that RGB is
    // equal. For example 0x11223344 against 0x112233FF gives 0xBB and nothing is sent, while
    // 0x11223444 against 0x11223344 gives 0x700 and goes on.
    if ((word(cpu, colour) ^ word(cpu, cached)) <= 0xFF) return;
    // The cached alpha is kept, since an RGB id leaves the alpha in GX alone. Storing the whole
    // word would make a later alpha setup skip a change that GX never received.
    rt::write32(cpu, cached, (word(cpu, colour) & 0xFFFFFF00) | byte(cpu, cached + chan::kColourAlpha));
  } else {
    // Ids 2 and 3: just the alpha byte is compared and stored, so a differing RGB stays visible to
    // the next RGB or combined setup.
    if (byte(cpu, colour + chan::kColourAlpha) == byte(cpu, cached + chan::kColourAlpha)) return;
    rt::write8(cpu, cached + chan::kColourAlpha, byte(cpu, colour + chan::kColourAlpha));
  }
  // The full colour word is passed even for a partial id; GX takes the part that the id covers.
  // The second slot, local + 4, belongs to this call, which is why the caller keeps its two locals
  // 8 bytes apart.
  call_with_colour<at::TUL_SetupChannel, Target, 1>(cpu, c, colour, local + 4);
}

// The control fields, compared and cached in this order.
constexpr u32 kControlWords[] = {chan::amb_src, chan::mat_src, chan::light_mask, chan::diff_fn, chan::attn_fn};

// Copies the control fields but not the two colours, which channel_colour keeps up to date under
// its own rules. Copying them here would mark colours as sent that GX may not have.
void store_control(Cpu& cpu, u32 entry, u32 ch) {
  rt::write8(cpu, entry + chan::enable, byte(cpu, ch + chan::enable));
  for (const u32 f : kControlWords) rt::write32(cpu, entry + f, word(cpu, ch + f));
}

// Programs one channel from its record in r3: colours first, then the control fields if one
// differs from the cache. A null record or the id kNone leaves both GX and the cache untouched.
void TUL_SetupChannel(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 ch = cpu.regs.gpr[3];
  // Read after frame_enter, so that the colour locals at sp + 8 and sp + 16 lie inside the new
  // frame.
  const u32 sp = cpu.regs.gpr[1];
  if (ch == 0) return;
  const u32 c = word(cpu, ch + chan::chan);
  if (c == chan::kNone) return;
  // Source 0 is GX_SRC_REG. The ambient register matters only while lighting is enabled and takes
  // its ambient from the register, so otherwise the colour is neither sent nor cached and a change
  // waits until it is needed.
  if (byte(cpu, ch + chan::enable) != 0 && word(cpu, ch + chan::amb_src) == 0)
    channel_colour<at::GXSetChanAmbColor>(cpu, ch, c, chan::amb_color, at::prev_amb_invalid, sp + 8);
  if (word(cpu, ch + chan::mat_src) == 0)
    channel_colour<at::GXSetChanMatColor>(cpu, ch, c, chan::mat_color, at::prev_mat_invalid, sp + 16);
  // Maps the id to its control entry: 0 to 3 stay as they are, 4 becomes 0 and 5 becomes 1.
  const u32 k = c & 3;
  const u32 entry = at::prev_ch + chan::kSize * k;
  bool same = byte(cpu, ch + chan::enable) == byte(cpu, entry + chan::enable);
  for (const u32 f : kControlWords) same = same && word(cpu, ch + f) == word(cpu, entry + f);
  if (same) return;
  call_from<at::TUL_SetupChannel, at::GXSetChanCtrl>(
      cpu, {c, byte(cpu, ch + chan::enable), word(cpu, ch + chan::amb_src), word(cpu, ch + chan::mat_src),
            word(cpu, ch + chan::light_mask), word(cpu, ch + chan::diff_fn), word(cpu, ch + chan::attn_fn)});
  store_control(cpu, entry, ch);
  // A combined id programs the colour and the alpha control at once, so the alpha entry two places
  // on gets the same fields: id 5 fills entries 1 and 3. Without this a later setup of id 3 would
  // compare against stale values.
  if (c == 4 || c == 5) store_control(cpu, entry + 2 * chan::kSize, ch);
}

// The channel count reaches GX unless it is the one remembered (which only
// an invalidation writes).
template <u32 Caller>
void set_num_chans(Cpu& cpu, u32 n) {
  // The comparison uses the full word and the call only its low byte. Caller is a template
  // parameter because both users make this call under their own guest address.
  if (n != word(cpu, at::prev_num_chans)) call_from<Caller, at::GXSetNumChans>(cpu, {n & 0xFF});
}

void TUL_StateSetNumChans(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  set_num_chans<at::TUL_StateSetNumChans>(cpu, cpu.regs.gpr[3]);
}

// Sets up each channel of the linked list in r3 and then sends the highest channel number found,
// not the length of the list: ids 0, 2 and 5 count as 1, 1 and 2, so 2 is sent. An empty list, or
// one with only kNone ids, sends 0. The walk keeps ch in a host variable because the calls reuse
// r3.
void TUL_SetupChannelAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  i32 most = 0;
  for (u32 ch = cpu.regs.gpr[3]; ch != 0; ch = word(cpu, ch + chan::next)) {
    const i32 n = i32(call_from<at::TUL_SetupChannelAll, at::TUL_Channel2Num>(cpu, {word(cpu, ch + chan::chan)}));
    call_from<at::TUL_SetupChannelAll, at::TUL_SetupChannel>(cpu, {ch});
    if (n > most) most = n;
  }
  set_num_chans<at::TUL_SetupChannelAll>(cpu, u32(most) & 0xFF);
}

// Raises the pending count to cover this coordinate and never lowers it, so the order of
// registration does not matter: ids 2, 0, 1 leave 3. The null id 255 converts to 0 and changes
// nothing.
void TUL_StateRegisterTexGen(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 n = call_from<at::TUL_StateRegisterTexGen, at::TUL_TexCoordID2Num>(cpu, {cpu.regs.gpr[3]});
  if (i32(word(cpu, at::num_tex_gens)) < i32(n)) rt::write32(cpu, at::num_tex_gens, n);
}

void TUL_StateSetNumTexGens(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::TUL_StateSetNumTexGens, at::GXSetNumTexGens>(cpu, {word(cpu, at::num_tex_gens) & 0xFF});
  // Starting again from 0 keeps a draw with few coordinates from inheriting the larger count of
  // the one before.
  rt::write32(cpu, at::num_tex_gens, 0);
}

// Also _TUL_StateInvalidateTevStage, whose guest code is the same.
void TUL_StateInitTev(Cpu& cpu) { rt::write32(cpu, at::current_tev, 0); }

void TUL_StateGetNumTevStages(Cpu& cpu) { cpu.regs.gpr[3] = word(cpu, at::current_tev); }

// Hands out the next stage id; the result is what TUL_Index2TevStage leaves in r3. The counter
// moves on even when the index is past the last stage: a seventeenth request passes 16, which
// reports and yields stage 15, while the counter becomes 17.
void TUL_StateAssignTev(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 n = word(cpu, at::current_tev);
  rt::write32(cpu, at::current_tev, n + 1);
  call_from<at::TUL_StateAssignTev, at::TUL_Index2TevStage>(cpu, {n});
}

void TUL_StateSetNumTevStages(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::TUL_StateSetNumTevStages, at::GXSetNumTevStages>(cpu, {word(cpu, at::current_tev) & 0xFF});
  // The next draw's stage ids must begin at 0 again. The count is therefore gone after this call,
  // and TUL_StateGetNumTevStages is useful only before it.
  rt::write32(cpu, at::current_tev, 0);
}

// The order, then the full combiner configuration or the preset operation.
void TUL_SetupTevStage(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 d = cpu.regs.gpr[3];
  // Reads a field of the description from guest memory at each use; d is held in a host variable
  // because the calls below overwrite r3.
  const auto f = [&](u32 field) { return word(cpu, d + field); };
  constexpr u32 Caller = at::TUL_SetupTevStage;
  call_from<Caller, at::GXSetTevOrder>(cpu, {f(desc::stage), f(desc::coord), f(desc::map), f(desc::chan)});
  if (f(desc::flags) != 0) {
    call_from<Caller, at::GXSetTevColorOp>(cpu, {f(desc::stage), f(desc::color_op), f(desc::color_bias),
                                                 f(desc::color_scale), byte(cpu, d + desc::color_clamp),
                                                 f(desc::color_out)});
    // The four inputs a, b, c and d are consecutive words starting at color_a; the alpha inputs
    // below are laid out the same way.
    call_from<Caller, at::GXSetTevColorIn>(
        cpu, {f(desc::stage), f(desc::color_a), f(desc::color_a + 4), f(desc::color_a + 8), f(desc::color_a + 12)});
    call_from<Caller, at::GXSetTevAlphaOp>(cpu, {f(desc::stage), f(desc::alpha_op), f(desc::alpha_bias),
                                                 f(desc::alpha_scale), byte(cpu, d + desc::alpha_clamp),
                                                 f(desc::alpha_out)});
    call_from<Caller, at::GXSetTevAlphaIn>(
        cpu, {f(desc::stage), f(desc::alpha_a), f(desc::alpha_a + 4), f(desc::alpha_a + 8), f(desc::alpha_a + 12)});
    call_from<Caller, at::GXSetTevSwapMode, 0>(cpu, {f(desc::stage), f(desc::ras_swap), f(desc::tex_swap)});
    call_from<Caller, at::GXSetTevKColorSel>(cpu, {f(desc::stage), f(desc::kcolor_sel)});
    call_from<Caller, at::GXSetTevKAlphaSel>(cpu, {f(desc::stage), f(desc::kalpha_sel)});
  } else {
    call_from<Caller, at::GXSetTevOp>(cpu, {f(desc::stage), f(desc::tev_mode)});
    // GXSetTevOp sets the combiner inputs and operations but not the swap tables, so they go back
    // to table 0 here. Otherwise a swap chosen by an earlier full configuration of this stage
    // would stay in force.
    call_from<Caller, at::GXSetTevSwapMode, 1>(cpu, {f(desc::stage), 0, 0});
  }
}

// The stage count of the list's highest stage replaces whatever was handed out.
void TUL_SetupTevStageAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  i32 most = 0;
  for (u32 d = cpu.regs.gpr[3]; d != 0; d = word(cpu, d + desc::next)) {
    // The count is the highest stage plus one, not the number of descriptions: stages 0 and 2 give
    // 3, because GX runs all stages from 0 up to the count.
    const i32 n = i32(call_from<at::TUL_SetupTevStageAll, at::TUL_TevStage2Num>(cpu, {word(cpu, d + desc::stage)}));
    call_from<at::TUL_SetupTevStageAll, at::TUL_SetupTevStage>(cpu, {d});
    if (n > most) most = n;
  }
  rt::write32(cpu, at::current_tev, u32(most));
  call_from<at::TUL_SetupTevStageAll, at::GXSetNumTevStages>(cpu, {word(cpu, at::current_tev) & 0xFF});
  rt::write32(cpu, at::current_tev, 0);
}

// The conversions: a value out of range reports, then the guest code goes
// on with the fallback.
void TUL_Channel2Num(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 id = cpu.regs.gpr[3];
  u32 n = 0;
  if (id <= 5) n = (id & 1) + 1;
  else if (id != chan::kNone) tev_assert(cpu, 656);
  cpu.regs.gpr[3] = n;
}

// The argument is taken out of r3 before the check and the result written after it, since the
// reporting call uses r3 itself. An index above 15 becomes the last stage, 15.
void TUL_Index2TevStage(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 index = cpu.regs.gpr[3];
  if (index > 15) tev_assert(cpu, 709);
  cpu.regs.gpr[3] = index > 15 ? 15 : index;
}

void TUL_TevStage2Index(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 stage = cpu.regs.gpr[3];
  if (stage > 15) tev_assert(cpu, 762);
  cpu.regs.gpr[3] = stage > 15 ? 0 : stage;
}

// An invalid stage yields 0, so it cannot raise the maximum that TUL_SetupTevStageAll collects.
void TUL_TevStage2Num(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 stage = cpu.regs.gpr[3];
  if (stage > 15) tev_assert(cpu, 793);
  cpu.regs.gpr[3] = stage > 15 ? 0 : stage + 1;
}

// Pending entries go by value as signed 10-bit colours to registers 1, 2, 3, 0.
void TUL_SetTevRegAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 local = frame.locals();
  for (u32 i = 0; i < 4; ++i) {
    const u32 entry = at::TevReg + tev_reg::kSize * i;
    if (word(cpu, entry + tev_reg::pending) == 0) continue;
    copy_record(cpu, local, entry, tev_reg::kColourSize);
    {
      // The inner scope gives the argument block back before the next entry, so the stack does not
      // grow with each colour sent.
      rt::Frame block = rt::frame_alloca(cpu, tev_reg::kColourSize);
      copy_record(cpu, block.locals(), local, tev_reg::kColourSize);
      call_from<at::TUL_SetTevRegAll, at::GXSetTevColorS10>(cpu, {tev_reg::kRegisterIds[i], block.locals()});
    }
    // Cleared once sent, so the entry is skipped until its pending word is set again.
    rt::write32(cpu, entry + tev_reg::pending, 0);
  }
}

// Coordinates 0 to 7 need counts 1 to 8. The null id 255 needs none and gives 0 without a report;
// other ids report and also give 0.
void TUL_TexCoordID2Num(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 id = cpu.regs.gpr[3];
  u32 n = 0;
  if (id <= 7) n = id + 1;
  else if (id != 255) tev_assert(cpu, 1010);
  cpu.regs.gpr[3] = n;
}

// Track types 5..8 set the material colour's R, G, B, A; 9..12 the ambient's.
void ChanUpdateFunc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ch = cpu.regs.gpr[3];
  const u32 type = cpu.regs.gpr[4];
  // The unsigned subtraction tests both ends at once: 5 to 12 become 0 to 7, while 4 wraps to
  // 0xFFFFFFFF and is rejected.
  if (ch == 0 || type - 5 > 7) return;
  const u8 value = colour_byte(f32_at(cpu, cpu.regs.gpr[5]));
  // The type picks one byte of the colour word: 7 is mat_color + 2, blue, and 12 is amb_color + 3,
  // alpha. Only the channel record changes, so the new value reaches GX when TUL_SetupChannel next
  // finds it different from the cache.
  const u32 field = type <= 8 ? chan::mat_color + (type - 5) : chan::amb_color + (type - 9);
  rt::write8(cpu, ch + field, value);
}

// Makes the cache forget what GX holds. The stored image replaces all four entries, and the four
// flags force each pair's ambient and material colour to be sent in full at its next use.
void _TUL_StateInvalidateColorChannel(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::_TUL_StateInvalidateColorChannel, at::memcpy>(cpu, {at::prev_ch, at::invalid_prev_ch, kAllChannelsSize});
  rt::write32(cpu, at::prev_amb_invalid, 1);
  rt::write32(cpu, at::prev_amb_invalid + 4, 1);
  rt::write32(cpu, at::prev_mat_invalid, 1);
  rt::write32(cpu, at::prev_mat_invalid + 4, 1);
  // No count from TUL_Channel2Num equals this value, so the next channel count goes to GX.
  rt::write32(cpu, at::prev_num_chans, 0xFFFFFFFF);
}

// Drops the waiting colours without sending them; the components stay in the entries, but
// TUL_SetTevRegAll passes over them.
void _TUL_StateInvalidateTevRegister(Cpu& cpu) {
  for (u32 i = 0; i < 4; ++i) rt::write32(cpu, at::TevReg + tev_reg::kSize * i + tev_reg::pending, 0);
}

void _TUL_StateInvalidateTexCoordGen(Cpu& cpu) { rt::write32(cpu, at::num_tex_gens, 0); }

// Sorted by guest address, which the assertion below enforces, so a new port goes in at its
// address and not at the end. Entries marked r3 return a result there.
constexpr Port kPorts[] = {
    {at::TUL_RenderInitAllocData, TUL_RenderInitAllocData, rt::return_kind::none},
    {at::TUL_RenderGetAllocData, TUL_RenderGetAllocData, rt::return_kind::r3},
    {at::TUL_TevRegGetAllocData, TUL_TevRegGetAllocData, rt::return_kind::r3},
    {at::TUL_ChanGetAllocData, TUL_ChanGetAllocData, rt::return_kind::r3},
    {at::TUL_SetupChannel, TUL_SetupChannel, rt::return_kind::none},
    {at::TUL_StateSetNumChans, TUL_StateSetNumChans, rt::return_kind::none},
    {at::TUL_SetupChannelAll, TUL_SetupChannelAll, rt::return_kind::none},
    {at::TUL_StateRegisterTexGen, TUL_StateRegisterTexGen, rt::return_kind::none},
    {at::TUL_StateSetNumTexGens, TUL_StateSetNumTexGens, rt::return_kind::none},
    {at::TUL_StateInitTev, TUL_StateInitTev, rt::return_kind::none},
    {at::TUL_StateGetNumTevStages, TUL_StateGetNumTevStages, rt::return_kind::r3},
    {at::TUL_StateAssignTev, TUL_StateAssignTev, rt::return_kind::r3},
    {at::TUL_StateSetNumTevStages, TUL_StateSetNumTevStages, rt::return_kind::none},
    {at::TUL_SetupTevStage, TUL_SetupTevStage, rt::return_kind::none},
    {at::TUL_SetupTevStageAll, TUL_SetupTevStageAll, rt::return_kind::none},
    {at::TUL_Channel2Num, TUL_Channel2Num, rt::return_kind::r3},
    {at::TUL_Index2TevStage, TUL_Index2TevStage, rt::return_kind::r3},
    {at::TUL_TevStage2Index, TUL_TevStage2Index, rt::return_kind::r3},
    {at::TUL_TevStage2Num, TUL_TevStage2Num, rt::return_kind::r3},
    {at::TUL_SetTevRegAll, TUL_SetTevRegAll, rt::return_kind::none},
    {at::TUL_TexCoordID2Num, TUL_TexCoordID2Num, rt::return_kind::r3},
    {at::ChanUpdateFunc, ChanUpdateFunc, rt::return_kind::none},
    {at::_TUL_StateInvalidateColorChannel, _TUL_StateInvalidateColorChannel, rt::return_kind::none},
    {at::_TUL_StateInvalidateTevStage, TUL_StateInitTev, rt::return_kind::none},
    {at::_TUL_StateInvalidateTevRegister, _TUL_StateInvalidateTevRegister, rt::return_kind::none},
    {at::_TUL_StateInvalidateTexCoordGen, _TUL_StateInvalidateTexCoordGen, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

// The one function here visible to other units; it makes the ports above known under their guest
// addresses.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_tev
