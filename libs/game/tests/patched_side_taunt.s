# The side-taunt entry as the guest has it, written from its steps; the
# playback code writes li r0, 0 over the debug level's load.
        .text
        .set    DB_LEVEL, 0x804D4A08 - 0x804DB6A0
        .globl  ftCo_800DEBD0
ftCo_800DEBD0:                          # 0x800DEBD0
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r0, DB_LEVEL(%r13)     # 0x800DEBE8: the patch site
        lwz     %r31, 0x2C(%r30)
        cmpwi   %r0, 3
        blt     2f
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 9
        bne     1f
        mr      %r3, %r30
        bl      ftQs_Init_8011B93C
1:      lwz     %r0, 4(%r31)
        cmpwi   %r0, 19
        bne     2f
        mr      %r3, %r30
        bl      ftQr_Init_801395C8
2:      lwz     %r0, 4(%r31)
        cmpwi   %r0, 4
        bne     3f
        mr      %r3, %r30
        li      %r4, 1
        bl      ftPv_SpecialN_800F5D04
3:      lwz     %r0, 0x18(%r31)
        cmpwi   %r0, 265
        ble     4f
        lwz     %r3, 0x1C(%r31)
        addi    %r3, %r3, 265 * 32
        b       5f
4:      lwz     %r3, 0x20(%r31)
        subfic  %r0, %r0, 265
        slwi    %r0, %r0, 5
        add     %r3, %r3, %r0
5:      lbz     %r0, 0x2218(%r31)
        rlwinm  %r0, %r0, 0, 25, 23
        stb     %r0, 0x2218(%r31)
        li      %r4, 264
        lfs     %f1, 0x2C(%r31)
        lfs     %f0, 0x804D9124 - 0x804DF9E0(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     6f
        mr      %r5, %r3
        mr      %r3, %r31
        lwz     %r4, 0(%r5)
        bl      ftData_80085FD4
        lwz     %r0, 8(%r3)
        li      %r4, 264
        cmpwi   %r0, 0
        beq     6f
        li      %r4, 265
6:      mr      %r3, %r30
        li      %r5, 0
        li      %r6, 0
        lfs     %f1, 0x804D9128 - 0x804DF9E0(%r2)
        lfs     %f2, 0x804D9118 - 0x804DF9E0(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        lwz     %r0, 0x24(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
