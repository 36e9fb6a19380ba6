# The name menu's cursor move (r3 = button bits, r4 = item), its scroll bar
# (r3 = the menu record) and the joint translation setters (r3 = joint,
# f1 = value), each at its guest address.

        .set    BASE, 0x80237D94
        .set    PANEL_WORD, 0x804D6BF8
        .set    JOINT_FILE, 0x804D4BF4
        .set    JOINT_EXPRESSION, 0x804D4BFC

        .macro  la reg, addr
        lis     \reg, \addr@ha
        addi    \reg, \reg, \addr@l
        .endm

# __assert of a missing joint in r31 at `line`.
        .macro  joint_assert line
        cmplwi  %r31, 0
        bne     1f
        la      %r3, JOINT_FILE
        li      %r4, \line
        la      %r5, JOINT_EXPRESSION
        bl      __assert
1:
        .endm

# The matrix of the joint in r31 marked dirty unless its flags say it need
# not be (0x02000000) or already is (0x40 without 0x00800000).
        .macro  mark_dirty
        cmplwi  %r31, 0
        beq     3f
        lwz     %r0, 0x14(%r31)
        andis.  %r12, %r0, 0x0200
        bne     3f
        andis.  %r12, %r0, 0x0080
        bne     2f
        andi.   %r12, %r0, 0x40
        bne     3f
2:      mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
3:
        .endm

# The integer in \reg as a single in \f, through the stack slot at 8(r1).
        .macro  to_single f, reg
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        xoris   %r0, \reg, 0x8000
        stw     %r0, 12(%r1)
        lfd     \f, 8(%r1)
        la      %r12, BIAS
        lfd     %f0, 0(%r12)
        fsubs   \f, \f, %f0
        .endm

        .globl  mnName_80237D94
        .text
# r31 = item, r30 = buttons, r29 = the menu record.
mnName_80237D94:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        mr      %r30, %r3
        clrlwi  %r31, %r4, 24
        la      %r3, PANEL_WORD
        lwz     %r3, 0(%r3)
        lwz     %r29, 0x2C(%r3)
        cmplwi  %r31, 23
        bgt     m_buttons
        li      %r0, 6
        divwu   %r5, %r31, %r0
        mullw   %r5, %r5, %r0
        subf    %r5, %r5, %r31
        andi.   %r0, %r30, 3
        beq     m_right
        andi.   %r0, %r30, 1
        beq     m_down
        cmplwi  %r5, 0
        bne     1f
        addi    %r31, %r31, 5
        b       m_done
1:      addi    %r31, %r31, -1
        b       m_done
m_down:
        cmplwi  %r5, 5
        bne     1f
        addi    %r31, %r31, -5
        b       m_done
1:      addi    %r31, %r31, 1
        b       m_done
m_right:
        andi.   %r0, %r30, 8
        beq     m_left
        cmplwi  %r31, 18
        bge     1f
        addi    %r31, %r31, 6
        b       m_done
1:      bl      mnName_GetColumnCount
        cmpwi   %r3, 5
        blt     m_done
        li      %r3, 2
        bl      lbAudioAx_80024030
        bl      mnName_GetColumnCount
        lbz     %r4, 3(%r29)
        addi    %r3, %r3, -1
        cmpw    %r4, %r3
        bge     1f
        addi    %r4, %r4, 1
        b       2f
1:      li      %r4, 0
2:      stb     %r4, 3(%r29)
        mr      %r3, %r29
        bl      mnName_802385A0
        b       m_done
m_left:
        andi.   %r0, %r30, 4
        beq     m_done
        cmplwi  %r31, 5
        ble     1f
        addi    %r31, %r31, -6
        b       m_done
1:      bl      mnName_GetColumnCount
        cmpwi   %r3, 5
        blt     m_done
        li      %r3, 2
        bl      lbAudioAx_80024030
        lbz     %r4, 3(%r29)
        cmplwi  %r4, 0
        beq     1f
        addi    %r4, %r4, -1
        b       2f
1:      bl      mnName_GetColumnCount
        addi    %r4, %r3, -1
2:      stb     %r4, 3(%r29)
        mr      %r3, %r29
        bl      mnName_802385A0
        b       m_done
m_buttons:
        andi.   %r0, %r30, 1
        beq     m_bdown
        cmplwi  %r31, 24
        bne     1f
        li      %r31, 26
        b       m_done
1:      addi    %r31, %r31, -1
        b       m_done
m_bdown:
        andi.   %r0, %r30, 2
        beq     m_done
        cmplwi  %r31, 26
        bne     1f
        li      %r31, 24
        b       m_done
1:      addi    %r31, %r31, 1
m_done:
        mr      %r3, %r31
        lwz     %r29, 20(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        .org    0x80238754 - BASE
        .globl  mnName_80238754
# r31 = the menu record, r30 = columns.
mnName_80238754:
        stwu    %r1, -56(%r1)
        mflr    %r0
        stw     %r0, 60(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        mr      %r31, %r3
        bl      GetNameCount
        li      %r0, 6
        divw    %r30, %r3, %r0
        mullw   %r4, %r30, %r0
        subf.   %r4, %r4, %r3
        beq     1f
        addi    %r30, %r30, 1
1:      cmpwi   %r30, 4
        ble     s_hide
        lwz     %r3, 0x28(%r31)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        to_single %f1, %r30
        la      %r12, ONE
        lfs     %f2, 0(%r12)
        fsubs   %f1, %f1, %f2
        la      %r12, FOURTEEN
        lfs     %f2, 0(%r12)
        fdivs   %f1, %f2, %f1
        lbz     %r3, 3(%r31)
        to_single %f2, %r3
        fmuls   %f1, %f2, %f1
        lwz     %r31, 0x2C(%r31)
        joint_assert 932
        stfs    %f1, 0x38(%r31)
        mark_dirty
        b       s_out
s_hide:
        lwz     %r3, 0x28(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
s_out:
        lwz     %r30, 48(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

        .org    0x802388C0 - BASE
BIAS:   .long   0x43300000, 0x80000000
ONE:    .float  1.0
FOURTEEN: .float 14.0

        .org    0x80239EBC - BASE
        .globl  mnName_80239EBC
mnName_80239EBC:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        joint_assert 947
        stfs    %f1, 0x3C(%r31)
        mark_dirty
        lwz     %r31, 28(%r1)
        lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        .org    0x80239F5C - BASE
        .globl  mnName_80239F5C
mnName_80239F5C:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        joint_assert 932
        stfs    %f1, 0x38(%r31)
        mark_dirty
        lwz     %r31, 28(%r1)
        lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr
