# The event match select's best-record text, at its guest address, written
# from its steps: the text replaced, its place, colour, alignment and scale,
# then a timed record as minutes, seconds and hundredths (the frames of the
# second through an unsigned stack doubleword and the bias double, scaled in
# single precision and truncated by fctiwz), or a counted one, or the empty
# forms of either.
        .globl  mnEvent_8024D5B0
        .text
        .set    BASE, 0x8024D5B0
        .include "sub24d_guest.inc"

        # the test's constants, below the second small-data base
        .set    BIAS, -512
        .set    NINETY_NINE, -504
        .set    FIFTY_NINE, -500
        .set    ZERO, -496

        # r3 = the list position of the event in r31
        .macro  position
        mr      %r3, %r31
        bl      gm_801BEBC0
        clrlwi  %r3, %r3, 24
        .endm

        # the word at \reg as a single of 3.8 and the like
        .macro  store_bits value, offset
        lis     %r0, \value@h
        ori     %r0, %r0, \value@l
        stw     %r0, \offset(%r28)
        .endm

        # print with f1 = f2 = 0.0 and no float in the variable arguments
        .macro  print format_hi, format_lo
        mr      %r3, %r28
        lis     %r4, \format_hi
        addi    %r4, %r4, \format_lo
        lfs     %f1, ZERO(%r2)
        fmr     %f2, %f1
        crclr   6
        bl      TUL_SisLib_803A6B98
        .endm

start:
mnEvent_8024D5B0:
        enter   72
        stmw    %r25, 36(%r1)
        clrlwi  %r31, %r4, 24
        lwz     %r3, 0x2C(%r3)
        addi    %r29, %r3, 0x74
        lwz     %r3, 0(%r29)
        cmplwi  %r3, 0
        beq     1f
        bl      TUL_SisLib_803A5CC4
1:      li      %r3, 0
        li      %r4, 1
        bl      TUL_SisLib_803A6754
        mr      %r28, %r3
        stw     %r3, 0(%r29)
        store_bits 0x40733333, 0
        lis     %r30, 0x40DC            # 6.9, kept
        ori     %r30, %r30, 0xCCCD
        stw     %r30, 4(%r28)
        lis     %r29, 0x4188            # 17.0, kept
        stw     %r29, 8(%r28)
        lis     %r4, 0x804D
        lwz     %r0, 0x502C(%r4)
        stw     %r0, 0x30(%r28)
        li      %r0, 2
        stb     %r0, 0x4A(%r28)
        store_bits 0x3CF5C28F, 0x24
        stw     %r0, 0x28(%r28)
        position
        bl      gmMainLib_8015CF5C
        mr      %r27, %r3
        position
        bl      gm_801BEB8C
        clrlwi. %r0, %r3, 24
        beq     5f
        position
        bl      gmMainLib_8015CEFC
        cmplwi  %r3, 0
        beq     3f
        li      %r26, 60
        divwu   %r25, %r27, %r26        # whole seconds
        divwu   %r5, %r25, %r26
        divwu   %r6, %r5, %r26
        mullw   %r6, %r6, %r26
        subf    %r5, %r6, %r5
        addi    %r3, %r1, 24
        li      %r4, 2
        bl      mn_8022EA78
        divwu   %r6, %r25, %r26
        mullw   %r6, %r6, %r26
        subf    %r5, %r6, %r25
        addi    %r3, %r1, 20
        li      %r4, 2
        bl      mn_8022EA78
        mullw   %r5, %r25, %r26
        subf    %r5, %r5, %r27
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        stw     %r5, 12(%r1)
        lfd     %f1, 8(%r1)
        lfd     %f0, BIAS(%r2)
        fsubs   %f1, %f1, %f0
        lfs     %f0, NINETY_NINE(%r2)
        fmuls   %f1, %f0, %f1
        lfs     %f0, FIFTY_NINE(%r2)
        fdivs   %f1, %f1, %f0
        fctiwz  %f1, %f1
        stfd    %f1, 8(%r1)
        lwz     %r5, 12(%r1)
        addi    %r3, %r1, 16
        li      %r4, 2
        bl      mn_8022EA78
        addi    %r5, %r1, 24
        addi    %r6, %r1, 20
        addi    %r7, %r1, 16
        print   0x803F, -0x086C        # 0x803EF794
        b       9f
3:      lis     %r0, 0x4088            # 4.25
        stw     %r0, 0(%r28)
        stw     %r30, 4(%r28)
        stw     %r29, 8(%r28)
        li      %r0, 1
        stb     %r0, 0x49(%r28)
        addi    %r5, %r1, 24
        addi    %r6, %r1, 20
        addi    %r7, %r1, 16
        print   0x803F, -0x0860        # 0x803EF7A0
        b       9f
5:      position
        bl      gmMainLib_8015CEFC
        cmplwi  %r3, 0
        beq     6f
        mr      %r5, %r27
        print   0x804D, 0x5040
        b       9f
6:      li      %r0, 1
        stb     %r0, 0x49(%r28)
        print   0x803F, -0x0854        # 0x803EF7AC
9:      lmw     %r25, 36(%r1)
        leave   72
        pad_to  0x8024D7E0
