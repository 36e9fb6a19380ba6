# The item's joint by index, its model replacement and its two scale
# setters, written from their steps at their guest addresses around the
# engine's inline joint accessors (the translation and the two scale forms,
# each with its asserts and matrix-dirty step). The assert strings are
# reached from small data; saved registers go by stmw, the frame sizes are
# the guest's.
        .set    K_FILE, 0x804D5188 - 0x804DB6A0
        .set    K_JOINT, 0x804D5190 - 0x804DB6A0

        .macro  fits name, size
        .if     . - \name > \size
        .error  "\name runs past its guest size"
        .endif
        .endm

        # A frame of \size with r\first to r31 saved at its top.
        .macro  frame size, first
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stmw    \first, \size-4*(32-\first)(%r1)
        .endm

        .macro  leave size, first
        lwz     %r0, \size+4(%r1)
        lmw     \first, \size-4*(32-\first)(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm

        # __assert(file, line, expression) when \reg is 0; the expression
        # from small data (\hi 0) or by its address
        .macro  null_assert reg, line, hi=0, lo=0
        cmplwi  \reg, 0
        bne     1f
        addi    %r3, %r13, K_FILE
        li      %r4, \line
        .if     \hi
        lis     %r5, \hi
        addi    %r5, %r5, \lo
        .else
        addi    %r5, %r13, K_JOINT
        .endif
        bl      __assert
1:
        .endm

        # 12 bytes from \off_s(\s) to \off_j(\j)
        .macro  copy3 s, off_s, j, off_j
        lwz     %r3, \off_s(\s)
        lwz     %r0, \off_s+4(\s)
        stw     %r3, \off_j(\j)
        stw     %r0, \off_j+4(\j)
        lwz     %r0, \off_s+8(\s)
        stw     %r0, \off_j+8(\j)
        .endm

        # The matrix-dirty step of joint \j.
        .macro  dirty j
        lwz     %r0, 0x14(\j)
        cmplwi  \j, 0
        beq     5f
        andis.  %r3, %r0, 0x0200
        bne     5f
        lwz     %r0, 0x14(\j)
        andis.  %r3, %r0, 0x0080
        bne     6f
        andi.   %r3, %r0, 0x40
        bne     5f
6:
        mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
5:
        .endm

        # The item scale at +0x38 of \item, loaded once for each of the
        # Vec3's words at r1 + \a, \b, \c, in that order.
        .macro  scale_vec item, a, b, c
        .irp    slot, \a, \b, \c
        lfs     %f0, 0x38(\item)
        stfs    %f0, \slot(%r1)
        .endr
        .endm

        # The capsules, the pickup range and the boxes follow the item scale;
        # then the frame of \size saved from r29 is left.
        .macro  follow_and_leave gobj, item, size
        mr      %r3, \gobj
        lfs     %f1, 0x3C(\item)
        bl      it_80275534
        mr      %r3, \gobj
        bl      it_80274DFC
        mr      %r3, \gobj
        bl      it_80274E44
        leave   \size, 29
        .endm

        .text
        .globl  it_80272CC0, it_80273318, it_80274484, it_80274594

        # r3 = joint r4 of item GObj r3: from the joint table, or by first
        # children from the root.
it_80272CC0:
        lwz     %r6, 0x2C(%r3)
        lwz     %r3, 0x28(%r3)
        lwz     %r5, 0xC4(%r6)
        lwz     %r5, 0x10(%r5)
        lwz     %r0, 4(%r5)
        cmplwi  %r0, 0
        bne     3f
        b       2f
1:
        cmplwi  %r3, 0
        beq     4f
        lwz     %r3, 0x10(%r3)
4:
        subi    %r4, %r4, 1
2:
        cmpwi   %r4, 0
        bgt     1b
        blr
3:
        lwz     %r3, 0xBBC(%r6)
        slwi    %r0, %r4, 2
        lwzx    %r3, %r3, %r0
        blr
        fits    it_80272CC0, 92

        # The model rebuilt from descriptor tree r4 and put at the item.
        .org    0x80273318 - 0x80272CC0
it_80273318:
        frame   32, 30
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        stw     %r4, 0xC8(%r31)
        bl      TUL_GObjObject_80390B0C
        mr      %r3, %r30
        bl      Item_802680CC
        mr      %r3, %r30
        bl      Item_8026849C
        lwz     %r30, 0x28(%r30)
        addi    %r31, %r31, 0x4C
        null_assert %r30, 916
        null_assert %r31, 917, 0x803F, 0x1F00
        copy3   %r31, 0, %r30, 0x38
        dirty   %r30
        leave   32, 30
        fits    it_80273318, 240

        # Item scale f1 given to joint r4 as (s, s, s); capsules and boxes
        # follow. r29 the GObj, r30 the joint, r31 the item.
        .org    0x80274484 - 0x80272CC0
it_80274484:
        frame   56, 29
        mr      %r29, %r3
        mr      %r30, %r4
        lwz     %r31, 0x2C(%r3)
        frsp    %f0, %f1
        stfs    %f0, 0x38(%r31)
        scale_vec %r31, 0x24, 0x20, 0x1C
        null_assert %r30, 760
        addi    %r4, %r1, 0x1C
        null_assert %r4, 761, 0x803F, 0x1F30
        addi    %r4, %r1, 0x1C
        copy3   %r4, 0, %r30, 0x2C
        dirty   %r30
        follow_and_leave %r29, %r31, 56
        fits    it_80274484, 240

        # Item scale times the owner's, given to the root joint by the second
        # scale form. r29 the item, r30 the root joint, r31 the GObj.
        .org    0x80274594 - 0x80272CC0
it_80274594:
        frame   56, 29
        mr      %r31, %r3
        lwz     %r29, 0x2C(%r3)
        lwz     %r30, 0x28(%r3)
        lwz     %r3, 0x518(%r29)
        bl      ftLib_GetScale
        lfs     %f0, 0x38(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x38(%r29)
        scale_vec %r29, 0x20, 0x1C, 0x18
        null_assert %r30, 760
        copy3   %r1, 0x18, %r30, 0x2C
        lwz     %r0, 0x14(%r30)
        andis.  %r0, %r0, 0x0200
        bne     1f
        mr      %r3, %r30
        bl      TUL_JObjSetMtxDirty
1:
        follow_and_leave %r31, %r29, 56
        fits    it_80274594, 196
