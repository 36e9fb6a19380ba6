# Single instructions, one per label, executed one at a time by the tests.
        .text
        .macro  insn name, text:vararg
        .globl  \name
\name:  \text
        .endm

        insn    divw_r3_r4_r5, divw %r3, %r4, %r5
        insn    divwo_r3_r4_r5, divwo %r3, %r4, %r5
        insn    divwu_r3_r4_r5, divwu %r3, %r4, %r5
        insn    divwuo_r3_r4_r5, divwuo %r3, %r4, %r5
        insn    bdnz_fwd, bdnz .+64
        insn    bcl_eq_fwd, bcl 12, 2, .+64
        insn    bctr_dec_word, .long 0x4E000420   # bcctr with BO = 0x10 (the decrement bit clear)
        insn    bctrl_plain, bctrl
        insn    blrl_plain, blrl
        insn    stwcx_r3_r4_r5, stwcx. %r3, %r4, %r5
        insn    sc_plain, sc
        insn    rfi_plain, rfi
        insn    fsqrts_f1_f2, .long 0xEC20102C
        insn    word_zero, .long 0
        insn    tw_lt, tw 16, %r3, %r4
        insn    twi_eq, twi 4, %r3, 5
        insn    lfs_f1_0_r3, lfs %f1, 0(%r3)
        insn    mcrfs_cr2_cr0, mcrfs 2, 0
        insn    fadd_f1_f2_f3, fadd %f1, %f2, %f3
        insn    fadd_rc_f1_f2_f3, fadd. %f1, %f2, %f3
        insn    fcmpu_cr3_f2_f3, fcmpu 3, %f2, %f3
        insn    dcbz_r3_r4, dcbz %r3, %r4
        insn    dcbz_l_r3_r4, dcbz_l %r3, %r4
        insn    mftb_r3, .long 0x7C6C42E6
        insn    mfspr_tbl_r3, mfspr %r3, 268
        insn    mfspr_tbu_r3, mfspr %r3, 269
        insn    mtsr_5_r3, mtsr 5, %r3
        insn    mfsr_r4_5, mfsr %r4, 5
        insn    mtsrin_r3_r5, mtsrin %r3, %r5
        insn    mfsrin_r4_r5, mfsrin %r4, %r5
        insn    mcrxr_cr3, mcrxr 3
        insn    sraw_r3_r4_r5, sraw %r3, %r4, %r5
        insn    srawi_r3_r4_4, srawi %r3, %r4, 4
        insn    slw_r3_r4_r5, slw %r3, %r4, %r5
        insn    srw_r3_r4_r5, srw %r3, %r4, %r5
        insn    cmp_l1_cr2_r3_r4, cmp 2, 1, %r3, %r4
        insn    rlwinm_wrap, rlwinm %r3, %r4, 0, 28, 3
        insn    frsp_f1_f2, frsp %f1, %f2
        insn    fctiw_f1_f2, fctiw %f1, %f2
        insn    fctiwz_f1_f2, fctiwz %f1, %f2
        insn    fsel_f1_f2_f3_f4, fsel %f1, %f2, %f3, %f4
        insn    mffs_f1, mffs %f1
        insn    mtfsf_0x81_f1, mtfsf 0x81, %f1
        insn    mtfsfi_cr6_9, mtfsfi 6, 9
        insn    mtfsb1_31, mtfsb1 31
        insn    mtfsb0_0, mtfsb0 0
        insn    ps_merge10_f1_f2_f3, ps_merge10 %f1, %f2, %f3
        insn    ps_sum0_f1_f2_f3_f4, ps_sum0 %f1, %f2, %f3, %f4
        insn    ps_sum1_f1_f2_f3_f4, ps_sum1 %f1, %f2, %f3, %f4
        insn    ps_sel_f1_f2_f3_f4, ps_sel %f1, %f2, %f3, %f4
        insn    ps_cmpu1_cr4_f2_f3, ps_cmpu1 4, %f2, %f3
        insn    fres_f1_f2, fres %f1, %f2
        insn    frsqrte_f1_f2, frsqrte %f1, %f2
        insn    psq_l_neg, psq_l %f1, -8(%r3), 0, 5
        insn    psq_lu_w, psq_lu %f1, 16(%r3), 1, 5
        insn    psq_stx_w, psq_stx %f1, %r3, %r4, 1, 5
        insn    psq_lux_pair, psq_lux %f1, %r3, %r4, 0, 5
        insn    lmw_r29_r3, lmw %r29, 0(%r3)
        insn    stmw_r29_r3, stmw %r29, 8(%r3)
        insn    lwbrx_r4_0_r3, lwbrx %r4, 0, %r3
        insn    lhbrx_r4_0_r3, lhbrx %r4, 0, %r3
        insn    stwbrx_r4_0_r3, stwbrx %r4, 0, %r3
        insn    sthbrx_r4_0_r3, sthbrx %r4, 0, %r3
        insn    mtcrf_0x41_r3, mtcrf 0x41, %r3
        insn    mullwo_r3_r4_r5, mullwo %r3, %r4, %r5
        insn    mulhw_r3_r4_r5, mulhw %r3, %r4, %r5
        insn    mulhwu_r3_r4_r5, mulhwu %r3, %r4, %r5
        insn    nego_r3_r4, nego %r3, %r4
        insn    addeo_rc_r3_r4_r5, addeo. %r3, %r4, %r5
        insn    subfic_r3_r4_1, subfic %r3, %r4, 1
        insn    cntlzw_r3_r4, cntlzw %r3, %r4
        insn    crxor_5_6_7, crxor 5, 6, 7
        insn    mtmsr_r3, mtmsr %r3
        insn    mfmsr_r4, mfmsr %r4
        insn    lwz_r3_r1, lwz %r3, 60(%r1)
        insn    lwz_r31_r1, lwz %r31, 60(%r1)
        insn    lmw_r3_r1, lmw %r30, 56(%r1)
        insn    stmw_r28_r1, stmw %r28, 48(%r1)
        insn    stw_r0_r1, stw %r0, 68(%r1)
        insn    stwu_r1, stwu %r1, -64(%r1)
        insn    stwux_r1, stwux %r1, %r1, %r5
        insn    stfd_f31_r1, stfd %f31, 56(%r1)
