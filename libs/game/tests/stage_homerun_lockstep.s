# The home-run stage's on-init, map-object creator and start block, the main
# object's on-init and per-frame, the label sets' on-init,
# per-frame and callback 3 (at each of the four sets), segment creator, the
# main object's collision callback, the landing flag, the label camera's
# render callback, distance measurement, label creator, unit constants and camera floor, written from their steps at their guest addresses; their
# callees are stand-ins of the test.
        .text
        .globl  grHomeRun_8021C754
        .set    BASE, 0x8021C754
        .set    STRETCH, 0x6AE4 - 0xB6A0        # the unit globals from r13
        .set    PER_MARKER, 0x6ADC - 0xB6A0
        .set    SPACING, 0x6AE0 - 0xB6A0
        .set    PER_UNIT, 0x6AD8 - 0xB6A0
        .set    DISTANCE, -0x1258               # stage_info +0x6E0 from 0x804A0000
        # The constants from r2, placed there by the test.
        .set    KMAGIC, -0x4000
        .set    KMETRES, -0x3FF8
        .set    KZERO, -0x3FF0
        .set    KONE, -0x3FEC
        .set    KHALF, -0x3FE8
        .set    K5, -0x3FE4
        .set    K8, -0x3FE0
        .set    K13, -0x3FDC
        .set    KFIFTH, -0x3FD8
        .set    KM29, -0x3FD4
        .set    K50, -0x3FD0
        .set    K70, -0x3FCC
        .set    K100, -0x3FC8
        .set    K160, -0x3FC4
        .set    KTENTH, -0x3FC0
        .set    KFEET, -0x3FBC
        .set    K4, -0x3FB8
        .set    K2400, -0x3FB4
        .set    KMONE, -0x3FB0
        .set    K085, -0x3FAC
        .set    KWIDTH, -0x3FA8
        .set    K20000, -0x3FA4
        .set    K1_5, -0x3FA0
        .set    K3, -0x3F9C
        .set    K30, -0x3F98
        .set    K1_4, -0x3F94
        .set    K2, -0x3F90
        .set    K64, -0x3F8C
        .set    CAMERA_KIND, 0x784B - 0xB6A0
        .set    YAKUMONO, 0x6AE8 - 0xB6A0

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

        # The joint header's assert (its file name, \line, the null-joint text).
        .macro  joint_assert line
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x49A8
        li      %r4, \line
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x49B0
        bl      __assert
        .endm

        # The unit's assert (its file name, \line, the text at 0x804D0000 + \text).
        .macro  unit_assert line, text
        lis     %r3, 0x803F
        addi    %r3, %r3, -0x7D8C
        li      %r4, \line
        lis     %r5, 0x804D
        addi    %r5, %r5, \text
        bl      __assert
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

        # One scale component of the joint in r29 times k, through the
        # getter and the setter.
        .macro  stretch_axis offset, get_line, set_line
        cmpwi   %r29, 0
        bne     1f
        joint_assert \get_line
1:      lfs     %f1, \offset(%r29)
        lfs     %f0, STRETCH(%r13)
        fmuls   %f30, %f0, %f1
        cmpwi   %r29, 0
        bne     2f
        joint_assert \set_line
2:      stfs    %f30, \offset(%r29)
        mark_dirty %r29
        .endm

        # The translation x of the joint in \joint := f30 (setter, line 932).
        .macro  set_translation_x joint
        cmpwi   \joint, 0
        bne     1f
        joint_assert 932
1:      stfs    %f30, 0x38(\joint)
        mark_dirty \joint
        .endm

        # The translation x of the joint in \joint := \value (setter, line 932).
        .macro  set_translation_x_from joint, value
        cmpwi   \joint, 0
        bne     1f
        joint_assert 932
1:      stfs    \value, 0x38(\joint)
        mark_dirty \joint
        .endm

        # A camera subject (r3) of player 1's fighter kept in view.
        .macro  keep_in_view
        cmpwi   %r3, 0
        beq     1f
        li      %r0, 1
        stw     %r0, 8(%r3)
        lbz     %r0, 0xC(%r3)
        ori     %r0, %r0, 0x40
        stb     %r0, 0xC(%r3)
1:
        .endm

        # A backdrop panel (its GObj at \slot of the record) placed at the
        # centre (f30) \op \factor widths.
        .macro  move_panel slot, factor, op, line
        lwz     %r3, \slot(%r30)
        lwz     %r29, 0x28(%r3)
        cmpwi   %r29, 0
        bne     1f
        unit_assert \line, 0x49B0
1:      bl      Ground_801C0498
        lfs     %f0, KWIDTH(%r2)
        fmuls   %f0, %f0, %f1
        lfs     %f2, \factor(%r2)
        \op    %f28, %f2, %f0, %f30
        set_translation_x_from %r29, %f28
        .endm

        # The unit's assert with the condition text at \text.
        .macro  unit_assert_at line, text
        lis     %r3, 0x803F
        addi    %r3, %r3, -0x7D8C
        li      %r4, \line
        lis     %r5, (\text)@ha
        addi    %r5, %r5, (\text)@l
        bl      __assert
        .endm

        # A backdrop panel of the on-init: created into \slot, checked, placed
        # at \factor widths (negative when \negative).
        .macro  place_panel slot, factor, negative, line, text
        li      %r3, 3
        bl      grHomeRun_8021C82C
        stw     %r3, \slot(%r30)
        lwz     %r0, \slot(%r30)
        cmpwi   %r0, 0
        bne     1f
        unit_assert_at \line, \text
1:      lwz     %r3, \slot(%r30)
        lwz     %r29, 0x28(%r3)
        cmpwi   %r29, 0
        bne     2f
        unit_assert \line + 1, 0x49B0
2:      bl      Ground_801C0498
        lfs     %f0, KWIDTH(%r2)
        fmuls   %f0, %f0, %f1
        .if     \negative
        fneg    %f0, %f0
        .endif
        lfs     %f2, \factor(%r2)
        fmuls   %f30, %f2, %f0
        set_translation_x %r29
        .endm

# Stage on-init: the parameter block, the stage flags, the unit constants,
# the start block and the main object, the start item, the right camera
# bound and blast zone tripled.
grHomeRun_8021C754:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        bl      Ground_GetYakumonoParam
        stw     %r3, YAKUMONO(%r13)
        lis     %r9, 0x804A
        addi    %r9, %r9, -0x18AC
        lbz     %r0, 0(%r9)
        andi.   %r0, %r0, 0xF7
        stb     %r0, 0(%r9)
        lbz     %r0, 0(%r9)
        ori     %r0, %r0, 4
        stb     %r0, 0(%r9)
        bl      grHomeRun_8021EDD4
        li      %r3, 0
        bl      grHomeRun_8021C82C
        li      %r3, 10
        bl      grHomeRun_8021C82C
        bl      grHomeRun_8021ED74
        bl      Ground_801C39C0
        bl      Ground_801C3BB4
        addi    %r3, %r1, 8
        bl      Stage_UnkSetVec3TCam_Offset
        bl      Stage_GetCamBoundsRightOffset
        lfs     %f0, 8(%r1)
        fsubs   %f0, %f1, %f0
        lfs     %f2, K3(%r2)
        fmuls   %f1, %f2, %f0
        bl      Ground_801C38AC
        bl      Stage_GetBlastZoneRightOffset
        lfs     %f0, 8(%r1)
        fsubs   %f0, %f1, %f0
        lfs     %f2, K3(%r2)
        fmuls   %f1, %f2, %f0
        bl      Ground_801C39B0
        lwz     %r0, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

# Map-object creator: the object of the index, its record's two words
# cleared, its display link, then the entry's callback 3, on-init and
# process.
        .org    0x8021C82C - BASE
grHomeRun_8021C82C:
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
        lis     %r3, 0x803F
        addi    %r3, %r3, -0x7DB0
        lis     %r4, 0x803F
        addi    %r4, %r4, -0x7D8C
        li      %r5, 305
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
        lis     %r31, 0x803F
        addi    %r31, %r31, -0x7EC0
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

# Start block: its first animation, its root stretched by k.
        .org    0x8021C914 - BASE
grHomeRun_8021C914:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f30, 48(%r1)
        stw     %r29, 44(%r1)
        stw     %r28, 40(%r1)
        mr      %r28, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0x14(%r4)
        li      %r5, 0
        bl      grAnime_801C8138
        lwz     %r29, 0x28(%r28)
        stretch_axis 0x2C, 875, 776
        stretch_axis 0x30, 888, 791
        stretch_axis 0x34, 901, 806
        lwz     %r28, 40(%r1)
        lwz     %r29, 44(%r1)
        lfd     %f30, 48(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

# Main object on-init: collision, the window and the left slots, the label
# camera and its text set, the first segments, the ground left of the start,
# the backdrop and the start label's joint.
        .org    0x8021CB20 - BASE
grHomeRun_8021CB20:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0xC0(%r1)
        stfd    %f31, 0xB8(%r1)
        stfd    %f30, 0xB0(%r1)
        stw     %r31, 0xAC(%r1)
        stw     %r30, 0xA8(%r1)
        stw     %r29, 0xA4(%r1)
        stw     %r28, 0xA0(%r1)
        stw     %r27, 0x9C(%r1)
        stw     %r26, 0x98(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        mr      %r3, %r29
        lwz     %r4, 0x14(%r30)
        bl      Ground_InitMapColl
        li      %r3, 256
        bl      TUL_MemAlloc
        stw     %r3, 0xC4(%r30)
        lwz     %r0, 0xC4(%r30)
        cmpwi   %r0, 0
        bne     1f
        unit_assert_at 378, 0x803E82E0
1:      li      %r3, 64
        bl      TUL_MemAlloc
        stw     %r3, 0xC8(%r30)
        lwz     %r0, 0xC8(%r30)
        cmpwi   %r0, 0
        bne     2f
        unit_assert_at 379, 0x803E82F0
2:      stretch_axis 0x2C, 875, 776
        stretch_axis 0x30, 888, 791
        stretch_axis 0x34, 901, 806
        lbz     %r0, 0x10(%r30)
        ori     %r0, %r0, 4
        stb     %r0, 0x10(%r30)
        mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        li      %r3, 0
        mr      %r4, %r30
        lis     %r5, 0x8022
        addi    %r5, %r5, -0x166C
        bl      mpJointSetCb1
        bl      grDatFiles_GetArchive
        mr      %r26, %r3
        li      %r3, 17
        li      %r4, 19
        li      %r5, 0
        bl      GObj_Create
        stw     %r3, 0xD4(%r30)
        lis     %r3, 0x803F
        addi    %r3, %r3, -0x7D58
        bl      lb_80013B14
        mr      %r27, %r3
        lfs     %f1, K30(%r2)
        lfs     %f2, K1_4(%r2)
        bl      TUL_CObjSetPerspective
        lwz     %r3, 0xD4(%r30)
        lbz     %r4, CAMERA_KIND(%r13)
        mr      %r5, %r27
        bl      TUL_GObjObject_80390A70
        lwz     %r3, 0xD4(%r30)
        lis     %r4, 0x8022
        addi    %r4, %r4, -0x14F0
        li      %r5, 7
        bl      GObj_SetupGXLinkMax
        lwz     %r3, 0xD4(%r30)
        li      %r0, 0
        stw     %r0, 0x20(%r3)
        li      %r0, 2
        stw     %r0, 0x24(%r3)
        li      %r3, 1
        lwz     %r4, 0xD4(%r30)
        li      %r5, 9
        li      %r6, 13
        li      %r7, 0
        li      %r8, 1
        li      %r9, 0
        li      %r10, 7
        bl      TUL_SisLib_803A611C
        lwz     %r3, 0(%r26)
        lis     %r4, 0x803F
        addi    %r4, %r4, -0x7D00
        bl      TUL_ArchiveGetPublicAddress
        lis     %r4, 0x804D
        stw     %r3, 0x1128(%r4)
        bl      Ground_801C0498
        lfs     %f0, K160(%r2)
        fmuls   %f0, %f0, %f1
        lfs     %f2, K2400(%r2)
        fdivs   %f0, %f2, %f0
        lfs     %f2, KONE(%r2)
        fadds   %f0, %f2, %f0
        lfs     %f2, K2(%r2)
        fmuls   %f0, %f2, %f0
        lfs     %f2, K64(%r2)
        fcmpo   %cr0, %f0, %f2
        blt     3f
        unit_assert_at 418, 0x803E8314
3:      li      %r28, 0
4:      cmplwi  %r28, 64
        bge     5f
        bl      Ground_801C0498
        lfs     %f0, K160(%r2)
        fmuls   %f0, %f0, %f1
        lfs     %f2, K2400(%r2)
        fdivs   %f0, %f2, %f0
        lfs     %f2, KONE(%r2)
        fadds   %f31, %f2, %f0
        s32_to_single %f2, %r28, 0x18
        fcmpo   %cr0, %f31, %f2
        bgt     6f
        b       5f
6:      mr      %r3, %r28
        bl      grHomeRun_8021E500
        lwz     %r4, 0xC4(%r30)
        slwi    %r0, %r28, 2
        stwx    %r3, %r4, %r0
        addi    %r28, %r28, 1
        b       4b
5:      cmplwi  %r28, 64
        bge     7f
        lwz     %r4, 0xC4(%r30)
        slwi    %r0, %r28, 2
        li      %r3, 0
        stwx    %r3, %r4, %r0
        addi    %r28, %r28, 1
        b       5b
7:      li      %r28, 0
8:      li      %r3, 4
        bl      grHomeRun_8021C82C
        lwz     %r4, 0xC8(%r30)
        slwi    %r0, %r28, 2
        add     %r27, %r4, %r0
        stw     %r3, 0(%r27)
        lwz     %r0, 0(%r27)
        cmpwi   %r0, 0
        bne     9f
        unit_assert_at 427, 0x803E8340
9:      lwz     %r3, 0(%r27)
        lwz     %r29, 0x28(%r3)
        cmpwi   %r29, 0
        bne     10f
        unit_assert 428, 0x49B0
10:     stretch_axis 0x2C, 875, 776
        stretch_axis 0x30, 888, 791
        stretch_axis 0x34, 901, 806
        li      %r27, 0
        cmpwi   %r29, 0
        beq     11f
        lwz     %r27, 0x10(%r29)
11:     lfs     %f30, KZERO(%r2)
        set_translation_x %r27
        lfs     %f31, K4(%r2)
        s32_to_single %f2, %r28, 0x18
        fadds   %f31, %f31, %f2
        bl      Ground_801C0498
        lfs     %f0, K160(%r2)
        fmuls   %f0, %f0, %f1
        fneg    %f0, %f0
        fmuls   %f0, %f31, %f0
        lfs     %f2, STRETCH(%r13)
        fmuls   %f30, %f2, %f0
        set_translation_x %r29
        addi    %r28, %r28, 1
        cmpwi   %r28, 16
        blt     8b
        place_panel 0xD8, K1_5, 1, 442, 0x803E8354
        place_panel 0xDC, KHALF, 1, 445, 0x803E836C
        place_panel 0xE0, KHALF, 0, 448, 0x803E8384
        place_panel 0xE4, K1_5, 0, 451, 0x803E839C
        li      %r0, 0
        stw     %r0, 0xCC(%r30)
        mr      %r3, %r31
        li      %r4, 1
        bl      Ground_801C3FA4
        stw     %r3, 0xD0(%r30)
        lbz     %r0, 0xE8(%r30)
        andi.   %r0, %r0, 0x7F
        stb     %r0, 0xE8(%r30)
        lwz     %r26, 0x98(%r1)
        lwz     %r27, 0x9C(%r1)
        lwz     %r28, 0xA0(%r1)
        lwz     %r29, 0xA4(%r1)
        lwz     %r30, 0xA8(%r1)
        lwz     %r31, 0xAC(%r1)
        lfd     %f30, 0xB0(%r1)
        lfd     %f31, 0xB8(%r1)
        lwz     %r0, 0xC4(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0xC0
        blr

        .org    0x8021D680 - BASE
# Main object per-frame: with a player 1 fighter, the camera subjects, the
# padrow's distance and landing, the start label once, the window and the
# backdrop around the camera, the collision.
grHomeRun_8021D680:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0xB0(%r1)
        stfd    %f31, 0xA8(%r1)
        stfd    %f30, 0xA0(%r1)
        stfd    %f29, 0x78(%r1)
        stfd    %f28, 0x70(%r1)
        stw     %r31, 0x9C(%r1)
        stw     %r30, 0x98(%r1)
        stw     %r29, 0x94(%r1)
        stw     %r28, 0x90(%r1)
        stw     %r27, 0x8C(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bl      Ground_GetP1Fighter
        mr.     %r29, %r3
        beq     99f
        addi    %r4, %r1, 0x58
        bl      ftLib_GetPos
        mr      %r3, %r29
        bl      ftLib_GetCameraSubject
        keep_in_view
        bl      Ground_GetP1Fighter2
        cmpwi   %r3, 0
        beq     2f
        bl      ftLib_GetCameraSubject
        keep_in_view
2:      bl      gm_80180AF4
        mr.     %r29, %r3
        beq     3f
        addi    %r4, %r1, 0x4C
        bl      ftLib_GetPos
        addi    %r3, %r1, 0x4C
        bl      grHomeRun_8021EA30
        lfs     %f0, 0x50(%r1)
        lfs     %f1, K4(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     3f
        lbz     %r0, 0xE8(%r30)
        andi.   %r0, %r0, 0x80
        beq     3f
        bl      grHomeRun_8021EAF8
3:      lbz     %r0, 0xE8(%r30)
        andi.   %r0, %r0, 0x7F
        stb     %r0, 0xE8(%r30)
        lwz     %r0, 0xD0(%r30)
        cmpwi   %r0, 0
        beq     4f
        lwz     %r0, 0xCC(%r30)
        cmpwi   %r0, 0
        bne     4f
        li      %r3, 0
        bl      grHomeRun_8021EC58
        stw     %r3, 0xCC(%r30)
        lwz     %r3, 0xD0(%r30)
        li      %r4, 0
        addi    %r5, %r1, 0x40
        bl      lb_8000B1CC
        bl      Ground_801C0498
        lfs     %f0, 0x48(%r1)
        lfs     %f1, KZERO(%r2)
        fadds   %f31, %f0, %f1
        bl      Ground_801C0498
        lfs     %f0, 0x44(%r1)
        fneg    %f0, %f0
        lfs     %f2, KZERO(%r2)
        fadds   %f30, %f0, %f2
        bl      Ground_801C0498
        lfs     %f0, STRETCH(%r13)
        fmuls   %f0, %f0, %f1
        lfs     %f2, KMONE(%r2)
        lfs     %f3, 0x40(%r1)
        fmadds  %f0, %f2, %f0, %f3
        lwz     %r3, 0xCC(%r30)
        stfs    %f0, 0(%r3)
        stfs    %f30, 4(%r3)
        stfs    %f31, 8(%r3)
4:      addi    %r3, %r1, 0x34
        bl      Camera_GetTransformInterest
        lfs     %f31, 0x34(%r1)
        bl      Ground_801C0498
        lfs     %f0, K2400(%r2)
        fsubs   %f0, %f31, %f0
        lfs     %f2, K160(%r2)
        fmuls   %f2, %f2, %f1
        fdivs   %f0, %f0, %f2
        lfs     %f2, KONE(%r2)
        fsubs   %f0, %f0, %f2
        fctiwz  %f0, %f0
        stfd    %f0, 0x18(%r1)
        lwz     %r28, 0x1C(%r1)
        cmpwi   %r28, 0
        bgt     5f
        li      %r28, 0
5:      bl      Ground_801C0498
        lfs     %f0, K2400(%r2)
        fadds   %f0, %f0, %f31
        lfs     %f2, K160(%r2)
        fmuls   %f2, %f2, %f1
        fdivs   %f0, %f0, %f2
        lfs     %f2, KONE(%r2)
        fadds   %f0, %f2, %f0
        fctiwz  %f0, %f0
        stfd    %f0, 0x18(%r1)
        lwz     %r27, 0x1C(%r1)
        lwz     %r4, 0xC4(%r30)
        lwz     %r3, 0(%r4)
        lwz     %r5, 0x2C(%r3)
        lhz     %r5, 0xC4(%r5)
        cmpw    %r5, %r28
        bge     6f
        bl      Ground_801C4A08
        lwz     %r4, 0xC4(%r30)
        li      %r0, 63
        mtctr   %r0
10:     lwz     %r0, 4(%r4)
        stw     %r0, 0(%r4)
        addi    %r4, %r4, 4
        bdnz    10b
        li      %r0, 0
        stw     %r0, 0(%r4)
        b       7f
6:      ble     7f
        lwz     %r0, 252(%r4)
        cmpwi   %r0, 0
        bne     7f
        addi    %r3, %r5, -1
        bl      grHomeRun_8021E500
        lwz     %r4, 0xC4(%r30)
        addi    %r4, %r4, 252
        li      %r0, 63
        mtctr   %r0
11:     lwz     %r0, -4(%r4)
        stw     %r0, 0(%r4)
        addi    %r4, %r4, -4
        bdnz    11b
        stw     %r3, 0(%r4)
7:      lwz     %r4, 0xC4(%r30)
        li      %r29, 63
12:     slwi    %r0, %r29, 2
        lwzx    %r0, %r4, %r0
        cmpwi   %r0, 0
        bne     13f
        addi    %r29, %r29, -1
        cmpwi   %r29, 0
        bgt     12b
        unit_assert 569, 0x49B8
13:     lwz     %r4, 0xC4(%r30)
        slwi    %r0, %r29, 2
        lwzx    %r3, %r4, %r0
        lwz     %r5, 0x2C(%r3)
        lhz     %r5, 0xC4(%r5)
        cmpw    %r27, %r5
        bge     14f
        li      %r0, 0
        slwi    %r6, %r29, 2
        stwx    %r0, %r4, %r6
        bl      Ground_801C4A08
        b       15f
14:     cmpw    %r5, %r27
        bge     15f
        cmpwi   %r29, 63
        bge     15f
        addi    %r3, %r5, 1
        bl      grHomeRun_8021E500
        lwz     %r4, 0xC4(%r30)
        addi    %r6, %r29, 1
        slwi    %r6, %r6, 2
        stwx    %r3, %r4, %r6
15:     lfs     %f0, K085(%r2)
        fmuls   %f30, %f0, %f31
16:     fsubs   %f29, %f30, %f31
        bl      Ground_801C0498
        lfs     %f0, KWIDTH(%r2)
        fmuls   %f0, %f0, %f1
        fneg    %f0, %f0
        lfs     %f2, KHALF(%r2)
        fmuls   %f0, %f2, %f0
        fcmpo   %cr0, %f29, %f0
        bge     17f
        bl      Ground_801C0498
        lfs     %f0, KWIDTH(%r2)
        fmadds  %f0, %f0, %f1, %f30
        fcmpu   %cr0, %f0, %f30
        beq     18f
        fmr     %f30, %f0
        b       16b
17:     bl      Ground_801C0498
        lfs     %f0, KWIDTH(%r2)
        fmuls   %f0, %f0, %f1
        lfs     %f2, KHALF(%r2)
        fmuls   %f0, %f2, %f0
        fcmpo   %cr0, %f29, %f0
        ble     18f
        bl      Ground_801C0498
        lfs     %f0, KWIDTH(%r2)
        fnmsubs %f0, %f0, %f1, %f30
        fcmpu   %cr0, %f0, %f30
        beq     18f
        fmr     %f30, %f0
        b       16b
18:     move_panel 0xD8, K1_5, fnmsubs, 599
        move_panel 0xDC, KHALF, fnmsubs, 601
        move_panel 0xE0, KHALF, fmadds, 603
        move_panel 0xE4, K1_5, fmadds, 605
        bl      lb_800115F4
        mr      %r3, %r31
        bl      Ground_UpdateMapColl
        li      %r3, 3
        lfs     %f1, KZERO(%r2)
        fmr     %f2, %f1
        lfs     %f3, K20000(%r2)
        fmr     %f4, %f1
        bl      mpLib_80056758
        li      %r3, 0
        bl      mpJointUpdateBounding
99:     lwz     %r27, 0x8C(%r1)
        lwz     %r28, 0x90(%r1)
        lwz     %r29, 0x94(%r1)
        lwz     %r30, 0x98(%r1)
        lwz     %r31, 0x9C(%r1)
        lfd     %f28, 0x70(%r1)
        lfd     %f29, 0x78(%r1)
        lfd     %f30, 0xA0(%r1)
        lfd     %f31, 0xA8(%r1)
        lwz     %r0, 0xB4(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0xB0
        blr

        # The four label sets' functions, one body each at every set.
        .macro  label_set base
        .org    \base + 0x3C - BASE
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        li      %r0, 0
        stw     %r0, 0xC8(%r30)
        mr      %r3, %r31
        li      %r4, 1
        bl      Ground_801C3FA4
        stw     %r3, 0xCC(%r30)
        lwz     %r30, 16(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r0, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        .org    \base + 0x9C - BASE
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stw     %r31, 60(%r1)
        stfd    %f31, 48(%r1)
        stfd    %f30, 40(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0xCC(%r31)
        cmpwi   %r0, 0
        beq     9f
        lwz     %r0, 0xC8(%r31)
        cmpwi   %r0, 0
        bne     9f
        lhz     %r3, 0xC6(%r31)
        bl      grHomeRun_8021EC58
        stw     %r3, 0xC8(%r31)
        lwz     %r3, 0xCC(%r31)
        li      %r4, 0
        addi    %r5, %r1, 0x18
        bl      lb_8000B1CC
        bl      Ground_801C0498
        lfs     %f0, 0x20(%r1)
        lfs     %f1, KZERO(%r2)
        fadds   %f31, %f0, %f1
        bl      Ground_801C0498
        lfs     %f0, 0x1C(%r1)
        fneg    %f0, %f0
        lfs     %f2, KZERO(%r2)
        fadds   %f30, %f0, %f2
        bl      Ground_801C0498
        lfs     %f0, STRETCH(%r13)
        fmuls   %f0, %f0, %f1
        lfs     %f2, KMONE(%r2)
        lfs     %f3, 0x18(%r1)
        fmadds  %f0, %f2, %f0, %f3
        lwz     %r3, 0xC8(%r31)
        stfs    %f0, 0(%r3)
        stfs    %f30, 4(%r3)
        stfs    %f31, 8(%r3)
9:      lwz     %r31, 60(%r1)
        lfd     %f31, 48(%r1)
        lfd     %f30, 40(%r1)
        lwz     %r0, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr

        .org    \base + 0x154 - BASE
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0xC8(%r4)
        cmpwi   %r3, 0
        beq     1f
        bl      TUL_SisLib_803A5CC4
1:      lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr
        .endm

# Label sets: the on-init keeps the joint to follow, the per-frame makes and
# places the label once, callback 3 frees it.
        label_set 0x8021DEB4
        label_set 0x8021E038
        label_set 0x8021E1BC
        label_set 0x8021E340

        .org    0x8021E500 - BASE
# Segment creator: the look of the segment's interval, the object made,
# stretched and placed at (i + 1) lengths, its index and label value kept.
grHomeRun_8021E500:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stfd    %f31, 0x48(%r1)
        stfd    %f30, 0x40(%r1)
        stw     %r31, 0x3C(%r1)
        stw     %r30, 0x38(%r1)
        stw     %r29, 0x34(%r1)
        stw     %r28, 0x30(%r1)
        stw     %r27, 0x2C(%r1)
        mr      %r31, %r3
        lwz     %r5, PER_MARKER(%r13)
        divw    %r6, %r31, %r5
        mullw   %r7, %r6, %r5
        subf    %r7, %r7, %r31
        addi    %r8, %r5, -1
        li      %r9, 0
        cmpw    %r7, %r8
        bne     1f
        li      %r9, 1
1:      srawi   %r10, %r6, 2
        addze   %r10, %r10
        slwi    %r10, %r10, 2
        subf    %r10, %r10, %r6
        li      %r3, 4
        cmpwi   %r10, 0
        beq     8f
        li      %r3, 1
        cmpwi   %r10, 1
        beq     8f
        li      %r3, 6
        cmpwi   %r10, 2
        beq     8f
        li      %r3, 8
        cmpwi   %r10, 3
        beq     8f
        unit_assert 978, 0x49C0
        li      %r3, 0
        b       9f
8:      add     %r3, %r3, %r9
9:      bl      grHomeRun_8021C82C
        mr.     %r30, %r3
        bne     2f
        unit_assert 981, 0x49C4
2:      lwz     %r29, 0x28(%r30)
        cmpwi   %r29, 0
        bne     3f
        unit_assert 982, 0x49B0
3:      lwz     %r28, 0x2C(%r30)
        cmpwi   %r28, 0
        bne     4f
        unit_assert 983, 0x49CC
4:      stretch_axis 0x2C, 875, 776
        stretch_axis 0x30, 888, 791
        stretch_axis 0x34, 901, 806
        li      %r27, 0
        cmpwi   %r29, 0
        beq     5f
        lwz     %r27, 0x10(%r29)
5:      lfs     %f30, KZERO(%r2)
        set_translation_x %r27
        bl      Ground_801C0498
        s32_to_single %f0, %r31, 0x18
        lfs     %f2, K160(%r2)
        fmuls   %f2, %f2, %f1
        fmuls   %f31, %f0, %f2
        bl      Ground_801C0498
        lfs     %f0, STRETCH(%r13)
        fmuls   %f2, %f0, %f1
        fmuls   %f3, %f0, %f31
        lfs     %f4, K160(%r2)
        fmadds  %f0, %f4, %f2, %f3
        stfs    %f0, 0xD0(%r28)
        lfs     %f30, 0xD0(%r28)
        set_translation_x %r29
        lfs     %f0, SPACING(%r13)
        fctiwz  %f0, %f0
        stfd    %f0, 0x18(%r1)
        lwz     %r3, 0x1C(%r1)
        addi    %r4, %r31, 1
        lwz     %r5, PER_MARKER(%r13)
        divw    %r4, %r4, %r5
        mullw   %r3, %r3, %r4
        sth     %r3, 0xC6(%r28)
        sth     %r31, 0xC4(%r28)
        mr      %r3, %r30
        lwz     %r27, 0x2C(%r1)
        lwz     %r28, 0x30(%r1)
        lwz     %r29, 0x34(%r1)
        lwz     %r30, 0x38(%r1)
        lwz     %r31, 0x3C(%r1)
        lfd     %f30, 0x40(%r1)
        lfd     %f31, 0x48(%r1)
        lwz     %r0, 0x54(%r1)
        mtlr    %r0
        addi    %r1, %r1, 80
        blr

# Collision callback of the main object: the padrow's touch with contact
# code 1 kept for the next per-frame.
        .org    0x8021E994 - BASE
fn_8021E994:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        mr      %r31, %r5
        mr      %r30, %r7
        lbz     %r0, 0x34(%r31)
        rlwinm  %r29, %r0, 29, 28, 31
        li      %r3, 10
        bl      Ground_GetMapGObj
        cmpwi   %r3, 0
        beq     9f
        lwz     %r4, 0x2C(%r3)
        cmpwi   %r4, 0
        bne     1f
        lbz     %r0, 0x34(%r31)
        stb     %r0, 0x34(%r31)
        b       9f
1:      cmpwi   %r29, 1
        bne     9f
        mr      %r29, %r4
        bl      gm_80180AF4
        cmpwi   %r30, 1
        bne     9f
        lwz     %r0, 0(%r31)
        cmpw    %r0, %r3
        bne     9f
        lbz     %r0, 0xE8(%r29)
        ori     %r0, %r0, 0x80
        stb     %r0, 0xE8(%r29)
9:      lwz     %r29, 44(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

        .org    0x8021EA30 - BASE
# Distance: (p.x - 70 k s) over one marker interval, times the spacing, not
# below 0, back to metres for US English, times 100 into stage_info.
grHomeRun_8021EA30:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        bl      Ground_801C0498
        lfs     %f0, STRETCH(%r13)
        fmuls   %f0, %f0, %f1
        lfs     %f2, K70(%r2)
        lfs     %f3, 0(%r31)
        fnmsubs %f31, %f2, %f0, %f3
        bl      Ground_801C0498
        lwz     %r3, PER_MARKER(%r13)
        s32_to_single %f0, %r3, 8
        lfs     %f2, K160(%r2)
        fmuls   %f2, %f2, %f1
        fmuls   %f0, %f0, %f2
        lfs     %f2, STRETCH(%r13)
        fmuls   %f0, %f2, %f0
        fdivs   %f31, %f31, %f0
        lfs     %f0, SPACING(%r13)
        fmuls   %f31, %f31, %f0
        bl      lbLang_IsSavedLanguageUS
        lfs     %f0, KZERO(%r2)
        fcmpo   %cr0, %f31, %f0
        bge     1f
        fmr     %f31, %f0
1:      cmpwi   %r3, 0
        beq     2f
        lfd     %f0, KMETRES(%r2)
        fmul    %f0, %f31, %f0
        frsp    %f31, %f0
2:      lfs     %f0, K100(%r2)
        fmuls   %f0, %f0, %f31
        lis     %r5, 0x804A
        stfs    %f0, DISTANCE(%r5)
        lwz     %r31, 36(%r1)
        lfd     %f31, 40(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

# Landing flag: bit 0x80 of stage_info +0x84.
        .org    0x8021EAF8 - BASE
grHomeRun_8021EAF8:
        lis     %r3, 0x804A
        lwz     %r0, -0x18B4(%r3)
        ori     %r0, %r0, 0x80
        stw     %r0, -0x18B4(%r3)
        blr

# Label camera's render callback: the match camera copied, then the labels'
# link drawn through it.
        .org    0x8021EB10 - BASE
fn_8021EB10:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stw     %r31, 76(%r1)
        stw     %r30, 72(%r1)
        stw     %r29, 68(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x28(%r3)
        bl      Camera_80030A50
        cmpwi   %r3, 0
        beq     1f
        lwz     %r29, 0x28(%r3)
        cmpwi   %r29, 0
        beq     1f
        mr      %r3, %r29
        bl      TUL_CObjGetFlags
        mr      %r4, %r3
        mr      %r3, %r30
        bl      TUL_CObjSetFlags
        mr      %r3, %r29
        addi    %r4, %r1, 0x20
        bl      TUL_CObjGetViewportf
        mr      %r3, %r30
        addi    %r4, %r1, 0x20
        bl      TUL_CObjSetViewportf
        mr      %r3, %r29
        addi    %r4, %r1, 0x18
        bl      TUL_CObjGetScissor
        mr      %r3, %r30
        addi    %r4, %r1, 0x18
        bl      TUL_CObjSetScissor
        lwz     %r0, 0x2C(%r29)
        stw     %r0, 0x2C(%r30)
        lwz     %r0, 0x30(%r29)
        stw     %r0, 0x30(%r30)
        lwz     %r0, 0x34(%r29)
        stw     %r0, 0x34(%r30)
        mr      %r3, %r29
        bl      TUL_CObjGetNear
        mr      %r3, %r30
        bl      TUL_CObjSetNear
        mr      %r3, %r29
        bl      TUL_CObjGetFar
        mr      %r3, %r30
        bl      TUL_CObjSetFar
        mr      %r3, %r29
        addi    %r4, %r1, 0x34
        addi    %r5, %r1, 0x30
        bl      TUL_CObjGetPerspective
        mr      %r3, %r30
        lfs     %f1, 0x34(%r1)
        lfs     %f2, 0x30(%r1)
        bl      TUL_CObjSetPerspective
        mr      %r3, %r29
        addi    %r4, %r1, 0x0C
        bl      TUL_CObjGetEyePosition
        mr      %r3, %r30
        addi    %r4, %r1, 0x0C
        bl      TUL_CObjSetEyePosition
        mr      %r3, %r29
        addi    %r4, %r1, 0x0C
        bl      TUL_CObjGetInterest
        mr      %r3, %r30
        addi    %r4, %r1, 0x0C
        bl      TUL_CObjSetInterest
1:      mr      %r3, %r30
        bl      TUL_CObjSetCurrent
        cmpwi   %r3, 0
        beq     9f
        li      %r3, 0
        bl      TUL_FogSet
        mr      %r3, %r31
        li      %r4, 7
        bl      TUL_GObj_80390ED0
        bl      TUL_CObjEndCurrent
9:      lwz     %r29, 68(%r1)
        lwz     %r30, 72(%r1)
        lwz     %r31, 76(%r1)
        lwz     %r0, 84(%r1)
        mtlr    %r0
        addi    %r1, %r1, 80
        blr

# Label creator: opaque white, a new text of set 1, its sizes by k and the
# stage scale, its flags, then the value printed.
        .org    0x8021EC58 - BASE
grHomeRun_8021EC58:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stw     %r31, 36(%r1)
        stw     %r3, 32(%r1)            # the value
        li      %r0, -1                 # the four colour bytes at once
        stw     %r0, 12(%r1)
        li      %r3, 1
        li      %r4, 0
        bl      TUL_SisLib_803A6754
        mr      %r31, %r3
        lfs     %f0, KZERO(%r2)
        stfs    %f0, 8(%r31)
        bl      Ground_801C0498
        lfs     %f0, STRETCH(%r13)
        fmuls   %f0, %f0, %f1
        lfs     %f2, K8(%r2)
        fmuls   %f31, %f2, %f0
        bl      Ground_801C0498
        lfs     %f0, STRETCH(%r13)
        fmuls   %f0, %f0, %f1
        lfs     %f2, K13(%r2)
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0x0C(%r31)
        stfs    %f31, 0x10(%r31)
        li      %r0, 0
        stb     %r0, 0x49(%r31)
        bl      Ground_801C0498
        lfs     %f0, STRETCH(%r13)
        fmuls   %f0, %f0, %f1
        lfs     %f2, KFIFTH(%r2)
        fmuls   %f31, %f2, %f0
        bl      Ground_801C0498
        lfs     %f0, STRETCH(%r13)
        fmuls   %f0, %f0, %f1
        lfs     %f2, KFIFTH(%r2)
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0x34(%r31)
        stfs    %f31, 0x38(%r31)
        lwz     %r0, 12(%r1)
        stw     %r0, 0x30(%r31)
        li      %r0, 1
        stb     %r0, 0x4A(%r31)
        stb     %r0, 0x48(%r31)
        stb     %r0, 0x4C(%r31)
        lwz     %r3, 32(%r1)
        s32_to_single %f0, %r3, 16
        fctiwz  %f0, %f0
        stfd    %f0, 24(%r1)
        lwz     %r5, 28(%r1)
        lfs     %f1, KZERO(%r2)
        lfs     %f2, KM29(%r2)
        mr      %r3, %r31
        lis     %r4, 0x804D
        addi    %r4, %r4, 0x49D0
        crxor   6, 6, 6
        bl      TUL_SisLib_803A6B98
        mr      %r3, %r31
        lwz     %r31, 36(%r1)
        lfd     %f31, 40(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

# Start item: an item of kind 11 at the joint of point 127.
        .org    0x8021ED74 - BASE
grHomeRun_8021ED74:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        li      %r3, 127
        bl      Ground_801C2CF4
        li      %r0, 0
        stw     %r0, 8(%r1)
        stw     %r0, 12(%r1)
        li      %r4, 11
        stw     %r4, 0x1C(%r1)
        stw     %r0, 0x20(%r1)
        lbz     %r0, 0x24(%r1)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x24(%r1)
        li      %r4, 0
        addi    %r5, %r1, 0x10
        bl      lb_8000B1CC
        addi    %r3, %r1, 8
        bl      it_8026BE84
        lwz     %r0, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

# Unit constants: spacing and display unit by the saved language, segments
# per marker interval rounded and at least one, the stretch that fits them.
        .org    0x8021EDD4 - BASE
grHomeRun_8021EDD4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f31, 48(%r1)
        stfd    %f30, 40(%r1)
        stfd    %f29, 32(%r1)
        bl      lbLang_IsSavedLanguageJP
        cmpwi   %r3, 0
        beq     1f
        lfs     %f31, K50(%r2)
        lfs     %f30, KTENTH(%r2)
        b       2f
1:      lfs     %f31, K100(%r2)
        lfs     %f30, KFEET(%r2)
2:      fdivs   %f29, %f31, %f30
        bl      Ground_801C0498
        lfs     %f0, K160(%r2)
        fmuls   %f0, %f0, %f1
        fdivs   %f0, %f29, %f0
        lfs     %f2, KHALF(%r2)
        fadds   %f0, %f2, %f0
        fctiwz  %f0, %f0
        stfd    %f0, 8(%r1)
        lwz     %r3, 12(%r1)
        s32_to_single %f0, %r3, 16
        stfs    %f0, 24(%r1)
        bl      Ground_801C0498
        lfs     %f0, K160(%r2)
        fmuls   %f3, %f0, %f1
        stfs    %f30, PER_UNIT(%r13)
        stfs    %f31, SPACING(%r13)
        lfs     %f0, 24(%r1)
        lfs     %f2, KONE(%r2)
        fcmpo   %cr0, %f0, %f2
        bge     3f
        fmr     %f0, %f2
3:      fctiwz  %f4, %f0
        stfd    %f4, 8(%r1)
        lwz     %r0, 12(%r1)
        stw     %r0, PER_MARKER(%r13)
        fmuls   %f0, %f0, %f3
        fdivs   %f0, %f29, %f0
        stfs    %f0, STRETCH(%r13)
        lfd     %f29, 32(%r1)
        lfd     %f30, 40(%r1)
        lfd     %f31, 48(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

# Camera floor: five times the stage scale.
        .org    0x8021EF10 - BASE
grHomeRun_8021EF10:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      Ground_801C0498
        lfs     %f0, K5(%r2)
        fmuls   %f1, %f0, %f1
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

