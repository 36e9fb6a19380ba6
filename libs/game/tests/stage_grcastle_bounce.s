# The castle block row's per-frame bounce written from its steps at its guest
# address, for a lockstep test: the bounce table's offsets added to each
# block's rest height, the end entry -1.0 compared as a double, and the item
# released at step 3 above the block's first joint. Constants are read
# through r2 from words the test writes.
        .set    MINUS1, 0x900           # -1.0, single
        .set    C5, 0x904               # 5.0, single
        .set    ZERO, 0x908             # 0.0, single

# The translation y of the joint at 0xD0(r29) set to f1.
        .macro  set_translate_y
        lwz     %r3, 0xD0(%r29)
        cmplwi  %r3, 0
        bne     1f
        stfs    %f1, 20(%r1)
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x45D0
        li      %r4, 947
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x45D8
        bl      __assert
        lfs     %f1, 20(%r1)
        lwz     %r3, 0xD0(%r29)
1:      stfs    %f1, 0x3C(%r3)
        cmplwi  %r3, 0
        beq     2f
        lwz     %r0, 0x14(%r3)
        rlwinm. %r4, %r0, 0, 6, 6
        bne     2f
        rlwinm. %r4, %r0, 0, 8, 8
        bne     3f
        rlwinm. %r4, %r0, 0, 25, 25
        bne     2f
3:      bl      TUL_JObjSetMtxDirtySub
2:
        .endm

        .text
        .globl  grCastle_801D02B8
grCastle_801D02B8:
        stwu    %r1, -128(%r1)
        mflr    %r0
        stw     %r0, 132(%r1)
        stw     %r31, 124(%r1)
        stw     %r30, 120(%r1)
        stw     %r29, 116(%r1)
        stw     %r28, 112(%r1)
        lwz     %r31, 0x2C(%r3)         # the row's record
        li      %r30, 0                 # block index
        mr      %r29, %r31              # record + 4i
        mr      %r28, %r31              # record + i
10:     lbz     %r0, 0x134(%r28)
        cmplwi  %r0, 1
        bne     90f
        lis     %r4, 0x803B
        addi    %r4, %r4, 0x7F50
        li      %r5, 6
        mtctr   %r5
        addi    %r6, %r1, 28
        addi    %r4, %r4, -4
11:     lwzu    %r0, 4(%r4)
        stwu    %r0, 4(%r6)
        bdnz    11b
        lbz     %r0, 0x139(%r28)
        slwi    %r0, %r0, 2
        addi    %r6, %r1, 32
        lfsx    %f2, %r6, %r0
        lfs     %f0, MINUS1(%r2)
        fcmpu   %cr0, %f2, %f0
        beq     50f
        lfs     %f0, 0x140(%r29)
        fadds   %f1, %f0, %f2
        set_translate_y
        lha     %r0, 0xC4(%r31)
        cmpwi   %r0, 1
        blt     80f
        cmpwi   %r0, 3
        bgt     80f
        lbz     %r0, 0x139(%r28)
        cmplwi  %r0, 3
        bne     80f
        lwz     %r3, 0xE4(%r29)
        cmplwi  %r3, 0
        beq     80f
        li      %r4, 0
        addi    %r5, %r1, 8
        bl      lb_8000B1CC
        lfs     %f0, 12(%r1)
        lfs     %f1, C5(%r2)
        fadds   %f0, %f0, %f1
        stfs    %f0, 12(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 28(%r1)
        stfs    %f0, 20(%r1)
        lis     %r3, 0x804D
        lwz     %r3, 0x6970(%r3)
        lfs     %f0, 0x50(%r3)
        stfs    %f0, 24(%r1)
        addi    %r3, %r1, 8
        addi    %r4, %r1, 20
        li      %r5, 1
        bl      it_8026F7C8
        lwz     %r3, 0xE4(%r29)
        li      %r4, 0x10
        bl      TUL_JObjSetFlags
        lwz     %r3, 0xF8(%r29)
        li      %r4, 0x10
        bl      TUL_JObjClearFlags
        b       80f
50:     lfs     %f1, 0x140(%r29)
        set_translate_y
        li      %r0, 0
        stb     %r0, 0x134(%r28)
80:     lbz     %r3, 0x139(%r28)
        addi    %r0, %r3, 1
        stb     %r0, 0x139(%r28)
90:     addi    %r30, %r30, 1
        addi    %r29, %r29, 4
        addi    %r28, %r28, 1
        cmpwi   %r30, 5
        blt     10b
        lwz     %r0, 132(%r1)
        lwz     %r31, 124(%r1)
        lwz     %r30, 120(%r1)
        lwz     %r29, 116(%r1)
        lwz     %r28, 112(%r1)
        mtlr    %r0
        addi    %r1, %r1, 128
        blr
