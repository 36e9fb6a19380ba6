#pragma once
// Machines for the TEV expression compiler's ports (the texp and texpdag
// units): the guest code written from the units' steps placed at its guest
// addresses (so that ports find their call sites), stand-ins for what the
// units call that log into guest memory, a port fixture and a lockstep
// bench on top, and writers of TEV nodes, constants and inputs.
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub8_engine.h"

namespace korv::game::sub10 {

namespace at {
inline constexpr u32 TUL_TExpGetType = 0x80382C00;
inline constexpr u32 TUL_TExpRef = 0x80382C3C;
inline constexpr u32 TUL_TExpUnref = 0x80382CC4;
inline constexpr u32 TUL_TExpFreeList = 0x80382DDC;
inline constexpr u32 TUL_TExpTev = 0x803830FC;
inline constexpr u32 TUL_TExpCnst = 0x803831BC;
inline constexpr u32 TUL_TExpColorOp = 0x803832D0;
inline constexpr u32 TUL_TExpAlphaOp = 0x803833AC;
inline constexpr u32 TUL_TExpColorInSub = 0x80383488;
inline constexpr u32 TUL_TExpColorIn = 0x80383A64;
inline constexpr u32 TUL_TExpAlphaInSub = 0x80383B64;
inline constexpr u32 TUL_TExpAlphaIn = 0x80383F50;
inline constexpr u32 TUL_TExpOrder = 0x80384050;
inline constexpr u32 AssignColorReg = 0x80384114;
inline constexpr u32 AssignAlphaReg = 0x80384274;
inline constexpr u32 AssignColorKonst = 0x80384340;
inline constexpr u32 AssignAlphaKonst = 0x80384560;
inline constexpr u32 TExpAssignReg = 0x803846C0;
inline constexpr u32 TExp2TevDesc = 0x80384B20;
inline constexpr u32 TUL_TExpSetReg = 0x80384F28;
inline constexpr u32 TUL_TExpSetupTev = 0x80385448;
inline constexpr u32 TUL_TExpCompile = 0x803854B4;
inline constexpr u32 TUL_TExpFreeTevDesc = 0x80385758;
inline constexpr u32 assign_reg = 0x80385798;
inline constexpr u32 order_dag = 0x80385944;
inline constexpr u32 CalcDistance = 0x80385B8C;
inline constexpr u32 TUL_TExpMakeDag = 0x80385C60;
inline constexpr u32 make_full_dependancy_mtx = 0x80386100;
inline constexpr u32 TUL_TExpSchedule = 0x80386234;
inline constexpr u32 SimplifySrc = 0x80386470;
inline constexpr u32 SimplifyThis = 0x8038687C;
inline constexpr u32 SimplifyByMerge = 0x803870E4;
inline constexpr u32 TUL_TExpSimplify = 0x80387B1C;
inline constexpr u32 TUL_TExpSimplify2 = 0x80387BA4;
// What the units call.
inline constexpr u32 memset = 0x80003100;
inline constexpr u32 assert_ = 0x80388220;  // __assert
inline constexpr u32 TUL_Vozaz = 0x80388278;
inline constexpr u32 tulAllocMemPiece = 0x80381FA8;
inline constexpr u32 tulFreeMemPiece = 0x8038216C;
inline constexpr u32 TUL_StateInvalidate = 0x80361FC4;
inline constexpr u32 TUL_StateAssignTev = 0x803624EC;
inline constexpr u32 TUL_SetupTevStage = 0x80362548;
inline constexpr u32 TUL_Index2TevStage = 0x80362768;
inline constexpr u32 GXPixModeSync = 0x8033CD1C;
inline constexpr u32 GXSetTevColor = 0x803401EC;
inline constexpr u32 GXSetTevKColor = 0x803402D4;
}  // namespace at

// The texp unit's file string, the dag unit's, and the zero input record.
inline constexpr u32 kTexpFile = 0x804D5FC8;
inline constexpr u32 kDagFile = 0x80407AA0;
inline constexpr u32 kZeroInput = 0x804D5FF8;

// Fields of a TEV node, a constant node and an input slot.
namespace tev {
inline constexpr u32 kind = 0x00, next = 0x04, colour_refs = 0x08, colour_dst = 0x0C, colour_op = 0x0D,
                     colour_clamp = 0x0E, colour_bias = 0x0F, colour_scale = 0x10, alpha_refs = 0x14,
                     alpha_dst = 0x18, alpha_op = 0x19, alpha_clamp = 0x1A, alpha_bias = 0x1B, alpha_scale = 0x1C,
                     tex_swap = 0x1D, ras_swap = 0x1E, kcolour_sel = 0x1F, kalpha_sel = 0x20, tex = 0x64,
                     chan = 0x68, size = 108;
constexpr u32 colour_in(u32 i) { return 0x24 + 8 * i; }
constexpr u32 alpha_in(u32 i) { return 0x44 + 8 * i; }
}  // namespace tev
namespace slot {
inline constexpr u32 kind = 0, sel = 1, arg = 2, exp = 4;
}
namespace cnst {
inline constexpr u32 val = 0x08, comp = 0x0C, ctype = 0x10, reg = 0x14, reg_comp = 0x15, refs = 0x16, size = 24;
}
// Pieces of the stand-in allocator: the n-th at kFirstPiece + n * kPieceStep.
inline constexpr u32 kFirstPiece = 0x80800000;
inline constexpr u32 kPieceStep = 0x80;
inline constexpr u32 kTexture = 0xFFFFFFFF;  // TEXP_TEXTURE
inline constexpr u32 kRaster = 0xFFFFFFFE;   // TEXP_RASTER

// An input slot as bytes: kind, sel, arg and the source.
struct Input {
  u8 kind = 0;
  u8 sel = 7;
  u8 arg = 0xFF;
  u32 exp = 0;
  bool operator==(const Input&) const = default;
};

// Writers and readers of nodes in guest memory.
class Nodes {
 public:
  explicit Nodes(rt::Cpu& cpu) : cpu_(cpu) {}
  // A TEV node as TUL_TExpTev leaves it, at addr (next 0).
  u32 tev(u32 addr);
  // A constant node as TUL_TExpCnst leaves it.
  u32 constant(u32 addr, u32 val, u32 comp, u32 ctype);
  void colour_in(u32 node, u32 i, Input in) { put(node + tev::colour_in(i), in); }
  void alpha_in(u32 node, u32 i, Input in) { put(node + tev::alpha_in(i), in); }
  Input colour_in(u32 node, u32 i) const { return get(node + tev::colour_in(i)); }
  Input alpha_in(u32 node, u32 i) const { return get(node + tev::alpha_in(i)); }
  // Operation fields of one side: op, clamp, bias, scale.
  void colour_op(u32 node, u8 op, u8 clamp = 1, u8 bias = 0, u8 scale = 0);
  void alpha_op(u32 node, u8 op, u8 clamp = 1, u8 bias = 0, u8 scale = 0);
  void refs(u32 node, u32 colour, u32 alpha);
  u8 r8(u32 a) const { return rt::read8(cpu_, a); }
  u32 r32(u32 a) const { return rt::read32(cpu_, a); }
  void w8(u32 a, u8 v) { rt::write8(cpu_, a, v); }
  void w32(u32 a, u32 v) { rt::write32(cpu_, a, v); }

 private:
  void put(u32 at, Input in);
  Input get(u32 at) const;
  rt::Cpu& cpu_;
};

// Game data the units read: the zero input and the argument, selector and
// register-id tables, with unusual values so that a folded constant shows.
void put_tev_compiler_data(rt::Cpu& cpu);

// The TEV compiler's guest code in memory, each function's code followed
// by calls to its callees where the code range has room (ports find their
// call sites there).
void load_tev_compiler_code(rt::Cpu& cpu);

// One stand-in call logged in guest memory: the target and r3..r6; for the
// GX colour setters r5 holds the four colour bytes passed by reference.
struct Logged {
  u32 target;
  u32 a, b, c, d;
  bool operator==(const Logged&) const = default;
};
std::string text_of(const Logged& call);

// The stand-in piece allocator, frees and memset of the machines here, on
// another engine (pieces from kFirstPiece on; calls logged as below).
void stub_pieces(sub8::Engine& e);
// The calls the stand-ins logged.
std::vector<Logged> stand_in_log(rt::Cpu& cpu);

// The port fixture: the two units registered over stand-ins (pieces from a
// bump heap, frees, GX and state calls, asserts that stop with their
// arguments) that log in guest memory.
class TevMachine {
 public:
  TevMachine();
  rt::Cpu& cpu() { return engine_.cpu(); }
  sub8::Engine& engine() { return engine_; }
  Nodes& nodes() { return nodes_; }
  u32 call(u32 addr, std::initializer_list<u32> args = {}) { return engine_.call(addr, args); }
  std::vector<std::string> stores(u32 addr, std::initializer_list<u32> args = {});
  std::string stop_of(u32 addr, std::initializer_list<u32> args = {}) { return engine_.stop_of(addr, args); }
  // The stand-in calls logged since the start (or the last clear).
  std::vector<Logged> log();
  void clear_log();
  // The address of the next piece, and a heap that answers 0 from now on.
  u32 next_piece();
  void exhaust_pieces();

 private:
  sub8::Engine engine_;
  Nodes nodes_;
};

// The lockstep bench with the same stand-ins; each check must be clean.
class TevLockstep {
 public:
  TevLockstep();
  rt::Cpu& cpu() { return bench_.cpu(); }
  Nodes& nodes() { return nodes_; }
  // Checks one call with r3.. = args (and the stack words above r1 + 8),
  // expects no mismatch, and gives r3.
  u32 check(const std::string& what, u32 addr, const std::vector<u32>& args,
            const std::vector<u32>& stack_words = {});
  // From here on every function of the two units is checked where it is
  // called, nested calls included.
  void check_nested_calls();
  std::vector<Logged> log();

 private:
  testing::LockstepBench bench_;
  Nodes nodes_;
  std::map<u32, u64> checks_;
};

// "__assert(0x804d5fc8, 294, 0x80407738)" for the texp unit's file.
std::string texp_assert(u32 line, u32 expression);

}  // namespace korv::game::sub10
