# The sound test's volume update as guest code at its guest address, written
# from its steps: the trigger factors of the four ports, then for the music
# and the sound effects the saved balance's volume (given only when it
# changed) or that volume scaled by the factor and the fade, truncated.

        .set    PADS, 0x804C20BC
        .set    LAST_MUSIC, -0x4A58     # 0x804D6C48 from r13
        .set    LAST_SFX, -0x4A54       # 0x804D6C4C

        .globl  mnSoundTest_8024A790

        .macro  factor out, field
        fsubs   %f1, %f29, \field
        fmuls   \out, \out, %f1
        .endm

# r29: the constants; f29: 1.0; r31: the menu record.
        .macro  volume fade, balance, set, last, ducking
        lfs     %f0, 4(%r29)
        fcmpo   %cr0, \ducking, %f0
        blt     1f
        lfs     %f1, \fade(%r31)
        fcmpo   %cr0, %f1, %f29
        blt     1f
        bl      gmMainLib_8015ED74
        extsb   %r3, %r3
        bl      \balance
        mr      %r30, %r3
        lwz     %r0, \last(%r13)
        cmpw    %r3, %r0
        beq     2f
        bl      \set
        stw     %r30, \last(%r13)
        b       2f
1:      bl      gmMainLib_8015ED74
        extsb   %r3, %r3
        bl      \balance
        xoris   %r0, %r3, 0x8000
        stw     %r0, 36(%r1)
        lis     %r0, 0x4330
        stw     %r0, 32(%r1)
        lfd     %f0, 32(%r1)
        lfd     %f1, 8(%r29)
        fsubs   %f0, %f0, %f1
        fmuls   %f0, \ducking, %f0
        lfs     %f1, \fade(%r31)
        fmuls   %f0, %f1, %f0
        fctiwz  %f0, %f0
        stfd    %f0, 24(%r1)            # clear of the saves from r1+44 up
        lwz     %r30, 28(%r1)
        mr      %r3, %r30
        bl      \set
        stw     %r30, \last(%r13)
2:
        .endm

mnSoundTest_8024A790:
        stwu    %r1, -80(%r1)
        mflr    %r0
        stw     %r0, 84(%r1)
        stfd    %f31, 72(%r1)
        stfd    %f30, 64(%r1)
        stfd    %f29, 56(%r1)
        stmw    %r29, 44(%r1)
        lwz     %r31, 0x2C(%r3)
        lis     %r29, KONST@ha
        addi    %r29, %r29, KONST@l
        lfs     %f29, 0(%r29)
        lis     %r5, PADS@ha
        lfs     %f2, PADS@l+0x30(%r5)
        lfs     %f3, PADS@l+0x34(%r5)
        fsubs   %f1, %f29, %f2
        fmuls   %f31, %f29, %f1
        fsubs   %f1, %f29, %f3
        fmuls   %f30, %f29, %f1
        lfs     %f2, PADS@l+0x74(%r5)
        lfs     %f3, PADS@l+0x78(%r5)
        factor  %f31, %f2
        factor  %f30, %f3
        lfs     %f2, PADS@l+0xB8(%r5)
        lfs     %f3, PADS@l+0xBC(%r5)
        factor  %f31, %f2
        factor  %f30, %f3
        lfs     %f2, PADS@l+0xFC(%r5)
        lfs     %f3, PADS@l+0x100(%r5)
        factor  %f31, %f2
        factor  %f30, %f3
        volume  8, gm_801601C4, lbAudioAx_80024614, LAST_MUSIC, %f31
        volume  12, gm_80160244, lbAudioAx_800245F4, LAST_SFX, %f30
        lwz     %r0, 84(%r1)
        lfd     %f31, 72(%r1)
        lfd     %f30, 64(%r1)
        lfd     %f29, 56(%r1)
        lmw     %r29, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 80
        blr

        .balign 8
KONST:  .float  1.0
        .float  0.9
        .long   0x43300000, 0x80000000
