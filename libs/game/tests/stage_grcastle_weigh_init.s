# The castle weighing platforms' on-init written from its steps at its guest
# address, for a lockstep test: the start height chosen by a float compared
# with 0.0 and the counter's start value truncated toward zero. Constants are
# read through r2 from words the test writes.
        .set    ZERO, 0x900             # 0.0, single

        .macro  params reg
        lis     \reg, 0x804D
        lwz     \reg, 0x6970(\reg)
        .endm

# The start height into f1.
        .macro  start_height
        params  %r4
        lfs     %f0, 0x18(%r4)
        lfs     %f1, ZERO(%r2)
        fcmpu   %cr0, %f0, %f1
        lfs     %f1, 0x14(%r4)
        bne     1f
        lfs     %f1, 0x10(%r4)
1:
        .endm

# The counter's start value into r0, through the stack image at 40(r1).
        .macro  counter_start
        params  %r4
        lfs     %f0, 0x38(%r4)
        fctiwz  %f0, %f0
        stfd    %f0, 40(%r1)
        lwz     %r0, 44(%r1)
        .endm

# The translation y of the joint at \off(r31) set to the float at \off+4(r31).
        .macro  set_translate_y off
        lwz     %r3, \off(%r31)
        cmplwi  %r3, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x45D0
        li      %r4, 947
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x45D8
        bl      __assert
        lwz     %r3, \off(%r31)
1:      lfs     %f0, \off+4(%r31)
        stfs    %f0, 0x3C(%r3)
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

        .macro  platform off, model, coll
        mr      %r3, %r30
        li      %r4, \model
        bl      Ground_801C3FA4
        stw     %r3, \off(%r31)
        start_height
        stfs    %f1, \off+4(%r31)
        li      %r0, 0
        sth     %r0, \off+8(%r31)
        set_translate_y \off
        li      %r3, \coll
        bl      mpLib_80057424
        counter_start
        sth     %r0, \off+0xA(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, \off+0xC(%r31)
        .endm

        .text
        .globl  grCastle_801CDA0C
grCastle_801CDA0C:
        stwu    %r1, -56(%r1)
        mflr    %r0
        stw     %r0, 60(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x28(%r3)
        lwz     %r4, 0x14(%r31)
        bl      Ground_InitMapColl
        lbz     %r0, 0x10(%r31)
        ori     %r0, %r0, 0x04
        stb     %r0, 0x10(%r31)
        platform 0xC4, 1, 4
        platform 0xD4, 4, 5
        mr      %r3, %r30
        lis     %r4, 0x801D
        addi    %r4, %r4, -0x264C       # grCastle_801CD9B4
        bl      Ground_801C10B8
        mr      %r3, %r30
        bl      Ground_UpdateMapColl
        lwz     %r0, 60(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr
