# The vi1202 cut-scene's entry, written from its steps at its guest address:
# the three archives, the light and camera objects, the model loader, the
# second archive's model scaled by the inline setters, the third archive's
# child joint posed from trophy 31 by the calling setters.

        .set    scene_1, -0x4660        # un_804D7040 from r13
        .set    scene_3, -0x465C        # un_804D7044
        .set    joint_2, -0x4658        # un_804D7048
        .set    attachment, -0x4654     # un_804D704C
        .set    assert_file, -0x5B70    # 0x804D5B30
        .set    assert_expr, -0x5B68    # 0x804D5B38
        .set    jobj_kind, -0x3E57      # 0x804D7849
        .set    light_kind, -0x3E56     # 0x804D784A
        .set    camera_kind, -0x3E55    # 0x804D784B
        .set    s0, -0x18A8             # 0x804DE138 from r2
        .set    s1, -0x18A4             # 0x804DE13C
        .set    start_frame, -0x18A0    # 0x804DE140

        .macro  load_address reg, addr
        lis     \reg, (\addr)@ha
        addi    \reg, \reg, (\addr)@l
        .endm

        .macro  null_assert joint, line
        cmplwi  \joint, 0
        bne     1f
        addi    %r3, %r13, assert_file
        li      %r4, \line
        addi    %r5, %r13, assert_expr
        bl      __assert
1:
        .endm

        # Scale of the archive-2 joint (r30) to s0, read anew, inline form.
        .macro  inline_scale offset, line
        null_assert %r30, \line
        lfs     %f0, s0(%r2)
        stfs    %f0, \offset(%r30)
        lwz     %r0, 20(%r30)
        andis.  %r0, %r0, 0x0200
        bne     3f
        lwz     %r0, 20(%r30)
        andis.  %r3, %r0, 0x0080
        bne     2f
        andi.   %r3, %r0, 0x40
        bne     3f
2:      mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
3:
        .endm

        # A field of the posed joint (r29) to \value, calling form.
        .macro  calling_set value, offset, line
        null_assert %r29, \line
        calling_store \value, \offset
        .endm

        .macro  calling_store value, offset
        stfs    \value, \offset(%r29)
        lwz     %r0, 20(%r29)
        andis.  %r0, %r0, 0x0200
        bne     2f
        mr      %r3, %r29
        bl      TUL_JObjSetMtxDirty
2:
        .endm

        .macro  trophy k
        li      %r3, 31
        li      %r4, \k
        bl      Toy_803060BC
        .endm

        .text
        .globl  vi1202_Scene_OnEnter
vi1202_Scene_OnEnter:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stfd    %f31, 56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        load_address %r31, 0x804003A0
        bl      lbAudioAx_80023694
        bl      lbAudioAx_800236DC
        bl      efLib_Init
        li      %r3, 0
        bl      efAsync_LoadSync
        li      %r3, 90
        bl      lbAudioAx_80023F28
        li      %r3, 1
        bl      lbAudioAx_80024E50

        addi    %r3, %r31, 40
        addi    %r4, %r13, scene_1
        addi    %r5, %r31, 52
        li      %r6, 0
        crclr   6
        bl      lbArchive_LoadSymbols
        addi    %r3, %r31, 68
        addi    %r4, %r13, joint_2
        addi    %r5, %r31, 84
        li      %r6, 0
        crclr   6
        bl      lbArchive_LoadSymbols
        addi    %r3, %r31, 112
        addi    %r4, %r13, scene_3
        addi    %r5, %r31, 128
        li      %r6, 0
        crclr   6
        bl      lbArchive_LoadSymbols
        bl      Toy_803124BC

        # The light object.
        li      %r3, 11
        li      %r4, 3
        li      %r5, 0
        bl      GObj_Create
        mr      %r30, %r3
        lwz     %r3, scene_1(%r13)
        lwz     %r3, 8(%r3)
        bl      lb_80011AC4
        mr      %r5, %r3
        lbz     %r4, light_kind(%r13)
        mr      %r3, %r30
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r30
        load_address %r4, 0x80391044
        li      %r5, 0
        li      %r6, 0
        bl      GObj_SetupGXLink

        # The camera object.
        li      %r3, 19
        li      %r4, 20
        li      %r5, 0
        bl      GObj_Create
        mr      %r30, %r3
        lwz     %r3, scene_1(%r13)
        lwz     %r3, 4(%r3)
        lwz     %r3, 0(%r3)
        bl      lb_80013B14
        mr      %r29, %r3
        mr      %r5, %r3
        lbz     %r4, camera_kind(%r13)
        mr      %r3, %r30
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r30
        load_address %r4, 0x803910D8
        li      %r5, 8
        bl      GObj_SetupGXLinkMax
        li      %r0, 2217
        stw     %r0, 36(%r30)
        li      %r0, 0
        stw     %r0, 32(%r30)
        lwz     %r4, scene_1(%r13)
        lwz     %r4, 4(%r4)
        lwz     %r4, 4(%r4)
        lwz     %r4, 0(%r4)
        mr      %r3, %r29
        bl      TUL_CObjAddAnim
        mr      %r3, %r29
        lfs     %f1, start_frame(%r2)
        bl      TUL_CObjReqAnim
        mr      %r3, %r29
        bl      TUL_CObjAnim
        mr      %r3, %r30
        load_address %r4, 0x80321294
        li      %r5, 0
        bl      TUL_GObj_SetupProc

        bl      un_80321178

        # Archive 2's model.
        li      %r3, 14
        li      %r4, 15
        li      %r5, 0
        bl      GObj_Create
        mr      %r29, %r3
        lwz     %r3, joint_2(%r13)
        bl      TUL_JObjLoadJoint
        mr      %r30, %r3
        mr      %r5, %r3
        lbz     %r4, jobj_kind(%r13)
        mr      %r3, %r29
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r29
        load_address %r4, 0x80391070
        li      %r5, 11
        li      %r6, 0
        bl      GObj_SetupGXLink
        inline_scale 44, 776
        inline_scale 48, 791
        inline_scale 52, 806
        mr      %r3, %r30
        lwz     %r4, attachment(%r13)
        bl      lb_8000C1C0
        mr      %r3, %r30
        lwz     %r4, attachment(%r13)
        bl      lb_8000C290
        mr      %r3, %r29
        load_address %r4, 0x80321130
        li      %r5, 23
        bl      TUL_GObj_SetupProc

        # Archive 3's model.
        li      %r3, 14
        li      %r4, 15
        li      %r5, 0
        bl      GObj_Create
        mr      %r29, %r3
        lwz     %r3, scene_3(%r13)
        lwz     %r3, 0(%r3)
        lwz     %r3, 0(%r3)
        lwz     %r3, 0(%r3)
        bl      TUL_JObjLoadJoint
        mr      %r30, %r3
        mr      %r5, %r3
        lbz     %r4, jobj_kind(%r13)
        mr      %r3, %r29
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r29
        load_address %r4, 0x80391070
        li      %r5, 11
        li      %r6, 0
        bl      GObj_SetupGXLink
        mr      %r3, %r29
        load_address %r4, 0x8032110C
        li      %r5, 23
        bl      TUL_GObj_SetupProc

        # Its first child, posed from trophy 31.
        li      %r29, 0
        cmplwi  %r30, 0
        beq     4f
        lwz     %r29, 16(%r30)
4:      trophy  0
        fneg    %f1, %f1
        calling_set %f1, 56, 932
        trophy  1
        fneg    %f1, %f1
        calling_set %f1, 60, 947
        trophy  2
        fneg    %f1, %f1
        calling_set %f1, 64, 962
        trophy  5
        fneg    %f31, %f1
        null_assert %r29, 660
        lwz     %r0, 20(%r29)
        andis.  %r0, %r0, 0x0002
        beq     5f
        addi    %r3, %r13, assert_file
        li      %r4, 661
        mr      %r5, %r31
        bl      __assert
5:      calling_store %f31, 32
        trophy  3
        lfs     %f0, s1(%r2)
        fdivs   %f31, %f0, %f1
        trophy  4
        fmuls   %f0, %f1, %f31
        lfs     %f2, s0(%r2)
        fmuls   %f31, %f2, %f0
        calling_set %f31, 44, 776
        calling_set %f31, 48, 791
        calling_set %f31, 52, 806
        mr      %r3, %r30
        lwz     %r4, attachment(%r13)
        bl      lb_8000C1C0
        mr      %r3, %r30
        lwz     %r4, attachment(%r13)
        bl      lb_8000C290
        li      %r3, 0
        bl      lbAudioAx_80024E50

        lwz     %r0, 68(%r1)
        lfd     %f31, 56(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr
