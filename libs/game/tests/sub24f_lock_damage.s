# The fighter's damage entry points written from their steps at their guest
# addresses, the lockstep oracle of their ports. 999.0 is read from a
# small-data double of the test's own (0x804D8268).

        .set    BASE, 0x8006CC30
        .set    Player_SetHPByIndex, 0x80034418
        .set    pl_8003EC9C, 0x8003EC9C
        .set    ftCo_800C8C84, 0x800C8C84
        .set    ftCommon_8007EA90, 0x8007EA90

        .include "sub24f_lock.inc"

        .text
.Lstart:
        func    Fighter_UnkTakeDamage_8006CC30, 0x8006CC30
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stfd    %f31, 32(%r1)
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        fmr     %f31, %f1
        bl      Fighter_TakeDamage_8006CC7C
        single_to_int %r4, %f31, 16, %f0
        mr      %r3, %r31
        call    ftCommon_8007EA90
        lwz     %r0, 44(%r1)
        lfd     %f31, 32(%r1)
        lwz     %r31, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        func    Fighter_TakeDamage_8006CC7C, 0x8006CC7C
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        fmr     %f31, %f1
        lbz     %r0, 0x2226(%r31)
        rlwinm. %r3, %r0, 29, 31, 31      # damage_immune
        beq     1f
        rlwinm. %r0, %r0, 28, 31, 31      # damage_gate_open
        beq     9f
1:      lfs     %f0, 0x1830(%r31)
        fadds   %f0, %f0, %f31
        stfs    %f0, 0x1830(%r31)
        lwz     %r0, 0x2028(%r31)
        cmplwi  %r0, 0
        beq     2f
        lwz     %r0, 0x202C(%r31)
        int_to_single %f1, %r0, 24, %r3, %f0
        fsubs   %f0, %f1, %f31
        single_to_int %r0, %f0, 16, %f0
        stw     %r0, 0x202C(%r31)
2:      lwz     %r0, 0x2034(%r31)
        cmplwi  %r0, 0
        beq     3f
        lwz     %r0, 0x2038(%r31)
        int_to_single %f1, %r0, 24, %r3, %f0
        fsubs   %f0, %f1, %f31
        single_to_int %r0, %f0, 16, %f0
        stw     %r0, 0x2038(%r31)
3:      lfs     %f1, 0x1830(%r31)
        lfd2    %f0, 0x804D8268
        fcmpo   %cr0, %f1, %f0
        ble     4f
        stfs    %f0, 0x1830(%r31)
4:      lfs     %f1, 0x1830(%r31)
        single_to_int %r5, %f1, 16, %f0
        lbz     %r3, 0x0C(%r31)
        lbz     %r0, 0x221F(%r31)
        rlwinm  %r4, %r0, 29, 31, 31      # is_sub_fighter
        call    Player_SetHPByIndex
        lbz     %r3, 0x0C(%r31)
        lbz     %r0, 0x221F(%r31)
        rlwinm  %r4, %r0, 29, 31, 31
        lfs     %f1, 0x1830(%r31)
        fmr     %f2, %f31
        call    pl_8003EC9C
        lwz     %r3, 0(%r31)
        call    ftCo_800C8C84
9:      lwz     %r0, 52(%r1)
        lfd     %f31, 40(%r1)
        lwz     %r31, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr
        traps_to 0x8006CDA4
