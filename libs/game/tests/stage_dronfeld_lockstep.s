# The dronfeld stage's set-up, map-object creator, on-inits and start
# callbacks, the director, panel, walker, idle-kind and dropper processes and
# the panel's waiting display, held display and clear, written from their steps at their guest addresses; their callees
# are stand-ins of the test.
        .text
        .globl  grDronfeld_80216E78
        .set    BASE, 0x80216E78
        .set    PARAM, 0x6AB0 - 0xB6A0  # yakumono_param from r13
        # The constants from r2, placed there by the test.
        .set    KMAGIC, -0x4000
        .set    KZERO, -0x3FF8
        .set    KONE, -0x3FF4
        .set    KMONE, -0x3FF0
        .set    K5, -0x3FEC
        .set    KTWO, -0x3FE8
        .set    K36, -0x3FE4
        .set    K27, -0x3FE0
        .set    K22, -0x3FDC
        .set    K1000, -0x3FD8
        .set    K50, -0x3FD4

        # \fd := the s32 in \rs as a single, through the frame's slot at \at(r1).
        .macro  s32_to_single fd, rs, at
        xoris   %r0, \rs, 0x8000
        stw     %r0, \at+4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \at(%r1)
        lfd     \fd, \at(%r1)
        lfd     %f13, KMAGIC(%r2)
        fsubs   \fd, \fd, %f13
        .endm

        # The start request of the map object in r3, when it and its record exist.
        .macro  trigger byte
        cmpwi   %r3, 0
        beq     10f
        lwz     %r4, 0x2C(%r3)
        cmpwi   %r4, 0
        beq     10f
        li      %r0, 1
        stb     %r0, \byte(%r4)
10:
        .endm

        # The walker's joint (r30) from and to its vector at 0x34(r1), as
        # the joint header's inline steps do.
        .macro  check_joint line, vector_line
        cmpwi   %r30, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x4920
        li      %r4, \line
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x4928
        bl      __assert
1:      addi    %r6, %r1, 0x34
        cmpwi   %r6, 0
        bne     2f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x4920
        li      %r4, \vector_line
        lis     %r5, 0x803C
        addi    %r5, %r5, -0x7BD0
        bl      __assert
2:
        .endm

        .macro  set_translation
        check_joint 916, 917
        lwz     %r0, 0x34(%r1)
        stw     %r0, 0x38(%r30)
        lwz     %r0, 0x38(%r1)
        stw     %r0, 0x3C(%r30)
        lwz     %r0, 0x3C(%r1)
        stw     %r0, 0x40(%r30)
        cmpwi   %r30, 0
        beq     4f
        lwz     %r0, 0x14(%r30)
        andis.  %r3, %r0, 0x0200
        bne     4f
        andis.  %r3, %r0, 0x0080
        bne     3f
        andi.   %r3, %r0, 0x40
        bne     4f
3:      mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
4:
        .endm

        .macro  get_translation
        check_joint 979, 980
        lwz     %r0, 0x38(%r30)
        stw     %r0, 0x34(%r1)
        lwz     %r0, 0x3C(%r30)
        stw     %r0, 0x38(%r1)
        lwz     %r0, 0x40(%r30)
        stw     %r0, 0x3C(%r1)
        .endm

        # r5 := \right when the walker's direction is 1.0, else \left.
        .macro  facing right, left
        lfs     %f0, 0xC8(%r31)
        lfs     %f1, KONE(%r2)
        fcmpo   %cr0, %f0, %f1
        li      %r5, \right
        beq     5f
        li      %r5, \left
5:
        .endm

        # r0 := the panel's table entry (s16) at its row (0xC7) and the column
        # \column_load puts in r5.
        .macro  entry column_load
        lbz     %r4, 0xC7(%r31)
        mulli   %r4, %r4, 10
        \column_load
        slwi    %r5, %r5, 1
        add     %r4, %r4, %r5
        lis     %r6, 0x803E
        addi    %r6, %r6, 0x7A68
        lhax    %r0, %r6, %r4
        .endm

        # The halfword \field := a value between the parameters at \a and \b,
        # the lower bound kept at \slot(r1) over the draw.
        .macro  random_between field, a, b, slot
        lwz     %r4, PARAM(%r13)
        lwz     %r3, \a(%r4)
        lwz     %r5, \b(%r4)
        cmpw    %r3, %r5
        beq     7f
        ble     6f
        mr      %r6, %r5
        subf    %r3, %r5, %r3
        b       8f
6:      mr      %r6, %r3
        subf    %r3, %r3, %r5
8:      stw     %r6, \slot(%r1)
        bl      TUL_Randi
        lwz     %r6, \slot(%r1)
        add     %r3, %r6, %r3
7:      sth     %r3, \field(%r31)
        .endm

        # The matrix of the joint in \joint marked dirty unless it is already
        # or keeps it.
        .macro  mark_dirty joint
        cmpwi   \joint, 0
        beq     4f
        lwz     %r0, 0x14(\joint)
        andis.  %r3, %r0, 0x0200
        bne     4f
        andis.  %r3, %r0, 0x0080
        bne     3f
        andi.   %r3, %r0, 0x40
        bne     4f
3:      mr      %r3, \joint
        bl      TUL_JObjSetMtxDirtySub
4:
        .endm

        # An on-init's collision bound to the joint tree of the GObj in r30
        # (its record in r31), the tree hidden.
        .macro  bind_hidden
        lwz     %r3, 0x28(%r30)
        lwz     %r4, 0x14(%r31)
        bl      Ground_InitMapColl
        lwz     %r3, 0x28(%r30)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        .endm

        # Prologue and epilogue of the small on-inits: r30 the GObj, r31 its
        # record.
        .macro  enter size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stw     %r31, \size - 4(%r1)
        stw     %r30, \size - 8(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .endm
        .macro  leave size
        lwz     %r30, \size - 8(%r1)
        lwz     %r31, \size - 4(%r1)
        lwz     %r0, \size + 4(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

# Set-up: the parameter block, the stage flags, eight map objects, the
# panel's first waiting display, the camera's planes, the bottom blast zone.
grDronfeld_80216E78:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      Ground_GetYakumonoParam
        stw     %r3, PARAM(%r13)
        lis     %r9, 0x804A
        addi    %r9, %r9, -0x18AC
        lbz     %r0, 0(%r9)
        andi.   %r0, %r0, 0xF7
        stb     %r0, 0(%r9)
        lbz     %r0, 0(%r9)
        ori     %r0, %r0, 4
        stb     %r0, 0(%r9)
        .irp    index, 0, 1, 2, 3, 4, 5, 6, 8
        li      %r3, \index
        bl      grDronfeld_80216F48
        .endr
        li      %r3, 1
        bl      grDronfeld_80218060
        bl      Ground_801C39C0
        bl      Ground_801C3BB4
        lfs     %f1, KONE(%r2)
        bl      Camera_800311DC
        lfs     %f1, K1000(%r2)
        bl      Camera_800311CC
        bl      Stage_GetBlastZoneBottomOffset
        lfs     %f0, K50(%r2)
        fsubs   %f1, %f1, %f0
        bl      Ground_801C3990
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

# Map-object creator: the object of the index, its record's two words
# cleared, its display link, then the entry's callback 3, on-init and
# process.
        .org    0x80216F48 - BASE
grDronfeld_80216F48:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        mr      %r31, %r3
        bl      Ground_GetStageGObj
        mr.     %r30, %r3
        bne     1f
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x7A34
        lis     %r4, 0x803E
        addi    %r4, %r4, 0x7A58
        li      %r5, 232
        mr      %r6, %r31
        crxor   6, 6, 6
        bl      OSReport
        li      %r3, 0
        b       9f
1:      lwz     %r29, 0x2C(%r30)
        li      %r0, 0
        stw     %r0, 8(%r29)
        stw     %r0, 12(%r29)
        lis     %r4, 0x801C
        addi    %r4, %r4, 0x5DB0
        li      %r5, 3
        li      %r6, 0
        bl      GObj_SetupGXLink
        mulli   %r0, %r31, 20
        lis     %r31, 0x803E
        addi    %r31, %r31, 0x7940
        add     %r31, %r31, %r0
        lwz     %r0, 12(%r31)
        cmpwi   %r0, 0
        beq     2f
        stw     %r0, 0x1C(%r29)
2:      lwz     %r0, 0(%r31)
        cmpwi   %r0, 0
        beq     3f
        rlwinm  %r12, %r0, 0, 0, 29
        mtctr   %r12
        mr      %r3, %r30
        bctrl
3:      lwz     %r4, 8(%r31)
        cmpwi   %r4, 0
        beq     4f
        mr      %r3, %r30
        li      %r5, 4
        bl      TUL_GObj_SetupProc
4:      mr      %r3, %r30
9:      lwz     %r29, 20(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

# Start callbacks of the director and the panel: awake.
        .org    0x8021706C - BASE
fn_8021706C:
        lwz     %r3, 0x2C(%r3)
        li      %r0, 0
        stb     %r0, 0xC4(%r3)
        blr

# Director on-init: its collision, its translation z, its first animation,
# dormant and waiting, its first wait, its start callback.
        .org    0x8021707C - BASE
grDronfeld_8021707C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x28(%r1)
        stw     %r31, 0x24(%r1)
        stw     %r30, 0x20(%r1)
        stw     %r29, 0x1C(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        mr      %r3, %r29
        lwz     %r4, 0x14(%r31)
        bl      Ground_InitMapColl
        cmpwi   %r29, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x4920
        li      %r4, 962
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x4928
        bl      __assert
1:      lfs     %f0, KONE(%r2)
        stfs    %f0, 0x40(%r29)
        mark_dirty %r29
        mr      %r3, %r30
        lwz     %r4, 0x14(%r31)
        li      %r5, 0
        bl      grAnime_801C8138
        li      %r0, 1
        stb     %r0, 0xC4(%r31)
        stb     %r0, 0xC7(%r31)
        li      %r0, 0
        stb     %r0, 0xC6(%r31)
        random_between 0xC8, 4, 0, 8
        mr      %r3, %r30
        lis     %r4, 0x8021
        addi    %r4, %r4, 0x706C
        bl      Ground_801C10B8
        lwz     %r29, 0x1C(%r1)
        lwz     %r30, 0x20(%r1)
        lwz     %r31, 0x24(%r1)
        lwz     %r0, 0x2C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x28
        blr

        .org    0x802171D4 - BASE
# Director: the wait counted down, then the other event started; a new
# wait after the event hands back.
grDronfeld_802171D4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x40(%r1)
        stw     %r31, 0x3C(%r1)
        stw     %r30, 0x38(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0xC4(%r31)
        cmpwi   %r0, 0
        bne     8f
        lbz     %r0, 0xC7(%r31)
        cmpwi   %r0, 0
        beq     8f
        lhz     %r3, 0xC8(%r31)
        cmpwi   %r3, 0
        beq     6f
        addi    %r3, %r3, -1
        sth     %r3, 0xC8(%r31)
        lhz     %r0, 0xC8(%r31)
        cmpwi   %r0, 0
        bne     8f
        li      %r0, 0
        stb     %r0, 0xC7(%r31)
        lbz     %r0, 0xC5(%r31)
        stb     %r0, 0xC6(%r31)
1:      li      %r0, 3
        sth     %r0, 0x1C(%r1)
        li      %r0, 4
        sth     %r0, 0x1E(%r1)
        li      %r3, 2
        bl      TUL_Randi
        slwi    %r3, %r3, 1
        addi    %r4, %r1, 0x1C
        lhzx    %r0, %r4, %r3
        stb     %r0, 0xC5(%r31)
        lbz     %r3, 0xC6(%r31)
        lbz     %r0, 0xC5(%r31)
        cmpw    %r0, %r3
        beq     1b
        cmpwi   %r0, 3
        bne     2f
        li      %r3, 8
        bl      Ground_GetMapGObj
        trigger 0xC4
        bl      grDronfeld_802181B4
        b       8f
2:      cmpwi   %r0, 4
        bne     8f
        li      %r3, 3
        bl      Ground_GetMapGObj
        trigger 0xC4
        bl      grDronfeld_802181B4
        b       8f
6:      li      %r3, 0
        bl      grDronfeld_80218060
        lwz     %r4, PARAM(%r13)
        lwz     %r3, 4(%r4)
        lwz     %r5, 0(%r4)
        cmpw    %r3, %r5
        beq     7f
        ble     3f
        mr      %r6, %r5                # the lower bound, the distance
        subf    %r3, %r5, %r3
        b       4f
3:      mr      %r6, %r3
        subf    %r3, %r3, %r5
4:      stw     %r6, 0x20(%r1)
        bl      TUL_Randi
        lwz     %r6, 0x20(%r1)
        add     %r3, %r6, %r3
7:      sth     %r3, 0xC8(%r31)
8:      mr      %r3, %r30
        bl      Ground_UpdateMapColl
        bl      lb_800115F4
        lwz     %r30, 0x38(%r1)
        lwz     %r31, 0x3C(%r1)
        lwz     %r0, 0x44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x40
        blr

# Second static kind: its first animation, a material value on its tree,
# display pass 2.
        .org    0x802173D4 - BASE
grDronfeld_802173D4:
        enter   0x20
        lwz     %r4, 0x14(%r31)
        li      %r5, 0
        bl      grAnime_801C8138
        lwz     %r3, 0x28(%r30)
        lis     %r4, 0x2800
        bl      grMaterial_801C8858
        lbz     %r0, 0x11(%r31)
        li      %r3, 2
        rlwimi  %r0, %r3, 5, 24, 26
        stb     %r0, 0x11(%r31)
        leave   0x20

        .org    0x80217440 - BASE
fn_80217440:
        lwz     %r3, 0x2C(%r3)
        li      %r0, 0
        stb     %r0, 0xC4(%r3)
        blr

# Panel on-init: hidden, no row, dormant, its start callback.
        .org    0x80217450 - BASE
grDronfeld_80217450:
        enter   0x28
        bind_hidden
        li      %r0, 8
        stb     %r0, 0xC7(%r31)
        stb     %r0, 0xC8(%r31)
        li      %r0, 0
        stb     %r0, 0xC9(%r31)
        stb     %r0, 0xCA(%r31)
        sth     %r0, 0xCC(%r31)
        li      %r0, 0xFF
        stb     %r0, 0xC6(%r31)
        li      %r0, 1
        stb     %r0, 0xC4(%r31)
        mr      %r3, %r30
        lis     %r4, 0x8021
        addi    %r4, %r4, 0x7440
        bl      Ground_801C10B8
        leave   0x28

# Panel: a new column of its row once the counter has run out; the
# collision-joint pass when the requested animation changed.
        .org    0x802174EC - BASE
grDronfeld_802174EC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x20(%r1)
        stw     %r31, 0x1C(%r1)
        stw     %r30, 0x18(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0xC4(%r31)
        cmpwi   %r0, 0
        bne     80f
        lbz     %r0, 0xC7(%r31)
        cmpwi   %r0, 8
        beq     80f
        lbz     %r0, 0xC9(%r31)
        cmpwi   %r0, 0
        beq     80f
        lha     %r3, 0xCC(%r31)
        addi    %r0, %r3, -1
        sth     %r0, 0xCC(%r31)
        cmpwi   %r3, 0
        bge     80f
        lbz     %r0, 0xC9(%r31)
        stb     %r0, 0xCA(%r31)
1:      li      %r3, 4
        bl      TUL_Randi
        addi    %r0, %r3, 1
        stb     %r0, 0xC9(%r31)
        lbz     %r3, 0xCA(%r31)
        clrlwi  %r0, %r0, 24
        cmpw    %r0, %r3
        beq     1b
        entry   "lbz %r5, 0xC9(%r31)"
        cmpwi   %r0, -1
        beq     1b
        stb     %r0, 0xC5(%r31)
        mr      %r3, %r30
        lwz     %r4, 0x14(%r31)
        lbz     %r5, 0xC5(%r31)
        bl      grAnime_801C8138
        random_between 0xCC, 0x0C, 0x08, 8
80:     mr      %r3, %r30
        bl      Ground_UpdateMapColl
        lbz     %r0, 0xC6(%r31)
        lbz     %r3, 0xC5(%r31)
        cmpw    %r0, %r3
        beq     81f
        stb     %r3, 0xC6(%r31)
        bl      mpLib_80058560
81:     lwz     %r30, 0x18(%r1)
        lwz     %r31, 0x1C(%r1)
        lwz     %r0, 0x24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x20
        blr

# Walker on-init: hidden, idle, facing +1.
        .org    0x80217648 - BASE
grDronfeld_80217648:
        enter   0x20
        bind_hidden
        li      %r0, 0
        stb     %r0, 0xC4(%r31)
        lfs     %f0, KONE(%r2)
        stfs    %f0, 0xC8(%r31)
        stw     %r0, 0xCC(%r31)
        li      %r3, -1
        stw     %r3, 0xD0(%r31)
        stw     %r0, 0xD4(%r31)
        leave   0x20

# Walker: a start request places it at a side with a random direction; then
# entry, steps, the final animation and the hazard, its time, and back.
        .org    0x802176BC - BASE
grDronfeld_802176BC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x68(%r1)
        stw     %r31, 0x64(%r1)
        stw     %r30, 0x60(%r1)
        stw     %r29, 0x5C(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x28(%r3)
        lis     %r4, 0x803C
        addi    %r4, %r4, -0x7BD0
        lwz     %r0, 0(%r4)
        stw     %r0, 0x34(%r1)
        lwz     %r0, 4(%r4)
        stw     %r0, 0x38(%r1)
        lwz     %r0, 8(%r4)
        stw     %r0, 0x3C(%r1)
        lbz     %r0, 0xC4(%r31)
        cmpwi   %r0, 0
        beq     20f
        lwz     %r0, 0xD0(%r31)
        cmpwi   %r0, 3
        bne     11f
        mr      %r3, %r30
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        lwz     %r0, 0xCC(%r31)
        cmpwi   %r0, 0
        bne     11f
        li      %r3, 0
        bl      grDynamicAttr_801CA1C0
        li      %r0, 0
        stw     %r0, 0xCC(%r31)
11:     li      %r0, 0
        stb     %r0, 0xC4(%r31)
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        lfs     %f0, KONE(%r2)
        bne     12f
        lfs     %f0, KMONE(%r2)
12:     stfs    %f0, 0xC8(%r31)
        li      %r0, 0
        stw     %r0, 0xD0(%r31)
        lwz     %r4, PARAM(%r13)
        lwz     %r0, 0x20(%r4)
        stw     %r0, 0xD4(%r31)
        lfs     %f0, 0xC8(%r31)
        lfs     %f1, KONE(%r2)
        fcmpo   %cr0, %f0, %f1
        bne     13f
        lfs     %f0, 0x24(%r4)
        stfs    %f0, 0x34(%r1)
        lwz     %r3, 0xD4(%r31)
        s32_to_single %f0, %r3, 0x40
        lfs     %f1, KTWO(%r2)
        fdivs   %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 0x48(%r1)
        lwz     %r0, 0x4C(%r1)
        stw     %r0, 0xD4(%r31)
        b       14f
13:     lfs     %f0, 0x28(%r4)
        stfs    %f0, 0x34(%r1)
        li      %r3, 2
        bl      Ground_GetMapGObj
        cmpwi   %r3, 0
        beq     14f
        lwz     %r4, 0x2C(%r3)
        cmpwi   %r4, 0
        beq     14f
        lwz     %r4, 0x14(%r4)
        li      %r5, 1
        bl      grAnime_801C8138
14:     set_translation
20:     lwz     %r0, 0xD0(%r31)
        cmpwi   %r0, 0
        beq     30f
        cmpwi   %r0, 1
        beq     40f
        cmpwi   %r0, 2
        beq     50f
        cmpwi   %r0, 3
        beq     60f
        cmpwi   %r0, 4
        beq     70f
        b       90f
30:     lwz     %r4, PARAM(%r13)
        lwz     %r3, 0x20(%r4)
        srawi   %r3, %r3, 1
        addze   %r3, %r3
        lwz     %r0, 0xD4(%r31)
        cmpw    %r0, %r3
        bne     31f
        mr      %r3, %r29
        lwz     %r4, 0x14(%r31)
        facing  0, 2
        bl      grAnime_801C8138
        mr      %r3, %r30
        bl      TUL_JObjRemoveAnimAll
31:     lwz     %r3, 0xD4(%r31)
        addi    %r3, %r3, -1
        stw     %r3, 0xD4(%r31)
        cmpwi   %r3, 0
        bgt     90f
        li      %r0, 1
        stw     %r0, 0xD0(%r31)
        lwz     %r4, PARAM(%r13)
        lwz     %r5, 0x30(%r4)
        lwz     %r6, 0x34(%r4)
        li      %r3, 0
        cmpw    %r6, %r5
        beq     33f
        subf    %r3, %r5, %r6
        bl      TUL_Randi
33:     lwz     %r4, PARAM(%r13)
        lwz     %r5, 0x30(%r4)
        add     %r3, %r5, %r3
        lwz     %r5, 0x2C(%r4)
        mullw   %r3, %r3, %r5
        stw     %r3, 0xD4(%r31)
        mr      %r3, %r29
        lwz     %r4, 0x14(%r31)
        facing  0, 2
        bl      grAnime_801C8138
        b       90f
40:     lwz     %r3, 0xD4(%r31)
        lwz     %r4, PARAM(%r13)
        lwz     %r5, 0x2C(%r4)
        divw    %r0, %r3, %r5
        mullw   %r0, %r0, %r5
        subf    %r0, %r0, %r3
        cmpwi   %r0, 1
        bne     41f
        get_translation
        lwz     %r4, PARAM(%r13)
        lfs     %f0, 0x38(%r4)
        lfs     %f1, 0xC8(%r31)
        lfs     %f2, 0x34(%r1)
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, 0x34(%r1)
        set_translation
41:     lwz     %r3, 0xD4(%r31)
        addi    %r3, %r3, -1
        stw     %r3, 0xD4(%r31)
        cmpwi   %r3, 0
        bgt     90f
        li      %r0, 2
        stw     %r0, 0xD0(%r31)
        li      %r0, 0
        stw     %r0, 0xD4(%r31)
        mr      %r3, %r29
        lwz     %r4, 0x14(%r31)
        facing  1, 3
        bl      grAnime_801C8138
        b       90f
50:     mr      %r3, %r29
        li      %r4, 0
        li      %r5, 1
        bl      grAnime_801C83D0
        cmpwi   %r3, 0
        beq     90f
        li      %r0, 3
        stw     %r0, 0xD0(%r31)
        lwz     %r4, PARAM(%r13)
        lwz     %r0, 0x3C(%r4)
        stw     %r0, 0xD4(%r31)
        get_translation
        lfs     %f0, K36(%r2)
        lfs     %f1, 0xC8(%r31)
        lfs     %f2, 0x34(%r1)
        fmadds  %f3, %f0, %f1, %f2
        stfs    %f3, 0x34(%r1)
        lfs     %f0, 0x38(%r1)
        lfs     %f1, K27(%r2)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x38(%r1)
        lfs     %f5, K5(%r2)
        fadds   %f2, %f0, %f5
        fsubs   %f4, %f0, %f5
        stfs    %f4, 0x38(%r1)
        fmr     %f1, %f3
        addi    %r3, %r1, 0x1C
        addi    %r4, %r1, 0x18
        li      %r5, 0
        li      %r6, 0
        li      %r7, 1
        li      %r8, -1
        li      %r9, 50
        bl      mpCheckMultiple
        cmpwi   %r3, 0
        beq     51f
        lwz     %r5, 0x18(%r1)
        cmpwi   %r5, -1
        beq     51f
        li      %r3, 17
        addi    %r4, %r1, 0x1C
        lwz     %r6, PARAM(%r13)
        lwz     %r6, 0x3C(%r6)
        lfs     %f1, K22(%r2)
        bl      grDynamicAttr_801CA0F8
        stw     %r3, 0xCC(%r31)
51:     li      %r3, 2
        bl      Ground_GetMapGObj
        trigger 0xC7
        lfs     %f0, 0xC8(%r31)
        lfs     %f1, KONE(%r2)
        fcmpo   %cr0, %f0, %f1
        beq     90f
        li      %r3, 2
        bl      Ground_GetMapGObj
        cmpwi   %r3, 0
        beq     90f
        lwz     %r4, 0x2C(%r3)
        cmpwi   %r4, 0
        beq     90f
        lwz     %r4, 0x14(%r4)
        li      %r5, 0
        bl      grAnime_801C8138
        b       90f
60:     lwz     %r3, 0xD4(%r31)
        addi    %r3, %r3, -1
        stw     %r3, 0xD4(%r31)
        cmpwi   %r3, 1
        bgt     90f
        li      %r0, 4
        stw     %r0, 0xD0(%r31)
        li      %r0, 0
        stw     %r0, 0xD4(%r31)
        b       90f
70:     mr      %r3, %r30
        bl      TUL_JObjRemoveAnimAll
        mr      %r3, %r30
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        li      %r0, 0
        stw     %r0, 0xCC(%r31)
        li      %r0, -1
        stw     %r0, 0xD0(%r31)
90:     mr      %r3, %r29
        bl      Ground_UpdateMapColl
        lwz     %r29, 0x5C(%r1)
        lwz     %r30, 0x60(%r1)
        lwz     %r31, 0x64(%r1)
        lwz     %r0, 0x6C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x68
        blr

# Idle kind's on-init (both entries): collision bound, hidden, no request.
        .macro  idle_on_init at
        .org    \at - BASE
        enter   0x20
        bind_hidden
        li      %r0, 0
        stb     %r0, 0xC4(%r31)
        leave   0x20
        .endm
        idle_on_init 0x80217CD4

# Idle kind: a request releases the director at once.
        .org    0x80217D30 - BASE
grDronfeld_80217D30:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x18(%r1)
        stw     %r31, 0x14(%r1)
        stw     %r30, 0x10(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0xC4(%r31)
        cmpwi   %r0, 0
        beq     1f
        li      %r3, 2
        bl      Ground_GetMapGObj
        trigger 0xC7
        li      %r0, 0
        stb     %r0, 0xC4(%r31)
1:      mr      %r3, %r30
        bl      Ground_UpdateMapColl
        lwz     %r30, 0x10(%r1)
        lwz     %r31, 0x14(%r1)
        lwz     %r0, 0x1C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x18
        blr

        idle_on_init 0x80217DA8

# Dropper on-init: collision bound, hidden, not dropping.
        .org    0x80217E90 - BASE
grDronfeld_80217E90:
        enter   0x20
        bind_hidden
        li      %r0, 0
        stb     %r0, 0xC4(%r31)
        stw     %r0, 0xC8(%r31)
        leave   0x20

# Dropper: a request loads the dropping time; an item every period at a
# random x below the top blast zone; the director released after the last
# frame.
        .org    0x80217EF0 - BASE
grDronfeld_80217EF0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x38(%r1)
        stfd    %f31, 0x30(%r1)
        stw     %r31, 0x2C(%r1)
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0xC4(%r31)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r4, PARAM(%r13)
        lwz     %r0, 0x10(%r4)
        stw     %r0, 0xC8(%r31)
        li      %r0, 0
        stb     %r0, 0xC4(%r31)
1:      lwz     %r3, 0xC8(%r31)
        cmpwi   %r3, 0
        ble     9f
        lwz     %r4, PARAM(%r13)
        lwz     %r5, 0x14(%r4)
        divw    %r0, %r3, %r5
        mullw   %r0, %r0, %r5
        subf.   %r0, %r0, %r3
        bne     5f
        bl      TUL_Randf
        lwz     %r4, PARAM(%r13)
        lwz     %r5, 0x18(%r4)
        lwz     %r6, 0x1C(%r4)
        subf    %r5, %r6, %r5
        s32_to_single %f0, %r5, 0x18
        fmuls   %f31, %f1, %f0
        neg     %r6, %r6
        s32_to_single %f0, %r6, 0x20
        fsubs   %f31, %f31, %f0
        bl      Stage_GetBlastZoneTopOffset
        lfs     %f0, K5(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f31, 8(%r1)
        stfs    %f0, 12(%r1)
        lfs     %f0, KZERO(%r2)
        stfs    %f0, 16(%r1)
        li      %r3, 5
        bl      TUL_Randi
        stw     %r3, 0x24(%r1)          # the variant
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        lfs     %f1, KONE(%r2)
        bne     3f
        lfs     %f1, KMONE(%r2)
3:      addi    %r3, %r1, 8
        lwz     %r4, 0x24(%r1)
        bl      it_802EEFA8
        cmpwi   %r3, 0
        beq     5f
        lwz     %r4, 0x2C(%r3)
        cmpwi   %r4, 0
        beq     5f
        li      %r0, 50
        stw     %r0, 0x3C4(%r4)
5:      lwz     %r3, 0xC8(%r31)
        addi    %r3, %r3, -1
        stw     %r3, 0xC8(%r31)
        cmpwi   %r3, 0
        bgt     9f
        li      %r3, 2
        bl      Ground_GetMapGObj
        trigger 0xC7
9:      lwz     %r31, 0x2C(%r1)
        lfd     %f31, 0x30(%r1)
        lwz     %r0, 0x3C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x38
        blr

# Waiting display: row 2 column 1 at the set-up, else a random row with a
# column 1 and a random usable column of it.
        .org    0x80218060 - BASE
grDronfeld_80218060:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x38(%r1)
        stw     %r31, 0x34(%r1)
        stw     %r30, 0x30(%r1)
        stw     %r29, 0x2C(%r1)
        stw     %r3, 8(%r1)             # the flag
        lis     %r29, 0x803E            # the table
        addi    %r29, %r29, 0x7A68
        li      %r3, 5
        bl      Ground_GetMapGObj
        mr.     %r30, %r3
        beq     99f
        lwz     %r31, 0x2C(%r30)
        cmpwi   %r31, 0
        beq     99f
        lwz     %r0, 8(%r1)
        cmpwi   %r0, 0
        beq     1f
        li      %r0, 2
        stb     %r0, 0xC7(%r31)
        li      %r0, 1
        stb     %r0, 0xC9(%r31)
        b       3f
1:      li      %r3, 8
        bl      TUL_Randi
        stb     %r3, 0xC7(%r31)
        lbz     %r0, 0xC8(%r31)
        clrlwi  %r3, %r3, 24
        cmpw    %r3, %r0
        beq     1b
        mulli   %r4, %r3, 10
        add     %r4, %r4, %r29
        lha     %r0, 2(%r4)
        cmpwi   %r0, -1
        beq     1b
2:      li      %r3, 4
        bl      TUL_Randi
        addi    %r0, %r3, 1
        stb     %r0, 0xC9(%r31)
        lbz     %r4, 0xC7(%r31)
        mulli   %r4, %r4, 10
        rlwinm  %r5, %r0, 1, 23, 30
        add     %r4, %r4, %r5
        lhax    %r0, %r29, %r4
        cmpwi   %r0, -1
        beq     2b
3:      li      %r0, 0
        stb     %r0, 0xCA(%r31)
        random_between 0xCC, 0x0C, 0x08, 12
        lbz     %r4, 0xC7(%r31)
        mulli   %r4, %r4, 10
        lbz     %r5, 0xC9(%r31)
        slwi    %r5, %r5, 1
        add     %r4, %r4, %r5
        lhax    %r0, %r29, %r4
        stb     %r0, 0xC5(%r31)
        mr      %r3, %r30
        lwz     %r4, 0x14(%r31)
        lbz     %r5, 0xC5(%r31)
        bl      grAnime_801C8138
99:     lwz     %r29, 0x2C(%r1)
        lwz     %r30, 0x30(%r1)
        lwz     %r31, 0x34(%r1)
        lwz     %r0, 0x3C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x38
        blr

# Held display: column 0 of a random row.
        .org    0x802181B4 - BASE
grDronfeld_802181B4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x28(%r1)
        stw     %r31, 0x24(%r1)
        stw     %r30, 0x20(%r1)
        li      %r3, 5
        bl      Ground_GetMapGObj
        mr.     %r30, %r3
        beq     99f
        lwz     %r31, 0x2C(%r30)
        cmpwi   %r31, 0
        beq     99f
1:      li      %r3, 8
        bl      TUL_Randi
        stb     %r3, 0xC7(%r31)
        lbz     %r0, 0xC8(%r31)
        clrlwi  %r3, %r3, 24
        cmpw    %r3, %r0
        beq     1b
        li      %r0, 0
        stb     %r0, 0xC9(%r31)
        stb     %r0, 0xCA(%r31)
        sth     %r0, 0xCC(%r31)
        entry   "li %r5, 0"
        stb     %r0, 0xC5(%r31)
        mr      %r3, %r30
        lwz     %r4, 0x14(%r31)
        lbz     %r5, 0xC5(%r31)
        bl      grAnime_801C8138
99:     lwz     %r30, 0x20(%r1)
        lwz     %r31, 0x24(%r1)
        lwz     %r0, 0x2C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x28
        blr

# Panel clear: no row, its tree hidden.
        .org    0x80218260 - BASE
grDronfeld_80218260:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        li      %r3, 5
        bl      Ground_GetMapGObj
        cmpwi   %r3, 0
        beq     9f
        lwz     %r4, 0x2C(%r3)
        cmpwi   %r4, 0
        beq     9f
        li      %r0, 8
        stb     %r0, 0xC7(%r4)
        lwz     %r3, 0x28(%r3)
        cmpwi   %r3, 0
        beq     9f
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
9:      lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr
