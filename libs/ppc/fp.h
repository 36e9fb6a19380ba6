#pragma once
// Guest floating point: every guest floating-point instruction of ports and
// of the interpreter goes through these operations, so both give the same
// bits. The mode (console or host semantics) is per thread, see fp_bits.h.
// Call them qualified (ppc::fadd) outside this namespace: the C library
// declares fadd, fsub, fmul, fdiv and fabs of its own.
#include "ppc/fp_arith.h"    // fadd .. fdivs, fmuls, round_multiplier
#include "ppc/fp_bits.h"     // fp_mode, set_fp_mode, bit helpers, fneg/fabs/fnabs
#include "ppc/fp_compare.h"  // fcmp_result, fsel
#include "ppc/fp_convert.h"  // fctiw, fctiwz, fctiw_bits
#include "ppc/fp_estimate.h" // fres, frsqrte and their estimates
#include "ppc/fp_fused.h"    // fmadd .. fnmsubs
#include "ppc/fp_paired.h"   // ps_*
#include "ppc/fp_single.h"   // to_single, frsp, stfs_bits, ps_store_bits, single_to_double
#include "ppc/fpscr.h"       // fcmp, mffs, mtfsf, mtfsfi, mtfsb0/1, mcrfs, record_fpscr_in_cr1
