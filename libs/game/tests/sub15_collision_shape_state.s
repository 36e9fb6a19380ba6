# The hit-capsule unit's GX state of a flat debug shape, written from its
# steps so that its calls stand inside its own guest code in their order.
# Placed by sub15_collision.ld.

        .include "sub15_collision_steps.inc"

        .section .rodata.sub15_shape_state, "a"
        .balign 4
zero:   .float  0.0

# The colour word in r0 stored at r1+\slot and passed by value: a 4-byte
# temporary below r1 (16 bytes down: the frame is 16-byte aligned) in r4,
# \r3 in r3, then the call of \callee and r1 back.
        .macro  colour_by_value slot, r3, callee
        stw     %r0, \slot(%r1)
        stwu    %r1, -16(%r1)
        stw     %r0, 8(%r1)
        addi    %r4, %r1, 8
        li      %r3, \r3
        bl      \callee
        addi    %r1, %r1, 16
        .endm

# The registers from number \n on set to the list, in its order.
        .macro  args n, first, rest:vararg
        li      \n, \first
        .ifnb   \rest
        args    (\n + 1), \rest
        .endif
        .endm

# The call of \callee with the integer arguments from r3 on.
        .macro  call callee, list:vararg
        args    3, \list
        bl      \callee
        .endm

# r3 = colour, r4 = ambient colour. Frame 0x30: L at +0x24, the slots of
# the colours passed by value at +0x08, +0x0C, +0x10 and +0x14, the saves
# at +0x28.
        .section .text.lbColl_80008DA4, "ax"
        .globl  lbColl_80008DA4
lbColl_80008DA4:
        enter   0x30
        stmw    %r30, 0x28(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lwz     %r0, 0x804D7A50 - SDA(%r13)
        stw     %r0, 0x24(%r1)
        call    GXSetColorUpdate, 1
        call    GXSetAlphaUpdate, 0
        lis     %r9, zero@ha
        lfs     %f1, zero@l(%r9)
        fmr     %f2, %f1
        fmr     %f3, %f1
        fmr     %f4, %f1
        lwz     %r0, 0x24(%r1)
        colour_by_value 0x08, 0, GXSetFog
# alpha - 255 is negative exactly when the colour is translucent.
        lbz     %r3, 3(%r31)
        addi    %r3, %r3, -255
        srwi    %r3, %r3, 31
        args    4, 4, 5, 5
        bl      GXSetBlendMode
        call    GXSetAlphaCompare, 4, 0, 0, 4, 0
        lbz     %r5, 3(%r31)
        addi    %r5, %r5, -255
        srwi    %r5, %r5, 31
        xori    %r5, %r5, 1
        args    3, 1, 3
        bl      GXSetZMode
        call    GXSetZCompLoc, 0
        call    GXSetNumTexGens, 0
        call    GXSetTevClampMode, 0, 0
        call    GXSetNumTevStages, 1
        call    GXSetTevOrder, 0, 0xFF, 0xFF, 4
        lwz     %r0, 0(%r31)
        colour_by_value 0x0C, 1, GXSetTevColor
        call    GXSetTevColorIn, 0, 15, 10, 2, 15
        call    GXSetTevAlphaIn, 0, 7, 6, 1, 7
        call    GXSetTevColorOp, 0, 0, 0, 0, 1, 0
        call    GXSetTevAlphaOp, 0, 0, 0, 0, 1, 0
        call    GXSetNumChans, 1
        lwz     %r0, 0(%r30)
        stw     %r0, 0x24(%r1)
        colour_by_value 0x10, 4, GXSetChanAmbColor
        li      %r0, 0xFF
        stb     %r0, 0x24(%r1)
        stb     %r0, 0x25(%r1)
        stb     %r0, 0x26(%r1)
        stb     %r0, 0x27(%r1)
        lwz     %r0, 0x24(%r1)
        colour_by_value 0x14, 4, GXSetChanMatColor
        args    5, 0, 0, 1
        li      %r3, 4
        li      %r9, 2
        lbz     %r0, 3(%r31)
        cmplwi  %r0, 255
        bne     1f
        li      %r4, 1
        li      %r8, 2
        bl      GXSetChanCtrl
        b       2f
1:      li      %r4, 0
        li      %r8, 0
        bl      GXSetChanCtrl
2:      lmw     %r30, 0x28(%r1)
        leave   0x30
