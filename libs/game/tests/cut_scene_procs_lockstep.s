# Two per-frame procs of the cut-scenes at their guest addresses, written
# from their steps: the map-object child's scale taken to 0.65 of its X on
# all three axes with the inline dirty test per axis, and a camera proc with
# its exact cue frame and its end-of-animation test.
        .globl  fn_8031E800, vi1202_RunFrame
        .text
        .set    BASE, 0x8031E800
        .include "sub24d_guest.inc"

        # The inline setter's tail on the joint in r31: store f31 at \off,
        # then the dirty marking unless the joint keeps its matrix or is
        # already dirty.
        .macro  set_scale off, line
        cmplwi  %r31, 0
        bne     101f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5AF8
        li      %r4, \line
        addi    %r5, %r3, 8
        bl      __assert
101:    stfs    %f31, \off(%r31)
        lwz     %r0, 0x14(%r31)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     103f
        lwz     %r0, 0x14(%r31)
        rlwinm. %r3, %r0, 0, 8, 8
        bne     102f
        rlwinm. %r0, %r0, 0, 25, 25
        bne     103f
102:    mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
103:
        .endm

start:
fn_8031E800:
        enter   40
        stfd    %f31, 32(%r1)
        stw     %r31, 28(%r1)
        lwz     %r3, 0x28(%r3)
        li      %r31, 0
        cmplwi  %r3, 0
        beq     1f
        lwz     %r31, 0x10(%r3)
1:      cmplwi  %r31, 0
        bne     2f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5AF8
        li      %r4, 875
        addi    %r5, %r3, 8
        bl      __assert
2:      lis     %r4, shrink@ha
        lfs     %f0, shrink@l(%r4)
        lfs     %f1, 0x2C(%r31)
        fmuls   %f31, %f0, %f1
        set_scale 0x2C, 776
        set_scale 0x30, 791
        set_scale 0x34, 806
        lfd     %f31, 32(%r1)
        lwz     %r31, 28(%r1)
        leave   40

shrink: .long   0x3F266666

        pad_to  0x80321294
vi1202_RunFrame:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x28(%r3)
        mr      %r3, %r31
        bl      TUL_CObjAnim
        lwz     %r3, 0x84(%r31)
        lfs     %f1, 4(%r3)
        lis     %r4, cue@ha
        lfs     %f0, cue@l(%r4)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        li      %r3, 14
        li      %r4, 0
        bl      vi_8031C9B4
1:      lwz     %r3, 0x84(%r31)
        lfs     %f1, 4(%r3)
        lwz     %r3, 0x84(%r31)
        lfs     %f0, 12(%r3)
        fcmpu   %cr0, %f1, %f0
        bne     2f
        bl      lb_800145F4
        bl      gm_801A4B60
2:      lwz     %r31, 20(%r1)
        leave   24

cue:    .float  100.0
