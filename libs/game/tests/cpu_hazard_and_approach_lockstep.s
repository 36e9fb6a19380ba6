# The CPU player's moving-level, island hazard and airborne approach tests at
# their guest addresses, written from their steps; the constants in small
# data at r2.
        .globl  ftCo_800A1F98
        .globl  ftCo_800A2718
        .globl  ftCo_800A3234
        .text
        .set    ZERO, -0x100
        .set    ONE, -0xFC
        .set    FIVE, -0xF8
        .set    POINT_ONE, -0xF4
        .set    STEEP, -0xF0
        .set    MAGIC, -0xE8
        .set    STAGE_HI, 0x804A
        .set    STAGE_LO, 0xE750 - 0x10000

# y below stage 8's level now or after n frames.
ftCo_800A1F98:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f31, 48(%r1)
        stw     %r31, 44(%r1)
        mr      %r31, %r3
        fmr     %f31, %f1
        lis     %r4, STAGE_HI
        lwz     %r0, STAGE_LO(%r4)
        cmpwi   %r0, 8
        bne     2f
        addi    %r3, %r1, 16
        addi    %r4, %r1, 12
        bl      Ground_801C4368
        lfs     %f0, 16(%r1)
        fcmpo   %cr0, %f31, %f0
        blt     1f
        xoris   %r0, %r31, 0x8000
        stw     %r0, 36(%r1)
        lis     %r0, 0x4330
        stw     %r0, 32(%r1)
        lfd     %f1, 32(%r1)
        lfd     %f2, MAGIC(%r2)
        fsub    %f1, %f1, %f2
        frsp    %f1, %f1
        lfs     %f2, 12(%r1)
        lfs     %f0, 16(%r1)
        fmadds  %f1, %f2, %f1, %f0
        fcmpo   %cr0, %f31, %f1
        blt     1f
2:      li      %r3, 0
        b       3f
1:      li      %r3, 1
3:      lwz     %r0, 60(%r1)
        lfd     %f31, 48(%r1)
        lwz     %r31, 44(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr

        # cr0 eq when the f32 at \off(r31) is at most 5 and the stage is 20
        .macro  low_on_stage_20 off, skip
        lfs     %f1, \off(%r31)
        lfs     %f0, FIVE(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     \skip
        lis     %r4, STAGE_HI
        lwz     %r0, STAGE_LO(%r4)
        cmpwi   %r0, 20
        bne     \skip
        .endm

        .org    0x800A2718 - 0x800A1F98
# The island unsafe now: a live item of the hazard kinds on it, or the
# stage's hazard.
ftCo_800A2718:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        mr.     %r31, %r3
        beq     8f
        lis     %r4, 0x804D
        lwz     %r4, 0x782C(%r4)
        lwz     %r30, 0x24(%r4)
        b       2f
1:      lwz     %r29, 0x2C(%r30)
        mr      %r3, %r30
        bl      it_8026C1B4
        cmpwi   %r3, 0
        beq     3f
        mr      %r3, %r29
        bl      ftCo_800A5944
        cmpwi   %r3, 0
        beq     3f
        lwz     %r3, 0x4C4(%r29)
        bl      mpIsland_8005AB54
        cmplw   %r3, %r31
        beq     7f
3:      lwz     %r30, 8(%r30)
2:      cmplwi  %r30, 0
        bne     1b
        lis     %r4, STAGE_HI
        lwz     %r0, STAGE_LO(%r4)
        cmpwi   %r0, 8
        beq     4f
        cmpwi   %r0, 20
        beq     5f
        cmpwi   %r0, 10
        beq     6f
        b       8f
4:      li      %r3, 90
        lfs     %f1, 0x18(%r31)
        bl      ftCo_800A1F98
        cmpwi   %r3, 0
        bne     7f
        li      %r3, 90
        lfs     %f1, 0x0C(%r31)
        bl      ftCo_800A1F98
        cmpwi   %r3, 0
        bne     7f
        b       8f
5:      low_on_stage_20 0x18, 10f
        bl      Ground_801C5794
        cmpwi   %r3, 0
        bne     7f
10:     low_on_stage_20 0x0C, 8f
        bl      Ground_801C5794
        cmpwi   %r3, 0
        bne     7f
        b       8f
6:      mr      %r3, %r31
        bl      mpIsland_8005AC8C
        b       9f
7:      li      %r3, 1
        b       9f
8:      li      %r3, 0
9:      lwz     %r0, 60(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr

        .org    0x800A3234 - 0x800A1F98
# The airborne approach test.
ftCo_800A3234:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stfd    %f31, 72(%r1)
        stw     %r31, 84(%r1)
        mr      %r31, %r3
        lbz     %r0, 0x1B82(%r3)
        rlwinm. %r0, %r0, 31, 31, 31
        beq     1f
        lfs     %f1, 0xCC(%r3)
        lfs     %f0, POINT_ONE(%r2)
        fcmpo   %cr0, %f1, %f0
        mfcr    %r0
        rlwinm  %r3, %r0, 1, 31, 31
        b       9f
1:      lwz     %r0, 0xE0(%r3)
        cmpwi   %r0, 1
        bne     8f
        lfs     %f1, 0xCC(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bgt     8f
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 244
        beq     8f
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 14
        bne     2f
        lfs     %f1, 0x38(%r31)
        lfs     %f0, ONE(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     2f
        lwz     %r0, 0x1B04(%r31)
        cmpwi   %r0, 900
        blt     8f
2:      lfs     %f1, 0x1AE0(%r31)
        lfs     %f0, 0xB4(%r31)
        fsubs   %f1, %f1, %f0
        lfs     %f2, 0x1ADC(%r31)
        lfs     %f0, 0xB0(%r31)
        fsubs   %f2, %f2, %f0
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f2, %f0
        bge     3f
        fneg    %f2, %f2
3:      bl      lb_8000D008
        lfs     %f0, STEEP(%r2)
        fcmpo   %cr0, %f1, %f0
        blt     8f
        lfs     %f0, 0x2C(%r31)
        lfs     %f1, ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        lwz     %r0, 0x824(%r31)
        ble     4f
        andi.   %r0, %r0, 0x3F
        b       5f
4:      andi.   %r0, %r0, 0xFC0
5:      bne     7f
        lfs     %f1, 0x70C(%r31)
        lfs     %f0, 0x79C(%r31)
        fadds   %f1, %f1, %f0
        lfs     %f2, 0x710(%r31)
        lfs     %f0, 0x7A0(%r31)
        fadds   %f2, %f2, %f0
        lfs     %f3, 0x6F4(%r31)
        lfs     %f0, 0x79C(%r31)
        fadds   %f3, %f3, %f0
        lfs     %f4, 0x6F8(%r31)
        lfs     %f0, 0x7A0(%r31)
        fadds   %f4, %f4, %f0
        fmr     %f31, %f2
        li      %r0, -1
        stw     %r0, 16(%r1)
        li      %r0, 0
        stw     %r0, 8(%r1)
        addi    %r3, %r1, 44
        addi    %r4, %r1, 16
        addi    %r5, %r1, 12
        addi    %r6, %r1, 32
        li      %r7, -1
        li      %r8, -1
        li      %r9, -1
        li      %r10, 0
        lfs     %f5, ZERO(%r2)
        bl      mpCheckFloor
        cmpwi   %r3, 0
        beq     6f
        lwz     %r3, 16(%r1)
        bl      grTremlow_801EF844
        cmpwi   %r3, 0
        bne     6f
        lwz     %r3, 16(%r1)
        bl      grBramwick1_801FCAAC
        cmpwi   %r3, 0
        bne     6f
        lwz     %r3, 16(%r1)
        bl      grPelvorn_801E2D90
        cmpwi   %r3, 0
        bne     6f
        lwz     %r3, 16(%r1)
        bl      grDrennic_80206D10
        cmpwi   %r3, 0
        bne     6f
        b       8f
6:      lfs     %f0, 0x1AE0(%r31)
        fcmpo   %cr0, %f31, %f0
        mfcr    %r0
        rlwinm  %r3, %r0, 1, 31, 31
        b       9f
7:      li      %r3, 1
        b       9f
8:      li      %r3, 0
9:      lwz     %r0, 92(%r1)
        lfd     %f31, 72(%r1)
        lwz     %r31, 84(%r1)
        addi    %r1, %r1, 88
        mtlr    %r0
        blr
