# The stage-clear tally's frame process at its guest address, written from
# its steps: the record address kept in a stack word, the bonus list window
# with a fresh mode mask and result block before each query, the joint
# reveal through the unsigned conversion and the truncation, the skip and
# confirm loops over the human players' pads, the indicators, the fade level
# and the frame count.
        .globl  fn_8017FF1C
        .text
        .set    BASE, 0x8017FF1C
        .include "sub24d_guest.inc"

        # r3 = the result block, r4 = the window, r5 = the mask, r6 = 0
        .macro  query
        bl      fn_8017F008
        clrlwi  %r31, %r3, 24
        bl      gm_8016B774
        lhz     %r4, 0xC0(%r28)
        mr      %r5, %r31
        li      %r6, 0
        .endm

        # r0 = the buttons slot 0's port pressed, from both maps
        .macro  buttons
        li      %r3, 0
        bl      Player_GetPadPort
        clrlwi  %r3, %r3, 24
        bl      gm_GetButtonsTriggered
        mr      %r31, %r4
        li      %r3, 0
        bl      Player_GetPadPort
        clrlwi  %r3, %r3, 24
        bl      gm_801A36C0
        or      %r0, %r31, %r4
        .endm

        # the window set to r3 and settled
        .macro  settle_at
        sth     %r3, 0xC0(%r28)
        li      %r0, 1
        stb     %r0, 0xC8(%r28)
        lwz     %r0, 0x110(%r28)
        stw     %r0, 0xC4(%r28)
        .endm

        # scans slots 0 to 5 for a human whose pad has \mask; on a match
        # branches to \found, else falls through
        .macro  pad_scan mask, found
        li      %r31, 0
100:    mr      %r3, %r31
        bl      Player_GetPlayerSlotType
        cmpwi   %r3, 0
        bne     101f
        mr      %r3, %r31
        bl      Player_GetPadPort
        clrlwi  %r3, %r3, 24
        mulli   %r3, %r3, 68
        lis     %r4, 0x804C
        addi    %r4, %r4, 0x1FAC
        add     %r4, %r4, %r3
        lwz     %r0, 8(%r4)
        andi.   %r0, %r0, \mask
        bne     \found
101:    addi    %r31, %r31, 1
        cmpwi   %r31, 6
        blt     100b
        .endm

start:
fn_8017FF1C:
        enter   88
        stmw    %r28, 72(%r1)
        lis     %r28, 0x8047
        addi    %r28, %r28, 0x2D28      # D, also kept in a stack word
        stw     %r28, 8(%r1)
        stw     %r28, 8(%r1)
        lwz     %r29, 0x28(%r3)         # j
        mr      %r3, %r29
        bl      TUL_JObjAnimAll
        lwz     %r3, 8(%r1)
        lbz     %r0, 0x118(%r3)
        cmplwi  %r0, 0
        bne     1f
        bl      fn_8017F608
1:      lwz     %r3, 8(%r1)
        bl      fn_8017FA1C
        mr      %r30, %r3               # s
        lwz     %r3, 8(%r1)
        bl      fn_8017FBA4
        lwz     %r3, 8(%r1)
        lbz     %r0, 0x117(%r3)
        cmplwi  %r0, 0
        beq     20f
        lwz     %r0, 0x110(%r3)
        cmplwi  %r0, 42
        blt     20f
        lhz     %r4, 0xC0(%r3)
        addi    %r3, %r3, 0x84
        bl      fn_8017F47C
        lwz     %r4, 8(%r1)
        sth     %r3, 0xC0(%r4)
        query
        bl      fn_8016F9A8
        li      %r0, 0
        cmpwi   %r3, 8
        bge     2f
        li      %r0, 1
2:      lwz     %r4, 8(%r1)
        stb     %r0, 0x11F(%r4)
        query
        bl      fn_8016F870
        srwi    %r0, %r3, 31
        lwz     %r4, 8(%r1)
        stb     %r0, 0x11E(%r4)
        lwz     %r3, 8(%r1)
        lwz     %r0, 0x110(%r3)
        li      %r4, 30
        divwu   %r5, %r0, %r4
        mullw   %r5, %r5, %r4
        cmplw   %r5, %r0
        bne     3f
        lbz     %r0, 0xC8(%r3)
        cmplwi  %r0, 0
        bne     3f
        query
        bl      fn_8016F9A8
        cmpwi   %r3, 8
        bge     4f
        lwz     %r4, 8(%r1)
        li      %r0, 1
        stb     %r0, 0xC8(%r4)
        lwz     %r0, 0x110(%r4)
        stw     %r0, 0xC4(%r4)
        b       3f
4:      lwz     %r3, 8(%r1)
        lhz     %r4, 0xC0(%r3)
        addi    %r4, %r4, 1
        sth     %r4, 0xC0(%r3)
3:      buttons
        lis     %r4, 2
        ori     %r4, %r4, 4
        and.    %r0, %r0, %r4
        beq     5f
        query
        bl      fn_8016F740
        cmpwi   %r3, 0
        ble     20f
        query
        bl      fn_8016F9A8
        cmpwi   %r3, 7
        ble     20f
        query
        bl      fn_8016F740
        settle_at
        b       20f
5:      buttons
        lis     %r4, 1
        ori     %r4, %r4, 8
        and.    %r0, %r0, %r4
        beq     20f
        query
        bl      fn_8016F870
        cmpwi   %r3, 0
        blt     20f
        query
        bl      fn_8016F870
        settle_at
20:     lwz     %r3, 8(%r1)
        lbz     %r0, 0x11A(%r3)
        cmplwi  %r0, 0
        beq     21f
        lwz     %r4, 0x110(%r3)
        cmplwi  %r4, 21
        blt     21f
        lbz     %r5, 0x11D(%r3)
        lbz     %r6, 0x11C(%r3)
        cmplw   %r5, %r6
        bge     21f
        addi    %r4, %r4, -20
        stw     %r4, 36(%r1)
        lis     %r0, 0x4330
        stw     %r0, 32(%r1)
        lfd     %f0, 32(%r1)
        lis     %r12, pool@ha
        lfd     %f1, (pool + 16)@l(%r12)
        fsubs   %f0, %f0, %f1
        lfs     %f1, (pool + 0)@l(%r12)
        fmuls   %f0, %f1, %f0
        fctiwz  %f0, %f0
        stfd    %f0, 48(%r1)
        lwz     %r0, 52(%r1)
        lwz     %r3, 8(%r1)
        lbz     %r5, 0x11D(%r3)
        cmpw    %r5, %r0
        bge     21f
        mr      %r3, %r29
        addi    %r4, %r1, 40
        addi    %r5, %r5, 7
        li      %r6, -1
        crclr   6
        bl      lb_80011E24
        lwz     %r3, 40(%r1)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        lwz     %r3, 8(%r1)
        lbz     %r4, 0x11D(%r3)
        addi    %r4, %r4, 1
        stb     %r4, 0x11D(%r3)
21:     cmplwi  %r30, 0
        beq     22f
        lwz     %r3, 8(%r1)
        lbz     %r0, 0x115(%r3)
        cmplwi  %r0, 0
        bne     22f
        li      %r3, 0
        bl      fn_80168F2C
22:     pad_scan 0x100, 23f
        b       24f
23:     lwz     %r3, 8(%r1)
        lwz     %r0, 0x104(%r3)
        stw     %r0, 0xFC(%r3)
        li      %r0, 1
        stb     %r0, 0x115(%r3)
24:     lwz     %r3, 8(%r1)
        lwz     %r0, 0x110(%r3)
        cmplwi  %r0, 63
        blt     26f
        pad_scan 0x1000, 25f
        b       26f
25:     lwz     %r3, 8(%r1)
        lwz     %r0, 0x104(%r3)
        stw     %r0, 0xFC(%r3)
        li      %r0, 1
        stb     %r0, 0x116(%r3)
        li      %r3, 1
        bl      lbAudioAx_80024030
26:     lwz     %r3, 8(%r1)
        lbz     %r0, 0x11E(%r3)
        cmplwi  %r0, 0
        lwz     %r3, 0x20(%r3)
        li      %r4, 0x10
        beq     27f
        bl      TUL_JObjSetFlagsAll
        b       28f
27:     bl      TUL_JObjClearFlagsAll
28:     lwz     %r3, 8(%r1)
        lbz     %r0, 0x11F(%r3)
        cmplwi  %r0, 0
        lwz     %r3, 0x24(%r3)
        li      %r4, 0x10
        beq     29f
        bl      TUL_JObjSetFlagsAll
        b       30f
29:     bl      TUL_JObjClearFlagsAll
30:     lis     %r12, pool@ha
        lwz     %r3, 8(%r1)
        lfs     %f0, 0x10C(%r3)
        lfs     %f1, (pool + 4)@l(%r12)
        fcmpo   %cr0, %f0, %f1
        bge     31f
        lfs     %f1, (pool + 8)@l(%r12)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x10C(%r3)
        b       32f
31:     stfs    %f1, 0x10C(%r3)
32:     lwz     %r4, 0x110(%r3)
        cmpwi   %r4, -1
        beq     33f
        addi    %r4, %r4, 1
        stw     %r4, 0x110(%r3)
33:     lmw     %r28, 72(%r1)
        leave   88

        .balign 4
pool:
        .float  0.5                     # 0
        .float  1.0                     # 4
        .long   0x3D4CCCCD              # 8: 0.05
        .long   0                       # 12
        .long   0x43300000, 0           # 16: the unsigned conversion's constant
