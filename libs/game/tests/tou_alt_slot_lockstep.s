# Three slot procs of the alternate bracket scene written from their steps,
# each at its guest address: the pose figure (its phase table copied to the
# frame, the label scaled by phase, the figure at the slot's x, the phase
# entry, the frame step and the phase moves), the plate (placed at the slot's
# x + 0.3, dropped along the height table in phase 4, placed again without a
# controller) and the looping panel (the slot's x through the frame, the
# counter of 601 frames). The constants come from a pool after the code.
        .text
        .globl  fn_8019C048
        .globl  fn_8019C744
        .globl  fn_8019CA38
        .set    BASE, 0x8019C048
        .set    STATICS, 0x80479A58
        .set    PADS, 0x804C1FAC
        .set    HEIGHTS, 0x803DA300
        .set    PHASES, 0x803B7D18

# The slot's x into \fd for slot index \ri among the players byte \rn, with
# the pool's address in \rp; the conversion words at \cv(r1).
        .macro  SLOT_X ri, rn, rp, fd, cv
        xoris   %r0, \ri, 0x8000
        stw     %r0, \cv+4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \cv(%r1)
        lfd     %f0, \cv(%r1)
        lfd     %f4, 0(\rp)
        fsubs   %f0, %f0, %f4
        lfs     %f2, 8(\rp)
        lfs     %f3, 12(\rp)
        cmplwi  \rn, 3
        bne     1f
        fmsubs  \fd, %f2, %f0, %f3
        lfs     %f4, 16(\rp)
        fadds   \fd, %f4, \fd
        b       3f
1:      cmplwi  \rn, 4
        bne     2f
        lfs     %f3, 20(\rp)
        fmadds  \fd, %f2, %f0, %f3
        b       3f
2:      lfs     %f4, 24(\rp)
        fmuls   %f0, %f4, %f0
        fmsubs  \fd, %f2, %f0, %f3
        lfs     %f4, 16(\rp)
        fadds   \fd, %f4, \fd
3:
        .endm

        .macro  POOL rd
        lis     \rd, pool@ha
        addi    \rd, \rd, pool@l
        .endm

# The joint setter: \off of joint r28 = \fs, the assert at line \line for a
# null joint, the dirty mark when the matrix needs it.
        .macro  SET_JOINT off, fs, line
        cmpwi   %r28, 0
        bne     1f
        lis     %r3, 0x804D41D0@ha
        addi    %r3, %r3, 0x804D41D0@l
        li      %r4, \line
        lis     %r5, 0x804D41D8@ha
        addi    %r5, %r5, 0x804D41D8@l
        bl      __assert
1:      stfs    \fs, \off(%r28)
        cmpwi   %r28, 0
        beq     3f
        lwz     %r0, 0x14(%r28)
        andis.  %r3, %r0, 0x0200
        bne     3f
        andis.  %r3, %r0, 0x0080
        bne     2f
        andi.   %r3, %r0, 0x40
        bne     3f
2:      mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
3:
        .endm

# r27 = the slot's TouAltSlotAnim, from the slot index in r29.
        .macro  ANIM
        lis     %r27, STATICS@ha
        addi    %r27, %r27, STATICS@l
        mulli   %r0, %r29, 6
        add     %r27, %r27, %r0
        addi    %r27, %r27, 0x1D
        .endm

# cr0 eq when the slot's controller (port: r29's low byte) is there.
        .macro  PRESENT
        lis     %r12, PADS@ha
        addi    %r12, %r12, PADS@l
        rlwinm  %r0, %r29, 0, 24, 31
        mulli   %r0, %r0, 68
        add     %r12, %r12, %r0
        lbz     %r0, 0x41(%r12)
        cmpwi   %r0, 0
        .endm

        .macro  PROLOGUE size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        stw     %r29, \size-12(%r1)
        stw     %r28, \size-16(%r1)
        mr      %r31, %r3
        bl      gm_GetTournamentData
        mr      %r30, %r3
        mr      %r3, %r31
        bl      fn_8018F62C
        mr      %r29, %r3
        lwz     %r28, 0x28(%r31)
        .endm

        .macro  EPILOGUE size
        lwz     %r28, \size-16(%r1)
        lwz     %r29, \size-12(%r1)
        lwz     %r30, \size-8(%r1)
        lwz     %r31, \size-4(%r1)
        lwz     %r0, \size+4(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm

fn_8019C048:
        PROLOGUE 96
        stw     %r27, 76(%r1)
        # The phase table onto the frame, all of it read first.
        lis     %r3, PHASES@ha
        addi    %r3, %r3, PHASES@l
        lwz     %r0, 0(%r3)
        lwz     %r4, 4(%r3)
        lwz     %r5, 8(%r3)
        lwz     %r6, 12(%r3)
        lwz     %r7, 16(%r3)
        lwz     %r8, 20(%r3)
        lwz     %r9, 24(%r3)
        lwz     %r10, 28(%r3)
        lwz     %r11, 32(%r3)
        stw     %r0, 20(%r1)
        stw     %r4, 24(%r1)
        stw     %r5, 28(%r1)
        stw     %r6, 32(%r1)
        stw     %r7, 36(%r1)
        stw     %r8, 40(%r1)
        stw     %r9, 44(%r1)
        stw     %r10, 48(%r1)
        stw     %r11, 52(%r1)
        PRESENT
        beq     p_present
        mr      %r3, %r28
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        lwz     %r3, 0x52C(%r30)
        mr      %r4, %r29
        POOL    %r12
        lfs     %f1, 44(%r12)
        fmr     %f2, %f1
        bl      TUL_SisLib_803A7548
        b       p_out
p_present:
        mr      %r3, %r28
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        ANIM
        POOL    %r12
        lbz     %r0, 3(%r27)
        lfs     %f1, 40(%r12)
        cmplwi  %r0, 4
        bne     1f
        lfs     %f1, 44(%r12)
1:      fmr     %f2, %f1
        lwz     %r3, 0x52C(%r30)
        mr      %r4, %r29
        bl      TUL_SisLib_803A7548
        POOL    %r12
        lbz     %r5, 0x30(%r30)
        SLOT_X  %r29, %r5, %r12, %f1, 56
        SET_JOINT 56, %f1, 932
        lwz     %r3, 0x52C(%r30)
        li      %r0, 0
        stb     %r0, 77(%r3)
        # The phase's entry, the phase read before each store.
        lbz     %r0, 3(%r27)
        mulli   %r0, %r0, 6
        addi    %r4, %r1, 20
        add     %r4, %r4, %r0
        lhz     %r5, 0(%r4)
        stb     %r5, 0(%r27)
        lbz     %r0, 3(%r27)
        mulli   %r0, %r0, 6
        addi    %r4, %r1, 20
        add     %r4, %r4, %r0
        lhz     %r5, 2(%r4)
        stb     %r5, 2(%r27)
        lbz     %r0, 3(%r27)
        mulli   %r0, %r0, 6
        addi    %r4, %r1, 20
        add     %r4, %r4, %r0
        lhz     %r5, 4(%r4)
        stb     %r5, 5(%r27)
        # The frame: raised to the loop start, then one on or the end.
        lbz     %r5, 1(%r27)
        lbz     %r6, 0(%r27)
        cmplw   %r5, %r6
        bge     2f
        stb     %r6, 1(%r27)
2:      lbz     %r5, 1(%r27)
        lbz     %r6, 2(%r27)
        cmplw   %r5, %r6
        bge     3f
        addi    %r5, %r5, 1
        stb     %r5, 1(%r27)
        b       5f
3:      li      %r0, 1
        stb     %r0, 4(%r27)
        lbz     %r0, 5(%r27)
        cmpwi   %r0, 0
        beq     4f
        lbz     %r0, 0(%r27)
        stb     %r0, 1(%r27)
        b       5f
4:      lbz     %r0, 2(%r27)
        stb     %r0, 1(%r27)
        # Phase 0 to 1: ended, the ready byte 6 and a slot type.
5:      lbz     %r0, 3(%r27)
        cmpwi   %r0, 0
        bne     6f
        lis     %r3, STATICS@ha
        addi    %r3, %r3, STATICS@l
        add     %r3, %r3, %r29
        lbz     %r0, 0x38(%r3)
        cmpwi   %r0, 6
        bne     6f
        lbz     %r0, 4(%r27)
        cmpwi   %r0, 0
        beq     6f
        mulli   %r0, %r29, 10
        add     %r3, %r30, %r0
        lbz     %r0, 0x4B8(%r3)
        cmpwi   %r0, 0
        beq     6f
        li      %r0, 1
        stb     %r0, 3(%r27)
        li      %r0, 0
        stb     %r0, 4(%r27)
6:      lbz     %r0, 3(%r27)
        cmpwi   %r0, 1
        bne     7f
        lbz     %r0, 4(%r27)
        cmpwi   %r0, 0
        beq     7f
        li      %r0, 2
        stb     %r0, 3(%r27)
        li      %r0, 0
        stb     %r0, 4(%r27)
7:      lbz     %r0, 1(%r27)
        stw     %r0, 68(%r1)
        lis     %r0, 0x4330
        stw     %r0, 64(%r1)
        lfd     %f1, 64(%r1)
        POOL    %r12
        lfd     %f0, 48(%r12)
        fsubs   %f1, %f1, %f0
        mr      %r3, %r28
        bl      fn_8019044C
p_out:
        lwz     %r27, 76(%r1)
        EPILOGUE 96

        .org    0x8019C744 - BASE
fn_8019C744:
        PROLOGUE 48
        stw     %r27, 28(%r1)
        POOL    %r12
        lbz     %r5, 0x30(%r30)
        SLOT_X  %r29, %r5, %r12, %f1, 16
        lfs     %f0, 28(%r12)
        fadds   %f1, %f0, %f1
        lfs     %f2, 32(%r12)
        lfs     %f3, 36(%r12)
        mr      %r3, %r28
        bl      fn_8018FDC4
        ANIM
        lbz     %r0, 3(%r27)
        cmplwi  %r0, 4
        bne     d_rest
        lis     %r5, STATICS@ha
        addi    %r5, %r5, STATICS@l
        add     %r5, %r5, %r29
        lbz     %r7, 0x10(%r5)
        cmplwi  %r7, 39
        bgt     1f
        addi    %r7, %r7, 1
        stb     %r7, 0x10(%r5)
1:      lbz     %r0, 0x10(%r5)
        slwi    %r0, %r0, 2
        lis     %r6, HEIGHTS@ha
        addi    %r6, %r6, HEIGHTS@l
        lfsx    %f1, %r6, %r0
        SET_JOINT 60, %f1, 947
        b       d_shown
d_rest: lis     %r5, STATICS@ha
        addi    %r5, %r5, STATICS@l
        add     %r5, %r5, %r29
        li      %r0, 0
        stb     %r0, 0x10(%r5)
d_shown:
        PRESENT
        beq     d_out
        mulli   %r0, %r29, 10
        add     %r3, %r30, %r0
        lbz     %r0, 0x4B8(%r3)
        cmplwi  %r0, 1
        beq     d_out
        mr      %r3, %r28
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        POOL    %r12
        lbz     %r5, 0x30(%r30)
        SLOT_X  %r29, %r5, %r12, %f1, 16
        lfs     %f0, 28(%r12)
        fadds   %f1, %f0, %f1
        lfs     %f2, 32(%r12)
        lfs     %f3, 36(%r12)
        mr      %r3, %r28
        bl      fn_8018FDC4
d_out:
        lwz     %r27, 28(%r1)
        EPILOGUE 48

        .org    0x8019CA38 - BASE
fn_8019CA38:
        PROLOGUE 40
        PRESENT
        beq     1f
        mr      %r3, %r28
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        b       l_out
1:      mr      %r3, %r28
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        POOL    %r12
        lbz     %r5, 0x30(%r30)
        SLOT_X  %r29, %r5, %r12, %f1, 16
        stfs    %f1, 8(%r1)
        lfs     %f1, 8(%r1)
        lfs     %f2, 36(%r12)
        fmr     %f3, %f2
        mr      %r3, %r28
        bl      fn_8018FDC4
        lis     %r3, STATICS@ha
        addi    %r3, %r3, STATICS@l
        mulli   %r0, %r29, 6
        add     %r3, %r3, %r0
        lbz     %r0, 0x20(%r3)
        cmplwi  %r0, 2
        bne     2f
        mr      %r3, %r28
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
2:      lis     %r5, STATICS@ha
        addi    %r5, %r5, STATICS@l
        slwi    %r0, %r29, 1
        add     %r5, %r5, %r0
        lhz     %r7, 6(%r5)
        cmplwi  %r7, 600
        blt     3f
        li      %r7, 0
        b       4f
3:      addi    %r7, %r7, 1
4:      sth     %r7, 6(%r5)
        lhz     %r0, 6(%r5)
        stw     %r0, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f1, 16(%r1)
        POOL    %r12
        lfd     %f0, 48(%r12)
        fsubs   %f1, %f1, %f0
        mr      %r3, %r28
        bl      fn_8019044C
l_out:
        EPILOGUE 40

        .balign 8
pool:   .long   0x43300000, 0x80000000      # 0: signed conversion
        .float  13.0, 19.5, 6.5, -19.5       # 8, 12, 16, 20
        .float  2.0                          # 24
        .long   0x3E99999A                   # 28: 0.3
        .long   0x4121999A                   # 32: 10.1
        .float  666.0                        # 36
        .float  1.0, 0.0                     # 40, 44
        .long   0x43300000, 0x00000000      # 48: unsigned conversion
