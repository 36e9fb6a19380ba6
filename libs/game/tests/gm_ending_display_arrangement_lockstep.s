# The ending display's trophy arrangement, written from its steps: for each
# listed trophy from the last slot down, a root joint scaled by one constant,
# the trophy's model and animation from the display archive (its first frame
# through the frame's conversion words), its base tree and its slot.
    .text
    .globl gm_801A9094

    .set ARCHIVE, 0x804D679C-0x804DB6A0
    .set JOBJ_KIND, 0x804D7849-0x804DB6A0
    .set ROOT_SCALE, 0x804DAA88-0x804DF9E0
    .set BYTE_BIAS, 0x804DAA90-0x804DF9E0
    .set HEADER_FILE, 0x804D42A0-0x804DB6A0
    .set JOINT_NULL, 0x804D42A8-0x804DB6A0

    .macro load_address reg, addr
    lis \reg, \addr@ha
    addi \reg, \reg, \addr@l
    .endm

    .macro header_assert line
    addi %r3, %r13, HEADER_FILE
    li %r4, \line
    addi %r5, %r13, JOINT_NULL
    bl __assert
    .endm

    # A joint setter: the null assert, the store, then unless the joint is 0
    # or keeps its matrix, marked when not dirty yet; with_check adds the
    # dirty test's own null assert.
    .macro setter reg, freg, field, line, with_check
    cmplwi \reg, 0
    bne 1f
    header_assert \line
1:
    stfs \freg, \field(\reg)
    cmplwi \reg, 0
    beq 3f
    lwz %r0, 0x14(\reg)
    rlwinm. %r0, %r0, 0, 6, 6
    bne 3f
    .if \with_check
    cmplwi \reg, 0
    bne 4f
    header_assert 564
4:
    .endif
    lwz %r0, 0x14(\reg)
    rlwinm. %r3, %r0, 0, 8, 8
    bne 2f
    rlwinm. %r0, %r0, 0, 25, 25
    bne 3f
2:
    mr %r3, \reg
    bl TUL_JObjSetMtxDirtySub
3:
    .endm

gm_801A9094:
    mflr %r0
    stw %r0, 4(%r1)
    stwu %r1, -328(%r1)
    stfd %f31, 320(%r1)
    stfd %f30, 312(%r1)
    stfd %f29, 304(%r1)
    stmw %r20, 256(%r1)
    addi %r3, %r1, 0x8C
    bl gm_801A8D54
    lfs %f31, ROOT_SCALE(%r2)
    lfd %f30, BYTE_BIAS(%r2)
    li %r31, 25
    addi %r30, %r1, 0x8C + 100
next_slot:
    lwz %r29, 0(%r30)
    cmpwi %r29, 26
    beq done_slot
    mr %r3, %r29
    bl gm_801A659C
    bl tyDisplay_8031B9DC
    mr %r28, %r3
    lbz %r3, 4(%r28)
    bl tyDisplay_8031BB34
    mr %r4, %r3
    lwz %r3, ARCHIVE(%r13)
    bl TUL_ArchiveGetPublicAddress
    mr %r27, %r3
    lbz %r3, 4(%r28)
    bl tyDisplay_8031BB94
    mr %r4, %r3
    lwz %r3, ARCHIVE(%r13)
    bl TUL_ArchiveGetPublicAddress
    mr %r26, %r3
    lwz %r3, ARCHIVE(%r13)
    load_address %r4, 0x803DB628
    bl TUL_ArchiveGetPublicAddress
    mr %r25, %r3
    li %r3, 14
    li %r4, 15
    li %r5, 0
    bl GObj_Create
    load_address %r4, 0x80480A00
    slwi %r0, %r29, 2
    stwx %r3, %r4, %r0
    mr %r24, %r3
    bl TUL_JObjAlloc
    mr %r23, %r3
    mr %r3, %r24
    lbz %r4, JOBJ_KIND(%r13)
    mr %r5, %r23
    bl TUL_GObjObject_80390A70
    mr %r3, %r24
    load_address %r4, 0x80391070
    li %r5, 11
    li %r6, 0
    bl GObj_SetupGXLink
    setter %r23, %f31, 0x2C, 776, 1
    setter %r23, %f31, 0x30, 791, 1
    setter %r23, %f31, 0x34, 806, 1
    cmplwi %r27, 0
    bne 0f
    load_address %r3, 0x803DB480
    li %r4, 757
    addi %r5, %r13, 0x804D42B0-0x804DB6A0
    bl __assert
0:
    mr %r3, %r27
    bl TUL_JObjLoadJoint
    mr. %r22, %r3
    bne 0f
    load_address %r3, 0x803DB480
    li %r4, 759
    addi %r5, %r13, JOINT_NULL
    bl __assert
0:
    mr %r3, %r23
    mr %r4, %r22
    bl TUL_JObjAddChild
    mr %r3, %r22
    mr %r4, %r26
    li %r5, 0
    li %r6, 0
    bl TUL_JObjAddAnimAll
    lbz %r0, 5(%r28)
    stw %r0, 0xFC(%r1)
    lis %r0, 0x4330
    stw %r0, 0xF8(%r1)
    lfd %f0, 0xF8(%r1)
    fsubs %f1, %f0, %f30
    mr %r3, %r22
    bl TUL_JObjReqAnimAll
    mr %r3, %r22
    bl TUL_JObjAnimAll
    lfs %f0, 8(%r28)
    setter %r22, %f0, 0x38, 932, 0
    lfs %f0, 12(%r28)
    setter %r22, %f0, 0x40, 962, 0
    mr %r3, %r25
    bl TUL_JObjLoadJoint
    mr %r4, %r3
    mr %r3, %r23
    bl TUL_JObjAddChild
    mr %r3, %r23
    mr %r4, %r31
    mr %r5, %r29
    bl gm_801A85E4
done_slot:
    addi %r30, %r30, -4
    addi %r31, %r31, -1
    cmpwi %r31, 0
    bge next_slot
    lmw %r20, 256(%r1)
    lwz %r0, 332(%r1)
    lfd %f31, 320(%r1)
    lfd %f30, 312(%r1)
    lfd %f29, 304(%r1)
    addi %r1, %r1, 328
    mtlr %r0
    blr
