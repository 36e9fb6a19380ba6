# The game-over scene's coin counter, score text, prompt, third-model proc,
# main proc, builder, entry and exit, written from their steps at their guest
# addresses; their callees are stand-ins of the test.
        .text
        .globl  fn_8019EFC4
        .set    BASE, 0x8019EFC4
        .set    STATE, 0x80479A98       # GameOverState
        .set    PADS, 0x804C20C4        # +0x08 of the first TUL_PadStatus
        .set    LOOP, 0x804D66B0
        .set    TROPHY, 0x804D66B8
        .set    OPTA, 0x804D66C0
        .set    OPTB, 0x804D66C8
        .set    ENDING, 0x804D66D0
        .set    TIMED, 0x804D66E0
        .set    FREE, 0x804D66E8
        # The test's constants of the procs: the conversion double, then the
        # singles 0.0, 1.0, 2.0, 240.0 and 176.0.
        .set    KPROC, 0x80B60000

        # f1 := the signed word in \reg as a single, through the frame's slot
        # at 8(r1); r29 holds 0x43300000.
        .macro  s32_to_single reg
        xoris   %r0, \reg, 0x8000
        stw     %r0, 12(%r1)
        stw     %r29, 8(%r1)
        lfd     %f1, 8(%r1)
        lis     %r11, KPROC@ha
        lfd     %f0, KPROC@l(%r11)
        fsubs   %f1, %f1, %f0
        .endm

        # The material of the joint in \reg: its first display object's MObj.
        .macro  material reg
        lwz     %r3, 0x18(\reg)
        lwz     %r3, 0x08(%r3)
        .endm

        .macro  single n
        lis     %r11, KPROC@ha
        lfs     %f1, (KPROC + 8 + 4 * \n)@l(%r11)
        .endm

# Coin counter.
fn_8019EFC4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stmw    %r27, 44(%r1)
        lis     %r31, STATE@ha
        addi    %r31, %r31, STATE@l
        lwz     %r3, 0x28(%r31)
        lwz     %r3, 0x28(%r3)
        lbz     %r0, 0x60(%r31)
        cmplwi  %r0, 0
        beq     9f
        li      %r30, 0
        cmplwi  %r3, 0
        beq     1f
        lwz     %r4, 0x10(%r3)
        cmplwi  %r4, 0
        beq     1f
        lwz     %r30, 0x08(%r4)
1:      lwz     %r0, 0x70(%r31)
        cmpwi   %r0, 0
        beq     5f
        lwz     %r3, 0x64(%r31)
        addi    %r3, %r3, 1
        stw     %r3, 0x64(%r31)
        li      %r4, 5
        divw    %r5, %r3, %r4
        mullw   %r5, %r5, %r4
        cmpw    %r5, %r3
        bne     2f
        lwz     %r5, 0x70(%r31)
        subi    %r5, %r5, 1
        stw     %r5, 0x70(%r31)
2:      cmpwi   %r3, 1
        blt     4f
        cmpwi   %r3, 5
        bgt     4f
        lwz     %r5, 0x68(%r31)
        divw    %r5, %r5, %r4
        mullw   %r5, %r5, %r4
        add     %r5, %r5, %r3
        stw     %r5, 0x68(%r31)
        cmpwi   %r5, 1
        blt     5f
        cmpwi   %r5, 5
        bgt     5f
        lwz     %r6, 0x6C(%r31)
        divw    %r6, %r6, %r4
        mullw   %r6, %r6, %r4
        add     %r6, %r6, %r5
        stw     %r6, 0x6C(%r31)
        b       5f
4:      cmpwi   %r3, 50
        bne     5f
        li      %r0, 0
        stw     %r0, 0x64(%r31)
5:      lis     %r29, 0x4330
        lwz     %r4, 0x64(%r31)
        s32_to_single %r4
        lwz     %r3, 0x54(%r31)
        bl      TUL_JObjReqAnimAll
        lwz     %r4, 0x68(%r31)
        s32_to_single %r4
        lwz     %r3, 0x58(%r31)
        bl      TUL_JObjReqAnimAll
        lwz     %r4, 0x6C(%r31)
        s32_to_single %r4
        lwz     %r3, 0x5C(%r31)
        bl      TUL_JObjReqAnimAll
        li      %r28, 10
        addi    %r27, %r31, 0x50
6:      lwz     %r0, 0x70(%r31)
        lwz     %r3, 0(%r27)
        li      %r4, 0x10
        cmpw    %r0, %r28
        bge     7f
        bl      TUL_JObjSetFlags
        b       8f
7:      bl      TUL_JObjClearFlags
8:      subi    %r27, %r27, 4
        subic.  %r28, %r28, 1
        bne     6b
        mr      %r3, %r30
        bl      TUL_JObjAnimAll
9:      lmw     %r27, 44(%r1)
        lwz     %r0, 68(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr

# Score text.
        .org    0x8019F1D0 - BASE
fn_8019F1D0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r31, 52(%r1)
        lis     %r31, STATE@ha
        addi    %r31, %r31, STATE@l
        lwz     %r3, 0x24(%r31)
        bl      TUL_SisLib_803A7664
        lwz     %r3, 0x08(%r31)
        cmplwi  %r3, 0
        bne     1f
        li      %r0, 0x30
        stb     %r0, 8(%r1)
        li      %r0, 0
        stb     %r0, 9(%r1)
        b       4f
1:      mr      %r4, %r3
        li      %r5, 1
        li      %r6, 10
2:      cmplwi  %r4, 10
        blt     3f
        divwu   %r4, %r4, %r6
        addi    %r5, %r5, 1
        b       2b
3:      addi    %r7, %r1, 8
        add     %r7, %r7, %r5
        li      %r0, 0
        stb     %r0, 0(%r7)
        mr      %r4, %r3
5:      divwu   %r8, %r4, %r6
        mullw   %r9, %r8, %r6
        subf    %r9, %r9, %r4
        addi    %r9, %r9, 0x30
        stbu    %r9, -1(%r7)
        mr      %r4, %r8
        cmplwi  %r4, 0
        bne     5b
4:      lwz     %r3, 0x24(%r31)
        addi    %r4, %r1, 8
        single  3
        lfs     %f2, (KPROC + 8 + 16)@l(%r11)
        crclr   6
        bl      TUL_SisLib_803A6B98
        lwz     %r31, 52(%r1)
        lwz     %r0, 60(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr

# Prompt and the two option joints.
        .org    0x8019F2D4 - BASE
fn_8019F2D4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r25, 28(%r1)
        mr      %r26, %r3
        lis     %r25, KPROC@ha
        lis     %r31, STATE@ha
        addi    %r31, %r31, STATE@l
        lis     %r30, OPTB@ha
        addi    %r30, %r30, OPTB@l
        lis     %r28, OPTA@ha
        addi    %r28, %r28, OPTA@l
        lis     %r29, 0x4330
        lwz     %r0, 4(%r30)
        cmpwi   %r0, 10
        bne     1f
        lbz     %r3, 0x15(%r31)
        extsb   %r3, %r3
        lbz     %r4, 0x16(%r31)
        li      %r5, 13
        li      %r6, 10
        bl      gm_80167858
1:      lwz     %r0, 4(%r30)
        cmpwi   %r0, 25
        bne     2f
        lbz     %r3, 0x15(%r31)
        extsb   %r3, %r3
        lbz     %r4, 0x16(%r31)
        li      %r5, 13
        li      %r6, 20
        bl      gm_80167858
2:      lbz     %r0, 0(%r31)
        cmplwi  %r0, 0
        beq     10f
        cmplwi  %r0, 1
        beq     20f
        cmplwi  %r0, 8
        beq     80f
        b       99f
        # intro
10:     lwz     %r4, 4(%r30)
        cmpwi   %r4, 80
        blt     11f
        li      %r0, 1
        stb     %r0, 0(%r31)
        b       12f
11:     addi    %r4, %r4, 1
        stw     %r4, 4(%r30)
12:     lwz     %r0, 4(%r30)
        stw     %r0, 4(%r28)
        lwz     %r4, 4(%r30)
        s32_to_single %r4
        lwz     %r3, 0(%r30)
        bl      TUL_JObjReqAnimAll
        lwz     %r3, 0(%r30)
        bl      TUL_JObjAnimAll
        lwz     %r4, 4(%r28)
        s32_to_single %r4
        lwz     %r3, 0(%r28)
        bl      TUL_JObjReqAnimAll
        lwz     %r3, 0(%r28)
        bl      TUL_JObjAnimAll
        lwz     %r4, 0(%r30)
        material %r4
        lfs     %f1, (KPROC + 8 + 4 * 0)@l(%r25)
        bl      TUL_MObjReqAnim
        lwz     %r4, 0(%r30)
        material %r4
        bl      TUL_MObjAnim
        lwz     %r4, 0(%r28)
        material %r4
        lfs     %f1, (KPROC + 8 + 4 * 1)@l(%r25)
        bl      TUL_MObjReqAnim
        lwz     %r4, 0(%r28)
        material %r4
        bl      TUL_MObjAnim
        b       99f
        # prompt
20:     lbz     %r0, 0x14(%r31)
        cmplwi  %r0, 0
        beq     21f
        lwz     %r4, 0(%r30)
        material %r4
        lfs     %f1, (KPROC + 8 + 4 * 0)@l(%r25)
        bl      TUL_MObjReqAnim
        lwz     %r4, 0(%r30)
        material %r4
        bl      TUL_MObjAnim
        lwz     %r4, 0(%r28)
        material %r4
        lfs     %f1, (KPROC + 8 + 4 * 1)@l(%r25)
        bl      TUL_MObjReqAnim
        lwz     %r4, 0(%r28)
        material %r4
        bl      TUL_MObjAnim
        b       22f
21:     lwz     %r4, 0(%r30)
        material %r4
        lfs     %f1, (KPROC + 8 + 4 * 1)@l(%r25)
        bl      TUL_MObjReqAnim
        lwz     %r4, 0(%r30)
        material %r4
        bl      TUL_MObjAnim
        lwz     %r4, 0(%r28)
        material %r4
        lfs     %f1, (KPROC + 8 + 4 * 0)@l(%r25)
        bl      TUL_MObjReqAnim
        lwz     %r4, 0(%r28)
        material %r4
        bl      TUL_MObjAnim
22:     andi.   %r0, %r26, 0x1100
        beq     30f
        lbz     %r0, 0x14(%r31)
        cmplwi  %r0, 0
        beq     25f
        lhz     %r3, 0x1E(%r31)
        lhz     %r4, 0x1C(%r31)
        cmplw   %r3, %r4
        blt     24f
        li      %r0, 8
        stb     %r0, 0(%r31)
        li      %r3, 1
        bl      lbAudioAx_80024030
        li      %r0, 1
        stb     %r0, 0x60(%r31)
        lhz     %r3, 0x22(%r31)
        lhz     %r4, 0x1C(%r31)
        mulli   %r4, %r4, 10
        subf    %r3, %r4, %r3
        sth     %r3, 0x22(%r31)
        lhz     %r3, 0x1E(%r31)
        lhz     %r4, 0x1C(%r31)
        subf    %r3, %r4, %r3
        sth     %r3, 0x1E(%r31)
        li      %r0, 90
        stw     %r0, 4(%r30)
        li      %r0, 100
        stw     %r0, 4(%r28)
        b       99f
24:     li      %r3, 3
        bl      lbAudioAx_80024030
        b       99f
25:     li      %r0, 8
        stb     %r0, 0(%r31)
        li      %r3, 1
        bl      lbAudioAx_80024030
        li      %r3, 32
        bl      lbAudioAx_80023F28
        li      %r3, 0
        ori     %r3, %r3, 40003
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        li      %r0, 110
        stw     %r0, 4(%r30)
        li      %r0, 120
        stw     %r0, 4(%r28)
        b       99f
30:     andis.  %r0, %r26, 0x0004
        beq     31f
        lbz     %r0, 0x14(%r31)
        cmplwi  %r0, 0
        bne     31f
        li      %r3, 2
        bl      lbAudioAx_80024030
        li      %r0, 1
        stb     %r0, 0x14(%r31)
31:     andis.  %r0, %r26, 0x0008
        beq     99f
        lbz     %r0, 0x14(%r31)
        cmplwi  %r0, 1
        bne     99f
        li      %r3, 2
        bl      lbAudioAx_80024030
        li      %r0, 0
        stb     %r0, 0x14(%r31)
        b       99f
        # the option taken
80:     lwz     %r4, 4(%r30)
        s32_to_single %r4
        lwz     %r3, 0(%r28)
        bl      TUL_JObjReqAnimAll
        lwz     %r3, 0(%r28)
        bl      TUL_JObjAnimAll
        lwz     %r4, 4(%r30)
        s32_to_single %r4
        lwz     %r3, 0(%r30)
        bl      TUL_JObjReqAnimAll
        lwz     %r3, 0(%r30)
        bl      TUL_JObjAnimAll
        lwz     %r3, 4(%r30)
        lwz     %r4, 4(%r28)
        cmpw    %r3, %r4
        blt     83f
        lbz     %r0, 0x14(%r31)
        cmplwi  %r0, 0
        beq     82f
        li      %r0, 9
        stb     %r0, 0(%r31)
        lis     %r4, TIMED@ha
        li      %r0, 60
        stw     %r0, (TIMED + 4)@l(%r4)
        b       84f
82:     li      %r0, 10
        stb     %r0, 0(%r31)
        b       84f
83:     addi    %r3, %r3, 1
        stw     %r3, 4(%r30)
84:     lbz     %r0, 0x14(%r31)
        cmplwi  %r0, 0
        lwz     %r27, 0(%r30)
        beq     85f
        lwz     %r27, 0(%r28)
85:     material %r27
        lfs     %f1, (KPROC + 8 + 4 * 2)@l(%r25)
        bl      TUL_MObjReqAnim
        material %r27
        bl      TUL_MObjAnim
99:     lmw     %r25, 28(%r1)
        lwz     %r0, 60(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr

# The third model's proc.
        .org    0x8019F6EC - BASE
fn_8019F6EC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r28, 24(%r1)
        lis     %r31, STATE@ha
        addi    %r31, %r31, STATE@l
        lis     %r30, TIMED@ha
        addi    %r30, %r30, TIMED@l
        lis     %r29, 0x4330
        lwz     %r28, 0x28(%r3)
        lwz     %r4, 4(%r30)
        s32_to_single %r4
        mr      %r3, %r28
        bl      TUL_JObjReqAnimAll
        lbz     %r0, 0(%r31)
        cmplwi  %r0, 0
        bne     3f
        lwz     %r4, 4(%r30)
        cmpwi   %r4, 50
        blt     2f
        lbz     %r0, 0x20(%r31)
        cmplwi  %r0, 0
        beq     3f
        li      %r3, 0
        ori     %r3, %r3, 40003
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        li      %r3, 32
        bl      lbAudioAx_80023F28
        li      %r0, 10
        stb     %r0, 0(%r31)
        b       3f
2:      addi    %r4, %r4, 1
        stw     %r4, 4(%r30)
3:      lbz     %r0, 0(%r31)
        cmplwi  %r0, 9
        bne     6f
        lwz     %r4, 4(%r30)
        cmpwi   %r4, 80
        blt     5f
        lwz     %r3, 0x08(%r31)
        lwz     %r4, 0x0C(%r31)
        cmplw   %r3, %r4
        bne     6f
        lwz     %r0, 0x70(%r31)
        cmpwi   %r0, 0
        bne     6f
        bl      gm_801A4B60
        li      %r0, 1
        stw     %r0, 0x18(%r31)
        b       6f
5:      addi    %r4, %r4, 1
        stw     %r4, 4(%r30)
6:      mr      %r3, %r28
        bl      TUL_JObjAnimAll
        lis     %r3, TROPHY@ha
        lwz     %r3, TROPHY@l(%r3)
        bl      TUL_JObjAnimAll
        lis     %r3, FREE@ha
        lwz     %r3, FREE@l(%r3)
        bl      TUL_JObjAnimAll
        lmw     %r28, 24(%r1)
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

# Main proc.
        .org    0x8019F810 - BASE
fn_8019F810:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r28, 32(%r1)
        lis     %r31, STATE@ha
        addi    %r31, %r31, STATE@l
        lis     %r30, LOOP@ha
        addi    %r30, %r30, LOOP@l
        lis     %r29, 0x4330
        lbz     %r3, 0x15(%r31)
        mulli   %r3, %r3, 68
        lis     %r4, PADS@ha
        addi    %r4, %r4, PADS@l
        lwzx    %r28, %r4, %r3
        bl      fn_8019EFC4
        lbz     %r0, 0(%r31)
        cmplwi  %r0, 8
        blt     1f
        lwz     %r3, 0(%r30)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        b       3f
1:      lwz     %r4, 4(%r30)
        addi    %r4, %r4, 1
        stw     %r4, 4(%r30)
        cmpwi   %r4, 800
        blt     2f
        li      %r4, 400
        stw     %r4, 4(%r30)
2:      lwz     %r4, 4(%r30)
        s32_to_single %r4
        lwz     %r3, 0(%r30)
        bl      TUL_JObjReqAnimAll
        lwz     %r3, 0(%r30)
        bl      TUL_JObjAnimAll
3:      lbz     %r0, 0(%r31)
        cmplwi  %r0, 9
        bne     6f
        lwz     %r3, 0x08(%r31)
        lwz     %r4, 0x0C(%r31)
        cmplw   %r3, %r4
        bne     4f
        lwz     %r0, 0x04(%r31)
        cmplwi  %r0, 2
        bgt     6f
        li      %r0, 1
        stw     %r0, 0x18(%r31)
        b       6f
4:      bl      fn_80168F2C
        lwz     %r3, 0x08(%r31)
        lwz     %r4, 0x10(%r31)
        subf    %r5, %r4, %r3
        lwz     %r6, 0x0C(%r31)
        cmplw   %r5, %r6
        bge     5f
        stw     %r6, 0x08(%r31)
        b       6f
5:      stw     %r5, 0x08(%r31)
6:      lbz     %r0, 0(%r31)
        cmplwi  %r0, 10
        bne     8f
        lis     %r30, ENDING@ha
        addi    %r30, %r30, ENDING@l
        lwz     %r4, 4(%r30)
        s32_to_single %r4
        lwz     %r3, 0(%r30)
        bl      TUL_JObjReqAnimAll
        lwz     %r3, 0(%r30)
        bl      TUL_JObjAnimAll
        lwz     %r4, 4(%r30)
        cmpwi   %r4, 690
        blt     7f
        bl      gm_801A4B60
        li      %r0, 0
        stw     %r0, 0x18(%r31)
        b       8f
7:      addi    %r4, %r4, 1
        stw     %r4, 4(%r30)
8:      mr      %r3, %r28
        bl      fn_8019F2D4
        bl      fn_8019F1D0
        lmw     %r28, 32(%r1)
        lwz     %r0, 52(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        .include "gm_game_over_builder_lockstep.inc"

# Entry.
        .org    0x801A0A10 - BASE
gm_Scene_GOver_OnEnter:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lis     %r4, STATE@ha
        addi    %r4, %r4, STATE@l
        li      %r0, 0
        stb     %r0, 0x60(%r4)
        lhz     %r0, 0x18(%r3)
        sth     %r0, 0x22(%r4)
        lhz     %r0, 0x18(%r3)
        li      %r5, 10
        divwu   %r0, %r0, %r5
        sth     %r0, 0x1E(%r4)
        lhz     %r0, 0x1E(%r4)
        cmplwi  %r0, 1000
        blt     1f
        li      %r0, 999
        sth     %r0, 0x1E(%r4)
1:      lhz     %r0, 0x16(%r3)
        sth     %r0, 0x1C(%r4)
        lhz     %r5, 0x1E(%r4)
        lhz     %r6, 0x1C(%r4)
        li      %r0, 0
        cmplw   %r5, %r6
        bge     2f
        li      %r0, 1
2:      stb     %r0, 0x20(%r4)
        lbz     %r0, 0x15(%r3)
        stb     %r0, 0x16(%r4)
        lwz     %r0, 0x08(%r3)
        stw     %r0, 0x04(%r4)
        lwz     %r0, 0x00(%r3)
        stw     %r0, 0x08(%r4)
        lwz     %r0, 0x00(%r3)
        srawi   %r0, %r0, 1
        addze   %r0, %r0
        stw     %r0, 0x0C(%r4)
        lwz     %r5, 0x08(%r4)
        lwz     %r6, 0x0C(%r4)
        subf    %r5, %r6, %r5
        li      %r6, 120
        divwu   %r5, %r5, %r6
        stw     %r5, 0x10(%r4)
        lwz     %r0, 0x10(%r4)
        cmplwi  %r0, 0
        bne     3f
        li      %r0, 1
        stw     %r0, 0x10(%r4)
3:      lbz     %r0, 0x14(%r3)
        stb     %r0, 0x15(%r4)
        lwz     %r3, 0x10(%r3)
        bl      fn_8019F9C4
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# Exit.
        .org    0x801A0B18 - BASE
gm_Scene_GOver_OnExit:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lis     %r4, STATE@ha
        addi    %r4, %r4, STATE@l
        lwz     %r0, 0x08(%r4)
        stw     %r0, 0x04(%r3)
        lwz     %r0, 0x18(%r4)
        stw     %r0, 0x0C(%r3)
        lhz     %r0, 0x22(%r4)
        sth     %r0, 0x18(%r3)
        bl      lbAudioAx_800236DC
        lis     %r3, 0x804D6698@ha
        lwz     %r3, 0x804D6698@l(%r3)
        bl      lbArchive_80016EFC
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
