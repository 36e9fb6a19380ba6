# The stage-clear tally's mode mask, score components and final-score
# accessor at their guest addresses, written from their steps: the mask
# table by the mode minus one compared unsigned, component A's rules and
# kind tests with its floor at 0, component B's cap with no floor, and
# component C's walk over the 256 bonus ids with a fresh mask for each.
        .globl  fn_8017F008
        .globl  fn_8017F09C
        .globl  fn_8017F14C
        .globl  fn_8017F1B8
        .globl  fn_8017F294
        .text
        .set    BASE, 0x8017F008
        .include "sub24d_guest.inc"
        .set    TALLY, 0x80472D28

start:
fn_8017F008:
        enter   8
        bl      fn_80171A88
        addi    %r3, %r3, -1
        cmplwi  %r3, 7
        bgt     1f
        lis     %r4, masks@ha
        addi    %r4, %r4, masks@l
        slwi    %r3, %r3, 2
        lwzx    %r3, %r4, %r3
        b       2f
1:      li      %r3, 0xFD
2:      leave   8
masks:
        .long   0x01, 0x08, 0x04, 0x10, 0xFD, 0x80, 0x20, 0x40

        pad_to  0x8017F09C
fn_8017F09C:
        enter   16
        bl      gmVs_GetSceneController
        lbz     %r0, 0x24CC(%r3)
        andi.   %r0, %r0, 0x02
        bne     1f
        li      %r3, 0
        b       9f
1:      bl      gmVs_GetSceneController
        lis     %r4, TALLY@ha
        addi    %r4, %r4, TALLY@l
        lbz     %r0, 0x118(%r4)
        cmplwi  %r0, 0
        bne     8f
        lbz     %r0, 0x11A(%r4)
        cmplwi  %r0, 0
        beq     2f
        lbz     %r0, 0x11B(%r4)
        cmplwi  %r0, 0
        beq     8f
2:      lbz     %r0, 0x24C8(%r3)
        andi.   %r0, %r0, 0x01
        bne     8f
        lwz     %r0, 0x28(%r3)
        lha     %r5, 0x108(%r4)
        mullw   %r3, %r0, %r5
        cmpwi   %r3, 0
        bgt     9f
8:      li      %r3, 0
9:      leave   16

        pad_to  0x8017F14C
fn_8017F14C:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      gmVs_GetSceneController
        lbz     %r0, 0x24CC(%r3)
        andi.   %r0, %r0, 0x01
        bne     1f
        li      %r3, 0
        b       9f
1:      lwz     %r3, 0x98(%r31)
        cmpwi   %r3, 9999
        ble     2f
        li      %r3, 9999
2:      lis     %r4, TALLY@ha
        addi    %r4, %r4, TALLY@l
        lha     %r0, 0x10A(%r4)
        mullw   %r3, %r3, %r0
9:      lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x8017F1B8
fn_8017F1B8:
        enter   16
        stmw    %r30, 8(%r1)
        li      %r31, 0
1:      mr      %r3, %r31
        bl      fn_8016F1F0
        cmpwi   %r3, 214
        ble     3f
        bl      fn_8017F008
        clrlwi  %r30, %r3, 24
        mr      %r3, %r31
        bl      fn_8016F180
        and.    %r0, %r3, %r30
        beq     5f
        bl      gm_8016B774
        li      %r4, 0
        mr      %r5, %r31
        bl      fn_801701C0
        cmpwi   %r3, 0
        beq     5f
        mr      %r3, %r31
        bl      fn_8016F140
        b       5f
3:      bl      fn_8017F008
        clrlwi  %r30, %r3, 24
        mr      %r3, %r31
        bl      fn_8016F180
        and.    %r0, %r3, %r30
        beq     5f
        li      %r3, 0
        mr      %r4, %r31
        bl      fn_8016F160
        cmpwi   %r3, 0
        beq     5f
        mr      %r3, %r31
        bl      fn_8016F140
5:      addi    %r31, %r31, 1
        cmpwi   %r31, 256
        blt     1b
        bl      fn_8017F008
        clrlwi  %r30, %r3, 24
        bl      gm_8016B774
        mr      %r4, %r30
        li      %r5, 0
        bl      fn_8016FFD4
        lmw     %r30, 8(%r1)
        leave   16

        pad_to  0x8017F294
fn_8017F294:
        lis     %r3, TALLY@ha
        lwz     %r3, (TALLY + 0x104)@l(%r3)
        blr
