# The floating-platform stage's layout step, written from its steps at its
# guest address: for each entry of the layout table an object made by the
# unit's factory sits on a joint of the platform model, takes the joint's
# translation, hides with it, and both get the entry's scale; its callees
# other than the factory are stand-ins of the test.
        .text
        .globl  grNimbury_802125F0
        .set    LAYOUT, 0x803E6AB0
        .set    FILE_NAME, 0x803E6A94
        .set    NOT_MADE, 0x804D48F8
        .set    NO_GROUND, 0x804D4900
        .set    JOINT_FILE, 0x804D48E8
        .set    NULL_JOINT, 0x804D48F0

        .macro  fail file, line, text
        lis     %r3, \file@ha
        addi    %r3, %r3, \file@l
        li      %r4, \line
        lis     %r5, \text@ha
        addi    %r5, %r5, \text@l
        bl      __assert
        .endm

        .macro  assert_joint reg, line
        cmplwi  \reg, 0
        bne     1f
        fail    JOINT_FILE, \line, NULL_JOINT
1:
        .endm

# The joint's matrix is marked unless it is 0, never marked, or marked already.
        .macro  mark reg
        cmplwi  \reg, 0
        beq     2f
        lwz     %r0, 0x14(\reg)
        rlwinm. %r4, %r0, 0, 6, 6
        bne     2f
        rlwinm. %r4, %r0, 0, 8, 8
        bne     3f
        rlwinm. %r4, %r0, 0, 25, 25
        bne     2f
3:      mr      %r3, \reg
        bl      TUL_JObjSetMtxDirtySub
2:
        .endm

# Sets the single f0 at offset of the joint in reg, with the setter's line.
        .macro  set_field reg, offset, line
        assert_joint \reg, \line
        stfs    %f0, \offset(\reg)
        mark    \reg
        .endm

# r3 map object 4 (r27); r26 the entry, r25 its number, r31 the object made,
# r30 its Ground, r29 its root, r28 the root's child; the scale waits in f31.
grNimbury_802125F0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -104(%r1)
        stfd    %f31, 96(%r1)
        stmw    %r25, 68(%r1)
        mr      %r27, %r3
        lis     %r26, LAYOUT@ha
        addi    %r26, %r26, LAYOUT@l
        li      %r25, 0
entry:  lwz     %r3, 8(%r26)
        cmpwi   %r3, -1
        beq     next
        bl      setupStageCallbacks
        mr.     %r31, %r3
        bne     made
        fail    FILE_NAME, 657, NOT_MADE
made:   lwz     %r30, 0x2C(%r31)
        cmplwi  %r30, 0
        bne     has_ground
        fail    FILE_NAME, 658, NO_GROUND
has_ground:
        lwz     %r0, 0(%r26)
        sth     %r0, 0xC4(%r30)
        li      %r3, 4
        lha     %r4, 0xC4(%r30)
        bl      Ground_801C33C0
        mr      %r4, %r3
        mr      %r3, %r27
        bl      Ground_801C3FA4
        stw     %r3, 0xC8(%r30)
        lwz     %r29, 0x28(%r31)

        lwz     %r3, 0xC8(%r30)
        assert_joint %r3, 993
        lfs     %f0, 0x38(%r3)
        set_field %r29, 0x38, 932
        lwz     %r3, 0xC8(%r30)
        assert_joint %r3, 1006
        lfs     %f0, 0x3C(%r3)
        set_field %r29, 0x3C, 947
        lwz     %r3, 0xC8(%r30)
        assert_joint %r3, 1019
        lfs     %f0, 0x40(%r3)
        set_field %r29, 0x40, 962

        lwz     %r3, 0xC8(%r30)
        bl      TUL_JObjGetFlags
        rlwinm. %r0, %r3, 0, 27, 27
        beq     shown
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
shown:  li      %r28, 0
        cmplwi  %r29, 0
        beq     no_root
        lwz     %r28, 0x10(%r29)
no_root:
        lis     %r3, constants@ha
        lfs     %f0, constants@l(%r3)
        set_field %r28, 0x38, 932
        lis     %r3, constants@ha
        lfs     %f0, constants@l(%r3)
        set_field %r28, 0x3C, 947
        lis     %r3, constants@ha
        lfs     %f0, constants@l(%r3)
        set_field %r28, 0x40, 962

        lwz     %r3, 0xC8(%r30)
        assert_joint %r3, 875
        lfs     %f31, 0x2C(%r3)
        lis     %r3, constants@ha
        lfs     %f0, (constants+4)@l(%r3)
        fcmpo   %cr0, %f31, %f0
        bge     keep
        lfs     %f0, 4(%r26)
        fmuls   %f31, %f31, %f0
keep:   lwz     %r3, 0xC8(%r30)
        fmr     %f0, %f31
        set_field %r3, 0x2C, 776
        lwz     %r3, 0xC8(%r30)
        fmr     %f0, %f31
        set_field %r3, 0x30, 791
        lwz     %r3, 0xC8(%r30)
        fmr     %f0, %f31
        set_field %r3, 0x34, 806
        lwz     %r29, 0x28(%r31)
        fmr     %f0, %f31
        set_field %r29, 0x2C, 776
        fmr     %f0, %f31
        set_field %r29, 0x30, 791
        fmr     %f0, %f31
        set_field %r29, 0x34, 806
next:   addi    %r25, %r25, 1
        addi    %r26, %r26, 12
        cmpwi   %r25, 27
        blt     entry
        lmw     %r25, 68(%r1)
        lfd     %f31, 96(%r1)
        lwz     %r0, 108(%r1)
        mtlr    %r0
        addi    %r1, %r1, 104
        blr

        .balign 4
constants:
        .long   0, 0x40000000
