# The damage unit's leaf functions written from their steps at their guest
# addresses: the damage level of a hit-stun value, the launch velocity
# replaced or merged, the air-motion test and the absorb test. The zero
# they compare with is read from the small-data constants.
        .text
        .globl  ftCo_8008D8E8
ftCo_8008D8E8:
        lwz     %r4, -0x514C(%r13)
        lfs     %f0, 0x158(%r4)
        fcmpo   %cr0, %f1, %f0
        li      %r3, 0
        bltlr
        lwz     %r4, -0x514C(%r13)
        lfs     %f0, 0x15C(%r4)
        fcmpo   %cr0, %f1, %f0
        li      %r3, 1
        bltlr
        lwz     %r4, -0x514C(%r13)
        lfs     %f0, 0x160(%r4)
        fcmpo   %cr0, %f1, %f0
        li      %r3, 2
        bltlr
        li      %r3, 3
        blr

        .org    0x324
        .globl  ftCo_Damage_CalcVel
ftCo_Damage_CalcVel:
        lwz     %r4, -0x514C(%r13)
        lwz     %r0, 0x18AC(%r3)
        lwz     %r4, 0xFC(%r4)
        cmpw    %r0, %r4
        bge     1f
        stfs    %f1, 0x8C(%r3)
        stfs    %f2, 0x90(%r3)
        blr
1:      lfs     %f3, 0x8C(%r3)
        lfs     %f4, 0x90(%r3)
        lfs     %f5, -0x750C(%r2)
        fmuls   %f0, %f3, %f1
        fcmpo   %cr0, %f0, %f5
        bge     2f
        fadds   %f0, %f3, %f1
        stfs    %f0, 0x8C(%r3)
        b       3f
2:      fabs    %f0, %f1
        fabs    %f6, %f3
        fcmpo   %cr0, %f0, %f6
        ble     3f
        stfs    %f1, 0x8C(%r3)
3:      fmuls   %f0, %f4, %f2
        fcmpo   %cr0, %f0, %f5
        bge     4f
        fadds   %f0, %f4, %f2
        stfs    %f0, 0x90(%r3)
        blr
4:      fabs    %f0, %f2
        fabs    %f6, %f4
        fcmpo   %cr0, %f0, %f6
        blelr
        stfs    %f2, 0x90(%r3)
        blr

        .org    0xBB0
        .globl  ftCo_Damage_CheckAirMotion
ftCo_Damage_CheckAirMotion:
        lwz     %r5, 0x10(%r3)
        subi    %r4, %r5, 25
        cmplwi  %r4, 13
        ble     1f
        cmpwi   %r5, 236
        beq     1f
        li      %r3, 0
        blr
1:      lwz     %r4, -0x514C(%r13)
        lbz     %r0, 0x680(%r3)
        lwz     %r5, 0x18C(%r4)
        cmpw    %r0, %r5
        ble     2f
        li      %r3, 0
        blr
2:      lbz     %r0, 0x684(%r3)
        lwz     %r5, 0x1C(%r4)
        li      %r3, 1
        cmpw    %r0, %r5
        bgelr
        li      %r3, 0
        blr

        .org    0x109C
        .globl  ftCo_8008E984
ftCo_8008E984:
        lfs     %f1, 0x1850(%r3)
        lfs     %f0, -0x750C(%r2)
        lbz     %r0, 0x221A(%r3)
        fcmpu   %cr0, %f1, %f0
        lfs     %f2, 0x18A8(%r3)
        li      %r3, 1
        beqlr
        rlwinm. %r4, %r0, 0, 26, 26
        li      %r3, 0
        beqlr
        rlwinm. %r4, %r0, 0, 27, 27
        beqlr
        lwz     %r4, -0x514C(%r13)
        lfs     %f0, 0x140(%r4)
        fadds   %f0, %f2, %f0
        fcmpo   %cr0, %f1, %f0
        bgelr
        li      %r3, 1
        blr
