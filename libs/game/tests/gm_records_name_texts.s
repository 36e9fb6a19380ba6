# The name texts by kind, written from their steps at their guest addresses:
# the two look-ups, the whole-text scale, the scaled sub-text, the replaced
# sub-text and the factor itself. Their callees are the tests' stand-ins;
# the constants 0.0 and 1.0 are read from the test's constant words.

        .set    kZero, 0x80690800
        .set    kOne, 0x80690804

# The factor table of one text set into r6: the alternative-name factors
# when the alternative is wanted (r29, unless asks is 0) and the kind has an
# alternative name in alt_names, else the plain factors; r28 = 1 for the
# alternative, else 0.
        .macro factor_of_set alt_names, alt_factors, factors, asks
        li      28, 0
        .if \asks
        clrlwi. 0, 29, 24
        beq     31f
        .endif
        lis     6, \alt_names@ha
        addi    6, 6, \alt_names@l
        lwzx    0, 6, 5
        cmpwi   0, 0
        beq     31f
        lis     6, \alt_factors@ha
        addi    6, 6, \alt_factors@l
        li      28, 1
        b       32f
31:     lis     6, \factors@ha
        addi    6, 6, \factors@l
32:
        .endm

# The width factor into f\freg for kind r30 (low byte), after the language
# call whose result is in r3.
        .macro width_factor freg=31, asks=1
        clrlwi  5, 30, 24
        slwi    5, 5, 2
        cmpwi   3, 0
        beq     20f
        factor_of_set lbl_803D50E4, lbl_803B7784, lbl_803B767C, \asks
        b       23f
20:     factor_of_set lbl_803D5060, lbl_803B7700, lbl_803B75F8, \asks
23:     lfsx    \freg, 6, 5
        .endm

# The US byte of the text, then the name n into r31 (kind r30, alternative
# wanted r29), then the factor.
        .macro name_and_factor
        bl      lbLang_IsSavedLanguageUS
        cmpwi   3, 0
        beq     10f
        lwz     4, 8(1)
        li      0, 1
        stb     0, 0x49(4)
10:     clrlwi  3, 30, 24
        clrlwi. 0, 29, 24
        beq     11f
        bl      fn_801609E0
        b       12f
11:     bl      gm_80160980
12:     mr      31, 3
        bl      lbLang_IsSavedLanguageUS
        width_factor
        .endm

        .text
        .globl gm_80160980
gm_80160980:
        mflr    0
        stw     0, 4(1)
        stwu    1, -24(1)
        stw     31, 20(1)
        clrlwi  31, 3, 24
        bl      lbLang_IsSavedLanguageUS
        slwi    0, 31, 2
        cmpwi   3, 0
        beq     1f
        lis     3, lbl_803D4FDC@ha
        addi    3, 3, lbl_803D4FDC@l
        b       2f
1:      lis     3, lbl_803D4D74@ha
        addi    3, 3, lbl_803D4D74@l
2:      lwzx    3, 3, 0
        lwz     31, 20(1)
        lwz     0, 28(1)
        addi    1, 1, 24
        mtlr    0
        blr

        .org    0x60
        .globl fn_801609E0
fn_801609E0:
        mflr    0
        stw     0, 4(1)
        stwu    1, -24(1)
        stw     31, 20(1)
        clrlwi  31, 3, 24
        bl      lbLang_IsSavedLanguageUS
        slwi    0, 31, 2
        cmpwi   3, 0
        beq     1f
        lis     4, lbl_803D50E4@ha
        addi    4, 4, lbl_803D50E4@l
        lis     5, lbl_803D4FDC@ha
        addi    5, 5, lbl_803D4FDC@l
        b       2f
1:      lis     4, lbl_803D5060@ha
        addi    4, 4, lbl_803D5060@l
        lis     5, lbl_803D4D74@ha
        addi    5, 5, lbl_803D4D74@l
2:      lwzx    3, 4, 0
        cmpwi   3, 0
        bne     3f
        lwzx    3, 5, 0
3:      lwz     31, 20(1)
        lwz     0, 28(1)
        addi    1, 1, 24
        mtlr    0
        blr

        .org    0x1C0
        .globl gm_80160B40
gm_80160B40:
        mflr    0
        stw     0, 4(1)
        stwu    1, -56(1)
        stfd    31, 48(1)
        stmw    28, 32(1)
        stw     3, 8(1)
        mr      30, 4
        mr      29, 5
        name_and_factor
        lwz     3, 8(1)
        lis     6, kZero@ha
        lfs     1, kZero@l(6)
        fmr     2, 1
        mr      4, 31
        crclr   6
        bl      TUL_SisLib_803A6B98
        lwz     3, 8(1)
        lfs     0, 0x24(3)
        fmuls   0, 0, 31
        stfs    0, 0x24(3)
        lmw     28, 32(1)
        lfd     31, 48(1)
        lwz     0, 60(1)
        addi    1, 1, 56
        mtlr    0
        blr

        .org    0x310
        .globl gm_80160C90
gm_80160C90:
        mflr    0
        stw     0, 4(1)
        stwu    1, -48(1)
        stfd    31, 40(1)
        stmw    28, 24(1)
        stw     3, 8(1)
        mr      30, 4
        mr      29, 5
        name_and_factor
        lwz     3, 8(1)
        lis     6, kZero@ha
        lfs     1, kZero@l(6)
        fmr     2, 1
        mr      4, 31
        mr      5, 28
        crclr   6
        bl      TUL_SisLib_803A6B98
        mr      4, 3
        lwz     3, 8(1)
        fmr     1, 31
        lis     6, kOne@ha
        lfs     2, kOne@l(6)
        bl      TUL_SisLib_803A7548
        lmw     28, 24(1)
        lfd     31, 40(1)
        lwz     0, 52(1)
        addi    1, 1, 48
        mtlr    0
        blr

        .org    0x468
        .globl fn_80160DE8
fn_80160DE8:
        mflr    0
        stw     0, 4(1)
        stwu    1, -80(1)
        stfd    31, 72(1)
        stfd    30, 64(1)
        stfd    29, 56(1)
        stmw    27, 32(1)
        stw     3, 8(1)
        mr      30, 4
        mr      27, 5
        mr      29, 6
        fmr     30, 1
        fmr     29, 2
        name_and_factor
        lwz     3, 8(1)
        mr      4, 27
        mr      5, 31
        crclr   6
        bl      TUL_SisLib_803A70A0
        fmuls   1, 31, 30
        frsp    1, 1
        frsp    2, 29
        lwz     3, 8(1)
        mr      4, 27
        bl      TUL_SisLib_803A7548
        lmw     27, 32(1)
        lfd     29, 56(1)
        lfd     30, 64(1)
        lfd     31, 72(1)
        lwz     0, 84(1)
        addi    1, 1, 80
        mtlr    0
        blr

        .org    0x5D8
        .globl fn_80160F58
fn_80160F58:
        mflr    0
        stw     0, 4(1)
        stwu    1, -24(1)
        stmw    28, 8(1)
        mr      30, 3
        bl      lbLang_IsSavedLanguageUS
        width_factor 1, 0
        lmw     28, 8(1)
        lwz     0, 28(1)
        addi    1, 1, 24
        mtlr    0
        blr
