/*
 * Replaces the functions that the debug drawing calls with recorders, in two ways that share one
 * table of argument letters. For a port run by itself, stub_draw_callees turns a call into a line
 * of text in the fixture's log, and store_spans renders the memory it wrote. For lockstep runs,
 * draw_bench registers recorders that write the callee and its arguments into a ring in guest
 * memory, so a difference in calls becomes a difference in memory. draw_bench also writes the
 * colours and the camera matrix itself, while stub_draw_callees leaves put_draw_data to its
 * caller.
 */
#include "sub15_draw_fixture.h"

#include <bit>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "rt/cpu_host.h"
#include "rt/fn_table.h"
#include "sub15_fixture.h"

namespace korv::game::sub15_tests {

namespace {

// A callee and how its arguments read: i an integer (decimal), x an integer
// or address (hexadecimal), p a pointer, c a colour by address, v a vector by
// address, o a pointer to a result, f the next floating-point argument.
struct Callee {
  u32 addr;
  const char* name;
  // One letter for each argument in call order. Letters other than f take the next general
  // register and f the next floating-point one, so the two kinds are numbered independently.
  const char* args;
};

constexpr Callee kCallees[] = {
    {at::TUL_StateInvalidate, "TUL_StateInvalidate", "x"},
    {at::TUL_StateInitTev, "TUL_StateInitTev", ""},
    {at::lbColl_80008DA4, "lbColl_80008DA4", "cc"},
    {at::lbColl_80008FC8, "lbColl_80008FC8", "vvccf"},
    {at::lbColl_800096B4, "lbColl_800096B4", "pvvccf"},
    {at::TUL_CObjGetCurrent, "TUL_CObjGetCurrent", ""},
    {at::TUL_CObjGetViewingMtx, "TUL_CObjGetViewingMtx", "xo"},
    {at::TUL_ClearVtxDesc, "TUL_ClearVtxDesc", ""},
    {at::TUL_MtxInverse, "TUL_MtxInverse", "pp"},
    {at::TUL_JObjSetupMatrix, "TUL_JObjSetupMatrix", "x"},
    {at::__assert, "__assert", "xix"},
    {at::lb_8000B1CC, "lb_8000B1CC", "xpp"},
    {at::PSMTXIdentity, "PSMTXIdentity", "p"},
    {at::PSMTXConcat, "PSMTXConcat", "ppp"},
    {at::PSMTXTranspose, "PSMTXTranspose", "pp"},
    {at::PSMTXTrans, "PSMTXTrans", "pfff"},
    {at::PSMTXScale, "PSMTXScale", "pfff"},
    {at::PSMTXMultVec, "PSMTXMultVec", "ppp"},
    {at::PSVECNormalize, "PSVECNormalize", "pp"},
    {at::PSVECCrossProduct, "PSVECCrossProduct", "ppp"},
    {at::GXSetColorUpdate, "GXSetColorUpdate", "i"},
    {at::GXSetAlphaUpdate, "GXSetAlphaUpdate", "i"},
    {at::GXSetFog, "GXSetFog", "iffffc"},
    {at::GXSetBlendMode, "GXSetBlendMode", "iiii"},
    {at::GXSetAlphaCompare, "GXSetAlphaCompare", "iiiii"},
    {at::GXSetZMode, "GXSetZMode", "iii"},
    {at::GXSetZCompLoc, "GXSetZCompLoc", "i"},
    {at::GXSetNumTexGens, "GXSetNumTexGens", "i"},
    {at::GXSetTevClampMode, "GXSetTevClampMode", "ii"},
    {at::GXSetNumTevStages, "GXSetNumTevStages", "i"},
    {at::GXSetTevOrder, "GXSetTevOrder", "iiii"},
    {at::GXSetTevColor, "GXSetTevColor", "ic"},
    {at::GXSetTevColorIn, "GXSetTevColorIn", "iiiii"},
    {at::GXSetTevAlphaIn, "GXSetTevAlphaIn", "iiiii"},
    {at::GXSetTevColorOp, "GXSetTevColorOp", "iiiiii"},
    {at::GXSetTevAlphaOp, "GXSetTevAlphaOp", "iiiiii"},
    {at::GXSetNumChans, "GXSetNumChans", "i"},
    {at::GXSetChanAmbColor, "GXSetChanAmbColor", "ic"},
    {at::GXSetChanMatColor, "GXSetChanMatColor", "ic"},
    {at::GXSetChanCtrl, "GXSetChanCtrl", "iiiiiii"},
    {at::GXSetCullMode, "GXSetCullMode", "i"},
    {at::GXClearVtxDesc, "GXClearVtxDesc", ""},
    {at::GXSetArray, "GXSetArray", "ixi"},
    {at::GXSetVtxDesc, "GXSetVtxDesc", "ii"},
    {at::GXSetVtxAttrFmt, "GXSetVtxAttrFmt", "iiiii"},
    {at::GXLoadPosMtxImm, "GXLoadPosMtxImm", "pi"},
    {at::GXLoadNrmMtxImm, "GXLoadNrmMtxImm", "pi"},
    {at::GXCallDisplayList, "GXCallDisplayList", "xi"},
    {at::GXSetCurrentMtx, "GXSetCurrentMtx", "i"},
    {at::GXBegin, "GXBegin", "iii"},
};

// Reads the arguments straight from the registers, so it has to run before anything changes them.
// With "iffffc" for GXSetFog, the integer comes from r3, the four floats from f1 to f4 and the
// colour's address from r4.
std::string call_text(rt::Cpu& cpu, const Callee& callee, u32 sp) {
  std::vector<std::string> args;
  u32 gpr = 3, fpr = 1;
  for (const char* k = callee.args; *k; ++k) {
    if (*k == 'f') {
      args.push_back(fmt::format("{}", cpu.regs.fpr[fpr++].ps0));
      continue;
    }
    // The longest row, GXSetChanCtrl, has seven letters, so r9 is the last register read and no
    // argument is looked for on the stack.
    const u32 v = cpu.regs.gpr[gpr++];
    switch (*k) {
      case 'i': args.push_back(fmt::format("{}", v)); break;
      case 'x': args.push_back(fmt::format("{:X}", v)); break;
      case 'p':
      case 'o': args.push_back(stack_text(v, sp)); break;
      // The colour is read as one big-endian word, so the eight digits show its bytes in memory
      // order.
      case 'c': args.push_back(fmt::format("{}=#{:08X}", stack_text(v, sp), rt::read32(cpu, v))); break;
      case 'v':
        args.push_back(fmt::format("{}=({}, {}, {})", stack_text(v, sp), single(rt::read32(cpu, v)),
                                   single(rt::read32(cpu, v + 4)), single(rt::read32(cpu, v + 8))));
        break;
    }
  }
  return fmt::format("{}({})", callee.name, fmt::join(args, ", "));
}

void camera_stand_in(rt::Cpu& cpu) { cpu.regs.gpr[3] = kCamera; }
// Copies the twelve words of a 3x4 matrix from the camera in r3 to the buffer in r4, as raw words,
// so the bits arrive unchanged.
void viewing_mtx_stand_in(rt::Cpu& cpu) {
  for (u32 i = 0; i < 48; i += 4) rt::write32(cpu, cpu.regs.gpr[4] + i, rt::read32(cpu, cpu.regs.gpr[3] + 0x54 + i));
}

// The lockstep stand-ins' call log: a cursor word, then the entries.
constexpr u32 kCallLog = 0x80470000;
// Size of the entry area in bytes, not counting the cursor word. It is a multiple of 4, so the
// cursor comes back to exactly 0.
constexpr u32 kCallLogSize = 0x8000;

// The cursor is a byte offset kept in guest memory, so the log depends on no host state. At 0x7FFC
// the word goes to 0x80478000 and the cursor wraps to 0, after which new entries overwrite the
// oldest.
void log_word(rt::Cpu& cpu, u32 word) {
  const u32 cursor = rt::read32(cpu, kCallLog);
  rt::write32(cpu, kCallLog + 4 + cursor, word);
  rt::write32(cpu, kCallLog, (cursor + 4) % kCallLogSize);
}
void log_bytes(rt::Cpu& cpu, u32 addr, u32 n) {
  for (u32 i = 0; i < n; i += 4) log_word(cpu, rt::read32(cpu, addr + i));
}

// Logs the callee and its arguments; what a pointer points at rather than
// where, since the stack slots of a port and of the guest code may differ.
template <u32 Addr>
void logging_stand_in(rt::Cpu& cpu) {
  // The row is looked up by the template argument, so each instantiation is a plain function with
  // no captured state, as a port's host function must be.
  const Callee* callee = nullptr;
  for (const Callee& c : kCallees)
    if (c.addr == Addr) callee = &c;
  // The address goes first, so a call without arguments leaves an entry too and the words after it
  // can be told apart by callee.
  log_word(cpu, Addr);
  u32 gpr = 3, fpr = 1;
  for (const char* k = callee->args; *k; ++k) {
    if (*k == 'f') {
      // The whole double is logged as two words, high half first, so a difference too small for
      // single precision still shows.
      const u64 b = ppc::bits_of(cpu.regs.fpr[fpr++].ps0);
      log_word(cpu, u32(b >> 32));
      log_word(cpu, u32(b));
      continue;
    }
    const u32 v = cpu.regs.gpr[gpr++];
    // The letter o has no case: the buffer is not filled yet and its address may differ between
    // the runs. The letter x logs the raw value, so it suits addresses that are the same in both
    // runs and not frame slots.
    switch (*k) {
      case 'i':
      case 'x': log_word(cpu, v); break;
      case 'c': log_bytes(cpu, v, 4); break;
      case 'v': log_bytes(cpu, v, 12); break;
      case 'p': log_bytes(cpu, v, 48); break;  // the matrices handed to GX
    }
  }
  // The effects come after the logging because camera_stand_in overwrites r3, which may hold an
  // argument still to be logged.
  if constexpr (Addr == at::TUL_CObjGetCurrent) camera_stand_in(cpu);
  if constexpr (Addr == at::TUL_CObjGetViewingMtx) viewing_mtx_stand_in(cpu);
}

// Accepts the FIFO writes and drops them; reads give 0. What goes to the FIFO leaves no trace in
// this handler.
struct QuietHardware : rt::Mmio {
  u32 read(rt::Cpu&, u32, u32) override { return 0; }
  void write(rt::Cpu&, u32, u32, u32) override {}
};

// The collision unit's guest code.
constexpr u32 kUnitCodeStart = 0x80005BB0;
// One past the last byte: the range tests below include the start and exclude this address.
constexpr u32 kUnitCodeEnd = 0x8000AD8C;

// A word store of an address in the collision unit's code: a callee's
// prologue keeping the return address it was given.
bool is_return_into_unit(const mem::WriteLogEntry& e) {
  // Stores of other widths are kept. The bytes are joined in big-endian order, so 80 00 5C 44
  // becomes 0x80005C44 and counts as a return address. The test goes by value alone, not by where
  // the word was stored.
  if (e.data.size() != 4) return false;
  const u32 word = u32(e.data[0]) << 24 | u32(e.data[1]) << 16 | u32(e.data[2]) << 8 | e.data[3];
  return word >= kUnitCodeStart && word < kUnitCodeEnd;
}

}  // namespace

std::string stack_text(u32 addr, u32 sp) {
  // Addresses from 0x1000 below sp up to, but not including, 0x400 above it are shown relative to
  // it, so sp - 8 becomes "sp-0x8". An sp of 0 turns this off and gives plain hexadecimal.
  if (sp != 0 && addr >= sp - 0x1000 && addr < sp + 0x400)
    return addr >= sp ? fmt::format("sp+{:#x}", addr - sp) : fmt::format("sp-{:#x}", sp - addr);
  return fmt::format("{:X}", addr);
}

void stub_draw_callees(testing::PortFixture& f, u32 under_test, u32 sp,
                       const std::map<u32, std::function<void(rt::Cpu&)>>& effects) {
  for (const Callee& callee : kCallees) {
    // Stubbing the function under test would replace the very code the test wants to run.
    if (callee.addr == under_test) continue;
    const auto effect = effects.find(callee.addr);
    // The effect is copied out of the map because the lambda runs later, when a map passed as a
    // temporary, such as the default argument, is gone.
    std::function<void(rt::Cpu&)> then = effect == effects.end() ? nullptr : effect->second;
    // A caller that passes no effect for the camera getter still gets kCamera in r3 instead of
    // whatever the register held.
    if (!then && callee.addr == at::TUL_CObjGetCurrent) then = camera_stand_in;
    f.stub(callee.addr, [&f, callee, sp, then](rt::Cpu& cpu) {
      // The note is taken before the effect, which may overwrite argument registers or the memory
      // they point at.
      f.mmio_log.push_back(call_text(cpu, callee, sp));
      if (then) then(cpu);
    });
  }
}

Alloca alloca_below(u32 r1, u32 n) {
  // Makes room for n bytes plus the 8-byte frame header, then rounds down to 16. With r1 =
  // 0x80001000 and n = 0x30, the difference 0x80000FC8 becomes 0x80000FC0, and the temporary
  // starts past the header at 0x80000FC8.
  const u32 new_r1 = (r1 - n - 8) & ~15u;
  return {new_r1, new_r1 + 8};
}

// Walks the log in store order and keeps that order in the result, so it also shows the sequence
// of the stores.
std::vector<std::string> store_spans_in(const mem::WriteLog& log, u32 sp, u32 lo, u32 hi) {
  struct Span {
    u32 addr;
    std::vector<u8> bytes;
  };
  std::vector<Span> spans;
  for (const mem::WriteLogEntry& e : log) {
    if (e.addr == testing::kStackTop + 4 && e.data.size() == 4) continue;
    if (is_return_into_unit(e)) continue;
    // A store is judged by its first byte: one that begins below lo and reaches into the range is
    // left out.
    if (e.addr < lo || e.addr >= hi) continue;
    // Only the latest span can grow, and only at its end. Words stored at 0x100 and then 0x104
    // give one span of eight bytes; in the opposite order they give two.
    if (!spans.empty() && spans.back().addr + spans.back().bytes.size() == e.addr) {
      spans.back().bytes.insert(spans.back().bytes.end(), e.data.begin(), e.data.end());
    } else {
      spans.push_back({e.addr, std::vector<u8>(e.data.begin(), e.data.end())});
    }
  }
  std::vector<std::string> out;
  for (const Span& s : spans) {
    std::string bytes;
    for (const u8 b : s.bytes) bytes += fmt::format("{:02X}", b);
    out.push_back(fmt::format("{}: {}", stack_text(s.addr, sp), bytes));
  }
  return out;
}

std::vector<std::string> store_spans(const mem::WriteLog& log, u32 sp) {
  return store_spans_in(log, sp, 0, 0xFFFFFFFF);
}

// The callees not added here, such as the PSMTX and PSVEC functions, TUL_MtxInverse and
// lb_8000B1CC, come from bench(), and the lbColl ones from the collision unit itself, so they run
// and are not logged.
std::unique_ptr<testing::LockstepBench> draw_bench() {
  auto b = bench({kCollisionUnit});
  rt::set_mmio(b->cpu(), std::make_unique<QuietHardware>());
  // The address is given twice on each line below, as the place to register and as the template
  // argument that selects the table row; the two have to agree.
  const auto add = [&](u32 addr, rt::HostFn host) { b->register_port(addr, host, rt::return_kind::none); };
  add(at::TUL_StateInvalidate, logging_stand_in<at::TUL_StateInvalidate>);
  add(at::TUL_StateInitTev, logging_stand_in<at::TUL_StateInitTev>);
  // Registered without the helper because it answers in r3, while the helper declares that there
  // is no result.
  b->register_port(at::TUL_CObjGetCurrent, logging_stand_in<at::TUL_CObjGetCurrent>, rt::return_kind::r3);
  add(at::TUL_CObjGetViewingMtx, logging_stand_in<at::TUL_CObjGetViewingMtx>);
  add(at::TUL_ClearVtxDesc, logging_stand_in<at::TUL_ClearVtxDesc>);
  add(at::GXSetColorUpdate, logging_stand_in<at::GXSetColorUpdate>);
  add(at::GXSetAlphaUpdate, logging_stand_in<at::GXSetAlphaUpdate>);
  add(at::GXSetFog, logging_stand_in<at::GXSetFog>);
  add(at::GXSetBlendMode, logging_stand_in<at::GXSetBlendMode>);
  add(at::GXSetAlphaCompare, logging_stand_in<at::GXSetAlphaCompare>);
  add(at::GXSetZMode, logging_stand_in<at::GXSetZMode>);
  add(at::GXSetZCompLoc, logging_stand_in<at::GXSetZCompLoc>);
  add(at::GXSetNumTexGens, logging_stand_in<at::GXSetNumTexGens>);
  add(at::GXSetTevClampMode, logging_stand_in<at::GXSetTevClampMode>);
  add(at::GXSetNumTevStages, logging_stand_in<at::GXSetNumTevStages>);
  add(at::GXSetTevOrder, logging_stand_in<at::GXSetTevOrder>);
  add(at::GXSetTevColor, logging_stand_in<at::GXSetTevColor>);
  add(at::GXSetTevColorIn, logging_stand_in<at::GXSetTevColorIn>);
  add(at::GXSetTevAlphaIn, logging_stand_in<at::GXSetTevAlphaIn>);
  add(at::GXSetTevColorOp, logging_stand_in<at::GXSetTevColorOp>);
  add(at::GXSetTevAlphaOp, logging_stand_in<at::GXSetTevAlphaOp>);
  add(at::GXSetNumChans, logging_stand_in<at::GXSetNumChans>);
  add(at::GXSetChanAmbColor, logging_stand_in<at::GXSetChanAmbColor>);
  add(at::GXSetChanMatColor, logging_stand_in<at::GXSetChanMatColor>);
  add(at::GXSetChanCtrl, logging_stand_in<at::GXSetChanCtrl>);
  add(at::GXSetCullMode, logging_stand_in<at::GXSetCullMode>);
  add(at::GXClearVtxDesc, logging_stand_in<at::GXClearVtxDesc>);
  add(at::GXSetArray, logging_stand_in<at::GXSetArray>);
  add(at::GXSetVtxDesc, logging_stand_in<at::GXSetVtxDesc>);
  add(at::GXSetVtxAttrFmt, logging_stand_in<at::GXSetVtxAttrFmt>);
  add(at::GXLoadPosMtxImm, logging_stand_in<at::GXLoadPosMtxImm>);
  add(at::GXLoadNrmMtxImm, logging_stand_in<at::GXLoadNrmMtxImm>);
  add(at::GXCallDisplayList, logging_stand_in<at::GXCallDisplayList>);
  add(at::GXSetCurrentMtx, logging_stand_in<at::GXSetCurrentMtx>);
  add(at::GXBegin, logging_stand_in<at::GXBegin>);
  rt::Cpu& cpu = b->cpu();
  // The matrix library's one, zero and the pair it carries translations by.
  rt::write32(cpu, 0x804DE310, bits(1.0f));
  rt::write32(cpu, 0x804DE314, bits(0.0f));
  rt::write32(cpu, 0x804D5C00, bits(0.0f));
  rt::write32(cpu, 0x804D5C04, bits(1.0f));
  put_draw_data(cpu);
  return b;
}

// The low address byte becomes the red byte: 0x804D36A4 gives 0xA45AC3FF. Colours fetched from the
// wrong address therefore differ as long as the low bytes do.
u32 colour_of(u32 addr) { return (addr & 0xFF) << 24 | 0x5AC3FF; }

void put_draw_data(rt::Cpu& cpu) {
  for (u32 addr = 0x804D36A0; addr < 0x804D3700; addr += 4) rt::write32(cpu, addr, colour_of(addr));
  // An entry is two pointers, to a colour and to its ambient colour. For i = 1 the entry at
  // 0x803B9930 points at 0x80481008 and 0x8048100C.
  for (u32 i = 0; i < 3; ++i) {
    const u32 colour = kBodyColours + 8 * i;
    rt::write32(cpu, kColourTable + 8 * i, colour);
    rt::write32(cpu, kColourTable + 8 * i + 4, colour + 4);
    rt::write32(cpu, colour, colour_of(colour));
    rt::write32(cpu, colour + 4, colour_of(colour + 4));
  }
  rt::write32(cpu, kFogColour, 0x5A6B7C8D);
  // Three rows of four, with the translation 3, -2, 7 in the last column. The 3x3 part is not
  // symmetric, so a transposed matrix gives other results, and the values are exact in binary.
  const f32 view[12] = {0.5f, -0.25f, 0.125f, 3, 0.75f, 1.5f, -0.5f, -2, 0.25f, 0.5f, 1.25f, 7};
  for (u32 i = 0; i < 12; ++i) rt::write32(cpu, kCamera + 0x54 + 4 * i, bits(view[i]));
}

}  // namespace korv::game::sub15_tests
