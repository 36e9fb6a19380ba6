# The open start facings of a match as guest code at their guest address,
# written from their steps (ordered compares, single subtractions, the kept
# distance taken from f26 for the first candidate), for the lockstep test of
# the port. The facing constants and thresholds are read through r2; the
# player-slot and stage callees are linked by address.

        .set    BASE, 0x8016DEEC
        .set    SDA2, 0x804DF9E0
        .set    Z, 0x804DA2C8 - SDA2
        .set    P, 0x804DA2AC - SDA2
        .set    N, 0x804DA2D8 - SDA2
        .set    TL, 0x804DA2DC - SDA2
        .set    TH, 0x804DA2E0 - SDA2
        .set    CONTROLLER, 0x8046B6A0

        .globl  fn_8016DEEC

# r3 = slot \reg's spawn point: its cue's byte, or the slot when that is -1.
        .macro  spawn_point reg
        mulli   %r0, \reg, 14
        add     %r5, %r29, %r0
        lbz     %r3, 0x3B(%r5)
        extsb   %r3, %r3
        cmpwi   %r3, -1
        bne     1f
        mr      %r3, \reg
1:
        .endm

fn_8016DEEC:
        stwu    %r1, -152(%r1)
        mflr    %r0
        stw     %r0, 156(%r1)
        stfd    %f31, 144(%r1)
        stfd    %f30, 136(%r1)
        stfd    %f29, 128(%r1)
        stfd    %f28, 120(%r1)
        stfd    %f27, 112(%r1)
        stfd    %f26, 104(%r1)
        stfd    %f25, 96(%r1)
        stmw    %r23, 60(%r1)
        lis     %r29, CONTROLLER@ha
        addi    %r29, %r29, CONTROLLER@l
        addi    %r26, %r1, 24
# Each present slot's spawn x.
        li      %r31, 0
.Lx_loop:
        mr      %r3, %r31
        bl      Player_GetPlayerSlotType
        cmpwi   %r3, 3
        beq     .Lx_next
        spawn_point %r31
        addi    %r4, %r1, 12
        bl      Stage_80224E64
        lfs     %f0, 12(%r1)
        slwi    %r0, %r31, 2
        stfsx   %f0, %r26, %r0
.Lx_next:
        addi    %r31, %r31, 1
        cmpwi   %r31, 6
        blt     .Lx_loop
        lfs     %f27, Z(%r2)
        lfs     %f31, N(%r2)
        lfs     %f30, P(%r2)
        lfs     %f29, TH(%r2)
        lfs     %f28, TL(%r2)
# Each open facing.
        li      %r31, 0
.Li_loop:
        mr      %r3, %r31
        bl      Player_GetPlayerSlotType
        cmpwi   %r3, 3
        beq     .Li_next
        mr      %r3, %r31
        bl      Player_GetFacingDirection
        fcmpo   %cr0, %f1, %f27
        bne     .Li_next
        li      %r30, -1
        li      %r28, 0
.Lj_loop:
        cmpw    %r28, %r31
        beq     .Lj_next
        mr      %r3, %r28
        bl      Player_GetPlayerSlotType
        cmpwi   %r3, 3
        beq     .Lj_next
        lbz     %r0, 0x24D0(%r29)
        cmplwi  %r0, 1
        bne     1f
        mr      %r3, %r28
        bl      Player_GetTeam
        mr      %r27, %r3
        mr      %r3, %r31
        bl      Player_GetTeam
        cmpw    %r27, %r3
        beq     .Lj_next
1:      cmpwi   %r30, -1
        bne     2f
        mr      %r30, %r28
        fmr     %f25, %f26
        b       .Lj_next
2:      slwi    %r0, %r31, 2
        lfsx    %f1, %r26, %r0
        slwi    %r0, %r28, 2
        lfsx    %f0, %r26, %r0
        fsubs   %f0, %f1, %f0
        fcmpo   %cr0, %f0, %f27
        bge     3f
        fneg    %f0, %f0
3:      fmr     %f26, %f0
        fcmpo   %cr0, %f25, %f26
        bge     .Lj_next
        mr      %r30, %r28
        fmr     %f25, %f26
.Lj_next:
        addi    %r28, %r28, 1
        cmpwi   %r28, 6
        blt     .Lj_loop
        cmpwi   %r30, -1
        bne     4f
        fmr     %f1, %f30
        b       .Lset
4:      slwi    %r0, %r30, 2
        lfsx    %f1, %r26, %r0
        slwi    %r0, %r31, 2
        lfsx    %f0, %r26, %r0
        fsubs   %f0, %f1, %f0
        fcmpo   %cr0, %f0, %f28
        bge     5f
        fmr     %f1, %f31
        b       .Lset
5:      fcmpo   %cr0, %f0, %f29
        ble     6f
        fmr     %f1, %f30
        b       .Lset
6:      mr      %r3, %r30
        bl      Player_GetFacingDirection
        fcmpo   %cr0, %f1, %f30
        bne     7f
        fmr     %f1, %f31
        b       .Lset
7:      mr      %r3, %r30
        bl      Player_GetFacingDirection
        fcmpo   %cr0, %f1, %f31
        bne     8f
        fmr     %f1, %f30
        b       .Lset
8:      fmr     %f1, %f30
.Lset:
        mr      %r3, %r31
        bl      Player_SetFacingDirection
.Li_next:
        addi    %r31, %r31, 1
        cmpwi   %r31, 6
        blt     .Li_loop
        lmw     %r23, 60(%r1)
        lfd     %f25, 96(%r1)
        lfd     %f26, 104(%r1)
        lfd     %f27, 112(%r1)
        lfd     %f28, 120(%r1)
        lfd     %f29, 128(%r1)
        lfd     %f30, 136(%r1)
        lfd     %f31, 144(%r1)
        lwz     %r0, 156(%r1)
        mtlr    %r0
        addi    %r1, %r1, 152
        blr
        .org    0x8016E124 - BASE
