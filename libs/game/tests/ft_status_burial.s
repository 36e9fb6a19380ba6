# The stage-device and surface hits with their cooldowns, the burial test,
# the burial, the Bury timers, the bury effect's callback, the rise of the
# buried box, the buried collision, the pop-out and the BuryJump callbacks at their guest addresses, written from
# their steps, with the unit's constants at their guest addresses (the
# tests place the byte conversion bias at r2 +0x1020).
        .globl  ftCo_800C0874
        .globl  ftCo_800C08A0
        .globl  ftCo_800C09B4
        .globl  ftCo_800C0A28
        .globl  ftCo_800C0A98
        .globl  ftCo_800C0B20
        .globl  ftCo_800C0C88
        .globl  ftCo_800C0CB8
        .globl  ftCo_800C0FCC
        .globl  ftCo_800C0D0C
        .globl  ftCo_Bury_Anim
        .globl  ftCo_Bury_Phys
        .globl  ftCo_Bury_Coll
        .globl  ftCo_800C124C
        .globl  ftCo_BuryWait_Anim
        .globl  ftCo_800C13BC
        .globl  ftCo_BuryJump_Anim
        .globl  ftCo_BuryJump_IASA
        .globl  ftCo_BuryJump_Phys
        .globl  ftCo_BuryJump_Coll
        .text
        .set    BASE, 0x800C0874
        .set    ubias, 0x1020
        .set    cd, -0x514C
        .set    bias, -0x6DB0
        .set    k0, -0x6DA8
        .set    k1, -0x6DA4
        .include "sub24d_guest.inc"
        .include "ft_status_macros.inc"

        # a byte read-modify-write setting \mask of fp +\at
        .macro  set_bit at, mask
        lbz     %r0, \at(%r30)
        ori     %r0, %r0, \mask
        stb     %r0, \at(%r30)
        .endm

        # bit 0 of r5 = the stage id in r6 (at most 39) in the mask of the
        # stages whose device cooldown runs
        .macro  cooldown_stage
        cmplwi  %r6, 32
        li      %r5, 0x81
        bge     110f
        lis     %r5, 0x4000
        ori     %r5, %r5, 0x0110
        b       111f
110:    subi    %r6, %r6, 32
111:    srw     %r5, %r5, %r6
        andi.   %r5, %r5, 1
        .endm

        # f1 = the unsigned word at \reg +4 as a single, through r1 +\slot
        .macro  damage_of reg, slot
        lwz     %r0, 4(\reg)
        lis     %r4, 0x4330
        stw     %r0, \slot + 4(%r1)
        stw     %r4, \slot(%r1)
        lfd     %f1, \slot(%r1)
        lfd     %f0, ubias(%r2)
        fsubs   %f1, %f1, %f0
        .endm

        # the hit on the hurt capsules and the score: r31 the fighter, r30
        # the hit record, \type, \device the registers or values of the
        # hit-record call, the damage at r1 +\damage, the record copy at
        # r1 +\copy
        .macro  apply_hit type_reg, type_li, device, damage, copy
        mr      %r3, %r31
        addi    %r4, %r1, \damage
        bl      ftColl_80076640
        cmpwi   %r3, 0
        beq     112f
        li      %r3, 3
        \type_li
        \device
        mr      %r6, %r30
        mr      %r7, %r31
        addi    %r8, %r31, 0x11A0
        bl      ftColl_80076764
        addi    %r3, %r1, \copy
        mr      %r4, %r30
        bl      lbColl_80008D30
        mr      %r3, %r31
        addi    %r4, %r31, 0x11A0
        addi    %r5, %r1, \copy
        bl      ftColl_80078384
112:    lbz     %r3, 0xC(%r31)
        lbz     %r0, 0x221F(%r31)
        rlwinm  %r4, %r0, 29, 31, 31
        \type_reg
        lfs     %f1, \damage(%r1)
        bl      pl_8003EC30
        .endm

        # the joint N (r30) marked dirty unless it need not be
        .macro  mark_dirty
        cmplwi  %r30, 0
        beq     114f
        lwz     %r0, 0x14(%r30)
        rlwinm. %r3, %r0, 0, 6, 6
        bne     114f
        rlwinm. %r3, %r0, 0, 8, 8
        bne     113f
        rlwinm. %r3, %r0, 0, 25, 25
        bne     114f
113:    mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
114:
        .endm

        # __assert (0x804D3C20, \line, \text) unless cr0 "ne"
        .macro  assert_at line, text_hi, text_lo
        bne     115f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3C20
        li      %r4, \line
        lis     %r5, \text_hi
        addi    %r5, %r5, \text_lo
        bl      __assert
115:
        .endm

start:
ftCo_800C0874:
        enter   8
        cmpwi   %r5, 2
        bne     1f
        bl      ftCo_8009EB18
1:      leave   8

        pad_to  0x800C08A0
ftCo_800C08A0:
        enter   376
        stw     %r31, 372(%r1)
        stw     %r30, 368(%r1)
        stw     %r29, 364(%r1)
        stw     %r28, 360(%r1)
        lwz     %r31, 0x2C(%r3)
        mr      %r29, %r4
        mr      %r30, %r5
        mr      %r28, %r6
        damage_of %r30, 16
        mr      %r3, %r31
        li      %r4, 0
        bl      ftColl_800765F0
        stfs    %f1, 336(%r1)
        cmpwi   %r28, 3
        lwz     %r3, cd(%r13)
        bne     1f
        lwz     %r0, 0x5E4(%r3)
        stw     %r0, 0x232C(%r31)
        b       2f
1:      cmpwi   %r28, 1
        bne     2f
        lwz     %r0, 0x5DC(%r3)
        stw     %r0, 0x2328(%r31)
2:      apply_hit "mr %r5, %r28", "mr %r4, %r28", "mr %r5, %r29", 336, 28
        lwz     %r31, 372(%r1)
        lwz     %r30, 368(%r1)
        lwz     %r29, 364(%r1)
        lwz     %r28, 360(%r1)
        leave   376

        pad_to  0x800C09B4
ftCo_800C09B4:
        lwz     %r4, 0x2C(%r3)
        lis     %r5, 0x804A
        lwz     %r0, -0x18B0(%r5)
        stw     %r0, 0x2324(%r4)
        li      %r0, 0
        stw     %r0, 0x2328(%r4)
        lwz     %r6, 0x2324(%r4)
        cmplwi  %r6, 39
        bgtlr
        cooldown_stage
        beqlr
        li      %r0, 0
        stw     %r0, 0x232C(%r4)
        blr

        pad_to  0x800C0A28
ftCo_800C0A28:
        lwz     %r4, 0x2C(%r3)
        cmpwi   %r5, 3
        bne     1f
        lwz     %r0, 0x232C(%r4)
        cmpwi   %r0, 0
        li      %r3, 0
        bnelr
        li      %r3, 1
        blr
1:      cmpwi   %r5, 2
        li      %r3, 1
        bnelr
        li      %r3, 0
        lwz     %r0, 0x232C(%r4)
        cmpwi   %r0, 0
        bnelr
        lwz     %r0, 0x10(%r4)
        cmpwi   %r0, 293
        beqlr
        lhz     %r0, 0x1A6A(%r4)
        rlwinm. %r0, %r0, 0, 26, 26
        bnelr
        lbz     %r0, 0x2224(%r4)
        rlwinm. %r0, %r0, 0, 26, 26
        bnelr
        li      %r3, 1
        blr

        pad_to  0x800C0A98
ftCo_800C0A98:
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0x2328(%r4)
        cmpwi   %r3, 0
        beq     1f
        addi    %r0, %r3, -1
        stw     %r0, 0x2328(%r4)
1:      lwz     %r6, 0x2324(%r4)
        cmplwi  %r6, 39
        bgtlr
        cooldown_stage
        beqlr
        lwz     %r3, 0x232C(%r4)
        cmpwi   %r3, 0
        beqlr
        addi    %r0, %r3, -1
        stw     %r0, 0x232C(%r4)
        blr

        pad_to  0x800C0B20
ftCo_800C0B20:
        enter   360
        stw     %r31, 356(%r1)
        stw     %r30, 352(%r1)
        stw     %r29, 348(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2328(%r31)
        cmpwi   %r0, 0
        bne     9f
        li      %r30, 0
        lwz     %r29, 0x824(%r31)
        rlwinm. %r0, %r29, 0, 15, 16
        beq     1f
        lwz     %r3, 0x83C(%r31)
        bl      Ground_801C5700
        mr      %r30, %r3
1:      rlwinm. %r0, %r29, 0, 17, 18
        beq     2f
        lwz     %r3, 0x878(%r31)
        bl      Ground_801C5700
        mr      %r30, %r3
2:      andi.   %r0, %r29, 0xFC0
        beq     3f
        lwz     %r3, 0x864(%r31)
        bl      Ground_801C5700
        mr      %r30, %r3
3:      andi.   %r0, %r29, 0x3F
        beq     4f
        lwz     %r3, 0x850(%r31)
        bl      Ground_801C5700
        mr      %r30, %r3
4:      cmplwi  %r30, 0
        beq     9f
        damage_of %r30, 336
        mr      %r3, %r31
        li      %r4, 0
        bl      ftColl_800765F0
        stfs    %f1, 20(%r1)
        lwz     %r3, cd(%r13)
        lwz     %r0, 0x5DC(%r3)
        stw     %r0, 0x2328(%r31)
        apply_hit "li %r5, 1", "li %r4, 1", "li %r5, 0", 20, 24
9:      lwz     %r31, 356(%r1)
        lwz     %r30, 352(%r1)
        lwz     %r29, 348(%r1)
        leave   360

        pad_to  0x800C0C88
ftCo_800C0C88:
        addi    %r0, %r3, -1
        rlwinm. %r0, %r0, 0, 31, 29
        li      %r3, 0
        bnelr
        li      %r3, 1
        blr

        pad_to  0x800C0CB8
ftCo_800C0CB8:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x1860(%r4)
        cmpwi   %r0, 9
        bne     8f
        lwz     %r0, 0xE0(%r4)
        cmpwi   %r0, 0
        bne     8f
        lbz     %r0, 0x2227(%r4)
        rlwinm. %r0, %r0, 0, 30, 30
        bne     8f
        bl      ftCo_800C0D0C
        li      %r3, 1
        b       9f
8:      li      %r3, 0
9:      leave   8

        pad_to  0x800C0D0C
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

        pad_to  0x800C0FCC
ftCo_800C0FCC:
        enter   64
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        stfd    %f31, 48(%r1)
        lwz     %r30, 0x28(%r3)
        lwz     %r31, 0x2C(%r4)
        lwz     %r3, 0x2360(%r31)
        bl      mpLib_80054ED8
        cmpwi   %r3, 0
        beq     9f
        lwz     %r3, 0x2360(%r31)
        addi    %r4, %r1, 36
        bl      mpLineGetNormal
        lfs     %f0, 36(%r1)
        fneg    %f1, %f0
        lfs     %f2, 40(%r1)
        bl      atan2f
        fmr     %f31, %f1
        cmplwi  %r30, 0
        assert_at 681, 0x804D, 0x3C28
        lwz     %r0, 0x14(%r30)
        rlwinm. %r0, %r0, 0, 14, 14
        crnot   2, 2
        assert_at 682, 0x803C, 0x6BA0
        stfs    %f31, 0x24(%r30)
        mark_dirty
        lwz     %r3, 0x83C(%r31)
        addi    %r4, %r31, 0x2364
        addi    %r5, %r1, 24
        bl      mpGetSpeed
        cmpwi   %r3, 0
        beq     9f
        addi    %r3, %r31, 0x2364
        addi    %r4, %r1, 24
        mr      %r5, %r3
        bl      PSVECAdd
        cmplwi  %r30, 0
        assert_at 916, 0x804D, 0x3C28
        addic.  %r0, %r31, 0x2364
        assert_at 917, 0x803C, 0x6BC8
        lwz     %r0, 0x2364(%r31)
        stw     %r0, 0x38(%r30)
        lwz     %r0, 0x2368(%r31)
        stw     %r0, 0x3C(%r30)
        lwz     %r0, 0x236C(%r31)
        stw     %r0, 0x40(%r30)
        mark_dirty
9:      lfd     %f31, 48(%r1)
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        leave   64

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

        pad_to  0x800C124C
ftCo_800C124C:
        open    24
        li      %r4, 295
        li      %r5, 0x1082
        lfs     %f1, k0(%r2)
        lfs     %f2, k1(%r2)
        fmr     %f3, %f1
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r30
        bl      ftCommon_8007E2FC
        mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
        lbz     %r0, 0x221D(%r31)
        ori     %r0, %r0, 0x04
        stb     %r0, 0x221D(%r31)
        lbz     %r0, 0x2220(%r31)
        ori     %r0, %r0, 0x10
        stb     %r0, 0x2220(%r31)
        lbz     %r0, 0x2224(%r31)
        ori     %r0, %r0, 0x08
        stb     %r0, 0x2224(%r31)
        close   24

        pad_to  0x800C12D8
ftCo_BuryWait_Anim:
        open    24
        hold_step 0x610, k0
        bne     9f
        mr      %r3, %r30
        bl      ftCo_800C13BC
9:      close   24

        pad_to  0x800C13BC
ftCo_800C13BC:
        open    24
        bl      ftCo_800C5240
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r30
        bl      ftCo_800C5A98
        b       9f
1:      mr      %r3, %r31
        bl      ftCommon_8007D5D4
        lfs     %f1, k0(%r2)
        stfs    %f1, 0x80(%r31)
        lwz     %r4, cd(%r13)
        lfs     %f0, 0x618(%r4)
        stfs    %f0, 0x84(%r31)
        stfs    %f1, 0x2340(%r31)
        mr      %r3, %r30
        li      %r4, 296
        li      %r5, 0
        lfs     %f2, k1(%r2)
        fmr     %f3, %f1
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
        lwz     %r3, cd(%r13)
        lwz     %r4, 0x620(%r3)
        mr      %r3, %r30
        bl      ftColl_8007B7A4
9:      close   24

        pad_to  0x800C1460
ftCo_BuryJump_Anim:
        enter   32
        stw     %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0x2340(%r4)
        lfs     %f0, k1(%r2)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x2340(%r4)
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        bl      ftCo_Fall_Enter
9:      lwz     %r0, 36(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        # one check of the action chain: to 9f when it started an action
        .macro  check fn
        mr      %r3, %r30
        bl      \fn
        cmpwi   %r3, 0
        bne     9f
        .endm

        pad_to  0x800C14B0
ftCo_BuryJump_IASA:
        enter   32
        stw     %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, cd(%r13)
        lfs     %f1, 0x2340(%r4)
        lfs     %f0, 0x61C(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     9f
        check   ftCo_SpecialAir_CheckInput
        mr      %r3, %r30
        li      %r4, 0
        bl      ftCo_80095328
        cmpwi   %r3, 0
        bne     9f
        check   ftCo_800D7100
        check   ftCo_800C3B10
        check   ftCo_80099A58
        check   ftCo_AttackAir_CheckItemThrowInput
        check   ftCo_800D705C
        mr      %r3, %r30
        bl      ftCo_800CB870
9:      lwz     %r0, 36(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        pad_to  0x800C1574
ftCo_BuryJump_Phys:
        enter   32
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        lfs     %f1, 0x16C(%r31)
        lfs     %f2, 0x170(%r31)
        bl      ftCommon_Fall
        mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_Drift
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        pad_to  0x800C15B4
ftCo_BuryJump_Coll:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0x84(%r4)
        lfs     %f0, k0(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     1f
        bl      ft_80082D40
        b       2f
1:      bl      ftCo_AirCatchHit_Coll
2:      leave   8
