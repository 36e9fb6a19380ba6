# The dronfeld walker's and item dropper's processes as their steps give
# them, at their guest addresses. Callees are host stand-ins; the constants
# sit at r2 - 0x3000, placed by the test.
        .text
        .globl  grDronfeld_802176BC
        .set    BASE, 0x802176BC
        .set    YAKUMONO, 0x6AB0 - 0xB6A0       # the parameter block's address, from r13
        .set    MAGIC, -0x3000                  # 0x4330000080000000
        .set    C1, -0x2FF8
        .set    CM1, -0x2FF4
        .set    C2, -0x2FF0
        .set    C36, -0x2FEC
        .set    C27, -0x2FE8
        .set    C5, -0x2FE4
        .set    C22, -0x2FE0
        .set    C0, -0x2FDC

        # \fd := the s32 in \rs as a single, through the frame's slot at \at(r1).
        .macro  to_single fd, rs, at
        xoris   %r0, \rs, 0x8000
        stw     %r0, \at+4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \at(%r1)
        lfd     \fd, \at(%r1)
        lfd     %f13, MAGIC(%r2)
        fsubs   \fd, \fd, %f13
        .endm

        # The joint header's assert: \line with the condition text at \text.
        .macro  joint_assert line, hi, lo
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x4920
        li      %r4, \line
        lis     %r5, \hi
        addi    %r5, %r5, \lo
        bl      __assert
        .endm

        # The walker's joint (r29) takes the vector at r1 + 0x34 as its
        # translation, then its matrix is marked dirty.
        .macro  set_translation
        cmpwi   %r29, 0
        bne     .Lm1_\@
        joint_assert 916, 0x804D, 0x4928
.Lm1_\@:      addi    %r4, %r1, 0x34
        cmpwi   %r4, 0
        bne     .Lm2_\@
        joint_assert 917, 0x803C, -0x7BD0
.Lm2_\@:      lwz     %r0, 0x34(%r1)
        stw     %r0, 0x38(%r29)
        lwz     %r0, 0x38(%r1)
        stw     %r0, 0x3C(%r29)
        lwz     %r0, 0x3C(%r1)
        stw     %r0, 0x40(%r29)
        cmpwi   %r29, 0
        beq     .Lm4_\@
        lwz     %r0, 0x14(%r29)
        andis.  %r3, %r0, 0x0200
        bne     .Lm4_\@
        andis.  %r3, %r0, 0x0080
        bne     .Lm3_\@
        andi.   %r3, %r0, 0x40
        bne     .Lm4_\@
.Lm3_\@:      mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
.Lm4_\@:
        .endm

        # The walker's joint's translation read into the vector at r1 + 0x34.
        .macro  get_translation
        cmpwi   %r29, 0
        bne     .Lm1_\@
        joint_assert 979, 0x804D, 0x4928
.Lm1_\@:      addi    %r3, %r1, 0x34
        cmpwi   %r3, 0
        bne     .Lm2_\@
        joint_assert 980, 0x803C, -0x7BD0
.Lm2_\@:      lwz     %r0, 0x38(%r29)
        stw     %r0, 0x34(%r1)
        lwz     %r0, 0x3C(%r29)
        stw     %r0, 0x38(%r1)
        lwz     %r0, 0x40(%r29)
        stw     %r0, 0x3C(%r1)
        .endm

        # The walker's animation \plus for direction +1, else \minus.
        .macro  walker_anim plus, minus
        lfs     %f0, 0xC8(%r30)
        lfs     %f1, C1(%r2)
        fcmpu   %cr0, %f0, %f1
        li      %r5, \plus
        beq     .Lm1_\@
        li      %r5, \minus
.Lm1_\@:      mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        bl      grAnime_801C8138
        .endm

        # The director's animation \n, when it and its record exist.
        .macro  director_anim n
        li      %r3, 2
        bl      Ground_GetMapGObj
        cmpwi   %r3, 0
        beq     .Lm1_\@
        lwz     %r4, 0x2C(%r3)
        cmpwi   %r4, 0
        beq     .Lm1_\@
        lwz     %r4, 0x14(%r4)
        li      %r5, \n
        bl      grAnime_801C8138
.Lm1_\@:
        .endm

        # The director's request byte set, when it and its record exist.
        .macro  release_director
        li      %r3, 2
        bl      Ground_GetMapGObj
        cmpwi   %r3, 0
        beq     .Lm1_\@
        lwz     %r4, 0x2C(%r3)
        cmpwi   %r4, 0
        beq     .Lm1_\@
        li      %r0, 1
        stb     %r0, 0xC7(%r4)
.Lm1_\@:
        .endm

# Walker process: a trigger starts the walk, then the state runs.
grDronfeld_802176BC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x68(%r1)
        stw     %r31, 0x64(%r1)
        stw     %r30, 0x60(%r1)
        stw     %r29, 0x5C(%r1)
        stw     %r28, 0x58(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lwz     %r28, YAKUMONO(%r13)
        lis     %r3, 0x803C
        addi    %r3, %r3, -0x7BD0
        lwz     %r0, 0(%r3)
        stw     %r0, 0x34(%r1)
        lwz     %r0, 4(%r3)
        stw     %r0, 0x38(%r1)
        lwz     %r0, 8(%r3)
        stw     %r0, 0x3C(%r1)
        lbz     %r0, 0xC4(%r30)
        cmplwi  %r0, 0
        beq     .Lstates
        lwz     %r0, 0xD0(%r30)
        cmpwi   %r0, 3
        bne     1f
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        lwz     %r0, 0xCC(%r30)
        cmpwi   %r0, 0
        bne     1f
        li      %r3, 0
        bl      grDynamicAttr_801CA1C0
        li      %r0, 0
        stw     %r0, 0xCC(%r30)
1:      li      %r0, 0
        stb     %r0, 0xC4(%r30)
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        lfs     %f0, C1(%r2)
        bne     2f
        lfs     %f0, CM1(%r2)
2:      stfs    %f0, 0xC8(%r30)
        li      %r0, 0
        stw     %r0, 0xD0(%r30)
        lwz     %r0, 0x20(%r28)
        stw     %r0, 0xD4(%r30)
        lfs     %f0, 0xC8(%r30)
        lfs     %f1, C1(%r2)
        fcmpu   %cr0, %f0, %f1
        bne     3f
        lfs     %f0, 0x24(%r28)
        stfs    %f0, 0x34(%r1)
        lwz     %r3, 0xD4(%r30)
        to_single %f0, %r3, 8
        lfs     %f1, C2(%r2)
        fdivs   %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 8(%r1)
        lwz     %r3, 12(%r1)
        stw     %r3, 0xD4(%r30)
        b       4f
3:      lfs     %f0, 0x28(%r28)
        stfs    %f0, 0x34(%r1)
        director_anim 1
4:      set_translation

.Lstates:
        lwz     %r0, 0xD0(%r30)
        cmpwi   %r0, 0
        beq     .Lentry
        cmpwi   %r0, 1
        beq     .Lwalking
        cmpwi   %r0, 2
        beq     .Lfinal
        cmpwi   %r0, 3
        beq     .Lhazard
        cmpwi   %r0, 4
        beq     .Lleaving
        b       .Lend

.Lentry:
        lwz     %r3, 0xD4(%r30)
        lwz     %r4, 0x20(%r28)
        li      %r5, 2
        divw    %r4, %r4, %r5
        cmpw    %r3, %r4
        bne     1f
        walker_anim 0, 2
        mr      %r3, %r29
        bl      TUL_JObjRemoveAnimAll
1:      lwz     %r3, 0xD4(%r30)
        addi    %r3, %r3, -1
        stw     %r3, 0xD4(%r30)
        cmpwi   %r3, 0
        bgt     .Lend
        li      %r0, 1
        stw     %r0, 0xD0(%r30)
        lwz     %r3, 0x34(%r28)
        lwz     %r4, 0x30(%r28)
        cmpw    %r3, %r4
        li      %r3, 0
        beq     2f
        lwz     %r3, 0x34(%r28)
        subf    %r3, %r4, %r3
        bl      TUL_Randi
2:      lwz     %r4, 0x30(%r28)
        add     %r3, %r4, %r3
        lwz     %r4, 0x2C(%r28)
        mullw   %r3, %r3, %r4
        stw     %r3, 0xD4(%r30)
        walker_anim 0, 2
        b       .Lend

.Lwalking:
        lwz     %r3, 0xD4(%r30)
        lwz     %r4, 0x2C(%r28)
        divw    %r5, %r3, %r4
        mullw   %r5, %r5, %r4
        subf    %r5, %r5, %r3
        cmpwi   %r5, 1
        bne     1f
        get_translation
        lfs     %f1, 0x38(%r28)
        lfs     %f2, 0xC8(%r30)
        lfs     %f3, 0x34(%r1)
        fmadds  %f0, %f1, %f2, %f3
        stfs    %f0, 0x34(%r1)
        set_translation
1:      lwz     %r3, 0xD4(%r30)
        addi    %r3, %r3, -1
        stw     %r3, 0xD4(%r30)
        cmpwi   %r3, 0
        bgt     .Lend
        li      %r0, 2
        stw     %r0, 0xD0(%r30)
        li      %r0, 0
        stw     %r0, 0xD4(%r30)
        walker_anim 1, 3
        b       .Lend

.Lfinal:
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 1
        bl      grAnime_801C83D0
        cmpwi   %r3, 0
        beq     .Lend
        li      %r0, 3
        stw     %r0, 0xD0(%r30)
        lwz     %r0, 0x3C(%r28)
        stw     %r0, 0xD4(%r30)
        get_translation
        lfs     %f1, C36(%r2)
        lfs     %f2, 0xC8(%r30)
        lfs     %f3, 0x34(%r1)
        fmadds  %f0, %f1, %f2, %f3
        stfs    %f0, 0x34(%r1)
        lfs     %f0, 0x38(%r1)
        lfs     %f1, C27(%r2)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x38(%r1)
        lfs     %f1, C5(%r2)
        fadds   %f2, %f0, %f1
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x38(%r1)
        lfs     %f1, 0x34(%r1)
        fmr     %f3, %f1
        lfs     %f4, 0x38(%r1)
        addi    %r3, %r1, 0x1C
        addi    %r4, %r1, 0x18
        li      %r5, 0
        li      %r6, 0
        li      %r7, 1
        li      %r8, -1
        li      %r9, 50
        bl      mpCheckMultiple
        cmpwi   %r3, 0
        beq     1f
        lwz     %r5, 0x18(%r1)
        cmpwi   %r5, -1
        beq     1f
        li      %r3, 17
        addi    %r4, %r1, 0x1C
        lwz     %r6, 0x3C(%r28)
        lfs     %f1, C22(%r2)
        bl      grDynamicAttr_801CA0F8
        stw     %r3, 0xCC(%r30)
1:      release_director
        lfs     %f0, 0xC8(%r30)
        lfs     %f1, C1(%r2)
        fcmpu   %cr0, %f0, %f1
        beq     .Lend
        director_anim 0
        b       .Lend

.Lhazard:
        lwz     %r3, 0xD4(%r30)
        addi    %r3, %r3, -1
        stw     %r3, 0xD4(%r30)
        cmpwi   %r3, 1
        bgt     .Lend
        li      %r0, 4
        stw     %r0, 0xD0(%r30)
        li      %r0, 0
        stw     %r0, 0xD4(%r30)
        b       .Lend

.Lleaving:
        mr      %r3, %r29
        bl      TUL_JObjRemoveAnimAll
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        li      %r0, 0
        stw     %r0, 0xCC(%r30)
        li      %r0, -1
        stw     %r0, 0xD0(%r30)

.Lend:
        mr      %r3, %r31
        bl      Ground_UpdateMapColl
        lwz     %r28, 0x58(%r1)
        lwz     %r29, 0x5C(%r1)
        lwz     %r30, 0x60(%r1)
        lwz     %r31, 0x64(%r1)
        lwz     %r0, 0x6C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x68
        blr

# Dropper process: a trigger loads the dropping time; items fall at each
# multiple of the period; the last frame releases the director.
        .org    0x80217EF0 - BASE
grDronfeld_80217EF0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x38(%r1)
        stfd    %f31, 0x30(%r1)
        stw     %r31, 0x2C(%r1)
        stw     %r30, 0x28(%r1)
        stw     %r29, 0x24(%r1)
        stw     %r28, 0x20(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r28, YAKUMONO(%r13)
        lbz     %r0, 0xC4(%r30)
        cmplwi  %r0, 0
        beq     1f
        lwz     %r0, 0x10(%r28)
        stw     %r0, 0xC8(%r30)
        li      %r0, 0
        stb     %r0, 0xC4(%r30)
1:      lwz     %r3, 0xC8(%r30)
        cmpwi   %r3, 0
        ble     .Ldone
        lwz     %r4, 0x14(%r28)
        divw    %r5, %r3, %r4
        mullw   %r5, %r5, %r4
        subf    %r5, %r5, %r3
        cmpwi   %r5, 0
        bne     .Lcount
        bl      TUL_Randf
        fmr     %f31, %f1
        lwz     %r3, 0x18(%r28)
        lwz     %r4, 0x1C(%r28)
        subf    %r3, %r4, %r3
        to_single %f0, %r3, 0x18
        fmuls   %f31, %f31, %f0
        lwz     %r4, 0x1C(%r28)
        neg     %r4, %r4
        to_single %f0, %r4, 0x18
        fsubs   %f31, %f31, %f0
        bl      Stage_GetBlastZoneTopOffset
        lfs     %f0, C5(%r2)
        fsubs   %f1, %f1, %f0
        stfs    %f31, 0x08(%r1)
        stfs    %f1, 0x0C(%r1)
        lfs     %f0, C0(%r2)
        stfs    %f0, 0x10(%r1)
        li      %r3, 5
        bl      TUL_Randi
        mr      %r29, %r3
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        lfs     %f1, C1(%r2)
        bne     2f
        lfs     %f1, CM1(%r2)
2:      addi    %r3, %r1, 0x08
        mr      %r4, %r29
        bl      it_802EEFA8
        cmpwi   %r3, 0
        beq     .Lcount
        lwz     %r4, 0x2C(%r3)
        cmpwi   %r4, 0
        beq     .Lcount
        li      %r0, 50
        stw     %r0, 0x3C4(%r4)
.Lcount:
        lwz     %r3, 0xC8(%r30)
        addi    %r3, %r3, -1
        stw     %r3, 0xC8(%r30)
        cmpwi   %r3, 0
        bgt     .Ldone
        release_director
.Ldone:
        lwz     %r28, 0x20(%r1)
        lwz     %r29, 0x24(%r1)
        lwz     %r30, 0x28(%r1)
        lwz     %r31, 0x2C(%r1)
        lfd     %f31, 0x30(%r1)
        lwz     %r0, 0x3C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x38
        blr
