# The burial, the Bury timers, the rise of the buried box and the buried
# collision at their guest addresses, written from their steps, with the
# unit's constants at their guest addresses.
        .globl  ftCo_800C0D0C
        .globl  ftCo_Bury_Anim
        .globl  ftCo_Bury_Phys
        .globl  ftCo_Bury_Coll
        .globl  ftCo_BuryWait_Anim
        .text
        .set    BASE, 0x800C0D0C
        .set    cd, -0x514C
        .set    bias, -0x6DB0
        .set    k0, -0x6DA8
        .set    k1, -0x6DA4
        .include "sub24d_guest.inc"
        .include "ft_status_hold_macros.inc"

        # a byte read-modify-write setting \mask of fp +\at
        .macro  set_bit at, mask
        lbz     %r0, \at(%r30)
        ori     %r0, %r0, \mask
        stb     %r0, \at(%r30)
        .endm

start:
ftCo_800C0D0C:
        enter   96
        stfd    %f31, 88(%r1)
        stw     %r31, 84(%r1)
        stw     %r30, 80(%r1)
        stw     %r29, 76(%r1)
        stw     %r28, 72(%r1)
        mr      %r29, %r3
        lwz     %r30, 0x2C(%r3)
        bl      ftCommon_8007DB58
        mr      %r3, %r29
        bl      ftCo_8009750C
        mr      %r3, %r29
        bl      ftCo_800DD168
        mr      %r3, %r29
        li      %r4, -1
        lfs     %f1, k0(%r2)
        bl      ftCo_8008DCE0
        mr      %r3, %r30
        bl      ftCommon_8007D7FC
        mr      %r3, %r29
        li      %r4, 294
        li      %r5, 0x1080
        li      %r6, 0
        lfs     %f1, k0(%r2)
        lfs     %f2, k1(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        mr      %r3, %r29
        bl      ftCommon_8007E2FC
        lbz     %r3, 0xC(%r30)
        bl      Player_80033BB8
        addi    %r0, %r3, 1
        lis     %r28, 0x4330
        xoris   %r0, %r0, 0x8000
        stw     %r0, 68(%r1)
        stw     %r28, 64(%r1)
        lfd     %f1, 64(%r1)
        lfd     %f0, bias(%r2)
        fsubs   %f1, %f1, %f0
        lwz     %r3, cd(%r13)
        lfs     %f0, 0x608(%r3)
        fsubs   %f1, %f0, %f1
        lfs     %f0, 0x604(%r3)
        fmuls   %f31, %f0, %f1
        lbz     %r3, 0xC(%r30)
        bl      Player_GetHandicap
        xoris   %r0, %r3, 0x8000
        stw     %r0, 60(%r1)
        stw     %r28, 56(%r1)
        lfd     %f1, 56(%r1)
        lfd     %f0, bias(%r2)
        fsubs   %f1, %f1, %f0
        lwz     %r3, cd(%r13)
        lfs     %f0, 0x600(%r3)
        fsubs   %f2, %f0, %f1
        lfs     %f1, 0x5FC(%r3)
        lfs     %f0, 0x5F8(%r3)
        fmadds  %f0, %f1, %f2, %f0
        fadds   %f0, %f0, %f31
        lfs     %f1, 0x1830(%r30)
        lfs     %f2, 0x60C(%r3)
        fmadds  %f1, %f1, %f2, %f0
        mr      %r3, %r30
        li      %r4, 0
        bl      ftCommon_InitGrab
        mr      %r3, %r30
        li      %r4, 511
        bl      ftCommon_8007E2F4
        set_bit 0x221D, 0x04
        set_bit 0x2220, 0x10
        set_bit 0x2224, 0x08
        lwz     %r3, cd(%r13)
        lwz     %r0, 0x5F4(%r3)
        stw     %r0, 0x2340(%r30)
        lwz     %r0, 0x83C(%r30)
        stw     %r0, 0x2360(%r30)
        mr      %r3, %r30
        addi    %r4, %r30, 0x2344
        bl      ft_80084CB0
        lwz     %r3, 0x5E8(%r30)
        lwz     %r3, 0(%r3)
        li      %r4, 0
        addi    %r5, %r1, 32
        bl      lb_8000B1CC
        mr      %r3, %r30
        li      %r4, 4
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r30)
        rlwinm  %r0, %r3, 4, 0, 27
        lwzx    %r3, %r4, %r0
        li      %r4, 0
        addi    %r5, %r1, 20
        bl      lb_8000B1CC
        lwz     %r3, cd(%r13)
        lwz     %r0, 0x5F4(%r3)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 52(%r1)
        stw     %r28, 48(%r1)
        lfd     %f1, 48(%r1)
        lfd     %f0, bias(%r2)
        fsubs   %f2, %f1, %f0
        lfs     %f1, 24(%r1)
        lfs     %f0, 36(%r1)
        fsubs   %f0, %f1, %f0
        fdivs   %f0, %f0, %f2
        stfs    %f0, 0x235C(%r30)
        lwz     %r0, 0xB0(%r30)
        stw     %r0, 0x2364(%r30)
        lwz     %r0, 0xB4(%r30)
        stw     %r0, 0x2368(%r30)
        lwz     %r0, 0xB8(%r30)
        stw     %r0, 0x236C(%r30)
        li      %r3, 1095
        mr      %r4, %r29
        addi    %r5, %r30, 0xB0
        addi    %r6, %r30, 0x38
        crclr   6
        bl      efSync_Spawn
        set_bit 0x2219, 0x80
        lwz     %r0, 100(%r1)
        lfd     %f31, 88(%r1)
        lwz     %r31, 84(%r1)
        lwz     %r30, 80(%r1)
        lwz     %r29, 76(%r1)
        lwz     %r28, 72(%r1)
        mtlr    %r0
        addi    %r1, %r1, 96
        blr

        pad_to  0x800C0F34
ftCo_Bury_Anim:
        open    32
        hold_step 0x610, k0
        bne     1f
        mr      %r3, %r30
        bl      ftCo_800C13BC
1:      lwz     %r3, 0x2340(%r31)
        addi    %r0, %r3, -1
        stw     %r0, 0x2340(%r31)
        cmpwi   %r0, 0
        bne     9f
        mr      %r3, %r30
        bl      ftCo_800C124C
9:      close   32

        pad_to  0x800C1194
ftCo_Bury_Phys:
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0x2358(%r4)
        lfs     %f0, 0x2350(%r4)
        fcmpo   %cr0, %f1, %f0
        blt     1f
        fmr     %f1, %f0
1:      lfs     %f2, 0x2348(%r4)
        lfs     %f0, 0x235C(%r4)
        fadds   %f0, %f2, %f0
        stfs    %f0, 0x2348(%r4)
        lfs     %f2, k1(%r2)
        fadds   %f0, %f2, %f0
        fcmpo   %cr0, %f1, %f0
        bgelr
        fsubs   %f0, %f1, %f2
        stfs    %f0, 0x2348(%r4)
        blr

        pad_to  0x800C11E4
ftCo_Bury_Coll:
        open    32
        addi    %r4, %r31, 0x2344
        bl      ft_80082888
        cmpwi   %r3, 0
        beq     1f
        lwz     %r3, 0x2360(%r31)
        lwz     %r0, 0x83C(%r31)
        cmplw   %r3, %r0
        bne     1f
        bl      Ground_801C5700
        cmpwi   %r3, 0
        beq     9f
1:      mr      %r3, %r30
        bl      ftCo_800C13BC
9:      close   32

        pad_to  0x800C12D8
ftCo_BuryWait_Anim:
        open    24
        hold_step 0x610, k0
        bne     9f
        mr      %r3, %r30
        bl      ftCo_800C13BC
9:      close   24
