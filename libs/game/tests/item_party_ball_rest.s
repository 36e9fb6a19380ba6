# The party ball's resting and falling entries and their animation callback
# written from their steps at their guest addresses, for the lockstep test
# of their ports: the stop, the state change and the rest pose X (pi / 2 in
# double precision rounded to single, mirrored for a facing of -1.0) set
# through the joint header's setter with its asserts and dirty marking. The
# animations' constant is read through r2 from a word the test writes.
        .set    BASE, 0x8028A190
        .set    HALF_PI_S, 0x700        # pi / 2 rounded to single

        .include "item_kind_guest.inc"
        .include "item_party_ball_guest.inc"

# The rest pose X of the ball whose GObj is in r28 and item record in r30.
        .macro  rest_pose
        lis     %r12, PI_D@ha
        lfd     %f1, PI_D@l(%r12)
        lfd     %f0, TWO_D@l(%r12)
        fdiv    %f1, %f1, %f0
        frsp    %f31, %f1
        mirror_for_facing
        lwz     %r31, 0x28(%r28)
        set_rot %r31, 0x1C, %f31, 639
        .endm

# A frame saving f31, r31, r30 and r28, the registers the rest pose uses.
        .macro  enter size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stfd    %f31, \size-8(%r1)
        stw     %r31, \size-12(%r1)
        stw     %r30, \size-16(%r1)
        stw     %r28, \size-20(%r1)
        .endm

        .macro  leave size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lfd     %f31, \size-8(%r1)
        lwz     %r31, \size-12(%r1)
        lwz     %r30, \size-16(%r1)
        lwz     %r28, \size-20(%r1)
        addi    %r1, %r1, \size
        blr
        .endm

        .text
        .globl  it_8028A190
it_8028A190:
        enter   56
        mr      %r28, %r3
        lwz     %r30, 0x2C(%r3)
        const   %f0, ZERO
        stfs    %f0, 0x48(%r30)
        stfs    %f0, 0x44(%r30)
        stfs    %f0, 0x40(%r30)
        bl      it_8026B390
        mr      %r3, %r28
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        rest_pose
        leave   56

        at      0x8028A298
        .globl  itKusudama_UnkMotion0_Anim
itKusudama_UnkMotion0_Anim:
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        lfs     %f1, HALF_PI_S(%r2)
        bl      it_802897C8
        li      %r3, 0
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        at      0x8028A3CC
        .globl  it_8028A3CC
it_8028A3CC:
        enter   48
        mr      %r28, %r3
        lwz     %r30, 0x2C(%r3)
        bl      it_8026B3A8
        mr      %r3, %r28
        li      %r4, 2
        li      %r5, 2
        bl      Item_80268E5C
        rest_pose
        leave   48

        at      0x8028A4C0
        .globl  itKusudama_UnkMotion2_Anim
itKusudama_UnkMotion2_Anim:
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        lfs     %f1, HALF_PI_S(%r2)
        bl      it_802897C8
        li      %r3, 0
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        .balign 8
PI_D:           .double 3.141592653589793
TWO_D:          .double 2.0
MINUS_ONE:      .float  -1.0
ZERO:           .float  0.0
