# The CPU player's stick-influence commands as the guest has them, written
# from their steps, and the playback code that zeroes the two registers the
# dead-zone path pushes without setting them.
        .text
        .set    K0, 0x804D87D8 - 0x804DF9E0
        .set    K1, 0x804D8870 - 0x804DF9E0
        .set    K2, 0x804D8874 - 0x804DF9E0
        .set    K3, 0x804D8808 - 0x804DF9E0
        .set    K4, 0x804D888C - 0x804DF9E0
        .set    HALF, 0x804D8830 - 0x804DF9E0
        .set    THREE, 0x804D88C0 - 0x804DF9E0
        .macro  push cmd
        mr      %r3, %r29
        li      %r4, \cmd
        bl      ftCo_800B463C
        .endm
        .macro  push_value cmd, value
        mr      %r3, %r29
        li      %r4, \cmd
        \value
        bl      ftCo_800B46B8
        .endm
        .globl  ftCo_800AC5A0
ftCo_800AC5A0:                          # 0x800AC5A0
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r29, %r3               # 0x800AC5B8: the patch site
        addi    %r31, %r29, 0x1A88
        lbz     %r0, 0x221A(%r29)
        rlwinm. %r0, %r0, 0, 27, 27
        bne     1f
        lwz     %r0, 0x1C(%r31)
        stw     %r0, 0x18(%r31)
        push    10
        push    127
        b       9f
1:      lwz     %r4, 0x7C(%r31)         # the reaction test
        li      %r0, 120
        divw    %r3, %r4, %r0
        mullw   %r3, %r3, %r0
        subf    %r3, %r3, %r4
        lwz     %r0, 0x10(%r31)
        mulli   %r0, %r0, 12
        subfic  %r0, %r0, 120
        cmpw    %r3, %r0
        bgt     2f
        push_value 0x80, "li %r5, 0"
        push_value 0x81, "li %r5, 0"
        b       8f
2:      lfs     %f2, 0x8C(%r29)         # the vector's length
        lfs     %f3, 0x90(%r29)
        fmuls   %f0, %f3, %f3
        lfs     %f1, K0(%r2)
        fmadds  %f4, %f2, %f2, %f0
        fcmpo   %cr0, %f4, %f1
        ble     3f
        lfd     %f5, HALF(%r2)
        lfd     %f6, THREE(%r2)
        frsqrte %f0, %f4
        .rept   3
        fmul    %f7, %f5, %f0
        fmul    %f8, %f0, %f0
        fnmsub  %f8, %f4, %f8, %f6
        fmul    %f0, %f7, %f8
        .endr
        fmul    %f0, %f4, %f0
        frsp    %f0, %f0
        stfs    %f0, 12(%r1)
        lfs     %f4, 12(%r1)
3:      lfs     %f0, K1(%r2)            # the dead zone
        fcmpo   %cr0, %f4, %f0
        bge     4f
        lfs     %f0, K2(%r2)
        fcmpo   %cr0, %f4, %f0
        bgt     7f
4:      lfs     %f0, K3(%r2)            # a quarter turn of the vector
        fdivs   %f0, %f0, %f4
        fmuls   %f7, %f2, %f0
        fmuls   %f8, %f3, %f0
        lfs     %f9, K4(%r2)
        lfs     %f1, K0(%r2)
        fcmpo   %cr0, %f2, %f1
        ble     5f
        fneg    %f10, %f8
        fmuls   %f10, %f9, %f10
        fmuls   %f11, %f9, %f7
        b       6f
5:      fmuls   %f10, %f9, %f8
        fneg    %f11, %f7
        fmuls   %f11, %f9, %f11
6:      fctiwz  %f10, %f10
        stfd    %f10, 16(%r1)
        lwz     %r5, 20(%r1)
        fctiwz  %f11, %f11
        stfd    %f11, 24(%r1)
        lwz     %r30, 28(%r1)
7:      push_value 0x80, "nop"
        push_value 0x81, "mr %r5, %r30"
8:      lbz     %r0, 0xFA(%r31)
        rlwinm. %r0, %r0, 0, 25, 25
        beq     10f
        push    9
10:     push_value 0x8E, "li %r5, 1"
        push    127
9:      lwz     %r0, 0x34(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        # The injected code, copied where a test places it.
        .globl  zero_stick
zero_stick:
        mr      %r29, %r3
        li      %r5, 0
        li      %r30, 0
        .long   0
