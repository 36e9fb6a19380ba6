# The fighter's hitlag process written from its steps at its guest address,
# the lockstep oracle of its port (the GObj taken from the record's own
# word); 0.0 and 1.0 are the small-data singles at
# 0x804D8254 and 0x804D8250.

        .set    BASE, 0x8006A1BC
        .set    ZERO, 0x804D8254
        .set    ONE, 0x804D8250
        .set    Fighter_8006D10C, 0x8006D10C
        .set    Fighter_8006CFE0, 0x8006CFE0
        .set    ftCo_80090718, 0x80090718
        .set    ftCo_800C37A0, 0x800C37A0
        .set    Fighter_GrowthMushroomApply, 0x800D14E4
        .set    Fighter_ShrinkMushroomApply, 0x800D1E80
        .set    ft_800819A8, 0x800819A8

        .include "sub24f_lock.inc"

        # a countdown of the single at off(r30) by 1.0: cr0 eq when it ran
        # out this frame (then stored as 0.0), ne when it did not or was not running
        .macro  count_down off
        lfs     %f1, \off(%r30)
        lfs2    %f2, ZERO
        fcmpo   %cr0, %f1, %f2
        ble     .Lidle\@
        lfs2    %f0, ONE
        fsubs   %f0, %f1, %f0
        stfs    %f0, \off(%r30)
        fcmpo   %cr0, %f0, %f2
        cror    2, 0, 2
        bne     .Lend\@
        stfs    %f2, \off(%r30)
        b       .Lend\@
.Lidle\@:
        crclr   2
.Lend\@:
        .endm



        .text
.Lstart:
        func    Fighter_procHitlag, 0x8006A1BC
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r30, 16(%r1)
        lwz     %r30, 0x2C(%r3)
        bit     %r30, 0x221F, 28          # is_sleeping
        bne     .Lout
        count_down 0x1954
        bne     1f
        bit     %r30, 0x221A, 27          # hitlag_hold
        bne     1f
        bit     %r30, 0x2219, 0           # hitlag_wait_partner
        bne     1f
        lwz     %r3, 0(%r30)
        call    Fighter_8006D10C
1:      bit     %r30, 0x221A, 26          # hitlag_release_request
        beq     2f
        lwz     %r3, 0(%r30)
        call    Fighter_8006CFE0
        clear   %r30, 0x221A, 25
2:      count_down 0x195C
        bne     4f
        bit     %r30, 0x221A, 28          # hitlag_hold_callback
        beq     3f
        mr      %r3, %r30
        call    ftCo_80090718
        clear   %r30, 0x221A, 27
3:      lfs     %f1, 0x1954(%r30)
        lfs2    %f0, ZERO
        fcmpu   %cr0, %f1, %f0
        bne     5f
        bit     %r30, 0x2219, 0
        bne     5f
        lwz     %r3, 0(%r30)
        call    Fighter_8006D10C
5:      clear   %r30, 0x221A, 26
4:      lwz     %r3, 0(%r30)
        call    ftCo_800C37A0
6:      lwz     %r0, 0x200C(%r30)
        cmplwi  %r0, 0
        beq     7f
        lwz     %r3, 0(%r30)
        call    Fighter_GrowthMushroomApply
        lwz     %r3, 0x200C(%r30)
        subi    %r0, %r3, 1
        stw     %r0, 0x200C(%r30)
        b       6b
7:      lwz     %r0, 0x2010(%r30)
        cmplwi  %r0, 0
        beq     8f
        lwz     %r3, 0(%r30)
        call    Fighter_ShrinkMushroomApply
        lwz     %r3, 0x2010(%r30)
        subi    %r0, %r3, 1
        stw     %r0, 0x2010(%r30)
        b       7b
8:      lwz     %r3, 0(%r30)
        call    ft_800819A8
        lbz     %r0, 0x2219(%r30)
        rlwinm  %r3, %r0, 30, 31, 31
        rlwimi  %r0, %r3, 1, 30, 30       # hitlag_active_prev
        stb     %r0, 0x2219(%r30)
.Lout:
        lwz     %r0, 28(%r1)
        lwz     %r30, 16(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr
        traps_to 0x8006A360
