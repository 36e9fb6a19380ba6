# The fighter skeleton's animation step, its pose blend, its sub-tree walk,
# the root-motion extraction and the anchor joint written from their steps at
# their guest addresses, the lockstep oracle of their ports. One bl per call
# site, in the order the steps make the calls.

        .set    BASE, 0x8006DF0C
        .set    C1, 0x804D829C
        .set    C2, 0x804D8298
        .set    TUL_AObjInitEndCallBack, 0x803640A0
        .set    TUL_AObjInvokeCallBacks, 0x803640B0
        .set    TUL_JObjAnim, 0x80370780
        .set    TUL_JObjAnimAll, 0x80370928
        .set    TUL_JObjGetFlags, 0x80371CE8
        .set    TUL_JObjClearFlagsAll, 0x80371F9C
        .set    TUL_JObjSetMtxDirtySub, 0x803732E8
        .set    TUL_JObjSetupMatrix, 0x80007D68
        .set    TUL_MtxInverse, 0x80379310
        .set    PSMTXMultVec, 0x80342AA8
        .set    lbVector_Diff, 0x8000D4F8
        .set    lbVector_Sub, 0x8000D4C4
        .set    lb_8000B1CC, 0x8000B1CC
        .set    lbGetJObjFramerate, 0x8000BD28
        .set    ftCommon_GetModelScale, 0x8007F694
        .set    ftParts_GetBoneIndex, 0x8007500C
        .set    ftAnim_8006F3DC, 0x8006F3DC
        .set    ftAnim_8006FE9C, 0x8006FE9C
        .set    ftAnim_8006FF74, 0x8006FF74
        .set    ftAnim_800707B0, 0x800707B0
        .set    ftAction_80073240, 0x80073240
        .set    ftCo_800DB500, 0x800DB500
        .set    __assert, 0x80388220

        .include "sub24f_lock.inc"

        # __assert of this unit's file at `line`, third argument in r5 or r31
        .macro  assert_if_zero reg, line, third=0
        cmplwi  \reg, 0
        bne     .Lok\@
        addi    %r3, %r13, 0x804D3A1C - SDA_BASE
        li      %r4, \line
        .if     \third
        mr      %r5, %r31
        .else
        addi    %r5, %r13, 0x804D3A24 - SDA_BASE
        .endif
        call    __assert
.Lok\@:
        .endm

        # mark the matrix of joint `reg` dirty after its translation changed
        .macro  dirty reg
        lwz     %r0, 0x14(\reg)
        rlwinm. %r0, %r0, 0, 6, 6         # 0x02000000
        bne     .Lclean\@
        cmplwi  \reg, 0
        beq     .Lclean\@
        lwz     %r0, 0x14(\reg)
        rlwinm. %r3, %r0, 0, 8, 8         # 0x00800000
        bne     .Lmark\@
        rlwinm. %r0, %r0, 0, 25, 25       # 0x40
        bne     .Lclean\@
.Lmark\@:
        mr      %r3, \reg
        call    TUL_JObjSetMtxDirtySub
.Lclean\@:
        .endm


        # the scale into f1: model_scale alone or the common function's
        .macro  scale
        lbz     %r0, 0x594(%r30)
        rlwinm. %r0, %r0, 31, 31, 31      # 0x02
        beq     .Lcommon\@
        lfs     %f1, 0x19C(%r30)
        b       .Lscaled\@
.Lcommon\@:
        mr      %r3, %r30
        call    ftCommon_GetModelScale
.Lscaled\@:
        .endm

        # the root motion of joint r29 into a motion record
        .macro  extract cur, prev, diff, pdiff, local
        stfs    %f31, \local+8(%r1)
        stfs    %f31, \local+4(%r1)
        stfs    %f31, \local(%r1)
        mr      %r3, %r29
        call    TUL_JObjAnim
        copy3   %r30, \prev, %r30, \cur
        assert_if_zero %r29, 979
        addi    %r3, %r30, \cur
        assert_if_zero %r3, 980, 1
        copy3   %r30, \cur, %r29, 0x38
        scale
        .irp    k, 0, 4, 8
        lfs     %f0, \cur+\k(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \cur+\k(%r30)
        .endr
        copy3   %r30, \pdiff, %r30, \diff
        addi    %r3, %r30, \cur
        addi    %r4, %r30, \prev
        addi    %r5, %r30, \diff
        call    lbVector_Diff
        assert_if_zero %r29, 916
        copy3   %r29, 0x38, %r1, \local
        dirty   %r29
        .endm

        # r5 = word \word of the parts-array entry of model part 1, r6 = the
        # joint of model part 53 (r27/r28 its index and the array read after
        # its look-up)
        .macro  bone_joints word
        mr      %r3, %r30
        li      %r4, 53
        call    ftParts_GetBoneIndex
        lwz     %r28, 0x5E8(%r30)
        mr      %r27, %r3
        mr      %r3, %r30
        li      %r4, 1
        call    ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r30)
        slwi    %r0, %r3, 4
        .if     \word
        add     %r4, %r4, %r0
        lwz     %r5, \word(%r4)
        .else
        lwzx    %r5, %r4, %r0
        .endif
        slwi    %r0, %r27, 4
        lwzx    %r6, %r28, %r0
        .endm

        .text
.Lstart:
        func    ftAnim_8006DF0C, 0x8006DF0C
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stw     %r31, 92(%r1)
        stw     %r30, 88(%r1)
        stw     %r29, 84(%r1)
        mr      %r31, %r3
        lbz     %r0, 0x2221(%r31)
        rlwinm. %r0, %r0, 27, 31, 31      # anchor in use
        beq     9f
        lwz     %r3, 0x5E8(%r31)
        lwz     %r30, 0(%r3)
        lwz     %r4, 0x10C(%r31)
        lwz     %r4, 8(%r4)
        lbz     %r0, 0x10(%r4)
        slwi    %r0, %r0, 4
        lwzx    %r29, %r3, %r0
        mr      %r3, %r31
        li      %r4, 4
        call    ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        common  %r4
        addi    %r4, %r4, 0x808
        addi    %r5, %r1, 16
        call    lb_8000B1CC
        assert_if_zero %r30, 1144
        mr      %r3, %r30
        call    TUL_JObjSetupMatrix
        addi    %r3, %r30, 0x44
        addi    %r4, %r1, 28
        call    TUL_MtxInverse
        addi    %r3, %r1, 28
        addi    %r4, %r1, 16
        addi    %r5, %r1, 16
        call    PSMTXMultVec
        assert_if_zero %r29, 916
        copy3   %r29, 0x38, %r1, 16
        dirty   %r29
9:      lwz     %r0, 100(%r1)
        lwz     %r31, 92(%r1)
        lwz     %r30, 88(%r1)
        lwz     %r29, 84(%r1)
        mtlr    %r0
        addi    %r1, %r1, 96
        blr

        func    ftAnim_8006E054, 0x8006E054
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -136(%r1)
        stfd    %f31, 128(%r1)
        stmw    %r27, 108(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        mr      %r28, %r5
        mr      %r27, %r6
        call    TUL_AObjInitEndCallBack
        lfs2    %f31, C1
        lia     %r31, 0x803C0664
.Lwalk:
        cmplwi  %r29, 0
        beq     .Lwalked
        cmplw   %r29, %r28
        bne     1f
        extract 0x68C, 0x698, 0x6A4, 0x6B0, 80
        b       .Lflags
1:      lbz     %r0, 0x594(%r30)
        rlwinm. %r0, %r0, 30, 31, 31      # 0x04: second joint
        beq     2f
        cmplw   %r29, %r27
        bne     2f
        extract 0x6C0, 0x6CC, 0x6D8, 0x6E4, 68
        b       .Lflags
2:      mr      %r3, %r29
        call    TUL_JObjAnim
.Lflags:
        mr      %r3, %r29
        call    TUL_JObjGetFlags
        rlwinm. %r0, %r3, 0, 19, 19       # 0x1000: children not visited
        bne     3f
        lwz     %r0, 0x10(%r29)
        cmplwi  %r0, 0
        beq     3f
        mr      %r29, %r0
        b       .Lwalk
3:      lwz     %r0, 0x8(%r29)
        cmplwi  %r0, 0
        beq     4f
        mr      %r29, %r0
        b       .Lwalk
4:      lwz     %r3, 0xC(%r29)
5:      cmplwi  %r3, 0
        bne     6f
        li      %r29, 0
        b       .Lwalk
6:      lwz     %r0, 0x8(%r3)
        cmplwi  %r0, 0
        beq     7f
        mr      %r29, %r0
        b       .Lwalk
7:      mr      %r29, %r3
        lwz     %r3, 0xC(%r29)
        b       5b
.Lwalked:
        lbz     %r0, 0x594(%r30)
        rlwinm. %r0, %r0, 30, 31, 31
        beq     .Lanchor
        .irp    k, 0, 4, 8
        lfs     %f1, 0x68C+\k(%r30)
        lfs     %f0, 0x6C0+\k(%r30)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 92+\k(%r1)
        .endr
        assert_if_zero %r28, 916
        copy3   %r28, 0x38, %r1, 92
        dirty   %r28
        .irp    k, 0, 12, 24, 36
        copy3   %r30, 0x68C+\k, %r30, 0x6C0+\k
        .endr
.Lanchor:
        lbz     %r0, 0x2226(%r30)
        rlwinm. %r0, %r0, 27, 31, 31      # placed by the grab
        bne     .Lend
        lbz     %r0, 0x2221(%r30)
        rlwinm. %r0, %r0, 27, 31, 31      # anchor in use
        beq     .Lend
        lwz     %r3, 0x10C(%r30)
        lwz     %r3, 8(%r3)
        lbz     %r0, 0x10(%r3)
        lwz     %r3, 0x5E8(%r30)
        slwi    %r0, %r0, 4
        lwzx    %r29, %r3, %r0
        mr      %r3, %r30
        call    ftCommon_GetModelScale
        assert_if_zero %r29, 979
        copy3   %r1, 44, %r29, 0x38
        copy3   %r1, 56, %r30, 0x68C
        scale
        lfs2    %f0, C2
        fdivs   %f2, %f0, %f1
        .irp    k, 0, 4, 8
        lfs     %f0, 56+\k(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 56+\k(%r1)
        .endr
        addi    %r3, %r1, 44
        addi    %r4, %r1, 56
        call    lbVector_Sub
        assert_if_zero %r29, 916
        copy3   %r29, 0x38, %r1, 44
        dirty   %r29
.Lend:
        call    TUL_AObjInvokeCallBacks
        lmw     %r27, 108(%r1)
        lfd     %f31, 128(%r1)
        lwz     %r0, 140(%r1)
        mtlr    %r0
        addi    %r1, %r1, 136
        blr

        func    ftAnim_8006E7B8, 0x8006E7B8
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r26, 20(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        call    TUL_AObjInitEndCallBack
        lwz     %r3, 0x5E8(%r31)
        slwi    %r0, %r30, 4
        add     %r3, %r3, %r0
        lwz     %r29, 0(%r3)
        lbz     %r28, 0xC(%r3)
        mr      %r27, %r30
        mr      %r26, %r29
.Lsub_walk:
        cmplwi  %r26, 0
        beq     .Lsub_done
1:      lwz     %r3, 0x5E8(%r31)
        slwi    %r0, %r27, 4
        add     %r3, %r3, %r0
        lbz     %r0, 8(%r3)
        rlwinm. %r0, %r0, 0, 25, 25       # 0x40: in the walk
        bne     2f
        addi    %r27, %r27, 1
        b       1b
2:      lbz     %r0, 0xC(%r3)
        cmplw   %r0, %r28
        bgt     3f
        cmpw    %r27, %r30
        bne     .Lsub_done
3:      lwz     %r3, 0x5E8(%r31)
        slwi    %r0, %r27, 4
        add     %r3, %r3, %r0
        lbz     %r0, 8(%r3)
        rlwinm. %r4, %r0, 0, 24, 24       # 0x80
        bne     4f
        rlwinm. %r0, %r0, 0, 29, 29       # 0x04
        bne     4f
        mr      %r3, %r26
        call    TUL_JObjAnim
4:      mr      %r3, %r26
        call    TUL_JObjGetFlags
        addi    %r27, %r27, 1
        rlwinm. %r0, %r3, 0, 19, 19
        bne     5f
        lwz     %r0, 0x10(%r26)
        cmplwi  %r0, 0
        beq     5f
        mr      %r26, %r0
        b       .Lsub_walk
5:      lwz     %r0, 0x8(%r26)
        cmplwi  %r0, 0
        beq     6f
        mr      %r26, %r0
        b       .Lsub_walk
6:      lwz     %r3, 0xC(%r26)
7:      cmplwi  %r3, 0
        beq     8f
        cmplw   %r3, %r29
        beq     8f
        lwz     %r0, 0x8(%r3)
        cmplwi  %r0, 0
        beq     9f
        mr      %r26, %r0
        b       .Lsub_walk
8:      li      %r26, 0
        b       .Lsub_walk
9:      mr      %r26, %r3
        lwz     %r3, 0xC(%r26)
        b       7b
.Lsub_done:
        call    TUL_AObjInvokeCallBacks
        lmw     %r26, 20(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        func    ftAnim_8006E9B4, 0x8006E9B4
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stfd    %f31, 56(%r1)
        stfd    %f30, 48(%r1)
        stmw    %r27, 28(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r0, 0x14(%r30)
        cmpwi   %r0, -1
        beq     .Lanim_out
        lwz     %r29, 0x28(%r31)
        lfs2    %f0, C1
        lfs     %f1, 0x8A4(%r30)
        fcmpu   %cr0, %f0, %f1
        bne     .Lblend
        mr      %r3, %r29
        lis     %r4, 2
        call    TUL_JObjClearFlagsAll
        lbz     %r0, 0x594(%r30)
        rlwinm. %r0, %r0, 25, 31, 31      # 0x80: root motion out
        beq     1f
        bone_joints 0
        mr      %r3, %r30
        mr      %r4, %r29
        bl      ftAnim_8006E054
        b       .Lframes
1:      mr      %r3, %r30
        li      %r4, 0
        bl      ftAnim_8006E7B8
        b       .Lframes
.Lblend:
        lwz     %r29, 0x8AC(%r30)
        mr      %r3, %r29
        call    lbGetJObjFramerate
        lfs     %f0, 0x8A8(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x8A8(%r30)
        lfs     %f2, 0x8A4(%r30)
        fcmpo   %cr0, %f2, %f0
        cror    2, 0, 2
        bne     2f
        stfs    %f2, 0x8A8(%r30)
        lfs2    %f30, C2
        lfs2    %f31, C1
        b       3f
2:      fsubs   %f0, %f2, %f0
        fadds   %f0, %f1, %f0
        fdivs   %f30, %f1, %f0
        lfs2    %f0, C2
        fsubs   %f31, %f0, %f30
3:      mr      %r3, %r30
        li      %r4, 0
        bl      ftAnim_8006E7B8
        lbz     %r0, 0x594(%r30)
        rlwinm. %r0, %r0, 25, 31, 31
        beq     4f
        bone_joints 4
        mr      %r3, %r30
        mr      %r4, %r29
        bl      ftAnim_8006E054
        b       5f
4:      mr      %r3, %r29
        call    TUL_JObjAnimAll
5:      lfs2    %f0, C1
        fcmpu   %cr0, %f31, %f0
        beq     6f
        mr      %r3, %r30
        li      %r4, 1
        fmr     %f1, %f30
        fmr     %f2, %f31
        call    ftAnim_8006FE9C
        b       .Lframes
6:      mr      %r3, %r30
        li      %r4, 1
        call    ftAnim_8006FF74
.Lframes:
        lbz     %r0, 0x594(%r30)
        rlwinm. %r0, %r0, 27, 31, 31      # 0x20: looping frame count
        beq     7f
        mr      %r3, %r31
        call    ftAnim_8006F3DC
        lfs     %f0, 0x894(%r30)
        fcmpo   %cr0, %f1, %f0
        bge     7f
        lfs     %f1, 0x894(%r30)
        lfs     %f0, 0x89C(%r30)
        fadds   %f0, %f1, %f0
        lfs     %f1, 0x898(%r30)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x898(%r30)
7:      mr      %r3, %r31
        call    ftAnim_8006F3DC
        stfs    %f1, 0x894(%r30)
.Lanim_out:
        lmw     %r27, 28(%r1)
        lfd     %f30, 48(%r1)
        lfd     %f31, 56(%r1)
        lwz     %r0, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr

        func    ftAnim_8006EBA4, 0x8006EBA4
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ftAnim_8006E9B4
        mr      %r3, %r31
        call    ftAction_80073240
        mr      %r3, %r31
        call    ftAnim_800707B0
        mr      %r3, %r31
        call    ftCo_800DB500
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
        traps_to 0x8006EBE8
