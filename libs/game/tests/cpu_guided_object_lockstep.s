# The CPU steering of a kind-19 fighter's guided object, written from its
# steps; its callees are stand-ins of the test.
        .text
        .globl  ftCo_800B9504
        .set    K_SIGN, -0x7008         # single
        .set    K_NEAR, -0x6EF8         # double
        .set    K_SIGN_D, -0x6FF8       # double
        .set    K_ABOVE, -0x6FB4        # single

        .macro  push_pair cmd, arg
        mr      %r3, %r30
        li      %r4, \cmd
        li      %r5, \arg
        bl      ftCo_800B46B8
        .endm
        .macro  push_byte cmd
        mr      %r3, %r30
        li      %r4, \cmd
        bl      ftCo_800B463C
        .endm

ftCo_800B9504:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r31, 0x34(%r1)
        stw     %r30, 0x30(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x222C(%r3)
        cmplwi  %r31, 0
        bne     1f
        bl      ftCo_800A0C8C
        b       .Lexit
1:      lwz     %r0, 0x28(%r31)
        cmplwi  %r0, 0
        bne     2f
        lis     %r3, 0x804D
        ori     %r3, %r3, 0x3B74
        li      %r4, 979
        lis     %r5, 0x804D
        ori     %r5, %r5, 0x3B7C
        bl      __assert
2:      lwz     %r4, 0x28(%r31)
        lwz     %r3, 0x38(%r4)
        lwz     %r0, 0x3C(%r4)
        stw     %r3, 0x14(%r1)
        stw     %r0, 0x18(%r1)
        lwz     %r0, 0x40(%r4)
        stw     %r0, 0x1C(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 0x14
        bl      ftCo_800A4E8C
        cmplwi  %r3, 0
        bne     3f
        li      %r0, 0
        stw     %r0, 0x1ACC(%r30)
        lwz     %r0, 0x1AA4(%r30)
        stw     %r0, 0x1AA0(%r30)
        mr      %r3, %r30
        bl      ftCo_800A0C8C
        b       .Lexit
        # a = |T.x - x|, b = |P.x - x| against the sign bound
3:      lfs     %f3, 0xB0(%r30)
        lfs     %f1, 0xB0(%r3)
        lfs     %f0, K_SIGN(%r2)
        fsubs   %f2, %f1, %f3
        fcmpo   %cr0, %f2, %f0
        bge     4f
        fneg    %f2, %f2
4:      lfs     %f4, 0x14(%r1)
        fsubs   %f5, %f4, %f3
        fcmpo   %cr0, %f5, %f0
        bge     5f
        fneg    %f5, %f5
5:      fcmpo   %cr0, %f5, %f2
        bgt     .Lstop
        fsubs   %f6, %f4, %f1
        fcmpo   %cr0, %f6, %f0
        bge     6f
        fneg    %f6, %f6
6:      lfd     %f7, K_NEAR(%r2)
        fcmpo   %cr0, %f6, %f7
        bge     .Lsteer
        lfs     %f8, 0xB4(%r3)
        fadd    %f9, %f7, %f8
        lfs     %f10, 0x18(%r1)
        fsub    %f9, %f9, %f10
        lfd     %f11, K_SIGN_D(%r2)
        fcmpo   %cr0, %f9, %f11
        bge     7f
        fneg    %f9, %f9
7:      fcmpo   %cr0, %f9, %f7
        bge     .Lsteer
.Lstop: push_byte 0x04
        push_pair 0x80, 0
        push_pair 0x81, 0
        push_pair 0x8E, 1
        push_byte 0x7F
        b       .Lexit
.Lsteer:
        lfs     %f12, K_ABOVE(%r2)
        lfs     %f8, 0xB4(%r3)
        fadds   %f12, %f12, %f8
        lfs     %f10, 0x18(%r1)
        fcmpo   %cr0, %f12, %f10
        ble     .Ldown
        push_pair 0x81, 0x7F
        b       .Lend
.Ldown: push_pair 0x81, 0x81
.Lend:  push_byte 0x7F
.Lexit: lwz     %r0, 60(%r1)
        lwz     %r31, 0x34(%r1)
        lwz     %r30, 0x30(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
