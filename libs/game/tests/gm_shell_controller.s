# The controller unit's readers, timer setter, rules, repeat routine,
# per-frame evaluation and template reset, and the single-player mode test
# of the mode unit, written from their steps at their guest addresses for
# the lockstep tests of their ports.

        .set    MAP_HI, 0x8048
        .set    MAP, -25552             # controller_map, 0x80479C30

        .globl  gm_GetButtonsPressed, gm_GetButtonsTriggered, gm_801A36C0, gm_801A36E0, gm_801A3714
        .globl  gm_801A3820, fn_801A396C, gm_EvaluateAllControllerInputs, gm_801A3E88

        .macro  record port, to
        mulli   %r0, \port, 48
        lis     \to, MAP_HI
        addi    \to, \to, MAP
        add     \to, \to, %r0
        .endm

        .macro  reader off
        record  %r3, %r4
        lwz     %r3, \off(%r4)
        lwz     %r4, \off + 4(%r4)
        blr
        .endm

        .section .t_controller, "ax"
gm_GetButtonsPressed:
        reader  0
        .org    0x801A36A0 - 0x801A3680
gm_GetButtonsTriggered:
        reader  8
        .org    0x801A36C0 - 0x801A3680
gm_801A36C0:
        reader  32

        .org    0x801A36E0 - 0x801A3680
gm_801A36E0:
        lis     %r5, MAP_HI
        addi    %r5, %r5, MAP
        cmplwi  %r3, 4
        bne     1f
        stw     %r4, 40(%r5)
        stw     %r4, 88(%r5)
        stw     %r4, 136(%r5)
        stw     %r4, 184(%r5)
        blr
1:      mulli   %r0, %r3, 48
        add     %r5, %r5, %r0
        stw     %r4, 40(%r5)
        blr

        .org    0x801A3714 - 0x801A3680
# r5:r6 the match mask, r7:r8 the bits added.
gm_801A3714:
        stwu    %r1, -40(%r1)
        record  %r3, %r3
        .irp    off, 0, 16, 8, 24
        lwz     %r9, \off(%r3)
        lwz     %r10, \off + 4(%r3)
        and     %r11, %r9, %r5
        and     %r12, %r10, %r6
        or.     %r0, %r11, %r12
        beq     1f
        or      %r9, %r9, %r7
        or      %r10, %r10, %r8
        stw     %r9, \off(%r3)
        stw     %r10, \off + 4(%r3)
1:
        .endr
        addi    %r1, %r1, 40
        blr

        .org    0x801A3820 - 0x801A3680
gm_801A3820:
        stwu    %r1, -40(%r1)
        record  %r3, %r3
        .irp    off, 0, 16
        lwz     %r9, \off(%r3)
        lwz     %r10, \off + 4(%r3)
        andc    %r11, %r5, %r9
        andc    %r12, %r6, %r10
        or.     %r0, %r11, %r12
        bne     1f
        or      %r9, %r9, %r7
        or      %r10, %r10, %r8
        stw     %r9, \off(%r3)
        stw     %r10, \off + 4(%r3)
1:
        .endr
        .irp    off, 8, 24
        lwz     %r9, 0(%r3)
        lwz     %r10, 4(%r3)
        andc    %r11, %r5, %r9
        andc    %r12, %r6, %r10
        or.     %r0, %r11, %r12
        bne     1f
        lwz     %r9, \off(%r3)
        lwz     %r10, \off + 4(%r3)
        and     %r11, %r5, %r9
        and     %r12, %r6, %r10
        or.     %r0, %r11, %r12
        beq     1f
        or      %r9, %r9, %r7
        or      %r10, %r10, %r8
        stw     %r9, \off(%r3)
        stw     %r10, \off + 4(%r3)
1:
        .endr
        addi    %r1, %r1, 40
        blr

        .org    0x801A396C - 0x801A3680
# r4 = the map, r3 = the port's record.
fn_801A396C:
        mulli   %r0, %r3, 48
        lis     %r4, MAP_HI
        addi    %r4, %r4, MAP
        add     %r3, %r4, %r0
        lwz     %r5, 8(%r3)
        lwz     %r6, 12(%r3)
        or.     %r0, %r5, %r6
        bne     1f
        lwz     %r0, 24(%r3)
        lwz     %r7, 28(%r3)
        or.     %r0, %r0, %r7
        beq     2f
1:      stw     %r5, 32(%r3)
        stw     %r6, 36(%r3)
        lhz     %r0, 0xF4(%r4)
        stw     %r0, 40(%r3)
        li      %r0, 0
        stw     %r0, 44(%r3)
        blr
2:      lwz     %r5, 44(%r3)
        lhz     %r0, 0xFC(%r4)
        cmpw    %r5, %r0
        bge     3f
        addi    %r5, %r5, 1
        stw     %r5, 44(%r3)
3:      lwz     %r8, 40(%r3)
        cmplwi  %r8, 0
        bne     4f
        lwz     %r6, 0(%r3)
        lwz     %r7, 4(%r3)
        stw     %r6, 32(%r3)
        stw     %r7, 36(%r3)
        lwz     %r5, 44(%r3)
        lhz     %r0, 0xFC(%r4)
        cmpw    %r5, %r0
        blt     5f
        lbz     %r0, 0xFE(%r4)
        stw     %r0, 40(%r3)
        blr
5:      lhz     %r0, 0xF8(%r4)
        cmpw    %r5, %r0
        bge     6f
        lbz     %r0, 0xF6(%r4)
        stw     %r0, 40(%r3)
        blr
6:      lbz     %r0, 0xFA(%r4)
        stw     %r0, 40(%r3)
        blr
4:      subi    %r8, %r8, 1
        stw     %r8, 40(%r3)
        li      %r0, 0
        stw     %r0, 32(%r3)
        stw     %r0, 36(%r3)
        blr

        .org    0x801A3A74 - 0x801A3680
# r31 = the port, r30 = its record, r29 = its pad status.
gm_EvaluateAllControllerInputs:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stmw    %r27, 52(%r1)
        li      %r31, 0
        lis     %r30, MAP_HI
        addi    %r30, %r30, MAP
        lis     %r29, 0x804C
        addi    %r29, %r29, 0x20BC      # TUL_PadCopyStatus
.Leval_port:
        li      %r4, 0
        lwz     %r0, 0(%r29)
        stw     %r4, 0(%r30)
        stw     %r0, 4(%r30)
        lwz     %r0, 8(%r29)
        stw     %r4, 8(%r30)
        stw     %r0, 12(%r30)
        lwz     %r0, 12(%r29)
        stw     %r4, 16(%r30)
        stw     %r0, 20(%r30)
        lwz     %r0, 16(%r29)
        stw     %r4, 24(%r30)
        stw     %r0, 28(%r30)
        .macro  rule fn, hi, lo, bit
        mr      %r3, %r31
        li      %r5, 0
        lis     %r6, \hi
        addi    %r6, %r6, \lo
        li      %r7, \bit
        li      %r8, 0
        bl      \fn
        .endm
        rule    gm_801A3714, 0, 0x1100, 1
        rule    gm_801A3714, 0, 0x200, 2
        rule    gm_801A3820, 0, 0x1060, 4
        rule    gm_801A3820, 0, 0x1160, 8
        rule    gm_801A3714, 1, 8, 16
        rule    gm_801A3714, 2, 4, 32
        rule    gm_801A3714, 4, 1, 64
        rule    gm_801A3714, 8, 2, 128
        lis     %r4, MAP_HI
        lwz     %r12, MAP + 0xF0(%r4)
        mr      %r3, %r31
        mtctr   %r12
        bctrl
        addi    %r31, %r31, 1
        addi    %r30, %r30, 48
        addi    %r29, %r29, 68
        cmplwi  %r31, 4
        blt     .Leval_port
        lis     %r3, MAP_HI
        addi    %r3, %r3, MAP
        li      %r0, 0
        .irp    off, 192, 196, 200, 204, 208, 212, 216, 220, 224, 228
        stw     %r0, \off(%r3)
        .endr
        li      %r4, 0
        mr      %r5, %r3
.Leval_or:
        .irp    off, 0, 8, 16, 24, 32
        lwz     %r6, \off + 192(%r3)
        lwz     %r7, \off(%r5)
        or      %r6, %r6, %r7
        stw     %r6, \off + 192(%r3)
        lwz     %r6, \off + 196(%r3)
        lwz     %r7, \off + 4(%r5)
        or      %r6, %r6, %r7
        stw     %r6, \off + 196(%r3)
        .endr
        addi    %r5, %r5, 48
        addi    %r4, %r4, 1
        cmplwi  %r4, 4
        blt     .Leval_or
        lmw     %r27, 52(%r1)
        lwz     %r0, 76(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr

        .org    0x801A3E88 - 0x801A3680
gm_801A3E88:
        lis     %r3, MAP_HI
        lis     %r4, 0x803E
        addi    %r3, %r3, MAP
        addi    %r4, %r4, -22648        # gm_803DA788$93
        li      %r0, 64
        mtctr   %r0
        subi    %r5, %r3, 4
        subi    %r6, %r4, 4
1:      lwzu    %r0, 4(%r6)
        stwu    %r0, 4(%r5)
        bdnz    1b
        lhz     %r0, 0xF4(%r3)
        stw     %r0, 40(%r3)
        stw     %r0, 88(%r3)
        stw     %r0, 136(%r3)
        stw     %r0, 184(%r3)
        stw     %r0, 232(%r3)
        lis     %r4, 0x801A
        addi    %r4, %r4, 0x396C
        stw     %r4, 0xF0(%r3)
        blr
        .org    0x801A3EF4 - 0x801A3680

# 0x801A4340: 1 for the single-player mode ids, by the low byte.
        .globl  gm_Is1PMode
        .section .t_modes, "ax"
gm_Is1PMode:
        clrlwi  %r3, %r3, 24
        cmplwi  %r3, 44
        bge     1f
        cmplwi  %r3, 32
        blt     2f
        li      %r4, 0x87F
        subi    %r0, %r3, 32
        srw     %r4, %r4, %r0
        b       3f
2:      lis     %r4, 0x1001
        subi    %r4, %r4, 0x7FC8        # 0x10008038
        srw     %r4, %r4, %r3
3:      clrlwi  %r3, %r4, 31
        blr
1:      li      %r3, 0
        blr
