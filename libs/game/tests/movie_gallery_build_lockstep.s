# The movie gallery's buffer allocation, its movie camera's render callback
# and the building of its model and two entries, written from their steps at
# their guest addresses.

        .set    model_gobj, -0x4A18     # mnGallery_804D6C88 from r13
        .set    rate_table, -0x4A14     # 0x804D6C8C
        .set    jobj_kind, -0x3E57      # 0x804D7849
        .set    proc_flags, -0x3E61     # TUL_GObj_804D783C + 3
        .set    float_zero, -0x1000     # a 0.0 the test keeps below r2

        .macro  load_address reg, addr
        lis     \reg, (\addr)@ha
        addi    \reg, \reg, (\addr)@l
        .endm

        # The new proc in r3 takes bits 0x30 of its byte 0x0D from the low
        # two bits of the flag byte.
        .macro  stamp_proc
        lbz     %r0, 0x0D(%r3)
        lbz     %r4, proc_flags(%r13)
        rlwimi  %r0, %r4, 4, 26, 27
        stb     %r0, 0x0D(%r3)
        .endm

        # Joint tree of the four descriptions at \descs (a register) for the
        # GObj in \gobj, its animations at frame 0; the joint ends in \joint.
        .macro  menu_model gobj, descs, joint
        lwz     %r3, 0(\descs)
        bl      TUL_JObjLoadJoint
        mr      \joint, %r3
        mr      %r3, \gobj
        lbz     %r4, jobj_kind(%r13)
        mr      %r5, \joint
        bl      TUL_GObjObject_80390A70
        mr      %r3, \gobj
        load_address %r4, 0x80391070
        li      %r5, 4
        li      %r6, 128
        bl      GObj_SetupGXLink
        mr      %r3, \joint
        lwz     %r4, 4(\descs)
        lwz     %r5, 8(\descs)
        lwz     %r6, 12(\descs)
        bl      TUL_JObjAddAnimAll
        mr      %r3, \joint
        lfs     %f1, float_zero(%r2)
        bl      TUL_JObjReqAnimAll
        mr      %r3, \joint
        bl      TUL_JObjAnimAll
        .endm

        .macro  allocate size, line, text, into
        li      %r3, \size
        bl      TUL_MemAlloc
        mr.     \into, %r3
        bne     1f
        load_address %r3, 0x803F058C
        crclr   6
        bl      OSReport
        load_address %r3, 0x803F05A4
        li      %r4, \line
        addi    %r5, %r3, \text - 0x803F05A4
        bl      __assert
1:
        .endm

        .text
        .globl  mnGallery_80258940, mnGallery_8025896C, mnGallery_8025963C
start:
mnGallery_80258940:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lis     %r3, 0x27
        addi    %r3, %r3, 0x1000
        bl      TUL_MemAlloc
        stw     %r3, rate_table(%r13)
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

mnGallery_8025896C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lwz     %r5, model_gobj(%r13)
        lwz     %r29, 40(%r3)
        lwz     %r5, 44(%r5)
        lbz     %r0, 0x14(%r5)
        cmplwi  %r0, 3
        bne     2f
        mr      %r3, %r29
        bl      TUL_CObjSetCurrent
        cmpwi   %r3, 0
        beq     1f
        li      %r3, 0
        li      %r4, 0
        li      %r5, 0
        li      %r6, 255
        bl      TUL_SetEraseColor
        mr      %r3, %r29
        li      %r4, 1
        li      %r5, 0
        li      %r6, 0
        bl      TUL_CObjEraseScreen
        bl      TUL_CObjEndCurrent
1:      mr      %r3, %r31
        mr      %r4, %r30
        bl      TUL_SObjLib_803A54EC
2:      lwz     %r0, 60(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr

        .org    0x8025963C - 0x80258940
mnGallery_8025963C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r27, 28(%r1)
        li      %r3, 6
        li      %r4, 7
        li      %r5, 128
        bl      GObj_Create
        mr      %r31, %r3
        stw     %r3, model_gobj(%r13)
        load_address %r30, 0x804A0BA0
        menu_model %r31, %r30, %r29
        allocate 36, 532, 0x803F05B0, %r28
        mr      %r3, %r28
        bl      mnGallery_80259604
        mr      %r3, %r31
        li      %r4, 0
        load_address %r5, 0x8037F1B0
        mr      %r6, %r28
        bl      GObj_InitUserData
        mr      %r3, %r31
        load_address %r4, 0x802590C4
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        stamp_proc
        li      %r30, 0
3:      li      %r3, 6
        li      %r4, 7
        li      %r5, 128
        bl      GObj_Create
        mr      %r29, %r3
        slwi    %r0, %r30, 2
        add     %r4, %r28, %r0
        stw     %r29, 0x1C(%r4)
        load_address %r7, 0x804A0BB0
        menu_model %r29, %r7, %r27
        allocate 8, 556, 0x803F05BC, %r27
        stw     %r31, 0(%r27)
        stw     %r30, 4(%r27)
        mr      %r3, %r29
        li      %r4, 0
        load_address %r5, 0x8037F1B0
        mr      %r6, %r27
        bl      GObj_InitUserData
        mr      %r3, %r29
        load_address %r4, 0x802591BC
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        stamp_proc
        mr      %r3, %r29
        bl      mnGallery_802591BC
        addi    %r30, %r30, 1
        cmpwi   %r30, 2
        blt     3b
        lwz     %r0, 52(%r1)
        lmw     %r27, 28(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
