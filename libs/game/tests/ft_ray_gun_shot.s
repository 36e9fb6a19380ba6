# The ray gun's per-frame shot at its guest address, written from its steps:
# the request taken, the shot point found, the empty-gun effect or the shot
# with its effect and the sound by the facing; 1.0 and 0.0 in the small data.
        .globl  ftCo_800CE1D4
        .text
        .set    ONE, -0x7F00
        .set    ZERO, -0x7EFC
start:
ftCo_800CE1D4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x1974(%r31)
        cmplwi  %r0, 0
        beq     done
        lbz     %r0, 0x2210(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     done
        lbz     %r3, 0x2210(%r31)
        clrlwi  %r3, %r3, 25
        stb     %r3, 0x2210(%r31)
        lwz     %r3, 0x1974(%r31)
        addi    %r4, %r1, 0x10
        bl      it_8028E774
        mr      %r3, %r31
        addi    %r4, %r1, 0x10
        addi    %r5, %r1, 0x1C
        bl      ftCo_800CDE94
        lwz     %r3, 0x1974(%r31)
        bl      it_8026B594
        cmpwi   %r3, 0
        beq     shot
        li      %r3, 1029
        mr      %r4, %r30
        addi    %r5, %r1, 0x1C
        crclr   6
        bl      efSync_Spawn
        mr      %r3, %r31
        li      %r4, 0xE6
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      ft_PlaySFX
        b       done
shot:
        lwz     %r3, 0x1974(%r31)
        lfs     %f1, 0x2C(%r31)
        addi    %r4, %r1, 0x1C
        bl      it_8028E79C
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x24(%r1)
        li      %r3, 1073
        mr      %r4, %r30
        addi    %r5, %r1, 0x1C
        addi    %r6, %r31, 0x2C
        crclr   6
        bl      efSync_Spawn
        lfs     %f1, 0x2C(%r31)
        lfs     %f0, ONE(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     left
        li      %r4, 0xE4
        b       sound
left:
        li      %r4, 0xE5
sound:
        mr      %r3, %r31
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      ft_PlaySFX
done:
        lwz     %r0, 60(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
