# The information page's two row builders as guest code at their guest
# addresses, written from their steps: the date line (its place from one
# fused multiply-add on the row, the calendar's digits into six buffers of
# the frame, the date by language and the time, each a variadic print with
# no float among the variable arguments) and the title (its place the same
# way, its scale, its flag and the entry's message).

        .set    K, 0x80B58000           # the constants, see the test

        .globl  mnInfo_80251D58
        .globl  mnInfo_80251F04

# f0 := (float)rN, a signed word, through the frame's scratch doubleword at
# off(r1); rK holds the constants.
        .macro  to_single rN, off, rK
        xoris   %r0, \rN, 0x8000
        stw     %r0, \off+4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \off(%r1)
        lfd     %f0, \off(%r1)
        lfd     %f1, 48(\rK)
        fsubs   %f0, %f0, %f1
        .endm

mnInfo_80251D58:
        stwu    %r1, -96(%r1)
        mflr    %r0
        stw     %r0, 100(%r1)
        stmw    %r27, 76(%r1)
        lwz     %r31, 0x2C(%r3)
        slwi    %r0, %r4, 2
        add     %r30, %r31, %r0         # the row's slots, data + 4r
        mr      %r29, %r4
        mr      %r28, %r6
        lwz     %r3, 8(%r30)
        cmplwi  %r3, 0
        beq     1f
        bl      TUL_SisLib_803A5CC4
1:      li      %r3, 0
        li      %r4, 1
        bl      TUL_SisLib_803A6754
        stw     %r3, 8(%r30)
        mr      %r27, %r3
        lis     %r31, K@ha
        addi    %r31, %r31, K@l
        lfs     %f0, 0(%r31)
        stfs    %f0, 0(%r27)
        to_single %r29, 56, %r31
        lfs     %f1, 4(%r31)
        lfs     %f2, 8(%r31)
        fmadds  %f0, %f1, %f0, %f2
        stfs    %f0, 4(%r27)
        lfs     %f0, 12(%r31)
        stfs    %f0, 8(%r27)
        lis     %r3, mn_804D4B64@ha
        lwz     %r0, mn_804D4B64@l(%r3)
        stw     %r0, 48(%r27)
        li      %r0, 2
        stb     %r0, 74(%r27)
        lfs     %f0, 16(%r31)
        stfs    %f0, 36(%r27)
        stfs    %f0, 40(%r27)
        mr      %r3, %r28
        addi    %r4, %r1, 16
        bl      gm_801692E8
        addi    %r3, %r1, 40
        li      %r4, 2
        lbz     %r5, 20(%r1)            # hour
        bl      mn_8022EA78
        addi    %r3, %r1, 36
        li      %r4, 2
        lbz     %r5, 21(%r1)            # minute
        bl      mn_8022EA78
        addi    %r3, %r1, 32
        li      %r4, 2
        lbz     %r5, 22(%r1)            # second
        bl      mn_8022EA78
        addi    %r3, %r1, 44
        li      %r4, 4
        lhz     %r5, 16(%r1)            # year
        bl      mn_8022EA78
        addi    %r3, %r1, 28
        li      %r4, 2
        lbz     %r5, 18(%r1)            # month
        bl      mn_8022EA78
        addi    %r3, %r1, 24
        li      %r4, 2
        lbz     %r5, 19(%r1)            # day
        bl      mn_8022EA78
        bl      lbLang_IsSavedLanguageUS
        cmpwi   %r3, 0
        mr      %r3, %r27
        lis     %r4, 0x803EFC24@ha
        addi    %r4, %r4, 0x803EFC24@l
        lfs     %f1, 20(%r31)
        fmr     %f2, %f1
        beq     2f
        addi    %r5, %r1, 28            # month, day, year
        addi    %r6, %r1, 24
        addi    %r7, %r1, 44
        crclr   6
        bl      TUL_SisLib_803A6B98
        b       3f
2:      addi    %r5, %r1, 44            # year, month, day
        addi    %r6, %r1, 28
        addi    %r7, %r1, 24
        crclr   6
        bl      TUL_SisLib_803A6B98
3:
        mr      %r3, %r27
        lis     %r4, 0x803EFC30@ha
        addi    %r4, %r4, 0x803EFC30@l
        lfs     %f1, 20(%r31)
        lfs     %f2, 24(%r31)
        addi    %r5, %r1, 40
        addi    %r6, %r1, 36
        addi    %r7, %r1, 32
        crclr   6
        bl      TUL_SisLib_803A6B98
        lmw     %r27, 76(%r1)
        lwz     %r0, 100(%r1)
        mtlr    %r0
        addi    %r1, %r1, 96
        blr

        .org    0x80251F04 - 0x80251D58
mnInfo_80251F04:
        stwu    %r1, -48(%r1)
        mflr    %r0
        stw     %r0, 52(%r1)
        stmw    %r29, 36(%r1)
        lwz     %r31, 0x2C(%r3)
        slwi    %r0, %r4, 2
        add     %r31, %r31, %r0         # the row's slots, data + 4r
        mr      %r30, %r4
        mr      %r29, %r5
        lwz     %r3, 24(%r31)
        cmplwi  %r3, 0
        beq     1f
        bl      TUL_SisLib_803A5CC4
1:      lis     %r12, K@ha
        addi    %r12, %r12, K@l
        to_single %r30, 24, %r12
        lfs     %f1, 4(%r12)
        lfs     %f2, 28(%r12)
        fmadds  %f2, %f1, %f0, %f2
        lfs     %f1, 32(%r12)
        lfs     %f3, 12(%r12)
        lfs     %f4, 36(%r12)
        lfs     %f5, 40(%r12)
        li      %r3, 0
        li      %r4, 0
        bl      TUL_SisLib_803A5ACC
        stw     %r3, 24(%r31)
        mr      %r31, %r3
        lis     %r12, K@ha
        addi    %r12, %r12, K@l
        lfs     %f0, 44(%r12)
        stfs    %f0, 36(%r31)
        stfs    %f0, 40(%r31)
        li      %r0, 1
        stb     %r0, 72(%r31)
        mr      %r3, %r29
        li      %r4, 1213
        addi    %r5, %r1, 14
        li      %r6, 0
        bl      un_802FE3F8
        mr      %r3, %r31
        lhz     %r4, 14(%r1)
        bl      TUL_SisLib_803A6368
        lmw     %r29, 36(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr
