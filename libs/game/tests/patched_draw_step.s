# The fighter's drawing step as the guest has it, written from its steps
# (the camera call at 0x80080E80, the patch site), and the playback code
# that places the root joint but keeps the fighter's position.
        .text
        .set    FILE, 0x804D3A94 - 0x804DB6A0
        .set    NULL_JOINT, 0x804D3A9C - 0x804DB6A0

        # __assert(the file, \line, \expression)
        .macro  assert_at line, expression_high, expression_low=
        addi    %r3, %r13, FILE
        li      %r4, \line
        \expression_high
        \expression_low
        bl      __assert
        .endm
        # a joint pass with the matrix buffer at \buffer, second-pass bit \second
        .macro  joint_pass buffer, second
        lbz     %r0, 0x21FC(%r30)
        rlwinm. %r0, %r0, 0, 31, 31
        beq     9f
        lbz     %r0, 0x221E(%r30)
        rlwinm. %r3, %r0, 0, 24, 24
        bne     9f
        rlwinm. %r0, %r0, 0, 29, 29
        bne     9f
        lbz     %r0, 0x2226(%r30)
        rlwinm. %r0, %r0, 0, 29, 29
        bne     9f
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 0
        bl      ftParts_800750C8
        mr      %r3, %r30
        li      %r4, 1
        li      %r5, 0
        bl      ftParts_800750C8
        mr      %r3, %r30
        li      %r4, 2
        li      %r5, 0
        bl      ftParts_800750C8
        mr      %r3, %r30
        li      %r4, 4
        li      %r5, 1
        bl      ftParts_800750C8
        lbz     %r0, 0x2223(%r30)
        li      %r3, 1
        rlwimi  %r0, %r3, 5, 26, 26
        stb     %r0, 0x2223(%r30)
        lbz     %r0, 0x2223(%r30)
        li      %r3, \second
        rlwimi  %r0, %r3, 4, 27, 27
        stb     %r0, 0x2223(%r30)
        mr      %r3, %r29
        bl      TUL_GObj_80390EB8
        mr      %r27, %r3
        mr      %r3, %r28
        addi    %r4, %r1, \buffer
        bl      ftDrawCommon_8008051C
        mr      %r4, %r3
        lwz     %r3, 0x28(%r28)
        mr      %r5, %r27
        li      %r6, 0
        bl      TUL_JObjDispAll
9:
        .endm

        .globl  ftDrawCommon_80080E18
ftDrawCommon_80080E18:                  # 0x80080E18
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0xA0(%r1)
        stmw    %r27, 0x8C(%r1)
        mr      %r28, %r3
        mr      %r29, %r4
        lwz     %r30, 0x2C(%r3)
        lbz     %r0, 0x221F(%r30)
        rlwinm. %r0, %r0, 0, 27, 27
        bne     exit
        mr      %r3, %r28
        bl      ftLib_UpdateScreenVisibility
        cmpwi   %r3, 0
        beq     exit
        bl      Camera_80031060
        cmpwi   %r3, 1
        beq     mode1
        bge     exit
        cmpwi   %r3, 0
        beq     mode0
        b       exit
mode1:  lbz     %r0, 0x2220(%r30)
        rlwinm. %r0, %r0, 0, 31, 31
        beq     passes
        mr      %r27, %r30
        lwz     %r31, 0x28(%r28)
        bl      Camera_800310B8         # 0x80080E80: the patch site
        bl      TUL_CObjGetInvViewingMtxPtr
        addi    %r4, %r27, 0x2350
        addi    %r5, %r27, 0xB0
        bl      PSMTXMultVec
        cmplwi  %r31, 0
        bne     1f
        assert_at 916, "addi %r5, %r13, NULL_JOINT"
1:      addi    %r6, %r27, 0xB0
        cmplwi  %r6, 0
        bne     2f
        assert_at 917, "lis %r5, 0x803C0EB0@ha", "addi %r5, %r5, 0x803C0EB0@l"
2:      lwz     %r3, 0xB0(%r27)
        lwz     %r0, 0xB4(%r27)
        stw     %r3, 0x38(%r31)
        stw     %r0, 0x3C(%r31)
        lwz     %r0, 0xB8(%r27)
        stw     %r0, 0x40(%r31)
        .org    0x80080EE4 - 0x80080E18
dirty:  lwz     %r0, 0x14(%r31)         # 0x80080EE4
        rlwinm. %r0, %r0, 0, 6, 6
        bne     passes
        cmplwi  %r31, 0
        bne     3f
        assert_at 564, "addi %r5, %r13, NULL_JOINT"
3:      lwz     %r0, 0x14(%r31)
        rlwinm. %r3, %r0, 0, 8, 8
        bne     4f
        rlwinm. %r0, %r0, 0, 25, 25
        bne     passes
4:      mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
passes: lwz     %r0, 0x5C8(%r30)
        cmplwi  %r0, 0
        beq     exit
        joint_pass 0x54, 0
        mr      %r3, %r28
        mr      %r4, %r29
        li      %r5, 1
        bl      ftDrawCommon_800805C8
        joint_pass 0x24, 1
        b       exit
mode0:  lbz     %r0, 0x2223(%r30)
        li      %r3, 0
        rlwimi  %r0, %r3, 4, 27, 27
        stb     %r0, 0x2223(%r30)
        lwz     %r0, 0x5C8(%r30)
        cmplwi  %r0, 0
        li      %r5, 1
        beq     5f
        li      %r5, 0
5:      mr      %r3, %r28
        mr      %r4, %r29
        bl      ftDrawCommon_800805C8
exit:   lmw     %r27, 0x8C(%r1)
        lwz     %r0, 0xA4(%r1)
        addi    %r1, %r1, 0xA0
        mtlr    %r0
        blr

        # The injected code, copied where a test places it.
        .globl  keep_fighter_pos
keep_fighter_pos:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0xE0(%r1)
        stmw    %r20, 0xB0(%r1)
        lis     %r12, 0x8003
        ori     %r12, %r12, 0x10B8
        mtctr   %r12
        bctrl
        lis     %r12, 0x8036
        ori     %r12, %r12, 0x9808
        mtctr   %r12
        bctrl
        addi    %r4, %r30, 0x2350
        addi    %r5, %r1, 0x80
        lis     %r12, 0x8034
        ori     %r12, %r12, 0x2AA8
        mtctr   %r12
        bctrl
        lwz     %r3, 0x80(%r1)
        stw     %r3, 0x38(%r31)
        lwz     %r3, 0x84(%r1)
        stw     %r3, 0x3C(%r31)
        lwz     %r3, 0x88(%r1)
        stw     %r3, 0x40(%r31)
        lmw     %r20, 0xB0(%r1)
        lwz     %r0, 0xE4(%r1)
        addi    %r1, %r1, 0xE0
        mtlr    %r0
        lis     %r12, 0x8008
        ori     %r12, %r12, 0x0EE4
        mtctr   %r12
        bctr
        nop
        .long   0
