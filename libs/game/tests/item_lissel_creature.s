# The creature that loops an animation in place and hops, written from its
# steps at its guest addresses for the lockstep test of the ports: set-up,
# the state entries (with and without the joint-motion update), the looping
# and final animations, the effect and sound timers, the gravity of the
# airborne forms and the hop-start test. Constants read from r2
# (item_creature_lockstep_consts.inc).
        .text
        .set    BASE, 0x802D007C
        .include "item_creature_lockstep_consts.inc"

        .globl  itLissel_Logic15_Spawned, itLissel_Logic15_EvtUnk, it_802D0138, it_802D01A0
        .globl  itLissel_UnkMotion1_Anim, itLissel_UnkMotion1_Phys, itLissel_UnkMotion1_Coll, it_802D03F8
        .globl  itLissel_UnkMotion2_Anim, itLissel_UnkMotion2_Phys, itLissel_UnkMotion2_Coll, it_802D05D8
        .globl  it_802D062C, itLissel_UnkMotion3_Anim, itLissel_UnkMotion3_Phys, itLissel_UnkMotion3_Coll
        .globl  it_802D0774, it_802D07C0, itLissel_UnkMotion4_Anim, itLissel_UnkMotion4_Phys
        .globl  itLissel_UnkMotion4_Coll, it_802D08F0, itLissel_UnkMotion0_Anim, itLissel_UnkMotion0_Phys
        .globl  itLissel_UnkMotion0_Coll

        # it_8027A160(bone 1, the item in \item).
        .macro  bone_motion item
        lwz     %r3, 0xBBC(\item)
        lwz     %r3, 4(%r3)
        mr      %r4, \item
        bl      it_8027A160
        .endm

        # A state entry of a 24-byte frame keeping the item in r31: the
        # change with its flags, the callbacks, then the joint motion when
        # motion is set and 0.0 to the fall speed when zero is set.
        .macro  entry state, flags, motion, zero
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r4, \state
        li      %r5, \flags
        bl      Item_80268E5C
        pause_hooks %r31
        .if \motion
        bone_motion %r31
        .endif
        .if \zero
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0xE34(%r31)
        .endif
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        blr
        .endm

        # The frame of 24 bytes keeping the GObj in r31 and the item in r30.
        .macro  open24
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        .endm

        .macro  close24
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        blr
        .endm

        # Gravity on the fall speed of the item in \item, then velocity y.
        .macro  gravity item
        lwz     %r3, 0xCC(\item)
        lfs     %f1, 0xE34(\item)
        lfs     %f0, 0x10(%r3)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0xE34(\item)
        lfs     %f1, 0xE34(\item)
        lfs     %f0, 0x14(%r3)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        lfs     %f0, 0x14(%r3)
        stfs    %f0, 0xE34(\item)
1:      lfs     %f0, 0xE34(\item)
        fneg    %f0, %f0
        stfs    %f0, 0x44(\item)
        .endm

        # The hop-start test: no ground, and the vertical speed turned from
        # down to up, enters the airborne form.
        .macro  hop_start_test airborne
        open24
        bl      it_8026DA08
        cmpwi   %r3, 0
        bne     9f
        lfs     %f1, 0xE44(%r30)
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     9f
        lfs     %f1, 0xDDC(%r30)
        fcmpo   %cr0, %f1, %f0
        ble     9f
        mr      %r3, %r31
        bl      \airborne
9:      li      %r3, 0
        close24
        .endm

        # The effect timer: the effect on bone 2 when it runs out.
        .macro  effect_timer skip
        lwz     %r3, 0xE3C(%r30)
        subi    %r3, %r3, 1
        stw     %r3, 0xE3C(%r30)
        cmpwi   %r3, 0
        bne     \skip
        lwz     %r3, 0xBBC(%r30)
        lwz     %r5, 8(%r3)
        li      %r3, 0x470
        mr      %r4, %r31
        lfs     %f1, K_TWO_SIX(%r2)
        bl      it_8027ADEC
        .endm

itLissel_Logic15_Spawned:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0xC4(%r30)
        lwz     %r29, 4(%r3)
        li      %r0, 0
        stw     %r0, 0x2C(%r30)
        stw     %r0, 0xDAC(%r30)
        lwz     %r0, 4(%r29)
        stw     %r0, 0xE38(%r30)
        mr      %r3, %r31
        bl      it_802D08F0
        lfs     %f1, 0(%r29)
        mr      %r3, %r31
        bl      it_80279CDC
        mr      %r3, %r30
        li      %r4, 0x2725
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      Item_8026AE84
        lwz     %r0, 8(%r29)
        stw     %r0, 0xE3C(%r30)
        lwz     %r0, 0xC(%r29)
        stw     %r0, 0xE40(%r30)
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0xE34(%r30)
        stfs    %f0, 0xE44(%r30)
        lwz     %r0, 36(%r1)
        mtlr    %r0
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        addi    %r1, %r1, 32
        blr

        at      0x802D0118
itLissel_Logic15_EvtUnk:
        only_call it_8026B894

it_802D0138:
        open24
        bl      it_80273454
        mr      %r3, %r31
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        pause_hooks %r30
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0xE34(%r30)
        close24

        at      0x802D01A0
it_802D01A0:
        entry   1, 0x11, 1, 1

        at      0x802D0204
itLissel_UnkMotion1_Anim:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lfs     %f0, 0xDDC(%r30)
        stfs    %f0, 0xE44(%r30)
        bone_motion %r30
        mr      %r3, %r31
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     9f
        lwz     %r3, 0xE38(%r30)
        subi    %r3, %r3, 1
        stw     %r3, 0xE38(%r30)
        cmpwi   %r3, 0
        bgt     1f
        mr      %r3, %r31
        bl      it_802D05D8
        b       9f
1:      mr      %r3, %r31
        bl      it_80273454
        mr      %r3, %r31
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        pause_hooks %r30
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0xE34(%r30)
9:      li      %r3, 0
        lwz     %r0, 36(%r1)
        mtlr    %r0
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        blr

        at      0x802D02BC
itLissel_UnkMotion1_Phys:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0xC4(%r30)
        lwz     %r29, 4(%r3)
        effect_timer 5f
        lwz     %r3, 0xE40(%r30)
        subi    %r3, %r3, 1
        stw     %r3, 0xE40(%r30)
        cmpwi   %r3, 0
        bne     4f
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        li      %r4, 0x2727
        beq     3f
        li      %r4, 0x2726
3:      mr      %r3, %r30
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      Item_8026AE84
        lwz     %r0, 0xC(%r29)
        stw     %r0, 0xE40(%r30)
4:      lwz     %r0, 8(%r29)
        stw     %r0, 0xE3C(%r30)
5:      mr      %r3, %r31
        bl      it_8027A344
        lwz     %r0, 44(%r1)
        mtlr    %r0
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 40
        blr

        at      0x802D0390
itLissel_UnkMotion1_Coll:
        hop_start_test it_802D03F8

        at      0x802D03F8
it_802D03F8:
        entry   2, 0x11, 1, 0

        at      0x802D0454
itLissel_UnkMotion2_Anim:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bone_motion %r30
        mr      %r3, %r31
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     9f
        lwz     %r0, 0xE38(%r30)
        lwz     %r3, 0xE38(%r30)
        subi    %r3, %r3, 1
        stw     %r3, 0xE38(%r30)
        cmpwi   %r0, 0
        bgt     1f
        mr      %r3, %r31
        bl      it_802D0774
        b       9f
1:      mr      %r3, %r31
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        pause_hooks %r30
9:      li      %r3, 0
        lwz     %r0, 36(%r1)
        mtlr    %r0
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        blr

        at      0x802D04F8
itLissel_UnkMotion2_Phys:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        effect_timer 5f
        lwz     %r3, 0xC4(%r30)
        lwz     %r3, 4(%r3)
        lwz     %r0, 8(%r3)
        stw     %r0, 0xE3C(%r30)
5:      mr      %r3, %r31
        bl      it_8027A344
        gravity %r30
        lwz     %r0, 44(%r1)
        mtlr    %r0
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        addi    %r1, %r1, 40
        blr

        at      0x802D05AC
itLissel_UnkMotion2_Coll:
        call_with_callback it_8026E248, it_802D01A0, 1

it_802D05D8:
        entry   3, 2, 0, 1

        at      0x802D062C
it_802D062C:
        entry   3, 0x11, 1, 1

        at      0x802D0690
itLissel_UnkMotion3_Anim:
        open24
        lfs     %f0, 0xDDC(%r30)
        stfs    %f0, 0xE44(%r30)
        bone_motion %r30
        mr      %r3, %r31
        bl      it_80272C6C
        cntlzw  %r3, %r3
        srwi    %r3, %r3, 5
        close24

        at      0x802D06EC
itLissel_UnkMotion3_Phys:
        only_call it_8027A344

itLissel_UnkMotion3_Coll:
        hop_start_test it_802D07C0

        at      0x802D0774
it_802D0774:
        entry   4, 2, 0, 0

        at      0x802D07C0
it_802D07C0:
        entry   4, 0x11, 0, 0

        at      0x802D080C
itLissel_UnkMotion4_Anim:
        open24
        bone_motion %r30
        mr      %r3, %r31
        bl      it_80272C6C
        cntlzw  %r3, %r3
        srwi    %r3, %r3, 5
        close24

        at      0x802D0860
itLissel_UnkMotion4_Phys:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        bl      it_8027A344
        gravity %r31
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        blr

        at      0x802D08C4
itLissel_UnkMotion4_Coll:
        call_with_callback it_8026E248, it_802D062C, 1

it_802D08F0:
        open24
        mr      %r3, %r30
        bl      it_802762BC
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        pause_hooks %r30
        mr      %r3, %r31
        li      %r4, 0
        lfs     %f1, K_ZERO(%r2)
        bl      it_80273670
        close24

        at      0x802D0964
itLissel_UnkMotion0_Anim:
        call_then_zero it_80279FF8

itLissel_UnkMotion0_Phys:
        only_call it_8027A09C

itLissel_UnkMotion0_Coll:
        call_with_callback it_8027A118, it_802D0138, 0
