# The worn accessory's scale, offsets, part showing, pick-up, drop and floor
# report at their guest addresses, written from their steps: the scale kept
# in f31 across the joint lookup; per joint of the offsets the lookup, the
# joint header's translation read and write inline (the four assertions,
# the single adds of the read translation, the marking); the flag walks on
# joint 3. Callees are linked by address.

        .set    FILE, 0x804D52E0
        .set    JOINTX, 0x804D52E8
        .set    DESTX, 0x803F6298

        .set    BASE, 0x80294E78

        .globl  it_80294E78, it_80294EB0, it_802950D4, itRabbitC_Logic31_PickedUp, itRabbitC_Logic31_Dropped
        .globl  itRabbitc_UnkMotion3_Coll

        # The file and joint strings lie in small data, the read's expression does not.
        .macro  joint_assert line
        addi    %r3, %r13, FILE - 0x804DB6A0
        li      %r4, \line
        addi    %r5, %r13, JOINTX - 0x804DB6A0
        bl      __assert
        .endm

        .macro  read_assert line
        addi    %r3, %r13, FILE - 0x804DB6A0
        li      %r4, \line
        lis     %r5, DESTX@ha
        addi    %r5, %r5, DESTX@l
        bl      __assert
        .endm

        # Joint r3's translation plus the offset at \off, through v at sp+24.
        .macro  offset_joint off
        mr.     %r6, %r3
        bne     81f
        joint_assert 979
81:     addi    %r7, %r1, 24
        cmplwi  %r7, 0
        bne     82f
        read_assert 980
82:     lfs     %f0, 0x38(%r6)
        lfs     %f1, 0(\off)
        fadds   %f0, %f0, %f1
        stfs    %f0, 24(%r1)
        lfs     %f0, 0x3C(%r6)
        lfs     %f1, 4(\off)
        fadds   %f0, %f0, %f1
        stfs    %f0, 28(%r1)
        lfs     %f0, 0x40(%r6)
        lfs     %f1, 8(\off)
        fadds   %f0, %f0, %f1
        stfs    %f0, 32(%r1)
        cmplwi  %r6, 0
        bne     83f
        joint_assert 916
83:     addi    %r7, %r1, 24
        cmplwi  %r7, 0
        bne     84f
        read_assert 917
84:     lwz     %r0, 24(%r1)
        stw     %r0, 0x38(%r6)
        lwz     %r0, 28(%r1)
        stw     %r0, 0x3C(%r6)
        lwz     %r0, 32(%r1)
        stw     %r0, 0x40(%r6)
        lwz     %r0, 0x14(%r6)
        rlwinm. %r7, %r0, 0, 6, 6
        bne     86f
        rlwinm. %r7, %r0, 0, 8, 8
        bne     85f
        rlwinm. %r0, %r0, 0, 25, 25
        bne     86f
85:     mr      %r3, %r6
        bl      TUL_JObjSetMtxDirtySub
86:
        .endm

        # The flag walk \walk on joint 3 of the GObj in r3.
        .macro  walk_joint3 walk
        li      %r4, 3
        bl      it_80272CC0
        bl      \walk
        .endm

it_80294E78:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stfd    %f31, 24(%r1)
        fmr     %f31, %f1
        li      %r4, 1
        bl      it_80272CC0
        fmr     %f1, %f31
        bl      it_80272F7C
        lwz     %r0, 36(%r1)
        lfd     %f31, 24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        .org    0x80294EB0 - BASE
it_80294EB0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        mr      %r29, %r3
        mr      %r30, %r4
        mr      %r31, %r5
        li      %r4, 8
        bl      it_80272CC0
        offset_joint %r30
        mr      %r3, %r29
        li      %r4, 4
        bl      it_80272CC0
        offset_joint %r31
        lwz     %r0, 60(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

        .org    0x802950D4 - BASE
it_802950D4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        mr      %r31, %r4
        li      %r4, 3
        bl      it_80272CC0
        cmplwi  %r31, 0
        beq     1f
        bl      it_80272A18
        b       2f
1:      bl      it_80272A3C
2:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        .org    0x8029524C - BASE
itRabbitC_Logic31_PickedUp:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        li      %r4, 2
        li      %r5, 2
        bl      Item_80268E5C
        mr      %r3, %r31
        walk_joint3 it_80272A3C
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        .org    0x80295298 - BASE
itRabbitC_Logic31_Dropped:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        li      %r4, 1
        li      %r5, 6
        bl      Item_80268E5C
        mr      %r3, %r31
        walk_joint3 it_80272A18
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        .org    0x8029530C - BASE
itRabbitc_UnkMotion3_Coll:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      it_8026DA08
        cmpwi   %r3, 0
        li      %r3, 0
        beq     1f
        li      %r3, 1
1:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
