# The two squeezes at their guest addresses, written from their steps. The
# constants 0.5, 3.0 and 0.0 (singles) are read from 0x80500000, where the
# test places them; the saved box is copied with lfd/stfd, bit for bit.
        .text
        .globl  mpCollSqueezeHorizontal
        .globl  mpCollSqueezeVertical

        .macro  save_box_once
        lbz     %r0, 0x34(%r3)
        rlwinm. %r0, %r0, 31, 31, 31
        bne     9f
        lfd     %f9, 0xA4(%r3)
        stfd    %f9, 0x64(%r3)
        lfd     %f9, 0xAC(%r3)
        stfd    %f9, 0x6C(%r3)
        lfd     %f9, 0xB4(%r3)
        stfd    %f9, 0x74(%r3)
        lfd     %f9, 0xBC(%r3)
        stfd    %f9, 0x7C(%r3)
9:      lbz     %r0, 0x34(%r3)
        li      %r6, 1
        rlwimi  %r0, %r6, 1, 30, 30
        stb     %r0, 0x34(%r3)
        .endm

        .macro  clear_stop
        lbz     %r0, 0x34(%r3)
        li      %r6, 0
        rlwimi  %r0, %r6, 2, 29, 29
        stb     %r0, 0x34(%r3)
        .endm

mpCollSqueezeHorizontal:
        lis     %r5, 0x8050
        lfs     %f0, 0xB4(%r3)
        fsubs   %f3, %f2, %f1
        fadds   %f3, %f0, %f3
        lfs     %f0, 0xBC(%r3)
        fsubs   %f3, %f3, %f0
        lfs     %f4, 0(%r5)
        fmuls   %f3, %f4, %f3
        save_box_once
        lfs     %f0, 0xB4(%r3)
        fadds   %f5, %f2, %f0
        fsubs   %f5, %f5, %f3
        stfs    %f5, 0x04(%r3)
        stfs    %f3, 0xB4(%r3)
        fneg    %f6, %f3
        stfs    %f6, 0xBC(%r3)
        lfs     %f0, 0xB4(%r3)
        stfs    %f0, 0x94(%r3)
        lfs     %f0, 0xBC(%r3)
        stfs    %f0, 0x9C(%r3)
        clear_stop
        blr
        .fill   (0x8004C91C - 0x8004C864 - (. - mpCollSqueezeHorizontal)) / 4, 4, 0x4E800020

mpCollSqueezeVertical:
        lis     %r5, 0x8050
        lfs     %f0, 0xA8(%r3)
        fsubs   %f3, %f1, %f2
        fadds   %f3, %f0, %f3
        lfs     %f0, 0xB0(%r3)
        fsubs   %f3, %f3, %f0
        save_box_once
        lfs     %f4, 4(%r5)
        fcmpo   %cr0, %f3, %f4
        bge     2f
        lfs     %f5, 0xA8(%r3)
        lfs     %f6, 0xB0(%r3)
        fsubs   %f5, %f5, %f6
        lfs     %f6, 0xA8(%r3)
        fadds   %f6, %f6, %f1
        fsubs   %f6, %f6, %f2
        fcmpo   %cr0, %f5, %f6
        blt     3f
        fmr     %f5, %f6
3:      stfs    %f5, 0xA8(%r3)
        lfs     %f7, 8(%r5)
        stfs    %f7, 0xB0(%r3)
        stfs    %f2, 0x08(%r3)
        b       5f
2:      cmpwi   %r4, 0
        beq     4f
        fadds   %f5, %f1, %f2
        lfs     %f8, 0(%r5)
        fmuls   %f5, %f8, %f5
        stfs    %f5, 0x08(%r3)
        lfs     %f5, 0xA8(%r3)
        lfs     %f6, 0xB0(%r3)
        fadds   %f5, %f5, %f6
        fadds   %f5, %f3, %f5
        fmuls   %f5, %f8, %f5
        stfs    %f5, 0xA8(%r3)
        lfs     %f5, 0xA8(%r3)
        fsubs   %f5, %f5, %f3
        stfs    %f5, 0xB0(%r3)
        b       5f
4:      stfs    %f2, 0x08(%r3)
        lfs     %f5, 0xB0(%r3)
        fadds   %f5, %f3, %f5
        stfs    %f5, 0xA8(%r3)
5:      lfs     %f8, 0(%r5)
        lfs     %f5, 0xA8(%r3)
        lfs     %f6, 0xB0(%r3)
        fadds   %f5, %f5, %f6
        fmuls   %f5, %f8, %f5
        stfs    %f5, 0xB8(%r3)
        stfs    %f5, 0xC0(%r3)
        lfs     %f0, 0xA8(%r3)
        stfs    %f0, 0x88(%r3)
        lfs     %f0, 0xB0(%r3)
        stfs    %f0, 0x90(%r3)
        lfs     %f0, 0xC0(%r3)
        stfs    %f0, 0xA0(%r3)
        lfs     %f0, 0xB8(%r3)
        stfs    %f0, 0x98(%r3)
        clear_stop
        blr
        .fill   (0x8004CA6C - 0x8004C91C - (. - mpCollSqueezeVertical)) / 4, 4, 0x4E800020
