# The trophy presentation stage's set-up, written from its steps: the light,
# the camera with its animation and proc, model A with the stage's
# animation, model B whose first child takes the featured trophy's display
# parameters, and the two constraints that tie model B to model A.
    .text
    .globl gm_801A7B00

    .set SCENE, 0x804D67A8-0x804DB6A0
    .set MODEL_A_DESC, 0x804D6798-0x804DB6A0
    .set MODEL_B_ROOT, 0x804D67AC-0x804DB6A0
    .set MODEL_A, 0x804D67B0-0x804DB6A0
    .set MODEL_B, 0x804D67B4-0x804DB6A0
    .set JOBJ_KIND, 0x804D7849-0x804DB6A0
    .set LIGHT_KIND, 0x804D784A-0x804DB6A0
    .set CAMERA_KIND, 0x804D784B-0x804DB6A0
    .set START_FRAME, 0x804DAA18-0x804DF9E0
    .set TURN_FACTOR, 0x804DAA1C-0x804DF9E0
    .set SCALE_NUMERATOR, 0x804DAA20-0x804DF9E0

    .macro load_address reg, addr
    lis \reg, \addr@ha
    addi \reg, \reg, \addr@l
    .endm

    .macro null_assert line
    cmplwi %r28, 0
    bne 1f
    addi %r3, %r13, 0x804D4290-0x804DB6A0
    li %r4, \line
    addi %r5, %r13, 0x804D4298-0x804DB6A0
    bl __assert
1:
    .endm

    # Unless the joint keeps its matrix, marked dirty.
    .macro mark_dirty
    lwz %r0, 0x14(%r28)
    rlwinm. %r0, %r0, 0, 6, 6
    bne 2f
    mr %r3, %r28
    bl TUL_JObjSetMtxDirty
2:
    .endm

    .macro set_single field, line
    null_assert \line
    stfs %f31, \field(%r28)
    mark_dirty
    .endm

    .macro param k
    mr %r3, %r31
    li %r4, \k
    bl Toy_803060BC
    .endm

gm_801A7B00:
    mflr %r0
    stw %r0, 4(%r1)
    stwu %r1, -88(%r1)
    stfd %f31, 80(%r1)
    stw %r31, 76(%r1)
    stw %r30, 72(%r1)
    stw %r29, 68(%r1)
    stw %r28, 64(%r1)
    # The light.
    li %r3, 11
    li %r4, 3
    li %r5, 0
    bl GObj_Create
    mr %r31, %r3
    lwz %r3, SCENE(%r13)
    lwz %r3, 8(%r3)
    bl lb_80011AC4
    mr %r5, %r3
    mr %r3, %r31
    lbz %r4, LIGHT_KIND(%r13)
    bl TUL_GObjObject_80390A70
    mr %r3, %r31
    load_address %r4, 0x80391044
    li %r5, 0
    li %r6, 0
    bl GObj_SetupGXLink
    # The camera.
    li %r3, 19
    li %r4, 20
    li %r5, 0
    bl GObj_Create
    mr %r31, %r3
    lwz %r3, SCENE(%r13)
    lwz %r3, 4(%r3)
    lwz %r3, 0(%r3)
    bl lb_80013B14
    mr %r30, %r3
    mr %r3, %r31
    lbz %r4, CAMERA_KIND(%r13)
    mr %r5, %r30
    bl TUL_GObjObject_80390A70
    mr %r3, %r31
    load_address %r4, 0x803910D8
    li %r5, 8
    bl GObj_SetupGXLinkMax
    li %r0, 0x801
    stw %r0, 0x24(%r31)
    li %r0, 0
    stw %r0, 0x20(%r31)
    lwz %r4, SCENE(%r13)
    lwz %r4, 4(%r4)
    lwz %r4, 4(%r4)
    lwz %r4, 0(%r4)
    mr %r3, %r30
    bl TUL_CObjAddAnim
    mr %r3, %r30
    lfs %f1, START_FRAME(%r2)
    bl TUL_CObjReqAnim
    mr %r3, %r30
    bl TUL_CObjAnim
    mr %r3, %r31
    load_address %r4, 0x801A7A8C
    li %r5, 0
    bl TUL_GObj_SetupProc
    # Model A.
    li %r3, 14
    li %r4, 15
    li %r5, 0
    bl GObj_Create
    stw %r3, MODEL_A(%r13)
    mr %r31, %r3
    lwz %r3, MODEL_A_DESC(%r13)
    bl TUL_JObjLoadJoint
    mr %r30, %r3
    mr %r3, %r31
    lbz %r4, JOBJ_KIND(%r13)
    mr %r5, %r30
    bl TUL_GObjObject_80390A70
    mr %r3, %r31
    load_address %r4, 0x80391070
    li %r5, 11
    li %r6, 0
    bl GObj_SetupGXLink
    lwz %r4, SCENE(%r13)
    lwz %r4, 0(%r4)
    lwz %r4, 0(%r4)
    mr %r3, %r30
    li %r5, 0
    bl gm_8016895C
    mr %r3, %r30
    lfs %f1, START_FRAME(%r2)
    bl TUL_JObjReqAnimAll
    mr %r3, %r30
    bl TUL_JObjAnimAll
    mr %r3, %r31
    load_address %r4, 0x801A7A44
    li %r5, 23
    bl TUL_GObj_SetupProc
    bl gm_GetCurrentSceneEnterData
    # Model B.
    li %r3, 14
    li %r4, 15
    li %r5, 0
    bl GObj_Create
    lwz %r4, MODEL_B_ROOT(%r13)
    stw %r3, MODEL_B(%r13)
    mr %r29, %r3
    lwz %r3, 0(%r4)
    lwz %r3, 0(%r3)
    lwz %r3, 0(%r3)
    bl TUL_JObjLoadJoint
    mr %r30, %r3
    mr %r3, %r29
    lbz %r4, JOBJ_KIND(%r13)
    mr %r5, %r30
    bl TUL_GObjObject_80390A70
    mr %r3, %r29
    load_address %r4, 0x80391070
    li %r5, 11
    li %r6, 0
    bl GObj_SetupGXLink
    bl gm_801BEFB0
    bl gm_801A659C
    mr %r31, %r3
    li %r28, 0
    cmplwi %r30, 0
    beq 0f
    lwz %r28, 0x10(%r30)
0:
    # Its first child placed, turned and scaled.
    param 0
    fneg %f31, %f1
    set_single 0x38, 932
    param 1
    fneg %f31, %f1
    set_single 0x3C, 947
    param 2
    fneg %f31, %f1
    set_single 0x40, 962
    param 5
    lfs %f0, TURN_FACTOR(%r2)
    fmuls %f0, %f0, %f1
    fneg %f31, %f0
    null_assert 660
    lwz %r0, 0x14(%r28)
    rlwinm. %r0, %r0, 0, 14, 14
    beq 0f
    addi %r3, %r13, 0x804D4290-0x804DB6A0
    li %r4, 661
    load_address %r5, 0x803DB430
    bl __assert
0:
    stfs %f31, 0x20(%r28)
    mark_dirty
    param 3
    lfs %f0, SCALE_NUMERATOR(%r2)
    fdivs %f31, %f0, %f1
    param 4
    fmuls %f31, %f1, %f31
    set_single 0x2C, 776
    set_single 0x30, 791
    set_single 0x34, 806
    mr %r3, %r29
    load_address %r4, 0x801A7A68
    li %r5, 23
    bl TUL_GObj_SetupProc
    # Tied to model A five levels down, at the next sibling.
    lwz %r3, MODEL_A(%r13)
    lwz %r3, 0x28(%r3)
    .rept 5
    cmplwi %r3, 0
    beq 0f
    lwz %r3, 0x10(%r3)
0:
    .endr
    li %r28, 0
    cmplwi %r3, 0
    beq 0f
    lwz %r28, 8(%r3)
0:
    lwz %r3, 0x28(%r29)
    mr %r4, %r28
    bl lb_8000C1C0
    lwz %r3, 0x28(%r29)
    mr %r4, %r28
    bl lb_8000C290
    lwz %r0, 92(%r1)
    lfd %f31, 80(%r1)
    lwz %r31, 76(%r1)
    lwz %r30, 72(%r1)
    lwz %r29, 68(%r1)
    lwz %r28, 64(%r1)
    addi %r1, %r1, 88
    mtlr %r0
    blr
