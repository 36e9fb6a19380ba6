# The race-track stage's seated and second objects' on-inits, written from
# their steps at their guest addresses with the engine's inline joint steps;
# their callees are stand-ins of the test.
        .text
        .globl  grTremlow_801E8D64
        .globl  grTremlow_801E9F3C
        .set    BASE, 0x801E8D64
        .set    PARAM, -0x4CD8          # yakumono_param from r13
        .set    JOINT_FILE, -0x6FF8     # 0x804D46A8 from r13

        # __assert(joint header, \line, \text) unless \reg is nonzero.
        .macro  check reg, line, text
        cmplwi  \reg, 0
        bne     1f
        addi    %r3, %r13, JOINT_FILE
        li      %r4, \line
        lis     %r5, \text@ha
        addi    %r5, %r5, \text@l
        bl      __assert
1:
        .endm

        # The joint's matrix marked dirty unless kept or already marked.
        .macro  dirty reg
        lwz     %r0, 0x14(\reg)
        cmplwi  \reg, 0
        beq     3f
        andis.  %r0, %r0, 0x0200
        bne     3f
        lwz     %r0, 0x14(\reg)
        andis.  %r0, %r0, 0x0080
        bne     2f
        lwz     %r0, 0x14(\reg)
        andi.   %r0, %r0, 0x40
        bne     3f
2:      mr      %r3, \reg
        bl      TUL_JObjSetMtxDirtySub
3:
        .endm

        # 12 bytes from \src(r1) to \off(\reg).
        .macro  copy_in reg, off, src
        lwz     %r3, \src(%r1)
        lwz     %r0, \src+4(%r1)
        lwz     %r4, \src+8(%r1)
        stw     %r3, \off(\reg)
        stw     %r0, \off+4(\reg)
        stw     %r4, \off+8(\reg)
        .endm
        .macro  copy_out reg, off, dst
        lwz     %r3, \off(\reg)
        lwz     %r0, \off+4(\reg)
        lwz     %r4, \off+8(\reg)
        stw     %r3, \dst(%r1)
        stw     %r0, \dst+4(%r1)
        stw     %r4, \dst+8(%r1)
        .endm

        # The scale of the joint in r29 from the vector at \vec(r1).
        .macro  set_scale vec
        check   %r29, 760, 0x803E2FD8
        addic.  %r0, %r1, \vec
        bne     4f
        addi    %r3, %r13, JOINT_FILE
        li      %r4, 761
        lis     %r5, 0x803B810C@ha
        addi    %r5, %r5, 0x803B810C@l
        bl      __assert
4:      copy_in %r29, 0x2C, \vec
        dirty   %r29
        .endm

        # The scale s stored z, y, x into the vector at \vec(r1).
        .macro  scale_vector vec
        bl      Ground_801C0498
        frsp    %f1, %f1
        stfs    %f1, \vec+8(%r1)
        stfs    %f1, \vec+4(%r1)
        stfs    %f1, \vec(%r1)
        .endm

grTremlow_801E8D64:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -104(%r1)
        stfd    %f31, 96(%r1)
        stmw    %r27, 76(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        mr      %r3, %r29
        lwz     %r4, 0x14(%r30)
        bl      Ground_InitMapColl
        lbz     %r0, 0x10(%r30)
        ori     %r0, %r0, 4
        stb     %r0, 0x10(%r30)
        scale_vector 0x30
        set_scale 0x30
        li      %r3, 32
        bl      Ground_GetMapGObj
        lwz     %r3, 0x2C(%r3)
        li      %r0, 1
        stw     %r0, 0xCC(%r3)
        addi    %r3, %r1, 0x3C
        li      %r4, 0
        lis     %r5, c500@ha
        lfs     %f1, c500@l(%r5)
        bl      grTremlow_801EC58C
        fmr     %f31, %f1
        check   %r29, 932, 0x803E2FD8
        lis     %r5, zero@ha
        lfs     %f0, zero@l(%r5)
        stfs    %f0, 0x38(%r29)
        dirty   %r29
        lwz     %r3, PARAM(%r13)
        lis     %r5, lowest@ha
        lfs     %f0, lowest@l(%r5)
        fcmpu   %cr0, %f31, %f0
        bne     5f
        lis     %r5, zero@ha
        lfs     %f31, zero@l(%r5)
5:      lfs     %f0, 0xCC(%r3)
        fadds   %f0, %f31, %f0
        check   %r29, 947, 0x803E2FD8
        stfs    %f0, 0x3C(%r29)
        dirty   %r29
        check   %r29, 962, 0x803E2FD8
        lis     %r5, zero@ha
        lfs     %f0, zero@l(%r5)
        stfs    %f0, 0x40(%r29)
        dirty   %r29
        lis     %r5, zero@ha
        lfs     %f0, zero@l(%r5)
        stfs    %f0, 0xD8(%r30)
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0xD8(%r3)
        fctiwz  %f0, %f0
        stfd    %f0, 0x08(%r1)          # below the vectors, clear of r27's slot
        lwz     %r0, 0x0C(%r1)
        stw     %r0, 0xC8(%r30)
        li      %r0, 2
        stb     %r0, 0xC4(%r30)
        mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        check   %r29, 979, 0x803E2FD8
        copy_out %r29, 0x38, 0x3C
        bl      Ground_801C0498
        lis     %r5, one@ha
        lfs     %f0, one@l(%r5)
        fdivs   %f31, %f0, %f1
        lfs     %f0, 0x3C(%r1)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x3C(%r1)
        lfs     %f0, 0x40(%r1)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x40(%r1)
        lfs     %f0, 0x44(%r1)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x44(%r1)
        li      %r28, 0
joints:
        mr      %r3, %r28
        bl      Ground_801C2CF4
        mr      %r27, %r3
        check   %r27, 979, 0x803E2FD8
        copy_out %r27, 0x38, 0x20
        addi    %r3, %r1, 0x20
        addi    %r4, %r1, 0x3C
        bl      lbVector_Add
        mr      %r3, %r28
        bl      Ground_801C2CF4
        mr      %r27, %r3
        check   %r27, 916, 0x803E2FD8
        addic.  %r0, %r1, 0x20
        bne     6f
        addi    %r3, %r13, JOINT_FILE
        li      %r4, 917
        lis     %r5, 0x803E
        addi    %r5, %r5, 0x3020
        bl      __assert
6:      copy_in %r27, 0x38, 0x20
        dirty   %r27
        addi    %r28, %r28, 1
        cmpwi   %r28, 4
        blt     joints
        lmw     %r27, 76(%r1)
        lfd     %f31, 96(%r1)
        lwz     %r0, 108(%r1)
        mtlr    %r0
        addi    %r1, %r1, 104
        blr

        .balign 4
zero:
        .long   0
one:
        .long   0x3F800000
c500:
        .long   0x43FA0000
lowest:
        .long   0xFF7FFFFF

        .org    0x801E9F3C - BASE
grTremlow_801E9F3C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stmw    %r29, 52(%r1)
        mr      %r31, %r3
        lwz     %r29, 0x28(%r3)
        lwz     %r30, 0x2C(%r3)
        mr      %r3, %r29
        lwz     %r4, 0x14(%r30)
        bl      Ground_InitMapColl
        lbz     %r0, 0x10(%r30)
        ori     %r0, %r0, 4
        stb     %r0, 0x10(%r30)
        scale_vector 0x20
        set_scale 0x20
        li      %r0, 0
        stb     %r0, 0xC4(%r30)
        li      %r3, 32
        bl      Ground_GetMapGObj
        lwz     %r3, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0xD0(%r3)
        mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        lmw     %r29, 52(%r1)
        lwz     %r0, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr
