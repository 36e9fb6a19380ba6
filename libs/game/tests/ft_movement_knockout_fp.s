# The star and screen knock-outs' animation and physics callbacks at their
# guest addresses, written from their steps; the callees at theirs
# (stand-ins in the tests).
        .include "ft_damage_guest.inc"
        .text
        .globl  ftCo_DeadUpStar_Anim, ftCo_DeadUpFall_Anim, ftCo_DeadUpFall_Phys

        # f0 = the s32 at \off(\base) as a single, through the stack at 40(r1).
        .macro  to_single base, off
        lwz     %r0, \off(\base)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 44(%r1)
        lis     %r0, 0x4330
        stw     %r0, 40(%r1)
        lfd     %f0, 40(%r1)
        lfd     %f4, K_BIAS(%r2)
        fsubs   %f0, %f0, %f4
        .endm

        # The frozen fighter's part-2 joint turned by the f32 at \off of
        # ftCommonData, then marked dirty; r31 the Fighter, r29 scratch.
        .macro  turn_part2 off
        mr      %r3, %r31
        li      %r4, 2
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r29, %r4, %r0
        cmplwi  %r29, 0
        bne     81f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3CE8
        li      %r4, 1029
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x3CF0
        bl      __assert
81:     lfs     %f1, 0x1C(%r29)
        common  %r3
        lfs     %f0, \off(%r3)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x1C(%r29)
        cmplwi  %r29, 0
        beq     82f
        lwz     %r0, 0x14(%r29)
        andis.  %r3, %r0, 0x0200
        bne     82f
        andis.  %r3, %r0, 0x0080
        bne     83f
        andi.   %r3, %r0, 0x40
        bne     82f
83:     mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
82:
        .endm

        # The timer less one while nonzero; cr0 = the timer read again vs 0.
        .macro  timer_step
        lwz     %r3, 0x2340(%r31)
        cmpwi   %r3, 0
        beq     84f
        subi    %r0, %r3, 1
        stw     %r0, 0x2340(%r31)
84:     lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 0
        .endm

        # The coin drop at the position: f1 = the single pi/2.
        .macro  coins
        mr      %r3, %r31
        addi    %r4, %r31, 0xB0
        li      %r5, 0
        lis     %r0, 0x3FC9
        ori     %r0, %r0, 0x0FDB
        stw     %r0, 36(%r1)
        lfs     %f1, 36(%r1)
        bl      ftCo_800D4E50
        .endm

        .macro  set_bit off, mask
        lbz     %r0, \off(%r31)
        ori     %r0, %r0, \mask
        stb     %r0, \off(%r31)
        .endm

        # The fighter is let go of; the frozen one's last state too.
        .macro  let_go
        mr      %r3, %r30
        bl      ftCommon_8007E2FC
        lwz     %r0, 0x2368(%r31)
        cmpwi   %r0, 0
        beq     85f
        mr      %r3, %r30
        bl      ftCommon_8007DB24
85:
        .endm

        .macro  ko_sound id
        mr      %r3, %r31
        li      %r4, \id
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      ft_PlaySFX
        mr      %r3, %r31
        li      %r4, \id
        bl      ft_8008805C
        .endm

        # The timer from the s32 at \off of ftCommonData, the phase \phase.
        .macro  next_phase off, phase
        common  %r3
        lwz     %r0, \off(%r3)
        stw     %r0, 0x2340(%r31)
        li      %r0, \phase
        stw     %r0, 0x2344(%r31)
        .endm

        .macro  save
        enter   64
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        stw     %r29, 52(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .endm

        .macro  restore
        lwz     %r29, 52(%r1)
        lwz     %r30, 56(%r1)
        lwz     %r31, 60(%r1)
        leave   64
        .endm

# 0x800D42E4
ftCo_DeadUpStar_Anim:
        save
        lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 1
        bne     1f
        lwz     %r0, 0x2368(%r31)
        cmpwi   %r0, 0
        beq     1f
        turn_part2 0x51C
1:      timer_step
        bne     9f
        lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 0
        beq     10f
        cmpwi   %r0, 1
        beq     11f
        cmpwi   %r0, 2
        bne     9f
        mr      %r3, %r30
        bl      ftCo_800BFD9C
        b       9f
10:     common  %r3
        lfs     %f2, 0x514(%r3)
        bl      Stage_GetCamBoundsTopOffset
        lfs     %f3, 0xB4(%r31)
        common  %r3
        fmsubs  %f1, %f2, %f1, %f3
        to_single %r3, 0x508
        fdivs   %f1, %f1, %f0
        stfs    %f1, 0x84(%r31)
        lfs     %f1, 0x510(%r3)
        fdivs   %f1, %f1, %f0
        stfs    %f1, 0x88(%r31)
        next_phase 0x508, 1
        b       9f
11:     let_go
        mr      %r3, %r30
        addi    %r4, %r31, 0x60C
        li      %r5, 2
        li      %r6, 1069
        li      %r7, 0
        addi    %r8, %r31, 0xB0
        crclr   6
        bl      efAsync_Spawn
        coins
        set_bit 0x221F, 0x40
        set_bit 0x221E, 0x80
        mr      %r3, %r30
        bl      ft_80088C5C
        ko_sound 131
        mr      %r3, %r30
        bl      ftCo_800D34E0
        next_phase 0x50C, 2
9:      restore

        .org    0x800D4A08 - 0x800D42E4
ftCo_DeadUpFall_Anim:
        save
        lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 1
        bne     1f
        lfs     %f1, 0x234C(%r31)
        lfs     %f0, 0x2348(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x234C(%r31)
        lwz     %r0, 0x2368(%r31)
        cmpwi   %r0, 0
        beq     1f
        turn_part2 0x560
1:      timer_step
        bne     9f
        lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 0
        beq     10f
        cmpwi   %r0, 1
        beq     11f
        cmpwi   %r0, 2
        beq     12f
        cmpwi   %r0, 3
        beq     13f
        cmpwi   %r0, 4
        bne     9f
        mr      %r3, %r30
        bl      ftCo_800BFD9C
        b       9f
10:     common  %r3
        to_single %r3, 0x528
        lfs     %f1, K_ONE(%r2)
        fdivs   %f0, %f1, %f0
        stfs    %f0, 0x2348(%r31)
        stfs    %f0, 0x234C(%r31)
        next_phase 0x528, 1
        b       9f
11:     lwz     %r0, 0x2368(%r31)
        cmpwi   %r0, 0
        beq     14f
        mr      %r3, %r30
        li      %r4, 10
        bl      ftCo_800D481C
        mr      %r3, %r31
        bl      ftCo_80090AC0
        b       15f
14:     lfs     %f1, 0x3C(%r31)
        lfs     %f0, K_ONE(%r2)
        li      %r4, 7
        fcmpu   %cr0, %f1, %f0
        beq     16f
        li      %r4, 8
16:     mr      %r3, %r30
        bl      ftCo_800D481C
15:     next_phase 0x52C, 2
        b       9f
12:     common  %r3
        lfs     %f0, 0x550(%r3)
        stfs    %f0, 0x84(%r31)
        lfs     %f0, 0x55C(%r3)
        stfs    %f0, 0x88(%r31)
        next_phase 0x530, 3
        b       9f
13:     let_go
        set_bit 0x221F, 0x40
        set_bit 0x221E, 0x80
        mr      %r3, %r30
        bl      ftCo_800D34E0
        mr      %r3, %r30
        bl      ft_80088C5C
        ko_sound 97
        mr      %r3, %r31
        li      %r4, 13
        li      %r5, 0
        bl      ftCommon_8007EBAC
        li      %r3, 4
        addi    %r4, %r31, 0xB0
        bl      Camera_RequestQuake
        next_phase 0x534, 4
9:      restore

        .org    0x800D4CE8 - 0x800D42E4
ftCo_DeadUpFall_Phys:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 1
        beq     1f
        cmpwi   %r0, 3
        beq     3f
        b       9f
1:      lbz     %r0, 0x2222(%r31)
        andi.   %r0, %r0, 0x02
        beq     2f
        mr      %r3, %r31
        bl      ftAnim_80070FD0
        cmpwi   %r3, 0
        beq     9f
2:      common  %r3
        addi    %r4, %r3, 0x544
        addi    %r3, %r3, 0x538
        addi    %r5, %r31, 0x2350
        lfs     %f1, 0x234C(%r31)
        bl      lbVector_Lerp
        b       9f
3:      mr      %r3, %r31
        common  %r4
        lfs     %f1, 0x554(%r4)
        lfs     %f2, 0x558(%r4)
        bl      ftCommon_Fall
        addi    %r3, %r31, 0x235C
        addi    %r4, %r31, 0x80
        bl      lbVector_Add
        lbz     %r0, 0x2222(%r31)
        andi.   %r0, %r0, 0x02
        beq     4f
        mr      %r3, %r31
        bl      ftAnim_80070FD0
        cmpwi   %r3, 0
        beq     9f
4:      addi    %r3, %r31, 0x2350
        addi    %r4, %r31, 0x235C
        bl      lbVector_Add
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x2364(%r31)
        stfs    %f0, 0x2360(%r31)
        stfs    %f0, 0x235C(%r31)
9:      lwz     %r31, 20(%r1)
        leave   24
