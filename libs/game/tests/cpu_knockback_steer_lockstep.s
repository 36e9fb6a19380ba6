# The CPU player's stick steering across the knockback, written from its
# steps: the give-up without the status bit, the chance by level and
# counter, the speed with the inline square root, the window that leaves
# the stick words unset, the perpendicular stick and the R press.
        .text
        .set    ZERO, 0x804D87D8 - 0x804DF9E0
        .set    HALF, 0x804D8830 - 0x804DF9E0
        .set    THREE, 0x804D88C0 - 0x804DF9E0
        .set    WINHI, 0x804D8870 - 0x804DF9E0
        .set    WINLO, 0x804D8874 - 0x804DF9E0
        .set    UNIT, 0x804D8808 - 0x804DF9E0
        .set    SCALE, 0x804D888C - 0x804DF9E0

        .macro  newton
        fmul    %f7, %f4, %f4
        fmul    %f8, %f5, %f4
        fnmsub  %f7, %f3, %f7, %f6
        fmul    %f4, %f8, %f7
        .endm

        .globl  ftCo_800AC5A0
ftCo_800AC5A0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r29, %r3
        addi    %r31, %r3, 0x1A88
        lbz     %r0, 0x221A(%r29)
        rlwinm. %r0, %r0, 0, 27, 27
        bne     .Lchance
        lwz     %r0, 0x1AA4(%r29)
        stw     %r0, 0x1AA0(%r29)
        mr      %r3, %r29
        li      %r4, 0x0A
        bl      ftCo_800B463C
        mr      %r3, %r29
        li      %r4, 0x7F
        bl      ftCo_800B463C
        b       .Lend
.Lchance:
        lwz     %r3, 0x1B04(%r29)
        lis     %r4, 0x8889
        addi    %r4, %r4, -0x7777
        mulhw   %r0, %r4, %r3
        add     %r0, %r0, %r3
        srawi   %r0, %r0, 6
        srwi    %r4, %r0, 31
        add     %r0, %r0, %r4
        mulli   %r0, %r0, 120
        subf    %r0, %r0, %r3
        lwz     %r4, 0x1A98(%r29)
        mulli   %r4, %r4, 12
        subfic  %r4, %r4, 120
        cmpw    %r0, %r4
        bgt     .Lspeed
        mr      %r3, %r29
        li      %r4, 0x80
        li      %r5, 0
        bl      ftCo_800B46B8
        mr      %r3, %r29
        li      %r4, 0x81
        li      %r5, 0
        bl      ftCo_800B46B8
        b       .Lbutton
.Lspeed:
        lfs     %f1, 0x90(%r29)
        lfs     %f2, 0x8C(%r29)
        fmuls   %f0, %f1, %f1
        fmadds  %f3, %f2, %f2, %f0
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f3, %f0
        ble     .Lwindow
        frsqrte %f4, %f3
        lfd     %f5, HALF(%r2)
        lfd     %f6, THREE(%r2)
        newton
        newton
        newton
        fmul    %f4, %f3, %f4
        frsp    %f4, %f4
        stfs    %f4, 12(%r1)
        lfs     %f3, 12(%r1)
.Lwindow:
        lfs     %f0, WINHI(%r2)
        fcmpo   %cr0, %f0, %f3
        ble     .Ldirection
        lfs     %f0, WINLO(%r2)
        fcmpo   %cr0, %f0, %f3
        bge     .Ldirection
        b       .Lstick
.Ldirection:
        lfs     %f0, UNIT(%r2)
        fdivs   %f0, %f0, %f3
        fmuls   %f4, %f2, %f0
        fmuls   %f5, %f1, %f0
        lfs     %f6, ZERO(%r2)
        lfs     %f7, SCALE(%r2)
        fcmpo   %cr0, %f2, %f6
        ble     .Lother
        fmuls   %f8, %f7, %f4
        fneg    %f5, %f5
        fmuls   %f9, %f7, %f5
        fctiwz  %f8, %f8
        stfd    %f8, 16(%r1)
        fctiwz  %f9, %f9
        stfd    %f9, 24(%r1)
        lwz     %r5, 28(%r1)
        lwz     %r30, 20(%r1)
        b       .Lstick
.Lother:
        fmuls   %f8, %f7, %f5
        fneg    %f4, %f4
        fmuls   %f9, %f7, %f4
        fctiwz  %f8, %f8
        stfd    %f8, 16(%r1)
        fctiwz  %f9, %f9
        stfd    %f9, 24(%r1)
        lwz     %r5, 20(%r1)
        lwz     %r30, 28(%r1)
.Lstick:
        mr      %r3, %r29
        li      %r4, 0x80
        bl      ftCo_800B46B8
        mr      %r3, %r29
        li      %r4, 0x81
        mr      %r5, %r30
        bl      ftCo_800B46B8
.Lbutton:
        lbz     %r0, 0x1B82(%r29)
        rlwinm. %r0, %r0, 0, 25, 25
        beq     .Lwait
        mr      %r3, %r29
        li      %r4, 0x09
        bl      ftCo_800B463C
.Lwait:
        mr      %r3, %r29
        li      %r4, 0x8E
        li      %r5, 1
        bl      ftCo_800B46B8
        mr      %r3, %r29
        li      %r4, 0x7F
        bl      ftCo_800B463C
.Lend:
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
