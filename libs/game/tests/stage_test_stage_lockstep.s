# The test stage's controller process, written from its steps at its guest
# address; its callees are stand-ins of the test.
        .text
        .globl  grTest_802071C4
        .set    ANGLE, 0x804D6A48       # joint 11's angle
        .set    PAD1, 0x804C1FF0        # the second controller's buttons
        .set    TOGGLE16, 0x804C1FFA
        .set    TOGGLE17, 0x804C203E
        .set    FILE, 0x804D47E8
        .set    QUAT, 0x803E57C8

# Joint \n flipped between shown and hidden when its toggle bit is set; the
# angle goes back to 0 when the joint exists.
        .macro  TOGGLE byte, n
        lis     %r3, \byte@ha
        lbz     %r0, \byte@l(%r3)
        clrlwi. %r0, %r0, 31
        beq     .Lno\@
        mr      %r3, %r31
        li      %r4, \n
        bl      Ground_801C3FA4
        mr.     %r30, %r3
        beq     .Lno\@
        bl      TUL_JObjGetFlags
        rlwinm. %r0, %r3, 0, 27, 27
        beq     .Lhide\@
        mr      %r3, %r30
        li      %r4, 0x10
        bl      TUL_JObjClearFlags
        b       .Lzero\@
.Lhide\@: mr    %r3, %r30
        li      %r4, 0x10
        bl      TUL_JObjSetFlags
.Lzero\@: lfs   %f0, 0(%r29)
        lis     %r3, ANGLE@ha
        stfs    %f0, ANGLE@l(%r3)
.Lno\@:
        .endm

# r3 map object 2.
grTest_802071C4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x30(%r1)
        stw     %r31, 0x2C(%r1)
        stw     %r30, 0x28(%r1)
        stw     %r29, 0x24(%r1)
        mr      %r31, %r3
        lis     %r29, consts@ha
        addi    %r29, %r29, consts@l
        TOGGLE  TOGGLE16, 16
        TOGGLE  TOGGLE17, 17
        lis     %r3, PAD1@ha
        lwz     %r30, PAD1@l(%r3)
        rlwinm. %r0, %r30, 0, 21, 21    # 0x400: one step down
        beq     up
        lis     %r3, ANGLE@ha
        lfs     %f1, ANGLE@l(%r3)
        lfs     %f0, 4(%r29)            # -70 degrees
        fcmpo   %cr0, %f1, %f0
        ble     up
        lfs     %f0, 12(%r29)           # 5 degrees
        fsubs   %f0, %f1, %f0
        stfs    %f0, ANGLE@l(%r3)
up:     rlwinm. %r0, %r30, 0, 20, 20    # 0x800: one step up
        beq     turn
        lis     %r3, ANGLE@ha
        lfs     %f1, ANGLE@l(%r3)
        lfs     %f0, 8(%r29)            # 70 degrees
        fcmpo   %cr0, %f0, %f1
        ble     turn
        lfs     %f0, 12(%r29)
        fadds   %f0, %f1, %f0
        stfs    %f0, ANGLE@l(%r3)
turn:   mr      %r3, %r31
        li      %r4, 11
        bl      Ground_801C3FA4
        mr.     %r30, %r3
        beq     out
        lwz     %r0, 0x14(%r30)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     store
        lis     %r3, FILE@ha
        addi    %r3, %r3, FILE@l
        li      %r4, 682
        lis     %r5, QUAT@ha
        addi    %r5, %r5, QUAT@l
        bl      __assert
store:  lis     %r3, ANGLE@ha
        lfs     %f0, ANGLE@l(%r3)
        stfs    %f0, 0x24(%r30)
        lwz     %r0, 0x14(%r30)
        rlwinm. %r3, %r0, 0, 6, 6
        bne     out
        rlwinm. %r3, %r0, 0, 8, 8
        bne     dirty
        rlwinm. %r3, %r0, 0, 25, 25
        bne     out
dirty:  mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
out:    lwz     %r0, 0x34(%r1)
        lwz     %r31, 0x2C(%r1)
        lwz     %r30, 0x28(%r1)
        lwz     %r29, 0x24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x30
        blr

        .balign 4
consts: .long   0, 0xBF9C61AA, 0x3F9C61AA, 0x3DB2B8C2
