# The hit-swinging creature written from its steps at its guest addresses,
# for the lockstep test of its ports: the set-up, the per-frame swing with
# its joint rotation store and counter damage, the damage reaction, the
# hit-dealt reversal, the state animations and entries, the collision step.
        .set    BASE, 0x802CD44C
        .set    SDA2, 0x804DF9E0
        .set    ONE, 0x804DD380 - SDA2
        .set    ZERO, 0x804DD384 - SDA2
        .set    MINUS_ONE, 0x804DD388 - SDA2
        .set    DEG_TO_RAD, 0x804DD38C - SDA2
        .set    BOUNCE, 0x804DD390 - SDA2
        .set    BIAS, 0x804DD398 - SDA2

        .include "item_kind_guest.inc"

        .macro  k reg, name
        lfs     \reg, \name(%r2)
        .endm

        .macro  freeze_callbacks item
        lis     %r3, 0x8006
        addi    %r0, %r3, -0x45C0
        stw     %r0, 0xD28(\item)
        addi    %r0, %r3, -0x453C
        stw     %r0, 0xD2C(\item)
        .endm

        # f-reg = single of the integer in r3, through the scratch doubleword
        .macro  to_single reg, scratch
        xoris   %r0, %r3, 0x8000
        lis     %r12, 0x4330
        stw     %r0, \scratch+4(%r1)
        stw     %r12, \scratch(%r1)
        lfd     \reg, \scratch(%r1)
        lfd     %f13, BIAS(%r2)
        fsubs   \reg, \reg, %f13
        .endm

        .macro  open2 size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        .endm

        .macro  close2 size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lwz     %r31, \size-4(%r1)
        lwz     %r30, \size-8(%r1)
        addi    %r1, %r1, \size
        blr
        .endm

        .macro  small_open
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        .endm

        .macro  small_close
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr
        .endm

        .macro  stand
        small_open
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xC0(%r4)
        cmplwi  %r0, 1
        lis     %r4, 0x802D
        addi    %r4, %r4, -0x2B28
        bne     1f
        bl      it_8026E15C
        b       2f
1:      bl      it_8026D62C
2:      li      %r3, 0
        small_close
        .endm

        # f-reg = the magnitude of f-reg: a value below 0.0 negated
        .macro  magnitude reg
        fcmpo   %cr0, \reg, %f0
        bnl     9f
        fneg    \reg, \reg
9:
        .endm

        # swing_speed = the double product swing_speed x -0.9, rounded once
        .macro  bounce
        lfs     %f4, 0xE34(%r31)
        lfd     %f5, BOUNCE(%r2)
        fmul    %f4, %f4, %f5
        frsp    %f4, %f4
        stfs    %f4, 0xE34(%r31)
        .endm

        # v = swing_impulse x (damage x direction) into f2
        .macro  impulse
        lwz     %r3, 0xCA0(%r31)
        to_single %f1, 8
        lfs     %f0, 0xCCC(%r31)
        fmuls   %f0, %f1, %f0
        lfs     %f2, 0x08(%r30)
        fmuls   %f2, %f2, %f0
        .endm

        # p = damage x counter_factor into f1
        .macro  counter
        lwz     %r3, 0xCA0(%r31)
        to_single %f1, 8
        lfs     %f0, 0x04(%r30)
        fmuls   %f1, %f1, %f0
        .endm

        .text
# Set-up.
        at      0x802CD44C
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stmw    %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r7, 0
        stw     %r7, 0x2C(%r31)
        stw     %r7, 0xDAC(%r31)
        lwz     %r3, 0xC4(%r31)
        lwz     %r6, 4(%r3)
        lwz     %r3, 0x24(%r6)
        to_single %f0, 0x10
        stfs    %f0, 0xD44(%r31)
        stw     %r7, 0xE34(%r31)
        stw     %r7, 0xE38(%r31)
        stw     %r7, 0xE3C(%r31)
        lfs     %f1, 0(%r6)
        mr      %r3, %r30
        bl      it_80279CDC
        mr      %r3, %r30
        bl      it_80275444
        mr      %r3, %r30
        bl      it_802CDAA8
        lwz     %r0, 36(%r1)
        mtlr    %r0
        lmw     %r30, 24(%r1)
        addi    %r1, %r1, 32
        blr

        at      0x802CD4D8
        blr

        at      0x802CD4DC
        small_open
        bl      it_8026B894
        small_close

# Per-frame step: gravity, the swing and its joint, the counter damage.
        at      0x802CD4FC
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stmw    %r28, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r5, 0xC4(%r31)
        lwz     %r29, 4(%r5)
        lwz     %r0, 0xC0(%r31)
        cmplwi  %r0, 1
        bne     1f
        lwz     %r5, 0xCC(%r31)
        lfs     %f1, 0x10(%r5)
        lfs     %f2, 0x14(%r5)
        mr      %r3, %r30
        bl      it_80272860
1:      lwz     %r0, 0xDAC(%r31)
        cmpwi   %r0, 0
        beq     20f
        lfs     %f1, 0xE38(%r31)
        lfs     %f2, 0xE34(%r31)
        k       %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        bgt     2f
        cror    2, 0, 2
        bne     5f
        fcmpo   %cr0, %f2, %f0
        bgt     3f
        cror    2, 0, 2
        bne     5f
        lfs     %f3, 0x14(%r29)
        fsubs   %f2, %f2, %f3
        stfs    %f2, 0xE34(%r31)
        b       5f
3:      lfs     %f3, 0x10(%r29)
        fadds   %f2, %f2, %f3
        stfs    %f2, 0xE34(%r31)
        b       5f
2:      fcmpo   %cr0, %f2, %f0
        bgt     4f
        cror    2, 0, 2
        bne     5f
        lfs     %f3, 0x10(%r29)
        fsubs   %f2, %f2, %f3
        stfs    %f2, 0xE34(%r31)
        b       5f
4:      lfs     %f3, 0x14(%r29)
        fadds   %f2, %f2, %f3
        stfs    %f2, 0xE34(%r31)
5:      lfs     %f3, 0x1C(%r29)
        lfs     %f1, 0xE38(%r31)
        magnitude %f1
        fcmpo   %cr0, %f1, %f3
        bnl     8f
        lfs     %f2, 0xE34(%r31)
        magnitude %f2
        fcmpo   %cr0, %f2, %f3
        bnl     8f
        stfs    %f0, 0xE38(%r31)
        stfs    %f0, 0xE34(%r31)
        li      %r0, 0
        stw     %r0, 0xDAC(%r31)
        b       10f
8:      lfs     %f1, 0xE38(%r31)
        lfs     %f2, 0xE34(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0xE38(%r31)
10:     lfs     %f1, 0xE38(%r31)
        lfs     %f2, 0x18(%r29)
        fcmpo   %cr0, %f1, %f2
        bgt     11f
        fneg    %f3, %f2
        fcmpo   %cr0, %f1, %f3
        bnl     12f
        bounce
        lfs     %f2, 0x18(%r29)
        fneg    %f3, %f2
        stfs    %f3, 0xE38(%r31)
        b       12f
11:     bounce
        lfs     %f2, 0x18(%r29)
        stfs    %f2, 0xE38(%r31)
12:     lwz     %r3, 0xBBC(%r31)
        lwz     %r28, 0x10(%r3)
        cmplwi  %r28, 0
        bne     13f
        lis     %r3, FILE_TEXT@ha
        addi    %r3, %r3, FILE_TEXT@l
        li      %r4, 681
        lis     %r5, NULL_TEXT@ha
        addi    %r5, %r5, NULL_TEXT@l
        bl      __assert
13:     lwz     %r0, 0x14(%r28)
        andis.  %r0, %r0, 0x0002
        beq     14f
        lis     %r3, FILE_TEXT@ha
        addi    %r3, %r3, FILE_TEXT@l
        li      %r4, 682
        lis     %r5, QUATERNION_TEXT@ha
        addi    %r5, %r5, QUATERNION_TEXT@l
        bl      __assert
14:     lfs     %f1, 0xE38(%r31)
        k       %f0, DEG_TO_RAD
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x24(%r28)
        cmplwi  %r28, 0
        beq     20f
        lwz     %r0, 0x14(%r28)
        andis.  %r3, %r0, 0x0200
        bne     20f
        andis.  %r3, %r0, 0x0080
        bne     15f
        andi.   %r3, %r0, 0x0040
        bne     20f
15:     mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
20:     lfs     %f1, 0xE3C(%r31)
        bl      __cvt_fp2unsigned
        mr      %r4, %r3
        addi    %r3, %r31, 0x5D4
        mr      %r5, %r30
        bl      it_80272460
        lfs     %f1, 0xE3C(%r31)
        lfs     %f0, 0x20(%r29)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xE3C(%r31)
        lwz     %r0, 44(%r1)
        mtlr    %r0
        lmw     %r28, 24(%r1)
        addi    %r1, %r1, 40
        blr

# Hit dealt: the swing reverses.
        at      0x802CD7B8
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xE34(%r4)
        k       %f0, MINUS_ONE
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0xE34(%r4)
        li      %r3, 0
        blr

# Damage reaction: swing impulse and counter damage.
        at      0x802CD7D4
        open2   24
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0xC4(%r31)
        lwz     %r30, 4(%r4)
        impulse
        lwz     %r0, 0xDAC(%r31)
        cmpwi   %r0, 0
        bne     1f
        stfs    %f2, 0xE34(%r31)
        li      %r0, 1
        stw     %r0, 0xDAC(%r31)
        b       3f
1:      k       %f0, ZERO
        lfs     %f3, 0xE34(%r31)
        magnitude %f3
        fmr     %f4, %f2
        magnitude %f4
        fcmpo   %cr0, %f3, %f4
        bnl     3f
        stfs    %f2, 0xE34(%r31)
3:      counter
        lfs     %f2, 0x0C(%r30)
        fcmpo   %cr0, %f1, %f2
        bgt     6f
        stfs    %f1, 0xE3C(%r31)
        b       7f
6:      stfs    %f2, 0xE3C(%r31)
7:      li      %r3, 0
        close2  24

# State 0 animation: at the animation's end state 1 and the sound.
        at      0x802CD8E4
        open2   24
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r30
        bl      it_802CD9C0
        mr      %r3, %r31
        li      %r4, 10027
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
1:      lfs     %f1, 0xD44(%r31)
        k       %f0, ONE
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r31)
        li      %r3, 0
        close2  24

        at      0x802CD954
        small_open
        bl      it_802CD4FC
        small_close

        at      0x802CD974
        stand

        at      0x802CD9C0
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        freeze_callbacks %r31
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        blr

# State 1 animation: the life ends at exactly 0.0.
        at      0x802CDA0C
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xD44(%r4)
        k       %f0, ONE
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r4)
        k       %f1, ZERO
        fcmpu   %cr0, %f0, %f1
        li      %r3, 0
        bnelr
        li      %r3, 1
        blr

        at      0x802CDA3C
        small_open
        bl      it_802CD4FC
        small_close

        at      0x802CDA5C
        stand

        at      0x802CDAA8
        open2   24
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        bl      it_802762BC
        mr      %r3, %r30
        li      %r4, 2
        li      %r5, 2
        bl      Item_80268E5C
        freeze_callbacks %r31
        close2  24

        at      0x802CDB0C
        small_open
        bl      it_80279FF8
        li      %r3, 0
        small_close

# State 2 physics: the fall's end.
        at      0x802CDB30
        open2   32
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      it_8027A09C
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r30
        bl      it_80273454
        mr      %r3, %r30
        bl      it_802756E0
        mr      %r3, %r30
        bl      it_802754D4
        mr      %r3, %r30
        bl      it_802754BC
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        freeze_callbacks %r31
1:      close2  32

        at      0x802CDBB8
        small_open
        lis     %r4, 0x802D
        addi    %r4, %r4, -0x2B28
        bl      it_8027A118
        small_close

        .balign 4
        .globl  FILE_TEXT, NULL_TEXT, QUATERNION_TEXT
FILE_TEXT:
        .asciz  "gaddel_joint.h"
NULL_TEXT:
        .asciz  "swing joint"
QUATERNION_TEXT:
        .asciz  "!(swing joint has a quaternion)"
