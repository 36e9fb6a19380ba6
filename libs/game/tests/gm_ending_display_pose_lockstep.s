# The featured trophy's pose, written from its steps: six display
# parameters of the trophy into the first child of the model's joint, each
# setter with its null assert, the single store and the dirty marking (whose
# own null assert cannot fire).
    .text
    .globl gm_801A8114

    .macro load_address reg, addr
    lis \reg, \addr@ha
    addi \reg, \reg, \addr@l
    .endm

    # The joint header's texts from the small-data base, the unit's own from r31.
    .macro joint_assert line, file=0x804D42A0-0x804DB6A0, text=0x804D42A8-0x804DB6A0, base=%r13
    addi %r3, \base, \file
    li %r4, \line
    addi %r5, \base, \text
    bl __assert
    .endm

    .macro null_assert line, file=0x804D42A0-0x804DB6A0, text=0x804D42A8-0x804DB6A0, base=%r13
    cmplwi %r30, 0
    bne 1f
    joint_assert \line, \file, \text, \base
1:
    .endm

    # Unless the joint keeps its matrix: marked when it is not dirty yet.
    .macro mark_dirty
    cmplwi %r30, 0
    beq 3f
    lwz %r0, 0x14(%r30)
    rlwinm. %r0, %r0, 0, 6, 6
    bne 3f
    cmplwi %r30, 0
    bne 1f
    joint_assert 564
1:
    lwz %r0, 0x14(%r30)
    rlwinm. %r3, %r0, 0, 8, 8
    bne 2f
    rlwinm. %r0, %r0, 0, 25, 25
    bne 3f
2:
    mr %r3, %r30
    bl TUL_JObjSetMtxDirtySub
3:
    .endm

    .macro param k
    mr %r3, %r29
    li %r4, \k
    bl Toy_803060BC
    .endm

    .macro set_single field, line
    null_assert \line
    stfs %f31, \field(%r30)
    mark_dirty
    .endm

gm_801A8114:
    mflr %r0
    stw %r0, 4(%r1)
    stwu %r1, -40(%r1)
    stfd %f31, 32(%r1)
    stw %r31, 28(%r1)
    stw %r30, 24(%r1)
    stw %r29, 20(%r1)
    load_address %r31, 0x803DB458
    mr %r29, %r4
    li %r30, 0
    cmplwi %r3, 0
    beq 0f
    lwz %r30, 0x10(%r3)
0:
    param 0
    fmr %f31, %f1
    set_single 0x38, 932
    param 1
    fmr %f31, %f1
    set_single 0x3C, 947
    param 2
    fmr %f31, %f1
    set_single 0x40, 962
    param 5
    lis %r3, 0x804DAA34@ha
    lfs %f0, 0x804DAA34@l(%r3)
    fmuls %f31, %f0, %f1
    null_assert 660
    lwz %r0, 0x14(%r30)
    rlwinm. %r0, %r0, 0, 14, 14
    beq 0f
    mr %r5, %r31
    addi %r3, %r13, 0x804D42A0-0x804DB6A0
    li %r4, 661
    bl __assert
0:
    stfs %f31, 0x20(%r30)
    mark_dirty
    param 4
    lis %r3, 0x804DAA38@ha
    lfs %f0, 0x804DAA38@l(%r3)
    fdivs %f31, %f0, %f1
    param 3
    fmuls %f31, %f1, %f31
    null_assert 363, 0x803DB480-0x803DB458, 0x803DB490-0x803DB458, %r31
    set_single 0x2C, 776
    set_single 0x30, 791
    set_single 0x34, 806
    lwz %r0, 44(%r1)
    lfd %f31, 32(%r1)
    lwz %r31, 28(%r1)
    lwz %r30, 24(%r1)
    lwz %r29, 20(%r1)
    addi %r1, %r1, 40
    mtlr %r0
    blr
