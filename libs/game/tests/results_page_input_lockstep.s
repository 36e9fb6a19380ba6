# The results panels' page input as guest code at its guest addresses,
# written from its steps (the same single-precision operations in the same
# operand order, the same guest calls), for the lockstep tests of its ports.
# Constants come from a pool below r2 (0.0, 0.3, 0.2, 0.05, then the double
# 2^52 + 2^31); callees are linked by address.

        .set    POOL_R2, -0x100
        .set    PAGE_COUNT, 0x8046DBEA
        .set    PANELS, 0x8046DC80
        .set    PAGE_LISTS, 0x803D6878
        .set    COPY_PADS, 0x804C20BC

        .globl  fn_80177B7C, fn_80177DD0

        .macro  la reg, addr
        lis     \reg, \addr@ha
        addi    \reg, \reg, \addr@l
        .endm
# f-register = the single of the signed word in r0, through r1 + 8.
        .macro  to_single freg
        xoris   %r0, %r0, 0x8000
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     \freg, 8(%r1)
        lfd     %f13, POOL_R2 + 16(%r2)
        fsubs   \freg, \freg, %f13
        .endm
# The page's shown rows for the slot in r31 (panel in r30) into r3.
        .macro  shown_rows
        la      %r3, PAGE_LISTS
        lbz     %r4, 1(%r30)
        mr      %r5, %r31
        bl      fn_801748EC
        mr      %r4, %r31
        bl      fn_80174A60
        .endm

# r31 = slot, r30 = panel, r29 = pad entry; f31 = the scroll distance.
        .section .t_manual, "ax"
fn_80177B7C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f31, 48(%r1)
        stmw    %r29, 36(%r1)
        mr      %r31, %r3
        clrlwi  %r0, %r3, 24
        mulli   %r0, %r0, 68
        la      %r4, COPY_PADS
        add     %r29, %r4, %r0
        mulli   %r0, %r3, 216
        la      %r4, PANELS
        add     %r30, %r4, %r0
        lfs     %f1, 0x24(%r29)
        stfs    %f1, 0x1C(%r1)
        lwz     %r0, 0x1C(%r1)
        clrlwi  %r0, %r0, 1
        stw     %r0, 0x1C(%r1)
        lfs     %f2, 0x1C(%r1)
        lwz     %r0, 8(%r29)
        lis     %r4, 4
        ori     %r4, %r4, 0x200
        and.    %r4, %r0, %r4
        beq     1f
        lbz     %r3, 1(%r30)
        cmplwi  %r3, 0
        beq     .Lm_none
        subi    %r3, %r3, 1
        b       .Lm_turn
1:      lis     %r4, 8
        ori     %r4, %r4, 0x100
        and.    %r4, %r0, %r4
        beq     .Lm_axis
        lbz     %r3, 1(%r30)
        lis     %r4, PAGE_COUNT@ha
        lbz     %r4, PAGE_COUNT@l(%r4)
        subi    %r4, %r4, 1
        cmpw    %r3, %r4
        bge     .Lm_none
        addi    %r3, %r3, 1
        b       .Lm_turn
.Lm_axis:
        lfs     %f0, POOL_R2 + 4(%r2)
        fcmpo   %cr0, %f2, %f0
        bnl     2f
        lfs     %f3, POOL_R2(%r2)
        b       3f
2:      fmr     %f3, %f1
3:      lfs     %f0, POOL_R2(%r2)
        fcmpo   %cr0, %f3, %f0
        bnl     .Lm_up
        fabs    %f0, %f3
        lfs     %f4, POOL_R2 + 8(%r2)
        fmuls   %f31, %f0, %f4
        shown_rows
        subi    %r0, %r3, 10
        to_single %f2
        lfs     %f1, 4(%r30)
        fcmpo   %cr0, %f1, %f2
        bnl     .Lm_none
        fadds   %f0, %f1, %f31
        stfs    %f0, 4(%r30)
        lfs     %f0, 4(%r30)
        fcmpo   %cr0, %f2, %f0
        bnl     4f
        stfs    %f2, 4(%r30)
4:      li      %r3, 1
        b       .Lm_out
.Lm_up:
        lfs     %f0, POOL_R2(%r2)
        fcmpo   %cr0, %f3, %f0
        bng     .Lm_none
        lfs     %f4, POOL_R2 + 8(%r2)
        fmuls   %f5, %f3, %f4
        lfs     %f1, 4(%r30)
        fcmpo   %cr0, %f1, %f0
        bng     .Lm_none
        fsubs   %f1, %f1, %f5
        stfs    %f1, 4(%r30)
        lfs     %f1, 4(%r30)
        fcmpo   %cr0, %f1, %f0
        bnl     5f
        stfs    %f0, 4(%r30)
5:      li      %r3, 1
        b       .Lm_out
.Lm_turn:
        stb     %r3, 1(%r30)
        li      %r0, 0
        stw     %r0, 4(%r30)
        bl      fn_80174380
        li      %r3, 1
        b       .Lm_out
.Lm_none:
        li      %r3, 0
.Lm_out:
        lmw     %r29, 36(%r1)
        lfd     %f31, 48(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

# The automatic scroll step: scroll + 0.05, held at M (f31); result in r29.
        .macro  scroll_step
        lfs     %f0, 4(%r30)
        lfs     %f1, POOL_R2 + 12(%r2)
        fadds   %f0, %f0, %f1
        stfs    %f0, 4(%r30)
        lfs     %f0, 4(%r30)
        li      %r29, 1
        fcmpo   %cr0, %f0, %f31
        bng     9f
        stfs    %f31, 4(%r30)
        li      %r29, 0
9:
        .endm

# r31 = slot, r30 = panel, r29 = result; f31 = the scroll limit M.
        .section .t_auto, "ax"
fn_80177DD0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stmw    %r29, 28(%r1)
        mr      %r31, %r3
        mulli   %r0, %r3, 68
        la      %r4, COPY_PADS + 0x41
        lbzx    %r0, %r4, %r0
        cmplwi  %r0, 0
        bne     1f
        bl      fn_80177B7C
        b       .La_out
1:      mulli   %r0, %r31, 216
        la      %r4, PANELS
        add     %r30, %r4, %r0
        shown_rows
        subi    %r0, %r3, 10
        cmpwi   %r0, 0
        bgt     2f
        li      %r0, 0
2:      to_single %f31
        lbz     %r0, 1(%r30)
        cmplwi  %r0, 2
        beq     .La_page2
        cmplwi  %r0, 1
        beq     .La_page1
        cmplwi  %r0, 0
        beq     .La_page0
        b       .La_none
.La_page2:
        lhz     %r0, 2(%r30)
        cmplwi  %r0, 999
        bgt     .La_none
        scroll_step
        lhz     %r3, 2(%r30)
        addi    %r3, %r3, 1
        sth     %r3, 2(%r30)
        mr      %r3, %r29
        b       .La_out
.La_page1:
        lhz     %r0, 2(%r30)
        lhz     %r3, 2(%r30)
        addi    %r3, %r3, 1
        sth     %r3, 2(%r30)
        cmplwi  %r0, 1000
        bgt     3f
        scroll_step
        mr      %r3, %r29
        b       .La_out
3:      lbz     %r3, 1(%r30)
        lis     %r4, PAGE_COUNT@ha
        lbz     %r4, PAGE_COUNT@l(%r4)
        subi    %r4, %r4, 1
        cmpw    %r3, %r4
        bge     4f
        li      %r0, 0
        sth     %r0, 2(%r30)
        stw     %r0, 4(%r30)
        li      %r0, 2
        stb     %r0, 1(%r30)
        li      %r3, 1
        b       .La_out
4:      lhz     %r3, 2(%r30)
        subi    %r3, %r3, 1
        sth     %r3, 2(%r30)
        b       .La_none
.La_page0:
        lhz     %r0, 2(%r30)
        lhz     %r3, 2(%r30)
        addi    %r3, %r3, 1
        sth     %r3, 2(%r30)
        cmplwi  %r0, 180
        bgt     5f
        scroll_step
        mr      %r3, %r29
        b       .La_out
5:      li      %r0, 0
        sth     %r0, 2(%r30)
        stw     %r0, 4(%r30)
        li      %r0, 1
        stb     %r0, 1(%r30)
        li      %r3, 1
        b       .La_out
.La_none:
        li      %r3, 0
.La_out:
        lmw     %r29, 28(%r1)
        lfd     %f31, 40(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr
