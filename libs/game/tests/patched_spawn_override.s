# The spawn placement of a match as the guest has it (the steps of its port's
# lockstep code), with the loop's load of the teams flag at 0x8016E510 where
# a replay's spawn-point override branches to its code; and that code, 0x130
# words, as its words are given, its two tables left for the tests to fill.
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
        b       .Lsite
        .org    0x8016E510 - BASE
.Lsite:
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

        .org    0x400
        .globl  spawn_override
spawn_override:
        .long   0x7C0802A6, 0x90010004, 0x9421FF20, 0xBE8100B0, 0x3D808016, 0x618CB41C, 0x7D8903A6, 0x4E800421
        .long   0x2C030000, 0x40820480, 0x2C1C0005, 0x40800478, 0x3C608048, 0x80639D30, 0x5463443E, 0x2C03021C
        .long   0x41820464, 0x3C608048, 0x80639D30, 0x5463443E, 0x2C03010F, 0x41820450, 0x887F24D0, 0x2C030001
        .long   0x41820054, 0x3B200000, 0x3B400000, 0x7F43D378, 0x3D808003, 0x618C241C, 0x7D8903A6, 0x4E800421
        .long   0x2C030003, 0x41820010, 0x7C1CD000, 0x41820014, 0x3B390001, 0x3B5A0001, 0x2C1A0004, 0x4081FFD0
        .long   0x7F83E378, 0x7F24CB78, 0x88BF24D0, 0x48000115, 0x480003F4, 0x3B400000, 0x3B000000, 0x3B200000
        .long   0x7F23CB78, 0x3D808003, 0x618C241C, 0x7D8903A6, 0x4E800421, 0x2C030003, 0x41820024, 0x7F23CB78
        .long   0x3D808003, 0x618C3370, 0x7D8903A6, 0x4E800421, 0x7C03D000, 0x40820008, 0x3B180001, 0x3B390001
        .long   0x2C190004, 0x4180FFBC, 0x2C180001, 0x41820398, 0x2C180002, 0x41810390, 0x3B5A0001, 0x2C1A0003
        .long   0x4180FF98, 0x3B200000, 0x3B410080, 0x3B000000, 0x3AC00000, 0x3AE00000, 0x7EE3BB78, 0x3D808003
        .long   0x618C241C, 0x7D8903A6, 0x4E800421, 0x2C030003, 0x41820028, 0x7EE3BB78, 0x3D808003, 0x618C3370
        .long   0x7D8903A6, 0x4E800421, 0x7C03C800, 0x4082000C, 0x7EF8D1AE, 0x3B180001, 0x3AF70001, 0x2C170004
        .long   0x4180FFB8, 0x3B390001, 0x2C190003, 0x4180FFA4, 0x3B200000, 0x7C79D0AE, 0x7C03E000, 0x41820010
        .long   0x3B390001, 0x2C190004, 0x4180FFEC, 0x7F83E378, 0x7F24CB78, 0x88BF24D0, 0x48000009, 0x480002E8
        .long   0x7C0802A6, 0x90010004, 0x9421FF20, 0xBE8100B0, 0x7C7F1B78, 0x7C9E2378, 0x7CBD2B78, 0x48000121
        .long   0x7F8802A6, 0x80CD9348, 0x38A00000, 0x807C0000, 0x2C03FFFF, 0x4182005C, 0x7C033000, 0x4182000C
        .long   0x3B9C0044, 0x4BFFFFE8, 0x3B9C0004, 0x1C7D0020, 0x7F9C1A14, 0x1C7E0008, 0x7F9C1A14, 0x38810080
        .long   0xC03C0000, 0xD0240000, 0xC03C0004, 0xD0240004, 0x38600000, 0x90640008, 0x7FE3FB78, 0x3D808003
        .long   0x618C2768, 0x7D8903A6, 0x4E800421, 0x48000054, 0x2C1D0001, 0x4182000C, 0x7FC3F378, 0x48000014
        .long   0x4800023D, 0x7C6802A6, 0x7C63F0AE, 0x48000004, 0x38810080, 0x3D808022, 0x618C4E64, 0x7D8903A6
        .long   0x4E800421, 0x7FE3FB78, 0x38810080, 0x3D808003, 0x618C2768, 0x7D8903A6, 0x4E800421, 0x48000004
        .long   0x7FE3FB78, 0x38810080, 0x3D808003, 0x618C26CC, 0x7D8903A6, 0x4E800421, 0xC0210080, 0xC002A8E8
        .long   0xFC010040, 0x4081000C, 0xC022A8F8, 0x48000008, 0xC022A8CC, 0x7FE3FB78, 0x3D808003, 0x618C3094
        .long   0x7D8903A6, 0x4E800421, 0xBA8100B0, 0x800100E4, 0x382100E0, 0x7C0803A6, 0x4E800020, 0x4E800021
        .long   0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000
        .long   0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000
        .long   0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000
        .long   0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000
        .long   0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000
        .long   0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000
        .long   0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000
        .long   0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000
        .long   0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000
        .long   0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000
        .long   0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000
        .long   0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000
        .long   0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x4E800021
        .long   0x00000000, 0xBA8100B0, 0x800100E4, 0x382100E0, 0x7C0803A6, 0x881F24D0, 0x60000000, 0x00000000
