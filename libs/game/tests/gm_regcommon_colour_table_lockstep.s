# The opponents' costume table, written from its steps at its guest address:
# the same-kind clashes marked, then the lowest free costume per undecided
# opponent, with the report and the assertion when none is left.
        .text
        .globl  gmRegSetupEnemyColorTable
gmRegSetupEnemyColorTable:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r24, 24(%r1)
        mr      %r25, %r3
        mr      %r24, %r4
        mr      %r27, %r5
        mr      %r28, %r6
        bl      gm_GetNumCostumesForCKind
        # clash marking
        extsb   %r7, %r25
        clrlwi  %r6, %r24, 24
        li      %r0, 255
        lbz     %r5, 0(%r27)
        extsb   %r5, %r5
        cmpwi   %r5, 33
        beq     1f
        cmpw    %r5, %r7
        bne     1f
        lbz     %r5, 0(%r28)
        cmplw   %r5, %r6
        bne     1f
        stb     %r0, 0(%r28)
1:      addi    %r4, %r27, 1
        lbz     %r5, 0(%r4)
        extsb   %r5, %r5
        cmpwi   %r5, 33
        beq     2f
        cmpw    %r5, %r7
        bne     2f
        addi    %r8, %r28, 1
        lbz     %r5, 0(%r8)
        cmplw   %r5, %r6
        bne     2f
        stb     %r0, 0(%r8)
2:      lbz     %r5, 1(%r4)
        extsb   %r5, %r5
        cmpwi   %r5, 33
        beq     3f
        cmpw    %r5, %r7
        bne     3f
        addi    %r8, %r28, 2
        lbz     %r5, 0(%r8)
        cmplw   %r5, %r6
        bne     3f
        stb     %r0, 0(%r8)
        # costume search
3:      lis     %r4, 0x803D
        lis     %r5, 0x803D
        clrlwi  %r31, %r24, 24
        mr      %r26, %r27
        clrlwi  %r30, %r3, 24
        lis     %r24, 0x803D
        addi    %r24, %r24, 0x7A08
        lis     %r25, 0x803D
        addi    %r25, %r25, 0x7A40
        li      %r29, 0
.Lnext:
        lbz     %r0, 0(%r26)
        cmplwi  %r0, 33
        beq     .Lstep
        add     %r5, %r28, %r29
        lbz     %r0, 0(%r5)
        cmplwi  %r0, 255
        bne     .Lstep
        mtctr   %r30
        li      %r6, 0
        cmpwi   %r30, 0
        ble     .Lcheck
.Lcandidate:
        cmplw   %r31, %r6
        beq     .Lanother
        li      %r0, 0
        cmpwi   %r29, 0
        beq     .Lfirst
        lbz     %r0, 0(%r27)
        cmplwi  %r0, 33
        beq     .Lfirst
        lbz     %r0, 0(%r28)
        cmplw   %r0, %r6
        bne     .Lfirst
        li      %r7, 0
        b       .Ltake
.Lfirst:
        li      %r0, 1
        addi    %r3, %r28, 1
        addi    %r4, %r27, 1
        cmpwi   %r29, 1
        beq     .Lsecond
        lbz     %r0, 0(%r4)
        cmplwi  %r0, 33
        beq     .Lsecond
        lbz     %r0, 0(%r3)
        cmplw   %r0, %r6
        bne     .Lsecond
        li      %r7, 0
        b       .Ltake
.Lsecond:
        li      %r0, 2
        li      %r7, 1
        addi    %r3, %r28, 2
        addi    %r4, %r27, 2
        cmpwi   %r29, 2
        beq     .Ltake
        lbz     %r0, 0(%r4)
        cmplwi  %r0, 33
        beq     .Ltake
        lbz     %r0, 0(%r3)
        cmplw   %r0, %r6
        bne     .Ltake
        li      %r7, 0
.Ltake:
        cmpwi   %r7, 0
        beq     .Lanother
        stb     %r6, 0(%r5)
        b       .Lcheck
.Lanother:
        addi    %r6, %r6, 1
        bdnz    .Lcandidate
.Lcheck:
        lbz     %r0, 0(%r5)
        cmplwi  %r0, 255
        bne     .Lstep
        mr      %r3, %r24
        crclr   6
        bl      OSReport
        mr      %r3, %r25
        li      %r4, 218
        addi    %r5, %r13, -0x7650
        bl      __assert
.Lstep:
        addi    %r29, %r29, 1
        addi    %r26, %r26, 1
        cmpwi   %r29, 3
        blt     .Lnext
        lmw     %r24, 24(%r1)
        lwz     %r0, 60(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
