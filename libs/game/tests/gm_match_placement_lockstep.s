# The spawn placement of a match as guest code at its guest address, written
# from its steps (the indicator step's carry and leading-zero count, the
# single-player path before the loop, each call from its own site), for the
# lockstep test of the port. The facing constants are read through r2; the
# callees are linked by address.

        .set    BASE, 0x8016E2BC
        .set    SDA2, 0x804DF9E0
        .set    Z, 0x804DA2C8 - SDA2
        .set    P, 0x804DA2AC - SDA2
        .set    N, 0x804DA2D8 - SDA2
        .set    CONTROLLER, 0x8046B6A0

        .globl  fn_8016E2BC

# The facing of slot \slot when its start facing is open (f0 = Z), from the
# stage and the spawn x at \vec(r1); \skip when it is set.
        .macro  open_facing slot, vec, zreg
        fcmpu   %cr0, %f1, \zreg
        bne     9f
        lhz     %r3, 0x24D6(%r31)
        bl      Stage_80224DC8
        cmpwi   %r3, 0
        beq     1f
        lfs     %f1, P(%r2)
        b       3f
1:      lfs     %f0, \vec(%r1)
        fcmpu   %cr0, %f0, \zreg
        cror    2, 1, 2
        bne     2f
        lfs     %f1, N(%r2)
        b       3f
2:      lfs     %f1, P(%r2)
3:      \slot
        bl      Player_SetFacingDirection
9:
        .endm

# The indicator step for the slot that \slot loads into r3; k, a, b kept in
# \k, \a, \b.
        .macro  indicator slot, k, a, b, cue
        lbz     %r0, 0x24D0(%r31)
        subfic  %r0, %r0, 1
        cntlzw  %r0, %r0
        srwi    \k, %r0, 5
        \slot
        bl      Player_GetPlayerSlotType
        clrlwi  \a, %r3, 24
        \slot
        bl      Player_GetTeam
        clrlwi  \b, %r3, 24
        \slot
        bl      Player_GetPadPort
        clrlwi  %r3, %r3, 24
        mr      %r4, \b
        clrlwi  %r5, \k, 24
        mr      %r6, \a
        bl      gm_80160854
        clrlwi  %r3, %r3, 24
        bl      fn_80160840
        clrlwi  %r4, %r3, 24
        \slot
        bl      Player_SetUnk45
        \slot
        bl      Player_80031AD0
        lbz     %r3, 4(\cue)
        rlwinm. %r3, %r3, 0, 28, 28
        beq     8f
        lis     %r3, 4
        addi    %r3, %r3, 0x1F4E
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
8:
        .endm

fn_8016E2BC:
        stwu    %r1, -96(%r1)
        mflr    %r0
        stw     %r0, 100(%r1)
        stfd    %f31, 88(%r1)
        stmw    %r24, 56(%r1)
        lis     %r31, CONTROLLER@ha
        addi    %r31, %r31, CONTROLLER@l
        bl      Player_80036DA4
        lbz     %r0, 7(%r31)
        cmplwi  %r0, 1
        bne     .Lmulti
# Single-player: slot 0 alone.
        lbz     %r3, 0x3B(%r31)
        extsb   %r3, %r3
        cmpwi   %r3, -1
        bne     1f
        li      %r3, 0
1:      addi    %r4, %r1, 0x24
        bl      Stage_80224E64
        li      %r3, 0
        bl      Player_GetFacingDirection
        lfs     %f2, Z(%r2)
        open_facing "li %r3, 0", 0x24, %f2
        li      %r3, 0
        addi    %r4, %r1, 0x24
        bl      Player_80032768
        addi    %r30, %r31, 0x38
        indicator "li %r3, 0", %r27, %r26, %r25, %r30
        li      %r3, 0
        bl      Player_GetCostumeId
        extsb   %r29, %r3
        li      %r3, 0
        bl      Player_GetPlayerCharacter
        extsb   %r3, %r3
        mr      %r4, %r29
        bl      fn_80169C54
        li      %r3, 0
        bl      Player_GetCostumeId
        extsb   %r29, %r3
        li      %r3, 0
        bl      Player_GetPlayerCharacter
        extsb   %r3, %r3
        mr      %r4, %r29
        bl      fn_80169F50
        b       .Lreturn
.Lmulti:
        bl      fn_8016DEEC
        lfs     %f31, Z(%r2)
        li      %r28, 0
        addi    %r29, %r31, 0x38
.Lloop:
        mr      %r3, %r28
        bl      Player_GetPlayerSlotType
        cmpwi   %r3, 3
        beq     .Lnext
        lbz     %r3, 3(%r29)
        extsb   %r3, %r3
        cmpwi   %r3, -1
        bne     1f
        mr      %r3, %r28
1:      addi    %r4, %r1, 0x18
        bl      Stage_80224E64
        mr      %r3, %r28
        bl      Player_GetFacingDirection
        open_facing "mr %r3, %r28", 0x18, %f31
        mr      %r3, %r28
        addi    %r4, %r1, 0x18
        bl      Player_80032768
        indicator "mr %r3, %r28", %r24, %r25, %r26, %r29
.Lnext:
        addi    %r28, %r28, 1
        addi    %r29, %r29, 14
        cmpwi   %r28, 6
        blt     .Lloop
        bl      fn_8016E124
.Lreturn:
        lmw     %r24, 56(%r1)
        lfd     %f31, 88(%r1)
        lwz     %r0, 100(%r1)
        mtlr    %r0
        addi    %r1, %r1, 96
        blr
        .org    0x8016E5C0 - BASE
