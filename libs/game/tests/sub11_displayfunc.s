# The matrix functions of the display-function unit written from their
# steps at their guest addresses: the lockstep oracles of their ports. The
# rest of the unit's range is blr words; the square root's two constants
# follow the unit.

        .set    BASE, 0x803738A0
        .set    UNIT_END, 0x80374E48

        .set    __assert, 0x80388220
        .set    TUL_Vozaz, 0x80388278
        .set    sqrtf__Ff, 0x8000D5BC
        .set    TUL_MtxInverseConcat, 0x80379598
        .set    PSMTXConcat, 0x80342204
        .set    PSMTXInverse, 0x80342320
        .set    MTXRotRad, 0x80342418
        .set    PSMTXScale, 0x80342668
        .set    PSVECMag, 0x80342DFC
        .set    PSVECCrossProduct, 0x80342E58
        .set    KV, 0x80406AE0
        .set    KH, 0x80406AEC
        .set    KB, 0x80406AF8

        .include "sub11_guest.inc"
        # a frame of \size bytes keeping f31 down to f(32 - \fprs), then r31
        # down to r(32 - \gprs), at its top, clear of the locals below
        .macro  prologue size, fprs, gprs
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        .irp    k, 1, 2, 3, 4
        .if     \k <= \fprs
        stfd    32 - \k, \size - 8 * \k(%r1)
        .endif
        .endr
        .irp    k, 1, 2, 3, 4
        .if     \k <= \gprs
        stw     32 - \k, \size - 8 * \fprs - 4 * \k(%r1)
        .endif
        .endr
        .endm
        .macro  epilogue size, fprs, gprs
        lwz     %r0, \size + 4(%r1)
        .irp    k, 1, 2, 3, 4
        .if     \k <= \fprs
        lfd     32 - \k, \size - 8 * \k(%r1)
        .endif
        .endr
        .irp    k, 1, 2, 3, 4
        .if     \k <= \gprs
        lwz     32 - \k, \size - 8 * \fprs - 4 * \k(%r1)
        .endif
        .endr
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm
        # the guest's inline square root of \x in place (the body follows the unit)
        .macro  guest_sqrtf x
        fmr     %f1, \x
        bl      .Lsqrt
        fmr     \x, %f1
        .endm
        # \out = the squared length of column \c of the matrix at \m, unrooted
        .macro  col_sum out, m, c
        lfs     %f2, 0x20 + 4 * \c(\m)
        fmuls   %f2, %f2, %f2
        lfs     %f3, 0x10 + 4 * \c(\m)
        fmuls   %f3, %f3, %f3
        lfs     %f4, 4 * \c(\m)
        fmuls   %f4, %f4, %f4
        fadds   %f3, %f3, %f4
        fadds   \out, %f2, %f3
        .endm
        .macro  col_len out, m, c
        col_sum \out, \m, \c
        guest_sqrtf \out
        .endm
        # column \c of the matrix at \m to \to(r1)
        .macro  get_col m, c, to
        lfs     %f0, 4 * \c(\m)
        stfs    %f0, \to(%r1)
        lfs     %f0, 0x10 + 4 * \c(\m)
        stfs    %f0, \to + 4(%r1)
        lfs     %f0, 0x20 + 4 * \c(\m)
        stfs    %f0, \to + 8(%r1)
        .endm
        # column \c of the result (r31) = the vector at \off(\base)
        .macro  set_col c, off, base=%r1
        lfs     %f0, \off(\base)
        stfs    %f0, 4 * \c(%r31)
        lfs     %f0, \off + 4(\base)
        stfs    %f0, 0x10 + 4 * \c(%r31)
        lfs     %f0, \off + 8(\base)
        stfs    %f0, 0x20 + 4 * \c(%r31)
        .endm
        # column \c of the result = \k times the vector at \off(\base)
        .macro  scaled_col c, k, off, base=%r1
        lfs     %f0, \off(\base)
        fmuls   %f0, \k, %f0
        stfs    %f0, 4 * \c(%r31)
        lfs     %f0, \off + 4(\base)
        fmuls   %f0, \k, %f0
        stfs    %f0, 0x10 + 4 * \c(%r31)
        lfs     %f0, \off + 8(\base)
        fmuls   %f0, \k, %f0
        stfs    %f0, 0x20 + 4 * \c(%r31)
        .endm
        .macro  cross a, b, out
        \a
        \b
        addi    %r5, %r1, \out
        call    PSVECCrossProduct
        .endm
        .macro  mag_of setup
        \setup
        call    PSVECMag
        .endm

.Lstart:
# ---- mkVBillBoardMtx: the vertical axis stays ------------------------------
        func    mkVBillBoardMtx, 0x80373964
        prologue 112, 2, 3
        mr      %r30, %r3
        mr      %r29, %r4
        mr      %r31, %r5
        get_col %r29, 3, 0x48
        get_col %r29, 1, 0x30
        col_len %f31, %r29, 0
        col_len %f30, %r29, 2
        lwz     %r0, 0x14(%r30)
        andi.   %r0, %r0, 0x2000
        beq     1f
        cross   "addi %r3, %r1, 0x48", "addi %r4, %r1, 0x30", 0x3C
        b       2f
1:      cross   "addi %r3, %r1, 0x30", "lia %r4, KV", 0x3C
2:      cross   "addi %r3, %r1, 0x3C", "addi %r4, %r1, 0x30", 0x24
        mag_of  "addi %r3, %r1, 0x3C"
        fdivs   %f31, %f31, %f1
        mag_of  "addi %r3, %r1, 0x24"
        fdivs   %f30, %f30, %f1
        scaled_col 0, %f31, 0x3C
        set_col 1, 0x30
        scaled_col 2, %f30, 0x24
        set_col 3, 0x48
        epilogue 112, 2, 3

# ---- mkHBillBoardMtx: the horizontal axis stays ----------------------------
        func    mkHBillBoardMtx, 0x80373B90
        prologue 152, 2, 3
        mr      %r30, %r3
        mr      %r29, %r4
        mr      %r31, %r5
        get_col %r29, 3, 0x08
        get_col %r29, 0, 0x4C
        col_len %f31, %r29, 1
        col_len %f30, %r29, 2
        lwz     %r0, 0x14(%r30)
        andi.   %r0, %r0, 0x2000
        beq     1f
        lfs     %f1, 0x08(%r1)
        lfs     %f2, 0x10(%r1)
        fmuls   %f2, %f2, %f2
        fmadds  %f1, %f1, %f1, %f2
        guest_sqrtf %f1
        stfs    %f1, 0x2C(%r1)
        lfs     %f0, 0x0C(%r1)
        fneg    %f0, %f0
        lfs     %f1, 0x2C(%r1)
        fdivs   %f0, %f0, %f1
        lfs     %f2, 0x08(%r1)
        fmuls   %f2, %f2, %f0
        stfs    %f2, 0x28(%r1)
        lfs     %f0, 0x0C(%r1)
        fneg    %f0, %f0
        lfs     %f1, 0x2C(%r1)
        fdivs   %f0, %f0, %f1
        lfs     %f2, 0x10(%r1)
        fmuls   %f2, %f2, %f0
        stfs    %f2, 0x30(%r1)
        cross   "addi %r3, %r1, 0x4C", "addi %r4, %r1, 0x28", 0x34
        b       2f
1:      cross   "addi %r3, %r1, 0x4C", "lia %r4, KH", 0x34
2:      cross   "addi %r3, %r1, 0x34", "addi %r4, %r1, 0x4C", 0x40
        mag_of  "addi %r3, %r1, 0x40"
        fdivs   %f31, %f31, %f1
        mag_of  "addi %r3, %r1, 0x34"
        fdivs   %f30, %f30, %f1
        set_col 0, 0x4C
        scaled_col 1, %f31, 0x40
        scaled_col 2, %f30, 0x34
        set_col 3, 0x08
        epilogue 152, 2, 3

# ---- mkBillBoardMtx: all three axes replaced -------------------------------
        func    mkBillBoardMtx, 0x80373E44
        prologue 112, 3, 3
        mr      %r30, %r3
        mr      %r29, %r4
        mr      %r31, %r5
        col_len %f31, %r29, 0
        col_len %f30, %r29, 2
        get_col %r29, 1, 0x30
        mag_of  "addi %r3, %r1, 0x30"
        fmr     %f29, %f1
        get_col %r29, 3, 0x24
        lwz     %r0, 0x14(%r30)
        andi.   %r0, %r0, 0x2000
        beq     1f
        cross   "addi %r3, %r1, 0x24", "addi %r4, %r1, 0x30", 0x3C
        cross   "addi %r3, %r1, 0x3C", "addi %r4, %r1, 0x24", 0x30
        mag_of  "addi %r3, %r1, 0x24"
        fneg    %f1, %f1
        fdivs   %f30, %f30, %f1
        addi    %r29, %r1, 0x24
        b       2f
1:      cross   "addi %r3, %r1, 0x30", "lia %r4, KB", 0x3C
        cross   "lia %r3, KB", "addi %r4, %r1, 0x3C", 0x30
        mag_of  "lia %r3, KB"
        fdivs   %f30, %f30, %f1
        lia     %r29, KB
2:      mag_of  "addi %r3, %r1, 0x3C"
        fdivs   %f31, %f31, %f1
        mag_of  "addi %r3, %r1, 0x30"
        fdivs   %f29, %f29, %f1
        scaled_col 0, %f31, 0x3C
        scaled_col 1, %f29, 0x30
        scaled_col 2, %f30, 0, %r29
        set_col 3, 0x24
        epilogue 112, 3, 3

# ---- TUL_JObjMakePositionMtx -----------------------------------------------
        func    TUL_JObjMakePositionMtx, 0x803740E8
        prologue 192, 2, 3
        mr      %r30, %r3
        mr      %r31, %r5
        lwz     %r0, 0x14(%r30)
        rlwinm. %r29, %r0, 23, 29, 31
        bne     1f
        mr      %r3, %r4
        addi    %r4, %r30, 0x44
        mr      %r5, %r31
        call    PSMTXConcat
        b       .Lpm_ret
1:      mr      %r3, %r4
        addi    %r4, %r30, 0x44
        addi    %r5, %r1, 0x74
        call    PSMTXConcat
        cmpwi   %r29, 4
        beq     .Lpm_rotation
        bgt     .Lpm_vozaz
        mr      %r3, %r30
        addi    %r4, %r1, 0x74
        mr      %r5, %r31
        cmpwi   %r29, 2
        beq     2f
        bgt     3f
        bl      mkBillBoardMtx
        b       .Lpm_ret
2:      bl      mkVBillBoardMtx
        b       .Lpm_ret
3:      bl      mkHBillBoardMtx
        b       .Lpm_ret
.Lpm_vozaz:
        lia     %r3, 0x80406B04
        li      %r4, 322
        lia     %r5, 0x80406B14
        call    TUL_Vozaz
        b       .Lpm_ret
.Lpm_rotation:
        addi    %r29, %r1, 0x74
        .macro  col_len_call_m out, c
        col_sum %f1, %r29, \c
        frsp    %f1, %f1
        call    sqrtf__Ff
        fmr     \out, %f1
        .endm
        col_len_call_m %f31, 0
        col_len_call_m %f30, 1
        col_len_call_m %f3, 2
        addi    %r3, %r1, 0x38
        frsp    %f1, %f31
        frsp    %f2, %f30
        frsp    %f3, %f3
        call    PSMTXScale
        addi    %r3, %r1, 0x08
        li      %r4, 0x7A
        lfs     %f1, 0x24(%r30)
        call    MTXRotRad
        lfs     %f0, 0x0C(%r29)
        stfs    %f0, 0x14(%r1)
        lfs     %f0, 0x1C(%r29)
        stfs    %f0, 0x24(%r1)
        lfs     %f0, 0x2C(%r29)
        stfs    %f0, 0x34(%r1)
        addi    %r3, %r1, 0x08
        addi    %r4, %r1, 0x38
        mr      %r5, %r31
        call    PSMTXConcat
.Lpm_ret:
        epilogue 192, 2, 3

# ---- _TUL_mkEnvelopeModelNodeMtx -------------------------------------------
        func    _TUL_mkEnvelopeModelNodeMtx, 0x803742AC
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stw     %r31, 76(%r1)
        stw     %r30, 72(%r1)
        stw     %r29, 68(%r1)
        mr      %r30, %r3
        mr      %r31, %r4
        lwz     %r0, 0x14(%r30)
        andi.   %r0, %r0, 2
        beq     1f
        li      %r3, 0
        b       .Len_ret
1:      cmplwi  %r30, 0
        bne     2f
        lia     %r3, 0x80406B04
        li      %r4, 342
        lia     %r5, 0x804D5DE8
        call    __assert
2:      mr      %r29, %r30
        b       4f
3:      lwz     %r0, 0x14(%r29)
        andi.   %r0, %r0, 3
        bne     5f
        lwz     %r29, 0x0C(%r29)
4:      cmplwi  %r29, 0
        bne     3b
        lia     %r3, 0x80406B04
        li      %r4, 422
        lia     %r5, 0x804D5DF0
        call    __assert
5:      cmplw   %r29, %r30
        bne     6f
        lwz     %r3, 0x78(%r30)
        mr      %r4, %r31
        call    PSMTXInverse
        b       8f
6:      addi    %r3, %r29, 0x44
        lwz     %r0, 0x14(%r29)
        andi.   %r0, %r0, 2
        bne     7f
        lwz     %r4, 0x78(%r29)
        addi    %r5, %r1, 0x08
        call    PSMTXConcat
        addi    %r3, %r1, 0x08
7:      addi    %r4, %r30, 0x44
        mr      %r5, %r31
        call    TUL_MtxInverseConcat
8:      mr      %r3, %r31
.Len_ret:
        lwz     %r0, 84(%r1)
        lwz     %r31, 76(%r1)
        lwz     %r30, 72(%r1)
        lwz     %r29, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 80
        blr

        func    DisplayUnitEnd, UNIT_END
# f1 = its square root as the guest computes it inline: unchanged unless above zero.
.Lsqrt:
        lia     %r12, .Lsqrt_constants
        lfd     %f12, 16(%r12)
        fcmpo   %cr0, %f1, %f12
        blelr
        frsqrte %f10, %f1
        lfd     %f11, 0(%r12)
        lfd     %f12, 8(%r12)
        .rept   3
        fmul    %f13, %f10, %f10
        fmul    %f10, %f11, %f10
        fnmsub  %f13, %f1, %f13, %f12
        fmul    %f10, %f10, %f13
        .endr
        fmul    %f1, %f1, %f10
        frsp    %f1, %f1
        blr
        .align  3
.Lsqrt_constants:
        .double 0.5, 3.0, 0.0
