# The generator allocator and the per-frame generator pass as guest code at
# their guest addresses, written from their blocks, for the lockstep tests of
# their ports. Callees are linked by address.

        .set    cursor, -0x3DA8         # 0x804D78F8
        .set    head, -0x3DA4           # 0x804D78FC
        .set    placements, -0x3DAC     # 0x804D78F4
        .set    id_counter, -0x5338     # 0x804D6368

        .section .t_alloc, "ax"
        .globl  tul_8039D9C8
tul_8039D9C8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x0F90
        bl      TUL_ObjAlloc            # returns to 0x8039D9E4
        mr.     %r31, %r3
        beq     1f
        li      %r4, 0
        li      %r5, 0x94
        mr      %r3, %r31
        bl      memset                  # returns to 0x8039D9FC
1:      cmplwi  %r31, 0
        bne     2f
        li      %r3, 0
        b       9f
2:      lhz     %r3, -0x3DC0(%r13)
        lhz     %r0, -0x3DC6(%r13)
        addi    %r3, %r3, 1
        sth     %r3, -0x3DC0(%r13)
        lhz     %r3, -0x3DC0(%r13)
        cmplw   %r0, %r3
        bge     3f
        sth     %r3, -0x3DC6(%r13)
3:      lwz     %r3, cursor(%r13)
        cmplwi  %r3, 0
        beq     4f
        lwz     %r4, 0(%r3)
        cmplwi  %r4, 0
        bne     6f
4:      lwz     %r3, head(%r13)
        cmplwi  %r3, 0
        bne     5f
        li      %r0, 0
        stw     %r0, 0(%r31)
        stw     %r31, head(%r13)
        b       7f
5:      lwz     %r0, 0(%r3)
        stw     %r0, 0(%r31)
        stw     %r31, 0(%r3)
        b       7f
6:      lwz     %r0, 0(%r4)
        stw     %r0, 0(%r31)
        lwz     %r3, cursor(%r13)
        lwz     %r3, 0(%r3)
        stw     %r31, 0(%r3)
7:      lhz     %r3, id_counter(%r13)
        addi    %r3, %r3, 1
        sth     %r3, id_counter(%r13)
        lhz     %r0, id_counter(%r13)
        cmplwi  %r0, 256
        bge     8f
        li      %r0, 256
        sth     %r0, id_counter(%r13)
8:      lhz     %r4, id_counter(%r13)
        sth     %r4, 0x1C(%r31)
        li      %r0, 0
        stw     %r0, 0x54(%r31)
        stw     %r0, 0x58(%r31)
        mr      %r3, %r31
9:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .section .t_pass, "ax"
        .globl  tul_8039EE24
tul_8039EE24:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stfd    %f30, 32(%r1)
        stw     %r31, 28(%r1)
        li      %r31, 0
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        mr      %r29, %r3
        b       .Lplaced                # 0x8039EE4C
.Lplace:                                # 0x8039EE50
        lwz     %r30, 4(%r3)
        mr      %r3, %r30
        bl      tul_8039D71C            # returns to 0x8039EE5C
        lwz     %r3, placements(%r13)
        bl      TUL_SListRemove         # returns to 0x8039EE64
        stw     %r3, placements(%r13)
        lwz     %r3, 0x10(%r30)
        cmplwi  %r3, 0
        beq     .Lplaced
        bl      TUL_JObjUnref           # returns to 0x8039EE78
        stw     %r31, 0x10(%r30)
.Lplaced:                               # 0x8039EE7C
        lwz     %r3, placements(%r13)
        cmplwi  %r3, 0
        bne     .Lplace
        li      %r0, 0
        lwz     %r30, head(%r13)
        stw     %r0, cursor(%r13)
        lfs     %f30, -0x1038(%r2)
        lfs     %f31, -0x1034(%r2)
        b       .Ltest
.Lvisit:                                # 0x8039EEA0
        lbz     %r3, 0x19(%r30)
        addi    %r0, %r3, 16
        li      %r4, 1
        slw     %r0, %r4, %r0
        and.    %r0, %r29, %r0
        beq     .Lkind
        stw     %r30, cursor(%r13)
        lwz     %r30, 0(%r30)
        b       .Ltest
.Lkind:                                 # 0x8039EEC4
        lwz     %r0, 4(%r30)
        rlwinm. %r0, %r0, 0, 20, 20
        beq     .Lfollow
        stw     %r30, cursor(%r13)
        lwz     %r30, 0(%r30)
        b       .Ltest
.Lfollow:                               # 0x8039EEDC
        mr      %r3, %r30
        bl      tul_8039D214            # returns to 0x8039EEE4
        lfs     %f1, 8(%r30)
        fcmpu   %cr0, %f1, %f30
        bge     .Lrandom
        lfs     %f0, 0xC(%r30)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xC(%r30)
        b       .Lthreshold
.Lrandom:                               # 0x8039EF00
        bl      TUL_Randf               # returns to 0x8039EF04
        lfs     %f2, 8(%r30)
        lfs     %f0, 0xC(%r30)
        fmadds  %f0, %f2, %f1, %f0
        stfs    %f0, 0xC(%r30)
.Lthreshold:                            # 0x8039EF14
        lfs     %f0, 0xC(%r30)
        fcmpu   %cr0, %f0, %f31
        cror    2, 1, 2
        bne     .Llife
        mr      %r3, %r30
        bl      tul_8039DAD4            # returns to 0x8039EF2C
        stfs    %f1, 0xC(%r30)
.Llife:                                 # 0x8039EF30
        lhz     %r3, 0x14(%r30)
        cmplwi  %r3, 0
        beq     .Lnext
        addi    %r3, %r3, -1
        clrlwi. %r0, %r3, 16
        sth     %r3, 0x14(%r30)
        bne     .Lnext
        mr      %r3, %r30
        lwz     %r4, cursor(%r13)
        bl      tul_8039D3AC            # returns to 0x8039EF58
        stw     %r3, cursor(%r13)
        lwz     %r3, cursor(%r13)
        cmplwi  %r3, 0
        beq     1f
        lwz     %r30, 0(%r3)
        b       .Ltest
1:      lwz     %r30, head(%r13)
        b       .Ltest
.Lnext:                                 # 0x8039EF78
        stw     %r30, cursor(%r13)
        lwz     %r30, 0(%r30)
.Ltest:                                 # 0x8039EF80
        cmplwi  %r30, 0
        bne     .Lvisit
        lwz     %r0, 52(%r1)
        lfd     %f31, 40(%r1)
        lfd     %f30, 32(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
