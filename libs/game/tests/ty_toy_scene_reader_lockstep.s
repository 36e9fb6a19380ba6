# The trophy scene's timed play, light proc, mode sound, lights of a
# background, light and fog objects, camera pan and light orbit, camera
# reset, overlay, file and order look-ups, name text and info texts at their
# guest addresses, written from their steps. The functions that name their
# blocks and return addresses keep each block at its own address.
        .macro  at addr
        .org    \addr - 0x80306B18
        .endm
        .text

# Toy_80306B18: play a model for a number of frames.
        .globl  Toy_80306B18
Toy_80306B18:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r29, 44(%r1)
        mr      %r31, %r3
        mr      %r30, %r5
        mr      %r29, %r6
        xoris   %r0, %r4, 0x8000
        lis     %r7, 0x4330
        stw     %r0, 20(%r1)
        stw     %r7, 16(%r1)
        lwz     %r0, 44(%r3)
        cmplwi  %r0, 0
        li      %r3, 0
        beq     1f
        lwz     %r3, 40(%r31)
        li      %r4, 16
        bl      TUL_JObjClearFlagsAll
        lfd     %f1, 16(%r1)
        lfd     %f0, -7440(%r2)
        fsubs   %f1, %f1, %f0
        lwz     %r3, 40(%r31)
        bl      TUL_JObjReqAnimAll
        lwz     %r3, 44(%r31)
        stw     %r30, 8(%r3)
        stw     %r29, 4(%r3)
        mr      %r3, %r31
        lis     %r4, 0x8030
        ori     %r4, %r4, 0x6BB8
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        mr      %r30, %r3
        mr      %r3, %r31
        bl      TUL_GObj_80390CD4
        mr      %r3, %r30
1:      lmw     %r29, 44(%r1)
        lwz     %r0, 60(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr

# _Toy_80306C5C: put the lights back where they were built, then animate.
        at      0x80306C5C
        .globl  _Toy_80306C5C
_Toy_80306C5C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r28, 40(%r1)
        mr      %r28, %r3
        lwz     %r31, -18380(%r13)
        lwz     %r3, 4(%r31)
        lwz     %r30, 40(%r3)
        li      %r29, 0
        b       2f
1:      add     %r4, %r31, %r29
        addi    %r4, %r4, 0x1C
        mr      %r3, %r30
        bl      TUL_LObjSetPosition
        add     %r4, %r31, %r29
        addi    %r4, %r4, 0x7C
        mr      %r3, %r30
        bl      TUL_LObjSetInterest
        lwz     %r30, 12(%r30)
        addi    %r29, %r29, 12
2:      cmplwi  %r30, 0
        bne     1b
        lwz     %r3, 40(%r28)
        bl      TUL_LObjAnimAll
        lmw     %r28, 40(%r1)
        lwz     %r0, 60(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr

# Toy_80306D14: the trophy mode's sound.
        at      0x80306D14
        .globl  Toy_80306D14
Toy_80306D14:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lis     %r3, 0x804A
        lbz     %r0, 0x284C(%r3)
        cmpwi   %r0, 1
        beq     1f
        cmpwi   %r0, 2
        beq     2f
        b       9f
1:      li      %r3, 170
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        b       9f
2:      li      %r3, 171
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
9:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# Toy_80306D70: the light object of background r3.
        at      0x80306D70
        .globl  Toy_80306D70
Toy_80306D70:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        lis     %r31, 0x803F
        ori     %r31, %r31, 0xDD18
        mr      %r29, %r3
        lwz     %r30, -18380(%r13)
        lwz     %r0, 12(%r30)
        cmplwi  %r0, 0
        beq     2f
        lwz     %r3, 4(%r30)
        cmplwi  %r3, 0
        beq     2f
        bl      TUL_GObjProc_RemoveAllProcs
        lwz     %r3, 4(%r30)
        bl      TUL_GObjFree
        li      %r0, 0
        stw     %r0, 4(%r30)
        mulli   %r0, %r29, 12
        add     %r4, %r31, %r0
        lwz     %r0, 0xFC(%r4)
        slwi    %r0, %r0, 3
        add     %r4, %r31, %r0
        lwz     %r4, 0xCC(%r4)
        lwz     %r3, 12(%r30)
        bl      TUL_ArchiveGetPublicAddress
        stw     %r3, 0x14(%r1)
        b       3f
2:      mulli   %r0, %r29, 12
        add     %r5, %r31, %r0
        lwz     %r0, 0xFC(%r5)
        slwi    %r0, %r0, 3
        add     %r5, %r31, %r0
        lwz     %r5, 0xCC(%r5)
        mr      %r3, %r31
        addi    %r4, %r1, 0x14
        li      %r6, 0
        crclr   6
        bl      lbArchive_80016DBC
        stw     %r3, 12(%r30)
3:      lwz     %r0, 0x14(%r1)
        cmplwi  %r0, 0
        beq     4f
        li      %r3, 2
        li      %r4, 1
        li      %r5, 0
        bl      GObj_Create
        stw     %r3, 4(%r30)
        lwz     %r3, 0x14(%r1)
        addi    %r4, %r1, 0x0C
        bl      Toy_LoadLObjList
        mr      %r5, %r3
        lbz     %r4, -15958(%r13)
        lwz     %r3, 4(%r30)
        bl      TUL_GObjObject_80390A70
        lwz     %r3, 4(%r30)
        lis     %r4, 0x8039
        ori     %r4, %r4, 0x1044
        li      %r5, 55
        li      %r6, 0
        bl      GObj_SetupGXLink
        lwz     %r0, 0x0C(%r1)
        cmplwi  %r0, 0
        beq     9f
        lwz     %r3, 4(%r30)
        lis     %r4, 0x8030
        ori     %r4, %r4, 0x6C5C
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        lwz     %r3, 4(%r30)
        bl      TUL_GObj_80390CD4
        b       9f
4:      mulli   %r0, %r29, 12
        add     %r4, %r31, %r0
        lwz     %r0, 0xFC(%r4)
        slwi    %r0, %r0, 3
        add     %r4, %r31, %r0
        lwz     %r4, 0xCC(%r4)
        addi    %r3, %r31, 0x64C
        crclr   6
        bl      OSReport
        addi    %r3, %r13, -23640
        li      %r4, 2253
        addi    %r5, %r13, -23632
        bl      __assert
9:      lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

# _Toy_80307018: the scene's light object and, in its variant, the fog.
        at      0x80307018
        .globl  _Toy_80307018
_Toy_80307018:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        lwz     %r30, -18376(%r13)
        lwz     %r31, -18380(%r13)
        lwz     %r0, 80(%r30)
        cmplwi  %r0, 0
        bne     L_80307060
        at      0x80307040
        crclr   6
        lis     %r3, 0x8040
        subi    %r3, %r3, 7240
        bl      OSReport
        at      0x80307050
        addi    %r3, %r13, -23640
        li      %r4, 2322
        addi    %r5, %r13, -23632
        bl      __assert
        at      0x80307060
L_80307060:
        lis     %r4, 0x8040
        lwz     %r3, 80(%r30)
        subi    %r4, %r4, 7204
        bl      TUL_ArchiveGetPublicAddress
        at      0x80307070
        mr.     %r30, %r3
        beq     L_80307144
        at      0x80307078
        li      %r3, 2
        li      %r4, 3
        li      %r5, 0
        bl      GObj_Create
        at      0x80307088
        stw     %r3, 0(%r31)
        mr      %r3, %r30
        li      %r4, 0
        bl      Toy_LoadLObjList
        at      0x80307098
        mr      %r5, %r3
        lbz     %r4, -15958(%r13)
        lwz     %r3, 0(%r31)
        bl      TUL_GObjObject_80390A70
        at      0x803070A8
        lis     %r4, 0x8039
        addi    %r4, %r4, 0x1044
        lwz     %r3, 0(%r31)
        li      %r5, 54
        li      %r6, 0
        bl      GObj_SetupGXLink
        at      0x803070C0
        lbz     %r0, -18512(%r13)
        extsb.  %r0, %r0
        beq     L_80307144
        at      0x803070CC
        lis     %r5, 0x803C
        subi    %r5, %r5, 0x77BC
        lwz     %r4, 0(%r5)
        addi    %r3, %r1, 8
        lwz     %r0, 4(%r5)
        stw     %r4, 8(%r1)
        stw     %r0, 12(%r1)
        lwz     %r4, 8(%r5)
        lwz     %r0, 12(%r5)
        stw     %r4, 16(%r1)
        stw     %r0, 20(%r1)
        lwz     %r0, 16(%r5)
        stw     %r0, 24(%r1)
        bl      TUL_FogLoadDesc
        at      0x80307104
        mr      %r30, %r3
        li      %r3, 3
        li      %r4, 4
        li      %r5, 0
        bl      GObj_Create
        at      0x80307118
        stw     %r3, 8(%r31)
        mr      %r5, %r30
        lbz     %r4, -15960(%r13)
        lwz     %r3, 8(%r31)
        bl      TUL_GObjObject_80390A70
        at      0x8030712C
        lis     %r4, 0x8030
        addi    %r4, %r4, 0x6A0C
        lwz     %r3, 8(%r31)
        li      %r5, 53
        li      %r6, 0
        bl      GObj_SetupGXLink
        at      0x80307144
L_80307144:
        lwz     %r0, 60(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr

# _Toy_8030715C: pan the camera's interest point, put the eye on its orbit
# and turn the lights.
        at      0x8030715C
        .globl  _Toy_8030715C
_Toy_8030715C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -272(%r1)
        stfd    %f31, 264(%r1)
        fmr     %f31, %f1
        addi    %r4, %r1, 196
        stfd    %f30, 256(%r1)
        fmr     %f30, %f2
        stmw    %r27, 236(%r1)
        lwz     %r28, -18488(%r13)
        lwz     %r30, -18380(%r13)
        lwz     %r3, 8(%r28)
        lwz     %r27, 40(%r3)
        mr      %r3, %r27
        bl      TUL_CObjGetInterest
        at      0x80307198
        mr      %r3, %r27
        addi    %r4, %r1, 184
        bl      TUL_CObjGetInterest
        at      0x803071A4
        mr      %r3, %r27
        addi    %r4, %r1, 76
        bl      TUL_CObjGetUpVector
        at      0x803071B0
        fneg    %f1, %f30
        addi    %r3, %r1, 76
        mr      %r4, %r3
        bl      PSVECScale
        at      0x803071C0
        addi    %r3, %r1, 76
        addi    %r4, %r1, 184
        mr      %r5, %r4
        bl      PSVECAdd
        at      0x803071D0
        mr      %r3, %r27
        addi    %r4, %r1, 64
        bl      TUL_CObjGetLeftVector
        at      0x803071DC
        fmr     %f1, %f31
        addi    %r3, %r1, 64
        mr      %r4, %r3
        bl      PSVECScale
        at      0x803071EC
        addi    %r3, %r1, 64
        addi    %r4, %r1, 184
        mr      %r5, %r4
        bl      PSVECAdd
        at      0x803071FC
        lfs     %f1, 184(%r1)
        lfs     %f0, -7420(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        beq     L_80307454
        at      0x80307210
        lfs     %f2, 188(%r1)
        fcmpo   %cr0, %f2, %f0
        cror    2, 0, 2
        beq     L_80307454
        at      0x80307220
        lfs     %f3, 192(%r1)
        fcmpo   %cr0, %f3, %f0
        cror    2, 0, 2
        beq     L_80307454
        at      0x80307230
        lfs     %f0, -7416(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        beq     L_80307454
        at      0x80307240
        fcmpo   %cr0, %f2, %f0
        cror    2, 1, 2
        beq     L_80307454
        at      0x8030724C
        fcmpo   %cr0, %f3, %f0
        cror    2, 1, 2
        bne     L_8030725C
        at      0x80307258
        b       L_80307454
        at      0x8030725C
L_8030725C:
        mr      %r3, %r27
        addi    %r4, %r1, 184
        bl      TUL_CObjSetInterest
        at      0x80307268
        lfs     %f0, -7432(%r2)
        addi    %r3, %r1, 136
        li      %r4, 120
        stfs    %f0, 220(%r1)
        stfs    %f0, 224(%r1)
        lfs     %f0, 32(%r28)
        stfs    %f0, 228(%r1)
        lfs     %f1, -7412(%r2)
        lfs     %f0, 24(%r28)
        fmuls   %f1, %f1, %f0
        bl      MTXRotRad
        at      0x80307294
        addi    %r3, %r1, 136
        addi    %r4, %r1, 220
        mr      %r5, %r4
        bl      PSMTXMultVecSR
        at      0x803072A4
        lfs     %f0, 28(%r28)
        addi    %r3, %r1, 136
        lfs     %f1, -7412(%r2)
        li      %r4, 121
        fneg    %f0, %f0
        fmuls   %f1, %f1, %f0
        bl      MTXRotRad
        at      0x803072C0
        addi    %r3, %r1, 136
        addi    %r4, %r1, 220
        mr      %r5, %r4
        bl      PSMTXMultVecSR
        at      0x803072D0
        lfs     %f1, 220(%r1)
        lfs     %f0, 184(%r1)
        mr      %r3, %r27
        addi    %r4, %r1, 220
        fadds   %f0, %f1, %f0
        stfs    %f0, 220(%r1)
        lfs     %f1, 224(%r1)
        lfs     %f0, 188(%r1)
        fadds   %f0, %f1, %f0
        stfs    %f0, 224(%r1)
        lfs     %f1, 228(%r1)
        lfs     %f0, 192(%r1)
        fadds   %f0, %f1, %f0
        stfs    %f0, 228(%r1)
        bl      TUL_CObjSetEyePosition
        at      0x8030730C
        lwz     %r3, 4(%r30)
        mr      %r31, %r30
        lfs     %f30, -7412(%r2)
        li      %r28, 0
        lwz     %r29, 40(%r3)
        lfs     %f31, -7432(%r2)
        b       L_8030744C
        at      0x80307328
L_80307328:
        addi    %r0, %r28, 220
        add     %r27, %r30, %r0
        lfs     %f0, 20(%r30)
        fmuls   %f0, %f30, %f0
        stfs    %f0, 52(%r1)
        lfs     %f0, 24(%r30)
        fneg    %f0, %f0
        fmuls   %f0, %f30, %f0
        stfs    %f0, 56(%r1)
        stfs    %f31, 60(%r1)
        lbz     %r0, 0(%r27)
        cmplwi  %r0, 0
        beq     L_8030736C
        at      0x8030735C
        mr      %r3, %r29
        addi    %r4, %r1, 208
        bl      TUL_LObjGetPosition
        at      0x80307368
        b       L_80307384
        at      0x8030736C
L_8030736C:
        lwz     %r3, 28(%r31)
        lwz     %r0, 32(%r31)
        stw     %r3, 208(%r1)
        stw     %r0, 212(%r1)
        lwz     %r0, 36(%r31)
        stw     %r0, 216(%r1)
        at      0x80307384
L_80307384:
        lbz     %r0, 0(%r27)
        cmplwi  %r0, 0
        beq     L_803073A8
        at      0x80307390
        lwz     %r3, 208(%r1)
        lwz     %r0, 212(%r1)
        stw     %r3, 28(%r31)
        stw     %r0, 32(%r31)
        lwz     %r0, 216(%r1)
        stw     %r0, 36(%r31)
        at      0x803073A8
L_803073A8:
        addi    %r3, %r1, 208
        addi    %r4, %r1, 52
        bl      lbVector_ApplyEulerRotation
        at      0x803073B4
        mr      %r3, %r29
        addi    %r4, %r1, 208
        bl      TUL_LObjSetPosition
        at      0x803073C0
        mr      %r3, %r29
        addi    %r4, %r1, 208
        bl      TUL_LObjGetInterest
        at      0x803073CC
        cmpwi   %r3, 0
        beq     L_8030742C
        at      0x803073D4
        lbz     %r0, 0(%r27)
        cmplwi  %r0, 0
        beq     L_803073FC
        at      0x803073E0
        lwz     %r3, 208(%r1)
        lwz     %r0, 212(%r1)
        stw     %r3, 124(%r31)
        stw     %r0, 128(%r31)
        lwz     %r0, 216(%r1)
        stw     %r0, 132(%r31)
        b       L_80307414
        at      0x803073FC
L_803073FC:
        lwz     %r3, 124(%r31)
        lwz     %r0, 128(%r31)
        stw     %r3, 208(%r1)
        stw     %r0, 212(%r1)
        lwz     %r0, 132(%r31)
        stw     %r0, 216(%r1)
        at      0x80307414
L_80307414:
        addi    %r3, %r1, 208
        addi    %r4, %r1, 52
        bl      lbVector_ApplyEulerRotation
        at      0x80307420
        mr      %r3, %r29
        addi    %r4, %r1, 208
        bl      TUL_LObjSetInterest
        at      0x8030742C
L_8030742C:
        cmplwi  %r29, 0
        addi    %r31, %r31, 12
        addi    %r28, %r28, 1
        bne     L_80307444
        at      0x8030743C
        li      %r0, 0
        b       L_80307448
        at      0x80307444
L_80307444:
        lwz     %r0, 12(%r29)
        at      0x80307448
L_80307448:
        mr      %r29, %r0
        at      0x8030744C
L_8030744C:
        cmplwi  %r29, 0
        bne     L_80307328
        at      0x80307454
L_80307454:
        lmw     %r27, 236(%r1)
        lwz     %r0, 276(%r1)
        lfd     %f31, 264(%r1)
        lfd     %f30, 256(%r1)
        addi    %r1, %r1, 272
        mtlr    %r0
        blr

# _Toy_80307828: reset the viewer camera.
        at      0x80307828
        .globl  _Toy_80307828
_Toy_80307828:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        lwz     %r5, -18488(%r13)
        lwz     %r6, -18380(%r13)
        lwz     %r4, 8(%r5)
        lwz     %r31, 40(%r4)
        lis     %r4, 0x803C
        subi    %r4, %r4, 0x77A8
        lwz     %r7, 0(%r4)
        lwz     %r0, 4(%r4)
        stw     %r7, 0x18(%r1)
        stw     %r0, 0x1C(%r1)
        lwz     %r0, 8(%r4)
        stw     %r0, 0x20(%r1)
        cmpwi   %r3, 0
        li      %r0, 0
        beq     1f
        stw     %r0, 0x18(%r5)
        stw     %r0, 0x14(%r6)
        b       2f
1:      stw     %r0, 0x58(%r5)
        stw     %r0, 0x1C(%r5)
        stw     %r0, 0x18(%r5)
        stw     %r0, 0x18(%r6)
        stw     %r0, 0x14(%r6)
2:      lis     %r7, 0x4218
        stw     %r7, 0x20(%r5)
        stw     %r0, 0x2C(%r5)
        stw     %r0, 0x28(%r5)
        stw     %r0, 0x24(%r5)
        mr      %r3, %r31
        addi    %r4, %r1, 0x18
        bl      TUL_CObjSetInterest
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

# _Toy_803078E4: the overlay sprites, built once.
        at      0x803078E4
        .globl  _Toy_803078E4
_Toy_803078E4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -240(%r1)
        stmw    %r27, 220(%r1)
        lis     %r3, 0x803C
        subi    %r3, %r3, 0x779C
        addi    %r4, %r1, 0x60
        li      %r5, 56
        mtctr   %r5
1:      lbz     %r0, 0(%r3)
        addi    %r3, %r3, 1
        stb     %r0, 0(%r4)
        addi    %r4, %r4, 1
        bdnz    1b
        lis     %r3, 0x803C
        subi    %r3, %r3, 0x7764
        addi    %r4, %r1, 0x28
        mtctr   %r5
2:      lbz     %r0, 0(%r3)
        addi    %r3, %r3, 1
        stb     %r0, 0(%r4)
        addi    %r4, %r4, 1
        bdnz    2b
        lwz     %r31, -18376(%r13)
        lwz     %r0, 0x58(%r31)
        cmplwi  %r0, 0
        bne     9f
        bl      lbLang_IsSavedLanguageJP
        cmpwi   %r3, 0
        lis     %r3, 0x8040
        subi    %r3, %r3, 0x1CC8
        bne     3f
        addi    %r3, %r3, 16
3:      lis     %r30, 0x8040
        subi    %r30, %r30, 0x1EF8
        addi    %r4, %r1, 0x98
        lwz     %r5, 0(%r30)
        addi    %r6, %r1, 0x9C
        lwz     %r7, 4(%r30)
        addi    %r8, %r1, 0xA0
        lwz     %r9, 8(%r30)
        addi    %r10, %r1, 0xA4
        lwz     %r0, 12(%r30)
        stw     %r0, 8(%r1)
        addi    %r0, %r1, 0xA8
        stw     %r0, 12(%r1)
        lwz     %r0, 16(%r30)
        stw     %r0, 16(%r1)
        addi    %r0, %r1, 0xAC
        stw     %r0, 20(%r1)
        lwz     %r0, 20(%r30)
        stw     %r0, 24(%r1)
        addi    %r0, %r1, 0xB0
        stw     %r0, 28(%r1)
        lwz     %r0, 24(%r30)
        stw     %r0, 32(%r1)
        li      %r0, 0
        stw     %r0, 36(%r1)
        crclr   6
        bl      lbArchive_LoadSymbols
        stw     %r3, 0x58(%r31)
        li      %r3, 5
        li      %r4, 6
        li      %r5, 0
        bl      GObj_Create
        stw     %r3, 0x0C(%r31)
        lis     %r4, 0x803A
        addi    %r4, %r4, 0x49E0
        li      %r5, 56
        li      %r6, 0
        bl      GObj_SetupGXLink
        li      %r30, 0
        li      %r29, 0
4:      lwz     %r3, 0x0C(%r31)
        add     %r4, %r1, %r30
        lwz     %r4, 0x98(%r4)
        li      %r5, 0
        li      %r6, 0
        li      %r7, 128
        li      %r8, 0
        bl      TUL_SObjLib_803A477C
        mr.     %r28, %r3
        beq     5f
        bl      lbLang_IsSavedLanguageJP
        cmpwi   %r3, 0
        addi    %r3, %r1, 0x60
        beq     6f
        addi    %r3, %r1, 0x28
6:      add     %r3, %r3, %r29
        lwz     %r0, 0(%r3)
        lis     %r4, 0x4330
        xoris   %r0, %r0, 0x8000
        stw     %r4, 0xB8(%r1)
        stw     %r0, 0xBC(%r1)
        lfd     %f1, 0xB8(%r1)
        lfd     %f0, -7440(%r2)
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0x10(%r28)
        lwz     %r0, 4(%r3)
        xoris   %r0, %r0, 0x8000
        stw     %r4, 0xC0(%r1)
        stw     %r0, 0xC4(%r1)
        lfd     %f1, 0xC0(%r1)
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0x14(%r28)
5:      addi    %r30, %r30, 4
        addi    %r29, %r29, 8
        cmpwi   %r30, 28
        blt     4b
9:      lmw     %r27, 220(%r1)
        lwz     %r0, 244(%r1)
        addi    %r1, %r1, 240
        mtlr    %r0
        blr

# Toy_8030813C: the file entry of a trophy id.
        at      0x8030813C
        .globl  Toy_8030813C
Toy_8030813C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        li      %r30, 0
        mr      %r29, %r3
        bl      lbLang_IsSettingUS
        cmpwi   %r3, 0
        beq     2f
        lwz     %r31, -18428(%r13)
        li      %r0, 5
        mtctr   %r0
1:      lwz     %r0, 0(%r31)
        cmpw    %r0, %r29
        bne     11f
        li      %r30, 1
        b       2f
11:     addi    %r31, %r31, 84
        bdnz    1b
2:      cmpwi   %r30, 0
        bne     4f
        lwz     %r31, -18424(%r13)
        li      %r0, 293
        mtctr   %r0
3:      lwz     %r0, 0(%r31)
        cmpw    %r0, %r29
        bne     31f
        li      %r30, 1
        b       4f
31:     addi    %r31, %r31, 84
        bdnz    3b
4:      cmpwi   %r30, 0
        bne     5f
        lis     %r3, 0x8040
        subi    %r3, %r3, 0x1BAC
        mr      %r4, %r29
        crclr   6
        bl      OSReport
        addi    %r3, %r13, -23640
        li      %r4, 2979
        addi    %r5, %r13, -23632
        bl      __assert
5:      mr      %r3, %r31
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

# Toy_803082F8: the name text of an order position.
        at      0x803082F8
        .globl  Toy_803082F8
Toy_803082F8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      Toy_80308354
        extsh   %r3, %r3
        li      %r4, 2
        li      %r5, 296
        bl      Toy_803063D4
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# Toy_80308354: the trophy id at an order position, checked against the
# parameter table.
        at      0x80308354
        .globl  Toy_80308354
Toy_80308354:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, -18372(%r13)
        extsh   %r3, %r3
        slwi    %r0, %r3, 1
        lhax    %r3, %r4, %r0
        lwz     %r5, -18396(%r13)
        li      %r0, 293
        mtctr   %r0
        mr      %r6, %r5
1:      lwz     %r0, 0(%r6)
        cmpw    %r0, %r3
        beq     9f
        addi    %r6, %r6, 36
        bdnz    1b
        mr      %r4, %r3
        mr      %r5, %r6
        lis     %r3, 0x8040
        subi    %r3, %r3, 0x1B8C
        crclr   6
        bl      OSReport
        addi    %r3, %r13, -23640
        li      %r4, 3114
        addi    %r5, %r13, -23632
        bl      __assert
        li      %r3, 0
9:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# _Toy_803084A0: the four info texts of trophy r3.
        at      0x803084A0
        .globl  _Toy_803084A0
_Toy_803084A0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -112(%r1)
        stmw    %r28, 96(%r1)
        mr      %r28, %r3
        lwz     %r31, -18368(%r13)
        lis     %r30, info_layout@ha
        addi    %r30, %r30, info_layout@l
        lwz     %r0, -7396(%r2)
        stw     %r0, 0x58(%r1)
        lwz     %r0, 0x144(%r31)
        cmplwi  %r0, 0
        bne     1f
        li      %r3, 0
        lwz     %r4, -18480(%r13)
        lfs     %f1, 0(%r30)
        lfs     %f2, 4(%r30)
        lfs     %f3, 8(%r30)
        lfs     %f4, 12(%r30)
        lfs     %f5, 16(%r30)
        bl      TUL_SisLib_803A5ACC
        stw     %r3, 0x144(%r31)
        li      %r0, 1
        stb     %r0, 0x48(%r3)
        stb     %r0, 0x4A(%r3)
        lwz     %r0, 0x58(%r1)
        stw     %r0, 0x30(%r3)
        bl      lbLang_IsSavedLanguageJP
        cmpwi   %r3, 0
        lwz     %r3, 0x144(%r31)
        lfs     %f0, 20(%r30)
        stfs    %f0, 0x24(%r3)
        lfs     %f0, 24(%r30)
        stfs    %f0, 0x28(%r3)
        beq     11f
        lfs     %f0, 28(%r30)
        stfs    %f0, 0x34(%r3)
        lfs     %f0, 32(%r30)
        stfs    %f0, 0x38(%r3)
        b       1f
11:     li      %r0, 1
        stb     %r0, 0x49(%r3)
        lfs     %f0, 36(%r30)
        stfs    %f0, 0x34(%r3)
        lfs     %f0, 32(%r30)
        stfs    %f0, 0x38(%r3)
1:      mr      %r3, %r28
        li      %r4, 2
        li      %r5, 296
        bl      Toy_803063D4
        mr      %r4, %r3
        lwz     %r3, 0x144(%r31)
        bl      TUL_SisLib_803A6368
        lwz     %r0, 0x148(%r31)
        cmplwi  %r0, 0
        bne     2f
        bl      lbLang_IsSavedLanguageJP
        cmpwi   %r3, 0
        beq     21f
        li      %r3, 3
        lwz     %r4, -18476(%r13)
        lfs     %f1, 40(%r30)
        lfs     %f2, 44(%r30)
        lfs     %f3, 48(%r30)
        lfs     %f4, 12(%r30)
        lfs     %f5, 12(%r30)
        bl      TUL_SisLib_803A5ACC
        stw     %r3, 0x148(%r31)
        lfs     %f0, 52(%r30)
        stfs    %f0, 0x24(%r3)
        lfs     %f0, 56(%r30)
        stfs    %f0, 0x28(%r3)
        b       22f
21:     li      %r3, 3
        lwz     %r4, -18476(%r13)
        lfs     %f1, 40(%r30)
        lfs     %f2, 60(%r30)
        lfs     %f3, 48(%r30)
        lfs     %f4, 12(%r30)
        lfs     %f5, 12(%r30)
        bl      TUL_SisLib_803A5ACC
        stw     %r3, 0x148(%r31)
        lfs     %f0, 56(%r30)
        stfs    %f0, 0x24(%r3)
        lfs     %f0, 64(%r30)
        stfs    %f0, 0x28(%r3)
        lfs     %f0, 68(%r30)
        stfs    %f0, 0x34(%r3)
        stfs    %f0, 0x38(%r3)
22:     li      %r0, 1
        lwz     %r3, 0x148(%r31)
        stb     %r0, 0x48(%r3)
        stb     %r0, 0x49(%r3)
2:      mr      %r3, %r28
        li      %r4, 2
        li      %r5, 884
        bl      Toy_803063D4
        mr      %r4, %r3
        lwz     %r3, 0x148(%r31)
        bl      TUL_SisLib_803A6368
        lwz     %r0, 0x14C(%r31)
        cmplwi  %r0, 0
        bne     3f
        bl      lbLang_IsSavedLanguageJP
        li      %r3, 3
        lwz     %r4, -18472(%r13)
        lfs     %f1, 68(%r30)
        lfs     %f2, 72(%r30)
        lfs     %f3, 48(%r30)
        lfs     %f4, 12(%r30)
        lfs     %f5, 16(%r30)
        bl      TUL_SisLib_803A5ACC
        stw     %r3, 0x14C(%r31)
        li      %r3, 3
        lwz     %r4, -18468(%r13)
        lfs     %f1, 68(%r30)
        lfs     %f2, 76(%r30)
        lfs     %f3, 48(%r30)
        lfs     %f4, 12(%r30)
        lfs     %f5, 16(%r30)
        bl      TUL_SisLib_803A5ACC
        stw     %r3, 0x150(%r31)
        lwz     %r3, 0x14C(%r31)
        lwz     %r4, 0x150(%r31)
        lfs     %f0, 80(%r30)
        stfs    %f0, 0x24(%r3)
        stfs    %f0, 0x28(%r3)
        stfs    %f0, 0x24(%r4)
        stfs    %f0, 0x28(%r4)
        li      %r0, 1
        stb     %r0, 0x49(%r3)
        stb     %r0, 0x49(%r4)
        lfs     %f0, 32(%r30)
        stfs    %f0, 0x34(%r3)
        stfs    %f0, 0x38(%r3)
        stfs    %f0, 0x34(%r4)
        stfs    %f0, 0x38(%r4)
        stb     %r0, 0x48(%r3)
        stb     %r0, 0x48(%r4)
        li      %r0, 0
        stb     %r0, 0x4A(%r3)
        stb     %r0, 0x4A(%r4)
3:      mr      %r3, %r28
        li      %r4, 296
        li      %r5, 890
        bl      Toy_803063D4
        mr      %r4, %r3
        lwz     %r3, 0x14C(%r31)
        bl      TUL_SisLib_803A6368
        mr      %r3, %r28
        li      %r4, 590
        li      %r5, 896
        bl      Toy_803063D4
        mr      %r4, %r3
        lwz     %r3, 0x150(%r31)
        bl      TUL_SisLib_803A6368
        lmw     %r28, 96(%r1)
        lwz     %r0, 116(%r1)
        addi    %r1, %r1, 112
        mtlr    %r0
        blr
        # The layout's singles, inside the function's own bytes.
        at      0x80308790
info_layout:
        .float  0.9, -10.9, 0.0, 384.0, 64.0, 0.044, 0.103, 2.0, 1.0, 1.75, 0.2, -5.1, 17.2, 0.035, 0.034
        .float  -5.0, 0.033, 0.7, 7.9, 9.0, 0.03
        at      0x803087F4
