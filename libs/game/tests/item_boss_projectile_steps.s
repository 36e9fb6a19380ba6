# The boss bullet's two state entries and its animation callback and the boss
# bomb's flight physics, written from their steps at their guest addresses,
# for the lockstep test of the projectiles. The immediates the ports build in
# (0.0, 1.0, pi/2, 10.0 and the degree factor) come from a pool after them.
        .set    BASE, 0x802F0BE8
        .set    BULLET_FILE, -0x5F68    # 0x804D5738 from r13
        .set    BULLET_JOINT, -0x5F60
        .set    BOMB_FILE, -0x5F58      # 0x804D5748 from r13
        .set    BOMB_JOINT, -0x5F50

        .include "item_kind_guest.inc"

        .macro  pooled reg, offset
        lis     %r12, pool@ha
        addi    %r12, %r12, pool@l
        lfs     \reg, \offset(%r12)
        .endm

# Copies 16 bytes; the dirty rule on the joint in \joint.
        .macro  copy16 to, tobase, from, frombase
        .irp    k, 0, 4, 8, 12
        lwz     %r0, \from+\k(\frombase)
        stw     %r0, \to+\k(\tobase)
        .endr
        .endm
        .macro  dirty joint
        cmplwi  \joint, 0
        beq     9f
        lwz     %r0, 0x14(\joint)
        andis.  %r3, %r0, 0x0200
        bne     9f
        andis.  %r3, %r0, 0x0080
        bne     8f
        andi.   %r3, %r0, 0x40
        bne     9f
8:      mr      %r3, \joint
        bl      TUL_JObjSetMtxDirtySub
9:
        .endm
# The asserts of a joint copy: a zero joint, then the frame vector's address.
        .macro  checks joint, file, text, line, second
        cmplwi  \joint, 0
        bne     1f
        addi    %r3, %r13, \file
        li      %r4, \line
        addi    %r5, %r13, \text
        bl      __assert
1:      addi    %r0, %r1, 12
        cmplwi  %r0, 0
        bne     2f
        addi    %r3, %r13, \file
        li      %r4, \line + 1
        lis     %r5, \second@ha
        addi    %r5, %r5, \second@l
        bl      __assert
2:
        .endm

        .macro  bullet_enter state
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r28, 40(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lwz     %r3, 0xC4(%r30)
        lwz     %r28, 4(%r3)
        li      %r0, 0
        stw     %r0, 12(%r1)
        stw     %r0, 16(%r1)
        stw     %r0, 20(%r1)
        stw     %r0, 24(%r1)
        pooled  %f0, 0
        stfs    %f0, 12(%r1)
        mr      %r3, %r31
        li      %r4, \state
        li      %r5, 2
        bl      Item_80268E5C
        lis     %r3, 0x802F0F04@ha
        addi    %r3, %r3, 0x802F0F04@l
        stw     %r3, 0xD20(%r30)
        lfs     %f0, 0(%r28)
        stfs    %f0, 0xDD4(%r30)
        mr      %r3, %r31
        bl      it_80274C60
        lis     %r12, pool@ha
        addi    %r12, %r12, pool@l
        lfd     %f1, 16(%r12)
        lfs     %f0, 0x2C(%r30)
        fmul    %f0, %f1, %f0
        frsp    %f0, %f0
        stfs    %f0, 16(%r1)
        checks  %r29, BULLET_FILE, BULLET_JOINT, 618, 0x803B8760
        copy16  0x1C, %r29, 12, %r1
        dirty   %r29
        lmw     %r28, 40(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr
        .endm

        .globl  bullet_enter0
        at      0x802F0BE8
bullet_enter0:
        bullet_enter 0

        .globl  bullet_enter1
        at      0x802F0D2C
bullet_enter1:
        bullet_enter 1

# --- itVastrumbullet_UnkMotion1_Anim -------------------------------------
        .globl  bullet_anim
        at      0x802F0E70
bullet_anim:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        mr      %r4, %r3
        li      %r3, 1029
        addi    %r5, %r31, 0x4C
        crclr   6
        bl      efSync_Spawn
        lfs     %f0, 0xDD4(%r31)
        lis     %r12, pool@ha
        addi    %r12, %r12, pool@l
        lfd     %f1, 8(%r12)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xDD4(%r31)
        lfs     %f1, 0(%r12)
        fcmpo   %cr0, %f0, %f1
        li      %r3, 0
        bge     1f
        li      %r3, 1
1:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

# --- itSkarrumbomb_UnkMotion0_Phys ---------------------------------------
        .globl  bomb_phys
        at      0x802F1170
bomb_phys:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r29, 36(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        lfs     %f1, 4(%r4)
        lfs     %f2, 8(%r4)
        bl      it_80272860
        checks  %r29, BOMB_FILE, BOMB_JOINT, 699, 0x803F93A8
        copy16  12, %r1, 0x1C, %r29
        li      %r3, 3
        bl      TUL_Randi
        cmpwi   %r3, 2
        bne     3f
        addi    %r4, %r1, 20
        b       5f
3:      cmpwi   %r3, 1
        bne     4f
        addi    %r4, %r1, 16
        b       5f
4:      addi    %r4, %r1, 12
5:      pooled  %f0, 24
        lfs     %f1, 0x44(%r30)
        fmuls   %f1, %f0, %f1
        lfs     %f2, 28(%r12)
        lfs     %f3, 0(%r4)
        fmadds  %f1, %f2, %f1, %f3
        stfs    %f1, 0(%r4)
        checks  %r29, BOMB_FILE, BOMB_JOINT, 618, 0x803F93A8
        copy16  0x1C, %r29, 12, %r1
        dirty   %r29
        lmw     %r29, 36(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        at      0x802F1400
pool:
        .float  0.0
        .float  0.0
        .double 1.0
        .double 1.5707963267948966
        .float  10.0
        .float  0.01745329238474369
