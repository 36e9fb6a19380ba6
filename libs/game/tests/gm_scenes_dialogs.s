# The memory-card dialog library's set-up, window and item creation, box
# stretches and controller reading at their guest addresses, written from
# their steps; callees are host stand-ins linked by address. The library's
# strings and float constants sit where the per-frame refresh's code would
# be (the tests plant that function's calls over them when they need it).
        .globl  gm_801ADE1C, gm_801AE050, gm_801AE44C, gm_801AE544, gm_801AEBB0, gm_801AEDC8
        .text
        .set    BASE, 0x801ADDD8
        .set    HEAD, 0x803DD4D0        # the list head, laid out as a window
        .set    SCENE, 0x804D6868       # the archive's scene description
        .set    CANVAS, 0x804D686C
        .set    SDA, 0x804DB6A0         # r13
        .set    CAMERA_KIND, 0x804D784B
        .set    PAD_MASTER, 0x804C1FAC
        .set    PAD_COPY, 0x804C20BC
        .set    POOL, 0x801AE960        # constants and strings, see the end
        .set    C_14, POOL + 0x00
        .set    C_M9, POOL + 0x04
        .set    C_ZERO, POOL + 0x08
        .set    C_30_8, POOL + 0x0C
        .set    C_4_6, POOL + 0x10
        .set    C_0_079, POOL + 0x14
        .set    C_2_2, POOL + 0x18
        .set    C_ONE, POOL + 0x1C
        .set    C_M2_23, POOL + 0x20
        .set    C_1_3, POOL + 0x24
        .set    C_TWO, POOL + 0x28
        .set    C_0_1, POOL + 0x2C
        .set    S_FILE, POOL + 0x30     # the source file named by the asserts
        .set    S_JOINT, POOL + 0x40    # the asserts' expression
        .set    S_ARCHIVE, POOL + 0x48  # 13 bytes
        .set    S_SYMBOL, POOL + 0x58   # 23 bytes
        .set    S_MSG_US, POOL + 0x70
        .set    S_MSG_OTHER, POOL + 0x80
        .set    S_TABLE, POOL + 0x90
        .include "sub24d_guest.inc"

        # __assert(file, \line, expression) unless \reg is non-zero.
        .macro  assert_set reg, line
        cmplwi  \reg, 0
        bne     100f
        lis     %r3, S_FILE@ha
        addi    %r3, %r3, S_FILE@l
        li      %r4, \line
        lis     %r5, S_JOINT@ha
        addi    %r5, %r5, S_JOINT@l
        bl      __assert
100:
        .endm

        # TUL_JObjSetMtxDirtySub(\reg) unless its flags hold 0x02000000, or
        # 0x40 without 0x00800000.
        .macro  mark_dirty reg
        lwz     %r0, 0x14(\reg)
        andis.  %r3, %r0, 0x0200
        bne     101f
        andis.  %r3, %r0, 0x0080
        bne     102f
        andi.   %r3, %r0, 0x40
        bne     101f
102:    mr      %r3, \reg
        bl      TUL_JObjSetMtxDirtySub
101:
        .endm

        # Root translation x and y of the model object in r3 from the two
        # singles at \off(\node).
        .macro  place node, off
        lwz     %r30, 0x28(%r3)
        assert_set %r30, 932
        lfs     %f0, \off(\node)
        stfs    %f0, 0x38(%r30)
        mark_dirty %r30
        assert_set %r30, 947
        lfs     %f0, \off + 4(\node)
        stfs    %f0, 0x3C(%r30)
        mark_dirty %r30
        .endm

        # the string \text at guest address \addr, zero bytes before it
        .macro  string_at addr, text
        .fill   (\addr - BASE) - (. - start), 1, 0
        .asciz  "\text"
        .endm

start:
        pad_to  0x801ADE1C
# r3 id, r4 message, f1 x, f2 y -> r3 = 1.
gm_801ADE1C:
        enter   80
        stfd    %f31, 72(%r1)
        stfd    %f30, 64(%r1)
        stmw    %r28, 48(%r1)
        fmr     %f30, %f1
        fmr     %f31, %f2
        mr      %r28, %r3
        mr      %r29, %r4
        li      %r3, 36
        bl      TUL_MemAlloc
        mr      %r31, %r3
        li      %r4, 36
        bl      memzero
        stw     %r28, 12(%r31)
        stw     %r29, 16(%r31)
        stfs    %f30, 20(%r31)
        stfs    %f31, 24(%r31)
        lis     %r3, HEAD@ha
        addi    %r3, %r3, HEAD@l
        b       2f
1:      mr      %r3, %r4
2:      lwz     %r4, 0(%r3)
        cmplwi  %r4, 0
        bne     1b
        stw     %r31, 0(%r3)
        stw     %r3, 4(%r31)
        li      %r0, 0
        stw     %r0, 0(%r31)
        stw     %r0, 8(%r31)
        li      %r3, 1
        bl      gm_801AECC4
        stw     %r3, 28(%r31)
        cmplwi  %r3, 0
        beq     3f
        place   %r31, 20
3:      lis     %r3, C_14@ha
        lfs     %f0, C_14@l(%r3)
        fsubs   %f1, %f30, %f0
        lis     %r3, C_M9@ha
        lfs     %f0, C_M9@l(%r3)
        fsubs   %f2, %f0, %f31
        lis     %r3, C_ZERO@ha
        lfs     %f3, C_ZERO@l(%r3)
        lis     %r3, C_30_8@ha
        lfs     %f4, C_30_8@l(%r3)
        lis     %r3, C_4_6@ha
        lfs     %f5, C_4_6@l(%r3)
        lis     %r4, CANVAS@ha
        lwz     %r4, CANVAS@l(%r4)
        li      %r3, 3
        bl      TUL_SisLib_803A5ACC
        stw     %r3, 32(%r31)
        lis     %r4, C_0_079@ha
        lfs     %f0, C_0_079@l(%r4)
        stfs    %f0, 0x34(%r3)
        stfs    %f0, 0x38(%r3)
        li      %r0, 0
        stb     %r0, 0x4A(%r3)
        stb     %r0, 0x48(%r3)
        mr      %r4, %r29
        bl      TUL_SisLib_803A6368
        li      %r3, 1
        lmw     %r28, 48(%r1)
        lfd     %f30, 64(%r1)
        lfd     %f31, 72(%r1)
        leave   80

        pad_to  0x801AE050
# r3 window id, r4 index, r5 message, f1 x, f2 y -> r3 = 1.
gm_801AE050:
        enter   152
        stfd    %f31, 144(%r1)
        stfd    %f30, 136(%r1)
        stmw    %r26, 104(%r1)
        fmr     %f30, %f1
        fmr     %f31, %f2
        mr      %r27, %r3
        mr      %r28, %r4
        mr      %r29, %r5
        li      %r3, 40
        bl      TUL_MemAlloc
        mr      %r31, %r3
        li      %r4, 40
        bl      memzero
        stw     %r28, 8(%r31)
        stw     %r29, 12(%r31)
        stfs    %f30, 16(%r31)
        stfs    %f31, 20(%r31)
        lis     %r26, HEAD@ha
        addi    %r26, %r26, HEAD@l
        lwz     %r26, 0(%r26)
        b       .Li_next
.Li_window:
        lwz     %r0, 12(%r26)
        cmpw    %r0, %r27
        bne     .Li_skip
        lwz     %r4, 8(%r26)
        cmplwi  %r4, 0
        bne     1f
        stw     %r31, 8(%r26)
        li      %r4, 0
        b       3f
1:      lwz     %r0, 0(%r4)
        cmplwi  %r0, 0
        beq     2f
        mr      %r4, %r0
        b       1b
2:      stw     %r31, 0(%r4)
3:      li      %r0, 0
        stw     %r0, 0(%r31)
        stw     %r4, 4(%r31)
        li      %r3, 0
        bl      gm_801AECC4
        stw     %r3, 32(%r31)
        cmplwi  %r3, 0
        beq     4f
        place   %r31, 16
4:      lis     %r3, C_2_2@ha
        lfs     %f0, C_2_2@l(%r3)
        lis     %r3, C_ONE@ha
        lfs     %f1, C_ONE@l(%r3)
        fmsubs  %f1, %f0, %f30, %f1
        lis     %r3, C_M2_23@ha
        lfs     %f0, C_M2_23@l(%r3)
        lis     %r3, C_1_3@ha
        lfs     %f2, C_1_3@l(%r3)
        fmsubs  %f2, %f0, %f31, %f2
        lis     %r3, C_ZERO@ha
        lfs     %f3, C_ZERO@l(%r3)
        lis     %r3, C_TWO@ha
        lfs     %f4, C_TWO@l(%r3)
        fmr     %f5, %f4
        lis     %r4, CANVAS@ha
        lwz     %r4, CANVAS@l(%r4)
        li      %r3, 3
        bl      TUL_SisLib_803A5ACC
        stw     %r3, 36(%r31)
        lis     %r4, C_0_1@ha
        lfs     %f0, C_0_1@l(%r4)
        stfs    %f0, 0x34(%r3)
        stfs    %f0, 0x38(%r3)
        li      %r0, 1
        stb     %r0, 0x4A(%r3)
        li      %r0, 0
        stb     %r0, 0x48(%r3)
        mr      %r4, %r29
        bl      TUL_SisLib_803A6368
.Li_skip:
        lwz     %r26, 0(%r26)
.Li_next:
        cmplwi  %r26, 0
        bne     .Li_window
        li      %r3, 1
        lmw     %r26, 104(%r1)
        lfd     %f30, 136(%r1)
        lfd     %f31, 144(%r1)
        leave   152

        # The joint \path of a matching window's model, lowered by f31.
        .macro  lower next_child
        enter   56
        stfd    %f31, 48(%r1)
        stmw    %r29, 36(%r1)
        fmr     %f31, %f1
        mr      %r29, %r3
        lis     %r31, HEAD@ha
        addi    %r31, %r31, HEAD@l
        lwz     %r31, 0(%r31)
        b       2f
1:      lwz     %r0, 12(%r31)
        cmpw    %r0, %r29
        bne     3f
        lwz     %r3, 28(%r31)
        lwz     %r3, 0x28(%r3)
        lwz     %r3, 0x10(%r3)
        lwz     %r3, 0x10(%r3)
        lwz     %r30, 0x08(%r3)
        .if     \next_child
        lwz     %r30, 0x10(%r30)
        .endif
        assert_set %r30, 1114
        lfs     %f0, 0x3C(%r30)
        fsubs   %f0, %f0, %f31
        stfs    %f0, 0x3C(%r30)
        mark_dirty %r30
3:      lwz     %r31, 0(%r31)
2:      cmplwi  %r31, 0
        bne     1b
        lmw     %r29, 36(%r1)
        lfd     %f31, 48(%r1)
        leave   56
        .endm

        pad_to  0x801AE44C
# r3 window id, f1 distance.
gm_801AE44C:
        lower   0

        pad_to  0x801AE544
gm_801AE544:
        lower   1

        pad_to  POOL
        .float  14.0, -9.0, 0.0, 30.8, 4.6, 0.079, 2.2, 1.0, -2.2321429, 1.3, 2.0, 0.1
        string_at S_FILE, "gm_1ADD.c"
        string_at S_JOINT, "jobj"
        string_at S_ARCHIVE, "MemCardDlg.d"
        string_at S_SYMBOL, "ScMemCardDialog_scene"
        string_at S_MSG_US, "MemCardMsg.us"
        string_at S_MSG_OTHER, "MemCardMsg.jp"
        string_at S_TABLE, "memcardMessages"

        pad_to  0x801AEBB0
gm_801AEBB0:
        enter   24
        stw     %r31, 20(%r1)
        lis     %r3, S_ARCHIVE@ha
        addi    %r3, %r3, S_ARCHIVE@l
        addi    %r4, %r13, SCENE - SDA
        lis     %r5, S_SYMBOL@ha
        addi    %r5, %r5, S_SYMBOL@l
        li      %r6, 0
        crclr   6
        bl      lbArchive_80016DBC
        bl      lbLang_IsSavedLanguageUS
        cmpwi   %r3, 0
        li      %r3, 3
        beq     1f
        lis     %r4, S_MSG_US@ha
        addi    %r5, %r4, S_TABLE@l
        addi    %r4, %r4, S_MSG_US@l
        bl      TUL_SisLib_803A62A0
        b       2f
1:      lis     %r4, S_MSG_OTHER@ha
        addi    %r5, %r4, S_TABLE@l
        addi    %r4, %r4, S_MSG_OTHER@l
        bl      TUL_SisLib_803A62A0
2:      li      %r3, 20
        li      %r4, 21
        li      %r5, 0
        bl      GObj_Create
        mr      %r31, %r3
        lwz     %r3, SCENE - SDA(%r13)
        lwz     %r3, 4(%r3)
        lwz     %r3, 0(%r3)
        bl      TUL_CObjLoadDesc
        mr      %r5, %r3
        mr      %r3, %r31
        lbz     %r4, CAMERA_KIND - SDA(%r13)
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r31
        lis     %r4, 0x803910D8@ha
        addi    %r4, %r4, 0x803910D8@l
        li      %r5, 0
        bl      GObj_SetupGXLinkMax
        li      %r7, 0
        stw     %r7, 0x20(%r31)
        li      %r0, 0x4000
        stw     %r0, 0x24(%r31)
        li      %r3, 3
        mr      %r4, %r31
        li      %r5, 9
        li      %r6, 13
        li      %r8, 14
        li      %r9, 0
        li      %r10, 18
        bl      TUL_SisLib_803A611C
        stw     %r3, CANVAS - SDA(%r13)
        li      %r3, 15
        li      %r4, 17
        li      %r5, 0
        bl      GObj_Create
        lis     %r4, fn_801AE948@ha
        addi    %r4, %r4, fn_801AE948@l
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x801AECC4
        pad_to  0x801AEDC8
# r3 = the newly pressed buttons of the ports without an error.
gm_801AEDC8:
        li      %r3, 0
        li      %r5, 0
        lis     %r6, PAD_MASTER@ha
        addi    %r6, %r6, PAD_MASTER@l
        lis     %r7, PAD_COPY@ha
        addi    %r7, %r7, PAD_COPY@l
1:      lbz     %r0, 0x41(%r6)
        cmpwi   %r0, 0
        bne     2f
        lwz     %r0, 8(%r7)
        or      %r3, %r3, %r0
2:      addi    %r5, %r5, 1
        addi    %r6, %r6, 68
        addi    %r7, %r7, 68
        cmpwi   %r5, 4
        blt     1b
        blr
