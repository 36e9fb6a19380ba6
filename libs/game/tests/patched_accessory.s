# The costume accessory set-up as the guest has it, written from its blocks,
# and the playback code that skips a costume index past the character's
# count of costumes.
        .text
        .globl  ftFw_Init_8013C360
ftFw_Init_8013C360:                     # 0x8013C360
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        stw     %r28, 24(%r1)
        lis     %r31, 0x8046
        addi    %r31, %r31, -0x5E20
        mr      %r28, %r3
        lwz     %r4, 0x2C(%r3)          # 0x8013C388: the patch site
        lbz     %r6, 0x619(%r4)
        mr      %r30, %r4
        slwi    %r5, %r6, 2
        lis     %r3, 0x803D
        addi    %r3, %r3, 0x05B4
        add     %r3, %r3, %r5
        lwz     %r4, 0(%r3)
        cmplwi  %r4, 0
        beq     none
        lwz     %r3, 0x10C(%r30)        # 0x8013C3B0
        lwz     %r3, 0x48(%r3)
        lwz     %r29, 4(%r3)
        lwzx    %r0, %r31, %r5
        cmplwi  %r0, 0
        bne     1f
        lwz     %r0, 4(%r30)            # 0x8013C3C8
        lis     %r3, 0x803C
        addi    %r3, %r3, 0x0EC0
        slwi    %r0, %r0, 3
        add     %r3, %r3, %r0
        lwz     %r3, 0(%r3)
        mulli   %r0, %r6, 24
        add     %r3, %r3, %r0
        lwz     %r3, 20(%r3)
        bl      TUL_ArchiveGetPublicAddress
        lbz     %r0, 0x619(%r30)        # 0x8013C3F0
        slwi    %r0, %r0, 2
        stwx    %r3, %r31, %r0
1:      lis     %r3, 0x8046             # 0x8013C3FC
        addi    %r3, %r3, -0x6F80
        bl      TUL_ObjAlloc
        stw     %r3, 0x2244(%r30)       # 0x8013C408
        bl      ftPartsPObjSetDefaultClass
        lbz     %r0, 0x619(%r30)        # 0x8013C410
        slwi    %r0, %r0, 2
        lwzx    %r3, %r31, %r0
        bl      TUL_JObjLoadJoint
        stw     %r3, 0x223C(%r30)       # 0x8013C420
        lbz     %r0, 0x2225(%r30)
        li      %r3, 1
        rlwimi  %r0, %r3, 5, 26, 26
        stb     %r0, 0x2225(%r30)
        bl      ftPartsPObjClearDefaultClass
        mr      %r3, %r28               # 0x8013C438
        lwz     %r4, 0x223C(%r30)
        addi    %r5, %r30, 0x2240
        bl      ftParts_80075650
        addi    %r3, %r29, 4            # 0x8013C448
        addi    %r4, %r30, 0x2248
        lbz     %r5, 0x619(%r30)
        addi    %r6, %r30, 0x2240
        addi    %r7, %r30, 0x2240
        bl      ftParts_8007487C
        mr      %r3, %r30               # 0x8013C460
        bl      ftCo_8009DC54
        b       2f
none:   li      %r0, 0                  # 0x8013C46C
        stw     %r0, 0x223C(%r30)
2:      lwz     %r0, 44(%r1)            # 0x8013C474
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        lwz     %r28, 24(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        # The injected code, copied where a test places it.
        .globl  costume_bound
costume_bound:
        lwz     %r30, 0x2C(%r28)
        lbz     %r3, 0xC(%r30)
        lis     %r12, 0x8003
        ori     %r12, %r12, 0x2330
        mtctr   %r12
        bctrl
        lis     %r12, 0x8016
        ori     %r12, %r12, 0x9238
        mtctr   %r12
        bctrl
        lbz     %r4, 0x619(%r30)
        cmpw    %r4, %r3
        bge     1f
        b       2f
1:      lis     %r12, 0x8013
        ori     %r12, %r12, 0xC46C
        mtctr   %r12
        bctr
2:      lwz     %r4, 0x2C(%r28)
        .long   0
