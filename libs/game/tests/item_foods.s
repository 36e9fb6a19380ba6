# The food item's functions at their guest addresses, written from their
# steps: the same loads, stores, compares, single-precision operations (in
# the guest's operand order) and guest calls, frames of the sizes given.
# Constants are read through r2 from words the test writes; callees and the
# unit's own entries handed to the item core are linked by address.
        .text
        .set    BASE, 0x8028F9D8
        .set    ZERO, 0x700             # 0.0
        .set    MINUS_ONE, 0x704        # -1.0
        .set    DESC, 0x10              # the spawn descriptor in the spawn's frame

        .include "item_kind_small_bodies.inc"

        at      0x8028F9D8, it_8028F9D8
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        lwz     %r30, 0x2C(%r3)
        lwz     %r31, 0x28(%r3)
        lwz     %r5, 0xC4(%r30)
        lwz     %r5, 4(%r5)
        lwz     %r0, 0xDD4(%r30)
        slwi    %r0, %r0, 4
        add     %r5, %r5, %r0
        lfs     %f0, 0x0C(%r5)
        lfs     %f2, 0(%r4)
        fmadds  %f0, %f1, %f0, %f2
        stfs    %f0, 0x4C(%r30)
        lfs     %f0, 0x10(%r5)
        lfs     %f2, 4(%r4)
        fadds   %f0, %f0, %f2
        stfs    %f0, 0x50(%r30)
        lfs     %f0, 8(%r4)
        stfs    %f0, 0x54(%r30)
        cmplwi  %r31, 0
        bne     1f
        lis     %r3, 0x804D52A0@ha
        addi    %r3, %r3, 0x804D52A0@l
        li      %r4, 916
        lis     %r5, 0x804D52A8@ha
        addi    %r5, %r5, 0x804D52A8@l
        bl      __assert
1:      addic.  %r4, %r30, 0x4C
        bne     2f
        lis     %r3, 0x804D52A0@ha
        addi    %r3, %r3, 0x804D52A0@l
        li      %r4, 917
        lis     %r5, 0x803F5DF0@ha
        addi    %r5, %r5, 0x803F5DF0@l
        bl      __assert
2:      lwz     %r3, 0x4C(%r30)
        lwz     %r0, 0x50(%r30)
        stw     %r3, 0x38(%r31)
        stw     %r0, 0x3C(%r31)
        lwz     %r0, 0x54(%r30)
        stw     %r0, 0x40(%r31)
        cmplwi  %r31, 0
        beq     4f
        lwz     %r0, 0x14(%r31)
        andis.  %r3, %r0, 0x0200
        bne     4f
        andis.  %r3, %r0, 0x0080
        bne     3f
        andi.   %r3, %r0, 0x40
        bne     4f
3:      mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
4:      lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        at      0x8028FAF4, it_8028FAF4
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -104(%r1)
        stw     %r31, 100(%r1)
        stw     %r30, 96(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        li      %r3, 18
        bl      it_8026D324
        cmpwi   %r3, 0
        bne     1f
        li      %r3, 0
        b       4f
1:      li      %r0, 18
        stw     %r0, DESC + 0x08(%r1)
        lwz     %r3, 0(%r30)
        lwz     %r0, 4(%r30)
        stw     %r3, DESC + 0x20(%r1)
        stw     %r0, DESC + 0x24(%r1)
        lwz     %r0, 8(%r30)
        stw     %r0, DESC + 0x28(%r1)
        cmplwi  %r31, 0
        beq     2f
        mr      %r3, %r31
        addi    %r4, %r1, DESC + 0x14
        bl      it_8026BB68
        b       3f
2:      lwz     %r3, DESC + 0x20(%r1)
        lwz     %r0, DESC + 0x24(%r1)
        stw     %r3, DESC + 0x14(%r1)
        stw     %r0, DESC + 0x18(%r1)
        lwz     %r0, DESC + 0x28(%r1)
        stw     %r0, DESC + 0x1C(%r1)
3:      lfs     %f0, MINUS_ONE(%r2)
        stfs    %f0, DESC + 0x38(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, DESC + 0x34(%r1)
        stfs    %f0, DESC + 0x30(%r1)
        stfs    %f0, DESC + 0x2C(%r1)
        li      %r0, 0
        sth     %r0, DESC + 0x3C(%r1)
        stw     %r0, DESC + 0x00(%r1)
        stw     %r0, DESC + 0x04(%r1)
        lbz     %r3, DESC + 0x44(%r1)
        ori     %r3, %r3, 0x80
        stb     %r3, DESC + 0x44(%r1)
        stw     %r0, DESC + 0x40(%r1)
        addi    %r3, %r1, DESC
        bl      Item_80268B18
        mr.     %r31, %r3
        beq     4f
        bl      it_80274ED8
        mr      %r3, %r31
4:      lwz     %r0, 108(%r1)
        lwz     %r31, 100(%r1)
        lwz     %r30, 96(%r1)
        addi    %r1, %r1, 104
        mtlr    %r0
        blr

        at      0x8028FBE4, itFoods_Logic18_Spawned
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        lwz     %r3, 0(%r29)
        bl      TUL_Randi
        slwi    %r4, %r3, 4
        add     %r4, %r29, %r4
        lwz     %r0, 8(%r4)
        stw     %r0, 0xDD8(%r30)
        stw     %r3, 0xDD4(%r30)
        lwz     %r4, 4(%r4)
        mr      %r3, %r31
        bl      it_80273318
        mr      %r3, %r31
        bl      it_8028FC5C
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        at      0x8028FC5C, it_8028FC5C
        state_change 0, 2
        at      0x8028FC84, itFoods_UnkMotion0_Anim
        zero
        at      0x8028FCBC, itFoods_UnkMotion0_Coll
        step    it_8026E414, it_8028FCE8

        at      0x8028FCE8, it_8028FCE8
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x48(%r3)
        stfs    %f0, 0x44(%r3)
        stfs    %f0, 0x40(%r3)
        li      %r4, 263
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        mr      %r3, %r31
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        at      0x8028FD44, itFoods_UnkMotion1_Anim
        zero
        at      0x8028FD4C, itFoods_UnkMotion1_Phys
        blr
        at      0x8028FD50, itFoods_UnkMotion1_Coll
        step    it_8026D62C, it_8028FC5C

        at      0x8028FD7C, itFoods_Logic18_PickedUp
        enter24
        lwz     %r3, 0x28(%r3)
        cmplwi  %r3, 0
        beq     1f
        lwz     %r3, 0x10(%r3)
1:      li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        mr      %r3, %r31
        li      %r4, 2
        li      %r5, 2
        bl      Item_80268E5C
        leave24

        at      0x8028FDD8, itFoods_UnkMotion2_Anim
        zero
        at      0x8028FDE0, itFoods_UnkMotion2_Phys
        blr
        at      0x8028FDE4, itFoods_Logic18_Dropped
        state_change 3, 6
        at      0x8028FE0C, itFoods_UnkMotion3_Anim
        zero
        at      0x8028FE44, itFoods_UnkMotion3_Coll
        step    it_8026E414, it_8028FCE8
        at      0x8028FE70, itFoods_Logic18_EvtUnk
        one_call it_8026B894
