# The stage cut-scenes' layered camera render callbacks (vi0601 and vi0801,
# the erase colour from each unit's static) and the map objects' scale proc,
# written from their steps at their guest addresses.

        .set    erase_colour_0601, -0x46EC     # 0x804D6FB4 from r13
        .set    erase_colour_0801, -0x46E4     # 0x804D6FBC from r13

        # One row of the drawing: the mask (both words, the low one first)
        # and the draw of render passes 0 to 2.
        .macro  draw_row mask
        li      %r0, \mask
        li      %r3, 0
        stw     %r0, 36(%r31)
        stw     %r3, 32(%r31)
        mr      %r3, %r31
        li      %r4, 7
        bl      TUL_GObj_80390ED0
        .endm

        .macro  layered_render colour
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        lwz     %r3, 40(%r3)
        bl      TUL_CObjSetCurrent
        cmpwi   %r3, 0
        beq     9f
        lbz     %r3, \colour(%r13)
        lbz     %r4, \colour+1(%r13)
        lbz     %r5, \colour+2(%r13)
        lbz     %r6, \colour+3(%r13)
        bl      TUL_SetEraseColor
        lwz     %r3, 40(%r31)
        li      %r4, 1
        li      %r5, 0
        li      %r6, 1
        bl      TUL_CObjEraseScreen
        li      %r3, 2
        bl      Camera_800310A0
        draw_row 0x9
        li      %r3, 1
        bl      Camera_800310A0
        draw_row 0x8
        li      %r3, 0
        bl      Camera_800310A0
        draw_row 0x8
        draw_row 0x8A1
        bl      TUL_CObjEndCurrent
9:      lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
        .endm

        # A scale setter of the engine header, inline: null assert, store,
        # then the dirty call unless the joint keeps its matrix or is dirty.
        .macro  scale_setter offset, line
        cmplwi  %r31, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5AF8
        li      %r4, \line
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x5B00
        bl      __assert
1:      stfs    %f31, \offset(%r31)
        lwz     %r0, 20(%r31)
        andis.  %r0, %r0, 0x0200
        bne     3f
        lwz     %r0, 20(%r31)
        andis.  %r3, %r0, 0x0080
        bne     2f
        andi.   %r3, %r0, 0x40
        bne     3f
2:      mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
3:
        .endm

        .text
        .globl  vi0601_GObj_OnRender, fn_8031E800, vi0801_8031ED70
start:
vi0601_GObj_OnRender:
        layered_render erase_colour_0601

        .org    0x8031E800 - 0x8031E710
fn_8031E800:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stfd    %f31, 32(%r1)
        stw     %r31, 28(%r1)
        lwz     %r3, 40(%r3)
        li      %r31, 0
        cmplwi  %r3, 0
        beq     1f
        lwz     %r31, 16(%r3)
1:      cmplwi  %r31, 0
        bne     2f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5AF8
        li      %r4, 875
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x5B00
        bl      __assert
2:      lis     %r3, scale_065@ha
        lfs     %f0, scale_065@l(%r3)
        lfs     %f1, 44(%r31)
        fmuls   %f31, %f0, %f1
        scale_setter 44, 776
        scale_setter 48, 791
        scale_setter 52, 806
        lwz     %r0, 44(%r1)
        lfd     %f31, 32(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
scale_065:
        .long   0x3F266666

        .org    0x8031ED70 - 0x8031E710
vi0801_8031ED70:
        layered_render erase_colour_0801
